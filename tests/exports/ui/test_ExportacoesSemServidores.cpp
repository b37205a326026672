// An export whose selection holds no employee says so and writes nothing:
// the file of the last run stays as it was and nothing new lands beside it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <functional>

#include "exports/ui/FormExportacao.h"
#include "exports/ui/uFrm_GeraCSV.h"
#include "exports/ui/uFrm_GeraCSV_Geral.h"
#include "exports/ui/uFrm_Transparencia.h"
#include "exports/ui/uFrm_TransparenciaFolha_Centros.h"
#include "support/ScriptedDialogs.h"

namespace test_ExportacoesSemServidores {

namespace {

// Plants a file under the name a form would write, runs that form on a selection without
// employees, then checks the message, the file's content and the folder's listing. The five cases
// sit in one table whose lambdas work the forms, and a single loop runs them in order on the same
// database. That order matters, because the final case deletes the rows the others select from.
class ExportacoesSemServidores : public exportacoesui::FormExportacao {
protected:
    // Opening a file for writing does not create its folder, so the folders must be there before
    // the loop plants anything. The two spellings of the transparency folder are separate folders
    // where the file system is case-sensitive.
    ExportacoesSemServidores()
        : FormExportacao({"Exportar_SIOPE", "Exportar_TRANSPARENCIA", "Exportar_Transparencia", "TransparenciaFolha", "Exportar_CSV"}) {}
    void SetUp() override {
        FormExportacao::SetUp();
        // These lists hold the 2018 and 01/2019 chosen below; on a combo box that is not editable,
        // setCurrentText does nothing when the text is not among the items.
        Global().ListaAnos = QStringList{"2019", "2018"};
        Global().ListaCompetencias = QStringList{"06/2019", "01/2019"};
    }
};

TEST_F(ExportacoesSemServidores, EachSaysSoAndKeepsTheLastFile) {
    struct Caso {
        const char* nome;
        // This must be the very name the form would use, or finding the old content unchanged
        // would prove nothing.
        const char* arquivo;   // under the start-up folder
        std::function<void()> roda;
        const char* mensagem;
    } casos[] = {
        {"SIOPE", "Exportar_SIOPE/SIOPE_01 - Bimestre.csv",
         [] {
             TFrm_GeraCSV f;
             f.show();
             f.LSelecao->setCurrentText(QStringLiteral("01 - Bimestre"));
             f.BCSV->click();
         },
         "Atenção, nenhum servidor ativo do FUNDEB com PCCS do SIOPE no período 01 e 02/2019; nenhum arquivo foi gerado."},
        {"monthly transparency", "Exportar_TRANSPARENCIA/TRANSPARENCIA_01 - Janeiro.csv",
         [] {
             TFrm_GeraCSV_Transparencia f;
             f.show();
             f.LSelecao->setCurrentText(QStringLiteral("01 - Janeiro"));
             f.BCSV->click();
         },
         "Atenção, nenhum servidor ativo com líquido a receber no período 01/2019; nenhum arquivo foi gerado."},
        {"yearly transparency", "Exportar_Transparencia/TransparenciaFolha_2018.csv",
         [] {
             TFrm_TransparenciaFolha f;
             f.show();
             f.LAno->setCurrentText(QStringLiteral("2018"));
             f.BCSV->click();
         },
         "Atenção, nenhum servidor ativo marcado para Transparência no período 01 a 12/2018; nenhum arquivo foi gerado."},
        {"portal script", "TransparenciaFolha/script_TransparenciaFolha_Modelo_II_012019.sql",
         [] {
             // Model and month both enter the file name, the month without its slash: 01/2019
             // becomes 012019.
             TFrm_TransparenciaFolha_Centros f(nullptr, scripttransparencia::Modelo::II, "TFrm_TransparenciaFolha_Centros_B");
             f.show();
             f.ComboMesAno->setCurrentText(QStringLiteral("01/2019"));
             f.Botao_Gerar->click();
         },
         "Atenção, nenhum servidor ativo marcado para Transparência no período 01/2019; nenhum arquivo foi gerado."},
        // Last: it empties the registry.
        {"Cadastro.csv", "Exportar_CSV/Cadastro.csv",
         [this] {
             // Each call commits its own transaction, so the deletions are in place before the
             // form is created.
             sql("DELETE FROM FINANCEIRO");
             sql("DELETE FROM MENSAL");
             sql("DELETE FROM SERVIDORES");
             TFrm_GeraCSV_Geral f;
             f.show();
             f.Botao_CSV->click();
         },
         "Atenção, nenhum servidor cadastrado; nenhum arquivo foi gerado."},
    };
    for (const Caso& c : casos) {
        const QString caminho = pasta.filePath(QString::fromUtf8(c.arquivo));
        QFile antigo(caminho);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly)) << c.nome;
        antigo.write("anterior\r\n");
        antigo.close();
        // A new guard for each case keeps messages and unused answers from reaching the next one.
        ScriptedDialogsGuard caixas;
        caixas->answers.push_back(true);   // the portal script's confirmation
        c.roda();
        ASSERT_FALSE(caixas->shown.isEmpty()) << c.nome;
        // The last message is compared because a confirmation may come before it.
        EXPECT_EQ(caixas->shown.back(), QString::fromUtf8(c.mensagem)) << c.nome;
        QFile depois(caminho);
        ASSERT_TRUE(depois.open(QIODevice::ReadOnly)) << c.nome;
        EXPECT_EQ(depois.readAll(), "anterior\r\n") << c.nome;
        // Hidden files are listed too, so a leftover temporary file with a leading dot would also
        // fail the case.
        EXPECT_EQ(QDir(QFileInfo(caminho).path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(caminho).fileName()})
            << c.nome;
    }
}

}  // namespace

}  // namespace test_ExportacoesSemServidores
