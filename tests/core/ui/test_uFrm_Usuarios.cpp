// The users registry: the three lists of menu items, the save checks and their
// order, passwords stored as hashes (kept by an alteration that types none),
// the rights and cost centres saved with the user, the level that may open the
// registry, and the end of the program after a saved change.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "PrincipalTestSupport.h"
#include "support/TypeText.h"
#include "support/fixtures/FolhaDatabase.h"
#include "core/Acesso.h"
#include "core/MenuPrincipal.h"
#include "core/Senhas.h"
#include "core/uGlobal.h"
#include "core/udmUsuarios.h"
#include "core/ui/uFrm_Principal.h"
#include "core/ui/uFrm_Usuarios.h"
#include "platform/ui/FormCatalog.h"
#include "support/ScriptedDialogs.h"

namespace test_uFrm_Usuarios {

namespace {

using namespace principaltest;

// Its last two digits follow from the first nine. The weighted sum 210 leaves 1 on division by 11,
// which gives 0, and the next sum, 255, leaves 2, which gives 9. The same number ending in 00 is
// therefore the refused case below.
const QString kCPF = QStringLiteral("123.456.789-09");   // passes the CPF check

// Drives the registry through its widgets, as a clerk would, and reads the result back with SQL,
// so a test compares what the form shows with what was stored. Tests that go through the main
// window's menu must not call form() or the helpers built on it, since that would open a second
// registry.
class Usuarios : public Fixture {
protected:
    // The signed-in user's CPF and name are set after comoAposLogin() because the audit columns
    // DIGITADO and ULTIMO are expected to hold exactly these two values.
    void SetUp() override {
        Fixture::SetUp();
        comoAposLogin();
        TGlobal& g = Global();
        g.CPFUsuario = kPrimeiroCPF;
        g.NomeUsuario = kPrimeiroNome;
    }
    // The form is destroyed before the base fixture takes down the main window it was built over.
    // The lookup is unregistered here, not in the test that registers it, because a failed ASSERT
    // leaves a test body early.
    void TearDown() override {
        form_.reset();
        ui::unregisterForm("TFrm_ProcuraCentros");
        Fixture::TearDown();
    }

    // The registry, opened on its own over the main window (which opens the connection).
    TFrm_Usuarios& form() {
        // Built at the first call, so a test can change the database or Global() before the
        // registry opens. Later calls return the same form.
        if (!form_) {
            form_.reset(new TFrm_Usuarios(&janela()));
            form_->show();
        }
        return *form_;
    }
    // Gives null for an unknown name, and the callers use the result unchecked, so a misspelt list
    // name crashes the test.
    QListWidget* lista(const char* nome) { return form().findChild<QListWidget*>(nome); }
    void clica(const char* nome) {
        auto* b = form().findChild<QPushButton*>(nome);
        // A failed ASSERT here returns from this helper alone and the test goes on. The enabled
        // check matters because a click on a disabled button does nothing, which would otherwise
        // show up only as a puzzling failure later.
        ASSERT_NE(b, nullptr) << nome;
        ASSERT_TRUE(b->isEnabled()) << nome;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Types as the clerk does, replacing what the edit held.
    void digita(const char* nome, const QString& texto) {
        auto* e = form().findChild<QLineEdit*>(nome);
        ASSERT_NE(e, nullptr) << nome;
        e->setFocus();
        // Select and Backspace empty the field first, so an empty text leaves it blank and a
        // second call does not append to the first.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        testsupport::typeText(e, texto);
    }
    QString texto(const char* nome) { return form().findChild<QLineEdit*>(nome)->text(); }
    // Ticks every entry carrying the text, since one title can occur more than once in a list. A
    // text that no entry carries ticks nothing and reports nothing.
    void marca(const char* nomeLista, const QString& entrada) {
        QListWidget* l = lista(nomeLista);
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->text() == entrada) l->item(i)->setCheckState(Qt::Checked);
    }
    // Returns the ticked texts from top to bottom, whatever order they were ticked in.
    static QStringList marcadas(QListWidget* l) {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->checkState() == Qt::Checked) out << l->item(i)->text();
        return out;
    }
    // The record is loaded on the module, underneath the form, so the form's button handler is
    // called by hand afterwards to bring the buttons in line with it.
    void abre(const QString& codigo) {
        form().module().openRecord(codigo);
        form().Botao_AtivaDesativaClick();
    }

