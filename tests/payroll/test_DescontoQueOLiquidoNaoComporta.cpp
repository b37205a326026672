// No payslip nets below zero from a deduction: after the taxes and what a
// court orders, a deduction the pay cannot bear is not charged, the last in
// the calculation's order first; an instalment left out stays at its step,
// and the next month charges it; what was really deducted is what the
// outputs declare. The 2019 tables: INSS 8 % up to 1.751,81.
#include "bank/HoleriteOnline.h"
#include "exchange/GrupoZavizir.h"
#include "exchange/RelatoriosConsignados.h"
#include "payroll/CalculoUmServidor.h"
#include "payroll/DecimoFixture.h"
#include "payroll/SalvaNoCadastro.h"
#include "platform/report/Document.h"
#include "support/fixtures/Relatorios.h"

namespace test_DescontoQueOLiquidoNaoComporta {

using folha::Desfecho;
using folha::Processamento;

namespace {

// Salary 3.100,00 since 2010, INSS on; April run; May (from April) and June
// (from May) open. A loan (751, consigned) of 500,00 at 3 of 10 typed into
// May, and he is away from 05/05: May pays 4 days, 400,00, INSS 32,00.
class EmprestimoEmMaio : public DecimoFixture {
protected:
    static constexpr const char* kId = "00000005";
    void SetUp() override {
        DecimoFixture::SetUp();
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, CONSIGNADO) VALUES ('751', 'EMPRÉSTIMO',"
               " 'D', 9, 'S')"));
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('752', 'MENSALIDADE', 'D', 9)"));
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, PENSAO_TIPO) VALUES ('760', 'PENSÃO"
               " ALIMENTÍCIA', 'D', 10, '01')"));
        plano("3100");
        periodo("04", "2019");
        periodo("05", "2019", "ABERTA", "04", "2019");
        periodo("06", "2019", "ABERTA", "05", "2019");
        servidor(kId, "2010-03-01");
        mensal(kId, "04", "2019", "SI");
        ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        lancamento(kId, "05", "2019", "751", "N", "D", "500", 3, 10, 9);
        exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES (?, '01', '2019-05-05',"
               " '2019-06-01')"),
             {L(kId)});
    }
    // event|charged|left out|instalment of a month's row
    QString linha(const char* mes, const char* evento) {
        return linhas(L("SELECT IDEVENTO, N_VALOR, COALESCE(N_NAOCOBRADO, 0), I_PRAZO || '/' || I_PRAZOT FROM FINANCEIRO"
                        " WHERE IDSERVIDOR = ? AND MES = ? AND ANO = '2019' AND IDEVENTO = ?"),
                      {L(kId), L(mes), L(evento)})
            .value(0);
    }
};

}  // namespace

