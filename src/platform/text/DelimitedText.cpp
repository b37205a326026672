#include "platform/text/DelimitedText.h"

#include "platform/text/Cp1252.h"

namespace delimited {

namespace {

// What in a value decides how it is written, found in one pass: most
// values hold none of it, and a file has hundreds of thousands of them.
struct Marks {
    bool separator = false;
    bool quote = false;
    bool lineBreak = false;
    bool tab = false;
    bool control = false;    // another control character: first one in `controlChar`
    char16_t controlChar = 0;
};

Marks marksOf(QStringView v, QChar separator) {
    Marks m;
    const char16_t sep = separator.unicode();
    for (const QChar qc : v) {
        const char16_t c = qc.unicode();
        if (c > u'"' && c != sep && c != 0x7F) continue;
        if (c == sep) m.separator = true;
        else if (c == u'"') m.quote = true;
        else if (c == u'\r' || c == u'\n') m.lineBreak = true;
        else if (c == u'\t') m.tab = true;
        else if (cp1252::isControl(c) && !m.control) {
            m.control = true;
            m.controlChar = c;
        }
    }
    return m;
}

// Leading characters a spreadsheet's import may drop before it looks for a formula.
bool skippedBeforeFormula(QChar c) { return c == QLatin1Char('\t') || c == QLatin1Char('\r'); }

QString describeSeparator(QChar sep) {
    return QStringLiteral("\"%1\"").arg(sep);
}

}  // namespace

QString Refusal::message() const {
    QString where = row;
    if (!field.isEmpty()) {
        if (!where.isEmpty()) where += QStringLiteral(", ");
        where += QStringLiteral("campo ") + field;
    }
    return where.isEmpty() ? reason : where + QStringLiteral(": ") + reason;
}

bool looksLikeFormula(QStringView v) {
    qsizetype i = 0;
    while (i < v.size() && skippedBeforeFormula(v[i])) ++i;
    v = v.mid(i);
    if (v.size() < 2) return false;
    const QChar c = v.front();
    return c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@');
}

bool renderField(const Format& format, const Field& field, QString& out, QString* reason) {
    const QString& v = field.value;
    const Marks m = marksOf(v, format.separator);
    if (format.policy == Policy::Refuse) {
        if (m.separator) {
            if (reason) *reason = QStringLiteral("contém o separador %1").arg(describeSeparator(format.separator));
            return false;
        }
        if (m.lineBreak || m.tab || m.control) {
            if (reason) *reason = textfile::controlReason(m.lineBreak ? u'\n' : m.tab ? u'\t' : m.controlChar);
            return false;
        }
        out += v;
        return true;
    }
    // A line break or a tab is carried inside the quotes; any other control
    // character has no reading in a cell and would reach the file raw.
    if (m.control) {
        if (reason) *reason = textfile::controlReason(m.controlChar);
        return false;
    }
    const bool guard = field.kind == Field::Text && looksLikeFormula(v);
    const bool quote = m.separator || m.quote || m.lineBreak || m.tab;
    if (!quote) {
        if (guard) out += QLatin1Char('\'');
        out += v;
        return true;
    }
    out += QLatin1Char('"');
    if (guard) out += QLatin1Char('\'');
    for (const QChar c : v) {
        if (c == QLatin1Char('"')) out += QLatin1Char('"');
        out += c;
    }
    out += QLatin1Char('"');
    return true;
}

bool join(const Format& format, const Fields& fields, QString& line, const QString& row, Refusal* refusal) {
    line.resize(0);   // keeps the buffer: a writer joins thousands of lines into the same one
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0 && format.shape == Shape::Separated) line += format.separator;
        QString reason;
        if (!renderField(format, fields[i], line, &reason)) {
            if (refusal) {
                const QString& name = fields[i].name;
                *refusal = Refusal{row, name.isEmpty() ? QString::number(i + 1) : name, reason};
            }
            return false;
        }
        if (format.shape == Shape::Terminated) line += format.separator;
    }
    return true;
}

bool Writer::add(const Fields& fields, const QString& row, Refusal* refusal) {
    if (!join(format_, fields, scratch_, row, refusal)) return false;
    return addRaw(scratch_, row, refusal);
}

bool Writer::addRaw(QStringView line, const QString& row, Refusal* refusal) {
    QString why;
    if (lines_.add(line, row, &why)) return true;
    if (refusal) *refusal = Refusal{{}, {}, why};
    return false;
}

}  // namespace delimited
