// The employee form's save of a month and the run of that month take one
// employee by the same steps: from the same database, each leaves the same
// rows of his (FINANCEIRO and MENSAL of every payroll, his other bonds
// included) and tells the clerk the same of him. Each case builds its start
// twice, once for the run and once for the form, and compares the two. The
// form alone names payrolls to calculate again after the save, which the run
// calculates itself: those messages are left out of the comparison.
#include <QRegularExpression>
#include <functional>
#include <string>
#include <utility>

#include "payroll/ReposicaoFixture.h"
#include "payroll/SalvaNoCadastro.h"
#include "rules/Periodos.h"

namespace test_VezDoFormularioEDaFolha {

using folha::Processamento;

namespace {

class VezDoFormularioEDaFolha : public ReposicaoFixture {
public:
    static constexpr const char* kSegundo = "00000021";

    void SetUp() override {
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, CONSIGNADO) VALUES ('751', 'EMPRÉSTIMO',"
               " 'D', 8, 'S')"));
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('752', 'MENSALIDADE', 'D', 9)"));
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('300', 'RESCISÃO', 'C', 0)"));
        for (const char* base : {"998", "999"})
            exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES (?, '300')"), {L(base)});
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('205', 'ADIANTAMENTO DO DÉCIMO', 'D', 2)"));
        exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('205', '200')"));
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, PENSAO_TIPO) VALUES ('760', 'PENSÃO"
               " ALIMENTÍCIA', 'D', 10, '01')"));
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, PENSAO_TIPO) VALUES ('161', 'PENSÃO', 'C', 5,"
               " '02')"));
    }
    void apaga() {
        limpa();
        exec(L("DELETE FROM DEPENDENTES"));
    }
    using ReposicaoFixture::kId;
    using ReposicaoFixture::segue;
    using ReposicaoFixture::abrilAte;
    using ReposicaoFixture::calculaMes;
    using ReposicaoFixture::demissao;
    using ReposicaoFixture::licenca;
    using ReposicaoFixture::licencaEmMaio;
    using ReposicaoFixture::quatroMeses;
    using ReposicaoFixture::junhoSustado;
    using ReposicaoFixture::fecha;
    using FolhaFixture::banco;
    using FolhaFixture::conexao;
    using FolhaFixture::exec;
    using FolhaFixture::lancamento;
    using FolhaFixture::opcoes;
    using FolhaFixture::mensal;
    using FolhaFixture::periodo;
    using FolhaFixture::plano;
    using FolhaFixture::servidor;
    using FolhaFixture::totais;

    // Every row of his person (his bonds by CPF, or the bond `so` alone) in
    // every payroll, and the rows left for later. The period row's
    // PREVIDENCIA is the form's own, derived from its INSS switch as it is
    // set: out.
    std::string linhasDaPessoa(const char* so = nullptr) {
        const QString bonds = so ? L("SELECT IDSERVIDOR FROM SERVIDORES WHERE IDSERVIDOR = ?")
                                 : L("SELECT IDSERVIDOR FROM SERVIDORES WHERE CPF = (SELECT CPF FROM SERVIDORES WHERE"
                                     " IDSERVIDOR = ?)");
        const QString quem = so ? L(so) : L(kId);
        QStringList r;
        r << L("FINANCEIRO:")
          << linhas(L("SELECT * FROM FINANCEIRO WHERE IDSERVIDOR IN (%1) ORDER BY IDSERVIDOR, ANO, MES, IDEVENTO").arg(bonds),
                    {quem});
        r << L("MENSAL:")
          << linhas(L("SELECT IDSERVIDOR, MES, ANO, SITUACAO, IDPCCS, DESCONTA_IRRF, DESCONTA_INSS, DESCONTA_RPPS, N_BRUTO,"
                      " N_DESCONTOS, N_LIQUIDO, N_FALTAS, N_INSS_ALIQUOTA, N_RPPS_ALIQUOTA, N_INSS_ACIMA, N_RPPS_ACIMA,"
                      " I_DIASTRABALHADOS, I_DIASMATERNIDADE, N_VLRMATERNIDADE FROM MENSAL WHERE IDSERVIDOR IN (%1)"
                      " ORDER BY IDSERVIDOR, ANO, MES")
                        .arg(bonds),
                    {quem});
        r << L("LANCAMENTOS_DEIXADOS:")
          << linhas(L("SELECT * FROM LANCAMENTOS_DEIXADOS WHERE IDSERVIDOR IN (%1) ORDER BY 1, 2, 3, 4").arg(bonds), {quem});
        return r.join(u'\n').toStdString();
    }
    // His rows of one payroll as saved, by event: "event|amount|instalment|
    // total|not charged"; then "gross|deductions|net|situation".
    std::string doVinculoNoMes(const QString& id, const QString& mes) {
        QStringList r = linhas(L("SELECT IDEVENTO, N_VALOR, I_PRAZO, I_PRAZOT, N_NAOCOBRADO FROM FINANCEIRO WHERE"
                                 " IDSERVIDOR = ? AND MES = ? AND ANO = '2019' ORDER BY IDEVENTO"),
                               {id, mes});
        r << linhas(L("SELECT N_BRUTO, N_DESCONTOS, N_LIQUIDO, SITUACAO FROM MENSAL WHERE IDSERVIDOR = ? AND MES = ?"
                      " AND ANO = '2019'"),
                    {id, mes});
        return r.join(u'\n').toStdString();
    }
};

// What the form asks to calculate again after the save, which the run
// calculates itself: "calcule-a outra vez" (complementary payrolls, the
// thirteenth's, later months).
bool pedeOutraVez(const QString& x) {
    return x.contains(QStringLiteral("calcule-a outra vez")) || x.contains(QStringLiteral("calcule-as outra vez"));
}
// The form's "calcule a folha 05/2019": the beneficiaries of his person's alimony.
bool pedeAFolha(const QString& x) { return x.contains(QStringLiteral("depois de gravá-lo, calcule a folha")); }

// The messages a clerk reads, one a line, less what only one of the two says:
// the run's count, its complementary payrolls calculated again and its later
// months to calculate, and the form's payrolls to calculate again after the save.
QStringList mensagens(const QString& ditos) {
    QStringList r;
    for (const QString& x : ditos.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts)) {
        if (x.startsWith(QStringLiteral("Servidores calculados")) || pedeOutraVez(x) || pedeAFolha(x) ||
            x.startsWith(QStringLiteral("Folhas complementares de ")) ||
            x.startsWith(QStringLiteral("Folhas seguintes com lançamentos que a sua geração deixou para trás")))
            continue;
        r << x;
    }
    r.sort();
    return r;
}

using V = VezDoFormularioEDaFolha;

struct Caso {
    const char* nome;
    std::function<void(VezDoFormularioEDaFolha&)> prepara;   // the start, built once for each way
    const char* mes;                                         // the payroll run, or the form logged into
    const char* id;                                          // whom the form saves
    // What the clerk does on screen before the save (types, deletes, presses
    // the calculation's button); nothing when empty.
    std::function<void(TdmServidores&)> naTela = {};
    // What he types there, written into the database before the month's run
    // instead; nothing when empty.
    std::function<void(V&)> noBanco = {};
};

// April run, May generated from it; salary 3.000,00 with INSS.
void maioGerado(V& f) {
    f.abrilAte("07");
    f.calculaMes(QStringLiteral("04"));
    f.calculaMes(QStringLiteral("05"), Processamento::Mensal);
}

// `eOQueDiz`: the messages too, not his rows alone.
void comparaCasos(V& f, const std::vector<Caso>& casos, bool eOQueDiz = true) {
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        f.apaga();
        c.prepara(f);
        if (c.noBanco) c.noBanco(f);
        const folha::RelatorioFolha r = folha::ExecutaFolha(f.conexao(), f.opcoes(c.mes, "2019"));
        ASSERT_EQ(r.desfecho, folha::Desfecho::Concluido) << r.mensagem.toStdString();
        const std::string pelaFolha = f.linhasDaPessoa();

        f.apaga();
        c.prepara(f);
        const QStringList ditos = SalvaNoCadastro(f.conexao(), QString::fromLatin1(c.id), QString::fromLatin1(c.mes),
                                                  c.naTela ? c.naTela : [](TdmServidores&) {});
        // The payrolls it names to calculate again, which the run calculated
        // itself after it, calculated, in their order.
        QStringList outraVez;
        for (const QString& x : ditos) {
            if (!pedeOutraVez(x)) continue;
            for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("(\\d\\d)/2019")).globalMatch(x))
                if (m.captured(1) != QLatin1String(c.mes) && !outraVez.contains(m.captured(1))) outraVez << m.captured(1);
        }
        outraVez.sort();
        for (const QString& m : outraVez) f.calculaMes(m);
        const QString disse = ditos.join(u'\n');
        EXPECT_EQ(f.linhasDaPessoa(), pelaFolha) << disse.toStdString();
        if (eOQueDiz)
            EXPECT_EQ(mensagens(disse).join(u'\n').toStdString(), mensagens(r.avisos()).join(u'\n').toStdString())
                << "run said:\n" << r.avisos().toStdString() << "\nform said:\n" << disse.toStdString();
    }
}

// Salary 3.000,00 with INSS; April run, May generated (June and July periods open).
Caso emprestimoQueOLiquidoNaoComporta() {
    return {"a net that cannot bear a loan instalment",
            [](V& f) {
                maioGerado(f);
                f.lancamento(V::kId, "05", "2019", "751", "N", "D", "5000", 3, 10, 8);
            },
            "05", V::kId};
}
// A leave over the whole of May; a posting of May alone and a loan's instalment typed.
Caso mesNaoTrabalhado() {
    return {"a month not worked with typed postings",
            [](V& f) {
                maioGerado(f);
                f.lancamento(V::kId, "05", "2019", "300", "N", "C", "500", 1, 1);
                f.lancamento(V::kId, "05", "2019", "751", "N", "D", "250", 3, 10, 8);
                f.licenca("2019-05-01", "2019-06-01");
            },
            "05", V::kId};
}
// ... the posting of May alone paid by 14/2019 (of May) too, which was run before the leave was typed.
Caso mesNaoTrabalhadoPagoNaComplementar() {
    return {"a month not worked whose posting a complementary payroll of the month pays too",
            [](V& f) {
                maioGerado(f);
                f.lancamento(V::kId, "05", "2019", "300", "N", "C", "500", 1, 1);
                f.periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
                f.calculaMes(QStringLiteral("14"), Processamento::Complementar);
                f.lancamento(V::kId, "14", "2019", "300", "N", "C", "500", 1, 1);
                f.calculaMes(QStringLiteral("14"));
                f.licenca("2019-05-01", "2019-06-01");
            },
            "05", V::kId};
}

// The person of two bonds (doisVinculos), May open and June generated from
// it: the main bond 1.000,00 with 29 absences, the second 3.000,00.
void pessoaDeDoisVinculos(V& f) {
    f.plano("3000");
    f.plano("1000", "0002");
    f.periodo("05", "2019");
    f.periodo("06", "2019", "ABERTA", "05", "2019");
    f.servidor(V::kId, "2010-03-01", "222.222.222-22");
    f.servidor(V::kSegundo, "2010-03-01", "222.222.222-22", V::kId);
    f.mensal(V::kId, "05", "2019", "SIT", "0002", "29");
    f.mensal(V::kSegundo, "05", "2019", "SIT");
}

