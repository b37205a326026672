#pragma once
// The users registry: a user's code, name, CPF, password and level, the menu
// items the user may use (three check-lists built from the main menu: registry
// items, reports, other items) and the cost centres whose employees the user
// may change. A saved change sets UsuariosAlterados: the rights are applied
// once per run, so the main window ends the program when the registry closes.
//
// Passwords are stored as hashes. "&Alterar" shows both password fields empty;
// saving an edit with both still empty keeps the stored hash.
#include <QString>

#include "platform/ui/RegistryForm.h"

class QListWidget;
class QMenu;
class QPushButton;
class TdmUsuarios;

class TFrm_Usuarios : public ui::RegistryForm {
    Q_OBJECT
public:
    explicit TFrm_Usuarios(QWidget* owner);

    TdmUsuarios& dm() const;

    void Botao_NovoClick();
    void Botao_AlterarClick();
    void Botao_CancelarClick();
    void Botao_SalvarClick();
    void Botao_LiberacaoClick();          // fill the lists
    void Botao_Liberacao_LimparClick();   // clear them
    void Botao_Liberacao_BDClick();       // tick the stored rights
    void Botao_Liberacao_GDClick();       // write the ticked entries as rights
    void Botao_Novo2Click();              // add a cost centre
    void Botao_Excluir2Click();           // remove one

    // Ticks or unticks every entry of one list.
    static void MarcaTodos(QListWidget* lista, bool marcado);

private:
    void mensagem(const QString& texto);
    void foca(const char* nome);
    void focaNovo();
    QListWidget* criaLista(const char* nome, const char* rotulo, const char* menu, const char* liberar,
                           const char* bloquear);
    bool senhasDigitadas(QString& senha);

    QListWidget* clbCadastros = nullptr;
    QListWidget* clbRelatorios = nullptr;
    QListWidget* clbOutros = nullptr;
    // The hashes stored when the edit began: both password fields left empty keep them.
    QString senhaGuardada_;
    QString confirmaGuardada_;
};

extern TFrm_Usuarios* Frm_Usuarios;
