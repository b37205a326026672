// The demonstration walked as a new user walks it: an advance of the
// thirteenth typed into July, then the thirteenth's payroll, on a database
// whose registry has no 205.
#include <gtest/gtest.h>

#include "core/schema/Schema.h"
#include "core/uGlobal.h"
#include "payroll/ExecucaoFolha.h"
#include "payroll/FolhasDeOutroModo.h"
#include "support/BancoDaDemonstracao.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/TestDatabase.h"

namespace test_DemonstracaoDecimoSem205 {
namespace {

std::string s(const QString& q) { return q.toStdString(); }

class DemonstracaoDecimoSem205 : public ::testing::Test {
protected:
    void novo() { demo_ = std::make_unique<fixtures::BancoDaDemonstracao>(); }
    QStringList linhas(const QString& sql, const std::vector<db::Value>& p = {}) {
        return fixtures::linhas(demo_->banco->connection(), sql, p);
    }
    folha::RelatorioFolha roda(const char* mes, folha::Processamento tipo) {
        folha::OpcoesFolha o;
        o.esperaBloqueioSegundos = 1;
        for (const schema::SystemEvent& e : schema::systemEvents()) o.eventosSistema << QString::fromLatin1(e.code);
        o.competencia = regras::Competencia(QString::fromLatin1(mes), QStringLiteral("2019"));
        o.tipo = tipo;
        const folha::RelatorioFolha r = folha::ExecutaFolha(demo_->banco->connection(), o);
        EXPECT_EQ(r.desfecho, folha::Desfecho::Concluido) << s(r.mensagem);
        return r;
    }
    QString recusa(const char* mes) {
        db::Transaction t(demo_->banco->connection(), {.readOnly = true});
        const QString r = folha::RecusaDeFechamentoDaFolha(t, QString::fromLatin1(mes), QStringLiteral("2019"), false);
        t.commit();
        return r;
    }
    // 00000023's rows of the thirteenth in a payroll (its own taxes; in
    // period 13 997 to 999), and his situation there.
    std::string decimo(const char* mes) {
        return s(linhas(QStringLiteral("SELECT F.IDEVENTO, F.N_VALOR FROM FINANCEIRO F WHERE F.IDSERVIDOR = '00000023'"
                                       " AND F.MES = ? AND F.ANO = '2019' AND F.N_VALOR <> 0 AND (F.IDEVENTO IN ('200',"
                                       " '205', '995', '996') OR F.MES = '13' AND F.IDEVENTO IN ('998', '999'))"
                                       " ORDER BY F.IDEVENTO"),
                        {QString::fromLatin1(mes)})
                     .join(QStringLiteral("; ")) +
                 QStringLiteral(" | ") +
                 linhas(QStringLiteral("SELECT SITUACAO FROM MENSAL WHERE IDSERVIDOR = '00000023' AND MES = ?"
                                       " AND ANO = '2019'"),
                        {QString::fromLatin1(mes)})
                     .value(0));
    }
    std::unique_ptr<fixtures::BancoDaDemonstracao> demo_;
};

}  // namespace

// Employee 00000023 earns 6.500,00. April to July generated from the months
// before; an advance of 3.250,00 typed into July, as "Lançar Crédito" with
// an amount posts it (July withholds INSS 357,50 and income tax 79,08);
// 13/2019 (from July, SEFIP month December) generated. The demonstration
// registers no 205: 13/2019 holds him ("SUSTADO") and names him with the
// 3.250,00 the year paid, and "Parâmetros" does not close it; with 205
// registered as the README says and 13/2019 run again, it pays 200
// 6.500,00 and 205 3.250,00 and withholds the year's 642,34 and 741,50 less
// July's: 284,84 and 662,42. The same with April to July closed first.
// The fault: 13/2019 paid 200 6.500,00 with no 205 and withheld 284,84 and
// 1.556,17, named nothing, with 205 registered or not: 9.750,00 paid of a
// 6.500,00 thirteenth.
TEST_F(DemonstracaoDecimoSem205, TheAdvanceTypedInJulyIsTakenBackOnceOrTheThirteenthWaitsFor205) {
    for (const bool mesesFechados : {false, true}) {
        SCOPED_TRACE(mesesFechados ? "April to July closed" : "the months open");
        novo();
        db::Connection& c = demo_->banco->connection();
        roda("03", folha::Processamento::Mensal);
        for (const char* m : {"04", "05", "06", "07"}) {
            const QString antes = QString::number(QString::fromLatin1(m).toInt() - 1).rightJustified(2, u'0');
            c.execute(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, DESCRICAO, MES_INFORMACAO, ANO_INFORMACAO,"
                                     " MES_SEFIP, ANO_SEFIP, SITUACAO) VALUES (?, '2019', 'FOLHA', ?, '2019', ?, '2019',"
                                     " 'ABERTA')"),
                      {QString::fromLatin1(m), antes, QString::fromLatin1(m)});
            roda(m, folha::Processamento::Mensal);
        }
        c.execute(QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, AUTOMATICA, TIPO, N_VALOR,"
                                 " I_PRAZO, I_PRAZOT, PRIORIDADE, D_DATA) VALUES ('00000023', '07', '2019', '200', 'N',"
                                 " 'C', 3250, 1, 1, 2, '2019-07-31')"));
        roda("07", folha::Processamento::Atualizar);
        ASSERT_EQ(decimo("07"), "200|3250.00; 995|357.50; 996|79.08 | ATIVO");
        if (mesesFechados)
            for (const char* m : {"04", "05", "06", "07"}) {
                ASSERT_EQ(s(recusa(m)), "") << m;
                c.execute(QStringLiteral("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = ? AND ANO = '2019'"),
                          {QString::fromLatin1(m)});
            }
        c.execute(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, DESCRICAO, MES_INFORMACAO, ANO_INFORMACAO,"
                                 " MES_SEFIP, ANO_SEFIP, SITUACAO) VALUES ('13', '2019', 'DECIMO', '07', '2019', '12',"
                                 " '2019', 'ABERTA')"));
        const folha::RelatorioFolha treze = roda("13", folha::Processamento::Decimo);
        EXPECT_TRUE(treze.decimosSem205.contains(QStringLiteral("00000023 (3.250,00)"))) << s(treze.avisos());
        EXPECT_TRUE(decimo("13").ends_with(" | SUSTADO")) << decimo("13");
        EXPECT_TRUE(recusa("13").contains(QStringLiteral("00000023"))) << s(recusa("13"));

        c.execute(QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, AUTOMATICO, PRIORIDADE) VALUES ('205',"
                                 " 'ADIANTAMENTO DO DÉCIMO', 'D', 'S', 2)"));
        c.execute(QStringLiteral("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('205', '200')"));
        const folha::RelatorioFolha outra = roda("13", folha::Processamento::Atualizar);
        EXPECT_TRUE(outra.decimosSem205.isEmpty()) << s(outra.avisos());
        EXPECT_EQ(decimo("13"), "200|6500.00; 205|3250.00; 998|284.84; 999|662.42 | ATIVO");
        EXPECT_FALSE(recusa("13").contains(QStringLiteral("00000023"))) << s(recusa("13"));
    }
}

}  // namespace test_DemonstracaoDecimoSem205
