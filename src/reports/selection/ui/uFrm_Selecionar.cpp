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

    struct Desenho {
        const char* rotulo;
        const char* rotuloNome;
        const char* codigo;
        const char* nome;
        const char* procura;
        const char* procuraTexto;
        const char* limpa;
        const char* limpaTexto;
        const char* dialogo;
        QString TGlobal::* cg;
        QString TGlobal::* ng;
    };
    const Desenho desenho[] = {
        {"Servidor", "Servidor", "CServidor", "DServidor", "SpeedButton1", "&1", "SpeedButton8", "&2",
         "TFrm_ProcuraServidor", &TGlobal::ServidorCodigo, &TGlobal::ServidorNome},
        {"Situação", "Situação", "CSituacao", "DSituacao", "SpeedButton2", "&3", "SpeedButton9", "&4",
         "TFrm_ProcuraSituacao", &TGlobal::SituacaoCodigo, &TGlobal::SituacaoNome},
        {"Cargo", "Cargo", "CCargo", "DCargo", "SpeedButton3", "&5", "SpeedButton10", "&6", "TFrm_ProcuraCargos",
         &TGlobal::CargoCodigo, &TGlobal::CargoNome},
        {"Centro de Custo", "Centro de Custo", "CCentro", "DCentro", "SpeedButton4", "&7", "SpeedButton11", "&8",
         "TFrm_ProcuraCentros", &TGlobal::CentroCodigo, &TGlobal::CentroNome},
        {"Locação", "Locação", "CLocacao", "DLocacao", "SpeedButton5", "&9", "SpeedButton12", "&a",
         "TFrm_ProcuraLocacoes", &TGlobal::LocacaoCodigo, &TGlobal::LocacaoNome},
        {"PCCS", "PCCS - Plano de Cargos, Carreira e Salários", "CPCCS", "DPCCS", "SpeedButton6", "&b", "SpeedButton13",
         "&c", "TFrm_ProcuraPCCS", &TGlobal::PCCSCodigo, &TGlobal::PCCSNome},
        {"Vínculo Empregatício", "Vínculo Empregatício", "CVinculo", "DVinculo", "SpeedButton7", "&d", "SpeedButton14",
         "&e", "TFrm_ProcuraVinculos", &TGlobal::VinculoCodigo, &TGlobal::VinculoNome},
        {"Banco", "Banco", "CBanco", "DBanco", "SpeedButton15", "&f", "SpeedButton16", "&g", "TFrm_ProcuraBancos",
         &TGlobal::BancoCodigo, &TGlobal::BancoNome},
        {"Grupo Servidores", "Grupo Servidores", "CGrupoServidores", "DGrupoServidores", "SpeedButton17", "&h",
         "SpeedButton18", "&i", "TFrm_ProcuraGrupoServidores", &TGlobal::GrupoServidoresCodigo,
         &TGlobal::GrupoServidoresNome},
    };
    int linha = 3;
    for (const Desenho& d : desenho) {
        grade->addWidget(new QLabel(QString::fromUtf8(d.rotulo), this), linha, 0);
        grade->addWidget(new QLabel(QString::fromUtf8(d.rotuloNome), this), linha, 3);
        Linha l{selecao::EdicaoPrata(this, d.codigo, 120, true), selecao::EdicaoPrata(this, d.nome, 354, true),
                selecao::BotaoProcura(this, d.procura, d.procuraTexto), selecao::BotaoProcura(this, d.limpa, d.limpaTexto),
                d.dialogo, d.cg, d.ng};
        auto* codigo = new QHBoxLayout;
        codigo->addWidget(l.codigo);
        codigo->addWidget(l.procura);
        codigo->addWidget(l.limpa);
        codigo->addStretch();
        grade->addLayout(codigo, linha + 1, 0, 1, 3);
        grade->addWidget(l.nome, linha + 1, 3);
        // A lookup this build lacks cannot be opened.
        l.procura->setEnabled(ui::formAvailable(QLatin1String(d.dialogo)));
        const int i = int(linhas_.size());
        connect(l.procura, &QToolButton::clicked, this, [this, i] { ui::runGuarded(this, [this, i] { procura(i); }); });
        connect(l.limpa, &QToolButton::clicked, this, [this, i] {
            linhas_[i].codigo->clear();
            linhas_[i].nome->clear();
        });
        linhas_.append(l);
        linha += 2;
    }

    const selecao::BotoesExecucao execucao = selecao::CriaBotoes(this, false);
    Botao_Visualizar = execucao.visualizar;
    Botao_Fechar = execucao.fechar;
    grade->addLayout(selecao::LinhaBotoes(Botao_Visualizar, Botao_Fechar), linha, 0, 1, 4);

    selecao::LigaListaAoMes(ListBox1, EMes, [this] { Botao_Visualizar->click(); });
    connect(Botao_Visualizar, &QPushButton::clicked, this, [this] { Botao_VisualizarClick(); });
    ui::installEnterMovesFocus(this);
}

void TFrm_Selecionar::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

void TFrm_Selecionar::FormShow() {
    selecao::MostraPeriodo(ListBox1, EMes, EAno);
    linhas_[1].codigo->setText(QStringLiteral("ATIVO"));
    linhas_[1].nome->setText(QStringLiteral("ATIVO"));
}

bool TFrm_Selecionar::eventFilter(QObject* o, QEvent* e) {
    if (o == EMes) {
        if (e->type() == QEvent::FocusOut) EMesExit();
    }
    return QDialog::eventFilter(o, e);
}

void TFrm_Selecionar::EMesExit() {
    EMes->setText(codes::zeroFill(EMes->text(), 2));
    const int i = regras::Competencia::LinhaDaLegenda(EMes->text());
    if (i < 0) {
        ListBox1->clearSelection();
        ListBox1->setCurrentRow(-1);
    } else {
        ListBox1->setCurrentRow(i);
    }
}

void TFrm_Selecionar::procura(int i) {
    Linha& l = linhas_[i];
    TGlobal& g = Global();
    g.*l.codigoGlobal = QString();
    std::unique_ptr<QDialog> d(ui::createForm(QLatin1String(l.dialogo), this));
    if (!d) return;
    ui::showModal(d.get());
    if (!(g.*l.codigoGlobal).isEmpty()) {
        l.codigo->setText(g.*l.codigoGlobal);
        l.nome->setText(g.*l.nomeGlobal);
    }
}

selecao::CamposFiltro TFrm_Selecionar::campos() const {
    auto c = [this](int i) { return selecao::Campo{linhas_[i].codigo->text(), linhas_[i].nome->text()}; };
    return {c(0), c(1), c(2), c(3), c(4), c(5), c(6), c(7), c(8)};
}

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
        if (!GroupBox1->isHidden())
            e.agrupamento = RBLocacao->isChecked() ? selecao::Agrupamento::Locacao
                            : RBCentro->isChecked() ? selecao::Agrupamento::Centro
                                                    : selecao::Agrupamento::Nenhum;
        if (e.tipo == 14 || e.tipo == 15) relatorios::PerguntaComparacao(this, e.mesComparacao, e.anoComparacao);
        if (!selecao::EscolheEventoDoFiltro(this, e)) return;
        selecao::Resultado r = selecao::Executa(ConexaoPrincipal(), ContextoGlobal(), e);
        // A warning comes before the preview of a run that was not refused.
        if (r.erro.isEmpty() && !r.aviso.isEmpty())
            dialogs().info(this, QStringLiteral("Atenção"), r.aviso, Dialogs::Icon::Warning);
        selecao::MostraResultado(this, r);
    });
}
