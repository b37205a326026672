/*
 * Finds the employees whose records in LANCAMENTOS_DEIXADOS would come out otherwise if the month
 * were generated now, by comparing each record with the rows of its source month. incoerentes
 * makes that comparison for one month; the other two functions carry it back through the source
 * months, since a change in an earlier month can reach a later one. possiveis does so for many
 * employees, with a map of finished months, and fechadaDesatualizada for one employee while the
 * source months are closed. Both recurse only into strictly earlier periods, compared as year then
 * month, which is what ends them.
 */
#include "payroll/RegistrosIncoerentes.h"

#include <optional>

#include "payroll/Calculo.h"
#include "payroll/CodigosDaFolha.h"
#include "payroll/MesDeOrigem.h"

namespace folha::reposicao {

// The inner join to MENSAL drops the records of anyone with no row in the month itself, while the
// source tables come by left joins, so that a missing source row shows as null columns.
QSet<QString> incoerentes(db::Transaction& t, const QString& mes, const QString& ano, const QString& id) {
    // Read for month after month, employee after employee: prepared once for the transaction.
    db::Statement& s = t.prepared(QStringLiteral(
        "SELECT D.IDSERVIDOR, D.IDEVENTO, D.I_PRAZO, D.MES_INFORMACAO, D.ANO_INFORMACAO, F.IDEVENTO, F.I_PRAZO,"
        " F.I_PRAZOT, O.SITUACAO, S.D_DEMISSAO, F.N_VALOR, F.N_NAOCOBRADO FROM LANCAMENTOS_DEIXADOS D"
        " JOIN MENSAL A ON A.IDSERVIDOR = D.IDSERVIDOR AND A.MES = D.MES AND A.ANO = D.ANO"
        " LEFT JOIN FINANCEIRO F ON F.IDSERVIDOR = D.IDSERVIDOR AND F.MES = D.MES_INFORMACAO"
        " AND F.ANO = D.ANO_INFORMACAO AND F.IDEVENTO = D.IDEVENTO"
        " LEFT JOIN MENSAL O ON O.IDSERVIDOR = D.IDSERVIDOR AND O.MES = D.MES_INFORMACAO AND O.ANO = D.ANO_INFORMACAO"
        " LEFT JOIN SERVIDORES S ON S.IDSERVIDOR = D.IDSERVIDOR"
        " WHERE D.MES = :MES AND D.ANO = :ANO AND (CAST(:ID AS VARCHAR(8)) = '' OR D.IDSERVIDOR = :ID)"
        " AND (D.I_PRAZO IS NULL OR D.I_PRAZO >= 0)"));
    s.bind(QStringLiteral("MES"), mes);
    s.bind(QStringLiteral("ANO"), ano);
    s.bind(QStringLiteral("ID"), id);
    s.execute();
    const QDate comeco = inicio(mes, ano);
    std::map<QString, QSet<QString>> complementares;  // by source month
    QSet<QString> r;
    while (s.next()) {
        const QString quem = s.text(1);
        if (r.contains(quem)) continue;
        const QString evento = s.text(2).trimmed();
        // A record with no event stands for the employee as a whole, and agrees only while his
        // dismissal date is known and falls before `comeco`.
        if (evento.isEmpty()) {
            const bool demitido = !s.isNull(10) && comeco.isValid() && s.date(10) < comeco;
            if (!demitido) r.insert(quem);
            continue;
        }
        std::optional<qint64> registrado;
        if (!s.isNull(3)) registrado = s.integer(3);
        // With the source row gone, only a record with a null term still agrees.
        if (s.isNull(6)) {
            if (registrado) r.insert(quem);
            continue;
        }
        const QString mesO = s.text(4), anoO = s.text(5);
        // cobrados is asked once per source month and its answer kept, as many records share one
        // month.
        auto c = complementares.find(anoO + mesO);
        if (c == complementares.end()) c = complementares.emplace(anoO + mesO, cobrados(t, mesO, anoO, id)).first;
        const bool deixada = !s.isNull(12) && NaoCobrada(s.decimal(11), s.decimal(12));
        const bool cobrado = (s.text(9) == kAtivo && !deixada) ||
                             c->second.contains(quem + QLatin1Char('|') + evento);
        const std::optional<qint64> agora = PrazoSeguinte(s.integer(7), s.integer(8), cobrado);
        // A null term and a term of 0 are different answers, hence has_value is compared as well
        // as the number.
        if (agora.has_value() != registrado.has_value() || agora.value_or(0) != registrado.value_or(0)) r.insert(quem);
    }
    return r;
}

bool fechadaDesatualizada(db::Transaction& t, const QString& id, const QString& mes, const QString& ano) {
    if (incoerentes(t, mes, ano, id).contains(id)) return true;
    const auto [mesO, anoO] = origemDoPeriodo(t, mes, ano);
    if (mesO.isEmpty() || !(anoO + mesO < ano + mes) || aberta(t, mesO, anoO)) return false;
    return fechadaDesatualizada(t, id, mesO, anoO);
}

QSet<QString> possiveis(db::Transaction& t, const QString& mes, const QString& ano,
                        std::map<QString, QSet<QString>>& feitos, const VinculosDaPessoa* pessoa) {
    const QString chave = ano + mes;
    if (const auto f = feitos.find(chave); f != feitos.end()) return f->second;
    QSet<QString> r;
    if (pessoa)
        for (const QString& id : pessoa->ids) r |= incoerentes(t, mes, ano, id);
    else
        r = incoerentes(t, mes, ano, QString());
    std::map<std::pair<QString, QString>, QSet<QString>> porOrigem;
    {
        db::Statement& s = t.prepared(QStringLiteral("SELECT DISTINCT IDSERVIDOR, MES_INFORMACAO, ANO_INFORMACAO"
                                                     " FROM LANCAMENTOS_DEIXADOS WHERE MES = ? AND ANO = ?"
                                                     " AND IDSERVIDOR <> ''") +
                                      FiltroDaPessoa(pessoa, "IDSERVIDOR"));
        s.bind(1, mes);
        s.bind(2, ano);
        VinculaPessoa(s, pessoa);
        s.execute();
        while (s.next()) porOrigem[{s.text(2), s.text(3)}].insert(s.text(1));
    }
    // A closed source month of the period may hold, once corrected, an
    // instalment of someone this month holds no record of, its generation
    // having seen nothing of his to carry: each of them too.
    const std::pair<QString, QString> doPeriodo = origemDoPeriodo(t, mes, ano);
    // Indexing alone adds the source month with an empty set, so the loop visits it even when no
    // record names it.
    if (!doPeriodo.first.isEmpty()) porOrigem[doPeriodo];
    for (const auto& [origem, quem] : porOrigem) {
        const auto& [mesO, anoO] = origem;
        if (!(anoO + mesO < chave)) continue;
        const bool fechada = !aberta(t, mesO, anoO);
        // A closed month stands as it would be once corrected: so does the
        // closed month before it, and so on down the months.
        const QSet<QString> la = possiveis(t, mesO, anoO, feitos, pessoa);
        // Everyone found in the period's own closed source counts; from other sources, only those
        // with records from there.
        if (fechada && origem == doPeriodo)
            r |= la;
        else
            for (const QString& id : quem)
                if (la.contains(id)) r.insert(id);
    }
    // Kept so that other months reaching this one reuse the result.
    feitos[chave] = r;
    return r;
}

}  // namespace folha::reposicao
