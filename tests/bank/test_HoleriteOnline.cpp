// The Bradesco online payslip file, each line typed from the bank's tables.
#include <gtest/gtest.h>

#include <functional>

#include "bank/HoleriteOnline.h"
#include "bank/LinhaEsperada.h"
#include "platform/text/Cp1252.h"
#include "support/Controles.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"

namespace test_HoleriteOnline {

using namespace esperado;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Amounts are typed in centavos: 300000 is 3000.00 and fills the twelve value positions of its
// record as 000000300000.
holerite::Item it(const char* ev, const char* nome, qint64 centavos) { return {u(ev), u(nome), Decimal::fromCents(centavos)}; }
// A blank payslip item. It has no name and a zero amount, yet it takes a record of its own, with a
// sequence number, and counts in the employee's trailer.
holerite::Item espaco() { return {holerite::kEspaco, {}, Decimal::fromCents(0)}; }

// CPF, RG and PIS are held with punctuation; the file is expected to drop it from the first two
// and keep it in the PIS. Credits are 3000.00 and debits 150.00 + 330.00 + 75.00 = 555.00, so the
// net is 2445.00. The totals and the negative net expected in the tests below depend on these
// amounts.
holerite::Servidor ana() {
    holerite::Servidor s;
    s.IDSERVIDOR = "00000001";
    s.SERVIDOR = "ANA SOUZA";
    s.CPF = "123.456.789-09";
    s.D_ADMISSAO = QDate(2015, 2, 1);
    s.BANCO_AGENCIA = "1234";
    s.BANCO_CONTA = "000012345678";
    s.BANCO_CONTA_DIGITO = "9";
    s.PISPASEP = "123.45678.90-1";
    s.RG = "12.345.678-9 SSP";
    s.CARTEIRA_PROFISSIONAL = "98765";
    s.CARGO = "AUXILIAR";
    s.creditos = {it("100", "SALARIO BASE", 300000), espaco()};
    s.descontos = {it("150", "EMPRESTIMO CONSIGNADO", 15000), it("998", "INSS", 33000), it("999", "IRRF", 7500), espaco()};
    return s;
}

// With ana() as the employee this input is accepted, so a test that changes one value knows that
// value caused the refusal. The field left empty at the end of the lote is the one TheBatchRule
// fills with a date.
holerite::Entrada entrada(std::vector<holerite::Servidor> s) {
    holerite::Entrada e;
    e.codigoEmpresa = "123456789";
    e.lote = {"000000001", "FOLHA MAIO", "001", "MENSAL", "05", "2019", {}};
    e.cnpjOrgao = "12.345.678/0001-90";
    e.data = "05062019";
    e.tipoRemessa = "I";
    e.operacao = "I";
    e.mensagem = u("BOAS FÉRIAS A TODOS");
    e.servidores = std::move(s);
    return e;
}

// The fields adjoin without a gap: 1 + 4 + 20 + 12 + 1 + 207 + 5 = 250. Callers give the name and
// the amount already filled to 20 and 12 characters; r is the record's sequence number in the
// file.
QString item(const char* ev, const QString& nome, const QString& valor, const char* tipo, const char* r) {
    return linha(250, {{1, "2"}, {2, ev}, {6, nome}, {26, valor}, {38, tipo}, {39, b(207)}, {246, r}});
}

}  // namespace

