/*
 * Builds and drives the dialog that generates a SEFIP file, for both the monthly and the
 * thirteenth-salary form, told apart by the class name given to the constructor. Showing the
 * dialog loads month, year and units from the global state; the clerk's choices are then gathered
 * into one request, passed to the generator, and its result comes back as grid rows, a message and
 * possibly a date edit to focus. The projection percentage also lives in the global state, so it
 * must be set after the dialog is shown. Handlers run under a guard, so an error in one ends at
 * that guard.
 */
#include "statutory/ui/uFrm_GeraSEFIP.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "platform/report/Rows.h"
#include "platform/text/ZeroFill.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LookupChoice.h"
#include "platform/ui/ProcedureControls.h"
#include "registries/ui/uFrm_Procura.h"
#include "statutory/SelecaoSefip.h"
#include "statutory/ui/uFrm_GerarSEFIP_Novo.h"

// Points to the live monthly dialog; the constructor sets it and the destructor clears it. The
// thirteenth-salary dialog uses the other pointer.
TFrm_SEFIP* Frm_GerarSEFIP = nullptr;

namespace {

const QString kDataInvalida = QStringLiteral("Data Inválida!");

// The first item starts selected. For Campo1 and Campo2 that is a "1 - ..." item, which agrees
// with their date rows starting hidden.
QComboBox* lista(QWidget* pai, const char* nome, const QStringList& itens) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    c->setCurrentIndex(0);
    return c;
}

// The mask leaves its slashes in text() even when nothing is typed, so emptiness has to be tested
// on the digits, as dataExit does. The edit starts hidden until Campo1Exit or Campo2Exit shows it.
QLineEdit* edicaoData(QWidget* pai, const char* nome) {
    QLineEdit* e = ui::namedEdit(pai, nome);
    e->setInputMask(QStringLiteral("99/99/9999"));
    e->setMaximumWidth(110);
    e->setVisible(false);
    return e;
}

// The code edits take digits only, typed or pasted: a code reaches the
// statements as a bound value, never as text of theirs.
QLineEdit* codigo(QWidget* pai, const char* nome) {
    QLineEdit* e = ui::namedEdit(pai, nome, {}, false, 4);
    e->setMaximumWidth(70);
    ui::installKeyFilter(e, TeclaSomenteNumero);
    // textEdited fires for the user's edits and not for setText, so the correction below does not
    // call this handler again. Pasting "1a2" leaves "12".
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString d = SomenteNumeros(t);
        if (d != t) e->setText(d.left(4));
    });
    return e;
}

// The grid shows the selection's columns as the clerk knows them.
const QStringList kColunasGrade = {"IDSERVIDOR",   "MES",         "ANO",
                                   "SEFIP",        "SERVIDOR",    "PISPASEP",
                                   "D_ADMISSAO",   "CATEGORIA_SEFIP", "CARTEIRA_PROFISSIONAL",
                                   "CARTEIRA_SERIE", "D_NASCIMENTO", "OCORRENCIA",
                                   "CBO"};

}  // namespace

