/*
 * Sets up a lookup over BASE_FIXA: the query, its fields and the grid columns go to the dialog in
 * one specification, and a chosen row's code is written to the shared Global().
 */
#include "rules/ui/uFrm_ProcuraBaseFixa.h"

#include "core/AmbienteCadastros.h"
#include "core/uGlobal.h"
#include "core/udmPrincipal.h"

TFrm_ProcuraBaseFixa* Frm_ProcuraBaseFixa = nullptr;

// The comma operator runs InstalaAmbienteCadastros() before dmPrincipal is dereferenced for its
// connection; keep that order.
TFrm_ProcuraBaseFixa::TFrm_ProcuraBaseFixa(QWidget* owner)
    : LookupDialog(owner, (InstalaAmbienteCadastros(), &dmPrincipal->Conexao()), [] {
          using dataset::FieldType;
          ui::LookupSpec s;
          s.caption = QStringLiteral("BASES DE CÁLCULOS FIXAS");
          s.sql = QStringLiteral(
              "SELECT A.IDBASE_FIXA, UPPER(A.BASE_FIXA) AS BASE_FIXA FROM BASE_FIXA A ORDER BY A.IDBASE_FIXA");
          s.fields = {{QStringLiteral("IDBASE_FIXA"), FieldType::String, 4},
                      {QStringLiteral("BASE_FIXA"), FieldType::String, 100}};
          s.columns = {{QStringLiteral("IDBASE_FIXA"), QStringLiteral("Código"), 100},
                       {QStringLiteral("BASE_FIXA"), QStringLiteral("Base Fixa"), 450}};
          s.keyField = QStringLiteral("IDBASE_FIXA");
          // Matches the four characters declared for the key field above.
          s.pad = 4;
          s.returns = [](const registry::ChosenRow& l) { Global().BaseFixaCodigo = l[0]; };
          return s;
      }()) {
    setObjectName(QStringLiteral("TFrm_ProcuraBaseFixa"));
}
