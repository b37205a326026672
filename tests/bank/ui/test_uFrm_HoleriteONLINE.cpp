// "Holerite ON-LINE - Bradesco" on the remittance fixture: its controls, the
// payslip file of the batch, the refusals, and an older file kept whole.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <functional>

#include "bank/ui/FixtureRemessa.h"
#include "bank/ui/uFrm_HoleriteONLINE.h"
#include "core/ui/uFrm_Principal.h"
#include "reports/selection/ui/ControlesSelecao.h"
#include "support/ScriptedDialogs.h"

namespace test_uFrm_HoleriteONLINE {

namespace {

using relatoriosui::filho;
QString u(const char* s) { return QString::fromUtf8(s); }

// A batch of May 2019 that has not been sent: D_TRANSMISSAO stays empty. The tests copy it and
// change one field at a time.
const holerite::Lote kLote{"000000001", "FOLHA MAIO", "001", "MENSAL", "05", "2019", {}};

// Adds direct changes to the database and one check that the buttons are usable again, whichever
// way a run ended.
class FormHolerite : public FormRemessa {
public:
    // Runs one statement and commits it at once, so the form sees it on its next read. It has to
    // be public: the case table calls it through a FormHolerite reference from inside a derived
    // test class, where protected access would not compile.
    void sql(const char* texto) {
        db::Transaction tr(banco());
        db::Statement s(tr, QString::fromUtf8(texto));
        s.execute();
        tr.commit();
    }
protected:
    // Called after success, refusal, cancel and failure alike, since a button left off would
    // strand the clerk in the form.
    static void botoesAtivos(TFrm_HoleriteONLINE& f) {
        for (QPushButton* b : {f.Botao_Ativar, f.Botao_Gerar, f.Botao_Fechar}) EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    }
};

TEST_F(FormHolerite, ControlsCaptionsAndStartState) {
    TFrm_HoleriteONLINE f(nullptr);
    f.show();
    EXPECT_EQ(f.windowTitle(), "Holerite ON-LINE - Bradesco");
    // The three boxes are joined to check the starting date in one go: 05/06/2019.
    EXPECT_EQ(f.Dia->text() + f.Mes->text() + f.Ano->text(), "05062019");
    EXPECT_EQ(f.TipoRemessa->currentText(), u("I - Inclusão"));
    EXPECT_EQ(f.TipoRemessa->count(), 3);
    // The order of the items matters beyond the display: a later test picks the correction entry
    // by its index, 1.
    EXPECT_EQ(f.TipoRemessa->itemText(2), u("S - Substituição"));
    EXPECT_EQ(f.OperacaoComprovante->currentText(), u("I - Inclusão"));
    EXPECT_EQ(f.OperacaoComprovante->itemText(1), u("E - Exclusão"));
    EXPECT_EQ(filho<QLineEdit>(f, "CSituacao")->text(), "ATIVO");
    EXPECT_EQ(filho<QLineEdit>(f, "DSituacao")->text(), "ATIVO");
    EXPECT_EQ(filho<QToolButton>(f, "SpeedButton5")->text(), "Pesquisa");
    EXPECT_EQ(filho<QPushButton>(f, "Botao_Ativar")->text(), "Ativa Dados");
    EXPECT_EQ(filho<QPushButton>(f, "Botao_Gerar")->text(), "Gerar Holerite Bradesco - 250");
    EXPECT_EQ(filho<QPushButton>(f, "Botao_Fechar")->text(), "Fechar");
    for (const char* e : {"NumeroLote", "DescricaoLote", "ComprovanteLote", "LoteMes", "LoteAno", "TransmissaoLote"})
        EXPECT_TRUE(filho<QLineEdit>(f, e)->isReadOnly()) << e;
    // One row for each filter: code box, name box, choose button, clear button. The shortcut keys
    // run on through the rows, &1 to &9 and then &a to &i, 18 in all. The button numbers do not
    // follow the rows, and SpeedButton5 is the search button checked above.
    const struct {
        const char *codigo, *nome, *escolhe, *escolheTexto, *limpa, *limpaTexto;
    } linhas[] = {
        {"CServidor", "DServidor", "SpeedButton1", "&1", "SpeedButton9", "&2"},
        {"CSituacao", "DSituacao", "SpeedButton2", "&3", "SpeedButton10", "&4"},
        {"CCargo", "DCargo", "SpeedButton3", "&5", "SpeedButton11", "&6"},
        {"CCentro", "DCentro", "SpeedButton4", "&7", "SpeedButton12", "&8"},
        {"CLocacao", "DLocacao", "SpeedButton6", "&9", "SpeedButton13", "&a"},
        {"CPCCS", "DPCCS", "SpeedButton7", "&b", "SpeedButton14", "&c"},
        {"CVinculo", "DVinculo", "SpeedButton8", "&d", "SpeedButton15", "&e"},
        {"CBanco", "DBanco", "SpeedButton16", "&f", "SpeedButton17", "&g"},
        {"CGrupoServidores", "DGrupoServidores", "SpeedButton18", "&h", "SpeedButton19", "&i"},
    };
    for (const auto& l : linhas) {
        filho<QLineEdit>(f, l.codigo);
        filho<QLineEdit>(f, l.nome);
        EXPECT_EQ(filho<QToolButton>(f, l.escolhe)->text(), l.escolheTexto);
        EXPECT_EQ(filho<QToolButton>(f, l.limpa)->text(), l.limpaTexto);
    }
    // The clear button empties both boxes.
    filho<QToolButton>(f, "SpeedButton10")->click();
    EXPECT_TRUE(filho<QLineEdit>(f, "CSituacao")->text().isEmpty());
    EXPECT_TRUE(filho<QLineEdit>(f, "DSituacao")->text().isEmpty());
}

// Follows one batch from the grid to the bytes on disk. The file holds a header, 12 records for
// ANA, 11 for BRUNO and a trailer, which makes the 25 lines that the indexes below rely on.
TEST_F(FormHolerite, TheBatchsPayslipsAsTheBankReadsThem) {
    ScriptedDialogsGuard caixas;
    TFrm_HoleriteONLINE f(nullptr);
    f.show();
    f.escolheLote(kLote);
    EXPECT_EQ(f.ComprovanteLote->text(), "001 - MENSAL");
    f.Botao_Ativar->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    EXPECT_EQ(f.DBGrid1->item(0, 1)->text(), "ANA SOUZA");
    EXPECT_EQ(f.DBGrid1->item(1, 1)->text(), "BRUNO LIMA");

    const QString caminho = saida.filePath("HOLERITEBRADESCO.REM");
    caixas->files.push_back(caminho);
    f.Botao_Gerar->click();
    EXPECT_EQ(caixas->log[0].path, "HOLERITEBRADESCO.REM");
    EXPECT_EQ(caixas->log[0].filter, "*.*");
    EXPECT_EQ(caixas->shown.back(), "Arquivo gerado com sucesso!");
    botoesAtivos(f);
    const QByteArray bytes = le(caminho);
    EXPECT_EQ(bytes.count("\r\n"), 25);
    const QStringList l = linhas(caminho);
    ASSERT_EQ(l.size(), 25);
    for (const QString& s : l) EXPECT_EQ(s.size(), 250);
    // Each record ends with its own place in the file, from 00001 to 00025, so a lost or swapped
    // record fails here.
    for (int i = 0; i < 25; ++i) EXPECT_EQ(l[i].right(5), QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')));
    // After the fixed text come the company code from Global(), the batch number, 15 digits of
    // company number, the date and the operation letter. That letter sits at offset 62, where the
    // correction file is checked later.
    EXPECT_EQ(l[0].left(68), "0REMESSA HPAG EMPRESA123456789000000001012345678000190" "05062019I00777");
    // ANA
    EXPECT_EQ(l[1].left(23), "1I001052019050620190237");
    EXPECT_EQ(l[1].mid(23, 5), "01234");
    EXPECT_EQ(l[1].mid(28, 13), "0000012345678");
    EXPECT_EQ(l[1].mid(43, 11), "123456789" "09");
    EXPECT_EQ(l[1].mid(90, 30), "ANA SOUZA" + QString(21, ' '));
    EXPECT_EQ(l[1].mid(132, 40), "AUXILIAR" + QString(32, ' '));
    EXPECT_EQ(l[1].mid(172, 8), "01022015");
    // A name of 20 places, the amount in cents in 12 digits, then a kind digit: 300000 and 1 stand
    // for a credit of 3000.00.
    EXPECT_EQ(l[2].left(38), "20100SALARIO BASE        0000003000001");
    // An entry with a blank name and a zero amount closes the credits, and another one closes the
    // deductions.
    EXPECT_EQ(l[3].left(38), "20S  " + QString(20, ' ') + "0000000000001");
    EXPECT_EQ(l[4].left(38), "2----TOTAL DOS CREDITOS  0000003000002");
    QStringList descontos;
    // Just the code and the kind digit at offset 37 are compared, so the test shows the order of
    // the deductions without fixing each name and amount.
    for (int i = 5; i < 9; ++i) descontos << l[i].left(5) + l[i].mid(37, 1);
    EXPECT_EQ(descontos, (QStringList{"201503", "209983", "209993", "20S  3"}));
    EXPECT_EQ(l[9].left(38), "2----TOTAL DOS DESCONTOS 0000000555004");
    // The kind digit tells the totals apart, 2 for credits, 4 for deductions and 5 for the net.
    // The sums must agree: 3000.00 - 555.00 = 2445.00.
    EXPECT_EQ(l[10].left(38), "2----TOTAL LIQUIDO       0000002445005");
    // The message comes from Global() and is padded to 40 places after the record digit; its
    // accent counts as one character.
    EXPECT_EQ(l[11].left(41), u("3BOAS FÉRIAS A TODOS") + QString(21, ' '));
    EXPECT_EQ(l[12].left(6), "500010");
    // BRUNO: no account and no admission date, in the file all the same.
    EXPECT_EQ(l[13].mid(23, 5), "00000");
    // A missing admission date is written as 30/12/1899, not as blanks, and a missing account as
    // zeros.
    EXPECT_EQ(l[13].mid(172, 8), "30121899");
    EXPECT_EQ(l[13].mid(132, 40), "PROFESSOR" + QString(31, ' '));
    EXPECT_EQ(l[23].left(6), "500009");
    EXPECT_EQ(l[24].left(6), "900025");
}

// Each row spoils one thing and expects its own message with the older file untouched. The rows
// share one database and run in order, so a change made by one is still there for the next.
TEST_F(FormHolerite, RefusalsWriteNothingAndLeaveTheButtonsOn) {
    const QString c = u("Atenção, procedimento cancelado!\r");
    holerite::Lote enviado = kLote;
    // A transmission date is what makes the batch count as sent; with the inclusion operation it
    // must then be refused.
    enviado.D_TRANSMISSAO = "10/06/2019";
    holerite::Lote junho = kLote;
    junho.MES = "06";
    struct C {
        const char* what;
        holerite::Lote lote;
        // Spoils the data or the form after the batch is chosen. It stays empty where the batch
        // itself is the reason for the refusal.
        std::function<void(FormHolerite&, TFrm_HoleriteONLINE&)> muda;
        QString mensagem;
        bool dialogo;   // the refusal comes after the save dialog
    } cases[] = {
        {"a sent batch with I", enviado, {}, holerite::kLoteEnviado, false},
        {"no batch", {}, {}, holerite::kSemLote, false},
        // A selection of nobody: the older file is not replaced by a header
        // and a trailer that send no payslip; the clerk is told before
        // choosing a file.
        {"a cleared situation", kLote,
         [](FormHolerite&, TFrm_HoleriteONLINE& f) { filho<QToolButton>(f, "SpeedButton10")->click(); },
         remessa::kInformeServidores, false},
        {"an employee not marked for the payslip", kLote,
         [](FormHolerite&, TFrm_HoleriteONLINE& f) { filho<QLineEdit>(f, "CServidor")->setText("00000005"); },
         remessa::kInformeServidores, false},
        {"a batch of a period with no payroll", junho, {}, remessa::kInformeServidores, false},
        {"a negative net", kLote,
         [](FormHolerite& t, TFrm_HoleriteONLINE&) {
             // Without this entry BRUNO would have 2050.00 left, and 2050.00 - 999999.00 gives the
             // -997949.00 of the message. The value stays in place for the rows below, whose
             // expected messages come ahead of it.
             t.sql("UPDATE FINANCEIRO SET N_VALOR = 999999 WHERE IDSERVIDOR = '00000002' AND IDEVENTO = '998'");
         },
         c + u("00000002 - BRUNO LIMA: líquido negativo (-997949.00)"), true},
        {"a day February has not, before the save dialog", kLote,
         [](FormHolerite&, TFrm_HoleriteONLINE& f) {
             // Each part is valid by itself, since 31 is a day and 02 a month, so the date has to
             // be judged as a whole.
             f.Dia->setText("31");
             f.Mes->setText("02");
             f.Ano->setText("2019");
         },
         c + u("Data do holerite inválida: 31/02/2019"), false},
        {"company code of zeros", kLote, [](FormHolerite&, TFrm_HoleriteONLINE&) { Global().CodigoEmpresaBanco = "000000000"; },
         c + u("O perfil do órgão não tem CodigoEmpresaBanco de nove dígitos, não zerado (o código da empresa no Bradesco)."), true},
        // Last: the data it changes stays so for the cases after it.
        {"two employees without CPF, both named", kLote,
         [](FormHolerite& t, TFrm_HoleriteONLINE&) { t.sql("UPDATE SERVIDORES SET CPF = NULL WHERE IDSERVIDOR IN ('00000001', '00000002')"); },
         c + u("00000001 - ANA SOUZA: sem CPF\r00000002 - BRUNO LIMA: sem CPF"), true},
    };
    const QString caminho = saida.filePath("HOLERITEBRADESCO.REM");
    {
        // The older file gets contents that no run would produce. The block closes it, and so
        // writes it out, before the first case reads it.
        QFile antigo(caminho);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("ARQUIVO ANTERIOR\r\n");
    }
    for (const C& k : cases) {
        // New dialogs and a new form for each case, so the last message can only come from this
        // one.
        ScriptedDialogsGuard caixas;
        TFrm_HoleriteONLINE f(nullptr);
        f.show();
        f.escolheLote(k.lote);
        if (k.muda) k.muda(*this, f);
        // A path is queued just for the cases that get as far as the save dialog; the others must
        // be refused without asking for one.
        if (k.dialogo) caixas->files.push_back(caminho);
        f.Botao_Gerar->click();
        EXPECT_EQ(caixas->shown.back().toStdString(), k.mensagem.toStdString()) << k.what;
        EXPECT_EQ(le(caminho), "ARQUIVO ANTERIOR\r\n") << k.what;
        EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"HOLERITEBRADESCO.REM"}) << k.what;
        botoesAtivos(f);
        // Global() outlives the form, so the code of zeros has to be undone here or it would
        // refuse the next case too.
        Global().CodigoEmpresaBanco = "123456789";
    }

