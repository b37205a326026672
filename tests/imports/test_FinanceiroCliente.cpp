// A customer's financial rows read from its system's procedure and written as
// postings of 10/2015: the six pairs, the amount by the row's kind, the
// event's settings, and the rows set aside and named before anything is written.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "imports/FinanceiroCliente.h"
#include "support/fixtures/BancoCliente.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/TestDatabase.h"

namespace test_FinanceiroCliente {
namespace {

using fixtures::OcorrenciaCliente;

// Amounts are given as text, so an expected value such as 100.50 never passes through a binary
// floating-point number.
Decimal D(const char* s) { return Decimal::parse(QString::fromLatin1(s)); }

// Each test works on two databases: destino_, which receives the postings, and the customer's one
// at origem_, built by planeja with the occurrences the test passes. A plan is read from both and
// then handed to Grava with the target alone, and financeiro() shows what the period holds
// afterwards.
class FinanceiroCliente : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no database is created
        // under an unusable path.
        ASSERT_TRUE(pasta_.isValid());
        origem_ = pasta_.filePath(QStringLiteral("CLIENTE.FDB"));
        // Clearing the range first keeps the inserts below from colliding with events already
        // registered, and makes sure 465 really is absent, which the first test depends on.
        exec(QStringLiteral("DELETE FROM EVENTOS WHERE IDEVENTO BETWEEN '460' AND '465'"));
        // 465 is not registered: its postings get no kind and priority 0.
        for (const auto& [codigo, tipo, prioridade, automatico] :
             {std::tuple{"460", "D", 5, "N"}, {"461", "C", 3, "S"}, {"462", "D", 1, "N"}, {"463", "C", 2, "N"},
              {"464", "D", 4, "S"}})
            exec(QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, AUTOMATICO) VALUES (?, ?, ?, ?, ?)"),
                 {QString::fromLatin1(codigo), QStringLiteral("EVENTO ") + QString::fromLatin1(codigo),
                  QString::fromLatin1(tipo), qint64(prioridade), QString::fromLatin1(automatico)});
        // Already posted for 10/2015 by an earlier run: kept, and the source row set aside.
        exec(QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR) VALUES"
                            " ('00000007', '10', '2015', '462', 'D', 1.23)"));
    }
    void exec(const QString& sql, const std::vector<db::Value>& v = {}) { destino_.connection().execute(sql, v); }
    // Gives one string per row, the columns joined by a bar and a null shown as nothing between
    // bars. The order is event first and employee second, so 00000007/460 comes before
    // 00000012/460; expected lists must follow it.
    QStringList financeiro() {
        return fixtures::linhas(destino_.connection(),
                                QStringLiteral("SELECT IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, PRIORIDADE, AUTOMATICA,"
                                               " N_VALOR, I_PRAZO, I_PRAZOT, D_DATA FROM FINANCEIRO"
                                               " WHERE MES = '10' AND ANO = '2015' ORDER BY IDEVENTO, IDSERVIDOR"));
    }
    // Sheets 10 and 11 belong to employees 12 and 7; sheet 12 has a code one digit too long for
    // the eight-character key and sheet 13 has no employee. A test picks its situation by the
    // sheet number it puts in an occurrence.
    financeiro_cliente::Plano planeja(const std::vector<OcorrenciaCliente>& ocorrencias) {
        fixtures::CriaBancoCliente(origem_, {{10, 12}, {11, 7}, {12, 123456789}, {13, std::nullopt}}, ocorrencias);
        // This connection is local and closes on return, so the plan has to carry everything Grava
        // will need from the source.
        auto origem = db::Connection::attach(fixtures::parametrosTeste(origem_));
        return financeiro_cliente::Planeja(*origem, destino_.connection());
    }

    fixtures::FolhaDatabase destino_;
    QTemporaryDir pasta_;
    QString origem_;
};

