// Corrections that reach every later month: an instalment a month made not
// worked gives back, what a closed month left behind carried on by the month
// generated from it in either order, and the record of what each generation
// did kept clean. Each case is run in the orders a clerk can run the months,
// and checked by the instalments each month holds and its totals.
#include <QHash>
#include <memory>

#include "core/uGlobal.h"
#include "employees/udmServidores.h"
#include "payroll/ReposicaoFixture.h"
#include "payroll/Procedimentos.h"

namespace test_Reposicao {

using folha::Desfecho;
using folha::Processamento;

namespace {

class Reposicao : public ReposicaoFixture {
protected:
    // His instalments of a month: "751 3/10; 752 4/4".
    QString parcelas(const char* mes) {
        QStringList l = linhas(L("SELECT IDEVENTO, I_PRAZO, I_PRAZOT FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ?"
                                 " AND ANO = '2019' AND IDEVENTO IN ('751', '752') ORDER BY IDEVENTO"),
                               {L(kId), L(mes)});
        for (QString& x : l) {
            const QStringList c = x.split(QLatin1Char('|'));
            x = c.value(0) + QLatin1Char(' ') + c.value(1) + QLatin1Char('/') + c.value(2);
        }
        return l.join(QStringLiteral("; "));
    }
    // Each month's instalments and totals, "MM: parcelas | totais".
    QStringList meses(std::initializer_list<const char*> ms) {
        QStringList r;
        for (const char* m : ms) r << QStringLiteral("%1: %2 | %3").arg(L(m), parcelas(m), totais(kId, m, "2019"));
        return r;
    }
    void roda(const QStringList& ordem) {
        for (const QString& m : ordem) {
            const folha::RelatorioFolha r = FolhaFixture::roda(qPrintable(m), "2019");
            ASSERT_EQ(r.desfecho, Desfecho::Concluido) << qPrintable(m) << ' ' << qPrintable(r.mensagem);
        }
    }
    int registros(const QString& onde, const std::vector<db::Value>& p = {}) {
        return linhas(L("SELECT COUNT(*) FROM LANCAMENTOS_DEIXADOS WHERE ") + onde, p).value(0).toInt();
    }

