#pragma once
// The client dataset: the rows of one statement held in memory, browsed and
// edited one row at a time, with a log of every change that stays pending until
// applyUpdates() writes it back through generated INSERT/UPDATE/DELETE
// statements in one transaction (all of it lands or none of it does).
//
// A detail dataset is nested in its master: its rows are read with each master
// row, follow the master's key when it changes, go with it when it is deleted,
// and reach the database only with the master's apply.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/dataset/Field.h"
#include "platform/db/Database.h"

namespace dataset {

enum class State { Inactive, Browse, Insert, Edit };

// How an UPDATE or DELETE finds its row.
enum class UpdateMode {
    WhereKeyOnly,   // the key fields (InKey) as read; an UPDATE writes every InUpdate field
    WhereAll,       // every InWhere field as read (blobs left out); an UPDATE writes every InUpdate field
    // The key fields and, of an UPDATE, the InWhere fields it changes, as read;
    // an UPDATE writes only the fields it changes, a DELETE compares every
    // InWhere field. Two stations that change different fields of one row both
    // land; a field another station changed meanwhile makes the row refused.
    WhereChanged,
};

// One row that the database refused during applyUpdates().
struct ApplyError {
    QString table;
    QString operation;                 // "INSERT", "UPDATE" or "DELETE"
    bool rowNotFound = false;          // an UPDATE/DELETE that touched no row
    // The row was changed or deleted at another station since it was read: an
    // UPDATE/DELETE that compares what it read touched no row, or the database
    // refused it for a concurrent change that was committed (kind LockConflict).
    bool changedElsewhere = false;
    // The database's own kind; LockTimeout also when an UPDATE/DELETE gave up
    // waiting for a row another station still holds in an open transaction.
    db::ErrorKind kind = db::ErrorKind::Other;
    QString message;                   // the database's own message
    int sqlcode = 0;
    // The module's own part of the apply refused it knowing more than the
    // kind tells (PartRefusal): its words for the clerk, said in place of
    // the kind's. Empty otherwise.
    QString explanation;
};

// Raised by a module's part of an apply (beforeApply, beforeCommit) that knows
// what the database refused, a row other than the record's own held at
// another station, say: the apply is refused as for `cause`, and
// ApplyError::explanation carries `explanation`.
class PartRefusal : public db::DbError {
public:
    PartRefusal(const db::DbError& cause, QString explanation)
        : db::DbError(cause), explanation_(std::move(explanation)) {}
    // ... or words told only once the apply is undone: what they read (what
    // another station holds) is read then, nothing of the apply's own rows
    // left to be taken for it.
    PartRefusal(const db::DbError& cause, std::function<QString()> onceUndone)
        : db::DbError(cause), onceUndone_(std::move(onceUndone)) {}
    const QString& explanation() const { return explanation_; }
    const std::function<QString()>& onceUndone() const { return onceUndone_; }

private:
    QString explanation_;
    std::function<QString()> onceUndone_;
};

// What a delete written at once came to: done, or refused with the row's reason.
struct RemoveOutcome {
    bool done = false;
    ApplyError refusal;                // when not done
    explicit operator bool() const { return done; }
};

namespace detail {
struct Row;
struct RowSet;
}

class DataSet : public QObject {
    Q_OBJECT
public:
    explicit DataSet(db::Connection* connection = nullptr, QObject* parent = nullptr);
    ~DataSet() override;

    void setConnection(db::Connection* c) { conn_ = c; }
    db::Connection* connection() const;

    // ---- statement and provider
    // The provider's own statement (one text; lines joined by line breaks).
    void setSql(const QString& sql);
    QString sql() const { return sql_; }
    // The provider lets the client replace the statement (the composite search does).
    void setAllowCommandText(bool allow) { allowCommandText_ = allow; }
    // The client's replacement statement; its values go in as parameters. Empty
    // returns to the provider's statement. Refused unless allowed.
    void setCommandText(const QString& sql);
    QString commandText() const { return commandText_; }
    // The table INSERT/UPDATE/DELETE write; by default the first one after FROM.
    void setUpdateTable(const QString& table) { updateTable_ = table; }
    QString updateTable() const;
    void setUpdateMode(UpdateMode m) { updateMode_ = m; }
    UpdateMode updateMode() const { return updateMode_; }

