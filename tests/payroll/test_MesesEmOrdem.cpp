// A correction that reaches back, and a clerk who runs the months in any
// order. One employee: salary 3.000,00 with INSS, loan 751 (250,00) at 2/10
// in April, a permanent earning 114 (114,26) and 300 (500,00), typed into May
// as a posting of that month alone; April to July generated and run. A
// dismissal typed late on 30/04 and followed from April leaves May to July
// "DEMITIDO" at 0,00; it is then moved to 20/06. Whichever month the clerk
// runs first, or the employee form's save, the months pay 300 once and
// charge each instalment once, not only once the runs the messages name are
// all done but after each of them: a bank file sent in between pays what is
// owed, once.
#include <functional>
#include <string>

#include "core/uGlobal.h"
#include <QRegularExpression>

#include "payroll/DecimoFixture.h"
#include "payroll/FolhasDeOutroModo.h"
#include "payroll/Procedimentos.h"
#include "payroll/ReposicaoFixture.h"
#include "payroll/SalvaNoCadastro.h"
#include "statutory/SelecaoSefip.h"
#include "support/BancoDaDemonstracao.h"
#include "support/fixtures/TestDatabase.h"

namespace test_MesesEmOrdem {

namespace {

class MesesEmOrdem : public ReposicaoFixture {
protected:
    // Everything of his a month holds: rows, period row and records.
    std::string doMes(const char* mes) {
        QStringList r = linhas(L("SELECT IDEVENTO, AUTOMATICA, N_VALOR, I_PRAZO, I_PRAZOT, D_DATA FROM FINANCEIRO"
                                 " WHERE IDSERVIDOR = ? AND MES = ? AND ANO = '2019' ORDER BY IDEVENTO"),
                               {L(kId), L(mes)});
        r << totais(kId, mes, "2019");
        r << linhas(L("SELECT IDEVENTO, MES_INFORMACAO, I_PRAZO FROM LANCAMENTOS_DEIXADOS WHERE IDSERVIDOR = ? AND MES = ?"
                      " AND ANO = '2019' ORDER BY IDEVENTO"),
                    {L(kId), L(mes)});
        return r.join(u'\n').toStdString();
    }
    // What two or more of the months May to July that paid him paid or
    // charged alike: 300, and each instalment of 751.
    std::string emDobro() {
        QStringList r;
        if (const qsizetype n = mesesQuePagam("300", "500"); n > 1) r << L("300 pago %1 vezes").arg(n);
        for (int k = 2; k <= 10; ++k)
            if (const qsizetype n = mesesQueCobram("751", k, 10); n > 1) r << L("751 %1/10 cobrada %2 vezes").arg(k).arg(n);
        return r.join(L("; ")).toStdString();
    }
    // 300 paid 1/1, and 751 charged at 3/10, 4/10 and 5/10: by how many
    // payrolls of the year, monthly or complementary.
    std::string noAno() {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(vezesNoAno(kId, "300", 1))
            .arg(vezesNoAno(kId, "751", 3))
            .arg(vezesNoAno(kId, "751", 4))
            .arg(vezesNoAno(kId, "751", 5))
            .toStdString();
    }
    // Of those, what two or more payrolls of the year paid or charged alike.
    std::string emDobroNoAno() {
        std::string r;
        for (const auto& [evento, prazo] : {std::pair{"300", 1}, {"751", 3}, {"751", 4}, {"751", 5}})
            if (vezesNoAno(kId, evento, prazo) > 1) r += std::string(evento) + ' ' + std::to_string(prazo) + "; ";
        return r;
    }
    // Each instalment of 751 from 3/10 to 5/10: the months that charged it.
    std::string cobrancas() {
        QStringList r;
        for (int k = 3; k <= 5; ++k) r << QString::number(mesesQueCobram("751", k, 10));
        return r.join(u' ').toStdString();
    }
};

// May paid and worked: 751 3/10 and 300 with it; June worked up to the
// 20th: 2.000,00, INSS 9 %, 751 4/10; July after the dismissal.
const std::string kMaio = "05: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 3614.26|580.00|3034.26|ATIVO";
const std::string kJunhoAte20 = "06: 114|114.26|999|999; 751|250.00|4|10 | 2114.26|430.00|1684.26|ATIVO";
const std::string kJulhoDemitido = "07: 114|114.26|999|999; 751|250.00|5|10 | 0.00|0.00|0.00|DEMITIDO";
// May closed "DEMITIDO" and left so: June, the first open month after it,
// pays 300 and charges 751 3/10 in its place.
const std::string kMaioFechado = "05: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 0.00|0.00|0.00|DEMITIDO";
const std::string kJunhoNoLugarDeMaio =
    "06: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 2614.26|430.00|2184.26|ATIVO";

struct Ordem {
    const char* nome;
    const char* logado;     // the employee form's save moves the date, logged into this month; none: typed, then run
    const char* primeiro;   // the month run first, when no form saves it
    const char* retido;     // the month that leaves him as he was, naming `anteriores`, the first month to run
    QStringList anteriores;
    bool maioFechado = false;  // May closed before the date is moved
    std::string meses;         // what May to July pay him once followed
    const char* pago;
    const char* cobrancas;     // the months that charged 751 3/10, 4/10 and 5/10
};

// The fault: June run first brought back May's 300 and 751 3/10, which May
// had not paid, and paid and charged them, while it named May to run; May's
// run then paid 300 and charged 3/10 as well, and only June's run after it
// took them off June again. A bank file of June sent in between paid 300
// twice and took 3/10 twice.
// Now a month whose earlier open months hold him otherwise leaves him as he
// was and names the first of them; run, it names the next one, and so on.
// A closed earlier month holds no one back: it stays as it is; nor does a
// month that does not pay him under his record (July, after the dismissal).
TEST_F(MesesEmOrdem, ALaterMonthRunFirstLeavesHimUntilTheEarlierOnesAreRun) {
    const std::string seguidos = kMaio + "\n" + kJunhoAte20 + "\n" + kJulhoDemitido;
    const char* const pagos = "114|228.52; 300|500.00; 751|500.00";
    const Ordem ordens[] = {
        {"June run first", nullptr, "06", "06", {L("05/2019 (00000005)")}, false, seguidos, pagos, "1 1 0"},
        // July, after the dismissal, pays him nothing: it brings nothing back and charges nothing, and is
        // calculated as any month not worked, naming May to run.
        {"July run first", nullptr, "07", nullptr, {}, false, seguidos, pagos, "1 1 0"},
        {"May run first", nullptr, "05", nullptr, {}, false, seguidos, pagos, "1 1 0"},
        {"the form's save logged into June", "06", nullptr, "06", {L("05/2019")}, false, seguidos, pagos, "1 1 0"},
        {"the form's save logged into July", "07", nullptr, nullptr, {}, false, seguidos, pagos, "1 1 0"},
        {"the form's save logged into May", "05", nullptr, nullptr, {}, false, seguidos, pagos, "1 1 0"},
        {"May closed, June run first", nullptr, "06", nullptr, {}, true,
         kMaioFechado + "\n" + kJunhoNoLugarDeMaio + "\n" + kJulhoDemitido,
         "114|114.26; 300|500.00; 751|250.00", "1 0 0"},
    };
    for (const Ordem& o : ordens) {
        SCOPED_TRACE(o.nome);
        limpa();
        quatroMeses();
        demissao("2019-04-30");
        segue({L("04")});
        ASSERT_TRUE(totais(kId, "06", "2019").endsWith(L("|DEMITIDO"))) << meses();
        if (o.maioFechado) fecha("05");
        const std::string antes = o.retido ? doMes(o.retido) : std::string();

        QStringList fila;
        if (o.logado) {
            const QStringList avisos = SalvaNoCadastro(conexao(), L(kId), L(o.logado), [](TdmServidores& dm) {
                dm.cdsServidores().fieldByName(L("D_DEMISSAO")).setAsDate(QDate(2019, 6, 20));
            });
            // As the month's run says it.
            const QStringList retido = avisos.filter(L("servidores não calculados nesta folha, que ficam como estavam"));
            if (o.retido) {
                ASSERT_EQ(retido.size(), 1) << qPrintable(avisos.join(u'\n'));
                EXPECT_TRUE(retido.front().contains(L("agora pede: ") + o.anteriores.front() + L(" (00000005)")))
                    << qPrintable(retido.front());
                EXPECT_EQ(doMes(o.retido), antes) << "the save left him as he was";
                fila << L(o.logado);
            } else {
                EXPECT_TRUE(retido.isEmpty()) << qPrintable(avisos.join(u'\n'));
            }
            // The months it names to run, as the run names them.
            for (const QString& x : avisos)
                if (x.contains(L("Calcule")) || x.contains(L("calculadas outra vez")))
                    for (const QRegularExpressionMatch& m : QRegularExpression(L("(\\d\\d)/2019")).globalMatch(x))
                        if (m.captured(1) != L(o.logado) && !fila.contains(m.captured(1))) fila << m.captured(1);
            ASSERT_FALSE(fila.isEmpty()) << qPrintable(avisos.join(u'\n'));
        } else {
            demissao("2019-06-20");
            const folha::RelatorioFolha r = calculaMes(L(o.primeiro));
            EXPECT_EQ(r.aguardamAnteriores, o.anteriores) << qPrintable(r.avisos());
            if (o.retido) {
                EXPECT_EQ(r.calculados, 0);
                EXPECT_EQ(doMes(o.retido), antes) << "the run left him as he was";
                EXPECT_TRUE(r.avisos().contains(
                    L("Atenção, servidores não calculados nesta folha, que ficam como estavam até que se calculem as"
                      " folhas anteriores, abertas, que não os pagam como a sua demissão ou afastamento agora pede: ") +
                    o.anteriores.join(L("; ")) +
                    L(". Calcule-as antes, uma a uma, na ordem dos meses, e em seguida cada folha que elas indicarem;"
                      " depois, esta outra vez.")))
                    << qPrintable(r.avisos());
            }
            EXPECT_EQ(emDobro(), "") << meses();
            for (const QStringList* nomeadas : {&r.anteriores, &r.posteriores, &r.aguardamAnteriores})
                for (const QString& x : *nomeadas) fila << x.left(2);
            if (!r.aguardamAnteriores.isEmpty()) fila << L(o.primeiro);
        }
        // Each run the messages name, in the order of the months; after each,
        // nothing is paid or charged twice.
        const Ditos ditos = segueOsNomes(fila, [this](const QString& mes) {
            EXPECT_EQ(emDobro(), "") << "after " << qPrintable(mes) << "'s run\n" << meses();
        });
        EXPECT_EQ(meses(), o.meses) << avisos(ditos);
        EXPECT_EQ(pagoDeMaioAJulho(), o.pago) << avisos(ditos);
        EXPECT_EQ(cobrancas(), o.cobrancas) << meses() << '\n' << avisos(ditos);
        // Followed, no month is left to run, and no one waits.
        const QStringList abertos = o.maioFechado ? QStringList{L("06"), L("07")} : QStringList{L("05"), L("06"), L("07")};
        for (const auto& [m, depois] : segue(abertos)) {
            EXPECT_TRUE(depois.anteriores.isEmpty() && depois.posteriores.isEmpty() &&
                        depois.aguardamAnteriores.isEmpty())
                << qPrintable(m) << ' ' << qPrintable(depois.avisos());
        }
        EXPECT_EQ(meses(), o.meses);
    }
}

// The other way round: a leave typed late over May (or May and June) and
// followed, May "SUSTADO" and the month after the leave paying May's 300 and
// charging 751 3/10 in its place; the leave then removed, and whichever month
// the clerk runs first followed as the runs name. A run that changes what a
// later open month brought back or carried holds him there until that month
// is run: nothing paid, "SUSTADO".
// The employee form's save logged into May, the leave removed there, holds
// them alike, in its own transaction, and says so in the run's words.
// The fault: May's run paid 300 and charged 3/10 while June (or July), as
// last calculated, still paid and charged them, until it was run again; and
// June's run charged 4/10 while July, as last calculated, still did. A bank
// file of the later month written in between paid 300 twice and took the
// instalment twice. The form's save did the same as May's run, and named
// no later month at all.
TEST_F(MesesEmOrdem, ALeaveRemovedLateHoldsTheLaterMonthsItChangesUntilTheyAreRun) {
    struct Caso {
        const char* nome;
        const char* retorno;       // the leave from 01/05 up to this date
        const char* primeiro;      // the month run first once the leave is removed
        QStringList aguardam;      // the earlier month its run names and leaves him for
        QStringList sustados;      // the later months its run holds
        bool noCadastro = false;   // the leave removed on the employee form, logged into `primeiro`, and saved
    };
    const Caso casos[] = {
        {"May run first", "2019-06-01", "05", {}, {L("06/2019 (00000005)"), L("07/2019 (00000005)")}},
        {"June run first", "2019-06-01", "06", {L("05/2019 (00000005)")}, {}},
        {"July run first", "2019-06-01", "07", {L("05/2019 (00000005)")}, {}},
        // July, after the leave, paid and charged what May and June did not:
        // May's run changes what June carries, and so what July does.
        {"over May and June, May run first", "2019-07-01", "05", {}, {L("07/2019 (00000005)")}},
        {"the form's save logged into May", "2019-06-01", "05", {},
         {L("06/2019 (00000005)"), L("07/2019 (00000005)")}, true},
        {"over May and June, the form's save logged into May", "2019-07-01", "05", {}, {L("07/2019 (00000005)")},
         true},
    };
    const QString sustadosAdiante = L("Atenção, servidores sustados nas folhas seguintes, sem nada pago, até que elas"
                                      " sejam calculadas outra vez, para que nada se pague nem se desconte duas vezes: ");
    const std::string fim = kMaio + "\n" +
                            "06: 114|114.26|999|999; 751|250.00|4|10 | 3114.26|580.00|2534.26|ATIVO\n" +
                            "07: 114|114.26|999|999; 751|250.00|5|10 | 3114.26|580.00|2534.26|ATIVO";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        quatroMeses();
        licenca("2019-05-01", c.retorno);
        segue({L("05")});
        ASSERT_TRUE(totais(kId, "05", "2019").endsWith(L("|SUSTADO"))) << meses();
        ASSERT_EQ(mesesQuePagam("300", "500"), 1) << meses();
        ASSERT_EQ(emDobro(), "") << meses();

        QStringList fila;
        if (c.noCadastro) {
            const QStringList ditos = SalvaNoCadastro(conexao(), L(kId), L(c.primeiro), [](TdmServidores& dm) {
                dm.cdsSustado().first();
                dm.cdsSustado().remove();
            });
            EXPECT_EQ(ditos.filter(sustadosAdiante).join(u'\n'), sustadosAdiante + c.sustados.join(L("; ")) + L("."))
                << qPrintable(ditos.join(u'\n'));
            EXPECT_EQ(emDobro(), "") << "after the save\n" << meses();
            // The clerk runs the months it names.
            for (const QString& x : ditos.filter(sustadosAdiante))
                for (const QString& item : x.mid(sustadosAdiante.size()).chopped(1).split(L("; "))) fila << item.left(2);
            for (const QString& x : ditos.filter(L("cada folha que ela indicar")))
                fila << x.section(L("calcule a folha "), 1).left(2);
        } else {
            exec(L("DELETE FROM SUSTADO"));
            const folha::RelatorioFolha r = calculaMes(L(c.primeiro));
            EXPECT_EQ(r.aguardamAnteriores, c.aguardam) << qPrintable(r.avisos());
            EXPECT_EQ(r.sustadosAdiante, c.sustados) << qPrintable(r.avisos());
            if (!c.sustados.isEmpty()) {
                EXPECT_TRUE(r.avisos().contains(sustadosAdiante + c.sustados.join(L("; ")) + L(".")))
                    << qPrintable(r.avisos());
            }
            EXPECT_EQ(emDobro(), "") << "after " << c.primeiro << "'s run\n" << meses();
            for (const QStringList* nomeadas : {&r.anteriores, &r.posteriores, &r.aguardamAnteriores})
                for (const QString& x : *nomeadas) fila << x.left(2);
            if (!r.aguardamAnteriores.isEmpty()) fila << L(c.primeiro);
        }
        const Ditos ditos = segueOsNomes(fila, [this](const QString& mes) {
            EXPECT_EQ(emDobro(), "") << "after " << qPrintable(mes) << "'s run\n" << meses();
        });
        EXPECT_EQ(meses(), fim) << avisos(ditos);
        EXPECT_EQ(cobrancas(), "1 1 1") << meses();
    }
}

// A month a run held is to be run before it is closed: closed as it stands,
// his pay there would be lost for good, and no later run names it. So is a
// month a correction touches since its run. Once run, it may be closed.
TEST_F(MesesEmOrdem, AMonthThatHoldsHimOtherwiseIsRunBeforeItIsClosed) {
    auto aCalcular = [this](const char* mes) {
        db::Transaction t(conexao(), {.readOnly = true});
        const QStringList r = folha::ACalcularAntesDeFechar(t, L(mes), L("2019"), false);
        t.commit();
        return r.join(u' ').toStdString();
    };
    quatroMeses();
    EXPECT_EQ(aCalcular("06"), "");
    licenca("2019-05-01", "2019-06-01");
    // The leave typed late: May, run since, holds him otherwise.
    EXPECT_EQ(aCalcular("05"), kId);
    segue({L("05")});
    EXPECT_EQ(aCalcular("05") + aCalcular("06") + aCalcular("07"), "");
    exec(L("DELETE FROM SUSTADO"));
    const folha::RelatorioFolha maio = calculaMes(L("05"));
    ASSERT_FALSE(maio.sustadosAdiante.isEmpty()) << qPrintable(maio.avisos());
    EXPECT_EQ(aCalcular("06"), kId) << meses();
    EXPECT_EQ(folha::MensagemACalcularAntesDeFechar({L(kId)}),
              L("Atenção, servidores que esta folha não paga como a sua demissão, o seu afastamento ou o cálculo de"
                " uma folha anterior agora pede: 00000005. Calcule-a antes de fechá-la, para que recebam o que lhes"
                " é devido."));
    calculaMes(L("06"));
    EXPECT_EQ(aCalcular("06"), "") << meses();
}

// Which other months hold him otherwise does not hang on how many months
// the read takes in: one or two are read month by month, more at once, and
// a month with no rows yet (August, opened and not generated) reads nothing.
// A leave typed late over May, read from July: May holds him otherwise, the
// closed months before July are not read.
TEST_F(MesesEmOrdem, TheMonthsThatHoldHimOtherwiseAreTheSameHoweverManyMonthsAreRead) {
    quatroMeses();
    licenca("2019-05-01", "2019-06-01");
    struct Caso {
        QStringList fechadas;
        bool agosto;   // August opened, with no rows
    };
    for (const Caso& c : {Caso{{}, false}, Caso{{L("04")}, false}, Caso{{L("04"), L("06")}, false},
                          Caso{{L("04"), L("06")}, true}, Caso{{}, true}}) {
        exec(L("UPDATE PARAMETROS SET SITUACAO = 'ABERTA'"));
        exec(L("DELETE FROM PARAMETROS WHERE MES = '08'"));
        for (const QString& m : c.fechadas) fecha(qPrintable(m));
        if (c.agosto) periodo("08", "2019", "ABERTA", "07", "2019");
        db::Transaction t(conexao(), {.readOnly = true});
        const folha::FolhasDeOutroModo x = folha::LeFolhasDeOutroModo(t, L("07"), L("2019"), false);
        t.commit();
        const QString caso = c.fechadas.join(u' ') + (c.agosto ? L(" +08") : QString());
        EXPECT_EQ(x.abertas, (QHash<QString, QStringList>{{L(kId), {L("201905")}}})) << qPrintable(caso);
        EXPECT_TRUE(x.fechadasSemPagar.isEmpty()) << qPrintable(caso);
    }
}

// The same correction before June is generated: April and May run, the
// dismissal typed late on 30/04 and followed from April (May "DEMITIDO" at
// 0,00), then moved to 20/06, and June generated from May as it stands. The
// generation holds him as a run does: his period row copied with nothing
// paid, none of his rows carried, and May named; May's run names June, whose
// run brings back what its generation would carry from May now.
// The fault: June's generation carried May's 300 and 751 3/10, which May had
// not paid, and paid and charged them; May's run paid and charged them too.
TEST_F(MesesEmOrdem, AMonthGeneratedFromAMonthACorrectionTouchesWaitsForIt) {
    abrilAte("07");
    lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
    lancamento(kId, "04", "2019", "114", "N", "C", "114.26");
    calculaMes(L("04"));
    calculaMes(L("05"), folha::Processamento::Mensal);
    lancamento(kId, "05", "2019", "300", "N", "C", "500", 1, 1);
    calculaMes(L("05"));
    demissao("2019-04-30");
    segueOsNomes({L("04")});
    ASSERT_TRUE(totais(kId, "05", "2019").endsWith(L("|DEMITIDO"))) << meses();
    demissao("2019-06-20");

    const folha::RelatorioFolha junho = calculaMes(L("06"), folha::Processamento::Mensal);
    EXPECT_EQ(junho.aguardamAnteriores, QStringList{L("05/2019 (00000005)")}) << qPrintable(junho.avisos());
    EXPECT_EQ(digitados("06"), "");
    EXPECT_EQ(totais(kId, "06", "2019").section(L("|"), 0, 2), L("0.00|0.00|0.00"));
    EXPECT_EQ(emDobro(), "") << meses();
    segueOsNomes({L("05"), L("06")}, [this](const QString& mes) {
        EXPECT_EQ(emDobro(), "") << "after " << qPrintable(mes) << "'s run\n" << meses();
    });
    EXPECT_EQ(meses(), kMaio + "\n" + kJunhoAte20 + "\n07:  | ");
    EXPECT_EQ(cobrancas(), "1 1 0") << meses();
    // Generated from June as it now stands, July holds no one back, and
    // carries nothing of someone dismissed before it began.
    const folha::RelatorioFolha julho = calculaMes(L("07"), folha::Processamento::Mensal);
    EXPECT_TRUE(julho.aguardamAnteriores.isEmpty() && julho.anteriores.isEmpty()) << qPrintable(julho.avisos());
    EXPECT_EQ(meses(), kMaio + "\n" + kJunhoAte20 + "\n07:  | 0.00|0.00|0.00|DEMITIDO");
}

// April to June generated and run; a dismissal typed late on 30/04 and
// followed (May and June "DEMITIDO"), then moved to 20/07, and July generated
// from June while May and June hold him otherwise: the generation holds him
// in July too, and names the month to run first. Followed, after every run
// nothing is paid or charged twice; at the end May pays 300 and 3/10, June
// 4/10, July (up to the 20th) 5/10, 114 paid by all three.
TEST_F(MesesEmOrdem, AMonthGeneratedWhileTheTwoBeforeItHoldHimOtherwiseWaitsForThem) {
    abrilAte("07");
    lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
    lancamento(kId, "04", "2019", "114", "N", "C", "114.26");
    calculaMes(L("04"));
    calculaMes(L("05"), folha::Processamento::Mensal);
    lancamento(kId, "05", "2019", "300", "N", "C", "500", 1, 1);
    calculaMes(L("05"));
    calculaMes(L("06"), folha::Processamento::Mensal);
    calculaMes(L("06"));
    demissao("2019-04-30");
    segueOsNomes({L("04")});
    ASSERT_TRUE(totais(kId, "06", "2019").endsWith(L("|DEMITIDO"))) << meses();
    demissao("2019-07-20");
    const folha::RelatorioFolha julho = calculaMes(L("07"), folha::Processamento::Mensal);
    EXPECT_FALSE(julho.aguardamAnteriores.isEmpty()) << qPrintable(julho.avisos());
    EXPECT_EQ(emDobro(), "") << meses();
    QStringList fila{L("07")};
    for (const QString& x : julho.aguardamAnteriores) fila << x.left(2);
    const Ditos ditos = segueOsNomes(fila, [this](const QString& mes) {
        EXPECT_EQ(emDobro(), "") << "after " << qPrintable(mes) << "'s run\n" << meses();
    });
    EXPECT_EQ(cobrancas(), "1 1 1") << meses() << '\n' << avisos(ditos);
    EXPECT_EQ(mesesQuePagam("300", "500"), 1) << meses();
    EXPECT_EQ(mesesQuePagam("114", "114.26"), 3) << meses();
    EXPECT_TRUE(totais(kId, "07", "2019").endsWith(L("|ATIVO"))) << meses();
}

// Away since December 2018 up to a dismissal on 20/05, the thirteenth posted
// into May as the run asks: it counts no month of fifteen days, so May pays
// nothing and stays "DEMITIDO" at 0,00, as run. Such a month holds him as it
// would now: the months after it calculate him, and name no month to run.
// The fault: every run of June named May as a month that did not pay him as
// his dismissal asked, run as often as the clerk liked; with months held in
// order, June would never calculate him again.
TEST_F(MesesEmOrdem, ADismissalMonthWhoseThirteenthComesToNothingHoldsNoOneBack) {
    abrilAte("06");
    calculaMes(L("04"));
    for (const char* m : {"05", "06"}) calculaMes(L(m), folha::Processamento::Mensal);
    exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO) VALUES (?, '01', '2018-12-01')"), {L(kId)});
    demissao("2019-05-20");
    lancamento(kId, "05", "2019", "200", "S", "C", "0");
    segue({L("04")});
    ASSERT_EQ(totais(kId, "05", "2019"), L("0.00|0.00|0.00|DEMITIDO"));
    for (const char* m : {"06", "05", "06"}) {
        const folha::RelatorioFolha r = calculaMes(L(m));
        EXPECT_EQ(r.calculados, 1) << m << ' ' << qPrintable(r.avisos());
        EXPECT_TRUE(r.anteriores.isEmpty() && r.posteriores.isEmpty() && r.aguardamAnteriores.isEmpty())
            << m << ' ' << qPrintable(r.avisos());
    }
    EXPECT_EQ(totais(kId, "06", "2019"), L("0.00|0.00|0.00|DEMITIDO"));
}

