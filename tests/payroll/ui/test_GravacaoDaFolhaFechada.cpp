// The employee form open on an open payroll, the payroll closed in
// "Parâmetros" at another station meanwhile: the save reads the payroll's
// state in its own transaction and is refused, writing nothing.
#include <QLineEdit>

#include "payroll/ui/ServidoresNaFolhaFixture.h"

namespace test_GravacaoDaFolhaFechada {

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

class GravacaoDaFolhaFechada : public ServidoresNaFolhaFixture {
protected:
    static QStringList banco() {
        return tudo() + rows(L("SELECT IDSERVIDOR, MES, IDEVENTO, N_VALOR, REFERENCIA FROM FINANCEIRO ORDER BY 1, 2, 3")) +
               rows(L("SELECT IDSERVIDOR, MES, N_FALTAS, N_BRUTO, N_DESCONTOS, N_LIQUIDO FROM MENSAL ORDER BY 1, 2"));
    }
};

}  // namespace

// 01/2019 open when the clerk opens 00000005 and types 2 days of absence;
// closed at another station before he saves. The fault: the closed payroll
// gained his absences and the taxes they change, and nothing was said. The
// save is refused, naming the payroll; nothing is written; what he typed
// stays on screen, in editing.
TEST_F(GravacaoDaFolhaFechada, ASaveOfAPayrollClosedElsewhereSinceTheFormOpenedIsRefusedWritingNothing) {
    servidorGravado(L("00000005"), L("0001"));
    TFrm_Servidores f(nullptr);
    f.show();
    f.module().openRecord(L("00000005"));
    f.Botao_AtivaDesativaClick();
    click(&f, "Botao_Alterar");
    type(&f, "C81", L("2,00"));
    exec(L("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = '01' AND ANO = '2019'"));
    const QStringList antes = banco();

    click(&f, "Botao_Salvar");
    EXPECT_EQ(dialogs_->shown, QStringList{L("Atenção, folha 01/2019 fechada em outra estação depois que o servidor"
                                             " foi aberto; nada foi gravado.")});
    EXPECT_EQ(banco(), antes);
    EXPECT_TRUE(f.dados().isEditing());
    EXPECT_EQ(f.dm().cdsMensal().fieldByName(L("N_FALTAS")).asDecimal(), Decimal::parse(L("2")));
    EXPECT_EQ(child<QLineEdit>(&f, "C81")->text(), L("2,00"));
}

}  // namespace test_GravacaoDaFolhaFechada
