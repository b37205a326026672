// The engine's lock folder in the temporary folder: the user's own, closed to
// everyone else, and never one that another user (or a link) put there first.
// The owner is told by an injected check: the tests run as root, for whom no
// permission would refuse anything.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "core/PastaBloqueio.h"

namespace test_PastaBloqueio {

namespace {

// FIREBIRD_LOCK belongs to the whole process, so each test starts with it unset and gets the
// earlier value put back at the end; without this, one test's folder would be taken as given by
// the next.
class PastaBloqueio : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temporaria_.isValid());
        antes_ = qgetenv("FIREBIRD_LOCK");
        // qgetenv gives an empty array both for an unset variable and for one set to nothing; this
        // flag tells the two apart for TearDown.
        tinha_ = qEnvironmentVariableIsSet("FIREBIRD_LOCK");
        qunsetenv("FIREBIRD_LOCK");
    }
    void TearDown() override {
        if (tinha_) qputenv("FIREBIRD_LOCK", antes_);
        else qunsetenv("FIREBIRD_LOCK");
    }
    // The user 1234, and what the owner check answers for any path.
    OpcoesPastaBloqueio opcoes(std::optional<uid_t> dono = uid_t(1234)) const {
        return {temporaria_.path(), 1234, [dono](const QString&) { return dono; }};
    }
    // The name ends in the same user number that opcoes() hands over, 1234; change one without the
    // other and the tests look at a path nobody makes.
    QString pasta() const { return temporaria_.filePath(QStringLiteral("orvela-fblock-1234")); }
    static mode_t modo(const QString& p) {
        // lstat describes a link itself, not its target, and the zeroed struct gives mode 0 when
        // the path is missing. The mask drops the file type but keeps the setuid, setgid and
        // sticky bits.
        struct stat st {};
        ::lstat(QFile::encodeName(p).constData(), &st);
        return st.st_mode & 07777;
    }

    QTemporaryDir temporaria_;
    QByteArray antes_;
    bool tinha_ = false;
};

TEST_F(PastaBloqueio, MadeForTheUserAloneAndNamedToTheEngine) {
    const ResultadoPastaBloqueio r = PreparaPastaBloqueio(opcoes());
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.pasta, pasta());
    EXPECT_TRUE(QFileInfo(pasta()).isDir());
    EXPECT_EQ(modo(pasta()), mode_t(0700));
    EXPECT_EQ(qEnvironmentVariable("FIREBIRD_LOCK"), pasta());
}

TEST_F(PastaBloqueio, TheUsersOwnFolderLeftOpenIsClosed) {
    ASSERT_TRUE(QDir().mkpath(pasta()));
    // The umask can narrow what mkpath grants but does not touch chmod, so the folder is surely
    // 0777 before the call.
    ASSERT_EQ(::chmod(QFile::encodeName(pasta()).constData(), 0777), 0);
    const ResultadoPastaBloqueio r = PreparaPastaBloqueio(opcoes());
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(modo(pasta()), mode_t(0700));
    EXPECT_EQ(qEnvironmentVariable("FIREBIRD_LOCK"), pasta());
}

TEST_F(PastaBloqueio, AFolderThatIsNotTheUsersOwnIsRefusedAndLeftAsItWas) {
    const QString alvo = temporaria_.filePath(QStringLiteral("alvo"));
    ASSERT_TRUE(QDir().mkpath(alvo));
    const mode_t alvoAntes = modo(alvo);
    // An owner that cannot be read (nullopt) is refused with the same words as a foreign one. The
    // link and the plain file carry the right owner, so their refusal comes from the kind of entry
    // alone.
    const struct {
        const char* caso;
        std::function<void()> prepara;
        std::optional<uid_t> dono;
        const char* motivo;
    } casos[] = {
        {"de outro usuário", [&] { QDir().mkpath(pasta()); ::chmod(QFile::encodeName(pasta()).constData(), 0777); },
         uid_t(999), "pertence a outro usuário"},
        {"dono ilegível", [&] { QDir().mkpath(pasta()); ::chmod(QFile::encodeName(pasta()).constData(), 0777); },
         std::nullopt, "pertence a outro usuário"},
        {"um atalho", [&] { QFile::link(alvo, pasta()); }, uid_t(1234), "não é uma pasta"},
        {"um arquivo", [&] { QFile f(pasta()); f.open(QIODevice::WriteOnly); }, uid_t(1234), "não é uma pasta"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A link has to go before removeRecursively runs, which could otherwise empty the folder
        // it points to. On the first round there is nothing to remove and both calls do nothing.
        QFile::remove(pasta());
        QDir(pasta()).removeRecursively();
        c.prepara();
        const mode_t antes = modo(pasta());
        const ResultadoPastaBloqueio r = PreparaPastaBloqueio(opcoes(c.dono));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, QStringLiteral("Atenção, a pasta de bloqueio do banco de dados %1 %2; o programa não pode "
                                             "usá-la. Remova-a ou indique outra em FIREBIRD_LOCK.")
                                  .arg(pasta(), QString::fromUtf8(c.motivo)));
        EXPECT_FALSE(qEnvironmentVariableIsSet("FIREBIRD_LOCK"));
        EXPECT_EQ(modo(pasta()), antes);
        // A chmod on the link's path would land on its target, so the target's mode is compared
        // too.
        EXPECT_EQ(modo(alvo), alvoAntes);
    }
}

TEST_F(PastaBloqueio, ALockFolderNamedByTheEnvironmentIsLeftAlone) {
    qputenv("FIREBIRD_LOCK", "/algum/lugar");
    // Owner 999 would be refused if it were asked about; success shows that a value already in the
    // environment wins first.
    const ResultadoPastaBloqueio r = PreparaPastaBloqueio(opcoes(uid_t(999)));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.pasta, QStringLiteral("/algum/lugar"));
    EXPECT_FALSE(QFileInfo::exists(pasta()));
}

}  // namespace

}  // namespace test_PastaBloqueio
