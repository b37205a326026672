// The employee's financial records (65 by event and month, 62 by payroll)
// and the summary of one employee (68), as the employee form asks for them.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "platform/report/Render.h"
#include "reports/forms/FichaFinanceira.h"
#include "reports/forms/RelatoriosServidor.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"
#include "support/fixtures/SuiteRelatorios.h"

namespace test_FichaFinanceira {

using namespace relatorios;

namespace {

void exec(db::Connection& conn, const QString& sql, const std::vector<db::Value>& v = {}) {
    db::Transaction t(conn);
    db::Statement s(t, sql);
    // SQL parameters count from 1 and the vector from 0, hence the shift. Without values the loop
    // does nothing and the statement runs as written.
    for (size_t i = 0; i < v.size(); ++i) s.bind(int(i) + 1, v[i]);
    s.execute();
    t.commit();
}

db::Value tx(const char* s) { return db::Value(QString::fromUtf8(s)); }
// Amounts are given in whole cents, which avoids binary fractions: cents(50000) is printed as
// 500,00.
db::Value cents(qint64 c) { return db::Value(Decimal::fromCents(c)); }

// The pointers refer to bands inside d, so the document has to outlive the result. Keep it in a
// named variable; with a temporary they would dangle at the end of the statement. An empty nome
// returns the bands of all names.
std::vector<const report::BandInstance*> bandas(const report::Document& d, const QString& nome = {}) {
    std::vector<const report::BandInstance*> v;
    for (const report::Page& p : d.pages)
        for (const report::BandInstance& b : p.bands)
            if (nome.isEmpty() || b.name == nome) v.push_back(&b);
    return v;
}

// The two placeholders tell a missing band from a missing item in a failure message. Neither can
// be mistaken for an item that exists and prints nothing, which returns an empty string.
QString texto(const report::BandInstance* b, const QString& item) {
    if (!b) return QStringLiteral("<no band>");
    for (const report::Item& i : b->items)
        if (i.name == item) return i.text;
    return QStringLiteral("<none>");
}

// Items prefix1 .. prefixN of a band, joined by blanks.
QString serie(const report::BandInstance* b, const QString& prefixo, int n) {
    QStringList l;
    for (int i = 1; i <= n; ++i) l << texto(b, prefixo + QString::number(i));
    return l.join(QLatin1Char(' '));
}

// The flowing bands (neither page nor column headers nor footers), in order.
QStringList fluxo(const report::Document& d) {
    QStringList l;
    for (const report::BandInstance* b : bandas(d))
        if (!b->name.startsWith(QLatin1String("Page")) && b->name != QLatin1String("ColumnHeaderBand1")) l << b->name;
    return l;
}

// posicao counts from 1, like the item names; 0 means no exception. In the rows of thirteen, 1 to
// 12 are the months and 13 is the thirteenth salary, so zeros(13, "555,00", 5) is a row with a
// value in May alone.
QString zeros(int n, const QString& exceto = {}, int posicao = 0) {
    QStringList l(n, QStringLiteral("0,00"));
    if (posicao > 0) l[posicao - 1] = exceto;
    return l.join(QLatin1Char(' '));
}

// mes is the month the record starts from. The last member is the working month, fixed at 05, from
// which the employee block is taken; the two are independent of each other.
PedidoFicha pedido(const char* id, const char* nome, const char* mes, const char* ano = "2019") {
    return {QString::fromLatin1(id), QString::fromLatin1(nome), QString::fromLatin1(mes), QString::fromLatin1(ano),
            QStringLiteral("05")};
}

// The tests on this class only read the fixture data. One that inserts or changes rows belongs on
// FichaFinanceiraDados, which has a database for each test.
class FichasFinanceiras : public fixtures::SuiteRelatorios<FichasFinanceiras> {};

TEST_F(FichasFinanceiras, ByEventAnaFromJanuary) {
    const report::Document d = GeraFichaFinanceiraB(conn(), fixtures::ContextoRelatorios(), pedido("00000001", "ANA SOUZA", "01"));
    EXPECT_EQ(d.setup.orientation, report::Orientation::Landscape);
    const auto* cab = bandas(d, "PageHeaderBand1").at(0);
    EXPECT_EQ(texto(cab, "Titulo"), "F I C H A   F I N A N C E I R A");
    EXPECT_EQ(texto(cab, "Servidor"), "Servidor : 00000001 - ANA SOUZA");
    EXPECT_EQ(texto(cab, "Exercicio"), QString::fromUtf8("Exercício : 2019"));
    EXPECT_EQ(texto(cab, "QRSysData3"), QString::fromUtf8("Pág.  1"));

    // The subtotal of the earnings and the heading of the deductions stand between the last
    // earning and the first deduction. The order is by kind first and then by event: one earning,
    // the two child bands, three deductions.
    EXPECT_EQ(fluxo(d), (QStringList{"DetailBand1", "QRChildBand1", "QRChildBand2", "DetailBand1", "DetailBand1",
                                     "DetailBand1", "SummaryBand1"}));
    const auto linhas = bandas(d, "DetailBand1");
    const char* eventos[] = {"100 - SALARIO BASE", "150 - EMPRESTIMO CONSIGNADO", "998 - INSS", "999 - IRRF"};
    const char* maio[] = {"3.000,00", "150,00", "330,00", "75,00"};
    const char* fundos[] = {"#c0c0c0", "#c0c0c0", "#ffffff", "#c0c0c0"};   // the deductions stripe afresh
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(texto(linhas[i], "L_Evento"), eventos[i]);
        EXPECT_EQ(serie(linhas[i], "c", 13), zeros(13, maio[i], 5)) << eventos[i];
        EXPECT_EQ(linhas[i]->background.name(), fundos[i]) << eventos[i];
    }
    const auto* subtotal = bandas(d, "QRChildBand1").at(0);
    EXPECT_EQ(texto(subtotal, "RegistrosP"), "Eventos dos Proventos : 001");
    EXPECT_EQ(serie(subtotal, "p", 13), zeros(13, "3.000,00", 5));
    const QString titulo = report::dumpLines(d).filter("QRChildBand2#1").join("\n");
    EXPECT_TRUE(titulo.contains("\"D E S C O N T O S\"")) << titulo.toStdString();
    EXPECT_TRUE(titulo.contains(QString::fromUtf8("\"Décimo\""))) << titulo.toStdString();

