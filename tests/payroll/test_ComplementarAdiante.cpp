// A complementary payroll of May (14/2019) that charges May's instalment in
// the month's place, with more than the one employee of the months corrected
// late: a second bond of his person, another employee, another station
// holding a later month of his. Judged by what every payroll of the year
// paid and charged after each run, the clerk following the messages.
#include <functional>
#include <string>

#include "payroll/Procedimentos.h"
#include "payroll/ReposicaoFixture.h"

namespace test_ComplementarAdiante {

namespace {

class ComplementarAdiante : public ReposicaoFixture {
protected:
    static constexpr const char* kPrincipal = "00000006";  // his main bond, paid nothing monthly, withholding INSS
    static constexpr const char* kOutro = "00000007";      // another employee, with a loan of his own

    // `mais`, when given, types more into April before its run.
    void doisVinculos(const std::function<void()>& mais = {}) {
        quatroMeses(true, [this, &mais] {
            servidor(kPrincipal, "2010-03-01");
            exec(L("UPDATE SERVIDORES SET VINCULO_PRINCIPAL = ? WHERE IDSERVIDOR = ?"), {L(kPrincipal), L(kId)});
            mensal(kPrincipal, "04", "2019", "I");
            if (mais) mais();
        });
    }
    void outroEmpregado() {
        quatroMeses(true, [this] {
            servidor(kOutro, "2010-03-01", "222.222.222-22");
            mensal(kOutro, "04", "2019", "SI");
            lancamento(kOutro, "04", "2019", "751", "N", "D", "100", 2, 10);
        });
    }
    // 751 3/10, 4/10, 5/10 charged, by any payroll of the year.
    std::string emTudo(const char* id = kId) {
        return QStringLiteral("%1 %2 %3").arg(vezesNoAno(id, "751", 3)).arg(vezesNoAno(id, "751", 4)).arg(vezesNoAno(id, "751", 5)).toStdString();
    }
    std::string todos() {
        return linhas(L("SELECT M.IDSERVIDOR, M.MES, M.N_BRUTO, M.N_DESCONTOS, M.N_LIQUIDO, M.SITUACAO FROM MENSAL M"
                        " WHERE M.ANO = '2019' ORDER BY M.IDSERVIDOR, M.MES"))
                   .join(u'\n')
                   .toStdString() +
               "\n" +
               linhas(L("SELECT IDSERVIDOR, MES, IDEVENTO, N_VALOR, N_NAOCOBRADO, I_PRAZO FROM FINANCEIRO WHERE ANO = '2019'"
                        " AND MES > '04' ORDER BY IDSERVIDOR, MES, IDEVENTO"))
                   .join(u'\n')
                   .toStdString();
    }
};

}  // namespace

// A leave over May, followed: May "SUSTADO", June charges 751 3/10 in its
// place. 14/2019 pays his second bond 310 (260,00) and charges May's 751
// 3/10 there; his main bond, which withholds the person's INSS, is paid 310
// (1.000,00). Run and followed: 14/2019 charges 3/10, June 4/10, July 5/10.
// Then the main bond's 310 is cut to 10,00 and 14/2019 run again while
// another station holds his July: the move of the INSS the main bond cannot
// bear onto the second bond leaves 3/10 out there, and the hold of June and
// July it then asks for meets the lock: the person is refused. A refused
// person keeps his rows as they were before the run; the clerk runs 14/2019
// again, as the refusal tells, and follows the months it names.
// The fault: the second bond's calculation again with the INSS reserved was
// committed before the hold: after the refusal 14/2019 left 3/10 out, the
// main bond netted -10,80 (INSS 20,80 on 10,00, nothing moved), and June,
// not held, charged 4/10: 3/10 was charged by no payroll, a bank file of
// June sent then paying what was owed short, while the refusal stood.
TEST_F(ComplementarAdiante, APersonRefusedInTheMoveOfHisTaxesKeepsHisRowsAsTheyWere) {
    doisVinculos();
    licenca("2019-05-01", "2019-06-01");
    segue({L("05")});
    periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
    calculaMes(L("14"), folha::Processamento::Complementar);
    lancamento(kPrincipal, "14", "2019", "310", "N", "C", "1000", 1, 1);
    lancamento(kId, "14", "2019", "310", "N", "C", "260", 1, 1);
    lancamento(kId, "14", "2019", "751", "N", "D", "250", 3, 10);
    calculaMes(L("14"));
    segue({L("06")});
    ASSERT_EQ(emTudo(), "1 1 1") << todos();

    exec(L("UPDATE FINANCEIRO SET N_VALOR = 10 WHERE IDSERVIDOR = ? AND MES = '14' AND IDEVENTO = '310'"), {L(kPrincipal)});
    const std::string antes = todos();
    folha::RelatorioFolha r;
    {
        auto outra = banco.attachAnother();
        db::Transaction segura(*outra);
        db::Statement(segura, L("UPDATE MENSAL SET N_FALTAS = 0 WHERE IDSERVIDOR = '00000005' AND MES = '07'"
                                " AND ANO = '2019'"))
            .execute();
        r = calculaMes(L("14"));
        segura.rollback();
    }
    ASSERT_EQ(r.recusados.size(), 1u) << qPrintable(r.avisos());
    EXPECT_EQ(r.recusados[0].idservidor, L(kPrincipal));
    // Refused: his rows as they were, June and July as they pay.
    EXPECT_EQ(emTudo(), "1 1 1") << todos();
    EXPECT_EQ(todos(), antes);
    // The clerk runs 14/2019 again, then the months it names.
    r = calculaMes(L("14"));
    EXPECT_TRUE(r.recusados.empty()) << qPrintable(r.avisos());
    QStringList fila;
    for (const QString& x : r.sustadosAdiante) fila << x.left(2);
    EXPECT_EQ(fila.join(u' ').toStdString(), "06 07") << qPrintable(r.avisos());
    segueOsNomes(fila);
    EXPECT_EQ(emTudo(), "1 1 0") << todos();
}

// The same refusal, with an employee calculated before his person's bonds
// (00000004: in the order of old, between his second bond and his main
// one) and one after them (00000007), each paid 310 (300,00) by 14/2019
// before the run. They keep what the run wrote of them; of him the report
// names nothing but the refusal, once, for what refused him.
TEST_F(ComplementarAdiante, ThoseCalculatedAroundAPersonRefusedInTheMoveKeepWhatTheRunWrote) {
    static constexpr const char* kAntes = "00000004";
    doisVinculos([this] {
        servidor(kAntes, "2010-03-01", "444.444.444-44");
        mensal(kAntes, "04", "2019", "SI");
        servidor(kOutro, "2010-03-01", "222.222.222-22");
        mensal(kOutro, "04", "2019", "SI");
    });
    licenca("2019-05-01", "2019-06-01");
    segue({L("05")});
    periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
    calculaMes(L("14"), folha::Processamento::Complementar);
    lancamento(kPrincipal, "14", "2019", "310", "N", "C", "1000", 1, 1);
    lancamento(kId, "14", "2019", "310", "N", "C", "260", 1, 1);
    lancamento(kId, "14", "2019", "751", "N", "D", "250", 3, 10);
    calculaMes(L("14"));
    segue({L("06")});
    ASSERT_EQ(emTudo(), "1 1 1") << todos();

    exec(L("UPDATE FINANCEIRO SET N_VALOR = 10 WHERE IDSERVIDOR = ? AND MES = '14' AND IDEVENTO = '310'"), {L(kPrincipal)});
    for (const char* id : {kAntes, kOutro}) lancamento(id, "14", "2019", "310", "N", "C", "300", 1, 1);
    folha::RelatorioFolha r;
    {
        auto outra = banco.attachAnother();
        db::Transaction segura(*outra);
        db::Statement(segura, L("UPDATE MENSAL SET N_FALTAS = 0 WHERE IDSERVIDOR = '00000005' AND MES = '07'"
                                " AND ANO = '2019'"))
            .execute();
        r = calculaMes(L("14"));
        segura.rollback();
    }
    ASSERT_EQ(r.recusados.size(), 1u) << qPrintable(r.avisos());
    EXPECT_EQ(r.recusados[0].idservidor, L(kPrincipal));
    EXPECT_EQ(r.recusados[0].motivo, L("registro em uso em outra estação"));
    EXPECT_EQ(r.calculados, 2) << qPrintable(r.avisos());
    for (const char* id : {kAntes, kOutro}) EXPECT_EQ(totais(id, "14", "2019").left(7), L("300.00|")) << id;
    const QString avisos = r.avisos();
    EXPECT_FALSE(avisos.contains(L("00000005 ("))) << qPrintable(avisos);
    EXPECT_FALSE(avisos.contains(L("00000006 ("))) << qPrintable(avisos);
    EXPECT_TRUE(r.sustadosAdiante.isEmpty()) << qPrintable(avisos);
}

// The leave over May, followed: June charges 751 3/10 in May's place.
// 14/2019 pays 310 (100,00) and is typed May's 751 3/10 (250,00), which its
// net cannot bear: left out there, it stays June's to charge. The clerk does
// what the run tells him, to the letter: a deduction it names as not charged
// "desconte-os uma só vez numa folha seguinte" he types into July, whose
// 751 row is its 4/10, as a row of the loan event 752 (3/10, 250,00), and
// runs July. (Found before these holds existed: not theirs.)
// The fault: the run named 751 3/10 to be charged in a later payroll while
// June charged it: followed, 3/10 was charged twice, by June and by July.
TEST_F(ComplementarAdiante, DISABLED_AnInstalmentOfItsMonthLeftOutIsNotNamedToChargeWhileALaterMonthChargesIt) {
    quatroMeses();
    licenca("2019-05-01", "2019-06-01");
    segue({L("05")});
    periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
    calculaMes(L("14"), folha::Processamento::Complementar);
    lancamento(kId, "14", "2019", "310", "N", "C", "100", 1, 1);
    lancamento(kId, "14", "2019", "751", "N", "D", "250", 3, 10);
    const folha::RelatorioFolha r = calculaMes(L("14"));
    Ditos ditos{{L("14"), r}};
    junta(ditos, segueOsNomes([&] {
              QStringList f;
              for (const QString& x : r.posteriores) f << x.left(2);
              return f;
          }()));
    // To the letter: what a run named as not charged, typed into July and charged there.
    if (!dizem(ditos, L("751 3/10"), &folha::RelatorioFolha::descontosNaoCobrados).isEmpty()) {
        lancamento(kId, "07", "2019", "752", "N", "D", "250", 3, 10);
        calculaMes(L("07"));
    }
    const qint64 vezes3 = vezesNoAno(kId, "751", 3) + vezesNoAno(kId, "752", 3);
    EXPECT_EQ(vezes3, 1) << avisos(ditos) << "\n" << meses();
}

}  // namespace test_ComplementarAdiante
