// A migration is written only on the tables its dry run counted: when another
// station changed them between the confirmation and the write (another
// migration, a row typed), it is refused, naming the tables, and the program's
// database keeps what the other station left.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

#include "imports/EmpresaNova.h"
#include "imports/MigraBancoAntigo.h"
#include "imports/Migracao.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/FontesMigracao.h"

namespace test_MigracoesConferencia {
namespace {

// Decodes its argument as UTF-8, since the expected messages carry accented letters that must
// match the program's text exactly.
QString L(const char* s) { return QString::fromUtf8(s); }

const migracao::UnidadePadrao kUnidade{L("0003"), L("12.345.678/0001-95")};

class MigracoesConferencia : public ::testing::Test {
protected:
    // QFile::copy gives the copy the source's permissions, so the owner's read and write bits are
    // set explicitly before the copy is attached as a database. The ASSERT ends SetUp on a failed
    // copy, and gtest then skips the test body.
    void SetUp() override {
        antigo_ = pasta_.filePath(L("FOLHAAntiga.FDB"));
        ASSERT_TRUE(QFile::copy(fixtures::BancoAntigoModelo(), antigo_));
        QFile(antigo_).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        outro_ = pasta_.filePath(L("OUTRO.FDB"));
        fixtures::CriaBancoOutroSistema(outro_);
    }
    // The program's database as each case finds it: a payroll of 2019 and a row in every table.
    void novoDestino() {
        // emplace destroys the database of the previous case before building the next one, so no
        // case sees what another wrote. Connections attached to the old database must be gone by
        // then; the test keeps them in the loop body for that.
        destino_.emplace();
        fixtures::FolhaOpcoes o;
        o.servidores = 3;
        fixtures::PreencheFolha(destino_->connection(), o);
        fixtures::PreencheTabelasVazias(destino_->connection());
    }
    // Needs novoDestino() first: until then destino_ is empty and must not be dereferenced.
    db::Connection& destino() { return destino_->connection(); }

    // The dry runs as the forms make them, each on a station's attachment.
    migracao::Plano bancoAntigo(db::Connection& estacao) {
        // The connection is declared before the transactions, so it is destroyed after them. Both
        // transactions are local: the returned plan outlives them, and the later write does not
        // run inside the dry run's snapshots.
        auto origem = db::Connection::attach(fixtures::parametrosTeste(antigo_));
        db::Transaction to(*origem, db::snapshotRead()), td(estacao, db::snapshotRead());
        return migracao::PlanejaMigracao(to, td, false, fixtures::CodigosDoSistema());
    }
    // With zerar set no source is opened and to stays null, so PlanejaEmpresaNova receives a null
    // source transaction and plans the emptying alone. As in bancoAntigo, the connection is
    // declared first so that the transaction using it goes first.
    migracao::Plano empresaNova(db::Connection& estacao, bool zerar) {
        std::unique_ptr<db::Connection> origem;
        std::unique_ptr<db::Transaction> to;
        if (!zerar) {
            origem = db::Connection::attach(fixtures::parametrosTeste(outro_));
            to = std::make_unique<db::Transaction>(*origem, db::snapshotRead());
        }
        db::Transaction td(estacao, db::snapshotRead());
        return migracao::PlanejaEmpresaNova(to.get(), td, fixtures::CodigosDoSistema(), kUnidade);
    }
    // Every row of every table of the program's database.
    QString tudo() {
        // Gives one text line per table, the name, a colon and its rows joined by semicolons. The
        // name is written even for an empty table, so two results differ when a table gains its
        // first row or loses its last. The table list is read in a transaction of its own, closed
        // by the inner block before the rows are read.
        QStringList s;
        QStringList tabelas;
        {
            db::Transaction t(destino());
            tabelas = migracao::TabelasDoUsuario(t);
        }
        for (const QString& tabela : tabelas)
            s << tabela + u':' +
                     fixtures::linhas(destino(), QStringLiteral("SELECT * FROM ") + migracao::Identificador(tabela) +
                                                     QStringLiteral(" ORDER BY 1"))
                         .join(u';');
        return s.join(u'\n');
    }

