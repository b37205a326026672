/*
 * Checks how a database from the earlier system is opened as an import source. A location becomes
 * connection parameters, and a session then opens it into a pointer the caller owns and clears
 * that pointer when it ends. An open that fails throws an exception carrying its cause, which
 * falhaAoAbrir hands back to the tests. The file cases start from a small real Firebird database
 * copied into a temporary folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "imports/BancoAntigo.h"
#include "support/fixtures/EstruturaAnterior.h"
#include "support/fixtures/TestDatabase.h"

namespace test_BancoAntigo {
namespace {

using importacao::FalhaOrigem;
using importacao::OrigemIndisponivel;
using importacao::SessaoOrigem;

// A colon alone does not decide. One letter before it is a drive, and a path may hold a colon
// further on; servidor/3051: still counts as a server, with its port.
TEST(ParametrosOrigem, ServerFormOnlyWhenANameComesBeforeTheColon) {
    struct Caso {
        const char* local;
        bool embutido;
    } casos[] = {
        {"/dados/FOLHA.FDB", true},
        {"FOLHA.FDB", true},
        {"C:\\Folha\\FOLHA.FDB", true},
        {"servidor:/dados/FOLHA.FDB", false},
        {"servidor/3051:/dados/FOLHA.FDB", false},
        {"192.168.0.10:C:\\Folha\\FOLHA.FDB", false},
        {"/dados/x:y/FOLHA.FDB", true},
        {"pasta/sub/x:y.FDB", true},
        {"../x:y.FDB", true},
    };
    for (const Caso& c : casos) {
        const db::ConnectParams p = importacao::ParametrosOrigem(QString::fromUtf8(c.local), "U", "S");
        EXPECT_EQ(p.embedded, c.embutido) << c.local;
        // The location is passed on whole, with the server's name still in front.
        EXPECT_EQ(p.database, QString::fromUtf8(c.local));
        EXPECT_EQ(p.charset, "WIN1252");
        EXPECT_EQ(p.user, "U");
    }
}

FalhaOrigem falhaAoAbrir(const QString& local) {
    std::unique_ptr<db::Connection> conexao;
    try {
        SessaoOrigem s(conexao, local, "SYSDBA", "");
    } catch (const OrigemIndisponivel& e) {
        // A refused open must leave the caller's pointer empty, since the caller may test it
        // afterwards.
        EXPECT_EQ(conexao, nullptr);
        EXPECT_FALSE(e.motivo().isEmpty());
        return e.falha();
    }
    // Reached only if the file opened after all. The test has failed by then; the value returned
    // just completes the function, and no caller expects it.
    ADD_FAILURE() << "abriu " << local.toStdString();
    return FalhaOrigem::Recusado;
}

class OrigemDeArquivo : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::TestDatabase base;
        base.connection().execute("CREATE TABLE TABFUN (CODFUN VARCHAR(4))");
        base.connection().execute("INSERT INTO TABFUN VALUES ('001')");
        // Disconnected before the copy, so the file is complete and no longer held by the engine.
        base.disconnect();
        bom_ = dir_.filePath("ANTERIOR.FDB");
        ASSERT_TRUE(QFile::copy(base.path(), bom_));
    }
    QTemporaryDir dir_;
    QString bom_;
};

TEST_F(OrigemDeArquivo, EachRefusalNamesItsCauseBeforeAnythingIsRead) {
    EXPECT_EQ(falhaAoAbrir(""), FalhaOrigem::NaoConfigurado);
    EXPECT_EQ(falhaAoAbrir("  "), FalhaOrigem::NaoConfigurado);
    EXPECT_EQ(falhaAoAbrir(dir_.filePath("NAO_EXISTE.FDB")), FalhaOrigem::NaoEncontrado);

    const QString texto = dir_.filePath("TEXTO.FDB");
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file exists and is not empty but has no database header, so the cause differs from that
    // of a missing file.
    f.write(QByteArray(16384, 'x'));
    f.close();
    EXPECT_EQ(falhaAoAbrir(texto), FalhaOrigem::NaoEBanco);

    const QString antigo = dir_.filePath("ANTIGO.FDB");
    // The same good file marked with another structure version: 11 is reported as older, while the
    // 13 below is not.
    ASSERT_TRUE(fixtures::CopiaComEstruturaAnterior(bom_, antigo, 11));
    EXPECT_EQ(falhaAoAbrir(antigo), FalhaOrigem::VersaoAnterior);

    // A file from a later engine cannot be converted down: it is not called older.
    const QString novo = dir_.filePath("NOVO.FDB");
    ASSERT_TRUE(fixtures::CopiaComEstruturaAnterior(bom_, novo, 13));
    EXPECT_EQ(falhaAoAbrir(novo), FalhaOrigem::NaoEBanco);
}

TEST_F(OrigemDeArquivo, AttachedWhileTheRunLastsAndClosedAfter) {
    std::unique_ptr<db::Connection> conexao;
    {
        SessaoOrigem s(conexao, bom_, "SYSDBA", "");
        ASSERT_NE(conexao, nullptr);
        // The transaction and the statement are declared after the session, so they are destroyed
        // before it closes the connection.
        db::Transaction t(s.conexao());
        db::Statement q(t, "SELECT CODFUN FROM TABFUN");
        q.execute();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.text(1), "001");
    }
    EXPECT_EQ(conexao, nullptr);
    // Closed means the file is free: it can be replaced at once.
    EXPECT_TRUE(QFile::remove(bom_));
}

TEST(MensagemVersaoAnterior, NamesTheFileAndTheWayOut) {
    EXPECT_EQ(importacao::MensagemVersaoAnterior("FOLHAAntiga.FDB"),
              QString::fromUtf8("O arquivo FOLHAAntiga.FDB foi criado por uma versão anterior do Firebird; converta-o "
                                "(cópia com gbak na versão antiga e restauração na 3.0) e tente novamente."));
}

}  // namespace
}  // namespace test_BancoAntigo
