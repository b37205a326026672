// The customer-rows migration, the staging reload, the account fix-up and the
// disabled import, driven as the clerk does, offscreen, with scripted boxes:
// the password refusals, the sources that cannot be read, the plan read and
// answered No (nothing changes) or Yes, the labels and the gauge during the
// run, and both buttons back after every path.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "core/MenuPrincipal.h"
#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "imports/BancoAntigo.h"
#include "imports/ui/ImportacaoLegado.h"
#include "imports/ui/RegistraFormularios.h"
#include "imports/ui/uFrm_AjustaContaCorrente.h"
#include "imports/ui/uFrm_Excel5.h"
#include "imports/ui/uFrm_Migrando_2.h"
#include "imports/ui/uFrm_Pega.h"
#include "payroll/ExecucaoFolha.h"
#include "platform/ui/FormCatalog.h"
#include "support/ScriptedDialogs.h"
#include "support/fixtures/BancoCliente.h"
#include "support/fixtures/EstruturaAnterior.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/PrincipalDoCaso.h"

namespace test_uFrm_MigracoesCliente {
namespace {

const QString kSenhaErrada = QStringLiteral("Atenção, procedimento cancelado! Senha não confere.");
// Both the window title and the resting text of LImporta; the Yes run checks that the label
// returns to it.
const QString kTitulo = QStringLiteral("Migrando dados de outro Banco de Dados");

// Object name and type must both match. EXPECT_NE reports the name asked for and carries on, since
// the fatal ASSERT_ macros cannot be used in a function that returns a value.
template <class W = QWidget>
W* filho(QWidget* f, const char* nome) {
    W* w = f->findChild<W*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
}

// Gives the names of the enabled buttons in the order asked, so a result as long as the list asked
// for means all of them are enabled.
QStringList ligados(QWidget* f, std::initializer_list<const char*> nomes) {
    QStringList l;
    for (const char* b : nomes)
        if (filho<QPushButton>(f, b)->isEnabled()) l << QString::fromLatin1(b);
    return l;
}

class Migracoes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta_.isValid());
        // The principal works on its own attachment, apart from the connection that exec() and
        // linhas() use.
        principal_.emplace(db_.attachAnother());
        TGlobal& g = Global();
        g.TituloSistema = QStringLiteral("Folha");
        g.SenhaSupervisor = QStringLiteral("SUPERVISOR");
        g.PastaSistema = pasta_.path();
        g.BancoCliente = QStringLiteral("CLIENTE.FDB");
        g.MesFolha = QStringLiteral("03");
        g.AnoFolha = QStringLiteral("2019");
        // Customer event 50 is written here as event 460, the code the plan and the expected
        // FINANCEIRO rows name.
        exec("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, AUTOMATICO) VALUES ('460', 'A', 'D', 5, 'N')");
        // Leaves 03/2019 as the one period in the table, open and equal to MesFolha and AnoFolha
        // above.
        exec("DELETE FROM PARAMETROS");
        exec("INSERT INTO PARAMETROS (MES, ANO, SITUACAO) VALUES ('03', '2019', 'ABERTA')");
    }
    // Runs before the fixture's members are destroyed, so the principal goes while the database,
    // the folder and the scripted boxes still exist.
    void TearDown() override {
        principal_.reset();
    }
    void exec(const char* sql) { db_.connection().execute(QString::fromUtf8(sql)); }
    QStringList linhas(const char* sql) { return fixtures::linhas(db_.connection(), QString::fromUtf8(sql)); }
    // The fixed order lets a test compare the whole table with a literal list; each row reads as
    // employee|event|amount.
    QStringList financeiro() { return linhas("SELECT IDSERVIDOR, IDEVENTO, N_VALOR FROM FINANCEIRO ORDER BY 1, 2"); }
    QString cliente() const { return pasta_.filePath(QStringLiteral("CLIENTE.FDB")); }
    // The first list maps customer numbers to payroll ones: 10 becomes 00000012 and 11 becomes
    // 00000007. Employee 10 has 10.50 on event 50 and 7.00 on event 370. Employee 11 has event 50
    // twice, 20.00 and then 30.00, to exercise the repeated-row rule: only the 20.00 is taken.
    void criaCliente() {
        fixtures::CriaBancoCliente(cliente(), {{10, 12}, {11, 7}},
                                   {{10, 50, "D", Decimal::fromCents(1050), Decimal::fromCents(0)},
                                    {11, 50, "P", Decimal::fromCents(0), Decimal::fromCents(2000)},
                                    {11, 50, "P", Decimal::fromCents(0), Decimal::fromCents(3000)},
                                    {10, 370, "P", Decimal::fromCents(0), Decimal::fromCents(700)}});
    }
    // click() runs the form's handler before it returns, so the boxes shown and the rows written
    // can be checked on the next line. Any Yes/No answer has to be scripted before the call.
    void migra(TFrm_Migrando_2& f, const char* senha = "SUPERVISOR") {
        filho<QLineEdit>(&f, "Senha")->setText(QString::fromUtf8(senha));
        filho<QPushButton>(&f, "BitBtn1")->click();
    }

    fixtures::FolhaDatabase db_;
    QTemporaryDir pasta_;
    ScriptedDialogsGuard caixas_;

