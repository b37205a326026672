// The account fix-up: agencies and accounts brought to full width, empty
// digits made "0", all rows in one write that another station's change to
// the same fields stops, while its change to other fields survives.
#include <gtest/gtest.h>

#include "imports/AjustaContas.h"
#include "support/fixtures/FolhaDatabase.h"

namespace test_AjustaContas {
namespace {

class AjustaContas : public ::testing::Test {
protected:
    void SetUp() override {
        exec("DELETE FROM SERVIDORES");
        // The row that needs everything: a short agency, a short account, one digit that is an
        // empty string and one that is NULL.
        exec("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, BANCO_AGENCIA, BANCO_AGENCIA_DIGITO, BANCO_CONTA,"
             " BANCO_CONTA_DIGITO, BANCO_OPERACAO) VALUES ('00000001', 'ANA', '123', '', '1234', NULL, '013')");
        // Already at full width, five characters for the agency and twelve for the account, with
        // both digits given; it must not be counted or changed.
        exec("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, BANCO_AGENCIA, BANCO_AGENCIA_DIGITO, BANCO_CONTA,"
             " BANCO_CONTA_DIGITO) VALUES ('00000002', 'BIA', '04321', '7', '000000054321', '9')");
        // All bank fields are NULL, and these have to be filled as well.
        exec("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR) VALUES ('00000003', 'CAIO')");
    }
    void exec(const char* sql) { db_.connection().execute(QString::fromUtf8(sql)); }
    // Every field the tests care about, as one line per employee in the order of the code. A NULL
    // shows as nothing between the bars.
    QStringList contas() {
        return fixtures::linhas(db_.connection(),
                                "SELECT IDSERVIDOR, SERVIDOR, BANCO_AGENCIA, BANCO_AGENCIA_DIGITO, BANCO_CONTA,"
                                " BANCO_CONTA_DIGITO, BANCO_OPERACAO FROM SERVIDORES ORDER BY 1");
    }
    fixtures::FolhaDatabase db_;
};

TEST_F(AjustaContas, AgenciesAndAccountsFilledAndEmptyDigitsMadeZero) {
    ajusta_contas::Ajuste a(db_.connection());
    EXPECT_EQ(a.Prepara(), 2);   // the second is full width already
    ASSERT_TRUE(a.Grava());
    // Missing numbers become zeros at full width, while the NULL BANCO_OPERACAO of the last two
    // rows stays as it was.
    EXPECT_EQ(contas(), (QStringList{"00000001|ANA|00123|0|000000001234|0|013",
                                     "00000002|BIA|04321|7|000000054321|9|",
                                     "00000003|CAIO|00000|0|000000000000|0|"}));
}

TEST_F(AjustaContas, ARowChangedElsewhereMeanwhileStopsTheWholeWrite) {
    ajusta_contas::Ajuste a(db_.connection());
    ASSERT_EQ(a.Prepara(), 2);
    auto outra = db_.attachAnother();
    // Changes one of the fields being adjusted, after they were read and before they are written.
    outra->execute("UPDATE SERVIDORES SET BANCO_CONTA = '99' WHERE IDSERVIDOR = '00000003'");
    // Taken after the other station's change, so the comparison below shows that its '99' is kept
    // and that the first row, which nobody else touched, was not adjusted either.
    const QStringList antes = contas();
    EXPECT_FALSE(a.Grava());
    EXPECT_TRUE(a.erro().changedElsewhere);
    EXPECT_EQ(contas(), antes);
}

TEST_F(AjustaContas, AnotherStationsChangeToOtherFieldsSurvives) {
    ajusta_contas::Ajuste a(db_.connection());
    ASSERT_EQ(a.Prepara(), 2);
    auto outra = db_.attachAnother();
    // Neither of these fields is adjusted, so the write must not stop, nor put back the values
    // from before.
    outra->execute("UPDATE SERVIDORES SET SERVIDOR = 'ANA MARIA', BANCO_OPERACAO = '001' WHERE IDSERVIDOR = '00000001'");
    ASSERT_TRUE(a.Grava());
    EXPECT_EQ(contas().first(), "00000001|ANA MARIA|00123|0|000000001234|0|001");
}

}  // namespace
}  // namespace test_AjustaContas
