/*
 * Finds a report by its form name, loads its data and returns the prepared document.
 */
#include "reports/forms/Abertura.h"

#include <stdexcept>

#include "reports/forms/Listagens.h"
#include "reports/forms/ListagensServidores.h"

namespace relatorios {

QString TextoExercicio(Exercicio e, const report::Context& c, const QString& secretariaCodigo,
                       const QString& secretariaNome) {
    return menu::TextoExercicio(e, c.MesFolha, c.AnoFolha, secretariaCodigo, secretariaNome);
}

// Employee listings are tried first, then the registry ones. The result may be null, which
// GeraRelatorio turns into an exception.
std::unique_ptr<Relatorio> CriaRelatorio(const QString& nome, const report::Context& contexto) {
    if (std::unique_ptr<Relatorio> r = CriaListagemServidores(nome, contexto)) return r;
    return CriaListagemCadastro(nome, contexto);
}

bool RelatorioExiste(const QString& nome) {
    return ListagensCadastro().contains(nome) || ListagensServidores().contains(nome);
}

// The order matters: data is opened first, the heading values are set next, and prepara() comes
// last because it produces the document from them.
report::Document GeraRelatorio(db::Connection& conn, const report::Context& contexto, const Pedido& pedido) {
    std::unique_ptr<Relatorio> r = CriaRelatorio(pedido.formulario, contexto);
    if (!r) throw std::invalid_argument("report form not built: " + pedido.formulario.toStdString());
    if (r->usaOrgao()) r->abreOrgao(conn);
    r->abreDados(conn, pedido.parametros);
    // A report that does not use the organ takes the fixed state instead of the context's.
    r->Estado = r->usaOrgao() ? contexto.EstadoRelatorio : kEstadoFixo;
    r->EMPRESA = contexto.NomeOrgao;
    r->Exercicio = pedido.exercicio;
    r->Titulo = contexto.TituloRelatorio;
    return r->prepara();
}

}  // namespace relatorios
