// The career plans: the plan with its classes and their references saved in
// one apply with the plan, nothing of them before; the detail pages' states
// and messages; the SIOPE category names looked up with the code bound.
#include <QTabWidget>

#include "registries/CadastrosFixture.h"
#include "registries/udmPCCS.h"
#include "registries/ui/uFrm_PCCS.h"

namespace test_PCCS {

namespace {

// Works on three levels, plan, class and reference, with the classes on page TabSheet2 and the
// references on TabSheet1. The helpers read the stored rows and the button states as short strings
// that can be compared at once.
class PCCS : public CadastrosFixture {
protected:
    void SetUp() override {
        CadastrosFixture::SetUp();
        // Details are deleted before their masters, so at no point does a reference or a class
        // point to a row that is gone.
        for (const char* t : {"REFERENCIAS", "CLASSES", "PCCS", "CATEGORIATIPO", "CATEGORIACODIGO"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    }
    // The stored plans, classes and references in one list, each table sorted by its key so the
    // order is fixed. An empty list means that all three tables are empty, and two equal lists
    // mean that none of the columns read has changed.
    static QStringList tudo() {
        QStringList out = rows(QStringLiteral("SELECT IDPCCS, PCCS, SIOPE, DIGITADO FROM PCCS ORDER BY 1"));
        out << rows(QStringLiteral("SELECT IDPCCS, IDCLASSE, CLASSE, I_ANO_INICIAL, I_ANO_FINAL FROM CLASSES ORDER BY 1, 2"));
        out << rows(QStringLiteral("SELECT IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR, D_DATA FROM REFERENCIAS ORDER BY 1, 2, 3"));
        return out;
    }
    // One plan with one class and one reference, all coded 0001, written straight to the tables
    // from master to detail. It must be called before the form is built if the form is to open on
    // it.
    static void planoGravado() {
        exec(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS, SIOPE) VALUES ('0001', 'MAGISTERIO', 'S')"));
        exec(QStringLiteral("INSERT INTO CLASSES (IDPCCS, IDCLASSE, CLASSE, I_ANO_INICIAL, I_ANO_FINAL) VALUES "
                            "('0001', '0001', 'A', 0, 5)"));
        exec(QStringLiteral("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR, D_DATA) VALUES "
                            "('0001', '0001', '0001', 2000, '2024-01-01')"));
    }
    // Finds the page by its widget name, so the tests do not depend on the order of the tabs.
    static void pagina(QWidget* f, const char* nome) {
        child<QTabWidget>(f, "PageControl1")->setCurrentWidget(child<QWidget>(f, nome));
    }
    // One digit per button, 1 for enabled, in the order new, save, alter, cancel, delete. The
    // suffix n is 3 for the classes and 2 for the references. "10101" is a page ready for a new
    // action, "01010" one being edited, where only save and cancel work, and "00000" one that is
    // locked.
    static QString botoes(QWidget* f, int n) {
        QString s;
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid during the call to child().
        for (const char* b : {"Botao_Novo", "Botao_Salvar", "Botao_Alterar", "Botao_Cancelar", "Botao_Excluir"})
            s += child<QPushButton>(f, (QString::fromLatin1(b) + QString::number(n)).toLatin1().constData())->isEnabled()
                     ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    static QString mensagens(ScriptedDialogs& d) { return d.shown.join(QStringLiteral(" / ")); }
};

TEST_F(PCCS, PagesAndTheDetailStatesFollowThePlan) {
    planoGravado();
    TFrm_PCCS f(nullptr);
    f.show();
    auto* tabs = child<QTabWidget>(&f, "PageControl1");
    QStringList titulos;
    for (int i = 0; i < tabs->count(); ++i) titulos << tabs->tabText(i);
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Cadastro"), QStringLiteral("Pesquisa Simples"),
                                    QStringLiteral("Pesquisa Composta"), QStringLiteral("S I O P E"),
                                    QStringLiteral("Classes / Faixas"), QStringLiteral("Referências")}));
    // A click and the state expected after it. The four flags tell whether the controls D1, E1, A1
    // and B1 can be typed in.
    struct Passo {
        const char* pagina;   // shown before the click
        const char* botao;
        const char* classes;
        const char* referencias;
        bool d1, e1, a1, b1;
    };
    // The steps share one form and build on each other, so their order matters. Altering the plan
    // unlocks both detail pages, and cancelling it locks them again. Botao_Novo3 frees both D1 and
    // E1, but Botao_Alterar2 frees B1 only and leaves the code in A1 read-only. While one detail
    // is being edited, the other page keeps "10101".
    const Passo passos[] = {
        {"TabSheet2", "", "00000", "00000", false, false, false, false},
        {"TabCadastro", "Botao_Alterar", "10101", "10101", false, false, false, false},
        {"TabSheet2", "Botao_Novo3", "01010", "10101", true, true, false, false},
        {"TabSheet2", "Botao_Cancelar3", "10101", "10101", false, false, false, false},
        {"TabSheet1", "Botao_Alterar2", "10101", "01010", false, false, false, true},
        {"TabSheet1", "Botao_Cancelar2", "10101", "10101", false, false, false, false},
        {"TabCadastro", "Botao_Cancelar", "00000", "00000", false, false, false, false},
    };
    for (const Passo& p : passos) {
        // Adds the button's name to a failure, since all the steps share the same checks.
        SCOPED_TRACE(p.botao);
        pagina(&f, p.pagina);
        // An empty name means that only the page is shown: the first step checks the state before
        // any click.
        if (*p.botao) click(&f, p.botao);
        EXPECT_EQ(botoes(&f, 3), QString::fromLatin1(p.classes));
        EXPECT_EQ(botoes(&f, 2), QString::fromLatin1(p.referencias));
        EXPECT_EQ(!child<QLineEdit>(&f, "D1")->isReadOnly(), p.d1);
        EXPECT_EQ(!child<QLineEdit>(&f, "E1")->isReadOnly(), p.e1);
        EXPECT_EQ(!child<QLineEdit>(&f, "A1")->isReadOnly(), p.a1);
        EXPECT_EQ(!child<QLineEdit>(&f, "B1")->isReadOnly(), p.b1);
    }
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << mensagens(*dialogs_).toStdString();
}

TEST_F(PCCS, ANewPlanWithAClassAndAReferenceLandsOnlyWithItsSave) {
    TFrm_PCCS f(nullptr);
    f.show();
    // module() gives the general type; the cast reaches the two detail datasets that belong to the
    // plans.
    auto& dm = static_cast<TdmPCCS&>(f.module());
    click(&f, "Botao_Novo");
    EXPECT_EQ(f.dados().fieldByName(QStringLiteral("SIOPE")).asString(), QStringLiteral("N"));
    // Asked for while the new plan is still blank. Further down, Botao_Novo3 works once K1 and C1
    // are filled in, although the plan has not been saved: what the details need is a plan with
    // its data, not a stored one.
    const struct {
        const char* pagina;
        const char* botao;
        const char* mensagem;
    } recusas[] = {{"TabSheet2", "Botao_Novo3", "Atenção, primeiro cadastre o PCCS para em seguida cadastrar as Classes"},
                   {"TabSheet1", "Botao_Novo2", "Atenção, primeiro cadastre o PCCS para em seguida cadastrar as Referências"}};
    for (const auto& r : recusas) {
        dialogs_->shown.clear();
        pagina(&f, r.pagina);
        click(&f, r.botao);
        EXPECT_EQ(dialogs_->shown, QStringList{QString::fromUtf8(r.mensagem)});
    }
    // The refusal must not leave a blank class behind, as it would be saved with the plan.
    EXPECT_EQ(dm.classes().recordCount(), 0);
    dialogs_->shown.clear();

    pagina(&f, "TabCadastro");
    type(&f, "K1", QStringLiteral("1"));
    type(&f, "C1", QStringLiteral("magisterio"));
    pagina(&f, "TabSheet2");
    click(&f, "Botao_Novo3");
    EXPECT_TRUE(focused(&f, "D1"));
    type(&f, "D1", QStringLiteral("3"));
    type(&f, "E1", QStringLiteral("faixa a"));
    type(&f, "E3", QStringLiteral("5"));
    click(&f, "Botao_Salvar3");
    // The code is padded in the dataset already, before anything reaches the database.
    EXPECT_EQ(dm.classes().fieldByName(QStringLiteral("IDCLASSE")).asString(), QStringLiteral("0003"));

    pagina(&f, "TabSheet1");
    click(&f, "Botao_Novo2");
    // A new reference starts with the value zero, not null.
    EXPECT_EQ(dm.referencias().fieldByName(QStringLiteral("N_VALOR")).asDecimal(), Decimal::fromInt(0));
    type(&f, "A1", QStringLiteral("1"));
    // Typed as day, month and year without separators: 01032024 is 1 March 2024, stored as
    // 2024-03-01.
    type(&f, "B1", QStringLiteral("01032024"));
    // The comma is the decimal mark: 1234,5 is shown as 1.234,50 and stored as 1234.50.
    type(&f, "B2", QStringLiteral("1234,5"));
    click(&f, "Botao_Salvar2");
    EXPECT_EQ(dm.referencias().fieldByName(QStringLiteral("N_VALOR")).displayText(), QStringLiteral("1.234,50"));
    // Both detail saves have been made, yet the tables are empty: those saves only post to the
    // datasets in memory.
    EXPECT_TRUE(tudo().isEmpty());

    pagina(&f, "TabCadastro");
    click(&f, "Botao_Salvar");
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << mensagens(*dialogs_).toStdString();
    // The class and the reference take the plan's code 0001, and the reference also takes 0003
    // from the class, though none of these was typed on their pages. The initial year was left
    // alone and is stored as 0.
    EXPECT_EQ(tudo(), (QStringList{QStringLiteral("0001|MAGISTERIO|N|") + stamp(), QStringLiteral("0001|0003|FAIXA A|0|5"),
                                   QStringLiteral("0001|0003|0001|1234.50|2024-03-01")}));
}

TEST_F(PCCS, DetailRefusalsAndDeletesGoOnlyWithThePlan) {
    planoGravado();
    // Taken before the form is opened, to prove later that nothing reached the tables.
    const QStringList antes = tudo();
    TFrm_PCCS f(nullptr);
    f.show();
    click(&f, "Botao_Alterar");
    pagina(&f, "TabSheet2");
    // The reply the scripted dialog gives to the next question.
    dialogs_->answers = {false};
    click(&f, "Botao_Excluir3");   // answered No
    EXPECT_TRUE(focused(&f, "Botao_Novo3"));
    // After a No the page is ready again, with the class still there.
    EXPECT_EQ(botoes(&f, 3), QStringLiteral("10101"));
    click(&f, "Botao_Novo3");
    // Padded to 0001, this clashes with the class that planoGravado() stored.
    type(&f, "D1", QStringLiteral("1"));   // the code already used in the plan
    click(&f, "Botao_Salvar3");
    // Only the last message is compared because the question of the refused delete may be in the
    // list as well.
    EXPECT_EQ(dialogs_->shown.last(), QStringLiteral("Atenção, esse registro já existe, confirme informações!"));
    // The class stays in insert so that the code can be corrected, and the test has to cancel it
    // before going on.
    EXPECT_EQ(static_cast<TdmPCCS&>(f.module()).classes().state(), dataset::State::Insert);
    click(&f, "Botao_Cancelar3");

    pagina(&f, "TabSheet1");
    dialogs_->answers = {true};
    // Confirmed, but the reference goes from the dataset only. The table is the same right after
    // the delete, and cancelling the plan then drops the pending delete.
    click(&f, "Botao_Excluir2");
    EXPECT_EQ(tudo(), antes);
    pagina(&f, "TabCadastro");
    click(&f, "Botao_Cancelar");
    EXPECT_EQ(tudo(), antes);

    dialogs_->answers = {true};
    // The delete of the plan itself needs no save after it: once confirmed, all three tables are
    // empty.
    click(&f, "Botao_Excluir");   // the plan goes with its classes and references
    EXPECT_TRUE(tudo().isEmpty()) << tudo().join(QStringLiteral(" / ")).toStdString();
}

TEST_F(PCCS, CategoryCodesShowTheirNamesAndTheLookupsWantAlterFirst) {
    // Only type 5 and code 7 exist, so type 6 in the cases below has no name to find.
    exec(QStringLiteral("INSERT INTO CATEGORIATIPO (I_TIPO, TIPO) VALUES (5, 'PROFISSIONAIS DO MAGISTERIO')"));
    exec(QStringLiteral("INSERT INTO CATEGORIACODIGO (I_CODIGO, CATEGORIA) VALUES (7, 'PROFESSOR')"));
    TFrm_PCCS f(nullptr);
    f.show();
    // Called directly and while browsing, so each handler must refuse by itself; that gives the
    // two equal messages.
    f.SpeedButton22Click();
    f.SpeedButton23Click();
    EXPECT_EQ(dialogs_->shown, QStringList(2, QStringLiteral("Atenção, primeiro clique em alterar!")));

    // The fields can be set only while a record is being edited or inserted.
    click(&f, "Botao_Novo");
    dataset::DataSet& d = f.dados();
    const struct {
        const char* codigo;
        const char* campo;
        const char* valor;   // "" clears the code
        const char* nome;
    } casos[] = {{"I_TIPOCATEGORIA", "TIPOCATEGORIA", "5", "PROFISSIONAIS DO MAGISTERIO"},
                 {"I_TIPOCATEGORIA", "TIPOCATEGORIA", "6", ""},
                 {"I_CODIGOCATEGORIA", "CATEGORIA_SIOP", "7", "PROFESSOR"},
                 {"I_CODIGOCATEGORIA", "CATEGORIA_SIOP", "", ""}};
    for (const auto& c : casos) {
        d.fieldByName(QString::fromLatin1(c.codigo)).setAsString(QString::fromLatin1(c.valor));
        EXPECT_EQ(d.fieldByName(QString::fromLatin1(c.campo)).asString(), QString::fromLatin1(c.nome)) << c.codigo << c.valor;
    }
    click(&f, "Botao_Cancelar");
}

}  // namespace

}  // namespace test_PCCS
