/*
 * Builds the main window and carries a run from the login to the exit question. FormCreate builds
 * the menu and the toolbar, opens the main connection and starts the clock; the first activation
 * then shows the login and clicks the hidden Botao_Liberacao, which reads the user's rights. Menu
 * items, and toolbar buttons tied to one, go through ItemClick, which writes the item's settings
 * into Global() before its form is opened. acoes_ and menus_ run parallel to menu::Itens(), so one
 * index serves all three.
 */
#include "core/ui/uFrm_Principal.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QImageReader>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "core/Acesso.h"
#include "core/Calculadora.h"
#include "core/MenuListagens.h"
#include "core/TextosPrincipal.h"
#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "core/ui/uFrm_Senha.h"
#include "platform/dataset/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusHighlighter.h"
#include "platform/ui/FormCatalog.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/RecordSave.h"
#include "platform/ui/WrappingMenuBar.h"

TFrm_Principal* Frm_Principal = nullptr;

namespace {

// The client area: the office's own picture when it has one, otherwise the
// built-in dark-blue gradient, darker on the left.
class Fundo final : public QWidget {
public:
    explicit Fundo(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Image2")); }
    QImage imagem;  // what Image1 holds; null when the picture is missing or broken

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (!imagem.isNull()) {
            // The picture is stretched to the whole area, so its proportions follow those of the
            // window.
            p.drawImage(rect(), imagem);
            return;
        }
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0.0, QColor(0, 20, 60));
        g.setColorAt(1.0, QColor(0, 75, 151));
        p.fillRect(rect(), g);
    }
};

QLabel* rotulo(QWidget* parent, const char* nome, int pontos) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(nome));
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setUnderline(true);
    f.setPointSize(pontos);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255); background: transparent;"));
    return l;
}

// A status bar of one centred panel.
QStatusBar* barraStatus(QWidget* parent, const char* nome, const QColor& cor, QLabel*& painel) {
    auto* s = new QStatusBar(parent);
    s->setObjectName(QString::fromLatin1(nome));
    s->setSizeGripEnabled(false);
    QPalette p = s->palette();
    p.setColor(QPalette::Window, cor);
    s->setPalette(p);
    s->setAutoFillBackground(true);
    // The panel goes back to the caller through the reference, because the timer rewrites its text
    // later.
    painel = new QLabel(s);
    painel->setObjectName(QString::fromLatin1(nome) + QStringLiteral("_Painel"));
    painel->setAlignment(Qt::AlignCenter);
    // Stretch 1 lets the panel fill the bar; a permanent widget added afterwards still gets its
    // place at the right.
    s->addWidget(painel, 1);
    return s;
}

QStyle::StandardPixmap desenhoBotao(const QString& nome) {
    static const QHash<QString, QStyle::StandardPixmap> desenhos = {
        {QStringLiteral("SpeedButton12"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("SpeedButton7"), QStyle::SP_DriveNetIcon},
        {QStringLiteral("SpeedButton2"), QStyle::SP_FileIcon},
        {QStringLiteral("SpeedButton3"), QStyle::SP_FileDialogListView},
        {QStringLiteral("SpeedButton4"), QStyle::SP_DriveHDIcon},
        {QStringLiteral("SpeedButton6"), QStyle::SP_DirHomeIcon},
        {QStringLiteral("SpeedButton5"), QStyle::SP_ComputerIcon},
        {QStringLiteral("SpeedButton8"), QStyle::SP_BrowserReload},
        {QStringLiteral("SpeedButton1"), QStyle::SP_DialogCloseButton},
    };
    // A name that is not in the table gets the plain file picture.
    return desenhos.value(nome, QStyle::SP_FileIcon);
}

// The button's picture and, for a button that may not be used, the same
// picture faded: the style's own greying leaves black line drawings (the
// magnifier, the grid) looking as usable as the others.
QIcon desenhoComApagado(const QIcon& icone, const QSize& tamanho) {
    const QPixmap normal = icone.pixmap(tamanho);
    QPixmap apagado(normal.size());
    // size() counts device pixels, so the copy needs the same ratio. At ratio 2 a 40x40 icon has
    // 80x80 pixels; with the ratio left at 1 the drawing would fill only a quarter of the copy.
    apagado.setDevicePixelRatio(normal.devicePixelRatio());
    // A new pixmap starts with undefined contents, so it is cleared before the faint drawing goes
    // on it.
    apagado.fill(Qt::transparent);
    QPainter p(&apagado);
    p.setOpacity(0.3);
    p.drawPixmap(QPoint(0, 0), normal);
    // The painter has to let go of the pixmap before the icon takes it.
    p.end();
    QIcon r;
    r.addPixmap(normal, QIcon::Normal);
    r.addPixmap(apagado, QIcon::Disabled);
    return r;
}

// A form without that button is passed over in silence, and click() does nothing on a disabled
// button.
void clica(QWidget& form, const QString& nome) {
    if (auto* b = form.findChild<QAbstractButton*>(nome)) b->click();
}

}  // namespace

