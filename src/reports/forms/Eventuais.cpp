/*
 * Routes the filter dialog's kinds to report form names, and those names to the functions that
 * build the documents. The kTipos table supplies the kind lookup and the list of names, while
 * GeraEventual tests names by itself, so a new kind needs an entry in the table and a branch there
 * that accepts its name.
 */
#include "reports/forms/Eventuais.h"

#include "reports/forms/ListagensTotais.h"
#include "reports/forms/Resumos.h"
#include "reports/forms/Transparencia.h"

namespace relatorios {

namespace {
const std::pair<int, int> kTipos[] = {{1, 100}, {7, 101}, {8, 102}, {9, 103}, {10, 104}, {11, 105}, {16, 109}};
QString classe(int numero) { return QStringLiteral("TFrm_Relatorio%1").arg(numero); }
}  // namespace

QString FormularioEventual(int tipo) {
    // Kind 8, for example, gives TFrm_Relatorio102.
    for (const auto& [t, numero] : kTipos)
        if (t == tipo) return classe(numero);
    return {};
}

QStringList FormulariosEventuais() {
    QStringList l;
    for (const auto& t : kTipos) l << classe(t.second);
    return l;
}

std::optional<report::Document> GeraEventual(db::Connection& conn, const report::Context& contexto, const QString& nome,
                                             const Parametros& parametros, const QString& titulo,
                                             const QString& selecionado) {
    // One builder serves both forms; the name's ending picks Servidores for 100 and SemConta for
    // 101.
    if (nome == QLatin1String("TFrm_Relatorio100") || nome == QLatin1String("TFrm_Relatorio101"))
        return GeraListagemTotais(conn, contexto,
                                  nome.endsWith(QLatin1String("100")) ? FormaListagemTotais::Servidores
                                                                      : FormaListagemTotais::SemConta,
                                  parametros, titulo, selecionado);
    if (const std::optional<GrupoResumo> g = GrupoResumoDe(nome))
        return GeraResumoGrupo(conn, contexto, *g, parametros, titulo, selecionado);
    if (nome == QLatin1String("TFrm_Relatorio109")) return GeraTransparencia(conn, contexto, parametros, titulo, selecionado);
    return std::nullopt;
}

}  // namespace relatorios
