// The main connection as the program opens it, in each mode, and the fixture
// databases the other tests and the benchmarks stand on.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "support/DatabaseHolder.h"
#include "support/TempDatabase.h"
#include "support/TestEnv.h"
#include "support/fixtures/FolhaDatabase.h"

namespace test_Conexao {

namespace {

// Runs the test from another current folder, as the program would be started from it.
class PastaAtual {
public:
    // The initializer saves the old folder before the body changes it. The current folder belongs
    // to the whole process, so a test declares this object after the temporary folder it enters:
    // destroyed in reverse order, it leaves the folder before that is removed.
    explicit PastaAtual(const QString& pasta) : anterior_(QDir::currentPath()) { QDir::setCurrent(pasta); }
    ~PastaAtual() { QDir::setCurrent(anterior_); }
private:
    QString anterior_;
};

class Conexao : public ::testing::Test {
protected:
    // Global() is shared by the whole process. It is reset before and after each case, so a mode
    // or password set by one case cannot decide how the next one connects.
    void SetUp() override {
        ReiniciaGlobal();
        TGlobal& g = Global();
        g.SeparadorServidor = QStringLiteral(":");
        g.UsuarioBanco = QStringLiteral("SYSDBA");
    }
    void TearDown() override { ReiniciaGlobal(); }

    // Reads one known row through the given connection, which proves that it can be queried and
    // not merely that it is open. No row gives an empty text, which fails the caller's comparison.
    static QString usuario(db::Connection& c) {
        db::Transaction t(c);
        db::Statement s(t, QStringLiteral("SELECT USUARIO FROM USUARIOS WHERE IDUSUARIO = ?"));
        s.bind(1, QString::fromLatin1(fixtures::kUsuario));
        s.execute();
        return s.next() ? s.text(1) : QString();
    }
};

TEST_F(Conexao, LocalModeOpensTheStartUpFoldersDatabase) {
    fixtures::FolhaDatabase banco;
    // The fixture lets go of the file first, so the connection under test is the one that opens
    // it.
    banco.disconnect();
    PastaAtual pasta(banco.folder());
    TdmPrincipal dm;
    dm.AbreConexaoPrincipal();
    EXPECT_EQ(dm.modo(), ModoConexao::Local);
    // Both sides are made canonical because a temporary folder may be reached through a symbolic
    // link, and the two spellings would then differ.
    EXPECT_EQ(QDir(Global().PastaSistema).canonicalPath(), QDir(banco.folder()).canonicalPath());
    EXPECT_EQ(usuario(dm.Conexao()), QString::fromLatin1(fixtures::kNomeUsuario));
    // A write waits for a row another station holds only as long as the setting says.
    Global().TempoEsperaBloqueio = 7;
    // A second opening on the same object has to pick up the setting changed in between.
    dm.AbreConexaoPrincipal();
    EXPECT_EQ(dm.Conexao().params().lockTimeoutSeconds, 7);
    // The schema update closes it and opens it again with the same parameters.
    dm.ReabreConexaoPrincipal();
    EXPECT_EQ(usuario(dm.Conexao()), QString::fromLatin1(fixtures::kNomeUsuario));
    EXPECT_EQ(dm.Conexao().params().lockTimeoutSeconds, 7);
}

TEST_F(Conexao, LocalModeWithoutADatabaseFileSaysSo) {
    QTemporaryDir vazia;
    PastaAtual pasta(vazia.path());
    TdmPrincipal dm;
    try {
        dm.AbreConexaoPrincipal();
        FAIL() << "opened a database that does not exist";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::NotFound) << e.what();
        // The mode is already known when the opening fails, and the message is chosen from it
        // together with the error.
        const QString m = MensagemFalhaConexao(e, dm.modo());
        EXPECT_TRUE(m.startsWith(QStringLiteral("Atenção, banco de dados não encontrado"))) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("TESSEL.FDB"))) << m.toStdString();
    }
    EXPECT_FALSE(dm.Conectado());
    EXPECT_FALSE(QFile::exists(vazia.filePath(QStringLiteral("TESSEL.FDB"))));  // nothing made on the way
}

