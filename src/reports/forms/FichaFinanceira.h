#pragma once
// The financial records of one employee for one year from a start month:
// "Ficha Financeira - B" (65), one line per event with its amount in each
// month and in the thirteenth salary, earnings first, then the deductions; and
// "Ficha Financeira - A" (62), one line per payroll that paid the employee
// with base salary, gross, net, the contribution and tax bases and amounts,
// and the absences.
#include <array>

#include "reports/forms/Relatorio.h"

namespace relatorios {

// What the employee form asks for: the employee, the start month and year
// (checked by the form), and the working month for the employee block.
struct PedidoFicha {
    QString IDSERVIDOR;
    QString SERVIDOR;
    QString MES;
    QString ANO;
    QString MESATUAL;
};

// The header both records share: the frame's, with the employee on a line
// of its own between the title and the year.
class FichaFinanceira : public Relatorio {
public:
    using Relatorio::Relatorio;
    QString Servidor = QStringLiteral("Servidor");

protected:
    void completaCabecalho(report::BandDef& cabecalho) const override;
};

class TFrm_Relatorio65 : public FichaFinanceira {
public:
    explicit TFrm_Relatorio65(const report::Context& contexto);
    // IDSERVIDOR, MES (the start month), ANO, MESATUAL (the working month).
    void abreDados(db::Connection& conn, const Parametros& parametros) override;

protected:
    void reinicia() override;
    void corpo(report::Engine& e) override;

private:
    using Valores = std::array<Decimal, 13>;   // January .. December, thirteenth salary
    report::Rows dados_;
    report::Rows informacoes_;   // the employee's period row of the working month in the year
    int dependentesSF_ = 0, dependentesIRRF_ = 0;
    // The run state, reset for every generation.
    bool ZebradoRelatorio = true;
    bool descontosMostrados_ = false;
    int eventos_ = 0, proventos_ = 0, descontos_ = 0;
    Valores geral_{}, totalProventos_{}, totalDescontos_{}, liquido_{};
};

class TFrm_Relatorio62 : public FichaFinanceira {
public:
    explicit TFrm_Relatorio62(const report::Context& contexto);
    // IDSERVIDOR, MES (the start month), ANO.
    void abreDados(db::Connection& conn, const Parametros& parametros) override;

protected:
    void reinicia() override;
    void corpo(report::Engine& e) override;

private:
    report::Rows dados_;
    report::Detail eventos_;
    bool ZebradoRelatorio = true;
    int folhas_ = 0;
    std::array<Decimal, 10> totais_{};
};

// The opener's steps: data sets read, header labels set, document built.
report::Document GeraFichaFinanceiraB(db::Connection& conn, const report::Context& contexto, const PedidoFicha& pedido);
report::Document GeraFichaFinanceiraA(db::Connection& conn, const report::Context& contexto, const PedidoFicha& pedido);

}  // namespace relatorios
