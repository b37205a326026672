#pragma once
// The data module of the payroll periods: table PARAMETROS, key MES + ANO.
// The record set is found by the month (UM) and the year (DOIS); the six
// period columns are zero-filled on every change, and a new period starts
// open with the two payslip messages.
#include "platform/dataset/RegistryModule.h"

class TdmParametros : public registry::RegistryModule {
    Q_OBJECT
public:
    explicit TdmParametros(QObject* owner);
    static registry::ModuleSpec Especificacao();

    dataset::DataSet& cdsParametros() { return record(); }
    // Closes the record set and opens it on the period.
    void AbrePeriodo(const QString& mes, const QString& ano);
    // The year the next openRecord() looks for (the month is its argument).
    void DefineAno(const QString& ano);
    // Why the period shown may not be deleted (its period rows or events
    // exist); empty when it holds neither.
    QString RecusaExclusao() const;
};
