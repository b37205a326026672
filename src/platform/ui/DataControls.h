#pragma once
// Data-aware controls: each shows one field of a client dataset's current row
// and writes what the user enters back into it. Typing never starts an edit
// by itself: while the set is browsing a control keeps the field's value, and
// only the form's "Alterar"/"Novo" put the set into editing. What an edit or
// memo holds is written when it loses the focus and when the set posts.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <functional>

#include "platform/dataset/DataSet.h"

namespace ui {

// The binding of one control to one field, shared by every data-aware control.
class FieldLink : public QObject {
    Q_OBJECT
public:
    FieldLink(QWidget* control, std::function<void()> refresh, std::function<void()> flush = {});
    ~FieldLink() override;
    void bind(dataset::DataSet* ds, const QString& fieldName);
    dataset::DataSet* dataSet() const { return ds_; }
    QString fieldName() const { return fieldName_; }
    dataset::Field* field() const;         // nullptr while unbound, closed or without that field
    bool canModify() const;                // the set is inserting or editing a row
    void refresh() { if (refresh_) refresh_(); }

private:
    QWidget* control_;
    QPointer<dataset::DataSet> ds_;
    QString fieldName_;
    std::function<void()> refresh_;
    std::function<void()> flush_;
};

// Shows a refused entry (a text the field cannot take) and keeps it for
// correction. stillDue, when given, is asked when the message is due: false
// when the refusal has been told meanwhile (a save that met the same entry).
void reportEntryError(QWidget* control, const std::exception& e, std::function<bool()> stillDue = {});

// The caption the form shows for a control: the label whose buddy it is, else
// its accessible name (an edit under a column's title); empty without either.
QString controlCaption(const QWidget* control);

// Upper-cases what is typed into an edit, keeping the cursor where it was.
void makeUpperCase(QLineEdit* edit);

// The edit of every registry. A field with an edit mask is typed through it:
// the edit shows the mask's literals and blanks, digits fill the blanks from
// the first one on, and the field receives the text as it keeps it (with or
// without the literals); a mask without a digit typed counts as empty.
class DBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);
    void setDataField(dataset::DataSet* ds, const QString& fieldName);
    dataset::DataSet* dataSet() const { return link_.dataSet(); }
    QString dataField() const { return link_.fieldName(); }
    dataset::Field* field() const { return link_.field(); }
    void setUpperCase(bool on);
    // Writes a pending entry into the field; throws what the field refuses.
    void updateField();
    // The text the field would receive: what is typed, or for a masked field
    // the mask's text as the field keeps it, empty while no digit is typed.
    QString entry() const;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void refresh();
    bool formattedAmount() const;    // a number shown through a display mask
    bool showsDisplayForm() const;   // that mask now, not the bare number
    void cursorToFirstBlank();
    FieldLink link_;
    bool modified_ = false;
    bool upper_ = false;
    QString mask_;               // the field's edit mask while bound to a masked field
    int refusals_ = 0;           // entries the field refused, to tell each refusal once
    bool keepLiterals_ = true;
};

// A read-only flag for the kinds that have none (QLineEdit and the memo have their own).
class ReadOnlyComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
public:
    explicit ReadOnlyComboBox(QWidget* parent = nullptr) : QComboBox(parent) {}
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool locked() const;
    virtual bool canModify() const { return true; }

private:
    bool readOnly_ = false;
};

// A drop-down list whose items stand for stored values ("Masculino" stores "M").
class DBComboBox : public ReadOnlyComboBox {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);
    void setDataField(dataset::DataSet* ds, const QString& fieldName);
    dataset::DataSet* dataSet() const { return link_.dataSet(); }
    QString dataField() const { return link_.fieldName(); }
    // values[i] is stored for items[i]; with no values the items are stored as they read.
    void setItems(const QStringList& items, const QStringList& values = {});
    QStringList values() const { return values_; }

protected:
    bool canModify() const override { return link_.canModify(); }

private:
    void refresh();
    void chosen(int index);
    FieldLink link_;
    QStringList values_;
};

// A drop-down list filled from another set: it shows listField and stores keyField.
class DBLookupComboBox : public ReadOnlyComboBox {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);
    void setDataField(dataset::DataSet* ds, const QString& fieldName);
    void setLookup(dataset::DataSet* listSource, const QString& keyField, const QString& listField);
    dataset::DataSet* dataSet() const { return link_.dataSet(); }
    QString dataField() const { return link_.fieldName(); }
    db::Value keyValue(int index) const;

protected:
    bool canModify() const override { return link_.canModify(); }

private:
    void reload();
    void refresh();
    void chosen(int index);
    FieldLink link_;
    QPointer<dataset::DataSet> list_;
    QString keyField_, listField_;
    std::vector<db::Value> keys_;
};

class DBCheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    DBCheckBox(const QString& caption, QWidget* parent = nullptr);
    void setDataField(dataset::DataSet* ds, const QString& fieldName);
    dataset::DataSet* dataSet() const { return link_.dataSet(); }
    QString dataField() const { return link_.fieldName(); }
    // The texts stored for checked and unchecked ("S" and "N" unless set).
    void setValues(const QString& checked, const QString& unchecked);
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }

protected:
    void nextCheckState() override;

private:
    void refresh();
    FieldLink link_;
    QString checked_ = QStringLiteral("S");
    QString unchecked_ = QStringLiteral("N");
    bool readOnly_ = false;
};

class DBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);
    void setDataField(dataset::DataSet* ds, const QString& fieldName);
    dataset::DataSet* dataSet() const { return link_.dataSet(); }
    QString dataField() const { return link_.fieldName(); }
    void updateField();

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void refresh();
    FieldLink link_;
    bool loading_ = false;
};

// A picture held in a BLOB field (a logo, an employee's photo).
class DBImage : public QLabel {
    Q_OBJECT
public:
    explicit DBImage(QWidget* parent = nullptr);
    void setDataField(dataset::DataSet* ds, const QString& fieldName);
    dataset::DataSet* dataSet() const { return link_.dataSet(); }
    QString dataField() const { return link_.fieldName(); }
    // Shown when the field holds no picture (or bytes that are no picture).
    void setEmptyPicture(const QPixmap& p);
    // Stores the file's bytes in the field (the set must be editing); false when unreadable.
    bool loadFromFile(const QString& path);
    void clearPicture();
    bool hasPicture() const { return hasPicture_; }

private:
    void refresh();
    FieldLink link_;
    QPixmap empty_;
    bool hasPicture_ = false;
};

}  // namespace ui
