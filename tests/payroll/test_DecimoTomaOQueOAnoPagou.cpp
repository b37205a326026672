// The thirteenth's payroll never pays again, unseen, what the year's
// payrolls paid of the thirteenth before it (the birth month's, an advance
// typed): its 200 is the whole thirteenth, and 205 takes that back, whether
// the clerk posted it, the run posts it (205 registered, none posted), or
// the registry has none, and the payroll holds him, named, until it has.
// Each case is judged by what every payroll of the year paid and withheld of
// the thirteenth, after the clerk did what each run and "Parâmetros" told him.
#include <functional>
#include <string>

#include "payroll/DecimoFechadoFixture.h"

namespace test_DecimoTomaOQueOAnoPagou {

using folha::Processamento;

namespace {

class DecimoTomaOQueOAnoPagou : public DecimoFechadoFixture {
protected:
    enum class Com205 { Lancado, NaoLancado, NaoCadastrado };

    // 205 registered as the README tells the clerk: a debit, "Evento
    // Automático" S, priority 2, event 200 its base, no DIRF kind.
    void cadastra205() {
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, AUTOMATICO, PRIORIDADE) VALUES ('205',"
               " 'ADIANTAMENTO DO DÉCIMO', 'D', 'S', 2)"));
        exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('205', '200')"));
    }
    // The person's year: "thirteenth|INSS|income tax", of the payrolls that paid him.
    std::string daPessoa() {
        return linhas(L("SELECT COALESCE(SUM(CASE WHEN F.IDEVENTO = '200' THEN F.N_VALOR WHEN F.IDEVENTO = '205' THEN"
                        " -F.N_VALOR END), 0), COALESCE(SUM(CASE WHEN F.IDEVENTO IN ('995', '998') THEN F.N_VALOR END),"
                        " 0), COALESCE(SUM(CASE WHEN F.IDEVENTO IN ('996', '999') THEN F.N_VALOR END), 0)"
                        " FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES"
                        " AND M.ANO = F.ANO WHERE F.ANO = '2019' AND M.SITUACAO = 'ATIVO' AND F.IDSERVIDOR = ?"
                        " AND (F.IDEVENTO IN ('200', '205', '995', '996') OR F.MES = '13' AND F.IDEVENTO IN"
                        " ('998', '999'))"),
                      {L(kId)})
            .value(0)
            .toStdString();
    }
    // 13/2019 generated and run; 205 posted at 0,00 and run again, or not.
    folha::RelatorioFolha treze(Com205 c) {
        folha::RelatorioFolha r = calculaMes(L("13"), Processamento::Decimo);
        if (c != Com205::Lancado) return r;
        lancamento(kId, "13", "2019", "205", "N", "D", "0", 1, 1, 2);
        return calculaMes(L("13"));
    }
};

}  // namespace

