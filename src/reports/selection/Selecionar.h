#pragma once
// The logic of the common filter dialog, apart from its widgets: the period
// list, the month typed, the filter values and the selection text, the report
// kinds the dialog runs, and a run turned into the documents of one preview
// (one report, or one per location or cost centre).
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/Database.h"
#include "platform/report/Context.h"
#include "platform/report/Document.h"
#include "reports/selection/FiltroRelatorio.h"

namespace selecao {

enum class Agrupamento { Nenhum, Locacao, Centro };

// One kind of the dispatch: the report forms it opens, whether the menu
// offers grouping and whether the run previews through the composite.
struct TipoRelatorio {
    int tipo = 0;
    QStringList formularios;
    bool agrupavel = false;
    bool composto = false;
    bool construido = false;   // this build runs it
};
const std::vector<TipoRelatorio>& TiposRelatorio();
const TipoRelatorio* ProcuraTipo(int tipo);

// A lookup's choice: the code and name it left (an empty code: none).
struct Escolha {
    QString codigo, nome;
};

struct Execucao {
    int tipo = 0;
    QString mes;    // EMes as typed (and padded)
    QString ano;    // EAno
    CamposFiltro campos;
    Agrupamento agrupamento = Agrupamento::Nenhum;
    QString titulo;  // TituloRelatorio
    // Kinds 14 and 15: the comparison period, as the two input boxes left it.
    QString mesComparacao;
    QString anoComparacao;
    Escolha evento;  // the event lookup's choice, for the kinds that ask for one
};

struct Resultado {
    report::Composite documentos;   // empty: nothing to show
    bool composto = false;          // through the composite preview, else directly
    QString aviso;                  // shown before the preview
    QString erro;                   // the run stopped: shown, nothing previewed
    bool mostra() const;            // some document has pages
};

inline const QString kAvisoSemGrupo = QStringLiteral(
    "Atenção, há servidores sem Locação / sem Centro de Custo: não constam dos relatórios agrupados.");

// The documents of a groupable kind: one, or one per location or cost centre
// with the group appended to the selection text, each made by `gera`.
using GeraDocumento = std::function<report::Document(const Filtros& filtros, const QString& selecionado)>;
void ExecutaAgrupado(db::Connection& conn, const Execucao& e, Agrupamento a, const Filtros& f, const QString& selecao,
                     const GeraDocumento& gera, Resultado& r);

// Builds the run's documents. Database errors are thrown, as the platform shows them.
Resultado Executa(db::Connection& conn, const report::Context& contexto, const Execucao& e);

}  // namespace selecao
