// The three Caixa remittance forms on the remittance fixture: their captions
// and enabling rule, the NSA, the files written through them, the letters
// with their suffix, and an older file kept whole after a refusal or a failure.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "bank/ui/FixtureRemessa.h"
#include "core/ui/uFrm_Principal.h"
#include "support/ScriptedDialogs.h"

namespace test_uFrm_Caixa {

namespace {

using relatoriosui::filho;
const QString kNSA = QString::fromUtf8("Atenção, procedimento cancelado! Informe NSA - Número Sequencial do Arquivo");
// The answer to "Gerar" when no filter has chosen a payee; it comes ahead of the NSA check.
const QString kServidores = QString::fromUtf8("Atenção, informe Servidores!");

// Adds one ready-made selection to the shared fixture, so each test starts from the same single
// payee and varies just the form, the NSA or the data.
class FormCaixa : public FormRemessa {
protected:
    // Agreement 002, payment 10/06/2019, the employee filter on ÂNGELA.
    static void prepara(TFrm_Remessa& f) {
        // The filter is applied last, after the agreement and the date are in place.
        f.escolheConvenio("002");
        data(f, "10", "06", "2019");
        f.aplicaFiltro(remessa::TipoFiltro::Matricula, "00000006", {});
    }
};

TEST_F(FormCaixa, CaptionsControlsAndTheDateRuleOfEachForm) {
    const struct {
        const char* classe;
        const char* titulo;
    } formas[] = {
        {"TFrm_GerarCNAB240_NSGD", "Caixa Econômica Federal - CNAB 240 Padrão NSGD"},
        {"TFrm_GerarSIACC150_NSGD", "Caixa Econômica Federal - SIACC 150 Padrão NSGD"},
        {"TFrm_GerarCNABSIAC240", "Caixa Econômica Federal - CNAB SIACC 240"},
    };
    for (const auto& k : formas) {
        // The class name passed here decides which of the three forms the common class becomes;
        // the tests below also build them through their own types.
        TFrm_Remessa f(nullptr, k.classe);
        EXPECT_EQ(f.objectName(), k.classe);
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8(k.titulo));
        EXPECT_EQ(filho<QPushButton>(f, "Botao_Gerar")->text(), QString::fromUtf8("Gerar Arquivo Caixa Econômica Federal"));
        // findChild is used directly because the button must be absent, and a null result is the
        // expected answer.
        EXPECT_EQ(f.findChild<QPushButton*>("bGrupoS"), nullptr) << k.classe;
        EXPECT_TRUE(f.ED_NSA->isVisibleTo(&f));
        EXPECT_TRUE(f.ED_NSA->text().isEmpty()) << "nothing presets the NSA";
        // A complete date enables both buttons; the filters leave "Gerar" alone.
        data(f, "10", "06", "2019");
        EXPECT_TRUE(f.Botao_Gerar->isEnabled());
        EXPECT_TRUE(f.Botao_Autorizacao->isEnabled());
        f.escolheConvenio("002");
        EXPECT_TRUE(f.Botao_Gerar->isEnabled());
        for (QPushButton* b : {f.bCentro, f.bLocacao, f.bMatricula}) EXPECT_TRUE(b->isEnabled());
        // A three-digit year is incomplete, so both buttons go off again. The filter applied next
        // must not turn "Gerar" back on, since the date alone rules it.
        data(f, "10", "06", "201");
        EXPECT_FALSE(f.Botao_Gerar->isEnabled());
        EXPECT_FALSE(f.Botao_Autorizacao->isEnabled());
        f.aplicaFiltro(remessa::TipoFiltro::Locacao, "0001", "SEDE");
        EXPECT_FALSE(f.Botao_Gerar->isEnabled());
    }
}

// Walks the form the way a clerk would: no payee, then bad numbers, then a valid file, then a
// cancel. The dialog log grows through the whole test, so the indexes used below depend on this
// order.
TEST_F(FormCaixa, Cnab240NsgdThroughTheForm) {
    ScriptedDialogsGuard caixas;
    TFrm_GerarCNAB240_NSGD f(nullptr);
    data(f, "10", "06", "2019");
    // A complete date and no filter yet: "Gerar" answers for the payees.
    f.Botao_Gerar->click();
    EXPECT_EQ(caixas->shown.back(), kServidores);

    prepara(f);
    EXPECT_EQ(f.L_Filtro->text(), QString::fromUtf8("3 - Matricula : 00000006 - ÂNGELA ÍRIS DA CONCEIÇÃO - 111.444.777-35"));
    // Zero, a letter among the digits and an unpadded number are refused alike. "7" fails because
    // setText() and click() do not send the focus-out that pads it.
    for (const char* nsa : {"000000", "0001A1", "7"}) {
        f.ED_NSA->setText(QLatin1String(nsa));
        f.Botao_Gerar->click();
        EXPECT_EQ(caixas->shown.back(), kNSA) << nsa;
    }
    // One refusal for the payees and three for the NSA make four entries, so the save dialog is
    // the fifth, log[4].
    EXPECT_TRUE(caixas->log.size() == 4u) << "no file dialog before a valid NSA";

    // Leaving the box pads "7" to "000007", which the next click accepts.
    sai(f.ED_NSA);
    EXPECT_EQ(f.ED_NSA->text(), "000007");
    // The date in the proposed name is 05/06/2019 and not the payment date 10/06/2019 typed into
    // the form.
    const QString caminho = saida.filePath("FOL_05062019_000007.REM");
    caixas->files.push_back(caminho);
    f.Botao_Gerar->click();
    const ScriptedDialogs::Shown& dialogo = caixas->log[4];
    EXPECT_EQ(dialogo.kind, ScriptedDialogs::Kind::SaveFile);
    EXPECT_EQ(dialogo.path, "FOL_05062019_000007.REM");
    EXPECT_TRUE(dialogo.filter.endsWith("Rem(*.rem)")) << dialogo.filter.toStdString();
    EXPECT_EQ(caixas->shown.back(), "Arquivo " + caminho + " Gerado com SUCESSO !");
    const QByteArray bytes = le(caminho);
    // Six line ends for six records: the last record is terminated too. The helper linhas() drops
    // the empty piece after it.
    EXPECT_EQ(bytes.count("\r\n"), 6);
    const QStringList l = linhas(caminho);
    ASSERT_EQ(l.size(), 6);
    for (const QString& s : l) EXPECT_EQ(s.size(), 240);
    EXPECT_EQ(l[0].mid(157, 6), "000007");
    // Offsets count from zero. The number within the lot runs on across the two detail records of
    // one payee, 00001 with letter A and 00002 with letter B.
    EXPECT_EQ(l[2].mid(8, 6) + l[3].mid(8, 6), "00001A00002B");
    // This layout drops the accents and pads the name on the right to 30: 24 letters and spaces,
    // then six blanks.
    EXPECT_EQ(l[2].mid(43, 30), "ANGELA IRIS DA CONCEICAO      ");
    EXPECT_EQ(l[2].mid(73, 20), "00000006           1");
    // The amount is in cents without a separator: 100000 stands for 1000.00. The second detail
    // record must repeat it, as checked below.
    EXPECT_EQ(l[2].mid(119, 15), "000000000100000");
    // The CPF loses its punctuation and is filled with zeros on the left, from 11 digits to 14.
    EXPECT_EQ(l[3].mid(18, 14), "00011144477735");
    EXPECT_EQ(l[3].mid(32, 30), "RUA A" + QString(25, ' '));
    EXPECT_EQ(l[3].mid(135, 15), "000000000100000");
    // The lot trailer counts itself, the lot header and the two details, which makes 4. The file
    // trailer counts all 6 lines.
    EXPECT_EQ(l[4].mid(17, 6) + l[4].mid(59, 6), "000004000000");
    EXPECT_EQ(l[5].mid(23, 6), "000006");

    // Cancelled: its message.
    caixas->files.push_back(QString());
    f.Botao_Gerar->click();
    EXPECT_EQ(caixas->shown.back(), kCancelado);
}

// Same payee and date as the NSGD test, but another layout: the path is shown before the success
// message, and the address comes from Global() instead of the employee.
TEST_F(FormCaixa, Siacc240ShowsThePathFirstAndTakesTheProfileAddress) {
    ScriptedDialogsGuard caixas;
    TFrm_GerarCNABSIAC240 f(nullptr);
    prepara(f);
    f.ED_NSA->setText("000007");
    const QString caminho = saida.filePath("FOL_05062019_000007.REM");
    caixas->files.push_back(caminho);
    f.Botao_Gerar->click();
    EXPECT_EQ(caixas->log[0].filter, "Todos(*.*)");
    ASSERT_EQ(caixas->shown.size(), 3);
    EXPECT_EQ(caixas->shown[1], caminho);
    EXPECT_EQ(caixas->shown[2], "Arquivo " + caminho + " Gerado com SUCESSO !");
    const QStringList l = linhas(caminho);
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[1].mid(38, 6), "060003");
    EXPECT_EQ(l[2].mid(17, 3), "018");
    EXPECT_EQ(l[2].mid(29, 12), "0001" "87654321");
    // The employee code takes six digits here, where the NSGD file has all eight, "00000006", at
    // the same offset.
    EXPECT_EQ(l[2].mid(73, 20), "000006             1");
    EXPECT_EQ(l[2].mid(134, 20), "000000000   01N10001");
    EXPECT_EQ(l[2].mid(177, 40), QString(40, ' '));
    // The street is pushed to the right of its 30 places, 21 blanks and 9 letters, and "00000"
    // follows. The employee's own "RUA A" must not appear.
    EXPECT_EQ(l[3].mid(32, 35), QString(21, ' ') + "AV DA PAZ" "00000");
    // District and city are right-aligned in 15 and 20 places, and the postcode 57022 is completed
    // with 000. "MACEIÓ" keeps its accent and still takes six places, as the file is read as
    // Latin-1.
    EXPECT_EQ(l[3].mid(82, 45), QString(8, ' ') + "JARAGUA" + QString(14, ' ') + QString::fromUtf8("MACEIÓ") + "57022000AL");

