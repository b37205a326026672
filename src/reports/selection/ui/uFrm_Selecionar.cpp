/*
 * Presents the common selection dialog: a month, an optional grouping and nine rows of filters,
 * from which one report request is put together. LinhasFiltro owns the filter rows and returns
 * their content, while the dialog keeps the period and the grouping. On the button's click these
 * are gathered with the report kind and title from the global record, completed by further
 * questions where the kind needs them, and then run and displayed. The kind and the title must
 * therefore be set in the global record before the click.
 */
#include "reports/selection/ui/uFrm_Selecionar.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "core/uGlobalRotinas.h"
#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "platform/report/ui/ReportPreview.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FormCatalog.h"
#include "platform/ui/FormOpener.h"
#include "reports/forms/ContextoGlobal.h"
#include "reports/selection/ui/ComparacaoAuditoria.h"
#include "reports/selection/ui/ControlesSelecao.h"
#include "reports/selection/ui/EscolhaEvento.h"
#include "platform/text/ZeroFill.h"
#include "rules/Periodos.h"

TFrm_Selecionar::TFrm_Selecionar(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Frm_Selecionar"));
    setWindowTitle(QStringLiteral("Selecione opções"));
    auto* grade = new QGridLayout(this);

    ListBox1 = selecao::ListaPeriodo(this);
    grade->addWidget(ListBox1, 0, 0, 3, 2);

    // The three radio buttons share this parent, which makes them exclusive, and one is checked
    // from the start, so there is a defined choice whenever the group is used. Being hidden also
    // carries meaning: the run reads the grouping only if the box has been made visible.
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* gb = new QVBoxLayout(GroupBox1);
    RBNao = new QRadioButton(QStringLiteral("Não Agrupar"), GroupBox1);
    RBNao->setObjectName(QStringLiteral("RBNao"));
    RBLocacao = new QRadioButton(QStringLiteral("Agrupar por Locação"), GroupBox1);
    RBLocacao->setObjectName(QStringLiteral("RBLocacao"));
    RBCentro = new QRadioButton(QStringLiteral("Agrupar por Centro de Custo"), GroupBox1);
    RBCentro->setObjectName(QStringLiteral("RBCentro"));
    for (QRadioButton* rb : {RBNao, RBLocacao, RBCentro}) gb->addWidget(rb);
    RBNao->setChecked(true);
    GroupBox1->hide();
    grade->addWidget(GroupBox1, 0, 2, 1, 2);

    auto* lMes = new QLabel(QStringLiteral("Mês"), this);
    lMes->setObjectName(QStringLiteral("Label_Mes"));
    EMes = new QLineEdit(this);
    EMes->setObjectName(QStringLiteral("EMes"));
    EMes->setMaxLength(2);
    EMes->setFixedWidth(40);
    EMes->installEventFilter(this);
    ui::installKeyFilter(EMes, TeclaNumeroVirgula);   // digits and the comma only
    auto* lAno = new QLabel(QStringLiteral("Ano"), this);
    lAno->setObjectName(QStringLiteral("Label_Ano"));
    EAno = selecao::EdicaoPrata(this, "EAno", 60, true);
    EAno->setMaxLength(4);
    grade->addWidget(lMes, 1, 2);
    grade->addWidget(EMes, 2, 2);
    grade->addWidget(lAno, 1, 3);
    grade->addWidget(EAno, 2, 3);

    // The filters start at row 3 because the list occupies rows 0 to 2. Each entry names the two
    // buttons of one row with their shortcuts. The shortcuts run from 1 to 9 and then from a to i,
    // giving the eighteen buttons distinct keys; a new row needs two unused ones and a larger
    // array.
    filtros_ = std::make_unique<selecao::LinhasFiltro>(
        this, grade, 3,
        std::array<selecao::BotoesFiltro, 9>{{{"SpeedButton1", "&1", "SpeedButton8", "&2"},
                                              {"SpeedButton2", "&3", "SpeedButton9", "&4"},
                                              {"SpeedButton3", "&5", "SpeedButton10", "&6"},
                                              {"SpeedButton4", "&7", "SpeedButton11", "&8"},
                                              {"SpeedButton5", "&9", "SpeedButton12", "&a"},
                                              {"SpeedButton6", "&b", "SpeedButton13", "&c"},
                                              {"SpeedButton7", "&d", "SpeedButton14", "&e"},
                                              {"SpeedButton15", "&f", "SpeedButton16", "&g"},
                                              {"SpeedButton17", "&h", "SpeedButton18", "&i"}}});
    // Asking the filter rows for the next free row keeps the buttons below them even if the number
    // of rows changes.
    const int linha = filtros_->proximaLinha();

    const selecao::BotoesExecucao execucao = selecao::CriaBotoes(this, false);
    Botao_Visualizar = execucao.visualizar;
    Botao_Fechar = execucao.fechar;
    grade->addLayout(selecao::LinhaBotoes(Botao_Visualizar, Botao_Fechar), linha, 0, 1, 4);

    // Goes through the button rather than calling the handler directly: click does nothing on a
    // disabled button, so the list cannot start a second run while one holds the buttons.
    selecao::LigaListaAoMes(ListBox1, EMes, [this] { Botao_Visualizar->click(); });
    connect(Botao_Visualizar, &QPushButton::clicked, this, [this] { Botao_VisualizarClick(); });
    ui::installEnterMovesFocus(this);
}