// May nets -132,00 today. Left out, the loan keeps its 500,00 and its 3 of
// 10; May nets 368,00 and names it; run again, the same; June, generated
// from May, charges 3 of 10, once.
TEST_F(EmprestimoEmMaio, AnInstalmentThePayCannotBearIsLeftForTheNextMonth) {
    for (int vez = 0; vez < 2; ++vez) {
        const folha::RelatorioFolha r = roda("05", "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        EXPECT_EQ(T(r.parcelasNaoCobradas), "00000005 (751 3/10 500,00)") << T(r.avisos());
        EXPECT_TRUE(r.avisos().contains(L("Atenção, parcelas que o pagamento da folha não comporta, não cobradas nesta"
                                          " folha: 00000005 (751 3/10 500,00). A folha 06/2019 as cobra, na mesma"
                                          " parcela.")))
            << T(r.avisos());
        EXPECT_EQ(T(totais(kId, "05", "2019")), "400.00|32.00|368.00|ATIVO");
        EXPECT_EQ(T(linha("05", "751")), "751|0.00|500.00|3/10");
    }
    EXPECT_EQ(T(peloFormulario(kId, "05")), T(pelaFolha(kId, "05")));

    ASSERT_EQ(roda("06", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(linha("06", "751")), "751|500.00|0.00|3/10");
    EXPECT_EQ(T(totais(kId, "06", "2019").section(L("|"), 2)), "2259.00|ATIVO");
    EXPECT_EQ(T(soma("'05', '06'", "'751'", kId)), "500.00");
}

// What the lenders and the manager are told is what May really deducted:
// the import's detail (every consigned posting with an amount) leaves the
// loan out, and the manager's file states 0,00 for it; June's, which charges
// it, states 500,00.
TEST_F(EmprestimoEmMaio, TheConsignmentOutputsDeclareWhatWasDeducted) {
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("06", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    const consignados::Bases bases{{140, 160, 170, 180, 190, 200}};
    for (const char* mes : {"05", "06"}) {
        SCOPED_TRACE(mes);
        const bool maio = QByteArray(mes) == "05";
        int paginas = 0;
        const QStringList detalhe =
            report::dumpLines(consignados::GeraRelatorioImportacao(
                                  conexao(), fixtures::ContextoRelatorios(), consignados::RelatorioImportacao::Analitico,
                                  consignados::ParametrosRelatorio(consignados::RelatorioImportacao::Analitico,
                                                                   consignados::Modelo::Completo, L(mes), L("2019"), bases),
                                  L("Folha de Pagamento"), paginas))
                .filter(L("DetailBand1"));
        EXPECT_EQ(detalhe.filter(L("IDSERVIDOR=\"00000005\"")).size(), maio ? 0 : 1) << T(detalhe);
        zavizir::Empresa e;
        e.mes = L(mes);
        e.ano = L("2019");
        e.todaOrganizacao = true;
        QStringList debitos;
        for (const zavizir::Servidor& s : zavizir::LeEntrada(conexao(), e).servidores)
            for (const zavizir::Lancamento& x : s.debitos)
                if (x.idevento == L("751")) debitos << s.idservidor + L(" ") + zavizir::Dinheiro(x.valor);
        EXPECT_EQ(T(debitos), maio ? "00000005 0.00" : "00000005 500.00");
    }

    // The bank's online payslip of May carries what was deducted: it nets
    // 368,00, and the file of the whole payroll is written, not refused for a
    // payslip below zero.
    exec(L("UPDATE SERVIDORES SET HOLERITE = 'S', CPF = '123.456.789-09' WHERE IDSERVIDOR = ?"), {L(kId)});
    holerite::Entrada e;
    e.codigoEmpresa = L("123456789");
    e.lote = {L("000000001"), L("FOLHA MAIO"), L("001"), L("MENSAL"), L("05"), L("2019"), {}};
    e.cnpjOrgao = L("12.345.678/0001-90");
    e.data = L("05062019");
    e.tipoRemessa = L("I");
    e.operacao = L("I");
    e.servidores = holerite::LeServidores(conexao(), L("05"), L("2019"), filtro::Valores{});
    ASSERT_EQ(e.servidores.size(), 1u);
    Decimal liquido = Decimal::fromCents(0);
    QStringList eventos;
    for (const holerite::Item& i : e.servidores[0].creditos) liquido += i.N_VALOR;
    for (const holerite::Item& i : e.servidores[0].descontos) {
        liquido -= i.N_VALOR;
        if (i.IDEVENTO != holerite::kEspaco) eventos << i.IDEVENTO;
    }
    EXPECT_EQ(liquido.toString(), L("368.00"));
    EXPECT_FALSE(eventos.contains(L("751"))) << T(eventos);
    const remessa::Gerado g = holerite::GeraHoleriteOnline(e);
    EXPECT_TRUE(g) << T(g.recusa);
}

// In the calculation's order, each deduction the net still bears once those
// before it are charged is charged, whole, and each it does not bear is left
// out, whole; a posting of one month and a permanent one are named for the
// clerk; the taxes stay, and alimony within the net. Absences typed as an
// amount (991 without a count of absences) are the clerk's posting and give
// way as well: no payslip nets below zero.
TEST_F(EmprestimoEmMaio, EachDeductionTheNetCannotBearGivesWayAndTheTaxesAndAlimonyStay) {
    struct Caso {
        const char* nome;
        const char* emprestimo;  // the loan's amount
        const char* outra;       // another deduction: event|amount|instalment|total|priority
        const char* ficaEmprestimo, *ficaOutra;  // event|charged|left out|instalment
        const char* liquido;
        const char* parcelas, *descontos;  // named
    };
    const Caso casos[] = {
        {"a later fee the net bears stays, the loan goes", "500", "752|300|0|0|10", "751|0.00|500.00|3/10",
         "752|300.00|0.00|0/0", "68.00", "00000005 (751 3/10 500,00)", ""},
        {"an earlier fee stays, the loan goes", "500", "752|100|0|0|8", "751|0.00|500.00|3/10", "752|100.00|0.00|0/0",
         "268.00", "00000005 (751 3/10 500,00)", ""},
        {"a later permanent fee goes, the loan stays", "300", "752|100|999|999|10", "751|300.00|0.00|3/10",
         "752|0.00|100.00|999/999", "68.00", "", "00000005 (752 100,00)"},
        {"alimony stays, the loan goes", "500", "760|100|999|999|10", "751|0.00|500.00|3/10", "760|100.00|0.00|999/999",
         "268.00", "00000005 (751 3/10 500,00)", ""},
        {"absences typed as an amount go, and the loan", "500", "991|1000|0|0|3", "751|0.00|500.00|3/10",
         "991|0.00|1000.00|0/0", "368.00", "00000005 (751 3/10 500,00)", "00000005 (991 1.000,00)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList o = L(c.outra).split(u'|');
        exec(L("DELETE FROM FINANCEIRO WHERE MES = '05' AND IDEVENTO IN ('752', '760', '991')"));
        exec(L("UPDATE FINANCEIRO SET N_VALOR = ?, N_NAOCOBRADO = NULL WHERE MES = '05' AND IDEVENTO = '751'"),
             {Decimal::parse(L(c.emprestimo)).rescaled(2)});
        lancamento(kId, "05", "2019", o[0].toLatin1().constData(), "N", "D", o[1].toLatin1().constData(), o[2].toInt(),
                   o[3].toInt(), o[4].toInt());
        const folha::RelatorioFolha r = roda("05", "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        EXPECT_EQ(T(linha("05", "751")), c.ficaEmprestimo);
        EXPECT_EQ(T(linha("05", o[0].toLatin1().constData())), c.ficaOutra);
        EXPECT_EQ(T(totais(kId, "05", "2019").section(L("|"), 2, 2)), c.liquido);
        EXPECT_EQ(T(r.parcelasNaoCobradas), c.parcelas) << T(r.avisos());
        EXPECT_EQ(T(r.descontosNaoCobrados), c.descontos) << T(r.avisos());
        // Charged elsewhere as told, a later run of May names it still: the
        // clerk is told to charge it once.
        if (*c.descontos) {
            EXPECT_TRUE(r.avisos().contains(L("Atenção, descontos que o pagamento da folha não comporta, não cobrados"
                                              " nesta folha: %1. Se devidos, desconte-os uma só vez numa folha seguinte"
                                              " que os comporte; este aviso volta a cada cálculo desta folha.")
                                                .arg(L(c.descontos))))
                << T(r.avisos());
        }
        EXPECT_EQ(T(soma("'05'", "'998'", kId)), "32.00");
        EXPECT_EQ(T(peloFormulario(kId, "05")), T(pelaFolha(kId, "05")));
    }
}

// A correction of May after June was generated: the instalment May left out
// and then charges after all (the leave removed), or charged and then left
// out (the leave typed late), reaches June as a month not worked would: May
// names June, and June, run as told, charges the instalment that follows,
// each once.
TEST_F(EmprestimoEmMaio, AnInstalmentLeftOutFollowsACorrectionOfTheMonth) {
    struct Caso {
        const char* nome;
        bool licencaAntes;   // away from 05/05 when June is generated
        const char* maio, *junho;  // 751: charged|left out|instalment
    };
    const Caso casos[] = {
        {"the leave removed", true, "751|500.00|0.00|3/10", "751|500.00|0.00|4/10"},
        {"the leave typed late", false, "751|0.00|500.00|3/10", "751|500.00|0.00|3/10"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(L("DELETE FROM LANCAMENTOS_DEIXADOS"));
        exec(L("DELETE FROM FINANCEIRO WHERE MES = '06'"));
        exec(L("DELETE FROM MENSAL WHERE MES = '06'"));
        exec(L("UPDATE FINANCEIRO SET N_VALOR = 500, N_NAOCOBRADO = NULL WHERE MES = '05' AND IDEVENTO = '751'"));
        exec(L("DELETE FROM SUSTADO"));
        if (c.licencaAntes)
            exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES (?, '01', '2019-05-05',"
                   " '2019-06-01')"),
                 {L(kId)});
        ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(roda("06", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        // June's own runs take it as generated: left out in May, at 3/10.
        rodaESegue("06");
        rodaESegue("05");
        EXPECT_EQ(T(linha("06", "751")), c.licencaAntes ? "751|500.00|0.00|3/10" : "751|500.00|0.00|4/10");
        // The correction.
        exec(L("DELETE FROM SUSTADO"));
        if (!c.licencaAntes)
            exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES (?, '01', '2019-05-05',"
                   " '2019-06-01')"),
                 {L(kId)});
        const std::string ditos = T(rodaESegue("05"));
        EXPECT_EQ(T(linha("05", "751")), c.maio) << ditos;
        EXPECT_EQ(T(linha("06", "751")), c.junho) << ditos;
        // Run again, in any order: nothing moves.
        rodaESegue("06");
        rodaESegue("05");
        EXPECT_EQ(T(linha("05", "751")), c.maio);
        EXPECT_EQ(T(linha("06", "751")), c.junho);
    }
}

// After the INSS, May's 368,00 goes to the deductions in the calculation's
// order, each charged where what is left bears it: of a loan of 500,00 (751
// 3/10), a fee of 50,00 (752, of May alone) and a loan of 80,00 (753 1/5),
// the first loan is left out for June and the other two are charged: May
// nets 238,00. June, generated from May, charges the first loan at 3 of 10
// and the second at 2 of 5; the fee is May's alone.
// The fault: all three are left out, the last first, and May nets 368,00:
// the consignee of 753 and the fee are refused what the pay could bear.
TEST_F(EmprestimoEmMaio, EachDeductionTheNetBearsIsChargedInTheCalculationsOrder) {
    exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, CONSIGNADO) VALUES ('753', 'EMPRÉSTIMO',"
           " 'D', 9, 'S')"));
    lancamento(kId, "05", "2019", "752", "N", "D", "50", 0, 0, 9);
    lancamento(kId, "05", "2019", "753", "N", "D", "80", 1, 5, 9);
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        const folha::RelatorioFolha r = roda("05", "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        EXPECT_EQ(T(linha("05", "751") + L("; ") + linha("05", "752") + L("; ") + linha("05", "753")),
                  "751|0.00|500.00|3/10; 752|50.00|0.00|0/0; 753|80.00|0.00|1/5")
            << T(r.avisos());
        EXPECT_EQ(T(totais(kId, "05", "2019")), "400.00|162.00|238.00|ATIVO");
        EXPECT_TRUE(r.avisos().contains(L("não cobradas nesta folha: 00000005 (751 3/10 500,00).")))
            << T(r.avisos());
        EXPECT_FALSE(r.avisos().contains(L("descontos que o pagamento da folha não comporta"))) << T(r.avisos());
    }
    EXPECT_EQ(T(peloFormulario(kId, "05")), T(pelaFolha(kId, "05")));

    ASSERT_EQ(roda("06", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(linha("06", "751") + L("; ") + linha("06", "753")), "751|500.00|0.00|3/10; 753|80.00|0.00|2/5");
    EXPECT_EQ(T(linha("06", "752")), "");
    EXPECT_EQ(T(soma("'05', '06'", "'751'", kId) + L("|") + soma("'05', '06'", "'752'", kId)), "500.00|50.00");
}

// Alimony (760) of 500,00 and the loan of 300,00 (751 3/10) on May's four
// days, the INSS withheld: alimony comes before the loan and is charged as
// far as the net goes, the rest named with its amount; the loan is left for
// June. A beneficiary (00000009), paid 100 % of what the payer's alimony
// charges, gets what was charged. The absences come off the pay before
// both.
// - no absence: 400,00 less 32,00 leaves 368,00: alimony 368,00 charged,
//   132,00 named; net 0,00;
// - ten absences (129,03, INSS 8 % of 270,97 = 21,68): 249,29 charged,
//   250,71 named; net 0,00.
// May's online payslip file is written; the employee form reckons and says
// as the run does.
// The fault: the alimony is charged whole, May nets -132,00 (-250,71) and
// names only the loan, the beneficiary is paid 500,00 the payer's pay never
// held, and the online payslip file of the whole payroll is refused.
TEST_F(EmprestimoEmMaio, AlimonyIsChargedAsFarAsTheNetGoesAndTheRestIsNamed) {
    struct Caso {
        const char* nome;
        const char* faltas;
        const char* pensao, *resto;   // 760: charged|left out
        const char* aviso;            // the rest, as named
    };
    const Caso casos[] = {
        {"no absence", "0", "368.00", "132.00", "00000005 (760 132,00)"},
        {"ten absences", "10", "249.29", "250.71", "00000005 (760 250,71)"},
    };
    exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, PENSAO_TIPO) VALUES ('161', 'PENSÃO', 'C', 5,"
           " '02')"));
    servidor("00000009", "2012-03-01", "999.999.999-99");
    exec(L("UPDATE SERVIDORES SET ORIGEM_PENSAO = ? WHERE IDSERVIDOR = '00000009'"), {L(kId)});
    mensal("00000009", "05", "2019", "");
    lancamento("00000009", "05", "2019", "161", "S", "C", "0", 999, 999, 5);
    exec(L("UPDATE FINANCEIRO SET N_VALOR = 300 WHERE MES = '05' AND IDEVENTO = '751'"));
    lancamento(kId, "05", "2019", "760", "N", "D", "500", 999, 999, 10);
    exec(L("UPDATE SERVIDORES SET HOLERITE = 'S', CPF = '123.456.789-09' WHERE IDSERVIDOR = ?"), {L(kId)});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(L("UPDATE MENSAL SET N_FALTAS = ? WHERE IDSERVIDOR = ? AND MES = '05'"),
             {Decimal::parse(L(c.faltas)).rescaled(2), L(kId)});
        const folha::RelatorioFolha r = roda("05", "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        const QString aviso = L("Atenção, pensão alimentícia que o pagamento da folha não comporta, não descontada"
                                " nesta folha: %1.").arg(L(c.aviso));
        EXPECT_EQ(T(linha("05", "760")), L("760|%1|%2|999/999").arg(L(c.pensao), L(c.resto)).toStdString())
            << T(r.avisos());
        EXPECT_EQ(T(linha("05", "751")), "751|0.00|300.00|3/10");
        EXPECT_EQ(T(liquido(kId, "05")), "0.00") << T(pelaFolha(kId, "05"));
        EXPECT_TRUE(r.avisos().contains(aviso)) << T(r.avisos());
        EXPECT_TRUE(r.avisos().contains(L("não cobradas nesta folha: 00000005 (751 3/10 300,00).")))
            << T(r.avisos());
        EXPECT_EQ(T(valor("00000009", "05", "161")), c.pensao);
        EXPECT_EQ(T(peloFormulario(kId, "05")), T(pelaFolha(kId, "05")));
        const QStringList ditos = SalvaNoCadastro(conexao(), L(kId), L("05"), [](TdmServidores&) {});
        EXPECT_TRUE(ditos.join(L("\n")).contains(aviso)) << T(ditos);

        holerite::Entrada e;
        e.codigoEmpresa = L("123456789");
        e.lote = {L("000000001"), L("FOLHA MAIO"), L("001"), L("MENSAL"), L("05"), L("2019"), {}};
        e.cnpjOrgao = L("12.345.678/0001-90");
        e.data = L("05062019");
        e.tipoRemessa = L("I");
        e.operacao = L("I");
        e.servidores = holerite::LeServidores(conexao(), L("05"), L("2019"), filtro::Valores{});
        const remessa::Gerado g = holerite::GeraHoleriteOnline(e);
        EXPECT_TRUE(g) << T(g.recusa);
    }
}

// A deduction left out and named, that the clerk charges elsewhere as told,
// and that a later calculation of its month charges after all (the leave
// removed), is named by that calculation, so that he undoes what he typed:
// - a fee of 500,00 (752, of May alone), left out of May's 368,00; he types
//   it into June;
// - alimony of 500,00 (760), of which May charged 368,00; he posts the rest,
//   132,00, into June with an alimony event of one month (761).
// The leave removed, May is run with the months it names, or the employee
// is saved in the employee form: May now charges it, and says so. He takes
// it out of June and runs June: May and June charged it once.
// The fault: May charges it in silence ("Servidores calculados: 1."), and
// the fee is charged twice (the alimony 132,00 twice).
TEST_F(EmprestimoEmMaio, ADeductionLeftOutThatALaterCalculationChargesIsNamed) {
    exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, PENSAO_TIPO) VALUES ('761', 'PENSÃO"
           " ALIMENTÍCIA - DIFERENÇA', 'D', 10, '01')"));
    struct Caso {
        const char* nome;
        const char* evento, *valor;   // May's posting: event|amount, and its terms
        int prazo, prazoT;
        const char* noJunho, *deJunho;   // what the clerk types into June
        const char* agora;               // what May then names
        const char* eventos, *total;     // over May and June
    };
    const Caso casos[] = {
        {"a fee", "752", "500", 0, 0, "752", "500", "00000005 (752 500,00)", "'752'", "500.00"},
        {"alimony", "760", "500", 999, 999, "761", "132", "00000005 (760 132,00)", "'760', '761'", "1000.00"},
    };
    for (const bool peloCadastro : {false, true}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            SCOPED_TRACE(peloCadastro ? "the employee form" : "the run");
            exec(L("DELETE FROM LANCAMENTOS_DEIXADOS"));
            exec(L("DELETE FROM FINANCEIRO WHERE MES = '06' OR IDEVENTO IN ('752', '760', '761')"));
            exec(L("DELETE FROM MENSAL WHERE MES = '06'"));
            exec(L("UPDATE FINANCEIRO SET N_VALOR = 500, N_NAOCOBRADO = NULL WHERE MES = '05' AND IDEVENTO = '751'"));
            exec(L("DELETE FROM SUSTADO"));
            exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES (?, '01', '2019-05-05',"
                   " '2019-06-01')"),
                 {L(kId)});
            lancamento(kId, "05", "2019", c.evento, "N", "D", c.valor, c.prazo, c.prazoT, 10);
            ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
            ASSERT_EQ(roda("06", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
            lancamento(kId, "06", "2019", c.noJunho, "N", "D", c.deJunho, 0, 0, 10);
            ASSERT_EQ(roda("06", "2019").desfecho, Desfecho::Concluido);

            QString ditos;
            if (peloCadastro) {
                ditos = SalvaNoCadastro(conexao(), L(kId), L("05"), [](TdmServidores& dm) {
                            dm.cdsSustado().first();
                            dm.cdsSustado().remove();
                        }).join(L("\n"));
                ditos += L("\n") + rodaESegue("05");
            } else {
                exec(L("DELETE FROM SUSTADO"));
                ditos = rodaESegue("05");
            }
            EXPECT_EQ(T(totais(kId, "05", "2019").section(L("|"), 0, 0)), "3100.00") << T(ditos);
            EXPECT_TRUE(ditos.contains(L("agora cobrados nesta folha: %1.").arg(L(c.agora)))) << T(ditos);
            // Followed: out of June, which is run again.
            exec(L("DELETE FROM FINANCEIRO WHERE MES = '06' AND IDEVENTO = ?"), {L(c.noJunho)});
            rodaESegue("06");
            EXPECT_EQ(T(soma("'05', '06'", c.eventos, kId)), c.total) << T(ditos);
            EXPECT_EQ(T(soma("'05', '06'", "'751'", kId)), "1000.00") << T(ditos);
        }
    }
}

}  // namespace test_DescontoQueOLiquidoNaoComporta

