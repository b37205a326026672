/*
 * Builds the common parts of the sheet-loading dialogs and drives their single gauge through two
 * phases. Widgets are created as children of the dialog or `dono`, and their rows are nested in
 * the layout PreparaDialogo returns. For the gauge, GaugeLeitura sets an estimated scale before
 * reading, GaugePlano replaces it once the plan's step count is known, and the callback from
 * ProgressoGravacao continues from the rows already counted.
 */
#include "imports/ui/FormularioPlanilha.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/uGlobal.h"
#include "payroll/ui/ProcedimentosUi.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"

namespace planilhas_ui {

// Call it before the dialog is shown, since changing window flags hides a visible window, and on a
// dialog that has no layout yet. The flags leave a caption without the system menu or close box.
QVBoxLayout* PreparaDialogo(QDialog* d, const char* nome, const QString& titulo) {
    d->setObjectName(QString::fromLatin1(nome));
    d->setWindowTitle(titulo);
    d->setModal(true);
    d->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QPalette p = d->palette();
    p.setColor(QPalette::Window, ui::skyBlue());
    d->setPalette(p);
    d->setAutoFillBackground(true);
    return new QVBoxLayout(d);
}

void FundoVerde(QLabel* rotulo) {
    rotulo->setAlignment(Qt::AlignCenter);
    // A child label paints no background of its own by default; without this the dialog's blue
    // would show through.
    rotulo->setAutoFillBackground(true);
    QPalette p = rotulo->palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xDC, 0xC0));
    rotulo->setPalette(p);
}

QLineEdit* LinhaSenha(QWidget* dono, QVBoxLayout* layout) {
    QLineEdit* senha = procedimentos_ui::senha(dono, false);
    auto* linha = new QHBoxLayout;
    linha->addWidget(procedimentos_ui::rotulo(dono, "Label1", QStringLiteral("Senha")));
    linha->addWidget(senha);
    linha->addStretch();
    layout->addLayout(linha);
    return senha;
}

void LinhaBotoes(QWidget* dono, QVBoxLayout* layout, QPushButton*& gerar, QPushButton*& fechar) {
    gerar = procedimentos_ui::botao(dono, "Botao_Gerar", QStringLiteral("&Transfere para o Banco de Dados  "));
    fechar = procedimentos_ui::botao(dono, "Botao_Fechar", QStringLiteral("&Fechar"));
    auto* linha = new QHBoxLayout;
    linha->addWidget(gerar);
    linha->addStretch();
    linha->addWidget(fechar);
    layout->addLayout(linha);
}

void Avisa(QWidget* dono, QProgressBar* gauge, const QString& texto) {
    dialogs().info(dono, Global().TituloSistema, texto, Dialogs::Icon::Warning);
    gauge->setValue(0);
}

std::optional<PlanilhaCsv> AbrePlanilha(QWidget* dono, QProgressBar* gauge, const QString& caminho) {
    PlanilhaCsv planilha = AbrePlanilhaCsv(caminho);
    if (planilha.ok()) return planilha;
    // Both kinds of failure end with the gauge at 0 and nullopt; only the caption of the box
    // differs.
    if (planilha.falha == PlanilhaCsv::Falha::Leitura) {
        dialogs().info(dono, QStringLiteral("Erro"), planilha.mensagem, Dialogs::Icon::Warning);
        gauge->setValue(0);
    } else {
        Avisa(dono, gauge, planilha.mensagem);
    }
    return std::nullopt;
}

void GaugeLeitura(QProgressBar* gauge, int linhas, int passosPorLinha) {
    // With 400 rows at 3 steps a row the maximum is 1600, so reading ends at a quarter. The
    // minimum of 1 keeps an empty sheet from giving a 0 to 0 range, which Qt shows as a busy bar.
    gauge->setMaximum(linhas + std::max(1, linhas * passosPorLinha));
    gauge->setValue(0);
}

void GaugePlano(QProgressBar* gauge, int linhas, int passos) {
    gauge->setMaximum(linhas + std::max(1, passos));
    gauge->setValue(linhas);
    gauge->repaint();
}

std::function<void(int, int)> ProgressoGravacao(QProgressBar* gauge, int linhas) {
    // The gauge is captured as a plain pointer and must outlive the callback. With 400 rows and
    // 1000 statements, statement 200 puts it at 600 of 1400. Painting at once is limited to every
    // 200th statement and the last.
    return [gauge, linhas](int feito, int total) {
        gauge->setMaximum(linhas + total);
        gauge->setValue(linhas + feito);
        if (feito == total || feito % 200 == 0) gauge->repaint();
    };
}

}  // namespace planilhas_ui
