// The migration from an older database of this system, on real files: what
// it copies and empties, what the dry run says and leaves alone, and the
// refusals that change nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "imports/BancoAntigo.h"
#include "imports/MigraBancoAntigo.h"
#include "imports/Migracao.h"
#include "support/fixtures/EstruturaAnterior.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/FontesMigracao.h"

namespace test_MigraBancoAntigo {
namespace {

// Decodes the literal as UTF-8, so accented text such as "SÓ NO NOVO" compares equal to what the
// database returns.
QString L(const char* s) { return QString::fromUtf8(s); }

// Counts every user table inside one transaction and keys the result by table name. Two such maps
// compare with ==, so a table that appears, vanishes or changes its count makes them differ.
std::map<QString, qint64> contagens(db::Connection& c) {
    db::Transaction t(c);
    std::map<QString, qint64> r;
    for (const QString& tabela : migracao::TabelasDoUsuario(t)) r[tabela] = migracao::ContaLinhas(t, tabela);
    return r;
}

// Reads the whole table as text rows sorted by the first column, so that two reads can be compared
// as lists, even between the two databases. The name goes through Identificador because it is
// joined into the statement and not bound.
QStringList tudo(db::Connection& c, const QString& tabela) {
    return fixtures::linhas(c, QStringLiteral("SELECT * FROM ") + migracao::Identificador(tabela) +
                                   QStringLiteral(" ORDER BY 1"));
}

// The program's database as a migration finds it: a payroll of 2019, a row
// in every table, an event and a user's cost-centre right of its own.
class MigraBancoAntigo : public ::testing::Test {
protected:
    // Event 777 exists only here, so its disappearance later proves that EVENTOS was replaced and
    // not merely added to. User 0001 gets a right on each cost centre. The filling of empty tables
    // comes last, which leaves no table where a deletion could pass unnoticed.
    void SetUp() override {
        fixtures::FolhaOpcoes o;
        o.servidores = 3;
        fixtures::PreencheFolha(destino_.connection(), o);
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO) VALUES ('777', 'SÓ NO NOVO', 'D')"));
        exec(L("INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) SELECT '0001', IDCENTRO FROM CENTROS"));
        fixtures::PreencheTabelasVazias(destino_.connection());
        antigo_ = pasta_.filePath(L("FOLHAAntiga.FDB"));
        ASSERT_TRUE(QFile::copy(fixtures::BancoAntigoModelo(), antigo_));
        // QFile::copy carries the model's permissions over to the copy. Several tests alter this
        // file, so it must be writable even when the model is read-only.
        QFile(antigo_).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    void exec(const QString& sql) { destino_.connection().execute(sql); }
    db::Connection& destino() { return destino_.connection(); }

    // The source is attached only for the length of this call, and Executa later receives just the
    // destination and the plan, so the plan has to carry the rows to be written. The connection is
    // declared before the transactions because C++ destroys in reverse order: both transactions
    // end before the source closes.
    migracao::Plano planeja(const QString& arquivo, bool soSistema) {
        auto origem = db::Connection::attach(fixtures::parametrosTeste(arquivo));
        db::Transaction to(*origem), td(destino());
        return migracao::PlanejaMigracao(to, td, soSistema, fixtures::CodigosDoSistema());
    }
    // Opens a connection of its own and closes it on return, so no attachment to the older file is
    // left open for the steps that follow.
    std::map<QString, qint64> contagensAntigo() {
        auto origem = db::Connection::attach(fixtures::parametrosTeste(antigo_));
        return contagens(*origem);
    }

