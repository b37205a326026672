// The pieces every migration is made of that need no database: the order
// tables are emptied in, the values converted by the target column's prefix,
// identifiers as they go into a statement, and the dry run's wording.
#include <gtest/gtest.h>

#include "imports/Migracao.h"

namespace test_Migracao {
namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

// A table is emptied only after those that refer to it, and name order settles whatever the keys
// leave open. With B referring to A and C to B, the result is C, B, A.
TEST(OrdemDeEsvaziar, ChildrenComeBeforeTheTablesTheyReferTo) {
    using migracao::ChaveEstrangeira;
    const struct {
        const char* nome;
        QStringList tabelas;
        // Each pair is the referring table, then the one it refers to. A pair whose second table
        // is not in the list, such as USUARIOS, neither holds the first back nor adds a table to
        // the result.
        std::vector<ChaveEstrangeira> chaves;
        QStringList ordem;
    } casos[] = {
        {"sem chaves: ordem de nome", {L("C"), L("A"), L("B")}, {}, {L("A"), L("B"), L("C")}},
        {"filha antes da mãe", {L("A"), L("B")}, {{L("B"), L("A")}}, {L("B"), L("A")}},
        {"cadeia", {L("A"), L("B"), L("C")}, {{L("B"), L("A")}, {L("C"), L("B")}}, {L("C"), L("B"), L("A")}},
        {"referência a si mesma não trava", {L("B"), L("A")}, {{L("A"), L("A")}}, {L("A"), L("B")}},
        {"mãe fora da lista", {L("USUARIOS_CENTROS")}, {{L("USUARIOS_CENTROS"), L("USUARIOS")}}, {L("USUARIOS_CENTROS")}},
        {"ciclo: o resto por nome", {L("X"), L("A"), L("B")}, {{L("A"), L("B")}, {L("B"), L("A")}},
         {L("X"), L("A"), L("B")}},
    };
    for (const auto& c : casos) EXPECT_EQ(migracao::OrdemDeEsvaziar(c.tabelas, c.chaves), c.ordem) << c.nome;
}

TEST(ConvertePorPrefixo, IntegerNumberDateOrTextByTheTargetColumn) {
    const struct {
        const char* coluna;
        db::Value entrada;
        // nullopt means the value is refused; an empty db::Value means a null is stored, as for an
        // empty string going into I_PRAZO.
        std::optional<db::Value> saida;
    } casos[] = {
        {"I_PRAZO", QString(L(" 12 ")), db::Value{qint64(12)}},
        {"I_PRAZO", Decimal(1200, 2), db::Value{qint64(12)}},
        {"I_PRAZO", Decimal(1250, 2), std::nullopt},
        {"I_PRAZO", QString(L("12A")), std::nullopt},
        {"I_PRAZO", QString(), db::Value{}},
        {"N_VALOR", QString(L("1.234,50")), db::Value{Decimal(123450, 2)}},
        {"N_VALOR", qint64(7), db::Value{Decimal(7, 0)}},
        {"N_VALOR", QString(L("x")), std::nullopt},
        {"D_ADMISSAO", QString(L("31/01/2018")), db::Value{QDate(2018, 1, 31)}},
        {"D_ADMISSAO", QDate(2018, 1, 31), db::Value{QDate(2018, 1, 31)}},
        {"D_ADMISSAO", db::Value{}, db::Value{}},
        {"D_ADMISSAO", QString(L("31/02/2018")), std::nullopt},
        {"SERVIDOR", qint64(5), db::Value{QString(L("5"))}},
        {"SERVIDOR", QString(L(" JOSÉ ")), db::Value{QString(L(" JOSÉ "))}},
        {"SERVIDOR", db::Value{}, db::Value{}},
    };
    for (const auto& c : casos) {
        QString motivo;
        const std::optional<db::Value> r = migracao::ConvertePorPrefixo(L(c.coluna), c.entrada, &motivo);
        // Stops here on a mismatch, so that neither optional is read while empty. A refusal must
        // name the column in its reason.
        ASSERT_EQ(r.has_value(), c.saida.has_value()) << c.coluna << " " << db::toText(c.entrada).toStdString();
        if (r) EXPECT_EQ(*r, *c.saida) << c.coluna << " " << db::toText(c.entrada).toStdString();
        else EXPECT_TRUE(motivo.contains(L(c.coluna))) << motivo.toStdString();
    }
}

// Outer spaces are trimmed before quoting, and a quote inside the name is doubled, so A"B stays a
// single identifier.
TEST(Identificador, DoubleQuotedWithQuotesDoubled) {
    EXPECT_EQ(migracao::Identificador(L("EVENTOS ")), L("\"EVENTOS\""));
    EXPECT_EQ(migracao::Identificador(L("A\"B")), L("\"A\"\"B\""));
}

TEST(MensagemConfirmacao, CopiesDeletionsEmptiedTablesMissingColumnsAndRowsSetAside) {
    migracao::Plano p;
    // tabela() adds the entry and returns a reference to fill in. Each reference is finished with
    // before the next call, so the test does not rely on earlier ones staying valid.
    migracao::TabelaPlano& e = p.tabela(L("EVENTOS"));
    e.copia = true;
    e.copiadas = 298;
    e.apagadas = 312;
    e.colunasAusentes = {L("CONSIGNAVEL")};
    e.separadas.push_back({0, L("12A"), {}, L("O texto para EVENTO tem 120 caracteres; cabem no máximo 100.")});
    // Neither copied nor marked as emptied, so the message gives only its deletions.
    migracao::TabelaPlano& f = p.tabela(L("FUNCOES"));
    f.apagadas = 3;
    // VAZIA has nothing to delete: it counts among the 4 emptied tables but is left out of the
    // names in parentheses. The 4950 of MENSAL is shown as 4.950.
    for (const auto& [t, n] : {std::pair{"SERVIDORES", 412}, {"MENSAL", 4950}, {"VAZIA", 0}, {"FINANCEIRO", 61300}}) {
        migracao::TabelaPlano& w = p.tabela(L(t));
        w.esvaziada = true;
        w.apagadas = n;
    }
    p.avisos << L("Atenção: aviso.");
    EXPECT_EQ(migracao::MensagemConfirmacao(p),
              L("EVENTOS: 298 copiados, 312 apagados;\rFUNCOES: 3 apagados;\r"
                "4 tabelas esvaziadas (SERVIDORES 412, MENSAL 4.950, FINANCEIRO 61.300);\r"
                "colunas que o banco de origem não tem, gravadas vazias: EVENTOS.CONSIGNAVEL;\r"
                "1 linha não copiada: EVENTOS 12A (O texto para EVENTO tem 120 caracteres; cabem no máximo 100)\r"
                "Atenção: aviso.\r\rConfirma?"));
}

// The message names ten rows and counts the others: 13 set aside, 10 named, "e mais 3".
TEST(MensagemConfirmacao, ManyRowsSetAsideAreCutWithTheirCount) {
    migracao::Plano p;
    migracao::TabelaPlano& t = p.tabela(L("CARGOS"));
    t.copia = true;
    for (int i = 1; i <= 13; ++i) t.separadas.push_back({0, QString::number(i), {}, L("código repetido.")});
    const QString m = migracao::MensagemConfirmacao(p);
    // The parenthesis after the 1 matters: without it the text would also match CARGOS 10.
    EXPECT_TRUE(m.contains(L("13 linhas não copiadas: CARGOS 1 (código repetido), ")));
    EXPECT_TRUE(m.contains(L("CARGOS 10 (código repetido) e mais 3\r")));
    EXPECT_FALSE(m.contains(L("CARGOS 11")));
}

}  // namespace
}  // namespace test_Migracao
