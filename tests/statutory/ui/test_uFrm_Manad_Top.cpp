// The MANAD file form: its presets from the profile, clientes.ini and the
// clock, the date edits, the checks before the dialog, the cancelled dialog,
// and the years of the two dates choosing the periods read.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

#include "core/uGlobal.h"
#include "core/ui/PrincipalTestSupport.h"
#include "core/ui/uFrm_Principal.h"
#include "platform/text/Clock.h"
#include "platform/ui/FormCatalog.h"
#include "statutory/ManadArquivo.h"
#include "statutory/ui/RegistraFormularios.h"
#include "statutory/ui/uFrm_Manad_Top.h"
#include "support/ScriptedDialogs.h"
#include "support/WhenModal.h"

namespace test_uFrm_Manad_Top {

namespace {

// Gives each test one employee with a single period row, month 13, in each year from 2016 to 2019,
// so the number of period records in a generated file equals the number of years read.
class FormManadTop : public principaltest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        comoAposLogin();
        TGlobal& g = Global();
        g.AnoFolha = "2019";
        g.MesFolha = "05";
        // Punctuated here, while the K300 line expected further down carries the digits alone,
        // 12345678000190.
        g.CNPJOrgao = "12.345.678/0001-90";
        g.NomeOrgao = "PREFEITURA";
        g.CodigoIBGE = "2704302";
        g.NomeResponsavel = "FULANO";
        g.CPFResponsavel = "11122233344";
        db::Connection& c = banco();
        c.execute("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, CPF) VALUES ('00000001', 'MARIA', '12345678909')");
        c.execute("INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0001', 'SEDE')");
        // 2016 lies outside every range the tests ask for, so a generation that ignored the first
        // date would count one period too many.
        for (const char* ano : {"2016", "2017", "2018", "2019"}) {
            c.execute("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, IDLOCACAO) VALUES ('00000001', '13', ?, '0001')",
                      {QString::fromLatin1(ano)});
            c.execute("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR) VALUES ('00000001', '13', ?, '001', 'C', 10)",
                      {QString::fromLatin1(ano)});
        }
        RegistraFormulariosTransmissoes();
        janela();
    }
    // Takes the forms out of the registry by name before the base teardown, so that their
    // registration does not outlast the test.
    void TearDown() override {
        for (const QString& f : ui::registeredForms())
            if (f.startsWith("TFrm_Manad") || f.startsWith("TFrm_Ger") || f == "TFrm_Escolaridade") ui::unregisterForm(f);
        Fixture::TearDown();
    }
    // Appends, keeping what the file already holds; the callers' leading line break puts the
    // section header on a line of its own. The text is flushed when the QFile goes out of scope,
    // so call this before building the form that is to read it.
    void escreveIni(const char* texto) {
        QFile f(Global().PastaSistema + "/clientes.ini");
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(texto);
    }
    // Delivers the focus-out event directly and synchronously: the exit check has finished when
    // this returns, whichever window really has the focus.
    static void sai(QLineEdit* e) {
        QFocusEvent ev(QEvent::FocusOut);
        QApplication::sendEvent(e, &ev);
    }
    // Built before SetUp runs, and pins today to 10 June 2019, which the second date is expected
    // to show as 10/06/2019.
    Clock::Fixed relogio{QDateTime(QDate(2019, 6, 10), QTime(9, 0))};
};

TEST_F(FormManadTop, PresetsFromTheProfileTheIniAndTheClock) {
    escreveIni("\r\n[manad]\r\nnome=ANA ANALISTA\r\ncargo=ANALISTA\r\ncpf=555.666.777-88\r\nfone=8233334444\r\nemail=ana@x\r\n");
    ScriptedDialogsGuard caixas;
    TFrm_Manad_Top f(nullptr);
    f.show();
    EXPECT_EQ(f.windowTitle(), "MANAD - MAnual Normativo dos Arquivos Digitais");
    EXPECT_EQ(f.Data_01->text(), "01/01/2019");
    EXPECT_EQ(f.Data_02->text(), "10/06/2019");
    EXPECT_EQ(f.LNomeArquivo->text(), "MANAD_2019");
    EXPECT_EQ(f.LCNPJ->text(), "12.345.678/0001-90");
    EXPECT_EQ(f.LOrgao->text(), "PREFEITURA");
    EXPECT_EQ(f.LCodigoIBGE->text(), "2704302");
    EXPECT_EQ(f.LResponsavel->text(), "FULANO");
    EXPECT_EQ(f.LResponsavelCPFCNPJ->text(), "11122233344");
    EXPECT_EQ(f.LAnalista_Nome->text(), "ANA ANALISTA");
    EXPECT_EQ(f.LAnalista_CPF->text(), "555.666.777-88");
    // The section above has no fax key, so the edit stays blank.
    EXPECT_EQ(f.LAnalista_Fax->text(), "");
    EXPECT_TRUE(f.LAnalista_Nome->isReadOnly());
    EXPECT_EQ(f.Campo1->count(), 3);
    EXPECT_TRUE(f.Campo1->currentText().startsWith("61 - "));
    EXPECT_EQ(f.ComboBox1->currentText(), "00 - I N S S / R P P S");
    EXPECT_EQ(f.Botao_Pesquisar->text(), "&Gerar Arquivo Manad");

    f.Data_01->setText("1/2/2018");
    sai(f.Data_01);
    EXPECT_TRUE(caixas->shown.isEmpty());
    f.Data_01->setText("01/02/2018");
    sai(f.Data_01);
    EXPECT_EQ(f.Data_01->text(), "01/02/2018");
    f.Data_02->setText("32/01/2018");
    sai(f.Data_02);
    // The list holds every box since the guard was made, so this also proves that leaving with
    // 01/02/2018 showed nothing.
    EXPECT_EQ(caixas->shown, QStringList{manad::kDataInvalida});
    EXPECT_EQ(f.focusWidget(), f.Data_02);
}

