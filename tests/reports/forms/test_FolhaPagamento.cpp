/*
 * Generates payroll sheets from the suite's shared database and checks them through their text
 * dump. The gera helper builds a document for one form and its parameters, linhas keeps the dump
 * lines of one band, and the expected text is matched against those lines. The cases issue no
 * updates of their own, so they do not depend on each other's order. The totals of the general
 * sheet are the reference for the others: the split by bank account and the break by group have to
 * add up to them.
 */
#include <gtest/gtest.h>

#include "reports/forms/FolhaPagamento.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"
#include "support/fixtures/SuiteRelatorios.h"

namespace test_FolhaPagamento {

using namespace relatorios;

namespace {

class FolhaPagamento : public fixtures::SuiteRelatorios<FolhaPagamento> {
protected:
    static report::Document gera(FormaFolha forma, Parametros p = {{"MES", "05"}, {"ANO", "2019"}}) {
        return GeraFolhaPagamento(banco_->connection(), fixtures::ContextoRelatorios(), forma, p);
    }
    static QStringList linhas(const report::Document& d, const QString& banda) {
        // A dump line reads "page 1/1 | SummaryBand1#1 | ...". Matching the separator before the
        // name and the # after it ties the filter to the whole band name, so QRGroup1 would not
        // also pick up a QRGroup10.
        return report::dumpLines(d).filter(QStringLiteral("| ") + banda + QLatin1Char('#'));
    }
};

TEST_F(FolhaPagamento, GeneralSheet) {
    const report::Document d = gera({});
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(d.setup.orientation, report::Orientation::Landscape);
    // value(0) gives an empty string when the band is missing, so the expectation fails instead of
    // indexing past the end. Where det[0] is used directly, an ASSERT on the size comes first.
    EXPECT_TRUE(linhas(d, "PageHeaderBand1").value(0).contains("Titulo=\"Folha de Pagamento - Geral\""));
    const QStringList det = linhas(d, "DetailBand1");
    ASSERT_EQ(det.size(), 2);
    EXPECT_TRUE(det[0].contains("bg=#E3E3E3 | BRUTO=\"3.000,00\" | DESCONTOS=\"555,00\" | LIQUIDO=\"2.445,00\" | "
                                "COD_FUNCIONARIO=\"00000001\" | NOME=\"ANA SOUZA\""))
        << det[0].toStdString();
    EXPECT_TRUE(det[1].contains("bg=#FFFFFF") && det[1].contains("NOME=\"BRUNO LIMA\"")) << det[1].toStdString();
    // QRLabel6 is a signature-like rule of 41 underscores with one space between them, 81
    // characters in all.
    QStringList tracos;
    for (int i = 0; i < 41; ++i) tracos << "_";
    EXPECT_TRUE(det[0].contains("QRLabel6=\"" + tracos.join(' ') + "\""));
    EXPECT_TRUE(linhas(d, "QRGroup1").isEmpty());
    // The whole list is compared, so a second summary or a different page fails too. The totals
    // are 3.000,00 + 2.050,00 = 5.050,00 and 555,00 + 160,00 = 715,00, which leaves 4.335,00.
    EXPECT_EQ(linhas(d, "SummaryBand1"),
              QStringList{"page 1/1 | SummaryBand1#1 | TT1=\"5.050,00\" | TT2=\"715,00\" | TT3=\"4.335,00\" | "
                          "Registros2=\"Total de Servidores : 000002\""});
    const QString col = linhas(d, "ColumnHeaderBand1").value(0);
    for (const char* s : {"PRIMEIRO=\"Bruto\"", "SEGUNDO=\"Descontos\"", "Líquido", "Matricula", "Servidor"})
        EXPECT_TRUE(col.contains(QString::fromUtf8(s))) << s;
    // Printing after previewing gives the same figures.
    TFrm_Relatorio22 r({}, fixtures::ContextoRelatorios());
    r.abreDados(banco_->connection(), {{"MES", "05"}, {"ANO", "2019"}});
    // Both calls work on the rows opened once above; totals or counters kept from the first run
    // would show up as a difference in the second dump.
    EXPECT_EQ(report::dump(r.prepara()), report::dump(r.prepara()));
}

TEST_F(FolhaPagamento, ByBankAccountSplitsTheSheet) {
    struct Caso {
        ContaFolha conta;
        const char* titulo;
        const char* nomes;
        const char* totais;
    };
    // The two cases divide the general sheet without overlap: 3.000,00 + 2.050,00 = 5.050,00
    // gross, and one employee each out of two.
    const Caso casos[] = {
        {ContaFolha::ComConta, "Folha de Pagamento Conta Corrente - Geral", "ANA SOUZA",
         "TT1=\"3.000,00\" | TT2=\"555,00\" | TT3=\"2.445,00\" | Registros2=\"Total de Servidores : 000001\""},
        {ContaFolha::SemConta, "Folha de Pagamento sem Conta Corrente - Geral", "BRUNO LIMA",
         "TT1=\"2.050,00\" | TT2=\"160,00\" | TT3=\"1.890,00\" | Registros2=\"Total de Servidores : 000001\""},
    };
    for (const Caso& c : casos) {
        const report::Document d = gera({EscopoFolha::Periodo, c.conta});
        EXPECT_TRUE(linhas(d, "PageHeaderBand1").value(0).contains(QStringLiteral("Titulo=\"%1\"").arg(c.titulo))) << c.titulo;
        const QStringList det = linhas(d, "DetailBand1");
        ASSERT_EQ(det.size(), 1) << c.titulo;
        EXPECT_TRUE(det[0].contains(QStringLiteral("NOME=\"%1\"").arg(c.nomes))) << c.titulo;
        EXPECT_TRUE(linhas(d, "SummaryBand1").value(0).contains(QLatin1String(c.totais))) << c.titulo;
    }
    EXPECT_EQ(NomeFolha({EscopoFolha::Periodo, ContaFolha::ComConta}), "TFrm_Relatorio37");
    EXPECT_EQ(NomeFolha({EscopoFolha::FaixaLocacoes, ContaFolha::SemConta}), "TFrm_Relatorio48");
    // The round trip covers each form in the list; if two forms shared a name, at least one of
    // them would come back as the other.
    for (const FormaFolha& f : TodasFormasFolha()) EXPECT_EQ(FormaFolhaDe(NomeFolha(f)), f);
}

TEST_F(FolhaPagamento, RangeSheetBreaksPerGroup) {
    const report::Document d = gera({EscopoFolha::FaixaCentros, ContaFolha::Todas},
                                    {{"MES", "05"}, {"ANO", "2019"}, {"UM", "0001"}, {"DOIS", "0002"}});
    // Each cost centre in the range 0001 to 0002 starts its own page, with its code and name in
    // the page title.
    ASSERT_EQ(d.pages.size(), 2u);
    const QStringList cab = linhas(d, "PageHeaderBand1");
    ASSERT_EQ(cab.size(), 2);
    EXPECT_TRUE(cab[0].contains("Titulo=\"Folha de Pagamento - Centro de Custo : 0001   -   ADMINISTRACAO\""));
    EXPECT_TRUE(cab[1].contains("Titulo=\"Folha de Pagamento - Centro de Custo : 0002   -   EDUCACAO\""));
    // Two groups give a single QRGroup1 line, for the first centre; the last centre has no
    // subtotal line of its own.
    EXPECT_EQ(linhas(d, "QRGroup1"),
              QStringList{"page 1/2 | QRGroup1#1 | T1=\"3.000,00\" | T2=\"555,00\" | T3=\"2.445,00\" | "
                          "Registros=\"Total de Servidores : 000001\""});
    const QStringList det = linhas(d, "DetailBand1");
    ASSERT_EQ(det.size(), 2);
    // The stripe starts again with the group: this second row is #E3E3E3, while the second row of
    // the general sheet is #FFFFFF.
    EXPECT_TRUE(det[1].startsWith("page 2/2") && det[1].contains("bg=#E3E3E3")) << det[1].toStdString();
    // The summary holds the report's totals, not the last group's.
    EXPECT_TRUE(linhas(d, "SummaryBand1").value(0).contains("TT1=\"5.050,00\" | TT2=\"715,00\" | TT3=\"4.335,00\" | "
                                                             "Registros2=\"Total de Servidores : 000002\""));

    const report::Document loc = gera({EscopoFolha::FaixaLocacoes, ContaFolha::SemConta},
                                      {{"MES", "05"}, {"ANO", "2019"}, {"UM", "0001"}, {"DOIS", "0002"}});
    // The range covers two locations, but the only employee without an account is in 0002, and a
    // location with no rows opens no page.
    ASSERT_EQ(loc.pages.size(), 1u);
    EXPECT_TRUE(linhas(loc, "PageHeaderBand1").value(0).contains(
        QString::fromUtf8("Titulo=\"Folha de Pagamento sem Conta Corrente - Locação : 0002   -   ESCOLA\"")));
}

TEST_F(FolhaPagamento, NoRowsPrintsZeros) {
    const report::Document d = gera({}, {{"MES", "06"}, {"ANO", "2019"}});
    ASSERT_EQ(d.pages.size(), 1u);
    // An empty selection still prints one detail band, yet the summary counts 000000, so that band
    // must not be counted as an employee.
    EXPECT_EQ(linhas(d, "DetailBand1").size(), 1);
    EXPECT_TRUE(linhas(d, "SummaryBand1").value(0).contains("TT1=\"0,00\" | TT2=\"0,00\" | TT3=\"0,00\" | "
                                                             "Registros2=\"Total de Servidores : 000000\""));
}

}  // namespace

}  // namespace test_FolhaPagamento
