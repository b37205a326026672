/*
 * Holds the form that posts one event to many employees, in two layers. TFrm_LancamentoEvento
 * builds the common fields and owns the sequence of a click: checks, password, filling the
 * Lancamento, the run, the offer to recalculate and the report. Derived forms join in through
 * confereAntes, confereMes, confereDepois and executa. TFrm_LancarEvento adds a month,
 * installments and nine employee filters. Its confereAntes stores the installments and its
 * confereMes rewrites the month, and executa relies on both, so the checks must come first.
 * Lookups hand their answers over through the variables of Global().
 */
#include "payroll/ui/uFrm_LancarEvento.h"

#include <QComboBox>
#include <algorithm>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Guardas.h"
#include "core/uGlobal.h"
#include "employees/Lancamentos.h"
#include "core/udmPrincipal.h"
#include "payroll/ui/ProcedimentosUi.h"
#include "platform/db/Database.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/ZeroFill.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FormOpener.h"
#include "rules/Periodos.h"

using namespace procedimentos_ui;

TFrm_LancarEvento* Frm_LancarEvento = nullptr;

namespace {

// In these five tables the index is the event slot: 0 is the event to be posted, 1 to 5 are the
// events that make up its calculation base. The button numbers do not follow the slots, so an
// object name cannot be derived from the index.
const char* const kCodigos[6] = {"Campo1", "Campo3", "Campo5", "Campo7", "Campo9", "Campo11"};
const char* const kNomes[6] = {"Campo2", "Campo4", "Campo6", "Campo8", "Campo10", "Campo12"};
const char* const kProcura[6] = {"SpeedButton2", "SpeedButton1", "SpeedButton5", "SpeedButton7", "SpeedButton9", "SpeedButton11"};
const char* const kCadastro[6] = {"SpeedButton3", "SpeedButton4", "SpeedButton6", "SpeedButton8", "SpeedButton10", "SpeedButton12"};
const char* const kLimpa[6] = {"SpeedButton36", "SpeedButton31", "SpeedButton32", "SpeedButton33", "SpeedButton34", "SpeedButton35"};

// The literals hold accented letters in UTF-8, which fromUtf8 decodes explicitly.
QString T(const char* s) { return QString::fromUtf8(s); }

// The filter block: label, code and name edits, lookup and clear buttons with
// their captions, the lookup and the variables it answers through.
struct Filtro {
    const char *rotulo, *codigo, *nome, *procura, *teclaProcura, *limpa, *teclaLimpa, *classe;
    // Pointers to members of TGlobal let a single ProcuraFiltro serve every row of the table; each
    // row names the variables where its search leaves the code and the name.
    QString TGlobal::*escolhido;
    QString TGlobal::*nomeEscolhido;
};
// The position in this table is a contract: FormShow presets index 1 as the situation, and executa
// hands the codes to filtro::valores by index. Moving a row means changing both. The button
// captions run from 1 to 9 and on from a to i, alternating lookup and clear.
const Filtro kFiltros[9] = {
    {"Servidor", "CServidor", "DServidor", "SpeedButton13", "&1", "SpeedButton20", "&2", "TFrm_ProcuraServidor",
     &TGlobal::ServidorCodigo, &TGlobal::ServidorNome},
    {"Situação", "CSituacao", "DSituacao", "SpeedButton14", "&3", "SpeedButton21", "&4", "TFrm_ProcuraSituacao",
     &TGlobal::SituacaoCodigo, &TGlobal::SituacaoNome},
    {"Cargo", "CCargo", "DCargo", "SpeedButton15", "&5", "SpeedButton22", "&6", "TFrm_ProcuraCargos",
     &TGlobal::CargoCodigo, &TGlobal::CargoNome},
    {"Centro de Custo", "CCentro", "DCentro", "SpeedButton16", "&7", "SpeedButton23", "&8", "TFrm_ProcuraCentros",
     &TGlobal::CentroCodigo, &TGlobal::CentroNome},
    {"Locação", "CLocacao", "DLocacao", "SpeedButton17", "&9", "SpeedButton24", "&a", "TFrm_ProcuraLocacoes",
     &TGlobal::LocacaoCodigo, &TGlobal::LocacaoNome},
    {"PCCS", "CPCCS", "DPCCS", "SpeedButton18", "&b", "SpeedButton25", "&c", "TFrm_ProcuraPCCS", &TGlobal::PCCSCodigo,
     &TGlobal::PCCSNome},
    {"Vínculo Empregatício", "CVinculo", "DVinculo", "SpeedButton19", "&d", "SpeedButton26", "&e",
     "TFrm_ProcuraVinculos", &TGlobal::VinculoCodigo, &TGlobal::VinculoNome},
    {"Banco", "CBanco", "DBanco", "SpeedButton27", "&f", "SpeedButton28", "&g", "TFrm_ProcuraBancos",
     &TGlobal::BancoCodigo, &TGlobal::BancoNome},
    {"Grupo Servidores", "CGrupoServidores", "DGrupoServidores", "SpeedButton29", "&h", "SpeedButton30", "&i",
     "TFrm_ProcuraGrupoServidores", &TGlobal::GrupoServidoresCodigo, &TGlobal::GrupoServidoresNome},
};

// A text that is no number becomes "0". One typed in another notation is
// told, so the clerk knows why his amount is gone: after the focus has moved
// on, not from inside its change.
void zeraSeNaoForNumero(QWidget* dono, QLineEdit* campo, const QString& rotulo) {
    if (numfmt::parseTyped(campo->text())) return;
    // Read before the field is overwritten; afterwards a blank field and a refused text would look
    // the same. A blank one becomes "0" without a message.
    const bool digitado = !campo->text().trimmed().isEmpty();
    campo->setText(T("0"));
    if (digitado)
        QTimer::singleShot(0, dono, [dono, rotulo] {
            // The timer is tied to the form, so Qt drops the message if the form is destroyed
            // first. The label is captured by value, since the caller's temporary is gone by then.
            dialogs().info(dono, Global().TituloSistema, numfmt::typedNumberRefusal(rotulo));
        });
}

}  // namespace

