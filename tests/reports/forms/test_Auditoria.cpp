// The audit comparisons (107 per event, 108 per employee) on the report
// fixture, and the checks of the comparison period.
#include <gtest/gtest.h>

#include "platform/text/ZeroFill.h"
#include "reports/forms/Auditoria.h"
#include "reports/selection/MesAno.h"
#include "reports/selection/Selecionar.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"
#include "support/fixtures/SuiteRelatorios.h"

namespace test_Auditoria {

using namespace relatorios;

namespace {

using Textos = QHash<QString, QString>;

// The texts of every instance of a band, by item name.
std::vector<Textos> bandas(const report::Document& d, const QString& nome) {
    // Instances come in page order, then in order on the page, so at(0) is the first one printed.
    // Only text items are kept, and when two in one band share a name the later one replaces the
    // earlier.
    std::vector<Textos> v;
    for (const report::Page& p : d.pages)
        for (const report::BandInstance& b : p.bands) {
            if (b.name != nome) continue;
            Textos t;
            for (const report::Item& i : b.items)
                if (i.kind == report::Item::Kind::Text) t.insert(i.name, i.text);
            v.push_back(t);
        }
    return v;
}

// The detail line of one key (S_IDEVENTO or S_IDSERVIDOR).
Textos linhaDe(const report::Document& d, const QString& coluna, const QString& chave) {
    // The first line with the key wins. A missing key is recorded as a failure without stopping
    // the test, and the empty map returned then makes confere report each non-empty text it
    // expected.
    for (const Textos& t : bandas(d, QStringLiteral("DetailBand1")))
        if (t.value(coluna) == chave) return t;
    ADD_FAILURE() << "no line " << chave.toStdString();
    return {};
}

// Checks just the items listed and goes on after a mismatch. An item absent from the map reads as
// an empty text, so an expected "" passes both for a blank column and for one the band does not
// have.
void confere(const Textos& t, const std::vector<std::pair<const char*, const char*>>& esperado, const char* onde) {
    for (const auto& [nome, texto] : esperado)
        EXPECT_EQ(t.value(QLatin1String(nome)), QString::fromUtf8(texto)) << onde << " " << nome;
}

// The report's own period is fixed at 05/2019; the arguments give only the period it is compared
// with, carried as MES2 and ANO2. In each group of columns the comparison period comes first, then
// May, then May minus the comparison.
Parametros periodos(const QString& mes2, const QString& ano2, const QString& situacao = QStringLiteral("ATIVO")) {
    selecao::Filtros f;
    f.MES = QStringLiteral("05");
    f.ANO = QStringLiteral("2019");
    f.PSITUACAO = situacao;
    Parametros p = selecao::Parametros(f);
    p.insert(QStringLiteral("MES2"), mes2);
    p.insert(QStringLiteral("ANO2"), ano2);
    return p;
}

class Auditoria : public fixtures::SuiteRelatorios<Auditoria> {
protected:
    // A null conn means the suite's shared database. The last two arguments are texts printed in
    // the page header; which employees count is decided by PSITUACAO inside p.
    static report::Document gera(FormaAuditoria forma, const Parametros& p, db::Connection* conn = nullptr) {
        return GeraAuditoria(conn ? *conn : banco_->connection(), fixtures::ContextoRelatorios(), forma, p,
                             QStringLiteral("Resumo Geral - Auditoria"), QString::fromUtf8(" Situação : ATIVO"));
    }
};

// The fixture has nothing in April 2019, so each comparison column must print 0,00 and each
// difference must equal the May figure. This suite's database must stay without April rows.
TEST_F(Auditoria, EventsAgainstAnEmptyPeriod) {
    const report::Document d = gera(FormaAuditoria::Eventos, periodos("04", "2019"));
    // The test must stop here on a wrong count, since pages[0] is indexed further down.
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(d.setup.orientation, report::Orientation::Landscape);
    confere(bandas(d, "PageHeaderBand1").at(0),
            {{"Titulo", "Resumo Geral - Auditoria"}, {"Exercicio", "Folha : 05/2019"}, {"Selecionado", " Situação : ATIVO"}},
            "header");
    // Report 107 has four groups of three columns: C1 to C3 count the entries, C4 to C6 hold
    // credits, C7 to C9 debits and C10 to C12 the net, which is filled in the summary only.
    const Textos cab = bandas(d, "ColumnHeaderBand1").at(0);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(cab.value(QStringLiteral("COMPARA%1").arg(i)), "04/2019");
        EXPECT_EQ(cab.value(QStringLiteral("ATUAL%1").arg(i)), "05/2019");
    }
    // Counted by value, so the test does not depend on the names of the four difference labels.
    EXPECT_EQ(QStringList(cab.values()).count(QString::fromUtf8("Diferença")), 4);

