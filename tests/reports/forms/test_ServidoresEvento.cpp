// Who uses an event: the filtered form, the form without automatic salary and
// the range copies, on the report fixture.
#include <gtest/gtest.h>

#include "reports/forms/ServidoresEvento.h"
#include "reports/selection/FiltroRelatorio.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"

namespace test_ServidoresEvento {

using namespace relatorios;

namespace {

// Each statement runs in a transaction of its own and is committed at once, so the reports
// generated later see the row.
void exec(db::Connection& conn, const char* sql) {
    db::Transaction tr(conn);
    db::Statement s(tr, QString::fromUtf8(sql));
    s.execute();
    tr.commit();
}

// The texts of one item over the band's instances, in print order.
QStringList valores(const report::Document& d, const QString& banda, const QString& item) {
    // An empty list means the item was not printed at all; an item printed without text gives one
    // empty string. The tests for missing header lines and for blank detail lines rely on this
    // difference.
    QStringList v;
    for (const report::Page& p : d.pages)
        for (const report::BandInstance& b : p.bands)
            if (b.name == banda)
                for (const report::Item& i : b.items)
                    if (i.name == item) v << i.text;
    return v;
}

// Builds the filter the way the dialog's fields are named and then adds the event, which is not
// set through Filtros. The situation "0" lifts the restriction to active employees.
Parametros parametros(const QString& evento, const QString& situacao = "ATIVO") {
    selecao::Filtros f;
    f.MES = "05";
    f.ANO = "2019";
    f.PSITUACAO = situacao;
    Parametros p = selecao::Parametros(f);
    p.insert("IDEVENTO", evento);
    return p;
}

// Carries no situation, only the period, the event and the two ends of the range, both included.
Parametros faixa(const QString& evento, const QString& um, const QString& dois) {
    return {{"MES", "05"}, {"ANO", "2019"}, {"IDEVENTO", evento}, {"UM", um}, {"DOIS", dois}};
}

// Two databases are filled once and shared by the tests, which only read them: banco_ holds the
// plain fixture, exemplo_ the same with a few changes. A test that wrote to either would disturb
// the totals of the others.
class ServidoresEvento : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        banco_ = new fixtures::FolhaDatabase;
        fixtures::PreencheRelatorios(banco_->connection());
        // A refund posted as a negative amount, and the automatic-salary switch.
        exemplo_ = new fixtures::FolhaDatabase;
        db::Connection& c = exemplo_->connection();
        fixtures::PreencheRelatorios(c);
        // BRUNO had no posting of event 150 before, so this -20,00 is his only one, next to ANA's
        // 150,00.
        exec(c, "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, I_PRAZO, I_PRAZOT, N_VALOR)"
                " VALUES ('00000002', '05', '2019', '150', 'D', 1, 1, -20)");
        // ANA alone gets the switch on. The next statement sets everybody else to N explicitly, so
        // the form without automatic salary has a definite value to test in each row.
        exec(c, "UPDATE MENSAL SET LANCA_SALARIO = 'S' WHERE IDSERVIDOR = '00000001'");
        exec(c, "UPDATE MENSAL SET LANCA_SALARIO = 'N' WHERE IDSERVIDOR <> '00000001'");
    }
    static void TearDownTestSuite() {
        delete banco_;
        delete exemplo_;
        // Clears the pointers, so nothing keeps the address of a deleted database.
        banco_ = exemplo_ = nullptr;
    }
    // The text in linha ends up in a different header item depending on the form: Selecionado in
    // the filtered one, Titulo2 in the range copy by centre.
    static report::Document gera(FormaServidoresEvento forma, const Parametros& p, const QString& linha = "Linha",
                                 bool exemplo = false) {
        return GeraServidoresEvento(exemplo ? exemplo_->connection() : banco_->connection(),
                                    fixtures::ContextoRelatorios(), forma, p, linha);
    }
    static fixtures::FolhaDatabase* banco_;
    static fixtures::FolhaDatabase* exemplo_;
};
fixtures::FolhaDatabase* ServidoresEvento::banco_ = nullptr;
fixtures::FolhaDatabase* ServidoresEvento::exemplo_ = nullptr;

