// The commission posts and their dated values: the detail tab's states follow
// the post's, the values reach the database only with the post's save (in the
// same apply), go with the post when it is deleted, and the tab's own messages.
#include <QTabWidget>

#include "registries/CadastrosFixture.h"
#include "registries/udmFuncoes.h"
#include "registries/ui/uFrm_Funcoes.h"

namespace test_Funcoes {

namespace {

// Drives the commission-post form by its buttons and checks two layers at once: what the form's
// data sets hold and what the database holds. The detail tab's buttons, listed here in the order
// the expected masks use, work only while the post is being inserted or edited. Saving or deleting
// on the tab changes the form's rows; COMISSOES changes when the post itself is saved or deleted.
// Each test starts from empty tables and compares the dialogs as a list, so an unexpected message
// fails it.
const char* const kBotoes[] = {"Botao_Novo2", "Botao_Salvar2", "Botao_Alterar2", "Botao_Cancelar2", "Botao_Excluir2"};

class Funcoes : public CadastrosFixture {
protected:
    void SetUp() override {
        CadastrosFixture::SetUp();
        // The values are deleted before the posts they belong to.
        for (const char* t : {"COMISSOES", "FUNCOES"}) exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    }
    static QStringList comissoes() {
        return rows(QStringLiteral("SELECT IDFUNCAO, IDCOMISSAO, COMISSAO, D_DATA, N_VALOR FROM COMISSOES ORDER BY 1, 2"));
    }
    // Stores the post 0001 together with one value, also coded 0001, so that a form opened
    // afterwards has a post and a detail row to work on.
    static void semFuncao() {
        exec(QStringLiteral("INSERT INTO FUNCOES (IDFUNCAO, FUNCAO) VALUES ('0001', 'DIRETOR')"));
        exec(QStringLiteral("INSERT INTO COMISSOES (IDFUNCAO, IDCOMISSAO, COMISSAO, D_DATA, N_VALOR) VALUES "
                            "('0001', '0001', 'INICIAL', '2024-01-01', 1500)"));
    }
    // The five detail buttons, "1" enabled, "0" not.
    static QString botoes(QWidget* f) {
        QString s;
        for (const char* b : kBotoes) s += child<QPushButton>(f, b)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    static bool editavel(QWidget* f, const char* nome) { return !child<QLineEdit>(f, nome)->isReadOnly(); }
};

TEST_F(Funcoes, TheDetailStateFollowsTheMastersAndItsOwn) {
    semFuncao();
    TFrm_Funcoes f(nullptr);
    f.show();
    child<QTabWidget>(&f, "PageControl1")->setCurrentWidget(child<QWidget>(&f, "TabSheet1"));
    struct Passo {
        const char* botao;
        const char* esperado;   // Novo Salvar Alterar Cancelar Excluir
        bool a1, b1;
    };
    // The steps build on each other: each one starts in the state the previous click left, so
    // their order cannot be changed. The mask 10101 means new, change and delete are enabled, and
    // 01010 means save and cancel.
    const Passo passos[] = {
        {"", "00000", false, false},                 // master browsing
        {"Botao_Alterar", "10101", false, false},    // master editing, detail browsing with a row
        {"Botao_Novo2", "01010", true, true},        // detail inserting
        {"Botao_Cancelar2", "10101", false, false},
        {"Botao_Alterar2", "01010", false, true},    // detail editing: the key stays read-only
        {"Botao_Cancelar2", "10101", false, false},
        {"Botao_Cancelar", "00000", false, false},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.botao);
        // The first step has no button; it checks the state right after opening.
        if (*p.botao) click(&f, p.botao);
        EXPECT_EQ(botoes(&f), QString::fromLatin1(p.esperado));
        EXPECT_EQ(editavel(&f, "A1"), p.a1);
        for (const char* b : {"B1", "B2", "B3"}) EXPECT_EQ(editavel(&f, b), p.b1) << b;
    }
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();
}

TEST_F(Funcoes, ANewPostsValuesLandOnlyWithItsSave) {
    TFrm_Funcoes f(nullptr);
    f.show();
    click(&f, "Botao_Novo");
    child<QTabWidget>(&f, "PageControl1")->setCurrentWidget(child<QWidget>(&f, "TabSheet1"));
    // The new post has no code yet, so the tab must refuse with its message and leave IDFUNCAO
    // null rather than fill it in.
    click(&f, "Botao_Novo2");   // no code yet
    EXPECT_EQ(dialogs_->shown,
              QStringList{QStringLiteral("Atenção, primeiro cadastre a função para em seguida cadastrar as comissões")});
    EXPECT_TRUE(f.module().record().fieldByName(QStringLiteral("IDFUNCAO")).isNull());

    auto* tabs = child<QTabWidget>(&f, "PageControl1");
    tabs->setCurrentIndex(0);
    type(&f, "K1", QStringLiteral("7"));
    type(&f, "C1", QStringLiteral("diretor"));
    tabs->setCurrentWidget(child<QWidget>(&f, "TabSheet1"));
    auto& dm = static_cast<TdmFuncoes&>(f.module());
    // The second line leaves the value untouched, to show that the zero set on insert is what gets
    // stored, as 0.00.
    const struct {
        const char* codigo;
        const char* data;
        const char* valor;   // nullptr: the default
    } linhas[] = {{"5", "01022024", "1500"}, {"6", "01032024", nullptr}};
    for (const auto& l : linhas) {
        click(&f, "Botao_Novo2");
        EXPECT_TRUE(focused(&f, "A1")) << (f.focusWidget() ? f.focusWidget()->objectName().toStdString() : "");
        EXPECT_EQ(dm.comissoes().fieldByName(QStringLiteral("N_VALOR")).asDecimal(), Decimal::fromInt(0));
        type(&f, "A1", QString::fromLatin1(l.codigo));
        type(&f, "B1", QStringLiteral("gratificacao"));
        // The date is typed as day, month, year: 01022024 reaches the table as 2024-02-01. The
        // codes are padded too, 5 becoming 0005.
        type(&f, "B2", QString::fromLatin1(l.data));
        if (l.valor) type(&f, "B3", QString::fromLatin1(l.valor));
        click(&f, "Botao_Salvar2");
        EXPECT_EQ(dm.comissoes().state(), dataset::State::Browse);
        // After each detail save the row is back in browsing but COMISSOES is still empty; both
        // rows wait for the post.
        EXPECT_TRUE(comissoes().isEmpty());
    }
    click(&f, "Botao_Salvar");
    // The one message is the refusal from the start of the test, so neither the two detail saves
    // nor the post's save added another.
    EXPECT_EQ(dialogs_->shown.size(), 1) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT IDFUNCAO, FUNCAO, DIGITADO FROM FUNCOES")),
              QStringList{QStringLiteral("0007|DIRETOR|") + stamp()});
    EXPECT_EQ(comissoes(), (QStringList{QStringLiteral("0007|0005|GRATIFICACAO|2024-02-01|1500.00"),
                                        QStringLiteral("0007|0006|GRATIFICACAO|2024-03-01|0.00")}));
}

TEST_F(Funcoes, ADeletedValueLeavesOnlyWithTheSaveAndTheCancelKeepsIt) {
    semFuncao();
    const QStringList antes = comissoes();
    ASSERT_EQ(antes.size(), 1);
    TFrm_Funcoes f(nullptr);
    f.show();
    // Deleted on the tab, then the post's edit cancelled: the row stays.
    click(&f, "Botao_Alterar");
    // One answer for each of the two deletions below; the cancel and the save in between ask
    // nothing.
    dialogs_->answers = {true, true};
    click(&f, "Botao_Excluir2");
    EXPECT_EQ(comissoes(), antes);
    click(&f, "Botao_Cancelar");
    EXPECT_EQ(comissoes(), antes);
    // The cancel must bring the row back into the form too, not just leave it in the table.
    EXPECT_EQ(static_cast<TdmFuncoes&>(f.module()).comissoes().recordCount(), 1);
    // Deleted and saved: gone.
    click(&f, "Botao_Alterar");
    click(&f, "Botao_Excluir2");
    EXPECT_EQ(comissoes(), antes);
    click(&f, "Botao_Salvar");
    EXPECT_TRUE(comissoes().isEmpty());
    EXPECT_EQ(dialogs_->shown, QStringList(2, QStringLiteral("Confirma a exclusão ?")));
}

TEST_F(Funcoes, DeletingThePostTakesItsValuesAndRefusalsKeepTheRowOpen) {
    semFuncao();
    TFrm_Funcoes f(nullptr);
    f.show();
    click(&f, "Botao_Alterar");
    click(&f, "Botao_Novo2");
    type(&f, "B1", QStringLiteral("sem codigo"));
    click(&f, "Botao_Salvar2");
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Campo Código com preenchimento obrigatório!")});
    // The refused row stays in insert with what was typed, so it has to be cancelled on the tab
    // before the post's own edit is cancelled.
    EXPECT_EQ(static_cast<TdmFuncoes&>(f.module()).comissoes().state(), dataset::State::Insert);
    click(&f, "Botao_Cancelar2");
    click(&f, "Botao_Cancelar");

    dialogs_->answers = {true};
    // Here no save is needed: deleting the post writes at once and takes the stored value with it.
    click(&f, "Botao_Excluir");
    EXPECT_TRUE(rows(QStringLiteral("SELECT IDFUNCAO FROM FUNCOES")).isEmpty());
    EXPECT_TRUE(comissoes().isEmpty());
}

}  // namespace

}  // namespace test_Funcoes
