#pragma once
// The loads that rebuild the cost centres or the locations empty the table
// first. A code that period rows (of any period), a location or a group of
// centres still name, and that the load does not bring back, stays: deleted,
// it would leave those rows pointing at nothing, as the registries' own
// delete refuses to. A code the load brings back is replaced by the loaded
// row. "In use" reads the same kinds of rows as that refusal.
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/dataset/CargaValidada.h"
#include "registries/EmUso.h"

namespace db {
class Transaction;
}

namespace cadastros {

// What names a cost centre: period rows, a location's three centre columns
// (one for each kind of staff), groups of centres.
const std::vector<TipoDeUso>& UsosDeCentro();
// What names a location: period rows.
const std::vector<TipoDeUso>& UsosDeLocacao();

// The codes a wipe keeps, in code order, as stored.
struct MantidosEmUso {
    QStringList centros, locacoes;
    bool vazio() const { return centros.isEmpty() && locacoes.isEmpty(); }
    // "mantidos por estarem em uso: centros de custo 0003, 0009; locações 0004"; empty when none.
    QString frase() const;
    // The same, as a sentence of its own: "Mantidos por estarem em uso: …".
    QString fraseInicial() const;
};

// The codes of a load's rows (`codigo` reads one), as LeMantidos takes them.
template <class Itens, class Codigo>
QSet<QString> CodigosTrazidos(const Itens& itens, Codigo codigo) {
    QSet<QString> r;
    for (const auto& x : itens) r.insert(codigo(x));
    return r;
}

// What a wipe of CENTROS (when `centrosTrazidos` is given: the codes the load
// writes back) and of LOCACOES (`locacoesTrazidas`) keeps, read in `t`. When
// both are wiped, a location that goes no longer keeps its centres.
MantidosEmUso LeMantidos(db::Transaction& t, const std::optional<QSet<QString>>& centrosTrazidos,
                         const std::optional<QSet<QString>>& locacoesTrazidas);

// The wipe of CENTROS or LOCACOES that leaves `mantidos` in place, counting
// the rows it deletes; `origem` names it if the database refuses it.
carga::Passo LimpezaCentros(const QStringList& mantidos, const QString& origem);
carga::Passo LimpezaLocacoes(const QStringList& mantidos, const QString& origem);

}  // namespace cadastros
