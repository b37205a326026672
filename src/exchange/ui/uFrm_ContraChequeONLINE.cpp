/*
 * Builds one dialog that publishes the payslips of a chosen unit and period or previews a report
 * of them; three thin subclasses only pick the variant. The constructor lays out the controls, and
 * the first show fills the lists from the globals. Picking a unit copies its data into the text
 * fields, and it is these fields, not the list, that selecao() reads. Publishing and the report
 * both start from selecao(), which shows its own refusals, and read the employees with the same
 * function. Publishing then builds the whole script in memory and saves it only when nothing was
 * refused.
 */
#include "exchange/ui/uFrm_ContraChequeONLINE.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "exchange/RelatorioContracheques.h"
#include "payroll/ui/ProcedimentosUi.h"
#include "platform/report/ui/ReportPreview.h"
#include "platform/text/TextFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/LookupChoice.h"
#include "registries/udmCentros.h"
#include "registries/ui/uFrm_Procura.h"
#include "reports/forms/ContextoGlobal.h"

using namespace procedimentos_ui;
using contrachequeonline::Variante;

// The constructors don't assign these pointers; the only writes here are the destructors setting
// them back to null.
TFrm_ContraChequeONLINE* Frm_ContraChequeONLINE = nullptr;
TFrm_ContraChequeONLINE_Centros* Frm_ContraChequeONLINE_Centros = nullptr;
TFrm_HoleriteOrvelaONLINE* Frm_HoleriteOrvelaONLINE = nullptr;

