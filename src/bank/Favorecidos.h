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
// The same inside the caller's transaction: a run of several groups reads
// them all from one snapshot, so an employee moved between two groups by
// another station meanwhile is paid once, in the group he was in.
std::vector<Favorecido> LeFavorecidos(db::Transaction& t, const QString& mes, const QString& ano,
                                      const QString& codigoBanco, const Filtro& filtro, Ordem ordem = Ordem::Matricula);

// The payroll figures' net as a payee row.
Favorecido DeLiquido(folha::Liquido&& liquido);

// The locations or cost centres that have a period row, by code as the
// database compares codes ('12' and '12  ' are one group, under '12'). The
// rows with no code (NULL or blanks) are a group of their own, code "" and
// name kSemLocacao or kSemCentro; a code no registry row holds keeps its code
// with the name kNaoCadastrada. Every period row is in exactly one group.
struct Grupo {
    QString codigo;
    QString nome;
};
inline const QString kSemLocacao = QStringLiteral("SEM LOCAÇÃO");
inline const QString kSemCentro = QStringLiteral("SEM CENTRO DE CUSTO");
inline const QString kNaoCadastrada = QStringLiteral("NÃO CADASTRADA");
enum class TipoGrupo { Locacao, Centro };
std::vector<Grupo> LeGrupos(db::Connection& conn, const QString& mes, const QString& ano, TipoGrupo tipo);
std::vector<Grupo> LeGrupos(db::Transaction& t, const QString& mes, const QString& ano, TipoGrupo tipo);

// A run of one file per location or cost centre: every group of the period
// with its payees, all read from one snapshot. Each payee of the unfiltered
// list is in exactly one group.
struct PagamentoGrupo {
    Grupo grupo;
    std::vector<Favorecido> favorecidos;
};
std::vector<PagamentoGrupo> LeFavorecidosPorGrupo(db::Connection& conn, const QString& mes, const QString& ano,
                                                  const QString& codigoBanco, TipoGrupo tipo);

// How storing the agreement's last file number ended.
struct GravacaoNSA {
    enum class Fim {
        Gravado,       // stored
        Mudou,         // another station stored a number since it was read: nothing stored
        SemConvenio,   // no agreement has that code (any more)
        EmUso,         // another station held the agreement's row for the whole wait: nothing stored
    };
    Fim fim = Fim::Gravado;
    std::optional<qint64> guardado;   // Mudou: the number stored now (none: empty)
    QString detalhe;                  // EmUso: the engine's words
};
// Stores `nsa` as the agreement's last file number only where the stored one
// is still `lido`, the number the form read (none: empty). Otherwise two
// stations that were offered the same number would put the file number back
// and the next file would repeat one already sent. A lower number stored on
// purpose passes when no one changed it meanwhile. Another station saving
// the agreement (any column) holds its row: the store is tried again while
// the number is unchanged, for up to `esperaSegundos` (at least 1;
// TempoEsperaBloqueio), then gives up with EmUso.
GravacaoNSA GravaNSA(db::Connection& conn, const QString& codigoConvenio, std::optional<qint64> lido, qint64 nsa,
                     int esperaSegundos);

}  // namespace remessa
