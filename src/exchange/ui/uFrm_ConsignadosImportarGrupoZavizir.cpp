/*
 * Imports a CSV of monthly consignments into the working payroll period, or only zeroes them, and
 * opens the three check reports. A shared base dialog builds the widgets and holds the whole flow;
 * two thin subclasses choose the model, Completo or Simples. A run goes in a fixed order:
 * password, file choice, period date, open-period check, reading the CSV, planning, applying. A
 * refusal at one step returns before the next. The model given at construction reaches both the
 * planning and the reports.
 */
#include "exchange/ui/uFrm_ConsignadosImportarGrupoZavizir.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "core/Guardas.h"
#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "exchange/ui/RelatoriosConsignados.h"
#include "payroll/Procedimentos.h"
#include "payroll/ui/ProcedimentosUi.h"
#include "platform/text/PlanilhaCsv.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormOpener.h"
#include "rules/Periodos.h"

using namespace procedimentos_ui;

TFrm_ConsignadosImportarGrupoZavizir* Frm_ConsignadosImportarGrupoZavizir = nullptr;
TFrm_ConsignadosImportarGrupoZavizirSimples* Frm_ConsignadosImportarGrupoZavizirSimples = nullptr;

namespace {

// Initial caption of the file label, and also the marker by which Botao_GerarClick knows that no
// file was chosen; both uses must keep the same text.
const QString kArquivo = QStringLiteral("Arquivo");

}  // namespace

