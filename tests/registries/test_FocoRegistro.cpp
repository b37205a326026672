// The focus colours on a registry while "&Novo" and "&Alterar" open the
// record: the field that gets the focus turns yellow, and every field gets
// its own colour back when the focus moves on.
#include <QScrollArea>
#include <QScrollBar>

#include "platform/ui/Colors.h"
#include "platform/ui/FocusHighlighter.h"
#include "registries/CadastrosFixture.h"
#include "registries/ui/uFrm_Locacoes.h"
#include "support/TypeText.h"

namespace test_FocoRegistro {

namespace {

class FocoRegistro : public CadastrosFixture {
protected:
    void SetUp() override {
        CadastrosFixture::SetUp();
        exec(QStringLiteral("DELETE FROM LOCACOES"));
        ui::installFocusHighlighting();
    }
    void TearDown() override {
        ui::removeFocusHighlighting();
        CadastrosFixture::TearDown();
    }
};

TEST_F(FocoRegistro, TheFieldFocusedByNovoOrAlterarIsHighlightedAndGetsItsColourBack) {
    TFrm_Locacoes f(nullptr);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto* chave = child<QLineEdit>(&f, "K1");
    auto* nome = child<QLineEdit>(&f, "C1");

    // Clicked with the mouse, the button has the focus while it disables itself.
    QTest::mouseClick(child<QWidget>(&f, "Botao_Novo"), Qt::LeftButton);
    EXPECT_EQ(ui::controlColor(chave), ui::yellow());
    QTest::keyClick(chave, Qt::Key_1);
    QTest::keyClick(chave, Qt::Key_Tab);
    EXPECT_EQ(ui::controlColor(chave), ui::skyBlue());
    EXPECT_EQ(ui::controlColor(nome), ui::yellow());
    testsupport::typeText(nome, u"ALMOXARIFADO");
    click(&f, "Botao_Cancelar");

    QTest::mouseClick(child<QWidget>(&f, "Botao_Novo"), Qt::LeftButton);
    QTest::mouseClick(child<QWidget>(&f, "Botao_Cancelar"), Qt::LeftButton);
    EXPECT_EQ(ui::controlColor(chave), ui::silver());
    EXPECT_EQ(ui::controlColor(nome), ui::silver());
}

}  // namespace

namespace {

// The fixed-size window grows on its first show until every field, the
// lookup button at the end of a row included, is inside the visible area.
TEST_F(FocoRegistro, EveryFieldIsVisibleWithoutScrolling) {
    TFrm_Locacoes f(nullptr);
    f.show();
    QApplication::processEvents();   // the layouts settle after the first show
    auto* rolagem = child<QScrollArea>(&f, "ScrollCampos");
    QWidget* botao = child<QWidget>(&f, "SpeedButton4");
    const QRect noVisor(botao->mapTo(rolagem->viewport(), QPoint(0, 0)), botao->size());
    EXPECT_TRUE(rolagem->viewport()->rect().contains(noVisor)) << noVisor.x() << "+" << noVisor.width() << " > "
                                                               << rolagem->viewport()->width();
    EXPECT_FALSE(rolagem->horizontalScrollBar()->isVisible());
}

}  // namespace

}  // namespace test_FocoRegistro
