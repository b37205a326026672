// A deduction left out of a dismissal month and named for the clerk to
// charge elsewhere, charged by that month once the dismissal goes, or handed
// by it to the next month once the dismissal moves: named.
#include "payroll/CalculoUmServidor.h"
#include "payroll/DecimoFixture.h"
#include "payroll/SalvaNoCadastro.h"

namespace test_AuditoriaDescontoNomeado {

using folha::Desfecho;
using folha::Processamento;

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
        {"moved to 20/06 by the employee form's save", "2019-06-20", false, true, "a folha seguinte"},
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

}  // namespace test_AuditoriaDescontoNomeado
