// The two initial-load forms driven as the clerk does, offscreen, on a
// payroll database with scripted boxes: the supervisor password, the file
// (missing, a saved workbook, a bad amount), the confirmation of the wipe,
// the label naming the fields as they are read, and the buttons back after
// every path, and the gauge before the confirmation.
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <optional>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "imports/ui/uFrm_SICAP_Importar_Mensal.h"
#include "imports/ui/uFrm_SICAP_Importar_Servidores.h"
#include "platform/ui/DBGrid.h"
#include "support/GaugeNaPergunta.h"
#include "support/ScriptedDialogs.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Planilhas.h"
#include "support/fixtures/PrincipalDoCaso.h"

namespace test_uFrm_SICAP_Importar {
namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

const QString kSenhaErrada = L("Atenção, procedimento cancelado! Senha não confere.");

class ImportaPlanilhas : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::FolhaOpcoes o;
        o.servidores = 3;
        o.mes = L("02");
        o.ano = L("2024");
        fixtures::PreencheFolha(db_.connection(), o);
        principal_.emplace(db_.attachAnother());
        TGlobal& g = Global();
        g.TituloSistema = L("Folha");
        g.MesFolha = L("02");
        g.AnoFolha = L("2024");
        g.SenhaSupervisor = L("supervisor");
        g.PastaSistema = pasta_.path();
        g.CidadeOrgao = L("RECIFE");
        g.UFOrgao = L("PE");
        g.ColunaCEP = L("Z");
    }
    void TearDown() override {
        principal_.reset();
    }
    QStringList linhas(const char* sql) { return fixtures::linhas(db_.connection(), L(sql)); }
    QStringList estado() {
        return linhas("SELECT IDSERVIDOR, SERVIDOR FROM SERVIDORES ORDER BY 1") +
               linhas("SELECT IDCARGO, CARGO FROM CARGOS ORDER BY 1") +
               linhas("SELECT IDSERVIDOR, MES, ANO, IDEVENTO, N_VALOR FROM FINANCEIRO ORDER BY 1, 2, 3, 4") +
               linhas("SELECT IDEVENTO, EVENTO FROM EVENTOS ORDER BY 1");
    }
    template <class W = QWidget>
    static W* filho(QWidget* f, const char* nome) {
        W* w = f->findChild<W*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    static QStringList botoesLigados(QWidget* f) {
        QStringList l;
        for (const char* b : {"Botao_Gerar", "Botao_Fechar"})
            if (filho<QPushButton>(f, b)->isEnabled()) l << QString::fromLatin1(b);
        return l;
    }
    QString grava(const QString& relativo, const QByteArray& bytes) {
        const QString caminho = QDir(pasta_.path()).filePath(relativo);
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }
    QString funcionarios(const QByteArray& bytes) { return grava(L("Importar_Servidores/funcionarios.csv"), bytes); }

    fixtures::FolhaDatabase db_;
    QTemporaryDir pasta_;
    ScriptedDialogsGuard caixas_;

private:
    std::optional<fixtures::PrincipalDoCaso> principal_;
};

const QStringList kBotoes{L("Botao_Gerar"), L("Botao_Fechar")};

// Records the texts the label shows when it is painted.
class Pinturas : public QObject {
public:
    QStringList textos;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) textos << static_cast<QLabel*>(o)->text();
        return false;
    }
};

