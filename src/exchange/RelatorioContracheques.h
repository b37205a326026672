#pragma once
// The list of the employees an online payslip script selects, as the clerk
// checks it before publishing: TFrm_Relatorio200 for the whole unit,
// TFrm_Relatorio201 for the chosen cost centres. It reads the script's own
// selection, so the list and the script cannot disagree.
#include <vector>

#include "exchange/ContrachequeOnline.h"
#include "reports/forms/Relatorio.h"

namespace contrachequeonline {

class RelatorioContracheques final : public relatorios::Listagem {
public:
    // Geral gives TFrm_Relatorio200, Centros TFrm_Relatorio201.
    RelatorioContracheques(Variante v, const report::Context& contexto);
    // MES, ANO, CODIGOUA, CNPJ and for Centros CENTRO .. CENTRO7.
    void abreDados(db::Connection& conn, const relatorios::Parametros& parametros) override;
    void abre(db::Connection& conn, const Selecao& s);
    // The employees of a selection already read.
    void carrega(const std::vector<Servidor>& servidores, const QString& mes, const QString& ano);

protected:
    std::vector<report::Item> titulosColunas() const override;
    void corpoDados(report::Engine& e) override;
    void completaCabecalho(report::BandDef& cabecalho) const override;

private:
    Variante variante_;
};

// The report as the form's button opens it: the employees of the selection
// (as Le read them), the organisation row (the logo), Estado, EMPRESA,
// "Exercício : " + the period and the title.
report::Document GeraRelatorio(db::Connection& conn, const report::Context& contexto, const Selecao& s,
                               const std::vector<Servidor>& servidores, const QString& titulo);

}  // namespace contrachequeonline
