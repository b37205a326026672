// A run that calculates the thirteenth's payroll again passes on everything
// that payroll's own run would say: a deduction it leaves out, and marks as
// named for the clerk, is named by the run the clerk sees.
#include "payroll/DecimoFixture.h"

namespace test_FolhaRecalculadaDizTudo {

using folha::Desfecho;
using folha::Processamento;

namespace {

// Salary 3.100,00 since 2010, INSS and income tax; April run, May generated
// from it. 13/2019 (standing for December) generated from April and run
// before May: 3.100,00 with INSS 341,00; then a deduction 400 of 1.000,00 (1
// of 1) typed into it and the advance 205 posted there, and 13/2019 run again.
class FolhaRecalculada : public DecimoFixture {
protected:
    static constexpr const char* kId = "00000005";
    void SetUp() override {
        DecimoFixture::SetUp();
        adiantamento();
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('400', 'MENSALIDADE', 'D', 9)"));
        plano("3100");
        servidor(kId, "2010-03-01", "111.111.111-11", nullptr, "1", "S");
        periodo("04", "2019");
        mensal(kId, "04", "2019", "SIT");
        ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
        periodo("05", "2019", "ABERTA", "04", "2019");
        ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        periodo("13", "2019", "ABERTA", "04", "2019", "12", "2019");
        ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
        ASSERT_EQ(T(decimoDe(kId, "13").section(u'|', 0, 1)), "3100.00|341.00") << T(eventos(kId, "13", "2019")) << T(totais(kId, "13", "2019"));
        lancamento(kId, "13", "2019", "400", "N", "D", "1000", 1, 1);
        lancamento(kId, "13", "2019", "205", "N", "D", "0", 1, 1, 2);
        ASSERT_EQ(roda("13", "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(T(valor(kId, "13", "400")), "1000.00") << T(eventos(kId, "04", "2019")) << T(eventos(kId, "05", "2019")) << T(eventos(kId, "13", "2019")) << T(totais(kId, "13", "2019")) << oQuatrocentos();
    }
    // The 400 of 13/2019: "charged|left out|named".
    std::string oQuatrocentos() {
        return linhas(L("SELECT N_VALOR, COALESCE(N_NAOCOBRADO, 0), COALESCE(AVISO_NAOCOBRADO, '') FROM FINANCEIRO"
                        " WHERE IDSERVIDOR = ? AND MES = '13' AND ANO = '2019' AND IDEVENTO = '400'"),
                      {L(kId)})
            .value(0)
            .toStdString();
    }
    // What the payrolls of 2019 that paid him charged of the 400.
    std::string cobradoNoAno() {
        return linhas(L("SELECT COUNT(*), COALESCE(SUM(F.N_VALOR), 0) FROM FINANCEIRO F JOIN MENSAL M ON"
                        " M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO WHERE F.IDSERVIDOR = ?"
                        " AND F.IDEVENTO = '400' AND F.N_VALOR > 0 AND F.ANO = '2019' AND M.SITUACAO = 'ATIVO'"),
                      {L(kId)})
            .value(0)
            .toStdString();
    }
};

}  // namespace

// Then in May, either an advance of the thirteenth of 2.000,00 is typed
// (a 200 of May): May's run calculates 13/2019 again, where 205 takes the
// 2.000,00 and the net cannot bear the 1.000,00 any longer; or he is dismissed
// on 20/05: May's run calculates 13/2019 again, which now pays him nothing.
// Either way the 400 is charged by no payroll, and May's message is all the
// clerk sees.
// The fault: the run passed on only a few of 13/2019's lists: the 400 was
// marked as named there and named nowhere, so it was never charged.
// Now May's message names it as 13/2019's deduction not charged; followed to
// the letter (typed into June, which bears it), it is charged once.
class DeducaoDoDecimo : public FolhaRecalculada, public ::testing::WithParamInterface<bool> {};

TEST_P(DeducaoDoDecimo, ADeductionTheThirteenthsPayrollLeavesOutIsNamedByTheRunThatCalculatedItAgain) {
    const bool adiantamento = GetParam();
    if (adiantamento)
        decimoDigitado(kId, "05", "2000");
    else
        demite(kId, "2019-05-20");
    const folha::RelatorioFolha maio = roda("05", "2019");
    ASSERT_EQ(maio.desfecho, Desfecho::Concluido);
    ASSERT_EQ(maio.decimosRecalculados, QStringList{L("13/2019")}) << T(maio.avisos());
    EXPECT_EQ(cobradoNoAno(), "0|0.00");
    // Named by May's run, as 13/2019's, with the deductions not charged.
    EXPECT_EQ(maio.descontosNaoCobrados, QStringList{L("13/2019 00000005 (400 1/1 1.000,00)")}) << T(maio.avisos());
    EXPECT_TRUE(maio.naoPagos.isEmpty()) << T(maio.avisos());
    EXPECT_TRUE(oQuatrocentos().ends_with("|S")) << oQuatrocentos();

    // The clerk charges it once, as told, in a payroll that bears it: June,
    // or, dismissed, a complementary payroll of May.
    if (adiantamento) {
        periodo("06", "2019", "ABERTA", "05", "2019");
        ASSERT_EQ(roda("06", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        lancamento(kId, "06", "2019", "400", "N", "D", "1000", 1, 1);
        ASSERT_EQ(roda("06", "2019").desfecho, Desfecho::Concluido);
    } else {
        periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
        ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
        lancamento(kId, "14", "2019", "310", "N", "C", "2000", 1, 1);
        lancamento(kId, "14", "2019", "400", "N", "D", "1000", 1, 1);
        ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    }
    EXPECT_EQ(cobradoNoAno(), "1|1000.00");
    // 13/2019 run again leaves it out still, and charges nothing of it.
    const folha::RelatorioFolha treze = roda("13", "2019");
    EXPECT_EQ(cobradoNoAno(), "1|1000.00") << T(treze.avisos());
}

INSTANTIATE_TEST_SUITE_P(NoMes, DeducaoDoDecimo, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "AnAdvanceOfTheThirteenthInMay" : "DismissedOn20May");
                         });

}  // namespace test_FolhaRecalculadaDizTudo
