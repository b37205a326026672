/*
 * Builds the payslip dialog in code and drives it from the choice of a batch to the saved file. A
 * lookup fills the batch edits, the filter rows narrow the employees, and lista() reads them into
 * servidores_, from which both the grid and the file are made. The batch has no field of its own:
 * escolheLote() writes it into the edits and lote() reads it back, so the two must agree on the
 * text format. Generating checks the batch and the date, reads the list anew, asks for a path, and
 * then builds the bytes and saves them.
 */
#include "bank/ui/uFrm_HoleriteONLINE.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "bank/ui/uFrm_Remessa.h"
#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "platform/text/Clock.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FormCatalog.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/LookupChoice.h"
#include "reports/selection/ui/ControlesSelecao.h"

using namespace holerite;

namespace {

// Qt makes a dialog's push buttons auto-default, so Enter could press one. That is turned off
// because Enter moves the focus on this form.
QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

// The first item starts selected, so the text is not empty. Each item must begin with its
// one-letter code, since Botao_GerarClick sends the first character to the file.
QComboBox* escolhas(QWidget* pai, const char* nome, const QStringList& itens) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    c->setCurrentIndex(0);
    return c;
}

}  // namespace

TFrm_HoleriteONLINE::TFrm_HoleriteONLINE(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TFrm_HoleriteONLINE"));
    setWindowTitle(QStringLiteral("Holerite ON-LINE - Bradesco"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    // The date written into the file and the kind of remittance.
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Data :"), this));
    const QDate hoje = Clock::now().date();
    Dia = new QLineEdit(hoje.toString(QStringLiteral("dd")), this);
    Mes = new QLineEdit(hoje.toString(QStringLiteral("MM")), this);
    Ano = new QLineEdit(hoje.toString(QStringLiteral("yyyy")), this);
    // The three edits must exist before this table copies their pointers. The width limit follows
    // the part: four characters for the year, two for day and month, which joined make the
    // eight-character date.
    const std::pair<QLineEdit*, const char*> datas[] = {{Dia, "Dia"}, {Mes, "Mes"}, {Ano, "Ano"}};
    for (const auto& [e, nome] : datas) {
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(e == Ano ? 4 : 2);
        e->setMaximumWidth(60);
        e->installEventFilter(this);
        topo->addWidget(e);
    }
    topo->addWidget(new QLabel(QStringLiteral("Tipo de Remessa :"), this));
    TipoRemessa = escolhas(this, "TipoRemessa", {QStringLiteral("I - Inclusão"), QStringLiteral("A - Acerto"), QStringLiteral("S - Substituição")});
    topo->addWidget(TipoRemessa);
    topo->addWidget(new QLabel(QStringLiteral("Operação :"), this));
    OperacaoComprovante = escolhas(this, "OperacaoComprovante", {QStringLiteral("I - Inclusão"), QStringLiteral("E - Exclusão")});
    topo->addWidget(OperacaoComprovante);
    topo->addStretch();
    layout->addLayout(topo);

    // The batch, chosen by its lookup.
    auto* lote = new QHBoxLayout;
    NumeroLote = selecao::EdicaoPrata(this, "NumeroLote", 90);
    DescricaoLote = selecao::EdicaoPrata(this, "DescricaoLote", 220);
    ComprovanteLote = selecao::EdicaoPrata(this, "ComprovanteLote", 180);
    LoteMes = selecao::EdicaoPrata(this, "LoteMes", 40);
    LoteAno = selecao::EdicaoPrata(this, "LoteAno", 60);
    TransmissaoLote = selecao::EdicaoPrata(this, "TransmissaoLote", 100);
    // These captions are narrow literals with accents, hence the fromUtf8 in the loop below;
    // fromLatin1 would garble them.
    const std::pair<const char*, QLineEdit*> edicoes[] = {{"Lote :", NumeroLote},       {"Descrição :", DescricaoLote},
                                                          {"Comprovante :", ComprovanteLote}, {"Mês :", LoteMes},
                                                          {"Ano :", LoteAno},           {"Dt.Transmissão :", TransmissaoLote}};
    for (const auto& [rotulo, e] : edicoes) {
        lote->addWidget(new QLabel(QString::fromUtf8(rotulo), this));
        lote->addWidget(e);
    }
    SpeedButton5 = selecao::BotaoProcura(this, "SpeedButton5", "Pesquisa");
    lote->addWidget(SpeedButton5);
    lote->addStretch();
    layout->addLayout(lote);

    auto* grade = new QGridLayout;
    // Nine filter rows with two buttons each. The texts after "&" are the Alt shortcuts, 1 to 9
    // and then a to i; a new button needs one not yet in this table, or Qt treats the shortcut as
    // ambiguous.
    filtros_ = std::make_unique<selecao::LinhasFiltro>(
        this, grade, 0,
        std::array<selecao::BotoesFiltro, 9>{{{"SpeedButton1", "&1", "SpeedButton9", "&2"},
                                              {"SpeedButton2", "&3", "SpeedButton10", "&4"},
                                              {"SpeedButton3", "&5", "SpeedButton11", "&6"},
                                              {"SpeedButton4", "&7", "SpeedButton12", "&8"},
                                              {"SpeedButton6", "&9", "SpeedButton13", "&a"},
                                              {"SpeedButton7", "&b", "SpeedButton14", "&c"},
                                              {"SpeedButton8", "&d", "SpeedButton15", "&e"},
                                              {"SpeedButton16", "&f", "SpeedButton17", "&g"},
                                              {"SpeedButton18", "&h", "SpeedButton19", "&i"}}},
        selecao::LinhasFiltro::Disposicao::UmaLinha);
    grade->setVerticalSpacing(2);
    layout->addLayout(grade);

    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setColumnCount(6);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("IDSERVIDOR"), QStringLiteral("SERVIDOR"), QStringLiteral("CPF"),
                                        QStringLiteral("BANCO_AGENCIA"), QStringLiteral("BANCO_CONTA"), QStringLiteral("CARGO")});
    DBGrid1->verticalHeader()->hide();
    ui::fitTitles(*DBGrid1);
    DBGrid1->setMinimumHeight(90);
    layout->addWidget(DBGrid1, 1);

    auto* botoes = new QHBoxLayout;
    Botao_Ativar = botao(this, "Botao_Ativar", QStringLiteral("Ativa Dados"));
    Botao_Gerar = botao(this, "Botao_Gerar", QStringLiteral("Gerar Holerite Bradesco - 250"));
    Botao_Fechar = botao(this, "Botao_Fechar", QStringLiteral("Fechar"));
    botoes->addStretch();
    for (QPushButton* b : {Botao_Ativar, Botao_Gerar, Botao_Fechar}) botoes->addWidget(b);
    layout->addLayout(botoes);

    connect(SpeedButton5, &QToolButton::clicked, this, [this] { ui::runGuarded(this, [this] { SpeedButton5Click(); }); });
    connect(Botao_Ativar, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_AtivarClick(); }); });
    connect(Botao_Gerar, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_GerarClick(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::reject);
    ui::installEnterMovesFocus(this);
    // Centred on the main window at 1366 x 768 it ends above the window's status
    // bars: at 700 it covered their top, the accents of the organisation's name.
    resize(1100, 580);
}

