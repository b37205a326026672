// A third auditor's cases of what a payslip cannot bear: a deduction the
// system calculates, left out, that took down a tax base, and what the
// thirteenth's payroll names as owed of taxes an advance of the thirteenth
// already reckoned. Each is judged by what each payroll paid and charged
// (its rows, its net) and by what the run told the clerk, followed to the
// letter. The 2019 tables: INSS
// 8/9/11 % up to 1.751,81/2.919,72/5.839,45 (on the whole base); IRRF
// 7,5/15/22,5/27,5 % above 1.903,98/2.826,65/3.751,05/4.664,68 less
// 142,80/354,80/636,13/869,36.
#include "payroll/CalculoUmServidor.h"
#include "payroll/DecimoFixture.h"

namespace test_AuditoriaRescisao3 {

using folha::Desfecho;
using folha::Processamento;

namespace {

// Salary 3.100,00 since 2010, INSS and income tax on; May open. A
// supplementary pension contribution, 8,5 % of the salary (263,50),
// calculated by the system for him and off the income-tax base, as the law
// lets it be; a loan instalment typed, charged before it.
class PrevidenciaComplementar : public DecimoFixture {
protected:
    static constexpr const char* kId = "00000005";
    void SetUp() override {
        DecimoFixture::SetUp();
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, CONSIGNADO) VALUES ('751', 'EMPRÉSTIMO',"
               " 'D', 3, 'S')"));
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('401', 'PREVIDÊNCIA COMPLEMENTAR',"
               " 'D', 8)"));
        exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('401', '101')"));
        exec(L("INSERT INTO EVENTOS_PERCENTUAL (IDEVENTO, IDPERCENTUAL, D_DATA, N_PERCENTUAL) VALUES ('401', '0001',"
               " '2010-01-01', 8.5)"));
        exec(L("INSERT INTO EVENTOS_DESCONTO (IDEVENTO, IDEVENTO_DESCONTO) VALUES ('999', '401')"));
        plano("3100");
        servidor(kId, "2010-03-01");
        periodo("05", "2019");
        mensal(kId, "05", "2019", "SIT");
        lancamento(kId, "05", "2019", "401", "S", "D", "0", 999, 999, 8);
    }
};

}  // namespace

// A loan instalment of 2.500,00: with the contribution charged, the income
// tax is 7,5 % of 2.495,50 less 142,80 = 44,36 and the net -48,86, so the
// contribution is left out and named. Left out, it takes nothing off the
// income-tax base: 7,5 % of 2.759,00 less 142,80 = 64,13, net 194,87, as the
// employee form calculates it too.
// The fault: the income tax stays 44,36, on a base the contribution took
// down though it was not charged, and he nets 214,64: 19,77 of income tax
// neither withheld nor named. The pass is made again for the contribution,
// but only a deduction typed by hand is left out from the start: the
// calculated one is charged and left out again, and its cut stays.
TEST_F(PrevidenciaComplementar, AnAutomaticDeductionLeftOutNoLongerLowersTheIncomeTax) {
    lancamento(kId, "05", "2019", "751", "N", "D", "2500", 3, 10, 3);
    const folha::RelatorioFolha r = roda("05", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(valor(kId, "05", "401")), "0.00") << T(r.avisos());
    EXPECT_EQ(T(pelaFolha(kId, "05")), "101|3100.00; 751|2500.00; 998|341.00; 999|64.13; líquido 194.87");
    EXPECT_EQ(T(peloFormulario(kId, "05")), T(pelaFolha(kId, "05"))) << "the employee form";
}

namespace {

// An organisation that pays an advance of the thirteenth during the year
// (200) and takes it back in the thirteenth's payroll (205, posted there as
// it posts it for everyone).
class AdiantamentoDoAno : public DecimoFixture {
protected:
    static constexpr const char* kId = "00000010";
    void SetUp() override {
        DecimoFixture::SetUp();
        adiantamento();
    }
    // 13/2019 generated from December, 205 posted and run.
    folha::RelatorioFolha rodaODecimo() {
        periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
        EXPECT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
        lancamento(kId, "13", "2019", "205", "N", "D", "0", 1, 1, 2);
        return roda("13", "2019");
    }
};

}  // namespace

