/*
 * Turns a typed search condition into a readable line and an SQL fragment with a named parameter,
 * then joins the fragments to a base statement. The column's name gives its kind, and the kind
 * decides which keys pass, how the typed text is reshaped, and which operator and value type are
 * used. The typed text goes through compositeValueForms first. Its invalid flag has to be checked
 * there, because buildCompositeCondition does not look at it. No call keeps state for the next, so
 * the order of the conditions is the caller's to keep.
 */
#include "platform/dataset/CompositeSearch.h"

#include <QDate>
#include <QRegularExpression>
#include <stdexcept>

#include "platform/text/NumberFormat.h"

namespace registry {

// The prefix is matched in any case, so n_valor and N_VALOR are both numbers. Another prefix, or a
// name too short to have one, gives Text.
FieldKind fieldKind(const QString& column) {
    const QString p = column.left(2).toUpper();
    if (p == QLatin1String("N_")) return FieldKind::Number;
    if (p == QLatin1String("I_")) return FieldKind::Integer;
    if (p == QLatin1String("D_")) return FieldKind::Date;
    return FieldKind::Text;
}

// A position in this list is the op of buildCompositeCondition, so the order must match the three
// tables there: index 5 is "Iniciando com" here and a LIKE with a trailing "%" there.
const QStringList& compositeOperations() {
    static const QStringList ops{QStringLiteral("Igual a"),        QStringLiteral("Maior ou igual a"),
                                 QStringLiteral("Menor ou igual a"), QStringLiteral("Maior que"),
                                 QStringLiteral("Menor que"),      QStringLiteral("Iniciando com"),
                                 QStringLiteral("Terminando com"), QStringLiteral("Contendo")};
    return ops;
}

// Works by refusing ranges of codes, so control keys below 32, such as Backspace (8), pass for
// each kind.
bool compositeKeyAccepted(FieldKind kind, QChar c) {
    const ushort u = c.unicode();
    auto in = [u](ushort a, ushort b) { return u >= a && u <= b; };
    switch (kind) {
    case FieldKind::Number:
        // The comma (44) lies between the first two ranges and passes as the decimal mark; "-"
        // (45) and "." (46) are refused.
        return !(in(32, 43) || in(45, 47) || in(58, 62) || in(64, 91) || in(93, 126));
    case FieldKind::Integer:
    case FieldKind::Date:
        // The first range runs on to 47 here, so the comma and the slash are refused too: a date
        // is typed as bare digits, 25122024.
        return !(in(32, 47) || in(58, 62) || in(64, 91) || in(93, 126));
    case FieldKind::Text:
        break;
    }
    return true;
}

ValueForms compositeValueForms(FieldKind kind, const QString& typed, const QString& title) {
    ValueForms v;
    // Nothing typed gives empty forms that do not count as invalid.
    if (typed.isEmpty()) return v;
    switch (kind) {
    case FieldKind::Text:
        v.readable = v.sql = typed;
        break;
    case FieldKind::Date: {
        // Only the length is checked. Whether the day exists comes out in buildCompositeCondition,
        // when QDate parses the sql form.
        if (typed.size() > 8) {
            v.invalid = true;
            v.readable = v.sql = QStringLiteral("//");
            break;
        }
        // 25122024 reads as 25/12/2024 here and becomes 12/25/2024 in the sql form, the order
        // buildCompositeCondition parses.
        v.readable = typed.mid(0, 2) + QLatin1Char('/') + typed.mid(2, 2) + QLatin1Char('/') + typed.mid(4, 4);
        v.sql = typed.mid(2, 2) + QLatin1Char('/') + typed.mid(0, 2) + QLatin1Char('/') + typed.mid(4, 4);
        break;
    }
    case FieldKind::Integer:
    case FieldKind::Number: {
        const bool integer = kind == FieldKind::Integer;
        const int places = integer ? 0 : 2;
        const int digits = integer ? numfmt::kWholeNumberDigits : numfmt::kColumnPrecision;
        const numfmt::TypedNumber n = numfmt::readTyped(typed, places, digits);
        if (!n.ok()) {
            v.invalid = true;
            // Only a number that is too large brings its own words; for other unreadable text
            // refusal stays empty.
            if (n.status == numfmt::TypedNumber::Status::TooLarge)
                v.refusal = numfmt::typedNumberTooLarge(title, places, digits);
            break;
        }
        const Decimal d = n.value;
        v.readable = numfmt::formatMask(d, integer ? u"###,###,##0" : u"###,###,##0.00");
        // This mask has no thousands separators because buildCompositeCondition reads the text
        // back as a number.
        v.sql = numfmt::formatMask(d, integer ? u"########0" : u"########0.00");
        break;
    }
    }
    return v;
}

// The column is spliced into the statement instead of being bound, so dots, quotes and a leading
// digit are refused.
bool isPlainColumnName(const QString& column) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    return re.match(column).hasMatch();
}

