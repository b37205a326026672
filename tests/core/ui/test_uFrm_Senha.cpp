// The login: who gets in, with which password, and what a login leaves behind
// (the user's globals, the working period, the window's caption and labels).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "PrincipalTestSupport.h"
#include "core/MenuPrincipal.h"
#include "core/Senhas.h"
#include "core/uGlobal.h"
#include "core/uGlobalRotinas.h"
#include "core/ui/uFrm_Principal.h"
#include "core/ui/uFrm_Senha.h"
#include "support/ScriptedDialogs.h"
#include "support/TypeText.h"
#include "support/WhenModal.h"

namespace test_uFrm_Senha {

namespace {

using namespace principaltest;

// Gives null when the form has no such field, and the callers here do not check it, so a renamed
// field makes the tests crash.
QLineEdit* edit(QWidget* w, const char* nome) { return w->findChild<QLineEdit*>(QString::fromLatin1(nome)); }
QPushButton* botao(QWidget* w, const char* nome) { return w->findChild<QPushButton*>(QString::fromLatin1(nome)); }

// Types a code into the field and leaves it, as a clerk does with the tab key.
void informaCodigo(TFrm_Senha* d, const QString& codigo) {
    // setText() does not move the focus, so the exit handler is called by hand. It completes the
    // code and looks up the user: "1" becomes "0001" and the name appears in CampoE4.
    edit(d, "Campo1")->setText(codigo);
    d->Campo1Exit();
}

// Types into the password field key by key (the field upper-cases what is typed).
void informaSenha(TFrm_Senha* d, const QString& senha) {
    // The field is emptied first, because some tests enter several passwords in the same dialog
    // and the keys would be added to what is left. setText() would not do, as it skips the key
    // events.
    QLineEdit* e = edit(d, "Campo2");
    e->clear();
    testsupport::typeText(e, senha);
}

QString painel(QWidget& w, const char* barra) {
    return w.findChild<QStatusBar*>(QString::fromLatin1(barra))->findChild<QLabel*>()->text();
}

// Unlike the fixture of the main window's tests, this one does not call comoAposLogin(), so
// FormActivate() really opens the login.
class Login : public Fixture {};

TEST_F(Login, FirstUserGetsInAndTheWindowShowsThePeriodAndTheUser) {
    ScriptedDialogsGuard caixas;
    TFrm_Principal& w = janela();
    EXPECT_FALSE(w.findChild<QWidget*>("MainMenu1")->isEnabled()) << "nothing is reachable before the login";

    QStringList periodos;
    int escolhido = -1;
    QString titulo;
    QString mascara;
    QString nome;
    QString codigo;
    // The watcher is set up before FormActivate(), which blocks while the dialog is open. It
    // copies what it sees into the locals above, because the dialog no longer exists when the
    // checks run.
    auto visto = whenModal<TFrm_Senha>([&](TFrm_Senha* d) {
        titulo = d->windowTitle();
        auto* c3 = d->findChild<QComboBox*>(QStringLiteral("Campo3"));
        for (int i = 0; i < c3->count(); ++i) periodos << c3->itemText(i);
        escolhido = c3->currentIndex();
        informaCodigo(d, QStringLiteral("1"));
        codigo = edit(d, "Campo1")->text();
        nome = edit(d, "CampoE4")->text();
        informaSenha(d, QStringLiteral("senha1"));   // typed in lower case, stored upper
        mascara = edit(d, "Campo2")->displayText();
        botao(d, "Botao_Entrar")->click();
    });
    w.FormActivate();
    // Had the dialog not appeared, the locals would still hold their initial values and the
    // failures below would mislead.
    ASSERT_TRUE(*visto);
    EXPECT_TRUE(caixas->shown.isEmpty()) << caixas->shown.join(" / ").toStdString();

    EXPECT_EQ(titulo, kTitulo);
    // Entry 0 of this list is the one preselected. Nothing in the test changes it, so "13/2018"
    // becomes MesFolha "13" and AnoFolha "2018" below.
    EXPECT_EQ(periodos, (QStringList{"13/2018", "01/2019", "02/2019"}));
    EXPECT_EQ(escolhido, 0);
    EXPECT_EQ(codigo, "0001");
    EXPECT_EQ(nome, kPrimeiroNome);
    // One mark for each of the six characters of "senha1".
    EXPECT_EQ(mascara, "@@@@@@");

    const TGlobal& g = Global();
    EXPECT_TRUE(g.SenhaSolicitada);
    EXPECT_EQ(g.MesFolha, "13");
    EXPECT_EQ(g.AnoFolha, "2018");
    EXPECT_EQ(g.CodigoUsuario, kPrimeiroCodigo);
    EXPECT_EQ(g.NomeUsuario, kPrimeiroNome);
    EXPECT_EQ(g.CPFUsuario, kPrimeiroCPF);
    EXPECT_EQ(g.NivelUsuario, "AVANÇADO");
    EXPECT_EQ(encerrado, -1);

    EXPECT_EQ(w.windowTitle(), kTitulo + " | " + kOrgao + " - 13/2018");
    EXPECT_EQ(w.findChild<QLabel*>("LabelEmpresa")->text(), "| Folha : 13 / 2018 | " + kCNPJ + " | " + kUA + " |");
    EXPECT_EQ(w.findChild<QLabel*>("LabelEmpresa2")->text(), "| " + kOrgao + " |");
    EXPECT_EQ(w.findChild<QLabel*>("LabelAno2")->text(), "");
    // The timer's handler is called directly, so the status bars are filled in without waiting for
    // a tick.
    w.Timer_PrincipalTimer();
    EXPECT_EQ(painel(w, "StatusBar_Empresa"), "Órgão : 01 - " + kCNPJ + " " + kOrgao + " - 13/2018");
    // Only the beginning is compared, since the text goes on with the current date and time.
    EXPECT_TRUE(painel(w, "StatusBar_Principal")
                    .startsWith(kTitulo + " | Usuário : " + kPrimeiroCPF + "-" + kPrimeiroNome + " | Hoje é "))
        << painel(w, "StatusBar_Principal").toStdString();

    // The rights followed the login: the first user holds every item, and the
    // menu offers what exists in this build.
    EXPECT_TRUE(g.LiberacaoAplicada);
    EXPECT_TRUE(w.findChild<QWidget*>("MainMenu1")->isEnabled());
    EXPECT_TRUE(w.acao("AtualizarBancodeDados1")->isEnabled());
    EXPECT_TRUE(w.acao("Pendncias1")->isEnabled());
    EXPECT_FALSE(w.acao("Servidores2")->isEnabled()) << "its form is not in this build";
    EXPECT_TRUE(w.acao("Servidores2")->isVisible());
    // The toolbar, reachable only after the login like the menu, follows the
    // menu: a button whose item is greyed (its form not built yet) is greyed
    // too, and looks it: its picture is drawn faded, also a black line drawing.
    const auto opacidade = [](const QPixmap& p) {
        // Adds up the alpha of the pixels, because a black line drawing has no colour to lose and
        // only its opacity can show the fading. A solid 24 x 24 picture gives 576 x 255 = 146880,
        // so its disabled version may reach 73440 at most.
        const QImage img = p.toImage().convertToFormat(QImage::Format_ARGB32);
        qint64 soma = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) soma += qAlpha(img.pixel(x, y));
        return soma;
    };
    for (const menu::BotaoBarra& b : menu::BotoesBarra()) {
        // A button that has no menu item has nothing to follow.
        if (b.itemMenu.isEmpty()) continue;
        auto* botao = w.findChild<QToolButton*>(b.nome);
        EXPECT_EQ(botao->isEnabled(), w.acao(b.itemMenu)->isEnabled()) << b.nome.toStdString();
        const QIcon& icone = botao->icon();
        EXPECT_LE(opacidade(icone.pixmap(botao->iconSize(), QIcon::Disabled)) * 2,
                  opacidade(icone.pixmap(botao->iconSize(), QIcon::Normal)))
            << b.nome.toStdString();
    }
    EXPECT_FALSE(w.findChild<QToolButton*>("SpeedButton12")->isEnabled());