    // Every event of May, with nothing to compare; the net columns of a line stay empty.
    const auto linhas = bandas(d, "DetailBand1");
    ASSERT_EQ(linhas.size(), 5u);
    QStringList eventos;
    for (const Textos& t : linhas) eventos << t.value("S_IDEVENTO");
    EXPECT_EQ(eventos, (QStringList{"100", "150", "898", "998", "999"}));
    // Two employees carry event 100, hence the count 2,00. A credit leaves the debit group blank
    // rather than 0,00, and a debit such as 998 leaves the credit group blank.
    confere(linhaDe(d, "S_IDEVENTO", "100"),
            {{"S_EVENTO", "SALARIO BASE"}, {"S_TIPO", "C"}, {"C1", "0,00"}, {"C2", "2,00"}, {"C3", "2,00"},
             {"C4", "0,00"}, {"C5", "5.000,00"}, {"C6", "5.000,00"}, {"C7", ""}, {"C8", ""}, {"C9", ""},
             {"C10", ""}, {"C11", ""}, {"C12", ""}},
            "credit 100");
    confere(linhaDe(d, "S_IDEVENTO", "998"),
            {{"S_TIPO", "D"}, {"C1", "0,00"}, {"C2", "2,00"}, {"C3", "2,00"}, {"C4", ""}, {"C5", ""}, {"C6", ""},
             {"C7", "0,00"}, {"C8", "490,00"}, {"C9", "490,00"}},
            "debit 998");

