// The MANAD file writer on typed inputs: the registers and their counts, the
// empty database, the period indicators, and the form's checks in order.
#include <gtest/gtest.h>

#include <functional>

#include "statutory/ManadArquivo.h"
#include "support/Controles.h"

namespace test_ManadArquivo {

using namespace manad;

namespace {

// A header that Checa accepts, so a test can spoil one field and know which refusal must follow.
// Punctuation is left in to be stripped: 12.345.678/0001-90 comes out as 12345678000190 and
// 01/01/2018 as 01012018, while Campo1 is cut to its leading 90. LResponsavel and
// LResponsavelCPFCNPJ appear in no line of kBloco0; they are filled because an empty one is
// refused.
Cabecalho cabecalho() {
    Cabecalho c;
    c.Data_01 = "01/01/2018";
    c.Data_02 = "31/12/2018";
    c.LNomeArquivo = "MANAD_2018";
    c.LCNPJ = "12.345.678/0001-90";
    c.LOrgao = "PREFEITURA";
    c.LCodigoIBGE = "2704302";
    c.LResponsavel = "FULANO";
    c.LResponsavelCPFCNPJ = "11122233344";
    c.Campo1 = "90 - Dados Internos UF";
    c.analista = {"ANA ANALISTA", "ANALISTA", "11.222.333/0001-44", "555.666.777-88", "8233334444", "", "ana@x"};
    return c;
}

// The file must end in CRLF, so the split leaves one empty piece at the end. It is checked and
// then dropped, which makes the size of the list the number of lines in the file.
QStringList linhas(const QByteArray& bytes) {
    QStringList l = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    EXPECT_EQ(l.last(), QString());
    l.removeLast();
    return l;
}

// The lines that the header alone decides, the same whatever rows Dados holds. 0990|4 counts the
// four lines of block 0, itself included. K001 already belongs to block K, so it counts towards
// K990.
const QStringList kBloco0 = {
    "0000|PREFEITURA|12345678000190||||AL||2704302|||1|01012018|31122018|003|90|2",
    "0001|0",
    "0100|ANA ANALISTA|ANALISTA|01012018|31122018|11222333000144|55566677788|8233334444||ana@x",
    "0990|4",
    "K001|0",
};

// Block 9 for the given numbers of block K rows. The fifteen 9900 lines include one with a 0 for a
// register without rows, and one for 9900 itself. 9990|17 is 9001, the fifteen 9900 lines and
// 9990; 9999 stays out of that count but is part of total. The block therefore adds 18 lines to a
// file.
QStringList bloco9(int k050, int k100, int k150, int k250, int k300, int total) {
    QStringList l = {"9001|0"};
    const std::pair<const char*, int> c[] = {{"0000", 1}, {"0001", 1}, {"0100", 1}, {"0990", 1}, {"K001", 1},
                                             {"K050", k050}, {"K100", k100}, {"K150", k150}, {"K250", k250},
                                             {"K300", k300}, {"K990", 1}, {"9001", 1}, {"9990", 1}, {"9999", 1},
                                             {"9900", 15}};
    for (const auto& [r, n] : c) l << QStringLiteral("9900|%1|%2").arg(QString::fromLatin1(r)).arg(n);
    l << "9990|17" << QStringLiteral("9999|%1").arg(total);
    return l;
}

}  // namespace

TEST(ManadArquivo, AnEmptyDatabase) {
    int passos = 0;
    const Gerado g = EscreveArquivo(cabecalho(), Dados{}, [&](int, int, int) { ++passos; });
    ASSERT_TRUE(g) << g.recusa.toStdString();
    const QStringList l = linhas(g.bytes);
    // The total of 24 is five lines of kBloco0, K990 and the 18 of block 9. K990|2 counts K001 and
    // itself.
    EXPECT_EQ(l.join("\n").toStdString(), (kBloco0 + QStringList{"K990|2"} + bloco9(0, 0, 0, 0, 0, 24)).join("\n").toStdString());
    EXPECT_EQ(l.size(), 24);
    EXPECT_EQ(passos, 5);   // each pass of block K starts, rows or none
}

// Every location K250 and K300 carry is one a K100 line declares, compared
// as the database compares codes; one that cannot be declared (no code, or a
// code no location has) refuses the file, naming the employee and the period.
TEST(ManadArquivo, EveryLocationCarriedIsDeclared) {
    struct Caso {
        const char* nome;
        const char* locacao;   // of MARIA's period row and event row
        const char* k250;      // the line written; empty when refused
        const char* recusa;    // what the refusal says beside the employee
    };
    const Caso casos[] = {
        {"blank-padded", "12  ", "K250|12345678000190|1|12|00000001||||||||0,00|0,00", ""},
        {"plain", "12", "K250|12345678000190|1|12|00000001||||||||0,00|0,00", ""},
        {"empty", "", "", "sem locação em 05/2018"},
        {"not registered", "0077", "", "locação 0077 não cadastrada em 05/2018"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Dados d;
        // JOSE has a registered location in each case, so a refusal that names him would blame the
        // wrong row.
        d.funcionarios = {{"00000001", "", "", "MARIA", {}, {}}, {"00000002", "", "", "JOSE", {}, {}}};
        d.locacoes = {{"0001", "SEDE"}, {"12", "POSTO DOZE"}};
        d.informacoes = {{"00000001", "05", "2018", c.locacao, "", ""}, {"00000002", "05", "2018", "0001", "", ""}};
        // The event row repeats the location under test, so the accepted cases check it in K300 as
        // well as in K250.
        d.folha = {{"00000001", "05", "2018", "001", "C", c.locacao, Decimal::fromCents(100)}};
        const Gerado g = EscreveArquivo(cabecalho(), d);
        // A case with an empty recusa must be written; the others must be refused whole, without a
        // single byte of output.
        if (*c.recusa) {
            EXPECT_FALSE(g);
            EXPECT_TRUE(g.bytes.isEmpty());
            EXPECT_TRUE(g.recusa.startsWith(QStringLiteral("Atenção, há servidores com locação vazia ou não cadastrada")))
                << g.recusa.toStdString();
            EXPECT_TRUE(g.recusa.contains(QStringLiteral("00000001: MARIA, ") + QString::fromUtf8(c.recusa)))
                << g.recusa.toStdString();
            EXPECT_FALSE(g.recusa.contains(QStringLiteral("JOSE")));
            continue;
        }
        ASSERT_TRUE(g) << g.recusa.toStdString();
        const QStringList l = linhas(g.bytes);
        // The padding of "12  " is gone from the line, so K250, K300 and K100 all carry the same
        // code, 12, and can be matched by it.
        EXPECT_TRUE(l.contains(QString::fromLatin1(c.k250))) << l.join("\n").toStdString();
        EXPECT_TRUE(l.contains(QStringLiteral("K300|12345678000190|1|12|00000001||001|1,00|P|1|1")));
        EXPECT_TRUE(l.contains(QStringLiteral("K100||12|12345678000190|POSTO DOZE|")));
    }
}

TEST(ManadArquivo, RegistersOfBlockK) {
    Dados d;
    // Dots and dashes are stripped from both documents: 123.456.789-09 becomes 12345678909. The
    // second employee has no documents or dates, and those fields stay empty between their
    // separators so that the later ones keep their places.
    d.funcionarios = {{"00000001", "123.456.789-09", "123.45678.90-1", "MARIA", QDate(1980, 1, 2), QDate(2010, 2, 3)},
                      {"00000002", "", "", "SEM DATAS", {}, {}}};
    d.locacoes = {{"0001", "SEDE"}};
    d.rubricas = {{"001", "VENCIMENTO"}};
    // Months 05, 13 and 14 become the indicators 1, 2 and 4 in K250. The code 2410.05 keeps its
    // dot there, unlike the documents in K050.
    d.informacoes = {{"00000001", "05", "2018", "0001", "2410.05", "PROFESSOR"},
                     {"00000001", "13", "2018", "0001", "2410.05", "PROFESSOR"},
                     {"00000001", "14", "2018", "0001", "", ""}};
    // C is written as P, while D and an empty mark both give D. Amounts take a decimal comma and
    // keep their sign: 123450 cents become 1234,50 and -5 cents become -0,05. Month 15 has no
    // period row, yet its event is still written, with indicator 4.
    d.folha = {{"00000001", "05", "2018", "001", "C", "0001", Decimal::fromCents(123450)},
               {"00000001", "13", "2018", "001", "D", "0001", Decimal::fromCents(-5)},
               {"00000001", "15", "2018", "001", "", "0001", Decimal::fromCents(0)}};
    const Gerado g = EscreveArquivo(cabecalho(), d);
    ASSERT_TRUE(g) << g.recusa.toStdString();
    // K990|12 is the ten rows listed before it plus K001 and K990 itself.
    const QStringList k = {
        "K050|12345678000190||00000001|12345678909|12345678901||MARIA|02011980|03022010||1|4||",
        "K050|12345678000190||00000002||||SEM DATAS||||1|4||",
        "K100||0001|12345678000190|SEDE|",
        "K150|12345678000190||001|VENCIMENTO",
        "K250|12345678000190|1|0001|00000001|||2410.05||PROFESSOR|||0,00|0,00",
        "K250|12345678000190|2|0001|00000001|||2410.05||PROFESSOR|||0,00|0,00",
        "K250|12345678000190|4|0001|00000001||||||||0,00|0,00",
        "K300|12345678000190|1|0001|00000001||001|1234,50|P|1|1",
        "K300|12345678000190|2|0001|00000001||001|-0,05|D|1|1",
        "K300|12345678000190|4|0001|00000001||001|0,00|D|1|1",
        "K990|12",
    };
    // The total of 34 is five lines of kBloco0, eleven here and 18 in block 9.
    EXPECT_EQ(linhas(g.bytes).join("\n").toStdString(), (kBloco0 + k + bloco9(2, 1, 1, 3, 3, 34)).join("\n").toStdString());
    // A month outside 01 to 13, blank or made of letters is not refused: it falls to 4.
    for (const auto& [mes, ind] : std::vector<std::pair<const char*, const char*>>{
             {"01", "1"}, {"12", "1"}, {"13", "2"}, {"14", "4"}, {"00", "4"}, {"", "4"}, {"AB", "4"}})
        EXPECT_EQ(Indicador(QString::fromLatin1(mes)), QString::fromLatin1(ind)) << mes;
}

TEST(ManadArquivo, ChecksInOrderAndValuesThatWouldShiftTheFields) {
    struct Caso {
        const char* nome;
        std::function<void(Cabecalho&)> muda;
        QString mensagem;
    };
    // Some cases spoil two fields to pin the order of the checks. With file name and CNPJ both
    // empty the file name is reported, with CNPJ and organisation the CNPJ, and with the
    // responsible CPF and the analyst the CPF. A CNPJ of one blank and a CPF of "..-" count as
    // missing, since neither holds a digit.
    const std::vector<Caso> casos = {
        {"a date that is none", [](Cabecalho& c) { c.Data_02 = "31/02/2018"; }, kDataInvalida},
        {"start after end", [](Cabecalho& c) { c.Data_01 = "01/01/2019"; }, kPeriodoInvalido},
        {"file name", [](Cabecalho& c) { c.LNomeArquivo.clear(); c.LCNPJ.clear(); }, kSemNomeArquivo},
        {"CNPJ", [](Cabecalho& c) { c.LCNPJ = " "; c.LOrgao.clear(); }, kSemCnpj},
        {"organisation", [](Cabecalho& c) { c.LOrgao.clear(); }, kSemOrgao},
        {"IBGE", [](Cabecalho& c) { c.LCodigoIBGE.clear(); }, kSemIbge},
        {"responsible", [](Cabecalho& c) { c.LResponsavel.clear(); }, kSemResponsavel},
        {"responsible CPF", [](Cabecalho& c) { c.LResponsavelCPFCNPJ.clear(); c.analista = {}; }, kSemCpfResponsavel},
        {"analyst name", [](Cabecalho& c) { c.analista.nome.clear(); }, kSemAnalista},
        {"analyst CPF", [](Cabecalho& c) { c.analista.cpf = "..-"; }, kSemAnalista},
    };
    for (const Caso& c : casos) {
        Cabecalho x = cabecalho();
        c.muda(x);
        EXPECT_EQ(Checa(x), c.mensagem) << c.nome;
        // EscreveArquivo must give the same message as Checa, so a caller that skips Checa still
        // gets no file.
        const Gerado g = EscreveArquivo(x, Dados{});
        EXPECT_EQ(g.recusa, c.mensagem) << c.nome;
        EXPECT_TRUE(g.bytes.isEmpty()) << c.nome;
    }
    Dados d;
    // An unescaped | in the name would read as a separator and push the dates after it one field
    // along.
    d.funcionarios = {{"00000007", "", "", "A|B", {}, {}}};
    Gerado g = EscreveArquivo(cabecalho(), d);
    EXPECT_TRUE(g.recusa.startsWith("K050 Servidor : 00000007, campo SERVIDOR")) << g.recusa.toStdString();
    Cabecalho c = cabecalho();
    c.analista.email = "a@b\r\nc";
    g = EscreveArquivo(c, Dados{});
    EXPECT_TRUE(g.recusa.startsWith("0100 Analista, campo email")) << g.recusa.toStdString();
    // Block K names the refused row by its register and keys, whatever the
    // reason: a separator, a line break, a character Windows-1252 lacks.
    const struct {
        const char* caso;
        std::function<void(Dados&)> muda;
        // The start is enough to pin the register, the keys and the field; the reason after them
        // is left free.
        const char* inicio;
    } linhasRecusadas[] = {
        {"location", [](Dados& x) { x.locacoes = {{"0001", "SEDE\nNOVA"}}; }, "K100 Locação : 0001, campo LOCACAO"},
        {"event", [](Dados& x) { x.rubricas = {{"001", QStringLiteral("VENCIMENTO \u03A9")}}; },
         "K150 Evento : 001: o caractere"},
        {"period row", [](Dados& x) { x.informacoes = {{"00000001", "05", "2018", "0001", "2410.05", "A|B"}}; },
         "K250 Servidor : 00000001, 05/2018, campo CARGO"},
        {"event value",
         [](Dados& x) { x.folha = {{"00000001", "13", "2018", "0|1", "C", "0001", Decimal::fromCents(1)}}; },
         "K300 Servidor : 00000001, 13/2018, campo IDEVENTO"},
    };
    for (const auto& l : linhasRecusadas) {
        Dados x;
        // The location is registered so that the period and event rows fail on their own bad value
        // and not on an undeclared location.
        x.locacoes = {{"0001", "SEDE"}};
        l.muda(x);
        const Gerado recusado = EscreveArquivo(cabecalho(), x);
        EXPECT_TRUE(recusado.recusa.startsWith(QString::fromUtf8(l.inicio)))
            << l.caso << ": " << recusado.recusa.toStdString();
        EXPECT_TRUE(recusado.bytes.isEmpty()) << l.caso;
    }
    // A control character refuses its line naming the field, whichever block it is in.
    for (const testsupport::Controle& k : testsupport::Controles()) {
        const QString motivo = QString::fromUtf8(k.motivo);
        Dados x;
        x.funcionarios = {{"00000007", "", "", k.entre("ANA", "LIMA"), {}, {}}};
        Gerado recusado = EscreveArquivo(cabecalho(), x);
        EXPECT_EQ(recusado.recusa, "K050 Servidor : 00000007, campo SERVIDOR: " + motivo) << k.nome;
        EXPECT_TRUE(recusado.bytes.isEmpty()) << k.nome;
        // Starting again from empty data drops the employee with the bad name, so the refusal can
        // come from nothing but the location.
        x = Dados{};
        x.locacoes = {{"0001", k.entre("SEDE", "NOVA")}};
        recusado = EscreveArquivo(cabecalho(), x);
        EXPECT_EQ(recusado.recusa, QString::fromUtf8("K100 Locação : 0001, campo LOCACAO: ") + motivo) << k.nome;
        EXPECT_TRUE(recusado.bytes.isEmpty()) << k.nome;
        Cabecalho c = cabecalho();
        // Block 0 has no row key to name, so the message goes straight from the register to the
        // field.
        c.LOrgao = k.entre("PREFEITURA", "DE EXEMPLO");
        recusado = EscreveArquivo(c, Dados{});
        EXPECT_EQ(recusado.recusa, QString::fromUtf8("0000, campo Órgão: ") + motivo) << k.nome << ": " << recusado.recusa.toStdString();
        EXPECT_TRUE(recusado.bytes.isEmpty()) << k.nome;
    }
    // A double quote is an ordinary character here.
    d.funcionarios = {{"00000007", "", "", "A \"B\"", {}, {}}};
    // The quotes are neither doubled nor wrapped around the name, as a CSV writer would do.
    EXPECT_TRUE(EscreveArquivo(cabecalho(), d).bytes.contains("||A \"B\"||"));
}

}  // namespace test_ManadArquivo