    const auto* resumo = bandas(d, "SummaryBand1").at(0);
    EXPECT_EQ(texto(resumo, "RegistrosD"), "Eventos dos Descontos : 003");
    // The deductions of May add up to 150,00 + 330,00 + 75,00 = 555,00.
    EXPECT_EQ(serie(resumo, "d", 13), zeros(13, "555,00", 5));
    EXPECT_EQ(texto(resumo, "Registros"), "Total Geral dos Eventos : 004");
    // The t row adds earnings and deductions without regard to sign, 3.000,00 + 555,00 = 3.555,00.
    // The net is the l row below it, 3.000,00 - 555,00 = 2.445,00.
    EXPECT_EQ(serie(resumo, "t", 13), zeros(13, "3.555,00", 5));
    EXPECT_EQ(texto(resumo, "RegistrosL"), QString::fromUtf8("Total Líquido dos Eventos : 004"));
    EXPECT_EQ(serie(resumo, "l", 13), zeros(13, "2.445,00", 5));

    // The employee block of the working month.
    const auto* bloco = bandas(d, "ColumnHeaderBand1").at(0);
    // These fields come from the database and not from the request, which carries just the number
    // and the name. The dependant counts print with two digits, so none is "00".
    for (const auto& [item, valor] : std::vector<std::pair<const char*, const char*>>{
             {"IDSERVIDOR", "00000001"}, {"SERVIDOR", "ANA SOUZA"},  {"SITUACAO", "ATIVO"}, {"CARGO", "AUXILIAR"},
             {"LOCACAO", "SEDE"}, {"SECRETARIA", "ADMINISTRACAO"}, {"CENTRO", "ADMINISTRACAO"},
             {"D_ADMISSAO", "01/02/2015"}, {"TDepSF", "00"}, {"TDepIRRF", "00"}})
        EXPECT_EQ(texto(bloco, item), valor) << item;
    EXPECT_TRUE(report::dumpLines(d).filter("ColumnHeaderBand1").join("").contains("P  R  O  V  E  N  T  O  S"));
}

TEST_F(FichasFinanceiras, ByEventWithoutLines) {
    // CARLA has no value in 2019: headers, one line that keeps its caption, zero totals.
    const report::Document d = GeraFichaFinanceiraB(conn(), fixtures::ContextoRelatorios(), pedido("00000003", "CARLA DIAS", "01"));
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(fluxo(d), (QStringList{"DetailBand1", "SummaryBand1"}));
    const auto* linha = bandas(d, "DetailBand1").at(0);
    // With no event to fill it, the item keeps the caption of the design. Counts and totals are
    // still written, as 000 and 0,00.
    EXPECT_EQ(texto(linha, "L_Evento"), "Evento");
    EXPECT_EQ(serie(linha, "c", 13), zeros(13));
    EXPECT_EQ(linha->background.name(), "#c0c0c0");
    const auto* resumo = bandas(d, "SummaryBand1").at(0);
    EXPECT_EQ(texto(resumo, "RegistrosD"), "Eventos dos Descontos : 000");
    EXPECT_EQ(texto(resumo, "Registros"), "Total Geral dos Eventos : 000");
    EXPECT_EQ(serie(resumo, "l", 13), zeros(13));
    const auto* bloco = bandas(d, "ColumnHeaderBand1").at(0);
    // The name passed in the request does not reach this block: with no employee data found its
    // fields stay blank, while the count of dependants still prints as 00.
    EXPECT_EQ(texto(bloco, "SERVIDOR"), "");
    EXPECT_EQ(texto(bloco, "TDepSF"), "00");
}

TEST_F(FichasFinanceiras, ByPayrollAnaFromJanuary) {
    const report::Document d = GeraFichaFinanceiraA(conn(), fixtures::ContextoRelatorios(), pedido("00000001", "ANA SOUZA", "01"));
    const auto linhas = bandas(d, "DetailBand1");
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(texto(linhas[0], "DESCRICAO"), "FOLHA MAIO/2019");
    // The third figure is the net pay, 2.445,00. The fifth is the INSS of 330,00, and the eighth,
    // 2.670,00, equals 3.000,00 less that INSS; 75,00 is the IRRF. With a single payroll the
    // totals row repeats the line, so the same string serves for both.
    const QString figuras = "3.000,00 3.000,00 2.445,00 3.000,00 330,00 0,00 0,00 2.670,00 75,00 0,00";
    EXPECT_EQ(serie(linhas[0], "c", 10), figuras);
    const auto* resumo = bandas(d, "SummaryBand1").at(0);
    EXPECT_EQ(texto(resumo, "Registros"), "Total de Folhas : 001");
    EXPECT_EQ(serie(resumo, "t", 10), figuras);
    EXPECT_EQ(texto(bandas(d, "PageHeaderBand1").at(0), "Servidor"), "Servidor : 00000001 - ANA SOUZA");
    const QString titulos = report::dumpLines(d).filter("ColumnHeaderBand1").join("");
    for (const char* t : {"Salário Base", "Base de Cálculo", "I N S S", "R P P S", "I R R F", "Faltas"})
        EXPECT_TRUE(titulos.contains(QString::fromUtf8(t))) << t;

    // No payroll qualifies: one empty line and zero totals.
    const report::Document vazio =
        GeraFichaFinanceiraA(conn(), fixtures::ContextoRelatorios(), pedido("00000003", "CARLA DIAS", "01"));
    ASSERT_EQ(bandas(vazio, "DetailBand1").size(), 1u);
    EXPECT_EQ(texto(bandas(vazio, "DetailBand1")[0], "DESCRICAO"), "");
    EXPECT_EQ(serie(bandas(vazio, "DetailBand1")[0], "c", 10), zeros(10));
    EXPECT_EQ(texto(bandas(vazio, "SummaryBand1").at(0), "Registros"), "Total de Folhas : 000");
}

TEST_F(FichasFinanceiras, SummaryOfOneEmployee) {
    const report::Context c = fixtures::ContextoRelatorios();
    // The form is chosen by its class name, and the parameters travel as a map of texts. Number
    // and name end up in the title of the page header.
    const report::Document d = GeraRelatorioServidor(
        conn(), c, "TFrm_Relatorio68", {{"IDSERVIDOR", "00000001"}, {"SERVIDOR", "ANA SOUZA"}, {"MES", "05"}, {"ANO", "2019"}});
    ASSERT_EQ(d.pages.size(), 1u);
    QStringList eventos;
    for (const auto* b : bandas(d, "DetailBand1")) eventos << texto(b, "IDEVENTO");
    EXPECT_EQ(eventos, (QStringList{"100", "150", "998", "999"}));
    const auto* resumo = bandas(d, "SummaryBand1").at(0);
    EXPECT_EQ(texto(resumo, "Registros"), "Total de Registros  : 000004");
    // The net of the four events listed: 3.000,00 - 555,00 = 2.445,00, the same as in both
    // financial records.
    EXPECT_EQ(texto(resumo, "TT3"), "2.445,00");
    EXPECT_EQ(texto(resumo, "Servidores"), "Total de Servidores : 000001");
    const auto* cab = bandas(d, "PageHeaderBand1").at(0);
    EXPECT_EQ(texto(cab, "Titulo"), "Resumo Geral : 00000001 - ANA SOUZA");
    EXPECT_EQ(texto(cab, "Exercicio"), "Folha : 05/2019");
    EXPECT_EQ(bandas(d, "PageFooterBand1").size(), 1u);

    // Not active in the period: no pages.
    EXPECT_TRUE(GeraRelatorioServidor(conn(), c, "TFrm_Relatorio68", {{"IDSERVIDOR", "00000003"}, {"SERVIDOR", "CARLA DIAS"}})
                    .pages.empty());
}

TEST_F(FichasFinanceiras, ByEventPdfHoldsTheDeductionsHeading) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("ficha.pdf");
    report::writePdf({GeraFichaFinanceiraB(conn(), fixtures::ContextoRelatorios(), pedido("00000001", "ANA SOUZA", "01"))}, pdf);
    QProcess p;
    p.start("pdftotext", {pdf, "-"});
    // Needs the pdftotext program on the path. waitForFinished also returns false when the program
    // could not be started, so a machine without it fails here and not at the text comparison.
    ASSERT_TRUE(p.waitForFinished(20000));
    // The extraction joins the letters the heading sets apart ("D E S C O N T O S"),
    // so the blanks are left out of the comparison; the summary's "Descontos" is not upper case.
    QString texto = QString::fromUtf8(p.readAllStandardOutput());
    texto.remove(QLatin1Char(' '));
    EXPECT_TRUE(texto.contains("DESCONTOS")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("PROVENTOS")) << texto.toStdString();
}

