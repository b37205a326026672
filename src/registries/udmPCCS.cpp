/*
 * Builds the career plan as three linked datasets: the plan's record, its classes and each class's
 * values. Especificacao describes the plan to the base class; the constructor then adds the plan's
 * default, the handlers that look up category names and the two detail sets. The links run
 * downwards by key, so each master must exist before its detail is attached: cdsClasses hangs from
 * the record, cdsReferencias from cdsClasses.
 */
#include "registries/udmPCCS.h"

#include "core/udmPrincipal.h"

using dataset::FieldType;

registry::ModuleSpec TdmPCCS::Especificacao() {
    registry::ModuleSpec s;
    s.name = QStringLiteral("PCCS");
    s.table = QStringLiteral("PCCS");
    s.columns = {{QStringLiteral("IDPCCS"), FieldType::String, 4},
                 {QStringLiteral("PCCS"), FieldType::String, 100},
                 {QStringLiteral("NIVEL"), FieldType::String, 50},
                 {QStringLiteral("DIGITADO"), FieldType::String, 100},
                 {QStringLiteral("ULTIMO"), FieldType::String, 100},
                 {QStringLiteral("SIOPE_TIPOCATEGORIA"), FieldType::String, 200},
                 {QStringLiteral("SIOPE_CATEGORIAPROFISSIONAL"), FieldType::String, 200},
                 {QStringLiteral("SIOPE"), FieldType::String, 1},
                 {QStringLiteral("I_TIPOCATEGORIA"), FieldType::Integer},
                 {QStringLiteral("I_CODIGOCATEGORIA"), FieldType::Integer}};
    s.keyField = QStringLiteral("IDPCCS");
    // A typed key is completed with zeros to the column's 4 characters: "12" becomes "0012".
    s.fillKey = true;
    s.nameField = QStringLiteral("PCCS");
    // Each join matches a code column of PCCS with the id of a category table and brings the name
    // in as an extra field. Those fields, TIPOCATEGORIA and CATEGORIA_SIOP, are the ones the
    // constructor's change handlers write, so the names must agree in both places.
    s.joins = {{QStringLiteral("CATEGORIATIPO"), QStringLiteral("I_TIPOCATEGORIA"), QStringLiteral("TIPO"), 500,
                QStringLiteral("I_TIPO"), QStringLiteral("TIPOCATEGORIA")},
               {QStringLiteral("CATEGORIACODIGO"), QStringLiteral("I_CODIGOCATEGORIA"), QStringLiteral("CATEGORIA"), 500,
                QStringLiteral("I_CODIGO"), QStringLiteral("CATEGORIA_SIOP")}};
    s.searchExtras = {{QStringLiteral("NIVEL"), FieldType::String, 50}};
    s.upperExtrasInSearch = true;
    return s;
}

namespace {
// Adds a required 4-character field marked as part of the row's key, and returns it so that the
// caller can chain a label or the left fill.
dataset::Field& chave(dataset::DataSet& ds, const char* nome) {
    return ds.addField(QString::fromLatin1(nome), FieldType::String, 4)
        .setProviderFlags(dataset::kKeyProviderFlags)
        .setRequired(true);
}
}  // namespace

