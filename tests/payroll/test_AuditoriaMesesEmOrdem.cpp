// Months held in order: a hold a correction starts must end once the months
// it names are run, must not keep a month paying someone it no longer pays,
// must not stop the generation of the next month, and a month generated
// while it holds someone must not declare him as paid at 0,00.
#include <functional>

#include "payroll/DecimoFixture.h"
#include "payroll/ReposicaoFixture.h"
#include "payroll/SalvaNoCadastro.h"
#include "statutory/SelecaoSefip.h"

namespace test_AuditoriaMesesEmOrdem {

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

}  // namespace test_AuditoriaMesesEmOrdem
