#pragma once
// The RAIS form: the clerk types the generation date and the two union
// CNPJs, sees the employees flagged for the RAIS and writes the declaration
// where the save dialog points. A new form at each opening.
#include <QDialog>
#include <optional>
#include <vector>

#include "statutory/Rais.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFrm_GerarRais_2014 : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_GerarRais_2014(QWidget* owner);

    void FormShow();
    void DiaChange(QLineEdit* edit);
    void Botao_GerarClick();

    const std::vector<rais::Funcionario>& funcionarios() const { return funcionarios_; }

    QLabel* Label1;
    QLineEdit *Dia, *Mes, *Ano, *CNPJ_Mensal, *CNPJ_ANUAL;
    QLabel *Label9, *Total;
    QTableWidget* DBGrid1;
    QPushButton *Botao_Gerar, *Botao_Fechar;

protected:
    void showEvent(QShowEvent* event) override;

private:
    rais::Escolhas escolhas() const;
    void aviso(const QString& texto);

    bool carregado_ = false;
    std::optional<rais::Empresa> empresa_;
    std::vector<rais::Funcionario> funcionarios_;
};
