#pragma once
// Posting one event to many employees: to a filtered set of any period of
// the year (TFrm_LancarEvento), or to a range of locations of the working
// period (TFrm_GeraRubricaComplementar, uFrm_GeraRubricaComplementar.h). Both
// share the event slots, the amount and the base month, and their checks.
#include <QDialog>
#include <QString>
#include <optional>

#include "payroll/Procedimentos.h"

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QToolButton;

class TFrm_LancamentoEvento : public QDialog {
    Q_OBJECT
public:
    ~TFrm_LancamentoEvento() override;
    void Botao_ImprimirClick();
    void Campo13Exit();
    void Campo14Exit();
    // The event to post and the five bases: lookups, clearing, the registry.
    void ProcuraEvento(int slot);
    void LimpaEvento(int slot);
    void AbreEventos();

protected:
    TFrm_LancamentoEvento(QWidget* owner, const QString& nome, const QString& titulo, const QString& botao);
    // Focus on a control and the message; false.
    bool recusa(QWidget* foco, const QString& mensagem);
    // The checks of the form beyond the shared ones, at their places.
    virtual bool confereAntes() { return true; }        // before the event check
    virtual bool confereMes() { return true; }          // after the base month checks
    virtual bool confereDepois() { return true; }       // after the amount check
    virtual procedimentos::ResultadoLancamento executa(procedimentos::Lancamento& l) = 0;
    void preencheAnos();
    QGridLayout* grade() const { return grade_; }
    // The row of columns the grid opens; a form may add one beside it.
    QHBoxLayout* colunas() const { return colunas_; }

    QLineEdit* Senha = nullptr;
    QLineEdit *Campo1 = nullptr, *Campo2 = nullptr, *L_Tipo = nullptr, *L_Automatica = nullptr;
    QLineEdit* codigos_[6] = {};   // Campo1, Campo3, Campo5 ... Campo11
    QLineEdit* nomes_[6] = {};
    QLineEdit *Campo13 = nullptr, *Campo14 = nullptr;
    QComboBox *L_Mes = nullptr, *L_Ano = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPushButton *Botao_Imprimir = nullptr, *Botao_Fechar = nullptr;

private:
    QHBoxLayout* colunas_ = nullptr;
    QGridLayout* grade_ = nullptr;
};

class TFrm_LancarEvento final : public TFrm_LancamentoEvento {
    Q_OBJECT
public:
    explicit TFrm_LancarEvento(QWidget* owner = nullptr);
    ~TFrm_LancarEvento() override;
    void FormShow();
    // The filter block: 0 servidor ... 8 group.
    void ProcuraFiltro(int filtro);
    void LimpaFiltro(int filtro);

protected:
    void showEvent(QShowEvent* e) override;
    bool confereAntes() override;
    bool confereMes() override;
    procedimentos::ResultadoLancamento executa(procedimentos::Lancamento& l) override;

private:
    QLineEdit *EMes = nullptr, *EAno = nullptr, *PrazoI = nullptr, *PrazoF = nullptr;
    QListWidget* ListBox1 = nullptr;
    QLineEdit* filtroCodigo_[9] = {};
    QLineEdit* filtroNome_[9] = {};
    int prazo_ = 1, prazoTotal_ = 1;
    bool mostrado_ = false;
};

extern TFrm_LancarEvento* Frm_LancarEvento;
