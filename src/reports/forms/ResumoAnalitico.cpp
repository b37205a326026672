/*
 * Prints one line per employee of a payroll month with the gross pay split into classes, in three
 * forms that differ in row selection, grouping and page title. abreDados reads the pay rows and
 * their events and sorts the rows in memory; valores then derives the split from a row and its
 * events. While the engine runs, the detail handler adds each line to a group sum and a report
 * sum, the group band prints and clears the first, and the summary prints both.
 * GeraResumoAnalitico takes these steps in the order they need.
 */
#include "reports/forms/ResumoAnalitico.h"

#include <algorithm>
#include <tuple>

#include "platform/report/Colors.h"
#include "platform/text/NumberFormat.h"
#include "reports/selection/FiltroRelatorio.h"

namespace relatorios {

using report::Align;
using report::BandContext;
using report::BandDef;
using report::Item;

namespace {

constexpr double kLargura = 277;
// The nine amount columns share the width right of "Cargo".
constexpr double kValores = 121, kPasso = (kLargura - kValores) / 9, kValor = kPasso - 0.2;
// k runs from 0 to 8. A step is 156 / 9 = 17.33, so the last column starts at 259.67 and, being
// 17.13 wide, ends at 276.8, just inside the page width.
double coluna(int k) { return kValores + k * kPasso; }

// Pads the count to six digits, 12 giving 000012, where TextoRegistros uses a shorter mask with
// separators.
QString registros(int n) {
    return QStringLiteral("Total de Registros : ") + numfmt::formatMask(Decimal::fromInt(n), u"000000");
}

// %1, %2 and %3 take the cost centre's column, name and join, or nothing. The text ends in AND, so
// each form must append a condition. The left joins keep a pay row whose employee, post or
// location is not found.
const QString kSelectFolha = QStringLiteral(
    "SELECT A.IDSERVIDOR AS COD_FUNCIONARIO, A.IDSERVIDOR, A.MES, A.ANO, A.IDLOCACAO AS COD_LOCACAO,%1"
    " A.N_BRUTO AS BRUTO, A.N_DESCONTOS AS DESCONTOS, A.N_LIQUIDO AS LIQUIDO, A.I_DIASMATERNIDADE, A.N_VLRMATERNIDADE,"
    " B.SERVIDOR AS NOME, B.D_ADMISSAO AS DT_ADMISSAO, B.CPF, C.CARGO, D.LOCACAO%2"
    " FROM MENSAL A LEFT JOIN SERVIDORES B ON A.IDSERVIDOR = B.IDSERVIDOR LEFT JOIN CARGOS C ON A.IDCARGO = C.IDCARGO"
    " LEFT JOIN LOCACOES D ON A.IDLOCACAO = D.IDLOCACAO%3 WHERE A.MES = :MES AND A.ANO = :ANO AND ");

// The events of every employee of the period at once, kept per employee; those of a month not worked
// were not paid, as the line's gross of 0,00 says, and class nothing.
const QString kSelectRubricas = QStringLiteral(
    "SELECT A.IDSERVIDOR AS COD_FUNCIONARIO, A.MES, A.ANO, A.IDEVENTO AS COD_RUBRICA, A.AUTOMATICA AS TIPO_AUTOMATICO,"
    " A.REFERENCIA AS NIVEL, A.N_VALOR AS VLR, A.I_PRAZO AS PRAZO, A.I_PRAZOT AS PRAZO_TOTAL, A.TIPO AS TIPO_RUBRICA,"
    " B.RESUMO FROM FINANCEIRO A LEFT JOIN EVENTOS B ON A.IDEVENTO = B.IDEVENTO"
    " LEFT JOIN MENSAL C ON A.IDSERVIDOR = C.IDSERVIDOR AND A.MES = C.MES AND A.ANO = C.ANO"
    " WHERE A.MES = :MES AND A.ANO = :ANO AND (C.SITUACAO IS NULL OR C.SITUACAO = 'ATIVO')");

// The amount columns, left to right: the detail label, then the group and summary prefixes' stem.
struct ColunaValor {
    // The captions hold accented letters and are read as UTF-8; the two names below are plain
    // ASCII and go through fromLatin1.
    const char* titulo;
    const char* detalhe;   // detail label, or the field of the row
    const char* total;     // BaseT: BaseT_T in the group band, BaseT and GBaseT in the summary
};
// The order is shared with the array of sums in preencheTotais and with the k < 6 test of the
// detail band, so an entry moved here alone would put amounts under the wrong caption. The item
// names don't always tell the content: Sala carries the family amount and Hora the maternity
// amount.
const ColunaValor kColunas[] = {
    {"Sal.Base", "Base", "BaseT"},          {"Gratificação", "Grati", "GratiT"}, {"Quinquênio", "Quinq", "QuinqT"},
    {"Sal.Familia", "Sala", "SalaT"},       {"S.Maternidade", "Hora", "HoraT"},  {"Outros P.", "Outro", "OutroT"},
    {"Bruto", "BRUTO", "T1"},               {"Descontos", "DESCONTOS", "T2"},   {"Liquido", "LIQUIDO", "T3"},
};

}  // namespace

TFrm_Relatorio23::TFrm_Relatorio23(FormaAnalitico forma, OrdemAnalitico ordem, const report::Context& contexto)
    : Relatorio(NomeAnalitico(forma), contexto), forma_(forma), ordem_(ordem) {
    // Only the period form shows the selection text in its header. The caption set below prints
    // there unless GeraResumoAnalitico is given another text.
    comSelecionado_ = forma == FormaAnalitico::Periodo;
    Selecionado = QString::fromUtf8("Seleção");
}

// Reads the pay rows and the events, then rebuilds dados_ in print order. The sort is done here
// because the salary base is no column of the query: it is summed from the events.
void TFrm_Relatorio23::abreDados(db::Connection& conn, const Parametros& parametros) {
    const bool centros = forma_ == FormaAnalitico::FaixaCentros;
    // tituloPagina reads IDCENTRO and CENTRO for the cost centre form, so its query has to bring
    // them along.
    QString sql = kSelectFolha.arg(centros ? QStringLiteral(" A.IDCENTRO,") : QString(),
                                   centros ? QStringLiteral(", E.CENTRO") : QString(),
                                   centros ? QStringLiteral(" LEFT JOIN CENTROS E ON A.IDCENTRO = E.IDCENTRO") : QString());
    switch (forma_) {
    case FormaAnalitico::Periodo:
        // The condition refers to the tables by the aliases of kSelectFolha, A for MENSAL and B
        // for SERVIDORES; renaming them there means changing them here.
        sql += selecao::BlocoFiltro(selecao::Partida::Mensal, {{}, QStringLiteral("A"), QStringLiteral("B")});
        break;
    case FormaAnalitico::FaixaCentros:
        // Both ends of the range are included, so equal values of UM and DOIS select a single cost
        // centre.
        sql += QStringLiteral("A.SITUACAO = 'ATIVO' AND A.IDCENTRO >= :UM AND A.IDCENTRO <= :DOIS");
        break;
    case FormaAnalitico::FaixaLocacoes:
        sql += QStringLiteral("A.SITUACAO = 'ATIVO' AND A.IDLOCACAO >= :UM AND A.IDLOCACAO <= :DOIS");
        break;
    }
    const report::Rows lidos = report::ReportQuery(conn, sql, parametros);
    // Must be filled before the sort keys are built: with the salary base order they call valores,
    // which looks up each employee's events here.
    rubricas_ = report::Detail(report::ReportQuery(conn, kSelectRubricas, parametros), {QStringLiteral("COD_FUNCIONARIO")});

    // The client order: the group key, then the name or the salary base, then the name and the code.
    const QString grupo = centros ? QStringLiteral("IDCENTRO") : QStringLiteral("COD_LOCACAO");
    const bool agrupa = forma_ != FormaAnalitico::Periodo;
    const bool porBase = ordem_ == OrdemAnalitico::SalarioBase;
    // Fields compare from left to right, and one that is not in use holds the same value in all
    // rows, so the next decides. Without grouping and with the name order, grupo is empty and base
    // is zero throughout, which leaves name and then code. Salary bases sort from lowest to
    // highest.
    struct Chave {
        QString grupo;
        Decimal base;
        QString nome, codigo;
        bool operator<(const Chave& o) const {
            return std::tie(grupo, base, nome, codigo) < std::tie(o.grupo, o.base, o.nome, o.codigo);
        }
    };
    std::vector<Chave> chaves;
    chaves.reserve(size_t(lidos.size()));
    for (const report::Row& r : lidos)
        chaves.push_back({agrupa ? CodigoComparado(r, grupo) : QString(), porBase ? valores(&r).base : Decimal(),
                          r.text(QStringLiteral("NOME")), r.text(QStringLiteral("COD_FUNCIONARIO"))});
    // Indexes are sorted instead of rows, so chaves stays in reading order and position i still
    // belongs to row i of lidos. Rows with fully equal keys keep the order of the query.
    std::vector<int> ordem(size_t(lidos.size()));
    for (int i = 0; i < lidos.size(); ++i) ordem[size_t(i)] = i;
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) { return chaves[size_t(a)] < chaves[size_t(b)]; });
    dados_ = report::Rows(lidos.columns());
    for (int i : ordem) dados_.append(lidos[i]);
}

