// The cost-centre registry: a new centre defaulted to the organisation's own
// unit, the unit picked from the profile's list only while editing, the save
// refused without a whole unit CNPJ, and the FUNDEB share on its own tab.
#include <QComboBox>
#include <QTabWidget>

#include "core/uGlobal.h"
#include "platform/ui/DataControls.h"
#include "registries/CadastrosFixture.h"
#include "registries/udmCentros.h"
#include "registries/ui/uFrm_Centros.h"

namespace test_Centros {

namespace {

// The positions matter, not the dashes. Counting from 1, the code takes characters 1 to 4, the
// kind 8 and 9, the CNPJ 13 to 30, and the name starts at 34. A one-letter kind is padded to two,
// hence the double space before the CNPJ; changing the spacing would shift every later part.
const QString kUnidade1 = QStringLiteral("0001 - P -  12.345.678/0001-90 - PREFEITURA MUNICIPAL");
const QString kUnidade2 = QStringLiteral("0002 - F -  98.765.432/0001-10 - FUNDO MUNICIPAL DE SAUDE");
// Kind as the list holds it (two characters) and the name after it.
const QString kTipo1 = QStringLiteral("P "), kNome1 = QStringLiteral("PREFEITURA MUNICIPAL");
const QString kTipo2 = QStringLiteral("F "), kNome2 = QStringLiteral("FUNDO MUNICIPAL DE SAUDE");
const QString kSelecione = QStringLiteral("Atenção, selecione Unidade Autônoma!");

// Global() is shared by the whole program and some tests change it, emptying the CNPJ or
// shortening the list. SetUp therefore writes all three values again before each test, so that
// none depends on what ran earlier.
class Centros : public CadastrosFixture {
protected:
    void SetUp() override {
        CadastrosFixture::SetUp();
        exec(QStringLiteral("DELETE FROM CENTROS"));
        Global().CNPJOrgao = QStringLiteral("12.345.678/0001-90");
        Global().CodigoUAPadrao = QStringLiteral("0001");
        // The window puts a blank item before these two, so in the list index 1 is the first unit
        // and index 2 the second.
        Global().ListaUnidades = QStringList{kUnidade1, kUnidade2};
    }
    static QStringList centros() {
        return rows(QStringLiteral("SELECT IDCENTRO, CENTRO, CODIGO_UA, CNPJ_UA, SIOPE, DIGITADO FROM CENTROS ORDER BY 1"));
    }
    // The clerk's pick in the list (also of the item already shown).
    static void escolhe(QComboBox* c, int i) {
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is
        // sent by hand. Without it the list would show the item but the form would not hear of the
        // pick.
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
};

// An empty text gives empty parts, and a text that ends early gives what it has: "11.222.333/0001"
// comes back as it stands, without a name, and is not complete. In the last case the name starts
// at character 34, so 150 of the 160 letters fit up to 183.
TEST(UnidadeAutonoma, CodeKindCNPJAndNameComeFromFixedPositions) {
    const struct {
        QString texto, codigo, cnpj, tipo, nome;
        bool completa;
    } casos[] = {{kUnidade1, QStringLiteral("0001"), QStringLiteral("12.345.678/0001-90"), kTipo1, kNome1, true},
                 {kUnidade2, QStringLiteral("0002"), QStringLiteral("98.765.432/0001-10"), kTipo2, kNome2, true},
                 {QString(), QString(), QString(), QString(), QString(), false},
                 {QStringLiteral("0003 - X -  11.222.333/0001"), QStringLiteral("0003"), QStringLiteral("11.222.333/0001"),
                  QStringLiteral("X "), QString(), false},
                 // The name runs to character 183 and no further.
                 {QStringLiteral("0004 - 02 - 11.222.333/0001-44 - ") + QString(160, u'N'), QStringLiteral("0004"),
                  QStringLiteral("11.222.333/0001-44"), QStringLiteral("02"), QString(150, u'N'), true}};
    for (const auto& c : casos) {
        const UnidadeAutonoma u = UnidadeDaLista(c.texto);
        EXPECT_EQ(u.codigo, c.codigo);
        EXPECT_EQ(u.cnpj, c.cnpj);
        EXPECT_EQ(u.tipo, c.tipo);
        EXPECT_EQ(u.nome, c.nome);
        EXPECT_EQ(UnidadeCompleta(u.cnpj), c.completa) << c.texto.toStdString();
    }
}

// A new centre: what the clerk does with the unit list, and what the save does.
struct NovoCentro {
    const char* nome;
    const char* codigo;
    int unidade;            // -1: the list untouched
    const char* cnpjOrgao;  // the profile's CNPJ
    int fundeb;             // -1: no share picked
    const char* mensagem;   // nullptr: saved
    const char* gravado;
};

class CentrosNovo : public Centros, public ::testing::WithParamInterface<NovoCentro> {};

// Each case sets the profile, creates a centre and optionally picks a unit and a share. The save
// must either store the unit's code and CNPJ together or refuse and write nothing.
TEST_P(CentrosNovo, SaveNeedsAWholeUnitCNPJ) {
    const NovoCentro c = GetParam();
    // Must come before Novo, which fills the new record's unit from the profile.
    Global().CNPJOrgao = QString::fromLatin1(c.cnpjOrgao);
    TFrm_Centros f(nullptr);
    f.show();
    click(&f, "Botao_Novo");
    // The default code appears even when the profile's CNPJ is empty, so a code alone does not let
    // the save through, as PerfilVazio shows.
    EXPECT_EQ(child<QLineEdit>(&f, "semmudar")->text(), QStringLiteral("0001"));
    type(&f, "K1", QString::fromLatin1(c.codigo));
    type(&f, "C1", QStringLiteral("educacao"));
    if (c.unidade >= 0) escolhe(child<QComboBox>(&f, "Campo1"), c.unidade);
    // Only the signal is sent and the list's current item is not moved, so the share comes from
    // the index in the signal: 0 stores 40 and 1 stores 60.
    if (c.fundeb >= 0) child<QComboBox>(&f, "C70")->activated(c.fundeb);
    click(&f, "Botao_Salvar");
    if (c.mensagem) {
        EXPECT_EQ(dialogs_->shown, QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(f.dados().state(), dataset::State::Insert);
        // The focus goes to the code field for both messages, also when it is the unit that is
        // missing.
        EXPECT_TRUE(focused(&f, "K1"));
        EXPECT_TRUE(centros().isEmpty());
    } else {
        EXPECT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(centros(), QStringList{QString::fromUtf8(c.gravado).arg(stamp())});
    }
}

// ItemVazio picks the blank item, which must clear the unit taken from the profile, so the save is
// refused. PerfilVazioComEscolha is the reverse: the pick supplies the CNPJ the profile lacks.
// With no share picked, SIOPE stays empty between its two bars.
INSTANTIATE_TEST_SUITE_P(
    Casos, CentrosNovo,
    ::testing::Values(
        NovoCentro{"UnidadeDoPerfil", "3", -1, "12.345.678/0001-90", -1, nullptr,
                   "0003|EDUCACAO|0001|12.345.678/0001-90||%1"},
        NovoCentro{"OutraUnidade", "3", 2, "12.345.678/0001-90", 1, nullptr,
                   "0003|EDUCACAO|0002|98.765.432/0001-10|60|%1"},
        NovoCentro{"ItemVazio", "3", 0, "12.345.678/0001-90", -1, "Atenção, selecione Unidade Autônoma!", nullptr},
        NovoCentro{"PerfilVazio", "3", -1, "", -1, "Atenção, selecione Unidade Autônoma!", nullptr},
        NovoCentro{"PerfilVazioComEscolha", "3", 1, "", 0, nullptr, "0003|EDUCACAO|0001|12.345.678/0001-90|40|%1"},
        NovoCentro{"CodigoZero", "0", -1, "12.345.678/0001-90", -1, "Atenção, código inválido!", nullptr}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(Centros, ThePickWhileBrowsingChangesNothingAndANullUnitIsRefusedOnEdit) {
    // Inserted without a unit, so CNPJ_UA is null, a state the window itself refuses to save.
    exec(QStringLiteral("INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0001', 'ANTIGO')"));
    TFrm_Centros f(nullptr);
    f.show();
    auto* campo = child<QComboBox>(&f, "Campo1");
    EXPECT_EQ(campo->count(), 3);
    EXPECT_EQ(campo->currentIndex(), 0);
    // The list accepts the pick, but the record must neither enter Edit nor receive the CNPJ.
    escolhe(campo, 2);
    EXPECT_EQ(f.dados().state(), dataset::State::Browse);
    EXPECT_TRUE(f.dados().fieldByName(QStringLiteral("CNPJ_UA")).isNull());

    // Nothing is changed between the two clicks: an old row without a unit is refused even when
    // the clerk did not touch it.
    click(&f, "Botao_Alterar");
    click(&f, "Botao_Salvar");
    EXPECT_EQ(dialogs_->shown, QStringList{kSelecione});
    EXPECT_EQ(f.dados().state(), dataset::State::Edit);

    // The refusal left the record in Edit, so the same pick that was ignored while browsing is now
    // written.
    escolhe(campo, 1);
    EXPECT_EQ(child<QLineEdit>(&f, "semmudar2")->text(), QStringLiteral("12.345.678/0001-90"));
    click(&f, "Botao_Salvar");
    // The list of boxes still holds the earlier refusal, so a size of 1 means the second save
    // opened none.
    EXPECT_EQ(dialogs_->shown.size(), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT CODIGO_UA, CNPJ_UA, SIOPE, ULTIMO FROM CENTROS")),
              QStringList{QStringLiteral("0001|12.345.678/0001-90||") + stamp()});
}

TEST_F(Centros, ComingBackToCadastroRefillsTheListAndTheExtraTabsStayDuringEdits) {
    exec(QStringLiteral("INSERT INTO CENTROS (IDCENTRO, CENTRO, CODIGO_UA, CNPJ_UA) VALUES "
                        "('0001', 'SAUDE', '0002', '98.765.432/0001-10')"));
    TFrm_Centros f(nullptr);
    f.show();
    auto* tabs = child<QTabWidget>(&f, "PageControl1");
    QStringList titulos;
    for (int i = 0; i < tabs->count(); ++i) titulos << tabs->tabText(i);
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Cadastro"), QStringLiteral("Pesquisa Simples"),
                                    QStringLiteral("Pesquisa Composta"), QStringLiteral("Importação"),
                                    QStringLiteral("SIOPE")}));
    auto* campo = child<QComboBox>(&f, "Campo1");
    escolhe(campo, 2);
    tabs->setCurrentIndex(1);
    // Changed while another tab is open, so only the return to Cadastro can bring it in: one unit
    // and the blank item make 2, and the earlier pick is dropped.
    Global().ListaUnidades = QStringList{kUnidade1};
    tabs->setCurrentIndex(0);
    EXPECT_EQ(campo->count(), 2);
    EXPECT_EQ(campo->currentIndex(), 0);

    auto* c70 = child<QComboBox>(&f, "C70");
    click(&f, "Botao_Alterar");
    for (const char* aba : {"TabSheet1", "TabSheet2"})
        EXPECT_TRUE(tabs->isTabVisible(tabs->indexOf(child<QWidget>(&f, aba)))) << aba;
    // The simple search is hidden during the edit, unlike the two extra tabs checked above.
    EXPECT_FALSE(tabs->isTabVisible(1));
    EXPECT_FALSE(child<QPushButton>(&f, "BitBtn5")->isEnabled());
    c70->activated(0);
    click(&f, "Botao_Salvar");
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();
    // Unit 0002 is no longer in the list, yet the record keeps it: refilling the list and saving a
    // share must not touch the stored unit.
    EXPECT_EQ(rows(QStringLiteral("SELECT CODIGO_UA, CNPJ_UA, SIOPE FROM CENTROS")),
              QStringList{QStringLiteral("0002|98.765.432/0001-10|40")});
}

// A single-line field takes no control character: pasted into the centre's
// name it is refused naming the field's caption, and nothing is written. A
// memo keeps its line breaks.
TEST_F(Centros, AControlCharacterInASingleLineFieldIsRefusedNamingItsCaption) {
    const struct {
        const char* caso;
        QString colado;
        bool memo;        // the name is edited in a memo instead
        QString mensagem; // empty: saved as pasted
    } casos[] = {
        {"tabulação", QStringLiteral("SAUDE\tCENTRAL"), false,
         QStringLiteral("Atenção, o campo Centro de Custo contém um caractere de controle (U+0009); nada foi gravado.")},
        {"quebra de linha", QStringLiteral("SAUDE\nCENTRAL"), false,
         QStringLiteral("Atenção, o campo Centro de Custo contém um caractere de controle (U+000A); nada foi gravado.")},
        {"DEL", QStringLiteral("SAUDE\x7f"), false,
         QStringLiteral("Atenção, o campo Centro de Custo contém um caractere de controle (U+007F); nada foi gravado.")},
        {"quebra de linha num memo", QStringLiteral("SAUDE\r\nCENTRAL"), true, QString()},
    };
    // Each case gets a new window, an empty table and an empty list of boxes. Without this, the
    // code 3 typed each time could meet a row already saved, and old messages would spoil the
    // comparison.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        exec(QStringLiteral("DELETE FROM CENTROS"));
        dialogs_->shown.clear();
        TFrm_Centros f(nullptr);
        // The memo is bound to the same field before the window is shown, and that alone makes
        // line breaks acceptable. It has the form as parent, so Qt deletes it with the form.
        if (c.memo) {
            auto* m = new ui::DBMemo(&f);
            m->setObjectName(QStringLiteral("C2"));
            m->setDataField(&f.dados(), QStringLiteral("CENTRO"));
        }
        f.show();
        click(&f, "Botao_Novo");
        type(&f, "K1", QStringLiteral("3"));
        if (c.memo) {
            // Written straight to the field, since the single-line edit is not the way in for this
            // case.
            f.dados().fieldByName(QStringLiteral("CENTRO")).setAsString(c.colado);
        } else {
            auto* e = child<QLineEdit>(&f, "C1");
            e->setFocus();
            e->insert(c.colado);   // as a paste does
        }
        click(&f, "Botao_Salvar");
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();
            // The break must come back as the same two characters, CR and LF, neither removed nor
            // reduced to one.
            EXPECT_EQ(rows(QStringLiteral("SELECT CENTRO FROM CENTROS")), QStringList{c.colado});
        } else {
            EXPECT_EQ(dialogs_->shown, QStringList{c.mensagem});
            EXPECT_EQ(f.dados().state(), dataset::State::Insert);
            EXPECT_TRUE(centros().isEmpty());
        }
    }
}

}  // namespace

}  // namespace test_Centros