    // Each row comes back as one string with its columns joined by '|', the format the expected
    // values below are written in.
    QStringList linhas(const QString& sql, const std::vector<db::Value>& p = {}) {
        return fixtures::linhas(banco(), sql, p);
    }
    // A missing user and an empty stored password both compare equal to "", so a test that cares
    // about the difference must also check the row.
    QString senhaGuardada(const QString& codigo) {
        const QStringList l = linhas("SELECT SENHA FROM USUARIOS WHERE IDUSUARIO = ?", {codigo});
        return l.isEmpty() ? QString() : l.first();
    }
    // ACESSO is sorted as a number: as text, "10" would come before "2" and the order of the
    // rights could not be compared.
    QStringList direitos(const QString& codigo) {
        return linhas("SELECT ACESSO, TITULO FROM USUARIOS_ACESSOS WHERE IDUSUARIO = ? ORDER BY CAST(ACESSO AS INTEGER)",
                      {codigo});
    }
    // What the login answers to a typed password.
    bool entra(const QString& codigo, const QString& senha) {
        // Reads the user from the database again, so it judges what was saved and not what the
        // form still holds. An unknown code answers false.
        const std::optional<acesso::Usuario> u = acesso::ProcuraUsuario(banco(), codigo);
        return u && acesso::ConfereSenha(banco(), *u, senha, 0) == acesso::ResultadoLogin::Aceito;
    }
    // Fills the form without saving, which leaves the caller free to tick rights first. Each user
    // made this way has the same CPF, so tests that create two rely on the registry accepting
    // that.
    void novoUsuario(const QString& codigo, const QString& nome, const QString& senha) {
        clica("Botao_Novo");
        digita("K1", codigo);
        digita("C1", nome);
        digita("K2", kCPF);
        digita("C3", senha);
        digita("C4", senha);
    }

    // Stands in for the message boxes: shown gathers their texts until a test clears it, and
    // answers holds the replies to questions. Declared before form_, it is destroyed after it.
    ScriptedDialogsGuard caixas;

private:
    std::unique_ptr<TFrm_Usuarios> form_;
};

// Chooses the item or toolbar button; while the registry is shown, runs the
// script and closes it. Returns whether the registry was shown.
bool abrePeloMenu(TFrm_Principal& w, const QString& como, const std::function<void(TFrm_Usuarios&)>& roteiro) {
    // The registry is expected to hold up the click or trigger below until it closes, so the
    // script has to run from a timer that fires in the meantime.
    bool exibido = false;
    QTimer vigia;
    vigia.setInterval(5);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        // Until the registry is visible the tick does nothing. The test of exibido keeps the
        // script from being entered twice if the script itself processes events.
        if (!Frm_Usuarios || !Frm_Usuarios->isVisible() || exibido) return;
        exibido = true;
        vigia.stop();
        if (roteiro) roteiro(*Frm_Usuarios);
        // The script must leave the form in a state that can be closed, with its record saved or
        // cancelled, because this click is what lets the opening call return.
        Frm_Usuarios->findChild<QPushButton*>("Botao_Fechar")->click();
    });
    vigia.start();
    // The name's prefix decides how it is looked up: SpeedButton6 is a toolbar button, while
    // Usurios2 is an action of the menu.
    if (como.startsWith("SpeedButton"))
        w.findChild<QToolButton*>(como)->click();
    else
        w.acao(como)->trigger();
    // No event loop runs between here and the checks, so a form released with deleteLater() would
    // still exist. Delivering the deferred deletes now lets the callers expect Frm_Usuarios to be
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return exibido;
}

