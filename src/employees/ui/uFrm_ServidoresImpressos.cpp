// The employee form's popup menus: the one-employee printouts, handed to
// their report forms as a checked request, the copy of another employee's
// data into a new one, and the copy of the period row's codes from another
// period.
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "employees/ImpressosServidor.h"
#include "employees/udmServidores.h"
#include "rules/Periodos.h"
#include "employees/ui/uFrm_ClonaDados.h"
#include "employees/ui/uFrm_Servidores.h"
#include "platform/text/ZeroFill.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormCatalog.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/LookupChoice.h"
#include "platform/ui/RecordSave.h"

using dataset::DataSet;
using impressos::Pergunta;

namespace {

// Edits that get PopupMenu2 on right-click. They are found by object name in buildMenus, so a
// renamed edit quietly loses the menu.
const char* const kEditsCodigo[] = {"C63J", "C64", "C65", "C66J", "C67", "C82J", "C83J", "C83", "C300", "C350"};

}  // namespace

// Builds both popups. The code edits must already exist as children of the form, because they are
// looked up here once and one created later gets no menu.
void TFrm_Servidores::buildMenus() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Parallel to impressos::itens(): entry i handles item i, and the same position is the number
    // each handler passes to imprime. A new or moved item needs the matching change in both
    // places, and the list may not outgrow this array, which is read without a bounds check.
    void (TFrm_Servidores::*const handlers[])() = {
        &TFrm_Servidores::Holerite1Click, &TFrm_Servidores::CTDCertidodeTempodeServio1Click,
        &TFrm_Servidores::FichaFinanceira1Click, &TFrm_Servidores::FichaFinanceiraB1Click,
        &TFrm_Servidores::ResumoGeral1Click};
    const auto& itens = impressos::itens();
    for (size_t i = 0; i < itens.size(); ++i) {
        QAction* a = PopupMenu1->addAction(QString::fromUtf8(itens[i].legenda));
        // The object name is the key by which the aboutToShow handler finds the action again.
        a->setObjectName(QString::fromLatin1(itens[i].nome));
        // Copied so that the lambda holds the member pointer itself; the handlers array is gone
        // once this method returns.
        auto h = handlers[i];
        connect(a, &QAction::triggered, this, [this, h] { ui::runGuarded(this, [&] { (this->*h)(); }); });
    }
    // An item whose report form this build lacks is shown disabled; the menu is built each time it opens.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] {
        for (const auto& item : impressos::itens())
            if (auto* a = PopupMenu1->findChild<QAction*>(QString::fromLatin1(item.nome)))
                a->setEnabled(ui::isReport(QString::fromLatin1(item.classe)));
        if (auto* a = PopupMenu1->findChild<QAction*>(QStringLiteral("ClonardadosdeServidorAntigo1")))
            a->setEnabled(ui::formAvailable(QStringLiteral("TFrm_ClonaDados")));
    });
    // Sets the same state once at build time, so the actions are right even before the menu is
    // first opened.
    for (const auto& item : impressos::itens())
        if (auto* a = PopupMenu1->findChild<QAction*>(QString::fromLatin1(item.nome)))
            a->setEnabled(ui::isReport(QString::fromLatin1(item.classe)));
    QAction* clona = PopupMenu1->addAction(QStringLiteral("Clonar dados de Servidor Antigo"));
    clona->setObjectName(QStringLiteral("ClonardadosdeServidorAntigo1"));
    clona->setEnabled(ui::formAvailable(QStringLiteral("TFrm_ClonaDados")));
    connect(clona, &QAction::triggered, this,
            [this] { ui::runGuarded(this, [this] { ClonardadosdeServidorAntigo1Click(); }); });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    QAction* busca = PopupMenu2->addAction(QStringLiteral("Busca dados de determinada folha"));
    busca->setObjectName(QStringLiteral("Buscadadosdedeterminadafolha1"));
    connect(busca, &QAction::triggered, this,
            [this] { ui::runGuarded(this, [this] { Buscadadosdedeterminadafolha1Click(); }); });
    for (const char* nome : kEditsCodigo) {
        auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome));
        if (!e) continue;
        // With this policy the edit emits customContextMenuRequested instead of showing its
        // standard menu, and the form's contextMenuEvent does not open PopupMenu1 over it.
        e->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(e, &QWidget::customContextMenuRequested, this,
                [this, e](const QPoint& p) { PopupMenu2->exec(e->mapToGlobal(p)); });
    }
}

void TFrm_Servidores::contextMenuEvent(QContextMenuEvent* e) {
    PopupMenu1->exec(e->globalPos());
}

void TFrm_Servidores::Holerite1Click() { imprime(0); }
void TFrm_Servidores::CTDCertidodeTempodeServio1Click() { imprime(1); }
void TFrm_Servidores::FichaFinanceira1Click() { imprime(2); }
void TFrm_Servidores::FichaFinanceiraB1Click() { imprime(3); }
void TFrm_Servidores::ResumoGeral1Click() { imprime(4); }

