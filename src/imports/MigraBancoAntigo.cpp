/*
 * Plans the replacement of a payroll database's contents from an older one. The copied tables are
 * read from the source first, and a table that cannot be read ends the planning there. Each copied
 * table then gets a deletion and an insertion in the plan, and after them the user tables outside
 * the kept list get a deletion alone. The file-based entry point opens the source session and both
 * transactions, then hands them to the planner.
 */
#include "imports/MigraBancoAntigo.h"

#include <algorithm>

#include "imports/BancoAntigo.h"

namespace migracao {

QString ArquivoBancoAntigo() { return QStringLiteral("FOLHAAntiga.FDB"); }

// Tables the final emptying pass skips; a user table of the target not named here loses its rows.
// The copied tables must be listed too, since their deletion is already planned together with
// their insertion. Names are compared case-sensitively.
const QStringList& TabelasMantidas() {
    // OPCOES, like ORGAO, is a settings row (the hosted payslip script reads it).
    static const QStringList t = {
        QStringLiteral("USUARIOS"),       QStringLiteral("USUARIOS_ACESSOS"),  QStringLiteral("EVENTOS"),
        QStringLiteral("EVENTOS_BASE"),   QStringLiteral("EVENTOS_BASEFIXA"),  QStringLiteral("EVENTOS_DESCONTO"),
        QStringLiteral("EVENTOS_PERCENTUAL"), QStringLiteral("BANCOS"),        QStringLiteral("INSS"),
        QStringLiteral("IRRF"),           QStringLiteral("RPPS"),              QStringLiteral("SFAMILIA_INSS"),
        QStringLiteral("SFAMILIA_RPPS"),  QStringLiteral("BASE_FIXA"),         QStringLiteral("FIXAS"),
        QStringLiteral("ORGAO"),          QStringLiteral("OPCOES"),
    };
    return t;
}

const std::vector<TabelaCopiada>& TabelasCopiadas() {
    // The closing numbers are positions in the column list that hold event codes, so reordering
    // columns means renumbering them. An empty column list takes the target table's own columns,
    // and empty positions exempt the table from the system-event filter, as for BANCOS.
    static const std::vector<TabelaCopiada> t = {
        {QStringLiteral("EVENTOS"), QStringLiteral("E V E N T O S"),
         {QStringLiteral("IDEVENTO"), QStringLiteral("EVENTO"), QStringLiteral("TIPO"), QStringLiteral("CONSIGNADO"),
          QStringLiteral("CONSIGNAVEL"), QStringLiteral("DEDUZCONSIG"), QStringLiteral("AUTOMATICO"),
          QStringLiteral("DIGITADO"), QStringLiteral("ULTIMO"), QStringLiteral("PRAZADO"), QStringLiteral("PRIORIDADE"),
          QStringLiteral("VINCULACAO_DIRF"), QStringLiteral("TIRASEFIP"), QStringLiteral("TRANSPARENCIA")},
         {0}},
        {QStringLiteral("EVENTOS_BASE"), QStringLiteral("E V E N T O S  B A S E"),
         {QStringLiteral("IDEVENTO"), QStringLiteral("IDEVENTO_BASE")}, {0, 1}},
        {QStringLiteral("EVENTOS_BASEFIXA"), QStringLiteral("E V E N T O S  B A S E F I X A"),
         {QStringLiteral("IDEVENTO"), QStringLiteral("IDBASE_FIXA")}, {0, 1}},
        {QStringLiteral("EVENTOS_DESCONTO"), QStringLiteral("E V E N T O S  D E S C O N T O"),
         {QStringLiteral("IDEVENTO"), QStringLiteral("IDEVENTO_DESCONTO")}, {0, 1}},
        {QStringLiteral("EVENTOS_PERCENTUAL"), QStringLiteral("E V E N T O S  P E R C E N T U A L"),
         {QStringLiteral("IDEVENTO"), QStringLiteral("IDPERCENTUAL"), QStringLiteral("D_DATA"),
          QStringLiteral("N_PERCENTUAL")},
         {0}},
        {QStringLiteral("BANCOS"), QStringLiteral("B A N C O S"), {}, {}},
    };
    return t;
}

Plano PlanejaMigracao(db::Transaction& origem, db::Transaction& destino, bool soEventosSistema,
                      const QStringList& eventosSistema) {
    Plano plano;
    // Every source table is read before anything is planned: a key column the
    // older database lacks refuses the whole migration with an empty plan.
    std::vector<QStringList> colunas;
    std::vector<LeituraOrigem> lidas;
    for (const TabelaCopiada& c : TabelasCopiadas()) {
        colunas.push_back(c.colunas.isEmpty() ? ColunasDe(destino, c.tabela) : c.colunas);
        // The key comes from the target, so the source is held to the key the rows will have once
        // inserted.
        const QStringList chave = ChavePrimaria(destino, c.tabela);
        lidas.push_back(LeOrigem(origem, c.tabela, colunas.back(), chave, chave, chave));
        if (lidas.back().impedimento) {
            plano.impedimento = lidas.back().impedimento;
            return plano;
        }
    }
    for (size_t i = 0; i < TabelasCopiadas().size(); ++i) {
        const TabelaCopiada& c = TabelasCopiadas()[i];
        LeituraOrigem& lida = lidas[i];
        // A row stays only if every marked code is a system event. With "001" alone in the list,
        // an EVENTOS_BASE row "001", "900" is dropped because of its second code. An empty list
        // drops all rows of the filtered tables, yet their deletion is still planned.
        if (soEventosSistema && !c.deSistema.empty()) {
            std::erase_if(lida.linhas, [&](const LinhaOrigem& l) {
                return std::any_of(c.deSistema.begin(), c.deSistema.end(), [&](int p) {
                    return !eventosSistema.contains(db::toText(l.valores[size_t(p)]).trimmed());
                });
            });
        }
        PlanejaExclusao(destino, plano, c.tabela, c.rotulo, false);
        // The rows are moved out, so lida.linhas must not be read after this call.
        PlanejaInsercao(destino, plano, c.tabela, c.rotulo, colunas[i], std::move(lida.linhas), Conversao::Tipada, lida.ausentes);
    }
    QStringList resto;
    for (const QString& t : TabelasDoUsuario(destino))
        if (!TabelasMantidas().contains(t)) resto << t;
    // The order is worked out from the target's foreign keys, not from the order in which the
    // tables were listed.
    for (const QString& t : OrdemDeEsvaziar(resto, ChavesEstrangeiras(destino)))
        PlanejaExclusao(destino, plano, t, t, true);
    return plano;
}

Plano PlanejaMigracaoDoArquivo(std::unique_ptr<db::Connection>& conexao, const QString& arquivo, const QString& usuario,
                               const QString& senha, db::Connection& destino, bool soEventosSistema,
                               const QStringList& eventosSistema) {
    // Declared before the transactions so that it is destroyed after them: both end while the
    // source session still exists.
    importacao::SessaoOrigem origem(conexao, arquivo, usuario, senha);
    db::TransactionOptions leitura;
    leitura.readOnly = true;
    db::Transaction to(origem.conexao(), leitura);
    // One snapshot of the program's database: the counts shown and the rows the write compares agree.
    db::Transaction td(destino, db::snapshotRead());
    return PlanejaMigracao(to, td, soEventosSistema, eventosSistema);
}

QString MensagemMigracaoConcluida() {
    return QStringLiteral("Migração realizada com sucesso!\r"
                          "Dê novamente aos usuários os seus Centros de Custos em \"Usuários\".");
}

}  // namespace migracao