TEST(HoleriteOnline, TheWholeFileFromThePartsTables) {
    const remessa::Gerado g = holerite::GeraHoleriteOnline(entrada({ana()}));
    ASSERT_TRUE(g) << g.recusa.toStdString();
    const QStringList l = linhasDe(g.bytes);
    // Header, employee, two credits and their total, four debits and their total, net, message,
    // employee trailer and file trailer: 1 + 1 + 2 + 1 + 4 + 1 + 1 + 1 + 1 + 1 = 14.
    ASSERT_EQ(l.size(), 14);
    // The CNPJ 12.345.678/0001-90 is split over three fields: the root, zero-filled to nine
    // digits, the branch 0001 and the check digits 90.
    EXPECT_EQ(l[0], linha(250, {{1, "0"}, {2, "REMESSA HPAG EMPRESA"}, {22, "123456789"}, {31, "000000001"},
                                {40, "012345678"}, {49, "0001"}, {53, "90"}, {55, "05062019"}, {63, "I"},
                                {64, "00777"}, {69, b(177)}, {246, "00001"}}));
    // Numbers and texts are filled differently: agency 1234 becomes 01234 and the account gains a
    // zero to reach 13, while the account digit, the RG and the work card are set to the right
    // after blanks. The RG also loses its letters, "12.345.678-9 SSP" giving 123456789.
    EXPECT_EQ(l[1], linha(250, {{1, "1"}, {2, "I"}, {3, "001"}, {6, "052019"}, {12, "05062019"}, {20, "0237"},
                                {24, "01234"}, {29, "0000012345678"}, {42, " 9"}, {44, "123456789"}, {53, "09"},
                                {55, "123.45678.90-1"}, {69, b(4) + "123456789"}, {82, b(4) + "98765"},
                                {91, "ANA SOUZA" + b(21)}, {121, "00000001" + b(4)}, {133, "AUXILIAR" + b(32)},
                                {173, "01022015"}, {181, b(65)}, {246, "00002"}}));
    EXPECT_EQ(l[2], item("0100", "SALARIO BASE" + b(8), "000000300000", "1", "00003"));
    EXPECT_EQ(l[3], item("0S  ", b(20), z(12), "1", "00004"));
    EXPECT_EQ(l[4], item("----", "TOTAL DOS CREDITOS" + b(2), "000000300000", "2", "00005"));
    // The name has 21 characters and the field 20, so its last letter is cut. The three-digit
    // event gets a leading zero.
    EXPECT_EQ(l[5], item("0150", "EMPRESTIMO CONSIGNAD", "000000015000", "3", "00006"));
    EXPECT_EQ(l[6], item("0998", "INSS" + b(16), "000000033000", "3", "00007"));
    EXPECT_EQ(l[7], item("0999", "IRRF" + b(16), "000000007500", "3", "00008"));
    EXPECT_EQ(l[8], item("0S  ", b(20), z(12), "3", "00009"));
    EXPECT_EQ(l[9], item("----", "TOTAL DOS DESCONTOS" + b(1), "000000055500", "4", "00010"));
    EXPECT_EQ(l[10], item("----", "TOTAL LIQUIDO" + b(7), "000000244500", "5", "00011"));
    EXPECT_EQ(l[11], linha(250, {{1, "3"}, {2, u("BOAS FÉRIAS A TODOS") + b(21)}, {42, b(204)}, {246, "00012"}}));
    // The employee trailer counts the records between the employee record and itself, here l[2] to
    // l[11], which makes 10.
    EXPECT_EQ(l[12], linha(250, {{1, "5"}, {2, "00010"}, {7, b(239)}, {246, "00013"}}));
    // The file trailer counts every record, itself and the header included, so its count equals
    // its own sequence number.
    EXPECT_EQ(l[13], linha(250, {{1, "9"}, {2, "00014"}, {7, b(239)}, {246, "00014"}}));
}