private:
    // Optional so that it can be built in SetUp() and emptied in TearDown(), keeping its life
    // inside that of db_.
    std::optional<fixtures::PrincipalDoCaso> principal_;
};

TEST_F(Migracoes, CustomerRowsFormAsDesignedAndItsPasswordRefused) {
    // With a readable customer database in place, the password is the one thing left to refuse the
    // run.
    criaCliente();
    TFrm_Migrando_2 f;
    EXPECT_EQ(f.windowTitle(), kTitulo);
    EXPECT_EQ(filho<QLabel>(&f, "LImporta")->text(), kTitulo);
    EXPECT_EQ(filho<QPushButton>(&f, "BitBtn1")->text(), "M I G R A R");
    EXPECT_EQ(filho<QPushButton>(&f, "Botao_Fechar")->text(), "Fechar     ");
    auto* senha = filho<QLineEdit>(&f, "Senha");
    EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
    // The mask character comes from the widget's style, not from a QLineEdit property, so the
    // style is asked, with the field itself passed in.
    EXPECT_EQ(senha->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, senha), int('@'));
    EXPECT_EQ(filho<QProgressBar>(&f, "Gauge1")->palette().color(QPalette::Highlight), QColor("#ff0000"));

    // Differs from the configured SUPERVISOR in case alone: the comparison is case-sensitive.
    migra(f, "supervisor");
    EXPECT_EQ(caixas_->shown, QStringList{kSenhaErrada});
    EXPECT_EQ(caixas_->last().icon, Dialogs::Icon::Warning);
    EXPECT_EQ(ligados(&f, {"BitBtn1", "Botao_Fechar"}), (QStringList{"BitBtn1", "Botao_Fechar"}));
    EXPECT_TRUE(financeiro().isEmpty());
}

