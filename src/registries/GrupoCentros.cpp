/*
 * Describes two linked record sets, a group and its member centres, and supplies the code for a
 * new group. montaConjuntos installs handlers that run while the clerk edits: they widen a typed
 * code, fetch the centre's name through nomeDoCentro and, before a member is posted, ask
 * centroRepetido whether the group already has it. The sets belong to the caller, and the members
 * follow the group through IDGRUPO.
 */
#include "registries/GrupoCentros.h"

#include <stdexcept>

#include "platform/dataset/RegistryModule.h"

namespace grupocentros {

using dataset::DataSet;
using dataset::Field;
using dataset::FieldType;

QString sqlProximoCodigo() {
    return registry::nextCodeStatement(QStringLiteral("GRUPOCENTROS"), QStringLiteral("IDGRUPO"));
}

// An absent maximum counts as "0", so the first group gets "0001". A runtime_error from nextCode
// becomes nullopt here, while other exceptions still pass through.
std::optional<QString> proximoCodigo(const std::optional<QString>& maiorCodigo) {
    try {
        return registry::nextCode(maiorCodigo.value_or(QStringLiteral("0")), kLarguraCodigo);
    } catch (const std::runtime_error&) {
        return std::nullopt;   // the group's code is typed by the clerk when there is no number to follow
    }
}

namespace {

// Each call adds one zero and the assignment calls the handler again, so "7" passes through "07"
// and "007" to "0007". The width test is what ends the recursion; an assignment without it would
// never stop.
void preencheComZeros(Field& f) {
    const QString t = f.asString();
    // Raises the handler again until the code is wide enough.
    if (t.size() < kLarguraCodigo) f.setAsString(QStringLiteral("0") + t);
}

}  // namespace

void montaConjuntos(DataSet& grupos, DataSet& centros) {
    grupos.setSql(QStringLiteral("SELECT A.IDGRUPO, A.GRUPO FROM GRUPOCENTROS A WHERE A.IDGRUPO=:UM"));
    grupos.setUpdateTable(QStringLiteral("GRUPOCENTROS"));
    grupos.setUpdateMode(dataset::UpdateMode::WhereChanged);
    Field& id = grupos.addField(QStringLiteral("IDGRUPO"), FieldType::String, kLarguraCodigo);
    id.setRequired(true).setProviderFlags(dataset::kKeyProviderFlags);
    id.onChange = preencheComZeros;
    grupos.addField(QStringLiteral("GRUPO"), FieldType::String, 150);

    centros.setSql(QStringLiteral("SELECT A.IDGRUPO, A.IDCENTRO, B.CENTRO FROM GCENTROS A LEFT JOIN CENTROS B "
                                  "ON A.IDCENTRO = B.IDCENTRO WHERE A.IDGRUPO= :IDGRUPO"));
    centros.setUpdateTable(QStringLiteral("GCENTROS"));
    centros.setUpdateMode(dataset::UpdateMode::WhereChanged);
    centros.addField(QStringLiteral("IDGRUPO"), FieldType::String, kLarguraCodigo)
        .setRequired(true)
        .setProviderFlags(dataset::kKeyProviderFlags);
    Field& centro = centros.addField(QStringLiteral("IDCENTRO"), FieldType::String, kLarguraCodigo);
    centro.setRequired(true).setProviderFlags(dataset::kKeyProviderFlags);
    // Read with the member, never written.
    centros.addField(QStringLiteral("CENTRO"), FieldType::String, 100).setProviderFlags(0);
    // The return after the padding matters: the assignment has already run this handler for the
    // wider code, down to the lookup, so going on would query again with the short code still held
    // in t.
    centro.onChange = [](Field& f) {
        const QString t = f.asString();
        if (t.size() < kLarguraCodigo) {
            f.setAsString(QStringLiteral("0") + t);
            return;
        }
        DataSet& ds = f.dataSet();
        // A set without a connection gets an empty name instead of a lookup, the same result as an
        // unknown centre.
        db::Connection* c = ds.connection();
        ds.fieldByName(QStringLiteral("CENTRO")).setAsString(c ? nomeDoCentro(*c, t) : QString());
    };
    // Checked before posting, so the clerk gets a message tied to IDCENTRO without waiting for the
    // database to reject the row.
    centros.beforePost = [](DataSet& ds) {
        if (centroRepetido(ds))
            throw dataset::DataSetError(dataset::ErrorKind::InvalidValue,
                                        QStringLiteral("Violação de chave: o centro já está no grupo."),
                                        QStringLiteral("IDCENTRO"));
    };
    centros.setMaster(&grupos, {QStringLiteral("IDGRUPO")});
    // FK_GCENTROS carries a group's deletion and key change to its members.
    centros.setCascadedByDatabase(true);
}

QString nomeDoCentro(db::Connection& conexao, const QString& codigo) {
    db::Transaction t(conexao, {.readOnly = true});
    db::Statement s(t, QStringLiteral("SELECT CENTRO FROM CENTROS WHERE IDCENTRO = ?"));
    s.bind(1, codigo);
    s.execute();
    const QString nome = s.next() ? s.text(1) : QString();
    t.commit();
    return nome;
}

// Looks only at the rows loaded in the set, not at the database. The current row is skipped, since
// it would match itself; a set without the IDCENTRO field has no duplicates.
bool centroRepetido(const DataSet& centros) {
    const Field* f = centros.findField(QStringLiteral("IDCENTRO"));
    if (!f) return false;
    const QString codigo = f->asString();
    for (int r = 0; r < centros.recordCount(); ++r)
        if (r != centros.recNo() && f->asStringOf(centros.valueAt(r, f->index())) == codigo) return true;
    return false;
}

}  // namespace grupocentros