TEST_F(ImportaPlanilhas, EmployeeSheetPasswordFileAndMessages) {
    TFrm_SICAP_Importar_Servidores f;
    EXPECT_EQ(f.windowTitle(), L("Importação CSV - Servidores e Mensal"));
    EXPECT_EQ(filho<QLineEdit>(&f, "Senha")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(filho<QPushButton>(&f, "Botao_Gerar")->text(), L("&Transfere para o Banco de Dados  "));
    const QStringList antes = estado();

    filho<QLineEdit>(&f, "Senha")->setText(L("errada"));
    f.Botao_GerarClick();
    filho<QLineEdit>(&f, "Senha")->setText(L("supervisor"));
    f.Botao_GerarClick();   // no file yet
    funcionarios(QByteArray("PK\x03\x04 uma pasta de trabalho salva com o nome .csv"));
    f.Botao_GerarClick();
    fixtures::LinhaPlanilha ruim = fixtures::LinhaFuncionario(2);
    ruim[L("BT")] = L("abc");
    funcionarios(fixtures::TextoPlanilha({fixtures::LinhaFuncionario(1), ruim}));
    f.Botao_GerarClick();
    const QString caminho =
        QDir::toNativeSeparators(QDir(pasta_.path()).filePath(L("Importar_Servidores/funcionarios.csv")));
    EXPECT_EQ(caixas_->shown,
              (QStringList{kSenhaErrada,
                           L("Atenção, procedimento cancelado! O arquivo %1 não foi encontrado; nada foi alterado.")
                               .arg(caminho),
                           L("Atenção, o arquivo funcionarios.csv é uma pasta de trabalho; salve-a como CSV (separado "
                             "por ponto e vírgula) e selecione o arquivo .csv."),
                           L("Atenção, procedimento cancelado! O arquivo funcionarios.csv tem linhas que não podem ser "
                             "importadas; nada foi alterado.\rLinha 3, coluna BT: valor 'abc' não é um número.")}));
    EXPECT_EQ(caixas_->last().icon, Dialogs::Icon::Warning);
    EXPECT_EQ(botoesLigados(&f), kBotoes);
    EXPECT_EQ(estado(), antes);

    // A good sheet: the wipe is confirmed, No the default; No changes nothing.
    funcionarios(fixtures::TextoPlanilha({fixtures::LinhaFuncionario(11), fixtures::LinhaFuncionario(12)}));
    caixas_->shown.clear();
    caixas_->answers = {false};
    f.Botao_GerarClick();
    ASSERT_EQ(caixas_->shown.size(), 1);
    EXPECT_TRUE(caixas_->shown[0].startsWith(L("Serão apagados 3 servidores, "))) << caixas_->shown[0].toStdString();
    EXPECT_TRUE(caixas_->shown[0].contains(L("e incluídos 2 servidores, 1 cargos, 1 centros de custos e 1 locações da "
                                             "planilha funcionarios.csv")));
    EXPECT_EQ(caixas_->last().defaultButton, Dialogs::No);
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(botoesLigados(&f), kBotoes);

    // The period rows of the database name centres and locations the sheet
    // does not bring back: the question says they stay.
    EXPECT_TRUE(caixas_->shown[0].contains(L("(mantidos por estarem em uso: centros de custo 0002, 0003, 0004; locações "
                                             "0002, 0003, 0004), e incluídos")))
        << caixas_->shown[0].toStdString();

    // Yes: written, the grids show it, and the closing message names only the codes kept.
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    Pinturas pinturas;
    filho<QLabel>(&f, "Campo")->installEventFilter(&pinturas);
    caixas_->shown.clear();
    caixas_->answers = {true};
    f.Botao_GerarClick();
    ASSERT_EQ(caixas_->shown.size(), 2);
    EXPECT_EQ(caixas_->shown[1], L("Importação concluída: 2 servidores.\rMantidos por estarem em uso: centros de custo "
                                   "0002, 0003, 0004; locações 0002, 0003, 0004"))
        << caixas_->shown[1].toStdString();
    EXPECT_EQ(linhas("SELECT IDSERVIDOR, SERVIDOR FROM SERVIDORES ORDER BY 1"),
              (QStringList{L("00000011|SERVIDOR 11"), L("00000012|SERVIDOR 12")}));
    EXPECT_EQ(filho<ui::DBGrid>(&f, "DBGrid1")->model()->rowCount(), 2);
    EXPECT_GE(filho<ui::DBGrid>(&f, "DBGrid2")->model()->rowCount(), 1);
    EXPECT_GE(filho<ui::DBGrid>(&f, "DBGrid3")->model()->rowCount(), 1);
    ASSERT_FALSE(pinturas.textos.isEmpty());
    EXPECT_EQ(pinturas.textos.first(), L("IDServidor"));
    EXPECT_EQ(filho<QLabel>(&f, "Campo")->text(), L("CEP"));
    EXPECT_EQ(botoesLigados(&f), kBotoes);
}

// Until the clerk confirms, the gauge shows how far the load has gone (the
// sheet read and checked), not a full bar; a sheet without an employee is
// refused before the question is asked.
TEST_F(ImportaPlanilhas, EmployeeSheetGaugeBeforeTheQuestionAndASheetWithoutRows) {
    TFrm_SICAP_Importar_Servidores f;
    filho<QLineEdit>(&f, "Senha")->setText(L("supervisor"));
    const QStringList antes = estado();
    funcionarios(fixtures::TextoPlanilha({}));
    f.Botao_GerarClick();   // a Yes/No box here would fail: none is scripted
    EXPECT_EQ(caixas_->shown, QStringList{L("Atenção, procedimento cancelado! O arquivo funcionarios.csv não tem "
                                            "nenhuma linha de dados; nada foi alterado.")});
    EXPECT_EQ(estado(), antes);

    funcionarios(fixtures::TextoPlanilha({fixtures::LinhaFuncionario(11), fixtures::LinhaFuncionario(12)}));
    auto* gauge = filho<QProgressBar>(&f, "Gauge1");
    GaugeNaPergunta olhar(gauge, *caixas_);
    caixas_->shown.clear();
    caixas_->answers = {false};
    f.Botao_GerarClick();
    const int valor = olhar.valor, maximo = olhar.maximo;
    EXPECT_EQ(caixas_->shown.size(), 1);
    EXPECT_GT(valor, 0);
    EXPECT_LT(valor, maximo);
    EXPECT_EQ(gauge->value(), 0);   // No: back to the start
}

TEST_F(ImportaPlanilhas, PayslipSheetPasswordFileAndMessages) {
    TFrm_SICAP_Importar_Mensal f;
    EXPECT_EQ(f.windowTitle(), L("Importação SICAP - Folha de Pagamento"));
    EXPECT_EQ(filho<QCheckBox>(&f, "Zerar_Valores_Mensais")->text(), L("Zerar valores mensais"));
    EXPECT_FALSE(filho<QCheckBox>(&f, "Zerar_Valores_Mensais")->isChecked());
    EXPECT_EQ(filho<QLabel>(&f, "Arquivo")->text(), L("Arquivo"));
    const QStringList antes = estado();

    filho<QLineEdit>(&f, "Senha")->setText(L("supervisor "));
    f.Botao_GerarClick();
    filho<QLineEdit>(&f, "Senha")->setText(L("supervisor"));
    f.Botao_GerarClick();   // no file chosen
    // Cancelling the dialog before any choice leaves the label empty: a file is still asked for.
    caixas_->files.push_back(QString());
    filho<QToolButton>(&f, "SpeedButton1")->click();
    EXPECT_EQ(caixas_->last().kind, ScriptedDialogs::Kind::OpenFile);
    EXPECT_EQ(caixas_->last().filter, L("*.csv (*.csv)"));
    EXPECT_EQ(filho<QLabel>(&f, "Arquivo")->text(), QString());
    f.Botao_GerarClick();
    // A workbook, then a sheet with a bad amount.
    caixas_->files.push_back(grava(L("folha.xlsx"), QByteArray("PK\x03\x04 conteudo zipado", 20)));
    filho<QToolButton>(&f, "SpeedButton1")->click();
    f.Botao_GerarClick();
    caixas_->files.push_back(grava(L("contracheques.csv"), fixtures::TextoPlanilha({
        fixtures::LinhaMensal(L("91"), {{L("801"), L("X"), L(""), L("1,00"), L("")}}),
        fixtures::LinhaMensal(L("92"), {{L("801"), L("X"), L(""), L(""), L("abc")}})})));
    filho<QToolButton>(&f, "SpeedButton1")->click();
    // A cancelled second choice keeps the first.
    caixas_->files.push_back(QString());
    filho<QToolButton>(&f, "SpeedButton1")->click();
    EXPECT_TRUE(filho<QLabel>(&f, "Arquivo")->text().endsWith(L("contracheques.csv")));
    f.Botao_GerarClick();
    QStringList mensagens;
    for (const ScriptedDialogs::Shown& s : caixas_->log)
        if (s.kind == ScriptedDialogs::Kind::Message) mensagens << s.text;
    const QString semArquivo = L("Atenção, necessário selecionar Arquivo CSV para importação!");
    EXPECT_EQ(mensagens, (QStringList{kSenhaErrada, semArquivo, semArquivo,
                                      L("Atenção, o arquivo folha.xlsx é uma pasta de trabalho; salve-a como CSV "
                                        "(separado por ponto e vírgula) e selecione o arquivo .csv."),
                                      L("Atenção, procedimento cancelado! O arquivo contracheques.csv tem linhas que não "
                                        "podem ser importadas; nada foi alterado.\rLinha 3, coluna R: valor 'abc' não é "
                                        "um número.")}));
    EXPECT_EQ(botoesLigados(&f), kBotoes);
    EXPECT_EQ(estado(), antes);

    // A good sheet without the wipe: no question, no closing message.
    const QString bom = grava(L("bom.csv"), fixtures::TextoPlanilha({
        fixtures::LinhaMensal(L("91"), {{L("801"), L("NOVO"), L(""), L("1,00"), L("")}})}));
    caixas_->files.push_back(bom);
    filho<QToolButton>(&f, "SpeedButton1")->click();
    caixas_->log.clear();
    f.Botao_GerarClick();
    EXPECT_TRUE(caixas_->log.empty());
    EXPECT_EQ(linhas("SELECT IDSERVIDOR, IDEVENTO, N_VALOR, D_DATA FROM FINANCEIRO WHERE IDSERVIDOR = '00000091'"),
              QStringList{L("00000091|801|1.00|2024-02-29")});

    // A row that posts nothing is named before the load, even without the wipe; No writes nothing.
    caixas_->files.push_back(grava(L("com_total.csv"), fixtures::TextoPlanilha({
        fixtures::LinhaMensal(L("92"), {{L("802"), L("OUTRO"), L(""), L("2,00"), L("")}}),
        {{L("A"), L("TOTAL")}, {L("Q"), L("2,00")}}})));
    filho<QToolButton>(&f, "SpeedButton1")->click();
    caixas_->log.clear();
    caixas_->answers = {false};
    const QStringList semTotal = estado();
    f.Botao_GerarClick();
    ASSERT_EQ(caixas_->log.size(), 1u);
    EXPECT_EQ(caixas_->log[0].text, L("Serão incluídos 1 lançamentos da planilha com_total.csv.\rLinhas sem lançamentos, "
                                      "ignoradas: 3\rConfirma a importação?"));
    EXPECT_EQ(caixas_->log[0].defaultButton, Dialogs::No);
    EXPECT_EQ(estado(), semTotal);
    caixas_->files.push_back(bom);
    filho<QToolButton>(&f, "SpeedButton1")->click();
    caixas_->log.clear();

    // With the wipe: confirmed, No the default; No changes nothing, Yes empties the period first.
    filho<QCheckBox>(&f, "Zerar_Valores_Mensais")->setChecked(true);
    const QStringList depois = estado();
    caixas_->answers = {false};
    f.Botao_GerarClick();
    ASSERT_EQ(caixas_->log.size(), 1u);
    EXPECT_TRUE(caixas_->log[0].text.startsWith(L("Serão apagados ")));
    EXPECT_EQ(caixas_->log[0].defaultButton, Dialogs::No);
    EXPECT_EQ(estado(), depois);
    caixas_->answers = {true};
    f.Botao_GerarClick();
    EXPECT_EQ(linhas("SELECT IDSERVIDOR, IDEVENTO FROM FINANCEIRO WHERE MES = '02' AND ANO = '2024'"),
              QStringList{L("00000091|801")});
    EXPECT_EQ(botoesLigados(&f), kBotoes);

    // A period above 12 without its SEFIP competence is refused before the sheet is read.
    Global().MesFolha = L("13");
    caixas_->log.clear();
    f.Botao_GerarClick();
    ASSERT_EQ(caixas_->log.size(), 1u);
    EXPECT_EQ(caixas_->log[0].text, L("Atenção, informe mês e ano SEFIP para a folha 13 em diante!"));
}

}  // namespace
}  // namespace test_uFrm_SICAP_Importar
