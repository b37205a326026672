/*
 * Opens the lookups an event report needs before its run and turns the choice left in the global
 * state into an Escolha. Both public functions answer whether the run may go on.
 */
#include "reports/selection/ui/EscolhaEvento.h"

#include "core/uGlobal.h"
#include "platform/ui/LookupChoice.h"
#include "reports/selection/EventosSelecao.h"

namespace selecao {

namespace {

Escolha escolhe(QWidget* owner, const char* lookup, QString TGlobal::* codigo, QString TGlobal::* nome) {
    TGlobal& g = Global();
    Escolha e;
    e.codigo = ui::chooseFromLookup(
        QLatin1String(lookup), owner,
        [&] {
            g.*codigo = QString();
            g.*nome = QString();
        },
        [&] { return g.*codigo; });
    // The name is taken only along with a code, so a closed lookup gives an entirely empty
    // Escolha.
    if (!e.codigo.isEmpty()) e.nome = g.*nome;
    return e;
}

}  // namespace

bool EscolheEventoDoFiltro(QWidget* owner, Execucao& e) {
    if (!PedeEvento(e.tipo)) return true;
    e.evento = escolhe(owner, "TFrm_ProcuraEventos", &TGlobal::EventoCodigo, &TGlobal::EventoNome);
    // Closing the lookup stops only a kind that requires an event; for one that merely asks, the
    // run goes on with an empty choice.
    return !(ExigeEvento(e.tipo) && e.evento.codigo.isEmpty());
}

bool EscolhasMesAno(QWidget* owner, int tipo, Escolha& evento, Escolha& servidor) {
    if (!MesAnoPedeEvento(tipo)) return true;
    evento = escolhe(owner, "TFrm_ProcuraEventos", &TGlobal::EventoCodigo, &TGlobal::EventoNome);
    if (evento.codigo.isEmpty()) return false;
    if (!MesAnoPedeServidor(tipo)) return true;
    servidor = escolhe(owner, "TFrm_ProcuraServidor", &TGlobal::ServidorCodigo, &TGlobal::ServidorNome);
    return !servidor.codigo.isEmpty();
}

}  // namespace selecao
