/*
 * Runs the period reports for a range of cost centres, locations or bonds. ExecutaFaixa first
 * reads both codes again through LeFaixa and SaiCodigo, then checks the month and the kind, and
 * only then builds documents, binding the filled codes as UM and DOIS. The value of Faixa selects
 * the name query, the code length, the table of kinds and the report form, so a new range has to
 * be added in each of those places. After the reports, foraDosGrupos may add a warning about
 * employees outside the selectable groups.
 */
#include "reports/selection/MesAnoFaixa.h"

#include "payroll/Figuras.h"
#include "platform/report/Rows.h"
#include "platform/text/ZeroFill.h"
#include "reports/forms/Boletim.h"
#include "reports/forms/FolhaPagamento.h"
#include "reports/forms/Guias.h"
#include "reports/forms/Holerite.h"
#include "reports/forms/ResumoAnalitico.h"
#include "reports/forms/ResumoGeral.h"
#include "reports/forms/ServidoresEvento.h"
#include "reports/selection/MesAno.h"

namespace selecao {

// Typed "7" becomes "0007" for a cost centre or a location but stays "7" for a bond.
int TamanhoCodigo(Faixa f) { return f == Faixa::Vinculos ? 1 : 4; }

const QString& RecusaFaixa(Faixa f) { return f == Faixa::Locacoes ? kRecusaLocacoes : kRecusaCentros; }

namespace {

QString nomeDoCodigo(db::Connection& conn, Faixa f, const QString& codigo) {
    // Indexed by int(f), so the queries must stand in the order of the enum: Centros, Locacoes,
    // Vinculos. A new value without a query here would read past the array.
    static const QString sql[] = {
        QStringLiteral("SELECT CENTRO AS NOME FROM CENTROS WHERE IDCENTRO = :CODIGO"),
        QStringLiteral("SELECT LOCACAO AS NOME FROM LOCACOES WHERE IDLOCACAO = :CODIGO"),
        QStringLiteral("SELECT VINCULO AS NOME FROM VINCULO WHERE IDVINCULO = :CODIGO"),
    };
    const report::Rows r = report::ReportQuery(conn, sql[int(f)], {{QStringLiteral("CODIGO"), codigo}});
    // A missing row and a row with an empty name look the same to the caller, and valida() refuses
    // both.
    return r.empty() ? QString() : r[0].text(QStringLiteral("NOME"));
}

}  // namespace

namespace mes_ano_faixa {

// The employees of the period that no range the clerk can choose holds, as
// each kind reads them: the payslips and the payroll sheet only those the
// payroll paid; the bulletin by location compares the registered location's
// code, so an unregistered one is never in its range.
bool foraDosGrupos(db::Connection& conn, const ExecucaoFaixa& e, const LimitesFaixa& limites) {
    folha::SelecaoForaDosGrupos s;
    // Any range other than Locacoes counts by cost centre, which is why ExecutaFaixa does not ask
    // this for bonds.
    s.chave = e.faixa == Faixa::Locacoes ? folha::ChaveGrupo::Locacao : folha::ChaveGrupo::Centro;
    s.de = limites.inicio.codigo;
    s.ate = limites.fim.codigo;
    // The count is limited to active employees, so inactive ones without a group raise no warning.
    s.filtro.PSITUACAO = QStringLiteral("ATIVO");
    s.somentePagos = e.tipo == 1 || e.tipo == 7 || e.tipo == 10 || e.tipo == 11;
    // Kind 12 is included because it contains the bulletin of kind 6.
    s.faixaNoCadastro = e.tipo == 6 || e.tipo == 12;
    // The caller needs a yes or no; the number itself is not passed on.
    return folha::ContaForaDosGrupos(conn, e.mes, e.ano, s) > 0;
}

}  // namespace mes_ano_faixa

CodigoFaixa SaiCodigo(db::Connection& conn, Faixa f, const QString& texto) {
    CodigoFaixa c;
    c.codigo = codes::zeroFill(texto, TamanhoCodigo(f));
    // The name is looked up by the filled code, so "12" finds the row stored as "0012".
    c.nome = nomeDoCodigo(conn, f, c.codigo);
    return c;
}

QString LimitesFaixa::cabecalho() const {
    // Codes 0001 and 0010 give "0001 - first name a 0010 - last name".
    return inicio.codigo + QStringLiteral(" - ") + inicio.nome + QStringLiteral(" a ") + fim.codigo +
           QStringLiteral(" - ") + fim.nome;
}

LimitesFaixa LeFaixa(db::Connection& conn, Faixa f, const QString& inicio, const QString& fim) {
    return {SaiCodigo(conn, f, inicio), SaiCodigo(conn, f, fim)};
}

const std::vector<TipoFaixa>& TiposFaixa(Faixa f) {
    // The two flags of a row are evento, then construido. Kind 5 is the one that asks for an
    // event, and 12 lists the forms of 6 and 2 because it makes both.
    static const std::vector<TipoFaixa> centros = {
        {1, {"TFrm_Relatorio27"}, false, true},
        {2, {"TFrm_Relatorio39"}, false, true},
        {3, {"TFrm_Relatorio50"}, false, true},
        {4, {"TFrm_Relatorio53"}, false, true},
        {5, {"TFrm_Relatorio42"}, true, true},
        {6, {"TFrm_Relatorio24"}, false, true},
        {7, {"TFrm_Relatorio30"}, false, true},
        {8, {"TFrm_Relatorio32"}, false, true},
        {9, {"TFrm_Relatorio32"}, false, true},
        {10, {"TFrm_Relatorio45"}, false, true},
        {11, {"TFrm_Relatorio46"}, false, true},
        {12, {"TFrm_Relatorio24", "TFrm_Relatorio39"}, false, true},
    };
    // Holds the same kinds as the cost centres with the location forms. Both go through the one
    // switch in ExecutaFaixa, so a kind added to one table needs a form for that range there.
    static const std::vector<TipoFaixa> locacoes = {
        {1, {"TFrm_Relatorio28"}, false, true},
        {2, {"TFrm_Relatorio40"}, false, true},
        {3, {"TFrm_Relatorio51"}, false, true},
        {4, {"TFrm_Relatorio54"}, false, true},
        {5, {"TFrm_Relatorio43"}, true, true},
        {6, {"TFrm_Relatorio29"}, false, true},
        {7, {"TFrm_Relatorio31"}, false, true},
        {8, {"TFrm_Relatorio33"}, false, true},
        {9, {"TFrm_Relatorio33"}, false, true},
        {10, {"TFrm_Relatorio47"}, false, true},
        {11, {"TFrm_Relatorio48"}, false, true},
        {12, {"TFrm_Relatorio29", "TFrm_Relatorio40"}, false, true},
    };
    // Bonds have kind 5 alone, so the other branches of ExecutaFaixa need to tell only locations
    // from cost centres.
    static const std::vector<TipoFaixa> vinculos = {
        {5, {"TFrm_Relatorio59"}, true, true},
    };
    switch (f) {
    case Faixa::Centros: return centros;
    case Faixa::Locacoes: return locacoes;
    case Faixa::Vinculos: return vinculos;
    }
    // The switch covers the whole enum; this return serves a value cast from outside it.
    return centros;
}

// The answer depends on the range too: kind 2 is found for cost centres and locations but gives
// nullptr for bonds.
const TipoFaixa* ProcuraTipoFaixa(Faixa f, int tipo) {
    for (const TipoFaixa& t : TiposFaixa(f))
        if (t.tipo == tipo) return &t;
    return nullptr;
}

Resultado ExecutaFaixa(db::Connection& conn, const report::Context& contexto, const ExecucaoFaixa& e) {
    Resultado r;
    // The names on screen may be left over from codes edited since: only
    // what the database holds for the codes now lets a run through.
    const LimitesFaixa limites = LeFaixa(conn, e.faixa, e.inicio, e.fim);
    // The range is judged before the month, so when both are wrong the user sees the range
    // message.
    if (!limites.valida()) {
        r.erro = RecusaFaixa(e.faixa);
        return r;
    }
    if (!MesValido(e.mes)) {
        r.erro = kMensagemMesInvalido;
        return r;
    }
    const TipoFaixa* t = ProcuraTipoFaixa(e.faixa, e.tipo);
    // A kind absent from this range's table ends quietly, with neither documents nor a message.
    if (!t || !t->construido) return r;

    const bool loc = e.faixa == Faixa::Locacoes;
    // The codes come from limites, not from e, so the reports compare "0012" even when "12" was
    // typed.
    const relatorios::Parametros p = {{QStringLiteral("MES"), e.mes},
                                      {QStringLiteral("ANO"), e.ano},
                                      {QStringLiteral("UM"), limites.inicio.codigo},
                                      {QStringLiteral("DOIS"), limites.fim.codigo}};
    const QString tituloFaixa = contexto.TituloRelatorio + QStringLiteral(" | ") + limites.cabecalho();
    // Shared by kinds 2 and 12 so that both print the same summary. It captures by reference and
    // runs nothing until called, so other kinds do not pay for it.
    const auto resumo = [&] {
        return relatorios::GeraResumoGeral(
            conn, contexto, loc ? relatorios::FormaResumo::FaixaLocacoes : relatorios::FormaResumo::FaixaCentros, p,
            tituloFaixa, QString());
    };
    switch (e.tipo) {
    case 1:
        r.documentos.push_back(relatorios::GeraHolerites(
            conn, contexto, loc ? relatorios::FormaHolerite::FaixaLocacoes : relatorios::FormaHolerite::FaixaCentros, p));
        break;
    case 2:
        r.documentos.push_back(resumo());
        break;
    case 3:
    case 4: {
        using relatorios::FormaGuia;
        // Two choices make four forms: kind 3 takes the RPPS guide and 4 the other, each by
        // location or by cost centre.
        const FormaGuia forma = e.tipo == 3 ? (loc ? FormaGuia::RppsFaixaLocacoes : FormaGuia::RppsFaixaCentros)
                                            : (loc ? FormaGuia::FaixaLocacoes : FormaGuia::FaixaCentros);
        // Box 2 names the first code only, however wide the range.
        try {
            // The guide names how many employees no range holds; the other kinds warn below.
            r.documentos.push_back(relatorios::GeraGuia(conn, contexto, forma, p, limites.inicio.nome, &r.aviso));
        } catch (const relatorios::ErroCompetenciaSefip& x) {
            r.erro = x.texto;
        }
        break;
    }
    case 5: {
        using relatorios::FormaServidoresEvento;
        // The one kind that bonds can reach, hence a three-way choice here and two-way choices
        // elsewhere.
        const FormaServidoresEvento forma = e.faixa == Faixa::Vinculos ? FormaServidoresEvento::FaixaVinculos
                                            : loc ? FormaServidoresEvento::FaixaLocacoes
                                                  : FormaServidoresEvento::FaixaCentros;
        // The event goes into a copy because p is const and holds just what the other kinds bind.
        relatorios::Parametros comEvento = p;
        comEvento.insert(QStringLiteral("IDEVENTO"), e.eventoCodigo);
        r.documentos.push_back(
            relatorios::GeraServidoresEvento(conn, contexto, forma, comEvento, limites.cabecalho(), e.eventoNome));
        break;
    }
    case 6:
    case 12:
        r.documentos.push_back(relatorios::GeraBoletim(
            conn, contexto, loc ? relatorios::FormaBoletim::FaixaLocacoes : relatorios::FormaBoletim::FaixaCentros, p));
        // The bulletin comes first and the summary second; composto tells the caller that the
        // documents belong together.
        if (e.tipo == 12) {
            r.composto = true;
            r.documentos.push_back(resumo());
        }
        break;
    case 7:
    case 10:
    case 11: {
        relatorios::FormaFolha forma;
        // Scope and account are independent: the dialog's range sets the first and the kind the
        // second, so kind 10 by location lists employees with an account in that location range.
        forma.escopo = loc ? relatorios::EscopoFolha::FaixaLocacoes : relatorios::EscopoFolha::FaixaCentros;
        forma.conta = e.tipo == 7    ? relatorios::ContaFolha::Todas
                      : e.tipo == 10 ? relatorios::ContaFolha::ComConta
                                     : relatorios::ContaFolha::SemConta;
        r.documentos.push_back(relatorios::GeraFolhaPagamento(conn, contexto, forma, p));
        break;
    }
    case 8:
    case 9:
        r.documentos.push_back(relatorios::GeraResumoAnalitico(
            conn, contexto, loc ? relatorios::FormaAnalitico::FaixaLocacoes : relatorios::FormaAnalitico::FaixaCentros,
            relatorios::OrdemAnaliticoDoTipo(e.tipo), p));
        break;
    default:
        break;
    }
    const bool guia = e.tipo == 3 || e.tipo == 4;
    // Guides are left out because GeraGuia has already been given r.aviso and its text would be
    // overwritten. Bonds are left out because foraDosGrupos would count them by cost centre. A run
    // that ended in erro skips the extra query.
    if (r.erro.isEmpty() && !guia && e.faixa != Faixa::Vinculos && mes_ano_faixa::foraDosGrupos(conn, e, limites))
        r.aviso = kAvisoSemGrupo;
    return r;
}

}  // namespace selecao
