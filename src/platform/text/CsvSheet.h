#pragma once
// A CSV file read the way a spreadsheet opens one, as a sheet of text cells
// addressed by row number (from 1) and column letters ("A", "B", ... "AA").
//
// Dialect, as spreadsheets write it on a Brazilian system:
// - fields are separated by ";", or by "," when the first record holds no
//   ";" outside quotes (a file written where the list separator is a comma);
// - a field that starts with a quote runs to the matching quote; a doubled
//   quote inside stands for one quote, and separators and line breaks inside
//   belong to the text. Text after the closing quote, up to the separator, is
//   kept (a spreadsheet does the same); a quote inside an unquoted field is an
//   ordinary character. A quote never closed runs to the end of the file.
// - records end at CR LF, LF or a lone CR; a line break inside quotes is kept
//   as LF, the one line break a cell holds;
// - the text is Windows-1252 unless the file starts with the UTF-8 byte-order
//   mark (which is dropped).
// Cells are taken as written: no trimming and no number conversion.
#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

class CsvSheet {
public:
    enum class Encoding { Windows1252, Utf8 };

    // What a caller can impose instead of what the file shows.
    struct Dialect {
        std::optional<QChar> separator;       // unset: ";" or "," as above
        std::optional<Encoding> encoding;     // unset: the byte-order mark decides; a mark always wins
    };

    CsvSheet() = default;

    // Reads and parses a file. False when it cannot be opened or read (missing,
    // a folder, no permission); the sheet is then empty.
    bool load(const QString& path, QString* error = nullptr, const Dialect& dialect = {});
    static CsvSheet parse(QByteArrayView bytes, const Dialect& dialect = {});

    // The row of the last used cell: the last row with any non-empty cell
    // (0 for a sheet with none). Rows of empty cells after it do not count.
    int lastRow() const { return lastRow_; }
    // The last column with a non-empty cell in any row (0 for none).
    int lastColumn() const { return lastColumn_; }

    // A cell's text; empty for a row or a column the file does not reach.
    QString cell(int row, int column) const;
    // Column by its letters, e.g. cell(3, u"B"). Letters that name no column
    // (empty, digits, beyond "XFD") throw std::invalid_argument.
    QString cell(int row, QStringView columnLetters) const;
    // Every cell of a row as written (the row's own length).
    QStringList row(int r) const;
    // How many records the file held, empty ones included.
    int recordCount() const { return static_cast<int>(rows_.size()); }

    QChar separator() const { return separator_; }
    Encoding encoding() const { return encoding_; }
    // True when a UTF-8 file held bytes that are not UTF-8 (they read as U+FFFD).
    bool hasDecodingErrors() const { return decodingErrors_; }

    // "A" -> 1, "Z" -> 26, "AA" -> 27 (either case); 0 when the text names no column.
    static int columnNumber(QStringView letters);

private:
    std::vector<QStringList> rows_;
    int lastRow_ = 0;
    int lastColumn_ = 0;
    QChar separator_ = QLatin1Char(';');
    Encoding encoding_ = Encoding::Windows1252;
    bool decodingErrors_ = false;
};