// Defined here, where LinhasFiltro is a complete type. The header only forward-declares it, and
// the unique_ptr cannot delete an incomplete type.
TFrm_HoleriteONLINE::~TFrm_HoleriteONLINE() = default;

// Runs at each show of the dialog, not just once after construction, and acts on the filter rows
// before the base class handles the event.
void TFrm_HoleriteONLINE::showEvent(QShowEvent* event) {
    filtros_->situacaoAtivo();
    QDialog::showEvent(event);
}

// Completes a date part when its edit loses the focus. The event still goes on to the base class,
// so the edit handles its own focus loss as usual.
bool TFrm_HoleriteONLINE::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == Dia) ui::runGuarded(this, [this] { DiaExit(); });
        else if (watched == Mes) ui::runGuarded(this, [this] { MesExit(); });
        else if (watched == Ano) ui::runGuarded(this, [this] { AnoExit(); });
    }
    return QDialog::eventFilter(watched, event);
}

void TFrm_HoleriteONLINE::aviso(const QString& texto) { dialogs().info(this, Global().TituloSistema, texto); }

// The three exits share AplicaParteData with the remittance forms: it writes the completed text
// back, shows a message if there is one, and may return the focus to the edit.
void TFrm_HoleriteONLINE::DiaExit() { AplicaParteData(this, Dia, remessa::CompletaDia(Dia->text())); }
void TFrm_HoleriteONLINE::MesExit() { AplicaParteData(this, Mes, remessa::CompletaMes(Mes->text())); }
void TFrm_HoleriteONLINE::AnoExit() { AplicaParteData(this, Ano, remessa::CompletaAno(Ano->text())); }

// The lookup answers through Global(): the first callback empties the code, so that an earlier
// choice is not taken for a new one, and the second reads it. Leaving without a choice blanks the
// batch edits instead of keeping the previous batch.
void TFrm_HoleriteONLINE::SpeedButton5Click() {
    TGlobal& g = Global();
    const QString codigo = ui::chooseFromLookup(QStringLiteral("TFrm_ProcuraLotesHolerites"), this,
                                                [&g] { g.LoteCodigo.clear(); }, [&g] { return g.LoteCodigo; });
    if (codigo.isEmpty()) {
        escolheLote({});
        return;
    }
    // Positional, in the order of the fields of Lote: swapping two of these texts would compile
    // and fill the wrong edits.
    escolheLote({g.LoteCodigo, g.LoteDescricao, g.LoteTipoCodigo, g.LoteTipoNome, g.LoteMesFolha, g.LoteAnoFolha,
                 g.LoteDataTransmissao});
}

