#pragma once
// The alteration bulletin: per employee his identification in the period,
// every positive posting (earnings before deductions) and his totals, with a
// birthday greeting; the report's totals at the end. One class for the
// filtered form (21) and its cost-centre and location range copies (24, 29).
#include <optional>

#include "reports/forms/Relatorio.h"

namespace relatorios {

enum class FormaBoletim {
    Periodo,        // TFrm_Relatorio21: the registry with the filter block, by name
    FaixaCentros,   // TFrm_Relatorio24: active, IDCENTRO from UM to DOIS, a page per centre
    FaixaLocacoes,  // TFrm_Relatorio29: the same over the location
};

class TFrm_Relatorio21 : public Relatorio {
public:
    TFrm_Relatorio21(FormaBoletim forma, const report::Context& contexto);
    void abreDados(db::Connection& conn, const Parametros& parametros) override;

    QString Folha;   // "Folha : MM/AAAA"

protected:
    void reinicia() override;
    void corpo(report::Engine& e) override;
    report::PageSetup pagina() const override;

private:
    FormaBoletim forma_;
    QString mes_;
    report::Rows servidores_;
    report::Detail rubricas_;
    // The run state, reset for every generation.
    int contagem_ = 0;
    Decimal proventos_, descontos_, proventosG_, descontosG_;
    const report::Row* atual_ = nullptr;
};

QString NomeBoletim(FormaBoletim f);
std::optional<FormaBoletim> FormaBoletimDe(const QString& nome);

report::Document GeraBoletim(db::Connection& conn, const report::Context& contexto, FormaBoletim forma,
                             const Parametros& parametros);

}  // namespace relatorios