namespace {

// Pads the number with zeros to six digits, so 42 after "Registros : " reads "Registros : 000042".
// A number with more digits is shown whole.
QString contador(const char* rotulo, int n) {
    return QLatin1String(rotulo) + QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

// The slots' buttons as the clerk knows them by their accelerators.
struct Slot {
    // Object name of the search button; its caption follows, where the character after "&" is the
    // accelerator, so "&1" answers to Alt+1.
    const char* pesquisa;
    const char* legendaPesquisa;
    const char* limpa;
    const char* legendaLimpa;
};
// Row i belongs to slot i of CCentro, DCentro, Pesquisa and Limpa. If kSlotsCentros grew without
// new rows here, the added entries would hold null names and captions.
constexpr Slot kSlots[contrachequeonline::kSlotsCentros] = {
    {"SpeedButton4", "&1", "SpeedButton11", "&2"}, {"SpeedButton1", "&3", "SpeedButton2", "&4"},
    {"SpeedButton3", "&5", "SpeedButton5", "&6"},  {"SpeedButton6", "&7", "SpeedButton7", "&8"},
    {"SpeedButton8", "&a", "SpeedButton9", "&b"},  {"SpeedButton10", "&c", "SpeedButton12", "&d"},
    {"SpeedButton13", "&e", "SpeedButton14", "&f"},
};

const QString kDicaUnidade = QStringLiteral(
    "Todo Centro de Custo é vinculado a uma Unidade Autônoma,\n"
    "de igual modo, o Servidor é vinculado a um Centro de Custo,\n"
    "assim  podemos segregar os Servidores por Unidade Autônoma.");

}  // namespace

// Only the frame is built here: Campo1 and ComboMesAno stay empty until FormShow. The variant
// decides the titles, the report button and the cost-centre slots, so controls that a variant
// lacks remain null.
TFrm_ContraChequeOnlineBase::TFrm_ContraChequeOnlineBase(Variante v, QWidget* owner) : QDialog(owner), variante_(v) {
    const bool hospedado = v == Variante::Hospedado;
    const bool centros = v == Variante::Centros;
    setWindowTitle(hospedado ? QStringLiteral("Holerites - ON LINE!")
                   : centros ? QStringLiteral("Contracheque ON LINE - Mensal por Unidade Autônoma e Centros de Custos.")
                             : QStringLiteral("Contracheque ON LINE - Mensal, Geral por Unidade Autônoma"));
    setModal(true);

    Label5 = rotulo(this, "Label5", QStringLiteral("Escolha Unidade Autônoma para Transmissão"));
    if (!hospedado) {
        Label5->setToolTip(kDicaUnidade);
        // The hint is long: it stays up for the clerk to read it (50 s).
        Label5->setToolTipDuration(50000);
    }
    Campo1 = new QComboBox(this);
    Campo1->setObjectName(QStringLiteral("Campo1"));
    Campo1->setEditable(false);
    Campo1->setMinimumContentsLength(60);
    Campo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    L_00 = campo(this, "L_00", {}, centros, 4);
    L_00->setFixedWidth(50);
    L_0 = campo(this, "L_0", {}, centros);
    L_0->setMinimumWidth(420);
    L_1 = campo(this, "L_1", {}, centros, 4);
    L_2 = campo(this, "L_2", {}, centros);
    ComboMesAno = new QComboBox(this);
    ComboMesAno->setObjectName(QStringLiteral("ComboMesAno"));
    ComboMesAno->setEditable(false);
    Gauge1 = gauge(this, QColor(0, 0, 255));
    NGeral = rotulo(this, "NGeral", contador("Registros : ", 0));
    NGeral_I = rotulo(this, "NGeral_I", contador("Registro Atual : ", 0));
    Botao_Gerar = botao(this, "Botao_Gerar", hospedado ? QStringLiteral("PUBLICA HOLERITES") : QStringLiteral("PUBLICAR CONTRACHEQUES"));
    // The hosted variant leaves BitBtn1 null, which is why the layout and the connection below
    // test it first.
    if (!hospedado) BitBtn1 = botao(this, "BitBtn1", QStringLiteral("Relatório dos Contracheques "));
    Botao_Fechar = botao(this, "Botao_Fechar", QStringLiteral("&Fechar"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label5);
    layout->addWidget(Campo1);
    auto* grade = new QGridLayout;
    grade->addWidget(rotulo(this, "Label1", QStringLiteral("Unidade Autônoma")), 0, 0, 1, 2);
    grade->addWidget(L_00, 1, 0);
    grade->addWidget(L_0, 1, 1, 1, 3);
    grade->addWidget(rotulo(this, "Label2", QStringLiteral("Código Unidade Autônoma")), 2, 0, 1, 2);
    grade->addWidget(rotulo(this, "Label3", QStringLiteral("CNPJ")), 2, 2, 1, 2);
    grade->addWidget(L_1, 3, 0, 1, 2);
    grade->addWidget(L_2, 3, 2, 1, 2);
    layout->addLayout(grade);

    if (centros) {
        auto* vagas = new QGridLayout;
        for (int i = 0; i < contrachequeonline::kSlotsCentros; ++i) {
            const Slot& s = kSlots[i];
            // The first slot's object name has no number: CCentro, then CCentro2, CCentro3 and so
            // on. The text given by qPrintable lives only until the end of this statement. A slot
            // starts with kCentroVazio, the same value limpaCentro puts back.
            CCentro[size_t(i)] = campo(this, i == 0 ? "CCentro" : qPrintable(QStringLiteral("CCentro%1").arg(i + 1)),
                                       contrachequeonline::kCentroVazio, true, 4);
            CCentro[size_t(i)]->setFixedWidth(60);
            DCentro[size_t(i)] = campo(this, i == 0 ? "DCentro" : qPrintable(QStringLiteral("DCentro%1").arg(i + 1)), {}, true);
            DCentro[size_t(i)]->setMinimumWidth(300);
            Pesquisa[size_t(i)] = botaoRapido(this, s.pesquisa, QLatin1String(s.legendaPesquisa), QStringLiteral("Pesquisa"));
            Limpa[size_t(i)] = botaoRapido(this, s.limpa, QLatin1String(s.legendaLimpa), QStringLiteral("Pesquisa"));
            // Two columns of slots keep the form inside a small screen.
            const int linha = (i % 4) * 2, coluna = (i / 4) * 4;
            // Slots run downwards, four to a column, and each takes two grid rows and four grid
            // columns. Slot i = 5 gets linha 2 and coluna 4: its label spans columns 4 to 7 of row
            // 2, and its four controls sit below it in row 3.
            vagas->addWidget(rotulo(this, qPrintable(QStringLiteral("LabelCentro%1").arg(i + 1)), QStringLiteral("Centro de Custo")),
                             linha, coluna, 1, 4);
            vagas->addWidget(CCentro[size_t(i)], linha + 1, coluna);
            vagas->addWidget(Pesquisa[size_t(i)], linha + 1, coluna + 1);
            vagas->addWidget(DCentro[size_t(i)], linha + 1, coluna + 2);
            vagas->addWidget(Limpa[size_t(i)], linha + 1, coluna + 3);
            // i is captured by value, because the loop variable is long gone when the click
            // arrives.
            connect(Pesquisa[size_t(i)], &QToolButton::clicked, this,
                    [this, i] { ui::runGuarded(this, [this, i] { procuraCentro(i); }); });
            connect(Limpa[size_t(i)], &QToolButton::clicked, this, [this, i] { limpaCentro(i); });
        }
        layout->addLayout(vagas);
    }

    auto* linha = new QHBoxLayout;
    linha->addWidget(rotulo(this, "Label4", QStringLiteral("Mês/Ano")));
    linha->addWidget(ComboMesAno);
    linha->addStretch();
    layout->addLayout(linha);
    layout->addWidget(Gauge1);
    auto* numeros = new QHBoxLayout;
    numeros->addWidget(NGeral);
    numeros->addWidget(NGeral_I);
    layout->addLayout(numeros);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Botao_Gerar);
    if (BitBtn1) botoes->addWidget(BitBtn1);
    botoes->addWidget(Botao_Fechar);
    layout->addLayout(botoes);

    // Connected once L_00, L_0, L_1 and L_2 exist, since Campo1Change writes to them. Refilling
    // the list in FormShow also fires this signal.
    connect(Campo1, &QComboBox::currentIndexChanged, this, [this] { Campo1Change(); });
    connect(Botao_Gerar, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_GerarClick(); }); });
    if (BitBtn1) connect(BitBtn1, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { BitBtn1Click(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
    ui::installEnterMovesFocus(this);
}

// FormShow runs on the first show only. Hiding and showing the same dialog again keeps the unit
// and period the clerk had chosen.
void TFrm_ContraChequeOnlineBase::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!mostrado_) FormShow();
    mostrado_ = true;
}

