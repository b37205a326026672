/*
 * Runs the payroll engine from a dialog and shows its times, progress and report. Once shown, the
 * form reads the period and the mode from Global(), enables or refuses the run and, in automatic
 * mode, starts it. A run goes from Botao_AtualizaClick through the hidden button of the mode to
 * executa, which starts a worker thread and waits in a local event loop, so the window still
 * paints and answers. During that wait executando_ blocks a second run and turns closing into a
 * question, and parar_ carries the clerk's yes to the worker.
 */
#include "payroll/ui/uFrm_AtualizarFolha.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>
#include <thread>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "payroll/ContextoGlobalFolha.h"
#include "payroll/ModoFolha.h"
#include "platform/db/Database.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/ProcedureControls.h"

TFrm_AtualizarFolha* Frm_AtualizarFolha = nullptr;

namespace {

const char* const kFechada = "F O L H A   F E C H A D A !";

QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QLineEdit* campo(QWidget* pai, const char* nome, const QColor& cor) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    // Without focus the field is skipped by Tab, which moves between the two visible buttons
    // alone.
    e->setFocusPolicy(Qt::NoFocus);
    e->setMaximumWidth(80);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, cor);
    e->setPalette(p);
    return e;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto, bool visivel = true) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    // In a dialog a push button is an auto-default one, which Enter would press; here a run starts
    // by a deliberate click.
    b->setAutoDefault(false);
    b->setVisible(visivel);
    // A child hidden explicitly stays hidden when the dialog is shown; the four action buttons
    // depend on this, as they are in no layout.
    if (!visivel) b->hide();
    return b;
}

void mostraJa(QLabel* l, const QString& texto) {
    l->setText(texto);
    // Paints at once instead of at the next pass of the event loop, so the text is on screen
    // before the work that follows it.
    l->repaint();
}

QString horario(const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

}  // namespace

