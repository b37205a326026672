// A rescission's thirteenth in the demonstration: one figure whether the
// complementary payroll that pays it runs before its month is generated or
// after.
#include <gtest/gtest.h>

#include "core/schema/Schema.h"
#include "core/uGlobal.h"
#include "payroll/ExecucaoFolha.h"
#include "support/BancoDaDemonstracao.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/TestDatabase.h"

namespace test_DemonstracaoRescisao {
namespace {

std::string s(const QString& q) { return q.toStdString(); }

class DemonstracaoRescisao : public ::testing::Test {
protected:
    QStringList linhas(const QString& sql, const std::vector<db::Value>& p = {}) {
        return fixtures::linhas(demo_.banco->connection(), sql, p);
    }
    fixtures::BancoDaDemonstracao demo_;
};

}  // namespace

// Employee 00000010 earns a salary of 1.800,00 and a quinquênio of 540,00
// (30 %): March and April generated from the months before; dismissed on
// 20/05/2019, his rescission's thirteenth is 5/12 of 2.340,00, 975,00,
// whether 14/2019 (standing for May) pays it before May is generated or
// after, and whether May pays it.
TEST_F(DemonstracaoRescisao, TheRescissionsThirteenthIsOneFigureWhetherItsMonthIsGeneratedOrNot) {
    db::Connection& c = demo_.banco->connection();
    folha::OpcoesFolha o;
    o.esperaBloqueioSegundos = 1;
    for (const schema::SystemEvent& e : schema::systemEvents()) o.eventosSistema << QString::fromLatin1(e.code);
    auto roda = [&](const char* mes, folha::Processamento tipo) {
        o.competencia = regras::Competencia(QString::fromLatin1(mes), QStringLiteral("2019"));
        o.tipo = tipo;
        const folha::RelatorioFolha r = folha::ExecutaFolha(c, o);
        EXPECT_EQ(r.desfecho, folha::Desfecho::Concluido) << s(r.mensagem);
    };
    roda("03", folha::Processamento::Mensal);
    c.execute(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, DESCRICAO, MES_INFORMACAO, ANO_INFORMACAO, MES_SEFIP,"
                             " ANO_SEFIP, SITUACAO) VALUES ('04', '2019', 'FOLHA', '03', '2019', '04', '2019', 'ABERTA')"));
    roda("04", folha::Processamento::Mensal);
    for (const char* m : {"05", "14"})
        c.execute(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, DESCRICAO, MES_INFORMACAO, ANO_INFORMACAO, MES_SEFIP,"
                                 " ANO_SEFIP, SITUACAO) VALUES (?, '2019', 'FOLHA', '04', '2019', '05', '2019', 'ABERTA')"),
                  {QString::fromLatin1(m)});
    c.execute(QStringLiteral("UPDATE SERVIDORES SET D_DEMISSAO = '2019-05-20' WHERE IDSERVIDOR = '00000010'"));
    auto lanca = [&](const char* mes) {
        c.execute(QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, AUTOMATICA, TIPO, N_VALOR,"
                                 " I_PRAZO, I_PRAZOT, PRIORIDADE, D_DATA) VALUES ('00000010', ?, '2019', '200', 'S', 'C',"
                                 " 0, 999, 999, 2, '2019-05-31')"),
                  {QString::fromLatin1(mes)});
    };
    struct Caso {
        const char* nome;
        bool maioAntes;   // May generated before 14/2019 is run
        const char* paga;  // the payroll the 200 is posted in
    };
    const Caso casos[] = {
        {"14/2019 before May is generated", false, "14"},
        {"14/2019 after May is generated", true, "14"},
        {"May", true, "05"},
    };
    for (const Caso& x : casos) {
        SCOPED_TRACE(x.nome);
        c.execute(QStringLiteral("DELETE FROM FINANCEIRO WHERE ANO = '2019' AND MES IN ('05', '14')"));
        c.execute(QStringLiteral("DELETE FROM MENSAL WHERE ANO = '2019' AND MES IN ('05', '14')"));
        c.execute(QStringLiteral("DELETE FROM LANCAMENTOS_DEIXADOS WHERE ANO = '2019' AND MES = '05'"));
        if (x.maioAntes) roda("05", folha::Processamento::Mensal);
        if (QByteArray(x.paga) == "14") roda("14", folha::Processamento::Complementar);
        lanca(x.paga);
        roda(x.paga, folha::Processamento::Atualizar);
        EXPECT_EQ(s(linhas(QStringLiteral("SELECT N_VALOR, REFERENCIA FROM FINANCEIRO WHERE IDSERVIDOR = '00000010'"
                                          " AND MES = ? AND ANO = '2019' AND IDEVENTO = '200'"),
                           {QString::fromLatin1(x.paga)})
                        .join(QStringLiteral("; "))),
                  "975.00|05 - 1/12");
    }
}

}  // namespace test_DemonstracaoRescisao