    // A missing key is refused by name, before anything is written.
    Global().CEPSIACC240.clear();
    caixas->files.push_back(saida.filePath("OUTRO.REM"));
    f.Botao_Gerar->click();
    EXPECT_TRUE(caixas->shown.back().contains("CEPSIACC240")) << caixas->shown.back().toStdString();
    EXPECT_FALSE(QFile::exists(saida.filePath("OUTRO.REM")));
}

TEST_F(FormCaixa, Siacc150ThroughTheFormAndItsOwnRefusals) {
    ScriptedDialogsGuard caixas;
    TFrm_GerarSIACC150_NSGD f(nullptr);
    prepara(f);
    f.ED_NSA->setText("000007");
    const QString caminho = saida.filePath("FOL_05062019_000007.REM");
    caixas->files.push_back(caminho);
    f.Botao_Gerar->click();
    EXPECT_EQ(caixas->log[0].filter, "Todos(*.*)");
    EXPECT_EQ(caixas->shown.back(), "Arquivo " + caminho + " Gerado com SUCESSO !");
    const QByteArray bytes = le(caminho);
    // Splitting at LF alone leaves the CR on each record and an empty fourth piece after the last
    // one.
    const QList<QByteArray> l = bytes.split('\n');
    ASSERT_EQ(l.size(), 4);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(l[i].size(), 151) << i;   // 150 and the CR
    EXPECT_EQ(l[1].mid(52, 15), "000000000100000");
    // Accents stay in this layout, one Latin-1 byte each, so the name fills 24 of its 25 places.
    // In a literal like this, a hex escape must not be followed by a letter from A to F, which
    // would be read as part of it.
    EXPECT_EQ(l[1].mid(1, 25), QByteArray("\xC2NGELA \xCDRIS DA CONCEI\xC7\xC3O "));
    // The trailer counts all three records, itself included, and totals the amounts in 17 digits.
    EXPECT_EQ(l[2].left(24), "Z000003" "00000000000100000");

    {
        db::Transaction tr(banco());
        // The CNPJ here has 13 digits, one short of the 14 it needs.
        db::Statement s(tr, "UPDATE CONVENIOS SET EMPRESA_CNPJ = '1234567800019', EMPRESA_NUMEROCONVENIO = '12345'"
                            " WHERE COD_CONVENIO = '002'");
        s.execute();
        tr.commit();
    }
    // The agreement is picked again after the commit, so that the form works with the changed row.
    f.escolheConvenio("002");
    f.aplicaFiltro(remessa::TipoFiltro::Matricula, "00000006", {});
    caixas->files.push_back(caminho);
    f.Botao_Gerar->click();
    EXPECT_EQ(caixas->shown.back(), QString::fromUtf8("CNPJ Inválida, Procedimento cancelado!"));
    // Same path as the good file, so equal bytes show that the refusal came before anything
    // replaced it.
    EXPECT_EQ(le(caminho), bytes);
}

