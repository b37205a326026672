// What the thirteenth's payrolls tell the clerk, followed through the forms
// as he does it, offscreen. What a closed one names for a complementary
// payroll to pay: the period row typed in "Parâmetros", the complementary
// payroll generated, event 200 posted on the employee form with the amount
// named, and that payroll run. One that holds someone: "Parâmetros" does not
// close it.
#include <QComboBox>
#include <QLineEdit>

#include "employees/ui/uFrm_Lancamento.h"
#include "employees/ui/uFrm_Servidores.h"
#include "payroll/DecimoFechadoFixture.h"
#include "payroll/ui/NosFormularios.h"
#include "payroll/ui/uFrm_AtualizarFolha.h"
#include "platform/ui/LookupDialog.h"
#include "rules/ui/uFrm_Parametros.h"
#include "support/WhenModal.h"

namespace test_DecimoNomeadoPagoNosFormularios {

namespace {

using folha::Processamento;

class DecimoNomeadoPagoNosFormularios : public DecimoFechadoFixture, public NosFormularios {
protected:
    DecimoNomeadoPagoNosFormularios() : NosFormularios(banco) {}

    // A "Gerar/Atualizar Folha de Pagamento" item on the working period, as
    // the menu item opens it (its kind of run set, the run form activated)
    // and its button clicked: what the run told him.
    folha::RelatorioFolha folha(Processamento item) {
        Global().TipoProcessamento = item;
        Global().AtualizacaoAutomatica = false;
        TFrm_AtualizarFolha f;
        f.FormActivate();
        click(&f, "Botao_Atualiza");
        EXPECT_EQ(f.ultimoRelatorio().desfecho, folha::Desfecho::Concluido) << qPrintable(dialogos->shown.join(L(" / ")));
        return f.ultimoRelatorio();
    }
};

// Born in June with the birth month's thirteenth (June paid 3.100,00 and
// 13/2019 took it back by 205), 13/2019 closed; the birth month's thirteenth
// then switched off in June and June run: June names "13/2019 00000005 (200
// 3.100,00)" for a complementary payroll to pay. The clerk, as the README
// tells him: in "Parâmetros" the row of 14/2019 (generated from 07/2019,
// SEFIP month 07/2019, "ABERTA", dated); logged into 14/2019, "Gerar Folha
// de Pagamento - Complementar"; in "Servidores" the employee found by the
// simple search, "&Alterar", "Financeiro", "Lançar &Crédito", event 200
// chosen in the list, the dialog's "Valor" typed with the amount named,
// "&Lançar", "&Salvar"; then "Atualizar Folha de Pagamento". The 200 stays
// his own at 3.100,00, 1 of 1, paid ("ATIVO", in his gross and net), never
// named as a 200 left without an amount; June run again names nothing more,
// and the year pays his thirteenth once.
// The fault: the credit posting of 200 opened no dialog and stored it
// automatic at 0,00, which the run kept at 0,00 and named "lançado sem
// valor": the amount named could not be paid through the forms.
TEST_F(DecimoNomeadoPagoNosFormularios, TheAmountAClosedThirteenthNamesIsPaidThroughTheFormsOfAComplementaryPayroll) {
    prepara(NoAno::Aniversario, [this] { cadastroCompleto(conexao(), L(kId)); });
    decimoDaPessoa();
    fechaSePuder("13");
    ASSERT_TRUE(fechada("13"));
    exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'N' WHERE IDSERVIDOR = ? AND MES = '06'"), {L(kId)});
    const QString nomeado = L("13/2019 00000005 (200 3.100,00)");
    ASSERT_EQ(calculaMes(L("06")).decimosAPagar, QStringList{nomeado});

    logaEm("07");
    {
        TFrm_Parametros p(nullptr);
        p.show();
        click(&p, "Botao_Novo");
        digita(&p, "K1", L("14"));
        digita(&p, "K2", L("2019"));
        digita(&p, "C1", L("COMPLEMENTAR"));
        digita(&p, "C2", L("07"));
        digita(&p, "C3", L("2019"));
        digita(&p, "C4", L("07"));
        digita(&p, "C5", L("2019"));
        digita(&p, "C7", L("31072019"));
        click(&p, "Botao_Salvar");
    }
    ASSERT_TRUE(dialogos->shown.isEmpty()) << qPrintable(dialogos->shown.join(L(" / ")));
    ASSERT_EQ(linhas(L("SELECT MES_INFORMACAO, ANO_INFORMACAO, MES_SEFIP, ANO_SEFIP, SITUACAO FROM PARAMETROS"
                       " WHERE MES = '14' AND ANO = '2019'")),
              QStringList{L("07|2019|07|2019|ABERTA")});

    logaEm("14");
    folha(Processamento::Complementar);
    ASSERT_FALSE(totais(kId, "14", "2019").isEmpty()) << qPrintable(dialogos->shown.join(L(" / ")));

    dialogos->shown.clear();
    QStringList dialogo;
    {
        TFrm_Servidores f(nullptr);
        f.show();
        ASSERT_NO_FATAL_FAILURE(abreNaPesquisa(f, L(kId)));
        click(&f, "Botao_Alterar");
        pagina(&f, "TabSheet4");
        auto lookup = whenModal<ui::LookupDialog>([](ui::LookupDialog* d) {
            d->cdsPesquisa().locate(QStringLiteral("IDEVENTO"), QStringLiteral("200"));
            d->DBGrid1DblClick();
        });
        auto lancamento = whenModal<TFrm_Lancamento>([&dialogo](TFrm_Lancamento* d) {
            for (const char* e : {"E_Quantidade", "E_Valor", "E_Prazo", "E_Prazo_Total"})
                dialogo << d->findChild<QLineEdit*>(QString::fromLatin1(e))->text();
            digita(d, "E_Valor", L("3.100,00"));
            click(d, "BitBtn1");
        });
        click(&f, "Evento_Credito");
        EXPECT_TRUE(*lookup);
        ASSERT_TRUE(*lancamento) << "Lançar Crédito of 200 in 14/2019 opened no dialog";
        click(&f, "Botao_Salvar");
    }
    // The dialog starts at 1 of 1: a thirteenth is paid once.
    EXPECT_EQ(dialogo, (QStringList{L("0,00"), L("0,00"), L("1"), L("1")}));
    const QString salvar = dialogos->shown.join(L(" / "));
    EXPECT_FALSE(salvar.contains(L("lançado sem valor"))) << qPrintable(salvar);
    const QString digitado = L("N|3100.00|1|1");
    const QString linha200 = L("SELECT AUTOMATICA, N_VALOR, I_PRAZO, I_PRAZOT FROM FINANCEIRO WHERE IDSERVIDOR = ?"
                               " AND MES = '14' AND ANO = '2019' AND IDEVENTO = '200'");
    EXPECT_EQ(linhas(linha200, {L(kId)}), QStringList{digitado}) << qPrintable(salvar);
    // The save paid it already.
    EXPECT_TRUE(totais(kId, "14", "2019").startsWith(L("3100.00|"))) << qPrintable(totais(kId, "14", "2019"));

    dialogos->shown.clear();
    const folha::RelatorioFolha r = folha(Processamento::Atualizar);
    const QString run = dialogos->shown.join(L(" / "));
    EXPECT_TRUE(r.decimosNaoCalculados.isEmpty()) << qPrintable(run);
    EXPECT_FALSE(run.contains(L("lançado sem valor"))) << qPrintable(run);
    EXPECT_EQ(linhas(linha200, {L(kId)}), QStringList{digitado}) << qPrintable(run);
    const QStringList t = totais(kId, "14", "2019").split(u'|');
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(t[0], L("3100.00")) << qPrintable(run);
    EXPECT_EQ(t[3], L("ATIVO")) << qPrintable(run);
    const Decimal bruto = Decimal::parse(t[0]), descontos = Decimal::parse(t[1]), liquido = Decimal::parse(t[2]);
    EXPECT_EQ(liquido, bruto - descontos);
    EXPECT_TRUE(liquido > Decimal::fromCents(0)) << qPrintable(t.join(u'|'));

    // A later run of a month of the year names it no more; the year paid his thirteenth once.
    logaEm("06");
    dialogos->shown.clear();
    const folha::RelatorioFolha junho = folha(Processamento::Atualizar);
    EXPECT_FALSE(junho.decimosAPagar.join(u' ').contains(L("00000005"))) << qPrintable(junho.avisos());
    EXPECT_FALSE(dialogos->shown.join(u' ').contains(nomeado)) << qPrintable(dialogos->shown.join(L(" / ")));
    EXPECT_EQ(declarado(), "00000005 3100.00") << doAno();
}

// Born in June with the birth month's thirteenth paid by June, and no 205
// in the registry: 13/2019, run on its form, holds him and says why. The
// clerk closes it in "Parâmetros" as the README tells (logged into 13/2019,
// "&Alterar", "Situação da Folha" FECHADA, "&Salvar"): refused, in the words
// of the hold, and still open. 205 registered and 13/2019 run again on its
// form, the same steps close it.
// The fault: 13/2019 paid the thirteenth again, said nothing, and closed.
TEST_F(DecimoNomeadoPagoNosFormularios, ParametrosRefusesToCloseTheThirteenthsPayrollWhileItHoldsSomeoneForWantOf205) {
    exec(L("DELETE FROM EVENTOS_BASE WHERE IDEVENTO = '205'"));
    exec(L("DELETE FROM EVENTOS WHERE IDEVENTO = '205'"));
    prepara(NoAno::Aniversario);
    logaEm("13");
    folha(Processamento::Decimo);
    EXPECT_TRUE(dialogos->shown.join(u' ').contains(
        L("não cadastrado: 00000005 (3.100,00). Cadastre-o em \"Financeiro\" → \"Eventos\"")))
        << qPrintable(dialogos->shown.join(L(" / ")));
    EXPECT_EQ(totais(kId, "13", "2019"), L("0.00|0.00|0.00|SUSTADO"));
    auto fechaNoFormulario = [this] {
        dialogos->shown.clear();
        TFrm_Parametros p(nullptr);
        p.show();
        EXPECT_EQ(child<QLineEdit>(&p, "K1")->text(), L("13"));
        click(&p, "Botao_Alterar");
        auto* situacao = child<QComboBox>(&p, "C6");
        situacao->setFocus();
        QTest::keyClick(situacao, Qt::Key_Down);
        EXPECT_EQ(situacao->currentText(), L("FECHADA"));
        click(&p, "Botao_Salvar");
        return dialogos->shown.join(L(" / ")).toStdString();
    };
    EXPECT_EQ(fechaNoFormulario(),
              "Atenção, servidores sustados nesta folha a quem o ano já pagou parte do décimo terceiro, que o evento 205"
              " desconta, não cadastrado: 00000005. Cadastre-o em \"Financeiro\" → \"Eventos\" e calcule esta folha"
              " outra vez antes de fechá-la, para que o décimo terceiro seja pago uma só vez.");
    EXPECT_FALSE(fechada("13"));

    exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, AUTOMATICO, PRIORIDADE) VALUES ('205',"
           " 'ADIANTAMENTO DO DÉCIMO', 'D', 'S', 2)"));
    exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('205', '200')"));
    dialogos->shown.clear();
    folha(Processamento::Atualizar);
    EXPECT_FALSE(dialogos->shown.join(u' ').contains(L("205"))) << qPrintable(dialogos->shown.join(L(" / ")));
    EXPECT_EQ(doDecimo(), "06: 200 3100.00 995 341.00 996 64.13 | 13: 200 3100.00 205 3100.00");
    EXPECT_EQ(fechaNoFormulario(), "");
    EXPECT_TRUE(fechada("13"));
}

}  // namespace

}  // namespace test_DecimoNomeadoPagoNosFormularios