TEST_F(Migracoes, ACustomerDatabaseThatCannotBeReadIsNamedWithItsReason) {
    // A file that exists but holds no database, as opposed to NENHUM.FDB below, which is never
    // created.
    QFile lixo(pasta_.filePath("LIXO.FDB"));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write(QByteArray(4096, 'x'));
    lixo.close();
    criaCliente();
    // Copied from a working customer file, so its earlier structure is what gets it refused, with
    // a message of its own.
    ASSERT_TRUE(fixtures::CopiaComEstruturaAnterior(cliente(), pasta_.filePath("ANTIGO.FDB"), 11));
    const QString inativo = QStringLiteral("Atenção, Banco de Dados Antigo não foi Ativado.");
    // comeco is only the start of the expected text. For a file that cannot be opened, whatever
    // follows the path and its line break is left unchecked.
    struct Caso {
        QString arquivo;
        QString comeco;
    } casos[] = {
        {"", inativo + " (clientes.ini, [importacao] BancoCliente não configurado)"},
        {"NENHUM.FDB", inativo + "\r" + pasta_.filePath("NENHUM.FDB") + "\r"},
        {"LIXO.FDB", inativo + "\r" + pasta_.filePath("LIXO.FDB") + "\r"},
        {"ANTIGO.FDB", importacao::MensagemVersaoAnterior("ANTIGO.FDB")},
    };
    // Each case sets the file name before building a fresh form and clears the boxes, so one
    // case's message cannot satisfy the next.
    for (const Caso& c : casos) {
        Global().BancoCliente = c.arquivo;
        caixas_->shown.clear();
        TFrm_Migrando_2 f;
        migra(f);
        // Fatal because the next line reads shown[0].
        ASSERT_EQ(caixas_->shown.size(), 1) << c.arquivo.toStdString();
        EXPECT_TRUE(caixas_->shown[0].startsWith(c.comeco)) << caixas_->shown[0].toStdString();
        EXPECT_EQ(ligados(&f, {"BitBtn1", "Botao_Fechar"}).size(), 2);
        // A failed attempt must not leave the old-database connection behind in the shared
        // dmPrincipal.
        EXPECT_EQ(dmPrincipal->ConectaAntigo, nullptr);
    }
    EXPECT_TRUE(financeiro().isEmpty());
}

TEST_F(Migracoes, CustomerRowsPlanAnsweredNoThenYes) {
    criaCliente();
    TFrm_Migrando_2 f;
    auto* gauge = filho<QProgressBar>(&f, "Gauge1");
    auto* rotulo = filho<QLabel>(&f, "LImporta");
    QStringList durante;
    // Notes the label and the gauge together at each step, as both are back to rest or overwritten
    // by the time click() returns. Returns to zero are left out.
    QObject::connect(gauge, &QProgressBar::valueChanged, &f, [&](int v) {
        if (v > 0) durante << QStringLiteral("%1 %2/%3").arg(rotulo->text()).arg(v).arg(gauge->maximum());
    });
    // Four customer rows give three copies: the second event 50 row of employee 11 is the one
    // reported, under its payroll codes 00000007/460. The period is 10/2015, not the open 03/2019.
    const QString plano = QStringLiteral(
        "FINANCEIRO 10/2015: 3 copiados, 0 apagados;\r1 linha não copiada: FINANCEIRO 10/2015 00000007/460 (a ocorrência"
        " 50 se repete para o funcionário; só a primeira foi considerada)\r\rConfirma?");

    caixas_->answers = {false};
    migra(f);
    EXPECT_EQ(caixas_->shown, QStringList{plano});
    EXPECT_EQ(caixas_->last().defaultButton, Dialogs::No);
    EXPECT_TRUE(financeiro().isEmpty());
    // Reading the plan never moves the gauge above zero; only a confirmed run does.
    EXPECT_TRUE(durante.isEmpty());
    EXPECT_EQ(ligados(&f, {"BitBtn1", "Botao_Fechar"}).size(), 2);
    EXPECT_EQ(dmPrincipal->ConectaAntigo, nullptr);

    // Same form, second run: the plan must come out identical, which also shows that the No left
    // nothing behind.
    caixas_->shown.clear();
    caixas_->answers = {true};
    migra(f);
    EXPECT_EQ(caixas_->shown, (QStringList{plano, "Importação concluida!"}));
    // 20.00 is the first of employee 11's two rows; the repeated 30.00 was neither added to it nor
    // put in its place.
    EXPECT_EQ(financeiro(), (QStringList{"00000007|460|20.00", "00000012|460|10.50", "00000012|461|7.00"}));
    // The gauge counts each pair's rows.
    EXPECT_EQ(durante, (QStringList{"M I G R A N D O - E V E N T O S 1/2", "M I G R A N D O - E V E N T O S 2/2",
                                    "M I G R A N D O - E V E N T O S 1/1"}));
    EXPECT_EQ(rotulo->text(), kTitulo);
    EXPECT_EQ(ligados(&f, {"BitBtn1", "Botao_Fechar"}).size(), 2);
}