TEST_F(FormCaixa, AnOlderFileStaysWholeAfterARefusalAndAfterAFailure) {
    ScriptedDialogsGuard caixas;
    TFrm_GerarCNAB240_NSGD f(nullptr);
    prepara(f);
    f.ED_NSA->setText("000007");
    const QString caminho = saida.filePath("FOL_05062019_000007.REM");
    caixas->files.push_back(caminho);
    f.Botao_Gerar->click();
    const QByteArray antes = le(caminho);
    // le() returns an empty array for a file it cannot open, so without this check two failed
    // reads would compare as equal.
    ASSERT_FALSE(antes.isEmpty());

    // Refused: ÂNGELA's CPF loses a digit.
    {
        db::Transaction tr(banco());
        db::Statement s(tr, "UPDATE SERVIDORES SET CPF = '111.444.777-3' WHERE IDSERVIDOR = '00000006'");
        s.execute();
        tr.commit();
    }
    // Applied again so that the payee is read with the shortened CPF.
    f.aplicaFiltro(remessa::TipoFiltro::Matricula, "00000006", {});
    caixas->files.push_back(caminho);
    f.Botao_Gerar->click();
    // The refusal names the employee and quotes the CPF as stored, so the clerk knows which record
    // to correct.
    EXPECT_EQ(caixas->shown.back(), kCancelado + QString::fromUtf8("\r00000006 - ÂNGELA ÍRIS DA CONCEIÇÃO: CPF \"111.444.777-3\" sem 11 dígitos"));
    EXPECT_EQ(le(caminho), antes);

    // Failed: the disk refuses the commit.
    {
        db::Transaction tr(banco());
        // The CPF is made whole again, so that the disk is the one thing left to fail.
        db::Statement s(tr, "UPDATE SERVIDORES SET CPF = '111.444.777-35' WHERE IDSERVIDOR = '00000006'");
        s.execute();
        tr.commit();
    }
    f.aplicaFiltro(remessa::TipoFiltro::Matricula, "00000006", {});
    // Another number gives other contents, so a file that was replaced would not equal the first
    // one.
    f.ED_NSA->setText("000008");
    DiscoQueFalha disco;
    // The form keeps a pointer to this local object, which therefore has to live through the
    // click.
    f.destino = &disco;
    caixas->files.push_back(caminho);
    f.Botao_Gerar->click();
    EXPECT_TRUE(caixas->shown.back().contains("disco cheio")) << caixas->shown.back().toStdString();
    EXPECT_EQ(le(caminho), antes);
    // Hidden files are listed as well, so a temporary file left behind by the failed commit would
    // show up.
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"FOL_05062019_000007.REM"});
}

