// A person of two bonds whose INSS withholding bond changes during the
// year: the main bond's INSS switch turned off from July, so that the second
// bond withholds in its place from then on, 13/2019 (generated from July)
// included. What the year paid of the person's thirteenth is taxed
// once over his bonds, whichever bond withheld each part.
#include "payroll/DecimoFechadoFixture.h"

namespace test_RetentorQueMudaNoAno {

namespace {

class RetentorQueMudaNoAno : public DecimoFechadoFixture {};

}  // namespace

// Born on 15/06, the birth month's thirteenth paid by June on both bonds:
// the main bond 00000006 (2.000,00) withholds the person's taxes on
// 5.100,00 in June, INSS 561,00 (11 %) and income tax 385,15 (22,5 % of
// 4.539,00 less 636,13). A raise of 00000005 to 3.300,00 from July, and
// from July the main bond's INSS switch off (or not), 00000005 withholding
// in its place; 13/2019 takes back by 205 what June paid and pays the
// year's thirteenth, 5.300,00: the year's taxes on it are 583,00 (11 %) and
// 427,82 (27,5 % of 4.717,00 less 869,36), whoever withholds each part, and
// nothing is named as withheld above the due or not withheld. (The main
// bond's income-tax switch off makes the person exempt, not another bond
// the withholder.)
TEST_F(RetentorQueMudaNoAno, ThePersonsThirteenthIsTaxedOnceWhenHisINSSWithholdingBondChangesInTheYear) {
    const struct {
        const char* nome;
        const char* desligados;   // the main bond's switch turned off from July
    } casos[] = {
        {"none", nullptr},
        {"the INSS", "DESCONTA_INSS = 'N'"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        pagos.clear();
        proxima = 14;
        prepara(NoAno::Aniversario, [this] { segundoVinculo(); });
        exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'S' WHERE IDSERVIDOR = ? AND MES = '06'"), {L(kPrincipal)});
        calculaMes(L("06"));
        exec(L("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR, D_DATA) VALUES ('0001', '0001',"
               " '0002', 3300, '2019-07-01')"));
        if (c.desligados)
            exec(L("UPDATE MENSAL SET %1 WHERE IDSERVIDOR = ? AND MES = '07'").arg(L(c.desligados)), {L(kPrincipal)});
        calculaMes(L("07"));
        decimoDaPessoa();
        const folha::RelatorioFolha r = calculaMes(L("13"));
        EXPECT_EQ(daPessoa(), "5300.00|583.00|427.82") << doDecimo() << " || " << doDecimo(kPrincipal);
        EXPECT_TRUE(r.retidosAMaior.isEmpty() && r.naoRetidos.isEmpty()) << r.avisos().toStdString();
    }
}

}  // namespace test_RetentorQueMudaNoAno
