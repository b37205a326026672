#include "reports/selection/ui/uFrm_MesAnoSecretaria.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <memory>

#include "core/uGlobal.h"
#include "core/uGlobalRotinas.h"
#include "core/udmPrincipal.h"
#include "platform/report/ui/ReportPreview.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FormCatalog.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/KeyFilter.h"
#include "reports/forms/ContextoGlobal.h"
#include "reports/selection/AnoSecretaria.h"
#include "reports/selection/MesAno.h"

namespace {

QLineEdit* edicao(QWidget* pai, const char* nome, int tamanho, int largura) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(tamanho);
    e->setFixedWidth(largura);
    return e;
}

QLineEdit* edicaoPrata(QWidget* pai, const char* nome, int largura) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setFixedWidth(largura);
    e->setStyleSheet(QStringLiteral("background-color: silver;"));
    return e;
}

QToolButton* botaoProcura(QWidget* pai, const char* nome, const char* texto) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setText(QString::fromUtf8(texto));
    b->setToolTip(QStringLiteral("Pesquisa"));
    b->setAutoRaise(true);
    return b;
}

}  // namespace

TFrm_MesAnoSecretaria::TFrm_MesAnoSecretaria(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Frm_MesAnoSecretaria"));
    setWindowTitle(QStringLiteral("Mês/Ano"));
    auto* grade = new QGridLayout(this);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->addItems(selecao::ItensPeriodo());
    ListBox1->setFlow(QListView::TopToBottom);
    ListBox1->setWrapping(true);
    ListBox1->setResizeMode(QListView::Adjust);
    ListBox1->setStyleSheet(QStringLiteral("QListWidget { color: navy; font-weight: bold; }"));
    ListBox1->setFixedSize(420, 150);
    grade->addWidget(ListBox1, 0, 0, 1, 4);

    auto rotulo = [this](const char* nome, const char* texto) {
        auto* l = new QLabel(QString::fromUtf8(texto), this);
        l->setObjectName(QLatin1String(nome));
        return l;
    };
    EMes = edicao(this, "EMes", 2, 40);
    EMes->installEventFilter(this);
    EAno = edicaoPrata(this, "EAno", 60);
    EAno->setMaxLength(4);
    grade->addWidget(rotulo("Label1", "Mês"), 1, 0);
    grade->addWidget(rotulo("Label2", "Ano"), 1, 1);
    grade->addWidget(EMes, 2, 0);
    grade->addWidget(EAno, 2, 1);

    Inicio = edicao(this, "Inicio", 4, 60);
    Fim = edicao(this, "Fim", 4, 60);
    Secretaria1 = edicaoPrata(this, "Secretaria1", 300);
    Secretaria2 = edicaoPrata(this, "Secretaria2", 300);
    SpeedButton1 = botaoProcura(this, "SpeedButton1", "&1");
    SpeedButton2 = botaoProcura(this, "SpeedButton2", "&2");
    struct Faixa {
        const char* rotulo;
        const char* texto;
        QLineEdit* codigo;
        QToolButton* procura;
        QLineEdit* nome;
    };
    int linha = 3;
    for (const Faixa& f : {Faixa{"Label3", "Secretaria - Inicial", Inicio, SpeedButton1, Secretaria1},
                           Faixa{"Label4", "Secretaria - Final", Fim, SpeedButton2, Secretaria2}}) {
        grade->addWidget(rotulo(f.rotulo, f.texto), linha, 0, 1, 4);
        auto* h = new QHBoxLayout;
        h->addWidget(f.codigo);
        h->addWidget(f.procura);
        h->addWidget(f.nome);
        h->addStretch();
        grade->addLayout(h, linha + 1, 0, 1, 4);
        f.codigo->installEventFilter(this);
        // A lookup this build lacks cannot be opened.
        f.procura->setEnabled(ui::formAvailable(QStringLiteral("TFrm_ProcuraSecretarias")));
        QLineEdit* codigo = f.codigo;
        QLineEdit* nome = f.nome;
        connect(f.procura, &QToolButton::clicked, this,
                [this, codigo, nome] { ui::runGuarded(this, [&] { Procura(codigo, nome); }); });
        linha += 2;
    }
    for (QLineEdit* e : {EMes, Inicio, Fim}) ui::installKeyFilter(e, TeclaNumeroVirgula);

    Botao_Visualizar = new QPushButton(QStringLiteral("&Visualizar"), this);
    Botao_Visualizar->setObjectName(QStringLiteral("Botao_Visualizar"));
    Botao_Visualizar->setToolTip(QStringLiteral("Visualizar"));
    Botao_Visualizar->setAutoDefault(false);
    Botao_Fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    Botao_Fechar->setObjectName(QStringLiteral("Botao_Fechar"));
    Botao_Fechar->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Botao_Visualizar);
    botoes->addWidget(Botao_Fechar);
    grade->addLayout(botoes, linha, 0, 1, 4);

    connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { EMes->setText(i->text().left(2)); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) {
        EMes->setText(i->text().left(2));
        Botao_VisualizarClick();
    });
    connect(Botao_Visualizar, &QPushButton::clicked, this, [this] { Botao_VisualizarClick(); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::reject);
    ui::installEnterMovesFocus(this);
}

