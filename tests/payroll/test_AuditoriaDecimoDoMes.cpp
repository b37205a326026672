// The rescission's thirteenth on the month's pay, a month not worked that
// pays only it, and the person's thirteenth taxed over his bonds: each judged by what every payroll paid and withheld, in
// the orders a clerk can run them, and by what the runs told him. The 2019
// tables: INSS 8/9/11 % up to 1.751,81/2.919,72/5.839,45 (on the whole
// base); IRRF 7,5/15/22,5/27,5 % above 1.903,98/2.826,65/3.751,05/4.664,68
// less 142,80/354,80/636,13/869,36.
#include <functional>

#include "payroll/DecimoFixture.h"

namespace test_AuditoriaDecimoDoMes {

using folha::Desfecho;
using folha::Processamento;

namespace {

// Salary 3.100,00 since 2010; January to April generated and run, each from
// the one before; May (from April) and 14/2019 (standing for May) open, not
// generated; dismissed on 20/05/2019.
class RescisaoNoMesDaDemissao : public DecimoFixture {
protected:
    static constexpr const char* kId = "00000007";
    // `antes`: what the organisation and the clerk typed before January's run.
    void prepara(const std::function<void()>& antes = {}) {
        apagaTudo();
        exec(L("DELETE FROM SUSTADO"));
        plano("3100");
        servidor(kId, "2010-03-01", "111.111.111-11", nullptr, "1", "S");
        periodo("01", "2019");
        mensal(kId, "01", "2019", "SIT");
        if (antes) antes();
        ASSERT_EQ(roda("01", "2019").desfecho, Desfecho::Concluido);
        for (const char* m : {"02", "03", "04"}) {
            const QByteArray anterior = QByteArray::number(QByteArray(m).toInt() - 1).rightJustified(2, '0');
            periodo(m, "2019", "ABERTA", anterior.constData(), "2019");
            ASSERT_EQ(roda(m, "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        }
        periodo("05", "2019", "ABERTA", "04", "2019");
        periodo("14", "2019", "ABERTA", "04", "2019", "05", "2019");
        demite(kId, "2019-05-20");
    }
    void afastadoEmMaio() {
        exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO) VALUES (?, '02', '2019-05-01')"), {L(kId)});
    }
    void geraMaio() { ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido); }
    void geraComplementar() {
        ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    }
    // A fee of 30,00 a month, 720, on a fixed base, posted as an automatic event.
    void taxaAutomatica() {
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('720', 'ASSOCIAÇÃO', 'D', 3)"));
        exec(L("INSERT INTO BASE_FIXA (IDBASE_FIXA, BASE_FIXA) VALUES ('0002', 'ASSOCIAÇÃO')"));
        exec(L("INSERT INTO FIXAS (IDBASE_FIXA, IDFIXA, FIXA, D_DATA, N_VALOR) VALUES ('0002', '0001', 'A',"
               " '2010-01-01', 30)"));
        exec(L("INSERT INTO EVENTOS_BASEFIXA (IDEVENTO, IDBASE_FIXA) VALUES ('720', '0002')"));
        lancamento(kId, "01", "2019", "720", "S", "D", "0", 999, 999, 3);
    }
};

}  // namespace

// A gratification of 500,00 a month on a fixed base (250), which the
// organisation links to 200's base, with 200's priority (2): a colleague who
// stays gets (3.100,00 + 500,00) in 13/2019. Working up to 20/05 the
// rescission's thirteenth is 5/12 of 3.600,00, 1.500,00; away from 01/05,
// 4/12, 1.200,00; by every path, as 14/2019 pays it before and after May is
// generated, and as May pays it away.
// The fault: posted into May, worked, 200 is calculated before 250 (same
// priority, event after it), while 250 is still at 0,00: 1.291,67, 208,33
// short, and nothing names it. The same gratification typed by hand counts.
TEST_F(RescisaoNoMesDaDemissao, AnEarningAfterTheThirteenthInTheOrderCountsInItsBaseByEveryPath) {
    enum class Caminho { Maio, ComplementarAntesDeMaio, ComplementarDepoisDeMaio };
    struct Caso {
        const char* nome;
        bool automatica;   // 250 posted as an automatic event; else typed, 500,00, 999 of 999
        bool afastado;
        Caminho caminho;
        const char* decimo;
    };
    const Caso casos[] = {
        {"working, in 14/2019 before May", true, false, Caminho::ComplementarAntesDeMaio, "1500.00"},
        {"working, in 14/2019 after May", true, false, Caminho::ComplementarDepoisDeMaio, "1500.00"},
        {"working, typed, in May", false, false, Caminho::Maio, "1500.00"},
        {"working, in May", true, false, Caminho::Maio, "1500.00"},
        {"away, in May", true, true, Caminho::Maio, "1200.00"},
        {"away, in 14/2019 before May", true, true, Caminho::ComplementarAntesDeMaio, "1200.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        prepara([&] {
            exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('250', 'GRATIFICAÇÃO', 'C', 2)"));
            exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('200', '250')"));
            if (c.automatica) {
                exec(L("INSERT INTO BASE_FIXA (IDBASE_FIXA, BASE_FIXA) VALUES ('0001', 'GRATIFICAÇÃO')"));
                exec(L("INSERT INTO FIXAS (IDBASE_FIXA, IDFIXA, FIXA, D_DATA, N_VALOR) VALUES ('0001', '0001', 'G',"
                       " '2010-01-01', 500)"));
                exec(L("INSERT INTO EVENTOS_BASEFIXA (IDEVENTO, IDBASE_FIXA) VALUES ('250', '0001')"));
                lancamento(kId, "01", "2019", "250", "S", "C", "0", 999, 999, 2);
            } else {
                lancamento(kId, "01", "2019", "250", "N", "C", "500", 999, 999, 2);
            }
        });
        ASSERT_EQ(T(valor(kId, "04", "250")), "500.00");
        if (c.afastado) afastadoEmMaio();
        const char* paga = c.caminho == Caminho::Maio ? "05" : "14";
        if (c.caminho != Caminho::ComplementarAntesDeMaio) geraMaio();
        if (c.caminho != Caminho::Maio) geraComplementar();
        lancaDecimo(kId, paga);
        ASSERT_EQ(roda(paga, "2019").desfecho, Desfecho::Concluido);
        EXPECT_EQ(T(valor(kId, paga, "200")), c.decimo) << T(pelaFolha(kId, paga));
        for (const char* t : {"EVENTOS_BASE WHERE IDEVENTO = '200' AND IDEVENTO_BASE = '250'", "EVENTOS_BASEFIXA",
                              "FIXAS", "BASE_FIXA", "EVENTOS WHERE IDEVENTO = '250'"})
            exec(L("DELETE FROM %1").arg(L(t)));
    }
}

// Away from 01/05 until the dismissal on 20/05, with a fee of 30,00 a month
// on a fixed base (720, automatic) and the same fee typed by hand (721,
// 30,00, 999 of 999): without the dismissal May charges neither
// ("SUSTADO", 0,00). Dismissed, with 200 posted, May pays the thirteenth,
// 1.033,33 (4/12 of 3.100,00), INSS 82,67 apart, and charges no fee for a
// month not worked: 721 is left out, as a permanent row is, and so should
// 720 be; net 950,66, by the run and by the employee form.
// The fault: 720 is calculated and charged, 30,00, net 920,66: the
// thirteenth posted makes a month not worked charge an automatic fee.
TEST_F(RescisaoNoMesDaDemissao, AMonthNotWorkedChargesNoAutomaticFeeForPayingTheThirteenth) {
    prepara([&] {
        taxaAutomatica();
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('721', 'SINDICATO', 'D', 3)"));
        lancamento(kId, "01", "2019", "721", "N", "D", "30", 999, 999, 3);
    });
    ASSERT_EQ(T(valor(kId, "04", "720")), "30.00");
    ASSERT_EQ(T(valor(kId, "04", "721")), "30.00");
    afastadoEmMaio();
    demite(kId, nullptr);
    geraMaio();
    ASSERT_EQ(T(totais(kId, "05", "2019")), "0.00|0.00|0.00|SUSTADO");
    demite(kId, "2019-05-20");
    lancaDecimo(kId, "05");
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(pelaFolha(kId, "05")), "200|1033.33; 995|82.67; líquido 950.66");
    EXPECT_EQ(T(totais(kId, "05", "2019")), "1033.33|82.67|950.66|ATIVO");
    EXPECT_EQ(T(peloFormulario(kId, "05")), "200|1033.33; 995|82.67; líquido 950.66") << "the employee form";
}

