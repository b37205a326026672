// A person with two bonds whose month's complementary payroll pays only the
// second bond an indemnity, an event in neither the INSS nor the income-tax
// base. The month's INSS and income tax are the person's: the tables on his
// whole base of the month, withheld once across his bonds and payrolls,
// whatever order the payrolls are run in. The 2019 tables: INSS 8/9/11 % up
// to 1.751,81/2.919,72/5.839,45 (on the whole base); IRRF 7,5/15/22,5/27,5 %
// above 1.903,98/2.826,65/3.751,05/4.664,68 less 142,80/354,80/636,13/869,36.
#include "payroll/FolhaFixture.h"

namespace test_AuditoriaFinal2 {

using folha::Desfecho;
using folha::Processamento;

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

// Main bond 00000007, salary 3.000,00 since 2010 (INSS and income tax on);
// second bond 00000008, same CPF, no pay of its own (INSS and income tax
// on). April run; May and the complementary payroll 14/2019 (SEFIP month
// 05/2019) are generated from April. Event 310 is an indemnity, in no base.
class AuditoriaFinal2 : public FolhaFixture {
protected:
    void SetUp() override {
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('310', 'INDENIZAÇÃO', 'C', 0)"));
        plano("3000");
        periodo("04", "2019");
        periodo("05", "2019", "ABERTA", "04", "2019");
        periodo("14", "2019", "ABERTA", "04", "2019", "05", "2019");
        servidor("00000007", "2010-03-01");
        servidor("00000008", "2015-01-01", "111.111.111-11", "00000007");
        mensal("00000007", "04", "2019", "SIT");
        mensal("00000008", "04", "2019", "IT");
        ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
    }

    // The month's INSS and income tax over its payrolls and both bonds: "INSS|IRRF".
    QString doMes() {
        auto soma = [&](const char* evento) {
            return linhas(L("SELECT COALESCE(SUM(N_VALOR), 0) FROM FINANCEIRO WHERE ANO = '2019'"
                            " AND MES IN ('05', '14') AND IDEVENTO = ?"), {L(evento)})
                .value(0);
        };
        return soma("998") + QLatin1Char('|') + soma("999");
    }
    QString detalhe() {
        return linhas(L("SELECT MES, IDSERVIDOR, IDEVENTO, N_SALDO, N_VALOR FROM FINANCEIRO WHERE ANO = '2019'"
                        " AND MES IN ('05', '14') ORDER BY MES, IDSERVIDOR, IDEVENTO"))
            .join(L("; "));
    }
    void roda(const char* mes, Processamento tipo = Processamento::Atualizar) {
        const folha::RelatorioFolha r = FolhaFixture::roda(mes, "2019", tipo);
        ASSERT_EQ(r.desfecho, Desfecho::Concluido) << qPrintable(r.mensagem);
    }
    using FolhaFixture::roda;
};

}  // namespace

