#pragma once
// What the procedure forms of the payroll share: their controls, the lookups
// and the events registry they open, the number typed by the clerk, and the
// recalculation they offer at the end.
#include <QColor>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/text/Decimal.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QWidget;

namespace procedimentos_ui {

QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto);
// An edit; a read-only one is silver and out of the tab order.
QLineEdit* campo(QWidget* pai, const char* nome, const QString& texto = {}, bool somenteLeitura = false,
                 int maximo = 0);
QPushButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {});
QToolButton* botaoRapido(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {});
QProgressBar* gauge(QWidget* pai, const QColor& cor);
// A password edit showing the style's character.
QLineEdit* senha(QWidget* pai, bool arroba);

// A number in the system's format (decimal comma, points grouping thousands).
std::optional<Decimal> LeNumero(const QString& texto);
// Above 0 as the checks read it: a text that is no number is not.
bool AcimaDeZero(const QString& texto);

// Opens a lookup of the catalog; `copia` runs with the code when one was chosen.
void Procura(QWidget* dono, const QString& classe, const std::function<void()>& limpa,
             const std::function<QString()>& escolhido, const std::function<void(const QString&)>& copia);

// The events registry, opened browsing; nothing comes back from it.
void AbreCadastroEventos(QWidget* dono);

// The payroll run form in "UPDATE" mode, running by itself.
void AtualizaFolha(QWidget* dono);

// Disables the buttons (repainted at once) and enables them again when it ends.
class BotoesOcupados {
public:
    BotoesOcupados(std::initializer_list<QPushButton*> botoes);
    ~BotoesOcupados();
    BotoesOcupados(const BotoesOcupados&) = delete;
    BotoesOcupados& operator=(const BotoesOcupados&) = delete;

private:
    std::vector<QPushButton*> botoes_;
};

}  // namespace procedimentos_ui
