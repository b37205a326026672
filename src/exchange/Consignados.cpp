/*
 * Turns a spreadsheet of loan instalments into payroll postings in three stages. LeContexto reads
 * the events, the keys already taken and a picture of the rows to be replaced. Planeja works on
 * that alone, without the database: it reads the cells, gives each loan an event code and sorts
 * the rows into postings and rejected ones, or leaves a message and no postings. Aplica locks the
 * period, compares the picture with the current rows, and runs the deletes and inserts listed by
 * Comandos in one transaction. LeContexto and Planeja need the same Bases, since both derive event
 * codes from them.
 */
#include "exchange/Consignados.h"


#include "core/uGlobal.h"
#include "core/uGlobalRotinas.h"
#include "payroll/ExecucaoFolha.h"
#include "payroll/Procedimentos.h"
#include "platform/text/CsvSheet.h"
#include "platform/text/NumberFormat.h"
#include "rules/Periodos.h"

namespace consignados {

// The order is a contract: the position found by IndiceCredor also picks the lender's base in
// Bases and its counter in Numeracao. A lender moved or added here has to move or be added in
// DoPerfil too.
const std::array<Credor, 6> kCredores = {{
    {"001", "CONSIGNADO - BANCO DO BRASIL"},
    {"104", "CONSIGNADO - CAIXA ECONÔMICA FEDERAL"},
    {"237", "CONSIGNADO - BRADESCO "},
    {"394", "CONSIGNADO - BRADESCO FINANCIAMENTO"},
    {"318", "CONSIGNADO - BMG"},
    {"655", "CONSIGNADO - BVFINANCEIRA"},
}};

// Lists the bases in the order of kCredores. A base is the number just before the lender's first
// event: with base 140 the loans get 141 to 150.
Bases Bases::DoPerfil() {
    const TGlobal& g = Global();
    return Bases{{g.BaseConsignado001, g.BaseConsignado104, g.BaseConsignado237, g.BaseConsignado394,
                  g.BaseConsignado318, g.BaseConsignado655}};
}

// Compares the whole text, so the code must already be padded to three digits: "1" is not found,
// "001" is.
std::optional<int> IndiceCredor(const QString& codigo) {
    for (size_t i = 0; i < kCredores.size(); ++i)
        if (codigo == QLatin1String(kCredores[i].codigo)) return static_cast<int>(i);
    return std::nullopt;
}

namespace {

// Accepts only the characters 0 to 9, not the digits of other scripts, and refuses an empty text.
bool soDigitos(const QString& t) {
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The column rule of the file: longer than n, its last n characters; shorter, left-filled with "0".
QString ultimosOuZeros(const QString& t, int n) {
    // At exactly n characters no zeros are added and the text comes back unchanged. With n = 4,
    // "24" gives "0024"; with n = 3, "0001" gives "001".
    return t.size() > n ? t.right(n) : QString(n - t.size(), u'0') + t;
}

bool digito(QChar c) { return c >= u'0' && c <= u'9'; }

// A sign and one to nine digits.
std::optional<int> inteiro(const QString& t) {
    const qsizetype i = !t.isEmpty() && (t[0] == u'+' || t[0] == u'-') ? 1 : 0;
    // Nine digits at most keep toInt within range: 999999999 is below the 2147483647 an int can
    // hold.
    if (t.size() - i < 1 || t.size() - i > 9) return std::nullopt;
    for (qsizetype j = i; j < t.size(); ++j)
        if (!digito(t[j])) return std::nullopt;
    return t.toInt();
}

// A number in the system's format once its thousands points are gone: digits,
// at most one decimal comma and two decimals (read by hand: a file has
// thousands of them).
std::optional<Decimal> numeroComVirgula(const QString& t) {
    const bool negativo = t.startsWith(u'-');
    qsizetype i = negativo ? 1 : 0;
    qint64 inteira = 0;
    int digitos = 0, decimais = 0, centavos = 0;
    for (; i < t.size() && digito(t[i]); ++i) {
        // Fifteen digits leave room for the cents: inteira * 100 stays below 10^17, well inside a
        // qint64.
        if (++digitos > 15) return std::nullopt;
        inteira = inteira * 10 + (t[i].unicode() - u'0');
    }
    if (i < t.size() && t[i] == u',')
        for (++i; i < t.size() && digito(t[i]); ++i) {
            if (++decimais > 2) return std::nullopt;
            centavos = centavos * 10 + (t[i].unicode() - u'0');
        }
    // Whatever the loops did not consume, such as a second comma, a point or a letter, refuses the
    // text, and so does a comma or a minus sign alone. "12," and ",5" pass, as 12,00 and 0,50.
    if (i != t.size() || (digitos == 0 && decimais == 0)) return std::nullopt;
    // A single decimal counts tenths: "12,5" leaves centavos at 5, which becomes 50, and the
    // result is 1250 cents.
    if (decimais == 1) centavos *= 10;
    const qint64 c = inteira * 100 + centavos;
    // The sign is applied to the total, not to the whole part, so "-0,50" gives -50 cents although
    // its whole part is zero.
    return Decimal::fromCents(negativo ? -c : c);
}

// Sets only the reason; the value stays at its default and must not be used.
template <class T>
Leitura<T> recusa(const QString& motivo) {
    Leitura<T> l;
    l.recusa = motivo;
    return l;
}

// An instalment is a deduction: below zero it would be posted as a credit.
Leitura<Decimal> valorLido(const std::optional<Decimal>& v, const QString& celula) {
    // Both messages quote the cell as it stands in the file, not the trimmed text, so the clerk
    // can find it. Zero is accepted.
    if (!v) return recusa<Decimal>(QStringLiteral("valor %1 não é um número.").arg(CsvSheet::quoted(celula)));
    if (*v < Decimal::fromCents(0))
        return recusa<Decimal>(QStringLiteral("valor %1 é negativo.").arg(CsvSheet::quoted(celula)));
    return {*v, {}};
}

// Pads to the three characters of an event code: 88 gives "088". A number above 999 keeps all its
// digits.
QString tres(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

// An empty text goes to the database as NULL, as does a missing number in inteiroOuNulo.
db::Value textoOuNulo(const QString& t) { return t.isEmpty() ? db::Value() : db::Value(t); }
db::Value inteiroOuNulo(const std::optional<int>& v) { return v ? db::Value(qint64(*v)) : db::Value(); }

}  // namespace

// Gives the eight-character form used in the keys and postings: "123" becomes "00000123", and
// "0012345678" becomes "12345678" because the two characters cut away are zeros.
Leitura<QString> LeMatricula(const QString& celula) {
    const QString t = celula.trimmed();
    if (t.isEmpty()) return recusa<QString>(QStringLiteral("matrícula vazia."));
    if (!soDigitos(t)) return recusa<QString>(QStringLiteral("matrícula %1 não é um número.").arg(CsvSheet::quoted(celula)));
    // Zeros on the left name the same employee; a ninth digit that counts
    // would be cut away and the instalment posted on someone else.
    for (qsizetype i = 0; i + 8 < t.size(); ++i)
        if (t[i] != u'0')
            return recusa<QString>(QStringLiteral("matrícula %1 tem mais de 8 dígitos.").arg(CsvSheet::quoted(celula)));
    return {ultimosOuZeros(t, 8), {}};
}

// Padding comes before the check, so "1" becomes "01" and an empty cell becomes "00". The latter
// counts as a number here and is stopped by Planeja's comparison with the payroll month.
Leitura<QString> LeMes(const QString& celula) {
    const QString t = ultimosOuZeros(celula, 2);
    if (!inteiro(t)) return recusa<QString>(QStringLiteral("mês %1 não é um número.").arg(CsvSheet::quoted(celula)));
    return {t, {}};
}

// A two-digit year is not completed to a century: "24" becomes "0024", which does not match a
// payroll of 2024.
Leitura<QString> LeAno(const QString& celula) {
    const QString t = ultimosOuZeros(celula, 4);
    if (!inteiro(t)) return recusa<QString>(QStringLiteral("ano %1 não é um número.").arg(CsvSheet::quoted(celula)));
    return {t, {}};
}

// Zeros lost on the left are put back before the search, so "1" is read as "001". The message
// takes its list of codes from kCredores and follows any change there.
Leitura<QString> LeCredor(const QString& celula) {
    const QString t = ultimosOuZeros(celula.trimmed(), 3);
    if (!IndiceCredor(t)) {
        QStringList codigos;
        for (const Credor& c : kCredores) codigos << QLatin1String(c.codigo);
        return recusa<QString>(
            QStringLiteral("banco %1 não é um dos credores (%2).").arg(CsvSheet::quoted(celula), codigos.join(u", ")));
    }
    return {t, {}};
}

// An empty cell is a good reading that holds no number, and it is stored as NULL. That differs
// from a refusal, which stops the file.
Leitura<std::optional<int>> LePrazo(const QString& celula) {
    if (celula.isEmpty()) return {};
    const std::optional<int> v = inteiro(celula);
    if (!v)
        return recusa<std::optional<int>>(
            QStringLiteral("prazo %1 não é um número inteiro.").arg(CsvSheet::quoted(celula)));
    return {v, {}};
}

// The point is taken as a thousands separator and dropped: "1.234,56" becomes "1234,56", that is
// 123456 cents.
Leitura<Decimal> LeValor(const QString& celula) {
    QString t = celula.trimmed();
    const qsizetype ponto = t.indexOf(u'.');
    if (ponto >= 0) t.remove(ponto, 1);
    return valorLido(numeroComVirgula(t), celula);
}

// Here the point is the decimal mark: "1234.5" becomes "1234,5", that is 123450 cents. LeValor
// would drop the same point, so the two readers cannot be exchanged.
Leitura<Decimal> LeValorSimples(const QString& celula) {
    QString t = celula.trimmed();
    const qsizetype ponto = t.indexOf(u'.');
    if (ponto >= 0) t[ponto] = u',';
    return valorLido(numeroComVirgula(t), celula);
}

// Puts back zeros lost on the left before adding the punctuation: "1234567890" becomes
// "012.345.678-90". The length is checked first because the padding count would be negative beyond
// 11 digits.
Leitura<QString> LeCpf(const QString& celula) {
    const QString d = SomenteNumeros(celula);
    if (d.size() > 11) return recusa<QString>(QStringLiteral("CPF %1 tem mais de 11 dígitos.").arg(CsvSheet::quoted(celula)));
    const QString c = QString(11 - d.size(), u'0') + d;
    return {c.mid(0, 3) + u'.' + c.mid(3, 3) + u'.' + c.mid(6, 3) + u'-' + c.mid(9, 2), {}};
}

// Numbers the loans of one employee, with a separate counter for each lender. With base 140 the
// first loan gets 141 and ordem 1, the second 142 and ordem 2. The counters restart whenever the
// employee differs from the previous call, so an employee's rows have to be together in the file;
// in rows further down the numbers begin again at 141, and Planeja rejects those as already used.
int Numeracao::Proximo(const QString& matricula, int credor) {
    if (!iniciado_ || matricula != matricula_) {
        contador_ = bases_.base;
        matricula_ = matricula;
        iniciado_ = true;
    }
    const size_t i = static_cast<size_t>(credor);
    ++contador_[i];
    ordem_ = contador_[i] - bases_.base[i];
    return contador_[i];
}

namespace {

// Gives one mark even for zero, so callers must not come with an empty list.
QString marcasDe(qsizetype n) {
    QString m = QStringLiteral("?");
    for (qsizetype i = 1; i < n; ++i) m += QStringLiteral(", ?");
    return m;
}

// A condition on IDEVENTO that holds `codigos`, run by run ("IDEVENTO
// BETWEEN '141' AND '150'"): the period's postings are read whole by it, and a
// list of sixty codes would be compared with each of them one by one. A code
// that is not three digits may sort inside a run ('14A'): it is watched too.
QString faixas(QStringList codigos, std::vector<db::Value>& valores) {
    // Sorting puts consecutive codes side by side. The values are appended in the order of their
    // marks, so the caller must already have put in those of the marks that come before this
    // condition.
    codigos.sort();
    QStringList partes;
    for (qsizetype i = 0; i < codigos.size();) {
        qsizetype j = i;
        const auto numero = [&](qsizetype k) { return codigos[k].size() == 3 && soDigitos(codigos[k]); };
        // Stretches the run while the next code is exactly one higher. For 088, 141, 142 and 143
        // the result is one equality and one BETWEEN, with the values 088, 141 and 143.
        if (numero(i))
            while (j + 1 < codigos.size() && numero(j + 1) && codigos[j + 1].toInt() == codigos[j].toInt() + 1) ++j;
        if (j == i) {
            partes << QStringLiteral("IDEVENTO = ?");
            valores.emplace_back(codigos[i]);
        } else {
            partes << QStringLiteral("IDEVENTO BETWEEN ? AND ?");
            valores.emplace_back(codigos[i]);
            valores.emplace_back(codigos[j]);
        }
        i = j + 1;
    }
    // No codes must match no rows: "1 = 0" keeps the caller's AND chain valid and does not widen
    // it to the whole period. The brackets keep the ORs from escaping the month and year
    // conditions.
    return partes.isEmpty() ? QStringLiteral("1 = 0") : u'(' + partes.join(QStringLiteral(" OR ")) + u')';
}

// The rows an import of the period is made on and replaces: the postings of
// consigned events and of every code it can give, the rejected rows, and
// those events (their kind, priority and flag go into the postings).
void retrata(db::Transaction& t, const QString& mes, const QString& ano, const Bases& bases, carga::Retrato& r) {
    // The ten codes per base match the limit of ten loans in Planeja. If one changes, the other
    // has to, as does the same loop in LeContexto. Ranges that overlap are listed once.
    QStringList codigos{kEventoSimples};
    for (int base : bases.base)
        for (int k = 1; k <= 10; ++k)
            if (!codigos.contains(tres(base + k))) codigos << tres(base + k);
    std::vector<db::Value> valores;
    for (const QString& c : codigos) valores.emplace_back(c);
    const QString eventos = QStringLiteral("CONSIGNADO = 'S' OR IDEVENTO IN (%1)").arg(marcasDe(codigos.size()));
    // The postings by the codes of the events flagged consigned now; one
    // flagged since shows in the events' part.
    QStringList postaveis = codigos;
    db::Statement e(t, QStringLiteral("SELECT IDEVENTO FROM EVENTOS WHERE CONSIGNADO = 'S'"));
    e.execute();
    while (e.next())
        if (!postaveis.contains(e.text(1))) postaveis << e.text(1);
    // Month and year go in first because their marks stand before those that faixas adds.
    std::vector<db::Value> doPeriodo{mes, ano};
    const QString condicao = faixas(postaveis, doPeriodo);
    const QString consignados = QStringLiteral("os consignados de %1/%2").arg(mes, ano);
    r.inclui(t, {consignados, QStringLiteral("FINANCEIRO"), QStringLiteral("MES = ? AND ANO = ? AND ") + condicao,
                 doPeriodo});
    // This table takes month and year as integers, while FINANCEIRO takes them as text.
    r.inclui(t, {consignados, QStringLiteral("RUBRI_CONSIGNADOS"), QStringLiteral("I_MES = ? AND I_ANO = ?"),
                 {qint64(mes.toInt()), qint64(ano.toInt())}});
    r.inclui(t, {QStringLiteral("os eventos dos consignados"), QStringLiteral("EVENTOS"), eventos, valores});
}

}  // namespace

Contexto LeContexto(db::Connection& conn, const QString& mes, const QString& ano, const Bases& bases) {
    Contexto c;
    // One snapshot: the events, the keys held and the rows the plan is checked against agree.
    db::Transaction t(conn, db::snapshotRead());
    retrata(t, mes, ano, bases, c.retrato);
    // Reads every event, not just the consigned ones, so that Planeja can tell a code that is not
    // registered from one that is registered without the flag.
    db::Statement e(t, QStringLiteral("SELECT IDEVENTO, TIPO, AUTOMATICO, PRIORIDADE, CONSIGNADO FROM EVENTOS"));
    e.execute();
    while (e.next())
        c.eventos[e.text(1)] = Evento{e.text(2), e.text(3), static_cast<int>(e.integer(4)), e.text(5) == u"S"};
    // Only the codes an import can post and that a posting of an event not
    // consigned may hold: a registered code of the lenders' ranges (an eleventh
    // loan is never posted, an unregistered code refuses the file) or "088"
    // not flagged. A registry whose ranges are all consigned needs no reading.
    QStringList codigos;
    // Postings of consigned events are left out because the import deletes them before it inserts.
    // Only those of other events survive the clearing and can clash with a new row.
    const auto ocupavel = [&](const QString& codigo) {
        const auto ev = c.eventos.find(codigo);
        if (ev != c.eventos.end() && !ev->second.consignado && !codigos.contains(codigo)) codigos << codigo;
    };
    ocupavel(kEventoSimples);
    for (int base : bases.base)
        for (int k = 1; k <= 10; ++k) ocupavel(tres(base + k));
    // Besides saving a query, this keeps an empty list away from marcasDe, which would give a mark
    // with no value to bind.
    if (codigos.isEmpty()) {
        t.commit();
        return c;
    }
    db::Statement f(t, QStringLiteral("SELECT A.IDSERVIDOR, A.IDEVENTO FROM FINANCEIRO A WHERE A.MES = ? AND A.ANO = ?"
                                      " AND A.IDEVENTO IN (%1)").arg(marcasDe(codigos.size())));
    int n = 0;
    f.bind(++n, mes);
    f.bind(++n, ano);
    for (const QString& codigo : codigos) f.bind(++n, codigo);
    // The keys have the form employee|event, exactly as Planeja builds them; a change in one place
    // without the other would let clashes through.
    f.execute();
    while (f.next()) c.ocupadas.insert(f.text(1) + u'|' + f.text(2));
    t.commit();
    return c;
}

QStringList CabecalhoRejeitadas() {
    const QString margem(21, u' ');
    return {margem + QStringLiteral("Caso algum Consignado não seja importado, o mesmo será apresentado aqui."),
            margem + QString(72, u'-')};
}

// A missing term leaves its side of the slash empty: 3 of 12 gives "3/12", and without the first
// term it is "/12".
QString LinhaRejeitada(int ordem, const QString& idservidor, const QString& evento, const Decimal& valor,
                       const std::optional<int>& prazo, const std::optional<int>& prazoTotal, const QString& cpf) {
    const QString p = (prazo ? QString::number(*prazo) : QString()) + u'/' +
                      (prazoTotal ? QString::number(*prazoTotal) : QString());
    return tres(ordem) + QStringLiteral(" -") + QStringLiteral(" Servidor : ") + idservidor +
           QStringLiteral(" Evento : ") + evento + QStringLiteral(" Vlr : ") +
           CompletaEspacosEsquerda(numfmt::formatMask(valor, u"###,###,##0.00"), 10) + QStringLiteral(" Prazo : ") +
           CompletaEspacosEsquerda(p, 5) + QStringLiteral(" CPF : ") + cpf;
}

namespace {

// One data row as read, before its event is decided.
struct Linha {
    int linha = 0;
    QString matricula, mes, ano, credor, cpf;
    // Empty means the cell was empty; it is kept apart from a zero and ends up as NULL.
    std::optional<int> prazo, prazoTotal;
    Decimal valor = Decimal::fromCents(0);
};

// A cell read by its rule. A control character refuses it whatever the rule
// would make of it: the rules drop blanks and keep only digits, so a tab or
// a line break would otherwise pass unseen.
template <class T>
bool guarda(const QString& celula, Leitura<T> (*le)(const QString&), int linha, const char* coluna,
            std::vector<carga::Recusa>& recusas, T& destino) {
    if (const qsizetype i = CsvSheet::firstControl(celula); i >= 0) {
        recusas.push_back({linha, {}, QString::fromLatin1(coluna), CsvSheet::controlReason(celula[i].unicode())});
        return false;
    }
    const Leitura<T> l = le(celula);
    if (!l.ok()) {
        // A refusal is added to the list and does not end the reading, so one pass over the file
        // can report all its bad cells. The target keeps its earlier value.
        recusas.push_back({linha, {}, QString::fromLatin1(coluna), l.recusa});
        return false;
    }
    destino = l.valor;
    return true;
}

}  // namespace

// Works in three passes: checks that answer for the whole file, the reading of every row, then the
// numbering and sorting. A refused cell or an unregistered event cancels the whole file, while a
// rejected row is only set aside and the others go on.
Plano Planeja(const CsvSheet& planilha, Modelo modelo, const Periodo& periodo, const Bases& bases,
              const Contexto& contexto, const QString& nomeArquivo) {
    Plano p;
    // The picture travels with the plan so that Aplica can tell whether the rows changed after
    // this check.
    p.retrato = contexto.retrato;
    for (const auto& [codigo, evento] : contexto.eventos)
        if (evento.consignado) p.consignados << codigo;
    const bool completo = modelo == Modelo::Completo;
    // The full layout has its data from row 2 on, the simple one from row 1.
    const int primeira = completo ? 2 : 1;
    const int ultima = planilha.lastRow();
    if (ultima < primeira) {
        p.mensagem = QStringLiteral("Atenção, procedimento cancelado! O arquivo %1 não tem nenhuma linha de dados; "
                                    "nada foi alterado.")
                         .arg(nomeArquivo);
        return p;
    }
    // All rows of the simple layout go to this one event, so it is checked once here and not row
    // by row.
    if (!completo) {
        const auto e = contexto.eventos.find(kEventoSimples);
        if (e == contexto.eventos.end() || !e->second.consignado) {
            p.mensagem = QStringLiteral("Atenção, o evento 088 não está cadastrado como consignado; nada foi alterado.");
            return p;
        }
    }
    const int mesFolha = periodo.mes.toInt(), anoFolha = periodo.ano.toInt();
    if (completo) {
        // The first data row answers for the file, as the clerk knows it.
        const Leitura<QString> m = LeMes(planilha.cell(2, u"B")), a = LeAno(planilha.cell(2, u"C"));
        // An unreadable month or year is not reported here; the row loop below does it, with the
        // row and column.
        if (m.ok() && a.ok()) {
            if (m.valor.toInt() != mesFolha) {
                p.mensagem = QStringLiteral("Atenção, mês do arquivo não é igual ao mês da folha");
                return p;
            }
            if (a.valor.toInt() != anoFolha) {
                p.mensagem = QStringLiteral("Atenção, ano do arquivo não é igual ao ano da folha");
                return p;
            }
        }
    }

    // Changes only the heading of the message; the list of refusals is the same either way.
    bool mesAnoInvalido = false;
    std::vector<Linha> linhas;
    linhas.reserve(static_cast<size_t>(ultima - primeira + 1));
    for (int r = primeira; r <= ultima; ++r) {
        Linha l;
        l.linha = r;
        // A row is kept only if this count has not grown by its end. Its remaining cells are read
        // even after one is refused, so that all of them are reported.
        const size_t antes = p.recusas.size();
        if (completo) {
            guarda(planilha.cell(r, u"A"), LeMatricula, r, "A", p.recusas, l.matricula);
            const bool mesOk = guarda(planilha.cell(r, u"B"), LeMes, r, "B", p.recusas, l.mes);
            const bool anoOk = guarda(planilha.cell(r, u"C"), LeAno, r, "C", p.recusas, l.ano);
            if (!mesOk || !anoOk) mesAnoInvalido = true;
            else if (l.mes.toInt() != mesFolha || l.ano.toInt() != anoFolha)
                p.recusas.push_back({r, {}, QStringLiteral("B/C"),
                                     QStringLiteral("linha de %1/%2, a folha é %3/%4.").arg(l.mes, l.ano, periodo.mes, periodo.ano)});
            guarda(planilha.cell(r, u"D"), LeCredor, r, "D", p.recusas, l.credor);
            guarda(planilha.cell(r, u"E"), LePrazo, r, "E", p.recusas, l.prazo);
            guarda(planilha.cell(r, u"F"), LePrazo, r, "F", p.recusas, l.prazoTotal);
            guarda(planilha.cell(r, u"G"), LeValor, r, "G", p.recusas, l.valor);
            guarda(planilha.cell(r, u"H"), LeCpf, r, "H", p.recusas, l.cpf);
        } else {
            guarda(planilha.cell(r, u"B"), LeMatricula, r, "B", p.recusas, l.matricula);
            guarda(planilha.cell(r, u"C"), LeCpf, r, "C", p.recusas, l.cpf);
            guarda(planilha.cell(r, u"E"), LeValorSimples, r, "E", p.recusas, l.valor);
            l.mes = periodo.mes;
            l.ano = periodo.ano;
            // The simple layout gives no terms: they are stored as zero, not as NULL.
            l.prazo = 0;
            l.prazoTotal = 0;
        }
        if (p.recusas.size() == antes) linhas.push_back(std::move(l));
    }
    // Must stop before the numbering: leaving out one refused row would shift the codes of that
    // employee's later loans with the same lender.
    if (!p.recusas.empty()) {
        const QString cabecalho =
            mesAnoInvalido ? QStringLiteral("Atenção, mês/ano do arquivo não é válido!")
                           : QStringLiteral("Atenção, procedimento cancelado! O arquivo %1 tem linhas que não podem ser "
                                            "importadas; nada foi alterado.")
                                 .arg(nomeArquivo);
        p.mensagem = carga::MensagemRecusas(cabecalho, p.recusas);
        return p;
    }

    Numeracao numeracao(bases);
    QSet<QString> chaves;          // postings of the file so far
    QSet<QString> chavesRejeitadas;
    QStringList ausentes;
    for (const Linha& l : linhas) {
        int numero = 0, ordem = 1;
        QString evento = kEventoSimples;
        if (completo) {
            // IndiceCredor cannot come back empty here, since LeCredor has refused every code
            // outside the table.
            numero = numeracao.Proximo(l.matricula, *IndiceCredor(l.credor));
            ordem = numeracao.ordem();
            evento = tres(numero);
        } else {
            numero = kEventoSimples.toInt();
        }
        const QString chave = l.matricula + u'|' + evento;
        // Rejects an eleventh loan, a key held by a posting that the clearing leaves in place, and
        // a key already used in this file. With base 140 an eleventh loan would get 151, outside
        // the lender's range. The test comes before the search for the event, so such a loan never
        // asks for 151 to be registered.
        if (ordem > 10 || contexto.ocupadas.contains(chave) || chaves.contains(chave)) {
            Rejeitada j;
            j.linha = l.linha;
            j.texto = LinhaRejeitada(static_cast<int>(p.rejeitadas.size()) + 1, l.matricula, evento, l.valor, l.prazo,
                                     l.prazoTotal, l.cpf);
            j.idservidor = l.matricula;
            j.mes = l.mes;
            j.ano = l.ano;
            j.evento = numero;
            j.valor = l.valor;
            j.cpf = l.cpf;
            j.prazo = l.prazo;
            j.prazoTotal = l.prazoTotal;
            // Built from the numbers, as the table of rejected rows stores them: "00000123" with
            // event 151 gives "123|151". Only the first row with a given key is written to the
            // table; the text lists them all.
            const QString chaveRejeitada = QString::number(l.matricula.toLongLong()) + u'|' + QString::number(numero);
            j.grava = !chavesRejeitadas.contains(chaveRejeitada);
            chavesRejeitadas.insert(chaveRejeitada);
            p.rejeitadas.push_back(std::move(j));
            continue;
        }
        chaves.insert(chave);
        const auto e = contexto.eventos.find(evento);
        if (e == contexto.eventos.end()) {
            // Goes on to the next row so that the message can name all the unregistered events at
            // once.
            if (!ausentes.contains(evento)) ausentes << evento;
            continue;
        }
        Lancamento n;
        n.linha = l.linha;
        n.idservidor = l.matricula;
        n.mes = l.mes;
        n.ano = l.ano;
        n.idevento = evento;
        // Type, flag and priority are copied from the event as it was at the check. A later change
        // to them shows in the picture of the events, and Aplica then refuses the plan.
        n.tipo = e->second.tipo;
        n.automatica = e->second.automatico;
        n.prioridade = e->second.prioridade;
        n.prazo = l.prazo;
        n.prazoTotal = l.prazoTotal;
        n.valor = l.valor;
        n.data = periodo.data;
        p.lancamentos.push_back(std::move(n));
    }
    if (!ausentes.isEmpty()) {
        ausentes.sort();
        p.eventosAusentes = ausentes;
        p.mensagem = QStringLiteral("Atenção, procedimento cancelado! %1 %2 não %3 cadastrado%4 em Eventos; cadastre-o%4 "
                                    "em \"Cadastras Eventos dos Consignados\". Nada foi alterado.")
                         .arg(ausentes.size() == 1 ? QStringLiteral("O evento") : QStringLiteral("Os eventos"),
                              procedimentos::ListaCodigos(ausentes, 20),
                              ausentes.size() == 1 ? QStringLiteral("está") : QStringLiteral("estão"),
                              ausentes.size() == 1 ? QString() : QStringLiteral("s"));
        // Leaves nothing to write in a cancelled plan, including the rows sorted before the
        // missing event turned up.
        p.lancamentos.clear();
        p.rejeitadas.clear();
    }
    return p;
}

// The two deletes must stay the first two steps: Aplica reads their counts by position and
// subtracts 2 from the number of steps. They also have to run before the inserts, which would
// otherwise meet the old postings or be deleted themselves.
carga::Plano Comandos(const Periodo& periodo, const Plano& plano, bool apenasZera) {
    carga::Plano c;
    // The subquery reads the flags as they are when it runs, so it needs nothing from the plan. It
    // also serves a plan without consigned events, whose list would have no codes.
    if (apenasZera || plano.consignados.isEmpty()) {
        c.passos.push_back({QStringLiteral("DELETE FROM FINANCEIRO WHERE MES = ? AND ANO = ? AND IDEVENTO IN"
                                           " (SELECT IDEVENTO FROM EVENTOS WHERE CONSIGNADO = 'S')"),
                            {periodo.mes, periodo.ano},
                            QStringLiteral("Limpeza dos consignados da folha"), true});
    } else {
        // A checked file: the consigned events are those of the check (Aplica
        // refuses it when a flag changed since). Their codes' runs pass on
        // only the few postings inside them to the exact list of codes.
        std::vector<db::Value> valores{periodo.mes, periodo.ano};
        const QString condicao = faixas(plano.consignados, valores);
        QString lista = QStringLiteral("?");
        for (qsizetype i = 1; i < plano.consignados.size(); ++i) lista += QStringLiteral(", ?");
        // The values follow the marks: month, year, the runs of faixas, then the exact list.
        for (const QString& k : plano.consignados) valores.emplace_back(k);
        c.passos.push_back({QStringLiteral("DELETE FROM FINANCEIRO WHERE MES = ? AND ANO = ? AND ") + condicao +
                                QStringLiteral(" AND IDEVENTO IN (%1)").arg(lista),
                            std::move(valores), QStringLiteral("Limpeza dos consignados da folha"), true});
    }
    c.passos.push_back({QStringLiteral("DELETE FROM RUBRI_CONSIGNADOS WHERE I_MES = ? AND I_ANO = ?"),
                        {qint64(periodo.mes.toInt()), qint64(periodo.ano.toInt())},
                        QStringLiteral("Limpeza dos consignados não importados"), true});
    if (apenasZera) return c;
    const QString insere = QStringLiteral(
        "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, AUTOMATICA, TIPO, N_VALOR, I_PRAZO, I_PRAZOT, N_BASE,"
        " D_DATA, PRIORIDADE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // One step per posting, labelled with its row in the file, so that a step can be traced back
    // to the spreadsheet. A date that is not valid goes in as NULL.
    for (const Lancamento& l : plano.lancamentos)
        c.passos.push_back({insere,
                            {l.idservidor, l.mes, l.ano, l.idevento, textoOuNulo(l.automatica), textoOuNulo(l.tipo),
                             l.valor, inteiroOuNulo(l.prazo), inteiroOuNulo(l.prazoTotal), Decimal::fromCents(0),
                             l.data.isValid() ? db::Value(l.data) : db::Value(), qint64(l.prioridade)},
                            QStringLiteral("Linha %1 do arquivo").arg(l.linha)});
    const QString rejeita = QStringLiteral(
        "INSERT INTO RUBRI_CONSIGNADOS (I_IDSERVIDOR, I_MES, I_ANO, I_IDEVENTO, N_VALOR, CPF, I_PRAZO, I_PRAZO_TOTAL)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (const Rejeitada& r : plano.rejeitadas) {
        // A repeat of an employee and event already written; it appears only in the text of
        // rejected rows.
        if (!r.grava) continue;
        c.passos.push_back({rejeita,
                            {qint64(r.idservidor.toLongLong()), qint64(r.mes.toInt()), qint64(r.ano.toInt()),
                             qint64(r.evento), r.valor, r.cpf, inteiroOuNulo(r.prazo), inteiroOuNulo(r.prazoTotal)},
                            QStringLiteral("Linha %1 do arquivo (não importada)").arg(r.linha)});
    }
    return c;
}

QString MensagemAlterados(const QStringList& alterados) {
    return carga::MensagemArquivoAlterado(carga::Enumera(alterados));
}

// Does not look at plano.mensagem, so the caller has to hold back a plan that carries one. With
// apenasZera the plan's contents are not used and the period is only cleared.
Resultado Aplica(db::Connection& conn, const Periodo& periodo, const Plano& plano, bool apenasZera,
                 const std::function<void(int, int)>& progresso) {
    Resultado r;
    // Declared before the working transaction and so destroyed after it: the period stays locked
    // until the commit or rollback is done. Without waiting, a period in use is reported at once.
    db::Transaction trava(conn, {.wait = false});
    const std::optional<folha::PeriodoTravado> travado = folha::TravaPeriodo(trava, periodo.mes, periodo.ano);
    if (!travado) {
        r.desfecho = Desfecho::EmUso;
        r.mensagem = folha::MensagemFolhaEmUso(periodo.mes, periodo.ano);
        return r;
    }
    // Tested only once the lock is held, so the period cannot be closed between this test and the
    // writing.
    if (!travado->existe || travado->situacao != QStringView(regras::kSituacaoAberta)) {
        r.desfecho = Desfecho::Fechada;
        r.mensagem = procedimentos::MensagemPeriodoFechado(periodo.mes, periodo.ano);
        return r;
    }
    const carga::Plano comandos = Comandos(periodo, plano, apenasZera);
    // A snapshot: the rows compared with the plan's are those the clearing
    // deletes; a row another station changes meanwhile stops the clearing
    // instead of being deleted unseen.
    db::Transaction t(conn, {.wait = true, .lockTimeoutSeconds = periodo.esperaBloqueio, .snapshot = true});
    // A mere clearing does not rest on an earlier check, so there is nothing to compare.
    if (!apenasZera) {
        const QStringList alterados = plano.retrato.alterados(t);
        if (!alterados.isEmpty()) {
            r.desfecho = Desfecho::Alterado;
            r.mensagem = MensagemAlterados(alterados);
            return r;
        }
    }
    const carga::ResultadoPlano feito = carga::ExecutaPlano(t, comandos, progresso);
    if (!feito.ok) {
        // Undoes the deletes too, so after a failed insert the period keeps its former postings. A
        // lock held by someone else is reported as in use, anything else as a failure.
        t.rollback();
        r.desfecho = feito.emUso() ? Desfecho::EmUso : Desfecho::Falha;
        r.mensagem = feito.mensagem();
        return r;
    }
    t.commit();
    // Positions 0 and 1 are the two deletes that Comandos puts first.
    r.lancamentosApagados = feito.afetadas[0];
    r.rejeitadasApagadas = feito.afetadas[1];
    if (!apenasZera) {
        r.lancamentosGravados = static_cast<int>(plano.lancamentos.size());
        // What remains after the two deletes and the postings are the rejected rows really
        // written, without the repeats: 35 steps with 30 postings leave 3.
        r.rejeitadasGravadas = static_cast<int>(comandos.passos.size()) - 2 - r.lancamentosGravados;
    }
    return r;
}

}  // namespace consignados