// One person, two bonds (same CPF), May run (June open): the main bond
// 00000005, salary 1.000,00 with 29 absences (64,52), withholds the person's
// INSS and income tax; the second, 00000021, salary 3.000,00, with a loan
// (751, 3 of 10) typed into May. On 3.064,52 the INSS is 337,10 and the
// income tax 61,76: the main bond withholds 64,52 and moves 334,34 onto the
// second, which reserves it where its net after the loan cannot bear it.
void doisVinculos(V& f, const char* emprestimo) {
    pessoaDeDoisVinculos(f);
    f.lancamento(V::kSegundo, "05", "2019", "751", "N", "D", emprestimo, 3, 10, 8);
    f.calculaMes(QStringLiteral("05"));
}
void emprestimo(V& f, const char* valor) {
    f.exec(QStringLiteral("UPDATE FINANCEIRO SET N_VALOR = ? WHERE IDEVENTO = '751'"),
           {Decimal::parse(QString::fromLatin1(valor)).rescaled(2)});
}
void faltasDoPrincipal(V& f, const char* n) {
    f.exec(QStringLiteral("UPDATE MENSAL SET N_FALTAS = ? WHERE IDSERVIDOR = ?"),
           {Decimal::parse(QString::fromLatin1(n)).rescaled(2), QString::fromLatin1(V::kId)});
}
// The loan raised to 2.700,00: 300,00 left, below the 334,34 moved; the
// second bond reserves them, and the loan gives way.
Caso emprestimoAbaixoDoRepasse() {
    return {"the second bond's loan raised above what the reserve leaves",
            [](V& f) {
                doisVinculos(f, "2000");
                emprestimo(f, "2700");
            },
            "05", V::kSegundo};
}

}  // namespace

// Where the two agree, row for row and message for message.
TEST_F(VezDoFormularioEDaFolha, TheFormsSaveLeavesWhatTheRunLeaves) {
    const std::vector<Caso> casos = {
        {"a deduction left out and named before",
         [](V& f) {
             maioGerado(f);
             f.lancamento(V::kId, "05", "2019", "752", "N", "D", "5000", 0, 0, 9);
             f.calculaMes(QStringLiteral("05"));
         },
         "05", V::kId},
        {"a complementary payroll of the month after the monthly one",
         [](V& f) {
             maioGerado(f);
             f.lancamento(V::kId, "05", "2019", "751", "N", "D", "250", 3, 10, 8);
             f.calculaMes(QStringLiteral("05"));
             f.periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
             f.calculaMes(QStringLiteral("14"), Processamento::Complementar);
             f.lancamento(V::kId, "14", "2019", "300", "N", "C", "1500", 1, 1);
         },
         "14", V::kId},
        {"a rescission's thirteenth taking back the year's advance",
         [](V& f) {
             // June advanced 1.500,00 of the thirteenth; dismissed on
             // 20/07, 200 posted into July without an amount and 205 at 0,00.
             f.abrilAte("07");
             f.exec(QStringLiteral("UPDATE SERVIDORES SET DECIMO = 'S'"));
             f.calculaMes(QStringLiteral("04"));
             f.calculaMes(QStringLiteral("05"), Processamento::Mensal);
             f.calculaMes(QStringLiteral("05"));
             f.calculaMes(QStringLiteral("06"), Processamento::Mensal);
             f.lancamento(V::kId, "06", "2019", "200", "N", "C", "1500", 1, 1, 2);
             f.calculaMes(QStringLiteral("06"));
             f.calculaMes(QStringLiteral("07"), Processamento::Mensal);
             f.demissao("2019-07-20");
             f.lancamento(V::kId, "07", "2019", "200", "S", "C", "0", 999, 999, 2);
             f.lancamento(V::kId, "07", "2019", "205", "N", "D", "0", 1, 1, 2);
         },
         "07", V::kId},
        {"an earlier month generated and not calculated since",
         [](V& f) {
             maioGerado(f);
             f.calculaMes(QStringLiteral("06"), Processamento::Mensal);
         },
         "06", V::kId},
        {"the second bond's loan raised to what the reserve leaves",
         [](V& f) {
             doisVinculos(f, "2000");
             emprestimo(f, "2650");
         },
         "05", V::kSegundo},
    };
    comparaCasos(*this, casos);
}

// The cases whose messages differ (below) leave the same rows.
TEST_F(VezDoFormularioEDaFolha, TheFormsSaveLeavesTheRunsRowsWhereItsMessagesDiffer) {
    comparaCasos(*this,
                 {emprestimoQueOLiquidoNaoComporta(), emprestimoAbaixoDoRepasse(), mesNaoTrabalhado(),
                  mesNaoTrabalhadoPagoNaComplementar()},
                 false);
}

// An instalment the net cannot bear, left for the next month: the form's
// save, as the run of May (June's period open, not generated), names the
// month that charges it, "A folha 06/2019 as cobra, na mesma parcela.", for
// a monthly payroll as for a complementary one.
TEST_F(VezDoFormularioEDaFolha, AnInstalmentTheNetCannotBearIsNamedWithTheMonthThatChargesIt) {
    comparaCasos(*this, {emprestimoQueOLiquidoNaoComporta(), emprestimoAbaixoDoRepasse()});
}

// A month not worked (a leave over the whole of May) with typed postings:
// the form's save, as the run of May, says "Parcelas de servidores sem dias
// trabalhados, não lançadas nesta folha, que a folha 06/2019 lança na mesma
// parcela: 00000005 (300 1/1; 751 3/10). Não as lance numa folha
// complementar.", and with 14/2019 paying 300 too, names that posting once,
// as the complementary payroll's.
TEST_F(VezDoFormularioEDaFolha, TheTypedInstalmentsOfAMonthNotWorkedAreNamed) {
    comparaCasos(*this, {mesNaoTrabalhado(), mesNaoTrabalhadoPagoNaComplementar()});
}

// Two bonds, May run with a loan of 2.650,00 on the second: the main bond
// withholds 64,52 and moves 272,58 of INSS and 61,76 of income tax onto the
// second. Then the main bond's absences change and the form saves it:
// - 0 absences: 4.000,00, INSS 440,00 (11 %), income tax 15 % of 3.560,00
//   less 354,80 = 179,20, all withheld by the main bond (net 380,80), as the
//   run of May leaves it; not 138,31 on 3.287,42, the 272,58 the last run
//   moved onto the second bond taken off again as though withheld there;
// - 30 absences: the main bond's income-tax base 2.698,71 (3.032,26 less
//   333,55 of INSS), not 2.426,13.
// The form's save says its other bond is to be calculated with the month,
// so the run's word on that bond alone (its loan not charged at 30
// absences) is left to that run.
TEST_F(VezDoFormularioEDaFolha, TheMainBondsSaveReckonsHisTaxesOnTheINSSHeNowWithholds) {
    comparaCasos(*this, {{"the main bond's absences lowered, its own net bearing the taxes",
                          [](V& f) {
                              doisVinculos(f, "2650");
                              faltasDoPrincipal(f, "0");
                          },
                          "05", V::kId},
                         {"the main bond's absences raised, the second's net bearing the loan no more",
                          [](V& f) {
                              doisVinculos(f, "2650");
                              faltasDoPrincipal(f, "30");
                          },
                          "05", V::kId}});
}

namespace {

// A held month (junhoSustado); June is the month calculated.
Caso mesSustado(std::function<void(TdmServidores&)> naTela = {}) {
    return {"a held month", [](V& f) { f.junhoSustado(); }, "06", V::kId, std::move(naTela)};
}

// Dismissed on 20/04 and May generated: May's generation carried nothing of
// his, every row left behind (the salary, the loan at 3/10, a fee of one
// month). The dismissal removed and April run again; May is the month
// calculated.
Caso tudoDeixadoPelaDemissao(std::function<void(TdmServidores&)> naTela = {}) {
    return {"every row left behind by a dismissal since removed",
     [](V& f) {
         f.abrilAte("07");
         f.lancamento(V::kId, "04", "2019", "751", "N", "D", "250", 2, 10, 8);
         f.lancamento(V::kId, "04", "2019", "752", "N", "D", "40", 1, 1, 9);
         f.demissao("2019-04-20");
         f.calculaMes(QStringLiteral("04"));
         f.calculaMes(QStringLiteral("05"), Processamento::Mensal);
         f.demissao(nullptr);
         f.calculaMes(QStringLiteral("04"));
     },
     "05", V::kId, std::move(naTela)};
}

}  // namespace

// June of the held month calculated, by the run or by the form's save,
// charges 4/10 (what June's generation left behind brought back, its record
// following) and says "Lançamentos que a geração desta folha deixou para
// trás, trazidos de volta: 00000005 (751 4/10).": not 3/10 again, charged
// by May and by June.
TEST_F(VezDoFormularioEDaFolha, AHeldMonthsSaveBringsBackWhatItsGenerationLeftBehind) {
    comparaCasos(*this, {mesSustado()});
}

// May calculated after every row was left behind brings his rows back (the
// salary, the loan at 3/10, a fee of one month not carried), by the run or
// by the form's save alike, dated as April's generation would carry them.
TEST_F(VezDoFormularioEDaFolha, AMonthsSaveBringsBackEveryRowItsGenerationLeftOfSomeoneDismissedBefore) {
    comparaCasos(*this, {tudoDeixadoPelaDemissao()});
}

// The clerk presses the calculation's button, reads what it shows and then
// saves: the save calculates him once more, on the record as that first
// calculation left it on screen.
void calculaAntesDeGravar(TdmServidores& dm) {
    const auto aviso = std::exchange(dm.aviso, {});
    EXPECT_TRUE(servidores::CalculaServidor(dm, nullptr));
    dm.aviso = aviso;
}

// The clerk presses the calculation's button before saving (the form's
// usual way: see, then save). The first calculation brings back what the
// month's generation left behind into the rows on screen; the save's own
// calculation, and its records, take them as brought back. The fault: it
// found those rows on screen otherwise than as saved, took them for the
// clerk's and brought nothing back, so the save wrote the rows but not
// their records:
// - the held month: June's record of the loan stays at 3/10 while June
//   charges 4/10 (the run records 4/10);
// - every row left behind: May keeps its record of every row left behind
//   instead of the loan's at 3/10 and the fee's not carried, and its next
//   run says again "Lançamentos que a geração desta folha deixou para trás,
//   trazidos de volta: 00000005.".
// Right: the records the run leaves. What the months pay after it, below.
TEST_F(VezDoFormularioEDaFolha, ASaveAfterTheCalculationsButtonRecordsWhatItBroughtBack) {
    comparaCasos(*this, {mesSustado(calculaAntesDeGravar), tudoDeixadoPelaDemissao(calculaAntesDeGravar)}, false);
}

