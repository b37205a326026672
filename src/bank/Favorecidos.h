#pragma once
// What the remittance forms read and store: the chosen agreement, the payees
// of the period at the agreement's bank (all of them, or one cost centre,
// location, employee or group of employees), the period's locations and cost
// centres, and the agreement's last file number. Every value is bound.
#include <optional>
#include <vector>

#include "bank/Remessa.h"
#include "platform/db/Database.h"

namespace folha {
struct Liquido;
}

namespace remessa {

// The kinds of filter, by the digit the letter reads from L_Filtro.
enum class TipoFiltro { Nenhum = 0, Centro = 1, Locacao = 2, Matricula = 3, Grupo = 4 };

struct Filtro {
    TipoFiltro tipo = TipoFiltro::Nenhum;
    QString codigo;
};

enum class Ordem {
    Matricula,   // the files and the grid
    Nome,        // the authorisation letter
};

std::optional<Convenio> LeConvenio(db::Connection& conn, const QString& codigo);

// The payees, from the payroll figures: period rows of MES/ANO with a
// positive net, ATIVO, an account and an agency, at the bank `codigoBanco`
// ("001": BANCOS.IDBANCO "00001").
std::vector<Favorecido> LeFavorecidos(db::Connection& conn, const QString& mes, const QString& ano,
                                      const QString& codigoBanco, const Filtro& filtro, Ordem ordem = Ordem::Matricula);

// The payroll figures' net as a payee row.
Favorecido DeLiquido(folha::Liquido&& liquido);

// The locations or cost centres that have a period row, by code.
struct Grupo {
    QString codigo;
    QString nome;
};
enum class TipoGrupo { Locacao, Centro };
std::vector<Grupo> LeGrupos(db::Connection& conn, const QString& mes, const QString& ano, TipoGrupo tipo);

// Stores `nsa` as the agreement's last file number; false when no agreement has that code.
bool GravaNSA(db::Connection& conn, const QString& codigoConvenio, qint64 nsa);

}  // namespace remessa
