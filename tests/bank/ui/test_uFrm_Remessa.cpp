// The remittance forms on the remittance fixture: the frame's rules, the Banco
// do Brasil file and the Bradesco files (single and per group) with the NSA.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>

#include "bank/Favorecidos.h"
#include "bank/Quadro.h"
#include "bank/ui/uFrm_Remessa.h"
#include "core/uGlobal.h"
#include "core/ui/uFrm_Principal.h"
#include "platform/text/Clock.h"
#include "reports/support/DialogosRelatorio.h"
#include "support/EntreLeituras.h"
#include "support/ScriptedDialogs.h"
#include "support/fixtures/Remessas.h"
#include "bank/ui/FixtureRemessa.h"

namespace test_uFrm_Remessa {

namespace {

using relatoriosui::filho;

// Both forms are examined before an agreement is chosen, because escolheConvenio already enables
// buttons and would hide a wrong start state. Children are looked up by name, so renaming a
// control breaks this test even where its caption stays the same.
TEST_F(FormRemessa, ControlsCaptionsAndStartState) {
    TFrm_BancoDoBrasil f(nullptr);
    f.show();
    EXPECT_EQ(f.windowTitle(), "Banco do Brasil - CNAB 240");
    EXPECT_EQ(f.PagamentoReferente->text(), "Pagamento Referente a 05/2019");
    EXPECT_EQ(filho<QPushButton>(f, "bConvenio")->text(), QString::fromUtf8("Escolha convênio para pagamento"));
    EXPECT_EQ(filho<QPushButton>(f, "Botao_Gerar")->text(), "Gerar Arquivo Banco do Brasil");
    EXPECT_EQ(filho<QPushButton>(f, "Botao_Autorizacao")->text(), QString::fromUtf8("Autorização"));
    EXPECT_EQ(filho<QLabel>(f, "Label23")->text(), QString::fromUtf8("NSA - Número Sequencial do Arquivo"));
    EXPECT_EQ(filho<QLineEdit>(f, "ED_NSA")->maxLength(), 6);
    // These buttons wait for an agreement, a date or a filter, so a form that has just opened must
    // have them disabled. The name is streamed so that a failure tells which button it was.
    for (const char* b : {"bCentro", "bLocacao", "bMatricula", "bGrupoS", "Botao_Gerar", "Botao_Autorizacao"})
        EXPECT_FALSE(filho<QPushButton>(f, b)->isEnabled()) << b;
    EXPECT_EQ(f.L_Filtro->text(), "Filtro");
    // findChild returns null for a name that no child has, which makes absence testable: the
    // per-group button belongs to the other form, checked next, and must not turn up here.
    EXPECT_EQ(f.findChild<QPushButton*>("Botao_Gerar_Locacoes"), nullptr);

    TFrm_GerarCNAB240 g(nullptr);
    EXPECT_EQ(filho<QPushButton>(g, "Botao_Gerar_Locacoes")->text(), QString::fromUtf8("Gerar Remessa - Locações"));
    EXPECT_EQ(filho<QPushButton>(g, "Botao_Gerar_Centros")->text(), "Gerar Remessa - Centro de Custo");
    EXPECT_EQ(filho<QPushButton>(g, "BitBtn1")->text(), QString::fromUtf8("NSA - Válidado"));
    EXPECT_TRUE(filho<QPushButton>(g, "BitBtn1")->isEnabled());
    EXPECT_TRUE(filho<QCheckBox>(g, "CBRemessaNome")->isChecked());
}

// Each part is typed and then left, because completion and checking happen on leaving the field.
// Short but valid input is completed in silence ("7" becomes "07", "19" becomes "2019"), while
// input out of range brings a message and keeps the focus in the field.
TEST_F(FormRemessa, DatePartsCompleteOnLeavingWithTheirMessagesAndFocus) {
    ScriptedDialogsGuard caixas;
    TFrm_BancoDoBrasil f(nullptr);
    f.show();
    f.Dia->setText("7");
    sai(f.Dia);
    EXPECT_EQ(f.Dia->text(), "07");
    f.Ano->setText("19");
    sai(f.Ano);
    EXPECT_EQ(f.Ano->text(), "2019");
    // Must come before the first bad value: it proves that the two completions showed no message,
    // and it makes index 0 below belong to the day.
    EXPECT_TRUE(caixas->shown.isEmpty());
    f.Dia->setText("32");
    sai(f.Dia);
    // value() gives an empty string when the index is out of range, so a message that did not
    // appear fails the comparison instead of crashing the test.
    EXPECT_EQ(caixas->shown.value(0), QString::fromUtf8("Dia Inválido !!!"));
    // Any of the three answers will do. hasFocus and QApplication::focusWidget need the window to
    // be active, which a test run without a real desktop may not give; the form's own focusWidget
    // remembers the child that would get the focus.
    EXPECT_TRUE(f.Dia->hasFocus() || QApplication::focusWidget() == f.Dia || f.focusWidget() == f.Dia);
    f.Mes->setText("13");
    sai(f.Mes);
    EXPECT_EQ(caixas->shown.value(1), QString::fromUtf8("Mês Inválido !!!"));
    EXPECT_EQ(f.focusWidget(), f.Mes);
    // A lone "0" is not completed to a year as "19" is; it is refused like the bad day and month.
    f.Ano->setText("0");
    sai(f.Ano);
    EXPECT_EQ(caixas->shown.value(2), QString::fromUtf8("Ano Inválido !!!"));
    // An empty NSA is filled with zeros up to the field's six digits on leaving, without a message
    // being expected for it.
    f.ED_NSA->setText("");
    sai(f.ED_NSA);
    EXPECT_EQ(f.ED_NSA->text(), "000000");
}

// One form is taken through the states in order, each step building on the one before. The
// agreement opens the filter buttons, a complete date opens the letter, and an applied filter
// opens the single file. The per-group buttons need the agreement, the date and layout 237, but no
// filter.
TEST_F(FormRemessa, EnablingRulesAndANewAgreementClosingTheList) {
    TFrm_GerarCNAB240 f(nullptr);
    f.escolheConvenio("001");
    for (QPushButton* b : {f.bCentro, f.bLocacao, f.bMatricula, f.bGrupoS}) EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(f.Campo7->text(), "000000067890");
    EXPECT_EQ(f.Campo3->currentText(), "001");
    data(f, "10", "06", "2019");
    EXPECT_TRUE(f.Botao_Autorizacao->isEnabled());
    EXPECT_FALSE(f.Botao_Gerar->isEnabled());
    // Banco do Brasil mode: the group buttons never enable.
    EXPECT_FALSE(f.Botao_Gerar_Locacoes->isEnabled());
    EXPECT_FALSE(f.Botao_Gerar_Centros->isEnabled());

    // The filter was the last thing missing for the single file. Two payees are listed for this
    // location, which gives the later check for zero rows something to lose.
    f.aplicaFiltro(remessa::TipoFiltro::Locacao, "0001", "SEDE");
    EXPECT_TRUE(f.Botao_Gerar->isEnabled());
    EXPECT_EQ(f.L_Filtro->text(), QString::fromUtf8("2 - Locação : 0001 - SEDE"));
    EXPECT_EQ(f.DBGrid1->rowCount(), 2);
    // A year of three digits makes the date incomplete, and both buttons close at once.
    data(f, "10", "06", "201");
    EXPECT_FALSE(f.Botao_Gerar->isEnabled());
    EXPECT_FALSE(f.Botao_Autorizacao->isEnabled());
    data(f, "10", "06", "2019");
    // Completing the date again brings back the letter but not the file: the filter has to be
    // applied again after a change of date. Tests that change the date and then generate must
    // therefore call aplicaFiltro once more.
    EXPECT_FALSE(f.Botao_Gerar->isEnabled());
    EXPECT_TRUE(f.Botao_Autorizacao->isEnabled());

    // Opens the list again so that the change of agreement really has a list to close; without
    // this step the checks after it would pass on a list already shut.
    f.aplicaFiltro(remessa::TipoFiltro::Locacao, "0001", "SEDE");
    f.escolheConvenio("003");
    EXPECT_FALSE(f.listaAberta());
    EXPECT_FALSE(f.Botao_Gerar->isEnabled());
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);