// Fills both lists from the globals, treating a list that is not set as empty. What is selected at
// the start depends on the variant.
void TFrm_ContraChequeOnlineBase::FormShow() {
    const TGlobal& g = Global();
    const auto unidades = [this, &g] {
        Campo1->clear();
        // The blank first line stands for no unit chosen; Campo1Change relies on real units
        // starting at index 1.
        Campo1->addItem(QString());
        if (g.ListaUnidades) Campo1->addItems(*g.ListaUnidades);
        Campo1->setCurrentIndex(0);
    };
    const auto periodos = [this, &g] {
        ComboMesAno->clear();
        if (g.ListaCompetencias) ComboMesAno->addItems(*g.ListaCompetencias);
    };
    if (variante_ == Variante::Hospedado) {
        // The hosted form offers the newest period of the list, not the working one.
        unidades();
        periodos();
        // An empty list has no row 0, so the index is then set to -1, no selection.
        ComboMesAno->setCurrentIndex(ComboMesAno->count() > 0 ? 0 : -1);
    } else {
        periodos();
        // The working period is looked up by its text: month 03 and year 2024 search for
        // "03/2024". If the list lacks it, findText gives -1 and the combo is left without a
        // selection.
        ComboMesAno->setCurrentIndex(ComboMesAno->findText(g.MesFolha + QLatin1Char('/') + g.AnoFolha));
        unidades();
    }
}

// Copies the chosen unit into the four fields. Index 0 (the blank line) and -1 (an emptied list)
// are both looked up as an empty text.
void TFrm_ContraChequeOnlineBase::Campo1Change() {
    const int i = Campo1->currentIndex();
    const UnidadeAutonoma u = UnidadeDaLista(i > 0 ? Campo1->itemText(i) : QString());
    // The hosted variant puts "00" before the type, so "1" becomes "001". An empty type stays
    // empty instead of turning into a bare "00".
    L_00->setText(variante_ == Variante::Hospedado && !u.tipo.isEmpty() ? QStringLiteral("00") + u.tipo : u.tipo);
    L_0->setText(u.nome);
    L_1->setText(u.codigo);
    L_2->setText(u.cnpj);
}

