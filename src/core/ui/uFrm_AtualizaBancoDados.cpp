/*
 * Runs the schema update from a modal dialog and shows how it ended. The update button's handler
 * locks both buttons and hands schema::runUpdate the main connection with two callbacks, one that
 * moves the gauge and one that reopens the connection. The returned report stays in resultado_,
 * and ResumoFalhas turns it into the text of a warning when there is something to tell.
 */
#include "core/ui/uFrm_AtualizaBancoDados.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QStyle>
#include <QVBoxLayout>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormOpener.h"

TFrm_AtualizaBancoDados* Frm_AtualizaBancoDados = nullptr;

TFrm_AtualizaBancoDados::TFrm_AtualizaBancoDados(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Frm_AtualizaBancoDados"));
    setWindowTitle(QStringLiteral("Atualizar Banco de Dados"));
    // Without a frame there is no title bar with a close box, so BitBtn2 is the visible way out.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    QFont fonte(QStringLiteral("Segoe UI Light"));
    fonte.setPointSize(11);
    setFont(fonte);
    QPalette p = palette();
    p.setColor(QPalette::Window, ui::skyBlue());
    setPalette(p);
    setAutoFillBackground(true);

    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    Gauge1->setTextVisible(true);
    Gauge1->setAlignment(Qt::AlignCenter);
    Gauge1->setMinimumSize(520, 60);
    // Bar and background share one dark blue: the percentage is what shows the progress.
    Gauge1->setStyleSheet(QStringLiteral("QProgressBar { background-color: rgb(0, 75, 151); color: white;"
                                         " border: 1px solid rgb(0, 40, 90); font-size: 20pt; }"
                                         " QProgressBar::chunk { background-color: rgb(0, 75, 151); }"));

    BitBtn1 = new ui::BitmapButton(style()->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("Atualizar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new ui::BitmapButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Fechar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // A push button in a dialog is auto-default unless told otherwise; switched off, Enter does
    // not start an update by accident.
    for (ui::BitmapButton* b : {BitBtn1, BitBtn2}) b->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(Gauge1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    layout->addLayout(botoes);

    // BitBtn1Click can throw, and an exception must not travel through Qt's event loop, so it runs
    // inside runGuarded.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TFrm_AtualizaBancoDados::BitBtn1Click() {
    if (!dmPrincipal)
        throw db::DbError(db::ErrorKind::Connection, QStringLiteral("Sem conexão com o banco de dados."));
    // Nothing may close the form or start a second run while the steps run.
    BitBtn1->setEnabled(false);
    BitBtn2->setEnabled(false);
    // The destructor gives both buttons back on every way out, also when runUpdate throws.
    struct Reativa {
        TFrm_AtualizaBancoDados* f;
        ~Reativa() {
            f->BitBtn1->setEnabled(true);
            f->BitBtn2->setEnabled(true);
        }
    } reativa{this};

    Gauge1->setValue(0);
    // Steps done become a whole percentage: 7 of 20 gives 35. A total of 0 counts as finished,
    // which also avoids the division by zero.
    const schema::Progress progresso = [this](int feitos, int total) {
        Gauge1->setValue(total > 0 ? feitos * 100 / total : 100);
        Gauge1->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // The connection is asked for again after the reopening, so the update goes on with the
    // current one and not with the reference it was started with.
    const schema::Reconnect reconecta = []() -> db::Connection& {
        dmPrincipal->ReabreConexaoPrincipal();
        return ConexaoPrincipal();
    };
    // If this throws, resultado_ keeps the report of the run before.
    resultado_ = schema::runUpdate(ConexaoPrincipal(), progresso, reconecta);
    Gauge1->setValue(100);

    const QString resumo = ResumoFalhas(*resultado_);
    if (!resumo.isEmpty())
        dialogs().info(this, Global().TituloSistema, resumo, Dialogs::Icon::Warning);
}

void TFrm_AtualizaBancoDados::BitBtn2Click() { close(); }

QString TFrm_AtualizaBancoDados::ResumoFalhas(const schema::UpdateReport& r) {
    if (r.ok()) return {};
    QStringList linhas;
    if (!r.failures.empty())
        linhas << QStringLiteral("Atenção, a atualização do banco de dados terminou com %1 falha(s):")
                      .arg(r.failures.size());
    for (const schema::UpdateFailure& f : r.failures) {
        // The server's first line says enough; the rest repeats the statement.
        const QString motivo = f.message.section(QLatin1Char('\n'), 0, 0).trimmed();
        // The number is filled in first; the two texts then go in together, so a "%2" or "%3"
        // inside the statement is not taken for a marker. Number 7 with the message "erro x" and
        // more lines below gives "Passo 7 - statement: erro x".
        linhas << QStringLiteral("Passo %1 - %2: %3").arg(f.number).arg(f.statement, motivo);
    }
    if (r.interrupted)
        linhas << QStringLiteral("A conexão com o banco de dados não pôde ser reaberta; os passos seguintes não foram "
                                 "executados.");
    return linhas.join(QLatin1Char('\n'));
}
