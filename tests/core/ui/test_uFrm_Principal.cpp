// The main window: its menu and toolbar built from the menu model, the exit
// question, the refusals, what the items prepare before a form opens, the
// users registry ending the run, the menu rights and the calculator.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSet>
#include <QStatusBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "PrincipalTestSupport.h"
#include "core/MenuPrincipal.h"
#include "core/uGlobal.h"
#include "core/ui/uFrm_Principal.h"
#include "platform/ui/WrappingMenuBar.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

namespace test_uFrm_Principal {

namespace {

using namespace principaltest;
using menu::Item;

// A name that matches no button gives null, and the callers here use the result directly, so a
// mistyped name crashes the test instead of failing an expectation.
QToolButton* botao(QWidget& w, const QString& nome) { return w.findChild<QToolButton*>(nome); }

// Opens an item the way the clerk does: a menu item, or a toolbar button.
void escolhe(TFrm_Principal& w, const QString& nome) {
    // The prefix picks the route: "SpeedButton6" is clicked as a toolbar button, "Usurios2" is
    // triggered as a menu action. A click on a disabled button does nothing, so a button greyed by
    // mistake shows up in the tests as a form that was not created.
    if (nome.startsWith("SpeedButton"))
        botao(w, nome)->click();
    else
        w.acao(nome)->trigger();
}

class Principal : public Fixture {
protected:
    // comoAposLogin() runs after the base set-up, so the base cannot overwrite what it sets. The
    // window is left to the tests, which may first register forms or write files that it has to
    // find.
    void SetUp() override {
        Fixture::SetUp();
        comoAposLogin();
    }
};

TEST_F(Principal, MenuAndToolbarAreBuiltFromTheMenuModel) {
    TFrm_Principal& w = janela();
    // No working period is in the title here; the login test expects the same text followed by " -
    // 13/2018" once a period has been chosen.
    EXPECT_EQ(w.windowTitle(), kTitulo + " | " + kOrgao);

    // Every row of the model is an action of MainMenu1, in its place.
    for (const Item& it : menu::Itens()) {
        // Looked up by the object name that the model gives the row. The null check is an ASSERT
        // because the lines after it dereference the action.
        QAction* a = w.acao(it.nome);
        ASSERT_NE(a, nullptr) << it.nome.toStdString();
        EXPECT_EQ(a->objectName(), it.nome);
        EXPECT_EQ(a->property("HelpContext").toInt(), it.classe) << it.nome.toStdString();
        EXPECT_EQ(a->isVisible(), it.visivel) << it.nome.toStdString();
        EXPECT_EQ(a->isSeparator(), it.separador()) << it.nome.toStdString();
        // The bar's menus carry an accelerator of their own; every other caption is the rights' key, as designed.
        if (!it.separador()) {
            EXPECT_EQ(it.nivel == 1 ? menu::SemPrimeiroE(a->text()) : a->text(),
                      it.nivel == 1 ? menu::SemPrimeiroE(it.titulo) : it.titulo)
                << it.nome.toStdString();
        }
        // The model's shortcut is tested only for being empty or not: a filled one has to mean F2,
        // an empty one no shortcut. A model row with another key would fail here until this line
        // learns to tell them apart.
        EXPECT_EQ(a->shortcut(), it.atalho.isEmpty() ? QKeySequence() : QKeySequence(Qt::Key_F2));
        // pai is an index into menu::Itens(), negative for a row without a parent. A menu shares
        // its name with its own action, so it is the type given to findChild that selects the
        // QMenu rather than the QAction.
        if (it.pai >= 0) {
            QMenu* pai = w.findChild<QMenu*>(menu::Itens()[it.pai].nome);
            ASSERT_NE(pai, nullptr);
            EXPECT_TRUE(pai->actions().contains(a)) << it.nome.toStdString();
        }
    }
    const QList<QAction*> barra = w.findChild<QWidget*>("MainMenu1")->actions();
    // actions() lists hidden entries as well, so this is the number of entries on the bar and not
    // of those in sight.
    ASSERT_EQ(barra.size(), 25);
    EXPECT_EQ(menu::SemPrimeiroE(barra.front()->text()), "Servidores");
    EXPECT_EQ(barra.back()->text(), "&Sair");
    EXPECT_EQ(barra.back()->menu(), nullptr) << "\"&Sair\" is an item of the menu bar itself";

    // Only what exists in this build is enabled: the schema update, the users
    // registry, the message item and the menus; the registries and procedures
    // of later steps are greyed.
    EXPECT_TRUE(w.acao("AtualizarBancodeDados1")->isEnabled());
    EXPECT_TRUE(w.acao("Pendncias1")->isEnabled());
    EXPECT_TRUE(w.acao("Sair1")->isEnabled());
    EXPECT_FALSE(w.acao("Servidores2")->isEnabled());
    EXPECT_FALSE(w.acao("SEFIP2")->isEnabled());
    EXPECT_TRUE(w.acao("Usurios2")->isEnabled());

    struct Botao {
        const char* nome;
        const char* dica;
        bool habilitado;
    };
    // The rows stand in the order of the toolbar, because the loop below compares by position.
    // SpeedButton4 is off since this test registers no TFrm_Sicap; the test of what the items
    // prepare registers it and then clicks the same button.
    const Botao esperados[] = {
        {"SpeedButton12", "Servidores", false}, {"SpeedButton7", "S E F I P", false},
        {"SpeedButton2", "D I R F", false},     {"SpeedButton3", "R A I S", false},
        {"SpeedButton4", "S I C A P", false},   {"SpeedButton6", "Usuários", true},
        {"SpeedButton5", "Calculadora", true},  {"SpeedButton8", "Atualiza Banco de Dados", true},
        {"SpeedButton1", "Sair do Sistema", true},
    };
    QToolBar* barraFerramentas = w.findChild<QToolBar*>("ToolBar1");
    QList<QWidget*> naBarra;
    for (QAction* a : barraFerramentas->actions()) naBarra << barraFerramentas->widgetForAction(a);
    // A toolbar separator also has a widget and would be counted, so nine widgets means the nine
    // buttons and nothing between them. It is an ASSERT because the loop indexes naBarra by the
    // table's size.
    ASSERT_EQ(naBarra.size(), int(std::size(esperados)));
    for (size_t i = 0; i < std::size(esperados); ++i) {
        EXPECT_EQ(naBarra[int(i)]->objectName(), esperados[i].nome);
        EXPECT_EQ(naBarra[int(i)]->toolTip(), QString::fromUtf8(esperados[i].dica));
        EXPECT_EQ(naBarra[int(i)]->isEnabled(), esperados[i].habilitado) << esperados[i].nome;
    }
}

// On the office's 1366 x 768 screen every menu of the bar is in sight: the bar
// wraps into rows instead of hiding menus behind an overflow button. Each menu
// opens with Alt and a letter of its own, and the arrow keys go on from the
// last menu of a row into the next one and back.
TEST_F(Principal, EveryMenuOfTheBarIsInSightAndOpensWithItsAltLetter) {
    ScriptedDialogsGuard caixas;
    TFrm_Principal& w = janela();
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    // How many rows the bar needs depends on the width, so on a screen of another size the checks
    // below would say nothing about the case meant.
    ASSERT_EQ(tela.size(), QSize(testenv::kScreenWidth, testenv::kScreenHeight));
    w.setGeometry(tela);   // as the program starts
    w.showMaximized();
    w.activateWindow();
    // Qt matches shortcuts against the active window. Alt letters sent before the window is active
    // would open no menu and the loop below would fail for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* barra = w.findChild<ui::WrappingMenuBar*>("MainMenu1");
    ASSERT_NE(barra, nullptr);
    const QList<QMenuBar*> linhas = barra->rows();
    ASSERT_GT(linhas.size(), 1) << "at this width the menus take more than one row";
    for (QMenuBar* linha : linhas) {
        // This is the name Qt itself gives the overflow button of a QMenuBar. A row may have no
        // such button or a hidden one, and both are accepted.
        const auto* extensao = linha->findChild<QToolButton*>("qt_menubar_ext_button");
        EXPECT_TRUE(!extensao || !extensao->isVisible()) << "a menu hidden behind the overflow button";
    }

    QSet<int> letras;
    for (const Item& it : menu::Itens()) {
        if (it.nivel != 1 || !it.visivel) continue;
        SCOPED_TRACE(it.nome.toStdString());
        QAction* a = w.acao(it.nome);
        // rowOf() tells which of the stacked bars holds the action now. The geometry below has to
        // be asked of that row, as it is given in that row's coordinates.
        QMenuBar* linha = barra->rowOf(a);
        ASSERT_NE(linha, nullptr);
        EXPECT_TRUE(linha->isVisible());
        const QRect r = linha->actionGeometry(a);
        EXPECT_FALSE(r.isEmpty());
        EXPECT_TRUE(linha->rect().contains(r));
        // The corner is mapped to screen coordinates, which are also those of a top-level window's
        // geometry. A row laid out beyond the window's edge would pass the check against its own
        // rectangle and fail this one.
        EXPECT_TRUE(w.geometry().contains(QRect(linha->mapToGlobal(r.topLeft()), r.size())));

        // "&Sair" yields Alt+S, while a caption without a marked letter yields an empty sequence.
        // The ASSERT then stops the test before alt[0] is read.
        const QKeySequence alt = QKeySequence::mnemonic(a->text());
        ASSERT_FALSE(alt.isEmpty()) << a->text().toStdString();
        // toCombined() packs key and modifier into one int, which the set can hold. Two menus with
        // the same letter would make the shortcut ambiguous, and Qt would then not simply open one
        // of them.
        EXPECT_FALSE(letras.contains(alt[0].toCombined())) << "a letter of its own: " << a->text().toStdString();
        letras.insert(alt[0].toCombined());
        if (QMenu* m = a->menu()) {
            QTest::keySequence(&w, alt);
            EXPECT_TRUE(m->isVisible());
            // An open popup takes the keyboard, so it is closed before the next Alt letter is
            // sent.
            m->hide();
        } else {   // "&Sair" is an item of the bar itself
            // The answer has to be in place before the key, because the question is asked and
            // answered inside keySequence(). Answering No keeps the window open for the remaining
            // checks.
            caixas->answers = {false};
            QTest::keySequence(&w, alt);
            ASSERT_FALSE(caixas->shown.isEmpty());
            EXPECT_EQ(caixas->shown.last(), "Deseja sair do sistema?");
        }
    }

    // Takes the last visible entry that has a menu, so a plain item such as "&Sair" at the end of
    // a row is passed over. The result is null when the row has no menu in sight.
    const auto ultimoMenu = [](QMenuBar* linha) {
        QAction* achado = nullptr;
        for (QAction* a : linha->actions())
            if (a->isVisible() && a->menu()) achado = a;
        return achado;
    };
    const auto primeiroMenu = [](QMenuBar* linha) {
        for (QAction* a : linha->actions())
            if (a->isVisible() && a->menu()) return a;
        // The cast gives both return statements the type QAction*; with a bare nullptr the
        // lambda's return type could not be deduced.
        return static_cast<QAction*>(nullptr);
    };
    QAction* fim = ultimoMenu(linhas[0]);
    QAction* inicio = primeiroMenu(linhas[1]);
    ASSERT_TRUE(fim && inicio);
    // Making an entry active on a QMenuBar also opens its menu. The arrow key then goes to that
    // popup, as it would from the keyboard.
    linhas[0]->setActiveAction(fim);
    ASSERT_TRUE(fim->menu()->isVisible());
    QTest::keyClick(fim->menu(), Qt::Key_Right);
    EXPECT_FALSE(fim->menu()->isVisible());
    // A plain menu bar moves only among its own entries, so this open menu shows that the rows
    // hand the keyboard over to each other. The Left key below checks the way back from the same
    // two menus.
    EXPECT_TRUE(inicio->menu()->isVisible());
    QTest::keyClick(inicio->menu(), Qt::Key_Left);
    EXPECT_TRUE(fim->menu()->isVisible());
    EXPECT_FALSE(inicio->menu()->isVisible());
    fim->menu()->hide();
    // The one message is the exit question from "&Sair" in the loop above. A second would mean
    // that a letter or an arrow key had set off some other item.
    EXPECT_TRUE(caixas->shown.size() == 1) << caixas->shown.join(" / ").toStdString();
}

// A menu of the first row drops over the second row: the mouse on its items,
// moving or clicking, stays with them and opens no menu of the row beneath.
TEST_F(Principal, MouseOnAnItemOverTheRowBelowChoosesThatItem) {
    ScriptedDialogsGuard caixas;
    TFrm_Principal& w = janela();
    w.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    w.showMaximized();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* barra = w.findChild<ui::WrappingMenuBar*>("MainMenu1");
    ASSERT_NE(barra, nullptr);
    const QList<QMenuBar*> linhas = barra->rows();
    ASSERT_GT(linhas.size(), 1);

    // Counts the menus really tried. Without the check at the end, a layout in which no item lies
    // over the second row would pass without having tested anything.
    int testados = 0;
    for (QAction* a : linhas[0]->actions()) {
        QMenu* m = a->menu();
        // Entries without a menu, hidden ones and greyed ones have no popup to open, so the ASSERT
        // on the open menu must not be reached for them.
        if (!m || !a->isVisible() || !a->isEnabled()) continue;
        linhas[0]->setActiveAction(a);
        ASSERT_TRUE(m->isVisible());
        // Only an item drawn where the second row lies shows the fault.
        QAction* item = nullptr;
        QPoint centro;
        for (QAction* i : m->actions()) {
            // Separators cannot be chosen, and the mouse on a submenu entry would open a further
            // popup, which would confuse the search for wrongly opened menus.
            if (!i->isVisible() || i->isSeparator() || i->menu()) continue;
            centro = m->actionGeometry(i).center();
            // The centre goes from the menu's coordinates to the screen's and from there to the
            // second row's. It counts when it falls inside that row's rectangle, that is, where
            // the two widgets overlap on the screen.
            if (linhas[1]->rect().contains(linhas[1]->mapFromGlobal(m->mapToGlobal(centro)))) {
                item = i;
                break;
            }
        }
        // None of this menu's items lies over the second row. The menu is closed before going on,
        // so that it is not still open when the next one is tried.
        if (!item) {
            m->hide();
            continue;
        }
        SCOPED_TRACE(item->text().toStdString());
        // Looks through the menus of the rows for one that is open and does not belong to the
        // entry under test. It captures by reference and so reads the state at the moment of the
        // call, after the press.
        const auto outroAberto = [&] {
            for (QMenuBar* l : linhas)
                for (QAction* x : l->actions())
                    if (x != a && x->menu() && x->menu()->isVisible()) return true;
            return false;
        };
        // The press is where the item is taken (the release would open its form).
        QTest::mouseMove(m, centro);
        EXPECT_TRUE(m->isVisible()) << "the menu beneath took the mouse";
        // Whether a greyed item becomes the active one depends on the style in use, so the active
        // item is compared only for enabled ones.
        if (item->isEnabled()) {
            EXPECT_EQ(m->activeAction(), item);
        }
        QTest::mousePress(m, Qt::LeftButton, {}, centro);
        EXPECT_TRUE(m->isVisible()) << "the menu beneath took the click";
        if (item->isEnabled()) {
            EXPECT_EQ(m->activeAction(), item);
        }
        EXPECT_FALSE(outroAberto());
        m->hide();
        ++testados;
    }
    EXPECT_GT(testados, 0);
}

TEST_F(Principal, EveryWayOutAsksTheExitQuestionAndNoKeepsTheProgramRunning) {
    ScriptedDialogsGuard caixas;
    TFrm_Principal& w = janela();
    w.show();
    // The ways out are kept as callables so that all three go through the same checks, and a
    // difference in text, icon or default button between them would be seen.
    const std::function<void()> saidas[] = {
        [&] { w.close(); },                                // the window's close box
        [&] { w.acao("Sair1")->trigger(); },              // the menu
        [&] { botao(w, "SpeedButton1")->click(); },       // the toolbar
    };
    for (const auto& sai : saidas) {
        caixas->answers = {false};
        const size_t antes = caixas->log.size();
        sai();
        // Exactly one more entry: the close box, the menu and the button must each ask, and none
        // may ask twice, for example once in the item and again while the window closes.
        ASSERT_EQ(caixas->log.size(), antes + 1);
        const ScriptedDialogs::Shown& q = caixas->last();
        EXPECT_EQ(q.text, "Deseja sair do sistema?");
        EXPECT_EQ(q.caption, kTitulo);
        EXPECT_EQ(q.icon, Dialogs::Icon::Question);
        EXPECT_EQ(q.buttons, Dialogs::Yes | Dialogs::No);
        EXPECT_EQ(q.defaultButton, Dialogs::Yes);
        EXPECT_TRUE(w.isVisible());
    }
    // true is the Yes answer. Only now may the window disappear.
    caixas->answers = {true};
    botao(w, "SpeedButton1")->click();
    EXPECT_FALSE(w.isVisible());
    // encerrado stays at -1 as long as the forced end has not been called; the test of the users
    // registry sees it become 0.
    EXPECT_EQ(encerrado, -1) << "the program ends by its window closing, not by force";
}

TEST_F(Principal, RefusalsShowTheirMessageAndOpenNothing) {
    for (const char* c : {"TFrm_GerarSEFIP", "TFrm_GerarSEFIP_Novo", "TFrm_ImportaOrcamentoSistemaNovo", "TFrm_Usuarios"})
        registraFalso(c);
    ScriptedDialogsGuard caixas;
    TFrm_Principal& w = janela();
    struct Caso {
        const char* como;   // menu item or toolbar button
        const char* mes;
        bool online;
        const char* nivel;
        const char* mensagem;   // empty: the form opens
    };
    // The months stand on both sides of each limit: SEFIP2 accepts 12 and refuses 13 and 14, while
    // SEFIPDcimoVerso841 accepts 13 and refuses 12 and 14. "Avançado" is refused where "AVANÇADO"
    // is accepted, so the level is compared with its letter case. The last row is no refusal by
    // month or level: the item only shows a message and creates no form.
    const Caso casos[] = {
        {"SEFIP2", "13", false, "AVANÇADO", "Atenção, gerar arquivo - SEFIP 8.4 somente nas folhas 01 a 12."},
        {"SpeedButton7", "13", false, "AVANÇADO", "Atenção, gerar arquivo - SEFIP 8.4 somente nas folhas 01 a 12."},
        {"SEFIP2", "14", false, "AVANÇADO", "Atenção, gerar arquivo - SEFIP 8.4 somente nas folhas 01 a 12."},
        {"SEFIP2", "12", false, "AVANÇADO", ""},
        {"SpeedButton7", "01", false, "AVANÇADO", ""},
        {"SEFIPDcimoVerso841", "12", false, "AVANÇADO", "Atenção, gerar arquivo - SEFIP Décimo 8.4 somente na folha 13."},
        {"SEFIPDcimoVerso841", "14", false, "AVANÇADO", "Atenção, gerar arquivo - SEFIP Décimo 8.4 somente na folha 13."},
        {"SEFIPDcimoVerso841", "13", false, "AVANÇADO", ""},
        {"EmpresaNova20181", "03", true, "AVANÇADO", "Atenção, procedimento cancelado!"},
        {"EmpresaNova20181", "03", false, "AVANÇADO", ""},
        {"Usurios2", "03", false, "EXPERIENTE", "Atenção, você não é autorizado."},
        {"SpeedButton6", "03", false, "INICIANTE", "Atenção, você não é autorizado."},
        {"Usurios2", "03", false, "Avançado", "Atenção, você não é autorizado."},
        {"SpeedButton6", "03", false, "AVANÇADO", ""},
        {"Pendncias1", "03", false, "AVANÇADO", "Ficha do Servidor"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.como) + " month " + c.mes);
        TGlobal& g = Global();
        // One window serves all rows, so the items have to read month, mode and level when they
        // are chosen. A value remembered from an earlier row would make a later one fail.
        g.MesFolha = c.mes;
        g.ModoOnLine = c.online;
        g.NivelUsuario = QString::fromUtf8(c.nivel);
        FormFalso::zera();
        caixas->shown.clear();
        escolhe(w, c.como);
        // Objects given to deleteLater() wait for an event loop, and none is running between two
        // rows. Delivering those events here lets the count of living forms settle before it is
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QString esperado = QString::fromUtf8(c.mensagem);
        if (esperado.isEmpty()) {
            EXPECT_TRUE(caixas->shown.isEmpty()) << caixas->shown.join(" / ").toStdString();
            EXPECT_EQ(FormFalso::criados, 1);
        } else {
            // The whole list is compared, so a second message after the right one fails as well.
            EXPECT_EQ(caixas->shown, QStringList{esperado});
            EXPECT_EQ(FormFalso::criados, 0);
        }
        EXPECT_EQ(FormFalso::vivos, 0) << "every form is gone once it has closed";
    }
    EXPECT_EQ(encerrado, -1);
}

TEST_F(Principal, ItemsPrepareTheGlobalsTheFolderAndTheFormBeforeShowingIt) {
    for (const char* c : {"TFrm_Bancos", "TFrm_GerarCNAB240", "TFrm_HoleriteONLINE", "TFrm_AtualizarFolha",
                          "TFrm_GeraCSV_Geral", "TFrm_Sicap"})
        registraFalso(c);
    ScriptedDialogsGuard caixas;
    TFrm_Principal& w = janela();

    // What a form can see at the moment it is shown. The defaults of banco and processamento, -1
    // and empty, occur in no row of the table, so a form that was never shown cannot pass as a
    // match.
    struct Visto {
        QString titulo;
        int ativaDesativa = 0;
        bool nsaOculto = false;
        QString gerar;
        int banco = -1;
        std::optional<folha::Processamento> processamento;
        bool automatica = false;
        QStringList pastas;
    };
    Visto visto;
    // The values are taken while the form is being shown, because by the time escolhe() returns
    // the form has been destroyed. This also proves the order: an item that prepared something
    // after showing its form would be caught.
    FormFalso::aoExibir = [&](FormFalso& f) {
        const TGlobal& g = Global();
        visto = {f.windowTitle(),
                 f.ativaDesativa,
                 f.findChild<QWidget*>("Label23")->isHidden() && f.findChild<QWidget*>("ED_NSA")->isHidden(),
                 f.findChild<QPushButton*>("Botao_Gerar")->text(),
                 g.CodigoBancoRemessa,
                 g.TipoProcessamento,
                 g.AtualizacaoAutomatica,
                 QDir(g.PastaSistema).entryList(QDir::Dirs | QDir::NoDotAndDotDot)};
    };
    struct Caso {
        const char* como;
        Visto esperado;
    };
    // Each row starts from CodigoBancoRemessa 1, TipoProcessamento Complementar, AtualizacaoAutomatica true.
    // No row below sets it: it shows an item that leaves the mode alone.
    constexpr folha::Processamento X = folha::Processamento::Complementar;
    // The order of the rows matters for the last column, as folders stay once they are made.
    // ExportardadosCSVExcel1 creates Exportar_CSV, so the SICAP rows after it expect both folders.
    // Moving a row means changing these lists.
    const Caso casos[] = {
        {"CadastrodosBancos1", {"Falso", 1, false, "Gerar Arquivo", 1, X, true, {}}},
        {"Bradesco1", {"Bradesco - CNAB-240", 0, false, "Gerar Arquivo Bradesco", 237, X, true, {}}},
        {"BancodoBrasilCNAB2401", {"Falso", 0, true, "Gerar Arquivo", 0, X, true, {}}},
        {"HoleriteONLINEBradesco1", {"Falso", 0, false, "Gerar Arquivo", 237, X, true, {}}},
        {"GerarFolhadePagamento1", {"Falso", 0, false, "Gerar Arquivo", 1, folha::Processamento::Mensal, true, {}}},
        {"GerarFolhadePagamentoDcimo1", {"Falso", 0, false, "Gerar Arquivo", 1, folha::Processamento::Decimo, true, {}}},
        {"AtualizarFolhadePagamento1", {"Falso", 0, false, "Gerar Arquivo", 1, folha::Processamento::Atualizar, false, {}}},
        {"ExportardadosCSVExcel1", {"Falso", 0, false, "Gerar Arquivo", 1, X, true, {"Exportar_CSV"}}},
        {"SpeedButton4", {"Falso", 0, false, "Gerar Arquivo", 1, X, true, {"Exportar_CSV", "SICAP"}}},
        {"SICAP1", {"Falso", 0, false, "Gerar Arquivo", 1, X, true, {"Exportar_CSV", "SICAP"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        TGlobal& g = Global();
        // The starting values differ from what the items set, so a change can be told from an item
        // that leaves them alone: Bradesco1 takes the bank from 1 to 237, BancodoBrasilCNAB2401
        // from 1 to 0, and CadastrodosBancos1 leaves it at 1.
        g.CodigoBancoRemessa = 1;
        g.TipoProcessamento = X;
        g.AtualizacaoAutomatica = true;
        // Clearing the snapshot keeps the values of the previous row from passing for those of a
        // form that did not open.
        visto = {};
        FormFalso::criados = 0;
        escolhe(w, c.como);
        EXPECT_EQ(FormFalso::criados, 1);
        EXPECT_EQ(FormFalso::vivos, 0);
        const Visto& e = c.esperado;
        EXPECT_EQ(visto.titulo, e.titulo);
        EXPECT_EQ(visto.ativaDesativa, e.ativaDesativa);
        EXPECT_EQ(visto.nsaOculto, e.nsaOculto);
        EXPECT_EQ(visto.gerar, e.gerar);
        EXPECT_EQ(visto.banco, e.banco);
        EXPECT_EQ(visto.processamento, e.processamento);
        EXPECT_EQ(visto.automatica, e.automatica);
        EXPECT_EQ(visto.pastas, e.pastas);
    }
    EXPECT_TRUE(caixas->shown.isEmpty()) << caixas->shown.join(" / ").toStdString();
}

TEST_F(Principal, SavedChangeInTheUsersRegistryEndsTheSystemWithoutTheExitQuestion) {
    registraFalso("TFrm_Usuarios");
    ScriptedDialogsGuard caixas;
    TFrm_Principal& w = janela();
    // Closing the registry without a save ends nothing.
    escolhe(w, "Usurios2");
    // The registry was opened and closed with UsuariosAlterados untouched, so there is neither a
    // notice nor an end.
    EXPECT_TRUE(caixas->shown.isEmpty());
    EXPECT_EQ(encerrado, -1);

    // Stands for a save made inside the form. The flag is raised while the form is open, so the
    // window has to look at it after the form has closed.
    FormFalso::aoExibir = [](FormFalso&) { Global().UsuariosAlterados = true; };
    escolhe(w, "SpeedButton6");
    // The counter is not reset in between, so the opening without a save is the first of the two.
    EXPECT_EQ(FormFalso::criados, 2);
    EXPECT_EQ(FormFalso::vivos, 0);
    // Comparing the whole list also shows that "Deseja sair do sistema?" was not asked on this way
    // out.
    EXPECT_EQ(caixas->shown,
              QStringList{"Atenção, o " + kTitulo + " será desativado para atualizar acesso dos Usuários"});
    EXPECT_EQ(encerrado, 0);
}

// The visible, usable part of the menu after the rights of one user.
class Direitos : public Fixture {
protected:
    // These tests do not go through comoAposLogin(). With SenhaSolicitada set the login counts as
    // done, and the period is filled in by hand; the user's code is left to aplica() or to the
    // test.
    void SetUp() override {
        Fixture::SetUp();
        TGlobal& g = Global();
        g.SenhaSolicitada = true;
        g.MesFolha = "03";
        g.AnoFolha = "2019";
    }
    // The code has to be set before the click, since the rights are those of the current user.
    // They are applied once per run, so a test can use this for one user only.
    TFrm_Principal& aplica(const QString& codigo) {
        Global().CodigoUsuario = codigo;
        TFrm_Principal& w = janela();
        w.findChild<QPushButton*>("Botao_Liberacao")->click();
        return w;
    }
    // Gives the states in the order of menu::BotoesBarra(), so the expected lists are read by
    // position: the fifth is S I C A P, the seventh Calculadora, the eighth Atualiza Banco de
    // Dados and the ninth Sair do Sistema.
    static QList<bool> barra(TFrm_Principal& w) {
        QList<bool> estados;
        for (const menu::BotaoBarra& b : menu::BotoesBarra()) estados << w.findChild<QToolButton*>(b.nome)->isEnabled();
        return estados;
    }
};

TEST_F(Direitos, UserWithoutRowsSeesOnlyMenusSubmenusAndSair) {
    criaUsuario("0005", "SEM DIREITOS", hashBarato("X"), "AVANÇADO");
    ScriptedDialogsGuard caixas;
    TFrm_Principal& w = aplica("0005");
    // If the rights had not been applied, the rest would be checking the menu as it was built.
    ASSERT_TRUE(Global().LiberacaoAplicada);
    QStringList usaveis;
    for (const Item& it : menu::Itens()) {
        QAction* a = w.acao(it.nome);
        const bool menuOuSubmenu = it.nivel == 1 || it.classe == menu::ClasseSubmenu;
        // Without a grant, items of class ClasseCadastro below the bar disappear, while items of
        // other classes stay in sight and are greyed. Entries that the model hides stay hidden in
        // both cases.
        const bool oculto = !it.visivel || (it.nivel > 1 && it.classe == menu::ClasseCadastro);
        EXPECT_EQ(a->isVisible(), !oculto) << it.nome.toStdString();
        // (Qt reports a hidden action as disabled; only what is shown matters.)
        if (!oculto) { EXPECT_EQ(a->isEnabled(), menuOuSubmenu) << it.nome.toStdString(); }
        // A submenu exists both as an action and as a QMenu. Both must carry the same state, or a
        // menu could look greyed and still be usable, or the reverse.
        if (QMenu* m = w.findChild<QMenu*>(it.nome)) { EXPECT_EQ(m->isEnabled(), menuOuSubmenu) << it.nome.toStdString(); }
        // Entries that merely open a submenu are left out, because they lead nowhere by
        // themselves. What remains is what this user can really set off.
        if (a->isVisible() && a->isEnabled() && it.acao != menu::Acao::Submenu) usaveis << it.nome;
    }
    EXPECT_EQ(usaveis, QStringList{"Sair1"});
    EXPECT_FALSE(w.findChild<QMenu*>("GrupoZavizir1")->isEnabled()) << "a procedure submenu is granted like an item";
    // Calculadora and Sair do Sistema stay on without a grant. The Usuários button is off although
    // the user's level is AVANÇADO, so the level does not replace a missing row.
    EXPECT_EQ(barra(w), (QList<bool>{false, false, false, false, false, false, true, false, true}));

    // Once per run: rights granted now count only at the next start.
    banco().execute("INSERT INTO USUARIOS_ACESSOS (IDUSUARIO, ACESSO, TITULO) VALUES ('0005', '1', 'Pendências')");
    // The row just inserted would enable the item if it were read. The second click must leave the
    // menu as the first one set it.
    w.findChild<QPushButton*>("Botao_Liberacao")->click();
    EXPECT_FALSE(w.acao("Pendncias1")->isEnabled());
    EXPECT_TRUE(caixas->shown.isEmpty());
}

TEST_F(Direitos, OneGrantedRegistryAloneAndTheToolbarFollowsTheMenu) {
    // Both forms are made available, so that SICAP is off for want of a grant and not for want of
    // a form. Servidores2 shows the opposite case, a grant without a form.
    registraFalso("TFrm_Bancos");
    registraFalso("TFrm_Sicap");
    criaUsuario("0006", "SÓ BANCOS", hashBarato("X"), "AVANÇADO",
                {"Cadastro dos Bancos", "Atualizar Banco de Dados", "Servidores"});
    ScriptedDialogsGuard caixas;
    TFrm_Principal& w = aplica("0006");
    for (const Item& it : menu::Itens()) {
        // Menus and submenus need no grant, as the test before this one shows, so only the items
        // that depend on one are looked at.
        if (it.nivel == 1 || it.classe == menu::ClasseSubmenu) continue;
        QAction* a = w.acao(it.nome);
        if (it.nome == "CadastrodosBancos1" || it.nome == "AtualizarBancodeDados1") {
            EXPECT_TRUE(a->isEnabled() && a->isVisible()) << it.nome.toStdString();
        } else if (it.nome == "Servidores2") {
            // Granted, but its form is not in this build: shown greyed.
            EXPECT_FALSE(a->isEnabled());
            EXPECT_TRUE(a->isVisible());
        } else if (it.classe == menu::ClasseCadastro) {
            EXPECT_FALSE(a->isVisible()) << it.nome.toStdString();
        } else {
            EXPECT_FALSE(a->isEnabled()) << it.nome.toStdString();
            EXPECT_EQ(a->isVisible(), it.visivel) << it.nome.toStdString();
        }
    }
    // SICAP exists here but is not granted: its button is off like its item.
    EXPECT_EQ(barra(w), (QList<bool>{false, false, false, false, false, false, true, true, true}));
    EXPECT_TRUE(caixas->shown.isEmpty());
}

TEST_F(Direitos, AppliedInOnlineModeToo) {
    registraFalso("TFrm_Sicap");
    criaUsuario("0008", "ON-LINE", hashBarato("X"), "AVANÇADO", {"S I C A P - 2018"});
    ScriptedDialogsGuard caixas;
    Global().CodigoUsuario = "0008";
    TFrm_Principal& w = janela();
    // The mode changes after the window exists, and the rights are applied through FormActivate()
    // instead of the button. Since the fixture marks the login as done, this activation goes on to
    // the rights.
    Global().ModoOnLine = true;
    w.FormActivate();
    EXPECT_TRUE(Global().LiberacaoAplicada);
    EXPECT_TRUE(w.acao("SICAP1")->isEnabled());
    EXPECT_FALSE(w.acao("AtualizarBancodeDados1")->isEnabled());
    EXPECT_EQ(barra(w), (QList<bool>{false, false, false, false, true, false, true, false, true}));
}

TEST_F(Principal, CalculatorIsNotStartedTwiceWhileTheFirstIsOpen) {
    const QString script = QDir(pasta()).filePath("calc.sh");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // exec replaces the shell, so one process stands for the open calculator. It lives for 30
        // seconds, far longer than the two clicks need.
        f.write("#!/bin/sh\nexec sleep 30\n");
    }
    // Without the owner's execute bit the script could not be started, and the first click would
    // already fail.
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    {
        // The inner block closes the file, and so writes it out, before the window is asked for
        // and the calculator's path is needed.
        QFile ini(QDir(pasta()).filePath("clientes.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[programas]\r\ncalculadora=" + script.toLocal8Bit() + "\r\n");
    }
    ScriptedDialogsGuard caixas;
    TFrm_Principal& w = janela();
    botao(w, "SpeedButton5")->click();
    // The first start has to be silent. Otherwise the message after the second click could come
    // from a script that cannot be started at all.
    EXPECT_TRUE(caixas->shown.isEmpty()) << caixas->shown.join(" / ").toStdString();
    botao(w, "SpeedButton5")->click();
    EXPECT_EQ(caixas->shown, QStringList{"Calculadora não disponível"});
}

}  // namespace

namespace {

TEST_F(Principal, TheNeutralProfileIsNamedInTheStatusBarAndTheClockHasNoAmPm) {
    struct Caso {
        const char* nome;
        bool encontrado;
        int codigo;
        bool aviso;
    };
    // PerfilEncontrado is true in both rows, so the code alone makes the difference: 0 shows the
    // notice and 7 does not.
    const Caso casos[] = {{"perfil 0", true, 0, true}, {"perfil proprio", true, 7, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Global().PerfilEncontrado = c.encontrado;
        Global().CodigoCliente = c.codigo;
        // Each row builds its own window, after the globals are set, because the notice is looked
        // for straight after construction and a shared window could still carry that of the row
        // before.
        TFrm_Principal w;
        auto* barra = w.findChild<QStatusBar*>(QStringLiteral("StatusBar_Empresa"));
        ASSERT_NE(barra, nullptr);
        auto* aviso = barra->findChild<QLabel*>(QStringLiteral("LabelPerfilNaoConfigurado"));
        EXPECT_EQ(aviso != nullptr, c.aviso);
        if (aviso) {
            EXPECT_EQ(aviso->text(), QStringLiteral("Perfil do órgão não configurado: veja perfis.ini"));
        }
        const QString relogio =
            w.findChild<QLabel*>(QStringLiteral("StatusBar_Principal_Painel"))->text();
        EXPECT_TRUE(relogio.contains(QStringLiteral("Hoje é "))) << relogio.toStdString();
        // A time written in the 12-hour form would end in one of these two marks.
        EXPECT_FALSE(relogio.endsWith(QStringLiteral("AM")) || relogio.endsWith(QStringLiteral("PM")))
            << relogio.toStdString();
    }
}

}  // namespace

}  // namespace test_uFrm_Principal
