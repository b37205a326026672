// The beneficiary of alimony is paid what the payer's alimony charged, as
// the run leaves it: the payer's alimony is charged only as far as his net
// bears it after the taxes, and the move of his person's taxes onto the
// bond that pays it can cut it further. The 2019 tables: INSS 8 % up to
// 1.751,81.
#include "payroll/CalculoUmServidor.h"
#include "payroll/DecimoFixture.h"
#include "payroll/SalvaNoCadastro.h"

namespace test_PensaoPagaComoCobrada {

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

// Alimony of 500,00 on May's four days (368,00 after the INSS): the payer
// is charged 368,00 and the beneficiary, paid 100 % of what the payer's
// alimony charges, gets 368,00, whatever the two registrations' order in
// the run, in one run; each is counted once. Once the leave is removed, May
// charges the whole 500,00, and the beneficiary gets 500,00.
// The fault: a beneficiary calculated before his payer reads the payer's
// row as it stood before the run: 500,00 paid of 368,00 charged, and
// 368,00 once the payer charges 500,00.
TEST_F(PagadorDePensaoEmMaio, TheBeneficiaryGetsWhatThePayersAlimonyChargedInOneRun) {
    struct Caso {
        const char* nome;
        const char* beneficiario;
    };
    const Caso casos[] = {
        {"the beneficiary after the payer", "00000009"},
        {"the beneficiary before the payer", "00000003"},
    };
    lancamento(kId, "05", "2019", "760", "N", "D", "500", 999, 999, 10);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(L("DELETE FROM FINANCEIRO WHERE IDEVENTO = '161'"));
        exec(L("DELETE FROM MENSAL WHERE IDSERVIDOR <> ?"), {L(kId)});
        exec(L("DELETE FROM SERVIDORES WHERE IDSERVIDOR <> ?"), {L(kId)});
        exec(L("DELETE FROM SUSTADO"));
        exec(L("UPDATE FINANCEIRO SET N_VALOR = 500, N_NAOCOBRADO = NULL WHERE IDEVENTO = '760'"));
        beneficiario(c.beneficiario);
        licenca();
        const folha::RelatorioFolha r = roda("05", "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        EXPECT_EQ(T(linha(kId, "05", "760")), "760|368.00|132.00|999/999");
        EXPECT_EQ(T(valor(c.beneficiario, "05", "161")), "368.00");
        EXPECT_EQ(r.calculados, 2);
        EXPECT_EQ(T(r.pensoesNaoCobradas), "00000005 (760 132,00)") << T(r.avisos());
        // The leave removed: May charges the whole alimony.
        exec(L("DELETE FROM SUSTADO"));
        ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
        EXPECT_EQ(T(linha(kId, "05", "760")), "760|500.00|0.00|999/999");
        EXPECT_EQ(T(valor(c.beneficiario, "05", "161")), "500.00");
    }
}

// The run's advice for the rest of the alimony followed: May charges 368,00
// of the 500,00 and names 132,00; the clerk posts the 132,00 into June
// (761, an alimony event of one month) and runs June. Over May and June the
// payer is charged 1.000,00, and the beneficiary, whose registration comes
// before the payer's, is paid 1.000,00: what the payer owed him, once.
// The fault: May pays him 500,00 of the 368,00 charged, and June 632,00
// more: 132,00 paid twice.
TEST_F(PagadorDePensaoEmMaio, TheRestOfTheAlimonyChargedAsToldReachesTheBeneficiaryOnce) {
    exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, PENSAO_TIPO) VALUES ('761', 'PENSÃO"
           " ALIMENTÍCIA - DIFERENÇA', 'D', 10, '01')"));
    lancamento(kId, "05", "2019", "760", "N", "D", "500", 999, 999, 10);
    beneficiario("00000003");
    licenca();
    const folha::RelatorioFolha maio = roda("05", "2019");
    ASSERT_EQ(maio.desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(maio.pensoesNaoCobradas), "00000005 (760 132,00)") << T(maio.avisos());
    ASSERT_EQ(roda("06", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    lancamento(kId, "06", "2019", "761", "N", "D", "132", 1, 1, 10);
    const folha::RelatorioFolha junho = roda("06", "2019");
    ASSERT_EQ(junho.desfecho, Desfecho::Concluido);
    EXPECT_TRUE(junho.pensoesNaoCobradas.isEmpty()) << T(junho.avisos());
    EXPECT_EQ(T(soma("'05', '06'", "'760', '761'", kId)), "1000.00");
    EXPECT_EQ(T(valor("00000003", "05", "161") + L("|") + valor("00000003", "06", "161")), "368.00|632.00");
}

// The same leave typed in the employee form and saved: the payer's alimony
// falls to 368,00, and the beneficiary, paid 500,00 by the run before, is
// named for the clerk to run May; followed, May pays him 368,00. A save that
// leaves what the alimony charges as saved names nobody.
// The fault: the save says nothing, and the beneficiary keeps 500,00.
TEST_F(PagadorDePensaoEmMaio, TheFormsSaveOfThePayerNamesTheBeneficiariesToCalculateAgain) {
    const QString aviso = L("Atenção, a pensão alimentícia deste servidor muda o que recebe o beneficiário 00000009:"
                            " depois de gravá-lo, calcule a folha 05/2019.");
    lancamento(kId, "05", "2019", "760", "N", "D", "500", 999, 999, 10);
    beneficiario("00000009");
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(valor("00000009", "05", "161")), "500.00");
    QStringList ditos = SalvaNoCadastro(conexao(), L(kId), L("05"), [](TdmServidores& dm) {
        dataset::DataSet& s = dm.cdsSustado();
        s.append();
        s.fieldByName(L("MOVIMENTO")).setAsString(L("01"));
        s.fieldByName(L("D_AFASTAMENTO")).setAsString(L("05/05/2019"));
        s.fieldByName(L("D_RETORNO")).setAsString(L("01/06/2019"));
        s.post();
    });
    EXPECT_EQ(T(linha(kId, "05", "760")), "760|368.00|132.00|999/999") << T(ditos);
    EXPECT_TRUE(ditos.contains(aviso)) << T(ditos);
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(valor("00000009", "05", "161")), "368.00");

    ditos = SalvaNoCadastro(conexao(), L(kId), L("05"), [](TdmServidores&) {});
    EXPECT_FALSE(ditos.join(L("\n")).contains(L("00000009"))) << T(ditos);
}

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

