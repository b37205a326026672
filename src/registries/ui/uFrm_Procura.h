#pragma once
// The lookup dialogs of the registries: each lists one table and returns the
// chosen row through the program-wide values named in its constructor.
#include "platform/ui/LookupDialog.h"

class TFrm_ProcuraLocacoes : public ui::LookupDialog {
    Q_OBJECT
public:
    explicit TFrm_ProcuraLocacoes(QWidget* owner);
};
extern TFrm_ProcuraLocacoes* Frm_ProcuraLocacoes;

class TFrm_ProcuraGCentros : public ui::LookupDialog {
    Q_OBJECT
public:
    explicit TFrm_ProcuraGCentros(QWidget* owner);
};
extern TFrm_ProcuraGCentros* Frm_ProcuraGCentros;

class TFrm_ProcuraCentros : public ui::LookupDialog {
    Q_OBJECT
public:
    explicit TFrm_ProcuraCentros(QWidget* owner);
};
extern TFrm_ProcuraCentros* Frm_ProcuraCentros;

class TFrm_ProcuraPCCS : public ui::LookupDialog {
    Q_OBJECT
public:
    explicit TFrm_ProcuraPCCS(QWidget* owner);
};
extern TFrm_ProcuraPCCS* Frm_ProcuraPCCS;

class TFrm_ProcuraSecretarias : public ui::LookupDialog {
    Q_OBJECT
public:
    explicit TFrm_ProcuraSecretarias(QWidget* owner);
};
extern TFrm_ProcuraSecretarias* Frm_ProcuraSecretarias;

class TFrm_ProcuraCategoriaTipo : public ui::LookupDialog {
    Q_OBJECT
public:
    explicit TFrm_ProcuraCategoriaTipo(QWidget* owner);
};
extern TFrm_ProcuraCategoriaTipo* Frm_ProcuraCategoriaTipo;

class TFrm_ProcuraCategoriaCodigo : public ui::LookupDialog {
    Q_OBJECT
public:
    explicit TFrm_ProcuraCategoriaCodigo(QWidget* owner);
};
extern TFrm_ProcuraCategoriaCodigo* Frm_ProcuraCategoriaCodigo;

class TFrm_ProcuraBancos : public ui::LookupDialog {
    Q_OBJECT
public:
    explicit TFrm_ProcuraBancos(QWidget* owner);
};
extern TFrm_ProcuraBancos* Frm_ProcuraBancos;

class TFrm_ProcuraCargos : public ui::LookupDialog {
    Q_OBJECT
public:
    explicit TFrm_ProcuraCargos(QWidget* owner);
};
extern TFrm_ProcuraCargos* Frm_ProcuraCargos;

class TFrm_ProcuraFuncoes : public ui::LookupDialog {
    Q_OBJECT
public:
    explicit TFrm_ProcuraFuncoes(QWidget* owner);
};
extern TFrm_ProcuraFuncoes* Frm_ProcuraFuncoes;

class TFrm_ProcuraVinculos : public ui::LookupDialog {
    Q_OBJECT
public:
    explicit TFrm_ProcuraVinculos(QWidget* owner);
};
extern TFrm_ProcuraVinculos* Frm_ProcuraVinculos;

class TFrm_ProcuraEscolaridades : public ui::LookupDialog {
    Q_OBJECT
public:
    explicit TFrm_ProcuraEscolaridades(QWidget* owner);
};
extern TFrm_ProcuraEscolaridades* Frm_ProcuraEscolaridades;

class TFrm_ProcuraSIOPELOCAL : public ui::LookupDialog {
    Q_OBJECT
public:
    explicit TFrm_ProcuraSIOPELOCAL(QWidget* owner);
};
extern TFrm_ProcuraSIOPELOCAL* Frm_ProcuraSIOPELOCAL;

class TFrm_ProcuraTipoComprovante : public ui::LookupDialog {
    Q_OBJECT
public:
    explicit TFrm_ProcuraTipoComprovante(QWidget* owner);
};
extern TFrm_ProcuraTipoComprovante* Frm_ProcuraTipoComprovante;

class TFrm_ProcuraLotesHolerites : public ui::LookupDialog {
    Q_OBJECT
public:
    explicit TFrm_ProcuraLotesHolerites(QWidget* owner);
};
extern TFrm_ProcuraLotesHolerites* Frm_ProcuraLotesHolerites;
