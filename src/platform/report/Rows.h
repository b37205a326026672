#pragma once
// The rows a report prints: read once before the document is built, so no
// statement runs while bands are laid out. A missing row (the detail of an
// empty listing) reads as empty texts and zeros.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/db/Database.h"
#include "platform/text/Decimal.h"

namespace report {

class Row {
public:
    Row() = default;
    Row(std::shared_ptr<const QHash<QString, int>> index, std::vector<db::Value> values)
        : index_(std::move(index)), values_(std::move(values)) {}

    bool has(const QString& column) const;
    db::Value value(const QString& column) const;   // NULL when absent
    bool isNull(const QString& column) const { return db::isNull(value(column)); }
    QString text(const QString& column) const;       // dates dd/MM/yyyy, amounts as stored ("7.50")
    qint64 integer(const QString& column) const { return db::toInt(value(column)); }
    Decimal decimal(const QString& column) const { return db::toDecimal(value(column)); }
    QDate date(const QString& column) const { return db::toDate(value(column)); }
    QByteArray bytes(const QString& column) const;
private:
    std::shared_ptr<const QHash<QString, int>> index_;
    std::vector<db::Value> values_;
};

// Convenience for a row pointer that may be null.
QString text(const Row* r, const QString& column);

class Rows {
public:
    Rows() = default;
    explicit Rows(const QStringList& columns);
    const QStringList& columns() const { return columns_; }
    void append(std::vector<db::Value> values);
    void append(const Row& r) { rows_.push_back(r); }
    int size() const { return int(rows_.size()); }
    bool empty() const { return rows_.empty(); }
    const Row& operator[](int i) const { return rows_[size_t(i)]; }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }
private:
    QStringList columns_;
    std::shared_ptr<QHash<QString, int>> index_;
    std::vector<Row> rows_;
};

// A read-only query with named text parameters (":MES"; a name used twice
// takes one value). Runs in a read-only transaction of its own.
Rows ReportQuery(db::Connection& conn, const QString& sql, const QHash<QString, QString>& params = {});
// The same inside the caller's transaction, for a reading made of several queries.
Rows ReportQuery(db::Transaction& t, const QString& sql, const QHash<QString, QString>& params = {});

// A detail read in one statement for the whole selection (the detail query
// without its master condition) and grouped in memory by the master columns
// that condition names. The rows of one master keep the statement's order.
class Detail {
public:
    Detail() = default;
    Detail(const Rows& all, const QStringList& keyColumns);
    Rows of(const Row& master) const;            // the rows whose key columns equal the master's
    Rows of(const Row* master) const { return master ? of(*master) : Rows(all_.columns()); }
private:
    QString keyOf(const Row& r) const;
    Rows all_;
    QStringList keys_;
    QHash<QString, std::vector<int>> groups_;
};

}  // namespace report
