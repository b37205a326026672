// The three import reports on the report fixture (consigned event 150) and
// the rows these tests add: their lines, columns, masks, red rows, totals,
// the summary of an empty period and the page count in the header; and what
// the exchange states as deducted beside a month not worked.
#include <gtest/gtest.h>

#include "exchange/GrupoZavizir.h"
#include "exchange/RelatoriosConsignados.h"
#include "platform/report/Document.h"
#include "support/fixtures/SuiteRelatorios.h"

namespace test_RelatoriosConsignados {

namespace {

// Renders the import reports on a database shared by the suite and compares text dumps of their
// printed bands. The rows seeded once for the suite set the expected figures; gera renders and
// dumps a report, com keeps the lines of one band, and the tests look for column fragments in
// them. Since the database is shared, a test that adds rows has to remove them again. The last
// test builds its own database and sets summary, detail and manager's file side by side.
QString L(const char* s) { return QString::fromUtf8(s); }

// The starting events in the order of lenders 001, 104, 237, 394, 318 and 655, as
// GlobaisConsignados sets them. Events 141, 150 and 151 used below lie between the first two
// starts, while 42 lies under all of them.
const consignados::Bases kBases{{140, 160, 170, 180, 190, 200}};

class RelatoriosConsignados : public fixtures::SuiteRelatorios<RelatoriosConsignados> {
protected:
    // Hides the base's static of the same name, so the base is called explicitly, and first: the
    // inserts need the database it prepares. The rows stay for the whole suite and are part of the
    // counts expected below.
    static void SetUpTestSuite() {
        fixtures::SuiteRelatorios<RelatoriosConsignados>::SetUpTestSuite();
        const char* fin = "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR, I_PRAZO, I_PRAZOT)"
                          " VALUES (?, '05', '2019', ?, ?, ?, ?, ?)";
        auto lanc = [&](const char* s, const char* e, const char* t, const char* v, qint64 p, qint64 pt) {
            conn().execute(QString::fromLatin1(fin), {L(s), L(e), L(t), Decimal::parse(L(v)), p, pt});
        };
        // A credit of the consigned event, a posting of the suspended employee,
        // and a second posting in the ranges of an employee counted already.
        lanc("00000002", "150", "C", "20.00", 1, 1);
        // Separates the two reports: these 30,00 are in the detail's total, 150,00 + 20,00 + 30,00
        // = 200,00, but not in the summary's debit, which stays at 150,00.
        lanc("00000003", "150", "D", "30.00", 2, 24);
        // Tests the employee count alone: 00000001 now has two postings and must still count as
        // one. The 5,00 is in no expected sum, and event 141 gets no line in either report.
        lanc("00000001", "141", "D", "5.00", 1, 1);
        const char* rub = "INSERT INTO RUBRI_CONSIGNADOS (I_IDSERVIDOR, I_MES, I_ANO, I_IDEVENTO, N_VALOR, CPF, I_PRAZO,"
                          " I_PRAZO_TOTAL) VALUES (?, 5, 2019, ?, ?, ?, ?, ?)";
        conn().execute(QString::fromLatin1(rub), {qint64(2), qint64(151), Decimal::parse(L("1234.5")), L("987.654.321-00"),
                                                  qint64(1), qint64(10)});
        // Event 42 is outside the ranges and the row is still listed, so its range does not matter
        // here. The null instalment has to print as an empty field, not as 000.
        conn().execute(QString::fromLatin1(rub), {qint64(1), qint64(42), Decimal::parse(L("7")), L("123.456.789-09"),
                                                  {}, qint64(3)});
    }
    // Renders one report for a month of 2019 and returns its dump. Each call also checks that the
    // count given back through total equals the pages of the document. These checks are EXPECT
    // because a fatal assertion returns without a value, which a function returning QStringList
    // cannot do.
    static QStringList gera(consignados::RelatorioImportacao qual, const char* mes = "05",
                            consignados::Modelo modelo = consignados::Modelo::Completo, int* paginas = nullptr) {
        int total = 0;
        const report::Document d = consignados::GeraRelatorioImportacao(
            conn(), fixtures::ContextoRelatorios(), qual,
            consignados::ParametrosRelatorio(qual, modelo, L(mes), L("2019"), kBases), L("Folha de Pagamento"), total);
        if (paginas) *paginas = total;
        EXPECT_EQ(total, static_cast<int>(d.pages.size()));
        EXPECT_EQ(d.setup.orientation, report::Orientation::Portrait);
        return report::dumpLines(d);
    }
    static QStringList com(const QStringList& linhas, const char* parte) {
        return linhas.filter(QString::fromUtf8(parte));
    }
};

}  // namespace

// Groups by event and type: event 150 gives one line for C and one for D. On D, 00000001 owes
// 150,00 and the suspended 00000003 owes 30,00; leaving the latter out gives quantity 1 and 150,00
// instead of 2 and 180,00.
TEST_F(RelatoriosConsignados, SummaryByEventAndTypeCountsEachEmployeeOnce) {
    const QStringList d = gera(consignados::RelatorioImportacao::Sintetico);
    const QStringList detalhes = com(d, "DetailBand1");
    ASSERT_EQ(detalhes.size(), 2) << d.join(u'\n').toStdString();
    EXPECT_TRUE(detalhes[0].contains(L("IDEVENTO=\"150\" | EVENTO=\"EMPRESTIMO CONSIGNADO\" | TIPO=\"C\" | "
                                       "QUANTIDADE=\"1\" | CREDITO=\"20,00\" | DEBITO=\"\"")))
        << detalhes[0].toStdString();
    // The suspended employee's instalment is not deducted: it is not summed.
    EXPECT_TRUE(detalhes[1].contains(L("TIPO=\"D\" | QUANTIDADE=\"1\" | CREDITO=\"\" | DEBITO=\"150,00\"")))
        << detalhes[1].toStdString();
    const QStringList sumario = com(d, "SummaryBand1");
    ASSERT_EQ(sumario.size(), 1);
    // Two active employees hold the three postings in the ranges that count.
    EXPECT_TRUE(sumario[0].contains(L("Registros=\"Total de Registros  : 000002\" | TotalCredito=\"20,00\" | "
                                      "TotalDebito=\"150,00\" | Servidores=\"Total de Servidores : 000002\"")))
        << sumario[0].toStdString();
    const QStringList cabecalho = com(d, "PageHeaderBand1");
    ASSERT_EQ(cabecalho.size(), 1);
    // The date and time can be compared as fixed text because they come with the context passed to
    // the report, not from the clock.
    for (const char* parte : {"EMPRESA=\"PREFEITURA MUNICIPAL DE EXEMPLO\"", "SISTEMA=\"Folha de Pagamento\"",
                              "Titulo=\"Resumo da Importação - Sintético       \"", "Periodo=\"Exercício : 05/2019\"",
                              "QRSysData1=\"05/06/2019\"", "QRSysData2=\"10:30:00\"", "QRSysData3=\"Pág.  1/1\""})
        EXPECT_TRUE(cabecalho[0].contains(L(parte))) << parte;

    // The simple import counts its own event only.
    const QStringList simples = gera(consignados::RelatorioImportacao::Sintetico, "05", consignados::Modelo::Simples);
    // The seeded postings are on 150 and 141, not on 088, so the count is zero. It is printed as
    // 000000, unlike the bare label of an empty period.
    EXPECT_TRUE(com(simples, "SummaryBand1").value(0).contains(L("Servidores=\"Total de Servidores : 000000\"")));
}

TEST_F(RelatoriosConsignados, PostingsByNameWithTheSuspendedOnRed) {
    const QStringList detalhes = com(gera(consignados::RelatorioImportacao::Analitico), "DetailBand1");
    ASSERT_EQ(detalhes.size(), 3);
    EXPECT_TRUE(detalhes[0].contains(L("bg=#C0C0C0 | IDSERVIDOR=\"00000001\" | SERVIDOR=\"ANA SOUZA\" | "
                                       "CPF=\"123.456.789-09\"")))
        << detalhes[0].toStdString();
    EXPECT_TRUE(detalhes[0].contains(L("I_PRAZO=\"3\" | I_PRAZOT=\"12\" | N_VALOR=\"150,00\""))) << detalhes[0].toStdString();
    EXPECT_TRUE(detalhes[1].contains(L("bg=#FFFFFF | IDSERVIDOR=\"00000002\""))) << detalhes[1].toStdString();
    EXPECT_TRUE(detalhes[2].contains(L("bg=#FF0000 | IDSERVIDOR=\"00000003\" | SERVIDOR=\"CARLA DIAS\"")))
        << detalhes[2].toStdString();
    const QStringList sumario = com(gera(consignados::RelatorioImportacao::Analitico), "SummaryBand1");
    // A credit counts here as a plain amount: netting the 20,00 against the debits would give
    // 160,00.
    EXPECT_TRUE(sumario.value(0).contains(L("Registros=\"Total de Registros : 000003\" | TT1=\"200,00\"")))
        << sumario.value(0).toStdString();
}

TEST_F(RelatoriosConsignados, RejectedRowsWithTheirMasks) {
    const QStringList d = gera(consignados::RelatorioImportacao::NaoImportados);
    const QStringList detalhes = com(d, "DetailBand1");
    ASSERT_EQ(detalhes.size(), 2);
    EXPECT_TRUE(detalhes[0].contains(L("I_IDSERVIDOR=\"00000001\" | SERVIDOR=\"ANA SOUZA\" | CPF=\"123.456.789-09\"")))
        << detalhes[0].toStdString();
    EXPECT_TRUE(detalhes[0].contains(L("I_PRAZO=\"\" | I_PRAZO_TOTAL=\"003\" | N_VALOR=\"7,00\""))) << detalhes[0].toStdString();
    EXPECT_TRUE(detalhes[1].contains(L("I_IDSERVIDOR=\"00000002\" | SERVIDOR=\"BRUNO LIMA\"")));
    EXPECT_TRUE(detalhes[1].contains(L("I_PRAZO=\"001\" | I_PRAZO_TOTAL=\"010\" | N_VALOR=\"1.234,50\"")))
        << detalhes[1].toStdString();
    // 7,00 + 1.234,50 = 1.241,50; the stored 1234.5 gains the thousands point and the second
    // decimal only in print.
    EXPECT_TRUE(com(d, "SummaryBand1").value(0).contains(L("Registros=\"Total de Registros : 000002\" | TT1=\"1.241,50\"")));
    EXPECT_TRUE(com(d, "PageHeaderBand1").value(0).contains(L("Titulo=\"Consignados não importados - Analítico       \"")));
}

// With no rows the summary band is still printed, but with the labels as laid out: no number after
// them, and Servidores without its "Total de". Only the amounts are filled, with 0,00.
TEST_F(RelatoriosConsignados, AnEmptyPeriodPrintsTheLaidOutSummary) {
    const QStringList d = gera(consignados::RelatorioImportacao::Sintetico, "06");
    EXPECT_TRUE(com(d, "DetailBand1").isEmpty());
    EXPECT_TRUE(com(d, "SummaryBand1").value(0).contains(L("Registros=\"Total de Registros :\" | TotalCredito=\"0,00\" | "
                                                           "TotalDebito=\"0,00\" | Servidores=\"Servidores :\"")))
        << d.join(u'\n').toStdString();
    for (auto qual : {consignados::RelatorioImportacao::Analitico, consignados::RelatorioImportacao::NaoImportados})
        EXPECT_TRUE(com(gera(qual, "06"), "SummaryBand1").value(0).contains(L("Registros=\"Total de Registros :\" | TT1=\"0,00\"")));
}

TEST_F(RelatoriosConsignados, TheHeaderCarriesThePageCountOfTheReport) {
    const char* rub = "INSERT INTO RUBRI_CONSIGNADOS (I_IDSERVIDOR, I_MES, I_ANO, I_IDEVENTO, N_VALOR) VALUES (?, 6, 2019, 150, 1)";
    for (int i = 1; i <= 70; ++i) conn().execute(QString::fromLatin1(rub), {qint64(i)});
    int paginas = 0;
    const QStringList d = gera(consignados::RelatorioImportacao::NaoImportados, "06", consignados::Modelo::Completo, &paginas);
    // Deleted before the first ASSERT, which would leave the test at once and keep 70 rows in the
    // month the empty-period test needs without any.
    conn().execute(L("DELETE FROM RUBRI_CONSIGNADOS WHERE I_MES = 6"));
    ASSERT_EQ(paginas, 2);
    const QStringList cabecalhos = com(d, "PageHeaderBand1");
    ASSERT_EQ(cabecalhos.size(), 2);
    EXPECT_TRUE(cabecalhos[0].contains(L("QRSysData3=\"Pág.  1/2\"")));
    EXPECT_TRUE(cabecalhos[1].contains(L("QRSysData3=\"Pág.  2/2\"")));
}

// EDUARDO's May is "DEMITIDO" with his instalment of 50,00 and his rescission
// typed in and kept; ANA, active, owes 150,00 on the same event. What goes to
// the lenders and to the manager states only ANA's; the import's detail still
// lists EDUARDO's instalment, on red, for the clerk to answer for it.
TEST(ConsignadosMesNaoTrabalhado, OnlyTheActiveMonthsInstalmentsAreDeducted) {
    // A database of its own: employee 00000901, added by the second fixture call, would change the
    // counts the suite's tests expect.
    fixtures::FolhaDatabase banco;
    fixtures::PreencheRelatorios(banco.connection());
    fixtures::AcrescentaMesNaoTrabalhado(banco.connection());
    db::Connection& c = banco.connection();
    auto relatorio = [&](consignados::RelatorioImportacao qual) {
        int paginas = 0;
        return report::dumpLines(consignados::GeraRelatorioImportacao(
            c, fixtures::ContextoRelatorios(), qual,
            consignados::ParametrosRelatorio(qual, consignados::Modelo::Completo, L("05"), L("2019"), kBases),
            L("Folha de Pagamento"), paginas));
    };
    // Flattens the manager's input into lines such as 00000001 D 150 150.00, the employee's
    // credits before the debits. Amounts here have a decimal point, unlike those of the reports.
    auto manager = [&] {
        zavizir::Empresa e;
        e.mes = L("05");
        e.ano = L("2019");
        e.todaOrganizacao = true;
        // The postings of the FPDTM file, one a line: employee, P/D's type, event and amount.
        QStringList l;
        for (const zavizir::Servidor& s : zavizir::LeEntrada(c, e).servidores)
            for (const auto& [tipo, lista] : {std::pair{"C", &s.creditos}, std::pair{"D", &s.debitos}})
                for (const zavizir::Lancamento& x : *lista)
                    l << QStringLiteral("%1 %2 %3 %4").arg(s.idservidor, L(tipo), x.idevento, zavizir::Dinheiro(x.valor));
        return l;
    };
    const QStringList sintetico = relatorio(consignados::RelatorioImportacao::Sintetico);
    // The amounts that must not appear are searched with the equals sign and quote before them,
    // because 50,00 alone is also the end of the wanted 150,00. 200,00 is what the debit would be
    // with both instalments, 150,00 + 50,00.
    const struct {
        const char* saida;
        QStringList linhas;
        QStringList ditas;        // each in some line
        QStringList caladas;      // in none
    } casos[] = {
        {"summary by event", sintetico.filter(L("DetailBand1")),
         {L("IDEVENTO=\"150\" | EVENTO=\"EMPRESTIMO CONSIGNADO\" | TIPO=\"D\" | QUANTIDADE=\"1\" | CREDITO=\"\" | "
            "DEBITO=\"150,00\"")},
         {L("=\"50,00\""), L("=\"200,00\""), L("=\"2.000,00\"")}},
        {"summary totals", sintetico.filter(L("SummaryBand1")),
         {L("TotalDebito=\"150,00\""), L("Servidores=\"Total de Servidores : 000001\"")},
         {L("=\"200,00\"")}},
        {"manager's file", manager(),
         {L("00000001 D 150 150.00"), L("00000001 C 100 3000.00")},
         {L("00000901")}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.saida);
        const QString todas = k.linhas.join(u'\n');
        for (const QString& d : k.ditas) EXPECT_TRUE(todas.contains(d)) << d.toStdString() << "\n" << todas.toStdString();
        for (const QString& n : k.caladas) EXPECT_FALSE(todas.contains(n)) << n.toStdString() << "\n" << todas.toStdString();
    }

    const QStringList analitico = relatorio(consignados::RelatorioImportacao::Analitico).filter(L("DetailBand1"));
    // Exactly one line is expected: the instalment is listed, and his rescission adds no second
    // one.
    const QStringList dele = analitico.filter(L("IDSERVIDOR=\"00000901\""));
    ASSERT_EQ(dele.size(), 1) << analitico.join(u'\n').toStdString();
    EXPECT_TRUE(dele[0].contains(L("bg=#FF0000"))) << dele[0].toStdString();
    EXPECT_TRUE(dele[0].contains(L("I_PRAZO=\"4\" | I_PRAZOT=\"10\" | N_VALOR=\"50,00\""))) << dele[0].toStdString();
}

}  // namespace test_RelatoriosConsignados
