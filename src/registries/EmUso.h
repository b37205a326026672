#pragma once
// What still names a registry row that the clerk asks to delete. The tables
// declare no reference between them, so a cost centre or a location deleted
// while period rows, locations or groups still carry its code would leave
// those rows pointing at nothing: the per-group outputs and the reports by a
// range of centres then lose the employees without a word.
#include <QString>
#include <vector>

namespace db {
class Connection;
}

namespace cadastros {

// One kind of row that may name the code: its table, the columns that hold
// the code (a row counts once however many of them do) and its words.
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

}  // namespace cadastros
