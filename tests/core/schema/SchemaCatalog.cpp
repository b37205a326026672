/*
 * Reads the structure of a Firebird database from its RDB$ system tables, and the expected
 * structure from a text file, into lists of plain text that tests can compare. readStructure runs
 * one statement per kind of object through query, and typeAt and typeName turn the catalogue's
 * type codes into SQL names. readExpected splits each line of the text file into words and sorts
 * it by its first word and word count. missingFrom then gives the difference in one direction, so
 * a full comparison calls it twice with the lists swapped.
 */
#include "SchemaCatalog.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <stdexcept>

namespace schematest {

namespace {

// Firebird stores a scale as zero or negative, hence the minus: code 8 with precision 9 and scale
// -2 gives NUMERIC(9,2). A 64-bit column with a sub-type is NUMERIC even at scale 0, which keeps
// NUMERIC(18,0) apart from BIGINT.
QString typeName(qint64 type, qint64 subType, qint64 precision, qint64 scale, qint64 charLength, qint64 length) {
    auto numeric = [&] { return QStringLiteral("NUMERIC(%1,%2)").arg(precision).arg(-scale); };
    switch (type) {
    case 7: return scale < 0 ? numeric() : QStringLiteral("SMALLINT");
    case 8: return scale < 0 ? numeric() : QStringLiteral("INTEGER");
    case 16: return (scale < 0 || subType != 0) ? numeric() : QStringLiteral("BIGINT");
    case 10: return QStringLiteral("FLOAT");
    case 27: return QStringLiteral("DOUBLE PRECISION");
    case 12: return QStringLiteral("DATE");
    case 13: return QStringLiteral("TIME");
    case 35: return QStringLiteral("TIMESTAMP");
    // The length in characters is preferred, because the other length is in bytes and is larger
    // for character sets with several bytes per character. A character length of 0 means that the
    // catalogue has none.
    case 14: return QStringLiteral("CHAR(%1)").arg(charLength ? charLength : length);
    case 37: return QStringLiteral("VARCHAR(%1)").arg(charLength ? charLength : length);
    case 261: return subType == 1 ? QStringLiteral("BLOB TEXT") : QStringLiteral("BLOB");
    // An unknown code still gives a text, so it appears as a difference in the comparison instead
    // of ending the read.
    default: return QStringLiteral("TYPE%1").arg(type);
    }
}

// Blobs are decoded as Latin-1, where any byte is a valid character, so the decoding cannot fail.
// Other values lose the spaces around them.
QString text(const db::Value& v) {
    if (const auto* b = std::get_if<db::Blob>(&v)) return QString::fromLatin1(b->bytes);
    return db::toText(v).trimmed();
}

// Hands the statement itself to the callback, once per row, and the callback picks its values by
// position, counted from 1. The commit comes after the last row, so an exception in the callback
// skips it.
template <class F>
void query(db::Connection& conn, const QString& sql, F&& row) {
    db::Transaction tr(conn);
    db::Statement st(tr, sql);
    st.execute();
    while (st.next()) row(st);
    tr.commit();
}

// Six columns in the order of typeName's parameters. A statement that includes them must call
// RDB$FIELDS by the alias F.
const char* const kTypeColumns =
    "F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SUB_TYPE, 0), COALESCE(F.RDB$FIELD_PRECISION, 0),"
    " COALESCE(F.RDB$FIELD_SCALE, 0), COALESCE(F.RDB$CHARACTER_LENGTH, 0), F.RDB$FIELD_LENGTH";

// Takes the position of the first of the six columns in the row: 3 for table columns, which leaves
// 9 for the null flag, and 4 for procedure parameters.
QString typeAt(db::Statement& st, int first) {
    return typeName(db::toInt(st.value(first)), db::toInt(st.value(first + 1)), db::toInt(st.value(first + 2)),
                    db::toInt(st.value(first + 3)), db::toInt(st.value(first + 4)), db::toInt(st.value(first + 5)));
}

}  // namespace

QStringList Structure::tables() const {
    QStringList t;
    // Comparing with the last entry already skips repeats while the columns of a table stand
    // together; removeDuplicates covers the case where they do not.
    for (const Column& c : columns)
        if (t.isEmpty() || t.last() != c.table) t << c.table;
    t.removeDuplicates();
    t.sort();
    return t;
}

QStringList Structure::lines() const {
    QStringList out;
    int position = 0;
    QString table;
    for (const Column& c : columns) {
        // Numbers the columns 1, 2, 3 and starts again when the table changes, so it relies on the
        // columns of a table being adjacent and in order. Gaps in the catalogue's own positions do
        // not show.
        position = c.table == table ? position + 1 : 1;
        table = c.table;
        out << QStringLiteral("column %1 %2 %3 %4%5")
                   .arg(c.table)
                   .arg(position)
                   .arg(c.name, c.type, c.notNull ? QStringLiteral(" NOT NULL") : QString());
    }
    for (auto it = primaryKeys.begin(); it != primaryKeys.end(); ++it)
        out << QStringLiteral("key %1 %2").arg(it.key(), it.value());
    for (const QString& f : foreignKeys) out << QStringLiteral("fk ") + f;
    for (const QString& p : procedureParameters) out << QStringLiteral("proc ") + p;
    // The source is reduced to single spaces to fit on one line, so a change of indentation or
    // line breaks alone makes no difference.
    for (auto it = procedureSources.begin(); it != procedureSources.end(); ++it)
        out << QStringLiteral("source %1 %2").arg(it.key(), it.value().simplified());
    return out;
}

Structure readStructure(db::Connection& conn) {
    Structure s;
    // NOT NULL can come from the column or from its domain, so the flag is looked for in both. The
    // order by table and position is what lines() needs for its numbering.
    query(conn,
          QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), %1,"
                         " COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0)"
                         " FROM RDB$RELATION_FIELDS RF"
                         " JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                         " JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME"
                         " WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0"
                         " ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION")
              .arg(QLatin1String(kTypeColumns)),
          [&](db::Statement& st) {
              s.columns.push_back({text(st.value(1)), text(st.value(2)), typeAt(st, 3), db::toInt(st.value(9)) != 0});
          });
    query(conn,
          QStringLiteral("SELECT TRIM(RC.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME)"
                         " FROM RDB$RELATION_CONSTRAINTS RC"
                         " JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME"
                         " WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"
                         " ORDER BY RC.RDB$RELATION_NAME, S.RDB$FIELD_POSITION"),
          [&](db::Statement& st) {
              // The first access creates an empty text, and later columns are added with commas in
              // key order: A and then B gives "A,B".
              QString& cols = s.primaryKeys[text(st.value(1))];
              cols += (cols.isEmpty() ? QString() : QStringLiteral(",")) + text(st.value(2));
          });
    query(conn,
          QStringLiteral("SELECT TRIM(RC.RDB$CONSTRAINT_NAME), TRIM(RC.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME),"
                         " TRIM(T.RDB$RELATION_NAME), TRIM(R.RDB$UPDATE_RULE), TRIM(R.RDB$DELETE_RULE)"
                         " FROM RDB$RELATION_CONSTRAINTS RC"
                         " JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME"
                         " JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME"
                         " JOIN RDB$RELATION_CONSTRAINTS T ON T.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ"
                         " WHERE RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"
                         " ORDER BY RC.RDB$CONSTRAINT_NAME, S.RDB$FIELD_POSITION"),
          [&](db::Statement& st) {
              // A foreign key over two columns gives two entries with the same constraint name,
              // one per column.
              QStringList f;
              for (int i = 1; i <= 6; ++i) f << text(st.value(i));
              s.foreignKeys << f.join(u' ');
          });
    query(conn,
          QStringLiteral("SELECT TRIM(P.RDB$PROCEDURE_NAME), P.RDB$PARAMETER_TYPE, TRIM(P.RDB$PARAMETER_NAME), %1"
                         " FROM RDB$PROCEDURE_PARAMETERS P"
                         " JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE"
                         " WHERE COALESCE(P.RDB$SYSTEM_FLAG, 0) = 0"
                         " ORDER BY P.RDB$PROCEDURE_NAME, P.RDB$PARAMETER_TYPE, P.RDB$PARAMETER_NUMBER")
              .arg(QLatin1String(kTypeColumns)),
          [&](db::Statement& st) {
              s.procedureParameters << QStringLiteral("%1 %2 %3 %4")
                                           .arg(text(st.value(1)),
                                                db::toInt(st.value(2)) == 0 ? QStringLiteral("IN") : QStringLiteral("OUT"),
                                                text(st.value(3)), typeAt(st, 4));
          });
    query(conn,
          QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME), RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES"
                         " WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
          [&](db::Statement& st) { s.procedureSources[text(st.value(1))] = text(st.value(2)); });
    return s;
}

