#pragma once
// The rows behind a client dataset (private to the dataset and its fields).
#include <memory>
#include <vector>

#include "platform/db/Database.h"

namespace dataset::detail {

enum class RowStatus { Unchanged, Inserted, Modified, Deleted };

struct Row;

struct RowSet {
    std::vector<std::unique_ptr<Row>> rows;   // in the order read or added
    RowSet clone() const;
};

struct Row {
    std::vector<db::Value> values;      // as the user sees them now
    // As the database holds them (what an UPDATE/DELETE looks for). Left
    // empty while the row is as read: most rows are only read, and a copy of
    // every one would double the memory and time of an open. keepOriginal()
    // before the first change to `values`.
    std::vector<db::Value> original;
    RowStatus status = RowStatus::Unchanged;
    std::vector<RowSet> details;        // one per detail set of the owner, nested rows

    const std::vector<db::Value>& originalValues() const { return original.empty() ? values : original; }
    void keepOriginal() {
        if (original.empty()) original = values;
    }

    std::unique_ptr<Row> clone() const {
        auto r = std::make_unique<Row>();
        r->values = values;
        r->original = original;
        r->status = status;
        r->details.reserve(details.size());
        for (const RowSet& d : details) r->details.push_back(d.clone());
        return r;
    }
};

inline RowSet RowSet::clone() const {
    RowSet s;
    s.rows.reserve(rows.size());
    for (const auto& r : rows) s.rows.push_back(r->clone());
    return s;
}

}  // namespace dataset::detail