    // A sent batch takes "A - Acerto".
    sql("UPDATE SERVIDORES SET CPF = '123.456.789-09' WHERE IDSERVIDOR = '00000001'");
    sql("UPDATE SERVIDORES SET CPF = '987.654.321-00' WHERE IDSERVIDOR = '00000002'");
    sql("UPDATE FINANCEIRO SET N_VALOR = 160 WHERE IDSERVIDOR = '00000002' AND IDEVENTO = '998'");
    ScriptedDialogsGuard caixas;
    TFrm_HoleriteONLINE f(nullptr);
    f.show();
    f.escolheLote(enviado);
    // Index 1 is the correction. The batch refused with "I" in the first case goes through with
    // "A".
    f.TipoRemessa->setCurrentIndex(1);
    caixas->files.push_back(saida.filePath("ACERTO.REM"));
    f.Botao_Gerar->click();
    EXPECT_EQ(caixas->shown.back(), "Arquivo gerado com sucesso!");
    // value(0) yields an empty string if no file was written, so the check fails without reading
    // past the list.
    EXPECT_EQ(linhas(saida.filePath("ACERTO.REM")).value(0).mid(62, 1), "A");
}

TEST_F(FormHolerite, AnOlderFileStaysWholeAfterACancelAndAFailure) {
    ScriptedDialogsGuard caixas;
    TFrm_HoleriteONLINE f(nullptr);
    f.show();
    f.escolheLote(kLote);
    const QString caminho = saida.filePath("HOLERITEBRADESCO.REM");
    caixas->files.push_back(caminho);
    f.Botao_Gerar->click();
    const QByteArray antes = le(caminho);
    // Guards the comparisons below, because an unreadable file also reads as empty.
    ASSERT_FALSE(antes.isEmpty());

    caixas->files.push_back(QString());
    f.Botao_Gerar->click();
    // This form has its own cancel message, different from the kCancelado of the other remittance
    // forms.
    EXPECT_EQ(caixas->shown.back(), u("Atenção, geração cancelada!"));
    botoesAtivos(f);

    // The longer name changes the payslip, so a file replaced in spite of the failure would differ
    // from the first.
    sql("UPDATE SERVIDORES SET SERVIDOR = 'ANA SOUZA SANTOS' WHERE IDSERVIDOR = '00000001'");
    DiscoQueFalha disco;
    // From here the file is built in full and fails at the commit, the last step before it would
    // take the place of the older one.
    f.destino = &disco;
    caixas->files.push_back(caminho);
    f.Botao_Gerar->click();
    EXPECT_TRUE(caixas->shown.back().contains("disco cheio")) << caixas->shown.back().toStdString();
    botoesAtivos(f);
    EXPECT_EQ(le(caminho), antes);
    // The older file must be alone in the folder: a leftover temporary file, even a hidden one,
    // would fail this.
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"HOLERITEBRADESCO.REM"});
}

}  // namespace

}  // namespace test_uFrm_HoleriteONLINE