// Splits one line's gross pay into classes. No row gives zeros, which lets the detail handler call
// it without a check.
TFrm_Relatorio23::Valores TFrm_Relatorio23::valores(const report::Row* linha) const {
    Valores v;
    if (!linha) return v;
    // Maternity comes from the pay row itself, not from the events.
    v.maternidade = linha->decimal(QStringLiteral("N_VLRMATERNIDADE"));
    // The class is the summary text's first two characters, exactly; the
    // posting's type does not matter, so a deduction of a class lowers "Outros P.".
    for (const report::Row& r : rubricas_.of(*linha)) {
        const QString classe = r.text(QStringLiteral("RESUMO")).left(2);
        Decimal* alvo = classe == QLatin1String("01")   ? &v.base
                        : classe == QLatin1String("02") ? &v.gratificacao
                        : classe == QLatin1String("03") ? &v.quinquenio
                        : classe == QLatin1String("04") ? &v.familia
                                                        : nullptr;
        // An event of another class, or without a summary text, is added nowhere and so ends up in
        // outros through the subtraction below.
        if (alvo) *alvo += r.decimal(QStringLiteral("VLR"));
    }
    // The remainder, so the six parts always add up to BRUTO. With a gross of 3000, base 2000,
    // bonus 300 and family 50, outros is 650; it turns negative when the classed amounts exceed
    // the gross.
    v.outros = linha->decimal(QStringLiteral("BRUTO")) -
               (v.base + v.maternidade + v.gratificacao + v.quinquenio + v.familia);
    return v;
}

