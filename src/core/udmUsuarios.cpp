/*
 * Describes the USUARIOS table to the registry base class and hangs two detail sets under its
 * record, USUARIOS_ACESSOS and USUARIOS_CENTROS, both tied to the current user by IDUSUARIO. The
 * constructor builds the sets, their links and the CPF check. GravaDireitos then rewrites a user's
 * access rows as a whole, and DireitosGravados and TemCentro read the detail rows without moving a
 * cursor.
 */
#include "core/udmUsuarios.h"

#include <exception>

#include "core/uGlobal.h"
#include "core/uGlobalRotinas.h"
#include "core/udmPrincipal.h"

namespace {

using dataset::FieldType;

// Folds the exception of ValidaCPF into false, so a letter in the CPF is treated like a wrong
// check digit and does not escape from the field's change handler.
bool cpfValido(const QString& cpf) {
    try {
        return ValidaCPF(cpf);
    } catch (const std::exception&) {
        return false;   // a character that is no digit where one belongs
    }
}

}  // namespace

// CPF takes 14 characters because its mask is stored too: eleven digits, two points and a dash.
// The width of IDUSUARIO must agree with the detail sets built in the constructor, which declare
// it as 4 as well.
registry::ModuleSpec TdmUsuarios::Especificacao() {
    registry::ModuleSpec s;
    s.name = QStringLiteral("Usuarios");
    s.table = QStringLiteral("USUARIOS");
    // SENHA and CONFIRMA hold password hashes, longer than the scrambled texts they replaced.
    s.columns = {{QStringLiteral("IDUSUARIO"), FieldType::String, 4},  {QStringLiteral("USUARIO"), FieldType::String, 100},
                 {QStringLiteral("CPF"), FieldType::String, 14},       {QStringLiteral("SENHA"), FieldType::String, 128},
                 {QStringLiteral("CONFIRMA"), FieldType::String, 128}, {QStringLiteral("NIVEL"), FieldType::String, 50},
                 {QStringLiteral("DIGITADO"), FieldType::String, 100}, {QStringLiteral("ULTIMO"), FieldType::String, 100}};
    s.keyField = QStringLiteral("IDUSUARIO");
    s.fillKey = true;
    s.nameField = QStringLiteral("USUARIO");
    // The search query in the constructor must return columns under these names; its UPPER
    // expressions are given aliases for that reason.
    s.searchExtras = {{QStringLiteral("CPF"), FieldType::String, 14}, {QStringLiteral("NIVEL"), FieldType::String, 50}};
    return s;
}

QStringList TdmUsuarios::Niveis() {
    return {QStringLiteral("INICIANTE"), QStringLiteral("MÉDIO"), QStringLiteral("EXPERIENTE"), QStringLiteral("AVANÇADO")};
}