    // The layout is switched on a form that is already open, and the date is entered again so that
    // the buttons are worked out anew. The list is still closed here, which shows that the
    // per-group runs do not depend on a filter.
    Global().CodigoBancoRemessa = 237;
    data(f, "10", "06", "2019");
    EXPECT_TRUE(f.Botao_Gerar_Locacoes->isEnabled());
    EXPECT_TRUE(f.Botao_Gerar_Centros->isEnabled());
}

// Three refusals, each from a different state: no list at all, a list with no payee in it, and a
// list with payees whose filter caption is back at its start text.
TEST_F(FormRemessa, TheLetterRefusesWithoutPayeesOrFilter) {
    ScriptedDialogsGuard caixas;
    TFrm_BancoDoBrasil f(nullptr);
    f.escolheConvenio("001");
    data(f, "10", "06", "2019");
    // Neither payees nor a filter exist at this point, yet the message asks for payees, so that
    // check comes before the one for the filter.
    f.Botao_AutorizacaoClick();
    EXPECT_EQ(caixas->shown.value(0), QString::fromUtf8("Atenção, informe Servidores!"));
    // This filter finds nobody to pay, and the caption keeps its separators with nothing between
    // them. An applied filter is thus not enough for the letter: an empty list is refused just
    // like a missing one.
    f.aplicaFiltro(remessa::TipoFiltro::Matricula, "00000002", {});
    EXPECT_EQ(f.L_Filtro->text(), QString::fromUtf8("3 - Matricula :  -  - "));
    f.Botao_AutorizacaoClick();
    EXPECT_EQ(caixas->shown.value(1), QString::fromUtf8("Atenção, informe Servidores!"));
    f.aplicaFiltro(remessa::TipoFiltro::Locacao, "0001", "SEDE");
    // The caption itself is what the letter looks at. The list stays open with its payees, and
    // putting the start text back is enough to be told that the filter is missing; changing that
    // text in the form would change this rule.
    f.L_Filtro->setText("Filtro");
    f.Botao_AutorizacaoClick();
    EXPECT_EQ(caixas->shown.value(2), QString::fromUtf8("Atenção, informe Filtro!"));
}

// The letter is captured as a report and searched as text. The account joins the agreement's
// 000000067890 with its digit 1, and 2.445,07 is the sum of the two payees, the same total that
// the bank file carries as 244507 cents.
TEST_F(FormRemessa, TheLetterListsTheFilteredPayeesByName) {
    ScriptedDialogsGuard caixas;
    TFrm_BancoDoBrasil f(nullptr);
    f.escolheConvenio("001");
    data(f, "10", "06", "2019");
    f.aplicaFiltro(remessa::TipoFiltro::Locacao, "0001", "SEDE");
    const std::optional<report::Composite> c = relatoriosui::visualiza([&] { f.Botao_Autorizacao->click(); });
    // ASSERT and not EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(c.has_value());
    const QString tudo = report::dump(*c);
    for (const char* s : {"L_Data=\"10/06/2019\"", "Filtro=\"Locação : 0001 - SEDE\"", "L_CONTA=\"000000067890 - 1\"",
                          "Transferencias=\"Transferencias : 000002\"", "TOTA=\"2.445,07\""})
        EXPECT_TRUE(tudo.contains(QString::fromUtf8(s))) << s << "\n" << tudo.toStdString();
    // Compares positions in the dump: ANA must stand before MARIA, so the order is by name. The
    // name is searched by its beginning, which also matches if the report cuts it short.
    EXPECT_LT(tudo.indexOf("ANA SOUZA"), tudo.indexOf("MARIA DA CONCEI"));
}

// Runs the same form and the same scripted dialogs through three attempts: a file written, a
// dialog cancelled, and a payee refused. The later two reuse the path of the first, so its six
// lines show whether the older file survived.
TEST_F(FormRemessa, BancoDoBrasilFileThroughTheForm) {
    ScriptedDialogsGuard caixas;
    TFrm_BancoDoBrasil f(nullptr);
    f.escolheConvenio("001");
    data(f, "10", "06", "2019");
    f.aplicaFiltro(remessa::TipoFiltro::Locacao, "0001", "SEDE");
    const QString caminho = saida.filePath("CNAB240.REM");
    // The scripted path has to be queued before the click, since the save dialog takes its answer
    // while the click is being handled.
    caixas->files.push_back(caminho);
    f.Botao_Gerar->click();
    // The save dialog and two messages make three entries. ASSERT stops here on any other count,
    // because the lines below index into the log and the list of shown texts.
    ASSERT_EQ(caixas->log.size(), 3u) << caixas->shown.join(" | ").toStdString();
    EXPECT_EQ(caixas->log[0].kind, ScriptedDialogs::Kind::SaveFile);
    EXPECT_EQ(caixas->log[0].path, "CNAB240.REM");
    EXPECT_EQ(caixas->shown[1], caminho);
    EXPECT_EQ(caixas->shown[2], "Arquivo " + caminho + " Gerado com SUCESSO !");
    const QStringList l = linhas(caminho);
    // Six lines: a header for the file, one for the batch, a record for each of the two payees,
    // and a trailer for the batch and for the file.
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[2].mid(73, 8), "00000001");
    // The name field holds 30 characters, without accents. MARIA DA CONCEIÇÃO DOS ANJOS ARAÚJO
    // therefore ends after the first letter of her last name.
    EXPECT_EQ(l[3].mid(43, 30), "MARIA DA CONCEICAO DOS ANJOS A");
    // An amount in cents, padded with zeros to 15 digits: MARIA is paid 0,07. A value this small
    // shows that cents are neither rounded away nor moved.
    EXPECT_EQ(l[3].mid(119, 15), "000000000000007");
    // The batch trailer has the number of records first and then the sum in cents. Two payees plus
    // the batch's own header and trailer make 000004, and 244507 is 2.445,07.
    EXPECT_EQ(l[4].mid(17, 24), "000004000000000000244507");
    // One batch, and six records counting the file's own header and trailer, so this number has to
    // agree with the count of lines checked above.
    EXPECT_EQ(l[5].mid(17, 12), "000001000006");
    // The moment of generation, day first: 05/06/2019 at 10:30:15. It is not the payment date,
    // which is 10/06/2019, so mixing up the two dates would show here.
    EXPECT_EQ(l[0].mid(143, 14), "05062019103015");
    // Checked on the raw bytes: the last record must end in CR LF too, which a list of split lines
    // could not show.
    EXPECT_TRUE(le(caminho).endsWith("\r\n"));