// A leave over May typed late and followed: May "SUSTADO", June paying May's
// 300 (500,00) 1/1 and charging 751 3/10 in its place, July 4/10. Then a
// complementary payroll of May, 14/2019, which pays him an indemnity of its
// own (310, 1.000,00), pays May's posting or charges May's instalment at
// May's own terms, in the month's place, by its run or by the employee
// form's save logged into it: June no longer pays or charges it, and
// what follows from June moves on by one. The complementary's run (or save)
// holds the later months it changes until they are run, nothing paid, and
// names them; after it, and after each run it names, nothing is paid or
// charged by two payrolls, and followed, each once.
// The fault: 14/2019's run named June, but left it paying as it stood: a bank
// file of June written before June's run paid 300 a second time, or took
// 3/10 a second time; the form's save did the same and named nothing.
TEST_F(MesesEmOrdem, AComplementaryPayrollInTheMonthsPlaceHoldsTheLaterMonthsItChangesUntilTheyAreRun) {
    struct Caso {
        const char* nome;
        const char* evento;
        const char* tipo;
        const char* valor;
        int prazo, prazoT;
        bool noCadastro;       // typed on the employee form logged into 14/2019, and saved
        QStringList sustados;  // the later months held by the complementary's run or save
        std::string meses;     // May to July, followed
        std::string emTudo;    // 300 paid, and 751 3/10, 4/10, 5/10 charged, by any payroll of the year
    };
    const std::string maioSustado = "05: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 0.00|0.00|0.00|SUSTADO";
    const Caso casos[] = {
        // June's rows, which July's come from, change: July is held as well.
        {"14/2019 pays May's 300", "300", "C", "500", 1, 1, false, {L("06/2019 (00000005)"), L("07/2019 (00000005)")},
         maioSustado + "\n06: 114|114.26|999|999; 751|250.00|3|10 | 3114.26|580.00|2534.26|ATIVO\n"
                       "07: 114|114.26|999|999; 751|250.00|4|10 | 3114.26|580.00|2534.26|ATIVO",
         "1 1 1 0"},
        {"14/2019 charges May's 751 3/10", "751", "D", "250", 3, 10, false,
         {L("06/2019 (00000005)"), L("07/2019 (00000005)")},
         maioSustado + "\n06: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|4|10 | 3614.26|580.00|3034.26|ATIVO\n"
                       "07: 114|114.26|999|999; 751|250.00|5|10 | 3114.26|580.00|2534.26|ATIVO",
         "1 1 1 1"},
        {"the form's save logged into 14/2019 charges May's 751 3/10", "751", "D", "250", 3, 10, true,
         {L("06/2019 (00000005)"), L("07/2019 (00000005)")},
         maioSustado + "\n06: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|4|10 | 3614.26|580.00|3034.26|ATIVO\n"
                       "07: 114|114.26|999|999; 751|250.00|5|10 | 3114.26|580.00|2534.26|ATIVO",
         "1 1 1 1"},
    };
    const QString sustadosAdiante = L("Atenção, servidores sustados nas folhas seguintes, sem nada pago, até que elas"
                                      " sejam calculadas outra vez, para que nada se pague nem se desconte duas vezes: ");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        quatroMeses();
        licenca("2019-05-01", "2019-06-01");
        segue({L("05")});
        ASSERT_EQ(noAno(), "1 1 1 0") << meses();
        periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
        calculaMes(L("14"), folha::Processamento::Complementar);

        const QString sustados = sustadosAdiante + c.sustados.join(L("; ")) + L(".");
        if (c.noCadastro) {
            const QStringList ditos = SalvaNoCadastro(conexao(), L(kId), L("14"), [&c](TdmServidores& dm) {
                dataset::DataSet& f = dm.cdsFinanceiro();
                auto linha = [&f](const char* evento, const char* tipo, const char* valor, int prazo, int prazoT) {
                    f.append();
                    f.fieldByName(L("IDEVENTO")).setAsString(L(evento));
                    f.fieldByName(L("AUTOMATICA")).setAsString(L("N"));
                    f.fieldByName(L("TIPO")).setAsString(L(tipo));
                    f.fieldByName(L("N_VALOR")).setAsDecimal(Decimal::parse(L(valor)));
                    f.fieldByName(L("I_PRAZO")).setAsInteger(prazo);
                    f.fieldByName(L("I_PRAZOT")).setAsInteger(prazoT);
                    f.post();
                };
                linha("310", "C", "1000", 1, 1);
                linha(c.evento, c.tipo, c.valor, c.prazo, c.prazoT);
            });
            EXPECT_EQ(ditos.filter(sustadosAdiante).join(u'\n'), sustados) << qPrintable(ditos.join(u'\n'));
        } else {
            lancamento(kId, "14", "2019", "310", "N", "C", "1000", 1, 1);
            lancamento(kId, "14", "2019", c.evento, "N", c.tipo, c.valor, c.prazo, c.prazoT);
            const folha::RelatorioFolha r = calculaMes(L("14"));
            EXPECT_EQ(r.sustadosAdiante, c.sustados) << qPrintable(r.avisos());
            EXPECT_TRUE(r.avisos().contains(sustados)) << qPrintable(r.avisos());
            EXPECT_EQ(r.posteriores, c.sustados) << qPrintable(r.avisos());
        }
        EXPECT_EQ(emDobroNoAno(), "") << "after 14/2019\n" << meses();
        // The clerk runs the months named, in order.
        QStringList fila;
        for (const QString& x : c.sustados) fila << x.left(2);
        const Ditos seguidos = segueOsNomes(fila, [&](const QString& mes) {
            EXPECT_EQ(emDobroNoAno(), "") << "after " << qPrintable(mes) << "'s run\n" << meses();
        });
        EXPECT_EQ(meses(), c.meses) << avisos(seguidos);
        EXPECT_EQ(noAno(), c.emTudo) << meses();
    }
}

