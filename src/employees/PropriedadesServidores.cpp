/*
 * Writes the ticked properties to the selected employees and words the outcome. executa refuses
 * missing ticks, missing values and a closed period before it opens its transaction; it then
 * builds the SET lists from the fixed table, sorts the selected employees into those to change and
 * those to skip, and runs up to two updates for each one to change. A refused row rolls the whole
 * run back, while skipped employees are merely counted. mensagem turns the resulting Resultado
 * into the text for the user.
 */
#include "employees/PropriedadesServidores.h"

#include <memory>

#include "employees/RegrasServidores.h"
#include "rules/Periodos.h"

namespace propriedades {

const std::vector<Propriedade>& lista() {
    // The numbers run from 1 to 14 in order and without gaps, because propriedade finds an entry
    // by its position. The column names go into the SQL text as they stand here.
    static const std::vector<Propriedade> l{
        {1, "Categoria Servidor - SEFIP", false, "CATEGORIA_SEFIP", 2},
        {2, "Escolaridade RAIS", false, "ESCOLARIDADERAIS", 2},
        {3, "Raça RAIS", false, "RACA", 1},
        {4, "RAIS", false, "RAIS", 1},
        {5, "DIRF", false, "DIRF", 1},
        {6, "SEFIP", false, "SEFIP", 1},
        {7, "SICAP", false, "SICAP", 1},
        {8, "Décimo", false, "DECIMO", 1},
        {9, "Descontar INSS?", true, "DESCONTA_INSS", 1},
        {10, "Descontar RPPS?", true, "DESCONTA_RPPS", 1},
        {11, "Descontar IRRF?", true, "DESCONTA_IRRF", 1},
        {12, "Holerite On-line", false, "HOLERITE", 1},
        {13, "Lançar Triênio ?", true, "LANCA_TRIENIO", 1},
        {14, "Transparência", false, "TRANSPARENCIA", 1},
    };
    return l;
}

// Number 1 is index 0. A number outside the table, 0 or 15 for instance, makes at() throw
// std::out_of_range.
const Propriedade& propriedade(int numero) { return lista().at(size_t(numero - 1)); }

// The cut comes before the blanks are dropped: with 2 characters, "1 - X" is cut to "1 " and gives
// "1".
QString valorDoItem(const QString& item, int caracteres) {
    QString v = item.left(caracteres);
    while (v.endsWith(QLatin1Char(' '))) v.chop(1);
    return v;
}

Resultado executa(db::Connection& conexao, const filtro::Escolha& escolha, const std::vector<Marcada>& marcadas,
                  const QString& usuario, const QString& mes, const QString& ano,
                  const std::function<void(int, int)>& progresso) {
    // A fresh Resultado already says Feito, so the successful path only fills in the counts.
    Resultado r;
    if (marcadas.empty()) {
        r.fim = Resultado::Fim::NadaMarcado;
        return r;
    }
    // The values are checked for the whole list before the database is touched; the first property
    // without one is named in the refusal.
    for (const Marcada& m : marcadas) {
        if (m.valor.isEmpty()) {
            r.fim = Resultado::Fim::SemValor;
            r.recusado = QString::fromUtf8(propriedade(m.numero).rotulo);
            return r;
        }
    }
    if (!regras::PeriodoAberto(conexao, mes, ano)) {
        r.fim = Resultado::Fim::FolhaFechada;
        return r;
    }
    // The statements: the columns from the fixed list, every value bound; the
    // ticked boxes in their order, so a later one of the same column wins.
    QStringList setsServidor, setsMensal;
    // Each value list runs parallel to its SET list, entry for entry, since the question marks are
    // bound by position.
    std::vector<QString> valoresServidor, valoresMensal;
    // The outer loop is the table, so the columns come out in table order whatever the order of
    // marcadas.
    for (const Propriedade& p : lista()) {
        for (const Marcada& m : marcadas) {
            if (m.numero != p.numero) continue;
            (p.mensal ? setsMensal : setsServidor) << QString::fromLatin1(p.coluna) + QStringLiteral(" = ?");
            (p.mensal ? valoresMensal : valoresServidor).push_back(m.valor);
            // The column the statutory exports read follows the two switches, as in the registry.
            if (p.numero == 9 || p.numero == 10) {
                // PREVIDENCIA has no box of its own: property 9 at "N" writes DESCONTA_INSS "N"
                // and PREVIDENCIA "1", property 10 at "N" writes PREVIDENCIA "2".
                setsMensal << QStringLiteral("PREVIDENCIA = ?");
                valoresMensal.push_back(p.numero == 9 ? servidores::PrevidenciaPorINSS(m.valor)
                                                      : servidores::PrevidenciaPorRPPS(m.valor));
            }
        }
    }
    struct Linha {
        QString id, nome;
    };
    // The employees are gathered before the first update, which gives progresso its total and lets
    // the query close first.
    std::vector<Linha> alterar;
    int selecionados = 0;
    // The selection and the updates share this transaction.
    db::Transaction t(conexao);
    {
        const filtro::Bloco b = filtro::bloco(escolha, filtro::Partida::Servidores,
                                               {{}, QStringLiteral("B"), QStringLiteral("A")}, false);
        // The LEFT JOIN keeps employees without a MENSAL row in the period, so they can be
        // counted; their third column comes back null. The fourth column counts the user's rights
        // to the employee's cost centre.
        db::Statement s(t, QStringLiteral(
            "SELECT A.IDSERVIDOR, A.SERVIDOR, B.IDSERVIDOR, "
            "(SELECT COUNT(*) FROM USUARIOS_CENTROS U WHERE U.IDUSUARIO = :PUSUARIO AND U.IDCENTRO = B.IDCENTRO) "
            "FROM SERVIDORES A LEFT JOIN MENSAL B ON A.IDSERVIDOR = B.IDSERVIDOR AND B.MES = :MES AND B.ANO = :ANO "
            "WHERE ") + b.condicao + QStringLiteral(" ORDER BY A.IDSERVIDOR"));
        for (const auto& [nome, valor] : b.parametros) s.bind(nome, valor);
        s.bind(QStringLiteral("PUSUARIO"), usuario);
        s.bind(QStringLiteral("MES"), mes);
        s.bind(QStringLiteral("ANO"), ano);
        s.execute();
        while (s.next()) {
            ++selecionados;
            // The missing period row is tested first: without it IDCENTRO is null and the count is
            // 0, which would pass for a cost centre outside the user's.
            if (s.text(3).isEmpty()) ++r.semFolha;
            else if (s.integer(4) == 0) ++r.foraDosCentros;
            else alterar.push_back({s.text(1), s.text(2)});
        }
    }
    // This is about the filter finding nobody. When it finds employees and all are skipped, the
    // run goes on, changes none and ends as Feito with the skipped counts.
    if (selecionados == 0) {
        r.fim = Resultado::Fim::NinguemSelecionado;
        return r;
    }
    // One statement per table serves the whole loop with new values bound each time; a table
    // without ticked columns gets none, as an UPDATE needs something to set.
    std::unique_ptr<db::Statement> us, um;
    if (!setsServidor.isEmpty())
        us = std::make_unique<db::Statement>(
            t, QStringLiteral("UPDATE SERVIDORES SET %1 WHERE IDSERVIDOR = ?").arg(setsServidor.join(QStringLiteral(", "))));
    if (!setsMensal.isEmpty())
        um = std::make_unique<db::Statement>(
            t, QStringLiteral("UPDATE MENSAL SET %1 WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?")
                   .arg(setsMensal.join(QStringLiteral(", "))));
    const int total = int(alterar.size());
    for (int i = 0; i < total; ++i) {
        const Linha& l = alterar[size_t(i)];
        try {
            if (us) {
                int k = 1;
                // k numbers the question marks: the SET values come first, then the key, as in the
                // statement's text.
                for (const QString& v : valoresServidor) us->bind(k++, v);
                us->bind(k, l.id);
                us->execute();
            }
            if (um) {
                int k = 1;
                for (const QString& v : valoresMensal) um->bind(k++, v);
                um->bind(k++, l.id);
                um->bind(k++, mes);
                um->bind(k, ano);
                um->execute();
            }
        } catch (const db::DbError& e) {
            // A lost connection is not the fault of the employee at hand, so it goes up to the
            // caller instead of being reported as a refused row.
            if (e.kind() == db::ErrorKind::Connection) throw;
            // The statements were made on this transaction and are released before it ends, here
            // and ahead of the commit.
            us.reset();
            um.reset();
            t.rollback();
            // The rollback also undid the earlier employees, so the counts start over: a failure
            // on the third must not leave alterados at 2.
            r = Resultado{};
            r.fim = Resultado::Fim::Recusado;
            r.recusado = l.id + QStringLiteral(" - ") + l.nome;
            return r;
        }
        // Employees are counted, not statements: one changed in both tables adds one.
        ++r.alterados;
        if (progresso) progresso(i + 1, total);
    }
    us.reset();
    um.reset();
    t.commit();
    return r;
}

QString mensagem(const Resultado& r, const QString& mes, const QString& ano) {
    // Every outcome but Feito returns from inside the switch, so what follows words a finished
    // run.
    switch (r.fim) {
    case Resultado::Fim::NadaMarcado:
        return QStringLiteral("Atenção, marque procedimento(s) a realizar.");
    case Resultado::Fim::SemValor:
        return QStringLiteral("Atenção, escolha o valor de ") + r.recusado + QStringLiteral(".");
    case Resultado::Fim::FolhaFechada:
        return QStringLiteral("Atenção, procedimento cancelado! Folha %1/%2 fechada.").arg(mes, ano);
    case Resultado::Fim::NinguemSelecionado:
        return QStringLiteral("Atenção, nenhum servidor selecionado.");
    case Resultado::Fim::Recusado:
        return QStringLiteral("Atenção, registro com problema : ") + r.recusado +
               QStringLiteral("\rNenhum registro foi alterado.");
    case Resultado::Fim::Feito:
        break;
    }
    QString m = QStringLiteral("Servidores alterados: %1").arg(r.alterados);
    // The lines on skipped employees appear only when there are some; "\r" starts a new line in
    // the message.
    if (r.foraDosCentros > 0)
        m += QStringLiteral("\rFora dos seus centros de custo, não alterados: %1").arg(r.foraDosCentros);
    if (r.semFolha > 0) m += QStringLiteral("\rSem folha em %1/%2, não alterados: %3").arg(mes, ano).arg(r.semFolha);
    return m;
}

}  // namespace propriedades
