// The payroll procedures over a database: who gets a posting and who is
// refused, what a deletion removes, the salary adjustment and the priorities;
// each all or nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <tuple>

#include "core/schema/Schema.h"
#include "payroll/ExecucaoFolha.h"
#include "payroll/Procedimentos.h"
#include "platform/db/Database.h"
#include "support/fixtures/FolhaDatabase.h"

namespace test_Procedimentos {

using namespace procedimentos;

namespace {

// Decodes as UTF-8, which the accented case names and messages need: "Atenção" read as Latin-1
// would never equal the text the procedures build.
QString L(const char* s) { return QString::fromUtf8(s); }
// A null pointer becomes a default-constructed db::Value, not a text. That is how periodo() writes
// a period without its SEFIP month and year.
db::Value T(const char* s) { return s ? db::Value(QString::fromUtf8(s)) : db::Value(); }
// The codes of schema::systemEvents() in the form ExcluiFolha takes; they are taken from the
// schema, so these tests keep no second list that could drift from it.
QStringList Sistema() {
    QStringList r;
    for (const schema::SystemEvent& e : schema::systemEvents()) r << QString::fromLatin1(e.code);
    return r;
}

// One database serves the whole suite: SetUpTestSuite builds it, SetUp empties the tables the
// tests fill, and the helpers below put back the rows a test needs. A test then calls a procedure
// on conexao() and checks three things: the returned counts and lists, the message made from them,
// and the rows left in the tables. Reajuste derives from this class and runs as a suite of its
// own, so the same hooks build and free a second database for it.
class Procedimentos : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Owned by the suite and freed in TearDownTestSuite. The pointer is static because the
        // suite hooks run without a test object.
        db_ = new fixtures::FolhaDatabase;
        fixtures::FolhaOpcoes o;
        o.servidores = 0;   // the registries only: jobs, centres, locations
        fixtures::PreencheFolha(db_->connection(), o);
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    void SetUp() override {
        // Clears what earlier tests wrote but keeps the registries made by PreencheFolha, so jobs,
        // centres and locations such as '0001' stay valid. EVENTOS and EVENTOS_BASE are not in the
        // list: a test that changes them leaves its rows to the tests that follow in the suite.
        for (const char* t : {"FINANCEIRO", "MENSAL", "SERVIDORES", "PARAMETROS", "GRUPOSSERVIDORES", "GRUPOS",
                              "USUARIOS_CENTROS", "REFERENCIAS", "CLASSES", "PCCS"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // USUARIOS is not emptied above, so the clerk is still there from the second test on;
        // matching on the id makes the statement repeatable where a plain INSERT would add the
        // user again.
        exec(QStringLiteral("UPDATE OR INSERT INTO USUARIOS (IDUSUARIO, USUARIO) VALUES ('0099', 'CLERK') MATCHING (IDUSUARIO)"));
        // The clerk may touch centres 0001 and 0002 only. Centre 0003 is left out on purpose:
        // employees placed there are the ones expected in foraDosCentros.
        for (const char* c : {"0001", "0002"})
            exec(QStringLiteral("INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) VALUES ('0099', ?)"), {T(c)});
    }

    static db::Connection& conexao() { return db_->connection(); }
    static void exec(const QString& sql, const std::vector<db::Value>& p = {}) { conexao().execute(sql, p); }
    // Gives one string per row with the columns joined by '|', an unset column as nothing between
    // two bars and amounts with a decimal point. The expected values in the tests are written in
    // that form, e.g. "2|1" for two counts.
    static QStringList linhas(const QString& sql, const std::vector<db::Value>& p = {}) {
        return fixtures::linhas(conexao(), sql, p);
    }

    // The year is fixed at 2019 and the period is open unless told otherwise. Without the last two
    // arguments the SEFIP month and year stay unset, which matters for periods above "12".
    void periodo(const char* mes, const char* situacao = "ABERTA", const char* mesSefip = nullptr,
                 const char* anoSefip = nullptr) {
        exec(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, DESCRICAO, SITUACAO, MES_SEFIP, ANO_SEFIP)"
                            " VALUES (?, '2019', 'FOLHA', ?, ?, ?)"),
             {T(mes), T(situacao), T(mesSefip), T(anoSefip)});
    }
    // Writes the employee alone. Situation, centre and location belong to a period and come from
    // mensal(), so an employee without that row is in no period.
    void servidor(const char* id, const char* vinculo = "1", const char* banco = "00001") {
        exec(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, IDVINCULO, IDBANCO) VALUES (?, 'S', ?, ?)"),
             {T(id), T(vinculo), T(banco)});
    }
    // Places an employee in one period of 2019. The situation, centre and location given here are
    // what the filters, the location range and the clerk's centres are tested against;
    // lancaSalario is the switch that the event deletion selects by.
    void mensal(const char* id, const char* mes, const char* situacao, const char* centro, const char* locacao,
                const char* lancaSalario = "S", const char* cargo = "0001") {
        exec(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCENTRO, IDLOCACAO, LANCA_SALARIO,"
                            " IDCARGO, IDPCCS) VALUES (?, ?, '2019', ?, ?, ?, ?, ?, '0001')"),
             {T(id), T(mes), T(situacao), T(centro), T(locacao), T(lancaSalario), T(cargo)});
    }
    // Writes an event row directly, past the procedures. TIPO is 'C' even for the deduction 998,
    // and AUTOMATICA, REFERENCIA and N_BASE are left unset, which later tells such a row from one
    // that LancaEvento wrote. The text is parsed and brought to two decimals: "80" is stored as
    // 80.00.
    void lancamento(const char* id, const char* mes, const char* evento, const char* valor) {
        exec(QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR)"
                            " VALUES (?, ?, '2019', ?, 'C', ?)"),
             {T(id), T(mes), T(evento), Decimal::parse(L(valor)).rescaled(2)});
    }

    // Five employees of 02/2019: 1 active, 2 active with event 050 already,
    // 3 suspended, 4 dismissed, 5 active in a centre the clerk may not touch.
    void quadro() {
        periodo("02");
        periodo("03");
        // Columns: employee, situation, centre, location. The locations differ enough for centre
        // 0001 with location 0004 to pick employee 2 alone.
        const char* const linhas[][4] = {{"00000001", "ATIVO", "0001", "0003"}, {"00000002", "ATIVO", "0001", "0004"},
                                         {"00000003", "SUSPENSO", "0002", "0005"}, {"00000004", "DEMITIDO", "0002", "0006"},
                                         {"00000005", "ATIVO", "0003", "0004"}};
        for (const auto& l : linhas) {
            // The eighth character is the last digit of the id, so only 00000004 gets vínculo "3";
            // the vínculo case of the filter test relies on it.
            servidor(l[0], l[0][7] == '4' ? "3" : "1");
            mensal(l[0], "02", l[1], l[2], l[3]);
        }
        // Employee 2 already holds the event that valor() posts, so a posting of 050 must report
        // it in jaTinham and leave its 80.00 alone.
        lancamento("00000002", "02", "050", "80");
        // The base month: 100 and 101 for employee 1, only a deduction for 3.
        lancamento("00000001", "03", "100", "1500");
        // Together with the 1500 above, this gives employee 1 a base of 2000.00, the figure behind
        // the percentage tests.
        lancamento("00000001", "03", "101", "500");
        lancamento("00000001", "03", "998", "165");
        lancamento("00000003", "03", "998", "99");
    }

    // A posting of event 050 with a fixed amount, made in the clerk's name so that the centre
    // restriction applies. The text may use a decimal comma, as in "150,00".
    static Lancamento valor(const char* v, const char* mes = "02") {
        Lancamento l;
        l.mes = L(mes);
        l.ano = L("2019");
        l.evento = L("050");
        l.tipo = L("C");
        l.automatica = L("N");
        l.valor = Decimal::parse(L(v));
        l.usuario = L("0099");
        return l;
    }
    // Turns the fixed posting into a percentage one. The amount is reset rather than left at zero,
    // so that only the percentage can supply it. Event 100 is named twice among the bases and must
    // count once: employee 1 has 1500 + 500 = 2000.00, not 3500.00; the "0" entries add nothing.
    static Lancamento percentual(const char* p) {
        Lancamento l = valor("0");
        l.valor.reset();
        l.percentual = Decimal::parse(L(p));
        l.referencia = L(p) + L("%");
        l.bases = {L("100"), L("101"), L("0"), L("100"), L("0")};
        l.mesBase = L("03");
        l.anoBase = L("2019");
        return l;
    }
    static ConjuntoServidores situacao(const char* s) {
        FiltroServidores f;
        f.PSITUACAO = filtro::valorSituacao(L(s));
        return {f, {}, {}};
    }
    // The employees that hold an event in a period of 2019. Sorted by id, so it can be compared
    // directly with a list written in that order.
    QStringList postados(const char* mes = "02", const char* evento = "050") {
        return linhas(QStringLiteral("SELECT IDSERVIDOR FROM FINANCEIRO WHERE MES = ? AND ANO = '2019' AND IDEVENTO = ?"
                                     " ORDER BY IDSERVIDOR"),
                      {T(mes), T(evento)});
    }

    static fixtures::FolhaDatabase* db_;
};
fixtures::FolhaDatabase* Procedimentos::db_ = nullptr;

