/*
 * Checks pay slips by generating them and reading the bands of the dump: the slip's heading, its
 * lines of postings and its footer with the totals. The periodo helper builds the filter
 * parameters, gera produces the document and linhas picks out one band. Tests that need other data
 * fill a database of their own and pass its connection to gera; the rest use the suite's shared
 * one. A slip's lines are addressed by index, so the expected positions depend on how many
 * postings each employee has and on the padding after them.
 */
#include <gtest/gtest.h>

#include "platform/report/Fonts.h"
#include "reports/forms/Holerite.h"
#include "reports/selection/FiltroRelatorio.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"
#include "support/fixtures/SuiteRelatorios.h"

namespace test_Holerite {

using namespace relatorios;

namespace {

class Holerites : public fixtures::SuiteRelatorios<Holerites> {
protected:

    // Month and situation are the two filters the cases vary. An empty situation selects nobody,
    // which is how the empty slip is obtained below.
    static Parametros periodo(const QString& situacao = "ATIVO", const QString& mes = "05") {
        selecao::Filtros f;
        f.MES = mes;
        f.ANO = "2019";
        f.PSITUACAO = situacao;
        return selecao::Parametros(f);
    }
    // A null connection means the shared database. A test that writes must pass its own, or its
    // changes would reach the cases that run after it.
    static report::Document gera(FormaHolerite forma, const Parametros& p, db::Connection* conn = nullptr) {
        return GeraHolerites(conn ? *conn : banco_->connection(), fixtures::ContextoRelatorios(), forma, p);
    }
    static QStringList linhas(const report::Document& d, const QString& banda) {
        // The # ends the band name in a dump line, so a band whose name merely begins the same way
        // is not matched.
        return report::dumpLines(d).filter(QStringLiteral("| ") + banda + QLatin1Char('#'));
    }
};

TEST_F(Holerites, TwoActiveEmployeesOnOnePortraitPage) {
    const report::Document d = gera(FormaHolerite::Periodo, periodo());
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(d.setup.orientation, report::Orientation::Portrait);
    EXPECT_DOUBLE_EQ(d.setup.top, 3);
    EXPECT_DOUBLE_EQ(d.setup.bottom, 0);

    const QStringList emp = linhas(d, "DetailBand1");
    ASSERT_EQ(emp.size(), 2);
    EXPECT_TRUE(emp[0].contains("NOME=\"ANA SOUZA\"")) << emp[0].toStdString();
    EXPECT_TRUE(emp[1].contains("NOME=\"BRUNO LIMA\""));
    for (const char* s : {"EMPRESA=\"PREFEITURA MUNICIPAL DE EXEMPLO\"",
                          "Endereco=\"RUA A, 100 Bairro: CENTRO CEP: 57000-000 EXEMPLO-AL  Fone: (82) 3333-0000\"",
                          "CNPJ=\"CNPJ : 12.345.678/0001-90\"", "Folha=\"Folha : 05/2019\"",
                          "LL_BANCO=\"Banco : BANCO DO BRASIL   Agência : 1234 - 5   Conta :  000012345678 - 9\"",
                          "DT_ADMISSAO=\"01/02/2015\"", "LOCACAO=\"SEDE\"", "CENTRO=\"ADMINISTRACAO\""})
        EXPECT_TRUE(emp[0].contains(QString::fromUtf8(s))) << s << "\n" << emp[0].toStdString();

    const QStringList l = linhas(d, "QRSubDetail1");
    // Each slip has its postings, then ten blank stripes and one hidden line: 4 + 10 + 1 = 15 for
    // the first employee and 3 + 10 + 1 = 14 for the second. The indexes below rest on this.
    ASSERT_EQ(l.size(), 15 + 14);
    // Looks for the parts separately and ignores their order, so a case can name only the fields
    // it cares about.
    auto temTudo = [](const QString& linha, std::initializer_list<const char*> partes) {
        for (const char* p : partes)
            if (!linha.contains(QString::fromUtf8(p))) return false;
        return true;
    };
    // An amount goes into either the credit or the debit column, and the other stays empty instead
    // of showing 0,00.
    EXPECT_TRUE(temTudo(l[0], {"bg=#FFFFFF", "COD_RUBRICA=\"100\"", "RUBRICA=\"SALARIO BASE\"", "TIPO_AUTOMATICO=\"S\"",
                               "QRLabel13=\"30\"", "VCredito=\"3.000,00\"", "VDebito=\"\""}))
        << l[0].toStdString();
    // The text of QRLabel13 depends on the posting: "30" for the salary, " 03/12" with a leading
    // space here and "11,00" for event 998.
    EXPECT_TRUE(temTudo(l[1], {"bg=#C0C0C0", "COD_RUBRICA=\"150\"", "QRLabel13=\" 03/12\"", "VDebito=\"150,00\""}))
        << l[1].toStdString();
    EXPECT_TRUE(temTudo(l[2], {"COD_RUBRICA=\"998\"", "QRLabel13=\"11,00\"", "VDebito=\"330,00\""})) << l[2].toStdString();
    EXPECT_TRUE(temTudo(l[3], {"COD_RUBRICA=\"999\"", "VDebito=\"75,00\""})) << l[3].toStdString();
    // Ten blank stripes shown; the fifteenth line takes no room.
    for (int i = 4; i < 14; ++i) EXPECT_FALSE(l[i].contains('=' + QString('"'))) << l[i].toStdString();
    // The last line, hidden, takes CorLinha2.
    EXPECT_TRUE(l[13].contains("bg=#C0C0C0"));
    EXPECT_TRUE(l[14].contains("bg=#FFFFFF"));
    // Two slips with three bands each besides their lines, 15 + 14 lines and one more band make
    // 36. The hidden lines are part of the count.
    ASSERT_EQ(d.pages[0].bands.size(), size_t(2 * 3 + 15 + 14 + 1));
    // The hidden line stays in the document with no height, so it has to be found by its number
    // and measured; its absence from the page cannot be seen in the dump.
    for (const report::BandInstance& b : d.pages[0].bands)
        if (b.name == "QRSubDetail1" && b.number == 15) {
            EXPECT_DOUBLE_EQ(b.rect.height(), 0);
        }
    // The stripe runs on from one slip to the next: the hidden line before this one was white, so
    // the second employee starts on grey, unlike the first.
    EXPECT_TRUE(l[15].contains("bg=#C0C0C0")) << l[15].toStdString();

    const QStringList f = linhas(d, "GroupFooterBand1");
    ASSERT_EQ(f.size(), 2);
    // 3.000,00 in credits less 555,00 in debits is 2.445,00, and the same net amount must be the
    // one written out in words.
    for (const char* s : {"TTT1=\"3.000,00\"", "TTT2=\"555,00\"", "TTT3=\"2.445,00\"", "TTT4=\"2.445,00\"",
                          "MargemConsignavel=\"Margem consignável : 628,50\"",
                          "Mensagem=\"FELIZ ANIVERSÁRIO E MUITAS FELICIDADES!\"",
                          "Valor_Extenso=\"( Dois Mil, Quatrocentos e Quarenta e Cinco Reais. )\"",
                          "Cidade_D=\"EXEMPLO :              /              /\""})
        EXPECT_TRUE(f[0].contains(QString::fromUtf8(s))) << s << "\n" << f[0].toStdString();
    for (const char* s : {"MargemConsignavel=\"Margem consignável : 552,00\"", "Mensagem=\"BOM TRABALHO!\"",
                          "Valor_Extenso=\"( Um Mil, Oitocentos e Noventa Reais. )\""})
        EXPECT_TRUE(f[1].contains(QString::fromUtf8(s))) << s << "\n" << f[1].toStdString();

    // Printing after previewing builds the same document.
    TFrm_Relatorio26 r(FormaHolerite::Periodo, fixtures::ContextoRelatorios());
    r.abreDados(banco_->connection(), periodo());
    // The month and year of the heading are supplied apart from the rows, so they are set after
    // abreDados and before the first prepara.
    r.preencheCabecalho("05", "2019");
    EXPECT_EQ(report::dump(r.prepara()), report::dump(r.prepara()));
}

TEST_F(Holerites, ThirdEmployeeStartsASecondPageAndZeroPostingsStayOut) {
    fixtures::FolhaDatabase db;
    fixtures::PreencheRelatorios(db.connection());
    db::Connection& c = db.connection();
    // The third employee is SUSTADO in the fixture and would not be selected; making the month
    // ATIVO brings the slips to three.
    c.execute("UPDATE MENSAL SET SITUACAO = 'ATIVO', N_LIQUIDO = 10 WHERE IDSERVIDOR = '00000003'");
    c.execute("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, AUTOMATICA, I_PRAZO, I_PRAZOT, N_VALOR)"
              " VALUES ('00000003', '05', '2019', '100', 'C', 'S', 999, 999, 10)");
    // A posting of zero, on an event that must not reach the slip: it would add a line and upset
    // the count of twelve used below.
    c.execute("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, AUTOMATICA, I_PRAZO, I_PRAZOT, N_VALOR)"
              " VALUES ('00000003', '05', '2019', '898', 'C', 'S', 999, 999, 0)");
    const report::Document d = gera(FormaHolerite::Periodo, periodo(), &c);
    // A page takes two slips, so the third goes to a second page.
    ASSERT_EQ(d.pages.size(), 2u);
    const QStringList emp = linhas(d, "DetailBand1");
    ASSERT_EQ(emp.size(), 3);
    // Location 0001 before 0002: CARLA second, BRUNO alone on the second page.
    EXPECT_TRUE(emp[1].contains("CARLA DIAS"));
    EXPECT_TRUE(emp[2].startsWith("page 2/2")) << emp[2].toStdString();
    EXPECT_TRUE(emp[2].contains("BRUNO LIMA"));
    const QStringList l = linhas(d, "QRSubDetail1");
    // Skips the first slip's 15 lines and takes the next 12: one posting, ten blank stripes and
    // the hidden line.
    const QString carla = l.mid(15, 12).join('\n');
    EXPECT_TRUE(carla.contains("VCredito=\"10,00\"")) << carla.toStdString();
    // The quotes are part of the search, so only a field holding exactly 898 would match.
    EXPECT_FALSE(carla.contains("\"898\""));
    EXPECT_TRUE(linhas(d, "GroupFooterBand1")[1].contains("TTT1=\"10,00\""));
}

// A job name longer than its box is printed whole, smaller and then on two
// lines, inside the room up to the next line (Locação); a short one keeps
// the design's size.
TEST_F(Holerites, AJobNameIsPrintedWholeWithinItsBox) {
    fixtures::FolhaDatabase db;
    fixtures::PreencheRelatorios(db.connection());
    db::Connection& c = db.connection();
    const struct {
        const char* cargo;
        bool tamanhoDoProjeto;   // printed at the design's 8 points
    } casos[] = {
        {"AUXILIAR", true},
        {"AUXILIAR DE SERVIÇOS GERAIS", false},
        {"AUXILIAR DE SERVIÇOS GERAIS E DE MANUTENÇÃO PREDIAL DA SECRETARIA", false},
        // The column's whole width, 100 characters.
        {"AGENTE COMUNITÁRIO DE SAÚDE DA ESTRATÉGIA SAÚDE DA FAMÍLIA - ZONA RURAL E RIBEIRINHA DO MUNICÍPIO II", false},
    };
    // Each pass overwrites the same job row, and the slip printed belongs to an employee who holds
    // that job.
    for (const auto& k : casos) {
        const QString cargo = QString::fromUtf8(k.cargo);
        // The name is bound as a parameter, so its accents and punctuation reach the column
        // unchanged.
        c.execute(QStringLiteral("UPDATE CARGOS SET CARGO = ? WHERE IDCARGO = '0001'"), {cargo});
        const report::Document d = gera(FormaHolerite::Servidor, {{"IDSERVIDOR", "00000001"}, {"MES", "05"}, {"ANO", "2019"}}, &c);
        const report::BandInstance& b = d.pages.at(0).bands.at(0);
        ASSERT_EQ(b.name, "DetailBand1");
        // Returns a copy of the named item. When there is none it records a failure and returns an
        // empty item, so the remaining checks still run.
        auto item = [&b](const char* nome) {
            for (const report::Item& i : b.items)
                if (i.name == QLatin1String(nome)) return i;
            ADD_FAILURE() << nome;
            return report::Item{};
        };
        const report::Item i = item("CARGO");
        EXPECT_EQ(i.text, cargo);
        // The text is wrapped again here with the font and width found in the document, so the
        // checks measure what would be printed and not what the form intended.
        const QStringList linhas = report::wrapText(i.font, i.text, i.rect.width());
        // All lines together have to fit the height of the box, and each one its width.
        EXPECT_LE(linhas.size() * report::lineHeight(i.font), i.rect.height()) << k.cargo;
        for (const QString& l : linhas) EXPECT_LE(report::textWidth(i.font, l), i.rect.width()) << k.cargo << " | " << l.toStdString();
        // Wrapping is turned on only when the text really needs a second line; a name that fits
        // once reduced stays on one.
        EXPECT_EQ(i.wordWrap, linhas.size() > 1) << k.cargo;
        // The box may grow, but not into the location below it nor into the label on its right.
        EXPECT_LE(i.rect.bottom(), item("LOCACAO").rect.top()) << k.cargo;
        EXPECT_LE(i.rect.right(), item("QRLabel7").rect.left()) << k.cargo;
        EXPECT_GE(i.font.size, 3.5) << k.cargo;
        // Compares two truths, so it fails both when a short name is shrunk and when a long one is
        // left at 8 points.
        EXPECT_EQ(i.font.size == 8, k.tamanhoDoProjeto) << k.cargo << " " << i.font.size;
    }
}

TEST_F(Holerites, EmptySelectionPrintsOneSkeleton) {
    // Two ways to select nobody: a situation that matches no employee, and a month without rows.
    for (const Parametros& p : {periodo(""), periodo("ATIVO", "06")}) {
        const report::Document d = gera(FormaHolerite::Periodo, p);
        ASSERT_EQ(d.pages.size(), 1u);
        const QStringList emp = linhas(d, "DetailBand1");
        ASSERT_EQ(emp.size(), 1);
        // The company's data is still filled in, while the employee's fields are blank.
        EXPECT_TRUE(emp[0].contains("CNPJ=\"CNPJ : 12.345.678/0001-90\""));
        EXPECT_TRUE(emp[0].contains("IDSERVIDOR=\"\"") && emp[0].contains("NOME=\"\""));
        const QStringList l = linhas(d, "QRSubDetail1");
        // The empty slip has a single line, without the ten stripes and the hidden line that
        // follow real postings. That line shows 0,00 in both columns, where a stripe would show
        // nothing.
        ASSERT_EQ(l.size(), 1);
        EXPECT_TRUE(l[0].contains("QRLabel13=\" 00/00\" | VCredito=\"0,00\" | VDebito=\"0,00\"")) << l[0].toStdString();
        const QStringList f = linhas(d, "GroupFooterBand1");
        ASSERT_EQ(f.size(), 1);
        EXPECT_TRUE(f[0].contains(QString::fromUtf8("MargemConsignavel=\"Margem consignável : 0,00\"")));
        EXPECT_TRUE(f[0].contains("Valor_Extenso=\"( X X X X X X X X X X X X X X X X X X X X )\""));
    }
}

TEST_F(Holerites, SingleEmployeeRequests) {
    // The lambda is called on the spot to add the employee to the usual filter. Both requests must
    // then give the same dump to the last character.
    const QString ana = report::dump(gera(FormaHolerite::Periodo, [] {
        Parametros p = periodo();
        p["PSERVIDOR"] = "00000001";
        return p;
    }()));
    const QString so = report::dump(GeraHolerite(banco_->connection(), fixtures::ContextoRelatorios(), {"00000001", "05", "2019"}));
    EXPECT_EQ(so, ana);
    EXPECT_TRUE(so.contains("Folha=\"Folha : 05/2019\""));

    // Requests that match no slip. Each has to end in the same single empty slip as an empty
    // selection, with no exception, even when a value contains quotes or has the wrong length.
    const PedidoHolerite vazios[] = {
        {"00000001", "05", "0019"},       // a year typed short
        {"00000003", "05", "2019"},       // SUSTADO
        {"00000001", "06", "2019"},       // no period row
        {"00000001' OR '1'='1", "05", "2019"},
        {"00000001", "0'", "2019"},       // not two digits: no statement runs
        {"00000001", "05", "2019' --"},
    };
    for (const PedidoHolerite& p : vazios) {
        const report::Document d = GeraHolerite(banco_->connection(), fixtures::ContextoRelatorios(), p);
        EXPECT_EQ(linhas(d, "DetailBand1").size(), 1) << p.IDSERVIDOR.toStdString() << p.MES.toStdString();
        EXPECT_TRUE(report::dump(d).contains("NOME=\"\"")) << p.IDSERVIDOR.toStdString();
        // One line and not fifteen: the sign that the empty slip was printed and no postings were
        // read.
        EXPECT_EQ(linhas(d, "QRSubDetail1").size(), 1);
    }
}

TEST_F(Holerites, RangeCopiesTakeActiveEmployeesInTheRange) {
    struct Caso {
        FormaHolerite forma;
        const char *um, *dois;
        int servidores;
    } const casos[] = {
        {FormaHolerite::FaixaCentros, "0001", "0003", 2},
        {FormaHolerite::FaixaCentros, "0002", "0002", 1},
        {FormaHolerite::FaixaLocacoes, "0001", "0001", 1},
        {FormaHolerite::FaixaLocacoes, "0003", "0009", 0},
    };
    for (const Caso& c : casos) {
        const report::Document d = gera(c.forma, {{"MES", "05"}, {"ANO", "2019"}, {"UM", c.um}, {"DOIS", c.dois}});
        // Counts the employee codes printed. Codes begin with 0, while the empty slip prints
        // IDSERVIDOR="", so a range without employees counts zero although a slip comes out.
        EXPECT_EQ(report::dump(d).count("IDSERVIDOR=\"0"), c.servidores) << c.um << c.dois;
    }
}

}  // namespace

}  // namespace test_Holerite