// The steps share one form, one script of answers and one output path, so their order matters:
// each later run is compared with the file the run before it left.
TEST_F(FormManadTop, ChecksTheDialogAndTheYearsRead) {
    ScriptedDialogsGuard caixas;
    {
        // No analyst in clientes.ini: refused before the dialog.
        TFrm_Manad_Top f(nullptr);
        f.show();
        f.Botao_Pesquisar->click();
        EXPECT_EQ(caixas->shown, QStringList{manad::kSemAnalista});
        // The edits are read-only: the clerk is told where the analyst is set.
        EXPECT_TRUE(caixas->shown.value(0).contains(QStringLiteral("[manad] do clientes.ini"))) << caixas->shown.value(0).toStdString();
        // No name was proposed, so the refusal came before the save dialog.
        EXPECT_TRUE(caixas->proposedFiles.isEmpty());
    }
    escreveIni("\r\n[manad]\r\nnome=ANA\r\ncpf=55566677788\r\n");
    TFrm_Manad_Top f(nullptr);
    f.show();
    // Empties only the texts; the log keeps growing, which is why entries are looked up from its
    // end below.
    caixas->shown.clear();
    f.Data_01->setText("xx/01/2018");
    f.Botao_Pesquisar->click();
    EXPECT_EQ(caixas->shown, QStringList{manad::kDataInvalida});
    EXPECT_EQ(f.focusWidget(), f.Data_01);

    // Cancelled: its message, nothing written.
    f.Data_01->setText("15/06/2017");
    // The range runs from June 2017 to March 2018, yet month 13 of both years is expected: only
    // the years count.
    f.Data_02->setText("15/03/2018");
    f.Campo1->setCurrentIndex(2);
    // An empty name is the script's way of cancelling the file dialog.
    caixas->files.push_back(QString());
    f.Botao_Pesquisar->click();
    // The proposed name keeps 2019 although both dates were changed to earlier years.
    EXPECT_EQ(caixas->proposedFiles.value(0), "MANAD_2019.txt");
    // The last entry is the cancellation message, so the save dialog is the one before it.
    EXPECT_EQ(caixas->log[caixas->log.size() - 2].kind, ScriptedDialogs::Kind::SaveFile);
    EXPECT_EQ(caixas->log[caixas->log.size() - 2].filter, "*.*");
    EXPECT_EQ(caixas->shown.last(), manad::kGeracaoCancelada);

    const QString caminho = Global().PastaSistema + "/manad.txt";
    caixas->files.push_back(caminho);
    f.Botao_Pesquisar->click();
    EXPECT_EQ(caixas->shown.last(), manad::kArquivoGerado);
    QFile arq(caminho);
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(arq.readAll());
    // Every period of 2017 and 2018, and no other year.
    EXPECT_TRUE(texto.contains("|003|90|2\r\n"));
    EXPECT_EQ(texto.count("\r\nK250|"), 2);
    // One line for each year, with the stored 10 written as 10,00.
    EXPECT_EQ(texto.count("K300|12345678000190|2|0001|00000001||001|10,00|P|1|1\r\n"), 2);
    EXPECT_TRUE(texto.contains("9900|K250|2\r\n"));
    EXPECT_TRUE(f.Botao_Pesquisar->isEnabled());

    f.Data_01->setText("01/01/2019");
    f.Data_02->setText("31/12/2019");
    caixas->files.push_back(caminho);
    f.Botao_Pesquisar->click();
    // This handle was already read to its end, so it is reopened to read the new file from the
    // start.
    arq.close();
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    const QByteArray de2019 = arq.readAll();
    // One period, not three: the second run replaced the file instead of adding to it.
    EXPECT_EQ(QString::fromLatin1(de2019).count("\r\nK250|"), 1);
    arq.close();

    // A period row with no location: refused naming her, the file of the last run kept.
    banco().execute("UPDATE MENSAL SET IDLOCACAO = NULL WHERE ANO = '2019'");
    caixas->files.push_back(caminho);
    f.Botao_Pesquisar->click();
    EXPECT_TRUE(caixas->shown.last().contains(QStringLiteral("Registro 00000001: MARIA, sem locação em 13/2019.")))
        << caixas->shown.last().toStdString();
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    // Byte for byte the 2019 file, so the refused run left it untouched.
    EXPECT_EQ(arq.readAll(), de2019);
}

TEST_F(FormManadTop, MenuItemOpensTheForm) {
    ScriptedDialogsGuard caixas;
    TFrm_Principal& w = janela();
    QAction* item = w.acao("ManadVerso10021");
    ASSERT_TRUE(item->isEnabled());
    // Armed before the trigger, since a modal form holds that call until it is closed.
    auto feito = whenModal<TFrm_Manad_Top>([](TFrm_Manad_Top* f) { f->Botao_Fechar->click(); });
    item->trigger();
    EXPECT_TRUE(*feito);
}

}  // namespace

}  // namespace test_uFrm_Manad_Top