QStringList Expected::tables() const {
    QStringList t;
    for (const Column& c : columns) t << c.table;
    t.removeDuplicates();
    t.sort();
    return t;
}

Expected readExpected() {
    // The path comes from the source folder fixed at build time, so the test can be started from
    // any working directory.
    QFile f(QStringLiteral(TESSEL_SOURCE_DIR "/tests/core/schema/expected_columns.txt"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) throw std::runtime_error("expected_columns.txt not found");
    Expected e;
    QTextStream in(&f);
    while (!in.atEnd()) {
        // Everything from the first # on is a comment. Runs of spaces become one, so the file may
        // align its columns freely and the split below yields no empty words.
        const QString line = in.readLine().section(u'#', 0, 0).simplified();
        if (line.isEmpty()) continue;
        const QStringList w = line.split(u' ');
        // Has to be tested before the plain case of three words, or "key: T A,B" would be taken
        // for a column of a table called "key:". The key's columns are written with commas and no
        // spaces.
        if (w[0] == u"key:" && w.size() == 3) {
            e.primaryKeys[w[1]] = w[2];
        } else if (w[0] == u"fk:" && w.size() == 5) {
            e.foreignKeys << w.mid(1).join(u' ');
        } else if (w[0] == u"proc:" && w.size() == 5) {
            e.procedureParameters << w.mid(1).join(u' ');
        } else if (w.size() == 3) {
            // A column line is table, name and type, with the type as one word. The file says
            // nothing about NOT NULL, so the flag stays false and is not something to compare.
            e.columns.push_back({w[0], w[1], w[2], false});
        } else {
            throw std::runtime_error(("bad line in expected_columns.txt: " + line).toStdString());
        }
    }
    return e;
}

// Keeps the order of a and any repeats in it. An empty result means that b contains everything in
// a, not that the two are equal.
QStringList missingFrom(const QStringList& a, const QStringList& b) {
    QStringList out;
    for (const QString& s : a)
        if (!b.contains(s)) out << s;
    return out;
}

}  // namespace schematest