// The thirteenth's payroll run before May: the payer's thirteenth of
// 3.100,00 bears 2.759,00 of an alimony of 3.000,00 typed into it, after
// its INSS (341,00), and the beneficiary, paid 100 % of what it charges
// there, gets 2.759,00. The payer is then dismissed on
// 20/05 and May run: May's run calculates 13/2019 again for him, which pays
// him nothing now, and for the beneficiary with him, who gets nothing.
// The fault: 13/2019 is calculated again for the payer alone, and the
// beneficiary keeps 2.759,00.
TEST_F(PagadorDePensaoEmMaio, TheThirteenthsPayrollCalculatedAgainForThePayerPaysHisBeneficiaryAgain) {
    exec(L("UPDATE SERVIDORES SET DECIMO = 'S' WHERE IDSERVIDOR = ?"), {L(kId)});
    beneficiario("00000009");
    periodo("13", "2019", "ABERTA", "05", "2019", "12", "2019");
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    lancamento(kId, "13", "2019", "760", "N", "D", "3000", 999, 999, 10);
    lancamento("00000009", "13", "2019", "161", "S", "C", "0", 999, 999, 5);
    ASSERT_EQ(roda("13", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(linha(kId, "13", "760")), "760|2759.00|241.00|999/999");
    ASSERT_EQ(T(valor("00000009", "13", "161")), "2759.00");
    demite(kId, "2019-05-20");
    const folha::RelatorioFolha r = roda("05", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(r.decimosRecalculados), "13/2019") << T(r.avisos());
    EXPECT_EQ(T(totais(kId, "13", "2019")), "0.00|0.00|0.00|DEMITIDO");
    EXPECT_EQ(T(valor("00000009", "13", "161")), "0.00") << T(r.avisos());
}

namespace {

// One person (same CPF), May open (31 days): main bond 00000020, salary
// 1.000,00 with 29 absences (pays 64,52), which withholds the person's
// taxes; second bond 00000021, salary 3.100,00.
class PagadorNoSegundoVinculo : public DecimoFixture {
protected:
    static constexpr const char* kPrincipal = "00000020";
    static constexpr const char* kSegundo = "00000021";
    void SetUp() override {
        DecimoFixture::SetUp();
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, PENSAO_TIPO) VALUES ('760', 'PENSÃO"
               " ALIMENTÍCIA', 'D', 10, '01')"));
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, PENSAO_TIPO) VALUES ('161', 'PENSÃO', 'C', 5,"
               " '02')"));
        plano("3100");
        plano("1000", "0002");
        servidor(kPrincipal, "2010-03-01", "222.222.222-22");
        servidor(kSegundo, "2010-03-01", "222.222.222-22", kPrincipal);
        periodo("05", "2019");
        mensal(kPrincipal, "05", "2019", "SIT", "0002", "29");
        mensal(kSegundo, "05", "2019", "SIT");
    }
};

}  // namespace

