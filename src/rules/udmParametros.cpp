/*
 * Describes the PARAMETROS table to the registry base and adapts that base, which opens a record
 * by one key, to a key of month plus year. The month travels through openRecord() as the registry
 * key, while the year is set beforehand as the second query parameter. The constructor also
 * installs the zero-filling, the defaults of a new period and the search queries. Whether a period
 * may be deleted is judged by counting what uses it.
 */
#include "rules/udmParametros.h"

#include "core/udmPrincipal.h"
#include "registries/EmUso.h"
#include "rules/Periodos.h"

registry::ModuleSpec TdmParametros::Especificacao() {
    using dataset::FieldType;
    registry::ModuleSpec s;
    s.name = QStringLiteral("Parametros");
    s.table = QStringLiteral("PARAMETROS");
    s.columns = {{QStringLiteral("MES"), FieldType::String, 2},
                 {QStringLiteral("ANO"), FieldType::String, 4},
                 {QStringLiteral("DESCRICAO"), FieldType::String, 100},
                 {QStringLiteral("MES_INFORMACAO"), FieldType::String, 2},
                 {QStringLiteral("ANO_INFORMACAO"), FieldType::String, 4},
                 {QStringLiteral("MES_SEFIP"), FieldType::String, 2},
                 {QStringLiteral("ANO_SEFIP"), FieldType::String, 4},
                 {QStringLiteral("SITUACAO"), FieldType::String, 10},
                 {QStringLiteral("D_SITUACAO"), FieldType::Date},
                 {QStringLiteral("MENSAGEM"), FieldType::String, 150},
                 {QStringLiteral("MENSAGEM_ANIVERSARIO"), FieldType::String, 150},
                 {QStringLiteral("DIGITADO"), FieldType::String, 100},
                 {QStringLiteral("ULTIMO"), FieldType::String, 100}};
    s.keyField = QStringLiteral("MES");
    s.fillKey = true;
    // The search lists carry MES, ANO, DESCRICAO in this order, so that the
    // chosen row holds the month in element 0 and the year in element 1: the
    // year takes the place the other registries give their name.
    s.nameField = QStringLiteral("ANO");
    s.upperNameInSearch = false;
    s.searchExtras = {{QStringLiteral("DESCRICAO"), FieldType::String, 100}};
    return s;
}

TdmParametros::TdmParametros(QObject* owner)
    : RegistryModule(Especificacao(), &ConexaoPrincipal(), owner) {
    dataset::DataSet& cds = record();
    // UM takes the month given to openRecord() and DOIS the year set by DefineAno(); month 03
    // alone would match that month in any year.
    cds.setSql(QStringLiteral(
        "SELECT A.MES, A.ANO, A.DESCRICAO, A.MES_INFORMACAO, A.ANO_INFORMACAO, A.MES_SEFIP, A.ANO_SEFIP, "
        "A.SITUACAO, A.D_SITUACAO, A.MENSAGEM, A.MENSAGEM_ANIVERSARIO, A.DIGITADO, A.ULTIMO "
        "FROM PARAMETROS A WHERE A.MES=:UM AND A.ANO=:DOIS"));
    // The specification names only MES as the key field, so the year receives its key flags here
    // and identifies the row together with the month.
    cds.fieldByName(QStringLiteral("ANO")).setProviderFlags(dataset::kKeyProviderFlags).setRequired(true);
    // MES is filled by the registry's own key handler; the other five the same way.
    for (const char* c : {"ANO", "MES_INFORMACAO", "ANO_INFORMACAO", "MES_SEFIP", "ANO_SEFIP"})
        attachLeftFill(cds.fieldByName(QString::fromLatin1(c)));
    cds.fieldByName(QStringLiteral("D_SITUACAO")).setEditMask(QStringLiteral("##/##/####"));
    defaults = [](dataset::DataSet& d) {
        d.fieldByName(QStringLiteral("SITUACAO")).setAsString(QString::fromUtf16(regras::kSituacaoAberta));
        d.fieldByName(QStringLiteral("MENSAGEM")).setAsString(QStringLiteral("BOM TRABALHO!"));
        d.fieldByName(QStringLiteral("MENSAGEM_ANIVERSARIO"))
            .setAsString(QStringLiteral("FELIZ ANIVERSÁRIO E MUITAS FELICIDADES!"));
    };

    // DESC binds to MES alone: years run upwards and months downwards within each, as in 12/2023,
    // 11/2023, 02/2024, 01/2024.
    pesquisa().setSql(QStringLiteral(
        "SELECT A.MES, A.ANO, UPPER(A.DESCRICAO) AS DESCRICAO FROM PARAMETROS A ORDER BY A.ANO, A.MES DESC"));
    pesquisa().fieldByName(QStringLiteral("ANO")).setRequired(true);
    // This search set can be absent, so the pointer is tested before its query is set.
    if (dataset::DataSet* c = pesquisaC()) c->setSql(QStringLiteral("SELECT MES, ANO, DESCRICAO FROM PARAMETROS"));

}

void TdmParametros::DefineAno(const QString& ano) { record().setParam(QStringLiteral("DOIS"), ano); }

// The year must be set first, because openRecord() receives only the month and searches with the
// year DOIS holds at that moment.
void TdmParametros::AbrePeriodo(const QString& mes, const QString& ano) {
    DefineAno(ano);
    openRecord(mes);
}

// Counts uses by month and year together, since either alone would also catch other periods, and
// leaves the wording of the refusal to RecusaExclusaoDaFolha.
QString TdmParametros::RecusaExclusao() const {
    const dataset::DataSet& ds = keyField().dataSet();
    const QString mes = ds.fieldByName(QStringLiteral("MES")).asString();
    const QString ano = ds.fieldByName(QStringLiteral("ANO")).asString();
    return cadastros::RecusaExclusaoDaFolha(
        mes, ano, cadastros::ContaUsosDaChave(*connection(), cadastros::UsosDeFolha(), {mes, ano}));
}
