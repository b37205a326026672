/*
 * Holds rows read from the database in memory, lets them be edited, and writes the changes back in
 * one transaction. open() reads a master set and its details together; each row owns the row sets
 * of its details, and a detail set shows those of its master's current row, bound again whenever
 * that row changes. Editing runs from edit() or append() through field assignment to post() or
 * cancel(), and leaves a status and the values as read on the row. applyUpdates() walks this tree
 * and marks rows as unchanged only after the commit. rows_ owns the data, while view_ holds plain
 * pointers to the rows shown and cur_ is a position in view_, so the three have to change
 * together.
 */
#include "platform/dataset/DataSet.h"

#include <QRegularExpression>
#include <algorithm>

#include "platform/dataset/RowStore.h"
#include "platform/db/SqlParams.h"

namespace dataset {

using detail::Row;
using detail::RowSet;
using detail::RowStatus;

namespace {

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool containsName(const QStringList& list, const QString& name) {
    return std::any_of(list.begin(), list.end(), [&](const QString& s) { return sameName(s, name); });
}

// Identifiers go out quoted in upper case: the same object as the unquoted
// name, and safe for columns whose names are reserved words.
QString quoted(const QString& name) {
    // A name already in quotes keeps its case, as updateTable() can return one taken from the SQL.
    // A bare cliente becomes "CLIENTE".
    if (name.startsWith(QLatin1Char('"'))) return name;
    return QLatin1Char('"') + name.toUpper() + QLatin1Char('"');
}

// Texts are compared as a reader expects: accents and case first set aside,
// then the exact text breaks the tie, so "ÁGUA" sorts beside "AGUA", not after "Z".
QString foldText(const QString& s) {
    // Decomposing splits "Á" into "A" and a combining accent, and the loop below drops the accent:
    // "Água" folds to "agua".
    const QString d = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (const QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing) out.append(c);
    return out.toCaseFolded();
}

// A value with its folded text, worked out once so that a sort does not fold the same text at each
// comparison. folded stays empty for values that are not text.
struct SortKey {
    db::Value value;
    QString folded;
};

SortKey sortKey(const db::Value& v) {
    SortKey k{v, {}};
    if (const auto* s = std::get_if<QString>(&v)) k.folded = foldText(*s);
    return k;
}

// NULL first; then by the value's own order.
int compareKeys(const SortKey& a, const SortKey& b) {
    // Two NULLs count as equal, so the stable sort in rebuildView() leaves such rows in the order
    // they have in rows_.
    const bool an = db::isNull(a.value), bn = db::isNull(b.value);
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    if (const auto* sa = std::get_if<QString>(&a.value)) {
        if (const auto* sb = std::get_if<QString>(&b.value)) {
            const int c = a.folded.compare(b.folded);
            return c != 0 ? c : sa->compare(*sb);
        }
    }
    auto cmp = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    // Integers and decimals can meet in one comparison, so both go through Decimal: 2 sorts before
    // 2.50 whichever type holds it.
    const bool aNum = std::holds_alternative<qint64>(a.value) || std::holds_alternative<Decimal>(a.value);
    const bool bNum = std::holds_alternative<qint64>(b.value) || std::holds_alternative<Decimal>(b.value);
    if (aNum && bNum) {
        const Decimal x = db::toDecimal(a.value), y = db::toDecimal(b.value);
        return x < y ? -1 : (x == y ? 0 : 1);
    }
    if (const auto* x = std::get_if<double>(&a.value))
        if (const auto* y = std::get_if<double>(&b.value)) return cmp(*x, *y);
    if (const auto* x = std::get_if<QDate>(&a.value))
        if (const auto* y = std::get_if<QDate>(&b.value)) return cmp(*x, *y);
    if (const auto* x = std::get_if<QDateTime>(&a.value))
        if (const auto* y = std::get_if<QDateTime>(&b.value)) return cmp(*x, *y);
    if (const auto* x = std::get_if<QTime>(&a.value))
        if (const auto* y = std::get_if<QTime>(&b.value)) return cmp(*x, *y);
    // Values of different kinds, such as a date against a text, have no common order, so their
    // text forms decide.
    return db::toText(a.value).compare(db::toText(b.value));
}

// NULL falls through to String like a text does, so fetch() calls this only with a value that is
// not null.
FieldType typeOf(const db::Value& v) {
    if (std::holds_alternative<qint64>(v)) return FieldType::Integer;
    if (std::holds_alternative<Decimal>(v)) return FieldType::Decimal;
    if (std::holds_alternative<double>(v)) return FieldType::Float;
    if (std::holds_alternative<QDate>(v)) return FieldType::Date;
    if (std::holds_alternative<QDateTime>(v)) return FieldType::DateTime;
    if (std::holds_alternative<QTime>(v)) return FieldType::Time;
    if (std::holds_alternative<db::Blob>(v)) return FieldType::Blob;
    return FieldType::String;
}

}  // namespace

// What one applyUpdates() run carries down the tree of sets: the transaction, the prepared
// statements, the failures so far and the rows written.
struct DataSet::ApplyContext {
    db::Transaction* t = nullptr;
    int maxErrors = 0;
    int failures = 0;
    std::vector<ApplyError>* errors = nullptr;   // the master's list
    // Prepared once per apply for each set and shape of write (see writeShape),
    // and reused by every row of that shape: an apply of many rows edited
    // alike prepares one statement, not one per row.
    std::map<std::pair<const DataSet*, std::string>, std::unique_ptr<db::Statement>> statements;
    std::vector<const Row*> applied;   // the rows written; sorted once the apply is over
    // Valid only once applyUpdates() has sorted the list. During the walk the rows stand in the
    // order they were written, and a binary search could miss one. std::less is used because it
    // orders pointers to unrelated objects.
    bool wasApplied(const Row* r) const {
        return std::binary_search(applied.begin(), applied.end(), r, std::less<const Row*>());
    }
    std::vector<std::pair<DataSet*, Row*>> path;         // the rows being written, master first
    std::vector<std::pair<DataSet*, Row*>> failedPath;   // the first row that failed
    // A negative maxErrors sets no limit. With 0 the first failure stops the run, with 2 the third
    // does.
    bool stop() const { return maxErrors >= 0 && failures > maxErrors; }
};

// ================================================================ set-up

DataSet::DataSet(db::Connection* connection, QObject* parent)
    : QObject(parent), conn_(connection), ownRows_(std::make_unique<RowSet>()) {}

// The master's entry becomes null instead of being erased, because a detail's position in details_
// is also the index of its rows in Row::details. Erasing it would shift the later details onto
// each other's rows. This is why the loops over details_ test for null.
DataSet::~DataSet() {
    if (master_) {
        auto& d = master_->details_;
        std::replace(d.begin(), d.end(), this, static_cast<DataSet*>(nullptr));
    }
    // The rows the details show belong to this set's rows and go with them, so details that live
    // longer must drop their pointers now.
    for (DataSet* d : details_) {
        if (!d) continue;
        d->master_ = nullptr;
        d->rows_ = nullptr;
        d->view_.clear();
        d->cur_ = -1;
        d->state_ = State::Inactive;
    }
}

// A detail works on the connection of its topmost master, whatever connection it was built with.
db::Connection* DataSet::connection() const { return master_ ? master_->connection() : conn_; }

void DataSet::setSql(const QString& sql) { sql_ = sql; }

// An empty text is accepted even when replacing is not allowed: it brings back the statement given
// to setSql().
void DataSet::setCommandText(const QString& sql) {
    if (!sql.isEmpty() && !allowCommandText_)
        throw DataSetError(ErrorKind::CommandTextRefused,
                           QStringLiteral("O provedor não permite que o cliente substitua o seu comando SQL."));
    commandText_ = sql;
}

QString DataSet::effectiveSql() const { return commandText_.isEmpty() ? sql_ : commandText_; }

// A table set explicitly wins. Otherwise it is the name after the first FROM of sql_, not of
// commandText_: "select * from CLIENTE c" gives CLIENTE. A statement whose first FROM stands in a
// subquery therefore needs the table set explicitly. Without any match the result is empty.
QString DataSet::updateTable() const {
    if (!updateTable_.isEmpty()) return updateTable_;
    static const QRegularExpression from(QStringLiteral(R"(\bFROM\s+("[^"]+"|[A-Za-z_][A-Za-z0-9_$]*))"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = from.match(sql_);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Names are stored in upper case and looked up the same way, so :codigo and :CODIGO are one
// parameter.
void DataSet::setParam(const QString& name, const db::Value& v) { params_[name.toUpper()] = v; }

db::Value DataSet::param(const QString& name) const {
    const auto it = params_.find(name.toUpper());
    // A parameter that was never set reads as NULL.
    return it == params_.end() ? db::Value{} : it->second;
}

QStringList DataSet::paramNames() const { return db::parseSqlParams(effectiveSql()).names; }

Field& DataSet::addField(const QString& name, FieldType type, int size, int scale) {
    if (isActive())
        throw DataSetError(ErrorKind::NotAllowed, QStringLiteral("Campos são definidos com o conjunto fechado."), name);
    // Fields taken from a statement and fields declared by hand do not mix: the first one declared
    // discards the others.
    if (dynamicFields_) {
        fields_.clear();
        dynamicFields_ = false;
    }
    // A field's index is its position here and also the position of its value in Row::values.
    // Fields are held by pointer, so the reference returned stays good when the list grows.
    fields_.push_back(std::make_unique<Field>(*this, int(fields_.size()), name, type, size, scale));
    return *fields_.back();
}

Field* DataSet::findField(const QString& name) const {
    for (const auto& f : fields_)
        if (sameName(f->name(), name)) return f.get();
    return nullptr;
}

Field& DataSet::fieldByName(const QString& name) const {
    if (Field* f = findField(name)) return *f;
    throw DataSetError(ErrorKind::NoSuchField, QStringLiteral("Campo '%1' não encontrado").arg(name), name);
}

// Both sets must be closed, because rows already read were given their detail slots when they were
// created.
void DataSet::setMaster(DataSet* master, const QStringList& linkFields) {
    if (isActive() || (master && master->isActive()))
        throw DataSetError(ErrorKind::NotAllowed, QStringLiteral("O detalhe é ligado ao mestre com ambos fechados."));
    // The old master keeps a null entry for the same reason as in the destructor: the positions of
    // its other details must not move.
    if (master_) std::replace(master_->details_.begin(), master_->details_.end(), this, static_cast<DataSet*>(nullptr));
    master_ = master;
    linkFields_ = linkFields;
    if (master_) master_->details_.push_back(this);
}

int DataSet::detailIndex() const {
    const auto& d = master_->details_;
    return int(std::find(d.begin(), d.end(), this) - d.begin());
}

// Rows are normally created with a slot for each detail, so growing is the exception. It would
// move the slots, and a detail set keeps a pointer to the one it shows (see bindRows).
RowSet& DataSet::slotOf(Row& r, int i) const {
    if (r.details.size() <= size_t(i)) r.details.resize(std::max(details_.size(), size_t(i) + 1));
    return r.details[size_t(i)];
}

void DataSet::addEditor(QObject* control, std::function<void()> flush) {
    // A control has one flush at a time: registering it again replaces the earlier one.
    removeEditor(control);
    editors_.emplace_back(QPointer<QObject>(control), std::move(flush));
}

void DataSet::removeEditor(QObject* control) {
    // Entries whose control has been destroyed read as null and are swept out on the same pass.
    editors_.erase(std::remove_if(editors_.begin(), editors_.end(),
                                  [&](const auto& e) { return e.first.isNull() || e.first == control; }),
                   editors_.end());
}

void DataSet::updateRecord() {
    // The loop runs on a copy because a flush may add or remove editors, which would invalidate
    // the iteration. A control destroyed by an earlier flush still shows as null in the copy.
    const auto editors = editors_;
    for (const auto& e : editors)
        if (!e.first.isNull()) e.second();
}

// ================================================================ open / close

void DataSet::requireActive() const {
    if (!isActive())
        throw DataSetError(ErrorKind::NotActive, QStringLiteral("Operação não permitida com o conjunto de dados fechado."));
}

void DataSet::setState(State s) {
    if (state_ == s) return;
    state_ = s;
    emit stateChanged();
}

// Matches the fields to the columns of the prepared statement by name, so the select list may come
// in another order and may hold columns no field asks for.
void DataSet::resolveFields(db::Statement& s) {
    const int n = s.columnCount();
    if (fields_.empty()) {
        // With no field declared, each column gets one. Its type is unknown at this point, so it
        // starts as an untyped String and fetch() settles it from the first value that is not
        // null.
        dynamicFields_ = true;
        for (int c = 1; c <= n; ++c) {
            fields_.push_back(std::make_unique<Field>(*this, int(fields_.size()), s.columnName(c), FieldType::String, 0, 0));
            fields_.back()->typed_ = false;
        }
    }
    columnOf_.assign(fields_.size(), 0);
    for (size_t i = 0; i < fields_.size(); ++i) {
        // Columns count from 1, and 0 means the statement has no column of that name.
        columnOf_[i] = s.columnIndex(fields_[i]->name());
        if (columnOf_[i] == 0)
            throw DataSetError(ErrorKind::NoSuchField,
                               QStringLiteral("Campo '%1' não encontrado").arg(fields_[i]->name()), fields_[i]->name());
    }
    markLinks();
}

// Flags the fields that some detail is linked by, so fieldAssigned() can tell from the field
// itself whether a change must be copied down.
void DataSet::markLinks() {
    for (const auto& f : fields_) {
        f->linksDetails_ = false;
        for (DataSet* d : details_)
            if (d && containsName(d->linkFields_, f->name())) f->linksDetails_ = true;
    }
}

// Every detail's statement is prepared even when no master row asks for its
// rows, so its fields are known (and linked) before the first row is added.
void DataSet::prepareDetails(db::Transaction& t, std::map<const DataSet*, std::unique_ptr<db::Statement>>& stmts) {
    for (DataSet* d : details_) {
        if (!d) continue;
        auto& sp = stmts[d];
        if (!sp) {
            sp = std::make_unique<db::Statement>(t, d->effectiveSql());
            d->resolveFields(*sp);
        }
        d->prepareDetails(t, stmts);
    }
}

// Reads the rows belonging to one parent row (or the top set's rows, without a parent), then calls
// itself for each new row and each detail. stmts is shared by the whole open, so a detail under
// 100 master rows is prepared once and executed 100 times.
void DataSet::fetch(db::Transaction& t, std::map<const DataSet*, std::unique_ptr<db::Statement>>& stmts,
                    RowSet& into, const Row* parentRow, const DataSet* parentSet) {
    auto& sp = stmts[this];
    if (!sp) {
        sp = std::make_unique<db::Statement>(t, effectiveSql());
        resolveFields(*sp);
    }
    db::Statement& s = *sp;
    for (const QString& name : s.paramNames()) {
        // A parameter named like a field of the parent set takes that field's value from the
        // parent row, which is how a detail finds its rows. Other names use the value given to
        // setParam().
        const Field* pf = parentSet ? parentSet->findField(name) : nullptr;
        s.bind(name, pf ? parentRow->values[size_t(pf->index())] : param(name));
    }
    s.execute();
    const size_t nf = fields_.size();
    // Marks where this read begins, so the details below are fetched only for the rows it added.
    const size_t first = into.rows.size();
    // A field not yet typed takes its type from the first value read that is
    // not null, looked for while the value is at hand rather than by walking
    // the rows again (a column null throughout would touch every row). The
    // rows of this read keep the values as read either way.
    std::vector<size_t> untyped;
    for (size_t i = 0; i < nf; ++i)
        if (!fields_[i]->typed_) untyped.push_back(i);
    std::vector<const db::Value*> firstValue(nf, nullptr);
    size_t stillUntyped = untyped.size();
    while (s.next()) {
        auto row = std::make_unique<Row>();
        row->values.resize(nf);
        for (size_t i = 0; i < nf; ++i) {
            db::Value v = s.value(columnOf_[i]);
            row->values[i] = fields_[i]->typed_ ? fields_[i]->normalized(v) : std::move(v);
        }
        row->details.resize(details_.size());
        if (stillUntyped > 0)
            for (const size_t i : untyped)
                if (!firstValue[i] && !db::isNull(row->values[i])) {
                    // The pointer survives the growth of into.rows: that moves the owning
                    // pointers, not the rows, and a row's values are not resized after this.
                    firstValue[i] = &row->values[i];
                    --stillUntyped;
                }
        into.rows.push_back(std::move(row));
    }
    for (const size_t i : untyped) {
        const db::Value* v = firstValue[i];
        // A column that was null throughout stays untyped, and the next read for another parent
        // row tries again.
        if (!v) continue;
        Field& f = *fields_[i];
        f.type_ = typeOf(*v);
        if (const auto* d = std::get_if<Decimal>(v)) f.scale_ = d->scale();
        f.typed_ = true;
    }
    for (size_t di = 0; di < details_.size(); ++di) {
        if (!details_[di]) continue;
        for (size_t r = first; r < into.rows.size(); ++r)
            details_[di]->fetch(t, stmts, into.rows[r]->details[di], into.rows[r].get(), this);
    }
}

namespace {
// Visits the whole tree below ds, each set before its own details.
void activateDetails(DataSet& ds, const std::function<void(DataSet&)>& f) {
    for (DataSet* d : ds.details())
        if (d) {
            f(*d);
            activateDetails(*d, f);
        }
}
}  // namespace

// A detail has no opening of its own: the call passes when the master is already open and is
// refused when it is not.
void DataSet::open() {
    if (master_) {
        if (!master_->isActive())
            throw DataSetError(ErrorKind::NotActive, QStringLiteral("O conjunto detalhe abre com o seu mestre."));
        return;
    }
    if (isActive()) return;
    db::Connection* c = connection();
    if (!c) throw DataSetError(ErrorKind::NotActive, QStringLiteral("O conjunto de dados não tem conexão."));
    // The rows are read into a local set, so a failure on the way leaves nothing half read in
    // ownRows_.
    RowSet fresh;
    try {
        db::TransactionOptions o;
        o.readOnly = true;
        db::Transaction t(*c, o);
        std::map<const DataSet*, std::unique_ptr<db::Statement>> stmts;
        fetch(t, stmts, fresh, nullptr, nullptr);
        prepareDetails(t, stmts);
        // The statements run in t, so they are released before it is committed.
        stmts.clear();
        t.commit();
    } catch (...) {
        // Fields taken from the statements are dropped after a failure, so the next open builds
        // them afresh. Declared fields stay.
        std::function<void(DataSet&)> drop = [](DataSet& d) {
            if (d.dynamicFields_) {
                d.fields_.clear();
                d.dynamicFields_ = false;
            }
        };
        drop(*this);
        activateDetails(*this, drop);
        throw;
    }
    *ownRows_ = std::move(fresh);
    rows_ = ownRows_.get();
    // The index name may have been set while the set was closed, without any check. If no field
    // answers to it, the rows keep the order they were read in.
    indexField_ = indexName_.isEmpty() || !findField(indexName_) ? -1 : findField(indexName_)->index();
    // The details turn active before the master signals, so a handler of the master's signals
    // finds them open.
    activateDetails(*this, [](DataSet& d) {
        d.indexField_ = d.indexName_.isEmpty() || !d.findField(d.indexName_) ? -1 : d.findField(d.indexName_)->index();
        d.setState(State::Browse);
    });
    setState(State::Browse);
    // A close leaves cur_ at -1, and rebuildView() clamps that to row 0 when there are rows.
    rebuildView(nullptr);
    bof_ = true;
    eof_ = view_.empty();
    emit rowsReset();
    currentRowChanged();
    if (afterOpen) afterOpen(*this);
}

// Opens the set empty on its declared fields, without running any statement. An open set is closed
// first, which drops its rows and the changes not yet applied.
void DataSet::createDataSet() {
    if (master_) return open();
    if (isActive()) close();
    markLinks();
    activateDetails(*this, [](DataSet& d) { d.markLinks(); });
    ownRows_->rows.clear();
    rows_ = ownRows_.get();
    indexField_ = indexName_.isEmpty() || !findField(indexName_) ? -1 : findField(indexName_)->index();
    activateDetails(*this, [](DataSet& d) {
        d.indexField_ = d.indexName_.isEmpty() || !d.findField(d.indexName_) ? -1 : d.findField(d.indexName_)->index();
        d.setState(State::Browse);
    });
    setState(State::Browse);
    rebuildView(nullptr);
    bof_ = eof_ = true;
    emit rowsReset();
    currentRowChanged();
}

// A detail closes only with its master. An edit in progress is dropped, not posted.
void DataSet::close() {
    if (master_ || !isActive()) return;
    auto deactivate = [](DataSet& d) {
        d.editSnapshot_.reset();
        d.rows_ = nullptr;
        d.view_.clear();
        d.cur_ = -1;
        d.bof_ = d.eof_ = true;
        d.indexField_ = -1;
        if (d.dynamicFields_) {
            d.fields_.clear();
            d.dynamicFields_ = false;
        }
        d.setState(State::Inactive);
        emit d.rowsReset();
        emit d.recordChanged();
    };
    // The details go first: their rows_ and view_ point into the rows that the next statement
    // frees.
    activateDetails(*this, deactivate);
    ownRows_->rows.clear();
    deactivate(*this);
}

// ================================================================ rows shown

Row* DataSet::currentRow() const {
    // A closed set, an empty one and a detail whose master has no row all end here.
    if (!rows_ || cur_ < 0 || size_t(cur_) >= view_.size()) return nullptr;
    return view_[size_t(cur_)];
}

// Builds view_ afresh from the rows not deleted, in index order if there is an index. The current
// row stays on keepCurrent when that is still shown; otherwise the old position is kept within
// range, so position 7 in a view now of 5 rows becomes 4. It sends no signal: that is left to the
// caller.
void DataSet::rebuildView(Row* keepCurrent) {
    const int old = cur_;
    view_.clear();
    if (!rows_) {
        cur_ = -1;
        return;
    }
    view_.reserve(rows_->rows.size());
    for (const auto& r : rows_->rows)
        if (r->status != RowStatus::Deleted) view_.push_back(r.get());
    if (indexField_ >= 0) {
        std::vector<std::pair<SortKey, Row*>> keyed;
        keyed.reserve(view_.size());
        // The key of each row is computed once, before the sort, because folding a text costs far
        // more than comparing it.
        for (Row* r : view_) keyed.emplace_back(sortKey(r->values[size_t(indexField_)]), r);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return compareKeys(a.first, b.first) < 0; });
        for (size_t i = 0; i < keyed.size(); ++i) view_[i] = keyed[i].second;
    }
    if (view_.empty()) {
        cur_ = -1;
        return;
    }
    if (keepCurrent) {
        const auto it = std::find(view_.begin(), view_.end(), keepCurrent);
        if (it != view_.end()) {
            cur_ = int(it - view_.begin());
            return;
        }
    }
    cur_ = std::clamp(old, 0, int(view_.size()) - 1);
}

// Shows another row set in a detail, or none when the master has no row. An edit snapshot of the
// earlier rows is dropped, since it belongs to a row no longer shown. recordChanged is sent
// directly and not through currentRowChanged(), so a detail's afterScroll does not run when only
// its master moved.
void DataSet::bindRows(RowSet* rows) {
    editSnapshot_.reset();
    rows_ = rows;
    if (master_ && master_->isActive() && state_ != State::Browse) setState(State::Browse);
    rebuildView(nullptr);
    // The old position meant something among another master's rows, so the detail starts at its
    // first row.
    cur_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    emit rowsReset();
    emit recordChanged();
    rebindDetails();
}

void DataSet::rebindDetails() {
    Row* r = currentRow();
    for (size_t i = 0; i < details_.size(); ++i)
        if (details_[i]) details_[i]->bindRows(r ? &slotOf(*r, int(i)) : nullptr);
}

// The details are bound before the signal, so whoever listens already sees the rows that belong to
// the new current row.
void DataSet::currentRowChanged() {
    rebindDetails();
    emit recordChanged();
    if (afterScroll && isActive()) afterScroll(*this);
}

void DataSet::moveTo(int row, bool notify) {
    if (view_.empty()) {
        cur_ = -1;
        bof_ = eof_ = true;
        if (notify) currentRowChanged();
        return;
    }
    // A row number out of range goes to the nearest end.
    const int r = std::clamp(row, 0, int(view_.size()) - 1);
    const bool moved = r != cur_;
    cur_ = r;
    bof_ = eof_ = false;
    // Moving to the row that is already current sends no signal, though the two end flags above
    // are cleared all the same.
    if (notify && moved) currentRowChanged();
}

void DataSet::setRecNo(int row) {
    requireActive();
    // A pending edit is posted before the move. If post() throws, for a required field left empty
    // say, the move does not happen and the edit stays open.
    checkBrowseMode();
    moveTo(row);
}

void DataSet::first() {
    requireActive();
    checkBrowseMode();
    moveTo(0);
    // Set after moveTo(), which clears both flags.
    bof_ = true;
    eof_ = view_.empty();
}

void DataSet::last() {
    requireActive();
    checkBrowseMode();
    moveTo(int(view_.size()) - 1);
    eof_ = true;
    bof_ = view_.empty();
}

void DataSet::next() {
    requireActive();
    checkBrowseMode();
    // On the last row the position stays and only eof_ is set. With three rows, the third next()
    // leaves cur_ at 2 and ends a loop that runs until eof.
    if (cur_ + 1 >= int(view_.size())) {
        eof_ = true;
        return;
    }
    moveTo(cur_ + 1);
}

void DataSet::prior() {
    requireActive();
    checkBrowseMode();
    if (cur_ <= 0) {
        bof_ = true;
        return;
    }
    moveTo(cur_ - 1);
}

// Walks the rows in the order shown and stops at the first match. The value is first brought to
// the field's own form so that it compares with what the rows hold. When nothing matches, the
// position stays.
bool DataSet::locate(const QString& fieldName, const db::Value& v) {
    requireActive();
    checkBrowseMode();
    const Field& f = fieldByName(fieldName);
    const db::Value wanted = f.normalized(v);
    for (size_t i = 0; i < view_.size(); ++i)
        if (sameValue(view_[i]->values[size_t(f.index())], wanted)) {
            moveTo(int(i));
            return true;
        }
    return false;
}

const db::Value& DataSet::valueAt(int row, int fieldIndex) const {
    // Returned by reference for a cell outside the set, so it has to outlive the call.
    static const db::Value kNull;
    if (row < 0 || size_t(row) >= view_.size() || fieldIndex < 0 || size_t(fieldIndex) >= fields_.size()) return kNull;
    return view_[size_t(row)]->values[size_t(fieldIndex)];
}

// ================================================================ editing

Row* DataSet::editableRow(const Field& f) {
    requireActive();
    if (!isEditing() || !currentRow())
        throw DataSetError(ErrorKind::NotEditing,
                           QStringLiteral("O conjunto de dados não está em inclusão ou alteração."), f.name());
    Row* r = currentRow();
    // Done before the caller changes a value: the values as read later tell which fields changed
    // and find the row in the database.
    r->keepOriginal();
    return r;
}

void DataSet::fieldAssigned(Field& f) {
    Row* r = currentRow();
    // The new key reaches the detail rows before onChange runs, so a handler that reads the
    // details finds them already linked.
    if (f.linksDetails_) propagateLink(*r, f, r->values[size_t(f.index())]);
    if (f.onChange) f.onChange(f);
    emit fieldChanged(&f);
}

// Copies a changed link value to the rows of each detail linked by a field of the same name, and
// further down where the name links the next level as well.
void DataSet::propagateLink(Row& row, const Field& f, const db::Value& v) {
    for (size_t di = 0; di < details_.size(); ++di) {
        DataSet* d = details_[di];
        if (!d || !containsName(d->linkFields_, f.name())) continue;
        const Field* df = d->findField(f.name());
        if (!df) continue;
        bool changed = false;
        for (auto& c : slotOf(row, int(di)).rows) {
            // A deleted row is left with the key it was read with.
            if (c->status == RowStatus::Deleted) continue;
            db::Value& cv = c->values[size_t(df->index())];
            if (sameValue(cv, v)) continue;
            c->keepOriginal();
            cv = v;
            // A row that was inserted stays inserted; only one without changes turns into a
            // modified one.
            if (c->status == RowStatus::Unchanged) c->status = RowStatus::Modified;
            d->propagateLink(*c, *df, v);
            changed = true;
        }
        // Just the detail showing these rows has anything to redraw.
        if (changed && d->rows_ == &slotOf(row, int(di))) {
            emit d->rowsReset();
            emit d->recordChanged();
        }
    }
}

// A change to a detail belongs to the master's record, so the master goes into edit too, and
// through edit() so does its own master. Call it before touching the detail's rows: edit() takes
// the snapshot, details included, that cancel() on the master puts back.
void DataSet::ensureMasterEditing() {
    if (master_ && !master_->isEditing()) master_->edit();
}

void DataSet::append() {
    requireActive();
    checkBrowseMode();
    ensureMasterEditing();
    if (!rows_) throw DataSetError(ErrorKind::EmptyDataSet, QStringLiteral("O conjunto mestre não tem registro."));
    auto row = std::make_unique<Row>();
    row->values.resize(fields_.size());
    // The values as read are all NULL for a new row, so each value filled in later counts as
    // changed in visitChanged().
    row->original.resize(fields_.size());
    row->status = RowStatus::Inserted;
    row->details.resize(details_.size());
    if (master_) {
        const Row* m = master_->currentRow();
        for (const QString& name : linkFields_) {
            const Field* mf = master_->findField(name);
            const Field* df = findField(name);
            // The new row takes the link values of the master's current row, without which it
            // would not belong to it.
            if (m && mf && df) row->values[size_t(df->index())] = m->values[size_t(mf->index())];
        }
    }
    Row* r = row.get();
    rows_->rows.push_back(std::move(row));
    view_.push_back(r);
    cur_ = int(view_.size()) - 1;
    bof_ = eof_ = false;
    setState(State::Insert);
    emit rowsReset();
    currentRowChanged();
    // Runs once the set is in Insert state, so the handler can assign initial values to the
    // fields.
    if (afterInsert) afterInsert(*this);
}

void DataSet::insert() {
    requireActive();
    checkBrowseMode();
    if (view_.empty()) return append();
    ensureMasterEditing();
    Row* before = currentRow();
    auto row = std::make_unique<Row>();
    row->values.resize(fields_.size());
    row->original.resize(fields_.size());
    row->status = RowStatus::Inserted;
    row->details.resize(details_.size());
    if (master_) {
        const Row* m = master_->currentRow();
        for (const QString& name : linkFields_) {
            const Field* mf = master_->findField(name);
            const Field* df = findField(name);
            if (m && mf && df) row->values[size_t(df->index())] = m->values[size_t(mf->index())];
        }
    }
    Row* r = row.get();
    // The place in rows_ is looked up by the row itself, because deleted rows and an index make
    // positions in view_ and rows_ differ.
    auto pos = std::find_if(rows_->rows.begin(), rows_->rows.end(), [&](const auto& p) { return p.get() == before; });
    rows_->rows.insert(pos, std::move(row));
    // The new row takes the current position and pushes the old row down by one, so cur_ already
    // points at it.
    view_.insert(view_.begin() + cur_, r);
    setState(State::Insert);
    emit rowsReset();
    currentRowChanged();
    if (afterInsert) afterInsert(*this);
}

void DataSet::edit() {
    requireActive();
    if (isEditing()) return;
    // There is nothing to edit in an empty set, so a new row is begun.
    if (view_.empty()) return append();
    ensureMasterEditing();
    // The copy covers the values, the status and the detail rows, which is what cancel() restores.
    editSnapshot_ = currentRow()->clone();
    setState(State::Edit);
    if (afterEdit) afterEdit(*this);
}

// Ends the edit in memory; nothing is written to the database before applyUpdates(). A throw on
// the way, from a handler or a missing value, leaves the set in edit with its snapshot, so the
// user can correct or cancel.
void DataSet::post() {
    requireActive();
    if (!isEditing()) return;
    // Text still in a control has to reach the row before it is checked.
    updateRecord();
    for (DataSet* d : details_)
        if (d) d->checkBrowseMode();
    // Runs before the required fields are checked, so the handler can still fill them.
    if (beforePost) beforePost(*this);
    Row* r = currentRow();
    for (const auto& f : fields_)
        if (f->required() && db::isNull(r->values[size_t(f->index())]))
            throw DataSetError(ErrorKind::RequiredMissing,
                               QStringLiteral("O campo '%1' precisa de um valor.").arg(f->displayLabel()), f->name());
    // A row edited and left with the values it was read with stays unchanged and is not written.
    // An inserted row keeps its status whatever its values.
    if (state_ == State::Edit && r->status == RowStatus::Unchanged) {
        for (size_t i = 0; i < r->values.size(); ++i)
            if (!sameValue(r->values[i], r->originalValues()[i])) {
                r->status = RowStatus::Modified;
                break;
            }
    }
    editSnapshot_.reset();
    setState(State::Browse);
    if (indexField_ >= 0) {
        // The edit may have changed the indexed field, so the row is sorted into place again and
        // remains current.
        rebuildView(r);
        emit rowsReset();
    } else {
        emit rowChanged(cur_);
    }
    if (afterPost) afterPost(*this);
}

void DataSet::cancel() {
    if (!isEditing()) return;
    // The details are cancelled first, while the rows they point to still exist.
    for (DataSet* d : details_)
        if (d) d->cancel();
    Row* r = currentRow();
    if (state_ == State::Insert) {
        view_.erase(view_.begin() + cur_);
        rows_->rows.erase(std::find_if(rows_->rows.begin(), rows_->rows.end(),
                                       [&](const auto& p) { return p.get() == r; }));
        // The next row moves into the vacated position; after the last one, the row before it
        // becomes current.
        cur_ = view_.empty() ? -1 : std::min(cur_, int(view_.size()) - 1);
        editSnapshot_.reset();
        rebindDetails();   // the details showed rows of the row just dropped
        setState(State::Browse);
        emit rowsReset();
    } else {
        r->values = std::move(editSnapshot_->values);
        r->status = editSnapshot_->status;
        r->details = std::move(editSnapshot_->details);
        editSnapshot_.reset();
        // Moving the snapshot's details in replaced the slots the detail sets pointed to, so they
        // are bound again before any signal lets someone read them.
        rebindDetails();
        setState(State::Browse);
        emit rowChanged(cur_);
    }
    currentRowChanged();
    if (afterCancel) afterCancel(*this);
}

void DataSet::remove() {
    requireActive();
    if (state_ == State::Insert) return cancel();
    // The row is deleted as it was before the edit.
    if (state_ == State::Edit) cancel();
    if (view_.empty()) throw DataSetError(ErrorKind::EmptyDataSet, QStringLiteral("Não há registro para excluir."));
    ensureMasterEditing();
    if (beforeDelete) beforeDelete(*this);
    for (DataSet* d : details_)
        if (d) d->cancel();
    Row* r = currentRow();
    view_.erase(view_.begin() + cur_);
    // A row the database has never held simply goes. Any other stays in rows_ marked Deleted, out
    // of view, until applyUpdates() deletes it or cancelUpdates() brings it back.
    if (r->status == RowStatus::Inserted) {
        rows_->rows.erase(std::find_if(rows_->rows.begin(), rows_->rows.end(),
                                       [&](const auto& p) { return p.get() == r; }));
    } else {
        r->status = RowStatus::Deleted;
    }
    cur_ = view_.empty() ? -1 : std::min(cur_, int(view_.size()) - 1);
    eof_ = view_.empty();
    rebindDetails();
    emit rowsReset();
    currentRowChanged();
}

void DataSet::checkBrowseMode() {
    // This may throw from post(), and callers rely on that to stop before they move or write.
    if (isEditing()) post();
}

// ================================================================ index

void DataSet::setIndexFieldNames(const QString& fieldName) {
    // On a closed set the name is just kept; open() looks up the field.
    if (!isActive()) {
        indexName_ = fieldName;
        return;
    }
    // The field is looked up before anything changes, so an unknown name throws and leaves the
    // present order in force.
    const int idx = fieldName.isEmpty() ? -1 : fieldByName(fieldName).index();
    checkBrowseMode();
    indexName_ = fieldName;
    indexField_ = idx;
    rebuildView(currentRow());
    emit rowsReset();
    emit recordChanged();
}

QString DataSet::indexFieldNames() const { return indexName_; }

// Moves to the first row whose key is not below the text, and returns true for that even without
// an exact match: among AGUA and CASA, "B" lands on CASA. When every key is below it, the last row
// becomes current and the result is false.
bool DataSet::findNearest(const QString& text) {
    requireActive();
    // The binary search needs view_ in index order. A row being added sits where it was inserted
    // until post() sorts it.
    checkBrowseMode();
    if (indexField_ < 0)
        throw DataSetError(ErrorKind::NoIndex, QStringLiteral("Nenhum índice escolhido para a busca."));
    const Field& f = field(indexField_);
    const SortKey wanted = sortKey(f.fromString(text));
    const auto it = std::lower_bound(view_.begin(), view_.end(), wanted, [&](Row* r, const SortKey& k) {
        return compareKeys(sortKey(r->values[size_t(indexField_)]), k) < 0;
    });
    if (view_.empty()) return false;
    if (it == view_.end()) {
        moveTo(int(view_.size()) - 1);
        return false;
    }
    moveTo(int(it - view_.begin()));
    return true;
}

// ================================================================ change log

int DataSet::countChanges(const RowSet& rows) const {
    int n = 0;
    for (const auto& r : rows.rows) {
        if (r->status != RowStatus::Unchanged) ++n;
        // A row may hold fewer slots than there are details, so both limits are tested.
        for (size_t di = 0; di < details_.size() && di < r->details.size(); ++di)
            if (details_[di]) n += details_[di]->countChanges(r->details[di]);
    }
    return n;
}

int DataSet::changeCount() const { return rows_ ? countChanges(*rows_) : 0; }

// Stops the whole walk, details included, as soon as the visitor returns false. A deleted row is
// passed over together with its details.
bool DataSet::visitChanged(const RowSet& rows, const ChangedValueVisitor& visit) const {
    for (const auto& r : rows.rows) {
        if (r->status == RowStatus::Deleted) continue;
        // A row never changed holds no copy of what was read: nothing of it differs.
        if (!r->original.empty())
            for (const auto& f : fields_) {
                const size_t i = size_t(f->index());
                if (!sameValue(r->values[i], r->original[i]) && !visit(*this, *f, r->values[i])) return false;
            }
        for (size_t di = 0; di < details_.size() && di < r->details.size(); ++di)
            if (details_[di] && !details_[di]->visitChanged(r->details[di], visit)) return false;
    }
    return true;
}

void DataSet::forEachChangedValue(const ChangedValueVisitor& visit) const {
    if (rows_) visitChanged(*rows_, visit);
}

// Puts a row set and its details back as read: new rows go, deleted ones return and changed ones
// take their old values. It frees rows that view_ may still point to, so the caller must rebuild
// the views.
void DataSet::cancelRowSet(RowSet& rows) {
    rows.rows.erase(std::remove_if(rows.rows.begin(), rows.rows.end(),
                                   [](const auto& r) { return r->status == RowStatus::Inserted; }),
                    rows.rows.end());
    for (auto& r : rows.rows) {
        // No kept copy means the values are still those read.
        if (!r->original.empty()) r->values = std::move(r->original);
        r->original.clear();
        r->status = RowStatus::Unchanged;
        for (size_t di = 0; di < details_.size() && di < r->details.size(); ++di)
            if (details_[di]) details_[di]->cancelRowSet(r->details[di]);
    }
}

// Ends with the row deleted in the database too, or with the set as last read. Other changes
// pending in the set share that fate: they are written along with the deletion or undone along
// with it.
RemoveOutcome DataSet::removeAndApply() {
    RemoveOutcome out;
    try {
        remove();
        out.done = applyUpdates(0) == 0;
    } catch (...) {
        cancelUpdates();
        throw;
    }
    if (!out.done) {
        if (!applyErrors_.empty()) out.refusal = applyErrors_.front();
        cancelUpdates();
    }
    return out;
}

void DataSet::cancelUpdates() {
    requireActive();
    if (master_)
        throw DataSetError(ErrorKind::NotAllowed, QStringLiteral("As alterações de um detalhe são desfeitas com o mestre."));
    cancel();
    Row* keep = currentRow();
    // cancelRowSet() frees inserted rows, so such a row cannot be the one to come back to.
    if (keep && keep->status == RowStatus::Inserted) keep = nullptr;
    cancelRowSet(*rows_);
    rebuildView(keep);
    // The details may still point to rows just freed, so they are bound again before the signals
    // go out.
    rebindDetails();
    emit rowsReset();
    currentRowChanged();
}

namespace {
// What a write does with each field, one character per field after the
// statement's letter ('I'nsert, 'U'pdate, 'D'elete, 'S'elect).
constexpr char kWritten = 1;        // SET / VALUES: the value now
// These are bits because one field can be both written and compared: a changed field of an update
// by WhereChanged carries 1 + 2 = 3.
constexpr char kCompared = 2;       // WHERE field = the value as read
// In SQL "field = NULL" matches no row, so a NULL needs a text of its own, and that text takes no
// parameter.
constexpr char kComparedNull = 4;   // WHERE field IS NULL: read as NULL
}  // namespace

// The value the database holds for the field of a row read earlier.
const db::Value& DataSet::readValue(const Field& f, const Row& row, const Row* parentRow) const {
    // The database has already carried a changed master key over to this row.
    if (cascadedByDatabase_ && parentRow && master_ && containsName(linkFields_, f.name()))
        if (const Field* mf = master_->findField(f.name())) return parentRow->values[size_t(mf->index())];
    return row.originalValues()[size_t(f.index())];
}

// Which fields the statement that writes the row sets and which it compares
// (and how): rows of one shape share one statement, their values bound.
std::string DataSet::writeShape(char op, UpdateMode mode, const Row& row, const Row* parentRow) const {
    // Byte 0 is the statement's letter and byte 1 + i belongs to field i. The string is also the
    // key under which runStatement() keeps the prepared statement.
    std::string shape(1 + fields_.size(), '\0');
    shape[0] = op;
    bool writes = false;
    if (op == 'I' || op == 'U') {
        for (const auto& f : fields_) {
            if (!(f->providerFlags() & InUpdate)) continue;
            const size_t i = size_t(f->index());
            // Writing back a value this station left alone would undo another
            // station's change to it.
            if (op == 'U' && mode == UpdateMode::WhereChanged && sameValue(row.values[i], row.originalValues()[i])) continue;
            shape[1 + i] |= kWritten;
            writes = true;
        }
        // An update that writes nothing goes to no statement.
        if (op == 'I' || !writes) return shape;
    }
    const bool forUpdate = op == 'U';
    bool keyed = false;
    bool compared = false;
    for (const auto& f : fields_) {
        const size_t i = size_t(f->index());
        // Blobs and memos are never compared, only written when changed: a
        // picture or a long text would go back to the server just to find its row.
        const bool comparable =
            (f->providerFlags() & InWhere) && f->type() != FieldType::Blob && f->type() != FieldType::Memo;
        bool use = false;
        switch (mode) {
        case UpdateMode::WhereKeyOnly: use = f->isKey(); break;
        case UpdateMode::WhereAll: use = comparable; break;
        case UpdateMode::WhereChanged:
            // An update compares the key and the fields changed here, so two stations can change
            // different fields of one row. A delete compares each comparable field, since it would
            // take the other station's change with it.
            use = f->isKey() || (comparable && (!forUpdate || !sameValue(row.values[i], row.originalValues()[i])));
            break;
        }
        if (!use) continue;
        keyed = keyed || f->isKey();
        compared = true;
        // Whether a value was read as NULL is part of the shape, so two rows that differ in just
        // that use two statements.
        shape[1 + i] |= db::isNull(readValue(*f, row, parentRow)) ? kComparedNull : kCompared;
    }
    // Without its key, the changed fields alone could find other rows too.
    if (!compared || (mode == UpdateMode::WhereChanged && !keyed))
        throw DataSetError(ErrorKind::NoKeyFields,
                           QStringLiteral("Não há campos que localizem o registro em %1.").arg(updateTable()));
    return shape;
}

// The text names only the table and this set's own fields; every value goes
// in bound (bindWrite), so one text serves every row of the shape.
QString DataSet::writeSql(const std::string& shape) const {
    QStringList written, marks, where;
    for (const auto& f : fields_) {
        const char bits = shape[1 + size_t(f->index())];
        if (bits & kWritten) {
            written << quoted(f->name());
            marks << QStringLiteral("?");
        }
        if (bits & kCompared) where << quoted(f->name()) + QStringLiteral(" = ?");
        if (bits & kComparedNull) where << quoted(f->name()) + QStringLiteral(" IS NULL");
    }
    const QString table = quoted(updateTable());
    const QString whereText = QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    switch (shape[0]) {
    case 'I':
        return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + written.join(QStringLiteral(", ")) +
               QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    case 'U':
        // The join puts " = ?, " between the names and the last one gets its own " = ?": A and B
        // give "A" = ?, "B" = ?. At least one field must be written, which applyRow() checks.
        return QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
               written.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?") + whereText;
    case 'D': return QStringLiteral("DELETE FROM ") + table + whereText;
    default: return QStringLiteral("SELECT 1 FROM ") + table + whereText;
    }
}

// In the order writeSql() names them: the values written, then the values read.
void DataSet::bindWrite(db::Statement& s, const std::string& shape, const Row& row, const Row* parentRow) const {
    // Two passes are needed because the SET parameters all come before those of WHERE. An update
    // of B found by ID and B binds the new B, then the ID as read, then B as read.
    int at = 0;
    for (const auto& f : fields_)
        if (shape[1 + size_t(f->index())] & kWritten) s.bind(++at, row.values[size_t(f->index())]);
    for (const auto& f : fields_)
        if (shape[1 + size_t(f->index())] & kCompared) s.bind(++at, readValue(*f, row, parentRow));
}

// The engine words a write that gave up waiting for a row another station
// holds just as one refused because that station committed a change to it. A
// read that may not fall back on the last committed version tells them apart:
// it fails at once while the row is still held.
bool DataSet::heldElsewhere(const Row& row, const Row* parentRow) const {
    try {
        // Under WhereChanged the row is looked for by its key alone.
        const std::string shape = writeShape(
            'S', updateMode_ == UpdateMode::WhereAll ? UpdateMode::WhereAll : UpdateMode::WhereKeyOnly, row, parentRow);
        db::TransactionOptions o;
        o.wait = false;
        o.readOnly = true;
        o.recordVersion = false;
        // A transaction of its own, as these options have to be set when it starts.
        db::Transaction t(*connection(), o);
        db::Statement s(t, writeSql(shape));
        bindWrite(s, shape, row, parentRow);
        s.execute();
        // Executing need not reach the row; the conflict may come only when it is fetched, so the
        // result is read to its end.
        while (s.next()) {
        }
        return false;
    } catch (const db::DbError& e) {
        return e.kind() == db::ErrorKind::LockConflict;
    } catch (const DataSetError&) {
        // Without fields to find the row by, nothing can be told about a lock, and the row counts
        // as not held.
        return false;
    }
}

// Writes one row. A database error or a row not found is recorded in the errors and gives false
// instead of an exception, so the caller can go on while maxErrors allows it.
bool DataSet::runStatement(ApplyContext& ctx, const std::string& shape, Row& row, const Row* parentRow) {
    ApplyError err;
    const bool insert = shape[0] == 'I';
    try {
        auto& sp = ctx.statements[{this, shape}];
        if (!sp) sp = std::make_unique<db::Statement>(*ctx.t, writeSql(shape));
        bindWrite(*sp, shape, row, parentRow);
        sp->execute();
        // An update or delete that touched no row did not find it, and that counts as a failure.
        // An insert that raised no error has written its row.
        if (insert || sp->affected() > 0) {
            // The row is only noted here. Its status changes in mergeApplied() after the commit,
            // so a rollback leaves the change pending.
            ctx.applied.push_back(&row);
            return true;
        }
        err.rowNotFound = true;
        // Found by what was read: the row is gone or holds other values now.
        err.changedElsewhere = updateMode_ != UpdateMode::WhereKeyOnly;
        err.kind = db::ErrorKind::Other;
        err.message = QStringLiteral("O registro não foi encontrado ou foi alterado por outro usuário.");
    } catch (const db::DbError& e) {
        err.kind = e.kind();
        err.message = e.message();
        err.sqlcode = e.sqlcode();
        if (e.kind() == db::ErrorKind::LockConflict && !insert) {
            if (heldElsewhere(row, parentRow)) err.kind = db::ErrorKind::LockTimeout;
            else err.changedElsewhere = true;   // the other station committed its change meanwhile
        }
    }
    err.table = updateTable();
    err.operation = insert ? QStringLiteral("INSERT")
                           : shape[0] == 'U' ? QStringLiteral("UPDATE") : QStringLiteral("DELETE");
    ctx.errors->push_back(err);
    ++ctx.failures;
    // Kept for the first failure only, as that is the row showFailedRow() goes to.
    if (ctx.failedPath.empty()) ctx.failedPath = ctx.path;
    return false;
}

// Deletes the rows below first, then the row itself, so that a foreign key does not refuse it. The
// result says whether the apply goes on, not whether this row was deleted.
bool DataSet::deleteRow(ApplyContext& ctx, Row& row, const Row* parentRow) {
    bool childFailed = false;
    for (size_t di = 0; di < details_.size() && di < row.details.size(); ++di) {
        DataSet* d = details_[di];
        // The database deletes these rows itself along with their master.
        if (!d || d->cascadedByDatabase_) continue;
        for (auto& c : row.details[di].rows) {
            // This row was never written, so there is nothing to delete.
            if (c->status == RowStatus::Inserted) continue;
            ctx.path.emplace_back(d, c.get());
            const size_t before = size_t(ctx.failures);
            const bool go = d->deleteRow(ctx, *c, &row);
            ctx.path.pop_back();
            if (!go || ctx.stop()) return false;
            // A failure within the limit does not stop the apply, so it is noticed by the count
            // having grown. The row is then kept, as it still has rows below it in the database.
            if (size_t(ctx.failures) != before) childFailed = true;
        }
    }
    if (childFailed || row.status == RowStatus::Inserted) return true;
    runStatement(ctx, writeShape('D', updateMode_, row, parentRow), row, parentRow);
    return !ctx.stop();
}

bool DataSet::applyRow(ApplyContext& ctx, Row& row, const Row* parentRow) {
    bool ok = true;
    if (row.status == RowStatus::Inserted || row.status == RowStatus::Modified) {
        const char op = row.status == RowStatus::Inserted ? 'I' : 'U';
        const std::string shape = writeShape(op, updateMode_, row, parentRow);
        const bool writes = std::any_of(shape.begin() + 1, shape.end(), [](char bits) { return bits & kWritten; });
        // A modified row with no field to write needs no statement but still counts as applied, so
        // mergeApplied() clears its status.
        if (op == 'I' || writes) ok = runStatement(ctx, shape, row, parentRow);
        else ctx.applied.push_back(&row);
    }
    if (ctx.stop()) return false;
    if (!ok) return true;   // its details wait with it
    // The details come after their row, whose key must exist before theirs can refer to it.
    for (size_t di = 0; di < details_.size() && di < row.details.size(); ++di)
        if (details_[di] && !details_[di]->applyRowSet(ctx, row.details[di], &row)) return false;
    return true;
}

bool DataSet::applyRowSet(ApplyContext& ctx, RowSet& rows, const Row* parentRow) {
    // Deletes first, so a key deleted and typed again in the same apply is free.
    for (auto& r : rows.rows) {
        if (r->status != RowStatus::Deleted) continue;
        // path is pushed and popped around each row, so a failure inside finds the whole way from
        // the master to the row at fault.
        ctx.path.emplace_back(this, r.get());
        const bool go = deleteRow(ctx, *r, parentRow);
        ctx.path.pop_back();
        if (!go) return false;
    }
    for (auto& r : rows.rows) {
        if (r->status == RowStatus::Deleted) continue;
        ctx.path.emplace_back(this, r.get());
        const bool go = applyRow(ctx, *r, parentRow);
        ctx.path.pop_back();
        if (!go) return false;
    }
    return true;
}

// Brings the statuses in line with what was committed. Rows that failed within the limit keep
// their status and their values as read, so they can be applied again.
void DataSet::mergeApplied(RowSet& rows, const ApplyContext& ctx) {
    rows.rows.erase(std::remove_if(rows.rows.begin(), rows.rows.end(),
                                   [&](const auto& r) {
                                       return r->status == RowStatus::Deleted && ctx.wasApplied(r.get());
                                   }),
                    rows.rows.end());
    for (auto& r : rows.rows) {
        if (r->status == RowStatus::Deleted) continue;
        if (r->status != RowStatus::Unchanged && ctx.wasApplied(r.get())) {
            r->status = RowStatus::Unchanged;
            r->original.clear();   // as the database now holds it
        }
        for (size_t di = 0; di < details_.size() && di < r->details.size(); ++di)
            if (details_[di]) details_[di]->mergeApplied(r->details[di], ctx);
    }
}

// Goes from the master down, because moving a set binds its details and the next row can be found
// only then. A deleted row is in no view, so the walk ends on the row above it.
void DataSet::showFailedRow(const ApplyContext& ctx) {
    for (const auto& [ds, row] : ctx.failedPath) {
        const auto it = std::find(ds->view_.begin(), ds->view_.end(), row);
        if (it == ds->view_.end()) break;
        ds->moveTo(int(it - ds->view_.begin()));
    }
}

// Writes the pending changes in one transaction and returns the number of failures. Up to
// maxErrors failures are tolerated and the rest is committed; beyond that everything is rolled
// back and the changes stay pending.
int DataSet::applyUpdates(int maxErrors) {
    requireActive();
    if (master_)
        throw DataSetError(ErrorKind::NotAllowed, QStringLiteral("Um conjunto detalhe é gravado com o seu mestre."));
    checkBrowseMode();
    applyErrors_.clear();
    // With no row changed there is still work when the module's own parts are to run without
    // changes and at least one is set.
    if (changeCount() == 0 && !(partsWithoutChanges && (beforeApply || beforeCommit))) return 0;
    db::Connection* c = connection();
    if (!c) throw DataSetError(ErrorKind::NotActive, QStringLiteral("O conjunto de dados não tem conexão."));

    db::Transaction t(*c);
    ApplyContext ctx;   // after t: its statements go before the transaction ends
    ctx.t = &t;
    ctx.errors = &applyErrors_;
    ctx.maxErrors = maxErrors;
    // What the module writes beside the rows lands with all of them or not at all.
    bool partRefused = false;
    std::pair<size_t, std::function<QString()>> onceUndone;   // the refused part's error, its words told once undone
    // Runs a handler in the same transaction. Its refusal counts as a failure and, unlike that of
    // a row, forces a rollback whatever maxErrors says.
    const auto runPart = [&](const std::function<void(db::Transaction&)>& handler) {
        if (!handler || partRefused) return;
        try {
            handler(t);
        } catch (const db::DbError& e) {
            ApplyError err;
            err.table = updateTable();
            err.operation = QStringLiteral("UPDATE");
            err.kind = e.kind();
            err.message = e.message();
            err.sqlcode = e.sqlcode();
            if (const auto* p = dynamic_cast<const PartRefusal*>(&e)) {
                err.explanation = p->explanation();
                // The size before push_back is the position this error is about to take.
                if (p->onceUndone()) onceUndone = {applyErrors_.size(), p->onceUndone()};
            }
            applyErrors_.push_back(err);
            ++ctx.failures;
            partRefused = true;
        }
    };
    runPart(beforeApply);
    if (!partRefused) applyRowSet(ctx, *rows_, nullptr);
    ctx.statements.clear();
    // Runs after the rows are written, so the handler sees them within the transaction. It is
    // skipped when the rollback is already certain.
    if (!(maxErrors >= 0 && ctx.failures > maxErrors)) runPart(beforeCommit);
    if (partRefused || (maxErrors >= 0 && ctx.failures > maxErrors)) {
        t.rollback();
        // Called after the rollback, so the explanation is worked out with the refused writes
        // already undone.
        if (onceUndone.second) applyErrors_[onceUndone.first].explanation = onceUndone.second();
        showFailedRow(ctx);
        return ctx.failures;
    }
    // If the commit throws, nothing below has run and the rows still hold their changes.
    t.commit();
    // wasApplied() searches by halves and needs this order.
    std::sort(ctx.applied.begin(), ctx.applied.end(), std::less<const Row*>());
    // Binding the details again sends each to its first row, so the rows they stood on are
    // remembered here. The pointers stay good because mergeApplied() frees only deleted rows,
    // which are never current.
    std::vector<std::pair<DataSet*, Row*>> positions;   // every set's current row, master first
    std::function<void(DataSet&)> save = [&](DataSet& d) {
        positions.emplace_back(&d, d.currentRow());
        for (DataSet* dd : d.details_)
            if (dd) save(*dd);
    };
    save(*this);
    mergeApplied(*rows_, ctx);
    rebuildView(positions.front().second);
    rebindDetails();
    emit rowsReset();
    currentRowChanged();
    // Masters come before their details in the list, because moving a set binds those below it
    // anew.
    for (size_t i = 1; i < positions.size(); ++i) {
        auto [d, row] = positions[i];
        const auto it = std::find(d->view_.begin(), d->view_.end(), row);
        if (it != d->view_.end()) d->moveTo(int(it - d->view_.begin()));
    }
    if (ctx.failures) showFailedRow(ctx);
    if (afterApply) afterApply();
    return ctx.failures;
}

}  // namespace dataset
