#pragma once
// The transparency files the organisation publishes: the month's active
// employees with their net pay, and the year's pay figures of the employees
// marked for transparency, month by month. Both are opened in spreadsheets,
// so a value holding ";", a quote or a line break is quoted and a text that
// a spreadsheet would take for a formula is guarded. Both print the CPF with
// the published mask.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/dataset/DataSet.h"

namespace transparencia {

// "01 - Janeiro" ... "12 - Dezembro".
const QStringList& Meses();

// The statements of the forms' cdsDados: the monthly one takes MES and ANO,
// the yearly one ANO.
QString SqlMensal();
QString SqlAnual();
// The yearly file's columns, in the file's order.
const QStringList& ColunasAnual();

struct Arquivo {
    QByteArray bytes;
    int linhas = 0;
    int semCpf = 0;      // rows whose CPF has not its eleven digits
    QString recusa;
    explicit operator bool() const { return recusa.isEmpty(); }
};
Arquivo MontaMensal(const dataset::DataSet& dados);
Arquivo MontaAnual(const dataset::DataSet& dados);

// "Procedimento concluído com sucesso!", with the count of incomplete CPFs.
QString MensagemConclusao(int semCpf);

}  // namespace transparencia
