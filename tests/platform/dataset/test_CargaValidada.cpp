// The validated load: how its refusals read, and its plan run in one
// transaction that a database error undoes as a whole, naming the input row.
#include <gtest/gtest.h>

#include "platform/dataset/CargaValidada.h"
#include "support/fixtures/TestDatabase.h"

namespace test_CargaValidada {

TEST(CargaValidada, RefusalsNameLineOrKeyAndColumn) {
    const struct {
        carga::Recusa r;
        const char* texto;
    } casos[] = {
        {{14, {}, QStringLiteral("G"), QStringLiteral("valor '2.345.678,90' não é um número.")},
         "Linha 14, coluna G: valor '2.345.678,90' não é um número."},
        {{3, {}, {}, QStringLiteral("linha de outro mês.")}, "Linha 3: linha de outro mês."},
        {{0, QStringLiteral("00000012"), QStringLiteral("CPF"), QStringLiteral("vazio.")},
         "Registro 00000012, coluna CPF: vazio."},
        {{0, {}, {}, QStringLiteral("arquivo vazio.")}, "arquivo vazio."},
    };
    for (const auto& c : casos) EXPECT_EQ(carga::TextoRecusa(c.r), QString::fromUtf8(c.texto));
}

TEST(CargaValidada, TheMessageListsTheFirstTwentyThenTheRest) {
    std::vector<carga::Recusa> recusas;
    for (int i = 1; i <= 23; ++i) recusas.push_back({i, {}, QStringLiteral("A"), QStringLiteral("vazia.")});
    const QStringList linhas = carga::MensagemRecusas(QStringLiteral("Cabeçalho"), recusas).split(u'\r');
    ASSERT_EQ(linhas.size(), 22);
    EXPECT_EQ(linhas.front(), QStringLiteral("Cabeçalho"));
    EXPECT_EQ(linhas[20], QStringLiteral("Linha 20, coluna A: vazia."));
    EXPECT_EQ(linhas.back(), QStringLiteral("e mais 3"));
    recusas.resize(20);
    EXPECT_EQ(carga::MensagemRecusas({}, recusas).split(u'\r').size(), 20);
}

namespace {

struct PlanoFixture : ::testing::Test {
    fixtures::TestDatabase banco;
    void SetUp() override {
        banco.connection().execute(QStringLiteral("CREATE TABLE T (K INTEGER NOT NULL PRIMARY KEY, V VARCHAR(5))"));
        banco.connection().execute(QStringLiteral("INSERT INTO T VALUES (1, 'um')"));
    }
    QStringList linhas() {
        QStringList l;
        db::Transaction t(banco.connection());
        db::Statement s(t, QStringLiteral("SELECT K, V FROM T ORDER BY K"));
        s.execute();
        while (s.next()) l << s.text(1) + u'|' + s.text(2);
        return l;
    }
    static carga::Passo insere(int k, const QString& v, int linha) {
        return {QStringLiteral("INSERT INTO T (K, V) VALUES (?, ?)"), {qint64(k), v}, QStringLiteral("Linha %1").arg(linha)};
    }
};

}  // namespace

TEST_F(PlanoFixture, APlanThatRunsIsCommittedWithItsCountsAndProgress) {
    carga::Plano p;
    p.passos.push_back({QStringLiteral("DELETE FROM T"), {}, {}, true});
    for (int k = 2; k <= 4; ++k) p.passos.push_back(insere(k, QString::number(k), k));
    p.passos.back().contaLinhas = true;
    std::vector<std::pair<int, int>> progresso;
    const carga::ResultadoPlano r =
        carga::ExecutaPlano(banco.connection(), p, [&](int feito, int total) { progresso.emplace_back(feito, total); });
    ASSERT_TRUE(r.ok) << r.mensagem().toStdString();
    EXPECT_EQ(r.afetadas, (std::vector<int>{1, 0, 0, 1}));
    EXPECT_EQ(progresso.back(), std::make_pair(4, 4));
    EXPECT_EQ(progresso.size(), 4u);
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("2|2"), QStringLiteral("3|3"), QStringLiteral("4|4")}));
}

// A step's borrowed values follow its own ones, in order; a step may have only borrowed ones.
TEST_F(PlanoFixture, BorrowedValuesAreBoundAfterTheStepsOwn) {
    const std::vector<db::Value> linhaA{QStringLiteral("cinco")}, linhaB{qint64(6), QStringLiteral("seis")};
    carga::Plano p;
    carga::Passo a{QStringLiteral("INSERT INTO T (K, V) VALUES (?, ?)"), {qint64(5)}, {}};
    a.emprestados = linhaA;
    carga::Passo b{QStringLiteral("INSERT INTO T (K, V) VALUES (?, ?)"), {}, {}};
    b.emprestados = linhaB;
    p.passos = {a, b};
    const carga::ResultadoPlano r = carga::ExecutaPlano(banco.connection(), p);
    ASSERT_TRUE(r.ok) << r.mensagem().toStdString();
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("1|um"), QStringLiteral("5|cinco"), QStringLiteral("6|seis")}));
}

TEST_F(PlanoFixture, ADatabaseErrorUndoesEverythingAndNamesTheRow) {
    const struct {
        const char* nome;
        carga::Passo falha;
        const char* motivo;   // part of the engine's reason
    } casos[] = {
        {"duplicate key", insere(2, QStringLiteral("b"), 9), "PRIMARY"},
        {"text longer than its column", insere(5, QStringLiteral("longo demais"), 9), ""},
    };
    for (const auto& c : casos) {
        carga::Plano p;
        p.passos.push_back({QStringLiteral("DELETE FROM T"), {}, {}});
        p.passos.push_back(insere(2, QStringLiteral("a"), 7));
        p.passos.push_back(c.falha);
        const carga::ResultadoPlano r = carga::ExecutaPlano(banco.connection(), p);
        EXPECT_FALSE(r.ok) << c.nome;
        EXPECT_EQ(r.executados, 2) << c.nome;
        EXPECT_EQ(r.origem, QStringLiteral("Linha 9"));
        EXPECT_TRUE(r.mensagem().startsWith(QStringLiteral("Atenção, procedimento cancelado! Nada foi gravado.\rLinha 9\rMotivo: ")))
            << r.mensagem().toStdString();
        EXPECT_TRUE(r.motivo.contains(QString::fromLatin1(c.motivo))) << r.motivo.toStdString();
        EXPECT_EQ(linhas(), QStringList{QStringLiteral("1|um")}) << c.nome;
    }
}

}  // namespace test_CargaValidada