    // Cancelled: its message, the older file kept.
    caixas->files.push_back(QString());
    f.Botao_Gerar->click();
    EXPECT_EQ(caixas->shown.back(), kCancelado);
    EXPECT_EQ(linhas(caminho).size(), 6);

    // A name stored with a line break (a sheet load keeps it) split its
    // record in two: refused naming the payee, the older file kept.
    {
        // The change is committed in a block of its own, so that the transaction is over before
        // the form reads the payees.
        db::Transaction tr(banco());
        db::Statement s(tr, "UPDATE SERVIDORES SET SERVIDOR = :NOME WHERE IDSERVIDOR = '00000001'");
        s.bind(QStringLiteral("NOME"), QStringLiteral("ANA\nSOUZA"));
        s.execute();
        tr.commit();
    }
    // Applied again so that the list is read after the change of the name.
    f.aplicaFiltro(remessa::TipoFiltro::Locacao, "0001", "SEDE");
    caixas->files.push_back(caminho);
    f.Botao_Gerar->click();
    // The name is shown with a space where the break was, so the message stays on one line.
    // Converting both sides to std::string makes gtest print readable text on a failure.
    EXPECT_EQ(caixas->shown.back().toStdString(),
              (kCancelado + QString::fromUtf8("\r00000001 - ANA SOUZA: o nome contém uma quebra de linha")).toStdString());
    EXPECT_EQ(linhas(caminho).size(), 6);
}

