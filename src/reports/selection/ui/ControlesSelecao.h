#pragma once
// The controls the report dialogs have in common, made alike in each: the
// period's month list, the silver boxes the user reads but does not type
// in, the lookup buttons, the two run buttons and what a run leaves on screen.
class QDialog;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QWidget;

#include <functional>

#include "platform/ui/ProcedureControls.h"

namespace selecao {

struct Resultado;

// ListBox1: the months of the period in columns, navy and bold.
QListWidget* ListaPeriodo(QWidget* pai);
// A click on a month puts it in the month box; a double click also runs.
void LigaListaAoMes(QListWidget* lista, QLineEdit* mes, std::function<void()> duploClique);
// The working period as the dialog opens, the list holding the focus.
void MostraPeriodo(QListWidget* lista, QLineEdit* mes, QLineEdit* ano);
// The month box when left: completed, and its line of the list chosen (none for a bad month).
void SaiDoMes(QListWidget* lista, QLineEdit* mes);

// A read-only box in silver; out of the tab chain unless `comFoco`.
QLineEdit* EdicaoPrata(QWidget* pai, const char* nome, int largura, bool comFoco = false);
// A flat tool button that opens a lookup.
QToolButton* BotaoProcura(QWidget* pai, const char* nome, const char* texto);

struct BotoesExecucao {
    QPushButton* visualizar;
    QPushButton* fechar;   // closes the dialog
};
// Botao_Visualizar and Botao_Fechar; `padrao` false keeps Enter from pressing them.
BotoesExecucao CriaBotoes(QDialog* pai, bool padrao);
// The two buttons side by side at the right of their row.
QHBoxLayout* LinhaBotoes(QPushButton* visualizar, QPushButton* fechar);

// Both buttons off while a run lasts, back on however it ends (a refusal or
// an exception included) so the dialog is always left usable.
using BotoesOcupados = ui::BusyButtons;

// The run's refusal as a warning (false), or its preview when it has pages.
bool MostraResultado(QWidget* pai, Resultado& r);

}  // namespace selecao