// Cases that need rows of their own: a database per test.
class FichaFinanceiraDados : public ::testing::Test {
protected:
    void SetUp() override { fixtures::PreencheRelatorios(conn()); }
    db::Connection& conn() { return banco_.connection(); }
    // Registers a payroll month in PARAMETROS, with the same month for SEFIP. The by-event record
    // counts values just for registered months, so a test that leaves this call out gets zeros for
    // that month.
    void periodo(const char* mes) {
        exec(conn(), "INSERT INTO PARAMETROS (MES, ANO, DESCRICAO, MES_SEFIP, ANO_SEFIP, SITUACAO) VALUES (?, '2019', ?, ?, '2019', 'ABERTA')",
             {tx(mes), db::Value(QStringLiteral("FOLHA %1/2019").arg(QLatin1String(mes))), tx(mes)});
    }
    // liquido is written as both gross and net pay. Amounts and absences are in cents, and the
    // defaults give 1.000,00 of pay and no absence.
    void mensal(const char* id, const char* mes, const char* situacao, qint64 liquido = 100000, qint64 faltas = 0) {
        exec(conn(), "INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, N_BRUTO, N_LIQUIDO, N_FALTAS) VALUES (?, ?, '2019', ?, ?, ?, ?)",
             {tx(id), tx(mes), tx(situacao), cents(liquido), cents(liquido), cents(faltas)});
    }
    // tipo is C for an earning and D for a deduction. base is the amount the event was calculated
    // on, which the by-payroll record adds up for its INSS base.
    void evento(const char* id, const char* mes, const char* ev, const char* tipo, qint64 valor, qint64 base = 0) {
        exec(conn(), "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR, N_BASE) VALUES (?, ?, '2019', ?, ?, ?, ?)",
             {tx(id), tx(mes), tx(ev), tx(tipo), cents(valor), cents(base)});
    }
    fixtures::FolhaDatabase banco_;
};