// Salary 3.100,00 since 2010; the whole thirteenth advanced in December,
// with its INSS 341,00 and income tax 64,13 withheld apart (995, 996):
// - born in December, the birth month's thirteenth paid by December's payroll;
// - paid by a complementary payroll of December (14/2019, SEFIP 12/2019).
// The thirteenth's payroll pays 200 3.100,00 and takes it back by 205: the
// net is 0,00 and its INSS and income tax are left out. December withheld
// them already: no debt of his, nothing named, as for an advance in March.
// The fault: 13/2019 names 998 341,00 and 999 64,13 as "devidos pelo
// servidor": charged as told, twice. What the year's advance withheld is
// read over the year's payrolls but those of December, the thirteenth's own
// SEFIP month, which hold it only for a bond dismissed in December.
TEST_F(AdiantamentoDoAno, TheThirteenthsPayrollNamesNoTaxADecemberAdvanceWithheld) {
    struct Caso {
        const char* nome;
        bool complementar;
    };
    const Caso casos[] = {
        {"born in December", false},
        {"paid by a complementary payroll of December", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apagaTudo();
        plano("3100");
        servidor(kId, "2010-03-01", "111.111.111-11", nullptr, "1", "S", c.complementar ? "1985-03-15" : "1985-12-15");
        periodo("11", "2019");
        mensal(kId, "11", "2019", "SIT");
        exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'S'"));
        ASSERT_EQ(roda("11", "2019").desfecho, Desfecho::Concluido);
        periodo("12", "2019", "ABERTA", "11", "2019");
        ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        const char* adiantou = "12";
        if (c.complementar) {
            periodo("14", "2019", "ABERTA", "12", "2019", "12", "2019");
            ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
            decimoDigitado(kId, "14", "3100");
            ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
            adiantou = "14";
        }
        ASSERT_EQ(T(decimoDe(kId, adiantou)), "3100.00|341.00|64.13");
        const folha::RelatorioFolha r = rodaODecimo();
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        EXPECT_EQ(T(pelaFolha(kId, "13")), "200|3100.00; 205|3100.00; líquido 0.00");
        EXPECT_EQ(T(r.naoRetidos), "") << T(r.avisos());
    }
}

// Salary 1.761,81 since 2010. July pays an advance of 1.751,81 (INSS 8 % =
// 140,14 apart), and a complementary payroll of July (14/2019) the 10,00
// left: the month's thirteenth, 1.761,81, falls in the 9 % band, 158,56, a
// share of 18,42 of which 14/2019's pay bears 10,00. 14/2019 withholds 10,00
// and names 8,42 as owed by him. The thirteenth's payroll pays 200 1.761,81,
// takes it all back by 205 and nets 0,00: its INSS, 158,56 on the same
// thirteenth, is left out. Of it, 150,14 was withheld and 8,42 named
// already: nothing more is owed, and nothing is named again.
// The fault: 13/2019 names 998 8,42 as "devidos pelo servidor" too; the
// clerk, doing as both runs tell him, charges the 8,42 twice. Only what the
// advance's payrolls withheld is taken off what 13/2019 names, not what they
// named themselves.
TEST_F(AdiantamentoDoAno, WhatTheAdvancesPayrollNamedAsOwedIsNotNamedAgain) {
    plano("1761.81");
    servidor(kId, "2010-03-01", "111.111.111-11", nullptr, "1", "S");
    periodo("07", "2019");
    mensal(kId, "07", "2019", "SIT");
    decimoDigitado(kId, "07", "1751.81");
    ASSERT_EQ(roda("07", "2019").desfecho, Desfecho::Concluido);
    periodo("14", "2019", "ABERTA", "07", "2019", "07", "2019");
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    decimoDigitado(kId, "14", "10");
    const folha::RelatorioFolha complementar = roda("14", "2019");
    ASSERT_EQ(complementar.desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(decimoDe(kId, "07") + L(" ") + decimoDe(kId, "14")), "1751.81|140.14|0.00 10.00|10.00|0.00");
    ASSERT_EQ(T(complementar.naoRetidos), "00000010 (995 8,42)");
    periodo("11", "2019", "ABERTA", "07", "2019");
    ASSERT_EQ(roda("11", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    periodo("12", "2019", "ABERTA", "11", "2019");
    ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    const folha::RelatorioFolha r = rodaODecimo();
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(pelaFolha(kId, "13")), "200|1761.81; 205|1761.81; líquido 0.00");
    EXPECT_EQ(T(r.naoRetidos), "") << T(r.avisos());
}

}  // namespace test_AuditoriaRescisao3
