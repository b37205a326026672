/*
 * Extends the month/year dialog with a first and a last code, and runs a report over that range.
 * One class serves three dialogs: a table row chosen by class name supplies the labels, the lookup
 * form and the global fields through which that lookup answers. Leaving a code box or using its
 * lookup fills the name beside it. The preview button first rereads and checks both codes, then
 * hands Executa to the base class's Visualiza, which handles the buttons and the messages.
 */
#include "reports/selection/ui/uFrm_MesAnoFaixa.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/uGlobal.h"
#include "core/uGlobalRotinas.h"
#include "core/udmPrincipal.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FormCatalog.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/KeyFilter.h"
#include "reports/forms/ContextoGlobal.h"
#include "reports/selection/MesAno.h"
#include "reports/selection/ui/ControlesSelecao.h"

// Holds what differs between the three dialogs. The pointers to members of TGlobal name the pair
// of fields a lookup writes its choice to, so SpeedButtonClick can clear and read the right pair
// without a branch for each dialog.
struct TFrm_MesAnoFaixa::Desenho {
    const char* classe;
    selecao::Faixa faixa;
    const char* rotuloInicio;   // Label3
    const char* rotuloFim;      // Label4
    const char* nome1;          // the name boxes' object names
    const char* nome2;
    const char* procura;        // the lookup of the codes
    QString TGlobal::* codigoProcura;
    QString TGlobal::* nomeProcura;
};

// Compares the text of the names, not the pointers. The table is static, so the reference kept in
// desenho_ stays valid for the life of the dialog. An unknown name throws while the constructor is
// still initialising its members, so no half-described dialog comes into being.
const TFrm_MesAnoFaixa::Desenho& TFrm_MesAnoFaixa::DesenhoDe(const char* className) {
    static const Desenho desenhos[] = {
        {"TFrm_MesAnoCentro", selecao::Faixa::Centros, "Centro de Custo - Inicial", "Centro de Custo - Final",
         "Centro1", "Centro2", "TFrm_ProcuraCentros", &TGlobal::CentroCodigo, &TGlobal::CentroNome},
        {"TFrm_MesAnoLocacao", selecao::Faixa::Locacoes, "Locação - Inicial", "Locação - Final", "Locacao1",
         "Locacao2", "TFrm_ProcuraLocacoes", &TGlobal::LocacaoCodigo, &TGlobal::LocacaoNome},
        // The bond dialog keeps the cost-centre dialog's component names.
        {"TFrm_MesAnoVinculo", selecao::Faixa::Vinculos, "Vínculo - Inicial", "Vínculo - Final", "Centro1",
         "Centro2", "TFrm_ProcuraVinculos", &TGlobal::VinculoCodigo, &TGlobal::VinculoNome},
    };
    for (const Desenho& d : desenhos)
        if (qstrcmp(d.classe, className) == 0) return d;
    throw std::logic_error(std::string("no range dialog ") + className);
}

namespace {

// A display box for a name: it refuses typing and focus, so the keyboard passes over it. The width
// is a minimum, which lets the row's stretch widen it for long names.
QLineEdit* edicaoPrata(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumWidth(300);
    e->setStyleSheet(QStringLiteral("background-color: silver;"));
    return e;
}

}  // namespace

TFrm_MesAnoFaixa::TFrm_MesAnoFaixa(QWidget* owner, const char* className)
    : TFrm_MesAno(owner), desenho_(DesenhoDe(className)) {
    setObjectName(QLatin1String(className + 1));   // Frm_MesAnoCentro ...
    setStyleSheet(QString());                       // the plain face, not the month/year dialog's blue
    // The base constructor has already run and installed a grid layout, which the new rows are
    // added to. Removing the buttons from it does not delete them: they remain children of the
    // dialog and are placed again below the code fields.
    auto* grade = qobject_cast<QGridLayout*>(layout());
    grade->removeWidget(Botao_Visualizar);
    grade->removeWidget(Botao_Fechar);

    const int tamanho = selecao::TamanhoCodigo(desenho_.faixa);
    // The period list covers rows 0 to 3, so the range starts at row 4. The first label and fields
    // take rows 4 and 5, the last ones rows 6 and 7, and the buttons go to row 8.
    int linha = 4;
    for (const bool primeiro : {true, false}) {
        auto* rotulo = new QLabel(QString::fromUtf8(primeiro ? desenho_.rotuloInicio : desenho_.rotuloFim), this);
        rotulo->setObjectName(QLatin1String(primeiro ? "Label3" : "Label4"));
        auto* codigo = new QLineEdit(this);
        codigo->setObjectName(QLatin1String(primeiro ? "Inicio" : "Fim"));
        codigo->setMaxLength(tamanho);
        codigo->setFixedWidth(60);
        codigo->installEventFilter(this);
        ui::installKeyFilter(codigo, TeclaNumeroVirgula);   // digits and the comma only
        auto* botao = new QToolButton(this);
        botao->setObjectName(QLatin1String(primeiro ? "SpeedButton1" : "SpeedButton2"));
        botao->setText(QLatin1String(primeiro ? "&1" : "&2"));
        botao->setToolTip(QStringLiteral("Pesquisa"));
        botao->setFocusPolicy(Qt::NoFocus);
        // A lookup this build lacks cannot be opened.
        botao->setEnabled(ui::formAvailable(QLatin1String(desenho_.procura)));
        // The flag is captured by value because the loop variable is gone by the time of a click.
        connect(botao, &QToolButton::clicked, this,
                [this, primeiro] { ui::runGuarded(this, [this, primeiro] { SpeedButtonClick(primeiro); }); });
        QLineEdit* nome = edicaoPrata(this, primeiro ? desenho_.nome1 : desenho_.nome2);
        auto* campos = new QHBoxLayout;
        campos->addWidget(codigo);
        campos->addWidget(botao);
        campos->addWidget(nome, 1);
        grade->addWidget(rotulo, linha, 0, 1, 3);
        grade->addLayout(campos, linha + 1, 0, 1, 3);
        linha += 2;
        (primeiro ? Inicio : Fim) = codigo;
        (primeiro ? Nome1 : Nome2) = nome;
        (primeiro ? SpeedButton1 : SpeedButton2) = botao;
    }
    grade->addLayout(selecao::LinhaBotoes(Botao_Visualizar, Botao_Fechar), linha, 0, 1, 3);

    // Tab now leads from the month through both codes to the buttons, instead of from the month to
    // the list as the base class set it.
    setTabOrder(EMes, Inicio);
    setTabOrder(Inicio, Fim);
    setTabOrder(Fim, Botao_Visualizar);
    setTabOrder(Botao_Visualizar, Botao_Fechar);
    ui::installEnterMovesFocus(this);
}