TEST(HoleriteOnline, EmptyListsAndAnEmptySelection) {
    holerite::Servidor s = ana();
    // Each list keeps its blank item, so both sections still have one item and a total. The net is
    // zero, which is accepted: only a negative one is refused below.
    s.creditos = {espaco()};
    s.descontos = {espaco()};
    s.D_ADMISSAO = {};
    s.BANCO_AGENCIA.clear();
    s.BANCO_CONTA_DIGITO.clear();
    holerite::Entrada e = entrada({s});
    e.mensagem.clear();
    remessa::Gerado g = holerite::GeraHoleriteOnline(e);
    ASSERT_TRUE(g) << g.recusa.toStdString();
    QStringList l = linhasDe(g.bytes);
    ASSERT_EQ(l.size(), 10);
    // mid() counts from 0 and the layout from 1, so offset 23 is position 24. A missing agency is
    // written as zeros, a missing account digit as blanks.
    EXPECT_EQ(l[1].mid(23, 5), "00000");
    EXPECT_EQ(l[1].mid(41, 2), b(2));
    // A null admission date is written as 30 December 1899, not as blanks or zeros.
    EXPECT_EQ(l[1].mid(172, 8), "30121899");
    // The message record is written even when there is no message, so the counts do not depend on
    // it.
    EXPECT_EQ(l[7], linha(250, {{1, "3"}, {2, b(40)}, {42, b(204)}, {246, "00008"}}));
    EXPECT_EQ(l[8].left(6), "500006");   // two blank items, three totals and the message

    // A selection without employees is no refusal: the file is just the header and the trailer,
    // which counts 2.
    g = holerite::GeraHoleriteOnline(entrada({}));
    ASSERT_TRUE(g) << g.recusa.toStdString();
    l = linhasDe(g.bytes);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].right(5), "00001");
    EXPECT_EQ(l[1], linha(250, {{1, "9"}, {2, "00002"}, {7, b(239)}, {246, "00002"}}));
}

TEST(HoleriteOnline, RefusalsNameTheEmployeeOrTheKeyAndWriteNothing) {
    const QString c = u("Atenção, procedimento cancelado!\r");
    using Muda = std::function<void(holerite::Entrada&)>;
    // Each case makes one change to a valid input and gives the whole refusal text. The negative
    // net is 3000.00 - (5000.00 + 555.00) = -2555.00. For the record limit, the usual file has 12
    // records besides its credits, so 99988 credits make exactly 100000, the first count that no
    // longer fits five digits.
    struct C {
        const char* what;
        Muda muda;
        QString mensagem;
    } cases[] = {
        {"two employees without CPF, both named",
         [](auto& e) {
             // Both employees lack a CPF, so the check must go through the whole list and gather
             // the faults instead of stopping at the first.
             holerite::Servidor b = ana();
             b.IDSERVIDOR = "00000002";
             b.SERVIDOR = "BRUNO LIMA";
             b.CPF.clear();
             e.servidores[0].CPF.clear();
             e.servidores.push_back(b);
         },
         c + u("00000001 - ANA SOUZA: sem CPF\r00000002 - BRUNO LIMA: sem CPF")},
        {"a CPF of ten digits", [](auto& e) { e.servidores[0].CPF = "123.456.789-0"; },
         c + u("00000001 - ANA SOUZA: CPF \"123.456.789-0\" sem 11 dígitos")},
        {"a negative net", [](auto& e) { e.servidores[0].descontos.insert(e.servidores[0].descontos.begin(), it("150", "X", 500000)); },
         c + u("00000001 - ANA SOUZA: líquido negativo (-2555.00)")},
        {"a name Windows-1252 cannot hold", [](auto& e) { e.servidores[0].SERVIDOR = u("ANA ŁUKASZ"); },
         c + u("00000001 - ANA ŁUKASZ: SERVIDOR \"ANA ŁUKASZ\": o caractere “Ł” (U+0141) não existe em Windows-1252")},
        {"company code all zeros", [](auto& e) { e.codigoEmpresa = "000000000"; },
         c + u("O perfil do órgão não tem CodigoEmpresaBanco de nove dígitos, não zerado (o código da empresa no Bradesco).")},
        {"more records than five positions number",
         [](auto& e) { e.servidores[0].creditos.assign(99988, it("100", "SALARIO BASE", 1)); },
         c + u("O arquivo teria 100000 registros, e o leiaute do Bradesco numera até 99999: divida a seleção com os filtros.")},
        {"a message of 41 characters", [](auto& e) { e.mensagem = QString(41, 'A'); },
         c + u("O perfil do órgão tem MensagemHoleriteBradesco de mais de 40 caracteres ou com caractere que não existe em Windows-1252.")},
    };
    for (const C& k : cases) {
        // Built anew for each case, so that one change does not leak into the next.
        holerite::Entrada e = entrada({ana()});
        k.muda(e);
        const remessa::Gerado g = holerite::GeraHoleriteOnline(e);
        EXPECT_FALSE(g) << k.what;
        // A refusal must leave no bytes at all, not even the records of employees that passed.
        EXPECT_TRUE(g.bytes.isEmpty()) << k.what;
        EXPECT_EQ(g.recusa, k.mensagem) << k.what;
    }
}

