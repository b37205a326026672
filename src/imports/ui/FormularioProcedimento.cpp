/*
 * Lays out a procedure form from top to bottom: Moldura prepares the window and returns its
 * layout, to which the other two functions append the password row and the button row.
 */
#include "imports/ui/FormularioProcedimento.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "payroll/ui/ProcedimentosUi.h"
#include "platform/ui/Colors.h"

namespace importacao_ui {

QVBoxLayout* Moldura(QDialog* form, const char* nome, const QString& titulo) {
    form->setObjectName(QString::fromLatin1(nome));
    form->setWindowTitle(titulo);
    ui::procedureWindow(form);
    return new QVBoxLayout(form);
}

QLineEdit* LinhaSenha(QDialog* form, QVBoxLayout* layout) {
    QLineEdit* senha = procedimentos_ui::senha(form, true);
    auto* linha = new QHBoxLayout;
    linha->addWidget(procedimentos_ui::rotulo(form, "Label1", QStringLiteral("Senha")));
    linha->addWidget(senha);
    linha->addStretch();
    layout->addLayout(linha);
    return senha;
}

// The caller creates both buttons and connects them; this only places them. The stretch between
// them keeps them at opposite edges when the form widens.
void LinhaBotoes(QVBoxLayout* layout, QPushButton* acao, QPushButton* fecha) {
    auto* linha = new QHBoxLayout;
    linha->addWidget(acao);
    linha->addStretch();
    linha->addWidget(fecha);
    layout->addLayout(linha);
}

}  // namespace importacao_ui
