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
