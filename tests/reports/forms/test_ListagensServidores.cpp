// The employee listings on the report fixture, with two more records: "dora
// costa" (typed in lower case, ANA's CPF, no period row) and EDU NUNES (no CPF,
// no period row); BRUNO's period row names a career plan.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "reports/forms/Abertura.h"
#include "reports/forms/ListagensServidores.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"

namespace test_ListagensServidores {

using namespace relatorios;

namespace {

// Each change feeds particular tests. The shared CPF forms the only double-bond group, the
// lower-case name tests sorting and upper-casing, and EDU's missing CPF must not form a group. The
// plan goes on all of BRUNO's period rows, since the UPDATE does not filter by month.
void acrescenta(db::Connection& c) {
    c.execute(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, CPF, D_NASCIMENTO, HOLERITE) VALUES (?, ?, ?, ?, ?)"),
              {QStringLiteral("00000004"), QStringLiteral("dora costa"), QStringLiteral("123.456.789-09"),
               QDate(1990, 3, 4), QStringLiteral("S")});
    c.execute(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR) VALUES (?, ?)"),
              {QStringLiteral("00000005"), QStringLiteral("EDU NUNES")});
    c.execute(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES (?, ?)"), {QStringLiteral("0001"), QStringLiteral("GERAL")});
    c.execute(QStringLiteral("UPDATE MENSAL SET IDPCCS = ? WHERE IDSERVIDOR = ?"),
              {QStringLiteral("0001"), QStringLiteral("00000002")});
}

// The database is created once and shared by the tests of this suite, which only read it. The test
// that inserts payroll rows makes its own, because extra rows here would change the lists and
// totals expected elsewhere.
class ListagensServidores : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        banco_ = new fixtures::FolhaDatabase;
        fixtures::PreencheRelatorios(banco_->connection());
        acrescenta(banco_->connection());
    }
    static void TearDownTestSuite() {
        delete banco_;
        banco_ = nullptr;
    }
    // The title and the month-and-year period line are the same for each call, so tests vary only
    // the form, its parameters and, where needed, the connection. Without a connection the suite's
    // database is read.
    static report::Document gera(const QString& form, const Parametros& p, db::Connection* conn = nullptr) {
        report::Context ctx = fixtures::ContextoRelatorios();
        ctx.TituloRelatorio = QStringLiteral("Listagem");
        return GeraRelatorio(conn ? *conn : banco_->connection(), ctx, {form, p, TextoExercicio(Exercicio::Periodo, ctx)});
    }
    // The items of each band of that name, without the page and the band's number and colour.
    static QStringList itens(const report::Document& d, const QString& banda) {
        // Cuts a line such as "page 1/1 | DetailBand1#1 bg=#C0C0C0 | CPF=..." down to "CPF=...".
        // The colour part is optional because some bands have none. Comparisons made through this
        // helper therefore say nothing about page or colour; tests that care about those read the
        // full dump.
        static const QRegularExpression prefixo(QStringLiteral("^page \\d+/\\d+ \\| [A-Za-z0-9]+#\\d+( bg=#[0-9A-F]{6})? \\| "));
        QStringList out = report::dumpLines(d).filter(QStringLiteral("| ") + banda + QLatin1Char('#'));
        for (QString& l : out) l.remove(prefixo);
        return out;
    }
    static fixtures::FolhaDatabase* banco_;
};
fixtures::FolhaDatabase* ListagensServidores::banco_ = nullptr;

const QString kAna = QStringLiteral(R"(IDSERVIDOR="00000001" | SERVIDOR="ANA SOUZA" | VINCULO="EFETIVO" | D_ADMISSAO="01/02/2015" | CPF="123.456.789-09")");
const QString kBruno = QStringLiteral(R"(IDSERVIDOR="00000002" | SERVIDOR="BRUNO LIMA" | VINCULO="COMISSIONADO" | D_ADMISSAO="" | CPF="987.654.321-00")");
const QString kCarla = QStringLiteral(R"(IDSERVIDOR="00000003" | SERVIDOR="CARLA DIAS" | VINCULO="" | D_ADMISSAO="" | CPF="")");
// What a listing prints when no employee matches: one detail band with its fields blank, while the
// total says 000. An empty result is therefore a list with this one entry and not an empty list.
const QString kVazia = QStringLiteral(R"(IDSERVIDOR="" | SERVIDOR="" | VINCULO="" | D_ADMISSAO="" | CPF="")");