// Only the exact name "TFrm_GerarSEFIP_Novo" selects the thirteenth-salary run; another name gives
// the monthly one. decimo_ later decides which global pointer is used and what pedido() asks for.
TFrm_SEFIP::TFrm_SEFIP(QWidget* owner, const char* className)
    : QDialog(owner), decimo_(QLatin1String(className) == QLatin1String("TFrm_GerarSEFIP_Novo")) {
    setObjectName(QString::fromLatin1(className));
    setWindowTitle(QStringLiteral("Gerar Arquivo SEFIP"));
    setModal(true);
    (decimo_ ? Frm_GerarSEFIP_Novo : Frm_GerarSEFIP) = this;
    auto* layout = new QVBoxLayout(this);

    auto* escolhas = new QGridLayout;
    // Current grid row: a label is placed at linha and its field at linha++, so the pair shares a
    // row and the next pair moves down.
    int linha = 0;
    auto rotulo = [&](const char* nome, const QString& texto) { return ui::namedLabel(this, nome, texto); };
    escolhas->addWidget(rotulo("Label1", QStringLiteral("Mês/Ano")), linha, 0);
    MES_ANO = ui::namedEdit(this, "MES_ANO", {}, true);
    MES_ANO->setMaximumWidth(90);
    escolhas->addWidget(MES_ANO, linha++, 1);

    escolhas->addWidget(rotulo("Label2", QStringLiteral("Indicador de Recolhimento FGTS")), linha, 0);
    Campo1 = lista(this, "Campo1", {QStringLiteral("1 - GRF no prazo"), QStringLiteral("2 - GRF em atraso"),
                                    QStringLiteral("3 - GRF em atraso - Ação Fiscal")});
    escolhas->addWidget(Campo1, linha++, 1);
    escolhas->addWidget(rotulo("Label3", QStringLiteral("Modalidade do Arquivo")), linha, 0);
    // pedido() passes on the whole text of the chosen item, leading blanks included, so rewording
    // an item changes what the generator receives.
    Campo3 = lista(this, "Campo3",
                   {QStringLiteral("   - Branco - Recolhimento ao FGTS e Declaração à Previdência"),
                    QStringLiteral("1 - Declaração ao FGTS e à Previdência"),
                    QStringLiteral("9 - Confirmação Informações anteriores - Rec/Decl ao FGTS e Decl à Previdência ")});
    escolhas->addWidget(Campo3, linha++, 1);
    L_DataFGTS = rotulo("L_DataFGTS", QStringLiteral("Data para recolhimento do FGTS"));
    L_DataFGTS->setVisible(false);
    Data_FGTS = edicaoData(this, "Data_FGTS");
    escolhas->addWidget(L_DataFGTS, linha, 0);
    escolhas->addWidget(Data_FGTS, linha++, 1);
    escolhas->addWidget(rotulo("Label4", QStringLiteral("Indicador de Recolhimento Previdência Social")), linha, 0);
    Campo2 = lista(this, "Campo2",
                   {QStringLiteral("1 - No prazo"), QStringLiteral("2 - Em atraso"), QStringLiteral("3 - Não gera GPS")});
    escolhas->addWidget(Campo2, linha++, 1);
    L_DataPrevidencia = rotulo("L_DataPrevidencia", QStringLiteral("Data para recolhimento do Previdência Social"));
    L_DataPrevidencia->setVisible(false);
    Data_Previdencia = edicaoData(this, "Data_Previdencia");
    escolhas->addWidget(L_DataPrevidencia, linha, 0);
    escolhas->addWidget(Data_Previdencia, linha++, 1);
    escolhas->setColumnStretch(2, 1);
    layout->addLayout(escolhas);

    auto* meio = new QHBoxLayout;
    auto* GroupBox1 = new QGroupBox(QStringLiteral(" Selecione Vínculo "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* vinculos = new QGridLayout(GroupBox1);
    // Holds the addresses of the member pointers, so the loop below can assign R0 to R6
    // themselves. The order must match textos, and pedido() relies on Rn standing for bond n.
    QRadioButton** radios[] = {&R0, &R1, &R2, &R3, &R4, &R5, &R6};
    const char* textos[] = {"Geral", "1 - Efetivo", "2 - Comissionado", "3 - Contratado", "4 - Aposentado",
                            "5 - Pensionista", "6 - Eletivo"};
    for (int i = 0; i < 7; ++i) {
        *radios[i] = new QRadioButton(QString::fromUtf8(textos[i]), GroupBox1);
        (*radios[i])->setObjectName(QStringLiteral("R%1").arg(i));
        // Fills four rows per column: R0 to R3 go in column 0 and R4 to R6 in column 1, so R5
        // lands in row 1, column 1.
        vinculos->addWidget(*radios[i], i % 4, i / 4);
    }
    R0->setChecked(true);
    meio->addWidget(GroupBox1);

    auto* filtros = new QGridLayout;
    filtros->addWidget(rotulo("Label5", QStringLiteral("Locação - Inicial")), 0, 0);
    Inicio = codigo(this, "Inicio");
    SpeedButton1 = ui::namedToolButton(this, "SpeedButton1", QStringLiteral("&1"), QStringLiteral("Pesquisa"));
    Locacao1 = ui::namedEdit(this, "Locacao1", {}, true);
    filtros->addWidget(Inicio, 0, 1);
    filtros->addWidget(SpeedButton1, 0, 2);
    filtros->addWidget(Locacao1, 0, 3);
    filtros->addWidget(rotulo("Label6", QStringLiteral("Locação - Final")), 1, 0);
    Fim = codigo(this, "Fim");
    SpeedButton2 = ui::namedToolButton(this, "SpeedButton2", QStringLiteral("&2"), QStringLiteral("Pesquisa"));
    Locacao2 = ui::namedEdit(this, "Locacao2", {}, true);
    filtros->addWidget(Fim, 1, 1);
    filtros->addWidget(SpeedButton2, 1, 2);
    filtros->addWidget(Locacao2, 1, 3);
    filtros->addWidget(rotulo("Label7", QStringLiteral("Escolha Unidade Autônoma para Transmissão")), 2, 0);
    // Left empty here; showEvent fills it, because the unit list is read from the global state at
    // that time.
    ComboUnidadeA = new QComboBox(this);
    ComboUnidadeA->setObjectName(QStringLiteral("ComboUnidadeA"));
    filtros->addWidget(ComboUnidadeA, 2, 1, 1, 3);
    filtros->addWidget(rotulo("Label8", QStringLiteral("Grupo de Centros de Custos")), 3, 0);
    GCentro = codigo(this, "GCentro");
    SpeedButton3 = ui::namedToolButton(this, "SpeedButton3", QStringLiteral("&3"), QStringLiteral("Pesquisa"));
    GCentro2 = ui::namedEdit(this, "GCentro2", {}, true);
    filtros->addWidget(GCentro, 3, 1);
    filtros->addWidget(SpeedButton3, 3, 2);
    filtros->addWidget(GCentro2, 3, 3);
    filtros->setColumnStretch(3, 1);
    meio->addLayout(filtros, 1);
    layout->addLayout(meio);

    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    // Titles and cells both follow kColunasGrade: mostraSelecao looks each cell up by the same
    // string shown as its title, so renaming an entry also changes the field that is read.
    DBGrid1->setColumnCount(int(kColunasGrade.size()));
    DBGrid1->setHorizontalHeaderLabels(kColunasGrade);
    ui::fitTitles(*DBGrid1);
    layout->addWidget(DBGrid1, 1);

    auto* botoes = new QHBoxLayout;
    Botao_Gerar = ui::namedButton(this, "Botao_Gerar", QStringLiteral("Gerar Arquivo SEFIP"));
    Botao_Fechar = ui::namedButton(this, "Botao_Fechar", QStringLiteral("&Fechar"));
    botoes->addStretch();
    botoes->addWidget(Botao_Gerar);
    botoes->addWidget(Botao_Fechar);
    layout->addLayout(botoes);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PercentualSEFIP1 = PopupMenu1->addAction(QStringLiteral("Percentual SEFIP para PROJEÇÃO"));
    PercentualSEFIP1->setObjectName(QStringLiteral("PercentualSEFIP1"));
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the position relative to the dialog, while popup() needs screen
    // coordinates.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

    // Connects a signal to a member handler through the error guard. The handler pointer is
    // captured by value because the connection outlives this constructor; signal arguments such as
    // the combo index are dropped.
    auto liga = [this](auto* emissor, auto sinal, void (TFrm_SEFIP::*handler)()) {
        connect(emissor, sinal, this, [this, handler] { ui::runGuarded(this, [&] { (this->*handler)(); }); });
    };
    // activated also fires when the clerk picks the same item again, and currentIndexChanged when
    // code changes the index. One choice can therefore run the handler twice, which is harmless
    // because it only sets visibility from the current text.
    liga(Campo1, &QComboBox::activated, &TFrm_SEFIP::Campo1Exit);
    liga(Campo2, &QComboBox::activated, &TFrm_SEFIP::Campo2Exit);
    liga(Campo1, &QComboBox::currentIndexChanged, &TFrm_SEFIP::Campo1Exit);
    liga(Campo2, &QComboBox::currentIndexChanged, &TFrm_SEFIP::Campo2Exit);
    liga(SpeedButton1, &QToolButton::clicked, &TFrm_SEFIP::SpeedButton1Click);
    liga(SpeedButton2, &QToolButton::clicked, &TFrm_SEFIP::SpeedButton2Click);
    liga(SpeedButton3, &QToolButton::clicked, &TFrm_SEFIP::SpeedButton3Click);
    liga(PercentualSEFIP1, &QAction::triggered, &TFrm_SEFIP::PercentualSEFIP1Click);
    liga(Botao_Gerar, &QPushButton::clicked, &TFrm_SEFIP::Botao_GerarClick);
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::reject);
    // The exit handlers depend on this filter. Another edit needing one must be added both here
    // and in eventFilter.
    for (QLineEdit* e : {Data_FGTS, Data_Previdencia, Inicio, Fim, GCentro}) e->installEventFilter(this);
    ui::installEnterMovesFocus(this);
    resize(1000, 640);
}

// Clears the global pointer only while it still refers to this dialog; a later instance of the
// same form may have taken it over, and that one must stay reachable.
TFrm_SEFIP::~TFrm_SEFIP() {
    TFrm_SEFIP*& global = decimo_ ? Frm_GerarSEFIP_Novo : Frm_GerarSEFIP;
    if (global == this) global = nullptr;
}

// Each show event starts afresh: the percentage returns to 100 and the unit choice to the blank
// first item, which stands for the whole organisation. A percentage set earlier is thus not
// carried into a new showing.
void TFrm_SEFIP::showEvent(QShowEvent* event) {
    TGlobal& g = Global();
    MES_ANO->setText(g.MesFolha + QLatin1Char('/') + g.AnoFolha);
    g.PercentualSEFIP = 100;
    ComboUnidadeA->clear();
    ComboUnidadeA->addItem(QString());
    // ListaUnidades is optional; without it the combo offers only the blank item.
    if (g.ListaUnidades) ComboUnidadeA->addItems(*g.ListaUnidades);
    ComboUnidadeA->setCurrentIndex(0);
    QDialog::showEvent(event);
}

// Runs the matching exit handler when an edit loses focus, then passes the event to the base
// class, so the edit still gets its own focus-out processing.
bool TFrm_SEFIP::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == Data_FGTS) ui::runGuarded(this, [this] { Data_FGTSExit(); });
        else if (watched == Data_Previdencia) ui::runGuarded(this, [this] { Data_PrevidenciaExit(); });
        else if (watched == Inicio) ui::runGuarded(this, [this] { InicioExit(); });
        else if (watched == Fim) ui::runGuarded(this, [this] { FimExit(); });
        else if (watched == GCentro) ui::runGuarded(this, [this] { GCentroExit(); });
    }
    return QDialog::eventFilter(watched, event);
}

