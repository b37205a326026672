/*
 * Loads a month's payslips from a CSV file the clerk picks. The file button puts the path in a
 * label, and the run button reads it back from there. The run then checks password, file, period
 * and posting date, parses the sheet into a plan, asks if needed, and writes. The main
 * connection's data is not written by this handler before GravaMensal, and the gauge is shared by
 * the reading and the writing.
 */
#include "imports/ui/uFrm_SICAP_Importar_Mensal.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Guardas.h"
#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "imports/PlanilhaMensal.h"
#include "imports/ui/FormularioPlanilha.h"
#include "payroll/ui/ProcedimentosUi.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormOpener.h"
#include "rules/Periodos.h"

using namespace procedimentos_ui;

TFrm_SICAP_Importar_Mensal* Frm_SICAP_Importar_Mensal = nullptr;

namespace {

// The label's text before a file is chosen. Botao_GerarClick compares with it to tell that there
// is no path yet, so both places must use this constant.
const QString kArquivo = QStringLiteral("Arquivo");

}  // namespace

TFrm_SICAP_Importar_Mensal::TFrm_SICAP_Importar_Mensal(QWidget* owner) : QDialog(owner) {
    QVBoxLayout* layout = planilhas_ui::PreparaDialogo(this, "Frm_SICAP_Importar_Mensal",
                                                       QStringLiteral("Importação SICAP - Folha de Pagamento"));
    Zerar_Valores_Mensais = new QCheckBox(QStringLiteral("Zerar valores mensais"), this);
    Zerar_Valores_Mensais->setObjectName(QStringLiteral("Zerar_Valores_Mensais"));
    layout->addWidget(Zerar_Valores_Mensais);
    Senha = planilhas_ui::LinhaSenha(this, layout);

    SpeedButton1 = botaoRapido(this, "SpeedButton1", QStringLiteral("Selecione arquivo CSV para importação"));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(SpeedButton1);
    Arquivo = rotulo(this, "Arquivo", kArquivo);
    Arquivo->setWordWrap(true);
    planilhas_ui::FundoVerde(Arquivo);
    layout->addWidget(Arquivo);

    Gauge1 = gauge(this, QColor(0, 0, 255));
    layout->addWidget(Gauge1);
    planilhas_ui::LinhaBotoes(this, layout, Botao_Gerar, Botao_Fechar);
    setFixedSize(560, 250);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { ui::runGuarded(this, [this] { SpeedButton1Click(); }); });
    connect(Botao_Gerar, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_GerarClick(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
}

TFrm_SICAP_Importar_Mensal::~TFrm_SICAP_Importar_Mensal() {
    if (Frm_SICAP_Importar_Mensal == this) Frm_SICAP_Importar_Mensal = nullptr;
}

void TFrm_SICAP_Importar_Mensal::SpeedButton1Click() {
    const QString escolhido = dialogs().openFile(this, QStringLiteral("Selecione arquivo CSV para importação"),
                                                 Global().PastaSistema, QStringLiteral("*.csv (*.csv)"));
    // Cancelling returns an empty string and leaves the last choice in force. If the first dialog
    // is cancelled there is no earlier choice, and the label goes from its initial text to empty.
    if (!escolhido.isEmpty()) ultimoArquivo_ = escolhido;
    Arquivo->setText(ultimoArquivo_);
}

void TFrm_SICAP_Importar_Mensal::Botao_GerarClick() {
    const TGlobal& g = Global();
    const auto avisa = [this](const QString& texto) { planilhas_ui::Avisa(this, Gauge1, texto); };
    // The password and file checks come before the buttons are marked busy, as they need neither
    // the database nor any long work.
    if (!ConfereSenhaSupervisor(Senha->text())) {
        avisa(QStringLiteral("Atenção, procedimento cancelado! Senha não confere."));
        return;
    }
    const QString caminho = Arquivo->text();
    // Two values mean that no file was chosen: the initial text when the dialog was never opened,
    // and empty when it was cancelled before any choice.
    if (caminho.isEmpty() || caminho == kArquivo) {
        avisa(QStringLiteral("Atenção, necessário selecionar Arquivo CSV para importação!"));
        return;
    }
    BotoesOcupados ocupados{Botao_Gerar, Botao_Fechar};
    db::Connection& conn = ConexaoPrincipal();
    // The posting date starts empty and is filled in below, after the period has been accepted,
    // which is why this context is not const. The lock wait is raised to at least 1, so a setting
    // of 0 becomes 1.
    planilhas::ContextoMensal ctx{g.MesFolha, g.AnoFolha, std::nullopt, Zerar_Valores_Mensais->isChecked(),
                                  std::max(1, g.TempoEsperaBloqueio)};
    if (const QString r = planilhas::RecusaPeriodo(conn, ctx.mes, ctx.ano); !r.isEmpty()) {
        avisa(r);
        return;
    }
    ctx.data = regras::DataDoLancamento(conn, ctx.mes, ctx.ano);
    // No date means the period can't take postings, and the run stops before the sheet is opened.
    if (!ctx.data) {
        avisa(regras::MensagemCompetenciaSefip());
        return;
    }
    const std::optional<PlanilhaCsv> planilha = planilhas_ui::AbrePlanilha(this, Gauge1, caminho);
    // No message is given here; AbrePlanilha received the form and the gauge to deal with a file
    // it can't open.
    if (!planilha) return;
    const QString nome = QFileInfo(caminho).fileName();
    // The first row is not counted: a last row of 501 gives 500 steps. A sheet with just that row
    // would give 0, which is raised to 1 to keep the gauge's range from being empty.
    const int linhas = std::max(1, planilha->folha.lastRow() - 1);
    planilhas_ui::GaugeLeitura(Gauge1, linhas, 1);
    // Planning reads the sheet and has no connection to write to; the callback reports the row
    // just reached.
    const planilhas::PlanoMensal plano = planilhas::PlanejaMensal(planilha->folha, nome, [this, linhas](int linha) {
        // Row 2 is step 1, matching the count above, and the upper limit keeps the value within
        // the reading part of the gauge.
        Gauge1->setValue(std::min(linhas, linha - 1));
        // This loop doesn't return to the event loop, so the bar is painted by hand, and just at
        // rows 200, 400 and so on to keep painting cheap.
        if (linha % 200 == 0) Gauge1->repaint();
    });
    if (!plano.ok()) {
        avisa(plano.mensagem);
        return;
    }
    planilhas_ui::GaugePlano(Gauge1, linhas, plano.passos(ctx.zerar));
    // Asked when the run deletes, or leaves rows of the sheet out: the clerk may stop it and mend the sheet.
    const planilhas::ContagemMensal apagar =
        ctx.zerar ? planilhas::ContaMensal(conn, ctx.mes, ctx.ano) : planilhas::ContagemMensal{};
    // The counts are taken before the question and passed on to GravaMensal, so the write gets the
    // same figures the clerk was asked about. Without the box ticked they keep their default
    // values.
    const QString pergunta = planilhas::PerguntaMensal(ctx, apagar, plano, nome);
    // An empty question means there is nothing to confirm, and the run goes on without asking.
    if (!pergunta.isEmpty() && !dialogs().confirm(this, g.TituloSistema, pergunta, false)) {
        Gauge1->setValue(0);
        return;
    }
    const planilhas::ResultadoMensal r =
        planilhas::GravaMensal(conn, ctx, plano, apagar, planilhas_ui::ProgressoGravacao(Gauge1, linhas));
    if (r.desfecho != planilhas::Desfecho::Concluido) {
        avisa(r.mensagem);
        return;
    }
    const QString final = planilhas::MensagemFinalMensal(plano, r);
    // The final text may be empty, and the run then ends without a message.
    if (!final.isEmpty()) dialogs().info(this, g.TituloSistema, final);
}
