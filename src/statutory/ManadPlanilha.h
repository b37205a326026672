#pragma once
// The MANAD spreadsheet: one line per registry employee with the period's
// pay net of absences and indemnities, ";"-separated for a spreadsheet to
// open. A value that would shift the columns is quoted and a text that a
// spreadsheet would take for a formula is guarded.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

#include "platform/db/Consulta.h"
#include "platform/text/Decimal.h"
#include "platform/text/TextFile.h"

namespace db {
class Connection;
}

namespace manad {

// One employee of the registry with his period row, when he has one.
struct LinhaPlanilha {
    QString IDSERVIDOR, NOME, PISPASEP, VINCULO, CARGO;
    QDate D_ADMISSAO;
    Decimal REMUNERACAO = Decimal::fromCents(0);   // MENSAL.N_BRUTO; 0 without a period row
    Decimal deducoes = Decimal::fromCents(0);      // the period's events whose MANAD option is "F..." or "I...",
                                                   // none in a period row other than "ATIVO"
};

struct Planilha {
    QString mes, ano;     // the working period
    QString cnpj;         // CNPJOrgao, as the profile holds it
    std::vector<LinhaPlanilha> linhas;   // by name, then IDSERVIDOR
};

// The statement of the rows below (MES, ANO), for the form's cdsDados.
QString SqlPlanilha();
// Every employee of the registry, whatever the situation, in one statement.
Planilha LePlanilha(db::Connection& conexao, const QString& mes, const QString& ano, const QString& cnpj);
// The statement LePlanilha runs, with its parameters.
db::Consulta ConsultaPlanilha(const QString& mes, const QString& ano);

using Gerado = textfile::Gerado;

Gerado EscrevePlanilha(const Planilha& p, const std::function<void(int, int)>& progresso = {});
// PastaSistema/Exportar_MANAD/MANAD_<YYYY><MM>.csv
QString CaminhoPlanilha(const QString& pasta, const QString& mes, const QString& ano);
// The file committed whole; the folder made when missing.
Gerado GravaPlanilha(const Planilha& p, const QString& pasta, textfile::FileSink& sink = textfile::systemSink(),
                     const std::function<void(int, int)>& progresso = {});

inline const QString kConcluido = QStringLiteral("Procedimento concluído com sucesso!");

}  // namespace manad