TFrm_AtualizarFolha::TFrm_AtualizarFolha(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Frm_AtualizarFolha"));
    setWindowTitle(QStringLiteral("Atualizar Folha"));
    ui::procedureWindow(this);

    L_Inicio = rotulo(this, "L_Inicio", QStringLiteral("Inicio Processamento"));
    L_Fim = rotulo(this, "L_Fim", QStringLiteral("Final Processamento"));
    L_Resultado = rotulo(this, "L_Resultado", QStringLiteral("Resultado"));
    for (QLabel* l : {L_Inicio, L_Fim, L_Resultado}) {
        // A label does not fill its background by default; without this the silver set below would
        // not show.
        l->setAutoFillBackground(true);
        QPalette lp = l->palette();
        lp.setColor(QPalette::Window, ui::silver());
        l->setPalette(lp);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    ui::paintGauge(Gauge1, QColor(Qt::blue));
    L_FolhaFechada = rotulo(this, "L_FolhaFechada", QString::fromUtf8(kFechada));
    L_FolhaFechada->setAlignment(Qt::AlignCenter);
    L_FolhaFechada->setWordWrap(true);
    L_FolhaFechada->setStyleSheet(QStringLiteral("QLabel { color: red; background-color: black; font-weight: bold; }"));

    const QColor teal(0, 128, 128);
    MMes = campo(this, "MMes", teal);
    AAno = campo(this, "AAno", teal);
    IMes = campo(this, "IMes", ui::silver());
    IAno = campo(this, "IAno", ui::silver());
    SMes = campo(this, "SMes", ui::silver());
    SAno = campo(this, "SAno", ui::silver());

    Botao_Atualiza = botao(this, "Botao_Atualiza", QStringLiteral("&Atualizar Folha     "));
    Botao_Fechar = botao(this, "Botao_Fechar", QStringLiteral("&Fechar     "));
    BCalculo = botao(this, "BCalculo", QStringLiteral("Cálculo - Atualiza Folha"), false);
    BGeraMensal = botao(this, "BGeraMensal", QStringLiteral("Gerar Folha Mensal"), false);
    BGeraComplementar = botao(this, "BGeraComplementar", QStringLiteral("Gerar Folha Complementar"), false);
    BGeraDecimo = botao(this, "BGeraDecimo", QStringLiteral("Gerar Décimo"), false);

    auto* layout = new QVBoxLayout(this);
    for (QLabel* l : {L_Inicio, L_Fim, L_Resultado}) layout->addWidget(l);
    layout->addWidget(Gauge1);
    layout->addWidget(L_FolhaFechada);
    auto* periodos = new QGridLayout;
    const char* const titulos[] = {"F O L H A   A T U A L", "F O L H A   I N F O R M A Ç Ã O", "F O L H A   S E F I P"};
    const char* const nomesTitulos[] = {"L_FolhaAtual", "L_FolhaInformacao", "L_FolhaSefip"};
    // Same order as the headings above: index i pairs a heading with its month and year fields.
    QLineEdit* const edits[3][2] = {{MMes, AAno}, {IMes, IAno}, {SMes, SAno}};
    // The headings are spaced letter by letter: side by side they would read
    // as one line ("I N F O R M A Ç Ã OF O L H A"). A column between two
    // periods keeps each heading apart, wider than the blanks inside one.
    const int entrePeriodos = 2 * fontMetrics().horizontalAdvance(QStringLiteral("    "));
    for (int i = 0; i < 3; ++i) {
        // Each period takes two columns and leaves a third as the gap: 0 and 1, 3 and 4, 6 and 7,
        // with gaps at 2 and 5. The last period has no gap after it.
        const int coluna = i * 3;
        QLabel* titulo = rotulo(this, nomesTitulos[i], QString::fromUtf8(titulos[i]));
        titulo->setAlignment(Qt::AlignCenter);
        periodos->addWidget(titulo, 0, coluna, 1, 2);
        periodos->addWidget(new QLabel(QStringLiteral("Mês"), this), 1, coluna);
        periodos->addWidget(new QLabel(QStringLiteral("Ano"), this), 1, coluna + 1);
        periodos->addWidget(edits[i][0], 2, coluna);
        periodos->addWidget(edits[i][1], 2, coluna + 1);
        if (i < 2) periodos->setColumnMinimumWidth(coluna + 2, entrePeriodos);
    }
    layout->addLayout(periodos);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Botao_Atualiza);
    botoes->addWidget(Botao_Fechar);
    layout->addLayout(botoes);
    setTabOrder(Botao_Atualiza, Botao_Fechar);

    connect(Botao_Atualiza, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_AtualizaClick(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, [this] { Botao_FecharClick(); });
    // The hidden buttons are pressed by code, from Botao_AtualizaClick, and each starts executa
    // with its own mode.
    connect(BCalculo, &QPushButton::clicked, this, [this] { BCalculoClick(); });
    connect(BGeraMensal, &QPushButton::clicked, this, [this] { BGeraMensalClick(); });
    connect(BGeraDecimo, &QPushButton::clicked, this, [this] { BGeraDecimoClick(); });
    connect(BGeraComplementar, &QPushButton::clicked, this, [this] { BGeraComplementarClick(); });
}

TFrm_AtualizarFolha::~TFrm_AtualizarFolha() {
    // Cleared only when it points to this very form, so that destroying one instance does not lose
    // the pointer to another.
    if (Frm_AtualizarFolha == this) Frm_AtualizarFolha = nullptr;
}

void TFrm_AtualizarFolha::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Deferred to the event loop, so that the show is finished before the period is read and an
    // automatic run begins. Shown twice before the timer fires, the form queues two calls; the
    // second returns at the test of preparado_.
    if (!preparado_) QTimer::singleShot(0, this, [this] { ui::runGuarded(this, [this] { FormActivate(); }); });
}

