#pragma once
// The migration from an older database of this system ("Migrando Dados -
// 2017"): the events with their four link tables and the banks are copied
// from it; every other table of the program's database is emptied, except the
// users with their menu rights, the legal tables, the fixed bases, the
// organisation and the settings row the hosted payslip script reads.
#include <QString>
#include <QStringList>
#include <memory>

#include "imports/Migracao.h"

namespace migracao {

// The older database's file, in the start-up folder.
QString ArquivoBancoAntigo();   // "FOLHAAntiga.FDB"

// The tables the migration leaves as they are.
const QStringList& TabelasMantidas();

// The tables copied, in their order, each with its progress label.
struct TabelaCopiada {
    QString tabela;
    QString rotulo;
    QStringList colunas;          // empty: every column of the program's own table
    // With "Só Eventos Automáticos": the columns (by position) whose value
    // must be one of the system event codes for the row to be copied.
    std::vector<int> deSistema;
};
const std::vector<TabelaCopiada>& TabelasCopiadas();

// The dry run. `origem` reads the older database, `destino` the program's
// (nothing is written through either). soEventosSistema: only the rows whose
// event codes are among `eventosSistema` (banks always in full).
Plano PlanejaMigracao(db::Transaction& origem, db::Transaction& destino, bool soEventosSistema,
                      const QStringList& eventosSistema);

// The same, reading `arquivo` attached on `conexao` (one of the main data
// module's extra connections) for the dry run only: it is closed before this
// returns. Throws importacao::OrigemIndisponivel when it cannot be opened.
Plano PlanejaMigracaoDoArquivo(std::unique_ptr<db::Connection>& conexao, const QString& arquivo, const QString& usuario,
                               const QString& senha, db::Connection& destino, bool soEventosSistema,
                               const QStringList& eventosSistema);

// "Migração realizada com sucesso!" and the reminder about the cost centres.
QString MensagemMigracaoConcluida();

}  // namespace migracao
