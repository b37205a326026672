/*
 * Describes the BASE_FIXA table to the registry module and hangs the dated values in FIXAS beneath
 * it as a detail set. The constructor first gives the detail its query, update table and fields,
 * then links it to the master through IDBASE_FIXA, whose current value feeds the query's parameter
 * of the same name. The rows edited here are those ValorBaseFixaVigente later reads by date.
 */
#include "rules/udmBase_Fixa.h"

#include "core/udmPrincipal.h"

registry::ModuleSpec TdmBase_Fixa::Especificacao() {
    using dataset::FieldType;
    registry::ModuleSpec s;
    s.name = QStringLiteral("Base_Fixa");
    s.table = QStringLiteral("BASE_FIXA");
    s.columns = {{QStringLiteral("IDBASE_FIXA"), FieldType::String, 4},
                 {QStringLiteral("BASE_FIXA"), FieldType::String, 100},
                 {QStringLiteral("DIGITADO"), FieldType::String, 100},
                 {QStringLiteral("ULTIMO"), FieldType::String, 100}};
    s.keyField = QStringLiteral("IDBASE_FIXA");
    s.fillKey = true;
    s.nameField = QStringLiteral("BASE_FIXA");
    return s;
}

TdmBase_Fixa::TdmBase_Fixa(QObject* owner) : RegistryModule(Especificacao(), &ConexaoPrincipal(), owner) {
    using dataset::FieldType;
    cdsFixas_ = new dataset::DataSet(nullptr, this);
    cdsFixas_->setObjectName(QStringLiteral("cdsFixas"));
    cdsFixas_->setSql(QStringLiteral(
        "SELECT A.IDBASE_FIXA, A.IDFIXA, A.FIXA, A.D_DATA, A.N_VALOR FROM FIXAS A WHERE A.IDBASE_FIXA = :IDBASE_FIXA"));
    cdsFixas_->setUpdateTable(QStringLiteral("FIXAS"));
    cdsFixas_->setUpdateMode(dataset::UpdateMode::WhereChanged);
    // The base's code and IDFIXA both carry the key flags, so the pair identifies a value row.
    cdsFixas_->addField(QStringLiteral("IDBASE_FIXA"), FieldType::String, 4)
        .setProviderFlags(dataset::kKeyProviderFlags)
        .setRequired(true);
    attachLeftFill(cdsFixas_->addField(QStringLiteral("IDFIXA"), FieldType::String, 4)
                       .setProviderFlags(dataset::kKeyProviderFlags)
                       .setRequired(true));
    cdsFixas_->addField(QStringLiteral("FIXA"), FieldType::String, 50);
    cdsFixas_->addField(QStringLiteral("D_DATA"), FieldType::Date).setEditMask(QStringLiteral("##/##/####"));
    // Two decimals, the same scale escalaColuna gives N_VALOR.
    cdsFixas_->addField(QStringLiteral("N_VALOR"), FieldType::Decimal, 0, 2)
        .setDisplayFormat(QStringLiteral("###,###,##0.00"));
    // A new value starts at 0 instead of NULL. Its date is left empty, and until one is entered
    // the row cannot be in force for any period.
    cdsFixas_->afterInsert = [](dataset::DataSet& d) {
        d.fieldByName(QStringLiteral("N_VALOR")).setAsDecimal(Decimal::fromCents(0));
    };
    // No foreign key in the database: the values of a deleted base go by
    // statements of their own, in the base's apply.
    cdsFixas_->setMaster(&record(), {QStringLiteral("IDBASE_FIXA")});
}
