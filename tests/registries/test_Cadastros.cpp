// The four code-and-name registries on the registry frame, driven through the
// object names of their controls on a database with the full structure.
#include <QLabel>
#include <QTabWidget>

#include "platform/ui/Colors.h"
#include "platform/ui/SearchPanel.h"

#include "registries/CadastrosFixture.h"
#include "registries/ui/CadastroSimplesForm.h"

namespace test_Cadastros {

namespace {

using Cadastros = CadastrosFixture;

// Compared in full by the two tests that save a duplicate bank key, so a change of wording in the
// program fails both.
const QString kConfusas = QStringLiteral(
    "Atenção, esse registro tem informações confusas, confirme informações ou cancele procedimento!");

// One registry as the parameterised tests see it. The parameters carry just the lookup name, and
// membro() turns it into this row when the test runs, so a further registry needs a row in
// kMembros and its name in the instantiations.
struct Membro {
    const char* nome;
    // Builds the form without a parent, so the caller owns the result and has to hold it in a
    // smart pointer. It is a function and not a ready form because the table is filled before
    // main, when no widget can exist yet.
    std::function<ui::RegistryForm*()> cria;
    const char* tabela;
    const char* chave;
    const char* nomeColuna;
    // Read with fromUtf8 where the other texts use fromLatin1, because "Vínculos" has an accent
    // and would come out as two wrong characters otherwise.
    const char* titulo;
};

const Membro kMembros[] = {
    {"bancos", [] { return new TFrm_Bancos(nullptr); }, "BANCOS", "IDBANCO", "BANCO", "Bancos"},
    {"vinculos", [] { return new TFrm_Vinculos(nullptr); }, "VINCULO", "IDVINCULO", "VINCULO", "Vínculos"},
    {"escolaridades", [] { return new TFrm_Escolaridades(nullptr); }, "ESCOLARIDADE", "IDESCOLARIDADE",
     "ESCOLARIDADE", "Escolaridades"},
    {"secretarias", [] { return new TFrm_Secretarias(nullptr); }, "SECRETARIAS", "IDSECRETARIA", "SECRETARIA",
     "Secretarias"},
};

// The reference points into the static table, so it stays valid for the whole test.
const Membro& membro(const char* nome) {
    for (const Membro& m : kMembros)
        if (qstrcmp(m.nome, nome) == 0) return m;
    // A misspelt parameter ends here and fails its test by name, instead of going on with a null
    // member.
    throw std::logic_error("no such member");
}

// The extra text lands between the table name and ORDER BY, so it can only be a WHERE clause or
// nothing. Ordering by the first column, the key, makes the row lists comparable. For "bancos" it
// reads IDBANCO, BANCO, DIGITADO and ULTIMO from BANCOS.
QString sel(const Membro& m, const QString& extra = {}) {
    return QStringLiteral("SELECT %1, %2, DIGITADO, ULTIMO FROM %3 %4 ORDER BY 1")
        .arg(QString::fromLatin1(m.chave), QString::fromLatin1(m.nomeColuna), QString::fromLatin1(m.tabela), extra);
}

// ---------------------------------------------------------------- saving a new row

struct NovoCaso {
    const char* membro;
    // What goes into K1, before the form fills or upper-cases it.
    const char* digitado;
    // The key expected in the table after the save.
    const char* gravado;
};

class CadastroNovo : public CadastrosFixture, public ::testing::WithParamInterface<NovoCaso> {};

// Follows one insert from the button to the table: the title changes while inserting and goes back
// after the save, the key is stored in its final form, the name is upper-cased, and the form ends
// on the new record with its buttons ready for the next one.
TEST_P(CadastroNovo, SavesTheTypedKeyFilledWithTheInsertStamp) {
    const NovoCaso c = GetParam();
    const Membro& m = membro(c.membro);
    std::unique_ptr<ui::RegistryForm> f(m.cria());
    f->show();
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8(m.titulo));
    click(f.get(), "Botao_Novo");
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8(m.titulo) + QStringLiteral(" - Incluindo"));
    type(f.get(), "K1", QString::fromLatin1(c.digitado));
    type(f.get(), "C1", QStringLiteral("nome novo"));
    click(f.get(), "Botao_Salvar");

