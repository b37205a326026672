#pragma once
// What the migration forms share around a plan: the dry run shown as a
// confirmation (No the default), and the write with the progress label
// naming the table at work and the gauge following the steps.
#include <QColor>
#include <QDialog>
#include <QString>
#include <functional>

#include "imports/Migracao.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace importacao_ui {

// The frame of a migration form: the supervisor password `Senha` (at-sign
// style), an optional check box, the progress label `LImporta`, the gauge
// `Gauge1`, the action button and the close button "Fechar     ". The
// action's handler runs guarded with both buttons off while it lasts.
struct ControlesMigracao {
    const char* objeto;       // the form's object name
    QString titulo;
    const char* caixa = nullptr;   // the check box's name (none when null)
    QString textoCaixa;
    QString rotulo;           // LImporta at rest
    QColor cor;               // the gauge's
    const char* acao;         // the action button's name
    QString textoAcao;
};

class FormularioMigracao : public QDialog {
public:
    FormularioMigracao(QWidget* owner, const ControlesMigracao& c);

protected:
    // The action, with both buttons off; true when the password typed is the
    // supervisor's (a refusal has been shown otherwise).
    virtual void Executa() = 0;
    bool SenhaConfere();
    void Avisa(const QString& texto);

    QLineEdit* Senha = nullptr;
    QCheckBox* Caixa = nullptr;
    QLabel* LImporta = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPushButton *Acao = nullptr, *Botao_Fechar = nullptr;
};

// The plan's dry run as a Yes/No question, No the default. A plan with an
// impediment is not asked about: its refusal is shown and false returned.
bool ConfirmaPlano(QWidget* dono, const migracao::Plano& plano);

// Writes the plan in one transaction on `destino`. While it runs `rotulo`
// shows the label of the table whose step is running (when it has one) and
// `gauge` the steps done, or `passoDoGauge` of them when given (a form whose
// gauge counts its own stages). A refusal is shown, with nothing written.
// Returns whether everything was written.
bool EscrevePlano(QWidget* dono, db::Connection& destino, const migracao::Plano& plano, QLabel* rotulo,
                  QProgressBar* gauge, const std::function<int(const migracao::TabelaPlano&)>& passoDoGauge = {});

}  // namespace importacao_ui
