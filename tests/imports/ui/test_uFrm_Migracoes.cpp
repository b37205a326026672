// The two migration forms driven as the clerk does, offscreen, with scripted
// boxes: the refusals (each saying its cause, both buttons back), the dry run
// asked with No as the default, and what a Yes writes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "imports/EmpresaNova.h"
#include "imports/MigraBancoAntigo.h"
#include "imports/ui/uFrm_ImportaDados.h"
#include "imports/ui/uFrm_ImportaOrcamentoSistemaNovo.h"
#include "support/ScriptedDialogs.h"
#include "support/fixtures/EstruturaAnterior.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/FontesMigracao.h"
#include "support/fixtures/PrincipalDoCaso.h"

namespace test_uFrm_Migracoes {
namespace {

QString L(const char* s) { return QString::fromUtf8(s); }
// Both forms refuse a wrong password with this same text, and the refusal tests compare it as the
// start of the box.
const QString kSenhaErrada = L("Atenção, procedimento cancelado! Senha não confere.");

// The forms work through principal_, a second connection to the database that banco_ holds, while
// the tests count rows through banco_'s own. What a form has not committed therefore does not show
// in conta() or estado().
class FormulariosMigracao : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::FolhaOpcoes o;
        o.servidores = 3;
        fixtures::PreencheFolha(banco_.connection(), o);
        // Gives user 0001 every centre, so that USUARIOS_CENTROS has rows to lose and a count of 0
        // after the migration means something. It has to follow PreencheFolha, which fills
        // CENTROS.
        banco_.connection().execute(L("INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) SELECT '0001', IDCENTRO FROM CENTROS"));
        principal_.emplace(banco_.attachAnother());
        TGlobal& g = Global();
        g.TituloSistema = L("Folha");
        g.SenhaSupervisor = L("Sup3r");
        // The tests put their source databases in this folder, and the forms have to find them
        // there by file name.
        g.PastaSistema = pasta_.path();
        g.UsuarioBanco = L("SYSDBA");
        const QStringList sistema = fixtures::CodigosDoSistema();
        // Slot 0 of the array is left alone: code i goes to slot i + 1, and the loop stops at the
        // shorter of the two. With 3 codes and an array of 3, slots 1 and 2 are filled and the
        // third code is dropped.
        for (qsizetype i = 0; i < sistema.size() && size_t(i) + 1 < g.EventosSistemaCodigo.size(); ++i)
            g.EventosSistemaCodigo[size_t(i) + 1] = sistema[i];
    }
    void TearDown() override {
        // Drops the forms' connection while the database it is attached to still exists.
        principal_.reset();
    }
    // The table name is pasted into the SQL, since a name cannot be a bound parameter. A query
    // that returned no row would read as 0.
    qint64 conta(const char* tabela) {
        return fixtures::linhas(banco_.connection(), L("SELECT COUNT(*) FROM %1").arg(L(tabela))).value(0).toLongLong();
    }
    // A snapshot by row counts, not by contents: two are equal when each of the seven tables holds
    // as many rows as before.
    QStringList estado() {
        QStringList r;
        for (const char* t : {"EVENTOS", "BANCOS", "SERVIDORES", "MENSAL", "FINANCEIRO", "USUARIOS_CENTROS", "PARAMETROS"})
            r << L(t) + u'=' + QString::number(conta(t));
        return r;
    }
    // Matches on type as well as object name. ASSERT_NE cannot be used in a function that returns
    // a value, so a missing widget is reported by name and the null pointer still reaches the
    // caller.
    template <class W = QWidget>
    static W* filho(QWidget* f, const char* nome) {
        W* w = f->findChild<W*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    // Keeps the order in which the names were given, so the expected list must be written in that
    // same order.
    static QStringList ligados(QWidget* f, std::initializer_list<const char*> botoes) {
        QStringList l;
        for (const char* b : botoes)
            if (filho<QPushButton>(f, b)->isEnabled()) l << QString::fromLatin1(b);
        return l;
    }
    // QFile::copy does not overwrite, so this works once per test, each having a folder of its
    // own. The copy also takes over the model's permissions; the owner's write permission is set
    // because the model may be read-only.
    void poeBancoAntigo() {
        const QString f = QDir(pasta_.path()).filePath(migracao::ArquivoBancoAntigo());
        ASSERT_TRUE(QFile::copy(fixtures::BancoAntigoModelo(), f));
        QFile(f).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }

    // Members are destroyed in reverse order, so the folder outlives the database and the
    // connections.
    QTemporaryDir pasta_;
    fixtures::FolhaDatabase banco_;
    std::optional<fixtures::PrincipalDoCaso> principal_;
    ScriptedDialogsGuard caixas_;
};

TEST_F(FormulariosMigracao, ImportaDadosRefusalsSayTheirCauseAndChangeNothing) {
    TFrm_ImportaDados f;
    EXPECT_EQ(f.windowTitle(), L("Importa Dados"));
    EXPECT_EQ(filho<QLineEdit>(&f, "Senha")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(filho<QCheckBox>(&f, "CheckBox1")->text(), L("Só Eventos Automáticos"));
    EXPECT_EQ(filho<QPushButton>(&f, "Botao_Migrar")->text(), L("M I G R A R"));
    EXPECT_EQ(filho<QPushButton>(&f, "Botao_Fechar")->text(), L("Fechar     "));
    const QStringList antes = estado();
    // The temporary path comes from Qt with forward slashes, while the box shows it in the
    // platform's form.
    const QString caminho = QDir::toNativeSeparators(pasta_.path() + QDir::separator() + L("FOLHAAntiga.FDB"));
    // The cases run in this order on one form and one folder: the file is absent for the first
    // three, junk in the fourth and of an older structure in the fifth. "sup3r" against "Sup3r"
    // shows that case counts in the password.
    struct Caso {
        const char* senha;
        std::function<void()> prepara;
        QString comeco;
    } casos[] = {
        {"errada", [] {}, kSenhaErrada},
        {"sup3r", [] {}, kSenhaErrada},
        {"Sup3r", [] {}, L("Atenção, Banco de Dados Antigo não foi Ativado.\r") + caminho + L("\rMotivo: ")},
        {"Sup3r",
         [&] {
             // A file that exists but holds no database must be refused as a missing one is. The
             // QFile closes when the lambda returns, so the bytes are on disk before the click.
             QFile t(pasta_.filePath(L("FOLHAAntiga.FDB")));
             ASSERT_TRUE(t.open(QIODevice::WriteOnly));
             t.write(QByteArray(16384, 'x'));
         },
         L("Atenção, Banco de Dados Antigo não foi Ativado.\r") + caminho + L("\rMotivo: ")},
        {"Sup3r",
         [&] {
             // Clears away the junk left by the case before.
             QFile::remove(pasta_.filePath(L("FOLHAAntiga.FDB")));
             fixtures::CopiaComEstruturaAnterior(fixtures::BancoAntigoModelo(), pasta_.filePath(L("FOLHAAntiga.FDB")), 11);
         },
         L("O arquivo FOLHAAntiga.FDB foi criado por uma versão anterior do Firebird; converta-o (cópia com gbak na "
           "versão antiga e restauração na 3.0) e tente novamente.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.comeco.toStdString());
        c.prepara();
        // Emptied for each case, so that a size of 1 below means this case's box alone.
        caixas_->shown.clear();
        filho<QLineEdit>(&f, "Senha")->setText(L(c.senha));
        // click() runs the whole attempt before it returns, so the checks can follow at once.
        filho<QPushButton>(&f, "Botao_Migrar")->click();
        ASSERT_EQ(caixas_->shown.size(), 1);
        EXPECT_TRUE(caixas_->shown[0].startsWith(c.comeco)) << caixas_->shown[0].toStdString();
        EXPECT_EQ(ligados(&f, {"Botao_Migrar", "Botao_Fechar"}), (QStringList{L("Botao_Migrar"), L("Botao_Fechar")}));
        EXPECT_EQ((*principal_)->ConectaAntigo, nullptr);
        EXPECT_EQ(estado(), antes);
    }
}

TEST_F(FormulariosMigracao, ImportaDadosAsksTheDryRunWithNoAsDefaultThenWrites) {
    poeBancoAntigo();
    TFrm_ImportaDados f;
    filho<QLineEdit>(&f, "Senha")->setText(L("Sup3r"));
    const QStringList antes = estado();

    // The same form is used for both answers: after a No it must be ready to run again without
    // being reopened.
    caixas_->answers = {false};
    filho<QPushButton>(&f, "Botao_Migrar")->click();
    ASSERT_EQ(caixas_->log.size(), 1u);
    EXPECT_EQ(caixas_->log[0].defaultButton, Dialogs::No);
    EXPECT_EQ(caixas_->log[0].caption, L("Folha"));
    EXPECT_TRUE(caixas_->log[0].text.startsWith(L("EVENTOS: "))) << caixas_->log[0].text.toStdString();
    EXPECT_TRUE(caixas_->log[0].text.contains(L("USUARIOS_CENTROS %1").arg(conta("USUARIOS_CENTROS"))));
    EXPECT_TRUE(caixas_->log[0].text.endsWith(L("Confirma?")));
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ((*principal_)->ConectaAntigo, nullptr);
    EXPECT_EQ(ligados(&f, {"Botao_Migrar", "Botao_Fechar"}).size(), 2);

    caixas_->answers = {true};
    filho<QPushButton>(&f, "Botao_Migrar")->click();
    // shown was not cleared between the clicks: the plan answered No, the plan answered Yes, then
    // the closing message.
    ASSERT_EQ(caixas_->shown.size(), 3);
    EXPECT_EQ(caixas_->shown[2], L("Migração realizada com sucesso!\rDê novamente aos usuários os seus Centros de "
                                   "Custos em \"Usuários\"."));
    EXPECT_EQ(conta("USUARIOS_CENTROS"), 0);
    EXPECT_EQ(conta("SERVIDORES"), 0);
    // A row read by its content, which the counts above cannot check.
    EXPECT_EQ(fixtures::linhas(banco_.connection(), L("SELECT BANCO FROM BANCOS WHERE IDBANCO = '00999'")),
              QStringList{L("BANCO QUE FECHOU")});
    auto* gauge = filho<QProgressBar>(&f, "Gauge1");
    EXPECT_EQ(gauge->value(), gauge->maximum());
    EXPECT_EQ(ligados(&f, {"Botao_Migrar", "Botao_Fechar"}).size(), 2);
    EXPECT_EQ((*principal_)->ConectaAntigo, nullptr);
}

TEST_F(FormulariosMigracao, EmpresaNovaRefusalsSayTheirCauseAndChangeNothing) {
    TFrm_ImportaOrcamentoSistemaNovo f;
    EXPECT_EQ(f.windowTitle(), L("Importa Orçamento - Sistema Novo"));
    EXPECT_EQ(filho<QCheckBox>(&f, "cb_Zerar")->text(), L("Zerar dados sem importar"));
    EXPECT_EQ(filho<QPushButton>(&f, "BitBtn1")->text(), L("Importa Dados Folha "));
    EXPECT_EQ(filho<QLabel>(&f, "LImporta")->text(), L("Importa Orçamento"));
    EXPECT_EQ(filho<QProgressBar>(&f, "Gauge1")->maximum(), 8);
    const QStringList antes = estado();
    // OUTRO.FDB is not created in this test, yet the first case expects the password message: the
    // password is checked before the file.
    struct Caso {
        const char* senha;
        const char* arquivo;
        QString comeco;
    } casos[] = {
        {"x", "OUTRO.FDB", kSenhaErrada},
        {"Sup3r", "", L("Atenção, Banco de Dados Antigo não foi Ativado. (clientes.ini, [importacao] BancoOutroSistema "
                        "não configurado)")},
        {"Sup3r", "NAOHA.FDB", L("Atenção, Banco de Dados Antigo não foi Ativado.\r")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.comeco.toStdString());
        // Set after the form was built, so the form has to read the name at the click, not in its
        // constructor.
        Global().BancoOutroSistema = L(c.arquivo);
        caixas_->shown.clear();
        filho<QLineEdit>(&f, "Senha")->setText(L(c.senha));
        filho<QPushButton>(&f, "BitBtn1")->click();
        ASSERT_EQ(caixas_->shown.size(), 1);
        EXPECT_TRUE(caixas_->shown[0].startsWith(c.comeco)) << caixas_->shown[0].toStdString();
        EXPECT_EQ(ligados(&f, {"BitBtn1", "Botao_Fechar"}).size(), 2);
        EXPECT_EQ(estado(), antes);
    }
}

TEST_F(FormulariosMigracao, EmpresaNovaZerarAndTheFullLoad) {
    fixtures::CriaBancoOutroSistema(pasta_.filePath(L("OUTRO.FDB")));
    // A bare file name, to be found in PastaSistema, where the database was just created.
    Global().BancoOutroSistema = L("OUTRO.FDB");
    TFrm_ImportaOrcamentoSistemaNovo f;
    filho<QLineEdit>(&f, "Senha")->setText(L("Sup3r"));

    // Zerar: asked, answered No, then Yes.
    filho<QCheckBox>(&f, "cb_Zerar")->setChecked(true);
    const QStringList antes = estado();
    // Both answers are queued at once: the first click takes the No, the second the Yes.
    caixas_->answers = {false, true};
    filho<QPushButton>(&f, "BitBtn1")->click();
    EXPECT_EQ(estado(), antes);
    ASSERT_EQ(caixas_->log.size(), 1u);
    EXPECT_EQ(caixas_->log[0].defaultButton, Dialogs::No);
    EXPECT_TRUE(caixas_->log[0].text.contains(L("PARAMETROS fica vazia")));
    filho<QPushButton>(&f, "BitBtn1")->click();
    // Two questions and the closing message, counted over both clicks.
    ASSERT_EQ(caixas_->shown.size(), 3);
    EXPECT_EQ(caixas_->shown[2], L("Importação concluida!"));
    EXPECT_EQ(conta("SERVIDORES"), 0);
    EXPECT_EQ(conta("PARAMETROS"), 0);
    EXPECT_EQ(filho<QLabel>(&f, "LImporta")->text(), L("Importa Orçamento"));
    // 8 is the bar's maximum, so emptying without importing also ends with a full bar.
    EXPECT_EQ(filho<QProgressBar>(&f, "Gauge1")->value(), 8);

    // The full load from the other system.
    filho<QCheckBox>(&f, "cb_Zerar")->setChecked(false);
    // Without this the three boxes of the emptying would still be counted below.
    caixas_->shown.clear();
    caixas_->answers = {true};
    filho<QPushButton>(&f, "BitBtn1")->click();
    ASSERT_EQ(caixas_->shown.size(), 2);
    // "0 apagados" depends on the emptying above, which left SERVIDORES without rows. Run on its
    // own, this load would find the employees from SetUp to delete.
    EXPECT_TRUE(caixas_->shown[0].contains(L("SERVIDORES: 6 copiados, 0 apagados"))) << caixas_->shown[0].toStdString();
    EXPECT_TRUE(caixas_->shown[1].startsWith(L("Importação concluida! O centro de custo 0001 (CENTRO DE CUSTO GERAL) "
                                               "foi cadastrado na unidade padrão")))
        << caixas_->shown[1].toStdString();
    EXPECT_EQ(conta("SERVIDORES"), 6);
    EXPECT_EQ(conta("MENSAL"), 6);
    // The emptying left this table at 0, so the one row comes from the load.
    EXPECT_EQ(conta("PARAMETROS"), 1);
    EXPECT_EQ(ligados(&f, {"BitBtn1", "Botao_Fechar"}).size(), 2);
    EXPECT_EQ((*principal_)->ConectaAntigo, nullptr);
}

}  // namespace
}  // namespace test_uFrm_Migracoes
