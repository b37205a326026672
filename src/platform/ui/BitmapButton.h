#pragma once
// A push button with a picture beside its caption: the kind of button the
// forms put along their bottom edge, and the one kind of button whose caption
// the focus highlighting turns red. Enter on a focused one presses it.
#include <QPushButton>

namespace ui {

class BitmapButton : public QPushButton {
    Q_OBJECT
public:
    explicit BitmapButton(QWidget* parent = nullptr);
    BitmapButton(const QString& caption, QWidget* parent = nullptr);
    BitmapButton(const QIcon& glyph, const QString& caption, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace ui