// ... and what the months pay once the source month is made not worked
// again (a leave over it typed, that month run and the months it names
// followed), the month calculated by the run or saved by the form after the
// calculation's button. The loan's instalments as the run leaves them:
// - the held month, May on leave again: May charges nothing, June 3/10,
//   July 4/10. After the form's save June keeps 4/10 (its record, still at
//   3/10, no longer matches the row, taken for the clerk's) and July 5/10:
//   instalment 3 is charged by no month, May's run saying "Atenção, parcelas
//   de servidores sem dias trabalhados, não lançadas na folha 05/2019 nem
//   por uma folha seguinte: 00000005 (751 3/10).";
// - every row left behind, April on leave: April charges nothing, May 2/10.
//   After the form's save May keeps 3/10 (no record of the loan there):
//   instalment 2 is charged by no month, 250,00 lost to the lender.
TEST_F(VezDoFormularioEDaFolha, ASaveAfterTheCalculationsButtonLetsLaterCorrectionsReachItsMonth) {
    struct Depois {
        Caso caso;
        const char *de, *ate;   // the leave typed afterwards over the source month
        const char* mesOrigem;
        const char* parcelas;   // the loan's rows: month|instalment|situation
    };
    const std::vector<Depois> casos = {
        {mesSustado(calculaAntesDeGravar), "2019-05-01", "2019-06-01", "05",
         "04|2|ATIVO; 05|3|SUSTADO; 06|3|ATIVO; 07|4|ATIVO"},
        {tudoDeixadoPelaDemissao(calculaAntesDeGravar), "2019-04-01", "2019-05-01", "04",
         "04|2|SUSTADO; 05|2|ATIVO"},
    };
    auto parcelas = [&] {
        return linhas(L("SELECT F.MES, F.I_PRAZO, M.SITUACAO FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR ="
                        " F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO WHERE F.IDSERVIDOR = ? AND F.IDEVENTO = '751'"
                        " ORDER BY F.ANO, F.MES"),
                      {L(kId)})
            .join(L("; "))
            .toStdString();
    };
    for (const Depois& d : casos) {
        for (const bool pelaFolha : {true, false}) {
            SCOPED_TRACE(std::string(d.caso.nome) + (pelaFolha ? " (run)" : " (form)"));
            apaga();
            d.caso.prepara(*this);
            if (pelaFolha)
                calculaMes(L(d.caso.mes));
            else
                SalvaNoCadastro(conexao(), L(d.caso.id), L(d.caso.mes), d.caso.naTela);
            licenca(d.de, d.ate);
            const Ditos ditos = segue({L(d.mesOrigem)});
            EXPECT_EQ(parcelas(), d.parcelas) << avisos(ditos);
        }
    }
}

namespace {

// A leave over May followed: June pays May's 300 (500,00, a posting of May
// alone) and charges 751 3/10 in its place; June is closed. The leave then
// shortened to half of May: May, worked in part, pays him again. May is the
// month calculated.
Caso maioTrabalhadoComJunhoFechado() {
    return {"a leave shortened once the next month is closed",
            [](V& f) {
                f.quatroMeses(false);
                f.licencaEmMaio();
                f.segue({QStringLiteral("05")});
                f.fecha("06");
                f.exec(QStringLiteral("UPDATE SUSTADO SET D_RETORNO = '2019-05-16'"));
            },
            "05", V::kId};
}

}  // namespace

// By the run or by the form's save alike, May worked after all leaves out
// the 300 closed June paid ("… retirados desta folha para que não se paguem
// duas vezes: …"), its record with it: 300 paid once, not by June and by May.
TEST_F(VezDoFormularioEDaFolha, AMonthWorkedAfterAllLeavesOutWhatAClosedLaterMonthPaidInItsPlace) {
    comparaCasos(*this, {maioTrabalhadoComJunhoFechado()});
}

// A save refused once, another station holding his row of the month, and
// saved again from the same screen once it lets go: what the calculation's
// button brought back or took out stands on screen over what the clerk
// typed, and the second save writes what he typed and takes the run's turn,
// as the run of the month leaves it:
// - the held June: 751 4/10, its record 4;
// - May worked after all with June closed: May's 300 taken out, its record gone.
TEST_F(VezDoFormularioEDaFolha, ASaveRefusedOnceAndSavedAgainLeavesWhatTheRunLeaves) {
    const Caso casos[] = {mesSustado(), maioTrabalhadoComJunhoFechado()};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apaga();
        c.prepara(*this);
        ASSERT_EQ(folha::ExecutaFolha(conexao(), opcoes(c.mes, "2019")).desfecho, folha::Desfecho::Concluido);
        const std::string pelaFolha = linhasDaPessoa();

        apaga();
        c.prepara(*this);
        {
            const LogadoNoCadastro logado(QString::fromLatin1(c.mes));
            db::ConnectParams p = banco.params();
            p.lockTimeoutSeconds = 1;
            const std::unique_ptr<db::Connection> estacao = db::Connection::attach(p);
            TdmServidores dm(nullptr, estacao.get());
            dm.Abre(QString::fromLatin1(c.id), QString::fromLatin1(c.mes), QStringLiteral("2019"));
            dm.cdsServidores().edit();
            dm.cdsMensal().edit();
            EXPECT_TRUE(servidores::CalculaServidor(dm, nullptr));
            {
                const std::unique_ptr<db::Connection> outra = banco.attachAnother();
                db::Transaction segura(*outra);
                db::Statement(segura, QStringLiteral("UPDATE MENSAL SET N_FALTAS = N_FALTAS WHERE IDSERVIDOR = '%1'"
                                                     " AND MES = '%2' AND ANO = '2019'")
                                          .arg(QString::fromLatin1(c.id), QString::fromLatin1(c.mes)))
                    .execute();
                EXPECT_NE(dm.Grava(), 0);
                segura.rollback();
            }
            EXPECT_EQ(dm.Grava(), 0);
        }
        EXPECT_EQ(linhasDaPessoa(), pelaFolha);
    }
}

namespace {

// One person, three bonds (same CPF), May run (June open): the main bond
// 00000005 (1.000,00 with 29 absences: 64,52) without INSS, so the second
// bond 00000021 (the same 64,52, with INSS) withholds the person's INSS in
// its place, and the main bond his income tax; a third bond 00000022 earns
// 3.000,00. INSS 11 % of 3.064,52 = 337,10: 00000021 keeps 64,52 and the
// move puts 272,58 on 00000022. Income tax on 3.129,04 - 337,10 = 2.791,94:
// 7,5 % less 142,80 = 66,60; the main bond keeps 64,52, 2,08 moved onto
// 00000022. `complementar`: 14/2019 of May pays the main bond 1.000,00 (300).
Caso inssNoLugarDoPrincipal(const char* nome, bool complementar) {
    return {nome,
            [complementar](V& f) {
                f.plano("3000");
                f.plano("1000", "0002");
                f.periodo("05", "2019");
                f.periodo("06", "2019", "ABERTA", "05", "2019");
                f.servidor(V::kId, "2010-03-01", "222.222.222-22");
                f.servidor(V::kSegundo, "2010-03-01", "222.222.222-22", V::kId);
                f.servidor("00000022", "2010-03-01", "222.222.222-22", V::kId);
                f.mensal(V::kId, "05", "2019", "ST", "0002", "29");
                f.mensal(V::kSegundo, "05", "2019", "SIT", "0002", "29");
                f.mensal("00000022", "05", "2019", "SIT");
                f.calculaMes(QStringLiteral("05"));
                if (!complementar) return;
                f.periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
                f.calculaMes(QStringLiteral("14"), Processamento::Complementar);
                f.lancamento(V::kId, "14", "2019", "300", "N", "C", "1000", 1, 1);
                f.calculaMes(QStringLiteral("14"));
            },
            "05", V::kId};
}

}  // namespace

// The main bond's save, its INSS withheld by another bond in its place and
// moved in part onto a third. The run calculates the main bond's income tax
// on 2.791,94 (the INSS withholder's 998 read whole, 337,10, before the
// move) at 7,5 %: 66,60. The fault: the form's save read the other bonds as
// saved and left out the 272,58 the move put on 00000022, as though that were the
// main bond's own share coming back: it takes the tax on 3.064,52 at 15 %
// (104,88, 64,52 kept and 00000022 named to calculate again), the month's
// INSS taken off only as far as 00000021 kept it. So the main bond's 999
// row stores a base of 3.064,52, and a complementary payroll of May that
// reads it (14/2019 paying the main bond 1.000,00, calculated again as the
// form asks) withholds 211,79 (22,5 % of 4.064,52 - 636,13, less May's
// 66,60) where 150,46 is due (22,5 % of 3.791,94 - 636,13, less 66,60):
// 61,33 taken from him too much. Right: the run's rows (the form's saves
// of 00000021 and 00000022 already leave them).
TEST_F(VezDoFormularioEDaFolha, TheMainBondsSaveTakesOffTheINSSAnotherBondWithholdsInItsPlace) {
    comparaCasos(*this, {inssNoLugarDoPrincipal("the INSS withheld by a second bond in the main bond's place", false),
                         inssNoLugarDoPrincipal("... and a complementary payroll of the month paying the main bond", true)});
}

namespace {

// One person, two bonds (same CPF): the main bond 00000005 (3.000,00, with a
// fee 752 at 1/3 from April) withholds the person's INSS and income tax; the
// second 00000021 (1.000,00, a loan 751 at 2/10 from April). Dismissed on
// 20/04 (`ambos`: both bonds; otherwise the second alone) and May generated:
// May carried nothing of a dismissed bond, every row left behind. The
// dismissal removed and April run again.
Caso outroVinculoDeixado(const char* nome, bool ambos, const char* id) {
    Caso c{nome,
            [ambos](V& f) {
                f.abrilAte("07");
                f.plano("1000", "0002");
                f.servidor(V::kSegundo, "2010-03-01", "111.111.111-11", V::kId);
                f.mensal(V::kSegundo, "04", "2019", "SIT", "0002");
                f.exec(QStringLiteral("UPDATE MENSAL SET DESCONTA_IRRF = 'S'"));
                f.lancamento(V::kSegundo, "04", "2019", "751", "N", "D", "250", 2, 10, 8);
                f.lancamento(V::kId, "04", "2019", "752", "N", "D", "40", 1, 3, 9);
                f.exec(QStringLiteral("UPDATE SERVIDORES SET D_DEMISSAO = '2019-04-20' WHERE IDSERVIDOR = ? OR ?"),
                       {QString::fromLatin1(V::kSegundo), ambos});
                f.calculaMes(QStringLiteral("04"));
                f.calculaMes(QStringLiteral("05"), Processamento::Mensal);
                f.exec(QStringLiteral("UPDATE SERVIDORES SET D_DEMISSAO = NULL"));
                f.calculaMes(QStringLiteral("04"));
            },
            "05", id};
    return c;
}

}  // namespace

// A bond's save in a month whose generation left behind every row of the
// person's other bond, its reason gone. May's run brings back both bonds'
// rows (the main bond's 3.000,00 and fee at 2/3, the second's 1.000,00 and
// loan at 3/10) and withholds the person's taxes on 4.000,00: INSS 440,00
// (11 %) and income tax 179,20 (15 % of 3.560,00 less 354,80), on the main
// bond (net 2.340,80; the second's 750,00). The form's save takes the
// month's run's turn for the person, his bonds in the run's order: every
// row of his is the run's, either bond saved. Before, it said nothing: the
// second bond stayed unpaid, and
// the main bond withheld 330,00 and 57,45, 110,00 of INSS and 121,75 of
// income tax short, or, the second bond saved with the main bond's rows
// left behind, no one withheld anything on the second bond's 1.000,00.
TEST_F(VezDoFormularioEDaFolha, ABondsSaveReckonsThePersonWithWhatHisOtherBondsGenerationLeftBehind) {
    comparaCasos(*this, {
        outroVinculoDeixado("the second bond's rows left behind, the main bond saved", false, V::kId),
        outroVinculoDeixado("both bonds' rows left behind, the main bond saved", true, V::kId),
        outroVinculoDeixado("both bonds' rows left behind, the second bond saved", true, V::kSegundo),
        outroVinculoDeixado("the second bond's rows left behind, the second bond saved", false, V::kSegundo),
    });
}