TEST(HoleriteOnline, AControlCharacterInAnEmployeeTextOrTheMessageIsRefusedAndNoFile) {
    const QString c = u("Atenção, procedimento cancelado!\r");
    for (const testsupport::Controle& k : testsupport::Controles()) {
        using Muda = std::function<void(holerite::Servidor&)>;
        // The changes capture k by reference, so the table is rebuilt for each control character
        // and used only within that turn of the loop.
        const struct {
            const char* campo;
            Muda muda;
        } campos[] = {
            {"SERVIDOR", [&](auto& s) { s.SERVIDOR = k.entre("ANA", "SOUZA"); }},
            {"CARGO", [&](auto& s) { s.CARGO = k.entre("AUXILIAR", "ADM"); }},
            {"CARTEIRA_PROFISSIONAL", [&](auto& s) { s.CARTEIRA_PROFISSIONAL = k.entre("987", "65"); }},
            {"EVENTO", [&](auto& s) { s.creditos[0].EVENTO = k.entre("SALARIO", "BASE"); }},
        };
        for (const auto& campo : campos) {
            holerite::Entrada e = entrada({ana()});
            campo.muda(e.servidores[0]);
            const remessa::Gerado g = holerite::GeraHoleriteOnline(e);
            EXPECT_TRUE(g.bytes.isEmpty()) << k.nome << " " << campo.campo;
            // In the SERVIDOR case the name itself holds the control character, yet the prefix is
            // expected with a plain space in its place. Only the start and the end are compared;
            // how the quoted value shows the character is left open.
            EXPECT_TRUE(g.recusa.startsWith(c + u("00000001 - ANA SOUZA: ") + u(campo.campo) + " \""))
                << k.nome << " " << campo.campo << ": " << g.recusa.toStdString();
            EXPECT_TRUE(g.recusa.endsWith(u("\": ") + u(k.motivo))) << k.nome << " " << campo.campo << ": " << g.recusa.toStdString();
        }
        holerite::Entrada e = entrada({ana()});
        e.mensagem = k.entre("BOAS", "FERIAS");
        const remessa::Gerado g = holerite::GeraHoleriteOnline(e);
        EXPECT_TRUE(g.bytes.isEmpty()) << k.nome;
        // The message belongs to the profile and not to an employee, so its refusal names the key
        // and no one's code.
        EXPECT_EQ(g.recusa, c + u("O perfil do órgão tem MensagemHoleriteBradesco que ") + u(k.motivo) + ".") << k.nome;
    }
}

