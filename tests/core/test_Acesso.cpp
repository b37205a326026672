// The user lookup, the password check with its one-time upgrade of an older
// scrambled password, and the menu rights as stored per user.
#include <gtest/gtest.h>

#include "core/Acesso.h"
#include "core/Competencia.h"
#include "core/MenuPrincipal.h"
#include "core/NovoBanco.h"
#include "core/Senhas.h"
#include "core/uGlobalRotinas.h"
#include "platform/text/ZeroFill.h"
#include "support/fixtures/Templates.h"
#include "support/fixtures/TestDatabase.h"

namespace test_Acesso {

namespace {

// Zeros go in front of whatever was typed, with nothing trimmed or filtered: "1'" counts as two
// characters and becomes "001'", and " 1" keeps its blank as "00 1". A text longer than the width,
// such as "ABCDE", comes back whole instead of cut.
TEST(Acesso, CodeIsCompletedWithZerosUpToFourCharacters) {
    struct Caso {
        const char* digitado;
        const char* procurado;
    };
    const Caso casos[] = {{"", "0000"}, {"7", "0007"}, {"12", "0012"}, {"123", "0123"}, {"1234", "1234"},
                          {"1'", "001'"}, {"ABCDE", "ABCDE"}, {" 1", "00 1"}};
    for (const Caso& c : casos)
        EXPECT_EQ(codes::zeroFill(QString::fromUtf8(c.digitado), acesso::kLarguraCodigo), QString::fromUtf8(c.procurado))
            << c.digitado;
}

// The month is kept as text and not held to the calendar, so "13" passes through. An empty choice
// gives a period with both parts empty, not an error.
TEST(Acesso, PeriodIsMonthAndYearOfTheChosenText) {
    const periodos::Competencia p = periodos::Competencia::DeBarra("13/2018");
    EXPECT_EQ(p.mes(), "13");
    EXPECT_EQ(p.ano(), "2018");
    const periodos::Competencia vazio = periodos::Competencia::DeBarra("");
    EXPECT_TRUE(vazio.mes().isEmpty() && vazio.ano().isEmpty());
}

// The set-up takes the first user's CPF typed with or without its mask and
// stores it masked; anything else is refused rather than stored as typed.
TEST(PrimeiroUsuario, CPFTakenAsElevenDigitsOrMaskedAndChecked) {
    // An empty gravado marks a refusal. "11111111111" needs a rule of its own, because its check
    // digits do work out: the weighted sums 54 and 65, times ten, both leave 1 when divided by 11.
    // A mask has to be complete and in place, so one separator alone, or the right number of them
    // in other positions, is refused.
    const struct {
        const char* digitado;
        const char* gravado;
    } casos[] = {
        {"11144477735", "111.444.777-35"},    {"111.444.777-35", "111.444.777-35"},
        {" 11144477735 ", "111.444.777-35"},  {"11144477736", ""},   // wrong check digit
        {"11111111111", ""},                  {"111444777", ""},
        {"111.44477735", ""},                 {"111-444-777.35", ""},
        {"1114447773x", ""},                  {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(CPFPrimeiroUsuario(c.digitado), QString(c.gravado)) << c.digitado;
}

// One database made as the set-up (CriaBancoNovo) makes it, shared by the cases below.
class AcessoBanco : public ::testing::Test {
protected:
    // Runs once before the first case, so what one case writes is there for the next. The cases
    // that write therefore use codes of their own, 0010 and 0020, and leave user 0001 as the
    // set-up made it.
    static void SetUpTestSuite() {
        PrimeiroUsuario u;
        u.nome = "ADMINISTRADOR";
        u.cpf = "111.444.777-35";
        u.senha = "INICIAL";
        db_ = new fixtures::TestDatabase(fixtures::novoBancoTemplate(u));
        // Borrowed from db_, which owns the connection; it is valid only until TearDownTestSuite
        // deletes db_.
        conn_ = &db_->connection();
    }
    static void TearDownTestSuite() {
        conn_ = nullptr;
        delete db_;
    }
    static fixtures::TestDatabase* db_;
    static db::Connection* conn_;
};
fixtures::TestDatabase* AcessoBanco::db_ = nullptr;
db::Connection* AcessoBanco::conn_ = nullptr;

TEST_F(AcessoBanco, SetUpGrantsTheFirstUserEveryItemInTheRegistrysOrder) {
    // The numbering runs on across the three classes, so the expected list is their items joined
    // in this order: the first report item follows the last registration item without starting
    // again at 1.
    QStringList esperado;
    for (int classe : {menu::ClasseCadastro, menu::ClasseRelatorio, menu::ClasseOutros})
        esperado += menu::ListaDireitos(classe);
    db::Transaction t(*conn_);
    db::Statement s(t, "SELECT ACESSO, TITULO FROM USUARIOS_ACESSOS WHERE IDUSUARIO = '0001'");
    s.execute();
    // The number is turned into an int so that the map sorts by value; as text, "10" would come
    // before "2".
    QMap<int, QString> porAcesso;
    while (s.next()) porAcesso.insert(s.text(1).toInt(), s.text(2));
    // Distinct whole numbers that start at 1, end at N and are N in count leave no gap, so these
    // two checks and the comparison of the titles together prove an unbroken numbering.
    EXPECT_EQ(porAcesso.keys().front(), 1);
    EXPECT_EQ(porAcesso.keys().back(), int(esperado.size()));
    EXPECT_EQ(QStringList(porAcesso.values()), esperado);
    EXPECT_EQ(acesso::TitulosLiberados(*conn_, "0001").size(), esperado.size());
}

TEST_F(AcessoBanco, LookupBindsTheCodeAndFindsOnlyThatUser) {
    const auto u = acesso::ProcuraUsuario(*conn_, "0001");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->nome, "ADMINISTRADOR");
    EXPECT_EQ(u->cpf, "111.444.777-35");
    EXPECT_EQ(u->nivel, "AVANÇADO");
    EXPECT_TRUE(senhas::EhHash(u->senha));
    // Quotes and comment marks must stay part of the code being compared, never of the SQL. "1" is
    // not found either: the lookup does not pad, so the caller completes the code to "0001" first.
    // "ő", which Latin-1 lacks, has to end as a plain miss too.
    for (const char* codigo : {"0002", "0001' OR '1'='1", "1'--", "1", "", "ő"}) EXPECT_FALSE(acesso::ProcuraUsuario(*conn_, codigo)) << codigo;
    // The first user is stored as a hash from the start, so a shift of 0 is enough here. Upper and
    // lower case are told apart.
    EXPECT_EQ(acesso::ConfereSenha(*conn_, *u, "INICIAL", 0), acesso::ResultadoLogin::Aceito);
    EXPECT_EQ(acesso::ConfereSenha(*conn_, *u, "inicial", 0), acesso::ResultadoLogin::SenhaInvalida);
}

TEST_F(AcessoBanco, OlderScrambledPasswordIsReplacedAtItsFirstGoodUse) {
    // Scrambled with shift 9, the value the good login below has to pass as well.
    const QString velha = CriptografaSenha("ABC123", 9);
    conn_->execute("INSERT INTO USUARIOS (IDUSUARIO, USUARIO, SENHA, CONFIRMA, NIVEL) VALUES ('0010', 'VELHO', ?, ?, 'MÉDIO')",
                   {velha, velha});
    auto u = acesso::ProcuraUsuario(*conn_, "0010");
    ASSERT_TRUE(u);
    struct Caso {
        QString senha;
        int deslocamento;
        acesso::ResultadoLogin resultado;
    };
    // These must run before the good login, which rewrites the row and would leave no scrambled
    // text to refuse.
    const Caso recusas[] = {
        {"ABC123", 0, acesso::ResultadoLogin::SenhaInvalida},   // the shift is not set
        {"ABC123", 8, acesso::ResultadoLogin::SenhaInvalida},   // another shift
        {"ABC12", 9, acesso::ResultadoLogin::SenhaInvalida},
        {velha, 9, acesso::ResultadoLogin::SenhaInvalida},   // the stored text itself
    };
    for (const Caso& c : recusas)
        EXPECT_EQ(acesso::ConfereSenha(*conn_, *u, c.senha, c.deslocamento), c.resultado) << c.senha.toStdString();
    EXPECT_EQ(acesso::ProcuraUsuario(*conn_, "0010")->senha, velha) << "refusals change nothing";

    // Here u still carries the scrambled text read earlier. The new hash goes to the table, which
    // is why the user is looked up again before it is checked.
    EXPECT_EQ(acesso::ConfereSenha(*conn_, *u, "ABC123", 9), acesso::ResultadoLogin::Aceito);
    u = acesso::ProcuraUsuario(*conn_, "0010");
    EXPECT_TRUE(senhas::EhHash(u->senha));
    EXPECT_EQ(acesso::ConfereSenha(*conn_, *u, "ABC123", 0), acesso::ResultadoLogin::Aceito);
    // Once the hash is stored the shift no longer matters: 0 and 9 are both accepted with the same
    // password.
    EXPECT_EQ(acesso::ConfereSenha(*conn_, *u, "ABC123", 9), acesso::ResultadoLogin::Aceito);
    db::Transaction t(*conn_);
    db::Statement s(t, "SELECT CONFIRMA FROM USUARIOS WHERE IDUSUARIO = '0010'");
    s.execute();
    ASSERT_TRUE(s.next());
    // The upgrade has to write both columns; CONFIRMA must hold the very text of SENHA, not the
    // old scrambled one.
    EXPECT_EQ(s.text(1), u->senha);
}

TEST_F(AcessoBanco, RightsOfAUserAndGrantingEverythingReplacesWhatWasThere) {
    conn_->execute("INSERT INTO USUARIOS (IDUSUARIO, USUARIO, NIVEL) VALUES ('0020', 'POUCOS', 'INICIANTE')");
    conn_->execute("INSERT INTO USUARIOS_ACESSOS (IDUSUARIO, ACESSO, TITULO) VALUES ('0020', '1', 'Eventos')");
    conn_->execute("INSERT INTO USUARIOS_ACESSOS (IDUSUARIO, ACESSO, TITULO) VALUES ('0020', '2', 'Lançar Evento Complementar ')");
    QStringList t = acesso::TitulosLiberados(*conn_, "0020");
    // Sorted on both sides, so the case does not depend on the order in which the rows come back.
    t.sort();
    EXPECT_EQ(t, (QStringList{"Eventos", "Lançar Evento Complementar "})) << "titles come back as stored, blanks included";
    EXPECT_TRUE(acesso::TitulosLiberados(*conn_, "0099").isEmpty());

    // The two rows inserted above must go first: one left behind would make the sorted list longer
    // than the first user's, who still holds the full set from the set-up.
    acesso::ConcedeTodosDireitos(*conn_, "0020");
    QStringList todos = acesso::TitulosLiberados(*conn_, "0020");
    QStringList primeiro = acesso::TitulosLiberados(*conn_, "0001");
    todos.sort();
    primeiro.sort();
    EXPECT_EQ(todos, primeiro);
}

}  // namespace

}  // namespace test_Acesso