CompositeCondition buildCompositeCondition(bool first, const QString& logic, const QString& title,
                                           const QString& column, int op, const ValueForms& forms,
                                           const QString& paramName) {
    static const char* const words[] = {" igual ", " maior que ou igual ", " menor que ou igual ", " maior que ",
                                        " menor que ", " iniciando com ", " terminando com ", " contendo "};
    static const char* const textOps[] = {" = ", " >= ", " <= ", " > ", " < ", " LIKE ", " LIKE ", " LIKE "};
    // A number or a date takes no LIKE pattern, so operations 5, 6 and 7 become >=, <= and = for
    // them.
    static const char* const otherOps[] = {" = ", " >= ", " <= ", " > ", " < ", ">=", "<=", "="};
    // op indexes the tables above, so it is checked before the first use.
    if (op < 0 || op > 7) throw std::invalid_argument("composite operation out of range");
    if (!isPlainColumnName(column)) throw std::invalid_argument("composite column is not a column name");
    const auto piece = [](const QString& p) { return QStringLiteral(" ") + p + QStringLiteral(" "); };
    const FieldKind kind = fieldKind(column);

    CompositeCondition c;
    c.paramName = paramName;
    if (first) {
        c.readable = QStringLiteral(" ONDE ");
        c.fragment = QStringLiteral(" WHERE ");
    } else {
        c.readable = QStringLiteral(" ") + logic + QStringLiteral(" ");
        c.fragment = logic == QLatin1String("E") ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
    }
    c.readable += piece(title);
    // UPPER here pairs with toUpper() on the value below; together they make text searches ignore
    // case.
    c.fragment += piece(kind == FieldKind::Text ? QStringLiteral("UPPER(") + column + QStringLiteral(")") : column);
    c.readable += piece(QString::fromLatin1(words[op]));
    c.fragment += piece(QString::fromLatin1(kind == FieldKind::Text ? textOps[op] : otherOps[op]));
    c.readable += piece(forms.readable);
    c.fragment += piece(QStringLiteral(":") + paramName);

    switch (kind) {
    case FieldKind::Text: {
        // The value stays inside the pattern as the clerk typed it: "%" and "_"
        // keep working as wildcards, a quote is only a character.
        const QString v = forms.sql.toUpper();
        // "ana" becomes "ANA%" for operation 5, "%ANA" for 6 and "%ANA%" for 7.
        if (op == 5) c.value = v + QStringLiteral("%");
        else if (op == 6) c.value = QStringLiteral("%") + v;
        else if (op == 7) c.value = QStringLiteral("%") + v + QStringLiteral("%");
        else c.value = v;
        break;
    }
    case FieldKind::Date: {
        const QDate d = QDate::fromString(forms.sql, QStringLiteral("MM/dd/yyyy"));
        // A date that is no date goes as typed, and the database refuses it.
        c.value = d.isValid() ? db::Value{d} : db::Value{forms.sql};
        break;
    }
    case FieldKind::Integer:
        c.value = forms.sql.trimmed().toLongLong();
        break;
    case FieldKind::Number:
        // Decimal::parse is given a point as decimal mark, so 12,50 goes in as 12.50.
        c.value = Decimal::parse(forms.sql.trimmed().replace(QLatin1Char(','), QLatin1Char('.')));
        break;
    }
    return c;
}

// The first fragment carries WHERE and the others AND or OR, so the conditions must come in the
// order they were built. Without conditions the base statement stands alone.
QString compositeStatement(const QStringList& baseLines, const std::vector<CompositeCondition>& conditions) {
    QString sql;
    for (const QString& l : baseLines) sql += l + QLatin1Char('\n');
    for (const CompositeCondition& c : conditions) sql += c.fragment;
    return sql;
}

}  // namespace registry