    // Later activations do not ask again.
    auto denovo = whenModal<TFrm_Senha>([](TFrm_Senha* d) { d->reject(); }, 200);
    w.FormActivate();
    // The second watcher must have finished first. Otherwise false could mean that it had not
    // looked yet, and not that no dialog came.
    ASSERT_TRUE(modalWatchersDone());
    EXPECT_FALSE(*denovo);
    // The global pointer must not outlive the dialog it pointed to.
    EXPECT_EQ(Frm_Senha, nullptr);
}

TEST_F(Login, RefusalsKeepTheDialogOpenAndCancelEndsTheProgram) {
    ScriptedDialogsGuard caixas;
    TFrm_Principal& w = janela();
    struct Tentativa {
        const char* codigo;
        const char* senha;
        const char* mensagem;
    };
    // The codes "9", "1'", the empty one and "00001" come with the right password for the first
    // user, so it is the code that is refused. "00001" is not shortened to "0001".
    const Tentativa tentativas[] = {
        {"1", "ERRADA", "Atenção, senha inválida!"},
        {"1", "senha", "Atenção, senha inválida!"},           // a prefix is not the password
        {"9", "SENHA1", "Primeiro informe usuário válido!"},   // no such user
        {"1'", "SENHA1", "Primeiro informe usuário válido!"},  // a quote is only a character of the code
        {"", "SENHA1", "Primeiro informe usuário válido!"},
        {"00001", "SENHA1", "Primeiro informe usuário válido!"},
    };
    QStringList mensagens;
    QStringList focos;
    bool aberto = true;
    auto visto = whenModal<TFrm_Senha>([&](TFrm_Senha* d) {
        for (const Tentativa& t : tentativas) {
            edit(d, "Campo1")->setText(QString::fromUtf8(t.codigo));
            informaSenha(d, QString::fromUtf8(t.senha));
            const int antes = int(caixas->shown.size());
            botao(d, "Botao_Entrar")->click();
            // The count from before the click tells a new message from an old one. An attempt
            // without a message stores an empty string, which keeps the list in step with the
            // table.
            mensagens << (caixas->shown.size() > antes ? caixas->shown.back() : QString());
            aberto = aberto && d->isVisible();
        }
        // Cancel comes last: it closes the modal dialog and lets FormActivate() return.
        botao(d, "Botao_Cancelar")->click();
    });
    w.FormActivate();
    ASSERT_TRUE(*visto);
    // value() gives an empty string for a missing entry, so a short list fails the comparison
    // instead of stopping the run.
    for (size_t i = 0; i < std::size(tentativas); ++i)
        EXPECT_EQ(mensagens.value(int(i)), QString::fromUtf8(tentativas[i].mensagem)) << tentativas[i].codigo;
    EXPECT_TRUE(aberto);

    const TGlobal& g = Global();
    // Here the program is ended by the call that records 0, and the checks below show that neither
    // user, period nor rights were set.
    EXPECT_EQ(encerrado, 0);
    EXPECT_TRUE(g.CodigoUsuario.isEmpty());
    EXPECT_TRUE(g.MesFolha.isEmpty());
    EXPECT_FALSE(g.LiberacaoAplicada);
    EXPECT_FALSE(w.findChild<QWidget*>("MainMenu1")->isEnabled());
    EXPECT_EQ(w.windowTitle(), kTitulo + " | " + kOrgao);
}

TEST_F(Login, CodeChangedAfterItsLookupIsLookedUpAgainOnEntrar) {
    criaUsuario("0002", "MARIA DAS DORES", hashBarato("OUTRA"), "INICIANTE");
    ScriptedDialogsGuard caixas;
    TFrm_Principal& w = janela();
    QString nomeAntes;
    QString nomeDepois;
    auto visto = whenModal<TFrm_Senha>([&](TFrm_Senha* d) {
        informaCodigo(d, "1");
        nomeAntes = edit(d, "CampoE4")->text();
        // The code changes without the field being left (Alt+E does that):
        // the first user's password must not let anybody in as the second.
        edit(d, "Campo1")->setText("2");
        // Campo1 already says "2" while the name still belongs to the first user. The click has to
        // look the code up again, refuse this password and show the second user's name.
        informaSenha(d, kPrimeiraSenha);
        botao(d, "Botao_Entrar")->click();
        nomeDepois = edit(d, "CampoE4")->text();
        informaSenha(d, "OUTRA");
        botao(d, "Botao_Entrar")->click();
    });
    w.FormActivate();
    ASSERT_TRUE(*visto);
    EXPECT_EQ(nomeAntes, kPrimeiroNome);
    EXPECT_EQ(nomeDepois, "MARIA DAS DORES");
    // One refusal for two clicks: the first user's password failed and the second user's own was
    // accepted.
    EXPECT_EQ(caixas->shown, QStringList{"Atenção, senha inválida!"});
    const TGlobal& g = Global();
    EXPECT_EQ(g.CodigoUsuario, "0002");
    EXPECT_EQ(g.NomeUsuario, "MARIA DAS DORES");
    EXPECT_EQ(g.CPFUsuario, "987.654.321-00");
    EXPECT_EQ(g.NivelUsuario, "INICIANTE");
}

TEST_F(Login, OlderScrambledPasswordOnlyWithTheShiftSetAndThenReplacedByAHash) {
    const int deslocamento = 7;
    criaUsuario("0003", "ANTIGO", CriptografaSenha("VELHA", deslocamento), "MÉDIO");
    ScriptedDialogsGuard caixas;
    TFrm_Principal& w = janela();
    auto visto = whenModal<TFrm_Senha>([&](TFrm_Senha* d) {
        informaCodigo(d, "3");
        informaSenha(d, "VELHA");
        botao(d, "Botao_Entrar")->click();            // shift not set: refused
        // Set while the dialog is open, so the shift has to be read at each attempt and not when
        // the dialog is created.
        Global().DeslocamentoSenha = deslocamento;
        informaSenha(d, "OUTRA");
        botao(d, "Botao_Entrar")->click();            // shift set, wrong password
        informaSenha(d, "VELHA");
        botao(d, "Botao_Entrar")->click();
    });
    w.FormActivate();
    ASSERT_TRUE(*visto);
    // Three clicks and two refusals: with the shift unset the right password fails, with it set a
    // wrong one still fails, and the third click gets in.
    EXPECT_EQ(caixas->shown, (QStringList{"Atenção, senha inválida!", "Atenção, senha inválida!"}));
    EXPECT_EQ(Global().CodigoUsuario, "0003");

    // Reads the row back from the database, as the replacement has to be stored and not just kept
    // in memory.
    db::Transaction t(banco());
    db::Statement s(t, "SELECT SENHA, CONFIRMA FROM USUARIOS WHERE IDUSUARIO = '0003'");
    s.execute();
    ASSERT_TRUE(s.next());
    EXPECT_TRUE(senhas::EhHash(s.text(1)));
    EXPECT_EQ(s.text(1), s.text(2));
    // The shift passed here is 0, with which the scrambled form was refused above, so the match
    // comes from the new hash.
    EXPECT_EQ(senhas::Confere(s.text(1), "VELHA", 0), senhas::Resultado::Confere);
}

TEST_F(Login, EnterMovesFromCodeToPasswordToPeriodSkippingTheName) {
    ScriptedDialogsGuard caixas;
    janela();   // the connection the lookup uses
    // Built and shown directly instead of through FormActivate(), so it does not block and the
    // keys can be sent one after another from the test.
    TFrm_Senha d;
    d.show();
    d.activateWindow();
    // Without an active window, focusWidget() would return null and the focus checks could not
    // work.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QLineEdit* c1 = edit(&d, "Campo1");
    ASSERT_EQ(QApplication::focusWidget(), c1);
    testsupport::typeText(c1, u"12");
    QTest::keyClick(c1, Qt::Key_Return);
    EXPECT_EQ(c1->text(), "0012");   // completed when the field was left
    // The next field is the password, although CampoE4 with the user's name belongs to the same
    // form.
    EXPECT_EQ(QApplication::focusWidget(), edit(&d, "Campo2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.findChild<QComboBox*>("Campo3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), botao(&d, "Botao_Entrar"));
    // Enter on the period only moves the focus to the button and does not press it. The dialog is
    // still open and no message has been shown.
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(caixas->shown.isEmpty());
    d.reject();
}

}  // namespace

}  // namespace test_uFrm_Senha