// The complementary payroll pays the second bond 1.000,00 of indemnity
// (310), nothing in any base, so the person's base of the month is May's
// salary alone: INSS 11 % of 3.000,00 = 330,00; income tax 7,5 % of
// 3.000,00 - 330,00 = 2.670,00 less 142,80 = 57,45, all of it borne by May.
// Withheld across May and 14/2019, both bonds, never more, never a row below
// zero: 14/2019 adds nothing though it pays the person something. In either
// order: May run first, then 14/2019, then May again; or 14/2019 run before
// May is generated, then May, then 14/2019 and May again.
TEST_F(AuditoriaFinal2, AnIndemnityPaidToASecondBondWithholdsTheMonthsTaxesOnce) {
    struct Caso {
        const char* nome;
        bool complementarAntes;
    };
    const Caso casos[] = {
        {"May first", false},
        {"14/2019 first", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(L("DELETE FROM FINANCEIRO WHERE MES IN ('05', '14')"));
        exec(L("DELETE FROM MENSAL WHERE MES IN ('05', '14')"));
        exec(L("DELETE FROM LANCAMENTOS_DEIXADOS"));
        auto complementar = [&] {
            roda("14", Processamento::Complementar);
            lancamento("00000008", "14", "2019", "310", "N", "C", "1000", 1, 1);
            roda("14");
        };
        auto maio = [&] {
            roda("05", Processamento::Mensal);
            roda("05");
        };
        if (c.complementarAntes) {
            complementar();
            maio();
            roda("14");
            roda("05");
        } else {
            maio();
            complementar();
            roda("05");
        }
        EXPECT_EQ(doMes().toStdString(), "330.00|57.45") << qPrintable(detalhe());
        EXPECT_EQ(linhas(L("SELECT COUNT(*) FROM FINANCEIRO WHERE MES IN ('05', '14') AND N_VALOR < 0")),
                  QStringList{L("0")})
            << qPrintable(detalhe());
    }
}

// The month's INSS still owed, taken by a later complementary payroll that
// pays the second bond only an indemnity. Salary 1.751,81 (the top of the
// 8 % band): May withholds 8 % = 140,14, no income tax. 14/2019 pays the main
// bond 10,00 of 300 (in both bases): the person's base is 1.761,81, INSS
// 9 % of it = 158,56, 14/2019's share 158,56 - 140,14 = 18,42, of which its
// 10,00 bears 10,00; 8,42 is still owed. 15/2019 pays the second bond
// 1.000,00 of indemnity (310, no base) and takes the 8,42: the month's INSS
// is 158,56 across May, 14/2019 and 15/2019 and both bonds, whatever is run
// again afterwards; income tax 1.761,81 - 158,56 = 1.603,25, below the
// first band: 0,00.
TEST_F(AuditoriaFinal2, TheMonthsINSSStillOwedIsTakenOnceByAnIndemnityToTheSecondBond) {
    exec(L("UPDATE REFERENCIAS SET N_VALOR = 1751.81"));
    exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('300', 'RESCISÃO', 'C', 0)"));
    for (const char* base : {"998", "999"})
        exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES (?, '300')"), {L(base)});
    periodo("15", "2019", "ABERTA", "04", "2019", "05", "2019");
    roda("04");
    roda("05", Processamento::Mensal);
    roda("14", Processamento::Complementar);
    lancamento("00000007", "14", "2019", "300", "N", "C", "10", 1, 1);
    roda("14");
    roda("15", Processamento::Complementar);
    lancamento("00000008", "15", "2019", "310", "N", "C", "1000", 1, 1);
    roda("15");
    auto total = [&](const char* evento) {
        return linhas(L("SELECT COALESCE(SUM(N_VALOR), 0) FROM FINANCEIRO WHERE ANO = '2019'"
                        " AND MES IN ('05', '14', '15') AND IDEVENTO = ?"), {L(evento)})
            .value(0)
            .toStdString();
    };
    auto taxas = [&] {
        return linhas(L("SELECT MES, IDSERVIDOR, IDEVENTO, N_SALDO, N_VALOR FROM FINANCEIRO WHERE ANO = '2019'"
                        " AND MES IN ('05', '14', '15') AND IDEVENTO IN ('998', '999') ORDER BY MES, IDSERVIDOR, IDEVENTO"))
            .join(L("; "));
    };
    EXPECT_EQ(total("998"), "158.56") << qPrintable(taxas());
    EXPECT_EQ(total("999"), "0.00") << qPrintable(taxas());
    for (const char* mes : {"05", "14", "15"}) {
        SCOPED_TRACE(mes);
        roda(mes);
        EXPECT_EQ(total("998"), "158.56") << qPrintable(taxas());
        EXPECT_EQ(total("999"), "0.00") << qPrintable(taxas());
        EXPECT_EQ(linhas(L("SELECT COUNT(*) FROM FINANCEIRO WHERE N_VALOR < 0")), QStringList{L("0")});
    }
}

}  // namespace test_AuditoriaFinal2