// ConexaoPrincipal() is evaluated before the base class is built, so creating this module without
// an open main connection throws db::DbError.
TdmUsuarios::TdmUsuarios(QObject* owner) : RegistryModule(Especificacao(), &ConexaoPrincipal(), owner) {

    // The simple search shows CPF and level in capitals as well.
    pesquisa().setSql(QStringList{QStringLiteral("SELECT"), QStringLiteral(" A.IDUSUARIO,"),
                                  QStringLiteral(" UPPER(A.USUARIO) AS USUARIO,"), QStringLiteral(" UPPER(A.CPF) AS CPF,"),
                                  QStringLiteral(" UPPER(A.NIVEL) AS NIVEL"), QStringLiteral("FROM"),
                                  QStringLiteral(" USUARIOS A"), QStringLiteral("ORDER BY"), QStringLiteral(" A.IDUSUARIO")}
                          .join(QLatin1Char('\n')));

    dataset::DataSet& mestre = record();
    detalhes_ = new dataset::DataSet(nullptr, this);
    detalhes_->setObjectName(QStringLiteral("cdsDetalhes"));
    detalhes_->setSql(QStringList{QStringLiteral("SELECT"), QStringLiteral("  IDUSUARIO,"), QStringLiteral("  ACESSO,"),
                                  QStringLiteral("  TITULO"), QStringLiteral("FROM"), QStringLiteral("  USUARIOS_ACESSOS"),
                                  QStringLiteral("WHERE "), QStringLiteral("  IDUSUARIO=:IDUSUARIO")}
                          .join(QLatin1Char('\n')));
    detalhes_->setUpdateTable(QStringLiteral("USUARIOS_ACESSOS"));
    detalhes_->addField(QStringLiteral("IDUSUARIO"), FieldType::String, 4)
        .setProviderFlags(dataset::kKeyProviderFlags)
        .setRequired(true);
    // ACESSO completes the key together with IDUSUARIO; TITULO is plain data, so the same title
    // may stand under two numbers.
    detalhes_->addField(QStringLiteral("ACESSO"), FieldType::String, 100)
        .setProviderFlags(dataset::kKeyProviderFlags)
        .setRequired(true);
    detalhes_->addField(QStringLiteral("TITULO"), FieldType::String, 200);
    // The linked field has the name of the query's :IDUSUARIO parameter, which limits the rows to
    // the user on the master record.
    detalhes_->setMaster(&mestre, {QStringLiteral("IDUSUARIO")});
    // This setting rests on the database itself carrying changes of USUARIOS to these rows, so the
    // table's foreign key has to keep cascading.
    detalhes_->setCascadedByDatabase(true);

    centros_ = new dataset::DataSet(nullptr, this);
    centros_->setObjectName(QStringLiteral("cdsCentros"));
    centros_->setSql(QStringList{QStringLiteral("SELECT"), QStringLiteral("     A.IDUSUARIO,"),
                                 QStringLiteral("     A.IDCENTRO"), QStringLiteral("FROM"),
                                 QStringLiteral("   USUARIOS_CENTROS A"), QStringLiteral("WHERE"),
                                 QStringLiteral("    A.IDUSUARIO = :IDUSUARIO")}
                         .join(QLatin1Char('\n')));
    centros_->setUpdateTable(QStringLiteral("USUARIOS_CENTROS"));
    centros_->addField(QStringLiteral("IDUSUARIO"), FieldType::String, 4)
        .setProviderFlags(dataset::kKeyProviderFlags)
        .setRequired(true);
    // Both columns form the key and there is no other data: a row says only that the user has this
    // centre.
    centros_->addField(QStringLiteral("IDCENTRO"), FieldType::String, 4)
        .setProviderFlags(dataset::kKeyProviderFlags)
        .setRequired(true);
    centros_->setMaster(&mestre, {QStringLiteral("IDUSUARIO")});
    centros_->setCascadedByDatabase(true);

    defaults = [](dataset::DataSet& ds) { ds.fieldByName(QStringLiteral("NIVEL")).setAsString(NivelInicial()); };

    // Typed as eleven digits through its mask; stored with the mask's points and dash.
    mestre.fieldByName(QStringLiteral("CPF")).setEditMask(QStringLiteral("###.###.###-##"));
    // The handler captures this, so it must not outlive the module.
    mestre.fieldByName(QStringLiteral("CPF")).onChange = [this](dataset::Field& f) {
        const QString cpf = f.asString();
        // An empty CPF is allowed. This also ends a nested call at once, should the clear() below
        // raise onChange again.
        if (cpf.isEmpty() || cpfValido(cpf)) return;
        // aviso may be unset; the wrong CPF is cleared either way.
        if (aviso) aviso(QStringLiteral("CPF incorreto!"));
        f.clear();
    };
}

// Replaces the user's whole list instead of comparing it with the old one; an empty titulos leaves
// the user with no rows.
void TdmUsuarios::GravaDireitos(const QStringList& titulos) {
    dataset::DataSet& d = *detalhes_;
    d.first();
    while (!d.isEmpty()) d.remove();
    // Numbering restarts at 1 on the emptied set, so three titles get "1", "2" and "3" and no key
    // repeats within the user.
    int acesso = 0;
    for (const QString& t : titulos) {
        // IDUSUARIO is required but not set here, so the post counts on the master link to supply
        // it.
        d.append();
        d.fieldByName(QStringLiteral("ACESSO")).setAsString(QString::number(++acesso));
        d.fieldByName(QStringLiteral("TITULO")).setAsString(t);
        d.post();
    }
}

QStringList TdmUsuarios::DireitosGravados() const {
    QStringList out;
    const dataset::DataSet& d = *detalhes_;
    // A closed set gives an empty list, the same answer as a user without rights.
    if (!d.isActive()) return out;
    const int col = d.fieldByName(QStringLiteral("TITULO")).index();
    // Rows are read by index, so the current row stays where it was and the method can be const.
    for (int r = 0; r < d.recordCount(); ++r) out << db::toText(d.valueAt(r, col));
    return out;
}

bool TdmUsuarios::TemCentro(const QString& idCentro) const {
    const dataset::DataSet& c = *centros_;
    // With the set closed the answer is false, so a caller can't tell that from a centre the user
    // lacks.
    if (!c.isActive()) return false;
    const int col = c.fieldByName(QStringLiteral("IDCENTRO")).index();
    // The codes are compared as exact text: "7" does not match a stored "0007".
    for (int r = 0; r < c.recordCount(); ++r)
        if (db::toText(c.valueAt(r, col)) == idCentro) return true;
    return false;
}