// A credit file that pays nobody, for a period whose payroll is not generated
// yet or a filter on no payee: the clerk is told, no file is written and an
// older one of the name stays.
TEST_F(FormRemessa, ACreditFileThatPaysNobodyIsNotWritten) {
    ScriptedDialogsGuard caixas;
    const struct {
        const char* convenio;
        int banco;   // CodigoBancoRemessa: the layout
        const char* mes;
        remessa::TipoFiltro filtro;
        const char* codigo;
    } casos[] = {
        {"001", 1, "06", remessa::TipoFiltro::Locacao, "0001"},       // Banco do Brasil, payroll of 06 not generated
        {"001", 1, "05", remessa::TipoFiltro::Matricula, "00000002"},   // BRUNO has no account
        {"003", 237, "06", remessa::TipoFiltro::Locacao, "0001"},     // Bradesco single file
        {"003", 237, "05", remessa::TipoFiltro::Centro, "0002"},      // nobody at Bradesco in EDUCACAO
    };
    for (const auto& c : casos) {
        // The layout and the payroll month are global, so they are set before the form of the case
        // is built and before it reads payees.
        Global().CodigoBancoRemessa = c.banco;
        Global().MesFolha = QLatin1String(c.mes);
        std::unique_ptr<TFrm_Remessa> forma;
        if (c.banco == 237) forma = std::make_unique<TFrm_GerarCNAB240>(nullptr);
        else forma = std::make_unique<TFrm_BancoDoBrasil>(nullptr);
        TFrm_Remessa& f = *forma;
        f.escolheConvenio(QLatin1String(c.convenio));
        f.ED_NSA->setText("000005");
        data(f, "10", "06", "2019");
        f.aplicaFiltro(c.filtro, QLatin1String(c.codigo), {});
        // The button is enabled although nobody can be paid: an applied filter is enough for it,
        // and the refusal comes from the click. Without this check a disabled button would ignore
        // the click and the test would prove nothing.
        ASSERT_TRUE(f.Botao_Gerar->isEnabled()) << c.convenio << c.mes;
        // Agreement and code together are different in each case (001-0001, 001-00000002,
        // 003-0001, 003-0002), so no case overwrites the older file of another.
        const QString caminho = saida.filePath(QStringLiteral("%1-%2.REM").arg(QLatin1String(c.convenio), QLatin1String(c.codigo)));
        {
            QFile antigo(caminho);
            ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
            antigo.write("ARQUIVO ANTERIOR\r\n");
        }
        caixas->files.push_back(caminho);
        // Counted before the click: exactly one more entry means that the message came alone, as a
        // save dialog would have been logged as well.
        const size_t antes = caixas->log.size();
        f.Botao_Gerar->click();
        EXPECT_EQ(caixas->shown.back(), QString::fromUtf8("Atenção, informe Servidores!")) << c.convenio << c.mes;
        EXPECT_EQ(caixas->log.size(), antes + 1) << "no file dialog: " << c.convenio << c.mes;
        EXPECT_EQ(le(caminho), "ARQUIVO ANTERIOR\r\n") << c.convenio << c.mes;
        // The queued path was not used up, because no dialog asked for it. Left in place, it would
        // answer a dialog of the next case.
        caixas->files.clear();
    }
    // Only the four planted files may be there; a fifth would mean that something was written
    // under another name.
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files).size(), 4);
}

// Three refusals of different origin: the date, a payee's data and a missing setting. The agency
// is zeroed before the first attempt, and the message still speaks of the date, so the date is
// checked before the payees.
TEST_F(FormRemessa, RefusalsInTheFormWriteNothing) {
    ScriptedDialogsGuard caixas;
    {
        db::Transaction tr(banco());
        db::Statement s(tr, "UPDATE SERVIDORES SET BANCO_AGENCIA = '00000' WHERE IDSERVIDOR = '00000004'");
        s.execute();
        tr.commit();
    }
    TFrm_BancoDoBrasil f(nullptr);
    f.escolheConvenio("001");
    // 31/02 has all its digits, so the buttons open; that the day does not exist is noticed when
    // the file is generated.
    data(f, "31", "02", "2019");
    f.aplicaFiltro(remessa::TipoFiltro::Locacao, "0001", "SEDE");
    const QString caminho = saida.filePath("CNAB240.REM");
    caixas->files.push_back(caminho);
    f.Botao_Gerar->click();
    EXPECT_EQ(caixas->shown.back(), kCancelado + QString::fromUtf8("\rData prevista para pagamento inválida: 31/02/2019"));
    data(f, "10", "06", "2019");
    // The date was changed, which disables the button until the filter is applied again.
    f.aplicaFiltro(remessa::TipoFiltro::Locacao, "0001", "SEDE");
    caixas->files.push_back(caminho);
    f.Botao_Gerar->click();
    EXPECT_EQ(caixas->shown.back(),
              kCancelado + QString::fromUtf8("\r00000004 - MARIA DA CONCEIÇÃO DOS ANJOS ARAÚJO: agência vazia ou zerada"));
    // Checked after both refusals, each of which had a path ready to write to.
    EXPECT_FALSE(QFile::exists(caminho));

    // The Bradesco layout without the ledger codes.
    TFrm_GerarCNAB240 g(nullptr);
    Global().CodigoBancoRemessa = 237;
    // With this setting empty the layout cannot be filled, and the message has to name the setting
    // so that the clerk knows what to complete.
    Global().RazaoContaFavorecidoBradesco.clear();
    g.escolheConvenio("003");
    data(g, "10", "06", "2019");
    g.aplicaFiltro(remessa::TipoFiltro::Locacao, "0001", "SEDE");
    g.Botao_Gerar->click();
    EXPECT_TRUE(caixas->shown.back().contains("RazaoContaFavorecidoBradesco")) << caixas->shown.back().toStdString();
}