void TFrm_SEFIP::aviso(const QString& texto) { dialogs().info(this, Global().TituloSistema, texto); }

// Shows the FGTS date unless the chosen item begins with "1": "2 - GRF em atraso" shows it, "1 -
// GRF no prazo" hides it. Hiding does not clear the edit, and pedido() reads its text either way.
void TFrm_SEFIP::Campo1Exit() {
    const bool mostra = !Campo1->currentText().startsWith(QLatin1Char('1'));
    L_DataFGTS->setVisible(mostra);
    Data_FGTS->setVisible(mostra);
}

void TFrm_SEFIP::Campo2Exit() {
    const bool mostra = !Campo2->currentText().startsWith(QLatin1Char('1'));
    L_DataPrevidencia->setVisible(mostra);
    Data_Previdencia->setVisible(mostra);
}

// Checks a date on leaving its edit. A real date is written back as dd/MM/yyyy; an impossible one
// such as 31/02/2024 brings a message and returns the focus, with the typed text kept for
// correction.
void TFrm_SEFIP::dataExit(QLineEdit* edit) {
    // An untouched mask is no date yet: the clerk may pass by it.
    if (SomenteNumeros(edit->text()).isEmpty()) return;
    const QDate d = QDate::fromString(edit->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) {
        aviso(kDataInvalida);
        edit->setFocus();
        return;
    }
    edit->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
}

