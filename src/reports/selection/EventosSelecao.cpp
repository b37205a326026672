/*
 * Runs the reports built around one event for two dialogs that number their kinds separately: 17
 * is the INSS detail in ExecutaEventos but the RPPS detail of one employee in
 * ExecutaMesAnoEventos. Both return an empty Resultado when a choice they need is missing, then
 * turn the kind into a report form and collect the documents. A period without a SEFIP competence
 * comes back as text in erro; other exceptions pass on to the caller.
 */
#include "reports/selection/EventosSelecao.h"

#include "reports/forms/DetalhamentoEvento.h"
#include "reports/forms/Guias.h"
#include "reports/forms/ServidoresEvento.h"

namespace selecao {

bool PedeEvento(int tipo) { return tipo == 18 || tipo == 19; }
// Kind 18 asks for an event too, but an empty choice does not stop it: it runs with an empty
// IDEVENTO.
bool ExigeEvento(int tipo) { return tipo == 19; }
bool MesAnoPedeEvento(int tipo) { return tipo == 13 || tipo == 15 || tipo == 17; }
bool MesAnoPedeServidor(int tipo) { return tipo == 15 || tipo == 17; }

Resultado ExecutaEventos(db::Connection& conn, const report::Context& contexto, const Execucao& e, const Filtros& f,
                         const QString& selecao) {
    Resultado r;
    const TipoRelatorio* tipo = ProcuraTipo(e.tipo);
    // An unknown kind gives neither documents nor a message.
    if (!tipo) return r;
    r.composto = tipo->composto;
    if (ExigeEvento(e.tipo) && e.evento.codigo.isEmpty()) return r;
    // A kind that is not groupable runs as Nenhum whatever grouping the dialog passed.
    const Agrupamento a = tipo->agrupavel ? e.agrupamento : Agrupamento::Nenhum;
    try {
        // A period without its table date stops the run before any group, even when no group has rows.
        if (e.tipo != 19) relatorios::DataTabelaDetalhamento(conn, f.MES, f.ANO);
        ExecutaAgrupado(conn, e, a, f, selecao,
                        [&](const Filtros& doGrupo, const QString& selecionado) {
                            // Built from the filters handed to the lambda, not from f, so that
                            // each document follows the values of its own group.
                            relatorios::Parametros p = Parametros(doGrupo);
                            if (e.tipo == 19) {
                                p.insert(QStringLiteral("IDEVENTO"), e.evento.codigo);
                                return relatorios::GeraServidoresEvento(conn, contexto,
                                                                        relatorios::FormaServidoresEvento::Periodo, p,
                                                                        selecionado, e.evento.nome);
                            }
                            // Whatever is not 17 falls to Rpps here, so a new kind needs its own
                            // branch first.
                            const auto forma = e.tipo == 17 ? relatorios::FormaDetalhamento::Inss
                                                            : relatorios::FormaDetalhamento::Rpps;
                            // Kind 17 goes without IDEVENTO; its form alone decides what is
                            // detailed.
                            if (e.tipo == 18) p.insert(QStringLiteral("IDEVENTO"), e.evento.codigo);
                            return relatorios::GeraDetalhamento(conn, contexto, forma, p, e.titulo, selecionado);
                        },
                        r);
    } catch (const relatorios::ErroCompetenciaSefip& x) {
        // Groups already finished are dropped, so a refused period never leaves a partial set
        // beside the message.
        r.documentos.clear();
        r.erro = x.texto;
    }
    return r;
}

Resultado ExecutaMesAnoEventos(db::Connection& conn, const report::Context& contexto, int tipo, const QString& mes,
                               const QString& ano, const Escolha& evento, const Escolha& servidor) {
    Resultado r;
    // Kind 13 needs the event alone; 15 and 17 need the event and the employee.
    if (evento.codigo.isEmpty() || (MesAnoPedeServidor(tipo) && servidor.codigo.isEmpty())) return r;
    relatorios::Parametros p = {{QStringLiteral("MES"), mes},
                                {QStringLiteral("ANO"), ano},
                                {QStringLiteral("IDEVENTO"), evento.codigo}};
    if (tipo == 13) {
        r.documentos.push_back(relatorios::GeraServidoresEvento(
            conn, contexto, relatorios::FormaServidoresEvento::SemSalario, p, QString(), evento.nome));
        return r;
    }
    // Past this point the kind is 15 or 17, which is what lets the form below be chosen by a
    // single test.
    if (!MesAnoPedeServidor(tipo)) return r;
    p.insert(QStringLiteral("IDSERVIDOR"), servidor.codigo);
    const auto forma = tipo == 15 ? relatorios::FormaDetalhamento::InssServidor : relatorios::FormaDetalhamento::RppsServidor;
    // With event 0101 and employee 0025 the title ends in " - 0101 - event name - 0025 - employee
    // name".
    const QString titulo = contexto.TituloRelatorio + QStringLiteral(" - ") + evento.codigo + QStringLiteral(" - ") +
                           evento.nome + QStringLiteral(" - ") + servidor.codigo + QStringLiteral(" - ") + servidor.nome;
    try {
        // The month/year dialog leaves the selection at its design caption.
        r.documentos.push_back(relatorios::GeraDetalhamento(conn, contexto, forma, p, titulo, QStringLiteral("Seleção")));
    } catch (const relatorios::ErroCompetenciaSefip& x) {
        r.erro = x.texto;
    }
    return r;
}

}  // namespace selecao
