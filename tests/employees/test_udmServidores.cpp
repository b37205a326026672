// The employee data module on a database: the nested record of one period,
// its handlers, one save that writes the whole nest or nothing, the delete of
// every row an employee has, the next number, the cost-centre rights and the
// payroll-open state.
#include <gtest/gtest.h>

#include <memory>

#include "core/uGlobal.h"
#include "employees/CalculoServidor.h"
#include "employees/udmServidores.h"
#include "platform/text/ZeroFill.h"
#include "rules/Periodos.h"
#include "support/fixtures/FolhaDatabase.h"

namespace test_udmServidores {

namespace {

using dataset::DataSet;

// One database serves the whole suite, while gtest builds a new fixture object for each test. Rows
// therefore outlive a test and must be cleared in SetUp, but the module and the collected warnings
// start fresh. Tests write their starting rows with plain SQL, work through the module's datasets,
// and check the result with SQL again, so a save is judged by the tables and not by what the
// module holds in memory.
class ServidoresModulo : public ::testing::Test {
protected:
    static void SetUpTestSuite() { db_ = new fixtures::FolhaDatabase; }
    // The pointer is set back to null after the delete because it is static and outlives the
    // suite.
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    void SetUp() override {
        // The reset has to come before the five assignments, which are the session every test
        // starts from: one user and working period 01/2019. A test that needs another period
        // changes Global() itself.
        ReiniciaGlobal();
        Global().CPFUsuario = QStringLiteral("123.456.789-09");
        Global().NomeUsuario = QStringLiteral("JOSÉ DA SILVA");
        Global().CodigoUsuario = QStringLiteral("0001");
        Global().MesFolha = QStringLiteral("01");
        Global().AnoFolha = QStringLiteral("2019");
        // Link and detail tables stand before the tables they refer to, such as GRUPOSSERVIDORES
        // before GRUPOS and SERVIDORES. A table name cannot be bound as a parameter, so it is
        // spliced into the text, which is fine only because the names come from this fixed list.
        for (const char* t : {"FINANCEIRO", "MENSAL", "DEPENDENTES", "SUSTADO", "MATERNIDADE", "GRUPOSSERVIDORES", "GRUPOS",
                              "SERVIDORES", "USUARIOS_CENTROS", "PARAMETROS", "CARGOS", "CENTROS", "LOCACOES"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        // Only 01/2019 gets a PARAMETROS row. The payroll-state test relies on 02/2019 having
        // none, and the test of periods 13 and 14 adds its own.
        exec(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, SITUACAO) VALUES ('01', '2019', 'ABERTA')"));
        exec(QStringLiteral("INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0012', 'PROFESSOR')"));
        exec(QStringLiteral("INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0002', 'EDUCAÇÃO')"));
        exec(QStringLiteral("INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0001', 'ESCOLA')"));
        // The module works on the fixture's own connection, so it sees what exec() wrote and
        // rows() sees what the module saved.
        dm_ = std::make_unique<TdmServidores>(nullptr, &db_->connection());
        // Warnings are collected instead of shown, so a test can compare their text and number.
        // The callback holds this fixture, which owns the module and so outlives it.
        dm_->aviso = [this](const QString& m) { avisos_ << m; };
    }
    void TearDown() override {
        // The module goes first, while the connection it borrows and the globals it was built
        // under are still in place.
        dm_.reset();
        ReiniciaGlobal();
    }

    static void exec(const QString& sql, const std::vector<db::Value>& p = {}) { db_->connection().execute(sql, p); }
    // Each row comes back as one string with its columns joined by a bar, for example
    // "100|2500.00|2019-01-31". Numbers and dates have the database's form here, unlike the text
    // f() gives.
    static QStringList rows(const QString& sql, const std::vector<db::Value>& p = {}) {
        return fixtures::linhas(db_->connection(), sql, p);
    }
    // COUNT(*) returns one row even when nothing matches. Should the list be empty all the same,
    // value(0) gives an empty string and toInt() makes it 0.
    static int count(const char* tabela, const QString& id) {
        return rows(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDSERVIDOR = ?").arg(QString::fromLatin1(tabela)), {id})
            .value(0)
            .toInt();
    }
    // Reads the field as the screen shows it: dates as dd/mm/yyyy and decimals with a comma, so
    // 123.45 in the table reads "123,45" here.
    static QString f(DataSet& ds, const char* campo) { return ds.fieldByName(QString::fromLatin1(campo)).asString(); }
    // Assigning through the field runs its handlers, so what is read back may differ from what was
    // set: "1" in IDSERVIDOR becomes "00000001", and a code may fill in its name as well.
    static void set(DataSet& ds, const char* campo, const QString& v) {
        ds.fieldByName(QString::fromLatin1(campo)).setAsString(v);
    }

    // A stored employee with a period row of each period given, an event in
    // each, a dependant, a leave, a maternity leave and a group membership.
    static void servidorGravado(const QString& id, const QString& centro, const QStringList& meses = {"01"}) {
        // Every stored employee gets the same CPF, so a test that stores two of them has it twice
        // in SERVIDORES.
        exec(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, CPF) VALUES (?, ?, '529.982.247-25')"),
             {id, QStringLiteral("SERVIDOR ") + id});
        for (const QString& m : meses) {
            // An empty centre is stored as NULL and not as an empty string. The rights test needs
            // such an employee, one who belongs to no centre.
            exec(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCENTRO) VALUES (?, ?, '2019', "
                                "'ATIVO', ?)"),
                 {id, m, centro.isEmpty() ? db::Value{} : db::Value{centro}});
            // One event goes with each period row, so the MENSAL and FINANCEIRO counts of a stored
            // employee both equal the number of periods passed in.
            exec(QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, N_VALOR) VALUES (?, ?, '2019', "
                                "'100', 1000)"),
                 {id, m});
        }
        exec(QStringLiteral("INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE) VALUES (?, '001', 'FILHO')"), {id});
        exec(QStringLiteral("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO) VALUES (?, '01')"), {id});
        exec(QStringLiteral("INSERT INTO MATERNIDADE (IDSERVIDOR, MOVIMENTO) VALUES (?, '01')"), {id});
        // The group takes the last three digits of the employee number, so "00000001" gets group
        // "001". Employees stored in one test need different last digits to have a group each.
        exec(QStringLiteral("INSERT INTO GRUPOS (IDGRUPO, GRUPO) VALUES (?, 'G') "), {id.right(3)});
        exec(QStringLiteral("INSERT INTO GRUPOSSERVIDORES (IDGRUPO, IDSERVIDOR) VALUES (?, ?)"), {id.right(3), id});
    }
    // Counts the employee's rows over all periods and gives them as one line, such as
    // "SERVIDORES=1 MENSAL=2 ...". The expected strings in the tests follow the order of this
    // list, so a table added or moved here changes them all.
    static QString todasAsLinhas(const QString& id) {
        QStringList out;
        for (const char* t : {"SERVIDORES", "MENSAL", "FINANCEIRO", "DEPENDENTES", "SUSTADO", "MATERNIDADE", "GRUPOSSERVIDORES"})
            out << QStringLiteral("%1=%2").arg(QString::fromLatin1(t)).arg(count(t, id));
        return out.join(QLatin1Char(' '));
    }

