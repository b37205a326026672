#pragma once
// What the report dialog tests share: the main window's ground on the report
// fixture at the working period 05/2019, the dialog's controls by objectName,
// the preview caught as it comes up, and the printed text of a PDF.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLatin1String>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

#include "core/uGlobal.h"
#include "core/ui/PrincipalTestSupport.h"
#include "platform/report/Render.h"
#include "platform/report/ui/ReportPreview.h"
#include "platform/ui/FormCatalog.h"
#include "support/WhenModal.h"
#include "support/fixtures/Relatorios.h"

namespace relatoriosui {

// The report fixture in the database, the state a login leaves, and the
// period every case of these tests reads.
class FixtureRelatorios : public principaltest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        comoAposLogin();
        fixtures::PreencheRelatorios(banco());
        TGlobal& g = Global();
        g.MesFolha = QStringLiteral("05");
        g.AnoFolha = QStringLiteral("2019");
    }
};

// The same, with the body's name the dialogs' reports carry in their headers;
// the forms a case registers leave the catalogue with it.
class FixtureDialogos : public FixtureRelatorios {
protected:
    void SetUp() override {
        FixtureRelatorios::SetUp();
        Global().NomeOrgao = QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO");
        antes_ = ui::registeredForms();
    }
    void TearDown() override {
        for (const QString& f : ui::registeredForms())
            if (!antes_.contains(f)) ui::unregisterForm(f);
        FixtureRelatorios::TearDown();
    }

private:
    QStringList antes_;
};

// A dialog's control by objectName; a missing one fails the case by name.
template <class T>
T* filho(QWidget& w, const char* nome) {
    T* c = w.findChild<T*>(QLatin1String(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
}

// Runs `acao` and returns the preview's parts, or none: the watcher gives up
// after `esperaMs`, and must be done before `limiteMs` so no case hangs.
inline std::optional<report::Composite> visualiza(const std::function<void()>& acao, int esperaMs = 1000,
                                                  int limiteMs = 3000) {
    auto visto = std::make_shared<std::optional<report::Composite>>();
    whenModal<report::ReportPreview>([visto](report::ReportPreview* p) {
        *visto = p->document();
        p->accept();
    }, esperaMs);
    acao();
    EXPECT_TRUE(modalWatchersDone(limiteMs));
    return *visto;
}

// Clicks the dialog's preview button; the preview's parts, or none.
inline std::optional<report::Composite> visualiza(QWidget& dialogo) {
    return visualiza([&dialogo] { filho<QPushButton>(dialogo, "Botao_Visualizar")->click(); });
}

// After a refused or finished run both buttons must be usable again.
inline void botoesHabilitados(QWidget& d, const char* caso = "") {
    EXPECT_TRUE(filho<QPushButton>(d, "Botao_Visualizar")->isEnabled()) << caso;
    EXPECT_TRUE(filho<QPushButton>(d, "Botao_Fechar")->isEnabled()) << caso;
}

// Writes the parts to `pdf` and returns the text a reader extracts from it.
inline QString textoPdf(const report::Composite& c, const QString& pdf) {
    report::writePdf(c, pdf);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(20000)) << pdf.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Previews still open: a run must leave none behind, refused or shown.
inline int previewsVivos() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<report::ReportPreview*>(w)) ++n;
    return n;
}

}  // namespace relatoriosui
