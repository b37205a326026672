// The beneficiary of alimony is paid what the payer's alimony charged, as
// the run leaves it: the payer's alimony is charged only as far as his net
// bears it after the taxes, and the move of his person's taxes onto the
// bond that pays it can cut it further. The 2019 tables: INSS 8 % up to
// 1.751,81.
#include "payroll/CalculoUmServidor.h"
#include "payroll/DecimoFixture.h"
#include "payroll/SalvaNoCadastro.h"

namespace test_AuditoriaPensao {

using folha::Desfecho;
using folha::Processamento;

namespace {

// Salary 3.100,00 since 2010, INSS on; April run; May (from April) and June
// (from May) open. Away from 05/05: May pays 4 days, 400,00, INSS 32,00.
// Alimony (760, priority 10) and the beneficiary's pay of it (161).
class PagadorDePensaoEmMaio : public DecimoFixture {
protected:
    static constexpr const char* kId = "00000005";
    void SetUp() override {
        DecimoFixture::SetUp();
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, PENSAO_TIPO) VALUES ('760', 'PENSÃO"
               " ALIMENTÍCIA', 'D', 10, '01')"));
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, PENSAO_TIPO) VALUES ('161', 'PENSÃO', 'C', 5,"
               " '02')"));
        plano("3100");
        periodo("04", "2019");
        periodo("05", "2019", "ABERTA", "04", "2019");
        periodo("06", "2019", "ABERTA", "05", "2019");
        servidor(kId, "2010-03-01");
        mensal(kId, "04", "2019", "SI");
        ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    }
    void licenca(const char* desde = "2019-05-05") {
        exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES (?, '01', ?, '2019-06-01')"),
             {L(kId), QDate::fromString(L(desde), Qt::ISODate)});
    }
    // A beneficiary paid 100 % of what the payer's alimony charges.
    void beneficiario(const char* id) {
        servidor(id, "2012-03-01", "999.999.999-99");
        exec(L("UPDATE SERVIDORES SET ORIGEM_PENSAO = ? WHERE IDSERVIDOR = ?"), {L(kId), L(id)});
        mensal(id, "05", "2019", "");
        lancamento(id, "05", "2019", "161", "S", "C", "0", 999, 999, 5);
    }
    // event|charged|left out|instalment
    QString linha(const char* id, const char* mes, const char* evento) {
        return linhas(L("SELECT IDEVENTO, N_VALOR, COALESCE(N_NAOCOBRADO, 0), I_PRAZO || '/' || I_PRAZOT FROM FINANCEIRO"
                        " WHERE IDSERVIDOR = ? AND MES = ? AND ANO = '2019' AND IDEVENTO = ?"),
                      {L(id), L(mes), L(evento)})
            .value(0);
    }
};

}  // namespace

// The payer away the whole of May (01/05 to 01/06, "SUSTADO"): May pays him
// nothing and charges nothing, his alimony row staying as typed. The
// beneficiary, paid what the payer's alimony charges, gets 0,00 in May, by
// the run and by the employee form.
// The fault: the row as typed is read, and he is paid 500,00.
TEST_F(PagadorDePensaoEmMaio, TheBeneficiaryOfAPayerPaidNothingGetsNothing) {
    lancamento(kId, "05", "2019", "760", "N", "D", "500", 999, 999, 10);
    beneficiario("00000009");
    licenca("2019-05-01");
    const folha::RelatorioFolha r = roda("05", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(totais(kId, "05", "2019")), "0.00|0.00|0.00|SUSTADO");
    EXPECT_EQ(T(valor("00000009", "05", "161")), "0.00") << T(r.avisos());
    EXPECT_EQ(T(peloFormulario("00000009", "05")), T(pelaFolha("00000009", "05")));
}

}  // namespace test_AuditoriaPensao
