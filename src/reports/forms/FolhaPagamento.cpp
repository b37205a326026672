/*
 * Prints the payroll sheet in nine forms, one for each pairing of a scope with a bank account
 * condition. The rows are read by a query assembled from the form, sorted again in memory and kept
 * in dados_, and the engine then walks them. As each detail prints, its amounts go into a group
 * sum and a grand sum, which the group and summary bands write out. The sort in abreDados and the
 * grouping in corpo must use the same key, otherwise one group would be split into several.
 */
#include "reports/forms/FolhaPagamento.h"

#include <algorithm>

#include "payroll/Figuras.h"
#include "platform/report/Colors.h"
#include "platform/text/NumberFormat.h"

namespace relatorios {

using report::Align;
using report::BandContext;
using report::BandDef;
using report::Item;

namespace {

// Width of the rules above the totals; it matches the right edge of the signature line in the
// detail, 197 + 80 = 277.
constexpr double kLargura = 277;
QString servidores(int n) {
    return QStringLiteral("Total de Servidores : ") + numfmt::formatMask(Decimal::fromInt(n), u"000000");
}
// Gives 41 underscores with 40 spaces between them, 81 characters in all, so the line to sign on
// prints dashed.
QString assinatura() {
    QStringList l;
    for (int i = 0; i < 41; ++i) l << QStringLiteral("_");
    return l.join(QLatin1Char(' '));
}

}  // namespace

// The base class gets the report name that belongs to the form, and forma_ later steers the query,
// the title and the grouping.
TFrm_Relatorio22::TFrm_Relatorio22(FormaFolha forma, const report::Context& contexto)
    : Relatorio(NomeFolha(forma), contexto), forma_(forma) {}

// Only fixed pieces of text are joined into the query; month, year and range bounds travel as
// bound parameters, so a range form needs UM and DOIS among them.
void TFrm_Relatorio22::abreDados(db::Connection& conn, const Parametros& parametros) {
    const bool centros = forma_.escopo == EscopoFolha::FaixaCentros;
    QString sql = QStringLiteral(
        "SELECT A.IDSERVIDOR AS COD_FUNCIONARIO, A.MES, A.ANO, A.N_BRUTO AS BRUTO, A.N_DESCONTOS AS DESCONTOS,"
        " A.N_LIQUIDO AS LIQUIDO, A.IDLOCACAO AS COD_LOCACAO,");
    // IDCENTRO and CENTRO exist in the rows only for the cost centre scope, so code that reads
    // them has to test for that scope first, as tituloPagina and corpo do.
    if (centros) sql += QStringLiteral(" A.IDCENTRO,");
    sql += QStringLiteral(" B.SERVIDOR AS NOME, B.BANCO_CONTA, C.LOCACAO");
    if (centros) sql += QStringLiteral(", D.CENTRO");
    // Left joins keep a payroll row whose employee or location has no record. Its BANCO_CONTA is
    // then null, so such a row passes the condition for no account and fails the one for an
    // account.
    sql += QStringLiteral(" FROM MENSAL A LEFT JOIN SERVIDORES B ON A.IDSERVIDOR = B.IDSERVIDOR"
                          " LEFT JOIN LOCACOES C ON A.IDLOCACAO = C.IDLOCACAO");
    if (centros) sql += QStringLiteral(" LEFT JOIN CENTROS D ON A.IDCENTRO = D.IDCENTRO");
    sql += QStringLiteral(" WHERE A.MES = :MES AND A.ANO = :ANO AND A.SITUACAO = 'ATIVO' AND ") +
           folha::CondicaoPago(QStringLiteral("A"));
    // Both bounds are included, so equal UM and DOIS select a single centre. A row with a null
    // IDCENTRO fails the comparison and drops out.
    if (centros) sql += QStringLiteral(" AND A.IDCENTRO >= :UM AND A.IDCENTRO <= :DOIS");
    // A form has one scope, so at most one range is added and the two parameter names can serve
    // both kinds.
    if (forma_.escopo == EscopoFolha::FaixaLocacoes) sql += QStringLiteral(" AND A.IDLOCACAO >= :UM AND A.IDLOCACAO <= :DOIS");
    // The account conditions are fixed texts chosen by the form.
    if (forma_.conta == ContaFolha::ComConta)
        sql += QStringLiteral(" AND B.BANCO_CONTA IS NOT NULL AND B.BANCO_CONTA <> '000000000000'");
    else if (forma_.conta == ContaFolha::SemConta)
        sql += QStringLiteral(" AND (B.BANCO_CONTA = '000000000000' OR B.BANCO_CONTA IS NULL)");
    // The sort below decides the final order; this one survives only between rows that tie there
    // on group, name and code.
    sql += QStringLiteral(" ORDER BY A.IDLOCACAO, B.SERVIDOR");
    const report::Rows lidos = report::ReportQuery(conn, sql, parametros);

    // The client order: the group key, then the name, then the code.
    std::vector<int> ordem(size_t(lidos.size()));
    // Row numbers are sorted instead of the rows, which are copied once at the end in their final
    // order.
    for (int i = 0; i < lidos.size(); ++i) ordem[size_t(i)] = i;
    const QString grupo = centros ? QStringLiteral("IDCENTRO") : QStringLiteral("COD_LOCACAO");
    const bool agrupa = forma_.escopo != EscopoFolha::Periodo;
    // Without grouping the first part of the key is empty for all rows, so the general form runs
    // by name across locations. Names that tie are settled by the code compared as text, where an
    // unpadded "10" comes before "9".
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        const report::Row& x = lidos[a];
        const report::Row& y = lidos[b];
        auto chave = [&](const report::Row& r) {
            return std::make_tuple(agrupa ? CodigoComparado(r, grupo) : QString(), r.text(QStringLiteral("NOME")),
                                   r.text(QStringLiteral("COD_FUNCIONARIO")));
        };
        return chave(x) < chave(y);
    });
    // Starting from an empty set with the same columns makes a second call replace the earlier
    // rows instead of adding to them.
    dados_ = report::Rows(lidos.columns());
    for (int i : ordem) dados_.append(lidos[i]);
}

