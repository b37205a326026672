/*
 * Checks how lines of text become Windows-1252 bytes and how those bytes reach the disk, one file
 * or a set at a time. Saving goes through a sink with three steps, write, commit and rename; the
 * two sinks defined here override them to fail at a chosen point and pass other calls on to the
 * real one. After a failure the tests look at the folder itself: older content, rights and the
 * list of entries must be as before. Further tests cover the reasons shown to the clerk, the
 * cleaning of file names and the clock that can be fixed to a moment.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cerrno>
#include <sys/stat.h>

#include "platform/text/Clock.h"
#include "platform/text/TextFile.h"

namespace test_TextFile {

namespace {

// A file that cannot be opened gives a marker text, so that it is not mistaken for an empty one.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Puts an older file in place without the code under test. The rights are set by chmod after
// closing, which makes them exact whatever the umask of the process. An assertion that fails here
// ends this helper and not the test that called it.
void writeRaw(const QString& path, const QByteArray& bytes, mode_t mode) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// The mask drops the file type and leaves the permission bits. A path that cannot be examined
// gives 0, which equals none of the modes the tests expect.
mode_t modeOf(const QString& path) {
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

// Hidden and system entries are included so that a leftover temporary file shows up. Folders are
// not listed, so a test about folders has to ask QDir itself.
QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Fails the n-th write (a short write: half the bytes reach the disk first),
// the n-th commit of a single file, or the n-th rename (counting from 1).
class FailingSink : public textfile::FileSink {
public:
    // Zero means never: the counters are raised before they are compared, so the first call is
    // already 1.
    int failWrite = 0, failCommit = 0, failRename = 0;
    // The counters run for the life of the sink, across all files of a set. A new sink is needed
    // for each case.
    int writes = 0, commits = 0, renames = 0;

    // Half the bytes go into the file before the failure, so the caller has a partly written
    // temporary to clean up and not an empty one.
    bool writeAll(QFileDevice& file, const QByteArray& bytes, QString* error) override {
        if (++writes == failWrite) {
            file.write(bytes.left(bytes.size() / 2));
            *error = QStringLiteral("disco cheio");
            return false;
        }
        return FileSink::writeAll(file, bytes, error);
    }
    // Returns without touching the QSaveFile. Being uncommitted, it discards its temporary when
    // destroyed and the target stays as it was.
    bool commit(QSaveFile& file, QString* error) override {
        if (++commits == failCommit) {
            *error = QStringLiteral("falha ao renomear");
            return false;
        }
        return FileSink::commit(file, error);
    }
    // A call without an error pointer is not counted either, since the test of the pointer comes
    // first. The number in failRename therefore counts forward renames alone.
    bool rename(const QString& from, const QString& to, QString* error) override {
        if (error && ++renames == failRename) {   // undo's renames (no error wanted) are never failed
            *error = QStringLiteral("falha ao renomear");
            return false;
        }
        return FileSink::rename(from, to, error);
    }
};

}  // namespace

// In this code page Ã is the byte C3 and the euro sign 80, one byte for each character. An empty
// line still counts and is written as a bare CR LF.
TEST(TextFile, LinesAreWindows1252WithCrLfAfterEveryLineTheLastToo) {
    textfile::Lines lines;
    ASSERT_TRUE(lines.add(u"SÃO JOÃO"));
    ASSERT_TRUE(lines.add(u""));
    ASSERT_TRUE(lines.add(u"€ fim"));
    EXPECT_EQ(lines.count(), 3);
    EXPECT_EQ(lines.bytes(), QByteArray("S\xC3O JO\xC3O\r\n\r\n\x80 fim\r\n"));

    QString why;
    EXPECT_FALSE(lines.add(QStringLiteral("Łódź"), QStringLiteral("NOME do servidor 00000004"), &why));
    EXPECT_EQ(why, QString::fromUtf8("NOME do servidor 00000004: o caractere “Ł” (U+0141) não existe em Windows-1252"));
    // A refused line adds nothing, neither to the count nor to the bytes, so the caller may
    // correct it and go on.
    EXPECT_EQ(lines.count(), 3);
    EXPECT_EQ(lines.bytes(), QByteArray("S\xC3O JO\xC3O\r\n\r\n\x80 fim\r\n"));
    EXPECT_FALSE(lines.add(QStringLiteral("x Ł"), {}, &why));
    EXPECT_TRUE(why.startsWith("linha 4: ")) << why.toStdString();
}

// No control character reaches a line: a line break would split a record,
// a tab or a NUL land in it raw. The delimited writer's quoted cells are the
// one place CR, LF and tab may go.
TEST(TextFile, LinesRefuseAControlCharacterNamingTheLine) {
    struct C {
        const char* what;
        QString line;
        const char* reason;
        bool inQuotedCells;   // a line of a spreadsheet file takes it
    } cases[] = {
        {"LF", QStringLiteral("ANA\nLIMA"), "contém uma quebra de linha", true},
        {"CR", QStringLiteral("ANA\rLIMA"), "contém uma quebra de linha", true},
        {"tab", QStringLiteral("ANA\tLIMA"), "contém uma tabulação", true},
        {"NUL", QString::fromUtf16(u"ANA\0LIMA", 8), "contém um caractere de controle (U+0000)", false},
        {"DEL", QStringLiteral("ANA\x7F" "LIMA"), "contém um caractere de controle (U+007F)", false},
        {"ESC after an accent", QString::fromUtf8("JOSÉ\x1B"), "contém um caractere de controle (U+001B)", false},
        {"VT past eight characters", QStringLiteral("0123456789\x0B"), "contém um caractere de controle (U+000B)", false},
    };
    for (const C& c : cases) {
        textfile::Lines lines;
        ASSERT_TRUE(lines.add(u"HEADER"));
        QString why;
        EXPECT_FALSE(lines.add(c.line, QStringLiteral("NOME do servidor 00000004"), &why)) << c.what;
        EXPECT_EQ(why, QString::fromUtf8("NOME do servidor 00000004: ") + QString::fromUtf8(c.reason)) << c.what;
        EXPECT_FALSE(lines.add(c.line, {}, &why)) << c.what;
        EXPECT_TRUE(why.startsWith("linha 2: ")) << why.toStdString();
        EXPECT_EQ(lines.count(), 1) << c.what;
        EXPECT_EQ(lines.bytes(), QByteArray("HEADER\r\n")) << c.what;

        // The same sample goes to a writer whose cells may hold breaks. CR, LF and tab then pass
        // unchanged; NUL and the other control characters are still refused and leave no bytes
        // behind.
        textfile::Lines cells(textfile::Lines::Breaks::QuotedInCells);
        EXPECT_EQ(cells.add(c.line), c.inQuotedCells) << c.what;
        if (c.inQuotedCells) EXPECT_EQ(cells.bytes(), c.line.toLatin1() + "\r\n") << c.what;
        else EXPECT_TRUE(cells.bytes().isEmpty()) << c.what;
    }
    // Every printable character passes, the code page's own letters too.
    QString printable;
    // From the blank to the tilde; 7F is left out because it is the control character DEL, refused
    // above.
    for (char16_t c = 0x20; c < 0x7F; ++c) printable += QChar(c);
    textfile::Lines lines;
    // The four added characters lie outside ASCII. The last two have Unicode codes above FF and
    // yet a single byte here, 8C and 80, so a plain Latin-1 conversion would lose them.
    ASSERT_TRUE(lines.add(printable + QString::fromUtf8("ÀÿŒ€")));
    EXPECT_EQ(lines.bytes(), printable.toLatin1() + "\xC0\xFF\x8C\x80\r\n");
}

TEST(TextFile, SaveWritesOwnerOnlyEvenOverAnOlderFileWithWiderRights) {
    QTemporaryDir dir;
    const QString path = dir.filePath("CNAB240.REM");
    ASSERT_TRUE(textfile::save(path, "novo\r\n"));
    EXPECT_EQ(readAll(path), "novo\r\n");
    EXPECT_EQ(modeOf(path), mode_t(0600));

    // The older file can be read by group and others. The new content must not take over those
    // rights when it replaces the file.
    writeRaw(path, "velho\r\n", 0644);
    ASSERT_TRUE(textfile::save(path, "outro\r\n"));
    EXPECT_EQ(readAll(path), "outro\r\n");
    EXPECT_EQ(modeOf(path), mode_t(0600));
    EXPECT_EQ(entries(dir.path()), QStringList{"CNAB240.REM"});
}

TEST(TextFile, AFailedSaveLeavesTheOlderFileWholeAndNoTemporary) {
    // One case breaks off in the middle of the writing, the other after all bytes are written but
    // before the file takes its final name.
    struct C {
        const char* what;
        int failWrite, failCommit;
    } cases[] = {{"write", 1, 0}, {"rename (commit)", 0, 1}};
    for (const C& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("CNAB240.REM");
        writeRaw(path, "velho\r\n", 0644);
        FailingSink sink;
        sink.failWrite = c.failWrite;
        sink.failCommit = c.failCommit;
        // With 5000 bytes to write, the failing write leaves 2500 behind in the temporary file.
        const textfile::Outcome o = textfile::save(path, QByteArray(5000, 'x'), sink);
        EXPECT_FALSE(o) << c.what;
        EXPECT_EQ(o.path, path);
        EXPECT_TRUE(o.error.startsWith(QString::fromUtf8("Não foi possível gravar o arquivo ") + path)) << o.error.toStdString();
        EXPECT_EQ(readAll(path), "velho\r\n") << c.what;
        // The rights tell the untouched file from one that was written again with the old content,
        // which would have come out as 0600.
        EXPECT_EQ(modeOf(path), mode_t(0644)) << c.what;
        EXPECT_EQ(entries(dir.path()), QStringList{"CNAB240.REM"}) << c.what;
    }
}

namespace {

// Fails the chosen step as the system would: errno set, the system's text.
class SystemFailure : public textfile::FileSink {
public:
    // One step fails on every call and the other two work as usual, unlike the sink above, which
    // counts calls.
    enum Step { Write, Commit, Rename } step = Write;
    int errnum = 0;
    QString text;

    // Fails before writing anything; what matters in these tests is the reason given, not the
    // state of the temporary file.
    bool writeAll(QFileDevice& file, const QByteArray& bytes, QString* error) override {
        if (step == Write) return fail(error);
        return FileSink::writeAll(file, bytes, error);
    }
    bool commit(QSaveFile& file, QString* error) override {
        if (step == Commit) return fail(error);
        return FileSink::commit(file, error);
    }
    // As in the sink above, a rename that wants no error text is part of an undo and goes through,
    // so that the older file can be put back.
    bool rename(const QString& from, const QString& to, QString* error) override {
        if (step == Rename && error) return fail(error);
        return FileSink::rename(from, to, error);
    }

private:
    // errno is set last, right before returning, because the text assignment or another library
    // call could change it. The caller is expected to read it at once.
    bool fail(QString* error) {
        *error = text;
        errno = errnum;
        return false;
    }
};

}  // namespace

// The clerk reads why the file was not written in Portuguese; the system's
// text stays only where no reason is known ("Unknown error" was all a full
// disk gave).
TEST(TextFile, AFailedSaveSaysWhyInPortuguese) {
    // Several codes share one sentence, as a clerk would do the same about a full disk and a
    // used-up quota. A code without a sentence of its own gives its number, 9 for EBADF on Linux,
    // and with no code at all the sink's text is kept.
    struct C {
        int errnum;
        const char* system;
        const char* reason;
    } cases[] = {
        {ENOSPC, "Unknown error", "o disco está cheio"},
        {EDQUOT, "Disk quota exceeded", "o disco está cheio"},
        {ENOENT, "No such file or directory", "a pasta não existe"},
        {EACCES, "Permission denied", "sem permissão para gravar na pasta"},
        {EPERM, "Operation not permitted", "sem permissão para gravar na pasta"},
        {EROFS, "Read-only file system", "o disco só permite leitura"},
        {EINVAL, "Invalid argument", "o nome do arquivo não é permitido"},
        {ENAMETOOLONG, "File name too long", "o nome do arquivo não é permitido"},
        {EIO, "Input/output error", "falha de leitura ou gravação no disco"},
        {EISDIR, "Is a directory", "já existe uma pasta com esse nome"},
        {EBUSY, "Device or resource busy", "o arquivo está em uso"},
        {EBADF, "Bad file descriptor", "erro do sistema (código 9)"},
        {0, "disco cheio", "disco cheio"},   // a sink's own reason stands
    };
    // Each of the 13 reasons is tried at each of the three steps, since a step that read errno too
    // late or not at all would lose it there alone.
    for (const SystemFailure::Step step : {SystemFailure::Write, SystemFailure::Commit, SystemFailure::Rename}) {
        for (const C& c : cases) {
            QTemporaryDir dir;
            const QString path = dir.filePath("SEFIP.RE");
            writeRaw(path, "velho\r\n", 0600);
            SystemFailure sink;
            sink.step = step;
            sink.errnum = c.errnum;
            sink.text = QString::fromUtf8(c.system);
            // A single file has no rename of its own, a set no commit.
            const textfile::Outcome o = step == SystemFailure::Rename ? textfile::saveAll({{path, "novo\r\n"}}, sink)
                                                                      : textfile::save(path, "novo\r\n", sink);
            ASSERT_FALSE(o) << c.system;
            EXPECT_EQ(o.error, QString::fromUtf8("Não foi possível gravar o arquivo %1: %2").arg(path, QString::fromUtf8(c.reason)))
                << step << " " << c.system;
            EXPECT_EQ(readAll(path), "velho\r\n") << c.system;
            EXPECT_EQ(entries(dir.path()), QStringList{"SEFIP.RE"}) << c.system;
            // Writing is the step that both ways of saving go through with this sink, so for the
            // same failure they must give the same sentence.
            if (step == SystemFailure::Write) {
                const textfile::Outcome set = textfile::saveAll({{path, "novo\r\n"}}, sink);
                ASSERT_FALSE(set);
                EXPECT_EQ(set.error, o.error);
                EXPECT_EQ(entries(dir.path()), QStringList{"SEFIP.RE"}) << c.system;
            }
        }
    }
    // What the system itself answers for a folder that does not exist and a
    // name longer than a file system takes (neither depends on the rights).
    QTemporaryDir dir;
    // These go through the real system, without a failing sink, and show that errno survives from
    // the actual call up to the message.
    const QString semPasta = dir.filePath("nao_existe/SEFIP.RE");
    EXPECT_EQ(textfile::save(semPasta, "x").error,
              QString::fromUtf8("Não foi possível gravar o arquivo %1: a pasta não existe").arg(semPasta));
    EXPECT_EQ(textfile::saveAll({{semPasta, "x"}}).error,
              QString::fromUtf8("Não foi possível gravar o arquivo %1: a pasta não existe").arg(semPasta));
    // The name has 303 characters, past the 255 that common file systems accept for one name.
    const QString longo = dir.filePath(QString(300, QLatin1Char('A')) + ".RE");
    EXPECT_EQ(textfile::save(longo, "x").error,
              QString::fromUtf8("Não foi possível gravar o arquivo %1: o nome do arquivo não é permitido").arg(longo));
    EXPECT_TRUE(entries(dir.path()).isEmpty());
}

// Without an errno the file's kind gives the reason; the system's English
// text never reaches the clerk. QFile itself refuses to rename onto a name
// that exists, with no errno at all.
TEST(TextFile, AReasonWithoutErrnoComesFromTheKindInPortuguese) {
    struct C {
        QFileDevice::FileError kind;
        const char* system;
        const char* reason;
    } cases[] = {
        {QFileDevice::OpenError, "Filename refers to a directory", "o arquivo não pôde ser aberto"},
        {QFileDevice::WriteError, "Write error", "falha ao gravar no disco"},
        {QFileDevice::RenameError, "Destination file exists", "o arquivo não pôde ser renomeado"},
        {QFileDevice::FatalError, "Fatal error", "erro do sistema sem causa informada"},
        {QFileDevice::UnspecifiedError, "Unknown error", "erro do sistema sem causa informada"},
    };
    // The second argument is the errno, 0 here, so the kind of error has to decide.
    for (const C& c : cases)
        EXPECT_EQ(textfile::failureReason(c.kind, 0, QString::fromUtf8(c.system)), QString::fromUtf8(c.reason)) << c.system;

    // Both names exist, so the real sink's rename must refuse and fill in the reason by itself.
    QTemporaryDir dir;
    writeRaw(dir.filePath("a.REM"), "a", 0600);
    writeRaw(dir.filePath("b.REM"), "b", 0600);
    QString why;
    EXPECT_FALSE(textfile::systemSink().rename(dir.filePath("a.REM"), dir.filePath("b.REM"), &why));
    EXPECT_EQ(why, QString::fromUtf8("o arquivo não pôde ser renomeado"));
}

// A folder under the file's name: QSaveFile gave Qt's English text, and a set
// put the folder aside, wrote a file under its name and left the folder
// renamed beside it. Both refuse it now and touch nothing.
TEST(TextFile, AFolderUnderTheTargetsNameIsRefusedAndLeftAsItWas) {
    // The folder is tried empty and filled because a plain rename or removal may succeed on an
    // empty folder and fail on one with content.
    struct C {
        const char* what;
        bool set;            // saveAll, with a good file before the folder
        bool folderHolds;    // the folder holds a file of its own
    } cases[] = {
        {"save, empty folder", false, false},
        {"save, folder with a file", false, true},
        {"saveAll, empty folder", true, false},
        {"saveAll, folder with a file", true, true},
    };
    for (const C& c : cases) {
        QTemporaryDir dir;
        const QString pasta = dir.filePath("SEFIP.RE");
        ASSERT_TRUE(QDir().mkdir(pasta));
        if (c.folderHolds) writeRaw(QDir(pasta).filePath("guardado.txt"), "guardado", 0600);
        // In the set a good file comes before the folder. It must not appear afterwards, and the
        // error must name the folder and not the first file.
        const textfile::Outcome o = c.set ? textfile::saveAll({{dir.filePath("a.REM"), "a"}, {pasta, "novo\r\n"}})
                                          : textfile::save(pasta, "novo\r\n");
        EXPECT_FALSE(o) << c.what;
        EXPECT_EQ(o.path, pasta) << c.what;
        EXPECT_EQ(o.error, QString::fromUtf8("Não foi possível gravar o arquivo %1: já existe uma pasta com esse nome").arg(pasta))
            << c.what;
        // Asks for folders too, which the entries helper leaves out, so that a folder renamed and
        // left beside the target would be seen.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{"SEFIP.RE"})
            << c.what;
        EXPECT_TRUE(QFileInfo(pasta).isDir()) << c.what;
        if (c.folderHolds) EXPECT_EQ(readAll(QDir(pasta).filePath("guardado.txt")), "guardado") << c.what;
    }
}

// The folder part of the path is itself a file, so nothing can be created under it. The wording of
// the reason is left open; a reason must be there and the file in the way must keep its content.
TEST(TextFile, ATargetWhoseParentIsARegularFileIsRefused) {
    QTemporaryDir dir;
    writeRaw(dir.filePath("pasta"), "sou arquivo", 0644);
    const textfile::Outcome o = textfile::save(dir.filePath("pasta/CNAB240.REM"), "x\r\n");
    EXPECT_FALSE(o);
    EXPECT_FALSE(o.error.isEmpty());
    EXPECT_EQ(readAll(dir.filePath("pasta")), "sou arquivo");
    EXPECT_EQ(entries(dir.path()), QStringList{"pasta"});

    // The first file could be written without trouble, yet the set is refused as a whole and a.REM
    // must not stay behind.
    const textfile::Outcome set = textfile::saveAll({{dir.filePath("a.REM"), "a"}, {dir.filePath("pasta/b.REM"), "b"}});
    EXPECT_FALSE(set);
    EXPECT_EQ(set.path, dir.filePath("pasta/b.REM"));
    EXPECT_EQ(entries(dir.path()), QStringList{"pasta"});
}

TEST(TextFile, ASetCommitsWholeReplacingOlderFiles) {
    QTemporaryDir dir;
    const QString a = dir.filePath("FP1006000006.REM"), b = dir.filePath("FP1006000007.REM"),
                  c = dir.filePath("FP1006000008.REM");
    // One of the three targets exists beforehand, so the set mixes replacing a file with creating
    // new ones.
    writeRaw(b, "velho b", 0644);
    ASSERT_TRUE(textfile::saveAll({{a, "novo a"}, {b, "novo b"}, {c, "novo c"}}));
    EXPECT_EQ(readAll(a), "novo a");
    EXPECT_EQ(readAll(b), "novo b");
    EXPECT_EQ(readAll(c), "novo c");
    for (const QString& p : {a, b, c}) EXPECT_EQ(modeOf(p), mode_t(0600)) << p.toStdString();
    // Exactly the three targets remain: the older file put aside during the exchange has to be
    // removed once the set is in place.
    EXPECT_EQ(entries(dir.path()), (QStringList{"FP1006000006.REM", "FP1006000007.REM", "FP1006000008.REM"}));
}

TEST(TextFile, ASetThatFailsLeavesEveryOlderFileWholeAndNoNewOne) {
    // With a and c existing and b new, the renames run: 1 a aside, 2 new a in, 3 new b in, 4 c
    // aside, 5 new c in. The numbers in the cases follow this order and change if the files or the
    // sequence do.
    struct C {
        const char* what;
        int failWrite, failRename;
        int failingFile;   // 0-based
    } cases[] = {
        {"third write", 3, 0, 2},
        {"first rename (an older file aside)", 0, 1, 0},
        {"second rename (the first new file into place)", 0, 2, 0},
        {"fourth rename (the second older file aside)", 0, 4, 2},
        {"last rename", 0, 5, 2},
    };
    for (const C& c : cases) {
        QTemporaryDir dir;
        const QString a = dir.filePath("a.REM"), b = dir.filePath("b.REM"), n = dir.filePath("c.REM");
        // The two older files get different rights, so that putting them back with the wrong mode,
        // or one in place of the other, is noticed.
        writeRaw(a, "velho a", 0644);
        writeRaw(n, "velho c", 0640);
        FailingSink sink;
        sink.failWrite = c.failWrite;
        sink.failRename = c.failRename;
        const textfile::Outcome o = textfile::saveAll({{a, "novo a"}, {b, "novo b"}, {n, "novo c"}}, sink);
        ASSERT_FALSE(o) << c.what;
        // The outcome names the file at which the set stopped, not the first of the set or one
        // already in place.
        EXPECT_EQ(o.path, (QStringList{a, b, n}[c.failingFile])) << c.what;
        EXPECT_EQ(readAll(a), "velho a") << c.what;
        EXPECT_EQ(readAll(n), "velho c") << c.what;
        EXPECT_EQ(modeOf(a), mode_t(0644)) << c.what;
        EXPECT_EQ(modeOf(n), mode_t(0640)) << c.what;
        // b had no older version, so undoing it means removing it; a and c are back under their
        // own names and nothing put aside is left.
        EXPECT_EQ(entries(dir.path()), (QStringList{"a.REM", "c.REM"})) << c.what;
    }
}

TEST(TextFile, SafeFileName) {
    // Characters that are special in paths are dropped, not replaced, and so are control
    // characters. Accents and inner blanks stay. Dots and blanks are cut at the end but kept at
    // the start, so a name of dots alone becomes empty and the caller must be ready for that.
    struct C {
        const char* in;
        const char* out;
    } cases[] = {
        {"SAUDE/PSF", "SAUDEPSF"},
        {"..\\X", "..X"},
        {"A:B*C?D\"E<F>G|H", "ABCDEFGH"},
        {"SECRETARIA DE SAÚDE", "SECRETARIA DE SAÚDE"},
        {"ESCOLA. . ", "ESCOLA"},
        {"TAB\tE\nLINHA\x7F", "TABELINHA"},
        {"...", ""},
        {"", ""},
    };
    for (const C& c : cases)
        EXPECT_EQ(textfile::safeFileName(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    // A long name is cut to 80 characters.
    EXPECT_EQ(textfile::safeFileName(QString(100, QLatin1Char('A'))).size(), 80);
    // The text has 81 characters. Cutting at 80 leaves 79 letters and a blank, which must go too,
    // so the end is trimmed after the cut and not just before it.
    EXPECT_EQ(textfile::safeFileName(QString(79, QLatin1Char('A')) + " B"), QString(79, QLatin1Char('A')));
}

TEST(Clock, AGuardFixesTheMomentAndNestedGuardsUnwind) {
    const QDateTime first(QDate(2019, 6, 5), QTime(10, 30, 15));
    const QDateTime second(QDate(2020, 1, 2), QTime(3, 4, 5));
    {
        // The guard needs a name: an unnamed one would be destroyed at the end of the statement
        // and the clock would run again at once.
        Clock::Fixed g(first);
        EXPECT_EQ(Clock::now(), first);
        {
            Clock::Fixed h(second);
            EXPECT_EQ(Clock::now(), second);
        }
        // Leaving the inner block brings back the moment of the outer guard, not the real time.
        EXPECT_EQ(Clock::now(), first);
    }
    // With both guards gone the clock follows the system again; five seconds allow for a slow
    // machine between the two readings.
    EXPECT_LE(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())), 5);
}

}  // namespace test_TextFile
