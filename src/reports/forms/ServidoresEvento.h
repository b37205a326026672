#pragma once
// Who has a chosen event in a period: one line per employee with the amount
// and its instalments, the count and the total. One class for the filtered
// form (41), the form without automatic salary (74) and the cost-centre,
// location and bond range copies (42, 43, 59).
#include <optional>

#include "reports/forms/Relatorio.h"

namespace relatorios {

enum class FormaServidoresEvento {
    Periodo,         // TFrm_Relatorio41: the filter block, any amount but zero, landscape, nothing when empty
    SemSalario,      // TFrm_Relatorio74: active, LANCA_SALARIO = 'N'
    FaixaCentros,    // TFrm_Relatorio42: active, positive amounts, IDCENTRO from UM to DOIS
    FaixaLocacoes,   // TFrm_Relatorio43: the same over IDLOCACAO
    FaixaVinculos,   // TFrm_Relatorio59: the same over the employee's IDVINCULO
};

class TFrm_Relatorio41 : public Relatorio {
public:
    TFrm_Relatorio41(FormaServidoresEvento forma, const report::Context& contexto);
    // MES, ANO, IDEVENTO and the nine filters (41), or UM and DOIS (range copies).
    void abreDados(db::Connection& conn, const Parametros& parametros) override;

    // The range line under the period in the range copies.
    QString Titulo2 = QStringLiteral("Titulo2");

protected:
    void reinicia() override;
    void corpo(report::Engine& e) override;
    report::PageSetup pagina() const override;

private:
    double largura() const;
    FormaServidoresEvento forma_;
    report::Rows dados_;
    // The run state, reset for every generation.
    bool zebrado_ = true;
    int linhas_ = 0;
    Decimal total_;
};

QString NomeServidoresEvento(FormaServidoresEvento f);
const std::vector<FormaServidoresEvento>& TodasFormasServidoresEvento();
std::optional<FormaServidoresEvento> FormaServidoresEventoDe(const QString& nome);

// "Relatório dos Servidores utilizando Evento : 998 - INSS" (74: "...(sem Salário Automático)...").
QString TituloServidoresEvento(FormaServidoresEvento f, const QString& codigo, const QString& nome);

// The report with its header labels. The event's name comes from EVENTOS when
// `eventoNome` is not given. `linha` is the selection (41) or the range (42,
// 43, 59); 74 prints neither.
report::Document GeraServidoresEvento(db::Connection& conn, const report::Context& contexto,
                                      FormaServidoresEvento forma, const Parametros& parametros,
                                      const QString& linha, const std::optional<QString>& eventoNome = std::nullopt);

// The name of an event, empty when there is none.
QString NomeEvento(db::Connection& conn, const QString& codigo);

}  // namespace relatorios
