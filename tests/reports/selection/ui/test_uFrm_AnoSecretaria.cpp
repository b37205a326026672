// The year dialog and the secretariat-range dialog, opened through their
// (hidden) menu items on the report fixture, each previewing its report.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "core/uGlobal.h"
#include "core/ui/PrincipalTestSupport.h"
#include "core/ui/uFrm_Principal.h"
#include "platform/report/ui/ReportPreview.h"
#include "platform/ui/FormCatalog.h"
#include "reports/selection/AnoSecretaria.h"
#include "reports/selection/MesAno.h"
#include "reports/selection/ui/RegistraSelecao.h"
#include "reports/selection/ui/uFrm_Ano.h"
#include "reports/selection/ui/uFrm_MesAnoSecretaria.h"
#include "reports/support/DialogosRelatorio.h"
#include "support/ScriptedDialogs.h"
#include "support/WhenModal.h"
#include "support/fixtures/Relatorios.h"

namespace test_uFrm_AnoSecretaria {

namespace {

using namespace principaltest;
using namespace relatoriosui;

// Every input box cancelled, every message recorded.
class CancelaEntradas final : public Dialogs {
public:
    QStringList shown;
    // Counts the boxes asked, to tell a cancelled run from one that never asked.
    int entradas = 0;
    Button message(QWidget*, const QString&, const QString& text, Icon, Buttons buttons, Button) override {
        shown << text;
        // Answers as the Escape key would for the buttons offered, so a question is not confirmed
        // by accident.
        return escapeButton(buttons);
    }
    bool input(QWidget*, const QString&, const QString&, QString&, bool) override {
        // The value is left untouched and false is returned, which is how a cancelled box looks to
        // the caller.
        ++entradas;
        return false;
    }
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
};

class DialogosAnoSecretaria : public FixtureDialogos {
protected:
    void SetUp() override {
        FixtureDialogos::SetUp();
        relatorios::RegistraRelatoriosMensais();
        janela();
    }
    // Clicks; whether a preview came up (it is closed at once).
    static bool previa(QPushButton* b) {
        bool veio = false;
        QTimer t;
        QObject::connect(&t, &QTimer::timeout, [&veio] {
            // Another modal window, or none, gives a null pointer here and is left alone.
            if (auto* p = dynamic_cast<report::ReportPreview*>(QApplication::activeModalWidget())) {
                veio = true;
                p->reject();
            }
        });
        t.start(10);
        b->click();
        // Stopped before returning, since the timer's handler writes to the local veio.
        t.stop();
        return veio;
    }
    // Sends the focus-out event straight to the field, so the test does not depend on the window
    // really having the focus. Delivery is immediate, and the effects can be checked on the next
    // line.
    static void sai(QLineEdit* e) {
        QFocusEvent f(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(e, &f);
    }
};

TEST_F(DialogosAnoSecretaria, YearDialogFromTheMenu) {
    TFrm_Principal& w = janela();
    ASSERT_TRUE(w.acao("ResumoGeral4")->isEnabled());
    ScriptedDialogsGuard caixas;
    // One answer for each of the first two runs: "01" gives the report, "31" is refused.
    caixas->inputs = {QStringLiteral("01"), QStringLiteral("31")};

    std::optional<report::Composite> ano;
    // Starts at -1, a count that no run can give, so a handler that never got this far is not
    // mistaken for zero boxes.
    int cancelados = -1;
    // Makes three runs in the same open dialog, a good one, a refused one and a cancelled one, and
    // checks the buttons after each.
    auto aberto = whenModal<TFrm_Ano>([&](TFrm_Ano* d) {
        EXPECT_EQ(d->windowTitle(), "Ano");
        auto* eano = filho<QLineEdit>(*d, "EAno");
        EXPECT_EQ(eano->text(), "2019");
        EXPECT_TRUE(eano->isReadOnly());
        auto* ver = filho<QPushButton>(*d, "Botao_Visualizar");
        ano = visualiza([ver] { ver->click(); });
        botoesHabilitados(*d, "run");

        // A start month out of range: its message, nothing previewed.
        EXPECT_FALSE(previa(ver));
        // Looks at the last message only; value() gives an empty text instead of failing when none
        // was shown.
        EXPECT_EQ(caixas->shown.value(caixas->shown.size() - 1), selecao::kMensagemMesInicial);
        botoesHabilitados(*d, "refused month");

        // Cancel: no report, no message.
        auto cancela = std::make_unique<CancelaEntradas>();
        CancelaEntradas* c = cancela.get();
        // Takes the place of the scripted dialogs for this one click; the pointer c stays usable
        // only while the object is installed.
        std::unique_ptr<Dialogs> antes = setDialogs(std::move(cancela));
        EXPECT_FALSE(previa(ver));
        // Copied out now, because the object behind c goes away when the earlier dialogs are put
        // back.
        cancelados = c->entradas;
        EXPECT_TRUE(c->shown.isEmpty());
        // Put back before the guard ends, so that it finds its own dialogs installed again.
        setDialogs(std::move(antes));
        botoesHabilitados(*d, "cancel");
        d->reject();
    });
    w.acao("ResumoGeral4")->trigger();
    ASSERT_TRUE(*aberto);
    EXPECT_EQ(cancelados, 1);
    ASSERT_TRUE(ano);
    // The first entry of the log belongs to the good run, so this checks the question that run
    // asked.
    const ScriptedDialogs::Shown& pergunta = caixas->log.front();
    EXPECT_EQ(pergunta.kind, ScriptedDialogs::Kind::Input);
    EXPECT_EQ(pergunta.caption, QString::fromUtf8("Atenção"));
    EXPECT_EQ(pergunta.text, QString::fromUtf8("Informe Mês Inicial"));
    const QString t = report::dump(*ano);
    for (const char* s : {"Titulo=\"Resumo Geral\"", "Exercicio=\"Folha : 2019\"", "TT3=\"4.335,00\"",
                          "Servidores=\"Total de Servidores : 000002\""})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    // Counts the detail lines of the first part: five lines for the whole year.
    EXPECT_EQ(report::dumpLines(ano->front()).filter("| DetailBand1#").size(), 5);
}

TEST_F(DialogosAnoSecretaria, SecretariatDialogFromTheMenu) {
    TFrm_Principal& w = janela();
    ASSERT_TRUE(w.acao("RelatriodosServidores1")->isEnabled());
    ScriptedDialogsGuard caixas;

    std::optional<report::Composite> lista;
    auto aberto = whenModal<TFrm_MesAnoSecretaria>([&](TFrm_MesAnoSecretaria* d) {
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Mês/Ano"));
        auto* listaMeses = filho<QListWidget>(*d, "ListBox1");
        // The list has one line for each month number from 1 to 30, not only the twelve of the
        // calendar.
        EXPECT_EQ(listaMeses->count(), 30);
        EXPECT_EQ(listaMeses->currentItem()->text(), "05 - Maio");
        EXPECT_EQ(filho<QLineEdit>(*d, "EMes")->text(), "05");
        EXPECT_EQ(filho<QLineEdit>(*d, "EAno")->text(), "2019");
        auto* inicio = filho<QLineEdit>(*d, "Inicio");
        auto* fim = filho<QLineEdit>(*d, "Fim");
        auto* nome1 = filho<QLineEdit>(*d, "Secretaria1");
        auto* nome2 = filho<QLineEdit>(*d, "Secretaria2");
        auto* ver = filho<QPushButton>(*d, "Botao_Visualizar");
        // Leaving the field does two things: it pads the code to four digits, "1" to "0001", and
        // fills in the name beside it.
        inicio->setText("1");
        sai(inicio);
        EXPECT_EQ(inicio->text(), "0001");
        EXPECT_EQ(nome1->text(), "ADMINISTRACAO");
        fim->setText("2");
        sai(fim);
        EXPECT_EQ(nome2->text(), "EDUCACAO");
        lista = visualiza([ver] { ver->click(); });
        botoesHabilitados(*d, "run");

        // A code edited after its name was shown: the stale name does not let it through.
        fim->setText("9");
        EXPECT_FALSE(previa(ver));
        EXPECT_EQ(caixas->shown.value(caixas->shown.size() - 1), selecao::kRecusaSecretarias);
        EXPECT_EQ(fim->text(), "0009");
        EXPECT_EQ(nome2->text(), "");
        botoesHabilitados(*d, "stale name");

        // A month out of range.
        fim->setText("0002");
        auto* mes = filho<QLineEdit>(*d, "EMes");
        mes->setText("31");
        sai(mes);
        // A month outside the list leaves no line selected, instead of keeping the earlier one.
        EXPECT_EQ(listaMeses->currentRow(), -1);
        EXPECT_FALSE(previa(ver));
        EXPECT_EQ(caixas->shown.value(caixas->shown.size() - 1), selecao::kMensagemMesInvalido);
        botoesHabilitados(*d, "month");
        d->reject();
    });
    w.acao("RelatriodosServidores1")->trigger();
    ASSERT_TRUE(*aberto);
    ASSERT_TRUE(lista);
    const QString t = report::dump(*lista);
    for (const char* s : {"Titulo=\"Relatório dos Servidores | 0001 - ADMINISTRACAO a 0002 - EDUCACAO\"",
                          "SERVIDOR=\"ANA SOUZA\"", "SERVIDOR=\"BRUNO LIMA\"", "Registros=\"Total de Registros : 002\""})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    // Exactly the two refusals, the unknown code and the month; the good run showed nothing.
    EXPECT_EQ(caixas->shown.size(), 2);
}

}  // namespace

}  // namespace test_uFrm_AnoSecretaria
