/*
 * Describes the CENTROS table, gives new centres the organisation's own unit and explains why a
 * centre in use cannot be deleted. Two free functions serve the choice of a unit: one cuts a list
 * entry into its parts, the other checks the CNPJ before a save.
 */
#include "registries/udmCentros.h"

#include "registries/ContextoGlobalCadastros.h"
#include "registries/EmUso.h"
#include "registries/LimpezaEmUso.h"
#include "core/udmPrincipal.h"

TdmCentros* dmCentros = nullptr;

// mid counts from 0, and the parts are taken in the order of the struct's members, not of the
// text: the CNPJ at 12 comes before the kind at 7. A text that ends early gives empty or shortened
// parts.
UnidadeAutonoma UnidadeDaLista(const QString& texto) {
    return {texto.mid(0, 4), texto.mid(12, 18), texto.mid(7, 2), texto.mid(33, 150)};
}

// Only the length is tested: 14 digits plus two points, a slash and a dash make 18.
bool UnidadeCompleta(const QString& cnpj) { return cnpj.size() >= 18; }

registry::ModuleSpec TdmCentros::Especificacao() {
    using dataset::FieldType;
    registry::ModuleSpec s;
    s.name = QStringLiteral("Centros");
    s.table = QStringLiteral("CENTROS");
    s.columns = {{QStringLiteral("IDCENTRO"), FieldType::String, 4},
                 {QStringLiteral("CENTRO"), FieldType::String, 100},
                 {QStringLiteral("CODIGO_UA"), FieldType::String, 4},
                 {QStringLiteral("CNPJ_UA"), FieldType::String, 18},
                 {QStringLiteral("DIGITADO"), FieldType::String, 100},
                 {QStringLiteral("ULTIMO"), FieldType::String, 100},
                 {QStringLiteral("SIOPE"), FieldType::String, 2}};
    s.keyField = QStringLiteral("IDCENTRO");
    s.fillKey = true;
    s.nameField = QStringLiteral("CENTRO");
    return s;
}

TdmCentros::TdmCentros(QObject* owner) : RegistryModule(Especificacao(), &ConexaoPrincipal(), owner) {
    record().fieldByName(QStringLiteral("CNPJ_UA")).setEditMask(QStringLiteral("##.###.###/####-##"));
    // A new centre belongs to the organisation's own unit until the clerk picks another.
    defaults = [](dataset::DataSet& d) {
        // Read at each append, not once in the constructor, so a new centre takes the
        // organisation's data of that moment.
        const cadastros::ContextoCadastros c = cadastros::ContextoDoGlobal();
        d.fieldByName(QStringLiteral("CNPJ_UA")).setAsString(c.cnpjOrgao);
        d.fieldByName(QStringLiteral("CODIGO_UA")).setAsString(c.codigoUAPadrao);
    };
    dmCentros = this;
    connect(this, &QObject::destroyed, [] { dmCentros = nullptr; });
}

// Counts the uses afresh on every call, for the key of the current record, so it has to be asked
// while the centre to delete is still the one shown.
QString TdmCentros::RecusaExclusao() const {
    const QString codigo = keyField().asString();
    return cadastros::RecusaExclusao(QStringLiteral("o centro de custo"), codigo,
                                     cadastros::ContaUsos(*connection(), cadastros::UsosDeCentro(), codigo));
}