namespace test_DescontoQueOLiquidoNaoComporta {

namespace {

// The taxes before any deduction the employee agreed to. The 2019 tables:
// INSS 8/9/11 % up to 1.751,81/2.919,72/5.839,45 (on the whole base); IRRF
// 7,5/15/22,5/27,5 % above 1.903,98/2.826,65/3.751,05/4.664,68 less
// 142,80/354,80/636,13/869,36.
class ImpostosAntesDosDescontos : public DecimoFixture {};

}  // namespace

// A loan instalment of 2.700,00 typed into May, on a salary of 2.900,00.
// The INSS (9 % = 261,00) and the income tax (7,5 % of 2.639,00 less 142,80
// = 55,13) are the law's, withheld before anything the employee agreed to:
// the payroll's net before them is 200,00, so what cannot be taken is the
// instalment, not the taxes. The SEFIP and the guide then declare the INSS
// the month owes.
TEST_F(ImpostosAntesDosDescontos, TheTaxesComeBeforeADeductionTyped) {
    plano("2900");
    exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('400', 'EMPRÉSTIMO', 'D', 5)"));
    periodo("05", "2019");
    servidor("00000095", "2010-03-01");
    mensal("00000095", "05", "2019", "SIT");
    lancamento("00000095", "05", "2019", "400", "N", "D", "2700", 3, 10, 5);
    const folha::RelatorioFolha r = roda("05", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(valor("00000095", "05", "998") + L("|") + valor("00000095", "05", "999")), "261.00|55.13")
        << qPrintable(r.avisos());
}

// May paid a person 2.900,00 (INSS 9 % = 261,00) and complementary payroll
// 14/2019 of May pays 30,00 more, which lifts the month to 11 %: 322,30, a
// share of 61,30 of which its pay bears 30,00. The taxes come before any
// other deduction, typed or automatic, so 30,00 is withheld and 31,30 named,
// as for one bond alone:
// - one bond of 2.900,00, 14/2019 paying 30,00 with a loan instalment of
//   10,00 typed: INSS 30,00, and the instalment, which the net cannot bear
//   after it, left out and named;
// - the same with an automatic deduction of the organisation's (event 401,
//   100 % of 300) instead: INSS 30,00, the deduction left out;
// - a main bond of 1.900,00 and a second bond of 1.000,00, 14/2019 paying
//   15,00 on each, the loan of 10,00 typed on the second: the person's INSS
//   in 14/2019 is 30,00 over his bonds, 31,30 named, the loan left out;
// - the same with the automatic deduction on the main bond: 30,00, 31,30.
// No bond nets below zero.
TEST_F(ImpostosAntesDosDescontos, TheTaxesComeBeforeTheOtherDeductionsOfAPersonsBonds) {
    exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('400', 'EMPRÉSTIMO', 'D', 5)"));
    exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('401', 'CONTRIBUIÇÃO', 'D', 5)"));
    exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('401', '300')"));
    plano("1900", "0002");
    plano("1000", "0003");
    plano("2900", "0004");
    struct Caso {
        const char* principal;
        const char* segundo;   // none: one bond of 2.900,00
        const char* nome;
        bool automatico;       // the automatic deduction; otherwise the loan typed
    };
    const Caso casos[] = {
        {"00000431", nullptr, "one bond, a loan typed", false},
        {"00000432", nullptr, "one bond, an automatic deduction", true},
        {"00000433", "00000434", "two bonds, a loan typed on the second", false},
        {"00000435", "00000436", "two bonds, an automatic deduction on the main bond", true},
    };
    periodo("05", "2019");
    periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
    int n = 0;
    for (const Caso& c : casos) {
        const QByteArray cpf = QByteArray::number(++n).repeated(3) + ".555.555-55";
        servidor(c.principal, "2010-03-01", cpf.left(14).constData());
        mensal(c.principal, "05", "2019", "SIT", c.segundo ? "0002" : "0004");
        if (c.segundo) {
            servidor(c.segundo, "2010-03-01", cpf.left(14).constData(), c.principal);
            mensal(c.segundo, "05", "2019", "SIT", "0003");
        }
    }
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        lancamento(c.principal, "14", "2019", "300", "N", "C", c.segundo ? "15" : "30", 1, 1);
        if (c.segundo) lancamento(c.segundo, "14", "2019", "300", "N", "C", "15", 1, 1);
        if (c.automatico)
            lancamento(c.principal, "14", "2019", "401", "S", "D", "0", 999, 999, 5);
        else
            lancamento(c.segundo ? c.segundo : c.principal, "14", "2019", "400", "N", "D", "10", 1, 1, 5);
    }
    const folha::RelatorioFolha r = roda("14", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList ids{L(c.principal)};
        if (c.segundo) ids << L(c.segundo);
        ASSERT_EQ(T(soma("'05'", "'998'", c.principal)), "261.00");
        Decimal inss = Decimal::fromCents(0);
        QStringList folhas, nomeados;
        for (const QString& id : ids) {
            inss = inss + Decimal::parse(soma("'14'", "'998'", id.toLatin1().constData()));
            folhas << pelaFolha(id.toLatin1().constData(), "14").join(L("; "));
            for (const QString& x : r.naoRetidos)
                if (x.startsWith(id)) nomeados << x.mid(id.size() + 1);
        }
        EXPECT_EQ(T(inss.rescaled(2).toString() + L("|") + nomeados.join(L(", "))), "30.00|(998 31,30)")
            << T(folhas);
        Decimal deduzido = Decimal::fromCents(0);
        for (const QString& id : ids) {
            EXPECT_FALSE(liquido(id.toLatin1().constData(), "14").startsWith(QLatin1Char('-'))) << T(folhas);
            deduzido = deduzido + Decimal::parse(soma("'14'", "'400', '401'", id.toLatin1().constData()));
        }
        EXPECT_EQ(T(deduzido.rescaled(2).toString()), "0.00") << T(folhas);
        const QString deixado = L("%1 (%2 ").arg(L(c.automatico ? c.principal : (c.segundo ? c.segundo : c.principal)),
                                                L(c.automatico ? "401" : "400"));
        EXPECT_EQ(r.descontosNaoCobrados.filter(deixado).size(), 1) << T(r.avisos());
    }
}

