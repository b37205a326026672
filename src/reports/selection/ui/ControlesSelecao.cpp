/*
 * Builds the controls shared by the report dialogs and carries values between them, the
 * program-wide state and a run. The month list writes into the month box, and leaving that box
 * selects the matching line in the list. LinhasFiltro lays out nine filter rows, fills them from
 * lookup dialogs that report through Global(), and hands their contents over as CamposFiltro.
 * After a run, MostraResultado shows its messages and preview.
 */
#include "reports/selection/ui/ControlesSelecao.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "platform/report/ui/ReportPreview.h"
#include "core/uGlobal.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormCatalog.h"
#include "platform/ui/FormOpener.h"
#include "reports/selection/MesAno.h"
#include "reports/selection/Selecionar.h"

namespace selecao {

QListWidget* ListaPeriodo(QWidget* pai) {
    auto* l = new QListWidget(pai);
    l->setObjectName(QStringLiteral("ListBox1"));
    l->addItems(regras::Competencia::Legendas());
    // Top-to-bottom flow with wrapping fills one column of months and then starts the next; Adjust
    // lays the items out again when the list is resized.
    l->setFlow(QListView::TopToBottom);
    l->setWrapping(true);
    l->setResizeMode(QListView::Adjust);
    l->setStyleSheet(QStringLiteral("QListWidget { color: navy; font-weight: bold; }"));
    l->setFixedSize(420, 150);
    return l;
}

// The month is read from the first two characters of a caption, so the captions must begin with
// it. The list's handlers keep mes as a bare pointer, so the box must live as long as the list can
// be clicked.
void LigaListaAoMes(QListWidget* lista, QLineEdit* mes, std::function<void()> duploClique) {
    QObject::connect(lista, &QListWidget::itemClicked, lista,
                     [mes](QListWidgetItem* i) { mes->setText(i->text().left(2)); });
    QObject::connect(lista, &QListWidget::itemDoubleClicked, lista,
                     [mes, duploClique = std::move(duploClique)](QListWidgetItem* i) {
                         // The month is written before the callback, so a run started by it reads
                         // the month that was double-clicked.
                         mes->setText(i->text().left(2));
                         duploClique();
                     });
}

void MostraPeriodo(QListWidget* lista, QLineEdit* mes, QLineEdit* ano) {
    const TGlobal& g = Global();
    // Choosing the row in code does not emit itemClicked, so the month box is filled separately
    // below.
    lista->setCurrentRow(regras::Competencia::LinhaDaLegenda(g.MesFolha));
    mes->setText(g.MesFolha);
    ano->setText(g.AnoFolha);
    lista->setFocus();
}

void SaiDoMes(QListWidget* lista, QLineEdit* mes) {
    // A text that is no number (a comma typed) selects no line; the run refuses it.
    const MesDigitado m = SaiMes(mes->text());
    mes->setText(m.mes);
    // Qt keeps the selection and the current item apart, so a month without a line clears the
    // selection here and the current item with the negative row below.
    if (m.linha < 0) lista->clearSelection();
    lista->setCurrentRow(m.linha);
}

// One filter row: its two boxes, which belong to the dialog, the lookup's class name, and pointers
// to the TGlobal members through which that lookup returns its code and name.
struct LinhasFiltro::Linha {
    QLineEdit* codigo;
    QLineEdit* nome;
    const char* dialogo;
    QString TGlobal::* codigoGlobal;
    QString TGlobal::* nomeGlobal;
};

LinhasFiltro::LinhasFiltro(QDialog* dono, QGridLayout* grade, int linha, const std::array<BotoesFiltro, 9>& botoes,
                           Disposicao disposicao, int coluna)
    : dono_(dono) {
    struct Desenho {
        const char* rotulo;
        const char* rotuloNome;
        const char* codigo;
        const char* nome;
        const char* dialogo;
        QString TGlobal::* cg;
        QString TGlobal::* ng;
    };
    // The order of this table is a contract: botoes must follow it, campos() reads the rows by
    // position, and situacaoAtivo() counts on the situation being row 1. Moving a row means
    // changing all of them.
    static const Desenho desenho[9] = {
        {"Servidor", "Servidor", "CServidor", "DServidor", "TFrm_ProcuraServidor", &TGlobal::ServidorCodigo,
         &TGlobal::ServidorNome},
        {"Situação", "Situação", "CSituacao", "DSituacao", "TFrm_ProcuraSituacao", &TGlobal::SituacaoCodigo,
         &TGlobal::SituacaoNome},
        {"Cargo", "Cargo", "CCargo", "DCargo", "TFrm_ProcuraCargos", &TGlobal::CargoCodigo, &TGlobal::CargoNome},
        {"Centro de Custo", "Centro de Custo", "CCentro", "DCentro", "TFrm_ProcuraCentros", &TGlobal::CentroCodigo,
         &TGlobal::CentroNome},
        {"Locação", "Locação", "CLocacao", "DLocacao", "TFrm_ProcuraLocacoes", &TGlobal::LocacaoCodigo,
         &TGlobal::LocacaoNome},
        {"PCCS", "PCCS - Plano de Cargos, Carreira e Salários", "CPCCS", "DPCCS", "TFrm_ProcuraPCCS",
         &TGlobal::PCCSCodigo, &TGlobal::PCCSNome},
        {"Vínculo Empregatício", "Vínculo Empregatício", "CVinculo", "DVinculo", "TFrm_ProcuraVinculos",
         &TGlobal::VinculoCodigo, &TGlobal::VinculoNome},
        {"Banco", "Banco", "CBanco", "DBanco", "TFrm_ProcuraBancos", &TGlobal::BancoCodigo, &TGlobal::BancoNome},
        {"Grupo Servidores", "Grupo Servidores", "CGrupoServidores", "DGrupoServidores", "TFrm_ProcuraGrupoServidores",
         &TGlobal::GrupoServidoresCodigo, &TGlobal::GrupoServidoresNome},
    };
    const bool umaLinha = disposicao == Disposicao::UmaLinha;
    // The grid row advances by one or two per filter. Starting at row 5, the nine filters end with
    // proxima_ at 14 in the one-line layout and at 23 in the two-line layout.
    for (int i = 0; i < 9; ++i) {
        const Desenho& d = desenho[i];
        const BotoesFiltro& b = botoes[size_t(i)];
        auto l = std::make_shared<Linha>(Linha{EdicaoPrata(dono, d.codigo, 120, true),
                                               EdicaoPrata(dono, d.nome, umaLinha ? 300 : 354, true), d.dialogo, d.cg, d.ng});
        QToolButton* procura = BotaoProcura(dono, b.procura, b.procuraTexto);
        QToolButton* limpa = BotaoProcura(dono, b.limpa, b.limpaTexto);
        auto* codigo = new QHBoxLayout;
        codigo->addWidget(l->codigo);
        codigo->addWidget(procura);
        codigo->addWidget(limpa);
        codigo->addStretch();
        if (umaLinha) {
            grade->addWidget(new QLabel(QString::fromUtf8(d.rotulo), dono), linha, coluna);
            grade->addLayout(codigo, linha, coluna + 1, 1, 2);
            grade->addWidget(l->nome, linha, coluna + 3);
            linha += 1;
        } else {
            grade->addWidget(new QLabel(QString::fromUtf8(d.rotulo), dono), linha, coluna);
            grade->addWidget(new QLabel(QString::fromUtf8(d.rotuloNome), dono), linha, coluna + 3);
            grade->addLayout(codigo, linha + 1, coluna, 1, 3);
            grade->addWidget(l->nome, linha + 1, coluna + 3);
            linha += 2;
        }
        // A lookup this build lacks cannot be opened.
        procura->setEnabled(ui::formAvailable(QLatin1String(d.dialogo)));
        // The handler holds this, so the LinhasFiltro object must live as long as the button can
        // be clicked. The call needs this-> because the local button procura hides the method of
        // that name.
        QObject::connect(procura, &QToolButton::clicked, dono, [this, i] { ui::runGuarded(dono_, [this, i] { this->procura(i); }); });
        // Holding the shared row itself keeps this handler independent of the LinhasFiltro object.
        QObject::connect(limpa, &QToolButton::clicked, dono, [l] {
            l->codigo->clear();
            l->nome->clear();
        });
        linhas_.append(l);
    }
    proxima_ = linha;
}

void LinhasFiltro::procura(int i) {
    Linha& l = *linhas_[i];
    TGlobal& g = Global();
    // Emptied before the lookup opens, so a code found afterwards can only come from this visit.
    // If the lookup is closed without a choice, the boxes keep what they had; the old name may
    // remain in the global, but it is read only along with a code.
    g.*l.codigoGlobal = QString();
    // The unique_ptr destroys the lookup on return instead of leaving it until its parent dono_
    // goes.
    std::unique_ptr<QDialog> d(ui::createForm(QLatin1String(l.dialogo), dono_));
    if (!d) return;
    ui::showModal(d.get());
    if (!(g.*l.codigoGlobal).isEmpty()) {
        l.codigo->setText(g.*l.codigoGlobal);
        l.nome->setText(g.*l.nomeGlobal);
    }
}

// The values are placed by position, so the members of CamposFiltro must stand in the same order
// as the filter rows.
CamposFiltro LinhasFiltro::campos() const {
    auto c = [this](int i) { return Campo{linhas_[i]->codigo->text(), linhas_[i]->nome->text()}; };
    return {c(0), c(1), c(2), c(3), c(4), c(5), c(6), c(7), c(8)};
}

void LinhasFiltro::situacaoAtivo() {
    linhas_[1]->codigo->setText(QStringLiteral("ATIVO"));
    linhas_[1]->nome->setText(QStringLiteral("ATIVO"));
}

// i is not checked and must be from 0 to 8, in the order of the rows.
QLineEdit* LinhasFiltro::codigo(int i) const { return linhas_[i]->codigo; }

QLineEdit* EdicaoPrata(QWidget* pai, const char* nome, int largura, bool comFoco) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    // NoFocus also stops a mouse click from putting the cursor in the box.
    if (!comFoco) e->setFocusPolicy(Qt::NoFocus);
    e->setFixedWidth(largura);
    e->setStyleSheet(QStringLiteral("background-color: silver;"));
    return e;
}

