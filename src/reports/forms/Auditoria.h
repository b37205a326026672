#pragma once
// The audit comparisons: the payroll of a period set beside a comparison
// period for the employees the filter selects, event by event (107) or
// employee by employee, listing only those whose figures changed (108). Both
// read the audit procedures of the database; one class, the form as data.
#include <optional>

#include <QHash>

#include "payroll/Figuras.h"
#include "platform/text/Decimal.h"
#include "reports/forms/Relatorio.h"
#include "reports/selection/FiltroRelatorio.h"
#include "rules/Periodos.h"

namespace relatorios {

enum class FormaAuditoria {
    Eventos,     // TFrm_Relatorio107: SP_AUDITORIA01, one line per event
    Servidores,  // TFrm_Relatorio108: SP_AUDITORIA02, one line per employee that changed
};

class TFrm_RelatorioAuditoria : public Relatorio {
public:
    TFrm_RelatorioAuditoria(FormaAuditoria forma, const report::Context& contexto);
    // MES, ANO (current period), MES2, ANO2 (comparison period) and the nine filters.
    void abreDados(db::Connection& conn, const Parametros& parametros) override;

    // The period captions above the columns: "MM/AAAA".
    QString ATUAL;
    QString COMPARA;

protected:
    void reinicia() override;
    void corpo(report::Engine& e) override;

private:
    void corpoEventos(report::Engine& e);
    void corpoServidores(report::Engine& e);

    FormaAuditoria forma_;
    // The payroll's figures by event (107) or employee (108) code, and the
    // same as the rows the bands print their texts from.
    QHash<QString, folha::AuditoriaEvento> eventos_;
    QHash<QString, folha::AuditoriaServidor> servidores_;
    report::Rows dados_;
    qint64 servidoresAtual_ = 0;
    qint64 servidoresCompara_ = 0;
    // The lines with an amount (107) and the nine totals (credit, debit, net;
    // within each comparison, current, difference) of every line.
    int linhas_ = 0;
    std::array<Decimal, 9> totais_{};
    bool zebrado_ = true;
};

QString NomeAuditoria(FormaAuditoria f);
std::optional<FormaAuditoria> FormaAuditoriaDe(const QString& nome);

// The comparison period as the two input boxes leave it: a confirmed answer
// is filled with "0" in front (codes::zeroFill) to these widths.
inline constexpr int kLarguraMesComparacao = 2;
inline constexpr int kLarguraAnoComparacao = 4;

inline const QString& kMensagemAnoComparacao = regras::kMensagemAnoQuatroAlgarismos;
// The message that refuses a comparison period (month first), or empty when
// the month is a period code "01" to "30" and the year four digits from 1900
// to 2099 (a padded "99" is "0099", a year no payroll holds).
QString ConfereComparacao(const QString& mes, const QString& ano);

// The report with its header labels: Exercicio "Folha : MM/AAAA" of the
// current period, the period captions, Titulo and Selecionado as given.
report::Document GeraAuditoria(db::Connection& conn, const report::Context& contexto, FormaAuditoria forma,
                               const Parametros& parametros, const QString& titulo, const QString& selecionado);

// The filter dialog's run of kind 14 (107) or 15 (108): the comparison period
// checked, then the report appended to `documentos`. Returns the message that
// refuses the comparison period (no report built), or empty.
QString ExecutaAuditoria(db::Connection& conn, const report::Context& contexto, int tipo, const selecao::Filtros& filtros,
                         const QString& mesComparacao, const QString& anoComparacao, const QString& titulo,
                         const QString& selecionado, report::Composite& documentos);

}  // namespace relatorios
