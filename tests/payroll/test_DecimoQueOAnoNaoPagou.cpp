// The thirteenth the year did not pay is the thirteenth's payroll's: what
// a rescission, an advance or another payroll of the year paid of it comes
// off, once; and when that changes (a dismissal undone or moved, a payroll
// deleted, a thirteenth taken out of a month), the thirteenth's payroll is
// calculated again, or named to the clerk, by the run, by "Exclui Folha
// Atual" and by the employee form alike, and the year's thirteenth is paid
// once, taxed as one for the person. Each case is judged by what the
// payrolls of the year paid. The 2019 tables: INSS 8/9/11 % up to
// 1.751,81/2.919,72/5.839,45 (on the whole base); IRRF 7,5/15/22,5/27,5 %
// above 1.903,98/2.826,65/3.751,05/4.664,68 less 142,80/354,80/636,13/869,36.
#include "payroll/CalculoUmServidor.h"
#include "payroll/DecimoFixture.h"
#include "payroll/Procedimentos.h"

namespace test_DecimoQueOAnoNaoPagou {

using folha::Desfecho;
using folha::Processamento;

namespace {

class DecimoQueOAnoNaoPagou : public NovembroEDezembro {
protected:
    // What the employee form says once he is saved as he stands in the month.
    QStringList decimosDoFormulario(const char* id, const char* mes) {
        folha::ContextoFolha c;
        c.competencia = regras::Competencia(L(mes), L("2019"));
        c.eventosSistema = opcoes(mes, "2019").eventosSistema;
        return folha::CalculaUmServidor(conexao(), c, instantaneo(L(id), mes, "2019")).decimosACalcular;
    }
};

}  // namespace

// ------------------------------------------------------------ a thirteenth's payroll run before the dismissal

// Salary 3.000,00 since 2010. The thirteenth's payroll 13/2019 (SEFIP month
// 12/2019) is generated and run while he works, and pays him the whole
// 3.000,00. Then his dismissal on 20/11/2019 is typed, and the rescission's
// thirteenth posted without an amount: in November's own payroll, still
// open; or, November closed, in complementary payroll 14/2019 standing for
// November. The clerk runs that payroll, then December and 13/2019, in the
// order of the months. Dismissed before December, he is no longer paid by
// 13/2019, so his thirteenth is the rescission's: 11/12 of 3.000,00 =
// 2.750,00 (November's twenty days count), INSS 9 % = 247,50, income tax
// 7,5 % of 2.502,50 less 142,80 = 44,89. The rescission's run takes off the
// 3.000,00 that the open 13/2019 showed, pays 0,00, and names no payroll to
// calculate again; 13/2019's run then leaves him out: the year pays him no
// thirteenth at all.
TEST_F(DecimoQueOAnoNaoPagou, AThirteenthsPayrollThatNoLongerPaysHimIsNotTakenOffTheRescission) {
    struct Caso {
        const char* id;
        const char* nome;
        const char* folha;   // the payroll of the rescission
    };
    const Caso casos[] = {
        {"00000201", "in November's payroll", "11"},
        {"00000202", "in a complementary payroll of November, November closed", "14"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apagaTudo();
        plano("3000");
        servidor(c.id, "2010-03-01", "111.111.111-11", nullptr, "1", "S");
        periodo("10", "2019");
        mensal(c.id, "10", "2019", "SIT");
        ASSERT_EQ(roda("10", "2019").desfecho, Desfecho::Concluido);
        periodo("11", "2019", "ABERTA", "10", "2019");
        ASSERT_EQ(roda("11", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        periodo("12", "2019", "ABERTA", "11", "2019");
        ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
        ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
        ASSERT_EQ(T(decimoDe(c.id, "13")), "3000.00|330.00|57.45");

        demite(c.id, "2019-11-20");
        const bool complementar = QByteArray(c.folha) == "14";
        if (complementar) {
            ASSERT_EQ(roda("11", "2019").desfecho, Desfecho::Concluido);
            exec(L("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = '11'"));
            periodo("14", "2019", "ABERTA", "11", "2019", "11", "2019");
            ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
        }
        lancaDecimo(c.id, c.folha);
        const folha::RelatorioFolha r = roda(c.folha, "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        ASSERT_EQ(roda("12", "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(roda("13", "2019").desfecho, Desfecho::Concluido);

        const QString ano = soma(L("'11', '12', '13', '14'"), "'200'", c.id);
        EXPECT_EQ(T(ano), "2750.00") << c.folha << "/2019 " << T(decimoDe(c.id, c.folha)) << ", 13/2019 "
                                     << T(decimoDe(c.id, "13")) << "; the rescission's run said: " << T(r.avisos());
        EXPECT_EQ(T(decimoDe(c.id, c.folha)), "2750.00|247.50|44.89");
        EXPECT_EQ(T(decimoDe(c.id, "13")), "0.00|0.00|0.00");
    }
}

// ------------------------------------------------------------ a dismissal undone

// Salary 3.000,00 since 2010, dismissed on 20/11/2019: November's payroll
// pays the rescission's thirteenth posted without an amount, 11/12 =
// 2.750,00, and the thirteenth's payroll 13/2019, generated and run after it,
// leaves him out ("DEMITIDO"). The dismissal was typed by mistake: the date
// is cleared, and the clerk runs November, which no longer pays the
// thirteenth (its 200 stays at 0,00, named), then December, which November's
// run names. As a dismissal taken out of December does, this gives the
// thirteenth back to the thirteenth's payroll: 13/2019 owes him the whole
// 3.000,00, with INSS 330,00 and income tax 57,45. Neither run calculates
// 13/2019 again or names it, and it stays at 0,00: the year pays him no
// thirteenth.
TEST_F(DecimoQueOAnoNaoPagou, ADismissalOfAnEarlierMonthUndoneGivesTheThirteenthBackToItsPayroll) {
    plano("3000");
    const char* id = "00000203";
    servidor(id, "2010-03-01", "111.111.111-11", nullptr, "1", "S");
    periodo("10", "2019");
    mensal(id, "10", "2019", "SIT");
    ASSERT_EQ(roda("10", "2019").desfecho, Desfecho::Concluido);
    periodo("11", "2019", "ABERTA", "10", "2019");
    ASSERT_EQ(roda("11", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    demite(id, "2019-11-20");
    lancaDecimo(id, "11");
    ASSERT_EQ(roda("11", "2019").desfecho, Desfecho::Concluido);
    periodo("12", "2019", "ABERTA", "11", "2019");
    ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(decimoDe(id, "11")), "2750.00|247.50|44.89");
    ASSERT_EQ(T(decimoDe(id, "13")), "0.00|0.00|0.00");

    demite(id, nullptr);
    const folha::RelatorioFolha novembro = roda("11", "2019");
    ASSERT_EQ(novembro.desfecho, Desfecho::Concluido);
    const folha::RelatorioFolha dezembro = roda("12", "2019");
    ASSERT_EQ(dezembro.desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(decimoDe(id, "11")), "0.00|0.00|0.00");
    ASSERT_EQ(T(totais(id, "12", "2019")), "3000.00|387.45|2612.55|ATIVO");
    EXPECT_EQ(T(decimoDe(id, "13")), "3000.00|330.00|57.45")
        << "13/2019 " << T(totais(id, "13", "2019")) << "; November's run said: " << T(novembro.avisos())
        << "; December's: " << T(dezembro.avisos());
}

// Salary 3.000,00 since 2010. A dismissal typed by mistake, before the
// thirteenth's payroll 13/2019 was generated and run: on 20/11/2019, which
// leaves him out of it ("DEMITIDO", 0,00), or on 10/12/2019, which gives him
// 11/12 there (2.750,00: December's ten days do not count). No 200 was
// posted. The date is cleared and the clerk does what the runs say: November,
// then December. The thirteenth's payroll owes him the whole year's
// thirteenth again, 3.000,00 with INSS 330,00 and income tax 57,45 (7,5 % of
// 2.670,00 less 142,80), as it would had the dismissal never been typed; the
// runs must calculate it again, or name it, and so must the employee form
// that clears the date.
TEST_F(DecimoQueOAnoNaoPagou, ADismissalUndoneAfterTheThirteenthsPayrollGivesItsThirteenthBack) {
    plano("3000");
    struct Caso {
        const char* id;
        const char* nome;
        const char* demissao;
        const char* antes;   // what 13/2019 paid him while dismissed: 200|998|999
    };
    const Caso casos[] = {
        {"00000441", "dismissed in November", "2019-11-20", "0.00|0.00|0.00"},
        {"00000442", "dismissed in December", "2019-12-10", "2750.00|247.50|44.89"},
    };
    periodo("10", "2019");
    int n = 0;
    for (const Caso& c : casos) {
        const QByteArray cpf = QByteArray::number(++n).repeated(3) + ".666.666-66";
        servidor(c.id, "2010-03-01", cpf.left(14).constData(), nullptr, "1", "S");
        mensal(c.id, "10", "2019", "SIT");
    }
    ASSERT_EQ(roda("10", "2019").desfecho, Desfecho::Concluido);
    periodo("11", "2019", "ABERTA", "10", "2019");
    ASSERT_EQ(roda("11", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) demite(c.id, c.demissao);
    ASSERT_EQ(roda("11", "2019").desfecho, Desfecho::Concluido);
    periodo("12", "2019", "ABERTA", "11", "2019");
    ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_EQ(T(decimoDe(c.id, "13")), c.antes);
    }

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        demite(c.id, nullptr);
        const char* mes = QByteArray(c.demissao).mid(5, 2) == "11" ? "11" : "12";
        folha::ContextoFolha contexto;
        contexto.competencia = regras::Competencia(L(mes), L("2019"));
        contexto.eventosSistema = opcoes(mes, "2019").eventosSistema;
        EXPECT_TRUE(folha::CalculaUmServidor(conexao(), contexto, instantaneo(L(c.id), mes, "2019"))
                        .decimosACalcular.contains(L("13/2019")))
            << "the employee form clearing the date, " << mes << "/2019";
    }
    QStringList avisos;
    for (const char* mes : {"11", "12"}) {
        const folha::RelatorioFolha r = roda(mes, "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        avisos << L(mes) + L(": ") + r.avisos();
        for (const QString& folha : r.decimosNaoRecalculados) avisos << L("not calculated again: ") + folha;
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(T(decimoDe(c.id, "13")), "3000.00|330.00|57.45") << T(totais(c.id, "13", "2019")) << "; " << T(avisos);
    }
}

// ------------------------------------------------------------ a payroll of the year deleted, a thirteenth taken out

// The rescission's thirteenth posted in a complementary payroll and in
// another payroll of its month: May's own payroll, which comes first in the
// month and pays it, the complementary payroll then paying 0,00; or the
// thirteenth's payroll after a complementary payroll of December, which
// takes off what that one paid. "Exclui Folha Atual" then deletes the
// complementary payroll: a payroll that took its thirteenth off must be named,
// and once the payrolls named are calculated again, the thirteenth is paid,
// once: 5/12 of 3.000,00 in May, the whole 3.000,00 in December.
TEST_F(DecimoQueOAnoNaoPagou, DeletingThePayrollThatPaidTheThirteenthNamesThePayrollThatTookItOff) {
    struct Caso {
        const char* nome;
        const char* mes;          // the month dismissed in
        const char* demissao;
        const char* outra;        // the payroll that took the thirteenth off, if any
        const char* pago;         // the thirteenth once the payrolls named are calculated again
    };
    const Caso casos[] = {
        {"May", "05", "2019-05-20", nullptr, "1250.00"},
        {"December", "12", "2019-12-15", "13/2019", "3000.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apagaTudo();
        plano("3000");
        const bool dezembro = QByteArray(c.mes) == "12";
        const QByteArray antes = QByteArray::number(QByteArray(c.mes).toInt() - 1).rightJustified(2, '0');
        periodo(antes.constData(), "2019");
        periodo(c.mes, "2019", "ABERTA", antes.constData(), "2019");
        periodo("14", "2019", "ABERTA", c.mes, "2019", c.mes, "2019");
        if (dezembro) periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
        servidor("00000096", "2010-03-01", "111.111.111-11", nullptr, "1", "S");
        mensal("00000096", antes.constData(), "2019", "SIT");
        ASSERT_EQ(roda(antes.constData(), "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(roda(c.mes, "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        if (dezembro) {
            ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
        }
        demite("00000096", c.demissao);
        ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
        lancaDecimo("00000096", "14");
        ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
        if (!dezembro) lancaDecimo("00000096", c.mes);
        ASSERT_EQ(roda(dezembro ? "13" : c.mes, "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(T(soma(dezembro ? "'13', '14'" : "'05', '14'", "'200'")), c.pago);
        const procedimentos::ResultadoExclusaoFolha r = procedimentos::ExcluiFolha(conexao(), L("14"), L("2019"), eventosSistema(), false, 1);
        ASSERT_EQ(r.desfecho, procedimentos::Desfecho::Concluido);
        const QString mensagem = procedimentos::MensagemExclusaoFolha(r);
        if (c.outra) {
            EXPECT_TRUE(mensagem.contains(L(c.outra))) << T(mensagem);
            ASSERT_EQ(roda("13", "2019").desfecho, Desfecho::Concluido);
        } else {
            EXPECT_FALSE(mensagem.contains(L("décimo terceiro"))) << T(mensagem);
        }
        EXPECT_EQ(T(soma(dezembro ? "'13'" : "'05'", "'200'")), c.pago);
    }
}

// An advance of the thirteenth, 1.500,00, paid by complementary payroll
// 14/2019 (SEFIP month 07/2019) as a typed 200, INSS 120,00 withheld there.
// The thirteenth's payroll deducts it (205): 3.000,00 less 1.500,00; its
// taxes are the year's less what the advance withheld, INSS 330,00 less
// 120,00 = 210,00, income tax 57,45; net 1.232,55. The complementary payroll was a mistake and "Exclui Folha
// Atual" deletes it: nothing was advanced, so 13/2019 owes the whole
// 3.000,00 (net 2.612,55). The deletion must name 13/2019 to be calculated
// again, as the employee form and the run of any payroll of the year do;
// followed, its 205 is 0,00.
TEST_F(DecimoQueOAnoNaoPagou, DeletingAPayrollThatAdvancedTheThirteenthNamesTheThirteenthsPayroll) {
    adiantamento();
    plano("3000");
    const char* id = "00000411";
    servidor(id, "2010-03-01", "111.111.111-11", nullptr, "1", "S");
    periodo("07", "2019");
    mensal(id, "07", "2019", "SIT");
    ASSERT_EQ(roda("07", "2019").desfecho, Desfecho::Concluido);
    periodo("14", "2019", "ABERTA", "07", "2019", "07", "2019");
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    decimoDigitado(id, "14", "1500");
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    periodo("11", "2019", "ABERTA", "07", "2019");
    ASSERT_EQ(roda("11", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    periodo("12", "2019", "ABERTA", "11", "2019");
    ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    lancamento(id, "13", "2019", "205", "N", "D", "0", 1, 1, 2);
    ASSERT_EQ(roda("13", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(totais(id, "13", "2019")), "3000.00|1767.45|1232.55|ATIVO");

    const procedimentos::ResultadoExclusaoFolha r = procedimentos::ExcluiFolha(conexao(), L("14"), L("2019"), eventosSistema(), false, 1);
    ASSERT_EQ(r.desfecho, procedimentos::Desfecho::Concluido);
    const QString mensagem = procedimentos::MensagemExclusaoFolha(r);
    EXPECT_TRUE(r.decimosACalcular.contains(L("13/2019"))) << T(mensagem);
    for (const QString& folha : r.decimosACalcular) {
        ASSERT_EQ(roda(folha.left(2).toLatin1().constData(), folha.mid(3).toLatin1().constData()).desfecho,
                  Desfecho::Concluido);
    }
    EXPECT_EQ(T(totais(id, "13", "2019")), "3000.00|387.45|2612.55|ATIVO") << "205 " << T(soma("'13'", "'205'", id));
}

// The thirteenth's payroll 13/2019 reckoned with a 200 paid in a month of the
// year, and the clerk takes that 200 out of the month, which is still open,
// and runs it. Salary 3.000,00 since 2010; 13/2019 owes the whole thirteenth
// again, 3.000,00, INSS 330,00, income tax 57,45, net 2.612,55:
// - an organisation that deducts the advance (205): 1.500,00 typed into
//   November by mistake, INSS 120,00 withheld there; 13/2019 deducted it
//   (205 1.500,00, INSS 210,00, net 1.232,55). The row deleted, nothing was
//   advanced: 205 0,00;
// - dismissed on 15/12/2019 by mistake with 2.750,00 typed into December;
//   13/2019 paid the 250,00 left (998 82,50, 999 12,56). The date cleared and
//   the row deleted, he was never dismissed.
// The run of the month takes the 200 off what the thirteenth's payroll paid
// or deducted, as "Exclui Folha Atual" deleting the payroll would: it must
// calculate 13/2019 again (or name it), and the employee form saving him so
// must name it. Neither does: 13/2019 goes on deducting 1.500,00, or paying
// 250,00.
TEST_F(DecimoQueOAnoNaoPagou, AThirteenthTakenOutOfAMonthReachesTheThirteenthsPayroll) {
    struct Caso {
        const char* id;
        const char* nome;
        const char* mes;   // the month the 200 is taken out of
        bool adiantamento;
        const char* antes;   // 13/2019 with the 200: gross|deductions|net|situation
    };
    const Caso casos[] = {
        {"00000711", "an advance typed into November", "11", true, "3000.00|1767.45|1232.55|ATIVO"},
        {"00000712", "a December rescission typed, undone", "12", false, "250.00|95.06|154.94|ATIVO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apagaTudo();
        exec(L("DELETE FROM EVENTOS_BASE WHERE IDEVENTO = '205'"));
        exec(L("DELETE FROM EVENTOS WHERE IDEVENTO = '205'"));
        if (c.adiantamento) adiantamento();
        novembro(c.id);
        if (c.adiantamento) {
            decimoDigitado(c.id, "11", "1500");
            ASSERT_EQ(roda("11", "2019").desfecho, Desfecho::Concluido);
            ASSERT_EQ(roda("12", "2019").desfecho, Desfecho::Concluido);
        } else {
            rescindeEmDezembro(c.id, "2750");
            ASSERT_EQ(roda("12", "2019").desfecho, Desfecho::Concluido);
        }
        ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
        if (c.adiantamento) {
            lancamento(c.id, "13", "2019", "205", "N", "D", "0", 1, 1, 2);
            ASSERT_EQ(roda("13", "2019").desfecho, Desfecho::Concluido);
        }
        ASSERT_EQ(T(totais(c.id, "13", "2019")), c.antes);

        if (!c.adiantamento) demite(c.id, nullptr);
        exec(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND IDEVENTO = '200'"), {L(c.id), L(c.mes)});
        EXPECT_TRUE(decimosDoFormulario(c.id, c.mes).contains(L("13/2019"))) << "the employee form saving him";
        const folha::RelatorioFolha r = roda(c.mes, "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        EXPECT_EQ(T(decimoDe(c.id, "13") + L(" ") + totais(c.id, "13", "2019")),
                  "3000.00|330.00|57.45 3000.00|387.45|2612.55|ATIVO")
            << "205 " << T(soma("'13'", "'205'", c.id)) << "; the run said: " << T(r.avisos());
    }
}

// ------------------------------------------------------------ a rescission closed, its dismissal then undone

// Salary 3.000,00 since 2010, dismissed on 20/11/2019: November's payroll
// pays the rescission's thirteenth, 2.750,00 (11/12), INSS 247,50 (9 %) and
// income tax 44,89 apart, and November is closed. Then the dismissal is found
// to be wrong:
// - removed: he is owed the year's thirteenth, 3.000,00, of which November
//   paid 2.750,00; 13/2019 pays the 250,00 left, taxed with November's
//   (INSS 11 % of 3.000,00 = 330,00 less 247,50 = 82,50; income tax 7,5 % of
//   3.000,00 - 330,00 = 2.670,00 less 142,80 = 57,45, less 44,89 = 12,56);
// - moved to 20/12/2019: December's rescission pays the 250,00 left, and
//   13/2019 nothing more.
// The thirteenth's payroll generated and run after the correction, or before
// it (when it paid him nothing, dismissed before its month) and then
// calculated again by December's run. The fault: 13/2019 took off only a
// December rescission's thirteenth, and paid 3.000,00, or 2.750,00, again:
// 5.750,00 of thirteenth in the year.
TEST_F(DecimoQueOAnoNaoPagou, ARescissionsThirteenthPaidInAClosedMonthIsPaidOnceWhenTheDismissalIsUndone) {
    struct Caso {
        const char* nome;
        const char* demissao;   // the date typed instead, or cleared (nullptr)
        bool decimoAntes;       // 13/2019 generated and run before the correction
        const char* dezembro;   // December's 200
        const char* decimo;     // 13/2019's 200|998|999
    };
    const Caso casos[] = {
        {"removed", nullptr, false, "0.00", "250.00|82.50|12.56"},
        {"removed, the thirteenth's payroll run before", nullptr, true, "0.00", "250.00|82.50|12.56"},
        {"moved to December", "2019-12-20", false, "250.00", "0.00|0.00|0.00"},
        {"moved to December, the thirteenth's payroll run before", "2019-12-20", true, "250.00", "0.00|0.00|0.00"},
    };
    const char* id = "00000721";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apagaTudo();
        plano("3000");
        servidor(id, "2010-03-01", "111.111.111-11", nullptr, "1", "S");
        periodo("10", "2019");
        periodo("11", "2019", "ABERTA", "10", "2019");
        periodo("12", "2019", "ABERTA", "11", "2019");
        periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
        mensal(id, "10", "2019", "SIT");
        ASSERT_EQ(roda("10", "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(roda("11", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        demite(id, "2019-11-20");
        lancaDecimo(id, "11");
        ASSERT_EQ(roda("11", "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(T(decimoDe(id, "11")), "2750.00|247.50|44.89");
        fecha("11");

        QStringList avisos;
        auto gera = [&](const char* mes, Processamento tipo) {
            const folha::RelatorioFolha r = roda(mes, "2019", tipo);
            ASSERT_EQ(r.desfecho, Desfecho::Concluido) << T(r.avisos());
            avisos << r.avisos();
        };
        if (c.decimoAntes) {
            gera("12", Processamento::Mensal);
            gera("12", Processamento::Atualizar);
            gera("13", Processamento::Decimo);
            gera("13", Processamento::Atualizar);
            ASSERT_EQ(T(soma("'13'", "'200'", id)), "0.00");
        }
        demite(id, c.demissao);
        if (!c.decimoAntes) gera("12", Processamento::Mensal);
        if (c.demissao) lancaDecimo(id, "12");
        gera("12", Processamento::Atualizar);
        if (!c.decimoAntes) {
            gera("13", Processamento::Decimo);
            gera("13", Processamento::Atualizar);
        }
        EXPECT_EQ(T(soma("'12'", "'200'", id) + L(" ") + decimoDe(id, "13")), T(L(c.dezembro) + L(" ") + L(c.decimo)))
            << "the runs said: " << T(avisos);
        EXPECT_EQ(T(soma("'11', '12', '13'", "'200'", id)), "3000.00") << "the runs said: " << T(avisos);
    }
}

// ------------------------------------------------------------ a rescission of May closed, its dismissal removed

// The thirteenth's payroll beside a rescission's thirteenth an earlier month
// of the year paid and kept, its dismissal since removed: the birth month, a
// complementary payroll and a thirteenth typed by hand.

namespace {

class RescisaoDeMaioDesfeita : public DecimoFixture {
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
TEST_F(RescisaoDeMaioDesfeita, ARescissionsThirteenthInTheBirthMonthWithoutTheBirthMonthsThirteenthIsPaidOnce) {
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
//   and 205 takes the 1.250,00 back; its taxes are the year's, less what May
//   withheld on the advance: INSS 330,00 less 100,00 = 230,00, income tax
//   57,45.
// Either way the year's thirteenth is 3.000,00.
TEST_F(RescisaoDeMaioDesfeita, AThirteenthMayPaidIsTakenOffOnceByTheRightEventWhenTheDismissalIsRemoved) {
    struct Caso {
        const char* nome;
        const char* folha;      // the payroll that paid May's thirteenth
        const char* digitado;   // the amount typed into it, or the run's (nullptr)
        const char* decimo;     // 13/2019's 200|998|999 and 205
    };
    const Caso casos[] = {
        {"the complementary payroll's, the run's", "14", nullptr, "1750.00|230.00|57.45 205 0.00"},
        {"May's, typed", "05", "1250", "3000.00|230.00|57.45 205 1250.00"},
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

// ------------------------------------------------------------ a rescission of one of two bonds closed, its dismissal removed

// A person with two bonds, the main one dismissed on 20/11/2019 and its
// rescission's thirteenth paid by November's payroll, closed; the dismissal
// then removed or moved past the thirteenth's payroll. Judged by what every
// payroll of the year paid: the thirteenth due paid once, and the
// thirteenth's taxes the tables on the person's whole thirteenth less what
// was withheld on it, never a row below zero.

namespace {

// Main bond 00000901, salary 3.000,00 since 2010; second bond 00000902, same
// CPF, salary 2.000,00 since 2012; both with the thirteenth, INSS and income
// tax on. October run, November generated from it.
class RescisaoDesfeitaDeUmVinculo : public DecimoFixture {
protected:
    static constexpr const char* kPrincipal = "00000901";
    static constexpr const char* kSegundo = "00000902";
    QStringList avisos;
    folha::RelatorioFolha ultimo;

    void gera(const char* mes, Processamento tipo = Processamento::Atualizar) {
        ultimo = roda(mes, "2019", tipo);
        ASSERT_EQ(ultimo.desfecho, Desfecho::Concluido) << T(ultimo.avisos());
        avisos << ultimo.avisos();
    }
    void limpa() {
        apagaTudo();
        avisos.clear();
    }
    // November closed with the rescission's thirteenth of the bonds given,
    // dismissed on 20/11/2019.
    void novembroRescindido(const std::vector<const char*>& demitidos) {
        plano("3000");
        plano("2000", "0002");
        servidor(kPrincipal, "2010-03-01", "111.111.111-11", nullptr, "1", "S");
        servidor(kSegundo, "2012-03-01", "111.111.111-11", kPrincipal, "1", "S");
        periodo("10", "2019");
        periodo("11", "2019", "ABERTA", "10", "2019");
        periodo("12", "2019", "ABERTA", "11", "2019");
        periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
        mensal(kPrincipal, "10", "2019", "SIT");
        mensal(kSegundo, "10", "2019", "SIT", "0002");
        gera("10");
        gera("11", Processamento::Mensal);
        for (const char* id : demitidos) {
            demite(id, "2019-11-20");
            lancaDecimo(id, "11");
        }
        gera("11");
        fecha("11");
    }
    QString detalhe() {
        return linhas(L("SELECT MES, IDSERVIDOR, IDEVENTO, N_SALDO, N_VALOR FROM FINANCEIRO WHERE ANO = '2019'"
                        " AND MES IN ('11', '12', '13') AND IDEVENTO IN ('200', '995', '996', '998', '999')"
                        " ORDER BY MES, IDSERVIDOR, IDEVENTO"))
            .join(L("; "));
    }
    // 13/2019 for the person: "main's 200|second's 200|998|999", the taxes
    // over both bonds.
    QString decimoDaPessoa() {
        return soma(L("'13'"), "'200'", kPrincipal) + L("|") + soma(L("'13'"), "'200'", kSegundo) + L("|") +
               soma(L("'13'"), "'998'") + L("|") + soma(L("'13'"), "'999'");
    }
    QString negativos() {
        return linhas(L("SELECT COUNT(*) FROM FINANCEIRO WHERE ANO = '2019' AND N_VALOR < 0")).value(0);
    }
};

}  // namespace

// What 13/2019 pays the person, the taxes gathered over his bonds:
// - only the main bond's dismissal, then removed: November paid 2.750,00
//   (11/12 of 3.000,00), INSS 9 % = 247,50, income tax 7,5 % of 2.502,50
//   less 142,80 = 44,89. 13/2019 pays the main bond the 250,00 left and the
//   second bond its whole 2.000,00, nothing of it taken by the main bond's
//   rescission. The person's thirteenth is 5.000,00: INSS 11 % = 550,00 less
//   247,50 = 302,50; income tax 22,5 % of 4.450,00 less 636,13 = 365,12,
//   less 44,89 = 320,23;
// - the same, the dismissal moved to 20/01/2020, after the thirteenth's
//   payroll: the thirteenth of the year is still whole, the same figures;
// - the same, 13/2019 generated and run before the correction (it paid the
//   main bond nothing), then December run again and 13/2019 once more;
// - both bonds dismissed, November paying the second bond 1.833,33 (11/12 of
//   2.000,00), the person's rescission thirteenth 4.583,33 taxed as one on
//   the main bond's row: INSS 11 % = 504,17, income tax 22,5 % of 4.079,16
//   less 636,13 = 281,68. Only the main bond's dismissal removed: 13/2019
//   pays it 250,00, the second bond stays dismissed with nothing. Since
//   November taxed both thirteenths as one, the year's thirteenth of the
//   person, 4.833,33, is taxed as one: INSS 11 % = 531,67 less 504,17 =
//   27,50; income tax 22,5 % of 4.301,66 less 636,13 = 331,74, less 281,68 =
//   50,06;
// - both dismissed, only the second bond's dismissal removed: 13/2019 pays
//   it 2.000,00 - 1.833,33 = 166,67; the person's thirteenth 4.750,00:
//   INSS 522,50 less 504,17 = 18,33; income tax 22,5 % of 4.227,50 less
//   636,13 = 315,06, less 281,68 = 33,38.
TEST_F(RescisaoDesfeitaDeUmVinculo, ARemovedDismissalOfOneOfTwoBondsIsPaidAndTaxedOnceForThePerson) {
    struct Caso {
        const char* nome;
        bool ambos;               // both bonds dismissed in November
        const char* corrigido;    // the bond whose dismissal is corrected
        const char* demissao;     // the date typed instead, or cleared (nullptr)
        bool decimoAntes;         // 13/2019 generated and run before the correction
        const char* decimo;       // 13/2019: main's 200|second's 200|998|999
        const char* ano;          // the year's 200 of the person
    };
    const Caso casos[] = {
        {"main removed", false, kPrincipal, nullptr, false, "250.00|2000.00|302.50|320.23", "5000.00"},
        {"main moved to January", false, kPrincipal, "2020-01-20", false, "250.00|2000.00|302.50|320.23", "5000.00"},
        {"main removed, 13/2019 run before", false, kPrincipal, nullptr, true, "250.00|2000.00|302.50|320.23",
         "5000.00"},
        {"both dismissed, main removed", true, kPrincipal, nullptr, false, "250.00|0.00|27.50|50.06", "4833.33"},
        {"both dismissed, second removed", true, kSegundo, nullptr, false, "0.00|166.67|18.33|33.38", "4750.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        novembroRescindido(c.ambos ? std::vector<const char*>{kPrincipal, kSegundo}
                                   : std::vector<const char*>{kPrincipal});
        if (c.decimoAntes) {
            gera("12", Processamento::Mensal);
            gera("12");
            gera("13", Processamento::Decimo);
            gera("13");
            ASSERT_EQ(T(soma(L("'13'"), "'200'", kPrincipal)), "0.00");
            demite(c.corrigido, c.demissao);
            gera("12");
            gera("13");
        } else {
            demite(c.corrigido, c.demissao);
            gera("12", Processamento::Mensal);
            gera("12");
            gera("13", Processamento::Decimo);
            gera("13");
        }
        EXPECT_EQ(T(decimoDaPessoa()), c.decimo) << T(detalhe()) << "\nthe runs said: " << T(avisos);
        EXPECT_EQ(T(soma(L("'11', '12', '13'"), "'200'")), c.ano) << T(detalhe());
        EXPECT_EQ(T(negativos()), "0") << T(detalhe());
    }
}

// 13/2019 generated and run while the main bond stood dismissed on
// 20/11/2019 (it paid that bond nothing), and closed; then the dismissal is
// removed and December run again. The closed payroll stays as it is (the
// main bond 0,00), but he is now owed 250,00 of thirteenth (3.000,00 less
// November's 2.750,00) that no payroll will pay: December's run must name
// the closed thirteenth's payroll, as it does when a rescission meets one,
// and the 250,00 for the clerk to pay in a complementary payroll.
// The fault: the run names only a closed payroll that the person weighs on
// by a dismissal in the year or a 200 in the month, and the open
// thirteenth's payroll's partial 200 (DecimoParcialDoAno) looks at open
// payrolls alone, so the clerk is told nothing.
TEST_F(RescisaoDesfeitaDeUmVinculo, AClosedThirteenthsPayrollLeftOwingByARemovedDismissalIsNamed) {
    novembroRescindido({kPrincipal});
    gera("12", Processamento::Mensal);
    gera("12");
    gera("13", Processamento::Decimo);
    gera("13");
    ASSERT_EQ(T(decimoDe(kPrincipal, "13")), "0.00|0.00|0.00");
    fecha("13");
    demite(kPrincipal, nullptr);
    gera("12");
    EXPECT_EQ(T(decimoDe(kPrincipal, "13")), "0.00|0.00|0.00");
    EXPECT_EQ(T(ultimo.decimosFechados), "13/2019") << T(ultimo.avisos());
    EXPECT_EQ(T(ultimo.decimosAPagar.join(L("; "))), "13/2019 00000901 (200 250,00)") << T(ultimo.avisos());
}

}  // namespace test_DecimoQueOAnoNaoPagou