    // A new employee in the working period with its period row, as "Novo" starts one.
    void novo(const QString& id) {
        // No test stores number 00000000, so this opens the datasets empty for period 01/2019 and
        // the rows appended next are new ones.
        dm_->Abre(QStringLiteral("00000000"), QStringLiteral("01"), QStringLiteral("2019"));
        DataSet& s = dm_->cdsServidores();
        s.append();
        set(s, "IDSERVIDOR", id);
        set(s, "SERVIDOR", QStringLiteral("MARIA DAS DORES"));
        // The period row is appended once the employee number is set, because it takes IDSERVIDOR,
        // MES and ANO from the employee record. Neither row is posted here; callers go on filling
        // them in.
        dm_->cdsMensal().append();
        set(dm_->cdsMensal(), "SITUACAO", QStringLiteral("ATIVO"));
        set(dm_->cdsMensal(), "IDLOCACAO", QStringLiteral("1"));
    }

    // Shared by all tests of the suite and valid only between SetUpTestSuite and
    // TearDownTestSuite.
    static inline fixtures::FolhaDatabase* db_ = nullptr;
    std::unique_ptr<TdmServidores> dm_;
    QStringList avisos_;
};

// Follows one record all the way: defaults and lookups while it is typed, the single save, the
// rows in each table, and the reopening in the same and in another period. Many expected values
// were never typed by the test and come from the module's own handlers.
TEST_F(ServidoresModulo, NewEmployeeWithEveryDetailIsWrittenByOneSave) {
    novo(QStringLiteral("1"));
    DataSet& s = dm_->cdsServidores();
    EXPECT_EQ(f(s, "IDSERVIDOR"), QStringLiteral("00000001"));
    // Who typed the record is put together from the CPF and name that SetUp placed in Global().
    EXPECT_EQ(f(s, "DIGITADO"), QStringLiteral("123.456.789-09 - JOSÉ DA SILVA"));
    EXPECT_EQ(f(s, "CATEGORIA_SEFIP"), QStringLiteral("12"));
    EXPECT_EQ(f(s, "MES") + f(s, "ANO"), QStringLiteral("012019"));
    set(s, "BANCO_CONTA", QStringLiteral("4567"));

    DataSet& m = dm_->cdsMensal();
    EXPECT_EQ(f(m, "IDSERVIDOR") + f(m, "MES") + f(m, "ANO"), QStringLiteral("00000001012019"));
    EXPECT_EQ(f(m, "PREVIDENCIA"), QStringLiteral("2"));
    set(m, "IDCARGO", QStringLiteral("12"));
    // The code is padded to four digits before the lookup: "12" becomes "0012", which finds
    // PROFESSOR in CARGOS.
    EXPECT_EQ(f(m, "IDCARGO") + QLatin1Char(' ') + f(m, "CARGO"), QStringLiteral("0012 PROFESSOR"));
    set(m, "IDCENTRO", QStringLiteral("2"));

    DataSet& fin = dm_->cdsFinanceiro();
    fin.append();
    set(fin, "IDEVENTO", QStringLiteral("100"));
    EXPECT_FALSE(f(fin, "EVENTO").isEmpty());
    // Choosing the event dates the row with the last day of its period, so 01/2019 gives
    // 31/01/2019.
    EXPECT_EQ(fin.fieldByName(QStringLiteral("D_DATA")).asDate(), QDate(2019, 1, 31));
    // The amount is given in cents: 250000 is the 2500.00 expected in the table below.
    fin.fieldByName(QStringLiteral("N_VALOR")).setAsDecimal(Decimal::fromCents(250000));
    fin.post();

    DataSet& dep = dm_->cdsDependentes();
    // Both dependants are born on 29 February, which makes the end dates an edge case. Fourteen
    // years on is 2026 and twenty-one years on is 2033, neither a leap year, so the dates expected
    // after the save fall on 28 February.
    for (const char* n : {"1", "2"}) {
        dep.append();
        set(dep, "IDDEPENDENTE", QString::fromLatin1(n));
        set(dep, "DEPENDENTE", QStringLiteral("FILHO ") + QString::fromLatin1(n));
        set(dep, "D_NASCIMENTO", QStringLiteral("29/02/2012"));
        dep.post();
    }
    dm_->cdsSustado().append();
    set(dm_->cdsSustado(), "MOVIMENTO", QStringLiteral("1"));
    set(dm_->cdsSustado(), "D_AFASTAMENTO", QStringLiteral("01/01/2019"));
    set(dm_->cdsSustado(), "D_RETORNO", QStringLiteral("20/01/2019"));
    // Left open on its page: the save posts it with the rest.
    dm_->cdsMaternidade().append();
    set(dm_->cdsMaternidade(), "MOVIMENTO", QStringLiteral("1"));
    set(dm_->cdsMaternidade(), "D_AFASTAMENTO", QStringLiteral("02/01/2019"));
    set(dm_->cdsMaternidade(), "D_RETORNO", QStringLiteral("01/05/2019"));
    // Both leaves have a return date, so no open leave is reported.
    EXPECT_FALSE(dm_->VerificaAfastamentosAbertos().has_value());

    // Grava() returns the number of errors, and 0 means everything was written. This is an ASSERT
    // because every check below reads the saved rows.
    ASSERT_EQ(dm_->Grava(), 0);
    const QString id = QStringLiteral("00000001");
    // The account number was typed as "4567" and is stored padded to twelve digits. RAIS and
    // CATEGORIA_SEFIP were never typed and show the defaults of a new record.
    EXPECT_EQ(rows(QStringLiteral("SELECT SERVIDOR, BANCO_CONTA, RAIS, CATEGORIA_SEFIP FROM SERVIDORES")),
              QStringList{QStringLiteral("MARIA DAS DORES|000000004567|S|12")});
    EXPECT_EQ(rows(QStringLiteral("SELECT IDSERVIDOR, MES, ANO, SITUACAO, IDCARGO, IDCENTRO, PREVIDENCIA, N_BRUTO FROM MENSAL")),
              QStringList{QStringLiteral("00000001|01|2019|ATIVO|0012|0002|2|0.00")});
    EXPECT_EQ(rows(QStringLiteral("SELECT IDEVENTO, N_VALOR, D_DATA FROM FINANCEIRO")),
              QStringList{QStringLiteral("100|2500.00|2019-01-31")});
    EXPECT_EQ(rows(QStringLiteral("SELECT IDDEPENDENTE, D_INSS, D_RPPS, D_IRRF, TIPO FROM DEPENDENTES ORDER BY 1")),
              (QStringList{QStringLiteral("001|2026-02-28|2026-02-28|2033-02-28|FILHO"),
                           QStringLiteral("002|2026-02-28|2026-02-28|2033-02-28|FILHO")}));
    // Only MOVIMENTO was typed, as "1". It is stored padded, and MOVIMENTO_SEFIP was filled in by
    // the module.
    EXPECT_EQ(rows(QStringLiteral("SELECT MOVIMENTO, MOVIMENTO_SEFIP FROM SUSTADO")), QStringList{QStringLiteral("01|P1")});
    EXPECT_EQ(count("MATERNIDADE", id), 1);

    // Reopened, the record brings the period row and every detail back.
    dm_->Abre(id, QStringLiteral("01"), QStringLiteral("2019"));
    EXPECT_EQ(dm_->cdsServidores().recordCount(), 1);
    // The centre's name was never typed. It is found again from the stored code 0002.
    EXPECT_EQ(f(dm_->cdsMensal(), "CENTRO"), QStringLiteral("EDUCAÇÃO"));
    EXPECT_EQ(dm_->cdsFinanceiro().recordCount(), 1);
    EXPECT_EQ(dm_->cdsDependentes().recordCount(), 2);
    EXPECT_EQ(dm_->cdsSustado().recordCount(), 1);
    EXPECT_EQ(dm_->cdsMaternidade().recordCount(), 1);
    // Another period brings none of this period's rows.
    dm_->Abre(id, QStringLiteral("02"), QStringLiteral("2019"));
    EXPECT_EQ(dm_->cdsMensal().recordCount(), 0);
    EXPECT_EQ(dm_->cdsFinanceiro().recordCount(), 0);
    // Dependants belong to the employee and not to a period, so they come back in a month that has
    // no period row or events.
    EXPECT_EQ(dm_->cdsDependentes().recordCount(), 2);
}

// openRecord() is given only the employee number, so the period must come from Global(). The
// employee has rows in both 01 and 02, and finding a single event row shows that the other month
// was filtered out.
TEST_F(ServidoresModulo, TheFramesOwnOpeningTakesTheWorkingPeriod) {
    servidorGravado(QStringLiteral("00000012"), QStringLiteral("0002"), {"01", "02"});
    Global().MesFolha = QStringLiteral("02");
    // A second module is built after the working month has changed to 02, since the fixture's own
    // was built under month 01.
    TdmServidores dm(nullptr, &db_->connection());
    dm.openRecord(QStringLiteral("00000012"));
    EXPECT_EQ(f(dm.cdsServidores(), "MES") + f(dm.cdsServidores(), "ANO"), QStringLiteral("022019"));
    EXPECT_EQ(f(dm.cdsMensal(), "MES"), QStringLiteral("02"));
    EXPECT_EQ(dm.cdsFinanceiro().recordCount(), 1);
}

// Three ways for the database to refuse a row, each at a different place in the nest: an event
// that already exists, an employee number that already exists, and a name that cannot be encoded.
// In each case the tables must end up exactly as they were before the save.
TEST_F(ServidoresModulo, ARefusedRowWritesNothingOfTheNest) {
    // An import left an event row of number 7 before anyone registered him;
    // number 8 was taken at another station meanwhile.
    exec(QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO) VALUES ('00000007', '01', '2019', '100')"));
    // The SERVIDORES=1 expected for number 8 is this row. Likewise, FINANCEIRO=1 for number 7 is
    // the imported event and not one written by the save.
    exec(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR) VALUES ('00000008', 'OUTRO')"));
    struct Caso {
        const char* id;
        const char* nome;
        const char* depois;   // the employee's rows afterwards
    } casos[] = {
        {"7", "MARIA", "SERVIDORES=0 MENSAL=0 FINANCEIRO=1 DEPENDENTES=0 SUSTADO=0 MATERNIDADE=0 GRUPOSSERVIDORES=0"},
        {"8", "MARIA", "SERVIDORES=1 MENSAL=0 FINANCEIRO=0 DEPENDENTES=0 SUSTADO=0 MATERNIDADE=0 GRUPOSSERVIDORES=0"},
        // A character Windows-1252 cannot hold.
        {"9", "Łódź", "SERVIDORES=0 MENSAL=0 FINANCEIRO=0 DEPENDENTES=0 SUSTADO=0 MATERNIDADE=0 GRUPOSSERVIDORES=0"},
    };
    for (const Caso& c : casos) {
        novo(QString::fromLatin1(c.id));
        set(dm_->cdsServidores(), "SERVIDOR", QString::fromUtf8(c.nome));
        // The dependant is valid in itself. It is there to show that a good row is not left behind
        // when another row of the same save is refused.
        dm_->cdsDependentes().append();
        set(dm_->cdsDependentes(), "IDDEPENDENTE", QStringLiteral("1"));
        dm_->cdsDependentes().post();
        // The event row was not read (the record was opened empty), so this one is new.
        dm_->cdsFinanceiro().append();
        set(dm_->cdsFinanceiro(), "IDEVENTO", QStringLiteral("100"));
        EXPECT_GT(dm_->Grava(), 0) << c.id;
        // The case holds the number as typed, while the tables hold it padded to eight digits, so
        // it is padded before counting.
        const QString id = codes::zeroFill(QString::fromLatin1(c.id), 8);
        EXPECT_EQ(todasAsLinhas(id), QString::fromLatin1(c.depois));
        // Everything stays pending for the clerk to correct.
        EXPECT_GT(dm_->cdsServidores().changeCount(), 0) << c.id;
    }
    // The errors are those of the last case, the name with a letter outside the code page. The
    // message has to name both the field and the character, or the clerk could not tell what to
    // change.
    const dataset::ApplyError& e = dm_->cdsServidores().applyErrors().front();
    EXPECT_TRUE(e.message.contains(QStringLiteral("SERVIDOR")) && e.message.contains(QStringLiteral("Ł")))
        << e.message.toStdString();
}

TEST_F(ServidoresModulo, DetailNumbersAreUniqueWithinTheEmployee) {
    novo(QStringLiteral("8"));
    // The three details share the same rule but not the same key field, so the field name is
    // picked for each dataset.
    for (DataSet* ds : {&dm_->cdsDependentes(), &dm_->cdsSustado(), &dm_->cdsMaternidade()}) {
        const char* chave = ds == &dm_->cdsDependentes() ? "IDDEPENDENTE" : "MOVIMENTO";
        ds->append();
        set(*ds, chave, QStringLiteral("1"));
        ds->post();
        // The second row is typed as "01" and the first as "1". They clash only because the key is
        // padded before the comparison, which proves that the check works on the stored form.
        ds->append();
        set(*ds, chave, QStringLiteral("01"));
        // The duplicate is refused when the row is posted, long before any save reaches the
        // database.
        try {
            ds->post();
            ADD_FAILURE() << ds->objectName().toStdString();
        } catch (const dataset::DataSetError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Atenção, esse registro já existe, confirme informações!"));
        }
        // The refused row stays in editing so that its number can be corrected. The test then
        // cancels it to leave the dataset ready for the next round.
        EXPECT_TRUE(ds->isEditing()) << ds->objectName().toStdString();
        ds->cancel();
    }
}

TEST_F(ServidoresModulo, FieldHandlersPadLookUpValidateAndDerive) {
    novo(QStringLiteral("9"));
    DataSet& s = dm_->cdsServidores();
    DataSet& m = dm_->cdsMensal();
    set(s, "TITULOSECAO", QStringLiteral("123"));
    set(s, "TITULOZONA", QStringLiteral("1234"));
    EXPECT_EQ(f(s, "TITULOSECAO") + QLatin1Char(' ') + f(s, "TITULOZONA"), QStringLiteral("0123 1234"));
    set(m, "IDCARGO", QStringLiteral("12"));
    set(m, "IDCARGO", QString());
    // Clearing the code does not leave it empty: it becomes "0000", and the name found for the
    // former code is removed.
    EXPECT_EQ(f(m, "IDCARGO") + QLatin1Char('|') + f(m, "CARGO"), QStringLiteral("0000|"));

    // CPF and PIS/PASEP: the message, then the field cleared; a valid one stays.
    struct Caso {
        DataSet* ds;
        const char* campo;
        const char* valor;
        // Each refused number differs from the valid one below it only in its last check digit.
        // The CPF made of ones is another matter: its check digits do add up, so it is refused for
        // its repeated digits. An empty CPF is accepted without a warning.
        const char* aviso;   // nullptr: kept
    } casos[] = {
        {&s, "CPF", "529.982.247-24", "CPF incorreto!"},
        {&s, "CPF", "529.982.247-25", nullptr},
        {&s, "PISPASEP", "120.45678.90.4", "PIS/PASEP incorreto!"},
        {&s, "PISPASEP", "120.45678.90.5", nullptr},
        {&dm_->cdsDependentes(), "CPF_DEP", "111.111.111-11", "CPF incorreto!"},
        {&dm_->cdsDependentes(), "CPF_DEP", "", nullptr},
    };
    // The CPF_DEP cases need a current dependant row to write to. The birth-date checks at the end
    // of the test use the same row.
    dm_->cdsDependentes().append();
    for (const Caso& c : casos) {
        // Cleared for each case, so that a warning from an earlier one cannot pass for this one's.
        avisos_.clear();
        set(*c.ds, c.campo, QString::fromLatin1(c.valor));
        if (c.aviso) {
            EXPECT_EQ(avisos_, QStringList{QString::fromLatin1(c.aviso)}) << c.campo << " " << c.valor;
            EXPECT_TRUE(f(*c.ds, c.campo).isEmpty()) << c.campo;
        } else {
            EXPECT_TRUE(avisos_.isEmpty()) << c.campo << " " << c.valor;
            EXPECT_EQ(f(*c.ds, c.campo), QString::fromLatin1(c.valor));
        }
    }

    // The scheme follows the switch changed last.
    const std::pair<const char*, const char*> passos[] = {{"DESCONTA_RPPS", "S"}, {"DESCONTA_INSS", "N"}, {"DESCONTA_RPPS", "N"}};
    QStringList previdencia;
    for (const auto& [campo, valor] : passos) {
        set(m, campo, QString::fromLatin1(valor));
        // Switching RPPS on gives 1. Switching INSS off gives 1 as well. Switching RPPS off then
        // gives 2 even though INSS is off too, because only the last change counts.
        previdencia << f(m, "PREVIDENCIA");
    }
    EXPECT_EQ(previdencia, (QStringList{"1", "1", "2"}));

    // A dependant's cleared birth date clears the three end dates.
    DataSet& dep = dm_->cdsDependentes();
    set(dep, "D_NASCIMENTO", QStringLiteral("10/03/2010"));
    // The first two dates are the fourteenth birthday and the last is the twenty-first: 2010
    // becomes 2024 and 2031, with day and month kept.
    EXPECT_EQ(f(dep, "D_INSS") + QLatin1Char(' ') + f(dep, "D_RPPS") + QLatin1Char(' ') + f(dep, "D_IRRF"),
              QStringLiteral("10/03/2024 10/03/2024 10/03/2031"));
    // These blanks are what an empty date mask holds. They must be read as no date and not refused
    // as a bad one.
    dep.fieldByName(QStringLiteral("D_NASCIMENTO")).setText(QStringLiteral("  /  /    "));
    EXPECT_TRUE(dep.fieldByName(QStringLiteral("D_NASCIMENTO")).isNull());
    EXPECT_TRUE(dep.fieldByName(QStringLiteral("D_INSS")).isNull());
    EXPECT_TRUE(dep.fieldByName(QStringLiteral("D_RPPS")).isNull());
    EXPECT_TRUE(dep.fieldByName(QStringLiteral("D_IRRF")).isNull());
}

// The accepted years run from 1900 to 2099, both included: 01/01/1900 and 31/12/2099 pass, while
// 01/01/2100 is refused. Days that do not exist and years of two digits are refused too, and the
// rule holds in the employee record as well as in its details.
TEST_F(ServidoresModulo, TypedDatesMustExistWithinTheCenturiesTheSystemKeeps) {
    novo(QStringLiteral("10"));
    // A detail field can be set only on a current row, so the dependant and the leave are appended
    // before the cases run.
    dm_->cdsDependentes().append();
    dm_->cdsSustado().append();
    struct Caso {
        DataSet* ds;
        const char* campo;
        const char* texto;
        const char* guardado;   // nullptr: refused, the field keeps "01/02/2000"
    } casos[] = {
        {&dm_->cdsServidores(), "D_NASCIMENTO", "31/02/2019", nullptr},
        {&dm_->cdsServidores(), "D_NASCIMENTO", "12/03/19", nullptr},
        {&dm_->cdsServidores(), "D_ADMISSAO", "01/01/1899", nullptr},
        {&dm_->cdsServidores(), "D_ADMISSAO", "01/01/2100", nullptr},
        {&dm_->cdsServidores(), "D_ADMISSAO", "01/01/1900", "01/01/1900"},
        {&dm_->cdsServidores(), "D_ADMISSAO", "31/12/2099", "31/12/2099"},
        {&dm_->cdsServidores(), "D_ADMISSAO", "  /  /    ", ""},
        {&dm_->cdsServidores(), "D_CARTEIRA", "01/01/1899", nullptr},
        {&dm_->cdsDependentes(), "D_IRRF", "30/02/2030", nullptr},
        {&dm_->cdsSustado(), "D_RETORNO", "01/01/1800", nullptr},
        {&dm_->cdsSustado(), "D_RETORNO", "15/03/2019", "15/03/2019"},
    };
    for (const Caso& c : casos) {
        dataset::Field& campo = c.ds->fieldByName(QString::fromLatin1(c.campo));
        // Every case starts from a known date, so a refused text can be seen to leave the field
        // untouched. It is set as a date and so does not depend on the text parsing under test.
        campo.setAsDate(QDate(2000, 2, 1));
        const QString nome = QStringLiteral("%1 %2").arg(QString::fromLatin1(c.campo), QString::fromLatin1(c.texto));
        // An empty string is not a null pointer here: the blank mask is an accepted text that
        // leaves the field empty.
        if (c.guardado) {
            campo.setText(QString::fromLatin1(c.texto));
            EXPECT_EQ(campo.asString(), QString::fromLatin1(c.guardado)) << nome.toStdString();
            continue;
        }
        try {
            campo.setText(QString::fromLatin1(c.texto));
            ADD_FAILURE() << "accepted " << nome.toStdString();
        } catch (const dataset::DataSetError& e) {
            // The exception names the field it comes from, which lets a caller point to the right
            // input.
            EXPECT_EQ(e.fieldName(), QString::fromLatin1(c.campo));
        }
        EXPECT_EQ(campo.asString(), QStringLiteral("01/02/2000")) << nome.toStdString();
    }
}

// Months above 12 have no last day of their own, so the event date comes from the SEFIP month and
// year in PARAMETROS. Period 13 has them and period 14 does not.
TEST_F(ServidoresModulo, EventRowsOfPeriodsAboveTwelveAreDatedByTheirSefipCompetence) {
    exec(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, SITUACAO, MES_SEFIP, ANO_SEFIP) VALUES ('13', '2019', "
                        "'ABERTA', '12', '2019')"));
    exec(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, SITUACAO) VALUES ('14', '2019', 'ABERTA')"));
    servidorGravado(QStringLiteral("00000003"), QStringLiteral("0002"), {"13", "14"});
    // servidorGravado() also stored event 100 in both periods. Those rows are removed so that the
    // same event can be appended here without meeting an existing one.
    exec(QStringLiteral("DELETE FROM FINANCEIRO"));