// Adds to the base fixture one old post and one old employee, the rows that the plans count as "1
// apagados".
class Staging : public Migracoes {
protected:
    void SetUp() override {
        // The base goes first: it sets up the principal, the password and the 03/2019 period that
        // the new MENSAL rows take.
        Migracoes::SetUp();
        for (const char* t : {"CARGOS", "CENTROS", "LOCACOES", "SERVIDORES", "MENSAL"})
            exec((std::string("DELETE FROM ") + t).c_str());
        exec("INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0009', 'ANTIGO')");
        exec("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR) VALUES ('00000099', 'ANTIGO')");
    }
    // Both rows share post 0001 under different names, so one post is copied and the name from ORD
    // 1, PROFESSOR, wins. The third part of ANA's bank data, 00054321, is padded to twelve digits
    // as 000000054321; BIA has none and gets twelve zeros.
    void staging() {
        exec("INSERT INTO IMPORTANDO_SERVIDORES (ORD, NOME, IDCARGO, CARGO, IDLOCACAO, ORGAO, IDCENTRO, CENTRO,"
             " DADOS_BANCARIOS) VALUES (1, 'ANA', '0001', 'PROFESSOR', '0010', 'ESCOLA', '0001', 'EDUCAÇÃO', '4321-765-00054321-9')");
        exec("INSERT INTO IMPORTANDO_SERVIDORES (ORD, NOME, IDCARGO, CARGO, IDLOCACAO, ORGAO, IDCENTRO, CENTRO)"
             " VALUES (2, 'BIA', '0001', 'PROFESSORA', '0010', 'ESCOLA', '0001', 'EDUCAÇÃO')");
    }
    // Snapshot of posts, employees and period rows, joined in a fixed order. CENTROS and LOCACOES
    // are not in it.
    QStringList tudo() {
        return linhas("SELECT IDCARGO, CARGO FROM CARGOS ORDER BY 1") +
               linhas("SELECT IDSERVIDOR, SERVIDOR, BANCO_CONTA FROM SERVIDORES ORDER BY 1") +
               linhas("SELECT IDSERVIDOR, MES, ANO FROM MENSAL ORDER BY 1");
    }
    void transfere(TFrm_Excel5& f, const char* senha = "SUPERVISOR") {
        filho<QLineEdit>(&f, "Senha")->setText(QString::fromUtf8(senha));
        filho<QPushButton>(&f, "Botao_Gerar")->click();
    }
    static QStringList botoes(QWidget* f) { return ligados(f, {"Botao_Gerar", "Botao_Fechar"}); }
};

TEST_F(Staging, RefusalsSayTheirCauseAndChangeNothing) {
    TFrm_Excel5 f;
    EXPECT_EQ(f.windowTitle(), "S E R V I D O R E S");
    EXPECT_EQ(filho<QPushButton>(&f, "Botao_Gerar")->text(), "&Transfere para o Banco de Dados  ");
    EXPECT_EQ(filho<QPushButton>(&f, "Botao_Fechar")->text(), "&Fechar");
    auto* senha = filho<QLineEdit>(&f, "Senha");
    EXPECT_EQ(senha->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, senha), int('@'));
    const QStringList antes = tudo();

    transfere(f, "x");
    EXPECT_EQ(caixas_->shown, QStringList{kSenhaErrada});
    EXPECT_EQ(botoes(&f).size(), 2);

    caixas_->shown.clear();
    // The right password on an empty staging table: the refusal comes before any question, so no
    // answer is scripted.
    transfere(f);
    EXPECT_EQ(caixas_->shown, QStringList{"Atenção, a tabela IMPORTANDO_SERVIDORES está vazia; nada foi alterado."});
    EXPECT_EQ(botoes(&f).size(), 2);

    staging();
    caixas_->shown.clear();
    {
        // Another connection holds the period while the form runs. The inner block ends the
        // transaction first and its connection after it, releasing the period before the checks.
        auto outra = db_.attachAnother();
        db::Transaction trava(*outra, {.wait = false});
        ASSERT_TRUE(folha::TravaPeriodo(trava, "03", "2019"));
        caixas_->answers = {true};
        transfere(f);
    }
    ASSERT_EQ(caixas_->shown.size(), 2);
    // shown[0] is the plan, answered Yes. The busy period is reported only after that, and the
    // rows must still be as they were.
    EXPECT_EQ(caixas_->shown[1], folha::MensagemFolhaEmUso("03", "2019"));
    EXPECT_EQ(botoes(&f).size(), 2);
    EXPECT_EQ(tudo(), antes);
}

