/*
 * Builds the widgets of the procedure forms, each with its object name, and keeps the state of a
 * long run. GaugeWithStop hands out two closures for the run: one moves the gauge, the other reads
 * a stop flag shared with the window's side. The form calls start() before the run and finish()
 * after it; in between, allowClose() can turn a request to close into a request to stop.
 * BusyButtons works by scope instead, from its construction to its destruction.
 */
#include "platform/ui/ProcedureControls.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QToolButton>
#include <algorithm>

#include "platform/text/NumberFormat.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PasswordStyle.h"
#include "platform/ui/RecordSave.h"

namespace ui {

QLabel* namedLabel(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QLineEdit* namedEdit(QWidget* parent, const char* name, const QString& text, bool readOnly, int maxLength) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    // The text is already in the edit, so an initial text longer than maxLength is cut to it here.
    if (maxLength > 0) e->setMaxLength(maxLength);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, readOnly ? silver() : white());
    e->setPalette(p);
    if (readOnly) {
        e->setReadOnly(true);
        // Tab skips the edit, but a click still gives it the focus, so its text can be selected
        // and copied.
        e->setFocusPolicy(Qt::ClickFocus);
    }
    return e;
}

QPushButton* namedButton(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default, and Enter in an edit could otherwise press one.
    b->setAutoDefault(false);
    if (!hint.isEmpty()) b->setToolTip(hint);
    return b;
}

QToolButton* namedToolButton(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    if (!hint.isEmpty()) b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

bool checkTypedNumber(QWidget* owner, QLineEdit* edit, const QString& caption, int scale, int precision) {
    if (edit->text().trimmed().isEmpty()) return true;
    const numfmt::TypedNumber n = numfmt::readTyped(edit->text(), scale, precision);
    if (n.ok()) return true;
    // Only TooLarge has a message of its own, which needs the scale and precision; any other
    // failed status gets the general refusal.
    inform(owner, n.status == numfmt::TypedNumber::Status::TooLarge ? numfmt::typedNumberTooLarge(caption, scale, precision)
                                                                    : numfmt::typedNumberRefusal(caption));
    edit->setFocus();
    return false;
}

void procedureWindow(QDialog* form) {
    form->setModal(true);
    QPalette p = form->palette();
    p.setColor(QPalette::Window, white());
    form->setPalette(p);
    form->setAutoFillBackground(true);
}

QProgressBar* progressGauge(QWidget* parent, const QColor& color) {
    auto* g = new QProgressBar(parent);
    g->setObjectName(QStringLiteral("Gauge1"));
    // Not 0 to 0, which Qt shows as a moving busy indicator instead of an empty bar.
    g->setRange(0, 1);
    g->setValue(0);
    paintGauge(g, color);
    return g;
}

void paintGauge(QProgressBar* gauge, const QColor& color) {
    // Through the palette, not a style sheet: a sheet on the chunk alone makes
    // the style draw the percentage black at the top left, unreadable on a
    // dark chunk; the style's own drawing centres it over the filled part.
    gauge->setStyleSheet(QString());
    gauge->setAlignment(Qt::AlignCenter);
    QPalette p = gauge->palette();
    p.setColor(QPalette::Highlight, color);
    // Weighted brightness from 0 to 255. Pure red gives 299 * 255 / 1000 = 76 and gets white text;
    // pure yellow gives 225 and gets black.
    const int luma = (299 * color.red() + 587 * color.green() + 114 * color.blue()) / 1000;
    p.setColor(QPalette::HighlightedText, luma > 140 ? Qt::black : Qt::white);
    gauge->setPalette(p);
}

QLineEdit* guardCodeEdit(QWidget* parent, bool atSign, const char* name) {
    auto* e = namedEdit(parent, name);
    e->setEchoMode(QLineEdit::Password);
    e->setStyle(atSign ? atSignPasswordStyle() : hashPasswordStyle());
    return e;
}

GaugeWithStop::GaugeWithStop(QProgressBar* gauge)
    : gauge_(gauge), stop_(std::make_shared<std::atomic<bool>>(false)) {}

// The closure holds its own guarded pointer to the gauge and not this object, so it can outlive
// the GaugeWithStop.
std::function<void(int, int)> GaugeWithStop::progress() const {
    QPointer<QProgressBar> gauge = gauge_;
    return [gauge](int done, int total) {
        auto show = [gauge, done, total] {
            // A queued call runs later, when the gauge may already be gone, so the pointer is
            // tested again here.
            if (!gauge) return;
            // The maximum goes first because QProgressBar ignores a value outside its range. With
            // a total of 0 the maximum is 1; a done of 7 with a total of 5 shows as 5.
            gauge->setMaximum(std::max(total, 1));
            gauge->setValue(std::clamp(done, 0, std::max(total, 1)));
        };
        if (!gauge) return;
        if (QThread::currentThread() == gauge->thread())
            show();
        else
            QMetaObject::invokeMethod(gauge, show, Qt::QueuedConnection);
    };
}

std::function<bool()> GaugeWithStop::stopRequested() const {
    // The closure shares ownership of the flag, so polling it stays valid after the GaugeWithStop
    // is destroyed.
    std::shared_ptr<std::atomic<bool>> stop = stop_;
    return [stop] { return stop->load(); };
}

// Resets the existing flag instead of making a new one, so closures handed out earlier still see a
// stop asked in this run.
void GaugeWithStop::start() {
    *stop_ = false;
    running_ = true;
}

void GaugeWithStop::finish() { running_ = false; }

// A yes only raises the flag, and the answer is still false: the run has to notice the flag and
// end first. The form can close on a request made after finish().
bool GaugeWithStop::allowClose(QWidget* owner, const QString& title, const QString& question) {
    if (!running_) return true;
    if (dialogs().confirm(owner, title, question, false)) *stop_ = true;
    return false;
}

BusyButtons::BusyButtons(std::initializer_list<QPushButton*> buttons) {
    for (QPushButton* b : buttons) {
        buttons_.emplace_back(b);
        b->setEnabled(false);
        b->repaint();
    }
}

// Enables each button that still exists, including one that was already disabled before the run. A
// form whose buttons depend on its state has to set them again afterwards.
BusyButtons::~BusyButtons() {
    for (const QPointer<QPushButton>& b : buttons_)
        if (b) b->setEnabled(true);
}

}  // namespace ui