    dm_->Abre(QStringLiteral("00000003"), QStringLiteral("13"), QStringLiteral("2019"));
    // The employee record is put into editing before a detail row is appended to it.
    dm_->cdsServidores().edit();
    DataSet& fin = dm_->cdsFinanceiro();
    fin.append();
    set(fin, "IDEVENTO", QStringLiteral("100"));
    // Period 13/2019 points to 12/2019, whose last day is 31/12/2019.
    EXPECT_EQ(fin.fieldByName(QStringLiteral("D_DATA")).asDate(), QDate(2019, 12, 31));
    fin.post();

    // No SEFIP month: the row is refused, not dated from nothing.
    dm_->Abre(QStringLiteral("00000003"), QStringLiteral("14"), QStringLiteral("2019"));
    dm_->cdsServidores().edit();
    DataSet& sem = dm_->cdsFinanceiro();
    sem.append();
    set(sem, "IDEVENTO", QStringLiteral("100"));
    // Choosing the event does not fail; it only leaves the date empty. The refusal comes when the
    // row is posted.
    EXPECT_TRUE(sem.fieldByName(QStringLiteral("D_DATA")).isNull());
    try {
        sem.post();
        ADD_FAILURE() << "posted without a date";
    } catch (const dataset::DataSetError& e) {
        EXPECT_EQ(e.message(), regras::MensagemCompetenciaSefip());
    }
}

TEST_F(ServidoresModulo, DeleteTakesEveryRowOfTheEmployeeAndNothingElse) {
    // Three periods are stored but only 01 is opened, so the delete has to reach rows the module
    // never loaded, those of month 13 included.
    servidorGravado(QStringLiteral("00000001"), QStringLiteral("0002"), {"01", "02", "13"});
    servidorGravado(QStringLiteral("00000002"), QStringLiteral("0002"));
    dm_->Abre(QStringLiteral("00000001"), QStringLiteral("01"), QStringLiteral("2019"));
    ASSERT_TRUE(dm_->ExcluiServidor().done);
    EXPECT_EQ(todasAsLinhas(QStringLiteral("00000001")),
              QStringLiteral("SERVIDORES=0 MENSAL=0 FINANCEIRO=0 DEPENDENTES=0 SUSTADO=0 MATERNIDADE=0 GRUPOSSERVIDORES=0"));
    // The second employee has one row in every table, which would expose a delete that is not
    // limited to the employee number.
    EXPECT_EQ(todasAsLinhas(QStringLiteral("00000002")),
              QStringLiteral("SERVIDORES=1 MENSAL=1 FINANCEIRO=1 DEPENDENTES=1 SUSTADO=1 MATERNIDADE=1 GRUPOSSERVIDORES=1"));
    EXPECT_TRUE(dm_->cdsServidores().isEmpty());
    // The group itself stays; only the membership went.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM GRUPOS WHERE IDGRUPO = '001'")), QStringList{"1"});
}

TEST_F(ServidoresModulo, ARefusedDeleteLeavesEveryRow) {
    servidorGravado(QStringLiteral("00000004"), QStringLiteral("0002"), {"01", "02"});
    dm_->Abre(QStringLiteral("00000004"), QStringLiteral("01"), QStringLiteral("2019"));
    // Another station deleted the employee row alone meanwhile (as an older version did).
    exec(QStringLiteral("DELETE FROM SERVIDORES WHERE IDSERVIDOR = '00000004'"));
    // The employee row is no longer there to delete, and the module takes that as a change made
    // elsewhere. The rest of the employee's rows must then survive, both periods included.
    const dataset::RemoveOutcome r = dm_->ExcluiServidor();
    EXPECT_FALSE(r.done);
    EXPECT_TRUE(r.refusal.changedElsewhere);
    EXPECT_EQ(todasAsLinhas(QStringLiteral("00000004")),
              QStringLiteral("SERVIDORES=0 MENSAL=2 FINANCEIRO=2 DEPENDENTES=1 SUSTADO=1 MATERNIDADE=1 GRUPOSSERVIDORES=1"));
    // The record also stays loaded in the module after the refusal.
    EXPECT_EQ(dm_->cdsServidores().recordCount(), 1);
}

// Starts from a record with several gaps and mends one at a time, so each answer shows which check
// comes next: cost centre, employee number, situation, PIS/PASEP, then admission date.
TEST_F(ServidoresModulo, SaveChecksReadTheRecordInTheirOrder) {
    exec(QStringLiteral("INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) VALUES ('0001', '0002')"));
    novo(QStringLiteral("11"));
    DataSet& s = dm_->cdsServidores();
    DataSet& m = dm_->cdsMensal();
    // DadosDoRegistro() is called anew each time, so every check sees the fields as they stand at
    // that moment. The word "ok" stands for no refusal.
    const auto recusa = [this] {
        const auto r = servidores::VerificaSalvar(dm_->DadosDoRegistro());
        return r ? r->mensagem : QStringLiteral("ok");
    };
    // Each step mends what the previous refusal named.
    EXPECT_EQ(recusa(), servidores::MensagemCentro());
    set(m, "IDCENTRO", QStringLiteral("2"));
    set(s, "IDSERVIDOR", QStringLiteral("00000000"));
    EXPECT_EQ(recusa(), QStringLiteral("Atenção, matricula inválida!"));
    set(s, "IDSERVIDOR", QStringLiteral("11"));
    set(m, "SITUACAO", QString());
    EXPECT_EQ(recusa(), servidores::MensagemSituacao());
    set(m, "SITUACAO", QStringLiteral("ATIVO"));
    EXPECT_EQ(recusa(), QStringLiteral("Atenção, informe PISPASEP!"));
    set(s, "PISPASEP", QStringLiteral("120.45678.90.5"));
    EXPECT_EQ(recusa(), QStringLiteral("Atenção, informe Dt. Admissão!"));
    set(s, "D_ADMISSAO", QStringLiteral("01/02/2019"));
    EXPECT_EQ(recusa(), QStringLiteral("ok"));
}

TEST_F(ServidoresModulo, NextRegistrationNumber) {
    // The next number is optional, and "none" would show up in the comparison if the module gave
    // nothing.
    auto proxima = [this] { return dm_->ProximaMatricula().value_or(QStringLiteral("none")); };
    EXPECT_EQ(proxima(), QStringLiteral("00000001"));
    exec(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR) VALUES ('00000041')"));
    exec(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR) VALUES ('00000007')"));
    // The highest number counts, not the last one inserted or the first gap: 41 gives 42, although
    // 7 was stored after it and 1 is free.
    EXPECT_EQ(proxima(), QStringLiteral("00000042"));
}

TEST_F(ServidoresModulo, CostCentreRightsOfSaveChangeAndDelete) {
    exec(QStringLiteral("INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) VALUES ('0001', '0002')"));
    // A code with quotes is a value like any other.
    exec(QStringLiteral("INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) VALUES ('0001', 'A''B''')"));
    // One employee in a centre the user has, one in a centre he does not have, and one in no
    // centre at all.
    servidorGravado(QStringLiteral("00000001"), QStringLiteral("0002"));
    servidorGravado(QStringLiteral("00000002"), QStringLiteral("0003"));
    servidorGravado(QStringLiteral("00000005"), QString());

    struct Caso {
        const char* id;
        const char* centroNaTela;   // nullptr: as stored
        // The expected answers for saving, changing and deleting, in that order.
        bool gravar, alterar, excluir;
    } casos[] = {
        {"00000001", nullptr, true, true, true},
        {"00000001", "3", false, true, true},     // moved to a centre that is not his
        {"00000002", nullptr, false, false, false},
        {"00000002", "2", false, false, false},   // moved out of a centre that is not his
        {"00000005", nullptr, false, true, false},   // no centre: change passes, save and delete do not
        {"00000005", "2", true, true, true},
        {"00000005", "1' O", false, true, false},
        {"00000005", "A'B'", true, true, true},
    };
    for (const Caso& c : casos) {
        dm_->Abre(QString::fromLatin1(c.id), QStringLiteral("01"), QStringLiteral("2019"));
        if (c.centroNaTela) {
            // Both the employee record and its period row are put into editing before the centre
            // is changed, as on the form.
            dm_->cdsServidores().edit();
            dm_->cdsMensal().edit();
            set(dm_->cdsMensal(), "IDCENTRO", QString::fromLatin1(c.centroNaTela));
        }
        const QString nome = QStringLiteral("%1 %2").arg(QString::fromLatin1(c.id), QString::fromLatin1(c.centroNaTela ? c.centroNaTela : "-"));
        // Saving looks at two centres, the stored one and the one on screen, and the user needs
        // both. Moving employee 1 from 0002 to 3 fails on the new centre, and moving employee 2
        // from 0003 to 2 fails on the old one. Employee 5 has no stored centre, so only the typed
        // one decides.
        EXPECT_EQ(dm_->DireitoDeGravar(), c.gravar) << nome.toStdString();
        // Changing and deleting are asked about the record as it is stored, before anything is
        // typed.
        if (!c.centroNaTela) {
            EXPECT_EQ(dm_->DireitoDeAlterar(), c.alterar) << nome.toStdString();
            EXPECT_EQ(dm_->DireitoDeExcluir(), c.excluir) << nome.toStdString();
        }
        // Drops the typed centre so that the next case opens the record as stored.
        dm_->cdsServidores().cancelUpdates();
    }
    EXPECT_EQ(servidores::MensagemCentro(),
              QStringLiteral("Atenção, procedimento cancelado! \r\rEste Centro de Custos não faz parte de suas credenciais."));
}

TEST_F(ServidoresModulo, PayrollOpenStateFromTheDatabase) {
    // Open, and no period has rows yet (a new database).
    EXPECT_TRUE(dm_->EstadoDaFolha(QStringLiteral("01"), QStringLiteral("2019")).aberta);
    // Open, but other periods have rows and this one none: not generated yet.
    servidorGravado(QStringLiteral("00000001"), QStringLiteral("0002"), {"12"});
    const auto naoGerada = dm_->EstadoDaFolha(QStringLiteral("01"), QStringLiteral("2019"));
    EXPECT_FALSE(naoGerada.aberta);
    EXPECT_EQ(naoGerada.rotulo, QStringLiteral("F O L H A  A I N D A  N Ã O  F O I  G E R A D A !"));
    // A bare period row, without situation or centre, is enough for the month to count as
    // generated.
    exec(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO) VALUES ('00000001', '01', '2019')"));
    EXPECT_TRUE(dm_->EstadoDaFolha(QStringLiteral("01"), QStringLiteral("2019")).aberta);
    // A period without its PARAMETROS row is closed.
    const auto fechada = dm_->EstadoDaFolha(QStringLiteral("02"), QStringLiteral("2019"));
    EXPECT_FALSE(fechada.aberta);
    EXPECT_EQ(fechada.rotulo, QStringLiteral("F O L H A  F E C H A D A !"));
}

// The seam runs only a registered calculation, on the module it is given.
struct CalculoDeTeste : servidores::CalculoServidor {
    // Two counters because a calculation can be entered in two ways: calcula() works on the record
    // in memory, and grava() supplies the part that runs inside a save.
    int vezes = 0, gravacoes = 0;
    QStringList calcula(TdmServidores& dm) override {
        ++vezes;
        dm.cdsMensal().fieldByName(QStringLiteral("N_BRUTO")).setAsDecimal(Decimal::fromCents(12345));
        // The returned list is what CalculaServidor() hands back to its caller through the
        // optional second argument.
        return {QStringLiteral("898")};
    }
    // The save's part: its figures written in the save's transaction, once
    // the record is; what it says, once committed.
    struct Gravacao : servidores::GravacaoServidor {
        // A copy of the employee number, taken when the object is made, so that gravado() does not
        // need the module's datasets.
        QString id;
        void gravado(db::Transaction& t) override {
            // The statement belongs to the save's transaction, so the figure is committed or
            // undone together with the record. It updates every period row of the employee, which
            // in this test is a single one.
            db::Statement s(t, QStringLiteral("UPDATE MENSAL SET N_BRUTO = 123.45 WHERE IDSERVIDOR = ?"));
            s.bind(1, id);
            s.execute();
        }
        QStringList avisos() override { return {QStringLiteral("calculado")}; }
    };
    // Called once for a save that reaches the writing. The caller owns the returned object and
    // uses it twice, first for the writing and later for the messages.
    std::unique_ptr<servidores::GravacaoServidor> grava(TdmServidores& dm, db::Transaction&) override {
        ++gravacoes;
        auto g = std::make_unique<Gravacao>();
        g->id = dm.cdsServidores().fieldByName(QStringLiteral("IDSERVIDOR")).asString();
        return g;
    }
};

TEST_F(ServidoresModulo, CalculationSeamRunsOnlyWhatIsRegistered) {
    novo(QStringLiteral("6"));
    EXPECT_FALSE(servidores::CalculoDisponivel());
    // With nothing registered the call is no error: it returns false and leaves the record alone.
    EXPECT_FALSE(servidores::CalculaServidor(*dm_));
    // Held as a shared pointer so that the test can still read the counters after handing the
    // calculation over.
    auto calculo = std::make_shared<CalculoDeTeste>();
    servidores::RegistraCalculoServidor(calculo);
    QStringList ausentes;
    EXPECT_TRUE(servidores::CalculaServidor(*dm_, &ausentes));
    EXPECT_EQ(calculo->vezes, 1);
    EXPECT_EQ(ausentes, QStringList{QStringLiteral("898")});
    EXPECT_EQ(f(dm_->cdsMensal(), "N_BRUTO"), QStringLiteral("123,45"));
    // In memory only.
    EXPECT_EQ(count("MENSAL", QStringLiteral("00000006")), 0);
    // The registration is made through a free function and not on dm_, so the test withdraws it
    // itself; otherwise a later test could find a calculation it never registered.
    servidores::RegistraCalculoServidor(nullptr);
    EXPECT_FALSE(servidores::CalculoDisponivel());
}

}  // namespace

