#pragma once
// The collection guides: one page with the period's social-security
// contribution in numbered boxes. The figures are the payroll's own
// (payroll/Figuras.h: the regime's amounts and the legal table row in force on
// the last day of the SEFIP competence); the guide only picks which of them
// each form prints and lays the boxes out.
#include <QImage>
#include <QString>
#include <optional>
#include <vector>

#include "payroll/Figuras.h"
#include "platform/text/Decimal.h"
#include "reports/forms/Relatorio.h"
#include "rules/Periodos.h"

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

struct RegraGuia {
    folha::Regime regime = folha::Regime::Geral;   // INSS events and table, or the own regime's
    // The maternity box: the maternity-pay event's amounts (the 18-box forms)
    // instead of the period rows' maternity pay of the regime's employees.
    bool maternidadePorEvento = false;
    bool porSituacaoFuncional = false;   // classify by SITUACAOFUNCIONAL instead of IDVINCULO
    bool ratComFap = false;              // RAT × FAP
};

// The rule of each form: the INSS events and table, or the RPPS ones for 81 and 49 to 51.
RegraGuia RegraGuiaDe(FormaGuia forma);

// Which employees and amounts a form reads from the request's parameters:
// the filter block's nine (52, 81), or the active ones of a range UM to DOIS.
folha::SelecaoContribuicoes SelecaoGuia(FormaGuia forma, const Parametros& parametros);

struct CaixasGuia {
    Decimal base, segurado, patronal, rat, familia, maternidade, doenca, juros, liquido;
    Decimal aliquotaPatronal, aliquotaRat;
    qint64 ativos = 0, aposentados = 0, pensionistas = 0;
    QString aliquotasSegurado;   // "7,50% 9,00% ..."
};

// The boxes from the regime's figures and their table row (none: every rate
// zero). Sums are exact; nothing is rounded here.
CaixasGuia CalculaGuia(const folha::Contribuicoes& figuras, const RegraGuia& regra);

// The texts of the computed boxes by item name (camp5 ...), masked: 5 to 11
// and 13 to 20, or in the 18-box layout 5 to 10 and 12 to 18.
QHash<QString, QString> TextosCaixas(const CaixasGuia& c, bool dezoitoCaixas = false);

// The coat of arms printed on every guide: one neutral emblem, whatever the state.
QImage BrasaoGuia();

class TFrm_Relatorio52 : public Relatorio {
public:
    TFrm_Relatorio52(FormaGuia forma, const report::Context& contexto);
    // The regime's figures of MES/ANO with the table row in force on the last
    // day of its SEFIP competence; ErroCompetenciaSefip when that is missing.
    void abreDados(db::Connection& conn, const Parametros& parametros) override;

    QString camp2;    // the selection, the range's first name or "G E R A L"
    QString competencia;   // MES_SEFIP/ANO_SEFIP: box 12, or box 11 in the 18-box layout
    const std::optional<folha::Contribuicoes>& figuras() const { return figuras_; }

protected:
    void corpo(report::Engine& e) override;
    report::PageSetup pagina() const override;

private:
    FormaGuia forma_;
    std::optional<folha::Contribuicoes> figuras_;
};

QString NomeGuia(FormaGuia f);
const std::vector<FormaGuia>& TodasFormasGuia();
std::optional<FormaGuia> FormaGuiaDe(const QString& nome);

// The SEFIP competence of the period could not be read: the message names it.
struct ErroCompetenciaSefip : std::runtime_error {
    explicit ErroCompetenciaSefip(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), texto(mensagem) {}
    QString texto;
};

// A guide by a range whose figures leave out employees that no range holds
// names how many, to be shown before it prints ("Atenção, 3 servidores do
// período sem Centro de Custo ou com centro não cadastrado não constam da
// guia."); empty when none is left out.
QString AvisoGuia(FormaGuia forma, const folha::Contribuicoes& figuras);

// The opener's steps: the figures of MES/ANO (ErroCompetenciaSefip when its
// SEFIP competence is missing), the labels; `aviso`, when given, receives AvisoGuia.
report::Document GeraGuia(db::Connection& conn, const report::Context& contexto, FormaGuia forma,
                              const Parametros& parametros, const QString& camp2, QString* aviso = nullptr);

}  // namespace relatorios
