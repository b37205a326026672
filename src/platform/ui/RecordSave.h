#pragma once
// The one way a form saves or deletes a record: post, apply in one
// transaction, and tell the clerk the true cause when it does not land.
//
// The form's own words stay for what they describe: an error raised by the
// post (a required key left empty) and a row the database refused for a reason
// it cannot name. Everything else gets its own words: a row changed or deleted
// at another station, a row held by another station past the lock timeout, a
// value the database cannot hold (the data layer's message, which names the
// field). A lost connection, or anything unexpected, is passed on to the
// program's error box. In every refusal the record stays in editing with the
// clerk's values and nothing is written.
#include <QString>
#include <functional>

#include "platform/dataset/DataSet.h"

class QWidget;

namespace ui {

QString changedElsewhereMessage();   // "Atenção, este registro foi alterado ou excluído em outra estação. ..."
QString inUseElsewhereMessage();     // "Atenção, registro em uso em outra estação. Tente novamente."

// The program's information box, under the system's title.
void inform(QWidget* parent, const QString& text);
// The same box under the application's name, for what is said before or
// outside any registry (login, main window, loads).
void informApplication(QWidget* parent, const QString& text);

struct SaveTexts {
    QString postRaised;    // the post raised for a reason other than a required field left empty
    QString rowsRefused;   // the database refused the row without a reason it can name
    QString duplicateKey;  // a key another row already holds; empty: rowsRefused
};
// The registry frame's: "... já existe ..." and "... informações confusas ...".
SaveTexts registrySaveTexts();

// "Campo <label> com preenchimento obrigatório!"; "Campo com preenchimento
// obrigatório!" when the field has no caption to name it by.
QString requiredFieldMessage(const QString& label);

// The caption the clerk reads beside a control: the text of the label whose
// buddy it is, without its accelerator and closing colon; empty without one.
QString captionOf(const QWidget* control);
// The refusal of a required control left empty, naming the field by the
// caption on screen (else by a display label of its own), never by its column.
QString requiredControlMessage(const QWidget* control);

// "Atenção, o campo Servidor contém um caractere de controle (U+0009); nada foi gravado."
QString controlCharacterMessage(const QString& label, char32_t character);

// The words for a post that raised: a required field left empty is named by
// its label on the form (else a display label of its own, never its column),
// wherever in the record and its details it lies; anything else (a duplicate
// key) is texts.postRaised.
QString postRefusalMessage(QWidget* form, const dataset::DataSet& ds, const dataset::DataSetError& e,
                           const SaveTexts& texts);

struct SaveOptions {
    SaveTexts texts = registrySaveTexts();
    QString caption;                       // put before a data-layer message; empty: the form's window title
    // A key the clerk cannot type: called when the number was taken meanwhile,
    // to number the record again before another try (a few at most).
    std::function<void()> renumber;
    // After any refusal, with the record back in editing (e.g. give back what the clerk typed).
    // After any refusal, before the record goes back into editing (it may put
    // it there itself), e.g. to give back what the clerk typed.
    std::function<void()> afterRefusal;
};

// Posts the record (and its details) and applies every pending change. True
// when it landed; otherwise the clerk has been told why. A control character
// in a single-line text value that the save would change, in the record or in
// any new or changed row of its details, refuses it by the field's caption;
// what the database already holds is never judged.
bool saveRecord(QWidget* form, dataset::DataSet& ds, const SaveOptions& options = {});

// The words for one refused row (the module's own, when its part of the
// apply gave them); empty when it must go to the error box instead.
QString refusalMessage(const dataset::ApplyError& e, const SaveOptions& options, const QString& caption);

// Deletes the current record with its details and writes it at once. True when
// done; a refusal is told with refusedText (no message when empty), unless its
// true cause is another station's change or lock.
bool deleteRecord(QWidget* form, dataset::DataSet& ds, const QString& refusedText);
// The same for a record whose delete takes more than its set holds (rows of
// other periods, memberships): remove does it all in one transaction.
bool deleteRecord(QWidget* form, const std::function<dataset::RemoveOutcome()>& remove, const QString& refusedText);

}  // namespace ui