// Goes through inserting and altering with the same checks, since both must fill the three lists
// and both must empty them again on cancel.
TEST_F(Usuarios, ListsHoldTheMenuItemsOfEachClassAndArePresentOnlyWhileInsertingOrAltering) {
    struct Caso {
        const char* lista;
        int classe;
        const char* liberar;
        const char* bloquear;
    };
    // The number is the class passed to menu::ListaDireitos, and the last two names are the
    // actions that tick and untick the whole list.
    const Caso casos[] = {
        {"clbCadastros", 1, "LiberartodososCadastros1", "BloqueartodososCadastros1"},
        {"clbRelatorios", 2, "MenuItem1", "MenuItem2"},
        {"clbOutros", 3, "MenuItem3", "MenuItem4"},
    };
    for (const Caso& c : casos) EXPECT_EQ(lista(c.lista)->count(), 0) << c.lista << " while browsing";
    for (const char* abertura : {"Botao_Novo", "Botao_Alterar"}) {
        clica(abertura);
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(abertura) + " " + c.lista);
            const QStringList esperadas = menu::ListaDireitos(c.classe);
            // An empty list would let the tick checks below pass with 0 equal to 0, and first()
            // and last() need at least one element.
            ASSERT_FALSE(esperadas.isEmpty());
            QListWidget* l = lista(c.lista);
            ASSERT_EQ(l->count(), esperadas.size());
            EXPECT_EQ(l->item(0)->text(), esperadas.first());
            EXPECT_EQ(l->item(l->count() - 1)->text(), esperadas.last());
            // The lists take no keyboard focus, so Tab passes them by while the fields are being
            // typed.
            EXPECT_EQ(l->focusPolicy(), Qt::NoFocus);
            // '&' marks the shortcut letter in a Qt menu caption. Rights are stored and matched by
            // title, so the mark must be gone from the entries.
            for (int i = 0; i < l->count(); ++i) EXPECT_FALSE(l->item(i)->text().contains('&')) << l->item(i)->text().toStdString();

            // Ticking everything comes first, so the empty result after the second action proves
            // that it cleared something.
            form().findChild<QAction*>(c.liberar)->trigger();
            EXPECT_EQ(marcadas(l).size(), l->count());
            form().findChild<QAction*>(c.bloquear)->trigger();
            EXPECT_TRUE(marcadas(l).isEmpty());
        }
        clica("Botao_Cancelar");
        for (const Caso& c : casos) EXPECT_EQ(lista(c.lista)->count(), 0) << c.lista << " after cancel";
    }
    // The known items sit in their lists, captions as defined.
    EXPECT_TRUE(menu::ListaDireitos(1).contains("Cadastro dos Bancos"));
    EXPECT_TRUE(menu::ListaDireitos(2).contains("Resumo Geral"));
    EXPECT_TRUE(caixas->shown.isEmpty()) << caixas->shown.join(" / ").toStdString();
}

// Each case leaves a later field wrong as well where it can, so the message shown tells which
// check came first: code 0, missing code, name, CPF, password, confirmation, then equality of the
// two.
TEST_F(Usuarios, SaveChecksRunInOrderStopAtTheFirstAndStoreNothing) {
    struct Caso {
        const char* codigo;   // nullptr: not typed
        const char* nome;
        const char* cpf;
        const char* senha;
        const char* confirma;
        QStringList mensagens;
    };
    // Opens the messages for a missing field or a mismatch. The messages for code 0 and for a
    // wrong CPF come without it, and a wrong CPF gives two: its own, then the one for a CPF not
    // informed.
    const QString p = QStringLiteral("Atenção, procedimento cancelado! ");
    const Caso casos[] = {
        {"0", "MARIA", "123.456.789-09", "A1", "A1", {"Atenção, código inválido!"}},
        {"0", "", "", "", "", {"Atenção, código inválido!"}},
        {nullptr, "MARIA", "123.456.789-09", "A1", "A1", {p + "Informe Código do Usuário"}},
        {nullptr, "", "", "", "", {p + "Informe Código do Usuário"}},
        {"9", "", "", "", "", {p + "Informe Nome do Usuário"}},
        {"9", "MARIA", "", "", "", {p + "Informe CPF"}},
        {"9", "MARIA", "123.456.789-00", "A1", "A1", {"CPF incorreto!", p + "Informe CPF"}},
        {"9", "MARIA", "123.456.789-09", "", "", {p + "Informe Senha"}},
        {"9", "MARIA", "123.456.789-09", "", "A1", {p + "Informe Senha"}},
        {"9", "MARIA", "123.456.789-09", "A1", "", {p + "Informe Confirma Senha"}},
        {"9", "MARIA", "123.456.789-09", "SENHA1", "SENHA2", {p + "Confirmção não bate com Senha"}},
        {"9", "MARIA", "123.456.789-09", "senha1", "SENHA2", {p + "Confirmção não bate com Senha"}},
    };
    const QStringList antes = linhas("SELECT IDUSUARIO FROM USUARIOS ORDER BY IDUSUARIO");
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo ? c.codigo : "(none)") + "/" + c.nome + "/" + c.cpf + "/" + c.senha + "/" +
                     c.confirma);
        // The texts pile up from one case to the next, so without this the exact comparison below
        // would fail from the second case on.
        caixas->shown.clear();
        clica("Botao_Novo");
        // A null code leaves K1 untouched, which is a different case from typing "0": the two are
        // refused with different messages.
        if (c.codigo) digita("K1", QString::fromUtf8(c.codigo));
        digita("C1", QString::fromUtf8(c.nome));
        digita("K2", QString::fromUtf8(c.cpf));
        digita("C3", QString::fromUtf8(c.senha));
        digita("C4", QString::fromUtf8(c.confirma));
        // One right is ticked so that the check after the refusal can show that the ticks survive
        // along with the typed fields.
        marca("clbCadastros", "Cadastro dos Bancos");
        clica("Botao_Salvar");
        EXPECT_EQ(caixas->shown, c.mensagens);
        EXPECT_EQ(form().dados().state(), dataset::State::Insert) << "the record stays as typed";
        EXPECT_EQ(form().windowTitle(), QStringLiteral("Usuários - Incluindo"));
        EXPECT_EQ(marcadas(lista("clbCadastros")), QStringList{"Cadastro dos Bancos"});
        // The flag is what ends the program when the registry closes, so a refused save must leave
        // it down.
        EXPECT_FALSE(Global().UsuariosAlterados);
        // Gives up the insertion so that Botao_Novo is enabled again for the next case.
        clica("Botao_Cancelar");
    }
    EXPECT_EQ(linhas("SELECT IDUSUARIO FROM USUARIOS ORDER BY IDUSUARIO"), antes);
    // The code typed as "9" would be stored as "0009", so this looks for rights left behind by a
    // save that was refused.
    EXPECT_TRUE(linhas("SELECT IDUSUARIO FROM USUARIOS_ACESSOS WHERE IDUSUARIO = '0009'").isEmpty());
}