// Files the engine cannot read, made from a good one where damage needs one.
TEST_F(Conexao, ADamagedDatabaseFileSaysSoWithTheEnginesTextAsDetail) {
    QByteArray bom;
    {
        // The inner block limits the model database to the time needed to copy it. It is
        // disconnected before the file is read, and from then on the cases work on the bytes in
        // memory.
        TempDatabase modelo;
        modelo.disconnect();
        QFile f(modelo.path());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        bom = f.readAll();
    }
    // Two bytes, the lower one first: 0x00 followed by 0x20 gives 0x20 << 8 = 8192. The casts to
    // uchar matter because a plain char may be signed, and a byte from 0x80 up would turn
    // negative.
    const int pagina = (uchar(bom[17]) << 8) | uchar(bom[16]);   // the header's page size
    ASSERT_GE(pagina, 4096);
    // The case that swaps a page overwrites bytes 3 * pagina up to 4 * pagina, so the file has to
    // reach beyond its fourth page.
    ASSERT_GT(bom.size(), 4 * pagina);
    // Works on a copy and replaces as many bytes as it puts in, so the file keeps its length and
    // bom stays good for the next case. With a length change, a case would test a cut or shifted
    // file instead of the damage it names.
    const auto com = [&](qsizetype de, const QByteArray& bytes) {
        QByteArray b = bom;
        b.replace(de, bytes.size(), bytes);
        return b;
    };
    // The cases run from no header at all to a header that still reads well: the file cut in half
    // and the one with a swapped page keep their first page intact, so the damage must be noticed
    // further in.
    const struct {
        const char* caso;
        QByteArray arquivo;
    } casos[] = {
        {"vazio", QByteArray()},
        {"texto", QByteArray("isto n\xE3o \xE9 um banco de dados\r\n")},
        {"cortado ao meio", bom.left(bom.size() / 2)},
        {"cabeçalho apagado", com(0, QByteArray(1024, '\0'))},
        {"página de ponteiros trocada", com(3 * pagina, QByteArray(pagina, 'D'))},
        {"estrutura de outra versão", com(18, QByteArray("\x0D\x80", 2))},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PastaAtual pasta(dir.path());
    const QString arquivo = dir.filePath(QStringLiteral("TESSEL.FDB"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        {
            // The block closes the file, and so writes it out, before the program opens it.
            // Truncate keeps a short case from ending in the tail of the longer one before it.
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.arquivo);
        }
        // A new object for each case, so nothing of a failed opening carries over to the next.
        TdmPrincipal dm;
        try {
            dm.AbreConexaoPrincipal();
            // ADD_FAILURE records the failure and lets the loop go on, where FAIL would end the
            // test at the first bad case.
            ADD_FAILURE() << "opened a damaged database";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::Damaged) << e.what();
            EXPECT_EQ(MensagemFalhaConexao(e, dm.modo()),
                      QStringLiteral("O arquivo TESSEL.FDB está danificado ou não é um banco de dados que o sistema "
                                     "consiga abrir.\rDetalhe: ") +
                          e.message());
            // The comparison above would also hold with an empty detail, so the engine's text is
            // checked on its own.
            EXPECT_FALSE(e.message().isEmpty());
        }
        EXPECT_FALSE(dm.Conectado());
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // A refused opening must leave the file byte for byte as it was. Comparing inside
        // EXPECT_TRUE keeps a failure from printing the whole file.
        EXPECT_TRUE(f.readAll() == c.arquivo) << "the file was changed";
    }
}