    const Textos s = bandas(d, "SummaryBand1").at(0);
    // The totals follow from the lines: credits 5.000,00 + 50,00 = 5.050,00, debits 150,00 +
    // 490,00 + 75,00 = 715,00, net 4.335,00. The employee counts are padded with zeros to six
    // digits.
    confere(s,
            {{"Registros", "Total de Registros          : 000005"},
             {"T4", "0,00"}, {"T5", "5.050,00"}, {"T6", "5.050,00"},
             {"T7", "0,00"}, {"T8", "715,00"}, {"T9", "715,00"},
             {"T10", "0,00"}, {"T11", "4.335,00"}, {"T12", "4.335,00"},
             {"ServidoresCompara", "Total de Servidores 04/2019 : 000000"},
             {"ServidoresAtual", "Total de Servidores 05/2019 : 000002"},
             {"Diferenca", "Diferença                   : 000002"}},
            "summary");
    // The four labels are padded with spaces so that their colons fall in one column. That lines
    // up on paper only in a fixed-width font, which is why the font is checked next.
    for (const char* n : {"Registros", "ServidoresCompara", "ServidoresAtual", "Diferenca"})
        EXPECT_EQ(s.value(n).indexOf(QLatin1Char(':')), 28) << n;
    // Reads the page directly because bandas keeps the texts and drops the fonts. The colon check
    // above has already shown that the four items exist, so this loop cannot pass by finding none.
    for (const report::BandInstance& b : d.pages[0].bands) {
        if (b.name != "SummaryBand1") continue;
        for (const report::Item& i : b.items) {
            if (i.name == "Registros" || i.name.startsWith("Servidores") || i.name == "Diferenca") {
                EXPECT_EQ(i.font.family, "Courier New") << i.name.toStdString();
            }
        }
    }
    // The footer follows the summary on its page.
    ASSERT_EQ(bandas(d, "PageFooterBand1").size(), 1u);
    EXPECT_EQ(bandas(d, "PageFooterBand1")[0].value("QRSysData4"), QString::fromUtf8("Pág.  1"));
}

TEST_F(Auditoria, SamePeriodTwice) {
    // 107: the same lines, every difference zero.
    const report::Document d = gera(FormaAuditoria::Eventos, periodos("05", "2019"));
    const auto linhas = bandas(d, "DetailBand1");
    ASSERT_EQ(linhas.size(), 5u);
    for (const Textos& t : linhas) {
        EXPECT_EQ(t.value("C3"), "0,00");
        // The type picks the group to look at: C6 for a credit, C9 for a debit. The other group is
        // blank, so comparing it with 0,00 would fail.
        EXPECT_EQ(t.value(t.value("S_TIPO") == "C" ? "C6" : "C9"), "0,00") << t.value("S_IDEVENTO").toStdString();
        EXPECT_EQ(t.value("C1"), t.value("C2"));
    }
    // T11 still shows 4.335,00, which proves that the zero differences come from two equal periods
    // and not from two empty ones.
    confere(bandas(d, "SummaryBand1").at(0),
            {{"T6", "0,00"}, {"T9", "0,00"}, {"T12", "0,00"}, {"T11", "4.335,00"},
             {"ServidoresCompara", "Total de Servidores 05/2019 : 000002"},
             {"Diferenca", "Diferença                   : 000000"}},
            "summary");
    // 108: nobody changed, so no pages at all.
    EXPECT_TRUE(gera(FormaAuditoria::Servidores, periodos("05", "2019")).pages.empty());
}

// Report 108 has one line per employee and only three groups: C1 to C3 credits, C4 to C6 debits,
// C7 to C9 net. The same column name therefore means something else than in 107, where C1 to C3
// are counts.
TEST_F(Auditoria, EmployeesAgainstAnEmptyPeriod) {
    const report::Document d = gera(FormaAuditoria::Servidores, periodos("04", "2019"));
    ASSERT_EQ(d.pages.size(), 1u);
    const Textos cab = bandas(d, "ColumnHeaderBand1").at(0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(cab.value(QStringLiteral("COMPARA%1").arg(i)), "04/2019");
        EXPECT_EQ(cab.value(QStringLiteral("ATUAL%1").arg(i)), "05/2019");
    }
    EXPECT_FALSE(cab.contains("COMPARA4"));
    // CARLA, suspended and without amounts, is the same in both periods.
    const auto linhas = bandas(d, "DetailBand1");
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].value("S_SERVIDOR"), "ANA SOUZA");
    EXPECT_EQ(linhas[1].value("S_SERVIDOR"), "BRUNO LIMA");
    // Net is credits minus debits: 3.000,00 - 555,00 = 2.445,00. With BRUNO's 2.050,00 - 160,00 =
    // 1.890,00 this gives the 4.335,00 of the summary, the same net as in 107.
    confere(linhas[0],
            {{"S_IDSERVIDOR", "00000001"}, {"S_D_ADMISSAO", "01/02/2015"},
             {"C1", "0,00"}, {"C2", "3.000,00"}, {"C3", "3.000,00"},
             {"C4", "0,00"}, {"C5", "555,00"}, {"C6", "555,00"},
             {"C7", "0,00"}, {"C8", "2.445,00"}, {"C9", "2.445,00"}},
            "ANA");
    confere(linhas[1], {{"S_D_ADMISSAO", ""}, {"C2", "2.050,00"}, {"C5", "160,00"}, {"C8", "1.890,00"}, {"C9", "1.890,00"}},
            "BRUNO");
    // Unlike 107, the record label here carries no number after the colon.
    confere(bandas(d, "SummaryBand1").at(0),
            {{"Registros", "Total de Registros :"},
             {"T1", "0,00"}, {"T2", "5.050,00"}, {"T3", "5.050,00"},
             {"T4", "0,00"}, {"T5", "715,00"}, {"T6", "715,00"},
             {"T7", "0,00"}, {"T8", "4.335,00"}, {"T9", "4.335,00"}},
            "summary");
    EXPECT_EQ(bandas(d, "PageFooterBand1").size(), 1u);
}