TFrm_Principal::TFrm_Principal(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Frm_Principal"));
    // exit() only asks the event loop to end and then returns, which is why the callers set
    // encerrando_ first and return right after Encerra.
    Encerra = [](int codigo) { QCoreApplication::exit(codigo); };
    FormCreate();
}

TFrm_Principal::~TFrm_Principal() {
    // FormDestroy: nothing is highlighted for a window that no longer exists.
    ui::removeFocusHighlighting();
}

// The order counts: the menu and the toolbar must exist before they are locked for the login, and
// the first tick of the timer at the end writes to the status panels made at the top.
void TFrm_Principal::FormCreate() {
    TGlobal& g = Global();
    setWindowTitle(principal::TituloJanela(g.TituloSistema, g.NomeOrgao));

    auto* centro = new QWidget(this);
    auto* colunas = new QVBoxLayout(centro);
    colunas->setContentsMargins(0, 0, 0, 0);
    colunas->setSpacing(0);
    auto* fundo = new Fundo(centro);
    colunas->addWidget(fundo, 1);
    StatusBar_Empresa = barraStatus(centro, "StatusBar_Empresa", QColor(128, 128, 128), painelEmpresa_);
    StatusBar_Principal = barraStatus(centro, "StatusBar_Principal", QColor(192, 192, 192), painelPrincipal_);
    colunas->addWidget(StatusBar_Empresa);
    colunas->addWidget(StatusBar_Principal);
    setCentralWidget(centro);
    // Every report header would print the neutral profile's placeholders: the
    // clerk learns it here, before printing.
    if (g.PerfilEncontrado && g.CodigoCliente == 0) {
        auto* aviso = new QLabel(principal::AvisoPerfilNaoConfigurado(), StatusBar_Empresa);
        aviso->setObjectName(QStringLiteral("LabelPerfilNaoConfigurado"));
        aviso->setStyleSheet(QStringLiteral("color: rgb(255, 255, 0); font-weight: bold; padding: 0 8px;"));
        StatusBar_Empresa->addPermanentWidget(aviso);
    }

    auto* layout = new QVBoxLayout(fundo);
    LabelEmpresa = rotulo(fundo, "LabelEmpresa", 12);
    LabelEmpresa2 = rotulo(fundo, "LabelEmpresa2", 12);
    LabelAno2 = rotulo(fundo, "LabelAno2", 24);
    layout->addWidget(LabelEmpresa);
    layout->addWidget(LabelEmpresa2);
    layout->addStretch();
    layout->addWidget(LabelAno2, 0, Qt::AlignRight);

    Botao_Liberacao = new QPushButton(QStringLiteral("Libera Menu conforme Usuário"), this);
    Botao_Liberacao->setObjectName(QStringLiteral("Botao_Liberacao"));
    // It stays hidden because only code clicks it: click() works on a hidden button and takes
    // FormActivate through the same guarded handler.
    Botao_Liberacao->hide();
    connect(Botao_Liberacao, &QPushButton::clicked, this,
            [this] { ui::runGuarded(this, [this] { Botao_LiberacaoClick(); }); });

    MontaMenu();
    MontaBarra();
    // Nothing is reachable before somebody has logged in.
    if (!g.SenhaSolicitada) {
        // This locks the bars as a whole, whatever the state of the single items; FormActivate
        // unlocks them after an accepted login.
        MainMenu1->setEnabled(false);
        ToolBar1->setEnabled(false);
    }

    LabelAno2->setText(principal::TextoModo(g.ModoRede, g.ModoOnLine));
    EscreveRotulos();

    if (dmPrincipal) {
        try {
            dmPrincipal->AbreConexaoPrincipal();
        } catch (const db::DbError& e) {
            // A database error does not stop the start: it is noted and shown, and the window is
            // still completed. Other kinds of exception are not caught here and leave the
            // constructor.
            conexaoFalhou_ = true;
            dialogs().info(this, g.TituloSistema, MensagemFalhaConexao(e, dmPrincipal->modo()), Dialogs::Icon::Error);
        }
    }

    // A missing or unreadable picture is no error: the gradient shows instead.
    QImageReader leitor(QDir(g.PastaSistema).filePath(QStringLiteral("TELA_PRINCIPAL.JPG")));
    fundo->imagem = leitor.read();

    ui::installFocusHighlighting();

    Timer_Principal = new QTimer(this);
    Timer_Principal->setObjectName(QStringLiteral("Timer_Principal"));
    Timer_Principal->setInterval(1000);
    connect(Timer_Principal, &QTimer::timeout, this, [this] { Timer_PrincipalTimer(); });
    Timer_Principal->start();
    // Called once by hand so that the panels are not empty during the first second.
    Timer_PrincipalTimer();
}

