/*
 * Counts, kind by kind, the rows that still name a registry row, and words a refusal from those
 * counts. A list of kinds goes into ContaUsos or ContaUsosDaChave, which differ only in how the
 * shared helper joins the column conditions; the counts that come out feed ListaDeUsos by way of
 * one of the two refusal functions. No counts give an empty text, which is how a caller learns
 * that no listed row is in the way.
 */
#include "registries/EmUso.h"

#include <QStringList>
#include <stdexcept>
#include <string>

#include "platform/db/Database.h"
#include "platform/text/NumberFormat.h"

namespace cadastros {

namespace {

// Each kind's rows whose columns, joined by `juncao`, hold the bound values:
// column i takes valores[i], or the one value when only one is given. One
// read-only transaction for every kind.
std::vector<Uso> conta(db::Connection& conn, const std::vector<TipoDeUso>& tipos, const QString& juncao,
                       const QStringList& valores) {
    std::vector<Uso> usos;
    db::Transaction t(conn, {.readOnly = true});
    for (const TipoDeUso& tipo : tipos) {
        // One value fits any number of columns; several must pair off with the columns one to one,
        // or a marker would be left without its value.
        if (valores.size() != 1 && valores.size() != qsizetype(tipo.colunas.size()))
            throw std::logic_error(std::string("key values do not match the columns of ") + tipo.tabela);
        // With one code, a kind of two columns A and B gives "X.A = :V0 OR X.B = :V0", a single
        // marker used twice; the key 03, 2019 over MES and ANO gives "X.MES = :V0 AND X.ANO =
        // :V1".
        QStringList condicoes;
        for (size_t i = 0; i < tipo.colunas.size(); ++i)
            condicoes << QStringLiteral("X.%1 = :V%2")
                             .arg(QString::fromLatin1(tipo.colunas[i]))
                             .arg(valores.size() == 1 ? 0 : i);
        db::Statement s(t, QStringLiteral("SELECT COUNT(*) FROM %1 X WHERE %2")
                               .arg(QString::fromLatin1(tipo.tabela), condicoes.join(juncao)));
        for (qsizetype i = 0; i < valores.size(); ++i) s.bind(QStringLiteral("V%1").arg(i), valores[i]);
        s.execute();
        const qint64 n = s.next() ? s.integer(1) : 0;
        // The result points into the caller's list of kinds, so that list must outlive it; the
        // lists in this module are static for that reason.
        if (n > 0) usos.push_back({&tipo, n});
    }
    t.commit();
    return usos;
}

}  // namespace

std::vector<Uso> ContaUsos(db::Connection& conn, const std::vector<TipoDeUso>& tipos, const QString& codigo) {
    return conta(conn, tipos, QStringLiteral(" OR "), {codigo});
}

std::vector<Uso> ContaUsosDaChave(db::Connection& conn, const std::vector<TipoDeUso>& tipos, const QStringList& chave) {
    return conta(conn, tipos, QStringLiteral(" AND "), chave);
}

QString ListaDeUsos(const std::vector<Uso>& usos) {
    QStringList partes;
    for (const Uso& u : usos)
        partes << numfmt::formatMask(Decimal::fromInt(u.linhas), u"###,###,##0") + QLatin1Char(' ') +
                      QString::fromUtf8(u.linhas == 1 ? u.tipo->singular : u.tipo->plural);
    if (partes.isEmpty()) return {};
    // The last part is taken off first so that it alone gets the "e": three parts read "a, b e c",
    // two read "a e b", and one stands by itself.
    QString lista = partes.takeLast();
    if (!partes.isEmpty()) lista = partes.join(QStringLiteral(", ")) + QStringLiteral(" e ") + lista;
    return lista;
}

QString RecusaExclusao(const QString& oQue, const QString& codigo, const std::vector<Uso>& usos) {
    if (usos.empty()) return {};
    return QStringLiteral("Atenção, %1 %2 está em uso em %3; nada foi excluído.").arg(oQue, codigo, ListaDeUsos(usos));
}

const std::vector<TipoDeUso>& UsosDeSecretaria() {
    static const std::vector<TipoDeUso> tipos = {{"LOCACOES", {"IDSECRETARIA"}, "locação", "locações"}};
    return tipos;
}

const std::vector<TipoDeUso>& UsosDeFolha() {
    static const std::vector<TipoDeUso> tipos = {{"MENSAL", {"MES", "ANO"}, "servidor", "servidores"},
                                                 {"FINANCEIRO", {"MES", "ANO"}, "lançamento", "lançamentos"}};
    return tipos;
}

QString RecusaExclusaoDaFolha(const QString& mes, const QString& ano, const std::vector<Uso>& usos) {
    if (usos.empty()) return {};
    return QStringLiteral("Atenção, a folha %1/%2 tem %3; nada foi excluído.").arg(mes, ano, ListaDeUsos(usos));
}

}  // namespace cadastros