// Away from 01/05 until the dismissal, 200 posted in May: May pays the
// thirteenth only, and leaves the permanent rows typed by hand out, their
// amounts kept (a gratification 300 of 400,00, a fee 721 of 30,00). The
// leave then removed (he worked up to 20/05), May's run pays and charges
// them again, as a month worked does, and has nothing to say of them: no
// calculation named them for the clerk to settle elsewhere.
// The fault: the run says the gratification and the fee are deductions an
// earlier calculation left out, "agora cobrados nesta folha", and asks the
// clerk to undo what he charged elsewhere "como o aviso de então pedia",
// though no notice asked him anything.
TEST_F(RescisaoNoMesDaDemissao, TheLeaveRemovedNamesNothingAsChargedNowThatNoRunNamed) {
    prepara([&] {
        lancamento(kId, "01", "2019", "300", "N", "C", "400", 999, 999, 0);
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('721', 'SINDICATO', 'D', 3)"));
        lancamento(kId, "01", "2019", "721", "N", "D", "30", 999, 999, 3);
    });
    afastadoEmMaio();
    geraMaio();
    lancaDecimo(kId, "05");
    const folha::RelatorioFolha antes = roda("05", "2019");
    ASSERT_EQ(antes.desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(pelaFolha(kId, "05")), "200|1033.33; 995|82.67; líquido 950.66");
    ASSERT_FALSE(antes.avisos().contains(L("300"))) << T(antes.avisos());
    exec(L("DELETE FROM SUSTADO"));
    const folha::RelatorioFolha r = roda("05", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(valor(kId, "05", "300")), "400.00");
    ASSERT_EQ(T(valor(kId, "05", "721")), "30.00");
    EXPECT_FALSE(r.avisos().contains(L("agora cobrados"))) << T(r.avisos());
}