// The values are read from Global() at each call, but unlike the status panels these labels have
// no timer: after a change of month or client they stay as they are until this runs again.
void TFrm_Principal::EscreveRotulos() {
    const TGlobal& g = Global();
    LabelEmpresa->setText(principal::TextoLabelEmpresa(g.MesFolha, g.AnoFolha, g.CNPJOrgao, g.CodigoUAPadrao));
    LabelEmpresa2->setText(principal::TextoLabelEmpresa2(g.NomeOrgao));
    LabelEmpresa->show();
    LabelEmpresa2->show();
}

void TFrm_Principal::MontaMenu() {
    auto* barra = new ui::WrappingMenuBar(this);
    barra->setObjectName(QStringLiteral("MainMenu1"));
    setMenuWidget(barra);
    MainMenu1 = barra;
    const QList<menu::Item>& itens = menu::Itens();
    // The menus of the bar are opened with Alt and a letter of their own. Only
    // the bar's captions take one: the items' captions are the rights' keys.
    QHash<int, QString> titulosBarra;
    {
        // The two lists grow together, so position k in both belongs to the same item.
        // TitulosComAtalho has to keep the count and the order, since its result is read by the
        // same k.
        QStringList titulos;
        QList<int> linhas;
        for (const menu::Item& it : itens) {
            if (it.pai >= 0 || !it.visivel || it.separador()) continue;
            titulos << it.titulo;
            linhas << it.indice;
        }
        const QStringList comAtalho = menu::TitulosComAtalho(titulos);
        for (qsizetype k = 0; k < linhas.size(); ++k) titulosBarra.insert(linhas[k], comAtalho[k]);
    }
    acoes_.fill(nullptr, itens.size());
    menus_.fill(nullptr, itens.size());
    // A parent has to stand before its children in the list: menus_[it.pai] is read while the list
    // is still being filled, and a child that came first would find null and land on the bar.
    for (const menu::Item& it : itens) {
        QMenu* pai = it.pai >= 0 ? menus_[it.pai] : nullptr;
        // Items inside a menu, and those left out above, are not in titulosBarra and fall back to
        // their plain caption.
        const QString titulo = titulosBarra.value(it.indice, it.titulo);
        QAction* a = nullptr;
        if (it.acao == menu::Acao::Submenu) {
            auto* m = new QMenu(titulo, pai ? static_cast<QWidget*>(pai) : barra);
            m->setObjectName(it.nome);
            if (pai)
                pai->addMenu(m);
            else
                barra->addAction(m->menuAction());
            menus_[it.indice] = m;
            // The submenu is represented in acoes_ by its menuAction(), so each kind of item
            // leaves an action there and AplicaEstados can use the entries without a null check.
            a = m->menuAction();
        } else if (it.separador()) {
            a = new QAction(pai ? static_cast<QObject*>(pai) : barra);
            a->setSeparator(true);
        } else {
            a = new QAction(titulo, pai ? static_cast<QObject*>(pai) : barra);
            // The handler keeps a copy of the index, not of the item, and ItemClick looks the item
            // up again at each click.
            const int indice = it.indice;
            connect(a, &QAction::triggered, this, [this, indice] { ui::runGuarded(this, [this, indice] { ItemClick(indice); }); });
        }
        if (it.acao != menu::Acao::Submenu) {
            if (pai)
                pai->addAction(a);
            else
                barra->addAction(a);
        }
        a->setObjectName(it.nome);
        a->setProperty("HelpContext", it.classe);
        if (!it.atalho.isEmpty()) a->setShortcut(QKeySequence(it.atalho));
        acoes_[it.indice] = a;
    }
    AplicaEstados(menu::EstadoInicial([](const menu::Item& it) { return FormularioExiste(it); }));
}