// The fourth value of an occurrence is the amount used for kind D and the fifth the one for kind
// P: 100.50 against 1.00 gives 100.50 for the D row, while 3.00 against 200.00 gives 200.00 for
// the P row.
TEST_F(FinanceiroCliente, SixPairsPostedWithTheEventsSettingsAndTheAmountOfTheRowsKind) {
    // The first seven rows cover the pairs 50/460, 370/461, 1050/462, 1072/463, 1075/464 and
    // 1094/465. The four rows to be ignored all carry 66.00, so one that slipped through would be
    // recognised by its amount.
    const financeiro_cliente::Plano p = planeja({
        {10, 50, "D", D("100.50"), D("1.00")},
        {11, 50, "P", D("3.00"), D("200.00")},
        {10, 370, "P", D("0"), D("55.55")},
        {10, 1050, "D", D("7.77"), D("0")},
        {11, 1072, "P", D("0"), D("8.00")},
        {11, 1075, "D", D("4.40"), D("9.00")},
        {10, 1094, "D", D("9.99"), D("0")},
        // Not asked of the procedure, or not one of the six occurrences.
        {10, 50, "D", D("66.00"), D("0"), 1, QStringLiteral("10/2015")},
        {10, 370, "D", D("66.00"), D("0"), 1, QStringLiteral("09/2015"), QStringLiteral("C")},
        {10, 1094, "D", D("66.00"), D("0"), 2},
        {10, 999, "D", D("66.00"), D("0")},
    });
    EXPECT_TRUE(p.separadas.empty()) << carga::MensagemRecusas({}, p.separadas).toStdString();
    // One count per pair, in the order of the event codes: occurrence 50 comes from two sheets and
    // the others from one, seven in all, so the four ignored rows are not counted either.
    EXPECT_EQ(p.porPar, (std::vector<int>{2, 1, 1, 1, 1, 1}));
    const carga::ResultadoPlano r = financeiro_cliente::Grava(destino_.connection(), p);
    ASSERT_TRUE(r.ok) << r.mensagem().toStdString();
    // New postings take kind, priority and automatic flag from EVENTOS, both terms as 999 and the
    // last day of the month as date. The 1.23 row from SetUp keeps its empty columns: employee
    // 12's posting of the same event has another key and does not touch it.
    EXPECT_EQ(financeiro(), (QStringList{
        "00000007|10|2015|460|D|5|N|200.00|999|999|2015-10-31",
        "00000012|10|2015|460|D|5|N|100.50|999|999|2015-10-31",
        "00000012|10|2015|461|C|3|S|55.55|999|999|2015-10-31",
        "00000007|10|2015|462|D|||1.23|||",
        "00000012|10|2015|462|D|1|N|7.77|999|999|2015-10-31",
        "00000007|10|2015|463|C|2|N|8.00|999|999|2015-10-31",
        "00000007|10|2015|464|D|4|S|4.40|999|999|2015-10-31",
        "00000012|10|2015|465||0||9.99|999|999|2015-10-31",
    }));
    // The other amounts and counts of a new posting start at zero.
    EXPECT_EQ(fixtures::linhas(destino_.connection(),
                               QStringLiteral("SELECT DISTINCT N_BASEESPECIAL, N_BASE, N_BASEFIXA, N_DESCONTO, N_SALDO,"
                                              " N_PERCENTUAL, I_ANOS, I_DIAS, I_DEP_IN, I_DEP_RP, I_DEP_IR,"
                                              " N_VALORPATRONAL FROM FINANCEIRO WHERE I_PRAZO = 999")),
              (QStringList{"0.00|0.00|0.00|0.00|0.00|0.00|0|0|0|0|0|0.00"}));
}

