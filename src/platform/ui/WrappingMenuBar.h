#pragma once
// A main menu that wraps into as many rows as its menus need, instead of
// hiding those that do not fit behind an overflow button a clerk may never
// find. The menus (and items) of the bar are this widget's actions, in order;
// each row is a menu bar of its own holding the ones that fit its width.
// Alt + a menu's underlined letter opens it, whatever its row; the arrow keys
// go on from the last menu of a row to the first of the next and back, and an
// open menu follows the mouse into another row, as along a single bar.
#include <QList>
#include <QWidget>

class QAction;
class QMenuBar;

namespace ui {

class WrappingMenuBar : public QWidget {
    Q_OBJECT
public:
    explicit WrappingMenuBar(QWidget* parent = nullptr);

    // The rows on screen, top to bottom.
    QList<QMenuBar*> rows() const;
    // The row that shows the action, or nullptr.
    QMenuBar* rowOf(const QAction* action) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void actionEvent(QActionEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The actions of each row for a width: as many as fit, in order, at least one a row.
    QList<QList<QAction*>> distribute(int width) const;
    int rowHeight() const;
    void relayout();
    void scheduleRelayout();
    // The first (or last) menu of a row that the keyboard can reach.
    static QAction* reachable(QMenuBar* row, bool first);
    bool crossRows(QMenuBar* row, int key);
    void openIn(QMenuBar* from, QMenuBar* to, QAction* target);

    QMenuBar* measure_ = nullptr;   // never shown: measures candidate rows
    QList<QMenuBar*> rows_;
    QList<QList<QAction*>> placed_;
    bool pending_ = false;
};

}  // namespace ui
