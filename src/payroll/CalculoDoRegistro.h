#pragma once
// The employee registry's calculation: "Obtêm o Resultado" (and a
// dependant's deletion) shows the month's run's turn for the record on screen
// in the module's sets; every save writes what the clerk typed and takes that
// turn on its own transaction, so the form stores and says what the run
// would.
#include "employees/CalculoServidor.h"

#include <optional>
#include <vector>

#include "payroll/Calculo.h"
#include "payroll/CalculoUmServidor.h"

class TdmServidores;

namespace folha {

// The record as the calculation sees it: the employee, his period row, the
// period's events in read order, dependants, leaves and maternity leaves, as
// the sets hold them now, rows still being edited included.
Instantaneo InstantaneoDoRegistro(TdmServidores& dm);

// Writes a change set into the sets: the period row's columns into the row
// being edited (not posted); rows deleted and appended through the events'
// set, so new rows get its defaults, each calculated row posted there.
void GravaNoRegistro(TdmServidores& dm, const Alteracoes& a);

class CalculoDoRegistro final : public servidores::CalculoServidor {
public:
    // "Obtêm o Resultado": the month's run's turn for his person on the
    // record as on screen, in a transaction undone at once (CalculaUmServidor),
    // its figures into the record's sets. Nothing unless the period row is
    // being edited or inserted.
    QStringList calcula(TdmServidores& dm) override;
    // The save's part, in its transaction: once the record is written, the
    // month's run's turn for his person (CalculaNaGravacao), and what it
    // tells the clerk once committed.
    std::unique_ptr<servidores::GravacaoServidor> grava(TdmServidores& dm, db::Transaction& t) override;
    // What the button showed on `dm` is forgotten: the record on screen is
    // what the database holds, or what the clerk types from there.
    void esquece(TdmServidores& dm) override;

private:
    // The rows of the record as the clerk left them before the button showed
    // the turn's figures in their place, and those figures: a save of the
    // record still showing them untouched writes what he typed, not a
    // calculation's figures, and takes its own turn on them.
    struct Previa {
        const TdmServidores* dm = nullptr;
        QString id, mes, ano;
        std::vector<Lancamento> digitadas, mostradas;
    };
    std::optional<Previa> previa_;
};

// The employee form's notice when the month's complementary payrolls after
// this one pay him: "Atenção, a folha complementar 14/2019, da mesma
// competência, desconta o que a folha 05/2019 retém deste servidor: depois de
// gravá-lo, calcule-a outra vez."
QString MensagemComplementaresACalcular(const regras::Competencia& folha, const QStringList& complementares);

// "Atenção, a pensão alimentícia deste servidor muda o que recebe o
// beneficiário 00000009: depois de gravá-lo, calcule a folha 05/2019."
QString MensagemBeneficiariosACalcular(const QString& folha, const QStringList& beneficiarios);

// Puts the calculation where the employee registry finds it; at start-up.
void RegistraCalculoDoRegistro();

}  // namespace folha