void TFrm_Principal::MontaBarra() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(40, 40));
    ToolBar1->setMinimumHeight(58);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    for (const menu::BotaoBarra& b : menu::BotoesBarra()) {
        auto* botao = new QToolButton(ToolBar1);
        botao->setObjectName(b.nome);
        botao->setToolTip(b.dica);
        botao->setIcon(desenhoComApagado(style()->standardIcon(desenhoBotao(b.nome)), ToolBar1->iconSize()));
        botao->setAutoRaise(true);
        botao->setMinimumSize(58, 58);
        ToolBar1->addWidget(botao);
        botoes_.append(botao);
        // A button without a menu item opens the calculator. The others call ItemClick with the
        // index of their item, so the button and the menu entry pass the same checks; the name
        // must therefore exist in menu::Itens().
        if (b.itemMenu.isEmpty()) {
            connect(botao, &QToolButton::clicked, this, [this] { ui::runGuarded(this, [this] { SpeedButton5Click(); }); });
        } else {
            const int indice = menu::Indice(b.itemMenu);
            connect(botao, &QToolButton::clicked, this,
                    [this, indice] { ui::runGuarded(this, [this, indice] { ItemClick(indice); }); });
        }
    }
    // MontaMenu applied the same states while botoes_ was still empty; they are applied again now
    // that there are buttons to receive them.
    AplicaEstados(menu::EstadoInicial([](const menu::Item& it) { return FormularioExiste(it); }));
}

bool TFrm_Principal::FormularioExiste(const menu::Item& item) {
    if (!ui::formAvailable(item.formulario)) return false;
    if (item.acao != menu::Acao::Relatorio) return true;
    // A report item needs its dialog and every report form the dialog opens for its number.
    const QStringList formularios = menu::FormulariosRelatorio(item.formulario, item.tipoRelatorio);
    // No report form for this number means there is nothing to open, so the item counts as
    // unavailable; without this test the loop below would pass an empty list as complete.
    if (formularios.isEmpty()) return false;
    for (const QString& f : formularios)
        if (!ui::formAvailable(f)) return false;
    return true;
}

// estados goes by item index, like acoes_; the shorter list ends the loop, and items beyond it
// keep their state. The buttons' states are derived from the same list, in the order of botoes_,
// so a button cannot drift from its menu item.
void TFrm_Principal::AplicaEstados(const QList<menu::Estado>& estados) {
    for (int i = 0; i < acoes_.size() && i < estados.size(); ++i) {
        acoes_[i]->setEnabled(estados[i].habilitado);
        acoes_[i]->setVisible(estados[i].visivel);
        // A submenu that may not be used does not even open.
        if (menus_[i]) menus_[i]->setEnabled(estados[i].habilitado);
    }
    const QList<bool> botoes = menu::EstadoBotoes(estados);
    for (int i = 0; i < botoes_.size() && i < botoes.size(); ++i) botoes_[i]->setEnabled(botoes[i]);
}

// Gives null for a name that is not in the menu, and also for an index beyond acoes_, since
// value() returns a null pointer there.
QAction* TFrm_Principal::acao(const QString& nome) const {
    const int i = menu::Indice(nome);
    return i < 0 ? nullptr : acoes_.value(i);
}

