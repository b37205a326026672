// An auditor's cases of the corrections that make later months pay an
// employee again, and of what a run tells the clerk of a month not worked.
// One employee: salary 3.000,00 with INSS (8 % to 1.751,81, 9 % to
// 2.919,72, 11 % to 5.839,45 on the whole base), loan 751 (250,00) at 2/10
// in April, a permanent earning 114 (114,26, 999 of 999) and 300 (500,00),
// typed into May as a posting of that month alone (1 of 1); April to July
// generated and run. So a month worked pays 3.114,26 with 580,00 of
// deductions (751 250,00 and INSS 330,00, 11 % of 3.000,00), May 500,00
// more. Each case is judged by what every month paid him, and by what the
// runs told the clerk to pay, followed to the letter: a posting of one month
// paid once at most, each instalment charged once or named as charged by no
// month.
#include <functional>
#include <string>

#include "payroll/ReposicaoFixture.h"

namespace test_AuditoriaCorrecoes {

using folha::Processamento;

namespace {

class AuditoriaCorrecoes : public ReposicaoFixture {
public:
    // The corrections of a table of cases type through these.
    using ReposicaoFixture::calculaMes;
    using ReposicaoFixture::demissao;
    using ReposicaoFixture::fecha;
    using ReposicaoFixture::licenca;
    using FolhaFixture::exec;
    using FolhaFixture::lancamento;

