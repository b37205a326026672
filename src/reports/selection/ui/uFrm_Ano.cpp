#include "reports/selection/ui/uFrm_Ano.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "platform/report/ui/ReportPreview.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FormOpener.h"
#include "reports/forms/ContextoGlobal.h"
#include "reports/selection/AnoSecretaria.h"

TFrm_Ano::TFrm_Ano(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Frm_Ano"));
    setWindowTitle(QStringLiteral("Ano"));
    auto* grade = new QGridLayout(this);

    auto* l2 = new QLabel(QStringLiteral("Ano"), this);
    l2->setObjectName(QStringLiteral("Label2"));
    EAno = new QLineEdit(this);
    EAno->setObjectName(QStringLiteral("EAno"));
    EAno->setMaxLength(4);
    EAno->setReadOnly(true);
    EAno->setFocusPolicy(Qt::NoFocus);
    EAno->setFixedWidth(60);
    EAno->setStyleSheet(QStringLiteral("background-color: silver;"));
    grade->addWidget(l2, 0, 0);
    grade->addWidget(EAno, 1, 0);

    Botao_Visualizar = new QPushButton(QStringLiteral("&Visualizar"), this);
    Botao_Visualizar->setObjectName(QStringLiteral("Botao_Visualizar"));
    Botao_Visualizar->setAutoDefault(false);
    Botao_Fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    Botao_Fechar->setObjectName(QStringLiteral("Botao_Fechar"));
    Botao_Fechar->setAutoDefault(false);
    grade->addWidget(Botao_Visualizar, 0, 1);
    grade->addWidget(Botao_Fechar, 1, 1);

    connect(Botao_Visualizar, &QPushButton::clicked, this, [this] { Botao_VisualizarClick(); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::reject);
    ui::installEnterMovesFocus(this);
}

void TFrm_Ano::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

void TFrm_Ano::FormShow() { EAno->setText(Global().AnoFolha); }

void TFrm_Ano::Botao_VisualizarClick() {
    Botao_Visualizar->setEnabled(false);
    Botao_Fechar->setEnabled(false);
    // Whatever happens in the run, Cancel included, the dialog is left usable.
    struct Reabilita {
        QPushButton *a, *b;
        ~Reabilita() {
            a->setEnabled(true);
            b->setEnabled(true);
        }
    } reabilita{Botao_Visualizar, Botao_Fechar};
    ui::runGuarded(this, [this] {
        const TGlobal& g = Global();
        if (g.TipoRelatorio != selecao::kTipoResumoAno) return;
        QString mes = QStringLiteral("01");
        if (!dialogs().input(this, QStringLiteral("Atenção"), selecao::kPerguntaMesInicial, mes)) return;
        selecao::Resultado r = selecao::ExecutaAno(ConexaoPrincipal(), ContextoGlobal(), g.TipoRelatorio, mes, EAno->text());
        if (!r.erro.isEmpty()) {
            dialogs().info(this, QStringLiteral("Atenção"), r.erro, Dialogs::Icon::Warning);
            return;
        }
        if (!r.mostra()) return;
        report::previewModal(std::move(r.documentos), this);
    });
}