// The same leave, followed, and 14/2019 paying May's 300 or charging May's
// 751 3/10 in the month's place, run and followed: June pays or charges it no
// longer. Then the clerk deletes 14/2019 ("Exclui Folha Atual"): it no longer
// pays or charges it, as its run with the row deleted would tell. The
// deletion holds June, which now leaves it to no payroll, and July after it,
// until each is run, and names them; followed, 300 is paid once and each
// instalment charged once.
// The fault: the deletion held and named nothing. June, as the complementary
// payroll had left it, paid 300 by no payroll, or charged 3/10 by none, and
// "Parâmetros" closed it so.
TEST_F(MesesEmOrdem, DeletingAComplementaryPayrollInTheMonthsPlaceHoldsTheLaterMonthsItChanged) {
    struct Caso {
        const char* nome;
        const char* evento;
        const char* tipo;
        const char* valor;
        int prazo, prazoT;
        std::string antes;  // 300 paid, and 751 3/10, 4/10, 5/10 charged, by the payrolls of the year, 14/2019 followed
    };
    const Caso casos[] = {
        {"14/2019 paid May's 300", "300", "C", "500", 1, 1, "1 1 1 0"},
        {"14/2019 charged May's 751 3/10", "751", "D", "250", 3, 10, "1 1 1 1"},
    };
    auto aCalcular = [this](const char* mes) {
        db::Transaction t(conexao(), {.readOnly = true});
        const QStringList r = folha::ACalcularAntesDeFechar(t, L(mes), L("2019"), false);
        t.commit();
        return r.join(u' ').toStdString();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        quatroMeses();
        licenca("2019-05-01", "2019-06-01");
        segue({L("05")});
        periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
        calculaMes(L("14"), folha::Processamento::Complementar);
        lancamento(kId, "14", "2019", "310", "N", "C", "1000", 1, 1);
        lancamento(kId, "14", "2019", c.evento, "N", c.tipo, c.valor, c.prazo, c.prazoT);
        segue({L("14")});
        ASSERT_EQ(noAno(), c.antes) << meses();

        const procedimentos::ResultadoExclusaoFolha x = procedimentos::ExcluiFolha(conexao(), L("14"), L("2019"), eventosSistema(), false);
        ASSERT_EQ(x.desfecho, procedimentos::Desfecho::Concluido) << qPrintable(x.mensagem);
        const QString mensagem = procedimentos::MensagemExclusaoFolha(x);
        EXPECT_TRUE(mensagem.contains(L("Atenção, servidores sustados nas folhas seguintes, sem nada pago, até que"
                                        " elas sejam calculadas outra vez, para que nada se pague nem se desconte"
                                        " duas vezes: 06/2019 (00000005); 07/2019 (00000005).")))
            << qPrintable(mensagem);
        // Held: nothing paid meanwhile, and June is run before it is closed.
        EXPECT_EQ(totais(kId, "06", "2019"), L("0.00|0.00|0.00|SUSTADO")) << meses();
        EXPECT_EQ(aCalcular("06"), kId) << meses();
        // The clerk runs the months named, in order.
        segue({L("06")});
        EXPECT_EQ(noAno(), "1 1 1 0") << meses();
        EXPECT_EQ(totais(kId, "07", "2019"), L("3114.26|580.00|2534.26|ATIVO")) << meses();
    }
}

