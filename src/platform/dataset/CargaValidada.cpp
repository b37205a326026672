/*
 * Runs a prepared list of SQL steps as one unit and words the outcome for the user. ExecutaPlano
 * executes the steps and stops at the first database error; its connection overload commits or
 * rolls back the whole. Retrato keeps a digest of the rows seen at checking time, and
 * ExecutaConferido compares it inside the writing transaction before any step runs. The remaining
 * functions turn refusals, failures and changed parts into messages, with a carriage return
 * between lines.
 */
#include "platform/dataset/CargaValidada.h"

#include <QCryptographicHash>
#include <algorithm>
#include <map>
#include <memory>

namespace carga {

QString TextoRecusa(const Recusa& r) {
    QString onde;
    if (r.linha > 0) onde = QStringLiteral("Linha %1").arg(r.linha);
    else if (!r.chave.isEmpty()) onde = QStringLiteral("Registro %1").arg(r.chave);
    if (!r.coluna.isEmpty()) onde += (onde.isEmpty() ? QStringLiteral("Coluna ") : QStringLiteral(", coluna ")) + r.coluna;
    return onde.isEmpty() ? r.motivo : onde + QStringLiteral(": ") + r.motivo;
}

// A limit of 0 or less shows everything. With 12 refusals and a limit of 10, ten are listed and
// the last line reads "e mais 2".
QString MensagemRecusas(const QString& cabecalho, const std::vector<Recusa>& recusas, int limite) {
    QStringList linhas;
    if (!cabecalho.isEmpty()) linhas << cabecalho;
    const int n = static_cast<int>(recusas.size());
    const int mostradas = limite > 0 ? std::min(n, limite) : n;
    for (int i = 0; i < mostradas; ++i) linhas << TextoRecusa(recusas[static_cast<size_t>(i)]);
    if (n > mostradas) linhas << QStringLiteral("e mais %1").arg(n - mostradas);
    return linhas.join(QLatin1Char('\r'));
}

bool ResultadoPlano::emUso() const {
    return !ok && (tipo == db::ErrorKind::LockConflict || tipo == db::ErrorKind::LockTimeout);
}

// A text in alteracao wins over the generic one, because ExecutaConferido puts a complete message
// there and no step has failed.
QString ResultadoPlano::mensagem() const {
    if (ok) return {};
    if (!alteracao.isEmpty()) return alteracao;
    QString s = QStringLiteral("Atenção, procedimento cancelado! Nada foi gravado.");
    if (!origem.isEmpty()) s += QLatin1Char('\r') + origem;
    // The engine's words for a held row ("deadlock - update conflicts ...")
    // tell the clerk nothing; the kind does, as the payroll run says it.
    if (emUso()) return s + QStringLiteral("\rMotivo: registro em uso em outra estação.\rDetalhe: ") + motivo;
    return s + QStringLiteral("\rMotivo: ") + motivo;
}

// Neither commits nor rolls back: the caller owns the transaction and must undo it when ok is
// false, since earlier steps may already have written. Only db::DbError becomes a result; other
// exceptions pass through.
ResultadoPlano ExecutaPlano(db::Transaction& t, const Plano& plano, const std::function<void(int, int)>& progresso) {
    ResultadoPlano r;
    std::map<QString, std::unique_ptr<db::Statement>> preparados;
    const int total = static_cast<int>(plano.passos.size());
    r.afetadas.reserve(plano.passos.size());
    // Steps of one statement usually share its text: the last one is taken
    // again without a lookup by text.
    const QChar* ultimoTexto = nullptr;
    qsizetype ultimoTamanho = -1;
    db::Statement* ultimo = nullptr;
    for (const Passo& p : plano.passos) {
        try {
            // Equal address and length mean equal text, because plano keeps its strings alive
            // during the loop. The same text in another buffer misses here but is found in the map
            // by content, so it is still prepared only once.
            if (!ultimo || p.sql.constData() != ultimoTexto || p.sql.size() != ultimoTamanho) {
                std::unique_ptr<db::Statement>& novo = preparados[p.sql];
                if (!novo) novo = std::make_unique<db::Statement>(t, p.sql);
                ultimo = novo.get();
                ultimoTexto = p.sql.constData();
                ultimoTamanho = p.sql.size();
            }
            db::Statement* s = ultimo;
            // Numbering runs on across both lists: with 2 valores and 3 emprestados, the first
            // take parameters 1 and 2 and the others 3 to 5.
            int posicao = 0;
            for (const db::Value& v : p.valores) s->bind(++posicao, v);
            for (const db::Value& v : p.emprestados) s->bind(++posicao, v);
            s->execute();
            // A step that does not count rows still adds a 0, so that afetadas has the same
            // indexes as plano.passos.
            r.afetadas.push_back(p.contaLinhas ? s->affected() : 0);
        } catch (const db::DbError& e) {
            r.ok = false;
            r.origem = p.origem;
            r.motivo = e.message();
            r.tipo = e.kind();
            // The counts are dropped because the caller is to undo those steps; executados keeps
            // the number that ran before the failure.
            r.afetadas.clear();
            return r;
        }
        ++r.executados;
        if (progresso) progresso(r.executados, total);
    }
    return r;
}

ResultadoPlano ExecutaPlano(db::Connection& conn, const Plano& plano, const std::function<void(int, int)>& progresso) {
    db::Transaction t(conn);
    ResultadoPlano r = ExecutaPlano(t, plano, progresso);
    if (r.ok) t.commit();
    else t.rollback();
    return r;
}

namespace {

// In Firebird, RDB$RECORD_VERSION is the number of the transaction that wrote the row, so an
// update changes a number and an insert or delete changes the length of the list. The digest
// therefore shows a change without reading the columns.
QByteArray resumo(db::Transaction& t, const Recorte& r) {
    QString sql = QStringLiteral("SELECT RDB$RECORD_VERSION FROM ") + r.tabela;
    if (!r.filtro.isEmpty()) sql += QStringLiteral(" WHERE ") + r.filtro;
    db::Statement s(t, sql);
    for (size_t i = 0; i < r.valores.size(); ++i) s.bind(static_cast<int>(i) + 1, r.valores[i]);
    s.execute();
    std::vector<qint64> versoes;
    while (s.next()) versoes.push_back(s.integer(1));
    // Several rows may share a number (one transaction wrote them): the
    // numbers are compared as a sorted list, their count with them.
    std::sort(versoes.begin(), versoes.end());
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(QByteArrayView(reinterpret_cast<const char*>(versoes.data()),
                             static_cast<qsizetype>(versoes.size() * sizeof(qint64))));
    return h.result();
}

}  // namespace

void Retrato::inclui(db::Transaction& t, Recorte recorte) {
    // The digest is taken before recorte is moved into the list; the other way round it would read
    // an emptied object.
    QByteArray r = resumo(t, recorte);
    partes.push_back({std::move(recorte), std::move(r)});
}

// Several parts may share a name. Once it is listed, the others with that name are not queried
// again, so each name appears once.
QStringList Retrato::alterados(db::Transaction& t) const {
    QStringList nomes;
    for (const Parte& p : partes)
        if (!nomes.contains(p.recorte.nome) && resumo(t, p.recorte) != p.resumo) nomes << p.recorte.nome;
    return nomes;
}

ResultadoPlano ExecutaConferido(db::Connection& conn, const Plano& plano, const Retrato& conferido,
                                const std::function<QString(const QStringList&)>& alterado,
                                const std::function<void(int, int)>& progresso) {
    // In a snapshot the comparison and the steps see the same state of the database. If another
    // station commits a change to a row after this point, Firebird refuses to update that row with
    // a conflict, which ExecutaPlano returns as a failure.
    db::Transaction t(conn, {.snapshot = true});
    if (const QStringList mudou = conferido.alterados(t); !mudou.isEmpty()) {
        ResultadoPlano r;
        r.ok = false;
        r.alteracao = alterado(mudou);
        return r;
    }
    ResultadoPlano r = ExecutaPlano(t, plano, progresso);
    if (r.ok) t.commit();
    else t.rollback();
    return r;
}

// With a limit of 3, five names give "a, b, c e mais 2" and three give "a, b e c". An empty list
// gives an empty string through value(0).
QString Enumera(const QStringList& nomes, int limite) {
    if (nomes.size() > limite)
        return nomes.mid(0, limite).join(QStringLiteral(", ")) + QStringLiteral(" e mais %1").arg(nomes.size() - limite);
    if (nomes.size() <= 1) return nomes.value(0);
    return nomes.mid(0, nomes.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + nomes.back();
}

// Parts are expected as plural phrases with their article, since the sentence says "foram". "as
// rubricas" alone gives "As rubricas foram alteradas"; together with "os eventos" it becomes
// "alterados". The gender test reads the original parts, so the capital put on the joined text
// does not affect it.
QString MensagemAlterados(const QStringList& partes, const QString& conferencia) {
    QString q = Enumera(partes);
    if (!q.isEmpty()) q[0] = q[0].toUpper();
    // Feminine only when every part is.
    const bool femininas = !partes.isEmpty() && std::all_of(partes.begin(), partes.end(), [](const QString& p) {
        return p.startsWith(QLatin1String("as "));
    });
    // The three texts go in with one arg call, so a percent sign inside a name is not taken for a
    // placeholder.
    return QStringLiteral("Atenção, procedimento cancelado! %1 foram %2 em outra estação depois da conferência %3."
                          " Nada foi alterado.")
        .arg(q, femininas ? QStringLiteral("alteradas") : QStringLiteral("alterados"), conferencia);
}

// The second text continues the sentence after "depois da conferência", so it carries the request
// to import again without a final full stop.
QString MensagemArquivoAlterado(const QString& quem) {
    return MensagemAlterados({quem}, QStringLiteral("do arquivo; importe-o novamente"));
}

}  // namespace carga
