// The thirteenth's payroll beside a rescission's thirteenth an earlier month
// of the year paid and kept, its dismissal since removed: the birth month, a
// complementary payroll and a thirteenth typed by hand. Each case is judged
// by what the payrolls of the year paid. The 2019 tables:
// INSS 8/9/11 % up to 1.751,81/2.919,72/5.839,45 (on the whole base); IRRF
// 7,5/15/22,5/27,5 % above 1.903,98/2.826,65/3.751,05/4.664,68 less
// 142,80/354,80/636,13/869,36.
#include "payroll/DecimoFixture.h"

namespace test_AuditoriaFinal3 {

using folha::Desfecho;
using folha::Processamento;

namespace {

class AuditoriaFinal3 : public DecimoFixture {
protected:
    QStringList avisos;
    void gera(const char* mes, Processamento tipo = Processamento::Atualizar) {
        const folha::RelatorioFolha r = roda(mes, "2019", tipo);
        ASSERT_EQ(r.desfecho, Desfecho::Concluido) << T(r.avisos());
        avisos << r.avisos();
    }
    void limpa() {
        apagaTudo();
        avisos.clear();
    }
    // December generated, and the thirteenth's payroll 13/2019 (SEFIP month
    // 12/2019) from December, the deduction of the advance posted into it for
    // the ids given.
    void dezembroEDecimo(const std::vector<const char*>& com205 = {}) {
        gera("12", Processamento::Mensal);
        gera("12");
        gera("13", Processamento::Decimo);
        for (const char* id : com205) lancamento(id, "13", "2019", "205", "N", "D", "0", 1, 1, 2);
        gera("13");
    }
    // What the year's thirteenth came to: its 200s less 13/2019's 205.
    QString liquidoDoDecimo(const char* id) {
        return (Decimal::parse(soma("'01', '02', '03', '04', '05', '06', '07', '08', '09', '10', '11', '12', '13', '14',"
                                    " '15'", "'200'", id)) -
                Decimal::parse(soma("'13'", "'205'", id)))
            .rescaled(2)
            .toString();
    }
};

}  // namespace

// ------------------------------------------------------------ the birth month

// Salary 3.000,00 since 2010, born on 10/05/1980, in an organisation that
// pays no birth month's thirteenth (DECIMO_ANIV 'N' in May). Dismissed on
// 20/05/2019, May pays the rescission's thirteenth, 5/12 of 3.000,00 =
// 1.250,00, INSS 8 % = 100,00, no income tax (1.150,00 is under the table);
// May is closed and the dismissal is then removed. He is owed the year's
// 3.000,00 once: 13/2019 pays the 1.750,00 left, taxed with May's (INSS 11 %
// of 3.000,00 = 330,00 less 100,00 = 230,00; income tax 7,5 % of 2.670,00
// less 142,80 = 57,45, less 0,00). The birth month is only where a birth
// month's thirteenth may be paid, and none was: May's 200 is the
// rescission's. With the advance deducted (205 on the year's 200) the same,
// the 1.250,00 taken off 200 and nothing by 205.
TEST_F(AuditoriaFinal3, ARescissionsThirteenthInTheBirthMonthWithoutTheBirthMonthsThirteenthIsPaidOnce) {
    struct Caso {
        const char* nome;
        bool adiantamento;
        const char* decimo;   // 13/2019's 200|998|999 and 205
    };
    const Caso casos[] = {
        {"no advance deducted", false, "1750.00|230.00|57.45 205 0.00"},
        {"the advance deducted", true, "1750.00|230.00|57.45 205 0.00"},
    };
    const char* id = "00000801";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        exec(L("DELETE FROM EVENTOS_BASE WHERE IDEVENTO = '205'"));
        exec(L("DELETE FROM EVENTOS WHERE IDEVENTO = '205'"));
        if (c.adiantamento) adiantamento();
        plano("3000");
        servidor(id, "2010-03-01", "111.111.111-11", nullptr, "1", "S", "1980-05-10");
        periodo("04", "2019");
        periodo("05", "2019", "ABERTA", "04", "2019");
        periodo("12", "2019", "ABERTA", "05", "2019");
        periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
        mensal(id, "04", "2019", "SIT");
        gera("04");
        gera("05", Processamento::Mensal);
        demite(id, "2019-05-20");
        lancaDecimo(id, "05");
        gera("05");
        ASSERT_EQ(T(decimoDe(id, "05")), "1250.00|100.00|0.00");
        fecha("05");
        demite(id, nullptr);
        dezembroEDecimo(c.adiantamento ? std::vector<const char*>{id} : std::vector<const char*>{});
        EXPECT_EQ(T(decimoDe(id, "13") + L(" 205 ") + soma("'13'", "'205'", id)), c.decimo)
            << "the runs said: " << T(avisos);
        EXPECT_EQ(T(liquidoDoDecimo(id)), "3000.00") << "the runs said: " << T(avisos);
    }
}

