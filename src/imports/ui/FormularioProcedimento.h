#pragma once
// The frame of the import procedure forms: a white modal form, the supervisor
// password typed in at-sign style, the action button left and the close
// button right.
#include <QString>

class QDialog;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace importacao_ui {

QVBoxLayout* Moldura(QDialog* form, const char* nome, const QString& titulo);
QLineEdit* LinhaSenha(QDialog* form, QVBoxLayout* layout);
void LinhaBotoes(QVBoxLayout* layout, QPushButton* acao, QPushButton* fecha);

}  // namespace importacao_ui
