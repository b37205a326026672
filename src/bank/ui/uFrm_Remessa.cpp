/*
 * One dialog class serves five remittance forms; the class name passed to the constructor selects
 * the layout, the title and the controls that exist. The normal path is agreement, filter, payment
 * date, generation: escolheConvenio() fills convenio_, poeLista() fills favorecidos_, and
 * entrada() copies both with the date into the input of a writer. The writers return bytes or a
 * refusal, and the form saves the bytes. Group runs pass through the same list and entrada() once
 * per group, and save all files together at the end. Lookups answer through Global(), which also
 * supplies the payroll period.
 */
#include "bank/ui/uFrm_Remessa.h"

#include "bank/ui/uFrm_HoleriteONLINE.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "bank/Bradesco.h"
#include "bank/Caixa.h"
#include "bank/CartaAutorizacao.h"
#include "bank/Cnab240.h"
#include "bank/Quadro.h"
#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "platform/text/Clock.h"
#include "platform/text/TextFile.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FormCatalog.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/LookupChoice.h"
#include "platform/text/NumberFormat.h"
#include "platform/report/ui/ReportPreview.h"
#include "reports/forms/ContextoGlobal.h"
#include "registries/ui/uFrm_PesqConvenios.h"
#include "registries/ui/uFrm_Procura.h"

using namespace remessa;

namespace {

// A maximo of 0 leaves Qt's own length limit in place. A read-only edit also refuses the focus, so
// Tab and the automatic advance pass over the agreement's fields.
QLineEdit* edicao(QWidget* pai, const char* nome, int maximo = 0, bool somenteLeitura = false) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (maximo > 0) e->setMaxLength(maximo);
    if (somenteLeitura) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

// Auto-default is off because Enter moves the focus on this form and must not press a button,
// least of all one that writes a file.
QPushButton* botao(QWidget* pai, const char* nome, const QString& texto, bool ativo = true) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setEnabled(ativo);
    b->setAutoDefault(false);
    return b;
}

QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

const QString kFiltroArquivos = QStringLiteral("Todos(*.*)");

// The class name is the only thing that tells the forms apart. A name that matches none of the
// four becomes BancoDoBrasil, so a misspelt name gives that form and no error.
TFrm_Remessa::Tipo tipoDe(const char* className) {
    using T = TFrm_Remessa::Tipo;
    const QLatin1String c(className);
    if (c == QLatin1String("TFrm_GerarCNAB240")) return T::GerarCNAB240;
    if (c == QLatin1String("TFrm_GerarCNAB240_NSGD")) return T::CaixaNSGD;
    if (c == QLatin1String("TFrm_GerarSIACC150_NSGD")) return T::CaixaSIACC150;
    if (c == QLatin1String("TFrm_GerarCNABSIAC240")) return T::CaixaSIACC240;
    return T::BancoDoBrasil;
}

// GerarCNAB240 and BancoDoBrasil share the default title. The text is also the caption of the save
// dialogs, which take windowTitle().
QString tituloDe(TFrm_Remessa::Tipo t) {
    using T = TFrm_Remessa::Tipo;
    switch (t) {
    case T::CaixaNSGD: return QStringLiteral("Caixa Econômica Federal - CNAB 240 Padrão NSGD");
    case T::CaixaSIACC150: return QStringLiteral("Caixa Econômica Federal - SIACC 150 Padrão NSGD");
    case T::CaixaSIACC240: return QStringLiteral("Caixa Econômica Federal - CNAB SIACC 240");
    default: return QStringLiteral("Banco do Brasil - CNAB 240");
    }
}

}  // namespace

