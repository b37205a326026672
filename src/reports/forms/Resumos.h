#pragma once
// The summaries of one period by one grouping: number of employees, gross
// pay, deductions and net pay per location (102), cost centre (103), bank
// (104) or bank and agency (105). One form; the grouping is data.
#include <optional>

#include "reports/forms/Relatorio.h"

namespace relatorios {

enum class GrupoResumo { Locacao, Centro, Banco, BancoAgencia };

class TFrm_Relatorio102 : public Relatorio {
public:
    TFrm_Relatorio102(GrupoResumo grupo, const report::Context& contexto);
    // MES, ANO and the nine filters.
    void abreDados(db::Connection& conn, const Parametros& parametros) override;

protected:
    void reinicia() override;
    void corpo(report::Engine& e) override;

private:
    GrupoResumo grupo_;
    report::Rows dados_;
    // The run state, reset for every generation.
    bool Zebrado = true;
    int TotalRegistros = 0;
    Decimal quantidade_, bruto_, desconto_, liquido_;
};

QString NomeResumoGrupo(GrupoResumo g);
std::optional<GrupoResumo> GrupoResumoDe(const QString& nome);

// The summary with its header labels: Exercicio "Folha : MM/AAAA", Titulo and Selecionado as given.
report::Document GeraResumoGrupo(db::Connection& conn, const report::Context& contexto, GrupoResumo grupo,
                                 const Parametros& parametros, const QString& titulo, const QString& selecionado);

}  // namespace relatorios
