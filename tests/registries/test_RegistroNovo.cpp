// The frame of the registries that number their own keys, driven through its
// members: the next code at "&Novo" and again at "&Salvar" (and none past the
// key's width), cancel leaving no row, the required field, the audit stamps, the states of the controls, the
// delete with and without rows referring to the record, and the search tab
// that loads once and reloads on "Clique aqui!".
#include <QPushButton>
#include <algorithm>
#include <functional>
#include <memory>

#include "core/uGlobal.h"
#include "platform/ui/Colors.h"
#include "registries/RegistroNovoFixture.h"
#include "registries/ui/uFrm_CategoriaTipo.h"
#include "registries/ui/uFrm_SIOPE_LocalExercicio.h"
#include "registries/ui/uFrm_TipoComprovante.h"

namespace test_RegistroNovo {

namespace {

using dataset::State;

// One member of the pattern and how its keys look.
struct Membro {
    const char* nome;
    // Returns a new form with each call; the tests hold it in a unique_ptr.
    std::function<ui::RegistryForm*()> cria;
    const char* tabela;
    const char* chave;
    // Column edited in C1J, the field that a record cannot be saved without.
    const char* campo;
    const char* abre;        // the key of the record the form opens on
    const char* maior;       // the highest key already stored (as the INSERT takes it)
    const char* primeiro;    // ddd at "&Novo" on an empty table
    const char* seguinte;    // ddd at "&Novo" after `maior`
    const char* gravado;     // the key stored when another station saved `seguinte` meanwhile
    const char* legenda;     // the caption beside the required field C1J
};

// The first member has an integer key and the others have text keys. So 41 is followed by 042 in
// the edit but stored as 43 once 42 is taken, while TIPOCOMPROVANTE keeps its zeros and stores
// 043.
const Membro membros[] = {
    {"CategoriaTipo", [] { return new TFrm_CategoriaTipo(nullptr); }, "CATEGORIATIPO", "I_TIPO", "TIPO", "1", "41", "001",
     "042", "43", "Tipo"},
    {"LocalExercicio", [] { return new TFrm_SIOPE_LocalExercicio(nullptr); }, "SIOPE_LOCALEXERCICIO", "CODIGO",
     "DESCRICAO", "1", "00000041", "00000001", "00000042", "00000043", "Descrição"},
    {"TipoComprovante", [] { return new TFrm_TipoComprovante(nullptr); }, "TIPOCOMPROVANTE", "IDTIPO", "TIPO", "001", "041",
     "001", "042", "043", "Tipo"},
};

// Runs the tests below for each member of the table, with the two helpers reading the table and
// column names from it.
class RegistroNovo : public RegistroNovoFixture, public ::testing::WithParamInterface<Membro> {
protected:
    // Writes a row behind the form's back, as another station would. The key is put into the
    // statement in quotes, which serves both kinds of column, as the database turns '41' into the
    // integer 41; the name is passed as a value.
    QString insere(const Membro& m, const QString& chave, const QString& nome) {
        exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('%4', ?)")
                 .arg(QString::fromLatin1(m.tabela), QString::fromLatin1(m.chave), QString::fromLatin1(m.campo), chave),
             {nome});
        return chave;
    }
    // The rows as text, columns joined by a bar, in the order of the key; the last one is the
    // record with the highest code. Stamps that are not set show as nothing between the bars.
    QStringList linhas(const Membro& m) {
        return rows(QStringLiteral("SELECT %2, %3, DIGITADO, ALTERADO FROM %1 ORDER BY 1")
                        .arg(QString::fromLatin1(m.tabela), QString::fromLatin1(m.chave), QString::fromLatin1(m.campo)));
    }
};

// Checks the two moments of numbering: the code shown when a record is begun and the code it is
// stored under, which differ when another station saves in between.
TEST_P(RegistroNovo, NumbersTheKeyAtNovoAndAgainAtSalvar) {
    const Membro& m = GetParam();
    std::unique_ptr<ui::RegistryForm> vazio(m.cria());
    vazio->show();
    click(vazio.get(), "Botao_Novo");
    EXPECT_EQ(texto(vazio.get(), "ddd"), QString::fromLatin1(m.primeiro));
    // The statement that looked for the highest code remains in the global object. COALESCE turns
    // the missing maximum of an empty table into '0', and one more than that is the first code,
    // 001 or 00000001.
    EXPECT_EQ(Global().SQLProximoCodigo, QStringLiteral("SELECT COALESCE(MAX(%1),'0') FROM %2")
                                             .arg(QString::fromLatin1(m.chave), QString::fromLatin1(m.tabela)));
    click(vazio.get(), "Botao_Cancelar");
    // The first form is gone before the row is inserted, so the second one opens on the table as
    // it then stands.
    vazio.reset();

    insere(m, QString::fromLatin1(m.maior), QStringLiteral("ANTIGO"));
    std::unique_ptr<ui::RegistryForm> f(m.cria());
    f->show();
    // Novo and Cancelar leave no row and no gap.
    click(f.get(), "Botao_Novo");
    click(f.get(), "Botao_Cancelar");
    // Only the row inserted above is there; the number shown at the cancelled attempt was never
    // written and is offered again below.
    EXPECT_EQ(linhas(m).size(), 1);
    click(f.get(), "Botao_Novo");
    EXPECT_EQ(texto(f.get(), "ddd"), QString::fromLatin1(m.seguinte));
    EXPECT_TRUE(child<QLineEdit>(f.get(), "ddd")->isReadOnly());
    EXPECT_TRUE(focused(f.get(), "C1J"));
    // Another station takes that number while the clerk types.
    insere(m, QString::fromLatin1(m.seguinte).rightJustified(QString::fromLatin1(m.maior).size(), QLatin1Char('0')),
           QStringLiteral("OUTRA"));
    type(f.get(), "C1J", QStringLiteral("novo"));
    click(f.get(), "Botao_Salvar");
    // Taking a new number is silent: the clerk gets no message, and the record is simply stored
    // under the next code.
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(f->dados().state(), State::Browse);
    EXPECT_TRUE(Global().CamposOk);
    // After a save the focus waits on the button for the next record.
    EXPECT_TRUE(focused(f.get(), "Botao_Novo"));
    // A new record gets its stamp in DIGITADO, and ALTERADO, the last column, stays empty.
    EXPECT_EQ(linhas(m).last(), QStringLiteral("%1|NOVO|%2|").arg(QString::fromLatin1(m.gravado), stamp()));
}

// Saves without typing anything. The save must stop before the database, with the record still
// being inserted and the focus on the field to fill in.
TEST_P(RegistroNovo, RequiredFieldStopsTheSave) {
    const Membro& m = GetParam();
    std::unique_ptr<ui::RegistryForm> f(m.cria());
    f->show();
    click(f.get(), "Botao_Novo");
    click(f.get(), "Botao_Salvar");
    // Named by the caption the clerk reads beside it.
    EXPECT_EQ(dialogs_->shown,
              QStringList{QStringLiteral("Campo %1 com preenchimento obrigatório!").arg(QString::fromUtf8(m.legenda))});
    // The outcome of the check is also left in this global flag; the successful save in the test
    // above leaves it true.
    EXPECT_FALSE(Global().CamposOk);
    EXPECT_TRUE(focused(f.get(), "C1J"));
    EXPECT_EQ(f->dados().state(), State::Insert);
    EXPECT_TRUE(linhas(m).isEmpty());
}

// Edits the record the form opens on. The key edit stays locked while the name can be changed, so
// an edit cannot move a record to another code.
TEST_P(RegistroNovo, AlterarStampsTheChangeAndKeepsTheKey) {
    const Membro& m = GetParam();
    insere(m, QString::fromLatin1(m.abre), QStringLiteral("ANTIGO"));
    std::unique_ptr<ui::RegistryForm> f(m.cria());
    f->show();
    EXPECT_EQ(texto(f.get(), "C1J"), QStringLiteral("ANTIGO"));
    click(f.get(), "Botao_Alterar");
    EXPECT_TRUE(f->windowTitle().endsWith(QStringLiteral(" - Alterando")));
    EXPECT_TRUE(child<QLineEdit>(f.get(), "ddd")->isReadOnly());
    EXPECT_FALSE(child<QLineEdit>(f.get(), "C1J")->isReadOnly());
    type(f.get(), "C1J", QStringLiteral("mudado"));
    click(f.get(), "Botao_Salvar");
    // The opposite of a new record: DIGITADO is empty, since the row was inserted without it, and
    // the change is stamped in ALTERADO.
    EXPECT_EQ(linhas(m), QStringList{QString::fromLatin1(m.abre) + QStringLiteral("|MUDADO||") + stamp()});
}

INSTANTIATE_TEST_SUITE_P(Membros, RegistroNovo, ::testing::ValuesIn(membros),
                         [](const auto& i) { return std::string(i.param.nome); });

// Past the key's width no code is left: a row begun before another station took
// the last code is refused at the save, and "&Novo" then refuses to begin one.
// Nothing is cut to the width, where it would land on an older code.
TEST_F(RegistroNovoFixture, NoCodeIsLeftPastTheKeysWidth) {
    // The two codes are the last ones that fit: three characters for the first member, eight for
    // the second. After 999 comes 1000, which has four.
    const struct {
        const char* membro;
        const char* penultimo;
        const char* ultimo;
    } casos[] = {{"TipoComprovante", "998", "999"}, {"LocalExercicio", "99999998", "99999999"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.membro);
        // Fetches the member's row by name. The result is used without a check, so the names in
        // casos must exist in membros.
        const Membro& m = *std::find_if(std::begin(membros), std::end(membros),
                                        [&](const Membro& x) { return qstrcmp(x.nome, c.membro) == 0; });
        const QString tabela = QString::fromLatin1(m.tabela), chave = QString::fromLatin1(m.chave);
        const auto insere = [&](const char* codigo) {
            exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, 'X')").arg(tabela, chave, QString::fromLatin1(m.campo)),
                 {QString::fromLatin1(codigo)});
        };
        const auto chaves = [&] { return rows(QStringLiteral("SELECT %2 FROM %1 ORDER BY 1").arg(tabela, chave)); };
        // With the last code but one stored, the new record is offered the last one, and the
        // insert further down then takes it away.
        insere(c.penultimo);
        std::unique_ptr<ui::RegistryForm> f(m.cria());
        f->show();
        // Kept while the form is only browsing, to see afterwards that a refused start does not
        // leave " - Incluindo" in the title.
        const QString titulo = f->windowTitle();
        dialogs_->shown.clear();

