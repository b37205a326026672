// The "Importação" tabs of the five registries: the button enabled by the
// import registered for the form, the guards before anything is read, the plan
// confirmed with No the default, and the registry on its first key afterwards.
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "employees/ServidoresFixture.h"
#include "imports/BancoAntigo.h"
#include "imports/Legado.h"
#include "imports/ui/ImportacaoLegado.h"
#include "registries/ui/uFrm_Cargos.h"
#include "registries/ui/uFrm_Centros.h"
#include "registries/ui/uFrm_Locacoes.h"
#include "rules/ui/uFrm_Eventos.h"
#include "support/GaugeNaPergunta.h"
#include "support/fixtures/EstruturaAnterior.h"
#include "support/fixtures/SistemaAnterior.h"

namespace test_AbaImportacao {
namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

const char* const kCodigo = "321";

class AbaImportacao : public ServidoresFixture {
protected:
    static void SetUpTestSuite() {
        ServidoresFixture::SetUpTestSuite();
        pasta_ = new QTemporaryDir;
        fixtures::CriaSistemaAnterior(pasta_->filePath("ANTERIOR.FDB"));
        fixtures::CopiaComEstruturaAnterior(pasta_->filePath("ANTERIOR.FDB"), pasta_->filePath("ANTIGO.FDB"));
    }
    static void TearDownTestSuite() {
        delete pasta_;
        pasta_ = nullptr;
        ServidoresFixture::TearDownTestSuite();
    }
    void SetUp() override {
        ServidoresFixture::SetUp();
        RegistraImportacoesDasAbas();
        Global().CodigoImportacao = QString::fromLatin1(kCodigo);
        Global().BancoAnterior = pasta_->filePath("ANTERIOR.FDB");
        Global().UsuarioBanco = QStringLiteral("SYSDBA");
        exec(QStringLiteral("DELETE FROM EVENTOS WHERE IDEVENTO NOT IN ('100','101','102','103','191','192','193',"
                            "'194','200','887','888','897','898','991','994','995','996','997','998','999')"));
    }
    void TearDown() override {
        RemoveImportacoesDasAbas();
        ServidoresFixture::TearDown();
    }

    // Types the code and presses the tab's button.
    void importa(QWidget* f, const char* botao, const char* codigo = kCodigo) {
        child<QLineEdit>(f, "SSenha")->setText(QString::fromLatin1(codigo));
        click(f, botao);
    }
    static QStringList cargos() { return rows(QStringLiteral("SELECT IDCARGO, CARGO FROM CARGOS ORDER BY 1")); }

