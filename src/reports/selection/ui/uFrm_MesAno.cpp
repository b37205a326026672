#include "reports/selection/ui/uFrm_MesAno.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/uGlobalRotinas.h"
#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "platform/report/ui/ReportPreview.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormOpener.h"
#include "reports/forms/ContextoGlobal.h"
#include "reports/selection/MesAno.h"
#include "reports/selection/ui/EscolhaEvento.h"

TFrm_MesAno::TFrm_MesAno(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Frm_MesAno"));
    setWindowTitle(QStringLiteral("Mês/Ano"));
    setStyleSheet(QStringLiteral("TFrm_MesAno { background-color: #A6CAF0; }"));
    auto* grade = new QGridLayout(this);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->addItems(selecao::ItensPeriodo());
    ListBox1->setFlow(QListView::TopToBottom);
    ListBox1->setWrapping(true);
    ListBox1->setResizeMode(QListView::Adjust);
    ListBox1->setStyleSheet(QStringLiteral("QListWidget { color: navy; font-weight: bold; }"));
    ListBox1->setFixedSize(420, 150);
    grade->addWidget(ListBox1, 0, 0, 4, 1);

    auto* l1 = new QLabel(QStringLiteral("Mês"), this);
    l1->setObjectName(QStringLiteral("Label1"));
    auto* l2 = new QLabel(QStringLiteral("Ano"), this);
    l2->setObjectName(QStringLiteral("Label2"));
    EMes = new QLineEdit(this);
    EMes->setObjectName(QStringLiteral("EMes"));
    EMes->setMaxLength(2);
    EMes->setFixedWidth(40);
    EMes->installEventFilter(this);
    ui::installKeyFilter(EMes, TeclaNumeroVirgula);   // digits and the comma only
    EAno = new QLineEdit(this);
    EAno->setObjectName(QStringLiteral("EAno"));
    EAno->setMaxLength(4);
    EAno->setReadOnly(true);
    EAno->setFocusPolicy(Qt::NoFocus);
    EAno->setFixedWidth(60);
    EAno->setStyleSheet(QStringLiteral("background-color: silver;"));
    grade->addWidget(l1, 0, 1);
    grade->addWidget(l2, 0, 2);
    grade->addWidget(EMes, 1, 1);
    grade->addWidget(EAno, 1, 2);

    Botao_Visualizar = new QPushButton(QStringLiteral("&Visualizar"), this);
    Botao_Visualizar->setObjectName(QStringLiteral("Botao_Visualizar"));
    Botao_Visualizar->setToolTip(QStringLiteral("Visualizar"));
    Botao_Fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    Botao_Fechar->setObjectName(QStringLiteral("Botao_Fechar"));
    grade->addWidget(Botao_Visualizar, 2, 1, 1, 2);
    grade->addWidget(Botao_Fechar, 3, 1, 1, 2);
    setTabOrder(EMes, ListBox1);

    connect(ListBox1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { EMes->setText(i->text().left(2)); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) {
        EMes->setText(i->text().left(2));
        Botao_VisualizarClick();
    });
    connect(Botao_Visualizar, &QPushButton::clicked, this, [this] { Botao_VisualizarClick(); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrm_MesAno::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

void TFrm_MesAno::FormShow() {
    const TGlobal& g = Global();
    ListBox1->setCurrentRow(selecao::IndicePeriodo(g.MesFolha));
    EMes->setText(g.MesFolha);
    EAno->setText(g.AnoFolha);
    ListBox1->setFocus();
}

bool TFrm_MesAno::eventFilter(QObject* o, QEvent* e) {
    if (o == EMes) {
        if (e->type() == QEvent::FocusOut) EMesExit();
    }
    return QDialog::eventFilter(o, e);
}

void TFrm_MesAno::EMesExit() {
    const selecao::MesDigitado m = selecao::SaiMes(EMes->text());
    EMes->setText(m.mes);
    if (m.linha < 0) ListBox1->clearSelection();
    ListBox1->setCurrentRow(m.linha);
}

void TFrm_MesAno::Botao_VisualizarClick() {
    Visualiza([this] {
        const TGlobal& g = Global();
        // The kinds that ask for an event (and an employee) end quietly when a lookup closes without a choice.
        selecao::Escolha evento, servidor;
        if (selecao::MesValido(EMes->text()) && !selecao::EscolhasMesAno(this, g.TipoRelatorio, evento, servidor))
            return selecao::Resultado{};
        return selecao::ExecutaMesAno(ConexaoPrincipal(), ContextoGlobal(), g.TipoRelatorio, EMes->text(),
                                      EAno->text(), evento, servidor);
    });
}

void TFrm_MesAno::Visualiza(const std::function<selecao::Resultado()>& execucao) {
    Botao_Visualizar->setEnabled(false);
    Botao_Fechar->setEnabled(false);
    // Whatever happens in the run, the dialog is left usable.
    struct Reabilita {
        QPushButton *a, *b;
        ~Reabilita() {
            a->setEnabled(true);
            b->setEnabled(true);
        }
    } reabilita{Botao_Visualizar, Botao_Fechar};
    ui::runGuarded(this, [&] {
        selecao::Resultado r = execucao();
        if (!r.erro.isEmpty()) {
            dialogs().info(this, QStringLiteral("Atenção"), r.erro, Dialogs::Icon::Warning);
            if (r.erro == selecao::kMensagemMesInvalido) EMes->setFocus();
            return;
        }
        if (!r.mostra()) return;
        report::previewModal(std::move(r.documentos), this);
    });
}