TEST_F(ListagensServidores, SituationAndBondOfTheWorkingMonth) {
    struct Caso {
        const char* nome;
        const char* form;
        const char* situacao;
        const char* vinculo;   // nullptr: the situation listing
        QStringList linhas;
        const char* registros;
    };
    const Caso casos[] = {
        {"Ativos", "TFrm_Relatorio35", "ATIVO", nullptr, {kAna, kBruno}, "002"},
        {"Sustados", "TFrm_Relatorio35", "SUSTADO", nullptr, {kCarla}, "001"},
        {"Inativos", "TFrm_Relatorio35", "DEMITIDO", nullptr, {kVazia}, "000"},
        {"Efetivos", "TFrm_Relatorio56", "ATIVO", "1", {kAna}, "001"},
        {"Comissionados", "TFrm_Relatorio56", "ATIVO", "2", {kBruno}, "001"},
        {"Eletivos", "TFrm_Relatorio56", "ATIVO", "6", {kVazia}, "000"},
    };
    for (const Caso& c : casos) {
        Parametros p{{"MES", "05"}, {"ANO", "2019"}, {"SITUACAO", QLatin1String(c.situacao)}};
        // The situation listing gets no VINCULO parameter at all, rather than an empty one. The
        // bond listing needs it as a code: "1" finds ANA under EFETIVO, "2" finds BRUNO under
        // COMISSIONADO, and "6" finds nobody.
        if (c.vinculo) p.insert("VINCULO", QLatin1String(c.vinculo));
        const report::Document d = gera(QLatin1String(c.form), p);
        // The case name is added to the message because the cases share two forms, and the form
        // alone would not tell which one failed.
        EXPECT_EQ(itens(d, "DetailBand1"), c.linhas) << c.nome;
        EXPECT_EQ(itens(d, "SummaryBand1"), QStringList{QStringLiteral("Registros=\"Total de Registros : %1\"")
                                                            .arg(QLatin1String(c.registros))})
            << c.nome;
        EXPECT_EQ(itens(d, "ColumnHeaderBand1"),
                  QStringList{QString::fromUtf8(R"(QRLabel1="Matrícula" | QRLabel2="Servidor" | QRLabel3="Vínculo" | )"
                                                R"(QRLabel4="Dt.Admissão" | QRLabel5="C P F")")})
            << c.nome;
    }
    // The period is the one asked for: in June nobody has a row.
    EXPECT_EQ(itens(gera("TFrm_Relatorio35", {{"MES", "06"}, {"ANO", "2019"}, {"SITUACAO", "ATIVO"}}), "DetailBand1"),
              QStringList{kVazia});
}

TEST_F(ListagensServidores, EveryoneByNameAndByCareerPlan) {
    // Names upper-cased; an employee without a period row is listed all the same.
    EXPECT_EQ(itens(gera("TFrm_Relatorio2", {}), "DetailBand1"),
              (QStringList{
                  R"(IDSERVIDOR="00000001" | SERVIDOR="ANA SOUZA" | D_NASCIMENTO="10/05/1980" | D_ADMISSAO="01/02/2015" | CPF="123.456.789-09")",
                  R"(IDSERVIDOR="00000002" | SERVIDOR="BRUNO LIMA" | D_NASCIMENTO="20/01/1975" | D_ADMISSAO="" | CPF="987.654.321-00")",
                  R"(IDSERVIDOR="00000003" | SERVIDOR="CARLA DIAS" | D_NASCIMENTO="" | D_ADMISSAO="" | CPF="")",
                  R"(IDSERVIDOR="00000005" | SERVIDOR="EDU NUNES" | D_NASCIMENTO="" | D_ADMISSAO="" | CPF="")",
                  R"(IDSERVIDOR="00000004" | SERVIDOR="DORA COSTA" | D_NASCIMENTO="04/03/1990" | D_ADMISSAO="" | CPF="123.456.789-09")",
              }));

    // By plan first (no plan before any), then by name; no period row: empty plan and situation.
    const report::Document d = gera("TFrm_Relatorio36", {{"MES", "05"}, {"ANO", "2019"}});
    const QStringList l = itens(d, "DetailBand1");
    // Stops here if the count is wrong, since the checks below index up to l[4].
    ASSERT_EQ(l.size(), 5) << l.join('\n').toStdString();
    EXPECT_EQ(l[0], R"(IDSERVIDOR="00000001" | SERVIDOR="ANA SOUZA" | IDPCCS="" | PCCS="" | SITUACAO="ATIVO" | )"
                    R"(D_NASCIMENTO="10/05/1980" | D_ADMISSAO="01/02/2015" | CPF="123.456.789-09")");
    EXPECT_EQ(l[2], R"(IDSERVIDOR="00000005" | SERVIDOR="EDU NUNES" | IDPCCS="" | PCCS="" | SITUACAO="" | )"
                    R"(D_NASCIMENTO="" | D_ADMISSAO="" | CPF="")");
    EXPECT_TRUE(l[3].startsWith(R"(IDSERVIDOR="00000004" | SERVIDOR="DORA COSTA" | IDPCCS="" | PCCS="" | SITUACAO="" |)"));
    // BRUNO would be second by name, but he is the only one with a plan, so he moves behind the
    // four employees whose plan is empty.
    EXPECT_TRUE(l[4].startsWith(R"(IDSERVIDOR="00000002" | SERVIDOR="BRUNO LIMA" | IDPCCS="0001" | PCCS="GERAL" | SITUACAO="ATIVO" |)"));
    EXPECT_EQ(itens(d, "SummaryBand1"), QStringList{"Registros=\"Total de Registros : 005\""});
}

