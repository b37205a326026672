// An employee whose deductions take all a payroll pays him nets 0,00 and was
// paid all the same: the INSS guide and the general summary count him, so the
// lists of a payroll's employees (payslips, payroll sheet, financial record)
// list him too. One the payroll paid nothing stays out of them.
//
// Salary 2.900,00 since 2010; complementary payroll 14/2019, standing for May,
// pays 00000032 a rescission item of 30,00 that the month's INSS takes whole
// (gross 30,00, net 0,00) and pays 00000033 nothing.
#include <QRegularExpression>

#include "payroll/DecimoFixture.h"
#include "reports/forms/FichaFinanceira.h"
#include "reports/forms/FolhaPagamento.h"
#include "reports/forms/Holerite.h"
#include "reports/forms/ResumoGeral.h"
#include "reports/selection/FiltroRelatorio.h"
#include "reports/selection/MesAnoFaixa.h"
#include "support/fixtures/Relatorios.h"

namespace test_PagoSemLiquido {

using namespace relatorios;
using folha::Processamento;

namespace {

const char* const kPago = "00000032";
const char* const kNadaPago = "00000033";

// The values of `item` on the lines of `banda`, in order, joined by "; "; a
// report without rows prints one line with its texts empty, which gives none.
std::string valores(const report::Document& d, const char* banda, const char* item) {
    const QRegularExpression re(QStringLiteral("\\| %1=\"([^\"]+)\"").arg(QLatin1String(item)));
    QStringList out;
    for (const QString& l : report::dumpLines(d).filter(QStringLiteral("| %1#").arg(QLatin1String(banda))))
        if (const QRegularExpressionMatch m = re.match(l); m.hasMatch()) out << m.captured(1);
    return out.join(QStringLiteral("; ")).toStdString();
}

class PagoSemLiquido : public DecimoFixture {
protected:
    void SetUp() override {
        DecimoFixture::SetUp();
        for (const char* id : {"0001", "0002"}) {
            exec(L("INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES (?, 'CENTRO')"), {L(id)});
            exec(L("INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES (?, 'LOCAL')"), {L(id)});
        }
        plano("2900");
        periodo("04", "2019");
        periodo("05", "2019", "ABERTA", "04", "2019");
        periodo("14", "2019", "ABERTA", "04", "2019", "05", "2019");
        servidor(kPago, "2010-03-01");
        servidor(kNadaPago, "2010-03-01", "222.222.222-22");
        for (const char* id : {kPago, kNadaPago}) mensal(id, "04", "2019", "SIT");
        exec(L("UPDATE PARAMETROS SET DESCRICAO = 'FOLHA ' || MES"));
        // Carried into the later payrolls by their generation.
        exec(L("UPDATE MENSAL SET IDCENTRO = '0001', IDLOCACAO = '0001'"));
        ASSERT_EQ(roda("04", "2019").desfecho, folha::Desfecho::Concluido);
        ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, folha::Desfecho::Concluido);
        ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, folha::Desfecho::Concluido);
        lancamento(kPago, "14", "2019", "300", "N", "C", "30", 1, 1);
        ASSERT_EQ(roda("14", "2019").desfecho, folha::Desfecho::Concluido);
        ASSERT_EQ(T(totais(kPago, "14", "2019")), "30.00|30.00|0.00|ATIVO");
        ASSERT_EQ(T(totais(kNadaPago, "14", "2019")), "0.00|0.00|0.00|ATIVO");
    }

    // Both employees' bank account (nullptr: none recorded).
    void conta(const char* numero) {
        exec(L("UPDATE SERVIDORES SET BANCO_CONTA = ?"), {numero ? db::Value(L(numero)) : db::Value()});
    }
    report::Document folhaPagamento(FormaFolha forma) {
        return GeraFolhaPagamento(conexao(), fixtures::ContextoRelatorios(), forma, faixa());
    }
    static Parametros faixa() { return {{"MES", "14"}, {"ANO", "2019"}, {"UM", "0001"}, {"DOIS", "0002"}}; }
    static Parametros periodoAtivo() {
        selecao::Filtros f(QStringLiteral("14"), QStringLiteral("2019"));
        f.PSITUACAO = QStringLiteral("ATIVO");
        return selecao::Parametros(f);
    }
};