void TFrm_HoleriteONLINE::escolheLote(const Lote& l) {
    NumeroLote->setText(l.IDLOTE);
    DescricaoLote->setText(l.DESCRICAO);
    // An empty batch must give an empty text here: a lone " - " would pass the isEmpty test in
    // Botao_AtivarClick. With a batch, IDTIPO "001" and TIPO "X" give "001 - X", from which lote()
    // takes back "001"; the code must therefore be three characters long.
    ComprovanteLote->setText(l.IDLOTE.isEmpty() ? QString() : l.IDTIPO + QStringLiteral(" - ") + l.TIPO);
    LoteMes->setText(l.MES);
    LoteAno->setText(l.ANO);
    TransmissaoLote->setText(l.D_TRANSMISSAO);
}

Lote TFrm_HoleriteONLINE::lote() const {
    // The payslip type is the first three characters of its edit.
    return {NumeroLote->text(), DescricaoLote->text(), ComprovanteLote->text().left(3), {}, LoteMes->text(),
            LoteAno->text(), TransmissaoLote->text()};
}

// The month and year come from the chosen batch, not from the date edits at the top. Each call
// replaces servidores_ and the grid rows together, so the grid shows what the next file would be
// made from.
void TFrm_HoleriteONLINE::lista() {
    const selecao::Filtros f = selecao::FiltrosDe(filtros_->campos(), LoteMes->text(), LoteAno->text());
    servidores_ = LeServidores(ConexaoPrincipal(), f.MES, f.ANO, f);
    DBGrid1->setRowCount(int(servidores_.size()));
    int r = 0;
    for (const Servidor& s : servidores_) {
        const QString valores[] = {s.IDSERVIDOR, s.SERVIDOR, s.CPF, s.BANCO_AGENCIA, s.BANCO_CONTA, s.CARGO};
        // The order of valores must follow the six column headers set in the constructor. The
        // table takes ownership of the new item and deletes the one it replaces.
        for (int c = 0; c < 6; ++c) DBGrid1->setItem(r, c, new QTableWidgetItem(valores[c]));
        ++r;
    }
}

// Lists without looking at the date or the remittance kind, which matter to the file alone.
void TFrm_HoleriteONLINE::Botao_AtivarClick() {
    if (lote().IDLOTE.isEmpty() || DescricaoLote->text().isEmpty() || ComprovanteLote->text().isEmpty()) {
        aviso(kSemLote);
        return;
    }
    lista();
}

// Each refusal returns before anything is saved, so a file already at the chosen path is left
// alone until the new bytes are complete.
void TFrm_HoleriteONLINE::Botao_GerarClick() {
    const Lote l = lote();
    if (const QString m = ChecaLote(l, TipoRemessa->currentText()); !m.isEmpty()) {
        aviso(m);
        return;
    }
    // Before the clerk picks a file: the date goes into the header.
    if (const QString m = ChecaData(Dia->text() + Mes->text() + Ano->text()); !m.isEmpty()) {
        aviso(m);
        return;
    }
    // Off while the run lasts, and on again however it ends.
    const selecao::BotoesOcupados ocupados{Botao_Ativar, Botao_Gerar, Botao_Fechar};
    // Read again even when the list is already on screen: the filters may have changed since, and
    // "Ativa Dados" may not have been pressed at all.
    lista();
    // An empty selection would replace the older file with a header and a
    // trailer that send nobody's payslip: nothing is written.
    if (servidores_.empty()) {
        aviso(remessa::kInformeServidores);
        return;
    }
    const QString caminho = dialogs().saveFile(this, windowTitle(), QStringLiteral("HOLERITEBRADESCO.REM"), QStringLiteral("*.*"));
    if (caminho.isEmpty()) {
        aviso(QStringLiteral("Atenção, geração cancelada!"));
        return;
    }
    const TGlobal& g = Global();
    Entrada e;
    e.codigoEmpresa = g.CodigoEmpresaBanco;
    e.lote = l;
    e.cnpjOrgao = g.CNPJOrgao;
    e.data = Dia->text() + Mes->text() + Ano->text();
    // The file takes the letter and not the caption: "I - Inclusão" gives "I".
    e.tipoRemessa = TipoRemessa->currentText().left(1);
    e.operacao = OperacaoComprovante->currentText().left(1);
    e.mensagem = g.MensagemHoleriteBradesco;
    e.servidores = servidores_;
    const remessa::Gerado gerado = GeraHoleriteOnline(e);
    if (!gerado) {
        aviso(gerado.recusa);
        return;
    }
    // The write goes through destino, so replacing that pointer redirects or fails the save
    // without touching the rest of the run.
    if (const textfile::Outcome o = textfile::save(caminho, gerado.bytes, *destino); !o) {
        aviso(o.error);
        return;
    }
    aviso(QStringLiteral("Arquivo gerado com sucesso!"));
}