// The second bond's own pay lowered (10 absences: 2.032,26) and the second
// bond saved, the main bond (64,52) withholding the person's taxes and the
// last run having moved 272,58 of INSS and 61,76 of income tax onto the
// second bond. The run reckons the person's taxes on 2.096,78 again: INSS
// 9 % = 188,71 (64,52 kept, 124,19 moved onto the second bond), income tax
// 7,5 % of 1.908,07 less 142,80 = 0,31 (moved). The form's save takes the
// month's run's turn for the person: every row of his is the run's.
// So too with no move: the main bond (3.000,00) bears the person's taxes on
// 4.000,00 (INSS 440,00, income tax 179,20); the second bond's (1.000,00)
// absences raised, the run reckons them on 3.677,42, and so does the save.
TEST_F(VezDoFormularioEDaFolha, ASecondBondsSaveTakesTheShareOfThePersonsTaxesAsTheRunReckonsThemAgain) {
    std::vector<Caso> casos = {
        {"the second bond's absences raised, its share of the taxes moved",
         [](V& f) {
             doisVinculos(f, "2000");
             f.exec(QStringLiteral("UPDATE MENSAL SET N_FALTAS = 10 WHERE IDSERVIDOR = ?"),
                    {QString::fromLatin1(V::kSegundo)});
         },
         "05", V::kSegundo},
        {"the second bond's absences raised, the main bond bearing the taxes",
         [](V& f) {
             f.plano("3000");
             f.plano("1000", "0002");
             f.periodo("05", "2019");
             f.periodo("06", "2019", "ABERTA", "05", "2019");
             f.servidor(V::kId, "2010-03-01", "222.222.222-22");
             f.servidor(V::kSegundo, "2010-03-01", "222.222.222-22", V::kId);
             f.mensal(V::kId, "05", "2019", "SIT");
             f.mensal(V::kSegundo, "05", "2019", "SIT", "0002");
             f.calculaMes(QStringLiteral("05"));
             f.exec(QStringLiteral("UPDATE MENSAL SET N_FALTAS = 10 WHERE IDSERVIDOR = ?"),
                    {QString::fromLatin1(V::kSegundo)});
         },
         "05", V::kSegundo},
    };
    comparaCasos(*this, casos);
}

namespace {

// One person, two bonds (same CPF), May run (June open): the main bond
// 00000005 (`pccs`: 0001 3.000,00, 0002 1.000,00) and the second 00000021
// (1.000,00, `faltas` absences); `chaves` as the period rows' switches.
void doisQueOPrincipalRetem(V& f, const char* chavesDoPrincipal, const char* chavesDoSegundo, const char* pccs = "0001",
                            const char* faltas = "0") {
    f.plano("3000");
    f.plano("1000", "0002");
    f.periodo("05", "2019");
    f.periodo("06", "2019", "ABERTA", "05", "2019");
    f.servidor(V::kId, "2010-03-01", "222.222.222-22");
    f.servidor(V::kSegundo, "2010-03-01", "222.222.222-22", V::kId);
    f.mensal(V::kId, "05", "2019", chavesDoPrincipal, pccs);
    f.mensal(V::kSegundo, "05", "2019", chavesDoSegundo, "0002", faltas);
    f.calculaMes(QStringLiteral("05"));
}

}  // namespace

// A switch, the absences or a dismissal of a bond typed on screen change
// the person's taxes that his other bonds withhold or bear, though not one
// row of the bond's pay (its C rows) changes as the form reckons it. The run
// of the month reckons them again; the form, which writes the bond on screen
// alone, must name the month ("…depois de gravá-lo, calcule a folha
// 05/2019.") or leave them right. The fault: it said nothing, and its save
// stood as the month's figures:
// - the main bond (3.000,00) bears the taxes on 4.000,00; the second bond's
//   INSS switched off: the run withholds INSS 330,00 (11 % of 3.000,00) and
//   income tax 195,70 (15 % of 3.670,00 less 354,80); the main bond keeps
//   440,00 and 179,20, 110,00 of INSS too much and 16,50 of income tax
//   short.
// - switched on again from off: the main bond keeps 330,00 and 195,70
//   where 440,00 and 179,20 are due.
// - the main bond (1.000,00 with 29 absences) keeps 64,52 of INSS and moved
//   272,58 of INSS and 61,76 of income tax onto the second (3.000,00, a loan
//   of 2.000,00); the second bond's INSS switched off and that bond saved.
//   The run: INSS 5,16 (8 % of 64,52) on the main bond, income tax 104,10
//   (15 % of 3.059,36 less 354,80), 59,36 kept by the main bond and 44,74
//   moved onto the second. The save leaves the bond on screen with 61,76 of
//   income tax (net 938,24 where 955,26 is due), and the main bond with
//   64,52 of INSS at 11 % and no income tax: 126,28 taken from the person
//   where 109,26 is due, the 17,02 too much from the bond on screen.
// - no tax withheld yet: the main bond (1.000,00, no INSS) and the second
//   (1.000,00, no INSS, 15 absences): 1.516,13, below the income tax's
//   first band, the main bond's 999 at 0,00. The second bond's absences
//   taken off: the run withholds 7,20 (7,5 % of 2.000,00 less 142,80) on the
//   main bond, the save leaves 0,00.
// - three bonds, the INSS withheld by 00000021 in the main bond's place
//   (inssNoLugarDoPrincipal), the third bond's INSS switched off: the run
//   withholds INSS 5,16 (8 % of 64,52) on 00000021 and income tax 113,78
//   (15 % of 3.123,88 less 354,80: 64,52 on the main bond, 49,26 moved onto
//   00000021); the save leaves INSS 64,52 at 11 % and the main bond's income
//   tax on 2.791,94 at 7,5 %, 2,08 of it on the bond on screen: 59,36 of
//   INSS too much (00000021's net 0,00 where 10,10 is due) and 47,18 of
//   income tax short.
// - the main bond keeps 64,52 of INSS and moved 272,58 of INSS and 61,76 of
//   income tax onto the second (as above, INSS on); his dismissal on 10/04
//   typed late and the main bond saved in May: the run pays the main bond
//   nothing and the second withholds the person's taxes itself, INSS 330,00
//   (11 % of 3.000,00) and income tax 57,45 (7,5 % of 2.670,00 less 142,80),
//   net 612,55. The save leaves the second bond with the shares moved onto
//   it, 272,58 and 61,76, net 665,66: 57,42 of INSS short, 4,31 of income
//   tax too much, 53,11 paid too much.
TEST_F(VezDoFormularioEDaFolha, AChangeOnScreenThatMovesThePersonsTaxesOnHisOtherBondsNamesTheMonth) {
    struct NaTela {
        const char* nome;
        std::function<void(V&)> prepara;
        const char* mes;
        const char* id;
        const char* tabela;   // his record (SERVIDORES) or his period row (MENSAL)
        const char* coluna;   // ... typed on screen
        const char* valor;
    };
    const std::vector<NaTela> casos = {
        {"the second bond's INSS switched off, the main bond bearing the taxes",
         [](V& f) { doisQueOPrincipalRetem(f, "SIT", "SIT"); }, "05", V::kSegundo, "MENSAL", "DESCONTA_INSS", "N"},
        {"the second bond's INSS switched on, the main bond bearing the taxes",
         [](V& f) { doisQueOPrincipalRetem(f, "SIT", "ST"); }, "05", V::kSegundo, "MENSAL", "DESCONTA_INSS", "S"},
        {"the second bond's INSS switched off, the taxes moved onto it",
         [](V& f) { doisVinculos(f, "2000"); }, "05", V::kSegundo, "MENSAL", "DESCONTA_INSS", "N"},
        {"the second bond's absences taken off, no tax withheld yet",
         [](V& f) { doisQueOPrincipalRetem(f, "ST", "ST", "0002", "15"); }, "05", V::kSegundo, "MENSAL", "N_FALTAS", "0"},
        {"three bonds, the third bond's INSS switched off",
         [](V& f) { inssNoLugarDoPrincipal("", false).prepara(f); }, "05", "00000022", "MENSAL", "DESCONTA_INSS", "N"},
        {"the main bond's dismissal before the month typed late, the taxes moved onto the second",
         [](V& f) { doisVinculos(f, "2000"); }, "05", V::kId, "SERVIDORES", "D_DEMISSAO", "2019-04-10"},
    };
    for (const NaTela& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString coluna = QString::fromLatin1(c.coluna), valor = QString::fromLatin1(c.valor);
        const bool mensal = QLatin1String(c.tabela) == QLatin1String("MENSAL");
        apaga();
        c.prepara(*this);
        // The table and column are those of the cases above, never typed.
        const db::Value v = coluna == QLatin1String("N_FALTAS")     ? db::Value(Decimal::parse(valor).rescaled(2))
                            : coluna == QLatin1String("D_DEMISSAO") ? db::Value(QDate::fromString(valor, Qt::ISODate))
                                                                    : db::Value(valor);
        if (mensal)
            exec(L("UPDATE MENSAL SET %1 = ? WHERE IDSERVIDOR = ? AND MES = ? AND ANO = '2019'").arg(coluna),
                 {v, L(c.id), L(c.mes)});
        else
            exec(L("UPDATE SERVIDORES SET %1 = ? WHERE IDSERVIDOR = ?").arg(coluna), {v, L(c.id)});
        calculaMes(L(c.mes));
        const std::string pelaFolha = linhasDaPessoa();

        apaga();
        c.prepara(*this);
        const QStringList ditos = SalvaNoCadastro(conexao(), L(c.id), L(c.mes), [&](TdmServidores& dm) {
            auto& campo = (mensal ? dm.cdsMensal() : dm.cdsServidores()).fieldByName(coluna);
            if (coluna == QLatin1String("D_DEMISSAO"))
                campo.setAsDate(QDate::fromString(valor, Qt::ISODate));
            else
                campo.setAsString(valor);
        });
        bool nomeia = false;
        for (const QString& x : ditos)
            if (pedeAFolha(x) || pedeOutraVez(x)) nomeia = true;
        if (nomeia) calculaMes(L(c.mes));
        EXPECT_EQ(linhasDaPessoa(), pelaFolha) << ditos.join(u'\n').toStdString();
    }
}

namespace {

// One person, two bonds (same CPF), May run (June open): the main bond
// 00000005 (1.000,00) on leave over the whole of May, so that May pays it
// nothing, and the second bond 00000021 (3.000,00) withholding the person's
// INSS and income tax in its place, with the main bond's dependants.
void principalAfastado(V& f) {
    f.plano("3000");
    f.plano("1000", "0002");
    f.periodo("05", "2019");
    f.periodo("06", "2019", "ABERTA", "05", "2019");
    f.servidor(V::kId, "2010-03-01", "222.222.222-22");
    f.servidor(V::kSegundo, "2010-03-01", "222.222.222-22", V::kId);
    f.mensal(V::kId, "05", "2019", "SIT", "0002");
    f.mensal(V::kSegundo, "05", "2019", "SIT");
    f.licenca("2019-05-01", "2019-06-01");
    f.calculaMes(QStringLiteral("05"));
}
// The same two bonds (the main bond 1.000,00, the second 3.000,00), May
// run, then the thirteenth's payroll 13/2019 (of May) generated and run:
// the second bond alone has a thirteenth of its own (DECIMO), 3.000,00, and
// withholds the person's INSS and income tax on it, with the main bond's
// dependants.
void decimoSoDoSegundo(V& f) {
    f.plano("3000");
    f.plano("1000", "0002");
    f.periodo("05", "2019");
    f.servidor(V::kId, "2010-03-01", "222.222.222-22");
    f.servidor(V::kSegundo, "2010-03-01", "222.222.222-22", V::kId, "1", "S");
    f.mensal(V::kId, "05", "2019", "SIT", "0002");
    f.mensal(V::kSegundo, "05", "2019", "SIT");
    f.calculaMes(QStringLiteral("05"));
    f.periodo("13", "2019", "ABERTA", "05", "2019", "12", "2019");
    f.calculaMes(QStringLiteral("13"), Processamento::Decimo);
    f.calculaMes(QStringLiteral("13"));
}

}  // namespace