        click(f.get(), "Botao_Novo");
        EXPECT_EQ(texto(f.get(), "ddd"), QString::fromLatin1(c.ultimo));
        type(f.get(), "C1J", QStringLiteral("novo"));
        insere(c.ultimo);   // another station
        click(f.get(), "Botao_Salvar");
        // Only the number of messages is checked here, not the text.
        EXPECT_EQ(dialogs_->shown.size(), 1) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();
        // The keys are compared, not just counted: the refused record must neither replace the
        // other station's row nor appear under a shortened code.
        EXPECT_EQ(chaves(), (QStringList{QString::fromLatin1(c.penultimo), QString::fromLatin1(c.ultimo)}));
        // The refused save leaves the record open. It has to be given up before the button for a
        // new one can be used again.
        click(f.get(), "Botao_Cancelar");

        dialogs_->shown.clear();
        click(f.get(), "Botao_Novo");
        EXPECT_EQ(dialogs_->shown,
                  QStringList{QStringLiteral("Atenção, procedimento cancelado, não há código disponível para novo registro!")});
        // A refused start leaves the form as it was: browsing, with its old title and with the
        // button still enabled.
        EXPECT_EQ(f->dados().state(), State::Browse);
        EXPECT_EQ(f->windowTitle(), titulo);
        EXPECT_TRUE(child<QPushButton>(f.get(), "Botao_Novo")->isEnabled());
        EXPECT_EQ(chaves().size(), 2);
        // The form is closed before its table is emptied for the next member.
        f.reset();
        exec(QStringLiteral("DELETE FROM %1").arg(tabela));
    }
}