// Here the master row is a CPF held by more than one record, and the detail rows are those
// records. ANA and dora costa share theirs, so the expected output is one master and two details,
// three bands in all.
TEST_F(ListagensServidores, DoubleBondListsSharedCpfsWithTheirRecords) {
    const report::Document d = gera("TFrm_Relatorio55", {{"MES", "05"}, {"ANO", "2019"}});
    const QStringList l = report::dumpLines(d);
    // One master in CorLinha1, its two records white with names as typed; the NULL CPFs of
    // CARLA and EDU form no group, BRUNO's CPF stands alone.
    EXPECT_EQ(l.filter("| DetailBand1#").size() + l.filter("| QRSubDetail1#").size(), 3) << l.join('\n').toStdString();
    EXPECT_EQ(l.filter("| DetailBand1#"), QStringList{R"(page 1/1 | DetailBand1#1 bg=#C0C0C0 | CPF="123.456.789-09")"});
    // Unlike the listing of everyone, this one prints the name as typed, so "dora costa" stays in
    // lower case. She has no period row, which leaves her situation blank, but she is still listed
    // under the shared CPF.
    EXPECT_EQ(itens(d, "QRSubDetail1"),
              (QStringList{R"(IDSERVIDOR="00000001" | SERVIDOR="ANA SOUZA" | HOLERITE="" | D_ADMISSAO="01/02/2015" | )"
                           R"(SITUACAO="ATIVO" | CPF="123.456.789-09")",
                           R"(IDSERVIDOR="00000004" | SERVIDOR="dora costa" | HOLERITE="S" | D_ADMISSAO="" | )"
                           R"(SITUACAO="" | CPF="123.456.789-09")"}));
    // The record bands must have no bg= part at all, which is different from a white stripe dumped
    // as bg=#FFFFFF. The check uses the full dump lines because itens() strips the colour.
    for (const QString& s : l.filter("| QRSubDetail1#")) EXPECT_FALSE(s.contains(" bg=")) << s.toStdString();
    // CPFs are counted, not records.
    EXPECT_EQ(itens(d, "SummaryBand1"), QStringList{"Registros=\"Total de Registros : 001\""});
    EXPECT_EQ(itens(d, "ColumnHeaderBand1"),
              QStringList{QString::fromUtf8(R"(QRLabel1="CPF" | QRLabel2="Servidor" | QRLabel3="Holerite ON-Line" | )"
                                            R"(QRLabel4="Dt.Admissão" | QRLabel5="Situação" | QRLabel6="C P F")")});
}

