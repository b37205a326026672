// The employee form refuses a "Vínculo Principal" the CPF does not bear: a
// bond naming a main bond of another CPF, or a CPF changed on either side of
// a link. The run gathers a person's bonds under one CPF; saved, such a link
// would have each bond taxed on its own with nothing said. Refused, nothing
// is written and what the clerk typed stays on screen.
#include <QLineEdit>

#include "payroll/ui/ServidoresNaFolhaFixture.h"

namespace test_VinculoPrincipalDeOutroCpf {

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

class VinculoPrincipalDeOutroCpf : public ServidoresNaFolhaFixture {
protected:
    static QStringList banco() {
        return tudo() + rows(L("SELECT IDSERVIDOR, CPF, VINCULO_PRINCIPAL FROM SERVIDORES ORDER BY 1")) +
               rows(L("SELECT IDSERVIDOR, MES, IDEVENTO, N_VALOR FROM FINANCEIRO ORDER BY 1, 2, 3"));
    }
};

}  // namespace

// Each case's two bonds of CPF 111.444.777-35, the second naming the first
// as its main bond. The form's lookup offers bonds of the record's CPF
// alone; the link is parted by a CPF typed afterwards on either side, or was
// saved parted before this check (the main bond's CPF changed then). The
// clerk types the CPF on one of them and saves.
TEST_F(VinculoPrincipalDeOutroCpf, ALinkTheCpfDoesNotBearIsRefusedNamingTheBondsAndWritingNothing) {
    const struct {
        const char* nome;
        const char *principal, *segundo;
        const char* cpfDoPrincipal;   // saved before the form opens
        bool noPrincipal;             // typed on the main bond's record; otherwise on the second's
        const char* digitado;
        const char* mostrado;
    } casos[] = {
        {"the main bond's CPF typed, parting the bond that names it", "00000006", "00000005", "111.444.777-35", true,
         "52998224725", "529.982.247-25"},
        {"the second bond's CPF typed, parting it from its main bond", "00000016", "00000015", "111.444.777-35", false,
         "52998224725", "529.982.247-25"},
        {"a link saved parted, its CPF typed again unchanged", "00000026", "00000025", "529.982.247-25", false,
         "11144477735", "111.444.777-35"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        servidorGravado(L(c.principal), L("0001"));
        servidorGravado(L(c.segundo), L("0001"));
        exec(L("UPDATE SERVIDORES SET VINCULO_PRINCIPAL = ? WHERE IDSERVIDOR = ?"), {L(c.principal), L(c.segundo)});
        exec(L("UPDATE SERVIDORES SET CPF = ? WHERE IDSERVIDOR = ?"), {L(c.cpfDoPrincipal), L(c.principal)});
        TFrm_Servidores f(nullptr);
        f.show();
        f.module().openRecord(L(c.noPrincipal ? c.principal : c.segundo));
        f.Botao_AtivaDesativaClick();
        click(&f, "Botao_Alterar");
        type(&f, "C2J", L(c.digitado));
        const QStringList antes = banco();
        dialogs_->shown.clear();

        click(&f, "Botao_Salvar");
        EXPECT_EQ(dialogs_->shown,
                  QStringList{L("Atenção, Vínculo Principal de outro CPF: %1 (%2). O Vínculo Principal reúne só os"
                                " vínculos do mesmo CPF: corrija o Vínculo Principal ou o CPF; nada foi gravado.")
                                  .arg(L(c.segundo), L(c.principal))});
        EXPECT_EQ(banco(), antes);
        EXPECT_TRUE(f.dados().isEditing());
        EXPECT_EQ(child<QLineEdit>(&f, "C2J")->text(), L(c.mostrado));
    }
}

}  // namespace test_VinculoPrincipalDeOutroCpf
