#include "imports/CelulasPlanilha.h"

#include "payroll/ExecucaoFolha.h"
#include "payroll/Procedimentos.h"
#include "platform/text/Cp1252.h"
#include "platform/text/CsvSheet.h"
#include "rules/Periodos.h"

namespace planilhas {

namespace {

bool digito(QChar c) { return c >= u'0' && c <= u'9'; }

template <class T>
Leitura<T> recusa(const QString& motivo) {
    Leitura<T> l;
    l.recusa = motivo;
    return l;
}

// Up to 15 digits, as an amount of cents fits.
constexpr int kMaxDigitos = 15;

}  // namespace

Leitura<Decimal> LeValor(QStringView celula) {
    QStringView t = celula.trimmed();
    if (t.startsWith(u"R$")) t = t.mid(2);
    // The blanks inside (the one spreadsheets put after "R$") are dropped;
    // most cells have none and are read in place.
    QString semBrancos;
    if (t.contains(u' ') || t.contains(QChar(0x00A0))) {
        semBrancos = t.toString();
        semBrancos.remove(u' ');
        semBrancos.remove(QChar(0x00A0));
        t = semBrancos;
    }
    if (t.isEmpty()) return {Decimal::fromCents(0), {}};
    const auto naoNumero = [&celula] {
        return recusa<Decimal>(QStringLiteral("valor %1 não é um número.").arg(CsvSheet::quoted(celula)));
    };
    const qsizetype virgula = t.indexOf(u',');
    qint64 inteira = 0;
    int digitos = 0;
    if (virgula < 0) {
        // Digits and points only: a count of cents.
        for (QChar c : t) {
            if (c == u'.') continue;
            if (!digito(c)) return naoNumero();
            if (++digitos > kMaxDigitos) return naoNumero();
            inteira = inteira * 10 + (c.unicode() - u'0');
        }
        if (digitos == 0) return naoNumero();
        return {Decimal::fromCents(inteira), {}};
    }
    // A number with its decimal comma: points only between groups of three digits.
    const QStringView parteInteira = t.left(virgula);
    const QStringView decimais = t.mid(virgula + 1);
    if (decimais.isEmpty() || decimais.size() > 2) return naoNumero();
    int grupo = -1;   // digits since the last point; -1 before any point
    for (QChar c : parteInteira) {
        if (c == u'.') {
            if (digitos == 0 || (grupo >= 0 && grupo != 3) || (grupo < 0 && digitos > 3)) return naoNumero();
            grupo = 0;
            continue;
        }
        if (!digito(c) || ++digitos > kMaxDigitos - 2) return naoNumero();
        if (grupo >= 0) ++grupo;
        inteira = inteira * 10 + (c.unicode() - u'0');
    }
    if (grupo >= 0 && grupo != 3) return naoNumero();
    qint64 centavos = 0;
    for (QChar c : decimais) {
        if (!digito(c)) return naoNumero();
        centavos = centavos * 10 + (c.unicode() - u'0');
    }
    if (decimais.size() == 1) centavos *= 10;
    return {Decimal::fromCents(inteira * 100 + centavos), {}};
}

Leitura<QDate> LeData(QStringView celula) {
    const QStringView t = celula.trimmed();
    if (t.isEmpty()) return {};
    const auto numero = [](QStringView p, int min, int max) {
        if (p.size() < min || p.size() > max) return -1;
        int n = 0;
        for (QChar c : p) {
            if (!digito(c)) return -1;
            n = n * 10 + (c.unicode() - u'0');
        }
        return n;
    };
    // Day, month and year between exactly two slashes.
    const qsizetype barra1 = t.indexOf(u'/');
    const qsizetype barra2 = barra1 < 0 ? -1 : t.indexOf(u'/', barra1 + 1);
    if (barra2 >= 0 && t.indexOf(u'/', barra2 + 1) < 0) {
        const int d = numero(t.first(barra1), 1, 2), m = numero(t.sliced(barra1 + 1, barra2 - barra1 - 1), 1, 2),
                  a = numero(t.sliced(barra2 + 1), 4, 4);
        const QDate data(a, m, d);
        if (d > 0 && m > 0 && a > 0 && data.isValid()) return {data, {}};
    }
    return recusa<QDate>(QStringLiteral("data %1 não é válida (dia/mês/ano).").arg(CsvSheet::quoted(celula)));
}

QString Mascara(QStringView digitos, QStringView mascara, QChar preenchimento) {
    // Laid out in place in a text of the final size: one allocation.
    qsizetype usados = 0;
    for (QChar m : mascara)
        if (m == u'0' && usados < digitos.size()) ++usados;
    QString s(mascara.size() + digitos.size() - usados, Qt::Uninitialized);
    QChar* p = s.data();
    qsizetype i = 0;
    for (QChar m : mascara) *p++ = m != u'0' ? m : i < digitos.size() ? digitos[i++] : preenchimento;
    for (QChar d : digitos.sliced(i)) *p++ = d;
    return s;
}

QString RecusaTexto(QStringView texto, int largura) {
    // One pass: printable ASCII, nearly every character of a sheet, costs one
    // comparison; a control character refuses the cell before anything else
    // is said of it, and the code page is looked up only from the first
    // character beyond ASCII.
    qsizetype alemAscii = -1;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (char16_t(c - 0x20) < 0x5F) continue;
        if (cp1252::isControl(c)) return CsvSheet::controlReason(c);
        if (alemAscii < 0) alemAscii = i;
    }
    if (texto.size() > largura)
        return QStringLiteral("%1 tem %2 caracteres; a coluna comporta %3.")
            .arg(CsvSheet::quoted(texto))
            .arg(texto.size())
            .arg(largura);
    if (alemAscii >= 0) {
        const cp1252::Unmappable u = cp1252::firstUnmappable(texto.sliced(alemAscii));
        if (u.index >= 0)
            return QStringLiteral("%1 tem o caractere %2, que o banco de dados não guarda.")
                .arg(CsvSheet::quoted(texto), cp1252::describe(u.codePoint));
    }
    return {};
}