// The demonstration, as orvela-demonstracao makes it, its months generated
// on to July: 00000003's loan 301 (21 instalments) is at its last one, 21/21,
// in May. A dismissal typed late on 30/04 and followed from April, then moved
// to 20/06, June run first: June leaves him as he was and names May, whose
// run charges 21/21; June, run then, charges nothing of it.
// The fault: June brought back 301 21/21, which May had not charged, and
// charged it; May's run charged it as well.
class DemonstracaoEmOrdem : public ::testing::Test {
protected:
    static constexpr const char* kId = "00000003";
    db::Connection& conexao() { return demo_.banco->connection(); }
    QStringList linhas(const QString& sql, const std::vector<db::Value>& p = {}) {
        return fixtures::linhas(conexao(), sql, p);
    }
    folha::RelatorioFolha roda(const QString& mes, folha::Processamento tipo = folha::Processamento::Atualizar) {
        folha::OpcoesFolha o;
        o.competencia = regras::Competencia(mes, QStringLiteral("2019"));
        o.mesComercial = demo_.perfil->MesComercial;
        o.codigoCliente = demo_.perfil->CodigoCliente;
        o.tipo = tipo;
        for (const schema::SystemEvent& e : schema::systemEvents()) o.eventosSistema << QString::fromLatin1(e.code);
        const folha::RelatorioFolha r = folha::ExecutaFolha(conexao(), o);
        EXPECT_EQ(r.desfecho, folha::Desfecho::Concluido) << qPrintable(mes) << ' ' << qPrintable(r.mensagem);
        return r;
    }
    void demissao(const QDate& d) {
        conexao().execute(QStringLiteral("UPDATE SERVIDORES SET D_DEMISSAO = ? WHERE IDSERVIDOR = ?"),
                          {db::Value(d), QString::fromLatin1(kId)});
    }
    // Runs the months given and every month each run names, in the order of
    // the months; a month that left someone to earlier ones, once more after
    // them. `aCada` after each run.
    void segue(QStringList fila, const std::function<void(const QString&)>& aCada = {}) {
        for (int voltas = 0; !fila.isEmpty() && voltas < 12; ++voltas) {
            fila.sort();
            const QString mes = fila.takeFirst();
            const folha::RelatorioFolha r = roda(mes);
            for (const QStringList* nomeadas : {&r.anteriores, &r.posteriores, &r.aguardamAnteriores})
                for (const QString& x : *nomeadas)
                    if (x.mid(3, 4) == QLatin1String("2019") && !fila.contains(x.left(2))) fila << x.left(2);
            if (!r.aguardamAnteriores.isEmpty()) fila << mes;
            if (aCada) aCada(mes);
        }
    }
    // The months of 2019 that paid him and charged 301 at this instalment.
    qsizetype cobram(int prazo) {
        return linhas(QStringLiteral(
                          "SELECT COUNT(*) FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR"
                          " AND M.MES = F.MES AND M.ANO = F.ANO WHERE F.IDSERVIDOR = ? AND F.IDEVENTO = '301'"
                          " AND F.I_PRAZO = ? AND F.I_PRAZOT = 21 AND F.N_VALOR > 0 AND F.ANO = '2019'"
                          " AND F.MES BETWEEN '01' AND '12' AND M.SITUACAO = 'ATIVO'"),
                      {QString::fromLatin1(kId), qint64(prazo)})
            .value(0)
            .toLongLong();
    }
    std::string prazos() {
        return linhas(QStringLiteral("SELECT F.MES, F.I_PRAZO, M.SITUACAO FROM FINANCEIRO F JOIN MENSAL M"
                                     " ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO"
                                     " WHERE F.IDSERVIDOR = ? AND F.IDEVENTO = '301' AND F.ANO = '2019'"
                                     " AND F.MES BETWEEN '01' AND '12' ORDER BY F.MES"),
                      {QString::fromLatin1(kId)})
            .join(QStringLiteral("; "))
            .toStdString();
    }

