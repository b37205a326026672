/*
 * Writes the SICAP files of a single cost centre. The clerk types a code or picks one from the
 * lookup, and mostraCentro fills the centre's name, unit code and CNPJ from the database. The
 * button completes the code once more, gathers the fields with the centre into a sicap::Entrada,
 * has it checked and leaves the reading and writing to GravaSicap.
 */
#include "exports/ui/uFrm_SicapU.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/uGlobal.h"
#include "core/uGlobalRotinas.h"
#include "core/udmPrincipal.h"
#include "exports/Sicap.h"
#include "exports/ui/uFrm_SICAP.h"
#include "payroll/ui/ProcedimentosUi.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LookupChoice.h"
#include "registries/ui/uFrm_Procura.h"

using namespace procedimentos_ui;

TFrm_SicapU* Frm_SicapU = nullptr;

TFrm_SicapU::TFrm_SicapU(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Frm_SicapU"));
    setWindowTitle(QStringLiteral("S I C A P - Unidade Autônoma"));
    setModal(true);
    Inicio = campo(this, "Inicio", {}, false, 4);
    ui::installKeyFilter(Inicio, TeclaNumeroVirgula);
    // The form watches the edit's events itself; eventFilter turns the loss of focus into
    // InicioExit.
    Inicio->installEventFilter(this);
    SpeedButton1 = botaoRapido(this, "SpeedButton1", QStringLiteral("&1"), QStringLiteral("Pesquisa"));
    Centro1 = campo(this, "Centro1", {}, true);
    L_1 = campo(this, "L_1", {}, true, 4);
    L_2 = campo(this, "L_2", {}, true);
    L_3 = campo(this, "L_3", {}, false, 1);
    ui::installKeyFilter(L_3, TeclaNumeroVirgula);
    L_4 = campo(this, "L_4", {}, true, 4);
    Gauge1 = gauge(this, QColor(0, 0, 255));
    Botao_Pesquisar = botao(this, "Botao_Pesquisar", QStringLiteral("&XML SICAP"));
    Botao_Fechar = botao(this, "Botao_Fechar", QStringLiteral("&Fechar"));

    auto* layout = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    grade->addWidget(rotulo(this, "Label6", QStringLiteral("Código")), 0, 0);
    grade->addWidget(Inicio, 1, 0);
    grade->addWidget(SpeedButton1, 1, 1);
    grade->addWidget(rotulo(this, "Label7", QStringLiteral("Centro de Custo")), 0, 2);
    grade->addWidget(Centro1, 1, 2, 1, 3);
    grade->addWidget(rotulo(this, "Label1", QStringLiteral("Código Unidade Autônoma")), 2, 0);
    grade->addWidget(L_1, 3, 0);
    grade->addWidget(rotulo(this, "Label2", QStringLiteral("CNPJ")), 2, 2);
    grade->addWidget(L_2, 3, 2);
    grade->addWidget(rotulo(this, "Label3", QStringLiteral("Bimestre")), 2, 3);
    grade->addWidget(L_3, 3, 3);
    grade->addWidget(rotulo(this, "Label4", QStringLiteral("Exercício")), 2, 4);
    grade->addWidget(L_4, 3, 4);
    layout->addLayout(grade);
    layout->addWidget(Gauge1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Botao_Pesquisar);
    botoes->addWidget(Botao_Fechar);
    layout->addLayout(botoes);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { ui::runGuarded(this, [this] { SpeedButton1Click(); }); });
    connect(Botao_Pesquisar, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_PesquisarClick(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
    ui::installEnterMovesFocus(this);
}

// Clears the global pointer only when it is this form's own.
TFrm_SicapU::~TFrm_SicapU() {
    if (Frm_SicapU == this) Frm_SicapU = nullptr;
}

// The base class handles the event first; the period is then taken from the global state at
// showing.
void TFrm_SicapU::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Runs InicioExit when the clerk moves on from the code, by Tab or the mouse for example. The
// event is then passed on in every case, because the edit still has to do its own focus handling.
bool TFrm_SicapU::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the edit, not the window: a lookup opened over the form takes
    // the focus without the code being done.
    if (watched == Inicio && event->type() == QEvent::FocusOut) {
        // The cast is sound because a FocusOut event is always a QFocusEvent.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) ui::runGuarded(this, [this] { InicioExit(); });
    }
    return QDialog::eventFilter(watched, event);
}

void TFrm_SicapU::FormShow() {
    const TGlobal& g = Global();
    L_2->clear();
    // An empty bimester leaves L_3 unchanged.
    if (const QString b = sicap::BimestreDoMes(g.MesFolha); !b.isEmpty()) L_3->setText(b);
    L_4->setText(g.AnoFolha);
}

// A code without a centre empties all three fields, so the name and unit of the centre shown
// before cannot stay beside a code they do not belong to.
void TFrm_SicapU::mostraCentro() {
    const std::optional<sicap::Centro> c = sicap::LeCentro(ConexaoPrincipal(), Inicio->text());
    Centro1->setText(c ? c->nome : QString());
    L_1->setText(c ? c->codigoUA : QString());
    L_2->setText(c ? c->cnpjUA : QString());
}

// The code is filled with zeros on the left to four characters before the search: "12" becomes
// "0012" and an empty edit becomes "0000". A text of four characters is left as it is.
void TFrm_SicapU::InicioExit() {
    Inicio->setText(Inicio->text().rightJustified(4, QLatin1Char('0')));
    mostraCentro();
}

// Takes the centre from the lookup form, which hands its choice over through the globals
// CentroCodigo and CentroNome.
void TFrm_SicapU::SpeedButton1Click() {
    const QString codigo = ui::chooseFromLookup<TFrm_ProcuraCentros>(
        this,
        [] {
            // Both globals are emptied so that a choice left from an earlier lookup is not taken
            // for a new one.
            Global().CentroCodigo.clear();
            Global().CentroNome.clear();
        },
        [] { return Global().CentroCodigo; });
    // Without a choice the form keeps the centre it already shows.
    if (codigo.isEmpty()) return;
    Inicio->setText(codigo);
    Centro1->setText(Global().CentroNome);
    // Setting the text from code causes no loss of focus, so the unit fields have to be filled by
    // a direct call.
    mostraCentro();
}

// Checks the input with ChecaEntradaCentro, the variant for a centre, where TFrm_Sicap uses
// ChecaEntrada.
void TFrm_SicapU::Botao_PesquisarClick() {
    BotoesOcupados ocupado{Botao_Pesquisar, Botao_Fechar};
    const TGlobal& g = Global();
    // What the clerk typed since the last exit counts as well.
    InicioExit();
    // These fields must be read after InicioExit, which may just have rewritten L_1 and L_2 for
    // the completed code.
    sicap::Entrada e{L_1->text(), L_2->text(), L_3->text(), L_4->text(), g.AnoFolha};
    // A centre that is not empty also makes GravaSicap count six steps instead of seven.
    e.centro = Inicio->text();
    if (const QString m = sicap::ChecaEntradaCentro(e); !m.isEmpty()) {
        dialogs().info(this, g.TituloSistema, m);
        return;
    }
    GravaSicap(this, e, Gauge1, QStringLiteral("Atenção, arquivos do SICAP gerados com sucesso!"));
}
