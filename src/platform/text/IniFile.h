#pragma once
// A read-only INI file with the lookup rules of the Windows profile functions:
// section and key names match without regard to case, names and values are
// trimmed, a value wrapped in matching quotes loses them, and the first
// occurrence of a section or key wins. Integers follow the classic profile
// reader: a value that is not an integer gives the caller's default.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class IniFile {
public:
    // A UTF-8 byte-order mark makes any of them UTF-8. Detect: UTF-8 when the
    // bytes are well-formed UTF-8 holding anything beyond ASCII (a file an
    // editor saved as UTF-8 without the mark), Windows-1252 otherwise.
    enum class Encoding { Windows1252, Utf8, Detect };

    IniFile() = default;

    // Reads and parses a file. False when it cannot be opened (missing,
    // unreadable); the file is then empty and every read gives its default.
    bool load(const QString& path, Encoding encoding, QString* error = nullptr);
    void parse(const QByteArray& bytes, Encoding encoding);
    // True when a UTF-8 file held bytes that are not UTF-8.
    bool hasDecodingErrors() const { return decodingErrors_; }

    // Names as first spelt in the file, in file order.
    QStringList sections() const;
    bool hasSection(const QString& section) const;
    QStringList keys(const QString& section) const;

    std::optional<QString> value(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    int readInteger(const QString& section, const QString& key, int def) const;
    // An integer; any value but 0 is true.
    bool readBool(const QString& section, const QString& key, bool def) const;

    // "12", "-3", "+4", "$1F", "0x1f"; empty when the text is no 32-bit integer.
    static std::optional<int> toInteger(const QString& text);

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QVector<Entry> entries;
        QHash<QString, int> index;  // folded key -> position in entries
    };
    const Section* find(const QString& section) const;

    QVector<Section> sections_;
    QHash<QString, int> sectionIndex_;  // folded name -> position in sections_
    bool decodingErrors_ = false;
};
