/*
 * Shows a composite document page by page in a dialog and sends it to the printer or to a file.
 * The constructor flattens the pages of all parts into pages_, and the buttons change current_,
 * zoom_ or ajuste_. Those changes end in refresh(), which works out the scale and hands the page
 * to PageView. Screen and printer both draw through paintPage, while saving goes through saveAs.
 */
#include "platform/report/ui/ReportPreview.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/report/Render.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormOpener.h"

namespace report {

// The widget that draws the current page. It borrows its document and page, which the dialog owns,
// so they must outlive it or be replaced through show().
class PageView : public QWidget {
public:
    explicit PageView(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Pagina")); }
    // Sizes are rounded up so that the last fraction of a pixel is not cut off. The explicit
    // update() is needed because a new page of the same size causes no resize, and the old picture
    // would stay.
    void show(const Document* d, const Page* p, double pxPerMm) {
        doc_ = d;
        page_ = p;
        pxPerMm_ = pxPerMm;
        if (d) setFixedSize(int(std::ceil(d->setup.width() * pxPerMm)), int(std::ceil(d->setup.height() * pxPerMm)));
        QWidget::update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (!doc_ || !page_) {
            p.fillRect(rect(), Qt::white);
            return;
        }
        paintPage(p, *page_, doc_->setup, pxPerMm_);
    }

private:
    const Document* doc_ = nullptr;
    const Page* page_ = nullptr;
    double pxPerMm_ = 1;
};

namespace {
QToolButton* botao(QWidget* parent, const char* nome, const QString& texto, const QString& dica) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(nome));
    b->setText(texto);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    return b;
}

// At 96 dpi this is about 3.78 pixels, so a zoom of 1 shows the page at the size the screen
// claims.
double screenPxPerMm(const QWidget* w) { return w->logicalDpiX() / 25.4; }
}  // namespace

