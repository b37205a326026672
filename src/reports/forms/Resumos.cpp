/*
 * Prints one line per location, cost centre, bank or bank agency with its number of employees,
 * gross pay, deductions and net pay, and then the totals. The groupings differ mainly in the rows
 * of kDefinicoes, which supply the form's number, the SQL fragments and the column names; corpo
 * adds the agency columns for the one that has them. GeraResumoGrupo creates the form, has its
 * data opened, sets the labels and calls prepara. The detail handler sums while it prints, so
 * reinicia has to clear the sums before a run.
 */
#include "reports/forms/Resumos.h"

#include "platform/text/NumberFormat.h"
#include "reports/selection/FiltroRelatorio.h"

namespace relatorios {

using report::Align;
using report::BandContext;
using report::BandDef;

namespace {

constexpr double kLargura = 277;

// What sets one grouping apart from the others. codigo and nome are result columns, written
// without a table alias, and have to appear in colunas.
struct Definicao {
    GrupoResumo grupo;
    int numero;
    const char* titulo;   // the grouping's column heading
    const char* codigo;
    const char* nome;
    // Fixed texts chosen by the form, never by the user.
    const char* colunas;
    // The name table has the alias B; its key may sit in A (MENSAL) or C (SERVIDORES), so this
    // text has to come after both in the FROM clause.
    const char* juncao;
    // Used for GROUP BY and ORDER BY alike, so it must list every column of colunas, and its order
    // is the order of the lines.
    const char* agrupa;
};

// Location and cost centre come from MENSAL, the row of the month. The bank comes from SERVIDORES,
// which is joined without month or year, so an old period is grouped by the bank the employee
// record holds now.
const Definicao kDefinicoes[] = {
    {GrupoResumo::Locacao, 102, "Locação", "IDLOCACAO", "LOCACAO", "A.IDLOCACAO, B.LOCACAO",
     "LEFT JOIN LOCACOES B ON A.IDLOCACAO = B.IDLOCACAO", "A.IDLOCACAO, B.LOCACAO"},
    {GrupoResumo::Centro, 103, "Centro de Custo", "IDCENTRO", "CENTRO", "A.IDCENTRO, B.CENTRO",
     "LEFT JOIN CENTROS B ON A.IDCENTRO = B.IDCENTRO", "A.IDCENTRO, B.CENTRO"},
    {GrupoResumo::Banco, 104, "Banco", "IDBANCO", "BANCO", "C.IDBANCO, B.BANCO",
     "LEFT JOIN BANCOS B ON C.IDBANCO = B.IDBANCO", "C.IDBANCO, B.BANCO"},
    {GrupoResumo::BancoAgencia, 105, "Banco", "IDBANCO", "BANCO",
     "C.IDBANCO, B.BANCO, C.BANCO_AGENCIA, C.BANCO_AGENCIA_DIGITO", "LEFT JOIN BANCOS B ON C.IDBANCO = B.IDBANCO",
     "C.IDBANCO, B.BANCO, C.BANCO_AGENCIA, C.BANCO_AGENCIA_DIGITO"},
};

const Definicao& definicao(GrupoResumo g) {
    for (const Definicao& d : kDefinicoes)
        if (d.grupo == g) return d;
    // A grouping missing from the table falls back to the location.
    return kDefinicoes[0];
}

}  // namespace

TFrm_Relatorio102::TFrm_Relatorio102(GrupoResumo grupo, const report::Context& contexto)
    : Relatorio(NomeResumoGrupo(grupo), contexto), grupo_(grupo) {
    cabecalho_ = Cabecalho::Rodape;
    comSelecionado_ = true;
}

void TFrm_Relatorio102::abreDados(db::Connection& conn, const Parametros& parametros) {
    const Definicao& d = definicao(grupo_);
    // The first arg call covers only its own literal; the filter text is joined on afterwards, so
    // nothing in it is taken for a %1. The left joins keep employees without a known bank or
    // location: as far as the filter lets them through, they form a group with a null name.
    const QString sql =
        QStringLiteral("SELECT %1, COUNT(A.IDSERVIDOR) AS QUANTIDADE, SUM(A.N_BRUTO) AS BRUTO,"
                       " SUM(A.N_DESCONTOS) AS DESCONTO, SUM(A.N_LIQUIDO) AS LIQUIDO FROM MENSAL A"
                       " LEFT JOIN SERVIDORES C ON A.IDSERVIDOR = C.IDSERVIDOR %2 WHERE A.MES = :MES AND A.ANO = :ANO AND ")
            .arg(QLatin1String(d.colunas), QLatin1String(d.juncao)) +
        selecao::BlocoFiltro(selecao::Partida::Mensal, {{}, QStringLiteral("A"), QStringLiteral("C")}) +
        QStringLiteral(" GROUP BY %1 ORDER BY %1").arg(QLatin1String(d.agrupa));
    dados_ = report::ReportQuery(conn, sql, parametros);
}

void TFrm_Relatorio102::reinicia() {
    Zebrado = true;
    TotalRegistros = 0;
    quantidade_ = bruto_ = desconto_ = liquido_ = Decimal();
}

void TFrm_Relatorio102::corpo(report::Engine& e) {
    const Align E = Align::Left, C = Align::Center, D = Align::Right;
    const Definicao& d = definicao(grupo_);
    // Only this grouping uses the strip from 120 to 148; in the others it stays empty, so the
    // remaining columns keep their places.
    const bool agencia = grupo_ == GrupoResumo::BancoAgencia;

    BandDef cab;
    cab.name = QStringLiteral("ColumnHeaderBand1");
    cab.height = 6;
    cab.items = {linha(QStringLiteral("QRShape1"), 0, 0.2, kLargura),
                 rotulo(QStringLiteral("QRLabel1"), 0, 1.2, 118, QString::fromUtf8(d.titulo), true, E)};
    if (agencia) cab.items.push_back(rotulo(QStringLiteral("QRLabel2"), 120, 1.2, 28, QStringLiteral("Agência"), true, C));
    cab.items.push_back(rotulo(QStringLiteral("QRLabel3"), 150, 1.2, 40, QStringLiteral("Quantidade de Servidores"), true, C));
    cab.items.push_back(rotulo(QStringLiteral("QRLabel4"), 192, 1.2, 27, QStringLiteral("Bruto"), true, D));
    cab.items.push_back(rotulo(QStringLiteral("QRLabel5"), 221, 1.2, 27, QStringLiteral("Desconto"), true, D));
    cab.items.push_back(rotulo(QStringLiteral("QRLabel6"), 250, 1.2, 27, QStringLiteral("Líquido"), true, D));
    cab.items.push_back(linha(QStringLiteral("QRShape2"), 0, 5.8, kLargura));
    e.setColumnHeader(cab, true);

    BandDef det;
    det.name = QStringLiteral("DetailBand1");
    det.height = 4.5;
    det.items = {campo(QLatin1String(d.codigo), 0, 0.5, 20, C), campo(QLatin1String(d.nome), 22, 0.5, 96, E)};
    if (agencia) {
        // Number, dash and digit share the heading's 28 units as 13 + 2 + 13. The number is
        // right-aligned and the digit left-aligned, so 1234 and 5 close up around the dash.
        det.items.push_back(campo(QStringLiteral("BANCO_AGENCIA"), 120, 0.5, 13, D));
        det.items.push_back(rotulo(QStringLiteral("QRLabel7"), 133, 0.5, 2, QStringLiteral("-"), false, C));
        det.items.push_back(campo(QStringLiteral("BANCO_AGENCIA_DIGITO"), 135, 0.5, 13, E));
    }
    det.items.push_back(campo(QStringLiteral("QUANTIDADE"), 150, 0.5, 40, C));
    det.items.push_back(rotulo(QStringLiteral("T1"), 192, 0.5, 27, {}, true, D));
    det.items.push_back(rotulo(QStringLiteral("T2"), 221, 0.5, 27, {}, true, D));
    det.items.push_back(rotulo(QStringLiteral("T3"), 250, 0.5, 27, {}, true, D));
    det.beforePrint = [this, agencia](BandContext& c) {
        c.setBackground(cor(Zebrado ? contexto().CorLinha1 : contexto().CorLinha2));
        Zebrado = !Zebrado;
        // The mask is for the three groupings without an agency; with one, the count is filled
        // without a mask.
        static const QHash<QString, QString> milhar = {{QStringLiteral("QUANTIDADE"), QStringLiteral("###,000")}};
        preencheCampos(c, agencia ? QHash<QString, QString>() : milhar);
        const report::Row* r = c.row();
        const Decimal bruto = r ? r->decimal(QStringLiteral("BRUTO")) : Decimal();
        const Decimal desconto = r ? r->decimal(QStringLiteral("DESCONTO")) : Decimal();
        const Decimal liquido = r ? r->decimal(QStringLiteral("LIQUIDO")) : Decimal();
        // Without a row the three amounts are set from zero values and no sum or count changes.
        if (r) {
            quantidade_ += r->decimal(QStringLiteral("QUANTIDADE"));
            bruto_ += bruto;
            desconto_ += desconto;
            liquido_ += liquido;
            ++TotalRegistros;
        }
        c.setText(QStringLiteral("T1"), TextoValor(bruto));
        c.setText(QStringLiteral("T2"), TextoValor(desconto));
        c.setText(QStringLiteral("T3"), TextoValor(liquido));
    };

    BandDef sum;
    sum.name = QStringLiteral("SummaryBand1");
    sum.height = 6;
    sum.items = {linha(QStringLiteral("QRShape3"), 0, 0.5, kLargura),
                 rotulo(QStringLiteral("Registros"), 0, 1.5, 100, {}, true, E),
                 rotulo(QStringLiteral("TT0"), 150, 1.5, 40, {}, true, C),
                 rotulo(QStringLiteral("TT1"), 192, 1.5, 27, {}, true, D),
                 rotulo(QStringLiteral("TT2"), 221, 1.5, 27, {}, true, D),
                 rotulo(QStringLiteral("TT3"), 250, 1.5, 27, {}, true, D)};
    sum.beforePrint = [this](BandContext& c) {
        // TotalRegistros is the number of lines, while quantidade_ is the employees of all groups
        // together: two groups of 12 and 8 give 2 here and 20 in TT0.
        c.setText(QStringLiteral("Registros"), QStringLiteral("Total de Registros  : ") +
                                                   numfmt::formatMask(Decimal::fromInt(TotalRegistros), u"000000"));
        c.setText(QStringLiteral("TT0"), numfmt::formatMask(quantidade_, u"###,###,000"));
        c.setText(QStringLiteral("TT1"), TextoValor(bruto_));
        c.setText(QStringLiteral("TT2"), TextoValor(desconto_));
        c.setText(QStringLiteral("TT3"), TextoValor(liquido_));
        c.endPage();
    };
    e.setSummary(sum);
    e.run(dados_, det);
}

QString NomeResumoGrupo(GrupoResumo g) { return QStringLiteral("TFrm_Relatorio%1").arg(definicao(g).numero); }

// Inverse of NomeResumoGrupo over the same table, so a grouping added there is found without a
// change here.
std::optional<GrupoResumo> GrupoResumoDe(const QString& nome) {
    for (const Definicao& d : kDefinicoes)
        if (NomeResumoGrupo(d.grupo) == nome) return d.grupo;
    return std::nullopt;
}

report::Document GeraResumoGrupo(db::Connection& conn, const report::Context& contexto, GrupoResumo grupo,
                                 const Parametros& parametros, const QString& titulo, const QString& selecionado) {
    TFrm_Relatorio102 r(grupo, contexto);
    AbreNaFolha(r, conn, contexto, parametros);
    r.Titulo = titulo;
    r.Selecionado = selecionado;
    return r.prepara();
}

}  // namespace relatorios