namespace {

// Each case stops the save one step further on, and the list of form steps that ran shows where.
// The centre and required-field checks come before the form's own check, the existing number is
// found after it, and only then does the form's writing step run.
TEST_F(ServidoresModulo, TheSaveRunsItsStepsInTheRegistrysOrderAndStopsAtTheFirstRefusal) {
    exec(QStringLiteral("INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) VALUES ('0001', '0002')"));
    // This stored employee is the one whose number the fourth case tries to use again.
    servidorGravado(QStringLiteral("00000009"), QStringLiteral("0002"));
    struct Caso {
        const char* nome;
        const char* id;
        const char* centro;
        const char* pis;
        bool confere;
        TdmServidores::Desfecho desfecho;
        const char* recusa;     // "" none
        int gravacoes;          // the calculation's part of the save: only one that writes
        const char* passos;     // the form's steps that ran
    } casos[] = {
        {"centre refused: nothing else runs", "7", "", "120.45678.90.5", true, TdmServidores::Desfecho::Recusado,
         "centro", 0, ""},
        {"no PIS/PASEP: refused, nothing calculated", "7", "2", "", true, TdmServidores::Desfecho::Recusado,
         "Atenção, informe PISPASEP!", 0, ""},
        {"the form's own check refuses", "7", "2", "120.45678.90.5", false, TdmServidores::Desfecho::Recusado, "", 0,
         "confere"},
        {"a number another employee has", "9", "2", "120.45678.90.5", true,
         TdmServidores::Desfecho::MatriculaExistente, "", 0, "confere"},
        {"saved", "7", "2", "120.45678.90.5", true, TdmServidores::Desfecho::Gravado, "", 1, "confere grava"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new calculation for each case, so its counters start at zero.
        auto calculo = std::make_shared<CalculoDeTeste>();
        servidores::RegistraCalculoServidor(calculo);
        avisos_.clear();
        novo(QString::fromLatin1(c.id));
        DataSet& s = dm_->cdsServidores();
        set(dm_->cdsMensal(), "IDCENTRO", QString::fromLatin1(c.centro));
        set(s, "PISPASEP", QString::fromLatin1(c.pis));
        set(s, "D_ADMISSAO", QStringLiteral("01/02/2019"));
        QStringList passos;
        TdmServidores::Salvamento p;
        // The two callbacks stand for the form. They note their turn and capture by reference,
        // which works because Salva() is called and finished within the same pass of the loop.
        p.confere = [&] {
            passos << QStringLiteral("confere");
            return c.confere;
        };
        p.grava = [&] {
            passos << QStringLiteral("grava");
            // Grava() counts errors, while the step has to answer whether it succeeded, so 0
            // becomes true.
            return dm_->Grava() == 0;
        };
        const TdmServidores::ResultadoSalvar r = dm_->Salva(p);
        servidores::RegistraCalculoServidor(nullptr);
        EXPECT_EQ(r.desfecho, c.desfecho);
        // "centro" in the table stands for the centre message, which a function returns and so
        // cannot be written as a literal there.
        const QString recusa = QString::fromUtf8(c.recusa) == QLatin1String("centro") ? servidores::MensagemCentro()
                                                                                      : QString::fromUtf8(c.recusa);
        // A refusal by the form's own check and an existing number bring no message. In those
        // cases only the outcome tells what happened.
        EXPECT_EQ(r.recusa ? r.recusa->mensagem : QString(), recusa);
        // The save calculates nothing in memory: its calculation is the
        // apply's own, once the record is written.
        EXPECT_EQ(calculo->vezes, 0);
        EXPECT_EQ(calculo->gravacoes, c.gravacoes);
        // What it has to say is told once the save landed.
        EXPECT_EQ(avisos_.size(), c.gravacoes);
        EXPECT_EQ(passos.join(QLatin1Char(' ')), QString::fromLatin1(c.passos));
        const bool gravado = c.desfecho == TdmServidores::Desfecho::Gravado;
        // Number 7 is counted in every case, the one for number 9 included. The successful case
        // has to come last, because once it has run the number exists and the earlier expectations
        // of 0 would fail.
        EXPECT_EQ(count("SERVIDORES", QStringLiteral("00000007")), gravado ? 1 : 0);
        if (gravado) {
            EXPECT_EQ(rows(QStringLiteral("SELECT N_BRUTO FROM MENSAL WHERE IDSERVIDOR = '00000007'")),
                      QStringList{QStringLiteral("123.45")});
            // ... and the record read again holds it.
            EXPECT_EQ(f(dm_->cdsMensal(), "N_BRUTO"), QStringLiteral("123,45"));
            continue;
        }
        // After a refusal the record is still being edited and its changes are pending. The open
        // edit is cancelled first and then the pending changes, so that the next case starts
        // clean.
        dm_->cdsServidores().cancel();
        dm_->cdsServidores().cancelUpdates();
    }
}

}  // namespace

}  // namespace test_udmServidores
