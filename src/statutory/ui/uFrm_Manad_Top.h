#pragma once
// The MANAD file form: the clerk chooses the date range and the purpose,
// checks the organisation's and the analyst's data and writes the file
// where the dialog points.
#include <QDialog>

#include "statutory/ManadArquivo.h"

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

class TFrm_Manad_Top : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Manad_Top(QWidget* owner);

    void FormCreate();
    void FormShow();
    void DataExit(QLineEdit* edit);
    void Botao_PesquisarClick();

    QLineEdit *Data_01, *Data_02;
    QComboBox *Campo1, *ComboBox1;
    QLineEdit* LNomeArquivo;
    QLineEdit *LCNPJ, *LOrgao, *LCodigoIBGE, *LResponsavel, *LResponsavelCPFCNPJ;
    QLineEdit *LAnalista_Nome, *LAnalista_Cargo, *LAnalista_CNPJ, *LAnalista_CPF, *LAnalista_Fone, *LAnalista_Fax,
        *LAnalista_Email;
    QProgressBar* Gauge1;
    QPushButton *Botao_Pesquisar, *Botao_Fechar;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    manad::Cabecalho cabecalho() const;
    void aviso(const QString& texto);
    bool mostrado_ = false;
};
