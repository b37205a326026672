#pragma once
// The audit comparisons in the program: the comparison period asked through
// two input boxes before a run of the filter dialog's kinds 14 and 15, and
// the openers of the two report forms.
#include <QString>

class QWidget;

namespace relatorios {

// "Informe Mês para comparação" and "Informe Ano para comparação", preset with
// the working period. A confirmed answer is padded with "0" in front; a
// cancelled box keeps its preset. The answers are checked by the run.
void PerguntaComparacao(QWidget* pai, QString& mes, QString& ano);

// TFrm_Relatorio107 and TFrm_Relatorio108 in the form catalogue: the parameters
// by name (MES, ANO, MES2, ANO2 and the filters), previewed directly.
void RegistraAuditoria();

}  // namespace relatorios
