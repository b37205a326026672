/*
 * Defines three lookups over EVENTOS that differ in their filter and in what they hand back. Each
 * constructor passes the shared connection and a specification to the dialog base, and the
 * specification's returns callback copies the chosen row into Global(), where the caller reads it.
 * The credit and debit lookups share one specification builder, while the general one writes out
 * its own because it has two more columns.
 */
#include "rules/ui/uFrm_ProcuraEventos.h"

#include "core/AmbienteCadastros.h"
#include "core/uGlobal.h"
#include "core/udmPrincipal.h"

namespace {

using dataset::FieldType;

// Installs the environment first, since dmPrincipal is dereferenced on the next line; all three
// constructors get their connection through here.
db::Connection* conexao() {
    InstalaAmbienteCadastros();
    return &dmPrincipal->Conexao();
}

// The code and the upper-cased name of the events of one type, in code order.
ui::LookupSpec doTipo(const char* caption, const QString& sql) {
    ui::LookupSpec s;
    // The captions hold accented letters such as É, so the bytes are read as UTF-8.
    s.caption = QString::fromUtf8(caption);
    s.sql = sql;
    s.fields = {{QStringLiteral("IDEVENTO"), FieldType::String, 3}, {QStringLiteral("EVENTO"), FieldType::String, 100}};
    s.columns = {{QStringLiteral("IDEVENTO"), QStringLiteral("Código"), 100},
                 {QStringLiteral("EVENTO"), QStringLiteral("Evento"), 450}};
    s.keyField = QStringLiteral("IDEVENTO");
    s.pad = 3;
    // Only the code is written: the name, type and automatic switch in Global() keep what an
    // earlier general lookup left there.
    s.returns = [](const registry::ChosenRow& l) { Global().EventoCodigo = l[0]; };
    return s;
}

}  // namespace

// The constructor does not set this pointer, so creating a dialog leaves it as it was.
TFrm_ProcuraEventos* Frm_ProcuraEventos = nullptr;

TFrm_ProcuraEventos::TFrm_ProcuraEventos(QWidget* owner)
    : LookupDialog(owner, conexao(), [] {
          ui::LookupSpec s;
          s.caption = QStringLiteral("E V E N T O S");
          s.sql = QStringLiteral(
              "SELECT A.IDEVENTO, UPPER(A.EVENTO) AS EVENTO, UPPER(A.TIPO) AS TIPO, UPPER(A.AUTOMATICO) AS AUTOMATICO "
              "FROM EVENTOS A ORDER BY A.IDEVENTO");
          // Listed in the order of the SELECT; the callback below reads the row by position, so a
          // column moved here or there must be moved in it too.
          s.fields = {{QStringLiteral("IDEVENTO"), FieldType::String, 3},
                      {QStringLiteral("EVENTO"), FieldType::String, 100},
                      {QStringLiteral("TIPO"), FieldType::String, 1},
                      {QStringLiteral("AUTOMATICO"), FieldType::String, 1}};
          s.columns = {{QStringLiteral("IDEVENTO"), QStringLiteral("Código"), 70},
                       {QStringLiteral("EVENTO"), QStringLiteral("Evento"), 380},
                       {QStringLiteral("TIPO"), QStringLiteral("Tipo"), 40},
                       {QStringLiteral("AUTOMATICO"), QStringLiteral("Automático"), 70}};
          s.keyField = QStringLiteral("IDEVENTO");
          s.pad = 3;
          s.returns = [](const registry::ChosenRow& l) {
              TGlobal& g = Global();
              g.EventoCodigo = l[0];
              g.EventoNome = l[1];
              g.EventoTipo = l[2];
              g.EventoAutomatico = l[3];
          };
          return s;
      }()) {
    setObjectName(QStringLiteral("TFrm_ProcuraEventos"));
}

TFrm_ProcuraEventosC* Frm_ProcuraEventosC = nullptr;

// TIPO 'C' selects the credits; the query returns just the two columns that doTipo declares.
TFrm_ProcuraEventosC::TFrm_ProcuraEventosC(QWidget* owner)
    : LookupDialog(owner, conexao(), doTipo("E V E N T O S   -   C R É D I T O",
                                       QStringLiteral("SELECT A.IDEVENTO, UPPER(A.EVENTO) AS EVENTO FROM EVENTOS A "
                                                      "WHERE A.TIPO='C' ORDER BY A.IDEVENTO"))) {
    setObjectName(QStringLiteral("TFrm_ProcuraEventosC"));
}

TFrm_ProcuraEventosD* Frm_ProcuraEventosD = nullptr;

TFrm_ProcuraEventosD::TFrm_ProcuraEventosD(QWidget* owner)
    : LookupDialog(owner, conexao(), doTipo("E V E N T O S   -   D É B I T O",
                                       QStringLiteral("SELECT A.IDEVENTO, UPPER(A.EVENTO) AS EVENTO FROM EVENTOS A "
                                                      "WHERE A.TIPO='D' ORDER BY A.IDEVENTO"))) {
    setObjectName(QStringLiteral("TFrm_ProcuraEventosD"));
}
