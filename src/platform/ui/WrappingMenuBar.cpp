/*
 * Spreads a widget's actions over a stack of QMenuBar rows and makes the rows act as one bar.
 * distribute() splits the actions by measuring them in the hidden measure_ bar, and relayout()
 * adds, deletes and refills rows to match, with placed_ recording what each row holds so that
 * unchanged rows are left alone. Changes of actions, font or style ask for a relayout through a
 * zero timer, which merges a burst of them, while a resize lays out at once. An event filter on
 * the rows and menus carries the arrow keys and the mouse across rows.
 */
#include "platform/ui/WrappingMenuBar.h"

#include <QActionEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <algorithm>

namespace ui {

namespace {

QMenuBar* newBar(QWidget* parent) {
    auto* bar = new QMenuBar(parent);
    // Always drawn in the window: a platform menu bar would not wrap.
    bar->setNativeMenuBar(false);
    return bar;
}

void setActions(QMenuBar* bar, const QList<QAction*>& actions) {
    // actions() returns the list by value, so removing from the bar does not disturb the loop.
    for (QAction* a : bar->actions()) bar->removeAction(a);
    bar->addActions(actions);
}

}  // namespace

WrappingMenuBar::WrappingMenuBar(QWidget* parent) : QWidget(parent) {
    measure_ = newBar(this);
    measure_->setObjectName(QStringLiteral("MenuMeasure"));
    measure_->setAttribute(Qt::WA_DontShowOnScreen);
    measure_->hide();
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QList<QList<QAction*>> WrappingMenuBar::distribute(int width) const {
    QList<QList<QAction*>> rows;
    QList<QAction*> row;
    bool rowShowsOne = false;
    for (QAction* a : actions()) {
        if (!a->isVisible()) {   // takes no room; kept in order for when it shows
            row << a;
            continue;
        }
        // The first visible action of a row is taken unmeasured, so a menu wider than the window
        // still gets a row. The flag stays true after a break because the action that did not fit
        // opens the new row right away.
        if (rowShowsOne) {
            setActions(measure_, row + QList<QAction*>{a});
            if (measure_->sizeHint().width() > width) {
                rows << row;
                row.clear();
            }
        }
        row << a;
        rowShowsOne = true;
    }
    // With no actions the result is one empty row rather than none, so relayout() keeps at least
    // one bar.
    if (!row.isEmpty() || rows.isEmpty()) rows << row;
    // measure_ only borrows the actions: each method that measures with it empties it again before
    // returning.
    setActions(measure_, {});
    return rows;
}

int WrappingMenuBar::rowHeight() const {
    const QList<QAction*> all = actions();
    const auto shown = std::find_if(all.begin(), all.end(), [](QAction* a) { return a->isVisible(); });
    // One visible action stands for all rows, which share this height; when none is visible, an
    // empty bar is measured.
    setActions(measure_, shown == all.end() ? QList<QAction*>{} : QList<QAction*>{*shown});
    const int h = measure_->sizeHint().height();
    setActions(measure_, {});
    return h;
}

int WrappingMenuBar::heightForWidth(int width) const {
    // Three rows of height 24 give 72.
    return int(distribute(width).size()) * rowHeight();
}

QSize WrappingMenuBar::sizeHint() const {
    setActions(measure_, actions());
    const int w = measure_->sizeHint().width();
    setActions(measure_, {});
    return {w, rowHeight()};
}

QSize WrappingMenuBar::minimumSizeHint() const {
    // The minimum is the widest single action, since distribute() can always break between two
    // visible actions but never inside one.
    int w = 0;
    for (QAction* a : actions()) {
        if (!a->isVisible()) continue;
        setActions(measure_, {a});
        w = std::max(w, measure_->sizeHint().width());
    }
    setActions(measure_, {});
    return {w, rowHeight()};
}

QList<QMenuBar*> WrappingMenuBar::rows() const {
    // A caller may ask before the timer has fired; the layout is then done now, so that the rows
    // match the current actions. relayout() resets pending_, which turns the later timer call into
    // a no-op.
    if (pending_) const_cast<WrappingMenuBar*>(this)->relayout();
    return rows_;
}

QMenuBar* WrappingMenuBar::rowOf(const QAction* action) const {
    for (QMenuBar* r : rows())
        if (r->actions().contains(const_cast<QAction*>(action))) return r;
    return nullptr;
}

void WrappingMenuBar::relayout() {
    pending_ = false;
    const QList<QList<QAction*>> wanted = distribute(width());
    if (wanted != placed_) {
        while (rows_.size() < wanted.size()) {
            QMenuBar* r = newBar(this);
            r->setObjectName(QStringLiteral("MenuRow%1").arg(rows_.size() + 1));
            r->installEventFilter(this);
            // A child created under a parent that is already visible stays hidden until it is
            // shown; otherwise it appears together with the parent.
            if (isVisible()) r->show();
            rows_ << r;
        }
        while (rows_.size() > wanted.size()) delete rows_.takeLast();
        // An index past the end of placed_ is a new row or one whose record changeEvent() dropped,
        // so it is filled whatever it holds.
        for (qsizetype i = 0; i < wanted.size(); ++i)
            if (i >= placed_.size() || placed_[i] != wanted[i]) setActions(rows_[i], wanted[i]);
        placed_ = wanted;
        updateGeometry();
    }
    // The geometry is set even when the distribution is unchanged, because the width or the font
    // may still differ.
    const int h = rowHeight();
    for (qsizetype i = 0; i < rows_.size(); ++i) rows_[i]->setGeometry(0, int(i) * h, width(), h);
}

void WrappingMenuBar::scheduleRelayout() {
    updateGeometry();
    if (pending_) return;
    pending_ = true;
    // With this as the context object, the call is dropped if the widget is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (pending_) relayout();
    });
}