// Builds the widgets common to both import forms. Object name and window title are left to the
// subclasses, which set them after this constructor has run.
TFrm_ImportaConsignados::TFrm_ImportaConsignados(consignados::Modelo modelo, QWidget* owner)
    : QDialog(owner), modelo_(modelo) {
    ui::procedureWindow(this);
    auto* layout = new QVBoxLayout(this);

    Senha = senha(this, false);
    auto* linhaSenha = new QHBoxLayout;
    linhaSenha->addWidget(rotulo(this, "Label1", QStringLiteral("Senha")));
    linhaSenha->addWidget(Senha);
    linhaSenha->addStretch();
    layout->addLayout(linhaSenha);

    CheckBox1 = new QCheckBox(QStringLiteral("Apenas zera os consignados"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    layout->addWidget(CheckBox1);

    SpeedButton1 = botaoRapido(this, "SpeedButton1", QStringLiteral("Selecione arquivo CSV para importação"));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(SpeedButton1);
    Arquivo = rotulo(this, "Arquivo", kArquivo);
    Arquivo->setWordWrap(true);
    layout->addWidget(Arquivo);

    Gauge1 = gauge(this, QColor(0, 0, 255));
    layout->addWidget(Gauge1);

    Botao_Gerar = botao(this, "Botao_Gerar", QStringLiteral("1 - IMPORTAR CSV / Consignado Mensal "));
    Botao_Passo2 = botao(this, "Botao_Passo2", QStringLiteral("2 - Resumo da Importação - Sintético       "));
    Botao_Passo3 = botao(this, "Botao_Passo3", QStringLiteral("3 - Resumo da Importação - Analítico       "));
    Botao_Passo4 = botao(this, "Botao_Passo4", QStringLiteral("4 - Consignados não importados     "));
    Botao_Fechar = botao(this, "Botao_Fechar", QStringLiteral("&Fechar"));
    for (QPushButton* b : {Botao_Gerar, Botao_Passo2, Botao_Passo3, Botao_Passo4}) layout->addWidget(b);
    auto* fecha = new QHBoxLayout;
    fecha->addStretch();
    fecha->addWidget(Botao_Fechar);
    layout->addLayout(fecha);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // The heading rows go in once, here; a completed run appends its rejected lines below them.
    ListBox1->addItems(consignados::CabecalhoRejeitadas());
    QFont mono(QStringLiteral("Courier New"));
    // If Courier New is not installed, the hint makes Qt pick another fixed-pitch font, so
    // characters still line up from row to row.
    mono.setStyleHint(QFont::Monospace);
    ListBox1->setFont(mono);
    ListBox1->setMinimumHeight(160);
    // Stays out of sight until a run reaches the applying step.
    ListBox1->hide();
    layout->addWidget(ListBox1, 1);
    resize(760, 420);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { ui::runGuarded(this, [this] { SpeedButton1Click(); }); });
    connect(Botao_Gerar, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_GerarClick(); }); });
    connect(Botao_Passo2, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_Passo2Click(); }); });
    connect(Botao_Passo3, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_Passo3Click(); }); });
    connect(Botao_Passo4, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_Passo4Click(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
}

void TFrm_ImportaConsignados::SpeedButton1Click() {
    const QString escolhido = dialogs().openFile(this, QStringLiteral("Selecione arquivo CSV para importação"),
                                                 Global().PastaSistema, QStringLiteral("*.csv (*.csv)"));
    // Cancelling the dialog returns an empty name, which leaves the previous choice in place.
    if (!escolhido.isEmpty()) ultimoArquivo_ = escolhido;
    Arquivo->setText(ultimoArquivo_);
}

void TFrm_ImportaConsignados::Botao_GerarClick() {
    const TGlobal& g = Global();
    // Shows a refusal under the system title and puts the progress bar back to zero.
    const auto avisa = [this, &g](const QString& texto) {
        dialogs().info(this, g.TituloSistema, texto, Dialogs::Icon::Warning);
        Gauge1->setValue(0);
    };
    // Checked before anything else, and for the zero-only run as well.
    if (!ConfereCodigoGuarda(Senha->text())) {
        avisa(QStringLiteral("Atenção, procedimento cancelado! Senha não confere."));
        return;
    }
    const bool apenasZera = CheckBox1->isChecked();
    const QString caminho = Arquivo->text();
    // The label's text doubles as the path, so both a blank label and the untouched caption count
    // as no file. Zeroing needs no file and skips the test.
    if (!apenasZera && (caminho.isEmpty() || caminho == kArquivo)) {
        avisa(QStringLiteral("Atenção, necessário selecionar Arquivo CSV para importação!"));
        return;
    }
    // Every button comes back after a refusal; after a run that wrote, all but Botao_Gerar.
    std::optional<BotoesOcupados> ocupados;
    // The list type is spelled out because emplace cannot deduce it from bare braces. From here
    // on, each early return destroys the object and so releases the buttons.
    ocupados.emplace(std::initializer_list<QPushButton*>{Botao_Gerar, Botao_Passo2, Botao_Passo3, Botao_Passo4, Botao_Fechar});
    db::Connection& conn = ConexaoPrincipal();
    // The wait time is raised to at least 1, so a setting of 0 or below still gives 1.
    consignados::Periodo periodo{g.MesFolha, g.AnoFolha, {}, std::max(1, g.TempoEsperaBloqueio)};
    // A period above the monthly ones has no calendar month of its own: QDate with month 13, for
    // example, would be invalid. Its date therefore comes from the SEFIP competence read from the
    // database, and the run stops if there is none. Other periods use their own month, so month 03
    // of 2024 gives 1 March 2024.
    if (regras::PeriodoAcimaDoMensal(periodo.mes)) {
        const std::optional<regras::CompetenciaSefip> c = regras::LeCompetenciaSefip(conn, periodo.mes, periodo.ano);
        if (!c) {
            avisa(regras::MensagemCompetenciaSefip());
            return;
        }
        periodo.data = QDate(c->ano.toInt(), c->mes.toInt(), 1);
    } else {
        periodo.data = QDate(periodo.ano.toInt(), periodo.mes.toInt(), 1);
    }
    // Also applies to the zero-only run, and comes before the CSV is opened.
    if (!regras::PeriodoAberto(conn, periodo.mes, periodo.ano)) {
        avisa(procedimentos::MensagemPeriodoFechado(periodo.mes, periodo.ano));
        return;
    }

    // Stays empty in a zero-only run, so Aplica gets no planned rows and no rejected lines are
    // listed afterwards.
    consignados::Plano plano;
    if (!apenasZera) {
        const PlanilhaCsv planilha = AbrePlanilhaCsv(caminho);
        if (!planilha.ok()) {
            // A read failure is shown under the title "Erro" and bypasses avisa, which is why the
            // bar is reset separately below.
            if (planilha.falha == PlanilhaCsv::Falha::Leitura)
                dialogs().info(this, QStringLiteral("Erro"), planilha.mensagem, Dialogs::Icon::Warning);
            else avisa(planilha.mensagem);
            Gauge1->setValue(0);
            return;
        }
        const consignados::Bases bases = consignados::Bases::DoPerfil();
        // The plan is worked out from the sheet, the bases and the context read for this same
        // period; a plan that is not ok ends the run before Aplica is called.
        plano = consignados::Planeja(planilha.folha, modelo_, periodo, bases,
                                     consignados::LeContexto(conn, periodo.mes, periodo.ano, bases),
                                     QFileInfo(caminho).fileName());
        if (!plano.ok()) {
            avisa(plano.mensagem);
            return;
        }
    }

    ListBox1->show();
    const consignados::Resultado r =
        consignados::Aplica(conn, periodo, plano, apenasZera, [this](int feito, int total) {
            // The maximum is kept at 1 or more, so a run with nothing to do does not turn the bar
            // into a busy indicator.
            Gauge1->setMaximum(std::max(1, total));
            Gauge1->setValue(feito);
        });
    if (r.desfecho != consignados::Desfecho::Concluido) {
        // Rejected lines are added only after a completed run, so the list holds just its heading
        // here and is hidden again unless that has more than two rows.
        ListBox1->setVisible(ListBox1->count() > 2);
        avisa(r.mensagem);
        return;
    }
    // These are the lines the planning refused; the rest of the file has been applied by now.
    for (const consignados::Rejeitada& j : plano.rejeitadas) ListBox1->addItem(j.texto);
    // Asked only after Aplica has finished, and while the buttons are still held. Declining skips
    // the payroll update but leaves the import as it is.
    if (dialogs().confirm(this, g.TituloSistema, QStringLiteral("Deseja atualizar folha?"), false)) AtualizaFolha(this);
    if (plano.rejeitadas.empty()) ListBox1->hide();
    dialogs().info(this, g.TituloSistema, QStringLiteral("Arquivo CSV, Importado com sucesso!"));
    // One opening of the form imports once.
    ocupados.reset();
    // Must come after the reset, which gives all the buttons back and would enable this one again.
    // A zero-only run ends here too.
    Botao_Gerar->setEnabled(false);
}

// The three report steps differ only in the report they ask for. Each reads the working period
// when clicked, not the one used by the last import.
void TFrm_ImportaConsignados::Botao_Passo2Click() {
    consignados_ui::PreviewRelatorio(this, consignados_ui::RelatorioImportacao::Sintetico, modelo_);
}

void TFrm_ImportaConsignados::Botao_Passo3Click() {
    consignados_ui::PreviewRelatorio(this, consignados_ui::RelatorioImportacao::Analitico, modelo_);
}

void TFrm_ImportaConsignados::Botao_Passo4Click() {
    consignados_ui::PreviewRelatorio(this, consignados_ui::RelatorioImportacao::NaoImportados, modelo_);
}

TFrm_ConsignadosImportarGrupoZavizir::TFrm_ConsignadosImportarGrupoZavizir(QWidget* owner)
    : TFrm_ImportaConsignados(consignados::Modelo::Completo, owner) {
    setObjectName(QStringLiteral("Frm_ConsignadosImportarGrupoZavizir"));
    setWindowTitle(QStringLiteral("Grupo Zavizir - I M P O R T A R   CSV / Consignados Mensal"));
}

TFrm_ConsignadosImportarGrupoZavizir::~TFrm_ConsignadosImportarGrupoZavizir() {
    // The comparison keeps a second instance from clearing the pointer to another one that is
    // still open.
    if (Frm_ConsignadosImportarGrupoZavizir == this) Frm_ConsignadosImportarGrupoZavizir = nullptr;
}

// Same dialog and flow as the full form; only the model, the object name and the title differ.
TFrm_ConsignadosImportarGrupoZavizirSimples::TFrm_ConsignadosImportarGrupoZavizirSimples(QWidget* owner)
    : TFrm_ImportaConsignados(consignados::Modelo::Simples, owner) {
    setObjectName(QStringLiteral("Frm_ConsignadosImportarGrupoZavizirSimples"));
    setWindowTitle(QStringLiteral("S I M P L E S - Grupo Zavizir - I M P O R T A R   CSV / Consignados Mensal"));
}

TFrm_ConsignadosImportarGrupoZavizirSimples::~TFrm_ConsignadosImportarGrupoZavizirSimples() {
    if (Frm_ConsignadosImportarGrupoZavizirSimples == this) Frm_ConsignadosImportarGrupoZavizirSimples = nullptr;
}
