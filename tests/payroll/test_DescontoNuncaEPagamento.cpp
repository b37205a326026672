// A deduction a payroll paying nothing leaves out is named with the
// deductions not charged, never as pay for a complementary payroll; one an
// earlier calculation already named for the clerk to charge elsewhere is
// named as such. Followed to the letter, every message charges it once.
#include "payroll/ReposicaoFixture.h"

namespace test_DescontoNuncaEPagamento {

using folha::Processamento;

namespace {

// Salary 3.100,00 since 2010, INSS on; April run; May (from April) and June
// (from May) generated; a fee 752 of 500,00 typed into May, without
// instalments (or 1 of 1).
class DescontoNuncaEPagamento : public ReposicaoFixture {
protected:
    void prepara(std::optional<int> prazo) {
        limpa();
        plano("3100");
        periodo("04", "2019");
        periodo("05", "2019", "ABERTA", "04", "2019");
        periodo("06", "2019", "ABERTA", "05", "2019");
        servidor(kId, "2010-03-01");
        mensal(kId, "04", "2019", "SI");
        calculaMes(L("04"));
        calculaMes(L("05"), Processamento::Mensal);
        calculaMes(L("06"), Processamento::Mensal);
        lancamento(kId, "05", "2019", "752", "N", "D", "500", prazo, prazo);
    }
    // What the payrolls of 2019 that paid him charged of 752: "times|sum".
    std::string cobrado() {
        return linhas(L("SELECT COUNT(*), COALESCE(SUM(F.N_VALOR), 0) FROM FINANCEIRO F JOIN MENSAL M ON"
                        " M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO WHERE F.IDSERVIDOR = ?"
                        " AND F.IDEVENTO = '752' AND F.N_VALOR > 0 AND F.ANO = '2019' AND M.SITUACAO = 'ATIVO'"),
                      {L(kId)})
            .value(0)
            .toStdString();
    }
    // The clerk does what a run told him of 752: charges it once in a
    // payroll that bears it (a complementary payroll of May, with a credit
    // to bear it), for every run that put it to him to charge or to pay.
    // How many runs did.
    int segueOQueDizem(const Ditos& ditos) {
        int vezes = 0;
        for (const auto& [mes, r] : ditos)
            for (const QStringList* lista : {&r.descontosNaoCobrados, &r.naoPagos})
                for (const QString& x : *lista)
                    if (x.contains(L("(752 ")) || x.contains(L("; 752 "))) {
                        ++vezes;
                        const QString folha = QString::number(13 + vezes);
                        periodo(qPrintable(folha), "2019", "ABERTA", "05", "2019", "05", "2019");
                        calculaMes(folha, Processamento::Complementar);
                        lancamento(kId, qPrintable(folha), "2019", "310", "N", "C", "1000", 1, 1);
                        lancamento(kId, qPrintable(folha), "2019", "752", "N", "D", "500", 1, 1);
                        calculaMes(folha);
                    }
        return vezes;
    }
};

}  // namespace

// Away from 05/05: May pays 4 days and cannot bear the fee, left out and
// named for the clerk to charge elsewhere; he types it into June, as told,
// and runs June, which charges it. Then May's leave is lengthened over the
// whole month, or he is found dismissed on 30/04, and the clerk runs May and
// each month its run names, doing what each says.
// The fault: May, paying nothing, named the fee among "Lançamentos digitados
// de servidores sem dias trabalhados, não pagos nesta folha: ... Para pagá-los,
// use uma folha complementar": a deduction called pay, and charged again when
// followed (with the dismissal, June, which then pays nothing either, named
// the clerk's own 752 so too: charged twice more).
// Now May names it as named before ("Se já os descontou noutra folha, como o
// aviso de então pedia, não há nada a fazer"); June, dismissed, names the
// clerk's 752 with the deductions not charged: followed, it is charged once.
TEST_F(DescontoNuncaEPagamento, AFeeNamedToChargeElsewhereIsNotPutToTheClerkAgainWhenTheMonthPaysNothing) {
    struct Caso {
        const char* nome;
        bool demitido;   // dismissed on 30/04; else the leave lengthened over May
        std::string maio;   // May's row of 752 at the end: amount|left out|named
    };
    const Caso casos[] = {
        {"the leave lengthened over May", false, "0.00|500.00|S"},
        {"dismissed on 30/04", true, "0.00|500.00|S"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        prepara(std::nullopt);
        licenca("2019-05-05", "2019-06-01");
        const folha::RelatorioFolha maio = calculaMes(L("05"));
        ASSERT_EQ(maio.descontosNaoCobrados, QStringList{L("00000005 (752 500,00)")}) << qPrintable(maio.avisos());
        // As told: once, in June, which bears it.
        lancamento(kId, "06", "2019", "752", "N", "D", "500", std::nullopt, std::nullopt);
        calculaMes(L("06"));
        ASSERT_EQ(cobrado(), "1|500.00");

        if (c.demitido) {
            demissao("2019-04-30");
        } else {
            exec(L("UPDATE SUSTADO SET D_AFASTAMENTO = '2019-05-01' WHERE IDSERVIDOR = ?"), {L(kId)});
        }
        const Ditos ditos = segue({L("05")});
        // Never called pay; May's named as named before.
        EXPECT_TRUE(dizem(ditos, L("752 500,00"), &folha::RelatorioFolha::naoPagos).isEmpty()) << avisos(ditos);
        EXPECT_EQ(dizem(ditos, L("752 500,00"), &folha::RelatorioFolha::descontosJaNomeados), QStringList{L("05")})
            << avisos(ditos);
        EXPECT_EQ(linhas(L("SELECT N_VALOR, N_NAOCOBRADO, AVISO_NAOCOBRADO FROM FINANCEIRO WHERE IDSERVIDOR = ?"
                           " AND MES = '05' AND ANO = '2019' AND IDEVENTO = '752'"),
                         {L(kId)})
                      .value(0)
                      .toStdString(),
                  c.maio);
        // June still charges it, or, paying nothing, puts it to the clerk to charge once.
        EXPECT_EQ(segueOQueDizem(ditos), c.demitido ? 1 : 0) << avisos(ditos);
        EXPECT_EQ(cobrado(), "1|500.00") << avisos(ditos) << "\n" << meses();
    }
}

// A fee of one month (1 of 1) typed into May for someone found dismissed
// on 30/04: no month charges it. May names it with the deductions not
// charged, and marks it so; the clerk charges it in a complementary payroll.
// The dismissal then proves wrong and is removed: May, worked after all,
// charges the fee, and says so, for the clerk to undo one of the two.
TEST_F(DescontoNuncaEPagamento, AFeeOfOneMonthNamedWhileTheMonthPaidNothingIsNamedWhenTheMonthChargesItAfterAll) {
    prepara(1);
    demissao("2019-04-30");
    const Ditos ditos = segue({L("05")});
    EXPECT_TRUE(dizem(ditos, L("752 500,00"), &folha::RelatorioFolha::naoPagos).isEmpty()) << avisos(ditos);
    EXPECT_EQ(dizem(ditos, L("752 1/1 500,00"), &folha::RelatorioFolha::descontosNaoCobrados), QStringList{L("05")})
        << avisos(ditos);
    EXPECT_EQ(segueOQueDizem(ditos), 1);
    ASSERT_EQ(cobrado(), "1|500.00");

    demissao(nullptr);
    const Ditos depois = segue({L("05")});
    EXPECT_EQ(cobrado(), "2|1000.00");
    EXPECT_EQ(dizem(depois, L("752 1/1 500,00"), &folha::RelatorioFolha::descontosAgoraCobrados), QStringList{L("05")})
        << avisos(depois);
}

}  // namespace test_DescontoNuncaEPagamento