void WrappingMenuBar::actionEvent(QActionEvent* e) {
    QAction* a = e->action();
    switch (e->type()) {
    case QEvent::ActionAdded:
        // The menu is watched from here on, so that eventFilter() sees the mouse while it is open.
        if (QMenu* m = a->menu()) m->installEventFilter(this);
        break;
    case QEvent::ActionRemoved:
        if (QMenu* m = a->menu()) m->removeEventFilter(this);
        // The action may be about to be deleted, so its pointer is dropped now and not at the
        // delayed relayout. placed_ is changed alike, to keep matching what the bars hold.
        for (QMenuBar* r : rows_) r->removeAction(a);
        for (QList<QAction*>& row : placed_) row.removeAll(a);
        break;
    default:
        break;
    }
    scheduleRelayout();
}

void WrappingMenuBar::resizeEvent(QResizeEvent*) { relayout(); }

void WrappingMenuBar::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        // Dropping the record makes relayout() refill each row even if the actions fall into the
        // same rows as before.
        placed_.clear();
        scheduleRelayout();
    }
}

QAction* WrappingMenuBar::reachable(QMenuBar* row, bool first) {
    const QList<QAction*> acts = row->actions();
    // Some styles let the keyboard stop on disabled items; the edge of a row has to be judged as
    // the bar itself judges it.
    const bool disabledToo = row->style()->styleHint(QStyle::SH_Menu_AllowActiveAndDisabled, nullptr, row);
    for (qsizetype k = 0; k < acts.size(); ++k) {
        QAction* a = acts[first ? k : acts.size() - 1 - k];
        if (a->isVisible() && !a->isSeparator() && (a->isEnabled() || disabledToo)) return a;
    }
    return nullptr;
}

void WrappingMenuBar::openIn(QMenuBar* from, QMenuBar* to, QAction* target) {
    // Closing the open menu lets its row go, as a single bar does when it moves on.
    if (QAction* a = from ? from->activeAction() : nullptr)
        if (QMenu* m = a->menu(); m && m->isVisible()) m->hide();
    to->setActiveAction(target);
}

// Returns true only when another row took over, which consumes the key; on false the row's own bar
// handles it.
bool WrappingMenuBar::crossRows(QMenuBar* row, int key) {
    const qsizetype i = rows_.indexOf(row);
    QAction* current = row->activeAction();
    if (i < 0 || rows_.size() < 2 || !current) return false;
    const bool forward = (key == Qt::Key_Right) != isRightToLeft();
    // Within a row the bar itself moves on; only from its last (first) menu does the next (previous) row follow.
    if (current != reachable(row, !forward)) return false;
    const qsizetype n = rows_.size();
    for (qsizetype step = 1; step < n; ++step) {
        // The rows wrap round in both directions. With 3 rows, going back from row 0 gives (-1 % 3
        // + 3) % 3 = 2; the added n is needed because % keeps the sign of a negative operand. Rows
        // without a reachable menu are stepped over.
        QMenuBar* to = rows_[((forward ? i + step : i - step) % n + n) % n];
        if (QAction* target = reachable(to, forward)) {
            openIn(row, to, target);
            return true;
        }
    }
    return false;
}

bool WrappingMenuBar::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* bar = qobject_cast<QMenuBar*>(watched);
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (bar && (key == Qt::Key_Left || key == Qt::Key_Right)) return crossRows(bar, key);
        return false;
    }
    if (e->type() != QEvent::MouseMove && e->type() != QEvent::MouseButtonPress) return false;
    // An open menu follows the mouse onto a menu of another row.
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!menu || !menu->isVisible()) return false;
    const QPoint global = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
    // A menu of an upper row drops over the rows below it: there the mouse is
    // on the open menu's own items, which must keep it.
    if (menu->rect().contains(menu->mapFromGlobal(global))) return false;
    // from is null when the menu's action sits in no row, which openIn() accepts.
    QMenuBar* from = rowOf(menu->menuAction());
    for (QMenuBar* r : rows_) {
        if (r == from) continue;
        const QPoint p = r->mapFromGlobal(global);
        if (!r->rect().contains(p)) continue;
        QAction* a = r->actionAt(p);
        // Over a gap, a plain item or a disabled menu, the menu that is open stays open.
        if (!a || !a->menu() || !a->isEnabled()) return false;
        openIn(from, r, a);
        return true;
    }
    return false;
}

}  // namespace ui
