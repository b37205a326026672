// The online payslip scripts loaded into a real MariaDB server against the
// two shapes of `retornos`, each holding rows of the period first: what a
// clerk typed comes back as one value, each whole-unit script replaces the
// whole period, each hosted script only its unit's rows, and a script past
// one statement's limit loads whole.
#include <gtest/gtest.h>

#include "exchange/ContrachequeOnline.h"
#include "exchange/ContrachequeOnlineFixture.h"
#include "support/MariaDb.h"
#include "support/fixtures/SuiteRelatorios.h"

namespace test_ContrachequeOnlineMariaDb {
namespace {

using namespace contrachequeonline;

// Each script is built by selecao, Le and Monta from the suite's payroll database, then executed
// on a separate MariaDb where retornos has just been created and seeded, and the rows are read
// back as text. The first two tests repeat this for each SQL mode in kModos, because the same
// bytes must load under both. They build the scripts before that loop and the server object inside
// it, so each mode starts from the seeded rows alone. The last test bypasses Le and hands Monta
// employees made in memory, which lets it set the script's size.
QString L(const char* s) { return QString::fromUtf8(s); }

// The web table as the 26 columns of the whole-unit scripts know it; the
// admission date as text, since an empty one is written '//'.
const QByteArray kRetornos26 =
    "CREATE TABLE retornos (cpf VARCHAR(20), ano INT, mes INT, item INT, matricula VARCHAR(8), rg VARCHAR(20),"
    " pis_pasep VARCHAR(20), servidor VARCHAR(200), cargo VARCHAR(100), locacao VARCHAR(100), admissao VARCHAR(10),"
    " regime VARCHAR(100), centro_custo VARCHAR(100), banco VARCHAR(100), agencia VARCHAR(20), conta VARCHAR(30),"
    " rubrica VARCHAR(3), descricao VARCHAR(100), a_i VARCHAR(1), referencia VARCHAR(20), proventos DECIMAL(15,2),"
    " descontos DECIMAL(15,2), total_proventos DECIMAL(15,2), total_descontos DECIMAL(15,2),"
    " total_liquido DECIMAL(15,2), m_consignavel DECIMAL(15,2));\n"
    "INSERT INTO retornos (matricula, ano, mes, servidor) VALUES ('00000099', 2019, 5, 'DE OUTRA UNIDADE'),"
    " ('00000001', 2019, 4, 'ABRIL');\n";

// The hosted service's 37 columns, which carry the unit.
const QByteArray kRetornos37 =
    "CREATE TABLE retornos (cpf VARCHAR(20), ano INT, mes INT, cnpj VARCHAR(18), codigoua VARCHAR(4), item INT,"
    " matricula VARCHAR(8), i_cnpj VARCHAR(250), mat_ant VARCHAR(8), cpf_a VARCHAR(20), rg VARCHAR(20),"
    " pis_pasep VARCHAR(20), servidor VARCHAR(200), cargo VARCHAR(100), locacao VARCHAR(100), admissao VARCHAR(10),"
    " regime VARCHAR(100), centro_custo VARCHAR(100), banco VARCHAR(100), agencia VARCHAR(20), conta VARCHAR(30),"
    " rubrica VARCHAR(3), descricao VARCHAR(100), a_i VARCHAR(1), referencia VARCHAR(20), proventos DECIMAL(15,2),"
    " descontos DECIMAL(15,2), total_proventos DECIMAL(15,2), total_descontos DECIMAL(15,2),"
    " m_consignavel DECIMAL(15,2), total_liquido DECIMAL(15,2), total_extenso VARCHAR(500),"
    " nome_prefeitura VARCHAR(200), topo_linha_01 VARCHAR(300), topo_linha_02 VARCHAR(100), ultima INT,"
    " obs VARCHAR(10));\n"
    "INSERT INTO retornos (matricula, ano, mes, i_cnpj, servidor) VALUES"
    " ('00000001', 2019, 5, '12.345.678/0001-90 - 0001 - UNIDADE A', 'VELHO DA UNIDADE A'),"
    " ('00000001', 2019, 4, '12.345.678/0001-90 - 0001 - UNIDADE A', 'ABRIL');\n";

// Cuts a fixed-width unit entry by position: 4 characters from 0, 2 from 7, 18 from 12 (the length
// of a CNPJ such as 12.345.678/0001-90) and the rest from 33, with gaps of three characters at 4,
// 9 and 30. The two characters from 7 are padded with "00" to four. A changed layout raises no
// error here, since mid() returns short or empty text past the end.
Selecao selecao(Variante v, const QString& entrada) {
    Selecao s;
    s.variante = v;
    s.mes = QStringLiteral("05");
    s.ano = QStringLiteral("2019");
    s.unidade = {QStringLiteral("00") + entrada.mid(7, 2), entrada.mid(33), entrada.mid(0, 4), entrada.mid(12, 18)};
    return s;
}

// The empty entry is the mode in which a backslash escapes. comoGuardado recognises it through
// *modo, so it must stay an empty string and never become a null pointer.
const char* const kModos[] = {"", "NO_BACKSLASH_ESCAPES"};

// A backslash stays inside its value; without backslash escapes it comes back doubled.
QString comoGuardado(const QString& v, const char* modo) {
    // The script holds a backslash twice. With escapes on, the server reads the pair as one
    // character; with NO_BACKSLASH_ESCAPES both are data, so the expected text has to be doubled
    // too.
    QString x = v;
    if (*modo) x.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    return x;
}

class ContrachequeOnlineMariaDb : public fixtures::SuiteRelatorios<ContrachequeOnlineMariaDb> {
protected:
    // Hides the base class's static of the same name, so gtest calls only this one and the base
    // setup has to be invoked by hand, before conn() is used. It runs once, and the tests share
    // the data it leaves.
    static void SetUpTestSuite() {
        fixtures::SuiteRelatorios<ContrachequeOnlineMariaDb>::SetUpTestSuite();
        test_contracheque::PreencheContracheques(conn());
    }
    // The first two texts given to Monta carry an apostrophe and a backslash; the hosted test
    // looks for them again in nome_prefeitura and topo_linha_01.
    static QByteArray script(Variante v, const QString& unidade) {
        const Selecao s = selecao(v, unidade);
        const Script r = Monta(s, Le(conn(), s), {L("PREFEITURA D'OESTE"), L("RUA \\ 1"), {}, {}, {}, {}, {}, {}});
        // EXPECT and not ASSERT, because gtest's ASSERT macros need a function that returns void.
        // After a refusal the caller goes on with whatever bytes r holds.
        EXPECT_TRUE(r) << r.recusa.toStdString();
        return r.bytes;
    }
};

// Unit B's script runs over the seeded rows, then unit A's over B's result. The 26-column table
// has no column for the unit, so the rows to clear can be told apart by period only.
TEST_F(ContrachequeOnlineMariaDb, WholeUnitScriptsReplaceThePeriodAndKeepEachValueWhole) {
    MARIADB_OR_SKIP();
    const QByteArray b = script(Variante::Geral, test_contracheque::kUnidadeB);
    const QByteArray a = script(Variante::Geral, test_contracheque::kUnidadeA);
    for (const char* modo : kModos) {
        testsupport::MariaDb db;
        ASSERT_TRUE(db.ok()) << db.error().toStdString();
        ASSERT_TRUE(db.run(kRetornos26)) << db.error().toStdString();
        ASSERT_TRUE(db.run(b, QLatin1String(modo))) << modo << db.error().toStdString();
        const auto linhas = db.rows("SELECT matricula, item, servidor, admissao, m_consignavel, total_liquido FROM retornos"
                                    " WHERE ano = 2019 AND mes = 5 ORDER BY matricula, item");
        // The seeded May row of 00000099 must be gone, or it would be counted here as well. This
        // is an ASSERT because the lines below index into the list.
        ASSERT_EQ(linhas.size(), 3) << modo;
        EXPECT_EQ(linhas[0], (QStringList{"00000004", "1", comoGuardado(test_contracheque::kNomeDificilGravado, modo),
                                          "2010/03/04", "300.00", "1000.00"}))
            << modo;
        // From the first row to the second, both values fall by the same 262.50: total_liquido
        // from 1000.00 to 737.50 and m_consignavel from 300.00 to 37.50.
        EXPECT_EQ(linhas[1][4], "37.50");
        EXPECT_EQ(linhas[1][5], "737.50");
        // Compared without comoGuardado in both modes, which works only while kInjecao holds no
        // backslash.
        EXPECT_EQ(linhas[2][2], test_contracheque::kInjecao);
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM retornos WHERE mes = 4"), "1");

        // Unit A's script replaces the whole period: unit B's rows go.
        ASSERT_TRUE(db.run(a, QLatin1String(modo))) << db.error().toStdString();
        // Unit A gives 7 rows here and 3 in the hosted test, so expected counts cannot be carried
        // from one variant to the other.
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM retornos WHERE mes = 5"), "7");
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM retornos WHERE mes = 5 AND matricula IN ('00000004', '00000005')"), "0");
        EXPECT_EQ(db.value("SELECT admissao FROM retornos WHERE matricula = '00000002' AND item = 1"), "//");
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM retornos WHERE mes = 4"), "1");
    }
}

TEST_F(ContrachequeOnlineMariaDb, HostedScriptsReplaceOnlyTheirUnitsRows) {
    MARIADB_OR_SKIP();
    const QByteArray a = script(Variante::Hospedado, test_contracheque::kUnidadeA);
    const QByteArray b = script(Variante::Hospedado, test_contracheque::kUnidadeB);
    for (const char* modo : kModos) {
        testsupport::MariaDb db;
        ASSERT_TRUE(db.run(kRetornos37)) << db.error().toStdString();
        // The first 25 characters of i_cnpj identify the unit: 18 of CNPJ, 3 of separator and 4 of
        // code. GROUP BY 1 groups on that prefix, so the unit's name plays no part in the count.
        const QString porUnidade = QStringLiteral(
            "SELECT substring(i_cnpj,1,25), COUNT(*) FROM retornos WHERE ano = 2019 AND mes = 5 GROUP BY 1 ORDER BY 1");
        for (int vez = 0; vez < 2; ++vez) {
            ASSERT_TRUE(db.run(a, QLatin1String(modo))) << modo << db.error().toStdString();
            ASSERT_TRUE(db.run(b, QLatin1String(modo))) << modo << db.error().toStdString();
            // The old row of unit A is replaced; the two units coexist; a second run changes nothing.
            EXPECT_EQ(db.rows(porUnidade), (QList<QStringList>{{"12.345.678/0001-90 - 0001", "3"},
                                                               {"98.765.432/0001-10 - 0002", "3"}}))
                << modo << " run " << vez;
        }
        // Unit A runs once more, now with B's rows already in place: 3 + 3 = 6 shows that B's were
        // left alone.
        ASSERT_TRUE(db.run(a, QLatin1String(modo)));
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM retornos WHERE mes = 5"), "6");
        // This April row belongs to unit A itself, so it survives only if the script matches the
        // period as well as the unit.
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM retornos WHERE mes = 4"), "1");
        // An apostrophe comes back single in both modes but a backslash does not, hence
        // comoGuardado on two columns only. Address parts left empty still leave their labels in
        // topo_linha_01.
        EXPECT_EQ(db.rows("SELECT i_cnpj, servidor, ultima, nome_prefeitura, topo_linha_01 FROM retornos"
                          " WHERE matricula = '00000004' AND item = 2"),
                  (QList<QStringList>{{L("98.765.432/0001-10 - 0002 - Fundo de Previdencia"),
                                       comoGuardado(test_contracheque::kNomeDificilGravado, modo), "2",
                                       "PREFEITURA D'OESTE", comoGuardado(L("RUA \\ 1 Bairro:  CEP:  -  Fone: "), modo)}}))
            << modo;
        EXPECT_EQ(db.value("SELECT servidor FROM retornos WHERE matricula = '00000005'"), test_contracheque::kInjecao);
    }
}

TEST_F(ContrachequeOnlineMariaDb, AScriptPastOneStatementsLimitLoadsWhole) {
    MARIADB_OR_SKIP();
    const Selecao sel = selecao(Variante::Geral, test_contracheque::kUnidadeA);
    std::vector<Servidor> v(1500);
    for (int i = 0; i < int(v.size()); ++i) {
        Servidor& s = v[size_t(i)];
        // Padded to eight digits from i + 1, so the last employee, i = 1499, is the 00001500
        // queried at the end.
        s.idservidor = QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'));
        s.nome = QStringLiteral("SERVIDOR %1 ").arg(i) + QString(150, u'N');
        s.lancamentos = {{"100", "SALARIO", "S", "", "C", "N", "S", "N", Decimal::fromCents(100000)},
                         {"150", "EMPRESTIMO", "N", "", "D", "S", "N", "S", Decimal::fromCents(10000)}};
    }
    const Script r = Monta(sel, v);
    ASSERT_TRUE(r);
    // Guards the premise of the test: a script within the limit would load whole without showing
    // anything about longer ones. If the limit grows, the number of employees has to grow with it.
    ASSERT_GT(r.bytes.size(), sqlscript::kStatementLimit);
    testsupport::MariaDb db;
    ASSERT_TRUE(db.run(kRetornos26)) << db.error().toStdString();
    ASSERT_TRUE(db.run(r.bytes)) << db.error().toStdString();
    // 1500 employees with two postings each; a seeded May row left behind would make 3001.
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM retornos WHERE mes = 5"), "3000");
    // The last employee's second row shows that the tail of the script arrived. The first test has
    // a margin of 300.00 on 1000.00, and the 100.00 loan takes it to 200.00.
    EXPECT_EQ(db.value("SELECT m_consignavel FROM retornos WHERE matricula = '00001500' AND item = 2"), "200.00");
}

}  // namespace
}  // namespace test_ContrachequeOnlineMariaDb