// comNSA_ is computed from tipo_, and members are initialised in the order the class declares
// them, so tipo_ must stay declared before comNSA_. Both are set before the body runs, because the
// body calls caixa() and tests comNSA_ to decide which controls to create.
TFrm_Remessa::TFrm_Remessa(QWidget* owner, const char* className)
    : QDialog(owner), tipo_(tipoDe(className)), comNSA_(tipo_ == Tipo::GerarCNAB240) {
    setObjectName(QString::fromLatin1(className));
    setWindowTitle(tituloDe(tipo_));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    PagamentoReferente = rotulo(this, "PagamentoReferente", {});
    layout->addWidget(PagamentoReferente);

    // The agreement, read-only.
    auto* conv = new QGridLayout;
    bConvenio = botao(this, "bConvenio", QStringLiteral("Escolha convênio para pagamento"));
    conv->addWidget(bConvenio, 0, 0, 1, 2);
    Campo1 = edicao(this, "Campo1", 3, true);
    Campo2 = edicao(this, "Campo2", 100, true);
    DBEdit1 = edicao(this, "DBEdit1", 30, true);
    // Disabled, so the clerk cannot change it, but not mere decoration: its current text is the
    // bank code that the payee queries receive. Index -1 means no agreement yet and gives an empty
    // text.
    Campo3 = new QComboBox(this);
    Campo3->setObjectName(QStringLiteral("Campo3"));
    Campo3->addItems({QStringLiteral("001"), QStringLiteral("104"), QStringLiteral("237")});
    Campo3->setCurrentIndex(-1);
    Campo3->setEnabled(false);
    Campo3->setFocusPolicy(Qt::NoFocus);
    Campo9 = edicao(this, "Campo9", 30, true);
    Campo10 = edicao(this, "Campo10", 14, true);
    Campo4 = edicao(this, "Campo4", 6, true);
    Campo5 = edicao(this, "Campo5", 5, true);
    Campo6 = edicao(this, "Campo6", 1, true);
    Campo7 = edicao(this, "Campo7", 12, true);
    Campo8 = edicao(this, "Campo8", 1, true);
    Campo11 = edicao(this, "Campo11", 30, true);
    Campo13 = edicao(this, "Campo13", 15, true);
    Campo12 = edicao(this, "Campo12", 5, true);
    Campo14 = edicao(this, "Campo14", 20, true);
    Campo15 = edicao(this, "Campo15", 5, true);
    Campo16 = edicao(this, "Campo16", 3, true);
    const struct {
        const char* texto;
        QWidget* w;
    } linhas[] = {
        {"Código", Campo1},       {"Convênio", Campo2},   {"Banco", DBEdit1},        {"Código do Banco", Campo3},
        {"Empresa", Campo9},      {"CNPJ", Campo10},      {"Nº Convênio", Campo4},   {"Agência", Campo5},
        {"Dígito", Campo6},       {"Conta Corrente", Campo7}, {"Dígito", Campo8},     {"Endereço", Campo11},
        {"Bairro", Campo13},      {"Número", Campo12},    {"Cidade", Campo14},       {"CEP", Campo15},
        {"", Campo16},
    };
    int i = 0;
    for (const auto& l : linhas) {
        // Three label and field pairs to a row, below the button in row 0. For i = 4 ("Empresa")
        // the row is 1 + 4 / 3 = 2 and the label column (4 % 3) * 2 = 2, with the edit in column
        // 3.
        const int linha = 1 + i / 3, coluna = (i % 3) * 2;
        conv->addWidget(new QLabel(QString::fromUtf8(l.texto), this), linha, coluna);
        conv->addWidget(l.w, linha, coluna + 1);
        ++i;
    }
    layout->addLayout(conv);

    // Payment date and file number.
    auto* linhaData = new QHBoxLayout;
    linhaData->addWidget(rotulo(this, "Label1", QStringLiteral("Informe Data Prevista para Pagamento :")));
    Dia = edicao(this, "Dia", 2);
    Mes = edicao(this, "Mes", 2);
    Ano = edicao(this, "Ano", 4);
    for (QLineEdit* e : {Dia, Mes, Ano}) {
        e->setMaximumWidth(60);
        linhaData->addWidget(e);
        // textEdited fires for typing but not for setText, so text completed by the program does
        // not make the focus jump. The exit handlers therefore call DiaChange themselves.
        connect(e, &QLineEdit::textEdited, this, [this, e] { ui::runGuarded(this, [&] { DiaChange(e); }); });
        e->installEventFilter(this);
    }
    Label23 = rotulo(this, "Label23", QStringLiteral("NSA - Número Sequencial do Arquivo"));
    ED_NSA = edicao(this, "ED_NSA", 6);
    ED_NSA->setMaximumWidth(90);
    ED_NSA->installEventFilter(this);
    linhaData->addWidget(Label23);
    linhaData->addWidget(ED_NSA);
    linhaData->addStretch();
    layout->addLayout(linhaData);

    // Filters.
    auto* filtros = new QHBoxLayout;
    // The filters start disabled because a payee list needs the agreement's bank code;
    // escolheConvenio() turns them on.
    bCentro = botao(this, "bCentro", QStringLiteral("1 - Servidores por Centro de Custo"), false);
    bLocacao = botao(this, "bLocacao", QStringLiteral("2 - Servidores por Locação"), false);
    bMatricula = botao(this, "bMatricula", QStringLiteral("3 - Servidor por Matricula"), false);
    for (QPushButton* b : {bCentro, bLocacao, bMatricula}) filtros->addWidget(b);
    // The Caixa forms have no group filter and never create this button, which is why later code
    // tests the pointer before using it.
    if (!caixa()) {
        bGrupoS = botao(this, "bGrupoS", QStringLiteral("4 - Grupo de Servidores"), false);
        filtros->addWidget(bGrupoS);
    }
    layout->addLayout(filtros);
    L_Filtro = rotulo(this, "L_Filtro", QStringLiteral("Filtro"));
    L_Filtro->setAlignment(Qt::AlignCenter);
    layout->addWidget(L_Filtro);

    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setColumnCount(8);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("COD_FUNCIONARIO"), QStringLiteral("NOME"),
                                        QStringLiteral("BANCO_AGENCIA"), QStringLiteral("BANCO_AGENCIA_DIGITO"),
                                        QStringLiteral("BANCO_CONTA"), QStringLiteral("BANCO_CONTA_DIGITO"),
                                        QStringLiteral("LIQUIDO"), QStringLiteral("CPF")});
    DBGrid1->verticalHeader()->hide();
    ui::fitTitles(*DBGrid1);
    DBGrid1->setMinimumHeight(120);
    layout->addWidget(DBGrid1, 1);

    auto* botoes = new QHBoxLayout;
    Botao_Gerar = botao(this, "Botao_Gerar",
                        caixa() ? QStringLiteral("Gerar Arquivo Caixa Econômica Federal") : QStringLiteral("Gerar Arquivo Banco do Brasil"),
                        false);
    Botao_Autorizacao = botao(this, "Botao_Autorizacao", QStringLiteral("Autorização"), false);
    botoes->addWidget(Botao_Gerar);
    botoes->addWidget(Botao_Autorizacao);
    // These controls exist on the GerarCNAB240 form alone. DiaChange tests the two group buttons
    // for null before it enables them, while porGrupo reads CBRemessaNome directly, as it goes on
    // only when bradesco() holds, and that requires comNSA_.
    if (comNSA_) {
        Botao_Gerar_Locacoes = botao(this, "Botao_Gerar_Locacoes", QStringLiteral("Gerar Remessa - Locações"), false);
        Botao_Gerar_Centros = botao(this, "Botao_Gerar_Centros", QStringLiteral("Gerar Remessa - Centro de Custo"), false);
        BitBtn1 = botao(this, "BitBtn1", QStringLiteral("NSA - Válidado"));
        CBRemessaNome = new QCheckBox(QStringLiteral("Remessa com Nome"), this);
        CBRemessaNome->setObjectName(QStringLiteral("CBRemessaNome"));
        CBRemessaNome->setChecked(true);
        botoes->addWidget(Botao_Gerar_Locacoes);
        botoes->addWidget(Botao_Gerar_Centros);
        botoes->addWidget(BitBtn1);
        botoes->addWidget(CBRemessaNome);
        connect(Botao_Gerar_Locacoes, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_Gerar_LocacoesClick(); }); });
        connect(Botao_Gerar_Centros, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_Gerar_CentrosClick(); }); });
        connect(BitBtn1, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { BitBtn1Click(); }); });
    }
    botoes->addStretch();
    layout->addLayout(botoes);

    // Connects a button to a member function that takes nothing and returns nothing, so each click
    // handler runs through ui::runGuarded in the same way.
    auto liga = [this](QPushButton* b, void (TFrm_Remessa::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { ui::runGuarded(this, [this, h] { (this->*h)(); }); });
    };
    liga(bConvenio, &TFrm_Remessa::bConvenioClick);
    liga(bCentro, &TFrm_Remessa::bCentroClick);
    liga(bLocacao, &TFrm_Remessa::bLocacaoClick);
    liga(bMatricula, &TFrm_Remessa::bMatriculaClick);
    if (bGrupoS) liga(bGrupoS, &TFrm_Remessa::bGrupoSClick);
    liga(Botao_Gerar, &TFrm_Remessa::Botao_GerarClick);
    liga(Botao_Autorizacao, &TFrm_Remessa::Botao_AutorizacaoClick);
    ui::installEnterMovesFocus(this);
    resize(900, 600);
}

