#pragma once
// The data module of a registry, described by data: the table, its columns,
// the key and the descriptive column. From that it builds the record set (one
// row, found by the parameter UM), the simple-search list and the base of the
// composite search, and hangs the handlers every registry shares on the
// fields: the key left-filled with "0", the audit stamps, the next code of the
// registries that number their own keys, names of referenced rows.
//
// The program-wide values these handlers need (who is logged in, the system's
// title, the chosen search row) come through Environment, which the areas that
// own those values fill in; the platform itself knows nothing of them.
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "platform/dataset/DataSet.h"

namespace registry {

using ChosenRow = std::array<QString, 7>;

struct Environment {
    std::function<QString()> auditStamp;                  // the logged user's CPF + " - " + name
    std::function<QString()> systemTitle;                 // caption of confirmations
    std::function<ChosenRow&()> chosenRow;                // the row last chosen in a search or lookup
    std::function<void(const QString&)> nextCodeStatement;   // told the statement of the next code
};
Environment& environment();
QString auditStamp();   // control characters written as spaces
QString systemTitle();
ChosenRow& chosenRow();

QString zeroCode(int width);

// What a registry frame shows in a state of its record set: which of its
// buttons serve, whether the key and the other fields take typing, and the
// caption's suffix. A closed set counts as browsing without rows.
struct FrameState {
    bool browsing = true;
    bool novo = false, fechar = false, pesquisar = false;   // browsing
    bool alterar = false, excluir = false;                  // browsing a row
    bool salvar = false, cancelar = false;                  // inserting or editing
    bool members = false;           // the buttons that add and remove the record's members
    bool keyEditable = false;       // inserting
    bool fieldsEditable = false;    // inserting or editing
    QString titleSuffix;            // "", " - Incluindo", " - Alterando"

    bool operator==(const FrameState&) const = default;
};
FrameState frameState(dataset::State state, bool hasRows);

// Copies the first fields of the set's current row into the chosen row: element
// i for i below both 7 and the field count; the other elements keep their values.
// An empty set gives empty texts.
void copyChosenRow(const dataset::DataSet& ds, ChosenRow& row);

struct Column {
    QString name;
    dataset::FieldType type = dataset::FieldType::String;
    int size = 0;
    int scale = 0;
};

// A name shown from a referenced table, joined into the record statement.
struct JoinedName {
    QString table;        // "PCCS"
    QString codeColumn;   // the foreign code in this table and the key there ("IDPCCS")
    QString nameColumn;   // "PCCS"
    int nameSize = 100;
    QString keyColumn;    // the key there when its name differs from codeColumn ("IDCENTRO" for IDCENTROCONTRATO)
    QString fieldName;    // the name's field when two joins show the same column ("CENTROCONTRATO"); empty: nameColumn
};

struct ModuleSpec {
    QString name;                 // "Bancos": cdsBancos, dspBancos, sqlBancos
    QString table;                // "BANCOS"
    std::vector<Column> columns;  // every stored column in the table's order, key first, audit columns last
    QString keyField;             // "IDBANCO"
    bool fillKey = true;          // left-fill a text key to its size on every change
    QString nameField;            // the descriptive column ("BANCO")
    bool upperNameInSearch = true;
    QString lastChangeColumn = QStringLiteral("ULTIMO");   // "ALTERADO" in the numbered registries
    bool numberedKey = false;     // the key is the maximum plus one (cdsDados/cdsPesquisa/cdsBusca)
    bool compositeSearch = true;  // a composite-search set
    std::vector<JoinedName> joins;
    // Columns both searches show after the name (as stored, not upper-cased).
    std::vector<Column> searchExtras;
    bool upperExtrasInSearch = false;   // the simple search shows them upper-cased like the name
};

const Column& keyColumn(const ModuleSpec& s);
const Column* findColumn(const ModuleSpec& s, const QString& name);

// The statements, one item per line.
QStringList recordStatement(const ModuleSpec& s);
QStringList searchStatement(const ModuleSpec& s);
QStringList compositeBaseStatement(const ModuleSpec& s);
// The statement of the next code: "SELECT COALESCE(MAX(<key>),'0') FROM <table>",
// the highest stored code ('0' for an empty table).
QString nextCodeStatement(const QString& table, const QString& key);
QString nextCodeStatement(const ModuleSpec& s);
// The code after maxCode (what that statement read), the one rule of every
// registry that numbers its own rows: the whole number plus one, left-filled
// with "0" to width ("0041" gives "0042" at width 4, "0" gives "0001").
// nullopt when it needs more than width digits (width 0: any length): no code
// of the column's width is left, and a longer one would be cut to the width and
// meet an older row. Throws std::runtime_error when maxCode is no whole number.
std::optional<QString> nextCode(const QString& maxCode, int width);
// Reads the highest code with the statement, in a read-only transaction of its
// own ('0' when it gives no row), and gives the code after it.
std::optional<QString> readNextCode(db::Connection& conn, const QString& statement, int width);
// The refusal of a registry that has no code left for a new row.
QString noNextCodeMessage();
// "SELECT COALESCE(COUNT(X.<column>),0) FROM <table> X WHERE X.<column> = ?"
QString referenceCountStatement(const QString& table, const QString& column);

class RegistryModule : public QObject {
    Q_OBJECT
public:
    RegistryModule(ModuleSpec spec, db::Connection* conn, QObject* parent = nullptr);
    ~RegistryModule() override;

    const ModuleSpec& spec() const { return spec_; }
    db::Connection* connection() const { return conn_; }

    dataset::DataSet& record() { return *record_; }         // cds<Name> / cdsDados
    dataset::DataSet& pesquisa() { return *pesquisa_; }     // cdsPesquisa
    dataset::DataSet* pesquisaC() { return pesquisaC_; }    // cdsPesquisaC (none in numbered registries)
    QStringList pesquisaCBase() const { return compositeBaseStatement(spec_); }
    dataset::Field& keyField() const;

    // Closes the record set and opens it on the key (the integer of a numbered
    // integer key, else the text). A key without a row gives an empty set.
    void openRecord(const QString& key);

    // The name of a referenced row; empty when none matches. The code is bound.
    QString lookupName(const QString& table, const QString& idColumn, const QString& nameColumn,
                       const QString& code) const;
    // Rows of table whose column equals the key.
    qint64 referenceCount(const QString& table, const QString& column, const db::Value& key) const;
    // The maximum key plus one (1 for an empty table), as nextCode() gives it
    // for the key's width (a text key's size; an integer key has none).
    std::optional<QString> nextCode() const;
    // A numbered registry's record in editing takes the next code again
    // (another station stored the one it had); throws when none is left.
    void renumberRecord();

    // Defaults of a new row, after DIGITADO is stamped.
    std::function<void(dataset::DataSet&)> defaults;

    // Handler builders, for the extra fields of a registry.
    static void attachLeftFill(dataset::Field& f, int width = 0);   // 0: the field's size
    // A foreign code: left-filled, then its name fetched into nameField.
    void attachForeignCode(dataset::Field& code, int width, const QString& table, const QString& idColumn,
                           const QString& nameColumn, const QString& nameField);
    // A date typed through a mask: the empty mask stores NULL.
    static void attachDate(dataset::Field& f);

private:
    void build();
    ModuleSpec spec_;
    db::Connection* conn_;
    dataset::DataSet* record_ = nullptr;
    dataset::DataSet* pesquisa_ = nullptr;
    dataset::DataSet* pesquisaC_ = nullptr;
};

}  // namespace registry