// One payee gives three records: header, payment and trailer. The positions are cut out of the raw
// bytes, because this file is in Latin-1 and a decoded string could hide a wrong encoding.
TEST_F(FormRemessa, BradescoSingleFile) {
    ScriptedDialogsGuard caixas;
    Global().CodigoBancoRemessa = 237;
    TFrm_GerarCNAB240 f(nullptr);
    f.escolheConvenio("003");
    f.ED_NSA->setText("000005");
    data(f, "10", "06", "2019");
    f.aplicaFiltro(remessa::TipoFiltro::Locacao, "0002", "ESCOLA");
    const QString caminho = saida.filePath("FP1006000005.REM");
    caixas->files.push_back(caminho);
    f.Botao_Gerar->click();
    // The suggested name is built from FP, the day and month of payment (10 and 06) and the number
    // as typed, 000005. The single file uses that number itself, while a per-group run starts from
    // the one after it.
    EXPECT_EQ(caixas->log[0].path, "FP1006000005.REM");
    EXPECT_EQ(caixas->log[0].filter, "*.*");
    EXPECT_EQ(caixas->shown.back(), "Arquivo gerado com sucesso!");
    const QByteArray bytes = le(caminho);
    const QList<QByteArray> l = bytes.split('\n');
    ASSERT_EQ(l.size(), 4);   // three records and the empty rest after the last CR LF
    // Ã and Ñ must be the single bytes C3 and D1. The literal is split after D1 because the A that
    // follows is a hex digit and would be read as part of the escape. Fifteen characters of name
    // and 23 spaces fill the 38 of the field.
    EXPECT_EQ(l[1].mid(82, 38), QByteArray("SEBASTI\xC3O \xD1" "ANDU") + QByteArray(23, ' '));
    EXPECT_EQ(l[1].mid(72, 7), "1234567");
    // The last six digits of the registration 00000005. They happen to look like the NSA typed
    // above but have nothing to do with it.
    EXPECT_EQ(l[1].mid(120, 6), "000005");
    EXPECT_EQ(l[1].mid(126, 13), "0000000187643");
    // The total in the trailer equals the single payment, 187643 cents or 1.876,43, since nobody
    // else is in the file.
    EXPECT_EQ(l[2].mid(1, 13), "0000000187643");
    // The trailer is the third record and carries that number in its last six positions.
    EXPECT_EQ(l[2].mid(194, 6), "000003");

    // Cancelled dialog.
    caixas->files.push_back(QString());
    f.Botao_Gerar->click();
    EXPECT_EQ(caixas->shown.back(), QString::fromUtf8("Atenção, geração cancelada!"));
}

// The path chosen in the dialog gives the folder; the files get names of their own, with the
// number raised before each group. From 000005 the two locations take 000006 and 000007, and the
// field is left on the last number used.
TEST_F(FormRemessa, BradescoPerGroupFilesAndTheNsa) {
    ScriptedDialogsGuard caixas;
    Global().CodigoBancoRemessa = 237;
    TFrm_GerarCNAB240 f(nullptr);
    f.escolheConvenio("003");
    f.ED_NSA->setText("000005");
    data(f, "10", "06", "2019");
    caixas->files.push_back(saida.filePath("FP1006000005.REM"));
    f.Botao_Gerar_Locacoes->click();
    EXPECT_EQ(caixas->log[0].path, "FP1006000005.REM");
    EXPECT_EQ(caixas->shown.back(), "Arquivo gerado com sucesso!");
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files), (QStringList{"FP1006000006__0001 - SEDE.REM", "FP1006000007__0002 - ESCOLA.REM"}));
    EXPECT_EQ(f.ED_NSA->text(), "000007");
    EXPECT_EQ(linhas(saida.filePath("FP1006000006__0001 - SEDE.REM"))[1].mid(82, 11), "LUCAS PRADO");
    EXPECT_EQ(linhas(saida.filePath("FP1006000007__0002 - ESCOLA.REM")).size(), 3);
    // The run applies each location as a filter in turn, so the caption is left on the last group.
    EXPECT_EQ(f.L_Filtro->text(), QString::fromUtf8("2 - Locação : 0002 - ESCOLA"));

    // Without the names; by cost centre.
    QTemporaryDir outra;
    f.CBRemessaNome->setChecked(false);
    // The first run moved the field to 000007, so it is set back to get the same numbers again. A
    // new folder keeps the files of the two runs apart.
    f.ED_NSA->setText("000005");
    caixas->files.push_back(outra.filePath("FP1006000005.REM"));
    f.Botao_Gerar_Locacoes->click();
    EXPECT_EQ(QDir(outra.path()).entryList(QDir::Files), (QStringList{"FP1006000006.REM", "FP1006000007.REM"}));
    QTemporaryDir centros;
    f.CBRemessaNome->setChecked(true);
    f.ED_NSA->setText("000005");
    caixas->files.push_back(centros.filePath("FP1006000005.REM"));
    f.Botao_Gerar_Centros->click();
    // Four lines are two payees between header and trailer. The second centre has a file of just
    // header and trailer: once somebody in the run is paid, a group without payees still gets its
    // file and its number.
    EXPECT_EQ(linhas(centros.filePath("FP1006000006__0001 - ADMINISTRACAO.REM")).size(), 4);
    EXPECT_EQ(linhas(centros.filePath("FP1006000007__0002 - EDUCACAO.REM")).size(), 2);

    // NSA refusals.
    for (const char* nsa : {"", "1;X", "-1"}) {
        f.ED_NSA->setText(QLatin1String(nsa));
        f.Botao_Gerar_Locacoes->click();
        EXPECT_EQ(caixas->shown.back(), remessa::kNSAInvalido) << nsa;
    }
}

