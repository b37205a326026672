#pragma once
// A CSV file read the way a spreadsheet opens one, as a sheet of text cells
// addressed by row number (from 1) and column letters ("A", "B", ... "AA").
//
// Dialect, as spreadsheets write it on a Brazilian system:
// - fields are separated by ";", or by "," when the first non-blank line holds
//   no ";" outside quotes (a file written where the list separator is a comma);
// - a field that starts with a quote runs to the matching quote; a doubled
//   quote inside stands for one quote, and separators and line breaks inside
//   belong to the text. Text after the closing quote, up to the separator, is
//   kept (a spreadsheet does the same); a quote inside an unquoted field is an
//   ordinary character.
// - records end at CR LF, LF or a lone CR; a line break inside quotes is kept
//   as LF, the one line break a cell holds;
// - the code page: a byte-order mark names it (UTF-8, UTF-16 LE or BE; the
//   mark is dropped); without one the text is UTF-8 when the bytes are
//   well-formed UTF-8 holding anything beyond ASCII, Windows-1252 otherwise.
// Cells are taken as written: no trimming and no number conversion.
//
// A file a spreadsheet would read into something other than what the clerk
// saved is refused as a whole, naming the record (row) where the fault is: a
// quote never closed (it would swallow every row after it), a NUL or another
// control character but tab (a file that is not text, such as UTF-16 without
// its mark, or garbage), or bytes that are not text in the code page the
// file's mark names. A refused sheet holds no rows.
#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <utility>
#include <vector>

class CsvSheet {
public:
    enum class Encoding { Windows1252, Utf8, Utf16LE, Utf16BE };
    enum class Fault {
        None,
        UnclosedQuote,      // a quote opened in the record is never closed
        ControlCharacter,   // NUL or another control character (tab, CR and LF are text)
        InvalidText,        // bytes that are not text in the file's code page
    };

    // What a caller can impose instead of what the file shows.
    struct Dialect {
        std::optional<QChar> separator;       // unset: ";" or "," as above
        std::optional<Encoding> encoding;     // unset: detected as above; a byte-order mark always wins
    };

    CsvSheet() = default;

    // Reads and parses a file. False when it cannot be opened or read (missing,
    // a folder, no permission); the sheet is then empty. A file that is read
    // but refused gives true: see ok().
    bool load(const QString& path, QString* error = nullptr, const Dialect& dialect = {});
    static CsvSheet parse(QByteArrayView bytes, const Dialect& dialect = {});

    // False when the file is refused; the sheet then holds no rows.
    bool ok() const { return fault_ == Fault::None; }
    Fault fault() const { return fault_; }
    // The record (from 1) the fault is in; 0 when ok.
    int faultRecord() const { return faultRecord_; }
    // The column (from 1) of a control character or of bytes that are not
    // text; 0 when ok or for a quote never closed (it spans the rest).
    int faultColumn() const { return faultColumn_; }
    // Why, for the clerk, without the record ("as aspas ... não se fecham ...").
    QString faultReason() const;

    // The row of the last used cell: the last row with any non-empty cell
    // (0 for a sheet with none). Rows of empty cells after it do not count.
    int lastRow() const { return lastRow_; }
    // The last column with a non-empty cell in any row (0 for none).
    int lastColumn() const { return lastColumn_; }

    // A cell's text; empty for a row or a column the file does not reach.
    QString cell(int row, int column) const;
    // The same text, read in place: valid while the sheet lives and is not
    // assigned. For a load that checks every cell and keeps only some.
    QStringView cellView(int row, int column) const;
    // Column by its letters, e.g. cell(3, u"B"). Letters that name no column
    // (empty, digits, beyond "XFD") throw std::invalid_argument.
    QString cell(int row, QStringView columnLetters) const;
    // Every cell of a row as written (the row's own length).
    QStringList row(int r) const;
    // How many cells the record holds, empty ones included (0 for a row the file does not reach).
    int rowLength(int r) const {
        const auto [first, last] = rowCells(r);
        return static_cast<int>(last - first);
    }
    // How many records the file held, empty ones included.
    int recordCount() const { return static_cast<int>(rowEnds_.size()); }

    QChar separator() const { return separator_; }
    Encoding encoding() const { return encoding_; }

    // "A" -> 1, "Z" -> 26, "AA" -> 27 (either case); 0 when the text names no column.
    static int columnNumber(QStringView letters);
    // 1 -> "A", 27 -> "AA"; empty for 0 or less.
    static QString columnLetters(int column);

    // For the loads that check what a cell holds: the reader keeps tab and a
    // quoted cell's line break as text, but no field of the system may hold
    // a control character (cp1252::isControl). Where the first one is; -1
    // when none.
    static qsizetype firstControl(QStringView cell);
    // "o caractere de controle U+000A (quebra de linha) não é aceito."
    static QString controlReason(char16_t character);
    // A cell as a refusal quotes it: between single quotes, at most its first
    // kQuotedLength characters (then "…"), control characters shown as "?".
    // A refusal stays readable whatever the cell holds.
    static constexpr qsizetype kQuotedLength = 100;
    static QString quoted(QStringView cell);

private:
    void refuse(Fault fault, int record, int column = 0, char16_t character = 0);

    // Every cell's text back to back, and where each cell lies in it: a
    // sheet of thousands of rows is a few allocations, not one per cell.
    struct Span {
        qsizetype start = 0;
        qsizetype size = 0;
    };
    QString text_;
    std::vector<Span> cells_;       // row after row
    std::vector<size_t> rowEnds_;   // per record: one past its last cell in cells_
    // A row's cells as [first, last) in cells_; empty for a row the file does not reach.
    std::pair<size_t, size_t> rowCells(int row) const;
    int lastRow_ = 0;
    int lastColumn_ = 0;
    QChar separator_ = QLatin1Char(';');
    Encoding encoding_ = Encoding::Windows1252;
    Fault fault_ = Fault::None;
    int faultRecord_ = 0;
    int faultColumn_ = 0;
    char16_t faultCharacter_ = 0;
};
