// Every form the program can open, opened over the main window on the office's
// most common screen (1366 x 768): its frame lies inside the screen's
// available area and every button of every tab is in sight, none past an edge
// nor hidden behind a scroll.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QGuiApplication>
#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QTableView>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include "PrincipalTestSupport.h"
#include "bank/ui/uFrm_HoleriteONLINE.h"
#include "bank/ui/uFrm_Remessa.h"
#include "core/uGlobal.h"
#include "core/ui/uFrm_Principal.h"
#include "employees/CalculoServidor.h"
#include "employees/ui/RegistraFormularios.h"
#include "exchange/ui/RegistraFormularios.h"
#include "imports/ui/ImportacaoLegado.h"
#include "imports/ui/RegistraFormularios.h"
#include "payroll/GanchosDaFolha.h"
#include "payroll/ui/RegistraFormularios.h"
#include "platform/ui/FormCatalog.h"
#include "platform/ui/FormOpener.h"
#include "registries/ui/RegistraFormularios.h"
#include "reports/selection/ui/RegistraSelecao.h"
#include "rules/ui/RegistraFormularios.h"
#include "statutory/ui/RegistraFormularios.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"
#include "support/WhenModal.h"

namespace test_FormulariosNaTela {

namespace {

using namespace principaltest;

QString texto(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What is out of sight on the form as it is shown now: the frame past the
// screen's edge, a button outside the screen or the form, or cut off.
QStringList foraDeVista(QDialog* f, const QRect& tela) {
    QStringList fora;
    if (!tela.contains(f->frameGeometry())) fora << QStringLiteral("frame ") + texto(f->frameGeometry());
    for (QAbstractButton* b : f->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(f)) continue;   // hidden by design, or on another tab
        const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
        if (!b->isVisible() || !tela.contains(r) || !f->geometry().contains(r) ||
            b->visibleRegion().boundingRect() != b->rect())
            fora << b->objectName() + QLatin1Char(' ') + texto(r);
    }
    return fora;
}

// Grid titles cut by their column ("Prazo Tota", "RIORIDAD"): every shown
// column is at least as wide as its title needs.
QStringList titulosCortados(QDialog* f) {
    QStringList cortados;
    for (QTableView* g : f->findChildren<QTableView*>()) {
        QHeaderView* h = g->horizontalHeader();
        if (!h || h->isHidden() || !g->model()) continue;
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            if (g->isColumnHidden(c)) continue;
            const QString titulo = g->model()->headerData(c, Qt::Horizontal).toString();
            if (g->columnWidth(c) < h->sectionSizeHint(c))
                cortados << QStringLiteral("%1 \"%2\" %3<%4")
                                .arg(g->objectName(), titulo)
                                .arg(g->columnWidth(c))
                                .arg(h->sectionSizeHint(c));
        }
    }
    return cortados;
}

class FormulariosNaTela : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        comoAposLogin();
        Global().CPFUsuario = kPrimeiroCPF;
        Global().NomeUsuario = kPrimeiroNome;
        antes_ = ui::registeredForms();
        RegistraFormulariosCadastros();
        RegistraFormulariosRegras();
        RegistraFormulariosServidores();
        RegistraFormulariosFolha();
        folha::RegistraGanchosDaFolha();
        RegistraFormulariosRemessa();
        RegistraFormulariosTransmissoes();
        RegistraFormulariosIntercambio();
        RegistraFormulariosImportacao();
        relatorios::RegistraRelatoriosMensais();
    }
    void TearDown() override {
        for (const QString& f : ui::registeredForms())
            if (!antes_.contains(f)) ui::unregisterForm(f);
        // What the registrations give other areas besides forms: the employee
        // registry's calculation and the registries' import tabs.
        servidores::RegistraCalculoServidor(nullptr);
        RemoveImportacoesDasAbas();
        Fixture::TearDown();
    }
    QStringList antes_;
};

TEST_F(FormulariosNaTela, EveryFormOpensInsideTheScreenWithEveryButtonInSightAndGridTitlesWhole) {
    ScriptedDialogsGuard caixas;
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(tela.size(), QSize(testenv::kScreenWidth, testenv::kScreenHeight));
    TFrm_Principal& w = janela();
    w.setGeometry(tela);   // as the program starts
    w.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    const QStringList formularios = ui::registeredForms();
    ASSERT_GE(formularios.size(), 30);
    for (const QString& nome : formularios) {
        if (ui::isReport(nome)) continue;   // a report opens its preview, which has its own test
        SCOPED_TRACE(nome.toStdString());
        QDialog* form = ui::createForm(nome, &w);
        ASSERT_NE(form, nullptr);
        QStringList fora, cortados;
        auto visto = whenModal<QDialog>([&](QDialog* f) {
            fora = foraDeVista(f, tela);
            cortados = titulosCortados(f);
            // Each tab in turn, for the buttons of every page.
            for (QTabWidget* abas : f->findChildren<QTabWidget*>()) {
                const int atual = abas->currentIndex();
                for (int i = 0; i < abas->count(); ++i) {
                    if (!abas->isTabVisible(i) || !abas->isTabEnabled(i) || i == atual) continue;
                    abas->setCurrentIndex(i);
                    fora += foraDeVista(f, tela);
                }
                abas->setCurrentIndex(atual);
            }
            f->reject();
        });
        ui::showModal(form);
        ASSERT_TRUE(*visto);
        EXPECT_TRUE(fora.isEmpty()) << fora.join(QStringLiteral("; ")).toStdString();
        EXPECT_TRUE(cortados.isEmpty()) << cortados.join(QStringLiteral("; ")).toStdString();
        delete form;
    }
    EXPECT_TRUE(caixas->shown.isEmpty()) << caixas->shown.join(QStringLiteral(" / ")).toStdString();
}

