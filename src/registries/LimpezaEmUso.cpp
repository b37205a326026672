/*
 * Works out which cost centres and locations must survive a wipe of their tables, and builds the
 * DELETE that spares them. LeMantidos reads the codes in use within the caller's transaction,
 * minus those the load brings back; its lists then go to LimpezaCentros and LimpezaLocacoes, which
 * only prepare a step for the caller to run, and to frase for the text shown to the clerk. Codes
 * are compared without trailing blanks but kept as stored. The reading has to come before the
 * wipe, because it selects the survivors from the table itself.
 */
#include "registries/LimpezaEmUso.h"

#include <algorithm>

#include "platform/db/Database.h"

namespace cadastros {

namespace {

// The database compares codes with their trailing blanks ignored ('12' and
// '12  ' are one code); so do the sets here.
QString semBrancosFinais(const QString& codigo) {
    qsizetype n = codigo.size();
    while (n > 0 && codigo[n - 1] == u' ') --n;
    return codigo.left(n);
}

// The engine takes a list of at most 1500 values after IN.
constexpr qsizetype kValoresPorLista = 1000;

// Holds a reference to the list of kinds, not a copy, so it may only be built over a list that
// lives as long, such as the static ones below.
struct Tabela {
    const char* nome;
    const char* chave;
    const std::vector<TipoDeUso>& usos;
};

// The codes of `tabela` that a row of its kinds names and that the load does
// not bring back. The rows of `limpa` (a table the same wipe empties) count
// only when their key is one of `ficam`.
QStringList mantidos(db::Transaction& t, const Tabela& tabela, const QSet<QString>& trazidos,
                     const Tabela* limpa = nullptr, const QStringList& ficam = {}) {
    // Gathers every code in use first, then walks the table once in code order. A code that is
    // used but has no row in the table is therefore never returned.
    QSet<QString> usados;
    QSet<QString> ficamSet;
    for (const QString& c : ficam) ficamSet.insert(semBrancosFinais(c));
    for (const TipoDeUso& tipo : tabela.usos) {
        const bool daLimpa = limpa && qstrcmp(tipo.tabela, limpa->nome) == 0;
        // When no row of the other wiped table stays, none of its rows can hold a code in use, so
        // the read is skipped.
        if (daLimpa && ficamSet.isEmpty()) continue;
        for (const char* coluna : tipo.colunas) {
            // One read of each column, whatever the number of codes.
            const QString sql = daLimpa ? QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IS NOT NULL")
                                              .arg(QString::fromLatin1(coluna), QString::fromLatin1(limpa->chave),
                                                   QString::fromLatin1(tipo.tabela))
                                        : QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL")
                                              .arg(QString::fromLatin1(coluna), QString::fromLatin1(tipo.tabela));
            // For the table being wiped, the second column carries the row's own key, which
            // decides whether that row counts; the other kinds need just the code, hence DISTINCT.
            db::Statement s(t, sql);
            s.execute();
            while (s.next())
                if (!daLimpa || ficamSet.contains(semBrancosFinais(s.text(2)))) usados.insert(semBrancosFinais(s.text(1)));
        }
    }
    QStringList r;
    if (usados.isEmpty()) return r;
    db::Statement s(t, QStringLiteral("SELECT %1 FROM %2 ORDER BY %1")
                           .arg(QString::fromLatin1(tabela.chave), QString::fromLatin1(tabela.nome)));
    s.execute();
    while (s.next()) {
        // The comparison uses the trimmed code, but the stored form goes into the result.
        const QString codigo = s.text(1);
        const QString chave = semBrancosFinais(codigo);
        if (usados.contains(chave) && !trazidos.contains(chave)) r << codigo;
    }
    return r;
}

const Tabela& centros() {
    static const Tabela t{"CENTROS", "IDCENTRO", UsosDeCentro()};
    return t;
}

const Tabela& locacoes() {
    static const Tabela t{"LOCACOES", "IDLOCACAO", UsosDeLocacao()};
    return t;
}

// The load's codes get the same trimming as the stored ones; otherwise '12  ' in the load would
// not match '12' in the table, and the row would be kept as well as loaded.
QSet<QString> normaliza(const QSet<QString>& codigos) {
    QSet<QString> r;
    for (const QString& c : codigos) r.insert(semBrancosFinais(c));
    return r;
}

// With nothing to keep, the statement has no WHERE and empties the whole table.
carga::Passo limpeza(const Tabela& tabela, const QStringList& mantidos, const QString& origem) {
    carga::Passo p{QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabela.nome)), {}, origem, true};
    QStringList condicoes;
    // 2500 kept codes make three lists of 1000, 1000 and 500. They must be joined by AND: with OR,
    // a code in one list is absent from the others and would be deleted. The values are appended
    // in the order of their markers, since the binding is by position.
    for (qsizetype i = 0; i < mantidos.size(); i += kValoresPorLista) {
        const QStringList parte = mantidos.mid(i, kValoresPorLista);
        QStringList marcas;
        for (const QString& c : parte) {
            marcas << QStringLiteral("?");
            p.valores.emplace_back(c);
        }
        condicoes << QStringLiteral("%1 NOT IN (%2)").arg(QString::fromLatin1(tabela.chave), marcas.join(QStringLiteral(", ")));
    }
    if (!condicoes.isEmpty()) p.sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    return p;
}

