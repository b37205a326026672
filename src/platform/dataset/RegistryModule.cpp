/*
 * Turns the description of a registry, a ModuleSpec, into SQL text and live data sets. The free
 * functions build statements and work out codes without a connection, except readNextCode, which
 * reads in a transaction of its own. The constructor runs build, which creates the sets, adds
 * their fields in the order of the statements' columns and hangs handlers on them; from then on
 * inserting, editing and posting drive the stamps and the numbering. Values owned elsewhere come
 * through one shared Environment whose functions may be unset, so each is tested before it is
 * called.
 */
#include "platform/dataset/RegistryModule.h"

#include <limits>
#include <stdexcept>

#include "platform/text/Cp1252.h"
#include "platform/text/ZeroFill.h"

namespace registry {

using dataset::DataSet;
using dataset::Field;
using dataset::FieldType;

Environment& environment() {
    static Environment env;
    return env;
}

QString auditStamp() {
    const auto& f = environment().auditStamp;
    if (!f) return {};
    // The program writes the stamp itself, so it never refuses a save: a tab
    // or a line break in the user's stored name is written as a space.
    QString stamp = f();
    for (QChar& c : stamp)
        if (cp1252::isControl(c.unicode())) c = QLatin1Char(' ');
    return stamp;
}

QString systemTitle() {
    const auto& f = environment().systemTitle;
    return f ? f() : QString();
}

ChosenRow& chosenRow() {
    // Serves while no function supplies a row. Being static, it keeps the returned reference
    // valid, and what one caller writes is there for the next.
    static ChosenRow fallback;
    const auto& f = environment().chosenRow;
    return f ? f() : fallback;
}

QString zeroCode(int width) { return QString(width, QLatin1Char('0')); }

FrameState frameState(dataset::State state, bool hasRows) {
    FrameState f;
    f.browsing = state == dataset::State::Browse || state == dataset::State::Inactive;
    if (f.browsing) {
        f.novo = f.fechar = f.pesquisar = true;
        // A closed set counts as browsing but has no row to change, so hasRows alone does not
        // enable these two.
        f.alterar = f.excluir = hasRows && state == dataset::State::Browse;
    } else {
        f.salvar = f.cancelar = f.members = f.fieldsEditable = true;
        f.keyEditable = state == dataset::State::Insert;
        f.titleSuffix = f.keyEditable ? QStringLiteral(" - Incluindo") : QStringLiteral(" - Alterando");
    }
    return f;
}

void copyChosenRow(const DataSet& ds, ChosenRow& row) {
    const int n = std::min(7, ds.fieldCount());
    for (int i = 0; i < n; ++i) row[size_t(i)] = ds.isEmpty() ? QString() : ds.field(i).asString();
}

const Column& keyColumn(const ModuleSpec& s) {
    const Column* c = findColumn(s, s.keyField);
    if (!c) throw std::logic_error("registry key column missing from its columns");
    return *c;
}

const Column* findColumn(const ModuleSpec& s, const QString& name) {
    for (const Column& c : s.columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

QStringList recordStatement(const ModuleSpec& s) {
    QStringList out{QStringLiteral("SELECT")};
    QStringList cols;
    for (const Column& c : s.columns) cols << QStringLiteral(" A.") + c.name;
    // Each join gets its own alias, B for the first.
    auto alias = [](size_t i) { return QString(QChar(u'B' + int(i))); };
    for (size_t i = 0; i < s.joins.size(); ++i) {
        const JoinedName& j = s.joins[i];
        // AS is written only for a differing name: fieldName CENTROCONTRATO ends the item in " AS
        // CENTROCONTRATO", the name build gives the field.
        cols << QStringLiteral(" ") + alias(i) + QStringLiteral(".") + j.nameColumn +
                    (j.fieldName.isEmpty() || j.fieldName == j.nameColumn ? QString() : QStringLiteral(" AS ") + j.fieldName);
    }
    for (int i = 0; i < cols.size(); ++i) out << cols[i] + (i + 1 < cols.size() ? QStringLiteral(",") : QString());
    out << QStringLiteral("FROM") << QStringLiteral(" ") + s.table + QStringLiteral(" A");
    for (size_t i = 0; i < s.joins.size(); ++i) {
        const JoinedName& j = s.joins[i];
        const QString key = j.keyColumn.isEmpty() ? j.codeColumn : j.keyColumn;
        // A left join keeps the record when its foreign code is NULL or matches no row there; an
        // inner join would make the record itself disappear from the result.
        out << QStringLiteral("LEFT JOIN ") + j.table + QStringLiteral(" ") + alias(i)
            << QStringLiteral("       ON A.") + j.codeColumn + QStringLiteral(" = ") + alias(i) + QStringLiteral(".") + key;
    }
    out << QStringLiteral("WHERE") << QStringLiteral(" A.") + s.keyField + QStringLiteral("=:UM");
    return out;
}

QStringList searchStatement(const ModuleSpec& s) {
    // AS hands the upper-cased expression the stored column's name back, which is also the name of
    // the field build adds for it.
    const QString name = s.upperNameInSearch
                             ? QStringLiteral(" UPPER(A.%1) AS %1").arg(s.nameField)
                             : QStringLiteral(" A.") + s.nameField;
    QStringList out{QStringLiteral("SELECT"), QStringLiteral(" A.") + s.keyField + QStringLiteral(",")};
    out << name + (s.searchExtras.empty() ? QString() : QStringLiteral(","));
    for (size_t i = 0; i < s.searchExtras.size(); ++i) {
        const QString& c = s.searchExtras[i].name;
        out << (s.upperExtrasInSearch ? QStringLiteral(" UPPER(A.%1) AS %1").arg(c) : QStringLiteral(" A.") + c) +
                   (i + 1 < s.searchExtras.size() ? QStringLiteral(",") : QString());
    }
    out << QStringLiteral("FROM") << QStringLiteral(" ") + s.table + QStringLiteral(" A") << QStringLiteral("ORDER BY")
        << QStringLiteral(" A.") + s.keyField;
    return out;
}

// Stops at the table, with no alias, WHERE or ORDER BY, so that conditions can be appended using
// plain column names. build lets the set that starts from it take other command text.
QStringList compositeBaseStatement(const ModuleSpec& s) {
    QStringList out{QStringLiteral("SELECT"), QStringLiteral(" ") + s.keyField + QStringLiteral(","),
                    QStringLiteral(" ") + s.nameField + (s.searchExtras.empty() ? QString() : QStringLiteral(","))};
    for (size_t i = 0; i < s.searchExtras.size(); ++i)
        out << QStringLiteral(" ") + s.searchExtras[i].name + (i + 1 < s.searchExtras.size() ? QStringLiteral(",") : QString());
    out << QStringLiteral("FROM") << QStringLiteral(" ") + s.table;
    return out;
}

// On a text key MAX compares character by character, so the result is the highest number only
// while the codes share one width: "0100" sorts after "0099", but "100" sorts before "99". This is
// why new codes are zero-filled. COALESCE is needed because MAX over no rows is NULL.
QString nextCodeStatement(const QString& table, const QString& key) {
    return QStringLiteral("SELECT COALESCE(MAX(%1),'0') FROM %2").arg(key, table);
}

QString nextCodeStatement(const ModuleSpec& s) { return nextCodeStatement(s.table, s.keyField); }

std::optional<QString> nextCode(const QString& maxCode, int width) {
    bool ok = false;
    const qint64 max = maxCode.trimmed().toLongLong(&ok);
    // The largest qint64 is refused here because adding one to it below would overflow.
    if (!ok || max < 0 || max == std::numeric_limits<qint64>::max())
        throw std::runtime_error(QStringLiteral("'%1' não é um código válido").arg(maxCode).toStdString());
    const QString code = codes::zeroFill(QString::number(max + 1), width);
    // At width 4, "9999" becomes "10000", five characters, and gives nullopt. Width 0 skips the
    // test.
    if (width > 0 && code.size() > width) return std::nullopt;
    return code;
}

// Nothing is reserved by this read: once it commits, another station can read the same maximum and
// get the same code. A caller must treat the result as provisional until its row is stored.
std::optional<QString> readNextCode(db::Connection& conn, const QString& statement, int width) {
    db::Transaction t(conn, {.readOnly = true});
    db::Statement s(t, statement);
    s.execute();
    const QString max = s.next() ? s.text(1) : QStringLiteral("0");
    t.commit();
    return nextCode(max, width);
}

QString noNextCodeMessage() {
    return QStringLiteral("Atenção, procedimento cancelado, não há código disponível para novo registro!");
}

QString referenceCountStatement(const QString& table, const QString& column) {
    return QStringLiteral("SELECT COALESCE(COUNT(X.%2),0) FROM %1 X WHERE X.%2 = ?").arg(table, column);
}

namespace {

void addColumn(DataSet& ds, const Column& c) {
    ds.addField(c.name, c.type, c.type == FieldType::String ? c.size : 0, c.scale);
}

}  // namespace

RegistryModule::RegistryModule(ModuleSpec spec, db::Connection* conn, QObject* parent)
    : QObject(parent), spec_(std::move(spec)), conn_(conn) {
    setObjectName(QStringLiteral("dm") + spec_.name);
    build();
}

RegistryModule::~RegistryModule() = default;

void RegistryModule::build() {
    const QString rec = spec_.numberedKey ? QStringLiteral("Dados") : spec_.name;
    record_ = new DataSet(conn_, this);
    record_->setObjectName(QStringLiteral("cds") + rec);
    record_->setSql(recordStatement(spec_).join(QLatin1Char('\n')));
    record_->setUpdateTable(spec_.table);
    record_->setUpdateMode(dataset::UpdateMode::WhereChanged);
    for (const Column& c : spec_.columns) addColumn(*record_, c);
    // These names belong to other tables. Without provider flags they are shown in the record but
    // take no part in writing it back.
    for (const JoinedName& j : spec_.joins)
        record_->addField(j.fieldName.isEmpty() ? j.nameColumn : j.fieldName, FieldType::String, j.nameSize)
            .setProviderFlags(0);
    // The audit stamps are written with every change but never compared: two
    // clerks who change different fields both stamp them, and neither change
    // is a conflict with the other.
    for (const QString& stamp : {QStringLiteral("DIGITADO"), spec_.lastChangeColumn})
        if (Field* f = record_->findField(stamp)) f->setProviderFlags(dataset::InUpdate);
    Field& key = keyField();
    key.setProviderFlags(dataset::kKeyProviderFlags).setRequired(true);
    if (keyColumn(spec_).type == FieldType::Integer) key.setDisplayFormat(spec_.numberedKey ? QStringLiteral("000") : QString());
    // No width is passed, so the fill takes the field's own size; addColumn must have set that
    // size before this line.
    if (spec_.fillKey && key.type() == FieldType::String) attachLeftFill(key);
    // Every edit at every station stamps the last change: compared, it would make
    // two stations that change different fields refuse each other.
    if (Field* f = record_->findField(spec_.lastChangeColumn)) f->setProviderFlags(dataset::InUpdate);

    record_->afterInsert = [this](DataSet& ds) {
        if (spec_.numberedKey) {
            // With no code left the key stays empty, and the post refuses the row.
            if (const std::optional<QString> code = nextCode()) keyField().setAsString(*code);
        }
        if (Field* f = ds.findField(QStringLiteral("DIGITADO"))) f->setAsString(auditStamp());
        // Runs last, so it finds the key and the stamp in place and may replace them. It is looked
        // up at each insert, so a registry can assign it after the constructor has finished.
        if (defaults) defaults(ds);
    };
    record_->afterEdit = [this](DataSet& ds) {
        if (Field* f = ds.findField(spec_.lastChangeColumn)) f->setAsString(auditStamp());
    };
    if (spec_.numberedKey) {
        // Numbered again just before the row goes: another station may have saved one meanwhile.
        record_->beforePost = [this](DataSet& ds) {
            // The code given at insert is only a proposal: a row shown as "0042" is stored as
            // "0043" if another station saved "0042" meanwhile. An edited row keeps its key, since
            // that key identifies the stored row.
            if (ds.state() == dataset::State::Insert) renumberRecord();
        };
    }

    pesquisa_ = new DataSet(conn_, this);
    pesquisa_->setObjectName(QStringLiteral("cdsPesquisa"));
    pesquisa_->setSql(searchStatement(spec_).join(QLatin1Char('\n')));
    addColumn(*pesquisa_, keyColumn(spec_));
    pesquisa_->field(0).setRequired(true);
    if (const Column* n = findColumn(spec_, spec_.nameField)) addColumn(*pesquisa_, *n);
    for (const Column& c : spec_.searchExtras) addColumn(*pesquisa_, c);
    if (spec_.numberedKey && keyColumn(spec_).type == FieldType::Integer)
        pesquisa_->field(0).setDisplayFormat(QStringLiteral("000"));

    if (spec_.compositeSearch && !spec_.numberedKey) {
        pesquisaC_ = new DataSet(conn_, this);
        pesquisaC_->setObjectName(QStringLiteral("cdsPesquisaC"));
        pesquisaC_->setSql(compositeBaseStatement(spec_).join(QLatin1Char('\n')));
        pesquisaC_->setAllowCommandText(true);
        addColumn(*pesquisaC_, keyColumn(spec_));
        pesquisaC_->field(0).setRequired(true);
        if (const Column* n = findColumn(spec_, spec_.nameField)) addColumn(*pesquisaC_, *n);
        for (const Column& c : spec_.searchExtras) addColumn(*pesquisaC_, c);
    }
}

Field& RegistryModule::keyField() const { return record_->fieldByName(spec_.keyField); }

void RegistryModule::openRecord(const QString& key) {
    record_->close();
    if (keyColumn(spec_).type == FieldType::Integer) {
        bool ok = false;
        const qint64 n = key.trimmed().toLongLong(&ok);
        // Text that is no whole number is passed as an empty value, that is NULL. In SQL a
        // comparison with NULL is not true for any row, so the set opens empty instead of failing.
        record_->setParam(QStringLiteral("UM"), ok ? db::Value{n} : db::Value{});
    } else {
        // A text key is used exactly as given, neither trimmed nor filled: "41" does not find the
        // row "0041".
        record_->setParam(QStringLiteral("UM"), key);
    }
    record_->open();
}

QString RegistryModule::lookupName(const QString& table, const QString& idColumn, const QString& nameColumn,
                                   const QString& code) const {
    db::Transaction t(*conn_, {.readOnly = true});
    db::Statement s(t, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(nameColumn, table, idColumn));
    s.bind(1, code);
    s.execute();
    const QString name = s.next() ? s.text(1) : QString();
    t.commit();
    return name;
}

qint64 RegistryModule::referenceCount(const QString& table, const QString& column, const db::Value& key) const {
    db::Transaction t(*conn_, {.readOnly = true});
    db::Statement s(t, referenceCountStatement(table, column));
    s.bind(1, key);
    s.execute();
    const qint64 n = s.next() ? s.integer(1) : 0;
    t.commit();
    return n;
}

std::optional<QString> RegistryModule::nextCode() const {
    const QString sql = nextCodeStatement(spec_);
    if (environment().nextCodeStatement) environment().nextCodeStatement(sql);
    const Column& key = keyColumn(spec_);
    // Only a text key has a width to fill and to run out of; an integer key passes 0 and gets the
    // bare number.
    return readNextCode(*conn_, sql, key.type == FieldType::String ? key.size : 0);
}

void RegistryModule::renumberRecord() {
    const std::optional<QString> code = nextCode();
    // Thrown before the key is touched, so the record keeps the code it had.
    if (!code) throw std::runtime_error(noNextCodeMessage().toStdString());
    keyField().setAsString(*code);
}

void RegistryModule::attachLeftFill(Field& f, int width) {
    const int w = width > 0 ? width : f.size();
    // Each call adds a single zero, and setting the text raises the handler again until the width
    // is reached: at width 4, "41" becomes "041", then "0041", and the last call changes nothing.
    // The field holds one onChange handler, so attaching another later replaces this one.
    f.onChange = [w](Field& fld) {
        const QString t = fld.asString();
        if (t.size() < w) fld.setAsString(QStringLiteral("0") + t);
    };
}

void RegistryModule::attachForeignCode(Field& code, int width, const QString& table, const QString& idColumn,
                                       const QString& nameColumn, const QString& nameField) {
    const int w = width > 0 ? width : code.size();
    // The names are captured by value because the handler outlives this call and the references it
    // was given.
    code.onChange = [this, w, table, idColumn, nameColumn, nameField](Field& fld) {
        const QString t = fld.asString();
        if (t.size() < w) {
            fld.setAsString(QStringLiteral("0") + t);   // raises the handler again
            return;
        }
        // Reached only at full width, so filling costs one query, not one per zero: at width 3,
        // "7" passes through "07" to "007", and only "007" is looked up. A code without a match
        // empties the name, so the previous code's name does not stay beside it.
        if (Field* n = fld.dataSet().findField(nameField)) n->setAsString(lookupName(table, idColumn, nameColumn, t));
    };
}

void RegistryModule::attachDate(Field& f) {
    f.onSetText = [](Field& fld, const QString& text) {
        // An untouched mask such as "  /  /    " trims to "/  /". A partly typed date does not
        // match and goes on to setAsString.
        if (text.trimmed() == QStringLiteral("/  /") || text.trimmed().isEmpty()) fld.clear();
        else fld.setAsString(text);
    };
}

}  // namespace registry