TEST_F(Usuarios, NewUserIsStoredWithAHashItsRightsInListOrderAndLogsInWithThePasswordTyped) {
    novoUsuario("7", "maria da penha", "nova1");   // typed in small letters: stored as capitals
    EXPECT_EQ(form().findChild<QLineEdit*>("C3")->echoMode(), QLineEdit::Password);
    // Read while inserting, because the lists are emptied by the save and item(0) would then be
    // null.
    const QString primeiroOutro = lista("clbOutros")->item(0)->text();
    // Ticked out of list order: written registries, reports, others, each top to bottom.
    marca("clbOutros", primeiroOutro);
    marca("clbRelatorios", "Resumo Geral");
    marca("clbCadastros", "Cadastro dos Bancos");
    // The title may stand on several entries and marca() ticks them all, so the number of rows to
    // expect is counted, not assumed.
    const int resumos = int(marcadas(lista("clbRelatorios")).size());
    ASSERT_GE(resumos, 1);
    clica("Botao_Salvar");
    EXPECT_TRUE(caixas->shown.isEmpty()) << caixas->shown.join(" / ").toStdString();
    EXPECT_EQ(texto("K1"), "0007");
    EXPECT_EQ(texto("C1"), "MARIA DA PENHA");

    EXPECT_EQ(linhas("SELECT USUARIO, CPF, NIVEL, DIGITADO FROM USUARIOS WHERE IDUSUARIO = '0007'"),
              QStringList{"MARIA DA PENHA|" + kCPF + "|Iniciante|" + kPrimeiroCPF + " - " + kPrimeiroNome});
    QStringList esperados{"1|Cadastro dos Bancos"};
    // Numbering runs on across the three lists. With two entries of the title they get 2 and 3
    // after the bank registry's 1, and the entry from the last list gets 2 + 2 = 4.
    for (int i = 0; i < resumos; ++i) esperados << QString::number(i + 2) + "|Resumo Geral";
    esperados << QString::number(resumos + 2) + "|" + primeiroOutro;
    EXPECT_EQ(direitos("0007"), esperados);

    // The password was typed as "nova1" and capitalised by the field, so the hash is that of
    // "NOVA1". The comparison itself respects case, which is why the small letters are refused
    // here.
    EXPECT_TRUE(entra("0007", "NOVA1"));
    EXPECT_FALSE(entra("0007", "nova1"));
    EXPECT_FALSE(entra("0007", "NOVA2"));

    // A stored user raises the flag, and the record returns to browsing with its lists empty.
    EXPECT_TRUE(Global().UsuariosAlterados);
    for (const char* l : {"clbCadastros", "clbRelatorios", "clbOutros"}) EXPECT_EQ(lista(l)->count(), 0) << l;
    EXPECT_EQ(form().dados().state(), dataset::State::Browse);
}

