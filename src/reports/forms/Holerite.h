#pragma once
// The payslips: one layout and one set of band handlers for the period
// payslip (26), its cost-centre and location range copies (27, 28) and the
// single-employee payslip (25), which differ only in how the employees are
// chosen. Two payslips fill an A4 page; every payslip carries the
// organisation's header.
#include <QDate>
#include <QString>
#include <optional>

#include "reports/forms/LinhasHolerite.h"
#include "reports/forms/Relatorio.h"

namespace relatorios {

enum class FormaHolerite {
    Periodo,        // TFrm_Relatorio26: paid (gross or net above 0), the filter block
    Servidor,       // TFrm_Relatorio25: one employee (IDSERVIDOR), active, any net
    FaixaCentros,   // TFrm_Relatorio27: active, paid, IDCENTRO from UM to DOIS
    FaixaLocacoes,  // TFrm_Relatorio28: the same over IDLOCACAO
};

class TFrm_Relatorio26 : public Relatorio {
public:
    TFrm_Relatorio26(FormaHolerite forma, const report::Context& contexto);

    // MES, ANO and, as the form needs them, the nine filters, IDSERVIDOR or UM/DOIS.
    void abreDados(db::Connection& conn, const Parametros& parametros) override;
    bool usaOrgao() const override { return false; }

    // Fills the five header labels from the organisation profile and the
    // period; the place and date line takes the period's date, so the data
    // are read first.
    void preencheCabecalho(const QString& mes, const QString& ano);

    QString Endereco = QStringLiteral("Endereco");
    QString CNPJ = QStringLiteral("CNPJ");
    QString Cidade_D = QStringLiteral("Cidade_D");
    QString Folha = QStringLiteral("Folha");

protected:
    void corpo(report::Engine& e) override;
    report::PageSetup pagina() const override;

private:
    std::vector<LancamentoHolerite> lancamentosDe(const report::Row* servidor) const;

    FormaHolerite forma_;
    report::Rows funcionarios_;
    report::Detail rubricas_;
    QString mensagem_, aniversario_;
    QDate data_;   // PARAMETROS.D_SITUACAO of the period
};

// The form's class name for each payslip form.
QString NomeHolerite(FormaHolerite f);
std::optional<FormaHolerite> FormaHoleriteDe(const QString& nome);

// The single-employee request of the employee form.
struct PedidoHolerite {
    QString IDSERVIDOR;
    QString MES;
    QString ANO;
};

// The document of a payslip form: data sets read, header labels set.
report::Document GeraHolerites(db::Connection& conn, const report::Context& contexto, FormaHolerite forma,
                               const Parametros& parametros);
report::Document GeraHolerite(db::Connection& conn, const report::Context& contexto, const PedidoHolerite& pedido);

}  // namespace relatorios
