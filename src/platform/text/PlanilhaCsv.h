#pragma once
// Opening a spreadsheet the clerk saved as CSV, with the refusal the clerk
// reads when it cannot be used: a workbook saved in the spreadsheet's own
// format (whatever the file's extension says), a file that cannot be read,
// or a file the CSV reader refuses, each naming the file.
#include <QByteArrayView>
#include <QString>

#include "platform/text/CsvSheet.h"

struct PlanilhaCsv {
    enum class Falha {
        Nenhuma,
        PastaDeTrabalho,   // a zip (.xlsx, .ods) or OLE2 (.xls) workbook
        Leitura,           // the file could not be opened or read
        Conteudo,          // the reader refused the text
    };
    CsvSheet folha;
    Falha falha = Falha::Nenhuma;
    // For the clerk; empty when the sheet can be used. A read failure is
    // shown with the caption "Erro" and a warning icon.
    QString mensagem;
    bool ok() const { return falha == Falha::Nenhuma; }
};

// Whether the bytes start like a workbook rather than text.
bool PastaDeTrabalho(QByteArrayView inicio);

// Reads the file at `caminho`; the messages name it by its file name.
PlanilhaCsv AbrePlanilhaCsv(const QString& caminho);
// The same over bytes already read (nome is the file's name for the messages).
PlanilhaCsv LePlanilhaCsv(QByteArrayView bytes, const QString& nome);