// ---------------------------------------------------------------- posting to a filtered set

TEST_F(Procedimentos, ValuePostingFollowsTheFilterBlock) {
    quadro();
    exec(QStringLiteral("INSERT INTO GRUPOS (IDGRUPO, GRUPO) VALUES ('001', 'G')"));
    for (const char* id : {"00000003", "00000004"})
        exec(QStringLiteral("INSERT INTO GRUPOSSERVIDORES (IDGRUPO, IDSERVIDOR) VALUES ('001', ?)"), {T(id)});
    // Splits the employees a filter selects by what should become of them: novos get the row,
    // jaTinham hold the event already, fora are in a centre outside the clerk's. Somebody the
    // filter does not select appears in none of the three.
    struct Caso {
        const char* nome;
        std::function<void(FiltroServidores&)> filtro;
        QStringList novos, jaTinham, fora;
    };
    // The ATIVO case shows all three outcomes at once: it selects 1, 2 and 5, of which 1 is
    // posted, 2 has the event and 5 is in centre 0003. The group case selects 3 and 4 although
    // they are suspended and dismissed, since no situation is set there.
    const Caso casos[] = {
        {"ATIVO", [](FiltroServidores& f) { f.PSITUACAO = L("ATIVO"); }, {L("00000001")}, {L("00000002")}, {L("00000005")}},
        {"TODOS", [](FiltroServidores& f) { f.PSITUACAO = filtro::valorSituacao(L("TODOS")); },
         {L("00000001"), L("00000003"), L("00000004")}, {L("00000002")}, {L("00000005")}},
        {"situação apagada", [](FiltroServidores& f) { f.PSITUACAO = filtro::valorSituacao(L("")); }, {}, {}, {}},
        {"grupo", [](FiltroServidores& f) { f.PGRUPOSERVIDORES = L("001"); }, {L("00000003"), L("00000004")}, {}, {}},
        {"servidor", [](FiltroServidores& f) { f.PSERVIDOR = L("00000003"); }, {L("00000003")}, {}, {}},
        {"vínculo", [](FiltroServidores& f) { f.PVINCULO = L("3"); }, {L("00000004")}, {}, {}},
        {"centro e locação", [](FiltroServidores& f) { f.PCENTRO = L("0001"); f.PLOCACAO = L("0004"); }, {}, {L("00000002")}, {}},
        {"cargo vazio desliga o filtro", [](FiltroServidores& f) { f.PCARGO = filtro::valorCodigo(L(" ")); f.PSITUACAO = L("SUSPENSO"); },
         {L("00000003")}, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Gives the cases the same start. Employee 2 keeps its row because the cases count on
        // finding it there; without the DELETE, the second case would find employee 1 in jaTinham
        // instead of novos.
        exec(QStringLiteral("DELETE FROM FINANCEIRO WHERE MES = '02' AND IDSERVIDOR <> '00000002'"));
        FiltroServidores f;
        c.filtro(f);
        Lancamento l = valor("150,00");
        l.prazo = 1;
        l.prazoTotal = 1;
        int passos = 0;
        // The callback only counts its calls, to check below that progress is reported once more
        // than there are employees: three selected, four calls.
        const ResultadoLancamento r = LancaEvento(conexao(), l, {f, {}, {}}, [&](int, int) { ++passos; });
        ASSERT_EQ(r.desfecho, Desfecho::Concluido) << r.mensagem.toStdString();
        EXPECT_EQ(r.lancados, c.novos.size());
        EXPECT_EQ(r.servidores, c.novos.size() + c.jaTinham.size() + c.fora.size());
        EXPECT_EQ(passos, r.servidores + 1);
        EXPECT_EQ(r.jaTinham, c.jaTinham);
        EXPECT_EQ(r.foraDosCentros, c.fora);
        QStringList esperados = c.novos;
        // Employee 2 is in the table in each case, whether selected or not, because its row
        // predates the posting.
        esperados << L("00000002");
        esperados.sort();
        EXPECT_EQ(postados(), esperados);
        // The closing message: the success text only when nobody was refused.
        const QString m = MensagemLancamento(r);
        // Compared as an equality so that both directions are checked: the success text must
        // appear without refusals and must be missing with them.
        EXPECT_EQ(m.startsWith(L("Atenção, procedimento concluido com sucesso.")), !r.recusas()) << m.toStdString();
        EXPECT_TRUE(m.contains(L("Lançamentos incluídos: %1 de %2").arg(r.lancados).arg(r.servidores)));
    }
    // The posted row holds only what the posting names; the old one stays.
    EXPECT_EQ(linhas(QStringLiteral("SELECT IDSERVIDOR, AUTOMATICA, TIPO, REFERENCIA, N_VALOR, I_PRAZO, I_PRAZOT,"
                                    " COALESCE(N_BASE, -1), COALESCE(D_DATA, DATE '1900-01-01'), COALESCE(PRIORIDADE, -1)"
                                    " FROM FINANCEIRO WHERE MES = '02' AND IDEVENTO = '050' ORDER BY IDSERVIDOR")),
              (QStringList{L("00000002||C||80.00|||-1.00|1900-01-01|-1"),
                           L("00000003|N|C||150.00|1|1|-1.00|1900-01-01|-1")}));
}

TEST_F(Procedimentos, PercentagePostingOfTheBaseMonth) {
    quadro();
    // The percentage as entered, the amount it must give and the reference text stored beside it.
    struct Caso {
        const char* percentual;
        const char* valor;
        const char* referencia;
    };
    // With the base of 2000.00, 10 gives 200.00, 12,5 gives 250.00 and 3,333 gives 66.66. The
    // reference keeps the decimal comma as typed, while the amount is read back with a point.
    for (const Caso& c : {Caso{"10", "200.00", "10%"}, Caso{"12,5", "250.00", "12,5%"}, Caso{"3,333", "66.66", "3,333%"}}) {
        SCOPED_TRACE(c.percentual);
        exec(QStringLiteral("DELETE FROM FINANCEIRO WHERE MES = '02' AND IDSERVIDOR <> '00000002'"));
        const ResultadoLancamento r = LancaEvento(conexao(), percentual(c.percentual), situacao("TODOS"));
        ASSERT_EQ(r.desfecho, Desfecho::Concluido) << r.mensagem.toStdString();
        EXPECT_EQ(r.lancados, 1);
        // 3 has only a deduction that is no base; 4 has nothing; 2 already has the event but no base either.
        EXPECT_EQ(r.semBase, (QStringList{L("00000002"), L("00000003"), L("00000004")}));
        // The base is stored next to the amount, so the row itself shows what the percentage was
        // taken of.
        EXPECT_EQ(linhas(QStringLiteral("SELECT N_VALOR, N_BASE, REFERENCIA FROM FINANCEIRO WHERE MES = '02'"
                                        " AND IDSERVIDOR = '00000001'")),
                  QStringList{L("%1|2000.00|%2").arg(L(c.valor), L(c.referencia))});
        const QString m = MensagemLancamento(r);
        EXPECT_FALSE(m.contains(L("sucesso")));
        EXPECT_TRUE(m.contains(L("Servidores sem base de cálculo, não lançados: 3 (00000002, 00000003, 00000004).")))
            << m.toStdString();
    }
}

// The set is drawn from the rows of the period being posted. Employees 2 and 5 are active in 02
// but have no row in 13, so only employee 1 receives the event, and 02 stays as it was.
TEST_F(Procedimentos, PostingIntoAnotherPeriodOfTheYear) {
    quadro();
    periodo("13", "ABERTA", "12", "2019");
    mensal("00000001", "13", "ATIVO", "0001", "0003");
    const ResultadoLancamento r = LancaEvento(conexao(), valor("150", "13"), situacao("ATIVO"));
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    EXPECT_EQ(postados("13"), QStringList{L("00000001")});
    EXPECT_EQ(postados("02"), QStringList{L("00000002")});
}

TEST_F(Procedimentos, PostingRefusedAsAWholeWritesNothing) {
    quadro();
    // A trigger that fails on the third employee, after two rows went in.
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE 'recusado pelo teste'"));
    exec(QStringLiteral("CREATE TRIGGER T_TESTE FOR FINANCEIRO BEFORE INSERT AS BEGIN"
                        " IF (NEW.IDSERVIDOR = '00000004') THEN EXCEPTION E_TESTE; END"));
    const ResultadoLancamento falha = LancaEvento(conexao(), valor("150"), situacao("TODOS"));
    // Removed before the results are checked, because the database outlives this test and later
    // postings to employee 4 would fail too. The trigger goes first since it uses the exception.
    exec(QStringLiteral("DROP TRIGGER T_TESTE"));
    exec(QStringLiteral("DROP EXCEPTION E_TESTE"));
    EXPECT_EQ(falha.desfecho, Desfecho::Falha);
    // Counts what was kept, not what was tried: the two rows inserted before the failure were
    // undone and do not count.
    EXPECT_EQ(falha.lancados, 0);
    const QString m = MensagemLancamento(falha);
    EXPECT_TRUE(m.contains(L("Nada foi gravado"))) << m.toStdString();
    EXPECT_TRUE(m.contains(L("00000004")));
    EXPECT_TRUE(m.contains(L("recusado pelo teste")));
    EXPECT_EQ(postados(), QStringList{L("00000002")});

    // A percentage that makes of 00000001's base (2.000,00) more than an
    // amount holds, a little or past any amount at all: refused the same way.
    for (const char* p : {"500000000000", "100000000000000000"}) {
        SCOPED_TRACE(p);
        const ResultadoLancamento grande = LancaEvento(conexao(), percentual(p), situacao("TODOS"));
        EXPECT_EQ(grande.desfecho, Desfecho::Falha);
        EXPECT_EQ(MensagemLancamento(grande),
                  L("Atenção, procedimento cancelado! Nada foi gravado.\rServidor: 00000001\rMotivo: o valor calculado "
                    "passa do maior valor aceito, 9.999.999.999.999,99; confira o percentual."));
        EXPECT_EQ(postados(), QStringList{L("00000002")});
    }

    // A closed period, and one a run holds: refused before anything is read.
    auto outra = db_->attachAnother();
    {
        // The lock is held on a second attachment, as a payroll run elsewhere would hold it. The
        // inner block ends the transaction and with it the lock, so that the closed-period checks
        // below meet the situation and not the lock.
        db::Transaction trava(*outra, {.wait = false});
        ASSERT_TRUE(folha::TravaPeriodo(trava, L("02"), L("2019")));
        const ResultadoLancamento r = LancaEvento(conexao(), valor("150"), situacao("ATIVO"));
        EXPECT_EQ(r.desfecho, Desfecho::EmUso);
        // The posting must use the same wording as the payroll run, so the expected text is taken
        // from folha and not repeated here.
        EXPECT_EQ(r.mensagem, folha::MensagemFolhaEmUso(L("02"), L("2019")));
        const ResultadoExclusaoEvento e = ExcluiEvento(conexao(), L("02"), L("2019"), L("050"), L("T"), L("0099"));
        EXPECT_EQ(e.desfecho, Desfecho::EmUso);
        const ResultadoExclusaoFolha f = ExcluiFolha(conexao(), L("02"), L("2019"), Sistema(), false);
        EXPECT_EQ(f.desfecho, Desfecho::EmUso);
    }
    // From here on the period is free but closed, which must give a different outcome from one in
    // use.
    exec(QStringLiteral("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = '02'"));
    const ResultadoLancamento fechada = LancaEvento(conexao(), valor("150"), situacao("ATIVO"));
    EXPECT_EQ(fechada.desfecho, Desfecho::Fechada);
    EXPECT_EQ(MensagemLancamento(fechada), L("Atenção, procedimento cancelado! Folha 02/2019 fechada."));
    EXPECT_EQ(ExcluiEvento(conexao(), L("02"), L("2019"), L("050"), L("T"), L("0099")).desfecho, Desfecho::Fechada);
    // Employee 2's row is the witness for the two refused deletions as well: ExcluiEvento was
    // asked to remove just this event.
    EXPECT_EQ(postados(), QStringList{L("00000002")});
}

// ---------------------------------------------------------------- posting by location range

TEST_F(Procedimentos, ComplementaryEventsByLocationRange) {
    periodo("04");
    periodo("13", "ABERTA", "12", "2019");
    periodo("14");
    // Columns: employee, situation, location. The range 0003 to 0005 must take its two ends and
    // leave out 0006.
    const char* const quadroLocacoes[][3] = {{"00000001", "ATIVO", "0003"}, {"00000002", "SUSPENSO", "0004"},
                                             {"00000003", "DEMITIDO", "0005"}, {"00000004", "ATIVO", "0006"},
                                             {"00000005", "ATIVO", ""}};
    for (const auto& q : quadroLocacoes) {
        servidor(q[0]);
        for (const char* mes : {"04", "13", "14"}) mensal(q[0], mes, q[1], "0001", q[2]);
    }
    // The location range to post to, the employees expected to receive the event, and the date
    // their rows must carry.
    struct Caso {
        const char* mes;
        const char* inicial;
        const char* final;
        QStringList postados;
        const char* data;
    };
    // One active, one suspended and one dismissed: a location range selects without regard to the
    // situation.
    const QStringList tres{L("00000001"), L("00000002"), L("00000003")};
    // The date is the last day of the month: 04 gives 2019-04-30, while 13 is no calendar month
    // and takes its SEFIP month, 12/2019, giving 2019-12-31. A range with its ends swapped selects
    // nobody and is not an error.
    for (const Caso& c : {Caso{"04", "0003", "0005", tres, "2019-04-30"}, Caso{"13", "0003", "0005", tres, "2019-12-31"},
                          Caso{"04", "0005", "0003", {}, ""}}) {
        SCOPED_TRACE(std::string(c.mes) + c.inicial);
        exec(QStringLiteral("DELETE FROM FINANCEIRO"));
        Lancamento l = valor("75,5", c.mes);
        // With padroes the columns the posting does not name are filled in: the date, zeros for
        // base and balance, one instalment of one. Without it they stay unset, as the filter test
        // checks.
        l.padroes = true;
        const ResultadoLancamento r = LancaEvento(conexao(), l, {std::nullopt, L(c.inicial), L(c.final)});
        ASSERT_EQ(r.desfecho, Desfecho::Concluido) << r.mensagem.toStdString();
        EXPECT_EQ(postados(c.mes), c.postados);
        if (!c.postados.isEmpty()) {
            // DISTINCT yields a single line only if the three rows agree in these columns, so one
            // comparison covers them all. "75,5" is stored as 75.50.
            EXPECT_EQ(linhas(QStringLiteral("SELECT DISTINCT D_DATA, N_VALOR, N_BASE, N_SALDO, I_DIAS, I_PRAZO, I_PRAZOT,"
                                            " REFERENCIA, N_VALORPATRONAL FROM FINANCEIRO")),
                      QStringList{L(c.data) + L("|75.50|0.00|0.00|0|1|1||0.00")});
        }
        // Holds for the swapped range too: nobody selected means nobody refused, and the closing
        // message is still the successful one.
        EXPECT_EQ(MensagemLancamento(r).startsWith(L("Atenção, procedimento concluido com sucesso.")), true);
    }
    // A period above "12" without its SEFIP month: nothing is dated from nothing.
    Lancamento l = valor("10", "14");
    l.padroes = true;
    // The range is wide enough to include employees with a row in 14, so an empty result comes
    // from the refusal and not from an empty selection.
    const ResultadoLancamento r = LancaEvento(conexao(), l, {std::nullopt, L("0001"), L("9999")});
    EXPECT_EQ(r.desfecho, Desfecho::SemCompetenciaSefip);
    EXPECT_EQ(postados("14"), QStringList{});
}

// ---------------------------------------------------------------- deleting a payroll or an event

TEST_F(Procedimentos, PayrollDeletionRemovesAnOpenPeriodOnlyAndKeepsAClosedOne) {
    quadro();
    periodo("05");
    periodo("06", "FECHADA");
    // The open and the closed period get the same rows, so a difference in the result can come
    // only from the situation. Employee 2 is in centre 0003, yet its row goes as well: ExcluiFolha
    // is given no user to restrict it by.
    for (const char* mes : {"05", "06"}) {
        mensal("00000001", mes, "ATIVO", "0001", "0003");
        mensal("00000002", mes, "ATIVO", "0003", "0003");
        lancamento("00000001", mes, "050", "10");
    }
    // RDB$DATABASE is Firebird's table of exactly one row, used here to return both counts as one
    // line, e.g. "2|1" for two period rows and one event.
    const QString contagem = QStringLiteral("SELECT (SELECT COUNT(*) FROM MENSAL WHERE MES = ?),"
                                            " (SELECT COUNT(*) FROM FINANCEIRO WHERE MES = ?) FROM RDB$DATABASE");
    // lancamentos and periodos are the numbers the deletion reports as removed; both must be zero
    // when it is refused.
    struct Caso {
        const char* mes;
        Desfecho desfecho;
        int lancamentos, periodos;
        const char* ficam;   // period rows | events left afterwards
    };
    // 05 and 02 open, 06 closed and paid; 07 has no period registry row at all.
    for (const Caso& c : {Caso{"05", Desfecho::Concluido, 1, 2, "0|0"}, Caso{"02", Desfecho::Concluido, 1, 5, "0|0"},
                          Caso{"06", Desfecho::Fechada, 0, 0, "2|1"}, Caso{"07", Desfecho::Fechada, 0, 0, "0|0"}}) {
        SCOPED_TRACE(c.mes);
        // For 02 the deletion removes the five period rows of quadro() and the one event 050. A
        // period without a registry row, like 07, is treated as closed: only one known to be open
        // may be deleted.
        const ResultadoExclusaoFolha r = ExcluiFolha(conexao(), L(c.mes), L("2019"), Sistema(), false);
        ASSERT_EQ(r.desfecho, c.desfecho) << r.mensagem.toStdString();
        EXPECT_EQ(r.lancamentos, c.lancamentos);
        EXPECT_EQ(r.periodos, c.periodos);
        EXPECT_EQ(MensagemExclusaoFolha(r),
                  c.desfecho == Desfecho::Fechada
                      ? L("Atenção, procedimento cancelado! Folha %1/2019 fechada.").arg(L(c.mes))
                      : L("Atenção, procedimento concluido com sucesso.\rLançamentos excluídos: %1.\r"
                          "Servidores excluídos da folha: %2.")
                            .arg(c.lancamentos)
                            .arg(c.periodos));
        EXPECT_EQ(linhas(contagem, {T(c.mes), T(c.mes)}), QStringList{L(c.ficam)});
    }
    // The four events of 03 were not part of any deleted period and must remain.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO WHERE MES = '03'")), QStringList{L("4")});
    // Deleting a payroll empties the period but keeps its registry row: 02, 03, 05 and 06 are all
    // still there.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM PARAMETROS")), QStringList{L("4")});
}

// A second attachment holds one of the five period rows by an uncommitted update. The deletion
// cannot take that row, so it must give up with Bloqueado and also put back whatever it had
// removed by then.
TEST_F(Procedimentos, PayrollDeletionWaitsForAHeldRowThenWritesNothing) {
    quadro();
    auto outra = db_->attachAnother();
    db::Transaction t(*outra);
    {
        // The inner block destroys the statement before its transaction is rolled back; the row
        // stays held until that rollback.
        db::Statement s(t, QStringLiteral("UPDATE MENSAL SET N_FALTAS = 1 WHERE IDSERVIDOR = '00000004' AND MES = '02'"));
        s.execute();
    }
    const ResultadoExclusaoFolha r = ExcluiFolha(conexao(), L("02"), L("2019"), Sistema(), false, 1);
    EXPECT_EQ(r.desfecho, Desfecho::Bloqueado);
    EXPECT_FALSE(MensagemExclusaoFolha(r).contains(L("sucesso")));
    // Lets go of the row before counting, so the counts show what the deletion left: the one event
    // and five period rows of quadro().
    t.rollback();
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO WHERE MES = '02'")), QStringList{L("1")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE MES = '02'")), QStringList{L("5")});
}