// Without this a second generation would add its amounts to the sums of the first. The flag set to
// true makes the first row a shaded one.
void TFrm_Relatorio22::reinicia() {
    grupo_ = total_ = Somas();
    zebrado_ = true;
}

// Positions and widths repeat those of the detail fields in corpo, so a column moved here must be
// moved there too.
std::vector<Item> TFrm_Relatorio22::titulosColunas() const {
    return {rotulo(QStringLiteral("PRIMEIRO"), 0, 1.2, 28, QStringLiteral("Bruto"), true, Align::Right),
            rotulo(QStringLiteral("SEGUNDO"), 30, 1.2, 28, QStringLiteral("Descontos"), true, Align::Right),
            rotulo(QStringLiteral("QRLabel3"), 60, 1.2, 28, QStringLiteral("Líquido"), true, Align::Right),
            rotulo(QStringLiteral("QRLabel4"), 92, 1.2, 20, QStringLiteral("Matricula"), true, Align::Center),
            rotulo(QStringLiteral("QRLabel5"), 115, 1.2, 80, QStringLiteral("Servidor"), true)};
}

// The account wording comes first and the scope after it: a general form with accounts gives
// "Folha de Pagamento Conta Corrente - Geral". The range forms take code and name from the row
// passed in, so the title follows the group being printed.
QString TFrm_Relatorio22::tituloPagina(const report::Row* r) const {
    QString base = QStringLiteral("Folha de Pagamento");
    if (forma_.conta == ContaFolha::ComConta) base += QStringLiteral(" Conta Corrente");
    if (forma_.conta == ContaFolha::SemConta) base += QStringLiteral(" sem Conta Corrente");
    switch (forma_.escopo) {
    case EscopoFolha::Periodo: return base + QStringLiteral(" - Geral");
    case EscopoFolha::FaixaCentros:
        return base + QStringLiteral(" - Centro de Custo : ") + report::text(r, QStringLiteral("IDCENTRO")) +
               QStringLiteral("   -   ") + report::text(r, QStringLiteral("CENTRO"));
    case EscopoFolha::FaixaLocacoes:
        return base + QStringLiteral(" - Locação : ") + report::text(r, QStringLiteral("COD_LOCACAO")) +
               QStringLiteral("   -   ") + report::text(r, QStringLiteral("LOCACAO"));
    }
    return base;
}