// The code typed as "1" becomes "0001", which is taken, so the database refuses a record that has
// passed every field check.
TEST_F(Usuarios, SaveThatDoesNotLandLeavesThePasswordAsTypedAndChangesNothing) {
    const QString antes = senhaGuardada(kPrimeiroCodigo);
    novoUsuario("1", "OUTRO", "NOVA");   // the first user's code
    // Saving twice shows that the failed attempt put the typed text back. Had the hash stayed in
    // C3, the second save would hash the hash and the user could not log in with the password
    // typed.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        caixas->shown.clear();
        clica("Botao_Salvar");
        EXPECT_EQ(caixas->shown, QStringList{"Atenção, esse registro tem informações confusas, confirme informações ou "
                                             "cancele procedimento!"});
        EXPECT_TRUE(form().dados().isEditing());
        EXPECT_EQ(texto("C3"), "NOVA") << "not the hash: a second save hashes the typed text once";
        EXPECT_EQ(texto("C4"), "NOVA");
    }
    clica("Botao_Cancelar");
    EXPECT_EQ(senhaGuardada(kPrimeiroCodigo), antes);
    EXPECT_EQ(linhas("SELECT USUARIO FROM USUARIOS WHERE IDUSUARIO = '0001'"), QStringList{kPrimeiroNome});
    // The refused record had the first user's code but another password, so that user's own login
    // must still work.
    EXPECT_TRUE(entra(kPrimeiroCodigo, kPrimeiraSenha));
    EXPECT_FALSE(Global().UsuariosAlterados);
}

TEST_F(Usuarios, StoredPasswordCannotBeReadBack) {
    novoUsuario("7", "MARIA", "SEGREDO1");
    clica("Botao_Salvar");
    // A second user with the same password is needed for the salt check at the end.
    novoUsuario("8", "JOAO", "SEGREDO1");
    clica("Botao_Salvar");
    ASSERT_TRUE(caixas->shown.isEmpty()) << caixas->shown.join(" / ").toStdString();
    const QStringList l = linhas("SELECT SENHA, CONFIRMA FROM USUARIOS WHERE IDUSUARIO IN ('0007', '0008') ORDER BY IDUSUARIO");
    ASSERT_EQ(l.size(), 2);
    QStringList senhas;
    for (const QString& linha : l) {
        // c[0] is SENHA and c[1] is CONFIRMA, cut at the separator that linhas() puts between
        // columns.
        const QStringList c = linha.split('|');
        EXPECT_EQ(c[0], c[1]) << "CONFIRMA holds the same hash";
        EXPECT_TRUE(senhas::EhHash(c[0])) << c[0].toStdString();
        // Looks for the password whole, without its last character and reversed, ignoring case.
        for (const QString& parte : {QStringLiteral("SEGREDO1"), QStringLiteral("SEGREDO"), QStringLiteral("1ODERGES")})
            EXPECT_FALSE(c[0].contains(parte, Qt::CaseInsensitive)) << c[0].toStdString();
        for (int shift = 1; shift < 64; ++shift) {   // no code-unit shift of the password either
            QString s = QStringLiteral("SEGREDO1");
            // Moves each character by the same distance: a shift of 1 turns SEGREDO1 into
            // TFHSFEP2, which must not occur in the stored text.
            for (QChar& ch : s) ch = QChar(ch.unicode() + shift);
            EXPECT_FALSE(c[0].contains(s)) << shift;
        }
        senhas << c[0];
    }
    EXPECT_NE(senhas[0], senhas[1]) << "salted: one password, two different texts";
}

