#pragma once
// A form whose record is being typed stays open when the window is asked to
// close (the title bar's button, Esc): the clerk saves or cancels first. The
// form's own "Fechar" still closes it, as it always could.
#include <QObject>
#include <functional>

class QAbstractButton;
class QDialog;

namespace ui {

class EditingCloseGuard : public QObject {
public:
    // Watches form; closeButton (when given) closes it through closeAnyway().
    EditingCloseGuard(QDialog* form, std::function<bool()> editing, QAbstractButton* closeButton = nullptr);
    // Rejects the form even while its record is being edited.
    void closeAnyway();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QDialog* form_;
    std::function<bool()> editing_;
    bool closing_ = false;
};

}  // namespace ui