    fixtures::BancoDaDemonstracao demo_;
};

TEST_F(DemonstracaoEmOrdem, TheLastInstalmentOfTheLoanIsChargedOnceWhicheverMonthIsRunFirst) {
    roda(QStringLiteral("03"), folha::Processamento::Mensal);
    for (int m = 4; m <= 7; ++m) {
        const QString mes = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        conexao().execute(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, DESCRICAO, MES_INFORMACAO, ANO_INFORMACAO,"
                                         " MES_SEFIP, ANO_SEFIP, SITUACAO) VALUES (?, '2019', 'FOLHA', ?, '2019', ?,"
                                         " '2019', 'ABERTA')"),
                          {mes, QStringLiteral("%1").arg(m - 1, 2, 10, QLatin1Char('0')), mes});
        roda(mes, folha::Processamento::Mensal);
    }
    ASSERT_EQ(prazos(), "01|17|ATIVO; 02|18|ATIVO; 03|19|ATIVO; 04|20|ATIVO; 05|21|ATIVO");

    demissao(QDate(2019, 4, 30));
    segue({QStringLiteral("04")});
    ASSERT_EQ(prazos(), "01|17|ATIVO; 02|18|ATIVO; 03|19|ATIVO; 04|20|ATIVO; 05|21|DEMITIDO");

    demissao(QDate(2019, 6, 20));
    const folha::RelatorioFolha junho = roda(QStringLiteral("06"));
    EXPECT_EQ(junho.aguardamAnteriores, QStringList{QStringLiteral("05/2019 (00000003)")}) << qPrintable(junho.avisos());
    EXPECT_EQ(cobram(21), 0) << prazos();
    QStringList fila{QStringLiteral("06")};
    for (const QString& x : junho.aguardamAnteriores) fila << x.left(2);
    segue(fila, [this](const QString& mes) {
        EXPECT_LE(cobram(21), 1) << "after " << qPrintable(mes) << "'s run: " << prazos();
    });
    EXPECT_EQ(cobram(21), 1) << prazos();
    EXPECT_EQ(prazos(), "01|17|ATIVO; 02|18|ATIVO; 03|19|ATIVO; 04|20|ATIVO; 05|21|ATIVO");
}

}  // namespace

}  // namespace test_MesesEmOrdem

