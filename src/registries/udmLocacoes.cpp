/*
 * Describes the LOCACOES table, whose rows carry four codes that are shown with names from other
 * tables. Especificacao joins those names for reading, and the constructor attaches the same four
 * pairs to the code fields for typing. RecusaExclusao asks the database whether the current
 * location is still in use.
 */
#include "registries/udmLocacoes.h"

#include "core/udmPrincipal.h"
#include "registries/EmUso.h"
#include "registries/LimpezaEmUso.h"

TdmLocacoes* dmLocacoes = nullptr;

namespace {
// A code field and where its name comes from.
struct JoinedNameRef {
    // The column of LOCACOES that holds the code.
    const char* code;
    const char* table;
    // The key column in the other table; it differs from the code column for the contract and
    // commission centres.
    const char* id;
    const char* name;
    // The field of this record that receives the name; it has to match the name its join produces
    // in Especificacao.
    const char* field;
};
}  // namespace

registry::ModuleSpec TdmLocacoes::Especificacao() {
    using dataset::FieldType;
    registry::ModuleSpec s;
    s.name = QStringLiteral("Locacoes");
    s.table = QStringLiteral("LOCACOES");
    s.columns = {{QStringLiteral("IDLOCACAO"), FieldType::String, 4},
                 {QStringLiteral("LOCACAO"), FieldType::String, 100},
                 {QStringLiteral("DIGITADO"), FieldType::String, 100},
                 {QStringLiteral("ULTIMO"), FieldType::String, 100},
                 {QStringLiteral("IDCENTRO"), FieldType::String, 4},
                 {QStringLiteral("IDCENTROCONTRATO"), FieldType::String, 4},
                 {QStringLiteral("IDCENTROCOMISSAO"), FieldType::String, 4},
                 {QStringLiteral("IDSECRETARIA"), FieldType::String, 4}};
    s.keyField = QStringLiteral("IDLOCACAO");
    s.fillKey = true;
    s.nameField = QStringLiteral("LOCACAO");
    const QString centros = QStringLiteral("CENTROS"), centro = QStringLiteral("CENTRO"), id = QStringLiteral("IDCENTRO");
    // CENTROS is joined three times. The first join can use the short form, since the code column
    // has the same name in both tables. The other two also state the key, IDCENTRO, and a name of
    // their own for the result, because otherwise three fields would all be called CENTRO.
    s.joins = {{centros, id, centro, 100},
               {centros, QStringLiteral("IDCENTROCONTRATO"), centro, 100, id, QStringLiteral("CENTROCONTRATO")},
               {centros, QStringLiteral("IDCENTROCOMISSAO"), centro, 100, id, QStringLiteral("CENTROCOMISSAO")},
               {QStringLiteral("SECRETARIAS"), QStringLiteral("IDSECRETARIA"), QStringLiteral("SECRETARIA"), 100}};
    return s;
}

TdmLocacoes::TdmLocacoes(QObject* owner) : RegistryModule(Especificacao(), &ConexaoPrincipal(), owner) {
    // Mirrors the joins of Especificacao, so a new joined code needs an entry in both places.
    // Typing "12" in IDCENTROCONTRATO gives "0012", which is looked up as IDCENTRO in CENTROS, and
    // the name found goes to CENTROCONTRATO.
    for (const JoinedNameRef& r : std::initializer_list<JoinedNameRef>{
             {"IDCENTRO", "CENTROS", "IDCENTRO", "CENTRO", "CENTRO"},
             {"IDCENTROCONTRATO", "CENTROS", "IDCENTRO", "CENTRO", "CENTROCONTRATO"},
             {"IDCENTROCOMISSAO", "CENTROS", "IDCENTRO", "CENTRO", "CENTROCOMISSAO"},
             {"IDSECRETARIA", "SECRETARIAS", "IDSECRETARIA", "SECRETARIA", "SECRETARIA"}})
        attachForeignCode(record().fieldByName(QString::fromLatin1(r.code)), 4, QString::fromLatin1(r.table),
                          QString::fromLatin1(r.id), QString::fromLatin1(r.name), QString::fromLatin1(r.field));
    dmLocacoes = this;
    connect(this, &QObject::destroyed, [] { dmLocacoes = nullptr; });
}

// The use counts come from the database at the time of the call, so an earlier answer should not
// be kept: a period row saved since then could change it.
QString TdmLocacoes::RecusaExclusao() const {
    const QString codigo = keyField().asString();
    return cadastros::RecusaExclusao(QStringLiteral("a locação"), codigo,
                                     cadastros::ContaUsos(*connection(), cadastros::UsosDeLocacao(), codigo));
}
