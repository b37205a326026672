#pragma once
// The logic of the month/year dialogs with a range of codes, apart from their
// widgets: the cost-centre and location range dialogs, which open the range
// copies of the period reports, and the bond dialog, which lists the
// employees using an event within a range of bonds. The month is handled as
// in the month/year dialog (MesAno.h); the range adds two codes, each
// zero-filled and named from its table.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db/Database.h"
#include "platform/report/Context.h"
#include "reports/selection/Selecionar.h"

namespace selecao {

enum class Faixa { Centros, Locacoes, Vinculos };

inline const QString kRecusaCentros = QStringLiteral("Atenção, informe Centros de Custos inical e final validos!");
inline const QString kRecusaLocacoes = QStringLiteral("Atenção, informe Locações inical e final validas!");

// The length a code of the range is filled to: 4, or 1 for a bond.
int TamanhoCodigo(Faixa f);
// The message that refuses a range whose first or last code names nothing.
// The bond dialog keeps the cost-centre text.
const QString& RecusaFaixa(Faixa f);

// A code as the dialog shows it: filled, with its name as stored (empty when
// no row has that code).
struct CodigoFaixa {
    QString codigo;
    QString nome;
};
// Leaving a range field: the code filled and its name read.
CodigoFaixa SaiCodigo(db::Connection& conn, Faixa f, const QString& texto);

// Both ends of a range, filled and named afresh from the database.
struct LimitesFaixa {
    CodigoFaixa inicio, fim;
    bool valida() const { return !inicio.nome.isEmpty() && !fim.nome.isEmpty(); }
    // Inicio + " - " + first name + " a " + Fim + " - " + last name.
    QString cabecalho() const;
};
LimitesFaixa LeFaixa(db::Connection& conn, Faixa f, const QString& inicio, const QString& fim);

// One kind of a range dialog: the report forms it opens, whether it asks for
// an event first and whether this build runs it.
struct TipoFaixa {
    int tipo = 0;
    QStringList formularios;
    bool evento = false;
    bool construido = false;
};
const std::vector<TipoFaixa>& TiposFaixa(Faixa f);
const TipoFaixa* ProcuraTipoFaixa(Faixa f, int tipo);

struct ExecucaoFaixa {
    Faixa faixa = Faixa::Centros;
    int tipo = 0;
    QString mes;      // EMes
    QString ano;      // EAno
    QString inicio;   // the range's codes as typed
    QString fim;
    QString eventoCodigo;   // the event lookup's choice, for the kinds that ask
    QString eventoNome;
};

// A run of one kind. The range is read again first (erro: the refusal), then
// the month is checked (erro: the month message), then the kind's reports are
// made, each with MES, ANO, UM and DOIS bound; the title comes from the
// context. Database errors are thrown.
Resultado ExecutaFaixa(db::Connection& conn, const report::Context& contexto, const ExecucaoFaixa& e);

}  // namespace selecao