    // ---- parameters by name (case-insensitive); a name left unset is NULL
    void setParam(const QString& name, const db::Value& v);
    db::Value param(const QString& name) const;
    QStringList paramNames() const;     // the names the current statement uses
    void clearParams() { params_.clear(); }

    // ---- fields. Fields added before open are persistent; without any, open()
    // makes one per column, typed from the values read.
    Field& addField(const QString& name, FieldType type, int size = 0, int scale = 0);
    int fieldCount() const { return int(fields_.size()); }
    Field& field(int i) const { return *fields_.at(size_t(i)); }
    Field* findField(const QString& name) const;
    Field& fieldByName(const QString& name) const;   // throws NoSuchField

    // ---- nesting. linkFields name fields that master and detail both have;
    // the detail's statement takes them as parameters of the same names.
    void setMaster(DataSet* master, const QStringList& linkFields);
    DataSet* master() const { return master_; }
    const std::vector<DataSet*>& details() const { return details_; }
    // The database itself cascades deletes and key changes from the master
    // (a foreign key ON DELETE/UPDATE CASCADE): no statements for what it does.
    void setCascadedByDatabase(bool on) { cascadedByDatabase_ = on; }

    // ---- open and close
    void open();
    void close();
    // An empty set of the fields defined, with no statement behind it.
    void createDataSet();
    bool isActive() const { return state_ != State::Inactive; }
    State state() const { return state_; }
    bool isEditing() const { return state_ == State::Insert || state_ == State::Edit; }

    // ---- navigation (moving first posts an edit in progress)
    int recordCount() const { return int(view_.size()); }
    bool isEmpty() const { return view_.empty(); }
    int recNo() const { return cur_; }          // 0-based; -1 when empty
    void setRecNo(int row);
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool locate(const QString& fieldName, const db::Value& v);
    // Values of any row (grids), in the order shown; a null past the ends.
    // The reference holds until the rows change.
    const db::Value& valueAt(int row, int fieldIndex) const;

    // ---- editing
    void append();
    void insert();          // before the current row
    void edit();            // an empty set gets a new row instead
    void post();
    void cancel();
    void remove();          // deletes the current row
    void checkBrowseMode(); // posts an edit in progress
    // Data-aware controls register what they still hold in their editors; post()
    // and checkBrowseMode() ask for it first.
    void addEditor(QObject* control, std::function<void()> flush);
    void removeEditor(QObject* control);
    void updateRecord();

    // Handlers of a registry module.
    std::function<void(DataSet&)> afterOpen;
    std::function<void(DataSet&)> afterInsert;
    std::function<void(DataSet&)> afterEdit;
    std::function<void(DataSet&)> beforePost;
    std::function<void(DataSet&)> afterPost;
    std::function<void(DataSet&)> afterCancel;
    std::function<void(DataSet&)> beforeDelete;
    std::function<void(DataSet&)> afterScroll;
    // The module's own part of applyUpdates(), in its transaction: before
    // the first row is written, and once they are all written and it is to
    // commit; a database error either raises refuses the whole apply, as a
    // refused row does. Then, once it committed.
    std::function<void(db::Transaction&)> beforeApply;
    std::function<void(db::Transaction&)> beforeCommit;
    std::function<void()> afterApply;
    // The module's part runs even when no row changed (a save that
    // recalculates what the record's rows give), in a transaction of its own.
    bool partsWithoutChanges = false;

    // ---- the change log
    // Writes every pending change of this set and its details in one
    // transaction. More than maxErrors failed rows (0: any) roll all of it back,
    // leave every change pending and make the failed row current; otherwise it
    // commits, and only the rows that failed stay pending. Returns the failed rows.
    int applyUpdates(int maxErrors = 0);
    const std::vector<ApplyError>& applyErrors() const { return applyErrors_; }
    void cancelUpdates();
    int changeCount() const;     // pending rows, details included
    // Each value that the next applyUpdates() would write and that differs
    // from what the database holds (every value of an inserted row), in every
    // row of this set and, nested, of its details, the rows being edited as
    // they stand; deleted rows are left out. `set` is the dataset whose field
    // it is. The walk stops when visit returns false.
    using ChangedValueVisitor = std::function<bool(const DataSet& set, const Field& field, const db::Value& value)>;
    void forEachChangedValue(const ChangedValueVisitor& visit) const;
    // Deletes the current row (its details with it) and writes that at once.
    // When the database refuses, every pending change is undone, the row comes
    // back, and the outcome carries the refusal; anything else that throws
    // (a lost connection) undoes the same and is passed on.
    RemoveOutcome removeAndApply();

