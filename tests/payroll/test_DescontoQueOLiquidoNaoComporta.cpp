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