// A dependant for the income tax typed on the main bond's screen changes
// the person's income tax wherever it is withheld. The run of the month
// reckons it again; the form, which writes the bond on screen alone, must
// name the month ("…depois de gravá-lo, calcule a folha 05/2019.") or leave
// it right. The fault: it said nothing when another bond withheld the tax:
// - the main bond on leave over May (principalAfastado): the second bond
//   withholds INSS 330,00 and income tax 57,45 (7,5 % of 2.670,00 less
//   142,80); with one dependant (189,59 off the base) the run withholds
//   43,23 (7,5 % of 2.480,41 less 142,80). The save leaves 57,45: 14,22
//   taken from the person too much, and nothing named;
// - the thirteenth's payroll, the second bond alone paid a thirteenth
//   (decimoSoDoSegundo): the same figures on its 3.000,00 (200), 57,45
//   left where 43,23 is due.
// Held: the main bond withholding the tax itself, wholly (the second bond's
// 1.000,00 with it) or moving part of it onto the second bond (doisVinculos).
TEST_F(VezDoFormularioEDaFolha, ADependantTypedOnTheMainBondsScreenReachesTheBondThatWithholdsHisIncomeTax) {
    struct NaTela {
        const char* nome;
        std::function<void(V&)> prepara;
        const char* mes;
    };
    const std::vector<NaTela> casos = {
        {"the main bond on leave, the second withholding in its place", principalAfastado, "05"},
        {"the thirteenth's payroll, the second bond alone paid one", decimoSoDoSegundo, "13"},
        {"the main bond bearing the taxes", [](V& f) { doisQueOPrincipalRetem(f, "SIT", "SIT"); }, "05"},
        {"the main bond moving part of the taxes onto the second", [](V& f) { doisVinculos(f, "2000"); }, "05"},
    };
    for (const NaTela& c : casos) {
        SCOPED_TRACE(c.nome);
        apaga();
        c.prepara(*this);
        exec(L("INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, PERMANENTE) VALUES (?, '001', 'FILHO',"
               " 'S')"),
             {L(kId)});
        calculaMes(L(c.mes));
        const std::string pelaFolha = linhasDaPessoa();

        apaga();
        c.prepara(*this);
        const QStringList ditos = SalvaNoCadastro(conexao(), L(kId), L(c.mes), [](TdmServidores& dm) {
            dataset::DataSet& d = dm.cdsDependentes();
            d.append();
            d.fieldByName(L("IDDEPENDENTE")).setAsString(L("001"));
            d.fieldByName(L("DEPENDENTE")).setAsString(L("FILHO"));
            d.fieldByName(L("PERMANENTE")).setAsString(L("S"));
            d.post();
        });
        bool nomeia = false;
        for (const QString& x : ditos)
            if (pedeAFolha(x) || pedeOutraVez(x)) nomeia = true;
        if (nomeia) calculaMes(L(c.mes));
        EXPECT_EQ(linhasDaPessoa(), pelaFolha) << ditos.join(u'\n').toStdString();
    }
}

// A bond taken out of the person or brought into him on its screen (its
// main bond, VINCULO_PRINCIPAL, cleared or typed; its CPF another person's)
// moves whose taxes his other bonds withhold. The run of the month reckons
// them on the bonds that are his now; the form, which writes the bond on
// screen alone, must name the month or leave them right. The fault: it said
// nothing, and its save stood as the month's figures:
// - the main bond (3.000,00) bearing the taxes on 4.000,00 (INSS 440,00,
//   income tax 179,20), the second bond (1.000,00) unlinked: the run
//   withholds INSS 330,00 and income tax 57,45 (7,5 % of 2.670,00 less
//   142,80) on the main bond, the second bond its own INSS, 80,00. The main
//   bond keeps 440,00 and 179,20: 110,00 and 121,75 taken too much (net
//   2.380,80 where 2.612,55 is due);
// - the same with the second bond's CPF another person's;
// - the main bond (1.000,00 with 29 absences) keeping 64,52 of INSS and
//   moving the rest onto the second (3.000,00, doisVinculos), the second
//   unlinked: the run withholds 5,16 (8 % of 64,52) on the main bond; it
//   keeps 64,52 at 11 %, net 0,00 where 59,36 is due;
// - two bonds of one CPF not linked, each withholding its own (the main
//   bond 330,00 and 57,45), the second linked to the main bond: the run
//   withholds the person's taxes on 4.000,00 on the main bond, 440,00 and
//   179,20, the second bond none; the main bond keeps 330,00 and 57,45,
//   110,00 of INSS and 121,75 of income tax short.
TEST_F(VezDoFormularioEDaFolha, ABondTakenOutOfThePersonOrBroughtIntoHimOnScreenNamesTheMonth) {
    struct NaTela {
        const char* nome;
        std::function<void(V&)> prepara;
        const char* coluna;   // of the second bond's record, typed on screen
        const char* valor;    // empty: cleared
    };
    const auto principalRetem = [](V& f) { doisQueOPrincipalRetem(f, "SIT", "SIT"); };
    const std::vector<NaTela> casos = {
        {"the second bond unlinked, the main bond bearing the taxes", principalRetem, "VINCULO_PRINCIPAL", ""},
        {"the second bond's CPF another person's, the main bond bearing the taxes", principalRetem, "CPF",
         "529.982.247-25"},
        {"the second bond unlinked, the taxes moved onto it", [](V& f) { doisVinculos(f, "2000"); }, "VINCULO_PRINCIPAL",
         ""},
        {"a bond of the same CPF linked to the main bond",
         [](V& f) {
             doisQueOPrincipalRetem(f, "SIT", "SIT");
             f.exec(L("UPDATE SERVIDORES SET VINCULO_PRINCIPAL = NULL"));
             f.calculaMes(L("05"));
         },
         "VINCULO_PRINCIPAL", V::kId},
    };
    for (const NaTela& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString coluna = L(c.coluna), valor = L(c.valor);
        apaga();
        c.prepara(*this);
        exec(L("UPDATE SERVIDORES SET %1 = ? WHERE IDSERVIDOR = ?").arg(coluna),
             {valor.isEmpty() ? db::Value() : db::Value(valor), L(kSegundo)});
        calculaMes(L("05"));
        const std::string pelaFolha = linhasDaPessoa();

        apaga();
        c.prepara(*this);
        const QStringList ditos = SalvaNoCadastro(conexao(), L(kSegundo), L("05"), [&](TdmServidores& dm) {
            auto& campo = dm.cdsServidores().fieldByName(coluna);
            if (valor.isEmpty())
                campo.clear();
            else
                campo.setAsString(valor);
        });
        bool nomeia = false;
        for (const QString& x : ditos)
            if (pedeAFolha(x) || pedeOutraVez(x)) nomeia = true;
        if (nomeia) calculaMes(L("05"));
        EXPECT_EQ(linhasDaPessoa(), pelaFolha) << ditos.join(u'\n').toStdString();
    }
}

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The clerk types `valor` into one column of the row of `evento` on screen.
std::function<void(TdmServidores&)> naLinha(const char* evento, const char* coluna, db::Value valor) {
    return [=](TdmServidores& dm) {
        dataset::DataSet& f = dm.cdsFinanceiro();
        ASSERT_TRUE(f.locate(U("IDEVENTO"), U(evento)));
        f.edit();
        f.fieldByName(U(coluna)).setValue(valor);
        f.post();
    };
}
// ... the same written into the period's row of `id` for the run.
std::function<void(V&)> noBancoNaLinha(const char* id, const char* mes, const char* evento, const char* coluna,
                                       db::Value valor) {
    return [=](V& f) {
        f.exec(U("UPDATE FINANCEIRO SET %1 = ? WHERE IDSERVIDOR = ? AND MES = ? AND ANO = '2019' AND IDEVENTO = ?")
                   .arg(U(coluna)),
               {valor, U(id), U(mes), U(evento)});
    };
}
// The clerk types a row of his own (`evento`, at `valor`, `prazo` of
// `prazoT`) into the period on screen; the form dates it on the period's
// date and gives it the event's priority.
std::function<void(TdmServidores&)> linhaNova(const char* evento, const char* tipo, const char* valor, int prazo,
                                              int prazoT) {
    return [=](TdmServidores& dm) {
        dataset::DataSet& f = dm.cdsFinanceiro();
        f.append();
        f.fieldByName(U("IDEVENTO")).setAsString(U(evento));
        f.fieldByName(U("AUTOMATICA")).setAsString(U("N"));
        f.fieldByName(U("TIPO")).setAsString(U(tipo));
        f.fieldByName(U("N_VALOR")).setValue(db::Value{Decimal::parse(U(valor)).rescaled(2)});
        f.fieldByName(U("I_PRAZO")).setValue(db::Value{qint64(prazo)});
        f.fieldByName(U("I_PRAZOT")).setValue(db::Value{qint64(prazoT)});
        f.post();
    };
}
// ... the same written for the run, as the form's save writes it: its
// figures the form's zeros.
std::function<void(V&)> noBancoLinhaNova(const char* id, const char* mes, const char* evento, const char* tipo,
                                         const char* valor, int prazo, int prazoT, int prioridade) {
    return [=](V& f) {
        f.lancamento(id, mes, "2019", evento, "N", tipo, valor, prazo, prazoT, prioridade);
        const std::optional<QDate> d = regras::DataDoLancamento(f.conexao(), U(mes), U("2019"));
        f.exec(U("UPDATE FINANCEIRO SET D_DATA = ?, N_BASEESPECIAL = 0, N_BASE = 0, N_BASEFIXA = 0, N_DESCONTO = 0,"
                 " N_SALDO = 0, N_PERCENTUAL = 0, I_ANOS = 0, I_DIAS = 0, I_DEP_IN = 0, I_DEP_RP = 0, I_DEP_IR = 0,"
                 " N_VALORPATRONAL = 0 WHERE IDSERVIDOR = ? AND MES = ? AND ANO = '2019' AND IDEVENTO = ?"),
               {d ? db::Value(*d) : db::Value(), U(id), U(mes), U(evento)});
    };
}
// A leave from `de` up to `ate` (dd/MM/yyyy) typed on screen.
std::function<void(TdmServidores&)> licencaNaTela(const char* de, const char* ate) {
    return [=](TdmServidores& dm) {
        dataset::DataSet& x = dm.cdsSustado();
        x.append();
        x.fieldByName(U("MOVIMENTO")).setAsString(U("01"));
        x.fieldByName(U("D_AFASTAMENTO")).setAsString(U(de));
        x.fieldByName(U("D_RETORNO")).setAsString(U(ate));
        x.post();
    };
}