void TFrm_AtualizarFolha::FormActivate() {
    // A message box closed during the run activates the form again; the
    // preparation and the automatic run belong to the opening alone.
    if (preparado_) return;
    // Set before the work, not after it: the automatic run below spins an event loop, in which
    // another show or a queued call could come in while the first is still here.
    preparado_ = true;
    const TGlobal& g = Global();

    const folha::PeriodoTravado periodo = folha::LePeriodo(ConexaoPrincipal(), g.MesFolha, g.AnoFolha);
    // Same order as the fields in edits, matched by index: the payroll's month and year, then the
    // information period's, then the SEFIP period's.
    const QString textos[] = {g.MesFolha,         g.AnoFolha,         periodo.mesInformacao,
                              periodo.anoInformacao, periodo.mesSefip, periodo.anoSefip};
    QLineEdit* const edits[] = {MMes, AAno, IMes, IAno, SMes, SAno};
    // A period that is not registered leaves all six fields blank, the month and year taken from
    // Global() included.
    for (int i = 0; i < 6; ++i) edits[i]->setText(periodo.existe ? textos[i] : QString());
    // Only the exact text "ABERTA" opens the button; a missing period or another status is shown
    // as closed.
    if (!periodo.existe || periodo.situacao != QLatin1String("ABERTA")) {
        Botao_Atualiza->setEnabled(false);
        L_FolhaFechada->setText(QString::fromUtf8(kFechada));
        L_FolhaFechada->show();
    } else {
        Botao_Atualiza->setEnabled(true);
        L_FolhaFechada->hide();
        // Asked after the fields are filled, since it takes the month from MMes. A text that is
        // not empty is the reason the mode cannot run, shown in the label that otherwise says the
        // payroll is closed.
        const QString recusa = folha::RecusaDoModo(g.TipoProcessamento, MMes->text());
        if (!recusa.isEmpty()) {
            Botao_Atualiza->setEnabled(false);
            L_FolhaFechada->setText(recusa);
            L_FolhaFechada->show();
        }
    }
    const QString titulo = folha::TituloDoModo(g.TipoProcessamento);
    // A mode without a title keeps the texts given in the constructor.
    if (!titulo.isEmpty()) {
        setWindowTitle(titulo);
        Botao_Atualiza->setText(titulo);
    }
    if (g.TipoProcessamento == folha::Processamento::Atualizar && g.AtualizacaoAutomatica) {
        // Lets the pending paint events through, so the form is drawn before the run starts.
        QCoreApplication::processEvents();
        setWindowTitle(windowTitle() + QStringLiteral(" - Automático"));
        Botao_AtualizaClick();
    }
    mostraJa(L_Fim, QStringLiteral("Final Processamento : "));
    mostraJa(L_Resultado, QStringLiteral("Resultado : "));
    mostraJa(L_Inicio, QStringLiteral("Inicio Processamento : "));
}

void TFrm_AtualizarFolha::Botao_AtualizaClick() {
    // The local event loop of executa still delivers clicks, so this handler can be entered again
    // while a run is under way.
    if (executando_) return;
    Botao_Atualiza->setEnabled(false);
    Botao_Fechar->setEnabled(false);
    // Failed or not, the run gives the clerk both buttons back.
    struct Devolve {
        QPushButton *a, *b;
        ~Devolve() {
            a->setEnabled(true);
            b->setEnabled(true);
        }
    } devolve{Botao_Atualiza, Botao_Fechar};
    mostraJa(L_Fim, QStringLiteral("Final Processamento : "));
    mostraJa(L_Resultado, QStringLiteral("Resultado : "));
    const QTime inicio = QTime::currentTime();
    mostraJa(L_Inicio, QStringLiteral("Inicio Processamento : ") + horario(inicio));

    // With no mode set nothing runs, and the times are still written. click() works on a hidden
    // button, but not on a disabled one. It returns only when executa has ended, so the end time
    // below is taken after the run.
    if (const std::optional<folha::Processamento> modo = Global().TipoProcessamento) {
        switch (*modo) {
        case folha::Processamento::Atualizar: BCalculo->click(); break;
        case folha::Processamento::Mensal: BGeraMensal->click(); break;
        case folha::Processamento::Decimo: BGeraDecimo->click(); break;
        case folha::Processamento::Complementar: BGeraComplementar->click(); break;
        }
    }

    const QTime fim = QTime::currentTime();
    mostraJa(L_Fim, QStringLiteral("Final Processamento : ") + horario(fim));
    const int segundos = std::abs(inicio.secsTo(fim));
    // The seconds elapsed are counted from midnight to be written as a time: from 14:02:10 to
    // 14:05:40 are 210 seconds, shown as 00:03:30.
    mostraJa(L_Resultado, QStringLiteral("Resultado : ") + horario(QTime(0, 0).addSecs(segundos)));
    QApplication::beep();
}

void TFrm_AtualizarFolha::Botao_FecharClick() { close(); }

// The hidden actions run the engine: it stands on its own attachment, off the
// interface thread, and the gauge follows it.
void TFrm_AtualizarFolha::BCalculoClick() { executa(folha::Processamento::Atualizar); }
void TFrm_AtualizarFolha::BGeraMensalClick() { executa(folha::Processamento::Mensal); }
void TFrm_AtualizarFolha::BGeraDecimoClick() { executa(folha::Processamento::Decimo); }
void TFrm_AtualizarFolha::BGeraComplementarClick() { executa(folha::Processamento::Complementar); }

