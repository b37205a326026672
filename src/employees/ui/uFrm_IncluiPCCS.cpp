/*
 * Asks for a month and runs ajustapccs::executa on it for the working year, with a progress bar
 * and a closing message. The month goes through ajustapccs::mesValido twice: when the focus leaves
 * the box, by way of an event filter, and again in Button1Click, so the run does not depend on the
 * first check. The year, the user's code and the connection come from the program's shared state.
 */
#include "employees/ui/uFrm_IncluiPCCS.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "employees/AjustaPCCS.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/RecordSave.h"
#include "rules/Periodos.h"

namespace {

// Leaving the box runs the month check, as the clerk tabs or clicks away.
class SaidaMes : public QObject {
public:
    // The form is both parent and target, so the filter is deleted with it.
    SaidaMes(TFrm_IncluiPCCS* f) : QObject(f), f_(f) {}
    bool eventFilter(QObject*, QEvent* e) override {
        // Not when the window itself loses the focus or closes: only when the clerk moves on.
        if (e->type() == QEvent::FocusOut && f_->isVisible()) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) f_->EMesExit();
        }
        // Returning false lets the box handle the event too; true would keep it from noticing that
        // it lost the focus.
        return false;
    }

private:
    TFrm_IncluiPCCS* f_;
};

}  // namespace

TFrm_IncluiPCCS::TFrm_IncluiPCCS(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TFrm_IncluiPCCS"));
    setWindowTitle(QStringLiteral("Ajusta PCCS conforme  cargo do Servidor"));
    auto* raiz = new QVBoxLayout(this);
    auto* campos = new QGridLayout;
    raiz->addLayout(campos);
    campos->addWidget(new QLabel(QStringLiteral("Mês"), this), 0, 0);
    EMes = new QLineEdit(this);
    EMes->setObjectName(QStringLiteral("EMes"));
    EMes->setMaxLength(2);
    EMes->setFixedWidth(40);
    EMes->installEventFilter(new SaidaMes(this));
    campos->addWidget(EMes, 0, 1);
    campos->addWidget(new QLabel(QStringLiteral("Ano"), this), 0, 2);
    EAno = new QLineEdit(this);
    EAno->setObjectName(QStringLiteral("EAno"));
    EAno->setMaxLength(4);
    EAno->setFixedWidth(60);
    EAno->setReadOnly(true);
    EAno->setFocusPolicy(Qt::NoFocus);
    ui::setControlColor(EAno, ui::silver());
    campos->addWidget(EAno, 0, 3);

    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    // In Qt a range of 0 to 0 shows a busy bar; 0 to 1 with the value 0 gives an empty one until
    // the first report.
    Gauge1->setRange(0, 1);
    Gauge1->setValue(0);
    QPalette p = Gauge1->palette();
    p.setColor(QPalette::Highlight, QColor(0, 0, 128));
    Gauge1->setPalette(p);
    raiz->addWidget(Gauge1);

    auto* barra = new QHBoxLayout;
    raiz->addLayout(barra);
    Button1 = new QPushButton(QStringLiteral("Atualizar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Fechar"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    barra->addWidget(Button1);
    barra->addWidget(Button2);
    connect(Button1, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::close);
}

void TFrm_IncluiPCCS::showEvent(QShowEvent* e) {
    // Read at each showing, so the box follows a working year that changed while the form was
    // closed.
    EAno->setText(Global().AnoFolha);
    QDialog::showEvent(e);
}

void TFrm_IncluiPCCS::EMesExit() {
    const auto m = ajustapccs::mesValido(EMes->text());
    if (m) {
        // Puts back the text that mesValido returned, so the box shows the month as the run will
        // use it.
        EMes->setText(*m);
        return;
    }
    EMes->clear();
    ui::inform(this, regras::kMensagemMesInvalido);
}

void TFrm_IncluiPCCS::Button1Click() {
    // Checked again because this handler can run without the box having lost the focus, for
    // instance when the form is not shown.
    const auto mes = ajustapccs::mesValido(EMes->text());
    if (!mes) {
        EMes->clear();
        ui::inform(this, regras::kMensagemMesInvalido);
        return;
    }
    EMes->setText(*mes);
    // The year is always the working year, also when the form was not shown.
    const QString ano = Global().AnoFolha;
    EAno->setText(ano);
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    Gauge1->setValue(0);
    // Turns both buttons on again at the end of the scope, also when the run throws.
    struct Reabilita {
        QPushButton *a, *b;
        ~Reabilita() {
            a->setEnabled(true);
            b->setEnabled(true);
        }
    } reabilita{Button1, Button2};
    const ajustapccs::Resultado r =
        ajustapccs::executa(ConexaoPrincipal(), *mes, ano, Global().CodigoUsuario, [this](int feito, int total) {
            // The maximum goes first, since QProgressBar ignores a value outside its range: with
            // the initial maximum of 1, a report of 5 out of 40 would not show.
            Gauge1->setMaximum(total);
            Gauge1->setValue(feito);
            // The run occupies the event loop, so the bar is repainted only when events are
            // processed here. User input is left out, so that no click or key acts on the program
            // halfway through.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    ui::inform(this, ajustapccs::mensagem(r, *mes, ano));
}