// The period is read at each show and not in the constructor, so the heading follows the payroll
// month and year held in Global() at that moment.
void TFrm_Remessa::showEvent(QShowEvent* event) {
    const TGlobal& g = Global();
    PagamentoReferente->setText(QStringLiteral("Pagamento Referente a ") + g.MesFolha + QLatin1Char('/') + g.AnoFolha);
    QDialog::showEvent(event);
}

// Leaving a date edit completes its text, and leaving ED_NSA normalises the file number. The event
// is then passed on, so the edit still handles its own loss of focus.
bool TFrm_Remessa::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == Dia) ui::runGuarded(this, [this] { DiaExit(); });
        else if (watched == Mes) ui::runGuarded(this, [this] { MesExit(); });
        else if (watched == Ano) ui::runGuarded(this, [this] { AnoExit(); });
        else if (watched == ED_NSA) ui::runGuarded(this, [this] { ED_NSAExit(); });
    }
    return QDialog::eventFilter(watched, event);
}

void TFrm_Remessa::aviso(const QString& texto) { dialogs().info(this, Global().TituloSistema, texto); }

// The bank here comes from the setting in Global(), read at each call, and not from the chosen
// agreement. It selects between the two writers of the GerarCNAB240 form; on the other forms the
// answer is false whatever the setting.
bool TFrm_Remessa::bradesco() const { return comNSA_ && Global().CodigoBancoRemessa == 237; }
bool TFrm_Remessa::caixa() const {
    return tipo_ == Tipo::CaixaNSGD || tipo_ == Tipo::CaixaSIACC150 || tipo_ == Tipo::CaixaSIACC240;
}

