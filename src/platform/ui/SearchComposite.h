#pragma once
// The "Pesquisa Composta" tab: logic, field, operation and value build a list
// of conditions (readable lines in "Consulta", their SQL in the hidden
// "ConsultaC"), and "Executar Pesquisa" runs the base statement with them,
// every value bound as a parameter.
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/dataset/CompositeSearch.h"
#include "platform/dataset/DataSet.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace ui {

class BitmapButton;
class DBGrid;

class SearchComposite : public QWidget {
    Q_OBJECT
public:
    // set: cdsPesquisaC; baseLines: sqlPesquisaC's lines; campoPesquisaComposta:
    // the form unit's variable of the field last picked (outlives the form).
    SearchComposite(dataset::DataSet* set, QStringList baseLines, QString* campoPesquisaComposta,
                    QWidget* form, QWidget* parent = nullptr);

    DBGrid* grid() const { return grid_; }
    std::function<void()> onChoose;

    void TabPesquisaCShow();
    void CampoChange();
    void ProcuraCChange();
    void BitBtn3Click();   // add a condition
    void BitBtn2Click();   // remove the selected one
    void BitBtn1Click();   // remove all
    void BitBtn4Click();   // run
    const std::vector<registry::CompositeCondition>& conditions() const { return conditions_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int columnByTitle(const QString& title) const;
    void message(const QString& text);

    dataset::DataSet* set_;
    QStringList base_;
    QString* campo_;
    QWidget* form_;
    QComboBox* LOGICA;
    QComboBox* Campo;
    QComboBox* Operacao;
    QLineEdit* ProcuraC;
    QLabel* ProcuraCValor;
    QLabel* ProcuraCValorC;
    QListWidget* Consulta;
    QListWidget* ConsultaC;
    DBGrid* grid_;
    std::vector<registry::CompositeCondition> conditions_;
    int nextParam_ = 1;
    bool filling_ = false;
};

}  // namespace ui