// ------------------------------------------------------------ a deduction named, then charged or handed on

// A deduction left out of a dismissal month and named for the clerk to
// charge elsewhere, charged by that month once the dismissal goes, or handed
// by it to the next month once the dismissal moves: named.

namespace {

// Salary 3.100,00 since 2010, INSS on; April run; May (from April) and June
// (from May) open. Away from 05/05: May pays 4 days, 400,00, INSS 32,00.
class DescontoNomeadoNaRescisao : public DecimoFixture {
protected:
    static constexpr const char* kId = "00000005";
    void SetUp() override {
        DecimoFixture::SetUp();
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, CONSIGNADO) VALUES ('751', 'EMPRÉSTIMO',"
               " 'D', 9, 'S')"));
        plano("3100");
        periodo("04", "2019");
        periodo("05", "2019", "ABERTA", "04", "2019");
        periodo("06", "2019", "ABERTA", "05", "2019");
        servidor(kId, "2010-03-01");
        mensal(kId, "04", "2019", "SI");
        ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    }
    void licenca() {
        exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES (?, '01', '2019-05-05',"
               " '2019-06-01')"),
             {L(kId)});
    }
    // Runs the months given, then every month each run names, earlier or
    // later, in the order of the months, as the clerk does. What they said.
    QString segue(QStringList fila) {
        QStringList ditos;
        for (int voltas = 0; !fila.isEmpty() && voltas < 12; ++voltas) {
            fila.sort();
            const QString mes = fila.takeFirst();
            const folha::RelatorioFolha r = roda(qPrintable(mes), "2019");
            EXPECT_EQ(r.desfecho, Desfecho::Concluido);
            ditos << mes + L(": ") + r.avisos();
            for (const QStringList* nomeadas : {&r.anteriores, &r.posteriores, &r.aguardamAnteriores})
                for (const QString& x : *nomeadas)
                    if (!fila.contains(x.left(2))) fila << x.left(2);
            if (!r.aguardamAnteriores.isEmpty()) fila << mes;
        }
        return ditos.join(L("\n"));
    }
    // 751 charged over the payrolls that paid him: "month|instalment|amount; ...".
    std::string cobrado() {
        return linhas(L("SELECT F.MES, F.I_PRAZO || '/' || F.I_PRAZOT, F.N_VALOR FROM FINANCEIRO F JOIN MENSAL M ON"
                        " M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO WHERE F.IDSERVIDOR = ?"
                        " AND F.IDEVENTO = '751' AND F.N_VALOR > 0 AND M.SITUACAO = 'ATIVO' ORDER BY F.MES"),
                      {L(kId)})
            .join(L("; "))
            .toStdString();
    }
};

}  // namespace

