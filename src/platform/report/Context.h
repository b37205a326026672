#pragma once
// What the reports print besides their data: the state and organisation
// profile, the working period, the title of the request, the colour names and
// the moment of printing. The program fills it from its global state; tests
// build their own.
#include <QDateTime>
#include <QString>

namespace report {

struct Context {
    QString EstadoRelatorio;
    QString NomeOrgao;
    QString CNPJOrgao;
    QString EnderecoOrgao;
    QString BairroOrgao;
    QString CEPOrgao;
    QString CidadeOrgao;
    QString UFOrgao;
    QString TelefoneOrgao;
    QString EmailOrgao;
    QString NomeFundoRPPS;
    QString MesFolha;
    QString AnoFolha;
    QString TituloRelatorio;
    QString CorCabecalho = QStringLiteral("clSilver");
    QString CorLinha1 = QStringLiteral("clSilver");
    QString CorLinha2 = QStringLiteral("clWhite");
    QString CorLinha3 = QStringLiteral("clSkyBlue");
    QString CorLinha4 = QStringLiteral("clWhite");
    QDateTime agora;
};

}  // namespace report
