/*
 * Rebuilds the employee registry from a CSV file at a fixed place under the system folder. The run
 * checks password, period and file, parses the sheet into a plan, counts what will be deleted,
 * asks the clerk, and writes. After a successful write the three grids are filled from the
 * database, so they show what was stored and not what the sheet said. One context carries the
 * period, city, unit and settings through planning, counting and writing, which keeps the steps in
 * agreement.
 */
#include "imports/ui/uFrm_SICAP_Importar_Servidores.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Guardas.h"
#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "imports/PlanilhaServidores.h"
#include "imports/ui/FormularioPlanilha.h"
#include "payroll/ui/ProcedimentosUi.h"
#include "platform/dataset/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormOpener.h"
#include "registries/ContextoGlobalCadastros.h"

using namespace procedimentos_ui;

TFrm_SICAP_Importar_Servidores* Frm_SICAP_Importar_Servidores = nullptr;

namespace {

// The label is repainted while the sheet is read, but not more often than the
// eye follows: a sheet of thousands of rows names each field of each row.
constexpr qint64 kIntervaloPintura = 30;

// The parent given to the constructor owns the grid, as usual in Qt, so the raw pointer returned
// needs no delete.
ui::DBGrid* grade(QWidget* pai, const char* nome) {
    auto* g = new ui::DBGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setMinimumHeight(110);
    return g;
}

}  // namespace

