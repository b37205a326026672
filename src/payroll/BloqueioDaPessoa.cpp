/*
 * Finds out which row of a person another transaction is holding, and words it for the clerk. It
 * first lists the person's bonds and their payrolls in one read-only transaction, then probes
 * those rows one by one in a second that refuses to wait, and the first refused read names the
 * row. The message is chosen from that answer, which holds only for the moment of the probe.
 */
#include "payroll/BloqueioDaPessoa.h"

#include <utility>
#include <vector>

#include "payroll/ExecucaoFolha.h"
#include "payroll/FolhasDeOutroModo.h"
#include "payroll/PeriodoTravado.h"
#include "platform/db/Database.h"

namespace folha {

namespace {

// Whether a read of `sql` meets a row another transaction changed and has
// not committed: without the last committed version to fall back on, and
// without waiting, it is refused at once.
bool seguraLinha(db::Transaction& sonda, const QString& sql, const std::vector<db::Value>& valores) {
    try {
        db::Statement s(sonda, sql);
        for (size_t i = 0; i < valores.size(); ++i) s.bind(int(i) + 1, valores[i]);
        // The rows are also fetched to the end, since a held row may be met only when the cursor
        // reaches it.
        s.execute();
        while (s.next()) {}
        return false;
    } catch (const db::DbError& e) {
        // Any other database error goes on to the caller, so that a failed query is not reported
        // as a row in use.
        if (!RegistroEmUso(e)) throw;
        return true;
    }
}

// The bonds of the persons of `vinculos`, and the payrolls each has rows in, in order.
std::vector<std::pair<QString, std::vector<std::pair<QString, QString>>>> mesesDasPessoas(db::Connection& conexao,
                                                                                            const QStringList& vinculos) {
    db::Transaction t(conexao, {.readOnly = true});
    QStringList ids;
    // Empty bonds are skipped, and a bond reached through two of `vinculos` is listed once.
    for (const QString& v : vinculos)
        if (!v.isEmpty())
            for (const QString& id : PessoaDoVinculo(t, v).ids)
                if (!ids.contains(id)) ids << id;
    std::vector<std::pair<QString, std::vector<std::pair<QString, QString>>>> r;
    // A payroll with rows in just one of the two tables is still found, and UNION drops the
    // repeats. Ordering by year, then month puts 12/2018 before 01/2019.
    db::Statement q(t, QStringLiteral("SELECT MES, ANO FROM MENSAL WHERE IDSERVIDOR = ? UNION SELECT DISTINCT MES, ANO"
                                      " FROM FINANCEIRO WHERE IDSERVIDOR = ? ORDER BY 2, 1"));
    for (const QString& id : ids) {
        q.bind(1, id);
        q.bind(2, id);
        q.execute();
        std::vector<std::pair<QString, QString>> meses;
        while (q.next()) meses.emplace_back(q.text(1), q.text(2));
        // A bond without payrolls is kept with an empty list, as its registry row must still be
        // probed.
        r.emplace_back(id, std::move(meses));
    }
    t.commit();
    return r;
}

}  // namespace

// The registry rows of all the bonds are probed before any payroll, so a held registry row is the
// one named even if a payroll is held too.
std::optional<LinhaEmUso> LinhaDaPessoaEmUso(db::Connection& conexao, const QStringList& vinculos) {
    const auto pessoas = mesesDasPessoas(conexao, vinculos);
    db::Transaction sonda(conexao, {.wait = false, .readOnly = true, .recordVersion = false});
    for (const auto& [id, meses] : pessoas)
        if (seguraLinha(sonda, QStringLiteral("SELECT 1 FROM SERVIDORES WHERE IDSERVIDOR = ?"), {id}))
            return LinhaEmUso{id, {}, {}};
    for (const auto& [id, meses] : pessoas)
        for (const auto& [mes, ano] : meses)
            for (const char* tabela : {"MENSAL", "FINANCEIRO"})
                if (seguraLinha(sonda,
                                QStringLiteral("SELECT 1 FROM %1 WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?")
                                    .arg(QLatin1String(tabela)),
                                {id, mes, ano}))
                    return LinhaEmUso{id, mes, ano};
    sonda.commit();
    return std::nullopt;
}

QString MensagemDoBloqueio(db::Connection& conexao, const QString& mes, const QString& ano, const QString& id,
                           const QStringList& outros, bool gravacao) {
    const QString desfecho = gravacao ? QStringLiteral("nada foi gravado") : QStringLiteral("o resultado não foi obtido");
    const std::optional<LinhaEmUso> x = LinhaDaPessoaEmUso(conexao, QStringList{id} + outros);
    // Nothing is held any more, so the message falls back on the payroll and employee asked for.
    if (!x)
        return QStringLiteral("Atenção, a folha %1 do servidor %2 foi alterada em outra estação enquanto era calculada;"
                              " %3. Tente novamente.")
            .arg(NomeDoPeriodo(mes, ano), id, desfecho);
    // An empty month marks the registry row. The id shown is that of the bond held, which may
    // differ from `id`.
    if (x->mes.isEmpty())
        return QStringLiteral("Atenção, o cadastro do servidor %1 está em uso em outra estação; %2. Tente novamente.")
            .arg(x->id, desfecho);
    if (gravacao) return MensagemFolhaDoServidorEmUso(x->mes, x->ano, x->id);
    return QStringLiteral("Atenção, a folha %1 do servidor %2 está em uso em outra estação; %3. Tente novamente.")
        .arg(NomeDoPeriodo(x->mes, x->ano), x->id, desfecho);
}

}  // namespace folha