void TFrm_AtualizarFolha::executa(folha::Processamento tipo) {
    if (executando_) return;
    const TGlobal& g = Global();
    folha::OpcoesFolha o = folha::OpcoesDoGlobal(tipo);
    QPointer<QProgressBar> gauge = Gauge1;
    // Handed to the engine, which runs on the worker thread: widgets may be touched only on the
    // interface thread, so each step is queued to the gauge there.
    o.progresso = [gauge](folha::Etapa, int feito, int total) {
        QMetaObject::invokeMethod(gauge, [gauge, feito, total] {
            if (!gauge) return;
            // A range of 0 to 0 would turn the bar into a busy indicator. A total of 0 therefore
            // becomes 1 of 1, a full bar, while 50 of 200 stands at 25%.
            gauge->setMaximum(std::max(total, 1));
            gauge->setValue(total > 0 ? feito : 1);
        }, Qt::QueuedConnection);
    };
    // Cleared before the worker starts: a stop asked in an earlier run would otherwise end this
    // one too.
    parar_ = false;
    o.interromper = [this] { return parar_.load(); };

    // Copied here, on the interface thread, so that the worker attaches from its own values and
    // does not touch the main connection.
    const db::ConnectParams parametros = ConexaoPrincipal().params();
    executando_ = true;
    // The report and the exception are written by the worker and read here only after join(),
    // which is why they need no lock. The worker holds these locals by reference, so this function
    // must not return before it has ended.
    folha::RelatorioFolha relatorio;
    std::exception_ptr erro;
    QEventLoop espera;
    std::thread trabalho([&] {
        try {
            auto conexao = db::Connection::attach(parametros);
            relatorio = folha::ExecutaFolha(*conexao, o);
        } catch (...) {
            erro = std::current_exception();
        }
        // Queued, so the loop's own thread carries it out. If the worker ends before exec() is
        // entered, the call waits in the queue and still ends the loop.
        QMetaObject::invokeMethod(&espera, "quit", Qt::QueuedConnection);
    });
    espera.exec();
    trabalho.join();
    // Cleared before the exception is thrown again, so that after a failed run the form can be
    // closed or run once more.
    executando_ = false;
    QCoreApplication::processEvents();   // the last steps of the gauge
    if (erro) std::rethrow_exception(erro);
    relatorio_ = relatorio;

    TGlobal& gm = Global();
    using folha::Desfecho;
    if (relatorio.desfecho == Desfecho::Fechada) {
        gm.FolhaAberta = false;
        setWindowTitle(g.NomeOrgao + QStringLiteral(" | Folha : ") + g.MesFolha + QStringLiteral("/") + g.AnoFolha +
                       QStringLiteral(" Fechada | ") + windowTitle());
    } else if (relatorio.servidores > 0 && !captionPosta_) {
        gm.FolhaAberta = true;
        captionPosta_ = true;
        setWindowTitle(g.NomeOrgao + QStringLiteral(" | Folha : ") + g.MesFolha + QStringLiteral("/") + g.AnoFolha +
                       QStringLiteral(" Aberta | ") + windowTitle());
    }
    // A run that failed after saving employees names what it left them too.
    if (!relatorio.mensagem.isEmpty() && relatorio.calculados > 0)
        dialogs().info(this, g.TituloSistema, relatorio.mensagem + QLatin1Char('\r') + relatorio.avisos(),
                       Dialogs::Icon::Warning);
    else if (!relatorio.mensagem.isEmpty())
        dialogs().info(this, g.TituloSistema, relatorio.mensagem, Dialogs::Icon::Warning);
    else
        dialogs().info(this, g.TituloSistema, relatorio.avisos(),
                       relatorio.temAvisos() ? Dialogs::Icon::Warning : Dialogs::Icon::Information);
    // A run that ended otherwise leaves the gauge at the last step it reported.
    if (relatorio.desfecho == Desfecho::Concluido) Gauge1->setValue(Gauge1->maximum());
}

// Only raises the flag: the run goes on until the engine next calls interromper, and the form
// stays open meanwhile. The result is the same for either answer, and both callers ignore it.
bool TFrm_AtualizarFolha::confirmaInterrupcao() {
    if (dialogs().confirm(this, Global().TituloSistema,
                          QStringLiteral("Interromper o processamento? Os servidores já calculados ficam gravados."),
                          false))
        parar_ = true;
    return false;
}

void TFrm_AtualizarFolha::closeEvent(QCloseEvent* e) {
    if (executando_) {
        confirmaInterrupcao();
        // The form has to outlive the run: the worker's interromper reads parar_ through `this`,
        // and executa is still waiting on this object.
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// Esc reaches a dialog here without a close event first, so the question asked in closeEvent has
// to be asked here as well.
void TFrm_AtualizarFolha::reject() {
    if (executando_) {
        confirmaInterrupcao();
        return;
    }
    QDialog::reject();
}