    void admissao(const char* data) {
        exec(L("UPDATE SERVIDORES SET D_ADMISSAO = ? WHERE IDSERVIDOR = ?"),
             {QDate::fromString(L(data), Qt::ISODate), L(kId)});
    }
    // The runs that told the clerk to pay `item` ("300 500,00") by a complementary payroll.
    static QStringList mandamPagar(const Ditos& ditos, const QString& item) {
        QStringList meses;
        for (const auto& [m, r] : ditos)
            for (const QString& x : r.naoPagos)
                if (x.contains(L("(") + item) || x.contains(L("; ") + item)) meses << m;
        return meses;
    }
};

// Every month pays him: May 751 3/10 and 300, June 751 4/10, July 751 5/10.
const std::string kMaio = "05: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 3614.26|580.00|3034.26|ATIVO";
const std::string kJunho = "06: 114|114.26|999|999; 751|250.00|4|10 | 3114.26|580.00|2534.26|ATIVO";
const std::string kJulho = "07: 114|114.26|999|999; 751|250.00|5|10 | 3114.26|580.00|2534.26|ATIVO";

struct CasoOutro {
    const char* nome;
    std::function<void(AuditoriaCorrecoes*)> errado, certo;
    bool correr;                 // June and July run before the mistake was typed
    const char* primeiro;        // the month the clerk runs after each change
    std::string depois;          // May to July once corrected
};

// Corrections a clerk meets besides a dismissal removed: a dismissal moved
// into June or July, a leave over May to July shortened or removed (typed
// before June and July were generated, so they carried May's rows at the same
// instalment), and an admission typed after the months by mistake. Each time
// the clerk runs the month corrected and then every month named; every month
// worked pays again with its instalment at its step, and 300 is paid once.
// A dismissal on 15/06: June pays 15 days of 30 (1.500,00 + 114,26), INSS 8 %
// of 1.500,00 = 120,00, deductions 370,00; July stays "DEMITIDO". On 15/07:
// July pays 15 of 31 days (1.451,61 + 114,26), INSS 8 % = 116,13, deductions
// 366,13. The leave cut to May: May pays nothing, June pays 300 and 751 3/10,
// July 751 4/10.
TEST_F(AuditoriaCorrecoes, OtherCorrectionsThatMakeLaterMonthsPayAgain) {
    using A = AuditoriaCorrecoes;
    const CasoOutro casos[] = {
        {"dismissal on 20/05 moved to 15/06", [](A* a) { a->demissao("2019-05-20"); },
         [](A* a) { a->demissao("2019-06-15"); }, true, "05",
         kMaio + "\n06: 114|114.26|999|999; 751|250.00|4|10 | 1614.26|370.00|1244.26|ATIVO"
                 "\n07: 114|114.26|999|999; 751|250.00|5|10 | 0.00|0.00|0.00|DEMITIDO"},
        {"dismissal on 20/05 moved to 15/07", [](A* a) { a->demissao("2019-05-20"); },
         [](A* a) { a->demissao("2019-07-15"); }, true, "05",
         kMaio + "\n" + kJunho + "\n07: 114|114.26|999|999; 751|250.00|5|10 | 1565.87|366.13|1199.74|ATIVO"},
        {"leave over May to July shortened to May", [](A* a) { a->licenca("2019-05-01", "2019-08-01"); },
         [](A* a) { a->exec(L("UPDATE SUSTADO SET D_RETORNO = '2019-06-01'")); }, false, "05",
         "05: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 0.00|0.00|0.00|SUSTADO"
         "\n06: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 3614.26|580.00|3034.26|ATIVO"
         "\n07: 114|114.26|999|999; 751|250.00|4|10 | 3114.26|580.00|2534.26|ATIVO"},
        {"leave over May to July removed", [](A* a) { a->licenca("2019-05-01", "2019-08-01"); },
         [](A* a) { a->exec(L("DELETE FROM SUSTADO")); }, false, "05", kMaio + "\n" + kJunho + "\n" + kJulho},
        {"leave from 01/05 with no return date, its return typed as 01/06",
         [](A* a) {
             a->exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO) VALUES (?, '01', '2019-05-01')"),
                     {L(kId)});
         },
         [](A* a) { a->exec(L("UPDATE SUSTADO SET D_RETORNO = '2019-06-01'")); }, false, "05",
         "05: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 0.00|0.00|0.00|SUSTADO"
         "\n06: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 3614.26|580.00|3034.26|ATIVO"
         "\n07: 114|114.26|999|999; 751|250.00|4|10 | 3114.26|580.00|2534.26|ATIVO"},
        {"the same, typed after June and July were run",
         [](A* a) {
             a->exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO) VALUES (?, '01', '2019-05-01')"),
                     {L(kId)});
         },
         [](A* a) { a->exec(L("UPDATE SUSTADO SET D_RETORNO = '2019-06-01'")); }, true, "05",
         "05: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 0.00|0.00|0.00|SUSTADO"
         "\n06: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 3614.26|580.00|3034.26|ATIVO"
         "\n07: 114|114.26|999|999; 751|250.00|4|10 | 3114.26|580.00|2534.26|ATIVO"},
        {"admission typed as 10/07/2019, corrected", [](A* a) { a->admissao("2019-07-10"); },
         [](A* a) { a->admissao("2010-03-01"); }, true, "05", kMaio + "\n" + kJunho + "\n" + kJulho},
    };
    for (const CasoOutro& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        if (c.correr) {
            quatroMeses();
            c.errado(this);
        } else {
            abrilAte("07");
            lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
            lancamento(kId, "04", "2019", "114", "N", "C", "114.26");
            calculaMes(L("04"));
            calculaMes(L("05"), Processamento::Mensal);
            lancamento(kId, "05", "2019", "300", "N", "C", "500", 1, 1);
            c.errado(this);
            calculaMes(L("05"));
            for (const char* m : {"06", "07"}) calculaMes(L(m), Processamento::Mensal);
        }
        segue({L(c.primeiro)});
        c.certo(this);
        const Ditos ditos = segue({L(c.primeiro)});
        EXPECT_EQ(meses(), c.depois) << avisos(ditos);
        EXPECT_EQ(mesesQuePagam("300", "500") + mandamPagar(ditos, L("300 500,00")).size(), 1) << avisos(ditos);
    }
}

// A person with a second bond (00000006, salary 3.000,00, loan 752 80,00)
// whose main bond is dismissed on 20/05 by mistake, after June and July were
// run: June and July withhold the person's INSS and income tax on the second
// bond alone. The dismissal removed, May and the months named are run: every
// row of both bonds, May to July, is as it was before the mistake, the main
// bond withholding the person's INSS on 6.000,00 (11 % of the ceiling
// 5.839,45 = 642,34) again.
TEST_F(AuditoriaCorrecoes, ADismissalOfTheMainBondUndoneLeavesBothBondsAsTheyWere) {
    abrilAte("07");
    servidor("00000006", "2015-01-01", "111.111.111-11", kId);
    mensal("00000006", "04", "2019", "SIT");
    exec(L("UPDATE MENSAL SET DESCONTA_IRRF = 'S' WHERE IDSERVIDOR = ?"), {L(kId)});
    lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
    lancamento("00000006", "04", "2019", "752", "N", "D", "80", 2, 10);
    calculaMes(L("04"));
    for (const char* m : {"05", "06", "07"}) calculaMes(L(m), Processamento::Mensal);
    auto vinculos = [this] {
        QStringList r;
        for (const char* m : {"05", "06", "07"})
            for (const char* id : {"00000005", "00000006"})
                r << L("%1 %2: %3 | %4").arg(L(m), L(id), eventos(id, m, "2019").join(u' '), totais(id, m, "2019"));
        return r.join(u'\n').toStdString();
    };
    const std::string antes = vinculos();
    ASSERT_NE(antes.find("06 00000005: 101|3000.00|30 751|250.00| 898|0.00| 998|642.34|"), std::string::npos) << antes;
    demissao("2019-05-20");
    segue({L("05")});
    ASSERT_EQ(totais(kId, "06", "2019"), L("0.00|0.00|0.00|DEMITIDO"));
    demissao(nullptr);
    const Ditos ditos = segue({L("05")});
    EXPECT_EQ(vinculos(), antes) << avisos(ditos);
}

