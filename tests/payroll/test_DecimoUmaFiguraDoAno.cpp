// The person's thirteenth is one figure of his year. Every payroll that pays
// a part of it (the thirteenth's payroll, a month that pays the birth month's
// thirteenth or an advance typed, a complementary payroll) withholds its INSS
// and income tax on what the year paid of it up to that payroll, less what
// the payrolls before it withheld on it; and a closed thirteenth's payroll
// names what the year still owes of it, once. Each case is judged by what
// every payroll of the year paid and withheld of the thirteenth, row by row,
// after the clerk did what each run told him.
#include <QRegularExpression>
#include <functional>
#include <map>
#include <string>

#include "payroll/DecimoFechadoFixture.h"
#include "payroll/SalvaNoCadastro.h"

namespace test_DecimoUmaFiguraDoAno {

using folha::Processamento;

namespace {

class DecimoUmaFiguraDoAno : public DecimoFechadoFixture {
protected:
    enum class Com205 { Lancado, NaoLancado, NaoCadastrado };

    // ... of each bond the person has: "<second bond> || <main bond>".
    std::string folhas() {
        const std::string principal = doDecimo(kPrincipal);
        return principal.empty() ? doDecimo() : doDecimo() + " || " + principal;
    }
    // The person's year, over his bonds: "thirteenth|INSS|income tax".
    std::string daPessoa(const QStringList& ids) {
        QStringList in;
        for (const QString& id : ids) in << L("'%1'").arg(id);
        return linhas(L("SELECT COALESCE(SUM(CASE WHEN F.IDEVENTO = '200' THEN F.N_VALOR WHEN F.IDEVENTO = '205' THEN"
                        " -F.N_VALOR END), 0), COALESCE(SUM(CASE WHEN F.IDEVENTO IN ('995', '998') THEN F.N_VALOR END), 0),"
                        " COALESCE(SUM(CASE WHEN F.IDEVENTO IN ('996', '999') THEN F.N_VALOR END), 0)"
                        " FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES"
                        " AND M.ANO = F.ANO WHERE F.ANO = '2019' AND M.SITUACAO = 'ATIVO' AND F.IDSERVIDOR IN (%1)"
                        " AND (F.IDEVENTO IN ('200', '205', '995', '996') OR F.MES = '13' AND F.IDEVENTO IN"
                        " ('998', '999'))")
                          .arg(in.join(L(", "))))
            .value(0)
            .toStdString();
    }
    // A raise of the career plan to 3.300,00 from 01/07/2019.
    void aumento() {
        exec(L("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR, D_DATA) VALUES ('0001', '0001',"
               " '0002', 3300, '2019-07-01')"));
    }
    // 13/2019 generated and run, 205 posted into it at 0,00 as the
    // organisation posts it, or not.
    void treze(Com205 c) {
        calculaMes(L("13"), Processamento::Decimo);
        if (c != Com205::Lancado) return;
        lancamento(kId, "13", "2019", "205", "N", "D", "0", 1, 1, 2);
        calculaMes(L("13"));
    }
    // Dismissed on 20/07, July's rescission paid (200 posted without an
    // amount); 13/2019 run and closed; the dismissal removed and July run.
    void demissaoDesfeita(Com205 c) {
        prepara(NoAno::Nada);
        demissao("2019-07-20");
        lancamento(kId, "07", "2019", "200", "S", "C", "0", 999, 999, 2);
        balconista({L("07")});
        treze(c);
        fecha("13");
        demissao(nullptr);
        balconista({L("07")});
    }
    // An advance of 1.550,00 typed into June, 13/2019 run (and closed when
    // asked); then a complementary payroll 14/2019 standing for July, the
    // month 13/2019 takes its information from, paying `evento` of 100,00
    // typed, and run as the clerk runs it.
    void complementarDeJulho(const char* evento, bool fechado) {
        prepara(NoAno::Adiantamento);
        treze(Com205::Lancado);
        if (fechado) fecha("13");
        periodo("14", "2019", "ABERTA", "07", "2019", "07", "2019");
        proxima = 15;
        calculaMes(L("14"), Processamento::Complementar);
        lancamento(kId, "14", "2019", evento, "N", "C", "100", 1, 1, 2);
        balconista({L("14")});
    }
    // 13/2019 generated; then its row in "Parâmetros" names the source month
    // and the SEFIP month given, and 205 is posted at 0,00 and it is run.
    void trezeComALinha(const char* mesOrigem, const char* anoOrigem, const char* mesSefip, const char* anoSefip) {
        calculaMes(L("13"), Processamento::Decimo);
        exec(L("UPDATE PARAMETROS SET MES_INFORMACAO = ?, ANO_INFORMACAO = ?, MES_SEFIP = ?, ANO_SEFIP = ?"
               " WHERE MES = '13' AND ANO = '2019'"),
             {L(mesOrigem), L(anoOrigem), L(mesSefip), L(anoSefip)});
        lancamento(kId, "13", "2019", "205", "N", "D", "0", 1, 1, 2);
        calculaMes(L("13"));
    }
    static std::string T(const Ditos& d) {
        QStringList r;
        for (const auto& [m, x] : d) r << m + L(": ") + x.avisos();
        return r.join(u'\n').toStdString();
    }
};

}  // namespace

// Salary 3.100,00 since 2010, born on 15/06; April to July run, 13/2019
// standing for December. The year's thirteenth of 3.100,00 owes INSS 341,00
// (11 %) and income tax 64,13 (7,5 % of 2.759,00 less 142,80); of 3.300,00,
// 363,00 and 85,75 (15 % of 2.937,00 less 354,80).
// - An advance of 1.550,00 typed into June withholds INSS 124,00 (8 %) and
//   no income tax there. 13/2019 pays 200 3.100,00 and takes it back by 205:
//   it withholds 341,00 less 124,00 = 217,00, and 64,13; run before the
//   advance was typed, June's run calculates it again to the same figures.
//   With 205 registered and none posted, the run posts it, to the same
//   figures; with none registered, 13/2019 holds him ("SUSTADO", nothing
//   paid) until one is: the year is June's alone. Closed before the advance,
//   June's run names its 200 as paid above the year's (due 0,00); corrected
//   as told, the year is 13/2019's alone.
// - The birth month's thirteenth, June: 3.100,00, 341,00 and 64,13. A raise
//   to 3.300,00 from 01/07, typed before 13/2019 is generated or after it
//   was run (July's run calculates it again): 13/2019 pays 200 3.300,00, 205
//   3.100,00, and withholds 22,00 and 21,62. Closed first, July's run names
//   the 200,00 it owes, paid in a complementary payroll of July with the
//   same 22,00 and 21,62.
// - The same without a 205 posted: the run posts it, to the same figures,
//   13/2019 closed first or not; with none registered, 13/2019 holds him
//   ("SUSTADO", nothing paid), and the year is June's alone.
// The fault: each payroll taxed its own part alone: 13/2019 withheld 341,00
// on the whole thirteenth where the advance had withheld 124,00 on its
// half, and 200,00 (all its net) with no income tax on the raise.
TEST_F(DecimoUmaFiguraDoAno, EveryPayrollThatPaysPartOfTheThirteenthWithholdsTheYearsTaxesLessWhatTheYearWithheld) {
    struct Caso {
        const char* nome;
        std::function<void()> ano;   // the year as the clerk runs it
        const char* folhas;          // what each payroll paid and withheld of the thirteenth, each bond
        const char* pessoa;          // the person's year: thirteenth|INSS|income tax
        const char* retidosAMaior;   // what the last runs named as withheld above the year's due
        // What the year paid of the thirteenth and withheld on it, as the
        // thirteenth's year reads it, where it is not `pessoa`.
        const char* noAno = nullptr;
    };
    const char* const adiantamento =
        "06: 200 1550.00 995 124.00 | 13: 200 3100.00 205 1550.00 998 217.00 999 64.13";
    const char* const adiantamentoSem205 = "06: 200 1550.00 995 124.00";
    const char* const aumentoNoAno =
        "06: 200 3100.00 995 341.00 996 64.13 | 13: 200 3300.00 205 3100.00 998 22.00 999 21.62";
    const Caso casos[] = {
        {"an advance, 13/2019 after it", [this] { prepara(NoAno::Adiantamento); treze(Com205::Lancado); },
         adiantamento, "3100.00|341.00|64.13", ""},
        {"an advance, 13/2019 generated before its month",
         [this] {
             prepara(NoAno::Nada);
             treze(Com205::Lancado);
             lancamento(kId, "06", "2019", "200", "N", "C", "1550", 1, 1, 2);
             balconista({L("06")});
         },
         adiantamento, "3100.00|341.00|64.13", ""},
        {"an advance, no 205 posted", [this] { prepara(NoAno::Adiantamento); treze(Com205::NaoLancado); },
         adiantamento, "3100.00|341.00|64.13", ""},
        {"an advance, no 205 registered",
         [this] {
             sem205();
             prepara(NoAno::Adiantamento);
             treze(Com205::NaoCadastrado);
         },
         adiantamentoSem205, "1550.00|124.00|0.00", ""},
        {"an advance typed once 13/2019 closed",
         [this] {
             prepara(NoAno::Nada);
             treze(Com205::Lancado);
             fecha("13");
             lancamento(kId, "06", "2019", "200", "N", "C", "1550", 1, 1, 2);
             balconista({L("06")});
         },
         "13: 200 3100.00 998 341.00 999 64.13", "3100.00|341.00|64.13", ""},
        {"a raise, then 13/2019",
         [this] {
             prepara(NoAno::Aniversario, [this] { aumento(); });
             treze(Com205::Lancado);
         },
         aumentoNoAno, "3300.00|363.00|85.75", ""},
        {"13/2019, then a raise",
         [this] {
             prepara(NoAno::Aniversario);
             treze(Com205::Lancado);
             aumento();
             balconista({L("07")});
         },
         aumentoNoAno, "3300.00|363.00|85.75", ""},
        {"13/2019 closed, then a raise",
         [this] {
             prepara(NoAno::Aniversario);
             treze(Com205::Lancado);
             fecha("13");
             aumento();
             balconista({L("07")});
         },
         "06: 200 3100.00 995 341.00 996 64.13 | 13: 200 3100.00 205 3100.00 | 14: 200 200.00 995 22.00 996 21.62",
         "3300.00|363.00|85.75", ""},
        {"a raise, then 13/2019 with no 205 posted",
         [this] {
             prepara(NoAno::Aniversario, [this] { aumento(); });
             treze(Com205::NaoLancado);
         },
         aumentoNoAno, "3300.00|363.00|85.75", ""},
        {"13/2019 with no 205 posted, then a raise",
         [this] {
             prepara(NoAno::Aniversario);
             treze(Com205::NaoLancado);
             aumento();
             balconista({L("07")});
         },
         aumentoNoAno, "3300.00|363.00|85.75", ""},
        {"a raise, then 13/2019 with no 205 registered",
         [this] {
             sem205();
             prepara(NoAno::Aniversario, [this] { aumento(); });
             treze(Com205::NaoCadastrado);
         },
         "06: 200 3100.00 995 341.00 996 64.13", "3100.00|341.00|64.13", ""},
        {"13/2019 with no 205 posted closed, then a raise",
         [this] {
             prepara(NoAno::Aniversario);
             treze(Com205::NaoLancado);
             fecha("13");
             aumento();
             balconista({L("07")});
         },
         "06: 200 3100.00 995 341.00 996 64.13 | 13: 200 3100.00 205 3100.00 | 14: 200 200.00 995 22.00 996 21.62",
         "3300.00|363.00|85.75", ""},
        // A complementary payroll of July paying a salary difference of
        // 100,00 (event 100): July's pay, 3.200,00, is the thirteenth's (INSS
        // 11 % = 352,00; income tax 15 % of 2.848,00 less 354,80 = 72,40).
        // 13/2019 open is calculated again on it; closed, it is named with
        // the 100,00 it owes, paid in a complementary payroll of July. A
        // plain earning (120, outside the thirteenth's base) changes nothing.
        {"a salary difference in a complementary payroll of July", [this] { complementarDeJulho("100", false); },
         "06: 200 1550.00 995 124.00 | 13: 200 3200.00 205 1550.00 998 228.00 999 72.40", "3200.00|352.00|72.40",
         ""},
        {"the same, 13/2019 closed", [this] { complementarDeJulho("100", true); },
         "06: 200 1550.00 995 124.00 | 13: 200 3100.00 205 1550.00 998 217.00 999 64.13 | 15: 200 100.00 995 11.00"
         " 996 8.27",
         "3200.00|352.00|72.40", ""},
        {"a plain earning in a complementary payroll of July", [this] { complementarDeJulho("120", false); },
         adiantamento, "3100.00|341.00|64.13", ""},
        // The birth month's thirteenth paid by June, open; then 200 of
        // 500,00 typed into May, or into a complementary payroll standing for
        // April, which withholds 8 % on it alone, 40,00: it names June, which
        // reckons the year over it, to run again: 11 % of 3.600,00 = 396,00
        // less 40,00, and 15 % of 3.204,00 less 354,80 = 125,80.
        {"the birth month's thirteenth, then a part paid in May",
         [this] {
             prepara(NoAno::Aniversario);
             lancamento(kId, "05", "2019", "200", "N", "C", "500", 1, 1, 2);
             balconista({L("05")});
         },
         "05: 200 500.00 995 40.00 | 06: 200 3100.00 995 356.00 996 125.80", "3600.00|396.00|125.80", ""},
        {"the same, paid in a complementary payroll standing for April",
         [this] {
             prepara(NoAno::Aniversario);
             periodo("14", "2019", "ABERTA", "04", "2019", "04", "2019");
             calculaMes(L("14"), Processamento::Complementar);
             lancamento(kId, "14", "2019", "200", "N", "C", "500", 1, 1, 2);
             balconista({L("14")});
         },
         "06: 200 3100.00 995 356.00 996 125.80 | 14: 200 500.00 995 40.00", "3600.00|396.00|125.80", ""},
        // A complementary payroll standing for August, a month no payroll of
        // its own paid yet, paying a salary difference of 100,00: it is a part
        // of August's pay, never a month's pay by itself, and the thirteenth
        // stays July's (it was reckoned on the 100,00 alone: 200 100,00, and
        // 116,00 of INSS named as withheld above).
        {"a salary difference in a complementary payroll of August, which has no payroll of its own",
         [this] {
             prepara(NoAno::Adiantamento);
             treze(Com205::Lancado);
             periodo("14", "2019", "ABERTA", "07", "2019", "08", "2019");
             proxima = 15;
             calculaMes(L("14"), Processamento::Complementar);
             lancamento(kId, "14", "2019", "100", "N", "C", "100", 1, 1, 2);
             balconista({L("14")});
             calculaMes(L("13"));
         },
         adiantamento, "3100.00|341.00|64.13", ""},
        // Named once, whether or not 205 is posted or registered: dismissed
        // on 20/07, July's rescission paid 7/12; 13/2019 run (paying him
        // nothing) and closed; the dismissal removed and July run: 3.100,00
        // named, paid in a complementary payroll of July, and named no more.
        {"a dismissal removed once 13/2019 closed", [this] { demissaoDesfeita(Com205::Lancado); },
         "14: 200 3100.00 995 341.00 996 64.13", "3100.00|341.00|64.13", ""},
        {"the same, no 205 posted", [this] { demissaoDesfeita(Com205::NaoLancado); },
         "14: 200 3100.00 995 341.00 996 64.13", "3100.00|341.00|64.13", ""},
        {"the same, no 205 registered",
         [this] {
             sem205();
             demissaoDesfeita(Com205::NaoCadastrado);
         },
         "14: 200 3100.00 995 341.00 996 64.13", "3100.00|341.00|64.13", ""},
        // A leave over June typed before 13/2019 ran (11/12: 2.841,67, INSS
        // 255,75, income tax 51,14) and removed once it closed: 258,33 named,
        // paid with what the year owes of its taxes, 85,25 and 12,99.
        {"a leave over June removed once 13/2019 closed, no 205 posted",
         [this] {
             prepara(NoAno::Nada);
             licenca("2019-06-01", "2019-07-01");
             balconista({L("06")});
             treze(Com205::NaoLancado);
             fecha("13");
             exec(L("DELETE FROM SUSTADO WHERE IDSERVIDOR = ?"), {L(kId)});
             balconista({L("06")});
         },
         "13: 200 2841.67 998 255.75 999 51.14 | 14: 200 258.33 995 85.25 996 12.99", "3100.00|341.00|64.13", ""},
        // 13/2019's thirteenth is 2019's, whatever month its row names: the
        // source month 12/2018, or the SEFIP month 01/2020. It takes back
        // what June paid and withholds the year's taxes less June's.
        {"the birth month's, 13/2019 naming 12/2018 as its source month",
         [this] {
             prepara(NoAno::Aniversario);
             trezeComALinha("12", "2018", "12", "2019");
         },
         "06: 200 3100.00 995 341.00 996 64.13 | 13: 200 3100.00 205 3100.00", "3100.00|341.00|64.13", ""},
        {"an advance, 13/2019 dated January 2020",
         [this] {
             prepara(NoAno::Adiantamento);
             trezeComALinha("07", "2019", "01", "2020");
         },
         adiantamento, "3100.00|341.00|64.13", ""},
        // 205 typed 1.550,00 into 13/2019 for an advance paid outside the
        // year's payrolls (nothing of the year under it), 13/2019 closed
        // having paid the whole 3.100,00 and withheld its taxes; dismissed on
        // 20/12, 200 posted in December: the year paid his thirteenth, and
        // December pays and withholds nothing of it.
        {"a 205 typed into 13/2019 with nothing of the year under it, dismissed on 20/12",
         [this] {
             prepara(NoAno::Nada);
             ateDezembro();
             calculaMes(L("13"), Processamento::Decimo);
             lancamento(kId, "13", "2019", "205", "N", "D", "1550", 1, 1, 2);
             calculaMes(L("13"));
             fecha("13");
             demissao("2019-12-20");
             lancamento(kId, "12", "2019", "200", "S", "C", "0", 999, 999, 2);
             balconista({L("12")});
         },
         "13: 200 3100.00 205 1550.00 998 341.00 999 64.13", "1550.00|341.00|64.13", "", "3100.00|341.00|64.13"},
        // Two bonds of one person, born on 15/06, the birth month's
        // thirteenth on both: the main bond 2.000,00, the second 3.100,00. A
        // leave over June on the second once 13/2019 closed: 2.841,67 named,
        // paid in a complementary payroll of July, which withholds the
        // person's thirteenth's taxes over the year: 11 % of 4.841,67 =
        // 532,58 less the 180,00 June withheld; 22,5 % of 4.309,09 less
        // 636,13 = 333,42.
        {"two bonds, a leave over June on the second once 13/2019 closed",
         [this] {
             prepara(NoAno::Aniversario, [this] { segundoVinculo(); });
             exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'S' WHERE IDSERVIDOR = ? AND MES = '06'"), {L(kPrincipal)});
             for (const char* m : {"06", "07"}) calculaMes(L(m));
             decimoDaPessoa();
             fecha("13");
             licencaDe(kId, "2019-06-01", "2019-07-01");
             balconista({L("06")});
         },
         "13: 200 3100.00 205 3100.00 | 14: 200 2841.67 995 352.58 996 333.42 || 06: 200 2000.00 995 180.00 | 13: 200"
         " 2000.00 205 2000.00",
         "4841.67|532.58|333.42", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        pagos.clear();
        proxima = 14;
        com205();
        c.ano();
        EXPECT_EQ(folhas(), c.folhas) << pagos.join(L("; ")).toStdString() << " | " << emCadaFolha();
        EXPECT_EQ(daPessoa({L(kId), L(kPrincipal)}), c.pessoa);
        // Every payroll of the year run again, as the clerk would: none
        // names anything of 13/2019 to pay, and what the year withheld
        // above its due is named, never taken back below zero.
        QStringList retidos;
        for (const QString& m : linhas(L("SELECT MES FROM PARAMETROS WHERE ANO = '2019' AND SITUACAO = 'ABERTA'"
                                         " ORDER BY MES"))) {
            const folha::RelatorioFolha r = calculaMes(m);
            EXPECT_TRUE(r.decimosAPagar.isEmpty() && r.decimosAcimaDoAno.isEmpty()) << qPrintable(m) << ": "
                                                                                     << qPrintable(r.avisos());
            retidos << r.retidosAMaior;
        }
        retidos.removeDuplicates();
        EXPECT_EQ(retidos.join(L("; ")).toStdString(), c.retidosAMaior);
        EXPECT_EQ(folhas(), c.folhas) << "run again";
        // What the year paid of his thirteenth is the due, and what it
        // withheld the tables on it, unless a run named the difference; a
        // person 13/2019 holds for want of 205 is named with what the year
        // paid, and its taxes are the tables on that.
        const std::string noAno = pagoNoAno({L(kId), L(kPrincipal)});
        EXPECT_EQ(noAno, c.noAno ? c.noAno : c.pessoa);
        if (std::string(c.retidosAMaior).empty()) {
            EXPECT_EQ(noAno, nasTabelas(noAno));
        }
    }
}

// The birth month's thirteenth, 3.100,00, paid by June (INSS 341,00 and
// income tax 64,13), June closed; then a leave over April, and 11/12 is
// due, 2.841,67, taxed 255,75 and 51,14. 13/2019 pays 200 of 2.841,67 and
// takes back by 205 what its net bears, 2.841,67; the 258,33 left is named
// for the clerk to take back, and what the year withheld above the taxes
// due, 85,25 and 12,99, is named as his, never taken back as a negative
// deduction.
TEST_F(DecimoUmaFiguraDoAno, WhatTheYearWithheldAboveTheThirteenthsTaxesIsNamedNotTakenBack) {
    prepara(NoAno::Aniversario);
    fecha("06");
    treze(Com205::Lancado);
    licenca("2019-04-01", "2019-05-01");
    const Ditos ditos = balconista({L("04")});
    EXPECT_EQ(doDecimo(), "06: 200 3100.00 995 341.00 996 64.13 | 13: 200 2841.67 205 2841.67") << T(ditos);
    EXPECT_TRUE(totais(kId, "13", "2019").startsWith(L("2841.67|2841.67|0.00|"))) << qPrintable(totais(kId, "13", "2019"));
    const folha::RelatorioFolha r = calculaMes(L("13"));
    EXPECT_EQ(r.decimosAMaior.join(L("; ")).toStdString(), "00000005 (258,33)") << qPrintable(r.avisos());
    EXPECT_EQ(r.retidosAMaior.join(L("; ")).toStdString(), "00000005 (998 85,25; 999 12,99)");
    EXPECT_TRUE(r.avisos().contains(L("Atenção, INSS, RPPS e IRRF do décimo terceiro retidos no ano acima do devido:"
                                      " 00000005 (998 85,25; 999 12,99).")))
        << qPrintable(r.avisos());
    EXPECT_TRUE(r.naoRetidos.isEmpty()) << qPrintable(r.avisos());
}

// 13/2019 paid the whole 3.100,00 and closed; then a raise of the career
// plan to 3.300,00 from 01/07: the employee form's save of July and July's
// run, each from the same database, name the 200,00 it now owes, and
// nothing when nothing changed.
// The fault: the form named it, and July's run said nothing of it.
TEST_F(DecimoUmaFiguraDoAno, TheEmployeeFormsSaveAndTheMonthsRunNameTheClosedThirteenthAlike) {
    struct Caso {
        const char* nome;
        bool raise;
        const char* nomeado;
    };
    const Caso casos[] = {
        {"a raise from 01/07", true, "13/2019 00000005 (200 200,00)"},
        {"nothing changed", false, ""},
    };
    auto comeco = [this](bool raise) {
        prepara(NoAno::Nada);
        treze(Com205::Lancado);
        fecha("13");
        if (raise) aumento();
    };
    static const QRegularExpression nomeado(QStringLiteral("13/2019 [0-9]{8} \\(200 [0-9.]+,[0-9]{2}\\)"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        comeco(c.raise);
        const QString form = SalvaNoCadastro(conexao(), L(kId), L("07"), [](TdmServidores&) {}).join(u'\n');
        const QRegularExpressionMatch m = nomeado.match(form);
        EXPECT_EQ(m.hasMatch() ? m.captured(0).toStdString() : std::string(), c.nomeado) << qPrintable(form);
        comeco(c.raise);
        const folha::RelatorioFolha r = calculaMes(L("07"));
        EXPECT_EQ(r.decimosAPagar.join(L("; ")).toStdString(), c.nomeado) << qPrintable(r.avisos());
    }
}

namespace {

// Salary 3.100,00 for 00000001 to 00000003, since 2010, and 00000004,
// admitted on 01/02/2019; October to December run, 13/2019 (SEFIP month
// December) run and closed: it paid 3.100,00 to each, 2.841,67 (11/12) to
// the last.
class AumentoDepoisDoDecimo : public DecimoFechadoFixture {
protected:
    void SetUp() override {
        DecimoFechadoFixture::SetUp();
        limpa();
        plano("3100");
        periodo("10", "2019");
        periodo("11", "2019", "ABERTA", "10", "2019");
        periodo("12", "2019", "ABERTA", "11", "2019");
        periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
        for (const char* id : {"00000001", "00000002", "00000003", "00000004"}) {
            servidor(id, QByteArray(id) == "00000004" ? "2019-02-01" : "2010-03-01", "111.111.111-11", nullptr, "1",
                     "S");
            mensal(id, "10", "2019", "SIT");
        }
        calculaMes(L("10"));
        for (const char* m : {"11", "12"}) calculaMes(L(m), folha::Processamento::Mensal);
        calculaMes(L("13"), folha::Processamento::Decimo);
        fecha("13");
    }
};

}  // namespace

// A raise to 3.400,00 from 01/10 typed afterwards, October to December run
// in order: the thirteenth's base is December's salary, so October and
// November change nothing of it, and December names every employee with
// what the closed 13/2019 now owes him, 300,00 (275,00 for 11/12). Paid as
// told in a complementary payroll of December, with the year's taxes on the
// thirteenth (INSS 11 % of 3.400,00 = 374,00 less 341,00; income tax 15 %
// of 3.026,00 less 354,80 = 99,10, less 64,13), nothing is named again.
// The fault: December named only the employee 13/2019 paid 11/12.
TEST_F(AumentoDepoisDoDecimo, IsNamedForEveryoneTheClosedThirteenthNowOwes) {
    exec(L("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR, D_DATA) VALUES ('0001', '0001', '0002',"
           " 3400, '2019-10-01')"));
    std::map<QString, QStringList> nomeados;
    for (const char* m : {"10", "11", "12"}) nomeados[L(m)] = calculaMes(L(m)).decimosAPagar;
    EXPECT_TRUE(nomeados[L("10")].isEmpty() && nomeados[L("11")].isEmpty())
        << T(nomeados[L("10")]) << " / " << T(nomeados[L("11")]);
    EXPECT_EQ(T(nomeados[L("12")]), "13/2019 00000001 (200 300,00); 13/2019 00000002 (200 300,00); 13/2019 00000003"
                                    " (200 300,00); 13/2019 00000004 (200 275,00)");
    // Paid as told, in one complementary payroll of December.
    periodo("14", "2019", "ABERTA", "12", "2019", "12", "2019");
    calculaMes(L("14"), folha::Processamento::Complementar);
    for (const char* id : {"00000001", "00000002", "00000003"}) lancamento(id, "14", "2019", "200", "N", "C", "300", 1, 1, 2);
    lancamento("00000004", "14", "2019", "200", "N", "C", "275", 1, 1, 2);
    calculaMes(L("14"));
    for (const char* m : {"12", "14"}) {
        const folha::RelatorioFolha r = calculaMes(L(m));
        EXPECT_TRUE(r.decimosAPagar.isEmpty()) << m << ": " << qPrintable(r.avisos());
    }
    EXPECT_EQ(linhas(L("SELECT IDEVENTO, N_VALOR FROM FINANCEIRO WHERE IDSERVIDOR = '00000001' AND MES = '14'"
                       " AND IDEVENTO IN ('200', '995', '996') ORDER BY IDEVENTO"))
                  .join(L("; "))
                  .toStdString(),
              "200|300.00; 995|33.00; 996|34.97");
}

}  // namespace test_DecimoUmaFiguraDoAno