TEST_F(FichaFinanceiraDados, MonthsThatCountAndTheThirteenth) {
    periodo("02");
    mensal("00000001", "02", "ATIVO");
    evento("00000001", "02", "100", "C", 50000);
    periodo("03");   // registered, but ANA was suspended
    mensal("00000001", "03", "SUSTADO");
    evento("00000001", "03", "100", "C", 70000);
    mensal("00000001", "04", "ATIVO");   // active, but the period is not registered
    evento("00000001", "04", "100", "C", 80000);
    mensal("00000001", "13", "ATIVO");   // the thirteenth salary, registered by the fixture
    evento("00000001", "13", "100", "C", 100000);
    // An event gets its line as soon as it has a posting from the start month on, even in a
    // payroll whose values are not shown. That is why 898 appears with zeros in all three cases.
    evento("00000001", "14", "898", "C", 1000);   // only in a later payroll: a line of zeros
    // From 01 the events 100, 898, 150, 998 and 999 give five lines. Starting at 03 drops the
    // 500,00 of February but no line. From 12 only the postings of 13 and 14 remain, which leaves
    // events 100 and 898.
    struct Caso {
        const char* mes;
        const char* salario;   // JAN .. DEZ and Décimo of event 100
        int linhas;
    } casos[] = {
        {"01", "0,00 500,00 0,00 0,00 3.000,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 1.000,00", 5},
        {"03", "0,00 0,00 0,00 0,00 3.000,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 1.000,00", 5},
        {"12", "0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 1.000,00", 2},
    };
    for (const Caso& c : casos) {
        const report::Document d = GeraFichaFinanceiraB(conn(), fixtures::ContextoRelatorios(), pedido("00000001", "ANA SOUZA", c.mes));
        const auto linhas = bandas(d, "DetailBand1");
        ASSERT_EQ(int(linhas.size()), c.linhas) << c.mes;
        EXPECT_EQ(texto(linhas[0], "L_Evento"), "100 - SALARIO BASE") << c.mes;
        EXPECT_EQ(serie(linhas[0], "c", 13), c.salario) << c.mes;
        // 898 comes second although 150 has the lower number, because the earnings are listed
        // before the deductions.
        EXPECT_EQ(texto(linhas[1], "L_Evento"), "898 - SALARIO FAMILIA INSS") << c.mes;
        EXPECT_EQ(serie(linhas[1], "c", 13), zeros(13)) << c.mes;
        EXPECT_EQ(texto(bandas(d, "SummaryBand1").at(0), "Registros"),
                  QStringLiteral("Total Geral dos Eventos : %1").arg(c.linhas, 3, 10, QLatin1Char('0')))
            << c.mes;
    }
}

