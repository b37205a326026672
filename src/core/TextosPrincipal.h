#pragma once
// The texts the main window shows: its caption, the header labels and the two
// status bars. Kept apart from the widgets so each rule can be checked alone.
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace principal {

// "<system> | <organisation>"; the login appends " - MM/YYYY".
QString TituloJanela(const QString& tituloSistema, const QString& nomeOrgao);
QString TituloComPeriodo(const QString& titulo, const QString& mesFolha, const QString& anoFolha);

// The database mode shown over the background: network is looked at first,
// so a start-up with both switches reads "rede" even though it connects online.
QString TextoModo(bool modoRede, bool modoOnLine);

// "| Folha : MM / YYYY | <CNPJ> | <unit> |"
QString TextoLabelEmpresa(const QString& mesFolha, const QString& anoFolha, const QString& cnpjOrgao,
                          const QString& codigoUAPadrao);
// "| <organisation> |"
QString TextoLabelEmpresa2(const QString& nomeOrgao);

struct DadosOrgao {
    QString codigo;  // CodigoOrgao; shown with " - " only when there is one
    QString cnpj;
    QString nome;
};

// The organisation panel: network mode and local mode show the working
// period, online mode shows "ON-LINE" instead.
QString TextoStatusEmpresa(const DadosOrgao& orgao, bool modoRede, bool modoOnLine, const QString& mesFolha,
                           const QString& anoFolha);

// The clock of the status bar: the literal "Hoje é", the weekday, the day,
// " de ", the month, " de ", the year, " as " and the time on the 24-hour
// clock (hh:mm:ss). Every blank of the original layout is kept,
// so the pieces after the day are separated by two blanks. Weekday and month
// names come from the locale.
// Shown beside the organisation panel while the neutral profile 0 is in use.
QString AvisoPerfilNaoConfigurado();

QString TextoHoje(const QDateTime& agora, const QLocale& local);

// "<system> | Usuário : <CPF>-<name> | <clock>"; without a CPF, the name alone.
QString TextoStatusPrincipal(const QString& tituloSistema, const QString& cpfUsuario, const QString& nomeUsuario,
                             const QDateTime& agora, const QLocale& local);

}  // namespace principal