void TFrm_Relatorio23::reinicia() {
    // Both sums must start from zero, as the handlers only add to them; ultima_ is cleared so that
    // no title is taken from a row of an earlier run.
    grupo_ = total_ = Somas();
    zebrado_ = true;
    ultima_ = nullptr;
}

std::vector<Item> TFrm_Relatorio23::titulosColunas() const {
    std::vector<Item> t = {
        rotulo(QStringLiteral("QRLabel1"), 0, 1.2, 13, QStringLiteral("Matricula"), true, Align::Center),
        rotulo(QStringLiteral("QRLabel2"), 14, 1.2, 42, QStringLiteral("Servidor"), true),
        rotulo(QStringLiteral("QRLabel3"), 57, 1.2, 14, QString::fromUtf8("Dt.Admissão"), true, Align::Center),
        rotulo(QStringLiteral("QRLabel4"), 72, 1.2, 20, QStringLiteral("C P F"), true),
        rotulo(QStringLiteral("QRLabel5"), 93, 1.2, 27, QStringLiteral("Cargo"), true)};
    // Continues the numbering of the five labels above, QRLabel6 to QRLabel14, at the same
    // positions the amounts use.
    for (int k = 0; k < 9; ++k)
        t.push_back(rotulo(QStringLiteral("QRLabel%1").arg(6 + k), coluna(k), 1.2, kValor,
                           QString::fromUtf8(kColunas[k].titulo), true, Align::Right));
    return t;
}

// The page title is made here for each form, so the Titulo set by GeraResumoAnalitico names the
// document and not the pages.
QString TFrm_Relatorio23::tituloPagina(const report::Row* linha) const {
    // A page the summary opens still names the last group, as the data set stays on its last row.
    const report::Row* r = linha ? linha : ultima_;
    switch (forma_) {
    case FormaAnalitico::Periodo: return QString::fromUtf8("Resumo Analítico - G E R A L");
    case FormaAnalitico::FaixaCentros:
        return QString::fromUtf8("Resumo Analítico - Centro de Custo : ") + report::text(r, QStringLiteral("IDCENTRO")) +
               QStringLiteral("   -   ") + report::text(r, QStringLiteral("CENTRO"));
    case FormaAnalitico::FaixaLocacoes:
        return QString::fromUtf8("Resumo Analítico - ") + report::text(r, QStringLiteral("COD_LOCACAO")) +
               QStringLiteral("   -   ") + report::text(r, QStringLiteral("LOCACAO"));
    }
    return Titulo;
}

