// The schema update form: opened from the toolbar over the program's own
// connection, run with its gauge, and its summary of the steps that failed.
#include <gtest/gtest.h>

#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include "PrincipalTestSupport.h"
#include "core/schema/SchemaUpdate.h"
#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "core/ui/uFrm_AtualizaBancoDados.h"
#include "core/ui/uFrm_Principal.h"
#include "support/ScriptedDialogs.h"
#include "support/fixtures/Templates.h"
#include "support/fixtures/TestDatabase.h"
#include "support/WhenModal.h"

namespace test_uFrm_AtualizaBancoDados {

namespace {

using namespace principaltest;

class AtualizaBancoDados : public Fixture {
protected:
    // Sets the login and rights flags alone; unlike comoAposLogin, it leaves period and user level
    // as the base SetUp had them.
    void SetUp() override {
        Fixture::SetUp();
        Global().SenhaSolicitada = true;
        Global().LiberacaoAplicada = true;
    }
};

TEST_F(AtualizaBancoDados, TwoRunsOnANewDatabaseFromTheToolbarReportNoFailures) {
    ScriptedDialogsGuard caixas;
    TFrm_Principal& w = janela();
    std::vector<schema::UpdateReport> execucoes;
    QString titulo;
    int gauge = -1;
    // Arranged before the toolbar click, because that click opens the form modally and does not
    // return until the callback has pressed BitBtn2.
    auto visto = whenModal<TFrm_AtualizaBancoDados>([&](TFrm_AtualizaBancoDados* f) {
        titulo = f->windowTitle();
        for (int i = 0; i < 2; ++i) {
            f->findChild<QPushButton*>("BitBtn1")->click();
            // The report is copied out, since it is checked after the form has closed. A run
            // without a result adds nothing and shows up in the count of two below.
            if (f->ultimoResultado()) execucoes.push_back(*f->ultimoResultado());
        }
        // Read after the second run and before the form closes, while the gauge still exists.
        gauge = f->findChild<QProgressBar*>("Gauge1")->value();
        f->findChild<QPushButton*>("BitBtn2")->click();
    }, 60000);
    w.findChild<QToolButton*>("SpeedButton8")->click();
    ASSERT_TRUE(*visto);
    EXPECT_EQ(titulo, "Atualizar Banco de Dados");
    ASSERT_EQ(execucoes.size(), 2u);
    for (const schema::UpdateReport& r : execucoes) {
        EXPECT_TRUE(r.ok());
        EXPECT_TRUE(r.failures.empty());
        EXPECT_EQ(r.run, r.total);
    }
    EXPECT_EQ(gauge, 100);
    EXPECT_TRUE(caixas->shown.isEmpty()) << caixas->shown.join(" / ").toStdString();
    EXPECT_EQ(Frm_AtualizaBancoDados, nullptr);
    // The program still works on the connection the update reopened.
    EXPECT_NO_THROW(dmPrincipal->Conexao().execute("SELECT 1 FROM RDB$DATABASE"));
}

// Points the program at an older database lacking one table, runs the update by calling the form's
// handler directly, and compares the structured report with the text of the warning box. No modal
// loop is involved, so whenModal is not needed.
TEST_F(AtualizaBancoDados, DatabaseMissingABaseTableListsThatFailure) {
    // An older database that never had FINANCEIRO: every other base table is there.
    fixtures::TestDatabase antigo(fixtures::baseTablesTemplate());
    antigo.connection().execute("DROP TABLE FINANCEIRO");
    // The fixture's own connection is released before the data module opens its connection from
    // this folder.
    antigo.disconnect();
    QDir::setCurrent(antigo.folder());

    ScriptedDialogsGuard caixas;
    dmPrincipal->AbreConexaoPrincipal();
    TFrm_AtualizaBancoDados f;
    f.BitBtn1Click();
    ASSERT_TRUE(f.ultimoResultado());
    const schema::UpdateReport& r = *f.ultimoResultado();
    ASSERT_FALSE(r.failures.empty());
    bool passo1 = false;
    // Other steps may fail as well, so step 1 is searched for instead of expected in first place.
    for (const schema::UpdateFailure& falha : r.failures) passo1 = passo1 || falha.number == 1;
    EXPECT_TRUE(passo1) << "step 1 adds a column to FINANCEIRO";
    // However many steps fail, they must share a single box.
    ASSERT_EQ(caixas->log.size(), 1u);
    EXPECT_EQ(caixas->last().icon, Dialogs::Icon::Warning);
    EXPECT_EQ(caixas->last().caption, kTitulo);
    EXPECT_TRUE(caixas->last().text.contains("Passo 1 - ")) << caixas->last().text.toStdString();
    EXPECT_TRUE(caixas->last().text.contains("FINANCEIRO"));
    // Line breaks are counted, not lines: three failures under the heading make four lines and
    // three breaks, so the text may not end with a line break.
    EXPECT_EQ(caixas->last().text.count('\n'), int(r.failures.size())) << "one line per failure under the heading";
    // The program's connection is dropped and the current folder moved back while antigo still
    // exists, as it is destroyed at the end of this test, ahead of TearDown.
    dmPrincipal->OrvelaConnection.reset();
    QDir::setCurrent(pasta());
}

}  // namespace

}  // namespace test_uFrm_AtualizaBancoDados
