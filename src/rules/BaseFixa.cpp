/*
 * Turns the dated row of a fixed base into its amount with two decimals; blank codes and invalid
 * dates stop here, because linhaVigente throws on an empty owner code.
 */
#include "rules/BaseFixa.h"

#include "platform/db/Database.h"
#include "rules/TabelaVigente.h"

namespace regras {

std::optional<Decimal> ValorBaseFixaVigente(db::Connection& conexao, const QString& idBaseFixa, const QDate& data) {
    if (idBaseFixa.isEmpty() || !data.isValid()) return std::nullopt;
    const std::optional<LinhaTabela> linha = linhaVigente(conexao, TabelaDatada::Fixas, data, idBaseFixa);
    if (!linha) return std::nullopt;
    return linha->decimal(QStringLiteral("N_VALOR")).rescaled(2);
}

}  // namespace regras
