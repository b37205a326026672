/*
 * Turns the bytes of an INI file into ordered sections and entries, then answers lookups from
 * memory. load reads the file and hands its bytes to parse, which decodes them and fills sections_
 * together with the hashes that map folded names to positions. Lookups go through find and value,
 * which fold names the same way parse did, and the typed readers fall back to the caller's
 * default.
 */
#include "platform/text/IniFile.h"

#include <QFile>
#include <QStringDecoder>
#include <limits>

#include "platform/text/Cp1252.h"
#include "platform/text/Utf8.h"

namespace {

// Stored keys and looked-up names must both pass through here, or a match would depend on case and
// outer spaces.
QString fold(const QString& name) { return name.trimmed().toCaseFolded(); }

QString unquote(const QString& v) {
    // The length test keeps a lone quote character from counting as both ends of a pair. Only one
    // layer comes off.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

}  // namespace

bool IniFile::load(const QString& path, Encoding encoding, QString* error) {
    // Cleared before opening, because a failed open returns without reaching parse and would leave
    // the previous file's data readable.
    sections_.clear();
    sectionIndex_.clear();
    decodingErrors_ = false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = f.errorString();
        return false;
    }
    parse(f.readAll(), encoding);
    return true;
}

void IniFile::parse(const QByteArray& raw, Encoding encoding) {
    sections_.clear();
    sectionIndex_.clear();
    decodingErrors_ = false;

    static const QByteArray bom("\xEF\xBB\xBF");
    QString text;
    // A file saved with a UTF-8 mark is UTF-8 whatever the caller expected.
    // Many editors write UTF-8 without the mark, which only the bytes tell.
    if (encoding == Encoding::Utf8 || raw.startsWith(bom) ||
        (encoding == Encoding::Detect && utf8::holdsUtf8Text(raw))) {
        QStringDecoder dec(QStringDecoder::Utf8);
        text = dec.decode(raw.startsWith(bom) ? raw.mid(bom.size()) : raw);
        decodingErrors_ = dec.hasError();
    } else {
        text = cp1252::decode(raw);
    }

    int current = -1;  // lines before the first section belong to none
    bool currentIsDuplicate = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& rawLine : lines) {
        // Trimming also removes the CR that splitting on LF leaves at the end of a Windows line.
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // With no closing bracket the length is -1 and mid takes the rest of the line, so
            // "[Main" still opens Main.
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            const QString key = fold(name);
            auto it = sectionIndex_.constFind(key);
            if (it != sectionIndex_.constEnd()) {
                // A repeated section is never reached by a lookup.
                current = -1;
                currentIsDuplicate = true;
            } else {
                sections_.push_back(Section{name, {}, {}});
                current = static_cast<int>(sections_.size() - 1);
                sectionIndex_.insert(key, current);
                currentIsDuplicate = false;
            }
            continue;
        }
        if (current < 0 || currentIsDuplicate) continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0) continue;
        const QString key = line.left(eq).trimmed();
        if (key.isEmpty()) continue;
        Section& s = sections_[current];
        const QString k = fold(key);
        if (s.index.contains(k)) continue;
        // The first "=" splits the line, so later ones stay in the value. Trimming comes before
        // unquoting, which lets spaces inside the quotes survive.
        s.entries.push_back(Entry{key, unquote(line.mid(eq + 1).trimmed())});
        s.index.insert(k, static_cast<int>(s.entries.size() - 1));
    }
}

const IniFile::Section* IniFile::find(const QString& section) const {
    auto it = sectionIndex_.constFind(fold(section));
    // The pointer leads into sections_, so it holds only until the next load or parse.
    return it == sectionIndex_.constEnd() ? nullptr : &sections_[*it];
}

QStringList IniFile::sections() const {
    QStringList r;
    for (const Section& s : sections_) r << s.name;
    return r;
}

bool IniFile::hasSection(const QString& section) const { return find(section) != nullptr; }

QStringList IniFile::keys(const QString& section) const {
    QStringList r;
    if (const Section* s = find(section))
        for (const Entry& e : s->entries) r << e.key;
    return r;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    const Section* s = find(section);
    if (!s) return std::nullopt;
    auto it = s->index.constFind(fold(key));
    if (it == s->index.constEnd()) return std::nullopt;
    return s->entries[*it].value;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    return value(section, key).value_or(def);
}

std::optional<int> IniFile::toInteger(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        negative = t[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < t.size() && t[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // A sign or a hex prefix with no digits after it, such as "-" or "0x", is no number.
    if (i >= t.size()) return std::nullopt;
    long long v = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        int digit;
        if (c >= u'0' && c <= u'9') digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f') digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F') digit = c - u'A' + 10;
        else return std::nullopt;
        v = v * base + digit;
        // Checking after each digit keeps the next multiplication within long long, however long
        // the text. One past the int maximum passes here because "-2147483648" reaches 2147483648
        // before its sign is applied; the range test after the loop refuses it when positive.
        if (v > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return std::nullopt;
    return static_cast<int>(v);
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    const std::optional<QString> v = value(section, key);
    if (!v) return def;
    return toInteger(*v).value_or(def);
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}
