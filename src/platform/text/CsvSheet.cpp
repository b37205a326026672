#include "platform/text/CsvSheet.h"

#include <QFile>
#include <algorithm>
#include <QStringDecoder>
#include <stdexcept>

#include "platform/text/Cp1252.h"
#include "platform/text/Utf8.h"

namespace {

constexpr int kMaxColumn = 16384;   // "XFD", the widest sheet a spreadsheet keeps

bool isBreak(QChar c) { return c == u'\n' || c == u'\r'; }

// C0 and C1 controls and DEL; tab is a cell's own text, CR and LF end records.
bool isRefusedControl(QChar c) {
    // Printable ASCII, nearly every character of a sheet, needs no table look-up.
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F) return false;
    return c.category() == QChar::Other_Control && c != u'\t' && !isBreak(c);
}

bool isBlankLine(QStringView line) {
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c.isSpace(); });
}

// ";" when the first non-blank line has one outside quotes, "," otherwise. A
// quote opens quoted text only at the start of a field, as in the parser
// below; both candidates count as field starts here.
QChar detectSeparator(QStringView text) {
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !isBreak(text[end])) ++end;
        if (!isBlankLine(text.sliced(start, end - start))) break;
        start = end + 1;
    }
    bool quoted = false;
    bool atStart = true;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') ++i;
                else quoted = false;
            }
            continue;
        }
        if (c == u';') return QLatin1Char(';');
        if (isBreak(c)) break;
        if (c == u',') {
            atStart = true;
        } else {
            if (c == u'"' && atStart) quoted = true;
            atStart = false;
        }
    }
    return QLatin1Char(',');
}

struct Decoded {
    QString text;
    qsizetype firstBad = -1;   // index in text of the first character that stands for bad bytes
};

Decoded decodeUtf8(QByteArrayView bytes) {
    // The mark is already gone: a second one is text, not a mark to skip.
    const auto decode = [](QByteArrayView b) {
        QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        return QString(dec.decode(b));
    };
    Decoded d{decode(bytes), -1};
    const qsizetype bad = utf8::firstInvalid(bytes);
    // Everything before the first bad byte decodes the same on its own.
    if (bad >= 0) d.firstBad = decode(bytes.first(bad)).size();
    return d;
}

Decoded decodeUtf16(QByteArrayView bytes, bool littleEndian) {
    Decoded d;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype units = bytes.size() / 2;
    d.text.reserve(units + 1);
    for (qsizetype i = 0; i < units; ++i) {
        const unsigned char a = p[2 * i], b = p[2 * i + 1];
        d.text.append(QChar(littleEndian ? char16_t(a | (b << 8)) : char16_t((a << 8) | b)));
    }
    for (qsizetype i = 0; i < d.text.size() && d.firstBad < 0; ++i) {
        const QChar c = d.text[i];
        if (c.isHighSurrogate() && i + 1 < d.text.size() && d.text[i + 1].isLowSurrogate()) ++i;
        else if (c.isSurrogate()) d.firstBad = i;
    }
    // A byte left over cannot be half a character.
    if (bytes.size() % 2 != 0) {
        if (d.firstBad < 0) d.firstBad = d.text.size();
        d.text.append(QChar::ReplacementCharacter);
    }
    return d;
}

}  // namespace

QString CsvSheet::columnLetters(int column) {
    QString s;
    for (int n = column; n > 0; n = (n - 1) / 26) s.prepend(QChar(u'A' + (n - 1) % 26));
    return s;
}

int CsvSheet::columnNumber(QStringView letters) {
    if (letters.isEmpty() || letters.size() > 3) return 0;
    int n = 0;
    for (QChar c : letters) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z') return 0;
        n = n * 26 + (u - u'A' + 1);
    }
    return n <= kMaxColumn ? n : 0;
}

bool CsvSheet::load(const QString& path, QString* error, const Dialect& dialect) {
    *this = CsvSheet();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = f.errorString();
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error) *error = f.errorString();
        return false;
    }
    *this = parse(bytes, dialect);
    return true;
}

void CsvSheet::refuse(Fault fault, int record, int column, char16_t character) {
    text_ = QString();
    cells_ = {};
    rowEnds_ = {};
    lastRow_ = 0;
    lastColumn_ = 0;
    fault_ = fault;
    faultRecord_ = record;
    faultColumn_ = column;
    faultCharacter_ = character;
}

