/*
 * Bank details in SERVIDORES are normalised in two stages: Prepara reads the table and edits rows
 * in memory, and Grava sends those edits to the database. Both work on the one dataset set up in
 * the constructor, so Prepara must come before Grava. The rule itself sits in Ajustada, which
 * touches no database.
 */
#include "imports/AjustaContas.h"

#include "platform/text/ZeroFill.h"

namespace ajusta_contas {

namespace {

QString DigitoOuZero(const QString& d) { return d.isEmpty() ? QStringLiteral("0") : d; }

}  // namespace

// Agency "1234" with no digit and account "98765" with digit "4" become "01234", "0",
// "000000098765" and "4". A check digit that is present passes unchanged.
Conta Ajustada(const Conta& c) {
    return {codes::zeroFill(c.agencia, 5), DigitoOuZero(c.agenciaDigito), codes::zeroFill(c.conta, 12),
            DigitoOuZero(c.contaDigito)};
}

Ajuste::Ajuste(db::Connection& conn) : ds_(std::make_unique<dataset::DataSet>(&conn)) {
    using dataset::FieldType;
    ds_->setSql(QStringLiteral("SELECT IDSERVIDOR, SERVIDOR, IDBANCO, BANCO_AGENCIA, BANCO_AGENCIA_DIGITO, BANCO_CONTA,"
                               " BANCO_CONTA_DIGITO, BANCO_OPERACAO FROM SERVIDORES ORDER BY IDSERVIDOR"));
    // The key flags make IDSERVIDOR identify the row in the updates. The widths declared below for
    // agency and account, 5 and 12, must stay equal to those Ajustada fills to.
    ds_->addField(QStringLiteral("IDSERVIDOR"), FieldType::String, 8).setProviderFlags(dataset::kKeyProviderFlags);
    for (const auto& [nome, largura] : {std::pair{"SERVIDOR", 100}, {"IDBANCO", 5}, {"BANCO_AGENCIA", 5},
                                        {"BANCO_AGENCIA_DIGITO", 1}, {"BANCO_CONTA", 12}, {"BANCO_CONTA_DIGITO", 1},
                                        {"BANCO_OPERACAO", 3}})
        ds_->addField(QString::fromLatin1(nome), FieldType::String, largura);
    ds_->setUpdateTable(QStringLiteral("SERVIDORES"));
    ds_->setUpdateMode(dataset::UpdateMode::WhereChanged);
}

Ajuste::~Ajuste() = default;

int Ajuste::Prepara() {
    // Reopening reads the table afresh. The field references are taken once after it and follow
    // the cursor through the loop.
    ds_->close();
    ds_->open();
    int alterados = 0;
    dataset::Field& agencia = ds_->fieldByName(QStringLiteral("BANCO_AGENCIA"));
    dataset::Field& agenciaDigito = ds_->fieldByName(QStringLiteral("BANCO_AGENCIA_DIGITO"));
    dataset::Field& conta = ds_->fieldByName(QStringLiteral("BANCO_CONTA"));
    dataset::Field& contaDigito = ds_->fieldByName(QStringLiteral("BANCO_CONTA_DIGITO"));
    for (ds_->first(); !ds_->eof(); ds_->next()) {
        const Conta lida{agencia.asString(), agenciaDigito.asString(), conta.asString(), contaDigito.asString()};
        const Conta nova = Ajustada(lida);
        // Only what changes is written (and compared): the rest stays another station's.
        const bool nulos = agencia.isNull() || agenciaDigito.isNull() || conta.isNull() || contaDigito.isNull();
        if (nova == lida && !nulos) continue;
        ds_->edit();
        if (agencia.isNull() || nova.agencia != lida.agencia) agencia.setAsString(nova.agencia);
        if (agenciaDigito.isNull() || nova.agenciaDigito != lida.agenciaDigito) agenciaDigito.setAsString(nova.agenciaDigito);
        if (conta.isNull() || nova.conta != lida.conta) conta.setAsString(nova.conta);
        if (contaDigito.isNull() || nova.contaDigito != lida.contaDigito) contaDigito.setAsString(nova.contaDigito);
        ds_->post();
        ++alterados;
    }
    return alterados;
}

bool Ajuste::Grava() {
    erro_ = {};
    // Zero tolerated errors: any row refused counts as failure. The first error is kept for erro()
    // and the pending edits are dropped, so another attempt has to start again with Prepara.
    if (ds_->applyUpdates(0) == 0) return true;
    erro_ = ds_->applyErrors().front();
    ds_->cancelUpdates();
    return false;
}

}  // namespace ajusta_contas
