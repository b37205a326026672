// The arithmetic of the postings on the employee form, without database or window.
#include <gtest/gtest.h>

#include "employees/Lancamentos.h"
#include "platform/text/NumberFormat.h"

namespace test_Lancamentos {

using namespace lancamento;

namespace {

Decimal d(const char* t) { return Decimal::parse(QString::fromLatin1(t)); }

TEST(Lancamentos, OvertimeBaseHourlyValuesAndTheValueOfTheHoursAsShown) {
    struct Caso {
        std::vector<LinhaBase> linhas;
        Tipo tipo;
        const char* horas;
        const char* base;
        const char* simples;
        const char* calculada;
        const char* valor;
    } casos[] = {
        {{{d("3000"), true}, {d("1800"), true}, {d("999"), false}}, Tipo::HoraExtra100, "5", "4800,00", "20,00", "40,00",
         "200,00"},
        // 10.41666... an hour, 20,83 shown: 3 hours are 62,49, not 62,50.
        {{{d("2500"), true}}, Tipo::HoraExtra100, "3", "2500,00", "10,42", "20,83", "62,49"},
        {{{d("2500"), true}}, Tipo::HoraExtra50, "2", "2500,00", "10,42", "15,63", "31,26"},
        {{{d("4800"), true}}, Tipo::HoraExtra50, "1,5", "4800,00", "20,00", "30,00", "45,00"},
        // No base event: zeros, and the hours give no value.
        {{{d("1000"), false}}, Tipo::HoraExtra100, "5", "0,00", "0,00", "0,00", "0,00"},
        {{}, Tipo::HoraExtra50, "5", "0,00", "0,00", "0,00", "0,00"},
        // No hours.
        {{{d("4800"), true}}, Tipo::HoraExtra100, "0,00", "4800,00", "20,00", "40,00", "0,00"},
    };
    for (const Caso& c : casos) {
        const HoraExtra h = horaExtra(c.linhas, c.tipo);
        EXPECT_EQ(duasCasas(h.base), QString::fromLatin1(c.base));
        EXPECT_EQ(duasCasas(h.simples), QString::fromLatin1(c.simples)) << c.base;
        EXPECT_EQ(duasCasas(h.calculada), QString::fromLatin1(c.calculada)) << c.base;
        EXPECT_EQ(valorDasHoras(duasCasas(h.calculada), QString::fromLatin1(c.horas)), QString::fromLatin1(c.valor))
            << c.base << " " << c.horas;
    }
    // The clerk may overtype the hourly value; the product takes the text. A
    // text that does not read, or passes its field, gives no value (the value
    // stays as it was and "&Lançar" names the field); a product past what an
    // amount holds is shown in full, to be refused as too large.
    const struct {
        const char *hora, *horas;
        const char* valor;   // nullptr: none
    } textos[] = {
        {"21,00", "3", "63,00"},
        {"", "3", "0,00"},
        {"-21,00", "3", "0,00"},
        {"R$ 21,00", "3", nullptr},
        {"21.00", "3", nullptr},
        {"21,00", "1 000", nullptr},
        {"10.000.000.000.000", "3", nullptr},
        {"21,00", "10.000.000.000", nullptr},
        {"9.999.999.999.999,99", "9.999.999.999", "99999999989999900000000,01"},
        {"0,01", "0,5", "0,01"},
        {"0,01", "0,4", "0,00"},
    };
    for (const auto& t : textos)
        EXPECT_EQ(valorDasHoras(QString::fromLatin1(t.hora), QString::fromLatin1(t.horas)).value_or(QStringLiteral("nenhum")),
                  t.valor ? QString::fromLatin1(t.valor) : QStringLiteral("nenhum"))
            << t.hora << " x " << t.horas;
}

TEST(Lancamentos, ReferenceTextsAndDialogNumbers) {
    struct Ref {
        const char* quantidade;
        const char* texto;   // nullptr: NULL
    } refs[] = {{"10", "10"}, {"2,5", "2,5"}, {"2,50", "2,5"}, {"0,75", "0,75"}, {"100,00", "100"},
                {"0", nullptr}, {"0,00", nullptr}};
    for (const Ref& r : refs) {
        const auto t = referencia(d(r.quantidade));
        if (r.texto) {
            EXPECT_EQ(t.value_or(QStringLiteral("NULL")), QString::fromLatin1(r.texto)) << r.quantidade;
        } else {
            EXPECT_FALSE(t.has_value()) << r.quantidade;
        }
    }

    EXPECT_EQ(prazosIniciais(Tipo::Credito).prazo, 999);
    EXPECT_EQ(prazosIniciais(Tipo::Debito).total, 999);
    EXPECT_EQ(prazosIniciais(Tipo::HoraExtra50).prazo, 1);
    EXPECT_EQ(prazosIniciais(Tipo::HoraExtra100).total, 1);

    struct Inteiro {
        const char* texto;
        int valor;   // -1: refused
    } inteiros[] = {{"999", 999}, {"1", 1}, {"1,5", -1}, {"", -1}, {"12a", -1}, {"9999999999", -1}};
    for (const Inteiro& i : inteiros) EXPECT_EQ(inteiro(QString::fromLatin1(i.texto)).value_or(-1), i.valor) << i.texto;
    EXPECT_FALSE(numfmt::parseTyped(QString()).has_value());
    EXPECT_FALSE(numfmt::parseTyped(QStringLiteral("1,2,3")).has_value());
    EXPECT_EQ(numfmt::parseTyped(QStringLiteral("150,00")).value_or(Decimal()), d("150"));
}

TEST(Lancamentos, InstalmentsWithinTheirSense) {
    struct Caso {
        int prazo, total;
        bool permanente;
        const char* mensagem;   // nullptr: accepted
        bool total_;            // the total's field is at fault
    } casos[] = {
        {1, 1, false, nullptr, false},
        {3, 5, false, nullptr, false},
        {5, 5, true, nullptr, false},
        {999, 999, true, nullptr, false},
        {999, 12, true, nullptr, false},   // the posting without end
        {99, 1, false, "Atenção, Prazo Inicial inválido: informe de 1 até 1 (Prazo Final).", false},
        {-1, 1, false, "Atenção, Prazo Inicial inválido: informe de 1 até 1 (Prazo Final).", false},
        {0, 3, true, "Atenção, Prazo Inicial inválido: informe de 1 até 3 (Prazo Final), ou 999.", false},
        {1, 0, false, "Atenção, Prazo Final inválido: informe 1 ou mais.", true},
        {1, -2, true, "Atenção, Prazo Final inválido: informe 1 ou mais, ou 999.", true},
    };
    for (const Caso& c : casos) {
        const auto r = confereParcelas(c.prazo, c.total, QStringLiteral("Prazo Inicial"), QStringLiteral("Prazo Final"),
                                       c.permanente);
        SCOPED_TRACE(QStringLiteral("%1 de %2").arg(c.prazo).arg(c.total).toStdString());
        if (!c.mensagem) {
            EXPECT_FALSE(r.has_value());
            continue;
        }
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r->total, c.total_);
    }
}

// How a posting goes: the dialog as the event's switches ask, and the
// thirteenth outside the thirteenth's payroll, which the clerk types at the
// amount a closed thirteenth's payroll names (in a complementary payroll, or
// a month's corrected to what is due). Typed above 0,00 it is his own ("N"),
// for the run to pay as typed; at 0,00 it stays the run's, and where the
// dialog opened for it alone the row is as posted without the dialog. The
// thirteenth's own payroll keeps it automatic.
TEST(Lancamentos, TheThirteenthOutsideItsOwnPayrollIsTypedAnyOtherPostingAsItsSwitchesSay) {
    struct Caso {
        const char* codigo;
        const char* automatico;
        const char* prazado;
        const char* mes;
        Tipo tipo;
        bool dialogo;
        bool soPeloDecimo;
        const char* valor;      // typed in the dialog
        const char* automatica;
        bool guarda;            // the row takes the dialog's numbers
    } casos[] = {
        {"200", "S", "N", "14", Tipo::Credito, true, true, "275,00", "N", true},
        {"200", "S", "N", "30", Tipo::Credito, true, true, "0,01", "N", true},
        {"200", "S", "N", "14", Tipo::Credito, true, true, "0,00", "S", false},
        {"200", "S", "S", "14", Tipo::Credito, true, false, "275,00", "N", true},
        {"200", "S", "S", "14", Tipo::Credito, true, false, "0,00", "S", true},
        {"200", "S", "N", "13", Tipo::Credito, false, false, "275,00", "S", false},
        {"200", "S", "S", "13", Tipo::Credito, true, false, "275,00", "S", true},
        {"200", "S", "N", "06", Tipo::Credito, true, true, "275,00", "N", true},
        {"200", "S", "N", "06", Tipo::Credito, true, true, "0,00", "S", false},
        {"200", "S", "S", "12", Tipo::Credito, true, false, "275,00", "N", true},
        // Overtime is no way to pay a thirteenth: as its switches say.
        {"200", "S", "N", "14", Tipo::HoraExtra50, false, false, "275,00", "S", false},
        // Any other automatic event, in a complementary payroll too.
        {"102", "S", "N", "14", Tipo::Credito, false, false, "275,00", "S", false},
        {"102", "S", "S", "14", Tipo::Credito, true, false, "275,00", "S", true},
        {"300", "N", "N", "14", Tipo::Credito, true, false, "275,00", "N", true},
        {"300", "N", "N", "06", Tipo::Credito, true, false, "0,00", "N", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " AUTOMATICO " + c.automatico + " PRAZADO " + c.prazado + " in " + c.mes +
                     ", " + c.valor);
        const ModoDoLancamento m =
            modoDoLancamento({QString::fromLatin1(c.automatico), QString::fromLatin1(c.prazado)},
                             QString::fromLatin1(c.codigo), QString::fromLatin1(c.mes), c.tipo);
        const Decimal valor = numfmt::parseTyped(QString::fromLatin1(c.valor)).value();
        EXPECT_EQ(m.dialogo, c.dialogo);
        EXPECT_EQ(m.soPeloDecimo, c.soPeloDecimo);
        EXPECT_EQ(m.automatica(valor), QString::fromLatin1(c.automatica));
        EXPECT_EQ(m.guardaDigitado(valor), c.guarda);
    }
}

}  // namespace

}  // namespace test_Lancamentos
