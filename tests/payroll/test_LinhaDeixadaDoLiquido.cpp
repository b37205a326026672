// A row a net cannot bear is booked where the move of a person's taxes over
// his bonds leaves it out. What a rescission's 205 cut there did not take
// back of the year's thirteenth is named once, by the month's first payroll
// that holds that thirteenth.
#include <gtest/gtest.h>

#include "payroll/DecimoFixture.h"
#include "payroll/DescontosDoLiquido.h"
#include "payroll/LeituraFolha.h"
#include "platform/db/Database.h"

namespace test_LinhaDeixadaDoLiquido {

namespace {

class LinhaDeixadaDoLiquido : public DecimoFixture {};

Decimal D(const char* s) { return Decimal::parse(QString::fromLatin1(s)).rescaled(2); }

}  // namespace

// A person's main bond withholds his income tax, 500,00, on a net of -300,00
// before it; his second bond, dismissed on 03/04/2019, pays 800,00 and takes
// back 600,00 of the year's thirteenth (205): a net of 200,00. The move puts
// 300,00 of the tax on the second bond, which then nets -100,00: its 205
// takes back 500,00, and the 100,00 it cannot is the clerk's to take back.
// Where a payroll of April before this one (a closed complementary payroll
// standing for April) already holds the rescission's thirteenth, that payroll
// named it: the move does not name it again.
TEST_F(LinhaDeixadaDoLiquido, ARescissionsThirteenthNamedByAPayrollBeforeIsNotNamedAgainByTheMove) {
    adiantamento();
    struct Caso {
        const char* nome;
        const char* principal;
        const char* segundo;
        bool folhaAntes;        // a closed payroll of April before this one holds his rescission's thirteenth
        const char* nomeado;    // what 205 did not take back, named for the clerk
    };
    const Caso casos[] = {
        {"no payroll of April before this one", "00000040", "00000041", false, "100.00"},
        {"a closed complementary payroll of April holds the thirteenth", "00000050", "00000051", true, "0.00"},
    };
    periodo("04", "2019");
    periodo("14", "2019", "FECHADA", "04", "2019", "04", "2019");
    int n = 0;
    for (const Caso& c : casos) {
        const QByteArray cpf = QByteArray::number(++n + 4).repeated(3) + ".555.555-55";
        servidor(c.principal, "2010-03-01", cpf.right(14).constData(), nullptr, "1", "N");
        servidor(c.segundo, "2010-03-01", cpf.right(14).constData(), c.principal, "1", "S");
        demite(c.segundo, "2019-04-03");
        mensal(c.principal, "04", "2019", "SIT");
        mensal(c.segundo, "04", "2019", "SIT");
        lancamento(c.principal, "04", "2019", "999", "S", "D", "500");
        lancamento(c.segundo, "04", "2019", "101", "S", "C", "800");
        lancamento(c.segundo, "04", "2019", "205", "S", "D", "600");
        if (c.folhaAntes) lancaDecimo(c.segundo, "14");
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString principal = L(c.principal), segundo = L(c.segundo);
        const std::vector<folha::LiquidoDoVinculo> vinculos = {
            {principal, D("-300"), {{L("999"), D("500")}}, {}, true, D("0")},
            {segundo, D("200"), {}, {}, true, D("600")},
        };

        db::Transaction t(conexao());
        const folha::Cadastro cadastro = folha::LeCadastro(t, eventosSistema());
        const std::optional<folha::Periodo> p =
            folha::Periodo::De(regras::Competencia(L("04"), L("2019"), L("04"), L("2019")), L("2019"), false, 0);
        ASSERT_TRUE(p);
        const folha::RepasseDaRetencao feito = folha::RepassaRetencao(t, *p, cadastro, vinculos, {});
        t.commit();

        EXPECT_EQ(T(valor(c.segundo, "04", "205")), "500.00");
        EXPECT_EQ(T(valor(c.segundo, "04", "999")), "300.00");
        const auto nomeado = feito.decimosAMaior.find(segundo);
        EXPECT_EQ(T((nomeado == feito.decimosAMaior.end() ? D("0") : nomeado->second).rescaled(2).toString()),
                  c.nomeado);
    }
}

}  // namespace test_LinhaDeixadaDoLiquido