    // ---- client-side index and nearest-match search
    // Orders the rows by one field ("" = as read); the search works on it.
    void setIndexFieldNames(const QString& fieldName);
    QString indexFieldNames() const;
    // Moves to the first row whose index value is at or after the text
    // converted to the index field's type; past the last value, to the last row.
    // A text that does not convert throws DataSetError(InvalidValue).
    // Returns whether such a row exists.
    bool findNearest(const QString& text);

signals:
    void stateChanged();
    void recordChanged();                      // another row is current, or it was reloaded
    void fieldChanged(dataset::Field* field);  // a value of the current row changed
    void rowsReset();                          // rows opened, closed, added, removed or reordered
    void rowChanged(int row);                  // values of one row changed

private:
    friend class Field;
    using Row = detail::Row;
    using RowSet = detail::RowSet;
    struct ApplyContext;

    Row* currentRow() const;
    Row* editableRow(const Field& f);
    void fieldAssigned(Field& f);
    void requireActive() const;
    QString effectiveSql() const;

    void setState(State s);
    void rebuildView(Row* keepCurrent);
    void moveTo(int row, bool notify = true);
    void currentRowChanged();
    void rebindDetails();
    void bindRows(RowSet* rows);
    void ensureMasterEditing();
    int detailIndex() const;
    RowSet& slotOf(Row& r, int detailIndex) const;

    void fetch(db::Transaction& t, std::map<const DataSet*, std::unique_ptr<db::Statement>>& stmts,
               RowSet& into, const Row* parentRow, const DataSet* parentSet);
    void resolveFields(db::Statement& s);
    void markLinks();
    void prepareDetails(db::Transaction& t, std::map<const DataSet*, std::unique_ptr<db::Statement>>& stmts);
    void propagateLink(Row& row, const Field& f, const db::Value& v);

    bool applyRowSet(ApplyContext& ctx, RowSet& rows, const Row* parentRow);
    bool applyRow(ApplyContext& ctx, Row& row, const Row* parentRow);
    bool deleteRow(ApplyContext& ctx, Row& row, const Row* parentRow);
    bool runStatement(ApplyContext& ctx, const std::string& shape, Row& row, const Row* parentRow);
    std::string writeShape(char op, UpdateMode mode, const Row& row, const Row* parentRow) const;
    QString writeSql(const std::string& shape) const;
    void bindWrite(db::Statement& s, const std::string& shape, const Row& row, const Row* parentRow) const;
    const db::Value& readValue(const Field& f, const Row& row, const Row* parentRow) const;
    bool heldElsewhere(const Row& row, const Row* parentRow) const;
    void mergeApplied(RowSet& rows, const ApplyContext& ctx);
    void showFailedRow(const ApplyContext& ctx);
    void cancelRowSet(RowSet& rows);
    void resetDetailsAfterRestore();
    int countChanges(const RowSet& rows) const;
    bool visitChanged(const RowSet& rows, const ChangedValueVisitor& visit) const;

    db::Connection* conn_ = nullptr;
    QString sql_;
    QString commandText_;
    bool allowCommandText_ = false;
    QString updateTable_;
    UpdateMode updateMode_ = UpdateMode::WhereChanged;
    std::map<QString, db::Value> params_;   // upper-cased names

    std::vector<std::unique_ptr<Field>> fields_;
    bool dynamicFields_ = false;
    std::vector<int> columnOf_;             // field -> 1-based column of the open statement

    DataSet* master_ = nullptr;
    QStringList linkFields_;
    bool cascadedByDatabase_ = false;
    std::vector<DataSet*> details_;

    State state_ = State::Inactive;
    std::unique_ptr<RowSet> ownRows_;       // a master's (or lone set's) rows
    RowSet* rows_ = nullptr;                // the rows shown: own, or the master row's nested ones
    std::vector<Row*> view_;
    int cur_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    std::unique_ptr<Row> editSnapshot_;     // the row as it was when edit() began
    QString indexName_;
    int indexField_ = -1;

    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> editors_;
    std::vector<ApplyError> applyErrors_;
    int changeDepth_ = 0;                   // nested onChange calls
};

}  // namespace dataset
