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

// The last in the calculation's order goes first, whole, until the net is
// 0,00 or more; a posting of one month and a permanent one are named for the
// clerk; the taxes and alimony stay whatever the net.
TEST_F(EmprestimoEmMaio, TheLastDeductionGivesWayFirstAndTheTaxesAndAlimonyStay) {
    struct Caso {
        const char* nome;
        const char* emprestimo;  // the loan's amount
        const char* outra;       // another deduction: event|amount|instalment|total|priority
        const char* ficaEmprestimo, *ficaOutra;  // event|charged|left out|instalment
        const char* liquido;
        const char* parcelas, *descontos;  // named
    };
    const Caso casos[] = {
        {"a later fee goes, then the loan", "500", "752|300|0|0|10", "751|0.00|500.00|3/10", "752|0.00|300.00|0/0",
         "368.00", "00000005 (751 3/10 500,00)", "00000005 (752 300,00)"},
        {"an earlier fee stays, the loan goes", "500", "752|100|0|0|8", "751|0.00|500.00|3/10", "752|100.00|0.00|0/0",
         "268.00", "00000005 (751 3/10 500,00)", ""},
        {"a later permanent fee goes, the loan stays", "300", "752|100|999|999|10", "751|300.00|0.00|3/10",
         "752|0.00|100.00|999/999", "68.00", "", "00000005 (752 100,00)"},
        {"alimony stays, the loan goes", "500", "760|100|999|999|10", "751|0.00|500.00|3/10", "760|100.00|0.00|999/999",
         "268.00", "00000005 (751 3/10 500,00)", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList o = L(c.outra).split(u'|');
        exec(L("DELETE FROM FINANCEIRO WHERE MES = '05' AND IDEVENTO IN ('752', '760')"));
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

}  // namespace test_DescontoQueOLiquidoNaoComporta
