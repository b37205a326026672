/*
 * Provides the frame of a migration form and the two steps its action takes around a plan. A
 * derived form implements Executa, which the action button runs guarded; there it can check the
 * password with SenhaConfere, ask with ConfirmaPlano and write with EscrevePlano. The last two
 * return false once the clerk has refused or been told of a problem, so the caller only has to
 * stop.
 */
#include "imports/ui/PlanoMigracaoUi.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Guardas.h"
#include "core/uGlobal.h"
#include "payroll/ui/ProcedimentosUi.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormOpener.h"

namespace importacao_ui {

FormularioMigracao::FormularioMigracao(QWidget* owner, const ControlesMigracao& c) : QDialog(owner) {
    using namespace procedimentos_ui;
    setObjectName(QString::fromLatin1(c.objeto));
    setWindowTitle(c.titulo);
    ui::procedureWindow(this);
    auto* layout = new QVBoxLayout(this);

    Senha = senha(this, true);
    auto* linhaSenha = new QHBoxLayout;
    linhaSenha->addWidget(rotulo(this, "Label1", QStringLiteral("Senha")));
    linhaSenha->addWidget(Senha);
    linhaSenha->addStretch();
    layout->addLayout(linhaSenha);
    // Caixa stays null when no name is given, so a form without the box must not read it.
    if (c.caixa) {
        Caixa = new QCheckBox(c.textoCaixa, this);
        Caixa->setObjectName(QString::fromLatin1(c.caixa));
        layout->addWidget(Caixa);
    }
    LImporta = rotulo(this, "LImporta", c.rotulo);
    QFont f = LImporta->font();
    f.setBold(true);
    LImporta->setFont(f);
    layout->addWidget(LImporta);
    Gauge1 = gauge(this, c.cor);
    layout->addWidget(Gauge1);

    Acao = botao(this, c.acao, c.textoAcao);
    Botao_Fechar = botao(this, "Botao_Fechar", QStringLiteral("Fechar     "));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Acao);
    botoes->addWidget(Botao_Fechar);
    layout->addLayout(botoes);
    resize(460, 180);

    connect(Acao, &QPushButton::clicked, this, [this] {
        ui::runGuarded(this, [this] {
            // Created inside the guarded call, so the buttons are released even when Executa
            // throws, before the guard handles the error.
            procedimentos_ui::BotoesOcupados ocupados{Acao, Botao_Fechar};
            Executa();
        });
    });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
}

void FormularioMigracao::Avisa(const QString& texto) {
    dialogs().info(this, Global().TituloSistema, texto, Dialogs::Icon::Warning);
}

bool FormularioMigracao::SenhaConfere() {
    if (ConfereSenhaSupervisor(Senha->text())) return true;
    Avisa(QStringLiteral("Atenção, procedimento cancelado! Senha não confere."));
    return false;
}

bool ConfirmaPlano(QWidget* dono, const migracao::Plano& plano) {
    // A plan that is not ok must carry its impediment, which is dereferenced here.
    if (!plano.ok()) {
        dialogs().info(dono, Global().TituloSistema, migracao::MensagemImpedimento(*plano.impedimento),
                       Dialogs::Icon::Warning);
        return false;
    }
    return dialogs().confirm(dono, Global().TituloSistema, migracao::MensagemConfirmacao(plano), false);
}

bool EscrevePlano(QWidget* dono, db::Connection& destino, const migracao::Plano& plano, QLabel* rotulo,
                  QProgressBar* gauge, const std::function<int(const migracao::TabelaPlano&)>& passoDoGauge) {
    const int total = int(plano.escrita.passos.size());
    // A form that supplies `passoDoGauge` sets the maximum itself beforehand, and it is left
    // alone. Otherwise one unit is one step, with at least 1 so that an empty plan does not turn
    // the bar into a busy indicator.
    if (!passoDoGauge) gauge->setMaximum(std::max(1, total));
    gauge->setValue(0);
    const migracao::TabelaPlano* atual = nullptr;
    const carga::ResultadoPlano r = migracao::Executa(destino, plano, [&](int feito, int) {
        // `feito` steps are done; the next one belongs to the table shown.
        const migracao::TabelaPlano* t = plano.tabelaDoPasso(std::min(feito, total - 1));
        // The label is touched only when the table changes; a table without a label leaves the
        // previous text standing.
        if (t && t != atual) {
            atual = t;
            if (!t->rotulo.isEmpty()) rotulo->setText(t->rotulo);
        }
        if (passoDoGauge) {
            // The form's own scale may stop short of its end, so the last step goes straight to
            // the maximum.
            if (t) gauge->setValue(feito >= total ? gauge->maximum() : passoDoGauge(*t));
        } else {
            gauge->setValue(feito);
        }
        // Lets the label and gauge repaint during the write. User input is held back, so a click
        // cannot start or close anything in the middle of the transaction.
        if (feito % 50 == 0 || feito == total) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    if (!r.ok) {
        gauge->setValue(0);
        dialogs().info(dono, Global().TituloSistema, r.mensagem(), Dialogs::Icon::Warning);
        return false;
    }
    // Also fills the gauge for a plan without steps, whose maximum of 1 no step would reach.
    gauge->setValue(gauge->maximum());
    return true;
}

}  // namespace importacao_ui