TEST_F(Usuarios, AlterarShowsEmptyPasswordsTicksStoredRightsAndKeepsTheOldPasswordWhenNoneIsTyped) {
    const QString velha = hashBarato("VELHA");
    // The third right has a title that no menu item carries, so it can be neither ticked nor
    // written again by a save.
    criaUsuario("0007", "ANTIGO", velha, "MÉDIO", {"Resumo Geral", "Cadastro dos Bancos", "Item Que Não Existe"});
    abre("0007");
    clica("Botao_Alterar");
    // The edits stay empty in an alteration, so the stored hash is not shown, and two empty fields
    // can mean that the password is kept.
    EXPECT_EQ(texto("C3"), "");
    EXPECT_EQ(texto("C4"), "");
    EXPECT_EQ(marcadas(lista("clbCadastros")), QStringList{"Cadastro dos Bancos"});
    const QStringList relatorios = marcadas(lista("clbRelatorios"));
    EXPECT_EQ(relatorios.size(), menu::ListaDireitos(2).count("Resumo Geral")) << "every entry of the title is ticked";
    for (const QString& r : relatorios) EXPECT_EQ(r, "Resumo Geral");
    EXPECT_TRUE(marcadas(lista("clbOutros")).isEmpty());
    digita("C1", "ANTIGO ALTERADO");
    clica("Botao_Salvar");
    EXPECT_TRUE(caixas->shown.isEmpty()) << caixas->shown.join(" / ").toStdString();
    // Compares the stored text itself. Since hashes are salted, even hashing the same password
    // again would give a different text and fail here.
    EXPECT_EQ(senhaGuardada("0007"), velha);
    EXPECT_EQ(linhas("SELECT CONFIRMA, USUARIO, NIVEL, ULTIMO FROM USUARIOS WHERE IDUSUARIO = '0007'"),
              QStringList{velha + "|ANTIGO ALTERADO|MÉDIO|" + kPrimeiroCPF + " - " + kPrimeiroNome});
    EXPECT_TRUE(entra("0007", "VELHA"));
    // Rewritten from the ticked entries: the title no item carries is gone.
    const QStringList d = direitos("0007");
    // Rights are numbered from 1 again at each save, in list order, though this user was created
    // with the titles the other way round.
    EXPECT_EQ(d.first(), "1|Cadastro dos Bancos");
    EXPECT_EQ(d.size(), 1 + relatorios.size());
    for (const QString& linha : d) EXPECT_FALSE(linha.contains("Item Que Não Existe"));

    // One field typed is refused with its message; the stored hash stays.
    const QString p = QStringLiteral("Atenção, procedimento cancelado! ");
    // Only two empty fields keep the old password. Filling just one is refused, as for a new user,
    // so that a half-typed change is not taken for no change.
    const struct {
        const char* senha;
        const char* confirma;
        QString mensagem;
    } recusas[] = {
        {"", "NOVA", p + "Informe Senha"},
        {"NOVA", "", p + "Informe Confirma Senha"},
        {"NOVA", "NOVO", p + "Confirmção não bate com Senha"},
    };
    for (const auto& r : recusas) {
        SCOPED_TRACE(std::string(r.senha) + "/" + r.confirma);
        caixas->shown.clear();
        clica("Botao_Alterar");
        digita("C3", QString::fromUtf8(r.senha));
        digita("C4", QString::fromUtf8(r.confirma));
        clica("Botao_Salvar");
        EXPECT_EQ(caixas->shown, QStringList{r.mensagem});
        EXPECT_EQ(form().dados().state(), dataset::State::Edit);
        clica("Botao_Cancelar");
        EXPECT_EQ(senhaGuardada("0007"), velha);
        EXPECT_TRUE(entra("0007", "VELHA"));
    }

    // Both typed and equal: the new password replaces the old one.
    caixas->shown.clear();
    clica("Botao_Alterar");
    // Small letters in one field and capitals in the other count as equal because the fields
    // capitalise what is typed.
    digita("C3", "nova");
    digita("C4", "NOVA");
    clica("Botao_Salvar");
    EXPECT_TRUE(caixas->shown.isEmpty()) << caixas->shown.join(" / ").toStdString();
    EXPECT_TRUE(entra("0007", "NOVA"));
    EXPECT_FALSE(entra("0007", "VELHA"));
    EXPECT_TRUE(Global().UsuariosAlterados);
}

// The first user of a new database has no CPF yet: an alteration lets it be
// typed (a CPF once filled stays locked, as any key), as eleven digits that
// the mask lays out, and a user without a CPF signs the audit with the name alone.
TEST_F(Usuarios, FirstUserWithoutACPFGetsOneTypedAsDigitsInAnAlteration) {
    // Clears the CPF in the stored row and in Global(), since the form reads the one and the audit
    // signature the other.
    banco().execute("UPDATE USUARIOS SET CPF = NULL, USUARIO = 'ADMINISTRADOR' WHERE IDUSUARIO = '0001'");
    Global().CPFUsuario.clear();
    Global().NomeUsuario = QStringLiteral("ADMINISTRADOR");
    abre("0001");
    auto* cpf = form().findChild<QLineEdit*>("K2");
    EXPECT_TRUE(cpf->isReadOnly()) << "browsing";
    clica("Botao_Alterar");
    EXPECT_FALSE(cpf->isReadOnly());
    // displayText() shows the mask with its blanks, which text() would leave out.
    EXPECT_EQ(cpf->displayText(), "___.___.___-__");
    digita("K2", "11144477735");
    EXPECT_EQ(cpf->displayText(), "111.444.777-35");
    clica("Botao_Salvar");
    EXPECT_TRUE(caixas->shown.isEmpty()) << caixas->shown.join(" / ").toStdString();
    // The CPF is stored with its punctuation although digits alone were typed. The signature is
    // the bare name, without the " - " that follows a CPF.
    EXPECT_EQ(linhas("SELECT CPF, ULTIMO FROM USUARIOS WHERE IDUSUARIO = '0001'"),
              QStringList{"111.444.777-35|ADMINISTRADOR"});
    EXPECT_TRUE(entra("0001", kPrimeiraSenha)) << "the password is kept";

    clica("Botao_Alterar");
    EXPECT_TRUE(cpf->isReadOnly()) << "a filled CPF is not typed over";
    clica("Botao_Cancelar");
}