// ---------------------------------------------------------------- the shared part

TFrm_LancamentoEvento::TFrm_LancamentoEvento(QWidget* owner, const QString& nome, const QString& titulo,
                                             const QString& textoBotao)
    : QDialog(owner) {
    setObjectName(nome);
    setWindowTitle(titulo);
    ui::procedureWindow(this);

    auto* layout = new QVBoxLayout(this);
    colunas_ = new QHBoxLayout;
    layout->addLayout(colunas_);
    grade_ = new QGridLayout;
    colunas_->addLayout(grade_);
    colunas_->setAlignment(grade_, Qt::AlignTop);
    // Row counter shared by reference with the lambda below. The lambda does not advance it, so
    // that slot 0 can still put its type and automatic fields on the same row.
    int linha = 0;
    auto* cabecalho = rotulo(this, "Label1", T("Evento Complementar                                        Tipo   Aut."));
    grade_->addWidget(cabecalho, linha++, 0, 1, 6);
    auto eventoLinha = [&](int slot) {
        codigos_[slot] = campo(this, kCodigos[slot], T("0"), true);
        nomes_[slot] = campo(this, kNomes[slot], {}, true);
        auto* procura = botaoRapido(this, kProcura[slot], T("..."), T("Busca Rubricas"));
        auto* cadastro = botaoRapido(this, kCadastro[slot], T("+"), T("Busca Locação"));
        grade_->addWidget(codigos_[slot], linha, 0);
        grade_->addWidget(nomes_[slot], linha, 1);
        grade_->addWidget(procura, linha, 4);
        grade_->addWidget(cadastro, linha, 5);
        connect(procura, &QToolButton::clicked, this, [this, slot] { ui::runGuarded(this, [=, this] { ProcuraEvento(slot); }); });
        connect(cadastro, &QToolButton::clicked, this, [this] { ui::runGuarded(this, [this] { AbreEventos(); }); });
    };
    eventoLinha(0);
    Campo1 = codigos_[0];
    Campo2 = nomes_[0];
    L_Tipo = campo(this, "L_Tipo", {}, true);
    L_Automatica = campo(this, "L_Automatica", {}, true);
    grade_->addWidget(L_Tipo, linha, 2);
    grade_->addWidget(L_Automatica, linha, 3);
    ++linha;
    grade_->addWidget(rotulo(this, "Label3", T("Base de Calculo")), linha++, 0, 1, 6);
    // With the heading on row 0, slot 0 on row 1 and the base label on row 2, these slots land on
    // rows 3 to 7. The clear buttons of TFrm_LancarEvento count on exactly these rows.
    for (int slot = 1; slot < 6; ++slot) {
        eventoLinha(slot);
        ++linha;
    }
    grade_->addWidget(rotulo(this, "Label13", T("Percentual")), linha, 0);
    grade_->addWidget(rotulo(this, "Label14", T("Valor Informado")), linha++, 1);
    Campo13 = campo(this, "Campo13", T("0"));
    Campo14 = campo(this, "Campo14", T("0"));
    grade_->addWidget(Campo13, linha, 0);
    grade_->addWidget(Campo14, linha++, 1);
    grade_->addWidget(rotulo(this, "Label5", T("Informe Mês/Ano para Cálculo da Base de Cálculo")), linha++, 0, 1, 6);
    L_Mes = new QComboBox(this);
    L_Mes->setObjectName(QStringLiteral("L_Mes"));
    // Gives "01" to "13", padded to two digits; "25" follows as an extra entry.
    for (int m = 1; m <= 13; ++m) L_Mes->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    L_Mes->addItem(QStringLiteral("25"));
    // Qt selects the first item added to an empty combo box. Undoing that leaves the text empty,
    // which lets Botao_ImprimirClick notice that no month was chosen.
    L_Mes->setCurrentIndex(-1);
    L_Ano = new QComboBox(this);
    L_Ano->setObjectName(QStringLiteral("L_Ano"));
    grade_->addWidget(rotulo(this, "Label6", T("Mês :")), linha, 0);
    grade_->addWidget(L_Mes, linha, 1);
    grade_->addWidget(rotulo(this, "Label7", T("Ano :")), linha, 2);
    grade_->addWidget(L_Ano, linha++, 3);
    preencheAnos();

    Senha = senha(this, false);
    Gauge1 = gauge(this, QColor(0, 0, 255));
    Botao_Imprimir = botao(this, "Botao_Imprimir", textoBotao);
    Botao_Fechar = botao(this, "Botao_Fechar", T("&Fechar"), T("Fechar Tela"));
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(rotulo(this, "L_2", T("Senha")));
    rodape->addWidget(Senha);
    rodape->addWidget(Gauge1, 1);
    rodape->addWidget(Botao_Imprimir);
    rodape->addWidget(Botao_Fechar);
    layout->addLayout(rodape);

    connect(Botao_Imprimir, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_ImprimirClick(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
    // editingFinished comes when the edit loses the focus or Enter is pressed, not on setText, so
    // the correction made by the handler does not call it again.
    connect(Campo13, &QLineEdit::editingFinished, this, [this] { Campo13Exit(); });
    connect(Campo14, &QLineEdit::editingFinished, this, [this] { Campo14Exit(); });
    ui::installEnterMovesFocus(this);
}

// Closing the form takes the focus from its edits while QWidget tears the
// children down; their exit handlers must not run on a form that is no
// longer whole.
TFrm_LancamentoEvento::~TFrm_LancamentoEvento() {
    // The edits still exist at this point: child widgets are deleted by the QWidget destructor,
    // which runs after this body.
    disconnect(Campo13, nullptr, this, nullptr);
    disconnect(Campo14, nullptr, this, nullptr);
}

void TFrm_LancamentoEvento::preencheAnos() {
    // The years the payroll has periods for, instead of a fixed list that ages.
    L_Ano->clear();
    L_Ano->addItems(procedimentos::AnosDasFolhas(ConexaoPrincipal()));
    // As with the month, no year is preselected, so a percentage cannot be run on a base year the
    // user did not pick.
    L_Ano->setCurrentIndex(-1);
}

void TFrm_LancamentoEvento::Campo13Exit() { zeraSeNaoForNumero(this, Campo13, T("Percentual")); }
void TFrm_LancamentoEvento::Campo14Exit() { zeraSeNaoForNumero(this, Campo14, T("Valor Informado")); }

void TFrm_LancamentoEvento::ProcuraEvento(int slot) {
    TGlobal& g = Global();
    // Clears the answer variables first, so that a previous search cannot pass for this one, then
    // copies the choice into the slot. The type and the automatic flag belong to the event being
    // posted, which is why they are shown for slot 0 alone.
    Procura(
        this, QStringLiteral("TFrm_ProcuraEventos"),
        [&g, slot] {
            g.EventoCodigo.clear();
            g.EventoNome.clear();
            g.EventoTipo.clear();
            if (slot == 0) g.EventoAutomatico.clear();
        },
        [&g] { return g.EventoCodigo; },
        [&, slot](const QString& codigo) {
            codigos_[slot]->setText(codigo);
            nomes_[slot]->setText(g.EventoNome);
            if (slot == 0) {
                L_Tipo->setText(g.EventoTipo);
                L_Automatica->setText(g.EventoAutomatico);
            }
        });
}

void TFrm_LancamentoEvento::LimpaEvento(int slot) {
    // Back to the state the constructor gives the slot; "0" is what the checks recognise as no
    // event.
    codigos_[slot]->setText(T("0"));
    nomes_[slot]->clear();
    if (slot == 0) {
        L_Tipo->clear();
        L_Automatica->clear();
    }
}

void TFrm_LancamentoEvento::AbreEventos() { AbreCadastroEventos(this); }

// Shows the reason, puts the focus on the field to correct and returns false, so that a check can
// refuse with a single return statement.
bool TFrm_LancamentoEvento::recusa(QWidget* foco, const QString& mensagem) {
    dialogs().info(this, Global().TituloSistema, mensagem);
    if (foco) foco->setFocus();
    return false;
}

void TFrm_LancamentoEvento::Botao_ImprimirClick() {
    // The checks run from here down to confereDepois and stop at the first refusal; the password
    // is tested after them, and nothing is posted before that.
    if (!confereAntes()) return;
    if (Campo1->text().trimmed().toInt() == 0) {
        recusa(Campo1, T("Atenção, informe evento complementar."));
        return;
    }
    // Exactly "C" or "D" is accepted; the field is empty until an event has been looked up in slot
    // 0.
    if (L_Tipo->text() != QLatin1String("C") && L_Tipo->text() != QLatin1String("D")) {
        recusa(L_Tipo, T("Atenção, informe tipo da Evento Complementar : C -> Crédito ou D->Débito"));
        return;
    }
    if (!ui::checkTypedNumber(this, Campo13, T("Percentual")) ||
        !ui::checkTypedNumber(this, Campo14, T("Valor Informado")))
        return;
    // The two flags decide the rest: both set is refused, a percentage also needs a base event
    // with month and year, and an amount needs neither.
    const bool percentual = AcimaDeZero(Campo13->text());
    const bool valor = AcimaDeZero(Campo14->text());
    if (percentual && valor) {
        recusa(Campo13, T("Atenção,\rinforme PERCENTUAL OU VALOR INFORMADO, o sistema não fará as duas coisas ao mesmo"
                          " tempo."));
        return;
    }
    // REFERENCIA holds ten characters: the percentage and its "%".
    if (percentual && Campo13->text().size() > 9) {
        recusa(Campo13, T("Atenção, percentual com mais de 9 caracteres."));
        return;
    }
    QStringList bases;
    // The order of the slots is kept, and free ones stay in the list as "0". A percentage is
    // refused when the five are all "0", as there would be nothing to apply it to.
    for (int slot = 1; slot < 6; ++slot) bases << codigos_[slot]->text();
    if (percentual && std::all_of(bases.begin(), bases.end(), [](const QString& b) { return b == QLatin1String("0"); })) {
        recusa(codigos_[1], T("Atenção, informe Evento para base de calculo"));
        return;
    }
    if (percentual && (L_Mes->currentText().isEmpty() || L_Ano->currentText().isEmpty())) {
        recusa(L_Mes, T("Atenção, informe Mês/Ano para base de calculo"));
        return;
    }
    // Lets the derived form check its own month, and rewrite it, before executa reads the field.
    if (!confereMes()) return;
    // Compares the text, not the number: "0" in both fields means nothing was filled in, while a
    // typed "0,00" passes and is handled by the last branch further down.
    if (Campo13->text() == QLatin1String("0") && Campo14->text() == QLatin1String("0")) {
        recusa(Campo13, T("Atenção, informe percentual ou Valor Informado"));
        return;
    }
    if (!confereDepois()) return;

    // Both buttons stay held until the method returns, through the posting, the question and a
    // recalculation.
    BotoesOcupados ocupados{Botao_Imprimir, Botao_Fechar};
    const TGlobal& g = Global();
    if (!ConfereCodigoGuarda(Senha->text())) {
        dialogs().info(this, g.TituloSistema, T("Atenção, senha inválida!"));
        return;
    }
    procedimentos::Lancamento l;
    l.evento = Campo1->text();
    l.tipo = L_Tipo->text();
    l.automatica = L_Automatica->text();
    if (valor)
        l.valor = *numfmt::parseTyped(Campo14->text());
    else if (percentual)
        l.percentual = *numfmt::parseTyped(Campo13->text());
    else
        l.valor = Decimal::fromInt(0);   // 0,00 typed in both: the run posts nothing
    // A percentage typed as 8,5 gives "8,5%"; nine typed characters and the sign make the ten that
    // the length check allows for.
    l.referencia = Campo13->text() + QLatin1Char('%');
    l.bases = bases;
    l.mesBase = L_Mes->currentText();
    l.anoBase = L_Ano->currentText();
    l.usuario = g.CodigoUsuario;
    Gauge1->setMaximum(1);
    Gauge1->setValue(0);
    // The derived form adds the period, the installments and the choice of employees, and moves
    // the gauge while the posting runs.
    const procedimentos::ResultadoLancamento r = executa(l);
    if (r.desfecho != procedimentos::Desfecho::Concluido) {
        dialogs().info(this, g.TituloSistema, procedimentos::MensagemLancamento(r), Dialogs::Icon::Warning);
        return;
    }
    // Fills the bar whatever the run reported: 40 of 40 for 40 employees, 1 of 1 for none.
    Gauge1->setMaximum(std::max(1, r.servidores));
    Gauge1->setValue(std::max(1, r.servidores));
    // The question comes after a completed posting and before the report, so the report is the
    // last thing the user sees.
    if (dialogs().confirm(this, g.TituloSistema, T("Deseja atualizar a folha agora?"), true)) AtualizaFolha(this);
    dialogs().info(this, g.TituloSistema, procedimentos::MensagemLancamento(r),
                   r.recusas() ? Dialogs::Icon::Warning : Dialogs::Icon::Information);
}

// ---------------------------------------------------------------- TFrm_LancarEvento

TFrm_LancarEvento::TFrm_LancarEvento(QWidget* owner)
    : TFrm_LancamentoEvento(owner, QStringLiteral("Frm_LancarEvento"), T("Lançar Evento"), T("Lançar Evento")) {
    QGridLayout* g = grade();
    int linha = g->rowCount();
    for (int slot = 0; slot < 6; ++slot) {
        auto* limpa = botaoRapido(this, kLimpa[slot], T("X"));
        // Follows the rows laid out by the base class: slot 0 is on row 1, slot 1 on row 3 and
        // slot 5 on row 7, because the base label takes row 2.
        g->addWidget(limpa, slot == 0 ? 1 : slot + 2, 6);
        connect(limpa, &QToolButton::clicked, this, [this, slot] { LimpaEvento(slot); });
    }
    g->addWidget(rotulo(this, "Label8", T("Mês")), linha, 0);
    g->addWidget(rotulo(this, "Label9", T("Ano")), linha, 1);
    g->addWidget(rotulo(this, "Label10", T("Prazo Inicial")), linha, 2);
    g->addWidget(rotulo(this, "Label11", T("Prazo Final")), linha++, 3);
    EMes = campo(this, "EMes", {}, false, 2);
    EAno = campo(this, "EAno", {}, true);
    PrazoI = campo(this, "PrazoI", T("1"), false, 2);
    PrazoF = campo(this, "PrazoF", T("1"), false, 2);
    g->addWidget(EMes, linha, 0);
    g->addWidget(EAno, linha, 1);
    g->addWidget(PrazoI, linha, 2);
    g->addWidget(PrazoF, linha++, 3);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFlow(QListView::TopToBottom);
    ListBox1->setWrapping(true);
    ListBox1->setFocusPolicy(Qt::StrongFocus);
    QFont f = ListBox1->font();
    f.setBold(true);
    // The bold font and the items must be in place before the widths are measured below; bold
    // names are wider.
    ListBox1->setFont(f);
    QPalette lp = ListBox1->palette();
    lp.setColor(QPalette::Text, QColor(0, 0, 128));
    ListBox1->setPalette(lp);
    ListBox1->addItems(regras::Competencia::Legendas());
    // Every period name in sight, ten to a column: a scroll bar of its own
    // would hide the last ones as the form's own hid the filters.
    constexpr int kPorColuna = 10;
    int largura = 0;
    // Takes the names ten at a time, finds the widest of each group and adds these up. A list of
    // 25 names would count as three columns of 10, 10 and 5.
    for (int i = 0; i < ListBox1->count(); i += kPorColuna) {
        int coluna = 0;
        for (int j = i; j < std::min(i + kPorColuna, ListBox1->count()); ++j)
            coluna = std::max(coluna, ListBox1->sizeHintForIndex(ListBox1->model()->index(j, 0)).width());
        largura += coluna;
    }
    // Room for the frame on both sides, plus 4 pixels of slack.
    const int moldura = 2 * ListBox1->frameWidth() + 4;
    ListBox1->setMinimumWidth(largura + moldura);
    ListBox1->setFixedHeight(kPorColuna * ListBox1->sizeHintForRow(0) + moldura);
    g->addWidget(ListBox1, linha++, 0, 1, 7);

    // The filter block beside the events, not under them: stacked, the form
    // was taller than the office's screen (1366 x 768) and opened behind a
    // scroll bar over the main window's status bars.
    auto* filtros = new QGridLayout;
    colunas()->addSpacing(12);
    colunas()->addLayout(filtros);
    colunas()->setAlignment(filtros, Qt::AlignTop);
    for (int i = 0; i < 9; ++i) {
        const Filtro& k = kFiltros[i];
        filtros->addWidget(rotulo(this, "", T(k.rotulo)), i, 0);
        filtroCodigo_[i] = campo(this, k.codigo, {}, true);
        filtroNome_[i] = campo(this, k.nome, {}, true);
        auto* procura = botaoRapido(this, k.procura, T(k.teclaProcura));
        auto* limpa = botaoRapido(this, k.limpa, T(k.teclaLimpa));
        filtros->addWidget(filtroCodigo_[i], i, 1);
        filtros->addWidget(filtroNome_[i], i, 2);
        filtros->addWidget(procura, i, 3);
        filtros->addWidget(limpa, i, 4);
        connect(procura, &QToolButton::clicked, this, [this, i] { ui::runGuarded(this, [=, this] { ProcuraFiltro(i); }); });
        connect(limpa, &QToolButton::clicked, this, [this, i] { LimpaFiltro(i); });
    }
    // Enter walks the editable fields in the order the clerk fills them.
    setTabOrder(Campo13, Campo14);
    setTabOrder(Campo14, L_Mes);
    setTabOrder(L_Mes, L_Ano);
    setTabOrder(L_Ano, EMes);
    setTabOrder(EMes, PrazoI);
    setTabOrder(PrazoI, PrazoF);
    setTabOrder(PrazoF, Senha);
    setTabOrder(Senha, Botao_Imprimir);
    setTabOrder(Botao_Imprimir, Botao_Fechar);
    // The width both columns ask for: a window's first size is held to two
    // thirds of the screen, which would squeeze them.
    resize(sizeHint());
}

TFrm_LancarEvento::~TFrm_LancarEvento() {
    if (Frm_LancarEvento == this) Frm_LancarEvento = nullptr;
}

void TFrm_LancarEvento::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Qt sends a show event every time the form is shown again; the flag keeps a later one from
    // overwriting the month and filters already entered.
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

void TFrm_LancarEvento::FormShow() {
    const TGlobal& g = Global();
    const int m = g.MesFolha.toInt();
    // Rows count from 0, so month 3 selects row 2. A month outside the list, or a text that is no
    // number, selects nothing.
    ListBox1->setCurrentRow(m >= 1 && m <= ListBox1->count() ? m - 1 : -1);
    EMes->setText(g.MesFolha);
    EAno->setText(g.AnoFolha);
    ListBox1->setFocus();
    // Index 1 is the situation filter: the form starts restricted to ATIVO until the user picks
    // another situation or clears it.
    filtroCodigo_[1]->setText(T("ATIVO"));
    filtroNome_[1]->setText(T("ATIVO"));
}

void TFrm_LancarEvento::ProcuraFiltro(int i) {
    const Filtro& k = kFiltros[i];
    TGlobal& g = Global();
    // The table row supplies the search form to open and the variables to clear, to read and to
    // take the name from. Holding it by reference is fine, as kFiltros lives as long as the
    // program.
    Procura(
        this, T(k.classe), [&g, &k] { (g.*k.escolhido).clear(); }, [&g, &k] { return g.*k.escolhido; },
        [&, i](const QString& codigo) {
            filtroCodigo_[i]->setText(codigo);
            filtroNome_[i]->setText(g.*k.nomeEscolhido);
        });
}

void TFrm_LancarEvento::LimpaFiltro(int i) {
    // For the situation this also removes the ATIVO preset, which FormShow does not put back while
    // the form lives.
    filtroCodigo_[i]->clear();
    filtroNome_[i]->clear();
}

bool TFrm_LancarEvento::confereAntes() {
    bool okI = false, okF = false;
    // Kept in members because executa uses these parsed numbers and does not read the fields
    // again: "1" and "12" become installment 1 of 12. A blank or non-numeric text clears the flag
    // and is refused.
    prazo_ = PrazoI->text().trimmed().toInt(&okI);
    prazoTotal_ = PrazoF->text().trimmed().toInt(&okF);
    if (!okI || !okF) return recusa(PrazoI, T("Procedimento cancelado, prazo inválido!"));
    // Two digits: the posting without end (999) cannot be typed here.
    if (const auto r = lancamento::confereParcelas(prazo_, prazoTotal_, T("Prazo Inicial"), T("Prazo Final"), false))
        return recusa(r->total ? PrazoF : PrazoI, r->mensagem);
    return true;
}

bool TFrm_LancarEvento::confereMes() {
    QString mes = EMes->text().trimmed();
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,2}$"));
    // "3" becomes "03". Other texts are left as typed for MesValido to judge.
    if (digitos.match(mes).hasMatch()) mes = codes::zeroFill(mes, 2);
    // Written back because executa takes the month from the field, so the posting gets the padded
    // form and the user sees it.
    EMes->setText(mes);
    // Any two-digit code but "00".
    if (!regras::Competencia::MesValido(mes, 99)) return recusa(EMes, regras::kMensagemMesInvalido);
    return true;
}

procedimentos::ResultadoLancamento TFrm_LancarEvento::executa(procedimentos::Lancamento& l) {
    // Valid only after confereAntes and confereMes have run in the same click, as
    // Botao_ImprimirClick does.
    l.mes = EMes->text();
    l.ano = EAno->text();
    l.prazo = prazo_;
    l.prazoTotal = prazoTotal_;
    auto codigo = [this](int i) { return filtroCodigo_[i]->text(); };
    // The codes go in the order of kFiltros, from the employee at 0 to the employee group at 8.
    const procedimentos::FiltroServidores f = filtro::valores(
        {codigo(0), codigo(1), codigo(2), codigo(3), codigo(4), codigo(5), codigo(6), codigo(7), codigo(8)});
    QProgressBar* gauge = Gauge1;
    // The location range stays empty here; a location is chosen through its filter instead. The
    // callback sets the maximum first, since a value beyond the old maximum would be ignored, and
    // keeps it at 1 or more.
    return procedimentos::LancaEvento(ConexaoPrincipal(), l, {f, {}, {}}, [gauge](int feito, int total) {
        gauge->setMaximum(std::max(1, total));
        gauge->setValue(feito);
    });
}
