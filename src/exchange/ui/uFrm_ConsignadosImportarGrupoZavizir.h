#pragma once
// The consignment manager's monthly file imported into the working period
// (the full file, or the simple one with matrícula, CPF and value only),
// behind the guard code, with the rejected rows listed and the three reports
// of the import.
#include <QDialog>

#include "exchange/Consignados.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QToolButton;

class TFrm_ImportaConsignados : public QDialog {
    Q_OBJECT
public:
    TFrm_ImportaConsignados(consignados::Modelo modelo, QWidget* owner);
    void Botao_GerarClick();
    void SpeedButton1Click();
    void Botao_Passo2Click();
    void Botao_Passo3Click();
    void Botao_Passo4Click();

protected:
    consignados::Modelo modelo_;
    QLineEdit* Senha = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QLabel* Arquivo = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPushButton *Botao_Gerar = nullptr, *Botao_Passo2 = nullptr, *Botao_Passo3 = nullptr, *Botao_Passo4 = nullptr,
                *Botao_Fechar = nullptr;
    QListWidget* ListBox1 = nullptr;

private:
    QString ultimoArquivo_;   // the dialog's last choice, kept when a later one is cancelled
};

class TFrm_ConsignadosImportarGrupoZavizir final : public TFrm_ImportaConsignados {
    Q_OBJECT
public:
    explicit TFrm_ConsignadosImportarGrupoZavizir(QWidget* owner = nullptr);
    ~TFrm_ConsignadosImportarGrupoZavizir() override;
};

class TFrm_ConsignadosImportarGrupoZavizirSimples final : public TFrm_ImportaConsignados {
    Q_OBJECT
public:
    explicit TFrm_ConsignadosImportarGrupoZavizirSimples(QWidget* owner = nullptr);
    ~TFrm_ConsignadosImportarGrupoZavizirSimples() override;
};

extern TFrm_ConsignadosImportarGrupoZavizir* Frm_ConsignadosImportarGrupoZavizir;
extern TFrm_ConsignadosImportarGrupoZavizirSimples* Frm_ConsignadosImportarGrupoZavizirSimples;
