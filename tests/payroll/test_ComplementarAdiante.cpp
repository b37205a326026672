// A complementary payroll of May (14/2019) that charges May's instalment in
// the month's place, with more than the one employee of the months corrected
// late: a second bond of his person, another employee, another station
// holding a later month of his. Judged by what every payroll of the year
// paid and charged after each run, the clerk following the messages.
#include <functional>
#include <string>

#include "payroll/Procedimentos.h"
#include "payroll/ReposicaoFixture.h"
#include "payroll/SalvaNoCadastro.h"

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
    // The charges of his loan (751, or 752 as the clerk types it) by any payroll of the year that paid him.
    qint64 cobrancasNoAno() {
        return linhas(L("SELECT COUNT(*) FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR"
                        " AND M.MES = F.MES AND M.ANO = F.ANO WHERE F.IDSERVIDOR = ? AND F.IDEVENTO IN ('751', '752')"
                        " AND F.N_VALOR > 0 AND F.ANO = '2019' AND M.SITUACAO = 'ATIVO'"),
                      {L(kId)})
            .value(0)
            .toLongLong();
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
TEST_F(ComplementarAdiante, AnInstalmentOfItsMonthLeftOutIsNotNamedToChargeWhileALaterMonthChargesIt) {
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

namespace {

// Where June stands when 14/2019 leaves May's 751 3/10 out.
enum class Junho {
    Rodado,           // May's leave followed: June charges 3/10 in May's place
    PorRodar,         // May run, June and July held until they are run
    Fechado,          // ... run, and closed
    PorGerar,         // not generated yet: generated from May once 14/2019 is run
    CobradaAntes,     // 14/2019 charged 3/10 first (June then 4/10), its 310 cut afterwards
    CobradaEFechado,  // ... and June closed at 4/10 before the cut
};
struct CasoDeixada {
    const char* nome;
    Junho junho;
    const char* mes;   // the month named to charge it, at the same instalment; none: the clerk's
};

}  // namespace

// 14/2019 pays 310 (100,00) and is typed May's 751 3/10 (250,00), which its
// net cannot bear, in each order the clerk can take with June. Left out,
// May's posting goes on as the month left it: June charges it at the same
// instalment (run, to be run, closed, or to be generated from May), and is
// named; nothing is put to the clerk. When 14/2019 charged it first and
// June, generated from May meanwhile, closed at 4/10, June's charge is the
// one the months after count as 3/10 (July carries on at 4/10): June is
// named all the same. He follows every message to the letter, a deduction
// named for him typed into July as 752 3/10: the loan is charged once for
// each instalment up to July's.
TEST_F(ComplementarAdiante, AnInstalmentOfItsMonthLeftOutIsChargedOnceInEveryOrder) {
    const CasoDeixada casos[] = {
        {"June run", Junho::Rodado, "06/2019"},
        {"June to be run", Junho::PorRodar, "06/2019"},
        {"June closed", Junho::Fechado, "06/2019"},
        {"June to be generated", Junho::PorGerar, "06/2019"},
        {"charged by 14/2019 first", Junho::CobradaAntes, "06/2019"},
        {"charged by 14/2019 first, June closed", Junho::CobradaEFechado, "06/2019"},
    };
    for (const CasoDeixada& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        Ditos ditos;
        if (c.junho == Junho::PorGerar) {
            ateMaio();
            calculaMes(L("05"));
        } else {
            quatroMeses();
        }
        licenca("2019-05-01", "2019-06-01");
        if (c.junho == Junho::PorRodar || c.junho == Junho::PorGerar)
            ditos[L("05")] = calculaMes(L("05"));
        else
            junta(ditos, segue({L("05")}));
        if (c.junho == Junho::Fechado) fecha("06");
        periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
        calculaMes(L("14"), folha::Processamento::Complementar);
        const bool antes = c.junho == Junho::CobradaAntes || c.junho == Junho::CobradaEFechado;
        lancamento(kId, "14", "2019", "310", "N", "C", antes ? "1000" : "100", 1, 1);
        lancamento(kId, "14", "2019", "751", "N", "D", "250", 3, 10);
        if (antes) {
            QStringList fila;
            for (const QString& x : calculaMes(L("14")).posteriores) fila << x.left(2);
            segueOsNomes(fila);
            ASSERT_EQ(emTudo(), "1 1 1") << todos();
            if (c.junho == Junho::CobradaEFechado) fecha("06");
            exec(L("UPDATE FINANCEIRO SET N_VALOR = 100 WHERE IDSERVIDOR = ? AND MES = '14' AND IDEVENTO = '310'"),
                 {L(kId)});
        }
        const folha::RelatorioFolha r = calculaMes(L("14"));
        ditos[L("14")] = r;
        const Ditos dela{{L("14"), r}};
        EXPECT_EQ(!dizem(dela, L("751 3/10"), &folha::RelatorioFolha::parcelasNaoCobradas).isEmpty(), c.mes != nullptr)
            << qPrintable(r.avisos());
        EXPECT_EQ(!dizem(dela, L("751 3/10"), &folha::RelatorioFolha::descontosNaoCobrados).isEmpty(), c.mes == nullptr)
            << qPrintable(r.avisos());
        if (c.mes) EXPECT_TRUE(r.avisos().contains(L("A folha %1 as cobra").arg(L(c.mes)))) << qPrintable(r.avisos());

        // The months named, in order, then the months the clerk runs as they come.
        QStringList fila;
        for (const auto& [m, x] : ditos)
            for (const QStringList* nomeadas : {&x.posteriores, &x.sustadosAdiante})
                for (const QString& y : *nomeadas)
                    if (y.left(2) != L("06") || (c.junho != Junho::Fechado && c.junho != Junho::CobradaEFechado))
                        fila << y.left(2);
        fila.removeDuplicates();
        junta(ditos, segueOsNomes(fila));
        if (c.junho == Junho::PorGerar)
            for (const char* m : {"06", "07"}) {
                calculaMes(L(m), folha::Processamento::Mensal);
                junta(ditos, segueOsNomes({L(m)}));
            }
        if (!dizem(ditos, L("751 3/10"), &folha::RelatorioFolha::descontosNaoCobrados).isEmpty()) {
            lancamento(kId, "07", "2019", "752", "N", "D", "250", 3, 10);
            calculaMes(L("07"));
        }
        // April's 2/10, then 3/10 and 4/10: three charges, July at 4/10.
        EXPECT_EQ(cobrancasNoAno(), 3) << avisos(ditos) << "\n" << meses();
        EXPECT_EQ(parcelasDe("07"), "114 999/999; 751 4/10") << avisos(ditos) << "\n" << meses();
        if (c.junho != Junho::CobradaEFechado)
            EXPECT_EQ(vezesNoAno(kId, "751", 3) + vezesNoAno(kId, "752", 3), 1) << avisos(ditos) << "\n" << meses();
    }
}

// The employee form's save of him in 14/2019, instead of its run, with June
// run: it names May's 751 3/10 as the run does, with the month that charges
// it, and marks nothing as named for the clerk.
TEST_F(ComplementarAdiante, TheEmployeeFormNamesAnInstalmentOfItsMonthLeftOutAsTheRunDoes) {
    quatroMeses();
    licenca("2019-05-01", "2019-06-01");
    segue({L("05")});
    periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
    calculaMes(L("14"), folha::Processamento::Complementar);
    lancamento(kId, "14", "2019", "310", "N", "C", "100", 1, 1);
    lancamento(kId, "14", "2019", "751", "N", "D", "250", 3, 10);
    const QString ditos = SalvaNoCadastro(conexao(), L(kId), L("14"), [](TdmServidores&) {}).join(L("\n"));
    EXPECT_TRUE(ditos.contains(L("00000005 (751 3/10 250,00). A folha 06/2019 as cobra, na mesma parcela.")))
        << qPrintable(ditos);
    EXPECT_FALSE(ditos.contains(L("desconte-os"))) << qPrintable(ditos);
    EXPECT_EQ(linhas(L("SELECT N_VALOR, N_NAOCOBRADO, COALESCE(AVISO_NAOCOBRADO, '-') FROM FINANCEIRO"
                       " WHERE IDSERVIDOR = ? AND MES = '14' AND ANO = '2019' AND IDEVENTO = '751'"),
                     {L(kId)}),
              QStringList{L("0.00|250.00|-")});
    EXPECT_EQ(vezesNoAno(kId, "751", 3), 1) << meses();
}

}  // namespace test_ComplementarAdiante