// April holds other amounts: ANA's credit moved to another event with the
// same count and sum, BRUNO had no family allowance and one IRRF more, CARLA
// was active with a salary; all three active.
class AuditoriaAbril : public ::testing::Test {
protected:
    // This suite fills a database of its own, because the April rows added here would break the
    // tests of Auditoria that need an empty April. The common fixture goes in first and supplies
    // the May side of each comparison.
    static void SetUpTestSuite() {
        banco_ = new fixtures::FolhaDatabase;
        db::Connection& conn = banco_->connection();
        fixtures::PreencheRelatorios(conn);
        db::Transaction tr(conn);
        // Parameters are numbered from 1 while the vector starts at 0, hence the + 1. The
        // statements all run in the one transaction tr.
        auto exec = [&tr](const QString& sql, const std::vector<db::Value>& v) {
            db::Statement s(tr, sql);
            for (size_t i = 0; i < v.size(); ++i) s.bind(int(i) + 1, v[i]);
            s.execute();
        };
        // The situation is stored per month. CARLA is ATIVO in April but suspended in May, so
        // under the ATIVO filter she counts on the April side only.
        for (const char* id : {"00000001", "00000002", "00000003"})
            exec(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO) VALUES (?, '04', '2019', 'ATIVO')"),
                 {db::Value(QString::fromLatin1(id))});
        struct L {
            const char* servidor;
            const char* evento;
            const char* tipo;
            qint64 centavos;
        };
        // Amounts are in cents: 300000 is 3.000,00. ANA keeps one credit of 3.000,00 and debits of
        // 150,00 + 330,00 + 75,00 = 555,00, exactly her May totals. Over the three employees April
        // has 6.000,00 of credits and 725,00 of debits.
        const L lancamentos[] = {
            {"00000001", "898", "C", 300000}, {"00000001", "150", "D", 15000}, {"00000001", "998", "D", 33000},
            {"00000001", "999", "D", 7500},   {"00000002", "100", "C", 200000}, {"00000002", "998", "D", 16000},
            {"00000002", "999", "D", 1000},   {"00000003", "100", "C", 100000},
            // Not positive: never counted.
            {"00000003", "150", "D", 0},
        };
        for (const L& l : lancamentos)
            exec(QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR)"
                                " VALUES (?, '04', '2019', ?, ?, ?)"),
                 {db::Value(QString::fromLatin1(l.servidor)), db::Value(QString::fromLatin1(l.evento)),
                  db::Value(QString::fromLatin1(l.tipo)), db::Value(Decimal::fromCents(l.centavos))});
        // Without the commit the April rows would be rolled back or stay invisible to other
        // transactions, and the reports would see an empty April again.
        tr.commit();
    }
    static void TearDownTestSuite() {
        delete banco_;
        banco_ = nullptr;
    }
    // The situation "0" lifts the filter, so employees in every situation are counted.
    static report::Document gera(FormaAuditoria forma, const QString& situacao = QStringLiteral("ATIVO")) {
        return GeraAuditoria(banco_->connection(), fixtures::ContextoRelatorios(), forma,
                             periodos("04", "2019", situacao), QStringLiteral("Auditoria"), QString());
    }
    // Created once for the suite, shared by its tests and deleted after the last one. The tests
    // only generate reports from it, so their order does not matter.
    static fixtures::FolhaDatabase* banco_;
};
fixtures::FolhaDatabase* AuditoriaAbril::banco_ = nullptr;

// A difference is May minus April and may be negative: event 898 goes from 3.000,00 to 50,00 and
// prints -2.950,00. A negative employee count keeps six digits after the sign, as in 2 - 3 =
// -000001.
TEST_F(AuditoriaAbril, EventsWithSignedDifferences) {
    const report::Document d = gera(FormaAuditoria::Eventos);
    struct Caso {
        const char* evento;
        std::vector<std::pair<const char*, const char*>> esperado;
    };
    // Event 150 shows that a zero amount is not counted: CARLA has it in April with 0,00, yet C1
    // is 1,00, for ANA alone. Event 999 drops from two entries, 75,00 + 10,00, to one of 75,00.
    const Caso casos[] = {
        {"100", {{"C1", "2,00"}, {"C2", "2,00"}, {"C3", "0,00"}, {"C4", "3.000,00"}, {"C5", "5.000,00"}, {"C6", "2.000,00"}}},
        {"150", {{"C1", "1,00"}, {"C2", "1,00"}, {"C3", "0,00"}, {"C7", "150,00"}, {"C8", "150,00"}, {"C9", "0,00"}}},
        {"898", {{"C1", "1,00"}, {"C2", "1,00"}, {"C4", "3.000,00"}, {"C5", "50,00"}, {"C6", "-2.950,00"}}},
        {"998", {{"C1", "2,00"}, {"C2", "2,00"}, {"C7", "490,00"}, {"C8", "490,00"}, {"C9", "0,00"}}},
        {"999", {{"C1", "2,00"}, {"C2", "1,00"}, {"C3", "-1,00"}, {"C7", "85,00"}, {"C8", "75,00"}, {"C9", "-10,00"}}},
    };
    // The equal size proves that no event beyond those in the table is printed; the loop below
    // looks lines up by code and would not notice an extra one.
    ASSERT_EQ(bandas(d, "DetailBand1").size(), std::size(casos));
    for (const Caso& c : casos) confere(linhaDe(d, "S_IDEVENTO", c.evento), c.esperado, c.evento);
    // Net: April 6.000,00 - 725,00, May 5.050,00 - 715,00.
    confere(bandas(d, "SummaryBand1").at(0),
            {{"T4", "6.000,00"}, {"T5", "5.050,00"}, {"T6", "-950,00"},
             {"T7", "725,00"}, {"T8", "715,00"}, {"T9", "-10,00"},
             {"T10", "5.275,00"}, {"T11", "4.335,00"}, {"T12", "-940,00"},
             {"ServidoresCompara", "Total de Servidores 04/2019 : 000003"},
             {"ServidoresAtual", "Total de Servidores 05/2019 : 000002"},
             {"Diferenca", "Diferença                   : -000001"}},
            "summary");
    // Every situation: the suspended CARLA of May is counted too.
    confere(bandas(gera(FormaAuditoria::Eventos, QStringLiteral("0")), "SummaryBand1").at(0),
            {{"ServidoresAtual", "Total de Servidores 05/2019 : 000003"},
             {"Diferenca", "Diferença                   : 000000"}},
            "every situation");
}