// rede=1 and no ipnome, with a profile that fixes no server: the clerk is told
// what is missing, and the workstation's own file is not opened instead.
TEST_F(Conexao, NetworkModeWithoutAServerSaysClientesIniLacksIt) {
    // A good database lies in the start-up folder on purpose: if the program fell back to it, the
    // opening would succeed and the case would fail.
    fixtures::FolhaDatabase banco;
    banco.disconnect();
    PastaAtual pasta(banco.folder());
    {
        QFile f(QDir(banco.folder()).filePath(QStringLiteral("clientes.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[dados_cliente]\r\ncodigo=0\r\nrede=1\r\nipnome=\r\n");
    }
    // Drops what SetUp put in, so the settings come from the initialization that follows.
    ReiniciaGlobal();
    const ResultadoInicializacao r = InicializaGlobal(testenv::sourceDir() + QStringLiteral("/data/perfis.ini"));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    // These two are preconditions: unless network mode is on and the server is empty, the error
    // below would have another cause.
    ASSERT_TRUE(Global().ModoRede);
    ASSERT_TRUE(Global().ServidorRede.isEmpty());
    TdmPrincipal dm;
    try {
        dm.AbreConexaoPrincipal();
        ADD_FAILURE() << "connected without a server";
    } catch (const db::DbError& e) {
        EXPECT_EQ(dm.modo(), ModoConexao::Rede);
        EXPECT_EQ(MensagemFalhaConexao(e, dm.modo()),
                  QStringLiteral("Atenção, o modo rede está ativado, mas o servidor do banco de dados não está "
                                 "definido no arquivo clientes.ini: informe o nome do servidor na chave ipnome da "
                                 "seção dados_cliente."));
    }
    EXPECT_FALSE(dm.Conectado());
}

TEST_F(Conexao, LocalModeWhileAnotherProgramHoldsTheFileSaysItIsInUse) {
    fixtures::FolhaDatabase banco;
    banco.disconnect();
    // The holder is this same test program, started with an argument that makes it hold the given
    // file. It has to be a separate process, since the case is about a file held by another
    // program.
    QProcess outro;
    outro.setProgram(QCoreApplication::applicationFilePath());
    outro.setArguments({QString::fromLatin1(testsupport::kHoldDatabaseArg), banco.path()});
    outro.start();
    ASSERT_TRUE(outro.waitForStarted(10000));
    QByteArray saida;
    // Waits at most 300 times 100 ms, about 30 seconds, and stops early if the other process ends.
    // The output is collected because READY may arrive in pieces.
    for (int i = 0; i < 300 && !saida.contains("READY") && outro.state() == QProcess::Running; ++i) {
        outro.waitForReadyRead(100);
        saida += outro.readAllStandardOutput();
    }
    ASSERT_TRUE(saida.contains("READY")) << outro.readAllStandardError().toStdString();

    // Reached only after READY, so the file is already held when the program tries it.
    PastaAtual pasta(banco.folder());
    TdmPrincipal dm;
    try {
        dm.AbreConexaoPrincipal();
        ADD_FAILURE() << "opened a database another process holds";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::InUse) << e.what();
        EXPECT_TRUE(MensagemFalhaConexao(e, dm.modo()).contains(QStringLiteral("em uso")));
    }
    // Closing its input is the signal for the other process to finish. Waiting for that keeps it
    // from still holding the file when the fixture is destroyed.
    outro.closeWriteChannel();
    ASSERT_TRUE(outro.waitForFinished(10000));
}

TEST_F(Conexao, OnlineFailureGivesTheOnlineMessageWhateverTheCause) {
    TGlobal& g = Global();
    g.ModoOnLine = true;
    g.ModoRede = true;   // online wins
    // Port 1 of the machine itself together with a path that does not exist, so the attempt fails
    // without needing a network.
    g.BancoOnLine = QStringLiteral("127.0.0.1/1:/nao/existe/TESSEL.FDB");
    g.SenhaBanco = QStringLiteral("x");
    TdmPrincipal dm;
    try {
        dm.AbreConexaoPrincipal();
        FAIL() << "connected to nothing";
    } catch (const db::DbError& e) {
        EXPECT_EQ(dm.modo(), ModoConexao::OnLine);
        // The text is compared whole and the kind of the error is not looked at: in this mode the
        // message follows from the mode.
        EXPECT_EQ(MensagemFalhaConexao(e, dm.modo()),
                  QStringLiteral("Atenção, procedimento abortado, internet desligada ou problema no seu servidor web"));
    }
}

// Network mode against the real server the test script starts on loopback.
TEST_F(Conexao, NetworkModeOpensTheSameFolderPathOnTheServer) {
    const QString servidor = qEnvironmentVariable("TESSEL_FB_SERVIDOR");
    const QString pastaServidor = qEnvironmentVariable("TESSEL_FB_PASTA");
    if (servidor.isEmpty() || pastaServidor.isEmpty())
        GTEST_SKIP() << "no Firebird server (scripts/test.sh starts one)";
    const QString senha = qEnvironmentVariable("TESSEL_FB_SENHA");

    // The folder is made below the one the server can reach; the X's are replaced by a unique
    // ending, so runs do not meet in the same folder.
    QTemporaryDir pasta(pastaServidor + QStringLiteral("/rede-XXXXXX"));
    ASSERT_TRUE(pasta.isValid());
    // QTemporaryDir gives access to the owner alone. The server may run as another user and must
    // be able to create and write the database file there, so group and others get full access.
    QFile::setPermissions(pasta.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther |
                                            QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup);
    {
        // The server makes the file, as an installation does once.
        db::ConnectParams p;
        // Server and path joined by a colon, the same separator SetUp gives the program, so both
        // sides name the same file.
        p.database = servidor + QStringLiteral(":") + pasta.filePath(QStringLiteral("TESSEL.FDB"));
        p.embedded = false;
        p.password = senha;
        auto c = db::Connection::create(p);
        c->execute(QStringLiteral("CREATE TABLE REDE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40))"));
    }

    TGlobal& g = Global();
    g.ModoRede = true;
    g.ServidorRede = servidor;
    g.SenhaBanco = senha;
    // Network mode sends the path of the current folder to the server. That works here because the
    // server runs on the same machine and sees the same folder.
    PastaAtual atual(pasta.path());
    TdmPrincipal dm;
    dm.AbreConexaoPrincipal();
    EXPECT_EQ(dm.modo(), ModoConexao::Rede);
    // The return value is the number of rows written. The name has accented letters so that
    // reading it back also checks the character set in both directions.
    EXPECT_EQ(dm.Conexao().execute(QStringLiteral("INSERT INTO REDE (ID, NOME) VALUES (?, ?)"),
                                   {qint64(1), QStringLiteral("São João")}),
              1);
    {
        db::Transaction t(dm.Conexao());
        db::Statement s(t, QStringLiteral("SELECT NOME FROM REDE WHERE ID = 1"));
        s.execute();
        ASSERT_TRUE(s.next());
        EXPECT_EQ(s.text(1), QStringLiteral("São João"));
    }
    // Lets go of the good connection, so the next attempt has to log in again and cannot lean on
    // the open one.
    dm.OrvelaConnection.reset();

    // A wrong password is refused by the server, with its own message.
    g.SenhaBanco = senha + QStringLiteral("x");
    try {
        dm.AbreConexaoPrincipal();
        ADD_FAILURE() << "the server accepted a wrong password";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::Connection) << e.what();
        // The wrong password is the right one plus a letter, so looking for the right one would
        // find either of them in the message.
        EXPECT_FALSE(MensagemFalhaConexao(e, dm.modo()).contains(senha));
    }
    {
        // Global() still holds the wrong password, so the parameters are built here from senha
        // instead of going through the program's own opening.
        db::ConnectParams p;
        p.database = servidor + QStringLiteral(":") + pasta.filePath(QStringLiteral("TESSEL.FDB"));
        p.embedded = false;
        p.password = senha;
        auto c = db::Connection::attach(p);
        c->execute(QStringLiteral("DROP TABLE REDE"));
    }
}

