// The thirteenth's payroll takes back by 205 what the year advanced of the
// thirteenth, whichever way the clerk posted 205 there: typed at 0,00, or as
// the posting dialog posts an automatic event.
#include "payroll/DecimoFixture.h"

namespace test_AdiantamentoTomadoNoDecimo {

namespace {

class AdiantamentoTomadoNoDecimo : public DecimoFixture {};

}  // namespace

// Salary 3.100,00 since 2010, INSS and income tax; April run, 13/2019
// generated from it. With nothing advanced in the year, 13/2019 pays the
// whole 3.100,00, INSS 341,00 and income tax 64,13; with 1.000,00 typed into
// April's 200, 205 takes back the 1.000,00.
// The fault: 205 posted as an automatic event (0,00, 999 of 999) was
// calculated as any event on its base, 200: it took back the whole
// thirteenth, 3.100,00, and the payroll paid nothing, with no tax, though
// nothing had been advanced.
TEST_F(AdiantamentoTomadoNoDecimo, TheAdvanceTakenBackIsTheYearsWhicheverWay205WasPosted) {
    struct Caso {
        const char* nome;
        const char* automatica;
        int prazo;
        const char* adiantado;   // typed into April's 200, or nothing
        const char* decimo;      // 13/2019's 200, 205, 998, 999
    };
    const Caso casos[] = {
        {"typed, nothing advanced", "N", 1, nullptr, "200|3100.00; 205|0.00; 998|341.00; 999|64.13"},
        {"automatic, nothing advanced", "S", 999, nullptr, "200|3100.00; 205|0.00; 998|341.00; 999|64.13"},
        {"typed, 1.000,00 advanced", "N", 1, "1000", "200|3100.00; 205|1000.00"},
        {"automatic, 1.000,00 advanced", "S", 999, "1000", "200|3100.00; 205|1000.00"},
    };
    const char* id = "00000005";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apagaTudo();
        exec(L("DELETE FROM EVENTOS_BASE WHERE IDEVENTO = '205'"));
        exec(L("DELETE FROM EVENTOS WHERE IDEVENTO = '205'"));
        adiantamento();
        plano("3100");
        servidor(id, "2010-03-01", "111.111.111-11", nullptr, "1", "S");
        periodo("04", "2019");
        mensal(id, "04", "2019", "SIT");
        if (c.adiantado) decimoDigitado(id, "04", c.adiantado);
        ASSERT_EQ(roda("04", "2019").desfecho, folha::Desfecho::Concluido);
        periodo("13", "2019", "ABERTA", "04", "2019", "12", "2019");
        ASSERT_EQ(roda("13", "2019", folha::Processamento::Decimo).desfecho, folha::Desfecho::Concluido);
        lancamento(id, "13", "2019", "205", c.automatica, "D", "0", c.prazo, c.prazo, 2);
        ASSERT_EQ(roda("13", "2019").desfecho, folha::Desfecho::Concluido);
        QStringList r;
        for (const char* e : {"200", "205", "998", "999"})
            if (const QString v = valor(id, "13", e); !v.isEmpty() && (c.adiantado == nullptr || QByteArray(e) < "998"))
                r << L(e) + L("|") + v;
        EXPECT_EQ(T(r), c.decimo) << T(eventos(id, "13", "2019"));
    }
}

}  // namespace test_AdiantamentoTomadoNoDecimo
