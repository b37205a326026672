/*
 * One base dialog holds the controls and the whole export, and the two final classes differ only
 * in the flag they pass to it. The month field is normalised when it loses the focus and again
 * when the export starts.
 */
#pragma once
// The consignment manager's three export files for a period: per autonomous
// unit (TFrm_GrupoZavizir) or for the whole organisation (TFrm_GrupoZavizirGeral).
#include <QDialog>

#include "exchange/GrupoZavizir.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class TFrm_ExportaZavizir : public QDialog {
    Q_OBJECT
public:
    TFrm_ExportaZavizir(bool todaOrganizacao, QWidget* owner);
    void Campo1Change();
    void L_3Exit();
    void Botao_PesquisarClick();
    // The folder the files go to: <PastaSistema>/GrupoZavizir_Exportar.
    static QString Pasta();

protected:
    // Calls L_3Exit when the focus leaves L_3.
    bool eventFilter(QObject* o, QEvent* e) override;

    // Fixed at construction; it also goes to the export with the company's data.
    bool todaOrganizacao_;
    // Null when todaOrganizacao_ is true.
    QComboBox* Campo1 = nullptr;
    QLabel *Label5 = nullptr, *L_Gerando = nullptr;
    QLineEdit *L_0 = nullptr, *L_00 = nullptr, *L_1 = nullptr, *L_2 = nullptr, *L_3 = nullptr, *L_4 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPushButton *Botao_Pesquisar = nullptr, *Botao_Fechar = nullptr;
};

class TFrm_GrupoZavizir final : public TFrm_ExportaZavizir {
    Q_OBJECT
public:
    explicit TFrm_GrupoZavizir(QWidget* owner = nullptr);
    ~TFrm_GrupoZavizir() override;
};

class TFrm_GrupoZavizirGeral final : public TFrm_ExportaZavizir {
    Q_OBJECT
public:
    explicit TFrm_GrupoZavizirGeral(QWidget* owner = nullptr);
    ~TFrm_GrupoZavizirGeral() override;
};

extern TFrm_GrupoZavizir* Frm_GrupoZavizir;
extern TFrm_GrupoZavizirGeral* Frm_GrupoZavizirGeral;