// Alimony (760) of 2.900,00 on the second bond, onto which the person's
// taxes the main bond cannot bear are moved: the taxes on 3.164,52 (INSS
// 348,10, income tax 68,43), 64,52 of them on the main bond and 352,01 on
// the second, come before the alimony, which is charged as far as the
// second bond's net goes: 3.100,00 - 352,01 = 2.747,99, the rest, 152,01,
// named. A beneficiary paid 100 % of what the payer's alimony charges gets
// 2.747,99, whatever his registration number, in one run, and in the next.
// The fault: he is calculated before the move cuts the alimony, and paid
// 2.900,00 at every run.
TEST_F(PagadorNoSegundoVinculo, AlimonyOnTheBondTheTaxesAreMovedOntoAndItsBeneficiary) {
    lancamento(kSegundo, "05", "2019", "760", "N", "D", "2900", 999, 999, 10);
    for (const char* beneficiario : {"00000009", "00000099"}) {
        SCOPED_TRACE(beneficiario);
        exec(L("DELETE FROM FINANCEIRO WHERE IDEVENTO <> '760'"));
        exec(L("UPDATE FINANCEIRO SET N_VALOR = 2900, N_NAOCOBRADO = NULL"));
        exec(L("DELETE FROM MENSAL WHERE IDSERVIDOR IN ('00000009', '00000099')"));
        exec(L("DELETE FROM SERVIDORES WHERE IDSERVIDOR IN ('00000009', '00000099')"));
        servidor(beneficiario, "2012-03-01", "999.999.999-99");
        exec(L("UPDATE SERVIDORES SET ORIGEM_PENSAO = ? WHERE IDSERVIDOR = ?"), {L(kSegundo), L(beneficiario)});
        mensal(beneficiario, "05", "2019", "");
        lancamento(beneficiario, "05", "2019", "161", "S", "C", "0", 999, 999, 5);
        for (int vez = 0; vez < 2; ++vez) {
            SCOPED_TRACE(vez);
            const folha::RelatorioFolha r = roda("05", "2019");
            ASSERT_EQ(r.desfecho, Desfecho::Concluido);
            EXPECT_EQ(r.calculados, 3);
            EXPECT_EQ(T(soma("'05'", "'998'") + L("|") + soma("'05'", "'999'")), "348.10|68.43") << T(r.avisos());
            EXPECT_EQ(T(linhaDeMaio(kSegundo, "760")), "760|2747.99|152.01") << T(r.avisos());
            EXPECT_EQ(T(liquido(kPrincipal, "05") + L("|") + liquido(kSegundo, "05")), "0.00|0.00") << T(r.avisos());
            EXPECT_EQ(T(r.pensoesNaoCobradas), "00000021 (760 152,01)") << T(r.avisos());
            EXPECT_EQ(T(valor(beneficiario, "05", "161")), "2747.99") << T(r.avisos());
            for (const char* id : {kPrincipal, kSegundo, beneficiario})
                EXPECT_EQ(T(peloFormulario(id, "05")), T(pelaFolha(id, "05"))) << id;
        }
    }
}

}  // namespace test_PensaoPagaComoCobrada
