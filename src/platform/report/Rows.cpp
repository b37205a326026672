/*
 * Reads query results into memory and gives access to them by column name, whatever the case of
 * its letters. ReportQuery binds the parameters, runs the statement and fills a Rows, whose rows
 * share one name index. Detail then splits such a result by key columns, so each master finds its
 * rows without another query.
 */
#include "platform/report/Rows.h"

namespace report {

bool Row::has(const QString& column) const { return index_ && index_->contains(column.toUpper()); }

// A default-made Row has no index and gives an empty value, as does an unknown column.
db::Value Row::value(const QString& column) const {
    if (!index_) return {};
    const auto it = index_->constFind(column.toUpper());
    return it == index_->constEnd() ? db::Value{} : values_[size_t(*it)];
}

QString Row::text(const QString& column) const {
    const db::Value v = value(column);
    if (const auto* d = std::get_if<QDate>(&v)) return d->toString(QStringLiteral("dd/MM/yyyy"));
    return db::toText(v);
}

QByteArray Row::bytes(const QString& column) const {
    const db::Value v = value(column);
    if (const auto* b = std::get_if<db::Blob>(&v)) return b->bytes;
    return {};
}

QString text(const Row* r, const QString& column) { return r ? r->text(column) : QString(); }

// Where two columns have the same name, the later position replaces the earlier in the index.
Rows::Rows(const QStringList& columns) : columns_(columns), index_(std::make_shared<QHash<QString, int>>()) {
    for (int i = 0; i < columns.size(); ++i) index_->insert(columns[i].toUpper(), i);
}

void Rows::append(std::vector<db::Value> values) { rows_.emplace_back(index_, std::move(values)); }

Rows ReportQuery(db::Connection& conn, const QString& sql, const QHash<QString, QString>& params) {
    db::TransactionOptions o;
    o.readOnly = true;
    db::Transaction t(conn, o);
    Rows rows = ReportQuery(t, sql, params);
    t.commit();
    return rows;
}

Rows ReportQuery(db::Transaction& t, const QString& sql, const QHash<QString, QString>& params) {
    db::Statement st(t, sql);
    // Goes by the names the statement uses: a missing one throws before execution, while extra
    // entries in params are ignored.
    for (const QString& name : st.paramNames()) {
        const auto it = params.constFind(name);
        if (it == params.constEnd())
            throw std::invalid_argument(("report parameter not set: " + name).toStdString());
        st.bind(name, db::Value(*it));
    }
    st.execute();
    QStringList cols;
    for (int i = 1; i <= st.columnCount(); ++i) cols << st.columnName(i);
    Rows rows(cols);
    while (st.next()) {
        std::vector<db::Value> v;
        v.reserve(size_t(cols.size()));
        for (int i = 1; i <= cols.size(); ++i) v.push_back(st.value(i));
        rows.append(std::move(v));
    }
    return rows;
}

// The groups hold positions in all_, added in ascending order.
Detail::Detail(const Rows& all, const QStringList& keyColumns) : all_(all), keys_(keyColumns) {
    for (int i = 0; i < all_.size(); ++i) groups_[keyOf(all_[i])].push_back(i);
}

// The separator keeps keys apart: "1","23" and "12","3" would both read "123" without it. The
// master needs the same column names.
QString Detail::keyOf(const Row& r) const {
    QStringList parts;
    for (const QString& k : keys_) parts << r.text(k);
    return parts.join(QChar(0x1F));
}

Rows Detail::of(const Row& master) const {
    Rows out(all_.columns());
    const auto it = groups_.constFind(keyOf(master));
    if (it == groups_.constEnd()) return out;
    for (int i : *it) out.append(all_[i]);
    return out;
}

}  // namespace report
