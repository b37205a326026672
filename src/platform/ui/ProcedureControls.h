#pragma once
// The controls every procedure form is made of, whatever its area: named
// labels, edits and buttons as the forms build them in code, the guard-code
// edit that stands before a destructive run, the progress gauge with the
// clerk's stop, and the buttons kept off while a run lasts.
#include <QColor>
#include <QPointer>
#include <QString>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/text/NumberFormat.h"

class QLabel;
class QLineEdit;
class QDialog;
class QProgressBar;
class QPushButton;
class QToolButton;
class QWidget;

namespace ui {

QLabel* namedLabel(QWidget* parent, const char* name, const QString& text);
// An edit; a read-only one is silver and out of the tab order. maxLength 0: no limit.
QLineEdit* namedEdit(QWidget* parent, const char* name, const QString& text = {}, bool readOnly = false,
                     int maxLength = 0);
// A button that Enter does not press.
QPushButton* namedButton(QWidget* parent, const char* name, const QString& text, const QString& hint = {});
// A flat button that takes no focus, as the lookup buttons beside an edit.
QToolButton* namedToolButton(QWidget* parent, const char* name, const QString& text, const QString& hint = {});

// A number typed into `edit` that does not read in the clerk's notation
// (numfmt::readTyped), or that a field of `scale` places and `precision`
// digits cannot hold, is told by the caption the form shows for it, and the
// edit gets the focus back. An empty edit is left to the form's own checks.
// False when refused.
bool checkTypedNumber(QWidget* owner, QLineEdit* edit, const QString& caption, int scale = 2,
                      int precision = numfmt::kColumnPrecision);

// A procedure form's window: modal, on the white the procedure forms share.
void procedureWindow(QDialog* form);

// `Gauge1`: a progress bar of the given colour, empty until a run sets it.
QProgressBar* progressGauge(QWidget* parent, const QColor& color);
// Fills the gauge in `color` with its percentage centred, written in black or
// white, whichever stands out on that colour. Also for a gauge that changes
// colour between the passes of a run.
void paintGauge(QProgressBar* gauge, const QColor& color);

// The guard-code edit `name` ("Senha" on the procedure forms): what is typed
// shows as "@" (atSign) or "#" characters.
QLineEdit* guardCodeEdit(QWidget* parent, bool atSign, const char* name = "Senha");

// A run's progress on its gauge and the stop the clerk may ask for. The
// procedure reports through progress() and polls stopRequested(); both may
// be called from a worker thread, the gauge is only touched on its own.
class GaugeWithStop {
public:
    explicit GaugeWithStop(QProgressBar* gauge);

    // (done, total): maximum max(total, 1), position done.
    std::function<void(int, int)> progress() const;
    std::function<bool()> stopRequested() const;

    // A new run: no stop asked yet.
    void start();
    void finish();
    bool running() const { return running_; }

    // A close asked while a run lasts: the clerk is asked `question` (default
    // no) and a yes asks the run to stop. Returns whether the form may close
    // now, which it may only when no run is going.
    bool allowClose(QWidget* owner, const QString& title, const QString& question);

private:
    QPointer<QProgressBar> gauge_;
    std::shared_ptr<std::atomic<bool>> stop_;
    bool running_ = false;
};

// Disables the buttons (repainted at once, so the clerk sees it before the
// run blocks the window) and enables them again however the run ends.
class BusyButtons {
public:
    BusyButtons(std::initializer_list<QPushButton*> buttons);
    ~BusyButtons();
    BusyButtons(const BusyButtons&) = delete;
    BusyButtons& operator=(const BusyButtons&) = delete;

private:
    std::vector<QPointer<QPushButton>> buttons_;
};

}  // namespace ui
