/*
 * Checks the social security guides at three depths: whole guides generated from a database, the
 * same guides requested through the filter dialog's entry point, and the box arithmetic alone on
 * rows built by hand. The caixas helper flattens a document into a map from item name to text, so
 * the cases compare boxes by name. Tests on the suite fixture share one connection and leave its
 * data as it is; tests that change data open a database of their own. Within such a test the
 * updates pile up, so the order of its steps matters.
 */
#include <gtest/gtest.h>

#include "reports/forms/Guias.h"
#include "reports/selection/FiltroRelatorio.h"
#include "reports/selection/Selecionar.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"
#include "support/fixtures/SuiteRelatorios.h"

namespace test_Guias {

using namespace relatorios;

namespace {

db::Value t(const char* s) { return QString::fromUtf8(s); }
// Amounts are written in cents, so c(11000) is 110,00. The same helper serves percentages: c(750)
// is 7,50.
db::Value c(qint64 cents) { return Decimal::fromCents(cents); }

// The boxes of one guide's dump, by item name.
QHash<QString, QString> caixas(const report::Document& d) {
    // A name met twice keeps its last text, which suits guides of one page and one band. A name
    // that is absent reads back as an empty string, so a lookup cannot tell a missing box from a
    // blank one.
    QHash<QString, QString> r;
    for (const report::Page& p : d.pages)
        for (const report::BandInstance& b : p.bands)
            for (const report::Item& i : b.items)
                if (i.kind == report::Item::Kind::Text) r.insert(i.name, i.text);
    return r;
}

// The parameters pass through the selection's own filter structure instead of being written out as
// a map. The situation "0" is used further down to ask for every situation.
Parametros periodo(const QString& mes = "05", const QString& situacao = "ATIVO") {
    selecao::Filtros f;
    f.MES = mes;
    f.ANO = "2019";
    f.PSITUACAO = situacao;
    return selecao::Parametros(f);
}

// The text of box 2 is handed in by the caller and is not worked out from the parameters, so a
// test that selects another situation still gets the default text unless it passes its own.
report::Document guia(db::Connection& conn, const Parametros& p, FormaGuia forma = FormaGuia::Periodo,
                      const QString& camp2 = QStringLiteral(" Situação : ATIVO")) {
    return GeraGuia(conn, fixtures::ContextoRelatorios(), forma, p, camp2);
}

class GuiaINSS : public fixtures::SuiteRelatorios<GuiaINSS> {};

TEST_F(GuiaINSS, ActiveEmployeesOfMay) {
    const report::Document d = guia(conn(), periodo());
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(d.setup.orientation, report::Orientation::Portrait);
    ASSERT_EQ(d.pages[0].bands.size(), 1u);
    EXPECT_EQ(d.pages[0].bands[0].name, "DetailBand1");
    const QHash<QString, QString> k = caixas(d);
    // Box 20 follows from the others: 490,00 from employees + 1.000,00 from the employer + 100,00
    // RAT - 50,00 in box 16 = 1.540,00. RAT is 2,00% of the 5.000,00 in box 5. Captions and fixed
    // labels are checked in the same list because they are text items too.
    const std::pair<const char*, const char*> esperado[] = {
        {"camp1", "PREFEITURA MUNICIPAL DE EXEMPLO"}, {"camp2", " Situação : ATIVO"},
        {"camp3", "12.345.678/0001-90"}, {"camp4", "RUA A, 100"},
        {"camp5", "5.000,00"}, {"camp6", "00002"}, {"camp7", "00000"}, {"camp8", "00000"},
        {"camp9", "7,50% 9,00% 12,00% 14,00%"}, {"camp10", "20,00%"}, {"camp11", "2,00%"},
        {"camp12", "05/2019"}, {"camp13", "490,00"}, {"camp14", "1.000,00"}, {"camp15", "100,00"},
        {"camp16", "50,00"}, {"camp17", "0,00"}, {"camp18", "0,00"}, {"camp19", "0,00"}, {"camp20", "1.540,00"},
        {"QRLabelTitulo", "GUIA DE RECOLHIMENTO"}, {"QRLabel1", "INSS - INSTITUTO NACIONAL DO SEGURO SOCIAL"},
        {"EMPRESA", "PREFEITURA MUNICIPAL DE EXEMPLO"}, {"Legenda2", "2 - Centro de Custo"},
        {"Legenda20", "20 - ( = ) Valor Líquido"}, {"QRLabelAutenticacao", "Autenticação Bancária"},
    };
    for (const auto& [nome, texto] : esperado) EXPECT_EQ(k.value(nome), QString::fromUtf8(texto)) << nome;

    const QString dump = report::dump(d);
    EXPECT_TRUE(dump.contains("Imagem=[imagem]")) << dump.toStdString();
    for (const report::Item& i : d.pages[0].bands[0].items) {
        // Only text items are held to the colour and the bold face; the picture checked above is
        // an item of another kind.
        if (i.kind != report::Item::Kind::Text) continue;
        EXPECT_EQ(i.color, QColor(0, 0, 128)) << i.name.toStdString();
        EXPECT_TRUE(i.font.bold) << i.name.toStdString();
        if (i.name == "camp2") {
            EXPECT_LT(i.font.size, 8);
        }
    }

    // A second generation of the same form gives the same figures.
    TFrm_Relatorio52 r(FormaGuia::Periodo, fixtures::ContextoRelatorios());
    r.abreDados(conn(), periodo());
    EXPECT_EQ(report::dump(r.prepara()), report::dump(r.prepara()));
}

TEST_F(GuiaINSS, NoAmountsPrintsZerosOnOnePage) {
    // CARLA is the only SUSTADO employee and has no amounts.
    const report::Document d = guia(conn(), periodo("05", "SUSTADO"));
    ASSERT_EQ(d.pages.size(), 1u);
    const QHash<QString, QString> k = caixas(d);
    for (const char* n : {"camp5", "camp13", "camp14", "camp15", "camp16", "camp17", "camp18", "camp19", "camp20"})
        EXPECT_EQ(k.value(n), "0,00") << n;
    for (const char* n : {"camp6", "camp7", "camp8"}) EXPECT_EQ(k.value(n), "00000") << n;
    // The rates come from the table row in force and not from the employees, so they are printed
    // even when nobody has an amount.
    EXPECT_EQ(k.value("camp9"), "7,50% 9,00% 12,00% 14,00%");
}

TEST_F(GuiaINSS, PeriodWithoutSefipCompetenceIsRefused) {
    for (const char* mes : {"06", "07"}) {
        // The refusal has to arrive as this exception, with no document returned. ADD_FAILURE runs
        // only when guia returns normally, and it does not stop the loop, so the second month is
        // still tried.
        try {
            guia(conn(), periodo(mes));
            ADD_FAILURE() << mes;
        } catch (const ErroCompetenciaSefip& e) {
            EXPECT_TRUE(e.texto.startsWith(regras::MensagemCompetenciaSefip())) << e.texto.toStdString();
            // The month and year asked for must appear in the text, so the clerk can tell which
            // period was refused.
            EXPECT_TRUE(e.texto.contains(QStringLiteral("%1/2019").arg(QLatin1String(mes)))) << e.texto.toStdString();
        }
    }
}

TEST_F(GuiaINSS, FilterDialogKinds) {
    selecao::Execucao e;
    // A month typed with one digit is accepted: "5" has to come out as 05/2019 in box 12.
    e.mes = "5";
    e.ano = "2019";
    e.campos.situacao = {"ATIVO", "ATIVO"};
    struct Caso {
        int tipo;
        std::vector<std::pair<const char*, const char*>> esperado;
    };
    // Kind 6 gives the INSS guide and kind 20 the own-regime one. With kind 20 both active
    // employees are still counted in box 6 although they have no own-regime amounts and the total
    // is 0,00: counting does not depend on a contribution event.
    const Caso casos[] = {
        {6, {{"camp2", " Situação : ATIVO"}, {"camp12", "05/2019"}, {"camp20", "1.540,00"},
             {"QRLabel1", "INSS - INSTITUTO NACIONAL DO SEGURO SOCIAL"}}},
        {20, {{"camp2", " Situação : ATIVO"}, {"camp12", "05/2019"}, {"QRLabel1", "FUNDO DE PREVIDENCIA"},
              {"camp9", "11,00%"}, {"camp10", "14,00%"}, {"camp11", "0,00%"}, {"camp15", "0,00"},
              {"camp6", "00002"}, {"camp20", "0,00"}}},
    };
    for (const Caso& caso : casos) {
        // Only the kind changes between passes; month, year and situation stay in e, which is used
        // again for the refused period below.
        e.tipo = caso.tipo;
        const selecao::Resultado r = selecao::Executa(conn(), fixtures::ContextoRelatorios(), e);
        EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        EXPECT_FALSE(r.composto);
        // An ASSERT, because the lines after it index the first document and its page; on failure
        // the test ends here.
        ASSERT_EQ(r.documentos.size(), 1u) << caso.tipo;
        ASSERT_EQ(r.documentos[0].pages.size(), 1u) << caso.tipo;
        const QHash<QString, QString> k = caixas(r.documentos[0]);
        for (const auto& [nome, texto] : caso.esperado)
            EXPECT_EQ(k.value(nome), QString::fromUtf8(texto)) << caso.tipo << " " << nome;
    }
    // A period without PARAMETROS: the message, nothing to preview.
    e.mes = "06";
    for (int tipo : {6, 20}) {
        e.tipo = tipo;
        const selecao::Resultado r = selecao::Executa(conn(), fixtures::ContextoRelatorios(), e);
        // On this path the refusal comes back as text in the result, whereas GeraGuia throws it.
        // Both begin with the same message.
        EXPECT_TRUE(r.erro.startsWith(regras::MensagemCompetenciaSefip())) << r.erro.toStdString();
        EXPECT_TRUE(r.documentos.empty());
    }
}

// The computation alone, over event rows and a table row built here.
struct Lanc {
    // One posting of one employee. Several rows with the same servidor describe one person, who is
    // counted once.
    const char* servidor;
    const char* evento;
    // In cents. The amount feeds the employee's contribution, the balance feeds the contribution
    // base in box 5, and patronal feeds the employer's share.
    qint64 valor, saldo, patronal;
    // May be a null pointer, which rows turns into a null string: an employee with no bond
    // recorded, who is still counted in box 6 of the filtered guide.
    const char* vinculo;
    const char* situacao;
    const char* rpps;
    // A monthly figure repeated on each row of the employee, so it must be taken once and not
    // summed over the rows.
    qint64 maternidade;
};

std::vector<folha::LinhaContribuicao> rows(std::initializer_list<Lanc> ls) {
    std::vector<folha::LinhaContribuicao> r;
    // The braces fill the row by position, so the order here has to follow the order of the fields
    // in LinhaContribuicao. Only the four amounts are converted from cents.
    for (const Lanc& l : ls)
        r.push_back({l.servidor, l.evento, Decimal::fromCents(l.valor), Decimal::fromCents(l.saldo),
                     Decimal::fromCents(l.patronal), l.vinculo ? QString::fromLatin1(l.vinculo) : QString(), l.situacao,
                     l.rpps, Decimal::fromCents(l.maternidade)});
    return r;
}

// Builds a table row without a database. Rates are in hundredths of a percent, so 750 means 7,50%,
// while the FAP factor comes in as a Decimal with its own scale.
regras::LinhaTabela tabelaINSS(std::vector<qint64> aliquotas, qint64 patronal, qint64 rat, Decimal fap) {
    QStringList cols;
    std::vector<db::Value> v;
    // The four rate columns are always present and the ones not given hold zero. A zero rate is
    // not printed: {750, 900} gives "7,50% 9,00%" in box 9.
    for (int k = 0; k < 4; ++k) {
        cols << QStringLiteral("N_ALIQUOTA%1").arg(k + 1);
        v.push_back(c(k < int(aliquotas.size()) ? aliquotas[size_t(k)] : 0));
    }
    // Names and values are paired by position, so the pushes below must keep the order of these
    // four columns.
    cols << "N_INSS_PATRONAL" << "N_INSS_RAT" << "N_INSS_FAP" << "D_DATA";
    v.push_back(c(patronal));
    v.push_back(c(rat));
    v.push_back(fap);
    v.push_back(QDate(2019, 1, 1));
    return regras::LinhaTabela(cols, v);
}

TEST(GuiaINSSCalculo, Boxes) {
    // 100000000 with eight decimal places is 1, the factor that leaves RAT as it is; 50000000
    // further down is 0,5.
    const Decimal um(100000000, 8);
    struct Caso {
        const char* nome;
        std::vector<folha::LinhaContribuicao> financeiro;
        // An empty optional stands for a period with no table row. The INSS form then prints no
        // band rates and takes its RAT as zero, and the calculation still goes through.
        std::optional<regras::LinhaTabela> tabela;
        FormaGuia forma;
        // Lists just the boxes a case is about; the others are not checked. An expected "" is met
        // by a blank box and by a missing one alike.
        QHash<QString, QString> esperado;
    };
    // The total may fall below zero: with maternity of 300,00 and no contribution, box 20 is
    // -300,00. With deductions it is 110,00 + 200,00 + 20,00 - 50,00 - 40,00 = 240,00, where event
    // 898 goes to box 16 and 788 to box 18. On the own-regime guide, 997 and 994 give 165,00 +
    // 210,00, less 20,00 and 100,00 = 255,00; the 998 row adds no amount there, but its employee
    // is counted. The 18-box form takes 70,00 from event 887 and ignores the monthly 100,00:
    // 110,00 + 140,00 - 70,00 = 180,00.
    const Caso casos[] = {
        {"FAP 0 zeroes RAT",
         rows({{"1", "998", 11000, 100000, 20000, "1", "", "N", 0}}),
         tabelaINSS({750}, 2000, 200, Decimal()), FormaGuia::Periodo,
         {{"camp11", "0,00%"}, {"camp15", "0,00"}, {"camp20", "310,00"}}},
        {"two bands give two rates",
         rows({}), tabelaINSS({750, 900}, 2000, 200, um), FormaGuia::Periodo,
         {{"camp9", "7,50% 9,00%"}}},
        {"998 and 995 of one period both enter, the employee once",
         rows({{"1", "995", 5000, 50000, 10000, "1", "", "N", 0}, {"1", "998", 11000, 100000, 20000, "1", "", "N", 0}}),
         tabelaINSS({750}, 2000, 200, um), FormaGuia::Periodo,
         {{"camp5", "1.500,00"}, {"camp6", "00001"}, {"camp13", "160,00"}, {"camp14", "300,00"}, {"camp15", "30,00"}}},
        {"counted without 998/995; bonds 4 and 5; maternity once per employee",
         rows({{"1", "100", 100000, 0, 0, "4", "", "N", 30000}, {"1", "150", 1000, 0, 0, "4", "", "N", 30000},
               {"2", "100", 100000, 0, 0, "5", "", "N", 0}, {"3", "100", 100000, 0, 0, nullptr, "", "N", 0}}),
         tabelaINSS({750}, 2000, 200, um), FormaGuia::Periodo,
         {{"camp6", "00001"}, {"camp7", "00001"}, {"camp8", "00001"}, {"camp17", "300,00"}, {"camp20", "-300,00"}}},
        {"family and sickness deducted",
         rows({{"1", "788", 4000, 0, 0, "1", "", "N", 0}, {"1", "898", 5000, 0, 0, "1", "", "N", 0},
               {"1", "998", 11000, 100000, 20000, "1", "", "N", 0}}),
         tabelaINSS({750}, 2000, 200, um), FormaGuia::Periodo,
         {{"camp16", "50,00"}, {"camp18", "40,00"}, {"camp20", "240,00"}}},
        {"maternity of an own-regime employee is not on the INSS guide",
         rows({{"1", "998", 11000, 100000, 20000, "1", "", "S", 30000}}),
         tabelaINSS({750}, 2000, 200, um), FormaGuia::Periodo,
         {{"camp17", "0,00"}, {"camp20", "330,00"}}},
        {"no table row: empty rates, zero RAT",
         rows({{"1", "998", 11000, 100000, 20000, "1", "", "N", 0}}), std::nullopt, FormaGuia::Periodo,
         {{"camp9", ""}, {"camp10", "0,00%"}, {"camp11", "0,00%"}, {"camp15", "0,00"}}},
        {"RAT value rounded only by the mask",
         rows({{"1", "998", 0, 33333, 0, "1", "", "N", 0}, {"2", "998", 0, 33333, 0, "1", "", "N", 0}}),
         tabelaINSS({}, 0, 150, um), FormaGuia::Periodo,
         // 666,66 × 1,5% = 9,9999: each employee alone would give 5,00 + 5,00
         {{"camp15", "10,00"}, {"camp20", "10,00"}}},
        {"RPPS: 997 and 994 both enter, no RAT, own-regime maternity",
         rows({{"1", "994", 5500, 50000, 7000, "1", "", "S", 10000}, {"1", "997", 11000, 100000, 14000, "1", "", "S", 10000},
               {"1", "897", 2000, 0, 0, "1", "", "S", 10000}, {"2", "998", 9000, 100000, 20000, "1", "", "N", 5000}}),
         std::nullopt, FormaGuia::Rpps,
         {{"camp5", "1.500,00"}, {"camp6", "00002"}, {"camp13", "165,00"}, {"camp14", "210,00"}, {"camp15", "0,00"},
          {"camp16", "20,00"}, {"camp17", "100,00"}, {"camp20", "255,00"}}},
        {"RPPS 49: maternity only from 887, 18 boxes",
         rows({{"1", "887", 7000, 0, 0, "1", "", "S", 10000}, {"1", "997", 11000, 100000, 14000, "1", "", "S", 10000}}),
         std::nullopt, FormaGuia::RppsPeriodo,
         {{"camp5", "1.000,00"}, {"camp12", "110,00"}, {"camp13", "140,00"}, {"camp15", "70,00"}, {"camp18", "180,00"},
          {"camp20", ""}, {"camp11", ""}}},
        {"RPPS 50 classifies by functional situation",
         rows({{"1", "100", 0, 0, 0, "4", "APOSENTADO", "S", 0}}), std::nullopt, FormaGuia::RppsFaixaCentros,
         {{"camp6", "00000"}, {"camp7", "00001"}}},
        {"range copies classify by functional situation and take RAT alone",
         rows({{"1", "998", 0, 100000, 0, nullptr, "TRABALHANDO", "N", 0}, {"2", "100", 0, 0, 0, nullptr, "APOSENTADO", "N", 0},
               {"3", "100", 0, 0, 0, nullptr, "PENSIONISTA", "N", 0}, {"4", "100", 0, 0, 0, nullptr, "CEDIDO", "N", 0}}),
         tabelaINSS({750}, 2000, 200, Decimal(50000000, 8)), FormaGuia::FaixaCentros,
         {{"camp6", "00001"}, {"camp7", "00001"}, {"camp8", "00001"}, {"camp11", "2,00%"}, {"camp15", "20,00"}}},
    };
    for (const Caso& caso : casos) {
        // The form decides everything that varies: the regime, how employees are sorted into boxes
        // 6 to 8 and whether FAP applies. In the range case four employees add up to three in
        // those boxes, since CEDIDO belongs to none, and RAT stays at 2,00% although the factor is
        // 0,5.
        const RegraGuia regra = RegraGuiaDe(caso.forma);
        folha::Contribuicoes figuras;
        figuras.regime = regra.regime;
        figuras.tabela = caso.tabela;
        // The regime given here must be the one stored in the figures, because it chooses the
        // events to sum: 998 and 995 for INSS, 997 and 994 for the own regime.
        figuras.servidores = folha::SomaContribuicoes(caso.financeiro, regra.regime);
        const QHash<QString, QString> k = TextosCaixas(CalculaGuia(figuras, regra), GuiaDezoitoCaixas(caso.forma));
        // The loop runs over the expected boxes, so extra boxes in the result go unnoticed.
        for (auto i = caso.esperado.cbegin(); i != caso.esperado.cend(); ++i)
            EXPECT_EQ(k.value(i.key()), i.value()) << caso.nome << " " << i.key().toStdString();
    }
}

// EDUARDO's May is "DEMITIDO", with an instalment and a rescission typed
// into it and kept: nothing was paid, so no guide counts him, whichever
// situation the clerk chose; ANA and BRUNO, active, are counted as ever.
TEST(GuiaMesNaoTrabalhado, CountsOnlyTheActiveMonths) {
    fixtures::FolhaDatabase db;
    fixtures::PreencheRelatorios(db.connection());
    fixtures::AcrescentaMesNaoTrabalhado(db.connection());
    // The range forms take their bounds from UM and DOIS and carry no situation, so this map is
    // written by hand.
    const Parametros centros{{"MES", "05"}, {"ANO", "2019"}, {"UM", "0001"}, {"DOIS", "0002"}};
    // Asking for "DEMITIDO" selects exactly the employee who must be left out, so both boxes are
    // zero. The own-regime case counts two people over a base of 0,00, as the active ones have no
    // own-regime postings in May.
    const struct {
        const char* nome;
        FormaGuia forma;
        Parametros parametros;
        const char* servidores;   // box 6
        const char* base;         // box 5
    } casos[] = {
        {"INSS, every situation", FormaGuia::Periodo, periodo("05", "0"), "00002", "5.000,00"},
        {"INSS, the dismissed", FormaGuia::Periodo, periodo("05", "DEMITIDO"), "00000", "0,00"},
        {"RPPS, every situation", FormaGuia::Rpps, periodo("05", "0"), "00002", "0,00"},
        {"INSS, centres", FormaGuia::FaixaCentros, centros, "00002", "5.000,00"},
    };
    for (const auto& k : casos) {
        const QHash<QString, QString> c = caixas(guia(db.connection(), k.parametros, k.forma));
        EXPECT_EQ(c.value("camp6"), k.servidores) << k.nome;
        EXPECT_EQ(c.value("camp5"), k.base) << k.nome;
    }
}

// Cases that change the data: their own copy of the fixture.
TEST(GuiaINSSDados, TableInForceRangesAndMaternity) {
    fixtures::FolhaDatabase db;
    fixtures::PreencheRelatorios(db.connection());
    // The steps from here on share this connection, and each statement stays in effect for the
    // guides generated after it.
    db::Connection& cn = db.connection();

    // A row dated after May changes nothing for 05/2019; the thirteenth (SEFIP
    // 12/2019) reads the row in force on 31/12/2019.
    cn.execute("INSERT INTO INSS (IDINSS, D_DATA, N_ALIQUOTA1, N_INSS_PATRONAL, N_INSS_RAT, N_INSS_FAP) VALUES (?, ?, ?, ?, ?, ?)",
               {t("0002"), QDate(2019, 6, 1), c(800), c(2200), c(300), Decimal(100000000, 8)});
    // Month 13 holds the thirteenth salary, with contribution event 995 on a base of 1.000,00.
    // Only this employee gets such a row.
    cn.execute("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, AUTOMATICA, I_PRAZO, I_PRAZOT, N_VALOR, N_SALDO,"
               " N_VALORPATRONAL) VALUES ('00000001', '13', '2019', '995', 'D', 'S', 999, 999, ?, ?, ?)",
               {c(11000), c(100000), c(20000)});
    QHash<QString, QString> maio = caixas(guia(cn, periodo()));
    EXPECT_EQ(maio.value("camp9"), "7,50% 9,00% 12,00% 14,00%");
    EXPECT_EQ(maio.value("camp10"), "20,00%");
    const QHash<QString, QString> decimo = caixas(guia(cn, periodo("13", "0")));
    // The competence printed is the SEFIP month kept in PARAMETROS, so the guide of month 13 shows
    // 12/2019.
    EXPECT_EQ(decimo.value("camp12"), "12/2019");
    EXPECT_EQ(decimo.value("camp9"), "8,00%");
    EXPECT_EQ(decimo.value("camp10"), "22,00%");
    // The new table row has RAT 3,00% and factor 1: 1.000,00 x 3,00% = 30,00.
    EXPECT_EQ(decimo.value("camp15"), "30,00");
    EXPECT_EQ(decimo.value("camp6"), "00001");

    // FAP 0,5: the filtered form halves RAT, the range copy takes it alone.
    cn.execute("UPDATE INSS SET N_INSS_FAP = ? WHERE IDINSS = '0001'", {Decimal(50000000, 8)});
    // 2,00% x 0,5 = 1,00%. The update touches row 0001, the one in force in May.
    EXPECT_EQ(caixas(guia(cn, periodo())).value("camp11"), "1,00%");
    // Equal bounds select a single centre. It holds 3.000,00 of the base, and location 0002 below
    // holds the other 2.000,00, together the 5.000,00 of the unrestricted guide.
    const report::Document faixa = guia(cn, {{"MES", "05"}, {"ANO", "2019"}, {"UM", "0001"}, {"DOIS", "0001"}},
                                        FormaGuia::FaixaCentros, QStringLiteral("ADMINISTRACAO"));
    const QHash<QString, QString> f = caixas(faixa);
    EXPECT_EQ(f.value("camp2"), "ADMINISTRACAO");
    EXPECT_EQ(f.value("camp6"), "00001");
    EXPECT_EQ(f.value("camp11"), "2,00%");
    EXPECT_EQ(f.value("camp5"), "3.000,00");
    const QHash<QString, QString> loc = caixas(guia(cn, {{"MES", "05"}, {"ANO", "2019"}, {"UM", "0002"}, {"DOIS", "0002"}},
                                                    FormaGuia::FaixaLocacoes, QStringLiteral("ESCOLA")));
    // The caption of box 2 follows the form: cost centre on the centre and period guides, location
    // on this one.
    EXPECT_EQ(loc.value("Legenda2"), QString::fromUtf8("2 - Locação"));
    EXPECT_EQ(loc.value("camp5"), "2.000,00");

    // Maternity: on the INSS guide only for employees outside the own regime.
    cn.execute("UPDATE MENSAL SET N_VLRMATERNIDADE = ? WHERE IDSERVIDOR = '00000002' AND MES = '05'", {c(20000)});
    EXPECT_EQ(caixas(guia(cn, periodo())).value("camp17"), "200,00");
    EXPECT_EQ(caixas(guia(cn, periodo(), FormaGuia::Rpps)).value("camp17"), "0,00");
    // Changing this flag moves the 200,00 from one guide to the other; the four checks around it
    // show that the amount is never on both.
    cn.execute("UPDATE MENSAL SET DESCONTA_RPPS = 'S' WHERE IDSERVIDOR = '00000002' AND MES = '05'", {});
    EXPECT_EQ(caixas(guia(cn, periodo())).value("camp17"), "0,00");
    EXPECT_EQ(caixas(guia(cn, periodo(), FormaGuia::Rpps)).value("camp17"), "200,00");

    // Bonds 4 and 5 in boxes 7 and 8.
    cn.execute("UPDATE SERVIDORES SET IDVINCULO = '4' WHERE IDSERVIDOR = '00000001'", {});
    cn.execute("UPDATE SERVIDORES SET IDVINCULO = '5' WHERE IDSERVIDOR = '00000002'", {});
    const QHash<QString, QString> v = caixas(guia(cn, periodo()));
    // Both active employees now have bond 4 or 5, so nobody is left for box 6.
    EXPECT_EQ(v.value("camp6"), "00000");
    EXPECT_EQ(v.value("camp7"), "00001");
    EXPECT_EQ(v.value("camp8"), "00001");

    // The 18-box RPPS guide: every ATIVO employee, maternity from 887 only.
    cn.execute("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, AUTOMATICA, I_PRAZO, I_PRAZOT, N_VALOR, N_SALDO,"
               " N_VALORPATRONAL) VALUES ('00000002', '05', '2019', ?, 'D', 'S', 999, 999, ?, ?, ?)",
               {t("997"), c(22000), c(200000), c(28000)});
    cn.execute("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, AUTOMATICA, I_PRAZO, I_PRAZOT, N_VALOR, N_SALDO,"
               " N_VALORPATRONAL) VALUES ('00000002', '05', '2019', ?, 'C', 'S', 999, 999, ?, 0, 0)",
               {t("887"), c(3000)});
    // The 200,00 of monthly maternity set earlier is still in the data, so 30,00 in box 15 proves
    // that this form reads event 887 instead.
    const report::Document g49 = guia(cn, {{"MES", "05"}, {"ANO", "2019"}}, FormaGuia::RppsPeriodo, QStringLiteral("G E R A L"));
    const QHash<QString, QString> r49 = caixas(g49);
    // With 18 boxes the numbering shifts: the competence is box 11, the employee's share box 12
    // and the total box 18. The total is 220,00 + 280,00 - 30,00 = 470,00. The counts in boxes 6
    // to 8 reflect the bonds changed above.
    const std::pair<const char*, const char*> e49[] = {
        {"QRLabel1", "RPPS - REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL"}, {"camp2", "G E R A L"}, {"camp11", "05/2019"},
        {"Legenda11", "11 - Competência"}, {"Legenda18", "18 - ( = ) Valor Líquido"}, {"camp5", "2.000,00"},
        {"camp6", "00000"}, {"camp7", "00001"}, {"camp8", "00001"}, {"camp9", "11,00%"}, {"camp10", "14,00%"},
        {"camp12", "220,00"}, {"camp13", "280,00"}, {"camp15", "30,00"}, {"camp18", "470,00"},
    };
    for (const auto& [nome, texto] : e49) EXPECT_EQ(r49.value(nome), QString::fromUtf8(texto)) << nome;
    // contains is needed here, since value would give the same empty text for a blank box as for
    // one that was never placed.
    EXPECT_FALSE(r49.contains("camp19"));
    EXPECT_FALSE(r49.contains("Legenda20"));
    EXPECT_EQ(caixas(guia(cn, {{"MES", "05"}, {"ANO", "2019"}, {"UM", "0002"}, {"DOIS", "0002"}}, FormaGuia::RppsFaixaLocacoes,
                          QStringLiteral("ESCOLA")))
                  .value("Legenda2"),
              QString::fromUtf8("2 - Locação"));

    // An empty SEFIP month refuses the guide.
    cn.execute("UPDATE PARAMETROS SET MES_SEFIP = NULL WHERE MES = '13' AND ANO = '2019'", {});
    // The same request produced a guide earlier in this test, so the emptied month alone causes
    // the refusal. The step comes last because it makes month 13 unusable.
    EXPECT_THROW(guia(cn, periodo("13", "0")), ErroCompetenciaSefip);
}

}  // namespace

}  // namespace test_Guias