// Recomputes which buttons the date allows. Pass the edit being typed in to advance the focus when
// it is full, or null to refresh the buttons alone. Outside the Caixa forms a complete date does
// not turn "Gerar" on, as poeLista() does that; an incomplete one turns it off.
void TFrm_Remessa::DiaChange(QLineEdit* edit) {
    const bool completa = DataCompleta(Dia->text(), Mes->text(), Ano->text());
    Botao_Autorizacao->setEnabled(completa);
    // Caixa: the date alone rules "Gerar"; generation asks for the payees.
    if (caixa()) Botao_Gerar->setEnabled(completa);
    else if (!completa) Botao_Gerar->setEnabled(false);
    // A group run writes Bradesco files only; in the Banco do Brasil mode the
    // buttons would report a success with nothing written.
    const bool grupos = completa && bradesco();
    if (Botao_Gerar_Locacoes) Botao_Gerar_Locacoes->setEnabled(grupos);
    if (Botao_Gerar_Centros) Botao_Gerar_Centros->setEnabled(grupos);
    // Typing "2" and then "5" in Dia reaches its limit of 2 and moves on. The move makes Dia lose
    // the focus, which runs DiaExit and so DiaChange(nullptr); the null keeps that second call
    // from advancing again.
    if (edit && edit->text().size() >= edit->maxLength()) {
        if (QWidget* next = ui::EnterMovesFocus::nextControl(this, edit)) next->setFocus(Qt::TabFocusReason);
    }
}

// Shared by the date edits of this form and of the payslip form. The focus is set last, after the
// message box has closed, so that the clerk ends up in the edit that has to be corrected.
void AplicaParteData(QWidget* f, QLineEdit* e, const ParteData& p) {
    e->setText(p.texto);
    if (!p.mensagem.isEmpty()) dialogs().info(f, Global().TituloSistema, p.mensagem);
    if (p.volta) e->setFocus(Qt::OtherFocusReason);
}

// The completed text must be in place before DiaChange looks at it: a part completed on exit can
// make the date complete, and setText raises no textEdited to report it.
void TFrm_Remessa::DiaExit() { AplicaParteData(this, Dia, CompletaDia(Dia->text())); DiaChange(nullptr); }
void TFrm_Remessa::MesExit() { AplicaParteData(this, Mes, CompletaMes(Mes->text())); DiaChange(nullptr); }
void TFrm_Remessa::AnoExit() { AplicaParteData(this, Ano, CompletaAno(Ano->text())); DiaChange(nullptr); }
void TFrm_Remessa::ED_NSAExit() { ED_NSA->setText(NormalizaNSA(ED_NSA->text())); }

// The search form is gone when this call returns, so its answer is read from Global(). Without a
// confirmed choice and a code nothing changes: the present agreement and its list stay.
void TFrm_Remessa::bConvenioClick() {
    TFrm_PesqConvenios* pesquisa = nullptr;
    ui::createShowFree<TFrm_PesqConvenios>(pesquisa, this, [](TFrm_PesqConvenios& p) { p.Prepara(); });
    const TGlobal& g = Global();
    if (g.ConvenioEscolhido && !g.ConvenioCodigo.isEmpty()) escolheConvenio(g.ConvenioCodigo);
}

// Makes the agreement with this code the current one. If none is found, convenio_ is empty, the
// edits are blanked from a default Convenio and the filter buttons go off, so no trace of the
// previous agreement stays in those fields.
void TFrm_Remessa::escolheConvenio(const QString& codigo) {
    convenio_ = LeConvenio(ConexaoPrincipal(), codigo);
    const Convenio c = convenio_.value_or(Convenio{});
    const std::pair<QLineEdit*, QString> campos[] = {
        {Campo1, c.COD_CONVENIO},     {Campo2, c.CONVENIO},         {DBEdit1, c.EMPRESA_BANCO},
        {Campo9, c.EMPRESA},          {Campo10, c.EMPRESA_CNPJ},    {Campo4, c.EMPRESA_NUMEROCONVENIO},
        {Campo5, c.AGENCIA},          {Campo6, c.AGENCIA_DIGITO},   {Campo7, c.CONTACORRENTE},
        {Campo8, c.CONTACORRENTE_DIGITO}, {Campo11, c.EMPRESA_ENDERECO}, {Campo13, c.EMPRESA_BAIRRO},
        {Campo12, c.EMPRESA_NUMERO},  {Campo14, c.EMPRESA_CIDADE},  {Campo15, c.EMPRESA_CEP1},
        {Campo16, c.EMPRESA_CEP2},
    };
    // Upper case is for display alone. The writers receive convenio_ through entrada(), with the
    // texts as they were read.
    for (const auto& [e, v] : campos) e->setText(v.toUpper());
    // findText gives -1 for a bank code that is not among the three items, which leaves the combo
    // without a selection and its text empty.
    Campo3->setCurrentIndex(Campo3->findText(c.EMPRESA_BANCO_CODIGO));
    for (QPushButton* b : {bCentro, bLocacao, bMatricula, bGrupoS})
        if (b) b->setEnabled(convenio_.has_value());
    // The suggested number replaces whatever was typed in ED_NSA, but only where the form has NSA
    // controls, the agreement was found and the setting asks for it.
    if (comNSA_ && convenio_ && Global().SugereNSA) ED_NSA->setText(SugereNSA(*convenio_));
    // The list belongs to the agreement before: "Gerar" waits for a new filter
    // (on the Caixa forms it follows the date, and a closed list is refused).
    fechaLista();
    if (!caixa()) Botao_Gerar->setEnabled(false);
}