// ------------------------------------------------------------ where May's thirteenth was paid, and how

// Salary 3.000,00 since 2010 (born in January), dismissed on 20/05/2019,
// the advance deducted in 13/2019 (205 on the year's 200). May's thirteenth
// comes to 5/12 of 3.000,00 = 1.250,00, INSS 8 % = 100,00, no income tax;
// May (and the complementary payroll) closed, the dismissal is removed:
// - the run's rescission's thirteenth in the complementary payroll 14/2019
//   (SEFIP month 05/2019) is as one in May: 13/2019 pays the 1.750,00 left,
//   INSS 11 % of 3.000,00 = 330,00 less 100,00 = 230,00, income tax 7,5 % of
//   2.670,00 less 142,80 = 57,45, and 205 takes back nothing;
// - 1.250,00 typed by the clerk into May's 200 is no rescission's thirteenth
//   the run calculated: it stays an advance, 13/2019 pays the whole 3.000,00
//   (INSS 330,00, income tax 57,45) and 205 takes the 1.250,00 back.
// Either way the year's thirteenth is 3.000,00.
TEST_F(AuditoriaFinal3, AThirteenthMayPaidIsTakenOffOnceByTheRightEventWhenTheDismissalIsRemoved) {
    struct Caso {
        const char* nome;
        const char* folha;      // the payroll that paid May's thirteenth
        const char* digitado;   // the amount typed into it, or the run's (nullptr)
        const char* decimo;     // 13/2019's 200|998|999 and 205
    };
    const Caso casos[] = {
        {"the complementary payroll's, the run's", "14", nullptr, "1750.00|230.00|57.45 205 0.00"},
        {"May's, typed", "05", "1250", "3000.00|330.00|57.45 205 1250.00"},
    };
    const char* id = "00000811";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        exec(L("DELETE FROM EVENTOS_BASE WHERE IDEVENTO = '205'"));
        exec(L("DELETE FROM EVENTOS WHERE IDEVENTO = '205'"));
        adiantamento();
        plano("3000");
        servidor(id, "2010-03-01", "111.111.111-11", nullptr, "1", "S");
        periodo("04", "2019");
        periodo("05", "2019", "ABERTA", "04", "2019");
        periodo("14", "2019", "ABERTA", "04", "2019", "05", "2019");
        periodo("12", "2019", "ABERTA", "05", "2019");
        periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
        mensal(id, "04", "2019", "SIT");
        gera("04");
        gera("05", Processamento::Mensal);
        gera("05");
        gera("14", Processamento::Complementar);
        demite(id, "2019-05-20");
        if (c.digitado)
            decimoDigitado(id, c.folha, c.digitado);
        else
            lancaDecimo(id, c.folha);
        gera(c.folha);
        ASSERT_EQ(T(decimoDe(id, c.folha)), "1250.00|100.00|0.00");
        fecha("05");
        fecha("14");
        demite(id, nullptr);
        dezembroEDecimo({id});
        EXPECT_EQ(T(decimoDe(id, "13") + L(" 205 ") + soma("'13'", "'205'", id)), c.decimo)
            << "the runs said: " << T(avisos);
        EXPECT_EQ(T(liquidoDoDecimo(id)), "3000.00") << "the runs said: " << T(avisos);
    }
}

}  // namespace test_AuditoriaFinal3