// Builds the detail, group and summary bands and runs the engine over dados_. The handlers share
// grupo_, total_ and zebrado_, so their results depend on the order in which the bands print.
void TFrm_Relatorio23::corpo(report::Engine& e) {
    BandDef det;
    det.name = QStringLiteral("DetailBand1");
    det.height = 4;
    det.items = {campo(QStringLiteral("COD_FUNCIONARIO"), 0, 0.3, 13, Align::Center),
                 campo(QStringLiteral("NOME"), 14, 0.3, 42), campo(QStringLiteral("DT_ADMISSAO"), 57, 0.3, 14, Align::Center),
                 campo(QStringLiteral("CPF"), 72, 0.3, 20), campo(QStringLiteral("CARGO"), 93, 0.3, 27)};
    // The first six amounts are computed, print bold and get their text in the handler. The last
    // three bear column names and are filled by preencheCampos.
    for (int k = 0; k < 9; ++k)
        det.items.push_back(rotulo(QString::fromLatin1(kColunas[k].detalhe), coluna(k), 0.3, kValor, {}, k < 6, Align::Right));
    det.beforePrint = [this](BandContext& c) {
        // The first line is cl3DLight and the next clWhite, in turn; these colours are fixed and
        // do not follow CorLinha1 and CorLinha2.
        c.setBackground(report::colorByName(zebrado_ ? QStringLiteral("cl3DLight") : QStringLiteral("clWhite")));
        zebrado_ = !zebrado_;
        static const QHash<QString, QString> mascaras = {{QStringLiteral("BRUTO"), QStringLiteral("###,###,##0.00")},
                                                         {QStringLiteral("DESCONTOS"), QStringLiteral("###,###,##0.00")},
                                                         {QStringLiteral("LIQUIDO"), QStringLiteral("###,###,##0.00")}};
        preencheCampos(c, mascaras);
        const report::Row* r = c.row();
        // Kept for tituloPagina, which needs it when a page starts without a row. It is a pointer
        // to the row, not a copy, so dados_ must not change during the run.
        if (r) ultima_ = r;
        const Valores v = valores(r);
        // Each line goes into both sums at once, because the group sum is cleared along the way
        // and the report sum could not be rebuilt from it.
        for (Somas* s : {&grupo_, &total_}) {
            // A band printed for an empty data set doesn't count as a record.
            if (!dados_.empty()) ++s->registros;
            s->v.base += v.base;
            s->v.gratificacao += v.gratificacao;
            s->v.quinquenio += v.quinquenio;
            s->v.familia += v.familia;
            s->v.maternidade += v.maternidade;
            s->v.outros += v.outros;
            // Without a row the class amounts added above are zero; only the three columns read
            // straight from the row have to be skipped.
            if (!r) continue;
            s->bruto += r->decimal(QStringLiteral("BRUTO"));
            s->descontos += r->decimal(QStringLiteral("DESCONTOS"));
            s->liquido += r->decimal(QStringLiteral("LIQUIDO"));
        }
        c.setText(QStringLiteral("Base"), TextoValor(v.base));
        c.setText(QStringLiteral("Grati"), TextoValor(v.gratificacao));
        c.setText(QStringLiteral("Quinq"), TextoValor(v.quinquenio));
        c.setText(QStringLiteral("Sala"), TextoValor(v.familia));
        c.setText(QStringLiteral("Hora"), TextoValor(v.maternidade));
        c.setText(QStringLiteral("Outro"), TextoValor(v.outros));
    };

    // One line of totals: the count under "Matricula", the nine sums under their columns.
    auto itensTotais = [](std::vector<Item>& itens, double y, const QString& contagem, const QString& prefixo,
                          const QString& sufixo) {
        itens.push_back(rotulo(contagem, 0, y, 56, {}, true));
        // Prefix and suffix keep the names of the three lines apart: for the first column BaseT_T
        // in the group band, BaseT and GBaseT in the summary. preencheTotais has to build them the
        // same way to find the items.
        for (int k = 0; k < 9; ++k)
            itens.push_back(rotulo(prefixo + QString::fromLatin1(kColunas[k].total) + sufixo, coluna(k), y, kValor, {}, true,
                                   Align::Right));
    };
    auto preencheTotais = [](BandContext& c, const Somas& s, const QString& contagem, const QString& prefixo,
                             const QString& sufixo) {
        c.setText(contagem, registros(s.registros));
        // Same order as kColunas, since the loop below pairs the two by index.
        const Decimal v[9] = {s.v.base, s.v.gratificacao, s.v.quinquenio, s.v.familia, s.v.maternidade,
                              s.v.outros, s.bruto,          s.descontos,    s.liquido};
        for (int k = 0; k < 9; ++k) c.setText(prefixo + QString::fromLatin1(kColunas[k].total) + sufixo, TextoValor(v[k]));
    };

    BandDef grupo;
    grupo.name = QStringLiteral("QRGroup1");
    grupo.height = 5;
    grupo.items.push_back(linha(QStringLiteral("QRShape3"), 0, 0.3, kLargura));
    itensTotais(grupo.items, 1, QStringLiteral("Registros_T"), {}, QStringLiteral("_T"));
    grupo.beforePrint = [this, preencheTotais](BandContext& c) {
        // The band closes the group that just ended; the next one starts afresh on its own page.
        preencheTotais(c, grupo_, QStringLiteral("Registros_T"), {}, QStringLiteral("_T"));
        grupo_ = Somas();
        // Each group starts again with the darker stripe, whatever the last line of the one before
        // had.
        zebrado_ = true;
    };

    BandDef sumario;
    sumario.name = QStringLiteral("SummaryBand1");
    sumario.height = 18;
    sumario.items.push_back(linha(QStringLiteral("QRShape4"), 0, 0.5, kLargura));
    itensTotais(sumario.items, 1.2, QStringLiteral("Registros"), {}, {});
    sumario.items.push_back(linha(QStringLiteral("QRShape5"), 0, 5, kLargura));
    sumario.items.push_back(rotulo(QStringLiteral("LOCACOES"), 0, 5.7, 56, QStringLiteral("Total de Registros :"), true));
    sumario.items.push_back(rotulo(QStringLiteral("LOCACOES2"), 0, 9.4, 56, QStringLiteral("Total de Registros :"), true));
    itensTotais(sumario.items, 13.1, QStringLiteral("GRegistros"), QStringLiteral("G"), {});
    sumario.items.push_back(linha(QStringLiteral("QRShape6"), 0, 17, kLargura));
    // preencheTotais is captured by value, so the handler relies on no local of corpo. In the
    // period form nothing clears grupo_, and both lines show the same amounts.
    sumario.beforePrint = [this, preencheTotais](BandContext& c) {
        // The first line closes the last group, the last one holds the report's totals.
        preencheTotais(c, grupo_, QStringLiteral("Registros"), {}, {});
        preencheTotais(c, total_, QStringLiteral("GRegistros"), QStringLiteral("G"), {});
    };
    e.setSummary(sumario);

    std::vector<report::Engine::Group> grupos;
    // The period form passes no group, so its group band is never handed to the engine.
    if (forma_ != FormaAnalitico::Periodo) {
        // Has to be the column abreDados sorted by, with the same trimming of the code; otherwise
        // a group's rows would not lie together and its total would be split. The engine gets a
        // pointer to the local band, valid because run is called before this method returns.
        const QString chave = forma_ == FormaAnalitico::FaixaCentros ? QStringLiteral("IDCENTRO") : QStringLiteral("COD_LOCACAO");
        grupos.push_back({[chave](const report::Row& r) { return CodigoComparado(r, chave); }, &grupo, true});
    }
    e.run(dados_, det, {}, grupos);
}