void TFrm_Principal::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // The event also comes when the window loses activation, hence the second test. FormActivate
    // may open the modal login with an event loop of its own, so it is put off until this event
    // has been delivered.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TFrm_Principal::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Without a window manager nothing activates the window; the first showing counts as its activation.
    if (primeiraExibicao_) {
        primeiraExibicao_ = false;
        // A real activation may queue a second call. While the login is up ativando_ turns it
        // away, and afterwards SenhaSolicitada keeps the login from being shown twice.
        QTimer::singleShot(0, this, [this] { FormActivate(); });
    }
}

void TFrm_Principal::FormActivate() {
    // Activations come again while the login is up; the first one is still at work.
    if (ativando_ || encerrando_) return;
    ativando_ = true;
    // Clears ativando_ on every return below and when an exception passes; otherwise one early
    // exit would block all later activations.
    struct Fim {
        bool& ativo;
        ~Fim() { ativo = false; }
    } fim{ativando_};

    TGlobal& g = Global();
    if (!g.SenhaSolicitada) {
        int resultado = QDialog::Rejected;
        // Tells an error apart from a cancelled login, since both leave resultado at Rejected:
        // falhou becomes false only when createShowFree has returned normally.
        bool falhou = true;
        ui::runGuarded(this, [&] {
            resultado = ui::createShowFree<TFrm_Senha>(Frm_Senha, this);
            falhou = false;
        });
        // An error inside the login leaves it to be shown again at the next activation.
        if (falhou) return;
        g.SenhaSolicitada = true;
        if (resultado != QDialog::Accepted) {
            // Activations can still arrive until the event loop has ended; this flag makes
            // FormActivate ignore them.
            encerrando_ = true;
            Encerra(0);
            return;
        }
        MainMenu1->setEnabled(true);
        ToolBar1->setEnabled(true);
    }
    Botao_Liberacao->click();
}

void TFrm_Principal::Botao_LiberacaoClick() {
    TGlobal& g = Global();
    if (g.LiberacaoAplicada) return;
    const menu::FormularioDisponivel disponivel = [](const menu::Item& it) { return FormularioExiste(it); };
    // Until the rights are read nothing is granted, so a failure to read them opens nothing.
    AplicaEstados(menu::AplicaDireitos({}, disponivel));
    AplicaEstados(menu::AplicaDireitos(acesso::TitulosLiberados(ConexaoPrincipal(), g.CodigoUsuario), disponivel));
    // Set only after the rights were read and applied. If the reading throws, it stays false and
    // the next activation tries again; once it is true, the click made at each activation returns
    // at once.
    g.LiberacaoAplicada = true;
}

// Runs every second and reads everything from Global() again, so a change of user, month or mode
// appears in the panels without anyone announcing it.
void TFrm_Principal::Timer_PrincipalTimer() {
    const TGlobal& g = Global();
    painelEmpresa_->setText(principal::TextoStatusEmpresa({g.CodigoOrgao, g.CNPJOrgao, g.NomeOrgao}, g.ModoRede,
                                                          g.ModoOnLine, g.MesFolha, g.AnoFolha));
    painelPrincipal_->setText(principal::TextoStatusPrincipal(g.TituloSistema, g.CPFUsuario, g.NomeUsuario,
                                                              QDateTime::currentDateTime(),
                                                              // A Portuguese sentence: the names follow it, whatever the machine's locale.
                                                              QLocale(QLocale::Portuguese, QLocale::Brazil)));
    StatusBar_Empresa->repaint();
    StatusBar_Principal->repaint();
}

void TFrm_Principal::closeEvent(QCloseEvent* e) {
    // Starts as false so that an error while asking keeps the window open. Encerra does not pass
    // through here, because exit() sends no close event: a forced end asks nothing.
    bool sai = false;
    ui::runGuarded(this, [&] {
        sai = dialogs().confirm(this, Global().TituloSistema, QStringLiteral("Deseja sair do sistema?"), true);
    });
    if (sai)
        e->accept();
    else
        e->ignore();
}