// A closed list differs from an open one without payees: listaAberta_ is false here, and true
// after a query that found nobody. The filter label and "Gerar" are left to the callers, because
// their rules differ between forms.
void TFrm_Remessa::fechaLista() {
    listaAberta_ = false;
    favorecidos_.clear();
    DBGrid1->setRowCount(0);
}

void TFrm_Remessa::mostraLista() {
    DBGrid1->setRowCount(int(favorecidos_.size()));
    int r = 0;
    for (const Favorecido& f : favorecidos_) {
        // The order must match the eight column headers set in the constructor; the net amount
        // comes before the CPF.
        const QString valores[] = {f.COD_FUNCIONARIO, f.NOME, f.BANCO_AGENCIA, f.BANCO_AGENCIA_DIGITO, f.BANCO_CONTA,
                                   f.BANCO_CONTA_DIGITO, numfmt::formatMask(f.LIQUIDO, u"###,###,##0.00"), f.CPF};
        for (int c = 0; c < 8; ++c) DBGrid1->setItem(r, c, new QTableWidgetItem(valores[c]));
        ++r;
    }
}

// The path of a filter chosen by the clerk. It remembers the code under its kind for the
// authorization letter; poeLista() called directly, as porGrupo() does, leaves the remembered
// codes as they were.
void TFrm_Remessa::aplicaFiltro(TipoFiltro tipo, const QString& codigo, const QString& nome) {
    codigos_[int(tipo)] = codigo;
    abreLista(tipo, codigo, nome);
}

// Queries the payees of the payroll period in Global() at the agreement's bank, so a list opened
// earlier does not follow a later change of period until it is opened again.
void TFrm_Remessa::abreLista(TipoFiltro tipo, const QString& codigo, const QString& nome) {
    const TGlobal& g = Global();
    poeLista(tipo, codigo, nome, LeFavorecidos(ConexaoPrincipal(), g.MesFolha, g.AnoFolha, Campo3->currentText(), {tipo, codigo}));
}

// Takes the list by value so that callers can move it in. favorecidos_ must be filled before the
// label is set, because the Matricula text is built from the payees themselves and not from codigo
// and nome.
void TFrm_Remessa::poeLista(TipoFiltro tipo, const QString& codigo, const QString& nome, std::vector<Favorecido> lista) {
    fechaLista();
    favorecidos_ = std::move(lista);
    listaAberta_ = true;
    mostraLista();
    L_Filtro->setText(tipo == TipoFiltro::Matricula ? TextoFiltroMatricula(favorecidos_) : TextoFiltro(tipo, codigo, nome));
    if (!caixa()) Botao_Gerar->setEnabled(true);
}

// Opens the lookup that belongs to the kind of filter. Each first callback empties the shared
// code, so an old choice cannot pass for a new one. Each name is read after its lookup has
// returned, since only then does Global() hold the name that goes with the code.
void TFrm_Remessa::filtro(TipoFiltro tipo) {
    TGlobal& g = Global();
    QString nome;
    QString escolhido;
    switch (tipo) {
    case TipoFiltro::Centro:
        escolhido = ui::chooseFromLookup<TFrm_ProcuraCentros>(this, [&g] { g.CentroCodigo.clear(); }, [&g] { return g.CentroCodigo; });
        nome = g.CentroNome;
        break;
    case TipoFiltro::Locacao:
        escolhido = ui::chooseFromLookup<TFrm_ProcuraLocacoes>(this, [&g] { g.LocacaoCodigo.clear(); }, [&g] { return g.LocacaoCodigo; });
        nome = g.LocacaoNome;
        break;
    case TipoFiltro::Matricula:
        escolhido = ui::chooseFromLookup<TFrm_ProcuraServidor>(this, [&g] { g.ServidorCodigo.clear(); }, [&g] { return g.ServidorCodigo; });
        // No name is fetched for a single employee, as poeLista() takes the label from the list
        // that was read.
        break;
    case TipoFiltro::Grupo:
        escolhido = ui::chooseFromLookup<TFrm_ProcuraGrupoServidores>(
            this, [&g] { g.GrupoServidoresCodigo.clear(); }, [&g] { return g.GrupoServidoresCodigo; });
        nome = g.GrupoServidoresNome;
        break;
    case TipoFiltro::Nenhum:
        return;
    }
    // Leaving a lookup without a choice drops the list on screen rather than keeping it. On the
    // Caixa forms "Gerar" still follows the date alone, and geraCaixa() then refuses the closed
    // list.
    if (escolhido.isEmpty()) {
        if (!caixa()) Botao_Gerar->setEnabled(false);
        fechaLista();
        L_Filtro->setText(QStringLiteral("Filtro"));
        return;
    }
    aplicaFiltro(tipo, escolhido, nome);
}