TEST(FolhaFixture, FillsAConsistentPeriodTheSameWayForTheSameSeed) {
    fixtures::FolhaDatabase banco;
    // The arguments are 25 people, the period 03/2019 and the seed 7.
    const fixtures::FolhaResumo r = fixtures::PreencheFolha(banco.connection(), {25, QStringLiteral("03"), QStringLiteral("2019"), 7});
    EXPECT_EQ(r.servidores, 25);
    // Equal to two events for each of the 25 people on average.
    EXPECT_GE(r.eventos, 50);

    db::Transaction t(banco.connection());
    // One pass gives the count and both totals: each CASE adds the value for its own type and 0
    // for the rest. The figures come from the table, so they check the summary that PreencheFolha
    // returned against what it really stored.
    db::Statement soma(t, QStringLiteral(
        "SELECT COUNT(*), SUM(CASE WHEN TIPO = 'C' THEN N_VALOR ELSE 0 END), SUM(CASE WHEN TIPO = 'D' THEN N_VALOR ELSE 0 END)"
        " FROM FINANCEIRO WHERE MES = :MES AND ANO = :ANO"));
    soma.bind(QStringLiteral("MES"), QStringLiteral("03"));
    soma.bind(QStringLiteral("ANO"), QStringLiteral("2019"));
    soma.execute();
    ASSERT_TRUE(soma.next());
    EXPECT_EQ(soma.integer(1), r.eventos);
    EXPECT_EQ(soma.decimal(2), r.totalProventos);
    EXPECT_EQ(soma.decimal(3), r.totalDescontos);

    // Every period row's net pay is its gross less its deductions, and matches its events.
    db::Statement linhas(t, QStringLiteral(
        "SELECT M.IDSERVIDOR FROM MENSAL M WHERE M.N_LIQUIDO <> M.N_BRUTO - M.N_DESCONTOS"
        " OR M.N_BRUTO <> (SELECT SUM(F.N_VALOR) FROM FINANCEIRO F WHERE F.IDSERVIDOR = M.IDSERVIDOR"
        "   AND F.MES = M.MES AND F.ANO = M.ANO AND F.TIPO = 'C')"));
    linhas.execute();
    // The query selects the rows that break a rule, so finding none is the success. The streamed
    // text is evaluated only on failure, when there is a row to read.
    EXPECT_FALSE(linhas.next()) << "inconsistent period row " << linhas.text(1).toStdString();

    fixtures::FolhaDatabase outro;
    // A second, separate database with the same arguments: the equal count and gross total show
    // that the content depends on the arguments and not on the database or on an earlier run.
    const fixtures::FolhaResumo r2 = fixtures::PreencheFolha(outro.connection(), {25, QStringLiteral("03"), QStringLiteral("2019"), 7});
    EXPECT_EQ(r2.eventos, r.eventos);
    EXPECT_EQ(r2.totalProventos, r.totalProventos);
}

}  // namespace

}  // namespace test_Conexao