    static inline QTemporaryDir* pasta_ = nullptr;
};

struct Aba {
    const char* classe;
    std::function<ui::RegistryForm*()> cria;
    const char* aba;
    const char* botao;
    const char* contagem;      // the rows the import leaves in its table
    qint64 linhas;
    const char* chave;         // the key the registry shows afterwards; empty: no such record
};

std::vector<Aba> abas() {
    return {
        {"TFrm_Cargos", [] { return new TFrm_Cargos(nullptr); }, "TabSheet1", "BitBtn5", "SELECT COUNT(*) FROM CARGOS", 4,
         "0001"},
        {"TFrm_Centros", [] { return new TFrm_Centros(nullptr); }, "TabSheet1", "BitBtn5", "SELECT COUNT(*) FROM CENTROS", 3,
         "0001"},
        {"TFrm_Locacoes", [] { return new TFrm_Locacoes(nullptr); }, "TabSheet1", "BitBtn5",
         "SELECT COUNT(*) FROM LOCACOES", 3, "0001"},
        // The events registry reopens on "001", which the previous system does not have.
        {"TFrm_Eventos", [] { return new TFrm_Eventos(nullptr); }, "TabImportacao", "BitBtn5",
         "SELECT COUNT(*) FROM EVENTOS", 23, ""},
        {"TFrm_Servidores", [] { return new TFrm_Servidores(nullptr); }, "TabImportacao", "BitBtn8",
         "SELECT COUNT(*) FROM SERVIDORES", 3, "00000001"},
    };
}

TEST_F(AbaImportacao, EachTabRunsItsImportAndShowsTheFirstKey) {
    for (const Aba& a : abas()) {
        SCOPED_TRACE(a.classe);
        dialogs_->log.clear();
        std::unique_ptr<ui::RegistryForm> f(a.cria());
        f->show();
        ASSERT_NE(f->findChild<QWidget*>(QString::fromLatin1(a.aba)), nullptr);
        auto* botao = child<QPushButton>(f.get(), a.botao);
        ASSERT_EQ(botao->parentWidget()->objectName(), QString::fromLatin1(a.aba));
        EXPECT_TRUE(botao->isEnabled());
        dialogs_->answers.push_back(true);
        auto* gauge = child<QProgressBar>(f.get(), "Gauge1");
        {
            GaugeNaPergunta olhar(gauge, *dialogs_);
            importa(f.get(), a.botao);
            // While the plan waits for a Yes, the bar shows the reading done, not the whole run.
            EXPECT_GT(olhar.valor, 0);
            EXPECT_LT(olhar.valor, olhar.maximo);
        }
        // One box: the plan, a question whose default is No; a clean run closes with no message.
        ASSERT_EQ(dialogs_->log.size(), 1u);
        EXPECT_EQ(dialogs_->last().defaultButton, Dialogs::No);
        EXPECT_TRUE(dialogs_->last().text.startsWith(QStringLiteral("Tabela "))) << dialogs_->last().text.toStdString();
        EXPECT_EQ(rows(QString::fromLatin1(a.contagem)), QStringList{QString::number(a.linhas)});
        EXPECT_EQ(f->module().keyField().asString(), QString::fromLatin1(a.chave));
        EXPECT_EQ(gauge->value(), gauge->maximum());
        EXPECT_TRUE(botao->isEnabled());
    }
}

// The centres' tab gives its new centres the profile's default unit, as a
// new centre of the registry gets; a centre a period row still names and the
// source lacks stays, and the question says so before anything is deleted.
TEST_F(AbaImportacao, TheCentresTabTakesTheDefaultUnitAndKeepsACentreInUse) {
    Global().CodigoUAPadrao = QStringLiteral("0002");
    Global().CNPJOrgao = QStringLiteral("12.345.678/0001-95");
    exec(QStringLiteral("INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0009', 'EM USO')"));
    exec(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, IDCENTRO) VALUES ('00000001', '12', '2018', '0009')"));
    TFrm_Centros f(nullptr);
    f.show();
    dialogs_->answers.push_back(true);
    importa(&f, "BitBtn5");
    ASSERT_EQ(dialogs_->log.size(), 1u);
    EXPECT_TRUE(dialogs_->last().text.startsWith(
        u("Tabela CENTROS: serão apagados 2 centros de custos e incluídos 3 do sistema anterior (mantidos por estarem "
          "em uso: centros de custo 0009).")))
        << dialogs_->last().text.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT IDCENTRO, CODIGO_UA, CNPJ_UA FROM CENTROS ORDER BY 1")),
              (QStringList{u("0001|0002|12.345.678/0001-95"), u("0002|0002|12.345.678/0001-95"),
                           u("0003|0002|12.345.678/0001-95"), u("0009||")}));
}

TEST_F(AbaImportacao, WithoutARegisteredImportTheButtonStaysDisabled) {
    RemoveImportacaoDaAba(QStringLiteral("TFrm_Cargos"));
    TFrm_Cargos f(nullptr);
    EXPECT_FALSE(child<QPushButton>(&f, "BitBtn5")->isEnabled());
    TFrm_Centros g(nullptr);
    EXPECT_TRUE(child<QPushButton>(&g, "BitBtn5")->isEnabled());
}

