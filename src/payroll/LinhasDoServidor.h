#pragma once
// One employee's rows in the run: read as they stand at his turn, under lock,
// and his calculation saved over them, in the transaction his turn ends.
#include <QString>
#include <QStringList>
#include <vector>

#include "payroll/Calculo.h"
#include "payroll/OpcoesFolha.h"
#include "platform/db/Database.h"

namespace folha {

// One employee at a time, in the transaction that saves him: his rows are read
// as they stand, the registry and period rows under lock, so that a change
// another station committed before his turn is in his result, and one it
// still holds keeps him out (counted) instead of being overwritten. The
// statements are prepared once for the run; each employee ends with a
// retaining commit or rollback of the same transaction.
class PorServidor {
public:
    PorServidor(db::Transaction& t, const OpcoesFolha& o, const Periodo& p);

    // His snapshot; false when his registry or period row is gone meanwhile.
    bool le(const QString& id, Instantaneo& s);
    void grava(const QString& id, const Alteracoes& a);
    // Rows of his, as saved by `grava`, written again as given: left out after all.
    void deixa(const QString& id, const std::vector<Lancamento>& linhas);

private:
    void gravaMensal(const QString& id, const Mensal& m);
    // The SEFIP month's switches, when his calculation decided them.
    void gravaChaves(const QString& id, const Mensal& m);
    void apaga(const QString& id, const QStringList& eventos);
    void altera(const QString& id, const Lancamento& l);
    void insere(const QString& id, const Lancamento& l);
    static std::vector<Lancamento> lancamentos(db::Statement& s, const QString& id, const QString& mes,
                                               const QString& ano);

    db::Transaction& t_;
    const OpcoesFolha& o_;
    const Periodo& p_;
    db::Statement servidor_, mensal_, detalhes_, lancamentos_, lancamentosSefip_;
    db::Statement mensalGrava_, apaga_, altera_, chavesGrava_;
    db::Statement insere_, insereDeixada_;   // a row that leaves nothing out (N_NAOCOBRADO zero), or one that does
};

}  // namespace folha