// Salary 3.100,00 since 2010, born on 15/06; April to July run, 13/2019
// standing for December. The birth month's thirteenth paid by June
// (3.100,00, INSS 341,00, income tax 64,13), or an advance of 1.550,00
// typed into June (INSS 124,00). 13/2019 pays 200 of 3.100,00 and takes
// back by 205 what June paid: 3.100,00 and nothing withheld, or 1.550,00
// and the year's taxes less June's, 217,00 and 64,13. With 205 registered
// and not posted for him, the run posts it; with none registered, 13/2019
// pays him nothing ("SUSTADO") and names him with what the year paid,
// "Parâmetros" does not close it, and once 205 is registered as told and
// 13/2019 run again, it pays as above. The same with April to July closed
// first, as in a real December, and with 13/2019 closed as soon as
// "Parâmetros" lets the clerk.
// The fault: with no 205 posted, or none registered, 13/2019 paid the
// whole thirteenth again, said only "Servidores calculados: 1.", and
// "Parâmetros" closed it: 6.200,00 (4.650,00) paid of a 3.100,00 thirteenth.
TEST_F(DecimoTomaOQueOAnoPagou, TheThirteenthsPayrollTakesBackWhatTheYearPaidOrHoldsHimUntil205IsRegistered) {
    struct Caso {
        const char* nome;
        NoAno inicio;
        Com205 com205;
        bool mesesFechados;   // April to July closed before 13/2019 is generated
        bool fechaDecimo;     // 13/2019 closed as soon as "Parâmetros" lets him
    };
    const Caso casos[] = {
        {"the birth month, 205 posted", NoAno::Aniversario, Com205::Lancado, false, false},
        {"the birth month, 205 not posted", NoAno::Aniversario, Com205::NaoLancado, false, false},
        {"the birth month, 205 not posted, 13/2019 closed", NoAno::Aniversario, Com205::NaoLancado, false, true},
        {"the birth month, 205 not posted, the months closed", NoAno::Aniversario, Com205::NaoLancado, true, true},
        {"the birth month, 205 not registered", NoAno::Aniversario, Com205::NaoCadastrado, false, false},
        {"the birth month, 205 not registered, 13/2019 closed", NoAno::Aniversario, Com205::NaoCadastrado, false,
         true},
        {"the birth month, 205 not registered, the months closed", NoAno::Aniversario, Com205::NaoCadastrado, true,
         true},
        {"an advance, 205 posted", NoAno::Adiantamento, Com205::Lancado, false, false},
        {"an advance, 205 not posted", NoAno::Adiantamento, Com205::NaoLancado, false, true},
        {"an advance, 205 not posted, the months closed", NoAno::Adiantamento, Com205::NaoLancado, true, false},
        {"an advance, 205 not registered", NoAno::Adiantamento, Com205::NaoCadastrado, false, true},
        {"an advance, 205 not registered, the months closed", NoAno::Adiantamento, Com205::NaoCadastrado, true,
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const bool aniversario = c.inicio == NoAno::Aniversario;
        com205();
        if (c.com205 == Com205::NaoCadastrado) sem205();
        prepara(c.inicio);
        if (c.mesesFechados)
            for (const char* m : {"04", "05", "06", "07"}) {
                fechaSePuder(m);
                ASSERT_TRUE(fechada(m)) << m << ": " << qPrintable(recusa(m));
            }
        const folha::RelatorioFolha r = treze(c.com205);
        const std::string junho = aniversario ? "06: 200 3100.00 995 341.00 996 64.13" : "06: 200 1550.00 995 124.00";
        if (c.com205 == Com205::NaoCadastrado) {
            // Held and named, with what the year paid; not closed meanwhile.
            EXPECT_EQ(T(r.decimosSem205), aniversario ? "00000005 (3.100,00)" : "00000005 (1.550,00)")
                << qPrintable(r.avisos());
            EXPECT_TRUE(r.avisos().contains(L("Atenção, servidores sustados nesta folha, sem nada pago, a quem o ano já"
                                              " pagou parte do décimo terceiro, que o evento 205 desconta, não"
                                              " cadastrado: 00000005 (")))
                << qPrintable(r.avisos());
            EXPECT_EQ(totais(kId, "13", "2019"), L("0.00|0.00|0.00|SUSTADO"));
            EXPECT_EQ(doDecimo(), junho);
            EXPECT_TRUE(recusa("13").startsWith(L("Atenção, servidores sustados nesta folha a quem o ano já pagou parte"
                                                  " do décimo terceiro, que o evento 205 desconta, não cadastrado:"
                                                  " 00000005. Cadastre-o")))
                << qPrintable(recusa("13"));
            if (c.fechaDecimo) fechaSePuder("13");
            EXPECT_FALSE(fechada("13"));
            // The clerk registers 205 as told, and runs 13/2019 again.
            cadastra205();
            const folha::RelatorioFolha outra = calculaMes(L("13"));
            EXPECT_TRUE(outra.decimosSem205.isEmpty()) << qPrintable(outra.avisos());
        } else {
            EXPECT_TRUE(r.decimosSem205.isEmpty()) << qPrintable(r.avisos());
        }
        EXPECT_EQ(recusa("13"), QString());
        if (c.fechaDecimo) fechaSePuder("13");
        EXPECT_EQ(fechada("13"), c.fechaDecimo);
        const std::string folhas =
            junho + (aniversario ? " | 13: 200 3100.00 205 3100.00"
                                 : " | 13: 200 3100.00 205 1550.00 998 217.00 999 64.13");
        EXPECT_EQ(doDecimo(), folhas) << emCadaFolha();
        EXPECT_EQ(daPessoa(), "3100.00|341.00|64.13");
        // Every open payroll of the year run again: nothing is named of the
        // thirteenth, and nothing changes.
        for (const QString& m : linhas(L("SELECT MES FROM PARAMETROS WHERE ANO = '2019' AND SITUACAO = 'ABERTA'"
                                         " ORDER BY MES"))) {
            const folha::RelatorioFolha x = calculaMes(m);
            EXPECT_TRUE(x.decimosSem205.isEmpty() && x.decimosAPagar.isEmpty() && x.decimosAcimaDoAno.isEmpty() &&
                        x.retidosAMaior.isEmpty())
                << qPrintable(m) << ": " << qPrintable(x.avisos());
        }
        EXPECT_EQ(doDecimo(), folhas) << "run again";
    }
}

// 13/2019 run first; the advance of 1.550,00 typed into June afterwards and
// June run: June's run calculates 13/2019 again, which takes it back by
// the 205 the run posts, or, none registered, holds him and June's run
// names him as 13/2019's; registered as told and 13/2019 run again, the year
// pays 3.100,00.
// The fault: 13/2019, calculated again by June's run, paid the whole
// thirteenth again and nothing was named.
TEST_F(DecimoTomaOQueOAnoPagou, AnAdvanceTypedAfterTheThirteenthsPayrollRanIsTakenBackOrNamedByTheMonthsRun) {
    for (const Com205 c : {Com205::NaoLancado, Com205::NaoCadastrado}) {
        const bool cadastrado = c == Com205::NaoLancado;
        SCOPED_TRACE(cadastrado ? "205 registered" : "205 not registered");
        com205();
        if (!cadastrado) sem205();
        prepara(NoAno::Nada);
        treze(c);
        ASSERT_EQ(doDecimo(), "13: 200 3100.00 998 341.00 999 64.13");
        lancamento(kId, "06", "2019", "200", "N", "C", "1550", 1, 1, 2);
        const folha::RelatorioFolha junho = calculaMes(L("06"));
        EXPECT_EQ(T(junho.decimosSem205), cadastrado ? "" : "13/2019 00000005 (1.550,00)") << qPrintable(junho.avisos());
        if (!cadastrado) {
            EXPECT_EQ(doDecimo(), "06: 200 1550.00 995 124.00");
            EXPECT_FALSE(recusa("13").isEmpty());
            cadastra205();
            calculaMes(L("13"));
        }
        EXPECT_EQ(doDecimo(), "06: 200 1550.00 995 124.00 | 13: 200 3100.00 205 1550.00 998 217.00 999 64.13");
        EXPECT_EQ(daPessoa(), "3100.00|341.00|64.13");
        EXPECT_EQ(recusa("13"), QString());
    }
}

}  // namespace test_DecimoTomaOQueOAnoPagou
