#pragma once
// The main menu of TFrm_Principal kept as data: every item of MainMenu1 in menu
// order, what choosing it does, and the rules that decide whether it may open
// (refusals) and whether the logged user may see and use it (menu rights).
// The widgets read this model; nothing here depends on them.
//
// Rights are stored by caption (USUARIOS_ACESSOS.TITULO), so the captions
// below are keys: they keep every blank, accent and "&" of the design.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/Processamento.h"

namespace menu {

// What choosing an item does.
enum class Acao : quint8 {
    Submenu,     // shows its own items
    Separador,   // caption "-"
    Nenhuma,     // no handler: choosing it does nothing
    Formulario,  // opens `formulario` modally after the item's preparation
    Relatorio,   // period report: opens the selection dialog `formulario` with TipoRelatorio
    Listagem,    // opens the report form `formulario` and previews it, no dialog
    Usuarios,    // the users registry, behind the level check
    Mensagem,    // shows `mensagem` and opens nothing
    Sair,        // closes the main window (with the exit question)
};

// A check made before anything is created; a refused item shows its message only.
enum class Recusa : quint8 {
    Nenhuma,
    SefipMensal,   // working month above 12 (or not a number)
    SefipDecimo,   // working month other than 13
    ModoOnLine,    // refused while the database is the online one
    NivelUsuario,  // only level "AVANÇADO"
};

// How the consignment imports bind the working period to their datasets
// before showing: cdsDados, cdsDadosII and cdsParametros, in that order, get
// MES and ANO; afterwards cdsDados and cdsParametros are closed.
enum class PeriodoConsignados : quint8 {
    Nenhum,
    Inteiros,      // MES and ANO as integers in the three datasets
    DadosEmTexto,  // as Inteiros, but cdsDados receives them as texts
};

// HelpContext of the items: the class decides the list of the users registry
// that offers the item.
enum Classe : int {
    ClasseNenhuma = 0,  // menu bar, separators, four items of hidden menus
    ClasseCadastro = 1,
    ClasseRelatorio = 2,
    ClasseOutros = 3,   // procedures and files
    ClasseSubmenu = 4,
};

struct Item {
    int indice = 0;       // row in menu order, 0-based
    int pai = -1;         // row of the menu it belongs to; -1 on the menu bar
    int nivel = 1;        // 1 menu bar, 2, 3
    QString nome;         // component name (objectName); handler is nome + "Click"
    QString titulo;       // Caption exactly as designed
    int classe = 0;       // HelpContext
    bool visivel = true;  // false: never shown, but still listed for rights
    QString atalho;       // portable key text ("F2"), empty for none
    Acao acao = Acao::Nenhuma;
    QString formulario;   // class of the form, selection dialog or report form opened

    // Report items with a selection dialog.
    int tipoRelatorio = 0;      // TipoRelatorio stored before the dialog is shown
    bool agrupaCentro = false;  // the dialog's GroupBox1 shown with RBCentro chosen

    // Preparation, applied in this order: refusal, globals, folder, creation,
    // the form's own settings, ShowModal.
    Recusa recusa = Recusa::Nenhuma;
    std::optional<folha::Processamento> tipoProcessamento;  // TipoProcessamento := this when given
    bool desligaAtualizacaoAutomatica = false;  // AtualizacaoAutomatica := false
    std::optional<int> codigoBancoRemessa;      // CodigoBancoRemessa := this (before creating the form)
    QString pasta;                              // export folder made under PastaSistema
    bool modoNavegacao = false;                 // click the form's Botao_AtivaDesativa
    QStringList controlesOcultos;               // the form's controls hidden before showing
    QString tituloFormulario;                   // the form's Caption, when set
    QString tituloBotaoGerar;                   // the form's Botao_Gerar caption, when set
    bool reabreDados = false;                   // close and reopen the form's cdsDados
    bool clicaAtivaDesativaBotoes = false;      // click the form's hidden AtivaDesativaBotoes
    PeriodoConsignados periodoConsignados = PeriodoConsignados::Nenhum;
    bool liberaSozinho = false;                 // the form frees itself on close
    QString mensagem;                           // Acao::Mensagem
    // Kept disabled whatever the rights and the forms: the item would open a
    // report that needs what the menu cannot give it (the employee of "Resumo Geral").
    bool desabilitado = false;