QString NomeAnalitico(FormaAnalitico f) {
    switch (f) {
    case FormaAnalitico::Periodo: return QStringLiteral("TFrm_Relatorio23");
    case FormaAnalitico::FaixaCentros: return QStringLiteral("TFrm_Relatorio32");
    case FormaAnalitico::FaixaLocacoes: return QStringLiteral("TFrm_Relatorio33");
    }
    return {};
}

// Finds the form by comparing the names NomeAnalitico gives, so the two can't drift apart. A new
// form has to be added to this list; a name that matches none gives no value.
std::optional<FormaAnalitico> FormaAnaliticoDe(const QString& nome) {
    for (FormaAnalitico f : {FormaAnalitico::Periodo, FormaAnalitico::FaixaCentros, FormaAnalitico::FaixaLocacoes})
        if (NomeAnalitico(f) == nome) return f;
    return std::nullopt;
}

// Type 9 alone asks for the salary base order; any other number means order by name.
OrdemAnalitico OrdemAnaliticoDoTipo(int tipo) { return tipo == 9 ? OrdemAnalitico::SalarioBase : OrdemAnalitico::Nome; }

report::Document GeraResumoAnalitico(db::Connection& conn, const report::Context& contexto, FormaAnalitico forma,
                                     OrdemAnalitico ordem, const Parametros& parametros,
                                     const std::optional<QString>& selecionado) {
    TFrm_Relatorio23 r(forma, ordem, contexto);
    // Reads the data and sets the header labels, so it comes before the title below and before
    // prepara, which prints what dados_ holds.
    AbreNaFolha(r, conn, contexto, parametros);
    r.Titulo = contexto.TituloRelatorio;
    // An empty text given here still replaces the caption and prints as blank; only the absence of
    // a value keeps it.
    if (selecionado) r.Selecionado = *selecionado;
    return r.prepara();
}

}  // namespace relatorios
