/*
 * Generates registry listings from a fixture database and compares their text dumps, where each
 * printed band is one line holding its page, name, number, optional colour and items. Most tests
 * go through gera(), which builds a whole document, and linhas(), which picks out the bands of one
 * name. Tests that add rows build a database of their own, so the one shared by the suite keeps
 * the contents the others count on. The later tests drive a small listing class defined here,
 * without a database, to check the header variants and repeated preparation.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "reports/forms/Abertura.h"
#include "reports/forms/Listagens.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"
#include "support/fixtures/SuiteRelatorios.h"

namespace test_Listagens {

using namespace relatorios;

namespace {

// The database banco_ comes from the base class and is used from static helpers, so it is shared
// between tests. A test that inserts rows here would change the totals and row counts the others
// expect; pass a separate connection to gera() instead.
class Listagens : public fixtures::SuiteRelatorios<Listagens> {
protected:

    // The context is taken by value, so setting the title does not reach the caller's copy. With
    // no connection given, the report reads the suite's database. The period line is always the
    // year-only form, so tests of other forms call TextoExercicio directly.
    static report::Document gera(const QString& form, const QString& titulo, report::Context ctx = fixtures::ContextoRelatorios(),
                                 db::Connection* conn = nullptr) {
        ctx.TituloRelatorio = titulo;
        return GeraRelatorio(conn ? *conn : banco_->connection(), ctx,
                             {form, {}, TextoExercicio(Exercicio::Ano, ctx)});
    }
    // The separator in front and the # behind make the band name match whole: DetailBand1 does not
    // pick up a DetailBand10, nor a longer name that ends in the same text. The lines stay in
    // print order.
    static QStringList linhas(const report::Document& d, const QString& banda) {
        return report::dumpLines(d).filter(QStringLiteral("| ") + banda + QLatin1Char('#'));
    }

};

// Compares the full dump, so any added, lost or reordered band or item shows up here. It is the
// reference for the frame that the other listings share: page header, column titles, rows, then a
// count padded to three digits.
TEST_F(Listagens, BancosPrintsTheFrameAroundOneSilverRow) {
    const report::Document d = gera(QStringLiteral("TFrm_Relatorio7"), QStringLiteral("Relatório dos Bancos"));
    const QStringList l = report::dumpLines(d);
    EXPECT_EQ(l, (QStringList{
                     "page 1/1 | PageHeaderBand1#1 | Imagem=[imagem] | Estado=\"ESTADO DE ALAGOAS\" | QRSysData3=\"Pág.  1\""
                     " | EMPRESA=\"PREFEITURA MUNICIPAL DE EXEMPLO\" | Titulo=\"Relatório dos Bancos\" | Exercicio=\"Exercício : 2019\"",
                     "page 1/1 | ColumnHeaderBand1#1 bg=#C0C0C0 | QRLabel1=\"Código\" | QRLabel2=\"Banco\"",
                     "page 1/1 | DetailBand1#1 bg=#C0C0C0 | IDBANCO=\"00001\" | BANCO=\"BANCO DO BRASIL\"",
                     "page 1/1 | SummaryBand1#1 | Registros=\"Total de Registros : 001\"",
                 }));
    EXPECT_EQ(d.setup.orientation, report::Orientation::Landscape);
}

// Runs the same listing with a logo and with a null one. The 59 rows inserted here join the
// fixture's single bank to make 60, enough to reach a second page, which the per-page header
// checks need.
TEST_F(Listagens, LogoOnEveryPageOrNoneWithTheHeaderLinesInPlace) {
    for (const fixtures::Logo logo : {fixtures::Logo::Jpeg, fixtures::Logo::Nulo}) {
        fixtures::FolhaDatabase db;
        fixtures::PreencheRelatorios(db.connection(), logo);
        for (int i = 2; i <= 60; ++i)
            db.connection().execute(QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES (?, ?)"),
                                    {QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("BANCO %1").arg(i)});
        const report::Document d = gera(QStringLiteral("TFrm_Relatorio7"), QStringLiteral("Relatório dos Bancos"),
                                        fixtures::ContextoRelatorios(), &db.connection());
        ASSERT_GE(d.pages.size(), 2u);
        const QStringList cab = linhas(d, QStringLiteral("PageHeaderBand1"));
        // One header per page is required before the loop, because the index of each header line
        // is then used as its page number minus one.
        ASSERT_EQ(cab.size(), int(d.pages.size()));
        for (int p = 0; p < cab.size(); ++p) {
            // Compares two truths instead of expecting a picture: it must be present with the JPEG
            // logo and absent with the null one, on each page.
            EXPECT_EQ(cab[p].contains(QStringLiteral("Imagem=[imagem]")), logo == fixtures::Logo::Jpeg) << cab[p].toStdString();
            EXPECT_TRUE(cab[p].contains(QStringLiteral("QRSysData3=\"Pág.  %1\"").arg(p + 1))) << cab[p].toStdString();
        }
        // The header lines stand where they stand with a logo.
        const report::BandInstance& ph = d.pages[0].bands[0];
        for (const report::Item& i : ph.items) {
            if (i.name == QLatin1String("Estado")) {
                EXPECT_NEAR(i.rect.left(), 10 + 32, 0.01);
            }
        }
        // Stripes run on across pages; the count covers every row.
        EXPECT_TRUE(report::dump(d).contains(QStringLiteral("Registros=\"Total de Registros : 060\"")));
    }
}

// These two forms report that they do not use the organisation, and their header shows it: no
// picture, and a constant state line, although the same fixture gives TFrm_Relatorio7 a logo and
// its own state name.
TEST_F(Listagens, PayslipTypesAndLotsReadNoOrganisationAndPrintTheFixedState) {
    for (const char* form : {"TFrm_Relatorio71", "TFrm_Relatorio72"}) {
        std::unique_ptr<Relatorio> r = CriaRelatorio(QLatin1String(form), fixtures::ContextoRelatorios());
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->usaOrgao());
        // value(0) gives an empty string when there is no header band, so the test fails on the
        // state check instead of reading past the end of the list.
        const QString cab = linhas(gera(QLatin1String(form), QStringLiteral("T")), QStringLiteral("PageHeaderBand1")).value(0);
        EXPECT_TRUE(cab.contains(QStringLiteral("Estado=\"Vozavi vo Vavozuv\""))) << cab.toStdString();
        EXPECT_FALSE(cab.contains(QStringLiteral("Imagem"))) << cab.toStdString();
    }
}

// The first row takes CorLinha1 and the second is white. Changing the context to clSkyBlue must
// turn only the first row to #A6CAF0, and clMoneyGreen must turn the column titles to #C0DCC0,
// which shows that the colours are read from the context and not fixed in the form.
TEST_F(Listagens, CostCentresStripeAndTakeTheContextsColours) {
    const QString form = QStringLiteral("TFrm_Relatorio8");
    report::Document d = gera(form, QStringLiteral("Relatório dos Centros de Custos"));
    QStringList det = linhas(d, QStringLiteral("DetailBand1"));
    ASSERT_EQ(det.size(), 2);
    EXPECT_TRUE(det[0].contains(QStringLiteral("bg=#C0C0C0 | IDCENTRO=\"0001\" | CENTRO=\"ADMINISTRACAO\"")));
    EXPECT_TRUE(det[1].contains(QStringLiteral("bg=#FFFFFF | IDCENTRO=\"0002\" | CENTRO=\"EDUCACAO\"")));
    EXPECT_TRUE(report::dump(d).contains(QStringLiteral("\"Total de Registros : 002\"")));

    report::Context ctx = fixtures::ContextoRelatorios();
    ctx.CorLinha1 = QStringLiteral("clSkyBlue");
    ctx.CorCabecalho = QStringLiteral("clMoneyGreen");
    d = gera(form, QStringLiteral("Relatório dos Centros de Custos"), ctx);
    det = linhas(d, QStringLiteral("DetailBand1"));
    EXPECT_TRUE(det[0].contains(QStringLiteral("bg=#A6CAF0")));
    EXPECT_TRUE(det[1].contains(QStringLiteral("bg=#FFFFFF")));
    EXPECT_TRUE(linhas(d, QStringLiteral("ColumnHeaderBand1")).value(0).contains(QStringLiteral("bg=#C0DCC0")));
}

// Both fixture rows belong to 2019, so what is exercised here is the month order: 13 comes before
// 05. The row for month 13 carries 12 as its SEFIP month, so the two month fields must not be
// mixed up.
TEST_F(Listagens, ParametersInYearThenMonthDescendingWithTheirMessages) {
    const QStringList det = linhas(gera(QStringLiteral("TFrm_Relatorio17"), QStringLiteral("P")), QStringLiteral("DetailBand1"));
    ASSERT_EQ(det.size(), 2);
    EXPECT_TRUE(det[0].contains(QStringLiteral("MES=\"13\" | ANO=\"2019\""))) << det[0].toStdString();
    EXPECT_TRUE(det[1].contains(QStringLiteral("MES=\"05\" | ANO=\"2019\""))) << det[1].toStdString();
    EXPECT_TRUE(det[0].contains(QStringLiteral("QRLabelMensagem=\"Mensagem :\" | MENSAGEM=\"BOM TRABALHO!\"")));
    EXPECT_TRUE(det[0].contains(QStringLiteral("MENSAGEM_ANIVERSARIO=\"FELIZ ANIVERSÁRIO E MUITAS FELICIDADES!\"")));
    EXPECT_TRUE(det[0].contains(QStringLiteral("MES_SEFIP=\"12\" | QRLabelBarra2=\"/\" | ANO_SEFIP=\"2019\"")));
}

// The agreements table is empty, yet the listing still prints one detail band, with dashes for the
// branch and the account. The total is 000, so it cannot be taken from the number of detail bands
// printed.
TEST_F(Listagens, BondsAndEmptyAgreements) {
    report::Document d = gera(QStringLiteral("TFrm_Relatorio18"), QStringLiteral("Relatório dos Vínculos"));
    EXPECT_EQ(linhas(d, QStringLiteral("DetailBand1")).size(), 6);
    EXPECT_TRUE(report::dump(d).contains(QStringLiteral("\"Total de Registros : 006\"")));

    d = gera(QStringLiteral("TFrm_Relatorio20"), QStringLiteral("Relatório dos Convênios"));
    const QStringList det = linhas(d, QStringLiteral("DetailBand1"));
    ASSERT_EQ(det.size(), 1);
    EXPECT_TRUE(det[0].contains(QStringLiteral("bg=#C0C0C0")));
    EXPECT_TRUE(det[0].contains(QStringLiteral("L_Agencia=\"-\" | L_Conta=\"-\""))) << det[0].toStdString();
    EXPECT_TRUE(report::dump(d).contains(QStringLiteral("\"Total de Registros : 000\"")));
}

// Each string is looked for separately, so a failure names the missing field. The formats differ
// by field: rates and amounts have two decimals, while the FAP factor has four, as in 1,0000.
TEST_F(Listagens, InssTableWithRatesAndFap) {
    const QStringList det =
        linhas(gera(QStringLiteral("TFrm_Relatorio14"), QStringLiteral("Relatório das Tabelas do INSS")), QStringLiteral("DetailBand1"));
    ASSERT_EQ(det.size(), 1);
    for (const char* s : {"N_ALIQUOTA1=\"7,50\"", "N_ALIQUOTA2=\"9,00\"", "N_ALIQUOTA3=\"12,00\"", "N_ALIQUOTA4=\"14,00\"",
                          "N_INICIAL1=\"0,00\" | QRLabelA1=\"A\" | N_FINAL1=\"1.045,00\" | QRLabelTraco1=\"--\"",
                          "N_INSS_TETO=\"6.101,06\"", "N_INSS_FAP=\"1,0000\"", "N_INSS_PATRONAL=\"20,00\"", "N_INSS_RAT=\"2,00\""})
        EXPECT_TRUE(det[0].contains(QString::fromUtf8(s))) << s << "\n" << det[0].toStdString();
}

// An unset bracket prints empty text and not 0,00, but its "A" label still prints. Code that swaps
// the empty value for a zero would break this.
TEST_F(Listagens, RppsTableLeavesItsEmptyBandsBlank) {
    const QStringList det = linhas(gera(QStringLiteral("TFrm_Relatorio15"), QStringLiteral("R")), QStringLiteral("DetailBand1"));
    ASSERT_EQ(det.size(), 1);
    EXPECT_TRUE(det[0].contains(QStringLiteral("N_INICIAL2=\"\" | QRLabelA2=\"A\" | N_FINAL2=\"\"")));
    EXPECT_TRUE(det[0].contains(QStringLiteral("N_FINAL1=\"99.999,99\" | QRLabelTraco1=\"--\" | N_ALIQUOTA1=\"11,00\"")));
}

// Each event is a master row followed by four sections. The total counts masters only, 21 of them,
// and these rows do not stripe: all of them keep the first line colour.
TEST_F(Listagens, EventsWithTheirFourSectionsAndMastersOnlyCounted) {
    const report::Document d = gera(QStringLiteral("TFrm_Relatorio9"), QStringLiteral("Relatório dos Eventos"));
    const QStringList l = report::dumpLines(d);
    EXPECT_EQ(linhas(d, QStringLiteral("DetailBand1")).size(), 21);
    for (const QString& det : linhas(d, QStringLiteral("DetailBand1"))) EXPECT_TRUE(det.contains(QStringLiteral("bg=#C0C0C0")));
    EXPECT_TRUE(report::dump(d).contains(QStringLiteral("\"Total de Registros : 021\"")));
    // Event 998: its base section holds 100, the three others one empty row each.
    const int i998 = int(l.indexOf(QRegularExpression(QStringLiteral(".*DetailBand1#.*IDEVENTO=\"998\".*"))));
    ASSERT_GE(i998, 0);
    // Drops the first field, the page, so the checks on what a line starts with see the band name
    // and do not depend on where the page breaks fall.
    auto semPagina = [](const QString& s) { return s.section(QStringLiteral(" | "), 1); };
    QStringList apos;
    // Collects what lies between event 998 and the next master. Page and column headers are
    // skipped because a page break may drop them in the middle of a section and shift the indexes
    // used below.
    for (int k = i998 + 1; k < l.size() && !l[k].contains(QStringLiteral("DetailBand1#")); ++k)
        if (!l[k].contains(QStringLiteral("PageHeaderBand1#")) && !l[k].contains(QStringLiteral("ColumnHeaderBand1#")))
            apos << semPagina(l[k]);
    // Four sections of three bands each, header, row and footer, make 12. Section n therefore
    // starts at index 3n: 0, 3, 6 and 9 are the headers, 1, 4, 7 and 10 the rows, and 11 the last
    // footer. An empty section keeps its blank row, which is what holds these positions steady.
    ASSERT_EQ(apos.size(), 12);
    EXPECT_TRUE(apos[0].contains(QStringLiteral("\"Base de Cálculo ( + )\"")));
    EXPECT_TRUE(apos[1].contains(QStringLiteral("IDEVENTO_BASE=\"100\" | EVENTO=\"SALARIO BASE\""))) << apos[1].toStdString();
    EXPECT_TRUE(apos[3].contains(QStringLiteral("\"Base de Cálculo Fixa ( + )\"")));
    EXPECT_TRUE(apos[4].startsWith(QStringLiteral("QRSubDetail2#"))) << apos[4].toStdString();
    EXPECT_TRUE(apos[4].endsWith(QStringLiteral("| IDBASE_FIXA=\"\" | BASE_FIXA=\"\""))) << apos[4].toStdString();
    EXPECT_TRUE(apos[7].endsWith(QStringLiteral("| IDEVENTO_DESCONTO=\"\" | EVENTO=\"\""))) << apos[7].toStdString();
    EXPECT_TRUE(apos[6].contains(QStringLiteral("\"Desconto ( - )\"")));
    EXPECT_TRUE(apos[9].contains(QStringLiteral("\"Percentual\"")));
    EXPECT_TRUE(apos[11].startsWith(QStringLiteral("GroupFooterBand4#")));
}

// Uses its own database because it adds a plan, two classes and three references per class. The
// values are derived from r: for r = 2 the amount is 200000 cents, printed 2.000,00, and the date
// is 01/02/2019.
TEST_F(Listagens, CareerPlanWithClassesAndReferencesPrintsThreeLevels) {
    fixtures::FolhaDatabase db;
    fixtures::PreencheRelatorios(db.connection());
    db::Connection& c = db.connection();
    c.execute(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS, NIVEL) VALUES ('001', 'MAGISTERIO', 'SUPERIOR')"));
    for (const char* classe : {"01", "02"}) {
        c.execute(QStringLiteral("INSERT INTO CLASSES (IDPCCS, IDCLASSE, CLASSE) VALUES ('001', ?, ?)"),
                  {QString::fromLatin1(classe), QStringLiteral("CLASSE ") + QLatin1String(classe)});
        for (int r = 1; r <= 3; ++r)
            c.execute(QStringLiteral("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR, D_DATA) VALUES ('001', ?, ?, ?, ?)"),
                      {QString::fromLatin1(classe), QStringLiteral("R%1").arg(r), Decimal::fromCents(100000 * r), QDate(2019, r, 1)});
    }
    const report::Document d = gera(QStringLiteral("TFrm_Relatorio5"), QStringLiteral("PCCS"), fixtures::ContextoRelatorios(), &c);
    QStringList seq;
    for (const QString& l : report::dumpLines(d)) {
        // Takes the second field, the band with its number and colour. "page 1/1 | QRSubDetail1#1
        // bg=#A6CAF0 | ..." first becomes "QRSubDetail1#1 bg=#A6CAF0", and the line that fills seq
        // then removes the number, leaving "QRSubDetail1 bg=#A6CAF0".
        const QString b = l.section(QStringLiteral(" | "), 1, 1);
        if (b.startsWith(QLatin1String("PageHeader")) || b.startsWith(QLatin1String("ColumnHeader"))) continue;
        seq << b.section(QLatin1Char('#'), 0, 0) + (b.contains(QStringLiteral("bg=")) ? QLatin1Char(' ') + b.section(QLatin1Char(' '), 1) : QString());
    }
    // One plan row and its header, then six bands for each class (the class, a header, three
    // references, a footer), then the plan footer and the summary: 2 + 12 + 2 = 16 entries. The
    // order shows that a class finishes its references before the next class starts.
    const QStringList esperado = {
        "DetailBand1 bg=#C0C0C0",   "GroupHeaderBand1",  "QRSubDetail1 bg=#A6CAF0", "GroupHeaderBand2",
        "QRSubDetail2",             "QRSubDetail2",      "QRSubDetail2",            "GroupFooterBand2",
        "QRSubDetail1 bg=#A6CAF0", "GroupHeaderBand2",  "QRSubDetail2",            "QRSubDetail2",
        "QRSubDetail2",             "GroupFooterBand2",  "GroupFooterBand1",        "SummaryBand1",
    };
    EXPECT_EQ(seq, esperado);
    EXPECT_TRUE(report::dump(d).contains(QStringLiteral("IDREFERENCIA=\"R2\" | D_DATA=\"01/02/2019\" | N_VALOR=\"2.000,00\"")));
    EXPECT_TRUE(report::dump(d).contains(QStringLiteral("\"Total de Registros : 001\"")));
}

// Every registry listing builds on the fixture, with its title and the frame's count.
TEST_F(Listagens, EveryRegistryListingBuilds) {
    const QStringList formas = ListagensCadastro();
    // The number is fixed on purpose as a tripwire: adding or removing a listing in the catalogue
    // means changing it here.
    EXPECT_EQ(formas.size(), 27);
    for (const QString& f : formas) {
        report::Document d;
        // The document is declared outside the macro so that the checks after it can use the
        // result. A form that throws ends the test with its name in the message.
        ASSERT_NO_THROW(d = gera(f, QStringLiteral("Titulo de ") + f)) << f.toStdString();
        ASSERT_FALSE(d.pages.empty()) << f.toStdString();
        const QString dump = report::dump(d);
        EXPECT_TRUE(dump.contains(QStringLiteral("Titulo=\"Titulo de ") + f + QLatin1Char('"'))) << f.toStdString();
        EXPECT_TRUE(dump.contains(QStringLiteral("Registros=\"Total de Registros : "))) << f.toStdString();
    }
}

// The working period of the context supplies 05/2019. Ano leaves the month out, Folha changes the
// leading word, and Secretaria appends the code and name given in the last two arguments, which
// the other calls can omit.
TEST(TextoExercicio, VariantsOfThePeriodLine) {
    const report::Context c = fixtures::ContextoRelatorios();
    EXPECT_EQ(TextoExercicio(Exercicio::Ano, c), QStringLiteral("Exercício : 2019"));
    EXPECT_EQ(TextoExercicio(Exercicio::Periodo, c), QStringLiteral("Exercício : 05/2019"));
    EXPECT_EQ(TextoExercicio(Exercicio::Secretaria, c, QStringLiteral("0001"), QStringLiteral("EDUCACAO")),
              QStringLiteral("Exercício : 05/2019    Secretaria : 0001 - EDUCACAO"));
    EXPECT_EQ(TextoExercicio(Exercicio::Folha, c), QStringLiteral("Folha : 05/2019"));
}

}  // namespace

namespace {

// A one-column listing in each header variant, over rows given by the test.
class ListagemVariante final : public relatorios::Listagem {
public:
    // Sets the header variant, logo and two header texts directly on the inherited members. The
    // title and period are left unset, which is why the header tests expect the plain captions
    // "Titulo" and "Exercicio".
    ListagemVariante(relatorios::Cabecalho c, int linhas) : Listagem(QStringLiteral("TFrm_RelatorioTeste"), fixtures::ContextoRelatorios()), linhas_(linhas) {
        cabecalho_ = c;
        logo_ = fixtures::LogoRelatorios();
        Estado = QStringLiteral("ESTADO");
        EMPRESA = QStringLiteral("ORGAO");
    }
    // Nothing is opened, since the rows come from the constructor's count. This lets the tests
    // call prepara() with no connection at all.
    void abreDados(db::Connection&, const relatorios::Parametros&) override {}

protected:
    std::vector<report::Item> titulosColunas() const override { return {relatorios::rotulo("QRLabel1", 0, 1.2, 20, "Código", true)}; }
    // Builds the rows 1 to linhas_ again on each preparation and stores them in the inherited
    // dados_ before running the detail band over them. A count of 0 leaves the set empty, which
    // the empty-report checks rely on.
    void corpoDados(report::Engine& e) override {
        report::Rows r({QStringLiteral("N")});
        for (int i = 1; i <= linhas_; ++i) r.append({db::Value(qint64(i))});
        dados_ = r;
        e.run(dados_, detalhe(QStringLiteral("DetailBand1"), 4.5, {relatorios::campo("N", 0, 0.5, 20)}));
    }

private:
    int linhas_;
};

TEST(CabecalhoRelatorio, TheFiveHeaderVariants) {
    using relatorios::Cabecalho;
    // Each call uses a new listing, so no state passes from one variant to the next. The document
    // is returned by value and outlives the listing that made it.
    auto cabecalho = [](Cabecalho c, int linhas) {
        ListagemVariante r(c, linhas);
        return r.prepara();
    };
    // Listing header: logo, four lines, page number at the top right; the design captions where not set.
    QString l = report::dumpLines(cabecalho(Cabecalho::Listagem, 1)).value(0);
    EXPECT_EQ(l, "page 1/1 | PageHeaderBand1#1 | Imagem=[imagem] | Estado=\"ESTADO\" | QRSysData3=\"Pág.  1\" | "
                 "EMPRESA=\"ORGAO\" | Titulo=\"Titulo\" | Exercicio=\"Exercicio\"");
    // Without logo: the picture never prints, even with a logo at hand.
    l = report::dumpLines(cabecalho(Cabecalho::ListagemSemLogo, 1)).value(0);
    EXPECT_FALSE(l.contains(QStringLiteral("Imagem")));
    EXPECT_TRUE(l.contains(QStringLiteral("QRSysData3=\"Pág.  1\"")));
    // Page-footer variant: the number at the foot, and no pages at all when empty.
    report::Document d = cabecalho(Cabecalho::Rodape, 1);
    EXPECT_FALSE(report::dump(d).contains(QStringLiteral("QRSysData3")));
    EXPECT_EQ(report::dumpLines(d).last(), "page 1/1 | PageFooterBand1#1 | QRSysData4=\"Pág.  1\"");
    // The same empty row set gives two results: the footer variant prints no page at all, while
    // the listing variant still prints one.
    EXPECT_TRUE(cabecalho(Cabecalho::Rodape, 0).pages.empty());
    EXPECT_EQ(cabecalho(Cabecalho::Listagem, 0).pages.size(), 1u);
    // Header without logo: the organisation first, then date, time and page.
    l = report::dumpLines(cabecalho(Cabecalho::SemLogoComData, 1)).value(0);
    // The date and time are compared as literal text, so they have to come from a fixed value and
    // not from the running clock.
    EXPECT_EQ(l, "page 1/1 | PageHeaderBand1#1 | EMPRESA=\"ORGAO\" | QRSysData3=\"Pág.  1\" | QRSysData1=\"05/06/2019\" | "
                 "Estado=\"ESTADO\" | QRSysData2=\"10:30:00\" | Titulo=\"Titulo\" | Exercicio=\"Exercicio\"");
    // No page header at all.
    EXPECT_FALSE(report::dump(cabecalho(Cabecalho::Nenhum, 1)).contains(QStringLiteral("PageHeaderBand1")));
}

// Prepares the same object several times, as a preview followed by a print would. Three rows make
// the check work: with an odd count, a stripe that carried on would start the next run in white. A
// count that carried on would likewise pass 003.
TEST(CabecalhoRelatorio, StripesRestartWithEveryPreparation) {
    ListagemVariante r(relatorios::Cabecalho::Listagem, 3);
    for (int vez = 0; vez < 2; ++vez) {
        const QStringList det = report::dumpLines(r.prepara()).filter(QStringLiteral("DetailBand1#"));
        ASSERT_EQ(det.size(), 3);
        EXPECT_TRUE(det[0].contains(QStringLiteral("bg=#C0C0C0")));
        EXPECT_TRUE(det[1].contains(QStringLiteral("bg=#FFFFFF")));
        EXPECT_TRUE(det[2].contains(QStringLiteral("bg=#C0C0C0")));
        EXPECT_TRUE(report::dump(r.prepara()).contains(QStringLiteral("\"Total de Registros : 003\"")));
    }
}

}  // namespace

}  // namespace test_Listagens
