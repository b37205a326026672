/*
 * Checks the SEFIP return from database rows to the bytes of SEFIP.RE. One payroll database is
 * filled before the first test and shared by the whole suite, so a test that changes it puts the
 * rows back before it ends. Most tests build a request with pedido(), let GeraSefip write into a
 * temporary folder, and compare the file either byte for byte or field by field through
 * leitor_sefip. The tests of the filters and of a concurrent change stop earlier and look at what
 * LeSelecao returns. Expected sums come from typed amounts in cents or from plain SQL over the
 * same rows.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "statutory/LeitorSefip.h"
#include "statutory/LinhaSefip.h"
#include "statutory/SelecaoSefip.h"
#include "support/EntreLeituras.h"
#include "support/fixtures/FolhaDatabase.h"

namespace test_SelecaoSefip {

using namespace sefip;
using namespace linha_sefip;

namespace {

// The payroll fixture of 01/2019 with its SEFIP data (30 employees), plus a
// location "0009" that holds three employees typed by hand, four more that
// the selection must leave out, and their thirteenth-salary period.
class SelecaoSefip : public ::testing::Test {
protected:
    // Runs once for the suite, not once per test, so every row put in here is visible to each
    // case. Changing an amount, a date or a location here moves the expected literals of several
    // tests at once.
    static void SetUpTestSuite() {
        banco_ = new fixtures::FolhaDatabase;
        db::Connection& c = banco_->connection();
        fixtures::FolhaOpcoes o;
        o.servidores = 30;
        o.sefip = true;
        fixtures::PreencheFolha(c, o);
        c.execute(QStringLiteral("INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0009', 'ANEXO')"));
        // The unit code and CNPJ of this cost centre are what the unit filter is tested against: a
        // filter text with code 0002 and this CNPJ finds the three employees, the same code with
        // another CNPJ finds none.
        c.execute(QStringLiteral("INSERT INTO CENTROS (IDCENTRO, CENTRO, CODIGO_UA, CNPJ_UA) VALUES ('0009', 'ANEXO', '0002',"
                                 " '11.111.111/0001-11')"));
        c.execute(QStringLiteral("INSERT INTO GRUPOCENTROS (IDGRUPO, GRUPO) VALUES ('0009', 'GRUPO DO ANEXO')"));
        c.execute(QStringLiteral("INSERT INTO GCENTROS (IDGRUPO, IDCENTRO) VALUES ('0009', '0009')"));
        // Text as typed, with a null pointer for an absent value. The dates are ISO strings that
        // the d helper turns into QDate.
        struct S {
            const char *id, *nome, *pis, *admissao, *nascimento, *categoria, *vinculo, *cargo, *situacao, *fgts, *opcao;
            const char *carteira, *serie, *ocorrencia;
        };
        // The first three carry values the file must reshape: PIS 100.00000.00.1 becomes
        // 10000000001, the double space and accent of ANA LÚCIA go, card 54321 and series 77
        // become 0054321 and 00077, occurrence 5 becomes 05, and the category keeps only its
        // number. The other four each have one reason to be left out: suspended, dismissed,
        // admitted in 2020 after the period, and a PIS of zeros.
        const S servidores[] = {
            {"00000901", "ANA  LÚCIA", "100.00000.00.1", "2015-03-02", "1985-07-07", "12 - DEMAIS AGENTE PÚBLICO", "1", "0002",
             "ATIVO", "N", nullptr, "1234567", "12345", nullptr},
            {"00000902", "BRUNO SOUZA", "200.00000.00.2", "2018-01-10", "1992-02-29", "01 - EMPREGADO", "3", "0003", "ATIVO",
             "S", "2018-01-10", "54321", "77", nullptr},
            {"00000903", "CÉLIA MARIA", "300.00000.00.3", "2010-05-05", "1980-01-01", "12 - DEMAIS AGENTE PÚBLICO", "1", "0001",
             "ATIVO", "N", nullptr, nullptr, nullptr, "5"},
            {"00000904", "SUSTADA", "400.00000.00.4", "2010-05-05", "1980-01-01", "12", "1", "0001", "SUSTADO", "N", nullptr,
             nullptr, nullptr, nullptr},
            {"00000905", "DEMITIDO", "500.00000.00.5", "2010-05-05", "1980-01-01", "12", "1", "0001", "DEMITIDO", "N", nullptr,
             nullptr, nullptr, nullptr},
            {"00000906", "ADMITIDO DEPOIS", "600.00000.00.6", "2020-01-02", "1980-01-01", "12", "1", "0001", "ATIVO", "N",
             nullptr, nullptr, nullptr, nullptr},
            {"00000907", "PIS ZERADO", "000.00000.00.0", "2010-05-05", "1980-01-01", "12", "1", "0001", "ATIVO", "N", nullptr,
             nullptr, nullptr, nullptr},
        };
        // A null pointer gives a default db::Value instead of an empty text, so absent stays
        // distinct from blank. The text goes through UTF-8 because the names hold accents.
        auto v = [](const char* s) { return s ? db::Value(QString::fromUtf8(s)) : db::Value(); };
        auto d = [](const char* s) { return s ? db::Value(QDate::fromString(QString::fromLatin1(s), Qt::ISODate)) : db::Value(); };
        for (const S& s : servidores) {
            c.execute(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, PISPASEP, D_ADMISSAO, D_NASCIMENTO,"
                                     " CATEGORIA_SEFIP, IDVINCULO, CARTEIRA_PROFISSIONAL, CARTEIRA_SERIE, OCORRENCIA, SEFIP)"
                                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'S')"),
                      {v(s.id), v(s.nome), v(s.pis), d(s.admissao), d(s.nascimento), v(s.categoria), v(s.vinculo),
                       v(s.carteira), v(s.serie), v(s.ocorrencia)});
            // Each employee gets a row in January and in the thirteenth, including the four to be
            // left out, so their absence is tested in both periods. Only 00000903 in January has a
            // maternity amount, 5.000,00, which is the total expected in the company record.
            for (const char* mes : {"01", "13"})
                c.execute(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCARGO, IDCENTRO, IDLOCACAO, FGTS,"
                                         " D_OPCAOFGTS, N_VLRMATERNIDADE) VALUES (?, ?, '2019', ?, ?, '0009', '0009', ?, ?, ?)"),
                          {v(s.id), v(mes), v(s.situacao), v(s.cargo), v(s.fgts), d(s.opcao),
                           QLatin1String(s.id) == QLatin1String("00000903") && QLatin1String(mes) == QLatin1String("01")
                               ? db::Value(Decimal::fromCents(500000))
                               : db::Value()});
        }
        struct F {
            const char *id, *mes, *evento, *tipo;
            qint64 centavos;
        };
        // The four left out have credits in January too, so they are missing from the results
        // because of their own data and not for lack of pay. Employee 00000902 has an event that
        // is deducted (121) and one that does not count (120): 1.500,00 - 100,00 gives the
        // 1.400,00 of his record.
        const F lancamentos[] = {
            {"00000901", "01", "101", "C", 300000}, {"00000901", "01", "997", "D", 42000}, {"00000901", "01", "898", "C", 4500},
            {"00000902", "01", "100", "C", 150000}, {"00000902", "01", "121", "D", 10000}, {"00000902", "01", "120", "C", 20000},
            {"00000902", "01", "998", "D", 13500},  {"00000903", "01", "101", "C", 500000}, {"00000903", "01", "200", "C", 250000},
            {"00000904", "01", "101", "C", 100000}, {"00000905", "01", "101", "C", 100000}, {"00000906", "01", "101", "C", 100000},
            {"00000907", "01", "101", "C", 100000}, {"00000901", "13", "200", "C", 300000}, {"00000901", "13", "995", "D", 27000},
            {"00000902", "13", "200", "C", 150000}, {"00000903", "13", "200", "C", 500000}, {"00000907", "13", "200", "C", 100000},
        };
        for (const F& f : lancamentos)
            c.execute(QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR, I_PRAZO, I_PRAZOT)"
                                     " VALUES (?, ?, '2019', ?, ?, ?, 999, 999)"),
                      {v(f.id), v(f.mes), v(f.evento), v(f.tipo), db::Value(Decimal::fromCents(f.centavos))});
        // Leave begun in December and ended within January: the January file must report both
        // dates, in two records 32 with code P1.
        c.execute(QStringLiteral("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO, MOVIMENTO_SEFIP)"
                                 " VALUES ('00000902', '01', '2018-12-20', '2019-01-15', 'P1')"));
        // No return date is given, so this leave yields a single record 32, with its start date
        // 01122018.
        c.execute(QStringLiteral("INSERT INTO MATERNIDADE (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO) VALUES ('00000903', '01', '2018-12-01')"));

        // February 2019, which no other case reads: one insured with two
        // bonds (the main one at location 0001, the second at 0009, whose
        // INSS the main bond's row withholds), a bond of occurrence 05 alone
        // and a single bond, each with an INSS row.
        const struct {
            // The column principal links a second bond to the main one, and a null there marks a
            // main or only bond. Both bonds of the pair share CPF and PIS. An inss of 0 means that
            // the bond has no INSS row of its own.
            const char *id, *cpf, *pis, *principal, *locacao, *ocorrencia;
            qint64 salario, inss;
        } fevereiro[] = {
            {"00000911", "111.444.777-35", "110.00000.01.1", nullptr, "0001", "05", 350000, 40001},
            {"00000912", "111.444.777-35", "110.00000.01.1", "00000911", "0009", "05", 150000, 0},
            {"00000913", "529.982.247-25", "130.00000.01.3", nullptr, "0001", "05", 200000, 5555},
            {"00000914", "390.533.447-05", "140.00000.01.4", nullptr, "0001", nullptr, 200000, 16000},
        };
        // Only month 02 gets rows for these four, which keeps them out of the January count of 33
        // and out of the thirteenth.
        for (const auto& f : fevereiro) {
            c.execute(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, CPF, PISPASEP, D_ADMISSAO, D_NASCIMENTO,"
                                     " CATEGORIA_SEFIP, IDVINCULO, VINCULO_PRINCIPAL, OCORRENCIA, SEFIP)"
                                     " VALUES (?, 'VARIOS VINCULOS', ?, ?, '2015-03-02', '1985-07-07', '12', '1', ?, ?, 'S')"),
                      {v(f.id), v(f.cpf), v(f.pis), v(f.principal), v(f.ocorrencia)});
            // The cost centre is 0001 for all four and only the location varies, so a run by
            // location 0009 picks 00000912 without its main bond.
            c.execute(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCARGO, IDCENTRO, IDLOCACAO, FGTS)"
                                     " VALUES (?, '02', '2019', 'ATIVO', '0001', '0001', ?, 'N')"),
                      {v(f.id), v(f.locacao)});
            // One pay row and one INSS row per bond. Zero amounts are skipped, so 00000912 gets no
            // 998 row at all, rather than a row of 0,00, and its deducted amount can only come
            // from the row of 00000911.
            for (const auto& [evento, tipo, centavos] :
                 {std::tuple{"101", "C", f.salario}, std::tuple{"998", "D", f.inss}})
                if (centavos > 0)
                    c.execute(QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR, I_PRAZO,"
                                             " I_PRAZOT) VALUES (?, '02', '2019', ?, ?, ?, 999, 999)"),
                              {v(f.id), v(evento), v(tipo), db::Value(Decimal::fromCents(centavos))});
        }
    }
    // Resetting the pointer makes a later conn() fail at once instead of using a deleted database.
    static void TearDownTestSuite() {
        delete banco_;
        banco_ = nullptr;
    }
    // Valid only between SetUpTestSuite and TearDownTestSuite, since it dereferences banco_
    // without a check.
    static db::Connection& conn() { return banco_->connection(); }
    // Owned by the suite: created in SetUpTestSuite, deleted in TearDownTestSuite. It is static
    // because those two functions are static and run outside any test object.
    static inline fixtures::FolhaDatabase* banco_ = nullptr;

    // A request that is accepted as it stands for 01/2019, or for 13/2019 when decimo is true.
    // Tests start from it and change just the field under test, so a refusal can be put down to
    // that field. Cases for other months overwrite p.mes and leave decimo false.
    static Pedido pedido(const Filtros& f = {}, bool decimo = false) {
        Pedido p;
        p.mes = decimo ? QStringLiteral("13") : QStringLiteral("01");
        p.ano = QStringLiteral("2019");
        p.decimo = decimo;
        p.escolhas.Campo1 = QStringLiteral("1 - GRF no prazo");
        p.escolhas.Campo2 = QStringLiteral("1 - No prazo");
        p.escolhas.Campo3 = QStringLiteral("1 - Declaração ao FGTS e à Previdência");
        p.filtros = f;
        return p;
    }
    // Both ends of the range are set because a range with an empty end selects nobody, as
    // FiltersAndTheRowsLeftOut checks.
    static Filtros anexo() {
        Filtros f;
        f.inicio = f.fim = QStringLiteral("0009");
        return f;
    }
    // Keeps the order and any duplicates of the rows, so comparing the list also checks the
    // sorting and that nobody appears twice.
    static QStringList ids(const report::Rows& rows) {
        QStringList out;
        for (const report::Row& r : rows) out << r.text(QStringLiteral("IDSERVIDOR"));
        return out;
    }
    // Uses EXPECT_TRUE because the ASSERT macros return without a value and cannot be used in a
    // function that returns one. If the file cannot be opened, the failure is recorded and the
    // bytes come back empty, so the caller's comparison goes on with nothing.
    static QByteArray arquivo(const QTemporaryDir& pasta) {
        QFile f(Caminho(pasta.path()));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

}  // namespace

// The three employees of location 0009, typed from the record tables.
TEST_F(SelecaoSefip, ThreeEmployeeFileByteForByte) {
    QTemporaryDir pasta;
    const Resultado r = GeraSefip(conn(), pedido(anexo()), pasta.path());
    // A fatal check: without a written file, the comparisons below would only add noise to the
    // real message.
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem, QStringLiteral("Arquivo SEFIP.RE gerado com sucesso!"));
    // The location mixes employees with FGTS flag N and one with S, and that calls for the mixed
    // writer.
    EXPECT_EQ(r.variante, Variante::MensalMisto);

    const QString nome00 = pad(QStringLiteral("JOSE DA SILVA"), 30);
    // Each pair is a start position, counted from 1, and the text placed there, so one field ends
    // where the next begins: the name padded to 30 at 70 runs to 99 and the next starts at 100. In
    // record 10, the 45,00 at 235 is Ana's family allowance and the 5.000,00 at 250 is Célia's
    // maternity amount. Célia's own pay is 5.000,00 + 2.500,00, with the 2.500,00 of event 200
    // repeated in the thirteenth-salary field.
    const QStringList esperado = {
        linha({{1, "00"}, {3, b(51)}, {54, "1"}, {55, "1"}, {56, kCnpj}, {70, nome00}, {100, pad("MARIA", 20)},
               {120, pad("RUA DO COMERCIO, 20", 50)}, {170, pad("CENTRO", 20)}, {190, "57860000"},
               {198, pad("SAO JOSE DA LAJE", 20)}, {218, "AL"}, {220, "  8232811234"},
               {232, pad("rh@exemplo.al.gov.br", 60)}, {292, "201901"}, {298, "115"}, {301, "1"}, {302, "1"}, {303, b(8)},
               {311, "1"}, {312, b(8)}, {320, b(7)}, {327, "1"}, {328, kCnpj}, {342, b(18)}, {360, "*"}}),
        linha({{1, "10"}, {3, "1"}, {4, kCnpj}, {18, z(36)}, {54, pad("PREFEITURA DE SAO JOSE DA LAJE", 40)},
               {94, pad("PRACA DA MATRIZ, 1", 50)}, {144, pad("CENTRO", 20)}, {164, "57860000"},
               {172, pad("SAO JOSE DA LAJE", 20)}, {192, "AL"}, {194, "  8232811100"}, {206, "N"}, {207, "8411600"},
               {214, "N"}, {215, "20"}, {217, "0"}, {218, "1"}, {219, "582"}, {222, "0000"}, {226, "2402"}, {230, b(5)},
               {235, "000000000004500"}, {250, "000000000500000"}, {265, z(15)}, {280, "0"}, {281, z(14)}, {295, b(3)},
               {298, b(4)}, {302, b(9)}, {311, z(45)}, {356, b(4)}, {360, "*"}}),
        kRegistro12,
        // 3.000,00 + 45,00 less the 45,00 of family allowance
        registro30("10000000001", "02032015", "12", "ANA LUCIA", "00000000901", b(7), b(5), b(8), "07071985", "04110",
                   "000000000300000", z(15), "  ", z(15)),
        // 1.500,00 less the 100,00 of the DEDUZSEFIP event; the TIRASEFIP 200,00 left out
        registro30("20000000002", "10012018", "01", "BRUNO SOUZA", "00000000902", "0054321", "00077", "10012018", "29021992",
                   "07823", "000000000140000", z(15), "  ", z(15)),
        registro32("20000000002", "10012018", "01", "BRUNO SOUZA", "P1", "20122018"),
        registro32("20000000002", "10012018", "01", "BRUNO SOUZA", "P1", "15012019"),
        registro30("30000000003", "05052010", "12", "CELIA MARIA", "00000000903", b(7), b(5), b(8), "01011980", "02312",
                   "000000000750000", "000000000250000", "05", z(15)),
        registro32("30000000003", "05052010", "12", "CELIA MARIA", "Q1", "01122018"),
        kRegistro90,
    };
    // Every record ends in CR LF, the last one included: join puts the break between records and
    // the extra one closes the file. The bytes are compared in code page 1252, so a file written
    // as UTF-8 would differ wherever a character is not ASCII.
    EXPECT_EQ(arquivo(pasta), cp1252::encodeLossy(esperado.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    // The rows handed back for the payroll sheet must be the same workers as in the file, in the
    // same order.
    EXPECT_EQ(ids(r.folha), (QStringList{"00000901", "00000902", "00000903"}));
}

TEST_F(SelecaoSefip, FiltersAndTheRowsLeftOut) {
    // Starts from default filters, so each case shows only the fields that it sets.
    auto com = [](std::function<void(Filtros&)> muda) {
        Filtros f;
        muda(f);
        return f;
    };
    const QString unidade = QStringLiteral("0002 - 40 - 11.111.111/0001-11 - ANEXO");
    const QString outraUnidade = QStringLiteral("0002 - 40 - 22.222.222/0001-22 - OUTRA");
    const QStringList anexo3 = {"00000901", "00000902", "00000903"};
    struct Caso {
        const char* nome;
        Filtros filtros;
        QStringList esperado;
    };
    // Some cases give the code as 9 and others as 0009. Both must find the same location or group,
    // so the selection has to treat short codes as padded with zeros.
    const Caso casos[] = {
        {"location range", anexo(), anexo3},
        {"end of the range empty selects nobody", com([](Filtros& f) { f.inicio = QStringLiteral("9"); }), {}},
        {"bond 1", com([](Filtros& f) { f.inicio = f.fim = QStringLiteral("9"); f.vinculo = QStringLiteral("1"); }),
         {"00000901", "00000903"}},
        {"bond 3", com([](Filtros& f) { f.inicio = f.fim = QStringLiteral("0009"); f.vinculo = QStringLiteral("3"); }),
         {"00000902"}},
        {"unit", com([&](Filtros& f) { f.unidade = unidade; }), anexo3},
        {"unit of another CNPJ", com([&](Filtros& f) { f.unidade = outraUnidade; }), {}},
        {"cost-centre group", com([](Filtros& f) { f.grupo = QStringLiteral("9"); }), anexo3},
        {"a group without centres", com([](Filtros& f) { f.grupo = QStringLiteral("0008"); }), {}},
    };
    // Reads the selection without writing a file. The case name is printed on failure, since all
    // cases share this one line.
    for (const Caso& c : casos)
        EXPECT_EQ(ids(LeSelecao(conn(), QStringLiteral("01"), QStringLiteral("2019"), false, c.filtros).folha), c.esperado)
            << c.nome;

    // "0000" is every group; the rows left out stay out in both periods.
    for (bool decimo : {false, true}) {
        const QString mes = decimo ? QStringLiteral("13") : QStringLiteral("01");
        const QStringList todos = ids(LeSelecao(conn(), mes, QStringLiteral("2019"), decimo, {}).folha);
        EXPECT_EQ(ids(LeSelecao(conn(), mes, QStringLiteral("2019"), decimo, com([](Filtros& f) { f.grupo = QStringLiteral("0000"); })).folha),
                  todos);
        // January has the fixture's 30 employees and the three of location 0009, 33 in all. In the
        // thirteenth only the three remain. The four bonds of February have no row in either
        // period.
        EXPECT_EQ(todos.size(), decimo ? 3 : 33);
        for (const char* fora : {"00000904", "00000905", "00000906", "00000907"}) EXPECT_FALSE(todos.contains(fora)) << fora;
    }
}

TEST_F(SelecaoSefip, WriterChosenByTheFgtsFlags) {
    QTemporaryDir pasta;
    struct Caso {
        const char* vinculo;
        Variante variante;
        const char* letra;
    };
    // The letter is the one expected in the CNAE change field of record 10, so the test sees both
    // the variant reported and the text that the chosen writer really put in the file.
    const Caso casos[] = {{"1", Variante::Mensal, "A"}, {"3", Variante::MensalMisto, "N"}, {"0", Variante::MensalMisto, "N"}};
    for (const Caso& c : casos) {
        Filtros f;
        f.vinculo = QString::fromLatin1(c.vinculo);
        // All cases write into the same folder, so each run has to replace the file of the one
        // before, or the next reading would show the wrong letter.
        const Resultado r = GeraSefip(conn(), pedido(f), pasta.path());
        ASSERT_TRUE(r.ok) << c.vinculo << ": " << r.mensagem.toStdString();
        EXPECT_EQ(r.variante, c.variante) << c.vinculo;
        const leitor_sefip::Leitura l = leitor_sefip::le(arquivo(pasta));
        EXPECT_EQ(l.registros.at(1)["ALTERACAO_CNAE"], QString::fromLatin1(c.letra)) << c.vinculo;
    }
}

// The whole period read back by the independent reader, against sums taken
// straight from the fixture's rows.
// Another station moves an employee out of (or into) the chosen location and
// changes his pay in the same commit, after the return has read its workers
// and before it reads their amounts. The file holds the state before the
// move: never the worker of before with the pay of after.
TEST_F(SelecaoSefip, AnotherStationsChangeDuringTheReadIsInNoneOfTheFile) {
    // A second connection to the same database stands for the other station. A change made through
    // conn() itself would be seen by the reader's own transaction and prove nothing.
    auto outra = banco_->attachAnother();
    // Moves location and pay together, so only two pairs ever exist: 0009 with 3.000,00 and 0001
    // with 3.500,00. Ana at 0009 with 3.500,00 would show a reading made of two states.
    auto poe = [&outra](const char* locacao, qint64 centavos) {
        outra->execute(QStringLiteral("UPDATE MENSAL SET IDLOCACAO = ? WHERE IDSERVIDOR = '00000901' AND MES = '01' AND ANO = '2019'"),
                       {QLatin1String(locacao)});
        outra->execute(QStringLiteral("UPDATE FINANCEIRO SET N_VALOR = ? WHERE IDSERVIDOR = '00000901' AND MES = '01'"
                                      " AND ANO = '2019' AND IDEVENTO = '101'"),
                       {db::Value(Decimal::fromCents(centavos))});
    };
    const struct {
        const char* nome;
        const char* locacaoAntes;
        qint64 antes;
        const char* locacaoDepois;
        qint64 depois;
        QStringList esperado;
        bool anaNoArquivo;
    } casos[] = {
        {"moved out", "0009", 300000, "0001", 350000, {"00000901", "00000902", "00000903"}, true},
        {"moved in", "0001", 350000, "0009", 300000, {"00000902", "00000903"}, false},
    };
    for (const auto& c : casos) {
        // Sets the starting state for each case, so a case does not depend on how the previous one
        // ended.
        poe(c.locacaoAntes, c.antes);
        Selecao s;
        {
            // Runs the change when the query containing this text comes up, which is after the
            // workers have been read. The text has to match the query in the selection code, so
            // renaming the alias there breaks this test.
            EntreLeituras mudanca(QStringLiteral("FROM FINANCEIRO F"), [&] { poe(c.locacaoDepois, c.depois); });
            s = LeSelecao(conn(), QStringLiteral("01"), QStringLiteral("2019"), false, anexo());
            // Without this check the test could pass with no change having happened at all.
            EXPECT_TRUE(mudanca.feito()) << c.nome;
        }
        EXPECT_EQ(ids(s.folha), c.esperado) << c.nome;
        // Looks for Ana among the workers that go to the file, apart from the sheet rows checked
        // above, because the two lists could disagree.
        const auto ana = std::find_if(s.entrada.trabalhadores.begin(), s.entrada.trabalhadores.end(),
                                      [](const Trabalhador& t) { return t.IDSERVIDOR == QLatin1String("00000901"); });
        ASSERT_EQ(ana != s.entrada.trabalhadores.end(), c.anaNoArquivo) << c.nome;
        // In the moved in case she must be absent, so there is no pay to look at.
        if (!c.anaNoArquivo) continue;
        Decimal salario;
        for (const Rubrica& r : ana->rubricas)
            if (r.IDEVENTO == QLatin1String("101")) salario = r.N_VALOR;
        EXPECT_EQ(salario, Decimal::fromCents(c.antes)) << c.nome;
    }
    // Puts Ana back at 0009 with 3.000,00. The other tests read the same database and expect her
    // there.
    poe("0009", 300000);
}

// Compares the file of all 33 employees with sums made here in SQL, so the expected values do not
// come from the selection code under test.
TEST_F(SelecaoSefip, WholePeriodReadBack) {
    QTemporaryDir pasta;
    const Resultado r = GeraSefip(conn(), pedido(), pasta.path());
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    const leitor_sefip::Leitura l = leitor_sefip::le(arquivo(pasta));
    EXPECT_TRUE(l.erros.isEmpty()) << l.erros.join(QLatin1Char('\n')).toStdString();

    QStringList matriculas;
    std::map<QString, std::vector<QString>> movimentos;
    // Relies on record order: a record 32 belongs to the last record 30 before it. The
    // registration has 11 digits in the file, and its last 8 are the employee id, as 00000000901
    // gives 00000901.
    for (const leitor_sefip::Registro& x : l.registros) {
        if (x.tipo == QLatin1String("30")) matriculas << x["MATRICULA"].right(8);
        if (x.tipo == QLatin1String("32")) movimentos[matriculas.last()].push_back(x["MOVIMENTO"] + x["DATA"]);
    }
    EXPECT_EQ(matriculas.size(), 33);

    qint64 familia = 0, maternidade = 0;
    for (const QString& linha : fixtures::linhas(conn(), QStringLiteral(
             "SELECT SUM(F.N_VALOR) FROM FINANCEIRO F WHERE F.MES = '01' AND F.ANO = '2019' AND F.IDEVENTO = '898'"
             " AND F.IDSERVIDOR NOT IN ('00000904', '00000905', '00000906', '00000907')")))
        familia = Decimal::parse(linha).cents();
    for (const QString& linha : fixtures::linhas(conn(), QStringLiteral(
             "SELECT SUM(N_VLRMATERNIDADE) FROM MENSAL WHERE MES = '01' AND ANO = '2019'")))
        maternidade = Decimal::parse(linha).cents();
    // Guards the next check: if the fixture had no family allowance, 0 would equal 0 and the
    // comparison would say nothing.
    EXPECT_GT(familia, 0);
    EXPECT_EQ(leitor_sefip::centavos(l.registros[1]["FAMILIA"]), familia);
    EXPECT_EQ(leitor_sefip::centavos(l.registros[1]["MATERNIDADE"]), maternidade);

    // Each worker: the credits that count, the DEDUZSEFIP rows off, the family allowance off.
    for (const leitor_sefip::Registro& x : l.registros) {
        if (x.tipo != QLatin1String("30")) continue;
        qint64 esperado = 0, decimo = 0;
        // COALESCE makes an event with no flag, or with no row in EVENTOS, count as an ordinary
        // one. The columns arrive joined by a bar: 0 is the event, 1 the type, 2 the amount, 3 and
        // 4 the two flags.
        for (const QString& linha : fixtures::linhas(conn(), QStringLiteral(
                 "SELECT F.IDEVENTO, F.TIPO, F.N_VALOR, COALESCE(E.TIRASEFIP, 'N'), COALESCE(E.DEDUZSEFIP, 'N')"
                 " FROM FINANCEIRO F LEFT JOIN EVENTOS E ON E.IDEVENTO = F.IDEVENTO"
                 " WHERE F.MES = '01' AND F.ANO = '2019' AND F.IDSERVIDOR = ?"), {x["MATRICULA"].right(8)})) {
            const QStringList c = linha.split(QLatin1Char('|'));
            const qint64 v = Decimal::parse(c[2]).cents();
            // The tests are independent, not alternatives, so one row can pass several. Ana's 898
            // of 45,00 is added here as a credit and taken off below, leaving 3.000,00. Event 200
            // stays in the pay and is also summed apart, so Célia gives 7.500,00 and 2.500,00.
            if (c[3] != QLatin1String("S") && c[1] == QLatin1String("C")) esperado += v;
            if (c[4] == QLatin1String("S")) esperado -= v;
            if (c[0] == QLatin1String("898")) esperado -= v;
            if (c[0] == QLatin1String("200")) decimo += v;
        }
        EXPECT_EQ(leitor_sefip::centavos(x["REMUNERACAO"]), esperado) << x["MATRICULA"].toStdString();
        EXPECT_EQ(leitor_sefip::centavos(x["DECIMO"]), decimo) << x["MATRICULA"].toStdString();
    }

    // The fixture's leaves: began in December and back in January; open
    // maternity; a maternity over in an earlier month gives nothing.
    EXPECT_EQ(movimentos[QStringLiteral("00000020")], (std::vector<QString>{"P222122018", "P205012019"}));
    EXPECT_EQ(movimentos[QStringLiteral("00000025")], (std::vector<QString>{"Q101112018"}));
    // Indexing the map creates an empty list for an employee with no records 32, so this holds
    // whether or not the key was there.
    EXPECT_TRUE(movimentos[QStringLiteral("00000030")].empty());
}

TEST_F(SelecaoSefip, ThirteenthSalaryFile) {
    QTemporaryDir pasta;
    Pedido p = pedido({}, true);
    // The share of the thirteenth to declare, in per cent. Ana's 3.000,00 gives 2.400,00 and
    // Célia's 5.000,00 gives 4.000,00.
    p.percentual = 80;
    const Resultado r = GeraSefip(conn(), p, pasta.path());
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem, QStringLiteral("Arquivo SEFIP.RE Décimo, gerado com sucesso!"));
    const leitor_sefip::Leitura l = leitor_sefip::le(arquivo(pasta));
    EXPECT_TRUE(l.erros.isEmpty()) << l.erros.join(QLatin1Char('\n')).toStdString();
    // Fatal because the checks below index up to 5. With this layout, 3 to 5 are the three workers
    // in order of id.
    ASSERT_EQ(l.registros.size(), 7u);   // 00, 10, 12, three 30s and 90: no records 32
    EXPECT_EQ(l.registros[0]["COMPETENCIA"], QStringLiteral("201913"));
    EXPECT_EQ(l.registros[0]["IND_FGTS"], QStringLiteral(" "));
    // This file takes the company name as MUNICIPIO DE, while the monthly file of the same
    // employer has PREFEITURA DE.
    EXPECT_EQ(l.registros[1]["EMPRESA"], pad(QStringLiteral("MUNICIPIO DE SAO JOSE DA LAJE"), 40));
    EXPECT_EQ(l.registros[1]["ALTERACAO_CNAE"], QStringLiteral("N"));
    EXPECT_EQ(l.registros[1]["FAMILIA"], z(15));
    // The double space stays in this file, while the monthly file brings the same name to a single
    // space. Sharing one name routine between the two would break one of the tests.
    EXPECT_EQ(l.registros[3]["NOME"], pad(QStringLiteral("ANA  LUCIA"), 70));
    EXPECT_EQ(l.registros[3]["BASE_DECIMO"], QStringLiteral("000000000240000"));   // 3.000,00 at 80 %
    EXPECT_EQ(l.registros[3]["REMUNERACAO"], z(15));
    EXPECT_EQ(l.registros[5]["BASE_DECIMO"], QStringLiteral("000000000400000"));
}

TEST_F(SelecaoSefip, RefusalLeavesTheFileAndNamesLookups) {
    QTemporaryDir pasta;
    ASSERT_TRUE(GeraSefip(conn(), pedido(anexo()), pasta.path()).ok);
    const QByteArray antes = arquivo(pasta);
    // Two refusals at different stages: this first date is turned down before any row is read, so
    // the sheet comes back empty and foco names the field to correct.
    Pedido p = pedido(anexo());
    p.escolhas.Campo2 = QStringLiteral("2 - Em atraso");
    p.escolhas.Data_Previdencia = QStringLiteral("31/01/2019");
    Resultado r = GeraSefip(conn(), p, pasta.path());
    EXPECT_EQ(r.foco, QStringLiteral("Data_Previdencia"));
    EXPECT_TRUE(r.folha.empty());
    // The limit itself is refused, as the date must be later than 10/02/2019. This refusal comes
    // after the selection, which is why the three rows are returned with it.
    p.escolhas.Data_Previdencia = QStringLiteral("10/02/2019");
    r = GeraSefip(conn(), p, pasta.path());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem,
              QStringLiteral("Atenção, Procedimento cancelado, Data para recolhimento da Previdência Social deve ser posterior a 10/02/2019"));
    EXPECT_EQ(r.folha.size(), 3);
    EXPECT_EQ(arquivo(pasta), antes);
    // Hidden files are listed too, so a temporary file left behind by a refused run would show up
    // here.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"SEFIP.RE"});

    EXPECT_EQ(NomeLocacao(conn(), QStringLiteral("0009")), QStringLiteral("ANEXO"));
    EXPECT_EQ(NomeGrupoCentros(conn(), QStringLiteral("0009")), QStringLiteral("GRUPO DO ANEXO"));
    // Code 0000 has no location, and the lookup answers with an empty name.
    EXPECT_EQ(NomeLocacao(conn(), QStringLiteral("0000")), QString());
}

// The amount deducted from the insured (positions 202-216): the INSS the
// rows of a person with several bonds withheld, shared by each record's pay,
// the cent of rounding on the bond that holds the row; a run by location
// gives the bond it holds the share the whole return gives it.
TEST_F(SelecaoSefip, SeveralBondsDeclareTheInssWithheldByTheirPay) {
    // The maps are compared whole, so an extra or missing record 30 fails the case as much as a
    // wrong amount. In the run by location the main bond is not in the file, yet its pay and its
    // INSS row still enter the split.
    const struct {
        const char* nome;
        Filtros filtros;
        std::map<QString, QString> esperado;
    } casos[] = {
        // 400,01 over 3.500,00 and 1.500,00: 120,003 on the second bond, the
        // rest on the main one; alone, occurrence 05 declares its own row;
        // a single bond declares nothing.
        {"whole period", {}, {{"00000911", "000000000028001"}, {"00000912", "000000000012000"},
                              {"00000913", "000000000005555"}, {"00000914", z(15)}}},
        {"location 0009", anexo(), {{"00000912", "000000000012000"}}},
    };
    for (const auto& c : casos) {
        QTemporaryDir pasta;
        Pedido p = pedido(c.filtros);
        p.mes = QStringLiteral("02");
        const Resultado r = GeraSefip(conn(), p, pasta.path());
        ASSERT_TRUE(r.ok) << c.nome << ": " << r.mensagem.toStdString();
        std::map<QString, QString> descontado;
        // The loop reads a member of a temporary. Binding to that data member keeps the whole
        // reading alive until the loop ends, which would not hold if registros became a function
        // returning a reference.
        for (const leitor_sefip::Registro& x : leitor_sefip::le(arquivo(pasta)).registros)
            if (x.tipo == QLatin1String("30")) descontado[x["MATRICULA"].right(8)] = x["DESCONTADO"];
        EXPECT_EQ(descontado, c.esperado) << c.nome;
    }
}

// A payroll after the thirteenth has no month of its own: its INSS table is
// the one in force at the end of its SEFIP month, and the refusal names that
// date, or the period whose SEFIP month is missing. The older file stays.
TEST_F(SelecaoSefip, APeriodAfterTheThirteenthIsReadOnItsSefipMonth) {
    // The SEFIP month 12/2018 is set apart from the payroll's own year, so the date 31/12/2018 in
    // the message can only come from these two columns.
    conn().execute(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, DESCRICAO, MES_SEFIP, ANO_SEFIP, SITUACAO)"
                                  " VALUES ('14', '2019', 'COMPLEMENTAR', '12', '2018', 'ABERTA')"));
    conn().execute(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, DESCRICAO, SITUACAO)"
                                  " VALUES ('15', '2019', 'SEM MES SEFIP', 'ABERTA')"));
    // Period 15 has a row without a SEFIP month and period 16 has no row at all. Both must give
    // the same refusal, naming the payroll asked for.
    const struct {
        const char* mes;
        QString mensagem;
    } casos[] = {
        {"14", QStringLiteral("Atenção, informe alíquota RAT válida na tabela do INSS em vigor em 31/12/2018")},
        {"15", QStringLiteral("Atenção, informe mês e ano SEFIP para a folha 13 em diante! (folha 15/2019)")},
        {"16", QStringLiteral("Atenção, informe mês e ano SEFIP para a folha 13 em diante! (folha 16/2019)")},
    };
    QTemporaryDir pasta;
    // Writes a valid January file first, so that there is something for the refused runs to leave
    // untouched.
    ASSERT_TRUE(GeraSefip(conn(), pedido(anexo()), pasta.path()).ok);
    const QByteArray antes = arquivo(pasta);
    for (const auto& c : casos) {
        Pedido p = pedido();
        p.mes = QString::fromLatin1(c.mes);
        const Resultado r = GeraSefip(conn(), p, pasta.path());
        EXPECT_FALSE(r.ok) << c.mes;
        EXPECT_EQ(r.mensagem, c.mensagem) << c.mes;
        EXPECT_EQ(arquivo(pasta), antes) << c.mes;
    }
    // The test of May's return puts in its own periods 14 and 15 of 2019 with other SEFIP months,
    // so these must be gone before it runs.
    conn().execute(QStringLiteral("DELETE FROM PARAMETROS WHERE ANO = '2019' AND MES IN ('14', '15')"));
}

// May 2019 with the complementary payrolls dated to it: 14/2019 pays
// 00000007 a rescission of 1.500,00 beside his May, pays 00000008, who has
// no row in May's payroll, and pays the insured with two bonds more pay and
// more INSS; 15/2019, dated June, is in no record of May. Each worker is one
// record whose pay is summed over the periods, and so is the INSS withheld
// that the record of several bonds declares.
TEST_F(SelecaoSefip, TheMonthsReturnDeclaresTheComplementaryPayrollsDatedToIt) {
    db::Connection& c = conn();
    c.execute(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, DESCRICAO, MES_SEFIP, ANO_SEFIP, SITUACAO)"
                             " VALUES ('14', '2019', 'RESCISOES', '05', '2019', 'FECHADA')"));
    c.execute(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, DESCRICAO, MES_SEFIP, ANO_SEFIP, SITUACAO)"
                             " VALUES ('15', '2019', 'COMPLEMENTAR DE JUNHO', '06', '2019', 'ABERTA')"));
    // The period rows as January's, in the periods that pay each one.
    const struct {
        // The column mes is the period to create and origem is the month whose row is copied.
        const char *id, *mes, *origem;
    } periodos[] = {
        {"00000007", "05", "01"}, {"00000007", "14", "01"}, {"00000007", "15", "01"}, {"00000008", "14", "01"},
        {"00000911", "05", "02"}, {"00000912", "05", "02"}, {"00000913", "05", "02"}, {"00000911", "14", "02"},
    };
    // Copies the bond's existing row instead of typing it again, so job, centre, location and FGTS
    // data are those of the source month. The situation is always written as ATIVO. The maternity
    // column is not copied.
    for (const auto& p : periodos)
        c.execute(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCARGO, IDCENTRO, IDLOCACAO, FGTS,"
                                 " D_OPCAOFGTS) SELECT IDSERVIDOR, ?, '2019', 'ATIVO', IDCARGO, IDCENTRO, IDLOCACAO, FGTS,"
                                 " D_OPCAOFGTS FROM MENSAL WHERE IDSERVIDOR = ? AND MES = ? AND ANO = '2019'"),
                  {QString::fromLatin1(p.mes), QString::fromLatin1(p.id), QString::fromLatin1(p.origem)});
    // The 999,99 in period 15 is there to be noticed: if June's payroll leaked in, 00000007 would
    // declare 4.499,99 instead of 2.000,00 + 1.500,00 = 3.500,00.
    const struct {
        const char *id, *mes, *evento, *tipo;
        qint64 centavos;
    } lancamentos[] = {
        {"00000007", "05", "101", "C", 200000}, {"00000007", "14", "130", "C", 150000},
        {"00000007", "15", "130", "C", 99999},  {"00000008", "14", "130", "C", 70000},
        {"00000911", "05", "101", "C", 350000}, {"00000911", "05", "998", "D", 40001},
        {"00000912", "05", "101", "C", 150000}, {"00000913", "05", "101", "C", 200000},
        {"00000913", "05", "998", "D", 5555},   {"00000911", "14", "101", "C", 50000},
        {"00000911", "14", "998", "D", 5000},
    };
    for (const auto& f : lancamentos)
        c.execute(QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR, I_PRAZO, I_PRAZOT)"
                                 " VALUES (?, ?, '2019', ?, ?, ?, 999, 999)"),
                  {QString::fromLatin1(f.id), QString::fromLatin1(f.mes), QString::fromLatin1(f.evento),
                   QString::fromLatin1(f.tipo), db::Value(Decimal::fromCents(f.centavos))});

    QTemporaryDir pasta;
    Pedido p = pedido();
    // Only month 05 is asked for. Period 14 has to be found through its SEFIP month in PARAMETROS.
    p.mes = QStringLiteral("05");
    const Resultado r = GeraSefip(conn(), p, pasta.path());
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    std::map<QString, std::pair<QString, QString>> registros;   // by employee: pay and the INSS deducted
    for (const leitor_sefip::Registro& x : leitor_sefip::le(arquivo(pasta)).registros)
        if (x.tipo == QLatin1String("30"))
            registros[x["MATRICULA"].right(8)] = {x["REMUNERACAO"], x["DESCONTADO"]};
    // The main bond's pay is 3.500,00 + 500,00 and its INSS 400,01 + 50,00. The main bond takes
    // what is left after the second bond's share: 450,01 - 122,73 = 327,28. Splitting each period
    // separately would give the second bond another amount, since it has no pay in period 14.
    const std::map<QString, std::pair<QString, QString>> esperado = {
        {"00000007", {"000000000350000", z(15)}},
        {"00000008", {"000000000070000", z(15)}},
        // 450,01 withheld over 4.000,00 and 1.500,00: 122,73 on the second bond.
        {"00000911", {"000000000400000", "000000000032728"}},
        {"00000912", {"000000000150000", "000000000012273"}},
        {"00000913", {"000000000200000", "000000000005555"}},
    };
    EXPECT_EQ(registros, esperado);

    // Removes every row of these months, not just those added above, so no other test can keep
    // data in 05, 14 or 15 of 2019.
    for (const char* mes : {"05", "14", "15"}) {
        c.execute(QStringLiteral("DELETE FROM FINANCEIRO WHERE MES = ? AND ANO = '2019'"), {QString::fromLatin1(mes)});
        c.execute(QStringLiteral("DELETE FROM MENSAL WHERE MES = ? AND ANO = '2019'"), {QString::fromLatin1(mes)});
    }
    c.execute(QStringLiteral("DELETE FROM PARAMETROS WHERE ANO = '2019' AND MES IN ('14', '15')"));
}

}  // namespace test_SelecaoSefip
