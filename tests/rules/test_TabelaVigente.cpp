// The row in force of every dated table: the latest row dated on or before the
// reference date, the later key when two rows share that date, none before
// the first date; the owner's code of the per-owner tables keeps the other
// owners' rows out.
#include <gtest/gtest.h>

#include <memory>

#include "rules/TabelaVigente.h"
#include "support/fixtures/FolhaDatabase.h"

namespace test_TabelaVigente {

namespace {

using regras::TabelaDatada;

class TabelaVigente : public ::testing::Test {
protected:
    static void SetUpTestSuite() { db_ = new fixtures::FolhaDatabase; }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    static db::Connection& conn() { return db_->connection(); }

    // A row with its key and date (an invalid date stores NULL); the per-owner
    // tables get the owner too.
    static void linha(TabelaDatada t, const QString& grupo, const char* chave, const QDate& data) {
        const regras::DescricaoTabelaDatada& d = regras::descricao(t);
        std::vector<db::Value> p{QString::fromLatin1(chave), data.isValid() ? db::Value{data} : db::Value{}};
        QString cols = d.chave + QStringLiteral(", D_DATA");
        QString marks = QStringLiteral("?, ?");
        if (!d.grupo.isEmpty()) {
            cols += QStringLiteral(", ") + d.grupo;
            marks += QStringLiteral(", ?");
            p.push_back(grupo);
        }
        conn().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(d.tabela, cols, marks), p);
    }

    static inline fixtures::FolhaDatabase* db_ = nullptr;
};

TEST_F(TabelaVigente, LatestRowNotAfterTheDateWithTheLaterKeyOnATie) {
    // Rows: 0001 from 2018; 0002 and 0003 both from 2019 (0002 typed after
    // 0003, so the database's own order would not decide); 0004 without date.
    // The per-owner tables also hold another owner's later row, which must
    // never be read for owner "001".
    const struct {
        const char* nome;
        QDate referencia;
        const char* chave;   // nullptr: no table for that date
    } casos[] = {
        {"antes da primeira data", QDate(2017, 12, 31), nullptr},
        {"no dia da primeira data", QDate(2018, 1, 1), "0001"},
        {"entre as datas", QDate(2018, 12, 31), "0001"},
        {"no dia de duas linhas", QDate(2019, 1, 1), "0003"},
        {"depois de todas", QDate(2019, 1, 15), "0003"},
        {"muito depois", QDate(2100, 1, 1), "0003"},
        {"data inválida", QDate(), nullptr},
    };
    for (TabelaDatada t : regras::tabelasDatadas()) {
        const regras::DescricaoTabelaDatada& d = regras::descricao(t);
        SCOPED_TRACE(d.tabela.toStdString());
        conn().execute(QStringLiteral("DELETE FROM ") + d.tabela);
        const QString dono = d.grupo.isEmpty() ? QString() : QStringLiteral("001");
        linha(t, dono, "0001", QDate(2018, 1, 1));
        linha(t, dono, "0003", QDate(2019, 1, 1));
        linha(t, dono, "0002", QDate(2019, 1, 1));
        linha(t, dono, "0004", QDate());
        if (!d.grupo.isEmpty()) linha(t, QStringLiteral("002"), "0009", QDate(2018, 6, 1));

        db::Transaction tr(conn(), {.readOnly = true});
        regras::LeitorTabelaVigente leitor(tr, t);   // one statement for every date
        for (const auto& c : casos) {
            const auto r = leitor.ler(c.referencia, dono);
            if (!c.chave) {
                EXPECT_FALSE(r.has_value()) << c.nome;
                continue;
            }
            ASSERT_TRUE(r.has_value()) << c.nome;
            EXPECT_EQ(r->texto(d.chave), QString::fromLatin1(c.chave)) << c.nome;
            EXPECT_LE(r->data(), c.referencia) << c.nome;
            EXPECT_EQ(r->colunas(), d.colunas);
        }
        tr.commit();
        conn().execute(QStringLiteral("DELETE FROM ") + d.tabela);
    }
}

TEST_F(TabelaVigente, OwnerCodeIsBoundAndRequiredOnlyWhereTablesAreKeptPerOwner) {
    conn().execute(QStringLiteral("DELETE FROM FIXAS"));
    linha(TabelaDatada::Fixas, QStringLiteral("0001"), "0001", QDate(2019, 1, 1));
    const QDate dia(2019, 3, 1);
    EXPECT_TRUE(regras::linhaVigente(conn(), TabelaDatada::Fixas, dia, QStringLiteral("0001")).has_value());
    EXPECT_FALSE(regras::linhaVigente(conn(), TabelaDatada::Fixas, dia, QStringLiteral("'OR'")).has_value());
    EXPECT_THROW(regras::linhaVigente(conn(), TabelaDatada::Fixas, dia), std::invalid_argument);
    EXPECT_THROW(regras::linhaVigente(conn(), TabelaDatada::INSS, dia, QStringLiteral("0001")), std::invalid_argument);
    conn().execute(QStringLiteral("DELETE FROM FIXAS"));
}

TEST_F(TabelaVigente, ReadsEveryColumnOfTheRowWithItsExactValue) {
    conn().execute(QStringLiteral("DELETE FROM INSS"));
    conn().execute(QStringLiteral("INSERT INTO INSS (IDINSS, N_FINAL4, N_ALIQUOTA4, N_INSS_FAP, D_DATA)"
                                  " VALUES ('0007', 5839.45, 11, 1.23456789, '2019-01-01')"));
    const auto r = regras::linhaVigente(conn(), TabelaDatada::INSS, QDate(2019, 2, 1));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->decimal(QStringLiteral("N_FINAL4")), Decimal::fromCents(583945));
    EXPECT_EQ(r->decimal(QStringLiteral("N_INSS_FAP")), Decimal(123456789, 8));
    EXPECT_EQ(r->decimal(QStringLiteral("N_FINAL1")), Decimal::fromCents(0));   // NULL reads as 0
    EXPECT_THROW(r->valor(QStringLiteral("DIGITADO")), std::out_of_range);
    conn().execute(QStringLiteral("DELETE FROM INSS"));
}

TEST(ConsultaVigente, TakesTheDateAsAParameterAndOrdersByDateThenKey) {
    EXPECT_EQ(regras::consultaVigente(TabelaDatada::RPPS),
              QStringLiteral("SELECT FIRST 1 A.IDRPPS, A.N_INICIAL1, A.N_FINAL1, A.N_ALIQUOTA1, A.N_INICIAL2, A.N_FINAL2,"
                             " A.N_ALIQUOTA2, A.N_INICIAL3, A.N_FINAL3, A.N_ALIQUOTA3, A.N_INICIAL4, A.N_FINAL4,"
                             " A.N_ALIQUOTA4, A.N_RPPS_PATRONAL, A.D_DATA FROM RPPS A WHERE A.D_DATA <= :DATA"
                             " ORDER BY A.D_DATA DESC, A.IDRPPS DESC"));
    EXPECT_EQ(regras::consultaVigente(TabelaDatada::EventosPercentual),
              QStringLiteral("SELECT FIRST 1 A.IDEVENTO, A.IDPERCENTUAL, A.D_DATA, A.N_PERCENTUAL FROM EVENTOS_PERCENTUAL A"
                             " WHERE A.IDEVENTO = :GRUPO AND A.D_DATA <= :DATA ORDER BY A.D_DATA DESC,"
                             " A.IDPERCENTUAL DESC"));
}

}  // namespace

}  // namespace test_TabelaVigente
