#pragma once
// The composite search of the registries: conditions of a field, an operation
// and a typed value, joined by "E"/"OU". Each condition gives the readable line
// the clerk sees and an SQL fragment whose value is a bound parameter; the
// field comes from the search grid's own columns, never from typed text.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db/Database.h"

namespace registry {

// The kind of a column, from the first two letters of its name.
enum class FieldKind { Text, Number, Integer, Date };
FieldKind fieldKind(const QString& column);

// The items of the operation list, index 0 to 7.
const QStringList& compositeOperations();

// Whether a character typed into the value passes the filter of the field's kind.
bool compositeKeyAccepted(FieldKind kind, QChar c);

// The value in its readable and SQL forms. invalid: no number, or a date
// longer than eight characters ("Atenção, esse valor não é válido!"), or a
// number that no row of the column can hold, told as `refusal`, which names
// the column by `title`.
struct ValueForms {
    QString readable;
    QString sql;
    bool invalid = false;
    QString refusal;
};
ValueForms compositeValueForms(FieldKind kind, const QString& typed, const QString& title = {});

struct CompositeCondition {
    QString readable;     // the line of the list "CONSULTA"
    QString fragment;     // SQL, its value as the parameter named by paramName
    QString paramName;
    db::Value value;      // the value bound to it
};

// One condition. first: the list is still empty (" ONDE " / " WHERE "); logic is
// "E" or "OU"; title the column's title, column its name; op the operation's
// index; forms the value's forms for the column's kind.
CompositeCondition buildCompositeCondition(bool first, const QString& logic, const QString& title,
                                           const QString& column, int op, const ValueForms& forms,
                                           const QString& paramName);

// A column name as it may stand in a statement (letters, digits, "_", "$").
bool isPlainColumnName(const QString& column);

// The base statement's lines, each followed by a line break, then the fragments in order.
QString compositeStatement(const QStringList& baseLines, const std::vector<CompositeCondition>& conditions);

}  // namespace registry