TEST_F(FinanceiroCliente, RowsTheTargetCannotTakeAreSetAsideAndNamedBeforeWriting) {
    // Five of the six rows must be refused, each for a different cause except the last two, which
    // end in the same message. Only the first 10.00 survives.
    const financeiro_cliente::Plano p = planeja({
        {10, 50, "D", D("10.00"), D("0")},
        {10, 50, "D", D("20.00"), D("0")},    // the same employee and occurrence again
        {11, 1050, "D", D("7.77"), D("0")},   // 00000007 already has 462 in 10/2015
        {12, 370, "P", D("0"), D("1.00")},    // an employee code of nine digits
        {13, 370, "P", D("0"), D("2.00")},    // a sheet without employee
        {99, 370, "P", D("0"), D("3.00")},    // no such sheet
    });
    // The refusals come out grouped by event code, not in the order the rows were given: 1050 was
    // passed third but is named last, under 462. A question mark takes the place of the employee
    // when the sheet has none or does not exist.
    EXPECT_EQ(carga::MensagemRecusas({}, p.separadas), QStringLiteral(
        "Registro 00000012/460: a ocorrência 50 se repete para o funcionário; só a primeira foi considerada.\r"
        "Registro 123456789/461: código de funcionário com mais de 8 dígitos.\r"
        "Registro ?/461: ocorrência 370 sem funcionário em FOLHA_PAGAMENTO.\r"
        "Registro ?/461: ocorrência 370 sem funcionário em FOLHA_PAGAMENTO.\r"
        "Registro 00000007/462: já lançado em FINANCEIRO 10/2015."));
    const QString f = QStringLiteral("FINANCEIRO 10/2015 ");
    // The confirmation names the same five rows in the same order, but each with table and period
    // in front and the reason in brackets. The one copied row is what is left of six.
    EXPECT_EQ(p.confirmacao(),
              "FINANCEIRO 10/2015: 1 copiados, 0 apagados;\r5 linhas não copiadas: " + f +
                  "00000012/460 (a ocorrência 50 se repete para o funcionário; só a primeira foi considerada), " + f +
                  "123456789/461 (código de funcionário com mais de 8 dígitos), " + f +
                  "?/461 (ocorrência 370 sem funcionário em FOLHA_PAGAMENTO), " + f +
                  "?/461 (ocorrência 370 sem funcionário em FOLHA_PAGAMENTO), " + f +
                  "00000007/462 (já lançado em FINANCEIRO 10/2015)\r\rConfirma?");
    // Planning wrote nothing.
    EXPECT_EQ(financeiro(), (QStringList{"00000007|10|2015|462|D|||1.23|||"}));
    // Refused rows do not block the plan: the remaining posting is written, with the 10.00 of the
    // first occurrence, and 00000007/462 stays at 1.23 instead of becoming 7.77.
    ASSERT_TRUE(financeiro_cliente::Grava(destino_.connection(), p).ok);
    EXPECT_EQ(financeiro(), (QStringList{"00000012|10|2015|460|D|5|N|10.00|999|999|2015-10-31",
                                         "00000007|10|2015|462|D|||1.23|||"}));
}