TEST_F(ServidoresEvento, FilteredFormOfTheInssEvent) {
    const report::Document d = gera(FormaServidoresEvento::Periodo, parametros("998"), " Situação : ATIVO");
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(d.setup.orientation, report::Orientation::Landscape);
    const QStringList cab = report::dumpLines(d).filter("| PageHeaderBand1#");
    ASSERT_EQ(cab.size(), 1);
    // Date and time are compared with constants, which works only because the fixture's context
    // supplies a fixed clock.
    for (const char* s : {"Estado=\"ESTADO DE ALAGOAS\"", "EMPRESA=\"PREFEITURA MUNICIPAL DE EXEMPLO\"",
                          "Titulo=\"Relatório dos Servidores utilizando Evento : 998 - INSS\"",
                          "Exercicio=\"Folha : 05/2019\"", "Selecionado=\" Situação : ATIVO\"", "QRSysData1=\"Pág.  1\"",
                          "QRSysData2=\"05/06/2019\"", "QRSysData3=\"10:30:00\""})
        EXPECT_TRUE(cab[0].contains(QString::fromUtf8(s))) << s << "\n" << cab[0].toStdString();
    EXPECT_FALSE(cab[0].contains("Imagem"));
    // The header without logo: navy organisation, every line centred.
    for (const report::BandInstance& b : d.pages[0].bands) {
        if (b.name == "ColumnHeaderBand1") {
            EXPECT_EQ(b.background, QColor(0xC0, 0xDC, 0xC0));
        }
        if (b.name != "PageHeaderBand1") continue;
        for (const report::Item& i : b.items) {
            if (i.name == "EMPRESA") {
                EXPECT_EQ(i.color, QColor(0, 0, 0x80));
            }
            // Page number, date and time are exempt from the centring rule.
            if (!i.name.startsWith("QRSysData")) {
                EXPECT_EQ(i.align, report::Align::Center) << i.name.toStdString();
            }
        }
    }
    const QStringList titulos = report::dumpLines(d).filter("| ColumnHeaderBand1#");
    ASSERT_EQ(titulos.size(), 1);
    EXPECT_TRUE(titulos[0].contains("\"Dt.Nascimento\"")) << titulos[0].toStdString();
    // The stripes alternate from grey to white, and the whole line is compared, so a new, renamed
    // or reordered column shows up here.
    EXPECT_EQ(report::dumpLines(d).filter("| DetailBand1#"),
              (QStringList{"page 1/1 | DetailBand1#1 bg=#C0C0C0 | IDSERVIDOR=\"00000001\" | SERVIDOR=\"ANA SOUZA\" | "
                           "D_NASCIMENTO=\"10/05/1980\" | CPF=\"123.456.789-09\" | CARGO=\"AUXILIAR\" | I_PRAZO=\"999\" | "
                           "I_PRAZOT=\"999\" | N_VALOR=\"330,00\"",
                           "page 1/1 | DetailBand1#2 bg=#FFFFFF | IDSERVIDOR=\"00000002\" | SERVIDOR=\"BRUNO LIMA\" | "
                           "D_NASCIMENTO=\"20/01/1975\" | CPF=\"987.654.321-00\" | CARGO=\"PROFESSOR\" | I_PRAZO=\"999\" | "
                           "I_PRAZOT=\"999\" | N_VALOR=\"160,00\""}));
    EXPECT_EQ(valores(d, "SummaryBand1", "Registros"), QStringList{"Total de Registros : 000002"});
    // 330,00 + 160,00.
    EXPECT_EQ(valores(d, "SummaryBand1", "TT1"), QStringList{"490,00"});

    // Printing after previewing gives the same totals.
    EXPECT_EQ(report::dump(gera(FormaServidoresEvento::Periodo, parametros("998"), " Situação : ATIVO")), report::dump(d));
}

TEST_F(ServidoresEvento, WhoIsListedByEachForm) {
    struct Caso {
        const char* nome;
        FormaServidoresEvento forma;
        Parametros p;
        // Chooses the changed database, needed by the cases that involve the negative amount or
        // the automatic-salary switch.
        bool exemplo;
        QStringList servidores;
        QStringList valores;
        // Only the six digits; the caption is put in front when comparing.
        const char* registros;
        const char* total;
    };
    // The forms treat BRUNO's -20,00 differently. The filtered form lists it and gets 150,00 -
    // 20,00 = 130,00; form 74 lists it alone, since ANA has automatic salary, and ends at -20,00;
    // the copy by centre drops it although 0002 lies in the range, and ends at 150,00. The centre
    // case uses a lambda called on the spot because PCENTRO must be changed after parametros has
    // built the map.
    const Caso casos[] = {
        {"41 every situation", FormaServidoresEvento::Periodo, parametros("998", "0"), false,
         {"ANA SOUZA", "BRUNO LIMA"}, {"330,00", "160,00"}, "000002", "490,00"},
        {"41 by cost centre", FormaServidoresEvento::Periodo,
         [] { Parametros p = parametros("998"); p["PCENTRO"] = "0002"; return p; }(), false, {"BRUNO LIMA"}, {"160,00"},
         "000001", "160,00"},
        {"41 lists a negative amount and subtracts it", FormaServidoresEvento::Periodo, parametros("150"), true,
         {"ANA SOUZA", "BRUNO LIMA"}, {"150,00", "-20,00"}, "000002", "130,00"},
        {"74 lists only rows without automatic salary", FormaServidoresEvento::SemSalario,
         {{"MES", "05"}, {"ANO", "2019"}, {"IDEVENTO", "998"}}, true, {"BRUNO LIMA"}, {"160,00"}, "000001", "160,00"},
        {"74 subtracts a negative amount", FormaServidoresEvento::SemSalario,
         {{"MES", "05"}, {"ANO", "2019"}, {"IDEVENTO", "150"}}, true, {"BRUNO LIMA"}, {"-20,00"}, "000001", "-20,00"},
        {"42 on centre 0001 to 0001", FormaServidoresEvento::FaixaCentros, faixa("998", "0001", "0001"), false,
         {"ANA SOUZA"}, {"330,00"}, "000001", "330,00"},
        {"42 lists positive amounts only", FormaServidoresEvento::FaixaCentros, faixa("150", "0001", "0002"), true,
         {"ANA SOUZA"}, {"150,00"}, "000001", "150,00"},
        {"43 on location 0002 to 0002", FormaServidoresEvento::FaixaLocacoes, faixa("998", "0002", "0002"), false,
         {"BRUNO LIMA"}, {"160,00"}, "000001", "160,00"},
        {"59 compares the bond codes as texts", FormaServidoresEvento::FaixaVinculos, faixa("998", "2", "9"), false,
         {"BRUNO LIMA"}, {"160,00"}, "000001", "160,00"},
    };
    // Names and amounts are compared as separate lists in print order, so a swap of two lines
    // fails even though count and total stay the same.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const report::Document d = gera(c.forma, c.p, "Linha", c.exemplo);
        EXPECT_EQ(valores(d, "DetailBand1", "SERVIDOR"), c.servidores);
        EXPECT_EQ(valores(d, "DetailBand1", "N_VALOR"), c.valores);
        EXPECT_EQ(valores(d, "SummaryBand1", "Registros"), QStringList{QStringLiteral("Total de Registros : ") + c.registros});
        EXPECT_EQ(valores(d, "SummaryBand1", "TT1"), QStringList{c.total});
    }
}

