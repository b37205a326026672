/*
 * Offers the working period in two ways: the button reads a spreadsheet and writes it to a file,
 * while the generic exporters ask for a dataset that is opened on demand. Both take month and year
 * from Global() when they run, not when the form opens. They share no rows, so each reads the
 * database for itself.
 */
#include "statutory/ui/uFrm_Manad.h"

#include <QColor>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "exports/ui/ExportadoresGenericos.h"
#include "platform/dataset/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/ProcedureControls.h"
#include "statutory/AnoBase.h"
#include "statutory/ManadPlanilha.h"

TFrm_Manad::TFrm_Manad(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TFrm_Manad"));
    setWindowTitle(QStringLiteral("Exporta dados(CSV) - MANAD"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    Gauge1 = ui::progressGauge(this, QColor(Qt::darkBlue));
    layout->addWidget(Gauge1);
    auto* botoes = new QHBoxLayout;
    Botao_CSV = ui::namedButton(this, "Botao_CSV", QStringLiteral("&Exporta para C S V (MANAD)"));
    Botao_Fechar = ui::namedButton(this, "Botao_Fechar", QStringLiteral("&Fechar"));
    botoes->addStretch();
    botoes->addWidget(Botao_CSV);
    botoes->addWidget(Botao_Fechar);
    layout->addLayout(botoes);
    connect(Botao_CSV, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_CSVClick(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
    // Each call replaces cdsDados, which destroys the dataset of the call before; a reference from
    // an earlier call must not be kept. The form owns the new one, so the reference lasts until
    // the next call or the form's end.
    AdicionaExportadoresGenericos(this, [this]() -> dataset::DataSet& {
        const TGlobal& g = Global();
        cdsDados = std::make_unique<dataset::DataSet>(&ConexaoPrincipal());
        cdsDados->setSql(manad::SqlPlanilha());
        cdsDados->setParam(QStringLiteral("MES"), g.MesFolha);
        cdsDados->setParam(QStringLiteral("ANO"), g.AnoFolha);
        cdsDados->open();
        return *cdsDados;
    });
    resize(460, 110);
}

// Defined here because the header only declares DataSet, and unique_ptr needs the complete type to
// delete it.
TFrm_Manad::~TFrm_Manad() = default;

void TFrm_Manad::Botao_CSVClick() {
    ui::BusyButtons ocupados{Botao_CSV, Botao_Fechar};
    const TGlobal& g = Global();
    const manad::Planilha p = manad::LePlanilha(ConexaoPrincipal(), g.MesFolha, g.AnoFolha, g.CNPJOrgao);
    // At least 1, because an empty sheet would give 0 to 0 and turn the gauge into a busy bar.
    Gauge1->setRange(0, std::max(1, int(p.linhas.size())));
    Gauge1->setValue(0);
    const manad::Gerado r = manad::GravaPlanilha(p, g.PastaSistema, textfile::systemSink(),
                                                 [this](int feito, int) { Gauge1->setValue(feito); });
    dialogs().info(this, g.TituloSistema, r ? manad::kConcluido : r.recusa);
    // Written as the month stands: held otherwise until it is run, it is named.
    if (!r) return;
    const int ano = g.AnoFolha.toInt();
    // One year at both ends and MesFolha besides, as the file covers a single month.
    const QString deOutroModo = anobase::AvisoDeOutroModo(ConexaoPrincipal(), ano, ano, g.MesComercial, g.MesFolha);
    if (!deOutroModo.isEmpty()) dialogs().info(this, g.TituloSistema, deOutroModo, Dialogs::Icon::Warning);
}