TEST_F(Staging, PlanAnsweredNoThenYes) {
    staging();
    const QStringList antes = tudo();
    TFrm_Excel5 f;
    // Two staged employees share one post, one centre and one location, hence 1 copied for each of
    // those tables and 2 for SERVIDORES and MENSAL.
    const QString plano = QStringLiteral(
        "CARGOS: 1 copiados, 1 apagados;\rCENTROS: 1 copiados, 0 apagados;\rLOCACOES: 1 copiados, 0 apagados;\r"
        "SERVIDORES: 2 copiados, 1 apagados;\rMENSAL 03/2019: 2 copiados, 0 apagados\r\rConfirma?");
    caixas_->answers = {false};
    transfere(f);
    EXPECT_EQ(caixas_->shown, QStringList{plano});
    EXPECT_EQ(caixas_->last().defaultButton, Dialogs::No);
    EXPECT_EQ(tudo(), antes);
    EXPECT_EQ(botoes(&f).size(), 2);

    caixas_->answers = {true};
    caixas_->shown.clear();
    transfere(f);
    // No message ends a clean run.
    EXPECT_EQ(caixas_->shown, QStringList{plano});
    EXPECT_EQ(tudo(), (QStringList{"0001|PROFESSOR", "00000001|ANA|000000054321", "00000002|BIA|000000000000",
                                   "00000001|03|2019", "00000002|03|2019"}));
    auto* gauge = filho<QProgressBar>(&f, "Gauge1");
    EXPECT_EQ(gauge->value(), gauge->maximum());
    EXPECT_EQ(botoes(&f).size(), 2);
}

// A centre still named by a period row stays: the plan says so before the
// clerk answers, and the end of the run repeats it.
TEST_F(Staging, ACentreInUseIsNamedBeforeTheAnswerAndAtTheEnd) {
    // The row that uses centre 0009 belongs to 01/2019, outside the 03/2019 period being reloaded,
    // so it survives the run and holds the centre. The plan therefore counts 0 centres deleted.
    exec("INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0009', 'EM FOLHA ANTIGA')");
    exec("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, IDCENTRO) VALUES ('00000099', '01', '2019', '0009')");
    staging();
    TFrm_Excel5 f;
    caixas_->answers = {true};
    transfere(f);
    // Unlike a clean run, one that kept something ends with a closing message.
    EXPECT_EQ(caixas_->shown,
              (QStringList{"CARGOS: 1 copiados, 1 apagados;\rCENTROS: 1 copiados, 0 apagados;\rLOCACOES: 1 copiados, 0 "
                           "apagados;\rSERVIDORES: 2 copiados, 1 apagados;\rMENSAL 03/2019: 2 copiados, 0 apagados\r"
                           "Mantidos por estarem em uso: centros de custo 0009\r\rConfirma?",
                           "Importação concluída: 2 servidores.\rMantidos por estarem em uso: centros de custo 0009"}));
    EXPECT_EQ(linhas("SELECT IDCENTRO, CENTRO FROM CENTROS ORDER BY 1"),
              (QStringList{"0001|EDUCAÇÃO", "0009|EM FOLHA ANTIGA"}));
}

