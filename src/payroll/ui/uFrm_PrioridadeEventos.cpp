/*
 * Dialog that runs one password-protected update of the event priorities and then lists the
 * events. The constructor lays out the controls and an empty grid whose columns come from
 * procedimentos::ColunasDosEventos. Botao_AtualizaClick checks the password, collects the system
 * events from the schema, hands them to AjustaPrioridades with the check box state, and reloads
 * the grid through mostraEventos before it reports the outcome. The database work is left to the
 * procedimentos functions, on the connection of ConexaoPrincipal.
 */
#include "payroll/ui/uFrm_PrioridadeEventos.h"

#include <QLabel>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/Guardas.h"
#include "core/schema/Schema.h"
#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "payroll/Procedimentos.h"
#include "payroll/ui/ProcedimentosUi.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FormOpener.h"

using namespace procedimentos_ui;

TFrm_PrioridadeEventos* Frm_PrioridadeEventos = nullptr;

TFrm_PrioridadeEventos::TFrm_PrioridadeEventos(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Frm_PrioridadeEventos"));
    setWindowTitle(QStringLiteral("Frm_PrioridadeEventos"));
    setModal(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, ui::skyBlue());
    setPalette(p);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    Senha = senha(this, true);
    auto* linha = new QHBoxLayout;
    linha->addWidget(rotulo(this, "Label1", QStringLiteral("Senha")));
    linha->addWidget(Senha);
    layout->addLayout(linha);
    CheckBox1 = new QCheckBox(QString::fromUtf8("Támbem Refazer Cadastro de Eventos Originais"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    layout->addWidget(CheckBox1);
    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // With no edit triggers and no focus the grid is display only: nothing typed in it could reach
    // the database.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setFocusPolicy(Qt::NoFocus);
    // The column count is fixed here and mostraEventos loops over it, so ColunasDosEventos and the
    // fields of LeEventos must keep the same order.
    DBGrid1->setColumnCount(int(procedimentos::ColunasDosEventos().size()));
    DBGrid1->setHorizontalHeaderLabels(procedimentos::ColunasDosEventos());
    ui::fitTitles(*DBGrid1);
    DBGrid1->verticalHeader()->hide();
    layout->addWidget(DBGrid1, 1);
    Gauge1 = gauge(this, QColor(0, 0, 255));
    layout->addWidget(Gauge1);
    Botao_Atualiza = botao(this, "Botao_Atualiza", QStringLiteral("&Atualizar      "));
    Botao_Fechar = botao(this, "Botao_Fechar", QStringLiteral("&Fechar     "));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Botao_Atualiza);
    botoes->addWidget(Botao_Fechar);
    layout->addLayout(botoes);
    connect(Botao_Atualiza, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_AtualizaClick(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, [this] { Botao_FecharClick(); });
    ui::installEnterMovesFocus(this);
}

TFrm_PrioridadeEventos::~TFrm_PrioridadeEventos() {
    // The global is cleared only when it points at this instance, so destroying another dialog of
    // the class leaves it intact.
    if (Frm_PrioridadeEventos == this) Frm_PrioridadeEventos = nullptr;
}

void TFrm_PrioridadeEventos::Botao_FecharClick() { close(); }

void TFrm_PrioridadeEventos::Botao_AtualizaClick() {
    const TGlobal& g = Global();
    // The password is read at each click, before any other work; a mismatch returns with the grid
    // and the gauge as they were.
    if (!ConfereSenhaSupervisor(Senha->text())) {
        dialogs().info(this, g.TituloSistema, QString::fromUtf8("Atenção, procedimento cancelado! Senha não confere."));
        return;
    }
    // The list is built whether or not CheckBox1 is ticked; the flag goes beside it in the call
    // below.
    std::vector<procedimentos::SistemaEvento> sistema;
    for (const schema::SystemEvent& e : schema::systemEvents())
        sistema.push_back({QString::fromLatin1(e.code), QString::fromUtf8(e.name), QString::fromLatin1(e.type)});
    // The update is a single call without progress steps, so the gauge has just two states: 0
    // before it and 1 after it.
    Gauge1->setMaximum(1);
    Gauge1->setValue(0);
    const procedimentos::ResultadoPrioridades r =
        procedimentos::AjustaPrioridades(ConexaoPrincipal(), CheckBox1->isChecked(), sistema);
    Gauge1->setValue(1);
    // The grid is reloaded whatever the outcome, so behind the message it shows what the database
    // holds now. Only the icon depends on r.desfecho.
    mostraEventos();
    dialogs().info(this, g.TituloSistema, procedimentos::MensagemPrioridades(r),
                   r.desfecho == procedimentos::Desfecho::Concluido ? Dialogs::Icon::Information
                                                                     : Dialogs::Icon::Warning);
}

// The rows are read before the old ones are dropped, so if LeEventos throws, the previous list
// stays. QStringList::value gives an empty string past the end, so a row with fewer fields than
// columns gets blank cells. The table owns the items and deletes them when the row count goes to
// 0.
void TFrm_PrioridadeEventos::mostraEventos() {
    const std::vector<QStringList> eventos = procedimentos::LeEventos(ConexaoPrincipal());
    DBGrid1->setRowCount(0);
    for (const QStringList& evento : eventos) {
        const int linha = DBGrid1->rowCount();
        DBGrid1->insertRow(linha);
        for (int c = 0; c < DBGrid1->columnCount(); ++c) DBGrid1->setItem(linha, c, new QTableWidgetItem(evento.value(c)));
    }
}