void TFrm_SEFIP::Data_FGTSExit() { dataExit(Data_FGTS); }
void TFrm_SEFIP::Data_PrevidenciaExit() { dataExit(Data_Previdencia); }

// Normalises a code before looking it up, so that the edit shows the very value searched for: "12"
// becomes "0012". The name edit is emptied when no row has that code.
void TFrm_SEFIP::codigoExit(QLineEdit* edit, QLineEdit* nome, bool grupo) {
    const QString c = codes::zeroFill(SomenteNumeros(edit->text()), 4);
    edit->setText(c);
    nome->setText(grupo ? sefip::NomeGrupoCentros(ConexaoPrincipal(), c) : sefip::NomeLocacao(ConexaoPrincipal(), c));
}

void TFrm_SEFIP::InicioExit() { codigoExit(Inicio, Locacao1, false); }
void TFrm_SEFIP::FimExit() { codigoExit(Fim, Locacao2, false); }
void TFrm_SEFIP::GCentroExit() { codigoExit(GCentro, GCentro2, true); }

// Lets the clerk pick a code from a search form. The pick travels through a pair of global fields,
// code and name, for either cost-centre groups or locations; limpa empties that pair and escolhido
// reads the code back.
void TFrm_SEFIP::escolhe(QLineEdit* edit, QLineEdit* nome, bool grupo) {
    TGlobal& g = Global();
    QString& codigo = grupo ? g.GrupoCentrosCodigo : g.LocacaoCodigo;
    QString& nomeEscolhido = grupo ? g.GrupoCentrosNome : g.LocacaoNome;
    auto limpa = [&] {
        codigo.clear();
        nomeEscolhido.clear();
    };
    auto escolhido = [&] { return codigo; };
    // The search form is a template argument, fixed at compile time, hence one call per form
    // instead of a form chosen by a variable.
    const QString c = grupo ? ui::chooseFromLookup<TFrm_ProcuraGCentros>(this, limpa, escolhido)
                            : ui::chooseFromLookup<TFrm_ProcuraLocacoes>(this, limpa, escolhido);
    // No pick: the code and name already in the edits stay as they were.
    if (c.isEmpty()) return;
    edit->setText(c);
    nome->setText(nomeEscolhido);
}