namespace test_MesesEmOrdem {

// Months held in order: a hold a correction starts must end once the months
// it names are run, must not keep a month paying someone it no longer pays,
// must not stop the generation of the next month, and a month generated
// while it holds someone must not declare him as paid at 0,00.

namespace {

// Runs `primeiro` and then every month each run names, in the order of the
// months, as the clerk is told; a month that left someone to an earlier one
// once more after it. What is still to run after `limite` runs, and what
// the first runs said.
template <class Roda>
QStringList segueTudo(const QString& primeiro, Roda roda, QStringList& ditos, int limite = 8) {
    QStringList fila{primeiro};
    for (int voltas = 0; !fila.isEmpty() && voltas < limite; ++voltas) {
        fila.sort();
        const QString mes = fila.takeFirst();
        const folha::RelatorioFolha r = roda(mes);
        if (ditos.size() < 4) ditos << mes + QStringLiteral(": ") + r.avisos();
        for (const QStringList* nomeadas : {&r.anteriores, &r.posteriores, &r.aguardamAnteriores})
            for (const QString& x : *nomeadas)
                if (!fila.contains(x.left(2))) fila << x.left(2);
        if (!r.aguardamAnteriores.isEmpty()) fila << mes;
    }
    return fila;
}

// Salary 3.100,00 since 2010, born in March with the birth month's
// thirteenth: March paid 200 of 3.100,00. April to June generated and run,
// June paid whole. Typed late: away from 01/05 up to a dismissal on 20/05,
// and the rescission's thirteenth posted into May as the run asks. 4/12 of
// 3.100,00 is due, 1.033,33; the year paid more, so May pays no thirteenth
// (the excess is named) and nothing else: its run leaves it "DEMITIDO" at
// 0,00. June began after the dismissal: it pays him nothing.
class AniversarianteAfastadoAteADemissao : public DecimoFixture {
protected:
    static constexpr const char* kId = "00000010";
    void SetUp() override {
        DecimoFixture::SetUp();
        plano("3100");
        aniversarianteAte(kId, 6);
        ASSERT_EQ(T(totais(kId, "06", "2019")), "3100.00|405.13|2694.87|ATIVO");
        exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES (?, '01', '2019-05-01',"
               " '2019-05-21')"),
             {L(kId)});
        demite(kId, "2019-05-20");
        lancaDecimo(kId, "05");
    }
};

// The fault: every run of June left him as he was, paying 3.100,00 gross,
// and named May to run; May, run, stayed as its calculation leaves it, and
// June named it again, without end.
TEST_F(AniversarianteAfastadoAteADemissao, FollowingTheRunsEndsWithJuneUnpaid) {
    QStringList ditos;
    const QStringList falta = segueTudo(
        L("05"), [this](const QString& m) { return roda(qPrintable(m), "2019"); }, ditos);
    EXPECT_EQ(T(totais(kId, "05", "2019")), "0.00|0.00|0.00|DEMITIDO");
    EXPECT_TRUE(falta.isEmpty()) << "still to run: " << T(falta) << "\n" << T(ditos.join(L("\n")));
    EXPECT_EQ(T(totais(kId, "06", "2019")), "0.00|0.00|0.00|DEMITIDO");
}

// One employee (ReposicaoFixture): salary 3.000,00 with INSS, loan 751
// (250,00) at 2/10 in April, a permanent 114 (114,26), 300 (500,00) typed
// into May alone.
class OrdemDosMeses : public ReposicaoFixture {};

// April to June run, June paid whole. Typed late: away from `afastado` up
// to a dismissal on 20/05, and the rescission's thirteenth posted into May.
// May's own calculation decides whether May pays him; once May is run, the
// months after it calculate him, and June pays him nothing.
// The fault: June held him at every run, paying 3.000,00, and named May.
TEST_F(OrdemDosMeses, ADismissalMonthRunAsItsCalculationLeavesItHoldsNoOneBack) {
    struct Caso {
        const char* nome;
        const char* afastado;
        const char* maio;  // what May's calculation pays
        std::function<void()> mais;
    };
    const Caso casos[] = {
        // Away since December: the thirteenth counts no month, but 300, a
        // rescission item typed into May, is paid, so May is "ATIVO".
        {"away all year, an item typed into May", "2018-12-01", "500.00|0.00|500.00|ATIVO",
         [this] { lancamento(kId, "05", "2019", "300", "N", "C", "500", 1, 1); }},
        // His salary switched off for May: the thirteenth on May's pay is
        // nothing, and May pays nothing.
        {"salary switched off in May", "2019-05-01", "0.00|0.00|0.00|DEMITIDO",
         [this] { exec(L("UPDATE MENSAL SET LANCA_SALARIO = 'N' WHERE MES = '05'")); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        abrilAte("06");
        calculaMes(L("04"));
        for (const char* m : {"05", "06"}) calculaMes(L(m), folha::Processamento::Mensal);
        ASSERT_TRUE(totais(kId, "06", "2019").endsWith(L("|ATIVO")));
        exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO) VALUES (?, '01', ?)"),
             {L(kId), QDate::fromString(L(c.afastado), Qt::ISODate)});
        demissao("2019-05-20");
        lancamento(kId, "05", "2019", "200", "S", "C", "0");
        c.mais();
        QStringList ditos;
        const QStringList falta = segueTudo(L("05"), [this](const QString& m) { return calculaMes(m); }, ditos);
        EXPECT_EQ(totais(kId, "05", "2019").toStdString(), c.maio);
        EXPECT_TRUE(falta.isEmpty()) << "still to run: " << qPrintable(falta.join(u' ')) << "\n"
                                     << qPrintable(ditos.join(u'\n'));
        EXPECT_EQ(totais(kId, "06", "2019").toStdString(), "0.00|0.00|0.00|DEMITIDO");
    }
}

// April to July run (quatroMeses); then, typed late, a correction that
// leaves June not worked: nothing of his comes back into June or is
// charged there, whatever May, still to run, comes to. June's run, or the
// employee form's save logged into June, stops paying him, as before.
// The fault: both left him as he was, June paying 3.114,26 and charging
// 751 4/10 of someone dismissed in May (or away all June), into its bank
// file, until May, June and July were run again in turn.
TEST_F(OrdemDosMeses, AMonthNotWorkedAsTheRecordNowStandsIsNotLeftPaying) {
    struct Caso {
        const char* nome;
        bool formulario;  // the dismissal saved by the employee form logged into June; else typed, June run
        bool licenca;     // a leave from 01/05 to 01/07; else a dismissal on 20/05
        const char* junho;
    };
    const Caso casos[] = {
        {"dismissal, June run first", false, false, "0.00|0.00|0.00|DEMITIDO"},
        {"dismissal saved logged into June", true, false, "0.00|0.00|0.00|DEMITIDO"},
        {"leave over May and June, June run first", false, true, "0.00|0.00|0.00|SUSTADO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        quatroMeses();
        ASSERT_TRUE(totais(kId, "06", "2019").endsWith(L("|ATIVO"))) << meses();
        QString dito;
        if (c.formulario) {
            dito = SalvaNoCadastro(conexao(), L(kId), L("06"), [](TdmServidores& dm) {
                       dm.cdsServidores().fieldByName(L("D_DEMISSAO")).setAsDate(QDate(2019, 5, 20));
                   }).join(u'\n');
        } else {
            if (c.licenca)
                licenca("2019-05-01", "2019-07-01");
            else
                demissao("2019-05-20");
            dito = calculaMes(L("06")).avisos();
        }
        EXPECT_EQ(totais(kId, "06", "2019").toStdString(), c.junho) << qPrintable(dito);
        EXPECT_EQ(mesesQueCobram("751", 4, 10), 0) << meses();
    }
}

// April and May run; a dismissal on 20/05 typed afterwards (May not run
// again), and June generated from May: he was dismissed before June began,
// and May holds him otherwise than the date asks (31 days paid, 20 now).
// The fault: the generation recorded him twice and the whole generation
// was refused by the database ("violation of PRIMARY or UNIQUE KEY
// constraint PK_LANCAMENTOS_DEIXADOS"), for every employee.
TEST_F(OrdemDosMeses, AGenerationFromAMonthToRunOfSomeoneDismissedBeforeTheNewMonthGoesThrough) {
    ateMaio();
    calculaMes(L("05"));
    ASSERT_TRUE(totais(kId, "05", "2019").endsWith(L("|ATIVO")));
    demissao("2019-05-20");
    const folha::RelatorioFolha junho = FolhaFixture::roda("06", "2019", folha::Processamento::Mensal);
    EXPECT_EQ(junho.desfecho, folha::Desfecho::Concluido) << junho.mensagem.toStdString();
    EXPECT_EQ(linhas(L("SELECT COUNT(*) FROM MENSAL WHERE MES = '06'")).value(0).toStdString(), "1");
    // Followed, June holds him "DEMITIDO" at 0,00, and May pays his 20 days.
    segueOsNomes({L("05"), L("06")});
    EXPECT_TRUE(totais(kId, "05", "2019").endsWith(L("|ATIVO")));
    EXPECT_EQ(totais(kId, "06", "2019").toStdString(), "0.00|0.00|0.00|DEMITIDO");
}

// One person, two bonds of 3.000,00 with INSS: 00000005, his main bond
// (ReposicaoFixture's, with the permanent 114 and, `emprestimo`, the loan 751
// at 2/10 in April), and 00000006. April to `ultimo` generated and run.
class PessoaDeDoisVinculos : public ReposicaoFixture {
protected:
    static constexpr const char* kOutro = "00000006";
    void ate(const char* ultimo, bool emprestimo = true) {
        abrilAte(ultimo);
        servidor(kOutro, "2010-03-01", "111.111.111-11", kId);
        mensal(kOutro, "04", "2019", "SI");
        if (emprestimo) lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
        lancamento(kId, "04", "2019", "114", "N", "C", "114.26");
        calculaMes(L("04"));
        for (int m = 5; m <= QString::fromLatin1(ultimo).toInt(); ++m)
            calculaMes(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), folha::Processamento::Mensal);
    }
    // Everything a month holds of a bond: rows and period row.
    std::string doMes(const char* id, const char* mes) {
        QStringList r = linhas(L("SELECT IDEVENTO, N_VALOR, I_PRAZO, I_PRAZOT FROM FINANCEIRO WHERE IDSERVIDOR = ?"
                                 " AND MES = ? AND ANO = '2019' ORDER BY IDEVENTO"),
                               {L(id), L(mes)});
        r << totais(id, mes, "2019");
        return r.join(u'\n').toStdString();
    }
};

// Typed late: the other bond away from 01/05 up to a dismissal on 20/05,
// the rescission's thirteenth posted into May, and its salary switched off
// for May: the thirteenth on May's pay comes to nothing, and May, run or
// saved by the employee form, leaves it "DEMITIDO" at 0,00. Typed into June
// for the main bond: 300 (500,00). Once May is calculated, June calculates
// both bonds: the main bond's June pays 3.614,26 (114 with it).
// The fault: the main bond, which June pays, was held at every run of June
// by the other bond's May, which its calculation had left as it would now
// (the check took the thirteenth of four months as paying May), and June
// never paid the 300.
TEST_F(PessoaDeDoisVinculos, ADismissalMonthAsItsCalculationLeftItHoldsNoBondOfThePersonBack) {
    struct Caso {
        const char* nome;
        bool formulario;  // May saved by the employee form logged into May; else run
    };
    for (const Caso& c : {Caso{"May run", false}, Caso{"May saved by the employee form", true}}) {
        SCOPED_TRACE(c.nome);
        limpa();
        ate("06", false);
        exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO) VALUES (?, '01', '2019-05-01')"),
             {L(kOutro)});
        exec(L("UPDATE SERVIDORES SET D_DEMISSAO = '2019-05-20' WHERE IDSERVIDOR = ?"), {L(kOutro)});
        lancamento(kOutro, "05", "2019", "200", "S", "C", "0");
        exec(L("UPDATE MENSAL SET LANCA_SALARIO = 'N' WHERE IDSERVIDOR = ? AND MES = '05'"), {L(kOutro)});
        lancamento(kId, "06", "2019", "300", "N", "C", "500", 1, 1);
        if (c.formulario)
            SalvaNoCadastro(conexao(), L(kOutro), L("05"), [](TdmServidores&) {});
        else
            calculaMes(L("05"));
        ASSERT_EQ(totais(kOutro, "05", "2019").toStdString(), "0.00|0.00|0.00|DEMITIDO") << doMes(kOutro, "05");
        const Ditos ditos = segueOsNomes({L("06")});
        EXPECT_EQ(totais(kId, "06", "2019").section(L("|"), 0, 0).toStdString(), "3614.26") << avisos(ditos);
        EXPECT_TRUE(totais(kId, "06", "2019").endsWith(L("|ATIVO")));
        EXPECT_EQ(totais(kOutro, "06", "2019").toStdString(), "0.00|0.00|0.00|DEMITIDO");
        const folha::RelatorioFolha junho = calculaMes(L("06"));
        EXPECT_EQ(junho.calculados, 2) << qPrintable(junho.avisos());
        EXPECT_TRUE(junho.aguardamAnteriores.isEmpty() && junho.anteriores.isEmpty()) << qPrintable(junho.avisos());
    }
}

