/*
 * Turns what is typed or chosen in the remittance forms into completed values, messages and file
 * names, without touching the screen or the database. Date parts and file numbers are first padded
 * to their width and then judged, and the outcome goes back as text for the form to show. The
 * filter description is written and read back here by its leading digit, so both directions must
 * change together.
 */
#include "bank/Quadro.h"

#include <QDir>
#include <QFileInfo>

#include "platform/dataset/CargaValidada.h"
#include "platform/text/TextFile.h"

namespace remessa {

namespace {

// Empty text is not a number here, and signs, blanks and digits of other scripts fail too, so the
// conversions after this test see plain 0 to 9.
bool soDigitos(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

QString naoNumero(const QString& texto) {
    return QStringLiteral("'%1' não é um número inteiro válido.").arg(texto);
}

// "5" becomes "05". Empty text becomes "00", which gets the message but leaves volta false; a
// value over the maximum, such as day 32, also sets volta. The length of the month is not looked
// at: 31 passes as a day for February, and remessa::ChecaData is what refuses such a date.
ParteData diaOuMes(const QString& texto, int maximo, const QString& mensagem) {
    ParteData p{texto.rightJustified(2, QLatin1Char('0')), {}, false};
    if (!soDigitos(p.texto)) {
        p.mensagem = naoNumero(texto);
        return p;
    }
    const int v = p.texto.toInt();
    if (v == 0) p.mensagem = mensagem;
    else if (v > maximo) {
        p.mensagem = mensagem;
        p.volta = true;
    }
    return p;
}

}  // namespace

ParteData CompletaDia(const QString& texto) { return diaOuMes(texto, 31, QStringLiteral("Dia Inválido !!!")); }
ParteData CompletaMes(const QString& texto) { return diaOuMes(texto, 12, QStringLiteral("Mês Inválido !!!")); }

// "5" gives "2005", "24" gives "2024" and "024" gives "2024"; longer text stays. The tests look at
// the typed text, not the completed one, so "0" is refused although it was completed to "2000".
ParteData CompletaAno(const QString& texto) {
    ParteData p{texto, {}, false};
    if (texto.size() == 1) p.texto = QStringLiteral("200") + texto;
    else if (texto.size() == 2) p.texto = QStringLiteral("20") + texto;
    else if (texto.size() == 3) p.texto = QStringLiteral("2") + texto;
    if (!soDigitos(texto)) p.mensagem = naoNumero(texto);
    else if (texto.toLongLong() == 0) p.mensagem = QStringLiteral("Ano Inválido !!!");
    return p;
}

bool DataCompleta(const QString& dia, const QString& mes, const QString& ano) {
    return dia.size() == 2 && mes.size() == 2 && ano.size() == 4;
}

QString NormalizaNSA(const QString& texto) { return texto.rightJustified(6, QLatin1Char('0')); }

// The limit of six digits also keeps the conversion from overflowing. "000007" gives 7, and zero
// is accepted.
std::optional<qint64> NumeroNSA(const QString& texto) {
    if (!soDigitos(texto) || texto.size() > 6) return std::nullopt;
    return texto.toLongLong();
}

QString SugereNSA(const Convenio& c) {
    return QStringLiteral("%1").arg(c.REMESSA.value_or(0) + 1, 6, 10, QLatin1Char('0'));
}

QString MensagemNSA(const GravacaoNSA& g, const QString& codigoConvenio) {
    auto seis = [](qint64 n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); };
    switch (g.fim) {
    case GravacaoNSA::Fim::Gravado: return QStringLiteral("NSA Válidado!");
    case GravacaoNSA::Fim::Mudou: {
        // With 57 stored the message names 000057 and offers 000058; with nothing stored it says
        // "vazio" and offers 000001.
        const qint64 guardado = g.guardado.value_or(0);
        return QStringLiteral("Atenção, NSA não gravado! Outra estação gravou o NSA %1 no convênio %2.\r"
                              "Gere o arquivo com o próximo número livre: %3.")
            .arg(g.guardado ? seis(guardado) : QStringLiteral("vazio"), codigoConvenio, seis(guardado + 1));
    }
    case GravacaoNSA::Fim::EmUso: {
        // Told as every held row is told: the kind, the engine's words as the detail.
        carga::ResultadoPlano emUso;
        emUso.ok = false;
        emUso.origem = QStringLiteral("Convênio %1: NSA não gravado.").arg(codigoConvenio);
        emUso.motivo = g.detalhe;
        emUso.tipo = db::ErrorKind::LockConflict;
        return emUso.mensagem();
    }
    case GravacaoNSA::Fim::SemConvenio: break;
    }
    return QStringLiteral("Atenção, NSA não gravado! O convênio %1 não existe mais.").arg(codigoConvenio);
}

// The leading digit must equal the value in TipoFiltro, because TipoDoTextoFiltro looks at that
// character alone. "Filtro" starts with none of the digits and reads back as Nenhum.
QString TextoFiltro(TipoFiltro tipo, const QString& codigo, const QString& nome) {
    switch (tipo) {
    case TipoFiltro::Centro: return QStringLiteral("1 - Centro de Custo : ") + codigo + QStringLiteral(" - ") + nome;
    case TipoFiltro::Locacao: return QStringLiteral("2 - Locação : ") + codigo + QStringLiteral(" - ") + nome;
    case TipoFiltro::Matricula: return QStringLiteral("3 - Matricula : ") + codigo + QStringLiteral(" - ") + nome;
    case TipoFiltro::Grupo: return QStringLiteral("4 - Grupo de Servidores : ") + codigo + QStringLiteral(" - ") + nome;
    case TipoFiltro::Nenhum: break;
    }
    return QStringLiteral("Filtro");
}

QString TextoFiltroMatricula(const std::vector<Favorecido>& f) {
    // With no payee the text still starts with "3", so the kind of filter is not lost.
    if (f.empty()) return TextoFiltro(TipoFiltro::Matricula, {}, QStringLiteral(" - "));
    return TextoFiltro(TipoFiltro::Matricula, f.front().COD_FUNCIONARIO, f.front().NOME + QStringLiteral(" - ") + f.front().CPF);
}

TipoFiltro TipoDoTextoFiltro(const QString& lFiltro) {
    if (lFiltro.isEmpty()) return TipoFiltro::Nenhum;
    const QChar c = lFiltro.front();
    if (c == QLatin1Char('1')) return TipoFiltro::Centro;
    if (c == QLatin1Char('2')) return TipoFiltro::Locacao;
    if (c == QLatin1Char('3')) return TipoFiltro::Matricula;
    if (c == QLatin1Char('4')) return TipoFiltro::Grupo;
    return TipoFiltro::Nenhum;
}

QString NomeBradesco(const QString& dia, const QString& mes, const QString& nsa) {
    return QStringLiteral("FP") + dia + mes + nsa + QStringLiteral(".REM");
}

QString NomeArquivoGrupo(const QString& escolhido, qint64 nsaGrupo, bool comNome, const Grupo& grupo) {
    const QFileInfo info(escolhido);
    QString base = info.fileName();
    if (base.endsWith(QLatin1String(".REM"), Qt::CaseInsensitive)) base.chop(4);
    // The extension is cut first so that the number stands at the end. From "FP0503000007.REM" and
    // group number 8 come "FP0503" and then "FP0503000008". A name that does not end in six digits
    // is kept whole, and the number is added to it.
    if (base.size() >= 6 && soDigitos(base.right(6))) base.chop(6);
    QString nome = base + QStringLiteral("%1").arg(nsaGrupo, 6, 10, QLatin1Char('0'));
    if (comNome) nome += QStringLiteral("__") + textfile::safeFileName(grupo.codigo) + QStringLiteral(" - ") + textfile::safeFileName(grupo.nome);
    return QDir(info.path()).filePath(nome + QStringLiteral(".REM"));
}

}  // namespace remessa