void TFrm_Principal::ItemClick(int indice) {
    const menu::Item& it = menu::Itens().at(indice);
    TGlobal& g = Global();
    switch (it.acao) {
    case menu::Acao::Sair:
        close();
        return;
    case menu::Acao::Submenu:
    case menu::Acao::Separador:
    case menu::Acao::Nenhuma:
        return;
    default:
        break;
    }
    // The refusal is decided before any setting is written, so a refused item leaves Global() as
    // it was.
    if (const std::optional<QString> recusa = menu::Impedimento(it, g.MesFolha, g.ModoOnLine, g.NivelUsuario)) {
        ui::informApplication(this, *recusa);
        return;
    }
    // Each setting is written only when the item carries one; otherwise the value left by an
    // earlier item stays. All of them must be in place before the form is created below.
    if (it.codigoBancoRemessa) g.CodigoBancoRemessa = *it.codigoBancoRemessa;
    if (it.tipoProcessamento) g.TipoProcessamento = it.tipoProcessamento;
    if (it.desligaAtualizacaoAutomatica) g.AtualizacaoAutomatica = false;
    if (!it.pasta.isEmpty()) menu::CriaPastaExportacao(g.PastaSistema, it.pasta);
    if (it.acao == menu::Acao::Relatorio || it.acao == menu::Acao::Listagem) {
        g.TituloRelatorio = menu::SemPrimeiroE(it.titulo);
        // A listing sets the title only, and TipoRelatorio keeps the value of the last report
        // item.
        if (it.acao == menu::Acao::Relatorio) g.TipoRelatorio = it.tipoRelatorio;
    }
    if (it.acao == menu::Acao::Usuarios)
        AbreUsuarios(it);
    else
        AbreFormulario(it);
}

void TFrm_Principal::AbreUsuarios(const menu::Item& item) {
    // An error is held back until UsuariosAlterados has been looked at: a change saved before the
    // error still has to end the program. The error is passed on only when the program stays open.
    std::exception_ptr erro;
    try {
        AbreFormulario(item);
    } catch (...) {
        erro = std::current_exception();
    }
    TGlobal& g = Global();
    // Rights are read once per run: after a saved change the system has to start again.
    if (g.UsuariosAlterados) {
        ui::informApplication(this, QStringLiteral("Atenção, o ") + g.TituloSistema +
                                    QStringLiteral(" será desativado para atualizar acesso dos Usuários"));
        encerrando_ = true;
        Encerra(0);
        return;
    }
    if (erro) std::rethrow_exception(erro);
}

void TFrm_Principal::AbreFormulario(const menu::Item& item) {
    if (!FormularioExiste(item)) return;
    // A report form is never shown itself: its opener builds and previews it.
    if (ui::isReport(item.formulario)) {
        // Only items found among the listings fill in parameters and a header line; for other
        // reports the request goes out with its defaults.
        ui::ReportRequest pedido;
        if (const menu::Listagem* l = menu::ProcuraListagem(item.nome)) {
            pedido.parameters = menu::ParametrosListagem(*l, Global());
            pedido.headerLine = menu::TextoExercicio(*l, Global());
        }
        ui::openReport(item.formulario, this, pedido);
        return;
    }
    if (item.liberaSozinho) {
        // These forms free themselves when they close; an instance left by an
        // error is shown again.
        QPointer<QDialog>& instancia = proprios_[item.formulario];
        // The QPointer turns null by itself when the form is deleted, so a closed form is created
        // anew. The entry is kept by form name, so items that open the same form share one
        // instance.
        if (!instancia) {
            instancia = ui::createForm(item.formulario, this);
            if (!instancia) return;
            instancia->setAttribute(Qt::WA_DeleteOnClose, true);
        }
        Prepara(*instancia, item);
        // Nothing may touch the form after this call, as closing can have deleted it; that is why
        // AposFechar is not called on this path.
        ui::showModal(instancia);
        return;
    }
    QDialog* form = ui::createForm(item.formulario, this);
    if (!form) return;
    // Frees the form at the end of the scope, also when Prepara or showModal throws.
    struct Libera {
        QDialog*& f;
        ~Libera() { ui::freeForm(f); }
    } libera{form};
    Prepara(*form, item);
    ui::showModal(form);
    // Needs the form alive to find its data sets, so it runs here, before libera goes out of
    // scope.
    AposFechar(*form, item);
}