    // April charges loan 751 (250,00) at 2/10 and loan 752 (80,00) at 3/4;
    // May, June and July are generated each from the month before, so May
    // charges 751 3/10 and 752 4/4, its last, June 751 4/10, July 751 5/10.
    void quatroMeses(const char* demitidoEm = nullptr, bool comJulho = true) {
        abrilAte("07");
        lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
        lancamento(kId, "04", "2019", "752", "N", "D", "80", 3, 4);
        if (demitidoEm) demissao(demitidoEm);
        ASSERT_EQ(FolhaFixture::roda("04", "2019").desfecho, Desfecho::Concluido);
        for (const char* m : {"05", "06", "07"})
            if (comJulho || QLatin1String(m) != QLatin1String("07"))
                ASSERT_EQ(FolhaFixture::roda(m, "2019", Processamento::Mensal).desfecho, Desfecho::Concluido) << m;
    }
};

// The orders a clerk runs the months in after a correction of May, each up
// to where no run names another month to calculate: May first, or a later
// month first (it changes nothing yet), or July before June (it waits for
// June).
const QStringList kOrdens[] = {
    {"05", "06", "07"},
    {"07", "06", "05", "06", "07"},
    {"05", "07", "06", "07"},
    {"06", "05", "07", "06", "07"},
};

struct CasoMesSemTrabalho {
    const char* nome;
    const char* demitidoEm;              // before the correction, and once it is undone
    const char* demitidoDepois;          // the dismissal moved earlier; none: a leave over May
    QStringList depois;                  // May, June and July once corrected
};

// A month made not worked after the next months were generated gives back
// the instalment it did not charge: a leave over May leaves June to charge
// 751 3/10, and 752 4/4, May's last, which June's generation did not carry;
// July 751 4/10. A dismissal moved back to April leaves May at the
// instalment the loan stopped at, and brings nothing into the months after
// it, which began after the dismissal: each keeps what its generation
// carried. Undone, every month is as it was: nothing charged twice.
TEST_F(Reposicao, AMonthMadeNotWorkedGivesItsInstalmentBackInEveryOrder) {
    const CasoMesSemTrabalho casos[] = {
        {"leave over May", nullptr, nullptr,
         {L("05: 751 3/10; 752 4/4 | 0.00|0.00|0.00|SUSTADO"), L("06: 751 3/10; 752 4/4 | 3000.00|660.00|2340.00|ATIVO"),
          L("07: 751 4/10 | 3000.00|580.00|2420.00|ATIVO")}},
        {"dismissal moved earlier", "2019-07-20", "2019-04-30",
         {L("05: 751 3/10; 752 4/4 | 0.00|0.00|0.00|DEMITIDO"), L("06: 751 4/10 | 0.00|0.00|0.00|DEMITIDO"),
          L("07: 751 5/10 | 0.00|0.00|0.00|DEMITIDO")}},
    };
    for (const CasoMesSemTrabalho& c : casos) {
        for (const QStringList& ordem : kOrdens) {
            SCOPED_TRACE(std::string(c.nome) + ", " + ordem.join(u' ').toStdString());
            limpa();
            quatroMeses(c.demitidoEm);
            const QStringList antes = meses({"05", "06", "07"});
            ASSERT_EQ(antes.mid(0, 2), (QStringList{L("05: 751 3/10; 752 4/4 | 3000.00|660.00|2340.00|ATIVO"),
                                                    L("06: 751 4/10 | 3000.00|580.00|2420.00|ATIVO")}));
            EXPECT_TRUE(antes[2].startsWith(L("07: 751 5/10 |"))) << qPrintable(antes[2]);

            if (c.demitidoDepois)
                demissao(c.demitidoDepois);
            else
                licencaEmMaio();
            roda(ordem);
            EXPECT_EQ(meses({"05", "06", "07"}), c.depois);
            // Calculated again in order: nothing more to bring, nothing named.
            for (const char* m : {"05", "06", "07"}) {
                const folha::RelatorioFolha r = FolhaFixture::roda(m, "2019");
                EXPECT_TRUE(r.trazidos.isEmpty() && r.posteriores.isEmpty() && r.aguardando.isEmpty())
                    << m << ' ' << qPrintable(r.avisos());
            }
            EXPECT_EQ(meses({"05", "06", "07"}), c.depois);

            if (c.demitidoDepois)
                demissao(c.demitidoEm);
            else
                exec(L("DELETE FROM SUSTADO"));
            roda(ordem);
            EXPECT_EQ(meses({"05", "06", "07"}), antes);
        }
    }
}

// The runs name what they give back, and the months to calculate after
// them, in order: May's run names June, which gives back what May no
// longer charges, and July, which follows June; both held until run.
TEST_F(Reposicao, TheRunsNameWhatAMonthMadeNotWorkedGivesBack) {
    quatroMeses();
    licencaEmMaio();
    folha::RelatorioFolha r = FolhaFixture::roda("05", "2019");
    EXPECT_EQ(r.posteriores, (QStringList{L("06/2019 (00000005)"), L("07/2019 (00000005)")}));
    r = FolhaFixture::roda("06", "2019");
    EXPECT_EQ(r.trazidos, QStringList{L("00000005 (751 3/10; 752 4/4)")});
    EXPECT_TRUE(r.avisos().contains(L("Lançamentos que a geração desta folha deixou para trás, trazidos de volta:"
                                      " 00000005 (751 3/10; 752 4/4).")))
        << qPrintable(r.avisos());
    EXPECT_EQ(r.posteriores, QStringList{L("07/2019 (00000005)")});
    r = FolhaFixture::roda("07", "2019");
    EXPECT_EQ(r.trazidos, QStringList{L("00000005 (751 4/10)")});
    EXPECT_FALSE(r.avisos().contains(L("Folhas"))) << qPrintable(r.avisos());
}

// A closed June stays as it is and is named; July, generated before the
// leave was typed or after it, carries on from what June would hold, named
// the same way, and keeps it once May is closed too: 751 one step on from
// June's, which June charged, and 752 4/4, which June never held nor
// charged. The leave removed while May is open, July goes back to 5/10.
TEST_F(Reposicao, AClosedMonthBetweenKeepsItsInstalmentsAndTheNextCarriesOn) {
    for (const bool julhoAntes : {true, false}) {
        SCOPED_TRACE(julhoAntes ? "July generated before the leave" : "July generated after it");
        limpa();
        quatroMeses(nullptr, julhoAntes);
        fecha("06");
        const QString junho = meses({"06"}).join(QString());
        licencaEmMaio();
        folha::RelatorioFolha r = FolhaFixture::roda("05", "2019");
        EXPECT_EQ(r.fechadas, QStringList{L("06/2019 00000005 (751 3/10; 752 4/4)")});
        EXPECT_EQ(r.posteriores, julhoAntes ? QStringList{L("07/2019 (00000005)")} : QStringList{});
        r = FolhaFixture::roda("07", "2019", julhoAntes ? Processamento::Atualizar : Processamento::Mensal);
        ASSERT_EQ(r.desfecho, Desfecho::Concluido) << qPrintable(r.mensagem);
        EXPECT_EQ(r.trazidos, QStringList{L("00000005 (751 4/10; 752 4/4)")});
        EXPECT_EQ(r.fechadas, QStringList{L("06/2019 00000005 (751 3/10; 752 4/4)")});
        const QStringList corrigidos{L("05: 751 3/10; 752 4/4 | 0.00|0.00|0.00|SUSTADO"), junho,
                                     L("07: 751 4/10; 752 4/4 | 3000.00|660.00|2340.00|ATIVO")};
        EXPECT_EQ(meses({"05", "06", "07"}), corrigidos);
        EXPECT_TRUE(FolhaFixture::roda("07", "2019").trazidos.isEmpty());

        // Undone and done again while May is open; then May is closed.
        exec(L("DELETE FROM SUSTADO"));
        roda(QStringList{"05", "07"});
        EXPECT_EQ(parcelas("07"), L("751 5/10"));
        licencaEmMaio();
        roda(QStringList{"05", "07"});
        fecha("05");
        r = FolhaFixture::roda("07", "2019");
        EXPECT_TRUE(r.trazidos.isEmpty()) << qPrintable(r.avisos());
        EXPECT_EQ(meses({"05", "06", "07"}), corrigidos);
    }
}

struct CasoFechada {
    const char* nome;
    bool corrigeAntes;      // the dismissal removed before June is generated
    bool geraDeNovo;        // June deleted and generated again afterwards
};

// In 04/2019 a mistaken dismissal on 15/04 leaves the loan at 2/10 and a
// permanent row behind in May, which is closed. June, generated from May
// before the dismissal is removed or after it, and generated again, holds
// both at 3/10, named the same way; July carries on from June.
TEST_F(Reposicao, AMonthGeneratedFromAClosedMonthCarriesWhatItLeftBehindInEitherOrder) {
    const CasoFechada casos[] = {
        {"June generated before the correction", false, false},
        {"June generated after the correction", true, false},
        {"June deleted and generated again", true, true},
    };
    const QString trazidos = L("Lançamentos que a geração desta folha deixou para trás, trazidos de volta:"
                               " 00000005 (114; 751 3/10).");
    const QString fechadas = L("Folhas fechadas, que ficam como estão, sem o que a sua geração deixou para trás:"
                               " 05/2019 00000005 (114; 751 3/10).");
    const QString digitados = L("SELECT IDEVENTO, N_VALOR, I_PRAZO, I_PRAZOT FROM FINANCEIRO WHERE IDSERVIDOR = ?"
                                " AND MES = ? AND AUTOMATICA = 'N' ORDER BY IDEVENTO");
    QHash<QString, QString> totaisDeJunho;
    for (const CasoFechada& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        abrilAte("07");
        lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
        lancamento(kId, "04", "2019", "114", "N", "C", "114.26");
        demissao("2019-04-15");
        ASSERT_EQ(FolhaFixture::roda("04", "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(FolhaFixture::roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        fecha("05");

        folha::RelatorioFolha r;
        auto corrige = [&] {
            demissao(nullptr);
            const folha::RelatorioFolha abril = FolhaFixture::roda("04", "2019");
            EXPECT_EQ(abril.fechadas, QStringList{L("05/2019 00000005 (114; 751 3/10)")});
        };
        if (c.corrigeAntes) {
            corrige();
            r = FolhaFixture::roda("06", "2019", Processamento::Mensal);
        } else {
            ASSERT_EQ(FolhaFixture::roda("06", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
            EXPECT_TRUE(linhas(digitados, {L(kId), L("06")}).isEmpty());
            corrige();
            r = FolhaFixture::roda("06", "2019");
        }
        if (c.geraDeNovo) {
            ASSERT_EQ(procedimentos::ExcluiFolha(conexao(), L("06"), L("2019"), eventosSistema(), false, 1).desfecho,
                      procedimentos::Desfecho::Concluido);
            r = FolhaFixture::roda("06", "2019", Processamento::Mensal);
        }
        ASSERT_EQ(r.desfecho, Desfecho::Concluido) << qPrintable(r.mensagem);
        EXPECT_TRUE(r.avisos().contains(trazidos)) << qPrintable(r.avisos());
        EXPECT_TRUE(r.avisos().contains(fechadas)) << qPrintable(r.avisos());
        EXPECT_EQ(linhas(digitados, {L(kId), L("06")}), (QStringList{L("114|114.26|999|999"), L("751|250.00|3|10")}));
        totaisDeJunho[L(c.nome)] = totais(kId, "06", "2019");
        EXPECT_EQ(totaisDeJunho[L(c.nome)], totaisDeJunho.value(L(casos[0].nome)));

        // Nothing comes twice, and July carries on from June.
        r = FolhaFixture::roda("06", "2019");
        EXPECT_TRUE(r.trazidos.isEmpty() && r.fechadas.isEmpty()) << qPrintable(r.avisos());
        ASSERT_EQ(FolhaFixture::roda("07", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        EXPECT_EQ(linhas(digitados, {L(kId), L("07")}), (QStringList{L("114|114.26|999|999"), L("751|250.00|4|10")}));
    }
}

// June generated from May after the dismissal was removed but before May
// was calculated again: June waits for May (his period row copied with
// nothing paid, none of his rows carried), and then takes what May brought
// back, one step on. (April, which paid him fifteen days, is run first.)
TEST_F(Reposicao, AMonthGeneratedBeforeItsSourceBroughtRowsBackTakesThemAfterIt) {
    abrilAte("06");
    lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
    lancamento(kId, "04", "2019", "114", "N", "C", "114.26");
    demissao("2019-04-15");
    ASSERT_EQ(FolhaFixture::roda("04", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(FolhaFixture::roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    demissao(nullptr);
    ASSERT_EQ(FolhaFixture::roda("04", "2019").desfecho, Desfecho::Concluido);
    folha::RelatorioFolha r = FolhaFixture::roda("06", "2019", Processamento::Mensal);
    EXPECT_EQ(r.aguardamAnteriores, QStringList{L("05/2019 (00000005)")}) << qPrintable(r.avisos());
    EXPECT_EQ(parcelas("06"), L(""));
    r = FolhaFixture::roda("05", "2019");
    EXPECT_EQ(r.trazidos, QStringList{L("00000005 (114; 751 3/10)")});
    EXPECT_EQ(r.posteriores, QStringList{L("06/2019 (00000005)")});
    r = FolhaFixture::roda("06", "2019");
    EXPECT_EQ(r.trazidos, QStringList{L("00000005 (114; 751 4/10)")});
    EXPECT_EQ(parcelas("05"), L("751 3/10"));
    EXPECT_EQ(parcelas("06"), L("751 4/10"));
    EXPECT_TRUE(FolhaFixture::roda("06", "2019").trazidos.isEmpty());
}

// "Exclui Folha Atual" takes the record of the month it deletes, and what a
// month generated from it recorded of it; deleting an employee takes his.
// What stays is the other employees' and months'.
TEST_F(Reposicao, TheRecordGoesWithTheMonthAndTheEmployeeDeleted) {
    quatroMeses();
    servidor("00000006", "2010-03-01", "222.222.222-22");
    auto registra = [&](const char* id, const char* mes, const char* evento, const char* origem) {
        exec(L("UPDATE OR INSERT INTO LANCAMENTOS_DEIXADOS (IDSERVIDOR, MES, ANO, IDEVENTO, MES_INFORMACAO,"
               " ANO_INFORMACAO, I_PRAZO) VALUES (?, ?, '2019', ?, ?, '2019', 3)"
               " MATCHING (IDSERVIDOR, MES, ANO, IDEVENTO)"),
             {L(id), L(mes), L(evento), L(origem)});
    };
    for (const char* id : {kId, "00000006"}) {
        registra(id, "06", "", "05");
        registra(id, "07", "", "06");
        registra(id, "07", "301", "06");
    }
    ASSERT_EQ(procedimentos::ExcluiFolha(conexao(), L("07"), L("2019"), eventosSistema(), false, 1).desfecho, procedimentos::Desfecho::Concluido);
    EXPECT_EQ(registros(L("MES = '07'")), 0);
    EXPECT_EQ(registros(L("MES = '06' AND IDEVENTO = '' AND IDSERVIDOR <> ''")), 2);

    // July generated again from June, its period row naming another source
    // since: June's deletion is not refused, and what July recorded of June
    // goes with it. July keeps its rows as they stand.
    ASSERT_EQ(FolhaFixture::roda("07", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    ASSERT_GT(registros(L("MES = '07' AND MES_INFORMACAO = '06'")), 0);
    exec(L("UPDATE PARAMETROS SET MES_INFORMACAO = '05' WHERE MES = '07'"));
    ASSERT_EQ(procedimentos::ExcluiFolha(conexao(), L("06"), L("2019"), eventosSistema(), false, 1).desfecho, procedimentos::Desfecho::Concluido);
    EXPECT_EQ(registros(L("MES = '06' OR MES_INFORMACAO = '06'")), 0);
    EXPECT_TRUE(FolhaFixture::roda("07", "2019").trazidos.isEmpty());
    EXPECT_EQ(parcelas("07"), L("751 5/10"));

    for (const char* id : {kId, "00000006"}) registra(id, "05", "", "04");
    ReiniciaGlobal();
    Global().MesFolha = L("06");
    Global().AnoFolha = L("2019");
    {
        TdmServidores dm(nullptr, &conexao());
        dm.Abre(L(kId), L("06"), L("2019"));
        ASSERT_TRUE(dm.ExcluiServidor().done);
    }
    ReiniciaGlobal();
    EXPECT_EQ(registros(L("IDSERVIDOR = ?"), {L(kId)}), 0);
    EXPECT_EQ(registros(L("IDSERVIDOR = '00000006'")), 1);
}

}  // namespace

}  // namespace test_Reposicao

namespace test_Reposicao {

namespace {

// What a month not worked leaves to the month after it: the next month
// takes in its place what its generation carried or its run brings back of
// the month's, and only that; the rest the month's run names, for a
// complementary payroll to pay or as charged by no month. One employee:
// salary 3.000,00 with INSS (11 % of 3.000,00 = 330,00), a permanent earning
// 114 (114,26, 999 of 999), loan 751 (250,00) at 2/10 in April and 300
// (500,00) typed into May as a posting of that month alone (1 of 1), as each
// case has them. Each case is judged by what every monthly payroll May to
// July paid him and by what the runs told the clerk, followed to the
// letter: a posting of one month paid once by a monthly payroll or named
// once for a complementary payroll to pay, each instalment charged once or
// named as charged by no month.
class DeixadoAoMesSeguinte : public ReposicaoFixture {
public:
    using FolhaFixture::exec;
    using FolhaFixture::lancamento;

    // The two months' 300 as told by what paid him or what a run named for a
    // complementary payroll to pay.
    qsizetype trezentosPagosOuNomeados(const Ditos& ditos) {
        const qsizetype pagos = linhas(L("SELECT COUNT(*) FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR ="
                                         " F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO WHERE F.IDSERVIDOR = ?"
                                         " AND F.IDEVENTO = '300' AND F.ANO = '2019' AND F.N_VALOR > 0"
                                         " AND M.SITUACAO = 'ATIVO'"),
                                       {L(kId)})
                                    .value(0)
                                    .toLongLong();
        return pagos + dizem(ditos, L("300 500,00"), &folha::RelatorioFolha::naoPagos).size();
    }
    // May's 300 (500,00): paid by a monthly payroll or named for a complementary payroll to pay.
    qsizetype trezentosDeMaio(const Ditos& ditos) {
        return mesesQuePagam("300", "500") + dizem(ditos, L("300 500,00"), &folha::RelatorioFolha::naoPagos).size();
    }
    void excluiEGera(const char* mes) {
        ASSERT_EQ(procedimentos::ExcluiFolha(conexao(), L(mes), L("2019"), eventosSistema(), false, 1).desfecho,
                  procedimentos::Desfecho::Concluido);
        calculaMes(L(mes), Processamento::Mensal);
    }
    procedimentos::Desfecho exclui(const char* mes) {
        return procedimentos::ExcluiFolha(conexao(), L(mes), L("2019"), eventosSistema(), false, 1).desfecho;
    }
};

// ---------------------------------------------------------------- a next month holding no record of him

// A next month that holds no record of what a generation carried to it. A
// generation records an employee only when his source month held an instalment
// (or he was dismissed, or waits): one whose source month held only permanent
// rows is recorded nowhere, though the month was generated by this version,
// from a month that held nothing of what is typed into it later. One employee:
// salary 3.000,00 with INSS (11 % of 3.000,00 = 330,00) and a permanent
// earning 114 (114,26, 999 of 999), no instalment; April run, May and June
// generated from the month before. Then the clerk types into May and into
// June, each month's own, 300 (500,00) as a posting of that month alone (1 of
// 1): an allowance paid month by month at the same amount. Two postings due,
// 1.000,00 over the year.

struct CasoSemRegistro {
    const char* nome;
    bool licencaEmMaio;
};

// June holds no record of him: May, its source, held no instalment when June
// was generated, so nothing of May's can have reached June by its
// generation, and June's 300 is June's own. Each of the two postings is due
// once, whatever May's run says and the clerk does with it:
//  - May worked: May pays its 300 and June its own: 1.000,00. May's run has
//    nothing to name of June.
//    The fault: May's run tells him "… a folha seguinte, gerada antes do
//    registro do que a geração leva, também tem na mesma parcela: 06/2019
//    00000005 (300 1/1). … exclua dela as de um mês só …": followed, June's
//    own 300 is deleted, and 500,00 is never paid.
//  - a leave over May: May pays nothing, and its 300 is named for a
//    complementary payroll to pay ("… não pagos nesta folha: 00000005 (300
//    500,00)"), while June pays its own: 500,00 paid and 500,00 named.
//    The fault: May's run takes June's own 300 as May's, carried there
//    ("… que a folha 06/2019 lança na mesma parcela: 00000005 (300 1/1)"),
//    names nothing for a complementary payroll, and May's 500,00 is lost.
TEST_F(DeixadoAoMesSeguinte, ANextMonthWithNoRecordOfHimHoldsItsOwnPostingAtTheSameAmount) {
    const CasoSemRegistro casos[] = {
        {"May worked", false},
        {"a leave over May", true},
    };
    for (const CasoSemRegistro& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        abrilAte("06");
        lancamento(kId, "04", "2019", "114", "N", "C", "114.26");
        calculaMes(L("04"));
        for (const char* m : {"05", "06"}) calculaMes(L(m), Processamento::Mensal);
        ASSERT_EQ(linhas(L("SELECT COUNT(*) FROM LANCAMENTOS_DEIXADOS WHERE IDSERVIDOR = ? AND MES = '06'"), {L(kId)}),
                  QStringList{L("0")});
        for (const char* m : {"05", "06"}) lancamento(kId, m, "2019", "300", "N", "C", "500", 1, 1);
        if (c.licencaEmMaio) licenca("2019-05-01", "2019-06-01");

        Ditos ditos = segue({L("05")});
        ASSERT_TRUE(ditos.count(L("05")));
        // The clerk follows what May's run names of June: its one-month
        // postings out, June run again.
        for (const QString& x : ditos.at(L("05")).tambemNoSeguinte)
            if (x.startsWith(L("06/2019 ")) && x.contains(L("300 1/1")))
                exec(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = '06' AND ANO = '2019'"
                       " AND IDEVENTO = '300'"),
                     {L(kId)});
        for (auto& [m, r] : segue({L("06")})) ditos[m] = std::move(r);
        EXPECT_EQ(trezentosPagosOuNomeados(ditos), 2) << meses() << '\n' << avisos(ditos);
    }
}

// ---------------------------------------------------------------- a next month that recorded nothing of him

struct CasoSemParcela {
    const char* nome;
    bool junhoPrimeiro;       // June run before May
    // June deleted ("Exclui Folha Atual", the last month) and generated
    // again: before the rows and the leave are typed into May, or after.
    enum { Nunca, Antes, Depois } excluiJunho = Nunca;
};

// April run, May and June generated while May held only 114: June's
// generation recorded nothing of him (nothing of his in instalments), only
// its own record. Then the clerk types into May a leave over the whole
// month, 300 (500,00, 1 of 1) and a loan 751 (250,00) at 1/10, and runs May
// and June, in either order, each followed by the months its runs name.
// June holds nothing of May's: May's 300 is named for a complementary
// payroll, its 751 1/10 as charged by no month (or, June generated again
// after the rows were typed, June takes both in May's place): each once.
TEST_F(DeixadoAoMesSeguinte, AMonthThatRecordedNothingOfHimTakesNothingTypedIntoTheMonthBeforeLater) {
    const CasoSemParcela casos[] = {
        {"May first", false},
        {"June first", true},
        {"June deleted and generated again before, May first", false, CasoSemParcela::Antes},
        {"June deleted and generated again before, June first", true, CasoSemParcela::Antes},
        {"June deleted and generated again after, May first", false, CasoSemParcela::Depois},
        {"June deleted and generated again after, June first", true, CasoSemParcela::Depois},
    };
    for (const CasoSemParcela& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        abrilAte("06");
        lancamento(kId, "04", "2019", "114", "N", "C", "114.26");
        calculaMes(L("04"));
        for (const char* m : {"05", "06"}) calculaMes(L(m), Processamento::Mensal);
        calculaMes(L("05"));
        if (c.excluiJunho == CasoSemParcela::Antes) excluiEGera("06");
        ASSERT_EQ(linhas(L("SELECT COUNT(*) FROM LANCAMENTOS_DEIXADOS WHERE IDSERVIDOR = ? AND MES = '06'"), {L(kId)}),
                  QStringList{L("0")});
        licenca("2019-05-01", "2019-06-01");
        lancamento(kId, "05", "2019", "300", "N", "C", "500", 1, 1);
        lancamento(kId, "05", "2019", "751", "N", "D", "250", 1, 10);
        if (c.excluiJunho == CasoSemParcela::Depois) excluiEGera("06");

        Ditos ditos = c.junhoPrimeiro ? segue({L("06"), L("05")}) : segue({L("05"), L("06")});
        EXPECT_EQ(trezentosDeMaio(ditos), 1) << meses() << '\n' << avisos(ditos);
        EXPECT_EQ(parcela(ditos, 1), 1) << meses() << '\n' << avisos(ditos);
        EXPECT_TRUE(dizem(ditos, L("06/2019"), &folha::RelatorioFolha::tambemNoSeguinte).isEmpty()) << avisos(ditos);
    }
}

// ---------------------------------------------------------------- the same event typed into the next month

struct CasoMesmoEvento {
    const char* nome;
    bool licencaAntesDeJunho;  // the leave typed and May run before June was generated
};

// 751 (250,00) at 2/10 and 114 from April, 300 (500,00, 1 of 1) typed into
// May; April run, May run. June is generated (by this version), and the
// clerk types into June, June's own, 300 at 400,00 (another allowance of
// the month) and renews the loan under the same event: 751 at 300,00, 1/12
// (another loan; what was left of the old one goes into it). A leave over
// May, typed before June was generated (May run then) or after, is then
// followed: May pays nothing; its 300 (500,00) was never paid by June, which
// pays its own at 400,00, so May's run names it for a complementary
// payroll: 500,00 named once, 400,00 paid once by June. May's 751 3/10 is
// charged by no month (June's 751 is the new loan): named once.
// The fault (the leave before June was generated): June's generation
// carried May's 300 1/1 and 751 3/10 and recorded them at those
// instalments; the clerk's rows of June replaced them at other amounts, the
// 300 at the same terms 1/1. DestinoDosNaoPagosDoMes, June holding a record
// of 300 at 1 and a row of 300 at 1/1, takes the clerk's 400,00 as May's
// 500,00 carried ("levados"), without looking at the amount: May's run
// tells him "… que a folha 06/2019 lança na mesma parcela: 00000005 (300
// 1/1)", and May's 500,00 is neither paid nor named.
TEST_F(DeixadoAoMesSeguinte, ANextMonthsOwnPostingOfTheEventAtAnotherAmountLeavesTheMonthsPostingNamed) {
    const CasoMesmoEvento casos[] = {
        {"leave typed after June was generated", false},
        {"leave typed before June was generated", true},
    };
    for (const CasoMesmoEvento& c : casos) {
        SCOPED_TRACE(c.nome);
        Ditos ditos = maioRodado(c.licencaAntesDeJunho);
        calculaMes(L("06"), Processamento::Mensal);
        exec(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = '06' AND ANO = '2019'"
               " AND IDEVENTO IN ('300', '751')"),
             {L(kId)});
        lancamento(kId, "06", "2019", "300", "N", "C", "400", 1, 1);
        lancamento(kId, "06", "2019", "751", "N", "D", "300", 1, 12);
        if (!c.licencaAntesDeJunho) licencaEmMaio();

        junta(ditos, segue({L("05"), L("06")}));
        EXPECT_EQ(trezentosDeMaio(ditos), 1) << meses() << '\n' << avisos(ditos);
        EXPECT_EQ(mesesQuePagam("300", "400"), 1) << meses() << '\n' << avisos(ditos);
        EXPECT_EQ(parcela(ditos, 3), 1) << meses() << '\n' << avisos(ditos);
        EXPECT_EQ(mesesQueCobram("751", 1, 12, "300"), 1) << meses() << '\n' << avisos(ditos);
    }
}

// ---------------------------------------------------------------- a leave shortened after the months after it were run

struct CasoEncurtada {
    const char* nome;
    const char* de;
    const char* ate;  // the return date, the leave once shortened
};

// 751 (250,00) at 2/10 and 114 from April, 300 (500,00, 1 of 1) in May;
// April to July generated and run: May 3/10, June 4/10, July 5/10. A leave
// over the whole of May is typed; May and the months named are run (May
// pays nothing, June takes 300 and 3/10, July 4/10). Then the leave turns
// out to cover half of May only: May, worked again in part, pays its 300
// and charges 3/10 again, June gives 300 back and charges 4/10, July 5/10.
// Over May to July: 300 once, each of 3/10, 4/10 and 5/10 once.
TEST_F(DeixadoAoMesSeguinte, ALeaveShortenedToPartOfTheMonthPaysEachPostingOnce) {
    const CasoEncurtada casos[] = {
        {"returns on 16/05", "2019-05-01", "2019-05-16"},
        {"leaves on 16/05", "2019-05-16", "2019-06-01"},
    };
    for (const CasoEncurtada& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        quatroMeses();
        licencaEmMaio();
        Ditos ditos = segue({L("05")});
        ASSERT_EQ(parcelasDe("06"), "114 999/999; 300 1/1; 751 3/10") << avisos(ditos);

        exec(L("UPDATE SUSTADO SET D_AFASTAMENTO = ?, D_RETORNO = ? WHERE IDSERVIDOR = ?"),
             {QDate::fromString(L(c.de), Qt::ISODate), QDate::fromString(L(c.ate), Qt::ISODate), L(kId)});
        junta(ditos, segue({L("05")}));
        EXPECT_TRUE(totais(kId, "05", "2019").endsWith(L("|ATIVO"))) << meses();
        EXPECT_EQ(trezentosDeMaio(ditos), 1) << meses() << '\n' << avisos(ditos);
        for (int k : {3, 4, 5}) EXPECT_EQ(parcela(ditos, k), 1) << k << '\n' << meses() << '\n' << avisos(ditos);
    }
}

// ---------------------------------------------------------------- the next month's row of the posting edited

struct CasoEditado {
    const char* nome;
    bool licencaAntesDeJunho;  // the leave typed and May run before June was generated
};

// A leave over May: June takes May's 300 1/1 (500,00) and 751 3/10, as its
// generation carried them or its run brought them back, and May's run says
// so. The clerk then corrects the amount of that very row in June, 500,00
// to 550,00 (the allowance was due at 550,00), meaning June to pay May's
// posting corrected, and runs May and the months named. What he expects:
// the posting paid once, 550,00, by June.
// Nothing stored tells this edit from a row of June's own typed in the
// place of the carried one (the record keeps the instalment it was carried
// at, 1, and June's row is 300 1/1 either way): the run cannot know which
// it is. What it cannot know it is to put to the clerk: when it names
// May's 500,00 for a complementary payroll, it names beside it June's 300
// at 550,00, which may be that posting corrected.
// The fault: May's run says flatly "… não pagos nesta folha: 00000005 (300
// 500,00). Para pagá-los, use uma folha complementar.", June's 550,00
// nowhere in its words. Followed, the posting is paid twice: 500,00 by a
// complementary payroll and 550,00 by June, 1.050,00 for 550,00 due.
TEST_F(DeixadoAoMesSeguinte, AnEditedAmountOfThePostingTheNextMonthTookIsPutToTheClerk) {
    const CasoEditado casos[] = {
        {"leave typed before June was generated", true},
        {"leave typed after June was run", false},
    };
    for (const CasoEditado& c : casos) {
        SCOPED_TRACE(c.nome);
        Ditos ditos = maioRodado(c.licencaAntesDeJunho);
        for (const char* m : {"06", "07"}) calculaMes(L(m), Processamento::Mensal);
        if (!c.licencaAntesDeJunho) {
            licencaEmMaio();
            junta(ditos, segue({L("05")}));
        }
        ASSERT_EQ(dizem(ditos, L("300 1/1"), &folha::RelatorioFolha::levados), QStringList{L("05")}) << avisos(ditos);

        exec(L("UPDATE FINANCEIRO SET N_VALOR = 550 WHERE IDSERVIDOR = ? AND MES = '06' AND ANO = '2019'"
               " AND IDEVENTO = '300'"),
             {L(kId)});
        junta(ditos, segue({L("05"), L("06"), L("07")}));
        ASSERT_EQ(mesesQuePagam("300", "550"), 1) << meses();
        const bool nomeado = !dizem(ditos, L("300 500,00"), &folha::RelatorioFolha::naoPagos).isEmpty();
        EXPECT_TRUE(!nomeado || ditos.at(L("05")).avisos().contains(L("550,00"))) << meses() << '\n' << avisos(ditos);
        EXPECT_EQ(parcela(ditos, 3), 1) << meses() << '\n' << avisos(ditos);
    }
}

// ---------------------------------------------------------------- a month deleted and generated again

struct CasoGeradoOutraVez {
    const char* nome;
    enum { CorrigeEGera, GeraECorrige, CorrigeRodaEGera } ordem;
};

// April to July generated and run (May pays 300 and charges 3/10, June
// 4/10, July 5/10). June cannot be deleted while July, generated from it,
// exists. The clerk corrects June (a leave over the whole of June, and 301
// (200,00, 1 of 1) typed into June) and deletes July and generates it
// again, before or after the corrections, then runs June and July and the
// months named. June pays nothing: its 301 is paid by July, which its
// generation carried it to, or named for a complementary payroll; its 4/10
// is charged by July, carried without its step or brought back. Each once:
// 301 200,00, 300 500,00 (May), 751 3/10 (May) and 4/10 (July).
TEST_F(DeixadoAoMesSeguinte, AMonthGeneratedAgainAfterCorrectionsOfItsSourcePaysEachPostingOnce) {
    const CasoGeradoOutraVez casos[] = {
        {"June corrected, July generated again", CasoGeradoOutraVez::CorrigeEGera},
        {"July generated again, June corrected", CasoGeradoOutraVez::GeraECorrige},
        {"June corrected and run, July generated again", CasoGeradoOutraVez::CorrigeRodaEGera},
    };
    for (const CasoGeradoOutraVez& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        quatroMeses();
        ASSERT_EQ(exclui("06"), procedimentos::Desfecho::FolhaGeradaDela);
        auto corrige = [&] {
            licenca("2019-06-01", "2019-07-01");
            lancamento(kId, "06", "2019", "301", "N", "C", "200", 1, 1);
        };
        auto geraJulho = [&] {
            ASSERT_EQ(exclui("07"), procedimentos::Desfecho::Concluido);
            calculaMes(L("07"), Processamento::Mensal);
        };
        Ditos ditos;
        if (c.ordem == CasoGeradoOutraVez::GeraECorrige) geraJulho();
        corrige();
        if (c.ordem == CasoGeradoOutraVez::CorrigeRodaEGera) junta(ditos, segue({L("06")}));
        if (c.ordem != CasoGeradoOutraVez::GeraECorrige) geraJulho();
        junta(ditos, segue({L("06"), L("07")}));

        EXPECT_TRUE(totais(kId, "06", "2019").endsWith(L("|SUSTADO"))) << meses();
        EXPECT_EQ(mesesQuePagam("301", "200") + dizem(ditos, L("301 200,00"), &folha::RelatorioFolha::naoPagos).size(), 1)
            << meses() << '\n' << avisos(ditos);
        EXPECT_EQ(mesesQuePagam("300", "500"), 1) << meses();
        for (int k : {3, 4}) EXPECT_EQ(parcela(ditos, k), 1) << k << '\n' << meses() << '\n' << avisos(ditos);
    }
}

// ---------------------------------------------------------------- a leave shortened once the next month is closed

struct CasoEncurtadaFechada {
    const char* nome;
    QDate de, ate;  // the leave once shortened
};

// A leave over May: May pays nothing, June pays May's 300 and charges 3/10
// in its place, July 4/10. June is closed. The leave turns out to cover
// half of May: May, worked in part, leaves out the 300 closed June paid
// ("… retirados desta folha …") and charges its 3/10; June keeps what it
// charged, so July goes on at 5/10, and 4/10, which closed June does not
// hold, is named ("Folhas fechadas, que ficam como estão, sem …: 06/2019
// 00000005 (751 4/10)"). 300 paid once; the loan charged three times over
// May to July, 750,00, as due: May, June in May's place, July.
TEST_F(DeixadoAoMesSeguinte, ALeaveShortenedOnceTheNextMonthIsClosedLeavesWhatThatMonthPaid) {
    const CasoEncurtadaFechada casos[] = {
        {"returns on 16/05", QDate(2019, 5, 1), QDate(2019, 5, 16)},
        {"leaves on 16/05", QDate(2019, 5, 16), QDate(2019, 6, 1)},
    };
    for (const CasoEncurtadaFechada& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        quatroMeses();
        licencaEmMaio();
        Ditos ditos = segue({L("05")});
        ASSERT_EQ(parcelasDe("06"), "114 999/999; 300 1/1; 751 3/10") << avisos(ditos);
        fecha("06");

        exec(L("UPDATE SUSTADO SET D_AFASTAMENTO = ?, D_RETORNO = ? WHERE IDSERVIDOR = ?"), {c.de, c.ate, L(kId)});
        junta(ditos, segue({L("05")}));
        EXPECT_TRUE(totais(kId, "05", "2019").endsWith(L("|ATIVO"))) << meses();
        EXPECT_EQ(mesesQuePagam("300", "500") + dizem(ditos, L("300 500,00"), &folha::RelatorioFolha::naoPagos).size(), 1)
            << meses() << '\n' << avisos(ditos);
        qsizetype cobradas = 0;
        for (int k = 1; k <= 10; ++k) cobradas += mesesQueCobram("751", k, 10);
        EXPECT_EQ(cobradas, 3) << meses() << '\n' << avisos(ditos);
        EXPECT_EQ(dizem(ditos, L("751 4/10"), &folha::RelatorioFolha::fechadas), (QStringList{L("05"), L("07")}))
            << avisos(ditos);
    }
}

// ---------------------------------------------------------------- a later month closed between

// Corrections that reach later months: a month made not worked after the next
// ones were generated, a later month closed in between, and the correction
// undone. Each is checked by what the months that paid (period row "ATIVO")
// charged and paid of each posting over May to July, and by the rows and
// totals of the month that is to make up for it: a posting is paid once,
// whatever the order of the runs.
class ReposicaoDaUltimaParcela : public ReposicaoFixture {
protected:
    void roda(const char* mes, Processamento tipo = Processamento::Atualizar) {
        const folha::RelatorioFolha r = FolhaFixture::roda(mes, "2019", tipo);
        ASSERT_EQ(r.desfecho, Desfecho::Concluido) << mes << ' ' << qPrintable(r.mensagem);
    }
    // Salary 3.000,00 with INSS. April charges loan 751 (250,00) at 2/10 and
    // loan 752 (80,00) at 3/4; May also pays 300 (500,00), typed as a posting
    // of that month alone (1 of 1), and `extraDeMaio` when given. May is
    // generated from April and run; June from May, and July from June when
    // `comJulho`. So May charges 751 3/10 and 752 4/4, its last, and pays
    // 300; June charges 751 4/10; July 751 5/10.
    void quatroMeses(bool comJulho, const std::function<void()>& extraDeMaio = {}) {
        abrilAte("07");
        lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
        lancamento(kId, "04", "2019", "752", "N", "D", "80", 3, 4);
        roda("04");
        roda("05", Processamento::Mensal);
        lancamento(kId, "05", "2019", "300", "N", "C", "500", 1, 1);
        if (extraDeMaio) extraDeMaio();
        roda("05");
        roda("06", Processamento::Mensal);
        if (comJulho) roda("07", Processamento::Mensal);
    }
    std::string totaisDe(const char* mes) { return totais(kId, mes, "2019").toStdString(); }
};

// June is closed, and then a leave over May is typed and May run again: May
// charges and pays nothing. Closed June charged 250,00 of 751 (as 4/10) but
// held neither 752 4/4 nor 300 1/1, which its generation did not carry
// because May had charged and paid them. Nothing pays them but July: over
// May to July, 751 is charged twice (June and July, July at 4/10), 752 once
// (80,00, at 4/4 in July) and 300 is paid once (500,00 in July). July:
// 3.500,00 gross, 660,00 of deductions (250,00 + 80,00 + INSS 330,00),
// 2.840,00 net.
// The fault this guards against: July takes June as charging everything June
// would hold had it been calculated again: it holds 751 4/10 alone, the
// lender is never paid 752's last 80,00 and the employee never gets his
// 500,00, though May's run told the clerk that June charges them and not to
// use a complementary payroll.
TEST_F(ReposicaoDaUltimaParcela, AClosedMonthDoesNotStandForRowsItNeverHeld) {
    for (const bool julhoAntes : {true, false}) {
        SCOPED_TRACE(julhoAntes ? "July generated before the leave" : "July generated after it");
        limpa();
        quatroMeses(julhoAntes);
        fecha("06");
        licencaEmMaio();
        roda("05");
        roda("07", julhoAntes ? Processamento::Atualizar : Processamento::Mensal);
        roda("07");
        EXPECT_EQ(digitados("07"), "300|500.00|1|1; 751|250.00|4|10; 752|80.00|4|4");
        EXPECT_EQ(totaisDe("07"), "3500.00|660.00|2840.00|ATIVO");
        EXPECT_EQ(pagoDeMaioAJulho(), "300|500.00; 751|500.00; 752|80.00");
    }
}

// A posting of one month of a system event typed by hand (the thirteenth,
// 200, 1.000,00, 1 of 1) is carried like any other: June generated after a
// leave over May was typed holds it and pays it. Typed after June was
// generated, June's run must give it back as well, with 300, 751 3/10 and
// 752 4/4: June 4.500,00 gross (salary, 300 and the thirteenth), 740,00 of
// deductions (751 250,00, 752 80,00, INSS 330,00 and the thirteenth's own
// INSS 80,00), 3.760,00 net, both ways.
// The fault this guards against: the generation records nothing of a system
// event it did not carry after May paid it, so June never gives the 1.000,00
// back, though May's run named "200 1/1" among what June pays.
TEST_F(ReposicaoDaUltimaParcela, ATypedPostingOfASystemEventComesBackInEitherOrder) {
    const auto decimo = [this] { lancamento(kId, "05", "2019", "200", "N", "C", "1000", 1, 1); };
    for (const bool tarde : {false, true}) {
        SCOPED_TRACE(tarde ? "the leave typed after June was generated" : "June generated after the leave");
        limpa();
        if (tarde) {
            quatroMeses(false, decimo);
            licencaEmMaio();
            roda("05");
            roda("06");
        } else {
            quatroMeses(false, [&] {
                decimo();
                licencaEmMaio();
            });
        }
        EXPECT_EQ(totaisDe("05"), "0.00|0.00|0.00|SUSTADO");
        EXPECT_EQ(digitados("06"), "200|1000.00|1|1; 300|500.00|1|1; 751|250.00|3|10; 752|80.00|4|4");
        EXPECT_EQ(totaisDe("06"), "4500.00|740.00|3760.00|ATIVO");
    }
}

// The leave over May is typed, May, June and July run (June charges 751
// 3/10 and 752 4/4 and pays 300; July 751 4/10), and June is closed. The
// leave was a mistake: it is removed, and May and July are run again. May
// pays and charges its own rows once more. Over May to July, 300 is to be
// paid once (500,00) and 752 charged once (80,00), as before the leave; 751
// three times, July at 5/10.
// The fault this guards against: May pays 300 and charges 752 4/4 again
// beside closed June: 1.000,00 paid and 160,00 charged, and the runs only
// name June as keeping "300 1/1 quitada; 752 4/4 quitada".
TEST_F(ReposicaoDaUltimaParcela, UndoneAfterTheLaterMonthWasClosedTheRowsGivenBackArePaidOnce) {
    quatroMeses(true);
    licencaEmMaio();
    for (const char* m : {"05", "06", "07"}) roda(m);
    ASSERT_EQ(digitados("06"), "300|500.00|1|1; 751|250.00|3|10; 752|80.00|4|4");
    ASSERT_EQ(totaisDe("06"), "3500.00|660.00|2840.00|ATIVO");
    fecha("06");
    exec(L("DELETE FROM SUSTADO"));
    roda("05");
    roda("07");
    EXPECT_EQ(digitados("07"), "751|250.00|5|10");
    EXPECT_EQ(pagoDeMaioAJulho(), "300|500.00; 751|750.00; 752|80.00");
}

// The clerk renumbers July's 751 to 6/10 (the lender was paid one
// instalment directly). A leave over May typed and removed again, each time
// followed by the runs of May, June and July in order, leaves July's row as
// he left it: 6/10, as it is after the leave.
// The fault this guards against: the leave drops July's record of 751 (a row
// changed since), and its removal makes June write a new one from July's row
// as it stands; July's run then takes 751 back to 5/10, one instalment more
// for the lender, and names it as brought back.
TEST_F(ReposicaoDaUltimaParcela, AnInstalmentTheClerkRenumberedInALaterMonthStaysAsHeLeftIt) {
    quatroMeses(true);
    exec(L("UPDATE FINANCEIRO SET I_PRAZO = 6 WHERE IDSERVIDOR = ? AND MES = '07' AND IDEVENTO = '751'"), {L(kId)});
    licencaEmMaio();
    for (const char* m : {"05", "06", "07"}) roda(m);
    ASSERT_EQ(digitados("06"), "300|500.00|1|1; 751|250.00|3|10; 752|80.00|4|4");
    ASSERT_EQ(digitados("07"), "751|250.00|6|10");
    exec(L("DELETE FROM SUSTADO"));
    roda("05");
    roda("06");
    const folha::RelatorioFolha julho = FolhaFixture::roda("07", "2019");
    EXPECT_TRUE(julho.trazidos.isEmpty()) << qPrintable(julho.avisos());
    EXPECT_EQ(digitados("06"), "751|250.00|4|10");
    EXPECT_EQ(digitados("07"), "751|250.00|6|10");
}

// Loan 752 (80,00) stands at 3/4 in April beside a permanent row 114, and
// nothing else of his goes in instalments; May charges 752 4/4, its last, so
// June and July are generated without it. A leave over May and June is
// typed late: May's run names June, and June's run gives 752 4/4 back. June
// not worked either, July is to charge it, so June's run must name July
// among the months to calculate next, as the clerk runs only those.
// The fault this guards against: July held no record of him when June's run
// began, so June's run names no later month (only that July charges 752 4/4):
// a clerk who closes July without running it again leaves the lender's last
// 80,00 uncharged.
TEST_F(ReposicaoDaUltimaParcela, TheRunNamesALaterMonthWhoseOnlyRowToTakeBackIsALastInstalment) {
    abrilAte("07");
    lancamento(kId, "04", "2019", "752", "N", "D", "80", 3, 4);
    lancamento(kId, "04", "2019", "114", "N", "C", "114.26");
    roda("04");
    for (const char* m : {"05", "06", "07"}) roda(m, Processamento::Mensal);
    exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES"
           " (?, '01', '2019-05-01', '2019-07-01')"),
         {L(kId)});
    roda("05");
    const folha::RelatorioFolha junho = FolhaFixture::roda("06", "2019");
    ASSERT_EQ(junho.trazidos.join(u';').toStdString(), "00000005 (752 4/4)") << qPrintable(junho.avisos());
    EXPECT_EQ(junho.posteriores.join(u';').toStdString(), "07/2019 (00000005)") << qPrintable(junho.avisos());
    roda("07");
    EXPECT_EQ(digitados("07"), "114|114.26|999|999; 752|80.00|4|4");
}

// ---------------------------------------------------------------- past closed months in a row

// A correction that reaches past closed months in a row: April made not worked
// (a leave typed late) or worked again (the leave removed) once May, June and
// perhaps July were closed. The clerk runs April and then each month its run
// names; each case is checked by what the months that paid (period row
// "ATIVO") charged and paid of each posting from April on, and by the open
// month's rows: each instalment charged once, a posting of one month paid
// once, the permanent row in every month that pays.
//
// What a correction past closed months in a row may take for its own: a month
// made worked again that leaves out an instalment the closed months after it
// charged, and an open month that gives up a row because a closed month
// further back recorded the event as paid off. Each case is checked by what
// the months that paid (period row "ATIVO") charged of each posting from April
// on, and by the open month's rows.
class ReposicaoAposFechadas : public ReposicaoFixture {
protected:
    void licencaEmAbril() {
        exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES"
               " (?, '01', '2019-04-01', '2019-05-01')"),
             {L(kId)});
    }
    // Salary 3.000,00 with INSS. April holds loan 751 (250,00) at 2/10, loan
    // 752 (80,00) at 3/4, the permanent row 114 (114,26) and, with
    // `comPostagem`, 300 (500,00) typed as a posting of April alone (1 of 1).
    // Periods May to `ultimo` are each generated from the month before.
    void abril(const char* ultimo, bool comPostagem) {
        abrilAte(ultimo);
        lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
        lancamento(kId, "04", "2019", "752", "N", "D", "80", 3, 4);
        lancamento(kId, "04", "2019", "114", "N", "C", "114.26");
        if (comPostagem) lancamento(kId, "04", "2019", "300", "N", "C", "500", 1, 1);
    }
    void licenca(const char* movimento, const char* de, const char* ate) {
        exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES (?, ?, ?, ?)"),
             {L(kId), L(movimento), QDate::fromString(L(de), Qt::ISODate), QDate::fromString(L(ate), Qt::ISODate)});
    }
};

struct CasoDesfeito {
    const char* nome;
    const char* aberto;        // the open month after the closed ones
    bool abertoAntes;          // generated before the leave was typed, or after April's run
    std::string corrigido;     // the open month's rows with the leave
    std::string desfeito;      // and once it is removed: as before the leave
    std::string pagoDesfeito;  // from April on, once it is removed
};

// A leave over April typed late, with May and June (and July) closed: the
// open month after them takes what the closed months never held in April's
// place, 752 4/4 and 300 1/1, and one step less of 751. The leave was a
// mistake: removed, April charges 751 2/10 and 752 3/4 and pays 300 again,
// and closed May charged 752 4/4, so the open month must give 752 and 300 up
// and take 751 one step on. Over April to the open month, 300 is paid once
// (500,00), 752 charged twice (3/4 and 4/4, 160,00), 751 once a month.
// The fault this guards against: the open month keeps what it took: with two
// closed months 300 1/1 (paid again, 1.000,00 in all); with three, 300 1/1
// and 752 4/4 (240,00 of a loan of which 160,00 was left). Its records reach
// back one month only, and the month before it, generated from a closed month
// that held neither, recorded nothing of them.
TEST_F(ReposicaoAposFechadas, UndonePastClosedMonthsInARowTheOpenMonthGivesUpWhatItTookInTheirPlace) {
    const CasoDesfeito casos[] = {
        {"two closed, July generated before", "07", true, "114 999/999; 300 1/1; 751 4/10; 752 4/4",
         "114 999/999; 751 5/10", "114|4|457.04; 300|1|500.00; 751|4|1000.00; 752|2|160.00"},
        {"two closed, July generated after", "07", false, "114 999/999; 300 1/1; 751 4/10; 752 4/4",
         "114 999/999; 751 5/10", "114|4|457.04; 300|1|500.00; 751|4|1000.00; 752|2|160.00"},
        {"three closed, August generated before", "08", true, "114 999/999; 300 1/1; 751 5/10; 752 4/4",
         "114 999/999; 751 6/10", "114|5|571.30; 300|1|500.00; 751|5|1250.00; 752|2|160.00"},
        {"three closed, August generated after", "08", false, "114 999/999; 300 1/1; 751 5/10; 752 4/4",
         "114 999/999; 751 6/10", "114|5|571.30; 300|1|500.00; 751|5|1250.00; 752|2|160.00"},
    };
    for (const CasoDesfeito& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        const QString aberto = L(c.aberto);
        abril(c.aberto, true);
        calculaMes(L("04"));
        QStringList fechados;
        for (const char* m : {"05", "06", "07"})
            if (QLatin1String(m) < QLatin1String(c.aberto)) fechados << L(m);
        for (const QString& m : fechados) calculaMes(m, Processamento::Mensal);
        if (c.abertoAntes) calculaMes(aberto, Processamento::Mensal);
        for (const QString& m : fechados) fecha(qPrintable(m));

        licencaEmAbril();
        segueOsNomesDeAbril();
        if (!c.abertoAntes) calculaMes(aberto, Processamento::Mensal);
        ASSERT_EQ(parcelasDe(aberto), c.corrigido);

        exec(L("DELETE FROM SUSTADO"));
        segueOsNomesDeAbril();
        EXPECT_EQ(parcelasDe(aberto), c.desfeito);
        EXPECT_EQ(pagoDesdeAbril(), c.pagoDesfeito);
    }
}

// A leave over April typed before May was generated: April charges nothing,
// May carries 751 2/10 and 752 3/4 and charges them, June 751 3/10 and 752
// 4/4, its last; July 751 4/10. May and June are closed. The leave was a
// mistake: removed, April is worked after all. Closed May and June have
// charged 752's two instalments left (3/4 and 4/4), so April must leave 752
// out, as it leaves out what one closed month paid in its place: over April
// to July, 752 charged twice (160,00), 751 four times, July at 5/10, 114
// paid every month, whether July was generated before the correction or
// after it.
// The fault this guards against: April charges 752 3/4 again: 240,00 over
// April to June, one instalment more than the lender is owed. Only a closed
// month holding the row at April's own instalment is looked at, and June
// charged its last at 4/4.
TEST_F(ReposicaoAposFechadas, WorkedAgainPastClosedMonthsInARowAnInstalmentIsChargedOnce) {
    for (const bool julhoAntes : {true, false}) {
        SCOPED_TRACE(julhoAntes ? "July generated before the correction" : "July generated after it");
        limpa();
        abril("07", false);
        licencaEmAbril();
        calculaMes(L("04"));
        calculaMes(L("05"), Processamento::Mensal);
        calculaMes(L("06"), Processamento::Mensal);
        if (julhoAntes) calculaMes(L("07"), Processamento::Mensal);
        ASSERT_EQ(parcelasDe(L("06")), "114 999/999; 751 3/10; 752 4/4");
        fecha("05");
        fecha("06");

        exec(L("DELETE FROM SUSTADO"));
        segueOsNomesDeAbril();
        if (!julhoAntes) calculaMes(L("07"), Processamento::Mensal);
        EXPECT_EQ(parcelasDe(L("07")), "114 999/999; 751 5/10");
        EXPECT_EQ(pagoDesdeAbril(), "114|4|457.04; 751|4|1000.00; 752|2|160.00");
    }
}

// A leave over April typed late with May (and June) closed: the open month
// after them takes 300 1/1 and 752 4/4 in their place. The employee settles
// both with the lender and the payer himself, so the clerk deletes the two
// rows from the open month. Every later run of it leaves them deleted, and
// once the leave is removed again April pays and charges its own, the open
// month takes 751 one step on and nothing else: over April on, 300 paid
// once, 752 charged twice (3/4 and 4/4), 751 once a month.
// The fault this guards against: the first run after the deletion dropped
// the month's record of the two rows, and the next run, finding the closed
// month standing corrected with rows this month held no record of, brought
// them back unnamed.
TEST_F(ReposicaoAposFechadas, RowsTheClerkDeletedFromTheOpenMonthStayDeleted) {
    const struct {
        const char* aberto;
        std::string desfeito, pago;
    } casos[] = {
        {"06", "751 4/10", "300|1|500.00; 751|3|750.00; 752|2|160.00"},
        {"07", "751 5/10", "300|1|500.00; 751|4|1000.00; 752|2|160.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aberto);
        limpa();
        abrilAte(c.aberto);
        lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
        lancamento(kId, "04", "2019", "752", "N", "D", "80", 3, 4);
        lancamento(kId, "04", "2019", "300", "N", "C", "500", 1, 1);
        calculaMes(L("04"));
        for (const char* m : {"05", "06", "07"})
            if (QByteArray(m) <= QByteArray(c.aberto)) calculaMes(L(m), Processamento::Mensal);
        for (const char* m : {"05", "06"})
            if (QByteArray(m) < QByteArray(c.aberto)) fecha(m);
        licencaEmAbril();
        segueOsNomesDeAbril();
        ASSERT_NE(parcelasDe(c.aberto).find("300 1/1"), std::string::npos);

        exec(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND IDEVENTO IN ('300', '752')"),
             {L(kId), L(c.aberto)});
        for (int vez = 0; vez < 2; ++vez) {
            const folha::RelatorioFolha r = calculaMes(L(c.aberto));
            EXPECT_TRUE(r.trazidos.isEmpty()) << vez << ' ' << qPrintable(r.trazidos.join(L("; ")));
            EXPECT_EQ(parcelasDe(c.aberto).find("300"), std::string::npos) << vez;
            EXPECT_EQ(parcelasDe(c.aberto).find("752"), std::string::npos) << vez;
        }

        exec(L("DELETE FROM SUSTADO"));
        segueOsNomesDeAbril();
        EXPECT_EQ(parcelasDe(c.aberto), c.desfeito);
        EXPECT_EQ(pagoDesdeAbril(), c.pago);
    }
}

// Loan 752 (80,00) charges its last instalment, 4/4, in April: May records
// it as not carried. The employee renews it with the lender, and the clerk
// types the new loan into June under the same event, at 1/5; July is
// generated from June and carries 2/5. The employee then pays June's
// instalment at the lender's counter, so the clerk deletes June's row by hand
// and closes May and June. July's next run must leave 752 2/5 as generated:
// a row deleted by hand in a closed month does not reach the month after it.
// Over April to July, 752 is charged twice (4/4 of the old loan, 2/5 of the
// new one), and July holds 2/5 for August to carry on.
// The fault: July's run walks back past June, which holds no row nor record
// of 752, to May's record of the old loan paid off, takes the new loan for
// it, and deletes July's 752 as "752 2/5 quitada": instalments 2 to 5 of the
// new loan are never charged.
TEST_F(ReposicaoAposFechadas, ALoanRenewedUnderTheSameEventAndDeletedByHandInAClosedMonthStaysInTheOpenOne) {
    for (const bool junhoDeNovo : {true, false}) {
        SCOPED_TRACE(junhoDeNovo ? "June run again after the deletion" : "June closed as the clerk left it");
        limpa();
        abrilAte("07");
        lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
        lancamento(kId, "04", "2019", "752", "N", "D", "80", 4, 4);
        lancamento(kId, "04", "2019", "114", "N", "C", "114.26");
        calculaMes(L("04"));
        calculaMes(L("05"), Processamento::Mensal);
        calculaMes(L("06"), Processamento::Mensal);
        lancamento(kId, "06", "2019", "752", "N", "D", "80", 1, 5);
        calculaMes(L("06"));
        calculaMes(L("07"), Processamento::Mensal);
        ASSERT_EQ(parcelasDe("07"), "114 999/999; 751 5/10; 752 2/5");

        exec(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = '06' AND ANO = '2019' AND IDEVENTO = '752'"),
             {L(kId)});
        if (junhoDeNovo) calculaMes(L("06"));
        fecha("05");
        fecha("06");
        calculaMes(L("07"));
        EXPECT_EQ(parcelasDe("07"), "114 999/999; 751 5/10; 752 2/5");
        EXPECT_EQ(pagoDesdeAbril(), "114|4|457.04; 751|4|1000.00; 752|2|160.00");
    }
}

// A leave over April typed before May was generated: May carries 751 2/10
// and 752 3/4 and charges them. A leave over June too: June charges nothing,
// so July carries 752 4/4 again and charges it, its last; August, open,
// carries on from July. May, June and July are closed. The leave over April
// was a mistake: removed, April is worked after all. Closed May and July have
// charged 752's two instalments left (3/4 and 4/4), so April must leave 752
// out, as it does when the closed months charged them in a row: over April
// to August, 752 charged twice (160,00), 751 four times with August at 5/10,
// whether August was generated before the correction or after it.
// The fault: the closed months are followed only through months that paid
// him, and June did not; April charges 752 3/4 again: 240,00 of a loan of
// which 160,00 was left.
TEST_F(ReposicaoAposFechadas, WorkedAgainPastAClosedMonthNotWorkedTheLastInstalmentsAreChargedOnce) {
    for (const bool agostoAntes : {true, false}) {
        SCOPED_TRACE(agostoAntes ? "August generated before the correction" : "August generated after it");
        limpa();
        abrilAte("08");
        lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
        lancamento(kId, "04", "2019", "752", "N", "D", "80", 3, 4);
        lancamento(kId, "04", "2019", "114", "N", "C", "114.26");
        licenca("01", "2019-04-01", "2019-05-01");
        licenca("02", "2019-06-01", "2019-07-01");
        calculaMes(L("04"));
        calculaMes(L("05"), Processamento::Mensal);
        calculaMes(L("06"), Processamento::Mensal);
        calculaMes(L("07"), Processamento::Mensal);
        if (agostoAntes) calculaMes(L("08"), Processamento::Mensal);
        ASSERT_EQ(parcelasDe("07"), "114 999/999; 751 3/10; 752 4/4");
        ASSERT_EQ(pagoDesdeAbril(), agostoAntes ? "114|3|342.78; 751|3|750.00; 752|2|160.00"
                                                : "114|2|228.52; 751|2|500.00; 752|2|160.00");
        fecha("05");
        fecha("06");
        fecha("07");

        exec(L("DELETE FROM SUSTADO WHERE D_AFASTAMENTO = ?"), {QDate(2019, 4, 1)});
        segueOsNomesDeAbril();
        if (!agostoAntes) calculaMes(L("08"), Processamento::Mensal);
        EXPECT_EQ(parcelasDe("08"), "114 999/999; 751 5/10");
        EXPECT_EQ(pagoDesdeAbril(), "114|4|457.04; 751|4|1000.00; 752|2|160.00");
    }
}

}  // namespace

}  // namespace test_Reposicao