void TFrm_MesAnoSecretaria::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

void TFrm_MesAnoSecretaria::FormShow() {
    const TGlobal& g = Global();
    ListBox1->setCurrentRow(selecao::IndicePeriodo(g.MesFolha));
    EMes->setText(g.MesFolha);
    EAno->setText(g.AnoFolha);
    ListBox1->setFocus();
}

bool TFrm_MesAnoSecretaria::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        // Leaving a field for another control of the form, not the form for another window.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
        const bool saiDoCampo = motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
        if (o == EMes) EMesExit();
        // The name is looked up in the database; a failure is shown, not thrown through the event loop.
        else if (o == Inicio && saiDoCampo) ui::runGuarded(this, [this] { CodigoExit(Inicio, Secretaria1); });
        else if (o == Fim && saiDoCampo) ui::runGuarded(this, [this] { CodigoExit(Fim, Secretaria2); });
    }
    return QDialog::eventFilter(o, e);
}

void TFrm_MesAnoSecretaria::EMesExit() {
    // A text that is no number (a comma typed) selects no line; the run refuses it.
    const selecao::MesDigitado m = selecao::SaiMes(EMes->text());
    EMes->setText(m.mes);
    if (m.linha < 0) ListBox1->clearSelection();
    ListBox1->setCurrentRow(m.linha);
}

void TFrm_MesAnoSecretaria::CodigoExit(QLineEdit* codigo, QLineEdit* nome) {
    codigo->setText(selecao::CompletaSecretaria(codigo->text()));
    nome->setText(selecao::NomeSecretaria(ConexaoPrincipal(), codigo->text()));
}

void TFrm_MesAnoSecretaria::Procura(QLineEdit* codigo, QLineEdit* nome) {
    TGlobal& g = Global();
    g.SecretariaCodigo.clear();
    g.SecretariaNome.clear();
    std::unique_ptr<QDialog> d(ui::createForm(QStringLiteral("TFrm_ProcuraSecretarias"), this));
    if (!d) return;
    ui::showModal(d.get());
    if (!g.SecretariaCodigo.isEmpty()) {
        codigo->setText(g.SecretariaCodigo);
        nome->setText(g.SecretariaNome);
    }
}

void TFrm_MesAnoSecretaria::Botao_VisualizarClick() {
    Botao_Visualizar->setEnabled(false);
    Botao_Fechar->setEnabled(false);
    // Whatever happens in the run, a refusal or an error included, the dialog is left usable.
    struct Reabilita {
        QPushButton *a, *b;
        ~Reabilita() {
            a->setEnabled(true);
            b->setEnabled(true);
        }
    } reabilita{Botao_Visualizar, Botao_Fechar};
    ui::runGuarded(this, [this] {
        const TGlobal& g = Global();
        selecao::ResultadoSecretarias r =
            selecao::ExecutaMesAnoSecretaria(ConexaoPrincipal(), ContextoGlobal(), g.TipoRelatorio, EMes->text(),
                                             EAno->text(), Inicio->text(), Fim->text());
        // The boxes show what the run checked: the codes zero-filled, their names as they are now.
        Inicio->setText(r.faixa.inicio);
        Fim->setText(r.faixa.fim);
        Secretaria1->setText(r.faixa.nome1);
        Secretaria2->setText(r.faixa.nome2);
        if (!r.erro.isEmpty()) {
            dialogs().info(this, QStringLiteral("Atenção"), r.erro, Dialogs::Icon::Warning);
            if (r.refocaMes) EMes->setFocus();
            return;
        }
        if (!r.mostra()) return;
        report::previewModal(std::move(r.documentos), this);
    });
}