void TFrm_Remessa::bCentroClick() { filtro(TipoFiltro::Centro); }
void TFrm_Remessa::bLocacaoClick() { filtro(TipoFiltro::Locacao); }
void TFrm_Remessa::bMatriculaClick() { filtro(TipoFiltro::Matricula); }
void TFrm_Remessa::bGrupoSClick() { filtro(TipoFiltro::Grupo); }

// Joins the edits as they stand, with no padding: "05", "03" and "2024" give "05032024". The
// two-digit width of day and month depends on their exit handlers.
QString TFrm_Remessa::pagamento() const { return Dia->text() + Mes->text() + Ano->text(); }

// Copies the form's state at the moment of the call, so a group run gets a separate input and a
// separate time for each file. nsa is left empty; geraCaixa() fills it in afterwards.
Entrada TFrm_Remessa::entrada() const {
    const TGlobal& g = Global();
    Entrada e;
    e.convenio = convenio_.value_or(Convenio{});
    e.favorecidos = favorecidos_;
    e.pagamento = pagamento();
    e.mes = g.MesFolha;
    e.ano = g.AnoFolha;
    e.momento = Clock::now();
    return e;
}

// The Caixa forms leave first because their "Gerar" can be on without a list, which they answer
// with a message. On the other forms a closed list means that the button is off, so the call
// returns silently.
void TFrm_Remessa::Botao_GerarClick() {
    if (caixa()) {
        geraCaixa();
        return;
    }
    if (!convenio_ || !listaAberta_) return;   // the button is off then
    // A file that pays nobody (a period not generated yet, a filter on no
    // payee) would be sent to the bank all the same: none is written, and an
    // older file of the name stays, as on the Caixa forms.
    if (favorecidos_.empty()) {
        aviso(kInformeServidores);
        return;
    }
    if (bradesco()) geraBradesco();
    else geraBancoDoBrasil();
}

// The path is asked for first, so cancelling costs no generation, and entrada() takes its time
// after the dialog has closed. A refusal by the writer returns before the save and leaves an
// existing file untouched.
void TFrm_Remessa::geraBancoDoBrasil() {
    const QString caminho = dialogs().saveFile(this, windowTitle(), QStringLiteral("CNAB240.REM"), kFiltroArquivos);
    if (caminho.isEmpty()) {
        aviso(kCancelado);
        return;
    }
    const Gerado g = cnab240::GeraBancoDoBrasil(entrada());
    if (!g) {
        aviso(g.recusa);
        return;
    }
    aviso(caminho);
    if (const textfile::Outcome o = textfile::save(caminho, g.bytes); !o) {
        aviso(o.error);
        return;
    }
    aviso(QStringLiteral("Arquivo ") + caminho + QStringLiteral(" Gerado com SUCESSO !"));
}

// The checks run in the order in which the clerk can answer them: payees, file number, path. The
// number must be accepted before the dialog opens because the suggested file name is built from
// it.
void TFrm_Remessa::geraCaixa() {
    if (!listaAberta_ || favorecidos_.empty()) {
        aviso(kInformeServidores);
        return;
    }
    const QString nsa = ED_NSA->text();
    if (const QString m = caixa::ChecaNSA(nsa); !m.isEmpty()) {
        aviso(m);
        return;
    }
    // ";;" separates the entries of a Qt file filter, so the NSGD form offers the .rem files as a
    // second choice.
    const QString filtro = tipo_ == Tipo::CaixaNSGD ? kFiltroArquivos + QStringLiteral(";;Rem(*.rem)") : kFiltroArquivos;
    const QString caminho = dialogs().saveFile(this, windowTitle(), caixa::NomeArquivo(Clock::now().date(), nsa), filtro);
    if (caminho.isEmpty()) {
        aviso(kCancelado);
        return;
    }
    Entrada e = entrada();
    // The same text that was checked and used for the suggested name goes into the file, so name
    // and content carry one number.
    e.nsa = nsa;
    Gerado g;
    switch (tipo_) {
    // This layout takes address, district, city and postal code from the settings in Global(),
    // passed in that order, rather than from the agreement's own address fields.
    case Tipo::CaixaSIACC240: {
        aviso(caminho);
        const TGlobal& gl = Global();
        g = caixa::GeraSIACC240(e, {gl.EnderecoSIACC240, gl.BairroSIACC240, gl.CidadeSIACC240, gl.CEPSIACC240});
        break;
    }
    case Tipo::CaixaSIACC150: g = caixa::GeraSIACC150(e); break;
    // Of the three Caixa types only CaixaNSGD is left for the default. Botao_GerarClick does not
    // send the other two types of the class here.
    default: g = caixa::GeraCNAB240NSGD(e); break;
    }
    if (!g) {
        aviso(g.recusa);
        return;
    }
    if (const textfile::Outcome o = textfile::save(caminho, g.bytes, *destino); !o) {
        aviso(o.error);
        return;
    }
    aviso(QStringLiteral("Arquivo ") + caminho + QStringLiteral(" Gerado com SUCESSO !"));
}

