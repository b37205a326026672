/*
 * Extends the shared event posting form with a first and a last location, and posts the event to
 * the employees between them. The constructor adds its rows below those the base class has laid
 * out. On a click the base class runs its checks, calls confereDepois for the locations and then
 * executa, which completes the posting with the working period and passes it to
 * procedimentos::LancaEvento. A context menu resets the fields.
 */
#include "payroll/ui/uFrm_GeraRubricaComplementar.h"

#include <QLabel>
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QToolButton>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "payroll/ui/ProcedimentosUi.h"
#include "platform/ui/FormOpener.h"

using namespace procedimentos_ui;

TFrm_GeraRubricaComplementar* Frm_GeraRubricaComplementar = nullptr;

TFrm_GeraRubricaComplementar::TFrm_GeraRubricaComplementar(QWidget* owner)
    : TFrm_LancamentoEvento(owner, QStringLiteral("Frm_GeraRubricaComplementar"),
                            QString::fromUtf8("Gera Evento Complementar"),
                            QString::fromUtf8("Gerar Rubrica Complementar")) {
    QGridLayout* g = grade();
    // The base constructor has filled rows 0 to 11, so rowCount() gives 12: the first location
    // takes rows 12 and 13, the last one rows 14 and 15. A row added to the base grid moves these
    // down by itself.
    int linha = g->rowCount();
    g->addWidget(rotulo(this, "Label15", QString::fromUtf8("Locação Inicial")), linha++, 0);
    Campo15 = campo(this, "Campo15", {}, true);
    Campo16 = campo(this, "Campo16", {}, true);
    auto* inicial = botaoRapido(this, "SpeedButton13", QStringLiteral("..."));
    g->addWidget(Campo15, linha, 0);
    g->addWidget(Campo16, linha, 1, 1, 3);
    g->addWidget(inicial, linha++, 4);
    g->addWidget(rotulo(this, "Label17", QString::fromUtf8("Locação Final")), linha++, 0);
    Campo17 = campo(this, "Campo17", {}, true);
    Campo18 = campo(this, "Campo18", {}, true);
    auto* final = botaoRapido(this, "SpeedButton14", QStringLiteral("..."));
    g->addWidget(Campo17, linha, 0);
    g->addWidget(Campo18, linha, 1, 1, 3);
    g->addWidget(final, linha++, 4);
    connect(inicial, &QToolButton::clicked, this, [this] { ui::runGuarded(this, [this] { ProcuraLocacao(false); }); });
    connect(final, &QToolButton::clicked, this, [this] { ui::runGuarded(this, [this] { ProcuraLocacao(true); }); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Limpatudo1 = PopupMenu1->addAction(QStringLiteral("Limpa tudo"));
    Limpatudo1->setObjectName(QStringLiteral("Limpatudo1"));
    connect(Limpatudo1, &QAction::triggered, this, [this] { Limpatudo1Click(); });

    // This form has no period or installment fields of its own, so the focus goes from the year of
    // the base straight to the password.
    setTabOrder(Campo13, Campo14);
    setTabOrder(Campo14, L_Mes);
    setTabOrder(L_Mes, L_Ano);
    setTabOrder(L_Ano, Senha);
    setTabOrder(Senha, Botao_Imprimir);
    setTabOrder(Botao_Imprimir, Botao_Fechar);
}

TFrm_GeraRubricaComplementar::~TFrm_GeraRubricaComplementar() {
    if (Frm_GeraRubricaComplementar == this) Frm_GeraRubricaComplementar = nullptr;
}

// popup() returns at once while the menu is still open; that works because the menu is a child of
// the form and not a local object.
void TFrm_GeraRubricaComplementar::contextMenuEvent(QContextMenuEvent* e) { PopupMenu1->popup(e->globalPos()); }

void TFrm_GeraRubricaComplementar::Limpatudo1Click() {
    for (int slot = 0; slot < 6; ++slot) {
        // "0" and not an empty text marks a free slot: the checks in Botao_ImprimirClick compare
        // the base codes with it.
        codigos_[slot]->setText(QStringLiteral("0"));
        nomes_[slot]->clear();
    }
    Campo13->setText(QStringLiteral("0"));
    Campo14->setText(QStringLiteral("0"));
    for (QLineEdit* e : {Campo15, Campo16, Campo17, Campo18}) e->clear();
}

void TFrm_GeraRubricaComplementar::ProcuraLocacao(bool final) {
    TGlobal& g = Global();
    // One search serves both ends of the range. The flag is copied into the callback and decides
    // which pair of fields gets the code and the name.
    Procura(
        this, QStringLiteral("TFrm_ProcuraLocacoes"), [&g] { g.LocacaoCodigo.clear(); }, [&g] { return g.LocacaoCodigo; },
        [&, final](const QString& codigo) {
            (final ? Campo17 : Campo15)->setText(codigo);
            (final ? Campo18 : Campo16)->setText(g.LocacaoNome);
        });
}

bool TFrm_GeraRubricaComplementar::confereDepois() {
    // The names are tested, not the codes; ProcuraLocacao fills both together, so an empty name
    // means that end of the range was not chosen.
    if (Campo16->text().isEmpty() || Campo18->text().isEmpty())
        return recusa(Campo15, QString::fromUtf8("Atenção, informe Locações Inicial e Final"));
    return true;
}

procedimentos::ResultadoLancamento TFrm_GeraRubricaComplementar::executa(procedimentos::Lancamento& l) {
    const TGlobal& g = Global();
    l.mes = g.MesFolha;
    l.ano = g.AnoFolha;
    // Installment 1 of 1: the event is posted for the working month alone.
    l.prazo = 1;
    l.prazoTotal = 1;
    l.padroes = true;
    QProgressBar* gauge = Gauge1;
    // No employee filter is given, just the two location codes. The maximum is set before the
    // value because QProgressBar ignores a value outside its range; progress 3 of 40 would be lost
    // on a bar that still ends at 1.
    return procedimentos::LancaEvento(ConexaoPrincipal(), l, {std::nullopt, Campo15->text(), Campo17->text()},
                                      [gauge](int feito, int total) {
                                          gauge->setMaximum(std::max(1, total));
                                          gauge->setValue(feito);
                                      });
}
