#include "reports/selection/ui/ControlesSelecao.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "platform/report/ui/ReportPreview.h"
#include "core/uGlobal.h"
#include "platform/ui/Dialogs.h"
#include "reports/selection/MesAno.h"
#include "reports/selection/Selecionar.h"

namespace selecao {

QListWidget* ListaPeriodo(QWidget* pai) {
    auto* l = new QListWidget(pai);
    l->setObjectName(QStringLiteral("ListBox1"));
    l->addItems(regras::Competencia::Legendas());
    l->setFlow(QListView::TopToBottom);
    l->setWrapping(true);
    l->setResizeMode(QListView::Adjust);
    l->setStyleSheet(QStringLiteral("QListWidget { color: navy; font-weight: bold; }"));
    l->setFixedSize(420, 150);
    return l;
}

void LigaListaAoMes(QListWidget* lista, QLineEdit* mes, std::function<void()> duploClique) {
    QObject::connect(lista, &QListWidget::itemClicked, lista,
                     [mes](QListWidgetItem* i) { mes->setText(i->text().left(2)); });
    QObject::connect(lista, &QListWidget::itemDoubleClicked, lista,
                     [mes, duploClique = std::move(duploClique)](QListWidgetItem* i) {
                         mes->setText(i->text().left(2));
                         duploClique();
                     });
}

void MostraPeriodo(QListWidget* lista, QLineEdit* mes, QLineEdit* ano) {
    const TGlobal& g = Global();
    lista->setCurrentRow(regras::Competencia::LinhaDaLegenda(g.MesFolha));
    mes->setText(g.MesFolha);
    ano->setText(g.AnoFolha);
    lista->setFocus();
}

void SaiDoMes(QListWidget* lista, QLineEdit* mes) {
    // A text that is no number (a comma typed) selects no line; the run refuses it.
    const MesDigitado m = SaiMes(mes->text());
    mes->setText(m.mes);
    if (m.linha < 0) lista->clearSelection();
    lista->setCurrentRow(m.linha);
}

QLineEdit* EdicaoPrata(QWidget* pai, const char* nome, int largura, bool comFoco) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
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

QHBoxLayout* LinhaBotoes(QPushButton* visualizar, QPushButton* fechar) {
    auto* l = new QHBoxLayout;
    l->addStretch();
    l->addWidget(visualizar);
    l->addWidget(fechar);
    return l;
}

bool MostraResultado(QWidget* pai, Resultado& r) {
    if (!r.erro.isEmpty()) {
        dialogs().info(pai, QStringLiteral("Atenção"), r.erro, Dialogs::Icon::Warning);
        return false;
    }
    if (r.mostra()) report::previewModal(std::move(r.documentos), pai);
    return true;
}

}  // namespace selecao