// April to July run; a dismissal of the main bond on 20/05 typed late, June
// run first. June no longer pays the main bond: it is calculated as not
// worked, "DEMITIDO" at 0,00, charging nothing. The other bond, which June
// pays, waits for May, and stays as it was, untouched by the move of the
// person's taxes; followed, every month charges each instalment once.
// The fault: June left the main bond paying 3.114,26 and charging 751
// 4/10 after his dismissal, with the other bond, until May was run.
TEST_F(PessoaDeDoisVinculos, AMonthLeavesAsItWasOnlyTheBondsItPays) {
    ate("07");
    for (const char* m : {"05", "06", "07"}) calculaMes(L(m));
    const std::string outro = doMes(kOutro, "06");
    demissao("2019-05-20");
    const folha::RelatorioFolha junho = calculaMes(L("06"));
    EXPECT_EQ(junho.aguardamAnteriores, QStringList{L("05/2019 (00000006)")}) << qPrintable(junho.avisos());
    EXPECT_EQ(totais(kId, "06", "2019").toStdString(), "0.00|0.00|0.00|DEMITIDO");
    EXPECT_EQ(mesesQueCobram("751", 4, 10), 0) << meses();
    EXPECT_EQ(doMes(kOutro, "06"), outro);
    const Ditos ditos = segueOsNomes({L("05"), L("06")});
    for (const auto& [k, vezes] : {std::pair{3, 1}, {4, 0}, {5, 0}})
        EXPECT_EQ(mesesQueCobram("751", k, 10), vezes) << "751 " << k << "/10\n" << meses() << '\n' << avisos(ditos);
    EXPECT_TRUE(totais(kOutro, "06", "2019").endsWith(L("|ATIVO")));
    for (const auto& [m, r] : segue({L("05"), L("06"), L("07")}))
        EXPECT_TRUE(r.anteriores.isEmpty() && r.posteriores.isEmpty() && r.aguardamAnteriores.isEmpty())
            << qPrintable(m) << ' ' << qPrintable(r.avisos());
}