TEST(HoleriteOnline, TheTypedDateMustBeACalendarDate) {
    const QString c = u("Atenção, procedimento cancelado!\rData do holerite inválida: ");
    const struct {
        const char* data;
        QString recusa;   // empty: the file is written with this date
    } cases[] = {
        {"05062019", {}},
        {"29022020", {}},                      // a leap year
        {"31122019", {}},
        {"31022019", c + "31/02/2019"},
        {"29022019", c + "29/02/2019"},        // not a leap year
        {"31042019", c + "31/04/2019"},
        {"00062019", c + "00/06/2019"},
        {"05132019", c + "05/13/2019"},
        {"05002019", c + "05/00/2019"},
        {"0506201A", c + "05/06/201A"},
        {"5062019", c + "5062019"},            // a part left short
        {"", c},
    };
    // The date is checked alone and again through the generator, which must give the same text.
    // Eight characters are shown with slashes even when they are no date; any other length is
    // shown as typed.
    for (const auto& k : cases) {
        holerite::Entrada e = entrada({ana()});
        e.data = u(k.data);
        EXPECT_EQ(holerite::ChecaData(e.data), k.recusa) << k.data;
        const remessa::Gerado g = holerite::GeraHoleriteOnline(e);
        EXPECT_EQ(g.recusa, k.recusa) << k.data;
        if (k.recusa.isEmpty()) {
            // Windows-1252 has one byte a character, so offset 54 is position 55 of the header,
            // where the date starts.
            EXPECT_EQ(cp1252::decode(g.bytes).mid(54, 8), u(k.data)) << k.data;
        } else {
            EXPECT_TRUE(g.bytes.isEmpty()) << k.data;
        }
    }
}

// EDUARDO's May is "DEMITIDO", his instalment and rescission typed into it
// and kept; ANA worked hers. Whichever situation the clerk lists, the bank is
// told of no amount of EDUARDO's: a month not worked paid nothing.
TEST(HoleriteOnlineMesNaoTrabalhado, TheBankGetsOnlyTheActiveMonthsAmounts) {
    fixtures::FolhaDatabase banco;
    fixtures::PreencheRelatorios(banco.connection());
    fixtures::AcrescentaMesNaoTrabalhado(banco.connection());
    banco.connection().execute(u("UPDATE SERVIDORES SET HOLERITE = 'S' WHERE IDSERVIDOR = '00000001'"));
    // One employee a line: his code, then his credits and debits as event=amount.
    auto lista = [&](const char* situacao) {
        filtro::Valores f;
        f.PSITUACAO = u(situacao);
        QStringList l;
        for (const holerite::Servidor& s : holerite::LeServidores(banco.connection(), u("05"), u("2019"), f)) {
            QString x = s.IDSERVIDOR;
            // Blank items are left out, so an employee without amounts gives a line with his code
            // alone.
            for (const auto* itens : {&s.creditos, &s.descontos})
                for (const holerite::Item& i : *itens)
                    if (i.IDEVENTO != holerite::kEspaco) x += u' ' + i.IDEVENTO + u'=' + i.N_VALOR.toString();
            l << x;
        }
        return l;
    };
    const QString ana = u("00000001 100=3000.00 150=150.00 998=330.00 999=75.00");
    const struct {
        const char* situacao;
        QStringList esperado;
    } casos[] = {
        {"0", {ana, u("00000901")}},
        {"DEMITIDO", {u("00000901")}},
        {"ATIVO", {ana}},
    };
    // "0" lists both situations. EDUARDO must still appear, as a bare 00000901: his amounts are
    // withheld, not his name from the list.
    for (const auto& k : casos) EXPECT_EQ(lista(k.situacao), k.esperado) << k.situacao;
}

TEST(HoleriteOnline, TheBatchRule) {
    const holerite::Lote enviado{"000000001", "FOLHA MAIO", "001", "MENSAL", "05", "2019", "10/06/2019"};
    // A lote with a sending date refuses a new inclusion but accepts a correction; an empty string
    // means accepted.
    EXPECT_EQ(holerite::ChecaLote(enviado, u("I - Inclusão")), holerite::kLoteEnviado);
    EXPECT_EQ(holerite::ChecaLote(enviado, "A - Acerto"), QString());
    EXPECT_EQ(holerite::ChecaLote({}, u("I - Inclusão")), holerite::kSemLote);
    // One missing key is enough: without IDTIPO the lote is treated as if none had been chosen.
    holerite::Lote semTipo = enviado;
    semTipo.IDTIPO.clear();
    EXPECT_EQ(holerite::ChecaLote(semTipo, "S"), holerite::kSemLote);
}

}  // namespace test_HoleriteOnline
