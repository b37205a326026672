#pragma once
// The generic exporters of the export forms: nine buttons, hidden as the forms
// have always had them and reached by their object names, that copy the
// form's rows to EXPORTAR/Funcoes.csv, .txt, .xml or the workbook
// Funcoes.xlsx (exportador::). The visible workbook copy is then opened with
// the desktop's program for it.
#include <QUrl>
#include <functional>

class QDialog;

namespace dataset {
class DataSet;
}

// Reads the form's rows afresh (its cdsDados closed and opened again) and
// gives them.
using LeDadosExportacao = std::function<dataset::DataSet&()>;

// Puts the nine hidden buttons on `form`, which holds a Gauge1 progress bar
// and a Botao_Fechar button.
void AdicionaExportadoresGenericos(QDialog* form, LeDadosExportacao cdsDados);

// What opens the visible copy (QDesktopServices::openUrl unless a test puts in
// its own); gives the one it replaces.
using AbridorPlanilha = std::function<bool(const QUrl&)>;
AbridorPlanilha DefineAbridorPlanilha(AbridorPlanilha abridor);