    // Declared first and therefore destroyed last: the target database goes before the folder,
    // which then removes the older file and any copies a test made beside it.
    QTemporaryDir pasta_;
    QString antigo_;
    fixtures::FolhaDatabase destino_;
};

// With and without "Só Eventos Automáticos".
class MigraCompleta : public MigraBancoAntigo, public ::testing::WithParamInterface<bool> {};

// Records both databases first, migrates, then checks three groups apart: tables kept as they
// were, tables replaced from the source, and all the others, which must end empty.
TEST_P(MigraCompleta, CopiesEventsAndBanksAndEmptiesAllButTheKeptTables) {
    const bool soSistema = GetParam();
    {
        const auto antes = contagens(destino());
        QStringList mantidas;
        std::map<QString, QStringList> conteudo;
        for (const QString& t : migracao::TabelasMantidas()) {
            // The kept list may name a table this database does not have; reading it would fail,
            // so it is skipped.
            if (!antes.count(t)) continue;
            bool copiada = false;
            // A table can be both kept and copied, as EVENTOS is: it is not left empty, yet its
            // rows are replaced. Only the kept tables that are not copied must come out with the
            // same content, so only theirs is recorded.
            for (const auto& c : migracao::TabelasCopiadas()) copiada = copiada || c.tabela == t;
            if (!copiada) conteudo[t] = tudo(destino(), t);
        }
        auto origem = db::Connection::attach(fixtures::parametrosTeste(antigo_));
        const QStringList eventosAntigos = tudo(*origem, L("EVENTOS"));
        const QStringList bancosAntigos = tudo(*origem, L("BANCOS"));
        const QStringList basesAntigas = tudo(*origem, L("EVENTOS_BASE"));
        // Closes this connection before planeja attaches to the same file.
        origem.reset();

        const migracao::Plano plano = planeja(antigo_, soSistema);
        ASSERT_TRUE(plano.ok());
        // The model has all the columns of EVENTOS, so none may be reported missing; the opposite
        // case has its own test below.
        EXPECT_TRUE(plano.procura(L("EVENTOS"))->colunasAusentes.isEmpty());
        const carga::ResultadoPlano r = migracao::Executa(destino(), plano);
        ASSERT_TRUE(r.ok) << r.mensagem().toStdString();

        const auto depois = contagens(destino());
        // Walks the tables found after the migration and not a fixed list, so a table added to the
        // schema later must be either declared as kept or emptied.
        for (const auto& [tabela, n] : depois) {
            if (migracao::TabelasMantidas().contains(tabela)) continue;
            EXPECT_EQ(n, 0) << tabela.toStdString();
        }
        EXPECT_EQ(depois.at(L("USUARIOS_CENTROS")), 0);
        // The count before must be above zero, or the zero after it would prove nothing.
        EXPECT_GT(antes.at(L("USUARIOS_CENTROS")), 0);
        for (const auto& [tabela, linhas] : conteudo) EXPECT_EQ(tudo(destino(), tabela), linhas) << tabela.toStdString();

        EXPECT_EQ(tudo(destino(), L("BANCOS")), bancosAntigos);
        // Event 777 must be gone in both modes, while the event found only in the older database
        // arrives only when the copy is not limited to system events.
        const QStringList eventos = fixtures::linhas(destino(), L("SELECT IDEVENTO FROM EVENTOS ORDER BY 1"));
        EXPECT_FALSE(eventos.contains(L("777")));
        EXPECT_EQ(eventos.contains(L(fixtures::kEventoSoNoAntigo)), !soSistema);
        if (soSistema) {
            for (const QString& e : eventos) EXPECT_TRUE(fixtures::CodigosDoSistema().contains(e)) << e.toStdString();
            // Each row joins an event and its base as "code|code", and split gives both back. Both
            // must be system codes, or a base row would point at an event that was not copied.
            for (const QString& b : fixtures::linhas(destino(), L("SELECT IDEVENTO || '|' || IDEVENTO_BASE FROM EVENTOS_BASE")))
                for (const QString& c : b.split(u'|')) EXPECT_TRUE(fixtures::CodigosDoSistema().contains(c)) << b.toStdString();
            // Event 501 has a percentage row in the source, as the other branch shows; with system
            // events only it must stay behind.
            EXPECT_TRUE(fixtures::linhas(destino(), L("SELECT 1 FROM EVENTOS_PERCENTUAL WHERE IDEVENTO = '501'")).isEmpty());
        } else {
            EXPECT_EQ(tudo(destino(), L("EVENTOS_BASE")), basesAntigas);
            // Every column of the Part's list came across, typed.
            EXPECT_EQ(fixtures::linhas(destino(), L("SELECT EVENTO, CONSIGNAVEL, TRANSPARENCIA, PRIORIDADE FROM EVENTOS"
                                                    " WHERE IDEVENTO = '501'")),
                      QStringList{L("GRATIFICAÇÃO ANTIGA|S|01|3")});
            // The text shows that the types survived: the percentage keeps its eight decimals and
            // the date is a real date, printed year first.
            EXPECT_EQ(fixtures::linhas(destino(), L("SELECT N_PERCENTUAL, D_DATA FROM EVENTOS_PERCENTUAL"
                                                    " WHERE IDEVENTO = '501'")),
                      QStringList{L("12.50000000|2016-01-01")});
            // Nothing is filtered or set aside in this mode, so the copied count equals the number
            // of rows read from the source.
            EXPECT_EQ(plano.procura(L("EVENTOS"))->copiadas, qint64(eventosAntigos.size()));
        }
    }
}

// Bool() runs the test twice, with soSistema false and then true.
INSTANTIATE_TEST_SUITE_P(SoEventosDoSistema, MigraCompleta, ::testing::Bool());

// Takes counts of both databases before planning, which serve twice: to prove that planning wrote
// nothing, and as the figures the plan and its message must show.
TEST_F(MigraBancoAntigo, TheDryRunChangesNeitherDatabaseAndCountsWhatGoes) {
    const auto antesNovo = contagens(destino());
    const auto antesAntigo = contagensAntigo();
    const migracao::Plano plano = planeja(antigo_, false);
    ASSERT_TRUE(plano.ok());
    EXPECT_EQ(contagens(destino()), antesNovo);
    EXPECT_EQ(contagensAntigo(), antesAntigo);

    const migracao::TabelaPlano* eventos = plano.procura(L("EVENTOS"));
    // The two figures come from different databases: rows deleted are counted in the destination,
    // rows copied in the source.
    EXPECT_EQ(eventos->apagadas, antesNovo.at(L("EVENTOS")));
    EXPECT_EQ(eventos->copiadas, antesAntigo.at(L("EVENTOS")));
    const migracao::TabelaPlano* direitos = plano.procura(L("USUARIOS_CENTROS"));
    ASSERT_NE(direitos, nullptr);
    EXPECT_TRUE(direitos->esvaziada);
    EXPECT_EQ(direitos->apagadas, antesNovo.at(L("USUARIOS_CENTROS")));
    // procura returns null for a table the plan does not touch, which is how the kept tables that
    // are not copied are told from the rest.
    EXPECT_EQ(plano.procura(L("USUARIOS")), nullptr);
    EXPECT_EQ(plano.procura(L("OPCOES")), nullptr);
    EXPECT_EQ(plano.procura(L("ORGAO")), nullptr);

    // The progress label follows the tables as they are written.
    QStringList rotulos;
    // A table may take several steps, so equal neighbours are folded into one label. A table whose
    // steps were not consecutive would show up twice and break the expected order.
    for (size_t i = 0; i < plano.escrita.passos.size(); ++i) {
        const QString r = plano.tabelaDoPasso(int(i))->rotulo;
        if (rotulos.isEmpty() || rotulos.back() != r) rotulos << r;
    }
    // Only the first six labels are fixed: the five event tables, then the banks.
    EXPECT_EQ(rotulos.mid(0, 6), (QStringList{L("E V E N T O S"), L("E V E N T O S  B A S E"),
                                              L("E V E N T O S  B A S E F I X A"), L("E V E N T O S  D E S C O N T O"),
                                              L("E V E N T O S  P E R C E N T U A L"), L("B A N C O S")}));

    const QString m = migracao::MensagemConfirmacao(plano);
    EXPECT_TRUE(m.startsWith(L("EVENTOS: %1 copiados, %2 apagados;\r")
                                 .arg(antesAntigo.at(L("EVENTOS")))
                                 .arg(antesNovo.at(L("EVENTOS")))))
        << m.toStdString();
    EXPECT_TRUE(m.contains(L("BANCOS: ")));
    EXPECT_TRUE(m.contains(L(" tabelas esvaziadas (")));
    // The message groups thousands with a point, so this plain number matches only while the
    // fixture keeps the count below 1000.
    EXPECT_TRUE(m.contains(L("USUARIOS_CENTROS %1").arg(antesNovo.at(L("USUARIOS_CENTROS")))));
    EXPECT_TRUE(m.endsWith(L("\r\rConfirma?")));
}

// Refusing the last step is the hardest case for the rollback: all the earlier deletions and
// copies have already run and must be undone.
TEST_F(MigraBancoAntigo, AWipeRefusedOnTheLastTableLeavesEverythingAsItWas) {
    const migracao::Plano plano = planeja(antigo_, false);
    ASSERT_TRUE(plano.ok());
    const migracao::TabelaPlano* ultima = plano.tabelaDoPasso(int(plano.escrita.passos.size()) - 1);
    ASSERT_NE(ultima, nullptr);
    ASSERT_TRUE(ultima->esvaziada);
    // Created after the plan, so that planning succeeds and the failure comes only from Executa.
    // The exception must exist before the trigger that names it.
    exec(L("CREATE EXCEPTION MIGRACAO_RECUSADA 'exclusão recusada pelo teste'"));
    // The trigger fires once for each deleted row, so it needs a row in the table; SetUp gives
    // every table one.
    exec(L("CREATE TRIGGER RECUSA_EXCLUSAO FOR %1 BEFORE DELETE AS BEGIN EXCEPTION MIGRACAO_RECUSADA; END")
             .arg(migracao::Identificador(ultima->tabela)));
    const auto antes = contagens(destino());
    const QStringList eventos = tudo(destino(), L("EVENTOS"));

    const carga::ResultadoPlano r = migracao::Executa(destino(), plano);
    ASSERT_FALSE(r.ok);
    EXPECT_EQ(r.origem, L("Problema ao Excluir dados da Tabela ") + ultima->tabela);
    EXPECT_TRUE(r.mensagem().contains(L("exclusão recusada pelo teste"))) << r.mensagem().toStdString();
    EXPECT_EQ(contagens(destino()), antes);
    // Equal counts could hide replaced rows, so the content of EVENTOS is compared as well.
    EXPECT_EQ(tudo(destino(), L("EVENTOS")), eventos);
}

// A row the database refuses only at the write is named by its table and its
// key in the source, and nothing is written.
TEST_F(MigraBancoAntigo, ARowRefusedAtTheWriteIsNamedByItsTableAndKey) {
    const migracao::Plano plano = planeja(antigo_, false);
    ASSERT_TRUE(plano.ok());
    exec(L("CREATE EXCEPTION MIGRACAO_RECUSADA 'linha recusada pelo teste'"));
    // Only event 501 is refused and the other events pass, so the error has to single out one row
    // and not just the table.
    exec(L("CREATE TRIGGER RECUSA_EVENTO FOR EVENTOS BEFORE INSERT AS BEGIN"
           " IF (NEW.IDEVENTO = '501') THEN EXCEPTION MIGRACAO_RECUSADA; END"));
    const auto antes = contagens(destino());
    const QStringList eventos = tudo(destino(), L("EVENTOS"));

    const carga::ResultadoPlano r = migracao::Executa(destino(), plano);
    ASSERT_FALSE(r.ok);
    EXPECT_EQ(r.origem, L("Tabela EVENTOS, registro 501"));
    // The message has three parts parted by \r: the fixed notice, the table and record, and the
    // reason. Only the text up to "Motivo: " is fixed here.
    EXPECT_TRUE(r.mensagem().startsWith(L("Atenção, procedimento cancelado! Nada foi gravado.\rTabela EVENTOS, "
                                          "registro 501\rMotivo: ")))
        << r.mensagem().toStdString();
    EXPECT_EQ(contagens(destino()), antes);
    EXPECT_EQ(tudo(destino(), L("EVENTOS")), eventos);
}

TEST_F(MigraBancoAntigo, ColumnsTheOlderDatabaseLacksAreCopiedAsNullAndNamed) {
    const QString sem = pasta_.filePath(L("SEMCOLUNAS.FDB"));
    ASSERT_TRUE(fixtures::CopiaSemColunas(antigo_, sem));
    const migracao::Plano plano = planeja(sem, false);
    ASSERT_TRUE(plano.ok());
    // The list comparison depends on order: CONSIGNAVEL has to come before TRANSPARENCIA.
    EXPECT_EQ(plano.procura(L("EVENTOS"))->colunasAusentes, (QStringList{L("CONSIGNAVEL"), L("TRANSPARENCIA")}));
    EXPECT_TRUE(migracao::MensagemConfirmacao(plano).contains(
        L("colunas que o banco de origem não tem, gravadas vazias: EVENTOS.CONSIGNAVEL, EVENTOS.TRANSPARENCIA")));
    ASSERT_TRUE(migracao::Executa(destino(), plano).ok);
    // COALESCE turns a null into the word "nulo", so it cannot be mistaken for an empty string.
    EXPECT_EQ(fixtures::linhas(destino(), L("SELECT EVENTO, COALESCE(CONSIGNAVEL, 'nulo'), COALESCE(TRANSPARENCIA, 'nulo')"
                                            " FROM EVENTOS WHERE IDEVENTO = '501'")),
              QStringList{L("GRATIFICAÇÃO ANTIGA|nulo|nulo")});
}

TEST_F(MigraBancoAntigo, AKeyColumnTheOlderDatabaseLacksRefusesBeforeAnything) {
    {
        auto origem = db::Connection::attach(fixtures::parametrosTeste(antigo_));
        // Firebird does not drop a column that a primary key still uses, so the constraint goes
        // first.
        origem->execute(L("ALTER TABLE BANCOS DROP CONSTRAINT PK_BANCOS"));
        origem->execute(L("ALTER TABLE BANCOS DROP IDBANCO"));
    }
    const auto antes = contagens(destino());
    const migracao::Plano plano = planeja(antigo_, false);
    // A missing ordinary column only leaves nulls, but without the key the table cannot be copied,
    // so the plan carries an impediment and no steps at all.
    ASSERT_FALSE(plano.ok());
    EXPECT_EQ(plano.impedimento->chave, L("BANCOS"));
    EXPECT_EQ(plano.impedimento->coluna, L("IDBANCO"));
    EXPECT_EQ(migracao::MensagemImpedimento(*plano.impedimento),
              L("Atenção, procedimento cancelado! Nada foi alterado.\rA tabela BANCOS do banco de origem não tem a "
                "coluna IDBANCO, necessária para copiá-la."));
    EXPECT_TRUE(plano.escrita.passos.empty());
    EXPECT_EQ(contagens(destino()), antes);
}

TEST_F(MigraBancoAntigo, RowsThatCannotBeStoredAreSetAsideAndNamed) {
    {
        // An older installation whose events table had wider columns.
        auto origem = db::Connection::attach(fixtures::parametrosTeste(antigo_));
        // Widened in the source alone: the 120 characters fit there but not in the destination's
        // column.
        origem->execute(L("ALTER TABLE EVENTOS ALTER COLUMN EVENTO TYPE VARCHAR(200)"));
        origem->execute(L("UPDATE EVENTOS SET EVENTO = ? WHERE IDEVENTO = '501'"), {QString(L("X")).repeated(120)});
    }
    const migracao::Plano plano = planeja(antigo_, false);
    // A row set aside does not block the plan; it is listed with its key and reason while the rest
    // goes ahead.
    ASSERT_TRUE(plano.ok());
    const migracao::TabelaPlano* eventos = plano.procura(L("EVENTOS"));
    ASSERT_EQ(eventos->separadas.size(), 1u);
    EXPECT_EQ(eventos->separadas[0].chave, L("501"));
    EXPECT_TRUE(eventos->separadas[0].motivo.contains(L("120 caracteres"))) << eventos->separadas[0].motivo.toStdString();
    EXPECT_TRUE(migracao::MensagemConfirmacao(plano).contains(L("1 linha não copiada: EVENTOS 501 (")));
    ASSERT_TRUE(migracao::Executa(destino(), plano).ok);
    EXPECT_TRUE(fixtures::linhas(destino(), L("SELECT 1 FROM EVENTOS WHERE IDEVENTO = '501'")).isEmpty());
}

// A tab or a line break in a name of the older database is left out of the
// copy with its reason; the other rows of its table are copied.
TEST_F(MigraBancoAntigo, ARowWithAControlCharacterIsLeftOutWithItsReason) {
    const struct {
        const char* tabela;
        const char* sql;
        // The bank's name holds \r\n and its expected reason cites U+000D, the first of the two;
        // the event's holds a tab, U+0009.
        QString valor;
        const char* chave;
        const char* motivo;
        const char* outras;   // the table's other rows
        const char* deixada;  // the row left out
    } casos[] = {
        {"EVENTOS", "UPDATE EVENTOS SET EVENTO = ? WHERE IDEVENTO = '501'", L("GRATIFICAÇÃO\tANTIGA"), "501",
         "um caractere de controle (U+0009) no nome do evento.",
         "SELECT IDEVENTO, EVENTO, TIPO FROM EVENTOS WHERE IDEVENTO <> '501' ORDER BY 1",
         "SELECT 1 FROM EVENTOS WHERE IDEVENTO = '501'"},
        {"BANCOS", "UPDATE BANCOS SET BANCO = ? WHERE IDBANCO = '00999'", L("BANCO QUE\r\nFECHOU"), "00999",
         "um caractere de controle (U+000D) no nome do banco.",
         "SELECT * FROM BANCOS WHERE IDBANCO <> '00999' ORDER BY 1", "SELECT 1 FROM BANCOS WHERE IDBANCO = '00999'"},
    };
    // The expected rows come from the source itself, read after the updates and keyed by table;
    // the same query later runs on the destination.
    std::map<QString, QStringList> antigas;
    {
        auto origem = db::Connection::attach(fixtures::parametrosTeste(antigo_));
        for (const auto& c : casos) {
            origem->execute(L(c.sql), {c.valor});
            antigas[L(c.tabela)] = fixtures::linhas(*origem, L(c.outras));
        }
    }
    // One plan serves both cases, so it also shows that a row set aside in one table does not
    // disturb the other.
    const migracao::Plano plano = planeja(antigo_, false);
    ASSERT_TRUE(plano.ok());
    ASSERT_TRUE(migracao::Executa(destino(), plano).ok);
    for (const auto& c : casos) {
        const migracao::TabelaPlano* t = plano.procura(L(c.tabela));
        ASSERT_EQ(t->separadas.size(), 1u) << c.tabela;
        EXPECT_EQ(t->separadas[0].chave, L(c.chave));
        EXPECT_EQ(t->separadas[0].motivo, L(c.motivo));
        // The reason ends with a point, which chopped(1) removes because the message puts it
        // inside parentheses.
        EXPECT_TRUE(migracao::MensagemConfirmacao(plano).contains(
            L("%1 %2 (%3)").arg(L(c.tabela), L(c.chave), L(c.motivo).chopped(1))));
        EXPECT_EQ(fixtures::linhas(destino(), L(c.outras)), antigas[L(c.tabela)]) << c.tabela;
        EXPECT_TRUE(fixtures::linhas(destino(), L(c.deixada)).isEmpty()) << c.tabela;
    }
}

// Covers a file that does not exist, one that exists but is not a database, and a database of an
// earlier structure. The first two give the path and a reason; the third asks for a conversion.
TEST_F(MigraBancoAntigo, SourceFilesThatCannotBeOpenedAreToldApart) {
    const QString ausente = pasta_.filePath(L("NAOEXISTE.FDB"));
    const QString texto = pasta_.filePath(L("TEXTO.FDB"));
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(16384, 'x'));
    }
    const QString velho = pasta_.filePath(L("VELHO.FDB"));
    ASSERT_TRUE(fixtures::CopiaComEstruturaAnterior(antigo_, velho, 11));
    struct Caso {
        QString arquivo;
        // Only the beginning is compared, as what follows the first two is the reason reported for
        // the failure.
        QString comeco;
    } casos[] = {
        {ausente, L("Atenção, Banco de Dados Antigo não foi Ativado.\r") + QDir::toNativeSeparators(ausente) + L("\rMotivo: ")},
        {texto, L("Atenção, Banco de Dados Antigo não foi Ativado.\r") + QDir::toNativeSeparators(texto) + L("\rMotivo: ")},
        {velho, L("O arquivo FOLHAAntiga.FDB foi criado por uma versão anterior do Firebird; converta-o")},
    };
    for (const Caso& c : casos) {
        // Declared outside the try because the session receives it from the caller, so it outlives
        // the session.
        std::unique_ptr<db::Connection> conexao;
        try {
            importacao::SessaoOrigem s(conexao, c.arquivo, L("SYSDBA"), {});
            ADD_FAILURE() << "abriu " << c.arquivo.toStdString();
        } catch (const importacao::OrigemIndisponivel& e) {
            // For VELHO.FDB the expected text still says FOLHAAntiga.FDB: that message does not
            // take its name from the path opened, while the other two show the real path.
            const QString m = migracao::MensagemOrigem(e, migracao::ArquivoBancoAntigo(), L("BancoAnterior"));
            EXPECT_TRUE(m.startsWith(c.comeco)) << m.toStdString();
            // The message must go on past the expected beginning, so an empty text after "Motivo:
            // " fails.
            EXPECT_GT(m.size(), c.comeco.size());
        }
    }
}

}  // namespace
}  // namespace test_MigraBancoAntigo
