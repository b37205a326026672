#pragma once
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QHash>
#include <functional>

#include "core/MenuPrincipal.h"

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QProcess;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
namespace ui {
class WrappingMenuBar;
}

// The program's only non-modal window; every function opens as a modal form
// over it, from its menu or its toolbar.
class TFrm_Principal : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrm_Principal(QWidget* parent = nullptr);
    ~TFrm_Principal() override;

    // The program cannot work without its database: when the connection
    // failed, the clerk has been told why and the program ends.
    bool ConexaoFalhou() const { return conexaoFalhou_; }

    // At every activation: the login the first time, then the menu rights once.
    void FormActivate();
    // Refreshes both status bars (every second).
    void Timer_PrincipalTimer();
    // Applies the logged user's menu rights, once per run.
    void Botao_LiberacaoClick();
    // The header labels with the working period (the login writes them again).
    void EscreveRotulos();

    // What choosing the item of that row does (the menu items' and the toolbar's handlers).
    void ItemClick(int indice);
    void SpeedButton5Click();   // calculator

    // Ends the program with an exit status, without the exit question. Tests replace it.
    std::function<void(int)> Encerra;

    // The menu item (or submenu) of that component name.
    QAction* acao(const QString& nome) const;

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FormCreate();
    void MontaMenu();
    void MontaBarra();
    void AplicaEstados(const QList<menu::Estado>& estados);
    void AbreFormulario(const menu::Item& item);
    void Prepara(QDialog& form, const menu::Item& item);
    void AposFechar(QDialog& form, const menu::Item& item);
    void AbreUsuarios(const menu::Item& item);
    static bool FormularioExiste(const menu::Item& item);

    // The main menu, wrapped into as many rows as the window's width needs.
    ui::WrappingMenuBar* MainMenu1 = nullptr;
    QLabel* LabelEmpresa = nullptr;
    QLabel* LabelEmpresa2 = nullptr;
    QLabel* LabelAno2 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QStatusBar* StatusBar_Empresa = nullptr;
    QStatusBar* StatusBar_Principal = nullptr;
    QLabel* painelEmpresa_ = nullptr;
    QLabel* painelPrincipal_ = nullptr;
    QTimer* Timer_Principal = nullptr;
    QPushButton* Botao_Liberacao = nullptr;

    QList<QAction*> acoes_;            // one per menu row, indexed like menu::Itens()
    QList<QMenu*> menus_;              // the submenu of a row, or nullptr
    QList<QToolButton*> botoes_;       // indexed like menu::BotoesBarra()
    // The forms that free themselves when they close, while they exist.
    QHash<QString, QPointer<QDialog>> proprios_;
    QProcess* calculadora_ = nullptr;
    bool conexaoFalhou_ = false;
    bool ativando_ = false;
    bool encerrando_ = false;
    bool primeiraExibicao_ = true;
};

extern TFrm_Principal* Frm_Principal;