// April to July generated and run (quatroMeses: salary 3.000,00, the loan
// 751 of 250,00 at 2/10 in April, 114 from April, 300 in May alone); May's
// employee form, `naTela` typed there, or `noBanco` before May's run.
Caso corrigidoEmMaio(const char* nome, std::function<void(TdmServidores&)> naTela, std::function<void(V&)> noBanco) {
    return {nome, [](V& f) { f.quatroMeses(); }, "05", V::kId, std::move(naTela), std::move(noBanco)};
}

// The beneficiary 00000009, another person, paid 100 % (161) of what the
// alimony of `pagador` charges in May.
constexpr const char* kBeneficiario = "00000009";
void beneficiarioDe(V& f, const char* pagador) {
    f.servidor(kBeneficiario, "2012-03-01", "999.999.999-99");
    f.exec(QStringLiteral("UPDATE SERVIDORES SET ORIGEM_PENSAO = ? WHERE IDSERVIDOR = ?"),
           {QString::fromLatin1(pagador), QString::fromLatin1(kBeneficiario)});
    f.mensal(kBeneficiario, "05", "2019", "");
    f.lancamento(kBeneficiario, "05", "2019", "161", "S", "C", "0", 999, 999, 5);
}

// doisVinculos's person with alimony (760) of 2.900,00 on the second bond
// in place of the loan, paid to 00000009 (beneficiarioDe); May run.
void pensaoNoSegundo(V& f) {
    pessoaDeDoisVinculos(f);
    f.lancamento(V::kSegundo, "05", "2019", "760", "N", "D", "2900", 999, 999, 10);
    beneficiarioDe(f, V::kSegundo);
    f.calculaMes(QStringLiteral("05"));
}

// Salary 3.000,00 with its thirteenth (DECIMO), April and May run, and the
// thirteenth's payroll 13/2019 (of May) generated; run too when `rodado`.
void decimoDeMaio(V& f, bool rodado) {
    f.abrilAte("05");
    f.exec(QStringLiteral("UPDATE SERVIDORES SET DECIMO = 'S'"));
    f.calculaMes(QStringLiteral("04"));
    f.calculaMes(QStringLiteral("05"), Processamento::Mensal);
    f.calculaMes(QStringLiteral("05"));
    f.periodo("13", "2019", "ABERTA", "05", "2019", "12", "2019");
    f.calculaMes(QStringLiteral("13"), Processamento::Decimo);
    if (rodado) f.calculaMes(QStringLiteral("13"));
}

// A complementary payroll of May, 14/2019, generated after May was run:
// the person of `prepara`.
void complementarDeMaio(V& f) {
    f.periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
    f.calculaMes(QStringLiteral("14"), Processamento::Complementar);
}

}  // namespace

// A correction typed on May's screen, April to July run (corrigidoEmMaio):
// the save of May takes the run's turn for him, and leaves his months and
// says what May's run leaves and says. The faults:
// - the loan's instalment typed from 3/10 to 4/10: the run holds June and
//   July ("SUSTADO", nothing paid) and names them, which, run, charge 5/10
//   and 6/10. The save left them "ATIVO" at 4/10 and 5/10 and named
//   nothing: 4/10 charged by May and by June, the loan one month too long;
// - a leave over the whole of May: the run names June, which pays 300 1/1
//   and charges 751 3/10 in May's place. The save said that 300 was to be
//   paid in a complementary payroll and that 3/10 "… não lançadas na folha
//   05/2019 nem por uma folha seguinte …": followed, 300 paid twice and
//   3/10 charged twice.
// Held alike: the loan's amount typed, its row deleted, a dismissal typed.
TEST_F(VezDoFormularioEDaFolha, ACorrectionTypedOnAMonthsScreenLeavesItsLaterMonthsAsTheRunLeavesThem) {
    const db::Value quatro{qint64(4)}, trezentos{Decimal::parse(U("300")).rescaled(2)};
    comparaCasos(*this, {
        corrigidoEmMaio("the loan's instalment typed from 3/10 to 4/10", naLinha("751", "I_PRAZO", quatro),
                        noBancoNaLinha(V::kId, "05", "751", "I_PRAZO", quatro)),
        corrigidoEmMaio("a leave over May typed", licencaNaTela("01/05/2019", "01/06/2019"),
                        [](V& f) { f.licencaEmMaio(); }),
        corrigidoEmMaio("the loan's amount typed from 250,00 to 300,00", naLinha("751", "N_VALOR", trezentos),
                        noBancoNaLinha(V::kId, "05", "751", "N_VALOR", trezentos)),
        corrigidoEmMaio("the loan's row deleted",
                        [](TdmServidores& dm) {
                            ASSERT_TRUE(dm.cdsFinanceiro().locate(U("IDEVENTO"), U("751")));
                            dm.cdsFinanceiro().remove();
                        },
                        [](V& f) { f.exec(U("DELETE FROM FINANCEIRO WHERE IDEVENTO = '751' AND MES = '05'")); }),
        corrigidoEmMaio("a dismissal on 20/05 typed",
                        [](TdmServidores& dm) {
                            dm.cdsServidores().fieldByName(U("D_DEMISSAO")).setAsDate(QDate(2019, 5, 20));
                        },
                        [](V& f) { f.demissao("2019-05-20"); }),
    });
}

// A bond's save reckons his person's other bonds and what the alimony one
// of them charges as the month's run does (pensaoNoSegundo: the second
// bond's alimony of 2.900,00, the main bond's 29 absences moving 272,58 of
// INSS and 61,76 of income tax onto it). The fault: the main bond's
// absences typed to 0 on its screen, the run has the main bond bear the
// person's taxes, 440,00 and 179,20, and the second charge the whole
// alimony (net 100,00); the save left the second bond with the taxes moved
// onto it before and the alimony cut to 2.665,66 (234,34 named as not
// charged), net 0,00, the person's taxes withheld twice, and named the month.
// Held alike: the alimony's amount, or the second bond's loan (doisVinculos),
// typed on the second bond's screen.
TEST_F(VezDoFormularioEDaFolha, ABondsSaveLeavesHisOtherBondsAndTheAlimonyTheyChargeAsTheRunLeavesThem) {
    const db::Value tresMil{Decimal::parse(U("3000")).rescaled(2)}, emprestimo{Decimal::parse(U("2700")).rescaled(2)};
    comparaCasos(*this, {
        {"the main bond's absences typed away, the alimony on the second bond", pensaoNoSegundo, "05", V::kId,
         [](TdmServidores& dm) { dm.cdsMensal().fieldByName(U("N_FALTAS")).setAsString(U("0")); },
         [](V& f) { faltasDoPrincipal(f, "0"); }},
        {"the alimony typed to 3.000,00 on the bond the taxes are moved onto", pensaoNoSegundo, "05", V::kSegundo,
         naLinha("760", "N_VALOR", tresMil), noBancoNaLinha(V::kSegundo, "05", "760", "N_VALOR", tresMil)},
        {"the second bond's loan typed to 2.700,00", [](V& f) { doisVinculos(f, "2000"); }, "05", V::kSegundo,
         naLinha("751", "N_VALOR", emprestimo), noBancoNaLinha(V::kSegundo, "05", "751", "N_VALOR", emprestimo)},
    });
}

namespace {

// The main bond (3.000,00) withholds the person's taxes on 3.064,52, his
// second bond (1.000,00) having 29 absences (doisQueOPrincipalRetem):
// INSS 337,10 and income tax 61,76; his alimony (760) of 2.500,00, paid to
// 00000009 (beneficiarioDe), charged whole; May run.
void pensaoNoPrincipal(V& f) {
    doisQueOPrincipalRetem(f, "SIT", "SIT", "0001", "29");
    f.lancamento(V::kId, "05", "2019", "760", "N", "D", "2500", 999, 999, 10);
    beneficiarioDe(f, V::kId);
    f.calculaMes(QStringLiteral("05"));
}

}  // namespace

// A bond's save whose turn changes what the alimony of another bond of his
// person charges names that alimony's beneficiary for the clerk to run the
// month, as it names the beneficiaries of the bond on screen; followed,
// every row of the person and of the beneficiary is what the month's run
// alone leaves:
// - the alimony of 2.900,00 on the second bond, the main bond's absences
//   typed to 0 on its screen: the main bond bears the person's taxes now,
//   and the second charges the whole alimony, 2.900,00, where it charged
//   2.665,66;
// - the alimony of 2.500,00 on the main bond, the second bond's absences
//   typed to 0 on its screen: the main bond bears the taxes on 4.000,00,
//   440,00 and 179,20, and charges 2.380,80.
// The fault: the save read the alimony of the bond on screen alone, named
// nobody, and the beneficiary stayed paid 2.665,66 and 2.500,00.
TEST_F(VezDoFormularioEDaFolha, ABondsSaveNamesTheBeneficiaryOfTheAlimonyItsTurnChangedOnAnyBondOfThePerson) {
    struct CasoDaPensao {
        const char* nome;
        std::function<void(V&)> prepara;
        const char* id;     // the bond saved, its absences typed to 0
        const char* pago;   // what the beneficiary is paid then
    };
    const CasoDaPensao casos[] = {
        {"the alimony on the second bond, the main bond saved", pensaoNoSegundo, V::kId, "2900.00"},
        {"the alimony on the main bond, the second bond saved", pensaoNoPrincipal, V::kSegundo, "2380.80"},
    };
    const QString aviso = U("Atenção, a pensão alimentícia deste servidor muda o que recebe o beneficiário 00000009:"
                            " depois de gravá-lo, calcule a folha 05/2019.");
    auto linhas = [this] { return linhasDaPessoa() + '\n' + linhasDaPessoa(kBeneficiario); };
    auto pago = [this] {
        return FolhaFixture::linhas(U("SELECT N_VALOR FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = '05' AND ANO = '2019'"
                                      " AND IDEVENTO = '161'"),
                                    {U(kBeneficiario)})
            .join(u'|')
            .toStdString();
    };
    for (const CasoDaPensao& c : casos) {
        SCOPED_TRACE(c.nome);
        apaga();
        c.prepara(*this);
        exec(U("UPDATE MENSAL SET N_FALTAS = 0 WHERE IDSERVIDOR = ? AND MES = '05'"), {U(c.id)});
        ASSERT_EQ(folha::ExecutaFolha(conexao(), opcoes("05", "2019")).desfecho, folha::Desfecho::Concluido);
        const std::string pessoaPelaFolha = linhasDaPessoa(), pelaFolha = linhas();
        ASSERT_EQ(pago(), c.pago);

        apaga();
        c.prepara(*this);
        const QStringList ditos = SalvaNoCadastro(conexao(), U(c.id), U("05"), [](TdmServidores& dm) {
            dm.cdsMensal().fieldByName(U("N_FALTAS")).setAsString(U("0"));
        });
        const std::string disse = ditos.join(u'\n').toStdString();
        EXPECT_EQ(linhasDaPessoa(), pessoaPelaFolha) << disse;
        EXPECT_TRUE(ditos.contains(aviso)) << disse;
        // The clerk runs each payroll it names.
        QStringList meses;
        for (const QString& x : ditos) {
            if (!pedeAFolha(x) && !pedeOutraVez(x)) continue;
            for (const QRegularExpressionMatch& m : QRegularExpression(U("(\\d\\d)/2019")).globalMatch(x))
                if (!meses.contains(m.captured(1))) meses << m.captured(1);
        }
        meses.sort();
        for (const QString& m : meses) calculaMes(m);
        EXPECT_EQ(linhas(), pelaFolha) << disse;
        EXPECT_EQ(pago(), c.pago) << disse;
    }
}

