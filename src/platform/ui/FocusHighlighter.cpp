#include "platform/ui/FocusHighlighter.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include "platform/ui/BitmapButton.h"
#include "platform/ui/Colors.h"

namespace ui {

namespace {

// The line edit of an editable combo box, and the list a combo box drops
// down, stand for the combo box; the line edit inside a spin box or date edit
// belongs to a kind that is not highlighted.
QWidget* controlOf(QWidget* w) {
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p)) return p;
    return w;
}

QPointer<FocusHighlighter>& instance() {
    static QPointer<FocusHighlighter> h;
    return h;
}

}  // namespace

FocusHighlighter::FocusHighlighter(QObject* parent) : QObject(parent) {}

bool FocusHighlighter::qualifies(const QWidget* w) {
    if (!w) return false;
    const QVariant opt = w->property("focusHighlight");
    if (opt.isValid() && !opt.toBool()) return false;
    const bool kind = qobject_cast<const QLineEdit*>(w) || qobject_cast<const QCheckBox*>(w) ||
                      qobject_cast<const QComboBox*>(w) || qobject_cast<const BitmapButton*>(w);
    if (!kind) return false;
    const QVariant ro = w->property("readOnly");
    return !(ro.isValid() && ro.toBool());
}

void FocusHighlighter::ControleAtivoMudou(QWidget* now) {
    if (!now) {
        ControleAnterior = nullptr;
        return;
    }
    QWidget* novo = controlOf(now);
    if (novo == ControleAnterior) {
        // The same control, reached through its inner edit or focused again. A
        // control that got the focus while read-only (the key of a record that
        // "&Novo" is still opening) is highlighted once it qualifies.
        if (Destacado != novo && qualifies(novo)) DestacaControle(novo);
        return;
    }
    QWidget* anterior = Destacado;
    // Looked at again now: a control made read-only while focused keeps its yellow.
    if (anterior && qualifies(anterior)) RestauraControle(anterior);
    Destacado = nullptr;
    ControleAnterior = novo;
    if (qualifies(novo)) DestacaControle(novo);
}

void FocusHighlighter::DestacaControle(QWidget* c) {
    Destacado = c;
    if (hasControlColor(c)) {
        CorAnterior = controlColor(c);
        setControlColor(c, yellow());
    } else {
        CorAnterior = captionColor(c);
        setCaptionColor(c, red());
    }
}

void FocusHighlighter::RestauraControle(QWidget* c) {
    if (Destacado == c) Destacado = nullptr;
    if (hasControlColor(c)) setControlColor(c, CorAnterior);
    else setCaptionColor(c, CorAnterior);
}

FocusHighlighter* installFocusHighlighting() {
    if (instance()) return instance();
    auto* h = new FocusHighlighter(qApp);
    instance() = h;
    QObject::connect(qApp, &QApplication::focusChanged, h, [h](QWidget*, QWidget* now) {
        // The whole program losing the focus to another application is no
        // change of control: it gets the same one back.
        if (!now && !QApplication::activeWindow()) return;
        h->ControleAtivoMudou(now);
    });
    return h;
}

void removeFocusHighlighting() { delete instance().data(); }

FocusHighlighter* focusHighlighting() { return instance(); }

void refreshFocusHighlight() {
    if (instance() && QApplication::focusWidget()) instance()->ControleAtivoMudou(QApplication::focusWidget());
}

}  // namespace ui
