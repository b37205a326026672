/*
 * Describes the FUNCOES table and nests a second dataset, the dated values of each post, under its
 * record. The constructor sets up that detail set completely and links it to the master as its
 * last step. The module keeps no global pointer to itself, so its holder has to pass it on.
 */
#include "registries/udmFuncoes.h"

#include "core/udmPrincipal.h"

registry::ModuleSpec TdmFuncoes::Especificacao() {
    using dataset::FieldType;
    registry::ModuleSpec s;
    s.name = QStringLiteral("Funcoes");
    s.table = QStringLiteral("FUNCOES");
    s.columns = {{QStringLiteral("IDFUNCAO"), FieldType::String, 4},
                 {QStringLiteral("FUNCAO"), FieldType::String, 100},
                 {QStringLiteral("DIGITADO"), FieldType::String, 100},
                 {QStringLiteral("ULTIMO"), FieldType::String, 100}};
    s.keyField = QStringLiteral("IDFUNCAO");
    s.fillKey = true;
    s.nameField = QStringLiteral("FUNCAO");
    return s;
}

TdmFuncoes::TdmFuncoes(QObject* owner) : RegistryModule(Especificacao(), &ConexaoPrincipal(), owner) {
    using dataset::FieldType;
    // No connection is given because the rows belong to the post's record and travel with it. The
    // module is the parent object and deletes the set, so comissoes() must not be used after the
    // module is gone.
    cdsComissoes = new dataset::DataSet(nullptr, this);
    cdsComissoes->setObjectName(QStringLiteral("cdsComissoes"));
    cdsComissoes->setSql(QStringLiteral("SELECT A.IDFUNCAO, A.IDCOMISSAO, A.COMISSAO, A.D_DATA, A.N_VALOR FROM COMISSOES A "
                                        "WHERE A.IDFUNCAO = :IDFUNCAO"));
    cdsComissoes->setUpdateTable(QStringLiteral("COMISSOES"));
    cdsComissoes->setUpdateMode(dataset::UpdateMode::WhereChanged);
    // Post and commission code together form the key, so the same IDCOMISSAO may appear under
    // several posts.
    cdsComissoes->addField(QStringLiteral("IDFUNCAO"), FieldType::String, 4)
        .setProviderFlags(dataset::kKeyProviderFlags)
        .setRequired(true);
    attachLeftFill(cdsComissoes->addField(QStringLiteral("IDCOMISSAO"), FieldType::String, 4)
                       .setProviderFlags(dataset::kKeyProviderFlags)
                       .setRequired(true));
    cdsComissoes->addField(QStringLiteral("COMISSAO"), FieldType::String, 50);
    cdsComissoes->addField(QStringLiteral("D_DATA"), FieldType::Date).setEditMask(QStringLiteral("##/##/####"));
    cdsComissoes->addField(QStringLiteral("N_VALOR"), FieldType::Decimal, 0, 2).setDisplayFormat(QStringLiteral("###,###,##0.00"));
    cdsComissoes->afterInsert = [](dataset::DataSet& d) {
        d.fieldByName(QStringLiteral("N_VALOR")).setAsDecimal(Decimal::fromInt(0));
    };
    // Linking on IDFUNCAO limits the set to the rows of the current post, and it comes after the
    // statement, fields and handler it relies on.
    cdsComissoes->setMaster(&record(), {QStringLiteral("IDFUNCAO")});
}