TEST_F(FichaFinanceiraDados, WhereTheSubtotalGoes) {
    // Deductions only: the subtotal (nothing) and the heading before the first deduction.
    evento("00000003", "05", "150", "D", 1000);
    const report::Document soDescontos =
        GeraFichaFinanceiraB(conn(), fixtures::ContextoRelatorios(), pedido("00000003", "CARLA DIAS", "01"));
    EXPECT_EQ(fluxo(soDescontos), (QStringList{"QRChildBand1", "QRChildBand2", "DetailBand1", "SummaryBand1"}));
    EXPECT_EQ(texto(bandas(soDescontos, "QRChildBand1").at(0), "RegistrosP"), "Eventos dos Proventos : 000");
    EXPECT_EQ(serie(bandas(soDescontos, "QRChildBand1").at(0), "p", 13), zeros(13));
    EXPECT_EQ(texto(bandas(soDescontos, "SummaryBand1").at(0), "RegistrosD"), "Eventos dos Descontos : 001");

    // Earnings only: neither the subtotal nor the heading.
    exec(conn(), "DELETE FROM FINANCEIRO WHERE IDSERVIDOR = '00000002' AND TIPO = 'D'");
    const report::Document soProventos =
        GeraFichaFinanceiraB(conn(), fixtures::ContextoRelatorios(), pedido("00000002", "BRUNO LIMA", "01"));
    EXPECT_EQ(fluxo(soProventos), (QStringList{"DetailBand1", "DetailBand1", "SummaryBand1"}));
    const auto* resumo = bandas(soProventos, "SummaryBand1").at(0);
    EXPECT_EQ(texto(resumo, "RegistrosD"), "Eventos dos Descontos : 000");
    // With the deductions deleted, the net equals the earnings, 2.050,00.
    EXPECT_EQ(serie(resumo, "l", 13), zeros(13, "2.050,00", 5));
}