TEST_F(Usuarios, CostCentresAreAddedOnceRemovedOnYesAndSavedWithTheUser) {
    static QStringList escolhas;   // the code the lookup returns at each opening ("" = closed without a choice)
    // The list is static so that the factory can reach it without a capture, and it is therefore
    // filled anew on each run. In turn the codes add 0002, repeat it, choose nothing and add 0003,
    // which leaves two centres and one warning.
    escolhas = {"0002", "0002", "", "0003"};
    ui::registerForm("TFrm_ProcuraCentros", [](QWidget* owner) -> QDialog* {
        auto* d = new QDialog(owner);
        // The zero timer fires once the dialog's event loop runs, so the lookup is accepted after
        // it has opened. The choice travels through Global().CentroCodigo, and an empty code
        // stands for none.
        QTimer::singleShot(0, d, [d] {
            Global().CentroCodigo = escolhas.isEmpty() ? QString() : escolhas.takeFirst();
            d->accept();
        });
        return d;
    });
    // A record without a user first.
    abre("9999");
    clica("Botao_Novo2");
    EXPECT_EQ(caixas->shown,
              QStringList{"Atenção, primeiro cadastre o usuário para em seguida cadastrar os centros de custos"});
    clica("Botao_Excluir2");
    EXPECT_EQ(caixas->shown.last(), "Atenção, selecione registro para exclusão!");

    caixas->shown.clear();
    abre(kPrimeiroCodigo);
    const QStringList direitosAntes = direitos(kPrimeiroCodigo);
    for (int i = 0; i < 4; ++i) clica("Botao_Novo2");
    EXPECT_EQ(caixas->shown, QStringList{"Atenção, centro de custos já faz parte da base"});
    TdmUsuarios& dm = form().dm();
    EXPECT_EQ(dm.cdsCentros().recordCount(), 2);
    EXPECT_TRUE(linhas("SELECT IDCENTRO FROM USUARIOS_CENTROS WHERE IDUSUARIO = '0001'").isEmpty())
        << "in memory until the user is saved";

    // Answered with No first: the row must stay, and the question must have No as its default
    // button.
    caixas->answers = {false};
    clica("Botao_Excluir2");
    EXPECT_EQ(dm.cdsCentros().recordCount(), 2);
    EXPECT_EQ(caixas->last().icon, Dialogs::Icon::Question);
    EXPECT_EQ(caixas->last().defaultButton, Dialogs::No);
    EXPECT_EQ(caixas->last().caption, kTitulo);
    // Moves to the second centre so that the deletion takes 0003 and leaves 0002, the row expected
    // after the save.
    dm.cdsCentros().locate("IDCENTRO", QStringLiteral("0003"));
    caixas->answers = {true};
    clica("Botao_Excluir2");
    EXPECT_EQ(dm.cdsCentros().recordCount(), 1);

    caixas->shown.clear();
    clica("Botao_Salvar");
    EXPECT_TRUE(caixas->shown.isEmpty()) << caixas->shown.join(" / ").toStdString();
    EXPECT_EQ(linhas("SELECT IDUSUARIO, IDCENTRO FROM USUARIOS_CENTROS ORDER BY IDCENTRO"), QStringList{"0001|0002"});
    // This save follows a change of centres with no click on Botao_Alterar, so it checks that the
    // rights do not depend on that path.
    EXPECT_EQ(direitos(kPrimeiroCodigo), direitosAntes) << "the user's rights survive a change of centres";
    EXPECT_TRUE(entra(kPrimeiroCodigo, kPrimeiraSenha));
}

TEST_F(Usuarios, DeletingAUserTakesItsRightsAndCentresAndEndsNothing) {
    criaUsuario("0007", "ANTIGO", hashBarato("VELHA"), "MÉDIO", {"Resumo Geral", "Cadastro dos Bancos"});
    // Gives the user a row in the third table too, so that the checks after the deletion have
    // something to find missing in each one.
    banco().execute("INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) VALUES ('0007', '0002')");
    abre("0007");
    caixas->answers = {true};
    clica("Botao_Excluir");
    EXPECT_EQ(caixas->shown, QStringList{"Confirma a exclusão ?"});
    for (const char* t : {"USUARIOS", "USUARIOS_ACESSOS", "USUARIOS_CENTROS"})
        EXPECT_TRUE(linhas(QStringLiteral("SELECT IDUSUARIO FROM %1 WHERE IDUSUARIO = '0007'").arg(t)).isEmpty()) << t;
    // Unlike a save, a deletion leaves the flag down, so closing the registry does not end the
    // program.
    EXPECT_FALSE(Global().UsuariosAlterados);
}