TdmPCCS::TdmPCCS(QObject* owner) : RegistryModule(Especificacao(), &ConexaoPrincipal(), owner) {
    defaults = [](dataset::DataSet& d) { d.fieldByName(QStringLiteral("SIOPE")).setAsString(QStringLiteral("N")); };

    // A category code names its row through a bound parameter; a cleared code clears the name.
    const struct {
        const char* codigo;
        const char* tabela;
        const char* id;
        const char* nome;
        const char* campo;
    } categorias[] = {{"I_TIPOCATEGORIA", "CATEGORIATIPO", "I_TIPO", "TIPO", "TIPOCATEGORIA"},
                      {"I_CODIGOCATEGORIA", "CATEGORIACODIGO", "I_CODIGO", "CATEGORIA", "CATEGORIA_SIOP"}};
    for (const auto& c : categorias) {
        const QString tabela = QString::fromLatin1(c.tabela), id = QString::fromLatin1(c.id),
                      nome = QString::fromLatin1(c.nome), campo = QString::fromLatin1(c.campo);
        // The handler outlives this loop and its array, so it captures copies of the strings
        // instead of a reference to the entry.
        record().fieldByName(QString::fromLatin1(c.codigo)).onChange = [this, tabela, id, nome, campo](dataset::Field& f) {
            // The null test comes first: a cleared code makes no lookup and leaves an empty name,
            // while code 12 is looked up as the text "12".
            const QString n = f.isNull() ? QString() : lookupName(tabela, id, nome, QString::number(f.asInteger()));
            f.dataSet().fieldByName(campo).setAsString(n);
        };
    }

    cdsClasses = new dataset::DataSet(nullptr, this);
    cdsClasses->setObjectName(QStringLiteral("cdsClasses"));
    cdsClasses->setSql(QStringLiteral("SELECT A.IDPCCS, A.IDCLASSE, A.CLASSE, A.I_ANO_INICIAL, A.I_ANO_FINAL FROM CLASSES A "
                                      "WHERE A.IDPCCS = :IDPCCS"));
    cdsClasses->setUpdateTable(QStringLiteral("CLASSES"));
    cdsClasses->setUpdateMode(dataset::UpdateMode::WhereChanged);
    chave(*cdsClasses, "IDPCCS");
    // Only IDCLASSE gets the left fill here; IDPCCS comes from the plan through the master link.
    attachLeftFill(chave(*cdsClasses, "IDCLASSE"));
    cdsClasses->addField(QStringLiteral("CLASSE"), FieldType::String, 50);
    cdsClasses->addField(QStringLiteral("I_ANO_INICIAL"), FieldType::Integer);
    cdsClasses->addField(QStringLiteral("I_ANO_FINAL"), FieldType::Integer);
    // A new class starts with both years at 0 instead of null.
    cdsClasses->afterInsert = [](dataset::DataSet& d) {
        d.fieldByName(QStringLiteral("I_ANO_INICIAL")).setAsInteger(0);
        d.fieldByName(QStringLiteral("I_ANO_FINAL")).setAsInteger(0);
    };
    // The linked name serves three places, the master's field, the detail's field and the :IDPCCS
    // parameter of the query, so renaming one means renaming all.
    cdsClasses->setMaster(&record(), {QStringLiteral("IDPCCS")});

    cdsReferencias = new dataset::DataSet(nullptr, this);
    cdsReferencias->setObjectName(QStringLiteral("cdsReferencias"));
    cdsReferencias->setSql(QStringLiteral("SELECT A.IDPCCS, A.IDCLASSE, A.IDREFERENCIA, A.N_VALOR, A.D_DATA FROM REFERENCIAS A "
                                          "WHERE A.IDPCCS = :IDPCCS AND A.IDCLASSE = :IDCLASSE"));
    cdsReferencias->setUpdateTable(QStringLiteral("REFERENCIAS"));
    cdsReferencias->setUpdateMode(dataset::UpdateMode::WhereChanged);
    chave(*cdsReferencias, "IDPCCS");
    // Chosen on the classes' page, not typed here: a refusal names it by that page.
    chave(*cdsReferencias, "IDCLASSE").setDisplayLabel(QStringLiteral("Classe / Faixa"));
    attachLeftFill(chave(*cdsReferencias, "IDREFERENCIA"));
    cdsReferencias->addField(QStringLiteral("N_VALOR"), FieldType::Decimal, 0, 2)
        .setDisplayFormat(QStringLiteral("###,###,##0.00"));
    cdsReferencias->addField(QStringLiteral("D_DATA"), FieldType::Date).setEditMask(QStringLiteral("##/##/####"));
    cdsReferencias->afterInsert = [](dataset::DataSet& d) {
        d.fieldByName(QStringLiteral("N_VALOR")).setAsDecimal(Decimal::fromInt(0));
    };
    // The master is the class, not the plan, and both keys take part: with class 0002 of plan 0001
    // current, the values of class 0002 in another plan do not match.
    cdsReferencias->setMaster(cdsClasses, {QStringLiteral("IDPCCS"), QStringLiteral("IDCLASSE")});

}