TEST_F(FichaFinanceiraDados, DependantsCountedOnTheFirstDayOfTheStartMonth) {
    const char* dep = "INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, PERMANENTE, D_INSS, D_IRRF) VALUES ('00000001', ?, ?, ?, ?, ?)";
    exec(conn(), dep, {tx("001"), tx("PERMANENTE"), tx("S"), {}, {}});
    // The two limits are separate: on 1 January 2019 this dependant still counts for the family
    // allowance but no longer for IRRF, whose date passed the day before.
    exec(conn(), dep, {tx("002"), tx("ATE DEZEMBRO"), tx("N"), db::Value(QDate(2019, 12, 31)), db::Value(QDate(2018, 12, 31))});
    // The limit includes its own day: a date of 1 January still counts for a record that starts in
    // January and no longer for one from March. Without a D_INSS date the dependant does not count
    // for the family allowance.
    exec(conn(), dep, {tx("003"), tx("ATE JANEIRO"), tx("N"), {}, db::Value(QDate(2019, 1, 1))});
    // A dependant of another employee, who would raise both counts if the query did not restrict
    // them to the employee asked for.
    exec(conn(), "INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, PERMANENTE) VALUES ('00000002', '001', 'OUTRO', 'S')");
    struct Caso {
        const char* mes;
        const char* sf;
        const char* irrf;
    } casos[] = {{"01", "02", "02"}, {"03", "02", "01"}};
    for (const Caso& c : casos) {
        const report::Document d = GeraFichaFinanceiraB(conn(), fixtures::ContextoRelatorios(), pedido("00000001", "ANA SOUZA", c.mes));
        const auto* bloco = bandas(d, "ColumnHeaderBand1").at(0);
        EXPECT_EQ(texto(bloco, "TDepSF"), c.sf) << c.mes;
        EXPECT_EQ(texto(bloco, "TDepIRRF"), c.irrf) << c.mes;
    }
}

TEST_F(FichaFinanceiraDados, ByPayrollListsEachActivePayrollWithNetPay) {
    exec(conn(), "UPDATE MENSAL SET N_FALTAS = 3 WHERE IDSERVIDOR = '00000001' AND MES = '05'");
    mensal("00000001", "13", "ATIVO", 150000);
    evento("00000001", "13", "200", "C", 150000);
    // Bases add up like the amounts: 1.500,00 + 200,00 = 1.700,00 and 100,00 + 20,00 = 120,00. The
    // net stays at 1.500,00 because it is read from MENSAL and not worked out from the events.
    evento("00000001", "13", "995", "D", 10000, 150000);
    evento("00000001", "13", "998", "D", 2000, 20000);   // both INSS events add up
    periodo("03");
    mensal("00000001", "03", "SUSTADO", 90000);    // not active: left out
    periodo("04");
    mensal("00000001", "04", "ATIVO", 0);          // no net pay: left out
    // The by-event record shows no values for an unregistered month, but this one lists the
    // payroll all the same. It has no events, so just the gross and net of 10,00 are filled.
    mensal("00000001", "15", "ATIVO", 1000);       // no PARAMETROS row: no description, sorted first
    const report::Document d = GeraFichaFinanceiraA(conn(), fixtures::ContextoRelatorios(), pedido("00000001", "ANA SOUZA", "01"));
    QStringList folhas;
    for (const auto* b : bandas(d, "DetailBand1")) folhas << texto(b, "DESCRICAO") + " | " + serie(b, "c", 10);
    EXPECT_EQ(folhas, (QStringList{
                          " | 0,00 10,00 10,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00",
                          "FOLHA MAIO/2019 | 3.000,00 3.000,00 2.445,00 3.000,00 330,00 0,00 0,00 2.670,00 75,00 3,00",
                          "DECIMO TERCEIRO 2019 | 1.500,00 1.500,00 1.500,00 1.700,00 120,00 0,00 0,00 0,00 0,00 0,00",
                      }));
    EXPECT_EQ(texto(bandas(d, "SummaryBand1").at(0), "Registros"), "Total de Folhas : 003");
    // Each column adds up the three lines listed, for example the net: 10,00 + 2.445,00 + 1.500,00
    // = 3.955,00. The 900,00 of the suspended month are not in it.
    EXPECT_EQ(serie(bandas(d, "SummaryBand1").at(0), "t", 10),
              "4.500,00 4.510,00 3.955,00 4.700,00 450,00 0,00 0,00 2.670,00 75,00 3,00");
}

}  // namespace

}  // namespace test_FichaFinanceira