    // A refused save would show a box; its text is printed with the failure, which tells more than
    // the missing row below.
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();
    // An insert fills DIGITADO and leaves ULTIMO null, hence the bare "|" at the end. For "237"
    // the row reads "00237|NOME NOVO|", then the stamp, then "|".
    EXPECT_EQ(rows(sel(m, QStringLiteral("WHERE DIGITADO IS NOT NULL"))),
              QStringList{QString::fromLatin1(c.gravado) + QStringLiteral("|NOME NOVO|") + stamp() + QStringLiteral("|")});
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8(m.titulo));
    EXPECT_TRUE(child<QPushButton>(f.get(), "Botao_Alterar")->isEnabled());
    EXPECT_TRUE(focused(f.get(), "Botao_Novo"));
}

// Bank keys are filled with zeros to five places and secretariat keys to four, so "1" gives
// "00001" and "12" gives "0012", while "12345" is already full. The other two registries do not
// fill: "x" is only upper-cased and "7" stays as typed.
INSTANTIATE_TEST_SUITE_P(Membros, CadastroNovo,
                         ::testing::Values(NovoCaso{"bancos", "237", "00237"}, NovoCaso{"bancos", "1", "00001"},
                                           NovoCaso{"bancos", "12345", "12345"},
                                           NovoCaso{"secretarias", "12", "0012"},
                                           NovoCaso{"vinculos", "x", "X"},
                                           NovoCaso{"escolaridades", "7", "7"}),
                         [](const auto& i) {
                             // Gives names such as bancos_237. GoogleTest accepts only letters,
                             // digits and underscores here and wants each name once, so a new
                             // typed key has to keep to that.
                             return std::string(i.param.membro) + "_" + i.param.digitado;
                         });

// ---------------------------------------------------------------- the all-zero code

class CadastroCodigoZero : public CadastrosFixture, public ::testing::WithParamInterface<const char*> {};

// A key of zero is refused in all four registries, those that fill with zeros and those that do
// not. The form stays in the insert with the focus on the key, so the clerk can correct it without
// starting again.
TEST_P(CadastroCodigoZero, RefusesTheKeyZeroAndKeepsInserting) {
    const Membro& m = membro(GetParam());
    std::unique_ptr<ui::RegistryForm> f(m.cria());
    f->show();
    click(f.get(), "Botao_Novo");
    type(f.get(), "K1", QStringLiteral("0"));
    type(f.get(), "C1", QStringLiteral("zero"));
    click(f.get(), "Botao_Salvar");

    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Atenção, código inválido!")});
    // No WHERE is needed: the fixture emptied the table, so a single row would mean the refused
    // record was written.
    EXPECT_TRUE(rows(sel(m)).isEmpty());
    EXPECT_EQ(f->dados().state(), dataset::State::Insert);
    EXPECT_TRUE(focused(f.get(), "K1"));
}

INSTANTIATE_TEST_SUITE_P(Membros, CadastroCodigoZero,
                         ::testing::Values("bancos", "vinculos", "escolaridades", "secretarias"));

// ---------------------------------------------------------------- the bank registry

TEST_F(Cadastros, DuplicateBankKeyShowsTheConfusedRecordMessageAndStaysEditing) {
    // Written straight to the table, so the key has to be given already filled. The "237" typed
    // below becomes "00237" and collides with it.
    exec(QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00237', 'BRADESCO')"));
    TFrm_Bancos f(nullptr);
    f.show();
    click(&f, "Botao_Novo");
    type(&f, "K1", QStringLiteral("237"));
    type(&f, "C1", QStringLiteral("outro"));
    click(&f, "Botao_Salvar");

    EXPECT_EQ(dialogs_->shown, QStringList{kConfusas});
    // After the database refuses the row the state is Edit and no longer Insert, yet the title
    // still says "Incluindo". Code that asks whether a record is new cannot go by the state alone
    // at this point.
    EXPECT_EQ(f.dados().state(), dataset::State::Edit);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Bancos - Incluindo"));
    EXPECT_TRUE(child<QPushButton>(&f, "Botao_Salvar")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&f, "Botao_Fechar")->isEnabled());
    EXPECT_EQ(rows(QStringLiteral("SELECT IDBANCO, BANCO FROM BANCOS")), QStringList{QStringLiteral("00237|BRADESCO")});
}

