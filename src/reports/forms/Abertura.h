#pragma once
// What an opener does before the preview: create the report form, read the
// organisation row and the data sets with the parameters given by name as
// text, set the header labels and build the document. Any failure leaves
// nothing behind: the form lives only inside the call.
#include <QString>

#include "core/MenuListagens.h"
#include "platform/db/Database.h"
#include "platform/report/Context.h"
#include "platform/report/Document.h"
#include "reports/forms/Relatorio.h"

namespace relatorios {

// The Exercicio line of a listing opened from the menu.
using Exercicio = menu::VarianteExercicio;

QString TextoExercicio(Exercicio e, const report::Context& c, const QString& secretariaCodigo = {},
                       const QString& secretariaNome = {});

// The state line of the listings that read no organisation row (71 and 72).
inline const QString kEstadoFixo = QStringLiteral("Vozavi vo Vavozuv");

struct Pedido {
    QString formulario;        // TFrm_Relatorio7 ...
    Parametros parametros;
    QString exercicio;         // the Exercicio text
};

// The report form of that class name, or nullptr.
std::unique_ptr<Relatorio> CriaRelatorio(const QString& nome, const report::Context& contexto);
bool RelatorioExiste(const QString& nome);

// Steps 2 to 5 of the opener and the preparation: the document to preview.
// Throws whatever the database or the report throws.
report::Document GeraRelatorio(db::Connection& conn, const report::Context& contexto, const Pedido& pedido);

}  // namespace relatorios
