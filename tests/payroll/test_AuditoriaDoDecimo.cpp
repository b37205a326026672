// The person's thirteenth as an auditor checks it: whatever order the clerk
// runs the year's payrolls in, and whatever each run tells him to do, done
// to the letter, the year pays the thirteenth once, its INSS is the table's
// on the year's thirteenth, its income tax the table's on that thirteenth
// less the contribution due and the dependants, and what the year withheld
// above that is named for the employee, never silently kept nor returned
// twice. The 2019 tables apply: INSS 8 % to 1.751,81, 9 % to 2.919,72, 11 %
// to 5.839,45; income tax exempt to 1.903,98, 7,5 % to 2.826,65 less
// 142,80, 15 % to 3.751,05 less 354,80, 22,5 % to 4.664,68 less 636,13,
// 27,5 % above less 869,36.
#include <QRegularExpression>
#include <functional>
#include <map>
#include <string>

#include "employees/Lancamentos.h"
#include "payroll/DecimoFechadoFixture.h"

namespace test_AuditoriaDoDecimo {

using folha::Processamento;

namespace {

class AuditoriaDoDecimo : public DecimoFechadoFixture {
protected:
    std::string dasFolhas() { return doDecimo(kId) + " || " + doDecimo(kPrincipal); }
    // Of the thirteenth, over the person's bonds, in one payroll or
    // (`mes` empty) in the year: "thirteenth|INSS|own regime|income tax".
    std::string daPessoa(const char* mes = "") {
        return linhas(L("SELECT COALESCE(SUM(CASE WHEN F.IDEVENTO = '200' THEN F.N_VALOR WHEN F.IDEVENTO = '205' THEN"
                        " -F.N_VALOR END), 0), COALESCE(SUM(CASE WHEN F.IDEVENTO IN ('995', '998') THEN F.N_VALOR END), 0),"
                        " COALESCE(SUM(CASE WHEN F.IDEVENTO IN ('994', '997') THEN F.N_VALOR END), 0),"
                        " COALESCE(SUM(CASE WHEN F.IDEVENTO IN ('996', '999') THEN F.N_VALOR END), 0)"
                        " FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES"
                        " AND M.ANO = F.ANO WHERE F.ANO = '2019' AND M.SITUACAO = 'ATIVO' AND F.IDSERVIDOR IN (?, ?)"
                        " AND (F.IDEVENTO IN ('200', '205', '994', '995', '996') OR F.MES = '13' AND F.IDEVENTO IN"
                        " ('997', '998', '999')) AND (CAST(? AS VARCHAR(2)) = '' OR F.MES = ?)"),
                      {L(kId), L(kPrincipal), L(mes), L(mes)})
            .value(0)
            .toStdString();
    }
    // The organisation's own regime: 11 % to 3.000,00, 14 % above.
    void regimeProprio() {
        exec(L("INSERT INTO RPPS (IDRPPS, N_INICIAL1, N_FINAL1, N_ALIQUOTA1, N_INICIAL2, N_FINAL2, N_ALIQUOTA2,"
               " N_INICIAL3, N_FINAL3, N_ALIQUOTA3, N_INICIAL4, N_FINAL4, N_ALIQUOTA4, N_RPPS_PATRONAL, D_DATA)"
               " VALUES ('0001', 0, 1000, 11, 1000.01, 2000, 11, 2000.01, 3000, 11, 3000.01, 9999999999999.99, 14,"
               " 22, '2019-01-01')"));
    }
    // The person's two bonds, born on 15/06: the main bond 2.000,00 paid
    // the birth month's thirteenth in June; the second bond 3.100,00 paid in
    // June the birth month's thirteenth, or with `adiantamento` an advance of
    // 1.550,00 typed; each withholding the INSS, or with `proprio` the own
    // regime, and the income tax. April to July run.
    void doisVinculos(bool adiantamento, bool proprio) {
        prepara(adiantamento ? NoAno::Nada : NoAno::Aniversario, [&] {
            segundoVinculo();
            if (proprio) {
                regimeProprio();
                exec(L("UPDATE MENSAL SET DESCONTA_INSS = 'N', DESCONTA_RPPS = 'S' WHERE MES = '04'"));
            }
        });
        exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'S' WHERE IDSERVIDOR = ? AND MES = '06'"), {L(kPrincipal)});
        if (adiantamento) lancamento(kId, "06", "2019", "200", "N", "C", "1550", 1, 1, 2);
        for (const char* m : {"06", "07"}) calculaMes(L(m));
    }
    // April to December of 2019 and 13/2019 (its SEFIP month December); the
    // employee born on 15/06, salary 3.100,00 since 2010, with the birth
    // month's thirteenth in June; April to `ultimo` generated and run.
    void ateOMes(int ultimo) {
        limpa();
        plano("3100");
        periodo("04", "2019");
        for (int m = 5; m <= 12; ++m) {
            const QByteArray mes = QByteArray::number(m).rightJustified(2, '0');
            const QByteArray antes = QByteArray::number(m - 1).rightJustified(2, '0');
            periodo(mes.constData(), "2019", "ABERTA", antes.constData(), "2019");
        }
        periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
        servidor(kId, "2010-03-01", "111.111.111-11", nullptr, "1", "S", "1985-06-15");
        mensal(kId, "04", "2019", "SIT");
        calculaMes(L("04"));
        for (int m = 5; m <= ultimo; ++m) {
            const QString mes = QString::asprintf("%02d", m);
            calculaMes(mes, Processamento::Mensal);
            if (m == 6) exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'S' WHERE IDSERVIDOR = ? AND MES = '06'"), {L(kId)});
            calculaMes(mes);
        }
    }
};

}  // namespace

// Two bonds of one person in 13/2019, each with 205 posted at 0,00: the
// person's thirteenth is 2.000,00 + 3.100,00 = 5.100,00, his INSS 11 % =
// 561,00, his income tax 22,5 % of 4.539,00 less 636,13 = 385,15. June
// withheld on the main bond, over both bonds' thirteenths paid there:
// - both birth months' thirteenths (5.100,00): 561,00 and 385,15; 13/2019
//   pays each bond 200 and takes it back by 205, and owes nothing more;
// - the main bond's birth month (2.000,00) and the second bond's advance of
//   1.550,00: 11 % of 3.550,00 = 390,50 and 15 % of 3.159,50 less 354,80 =
//   119,13; 13/2019 pays the second bond 200 3.100,00 and 205 1.550,00 and
//   withholds 561,00 - 390,50 = 170,50 and 385,15 - 119,13 = 266,02;
// - the same on the own regime (11 % to 3.000,00, 14 % above), each bond's
//   own: June 220,00 and 170,50, and 13/2019 14 % of 3.100,00 less 170,50 =
//   263,50 on the second bond; the income tax 22,5 % of 5.100,00 - 654,00 =
//   4.446,00 less 636,13 = 364,22, June 119,13, 13/2019 245,09.
// The fault: the withholding bond took the other bond's 200 of 13/2019 into
// the person's year, but not what that bond's 205 took back there: 13/2019
// withheld 251,84 and 663,62 (the year 642,34 and 782,75, taxed on
// 6.650,00), and 660,41 of income tax on the own regime (779,54 in the
// year); where its net bore nothing it named 998 81,34 and 999 823,85 as
// owed by the employee.
TEST_F(AuditoriaDoDecimo, TheOtherBondsAdvanceTakenBackInTheThirteenthsPayrollIsOffThePersonsYear) {
    struct Caso {
        const char* nome;
        bool adiantamento, proprio;
        const char* treze;   // 13/2019 over both bonds: thirteenth|INSS|own regime|income tax
        const char* ano;     // the year, the same
    };
    const Caso casos[] = {
        {"both birth months' thirteenths in June", false, false, "0.00|0.00|0.00|0.00", "5100.00|561.00|0.00|385.15"},
        {"the second bond's advance in June", true, false, "1550.00|170.50|0.00|266.02",
         "5100.00|561.00|0.00|385.15"},
        {"the same on the own regime", true, true, "1550.00|0.00|263.50|245.09", "5100.00|0.00|654.00|364.22"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        doisVinculos(c.adiantamento, c.proprio);
        calculaMes(L("13"), Processamento::Decimo);
        for (const char* id : {kId, kPrincipal}) lancamento(id, "13", "2019", "205", "N", "D", "0", 1, 1, 2);
        const folha::RelatorioFolha r = calculaMes(L("13"));
        EXPECT_EQ(daPessoa("13"), c.treze) << dasFolhas();
        EXPECT_EQ(daPessoa(), c.ano) << dasFolhas();
        EXPECT_TRUE(r.naoRetidos.isEmpty()) << qPrintable(r.avisos());
    }
}

// Born on 15/06, the birth month's thirteenth paid by June (3.100,00, INSS
// 341,00, income tax 64,13) and June closed; 13/2019 run with 205 posted;
// then a leave over April: the year owes 11/12, 2.841,67, taxed 255,75 and
// 51,14. 13/2019 names 258,33 paid above it, to take back by 205 in a
// complementary payroll whose net bears it, and 998 85,25 and 999 12,99
// withheld above the year's due, the employee's. The clerk does so: 205
// typed at 258,33 in a complementary payroll of July that pays him a bonus
// of 1.000,00, and 13/2019 run again, which takes it as taken back. The year
// then paid 2.841,67 and withheld 341,00 and 64,13 on it: 85,25 and 12,99
// above the due, still to be named for him.
// The fault: the typed 205, with no base of its own, never came off the
// year's thirteenth the taxes read (3.100,00): 13/2019 named the 85,25 and
// 12,99 no more, and they were kept from him in silence.
TEST_F(AuditoriaDoDecimo, WhatAThirteenthsPayrollAsksToTakeBackBy205TakesItsTaxesDownToo) {
    prepara(NoAno::Aniversario);
    fecha("06");
    decimoDaPessoa();
    licenca("2019-04-01", "2019-05-01");
    balconista({L("04")});
    folha::RelatorioFolha r = calculaMes(L("13"));
    ASSERT_EQ(T(r.decimosAMaior), "00000005 (258,33)") << qPrintable(r.avisos());
    ASSERT_EQ(T(r.retidosAMaior), "00000005 (998 85,25; 999 12,99)") << qPrintable(r.avisos());

    periodo("14", "2019", "ABERTA", "07", "2019", "07", "2019");
    calculaMes(L("14"), Processamento::Complementar);
    lancamento(kId, "14", "2019", "300", "N", "C", "1000", 1, 1, 5);
    lancamento(kId, "14", "2019", "205", "N", "D", "258.33", 1, 1, 2);
    calculaMes(L("14"));
    r = calculaMes(L("13"));
    EXPECT_EQ(daPessoa(), "2841.67|341.00|0.00|64.13") << doDecimo();
    EXPECT_TRUE(r.decimosAMaior.isEmpty()) << qPrintable(r.avisos());
    EXPECT_EQ(T(r.retidosAMaior), "00000005 (998 85,25; 999 12,99)") << qPrintable(r.avisos());
}

// Born on 15/06, the birth month's thirteenth paid by June (3.100,00, INSS
// 341,00, income tax 64,13); dismissed on 20/09, September's rescission
// owes 9/12, 2.325,00 (INSS 9 % = 209,25; income tax 7,5 % of 2.115,75
// less 142,80 = 15,88): it takes back 775,00 by 205 and names what the year
// withheld above that, 995 131,75 and 996 48,25. The clerk returns once
// what it names, as told: a credit outside the taxes' bases in a
// complementary payroll of September. Then June, still open, is run again.
// What the year withheld of the thirteenth less what was returned must stay
// the year's due, 209,25 and 15,88.
// The fault: June, run again, took into its own base what the later
// September took back by 205 and withheld 209,25 and 15,88 itself: the
// 180,00 was returned twice, and the year kept 77,50 and 0,00 (-32,37).
TEST_F(AuditoriaDoDecimo, AMonthRunAgainDoesNotReturnWhatALaterRescissionNamedAsWithheldAbove) {
    ateOMes(8);
    calculaMes(L("09"), Processamento::Mensal);
    demissao("2019-09-20");
    lancamento(kId, "09", "2019", "200", "S", "C", "0", 999, 999, 2);
    const folha::RelatorioFolha r = calculaMes(L("09"));
    ASSERT_EQ(doDecimo(), "06: 200 3100.00 995 341.00 996 64.13 | 09: 205 775.00");

    // Each amount named, by event: "00000005 (995 131,75; 996 48,25)".
    static const QRegularExpression nomeado(QStringLiteral("(99[4-9]) ([0-9.]+,[0-9]{2})"));
    std::map<QString, Decimal> devolvido;
    Decimal total = Decimal::fromCents(0);
    for (const QString& x : r.retidosAMaior)
        for (auto i = nomeado.globalMatch(x); i.hasNext();) {
            const QRegularExpressionMatch m = i.next();
            const Decimal v = Decimal::parse(m.captured(2).remove(u'.').replace(u',', u'.'));
            devolvido[m.captured(1)] += v;
            total += v;
        }
    ASSERT_EQ(T(r.retidosAMaior), "00000005 (995 131,75; 996 48,25)") << qPrintable(r.avisos());
    periodo("14", "2019", "ABERTA", "09", "2019", "09", "2019");
    calculaMes(L("14"), Processamento::Complementar);
    lancamento(kId, "14", "2019", "300", "N", "C", qPrintable(total.rescaled(2).toString()), 1, 1, 5);
    calculaMes(L("14"));

    calculaMes(L("06"));
    const QStringList ano = QString::fromStdString(daPessoa()).split(u'|');
    const Decimal inss = Decimal::parse(ano[1]) - devolvido[L("995")];
    const Decimal ir = Decimal::parse(ano[3]) - devolvido[L("996")];
    EXPECT_EQ(inss.rescaled(2).toString().toStdString() + " " + ir.rescaled(2).toString().toStdString(), "209.25 15.88")
        << doDecimo();
}

// Born on 15/06, the birth month's thirteenth paid by June (3.100,00, INSS
// 341,00, income tax 64,13), June closed; 13/2019 paid 3.100,00 and took
// June's back by 205, and was closed. Then a leave over April: the year
// owes 11/12, 2.841,67, taxed 255,75 and 51,14. The year paid 258,33 above
// it and withheld 85,25 and 12,99 above the taxes due; as with 13/2019
// open, a run names them.
// The fault: every payroll that paid it being closed, no run named either.
TEST_F(AuditoriaDoDecimo, WhatTheYearPaidAboveItsThirteenthIsNamedThoughEveryPayrollThatPaidItIsClosed) {
    const Ditos ditos = licencaComTudoFechado();
    ASSERT_EQ(doDecimo(), "06: 200 3100.00 995 341.00 996 64.13 | 13: 200 3100.00 205 3100.00");
    const std::string disse = avisos(ditos);
    for (const char* nomeado : {"13/2019 00000005 (205 258,33)", "13/2019 00000005 (998 85,25; 999 12,99)"})
        EXPECT_NE(disse.find(nomeado), std::string::npos) << nomeado << "\n" << disse;

    // Followed as told: 205 of 258,33 and the taxes given back, 98,24 outside
    // their bases, in a complementary payroll of July that pays a bonus of
    // 1.000,00. The year then paid its thirteenth once; reckoned again for
    // him (as the employee form's save of July does), the closed payroll
    // names the 258,33 no more.
    periodo("14", "2019", "ABERTA", "07", "2019", "07", "2019");
    calculaMes(L("14"), Processamento::Complementar);
    lancamento(kId, "14", "2019", "300", "N", "C", "1098.24", 1, 1, 5);
    lancamento(kId, "14", "2019", "205", "N", "D", "258.33", 1, 1, 2);
    calculaMes(L("14"));
    EXPECT_EQ(daPessoa(), "2841.67|341.00|0.00|64.13") << doDecimo();
    const QString depois =
        folha::AvisoDosDecimosFechados(conexao(), opcoes("07", "2019"), L("07"), L("2019"), {L(kId)});
    EXPECT_FALSE(depois.contains(L("(205 "))) << qPrintable(depois);
}

// Born on 15/06, the birth month's thirteenth paid by June (3.100,00, INSS
// 341,00, income tax 64,13); 13/2019 paid 3.100,00 again, no 205 posted
// (taxed over the year's 6.200,00: 301,34 and 594,87), as a version that did
// not take the year's thirteenth back left it, and was closed. A
// raise to 3.300,00 from 01/07: July's run names June's 200 as paid above
// the year's, "devido 200,00": the clerk is to switch June's birth month's
// thirteenth off, delete its 200 and post 200 there with 200,00. On the
// employee form, logged into June, he does so: "Lançar Crédito" of 200 with
// 200,00 typed wherever the dialog asks, the row as the form posts it; and
// June run. June pays 200,00 and withholds the INSS the year still owes
// (11 % of 3.300,00 less 301,34 = 61,66).
// The fault: in a monthly payroll the form keeps 200 automatic at 0,00,
// which the run keeps at 0,00: the amount named cannot be posted where the
// message says, and June pays nothing.
TEST_F(AuditoriaDoDecimo, WhatAClosedThirteenthNamesAsDueInAMonthCanBePostedThereOnTheForm) {
    prepara(NoAno::Aniversario);
    calculaMes(L("13"), Processamento::Decimo);
    decimoPagoOutraVez("301.34", "594.87");
    fecha("13");
    exec(L("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR, D_DATA) VALUES ('0001', '0001',"
           " '0002', 3300, '2019-07-01')"));
    const folha::RelatorioFolha r = calculaMes(L("07"));
    ASSERT_EQ(T(r.decimosAcimaDoAno), "06/2019 00000005 (200 3.100,00; devido 200,00)") << qPrintable(r.avisos());

    exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'N' WHERE IDSERVIDOR = ? AND MES = '06'"), {L(kId)});
    exec(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = '06' AND IDEVENTO = '200'"), {L(kId)});
    // The posting as "Lançar Crédito" makes it in June, the value typed
    // wherever the dialog asks for it.
    const Decimal devido = Decimal::parse(L("200"));
    const lancamento::ModoDoLancamento modo = lancamento::modoDoLancamento(
        lancamento::chavesDoEvento(conexao(), L("200")), L("200"), L("06"), lancamento::Tipo::Credito);
    const lancamento::Prazos prazos = lancamento::prazosIniciais(lancamento::Tipo::Credito);
    const bool digitado = modo.dialogo && modo.guardaDigitado(devido);
    lancamento(kId, "06", "2019", "200", qPrintable(modo.automatica(devido)), "C", digitado ? "200" : "0",
               digitado ? 1 : prazos.prazo, digitado ? 1 : prazos.total, 2);
    calculaMes(L("06"));
    EXPECT_EQ(doDecimo(), "06: 200 200.00 995 61.66 | 13: 200 3100.00 998 301.34 999 594.87");
}

}  // namespace test_AuditoriaDoDecimo