void TFrm_Selecionar::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The period and the initial filter state are set on the first show only, so hiding and
    // showing the dialog again does not discard the user's choices.
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

void TFrm_Selecionar::FormShow() {
    selecao::MostraPeriodo(ListBox1, EMes, EAno);
    filtros_->situacaoAtivo();
}

bool TFrm_Selecionar::eventFilter(QObject* o, QEvent* e) {
    if (o == EMes) {
        if (e->type() == QEvent::FocusOut) EMesExit();
    }
    return QDialog::eventFilter(o, e);
}

// Pads the month to two digits before looking for its row, so that a typed 3 is searched for as
// 03. The box keeps the padded text, which is also what the run receives.
void TFrm_Selecionar::EMesExit() {
    EMes->setText(codes::zeroFill(EMes->text(), 2));
    const int i = regras::Competencia::LinhaDaLegenda(EMes->text());
    // A negative row means that the list has no such month. Both the highlight and the current row
    // are then removed, so the list does not go on pointing at a month other than the one typed.
    if (i < 0) {
        ListBox1->clearSelection();
        ListBox1->setCurrentRow(-1);
    } else {
        ListBox1->setCurrentRow(i);
    }
}

selecao::CamposFiltro TFrm_Selecionar::campos() const { return filtros_->campos(); }

void TFrm_Selecionar::Botao_VisualizarClick() {
    const selecao::BotoesOcupados ocupados{Botao_Visualizar, Botao_Fechar};
    ui::runGuarded(this, [this] {
        const TGlobal& g = Global();
        selecao::Execucao e;
        e.tipo = g.TipoRelatorio;
        e.mes = EMes->text();
        e.ano = EAno->text();
        e.campos = campos();
        e.titulo = g.TituloRelatorio;
        // isHidden tells whether the box itself was hidden, whereas isVisible would also depend on
        // the dialog being on screen. With the box hidden, the request keeps its default grouping.
        if (!GroupBox1->isHidden())
            e.agrupamento = RBLocacao->isChecked() ? selecao::Agrupamento::Locacao
                            : RBCentro->isChecked() ? selecao::Agrupamento::Centro
                                                    : selecao::Agrupamento::Nenhum;
        // Only these two kinds compare with another period, so only they ask for its month and
        // year, before the event is chosen.
        if (e.tipo == 14 || e.tipo == 15) relatorios::PerguntaComparacao(this, e.mesComparacao, e.anoComparacao);
        // A false answer ends the click before the report is run; leaving the handler then
        // releases the buttons.
        if (!selecao::EscolheEventoDoFiltro(this, e)) return;
        selecao::Resultado r = selecao::Executa(ConexaoPrincipal(), ContextoGlobal(), e);
        selecao::MostraResultado(this, r);
    });
}
