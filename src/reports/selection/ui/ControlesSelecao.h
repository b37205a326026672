#pragma once
// The controls the report dialogs have in common, made alike in each: the
// period's month list, the silver boxes the user reads but does not type
// in, the lookup buttons, the two run buttons and what a run leaves on screen.
class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QWidget;

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "reports/selection/FiltroRelatorio.h"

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

// The names and captions of one filter row's two buttons: the one that opens
// its lookup and the one that clears it. Each dialog names them its own way.
struct BotoesFiltro {
    const char* procura;
    const char* procuraTexto;
    const char* limpa;
    const char* limpaTexto;
};

// The nine filter rows of the employee filter block (employee, situation,
// job, cost centre, location, career plan, bond, bank, group): each a code
// box and a name box in silver, a button that fills both from its lookup and
// one that clears both.
class LinhasFiltro {
public:
    enum class Disposicao {
        DuasLinhas,   // the labels over the boxes, a filter taking two grid rows
        UmaLinha,     // label, code, buttons and name on one grid row
    };
    // Lays the rows out in `grade` from grid row `linha`, in the columns from
    // `coluna` on (four of them).
    LinhasFiltro(QDialog* dono, QGridLayout* grade, int linha, const std::array<BotoesFiltro, 9>& botoes,
                 Disposicao disposicao = Disposicao::DuasLinhas, int coluna = 0);
    // The first grid row after the filters.
    int proximaLinha() const { return proxima_; }
    CamposFiltro campos() const;
    // The situation filter on "ATIVO", as the dialogs open.
    void situacaoAtivo();
    QLineEdit* codigo(int i) const;

private:
    struct Linha;
    void procura(int i);
    QDialog* dono_;
    QList<std::shared_ptr<Linha>> linhas_;
    int proxima_ = 0;
};

// The run's refusal as a warning (false), or its warning, if any, and then
// its preview when it has pages.
bool MostraResultado(QWidget* pai, Resultado& r);

}  // namespace selecao
