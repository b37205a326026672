/*
 * Defines the event register and the four lists that hang from each event: base events, discount
 * events, fixed bases and dated percentages. The lists are built alike by lista() and chave(),
 * then get their own code column and, where they link to another record, a joined name for
 * display. A final loop gives each list its duplicate check and ties it to the current event
 * through IDEVENTO. The finished module is published in dmEventos for the rest of the program.
 */
#include "rules/udmEventos.h"

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"

// Set at the end of the constructor and cleared when the module is destroyed, so code that uses it
// must expect null outside that span.
TdmEventos* dmEventos = nullptr;

using dataset::DataSet;
using dataset::Field;
using dataset::FieldType;

bool EventoDoSistema(const QString& codigo) {
    // The rules' one reading of the program-wide state.
    return CodigosEventosSistema(Global()).contains(codigo);
}

registry::ModuleSpec TdmEventos::Especificacao() {
    registry::ModuleSpec s;
    s.name = QStringLiteral("Eventos");
    s.table = QStringLiteral("EVENTOS");
    // Shorthand for the text columns; PRIORIDADE is the one integer and is therefore written out
    // in the list.
    const auto texto = [](const char* nome, int tamanho) {
        return registry::Column{QString::fromLatin1(nome), FieldType::String, tamanho};
    };
    s.columns = {texto("IDEVENTO", 3),        texto("EVENTO", 100),        texto("TIPO", 1),
                 texto("CONSIGNADO", 1),      texto("CONSIGNAVEL", 1),     texto("DEDUZCONSIG", 1),
                 texto("AUTOMATICO", 1),      texto("DIGITADO", 100),      texto("ULTIMO", 100),
                 texto("PRAZADO", 1),         {QStringLiteral("PRIORIDADE"), FieldType::Integer},
                 texto("VINCULACAO_DIRF", 5), texto("TIRASEFIP", 1),       texto("TRANSPARENCIA", 50),
                 texto("RESUMO", 50),         texto("SIOPE", 1),           texto("DEDUZSEFIP", 1),
                 texto("BASEHORAEXTRA", 1),   texto("PENSAO_TIPO", 2),     texto("PENSAO_TIPO_02", 2),
                 texto("PENSAO_TIPO_03", 2),  texto("MANAD", 20)};
    s.keyField = QStringLiteral("IDEVENTO");
    s.fillKey = true;
    s.nameField = QStringLiteral("EVENTO");
    return s;
}

namespace {

// A link list's key column: written, part of the row's key, never empty.
Field& chave(DataSet& ds, const char* nome, int tamanho) {
    // Adds the field and returns it, so the caller can go on to attach a lookup or a left fill to
    // the same column.
    return ds.addField(QString::fromLatin1(nome), FieldType::String, tamanho)
        .setProviderFlags(dataset::kKeyProviderFlags)
        .setRequired(true);
}

// Whether another row of the list holds the current row's value of the field.
bool repetido(const DataSet& ds, const Field& f) {
    // Values are compared in their text form, and the other rows are read by index, so the current
    // row does not move while it is being posted. With 005 and 010 already listed, posting another
    // 005 matches at the first row. The row's own position is skipped, or editing a posted row
    // would collide with itself.
    const QString valor = f.asString();
    for (int r = 0; r < ds.recordCount(); ++r)
        if (r != ds.recNo() && f.asStringOf(ds.valueAt(r, f.index())) == valor) return true;
    return false;
}

// The list of one event: its own code (filled from the event) and the linked code.
DataSet* lista(QObject* dono, const char* nome, const QString& sql, const char* tabela) {
    auto* ds = new DataSet(nullptr, dono);
    ds->setObjectName(QString::fromLatin1(nome));
    ds->setSql(sql);
    ds->setUpdateTable(QString::fromLatin1(tabela));
    ds->setUpdateMode(dataset::UpdateMode::WhereChanged);
    // The event's code is added first and the callers add the remaining fields after it, in the
    // order of their SELECT.
    chave(*ds, "IDEVENTO", 3);
    return ds;
}

}  // namespace

