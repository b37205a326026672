#pragma once
// The text files the program hands to banks and agencies: Windows-1252, CR LF
// after every line (the last one too), built whole in memory and committed in
// one step, readable by the owner only (they carry names, documents and bank
// accounts). A run that fails leaves the older file as it was and nothing new
// beside it.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

class QFileDevice;
class QSaveFile;

namespace textfile {

// The lines of one file, already encoded.
class Lines {
public:
    // Appends `line` and CR LF. A character Windows-1252 cannot hold refuses
    // the line (false; *refusal names `what` and the character) and leaves
    // the lines as they were.
    bool add(QStringView line, const QString& what = {}, QString* refusal = nullptr);
    const QByteArray& bytes() const { return bytes_; }
    int count() const { return count_; }
    void reserve(qsizetype bytes) { bytes_.reserve(bytes); }

private:
    QByteArray bytes_;
    int count_ = 0;
};

// The steps that touch the disk. The program uses the system's; tests put in
// one that fails a chosen write or rename. Each fills *error on failure.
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
// file with wider rights.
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

// A name component safe on every file system: drops \ / : * ? " < > | and
// control characters, trims trailing dots and blanks, keeps at most 80
// characters. May come out empty.
QString safeFileName(const QString& name);

}  // namespace textfile
