/*
 * Routes a request of the employee form to the generator of the report class it names. The
 * request's values are looked up by name and passed on as text, and the chosen generator returns
 * the finished document. A class without a branch ends in an exception.
 */
#include "reports/forms/RelatoriosServidor.h"

#include <stdexcept>

#include "reports/forms/Certidao.h"
#include "reports/forms/FichaFinanceira.h"
#include "reports/forms/ResumoGeral.h"

namespace relatorios {

// Built on the first call and kept until the program ends, so the reference stays valid. Each name
// listed needs its branch in GeraRelatorioServidor, or asking for it throws.
const QStringList& RelatoriosServidor() {
    static const QStringList nomes{QStringLiteral("TFrm_Relatorio34"), QStringLiteral("TFrm_Relatorio62"),
                                   QStringLiteral("TFrm_Relatorio65"), QStringLiteral("TFrm_Relatorio68")};
    return nomes;
}

report::Document GeraRelatorioServidor(db::Connection& conn, const report::Context& contexto, const QString& classe,
                                       const Parametros& pedido) {
    // A key missing from the request gives an empty string here, not an error.
    const QString id = pedido.value(QStringLiteral("IDSERVIDOR"));
    const QString nome = pedido.value(QStringLiteral("SERVIDOR"));
    if (classe == QLatin1String("TFrm_Relatorio34")) return GeraCertidao(conn, contexto, id);
    // Both forms take the same values; only the generator differs.
    if (classe == QLatin1String("TFrm_Relatorio62") || classe == QLatin1String("TFrm_Relatorio65")) {
        const PedidoFicha p{id, nome, pedido.value(QStringLiteral("MES")), pedido.value(QStringLiteral("ANO")),
                            pedido.value(QStringLiteral("MESATUAL"))};
        return classe == QLatin1String("TFrm_Relatorio62") ? GeraFichaFinanceiraA(conn, contexto, p)
                                                           : GeraFichaFinanceiraB(conn, contexto, p);
    }
    if (classe == QLatin1String("TFrm_Relatorio68")) {
        // The working period, as the form's other items without questions.
        return GeraResumoGeral(conn, contexto, FormaResumo::Servidor,
                               {{QStringLiteral("MES"), contexto.MesFolha},
                                {QStringLiteral("ANO"), contexto.AnoFolha},
                                {QStringLiteral("SERVI"), id}},
                               QStringLiteral("Resumo Geral : ") + id + QStringLiteral(" - ") + nome, QString());
    }
    throw std::invalid_argument("not a report of the employee form: " + classe.toStdString());
}

}  // namespace relatorios
