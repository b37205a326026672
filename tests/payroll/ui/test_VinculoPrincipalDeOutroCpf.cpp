// The employee form refuses a "Vínculo Principal" the CPF does not bear: a
// bond naming a main bond of another CPF, or a CPF changed on either side of
// a link. The run gathers a person's bonds under one CPF; saved, such a link
// would have each bond taxed on its own with nothing said. Refused, nothing
// is written and what the clerk typed stays on screen.
#include <QLineEdit>

#include "payroll/ui/ServidoresNaFolhaFixture.h"
#include "platform/ui/LookupDialog.h"
#include "support/WhenModal.h"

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

// Each case's three bonds of one CPF, 00000M06 the main bond, 00000M05 naming
// it, 00000M07 naming none. The run gathers a person's bonds in a main bond
// that names none: a chain of them would leave whose person each bond is to
// be guessed, and the run takes the bond at its end apart. The clerk picks a
// main bond in the form's lookup, or types the CPF again unchanged on a
// record a chain was saved with before this check, and saves.
TEST_F(VinculoPrincipalDeOutroCpf, AChainOfMainBondsIsRefusedNamingTheBondsAndWritingNothing) {
    const struct {
        const char* nome;
        char m;                  // the cases' registrations differ by it
        const char* aberto;      // the record the clerk saves (its last two digits)
        const char* escolhido;   // picked in the lookup; otherwise the CPF typed again
        bool encadeadoAntes;     // 00000M07 saved naming 00000M05
        const char* esperado;
    } casos[] = {
        // The lookup offers no second bond: there is nothing to pick, nor to save.
        {"a bond naming a second bond", '1', "07", "05", false, nullptr},
        {"a main bond given a main bond while another names it", '2', "06", "07", false,
         "Atenção, vínculos que têm 00000206 como Vínculo Principal: 00000205. Com Vínculo Principal, 00000206"
         " deixaria de reuni-los: corrija antes o Vínculo Principal deles, ou deixe o de 00000206 em branco; nada foi"
         " gravado."},
        {"a chain saved before, its middle bond saved again", '3', "05", nullptr, true,
         "Atenção, vínculos que têm 00000305 como Vínculo Principal: 00000307. Com Vínculo Principal, 00000305"
         " deixaria de reuni-los: corrija antes o Vínculo Principal deles, ou deixe o de 00000305 em branco; nada foi"
         " gravado."},
        {"a chain saved before, its last bond saved again", '4', "07", nullptr, true,
         "Atenção, o Vínculo Principal de 00000407, 00000405, é vínculo secundário de 00000406. O Vínculo Principal"
         " reúne os vínculos do servidor num vínculo sem Vínculo Principal: informe 00000406 como Vínculo Principal;"
         " nada foi gravado."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto id = [&](const char* fim) { return L("00000") + QLatin1Char(c.m) + L(fim); };
        for (const char* fim : {"05", "06", "07"}) servidorGravado(id(fim), L("0001"));
        exec(L("UPDATE SERVIDORES SET VINCULO_PRINCIPAL = ? WHERE IDSERVIDOR = ?"), {id("06"), id("05")});
        if (c.encadeadoAntes)
            exec(L("UPDATE SERVIDORES SET VINCULO_PRINCIPAL = ? WHERE IDSERVIDOR = ?"), {id("05"), id("07")});
        TFrm_Servidores f(nullptr);
        f.show();
        f.module().openRecord(id(c.aberto));
        f.Botao_AtivaDesativaClick();
        click(&f, "Botao_Alterar");
        if (c.escolhido) {
            const QString escolhido = id(c.escolhido);
            const bool oferecido = c.esperado != nullptr;
            auto escolheu = whenModal<ui::LookupDialog>([escolhido, oferecido](ui::LookupDialog* d) {
                EXPECT_EQ(d->cdsPesquisa().locate(L("IDSERVIDOR"), escolhido), oferecido);
                if (oferecido)
                    d->DBGrid1DblClick();
                else
                    d->reject();
            });
            click(&f, "SpeedButton17");
            ASSERT_TRUE(*escolheu);
            if (!oferecido) {
                EXPECT_TRUE(f.dados().fieldByName(L("VINCULO_PRINCIPAL")).asString().isEmpty());
                click(&f, "Botao_Cancelar");
                continue;
            }
            ASSERT_EQ(f.dados().fieldByName(L("VINCULO_PRINCIPAL")).asString(), escolhido);
        } else {
            type(&f, "C2J", L("11144477735"));
        }
        const QStringList antes = banco();
        dialogs_->shown.clear();

        click(&f, "Botao_Salvar");
        EXPECT_EQ(dialogs_->shown, QStringList{L(c.esperado)});
        EXPECT_EQ(banco(), antes);
        EXPECT_TRUE(f.dados().isEditing());
        click(&f, "Botao_Cancelar");
    }
}

// 00000006 is the main bond 00000005 and 00000017 name, all of one CPF.
// Deleted, it would leave them naming a bond no longer in the registry,
// which gathers them into one person whatever CPF either is given later:
// the form refuses to delete it, naming them, and deletes nothing. Once they
// name no main bond, it deletes him.
TEST_F(VinculoPrincipalDeOutroCpf, AMainBondOthersNameIsNotDeleted) {
    for (const char* id : {"00000006", "00000005", "00000017"}) servidorGravado(L(id), L("0001"));
    exec(L("UPDATE SERVIDORES SET VINCULO_PRINCIPAL = '00000006' WHERE IDSERVIDOR IN ('00000005', '00000017')"));
    TFrm_Servidores f(nullptr);
    f.show();
    f.module().openRecord(L("00000006"));
    f.Botao_AtivaDesativaClick();
    const QStringList antes = banco();
    dialogs_->shown.clear();
    dialogs_->answers = {true};
    click(&f, "Botao_Excluir");
    EXPECT_EQ(dialogs_->shown.value(1),
              L("Atenção, vínculos que têm 00000006 como Vínculo Principal: 00000005, 00000017. Excluído, 00000006"
                " deixaria de reuni-los: corrija antes o Vínculo Principal deles; nada foi excluído."));
    EXPECT_EQ(banco(), antes);

    exec(L("UPDATE SERVIDORES SET VINCULO_PRINCIPAL = NULL"));
    dialogs_->shown.clear();
    dialogs_->answers = {true};
    click(&f, "Botao_Excluir");
    EXPECT_EQ(rows(L("SELECT IDSERVIDOR FROM SERVIDORES WHERE IDSERVIDOR = '00000006'")), QStringList{});
}

}  // namespace test_VinculoPrincipalDeOutroCpf