// The two NSGD forms add their layout and NSA to the date of the letter, while the SIACC 240 form
// prints the date alone, even with an NSA typed in.
TEST_F(FormCaixa, TheLettersCarryTheirLayoutAndNsa) {
    const struct {
        const char* classe;
        const char* data;
    } formas[] = {
        {"TFrm_GerarCNAB240_NSGD", "L_Data=\"10/06/2019, Padrão CNAB 240 - NSGD. NSA : 000007\""},
        {"TFrm_GerarSIACC150_NSGD", "L_Data=\"10/06/2019, Padrão SIACC 150 - NSGD. NSA : 000007\""},
        {"TFrm_GerarCNABSIAC240", "L_Data=\"10/06/2019\""},
    };
    for (const auto& k : formas) {
        TFrm_Remessa f(nullptr, k.classe);
        prepara(f);
        f.ED_NSA->setText("000007");
        // Returns the report that the click brings up, or nothing if none appears, hence the check
        // before it is dumped as text.
        const std::optional<report::Composite> c = relatoriosui::visualiza([&] { f.Botao_Autorizacao->click(); });
        ASSERT_TRUE(c.has_value()) << k.classe;
        const QString tudo = report::dump(*c);
        EXPECT_TRUE(tudo.contains(QString::fromUtf8(k.data))) << k.classe << "\n" << tudo.toStdString();
        EXPECT_TRUE(tudo.contains(QString::fromUtf8("ÂNGELA ÍRIS DA CONCEIÇÃO"))) << k.classe;
    }
}

}  // namespace

}  // namespace test_uFrm_Caixa
