// The listings with totals (kinds 1 and 7) and the summaries by group (kinds 8
// to 11), run as the filter dialog runs them, on the report fixture.
#include <gtest/gtest.h>

#include "reports/forms/ListagensTotais.h"
#include "reports/selection/Selecionar.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"
#include "support/fixtures/SuiteRelatorios.h"

namespace test_ListagensTotais {

using namespace selecao;

namespace {

// Runs the listings through Executa and checks them as text. execucao builds the request, executa
// runs it on the shared banco_ connection or on one passed in, linhas dumps the resulting
// documents and keeps the lines of one band, and valor cuts one item out of such a line. Tests
// that change rows fill a FolhaDatabase of their own and pass its connection, so the shared data
// stays as the other tests expect it. The expected figures therefore depend on the fixture's three
// employees, ANA, BRUNO and CARLA, in payroll 05/2019.
class ListagensTotais : public fixtures::SuiteRelatorios<ListagensTotais> {
protected:
    static Execucao execucao(int tipo, const QString& situacao = "ATIVO", Agrupamento a = Agrupamento::Nenhum,
                             const QString& mes = "05") {
        Execucao e;
        e.tipo = tipo;
        e.mes = mes;
        e.ano = "2019";
        e.campos.situacao = {situacao, situacao};
        e.agrupamento = a;
        e.titulo = "Relatório";
        return e;
    }
    // A null connection means the shared fixture database. A test that has changed its own
    // database must pass that connection, or it would read the unchanged rows.
    static Resultado executa(const Execucao& e, db::Connection* c = nullptr) {
        return Executa(c ? *c : banco_->connection(), fixtures::ContextoRelatorios(), e);
    }
    // The leading "| " and the closing "#" pin the whole band name, so a band whose name merely
    // starts or ends alike is not taken. The lines keep the order of the dump.
    static QStringList linhas(const report::Document& d, const QString& banda) {
        return report::dumpLines(d).filter(QStringLiteral("| ") + banda + QLatin1Char('#'));
    }
    // Joins the band's lines over the documents in their order, so a run with one report per group
    // reads as a single list: index 0 is the first group's line when each group prints one.
    static QStringList linhas(const Resultado& r, const QString& banda) {
        QStringList out;
        for (const report::Document& d : r.documentos) out << linhas(d, banda);
        return out;
    }
    // The value of one item in a dump line.
    static QString valor(const QString& linha, const QString& item) {
        // The "| " before the name keeps a short item from matching the tail of a longer one:
        // asking for T1 must not find TT1, nor BRUTO find N_BRUTO.
        const QString chave = QStringLiteral("| ") + item + QStringLiteral("=\"");
        const int i = linha.indexOf(chave);
        // A marker instead of an empty string, so that an item the report does not print can be
        // told from one printed empty.
        if (i < 0) return QStringLiteral("<ausente>");
        const int a = i + chave.size();
        // Takes the text up to the next quote, so a value that itself held a quote would be cut
        // there.
        return linha.mid(a, linha.indexOf(QLatin1Char('"'), a) - a);
    }
};

TEST_F(ListagensTotais, EmployeesWithGrossDeductionsAndNet) {
    const Resultado r = executa(execucao(1, "TODOS"));
    EXPECT_TRUE(r.composto);
    // Stops the test here if the count is wrong, since the next line indexes the first document.
    ASSERT_EQ(r.documentos.size(), 1u);
    const report::Document& d = r.documentos[0];
    ASSERT_EQ(d.pages.size(), 1u);
    const QString cab = linhas(d, "PageHeaderBand1").value(0);
    for (const char* s : {"Titulo=\"Relatório\"", "Exercicio=\"Folha : 05/2019\"", "QRSysData3=\"Pág.  1\""})
        EXPECT_TRUE(cab.contains(QString::fromUtf8(s))) << s << "\n" << cab.toStdString();
    EXPECT_TRUE(linhas(d, "ColumnHeaderBand1").value(0).contains("bg=#C0C0C0"));
    // The rows alternate between grey and white, starting with grey. Net is gross less deductions,
    // as in 3.000,00 - 555,00 = 2.445,00 for ANA. CARLA shows the other edge: missing dates, CPF
    // and post print empty while her amounts print as 0,00.
    EXPECT_EQ(linhas(d, "DetailBand1"), (QStringList{
        "page 1/1 | DetailBand1#1 bg=#C0C0C0 | IDSERVIDOR=\"00000001\" | SERVIDOR=\"ANA SOUZA\" | D_NASCIMENTO=\"10/05/1980\" | "
        "D_ADMISSAO=\"01/02/2015\" | CPF=\"123.456.789-09\" | IDCARGO=\"0001\" | CARGO=\"AUXILIAR\" | SITUACAO=\"ATIVO\" | "
        "N_BRUTO=\"3.000,00\" | N_DESCONTOS=\"555,00\" | N_LIQUIDO=\"2.445,00\"",
        "page 1/1 | DetailBand1#2 bg=#FFFFFF | IDSERVIDOR=\"00000002\" | SERVIDOR=\"BRUNO LIMA\" | D_NASCIMENTO=\"20/01/1975\" | "
        "D_ADMISSAO=\"\" | CPF=\"987.654.321-00\" | IDCARGO=\"0002\" | CARGO=\"PROFESSOR\" | SITUACAO=\"ATIVO\" | "
        "N_BRUTO=\"2.050,00\" | N_DESCONTOS=\"160,00\" | N_LIQUIDO=\"1.890,00\"",
        "page 1/1 | DetailBand1#3 bg=#C0C0C0 | IDSERVIDOR=\"00000003\" | SERVIDOR=\"CARLA DIAS\" | D_NASCIMENTO=\"\" | "
        "D_ADMISSAO=\"\" | CPF=\"\" | IDCARGO=\"\" | CARGO=\"\" | SITUACAO=\"SUSTADO\" | "
        "N_BRUTO=\"0,00\" | N_DESCONTOS=\"0,00\" | N_LIQUIDO=\"0,00\"",
    }));
    // The totals add the three rows: 3.000 + 2.050 + 0 = 5.050, 555 + 160 + 0 = 715, and 2.445 +
    // 1.890 + 0 = 4.335. The counter has three digits here, against six in kind 7.
    EXPECT_EQ(linhas(d, "SummaryBand1"), QStringList{
        "page 1/1 | SummaryBand1#1 | Registros=\"Total de Registros : 003\" | T1=\"5.050,00\" | T2=\"715,00\" | T3=\"4.335,00\""});

    // No period row in the month: the headers, one empty line and zero totals.
    const Resultado junho = executa(execucao(1, "ATIVO", Agrupamento::Nenhum, "06"));
    ASSERT_EQ(junho.documentos.size(), 1u);
    ASSERT_EQ(junho.documentos[0].pages.size(), 1u);
    const QStringList vazio = linhas(junho.documentos[0], "DetailBand1");
    // The empty line is still a DetailBand1 line, so counting lines gives 1 while the report's own
    // counter below says 000.
    ASSERT_EQ(vazio.size(), 1);
    EXPECT_EQ(valor(vazio[0], "SERVIDOR"), "");
    EXPECT_EQ(linhas(junho.documentos[0], "SummaryBand1").value(0),
              "page 1/1 | SummaryBand1#1 | Registros=\"Total de Registros : 000\" | T1=\"0,00\" | T2=\"0,00\" | T3=\"0,00\"");
}

TEST_F(ListagensTotais, EmployeeWithoutPeriodRowAndOneListPerCostCentre) {
    fixtures::FolhaDatabase db;
    fixtures::PreencheRelatorios(db.connection());
    // ABEL gets a registry row and no MENSAL row. His code is the highest but his name sorts
    // first, so finding him at index 0 also shows that the list goes by name.
    db.connection().execute("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR) VALUES ('00000004', 'ABEL NOVO')");

    // Without a period filter the registry drives: ABEL is listed, adding nothing.
    const Resultado todos = executa(execucao(1, "TODOS"), &db.connection());
    const QStringList l = linhas(todos, "DetailBand1");
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(valor(l[0], "SERVIDOR"), "ABEL NOVO");
    EXPECT_EQ(valor(l[0], "SITUACAO"), "");
    // Empty, not "0,00" as CARLA gets: a blank amount marks an employee without a period row, a
    // zero one whose row adds up to nothing.
    EXPECT_EQ(valor(l[0], "N_BRUTO"), "");
    EXPECT_TRUE(linhas(todos, "SummaryBand1").value(0).contains("Total de Registros : 004\" | T1=\"5.050,00\""));
    // A period filter leaves him out.
    EXPECT_EQ(linhas(executa(execucao(1), &db.connection()), "DetailBand1").size(), 2);

    // One report per cost centre, the group named in the selection line.
    const Resultado grupos = executa(execucao(1, "ATIVO", Agrupamento::Centro));
    ASSERT_EQ(grupos.documentos.size(), 2u);
    EXPECT_TRUE(grupos.composto);
    const QStringList cab = linhas(grupos, "PageHeaderBand1");
    ASSERT_EQ(cab.size(), 2);
    // The text is compared whole, with its leading blank and the two blanks on each side of the
    // dash before the group.
    EXPECT_EQ(valor(cab[0], "Selecionado"), " Situação : ATIVO  -  0001 - ADMINISTRACAO");
    EXPECT_EQ(valor(cab[1], "Selecionado"), " Situação : ATIVO  -  0002 - EDUCACAO");
    const QStringList det = linhas(grupos, "DetailBand1");
    ASSERT_EQ(det.size(), 2);
    EXPECT_EQ(valor(det[0], "SERVIDOR"), "ANA SOUZA");
    EXPECT_EQ(valor(det[1], "SERVIDOR"), "BRUNO LIMA");
}

// Kind 7 lists the employees whose bank details count as missing. Of the two active ones ANA has a
// full account and stays out, which leaves BRUNO alone in the list and in its totals.
TEST_F(ListagensTotais, WithoutBankAccount) {
    const Resultado r = executa(execucao(7));
    EXPECT_FALSE(r.composto);
    ASSERT_EQ(r.documentos.size(), 1u);
    const report::Document& d = r.documentos[0];
    const QStringList det = linhas(d, "DetailBand1");
    ASSERT_EQ(det.size(), 1);
    // BRUNO: his account is all zeros; his pay split by the events' summary classes.
    EXPECT_EQ(det[0],
              "page 1/1 | DetailBand1#1 bg=#E3E3E3 | COD_FUNCIONARIO=\"00000002\" | NOME=\"BRUNO LIMA\" | DT_ADMISSAO=\"\" | "
              "CPF=\"987.654.321-00\" | BANCO_AGENCIA=\"\" | QRLabel20=\"-\" | BANCO_AGENCIA_DIGITO=\"\" | "
              "BANCO_CONTA=\"000000000000\" | QRLabel21=\"-\" | BANCO_CONTA_DIGITO=\"\" | Base=\"2.000,00\" | Grati=\"0,00\" | "
              "Quinq=\"0,00\" | Sala=\"50,00\" | Hora=\"0,00\" | Outro=\"0,00\" | BRUTO=\"2.050,00\" | DESCONTOS=\"160,00\" | "
              "LIQUIDO=\"1.890,00\"");
    const QString sum = linhas(d, "SummaryBand1").value(0);
    // With a single employee the plain counter and total and those starting with G carry his
    // figures: gross 2.050,00 is Base 2.000,00 plus Sala 50,00. LOCACOES prints its caption with
    // no number after it.
    for (const char* s : {"Registros=\"Total de Registros : 000001\"", "GRegistros=\"Total de Registros : 000001\"",
                          "LOCACOES=\"Total de Registros :\"", "T1=\"2.050,00\"", "GT3=\"1.890,00\"", "GBaseT=\"2.000,00\"",
                          "SalaT=\"50,00\""})
        EXPECT_TRUE(sum.contains(QString::fromUtf8(s))) << s << "\n" << sum.toStdString();
    EXPECT_TRUE(linhas(d, "PageHeaderBand1").value(0).contains("Selecionado=\" Situação : ATIVO\""));

    // Nobody: the headers, one line of zeros and zero counters.
    const Resultado junho = executa(execucao(7, "ATIVO", Agrupamento::Nenhum, "06"));
    ASSERT_EQ(junho.documentos.size(), 1u);
    // If no line were printed, value(0) would give an empty string and valor "<ausente>", so the
    // checks below would fail instead of reading past the end of the list.
    const QString vazio = linhas(junho.documentos[0], "DetailBand1").value(0);
    for (const char* c : {"Base", "Grati", "Quinq", "Sala", "Hora", "Outro"}) EXPECT_EQ(valor(vazio, c), "0,00") << c;
    EXPECT_TRUE(linhas(junho.documentos[0], "SummaryBand1").value(0).contains("Registros=\"Total de Registros : 000000\""));
}

// Rewrites ANA's agency, account and digit case by case and looks for her in the kind 7 listing.
// One missing part out of the three is enough to list her.
TEST_F(ListagensTotais, WhichAccountCountsAsMissing) {
    struct Caso {
        // In these three fields nullptr stands for a database NULL, which is tested apart from a
        // blank string.
        const char* agencia;
        const char* conta;
        const char* digito;
        bool listada;
    };
    // Each case but the first two spoils one column and leaves the others valid, so a failure
    // points at the rule for that column. Zeros count by length: an agency of five is missing, one
    // of four is not, and an account of twelve is missing.
    const Caso casos[] = {
        {"1234", "000012345678", "9", false},   // the fixture's account
        {"0000", "000012345678", "9", false},   // four zeros are an agency
        {"00000", "000012345678", "9", true},
        {"  ", "000012345678", "9", true},
        {nullptr, "000012345678", "9", true},
        {"1234", "000000000000", "9", true},
        {"1234", " ", "9", true},
        {"1234", nullptr, "9", true},
        {"1234", "000012345678", " ", true},
        {"1234", "000012345678", nullptr, true},
    };
    fixtures::FolhaDatabase db;
    fixtures::PreencheRelatorios(db.connection());
    for (const Caso& c : casos) {
        auto v = [](const char* s) { return s ? db::Value(QString::fromLatin1(s)) : db::Value(); };
        // All three columns are set each time, so nothing carries over from the case before.
        db.connection().execute(
            "UPDATE SERVIDORES SET BANCO_AGENCIA = ?, BANCO_CONTA = ?, BANCO_CONTA_DIGITO = ? WHERE IDSERVIDOR = '00000001'",
            {v(c.agencia), v(c.conta), v(c.digito)});
        const QStringList l = linhas(executa(execucao(7), &db.connection()), "DetailBand1");
        QStringList nomes;
        for (const QString& x : l) nomes << valor(x, "NOME");
        // Looks for ANA by name instead of counting lines, because BRUNO, with his account of
        // zeros, is not touched by the update and is on the listing as well.
        EXPECT_EQ(nomes.contains("ANA SOUZA"), c.listada)
            << (c.agencia ? c.agencia : "null") << " / " << (c.conta ? c.conta : "null") << " / "
            << (c.digito ? c.digito : "null");
    }
}

// Adds items to BRUNO's payroll and checks in which column of kind 7 each lands. The class is the
// first two characters of RESUMO taken as they are, without trimming, so "01 - SALÁRIO BASE" is
// class "01" while " 02" reads as " 0" and "2 - X" as "2 ".
TEST_F(ListagensTotais, SummaryClassesByTheirFirstTwoCharacters) {
    fixtures::FolhaDatabase db;
    fixtures::PreencheRelatorios(db.connection());
    db::Connection& c = db.connection();
    c.execute("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, RESUMO) VALUES ('301', 'DESCONTO SALARIO', 'D', '01 - SALÁRIO BASE')");
    c.execute("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, RESUMO) VALUES ('302', 'QUINQUENIO', 'C', '03 - QUINQUÊNIO')");
    c.execute("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, RESUMO) VALUES ('303', 'GRATIFICACAO', 'C', ' 02')");
    c.execute("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, RESUMO) VALUES ('304', 'OUTRA', 'C', '2 - X')");
    // The items go straight into FINANCEIRO with no payroll run after them, so the gross held for
    // the period stays at 2.050,00 although the classes grow. That is what drives Outro below
    // zero.
    const char* ins = "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, AUTOMATICA, I_PRAZO, I_PRAZOT, N_VALOR)"
                      " VALUES ('00000002', '05', '2019', ?, ?, 'N', 999, 999, ?)";
    // Amounts are in cents: 30000 is 300,00. Added to the 2.000,00 already in class "01" it gives
    // the 2.300,00 expected in Base.
    c.execute(ins, {QStringLiteral("301"), QStringLiteral("D"), Decimal::fromCents(30000)});
    c.execute(ins, {QStringLiteral("302"), QStringLiteral("C"), Decimal::fromCents(10000)});
    c.execute(ins, {QStringLiteral("303"), QStringLiteral("C"), Decimal::fromCents(1000)});
    c.execute(ins, {QStringLiteral("304"), QStringLiteral("C"), Decimal::fromCents(2000)});
    // The maternity amount comes from the period row, not from an event, and shows up in Hora,
    // which prints 0,00 for BRUNO without it.
    c.execute("UPDATE MENSAL SET N_VLRMATERNIDADE = 100 WHERE IDSERVIDOR = '00000002'");
    const QString l = linhas(executa(execucao(7), &c), "DetailBand1").value(0);
    // A deduction of class "01" adds like an earning; " 02" and "2 -" classify nothing.
    EXPECT_EQ(valor(l, "Base"), "2.300,00");
    EXPECT_EQ(valor(l, "Quinq"), "100,00");
    EXPECT_EQ(valor(l, "Grati"), "0,00");
    EXPECT_EQ(valor(l, "Sala"), "50,00");
    EXPECT_EQ(valor(l, "Hora"), "100,00");
    // 2.050 - (2.300 + 100 + 100 + 50)
    EXPECT_EQ(valor(l, "Outro"), "-500,00");
}

// Checks one summary by location in full, then runs kinds 8 to 11 through a table for what differs
// between them.
TEST_F(ListagensTotais, SummariesByGroup) {
    const Resultado r = executa(execucao(8));
    EXPECT_FALSE(r.composto);
    ASSERT_EQ(r.documentos.size(), 1u);
    const report::Document& d = r.documentos[0];
    EXPECT_EQ(linhas(d, "DetailBand1"), (QStringList{
        "page 1/1 | DetailBand1#1 bg=#C0C0C0 | IDLOCACAO=\"0001\" | LOCACAO=\"SEDE\" | QUANTIDADE=\"001\" | T1=\"3.000,00\" | "
        "T2=\"555,00\" | T3=\"2.445,00\"",
        "page 1/1 | DetailBand1#2 bg=#FFFFFF | IDLOCACAO=\"0002\" | LOCACAO=\"ESCOLA\" | QUANTIDADE=\"001\" | T1=\"2.050,00\" | "
        "T2=\"160,00\" | T3=\"1.890,00\"",
    }));
    EXPECT_EQ(linhas(d, "SummaryBand1"), QStringList{
        "page 1/1 | SummaryBand1#1 | Registros=\"Total de Registros  : 000002\" | TT0=\"002\" | TT1=\"5.050,00\" | "
        "TT2=\"715,00\" | TT3=\"4.335,00\""});
    EXPECT_EQ(linhas(d, "PageFooterBand1"), QStringList{"page 1/1 | PageFooterBand1#1 | QRSysData4=\"Pág.  1\""});
    // The summaries carry the page number in the footer as QRSysData4, where kind 1 has it in the
    // page header as QRSysData3.
    EXPECT_FALSE(linhas(d, "PageHeaderBand1").value(0).contains("QRSysData3"));

    // Every kind of the family: its heading, its groups in key order, the quantity's mask.
    struct Caso {
        int tipo;
        const char* situacao;
        const char* titulo;
        QStringList grupos;
        QStringList quantidades;
        const char* total;
    };
    const Caso casos[] = {
        {8, "TODOS", "Locação", {"0001 SEDE", "0002 ESCOLA"}, {"002", "001"}, "003"},
        {9, "ATIVO", "Centro de Custo", {"0001 ADMINISTRACAO", "0002 EDUCACAO"}, {"001", "001"}, "002"},
        {10, "TODOS", "Banco", {" ", "00001 BANCO DO BRASIL"}, {"002", "001"}, "003"},
        {11, "ATIVO", "Banco", {" ", "00001 BANCO DO BRASIL"}, {"1", "1"}, "002"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        // Held by value, because the Resultado is a temporary: a reference into its documents
        // would dangle after this line.
        const report::Document doc = executa(execucao(c.tipo, c.situacao)).documentos.at(0);
        EXPECT_EQ(valor(linhas(doc, "ColumnHeaderBand1").value(0), "QRLabel1"), QString::fromUtf8(c.titulo));
        QStringList grupos, quantidades;
        for (const QString& l : linhas(doc, "DetailBand1")) {
            const bool banco = c.tipo >= 10;
            const bool centro = c.tipo == 9;
            grupos << valor(l, banco ? "IDBANCO" : centro ? "IDCENTRO" : "IDLOCACAO") + QLatin1Char(' ') +
                          valor(l, banco ? "BANCO" : centro ? "CENTRO" : "LOCACAO");
            quantidades << valor(l, "QUANTIDADE");
        }
        EXPECT_EQ(grupos, c.grupos);
        EXPECT_EQ(quantidades, c.quantidades);
        EXPECT_EQ(valor(linhas(doc, "SummaryBand1").value(0), "TT0"), QString::fromLatin1(c.total));
        // The agency heading belongs to kind 11 alone; in the others the item must not be printed
        // at all, which is stronger than being empty.
        EXPECT_EQ(valor(linhas(doc, "ColumnHeaderBand1").value(0), "QRLabel2"),
                  c.tipo == 11 ? QStringLiteral("Agência") : QStringLiteral("<ausente>"));
    }

    // Nothing selected: no pages.
    EXPECT_FALSE(executa(execucao(8, "ATIVO", Agrupamento::Nenhum, "06")).mostra());
}

// Kind 11 groups by bank, agency and digit together. ANA keeps 00001/1234/5, BRUNO moves to the
// same agency and digit at another bank, and CARLA to the same bank and agency without a digit, so
// a key lacking the bank or the digit would merge two of the three rows.
TEST_F(ListagensTotais, OneAgencyUnderTwoBanksAndWithOrWithoutDigit) {
    fixtures::FolhaDatabase db;
    fixtures::PreencheRelatorios(db.connection());
    db::Connection& c = db.connection();
    c.execute("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00002', 'CAIXA')");
    c.execute("UPDATE SERVIDORES SET IDBANCO = '00002', BANCO_AGENCIA = '1234', BANCO_AGENCIA_DIGITO = '5'"
              " WHERE IDSERVIDOR = '00000002'");
    c.execute("UPDATE SERVIDORES SET IDBANCO = '00001', BANCO_AGENCIA = '1234', BANCO_AGENCIA_DIGITO = NULL"
              " WHERE IDSERVIDOR = '00000003'");
    const Resultado r = executa(execucao(11, "TODOS"), &c);
    QStringList l;
    for (const QString& x : linhas(r, "DetailBand1"))
        l << QStringList{valor(x, "IDBANCO"), valor(x, "BANCO_AGENCIA"), valor(x, "BANCO_AGENCIA_DIGITO"), valor(x, "QUANTIDADE")}
                 .join(QLatin1Char('|'));
    EXPECT_EQ(l.size(), 3) << l.join(" / ").toStdString();
    // Looked up by content, so the test does not fix the order of the rows. A NULL digit prints
    // empty, hence the two bars together in CARLA's row.
    EXPECT_TRUE(l.contains("00001|1234|5|1")) << l.join(" / ").toStdString();
    EXPECT_TRUE(l.contains("00001|1234||1")) << l.join(" / ").toStdString();
    EXPECT_TRUE(l.contains("00002|1234|5|1")) << l.join(" / ").toStdString();
    // The same run by bank alone: one row per bank.
    EXPECT_EQ(linhas(executa(execucao(10, "TODOS"), &c), "DetailBand1").size(), 2);
}

}  // namespace

}  // namespace test_ListagensTotais