// A per-group run with nobody to pay at all: told as the single file is, no
// save dialog, the folder exactly as it was (the files of an earlier run
// stay, not replaced by empty ones) and no file number spent.
TEST_F(FormRemessa, APerGroupRunThatPaysNobodyWritesNothing) {
    ScriptedDialogsGuard caixas;
    Global().CodigoBancoRemessa = 237;
    // Makes the form offer the stored number plus one, here 5 + 1 = 000006, as soon as the
    // agreement is chosen.
    Global().SugereNSA = true;
    const QByteArray antigos[] = {"ARQUIVO ANTERIOR SEDE\r\n", "ARQUIVO ANTERIOR ESCOLA\r\n"};
    const QString nomes[] = {"FP1006000006__0001 - SEDE.REM", "FP1006000007__0002 - ESCOLA.REM"};
    for (int i = 0; i < 2; ++i) {
        QFile f(saida.filePath(nomes[i]));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(antigos[i]);
    }
    // Moves the payees of bank 00237 to another bank, so that the payroll exists but agreement 003
    // has nobody to pay. The fourth case runs it again and finds no rows left to change.
    const char* semBradesco = "UPDATE SERVIDORES SET IDBANCO = '00104' WHERE IDBANCO = '00237'";
    const struct {
        const char* what;
        const char* mes;
        const char* antes;   // run before the case, kept for the cases after it
        bool centros;
    } casos[] = {
        {"payroll of 06 not generated, by location", "06", nullptr, false},
        {"payroll of 06 not generated, by cost centre", "06", nullptr, true},
        {"no payee at the agreement's bank, by location", "05", semBradesco, false},
        {"no payee at the agreement's bank, by cost centre", "05", semBradesco, true},
    };
    for (const auto& c : casos) {
        if (c.antes) banco().execute(QLatin1String(c.antes));
        Global().MesFolha = QLatin1String(c.mes);
        TFrm_GerarCNAB240 f(nullptr);
        f.escolheConvenio("003");
        // A precondition: the last checks compare with this number, and would mean nothing if the
        // field had started from another.
        ASSERT_EQ(f.ED_NSA->text(), "000006") << c.what;
        data(f, "10", "06", "2019");
        caixas->files.push_back(saida.filePath("FP1006000006.REM"));
        const size_t antes = caixas->log.size();
        (c.centros ? f.Botao_Gerar_Centros : f.Botao_Gerar_Locacoes)->click();
        EXPECT_EQ(caixas->shown.back(), remessa::kInformeServidores) << c.what;
        EXPECT_EQ(caixas->log.size(), antes + 1) << "no save dialog: " << c.what;
        // Hidden files are listed too, so a temporary file left behind under a dotted name would
        // also be noticed.
        EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files | QDir::Hidden), QStringList(std::begin(nomes), std::end(nomes))) << c.what;
        for (int i = 0; i < 2; ++i) EXPECT_EQ(le(saida.filePath(nomes[i])), antigos[i]) << c.what;
        EXPECT_EQ(f.ED_NSA->text(), "000006") << c.what;
        // Read from the database and not from the form: the field could be right while the stored
        // number had moved on.
        EXPECT_EQ(remessa::LeConvenio(banco(), "003")->REMESSA, 5) << c.what;
        caixas->files.clear();
    }
}

// An employee with no location and one in a location no registry row holds
// are paid in files of their own, named for what their location is.
TEST_F(FormRemessa, APerGroupRunPaysTheRowsWithNoOrAnUnregisteredLocation) {
    ScriptedDialogsGuard caixas;
    // An empty db::Value binds NULL, which is not the same case as a code that is missing from the
    // registry.
    for (const auto& [id, locacao] : {std::pair{"00000801", db::Value()}, std::pair{"00000802", db::Value(QStringLiteral("0077"))}}) {
        banco().execute(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, IDBANCO, BANCO_AGENCIA, BANCO_AGENCIA_DIGITO,"
                                       " BANCO_CONTA, BANCO_CONTA_DIGITO, SEFIP) VALUES (?, ?, '00237', '02345', '0',"
                                       " '000001234567', '8', 'S')"),
                        {QLatin1String(id), QStringLiteral("SERVIDOR ") + QLatin1String(id)});
        banco().execute(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, SITUACAOFUNCIONAL, IDLOCACAO, IDCENTRO,"
                                       " IDCARGO, N_BRUTO, N_DESCONTOS, N_LIQUIDO, DESCONTA_INSS, N_INSS_ALIQUOTA, DESCONTA_RPPS)"
                                       " VALUES (?, '05', '2019', 'ATIVO', 'TRABALHANDO', ?, '0001', '0001', 100000, 0, 100000,"
                                       " 'N', 0, 'N')"),
                        {QLatin1String(id), locacao});
    }
    Global().CodigoBancoRemessa = 237;
    TFrm_GerarCNAB240 f(nullptr);
    f.escolheConvenio("003");
    f.ED_NSA->setText("000005");
    data(f, "10", "06", "2019");
    caixas->files.push_back(saida.filePath("FP1006000005.REM"));
    f.Botao_Gerar_Locacoes->click();
    EXPECT_EQ(caixas->shown.back(), "Arquivo gerado com sucesso!");
    // The groups are numbered in order of location code, with the null one first. Its file name
    // therefore has nothing between the two underscores and the dash.
    const QStringList esperados{QString::fromUtf8("FP1006000006__ - SEM LOCAÇÃO.REM"), "FP1006000007__0001 - SEDE.REM",
                                "FP1006000008__0002 - ESCOLA.REM", QString::fromUtf8("FP1006000009__0077 - NÃO CADASTRADA.REM")};
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files), esperados);
    // In the order of the files above: the last six digits of the one registration that each of
    // them must pay. Three lines per file leave no room for a second payee.
    const char* pagos[] = {"000801", "000007", "000005", "000802"};
    for (int i = 0; i < esperados.size(); ++i) {
        const QStringList l = linhas(saida.filePath(esperados[i]));
        ASSERT_EQ(l.size(), 3) << esperados[i].toStdString();
        EXPECT_EQ(l[1].mid(120, 6), QLatin1String(pagos[i])) << esperados[i].toStdString();
    }
    EXPECT_EQ(f.ED_NSA->text(), "000009");
    EXPECT_EQ(f.L_Filtro->text(), QString::fromUtf8("2 - Locação : 0077 - NÃO CADASTRADA"));
}

