/*
 * Builds a small dialog whose button reads the return's data, writes the file and moves the gauge
 * through a callback as the writing advances. Nothing is loaded on opening, so each click reads
 * the database afresh. The result is shown first; the check for months in another mode follows
 * only a successful write.
 */
#include "statutory/ui/uFrm_Gerar_DIRF2014.h"

#include <QApplication>
#include <QColor>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/ProcedureControls.h"
#include "statutory/AnoBase.h"
#include "statutory/Dirf.h"

TFrm_Gerar_DIRF2014::TFrm_Gerar_DIRF2014(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TFrm_Gerar_DIRF2014"));
    setWindowTitle(QStringLiteral("DIRF 2019 Ano Base 2018"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    Gauge1 = ui::progressGauge(this, QColor(Qt::blue));
    layout->addWidget(Gauge1);
    auto* botoes = new QHBoxLayout;
    Botao_Atualiza = ui::namedButton(this, "Botao_Atualiza", QStringLiteral("&Gerar Dirf 2019"));
    Botao_Fechar = ui::namedButton(this, "Botao_Fechar", QStringLiteral("&Fechar     "));
    botoes->addStretch();
    botoes->addWidget(Botao_Atualiza);
    botoes->addWidget(Botao_Fechar);
    layout->addLayout(botoes);
    connect(Botao_Atualiza, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_AtualizaClick(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, [this] { Botao_FecharClick(); });
    resize(460, 120);
}

void TFrm_Gerar_DIRF2014::Botao_AtualizaClick() {
    ui::BusyButtons ocupados{Botao_Atualiza, Botao_Fechar};
    const dirf::Entrada entrada = dirf::Le(ConexaoPrincipal());
    // The upper end is at least 1: with no entries the range would be 0 to 0, which QProgressBar
    // shows as a moving busy bar.
    Gauge1->setRange(0, std::max<int>(1, int(entrada.vinculos.size())));
    Gauge1->setValue(0);
    int passo = 0;
    // passo counts the calls, so 45 of them process events at the 20th and the 40th. User input is
    // held back meanwhile, so a click cannot start another run or close the form halfway.
    const dirf::Gerado g = dirf::Grava(entrada, Global().PastaSistema, textfile::systemSink(), [&](int feito, int) {
        Gauge1->setValue(feito);
        // The window repaints every twenty persons, as the clerk watches the gauge.
        if (++passo % 20 == 0) QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // A refusal shows its own text and ends the work below.
    dialogs().info(this, Global().TituloSistema, g ? dirf::kSucesso : g.recusa);
    // Written as the months stand: one that holds someone otherwise until it is run is named.
    if (!g) return;
    const QString deOutroModo =
        anobase::AvisoDeOutroModo(ConexaoPrincipal(), dirf::kAnoBase, dirf::kAnoBase, Global().MesComercial);
    if (!deOutroModo.isEmpty()) dialogs().info(this, Global().TituloSistema, deOutroModo, Dialogs::Icon::Warning);
}

void TFrm_Gerar_DIRF2014::Botao_FecharClick() { close(); }
