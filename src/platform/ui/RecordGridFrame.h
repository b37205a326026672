#pragma once
// The registry frame's variant for a record shown over a grid: a group with
// its members, a membership among the group's others, an agreement among all
// agreements. Each form builds its controls in its own look and hands them
// over; the frame gives them the registry's one behaviour: the state routine
// (caption, the six buttons, the member buttons, the grid and search usable
// only while browsing, key and field edits), the cancel that also drops what
// a refused save left pending, the check that there is a row to act on, and a
// window that neither Esc nor its close box shuts while the record is typed.
#include <QColor>
#include <QObject>
#include <QString>
#include <vector>

#include "platform/dataset/RegistryModule.h"

class QDialog;
class QPushButton;
class QWidget;

namespace ui {

class EditingCloseGuard;

class RecordGridFrame : public QObject {
public:
    struct Controls {
        QPushButton* novo = nullptr;
        QPushButton* salvar = nullptr;
        QPushButton* alterar = nullptr;
        QPushButton* cancelar = nullptr;
        QPushButton* excluir = nullptr;
        QPushButton* fechar = nullptr;
        QPushButton* pesquisar = nullptr;          // a search of its own, when the form has one
        std::vector<QPushButton*> members;         // add and remove members while the record is typed
        std::vector<QWidget*> browseOnly;          // the grid and search to choose rows from
        std::vector<QWidget*> keyEdits;            // typed while inserting
        std::vector<QWidget*> fieldEdits;          // typed while inserting or editing
    };
    // How a button that does not serve in a state is shown: off, or hidden.
    enum class Unused { Disabled, Hidden };

    // The form's caption is title plus the state's suffix; an editable edit
    // takes editableColor, a read-only one silver. fechar closes the form
    // also while the record is typed.
    RecordGridFrame(QDialog* form, dataset::DataSet* record, QString title, Controls controls,
                    Unused unused = Unused::Disabled, QColor editableColor = QColor(166, 202, 240));

    // The state routine.
    registry::FrameState refresh();
    // Cancels the record's edit and whatever a refused save left pending.
    void cancel();
    // Whether the set is open with a row; otherwise the clerk is told `refusal`.
    bool requireRow(const dataset::DataSet& ds, const QString& refusal);
    // Closes the form whatever the record's state.
    void closeAnyway();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QDialog* form_;
    dataset::DataSet* record_;
    QString title_;
    Controls c_;
    Unused unused_;
    QColor editable_;
    EditingCloseGuard* guard_ = nullptr;
};

// An edit, a combo box or a check box of the frame made typeable or read-only, in its colour.
void setTypeable(QWidget* w, bool typeable, const QColor& editableColor);

}  // namespace ui