// With no key the save stops with the state still Insert, unlike the duplicate key above, which
// leaves Edit. The message names the field by its label, "Código", and not by its column.
TEST_F(Cadastros, SavingWithoutAKeyNamesTheRequiredField) {
    TFrm_Bancos f(nullptr);
    f.show();
    click(&f, "Botao_Novo");
    type(&f, "C1", QStringLiteral("sem codigo"));
    click(&f, "Botao_Salvar");
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Campo Código com preenchimento obrigatório!")});
    EXPECT_EQ(f.dados().state(), dataset::State::Insert);
    EXPECT_TRUE(rows(QStringLiteral("SELECT IDBANCO FROM BANCOS")).isEmpty());
}

TEST_F(Cadastros, DeleteAnsweredNoDeletesNothingAndResetsTheButtons) {
    exec(QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00001', 'BANCO DO BRASIL')"));
    TFrm_Bancos f(nullptr);
    f.show();
    // The answer has to be queued before the click, because the box is answered while the click is
    // still being handled.
    dialogs_->answers = {false};
    click(&f, "Botao_Excluir");

    // Fatal on failure, since last() below needs an entry to read.
    ASSERT_EQ(dialogs_->log.size(), 1u);
    EXPECT_EQ(dialogs_->last().text, QStringLiteral("Confirma a exclusão ?"));
    EXPECT_EQ(dialogs_->last().caption, QStringLiteral("Folha de Pagamento"));
    EXPECT_EQ(dialogs_->last().icon, Dialogs::Icon::Question);
    // With No as the default, a stray Enter does not delete the record.
    EXPECT_EQ(dialogs_->last().defaultButton, Dialogs::No);
    EXPECT_EQ(rows(QStringLiteral("SELECT IDBANCO FROM BANCOS")), QStringList{QStringLiteral("00001")});
    EXPECT_TRUE(child<QPushButton>(&f, "Botao_Excluir")->isEnabled());
    EXPECT_TRUE(focused(&f, "Botao_Novo"));
}

TEST_F(Cadastros, DeleteAnsweredYesRemovesTheRowAndDisablesAlterAndDelete) {
    exec(QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00001', 'BANCO DO BRASIL')"));
    TFrm_Bancos f(nullptr);
    f.show();
    dialogs_->answers = {true};
    click(&f, "Botao_Excluir");
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Confirma a exclusão ?")});
    EXPECT_TRUE(rows(QStringLiteral("SELECT IDBANCO FROM BANCOS")).isEmpty());
    EXPECT_FALSE(child<QPushButton>(&f, "Botao_Alterar")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&f, "Botao_Excluir")->isEnabled());
    click(&f, "Botao_Excluir");   // disabled: nothing happens
    // A second question would have made this 2.
    EXPECT_EQ(dialogs_->shown.size(), 1);
}

TEST_F(Cadastros, EmptyRecordSetOffersNoDeleteAndTheHandlerSaysSo) {
    TFrm_Bancos f(nullptr);
    f.show();
    EXPECT_FALSE(child<QPushButton>(&f, "Botao_Excluir")->isEnabled());
    // The disabled button cannot be clicked, so the handler is called directly to reach its own
    // check for a missing record.
    f.Botao_ExcluirClick();
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Atenção, selecione registro para exclusão!")});
}

TEST_F(Cadastros, CancelAfterEditsLeavesTheDatabaseAsItWas) {
    // The stamps 'A' and 'B' are marks: they show whether a cancelled edit touched the stamp
    // columns.
    exec(QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO, DIGITADO, ULTIMO) VALUES ('00001', 'BANCO DO BRASIL', 'A', 'B')"));
    exec(QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00237', 'BRADESCO')"));
    const QStringList before = rows(QStringLiteral("SELECT IDBANCO, BANCO, DIGITADO, ULTIMO FROM BANCOS ORDER BY 1"));
    TFrm_Bancos f(nullptr);
    f.show();

    // An edit cancelled.
    click(&f, "Botao_Alterar");
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Bancos - Alterando"));
    type(&f, "C1", QStringLiteral("mudado"));
    click(&f, "Botao_Cancelar");
    EXPECT_EQ(child<QLineEdit>(&f, "C1")->text(), QStringLiteral("BANCO DO BRASIL"));

    // A new row that the database refused, then cancelled: it must not ride along with a later save.
    click(&f, "Botao_Novo");
    type(&f, "K1", QStringLiteral("237"));
    type(&f, "C1", QStringLiteral("duplicado"));
    click(&f, "Botao_Salvar");
    EXPECT_EQ(dialogs_->shown, QStringList{kConfusas});
    click(&f, "Botao_Cancelar");
    EXPECT_EQ(f.dados().state(), dataset::State::Browse);
    // The refused row must leave the data set's pending changes too, or the next save would send
    // it again.
    EXPECT_EQ(f.dados().changeCount(), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT IDBANCO, BANCO, DIGITADO, ULTIMO FROM BANCOS ORDER BY 1")), before);

    // A later edit that is saved writes only itself, stamped.
    f.module().openRecord(QStringLiteral("00001"));
    // Nothing is typed between these two clicks: the save alone replaces ULTIMO 'B' with the
    // stamp.
    click(&f, "Botao_Alterar");
    click(&f, "Botao_Salvar");
    // The second bank was never saved through the form, so its ULTIMO is still null and its line
    // ends in "|".
    EXPECT_EQ(rows(QStringLiteral("SELECT IDBANCO, BANCO, ULTIMO FROM BANCOS ORDER BY 1")),
              (QStringList{QStringLiteral("00001|BANCO DO BRASIL|") + stamp(), QStringLiteral("00237|BRADESCO|")}));
}

// The state routine: which controls the clerk can use in each state.
TEST_F(Cadastros, StateRoutineSetsTabsButtonsAndFieldRoles) {
    exec(QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00001', 'BANCO DO BRASIL')"));
    TFrm_Bancos f(nullptr);
    f.show();
    auto* tabs = child<QTabWidget>(&f, "PageControl1");
    auto* k1 = child<QLineEdit>(&f, "K1");
    auto* c1 = child<QLineEdit>(&f, "C1");
    // One step: the button to click, if there is one, then what must be usable after it. The
    // salvar flag stands for both Salvar and Cancelar, and buscas for both search tabs.
    struct Caso {
        const char* acao;
        bool buscas, novo, salvar, fechar, k1Editavel, c1Editavel;
    };
    // The steps form one sequence on one form, each starting where the last ended, so their order
    // matters. The key can be edited only while inserting; Alterar opens the name but leaves the
    // key locked.
    const Caso casos[] = {
        {"", true, true, false, true, false, false},
        {"Botao_Novo", false, false, true, false, true, true},
        {"Botao_Cancelar", true, true, false, true, false, false},
        {"Botao_Alterar", false, false, true, false, false, true},
        {"Botao_Cancelar", true, true, false, true, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.acao);
        if (*c.acao) click(&f, c.acao);
        EXPECT_EQ(tabs->isTabVisible(1), c.buscas);
        EXPECT_EQ(tabs->isTabVisible(2), c.buscas);
        EXPECT_EQ(child<QPushButton>(&f, "Botao_Novo")->isEnabled(), c.novo);
        EXPECT_EQ(child<QPushButton>(&f, "Botao_Salvar")->isEnabled(), c.salvar);
        EXPECT_EQ(child<QPushButton>(&f, "Botao_Cancelar")->isEnabled(), c.salvar);
        EXPECT_EQ(child<QPushButton>(&f, "Botao_Fechar")->isEnabled(), c.fechar);
        EXPECT_EQ(k1->isReadOnly(), !c.k1Editavel);
        EXPECT_EQ(c1->isReadOnly(), !c.c1Editavel);
        // The two colours are expected only of an edit without the focus, so the one that has it
        // is passed over.
        if (!k1->hasFocus()) { EXPECT_EQ(ui::controlColor(k1), c.k1Editavel ? ui::skyBlue() : ui::silver()); }
        if (!c1->hasFocus()) { EXPECT_EQ(ui::controlColor(c1), c.c1Editavel ? ui::skyBlue() : ui::silver()); }
    }
    // Matched by position with the names below; a button added to one list has to be added to the
    // other and to the loop's bound.
    const QStringList captions{QStringLiteral("&Novo"), QStringLiteral("&Salvar"), QStringLiteral("&Alterar"),
                               QStringLiteral("&Cancelar"), QStringLiteral("&Excluir"), QStringLiteral("&Fechar")};
    const char* const names[] = {"Botao_Novo", "Botao_Salvar", "Botao_Alterar", "Botao_Cancelar", "Botao_Excluir", "Botao_Fechar"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(child<QPushButton>(&f, names[i])->text(), captions[i]);
    EXPECT_FALSE(child<QPushButton>(&f, "Botao_AtivaDesativa")->isVisible());
}

// ---------------------------------------------------------------- simple search

TEST_F(Cadastros, SimpleSearchPadsTheKeyAndChoosingReopensTheRecord) {
    exec(QStringLiteral("INSERT INTO SECRETARIAS (IDSECRETARIA, SECRETARIA) VALUES ('0005', 'Educação')"));
    exec(QStringLiteral("INSERT INTO SECRETARIAS (IDSECRETARIA, SECRETARIA) VALUES ('0012', 'Saúde')"));
    exec(QStringLiteral("INSERT INTO SECRETARIAS (IDSECRETARIA, SECRETARIA) VALUES ('0020', 'Obras')"));
    // Places 2 to 6 are marked so the end of the test can show that choosing a row overwrites just
    // the first two.
    Global().LinhaEscolhida = {QString(), QString(), QStringLiteral("x2"), QStringLiteral("x3"), QStringLiteral("x4"),
                               QStringLiteral("x5"), QStringLiteral("x6")};
    TFrm_Secretarias f(nullptr);
    f.show();
    auto* tabs = child<QTabWidget>(&f, "PageControl1");
    tabs->setCurrentIndex(1);
    auto* grid = child<ui::DBGrid>(&f, "DBGrid1");
    ASSERT_EQ(grid->dataSet()->recordCount(), 3);
    // The search edit stays hidden until a column title is clicked, which is why each step below
    // clicks before it types.
    EXPECT_FALSE(child<QWidget>(&f, "Procura")->isVisible());

    struct Caso { int coluna; const char* texto; const char* rotulo; const char* chave; };
    // The key search fills the text as the registry does, so "12" finds "0012". The name search
    // takes the first name not before the text: "P" passes OBRAS and stops at SAÚDE, and "A" stops
    // at EDUCAÇÃO.
    const Caso casos[] = {
        {0, "12", "Informe IDSECRETARIA", "0012"},
        // names upper-cased: EDUCAÇÃO, OBRAS, SAÚDE; the first at or after the text
        {1, "P", "Informe SECRETARIA", "0012"},
        {1, "O", "Informe SECRETARIA", "0020"},
        {1, "A", "Informe SECRETARIA", "0005"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        f.simpleSearch()->titleClick(c.coluna);
        EXPECT_EQ(child<QLabel>(&f, "LProcura")->text(), QString::fromLatin1(c.rotulo));
        EXPECT_EQ(grid->columnColor(c.coluna), ui::white());
        // Works because the two columns are numbered 0 and 1: the one not ordered by is 1 minus
        // the other.
        EXPECT_EQ(grid->columnColor(1 - c.coluna), ui::silver());
        type(&f, "Procura", QString::fromLatin1(c.texto));
        EXPECT_EQ(grid->dataSet()->fieldByName(QStringLiteral("IDSECRETARIA")).asString(), QString::fromLatin1(c.chave));
    }
    // The last step left the grid ordered by name on "0005", so the search goes back to the key
    // before a row is chosen.
    f.simpleSearch()->titleClick(0);
    type(&f, "Procura", QStringLiteral("12"));
    // Return chooses the row found: the form goes back to the first tab with that record open.
    QTest::keyClick(child<QWidget>(&f, "Procura"), Qt::Key_Return);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(child<QLineEdit>(&f, "K1")->text(), QStringLiteral("0012"));
    EXPECT_EQ(Global().LinhaEscolhida[0], QStringLiteral("0012"));
    EXPECT_EQ(Global().LinhaEscolhida[1], QStringLiteral("SAÚDE"));
    EXPECT_EQ(Global().LinhaEscolhida[2], QStringLiteral("x2"));
    EXPECT_EQ(Global().LinhaEscolhida[6], QStringLiteral("x6"));
    EXPECT_TRUE(child<QPushButton>(&f, "Botao_Alterar")->isEnabled());
    EXPECT_TRUE(dialogs_->shown.isEmpty());
}

}  // namespace

}  // namespace test_Cadastros
