/*
 * Brings the IDPCCS of one period's MENSAL rows into line with the one on each row's CARGOS entry,
 * within the cost centres linked to the user. The run first sorts the rows into those to change,
 * to keep and outside the centres, then updates inside the same transaction, so a refused row
 * undoes everything. The outcome and the counts travel in Resultado, which mensagem() turns into
 * text.
 */
#include "employees/AjustaPCCS.h"

#include <vector>

#include "platform/text/ZeroFill.h"
#include "rules/Periodos.h"

namespace ajustapccs {

namespace {
// Read only for the message of a refused row, after the run was undone.
QString nomeDoServidor(db::Connection& c, const QString& id) {
    db::Transaction t(c, {.readOnly = true});
    db::Statement s(t, QStringLiteral("SELECT SERVIDOR FROM SERVIDORES WHERE IDSERVIDOR = ?"));
    s.bind(1, id);
    s.execute();
    // A missing employee gives an empty name, so the message then shows the code alone before the
    // dash.
    const QString nome = s.next() ? s.text(1) : QString();
    t.commit();
    return nome;
}
}  // namespace

// The month is completed to two digits before the check, so "3" is returned as "03", the form to
// pass on to the queries.
std::optional<QString> mesValido(const QString& texto) {
    const QString m = codes::zeroFill(texto, 2);
    if (!regras::Competencia::MesValido(m, 12)) return std::nullopt;
    return m;
}

Resultado executa(db::Connection& conexao, const QString& mes, const QString& ano, const QString& usuario,
                  const std::function<void(int, int)>& progresso) {
    Resultado r;
    if (!regras::PeriodoAberto(conexao, mes, ano)) {
        r.fim = Resultado::Fim::FolhaFechada;
        return r;
    }
    struct Linha {
        QString servidor, plano;
    };
    std::vector<Linha> alterar;
    int linhas = 0;
    db::Transaction t(conexao);
    {
        // Both joins are outer joins, so rows without a matching post or centre still come back
        // and can be counted.
        db::Statement s(t, QStringLiteral(
            "SELECT A.IDSERVIDOR, A.IDPCCS, C.IDPCCS, U.IDCENTRO "
            "FROM MENSAL A LEFT JOIN CARGOS C ON C.IDCARGO = A.IDCARGO "
            "LEFT JOIN USUARIOS_CENTROS U ON U.IDUSUARIO = ? AND U.IDCENTRO = A.IDCENTRO "
            "WHERE A.MES = ? AND A.ANO = ? ORDER BY A.IDSERVIDOR"));
        s.bind(1, usuario);
        s.bind(2, mes);
        s.bind(3, ano);
        s.execute();
        while (s.next()) {
            ++linhas;
            const QString plano = s.text(3);
            // The centre is tested first, so a row outside is counted only there. Inside, "03"
            // against a post's "05" is changed, "05" against "05" is kept, and an empty plan on
            // the post never overwrites a value.
            if (s.text(4).isEmpty()) ++r.foraDosCentros;
            else if (plano.isEmpty() || plano == s.text(2)) ++r.mantidos;
            else alterar.push_back({s.text(1), plano});
        }
    }
    // Counts every row of the period, including those outside the user's centres.
    if (linhas == 0) {
        r.fim = Resultado::Fim::SemFolha;
        return r;
    }
    db::Statement u(t, QStringLiteral("UPDATE MENSAL SET IDPCCS = ? WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"));
    const int total = int(alterar.size());
    for (int i = 0; i < total; ++i) {
        const Linha& l = alterar[size_t(i)];
        try {
            u.bind(1, l.plano);
            u.bind(2, l.servidor);
            u.bind(3, mes);
            u.bind(4, ano);
            u.execute();
        } catch (const db::DbError& e) {
            // A lost connection is no refusal of the row: the program's error box tells it.
            if (e.kind() == db::ErrorKind::Connection) throw;
            // Undone before the name is read, since that opens its own transaction. A refusal at
            // the third row finds alterados at 2, which is reset because those two changes are
            // gone as well.
            t.rollback();
            r.fim = Resultado::Fim::Recusado;
            r.recusado = l.servidor + QStringLiteral(" - ") + nomeDoServidor(conexao, l.servidor);
            r.alterados = 0;
            return r;
        }
        ++r.alterados;
        // Reports a position starting at 1, before the commit. The callback may be empty.
        if (progresso) progresso(i + 1, total);
    }
    t.commit();
    return r;
}

QString mensagem(const Resultado& r, const QString& mes, const QString& ano) {
    const QString periodo = mes + QLatin1Char('/') + ano;
    switch (r.fim) {
    case Resultado::Fim::FolhaFechada:
        return QStringLiteral("Atenção, procedimento cancelado! Folha ") + periodo + QStringLiteral(" fechada.");
    case Resultado::Fim::SemFolha:
        return QStringLiteral("Atenção, nenhuma folha em ") + periodo + QStringLiteral(".");
    case Resultado::Fim::Recusado:
        return QStringLiteral("Atenção, registro com problema : ") + r.recusado +
               QStringLiteral("\rNenhum registro foi alterado.");
    case Resultado::Fim::Feito:
        break;
    }
    QString m = QStringLiteral("Ajuste realizado com sucesso!\rRegistros alterados: %1\rMantidos como estavam: %2")
                    .arg(r.alterados)
                    .arg(r.mantidos);
    if (r.foraDosCentros > 0)
        m += QStringLiteral("\rFora dos seus centros de custo, não alterados: %1").arg(r.foraDosCentros);
    return m;
}

}  // namespace ajustapccs
