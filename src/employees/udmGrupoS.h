#pragma once
// The groups of employees (GRUPOS) and their members (GRUPOSSERVIDORES).
//
// TdmGrupoS numbers its groups itself (three digits, the highest code plus
// one) and carries the group's members nested in its record, so that deleting
// a group deletes its members in the same transaction: a later group that got
// the same code must not inherit them.
//
// TdmGrupoSServidores holds the members of one group (GrupoSelecionado), in
// registration-number order, with the group's and the employee's names read
// from their tables and never written.
#include "platform/dataset/DataSet.h"
#include "registries/RegistroNovoModulo.h"

class TdmGrupoS : public RegistroNovoModulo {
    Q_OBJECT
public:
    explicit TdmGrupoS(QObject* owner);

    dataset::DataSet& cdsDados() { return record(); }
    // The members of the group on screen (read with it; deleted with it).
    dataset::DataSet& cdsMembros() const { return *membros_; }
    int membros() const { return membros_->isActive() ? membros_->recordCount() : 0; }

private:
    dataset::DataSet* membros_ = nullptr;
};

class TdmGrupoSServidores : public QObject {
    Q_OBJECT
public:
    explicit TdmGrupoSServidores(QObject* owner);

    dataset::DataSet& cdsDados() const { return *dados_; }
    // Reads the members of the group (parameter UM).
    void abre(const QString& grupo);
    // Whether the employee is already stored as a member of the group.
    bool jaMembro(const QString& grupo, const QString& servidor) const;

private:
    dataset::DataSet* dados_ = nullptr;
};
