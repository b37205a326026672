/*
 * Runs a report for one payroll month over a range of secretariats. The list and the month box
 * follow each other as in the other period dialogs, while each secretariat is either typed, with
 * its name fetched when the focus leaves the box, or chosen in a lookup that answers through the
 * global record. The button passes the text of all the boxes to a single run, and its result
 * supplies both the corrected range to show and the report or message to display.
 */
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
#include "platform/text/ZeroFill.h"
#include "platform/ui/KeyFilter.h"
#include "reports/forms/ContextoGlobal.h"
#include "reports/selection/AnoSecretaria.h"
#include "reports/selection/MesAno.h"
#include "reports/selection/ui/ControlesSelecao.h"

namespace {

// The length limit and the fixed width are separate arguments: the first counts characters, the
// second pixels.
QLineEdit* edicao(QWidget* pai, const char* nome, int tamanho, int largura) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(tamanho);
    e->setFixedWidth(largura);
    return e;
}

}  // namespace

TFrm_MesAnoSecretaria::TFrm_MesAnoSecretaria(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Frm_MesAnoSecretaria"));
    setWindowTitle(QStringLiteral("Mês/Ano"));
    auto* grade = new QGridLayout(this);

    ListBox1 = selecao::ListaPeriodo(this);
    grade->addWidget(ListBox1, 0, 0, 1, 4);

    // The captions contain accented letters stored as UTF-8, so they need fromUtf8, while the
    // object names are plain ASCII.
    auto rotulo = [this](const char* nome, const char* texto) {
        auto* l = new QLabel(QString::fromUtf8(texto), this);
        l->setObjectName(QLatin1String(nome));
        return l;
    };
    EMes = edicao(this, "EMes", 2, 40);
    EMes->installEventFilter(this);
    EAno = selecao::EdicaoPrata(this, "EAno", 60);
    EAno->setMaxLength(4);
    grade->addWidget(rotulo("Label1", "Mês"), 1, 0);
    grade->addWidget(rotulo("Label2", "Ano"), 1, 1);
    grade->addWidget(EMes, 2, 0);
    grade->addWidget(EAno, 2, 1);

    // Qt's default tab order follows creation, so making both code boxes here, before the rows are
    // laid out, puts the last code after the first.
    Inicio = edicao(this, "Inicio", 4, 60);
    Fim = edicao(this, "Fim", 4, 60);
    Secretaria1 = selecao::EdicaoPrata(this, "Secretaria1", 300);
    Secretaria2 = selecao::EdicaoPrata(this, "Secretaria2", 300);
    SpeedButton1 = selecao::BotaoProcura(this, "SpeedButton1", "&1");
    SpeedButton2 = selecao::BotaoProcura(this, "SpeedButton2", "&2");
    struct Faixa {
        const char* rotulo;
        const char* texto;
        QLineEdit* codigo;
        QToolButton* procura;
        QLineEdit* nome;
    };
    // Each pass uses two rows, one for the label and one for the fields: 3 and 4 for the first
    // secretariat, 5 and 6 for the last. The counter ends at 7, where the buttons go.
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
        // The click handler outlives the loop and the temporary list that f refers to, so it
        // captures copies of these two pointers rather than f itself.
        QLineEdit* codigo = f.codigo;
        QLineEdit* nome = f.nome;
        connect(f.procura, &QToolButton::clicked, this,
                [this, codigo, nome] { ui::runGuarded(this, [&] { Procura(codigo, nome); }); });
        linha += 2;
    }
    // The same key filter goes on all three editable boxes; the year and the names are display
    // boxes and are left out.
    for (QLineEdit* e : {EMes, Inicio, Fim}) ui::installKeyFilter(e, TeclaNumeroVirgula);

    const selecao::BotoesExecucao execucao = selecao::CriaBotoes(this, false);
    Botao_Visualizar = execucao.visualizar;
    Botao_Visualizar->setToolTip(QStringLiteral("Visualizar"));
    Botao_Fechar = execucao.fechar;
    grade->addLayout(selecao::LinhaBotoes(Botao_Visualizar, Botao_Fechar), linha, 0, 1, 4);

    selecao::LigaListaAoMes(ListBox1, EMes, [this] { Botao_VisualizarClick(); });
    connect(Botao_Visualizar, &QPushButton::clicked, this, [this] { Botao_VisualizarClick(); });
    ui::installEnterMovesFocus(this);
}

void TFrm_MesAnoSecretaria::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only the first show loads the period. A later one, after the dialog was hidden, keeps the
    // month the user had entered.
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

void TFrm_MesAnoSecretaria::FormShow() {
    selecao::MostraPeriodo(ListBox1, EMes, EAno);
}

bool TFrm_MesAnoSecretaria::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        // Leaving a field for another control of the form, not the form for another window.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
        // Switching to another window or opening a popup menu also sends FocusOut, but the user
        // has not finished with the field then. Those two reasons are left out so that they start
        // no database query.
        const bool saiDoCampo = motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
        // The month is tidied whatever the reason for the loss of focus, as this step works only
        // on the list and the box.
        if (o == EMes) EMesExit();
        // The name is looked up in the database; a failure is shown, not thrown through the event loop.
        else if (o == Inicio && saiDoCampo) ui::runGuarded(this, [this] { CodigoExit(Inicio, Secretaria1); });
        else if (o == Fim && saiDoCampo) ui::runGuarded(this, [this] { CodigoExit(Fim, Secretaria2); });
    }
    return QDialog::eventFilter(o, e);
}

void TFrm_MesAnoSecretaria::EMesExit() {
    selecao::SaiDoMes(ListBox1, EMes);
}

// The order matters: the code is padded and written back first, and the name is then looked up
// with the padded text from the box, so both boxes describe the same secretariat.
void TFrm_MesAnoSecretaria::CodigoExit(QLineEdit* codigo, QLineEdit* nome) {
    codigo->setText(codes::zeroFill(codigo->text(), selecao::kLarguraSecretaria));
    nome->setText(selecao::NomeSecretaria(ConexaoPrincipal(), codigo->text()));
}

void TFrm_MesAnoSecretaria::Procura(QLineEdit* codigo, QLineEdit* nome) {
    TGlobal& g = Global();
    // An empty code after the window closes is the only sign that nothing was chosen, so old
    // values must go first. In that case the boxes keep what they had.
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
    const selecao::BotoesOcupados ocupados{Botao_Visualizar, Botao_Fechar};
    ui::runGuarded(this, [this] {
        const TGlobal& g = Global();
        // The range goes in as typed, without relying on CodigoExit having run: the result brings
        // back its own version of the codes and names.
        selecao::ResultadoSecretarias r =
            selecao::ExecutaMesAnoSecretaria(ConexaoPrincipal(), ContextoGlobal(), g.TipoRelatorio, EMes->text(),
                                             EAno->text(), Inicio->text(), Fim->text());
        // The boxes show what the run checked: the codes zero-filled, their names as they are now.
        Inicio->setText(r.faixa.inicio);
        Fim->setText(r.faixa.fim);
        Secretaria1->setText(r.faixa.nome1);
        Secretaria2->setText(r.faixa.nome2);
        // The boxes are already updated when a message appears. The run itself decides, through
        // refocaMes, whether the month is what the user has to correct.
        if (!selecao::MostraResultado(this, r) && r.refocaMes) EMes->setFocus();
    });
}