// Dismissed on 20/05 while away from 05/05: May pays 4 days and cannot bear
// the loan (751 3/10, 500,00), which, as he leaves in May, is named for the
// clerk to charge "uma só vez numa folha seguinte que os comporte". He
// charges it in the rescission's complementary payroll (14/2019, standing
// for May: 300 of 1.000,00 and 751 of 500,00, 1 of 1). The dismissal and the
// leave then prove wrong, and are removed; May is run with the months it
// names: May now charges the loan, 3 of 10. It must say so (or name the
// complementary payroll's 751), for the clerk to undo one of them; followed,
// the loan's 500,00 is charged once over May and 14/2019.
TEST_F(DescontoNomeadoNaRescisao, ALoanNamedForTheRescissionThenChargedByMayWhenTheDismissalGoesIsNamed) {
    periodo("14", "2019", "ABERTA", "04", "2019", "05", "2019");
    for (const bool peloCadastro : {false, true}) {
        SCOPED_TRACE(peloCadastro ? "the employee form's save" : "the run");
        exec(L("DELETE FROM LANCAMENTOS_DEIXADOS"));
        exec(L("DELETE FROM FINANCEIRO WHERE MES = '14' OR IDEVENTO = '751'"));
        exec(L("DELETE FROM MENSAL WHERE MES = '14'"));
        exec(L("DELETE FROM SUSTADO"));
        lancamento(kId, "05", "2019", "751", "N", "D", "500", 3, 10, 9);
        licenca();
        demite(kId, "2019-05-20");
        const folha::RelatorioFolha r = roda("05", "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        ASSERT_EQ(T(r.descontosNaoCobrados), "00000005 (751 3/10 500,00)") << T(r.avisos());
        // As told: charged once, by the rescission's complementary payroll.
        ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
        lancamento(kId, "14", "2019", "300", "N", "C", "1000", 1, 1);
        lancamento(kId, "14", "2019", "751", "N", "D", "500", 1, 1, 9);
        ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(T(valor(kId, "14", "751")), "500.00");

        QString ditos;
        if (peloCadastro) {
            ditos = SalvaNoCadastro(conexao(), L(kId), L("05"), [](TdmServidores& dm) {
                        dm.cdsServidores().fieldByName(L("D_DEMISSAO")).clear();
                        dm.cdsSustado().first();
                        dm.cdsSustado().remove();
                    }).join(L("\n"));
        } else {
            demite(kId, nullptr);
            exec(L("DELETE FROM SUSTADO"));
            ditos = segue({L("05")});
        }
        ASSERT_EQ(T(valor(kId, "05", "751")), "500.00") << T(ditos);
        EXPECT_TRUE(ditos.contains(L("00000005 (751 3/10 500,00)")) || ditos.contains(L("(751 500,00)")))
            << T(ditos) << "\nMay and 14/2019 charged of 751: " << T(soma("'05', '14'", "'751'", kId));
    }
}

// As above, charged by the clerk in 14/2019 as told; the dismissal then
// proves early and is moved to 20/06, or cleared. May still cannot bear the
// loan, but now hands it to June at 3/10 (the instalment of a month of
// someone not dismissed before the next one begins), and June charges it.
// It is no longer the clerk's to charge, and he charged it already: the
// calculation that hands it on must say so, whether June is generated after
// it or was before (and then brings it back), and whether the run or the
// employee form's save calculates May. Followed (the 751 taken out of 14/2019, which
// is run again), the 3/10 is charged once, by June.
// The fault: May hands it on in silence, and 500,00 is charged twice
// (14/2019 1/1 and June 3/10).
TEST_F(DescontoNomeadoNaRescisao, ALoanNamedForTheRescissionThenHandedToJuneWhenTheDismissalMovesIsNamed) {
    periodo("14", "2019", "ABERTA", "04", "2019", "05", "2019");
    struct Caso {
        const char* nome;
        const char* demissao;   // moved to, or cleared (nullptr)
        bool junhoAntes;        // June generated before the dismissal moves
        bool peloCadastro;      // moved in the employee form, logged into May
        const char* seguinte;   // the month named to charge it
    };
    const Caso casos[] = {
        {"moved to 20/06, June generated afterwards", "2019-06-20", false, false, "a folha 06/2019"},
        {"cleared, June generated afterwards", nullptr, false, false, "a folha 06/2019"},
        {"moved to 20/06, June generated before", "2019-06-20", true, false, "a folha 06/2019"},
        {"moved to 20/06 by the employee form's save", "2019-06-20", false, true, "a folha 06/2019"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(L("DELETE FROM LANCAMENTOS_DEIXADOS"));
        exec(L("DELETE FROM FINANCEIRO WHERE MES IN ('06', '14') OR IDEVENTO = '751'"));
        exec(L("DELETE FROM MENSAL WHERE MES IN ('06', '14')"));
        exec(L("DELETE FROM SUSTADO"));
        lancamento(kId, "05", "2019", "751", "N", "D", "500", 3, 10, 9);
        licenca();
        demite(kId, "2019-05-20");
        const folha::RelatorioFolha maio = roda("05", "2019");
        ASSERT_EQ(T(maio.descontosNaoCobrados), "00000005 (751 3/10 500,00)") << T(maio.avisos());
        ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
        lancamento(kId, "14", "2019", "300", "N", "C", "1000", 1, 1);
        lancamento(kId, "14", "2019", "751", "N", "D", "500", 1, 1, 9);
        ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(T(valor(kId, "14", "751")), "500.00");
        if (c.junhoAntes) ASSERT_EQ(roda("06", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);

        QString ditos;
        if (c.peloCadastro) {
            ditos = SalvaNoCadastro(conexao(), L(kId), L("05"), [&c](TdmServidores& dm) {
                        dm.cdsServidores().fieldByName(L("D_DEMISSAO")).setAsDate(QDate::fromString(L(c.demissao),
                                                                                                  Qt::ISODate));
                    }).join(L("\n"));
            ditos += L("\n") + segue({L("05")});
        } else {
            demite(kId, c.demissao);
            ditos = segue({L("05")});
        }
        if (!c.junhoAntes) {
            ASSERT_EQ(roda("06", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
            ditos += L("\n") + segue({L("06")});
        }
        ASSERT_EQ(cobrado(), "06|3/10|500.00; 14|1/1|500.00") << T(ditos);
        EXPECT_TRUE(ditos.contains(L("e que agora %1 cobra, na mesma parcela: 00000005 (751 3/10 500,00)")
                                       .arg(L(c.seguinte))))
            << T(ditos);
        // Followed: out of 14/2019, which is run again.
        exec(L("DELETE FROM FINANCEIRO WHERE MES = '14' AND IDEVENTO = '751'"));
        ditos = segue({L("14")});
        EXPECT_EQ(cobrado(), "06|3/10|500.00") << T(ditos);
    }
}

// ------------------------------------------------------------ a deduction left out that a closed next month charged

namespace {

// Salary 3.100,00 since 2010, INSS on; April run; May (from April) open. A
// deduction of 500,00 typed into May, and he is away from 05/05 to 31/05:
// May pays 4 days, 400,00, less INSS 32,00, and cannot bear it.
class DeixadoEmMaio : public DecimoFixture {
protected:
    static constexpr const char* kId = "00000005";
    void SetUp() override {
        DecimoFixture::SetUp();
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, CONSIGNADO) VALUES ('751', 'EMPRÉSTIMO',"
               " 'D', 9, 'S')"));
        plano("3100");
        periodo("04", "2019");
        for (const char* m : {"05", "06", "07"}) {
            const QByteArray antes = QByteArray::number(QByteArray(m).toInt() - 1).rightJustified(2, '0');
            periodo(m, "2019", "ABERTA", antes.constData(), "2019");
        }
        servidor(kId, "2010-03-01");
        mensal(kId, "04", "2019", "SI");
        ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    }
    void licenca() {
        exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES (?, '01', '2019-05-05',"
               " '2019-06-01')"),
             {L(kId)});
    }
};

}  // namespace

// May leaves the deduction out; June, generated from May, charges it and is
// closed with its bank file. The leave was a mistake: removed, May is run
// again, then July generated and run. Whatever May's run does, each charge
// is made once over May to July:
// - a deduction of that month alone (1 of 1): 500,00 once;
// - a loan at 3 of 10: three instalments, 1.500,00, July at 5 of 10.
TEST_F(DeixadoEmMaio, ADeductionLeftOutAndChargedByAClosedNextMonthIsChargedOnceWhenTheMonthIsWorkedAgain) {
    struct Caso {
        const char* nome;
        int prazo, prazoT;
        const char* cobrado;   // charged over May to July
        const char* julho;     // July's instalment
    };
    const Caso casos[] = {
        {"of that month alone", 1, 1, "500.00", ""},
        {"a loan at 3 of 10", 3, 10, "1500.00", "5/10"},
    };
    bool primeiro = true;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (!primeiro) {
            exec(L("DELETE FROM LANCAMENTOS_DEIXADOS"));
            exec(L("DELETE FROM FINANCEIRO WHERE MES IN ('06', '07') OR IDEVENTO = '751'"));
            exec(L("DELETE FROM MENSAL WHERE MES IN ('06', '07')"));
            exec(L("UPDATE PARAMETROS SET SITUACAO = 'ABERTA'"));
        }
        primeiro = false;
        lancamento(kId, "05", "2019", "751", "N", "D", "500", c.prazo, c.prazoT, 9);
        licenca();
        ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(T(valor(kId, "05", "751")), "0.00");
        ASSERT_EQ(roda("06", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        ASSERT_EQ(roda("06", "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(T(valor(kId, "06", "751")), "500.00");
        fecha("06");
        exec(L("DELETE FROM SUSTADO"));
        ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(roda("07", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        ASSERT_EQ(roda("07", "2019").desfecho, Desfecho::Concluido);
        EXPECT_EQ(T(soma("'05', '06', '07'", "'751'", kId)), c.cobrado);
        EXPECT_EQ(T(linhas(L("SELECT I_PRAZO || '/' || I_PRAZOT FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = '07'"
                             " AND IDEVENTO = '751'"),
                           {L(kId)})
                        .join(L(";"))),
                  c.julho);
    }
}

// ------------------------------------------------------------ a deduction left out lowers no tax base

namespace {

// Salary 3.100,00 since 2010, INSS and income tax on; May open. A returned
// pay (121), as an organisation keeps it: a deduction off the INSS and
// income-tax bases, as it is off the month's pay.
class DevolucaoEmMaio : public DecimoFixture {
protected:
    static constexpr const char* kId = "00000005";
    void SetUp() override {
        DecimoFixture::SetUp();
        devolucao();
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, CONSIGNADO) VALUES ('751', 'EMPRÉSTIMO',"
               " 'D', 8, 'S')"));
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('752', 'MENSALIDADE', 'D', 10)"));
        plano("3100");
        periodo("05", "2019");
        servidor(kId, "2010-03-01");
        mensal(kId, "05", "2019", "SIT");
    }
};

}  // namespace

// A returned pay the net cannot bear is left out: the month pays the salary
// it would have taken back, and its INSS and income tax are the tables on
// that pay, as when nothing is returned.
// - away from 05/05, May pays 4 days, 400,00, and 500,00 is returned: left
//   out, INSS 8 % = 32,00, net 368,00;
// - the whole month, a loan of 2.000,00 charged before it and 1.500,00
//   returned: left out, INSS 11 % of 3.100,00 = 341,00, income tax 7,5 % of
//   2.759,00 less 142,80 = 64,13, net 694,87;
// - four days paid, 450,00 returned and a fee of 200,00 after it in the
//   calculation's order: 400,00 less INSS 32,00 cannot bear the 450,00,
//   left out; it bears the fee after it, charged: net 168,00.
// The fault: the contributions and tax keep the base the returned pay took
// down, though it was not charged: INSS 0,00 (128,00) and income tax 0,00 on
// a pay of 400,00 (3.100,00); the collection guide declares the base cut.
TEST_F(DevolucaoEmMaio, AReturnedPayLeftOutNoLongerLowersTheTaxes) {
    struct Caso {
        const char* nome;
        bool afastado;           // away from 05/05
        const char* emprestimo;  // the loan's amount, or none
        const char* devolucao;
        const char* taxa;        // the fee's amount, or none
        const char* inssIrrfLiquido;  // 998|999|net
    };
    const Caso casos[] = {
        {"four days paid", true, nullptr, "500", nullptr, "32.00|0.00|368.00"},
        {"a loan charged before it", false, "2000", "1500", nullptr, "341.00|64.13|694.87"},
        {"a fee after it", true, nullptr, "450", "200", "32.00|0.00|168.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(L("DELETE FROM FINANCEIRO"));
        exec(L("DELETE FROM SUSTADO"));
        if (c.afastado)
            exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES (?, '01', '2019-05-05',"
                   " '2019-06-01')"),
                 {L(kId)});
        lancamento(kId, "05", "2019", "121", "N", "D", c.devolucao, 1, 1, 9);
        if (c.emprestimo) lancamento(kId, "05", "2019", "751", "N", "D", c.emprestimo, 3, 10, 8);
        if (c.taxa) lancamento(kId, "05", "2019", "752", "N", "D", c.taxa, 1, 1, 10);
        const folha::RelatorioFolha r = roda("05", "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        EXPECT_EQ(T(valor(kId, "05", "121")), "0.00") << T(r.avisos());
        if (c.taxa) {
            EXPECT_EQ(T(valor(kId, "05", "752")), "200.00") << T(r.avisos());
        }
        EXPECT_EQ(T(peloFormulario(kId, "05")), T(pelaFolha(kId, "05")));
        EXPECT_EQ(T(soma("'05'", "'998'", kId) + L("|") + soma("'05'", "'999'", kId) + L("|") + liquido(kId, "05")),
                  c.inssIrrfLiquido)
            << T(pelaFolha(kId, "05"));
    }
}

namespace {

// Salary 3.100,00 since 2010, INSS and income tax on; May open. A
// supplementary pension contribution, 8,5 % of the salary (263,50),
// calculated by the system for him and off the income-tax base, as the law
// lets it be; a loan instalment typed, charged before it.
class PrevidenciaComplementar : public DecimoFixture {
protected:
    static constexpr const char* kId = "00000005";
    void SetUp() override {
        DecimoFixture::SetUp();
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, CONSIGNADO) VALUES ('751', 'EMPRÉSTIMO',"
               " 'D', 3, 'S')"));
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('401', 'PREVIDÊNCIA COMPLEMENTAR',"
               " 'D', 8)"));
        exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('401', '101')"));
        exec(L("INSERT INTO EVENTOS_PERCENTUAL (IDEVENTO, IDPERCENTUAL, D_DATA, N_PERCENTUAL) VALUES ('401', '0001',"
               " '2010-01-01', 8.5)"));
        exec(L("INSERT INTO EVENTOS_DESCONTO (IDEVENTO, IDEVENTO_DESCONTO) VALUES ('999', '401')"));
        plano("3100");
        servidor(kId, "2010-03-01");
        periodo("05", "2019");
        mensal(kId, "05", "2019", "SIT");
        lancamento(kId, "05", "2019", "401", "S", "D", "0", 999, 999, 8);
    }
};

}  // namespace

// A loan instalment of 2.500,00: with the contribution charged, the income
// tax is 7,5 % of 2.495,50 less 142,80 = 44,36 and the net -48,86, so the
// contribution is left out and named. Left out, it takes nothing off the
// income-tax base: 7,5 % of 2.759,00 less 142,80 = 64,13, net 194,87, as the
// employee form calculates it too.
// The fault: the income tax stays 44,36, on a base the contribution took
// down though it was not charged, and he nets 214,64: 19,77 of income tax
// neither withheld nor named. The pass is made again for the contribution,
// but only a deduction typed by hand is left out from the start: the
// calculated one is charged and left out again, and its cut stays.
TEST_F(PrevidenciaComplementar, AnAutomaticDeductionLeftOutNoLongerLowersTheIncomeTax) {
    lancamento(kId, "05", "2019", "751", "N", "D", "2500", 3, 10, 3);
    const folha::RelatorioFolha r = roda("05", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(valor(kId, "05", "401")), "0.00") << T(r.avisos());
    EXPECT_EQ(T(pelaFolha(kId, "05")), "101|3100.00; 751|2500.00; 998|341.00; 999|64.13; líquido 194.87");
    EXPECT_EQ(T(peloFormulario(kId, "05")), T(pelaFolha(kId, "05"))) << "the employee form";
}

}  // namespace test_DescontoQueOLiquidoNaoComporta