// First a location name that would not work as a file name, then a payee who cannot be paid. The
// bad payee is in the second group on purpose, so that the first group, which has nothing wrong,
// shows whether files are written too early.
TEST_F(FormRemessa, AGroupNameIsMadeSafeAndABadPayeeStopsTheWholeRun) {
    ScriptedDialogsGuard caixas;
    {
        db::Transaction tr(banco());
        db::Statement l(tr, "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO, IDSECRETARIA) VALUES ('0003', 'SAUDE/PSF', '0001')");
        l.execute();
        db::Statement m(tr, "UPDATE MENSAL SET IDLOCACAO = '0003' WHERE IDSERVIDOR = '00000003'");
        m.execute();
        tr.commit();
    }
    Global().CodigoBancoRemessa = 237;
    TFrm_GerarCNAB240 f(nullptr);
    f.escolheConvenio("003");
    f.ED_NSA->setText("000005");
    data(f, "10", "06", "2019");
    caixas->files.push_back(saida.filePath("FP1006000005.REM"));
    f.Botao_Gerar_Locacoes->click();
    // The slash is dropped, SAUDE/PSF becoming SAUDEPSF; kept, it would be read as a folder. As
    // the third group it has the number 000008.
    EXPECT_TRUE(QFile::exists(saida.filePath("FP1006000008__0003 - SAUDEPSF.REM")));

    // SEBASTIÃO (second group) loses his account digit: no file at all.
    {
        db::Transaction tr(banco());
        db::Statement s(tr, "UPDATE SERVIDORES SET BANCO_CONTA_DIGITO = '' WHERE IDSERVIDOR = '00000005'");
        s.execute();
        tr.commit();
    }
    QTemporaryDir outra;
    f.ED_NSA->setText("000005");
    caixas->files.push_back(outra.filePath("FP1006000005.REM"));
    f.Botao_Gerar_Locacoes->click();
    EXPECT_TRUE(caixas->shown.back().endsWith(QString::fromUtf8("SEBASTIÃO ÑANDU: dígito da conta vazio"))) << caixas->shown.back().toStdString();
    // Not even the file of the first group is there: a refusal in a later group has to leave no
    // part of the run behind.
    EXPECT_TRUE(QDir(outra.path()).entryList(QDir::Files).isEmpty());
    // The number stays as typed, so the run can be repeated with the same numbers once the payee
    // is corrected.
    EXPECT_EQ(f.ED_NSA->text(), "000005");
}

// Follows one number between form and database: 5 is stored and 000006 offered, 12 is validated
// and stored, and the next choice of the agreement offers 000013. The refused inputs in between
// must leave the 12 alone.
TEST_F(FormRemessa, SuggestedAndValidatedNsa) {
    ScriptedDialogsGuard caixas;
    Global().SugereNSA = true;
    TFrm_GerarCNAB240 f(nullptr);
    f.escolheConvenio("003");
    EXPECT_EQ(f.ED_NSA->text(), "000006");
    f.ED_NSA->setText("12");
    f.BitBtn1->click();
    EXPECT_EQ(caixas->shown.back(), QString::fromUtf8("NSA Válidado!"));
    EXPECT_EQ(remessa::LeConvenio(banco(), "003")->REMESSA, 12);
    for (const char* nsa : {"1;X", "-1"}) {
        f.ED_NSA->setText(QLatin1String(nsa));
        f.BitBtn1->click();
        EXPECT_EQ(caixas->shown.back(), remessa::kNSAInvalido) << nsa;
    }
    EXPECT_EQ(remessa::LeConvenio(banco(), "003")->REMESSA, 12);
    f.escolheConvenio("003");
    EXPECT_EQ(f.ED_NSA->text(), "000013");
}

