/*
 * Writes the employee registry to a CSV file, with no choices for the clerk to make. The button's
 * handler and the hidden generic exporters both get their rows from abreDados, which runs
 * cadastro::Sql afresh and keeps the result in cdsDados. The handler then has cadastro::Monta
 * build the bytes and saves them.
 */
#include "exports/ui/uFrm_GeraCSV_Geral.h"

#include <QDir>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "exports/Cadastro.h"
#include "exports/ui/ExportadoresGenericos.h"
#include "payroll/ui/ProcedimentosUi.h"
#include "platform/dataset/DataSet.h"
#include "platform/text/TextFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormOpener.h"

using namespace procedimentos_ui;

TFrm_GeraCSV_Geral* Frm_GeraCSV_Geral = nullptr;

TFrm_GeraCSV_Geral::TFrm_GeraCSV_Geral(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Frm_GeraCSV_Geral"));
    // The caption the form was first given, SIOPE's, is the one the clerks know it by.
    setWindowTitle(QStringLiteral("Exporta dados(CSV) - SIOPE"));
    setModal(true);
    Botao_CSV = botao(this, "Botao_CSV", QStringLiteral("&Exporta para C S V (Excel)"));
    Botao_Fechar = botao(this, "Botao_Fechar", QStringLiteral("&Fechar"));
    Gauge1 = gauge(this, QColor(0, 0, 255));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Gauge1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Botao_CSV);
    botoes->addWidget(Botao_Fechar);
    layout->addLayout(botoes);
    connect(Botao_CSV, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_CSVClick(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
    AdicionaExportadoresGenericos(this, [this]() -> dataset::DataSet& { return abreDados(); });
}

// A new data set replaces the old one, so rows changed since the last click are seen. The
// reference is good until the next call or the end of the form.
dataset::DataSet& TFrm_GeraCSV_Geral::abreDados() {
    cdsDados = std::make_unique<dataset::DataSet>(&ConexaoPrincipal());
    cdsDados->setSql(cadastro::Sql());
    cdsDados->open();
    return *cdsDados;
}

// Defined where DataSet is a full type, as the unique_ptr member needs. Another instance's global
// pointer is left alone.
TFrm_GeraCSV_Geral::~TFrm_GeraCSV_Geral() {
    if (Frm_GeraCSV_Geral == this) Frm_GeraCSV_Geral = nullptr;
}

void TFrm_GeraCSV_Geral::Botao_CSVClick() {
    BotoesOcupados ocupado{Botao_CSV, Botao_Fechar};
    const TGlobal& g = Global();
    // The returned reference is not needed, since the steps below use cdsDados itself.
    abreDados();
    if (cdsDados->recordCount() == 0) {
        // A heading alone would replace the last copy of the registry.
        dialogs().info(this, g.TituloSistema, QStringLiteral("Atenção, nenhum servidor cadastrado; nenhum arquivo foi gerado."),
                       Dialogs::Icon::Warning);
        return;
    }
    Gauge1->setMaximum(std::max(1, cdsDados->recordCount()));
    Gauge1->setValue(0);
    // A refusal leaves here before the save, with the file on disk untouched.
    const cadastro::Arquivo a = cadastro::Monta(*cdsDados);
    if (!a) {
        dialogs().info(this, g.TituloSistema, a.recusa, Dialogs::Icon::Warning);
        return;
    }
    const QString caminho = QDir(QDir(g.PastaSistema).filePath(QStringLiteral("Exportar_CSV"))).filePath(QStringLiteral("Cadastro.csv"));
    if (const textfile::Outcome o = textfile::save(caminho, a.bytes); !o) {
        dialogs().info(this, g.TituloSistema, o.error, Dialogs::Icon::Warning);
        return;
    }
    // The count is the maximum set above, so with 250 rows the gauge goes from 0 straight to 250.
    Gauge1->setValue(cdsDados->recordCount());
    dialogs().info(this, g.TituloSistema, QStringLiteral("Procedimento concluído com sucesso!"));
}