struct CasoProprio {
    const char* nome;
    const char* evento;  // typed into June by the clerk: his own 300, or loan 752 renewed
    const char* tipo;
    const char* valor;
    int prazo, prazoT;
    bool fechada;        // June closed once run
};

// June holds a row of its own under an event that May's month not worked
// leaves unpaid: the clerk typed June's own 300 (200,00, or 500,00 as May's,
// 1 of 1, as he types one each month), or renewed loan 752 in June (80,00 at
// 1/5, or on the same terms at 1/4) after May charged the old one's last,
// 4/4. Then a leave over May is typed late and
// the clerk runs May and every month named. June's row is the clerk's and
// stays as he left it: no month pays May's 300 (500,00) or charges May's
// 752 4/4 (80,00). So May's run is to name 300 500,00 for a complementary
// payroll to pay, and 752 4/4 as charged by no month: over May to July,
// May's 500,00 paid once, by a month or by the complementary payroll named.
// The fault: May's run looks at June's row by its event and instalment only.
// With June open it tells the clerk "a folha 06/2019 lança na mesma parcela:
// 00000005 (300 1/1; ...). Não as lance numa folha complementar.", and June
// pays its own 200,00 alone (3.314,26 gross: 3.000,00 + 114,26 + 200,00);
// with June closed, paid, holding its own 300 or the new 752, it counts June
// as having charged May's and names nothing at all. Either way the 500,00 is
// neither paid nor named, and 752 4/4 neither charged nor named.
TEST_F(AuditoriaCorrecoes, AMonthNotWorkedNamesWhatALaterMonthHoldsOnlyUnderTheSameEvent) {
    const CasoProprio casos[] = {
        {"June open, its own 300", "300", "C", "200", 1, 1, false},
        {"June closed, its own 300", "300", "C", "200", 1, 1, true},
        {"June closed, 752 renewed", "752", "D", "80", 1, 5, true},
        // Alike in all the advice compares: the same amount, the same terms.
        {"June open, its own 300 of 500,00", "300", "C", "500", 1, 1, false},
        {"June closed, its own 300 of 500,00", "300", "C", "500", 1, 1, true},
        {"June closed, 752 renewed at 1/4 of 80,00", "752", "D", "80", 1, 4, true},
    };
    for (const CasoProprio& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        abrilAte("07");
        lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
        lancamento(kId, "04", "2019", "752", "N", "D", "80", 3, 4);
        lancamento(kId, "04", "2019", "114", "N", "C", "114.26");
        calculaMes(L("04"));
        calculaMes(L("05"), Processamento::Mensal);
        lancamento(kId, "05", "2019", "300", "N", "C", "500", 1, 1);
        calculaMes(L("05"));
        calculaMes(L("06"), Processamento::Mensal);
        lancamento(kId, "06", "2019", c.evento, "N", c.tipo, c.valor, c.prazo, c.prazoT);
        calculaMes(L("06"));
        calculaMes(L("07"), Processamento::Mensal);
        if (c.fechada) fecha("06");
        ASSERT_EQ(digitados("05"), "114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10; 752|80.00|4|4");

        licenca("2019-05-01", "2019-06-01");
        const Ditos ditos = segue({L("05")});
        ASSERT_EQ(totais(kId, "05", "2019"), L("0.00|0.00|0.00|SUSTADO"));
        // May's 500,00 is paid by a month or named for a complementary payroll to pay; June's own, when it
        // is of 500,00 too, is paid besides.
        const qsizetype devidos = QByteArray(c.evento) == "300" && QByteArray(c.valor) == "500" ? 2 : 1;
        EXPECT_EQ(mesesQuePagam("300", "500") + mandamPagar(ditos, L("300 500,00")).size(), devidos)
            << meses() << '\n' << avisos(ditos);
        // The old loan's last instalment is charged by a month or named as charged by none, never both, never neither.
        const qsizetype cobrada = linhas(L("SELECT COUNT(*) FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR"
                                           " AND M.MES = F.MES AND M.ANO = F.ANO WHERE F.IDSERVIDOR = ? AND F.IDEVENTO = '752'"
                                           " AND F.I_PRAZO = 4 AND F.I_PRAZOT = 4 AND F.MES BETWEEN '06' AND '07'"
                                           " AND M.SITUACAO = 'ATIVO'"),
                                         {L(kId)})
                                      .value(0)
                                      .toLongLong();
        EXPECT_EQ(cobrada + dizem(ditos, L("752 4/4"), &folha::RelatorioFolha::naoCobrados).size(), 1)
            << meses() << '\n' << avisos(ditos);
    }
}

