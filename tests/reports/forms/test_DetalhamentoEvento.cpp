// The INSS and RPPS event detail reports on the report fixture.
#include <gtest/gtest.h>

#include "reports/forms/DetalhamentoEvento.h"
#include "reports/forms/Guias.h"
#include "reports/selection/FiltroRelatorio.h"
#include "rules/Periodos.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"

namespace test_DetalhamentoEvento {

using namespace relatorios;

namespace {

// The statements run in list order inside one transaction with a single commit at the end, so a
// later one can build on rows written by an earlier one. Tests call this before generating the
// report that is to see the rows.
void exec(db::Connection& conn, const QStringList& sqls) {
    db::Transaction tr(conn);
    for (const QString& sql : sqls) {
        db::Statement s(tr, sql);
        s.execute();
    }
    tr.commit();
}

// Each instance of a band as item name -> text, in print order.
std::vector<QHash<QString, QString>> bandas(const report::Document& d, const QString& banda) {
    std::vector<QHash<QString, QString>> v;
    // Bands are gathered across page borders, so an index into the result counts over the whole
    // document and not within a page. A name that occurs nowhere gives an empty vector.
    for (const report::Page& p : d.pages)
        for (const report::BandInstance& b : p.bands)
            if (b.name == banda) {
                QHash<QString, QString> h;
                // Items of another kind than text are left out, so looking one up later gives the
                // same result as a name that does not exist. If a band held two text items of the
                // same name, the later one would replace the earlier.
                for (const report::Item& i : b.items)
                    if (i.kind == report::Item::Kind::Text) h.insert(i.name, i.text);
                v.push_back(h);
            }
    return v;
}

// Checks just the items listed in esperado; the band may hold others without failing. The
// "<ausente>" default keeps a missing item apart from one that prints an empty text, so expecting
// "" also demands that the item exists. EXPECT instead of ASSERT lets one run report each
// differing item by name.
void confere(const QHash<QString, QString>& banda, const QHash<QString, QString>& esperado) {
    for (auto it = esperado.constBegin(); it != esperado.constEnd(); ++it)
        EXPECT_EQ(banda.value(it.key(), "<ausente>"), it.value()) << it.key().toStdString();
}

// Goes through selecao::Filtros, so the parameters have the form the selection produces. IDEVENTO
// is added just for a non-empty evento: leaving the key out and passing it empty are two different
// inputs, and the test of the empty one inserts the key itself.
Parametros filtro(const QString& mes = "05", const QString& situacao = "ATIVO", const QString& evento = {}) {
    selecao::Filtros f;
    f.MES = mes;
    f.ANO = "2019";
    f.PSITUACAO = situacao;
    Parametros p = selecao::Parametros(f);
    if (!evento.isEmpty()) p.insert("IDEVENTO", evento);
    return p;
}

// Builds the parameter map by hand for the one-employee forms. It carries no situation, so a
// suspended employee has to be turned away by the report and not by the filter.
Parametros servidor(const QString& evento, const QString& id, const QString& mes = "05") {
    return {{"MES", mes}, {"ANO", "2019"}, {"IDEVENTO", evento}, {"IDSERVIDOR", id}};
}

// GoogleTest creates a new fixture object for each test, and SetUp gives it a newly filled
// database. Tests may therefore update and delete rows freely, without an effect on the next test.
class DetalhamentoEvento : public ::testing::Test {
protected:
    // The database object has to exist before PreencheRelatorios, which writes its rows through
    // the connection. conn() dereferences banco_ and so works only from here on.
    void SetUp() override {
        banco_ = std::make_unique<fixtures::FolhaDatabase>();
        fixtures::PreencheRelatorios(banco_->connection());
    }
    db::Connection& conn() { return banco_->connection(); }
    // The last argument is the selection text printed in the header. It is the same for each call,
    // also when the parameters ask for another situation, so it says nothing about which rows were
    // selected.
    report::Document gera(FormaDetalhamento forma, const Parametros& p, const QString& titulo = "Titulo do menu") {
        return GeraDetalhamento(conn(), fixtures::ContextoRelatorios(), forma, p, titulo, " Situação : ATIVO");
    }
    std::unique_ptr<fixtures::FolhaDatabase> banco_;
};

TEST_F(DetalhamentoEvento, InssOfThePeriodWithItsCollectionStatement) {
    const report::Document d = gera(FormaDetalhamento::Inss, filtro(), "INSS - Detalhamento de Evento");
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(d.setup.orientation, report::Orientation::Landscape);
    const auto cab = bandas(d, "PageHeaderBand1");
    ASSERT_EQ(cab.size(), 1u);
    confere(cab[0], {{"Titulo", "INSS - Detalhamento de Evento"}, {"Exercicio", "Folha : 05/2019"},
                     {"Selecionado", QString::fromUtf8(" Situação : ATIVO")}});
    // In this form the page number is not in the page header but in the page footer, as
    // QRSysData4, which is checked further down.
    EXPECT_FALSE(cab[0].contains("QRSysData3"));
    const auto mestre = bandas(d, "DetailBand1");
    ASSERT_EQ(mestre.size(), 1u);
    // TR counts the two employees with a posting of event 998. The event is a deduction, so its
    // amount stands in T2 and T1 stays blank: 330,00 + 160,00 = 490,00.
    confere(mestre[0], {{"IDEVENTO", "998"}, {"EVENTO", "INSS"}, {"TIPO", "D"}, {"TR", "2"}, {"T1", ""}, {"T2", "490,00"}});
    EXPECT_EQ(bandas(d, "GroupHeaderBand1").size(), 1u);
    EXPECT_TRUE(report::dump(d).contains(QString::fromUtf8("\"DETALHAMENTO DA BASE DE CÁLCULO\"")));
    EXPECT_TRUE(report::dump(d).contains(QString::fromUtf8("\"Base de Cálculo Patronal\"")));
    const auto base = bandas(d, "QRSubDetail1");
    ASSERT_EQ(base.size(), 1u);
    // D1 is the full base, 3.000,00 + 2.000,00, and D2 the part within the ceiling. They are equal
    // here because the fixture data put nothing above the ceiling; BaseWithinTheCeiling covers the
    // case where they differ.
    confere(base[0], {{"IDEVENTO", "100"}, {"EVENTO", "SALARIO BASE"}, {"QUANTIDADE", "2"}, {"D1", "5.000,00"},
                      {"D2", "5.000,00"}});
    const auto totais = bandas(d, "GroupFooterBand1");
    ASSERT_EQ(totais.size(), 1u);
    // The rates apply to the base of 5.000,00: 20 % employer is 1.000,00, and RAT 2,00 × FAP 1,00
    // = 2 % is 100,00, together 22 % or 1.100,00. The net adds the retained amount and takes off
    // the benefits: 490,00 + 1.000,00 + 100,00 - 50,00 = 1.540,00.
    confere(totais[0], {
        {"Registros", "Total de Registros   : 000001"}, {"Servidores", "Total de Servidores  : 000002"},
        {"DD0", "2"}, {"DD1", "5.000,00"}, {"DD2", "5.000,00"},
        {"LPatronal", "20,00"}, {"LPatronal2", "1.000,00"}, {"LRat", "2,00"}, {"LFap", "1,00"}, {"LRatFap", "2,00"},
        {"LRatFap2", "100,00"}, {"LPatronalRAT", "22,00"}, {"LPatronalRAT2", "1.100,00"},
        {"LINSSFaixa", " %7,50 %9,00 %12,00 %14,00"}, {"LValorINSSRetido", "490,00"},
        {"LINSSFaixaTexto", "%Aliquotas INSS"}, {"LValorINSSRetidoTexto", "Retido Segurado"},
        {"QRLabel25", "[ + ] Segurado"}, {"LValorINSSRetido2", "490,00"},
        {"QRLabel26", "[ + ] Patronal"}, {"LPatronal3", "1.000,00"},
        {"QRLabel27", "[ + ] RAT"}, {"LRatFap3", "100,00"},
        {"QRLabel28", QString::fromUtf8("[ - ] Salário Família")}, {"LSalarioFamilia", "50,00"},
        {"QRLabel29", QString::fromUtf8("[ - ] Salário Maternidade")}, {"LSalarioMaternidade", "0,00"},
        {"QRLabel30", QString::fromUtf8("[ - ] Auxílio Doença")}, {"LAuxilioDoenca", "0,00"},
        {"QRLabel31", "[ = ] Valor Líquido"}, {"LValorLiquido", "1.540,00"},
    });
    // The statement's net is what the INSS guide collects for the same selection.
    const report::Document guia = GeraGuia(conn(), fixtures::ContextoRelatorios(), FormaGuia::Periodo, filtro(), "");
    // The guide is built by another function, GeraGuia, so a change to the rates, the rounding or
    // the selection in just one of the two reports shows up here.
    EXPECT_TRUE(report::dump(guia).contains("camp20=\"1.540,00\""));
    EXPECT_EQ(bandas(d, "PageFooterBand1").size(), 1u);
    EXPECT_EQ(bandas(d, "PageFooterBand1")[0].value("QRSysData4"), QString::fromUtf8("Pág.  1"));
    // This loop passes silently when the item is not found. That it is present was already settled
    // by the LValorLiquido entry compared above.
    for (const report::BandInstance& b : d.pages[0].bands) {
        if (b.name != "GroupFooterBand1") continue;
        for (const report::Item& i : b.items) {
            if (i.name == "LValorLiquido") {
                EXPECT_EQ(i.font.family, "Courier New");
            }
        }
    }

    // No posting of the events for the selection: no pages.
    EXPECT_TRUE(gera(FormaDetalhamento::Inss, filtro("06")).pages.empty());
    // Printing after previewing: the same figures.
    EXPECT_EQ(report::dump(gera(FormaDetalhamento::Inss, filtro(), "INSS - Detalhamento de Evento")), report::dump(d));
}

TEST_F(DetalhamentoEvento, EachContributionShowsItsOwnBaseAndTheLastStatementCountsEachBaseOnce) {
    // Employee 00000001 gets a second contribution with a base of its own: 11 % of the 1.000,00
    // posted as event 200 is the 110,00 of event 995. The EVENTOS_BASE row is what ties the two
    // together; the fixture's link from 998 to 100 stays as it is.
    exec(conn(), {"INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('995', '200')",
                  "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR) VALUES"
                  " ('00000001', '05', '2019', '200', 'C', 1000)",
                  "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR) VALUES"
                  " ('00000001', '05', '2019', '995', 'D', 110)"});
    const report::Document d = gera(FormaDetalhamento::Inss, filtro());
    const auto mestre = bandas(d, "DetailBand1");
    ASSERT_EQ(mestre.size(), 2u);
    confere(mestre[0], {{"IDEVENTO", "995"}, {"TR", "1"}, {"T2", "110,00"}});
    confere(mestre[1], {{"IDEVENTO", "998"}, {"TR", "2"}, {"T2", "490,00"}});
    // The base rows print in order under their own master: 200 under 995, 100 under 998.
    const auto base = bandas(d, "QRSubDetail1");
    ASSERT_EQ(base.size(), 2u);
    confere(base[0], {{"IDEVENTO", "200"}, {"QUANTIDADE", "1"}, {"D1", "1.000,00"}});
    confere(base[1], {{"IDEVENTO", "100"}, {"QUANTIDADE", "2"}, {"D1", "5.000,00"}});
    const auto totais = bandas(d, "GroupFooterBand1");
    ASSERT_EQ(totais.size(), 2u);
    // First statement, with event 995 alone: 20 % and 2 % of 1.000,00 give 200,00 and 20,00, and
    // 110,00 + 200,00 + 20,00 - 50,00 of family allowance leaves 280,00.
    confere(totais[0], {{"DD1", "1.000,00"}, {"LValorINSSRetido2", "110,00"}, {"LPatronal3", "200,00"},
                        {"LRatFap3", "20,00"}, {"LValorLiquido", "280,00"}});
    // The totals run on from the first statement: the base is 1.000,00 + 5.000,00 and DD0 is 1 + 2
    // = 3 postings, while Servidores stays at 2 because one employee has both events. The
    // allowance is not accumulated: 600,00 + 1.200,00 + 120,00 - 50,00 = 1.870,00, where taking it
    // off once per statement would give 1.820,00.
    confere(totais[1], {{"Registros", "Total de Registros   : 000002"}, {"Servidores", "Total de Servidores  : 000002"},
                        {"DD0", "3"}, {"DD1", "6.000,00"}, {"LValorINSSRetido2", "600,00"}, {"LPatronal3", "1.200,00"},
                        {"LRatFap3", "120,00"}, {"LValorLiquido", "1.870,00"}});
    // A new page starts only at the column header's next master row: one page here.
    EXPECT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(bandas(d, "ColumnHeaderBand1").size(), 1u);
}

TEST_F(DetalhamentoEvento, BaseWithinTheCeiling) {
    // ANA 10,5 % above the ceiling; BRUNO without the percentage is left out of the column.
    exec(conn(), {"UPDATE MENSAL SET N_INSS_ACIMA = 10.5 WHERE IDSERVIDOR = '00000001'",
                  "UPDATE MENSAL SET N_INSS_ACIMA = NULL WHERE IDSERVIDOR = '00000002'"});
    const report::Document d = gera(FormaDetalhamento::Inss, filtro());
    const auto base = bandas(d, "QRSubDetail1");
    ASSERT_EQ(base.size(), 1u);
    // D2 is 3.000,00 × (100 - 10,5) % = 2.685,00. The employee whose percentage is NULL adds
    // nothing to D2, yet his 2.000,00 still count in D1.
    confere(base[0], {{"D1", "5.000,00"}, {"D2", "2.685,00"}});
    confere(bandas(d, "GroupFooterBand1").at(0), {{"DD2", "2.685,00"}});

    // One employee: the retained amount comes from the base within the ceiling, the employer's from the full base.
    exec(conn(), {"UPDATE MENSAL SET N_INSS_ACIMA = 33.333333 WHERE IDSERVIDOR = '00000001'"});
    // The 660,00 of the employer is 22 % of the full 3.000,00; taken from the reduced base it
    // would be 440,00. The percentage with six decimals makes the products uneven, so the test
    // also covers their rounding to cents.
    const report::Document s = gera(FormaDetalhamento::InssServidor, servidor("998", "00000001"));
    // 3.000,00 × 66,666667 % = 2.000,00001; 11 % of it 220,0000011
    confere(bandas(s, "SummaryBand1").at(0), {{"DD2", "2.000,00"}, {"LValorINSSRetido", "220,00"}, {"LValorPatronal", "660,00"}});
}

TEST_F(DetalhamentoEvento, OneEmployeeOfEachRegime) {
    // Puts two employees under RPPS at 11 %: 00000002 with 220,00 on the fixture's base of
    // 2.000,00, and 00000003, who is suspended, with 110,00 on a new base of 1.000,00. The
    // postings of the suspended one are needed to show that it is the situation, not a lack of
    // data, that keeps him out.
    exec(conn(), {"INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('997', '100')",
                  "UPDATE MENSAL SET DESCONTA_RPPS = 'S', N_RPPS_ALIQUOTA = 11 WHERE IDSERVIDOR IN ('00000002', '00000003')",
                  "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR) VALUES"
                  " ('00000002', '05', '2019', '997', 'D', 220)",
                  "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR) VALUES"
                  " ('00000003', '05', '2019', '100', 'C', 1000)",
                  "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR) VALUES"
                  " ('00000003', '05', '2019', '997', 'D', 110)"});
    struct Caso {
        const char* nome;
        FormaDetalhamento forma;
        Parametros p;
        QHash<QString, QString> mestre;
        QHash<QString, QString> base;
        QHash<QString, QString> totais;
    };
    // INSS for one employee uses 22 % of 3.000,00 = 660,00, and RPPS 14 % of 2.000,00 = 280,00.
    // With situation "0" the suspended employee joins in: 220,00 + 110,00 = 330,00 retained and 14
    // % of 3.000,00 = 420,00. With "ATIVO" he drops out and the figures fall back to 220,00 and
    // 280,00.
    const Caso casos[] = {
        {"78: ANA's INSS", FormaDetalhamento::InssServidor, servidor("998", "00000001"),
         {{"IDEVENTO", "998"}, {"TR", "1"}, {"T2", "330,00"}},
         {{"IDEVENTO", "100"}, {"QUANTIDADE", "1"}, {"D1", "3.000,00"}, {"D2", "3.000,00"}},
         {{"Registros", "Total de Registros  : 000001"}, {"Servidores", "Total de Servidores : 000001"}, {"DD0", "1"},
          {"DD1", "3.000,00"}, {"DD2", "3.000,00"}, {"LPatronal", "20,00"}, {"LINSSFaixaTexto", "%Aliquota INSS"},
          {"LINSSFaixa", "11,00"}, {"LRat", "2,00"}, {"LFap", "1,00"}, {"LRatFap", "2,00"},
          {"LValorINSSRetidoTexto", "Retido do Servidor"}, {"LValorINSSRetido", "330,00"}, {"LPatronalTotal", "22,00"},
          {"LPatronalTotal2", "22,00"}, {"LValorPatronal", "660,00"}}},
        {"80: BRUNO's RPPS", FormaDetalhamento::RppsServidor, servidor("997", "00000002"),
         {{"IDEVENTO", "997"}, {"TR", "1"}, {"T2", "220,00"}},
         {{"IDEVENTO", "100"}, {"D1", "2.000,00"}, {"D2", "2.000,00"}},
         {{"Servidores", "Total de Servidores : 000001"}, {"DD1", "2.000,00"}, {"DD2", "2.000,00"}, {"LPatronal", "14,00"},
          {"LPatronal2", "14,00"}, {"LValorPatronal", "280,00"}, {"LINSSFaixaTexto", "%Aliquota RPPS"},
          {"LINSSFaixa", "11,00"}, {"LValorINSSRetido", "220,00"}}},
        {"79: the chosen event for every situation", FormaDetalhamento::Rpps, filtro("05", "0", "997"),
         {{"IDEVENTO", "997"}, {"TR", "2"}, {"T2", "330,00"}},
         {{"IDEVENTO", "100"}, {"QUANTIDADE", "2"}, {"D1", "3.000,00"}},
         {{"Registros", "Total de Registros  : 000001"}, {"Servidores", "Total de Servidores : 000002"},
          {"DD1", "3.000,00"}, {"LPatronal", "14,00"}, {"LValorPatronal", "420,00"}}},
        {"79: active only", FormaDetalhamento::Rpps, filtro("05", "ATIVO", "997"),
         {{"TR", "1"}, {"T2", "220,00"}}, {{"D1", "2.000,00"}},
         {{"Servidores", "Total de Servidores : 000001"}, {"LValorPatronal", "280,00"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const report::Document d = gera(c.forma, c.p);
        // The size checks use ASSERT because the lines after them index element 0, which an empty
        // vector does not have.
        ASSERT_EQ(d.pages.size(), 1u);
        const auto m = bandas(d, "DetailBand1");
        ASSERT_EQ(m.size(), 1u);
        confere(m[0], c.mestre);
        const auto b = bandas(d, "QRSubDetail1");
        ASSERT_EQ(b.size(), 1u);
        confere(b[0], c.base);
        const auto t = bandas(d, "SummaryBand1");
        ASSERT_EQ(t.size(), 1u);
        confere(t[0], c.totais);
        // These forms print their totals once, in SummaryBand1. The collection statement per
        // master event, in GroupFooterBand1, belongs to FormaDetalhamento::Inss.
        EXPECT_TRUE(bandas(d, "GroupFooterBand1").empty());
    }
    // A suspended employee, or an event the employee lacks: no pages.
    EXPECT_TRUE(gera(FormaDetalhamento::RppsServidor, servidor("997", "00000003")).pages.empty());
    EXPECT_TRUE(gera(FormaDetalhamento::InssServidor, servidor("997", "00000001")).pages.empty());
    // No event chosen: the RPPS form lists nothing.
    Parametros semEvento = filtro("05", "0");
    // filtro() leaves the key out for an empty event, so it is inserted here to pass an IDEVENTO
    // that is present but empty.
    semEvento.insert("IDEVENTO", "");
    EXPECT_TRUE(gera(FormaDetalhamento::Rpps, semEvento).pages.empty());
}

TEST_F(DetalhamentoEvento, MasterWithoutBaseEventsKeepsTheDesignCaptions) {
    exec(conn(), {"DELETE FROM EVENTOS_BASE"});
    const report::Document d = gera(FormaDetalhamento::Inss, filtro());
    ASSERT_EQ(d.pages.size(), 1u);
    const auto base = bandas(d, "QRSubDetail1");
    ASSERT_EQ(base.size(), 1u);
    // The sub-detail band still prints once for a master without base rows. Its items are there
    // with blank text; a missing item would read "<ausente>" and fail.
    confere(base[0], {{"IDEVENTO", ""}, {"D1", ""}});
    // The retained amount comes from the postings of the master event and so remains 490,00, while
    // the base and the employer's share are zero. Registros shows its caption without a number,
    // unlike DD0, which prints 0.
    confere(bandas(d, "GroupFooterBand1").at(0), {{"Registros", "Total de Registros  :"}, {"DD0", "0"}, {"DD1", "0,00"},
                                                   {"LPatronal3", "0,00"}, {"LValorLiquido", "0,00"},
                                                   {"LValorINSSRetido2", "490,00"}});
}

TEST_F(DetalhamentoEvento, TableInForceForThePeriod) {
    // A table row from December with another FAP; ANA's contribution in the thirteenth salary.
    exec(conn(), {"INSERT INTO INSS (IDINSS, D_DATA, N_ALIQUOTA1, N_INSS_PATRONAL, N_INSS_RAT, N_INSS_FAP)"
                  " VALUES ('0002', '2019-12-01', 8, 20, 2, 1.5)",
                  "INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, DESCONTA_INSS, N_INSS_ALIQUOTA, N_INSS_ACIMA)"
                  " VALUES ('00000001', '13', '2019', 'ATIVO', 'S', 11, 0)",
                  "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR) VALUES"
                  " ('00000001', '13', '2019', '100', 'C', 3000)",
                  "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR) VALUES"
                  " ('00000001', '13', '2019', '998', 'D', 330)"});
    struct Caso {
        const char* mes;
        QDate data;
        const char* fap;
        const char* faixas;
    };
    // The period's date picks the table row. For May it is 31 May, before the row of 1 December,
    // so the fixture's FAP 1,00 and four brackets hold. Month 13 is dated 31 December, which
    // brings in the new row; that one fills a single rate, so a single bracket is printed.
    const Caso casos[] = {
        {"05", QDate(2019, 5, 31), "1,00", " %7,50 %9,00 %12,00 %14,00"},
        {"13", QDate(2019, 12, 31), "1,50", " %8,00"},   // the SEFIP month of the thirteenth salary
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mes);
        EXPECT_EQ(DataTabelaDetalhamento(conn(), c.mes, "2019"), c.data);
        const report::Document d = gera(FormaDetalhamento::Inss, filtro(c.mes));
        ASSERT_FALSE(d.pages.empty());
        confere(bandas(d, "GroupFooterBand1").back(), {{"LFap", c.fap}, {"LINSSFaixa", c.faixas}});
        const report::Document s = gera(FormaDetalhamento::InssServidor, servidor("998", "00000001", c.mes));
        confere(bandas(s, "SummaryBand1").at(0), {{"LFap", c.fap}});
    }
    // A period above the twelve without SEFIP month: the guides' message, no report.
    try {
        // The throw has to come out of the call itself. If it returns, ADD_FAILURE marks the test
        // as failed; an exception of another type passes this catch and is reported by GoogleTest.
        gera(FormaDetalhamento::Inss, filtro("14"));
        ADD_FAILURE() << "no error";
    } catch (const ErroCompetenciaSefip& e) {
        EXPECT_EQ(e.texto, regras::MensagemCompetenciaSefip("14", "2019"));
    }
}

}  // namespace

}  // namespace test_DetalhamentoEvento
