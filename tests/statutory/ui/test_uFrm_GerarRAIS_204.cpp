// The RAIS form and the schooling fix-up on a small database: the employees
// the reading takes with their year, the typed values and the button rule,
// the save dialog, the refusals, and the fix-up all or nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "core/ui/PrincipalTestSupport.h"
#include "core/ui/uFrm_Principal.h"
#include "platform/ui/FormCatalog.h"
#include "statutory/Rais.h"
#include "statutory/ui/RegistraFormularios.h"
#include "statutory/ui/uFrm_Escolaridade.h"
#include "statutory/ui/uFrm_GerarRAIS_204.h"
#include "support/ScriptedDialogs.h"
#include "support/WhenModal.h"
#include "support/fixtures/FolhaDatabase.h"

namespace test_uFrm_GerarRAIS_204 {

namespace {

// Four employees, two of them flagged S in RAIS: ANA, who has payroll rows, and BRUNO, who has
// none. CARLA and DANI carry N, so the form must leave them out, yet the schooling fix-up still
// has to reach them. The forms are registered before the main window is asked for, and TearDown
// takes their names out so that the next test can register them afresh.
class FormRais : public principaltest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        comoAposLogin();
        db::Connection& c = banco();
        // Whatever rows are here go first, so the one inserted next is the only organisation.
        c.execute("DELETE FROM ORGAO");
        c.execute("INSERT INTO ORGAO (IDORGAO, ORGAO, CODIGO_IBGE, UF) VALUES ('12.345.678/0001-90', 'PREFEITURA', '5103403', 'MT')");
        c.execute("UPDATE OR INSERT INTO CARGOS (IDCARGO, CARGO, CBO) VALUES ('0001', 'PROFESSOR', '2410.05') MATCHING (IDCARGO)");
        // ANA's CPF is stored with punctuation and BRUNO's without; the file is expected to hold
        // ANA's as bare digits.
        const struct {
            const char *id, *cpf, *pis, *nome, *rais, *escolaridade;
        } servidores[] = {
            {"00000001", "123.456.789-09", "12345678901", "ANA", "S", "1"},
            {"00000002", "98765432100", "10987654321", "BRUNO", "S", "5"},
            {"00000003", "11111111111", "11111111111", "CARLA", "N", "6"},
            {"00000004", "22222222222", "22222222222", "DANI", "N", ""},
        };
        // ESCOLARIDADERAIS starts as XX for all four, a value the fix-up is not expected to write,
        // so a skipped row would show. DANI's empty schooling is bound as a null, not as an empty
        // text.
        for (const auto& s : servidores)
            c.execute("INSERT INTO SERVIDORES (IDSERVIDOR, CPF, PISPASEP, SERVIDOR, RAIS, IDESCOLARIDADE, ESCOLARIDADERAIS)"
                      " VALUES (?, ?, ?, ?, ?, ?, 'XX')",
                      {QString::fromLatin1(s.id), QString::fromLatin1(s.cpf), QString::fromLatin1(s.pis),
                       QString::fromLatin1(s.nome), QString::fromLatin1(s.rais),
                       *s.escolaridade ? db::Value(QString::fromLatin1(s.escolaridade)) : db::Value()});
        // Only January names a job. The file must take its CBO from this row although the later
        // June row has no IDCARGO.
        c.execute("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCARGO, N_BRUTO)"
                  " VALUES ('00000001', '01', '2018', 'ATIVO', '0001', 1000)");
        c.execute("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, N_BRUTO) VALUES ('00000001', '06', '2018', 'ATIVO', 1200)");
        c.execute("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, N_BRUTO) VALUES ('00000001', '13', '2018', 'ATIVO', 600)");
        // Another year: if the reading lost its year filter, the 7777 would disturb June's amount.
        c.execute("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, N_BRUTO) VALUES ('00000001', '06', '2019', 'ATIVO', 7777)");
        // June keeps 1200 - 500 (event 200) - 50 (event 111) = 650,00. The thirteenth is 500 + 600
        // = 1100,00. Event 300 must move neither sum.
        const struct {
            const char *mes, *evento, *valor;
        } financeiro[] = {{"06", "200", "500"}, {"13", "200", "600"}, {"06", "111", "50"}, {"06", "300", "1"}};
        for (const auto& f : financeiro)
            c.execute("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, N_VALOR) VALUES ('00000001', ?, '2018', ?, ?)",
                      {QString::fromLatin1(f.mes), QString::fromLatin1(f.evento), Decimal::parse(QString::fromLatin1(f.valor))});
        RegistraFormulariosTransmissoes();
        janela();
    }
    void TearDown() override {
        for (const char* f : {"TFrm_Gerar_DIRF2014", "TFrm_GerarRais_2014", "TFrm_Escolaridade"})
            ui::unregisterForm(QString::fromLatin1(f));
        Fixture::TearDown();
    }
    // Types key by key into the given widget, so the length limit acts as it does for a user and a
    // focus jump does not divert the remaining keys. Each field is cleared first, because one
    // already at its maxLength would refuse the new text.
    static void digita(TFrm_GerarRais_2014& f, const char* d, const char* m, const char* a, const char* mensal,
                       const char* anual) {
        const std::pair<QLineEdit*, const char*> v[] = {
            {f.Dia, d}, {f.Mes, m}, {f.Ano, a}, {f.CNPJ_Mensal, mensal}, {f.CNPJ_ANUAL, anual}};
        for (const auto& [e, t] : v) {
            e->clear();
            QTest::keyClicks(e, QString::fromLatin1(t));
        }
    }
    // A file that cannot be opened reads as empty, just like a file with no content, so absence
    // has to be checked with QFile::exists.
    static QByteArray le(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(FormRais, ControlsTheButtonRuleAndTheFocus) {
    ScriptedDialogsGuard caixas;
    TFrm_GerarRais_2014 f(nullptr);
    f.show();
    EXPECT_EQ(f.windowTitle(), "Gerar Arquivo GDRAIS 2019 - Ano Base 2018");
    EXPECT_EQ(f.Label1->text(), QString::fromUtf8("DATA DA GERAÇÃO DO ARQUIVO :"));
    const std::pair<QLineEdit*, int> tamanhos[] = {{f.Dia, 2}, {f.Mes, 2}, {f.Ano, 4}, {f.CNPJ_Mensal, 14}, {f.CNPJ_ANUAL, 14}};
    for (const auto& [e, n] : tamanhos) EXPECT_EQ(e->maxLength(), n) << e->objectName().toStdString();
    EXPECT_EQ(f.Total->text(), QString::fromUtf8("2 Funcionários."));
    EXPECT_EQ(f.Label9->text(), QString::fromUtf8("FUNCIONÁRIOS:"));
    EXPECT_EQ(f.DBGrid1->rowCount(), 2);
    EXPECT_EQ(f.DBGrid1->item(0, 0)->text(), "00000001");
    EXPECT_EQ(f.Botao_Gerar->text(), "Gerar Arquivo GDRAIS 2019");
    EXPECT_FALSE(f.Botao_Gerar->isEnabled());

    // The check below asks the form, not the application, for its focus child, so it holds even
    // where the platform does not really activate the window.
    f.activateWindow();
    f.Dia->setFocus();
    QTest::keyClicks(f.Dia, "05");
    EXPECT_EQ(f.focusWidget(), f.Mes);   // full: the focus moves on
    // The one-character day is the only short field here, and it alone must keep the button off.
    digita(f, "5", "03", "2019", "00012345000100", "98765432000155");
    EXPECT_FALSE(f.Botao_Gerar->isEnabled());
    digita(f, "05", "03", "2019", "00012345000100", "98765432000155");
    EXPECT_TRUE(f.Botao_Gerar->isEnabled());
    // The rule counts lengths; letters are refused at the click.
    digita(f, "05", "03", "2019", "0001234500010A", "98765432000155");
    EXPECT_TRUE(f.Botao_Gerar->isEnabled());
    EXPECT_TRUE(caixas->shown.isEmpty());
}

// Form f goes through bad input, a cancelled dialog and two good runs; g and h are opened later,
// after the data has changed. The lists in caixas keep growing through the test, so the later
// checks look at an index, the last entry or the size.
TEST_F(FormRais, WritesWhereTheDialogPointsAndRefusesWithNothingWritten) {
    ScriptedDialogsGuard caixas;
    TFrm_GerarRais_2014 f(nullptr);
    f.show();
    const QString caminho = Global().PastaSistema + "/saida.dec";

    // A letter in a CNPJ: its message, no dialog, nothing written.
    digita(f, "05", "03", "2019", "0001234500010A", "98765432000155");
    f.Botao_Gerar->click();
    EXPECT_EQ(caixas->shown, QStringList{rais::kCnpjMensal});
    EXPECT_TRUE(caixas->proposedFiles.isEmpty());
    // The CNPJ is whole again, so only the date is left to refuse: 31/02 has the full lengths,
    // which satisfies the button rule, but is no calendar date.
    digita(f, "31", "02", "2019", "00012345000100", "98765432000155");
    f.Botao_Gerar->click();
    // value(1) gives an empty string when no second message came, so the check fails without
    // reading past the end of the list.
    EXPECT_EQ(caixas->shown.value(1), rais::kDataInvalida);

    // Cancelled: nothing written, nothing said.
    digita(f, "05", "03", "2019", "00012345000100", "98765432000155");
    // The answer is queued before the click, since the dialog is answered while click() runs. An
    // empty path plays the user cancelling.
    caixas->files.push_back(QString());
    f.Botao_Gerar->click();
    EXPECT_EQ(caixas->log.back().kind, ScriptedDialogs::Kind::SaveFile);   // no message after it
    EXPECT_EQ(caixas->proposedFiles.value(0), "GDRAIS2019.DEC");
    EXPECT_EQ(caixas->log.back().filter, "Todos(*.*);;Textos (*.txt)");
    EXPECT_FALSE(QFile::exists(caminho));

    // Twice in the same opening, after a row of the grid was chosen: every employee.
    for (int vez = 0; vez < 2; ++vez) {
        // Row 1 is BRUNO; a run that started from the grid's current row would lose ANA.
        f.DBGrid1->selectRow(1);
        caixas->files.push_back(caminho);
        f.Botao_Gerar->click();
        EXPECT_EQ(caixas->shown.last(), "Arquivo " + caminho + " Gerado com SUCESSO !");
        // SkipEmptyParts drops the empty piece after the final CRLF. Five lines remain: two ahead
        // of the employees, then ANA, BRUNO and a closing line.
        const QStringList l = QString::fromLatin1(le(caminho)).split("\r\n", Qt::SkipEmptyParts);
        ASSERT_EQ(l.size(), 5) << vez;
        // ANA: January 1.000,00 with her January job's CBO; June 1.200,00 less 111 and 200;
        // the thirteenth of June and of payroll 13 together, as December.
        EXPECT_EQ(l[2].mid(102, 11), "12345678909");
        // Amounts are nine digits of cents padded with zeros: 1000,00 becomes 000100000.
        EXPECT_EQ(l[2].mid(136, 9), "000100000");
        EXPECT_EQ(l[2].mid(148, 6), "241005");
        EXPECT_EQ(l[2].mid(162, 9), "000100000");
        // The months lie side by side from offset 162, nine characters each. June is the sixth, so
        // it starts at 162 + 5 * 9 = 207, and 650,00 reads 000065000.
        EXPECT_EQ(l[2].mid(162 + 5 * 9, 9), "000065000");
        // Nine digits for 1100,00, then the two-digit month 12.
        EXPECT_EQ(l[2].mid(281, 11), "00011000012");
        // BRUNO: no rows, the default CBO.
        EXPECT_EQ(l[3].mid(148, 6), "411010");
        EXPECT_EQ(l[4].left(6), "000005");
        // click() does nothing on a disabled button, so the second turn depends on this state.
        EXPECT_TRUE(f.Botao_Gerar->isEnabled());
        EXPECT_TRUE(f.Botao_Fechar->isEnabled());
    }

    // A refusal from the writer leaves the file as it was.
    const QByteArray antes = le(caminho);
    // BRUNO comes second of the two flagged employees, so output written straight into the file as
    // the run went along could already have replaced it when his number was refused.
    banco().execute("UPDATE SERVIDORES SET PISPASEP = '123' WHERE IDSERVIDOR = '00000002'");
    TFrm_GerarRais_2014 g(nullptr);
    g.show();
    digita(g, "05", "03", "2019", "00012345000100", "98765432000155");
    caixas->files.push_back(caminho);
    g.Botao_Gerar->click();
    EXPECT_EQ(caixas->shown.last(), QString::fromUtf8("Atenção, PIS/PASEP inválido do Servidor : 00000002"));
    EXPECT_EQ(le(caminho), antes);

    // Nobody flagged: the message, and no dialog.
    banco().execute("UPDATE SERVIDORES SET RAIS = 'N'");
    TFrm_GerarRais_2014 h(nullptr);
    h.show();
    EXPECT_EQ(h.Total->text(), QString::fromUtf8("0 Funcionários."));
    digita(h, "05", "03", "2019", "00012345000100", "98765432000155");
    // Earlier clicks already left entries in proposedFiles, so the size is compared before and
    // after.
    const int dialogos = caixas->proposedFiles.size();
    h.Botao_Gerar->click();
    EXPECT_EQ(caixas->shown.last(), rais::kNenhumServidor);
    EXPECT_EQ(caixas->proposedFiles.size(), dialogos);
}

TEST_F(FormRais, MenuItemsOpenTheirForms) {
    ScriptedDialogsGuard caixas;
    TFrm_Principal& w = janela();
    for (const char* item : {"RAIS2014AnoBase20131", "AjustarGraudeInstruodaRAISbaseadonoSICAP1"})
        EXPECT_TRUE(w.acao(QLatin1String(item))->isEnabled()) << item;
    for (int vez = 0; vez < 2; ++vez) {
        // The handler is armed before trigger(), which runs the form modally and returns once it
        // is closed. Closing it inside the handler is what lets the test go on.
        auto feito = whenModal<TFrm_GerarRais_2014>([&](TFrm_GerarRais_2014* f) {
            // The mark set on the first opening must be missing on the second, which shows that
            // the form was made anew.
            EXPECT_FALSE(f->property("aberto").isValid()) << vez;
            f->setProperty("aberto", true);
            EXPECT_EQ(f->DBGrid1->rowCount(), 2);
            f->Botao_Fechar->click();
        });
        w.acao("RAIS2014AnoBase20131")->trigger();
        // Without this, an item that opened nothing would pass, as the checks in the handler would
        // not have run.
        EXPECT_TRUE(*feito);
    }
    auto feito = whenModal<TFrm_Escolaridade>([](TFrm_Escolaridade* f) {
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Ajusta Grau de Instrução RAIS, baseado no SICAP"));
        EXPECT_EQ(f->Button1->text(), "Atualizar");
        EXPECT_EQ(f->Button2->text(), "Fechar");
        f->Button2->click();
    });
    w.acao("AjustarGraudeInstruodaRAISbaseadonoSICAP1")->trigger();
    EXPECT_TRUE(*feito);
}

TEST_F(FormRais, SchoolingFixUpAllOrNothing) {
    const QString sql = "SELECT IDSERVIDOR, ESCOLARIDADERAIS FROM SERVIDORES ORDER BY IDSERVIDOR";
    // The callback below throws once 3 of the 4 employees are done, so the rows already handled
    // must be back at XX for the two readings to match.
    const QStringList antes = fixtures::linhas(banco(), sql);
    // A failure half-way changes nothing.
    EXPECT_THROW(rais::AjustaEscolaridade(banco(), [](int feito, int) {
                     if (feito == 3) throw std::runtime_error("falha");
                 }),
                 std::runtime_error);
    EXPECT_EQ(fixtures::linhas(banco(), sql), antes);

    ScriptedDialogsGuard caixas;
    TFrm_Escolaridade f(nullptr);
    f.show();
    f.Button1->click();
    EXPECT_TRUE(caixas->shown.isEmpty());   // success says nothing
    // Schooling 1 gives 05, 5 gives 09, 6 gives 08 and a null gives 05. CARLA and DANI change too,
    // so the RAIS flag does not limit the fix-up.
    EXPECT_EQ(fixtures::linhas(banco(), sql),
              (QStringList{"00000001|05", "00000002|09", "00000003|08", "00000004|05"}));
    EXPECT_EQ(f.Gauge1->value(), 4);

    // A lost connection: the error shown, the buttons back.
    dmPrincipal->OrvelaConnection.reset();
    f.Button1->click();
    // The successful click was silent, so the single message here is the error.
    EXPECT_EQ(caixas->shown.size(), 1);
    EXPECT_TRUE(f.Button1->isEnabled());
    EXPECT_TRUE(f.Button2->isEnabled());
}

}  // namespace

}  // namespace test_uFrm_GerarRAIS_204
