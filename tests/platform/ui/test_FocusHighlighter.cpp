// The focus highlighting of every window and Enter moving on to the next
// control, on the offscreen platform.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <functional>

#include "platform/ui/BitmapButton.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusHighlighter.h"

namespace test_FocusHighlighter {

using namespace ui;

namespace {

// Each test builds its controls as children of the form, shows it, moves the focus about and reads
// back the colours the highlighting has painted. The highlighting is installed before a test and
// removed after it, so no test sees what another one installed. TearDown runs before the form
// member is destroyed, so the highlighting goes while the controls it may have painted still
// exist.
class FocusHighlighting : public ::testing::Test {
protected:
    QWidget form;
    void SetUp() override { installFocusHighlighting(); }
    void TearDown() override { removeFocusHighlighting(); }
    // Focus only really moves inside the active window; in an inactive one setFocus is merely
    // remembered and no colour would change. So tests call this after making their controls and
    // before moving the focus. It returns void because ASSERT_TRUE needs a void function.
    void showForm() {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // The colour given here is the control's own one, which the tests expect back once the focus
    // has left. The form owns the edit.
    QLineEdit* edit(QColor c, bool readOnly) {
        auto* e = new QLineEdit(&form);
        e->setReadOnly(readOnly);
        setControlColor(e, c);
        return e;
    }
};

TEST_F(FocusHighlighting, EditableEditGetsSkyBlueBackAndReadOnlyStaysSilver) {
    QLineEdit* editavel = edit(skyBlue(), false);
    QLineEdit* somenteLeitura = edit(silver(), true);
    showForm();

    // The focus goes there and back twice over: the editable edit turns from sky blue to yellow,
    // back to sky blue when left, and yellow again on return. The second visit shows that the
    // restored colour did not upset the next highlight.
    editavel->setFocus();
    EXPECT_EQ(controlColor(editavel), yellow());
    somenteLeitura->setFocus();
    EXPECT_EQ(controlColor(editavel), skyBlue());
    EXPECT_EQ(controlColor(somenteLeitura), silver());
    editavel->setFocus();
    EXPECT_EQ(controlColor(editavel), yellow());
    EXPECT_EQ(controlColor(somenteLeitura), silver());
}

TEST_F(FocusHighlighting, FocusedBitmapButtonsCaptionTurnsRedAndBack) {
    QLineEdit* editavel = edit(skyBlue(), false);
    auto* salvar = new BitmapButton(QStringLiteral("&Salvar"), &form);
    // Read before the form is shown, so before the button can have the focus and a red caption;
    // this is the value the later checks expect back.
    const QColor caption = captionColor(salvar);
    ASSERT_NE(caption, red());
    showForm();

    salvar->setFocus();
    EXPECT_EQ(captionColor(salvar), red());
    editavel->setFocus();
    EXPECT_EQ(captionColor(salvar), caption);
    EXPECT_EQ(controlColor(editavel), yellow());
    salvar->setFocus();
    EXPECT_EQ(controlColor(editavel), skyBlue());

    // A button disabled by its own click (Salvar after a save) must still look disabled
    // once the highlighting has given its caption back.
    const QColor cinza = salvar->palette().color(QPalette::Disabled, QPalette::ButtonText);
    // The grey above was read while the button was focused and red. Giving the caption back must
    // touch only the colours of the enabled button: a restore written to every palette group would
    // put the normal caption into the Disabled group too, and a disabled button would look
    // enabled.
    editavel->setFocus();
    salvar->setEnabled(false);
    EXPECT_EQ(salvar->palette().color(QPalette::Disabled, QPalette::ButtonText), cinza);
    EXPECT_NE(salvar->palette().color(QPalette::Disabled, QPalette::ButtonText), caption);
}

TEST_F(FocusHighlighting, OnlyTheHighlightedKindsTurnYellow) {
    struct Kind {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
        bool highlighted;
    };
    // One row for each kind of control with the outcome expected of it. The read-only data-aware
    // combo box differs from the plain data-aware one only by its setReadOnly call, so that pair
    // shows that the state counts as well as the class.
    const Kind kinds[] = {
        {"edit", [](QWidget* p) { return new QLineEdit(p); }, true},
        {"data-aware edit", [](QWidget* p) { return new DBEdit(p); }, true},
        {"check box", [](QWidget* p) { return new QCheckBox(p); }, true},
        {"combo box", [](QWidget* p) { return new QComboBox(p); }, true},
        {"editable combo box",
         [](QWidget* p) {
             auto* c = new QComboBox(p);
             c->setEditable(true);
             return c;
         },
         true},
        {"data-aware combo box", [](QWidget* p) { return new DBComboBox(p); }, true},
        {"data-aware check box", [](QWidget* p) { return new DBCheckBox(p); }, true},
        {"read-only data-aware combo box",
         [](QWidget* p) {
             auto* c = new DBComboBox(p);
             c->setReadOnly(true);
             return c;
         },
         false},
        {"memo", [](QWidget* p) { return new QPlainTextEdit(p); }, false},
        {"spin box", [](QWidget* p) { return new QSpinBox(p); }, false},
        {"plain button", [](QWidget* p) { return new QPushButton(QStringLiteral("x"), p); }, false},
        {"grid", [](QWidget* p) { return new DBGrid(p); }, false},
    };
    QLineEdit* start = edit(skyBlue(), false);
    std::vector<QWidget*> made;
    // The controls are made before the form is shown, since a child added to a visible window
    // stays hidden and could not take the focus. Each gets the same focus policy and sky blue
    // colour, so a row differs from the others only by its kind, and made[i] belongs to kinds[i].
    for (const Kind& k : kinds) {
        QWidget* w = k.make(&form);
        w->setFocusPolicy(Qt::StrongFocus);
        setControlColor(w, skyBlue());
        made.push_back(w);
    }
    showForm();
    for (size_t i = 0; i < made.size(); ++i) {
        // The plain edit takes the focus before and after each control, so every row sees one full
        // arrival and departure. A kind that is not highlighted must be sky blue at both checks, a
        // highlighted one yellow and then sky blue.
        start->setFocus();
        made[i]->setFocus();
        EXPECT_EQ(controlColor(made[i]), kinds[i].highlighted ? yellow() : skyBlue()) << kinds[i].name;
        start->setFocus();
        EXPECT_EQ(controlColor(made[i]), skyBlue()) << kinds[i].name;
    }
}

TEST_F(FocusHighlighting, ComboBoxStaysYellowWhileItsListIsDown) {
    auto* combo = new QComboBox(&form);
    combo->addItems({QStringLiteral("E"), QStringLiteral("OU")});
    setControlColor(combo, skyBlue());
    QLineEdit* other = edit(skyBlue(), false);
    showForm();
    combo->setFocus();
    combo->showPopup();
    // The open list takes the focus away from the combo box itself. That must not count as leaving
    // the control, or the yellow would go while the clerk is still choosing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return combo->view()->hasFocus(); }));   // the list is down and has the focus
    EXPECT_EQ(controlColor(combo), yellow());
    combo->hidePopup();
    // Closing the list hands the focus back to the combo box; the test waits for that, so that the
    // next setFocus is a real departure from the combo box.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activePopupWidget() && combo->hasFocus(); }));
    other->setFocus();
    EXPECT_EQ(controlColor(combo), skyBlue());
}

TEST_F(FocusHighlighting, ControlMadeReadOnlyWhileFocusedKeepsItsYellow) {
    QLineEdit* a = edit(skyBlue(), false);
    QLineEdit* b = edit(skyBlue(), false);
    showForm();
    a->setFocus();
    a->setReadOnly(true);   // looked at again when the focus leaves: no longer qualifies
    b->setFocus();
    // Whether to restore is decided by the control's state when the focus leaves, not when it
    // came. Here a was sky blue, turned yellow, then became read-only, so it is passed over on
    // leaving and the yellow stays.
    EXPECT_EQ(controlColor(a), yellow());
    EXPECT_EQ(controlColor(b), yellow());
}

// "&Novo" has the focus and a red caption, the new record's key gets the focus
// while still read-only and only then becomes editable: the button's caption
// colour must never be painted into the key when the focus moves on.
TEST_F(FocusHighlighting, ControlFocusedWhileReadOnlyIsHighlightedOnceEditableAndGetsItsOwnColourBack) {
    auto* novo = new BitmapButton(QStringLiteral("Novo"), &form);
    QLineEdit* chave = edit(silver(), true);
    QLineEdit* nome = edit(skyBlue(), false);
    showForm();
    novo->setFocus();
    ASSERT_EQ(captionColor(novo), red());

    chave->setFocus();   // still read-only: passed over
    EXPECT_EQ(controlColor(chave), silver());
    chave->setReadOnly(false);
    // The colour changes from silver to sky blue while the control already has the focus. The
    // colour to give back must therefore be the one found when the highlight is painted, sky blue,
    // and not the silver of the moment the focus arrived.
    setControlColor(chave, skyBlue());
    chave->setFocus();   // kept: Qt reports no change, the form asks for another look
    refreshFocusHighlight();
    EXPECT_EQ(controlColor(chave), yellow());
    nome->setFocus();
    EXPECT_EQ(controlColor(chave), skyBlue());
    EXPECT_EQ(controlColor(nome), yellow());
    EXPECT_NE(captionColor(novo), red());
}

// ------------------------------------------------------------------ Enter

TEST(EnterMovesFocus, MovesToTheNextControlAndTheKeyStillReachesTheFocusedOne) {
    // The controls are made in the order k1, c1, marcado, salvar, padrao, which is also their tab
    // order, and Enter is expected to follow it.
    QDialog form;
    auto* k1 = new QLineEdit(&form);
    auto* c1 = new QLineEdit(&form);
    auto* marcado = new QCheckBox(&form);
    auto* salvar = new BitmapButton(QStringLiteral("&Salvar"), &form);
    auto* padrao = new QPushButton(QStringLiteral("OK"), &form);   // a default button Enter must not press
    // A dialog normally presses its default button when Enter is pressed in an edit. The spy on
    // this button must stay at zero throughout, which shows that the moving on replaces that
    // behaviour.
    padrao->setDefault(true);
    installEnterMovesFocus(&form);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QSignalSpy k1Enter(k1, &QLineEdit::returnPressed);
    QSignalSpy salvarClicked(salvar, &QPushButton::clicked);
    QSignalSpy padraoClicked(padrao, &QPushButton::clicked);

    k1->setFocus();
    QTest::keyClick(k1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), c1);
    EXPECT_EQ(k1Enter.count(), 1);
    // The Enter of the numeric keypad is a key of its own in Qt, Key_Enter instead of Key_Return,
    // and has to move the focus just the same.
    QTest::keyClick(c1, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), marcado);
    QTest::keyClick(marcado, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), salvar);
    // The Enter that brought the focus here belonged to the check box; it must not also press the
    // button it lands on.
    EXPECT_EQ(salvarClicked.count(), 0);
    EXPECT_EQ(padraoClicked.count(), 0);

    QTest::keyClick(salvar, Qt::Key_Return);   // a focused button is pressed and keeps the focus
    EXPECT_EQ(salvarClicked.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), salvar);
    EXPECT_EQ(padraoClicked.count(), 0);

    c1->setEnabled(false);   // controls that cannot take the focus are passed over
    k1->setFocus();
    QTest::keyClick(k1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), marcado);
    QTest::keyClick(marcado, Qt::Key_A);   // other keys are left alone
    EXPECT_EQ(QApplication::focusWidget(), marcado);
}

}  // namespace

}  // namespace test_FocusHighlighter