// Applies the item's options to the form before it is shown. Controls and data sets are looked up
// by object name, and one that the form does not have is skipped, so a misspelt name in the menu
// table shows no error.
void TFrm_Principal::Prepara(QDialog& form, const menu::Item& item) {
    if (!item.tituloFormulario.isEmpty()) form.setWindowTitle(item.tituloFormulario);
    if (!item.tituloBotaoGerar.isEmpty())
        if (auto* b = form.findChild<QAbstractButton*>(QStringLiteral("Botao_Gerar"))) b->setText(item.tituloBotaoGerar);
    for (const QString& nome : item.controlesOcultos)
        if (auto* w = form.findChild<QWidget*>(nome)) w->hide();
    if (item.reabreDados) {
        if (auto* ds = form.findChild<dataset::DataSet*>(QStringLiteral("cdsDados"))) {
            ds->close();
            ds->open();
        }
    }
    if (item.periodoConsignados != menu::PeriodoConsignados::Nenhum) {
        const TGlobal& g = Global();
        for (const char* nome : {"cdsDados", "cdsDadosII", "cdsParametros"}) {
            auto* ds = form.findChild<dataset::DataSet*>(QString::fromLatin1(nome));
            if (!ds) continue;
            ds->close();
            // In the DadosEmTexto case cdsDados alone gets the month and year as text, and the
            // other sets get numbers: a MesFolha of "03" goes out as "03" to the first and as 3 to
            // the others. A text that is no number would become 0.
            const bool texto = item.periodoConsignados == menu::PeriodoConsignados::DadosEmTexto &&
                               qstrcmp(nome, "cdsDados") == 0;
            if (texto) {
                ds->setParam(QStringLiteral("MES"), g.MesFolha);
                ds->setParam(QStringLiteral("ANO"), g.AnoFolha);
            } else {
                ds->setParam(QStringLiteral("MES"), qint64(g.MesFolha.toInt()));
                ds->setParam(QStringLiteral("ANO"), qint64(g.AnoFolha.toInt()));
            }
            ds->open();
        }
    }
    if (item.agrupaCentro) {
        for (const char* nome : {"GroupBox1", "RBNao", "RBLocacao", "RBCentro"})
            if (auto* w = form.findChild<QWidget*>(QLatin1String(nome))) w->show();
        // setChecked emits toggled but not clicked, so only handlers tied to toggled react.
        if (auto* centro = form.findChild<QRadioButton*>(QStringLiteral("RBCentro"))) centro->setChecked(true);
    }
    // The clicks come last so that the form's own handlers meet the reopened data and the chosen
    // options.
    if (item.clicaAtivaDesativaBotoes) clica(form, QStringLiteral("AtivaDesativaBotoes"));
    if (item.modoNavegacao) clica(form, QStringLiteral("Botao_AtivaDesativa"));
}

void TFrm_Principal::AposFechar(QDialog& form, const menu::Item& item) {
    if (item.periodoConsignados == menu::PeriodoConsignados::Nenhum) return;
    for (const char* nome : {"cdsDados", "cdsParametros"})
        if (auto* ds = form.findChild<dataset::DataSet*>(QString::fromLatin1(nome))) ds->close();
}

void TFrm_Principal::SpeedButton5Click() {
    // One calculator at a time: a click while it is starting or running gets the message and no
    // second process.
    if (calculadora_ && calculadora_->state() != QProcess::NotRunning) {
        ui::informApplication(this, QStringLiteral("Calculadora não disponível"));
        return;
    }
    const QString programa = calculadora::Localiza(calculadora::Configurada(Global().PastaSistema));
    if (programa.isEmpty()) {
        ui::informApplication(this, QStringLiteral("Calculadora não disponível"));
        return;
    }
    if (!calculadora_) {
        // Made once and reused for later starts. As a child of the window it is destroyed with it,
        // and destroying a QProcess kills a program that is still running.
        calculadora_ = new QProcess(this);
        // Output goes to the null device because nobody reads it, and QProcess would otherwise
        // keep collecting it in memory.
        calculadora_->setStandardOutputFile(QProcess::nullDevice());
        calculadora_->setStandardErrorFile(QProcess::nullDevice());
    }
    calculadora_->start(programa, {});
    // Blocks the window for up to 5 seconds; false means that the program failed to start or did
    // not start in that time.
    if (!calculadora_->waitForStarted(5000)) ui::informApplication(this, QStringLiteral("Calculadora não disponível"));
}
