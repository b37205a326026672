/*
 * Builds the datasets behind a group's record and behind its member list. The record carries its
 * members as a nested set that follows IDGRUPO, while the second module reads one group's members
 * on their own through the parameter UM. Typing a code there pads it and then looks up the name in
 * a short read-only transaction, so the names follow the codes without being written back. Call
 * abre before working on the member list; jaMembro asks the database and not the open set, so rows
 * not yet saved do not count.
 */
#include "employees/udmGrupoS.h"

#include "core/udmPrincipal.h"
#include "platform/dataset/RegistryModule.h"

using dataset::DataSet;
using dataset::Field;
using dataset::FieldType;

namespace {

Field& chave(DataSet& ds, const char* nome, int tamanho) {
    return ds.addField(QString::fromLatin1(nome), FieldType::String, tamanho)
        .setProviderFlags(dataset::kKeyProviderFlags)
        .setRequired(true);
}

// A code left-filled with "0" to width, then the name of its row read into nameField.
void codigoComNome(Field& f, int largura, const QString& tabela, const QString& coluna, const QString& colunaNome,
                   const QString& campoNome) {
    // Each pass adds one zero and leaves the rest to the handler it raises: at width 3, "7"
    // becomes "07", then "007", and only that last pass runs the query.
    f.onChange = [largura, tabela, coluna, colunaNome, campoNome](Field& fld) {
        const QString t = fld.asString();
        if (t.size() < largura) {
            fld.setAsString(QStringLiteral("0") + t);   // raises the handler again
            return;
        }
        // Stays empty when no row has the code, so the name of the previous code does not remain
        // beside the new one.
        QString nome;
        db::Transaction tr(ConexaoPrincipal(), {.readOnly = true});
        db::Statement st(tr, QStringLiteral("SELECT X.%1 FROM %2 X WHERE X.%3 = ?").arg(colunaNome, tabela, coluna));
        st.bind(1, t);
        st.execute();
        if (st.next()) nome = st.text(1);
        tr.commit();
        fld.dataSet().fieldByName(campoNome).setAsString(nome);
    };
}

}  // namespace

TdmGrupoS::TdmGrupoS(QObject* owner)
    : RegistroNovoModulo({QStringLiteral("GrupoS"), QStringLiteral("GRUPOS"),
                          {{QStringLiteral("IDGRUPO"), FieldType::String, 3}, {QStringLiteral("GRUPO"), FieldType::String, 100}},
                          {}, QStringLiteral("IDGRUPO"), QStringLiteral("GRUPO")},
                         owner) {
    membros_ = new DataSet(connection(), this);
    membros_->setObjectName(QStringLiteral("cdsMembros"));
    membros_->setSql(QStringLiteral("SELECT A.IDGRUPO, A.IDSERVIDOR FROM GRUPOSSERVIDORES A WHERE A.IDGRUPO = :IDGRUPO"));
    membros_->setUpdateTable(QStringLiteral("GRUPOSSERVIDORES"));
    chave(*membros_, "IDGRUPO", 3);
    chave(*membros_, "IDSERVIDOR", 8);
    // The link supplies :IDGRUPO from the record, so the members change with the group on screen.
    membros_->setMaster(&record(), {QStringLiteral("IDGRUPO")});
}

TdmGrupoSServidores::TdmGrupoSServidores(QObject* owner) : QObject(owner) {
    dados_ = new DataSet(&ConexaoPrincipal(), this);
    dados_->setObjectName(QStringLiteral("cdsDados"));
    dados_->setSql(QStringLiteral(
        "SELECT A.IDGRUPO, A.IDSERVIDOR, A.DIGITADO, A.ALTERADO, B.GRUPO, C.SERVIDOR FROM GRUPOSSERVIDORES A "
        "LEFT JOIN GRUPOS B ON B.IDGRUPO = A.IDGRUPO LEFT JOIN SERVIDORES C ON C.IDSERVIDOR = A.IDSERVIDOR "
        "WHERE A.IDGRUPO = :UM ORDER BY A.IDSERVIDOR"));
    dados_->setUpdateTable(QStringLiteral("GRUPOSSERVIDORES"));
    dados_->setUpdateMode(dataset::UpdateMode::WhereKeyOnly);
    DataSet& d = *dados_;
    // The handler looks up GRUPO by name only when it runs, so it can be attached before that
    // field is added below.
    codigoComNome(chave(d, "IDGRUPO", 3), 3, QStringLiteral("GRUPOS"), QStringLiteral("IDGRUPO"),
                  QStringLiteral("GRUPO"), QStringLiteral("GRUPO"));
    codigoComNome(chave(d, "IDSERVIDOR", 8), 8, QStringLiteral("SERVIDORES"), QStringLiteral("IDSERVIDOR"),
                  QStringLiteral("SERVIDOR"), QStringLiteral("SERVIDOR"));
    d.addField(QStringLiteral("DIGITADO"), FieldType::String, 100);
    d.addField(QStringLiteral("ALTERADO"), FieldType::String, 100);
    d.addField(QStringLiteral("GRUPO"), FieldType::String, 100).setProviderFlags(0);
    d.addField(QStringLiteral("SERVIDOR"), FieldType::String, 100).setProviderFlags(0);
    d.afterInsert = [](DataSet& s) { s.fieldByName(QStringLiteral("DIGITADO")).setAsString(registry::auditStamp()); };
    d.afterEdit = [](DataSet& s) { s.fieldByName(QStringLiteral("ALTERADO")).setAsString(registry::auditStamp()); };
}

void TdmGrupoSServidores::abre(const QString& grupo) {
    // Closed first, because the new value of UM only takes effect when the query is opened again.
    dados_->close();
    dados_->setParam(QStringLiteral("UM"), grupo);
    dados_->open();
}

bool TdmGrupoSServidores::jaMembro(const QString& grupo, const QString& servidor) const {
    db::Transaction t(*dados_->connection(), {.readOnly = true});
    db::Statement s(t, QStringLiteral("SELECT COUNT(*) FROM GRUPOSSERVIDORES WHERE IDGRUPO = ? AND IDSERVIDOR = ?"));
    s.bind(1, grupo);
    s.bind(2, servidor);
    s.execute();
    const bool membro = s.next() && s.integer(1) > 0;
    t.commit();
    return membro;
}