    bool separador() const { return acao == Acao::Separador; }
};

// Every item of MainMenu1 in menu order (313 rows).
const QList<Item>& Itens();

// Row of the item with that component name, or -1.
int Indice(const QString& nome);
const Item* Procura(const QString& nome);

// Blanks and control characters removed at both ends (every code unit up to
// U+0020), the comparison the rights use for level-2 captions.
QString Apara(const QString& texto);

// The caption with its first "&" removed; the menu may add an accelerator
// marker to a caption at run time and the rights must not see it.
QString SemPrimeiroE(const QString& titulo);

// The captions of the menu-bar menus as the bar shows them, each opened by
// Alt and a letter of its own: a caption that marks one ("&Sair") keeps it;
// the others, in order, take the first of their letters and digits that no
// menu took before them. A caption whose letters are all taken gets one from a
// menu before it, which moves on to another of its own letters (the fewest
// such moves), so that every menu that can have a letter has one.
QStringList TitulosComAtalho(const QStringList& titulos);

// The entries the users registry offers for one class (clbCadastros = 1,
// clbRelatorios = 2, clbOutros = 3): every level-2 item of that class in menu
// order, each followed by the level-3 items of that class below it, whatever
// the parent's class; hidden items included, menu-bar menus never.
QStringList ListaDireitos(int classe);

// The message shown instead of opening the item, or nothing when it opens.
// mesFolha is the working month as typed ("01".."14"); nivelUsuario the level
// of the logged user.
std::optional<QString> Impedimento(const Item& item, const QString& mesFolha, bool modoOnLine,
                                   const QString& nivelUsuario);

// The export folders the registry and procedure items create under the
// start-up folder (the listing "Transparência Folha Orvela" names its own,
// Exportar_Transparencia, in its row).
QStringList PastasExportacao();

// Creates pastaSistema/nome unless it exists; a failure is ignored (the form
// reports its own when it cannot write). Returns the folder's path.
QString CriaPastaExportacao(const QString& pastaSistema, const QString& nome);

// Enabled and visible state of each row, indexed like Itens().
struct Estado {
    bool habilitado = true;
    bool visivel = true;
};

// Whether the form an item opens exists in this build. An empty function means
// every form does.
using FormularioDisponivel = std::function<bool(const Item&)>;

// True for items that open something and therefore depend on FormularioDisponivel.
bool AbreFormulario(const Item& item);

// The menu as designed (before rights are applied): every item enabled,
// visibility as designed, except items whose form is not available and the
// items kept disabled.
QList<Estado> EstadoInicial(const FormularioDisponivel& disponivel = {});

// The menu after the logged user's rights (the TITULO of each of the user's
// USUARIOS_ACESSOS rows, in any order): every level-2/3 item whose class is not
// 4 disabled; a level-2 item enabled when its trimmed caption equals a trimmed
// title, a level-3 item when its caption equals a title exactly; every class-1
// item still disabled hidden. Menu-bar menus stay as designed. Then an item
// whose form is not available is disabled whatever the rights say (it stays
// visible, greyed, so the clerk sees it is there).
// The items kept disabled stay so too.
QList<Estado> AplicaDireitos(const QStringList& titulos, const FormularioDisponivel& disponivel = {});

// The toolbar of the main window, left to right.
struct BotaoBarra {
    QString nome;      // objectName
    QString dica;      // tool tip
    QString itemMenu;  // component name of the menu item it repeats; empty for the calculator
};
const QList<BotaoBarra>& BotoesBarra();

// Enabled state of each toolbar button, indexed like BotoesBarra(): a button
// follows the enabled state of the menu item it repeats; the calculator is
// always enabled.
QList<bool> EstadoBotoes(const QList<Estado>& estados);

}  // namespace menu