namespace {

// Two bonds of one person (the main bond 1.000,00, the second 3.000,00),
// each with a thirteenth of its own, May run, 13/2019 (of May) generated and
// run: the main bond withholds the person's INSS and income tax on 4.000,00.
void decimoDosDois(V& f) {
    f.plano("3000");
    f.plano("1000", "0002");
    f.periodo("05", "2019");
    f.servidor(V::kId, "2010-03-01", "222.222.222-22", nullptr, "1", "S");
    f.servidor(V::kSegundo, "2010-03-01", "222.222.222-22", V::kId, "1", "S");
    f.mensal(V::kId, "05", "2019", "SIT", "0002");
    f.mensal(V::kSegundo, "05", "2019", "SIT");
    f.calculaMes(QStringLiteral("05"));
    f.periodo("13", "2019", "ABERTA", "05", "2019", "12", "2019");
    f.calculaMes(QStringLiteral("13"), Processamento::Decimo);
    f.calculaMes(QStringLiteral("13"));
}
// doisVinculos with 14/2019 (of May) paying the second bond 500,00 (300), run.
void complementarDoSegundo(V& f) {
    doisVinculos(f, "2000");
    complementarDeMaio(f);
    f.lancamento(V::kSegundo, "14", "2019", "300", "N", "C", "500", 1, 1);
    f.calculaMes(QStringLiteral("14"));
}

}  // namespace

// A save in the thirteenth's payroll or in a complementary payroll takes
// that payroll's run's turn for his person, and leaves and says what it
// does. The faults:
// - 13/2019 of both bonds (decimoDosDois), the second bond's INSS switched
//   off on its screen: the run has the main bond withhold INSS 80,00 (8 %
//   of its own 1.000,00) and income tax 245,87 (22,5 % of 3.920,00 less
//   636,13); the save left 440,00 and 179,20 and named the payroll;
// - 13/2019 while June is held (mesSustado, 13/2019 generated after it):
//   the save held him as the run does, but said so in words of its own and
//   wrote 0,00 into his period row's rates where the run leaves them empty;
// - 14/2019 paying the second bond 500,00, 1.000,00 typed into the main
//   bond's: the run has the main bond withhold the person's INSS, 165,00
//   (11 % of 1.500,00), and income tax, 216,15, and the second none (net
//   500,00); the save left the second bond's 55,00 and 59,30 and the main
//   bond's income tax at 203,78, 101,93 taken from him too much, and named
//   the payroll.
// Held alike: 13/2019 generated and not calculated since, a fee typed into
// it, the second bond's alone paid a thirteenth; 14/2019 with a posting of
// its own typed.
TEST_F(VezDoFormularioEDaFolha, ASaveInTheThirteenthsOrAComplementaryPayrollLeavesWhatThatPayrollsRunLeaves) {
    comparaCasos(*this, {
        {"13/2019, the second bond's INSS switched off", decimoDosDois, "13", V::kSegundo,
         [](TdmServidores& dm) { dm.cdsMensal().fieldByName(U("DESCONTA_INSS")).setAsString(U("N")); },
         [](V& f) {
             f.exec(U("UPDATE MENSAL SET DESCONTA_INSS = 'N' WHERE IDSERVIDOR = ? AND MES = '13'"), {U(V::kSegundo)});
         }},
        {"13/2019 while a month of the year is held",
         [](V& f) {
             mesSustado().prepara(f);
             f.periodo("13", "2019", "ABERTA", "07", "2019", "12", "2019");
             f.calculaMes(QStringLiteral("13"), Processamento::Decimo);
         },
         "13", V::kId},
        {"14/2019 paying both bonds", complementarDoSegundo, "14", V::kId, linhaNova("300", "C", "1000", 1, 1),
         noBancoLinhaNova(V::kId, "14", "300", "C", "1000", 1, 1, 0)},
        {"13/2019 generated and not calculated since", [](V& f) { decimoDeMaio(f, false); }, "13", V::kId},
        {"13/2019, a fee typed", [](V& f) { decimoDeMaio(f, true); }, "13", V::kId, linhaNova("752", "D", "100", 1, 1),
         noBancoLinhaNova(V::kId, "13", "752", "D", "100", 1, 1, 9)},
        {"13/2019, a fee typed into the second bond's, the only one with a thirteenth", decimoSoDoSegundo, "13",
         V::kSegundo, linhaNova("752", "D", "100", 1, 1), noBancoLinhaNova(V::kSegundo, "13", "752", "D", "100", 1, 1, 9)},
        {"14/2019, a posting of its own typed",
         [](V& f) {
             maioGerado(f);
             f.calculaMes(QStringLiteral("05"));
             complementarDeMaio(f);
         },
         "14", V::kId, linhaNova("300", "C", "1500", 1, 1), noBancoLinhaNova(V::kId, "14", "300", "C", "1500", 1, 1, 0)},
    });
}

namespace {

// His rows of the payroll on screen, as in doVinculoNoMes.
std::string naMemoria(TdmServidores& dm) {
    auto texto = [](const dataset::DataSet& d, int i, const char* c) {
        const db::Value& v = d.valueAt(i, d.fieldByName(U(c)).index());
        return db::isNull(v) ? QString() : db::toText(v).trimmed();
    };
    auto valor = [](const dataset::DataSet& d, int i, const char* c) {
        const db::Value& v = d.valueAt(i, d.fieldByName(U(c)).index());
        return db::isNull(v) ? QString() : db::toDecimal(v).rescaled(2).toString();
    };
    const dataset::DataSet& f = dm.cdsFinanceiro();
    QStringList r;
    for (int i = 0; i < f.recordCount(); ++i)
        r << QStringList{texto(f, i, "IDEVENTO"), valor(f, i, "N_VALOR"), texto(f, i, "I_PRAZO"), texto(f, i, "I_PRAZOT"),
                         valor(f, i, "N_NAOCOBRADO")}
                 .join(u'|');
    r.sort();
    const dataset::DataSet& m = dm.cdsMensal();
    const int i = m.recNo();
    r << QStringList{valor(m, i, "N_BRUTO"), valor(m, i, "N_DESCONTOS"), valor(m, i, "N_LIQUIDO"), texto(m, i, "SITUACAO")}
             .join(u'|');
    return r.join(u'\n').toStdString();
}

}  // namespace

// The clerk types, presses the calculation's button, reads what it shows,
// and saves: the button writes nothing, and shows what the save then
// stores, which is what the month's run leaves him. The faults, the button
// showing the bond's own calculation where the run moves the person's taxes:
// - the second bond's INSS switched off, the taxes moved onto it
//   (doisVinculos): income tax 61,76, net 938,24, where the run leaves
//   44,74 and 955,26;
// - 14/2019 paying both bonds, 1.000,00 typed into the main bond's: income
//   tax 203,78, net 631,22, where the run leaves 216,15 and 618,85.
TEST_F(VezDoFormularioEDaFolha, TheCalculationsButtonShowsWhatTheSaveStoresAndTheRunLeaves) {
    const db::Value quatro{qint64(4)};
    const std::vector<Caso> casos = {
        {"the second bond's INSS switched off, the taxes moved onto it", [](V& f) { doisVinculos(f, "2000"); }, "05",
         V::kSegundo, [](TdmServidores& dm) { dm.cdsMensal().fieldByName(U("DESCONTA_INSS")).setAsString(U("N")); },
         [](V& f) { f.exec(U("UPDATE MENSAL SET DESCONTA_INSS = 'N' WHERE IDSERVIDOR = ?"), {U(V::kSegundo)}); }},
        {"14/2019 paying both bonds", complementarDoSegundo, "14", V::kId, linhaNova("300", "C", "1000", 1, 1),
         noBancoLinhaNova(V::kId, "14", "300", "C", "1000", 1, 1, 0)},
        corrigidoEmMaio("the loan's instalment typed from 3/10 to 4/10", naLinha("751", "I_PRAZO", quatro),
                        noBancoNaLinha(V::kId, "05", "751", "I_PRAZO", quatro)),
        mesSustado(),
        tudoDeixadoPelaDemissao(),
        maioTrabalhadoComJunhoFechado(),
        emprestimoQueOLiquidoNaoComporta(),
        {"the main bond's absences typed away, the alimony on the second bond", pensaoNoSegundo, "05", V::kId,
         [](TdmServidores& dm) { dm.cdsMensal().fieldByName(U("N_FALTAS")).setAsString(U("0")); },
         [](V& f) { faltasDoPrincipal(f, "0"); }},
        {"13/2019, a fee typed", [](V& f) { decimoDeMaio(f, true); }, "13", V::kId, linhaNova("752", "D", "100", 1, 1),
         noBancoLinhaNova(V::kId, "13", "752", "D", "100", 1, 1, 9)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apaga();
        c.prepara(*this);
        if (c.noBanco) c.noBanco(*this);
        calculaMes(L(c.mes));
        const std::string pelaFolha = doVinculoNoMes(L(c.id), L(c.mes));

        apaga();
        c.prepara(*this);
        const std::string antes = linhasDaPessoa();
        std::string mostrado;
        SalvaNoCadastro(conexao(), L(c.id), L(c.mes), [&](TdmServidores& dm) {
            if (c.naTela) c.naTela(dm);
            calculaAntesDeGravar(dm);
            mostrado = naMemoria(dm);
            EXPECT_EQ(linhasDaPessoa(), antes) << "the button wrote";
        });
        EXPECT_EQ(mostrado, doVinculoNoMes(L(c.id), L(c.mes))) << "stored";
        EXPECT_EQ(mostrado, pelaFolha) << "the run's";
    }
}

namespace {

// The clerk presses the calculation's button, then types a row of his own
// (`evento`, 40,00, 1 of 1) into the record before he saves, and presses
// the button again first when `deNovo`; `noBanco` the same for the run.
void digitaDepoisDoBotao(Caso& c, const char* evento, const char* tipo, int prioridade, bool deNovo = false) {
    const auto linha = linhaNova(evento, tipo, "40", 1, 1);
    c.naTela = [linha, deNovo](TdmServidores& dm) {
        calculaAntesDeGravar(dm);
        linha(dm);
        if (deNovo) calculaAntesDeGravar(dm);
    };
    c.noBanco = noBancoLinhaNova(c.id, c.mes, evento, tipo, "40", 1, 1, prioridade);
}

}  // namespace

// A row typed after the calculation's button, before the save: the save
// writes what the clerk typed, and what the button brought back of what the
// month's generation left behind, or took out of what a closed later month
// paid in its place, is the run's to bring back or take out again, with
// its records and its word, as the month's run leaves them:
// - the held June (mesSustado): the loan at 4/10, its record at 4 and "…
//   trazidos de volta: 00000005 (751 4/10).";
// - every row left behind (tudoDeixadoPelaDemissao): the loan's record at
//   3/10 and "… trazidos de volta: 00000005 (751 3/10).";
// - May worked after all with June closed: "… retirados desta folha para
//   que não se paguem duas vezes: 06/2019 00000005 (300 1/1).";
// so too with the button pressed again after the row.
// Then a leave typed over the source month and followed, as in
// ASaveAfterTheCalculationsButtonLetsLaterCorrectionsReachItsMonth, charges
// each instalment once.
// The fault: the save took what the button brought back or took out for
// rows the clerk typed. June's record of the loan stays at -1 and May's of
// every row left behind loses the loan's, and neither save names the loan
// brought back; nor does May's save name the 300 it took out. The leave
// over the source month then leaves an instalment charged by no month,
// "… não lançadas na folha 05/2019 nem por uma folha seguinte: 00000005
// (751 3/10).", June charging 4/10 and July 5/10; so 2/10 with every row
// left behind, May charging 3/10: 250,00 lost to the lender.
TEST_F(VezDoFormularioEDaFolha, ARowTypedAfterTheCalculationsButtonLeavesWhatTheButtonBroughtBackToTheSave) {
    Caso sustado = mesSustado(), deixado = tudoDeixadoPelaDemissao(), fechado = maioTrabalhadoComJunhoFechado(),
         outraVez = mesSustado();
    digitaDepoisDoBotao(sustado, "752", "D", 9);
    digitaDepoisDoBotao(deixado, "300", "C", 0);
    digitaDepoisDoBotao(fechado, "752", "D", 9);
    outraVez.nome = "a held month, the button pressed again after the row";
    digitaDepoisDoBotao(outraVez, "752", "D", 9, true);
    comparaCasos(*this, {sustado, deixado, fechado, outraVez});

    struct Depois {
        const Caso* caso;
        const char *de, *ate;   // the leave typed afterwards over the source month
        const char* mesOrigem;
        const char* parcelas;   // the loan's rows: month|instalment|situation
    };
    const Depois casos[] = {
        {&sustado, "2019-05-01", "2019-06-01", "05", "04|2|ATIVO; 05|3|SUSTADO; 06|3|ATIVO; 07|4|ATIVO"},
        {&deixado, "2019-04-01", "2019-05-01", "04", "04|2|SUSTADO; 05|2|ATIVO"},
    };
    for (const Depois& d : casos) {
        SCOPED_TRACE(std::string(d.caso->nome) + ", a leave over the source month afterwards");
        apaga();
        d.caso->prepara(*this);
        SalvaNoCadastro(conexao(), L(d.caso->id), L(d.caso->mes), d.caso->naTela);
        licenca(d.de, d.ate);
        const Ditos ditos = segue({L(d.mesOrigem)});
        EXPECT_EQ(linhas(L("SELECT F.MES, F.I_PRAZO, M.SITUACAO FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR ="
                           " F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO WHERE F.IDSERVIDOR = ? AND F.IDEVENTO ="
                           " '751' ORDER BY F.ANO, F.MES"),
                         {L(kId)})
                      .join(L("; "))
                      .toStdString(),
                  d.parcelas)
            << avisos(ditos);
    }
}

}  // namespace test_VezDoFormularioEDaFolha

