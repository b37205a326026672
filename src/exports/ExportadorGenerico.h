#pragma once
// Copies of an export form's rows (its cdsDados) into the start-up folder's
// EXPORTAR: Funcoes.csv and Funcoes.txt (the same lines), Funcoes.xml and
// the workbook Funcoes.xlsx. They are internal copies for the office: the
// CPF stays as stored.
//
// - CSV and text: the heading "Cod.Função;Função;Transparência;", then the
//   first three fields of each row by position, the first reduced to its
//   digits, each followed by ";". They open in spreadsheets, so a value
//   holding ";", a quote or a line break is quoted and a text a spreadsheet
//   would take for a formula is guarded.
// - XML: root <Orvela>, one <Funcao> per row, one element per field named
//   after it, the value by the name's prefix (D_ the date's text, I_ its
//   digits, N_ "#######0.00" with a point, any other the text).
// - Workbook: row 1 the fields' display labels, row k + 1 the k-th row, every
//   cell a text; each column as wide as its longest text.
//
// A control character refuses the copy, naming the row and the field, with
// nothing written, except that the CSV, the text and the workbook keep a line
// break or a tab inside the cell as the spreadsheet files do.
#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/text/TextFile.h"

namespace dataset {
class DataSet;
}

namespace exportador {

enum class Formato { Csv, Txt, Xml, Planilha };

// "Funcoes.csv", "Funcoes.txt", "Funcoes.xml", "Funcoes.xlsx".
QString NomeArquivo(Formato f);
// PastaSistema/EXPORTAR/<name>.
QString Caminho(const QString& pastaSistema, Formato f);

struct Arquivo {
    QByteArray bytes;
    QString recusa;   // why nothing can be written
    explicit operator bool() const { return recusa.isEmpty(); }
};

// `passo` is told each row done (1, 2, ...).
using Passo = std::function<void(int)>;

Arquivo MontaTexto(const dataset::DataSet& dados, const Passo& passo = {});
Arquivo MontaXml(const dataset::DataSet& dados, const Passo& passo = {});
// The .xlsx bytes. The workbook library writes only to files, so it writes
// into a private temporary folder that is removed before this returns.
// `caminho` names the workbook in a failure's message.
Arquivo MontaPlanilha(const dataset::DataSet& dados, const QString& caminho);

// Builds the file of format `f` and commits it under PastaSistema/EXPORTAR,
// making that folder when missing. A refusal or a failed write leaves an
// earlier file as it was; the outcome's error says why.
textfile::Outcome Exporta(const dataset::DataSet& dados, Formato f, const QString& pastaSistema,
                          textfile::FileSink& sink = textfile::systemSink(), const Passo& passo = {});

}  // namespace exportador
