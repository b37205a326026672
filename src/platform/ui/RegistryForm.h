#pragma once
// The registry form: one record of a registry's data module on the tab
// "Cadastro" with the six buttons, the search tabs, and the state routine
// (the hidden Botao_AtivaDesativa) that sets caption, tabs, buttons, colours
// and read-only flags for browsing, inserting and editing. Controls take their
// role from the first letter of their name: K a key field (editable only while
// inserting), C an ordinary field; a last letter J marks a required one.
//
// Two shapes share it: the older registries (tabs "Cadastro", "Pesquisa
// Simples", "Pesquisa Composta"; the key typed by the clerk, the all-zero code
// refused) and the numbered ones (tabs "Cadastro" and "Pesquisa"; the key
// edit `ddd` never editable, required fields checked, delete refused while
// other rows refer to the record). Detail tabs with their own buttons and
// letter pair serve the registries with nested details.
#include <QDialog>
#include <QPointer>
#include <QSize>
#include <functional>
#include <optional>
#include <vector>

#include "platform/dataset/RegistryModule.h"
#include "platform/ui/DBGrid.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QTabWidget;
class QPushButton;

namespace ui {

class BitmapButton;
class DBEdit;
class SearchComposite;
class SearchPanel;

struct RegistryFormSpec {
    QString titulo;                       // the hidden label Titulo: the window caption
    QSize clientSize{726, 375};
    QString initialCode;                  // the record opened at creation
    QString zeroCode;                     // refused by "&Salvar"; empty: no such test
    int searchPad = 0;                    // the simple search on the key is left-filled to it
    std::vector<DBGrid::Column> searchColumns;   // both search grids
    // Numbered registries: the rows that must not refer to a record being deleted.
    struct Reference {
        QString table;
        QString column;
    };
    std::optional<Reference> reference;
    QString* campoPesquisaComposta = nullptr;   // the form unit's variable; the form's own when null
    // The simple-search list is read the first time its tab is shown and kept;
    // "Clique aqui!" reads it again (always so in the numbered registries).
    bool searchReadOnce = false;
};

// The role of a data-aware control from its name.
enum class ControlRole { Key, Field, Other };
ControlRole controlRole(const QString& objectName, QChar keyLetter = QLatin1Char('K'),
                        QChar fieldLetter = QLatin1Char('C'));
bool isRequiredControl(const QString& objectName);

class RegistryForm : public QDialog {
    Q_OBJECT
public:
    // The form owns the module.
    RegistryForm(QWidget* owner, registry::RegistryModule* module, RegistryFormSpec spec);
    ~RegistryForm() override;

    registry::RegistryModule& module() const { return *module_; }
    dataset::DataSet& dados() const { return module_->record(); }
    const RegistryFormSpec& formSpec() const { return spec_; }
    bool numbered() const { return module_->spec().numberedKey; }

    // ---- building the "Cadastro" tab (row by row, in creation order)
    DBEdit* addEdit(const QString& labelName, const QString& labelText, const QString& editName,
                    const QString& fieldName, int width);
    QGridLayout* cadastroLayout() const { return fields_; }
    // Puts the registry's opening record on screen; the constructor of each
    // registry calls it after adding its controls (FormCreate).
    void FormCreate();

    // ---- a detail tab: number n (2, 3 ...), letters of its key and other edits
    struct DetailTab {
        int number = 0;
        dataset::DataSet* set = nullptr;
        QChar keyLetter, fieldLetter;
        QWidget* page = nullptr;
        QGridLayout* layout = nullptr;
        QPushButton* ativaDesativa = nullptr;
        std::vector<QPushButton*> buttons;   // Novo, Salvar, Alterar, Cancelar, Excluir (those asked for)
        QString novoRefusal;   // shown by "&Novo" while the master record has no key yet
        bool uniqueKey = false;   // "&Salvar" refuses a key another row of the tab already has
        // The sets between the detail and the record that the last "&Novo" put into editing.
        std::vector<dataset::DataSet*> openedByNovo;
    };
    DetailTab& addDetailTab(const QString& title, dataset::DataSet* detail, int number, QChar keyLetter,
                            QChar fieldLetter, bool withAlterar = true);

    // ---- handlers (the buttons call them)
    void Botao_NovoClick();
    void Botao_SalvarClick();
    void Botao_AlterarClick();
    void Botao_CancelarClick();
    void Botao_ExcluirClick();
    void Botao_AtivaDesativaClick();
    void Botao_ObrigatoriosClick();
    void TabPesquisaSShow();
    void chooseRow();   // the row chosen in a search: reopen the record on LinhaEscolhida[0]

    QTabWidget* pageControl() const { return PageControl1; }
    SearchPanel* simpleSearch() const { return simple_; }
    SearchComposite* compositeSearch() const { return composite_; }

protected:
    // The registry's own checks before posting; false stops the save.
    virtual bool checksBeforeSave() { return true; }
    // The registry's own refusal of "&Novo"; false leaves the form as it was.
    virtual bool allowsNovo() { return true; }
    // Asked before a record is deleted; false keeps it.
    virtual bool confirmDelete();
    // The registry's refusal to delete its record while other rows still name
    // it: the words told to the clerk, empty when the delete may go on. Asked
    // before the confirmation, so that nobody confirms a delete that will be
    // refused, and again just before the delete, since the answer may take a while.
    virtual QString deleteRefusal() { return {}; }
    // Run at the end of the state routine (registries with extra controls).
    virtual void afterStateRoutine() {}
    // The result of the required-field check; a form may keep it where the program keeps it.
    virtual bool& camposOk() { return camposOk_; }
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void build();
    void message(const QString& text);
    void focusNovo();
    void detailState(DetailTab& d);
    void detailAction(DetailTab& d, int action);

    QPointer<registry::RegistryModule> module_;
    RegistryFormSpec spec_;
    QString ownCampo_;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabCadastro = nullptr;
    QWidget* TabPesquisaS = nullptr;
    QWidget* TabPesquisaC = nullptr;
    QLabel* Titulo = nullptr;
    QGridLayout* fields_ = nullptr;
    int nextRow_ = 0;
    BitmapButton* Botao_Novo = nullptr;
    BitmapButton* Botao_Salvar = nullptr;
    BitmapButton* Botao_Alterar = nullptr;
    BitmapButton* Botao_Cancelar = nullptr;
    BitmapButton* Botao_Excluir = nullptr;
    BitmapButton* Botao_Fechar = nullptr;
    QPushButton* Botao_AtivaDesativa = nullptr;
    QPushButton* Botao_Obrigatorios = nullptr;
    SearchPanel* simple_ = nullptr;
    SearchComposite* composite_ = nullptr;
    std::vector<std::unique_ptr<DetailTab>> details_;
    bool camposOk_ = true;
};

}  // namespace ui
