#pragma once
// The general summary: one line per event and type of the period with the
// number of amounts and their sum as a credit or a debit, then the totals,
// the number of lines and the number of employees. One class for the
// filtered form (38), its cost-centre and location range copies (39, 40) and
// the summary of one employee (68).
#include <optional>

#include "reports/forms/Relatorio.h"

namespace relatorios {

enum class FormaResumo {
    Periodo,        // TFrm_Relatorio38: the filter block
    FaixaCentros,   // TFrm_Relatorio39: active, IDCENTRO from UM to DOIS
    FaixaLocacoes,  // TFrm_Relatorio40: the same over IDLOCACAO
    Servidor,       // TFrm_Relatorio68: one employee (SERVI), active
};

class TFrm_Relatorio38 : public Relatorio {
public:
    TFrm_Relatorio38(FormaResumo forma, const report::Context& contexto);
    // MES, ANO and the nine filters, UM and DOIS for the range copies, or SERVI for one employee.
    void abreDados(db::Connection& conn, const Parametros& parametros) override;

protected:
    // The same layout over data sets of a form of its own (named `nome`);
    // `layout` is the copy whose header and fonts it takes.
    TFrm_Relatorio38(const QString& nome, FormaResumo layout, const report::Context& contexto);
    void reinicia() override;
    void corpo(report::Engine& e) override;

    report::Rows dados_;
    qint64 servidores_ = 0;

private:
    FormaResumo forma_;
    // The run state, reset for every generation.
    bool zebrado_ = true;
    int linhas_ = 0;
    Decimal creditos_, debitos_;
};

QString NomeResumo(FormaResumo f);
std::optional<FormaResumo> FormaResumoDe(const QString& nome);

// The summary with its header labels: Exercicio "Folha : MM/AAAA", Titulo and Selecionado as given.
report::Document GeraResumoGeral(db::Connection& conn, const report::Context& contexto, FormaResumo forma,
                                 const Parametros& parametros, const QString& titulo, const QString& selecionado);

}  // namespace relatorios