TEST_F(PagoSemLiquido, PayrollListsTakeThePaidEmployeeWithoutNet) {
    const report::Context c = fixtures::ContextoRelatorios();
    struct Caso {
        const char* nome;
        report::Document documento;
        const char* codigo;   // the detail item that prints the employee's code
    };
    const Caso casos[] = {
        {"payroll sheet", folhaPagamento({EscopoFolha::Periodo, ContaFolha::Todas}), "COD_FUNCIONARIO"},
        {"payroll sheet by cost centre", folhaPagamento({EscopoFolha::FaixaCentros, ContaFolha::Todas}), "COD_FUNCIONARIO"},
        {"payroll sheet by location", folhaPagamento({EscopoFolha::FaixaLocacoes, ContaFolha::Todas}), "COD_FUNCIONARIO"},
        {"period payslips", GeraHolerites(conexao(), c, FormaHolerite::Periodo, periodoAtivo()), "IDSERVIDOR"},
        {"payslips by cost centre", GeraHolerites(conexao(), c, FormaHolerite::FaixaCentros, faixa()), "IDSERVIDOR"},
        {"payslips by location", GeraHolerites(conexao(), c, FormaHolerite::FaixaLocacoes, faixa()), "IDSERVIDOR"},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(valores(caso.documento, "DetailBand1", caso.codigo), kPago) << caso.nome;

    // The sheet's totals are the general summary's.
    const report::Document folha = folhaPagamento({});
    const report::Document resumo = GeraResumoGeral(conexao(), c, FormaResumo::Periodo, periodoAtivo(), L("Resumo Geral"), {});
    for (const char* total : {"TT1", "TT2", "TT3"})
        EXPECT_EQ(valores(folha, "SummaryBand1", total), valores(resumo, "SummaryBand1", total)) << total;
    EXPECT_EQ(valores(folha, "SummaryBand1", "TT1"), "30,00");
    EXPECT_EQ(valores(folha, "SummaryBand1", "TT3"), "0,00");
    EXPECT_EQ(valores(folha, "SummaryBand1", "Registros2"), "Total de Servidores : 000001");
}

TEST_F(PagoSemLiquido, AccountSplitPutsEveryListedEmployeeInOneList) {
    struct Caso {
        const char* conta;
        ContaFolha lista;   // the one that holds the paid employee
    };
    const Caso casos[] = {
        {nullptr, ContaFolha::SemConta},
        {"000000000000", ContaFolha::SemConta},
        {"000012345678", ContaFolha::ComConta},
    };
    for (const Caso& caso : casos) {
        conta(caso.conta);
        for (EscopoFolha escopo : {EscopoFolha::Periodo, EscopoFolha::FaixaCentros, EscopoFolha::FaixaLocacoes}) {
            const std::string onde = std::string(caso.conta ? caso.conta : "no account") + ", " +
                                     T(NomeFolha({escopo, ContaFolha::Todas}));
            const std::string todos = valores(folhaPagamento({escopo, ContaFolha::Todas}), "DetailBand1", "COD_FUNCIONARIO");
            const std::string com = valores(folhaPagamento({escopo, ContaFolha::ComConta}), "DetailBand1", "COD_FUNCIONARIO");
            const std::string sem = valores(folhaPagamento({escopo, ContaFolha::SemConta}), "DetailBand1", "COD_FUNCIONARIO");
            EXPECT_EQ(todos, kPago) << onde;
            EXPECT_EQ(caso.lista == ContaFolha::ComConta ? com : sem, todos) << onde;
            EXPECT_EQ(caso.lista == ContaFolha::ComConta ? sem : com, "") << onde;
        }
    }
}

TEST_F(PagoSemLiquido, FinancialRecordListsThePayrollThatPaidNoNet) {
    struct Caso {
        const char* id;
        const char* desde;
        const char* folhas;
        // Payroll, gross and net of each line, in the order of the payrolls'
        // reference months; a record without payrolls prints one line of zeros.
        const char *descricoes, *brutos, *liquidos;
    };
    const Caso casos[] = {
        {kPago, "14", "Total de Folhas : 001", "FOLHA 14", "30,00", "0,00"},
        {kPago, "05", "Total de Folhas : 002", "FOLHA 05; FOLHA 14", "2.900,00; 30,00", "2.583,87; 0,00"},
        {kNadaPago, "14", "Total de Folhas : 000", "", "0,00", "0,00"},
        {kNadaPago, "05", "Total de Folhas : 001", "FOLHA 05", "2.900,00", "2.583,87"},
    };
    for (const Caso& caso : casos) {
        const report::Document d = GeraFichaFinanceiraA(
            conexao(), fixtures::ContextoRelatorios(), {L(caso.id), L("SERVIDOR"), L(caso.desde), L("2019"), L("05")});
        const std::string onde = std::string(caso.id) + " from " + caso.desde;
        EXPECT_EQ(valores(d, "SummaryBand1", "Registros"), caso.folhas) << onde;
        EXPECT_EQ(valores(d, "DetailBand1", "DESCRICAO"), caso.descricoes) << onde;
        EXPECT_EQ(valores(d, "DetailBand1", "c2"), caso.brutos) << onde;
        EXPECT_EQ(valores(d, "DetailBand1", "c3"), caso.liquidos) << onde;
    }
}

// The range dialogs warn before they show a list that would leave out an
// employee of the period in no group: one paid without a net counts, one paid
// nothing does not.
TEST_F(PagoSemLiquido, RangeListsWarnOfAPaidEmployeeInNoCostCentre) {
    struct Caso {
        const char* semCentro;
        bool aviso;
    };
    const Caso casos[] = {{kPago, true}, {kNadaPago, false}};
    for (const Caso& caso : casos) {
        exec(L("UPDATE MENSAL SET IDCENTRO = CASE WHEN IDSERVIDOR = ? THEN NULL ELSE '0001' END WHERE MES = '14'"),
             {L(caso.semCentro)});
        // The payslips, the payroll sheet, and it with and without an account.
        for (int tipo : {1, 7, 10, 11}) {
            selecao::ExecucaoFaixa e;
            e.faixa = selecao::Faixa::Centros;
            e.tipo = tipo;
            e.mes = L("14");
            e.ano = L("2019");
            e.inicio = L("1");
            e.fim = L("2");
            const selecao::Resultado r = selecao::ExecutaFaixa(conexao(), fixtures::ContextoRelatorios(), e);
            EXPECT_TRUE(r.erro.isEmpty()) << T(r.erro);
            EXPECT_EQ(T(r.aviso), T(caso.aviso ? selecao::kAvisoSemGrupo : QString()))
                << caso.semCentro << " without a centre, kind " << tipo;
        }
    }
}

}  // namespace

}  // namespace test_PagoSemLiquido
