#pragma once
// The analytical summary: one line per employee row of the period with his
// gross pay split into salary base, gratification, quinquênio, family
// allowance, maternity pay and the rest, then deductions and net pay; totals
// per group and for the report. One class for the filtered form (23) and its
// cost-centre and location range copies (32, 33), which print a group per
// centre or location.
#include <optional>

#include "reports/forms/Relatorio.h"

namespace relatorios {

enum class FormaAnalitico {
    Periodo,        // TFrm_Relatorio23: MES, ANO and the filter block
    FaixaCentros,   // TFrm_Relatorio32: active, IDCENTRO from UM to DOIS, a group per centre
    FaixaLocacoes,  // TFrm_Relatorio33: the same over IDLOCACAO, a group per location
};

// The order of the lines (within the group of the range copies). Equal keys
// follow by name, then by code.
enum class OrdemAnalitico {
    Nome,          // "Resumo Analítico"
    SalarioBase,   // "Resumo Analítico - Ordem Salário Base": the "Sal.Base" column, lowest first
};

class TFrm_Relatorio23 : public Relatorio {
public:
    TFrm_Relatorio23(FormaAnalitico forma, OrdemAnalitico ordem, const report::Context& contexto);
    // MES, ANO and the nine filters; MES, ANO, UM and DOIS for the range copies.
    void abreDados(db::Connection& conn, const Parametros& parametros) override;

protected:
    void reinicia() override;
    void corpo(report::Engine& e) override;
    std::vector<report::Item> titulosColunas() const override;
    QString tituloPagina(const report::Row* linha) const override;

private:
    // An employee's gross split by the summary classes of his events.
    struct Valores {
        Decimal base, gratificacao, quinquenio, familia, maternidade, outros;
    };
    struct Somas {
        int registros = 0;
        Valores v;
        Decimal bruto, descontos, liquido;
    };
    Valores valores(const report::Row* linha) const;

    FormaAnalitico forma_;
    OrdemAnalitico ordem_;
    report::Rows dados_;
    report::Detail rubricas_;
    // The run state, reset for every generation.
    Somas grupo_, total_;
    bool zebrado_ = true;
    const report::Row* ultima_ = nullptr;
};

QString NomeAnalitico(FormaAnalitico f);
std::optional<FormaAnalitico> FormaAnaliticoDe(const QString& nome);
// Kind 9 of the month/year and range dialogs orders by the salary base; kind 8 by name.
OrdemAnalitico OrdemAnaliticoDoTipo(int tipo);

// The report with its header labels: Exercicio "Folha : MM/AAAA", Titulo the
// request's title (each page replaces it), and for the filtered form
// Selecionado the selection text; without one it keeps its design caption
// "Seleção". Throws whatever the database throws.
report::Document GeraResumoAnalitico(db::Connection& conn, const report::Context& contexto, FormaAnalitico forma,
                                     OrdemAnalitico ordem, const Parametros& parametros,
                                     const std::optional<QString>& selecionado = std::nullopt);

}  // namespace relatorios
