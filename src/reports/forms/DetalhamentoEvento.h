#pragma once
// How a social-security contribution of a period was formed: the
// contribution event's amount, the events that make up its base (full and
// within the ceiling) and the employer's share from the legal table in force.
// One class for the INSS form with its collection statement (77), the RPPS
// form (79) and the one-employee forms (78 INSS, 80 RPPS).
#include <QDate>
#include <optional>

#include "reports/forms/Relatorio.h"
#include "rules/TabelaVigente.h"

namespace relatorios {

enum class FormaDetalhamento {
    Inss,           // TFrm_Relatorio77: events 998 and 995, the filter block, a statement per master row
    Rpps,           // TFrm_Relatorio79: IDEVENTO, the filter block
    InssServidor,   // TFrm_Relatorio78: IDEVENTO of the active IDSERVIDOR
    RppsServidor,   // TFrm_Relatorio80: the same for the own regime
};

class TFrm_Relatorio77 : public Relatorio {
public:
    TFrm_Relatorio77(FormaDetalhamento forma, const report::Context& contexto);
    // MES, ANO and the nine filters (77); also IDEVENTO (79); MES, ANO,
    // IDEVENTO and IDSERVIDOR (78, 80).
    void abreDados(db::Connection& conn, const Parametros& parametros) override;
    // The row of the form's table (INSS or RPPS) in force on that date.
    void abreTabela(db::Connection& conn, const QDate& data);

protected:
    void reinicia() override;
    void corpo(report::Engine& e) override;

private:
    bool inss() const { return forma_ == FormaDetalhamento::Inss || forma_ == FormaDetalhamento::InssServidor; }
    bool porServidor() const { return forma_ == FormaDetalhamento::InssServidor || forma_ == FormaDetalhamento::RppsServidor; }
    bool comTeto() const { return forma_ != FormaDetalhamento::Rpps; }   // the base within the ceiling (D2)
    Decimal taxa(const QString& coluna) const;
    void linhaBase(report::BandContext& c);
    report::BandDef blocoTotais() const;

    FormaDetalhamento forma_;
    report::Rows dados_;
    report::Detail base_;
    qint64 servidores_ = 0;
    Decimal familia_, maternidade_;
    std::optional<regras::LinhaTabela> tabela_;

    // The run state, reset for every generation; the sums run over the report.
    bool zebrado_ = true;
    Decimal totalCredito_, totalDebito_;
    int contadorBase_ = 0;
    qint64 quantidadeBase_ = 0;
    Decimal baseNormal_, baseReal_;
    Decimal aliquota_;   // the employee's rate of the master row (78, 80)
    // The totals block's labels as last set; those not set keep their design captions.
    QHash<QString, QString> totais_;
};

QString NomeDetalhamento(FormaDetalhamento f);
const std::vector<FormaDetalhamento>& TodasFormasDetalhamento();
std::optional<FormaDetalhamento> FormaDetalhamentoDe(const QString& nome);

// The date the legal table is read on: the last day of the period's month,
// or for a period above "12" the last day of its SEFIP competence
// (ErroCompetenciaSefip when the period names none).
QDate DataTabelaDetalhamento(db::Connection& conn, const QString& mes, const QString& ano);

// The opener's steps with the header labels: Titulo and Selecionado as given.
report::Document GeraDetalhamento(db::Connection& conn, const report::Context& contexto, FormaDetalhamento forma,
                                  const Parametros& parametros, const QString& titulo, const QString& selecionado);

}  // namespace relatorios