bool LinhaVazia(const CsvSheet& planilha, int linha) {
    // Cells after the sheet's last used column are empty in every row.
    for (int c = 1; c <= planilha.lastColumn(); ++c)
        if (!planilha.cellView(linha, c).trimmed().isEmpty()) return false;
    return true;
}

QString RecusaPeriodo(db::Connection& conn, const QString& mes, const QString& ano) {
    const folha::PeriodoTravado p = folha::LePeriodo(conn, mes, ano);
    if (p.existe && p.situacao != QStringView(regras::kSituacaoAberta))
        return procedimentos::MensagemPeriodoFechado(mes, ano);
    return {};
}

QString SeguraPeriodo(db::Transaction& trava, const QString& mes, const QString& ano) {
    const std::optional<folha::PeriodoTravado> p = folha::TravaPeriodo(trava, mes, ano);
    if (!p) return folha::MensagemFolhaEmUso(mes, ano);
    if (p->existe && p->situacao != QStringView(regras::kSituacaoAberta))
        return procedimentos::MensagemPeriodoFechado(mes, ano);
    return {};
}

Execucao ExecutaNoPeriodo(db::Connection& conn, const QString& mes, const QString& ano,
                          const carga::Retrato& conferido, const std::function<QString(const QStringList&)>& alterado,
                          const std::function<carga::Plano(db::Transaction&)>& monta,
                          const std::function<void(int, int)>& progresso, int esperaSegundos) {
    Execucao e;
    db::Transaction trava(conn, {.wait = false});
    e.mensagem = SeguraPeriodo(trava, mes, ano);
    if (!e.mensagem.isEmpty()) {
        e.desfecho = Desfecho::Recusado;
        return e;
    }
    // A snapshot: what is compared with the confirmation is what the wipe
    // deletes; a row another station changes meanwhile stops the wipe
    // instead of being deleted unseen.
    db::Transaction t(conn, {.wait = true, .lockTimeoutSeconds = esperaSegundos, .snapshot = true});
    if (const QStringList mudou = conferido.alterados(t); !mudou.isEmpty()) {
        e.desfecho = Desfecho::Alterado;
        e.mensagem = alterado(mudou);
        return e;
    }
    const carga::ResultadoPlano feito = carga::ExecutaPlano(t, monta(t), progresso);
    if (!feito.ok) {
        t.rollback();
        e.desfecho = feito.emUso() ? Desfecho::EmUso : Desfecho::Falha;
        e.mensagem = feito.mensagem();
        return e;
    }
    t.commit();
    e.afetadas = feito.afetadas;
    return e;
}

QString MensagemSemLinhas(const QString& nomeArquivo) {
    return QStringLiteral("Atenção, procedimento cancelado! O arquivo %1 não tem nenhuma linha de dados; nada foi "
                          "alterado.")
        .arg(nomeArquivo);
}

QString CabecalhoRecusa(const QString& nomeArquivo) {
    return QStringLiteral("Atenção, procedimento cancelado! O arquivo %1 tem linhas que não podem ser importadas; "
                          "nada foi alterado.")
        .arg(nomeArquivo);
}

}  // namespace planilhas
