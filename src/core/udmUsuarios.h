#pragma once
// The data module of the users registry: table USUARIOS (key IDUSUARIO, four
// characters) with two nested details saved with the user, the menu rights
// (cdsDetalhes on USUARIOS_ACESSOS) and the cost centres (cdsCentros on
// USUARIOS_CENTROS). Both detail tables cascade deletes and key changes from
// USUARIOS in the database itself.
#include <QStringList>
#include <functional>

#include "platform/dataset/RegistryModule.h"

class TdmUsuarios : public registry::RegistryModule {
    Q_OBJECT
public:
    explicit TdmUsuarios(QObject* owner);
    static registry::ModuleSpec Especificacao();

    dataset::DataSet& cdsUsuarios() { return record(); }
    dataset::DataSet& cdsDetalhes() { return *detalhes_; }
    dataset::DataSet& cdsCentros() { return *centros_; }

    // The levels, in the order of the level list; only the last opens this registry.
    static QStringList Niveis();
    // The level a new user gets.
    static QString NivelInicial() { return QStringLiteral("Iniciante"); }

    // Told the messages of the field handlers (the form shows them).
    std::function<void(const QString&)> aviso;

    // Replaces the user's rights by the entries given, numbered from "1" in that order.
    void GravaDireitos(const QStringList& titulos);
    // The user's stored rights, in the order of the set.
    QStringList DireitosGravados() const;
    bool TemCentro(const QString& idCentro) const;

private:
    dataset::DataSet* detalhes_ = nullptr;
    dataset::DataSet* centros_ = nullptr;
};
