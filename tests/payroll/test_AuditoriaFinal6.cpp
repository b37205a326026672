// An auditor's cases, sixth round: a month not worked whose next month's
// row of the posting the clerk edited, a month deleted and generated again
// after corrections of the month before it, and a leave shortened once the
// month after it is closed. One employee: salary 3.000,00 with INSS (11 %
// of 3.000,00 = 330,00), a permanent earning 114 (114,26, 999 of 999), loan
// 751 (250,00) at 2/10 in April and 300 (500,00) typed into May as a
// posting of that month alone (1 of 1). Each case is judged by what every
// monthly payroll May to July paid him and by what the runs told the clerk,
// followed to the letter: a posting paid once by a monthly payroll or named
// once for a complementary payroll to pay, each instalment charged once or
// named as charged by no month.
#include <string>

#include "payroll/Procedimentos.h"
#include "payroll/ReposicaoFixture.h"

namespace test_AuditoriaFinal6 {

using folha::Processamento;

namespace {

class AuditoriaFinal6 : public ReposicaoFixture {
public:
    using FolhaFixture::exec;
    using FolhaFixture::lancamento;

    procedimentos::Desfecho exclui(const char* mes) {
        return procedimentos::ExcluiFolha(conexao(), L(mes), L("2019"), eventosSistema(), false, 1).desfecho;
    }
};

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
TEST_F(AuditoriaFinal6, AnEditedAmountOfThePostingTheNextMonthTookIsPutToTheClerk) {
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
TEST_F(AuditoriaFinal6, AMonthGeneratedAgainAfterCorrectionsOfItsSourcePaysEachPostingOnce) {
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
TEST_F(AuditoriaFinal6, ALeaveShortenedOnceTheNextMonthIsClosedLeavesWhatThatMonthPaid) {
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

}  // namespace

}  // namespace test_AuditoriaFinal6