    // Members are destroyed in reverse order, so the databases close before this directory removes
    // its files.
    QTemporaryDir pasta_;
    QString antigo_, outro_;
    std::optional<fixtures::FolhaDatabase> destino_;
};

}  // namespace

// Each case plans on one attachment, changes the database through a second one, and then tries to
// write the plan. It expects a refusal, the other station's data intact, and a fresh plan on the
// same attachment to succeed.
TEST_F(MigracoesConferencia, ATableChangedAfterTheDryRunRefusesTheMigration) {
    // The tail shared by the singular and plural messages. The cases put in front of it the table
    // names and "foi alterada" or "foram alteradas".
    const QString fim = L(" em outra estação depois da conferência da migração; faça-a novamente. Nada foi alterado.");
    // ASSERT_TRUE returns from the enclosing function, so this lambda must return void. A failure
    // in it ends the lambda, not the whole test.
    const auto executa = [](db::Connection& c, const migracao::Plano& p) {
        const carga::ResultadoPlano r = migracao::Executa(c, p);
        ASSERT_TRUE(r.ok) << r.mensagem().toStdString();
    };
    using Planeja = std::function<migracao::Plano(db::Connection&)>;
    const Planeja antigo = [this](db::Connection& c) { return bancoAntigo(c); };
    const Planeja nova = [this](db::Connection& c) { return empresaNova(c, false); };
    const Planeja zera = [this](db::Connection& c) { return empresaNova(c, true); };
    const struct {
        const char* caso;
        Planeja planeja;
        std::function<void(db::Connection&)> outra;   // another station, after the dry run
        QString mensagem;                              // empty: any list of tables ("As tabelas …")
    } casos[] = {
        {"older database: an employee typed", antigo,
         [](db::Connection& c) {
             // The update leaves the number of rows as it was, so a check that merely compared row
             // counts would let this case through.
             c.execute(L("UPDATE SERVIDORES SET SERVIDOR = 'NOME CORRIGIDO' WHERE IDSERVIDOR = '00000001'"));
         },
         L("Atenção, procedimento cancelado! A tabela SERVIDORES foi alterada") + fim},
        {"older database: a bank and a posting typed", antigo,
         [](db::Connection& c) {
             // Two tables change here, one gaining a row and one losing a row, which brings the
             // plural message with both names joined by "e".
             c.execute(L("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00777', 'NOVO')"));
             c.execute(L("DELETE FROM FINANCEIRO ROWS 1"));
         },
         L("Atenção, procedimento cancelado! As tabelas BANCOS e FINANCEIRO foram alteradas") + fim},
        {"older database: the same migration written from another station", antigo,
         [antigo, executa](db::Connection& c) { executa(c, antigo(c)); }, {}},
        {"new company: a job typed", nova,
         [](db::Connection& c) { c.execute(L("INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0777', 'NOVO')")); },
         L("Atenção, procedimento cancelado! A tabela CARGOS foi alterada") + fim},
        {"new company: emptied from another station", nova, [zera, executa](db::Connection& c) { executa(c, zera(c)); },
         {}},
        {"emptying only: an event of the organisation's own typed", zera,
         [](db::Connection& c) { c.execute(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO) VALUES ('778', 'NOVO', 'D')")); },
         L("Atenção, procedimento cancelado! A tabela EVENTOS foi alterada") + fim},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        novoDestino();
        // The plan is made and written on estacao, while the interference comes through outra, as
        // from a separate workstation.
        std::unique_ptr<db::Connection> estacao = destino_->attachAnother(), outra = destino_->attachAnother();
        const migracao::Plano plano = c.planeja(*estacao);
        ASSERT_TRUE(plano.ok());
        c.outra(*outra);
        // Taken after the interference and before the refused write. Taken any earlier, it would
        // lack the other station's change, which has to survive.
        const QString depoisDaOutra = tudo();
        const carga::ResultadoPlano r = migracao::Executa(*estacao, plano);
        EXPECT_FALSE(r.ok);
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(r.mensagem().startsWith(L("Atenção, procedimento cancelado! As tabelas ")) &&
                        r.mensagem().endsWith(L(" foram alteradas") + fim))
                << r.mensagem().toStdString();
        } else {
            EXPECT_EQ(r.mensagem().toStdString(), c.mensagem.toStdString());
        }
        // Comparing inside EXPECT_TRUE keeps a failure from printing the contents of the whole
        // database twice.
        EXPECT_TRUE(tudo() == depoisDaOutra);
        // Checked again on what it now holds, the migration goes through.
        executa(*estacao, c.planeja(*estacao));
    }
}

}  // namespace test_MigracoesConferencia