QString CsvSheet::faultReason() const {
    switch (fault_) {
    case Fault::None: break;
    case Fault::UnclosedQuote:
        return QStringLiteral("as aspas abertas nesta linha não se fecham até o fim do arquivo.");
    case Fault::ControlCharacter: return controlReason(faultCharacter_);
    case Fault::InvalidText: {
        const bool utf16 = encoding_ == Encoding::Utf16LE || encoding_ == Encoding::Utf16BE;
        return QStringLiteral("há bytes que não formam texto %1 válido.")
            .arg(utf16 ? QStringLiteral("UTF-16") : QStringLiteral("UTF-8"));
    }
    }
    return {};
}

qsizetype CsvSheet::firstControl(QStringView cell) {
    for (qsizetype i = 0; i < cell.size(); ++i)
        if (cp1252::isControl(cell[i].unicode())) return i;
    return -1;
}

QString CsvSheet::controlReason(char16_t character) {
    const char* nome = nullptr;
    switch (character) {
    case 0x00: nome = "nulo"; break;
    case 0x09: nome = "tabulação"; break;
    case 0x0A: nome = "quebra de linha"; break;
    case 0x0D: nome = "retorno de carro"; break;
    default: break;
    }
    const QString codigo = cp1252::codeOf(character);
    if (nome) return QStringLiteral("o caractere de controle %1 (%2) não é aceito.").arg(codigo, QString::fromUtf8(nome));
    return QStringLiteral("o caractere de controle %1 não é aceito.").arg(codigo);
}

QString CsvSheet::quoted(QStringView cell) {
    qsizetype n = std::min(cell.size(), kQuotedLength);
    // Half a surrogate pair is no character.
    if (n < cell.size() && n > 0 && cell[n - 1].isHighSurrogate()) --n;
    QString s;
    s.reserve(n + 3);
    s += u'\'';
    for (QChar c : cell.first(n)) s += cp1252::isControl(c.unicode()) ? QChar(u'?') : c;
    if (n < cell.size()) s += QChar(0x2026);
    s += u'\'';
    return s;
}