// Two stations on agreement 003 (last file 000005), both offered 000006.
TEST_F(FormRemessa, TwoStationsValidatingTheNsaNeverPutItBack) {
    ScriptedDialogsGuard caixas;
    Global().SugereNSA = true;
    Global().CodigoBancoRemessa = 237;
    TFrm_GerarCNAB240 a(nullptr), b(nullptr);
    a.escolheConvenio("003");
    b.escolheConvenio("003");
    EXPECT_EQ(a.ED_NSA->text(), "000006");
    EXPECT_EQ(b.ED_NSA->text(), "000006");
    // Reads the database again on each call. The variable has the name of the namespace, which
    // works because a name before :: is looked up among namespaces and types, not variables.
    auto remessa = [this] { return remessa::LeConvenio(banco(), "003")->REMESSA; };
    auto valida = [&caixas](TFrm_Remessa& f, const char* nsa) {
        f.ED_NSA->setText(QLatin1String(nsa));
        f.BitBtn1->click();
        return caixas->shown.back();
    };
    // Takes the number now stored and the next free one, which in the calls below is that number
    // plus one.
    auto outra = [](const char* guardado, const char* livre) {
        return QString::fromUtf8("Atenção, NSA não gravado! Outra estação gravou o NSA %1 no convênio 003.\r"
                                 "Gere o arquivo com o próximo número livre: %2.")
            .arg(QLatin1String(guardado), QLatin1String(livre));
    };
    const QString valido = QString::fromUtf8("NSA Válidado!");

    EXPECT_EQ(valida(a, "000007"), valido);
    // B last read 5, but A has stored 7 in the meantime, so B is refused and from now on knows 7.
    EXPECT_EQ(valida(b, "000006"), outra("000007", "000008"));
    EXPECT_EQ(remessa(), 7);

    // B, told 7, steps its group files from there (000008 and 000009) while A
    // validates a file 000008 of its own: B's 000009 is refused, naming A's 8.
    data(b, "10", "06", "2019");
    b.ED_NSA->setText("000007");
    caixas->files.push_back(saida.filePath("FP1006000007.REM"));
    // The run moves B's field to 000009 but does not store anything: A, who knows 7, can still
    // validate 8 after it.
    b.Botao_Gerar_Locacoes->click();
    EXPECT_EQ(b.ED_NSA->text(), "000009");
    EXPECT_EQ(valida(a, "000008"), valido);
    // 9 is higher than the stored 8 and is refused all the same, since B knew 7. Accepting it
    // would hide that both stations have a file 000008.
    EXPECT_EQ(valida(b, "000009"), outra("000008", "000009"));
    EXPECT_EQ(remessa(), 8);
    // Its files written again from 000009, B stores its last one.
    EXPECT_EQ(valida(b, "000010"), valido);
    EXPECT_EQ(remessa(), 10);

    // A still holds 8: a lower number is refused while another station has moved on...
    EXPECT_EQ(valida(a, "000004"), outra("000010", "000011"));
    EXPECT_EQ(remessa(), 10);
    // ... and stored on purpose by the station that read the number it replaces.
    EXPECT_EQ(valida(a, "000004"), valido);
    EXPECT_EQ(remessa(), 4);
    a.escolheConvenio("003");
    EXPECT_EQ(a.ED_NSA->text(), "000005");
}

// A per-location run reads each location's payees in turn; another station
// moves an employee between the reads of the first and the second location.
// Every file holds where the employees were when the run started: each one
// paid once.
TEST_F(FormRemessa, APerGroupRunPaysEveryoneOnceWhateverAnotherStationMoves) {
    ScriptedDialogsGuard caixas;
    Global().CodigoBancoRemessa = 237;
    const struct {
        const char* quem;
        const char* de;
        const char* para;
    } casos[] = {
        {"00000007", "0001", "0002"},   // LUCAS, already paid in SEDE, into ESCOLA: paid twice without a snapshot
        {"00000005", "0002", "0001"},   // SEBASTIÃO, from ESCOLA not yet read, into SEDE already read: never paid
    };
    auto muda = [this](const char* quem, const char* para) {
        banco().execute(QStringLiteral("UPDATE MENSAL SET IDLOCACAO = ? WHERE IDSERVIDOR = ? AND MES = '05' AND ANO = '2019'"),
                        {QLatin1String(para), QLatin1String(quem)});
    };
    // The registrations paid in a file (their last six digits), space-separated.
    auto pagos = [](const QStringList& registros) {
        QStringList r;
        for (const QString& l : registros)
            if (l.startsWith(QLatin1Char('1'))) r << l.mid(120, 6);
        return r.join(QLatin1Char(' '));
    };
    for (const auto& c : casos) {
        TFrm_GerarCNAB240 f(nullptr);
        f.escolheConvenio("003");
        data(f, "10", "06", "2019");
        f.ED_NSA->setText("000005");
        // A new folder for each case, because both cases produce the same file names.
        QTemporaryDir pasta;
        caixas->files.push_back(pasta.filePath("FP1006000005.REM"));
        {
            // The payee statement runs once per location: before its second run.
            EntreLeituras mudanca(QStringLiteral("FROM MENSAL A LEFT JOIN SERVIDORES B"), [&] { muda(c.quem, c.para); }, 2);
            f.Botao_Gerar_Locacoes->click();
            // Proves that the move really took place during the run. If the statement's text
            // changed and the hook no longer matched it, the checks below would pass without
            // testing anything.
            EXPECT_TRUE(mudanca.feito()) << c.quem;
        }
        EXPECT_EQ(caixas->shown.back(), "Arquivo gerado com sucesso!") << c.quem;
        EXPECT_EQ(pagos(linhas(pasta.filePath("FP1006000006__0001 - SEDE.REM"))), "000007") << c.quem;
        EXPECT_EQ(pagos(linhas(pasta.filePath("FP1006000007__0002 - ESCOLA.REM"))), "000005") << c.quem;
        // Puts the employee back, so that the next case starts with the same locations as the
        // first.
        muda(c.quem, c.de);
    }
}

}  // namespace

}  // namespace test_uFrm_Remessa
