/*
 * Describes the payslip batches to RegistroNovoModulo, adds the rules for typing their fields and
 * keeps a second dataset with the receipt types. New batches start with type 001 and the payroll
 * month and year of the global context. The type list is only prepared by the constructor, so
 * RecarregaTipos has to run before it is read.
 */
#include "registries/udmLotesHolerites.h"

#include "core/uGlobalRotinas.h"
#include "registries/ContextoGlobalCadastros.h"

using dataset::FieldType;

TdmLotesHolerites* dmLotesHolerites = nullptr;

// The closing false turns nomeMaiusculo off, so the search lists DESCRICAO as it is stored.
// D_TRANSMISSAO stands in the second list and so comes after the audit columns.
TdmLotesHolerites::TdmLotesHolerites(QObject* owner)
    : RegistroNovoModulo({QStringLiteral("LotesHolerites"), QStringLiteral("LOTESHOLERITES"),
                          {{QStringLiteral("IDLOTE"), FieldType::String, 9},
                           {QStringLiteral("DESCRICAO"), FieldType::String, 100},
                           {QStringLiteral("IDTIPO"), FieldType::String, 3},
                           {QStringLiteral("MES"), FieldType::String, 2},
                           {QStringLiteral("ANO"), FieldType::String, 4}},
                          {{QStringLiteral("D_TRANSMISSAO"), FieldType::Date}},
                          QStringLiteral("IDLOTE"),
                          QStringLiteral("DESCRICAO"),
                          false},
                         owner) {
    dataset::DataSet& d = record();
    for (const char* c : {"IDTIPO", "MES", "ANO"}) attachLeftFill(d.fieldByName(QString::fromLatin1(c)));
    dataset::Field& transmissao = d.fieldByName(QStringLiteral("D_TRANSMISSAO"));
    transmissao.setEditMask(QStringLiteral("##/##/####"));
    // The empty mask reaches us as an empty text, or typed as "/  /": no date.
    transmissao.onSetText = [](dataset::Field& f, const QString& text) {
        const QString t = DataOuVazio(text);
        // A text of slashes and blanks has no digits, and clearing the field keeps it from being
        // read as a date.
        if (SomenteNumeros(t).isEmpty()) f.clear();
        else f.setAsString(t);
    };
    // A type that does not exist is kept all the same: the form's required check refuses it.
    defaults = [](dataset::DataSet& ds) {
        ds.fieldByName(QStringLiteral("IDTIPO")).setAsString(QStringLiteral("001"));
        // Fetched inside the handler, so a module left open follows a change of payroll period at
        // the next append.
        const cadastros::ContextoCadastros c = cadastros::ContextoDoGlobal();
        ds.fieldByName(QStringLiteral("MES")).setAsString(c.mesFolha);
        ds.fieldByName(QStringLiteral("ANO")).setAsString(c.anoFolha);
    };

    // Shares the module's connection and is owned by it, unlike a nested set, because it reads its
    // table on its own.
    cdsTipoComprovante = new dataset::DataSet(connection(), this);
    cdsTipoComprovante->setObjectName(QStringLiteral("cdsTipoComprovante"));
    cdsTipoComprovante->setSql(QStringLiteral("SELECT IDTIPO, TIPO FROM TIPOCOMPROVANTE"));
    cdsTipoComprovante->addField(QStringLiteral("IDTIPO"), FieldType::String, 3).setRequired(true);
    cdsTipoComprovante->addField(QStringLiteral("TIPO"), FieldType::String, 100);
    // Done last, so dmLotesHolerites is not set before the fields and the type list are ready.
    publica(dmLotesHolerites);
}

// Closing first makes open run the statement again, which picks up types registered in the
// meantime.
void TdmLotesHolerites::RecarregaTipos() {
    cdsTipoComprovante->close();
    cdsTipoComprovante->open();
    // The statement has no ORDER BY, so the list is put in order of the type's name here, after
    // each opening.
    cdsTipoComprovante->setIndexFieldNames(QStringLiteral("TIPO"));
}
