// The thirteenth's payroll holding a person for want of 205, followed
// through the forms as the clerk does it, offscreen: 205 registered as the
// hold tells him, then posted for him on the employee form logged into
// 13/2019 and saved, instead of running the payroll again.
#include <QLineEdit>

#include "employees/ui/uFrm_Servidores.h"
#include "payroll/DecimoFechadoFixture.h"
#include "payroll/ui/NosFormularios.h"
#include "platform/ui/LookupDialog.h"
#include "support/WhenModal.h"

namespace test_DecimoSustadoNosFormularios {

namespace {

class DecimoSustadoNosFormularios : public DecimoFechadoFixture, public NosFormularios {
protected:
    DecimoSustadoNosFormularios() : NosFormularios(banco) {}
};

}  // namespace

// An advance of 1.550,00 typed into June (INSS 124,00), no 205 in the
// registry: 13/2019 holds him. 205 registered as the README says (debit,
// automatic, event 200 its base); in "Servidores", logged into 13/2019, the
// employee found, "&Alterar", "Financeiro", "Lançar &Débito", 205 chosen in
// the list (automatic, it opens no dialog), "&Salvar": the save's turn
// pays him 200 3.100,00 and 205 1.550,00 and withholds 217,00 and 64,13, the
// year's 341,00 and 64,13 less June's; "Parâmetros" closes 13/2019.
TEST_F(DecimoSustadoNosFormularios, A205PostedOnTheEmployeeFormReleasesTheHeldPersonWithTheYearsFigures) {
    sem205();
    prepara(NoAno::Adiantamento);
    logaEm("13");
    const folha::RelatorioFolha r = calculaMes(L("13"), folha::Processamento::Decimo);
    ASSERT_EQ(T(r.decimosSem205), "00000005 (1.550,00)") << qPrintable(r.avisos());
    exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, AUTOMATICO, PRIORIDADE) VALUES ('205',"
           " 'ADIANTAMENTO DO DÉCIMO', 'D', 'S', 2)"));
    exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('205', '200')"));
    cadastroCompleto(conexao(), L(kId));
    dialogos->shown.clear();
    {
        TFrm_Servidores f(nullptr);
        f.show();
        ASSERT_NO_FATAL_FAILURE(abreNaPesquisa(f, L(kId)));
        click(&f, "Botao_Alterar");
        pagina(&f, "TabSheet4");
        auto lookup = whenModal<ui::LookupDialog>([](ui::LookupDialog* d) {
            d->cdsPesquisa().locate(QStringLiteral("IDEVENTO"), QStringLiteral("205"));
            d->DBGrid1DblClick();
        });
        click(&f, "Evento_Debito");
        EXPECT_TRUE(*lookup);
        click(&f, "Botao_Salvar");
    }
    const QString ditos = dialogos->shown.join(L(" / "));
    EXPECT_EQ(linhas(L("SELECT COUNT(*) FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = '13' AND IDEVENTO = '205'"),
                     {L(kId)}),
              QStringList{L("1")})
        << qPrintable(ditos);
    EXPECT_EQ(doDecimo(), "06: 200 1550.00 995 124.00 | 13: 200 3100.00 205 1550.00 998 217.00 999 64.13")
        << qPrintable(ditos) << " | " << emCadaFolha();
    EXPECT_EQ(recusa("13"), QString()) << qPrintable(ditos);
    const std::string noAno = pagoNoAno({L(kId)});
    EXPECT_EQ(noAno, "3100.00|341.00|64.13");
}

}  // namespace test_DecimoSustadoNosFormularios