// Lets the clerk pick a cost centre for one slot. The choice travels through the globals
// CentroCodigo and CentroNome; they are cleared by the first callback so that an earlier choice
// isn't taken for a new one.
void TFrm_ContraChequeOnlineBase::procuraCentro(int slot) {
    TGlobal& g = Global();
    const QString codigo = ui::chooseFromLookup<TFrm_ProcuraCentros>(
        this,
        [&g] {
            g.CentroCodigo.clear();
            g.CentroNome.clear();
        },
        [&g] { return g.CentroCodigo; });
    // No code means nothing was chosen, and the slot keeps what it had.
    if (codigo.isEmpty()) return;
    CCentro[size_t(slot)]->setText(codigo);
    // The lookup returns the code alone, so the name has to be read from the global it was left
    // in.
    DCentro[size_t(slot)]->setText(g.CentroNome);
}

// The code goes back to kCentroVazio, the value selecao() passes on for an unused slot, while the
// name is simply blanked.
void TFrm_ContraChequeOnlineBase::limpaCentro(int slot) {
    CCentro[size_t(slot)]->setText(contrachequeonline::kCentroVazio);
    DCentro[size_t(slot)]->clear();
}

// Keeps the two labels and the bar in step; called with atual 0 as soon as the total is known,
// then again as the script advances.
void TFrm_ContraChequeOnlineBase::contadores(int total, int atual) {
    NGeral->setText(contador("Registros : ", total));
    NGeral_I->setText(contador("Registro Atual : ", atual));
    // A QProgressBar with both minimum and maximum at 0 shows a busy animation, so a total of 0 is
    // raised to 1 and the bar just stays empty.
    Gauge1->setMaximum(std::max(1, total));
    Gauge1->setValue(atual);
}

// Gathers what the form holds and checks the unit first, then the period. Each refusal is shown
// here before nullopt is returned, so the callers just return without a message of their own.
std::optional<contrachequeonline::Selecao> TFrm_ContraChequeOnlineBase::selecao() {
    const TGlobal& g = Global();
    contrachequeonline::Selecao s;
    s.variante = variante_;
    s.unidade = {L_00->text(), L_0->text(), L_1->text(), L_2->text()};
    s.unidades = g.ListaUnidades.value_or(QStringList());
    if (const QString m = contrachequeonline::ConfereUnidade(s.unidade); !m.isEmpty()) {
        dialogs().info(this, g.TituloSistema, m, Dialogs::Icon::Warning);
        return std::nullopt;
    }
    const auto periodo = contrachequeonline::CompetenciaDoCombo(ComboMesAno->currentText());
    if (!periodo) {
        dialogs().info(this, g.TituloSistema, contrachequeonline::kCompetenciaInvalida, Dialogs::Icon::Warning);
        return std::nullopt;
    }
    s.mes = periodo->mes();
    s.ano = periodo->ano();
    // Other variants never create the CCentro fields; their pointers are null and must not be
    // read.
    if (variante_ == Variante::Centros)
        for (int i = 0; i < contrachequeonline::kSlotsCentros; ++i) s.centros[size_t(i)] = CCentro[size_t(i)]->text();
    return s;
}