TEST_F(AuditoriaAbril, OnlyEmployeesWhoseTotalsChanged) {
    const report::Document d = gera(FormaAuditoria::Servidores);
    // ANA's events changed, her counts and sums did not.
    const auto linhas = bandas(d, "DetailBand1");
    // BRUNO's net difference is the credit difference minus the debit difference: 50,00 - (-10,00)
    // = 60,00.
    ASSERT_EQ(linhas.size(), 2u);
    confere(linhas[0],
            {{"S_SERVIDOR", "BRUNO LIMA"},
             {"C1", "2.000,00"}, {"C2", "2.050,00"}, {"C3", "50,00"},
             {"C4", "170,00"}, {"C5", "160,00"}, {"C6", "-10,00"},
             {"C7", "1.830,00"}, {"C8", "1.890,00"}, {"C9", "60,00"}},
            "BRUNO");
    // CARLA, active in April only, counts there under the situation filter.
    confere(linhas[1],
            {{"S_SERVIDOR", "CARLA DIAS"},
             {"C1", "1.000,00"}, {"C2", "0,00"}, {"C3", "-1.000,00"},
             {"C4", "0,00"}, {"C5", "0,00"}, {"C6", "0,00"},
             {"C7", "1.000,00"}, {"C8", "0,00"}, {"C9", "-1.000,00"}},
            "CARLA");
    // The differences add up over the printed lines: 50,00 - 1.000,00 = -950,00 and 60,00 -
    // 1.000,00 = -940,00. They match the summary of 107, since ANA, who has no line, would add
    // zero.
    confere(bandas(d, "SummaryBand1").at(0), {{"T3", "-950,00"}, {"T6", "-10,00"}, {"T9", "-940,00"}}, "summary");
}

// Follows a typed period through its two steps, padding with zeros and then checking, without a
// database. The first failed check gives the message, and an empty string means the period is
// accepted.
TEST(ComparacaoAuditoria, PaddingAndChecks) {
    struct Caso {
        const char* mes;
        const char* ano;
        const char* mesCompleto;
        const char* anoCompleto;
        const QString* mensagem;   // nullptr: accepted
    };
    // References, so the table's pointers lead to the constants themselves. The year range message
    // is a local string and must outlive the table that points to it.
    const QString& mesInvalido = selecao::kMensagemMesInvalido;
    const QString& anoInvalido = kMensagemAnoComparacao;
    const QString anoForaDaFaixa = QStringLiteral("Atenção, favor informar ano Válido, de 1900 a 2099");
    // Padding works on the text and neither validates nor cuts: "1,9" becomes "01,9" and "20190"
    // stays five characters long. An empty month becomes "00" and is refused, while 30 is accepted
    // because the range ends at 30, not 12. A year that is not four digits gets one message, four
    // digits outside 1900 to 2099 another.
    const Caso casos[] = {
        // A short year is padded, and then no payroll holds it.
        {"3", "19", "03", "0019", &anoForaDaFaixa},
        {"04", "00", "04", "0000", &anoForaDaFaixa},
        {"04", "99", "04", "0099", &anoForaDaFaixa},
        {"04", "1899", "04", "1899", &anoForaDaFaixa},
        {"04", "2100", "04", "2100", &anoForaDaFaixa},
        {"04", "1900", "04", "1900", nullptr},
        {"04", "2099", "04", "2099", nullptr},
        {"04", "2019", "04", "2019", nullptr},
        {"30", "2019", "30", "2019", nullptr},
        {"1,", "2019", "1,", "2019", &mesInvalido},
        {"abcd", "2019", "abcd", "2019", &mesInvalido},
        {"", "2019", "00", "2019", &mesInvalido},
        {"31", "2019", "31", "2019", &mesInvalido},
        {"05", "abcd", "05", "abcd", &anoInvalido},
        {"05", "20190", "05", "20190", &anoInvalido},
        {"05", "1,9", "05", "01,9", &anoInvalido},
        // The month is checked first.
        {"1,", "abcd", "1,", "abcd", &mesInvalido},
    };
    for (const Caso& c : casos) {
        const QString mes = codes::zeroFill(QString::fromUtf8(c.mes), kLarguraMesComparacao);
        const QString ano = codes::zeroFill(QString::fromUtf8(c.ano), kLarguraAnoComparacao);
        EXPECT_EQ(mes, c.mesCompleto) << c.mes;
        EXPECT_EQ(ano, c.anoCompleto) << c.ano;
        EXPECT_EQ(ConfereComparacao(mes, ano), c.mensagem ? *c.mensagem : QString()) << c.mes << " " << c.ano;
    }
    // The table compares with the constants, so a changed wording would pass there unnoticed; the
    // literal texts are pinned here.
    EXPECT_EQ(selecao::kMensagemMesInvalido, QString::fromUtf8("Atenção, favor informar mês/folha Válido, de 01 a 30"));
    EXPECT_EQ(kMensagemAnoComparacao, QString::fromUtf8("Atenção, favor informar ano Válido, com quatro algarismos"));
}