TEST_F(AbaImportacao, GuardsRefuseBeforeAnythingIsReadOrDeleted) {
    exec(QStringLiteral("INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0099', 'FICA')"));
    const QStringList antes = cargos();
    const QString anterior = pasta_->filePath("ANTERIOR.FDB");
    const QString faltando = pasta_->filePath("NAO_EXISTE.FDB");
    const QString antigo = pasta_->filePath("ANTIGO.FDB");
    const struct {
        const char* nome;
        QString codigoConfigurado;
        const char* digitado;
        QString banco;
        QString mensagem;   // exact; empty: checked by its start below
        const char* inicio;
    } casos[] = {
        {"code not configured", "", "321", anterior, legado::MensagemCodigoNaoConfigurado(), nullptr},
        {"wrong code", "321", "123", anterior, u("Atenção, senha errada!"), nullptr},
        {"no database configured", "321", "321", "", {},
         "Atenção, banco de dados do sistema anterior não configurado ou não encontrado: "},
        {"missing file", "321", "321", faltando, {},
         "Atenção, banco de dados do sistema anterior não configurado ou não encontrado: "},
        {"older on-disk structure", "321", "321", antigo, importacao::MensagemVersaoAnterior(antigo), nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs_->log.clear();
        Global().CodigoImportacao = c.codigoConfigurado;
        Global().BancoAnterior = c.banco;
        TFrm_Cargos f(nullptr);
        f.show();
        importa(&f, "BitBtn5", c.digitado);
        ASSERT_EQ(dialogs_->log.size(), 1u);
        if (c.inicio) EXPECT_TRUE(dialogs_->last().text.startsWith(u(c.inicio))) << dialogs_->last().text.toStdString();
        else EXPECT_EQ(dialogs_->last().text, c.mensagem);
        EXPECT_EQ(cargos(), antes);
        EXPECT_TRUE(child<QPushButton>(&f, "BitBtn5")->isEnabled());
        EXPECT_EQ(dmPrincipal->ConectaVandelar, nullptr);
    }
    // The right code on the right database: the plan is asked for.
    Global().CodigoImportacao = QString::fromLatin1(kCodigo);
    Global().BancoAnterior = anterior;
    dialogs_->answers.push_back(false);
    TFrm_Cargos f(nullptr);
    importa(&f, "BitBtn5");
    EXPECT_TRUE(dialogs_->last().text.startsWith(u("Tabela CARGOS: serão apagados 2 cargos e incluídos 4")));
}

TEST_F(AbaImportacao, NoLeavesTheTableAndTheGaugeAsTheyWere) {
    exec(QStringLiteral("INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0099', 'FICA')"));
    const QStringList antes = cargos();
    TFrm_Cargos f(nullptr);
    f.show();
    dialogs_->answers.push_back(false);
    importa(&f, "BitBtn5");
    EXPECT_EQ(cargos(), antes);
    EXPECT_EQ(child<QProgressBar>(&f, "Gauge1")->value(), 0);
    EXPECT_TRUE(child<QPushButton>(&f, "BitBtn5")->isEnabled());
    // The previous system's database is closed when the run ends.
    EXPECT_EQ(dmPrincipal->ConectaVandelar, nullptr);
}

TEST_F(AbaImportacao, ASourceWithoutTheTablesIsNamedAndNothingChanges) {
    exec(QStringLiteral("INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0099', 'FICA')"));
    const QStringList antes = cargos();
    // A database that is not the previous system's: the program's own.
    Global().BancoAnterior = db_->path();
    TFrm_Cargos f(nullptr);
    importa(&f, "BitBtn5");
    ASSERT_EQ(dialogs_->log.size(), 1u);
    EXPECT_TRUE(dialogs_->last().text.startsWith(u("Atenção, não foi possível ler o banco de dados do sistema anterior")))
        << dialogs_->last().text.toStdString();
    EXPECT_NE(dialogs_->last().text.indexOf(QStringLiteral("TABFUN")), -1);
    EXPECT_EQ(cargos(), antes);
}

}  // namespace
}  // namespace test_AbaImportacao