namespace test_VezDoFormularioEDaFolha {

namespace {

// The two bonds of pessoaDeDoisVinculos's plans (the main bond 1.000,00, the
// second 3.000,00), both with a thirteenth of their own, May and June open:
// `afastado` on leave over the whole of May, `demitido` dismissed on `em`
// (the dismissal month's rescission posted: 200 without an amount); May run.
void doisComUmFora(V& f, const char* afastado, const char* demitido, const char* em) {
    f.plano("3000");
    f.plano("1000", "0002");
    f.periodo("05", "2019");
    f.periodo("06", "2019", "ABERTA", "05", "2019");
    f.servidor(V::kId, "2010-03-01", "222.222.222-22", nullptr, "1", "S");
    f.servidor(V::kSegundo, "2010-03-01", "222.222.222-22", V::kId, "1", "S");
    f.mensal(V::kId, "05", "2019", "SIT", "0002");
    f.mensal(V::kSegundo, "05", "2019", "SIT");
    if (afastado)
        f.exec(QStringLiteral("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES (?, '01',"
                              " '2019-05-01', '2019-06-01')"),
               {QString::fromLatin1(afastado)});
    if (demitido) {
        f.exec(QStringLiteral("UPDATE SERVIDORES SET D_DEMISSAO = ? WHERE IDSERVIDOR = ?"),
               {QDate::fromString(QString::fromLatin1(em), Qt::ISODate), QString::fromLatin1(demitido)});
        if (QString::fromLatin1(em).startsWith(QLatin1String("2019-05")))
            f.lancamento(demitido, "05", "2019", "200", "S", "C", "0", 999, 999, 2);
    }
    f.calculaMes(QStringLiteral("05"));
}

// `id`'s absences typed on his screen, or written before the run.
Caso faltasDe(const char* nome, std::function<void(V&)> prepara, const char* id, const char* faltas) {
    return {nome, std::move(prepara), "05", id,
            [=](TdmServidores& dm) { dm.cdsMensal().fieldByName(U("N_FALTAS")).setAsString(U(faltas)); },
            [=](V& f) {
                f.exec(U("UPDATE MENSAL SET N_FALTAS = ? WHERE IDSERVIDOR = ? AND MES = '05' AND ANO = '2019'"),
                       {Decimal::parse(U(faltas)).rescaled(2), U(id)});
            }};
}

}  // namespace

// One bond of a person out of the month (dismissed in it with its
// rescission's thirteenth, dismissed before it, or on leave over the whole
// of it) and the other bond's absences typed on its screen: the save leaves
// every row of the person as the run of May does, and says what it says.
TEST_F(VezDoFormularioEDaFolha, ABondsSaveWhileHisOtherBondIsOutOfTheMonthLeavesWhatTheRunLeaves) {
    comparaCasos(*this, {
        faltasDe("the main bond dismissed on 20/05 with its rescission, the second saved",
                 [](V& f) { doisComUmFora(f, nullptr, V::kId, "2019-05-20"); }, V::kSegundo, "2"),
        faltasDe("the second bond dismissed on 20/05 with its rescission, the main bond saved",
                 [](V& f) { doisComUmFora(f, nullptr, V::kSegundo, "2019-05-20"); }, V::kId, "2"),
        faltasDe("the main bond dismissed on 10/04, the second saved",
                 [](V& f) { doisComUmFora(f, nullptr, V::kId, "2019-04-10"); }, V::kSegundo, "2"),
        faltasDe("the main bond on leave over May, the second saved",
                 [](V& f) { doisComUmFora(f, V::kId, nullptr, nullptr); }, V::kSegundo, "2"),
        faltasDe("the second bond on leave over May, the main bond saved",
                 [](V& f) { doisComUmFora(f, V::kSegundo, nullptr, nullptr); }, V::kId, "2"),
    });
}

}  // namespace test_VezDoFormularioEDaFolha

namespace test_VezDoFormularioEDaFolha {

namespace {

constexpr const char* kPrincipalDoBeneficiario = "00000030";

// pensaoNoSegundo's payer (the main bond 1.000,00 with 29 absences, the
// second 3.000,00 charging the alimony of 2.900,00), its beneficiary
// 00000009 the second bond of another person (CPF 999), whose main bond
// 00000030 (3.000,00) withholds that person's INSS and income tax; what
// the alimony pays (161) is in the base of both, so that the payee's own
// taxes follow it. May run.
void pensaoParaQuemTemDoisVinculos(V& f) {
    f.exec(QStringLiteral("DELETE FROM EVENTOS_BASE WHERE IDEVENTO_BASE = '161'"));
    for (const char* base : {"998", "999"})
        f.exec(QStringLiteral("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES (?, '161')"),
               {QString::fromLatin1(base)});
    pessoaDeDoisVinculos(f);
    f.lancamento(V::kSegundo, "05", "2019", "760", "N", "D", "2900", 999, 999, 10);
    f.servidor(kPrincipalDoBeneficiario, "2012-03-01", "999.999.999-99");
    f.mensal(kPrincipalDoBeneficiario, "05", "2019", "SIT");
    f.servidor(kBeneficiario, "2012-03-01", "999.999.999-99", kPrincipalDoBeneficiario);
    f.exec(QStringLiteral("UPDATE SERVIDORES SET ORIGEM_PENSAO = ? WHERE IDSERVIDOR = ?"),
           {QString::fromLatin1(V::kSegundo), QString::fromLatin1(kBeneficiario)});
    f.mensal(kBeneficiario, "05", "2019", "");
    f.lancamento(kBeneficiario, "05", "2019", "161", "S", "C", "0", 999, 999, 5);
    f.calculaMes(QStringLiteral("05"));
}

}  // namespace

// The alimony's beneficiary is a bond of another person of two bonds, whose
// taxes follow what it pays him. A save of either bond of the payer, or of
// either bond of the payee's person, followed as it tells the clerk, leaves
// every row of May (the payer's person, the payee's person) as the run of
// May alone leaves them from the same database.
TEST_F(VezDoFormularioEDaFolha, TheSaveOfThePayerOrOfThePayeesPersonLeavesBothPersonsAsTheRunLeavesThem) {
    const db::Value tresMil{Decimal::parse(U("3000")).rescaled(2)};
    const std::vector<Caso> casos = {
        {"the payer's main bond, its absences typed away", pensaoParaQuemTemDoisVinculos, "05", V::kId,
         [](TdmServidores& dm) { dm.cdsMensal().fieldByName(U("N_FALTAS")).setAsString(U("0")); },
         [](V& f) { faltasDoPrincipal(f, "0"); }},
        {"the payer's second bond, the alimony typed to 3.000,00", pensaoParaQuemTemDoisVinculos, "05", V::kSegundo,
         naLinha("760", "N_VALOR", tresMil), noBancoNaLinha(V::kSegundo, "05", "760", "N_VALOR", tresMil)},
        {"the payee's main bond, 10 absences typed", pensaoParaQuemTemDoisVinculos, "05", kPrincipalDoBeneficiario,
         [](TdmServidores& dm) { dm.cdsMensal().fieldByName(U("N_FALTAS")).setAsString(U("10")); },
         [](V& f) {
             f.exec(U("UPDATE MENSAL SET N_FALTAS = 10 WHERE IDSERVIDOR = ? AND MES = '05'"), {U(kPrincipalDoBeneficiario)});
         }},
        {"the payee's own bond, saved as it stands", pensaoParaQuemTemDoisVinculos, "05", kBeneficiario},
    };
    auto todas = [this] {
        return (FolhaFixture::linhas(U("SELECT IDSERVIDOR, MES, IDEVENTO, N_VALOR, N_BASE, N_SALDO, N_NAOCOBRADO FROM"
                                       " FINANCEIRO ORDER BY 1, 2, 3")) +
                FolhaFixture::linhas(U("SELECT IDSERVIDOR, MES, SITUACAO, N_BRUTO, N_DESCONTOS, N_LIQUIDO FROM MENSAL"
                                       " ORDER BY 1, 2")))
            .join(u'\n')
            .toStdString();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apaga();
        c.prepara(*this);
        if (c.noBanco) c.noBanco(*this);
        ASSERT_EQ(folha::ExecutaFolha(conexao(), opcoes("05", "2019")).desfecho, folha::Desfecho::Concluido);
        const std::string pelaFolha = todas();

        apaga();
        c.prepara(*this);
        const QStringList ditos =
            SalvaNoCadastro(conexao(), U(c.id), U("05"), c.naTela ? c.naTela : [](TdmServidores&) {});
        QStringList meses;
        for (const QString& x : ditos) {
            if (!pedeAFolha(x) && !pedeOutraVez(x)) continue;
            for (const QRegularExpressionMatch& m : QRegularExpression(U("(\\d\\d)/2019")).globalMatch(x))
                if (!meses.contains(m.captured(1))) meses << m.captured(1);
        }
        meses.sort();
        for (const QString& m : meses) calculaMes(m);
        EXPECT_EQ(todas(), pelaFolha) << ditos.join(u'\n').toStdString();
    }
}

}  // namespace test_VezDoFormularioEDaFolha
