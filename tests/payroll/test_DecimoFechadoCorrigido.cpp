// A thirteenth's payroll closed, then a payroll of its year made to pay a
// thirteenth above the year's: the runs (and the employee form's save) name
// the 200 of the open payrolls that pay above it, with what is still owed of
// each, and the clerk corrects them to the letter and runs them again. Each
// case is judged only by what every payroll of the year paid against what is
// due, once all he was told is done, whatever order he took; the year's
// payrolls run again then name nothing, and the closed payroll's rows stay
// byte for byte as they were. A disabled test's comment says the steps, what
// was paid and what is right.
#include <functional>
#include <string>

#include "payroll/DecimoFechadoFixture.h"
#include "payroll/SalvaNoCadastro.h"

namespace test_DecimoFechadoCorrigido {

using folha::Processamento;

namespace {

class DecimoFechadoCorrigido : public DecimoFechadoFixture {
protected:
    // Every open payroll of the year but the thirteenth's run again: what
    // they name of 13/2019, to pay or to correct.
    QStringList nomeadoDeNovo() {
        QStringList r;
        for (const QString& m : linhas(L("SELECT MES FROM PARAMETROS WHERE ANO = '2019' AND MES <> '13' AND"
                                         " SITUACAO = 'ABERTA' ORDER BY MES"))) {
            const folha::RelatorioFolha x = calculaMes(m);
            for (const QString& d : x.decimosAPagar + x.decimosAcimaDoAno) r << m + L(": ") + d;
        }
        return r;
    }
    // What he did as told: a correction the runs named again before he came
    // to it (one bond corrected, June's run names the other still) he finds
    // done when he does; a payment is one each time.
    QStringList feitos() const {
        QStringList r;
        for (const QString& x : pagos)
            if (!x.contains(QLatin1String("devido")) || !r.contains(x)) r << x;
        return r;
    }
    void aniversario(const char* id, bool liga) {
        exec(L("UPDATE MENSAL SET DECIMO_ANIV = ? WHERE IDSERVIDOR = ? AND MES = '06' AND ANO = '2019'"),
             {L(liga ? "S" : "N"), L(id)});
    }
    // An advance of the thirteenth typed on the employee form of the month and
    // saved, the birth month's thirteenth switched off and its row deleted
    // there first when `corrige`: what the form said.
    QString adiantamentoPeloCadastro(const char* mes, const char* valor, const char* id = kId, bool corrige = false) {
        const Decimal v = Decimal::parse(L(valor)).rescaled(2);
        return SalvaNoCadastro(conexao(), L(id), L(mes), [v, corrige](TdmServidores& dm) {
                   dataset::DataSet& f = dm.cdsFinanceiro();
                   if (corrige) {
                       dm.cdsMensal().fieldByName(L("DECIMO_ANIV")).setAsString(L("N"));
                       if (f.locate(L("IDEVENTO"), L("200"))) f.remove();
                   }
                   f.append();
                   f.fieldByName(L("IDEVENTO")).setAsString(L("200"));
                   f.fieldByName(L("AUTOMATICA")).setAsString(L("N"));
                   f.fieldByName(L("TIPO")).setAsString(L("C"));
                   f.fieldByName(L("N_VALOR")).setValue(db::Value{v});
                   f.fieldByName(L("I_PRAZO")).setValue(db::Value{qint64(1)});
                   f.fieldByName(L("I_PRAZOT")).setValue(db::Value{qint64(1)});
                   f.post();
               })
            .join(u'\n');
    }
    // A complementary payroll of July paying the bond 200 as typed, run, and
    // left without following what its run says.
    void complementarSemSeguir(const char* id, const char* valor) {
        const QByteArray f = QByteArray::number(proxima++);
        periodo(f.constData(), "2019", "ABERTA", "07", "2019", "07", "2019");
        calculaMes(L(f.constData()), Processamento::Complementar);
        lancamento(id, f.constData(), "2019", "200", "N", "C", valor, 1, 1, 2);
        calculaMes(L(f.constData()));
    }
};

}  // namespace

// 13/2019 run and closed, then the year made to pay a thirteenth it already
// paid, the clerk running the payrolls given and doing what each run and
// each save tells him. Due: 3.100,00 (2.000,00 the main bond); 11/12,
// 2.841,67, with a month not worked.
// - the birth month switched on in June and 500,00 paid by 14/2019, both
//   after 13/2019 (3.100,00) closed: both named, 3.100,00 and 500,00, owed
//   nothing;
// - the birth month's 3.100,00 taken back by 13/2019 (205), then 500,00 paid
//   by 14/2019: June's 200 named owing 2.600,00 (the run's own first);
// - ... and 14/2019 and 15/2019 paying 500,00 each: June owing 2.100,00;
// - ... and 14/2019 paying 500,00 and a leave over June: nothing above, the
//   2.341,67 13/2019 no longer pays named to pay;
// - June run again twice before he corrects it, then corrected;
// - 500,00 paid by 14/2019 before 13/2019, which took it back, both closed,
//   then the birth month switched on: June named owing nothing (the closed
//   complementary payroll cannot be corrected, and need not be);
// - the main bond's birth month switched on: named on the main bond; so too
//   with the second bond dismissed on 20/07, its rescission paid (7/12);
// - a leave over July once 13/2019, which took June's birth month back,
//   closed: June named owing 2.841,67, typed there;
// - 500,00 paid by 14/2019 and taken back by 13/2019, then a leave over
//   July: 14/2019's 200 named owing 241,67;
// - June and July held by May's run once 13/2019 (3.100,00) closed, the
//   birth month switched on in June while held, June run: named owing
//   nothing;
// - the birth month switched on, then a leave over May typed late, which
//   holds June and July: June's 2.841,67 named owing nothing once the months
//   are run as May names them (13/2019's 258,33 above 11/12 stays as it is);
// - a leave over June and an advance of 1.550,00 typed there in place of
//   the birth month 13/2019 took back: 2.841,67 named to pay;
// - both bonds' birth months switched on: each named on its bond;
// - the birth month switched on through the employee form of June (of the
//   second bond too), whose message names it; an advance typed on the form
//   of July (June's birth month taken back: June named owing 2.100,00) or of
//   June;
// - dismissed on 20/07 once 13/2019, which took June's birth month back,
//   closed: nothing named, July's rescission takes back what June paid
//   above 7/12 (1.808,33);
// - named by June's or July's run and corrected on June's employee form,
//   whose save then names nothing.
TEST_F(DecimoFechadoCorrigido, WhatAnOpenPayrollPaysAboveTheClosedThirteenthCorrectedAsToldEndsTheYearAtItsThirteenth) {
    struct Caso {
        const char* nome;
        NoAno x;
        bool segundo;                          // a second bond, main 00000006
        std::function<void()> antes;           // before April is run
        std::function<void()> antesDoDecimo;   // after April to July, before 13/2019 is run
        std::function<void()> fechado;         // once 13/2019 closed
        QStringList meses;                     // what the clerk runs then
        QStringList nomeados;                  // what he was told and did
        const char* ano;
        std::function<QString()> peloCadastro = {};   // once 13/2019 closed: a save, what it said
    };
    const Caso casos[] = {
        {"the birth month switched on and 14/2019 paying 500,00", NoAno::Nada, false, {}, {},
         [this] {
             aniversario(kId, true);
             complementarSemSeguir(kId, "500");
         },
         {L("06")},
         {L("06/2019 00000005 (200 3.100,00; devido 0,00)"), L("14/2019 00000005 (200 500,00; devido 0,00)")},
         "00000005 3100.00"},
        {"the birth month taken back, then 14/2019 paying 500,00", NoAno::Aniversario, false, {}, {},
         [this] { complementarSemSeguir(kId, "500"); }, {L("14")},
         {L("06/2019 00000005 (200 3.100,00; devido 2.600,00)")}, "00000005 3100.00"},
        {"June run again twice before it is corrected", NoAno::Nada, false, {}, {},
         [this] {
             aniversario(kId, true);
             for (int i = 0; i < 2; ++i)
                 EXPECT_EQ(T(calculaMes(L("06")).decimosAcimaDoAno), "06/2019 00000005 (200 3.100,00; devido 0,00)");
         },
         {L("06")}, {L("06/2019 00000005 (200 3.100,00; devido 0,00)")}, "00000005 3100.00"},
        {"14/2019's 500,00 taken back and closed, then the birth month", NoAno::Nada, false, {},
         [this] { complementarSemSeguir(kId, "500"); },
         [this] {
             fecha("14");
             aniversario(kId, true);
         },
         {L("06")}, {L("06/2019 00000005 (200 3.100,00; devido 0,00)")}, "00000005 3100.00"},
        {"the main bond's birth month switched on", NoAno::Nada, true, {}, {},
         [this] { aniversario(kPrincipal, true); }, {L("06")},
         {L("06/2019 00000006 (200 2.000,00; devido 0,00)")}, "00000005 3100.00; 00000006 2000.00"},
        {"a leave over July, June's birth month taken back", NoAno::Aniversario, false, {}, {},
         [this] { licenca("2019-07-01", "2019-08-01"); }, {L("07")},
         {L("06/2019 00000005 (200 3.100,00; devido 2.841,67)")}, "00000005 2841.67"},
        {"a leave over July, 14/2019's 500,00 taken back", NoAno::Nada, false, {},
         [this] { complementarSemSeguir(kId, "500"); }, [this] { licenca("2019-07-01", "2019-08-01"); },
         {L("07")}, {L("14/2019 00000005 (200 500,00; devido 241,67)")}, "00000005 2841.67"},
        {"June and July held by May, the birth month switched on in June held", NoAno::Nada, false, {}, {},
         [this] {
             seguraJunho();
             aniversario(kId, true);
         },
         {L("06")}, {L("06/2019 00000005 (200 3.100,00; devido 0,00)")}, "00000005 3100.00"},
        {"the birth month taken back, then 14/2019 and 15/2019 paying 500,00 each", NoAno::Aniversario, false, {},
         {},
         [this] {
             complementarSemSeguir(kId, "500");
             complementarSemSeguir(kId, "500");
         },
         {L("14"), L("15")}, {L("06/2019 00000005 (200 3.100,00; devido 2.100,00)")}, "00000005 3100.00"},
        {"the second bond's birth month switched on, the main bond's taken back", NoAno::Nada, true, {},
         [this] {
             aniversario(kPrincipal, true);
             for (const char* m : {"06", "07"}) calculaMes(L(m));
         },
         [this] { aniversario(kId, true); }, {L("06")}, {L("06/2019 00000005 (200 3.100,00; devido 0,00)")},
         "00000005 3100.00; 00000006 2000.00"},
        {"the birth month taken back, 14/2019 paying 500,00 and a leave over June", NoAno::Aniversario, false, {},
         {},
         [this] {
             complementarSemSeguir(kId, "500");
             licenca("2019-06-01", "2019-07-01");
         },
         {L("06")}, {L("13/2019 00000005 (200 2.341,67)")}, "00000005 2841.67"},
        {"an advance of 1.000,00 typed into July on its employee form, June's birth month taken back",
         NoAno::Aniversario, false, {}, {}, {}, {L("07")},
         {L("06/2019 00000005 (200 3.100,00; devido 2.100,00)")}, "00000005 3100.00",
         [this] { return adiantamentoPeloCadastro("07", "1000"); }},
        {"an advance of 1.550,00 typed into June on its employee form", NoAno::Nada, false, {}, {}, {}, {L("06")},
         {L("06/2019 00000005 (200 1.550,00; devido 0,00)")}, "00000005 3100.00",
         [this] { return adiantamentoPeloCadastro("06", "1550"); }},
        {"the birth month taken back, then a leave over June and an advance typed there instead",
         NoAno::Aniversario, false, {}, {},
         [this] {
             licenca("2019-06-01", "2019-07-01");
             aniversario(kId, false);
             exec(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = '06' AND IDEVENTO = '200'"), {L(kId)});
             lancamento(kId, "06", "2019", "200", "N", "C", "1550", 1, 1, 2);
         },
         {L("06")}, {L("13/2019 00000005 (200 2.841,67)")}, "00000005 2841.67"},
        {"both bonds' birth months switched on", NoAno::Nada, true, {}, {},
         [this] {
             aniversario(kId, true);
             aniversario(kPrincipal, true);
         },
         {L("06")},
         {L("06/2019 00000005 (200 3.100,00; devido 0,00)"), L("06/2019 00000006 (200 2.000,00; devido 0,00)")},
         "00000005 3100.00; 00000006 2000.00"},
        {"the second bond's birth month switched on through its employee form", NoAno::Nada, true, {}, {}, {}, {},
         {L("06/2019 00000005 (200 3.100,00; devido 0,00)")}, "00000005 3100.00; 00000006 2000.00",
         [this] {
             return SalvaNoCadastro(conexao(), L(kId), L("06"), [](TdmServidores& dm) {
                        dm.cdsMensal().fieldByName(L("DECIMO_ANIV")).setAsString(L("S"));
                    }).join(u'\n');
         }},
        {"a leave over July, June named owing 2.841,67, corrected on June's employee form", NoAno::Aniversario,
         false, {}, {},
         [this] {
             licenca("2019-07-01", "2019-08-01");
             EXPECT_EQ(T(calculaMes(L("07")).decimosAcimaDoAno), "06/2019 00000005 (200 3.100,00; devido 2.841,67)");
             const QString form = adiantamentoPeloCadastro("06", "2841.67", kId, true);
             EXPECT_FALSE(form.contains(L("13/2019 0")) || form.contains(L("devido"))) << qPrintable(form);
         },
         {L("07")}, {}, "00000005 2841.67"},
        {"a dismissal on 20/07 typed once 13/2019, which took June's birth month back, closed",
         NoAno::Aniversario, false, {}, {}, [this] { demissao("2019-07-20"); }, {L("07")}, {}, "00000005 1808.33"},
        {"the birth month switched on, then a leave over May holding June and July", NoAno::Nada, false, {}, {},
         [this] {
             aniversario(kId, true);
             licenca("2019-05-01", "2019-06-01");
         },
         {L("05")}, {L("06/2019 00000005 (200 2.841,67; devido 0,00)")}, "00000005 3100.00"},
        {"the second bond dismissed on 20/07, its rescission paid, then the main bond's birth month", NoAno::Nada,
         true, {},
         [this] {
             demissao("2019-07-20");
             balconista({L("07")});
         },
         [this] { aniversario(kPrincipal, true); }, {L("06")},
         {L("06/2019 00000006 (200 2.000,00; devido 0,00)")}, "00000005 1808.33; 00000006 2000.00"},
        {"named by June's run, corrected on June's employee form", NoAno::Nada, false, {}, {},
         [this] {
             aniversario(kId, true);
             EXPECT_EQ(T(calculaMes(L("06")).decimosAcimaDoAno), "06/2019 00000005 (200 3.100,00; devido 0,00)");
             const QString form = SalvaNoCadastro(conexao(), L(kId), L("06"), [](TdmServidores& dm) {
                                      dm.cdsMensal().fieldByName(L("DECIMO_ANIV")).setAsString(L("N"));
                                  }).join(u'\n');
             EXPECT_FALSE(form.contains(L("13/2019 0")) || form.contains(L("devido"))) << qPrintable(form);
         },
         {L("07")}, {}, "00000005 3100.00"},
        {"the birth month switched on through June's employee form", NoAno::Nada, false, {}, {}, {}, {},
         {L("06/2019 00000005 (200 3.100,00; devido 0,00)")}, "00000005 3100.00",
         [this] {
             return SalvaNoCadastro(conexao(), L(kId), L("06"), [](TdmServidores& dm) {
                        dm.cdsMensal().fieldByName(L("DECIMO_ANIV")).setAsString(L("S"));
                    }).join(u'\n');
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::function<void()> antes = c.antes;
        if (c.segundo) antes = [this] { segundoVinculo(); };
        prepara(c.x, antes);
        pagos.clear();
        proxima = 14;
        if (c.antesDoDecimo) c.antesDoDecimo();
        decimoDaPessoa();
        fechaSePuder("13");
        ASSERT_TRUE(fechada("13")) << recusa("13").toStdString();
        const std::string fechado = decimoFechado();
        if (c.fechado) c.fechado();
        if (c.peloCadastro) {
            const QString form = c.peloCadastro();
            EXPECT_TRUE(form.contains(L("fechada, que fica como está: 13/2019"))) << qPrintable(form);
            pagaOQueManda(form);
        }
        const Ditos ditos = balconista(c.meses);
        EXPECT_EQ(T(feitos()), T(c.nomeados)) << avisos(ditos);
        EXPECT_EQ(declarado(), c.ano) << doAno() << "\n" << avisos(ditos);
        EXPECT_EQ(T(nomeadoDeNovo()), "") << doAno();
        EXPECT_EQ(declarado(), c.ano) << doAno();
        EXPECT_EQ(decimoFechado(), fechado);
    }
}

// 13/2019 right and closed; an open payroll of its year then runs again
// with an unrelated change (a 300 of 500,00 typed into July), or his July
// saved on the employee form: nothing of 13/2019 is named, for an employee
// whose birth month's thirteenth, or an advance typed into June, 13/2019
// took back (205), or whose 13/2019 paid all; admitted on 01/03/2019
// (10/12, 2.583,33, other than whole); with a second bond whose birth month
// 13/2019 took back; or with June and July held by May's run ("SUSTADO")
// once 13/2019 closed, then run.
TEST_F(DecimoFechadoCorrigido, AnUnrelatedChangeToAnOpenPayrollNamesNothingOfARightClosedThirteenth) {
    struct Caso {
        const char* nome;
        NoAno x;
        bool formulario;
        std::function<void()> antes;     // before April is run
        std::function<void()> fechado;   // once 13/2019 closed
        const char* ano;
    };
    const auto admitido = [this] {
        exec(L("UPDATE SERVIDORES SET D_ADMISSAO = '2019-03-01' WHERE IDSERVIDOR = ?"), {L(kId)});
    };
    const Caso casos[] = {
        {"the birth month taken back, July run", NoAno::Aniversario, false, {}, {}, "00000005 3100.00"},
        {"an advance taken back, July run", NoAno::Adiantamento, false, {}, {}, "00000005 3100.00"},
        {"nothing in June, July run", NoAno::Nada, false, {}, {}, "00000005 3100.00"},
        {"the birth month taken back, July saved on the form", NoAno::Aniversario, true, {}, {}, "00000005 3100.00"},
        {"an advance taken back, July saved on the form", NoAno::Adiantamento, true, {}, {}, "00000005 3100.00"},
        {"admitted in March, July run", NoAno::Nada, false, admitido, {}, "00000005 2583.33"},
        {"admitted in March, the birth month taken back, July saved on the form", NoAno::Aniversario, true,
         admitido, {}, "00000005 2583.33"},
        {"the main bond's birth month taken back, July run", NoAno::Nada, false,
         [this] {
             segundoVinculo();
             aniversario(kPrincipal, true);
         },
         {}, "00000005 3100.00; 00000006 2000.00"},
        {"June and July held by May, the birth month taken back", NoAno::Aniversario, false, {},
         [this] { seguraJunho(); }, "00000005 3100.00"},
    };
    exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('300', 'GRATIFICAÇÃO', 'C', 0)"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        prepara(c.x, c.antes);
        pagos.clear();
        proxima = 14;
        decimoDaPessoa();
        fechaSePuder("13");
        ASSERT_TRUE(fechada("13"));
        ASSERT_EQ(declarado(), c.ano) << doAno();
        const std::string fechado = decimoFechado();
        if (c.fechado) c.fechado();
        lancamento(kId, "07", "2019", "300", "N", "C", "500", 1, 1);
        QString form;
        if (c.formulario) form = SalvaNoCadastro(conexao(), L(kId), L("07"), [](TdmServidores&) {}).join(u'\n');
        EXPECT_FALSE(form.contains(L("13/2019 0"))) << qPrintable(form);
        const Ditos ditos = balconista({L("06"), L("07")});
        EXPECT_EQ(T(pagos), "") << avisos(ditos);
        EXPECT_EQ(T(nomeadoDeNovo()), "") << doAno();
        EXPECT_EQ(declarado(), c.ano) << doAno();
        EXPECT_EQ(decimoFechado(), fechado);
    }
}

// 13/2019 paid all (3.100,00) and closed; a leave over June and an advance
// of 1.550,00 typed into June afterwards: June pays nothing of it and does
// not put it to the clerk to pay in a complementary payroll; nothing more is
// owed (13/2019 paid above the 2.841,67 due, which stays as it is).
TEST_F(DecimoFechadoCorrigido, AnAdvanceTypedIntoAMonthNotWorkedOnceTheThirteenthClosedIsNotPaidElsewhere) {
    prepara(NoAno::Nada);
    decimoDaPessoa();
    fechaSePuder("13");
    ASSERT_TRUE(fechada("13"));
    licenca("2019-06-01", "2019-07-01");
    lancamento(kId, "06", "2019", "200", "N", "C", "1550", 1, 1, 2);
    const Ditos ditos = balconista({L("06")});
    for (const auto& [m, r] : ditos) EXPECT_FALSE(r.naoPagos.join(u' ').contains(L("200"))) << m.toStdString();
    EXPECT_EQ(T(pagos), "") << avisos(ditos);
    EXPECT_EQ(declarado(), "00000005 3100.00") << doAno();
}

// Dismissed on 20/07, the clerk posting 200 as July told him: July's
// rescission pays 1.808,33 (7/12); 13/2019 run (nothing for him, "DEMITIDO")
// and closed. The birth month's thirteenth is then switched on in June
// (June still open) and June run, the clerk following what it says: June
// pays 3.100,00 and names July, whose rescission takes off what the year
// paid of the thirteenth; July run again takes back what June paid above
// its 1.808,33, and the year ends there, however often July is run.
TEST_F(DecimoFechadoCorrigido, AThirteenthPaidAfterTheRescissionOfABondDismissedInTheYearIsTakenBack) {
    for (const bool julhoDeNovo : {false, true}) {
        SCOPED_TRACE(julhoDeNovo ? "July run again besides" : "as told");
        prepara(NoAno::Nada);
        pagos.clear();
        proxima = 14;
        demissao("2019-07-20");
        balconista({L("07")});
        ASSERT_EQ(declarado(), "00000005 1808.33") << doAno();
        decimoDaPessoa();
        fechaSePuder("13");
        ASSERT_TRUE(fechada("13"));
        aniversario(kId, true);
        const Ditos ditos = balconista(julhoDeNovo ? QStringList{L("06"), L("07")} : QStringList{L("06")});
        EXPECT_EQ(declarado(), "00000005 1808.33") << doAno() << "\n" << avisos(ditos);
    }
}

}  // namespace test_DecimoFechadoCorrigido
