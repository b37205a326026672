/*
 * Lets the user pick a month, in a list or by typing it, and runs the report kind held in the
 * global record for that month and the working year. List and month box are kept in step through
 * shared helpers, on the first show and when the month box loses focus. Both the list and the
 * button end in Botao_VisualizarClick, which wraps the actual run in Visualiza. A derived dialog
 * can replace the run while keeping the period fields and that wrapper.
 */
#include "reports/selection/ui/uFrm_MesAno.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/uGlobalRotinas.h"
#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "platform/report/ui/ReportPreview.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormOpener.h"
#include "reports/forms/ContextoGlobal.h"
#include "reports/selection/MesAno.h"
#include "reports/selection/ui/ControlesSelecao.h"
#include "reports/selection/ui/EscolhaEvento.h"

TFrm_MesAno::TFrm_MesAno(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Frm_MesAno"));
    setWindowTitle(QStringLiteral("Mês/Ano"));
    // A type selector also matches derived classes, so a dialog built on this one keeps the blue
    // background until it sets a style sheet of its own.
    setStyleSheet(QStringLiteral("TFrm_MesAno { background-color: #A6CAF0; }"));
    auto* grade = new QGridLayout(this);

    ListBox1 = selecao::ListaPeriodo(this);
    grade->addWidget(ListBox1, 0, 0, 4, 1);

    auto* l1 = new QLabel(QStringLiteral("Mês"), this);
    l1->setObjectName(QStringLiteral("Label1"));
    auto* l2 = new QLabel(QStringLiteral("Ano"), this);
    l2->setObjectName(QStringLiteral("Label2"));
    EMes = new QLineEdit(this);
    EMes->setObjectName(QStringLiteral("EMes"));
    EMes->setMaxLength(2);
    EMes->setFixedWidth(40);
    // Watching the box through the dialog's own event filter is what makes EMesExit run when the
    // focus leaves it.
    EMes->installEventFilter(this);
    ui::installKeyFilter(EMes, TeclaNumeroVirgula);   // digits and the comma only
    EAno = selecao::EdicaoPrata(this, "EAno", 60);
    EAno->setMaxLength(4);
    grade->addWidget(l1, 0, 1);
    grade->addWidget(l2, 0, 2);
    grade->addWidget(EMes, 1, 1);
    grade->addWidget(EAno, 1, 2);

    const selecao::BotoesExecucao botoes = selecao::CriaBotoes(this, true);
    Botao_Visualizar = botoes.visualizar;
    Botao_Visualizar->setToolTip(QStringLiteral("Visualizar"));
    Botao_Fechar = botoes.fechar;
    grade->addWidget(Botao_Visualizar, 2, 1, 1, 2);
    grade->addWidget(Botao_Fechar, 3, 1, 1, 2);
    setTabOrder(EMes, ListBox1);

    // The handler is virtual and is called from inside the lambda, so a derived dialog's override
    // runs from the list as well as from the button.
    selecao::LigaListaAoMes(ListBox1, EMes, [this] { Botao_VisualizarClick(); });
    connect(Botao_Visualizar, &QPushButton::clicked, this, [this] { Botao_VisualizarClick(); });
}

void TFrm_MesAno::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

void TFrm_MesAno::FormShow() {
    selecao::MostraPeriodo(ListBox1, EMes, EAno);
}

bool TFrm_MesAno::eventFilter(QObject* o, QEvent* e) {
    if (o == EMes) {
        // The event is only observed here: it still goes on to the base class and the box, which
        // needs it to finish losing the focus.
        if (e->type() == QEvent::FocusOut) EMesExit();
    }
    return QDialog::eventFilter(o, e);
}

void TFrm_MesAno::EMesExit() {
    selecao::SaiDoMes(ListBox1, EMes);
}

void TFrm_MesAno::Botao_VisualizarClick() {
    Visualiza([this] {
        const TGlobal& g = Global();
        // The kinds that ask for an event (and an employee) end quietly when a lookup closes without a choice.
        selecao::Escolha evento, servidor;
        // The month is tested first, so an invalid one skips the lookups and goes straight to the
        // run, rather than making the user choose an event for nothing.
        if (selecao::MesValido(EMes->text()) && !selecao::EscolhasMesAno(this, g.TipoRelatorio, evento, servidor))
            return selecao::Resultado{};
        return selecao::ExecutaMesAno(ConexaoPrincipal(), ContextoGlobal(), g.TipoRelatorio, EMes->text(),
                                      EAno->text(), evento, servidor);
    });
}

void TFrm_MesAno::Visualiza(const std::function<selecao::Resultado()>& execucao) {
    const selecao::BotoesOcupados ocupados{Botao_Visualizar, Botao_Fechar};
    ui::runGuarded(this, [&] {
        selecao::Resultado r = execucao();
        // The outcome is displayed before the focus moves, and only the invalid month message
        // sends the user back to the month box. Other failures leave the focus alone, since
        // retyping the month would not help.
        if (!selecao::MostraResultado(this, r) && r.erro == selecao::kMensagemMesInvalido) EMes->setFocus();
    });
}