// ---------------------------------------------------------------- one member for the rest

class RegistroNovoTipo : public RegistroNovoFixture {
protected:
    // Three records with gaps between their codes. The first is the one the form opens on, and the
    // base set-up runs before the inserts.
    void SetUp() override {
        RegistroNovoFixture::SetUp();
        for (int i : {1, 7, 12}) exec(QStringLiteral("INSERT INTO CATEGORIATIPO (I_TIPO, TIPO) VALUES (?, ?)"),
                                      {qint64(i), QStringLiteral("TIPO %1").arg(i)});
    }
    // Keys as stored, without the zeros the form shows: "1", "7" and "12" at the start of each
    // test.
    static QStringList tipos() { return rows(QStringLiteral("SELECT I_TIPO FROM CATEGORIATIPO ORDER BY 1")); }
};

// Walks through opening, new, cancel and edit, and after each step looks at the title, the search
// tab, the colours and the buttons.
TEST_F(RegistroNovoTipo, ControlStatesFollowTheRecord) {
    TFrm_CategoriaTipo f(nullptr);
    f.show();
    auto* abas = child<QTabWidget>(&f, "PageControl1");
    EXPECT_EQ(abas->count(), 2);
    EXPECT_EQ(abas->tabText(1), QStringLiteral("Pesquisa"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Tipo de Categoria - SIOPE"));
    EXPECT_EQ(texto(&f, "ddd"), QStringLiteral("001"));
    // Each step starts from the state the one before it left, so the order matters: the edit at
    // the end is possible only because the cancel before it ended the insert.
    const struct {
        const char* botao;
        const char* titulo;
        bool pesquisa;
        bool editavel;
        std::vector<const char*> ligados, desligados;
    } passos[] = {
        {nullptr, "", true, false, {"Botao_Novo", "Botao_Fechar", "Botao_Alterar", "Botao_Excluir"}, {"Botao_Salvar", "Botao_Cancelar"}},
        {"Botao_Novo", " - Incluindo", false, true, {"Botao_Salvar", "Botao_Cancelar"},
         {"Botao_Novo", "Botao_Fechar", "Botao_Alterar", "Botao_Excluir"}},
        {"Botao_Cancelar", "", true, false, {"Botao_Novo", "Botao_Alterar"}, {"Botao_Salvar"}},
        {"Botao_Alterar", " - Alterando", false, true, {"Botao_Salvar", "Botao_Cancelar"}, {"Botao_Novo", "Botao_Excluir"}},
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(p.botao ? p.botao : "abertura");
        // The first step has no button and checks the form as it opens.
        if (p.botao) click(&f, p.botao);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Tipo de Categoria - SIOPE") + QString::fromLatin1(p.titulo));
        // The search tab is hidden while a record is being typed, so no other record can be chosen
        // from it before a save or a cancel.
        EXPECT_EQ(abas->isTabVisible(1), p.pesquisa);
        auto* c1 = child<QLineEdit>(&f, "C1J");
        EXPECT_EQ(c1->isReadOnly(), !p.editavel);
        EXPECT_EQ(c1->palette().color(QPalette::Base), p.editavel ? ui::skyBlue() : ui::silver());
        // The key edit keeps the colour of a locked field even in a new record, because the form
        // fills it in.
        EXPECT_EQ(child<QLineEdit>(&f, "ddd")->palette().color(QPalette::Base), ui::silver());
        for (const char* b : p.ligados) EXPECT_TRUE(child<QPushButton>(&f, b)->isEnabled()) << b;
        for (const char* b : p.desligados) EXPECT_FALSE(child<QPushButton>(&f, b)->isEnabled()) << b;
    }
}

// Deletes record 1 with different numbers of employees that refer to it. One or more brings a
// refusal with the count; with none, the question decides.
TEST_F(RegistroNovoTipo, DeleteCountsTheRowsThatReferToTheRecord) {
    const struct {
        int servidores;
        int resposta;   // -1: no question expected; 0 No; 1 Yes
        const char* mensagem;
        bool apagado;
    } casos[] = {
        {1, -1, "Atenção, procedimento cancelado!\rExiste 1 registro vinculado a este cadastro.", false},
        {2, -1, "Atenção, procedimento cancelado!\rExistem 2 registros vinculados a este cadastro.", false},
        {1001, -1, "Atenção, procedimento cancelado!\rExistem 1.001 registros vinculados a este cadastro.", false},
        {0, 0, "Confirma a exclusão ?", false},
        {0, 1, "Confirma a exclusão ?", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.servidores);
        // Starts each case from no references, so the count in the message is the count of that
        // case alone.
        exec(QStringLiteral("DELETE FROM SERVIDORES"));
        // A large number is inserted by the database itself in one block, with codes from 00000000
        // up to 00001000 for 1001 rows. That size is needed to see the separator in "1.001" in the
        // message.
        if (c.servidores > 10)
            exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                                "INSERT INTO SERVIDORES (IDSERVIDOR, I_TIPOCATEGORIA) VALUES (LPAD(:I, 8, '0'), 1); "
                                "I = I + 1; END END")
                     .arg(c.servidores));
        else servidores(c.servidores, "I_TIPOCATEGORIA", qint64(1));
        dialogs_->shown.clear();
        // An answer is prepared only where a question is expected.
        if (c.resposta >= 0) dialogs_->answers = {c.resposta == 1};
        TFrm_CategoriaTipo f(nullptr);
        f.show();
        click(&f, "Botao_Excluir");
        EXPECT_EQ(dialogs_->shown, QStringList{QString::fromUtf8(c.mensagem)});
        if (c.resposta >= 0) {
            EXPECT_EQ(dialogs_->last().caption, QStringLiteral("Folha de Pagamento"));
            // No is the default, so pressing Enter without reading does not delete the record.
            EXPECT_EQ(dialogs_->last().defaultButton, Dialogs::No);
            EXPECT_TRUE(focused(&f, "Botao_Novo"));
        }
        // The list is searched for the whole text "1", so the record with key 12 does not count as
        // a match. The case that deletes record 1 is the last one, as the others need it.
        EXPECT_EQ(tipos().contains(QStringLiteral("1")), !c.apagado);
        EXPECT_EQ(f.dados().state(), State::Browse);
    }
}

