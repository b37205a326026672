#pragma once
// The text files the program hands to banks and agencies: Windows-1252, CR LF
// after every line (the last one too), built whole in memory and committed in
// one step, readable by the owner only (they carry names, documents and bank
// accounts). A run that fails leaves the older file as it was and nothing new
// beside it.
#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringView>
#include <vector>

#include "platform/text/Cp1252.h"

class QSaveFile;

namespace textfile {

// The first character a record cannot carry: a control character or one
// Windows-1252 lacks (index -1 when every character can go). One pass, the
// printable ASCII that makes up nearly all of a file taken eight at a time.
cp1252::Unmappable firstUnwritable(QStringView text);

// Why a value holding control character `c` is refused: "contém uma quebra
// de linha", "contém uma tabulação", "contém um caractere de controle (U+0000)".
QString controlReason(char32_t c);
// Why a value holding `c`, as firstUnwritable found it, is refused: its
// controlReason, or "o caractere “Ł” (U+0141) não existe em Windows-1252".
QString unwritableReason(char32_t c);

// `text` with each control character made a blank, to quote it in a message
// (a line break or a NUL would cut the message where it stands).
QString shown(QStringView text);

// The lines of one file, already encoded.
class Lines {
public:
    // What a line may hold besides printable text. The delimited writer puts
    // CR, LF and tab into a line only inside a quoted cell, where a
    // spreadsheet reads them as part of the cell.
    enum class Breaks { Refused, QuotedInCells };
    explicit Lines(Breaks breaks = Breaks::Refused) : breaks_(breaks) {}

    // Appends `line` and CR LF. A control character, or a character
    // Windows-1252 cannot hold, refuses the line (false; *refusal names `what`
    // and the character) and leaves the lines as they were.
    bool add(QStringView line, const QString& what = {}, QString* refusal = nullptr);
    const QByteArray& bytes() const { return bytes_; }
    int count() const { return count_; }
    void reserve(qsizetype bytes) { bytes_.reserve(bytes); }

private:
    QByteArray bytes_;
    int count_ = 0;
    Breaks breaks_ = Breaks::Refused;
};

// The steps that touch the disk. The program uses the system's; tests put in
// one that fails a chosen write or rename. Each fills *error on failure with
// the system's text and leaves errno as the failing call set it: save() and
// saveAll() tell the clerk the reason from errno and the file's error kind,
// in Portuguese, and a sink's own text as it stands when there is neither
// (the system's rename, which has no file kind to give, puts the reason of a
// refusal without errno there itself).
class FileSink {
public:
    virtual ~FileSink() = default;
    virtual bool writeAll(QFileDevice& file, const QByteArray& bytes, QString* error);
    virtual bool commit(QSaveFile& file, QString* error);
    // Never over an existing file.
    virtual bool rename(const QString& from, const QString& to, QString* error);
    virtual bool remove(const QString& path);
};
FileSink& systemSink();

struct Outcome {
    bool ok = true;
    QString path;    // the file that failed
    QString error;   // the user's message
    explicit operator bool() const { return ok; }
};

// A file's bytes built whole in memory by a writer, or the refusal that
// stopped it before any file was touched.
struct Gerado {
    QByteArray bytes;
    QString recusa;   // the whole message; empty when the file was made
    explicit operator bool() const { return recusa.isEmpty(); }
};

// One file, whole or not at all (QSaveFile), mode 0600 even over an older
// file with wider rights. A folder under the target's name is refused, here
// and in saveAll, and left as it was.
Outcome save(const QString& path, const QByteArray& bytes, FileSink& sink = systemSink());

struct Pending {
    QString path;
    QByteArray bytes;
};
// A set of files that stands or falls together: each is written to a
// temporary beside its target, and only when all are written are they renamed
// into place, the files they replace kept aside until the last rename. Any
// failure puts every older file back, leaves no new file and no temporary, and
// names the file that failed.
Outcome saveAll(const std::vector<Pending>& files, FileSink& sink = systemSink());

// Why a file could not be written, for the clerk, always in Portuguese: the
// disk full, the folder missing, no permission, a name the system does not
// allow, a folder under the file's name, and so on; an errno with no reading
// of its own gives "erro do sistema (código N)", never the system's English
// text. `kind` is the file's error (NoError when there is no file), `errnum`
// the errno of the failing call (0 when unknown); the errno wins. With neither
// a kind nor an errno, `systemText` itself: the caller's own text (a test
// sink's, say) then stands.
QString failureReason(QFileDevice::FileError kind, int errnum, const QString& systemText);

// A name component safe on every file system: drops \ / : * ? " < > | and
// control characters, trims trailing dots and blanks, keeps at most 80
// characters. May come out empty.
QString safeFileName(const QString& name);

}  // namespace textfile