// April and May run; a leave over May typed late (May paid whole, now not
// worked), and June generated from May: June pays him under his record, so
// it holds him for May, his period row copied with nothing paid. Until May
// and June are run, June's SEFIP does not declare him at 0,00: no output
// pays a row copied so; once they are, it declares June's pay.
// The fault: the copied row kept May's "ATIVO", and the SEFIP selection of
// June listed him with no remuneration.
TEST_F(OrdemDosMeses, AMonthGeneratedWhileHeldDeclaresNothingUntilItIsCalculated) {
    ateMaio();
    calculaMes(L("05"));
    exec(L("UPDATE SERVIDORES SET SEFIP = 'S', PISPASEP = '123.45678.90-1' WHERE IDSERVIDOR = ?"),
         {L(kId)});
    licencaEmMaio();
    const folha::RelatorioFolha junho = FolhaFixture::roda("06", "2019", folha::Processamento::Mensal);
    ASSERT_EQ(junho.aguardamAnteriores, QStringList{L("05/2019 (00000005)")}) << qPrintable(junho.avisos());
    auto declarados = [this] {
        QStringList r;
        for (const report::Row& x : sefip::LeSelecao(conexao(), L("06"), L("2019"), false, sefip::Filtros()).folha)
            r << x.text(QStringLiteral("IDSERVIDOR"));
        return r;
    };
    EXPECT_EQ(declarados(), QStringList()) << qPrintable(totais(kId, "06", "2019"));
    segueOsNomes({L("05"), L("06")});
    EXPECT_TRUE(totais(kId, "06", "2019").endsWith(L("|ATIVO"))) << meses();
    EXPECT_EQ(declarados(), QStringList{L(kId)});
}

}  // namespace

}  // namespace test_MesesEmOrdem