// Shows at most 20 codes: 23 of them give the first 20 and "e mais 3".
QString lista(const QStringList& codigos) {
    QStringList mostrados;
    for (qsizetype i = 0; i < std::min<qsizetype>(codigos.size(), 20); ++i) mostrados << semBrancosFinais(codigos[i]);
    QString r = mostrados.join(QStringLiteral(", "));
    if (codigos.size() > 20) r += QStringLiteral(" e mais %1").arg(codigos.size() - 20);
    return r;
}

}  // namespace

const std::vector<TipoDeUso>& UsosDeCentro() {
    static const std::vector<TipoDeUso> tipos = {
        {"MENSAL", {"IDCENTRO"}, "folha de servidor", "folhas de servidores"},
        {"LOCACOES", {"IDCENTRO", "IDCENTROCONTRATO", "IDCENTROCOMISSAO"}, "locação", "locações"},
        {"GCENTROS", {"IDCENTRO"}, "grupo de centros de custo", "grupos de centros de custo"}};
    return tipos;
}

const std::vector<TipoDeUso>& UsosDeLocacao() {
    static const std::vector<TipoDeUso> tipos = {
        {"MENSAL", {"IDLOCACAO"}, "folha de servidor", "folhas de servidores"}};
    return tipos;
}

QString MantidosEmUso::frase() const {
    QStringList partes;
    if (!centros.isEmpty()) partes << QStringLiteral("centros de custo ") + lista(centros);
    if (!locacoes.isEmpty()) partes << QStringLiteral("locações ") + lista(locacoes);
    if (partes.isEmpty()) return {};
    return QStringLiteral("mantidos por estarem em uso: ") + partes.join(QStringLiteral("; "));
}

// Only the first letter changes, and an empty phrase stays empty.
QString MantidosEmUso::fraseInicial() const {
    const QString f = frase();
    return f.left(1).toUpper() + f.mid(1);
}

// Locations are settled first because the centres depend on the result. Say both tables are wiped
// and the load brings back neither location 0004 nor 0005: if a period row names 0004, it stays
// and so keeps its centres, while an unused 0005 goes and keeps none. When locations are not being
// wiped, each of their rows counts towards the centres. A table whose set is absent gets an empty
// list, which here means it was not examined, not that nothing in it is used.
MantidosEmUso LeMantidos(db::Transaction& t, const std::optional<QSet<QString>>& centrosTrazidos,
                         const std::optional<QSet<QString>>& locacoesTrazidas) {
    MantidosEmUso m;
    if (locacoesTrazidas) m.locacoes = mantidos(t, locacoes(), normaliza(*locacoesTrazidas));
    if (centrosTrazidos) {
        if (locacoesTrazidas) m.centros = mantidos(t, centros(), normaliza(*centrosTrazidos), &locacoes(), m.locacoes);
        else m.centros = mantidos(t, centros(), normaliza(*centrosTrazidos));
    }
    return m;
}

carga::Passo LimpezaCentros(const QStringList& mantidos, const QString& origem) {
    return limpeza(centros(), mantidos, origem);
}

carga::Passo LimpezaLocacoes(const QStringList& mantidos, const QString& origem) {
    return limpeza(locacoes(), mantidos, origem);
}

}  // namespace cadastros