void TFrm_SEFIP::SpeedButton1Click() { escolhe(Inicio, Locacao1, false); }
void TFrm_SEFIP::SpeedButton2Click() { escolhe(Fim, Locacao2, false); }
void TFrm_SEFIP::SpeedButton3Click() { escolhe(GCentro, GCentro2, true); }

// Stores the percentage in the global state, where pedido() picks it up. Cancelling keeps the
// current value, while text that is not a whole number, such as "12,5", brings a message and puts
// it back to 100.
void TFrm_SEFIP::PercentualSEFIP1Click() {
    TGlobal& g = Global();
    QString valor = QString::number(g.PercentualSEFIP);
    if (!dialogs().input(this, QStringLiteral("Atenção"), QStringLiteral("Informe Percentual SEFIP"), valor)) return;
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    if (!ok) {
        aviso(QStringLiteral("Atenção, percentual informado inválido!"));
        g.PercentualSEFIP = 100;
        return;
    }
    g.PercentualSEFIP = n;
}

// Takes a snapshot of the controls and the global state without changing either. The confirmation
// callback is not set here; Botao_GerarClick adds it.
sefip::Pedido TFrm_SEFIP::pedido() const {
    const TGlobal& g = Global();
    sefip::Pedido p;
    p.mes = g.MesFolha;
    p.ano = g.AnoFolha;
    p.decimo = decimo_;
    p.escolhas = {Campo1->currentText(), Campo2->currentText(), Campo3->currentText(), Data_FGTS->text(),
                  Data_Previdencia->text()};
    const QRadioButton* radios[] = {R1, R2, R3, R4, R5, R6};
    // "0" means all bonds and stays when R0 is checked. Otherwise the array starts at R1, so index
    // i gives bond i + 1: with R3 checked, i is 2 and the filter is "3".
    p.filtros.vinculo = QStringLiteral("0");
    if (!R0->isChecked())
        for (int i = 0; i < 6; ++i)
            if (radios[i]->isChecked()) {
                p.filtros.vinculo = QString::number(i + 1);
                break;
            }
    p.filtros.inicio = Inicio->text();
    p.filtros.fim = Fim->text();
    p.filtros.unidade = ComboUnidadeA->currentText();
    p.filtros.grupo = GCentro->text();
    // With no unit list in the global state the request carries an empty one.
    p.filtros.unidades = g.ListaUnidades.value_or(QStringList());
    p.percentual = g.PercentualSEFIP;
    return p;
}

// Replaces the grid's content with the given rows; an empty selection leaves no rows. The table
// takes ownership of each new item and deletes the one it replaces.
void TFrm_SEFIP::mostraSelecao(const report::Rows& rows) {
    DBGrid1->setRowCount(rows.size());
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < kColunasGrade.size(); ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(rows[r].text(kColunasGrade[c])));
    ui::fitTitles(*DBGrid1);
}

void TFrm_SEFIP::Botao_GerarClick() {
    // Both buttons come back however the run ends: a refusal, a database or file error included.
    ui::BusyButtons ocupados{Botao_Gerar, Botao_Fechar};
    // Emptied before the run, so that an error thrown by the generator does not leave the previous
    // run's rows on show.
    DBGrid1->setRowCount(0);
    sefip::Pedido p = pedido();
    // Without this callback the generator takes the answer as no when some employees are in no
    // group.
    p.confirma = [this](const QString& pergunta) { return dialogs().confirm(this, Global().TituloSistema, pergunta); };
    const sefip::Resultado r = sefip::GeraSefip(ConexaoPrincipal(), p, Global().PastaSistema);
    // Shown before the message, so the clerk sees the selection behind it, also when the run was
    // refused; a refused date brings no rows.
    mostraSelecao(r.folha);
    // Nothing more to say when the clerk chose not to go on.
    if (!r.mensagem.isEmpty()) aviso(r.mensagem);
    // Done after the message closes, so the focus stays on the edit to correct. foco carries the
    // edit's object name and is compared with these two literals, so they must agree with the
    // names the generator returns.
    if (r.foco == QLatin1String("Data_FGTS")) Data_FGTS->setFocus();
    else if (r.foco == QLatin1String("Data_Previdencia")) Data_Previdencia->setFocus();
}