// Runs the same reports through selecao::Executa, where type 14 is the comparison per event and 15
// the one per employee. April is empty in this suite, hence the five and two lines of the first
// cases.
TEST_F(Auditoria, FilterDialogKinds) {
    selecao::Execucao e;
    e.mes = QStringLiteral("05");
    e.ano = QStringLiteral("2019");
    e.campos.situacao = {QStringLiteral("ATIVO"), QStringLiteral("ATIVO")};
    e.titulo = QStringLiteral("Servidores - Auditoria");
    struct Caso {
        int tipo;
        const char* mes2;
        const char* ano2;
        const char* erro;
        // Three outcomes are told apart: -1 is a refused run with a message and no document, 0 a
        // run without error whose document has nothing to show, and a positive number the detail
        // lines printed.
        int linhas;   // -1: no document
    };
    const Caso casos[] = {
        {14, "04", "2019", "", 5},
        {15, "04", "2019", "", 2},
        // "3" / "19" as the boxes pad them: no payroll holds year 0019.
        {15, "03", "0019", "Atenção, favor informar ano Válido, de 1900 a 2099", -1},
        {15, "05", "2019", "", 0},
        {14, "1,", "2019", "Atenção, favor informar mês/folha Válido, de 01 a 30", -1},
        {15, "05", "abcd", "Atenção, favor informar ano Válido, com quatro algarismos", -1},
        // A run whose boxes were never asked is refused, not sent to the database.
        {14, "", "", "Atenção, favor informar mês/folha Válido, de 01 a 30", -1},
    };
    for (const Caso& c : casos) {
        e.tipo = c.tipo;
        e.mesComparacao = QString::fromUtf8(c.mes2);
        e.anoComparacao = QString::fromUtf8(c.ano2);
        const selecao::Resultado r = selecao::Executa(banco_->connection(), fixtures::ContextoRelatorios(), e);
        EXPECT_EQ(r.erro, QString::fromUtf8(c.erro)) << c.tipo << " " << c.mes2;
        EXPECT_FALSE(r.composto);
        if (c.linhas < 0) {
            EXPECT_TRUE(r.documentos.empty()) << c.tipo << " " << c.mes2;
            // A refused run has no document, so the checks that index documentos[0] must be
            // skipped.
            continue;
        }
        ASSERT_EQ(r.documentos.size(), 1u);
        EXPECT_EQ(r.mostra(), c.linhas > 0);
        EXPECT_EQ(int(bandas(r.documentos[0], "DetailBand1").size()), c.linhas) << c.tipo << " " << c.mes2;
        // A document without lines has no header band either, and at(0) on the empty vector would
        // throw.
        if (c.linhas > 0)
            confere(bandas(r.documentos[0], "PageHeaderBand1").at(0),
                    {{"Titulo", "Servidores - Auditoria"}, {"Selecionado", " Situação : ATIVO"}}, "header");
    }
}

}  // namespace

}  // namespace test_Auditoria