bool TFrm_MesAnoFaixa::eventFilter(QObject* o, QEvent* e) {
    // Each departure from a code box can query the database, so the call is guarded to keep a
    // failure from escaping into Qt's event delivery. The month box is still handled by the base
    // filter called below.
    if ((o == Inicio || o == Fim) && e->type() == QEvent::FocusOut) {
        const bool primeiro = o == Inicio;
        ui::runGuarded(this, [this, primeiro] { CodigoExit(primeiro); });
    }
    return TFrm_MesAno::eventFilter(o, e);
}

// Writes back both the code as the rule returned it and its name, so the pair shown beside each
// other comes from the same reading.
void TFrm_MesAnoFaixa::CodigoExit(bool primeiro) {
    QLineEdit* codigo = primeiro ? Inicio : Fim;
    const selecao::CodigoFaixa c = selecao::SaiCodigo(ConexaoPrincipal(), desenho_.faixa, codigo->text());
    codigo->setText(c.codigo);
    (primeiro ? Nome1 : Nome2)->setText(c.nome);
}

void TFrm_MesAnoFaixa::SpeedButtonClick(bool primeiro) {
    TGlobal& g = Global();
    // The lookup answers through these global fields. Without clearing them, a code left by an
    // earlier search would pass for a new choice when the window is closed without one.
    g.*desenho_.codigoProcura = QString();
    g.*desenho_.nomeProcura = QString();
    // Owned here, so the lookup form is destroyed on each way out of the method and does not pile
    // up as a child of the dialog.
    std::unique_ptr<QDialog> d(ui::createForm(QLatin1String(desenho_.procura), this));
    if (!d) return;
    ui::showModal(d.get());
    if ((g.*desenho_.codigoProcura).isEmpty()) return;   // closed without a choice
    (primeiro ? Inicio : Fim)->setText(g.*desenho_.codigoProcura);
    (primeiro ? Nome1 : Nome2)->setText(g.*desenho_.nomeProcura);
}

bool TFrm_MesAnoFaixa::ConfereFaixa() {
    const selecao::LimitesFaixa l =
        selecao::LeFaixa(ConexaoPrincipal(), desenho_.faixa, Inicio->text(), Fim->text());
    // What is printed is what the boxes show: the codes filled, their names as stored.
    Inicio->setText(l.inicio.codigo);
    // The boxes are rewritten before the range is judged, so on a refusal the user already sees
    // the codes and names it was based on.
    Nome1->setText(l.inicio.nome);
    Fim->setText(l.fim.codigo);
    Nome2->setText(l.fim.nome);
    if (l.valida()) return true;
    dialogs().info(this, QStringLiteral("Atenção"), selecao::RecusaFaixa(desenho_.faixa), Dialogs::Icon::Warning);
    return false;
}

void TFrm_MesAnoFaixa::Botao_VisualizarClick() {
    // Starts as false so that a failure inside the guarded check, which never assigns it, also
    // stops the report.
    bool valida = false;
    ui::runGuarded(this, [this, &valida] { valida = ConfereFaixa(); });
    if (!valida) return;
    Visualiza([this] { return Executa(); });
}

selecao::Resultado TFrm_MesAnoFaixa::Executa() {
    TGlobal& g = Global();
    selecao::ExecucaoFaixa e;
    e.faixa = desenho_.faixa;
    e.tipo = g.TipoRelatorio;
    e.mes = EMes->text();
    e.ano = EAno->text();
    e.inicio = Inicio->text();
    e.fim = Fim->text();
    // Tested before the event lookup opens, so a wrong month is refused at once. Visualiza
    // recognises this exact message and puts the focus back on the month.
    if (!selecao::MesValido(e.mes)) {
        selecao::Resultado r;
        r.erro = selecao::kMensagemMesInvalido;
        return r;
    }
    // The kind may have no entry for this range, hence the null test; the run is then called
    // without an event, like a kind whose entry does not ask for one.
    const selecao::TipoFaixa* tipo = selecao::ProcuraTipoFaixa(e.faixa, e.tipo);
    std::unique_ptr<QDialog> eventos;   // freed once the report is made
    if (tipo && tipo->evento) {
        g.EventoCodigo = QString();
        g.EventoNome = QString();
        eventos.reset(ui::createForm(QStringLiteral("TFrm_ProcuraEventos"), this));
        if (!eventos) return {};
        ui::showModal(eventos.get());
        if (g.EventoCodigo.isEmpty()) return {};   // closed without a choice: no report, no message
        e.eventoCodigo = g.EventoCodigo;
        e.eventoNome = g.EventoNome;
    }
    return selecao::ExecutaFaixa(ConexaoPrincipal(), ContextoGlobal(), e);
}
