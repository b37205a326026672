// The DIRF writer on typed inputs: the lines as the return's layout gives
// them, a person by CPF digits, the kinds in their fixed order, and every
// refusal leaving an older file as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "statutory/Dirf.h"
#include "support/Controles.h"
#include "support/SinkFalho.h"

namespace test_Dirf {

using namespace dirf;

namespace {

// Builds one yearly sum from plain literals. The amounts go through Decimal::parse as text, so
// "0.50" never passes through a floating-point value, and fromLatin1 limits the literals to
// Latin-1 characters.
folha::SomaAnual soma(const char* servidor, const char* cpf, const char* evento, const char* tipo,
                      std::initializer_list<std::pair<const char*, const char*>> periodos) {
    folha::SomaAnual s;
    s.idservidor = QString::fromLatin1(servidor);
    s.cpf = QString::fromLatin1(cpf);
    s.idevento = QString::fromLatin1(evento);
    s.vinculacaoDirf = QString::fromLatin1(tipo);
    for (const auto& [mes, valor] : periodos) s.porPeriodo.insert(QString::fromLatin1(mes), Decimal::parse(QString::fromLatin1(valor)));
    return s;
}

// 61 characters, one more than the name field shows: the expected BPFDEC line keeps the sixty A's
// and loses the final B, so a cut at any other length fails the comparison.
const QString kNome61 = QString(60, QLatin1Char('A')) + QLatin1Char('B');

// The accepted input that the tests start from; a refusal case changes one thing in a fresh copy.
// The trailing spaces and the masked numbers are deliberate, as the expected lines have them
// trimmed or reduced to digits. The position of each bond matters too: the refusal cases reach
// 00000003, 00000002 and 00000001 as vinculos[0], [1] and [2], so reordering the list breaks them.
Entrada entrada() {
    Entrada e;
    Orgao o;
    o.CNPJ = QStringLiteral("12.345.678/0001-90");
    o.EMPRESA = QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO   ");
    o.CPF_GESTOR = QStringLiteral("555.666.777-88");
    o.DIRF_RESPONSAVEL_NOME = QStringLiteral("JOSÉ RESPONSÁVEL  ");
    o.DIRF_RESPONSAVEL_CPF = QStringLiteral("111.222.333-44");
    o.DIRF_RESPONSAVEL_DDD = QStringLiteral("65");
    o.DIRF_RESPONSAVEL_TELEFONE = QStringLiteral("3222-1234");
    o.DIRF_RESPONSAVEL_RAMAL = QStringLiteral("12");
    o.DIRF_RESPONSAVEL_FAX = QStringLiteral("32221235");
    o.DIRF_RESPONSAVEL_EMAIL = QStringLiteral("dirf@exemplo.gov.br  ");
    e.orgao = o;
    // Listed out of order: the writer orders by CPF digits, then code.
    e.vinculos = {
        {QStringLiteral("00000003"), QStringLiteral("98765432100"), QStringLiteral("BRUNO"), {}},
        {QStringLiteral("00000002"), QStringLiteral("123.456.789-09"), QStringLiteral("SEGUNDO VINCULO"),
         {{QStringLiteral("009"), QStringLiteral("NAO ESCRITO"), QStringLiteral("FILHO"), QStringLiteral("33333333333"), {}}}},
        {QStringLiteral("00000001"), QStringLiteral("12345678909"), kNome61,
         {{QStringLiteral("001"), QStringLiteral("FILHA UM"), QStringLiteral("FILHO"), QStringLiteral("111.111.111-11"),
           QDate(2010, 3, 15)},
          {QStringLiteral("002"), QStringLiteral("OUTRO"), QStringLiteral("AVO"), QStringLiteral("22222222222"), {}}}},
    };
    // Bond 00000004 has sums here but no entry in vinculos, so only its CPF ties it to a person.
    // Changing an amount means recalculating the columns expected in TheLinesOfAReturn.
    e.somas = {
        soma("00000001", "12345678909", "001", "RTRT", {{"01", "1000.00"}, {"02", "-50.00"}, {"03", "0.50"}, {"13", "100"}}),
        // The other bond of the same person, its CPF masked, flagged 'N' or not: summed in.
        soma("00000002", "123.456.789-09", "001", "RTRT", {{"01", "234.56"}}),
        soma("00000004", "123.456.789-09", "001", "RTRT", {{"02", "10.00"}}),
        // Thirteenth-salary events go to the thirteenth column from any month.
        soma("00000001", "12345678909", "200", "RTRT", {{"12", "300"}}),
        soma("00000001", "12345678909", "994", "RTPO", {{"05", "10"}}),
        // A complementary payroll counts in its SEFIP month, when that is in
        // the base year; without one it is refused (below).
        soma("00000001", "12345678909", "002", "RTIRF", {{"14", "99"}, {"15", "7"}}),
        // A negative sum writes no line.
        soma("00000001", "12345678909", "003", "ESPP", {{"01", "10"}, {"02", "-20"}}),
        // The kind is the trimmed code; another code is no kind.
        soma("00000001", "12345678909", "004", " RTPA ", {{"03", "5"}}),
        soma("00000001", "12345678909", "005", "XYZ", {{"03", "5"}}),
        soma("00000001", "12345678909", "006", "", {{"03", "5"}}),
        soma("00000003", "98765432100", "001", "RTRT", {{"04", "10.00"}}),
    };
    // Payroll 14 falls in June of the base year 2018, so its 99 lands in the sixth column. Payroll
    // 15 falls in January 2019, so its 7 appears in no column.
    e.competencias = {{"14", regras::Competencia("06", "2018")}, {"15", regras::Competencia("01", "2019")}};
    return e;
}

// A kind's line: the code and the thirteen fields, each followed by "|".
QString valores(const char* tipo, std::initializer_list<const char*> meses) {
    QString l = QString::fromLatin1(tipo) + QLatin1Char('|');
    int n = 0;
    for (const char* m : meses) {
        l += QString::fromLatin1(m) + QLatin1Char('|');
        ++n;
    }
    // Guards the test's own tables: a row typed with twelve or fourteen values is reported here as
    // a miscount, besides showing up as a difference in the line.
    EXPECT_EQ(n, 13);
    return l;
}

// Splits on CR LF only, so a bare line feed would stay inside a line and fail the comparison.
// Latin-1 decoding is enough for the accented letters used here, whose Windows-1252 bytes are the
// same.
QStringList linhas(const QByteArray& bytes) {
    QStringList l = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    // The piece after the last separator is empty only when the file ends in CR LF; it is checked,
    // then dropped so that it doesn't count as a line.
    EXPECT_EQ(l.last(), QString());
    l.removeLast();
    return l;
}

}  // namespace

TEST(Dirf, TheLinesOfAReturn) {
    int passos = 0, maximo = 0;
    // The callback overwrites both numbers on each call, so what remains is the last progress
    // report. Both start at zero, so a callback that is never called fails the checks at the end.
    const Gerado g = Escreve(entrada(), [&](int feito, int total) {
        passos = feito;
        maximo = total;
    });
    ASSERT_TRUE(g) << g.recusa.toStdString();
    // Amounts are in cents with no separator. For the first person, January RTRT is 1000.00 +
    // 234.56 = 1234.56, written 123456; February is -50.00 + 10.00 = -40.00, left blank; the
    // thirteenth column is 100 + 300 = 400, written 40000. Two bonds share this CPF, yet there is
    // one BPFDEC line, with the name and beneficiaries of 00000001, though 00000002 is listed
    // earlier. An unmapped relationship such as AVO and a missing birth date leave their fields
    // blank.
    const QStringList esperadas = {
        "DIRF|2019|2018|N||T17BS45|",
        QString::fromUtf8("RESPO|11122233344|JOSÉ RESPONSÁVEL|65|3222-1234|12|32221235|dirf@exemplo.gov.br|"),
        "DECPJ|12345678000190|PREFEITURA MUNICIPAL DE EXEMPLO|2|55566677788|N|N|N|N|N|N|N|N||",
        "IDREC|0561|",
        "BPFDEC|12345678909|" + QString(60, QLatin1Char('A')) + "||N|N|",
        "INFPA|11111111111|20100315|FILHA UM|04|",
        "INFPA|22222222222||OUTRO||",
        valores("RTPA", {"", "", "500", "", "", "", "", "", "", "", "", "", ""}),
        valores("RTRT", {"123456", "", "50", "", "", "", "", "", "", "", "", "", "40000"}),
        valores("RTPO", {"", "", "", "", "", "", "", "", "", "", "", "", "1000"}),
        valores("RTIRF", {"", "", "", "", "", "9900", "", "", "", "", "", "", ""}),
        "BPFDEC|98765432100|BRUNO||N|N|",
        valores("RTRT", {"", "", "", "1000", "", "", "", "", "", "", "", "", ""}),
        "FIMDIRF|",
    };
    EXPECT_EQ(linhas(g.bytes), esperadas);
    // Windows-1252 bytes.
    EXPECT_TRUE(g.bytes.contains("JOS\xc9 RESPONS\xc1VEL"));
    // Progress matches the three bonds of the input, not the two persons written.
    EXPECT_EQ(passos, 3);
    EXPECT_EQ(maximo, 3);
}

TEST(Dirf, RelationshipCodesAndThePersonsAmounts) {
    const struct {
        const char* tipo;
        const char* codigo;
    } casos[] = {{"CONJUGE", "03"}, {"FILHO", "04"}, {"PAI", "08"},      {"MAE", "08"},  {"NETO", "10"},
                 {"SOBRINHO", "10"}, {"OUTROS", "10"}, {"filho", ""},     {"", ""},       {"AVO", ""}};
    // The lookup is exact and case-sensitive: "filho" gets a blank code where "FILHO" gets 04. The
    // streamed kind tells which row failed.
    for (const auto& c : casos) EXPECT_EQ(Dependencia(QString::fromLatin1(c.tipo)), QString::fromLatin1(c.codigo)) << c.tipo;

    // Every event of period 13 goes to the thirteenth column, whatever month
    // the period is dated; the thirteenth events from any period; the others
    // of a complementary payroll to its SEFIP month of the base year, and
    // nowhere with another year's or none.
    const std::vector<folha::SomaAnual> s = {
        soma("1", "12345678909", "010", "RTRT", {{"13", "7"}, {"12", "1"}, {"15", "100"}, {"16", "20"}, {"17", "30"}}),
        soma("1", "12345678909", "995", "RTPO", {{"13", "2"}, {"01", "3"}, {"15", "100"}}),
        soma("2", "00000000191", "010", "RTRT", {{"01", "50"}}),
    };
    // Period 13 is given a SEFIP month on purpose: its 7 must still go to the thirteenth column,
    // which the zero expected in column 10 (November) confirms. Period 17 has no entry, and its 30
    // is left out here without a refusal, unlike in a full return.
    const folha::CompetenciasSefip competencias = {{"13", regras::Competencia("11", "2018")},
                                                   {"15", regras::Competencia("03", "2018")},
                                                   {"16", regras::Competencia("12", "2017")}};
    const std::vector<Meses> v = ValoresDaPessoa(s, QStringLiteral("12345678909"), competencias);
    // A fatal check, because the next line indexes the vector and would read out of bounds if it
    // were shorter.
    ASSERT_EQ(v.size(), 20u);
    const Meses rtrt = v[1], rtpo = v[2];
    const struct {
        const Meses& tipo;
        int coluna;
        qint64 centavos;
    } colunas[] = {
        {rtrt, 12, 700}, {rtrt, 11, 100}, {rtrt, 10, 0}, {rtrt, 2, 10000}, {rtrt, 0, 0},
        {rtpo, 12, 10500}, {rtpo, 0, 0}, {rtpo, 2, 0},
    };
    // Columns count from zero: 0 is January and 12 the thirteenth. RTPO's column 12 is 2 + 3 + 100
    // = 105.00, since event 995 goes there from any period, and RTRT's column 0 stays zero because
    // the 50 in January belongs to another CPF.
    for (const auto& c : colunas) EXPECT_EQ(c.tipo[size_t(c.coluna)], Decimal::fromCents(c.centavos)) << c.coluna;
}

TEST(Dirf, RefusalsLeaveTheOlderFileAsItWas) {
    // A case fills either mensagem or inicio. With both empty the prefix comparison would accept
    // any refusal text, so a new case must set one of them.
    struct Caso {
        const char* nome;
        std::function<void(Entrada&)> muda;
        QString mensagem;   // exact; empty: checked by its start below
        QString inicio;
    };
    const QString orgao = kOrgaoIncompleto;
    // CPF and CNPJ are judged by their digits, not their length as typed: "123.456.789-0" has
    // thirteen characters but ten digits, one short, and is refused. Bond messages carry the
    // bond's own number, so a fault in the second bond of a person names 00000002.
    std::vector<Caso> casos = {
        {"no employee", [](Entrada& e) { e.vinculos.clear(); }, kNenhumServidor, {}},
        {"no ORGAO row", [](Entrada& e) { e.orgao.reset(); }, orgao, {}},
        {"short CNPJ", [](Entrada& e) { e.orgao->CNPJ = "1234567800019"; }, orgao, {}},
        {"short responsible CPF", [](Entrada& e) { e.orgao->DIRF_RESPONSAVEL_CPF = "1112223334"; }, orgao, {}},
        {"no manager CPF", [](Entrada& e) { e.orgao->CPF_GESTOR.clear(); }, orgao, {}},
        {"blank responsible", [](Entrada& e) { e.orgao->DIRF_RESPONSAVEL_NOME = "   "; }, orgao, {}},
        {"complementary payroll without its SEFIP month", [](Entrada& e) { e.competencias.erase("14"); },
         QString::fromUtf8("Atenção, informe mês e ano SEFIP para a folha 13 em diante! (folha 14/2018)"), {}},
        {"bond CPF", [](Entrada& e) { e.vinculos[0].CPF = "9876543210"; },
         QString::fromUtf8("Atenção, CPF inválido do Servidor : 00000003"), {}},
        {"second bond CPF", [](Entrada& e) { e.vinculos[1].CPF = "123.456.789-0"; },
         QString::fromUtf8("Atenção, CPF inválido do Servidor : 00000002"), {}},
        {"beneficiary CPF", [](Entrada& e) { e.vinculos[2].beneficiarios[1].CPF_DEP.clear(); },
         QString::fromUtf8("Atenção, CPF inválido do Servidor : 00000001 - Dependente : 002"), {}},
        {"bar in a name", [](Entrada& e) { e.vinculos[0].NOME = "BRUNO|X"; }, {}, "Servidor : 00000003, campo SERVIDOR: "},
        {"line break in the e-mail", [](Entrada& e) { e.orgao->DIRF_RESPONSAVEL_EMAIL = "a@b\nc"; }, {},
         QString::fromUtf8("Órgão, campo DIRF_RESPONSAVEL_EMAIL: ")},
        {"bar in a beneficiary", [](Entrada& e) { e.vinculos[2].beneficiarios[0].DEPENDENTE = "A|B"; }, {},
         "Servidor : 00000001 - Dependente : 001, campo DEPENDENTE: "},
    };
    // No control character reaches a line: each refuses the line naming the field.
    for (const testsupport::Controle& k : testsupport::Controles()) {
        const QString motivo = QString::fromUtf8(k.motivo);
        // The lambda holds its own copy of k because it runs in a later loop, after this one has
        // finished.
        casos.push_back({k.nome, [k](Entrada& e) { e.vinculos[0].NOME = k.entre("BRUNO", "LIMA"); }, {},
                         "Servidor : 00000003, campo SERVIDOR: " + motivo});
        casos.push_back({k.nome, [k](Entrada& e) { e.vinculos[2].beneficiarios[0].DEPENDENTE = k.entre("FILHA", "UM"); }, {},
                         "Servidor : 00000001 - Dependente : 001, campo DEPENDENTE: " + motivo});
        casos.push_back({k.nome, [k](Entrada& e) { e.orgao->DIRF_RESPONSAVEL_NOME = k.entre("JOSE", "RESPONSAVEL"); }, {},
                         QString::fromUtf8("Órgão, campo DIRF_RESPONSAVEL_NOME: ") + motivo});
    }
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QByteArray antigo = "uma DIRF anterior\r\n";
    {
        // The inner scope closes the file, which flushes the old contents to disk before Grava
        // runs or intacta reads them.
        QFile f(Caminho(pasta.path()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(antigo);
    }
    EXPECT_EQ(QFileInfo(Caminho(pasta.path())).fileName(), "DIRF2019.TXT");
    // Checks the directory as well as the contents: listing hidden and system files too means a
    // temporary file left behind by a refused write also fails.
    auto intacta = [&](const char* nome) {
        QFile f(Caminho(pasta.path()));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), antigo) << nome;
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"DIRF2019.TXT"})
            << nome;
    };
    for (const Caso& c : casos) {
        // A new input for each case, so that one change can't carry over and cause the next
        // refusal.
        Entrada e = entrada();
        c.muda(e);
        const Gerado g = Grava(e, pasta.path());
        if (!c.mensagem.isEmpty()) EXPECT_EQ(g.recusa, c.mensagem) << c.nome;
        else EXPECT_TRUE(g.recusa.startsWith(c.inicio)) << c.nome << ": " << g.recusa.toStdString();
        // A refusal must also hand back no bytes, so a caller can't take a partial return for a
        // finished one.
        EXPECT_TRUE(g.bytes.isEmpty()) << c.nome;
        intacta(c.nome);
    }
    // Here the input is valid and the output fails instead, once while writing and once at the
    // commit. Each pass makes its own sink, so just one failure is set at a time.
    for (bool naEscrita : {true, false}) {
        testsupport::SinkFalho falha;
        (naEscrita ? falha.falhaEscrita : falha.falhaConfirmacao) = true;
        const Gerado g = Grava(entrada(), pasta.path(), falha);
        EXPECT_FALSE(g);
        intacta(naEscrita ? "write" : "commit");
    }
    // A double quote is an ordinary character in this file.
    Entrada e = entrada();
    e.vinculos[0].NOME = "BRUNO \"B\"";
    const Gerado g = Grava(e, pasta.path());
    ASSERT_TRUE(g) << g.recusa.toStdString();
    EXPECT_TRUE(g.bytes.contains("BPFDEC|98765432100|BRUNO \"B\"||N|N|\r\n"));
    QFile f(Caminho(pasta.path()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // What is on disk must equal the returned bytes exactly, so checks made on g.bytes hold for
    // the file too.
    EXPECT_EQ(f.readAll(), g.bytes);
}

}  // namespace test_Dirf
