#pragma once
// What still names a registry row that the clerk asks to delete. The tables
// declare no reference between them, so a cost centre or a location deleted
// while period rows, locations or groups still carry its code would leave
// those rows pointing at nothing: the per-group outputs and the reports by a
// range of centres then lose the employees without a word.
#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Connection;
}

namespace cadastros {

// One kind of row that may name the code: its table, the columns that hold
// the code (a row counts once however many of them do; for ContaUsosDaChave,
// the columns of the key in order) and its words.
struct TipoDeUso {
    const char* tabela;
    std::vector<const char*> colunas;
    const char* singular;   // "folha de servidor"
    const char* plural;     // "folhas de servidores"
};

struct Uso {
    const TipoDeUso* tipo = nullptr;
    qint64 linhas = 0;
};

// The kinds that name the row, with how many rows each, in the order given;
// kinds with no row are left out. The code is bound and compared by the
// database, so '12' and '12  ' are the same code. One read-only transaction.
std::vector<Uso> ContaUsos(db::Connection& conn, const std::vector<TipoDeUso>& tipos, const QString& codigo);

// "Atenção, o centro de custo 0003 está em uso em 41 folhas de servidores e
// 2 locações; nada foi excluído."; empty when nothing names it. oQue names the
// row with its article ("o centro de custo", "a locação").
QString RecusaExclusao(const QString& oQue, const QString& codigo, const std::vector<Uso>& usos);

// Each kind with its count as the clerk reads a list, the last joined by "e":
// "2 folhas de servidores, 1 locação e 2 grupos de centros de custo".
QString ListaDeUsos(const std::vector<Uso>& usos);

// The rows that name a secretariat: the locations under it.
const std::vector<TipoDeUso>& UsosDeSecretaria();

// ---- a key of several columns
// As ContaUsos, for a row whose key is several columns (a period is MES and
// ANO): a row of a kind counts when each of the kind's columns holds the value
// at the same place in chave.
std::vector<Uso> ContaUsosDaChave(db::Connection& conn, const std::vector<TipoDeUso>& tipos, const QStringList& chave);

// What a payroll period holds: its period rows and its events, by MES and ANO.
// Deleting the period would leave both without the row that dates them and
// says whether the period is open.
const std::vector<TipoDeUso>& UsosDeFolha();

// "Atenção, a folha 03/2019 tem 30 servidores e 213 lançamentos; nada foi
// excluído."; empty when the period holds nothing.
QString RecusaExclusaoDaFolha(const QString& mes, const QString& ano, const std::vector<Uso>& usos);

}  // namespace cadastros