TEST_F(Usuarios, SimpleSearchListsUsersWithTextsInCapitals) {
    // Written straight to the database in mixed case, past the capitalising fields, so the
    // capitals expected below, accented letter included, must come from the search.
    criaUsuario("0007", "Maria Minúscula", hashBarato("X"), "Iniciante");
    // Showing the second page is what makes the search active.
    form().pageControl()->setCurrentIndex(1);
    dataset::DataSet& p = form().module().pesquisa();
    ASSERT_TRUE(p.isActive());
    QStringList vistos;
    for (int r = 0; r < p.recordCount(); ++r) {
        QStringList cols;
        for (int c = 0; c < p.fieldCount(); ++c) cols << db::toText(p.valueAt(r, c));
        vistos << cols.join('|');
    }
    EXPECT_EQ(vistos, (QStringList{"0001|" + kPrimeiroNome + "|" + kPrimeiroCPF + "|AVANÇADO",
                                   "0007|MARIA MINÚSCULA|987.654.321-00|INICIANTE"}));
}

TEST_F(Usuarios, OnlyTheHighestLevelOpensTheRegistry) {
    TFrm_Principal& w = janela();
    struct Caso {
        const char* como;
        const char* nivel;
        bool abre;
    };
    // The level is compared exactly: "Avançado" is refused where "AVANÇADO" is let in. Both the
    // menu item and the toolbar button are tried, since each could miss the check.
    const Caso casos[] = {
        {"Usurios2", "INICIANTE", false},   {"Usurios2", "MÉDIO", false},     {"Usurios2", "EXPERIENTE", false},
        {"SpeedButton6", "EXPERIENTE", false}, {"Usurios2", "Avançado", false}, {"Usurios2", "AVANÇADO", true},
        {"SpeedButton6", "AVANÇADO", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.como) + " " + c.nivel);
        caixas->shown.clear();
        Global().NivelUsuario = QString::fromUtf8(c.nivel);
        EXPECT_EQ(abrePeloMenu(w, c.como, {}), c.abre);
        EXPECT_EQ(caixas->shown, c.abre ? QStringList{} : QStringList{"Atenção, você não é autorizado."});
        // Holds in both outcomes, whether the registry was never built or was destroyed after
        // closing.
        EXPECT_EQ(Frm_Usuarios, nullptr);
        EXPECT_EQ(encerrado, -1) << "nothing saved, nothing ended";
    }
}

TEST_F(Usuarios, SavedChangeEndsTheProgramWhenTheRegistryCloses) {
    TFrm_Principal& w = janela();
    struct Caso {
        const char* como;
        bool salva;
    };
    // The case without a save must come first, because a saved change leaves both the flag and
    // encerrado set for whatever follows.
    for (const Caso& c : {Caso{"Usurios2", false}, Caso{"SpeedButton6", true}}) {
        SCOPED_TRACE(c.como);
        caixas->shown.clear();
        const bool exibido = abrePeloMenu(w, c.como, [&](TFrm_Usuarios& f) {
            if (!c.salva) return;
            f.findChild<QPushButton*>("Botao_Novo")->click();
            for (const auto& [nome, valor] : {std::pair{"K1", "7"}, std::pair{"C1", "MARIA"}, std::pair{"K2", "123.456.789-09"},
                                              std::pair{"C3", "NOVA"}, std::pair{"C4", "NOVA"}}) {
                // Works on the form the menu opened, not through digita(), which would build
                // another. Nothing needs clearing, since a new record starts with empty fields.
                auto* e = f.findChild<QLineEdit*>(nome);
                e->setFocus();
                testsupport::typeText(e, QString::fromUtf8(valor));
            }
            f.findChild<QPushButton*>("Botao_Salvar")->click();
        });
        EXPECT_TRUE(exibido);
        if (c.salva) {
            EXPECT_EQ(caixas->shown, QStringList{"Atenção, o " + kTitulo + " será desativado para atualizar acesso dos Usuários"});
            // encerrado is -1 until the program is told to end, and 0 here is the value it was
            // ended with.
            EXPECT_EQ(encerrado, 0);
            EXPECT_TRUE(entra("0007", "NOVA"));
        } else {
            EXPECT_TRUE(caixas->shown.isEmpty()) << caixas->shown.join(" / ").toStdString();
            EXPECT_EQ(encerrado, -1);
        }
    }
}

}  // namespace

}  // namespace test_uFrm_Usuarios
