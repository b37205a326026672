// Without database or window: the month the career-plan adjustment takes and
// the values the employee filter block binds, and the values the bulk
// properties take from the chosen items.
#include <gtest/gtest.h>

#include "employees/AjustaPCCS.h"
#include "employees/FiltroServidores.h"
#include "employees/PropriedadesServidores.h"

namespace test_ValoresFiltro {

namespace {

TEST(ValoresFiltro, MonthOfTheCareerPlanAdjustment) {
    struct Caso {
        const char* digitado;
        const char* esperado;   // nullptr: refused
    } casos[] = {{"7", "07"}, {"07", "07"}, {"12", "12"}, {"1", "01"}, {"13", nullptr}, {"", nullptr},
                 {"0", nullptr}, {"00", nullptr}, {"a", nullptr}, {"1a", nullptr}, {"+1", nullptr}, {" 1", nullptr}};
    for (const Caso& c : casos) {
        const auto m = ajustapccs::mesValido(QString::fromLatin1(c.digitado));
        if (c.esperado) {
            EXPECT_EQ(m.value_or(QStringLiteral("?")), QString::fromLatin1(c.esperado)) << c.digitado;
        } else {
            EXPECT_FALSE(m.has_value()) << c.digitado;
        }
    }
}

TEST(ValoresFiltro, EmptyCodesAndTodosSwitchTheirConditionOff) {
    filtro::Escolha e;
    e.servidor = QStringLiteral("00000002");
    e.situacao = QStringLiteral("TODOS");
    e.centro = QStringLiteral("0003");
    e.grupo = QStringLiteral("007");
    const filtro::Apelidos apelidos{{}, QStringLiteral("B"), QStringLiteral("A")};
    const filtro::Bloco b = filtro::bloco(e, filtro::Partida::Servidores, apelidos);
    QStringList valores;
    for (const auto& [nome, valor] : b.parametros) valores << nome + QLatin1Char('=') + valor;
    EXPECT_EQ(valores.join(QLatin1Char(' ')),
              QStringLiteral("PSERVIDOR=00000002 PSITUACAO=0 PCARGO=0 PCENTRO=0003 PLOCACAO=0 PPCCS=0 PVINCULO=0 "
                             "PBANCO=0 PGRUPOSERVIDORES=007"));
    // An empty situation is sent empty: it matches nobody.
    EXPECT_EQ(filtro::valorSituacao(QString()), QString());
    EXPECT_EQ(filtro::valorSituacao(QStringLiteral("ATIVO")), QStringLiteral("ATIVO"));
    // Without the group, neither its condition nor its parameter.
    const filtro::Bloco semGrupo = filtro::bloco(e, filtro::Partida::Servidores, apelidos, false);
    EXPECT_EQ(semGrupo.parametros.size(), 8u);
    EXPECT_FALSE(semGrupo.condicao.contains(QStringLiteral("GRUPOSSERVIDORES")));
}

}  // namespace

namespace {

TEST(ValoresFiltro, PropertyValuesTakenFromTheChosenItems) {
    struct Caso {
        int numero;
        const char* item;
        const char* valor;
    } casos[] = {{5, "N ", "N"}, {5, "S", "S"}, {1, "12 - Demais agentes públicos; ", "12"},
                 {2, "09 - SUPERIOR COMPLETO", "09"}, {3, "9 - Não Informada", "9"}, {13, "", ""}};
    for (const Caso& c : casos)
        EXPECT_EQ(propriedades::valorDoItem(QString::fromUtf8(c.item), propriedades::propriedade(c.numero).caracteres),
                  QString::fromUtf8(c.valor))
            << c.item;
}

}  // namespace

}  // namespace test_ValoresFiltro