TdmEventos::TdmEventos(QObject* owner) : RegistryModule(Especificacao(), &ConexaoPrincipal(), owner) {
    // Gives a new event definite values where it would otherwise hold NULL: type D, the nine flags
    // N and priority 0. The remaining columns are left for the user or for the module to fill.
    defaults = [](DataSet& d) {
        d.fieldByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("D"));
        for (const char* chave : {"CONSIGNADO", "CONSIGNAVEL", "DEDUZCONSIG", "AUTOMATICO", "PRAZADO", "TIRASEFIP",
                                  "SIOPE", "DEDUZSEFIP", "BASEHORAEXTRA"})
            d.fieldByName(QString::fromLatin1(chave)).setAsString(QStringLiteral("N"));
        d.fieldByName(QStringLiteral("PRIORIDADE")).setAsInteger(0);
    };

    DataSet& eventos = record();
    const QString idEvento = QStringLiteral("IDEVENTO");

    // The names shown beside the linked codes are read with the code bound and never written.
    cdsBase_ = lista(this, "cdsBase",
                     QStringLiteral("SELECT A.IDEVENTO, A.IDEVENTO_BASE, B.EVENTO FROM EVENTOS_BASE A LEFT JOIN EVENTOS B "
                                    "ON A.IDEVENTO_BASE = B.IDEVENTO WHERE A.IDEVENTO = :IDEVENTO ORDER BY A.IDEVENTO"),
                     "EVENTOS_BASE");
    // The linked code is itself an event code, so it is looked up in EVENTOS under IDEVENTO, not
    // under the list's own column name.
    attachForeignCode(chave(*cdsBase_, "IDEVENTO_BASE", 3), 3, QStringLiteral("EVENTOS"), idEvento,
                      QStringLiteral("EVENTO"), QStringLiteral("EVENTO"));
    // EVENTO comes from the join and is no column of EVENTOS_BASE; with flags 0 it stays out of
    // the statements that write the link.
    cdsBase_->addField(QStringLiteral("EVENTO"), FieldType::String, 100).setProviderFlags(0);

    // The LEFT JOIN keeps a link visible even when the event it names no longer exists; the name
    // is then simply empty.
    cdsDesconto_ = lista(this, "cdsDesconto",
                         QStringLiteral("SELECT A.IDEVENTO, A.IDEVENTO_DESCONTO, B.EVENTO FROM EVENTOS_DESCONTO A LEFT JOIN "
                                        "EVENTOS B ON A.IDEVENTO_DESCONTO = B.IDEVENTO WHERE A.IDEVENTO = :IDEVENTO ORDER BY "
                                        "A.IDEVENTO"),
                         "EVENTOS_DESCONTO");
    attachForeignCode(chave(*cdsDesconto_, "IDEVENTO_DESCONTO", 3), 3, QStringLiteral("EVENTOS"), idEvento,
                      QStringLiteral("EVENTO"), QStringLiteral("EVENTO"));
    cdsDesconto_->addField(QStringLiteral("EVENTO"), FieldType::String, 100).setProviderFlags(0);

    cdsBaseFixa_ = lista(this, "cdsBaseFixa",
                         QStringLiteral("SELECT A.IDEVENTO, A.IDBASE_FIXA, B.BASE_FIXA FROM EVENTOS_BASEFIXA A LEFT JOIN "
                                        "BASE_FIXA B ON A.IDBASE_FIXA = B.IDBASE_FIXA WHERE A.IDEVENTO = :IDEVENTO ORDER BY "
                                        "A.IDBASE_FIXA"),
                         "EVENTOS_BASEFIXA");
    // Fixed bases have four-character keys, against three for events, so both the column and its
    // lookup are one wider here.
    attachForeignCode(chave(*cdsBaseFixa_, "IDBASE_FIXA", 4), 4, QStringLiteral("BASE_FIXA"), QStringLiteral("IDBASE_FIXA"),
                      QStringLiteral("BASE_FIXA"), QStringLiteral("BASE_FIXA"));
    cdsBaseFixa_->addField(QStringLiteral("BASE_FIXA"), FieldType::String, 100).setProviderFlags(0);

    // No join here: a percentage belongs to the event itself and refers to no other record. These
    // are the rows that TabelaDatada::EventosPercentual reads by date.
    cdsPercentual_ = lista(this, "cdsPercentual",
                           QStringLiteral("SELECT A.IDEVENTO, A.IDPERCENTUAL, A.D_DATA, A.N_PERCENTUAL FROM EVENTOS_PERCENTUAL A "
                                          "WHERE A.IDEVENTO = :IDEVENTO ORDER BY A.IDPERCENTUAL"),
                           "EVENTOS_PERCENTUAL");
    attachLeftFill(chave(*cdsPercentual_, "IDPERCENTUAL", 4), 4);
    cdsPercentual_->addField(QStringLiteral("D_DATA"), FieldType::Date).setEditMask(QStringLiteral("##/##/####"));
    // Eight decimals are kept, as escalaColuna states for this column, while the mask displays
    // four.
    cdsPercentual_->addField(QStringLiteral("N_PERCENTUAL"), FieldType::Decimal, 0, 8)
        .setDisplayFormat(QStringLiteral("###,###,##0.0000"));
    // Only the percentage gets a starting value. D_DATA stays empty, and an undated row is never
    // picked as the one in force.
    cdsPercentual_->afterInsert = [](DataSet& d) {
        d.fieldByName(QStringLiteral("N_PERCENTUAL")).setAsDecimal(Decimal::fromInt(0));
    };

    // Each list holds a linked event, fixed base or percentage code at most once:
    // a second one is refused when it is posted, like a unique index would.
    const std::pair<DataSet*, const char*> unicos[] = {{cdsBase_, "IDEVENTO_BASE"},
                                                       {cdsDesconto_, "IDEVENTO_DESCONTO"},
                                                       {cdsBaseFixa_, "IDBASE_FIXA"},
                                                       {cdsPercentual_, "IDPERCENTUAL"}};
    for (const auto& [ds, campo] : unicos) {
        // The handler below outlives this loop, so it captures its own copy of the name and works
        // on the data set it is handed.
        const QString nome = QString::fromLatin1(campo);
        ds->beforePost = [nome](DataSet& d) {
            if (repetido(d, d.fieldByName(nome))) throw LigacaoRepetida();
        };
        // The link comes after the fields are in place. It supplies :IDEVENTO from the current
        // event, so each list, and the duplicate check over its rows, covers one event at a time.
        ds->setMaster(&eventos, {idEvento});
    }

    // Published last, so that nobody reaches the module through the global before its lists are
    // ready.
    dmEventos = this;
    // QObject emits destroyed from its own destructor, when the TdmEventos part is already gone;
    // the handler therefore captures nothing and touches only the global.
    connect(this, &QObject::destroyed, [] { dmEventos = nullptr; });
}
