#pragma once
// The files that declare their locations (MANAD's K100, SICAP's
// LotacoesServidores) may name, for an employee, only a location they
// declare: one registered in LOCACOES. A period row with an empty code, or a
// code no location has, cannot be declared (a declaration takes a code and
// its name), so the file is refused and the employees are named.
#include <QHash>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

#include "platform/dataset/CargaValidada.h"

namespace locacoes {

// A location code as the database compares it: trailing blanks do not count.
QString SemBrancosFinais(const QString& codigo);

class Declaradas {
public:
    // `registradas`: the codes of LOCACOES, as stored.
    explicit Declaradas(const std::vector<QString>& registradas);
    // The registered code a period row's `codigo` stands for ('12  ' is '12');
    // nothing when it is empty or not registered, and the employee is noted
    // (once, with the first period it happened in).
    std::optional<QString> confere(const QString& codigo, const QString& servidor, const QString& nome,
                                   const QString& mes, const QString& ano);
    // The refusal naming the noted employees by registration; empty when none.
    QString Mensagem() const;

private:
    QHash<QString, QString> registradas_;
    QSet<QString> citados_;
    std::vector<carga::Recusa> recusas_;
};

}  // namespace locacoes
