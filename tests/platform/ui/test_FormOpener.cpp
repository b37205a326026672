// Forms created on demand into their variable, shown modally and freed with
// the variable cleared, also when an exception interrupts them.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>

#include "platform/ui/FormOpener.h"
#include "support/WhenModal.h"

namespace {

int alive = 0;

class TFrm_Teste : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Teste(QWidget* owner) : QDialog(owner) { ++alive; }
    ~TFrm_Teste() override { --alive; }
    int prepared = 0;
};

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
    void SetUp() override {
        alive = 0;
        Frm_Teste = nullptr;
        Frm_Janela = nullptr;
    }
};

TEST_F(FormOpener, CreatesShowsModallyThenFreesAndClearsTheVariable) {
    bool wasModal = false;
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Frm_Teste, nullptr);
    EXPECT_EQ(alive, 0);
}

}  // namespace

#include "test_FormOpener.moc"
