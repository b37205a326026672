#include "platform/text/CsvSheet.h"

#include <QFile>
#include <algorithm>
#include <QStringDecoder>
#include <stdexcept>

#include "platform/text/Cp1252.h"

namespace {

constexpr int kMaxColumn = 16384;   // "XFD", the widest sheet a spreadsheet keeps

bool isBreak(QChar c) { return c == u'\n' || c == u'\r'; }

// ";" when the first record has one outside quotes, "," otherwise. A quote
// opens quoted text only at the start of a field, as in the parser below;
// both candidates count as field starts here.
QChar detectSeparator(QStringView text) {
    bool quoted = false;
    bool atStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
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

}  // namespace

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

CsvSheet CsvSheet::parse(QByteArrayView bytes, const Dialect& dialect) {
    CsvSheet s;
    static constexpr char bom[] = "\xEF\xBB\xBF";
    const bool hasBom = bytes.startsWith(QByteArrayView(bom, 3));
    if (hasBom) bytes = bytes.sliced(3);
    QString text;
    // A file saved with the UTF-8 mark is UTF-8 whatever the caller expected.
    if (hasBom || dialect.encoding == Encoding::Utf8) {
        QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = dec.decode(bytes);
        s.decodingErrors_ = dec.hasError();
        s.encoding_ = Encoding::Utf8;
    } else {
        text = cp1252::decode(bytes);
        s.encoding_ = Encoding::Windows1252;
    }
    s.separator_ = dialect.separator.value_or(detectSeparator(text));
    const QChar sep = s.separator_;

    QStringList record;
    QString field;
    bool inQuotes = false;
    bool fieldStarted = false;   // anything read for the current field (a quote included)
    bool recordStarted = false;  // anything read for the current record
    const auto endField = [&] {
        record << field;
        field.clear();
        fieldStarted = false;
    };
    const auto endRecord = [&] {
        endField();
        s.rows_.push_back(record);
        record.clear();
        recordStarted = false;
    };

    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == u'"') {
                if (i + 1 < n && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else if (c == u'\r') {
                // CR LF or a lone CR inside a cell: the cell's own line break.
                field += u'\n';
                if (i + 1 < n && text[i + 1] == u'\n') ++i;
            } else {
                field += c;
            }
            continue;
        }
        if (c == sep) {
            endField();
            recordStarted = true;
        } else if (isBreak(c)) {
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            endRecord();
        } else if (c == u'"' && !fieldStarted) {
            inQuotes = true;
            fieldStarted = true;
            recordStarted = true;
        } else {
            field += c;
            fieldStarted = true;
            recordStarted = true;
        }
    }
    // The last record needs no line break after it; a final line break opens no record.
    if (recordStarted || fieldStarted || inQuotes) endRecord();

    for (size_t r = 0; r < s.rows_.size(); ++r) {
        const QStringList& cells = s.rows_[r];
        for (qsizetype c = cells.size(); c > 0; --c) {
            if (!cells[c - 1].isEmpty()) {
                s.lastRow_ = static_cast<int>(r + 1);
                s.lastColumn_ = std::max(s.lastColumn_, static_cast<int>(c));
                break;
            }
        }
    }
    return s;
}

QString CsvSheet::cell(int row, int column) const {
    if (row < 1 || column < 1 || row > static_cast<int>(rows_.size())) return {};
    const QStringList& cells = rows_[static_cast<size_t>(row - 1)];
    return column <= cells.size() ? cells[column - 1] : QString();
}

QString CsvSheet::cell(int row, QStringView columnLetters) const {
    const int column = columnNumber(columnLetters);
    if (column == 0)
        throw std::invalid_argument("not a column: " + columnLetters.toString().toStdString());
    return cell(row, column);
}

QStringList CsvSheet::row(int r) const {
    if (r < 1 || r > static_cast<int>(rows_.size())) return {};
    return rows_[static_cast<size_t>(r - 1)];
}
