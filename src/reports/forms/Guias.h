#pragma once
// The collection guides: one page with the period's social-security
// contribution in numbered boxes. The figures come from one pure computation
// over the period's amounts and the legal table row in force on the last day
// of the SEFIP competence; the form only lays the boxes out.
#include <QImage>
#include <QString>
#include <optional>
#include <vector>

#include "platform/text/Decimal.h"
#include "reports/forms/Relatorio.h"
#include "rules/Periodos.h"
#include "rules/TabelaVigente.h"

namespace relatorios {

enum class FormaGuia {
    Periodo,        // TFrm_Relatorio52: the filter block, employees flagged for SEFIP
    FaixaCentros,   // TFrm_Relatorio53: active, IDCENTRO from UM to DOIS
    FaixaLocacoes,  // TFrm_Relatorio54: the same over IDLOCACAO
    Rpps,           // TFrm_Relatorio81: the INSS guide's layout for the own regime, the filter block
    RppsPeriodo,        // TFrm_Relatorio49: own 18-box layout, every ATIVO employee of the period
    RppsFaixaCentros,   // TFrm_Relatorio50: the same, IDCENTRO from UM to DOIS
    RppsFaixaLocacoes,  // TFrm_Relatorio51: the same over IDLOCACAO
};

// The forms with the 18 boxes (no RAT, the competence in box 11).
bool GuiaDezoitoCaixas(FormaGuia f);

// Which person's N_VLRMATERNIDADE a guide deducts. A person pays either the
// general regime or the organisation's own, so the maternity pay is deducted
// on the guide of the regime the period row names, never on both.
enum class MaternidadeGuia {
    RegimeGeral,    // DESCONTA_RPPS other than 'S'
    RegimeProprio,  // DESCONTA_RPPS = 'S'
};

struct RegraGuia {
    QStringList eventosBase;        // base, employee and employer contributions
    QString eventoFamilia;
    QString eventoDoenca;
    MaternidadeGuia maternidade = MaternidadeGuia::RegimeGeral;
    QString eventoMaternidade;           // set: the maternity sum is this event's N_VALOR instead
    bool porSituacaoFuncional = false;   // classify by SITUACAOFUNCIONAL instead of IDVINCULO
    QString colunaPatronal;              // N_INSS_PATRONAL
    QString colunaRat;                   // empty: no RAT
    bool ratComFap = false;              // RAT × FAP
};

// The rule of each form: the INSS events and table, or the RPPS ones for 81.
RegraGuia RegraGuiaDe(FormaGuia forma);

struct CaixasGuia {
    Decimal base, segurado, patronal, rat, familia, maternidade, doenca, juros, liquido;
    Decimal aliquotaPatronal, aliquotaRat;
    qint64 ativos = 0, aposentados = 0, pensionistas = 0;
    QString aliquotasSegurado;   // "7,50% 9,00% ..."
};

// The boxes from the amounts (ordered by employee) and the table row in force
// (none: every rate zero). Sums are exact; nothing is rounded here.
CaixasGuia CalculaGuia(const report::Rows& financeiro, const std::optional<regras::LinhaTabela>& tabela,
                       const RegraGuia& regra);

// The texts of the computed boxes by item name (camp5 ...), masked: 5 to 11
// and 13 to 20, or in the 18-box layout 5 to 10 and 12 to 18.
QHash<QString, QString> TextosCaixas(const CaixasGuia& c, bool dezoitoCaixas = false);

// The coat of arms printed on every guide: one neutral emblem, whatever the state.
QImage BrasaoGuia();

class TFrm_Relatorio52 : public Relatorio {
public:
    TFrm_Relatorio52(FormaGuia forma, const report::Context& contexto);
    void abreDados(db::Connection& conn, const Parametros& parametros) override;
    // Reads the row of the form's table (INSS, or RPPS for 81) in force on that date.
    void abreTabela(db::Connection& conn, const QDate& data);

    QString camp2;    // the selection, the range's first name or "G E R A L"
    QString competencia;   // MES_SEFIP/ANO_SEFIP: box 12, or box 11 in the 18-box layout

protected:
    void corpo(report::Engine& e) override;
    report::PageSetup pagina() const override;

private:
    FormaGuia forma_;
    report::Rows financeiro_;
    std::optional<regras::LinhaTabela> tabela_;
};

QString NomeGuia(FormaGuia f);
const std::vector<FormaGuia>& TodasFormasGuia();
std::optional<FormaGuia> FormaGuiaDe(const QString& nome);

// The SEFIP competence of the period could not be read: the message names it.
struct ErroCompetenciaSefip : std::runtime_error {
    explicit ErroCompetenciaSefip(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), texto(mensagem) {}
    QString texto;
};

// The opener's steps: the SEFIP competence of MES/ANO (ErroCompetenciaSefip
// when missing), the table row in force, the amounts, the labels.
report::Document GeraGuia(db::Connection& conn, const report::Context& contexto, FormaGuia forma,
                              const Parametros& parametros, const QString& camp2);

}  // namespace relatorios