// Adds up gross pay by month and bond for one year. The fixture gives 3.000,00 for EFETIVO and
// 2.050,00 for COMISSIONADO, hence the total of 5.050,00.
TEST_F(ListagensServidores, GrossPayPerBondOfTheYear) {
    const report::Document d = gera("TFrm_Relatorio70", {{"ANO", "2019"}});
    EXPECT_EQ(itens(d, "DetailBand1"), (QStringList{R"(MES="05" | ANO="2019" | VINCULO="EFETIVO" | VALOR="3.000,00")",
                                                    R"(MES="05" | ANO="2019" | VINCULO="COMISSIONADO" | VALOR="2.050,00")"}));
    EXPECT_EQ(itens(d, "SummaryBand1"), QStringList{R"(Registros="Total de Registros : 002" | ttt1="5.050,00")"});
    // Printing after previewing: the same total, not twice it.
    std::unique_ptr<Relatorio> r = CriaRelatorio("TFrm_Relatorio70", fixtures::ContextoRelatorios());
    // The data is opened once and then prepared twice on the same object. The running total has to
    // start from zero in each preparation; if it carried over, the second dump would show
    // 10.100,00 and the two would differ.
    r->abreDados(banco_->connection(), {{"ANO", "2019"}});
    EXPECT_EQ(report::dump(r->prepara()), report::dump(r->prepara()));

    // No active row in the year: one blank line, 000 and a zero total.
    const report::Document vazio = gera("TFrm_Relatorio70", {{"ANO", "2018"}});
    EXPECT_EQ(itens(vazio, "DetailBand1"), QStringList{R"(MES="" | ANO="" | VINCULO="" | VALOR="")"});
    EXPECT_EQ(itens(vazio, "SummaryBand1"), QStringList{R"(Registros="Total de Registros : 000" | ttt1="0,00")"});
}

// Works on its own database, without the extra employees of acrescenta(). The four rows added here
// cover a second month, month 13, a suspended employee and one without a bond, on top of the two
// groups the fixture already yields.
TEST_F(ListagensServidores, GrossPayPerBondKeepsEveryPayrollCodeAndTheBondless) {
    fixtures::FolhaDatabase db;
    fixtures::PreencheRelatorios(db.connection());
    db::Connection& c = db.connection();
    const QString mensal = QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, N_BRUTO) VALUES (?, ?, '2019', ?, ?)");
    struct Linha {
        const char* servidor;
        const char* mes;
        const char* situacao;
        qint64 centavos;
    };
    // Amounts are in cents, so 12345 prints as 123,45. The inserted rows name no bond, yet those
    // of 00000001 come out under EFETIVO and that of 00000003 under an empty name.
    for (const Linha& l : {Linha{"00000001", "13", "ATIVO", 150000}, Linha{"00000001", "12", "ATIVO", 300000},
                           Linha{"00000002", "12", "SUSTADO", 99900}, Linha{"00000003", "12", "ATIVO", 12345}})
        c.execute(mensal, {QString::fromLatin1(l.servidor), QString::fromLatin1(l.mes), QString::fromLatin1(l.situacao),
                           Decimal::fromCents(l.centavos)});
    const report::Document d = gera("TFrm_Relatorio70", {{"ANO", "2019"}}, &c);
    // The employee without a bond first, under an empty name; the thirteenth after "12"; suspended rows left out.
    EXPECT_EQ(itens(d, "DetailBand1"), (QStringList{R"(MES="12" | ANO="2019" | VINCULO="" | VALOR="123,45")",
                                                    R"(MES="05" | ANO="2019" | VINCULO="EFETIVO" | VALOR="3.000,00")",
                                                    R"(MES="12" | ANO="2019" | VINCULO="EFETIVO" | VALOR="3.000,00")",
                                                    R"(MES="13" | ANO="2019" | VINCULO="EFETIVO" | VALOR="1.500,00")",
                                                    R"(MES="05" | ANO="2019" | VINCULO="COMISSIONADO" | VALOR="2.050,00")"}));
    // 123,45 + 3.000,00 + 3.000,00 + 1.500,00 + 2.050,00 = 9.673,45. The suspended 999,00 would
    // raise it to 10.672,45 if it were let in.
    EXPECT_EQ(itens(d, "SummaryBand1"), QStringList{R"(Registros="Total de Registros : 005" | ttt1="9.673,45")"});
}

// The suite has a different name from the fixture class because GoogleTest does not allow TEST and
// TEST_F to share one suite name.
TEST(ListagensServidoresCatalogo, EveryFormBuildsUnderItsName) {
    // The namespace is spelled out because the fixture class above has the same name as this
    // function and would hide it.
    for (const QString& nome : relatorios::ListagensServidores()) {
        EXPECT_TRUE(RelatorioExiste(nome)) << nome.toStdString();
        const std::unique_ptr<Relatorio> r = CriaRelatorio(nome, fixtures::ContextoRelatorios());
        ASSERT_TRUE(r) << nome.toStdString();
        // The created object must report the name it was asked for, which catches a catalogue
        // entry wired to the wrong form. No database is needed, as creating a report does not open
        // its data.
        EXPECT_EQ(r->nome(), nome);
    }
    // Fixed count: a form added to or dropped from the catalogue has to be reflected here.
    EXPECT_EQ(relatorios::ListagensServidores().size(), 6);
}

}  // namespace

}  // namespace test_ListagensServidores
