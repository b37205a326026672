// A correction that reaches months before the one the clerk runs: a
// dismissal typed late and then moved later or earlier, or removed, and a
// leave moved. One employee: salary 3.000,00 with INSS (8 % to 1.751,81, 9 %
// to 2.919,72, 11 % on the whole base above), loan 751 (250,00) at 2/10 in
// April, a permanent earning 114 (114,26) and 300 (500,00), typed into May
// as a posting of that month alone (1 of 1); April to July generated and run.
// The first mistake is followed from the month it touches first; the
// correction from a month it touches that is not the earliest, or from the
// employee form, and then each month each run names, earlier or later, in
// the order of the months. Every month is judged by what it paid him, and
// each instalment is charged once.
#include <QRegularExpression>
#include <functional>
#include <string>

#include "payroll/ReposicaoFixture.h"
#include "payroll/SalvaNoCadastro.h"

namespace test_CorrecoesAnteriores {

namespace {

class CorrecoesAnteriores : public ReposicaoFixture {
public:
    using FolhaFixture::exec;
    using ReposicaoFixture::demissao;
    using ReposicaoFixture::licenca;

protected:
    // The months a run of `mes` names to run next, earlier and later, and
    // `mes` again after the earlier ones it left him to.
    static QStringList nomeadas(const QString& mes, const folha::RelatorioFolha& r) {
        QStringList meses;
        for (const QString& x : r.anteriores + r.posteriores + r.aguardamAnteriores) meses << x.left(2);
        if (!r.aguardamAnteriores.isEmpty()) meses << mes;
        return meses;
    }
    // Each instalment of 751 from 3/10 to 5/10: the months that charged it.
    std::string cobrancas() {
        QStringList r;
        for (int k = 3; k <= 5; ++k) r << QString::number(mesesQueCobram("751", k, 10));
        return r.join(u' ').toStdString();
    }
    // The loan's rows of every month: month|instalment|amount|situation.
    std::string parcelasDoEmprestimo() {
        return linhas(L("SELECT F.MES, F.I_PRAZO, F.N_VALOR, M.SITUACAO FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR ="
                        " F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO WHERE F.IDSERVIDOR = ? AND F.IDEVENTO = '751'"
                        " ORDER BY F.ANO, F.MES"),
                      {L(kId)})
            .join(L("; "))
            .toStdString();
    }
    // The loan's instalments that more than one paying month charged: "instalment|times; ...".
    std::string cobradasDuasVezes() {
        return linhas(L("SELECT F.I_PRAZO, COUNT(*) FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND"
                        " M.MES = F.MES AND M.ANO = F.ANO WHERE F.IDSERVIDOR = ? AND F.IDEVENTO = '751' AND F.N_VALOR > 0"
                        " AND M.SITUACAO = 'ATIVO' GROUP BY F.I_PRAZO HAVING COUNT(*) > 1"),
                      {L(kId)})
            .join(L("; "))
            .toStdString();
    }
};

using A = CorrecoesAnteriores;

// May paid and worked: 751 3/10 and 300 with it.
const std::string kMaio = "05: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 3614.26|580.00|3034.26|ATIVO";
// June worked up to the 20th: 2.000,00, INSS 9 %.
const std::string kJunhoAte20 = "06: 114|114.26|999|999; 751|250.00|4|10 | 2114.26|430.00|1684.26|ATIVO";
const std::string kJulhoDemitido = "07: 114|114.26|999|999; 751|250.00|5|10 | 0.00|0.00|0.00|DEMITIDO";
const std::string kJunho = "06: 114|114.26|999|999; 751|250.00|4|10 | 3114.26|580.00|2534.26|ATIVO";
const std::string kJulho = "07: 114|114.26|999|999; 751|250.00|5|10 | 3114.26|580.00|2534.26|ATIVO";

struct Caso {
    const char* nome;
    std::function<void(A*)> erra;     // the first mistake, followed from the month it touches first
    QStringList primeiro;             // that month
    std::function<void(A*)> corrige;  // the correction
    QStringList ordens;               // the month the clerk runs first, one per order
    // The earlier month the run of the first of `ordens` names, leaving him
    // as he was; none where that month does not pay him under his record: it
    // brings nothing back and charges nothing, and calculates him as not worked.
    QStringList anteriores;
    std::string meses;                // what May to July pay him then
    const char* pago;                 // what they paid of each typed posting
    const char* cobrancas;            // the months that charged 751 3/10, 4/10 and 5/10
};

// The fault: the run of a month the correction touches named only the
// months after it. An earlier month stayed as the mistake left it: "DEMITIDO"
// or "SUSTADO" at 0,00, out of its bank file, where he is now paid (3.000,00
// and 114,26 never paid, 751 3/10 never charged), paid where he is now
// dismissed before it began, or paid for the days the mistake gave it.
TEST_F(CorrecoesAnteriores, TheRunOfAnyMonthTheCorrectionTouchesNamesTheEarlierOnes) {
    const Caso casos[] = {
        {"dismissal on 30/04 moved to 20/06", [](A* a) { a->demissao("2019-04-30"); }, {L("04")},
         [](A* a) { a->demissao("2019-06-20"); }, {L("06"), L("07")}, {L("05/2019 (00000005)")},
         kMaio + "\n" + kJunhoAte20 + "\n" + kJulhoDemitido, "114|228.52; 300|500.00; 751|500.00", "1 1 0"},
        {"dismissal on 20/06 moved to 10/05", [](A* a) { a->demissao("2019-06-20"); }, {L("06")},
         [](A* a) { a->demissao("2019-05-10"); }, {L("06"), L("07")}, {},
         "05: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 1582.00|327.42|1254.58|ATIVO\n"
         "06: 114|114.26|999|999; 751|250.00|4|10 | 0.00|0.00|0.00|DEMITIDO\n" + kJulhoDemitido,
         "114|114.26; 300|500.00; 751|250.00", "1 0 0"},
        {"dismissal on 30/04 removed", [](A* a) { a->demissao("2019-04-30"); }, {L("04")},
         [](A* a) { a->demissao(nullptr); }, {L("07"), L("06")},
         {L("05/2019 (00000005)")}, kMaio + "\n" + kJunho + "\n" + kJulho,
         "114|342.78; 300|500.00; 751|750.00", "1 1 1"},
        {"dismissal on 20/06 removed", [](A* a) { a->demissao("2019-06-20"); }, {L("06")},
         [](A* a) { a->demissao(nullptr); }, {L("07")}, {L("06/2019 (00000005)")},
         kMaio + "\n" + kJunho + "\n" + kJulho, "114|342.78; 300|500.00; 751|750.00", "1 1 1"},
        {"leave over May moved to June",
         [](A* a) { a->licenca("2019-05-01", "2019-06-01"); }, {L("05")},
         [](A* a) {
             a->exec(L("DELETE FROM SUSTADO"));
             a->licenca("2019-06-01", "2019-07-01");
         },
         {L("06"), L("07")}, {},
         kMaio + "\n06: 114|114.26|999|999; 751|250.00|4|10 | 0.00|0.00|0.00|SUSTADO\n"
                 "07: 114|114.26|999|999; 751|250.00|4|10 | 3114.26|580.00|2534.26|ATIVO",
         "114|228.52; 300|500.00; 751|500.00", "1 1 0"},
    };
    for (const Caso& c : casos) {
        for (const QString& primeiro : c.ordens) {
            SCOPED_TRACE(std::string(c.nome) + ", " + primeiro.toStdString() + " run first");
            limpa();
            quatroMeses();
            c.erra(this);
            segue(c.primeiro);
            c.corrige(this);
            const folha::RelatorioFolha r = calculaMes(primeiro);
            if (primeiro == c.ordens.front()) {
                EXPECT_EQ(r.aguardamAnteriores, c.anteriores) << qPrintable(r.avisos());
            }
            const Ditos ditos = segueOsNomes(nomeadas(primeiro, r));
            EXPECT_EQ(meses(), c.meses) << avisos(ditos);
            EXPECT_EQ(pagoDeMaioAJulho(), c.pago) << avisos(ditos);
            EXPECT_EQ(cobrancas(), c.cobrancas) << meses() << '\n' << avisos(ditos);
            // Followed, no month is left to run.
            for (const auto& [m, depois] : segue({L("05"), L("06"), L("07")}))
                EXPECT_TRUE(depois.anteriores.isEmpty() && depois.posteriores.isEmpty() &&
                            depois.aguardamAnteriores.isEmpty())
                    << qPrintable(m) << ' ' << qPrintable(depois.avisos());
            EXPECT_EQ(meses(), c.meses);
        }
    }
}

// The run names in words the first of them, which names the next, and
// leaves him as he was until then.
TEST_F(CorrecoesAnteriores, TheRunSaysWhichEarlierMonthsToRunFirst) {
    quatroMeses();
    demissao("2019-04-30");
    segue({L("04")});
    demissao(nullptr);
    const folha::RelatorioFolha julho = calculaMes(L("07"));
    EXPECT_TRUE(julho.avisos().contains(
        L("Atenção, servidores não calculados nesta folha, que ficam como estavam até que se calculem as folhas"
          " anteriores, abertas, que não os pagam como a sua demissão ou afastamento agora pede: 05/2019 (00000005)."
          " Calcule-as antes, uma a uma, na ordem dos meses, e em seguida cada folha que elas indicarem; depois, esta"
          " outra vez.")))
        << qPrintable(julho.avisos());
}

// A leave from 10/05 up to 20/06 moved five days on, to 15/05 up to 25/06:
// May and June pay him still, for other days. June's run names May, whose
// days changed; May's names June. Followed from either, each pays the days
// the leave leaves it.
// The fault: June's run named no month, and May kept paying the days of the
// leave as first typed.
TEST_F(CorrecoesAnteriores, ALeaveMovedChangesTheDaysOfAnEarlierMonthTheRunNames) {
    for (const char* primeiro : {"06", "07", "05"}) {
        SCOPED_TRACE(std::string(primeiro) + " run first");
        limpa();
        quatroMeses();
        licenca("2019-05-10", "2019-06-21");
        segue({L("05")});
        const std::string antes = meses();
        exec(L("DELETE FROM SUSTADO"));
        licenca("2019-05-15", "2019-06-26");
        const Ditos ditos = segue({L(primeiro)});
        EXPECT_NE(meses(), antes);
        EXPECT_EQ(meses(), "05: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 1969.10|358.39|1610.71|ATIVO\n"
                           "06: 114|114.26|999|999; 751|250.00|4|10 | 614.26|290.00|324.26|ATIVO\n" +
                               kJulho)
            << avisos(ditos);
    }
}

struct CasoCadastro {
    const char* nome;
    std::function<void(A*)> erra;                    // followed from `primeiro`
    QStringList primeiro;
    const char* logado;                              // the month the clerk is logged into
    std::function<void(TdmServidores&)> corrige;     // typed into the employee form
    const char* primeiroNomeado;                     // the month the save tells him to run first
    std::string meses;                               // May to July, once he has followed it
};

// The months the save tells the clerk to run, as the month's run names them
// ("... 05/2019 (00000005). Calcule-as antes, ..."), but the one he is logged into.
QStringList mesesNomeados(const QStringList& avisos, const QString& logado) {
    QStringList r;
    for (const QString& x : avisos) {
        if (!x.contains(QStringLiteral("Calcule")) && !x.contains(QStringLiteral("calcule")) &&
            !x.contains(QStringLiteral("calculadas outra vez")))
            continue;
        for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("(\\d\\d)/2019")).globalMatch(x))
            if (m.captured(1) != logado && !r.contains(m.captured(1))) r << m.captured(1);
    }
    r.sort();
    return r;
}

