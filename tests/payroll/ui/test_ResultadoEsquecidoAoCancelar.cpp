// What "Obtêm o Resultado" showed on the employee form lasts while the
// record stays on screen; "Cancelar" drops it, and the record opened again
// shows, and its save writes, what the database holds.
#include "employees/udmServidores.h"
#include "employees/ui/uFrm_Servidores.h"
#include "payroll/ReposicaoFixture.h"
#include "payroll/ui/NosFormularios.h"

namespace test_ResultadoEsquecidoAoCancelar {

namespace {

// The held June (junhoSustado), with what the registry's save asks of him;
// the clerk logged into June.
class ResultadoEsquecidoAoCancelar : public ReposicaoFixture, public NosFormularios {
protected:
    ResultadoEsquecidoAoCancelar() : NosFormularios(banco) {}
    void SetUp() override {
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, CONSIGNADO) VALUES ('751', 'EMPRÉSTIMO',"
               " 'D', 8, 'S')"));
        junhoSustado();
        cadastroCompleto(conexao(), L(kId));
        logaEm("06");
    }
    // The clerk finds him by the simple search and opens him.
    void abre(TFrm_Servidores& f) {
        ASSERT_NO_FATAL_FAILURE(abreNaPesquisa(f, L(kId)));
    }
    // The loan's instalment on screen.
    static QString parcelaNaTela(TFrm_Servidores& f) {
        dataset::DataSet& d = f.dm().cdsFinanceiro();
        for (int r = 0; r < d.recordCount(); ++r)
            if (db::toText(d.valueAt(r, d.fieldByName(L("IDEVENTO")).index())).trimmed() == QLatin1String("751"))
                return db::toText(d.valueAt(r, d.fieldByName(L("I_PRAZO")).index())) + L("/") +
                       db::toText(d.valueAt(r, d.fieldByName(L("I_PRAZOT")).index()));
        return {};
    }
    // Every row of his, every payroll: the events, the period rows' figures,
    // the records of what generations left behind.
    std::string linhasDele() {
        QStringList r = linhas(L("SELECT MES, IDEVENTO, N_VALOR, I_PRAZO, I_PRAZOT, N_NAOCOBRADO FROM FINANCEIRO"
                                 " WHERE IDSERVIDOR = ? ORDER BY ANO, MES, IDEVENTO"),
                               {L(kId)});
        r << linhas(L("SELECT MES, SITUACAO, N_BRUTO, N_DESCONTOS, N_LIQUIDO FROM MENSAL WHERE IDSERVIDOR = ?"
                      " ORDER BY ANO, MES"),
                    {L(kId)});
        r << linhas(L("SELECT * FROM LANCAMENTOS_DEIXADOS WHERE IDSERVIDOR = ? ORDER BY 1, 2, 3, 4"), {L(kId)});
        return r.join(u'\n').toStdString();
    }
};

}  // namespace

// June held ("SUSTADO"), its generation's loan brought back: the button
// shows the loan at 4/10; the clerk cancels. June's run stores 4/10. The
// same window opens him again, only his telephone changed, and saves: June
// stays as its run left it, the loan at 4/10, each instalment charged once.
// The fault: the save took June's 4/10 on screen for what the button had
// shown and wrote back what was typed under it, 3/10: instalment 3 charged
// by May and by June.
TEST_F(ResultadoEsquecidoAoCancelar, TheSaveAfterCancelarWritesWhatTheRecordOpenedAgainHolds) {
    TFrm_Servidores f(nullptr);
    f.show();
    abre(f);
    click(&f, "Botao_Alterar");
    click(&f, "BCalculo");
    EXPECT_EQ(parcelaNaTela(f), L("4/10"));
    click(&f, "Botao_Cancelar");

    calculaMes(L("06"));
    ASSERT_EQ(parcelasDe("06"), "200 1/1; 751 4/10");
    const std::string pelaFolha = linhasDele();

    abre(f);
    click(&f, "Botao_Alterar");
    pagina(&f, "C14");
    digita(&f, "C14", L("3333-4444"));
    click(&f, "Botao_Salvar");
    const std::string disse = dialogos->shown.join(L(" / ")).toStdString();
    ASSERT_EQ(linhas(L("SELECT FONE FROM SERVIDORES WHERE IDSERVIDOR = ?"), {L(kId)}), QStringList{L("3333-4444")}) << disse;
    EXPECT_EQ(parcelasDe("06"), "200 1/1; 751 4/10") << disse;
    EXPECT_EQ(linhasDele(), pelaFolha) << disse;
    for (int k : {3, 4}) EXPECT_EQ(vezesNoAno(kId, "751", k), 1) << k;
}

// The button shows June's loan at 4/10; June is closed at another station
// before the clerk saves: the save is refused, writing nothing, and the
// screen keeps what the button showed. June opened again, he saves from the
// same screen: June is left as its run leaves it (the loan at 4/10, each
// instalment charged once), and June's run afterwards changes nothing.
TEST_F(ResultadoEsquecidoAoCancelar, ASaveRefusedForAPayrollClosedMeanwhileAndSavedOnceReopenedLeavesWhatTheRunLeaves) {
    TFrm_Servidores f(nullptr);
    f.show();
    abre(f);
    click(&f, "Botao_Alterar");
    click(&f, "BCalculo");
    ASSERT_EQ(parcelaNaTela(f), L("4/10"));
    const std::string antes = linhasDele();
    exec(L("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = '06' AND ANO = '2019'"));
    dialogos->shown.clear();
    click(&f, "Botao_Salvar");
    EXPECT_EQ(dialogos->shown, QStringList{L("Atenção, folha 06/2019 fechada em outra estação depois que o servidor"
                                             " foi aberto; nada foi gravado.")});
    EXPECT_EQ(linhasDele(), antes);
    EXPECT_TRUE(f.dados().isEditing());
    EXPECT_EQ(parcelaNaTela(f), L("4/10"));

    exec(L("UPDATE PARAMETROS SET SITUACAO = 'ABERTA' WHERE MES = '06' AND ANO = '2019'"));
    dialogos->shown.clear();
    click(&f, "Botao_Salvar");
    const std::string disse = dialogos->shown.join(L(" / ")).toStdString();
    EXPECT_FALSE(f.dados().isEditing()) << disse;
    EXPECT_EQ(parcelasDe("06"), "200 1/1; 751 4/10") << disse;
    const std::string gravado = linhasDele();
    calculaMes(L("06"));
    EXPECT_EQ(linhasDele(), gravado) << disse;
    for (int k : {3, 4}) EXPECT_EQ(vezesNoAno(kId, "751", k), 1) << k;
}

}  // namespace test_ResultadoEsquecidoAoCancelar