// Takes a position in impressos::itens(), asks for a period if the item wants one, and opens the
// report only when every check has passed. Each refusal or cancelled prompt returns before
// anything is opened.
void TFrm_Servidores::imprime(int indice) {
    const impressos::Item& item = impressos::itens().at(size_t(indice));
    const QString classe = QString::fromLatin1(item.classe);
    // Repeated here although the menu disables such items, since the public handlers can also be
    // called without the menu.
    if (!ui::isReport(classe)) return;
    const DataSet& m = dm().cdsMensal();
    if (m.isEditing()) {
        ui::inform(this, QStringLiteral("Conclua Digitação !"));
        return;
    }
    const TGlobal& g = Global();
    impressos::Pedido p;
    p.classe = classe;
    p.idServidor = dados().fieldByName(QStringLiteral("IDSERVIDOR")).asString();
    p.servidor = dados().fieldByName(QStringLiteral("SERVIDOR")).asString();
    p.mes = g.MesFolha;
    p.ano = g.AnoFolha;
    // Stays the working month even when the answers below replace p.mes and p.ano.
    p.mesFolha = g.MesFolha;
    if (item.pergunta != Pergunta::Nenhuma) {
        // Suggested answers: with working period 07/2024, a MesAno item proposes 07 and 2024,
        // while the other kinds propose 01 and 2024 as the starting month.
        QString mes = item.pergunta == Pergunta::MesAno ? g.MesFolha : QStringLiteral("01");
        QString ano = g.AnoFolha;
        const QString rotuloMes =
            item.pergunta == Pergunta::MesAno ? QStringLiteral("Informe Mês") : QStringLiteral("Informe Mês Inicial");
        if (!dialogs().input(this, QStringLiteral("Atenção"), rotuloMes, mes)) return;
        if (!dialogs().input(this, QStringLiteral("Atenção"), QStringLiteral("Informe Ano"), ano)) return;
        // Padded before the check, so that recusa judges the same text the report receives: a
        // typed 3 goes on as 03.
        p.mes = codes::zeroFill(mes, 2);
        p.ano = codes::zeroFill(ano, 4);
        if (const QString recusa = impressos::recusa(p.mes, p.ano, item.ultimoMes); !recusa.isEmpty()) {
            ui::inform(this, recusa);
            return;
        }
    }
    ui::ReportRequest pedido;
    pedido.parameters = impressos::parametros(p);
    ui::openReport(classe, this, pedido);
}

// Overwrites code fields of the period row being edited with those of the period asked for. It
// only changes the row in memory and does not post it, hence the demand for edit mode first.
void TFrm_Servidores::Buscadadosdedeterminadafolha1Click() {
    DataSet& m = dm().cdsMensal();
    if (!m.isEditing()) {
        ui::inform(this, QStringLiteral("clique em alterar !"));
        return;
    }
    const TGlobal& g = Global();
    QString mes = g.MesFolha;
    QString ano = g.AnoFolha;
    if (!dialogs().input(this, QStringLiteral("Atenção"), QStringLiteral("Informe Mês"), mes)) return;
    if (!dialogs().input(this, QStringLiteral("Atenção"), QStringLiteral("Informe Ano"), ano)) return;
    mes = codes::zeroFill(mes, 2);
    ano = codes::zeroFill(ano, 4);
    switch (regras::Competencia::Confere(mes, ano)) {
    case regras::Competencia::Recusa::Mes: ui::inform(this, regras::kMensagemMesInvalido); return;
    case regras::Competencia::Recusa::Ano: ui::inform(this, regras::kMensagemAnoInvalido); return;
    case regras::Competencia::Recusa::Nenhuma: break;
    }
    // Empty when the employee has no row in that period; it is tested before being dereferenced,
    // and up to here no field has been touched.
    const auto codigos = dm().CodigosDoPeriodo(mes, ano);
    if (!codigos) {
        ui::inform(this, QStringLiteral("Atenção, servidor sem folha em %1/%2.").arg(mes, ano));
        return;
    }
    // Only the returned columns are replaced, each padded to four digits, so 12 is stored as 0012.
    for (const auto& [coluna, valor] : *codigos) m.fieldByName(coluna).setAsString(codes::zeroFill(valor, 4));
}

void TFrm_Servidores::ClonardadosdeServidorAntigo1Click() {
    if (!empregadoEditando()) {
        ui::inform(this, QStringLiteral("Atenção, procedimento só é autorizado na inclusão"));
        return;
    }
    DataSet& s = dados();
    // Must precede the test below, so that a name typed but not yet passed to the record still
    // counts as existing data.
    s.updateRecord();
    if (!s.fieldByName(QStringLiteral("SERVIDOR")).asString().isEmpty()) {
        ui::inform(this, QStringLiteral("Atenção, informações já existentes"));
        return;
    }
    TGlobal& g = Global();
    // The code is cleared first, so that a choice left from an earlier search is not taken as the
    // source when this one is closed without choosing.
    const QString origem = ui::chooseFromLookup(
        QStringLiteral("TFrm_ProcuraServidor"), this, [&g] { g.ServidorCodigo.clear(); },
        [&g] { return g.ServidorCodigo; });
    if (origem.isEmpty()) {
        ui::inform(this, QStringLiteral("Clonagem cancelada!"));
        return;
    }
    // The save runs whatever happened in the dialog: its checks decide what
    // the copy left, and it writes the employee in one transaction or not at all.
    try {
        ui::createShowFree<TFrm_ClonaDados>(Frm_ClonaDados, this,
                                            [&](TFrm_ClonaDados& f) { f.Abre(origem, g.MesFolha, g.AnoFolha); });
    } catch (...) {
        // The save runs before the error is passed on. Should the save itself throw, its exception
        // leaves this method in place of the first one.
        Botao_SalvarClick();
        throw;
    }
    Botao_SalvarClick();
}