// The employee form's save takes the month's run's turn for the employee in
// the month the clerk is logged into, and tells him, as that run would, the
// other open months that hold him otherwise; he runs the first and then each
// month each run names. Followed, every month pays what is owed, once.
// The fault: the save said nothing of the other months. Logged into June, he
// ran June as the README has it: May stayed "DEMITIDO" at 0,00.
TEST_F(CorrecoesAnteriores, TheEmployeeFormsSaveNamesTheFirstMonthToRun) {
    auto em = [](int d, int m) {
        return [d, m](TdmServidores& dm) { dm.cdsServidores().fieldByName(L("D_DEMISSAO")).setAsDate(QDate(2019, m, d)); };
    };
    const CasoCadastro casos[] = {
        {"dismissal on 30/04 moved to 20/06, logged into June", [](A* a) { a->demissao("2019-04-30"); }, {L("04")}, "06",
         em(20, 6),
         "05",
         kMaio + "\n" + kJunhoAte20 + "\n" + kJulhoDemitido},
        {"dismissal on 30/04 moved to 20/06, logged into July", [](A* a) { a->demissao("2019-04-30"); }, {L("04")},
         "07", em(20, 6),
         "05",
         kMaio + "\n" + kJunhoAte20 + "\n" + kJulhoDemitido},
        {"dismissal on 20/06 typed, logged into May", [](A*) {}, {}, "05", em(20, 6),
         "06",
         kMaio + "\n" + kJunhoAte20 + "\n" + kJulhoDemitido},
        {"dismissal on 30/04 removed, logged into July", [](A* a) { a->demissao("2019-04-30"); }, {L("04")}, "07",
         [](TdmServidores& dm) { dm.cdsServidores().fieldByName(L("D_DEMISSAO")).clear(); },
         "05",
         kMaio + "\n" + kJunho + "\n" + kJulho},
    };
    for (const CasoCadastro& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        quatroMeses();
        c.erra(this);
        segue(c.primeiro);
        const QStringList avisos = SalvaNoCadastro(conexao(), L(kId), L(c.logado), c.corrige);
        const QStringList nomeiam = mesesNomeados(avisos, L(c.logado));
        ASSERT_FALSE(nomeiam.isEmpty()) << qPrintable(avisos.join(u'\n'));
        EXPECT_EQ(nomeiam.front(), L(c.primeiroNomeado)) << qPrintable(avisos.join(u'\n'));
        const Ditos ditos = segue(nomeiam.mid(0, 1) + QStringList{L(c.logado)});
        EXPECT_EQ(meses(), c.meses) << avisos.join(u'\n').toStdString() << '\n' << ReposicaoFixture::avisos(ditos);
        // Saved again as it now stands, the form names no month.
        const QStringList outraVez = SalvaNoCadastro(conexao(), L(kId), L(c.logado), [](TdmServidores&) {});
        EXPECT_TRUE(mesesNomeados(outraVez, L(c.logado)).isEmpty()) << qPrintable(outraVez.join(u'\n'));
    }
}