// pages_ points into doc_, so the document is moved into the member before the list is built, and
// doc_ must not be changed afterwards.
ReportPreview::ReportPreview(Composite doc, QWidget* parent) : QDialog(parent), doc_(std::move(doc)) {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(doc_.empty() || doc_.front().title.isEmpty() ? QStringLiteral("Relatório") : doc_.front().title);
    for (const Document& d : doc_)
        for (const Page& p : d.pages) pages_.push_back({&d, &p});

    auto* barra = new QHBoxLayout;
    auto* primeira = botao(this, "Botao_Primeira", QStringLiteral("|<"), QStringLiteral("Primeira página"));
    auto* anterior = botao(this, "Botao_Anterior", QStringLiteral("<"), QStringLiteral("Página anterior"));
    auto* proxima = botao(this, "Botao_Proxima", QStringLiteral(">"), QStringLiteral("Próxima página"));
    auto* ultima = botao(this, "Botao_Ultima", QStringLiteral(">|"), QStringLiteral("Última página"));
    pagina_ = new QLabel(this);
    pagina_->setObjectName(QStringLiteral("Label_Pagina"));
    auto* zoom100 = botao(this, "Botao_Zoom", QStringLiteral("120 %"), QStringLiteral("Zoom 120 %"));
    auto* largura = botao(this, "Botao_Largura", QStringLiteral("Largura"), QStringLiteral("Largura da página"));
    auto* inteira = botao(this, "Botao_PaginaInteira", QStringLiteral("Página"), QStringLiteral("Página inteira"));
    auto* imprimir = botao(this, "Botao_Imprimir", QStringLiteral("Imprimir"), QStringLiteral("Imprimir"));
    auto* salvar = botao(this, "Botao_Salvar", QStringLiteral("Salvar"), QStringLiteral("Salvar"));
    auto* fechar = botao(this, "Botao_Fechar", QStringLiteral("Fechar"), QStringLiteral("Fechar"));
    for (QWidget* w : std::initializer_list<QWidget*>{primeira, anterior, pagina_, proxima, ultima, zoom100, largura,
                                                      inteira, imprimir, salvar})
        barra->addWidget(w);
    barra->addStretch();
    barra->addWidget(fechar);

    area_ = new QScrollArea(this);
    area_->setObjectName(QStringLiteral("Area"));
    area_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    area_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView(area_);
    area_->setWidget(view_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(area_, 1);

    connect(primeira, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(anterior, &QToolButton::clicked, this, [this] { showPage(current_ - 1); });
    connect(proxima, &QToolButton::clicked, this, [this] { showPage(current_ + 1); });
    connect(ultima, &QToolButton::clicked, this, [this] { showPage(pageCount() - 1); });
    connect(zoom100, &QToolButton::clicked, this, [this] { setZoom(1.2); });
    connect(largura, &QToolButton::clicked, this, [this] { fitWidth(); });
    connect(inteira, &QToolButton::clicked, this, [this] { wholePage(); });
    // print() and save() can throw std::runtime_error, so both run inside ui::runGuarded and not
    // directly in the slot.
    connect(imprimir, &QToolButton::clicked, this, [this] { ui::runGuarded(this, [this] { print(); }); });
    connect(salvar, &QToolButton::clicked, this, [this] { ui::runGuarded(this, [this] { save(); }); });
    connect(fechar, &QToolButton::clicked, this, &QDialog::accept);
    refresh();
}

ReportPreview::~ReportPreview() = default;

// Clamping lets the buttons ask for current_ - 1 or + 1 without checking the ends. The empty case
// must leave first, because the upper limit would then be below the lower one, which std::clamp
// does not allow.
void ReportPreview::showPage(int index) {
    if (pages_.empty()) return;
    current_ = std::clamp(index, 0, pageCount() - 1);
    refresh();
}

// A zoom chosen by hand turns fitting off; otherwise refresh() would overwrite it.
void ReportPreview::setZoom(double z) {
    ajuste_ = Ajuste::Nenhum;
    zoom_ = std::clamp(z, 0.1, 8.0);
    refresh();
}

void ReportPreview::fitWidth() {
    ajuste_ = Ajuste::Largura;
    refresh();
}

void ReportPreview::wholePage() {
    ajuste_ = Ajuste::Pagina;
    refresh();
}

void ReportPreview::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // A fixed zoom does not depend on the window's size, so only the fitting modes calculate
    // again.
    if (ajuste_ != Ajuste::Nenhum) refresh();
}

// Brings the view and the page label in line with the current state. In a fitting mode it first
// derives zoom_ from the room in the scroll area, so zoom_ then holds a result and not a choice.
void ReportPreview::refresh() {
    const Ref r = pages_.empty() ? Ref{nullptr, nullptr} : pages_[size_t(current_)];
    if (r.doc && ajuste_ != Ajuste::Nenhum) {
        const QSize room = area_->viewport()->size() - QSize(8, 8);
        const double porLargura = room.width() / (r.doc->setup.width() * screenPxPerMm(this));
        const double porAltura = room.height() / (r.doc->setup.height() * screenPxPerMm(this));
        // At 96 dpi an A4 page is about 794 x 1123 pixels. A viewport of 1000 x 700 leaves 992 x
        // 692, so fitting the width gives 1.25, and the whole page takes the smaller ratio, 0.62.
        zoom_ = std::max(0.1, ajuste_ == Ajuste::Largura ? porLargura : std::min(porLargura, porAltura));
    }
    // Without pages both pointers are null and the view paints itself white.
    view_->show(r.doc, r.page, screenPxPerMm(this) * zoom_);
    pagina_->setText(QStringLiteral("%1 de %2").arg(pages_.empty() ? 0 : current_ + 1).arg(pageCount()));
}

void ReportPreview::print() {
    QPrinter printer(QPrinter::HighResolution);
    // Puts the painter's origin at the corner of the paper instead of the printable area, as
    // paintPage expects.
    printer.setFullPage(true);
    if (!doc_.empty())
        printer.setPageOrientation(doc_.front().setup.orientation == Orientation::Portrait ? QPageLayout::Portrait
                                                                                           : QPageLayout::Landscape);
    printer.setDocName(windowTitle());
    if (!dialogs().print(this, windowTitle(), printer)) return;
    QPainter painter;
    bool first = true;
    for (const Ref& r : pages_) {
        // Set before the painter begins or a new page starts, since the orientation applies to the
        // page that follows; parts may differ.
        printer.setPageOrientation(r.doc->setup.orientation == Orientation::Portrait ? QPageLayout::Portrait
                                                                                      : QPageLayout::Landscape);
        if (first) {
            if (!painter.begin(&printer)) throw std::runtime_error("printer not available");
            first = false;
        } else {
            printer.newPage();
        }
        paintPage(painter, *r.page, r.doc->setup, printer.resolution() / 25.4);
    }
    // With no pages the painter was not begun, so there is nothing to end.
    if (!first) painter.end();
}

// Each forbidden or control character becomes a blank, and runs of blanks then shrink to one:
// "Folha : 01/2019" gives "Folha 01 2019.pdf". A title with nothing usable left falls back to
// "Relatório".
QString proposedFileName(const QString& title) {
    // A title may hold what a file name cannot ("Resumo Geral : 0001 - JOSÉ", "01/2019").
    QString name;
    for (const QChar c : title.trimmed()) {
        static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
        name += forbidden.contains(c) || c.unicode() < 32 ? QLatin1Char(' ') : c;
    }
    name = name.simplified();
    if (name.isEmpty()) name = QStringLiteral("Relatório");
    return name + QStringLiteral(".pdf");
}

void ReportPreview::save() {
    const QString arquivo = dialogs().saveFile(
        this, QStringLiteral("Salvar"), proposedFileName(windowTitle()),
        QStringLiteral("Arquivo PDF (*.pdf);;Arquivo HTML (*.html);;Arquivo CSV (*.csv);;Arquivo Texto (*.txt)"));
    // An empty name means that no file was chosen, and nothing is written.
    if (arquivo.isEmpty()) return;
    QString caminho = arquivo;
    // Without an extension the default type, PDF.
    if (QFileInfo(caminho).suffix().isEmpty()) caminho += QStringLiteral(".pdf");
    saveAs(doc_, caminho);
}

// The preview lives on the stack and exec() returns only when it is closed, so the document stays
// in place as long as its pages are shown.
void previewModal(Composite doc, QWidget* parent) {
    ReportPreview p(std::move(doc), parent);
    // Without a window manager maximising does nothing: take the screen's room first.
    if (QScreen* s = QGuiApplication::primaryScreen()) p.setGeometry(s->availableGeometry());
    p.setWindowState(p.windowState() | Qt::WindowMaximized);
    p.exec();
}

}  // namespace report