TEST_F(Procedimentos, EventDeletionBySalarySwitch) {
    periodo("02");
    // 1 salary by the calculation, 2 typed in, 3 in a centre the clerk may not touch, 9 without a period row.
    const char* const q[][3] = {{"00000001", "S", "0001"}, {"00000002", "N", "0002"}, {"00000003", "S", "0003"}};
    // The columns are employee, salary switch and centre; mensal() takes them in another order,
    // hence l[2] before l[1].
    for (const auto& l : q) {
        servidor(l[0]);
        mensal(l[0], "02", "ATIVO", l[2], "0003", l[1]);
    }
    // chave is the selection handed to ExcluiEvento, ficam who still has event 050 afterwards,
    // fora who was selected but is outside the clerk's centres.
    struct Caso {
        const char* chave;
        QStringList ficam;
        QStringList fora;
    };
    // "T" ignores the switch and so reaches even employee 9, who has no period row; "S" and "N"
    // compare the switch of that row and leave 9 alone. Under "N" employee 3 is not selected at
    // all, its switch being "S", and so is not reported as refused.
    const Caso casos[] = {
        {"T", {L("00000003")}, {L("00000003")}},
        {"S", {L("00000002"), L("00000003"), L("00000009")}, {L("00000003")}},
        {"N", {L("00000001"), L("00000003"), L("00000009")}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        exec(QStringLiteral("DELETE FROM FINANCEIRO"));
        for (const char* id : {"00000001", "00000002", "00000003", "00000009"}) {
            lancamento(id, "02", "050", "10");
            // A second event per employee, to show that the deletion keeps to the event it was
            // given.
            lancamento(id, "02", "101", "1000");
        }
        const ResultadoExclusaoEvento r = ExcluiEvento(conexao(), L("02"), L("2019"), L("050"), L(c.chave), L("0099"));
        ASSERT_EQ(r.desfecho, Desfecho::Concluido) << r.mensagem.toStdString();
        // Four rows existed, so those not left were deleted: "T" removes 3, "S" and "N" one each.
        EXPECT_EQ(r.excluidos, 4 - c.ficam.size());
        EXPECT_EQ(r.foraDosCentros, c.fora);
        EXPECT_EQ(postados(), c.ficam);
        EXPECT_EQ(postados("02", "101").size(), 4);
        EXPECT_EQ(MensagemExclusaoEvento(r).startsWith(L("Atenção, procedimento concluido com sucesso.")), c.fora.isEmpty());
    }
}

// ---------------------------------------------------------------- salary adjustment

class Reajuste : public Procedimentos {
protected:
    // Creates a class with its references, given as id, value and date. The plan is inserted or
    // updated because several classes share one; the class itself must be new. Without references
    // the class is still created, which is the case AplicaReajuste has to report.
    void classe(const char* pccs, const char* classe, std::vector<std::tuple<const char*, const char*, QDate>> refs) {
        exec(QStringLiteral("UPDATE OR INSERT INTO PCCS (IDPCCS, PCCS) VALUES (?, 'P') MATCHING (IDPCCS)"), {T(pccs)});
        exec(QStringLiteral("INSERT INTO CLASSES (IDPCCS, IDCLASSE, CLASSE) VALUES (?, ?, 'C')"), {T(pccs), T(classe)});
        for (const auto& [id, valor, data] : refs)
            exec(QStringLiteral("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR, D_DATA) VALUES (?, ?, ?, ?, ?)"),
                 {T(pccs), T(classe), T(id), Decimal::parse(L(valor)).rescaled(2), data});
    }
    // The whole table in key order, so that comparing it before and after shows any added, lost or
    // altered reference.
    QStringList referencias() {
        return linhas(QStringLiteral("SELECT IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR, D_DATA FROM REFERENCIAS"
                                     " ORDER BY IDPCCS, IDCLASSE, IDREFERENCIA"));
    }
};

// The adjustment adds a reference and never overwrites one: it takes the latest by date in each
// class, raises its value and stores it under the next id. That is why the undo needs only the
// date.
TEST_F(Reajuste, NewReferencePerClassAndItsUndoing) {
    const QDate jan(2019, 1, 1), maio(2019, 5, 1);
    // The latest reference is listed first and an older one follows, so taking the last row
    // written instead of the latest date would start from 1400.
    classe("0001", "0001", {{"0003", "1500", jan}, {"0002", "1400", QDate(2018, 1, 1)}});
    classe("0001", "0002", {{"0001", "1000,01", jan}});
    classe("0001", "0003", {});
    classe("0002", "0001", {{"0007", "2000", jan}});

    ResultadoReajuste r = AplicaReajuste(conexao(), L("0001"), Decimal::parse(L("5")), maio);
    ASSERT_EQ(r.desfecho, Desfecho::Concluido) << r.mensagem.toStdString();
    EXPECT_EQ(r.incluidas, 2);
    EXPECT_EQ(r.planos, 1);
    // A class without any reference has no value to raise. It is skipped and named as plan/class,
    // and the others are still adjusted.
    EXPECT_EQ(r.semReferencia, QStringList{L("0001/0003")});
    EXPECT_EQ(MensagemReajuste(r), L("Referências incluídas: 2.\rClasses sem referência, não reajustadas: 1 (0001/0003)."));
    // 1500.00 plus 5 % is 1575.00 under id 0004; 1000.01 gives 1050.0105, stored as 1050.01. Plan
    // 0002 was not asked for and keeps its single row.
    EXPECT_EQ(referencias(), (QStringList{L("0001|0001|0002|1400.00|2018-01-01"), L("0001|0001|0003|1500.00|2019-01-01"),
                                          L("0001|0001|0004|1575.00|2019-05-01"), L("0001|0002|0001|1000.01|2019-01-01"),
                                          L("0001|0002|0002|1050.01|2019-05-01"), L("0002|0001|0007|2000.00|2019-01-01")}));

    // A second run compounds on the first, and every plan with an empty code.
    exec(QStringLiteral("DELETE FROM CLASSES WHERE IDCLASSE = '0003'"));
    r = AplicaReajuste(conexao(), L(""), Decimal::parse(L("3,33")), maio);
    ASSERT_EQ(r.desfecho, Desfecho::Concluido) << r.mensagem.toStdString();
    // Starting from the rows of the first run, 1575.00 plus 3,33 % is 1627.4475, rounded to
    // 1627.45, and 1050.01 gives 1084.98. Plan 0002 is adjusted for the first time, from 2000.00
    // to 2066.60.
    EXPECT_EQ(r.incluidas, 3);
    EXPECT_EQ(r.planos, 2);
    EXPECT_EQ(MensagemReajuste(r), L("Reajuste realizado com sucesso!\rReferências incluídas: 3."));
    EXPECT_EQ(linhas(QStringLiteral("SELECT IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR FROM REFERENCIAS WHERE"
                                    " D_DATA = '2019-05-01' ORDER BY 1, 2, 3")),
              (QStringList{L("0001|0001|0004|1575.00"), L("0001|0001|0005|1627.45"), L("0001|0002|0002|1050.01"),
                           L("0001|0002|0003|1084.98"), L("0002|0001|0008|2066.60")}));

    // The undo by date: one plan, then all.
    ResultadoExclusaoReajuste d = ExcluiReajuste(conexao(), L("0002"), maio);
    EXPECT_EQ(d.excluidas, 1);
    EXPECT_EQ(MensagemExclusaoReajuste(d), L("Reajuste Excluido com sucesso!\rReferências excluídas: 1."));
    // The code "0" stands for all plans. Four rows are left with this date, two from each run, all
    // in plan 0001.
    d = ExcluiReajuste(conexao(), L("0"), maio);
    EXPECT_EQ(d.excluidas, 4);
    d = ExcluiReajuste(conexao(), L("0"), maio);
    // Nothing left to undo is a count of zero, not a failure.
    EXPECT_EQ(d.excluidas, 0);
    // Exactly the four references that classe() wrote at the start, so the undo took the
    // adjustments and nothing else.
    EXPECT_EQ(referencias().size(), 4);
}

// A value past what a reference holds, a little or past any amount at all,
// refuses the whole adjustment, naming the class: nothing is written.
TEST_F(Reajuste, AValuePastItsColumnRefusesTheWholeAdjustment) {
    // In this class the result still fits: 1 plus 10000000 % is 100.001,00. It comes before class
    // 0002, whose 999999999 goes past the limit, so a reference that was fine on its own must not
    // stay behind.
    classe("0001", "0001", {{"0001", "1", QDate(2019, 1, 1)}});
    classe("0001", "0002", {{"0001", "999999999", QDate(2019, 1, 1)}});
    const QStringList antes = referencias();
    for (const char* p : {"10000000", "9999999999999"}) {
        SCOPED_TRACE(p);
        const ResultadoReajuste r = AplicaReajuste(conexao(), L("0"), Decimal::parse(L(p)), QDate(2019, 6, 1));
        EXPECT_EQ(r.desfecho, Desfecho::Falha);
        EXPECT_EQ(MensagemReajuste(r), L("Atenção, procedimento cancelado! Nada foi gravado.\rPCCS 0001, classe 0002\r"
                                         "Motivo: o valor calculado passa do maior valor aceito, 9.999.999.999.999,99; "
                                         "confira o percentual."));
        EXPECT_EQ(referencias(), antes);
    }
}

TEST_F(Reajuste, IdClashRefusesTheWholeAdjustment) {
    // The latest by date is 0002, while 0003 exists with an older date.
    classe("0001", "0001", {{"0001", "100", QDate(2019, 1, 1)}});
    // The next id is counted from the latest by date, 0002, and not from the highest id, so it
    // meets the existing 0003. Class 0001 could have been adjusted without a clash, and must still
    // end up unchanged.
    classe("0001", "0002", {{"0002", "200", QDate(2019, 1, 1)}, {"0003", "150", QDate(2018, 1, 1)}});
    const QStringList antes = referencias();
    const ResultadoReajuste r = AplicaReajuste(conexao(), L("0"), Decimal::parse(L("10")), QDate(2019, 6, 1));
    EXPECT_EQ(r.desfecho, Desfecho::Conflito);
    EXPECT_EQ(MensagemReajuste(r),
              L("Atenção, reajuste cancelado! Nada foi gravado.\rPCCS 0001, classe 0002: a referência 0003 já existe."));
    EXPECT_EQ(referencias(), antes);

    // A date earlier than the latest reference is taken; the new row is not the latest.
    exec(QStringLiteral("DELETE FROM REFERENCIAS WHERE IDREFERENCIA = '0003'"));
    // With 0003 gone the same step succeeds: 100 becomes 110.00 as 0002, and 200 becomes 220.00 as
    // 0003. The adjustment date need not follow the date of the reference it starts from.
    const ResultadoReajuste cedo = AplicaReajuste(conexao(), L("0001"), Decimal::parse(L("10")), QDate(2017, 1, 1));
    ASSERT_EQ(cedo.desfecho, Desfecho::Concluido);
    EXPECT_EQ(linhas(QStringLiteral("SELECT IDREFERENCIA, N_VALOR FROM REFERENCIAS WHERE D_DATA = '2017-01-01' ORDER BY 1")),
              (QStringList{L("0002|110.00"), L("0003|220.00")}));
}

// ---------------------------------------------------------------- event priorities

TEST_F(Procedimentos, PrioritiesAndTheRegistryRebuild) {
    exec(QStringLiteral("DELETE FROM EVENTOS"));
    // Code and starting priority; a null pointer leaves the priority unset, which is a different
    // start from "0". The mix covers priorities to be filled in, corrected and left alone.
    const char* const eventos[][2] = {{"887", nullptr}, {"888", "1"}, {"050", "5"}, {"051", nullptr},
                                      {"106", "0"}, {"110", nullptr}, {"999", "0"}, {"101", "4"}};
    for (const auto& e : eventos)
        exec(QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES (?, 'E', 'C', ?)"),
             {T(e[0]), e[1] ? db::Value(qint64(std::atoi(e[1]))) : db::Value()});
    exec(QStringLiteral("DELETE FROM EVENTOS_BASE WHERE IDEVENTO = '050'"));
    // A link of an event that the rebuild will remove, kept here to check that the links outlast
    // the registry rows.
    exec(QStringLiteral("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('050', '101')"));
    std::vector<SistemaEvento> sistema;
    for (const schema::SystemEvent& e : schema::systemEvents())
        sistema.push_back({QString::fromLatin1(e.code), QString::fromUtf8(e.name), QString::fromLatin1(e.type)});

    // Only 050 and 101 keep their values, 5 and 4, which leaves the six changes counted below. 051
    // was unset and becomes 0; 106 goes from 0 to 2, 888 from 1 to 3 and 999 from 0 to 9.
    const QStringList esperado{L("050|5"), L("051|0"), L("101|4"), L("106|2"), L("110|2"), L("887|0"), L("888|3"), L("999|9")};
    ResultadoPrioridades r = AjustaPrioridades(conexao(), false, sistema);
    ASSERT_EQ(r.desfecho, Desfecho::Concluido) << r.mensagem.toStdString();
    EXPECT_EQ(r.alterados, 6);
    const QString todas = L("SELECT IDEVENTO, PRIORIDADE FROM EVENTOS ORDER BY IDEVENTO");
    EXPECT_EQ(linhas(todas), esperado);
    // Twice is once.
    r = AjustaPrioridades(conexao(), false, sistema);
    // Only real changes are counted, so a second run over adjusted rows reports zero.
    EXPECT_EQ(r.alterados, 0);
    EXPECT_EQ(linhas(todas), esperado);
    EXPECT_EQ(MensagemPrioridades(r),
              L("Procedimento concluido com sucesso!\rEventos excluídos: 0.\rEventos incluídos: 0.\rEventos alterados: 0."));

    // The rebuild: exactly the twenty, with the table's priorities, and the links kept.
    r = AjustaPrioridades(conexao(), true, sistema);
    ASSERT_EQ(r.desfecho, Desfecho::Concluido) << r.mensagem.toStdString();
    // The rebuild removes every event in the registry, including 050 and 051, which are not system
    // events, and then writes the system ones.
    EXPECT_EQ(r.excluidos, 8);
    EXPECT_EQ(r.incluidos, 20);
    // Priorities come from the rebuild and not from the old rows: 101 had kept its 4 through the
    // adjustment and is 0 here.
    const QStringList tabela{
        L("100|Salário base|C|0"),       L("101|Vencimentos|C|0"),  L("102|Subsídios|C|0"),
        L("103|Comissão de cargo|C|0"),  L("191|Anuênio|C|2"),     L("192|Triênio|C|2"),
        L("193|Quinquênio|C|2"),         L("194|Decênio|C|2"),      L("200|Décimo terceiro|C|2"),
        L("887|Salário Maternidade - RPPS|C|0"), L("888|Salário Maternidade - INSS|C|3"),
        L("897|Salário Família - RPPS|C|3"), L("898|Salário Família - INSS|C|3"), L("991|Faltas|D|3"),
        L("994|RPPS Décimo|D|6"),        L("995|INSS Décimo|D|6"),  L("996|IRRF Décimo|D|9"),
        L("997|RPPS|D|6"),               L("998|INSS|D|6"),         L("999|IRRF|D|9")};
    const QString registro = L("SELECT IDEVENTO, EVENTO, TIPO, PRIORIDADE FROM EVENTOS ORDER BY IDEVENTO");
    EXPECT_EQ(linhas(registro), tabela);
    // One distinct line means the twenty events share the same four flags.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DISTINCT AUTOMATICO, CONSIGNADO, PRAZADO, BASEHORAEXTRA FROM EVENTOS")),
              QStringList{L("S|N|N|N")});
    // Event 050 is no longer in EVENTOS, but its base link is still there.
    EXPECT_EQ(linhas(QStringLiteral("SELECT IDEVENTO_BASE FROM EVENTOS_BASE WHERE IDEVENTO = '050'")), QStringList{L("101")});
    r = AjustaPrioridades(conexao(), true, sistema);
    // Repeating the rebuild replaces the twenty rows by equal ones, so it counts deletions again
    // while the table reads the same.
    EXPECT_EQ(r.excluidos, 20);
    EXPECT_EQ(linhas(registro), tabela);
}

}  // namespace

}  // namespace test_Procedimentos
