// The published lists: the transparency list (kind 16) and the salaries by
// transparency class (61, 64), with the one CPF mask they share.
#include <gtest/gtest.h>

#include "platform/report/Render.h"
#include "reports/forms/Transparencia.h"
#include "reports/selection/Selecionar.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"
#include "support/fixtures/SuiteRelatorios.h"

namespace test_Transparencia {

using namespace relatorios;

namespace {

// Runs the published transparency list and the salary listings on a test payroll database and
// checks them through the text dump of the finished document. One helper filters the dump down to
// the lines of a band, the other picks an item's quoted value out of such a line. The CPF mask and
// the class totals are tested on their own, without a database; the remaining tests build their
// reports through the fixture's two functions. A test that changes rows opens its own database and
// passes that connection, so the shared one keeps the data the other tests count on.
QString valor(const QString& linha, const QString& item) {
    // The key takes in the separator before the name and the equals sign and quote after it, so a
    // search for N1 cannot stop at an item whose name only begins or ends that way.
    const QString chave = QStringLiteral("| ") + item + QStringLiteral("=\"");
    const int i = linha.indexOf(chave);
    // Keeps an item missing from the line apart from one printed empty, which comes back as "". An
    // empty line, as value(0) gives for a band that was not printed, ends up here too.
    if (i < 0) return QStringLiteral("<ausente>");
    const int a = i + chave.size();
    return linha.mid(a, linha.indexOf(QLatin1Char('"'), a) - a);
}

// Returns one line per printed instance of the band, in dump order. The '#' that precedes the
// instance number closes the name, so a band whose name merely starts with the one asked for is
// not matched.
QStringList linhas(const report::Document& d, const QString& banda) {
    return report::dumpLines(d).filter(QStringLiteral("| ") + banda + QLatin1Char('#'));
}

// The stars stand at the two ends whatever the length: an empty CPF gives three plus two, the five
// stars seen in the lists, and "123.45" keeps ".45" between them. Bare digits must come out
// punctuated like the masked form.
TEST(CpfPublicado, HidesTheFirstThreeAndTheLastTwoDigits) {
    const std::pair<const char*, const char*> casos[] = {
        {"123.456.789-09", "***.456.789-**"},
        {"987.654.321-00", "***.654.321-**"},
        {"", "*****"},
        // Kept without its mask, the same digits stay hidden.
        {"12345678909", "***.456.789-**"},
        {"123.45", "***.45**"},
    };
    for (const auto& [cpf, publicado] : casos) EXPECT_EQ(CpfPublicado(QString::fromLatin1(cpf)), publicado) << cpf;
}

// The class is told by its first two characters as text, not by a number read from it: "08" and
// "08 - IRRF" both count, while " 1" and "1 - X" belong to no class and add to no total.
TEST(ClassesTransparencia, SumsByTheFirstTwoCharacters) {
    struct Lancamento {
        const char* classe;   // nullptr: an event without a class
        // Whole cents, turned into a Decimal with fromCents, so 300000 stands for 3.000,00.
        qint64 centavos;
    };
    struct Caso {
        const char* nome;
        std::vector<Lancamento> lancamentos;
        // Index k holds the total of class k + 1: the 33000 posted under "07" is expected at index
        // 6.
        std::array<qint64, 8> esperado;
    };
    const Caso casos[] = {
        {"base and contribution", {{"01 - SALÁRIO BASE", 300000}, {"07 - PREVIDÊNCIA", 33000}}, {300000, 0, 0, 0, 0, 0, 33000, 0}},
        {"two benefits add up", {{"02 - BENEFÍCIOS", 5000}, {"02 - BENEFÍCIOS", 2500}}, {0, 7500, 0, 0, 0, 0, 0, 0}},
        {"every class", {{"01", 1}, {"02", 2}, {"03", 3}, {"04", 4}, {"05", 5}, {"06", 6}, {"07", 7}, {"08 - IRRF", 8}},
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"no class, other prefixes", {{nullptr, 100}, {"", 100}, {"09 - X", 100}, {"00", 100}, {" 1", 100}, {"1 - X", 100}},
         {0, 0, 0, 0, 0, 0, 0, 0}},
        {"a negative amount subtracts", {{"04 - EVENTUAIS", 1000}, {"04 - EVENTUAIS", -300}}, {0, 0, 0, 700, 0, 0, 0, 0}},
        {"no postings", {}, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Caso& c : casos) {
        // A row set built by hand with just the amount and the class. A nullptr class becomes a
        // null value and "" an empty text, so both ways of having no class are tried.
        report::Rows rows({QStringLiteral("N_VALOR"), QStringLiteral("TRANSPARENCIA")});
        for (const Lancamento& l : c.lancamentos)
            rows.append({db::Value(Decimal::fromCents(l.centavos)),
                         l.classe ? db::Value(QString::fromUtf8(l.classe)) : db::Value()});
        const TFrm_Relatorio61::Classes n = TFrm_Relatorio61::ClassesDe(rows);
        // The message prints k + 1, so a failure names the total as the report does, N1 to N8.
        for (size_t k = 0; k < 8; ++k) EXPECT_EQ(n[k], Decimal::fromCents(c.esperado[k])) << c.nome << " N" << k + 1;
    }
}

class Transparencia : public fixtures::SuiteRelatorios<Transparencia> {
protected:
    // Runs the selection for kind 16 and payroll 05/2019, on the shared connection unless the
    // caller passes its own. The result holds one document per group, or a single one when nothing
    // is grouped.
    static selecao::Resultado lista(const QString& situacao = "ATIVO",
                                    selecao::Agrupamento a = selecao::Agrupamento::Nenhum, db::Connection* c = nullptr) {
        selecao::Execucao e;
        e.tipo = 16;
        e.mes = "05";
        e.ano = "2019";
        e.campos.situacao = {situacao, situacao};
        e.agrupamento = a;
        e.titulo = "Relatório Transparência";
        return selecao::Executa(c ? *c : banco_->connection(), fixtures::ContextoRelatorios(), e);
    }
    static report::Document salarios(FormaSalarios forma, const QString& secretaria = {}, db::Connection* c = nullptr) {
        Parametros p{{"MES", "05"}, {"ANO", "2019"}};
        // The secretariat goes in only for the form that filters by it; with Geral the argument is
        // ignored.
        if (forma == FormaSalarios::Secretaria) p.insert("IDSECRETARIA", secretaria);
        return GeraSalarios(c ? *c : banco_->connection(), fixtures::ContextoRelatorios(), forma, p,
                            "Exercício : 05/2019");
    }
};

TEST_F(Transparencia, ListWithHiddenCpfAndNoCount) {
    const selecao::Resultado r = lista();
    EXPECT_TRUE(r.composto);
    ASSERT_EQ(r.documentos.size(), 1u);
    const report::Document& d = r.documentos[0];
    // Whole lines are compared, so this also fixes the order of the items and the alternating
    // background, grey on the first line and white on the second.
    EXPECT_EQ(linhas(d, "DetailBand1"), (QStringList{
        "page 1/1 | DetailBand1#1 bg=#C0C0C0 | IDSERVIDOR=\"00000001\" | SERVIDOR=\"ANA SOUZA\" | L_CPF=\"***.456.789-**\" | "
        "IDCARGO=\"0001\" | CARGO=\"AUXILIAR\" | N_LIQUIDO=\"2.445,00\"",
        "page 1/1 | DetailBand1#2 bg=#FFFFFF | IDSERVIDOR=\"00000002\" | SERVIDOR=\"BRUNO LIMA\" | L_CPF=\"***.654.321-**\" | "
        "IDCARGO=\"0002\" | CARGO=\"PROFESSOR\" | N_LIQUIDO=\"1.890,00\"",
    }));
    // Equality with the bare band name proves that the summary prints no item: a record count
    // would add text after "SummaryBand1#1" and fail here.
    EXPECT_EQ(linhas(d, "SummaryBand1"), QStringList{"page 1/1 | SummaryBand1#1"});
    const QString cab = linhas(d, "PageHeaderBand1").value(0);
    EXPECT_EQ(valor(cab, "Titulo"), QStringLiteral("Relatório Transparência"));
    EXPECT_EQ(valor(cab, "Exercicio"), "Folha : 05/2019");
    // The leading blank belongs to the printed text.
    EXPECT_EQ(valor(cab, "Selecionado"), QStringLiteral(" Situação : ATIVO"));
    EXPECT_TRUE(linhas(d, "ColumnHeaderBand1").value(0).contains("bg=#C0C0C0"));

    // Every situation: CARLA without CPF prints five stars.
    const QStringList todos = linhas(lista("TODOS").documentos.at(0), "DetailBand1");
    ASSERT_EQ(todos.size(), 3);
    EXPECT_EQ(valor(todos[2], "SERVIDOR"), "CARLA DIAS");
    EXPECT_EQ(valor(todos[2], "L_CPF"), "*****");

    // Nobody selected: the headers, one empty line with five stars, the summary's lines.
    const selecao::Resultado vazio = lista("INEXISTENTE");
    // A selection that finds nobody still has something to show, and documentos.at(0) below relies
    // on it.
    ASSERT_TRUE(vazio.mostra());
    const QStringList l = linhas(vazio.documentos.at(0), "DetailBand1");
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(valor(l[0], "SERVIDOR"), "");
    EXPECT_EQ(valor(l[0], "L_CPF"), "*****");
    EXPECT_EQ(linhas(vazio.documentos.at(0), "SummaryBand1").size(), 1);

    // One list per location, the location named in the selection line.
    const selecao::Resultado grupos = lista("ATIVO", selecao::Agrupamento::Locacao);
    ASSERT_EQ(grupos.documentos.size(), 2u);
    // Index 1 is the second location's document. Its header joins the situation and the location,
    // and its first employee shows that the rows were split as well.
    EXPECT_EQ(valor(linhas(grupos.documentos[1], "PageHeaderBand1").value(0), "Selecionado"),
              QStringLiteral(" Situação : ATIVO  -  0002 - ESCOLA"));
    EXPECT_EQ(valor(linhas(grupos.documentos[1], "DetailBand1").value(0), "SERVIDOR"), "BRUNO LIMA");
}

// Checks the general form line by line, then the same data narrowed to one secretariat.
TEST_F(Transparencia, SalariesByClass) {
    const report::Document d = salarios(FormaSalarios::Geral);
    ASSERT_EQ(d.pages.size(), 1u);
    const QStringList l = linhas(d, "DetailBand1");
    ASSERT_EQ(l.size(), 2);
    struct Caso {
        int linha;
        const char* item;
        const char* esperado;
    };
    // linha is an index into the detail lines. A class without postings has to print "0,00" and
    // not a blank, as ANA's N2 to N6 show.
    const Caso casos[] = {
        {0, "SERVIDOR", "ANA SOUZA"}, {0, "L_CPF", "***.456.789-**"}, {0, "SECRETARIA", "ADMINISTRACAO"},
        {0, "LOCACAO", "SEDE"},       {0, "N1", "3.000,00"},          {0, "N2", "0,00"},
        {0, "N3", "0,00"},            {0, "N4", "0,00"},              {0, "N5", "0,00"},
        {0, "N6", "0,00"},            {0, "N7", "330,00"},            {0, "N8", "75,00"},
        {1, "SERVIDOR", "BRUNO LIMA"}, {1, "L_CPF", "***.654.321-**"}, {1, "SECRETARIA", "EDUCACAO"},
        {1, "N1", "2.000,00"},        {1, "N2", "50,00"},             {1, "N7", "160,00"},
        {1, "N8", "0,00"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(valor(l[c.linha], c.item), QString::fromUtf8(c.esperado)) << c.linha << " " << c.item;
    // The count is padded to three digits, so two employees print as 002.
    EXPECT_EQ(valor(linhas(d, "SummaryBand1").value(0), "Registros"), "Total de Registros : 002");
    const QString cab = linhas(d, "ColumnHeaderBand1").value(0);
    // The words are compared exactly as the header spells them, so changing a spelling in the
    // report means changing it here.
    for (const char* t : {"Benefícios", "Idenizações", "Contribuição", "Previdênciária", "Teto Redutor"})
        EXPECT_TRUE(cab.contains(QString::fromUtf8(t))) << t;

    // One secretariat.
    const report::Document s = salarios(FormaSalarios::Secretaria, "0001");
    const QStringList so = linhas(s, "DetailBand1");
    ASSERT_EQ(so.size(), 1);
    EXPECT_EQ(valor(so[0], "SERVIDOR"), "ANA SOUZA");
    EXPECT_EQ(valor(linhas(s, "SummaryBand1").value(0), "Registros"), "Total de Registros : 001");
}

TEST_F(Transparencia, WithoutLocationAndLongTextsThatWrap) {
    // A database of its own, because the updates below would otherwise change what the other tests
    // read from the shared one.
    fixtures::FolhaDatabase db;
    fixtures::PreencheRelatorios(db.connection());
    db::Connection& c = db.connection();
    QString longo;
    // As long as the column holds.
    while (longo.size() < 100) longo += QStringLiteral("SERVIDORA DE NOME MUITO COMPRIDO ");
    // Each round adds 33 characters, so the loop stops at 132 and the cut leaves exactly 100.
    longo = longo.left(100);
    c.execute("UPDATE SERVIDORES SET SERVIDOR = ? WHERE IDSERVIDOR = '00000001'", {longo});
    // Clearing the location alone is enough to empty the secretariat column too, as the checks
    // below expect.
    c.execute("UPDATE MENSAL SET IDLOCACAO = NULL WHERE IDSERVIDOR = '00000002'");

    const report::Document d = salarios(FormaSalarios::Geral, {}, &c);
    // The extra flag puts the measurements into the dump, among them the " h=" that altura reads.
    // The linhas helper dumps without them, so the band filter is repeated here.
    const QStringList l = report::dumpLines(d, {true}).filter("| DetailBand1#");
    ASSERT_EQ(l.size(), 2);
    // BRUNO without location: listed, with empty secretariat and location.
    EXPECT_EQ(valor(l[0], "SERVIDOR"), "BRUNO LIMA");
    EXPECT_EQ(valor(l[0], "SECRETARIA"), "");
    EXPECT_EQ(valor(l[0], "LOCACAO"), "");
    EXPECT_EQ(valor(l[0], "N1"), "2.000,00");
    // The long name breaks into lines and its line is taller than BRUNO's.
    auto altura = [](const QString& x) {
        // Takes the characters between " h=" and the next blank. With " h=18 " found at 40, the
        // number starts at 43 and the blank is at 45, so 45 - 40 - 3 gives its two characters.
        const int i = x.indexOf(" h=");
        return x.mid(i + 3, x.indexOf(' ', i + 3) - i - 3).toDouble();
    };
    EXPECT_GT(altura(l[1]), altura(l[0])) << l[1].toStdString();
    // The wrap flag is read from the document's own items, on its first page.
    for (const report::BandInstance& b : d.pages[0].bands)
        for (const report::Item& i : b.items)
            if (i.name == "SERVIDOR" && b.name == "DetailBand1") {
                EXPECT_TRUE(i.wordWrap);
            }

    // The secretariat's copy leaves out whoever has no location.
    EXPECT_EQ(linhas(salarios(FormaSalarios::Secretaria, "0002", &c), "DetailBand1").size(), 1);
    EXPECT_EQ(valor(linhas(salarios(FormaSalarios::Secretaria, "0002", &c), "DetailBand1").value(0), "SERVIDOR"), "");
}

// Renders the three published reports as text, CSV and HTML and searches the raw bytes, so a CPF
// that leaked into any part of the output would be found, not just one in the L_CPF item.
TEST_F(Transparencia, NoExportGivesTheCpfAway) {
    struct Caso {
        const char* nome;
        report::Composite c;
    };
    std::vector<Caso> casos;
    casos.push_back({"61", {salarios(FormaSalarios::Geral)}});
    casos.push_back({"64", {salarios(FormaSalarios::Secretaria, "0001")}});
    casos.push_back({"109", lista("TODOS").documentos});
    for (const Caso& c : casos) {
        // An empty report would pass every check for forbidden text without proving anything.
        ASSERT_FALSE(c.c.empty()) << c.nome;
        const std::pair<const char*, QByteArray> exportacoes[] = {
            {"text", report::toText(c.c)}, {"csv", report::toCsv(c.c)}, {"html", report::toHtml(c.c)}};
        for (const auto& [tipo, bytes] : exportacoes) {
            // The text grid may cut a column short; the other two carry every text whole.
            if (QByteArray(tipo) != "text") {
                // ANA is in all three reports, so her masked CPF must turn up in each; this shows
                // that the column was really exported.
                EXPECT_TRUE(bytes.contains("***.456.789-**")) << c.nome << " " << tipo;
            }
            // The shortened forms catch a CPF cut off by a narrow column or masked only at its
            // end: "123.456.7" would still be found in "123.456.789-**".
            for (const char* proibido : {"123.456.789-09", "123.456.7", "987.654.321-00", "987.654.3"})
                EXPECT_FALSE(bytes.contains(proibido)) << c.nome << " " << tipo << " " << proibido;
        }
    }
}

}  // namespace

}  // namespace test_Transparencia