// The bands are locals and the engine receives the address of the group band, so they have to stay
// alive until e.run returns at the end.
void TFrm_Relatorio22::corpo(report::Engine& e) {
    const Align D = Align::Right;
    BandDef det;
    det.name = QStringLiteral("DetailBand1");
    det.height = 9;
    det.items = {campo(QStringLiteral("BRUTO"), 0, 1, 28, D), campo(QStringLiteral("DESCONTOS"), 30, 1, 28, D),
                 campo(QStringLiteral("LIQUIDO"), 60, 1, 28, D),
                 campo(QStringLiteral("COD_FUNCIONARIO"), 92, 1, 20, Align::Center),
                 campo(QStringLiteral("NOME"), 115, 1, 80),
                 rotulo(QStringLiteral("QRLabel6"), 197, 4.5, 80, assinatura(), true)};
    // Summing happens while printing, so at any moment the sums cover exactly the rows printed so
    // far, which is what the group band relies on.
    det.beforePrint = [this](BandContext& c) {
        c.setBackground(report::colorByName(zebrado_ ? QStringLiteral("cl3DLight") : QStringLiteral("clWhite")));
        zebrado_ = !zebrado_;
        static const QHash<QString, QString> mascaras = {{QStringLiteral("BRUTO"), QStringLiteral("###,###,##0.00")},
                                                         {QStringLiteral("DESCONTOS"), QStringLiteral("###,###,##0.00")},
                                                         {QStringLiteral("LIQUIDO"), QStringLiteral("###,###,##0.00")}};
        preencheCampos(c, mascaras);
        // Without a row there is nothing to count, and the sums stay as they are.
        if (!c.row()) return;
        // Each row goes into both sums, so clearing the group later leaves the grand total whole.
        for (Somas* s : {&grupo_, &total_}) {
            ++s->servidores;
            s->bruto += c.row()->decimal(QStringLiteral("BRUTO"));
            s->descontos += c.row()->decimal(QStringLiteral("DESCONTOS"));
            s->liquido += c.row()->decimal(QStringLiteral("LIQUIDO"));
        }
    };

    // One layout serves the group and summary bands; the prefix keeps their item names apart, T1
    // to T3 against TT1 to TT3.
    auto totais = [](const QString& registros, const QString& prefixo, const QString& nome) {
        BandDef b;
        b.name = nome;
        b.height = 7;
        b.items = {linha(QStringLiteral("QRShape") + nome, 0, 0.5, kLargura),
                   rotulo(prefixo + QLatin1Char('1'), 0, 1.5, 28, {}, true, Align::Right),
                   rotulo(prefixo + QLatin1Char('2'), 30, 1.5, 28, {}, true, Align::Right),
                   rotulo(prefixo + QLatin1Char('3'), 60, 1.5, 28, {}, true, Align::Right),
                   rotulo(registros, 115, 1.5, 100, {}, true)};
        return b;
    };
    // Finds the items by the names totais gave them, so both must be called with the same prefix
    // and count label.
    auto preenche = [](BandContext& c, const Somas& s, const QString& registros, const QString& prefixo) {
        c.setText(registros, servidores(s.servidores));
        c.setText(prefixo + QLatin1Char('1'), TextoValor(s.bruto));
        c.setText(prefixo + QLatin1Char('2'), TextoValor(s.descontos));
        c.setText(prefixo + QLatin1Char('3'), TextoValor(s.liquido));
    };

    BandDef grupo = totais(QStringLiteral("Registros"), QStringLiteral("T"), QStringLiteral("QRGroup1"));
    grupo.beforePrint = [this, preenche](BandContext& c) {
        // The band closes the group that just ended; the next one starts afresh.
        preenche(c, grupo_, QStringLiteral("Registros"), QStringLiteral("T"));
        grupo_ = Somas();
        // Makes every group begin with a shaded row, whatever colour the last one ended on.
        zebrado_ = true;
    };
    BandDef sumario = totais(QStringLiteral("Registros2"), QStringLiteral("TT"), QStringLiteral("SummaryBand1"));
    sumario.beforePrint = [this, preenche](BandContext& c) {
        preenche(c, total_, QStringLiteral("Registros2"), QStringLiteral("TT"));
    };
    e.setSummary(sumario);

    std::vector<report::Engine::Group> grupos;
    // The general form passes no group, so it prints just the details and the summary.
    if (forma_.escopo != EscopoFolha::Periodo) {
        const QString chave = forma_.escopo == EscopoFolha::FaixaCentros ? QStringLiteral("IDCENTRO") : QStringLiteral("COD_LOCACAO");
        grupos.push_back({[chave](const report::Row& r) { return CodigoComparado(r, chave); }, &grupo, true});
    }
    e.run(dados_, det, {}, grupos);
}

// Built on first use and kept for the whole run, so the reference returned stays valid.
const std::vector<FormaFolha>& TodasFormasFolha() {
    static const std::vector<FormaFolha> v = [] {
        std::vector<FormaFolha> f;
        for (ContaFolha c : {ContaFolha::Todas, ContaFolha::ComConta, ContaFolha::SemConta})
            for (EscopoFolha e : {EscopoFolha::Periodo, EscopoFolha::FaixaCentros, EscopoFolha::FaixaLocacoes})
                f.push_back({e, c});
        return f;
    }();
    return v;
}

// The enum values index the table, account by row and scope by column, so reordering either enum
// would change the names. With an account and a range of centres, numeros[1][1] gives 45 and
// "TFrm_Relatorio45".
QString NomeFolha(FormaFolha f) {
    // 22/30/31, then 37/45/47 with an account and 44/46/48 without.
    static const int numeros[3][3] = {{22, 30, 31}, {37, 45, 47}, {44, 46, 48}};
    return QStringLiteral("TFrm_Relatorio%1").arg(numeros[int(f.conta)][int(f.escopo)]);
}

// Reverses NomeFolha by trying each form, so the two cannot disagree; a name that matches none
// exactly gives nullopt.
std::optional<FormaFolha> FormaFolhaDe(const QString& nome) {
    for (const FormaFolha& f : TodasFormasFolha())
        if (NomeFolha(f) == nome) return f;
    return std::nullopt;
}

// The rows and the title must be in place before prepara, which builds the document from them.
report::Document GeraFolhaPagamento(db::Connection& conn, const report::Context& contexto, FormaFolha forma,
                                    const Parametros& parametros) {
    TFrm_Relatorio22 r(forma, contexto);
    AbreNaFolha(r, conn, contexto, parametros);
    r.Titulo = contexto.TituloRelatorio;
    return r.prepara();
}

}  // namespace relatorios
