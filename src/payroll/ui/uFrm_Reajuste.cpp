/*
 * Two dialogs that apply a salary adjustment to the career plans or remove one by date.
 * TFrm_ReajusteBase builds the shared controls, fills in today's date at the first show, tidies
 * the typed date when its field is left and lets the user pick or clear a plan. Each derived form
 * supplies Botao_ImprimirClick, which confirms, validates the input, calls its procedimentos
 * function and shows the message made from the result. The plan found by a search comes back
 * through the fields of Global().
 */
#include "payroll/ui/uFrm_Reajuste.h"

#include <QLabel>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "payroll/Procedimentos.h"
#include "payroll/ui/ProcedimentosUi.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FormOpener.h"

using namespace procedimentos_ui;

TFrm_Reajuste* Frm_Reajuste = nullptr;
TFrm_ReajusteExclui* Frm_ReajusteExclui = nullptr;

namespace {

// The same day format serves the initial date and the one put back after an invalid entry.
QString hoje() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }

// Base is the palette role behind the text of a line edit; starting from the field's own palette
// leaves its other colours alone.
void azul(QLineEdit* e) {
    QPalette p = e->palette();
    p.setColor(QPalette::Base, ui::skyBlue());
    e->setPalette(p);
}

}  // namespace

// With percentual false the percentage row is not created and L_Percentual stays null. The rows
// are numbered by linha as they are added, so the date lands in row 1 with the percentage and in
// row 0 without it.
TFrm_ReajusteBase::TFrm_ReajusteBase(QWidget* owner, const QString& nome, const QString& titulo, bool percentual)
    : QDialog(owner) {
    setObjectName(nome);
    setWindowTitle(titulo);
    ui::procedureWindow(this);
    auto* layout = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    int linha = 0;
    if (percentual) {
        L_Percentual = campo(this, "L_Percentual");
        azul(L_Percentual);
        grade->addWidget(rotulo(this, "Label1", QStringLiteral("Percentual")), linha, 0);
        grade->addWidget(L_Percentual, linha++, 1);
    }
    L_Data = campo(this, "L_Data");
    azul(L_Data);
    grade->addWidget(rotulo(this, "Label2", QStringLiteral("Data")), linha, 0);
    grade->addWidget(L_Data, linha++, 1);
    grade->addWidget(rotulo(this, "Label3", QStringLiteral("PCCS")), linha, 0);
    grade->addWidget(rotulo(this, "Label4", QString::fromUtf8("PCCS - Plano de Cargos, Carreira e Salários")), linha++, 1);
    CPCCS = campo(this, "CPCCS", {}, true);
    DPCCS = campo(this, "DPCCS", {}, true);
    auto* procura = botaoRapido(this, "SpeedButton6", QStringLiteral("&b"), QStringLiteral("Pesquisa"));
    auto* limpa = botaoRapido(this, "SpeedButton13", QStringLiteral("&c"), QStringLiteral("Pesquisa"));
    grade->addWidget(CPCCS, linha, 0);
    grade->addWidget(DPCCS, linha, 1);
    grade->addWidget(procura, linha, 2);
    grade->addWidget(limpa, linha++, 3);
    layout->addLayout(grade);
    Gauge1 = gauge(this, ui::skyBlue());
    layout->addWidget(Gauge1);
    Botao_Imprimir = botao(this, "Botao_Imprimir", QStringLiteral("Processar Arquivo"));
    Botao_Fechar = botao(this, "Botao_Fechar", QStringLiteral("&Fechar"), QStringLiteral("Fechar Tela"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Botao_Imprimir);
    botoes->addWidget(Botao_Fechar);
    layout->addLayout(botoes);
    // editingFinished comes with Enter as well as with loss of focus, so the date is checked in
    // both cases.
    connect(L_Data, &QLineEdit::editingFinished, this, [this] { L_DataExit(); });
    connect(procura, &QToolButton::clicked, this, [this] { ui::runGuarded(this, [this] { SpeedButton6Click(); }); });
    connect(limpa, &QToolButton::clicked, this, [this] { SpeedButton13Click(); });
    connect(Botao_Imprimir, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_ImprimirClick(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
    ui::installEnterMovesFocus(this);
}

// FormShow runs from here and not from the constructor, where a virtual call would not reach the
// override in TFrm_Reajuste. The flag limits it to the first show, so hiding and showing the form
// again keeps what was typed.
void TFrm_ReajusteBase::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

void TFrm_ReajusteBase::FormShow() { L_Data->setText(hoje()); }

// Closing the form takes the focus from the date while QWidget tears the
// children down; its exit handler must not run on a form that is no longer whole.
TFrm_ReajusteBase::~TFrm_ReajusteBase() { disconnect(L_Data, nullptr, this, nullptr); }

// The field first takes the text that CompletaData gives back. If there is no valid date in it,
// the user is told and today's date replaces the entry, so the field is not left with an invalid
// one.
void TFrm_ReajusteBase::L_DataExit() {
    const procedimentos::DataDigitada d = procedimentos::CompletaData(L_Data->text(), QDate::currentDate());
    L_Data->setText(d.texto);
    if (!d.data.isValid()) {
        dialogs().info(this, Global().TituloSistema, QString::fromUtf8("Data inválida!"));
        L_Data->setText(hoje());
    }
}

// The choice travels through Global(): the first callback empties PCCSCodigo, the second reads it,
// and the third copies the code and PCCSNome to the two fields. Emptying it lets a new choice be
// told from one left by an earlier search.
void TFrm_ReajusteBase::SpeedButton6Click() {
    TGlobal& g = Global();
    Procura(
        this, QStringLiteral("TFrm_ProcuraPCCS"), [&g] { g.PCCSCodigo.clear(); }, [&g] { return g.PCCSCodigo; },
        [&](const QString& codigo) {
            CPCCS->setText(codigo);
            DPCCS->setText(g.PCCSNome);
        });
}

// Code and name are cleared together, since only the code is passed to the procedures and a name
// left behind would show a plan that is not used. An empty code stands for every plan.
void TFrm_ReajusteBase::SpeedButton13Click() {
    CPCCS->clear();
    DPCCS->clear();
}

// ---------------------------------------------------------------- TFrm_Reajuste

TFrm_Reajuste::TFrm_Reajuste(QWidget* owner)
    : TFrm_ReajusteBase(owner, QStringLiteral("Frm_Reajuste"), QString::fromUtf8("Lançar - Reajuste Salarial"), true) {}

TFrm_Reajuste::~TFrm_Reajuste() {
    if (Frm_Reajuste == this) Frm_Reajuste = nullptr;
}

// The percentage starts at 0, a value Botao_ImprimirClick refuses, so a run needs a figure typed
// on purpose.
void TFrm_Reajuste::FormShow() {
    L_Percentual->setText(QStringLiteral("0"));
    TFrm_ReajusteBase::FormShow();
}

// The question comes first, so a refusal ends the method before any check. The checks then go from
// percentage to date, and the buttons and the gauge are touched only when all have passed.
void TFrm_Reajuste::Botao_ImprimirClick() {
    const TGlobal& g = Global();
    if (!dialogs().confirm(this, g.TituloSistema, QStringLiteral("Deseja aplicar reajuste ?"), true)) return;
    if (!ui::checkTypedNumber(this, L_Percentual, QStringLiteral("Percentual"))) return;
    // The result is optional and must be tested before it is dereferenced in the comparison below.
    const std::optional<Decimal> percentual = numfmt::parseTyped(L_Percentual->text());
    if (!percentual) {
        dialogs().info(this, g.TituloSistema, QString::fromUtf8("Percentual inválido!"));
        return;
    }
    if (*percentual <= Decimal::fromInt(0)) {
        dialogs().info(this, g.TituloSistema, QString::fromUtf8("Percentual inválido, informe maior que 0!"));
        return;
    }
    // The date is worked out again from the text here, so the run does not depend on L_DataExit
    // having been called before the click.
    const QDate dia = procedimentos::CompletaData(L_Data->text(), QDate::currentDate()).data;
    if (!dia.isValid()) {
        dialogs().info(this, g.TituloSistema, QString::fromUtf8("Data inválida!"));
        return;
    }
    // The object lives to the end of the method, so it still holds while the result message is
    // open.
    BotoesOcupados ocupados{Botao_Imprimir, Botao_Fechar};
    Gauge1->setMaximum(1);
    Gauge1->setValue(0);
    const procedimentos::ResultadoReajuste r =
        procedimentos::AplicaReajuste(ConexaoPrincipal(), CPCCS->text(), *percentual, dia);
    // At least 1 is used because a QProgressBar with minimum and maximum both 0 turns into a busy
    // indicator. With 3 plans the bar ends at 3 of 3, with none at 1 of 1.
    Gauge1->setMaximum(std::max(1, r.planos));
    Gauge1->setValue(std::max(1, r.planos));
    // A run that finished but has entries in semReferencia still gets the warning icon, so that
    // they are noticed.
    const bool limpo = r.desfecho == procedimentos::Desfecho::Concluido && r.semReferencia.isEmpty();
    dialogs().info(this, g.TituloSistema, procedimentos::MensagemReajuste(r),
                   limpo ? Dialogs::Icon::Information : Dialogs::Icon::Warning);
}

// ---------------------------------------------------------------- TFrm_ReajusteExclui

TFrm_ReajusteExclui::TFrm_ReajusteExclui(QWidget* owner)
    : TFrm_ReajusteBase(owner, QStringLiteral("Frm_ReajusteExclui"), QString::fromUtf8("Excluir - Reajuste Salarial"),
                        false) {}

TFrm_ReajusteExclui::~TFrm_ReajusteExclui() {
    if (Frm_ReajusteExclui == this) Frm_ReajusteExclui = nullptr;
}

// Same order as in TFrm_Reajuste: confirmation, date, then the call. There is no percentage to
// check, as this form has no such field; the plan code and the date select what is removed.
void TFrm_ReajusteExclui::Botao_ImprimirClick() {
    const TGlobal& g = Global();
    if (!dialogs().confirm(this, g.TituloSistema, QStringLiteral("Deseja excluir reajuste ?"), true)) return;
    const QDate dia = procedimentos::CompletaData(L_Data->text(), QDate::currentDate()).data;
    if (!dia.isValid()) {
        dialogs().info(this, g.TituloSistema, QString::fromUtf8("Data inválida!"));
        return;
    }
    BotoesOcupados ocupados{Botao_Imprimir, Botao_Fechar};
    const procedimentos::ResultadoExclusaoReajuste r =
        procedimentos::ExcluiReajuste(ConexaoPrincipal(), CPCCS->text(), dia);
    // The bar is filled after the call whatever the outcome; success or failure is told by the
    // icon and the message.
    Gauge1->setMaximum(1);
    Gauge1->setValue(1);
    dialogs().info(this, g.TituloSistema, procedimentos::MensagemExclusaoReajuste(r),
                   r.desfecho == procedimentos::Desfecho::Concluido ? Dialogs::Icon::Information
                                                                     : Dialogs::Icon::Warning);
}
