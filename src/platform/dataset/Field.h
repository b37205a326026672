#pragma once
// A column of a client dataset: its type and width, how the provider may use it
// when writing the row back, how it is shown, and the handlers that registry
// modules hang on it. Values are read and written on the dataset's current row.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>
#include <stdexcept>

#include "platform/db/Database.h"

namespace dataset {

class DataSet;

enum class FieldType {
    String,     // CHAR / VARCHAR: size() characters, longer texts are cut to it
    Integer,    // SMALLINT / INTEGER / BIGINT
    Decimal,    // NUMERIC / DECIMAL, exact, scale() places
    Float,      // DOUBLE PRECISION
    Date,
    DateTime,   // TIMESTAMP
    Time,
    Memo,       // text BLOB
    Blob,       // binary BLOB (pictures)
};

// How the provider uses a field when it writes a row back.
enum ProviderFlag : unsigned {
    InUpdate = 1,   // written by INSERT and UPDATE
    InWhere = 2,    // finds the row when every such field is compared
    InKey = 4,      // finds the row when only the key is compared
};
using ProviderFlags = unsigned;
constexpr ProviderFlags kDefaultProviderFlags = InUpdate | InWhere;
constexpr ProviderFlags kKeyProviderFlags = InUpdate | InWhere | InKey;

enum class ErrorKind {
    NotActive,            // the dataset is closed
    NotEditing,           // a value written while browsing
    EmptyDataSet,         // an operation that needs a row on an empty set
    RequiredMissing,      // post with a required field empty
    InvalidValue,         // a text that does not convert to the field's type
    NoSuchField,
    NoIndex,              // a nearest-match search without an index
    NoKeyFields,          // where-key-only write on a set without key fields
    CommandTextRefused,   // the provider does not let the client replace its statement
    NotAllowed,           // e.g. applying a detail set on its own
};

// Errors of the dataset itself; errors of the database arrive as db::DbError.
class DataSetError : public std::runtime_error {
public:
    DataSetError(ErrorKind kind, const QString& message, const QString& fieldName = {});
    ErrorKind kind() const { return kind_; }
    QString message() const { return message_; }
    QString fieldName() const { return fieldName_; }
private:
    ErrorKind kind_;
    QString message_;
    QString fieldName_;
};

class Field {
public:
    Field(DataSet& owner, int index, const QString& name, FieldType type, int size, int scale);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    DataSet& dataSet() const { return owner_; }
    int index() const { return index_; }
    const QString& name() const { return name_; }
    FieldType type() const { return type_; }
    int size() const { return size_; }
    int scale() const { return scale_; }
    bool isText() const { return type_ == FieldType::String || type_ == FieldType::Memo; }
    bool isNumeric() const;

    bool required() const { return required_; }
    Field& setRequired(bool r) { required_ = r; return *this; }
    ProviderFlags providerFlags() const { return flags_; }
    Field& setProviderFlags(ProviderFlags f) { flags_ = f; return *this; }
    bool isKey() const { return flags_ & InKey; }
    // Title for grids and messages; the field name when not set.
    QString displayLabel() const { return label_.isEmpty() ? name_ : label_; }
    Field& setDisplayLabel(const QString& l) { label_ = l; return *this; }
    // Numbers: a mask such as "###,###,##0.00" (pt-BR marks in the output).
    // Dates and times: a Qt pattern such as "dd/MM/yyyy".
    QString displayFormat() const { return displayFormat_; }
    Field& setDisplayFormat(const QString& f) { displayFormat_ = f; return *this; }
    // The format of the text an edit shows while the record is being edited;
    // without one the edit shows the plain value (asString).
    QString editFormat() const { return editFormat_; }
    Field& setEditFormat(const QString& f) { editFormat_ = f; return *this; }
    QString editText() const;
    // The mask a data-aware edit shows while the field is typed, written as the
    // registries give it: '#' is a digit the clerk types, any other character a
    // literal the edit shows ("###.###.###-##", "##/##/####"). keepLiterals: the
    // text stored holds the literals ("123.456.789-09") or only what was typed
    // ("12345678909"); blanks left in a partly typed mask are stored as spaces.
    QString editMask() const { return editMask_; }
    bool editMaskKeepsLiterals() const { return maskKeepsLiterals_; }
    Field& setEditMask(const QString& m, bool keepLiterals = true) {
        editMask_ = m;
        maskKeepsLiterals_ = keepLiterals;
        return *this;
    }

    // Raised after every assignment to the field, also when the value stays the same;
    // an assignment made by the handler raises it again.
    std::function<void(Field&)> onChange;
    // Replaces the conversion of setText(): the handler stores what the text means.
    std::function<void(Field&, const QString&)> onSetText;

    // ---- the current row
    db::Value value() const;
    void setValue(const db::Value& v);
    bool isNull() const;
    void clear() { setValue(db::Value{}); }

    QString asString() const;                 // texts as held; numbers with a decimal comma; dates dd/MM/yyyy
    void setAsString(const QString& text);    // "" stores NULL in non-text fields
    qint64 asInteger() const;
    void setAsInteger(qint64 v) { setValue(db::Value{v}); }
    Decimal asDecimal() const;
    void setAsDecimal(const Decimal& v) { setValue(db::Value{v}); }
    QDate asDate() const;
    void setAsDate(const QDate& d) { setValue(d.isValid() ? db::Value{d} : db::Value{}); }
    QByteArray asBytes() const;
    void setAsBytes(const QByteArray& b) { setValue(db::Value{db::Blob{b}}); }

    QString displayText() const { return displayTextOf(value()); }
    // What a data-aware edit writes: runs onSetText when set; else a number is
    // read as the clerk types it (numfmt::readTyped), refused by a message
    // that names caption (the display label when empty) with nothing stored,
    // also when it is too large for its column, and any other text goes
    // through setAsString().
    void setText(const QString& text, const QString& caption = {});

    // ---- conversions of any value of this field (grids read rows that are not current)
    QString asStringOf(const db::Value& v) const;
    QString displayTextOf(const db::Value& v) const;
    db::Value fromString(const QString& text) const;   // throws DataSetError(InvalidValue)
    db::Value normalized(const db::Value& v) const;   // the field's own representation

private:
    friend class DataSet;
    DataSet& owner_;
    int index_;
    QString name_;
    FieldType type_;
    int size_;
    int scale_;
    bool required_ = false;
    ProviderFlags flags_ = kDefaultProviderFlags;
    QString label_;
    QString displayFormat_;
    QString editFormat_;
    QString editMask_;
    bool maskKeepsLiterals_ = true;
    bool linksDetails_ = false;     // a detail set's rows carry this field's value
    bool typed_ = true;             // false for a field made from a column until a value shows its type
};

// Equality of two values as the change log sees it (NULL equals only NULL).
bool sameValue(const db::Value& a, const db::Value& b);

}  // namespace dataset
