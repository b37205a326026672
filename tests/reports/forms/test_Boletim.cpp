/*
 * Checks the sheets that GeraBoletim builds for a whole period, a range of cost centres and a
 * range of locations, by reading the text dump of the finished document. The fixture prepares the
 * parameters, generates over the suite's connection and picks one band's lines out of the dump.
 * Line counts are asserted before lines are read by index, so the order of employees and postings
 * is tested as well. One test also drives the form object itself, which has its data opened before
 * it is prepared.
 */
#include <gtest/gtest.h>

#include "reports/forms/Boletim.h"
#include "reports/selection/FiltroRelatorio.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"
#include "support/fixtures/SuiteRelatorios.h"

namespace test_Boletim {

using namespace relatorios;

namespace {

// The static gera reaches banco_ without an object, so banco_ has to stay a static member of the
// base class, shared by the tests of this suite.
class Boletim : public fixtures::SuiteRelatorios<Boletim> {
protected:
    // Goes through selecao::Filtros, while the range tests pass the key and value pairs directly.
    // With this data "ATIVO" yields two employees and "0" yields three.
    static Parametros periodo(const QString& situacao) {
        selecao::Filtros f;
        f.MES = "05";
        f.ANO = "2019";
        f.PSITUACAO = situacao;
        return selecao::Parametros(f);
    }
    static report::Document gera(FormaBoletim forma, const Parametros& p) {
        return GeraBoletim(banco_->connection(), fixtures::ContextoRelatorios(), forma, p);
    }
    // A band that was not printed gives an empty list; callers that use value(0) then search an
    // empty string and fail the expectation instead of reading out of range.
    static QStringList linhas(const report::Document& d, const QString& banda) {
        return report::dumpLines(d).filter(QStringLiteral("| ") + banda + QLatin1Char('#'));
    }
};

TEST_F(Boletim, ActiveEmployees) {
    const report::Document d = gera(FormaBoletim::Periodo, periodo("ATIVO"));
    EXPECT_EQ(d.setup.orientation, report::Orientation::Landscape);
    EXPECT_TRUE(linhas(d, "PageHeaderBand1").isEmpty());
    const QStringList blocos = linhas(d, "DetailBand1");
    ASSERT_EQ(blocos.size(), 2);
    EXPECT_TRUE(blocos[0].contains("NOME=\"ANA SOUZA\"") && blocos[0].contains("Folha=\"Folha : 05/2019\""));
    EXPECT_TRUE(blocos[1].contains("NOME=\"BRUNO LIMA\""));
    const QStringList lanc = linhas(d, "QRSubDetail1");
    // The first four lines are Ana's postings, checked one by one below; the other three belong to
    // Bruno.
    ASSERT_EQ(lanc.size(), 7);
    // Columns are posting code, credit and debit. Each posting fills one side and prints "0,00" on
    // the other.
    const char* ana[][3] = {{"100", "3.000,00", "0,00"}, {"150", "0,00", "150,00"}, {"998", "0,00", "330,00"}, {"999", "0,00", "75,00"}};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(lanc[i].contains(QStringLiteral("COD_RUBRICA=\"%1\"").arg(ana[i][0])) &&
                    lanc[i].contains(QStringLiteral("VCredito=\"%1\" | VDebito=\"%2\"").arg(ana[i][1], ana[i][2])))
            << lanc[i].toStdString();
    const QStringList rod = linhas(d, "GroupFooterBand1");
    ASSERT_EQ(rod.size(), 2);
    EXPECT_TRUE(rod[0].contains(QString::fromUtf8("Mensagem=\"Mensagem : F E L I Z  A N I V E R S Á R I O !\"")));
    // Ana's footer adds up her four lines: debits 150,00 + 330,00 + 75,00 = 555,00, and 3.000,00 -
    // 555,00 = 2.445,00 net.
    EXPECT_TRUE(rod[0].contains("TTT1=\"3.000,00\" | TTT2=\"555,00\"") && rod[0].contains("TTT3=\"2.445,00\""));
    EXPECT_TRUE(rod[1].contains("Mensagem=\"Mensagem :\""));
    // The grand totals span both employees: 5.050,00 - 715,00 = 4.335,00, which leaves 2.050,00 of
    // credits and 160,00 of debits for Bruno.
    const QString sum = linhas(d, "SummaryBand1").value(0);
    for (const char* s : {"T O T A L   G E R A L", "Servidores=\"Servidores : 00002\"", "TTT1G=\"5.050,00\"",
                          "TTT2G=\"715,00\"", "TTT3G=\"4.335,00\""})
        EXPECT_TRUE(sum.contains(QLatin1String(s))) << s << "\n" << sum.toStdString();
    EXPECT_TRUE(report::dump(d).contains(QString::fromUtf8("QRSysData1=\"Pág.  1\"")));
    // Preparing the same opened form twice must give the same dump, so totals, counters and the
    // read position have to start afresh on each prepara call.
    TFrm_Relatorio21 r(FormaBoletim::Periodo, fixtures::ContextoRelatorios());
    r.abreDados(banco_->connection(), periodo("ATIVO"));
    EXPECT_EQ(report::dump(r.prepara()), report::dump(r.prepara()));
}

TEST_F(Boletim, EmployeeWithoutPostingsAndRanges) {
    const report::Document d = gera(FormaBoletim::Periodo, periodo("0"));
    ASSERT_EQ(linhas(d, "DetailBand1").size(), 3);
    const QStringList lanc = linhas(d, "QRSubDetail1");
    ASSERT_EQ(lanc.size(), 8);
    // The third employee has no postings but still gets one detail line, with zeros on both sides:
    // 7 + 1 = 8 lines.
    EXPECT_TRUE(lanc[7].contains("VCredito=\"0,00\" | VDebito=\"0,00\"")) << lanc[7].toStdString();
    EXPECT_EQ(linhas(d, "GroupHeaderBand1").size(), 3);
    EXPECT_TRUE(linhas(d, "SummaryBand1").value(0).contains("Servidores : 00003"));

    // UM and DOIS are the two ends of the range and both are included: 0001 to 0002 prints both
    // centres, each on a page of its own.
    const report::Document c = gera(FormaBoletim::FaixaCentros, {{"MES", "05"}, {"ANO", "2019"}, {"UM", "0001"}, {"DOIS", "0002"}});
    EXPECT_EQ(c.setup.orientation, report::Orientation::Portrait);
    ASSERT_EQ(c.pages.size(), 2u);
    const QStringList blocos = linhas(c, "DetailBand1");
    ASSERT_EQ(blocos.size(), 2);
    EXPECT_TRUE(blocos[0].startsWith("page 1/2") && blocos[0].contains("Centro de Custo :") && blocos[0].contains("IDCENTRO=\"0001\""));
    EXPECT_TRUE(blocos[1].startsWith("page 2/2") && blocos[1].contains("IDCENTRO=\"0002\""));
    // Equal ends select a single location. This form also leaves out the cost-centre caption that
    // the centre range prints.
    const report::Document l = gera(FormaBoletim::FaixaLocacoes, {{"MES", "05"}, {"ANO", "2019"}, {"UM", "0002"}, {"DOIS", "0002"}});
    ASSERT_EQ(linhas(l, "DetailBand1").size(), 1);
    EXPECT_FALSE(report::dump(l).contains("Centro de Custo :"));
}

}  // namespace

}  // namespace test_Boletim
