#pragma once
// The lookup dialogs: each lists one table and returns the chosen row through
// program-wide values. Every dialog is a row of one table (caption, statement,
// columns, key pad, the values it fills) served by one class. A new lookup is
// a new row, plus a name below when code calls it by its class.
#include <QSize>
#include <utility>
#include <vector>

#include "platform/ui/LookupDialog.h"
#include "platform/ui/NamedForm.h"

struct TGlobal;

struct ColunaProcura {
    const char* campo;
    dataset::FieldType tipo;
    int tamanho;          // a text's width
    const char* titulo;   // the grid's title; "": the field's name shows
    int largura;          // pixels
};

struct ProcuraDescricao {
    const char* classe;                        // the dialog's class and object name
    const char* titulo;                        // the caption
    // The statement: the key as stored and the other columns upper-cased (the
    // search edit types capitals), of every row of the table as A, in key order.
    const char* tabela;
    std::vector<ColunaProcura> colunas;        // the key first
    std::vector<QString TGlobal::*> devolve;   // element i of the chosen row goes to the i-th; null: none
    int pad = 0;                               // the key search is left-filled with "0" to it
    const char* filtro = "";                   // a condition on A that keeps only some rows
    const char* formatoChave = "";             // how an integer key shows ("000")
    const char* sql = "";                      // a statement of its own, used as written
    QSize tamanho{613, 330};
    // Parameters of the statement, each read from a program-wide value the caller sets before showing it.
    std::vector<std::pair<const char*, QString TGlobal::*>> parametros = {};
    // Further values filled from an element of the chosen row (element, value).
    std::vector<std::pair<int, QString TGlobal::*>> devolveTambem = {};
    bool buscaNaEdicao = true;   // false: the search edit shows when a title is clicked but seeks nothing
};

const std::vector<ProcuraDescricao>& procuras();
// The row of a dialog's class; throws std::logic_error for a class the table lacks.
const ProcuraDescricao& procura(const char* classe);

class TFrm_Procura : public ui::LookupDialog {
    Q_OBJECT
public:
    TFrm_Procura(QWidget* owner, const char* classe) : TFrm_Procura(owner, procura(classe)) {}

private:
    TFrm_Procura(QWidget* owner, const ProcuraDescricao& p);
};

using TFrm_ProcuraLocacoes = ui::Named<TFrm_Procura, "TFrm_ProcuraLocacoes">;
using TFrm_ProcuraGCentros = ui::Named<TFrm_Procura, "TFrm_ProcuraGCentros">;
using TFrm_ProcuraCentros = ui::Named<TFrm_Procura, "TFrm_ProcuraCentros">;
using TFrm_ProcuraPCCS = ui::Named<TFrm_Procura, "TFrm_ProcuraPCCS">;
using TFrm_ProcuraSecretarias = ui::Named<TFrm_Procura, "TFrm_ProcuraSecretarias">;
using TFrm_ProcuraCategoriaTipo = ui::Named<TFrm_Procura, "TFrm_ProcuraCategoriaTipo">;
using TFrm_ProcuraCategoriaCodigo = ui::Named<TFrm_Procura, "TFrm_ProcuraCategoriaCodigo">;
using TFrm_ProcuraBancos = ui::Named<TFrm_Procura, "TFrm_ProcuraBancos">;
using TFrm_ProcuraCargos = ui::Named<TFrm_Procura, "TFrm_ProcuraCargos">;
using TFrm_ProcuraFuncoes = ui::Named<TFrm_Procura, "TFrm_ProcuraFuncoes">;
using TFrm_ProcuraVinculos = ui::Named<TFrm_Procura, "TFrm_ProcuraVinculos">;
using TFrm_ProcuraEscolaridades = ui::Named<TFrm_Procura, "TFrm_ProcuraEscolaridades">;
using TFrm_ProcuraSIOPELOCAL = ui::Named<TFrm_Procura, "TFrm_ProcuraSIOPELOCAL">;
using TFrm_ProcuraTipoComprovante = ui::Named<TFrm_Procura, "TFrm_ProcuraTipoComprovante">;
using TFrm_ProcuraLotesHolerites = ui::Named<TFrm_Procura, "TFrm_ProcuraLotesHolerites">;
using TFrm_ProcuraEventos = ui::Named<TFrm_Procura, "TFrm_ProcuraEventos">;
using TFrm_ProcuraEventosC = ui::Named<TFrm_Procura, "TFrm_ProcuraEventosC">;
using TFrm_ProcuraEventosD = ui::Named<TFrm_Procura, "TFrm_ProcuraEventosD">;
using TFrm_ProcuraBaseFixa = ui::Named<TFrm_Procura, "TFrm_ProcuraBaseFixa">;
using TFrm_ProcuraServidor = ui::Named<TFrm_Procura, "TFrm_ProcuraServidor">;
using TFrm_ProcuraServidorPrincipal = ui::Named<TFrm_Procura, "TFrm_ProcuraServidorPrincipal">;
using TFrm_ProcuraGrupoServidores = ui::Named<TFrm_Procura, "TFrm_ProcuraGrupoServidores">;
using TFrm_ProcuraSituacao = ui::Named<TFrm_Procura, "TFrm_ProcuraSituacao">;

extern TFrm_ProcuraLocacoes* Frm_ProcuraLocacoes;
extern TFrm_ProcuraCentros* Frm_ProcuraCentros;
extern TFrm_ProcuraSecretarias* Frm_ProcuraSecretarias;
extern TFrm_ProcuraVinculos* Frm_ProcuraVinculos;
extern TFrm_ProcuraEventos* Frm_ProcuraEventos;
extern TFrm_ProcuraBaseFixa* Frm_ProcuraBaseFixa;
