#pragma once
// What the payroll run is given, taken once by its caller: the period, the
// client's settings, the job, and how it reports progress and is stopped.
// The run's steps take it by reference; nothing of the run reads the
// program-wide state.
#include <QStringList>
#include <functional>

#include "core/Processamento.h"
#include "payroll/RelatorioFolha.h"
#include "rules/Periodos.h"

namespace folha {

struct OpcoesFolha {
    regras::Competencia competencia;  // MesFolha, AnoFolha; the SEFIP competence is read from the locked row
    bool mesComercial = false;
    int codigoCliente = 0;
    QStringList eventosSistema;       // the twenty system codes
    Processamento tipo = Processamento::Atualizar;
    // How long an employee waits for rows another station holds before it is
    // counted as refused.
    int esperaBloqueioSegundos = 5;
    // Progress: rows of the generation, then employees. Called on the run's thread.
    std::function<void(Etapa, int feito, int total)> progresso;
    // Asked between employees and between rows of the generation; true stops.
    std::function<bool()> interromper;
};

}  // namespace folha