TEST_F(RegistroNovoTipo, DeleteWithoutARecordAsksForOne) {
    exec(QStringLiteral("DELETE FROM CATEGORIATIPO"));
    TFrm_CategoriaTipo f(nullptr);
    f.show();
    EXPECT_FALSE(child<QPushButton>(&f, "Botao_Excluir")->isEnabled());
    // The button is disabled without a record, so a click would do nothing. The handler is called
    // directly to reach its own check.
    f.Botao_ExcluirClick();
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Atenção, selecione registro para exclusão!")});
}

// Follows the search tab from its first loading to a chosen record, and then to a value that does
// not fit the column.
TEST_F(RegistroNovoTipo, SearchLoadsOnceAndChoosesTheRow) {
    TFrm_CategoriaTipo f(nullptr);
    f.show();
    abrePesquisa(f);
    EXPECT_EQ(f.module().pesquisa().recordCount(), 3);
    // No column has been chosen yet: the edit is hidden and its label has only the general word.
    EXPECT_FALSE(child<QLineEdit>(&f, "Procura")->isVisible());
    EXPECT_EQ(child<QLabel>(&f, "LProcura")->text(), QStringLiteral("Valor"));
    // A row saved elsewhere shows only after "Clique aqui!".
    exec(QStringLiteral("INSERT INTO CATEGORIATIPO (I_TIPO, TIPO) VALUES (20, 'vinte')"));
    child<QTabWidget>(&f, "PageControl1")->setCurrentIndex(0);
    abrePesquisa(f);
    // Still three after leaving the tab and coming back: the list is kept from the first time,
    // although the table now has four rows.
    EXPECT_EQ(f.module().pesquisa().recordCount(), 3);
    click(&f, "Clique1");
    EXPECT_EQ(f.module().pesquisa().recordCount(), 4);

    // The second argument is the column searched, 0 for the key and 1 for the name.
    procura(f, 0, QStringLiteral("7"));
    EXPECT_EQ(f.module().pesquisa().field(0).asString(), QStringLiteral("7"));
    procura(f, 1, QStringLiteral("V"));
    EXPECT_EQ(f.module().pesquisa().field(1).asString(), QStringLiteral("VINTE"));   // the list shows names upper-cased
    // The choice goes back to the first page with the record open there.
    f.simpleSearch()->choose();
    EXPECT_EQ(child<QTabWidget>(&f, "PageControl1")->currentIndex(), 0);
    EXPECT_EQ(Global().LinhaEscolhida[0], QStringLiteral("20"));
    // The chosen line holds the key as 20, and the edit fills it up to three digits.
    EXPECT_EQ(texto(&f, "ddd"), QStringLiteral("020"));
    // The record is read from the table itself, so the name appears as stored, in small letters,
    // and not in the capitals of the list.
    EXPECT_EQ(texto(&f, "C1J"), QStringLiteral("vinte"));
    EXPECT_TRUE(child<QPushButton>(&f, "Botao_Alterar")->isEnabled());

    // Letters on the integer key do not fit it.
    abrePesquisa(f);
    procura(f, 0, QStringLiteral("A"));
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Tipo de Informação incompatível com campo selecionado")});
    // The text that was refused is removed, so the next search starts from an empty edit.
    EXPECT_TRUE(texto(&f, "Procura").isEmpty());
}

// A text key is searched as typed: no zeros in front, so "7" lands past "007" in text order.
TEST_F(RegistroNovoFixture, TextKeySearchTakesTheTextAsTyped) {
    for (const char* c : {"00000001", "00000007", "00000010"})
        exec(QStringLiteral("INSERT INTO SIOPE_LOCALEXERCICIO (CODIGO, DESCRICAO) VALUES (?, 'X')"), {QString::fromLatin1(c)});
    TFrm_SIOPE_LocalExercicio f(nullptr);
    f.show();
    abrePesquisa(f);
    procura(f, 0, QStringLiteral("00000007"));
    EXPECT_EQ(f.module().pesquisa().field(0).asString(), QStringLiteral("00000007"));
    // The column stays chosen from the search before; only the text is replaced.
    child<QLineEdit>(&f, "Procura")->clear();
    digita(child<QLineEdit>(&f, "Procura"), QStringLiteral("7"));
    // The stored codes all begin with 0 and so sort before "7". With nothing at or after it, the
    // search rests on the last row, 00000010.
    EXPECT_EQ(f.module().pesquisa().field(0).asString(), QStringLiteral("00000010"));
}

}  // namespace

}  // namespace test_RegistroNovo
