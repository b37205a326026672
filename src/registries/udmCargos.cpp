/*
 * Describes the CARGOS table, with the career plan's name joined in, and sets how its fields are
 * typed and shown. The base class builds the record from Especificacao first; the constructor then
 * hangs the text rule, formats, plan lookup and new-row default on it and publishes itself in
 * dmCargos.
 */
#include "registries/udmCargos.h"

#include "core/uGlobalRotinas.h"
#include "core/udmPrincipal.h"

TdmCargos* dmCargos = nullptr;

// Reducing the text to its digits first keeps the lone point of an unfilled mask from passing as a
// code.
bool CBOInformado(const QString& cbo) { return !SomenteNumeros(cbo).isEmpty(); }

registry::ModuleSpec TdmCargos::Especificacao() {
    using dataset::FieldType;
    registry::ModuleSpec s;
    s.name = QStringLiteral("Cargos");
    s.table = QStringLiteral("CARGOS");
    // CBO takes seven characters because four digits, the point and two digits are all stored.
    s.columns = {{QStringLiteral("IDCARGO"), FieldType::String, 4},
                 {QStringLiteral("CARGO"), FieldType::String, 100},
                 {QStringLiteral("CBO"), FieldType::String, 7},
                 {QStringLiteral("N_CARGA_HORARIA"), FieldType::Decimal, 0, 2},
                 {QStringLiteral("DIGITADO"), FieldType::String, 100},
                 {QStringLiteral("ULTIMO"), FieldType::String, 100},
                 {QStringLiteral("IDPCCS"), FieldType::String, 4}};
    s.keyField = QStringLiteral("IDCARGO");
    s.fillKey = true;
    s.nameField = QStringLiteral("CARGO");
    s.joins = {{QStringLiteral("PCCS"), QStringLiteral("IDPCCS"), QStringLiteral("PCCS"), 100}};
    s.searchExtras = {{QStringLiteral("CBO"), FieldType::String, 7}};
    return s;
}

TdmCargos::TdmCargos(QObject* owner) : RegistryModule(Especificacao(), &ConexaoPrincipal(), owner) {
    dataset::DataSet& ds = record();
    // The point of the mask is stored with the digits; a mask left blank stores nothing.
    ds.fieldByName(QStringLiteral("CBO")).setEditMask(QStringLiteral("####.##"));
    ds.fieldByName(QStringLiteral("CBO")).onSetText = [](dataset::Field& f, const QString& text) {
        if (SomenteNumeros(text).isEmpty()) f.clear();
        else f.setAsString(text);
    };
    // Hours are shown and edited grouped; what is typed reads as every typed
    // number does, so "1.000" is a thousand, not one.
    dataset::Field& carga = ds.fieldByName(QStringLiteral("N_CARGA_HORARIA"));
    // The column carries two decimals, but both formats stop at the unit, so hours appear as whole
    // numbers.
    carga.setDisplayFormat(QStringLiteral("###,##0")).setEditFormat(QStringLiteral("###,##0"));
    // The table, its name column and the joined field of this record are all called PCCS, so the
    // repeated arguments are three different things. The 4 is the width of IDPCCS in both tables.
    attachForeignCode(ds.fieldByName(QStringLiteral("IDPCCS")), 4, QStringLiteral("PCCS"), QStringLiteral("IDPCCS"),
                      QStringLiteral("PCCS"), QStringLiteral("PCCS"));
    // A new job starts at zero hours instead of an empty value.
    defaults = [](dataset::DataSet& d) { d.fieldByName(QStringLiteral("N_CARGA_HORARIA")).setAsDecimal(Decimal::fromInt(0)); };
    dmCargos = this;
    connect(this, &QObject::destroyed, [] { dmCargos = nullptr; });
}
