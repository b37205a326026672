/*
 * Builds the texts of the main window: titles, mode, organisation labels and status lines. The
 * functions keep no state and read neither the clock nor settings; period, modes, time and locale
 * come in as arguments, so the caller must ask again whenever one of them changes.
 */
#include "core/TextosPrincipal.h"

namespace principal {

QString TituloJanela(const QString& tituloSistema, const QString& nomeOrgao) {
    return tituloSistema + QStringLiteral(" | ") + nomeOrgao;
}

// Month and year are joined as received, without padding: "Folha", "03" and "2024" give "Folha -
// 03/2024".
QString TituloComPeriodo(const QString& titulo, const QString& mesFolha, const QString& anoFolha) {
    return titulo + QStringLiteral(" - ") + mesFolha + QStringLiteral("/") + anoFolha;
}

// Network mode wins when both flags are true; with neither the text is empty.
QString TextoModo(bool modoRede, bool modoOnLine) {
    if (modoRede) return QStringLiteral("rede");
    if (modoOnLine) return QStringLiteral("on-line");
    return {};
}

QString TextoLabelEmpresa(const QString& mesFolha, const QString& anoFolha, const QString& cnpjOrgao,
                          const QString& codigoUAPadrao) {
    return QStringLiteral("| Folha : ") + mesFolha + QStringLiteral(" / ") + anoFolha + QStringLiteral(" | ") +
           cnpjOrgao + QStringLiteral(" | ") + codigoUAPadrao + QStringLiteral(" |");
}

QString TextoLabelEmpresa2(const QString& nomeOrgao) { return QStringLiteral("| ") + nomeOrgao + QStringLiteral(" |"); }

// Tests the modes in the same order as TextoModo, so network again wins over on-line.
QString TextoStatusEmpresa(const DadosOrgao& orgao, bool modoRede, bool modoOnLine, const QString& mesFolha,
                           const QString& anoFolha) {
    // Without a code the separator goes too, so the text never starts with a stray " - " before
    // the CNPJ.
    const QString prefixo = orgao.codigo.isEmpty() ? QString() : orgao.codigo + QStringLiteral(" - ");
    const QString base = QStringLiteral("Órgão : ") + prefixo + orgao.cnpj + QStringLiteral(" ") + orgao.nome;
    const QString periodo = mesFolha + QStringLiteral("/") + anoFolha;
    // For 03/2024 the ending is "  -  Rede - 03/2024", with two blanks on each side of the first
    // dash and one around the second.
    if (modoRede) return base + QStringLiteral("  -  Rede") + QStringLiteral(" - ") + periodo;
    // The on-line text is the one that leaves the period out.
    if (modoOnLine) return base + QStringLiteral("  -  ON-LINE");
    return base + QStringLiteral(" - ") + periodo;
}

QString AvisoPerfilNaoConfigurado() {
    return QStringLiteral("Perfil do órgão não configurado: veja perfis.ini");
}

// Day and month names come from the given locale, while the connecting words are fixed Portuguese.
// With a Portuguese locale, 5 March 2024 at 14:07:09 gives "Hoje é terça-feira, 05 de  março  de
// 2024  as  14:07:09"; the double blanks belong to the layout.
QString TextoHoje(const QDateTime& agora, const QLocale& local) {
    // Date and time are taken from one QDateTime, so a call around midnight cannot pair the old
    // day with the new hour.
    const QDate d = agora.date();
    const QTime t = agora.time();
    // A Brazilian clerk reads a 24-hour clock; an AM/PM dial is the English one.
    const QString relogio = t.toString(QStringLiteral("HH:mm:ss"));
    // The layout: "Hoje é" dddd, dd" de " mmmm " de " yyyy " as " HH:mm:ss,
    // where the quoted pieces are literal and so is every blank between them.
    return QStringLiteral("Hoje é ") + local.dayName(d.dayOfWeek(), QLocale::LongFormat) + QStringLiteral(", ") +
           QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')) + QStringLiteral(" de ") + QStringLiteral(" ") +
           local.monthName(d.month(), QLocale::LongFormat) + QStringLiteral(" ") + QStringLiteral(" de ") +
           QStringLiteral(" ") + QString::number(d.year()).rightJustified(4, QLatin1Char('0')) +
           QStringLiteral(" ") + QStringLiteral(" as ") + QStringLiteral(" ") + relogio;
}

QString TextoStatusPrincipal(const QString& tituloSistema, const QString& cpfUsuario, const QString& nomeUsuario,
                             const QDateTime& agora, const QLocale& local) {
    // A user still without a CPF (the first one of a new database) is named alone.
    const QString usuario = cpfUsuario.isEmpty() ? nomeUsuario : cpfUsuario + QStringLiteral("-") + nomeUsuario;
    // The text carries seconds, so it is out of date after one second unless the caller rebuilds
    // it with a new agora.
    return tituloSistema + QStringLiteral(" | ") + QStringLiteral("Usuário : ") + usuario + QStringLiteral(" | ") +
           TextoHoje(agora, local);
}

}  // namespace principal