// A posting the database refuses, or one another station made after the
// plan, leaves 10/2015 as it was: none of the plan's postings is written.
TEST_F(FinanceiroCliente, ARefusedPostingWritesNoneOfThem) {
    const QString antes = QStringLiteral("00000007|10|2015|462|D|||1.23|||");
    const struct {
        const char* caso;
        std::function<void(financeiro_cliente::Plano&)> entre;   // between the plan and the write
        QString mensagem;                                        // the start of the refusal
        QStringList depois;
    } casos[] = {
        {"the database refuses the last posting",
         // A code longer than its column, past the plan's checks.
         [](financeiro_cliente::Plano& p) { p.lancamentos.back().idservidor = QStringLiteral("123456789"); },
         QStringLiteral("Atenção, procedimento cancelado! Nada foi gravado.\rFINANCEIRO 123456789/465\rMotivo: "),
         {antes}},
        {"another station posts the second one",
         [this](financeiro_cliente::Plano&) {
             // Takes the key 00000007/465 that the plan's second posting is about to use. The
             // amount 5 and the empty settings tell this row apart from the planned one of 2.00,
             // so the final listing shows whose row stayed.
             exec(QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, N_VALOR) VALUES ('00000007',"
                                 " '10', '2015', '465', 5)"));
         },
         QStringLiteral("Atenção, procedimento cancelado! A tabela FINANCEIRO foi alterada em outra estação depois da "
                        "conferência da migração; faça-a novamente. Nada foi alterado."),
         {antes, QStringLiteral("00000007|10|2015|465||||5.00|||")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Removes what the previous case left and keeps the SetUp row. A leftover 00000007/465
        // would make the next plan set that posting aside, and the size check below would fail.
        exec(QStringLiteral("DELETE FROM FINANCEIRO WHERE MES = '10' AND ANO = '2015' AND IDEVENTO <> '462'"));
        financeiro_cliente::Plano p =
            planeja({{10, 50, "D", D("10.00"), D("0")}, {11, 1094, "D", D("2.00"), D("0")}});
        // Must be fatal: the first case calls back() on this list, which is undefined on an empty
        // one. The two postings are 00000012/460 and 00000007/465, so the altered one comes last,
        // after a posting that must be undone.
        ASSERT_EQ(p.lancamentos.size(), 2u);
        c.entre(p);
        const carga::ResultadoPlano r = financeiro_cliente::Grava(destino_.connection(), p);
        EXPECT_FALSE(r.ok);
        // Only the beginning is compared, because in the first case the database's own wording
        // follows "Motivo: ".
        EXPECT_TRUE(r.mensagem().startsWith(c.mensagem)) << r.mensagem().toStdString();
        EXPECT_EQ(financeiro(), c.depois);
    }
}

// A customer's system that keeps the employee code as text: a tab or a line
// break in it is left out with its reason, and the other rows are posted.
TEST_F(FinanceiroCliente, AnEmployeeCodeWithAControlCharacterIsLeftOutWithItsReason) {
    // Built here and not through planeja, because the column type has to change between creating
    // the source and planning from it.
    fixtures::CriaBancoCliente(origem_, {{10, 12}, {11, 7}, {14, 5}},
                               {{10, 50, "D", D("1.00"), D("0")},
                                {11, 370, "P", D("0"), D("2.00")},
                                {14, 1050, "D", D("3.00"), D("0")}});
    const struct {
        int folha;
        QString codigo;
    } codigos[] = {{10, QStringLiteral("1\t2")}, {11, QStringLiteral("0\n7")}};
    {
        // The block closes this connection before the plan's own is opened, so the plan reads the
        // altered column through a fresh attachment.
        auto c = db::Connection::attach(fixtures::parametrosTeste(origem_));
        c->execute(QStringLiteral("ALTER TABLE FOLHA_PAGAMENTO ALTER COLUMN FPA_FUNCIONARIO_ID TYPE VARCHAR(12)"));
        for (const auto& x : codigos)
            c->execute(QStringLiteral("UPDATE FOLHA_PAGAMENTO SET FPA_FUNCIONARIO_ID = ? WHERE FPA_CODIGO_ID = ?"),
                       {x.codigo, qint64(x.folha)});
    }
    auto origem = db::Connection::attach(fixtures::parametrosTeste(origem_));
    const financeiro_cliente::Plano p = financeiro_cliente::Planeja(*origem, destino_.connection());
    // The control character is shown as a space but still counts towards the eight positions: the
    // three characters of "1\t2" get five zeros in front, giving "000001 2". The code point in the
    // message tells a tab from a line break.
    EXPECT_EQ(carga::MensagemRecusas({}, p.separadas), QStringLiteral(
        "Registro 000001 2/460: um caractere de controle (U+0009) na matrícula.\r"
        "Registro 000000 7/461: um caractere de controle (U+000A) na matrícula."));
    ASSERT_TRUE(financeiro_cliente::Grava(destino_.connection(), p).ok);
    // Sheet 14, whose number 5 became text with the column, is still filled to 00000005 and
    // posted.
    EXPECT_EQ(financeiro(), (QStringList{"00000005|10|2015|462|D|1|N|3.00|999|999|2015-10-31",
                                         "00000007|10|2015|462|D|||1.23|||"}));
}

}  // namespace
}  // namespace test_FinanceiroCliente
