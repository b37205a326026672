#pragma once
// The logic of the year dialog and of the secretariat-range dialog, apart from
// their widgets: the start month asked by the one, the codes and names of the
// other, their checks, and the runs of the two reports they open.
#include <QString>

#include "platform/db/Database.h"
#include "platform/report/Context.h"
#include "reports/selection/Selecionar.h"
#include "rules/Periodos.h"

namespace selecao {

// ---------------------------------------------------------------------------
// Year dialog: report kind 2, after the start month is asked.

inline constexpr int kTipoResumoAno = 2;
inline const QString kPerguntaMesInicial = QStringLiteral("Informe Mês Inicial");
inline const QString kMensagemMesInicial = regras::MensagemMesValido(regras::kUltimoPeriodo);
inline const QString& kMensagemAno = regras::kMensagemAnoQuatroAlgarismos;

// The answer padded to two characters, then checked ("01" to "30"), the year
// too; erro holds the message and nothing is built. Database errors are thrown.
Resultado ExecutaAno(db::Connection& conn, const report::Context& contexto, int tipo, const QString& mesInicial,
                     const QString& ano);

// ---------------------------------------------------------------------------
// Secretariat-range dialog: report kind 1.

inline const QString kRecusaSecretarias = QStringLiteral("Atenção, informe Secretarias inical e final válidas!");
// Shown before the list when active employees of the period are in no
// secretariat a range can choose.
inline const QString kAvisoSemSecretaria = QStringLiteral(
    "Atenção, há servidores sem Locação, em Locação não cadastrada ou sem Secretaria: não constam do relatório.");

// The secretariat key's width: a typed code is filled with "0" to it.
inline constexpr int kLarguraSecretaria = 4;
// The secretariat's name; empty when there is no such code.
QString NomeSecretaria(db::Connection& conn, const QString& codigo);

struct FaixaSecretarias {
    QString inicio, nome1;
    QString fim, nome2;
};
// Both codes zero-filled and their names read again.
FaixaSecretarias LeSecretarias(db::Connection& conn, const QString& inicio, const QString& fim);

// TituloRelatorio + " | " + first code + " - " + name + " a " + last code + " - " + name.
QString TituloSecretarias(const QString& titulo, const FaixaSecretarias& f);

struct ResultadoSecretarias : Resultado {
    FaixaSecretarias faixa;   // what the name boxes show afterwards
    bool refocaMes = false;   // the month was refused
};

// A run: the codes as typed are zero-filled and looked up again, so only
// codes that name a secretariat pass; then the month is checked as the
// month/year dialog does. A first code above the last is no error: nobody is
// listed. aviso is kAvisoSemSecretaria when employees of the period are in no
// secretariat a range holds. Database errors are thrown.
ResultadoSecretarias ExecutaMesAnoSecretaria(db::Connection& conn, const report::Context& contexto, int tipo,
                                             const QString& mes, const QString& ano, const QString& inicio,
                                             const QString& fim);

}  // namespace selecao