// With "Holerite ON-LINE - Bradesco" open, the main window's status bar read
// the organisation's name without its accents: the form's frame covered the
// top of the bars, where the accents of capitals are drawn. Opened from the
// menu over the window as the program starts, the form leaves both bars whole,
// and the name the bar is written from is the profile's, accents and all.
TEST_F(FormulariosNaTela, HoleriteBradescoLeavesTheStatusBarsAndTheOrganisationsNameWhole) {
    ScriptedDialogsGuard caixas;
    TFrm_Principal& w = janela();
    w.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    w.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QStringList cobertas;
    QString nome;
    auto visto = whenModal<TFrm_HoleriteONLINE>([&](TFrm_HoleriteONLINE* f) {
        for (const char* nomeBarra : {"StatusBar_Empresa", "StatusBar_Principal"}) {
            const auto* barra = w.findChild<QStatusBar*>(QLatin1String(nomeBarra));
            ASSERT_NE(barra, nullptr) << nomeBarra;
            const QRect r(barra->mapToGlobal(QPoint(0, 0)), barra->size());
            if (f->frameGeometry().intersects(r))
                cobertas << barra->objectName() + QLatin1Char(' ') + texto(r) + QStringLiteral(" sob ") +
                                texto(f->frameGeometry());
        }
        nome = Global().NomeOrgao;
        f->reject();
    });
    w.acao(QStringLiteral("HoleriteONLINEBradesco1"))->trigger();
    ASSERT_TRUE(*visto);
    EXPECT_TRUE(cobertas.isEmpty()) << cobertas.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(nome, kOrgao);
    EXPECT_EQ(Global().NomeOrgao, kOrgao);
}

// "Lançar Evento Complementar " was taller than the screen: it opened as tall
// as the screen, behind a scroll bar, over the main window's status bars.
// Opened from the menu over the window as the program starts, each posting
// form of "Apoio" shows whole: no scroll bar anywhere on it, its frame inside
// the screen, both status bars left in sight.
TEST_F(FormulariosNaTela, PostingFormsShowWholeWithoutAScrollBarAndLeaveTheStatusBars) {
    ScriptedDialogsGuard caixas;
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(tela.size(), QSize(testenv::kScreenWidth, testenv::kScreenHeight));
    TFrm_Principal& w = janela();
    w.setGeometry(tela);
    w.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const struct {
        const char* item;
        const char* formulario;
    } casos[] = {
        {"LanarEventoComplementar2", "Frm_LancarEvento"},
        {"LanarEventoComplementar1", "Frm_GeraRubricaComplementar"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.item);
        QString aberto;
        QStringList problemas;
        auto visto = whenModal<QDialog>([&](QDialog* f) {
            aberto = f->objectName();
            if (!tela.contains(f->frameGeometry())) problemas << QStringLiteral("frame ") + texto(f->frameGeometry());
            for (QScrollBar* b : f->findChildren<QScrollBar*>()) {
                if (!b->isVisible()) continue;
                QWidget* area = b->parentWidget();
                while (area && !qobject_cast<QAbstractScrollArea*>(area)) area = area->parentWidget();
                problemas << QStringLiteral("barra de rolagem em ") + (area ? area->objectName() : f->objectName());
            }
            for (const char* nomeBarra : {"StatusBar_Empresa", "StatusBar_Principal"}) {
                const auto* barra = w.findChild<QStatusBar*>(QLatin1String(nomeBarra));
                ASSERT_NE(barra, nullptr) << nomeBarra;
                const QRect r(barra->mapToGlobal(QPoint(0, 0)), barra->size());
                if (f->frameGeometry().intersects(r))
                    problemas << barra->objectName() + QStringLiteral(" sob ") + texto(f->frameGeometry());
            }
            f->reject();
        });
        w.acao(QString::fromLatin1(c.item))->trigger();
        ASSERT_TRUE(*visto);
        EXPECT_EQ(aberto, QString::fromLatin1(c.formulario));
        EXPECT_TRUE(problemas.isEmpty()) << problemas.join(QStringLiteral("; ")).toStdString();
    }
    EXPECT_TRUE(caixas->shown.isEmpty()) << caixas->shown.join(QStringLiteral(" / ")).toStdString();
}

}  // namespace

}  // namespace test_FormulariosNaTela
