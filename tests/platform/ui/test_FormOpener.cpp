// Forms created on demand into their variable, shown modally and freed with
// the variable cleared, also when an exception interrupts them.
#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <QTimer>

#include "platform/ui/FormOpener.h"
#include "support/WhenModal.h"

namespace test_FormOpener {

namespace {

// Counts the forms that exist: the constructors of both form classes raise it and their
// destructors lower it. Each test opens a form through its variable, lets a callback act on it
// while it is modal, and then expects the variable to be null and this count to be back at zero,
// which proves that the form was really freed and not just forgotten.
int alive = 0;

// Q_OBJECT in a source file needs the generated code in the same file, hence the include of
// test_FormOpener.moc at the very end.
class TFrm_Teste : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Teste(QWidget* owner) : QDialog(owner) { ++alive; }
    ~TFrm_Teste() override { --alive; }
    // Raised by the preparation callback, so a value of 1 while the form is shown means that it
    // ran exactly once and before the display.
    int prepared = 0;
};

// A plain widget has no exec() and no result, so the opener has to make it modal and wait for its
// closing in another way than for a dialog.
class TFrm_Janela : public QWidget {
    Q_OBJECT
public:
    explicit TFrm_Janela(QWidget* owner = nullptr) : QWidget(owner) { ++alive; }
    ~TFrm_Janela() override { --alive; }
};

TFrm_Teste* Frm_Teste = nullptr;
TFrm_Janela* Frm_Janela = nullptr;

class FormOpener : public ::testing::Test {
protected:
    // The count and the variables are globals shared by the tests; resetting them keeps a failed
    // test from handing a leftover form or count to the next.
    void SetUp() override {
        alive = 0;
        Frm_Teste = nullptr;
        Frm_Janela = nullptr;
    }
};

TEST_F(FormOpener, CreatesShowsModallyThenFreesAndClearsTheVariable) {
    bool wasModal = false;
    // The callback has to be set up first, because createShowFree returns only after the form has
    // closed. Comparing f with Frm_Teste inside it shows that the variable is already filled while
    // the form is on display, so the form's code can use it.
    auto seen = whenModal<TFrm_Teste>([&](TFrm_Teste* f) {
        wasModal = f == Frm_Teste && f->isModal() && f->prepared == 1;
        f->accept();
    });
    const int r = ui::createShowFree<TFrm_Teste>(Frm_Teste, nullptr, [](TFrm_Teste& f) { ++f.prepared; });
    ASSERT_TRUE(*seen);
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(Frm_Teste, nullptr);
    EXPECT_EQ(alive, 0);
}

// The callback throws before anything is shown, so no modal callback is needed here. The exception
// must reach the caller, with the form freed and the variable cleared on the way.
TEST_F(FormOpener, FreesTheFormWhenThePreparationFails) {
    EXPECT_THROW(ui::createShowFree<TFrm_Teste>(Frm_Teste, nullptr,
                                                [](TFrm_Teste&) { throw std::runtime_error("falhou"); }),
                 std::runtime_error);
    EXPECT_EQ(Frm_Teste, nullptr);
    EXPECT_EQ(alive, 0);
}

TEST_F(FormOpener, FreesTheFormWhenAnErrorEndsTheModalDisplay) {
    // The form's own code fails while it is shown: the error leaves exec() and the opener.
    class TFrm_Falha : public TFrm_Teste {
    public:
        using TFrm_Teste::TFrm_Teste;
        // The timer fires once the event loop of QDialog::exec() is running and closes the dialog.
        // The throw comes after that loop has ended, so the exception goes straight to the opener
        // and never has to pass through Qt's event handling.
        int exec() override {
            QTimer::singleShot(0, this, &QDialog::accept);
            QDialog::exec();
            throw std::runtime_error("erro no formulário");
        }
    };
    TFrm_Falha* var = nullptr;
    EXPECT_THROW(ui::createShowFree<TFrm_Falha>(var, nullptr), std::runtime_error);
    EXPECT_EQ(var, nullptr);
    EXPECT_EQ(alive, 0);
}

TEST_F(FormOpener, AnExistingFormInTheVariableIsShownAndThenFreed) {
    Frm_Teste = new TFrm_Teste(nullptr);
    // Keeps the address for the comparison after the call, when the variable has been cleared and
    // the form freed; from then on it is only compared, not followed.
    TFrm_Teste* existing = Frm_Teste;
    TFrm_Teste* shown = nullptr;
    auto seen = whenModal<TFrm_Teste>([&](TFrm_Teste* f) {
        shown = f;
        f->reject();
    });
    EXPECT_EQ(ui::createShowFree<TFrm_Teste>(Frm_Teste, nullptr), QDialog::Rejected);
    ASSERT_TRUE(*seen);
    EXPECT_EQ(shown, existing);
    EXPECT_EQ(Frm_Teste, nullptr);
    EXPECT_EQ(alive, 0);
}

TEST_F(FormOpener, PlainWindowIsShownModallyUntilItCloses) {
    bool modal = false;
    auto seen = whenModal<TFrm_Janela>([&](TFrm_Janela* w) {
        modal = w->isWindow() && w->windowModality() == Qt::ApplicationModal;
        w->close();
    });
    ui::createShowFree<TFrm_Janela>(Frm_Janela, nullptr);
    ASSERT_TRUE(*seen);
    EXPECT_TRUE(modal);
    EXPECT_EQ(Frm_Janela, nullptr);
    EXPECT_EQ(alive, 0);
}

TEST_F(FormOpener, SelfFreeingFormClearsItsVariableWhenItCloses) {
    auto seen = whenModal<TFrm_Teste>([](TFrm_Teste* f) { f->close(); });
    ui::createShow(Frm_Teste, [] { return new TFrm_Teste(nullptr); });
    ASSERT_TRUE(*seen);
    // A form that frees itself on closing may do so by a posted delete, and no event loop runs in
    // the test body to deliver it. Sending those events here completes the deletion before the
    // checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Frm_Teste, nullptr);
    EXPECT_EQ(alive, 0);
}

// The next control the tab key reaches from w.
QWidget* nextTabStop(QWidget* w) {
    // The focus chain is a ring that also holds widgets the tab key skips, such as containers and
    // scroll areas. The walk passes over those without TabFocus and ends at w itself when there is
    // no other stop.
    QWidget* n = w->nextInFocusChain();
    while (n && n != w && !(n->focusPolicy() & Qt::TabFocus)) n = n->nextInFocusChain();
    return n;
}

// The rule every window is shown by, on the 1366 x 768 screen: centred on the
// window it belongs to (or on the screen when there is none) and kept inside
// the screen's available area, keeping its size; a window larger than that
// area is shrunk into it with its contents in a scroll area, so that its
// button can still be reached and the tab key still goes the same way.
TEST_F(FormOpener, WindowIsCentredKeptOnTheScreenAndShrunkIntoItWhenTooLarge) {
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget principal;
    principal.setGeometry(tela);
    principal.show();
    QWidget canto;   // a small window in the bottom-right corner
    // If the whole 1366 x 768 is available, this window's centre lies near x = 1194. An 800 wide
    // form centred there would reach about x = 1594, so it must be moved back onto the screen.
    canto.setGeometry(tela.right() - 300, tela.bottom() - 200, 260, 160);
    canto.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canto));
    const struct {
        const char* nome;
        QWidget* dono;
        QSize tamanho;
        bool fixo;
        bool encolhe;
    } casos[] = {
        {"sobre a janela principal", &principal, {726, 375}, true, false},
        {"sem janela", nullptr, {500, 300}, false, false},
        {"junto ao canto", &canto, {800, 600}, true, false},
        {"mais alto que a tela", &principal, {700, 1400}, true, true},
        {"mais largo que a tela", &principal, {1600, 500}, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto* form = new QDialog(c.dono);
        auto* coluna = new QVBoxLayout(form);
        auto* e1 = new QLineEdit(form);
        auto* e2 = new QLineEdit(form);
        auto* conteudo = new QWidget(form);
        // The minimum size keeps the layout from squeezing the contents: for the 700 x 1400 form
        // it is 660 x 1280, which cannot fit the screen's height without scrolling. The 40 and 120
        // leave room for the margins, the two edits and the button.
        conteudo->setMinimumSize(c.tamanho - QSize(40, 120));
        auto* fechar = new QPushButton(QStringLiteral("&Fechar"), form);
        fechar->setObjectName(QStringLiteral("Botao_Fechar"));
        QObject::connect(fechar, &QPushButton::clicked, form, &QDialog::reject);
        for (QWidget* w : {static_cast<QWidget*>(e1), static_cast<QWidget*>(e2), conteudo, static_cast<QWidget*>(fechar)})
            coluna->addWidget(w);
        // The tab order runs e2, e1, fechar, against the order of creation, so contents moved into
        // a scroll area with their tab order rebuilt by creation would be noticed.
        QWidget::setTabOrder(e2, e1);
        QWidget::setTabOrder(e1, fechar);
        if (c.fixo)
            form->setFixedSize(c.tamanho);
        else
            form->resize(c.tamanho);

        QRect quadro, cliente;
        bool alcancado = false;
        auto visto = whenModal<QDialog>([&](QDialog* f) {
            quadro = f->frameGeometry();
            cliente = f->geometry();
            auto* botao = f->findChild<QPushButton*>(QStringLiteral("Botao_Fechar"));
            // The scroll area is found only in a window that was shrunk; the button is then
            // scrolled into view first, as the clerk would do.
            if (auto* rolagem = f->findChild<QScrollArea*>(QStringLiteral("RolagemFormulario")))
                rolagem->ensureWidgetVisible(botao);
            // isVisible() stays true for a button scrolled out of sight; only its visible region
            // tells whether some part of it can be seen.
            alcancado = botao->isVisible() && !botao->visibleRegion().isEmpty();
            QTest::mouseClick(botao, Qt::LeftButton);
        });
        ui::showModal(form);
        ASSERT_TRUE(*visto);
        EXPECT_TRUE(tela.contains(quadro)) << quadro.x() << "," << quadro.y() << " " << quadro.width() << "x"
                                           << quadro.height();
        EXPECT_TRUE(alcancado);
        EXPECT_EQ(form->findChild<QScrollArea*>(QStringLiteral("RolagemFormulario")) != nullptr, c.encolhe);
        if (!c.encolhe) {
            EXPECT_EQ(cliente.size(), c.tamanho);
        } else {
            // It is enough that one side shrank: the height of the 700 x 1400 form, the width of
            // the 1600 x 500 one.
            EXPECT_TRUE(cliente.width() < c.tamanho.width() || cliente.height() < c.tamanho.height());
            EXPECT_EQ(form->minimumSize() == form->maximumSize(), c.fixo) << "a fixed form stays fixed";
        }
        // The form beside the corner is left out, since staying on the screen moves it off its
        // owner's centre. The tolerance of 2 allows for rounding and odd sizes.
        if (c.dono == &principal || !c.dono) {
            const QPoint centro = c.dono ? principal.geometry().center() : tela.center();
            if (!c.encolhe) { EXPECT_LE((cliente.center() - centro).manhattanLength(), 2); }
        }
        EXPECT_EQ(nextTabStop(e2), e1);
        EXPECT_EQ(nextTabStop(e1), fechar);
        // showModal leaves the form to its caller, which is why it could still be examined after
        // closing and is freed here.
        delete form;
    }
}

}  // namespace

}  // namespace test_FormOpener

#include "test_FormOpener.moc"