struct CorrecaoNoCadastro {
    const char* nome;
    const char* logado;                              // the month whose employee form he saves
    std::function<void(TdmServidores&)> corrige;     // typed there
    std::string parcelas;                            // the loan's rows once he has followed what he was told
    std::string meses;                               // May to July, then
};

// A correction typed on the employee form of a month whose later months
// were already generated from it and run, saved, and every month the save
// and the runs after it name followed in their order:
// - May's loan instalment typed from 3/10 to 4/10: May charges 4/10, June
//   5/10 and July 6/10, 250,00 each. The fault: June stayed "ATIVO" at 4/10
//   and July at 5/10, held by nothing and named by nobody: 4/10 charged by
//   May and by June, 250,00 twice, and the loan one month too long.
// - a leave over the whole of April typed on April's form: April pays and
//   charges nothing, and May, generated from it, charges April's 2/10
//   instead of 3/10, June 3/10, July 4/10. The fault: the save told the
//   clerk that 2/10 was left "... não lançadas na folha 04/2019 nem por uma
//   folha seguinte ...", an instalment no payroll would charge, while May's
//   next run does charge it: a clerk who believes it charges it a second
//   time by hand.
TEST_F(CorrecoesAnteriores, ALoanCorrectedOnTheEmployeeFormIsChargedOnceAMonthOnceFollowed) {
    const CorrecaoNoCadastro casos[] = {
        {"May's instalment typed from 3/10 to 4/10", "05",
         [](TdmServidores& dm) {
             dataset::DataSet& f = dm.cdsFinanceiro();
             ASSERT_TRUE(f.locate(L("IDEVENTO"), L("751")));
             f.edit();
             f.fieldByName(L("I_PRAZO")).setAsInteger(4);
             f.post();
         },
         "04|2|250.00|ATIVO; 05|4|250.00|ATIVO; 06|5|250.00|ATIVO; 07|6|250.00|ATIVO",
         "05: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|4|10 | 3614.26|580.00|3034.26|ATIVO\n"
         "06: 114|114.26|999|999; 751|250.00|5|10 | 3114.26|580.00|2534.26|ATIVO\n"
         "07: 114|114.26|999|999; 751|250.00|6|10 | 3114.26|580.00|2534.26|ATIVO"},
        {"a leave over April typed on April's form", "04",
         [](TdmServidores& dm) {
             dataset::DataSet& s = dm.cdsSustado();
             s.append();
             s.fieldByName(L("MOVIMENTO")).setAsString(L("01"));
             s.fieldByName(L("D_AFASTAMENTO")).setAsString(L("01/04/2019"));
             s.fieldByName(L("D_RETORNO")).setAsString(L("01/05/2019"));
             s.post();
         },
         "04|2|250.00|SUSTADO; 05|2|250.00|ATIVO; 06|3|250.00|ATIVO; 07|4|250.00|ATIVO",
         "05: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|2|10 | 3614.26|580.00|3034.26|ATIVO\n"
         "06: 114|114.26|999|999; 751|250.00|3|10 | 3114.26|580.00|2534.26|ATIVO\n"
         "07: 114|114.26|999|999; 751|250.00|4|10 | 3114.26|580.00|2534.26|ATIVO"},
    };
    for (const CorrecaoNoCadastro& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        quatroMeses();
        const QStringList avisos = SalvaNoCadastro(conexao(), L(kId), L(c.logado), c.corrige);
        EXPECT_TRUE(avisos.filter(L("nem por uma folha seguinte")).isEmpty()) << qPrintable(avisos.join(u'\n'));
        const Ditos ditos = segue(mesesNomeados(avisos, L(c.logado)));
        const std::string disse = avisos.join(u'\n').toStdString() + '\n' + ReposicaoFixture::avisos(ditos);
        EXPECT_EQ(parcelasDoEmprestimo(), c.parcelas) << disse;
        EXPECT_EQ(cobradasDuasVezes(), "") << disse;
        EXPECT_EQ(meses(), c.meses) << disse;
        for (const auto& [m, r] : ditos)
            EXPECT_TRUE(r.naoCobrados.isEmpty()) << qPrintable(m) << ' ' << qPrintable(r.avisos());
    }
}

}  // namespace

}  // namespace test_CorrecoesAnteriores