namespace {
// Company account first, payee account second: the order is positional. The values are read from
// Global() at each call and are not kept in the form.
bradesco::Razoes razoes() {
    const TGlobal& g = Global();
    return {g.RazaoContaEmpresaBradesco, g.RazaoContaFavorecidoBradesco};
}
}  // namespace

// The account settings are checked before the dialog, so the clerk is not asked for a path when
// the run cannot go ahead. The number in ED_NSA goes into the suggested file name and not into the
// input, where entrada() leaves nsa empty.
void TFrm_Remessa::geraBradesco() {
    if (const QString m = bradesco::ChecaRazoes(razoes()); !m.isEmpty()) {
        aviso(m);
        return;
    }
    const QString caminho = dialogs().saveFile(this, windowTitle(), NomeBradesco(Dia->text(), Mes->text(), ED_NSA->text()),
                                               QStringLiteral("*.*"));
    if (caminho.isEmpty()) {
        aviso(QStringLiteral("Atenção, geração cancelada!"));
        return;
    }
    const Gerado g = bradesco::GeraRemessaBradesco(entrada(), razoes());
    if (!g) {
        aviso(g.recusa);
        return;
    }
    if (const textfile::Outcome o = textfile::save(caminho, g.bytes); !o) {
        aviso(o.error);
        return;
    }
    aviso(QStringLiteral("Arquivo gerado com sucesso!"));
}

void TFrm_Remessa::Botao_Gerar_LocacoesClick() { porGrupo(TipoGrupo::Locacao); }
void TFrm_Remessa::Botao_Gerar_CentrosClick() { porGrupo(TipoGrupo::Centro); }

