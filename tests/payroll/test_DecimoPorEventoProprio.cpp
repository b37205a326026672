// An advance of the thirteenth paid by an event of the organisation's own
// (201, a credit on the bases of 995, 996 and of 205), in the year's other
// corners: typed after the thirteenth's payroll ran, in a complementary
// payroll, beside the birth month's thirteenth, on a second bond, typed as
// a debit or on one base only, a 205 typed by hand, a dismissal. Each case
// is judged by every payroll's own 200/201/205/994 to 999 and the year's
// totals once every message was followed: the year pays the thirteenth
// once and withholds the tables on it, or a run names the difference.
#include <functional>
#include <map>
#include <string>

#include "payroll/DecimoFechadoFixture.h"
#include "payroll/SalvaNoCadastro.h"

namespace test_DecimoPorEventoProprio {

using folha::Processamento;

namespace {

class DecimoPorEventoProprio : public DecimoFechadoFixture {
protected:
    // Every payroll's 200, 201, 205 and 994 to 999 of the bond.
    std::string comAdiantamento(const char* id = kId) { return doDecimoCom(id, L("201")); }
    // Every open payroll of 2019 run again: what they name of the thirteenth.
    std::string nomeiamAinda() {
        QStringList r;
        for (const QString& m : linhas(L("SELECT MES FROM PARAMETROS WHERE ANO = '2019' AND SITUACAO = 'ABERTA'"
                                         " ORDER BY MES"))) {
            const folha::RelatorioFolha x = calculaMes(m);
            for (const QStringList* l : {&x.decimosSem205, &x.decimosForaDo205, &x.decimosAPagar,
                                         &x.decimosAcimaDoAno, &x.decimosAMaior, &x.retidosAMaior,
                                         &x.decimosADescontar})
                for (const QString& y : *l) r << m + L(": ") + y;
        }
        return r.join(L("; ")).toStdString();
    }
};

}  // namespace

// Salary 3.100,00 since 2010, born on 15/06; April to July run, 13/2019
// from July, SEFIP month December; the 2019 tables: the thirteenth of
// 3.100,00 owes INSS 341,00 and income tax 64,13. 201 is a credit on the
// bases of 995, 996 and 205 unless the row says otherwise; an advance of
// 1.550,00 by it owes INSS 124,00. Each row: how the year goes; what every
// payroll paid and withheld of the thirteenth once every message was
// followed. Then every open payroll run again names nothing of it, and the
// year paid 3.100,00 and withheld the tables on it.
TEST_F(DecimoPorEventoProprio, AnAdvanceByAnEventOfItsOwnIsTakenBackOnceWhereverTheYearPaidIt) {
    struct Caso {
        const char* nome;
        std::function<void()> ano;
        const char* folhas;
        const char* noAno = "3100.00|341.00|64.13";
    };
    const Caso casos[] = {
        {"13/2019 run, then 201 typed into July", [this] {
             evento201({"995", "996", "205"});
             prepara(NoAno::Nada);
             decimo();
             lancamento(kId, "07", "2019", "201", "N", "C", "1550", 1, 1, 2);
             balconista({L("07")});
         },
         "07: 201 1550.00 995 124.00 | 13: 200 3100.00 205 1550.00 998 217.00 999 64.13"},
        {"13/2019 run, then 201 typed into November", [this] {
             evento201({"995", "996", "205"});
             prepara(NoAno::Nada);
             ateDezembro();
             decimo();
             lancamento(kId, "11", "2019", "201", "N", "C", "1550", 1, 1, 2);
             balconista({L("11")});
         },
         "11: 201 1550.00 995 124.00 | 13: 200 3100.00 205 1550.00 998 217.00 999 64.13"},
        {"201 paid by a complementary payroll standing for June", [this] {
             evento201({"995", "996", "205"});
             prepara(NoAno::Nada);
             periodo("14", "2019", "ABERTA", "06", "2019", "06", "2019");
             proxima = 15;
             calculaMes(L("14"), Processamento::Complementar);
             lancamento(kId, "14", "2019", "201", "N", "C", "1550", 1, 1, 2);
             balconista({L("14")});
             calculaMes(L("13"), Processamento::Decimo);
             balconista({L("13")});
         },
         "13: 200 3100.00 205 1550.00 998 217.00 999 64.13 | 14: 201 1550.00 995 124.00"},
        {"201 on the bases of 995 and 205 alone", [this] {
             evento201({"995", "205"});
             prepara(NoAno::Nada);
             lancamento(kId, "06", "2019", "201", "N", "C", "1550", 1, 1, 2);
             balconista({L("06")});
             calculaMes(L("13"), Processamento::Decimo);
             balconista({L("13")});
         },
         "06: 201 1550.00 995 124.00 | 13: 200 3100.00 205 1550.00 998 217.00 999 64.13"},
        // Dismissed on 20/11: 11/12 due, 2.841,67 (255,75 and 51,14);
        // November's rescission pays what June's 201 did not.
        {"201 in June, dismissed on 20/11", [this] {
             evento201({"995", "996", "205"});
             prepara(NoAno::Nada);
             lancamento(kId, "06", "2019", "201", "N", "C", "1550", 1, 1, 2);
             calculaMes(L("06"));
             ateDezembro();
             demissao("2019-11-20");
             lancamento(kId, "11", "2019", "200", "S", "C", "0", 999, 999, 2);
             balconista({L("11")});
             calculaMes(L("13"), Processamento::Decimo);
             balconista({L("13")});
         },
         "06: 201 1550.00 995 124.00 | 11: 200 1291.67 995 131.75 996 51.14", "2841.67|255.75|51.14"},
        {"201 in June, 13/2019 run, then dismissed on 20/12", [this] {
             evento201({"995", "996", "205"});
             prepara(NoAno::Nada);
             lancamento(kId, "06", "2019", "201", "N", "C", "1550", 1, 1, 2);
             calculaMes(L("06"));
             ateDezembro();
             decimo();
             demissao("2019-12-20");
             lancamento(kId, "12", "2019", "200", "S", "C", "0", 999, 999, 2);
             balconista({L("12")});
         },
         "06: 201 1550.00 995 124.00 | 12: 200 1550.00 995 217.00 996 64.13 | 13: 200 1550.00 205 1550.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        pagos.clear();
        proxima = 14;
        com205();
        c.ano();
        EXPECT_EQ(comAdiantamento(), c.folhas) << emCadaFolha();
        EXPECT_EQ(recusa("13"), QString());
        EXPECT_EQ(nomeiamAinda(), "");
        EXPECT_EQ(comAdiantamento(), c.folhas) << "run again";
        const std::string noAno = pagoNoAno({L(kId)});
        EXPECT_EQ(noAno, c.noAno);
        EXPECT_EQ(noAno, nasTabelas(noAno));
    }
}

// The same person on two bonds: the main bond 00000006 (2.000,00), the
// advance by 201 on the second, 00000005, in June. 13/2019 takes it back on
// the second bond; the person's thirteenth, 5.100,00, is taxed once, on the
// main bond's rows; the year's amounts the returns read declare each
// bond's thirteenth once.
TEST_F(DecimoPorEventoProprio, AnAdvanceByAnEventOfItsOwnOnASecondBondIsTheThirteenthOfThatBondOnce) {
    com205();
    evento201({"995", "996", "205"});
    prepara(NoAno::Nada, [this] { segundoVinculo(); });
    lancamento(kId, "06", "2019", "201", "N", "C", "1550", 1, 1, 2);
    balconista({L("06")});
    calculaMes(L("13"), Processamento::Decimo);
    balconista({L("13")});
    EXPECT_EQ(comAdiantamento() + " || " + comAdiantamento(kPrincipal),
              "06: 201 1550.00 | 13: 200 3100.00 205 1550.00 || 06: 995 124.00 | 13: 200 2000.00 998 437.00 999 385.15");
    EXPECT_EQ(recusa("13"), QString());
    EXPECT_EQ(declarado(), "00000005 3100.00; 00000006 2000.00");
    const std::string noAno = pagoNoAno({L(kId), L(kPrincipal)});
    EXPECT_EQ(noAno, "5100.00|561.00|385.15");
    EXPECT_EQ(noAno, nasTabelas(noAno));
}

// 13/2019 ran and closed (200 3.100,00, 341,00 and 64,13); then an advance
// of 1.550,00 is typed into an open month and that month run. The year now
// pays 4.650,00 of a 3.100,00 thirteenth: the month's run names what it paid
// above the year's due, as it names a 200 ("07/2019 00000005 (200 1.550,00;
// devido 0,00)", corrected there as told), a 201 to be taken back by 205,
// with the taxes withheld above the due on it.
TEST_F(DecimoPorEventoProprio, AnAdvanceByAnEventOfItsOwnAfterTheThirteenthsPayrollClosedIsNamed) {
    struct Caso {
        const char* nome;
        const char* mes;
        const char* evento;
        const char* nomeados;   // what the month's run named of the closed 13/2019
        const char* folhas;
        const char* noAno;
    };
    const Caso casos[] = {
        {"200 typed into July", "07", "200", "07/2019 00000005 (200 1.550,00; devido 0,00)",
         "13: 200 3100.00 998 341.00 999 64.13", "3100.00|341.00|64.13"},
        {"201 typed into July", "07", "201", "13/2019 00000005 (205 1.550,00); 13/2019 00000005 (998 170,50; 999 230,90)",
         "07: 201 1550.00 995 170.50 996 230.90 | 13: 200 3100.00 998 341.00 999 64.13", "4650.00|511.50|295.03"},
        {"201 typed into November", "11", "201",
         "13/2019 00000005 (205 1.550,00); 13/2019 00000005 (998 170,50; 999 230,90)",
         "11: 201 1550.00 995 170.50 996 230.90 | 13: 200 3100.00 998 341.00 999 64.13", "4650.00|511.50|295.03"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        pagos.clear();
        proxima = 14;
        com205();
        evento201({"995", "996", "205"});
        prepara(NoAno::Nada);
        if (QByteArray(c.mes) > "07") ateDezembro();
        decimo();
        fecha("13");
        lancamento(kId, c.mes, "2019", c.evento, "N", "C", "1550", 1, 1, 2);
        const Ditos ditos = balconista({L(c.mes)});
        QStringList nomeados;
        for (const auto& [m, r] : ditos) nomeados << r.decimosAcimaDoAno << r.decimosADescontar << r.retidosNoDecimoFechado;
        nomeados.removeDuplicates();
        EXPECT_EQ(T(nomeados), c.nomeados) << avisos(ditos);
        EXPECT_EQ(comAdiantamento(), c.folhas) << emCadaFolha();
        EXPECT_EQ(pagoNoAno({L(kId)}), c.noAno);
    }
}

// 205 registered and 201 left out of its base: 13/2019 holds him, named
// "00000005 (201 1.550,00)". The clerk types 205 by hand into 13/2019
// ("Lançar Débito", 205, "Valor" 1.550,00), as a typed 205 releases the
// hold, and saves him in the employee form logged into 13/2019, or runs
// it. 13/2019 pays 200 3.100,00 and 205 1.550,00: the year paid 3.100,00 of
// the thirteenth (June's 201 and 13/2019's 200, less the 205), and owes
// 341,00 and 64,13 on it, 217,00 and 64,13 of them in 13/2019; or the save
// or the run names what it withheld above, or "Parâmetros" refuses to
// close 13/2019 until 201 is on 205's base, and then it is so.
TEST_F(DecimoPorEventoProprio, A205TypedByHandForAnAdvanceOutside205sBaseLeavesTheYearsTaxesOnWhatItPaid) {
    for (const bool peloFormulario : {true, false}) {
        SCOPED_TRACE(peloFormulario ? "saved in the employee form" : "13/2019 run");
        pagos.clear();
        com205();
        evento201({"995", "996"});
        prepara(NoAno::Nada);
        lancamento(kId, "06", "2019", "201", "N", "C", "1550", 1, 1, 2);
        calculaMes(L("06"));
        const folha::RelatorioFolha r = calculaMes(L("13"), Processamento::Decimo);
        ASSERT_EQ(T(r.decimosForaDo205), "00000005 (201 1.550,00)") << qPrintable(r.avisos());
        lancamento(kId, "13", "2019", "205", "N", "D", "1550", 1, 1, 2);
        QString avisos;
        bool acima = false;
        if (peloFormulario) {
            avisos = SalvaNoCadastro(conexao(), L(kId), L("13"), [](TdmServidores&) {}).join(u'\n');
            acima = avisos.contains(L("acima do devido"));
        } else {
            const folha::RelatorioFolha x = calculaMes(L("13"));
            avisos = x.avisos();
            acima = !x.retidosAMaior.isEmpty() || !x.decimosAMaior.isEmpty();
        }
        const std::string noAno = pagoNoAno({L(kId)});
        const QString fecha = recusa("13");
        EXPECT_TRUE(acima || !fecha.isEmpty() ||
                    (comAdiantamento() == "06: 201 1550.00 995 124.00 | 13: 200 3100.00 205 1550.00 998 217.00 999 64.13" &&
                     noAno == "3100.00|341.00|64.13"))
            << comAdiantamento() << " | year " << noAno << " | said: " << qPrintable(avisos) << " | closes: "
            << qPrintable(fecha);
        if (fecha.isEmpty()) continue;
        // Held as told: 201 put on 205's base, 13/2019 run again.
        exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('205', '201')"));
        calculaMes(L("13"));
        EXPECT_EQ(comAdiantamento(), "06: 201 1550.00 995 124.00 | 13: 200 3100.00 205 1550.00 998 217.00 999 64.13");
        EXPECT_EQ(pagoNoAno({L(kId)}), "3100.00|341.00|64.13");
        EXPECT_EQ(recusa("13"), QString());
    }
}

// 205 registered; 201 on 205's base beside 200, so that the thirteenth's
// payroll takes it back, but left out of the base a tax of his thirteenth
// reads: 995's for his INSS, 994's for his own regime's (11 %), 996's for
// his income tax where it is not taken from the INSS row's base (he is on
// the own regime). June withholds nothing of the thirteenth on it there.
// 13/2019 pays 200 3.100,00 and takes the advance back by 205, 1.550,00;
// the year paid 3.100,00 of the thirteenth and withholds on it the tables,
// 341,00 (INSS or own regime alike) and 64,13; or a run names the
// difference, or "Parâmetros" refuses to close 13/2019. Where it holds him,
// the clerk does as told: 201 put on the base of 205 and of those of 994,
// 995 and 996 that leave it out, June and then 13/2019 run again; the year
// ends as it does with 201 on all of them from the start, where nothing is
// held and June withholds on it.
TEST_F(DecimoPorEventoProprio, AnAdvanceOn205sBaseAloneOrOnOneTaxsBaseIsTakenBackAndTaxedOnce) {
    struct Caso {
        const char* nome;
        const char* chaves;   // his switches, as mensal() takes them
        std::vector<const char*> bases;
    };
    const Caso casos[] = {
        {"on the INSS, 201 on 205's base alone", "SIT", {"205"}},
        {"on the INSS, 201 on the bases of 996 and 205", "SIT", {"996", "205"}},
        {"on the INSS, 201 on the bases of 994, 995, 996 and 205", "SIT", {"994", "995", "996", "205"}},
        {"on the own regime, 201 on the bases of 995, 996 and 205", "SRT", {"995", "996", "205"}},
        {"on the own regime, 201 on the bases of 994, 995 and 205", "SRT", {"994", "995", "205"}},
        {"on the own regime, 201 on the bases of 994, 995, 996 and 205", "SRT", {"994", "995", "996", "205"}},
    };
    // With 201 on all of them, by his switches.
    const std::map<std::string, std::string> emTodas = {
        {"SIT", "06: 201 1550.00 995 124.00 | 13: 200 3100.00 205 1550.00 998 217.00 999 64.13"},
        {"SRT", "06: 201 1550.00 994 170.50 | 13: 200 3100.00 205 1550.00 997 170.50 999 64.13"},
    };
    const char* const noAno = "3100.00|341.00|64.13";
    // The year's thirteenth and what it withheld on it: "paid|contribution|income tax".
    const auto doAno = [this] {
        db::Transaction t(conexao(), {.readOnly = true});
        const auto pago = folha::anodecimo::PagoNoAno(t, L("2019"), {L(kId)});
        t.commit();
        Decimal decimo = Decimal::fromCents(0), contribuicao = decimo, imposto = decimo;
        for (const auto& [id, d] : pago) {
            decimo += d.pago;
            for (const auto& [e, v] : d.retido) (e == L("996") || e == L("999") ? imposto : contribuicao) += v;
        }
        return (decimo.toString() + L("|") + contribuicao.toString() + L("|") + imposto.toString()).toStdString();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        pagos.clear();
        proxima = 14;
        com205();
        rppsDeOnzePorCento();
        evento201(c.bases);
        const QString chaves = L(c.chaves);
        prepara(NoAno::Nada, [&] {
            exec(L("UPDATE MENSAL SET DESCONTA_INSS = ?, DESCONTA_RPPS = ? WHERE IDSERVIDOR = ?"),
                 {chaves.contains(u'I') ? L("S") : L("N"), chaves.contains(u'R') ? L("S") : L("N"), L(kId)});
        });
        lancamento(kId, "06", "2019", "201", "N", "C", "1550", 1, 1, 2);
        Ditos ditos = balconista({L("06")});
        calculaMes(L("13"), Processamento::Decimo);
        ditos.merge(balconista({L("13")}));
        QStringList nomeados;
        for (const auto& [m, r] : ditos)
            nomeados << r.decimosSem205 << r.decimosForaDo205 << r.decimosAMaior << r.retidosAMaior << r.decimosAMenor;
        const std::string emTodasAsBases = emTodas.at(c.chaves);
        EXPECT_TRUE(!nomeados.isEmpty() || !recusa("13").isEmpty() || doAno() == noAno)
            << comAdiantamento() << " | year " << doAno() << " | " << avisos(ditos);
        if (c.bases.size() == 4) {
            EXPECT_EQ(T(nomeados), "") << avisos(ditos);
            EXPECT_EQ(comAdiantamento(), emTodasAsBases);
            EXPECT_EQ(doAno(), noAno);
            EXPECT_EQ(recusa("13"), QString());
            continue;
        }
        // Held as told: 201 put on the bases the message names, June and then 13/2019 run again.
        const std::string sustado = T(ditos.at(L("13")).decimosForaDo205);
        EXPECT_EQ(sustado, "00000005 (201 1.550,00)") << avisos(ditos);
        if (sustado.empty()) continue;
        const QString comoFazer = L("na base de cálculo do 205 e na dos eventos 994, 995 e 996 que os deixam de fora,"
                                    " em \"Financeiro\" → \"Eventos\", calcule outra vez as folhas abertas do ano que"
                                    " os pagaram e, depois, esta folha");
        EXPECT_TRUE(ditos.at(L("13")).avisos().contains(L("Inclua esses eventos ") + comoFazer)) << avisos(ditos);
        EXPECT_TRUE(recusa("13").contains(L("Inclua-os ") + comoFazer)) << qPrintable(recusa("13"));
        evento201EmTodasAsBases();
        ditos = balconista({L("06"), L("13")});
        EXPECT_EQ(comAdiantamento(), emTodasAsBases) << avisos(ditos);
        EXPECT_EQ(doAno(), noAno);
        EXPECT_EQ(recusa("13"), QString());
    }
}

}  // namespace test_DecimoPorEventoProprio