TFrm_SICAP_Importar_Servidores::TFrm_SICAP_Importar_Servidores(QWidget* owner) : QDialog(owner) {
    QVBoxLayout* layout = planilhas_ui::PreparaDialogo(this, "Frm_SICAP_Importar_Servidores",
                                                       QStringLiteral("Importação CSV - Servidores e Mensal"));
    Senha = planilhas_ui::LinhaSenha(this, layout);
    Gauge1 = gauge(this, QColor(0, 0, 255));
    layout->addWidget(Gauge1);
    Campo = rotulo(this, "Campo", QString());
    planilhas_ui::FundoVerde(Campo);
    Campo->setMinimumHeight(22);
    layout->addWidget(Campo);

    DBGrid1 = grade(this, "DBGrid1");
    DBGrid2 = grade(this, "DBGrid2");
    DBGrid3 = grade(this, "DBGrid3");
    // The stretch factors 2 and 1 give the upper grid about twice the spare height of the row with
    // the other two.
    layout->addWidget(DBGrid1, 2);
    auto* grades = new QHBoxLayout;
    grades->addWidget(DBGrid2);
    grades->addWidget(DBGrid3);
    layout->addLayout(grades, 1);
    planilhas_ui::LinhaBotoes(this, layout, Botao_Gerar, Botao_Fechar);
    setFixedSize(760, 560);

    connect(Botao_Gerar, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_GerarClick(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
}

TFrm_SICAP_Importar_Servidores::~TFrm_SICAP_Importar_Servidores() {
    // The global is cleared just when it refers to this instance, so destroying one form doesn't
    // lose another.
    if (Frm_SICAP_Importar_Servidores == this) Frm_SICAP_Importar_Servidores = nullptr;
}

void TFrm_SICAP_Importar_Servidores::Botao_GerarClick() {
    const TGlobal& g = Global();
    const auto avisa = [this](const QString& texto) { planilhas_ui::Avisa(this, Gauge1, texto); };
    if (!ConfereSenhaSupervisor(Senha->text())) {
        avisa(QStringLiteral("Atenção, procedimento cancelado! Senha não confere."));
        return;
    }
    BotoesOcupados ocupados{Botao_Gerar, Botao_Fechar};
    db::Connection& conn = ConexaoPrincipal();
    // The rebuilt centres take the unit a new centre of the registry takes.
    const cadastros::ContextoCadastros unidade = cadastros::ContextoDoGlobal();
    // The values are taken in the order of the struct's fields, so a field added or moved there
    // has to be matched here. The lock wait is raised to at least 1.
    const planilhas::ContextoServidores ctx{g.MesFolha,         g.AnoFolha, g.CidadeOrgao, g.UFOrgao,
                                            g.DecimoAniversario, g.ColunaCEP, std::max(1, g.TempoEsperaBloqueio),
                                            unidade.codigoUAPadrao, unidade.cnpjOrgao};
    // Asked before the file is looked for, so a refused period is reported even when the file is
    // missing too.
    if (const QString r = planilhas::RecusaPeriodo(conn, ctx.mes, ctx.ano); !r.isEmpty()) {
        avisa(r);
        return;
    }
    const QString caminho = planilhas::CaminhoFuncionarios(g.PastaSistema);
    // The clerk doesn't choose this file, so the message names the full path where it was
    // expected.
    if (!QFileInfo::exists(caminho)) {
        avisa(QStringLiteral("Atenção, procedimento cancelado! O arquivo %1 não foi encontrado; nada foi alterado.")
                  .arg(caminho));
        return;
    }
    const std::optional<PlanilhaCsv> planilha = planilhas_ui::AbrePlanilha(this, Gauge1, caminho);
    if (!planilha) return;
    const QString nome = QFileInfo(caminho).fileName();
    // Rows after the first: a last row of 1001 gives 1000 steps. The minimum of 1 covers a sheet
    // that has no more than its first row.
    const int linhas = std::max(1, planilha->folha.lastRow() - 1);
    // An employee is written in two statements, and his job, centre and location in a few more.
    planilhas_ui::GaugeLeitura(Gauge1, linhas, 3);
    // Left unstarted on purpose of the test below: an invalid timer makes the first call paint at
    // once.
    QElapsedTimer relogio;
    const planilhas::PlanoServidores plano =
        planilhas::PlanejaServidores(planilha->folha, ctx, nome, [&](int linha, const QString& campo) {
            Campo->setText(campo);
            Gauge1->setValue(std::min(linhas, linha - 1));
            // Text and value are set on each call, but painted just when 30 ms have passed since
            // the last painting. A call 12 ms after it is skipped, one at 30 ms paints and
            // restarts the timer. Painting is direct because the event loop doesn't run during the
            // read.
            if (!relogio.isValid() || relogio.elapsed() >= kIntervaloPintura) {
                Campo->repaint();
                Gauge1->repaint();
                relogio.start();
            }
        });
    if (!plano.ok()) {
        avisa(plano.mensagem);
        return;
    }
    planilhas_ui::GaugePlano(Gauge1, linhas, plano.passos());
    // Counted after the plan is accepted, since the count depends on it. The question shows these
    // figures and GravaServidores receives the same ones.
    const planilhas::Contagem apagar = planilhas::ContaCadastros(conn, ctx, plano);
    // Unlike the monthly import, this one asks on each run. Declining empties the gauge and leaves
    // the grids as they were.
    if (!dialogs().confirm(this, g.TituloSistema, planilhas::PerguntaServidores(apagar, plano, nome), false)) {
        Gauge1->setValue(0);
        return;
    }
    const planilhas::ResultadoServidores r =
        planilhas::GravaServidores(conn, ctx, plano, apagar, planilhas_ui::ProgressoGravacao(Gauge1, linhas));
    // A write that didn't complete returns here, so the grids are not refreshed and keep what they
    // showed before.
    if (r.desfecho != planilhas::Desfecho::Concluido) {
        avisa(r.mensagem);
        return;
    }
    mostraGravados();
    const QString final = planilhas::MensagemFinal(plano, r);
    if (!final.isEmpty()) dialogs().info(this, g.TituloSistema, final);
}

// Shows the stored rows in the grids. It runs after each successful write, so on a second run in
// the same dialog the grids still hold the data sets of the first.
void TFrm_SICAP_Importar_Servidores::mostraGravados() {
    db::Connection& conn = ConexaoPrincipal();
    // The grids are detached first, because assigning the members below lets go of the old data
    // sets, and a grid still attached would be left with a pointer to a destroyed one.
    DBGrid1->setDataSet(nullptr);
    DBGrid2->setDataSet(nullptr);
    DBGrid3->setDataSet(nullptr);
    cdsDados = planilhas::AbreServidores(conn);
    cdsClasses = planilhas::AbreClasses(conn);
    cdsReferencias = planilhas::AbreReferencias(conn);
    // The grids get plain pointers while the members keep ownership, so a member must not be reset
    // while its grid is still attached.
    DBGrid1->setDataSet(cdsDados.get());
    DBGrid2->setDataSet(cdsClasses.get());
    DBGrid3->setDataSet(cdsReferencias.get());
}