QToolButton* BotaoProcura(QWidget* pai, const char* nome, const char* texto) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setText(QString::fromUtf8(texto));
    b->setToolTip(QStringLiteral("Pesquisa"));
    b->setAutoRaise(true);
    return b;
}

// Only the closing button is connected, to reject(); the caller connects visualizar to its own
// run.
BotoesExecucao CriaBotoes(QDialog* pai, bool padrao) {
    BotoesExecucao b{new QPushButton(QStringLiteral("&Visualizar"), pai), new QPushButton(QStringLiteral("&Fechar"), pai)};
    b.visualizar->setObjectName(QStringLiteral("Botao_Visualizar"));
    b.fechar->setObjectName(QStringLiteral("Botao_Fechar"));
    if (!padrao) {
        b.visualizar->setAutoDefault(false);
        b.fechar->setAutoDefault(false);
    }
    QObject::connect(b.fechar, &QPushButton::clicked, pai, &QDialog::reject);
    return b;
}

// The layout is returned without a parent, so the caller must add it to one that takes ownership.
QHBoxLayout* LinhaBotoes(QPushButton* visualizar, QPushButton* fechar) {
    auto* l = new QHBoxLayout;
    l->addStretch();
    l->addWidget(visualizar);
    l->addWidget(fechar);
    return l;
}

// An error ends it before the warning or the preview. True means only that the run was not
// refused, even when no document had pages. The documents are moved into the preview, so
// r.documentos must not be used afterwards.
bool MostraResultado(QWidget* pai, Resultado& r) {
    if (!r.erro.isEmpty()) {
        dialogs().info(pai, QStringLiteral("Atenção"), r.erro, Dialogs::Icon::Warning);
        return false;
    }
    if (!r.aviso.isEmpty()) dialogs().info(pai, QStringLiteral("Atenção"), r.aviso, Dialogs::Icon::Warning);
    if (r.mostra()) report::previewModal(std::move(r.documentos), pai);
    return true;
}

}  // namespace selecao
