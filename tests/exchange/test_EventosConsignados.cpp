// The sixty consigned events: what a new registry gets, what a second run and
// existing or overlapping codes leave, and what the clerk is told.
#include <gtest/gtest.h>

#include "exchange/EventosConsignados.h"
#include "support/fixtures/FolhaDatabase.h"

namespace test_EventosConsignados {

namespace {

// CadastraEventos runs on a FolhaDatabase whose target codes were cleared first, and the EVENTOS
// rows are read back as text joined with '|'. Six base numbers go in, one for each lender, and a
// lender takes the ten codes after its base: 300 gives 301 to 310. The tests check the table and
// the returned result together, whose message stays empty when all sixty events go in.
QString L(const char* s) { return QString::fromUtf8(s); }

// The filter is pasted into the SQL as it stands, so it has to be a complete condition. The column
// order matters to the callers: section(u'|', 1, 1) is EVENTO, and fields 2 and 3 are TIPO and
// CONSIGNADO.
QStringList eventos(db::Connection& c, const char* filtro = "1 = 1") {
    return fixtures::linhas(
        c, QStringLiteral("SELECT IDEVENTO, EVENTO, TIPO, CONSIGNADO, CONSIGNAVEL, DEDUZCONSIG, AUTOMATICO, DIGITADO,"
                          " ULTIMO, PRAZADO, PRIORIDADE, VINCULACAO_DIRF, TIRASEFIP, TRANSPARENCIA, RESUMO, SIOPE,"
                          " DEDUZSEFIP FROM EVENTOS WHERE %1 ORDER BY IDEVENTO")
               .arg(QString::fromLatin1(filtro)));
}

}  // namespace

TEST(EventosConsignados, ANewRegistryGetsTheSixtyAndASecondRunNone) {
    fixtures::FolhaDatabase banco;
    db::Connection& c = banco.connection();
    // IDEVENTO is compared as text, which agrees with numeric order as long as the codes have
    // three digits.
    c.execute(L("DELETE FROM EVENTOS WHERE IDEVENTO BETWEEN '300' AND '399'"));
    const consignados::Bases bases{{300, 310, 320, 330, 340, 350}};
    std::vector<std::pair<int, int>> progresso;
    const consignados::ResultadoCadastro r =
        consignados::CadastraEventos(c, bases, [&](int a, int b) { progresso.emplace_back(a, b); });
    EXPECT_EQ(r.incluidos, 60);
    EXPECT_EQ(r.mensagem(), QString());
    EXPECT_EQ(progresso.back(), std::make_pair(60, 60));
    const QStringList todos = eventos(c, "IDEVENTO BETWEEN '301' AND '360'");
    ASSERT_EQ(todos.size(), 60);
    EXPECT_EQ(todos[0], L("301|CONSIGNADO - BANCO DO BRASIL I|D|S|N|S|N|||N|0|N|N||||N"));
    EXPECT_EQ(todos[9], L("310|CONSIGNADO - BANCO DO BRASIL X|D|S|N|S|N|||N|0|N|N||||N"));
    // Index 13 is code 314, the second base 310 plus 4, hence IV. In the same way index 59 is 360,
    // the sixth base 350 plus 10, hence X.
    EXPECT_EQ(todos[13].section(u'|', 1, 1), L("CONSIGNADO - CAIXA ECONÔMICA FEDERAL IV"));
    // The two spaces before the numeral belong to the expected name.
    EXPECT_EQ(todos[20].section(u'|', 1, 1), L("CONSIGNADO - BRADESCO  I"));
    EXPECT_EQ(todos[38].section(u'|', 1, 1), L("CONSIGNADO - BRADESCO FINANCIAMENTO IX"));
    EXPECT_EQ(todos[46].section(u'|', 1, 1), L("CONSIGNADO - BMG VII"));
    EXPECT_EQ(todos[59].section(u'|', 1, 1), L("CONSIGNADO - BVFINANCEIRA X"));

    const consignados::ResultadoCadastro de_novo = consignados::CadastraEventos(c, bases);
    EXPECT_EQ(de_novo.incluidos, 0);
    EXPECT_EQ(de_novo.jaExistiam.size(), 60);
    EXPECT_TRUE(de_novo.mensagem().startsWith(L("Eventos consignados: 0 incluídos; já existiam: 301, 302, 303")))
        << de_novo.mensagem().toStdString();
    EXPECT_EQ(eventos(c, "IDEVENTO BETWEEN '301' AND '360'"), todos);
}

TEST(EventosConsignados, ExistingCodesKeepTheirEventAndOverlapsGoToTheFirstLender) {
    fixtures::FolhaDatabase banco;
    db::Connection& c = banco.connection();
    c.execute(L("DELETE FROM EVENTOS WHERE IDEVENTO BETWEEN '400' AND '499' OR IDEVENTO BETWEEN '996' AND '999'"));
    c.execute(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, CONSIGNADO) VALUES ('402', 'PENSAO', 'D', 'N')"));
    // 394's range (430..440 -> 431..440) and 318's (435 -> 436..445) overlap on 436..440; 655 runs past 999.
    const consignados::Bases bases{{400, 410, 420, 430, 435, 995}};
    const consignados::ResultadoCadastro r = consignados::CadastraEventos(c, bases);
    // One code is taken (402), five already went to the earlier lender (436 to 440) and six lie
    // above 999: base 995 covers 996 to 1005, so only four of its ten go in. That leaves 48.
    EXPECT_EQ(r.incluidos, 60 - 1 - 5 - 6);
    EXPECT_EQ(r.mensagem(), L("Eventos consignados: 48 incluídos; já existiam: 402; faixas sobrepostas: bancos 394 e 318;"
                              " acima de 999: 1000, 1001, 1002, 1003, 1004, 1005."));
    // value(0) gives empty text when no row matches, so a missing event fails the comparison
    // instead of reading past the list.
    EXPECT_EQ(eventos(c, "IDEVENTO = '402'").value(0).section(u'|', 1, 3), L("PENSAO|D|N"));
    EXPECT_EQ(eventos(c, "IDEVENTO = '436'").value(0).section(u'|', 1, 1), L("CONSIGNADO - BRADESCO FINANCIAMENTO VI"));
    // The numeral follows the code's place in the lender's own range, not the number inserted: 445
    // is 435 + 10, hence X, although this lender received only 441 to 445.
    EXPECT_EQ(eventos(c, "IDEVENTO = '445'").value(0).section(u'|', 1, 1), L("CONSIGNADO - BMG X"));
}

}  // namespace test_EventosConsignados
