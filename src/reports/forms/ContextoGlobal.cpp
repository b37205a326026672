/*
 * Copies the program's global state into a fresh report context, so a report reads its profile,
 * period, title and colours from that one value. Fields are taken over as they stand, except the
 * colours, which fall back to the context's own defaults when empty.
 */
#include "reports/forms/ContextoGlobal.h"

#include "core/uGlobal.h"
#include "platform/text/Clock.h"

report::Context ContextoGlobal() {
    const TGlobal& g = Global();
    report::Context c;
    c.EstadoRelatorio = g.EstadoRelatorio;
    c.NomeOrgao = g.NomeOrgao;
    c.CNPJOrgao = g.CNPJOrgao;
    c.EnderecoOrgao = g.EnderecoOrgao;
    c.BairroOrgao = g.BairroOrgao;
    c.CEPOrgao = g.CEPOrgao;
    c.CidadeOrgao = g.CidadeOrgao;
    c.UFOrgao = g.UFOrgao;
    c.TelefoneOrgao = g.TelefoneOrgao;
    c.EmailOrgao = g.EmailOrgao;
    c.NomeFundoRPPS = g.NomeFundoRPPS;
    c.MesFolha = g.MesFolha;
    c.AnoFolha = g.AnoFolha;
    c.TituloRelatorio = g.TituloRelatorio;
    // Colour names the program never set keep the start-up ones.
    auto cor = [](const QString& v, const QString& padrao) { return v.isEmpty() ? padrao : v; };
    c.CorCabecalho = cor(g.CorCabecalho, c.CorCabecalho);
    c.CorLinha1 = cor(g.CorLinha1, c.CorLinha1);
    c.CorLinha2 = cor(g.CorLinha2, c.CorLinha2);
    c.CorLinha3 = cor(g.CorLinha3, c.CorLinha3);
    c.CorLinha4 = cor(g.CorLinha4, c.CorLinha4);
    // Read once per call, so a context that is kept does not follow the clock.
    c.agora = Clock::now();
    return c;
}
