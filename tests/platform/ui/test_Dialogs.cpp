// The Dialogs service: the scripted double a test installs, and the real
// message box the program shows.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QPushButton>

#include "platform/ui/Dialogs.h"
#include "support/ScriptedDialogs.h"
#include "support/WhenModal.h"

namespace test_Dialogs {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

TEST(ScriptedDialogs, RecordsTextCaptionIconAndDefaultButton) {
    ScriptedDialogsGuard d;
    d->answers = {true, false};
    d->replies = {Dialogs::Cancel};

    dialogs().info(nullptr, u8("Bancos"), u8("Atenção, código inválido!"), Dialogs::Icon::Warning);
    EXPECT_TRUE(dialogs().confirm(nullptr, u8("Orvela"), u8("Confirma a exclusão ?")));
    EXPECT_EQ(dialogs().message(nullptr, u8("Orvela"), u8("Deseja sair do sistema?"), Dialogs::Icon::Question,
                                Dialogs::Yes | Dialogs::No, Dialogs::Yes),
              Dialogs::No);
    EXPECT_EQ(dialogs().message(nullptr, u8("Cópia"), u8("Continuar?"), Dialogs::Icon::Information,
                                Dialogs::Ok | Dialogs::Cancel),
              Dialogs::Cancel);

    ASSERT_EQ(d->log.size(), 4u);
    const auto& aviso = d->log[0];
    EXPECT_EQ(aviso.caption, u8("Bancos"));
    EXPECT_EQ(aviso.text, u8("Atenção, código inválido!"));
    EXPECT_EQ(aviso.icon, Dialogs::Icon::Warning);
    EXPECT_EQ(aviso.buttons, Dialogs::Buttons(Dialogs::Ok));
    const auto& exclusao = d->log[1];
    EXPECT_EQ(exclusao.icon, Dialogs::Icon::Question);
    EXPECT_EQ(exclusao.buttons, Dialogs::Buttons(Dialogs::Yes | Dialogs::No));
    EXPECT_EQ(exclusao.defaultButton, Dialogs::No);
    EXPECT_EQ(d->log[2].defaultButton, Dialogs::Yes);
    EXPECT_EQ(d->shown, (QStringList{u8("Atenção, código inválido!"), u8("Confirma a exclusão ?"),
                                     u8("Deseja sair do sistema?"), u8("Continuar?")}));
    EXPECT_TRUE(d->answers.empty());
}

// Runs outside the test body: the gtest-spi checks take no local variables.
Dialogs::Button unscriptedQuestion() {
    return dialogs().message(nullptr, QStringLiteral("X"), QStringLiteral("Apagar tudo?"), Dialogs::Icon::Question,
                             Dialogs::Yes | Dialogs::No, Dialogs::Yes);
}
QString unscriptedFile() { return dialogs().openFile(nullptr, QStringLiteral("Abrir"), {}, {}); }

TEST(ScriptedDialogs, UnexpectedDialogFailsTheTestInsteadOfHanging) {
    ScriptedDialogsGuard d;
    static Dialogs::Button answer;
    static QString file = QStringLiteral("x");
    EXPECT_NONFATAL_FAILURE(answer = unscriptedQuestion(), "unexpected message box: Apagar tudo?");
    EXPECT_EQ(answer, Dialogs::No);   // the box's escape answer, never Yes
    EXPECT_NONFATAL_FAILURE(file = unscriptedFile(), "unexpected file dialog");
    EXPECT_TRUE(file.isEmpty());
}

TEST(WidgetDialogs, MessageBoxShowsCaptionTextIconAndDefaultButton) {
    auto previous = setDialogs(nullptr);   // the real boxes
    QString caption, text, defaultCaption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    auto seen = whenModal<QMessageBox>([&](QMessageBox* box) {
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        defaultCaption = box->defaultButton() ? box->defaultButton()->text() : QString();
        box->button(QMessageBox::Yes)->click();
    });
    const Dialogs::Button b = dialogs().message(nullptr, u8("Orvela"), u8("Confirma a exclusão ?"),
                                                Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No, Dialogs::No);
    setDialogs(std::move(previous));
    ASSERT_TRUE(*seen);
    EXPECT_EQ(b, Dialogs::Yes);
    EXPECT_EQ(caption, u8("Orvela"));
    EXPECT_EQ(text, u8("Confirma a exclusão ?"));
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(defaultCaption, u8("&Não"));
}

// A box is centred on its window, or on the screen when it has none (an error
// at start-up, before the main window exists), and stays inside the screen.
TEST(WidgetDialogs, BoxIsCentredOnItsWindowOrOnTheScreen) {
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget janela;
    janela.setGeometry(tela.left() + 40, tela.top() + 60, 700, 500);
    janela.show();
    for (QWidget* pai : {static_cast<QWidget*>(nullptr), &janela}) {
        SCOPED_TRACE(pai ? "with a window" : "without a window");
        auto previous = setDialogs(nullptr);
        QRect quadro, cliente;
        auto seen = whenModal<QMessageBox>([&](QMessageBox* box) {
            quadro = box->frameGeometry();
            cliente = box->geometry();
            box->button(QMessageBox::Ok)->click();
        });
        dialogs().info(pai, u8("Orvela"), u8("Arquivo clientes.ini ilegível."), Dialogs::Icon::Error);
        setDialogs(std::move(previous));
        ASSERT_TRUE(*seen);
        EXPECT_TRUE(tela.contains(quadro));
        const QPoint centro = pai ? janela.geometry().center() : tela.center();
        EXPECT_LE((cliente.center() - centro).manhattanLength(), 2);
    }
}

// A message parts its lines with a carriage return ("Servidores calculados:
// 30.\rAtenção, ..."): the box shows each on a line of its own, and its label
// holds them parted by new lines, so that what a clerk copies of it to paste
// into a note or an e-mail keeps them apart too.
TEST(WidgetDialogs, TheBoxKeepsTheMessagesLinesApart) {
    for (const char* texto : {"Servidores calculados: 30.\rAtenção, folhas fechadas.",
                              "Servidores calculados: 30.\r\nAtenção, folhas fechadas."}) {
        SCOPED_TRACE(texto);
        auto previous = setDialogs(nullptr);
        QString rotulo;
        auto seen = whenModal<QMessageBox>([&](QMessageBox* box) {
            if (auto* l = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) rotulo = l->text();
            box->button(QMessageBox::Ok)->click();
        });
        dialogs().info(nullptr, u8("Orvela"), u8(texto), Dialogs::Icon::Information);
        setDialogs(std::move(previous));
        ASSERT_TRUE(*seen);
        EXPECT_EQ(rotulo, u8("Servidores calculados: 30.\nAtenção, folhas fechadas."));
    }
}

TEST(WidgetDialogs, ClosingTheBoxAnswersItsEscapeButton) {
    auto previous = setDialogs(nullptr);
    auto seen = whenModal<QMessageBox>([](QMessageBox* box) { box->reject(); });
    const bool yes = dialogs().confirm(nullptr, u8("Orvela"), u8("Deseja sair do sistema?"), true);
    setDialogs(std::move(previous));
    ASSERT_TRUE(*seen);
    EXPECT_FALSE(yes);
}

}  // namespace

}  // namespace test_Dialogs