CsvSheet CsvSheet::parse(QByteArrayView bytes, const Dialect& dialect) {
    CsvSheet s;
    // A byte-order mark names the code page whatever the caller expected.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        s.encoding_ = Encoding::Utf8;
        bytes = bytes.sliced(3);
    } else if (bytes.startsWith("\xFF\xFE")) {
        s.encoding_ = Encoding::Utf16LE;
        bytes = bytes.sliced(2);
    } else if (bytes.startsWith("\xFE\xFF")) {
        s.encoding_ = Encoding::Utf16BE;
        bytes = bytes.sliced(2);
    } else if (dialect.encoding) {
        s.encoding_ = *dialect.encoding;
    } else {
        s.encoding_ = utf8::holdsUtf8Text(bytes) ? Encoding::Utf8 : Encoding::Windows1252;
    }
    Decoded decoded;
    switch (s.encoding_) {
    case Encoding::Windows1252: decoded.text = cp1252::decode(bytes); break;
    case Encoding::Utf8: decoded = decodeUtf8(bytes); break;
    case Encoding::Utf16LE: decoded = decodeUtf16(bytes, true); break;
    case Encoding::Utf16BE: decoded = decodeUtf16(bytes, false); break;
    }
    const QString& text = decoded.text;
    s.separator_ = dialect.separator.value_or(detectSeparator(text));
    const QChar sep = s.separator_;

    // Cells go into one text: unquoting only drops characters, so the
    // decoded size is room enough and nothing is reallocated on the way.
    s.text_.reserve(text.size());
    QString& out = s.text_;
    qsizetype fieldStart = 0;
    // Plain characters are not copied one by one: the run of them not yet in
    // the cell starts at `run` (-1 when none), and goes in whole.
    qsizetype run = -1;
    bool inQuotes = false;
    bool fieldStarted = false;   // anything read for the current field (a quote included)
    bool recordStarted = false;  // anything read for the current record
    const auto flushRun = [&](qsizetype end) {
        if (run < 0) return;
        out.append(text.constData() + run, end - run);
        run = -1;
    };
    const auto endField = [&](qsizetype end) {
        flushRun(end);
        s.cells_.push_back({fieldStart, out.size() - fieldStart});
        fieldStart = out.size();
        fieldStarted = false;
    };
    const auto endRecord = [&](qsizetype end) {
        endField(end);
        s.rowEnds_.push_back(s.cells_.size());
        recordStarted = false;
    };
    // The record being read, as the clerk counts rows, and the field in it.
    const auto currentRecord = [&] { return static_cast<int>(s.rowEnds_.size()) + 1; };
    const auto currentColumn = [&] {
        return static_cast<int>(s.cells_.size() - (s.rowEnds_.empty() ? 0 : s.rowEnds_.back())) + 1;
    };

    const qsizetype n = text.size();
    // Plain characters run at most up to the first one that is not text.
    const qsizetype plainEnd = decoded.firstBad >= 0 ? decoded.firstBad : n;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (i == decoded.firstBad) {
            s.refuse(Fault::InvalidText, currentRecord(), currentColumn());
            return s;
        }
        if (isRefusedControl(c)) {
            s.refuse(Fault::ControlCharacter, currentRecord(), currentColumn(), c.unicode());
            return s;
        }
        if (inQuotes) {
            if (c == u'"') {
                if (i + 1 < n && text[i + 1] == u'"') {
                    out += u'"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else if (c == u'\r') {
                // CR LF or a lone CR inside a cell: the cell's own line break.
                out += u'\n';
                if (i + 1 < n && text[i + 1] == u'\n') ++i;
            } else {
                out += c;
            }
            continue;
        }
        if (c == sep) {
            endField(i);
            recordStarted = true;
        } else if (isBreak(c)) {
            const qsizetype end = i;
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            endRecord(end);
        } else if (c == u'"' && !fieldStarted) {
            inQuotes = true;
            fieldStarted = true;
            recordStarted = true;
        } else {
            if (run < 0) run = i;
            fieldStarted = true;
            recordStarted = true;
            // The rest of the run, up to what the checks above must see,
            // needs none of them: most of a sheet is read here.
            while (i + 1 < plainEnd) {
                const QChar d = text[i + 1];
                if (d == sep || isBreak(d) || isRefusedControl(d)) break;
                ++i;
            }
        }
    }
    // Read to the end, the quote would have swallowed every row after its own.
    if (inQuotes) {
        s.refuse(Fault::UnclosedQuote, currentRecord());
        return s;
    }
    // The last record needs no line break after it; a final line break opens no record.
    if (recordStarted || fieldStarted) endRecord(n);

    for (int r = 1; r <= s.recordCount(); ++r) {
        const auto [first, last] = s.rowCells(r);
        for (size_t c = last; c > first; --c) {
            if (s.cells_[c - 1].size != 0) {
                s.lastRow_ = r;
                s.lastColumn_ = std::max(s.lastColumn_, static_cast<int>(c - first));
                break;
            }
        }
    }
    return s;
}

std::pair<size_t, size_t> CsvSheet::rowCells(int row) const {
    if (row < 1 || row > recordCount()) return {0, 0};
    const size_t r = static_cast<size_t>(row - 1);
    return {r == 0 ? 0 : rowEnds_[r - 1], rowEnds_[r]};
}

QStringView CsvSheet::cellView(int row, int column) const {
    if (column < 1) return {};
    const auto [first, last] = rowCells(row);
    if (static_cast<size_t>(column) > last - first) return {};
    const Span& c = cells_[first + static_cast<size_t>(column - 1)];
    return QStringView(text_).sliced(c.start, c.size);
}

QString CsvSheet::cell(int row, int column) const {
    const QStringView v = cellView(row, column);
    return v.isEmpty() ? QString() : v.toString();
}

QString CsvSheet::cell(int row, QStringView columnLetters) const {
    const int column = columnNumber(columnLetters);
    if (column == 0)
        throw std::invalid_argument("not a column: " + columnLetters.toString().toStdString());
    return cell(row, column);
}

QStringList CsvSheet::row(int r) const {
    const auto [first, last] = rowCells(r);
    QStringList cells;
    cells.reserve(static_cast<qsizetype>(last - first));
    for (size_t c = first; c < last; ++c)
        cells << (cells_[c].size == 0 ? QString() : QStringView(text_).sliced(cells_[c].start, cells_[c].size).toString());
    return cells;
}