TEST_F(ServidoresEvento, HeaderLinesOfTheCopies) {
    const report::Document r = gera(FormaServidoresEvento::FaixaCentros, faixa("998", "0001", "0002"),
                                    "0001 - ADMINISTRACAO a 0002 - EDUCACAO");
    // The filtered form is landscape and has a birth date column; this copy is portrait and goes
    // without it.
    EXPECT_EQ(r.setup.orientation, report::Orientation::Portrait);
    EXPECT_EQ(valores(r, "PageHeaderBand1", "Titulo2"), QStringList{"0001 - ADMINISTRACAO a 0002 - EDUCACAO"});
    // The same argument that fills Selecionado in the filtered form goes only to Titulo2 here.
    EXPECT_TRUE(valores(r, "PageHeaderBand1", "Selecionado").isEmpty());
    EXPECT_FALSE(report::dump(r).contains("Dt.Nascimento"));

    const report::Document s = gera(FormaServidoresEvento::SemSalario, {{"MES", "05"}, {"ANO", "2019"}, {"IDEVENTO", "998"}},
                                    "Linha", true);
    EXPECT_EQ(valores(s, "PageHeaderBand1", "Titulo"),
              QStringList{QString::fromUtf8("Relatório dos Servidores(sem Salário Automático) utilizando Evento : 998 - INSS")});
    // This form prints the passed text in neither place; its title alone says which employees are
    // meant.
    EXPECT_TRUE(valores(s, "PageHeaderBand1", "Titulo2").isEmpty());
    EXPECT_TRUE(valores(s, "PageHeaderBand1", "Selecionado").isEmpty());
}

TEST_F(ServidoresEvento, NoRows) {
    // 41: nothing at all; the copies: header, one empty striped line and the zero summary.
    EXPECT_TRUE(gera(FormaServidoresEvento::Periodo, parametros("777")).pages.empty());
    for (FormaServidoresEvento f : {FormaServidoresEvento::SemSalario, FormaServidoresEvento::FaixaCentros,
                                    FormaServidoresEvento::FaixaLocacoes, FormaServidoresEvento::FaixaVinculos}) {
        SCOPED_TRACE(NomeServidoresEvento(f).toStdString());
        // The ends of the range must have the width of the codes they are compared with. As texts,
        // "0002" sorts before "1", so four-digit ends would not cover one-character codes.
        const bool vinculo = f == FormaServidoresEvento::FaixaVinculos;   // one-character bond codes
        // The form without automatic salary receives the two ends as well, though the other tests
        // run it without them.
        const Parametros p = faixa("777", vinculo ? "1" : "0001", vinculo ? "9" : "0002");
        const report::Document d = gera(f, p);
        ASSERT_EQ(d.pages.size(), 1u);
        EXPECT_EQ(report::dumpLines(d).filter("| PageHeaderBand1#").size(), 1);
        // One empty string, not an empty list: the detail band is printed once with a blank name.
        EXPECT_EQ(valores(d, "DetailBand1", "SERVIDOR"), QStringList{""});
        EXPECT_EQ(report::dumpLines(d).filter("| DetailBand1#1 bg=#C0C0C0").size(), 1);
        // The blank line does not count as a record.
        EXPECT_EQ(valores(d, "SummaryBand1", "Registros"), QStringList{"Total de Registros : 000000"});
        EXPECT_EQ(valores(d, "SummaryBand1", "TT1"), QStringList{"0,00"});
    }
}

}  // namespace

}  // namespace test_ServidoresEvento