// Runs as a chain in which each refusal ends the method before the file is saved: selection,
// reading, confirmation, script, file. ocupado lives until the method returns, so it spans the
// early returns as well.
void TFrm_ContraChequeOnlineBase::Botao_GerarClick() {
    BotoesOcupados ocupado{Botao_Gerar, Botao_Fechar};
    const TGlobal& g = Global();
    const auto sel = selecao();
    if (!sel) return;
    QString semUnidade;
    // Le reports through semUnidade; a text there stops the publishing, whatever was read into
    // servidores.
    const std::vector<contrachequeonline::Servidor> servidores =
        contrachequeonline::Le(ConexaoPrincipal(), *sel, &semUnidade);
    if (!semUnidade.isEmpty()) {
        dialogs().info(this, g.TituloSistema, semUnidade, Dialogs::Icon::Warning);
        return;
    }
    const int n = int(servidores.size());
    // Shown before the question, so the clerk sees how many records were read when asked to
    // confirm.
    contadores(n, 0);
    const bool hospedado = variante_ == Variante::Hospedado;
    if (!dialogs().confirm(this, g.TituloSistema,
                           hospedado ? QStringLiteral("Confirma a geração dos Holerites On-line?")
                                     : QStringLiteral("Confirma a geração dos Contracheque On-line?"))) {
        dialogs().info(this, g.TituloSistema, QStringLiteral("Atenção, procedimento cancelado!"));
        return;
    }
    // Read before anything is written: a database without OPCOES stops here.
    const bool tiraCentro = hospedado && contrachequeonline::TiraCentroDeCusto(ConexaoPrincipal());
    const contrachequeonline::Orgao orgao{g.NomeOrgao, g.EnderecoOrgao, g.BairroOrgao, g.CEPOrgao,
                                          g.CidadeOrgao, g.UFOrgao, g.TelefoneOrgao, g.CNPJOrgao};
    // Monta calls back with the number of records done. The window is refreshed on every second
    // one, and user input is held back meanwhile, so a click can't start another action in the
    // middle of the run.
    const contrachequeonline::Script s = contrachequeonline::Monta(*sel, servidores, orgao, tiraCentro, [this, n](int feitos) {
        contadores(n, feitos);
        if (feitos % 2 == 0) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // A refusal comes back as text in recusa; nothing has been written at this point.
    if (!s) {
        dialogs().info(this, g.TituloSistema, s.recusa, Dialogs::Icon::Warning);
        return;
    }
    const QString caminho = contrachequeonline::NomeArquivo(g.PastaSistema, *sel);
    // Only the folder part of the path is created; mkpath also succeeds when the folder already
    // exists.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    if (const textfile::Outcome o = textfile::save(caminho, s.bytes); !o) {
        dialogs().info(this, g.TituloSistema, o.error, Dialogs::Icon::Error);
        return;
    }
    dialogs().info(this, g.TituloSistema, QStringLiteral("Procedimento concluido com sucesso!"));
}

// Previews the report for the same selection, with no confirmation and no file. Must not be called
// in the hosted variant, where BitBtn1 is null and its text is read below.
void TFrm_ContraChequeOnlineBase::BitBtn1Click() {
    TGlobal& g = Global();
    const auto sel = selecao();
    if (!sel) return;
    const std::vector<contrachequeonline::Servidor> servidores = contrachequeonline::Le(ConexaoPrincipal(), *sel);
    contadores(int(servidores.size()), 0);
    // The report's title is the button's own caption without the accelerator mark, so changing the
    // caption changes the title too. It also goes into the global TituloRelatorio, replacing the
    // previous one.
    QString titulo = BitBtn1->text();
    if (const qsizetype e = titulo.indexOf(QLatin1Char('&')); e >= 0) titulo.remove(e, 1);
    g.TituloRelatorio = titulo;
    report::Document doc =
        contrachequeonline::GeraRelatorio(ConexaoPrincipal(), ContextoGlobal(), *sel, servidores, g.TituloRelatorio);
    report::previewModal({std::move(doc)}, this);
}

TFrm_ContraChequeONLINE::TFrm_ContraChequeONLINE(QWidget* owner) : TFrm_ContraChequeOnlineBase(Variante::Geral, owner) {
    setObjectName(QStringLiteral("Frm_ContraChequeONLINE"));
}
TFrm_ContraChequeONLINE::~TFrm_ContraChequeONLINE() {
    // The global is cleared only while it points to this form; destroying another instance leaves
    // a live form's pointer alone.
    if (Frm_ContraChequeONLINE == this) Frm_ContraChequeONLINE = nullptr;
}

// The only variant that creates the slots, so procuraCentro and limpaCentro have controls to work
// on only here.
TFrm_ContraChequeONLINE_Centros::TFrm_ContraChequeONLINE_Centros(QWidget* owner)
    : TFrm_ContraChequeOnlineBase(Variante::Centros, owner) {
    setObjectName(QStringLiteral("Frm_ContraChequeONLINE_Centros"));
}
TFrm_ContraChequeONLINE_Centros::~TFrm_ContraChequeONLINE_Centros() {
    if (Frm_ContraChequeONLINE_Centros == this) Frm_ContraChequeONLINE_Centros = nullptr;
}

// Variante::Hospedado drops the report button, starts on the first period of the list and makes
// the publishing consult TiraCentroDeCusto.
TFrm_HoleriteOrvelaONLINE::TFrm_HoleriteOrvelaONLINE(QWidget* owner)
    : TFrm_ContraChequeOnlineBase(Variante::Hospedado, owner) {
    setObjectName(QStringLiteral("Frm_HoleriteOrvelaONLINE"));
}
TFrm_HoleriteOrvelaONLINE::~TFrm_HoleriteOrvelaONLINE() {
    if (Frm_HoleriteOrvelaONLINE == this) Frm_HoleriteOrvelaONLINE = nullptr;
}