namespace {

// One CPF, two bonds of 3.100,00 since 2010, each with a thirteenth of its
// own: 00000001 the main bond, born in May, 00000002 naming it, dismissed on
// 20/05/2019 (5/12: 1.291,67). The organisation takes the year's advance of
// the thirteenth back in 13/2019 (205, typed there at 0,00 as it posts it).
// April to December generated and run; 13/2019 (from December) and
// 14/2019 (standing for May) open.
class AdiantamentoDeQuemFica : public DecimoFixture {
protected:
    static constexpr const char* kPrincipal = "00000001";
    static constexpr const char* kSegundo = "00000002";
    enum class Adiantamento { AniversarioEmMaio, DigitadoEmMaio, DigitadoEmAbril };
    enum class Ordem { RescisaoAntes, DecimoFechadoAntes, DecimoAbertoAntes };
    // Everything run in the order given: the rescission's 200 posted in May
    // before 13/2019 is run, or in 14/2019 after it. The runs' messages.
    QString paga(Adiantamento a, Ordem o) {
        apagaTudo();
        exec(L("DELETE FROM EVENTOS_BASE WHERE IDEVENTO = '205'"));
        exec(L("DELETE FROM EVENTOS WHERE IDEVENTO = '205'"));
        adiantamento();
        plano("3100");
        servidor(kPrincipal, "2010-03-01", "111.111.111-11", nullptr, "1", "S", "1985-05-15");
        servidor(kSegundo, "2010-03-01", "111.111.111-11", kPrincipal, "1", "S", "1985-05-15");
        periodo("04", "2019");
        mensal(kPrincipal, "04", "2019", "SIT");
        mensal(kSegundo, "04", "2019", "SIT");
        if (a == Adiantamento::AniversarioEmMaio)
            exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'S' WHERE IDSERVIDOR = ?"), {L(kPrincipal)});
        if (a == Adiantamento::DigitadoEmAbril) decimoDigitado(kPrincipal, "04", "1550");
        QStringList ditos;
        auto corre = [&](const char* mes, Processamento tipo = Processamento::Atualizar) {
            const folha::RelatorioFolha r = roda(mes, "2019", tipo);
            EXPECT_EQ(r.desfecho, Desfecho::Concluido);
            ditos << r.avisos();
        };
        corre("04");
        demite(kSegundo, "2019-05-20");
        for (int m = 5; m <= 12; ++m) {
            const QByteArray mes = QByteArray::number(m).rightJustified(2, '0');
            const QByteArray anterior = QByteArray::number(m - 1).rightJustified(2, '0');
            periodo(mes.constData(), "2019", "ABERTA", anterior.constData(), "2019");
            corre(mes.constData(), Processamento::Mensal);
            if (m == 5) {
                if (a == Adiantamento::DigitadoEmMaio) decimoDigitado(kPrincipal, "05", "1550");
                if (o == Ordem::RescisaoAntes) lancaDecimo(kSegundo, "05");
                corre("05");
            }
        }
        periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
        periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
        corre("13", Processamento::Decimo);
        lancamento(kPrincipal, "13", "2019", "205", "N", "D", "0", 1, 1, 2);
        corre("13");
        if (o != Ordem::RescisaoAntes) {
            if (o == Ordem::DecimoFechadoAntes) fecha("13");
            corre("14", Processamento::Complementar);
            lancaDecimo(kSegundo, "14");
            corre("14");
        }
        return ditos.join(L("\n"));
    }
    // The person's INSS and income tax on his thirteenth over the year:
    // 995 and 996 of the months and of 14/2019, 998 and 999 of 13/2019.
    QString impostosDoDecimo() {
        const Decimal inss = Decimal::parse(soma(L("'04', '05', '14'"), "'995'")) + Decimal::parse(soma(L("'13'"), "'998'"));
        const Decimal irrf = Decimal::parse(soma(L("'04', '05', '14'"), "'996'")) + Decimal::parse(soma(L("'13'"), "'999'"));
        return inss.rescaled(2).toString() + L("|") + irrf.rescaled(2).toString();
    }
    QString porFolha() {
        QStringList r;
        for (const char* m : {"04", "05", "14", "13"})
            r << L("%1: %2").arg(L(m), pelaFolha(kPrincipal, m).join(L(", ")));
        r << L("second's 05: ") + pelaFolha(kSegundo, "05").join(L(", "))
          << L("second's 14: ") + pelaFolha(kSegundo, "14").join(L(", "));
        return r.join(L(" | "));
    }
};

}  // namespace

