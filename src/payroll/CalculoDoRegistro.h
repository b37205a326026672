#pragma once
// The employee registry's calculation ("Obtêm o Resultado", every save, a
// dependant's deletion): the engine in the single-employee mode on the record
// of the employee data module, pending changes included, its result written
// back into the module's sets in memory. The registry's save applies it.
#include "employees/CalculoServidor.h"
#include <optional>

#include "payroll/Calculo.h"
#include "payroll/CalculoUmServidor.h"
#include "payroll/VinculosDaPessoa.h"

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
    // Nothing unless the period row is being edited or inserted.
    QStringList calcula(TdmServidores& dm) override;
    // A save logged into a monthly payroll looks at the months after it as
    // that month's run does once it saved him (RepoeDeixados::depois): a
    // later open month it changes what it brought back or carried, and each
    // one after it, held until it is run, and named.
    std::unique_ptr<servidores::GravacaoServidor> grava(TdmServidores& dm, db::Transaction& t) override;

private:
    // What the last calculation read of its record's person, for that
    // record's save to take instead of reading it again.
    struct LidoNoCalculo {
        const TdmServidores* dm = nullptr;
        QString id, principal;
        LidoParaAGravacao lido;
    };
    std::optional<LidoNoCalculo> lido_;
};

// What the employee form tells the clerk of a calculation `a` of the
// employee `id` (dismissed on `demissao`) in the payroll `competencia`: what
// his save asks of the payrolls about this one, then what the run would name
// of him, from the notes it takes of him (AnotaCalculo), each list in the
// run's message.
QStringList AvisosDoCalculo(const regras::Competencia& competencia, const QString& id, const QDate& demissao,
                            const Alteracoes& a);

// The employee form's notice when the month's complementary payrolls after
// this one pay him: "Atenção, a folha complementar 14/2019, da mesma
// competência, desconta o que a folha 05/2019 retém deste servidor: depois de
// gravá-lo, calcule-a outra vez."
QString MensagemComplementaresACalcular(const regras::Competencia& folha, const QStringList& complementares);

// "Atenção, o INSS e o IRRF da pessoa que este vínculo não comporta mudam nos
// seus outros vínculos (00000021), ...: calcule a folha 05/2019."
QString MensagemVinculosARepassar(const QString& folha, const QStringList& vinculos);
// "Atenção, o INSS e o IRRF da pessoa mudam nos seus outros vínculos
// (00000005) com o que esta gravação muda neste, ...: calcule a folha
// 05/2019."
QString MensagemVinculosQueRetem(const QString& folha, const QStringList& vinculos);
// "Atenção, lançamentos dos outros vínculos desta pessoa (00000021) que a
// geração desta folha deixou para trás, ...: calcule a folha 05/2019."
QString MensagemVinculosATrazer(const QString& folha, const QStringList& vinculos);
// "Atenção, a pensão alimentícia deste servidor muda o que recebe o
// beneficiário 00000009: depois de gravá-lo, calcule a folha 05/2019."
QString MensagemBeneficiariosACalcular(const QString& folha, const QStringList& beneficiarios);

// Puts the calculation where the employee registry finds it; at start-up.
void RegistraCalculoDoRegistro();

}  // namespace folha
