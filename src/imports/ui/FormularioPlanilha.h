#pragma once
// What the two sheet-loading forms share: their look (a fixed sky-blue dialog,
// the password row, the two buttons), the opening of the sheet with the
// clerk's message when it cannot be used, and the gauge over reading and
// writing.
#include <QString>
#include <functional>
#include <optional>

#include "platform/text/PlanilhaCsv.h"

class QDialog;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace planilhas_ui {

// A fixed-size, sky-blue modal dialog with its object name and caption; its layout.
QVBoxLayout* PreparaDialogo(QDialog* d, const char* nome, const QString& titulo);
// A centred label on money green.
void FundoVerde(QLabel* rotulo);
// The row of Label1 "Senha" and the masked edit Senha.
QLineEdit* LinhaSenha(QWidget* dono, QVBoxLayout* layout);
// The row of Botao_Gerar "&Transfere para o Banco de Dados  " and Botao_Fechar "&Fechar".
void LinhaBotoes(QWidget* dono, QVBoxLayout* layout, QPushButton*& gerar, QPushButton*& fechar);

// A warning box with the system's caption; the gauge back to 0.
void Avisa(QWidget* dono, QProgressBar* gauge, const QString& texto);
// The sheet the clerk saved, or nullopt after telling him why it cannot be
// used (a file that cannot be read with the caption "Erro").
std::optional<PlanilhaCsv> AbrePlanilha(QWidget* dono, QProgressBar* gauge, const QString& caminho);
// The gauge runs over the whole load: the sheet's `linhas` rows read and
// checked first, then the statements written. Reading, it counts the writing
// as `passosPorLinha` statements a row until the plan is known; then as the
// plan's `passos`. So it never reads full before the clerk confirms the plan.
void GaugeLeitura(QProgressBar* gauge, int linhas, int passosPorLinha);
void GaugePlano(QProgressBar* gauge, int linhas, int passos);
// The gauge over the sheet's `linhas` rows first, then over the statements written.
std::function<void(int, int)> ProgressoGravacao(QProgressBar* gauge, int linhas);

}  // namespace planilhas_ui