// The stayer's thirteenth, 3.100,00, partly advanced during the year (the
// birth month's, whole, in May; or 1.550,00 typed into May, or into April)
// and the rest paid by 13/2019, which takes the advance back by 205; the
// second bond's rescission, 1.291,67. The person's thirteenth is 4.391,67:
// INSS 11 %, 483,08, and income tax 22,5 % of 3.908,59 less 636,13, 243,30;
// the same whatever the order of the payments, and nothing named as owed by
// him beyond it.
// The faults. 13/2019 reckons the person's thirteenth on its own 200 plus
// the whole 995/996 base of the month of the other bond's rescission, and
// an advance of the stayer's own paid in that month is in both:
// - birth month in May, the rescission first: the totals are right, but
//   13/2019 names "999 527,61" as owed by him;
// - birth month in May, 13/2019 closed first: the rescission withholds
//   116,21 of income tax for 179,17: 62,96 neither withheld nor named;
// - typed into May: 642,34|587,96 rescission first, 483,08|243,30 with
//   13/2019 closed first, 607,08|243,30 with it open;
// - typed into April: 607,08 of INSS rescission first or 13/2019 open,
//   483,08 with it closed: 124,00 by the order alone.
TEST_F(AdiantamentoDeQuemFica, ThePersonsThirteenthIsTaxedOnceOverHisBondsWhateverTheAdvanceAndTheOrder) {
    struct Caso {
        const char* nome;
        Adiantamento adiantamento;
        Ordem ordem;
    };
    const Caso casos[] = {
        {"birth month in May, the rescission first", Adiantamento::AniversarioEmMaio, Ordem::RescisaoAntes},
        {"birth month in May, 13/2019 closed first", Adiantamento::AniversarioEmMaio, Ordem::DecimoFechadoAntes},
        {"birth month in May, 13/2019 open first", Adiantamento::AniversarioEmMaio, Ordem::DecimoAbertoAntes},
        {"typed into May, the rescission first", Adiantamento::DigitadoEmMaio, Ordem::RescisaoAntes},
        {"typed into May, 13/2019 closed first", Adiantamento::DigitadoEmMaio, Ordem::DecimoFechadoAntes},
        {"typed into May, 13/2019 open first", Adiantamento::DigitadoEmMaio, Ordem::DecimoAbertoAntes},
        {"typed into April, the rescission first", Adiantamento::DigitadoEmAbril, Ordem::RescisaoAntes},
        {"typed into April, 13/2019 closed first", Adiantamento::DigitadoEmAbril, Ordem::DecimoFechadoAntes},
        {"typed into April, 13/2019 open first", Adiantamento::DigitadoEmAbril, Ordem::DecimoAbertoAntes},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString ditos = paga(c.adiantamento, c.ordem);
        EXPECT_EQ(T(impostosDoDecimo()), "483.08|243.30") << T(porFolha());
        EXPECT_FALSE(ditos.contains(L("não descontados"))) << T(ditos);
    }
}

}  // namespace test_AuditoriaDecimoDoMes
