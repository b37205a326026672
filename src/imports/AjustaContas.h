#pragma once
// Every employee's agency and account brought to full width: agency to 5 and
// account to 12 characters with leading "0", an empty check digit made "0".
//
// All rows are written together in one transaction, each comparing the fields
// it changes with what was read: a row another station changed meanwhile
// makes the whole fix-up write nothing, and a field it did not touch (the
// name, say) keeps the other station's change.
#include <QString>
#include <memory>

#include "platform/dataset/DataSet.h"

namespace ajusta_contas {

struct Conta {
    QString agencia, agenciaDigito, conta, contaDigito;
    bool operator==(const Conta&) const = default;
};
// The fields as the fix-up leaves them.
Conta Ajustada(const Conta& c);

class Ajuste {
public:
    explicit Ajuste(db::Connection& conn);
    ~Ajuste();
    // Reads SERVIDORES and changes, in memory, the rows that need it; returns how many.
    int Prepara();
    // Writes them; false when the database refused (erro() tells why) and nothing was written.
    bool Grava();
    const dataset::ApplyError& erro() const { return erro_; }

private:
    std::unique_ptr<dataset::DataSet> ds_;
    dataset::ApplyError erro_;
};

}  // namespace ajusta_contas
