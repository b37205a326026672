/*
 * Checks the period typed in the month/year dialog and runs the report kind chosen for it.
 * ExecutaMesAno tests the month, looks the kind up in the table, hands the event kinds to
 * ExecutaMesAnoEventos and makes the others itself in a switch. Those others share one parameter
 * set holding the period and no employee filter. A kind therefore needs both a table row and a
 * branch that builds it.
 */
#include "reports/selection/MesAno.h"

#include <QRegularExpression>

#include "platform/text/ZeroFill.h"
#include "reports/forms/Boletim.h"
#include "reports/forms/FolhaPagamento.h"
#include "reports/forms/Guias.h"
#include "reports/forms/Holerite.h"
#include "reports/forms/ResumoAnalitico.h"
#include "reports/forms/ResumoGeral.h"
#include "reports/selection/EventosSelecao.h"
#include "rules/Periodos.h"

namespace selecao {

MesDigitado SaiMes(const QString& texto) {
    MesDigitado m;
    m.mes = codes::zeroFill(texto, 2);
    // The lookup takes the padded text, so "3" and "03" find the same line.
    m.linha = regras::Competencia::LinhaDaLegenda(m.mes);
    return m;
}

// The upper bound is the last payroll period, 30, not the calendar's 12: "13" passes and "31" does
// not.
bool MesValido(const QString& mes) { return regras::Competencia::MesValido(mes, regras::kUltimoPeriodo); }

QString LegendaPeriodo(const QString& mes, const QString& ano) {
    return QStringLiteral("Folha : ") + mes + QLatin1Char('/') + ano;
}

const std::vector<TipoMesAno>& TiposMesAno() {
    // Kinds 5, 14 and 16 have no row, so looking them up gives nullptr. Kinds 8 and 9 open the
    // same form in different orders, and 12 joins the forms of 6 and 2.
    static const std::vector<TipoMesAno> t = {
        {1, {"TFrm_Relatorio26"}, true},
        {2, {"TFrm_Relatorio38"}, true},
        {3, {"TFrm_Relatorio49"}, true},
        {4, {"TFrm_Relatorio52"}, true},
        {6, {"TFrm_Relatorio21"}, true},
        {7, {"TFrm_Relatorio22"}, true},
        {8, {"TFrm_Relatorio23"}, true},
        {9, {"TFrm_Relatorio23"}, true},
        {10, {"TFrm_Relatorio37"}, true},
        {11, {"TFrm_Relatorio44"}, true},
        {12, {"TFrm_Relatorio21", "TFrm_Relatorio38"}, true},
        {13, {"TFrm_Relatorio74"}, true},
        {15, {"TFrm_Relatorio78"}, true},
        {17, {"TFrm_Relatorio80"}, true},
    };
    return t;
}

// The pointer leads into the static table, so it stays valid for the whole run of the program and
// must not be deleted.
const TipoMesAno* ProcuraTipoMesAno(int tipo) {
    for (const TipoMesAno& t : TiposMesAno())
        if (t.tipo == tipo) return &t;
    return nullptr;
}

Resultado ExecutaMesAno(db::Connection& conn, const report::Context& contexto, int tipo, const QString& mes,
                        const QString& ano, const Escolha& evento, const Escolha& servidor) {
    Resultado r;
    // Tested before the kind, so a bad month is reported even for a kind that would not run.
    if (!MesValido(mes)) {
        r.erro = kMensagemMesInvalido;
        return r;
    }
    const TipoMesAno* t = ProcuraTipoMesAno(tipo);
    // An unknown or unbuilt kind ends with no document and an empty erro; callers cannot tell the
    // two apart.
    if (!t || !t->construido) return r;
    // Must stay behind the month check, because ExecutaMesAnoEventos does not test the month
    // itself.
    if (MesAnoPedeEvento(tipo)) return ExecutaMesAnoEventos(conn, contexto, tipo, mes, ano, evento, servidor);
    Filtros f;
    f.MES = mes;
    f.ANO = ano;
    const relatorios::Parametros p = Parametros(f);
    switch (tipo) {
    case 1:
        r.documentos.push_back(relatorios::GeraHolerites(conn, contexto, relatorios::FormaHolerite::Periodo, p));
        break;
    case 2:
        // The summary keeps its design caption for the selection.
        r.documentos.push_back(relatorios::GeraResumoGeral(conn, contexto, relatorios::FormaResumo::Periodo, p,
                                                           contexto.TituloRelatorio, QStringLiteral("Selecionado")));
        break;
    case 3:
    case 4:
        try {
            const auto forma = tipo == 3 ? relatorios::FormaGuia::RppsPeriodo : relatorios::FormaGuia::Periodo;
            r.documentos.push_back(relatorios::GeraGuia(conn, contexto, forma, p, QStringLiteral("G E R A L")));
        } catch (const relatorios::ErroCompetenciaSefip& e) {
            // When GeraGuia throws, push_back is not reached and documentos stays empty beside the
            // message.
            r.erro = e.texto;
        }
        break;
    case 6:
    case 12:
        r.documentos.push_back(relatorios::GeraBoletim(conn, contexto, relatorios::FormaBoletim::Periodo, p));
        // Kind 12 is the bulletin of kind 6 followed by the general summary, in that order, and
        // composto marks the pair.
        if (tipo == 12) {
            r.composto = true;
            // This summary has a fixed title, where kind 2 takes the title of the context.
            r.documentos.push_back(relatorios::GeraResumoGeral(conn, contexto, relatorios::FormaResumo::Periodo, p,
                                                               QStringLiteral("Resumo Geral - Completo"),
                                                               QStringLiteral("Selecionado")));
        }
        break;
    case 7:
    case 10:
    case 11: {
        relatorios::FormaFolha forma;
        // The three payroll sheets differ in this field alone: 7 takes everybody, 10 those with an
        // account, 11 those without.
        forma.conta = tipo == 7    ? relatorios::ContaFolha::Todas
                      : tipo == 10 ? relatorios::ContaFolha::ComConta
                                   : relatorios::ContaFolha::SemConta;
        r.documentos.push_back(relatorios::GeraFolhaPagamento(conn, contexto, forma, p));
        break;
    }
    case 8:
    case 9:
        // No filter and no selection text: Selecionado keeps its design caption.
        r.documentos.push_back(relatorios::GeraResumoAnalitico(conn, contexto, relatorios::FormaAnalitico::Periodo,
                                                               relatorios::OrdemAnaliticoDoTipo(tipo), p));
        break;
    default:
        break;
    }
    return r;
}

}  // namespace selecao
