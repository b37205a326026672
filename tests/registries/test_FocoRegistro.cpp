// The focus colours on a registry while "&Novo" and "&Alterar" open the
// record: the field that gets the focus turns yellow, and every field gets
// its own colour back when the focus moves on.
#include "platform/ui/Colors.h"
#include "platform/ui/FocusHighlighter.h"
#include "registries/CadastrosFixture.h"
#include "registries/ui/uFrm_Locacoes.h"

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
    QTest::keyClicks(nome, QStringLiteral("ALMOXARIFADO"));
    click(&f, "Botao_Cancelar");

    QTest::mouseClick(child<QWidget>(&f, "Botao_Novo"), Qt::LeftButton);
    QTest::mouseClick(child<QWidget>(&f, "Botao_Cancelar"), Qt::LeftButton);
    EXPECT_EQ(ui::controlColor(chave), ui::silver());
    EXPECT_EQ(ui::controlColor(nome), ui::silver());
}

}  // namespace