struct CasoComplementar {
    const char* nome;
    std::function<void(AuditoriaCorrecoes*)> erra, desfaz;
    const char* primeiro;  // the month the clerk runs after each change
    bool fechada;          // the complementary payroll closed once it paid
};

// The run of a month not worked tells the clerk to pay 300 (500,00) by a
// complementary payroll ("Para pagá-los, use uma folha complementar."): a
// dismissal on 30/04 typed after May to July were run, or a leave over May
// when June was generated before the record of what a generation carried
// existed. The clerk does so: 14/2019, SEFIP month 05/2019, pays 300 1/1
// 500,00. Then the mistake is undone and May pays him again: its run is to
// leave 300 out, or at least not pay it unseen, as it leaves out what a
// later closed month paid in its place. May's run names the posting that
// 14/2019 pays too, and what to do if 14/2019 paid it in May's place:
// followed, 300 is paid once over the year: 500,00.
// The fault: May paid 300 again beside 14/2019 and said nothing of it: the
// clerk paid 1.000,00 by following the advice to the letter.
TEST_F(AuditoriaCorrecoes, AdviceToPayByAComplementaryPayrollFollowedThenUndonePaysOnce) {
    using A = AuditoriaCorrecoes;
    const CasoComplementar casos[] = {
        {"dismissal on 30/04 removed", [](A* a) { a->demissao("2019-04-30"); }, [](A* a) { a->demissao(nullptr); },
         "04", false},
        {"the same, the complementary payroll closed", [](A* a) { a->demissao("2019-04-30"); },
         [](A* a) { a->demissao(nullptr); }, "04", true},
        {"leave over May, months generated before the record existed, removed",
         [](A* a) {
             a->exec(L("DELETE FROM LANCAMENTOS_DEIXADOS"));
             a->licenca("2019-05-01", "2019-06-01");
         },
         [](A* a) { a->exec(L("DELETE FROM SUSTADO")); }, "05", false},
    };
    for (const CasoComplementar& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        quatroMeses();
        periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
        c.erra(this);
        const Ditos ditos = segue({L(c.primeiro)});
        ASSERT_EQ(mandamPagar(ditos, L("300 500,00")), QStringList{L("05")}) << avisos(ditos);
        calculaMes(L("14"), Processamento::Complementar);
        lancamento(kId, "14", "2019", "300", "N", "C", "500", 1, 1);
        calculaMes(L("14"));
        ASSERT_EQ(pagoEmTudo("300"), "1|500.00");
        if (c.fechada) exec(L("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = '14' AND ANO = '2019'"));

        c.desfaz(this);
        const Ditos depois = segue({L(c.primeiro)});
        ASSERT_EQ(totais(kId, "05", "2019").section(u'|', 3), L("ATIVO"));
        const bool nomeado = std::any_of(depois.begin(), depois.end(), [](const auto& x) {
            return x.second.pagosEmComplementar.contains(L("14/2019 00000005 (300 500,00)"));
        });
        EXPECT_TRUE(nomeado) << avisos(depois);
        exec(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = '05' AND ANO = '2019' AND IDEVENTO = '300'"),
             {L(kId)});
        calculaMes(L("05"));
        EXPECT_EQ(pagoEmTudo("300"), "1|500.00") << meses() << '\n' << avisos(depois);
    }
}

}  // namespace

}  // namespace test_AuditoriaCorrecoes