// Writes one file per group, by location or by cost centre as tipo says. Everything is prepared in
// memory first, and the files are saved in a single step at the end, so a return before that
// leaves no file and does not change ED_NSA.
void TFrm_Remessa::porGrupo(TipoGrupo tipo) {
    if (!convenio_ || !bradesco()) return;   // the buttons are off then
    const std::optional<qint64> nsa = NumeroNSA(ED_NSA->text());
    if (!nsa) {
        aviso(kNSAInvalido);
        return;
    }
    if (const QString m = bradesco::ChecaRazoes(razoes()); !m.isEmpty()) {
        aviso(m);
        return;
    }
    const TGlobal& g = Global();
    // Every group from one snapshot: an employee another station moves from
    // one group to another meanwhile is paid once, where he was at the start.
    std::vector<PagamentoGrupo> grupos = LeFavorecidosPorGrupo(ConexaoPrincipal(), g.MesFolha, g.AnoFolha, Campo3->currentText(), tipo);
    // A group that pays nobody still gets its file when another group pays
    // someone; a run that pays nobody at all (the period's payroll not
    // generated, no payee at the agreement's bank) would only send empty
    // files and spend file numbers: none is written and older ones stay.
    if (std::ranges::all_of(grupos, [](const PagamentoGrupo& pg) { return pg.favorecidos.empty(); })) {
        aviso(kInformeServidores);
        return;
    }
    const QString escolhido = dialogs().saveFile(this, windowTitle(), NomeBradesco(Dia->text(), Mes->text(), ED_NSA->text()),
                                                 QStringLiteral("*.*"));
    if (escolhido.isEmpty()) {
        aviso(QStringLiteral("Atenção, geração cancelada!"));
        return;
    }
    const TipoFiltro filtroGrupo = tipo == TipoGrupo::Locacao ? TipoFiltro::Locacao : TipoFiltro::Centro;
    std::vector<textfile::Pending> arquivos;
    // The typed number is the last one used, so the first group takes the next. With 000012 typed
    // and three groups the files are numbered 13, 14 and 15, and ED_NSA ends at 000015.
    qint64 numero = *nsa;
    for (PagamentoGrupo& pg : grupos) {
        const Grupo& grupo = pg.grupo;
        // entrada() reads favorecidos_, so each group must be placed in the form before its file
        // is generated. This empties the group's own vector, which is not needed again; code and
        // name stay valid in pg. After the run the grid shows the last group.
        poeLista(filtroGrupo, grupo.codigo, grupo.nome, std::move(pg.favorecidos));
        ++numero;
        const QString nome = NomeArquivoGrupo(escolhido, numero, CBRemessaNome->isChecked(), grupo);
        const Gerado gerado = bradesco::GeraRemessaBradesco(entrada(), razoes());
        // One refused group ends the whole run. The files already prepared exist in memory alone
        // and are discarded with arquivos.
        if (!gerado) {
            aviso(gerado.recusa);
            return;
        }
        arquivos.push_back({nome, gerado.bytes});
    }
    // All the group files or none: a failure leaves the folder as it was.
    if (const textfile::Outcome o = textfile::saveAll(arquivos); !o) {
        aviso(o.error);
        return;
    }
    // Done only after all files are saved, and zero-filled to six digits: 15 becomes "000015".
    // This changes the edit alone; BitBtn1Click is what stores the number with the agreement.
    ED_NSA->setText(QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0')));
    aviso(QStringLiteral("Arquivo gerado com sucesso!"));
}

// Stores the typed number as the agreement's file number. GravaNSA receives the number this form
// last knew along with the new one, so a store made by another station in the meantime is detected
// and not overwritten.
void TFrm_Remessa::BitBtn1Click() {
    const std::optional<qint64> nsa = NumeroNSA(ED_NSA->text());
    if (!nsa) {
        aviso(kNSAInvalido);
        return;
    }
    if (!convenio_) {
        aviso(kCancelado + QStringLiteral("\rEscolha o convênio."));
        return;
    }
    // Stored only over the number this form read (at the agreement's choice,
    // or its own last store): the file number never goes back.
    const GravacaoNSA g = GravaNSA(ConexaoPrincipal(), convenio_->COD_CONVENIO, convenio_->REMESSA, *nsa,
                                   std::max(1, Global().TempoEsperaBloqueio));
    // Keeps the form's copy in step with the database. If the form had read 12 and another station
    // stored 15, the outcome is Mudou and the copy becomes 15, so the next press compares against
    // 15. Other outcomes leave the copy as it is.
    if (g.fim == GravacaoNSA::Fim::Gravado) convenio_->REMESSA = *nsa;
    else if (g.fim == GravacaoNSA::Fim::Mudou) convenio_->REMESSA = g.guardado;
    aviso(MensagemNSA(g, convenio_->COD_CONVENIO));
}

// Previews the authorization letter for the filter shown in the label. The open list serves as a
// check that there is somebody to pay; the letter's own list is read again below.
void TFrm_Remessa::Botao_AutorizacaoClick() {
    if (!listaAberta_ || favorecidos_.empty()) {
        aviso(kInformeServidores);
        return;
    }
    // The kind of filter is recovered from the label's text, so the wording made by TextoFiltro
    // and TextoFiltroMatricula must remain readable to TipoDoTextoFiltro. The initial "Filtro"
    // names no kind and is meant to be refused here.
    const TipoFiltro tipo = TipoDoTextoFiltro(L_Filtro->text());
    if (tipo == TipoFiltro::Nenhum) {
        aviso(QStringLiteral("Atenção, informe Filtro!"));
        return;
    }
    // The letter lists the payees of the code its kind's lookup last chose,
    // by name; a group run leaves those codes alone.
    const TGlobal& g = Global();
    const std::vector<Favorecido> lista = LeFavorecidos(ConexaoPrincipal(), g.MesFolha, g.AnoFolha, Campo3->currentText(),
                                                        {tipo, codigos_.value(int(tipo))}, Ordem::Nome);
    // The last form is the default: it serves the SIACC 240 type and also the two types that are
    // not Caixa.
    const relatorios::FormaAutorizacao forma = tipo_ == Tipo::CaixaNSGD       ? relatorios::FormaAutorizacao::CNAB240_NSGD
                                               : tipo_ == Tipo::CaixaSIACC150 ? relatorios::FormaAutorizacao::SIACC150_NSGD
                                                                              : relatorios::FormaAutorizacao::CNABSIACC240;
    report::previewModal({GeraCartaAutorizacaoRemessa(forma, ContextoGlobal(), lista, convenio_.value_or(Convenio{}),
                                                      L_Filtro->text(),
                                                      Dia->text() + QLatin1Char('/') + Mes->text() + QLatin1Char('/') + Ano->text(),
                                                      g.PastaSistema, ED_NSA->text())},
                         this);
}

// Enters the six bank forms in the catalogue under their class names, the way SpeedButton5Click
// opens its lookup by name. Until this has run, the catalogue has none of them from here. Each
// function creates its form only when called and hands it the owner as Qt parent.
void RegistraFormulariosRemessa() {
    ui::registerForm(QStringLiteral("TFrm_BancoDoBrasil"), [](QWidget* owner) -> QDialog* { return new TFrm_BancoDoBrasil(owner); });
    ui::registerForm(QStringLiteral("TFrm_GerarCNAB240"), [](QWidget* owner) -> QDialog* { return new TFrm_GerarCNAB240(owner); });
    ui::registerForm(QStringLiteral("TFrm_GerarCNAB240_NSGD"), [](QWidget* owner) -> QDialog* { return new TFrm_GerarCNAB240_NSGD(owner); });
    ui::registerForm(QStringLiteral("TFrm_GerarSIACC150_NSGD"), [](QWidget* owner) -> QDialog* { return new TFrm_GerarSIACC150_NSGD(owner); });
    ui::registerForm(QStringLiteral("TFrm_GerarCNABSIAC240"), [](QWidget* owner) -> QDialog* { return new TFrm_GerarCNABSIAC240(owner); });
    ui::registerForm(QStringLiteral("TFrm_HoleriteONLINE"), [](QWidget* owner) -> QDialog* { return new TFrm_HoleriteONLINE(owner); });
}
