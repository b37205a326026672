// The transparency portal's scripts, the three models, on the exports
// fixture (ANA SOUZA and BRUNO LIMA marked for transparency, DIEGO not):
// scripts typed from the models' columns, the refusals, and every script
// loaded into MariaDB against a table of the model's columns.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/uGlobal.h"
#include "core/ui/uFrm_Principal.h"
#include "exports/ui/RegistraFormularios.h"
#include "exports/ui/uFrm_TransparenciaFolha_Centros.h"
#include "exports/ui/FormExportacao.h"
#include "reports/support/DialogosRelatorio.h"
#include "support/MariaDb.h"
#include "support/ScriptedDialogs.h"
#include "support/fixtures/Exportacoes.h"

namespace test_uFrm_TransparenciaFolha_Centros {

namespace {

using scripttransparencia::Modelo;

// Builds the INSERT heading the scripts must carry. Six identifying columns and five amounts are
// common to all models; between them Model II has one job column and the others have three, which
// gives 12 or 14 columns.
QString cabeca(bool modeloII) {
    QStringList c{"MATRICULA", "MES", "ANO", "VINCULO", "CPF", "NOME"};
    c << (modeloII ? QStringList{"CARGO"} : QStringList{"CARGO_EFETIVO", "CARGO_COMISSAO", "LOTACAO"});
    c << QStringList{"N_REMUNERACAO", "N_ABONO", "N_EVENTUAIS", "N_DESCONTOS", "N_LIQUIDO"};
    QStringList alinhadas;
    // Each name is right-aligned to 31 characters: MES gets 28 spaces before it and MATRICULA 22.
    // The scripts are compared byte for byte, so the padding counts.
    for (const QString& n : c) alinhadas << QString(31 - n.size(), QLatin1Char(' ')) + n;
    return QStringLiteral("INSERT INTO SALARIOS_SUBSIDIOS(") + alinhadas.join(QLatin1Char(',')) + QStringLiteral(") VALUES ");
}

class FormScripts : public exportacoesui::FormExportacao {
protected:
    FormScripts() : FormExportacao({"TransparenciaFolha"}) {}
    void SetUp() override {
        FormExportacao::SetUp();
        TGlobal& g = Global();
        // The form's period box is not editable, so a test can only select periods listed here.
        // 13/2019 is the thirteenth month, 01/2019 has nobody to export, and 1x/2019 is malformed
        // on purpose.
        g.ListaCompetencias = QStringList{"13/2019", "06/2019", "05/2019", "01/2019", "1x/2019"};
        // Together with the year 2019 this makes 06/2019 the preset, although it is the second
        // entry of the list.
        g.MesFolha = QStringLiteral("06");
    }
    QByteArray le(const QString& nome) const {
        QFile f(pasta.filePath(QStringLiteral("TransparenciaFolha/") + nome));
        // The bytes are returned undecoded, so a comparison also covers the encoding of the
        // script.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
    }
    // Runs one model for a period, answering the confirmation.
    QStringList roda(Modelo m, const char* classe, const char* periodo, bool sim = true) {
        ScriptedDialogsGuard caixas;
        // The answer has to be queued before the click, since the question is asked and answered
        // while the click runs. A run refused before the question simply leaves it unused.
        caixas->answers.push_back(sim);
        TFrm_TransparenciaFolha_Centros f(nullptr, m, classe);
        f.show();
        f.ComboMesAno->setCurrentText(QLatin1String(periodo));
        f.Botao_Gerar->click();
        // Checked after every run, refused ones included: no outcome may leave the form with its
        // buttons disabled.
        EXPECT_TRUE(f.Botao_Gerar->isEnabled());
        EXPECT_TRUE(f.Botao_Fechar->isEnabled());
        // The guard is new for each run, so the list holds only that run's messages. The
        // confirmation, if it was asked, comes first and the outcome last, which is why callers
        // look at back().
        return caixas->shown;
    }
};

TEST_F(FormScripts, EachModelAgainstItsTypedScript) {
    const QString ok = QStringLiteral("Procedimento concluido com sucesso!");
    const QString confirma = QString::fromUtf8("Confirma a geração da Transparência Folha - Modelo I (Quarena) - Locação?");
    EXPECT_EQ(roda(Modelo::LocacaoI, "TFrm_TransparenciaFolha_Centros", "06/2019"), (QStringList{confirma, ok}));
    // The script clears the period before it inserts, so loading it again replaces the rows
    // instead of doubling them. Month and year are bare in the DELETE but quoted in the values,
    // amounts use a decimal point, and the last row ends with a semicolon where the others have a
    // comma.
    EXPECT_EQ(le("script_TransparenciaFolha_Locacao_Modelo_I_062019.sql"),
              (QStringLiteral("DELETE FROM SALARIOS_SUBSIDIOS WHERE MES = 06 AND ANO = 2019;\r\n") + cabeca(false) + "\r\n" +
               "( '00000001'  , '06'  , '2019'  , '1'  , '***.456.789-**'  , 'ANA SOUZA'  , 'AUXILIAR'  , ''  , 'SEDE'  , "
               "3100.00  , 0.00  , 0.00  , 555.00  , 2545.00  ),\r\n"
               "( '00000002'  , '06'  , '2019'  , '2'  , '***.654.321-**'  , 'BRUNO LIMA'  , 'PROFESSOR'  , ''  , 'ESCOLA'  , "
               "2050.00  , 0.00  , 0.00  , 160.00  , 1890.00  );\r\n")
                  .toLatin1());

    roda(Modelo::SecretariaI, "TFrm_TransparenciaFolha_Centros_02", "06/2019");
    const QByteArray secretaria = le("script_TransparenciaFolha_Secretaria_Modelo_I_062019.sql");
    // The same employees as in the first script, but LOTACAO now holds the department:
    // ADMINISTRACAO in place of SEDE, and EDUCACAO in place of ESCOLA.
    EXPECT_TRUE(secretaria.contains("'AUXILIAR'  , ''  , 'ADMINISTRACAO'  , 3100.00")) << secretaria.constData();
    EXPECT_TRUE(secretaria.contains("'PROFESSOR'  , ''  , 'EDUCACAO'  , 2050.00"));

    // Model II: one job column; accents lose their marks, an apostrophe is doubled; month 13.
    sql("UPDATE SERVIDORES SET SERVIDOR = 'ANA D''ÁVILA CONCEIÇÃO' WHERE IDSERVIDOR = '00000001'");
    EXPECT_EQ(roda(Modelo::II, "TFrm_TransparenciaFolha_Centros_B", "13/2019").back(), ok);
    // Only ANA has pay in month 13, so a single row closes the statement. The doubled apostrophe
    // is SQL quoting; the value loaded has one.
    EXPECT_EQ(le("script_TransparenciaFolha_Modelo_II_132019.sql"),
              (QStringLiteral("DELETE FROM SALARIOS_SUBSIDIOS WHERE MES = 13 AND ANO = 2019;\r\n") + cabeca(true) + "\r\n" +
               "( '00000001'  , '13'  , '2019'  , '1'  , '***.456.789-**'  , 'ANA D''AVILA CONCEICAO'  , 'AUXILIAR'  , "
               "1500.00  , 0.00  , 0.00  , 0.00  , 1500.00  );\r\n")
                  .toLatin1());
}

TEST_F(FormScripts, RefusalsKeepTheEarlierScript) {
    const QString nome = QStringLiteral("script_TransparenciaFolha_Modelo_II_012019.sql");
    QFile antigo(pasta.filePath(QStringLiteral("TransparenciaFolha/") + nome));
    // Known content under the very name the refused run would write, so a run that emptied or
    // replaced the file before refusing would be noticed.
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("anterior");
    antigo.close();
    // The absence of employees is found only after the confirmation, so the refusal is the last
    // message and not the only one.
    EXPECT_EQ(roda(Modelo::II, "TFrm_TransparenciaFolha_Centros_B", "01/2019").back(),
              QString::fromUtf8("Atenção, nenhum servidor ativo marcado para Transparência no período 01/2019; "
                                "nenhum arquivo foi gerado."));
    EXPECT_EQ(le(nome), "anterior");
    EXPECT_EQ(roda(Modelo::II, "TFrm_TransparenciaFolha_Centros_B", "06/2019", false).back(),
              QString::fromUtf8("Atenção, procedimento cancelado!"));
    // The whole list is compared here: a malformed period is refused before the confirmation is
    // even asked.
    EXPECT_EQ(roda(Modelo::II, "TFrm_TransparenciaFolha_Centros_B", "1x/2019"),
              QStringList{QString::fromUtf8("Atenção, competência inválida!")});
    // Unlike the accented letters of the earlier test, this one has no accepted plain form. The
    // run stops and names the field, the employee and the character, and does not write an altered
    // name.
    sql("UPDATE SERVIDORES SET SERVIDOR = 'BRUNO ÅS' WHERE IDSERVIDOR = '00000002'");
    EXPECT_EQ(roda(Modelo::II, "TFrm_TransparenciaFolha_Centros_B", "06/2019").back(),
              QString::fromUtf8("Atenção, procedimento cancelado! O campo NOME do servidor 00000002 contém “Å” (U+00C5); "
                                "corrija o cadastro."));
    // After all four refusals the folder holds only the earlier script. Hidden files are listed as
    // well, so a leftover temporary file would be seen.
    EXPECT_EQ(QDir(pasta.filePath("TransparenciaFolha")).entryList(QDir::Files | QDir::Hidden), QStringList{nome});
}

TEST_F(FormScripts, ControlsAndRegistration) {
    TFrm_TransparenciaFolha_Centros f(nullptr, Modelo::SecretariaI, "TFrm_TransparenciaFolha_Centros_02");
    f.show();
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Transparência Folha - Modelo I (Quarena) - Secretaria"));
    EXPECT_EQ(f.Botao_Gerar->text(), QString::fromUtf8("Publicar Transparência Folha"));
    EXPECT_EQ(f.Botao_Fechar->text(), "&Fechar");
    EXPECT_EQ(f.ComboMesAno->currentText(), "06/2019");
    EXPECT_FALSE(f.ComboMesAno->isEditable());
    // Both counters start at zero, written with six digits.
    EXPECT_EQ(f.NGeral->text(), "Registros : 000000");
    EXPECT_EQ(f.NGeral_I->text(), "Registro Atual : 000000");
    RegistraFormulariosExportacoes();
    // The three registered names share one C++ class; the model and the class name passed to its
    // constructor tell them apart.
    for (const char* c : {"TFrm_TransparenciaFolha_Centros", "TFrm_TransparenciaFolha_Centros_02", "TFrm_TransparenciaFolha_Centros_B"})
        EXPECT_TRUE(ui::registeredForms().contains(QLatin1String(c))) << c;
}

TEST_F(FormScripts, ScriptsLoadIntoMariaDbReplacingThePeriod) {
    MARIADB_OR_SKIP();
    // In the database the name holds one apostrophe and one backslash. If the script did not
    // double the apostrophe, the literal would end after the x and the DELETE in the name would
    // run as a statement of its own.
    sql("UPDATE SERVIDORES SET SERVIDOR = 'x''); DELETE FROM SALARIOS_SUBSIDIOS; -- \\ FIM' WHERE IDSERVIDOR = '00000002'");
    // One model with its registered class name, the script it writes for 06/2019, and the job
    // columns its table needs between NOME and the amounts.
    struct M {
        Modelo m;
        const char* classe;
        const char* arquivo;
        const char* colunas;
    } modelos[] = {
        {Modelo::LocacaoI, "TFrm_TransparenciaFolha_Centros", "script_TransparenciaFolha_Locacao_Modelo_I_062019.sql",
         "CARGO_EFETIVO VARCHAR(100), CARGO_COMISSAO VARCHAR(100), LOTACAO VARCHAR(100),"},
        {Modelo::SecretariaI, "TFrm_TransparenciaFolha_Centros_02", "script_TransparenciaFolha_Secretaria_Modelo_I_062019.sql",
         "CARGO_EFETIVO VARCHAR(100), CARGO_COMISSAO VARCHAR(100), LOTACAO VARCHAR(100),"},
        {Modelo::II, "TFrm_TransparenciaFolha_Centros_B", "script_TransparenciaFolha_Modelo_II_062019.sql", "CARGO VARCHAR(100),"},
    };
    for (const M& m : modelos) {
        roda(m.m, m.classe, "06/2019");
        const QByteArray script = le(QLatin1String(m.arquivo));
        // By default MariaDB reads a backslash inside a literal as an escape; with
        // NO_BACKSLASH_ESCAPES it is an ordinary character. The script must load in both modes.
        for (const char* modo : {"", "NO_BACKSLASH_ESCAPES"}) {
            testsupport::MariaDb db;
            ASSERT_TRUE(db.ok()) << db.error().toStdString();
            // Two rows are there before the script: SAIU, in the period being published, has to
            // disappear, and OUTRO MES, in month 5, has to stay.
            const QByteArray tabela =
                QByteArray("CREATE TABLE SALARIOS_SUBSIDIOS (MATRICULA VARCHAR(8), MES INT, ANO INT, VINCULO VARCHAR(1),"
                           " CPF VARCHAR(20), NOME VARCHAR(200), ") + m.colunas +
                " N_REMUNERACAO DECIMAL(15,2), N_ABONO DECIMAL(15,2), N_EVENTUAIS DECIMAL(15,2), N_DESCONTOS DECIMAL(15,2),"
                " N_LIQUIDO DECIMAL(15,2));\n"
                "INSERT INTO SALARIOS_SUBSIDIOS (MATRICULA, MES, ANO, NOME) VALUES ('00000009', 6, 2019, 'SAIU'),"
                " ('00000009', 5, 2019, 'OUTRO MES');\n";
            ASSERT_TRUE(db.run(tabela)) << db.error().toStdString();
            // The mode is given for the script alone; the table is created without it.
            ASSERT_TRUE(db.run(script, QLatin1String(modo))) << m.arquivo << " " << modo << db.error().toStdString();
            const auto linhas = db.rows("SELECT MATRICULA, NOME, N_LIQUIDO FROM SALARIOS_SUBSIDIOS WHERE MES = 6 ORDER BY MATRICULA");
            // Exactly the two employees: the old row of month 6 is gone and the DELETE inside the
            // name did not run. The rows are indexed below, so a wrong count has to stop the test
            // here.
            ASSERT_EQ(linhas.size(), 2) << m.arquivo << " " << modo;
            EXPECT_EQ(linhas[0], (QStringList{"00000001", "ANA SOUZA", "2545.00"}));
            // The script writes the backslash doubled. The default mode reads the pair as one,
            // while the other mode keeps both, so the name loaded differs by that one character.
            const QString fim = *modo ? QStringLiteral("\\\\ FIM") : QStringLiteral("\\ FIM");
            EXPECT_EQ(linhas[1], (QStringList{"00000002", "x'); DELETE FROM SALARIOS_SUBSIDIOS; -- " + fim, "1890.00"})) << modo;
            // The row of month 5 survives both the script's own DELETE, limited to its period, and
            // the unlimited one in the name.
            EXPECT_EQ(db.value("SELECT COUNT(*) FROM SALARIOS_SUBSIDIOS WHERE MES = 5"), "1");
        }
    }
}

}  // namespace

}  // namespace test_uFrm_TransparenciaFolha_Centros