TEST_F(Migracoes, AccountFixUpRunsWithoutAWordAndPegaOnlyAnswers) {
    exec("DELETE FROM SERVIDORES");
    // Short numbers and no check digits: the agency 123 is padded to five places, 00123, the
    // account 1234 to twelve, and each missing digit becomes 0.
    exec("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, BANCO_AGENCIA, BANCO_CONTA) VALUES ('00000001', 'ANA', '123', '1234')");
    TFrm_AjustaContaCorrente f;
    EXPECT_EQ(f.windowTitle(), "Ajusta Conta Corrente");
    EXPECT_EQ(filho<QPushButton>(&f, "Botao_Ajusta")->text(), "A J U S T A");
    EXPECT_EQ(filho<QPushButton>(&f, "Botao_Fechar")->text(), "Fechar     ");
    filho<QPushButton>(&f, "Botao_Ajusta")->click();
    EXPECT_TRUE(caixas_->shown.isEmpty());
    EXPECT_EQ(linhas("SELECT BANCO_AGENCIA, BANCO_AGENCIA_DIGITO, BANCO_CONTA, BANCO_CONTA_DIGITO FROM SERVIDORES"),
              QStringList{"00123|0|000000001234|0"});
    EXPECT_EQ(ligados(&f, {"Botao_Ajusta", "Botao_Fechar"}).size(), 2);

    TFrm_Pega p;
    EXPECT_EQ(p.windowTitle(), "Pega Informação");
    filho<QPushButton>(&p, "PEGA")->click();
    // The account fix-up showed no box, so this list holds the answer of the PEGA button alone.
    EXPECT_EQ(caixas_->shown, QStringList{"Atenção, importação desativada, entre em contato com a Orvela"});
}

TEST(MenuMigracoes, RegisteredFormsEnableTheirItemsAndHiddenOnesStayHidden) {
    // Remembers what was registered beforehand, so the clean-up at the end removes only what this
    // test added.
    const QStringList antes = ui::registeredForms();
    RegistraFormulariosImportacao();
    const QStringList registrados = ui::registeredForms();
    // An item's form counts as available when it is in the registered list. The states come back
    // in the order of menu::Itens(), which is why the loop below pairs them by index.
    const QList<menu::Estado> estados =
        menu::EstadoInicial([&](const menu::Item& it) { return registrados.contains(it.formulario); });
    const QList<menu::Item>& itens = menu::Itens();
    QStringList vistos;
    for (qsizetype i = 0; i < itens.size(); ++i) {
        const menu::Item& it = itens[i];
        if (it.formulario == "TFrm_Migrando_2" || it.formulario == "TFrm_Excel5" || it.formulario == "TFrm_Pega" ||
            it.formulario == "TFrm_AjustaContaCorrente")
            vistos << QStringLiteral("%1 %2 %3").arg(it.titulo, estados[i].habilitado ? "ligado" : "desligado",
                                                      estados[i].visivel ? "visível" : "oculto");
    }
    // Registration decides enabled or disabled, not visibility: three of the items are enabled and
    // still hidden.
    EXPECT_EQ(vistos, (QStringList{"Migrando de Outro Sistema ligado oculto", "Importar - Excel ligado oculto",
                                   "Importa - Vandelar ligado oculto", "Ajusta Contas Correntes ligado visível"}));
    // The list of forms outlives the test, so it is put back for whatever runs next. The check
    // above is an EXPECT, so a mismatch there does not skip this step.
    for (const QString& f : ui::registeredForms())
        if (!antes.contains(f)) ui::unregisterForm(f);
    // The registration put the registries' import tabs in their catalogue too.
    RemoveImportacoesDasAbas();
}

}  // namespace
}  // namespace test_uFrm_MigracoesCliente
