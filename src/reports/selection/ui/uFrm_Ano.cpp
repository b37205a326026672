/*
 * Shows the working year in a small dialog and previews one kind of year report from it. The first
 * show fills the year box from the shared global record. The button then asks for a starting
 * month, hands month and year to the run, and passes the outcome on to be displayed. The report
 * kind is read from the same global record at the moment of the click.
 */
#include "reports/selection/ui/uFrm_Ano.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "platform/report/ui/ReportPreview.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FormOpener.h"
#include "reports/forms/ContextoGlobal.h"
#include "reports/selection/AnoSecretaria.h"
#include "reports/selection/ui/ControlesSelecao.h"

TFrm_Ano::TFrm_Ano(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Frm_Ano"));
    setWindowTitle(QStringLiteral("Ano"));
    auto* grade = new QGridLayout(this);

    auto* l2 = new QLabel(QStringLiteral("Ano"), this);
    l2->setObjectName(QStringLiteral("Label2"));
    EAno = selecao::EdicaoPrata(this, "EAno", 60);
    EAno->setMaxLength(4);
    grade->addWidget(l2, 0, 0);
    grade->addWidget(EAno, 1, 0);

    const selecao::BotoesExecucao botoes = selecao::CriaBotoes(this, false);
    Botao_Visualizar = botoes.visualizar;
    Botao_Fechar = botoes.fechar;
    grade->addWidget(Botao_Visualizar, 0, 1);
    grade->addWidget(Botao_Fechar, 1, 1);

    connect(Botao_Visualizar, &QPushButton::clicked, this, [this] { Botao_VisualizarClick(); });
    ui::installEnterMovesFocus(this);
}

void TFrm_Ano::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Qt sends a show event again whenever a hidden dialog reappears, so the flag limits the
    // filling of the year to the first one.
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

void TFrm_Ano::FormShow() { EAno->setText(Global().AnoFolha); }

void TFrm_Ano::Botao_VisualizarClick() {
    // Cancel in the month box too leaves the dialog usable.
    const selecao::BotoesOcupados ocupados{Botao_Visualizar, Botao_Fechar};
    // The holder of the two buttons is declared outside the guarded call, so it outlives the whole
    // run, including the reporting of a failure.
    ui::runGuarded(this, [this] {
        const TGlobal& g = Global();
        // A different report kind ends here, before the month is asked for, without a message.
        if (g.TipoRelatorio != selecao::kTipoResumoAno) return;
        // The prompt starts with January, and the same variable carries the answer on to the run.
        QString mes = QStringLiteral("01");
        if (!dialogs().input(this, QStringLiteral("Atenção"), selecao::kPerguntaMesInicial, mes)) return;
        selecao::Resultado r = selecao::ExecutaAno(ConexaoPrincipal(), ContextoGlobal(), g.TipoRelatorio, mes, EAno->text());
        selecao::MostraResultado(this, r);
    });
}
