// The main window's texts: caption, header labels and the two status bars.
#include <gtest/gtest.h>

#include "core/TextosPrincipal.h"

namespace test_TextosPrincipal {

namespace {

using namespace principal;

TEST(TextosPrincipal, ModeLabelLooksAtNetworkFirst) {
    struct Caso {
        bool rede, online;
        const char* texto;
    };
    // With both switches on the network wins, so the order of the tests inside TextoModo matters;
    // with both off the label is empty, not a word for local use.
    const Caso casos[] = {{false, false, ""}, {true, false, "rede"}, {false, true, "on-line"}, {true, true, "rede"}};
    for (const Caso& c : casos) EXPECT_EQ(TextoModo(c.rede, c.online), QString::fromUtf8(c.texto));
}

TEST(TextosPrincipal, CaptionAndHeaderLabels) {
    EXPECT_EQ(TituloJanela("Orvela Folha de Pagamento - 2019", "CÂMARA MUNICIPAL"),
              "Orvela Folha de Pagamento - 2019 | CÂMARA MUNICIPAL");
    // The period is appended to a caption that is already built, with month and year joined by a
    // slash: "A | B" with 13 and 2018 gives "A | B - 13/2018".
    EXPECT_EQ(TituloComPeriodo("A | B", "13", "2018"), "A | B - 13/2018");
    EXPECT_EQ(TextoLabelEmpresa("03", "2019", "12.345.678/0001-90", "0007"), "| Folha : 03 / 2019 | 12.345.678/0001-90 | 0007 |");
    // Before the login the period is still empty.
    EXPECT_EQ(TextoLabelEmpresa("", "", "12.345.678/0001-90", "0007"), "| Folha :  /  | 12.345.678/0001-90 | 0007 |");
    EXPECT_EQ(TextoLabelEmpresa2("CÂMARA MUNICIPAL"), "| CÂMARA MUNICIPAL |");
}

TEST(TextosPrincipal, OrganisationPanelForEachMode) {
    struct Caso {
        const char* codigo;
        bool rede, online;
        const char* texto;
    };
    // An empty code takes its dash along, so the text goes straight to the CNPJ. The network form
    // keeps the period after the mode, while the on-line form ends at the mode and shows no
    // period.
    const Caso casos[] = {
        {"01", false, false, "Órgão : 01 - 12.345.678/0001-90 CÂMARA - 03/2019"},
        {"", false, false, "Órgão : 12.345.678/0001-90 CÂMARA - 03/2019"},
        {"01", true, false, "Órgão : 01 - 12.345.678/0001-90 CÂMARA  -  Rede - 03/2019"},
        {"01", false, true, "Órgão : 01 - 12.345.678/0001-90 CÂMARA  -  ON-LINE"},
        {"", false, true, "Órgão : 12.345.678/0001-90 CÂMARA  -  ON-LINE"},
        // Both switches: the connection is online, the panel says network.
        {"01", true, true, "Órgão : 01 - 12.345.678/0001-90 CÂMARA  -  Rede - 03/2019"},
    };
    for (const Caso& c : casos) {
        const DadosOrgao o{QString::fromUtf8(c.codigo), "12.345.678/0001-90", "CÂMARA"};
        EXPECT_EQ(TextoStatusEmpresa(o, c.rede, c.online, "03", "2019"), QString::fromUtf8(c.texto)) << c.texto;
    }
}

TEST(TextosPrincipal, ClockOnTheTwentyFourHourDialWithLocaleNames) {
    // The locale is given outright, so the expected names do not hang on the settings of the
    // machine running the tests.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    struct Caso {
        QDateTime quando;
        const char* texto;   // blanks between the pieces aside
    };
    // The hours cover the edges of a twelve-hour clock: 15 stays 15, midnight is 00 and noon is
    // 12. Days below ten keep their zero, as in 05.
    const Caso casos[] = {
        {QDateTime(QDate(2019, 3, 5), QTime(15, 4, 5)), "Hoje é terça-feira, 05 de março de 2019 as 15:04:05"},
        {QDateTime(QDate(2019, 3, 6), QTime(0, 0, 9)), "Hoje é quarta-feira, 06 de março de 2019 as 00:00:09"},
        {QDateTime(QDate(2019, 12, 31), QTime(12, 30, 0)), "Hoje é terça-feira, 31 de dezembro de 2019 as 12:30:00"},
        {QDateTime(QDate(2020, 1, 1), QTime(11, 59, 59)), "Hoje é quarta-feira, 01 de janeiro de 2020 as 11:59:59"},
    };
    // simplified() trims the ends and turns each run of blanks into one, so the spacing TextoHoje
    // puts between its pieces is not fixed by this test.
    for (const Caso& c : casos) EXPECT_EQ(TextoHoje(c.quando, br).simplified(), QString::fromUtf8(c.texto));
    // The names follow the locale; the literals do not.
    EXPECT_EQ(TextoHoje(casos[0].quando, QLocale(QLocale::English, QLocale::UnitedStates)).simplified(),
              "Hoje é Tuesday, 05 de March de 2019 as 15:04:05");
}

TEST(TextosPrincipal, UserPanelStartsWithSystemAndUser) {
    const struct {
        const char* cpf;
        const char* inicio;
    } casos[] = {
        {"123.456.789-09", "Orvela Folha de Pagamento - 2019 | Usuário : 123.456.789-09-JOSÉ | Hoje é "},
        // The first user of a new database may have no CPF yet: no dash before the name.
        {"", "Orvela Folha de Pagamento - 2019 | Usuário : JOSÉ | Hoje é "},
    };
    for (const auto& c : casos) {
        // The hour is 9, a single digit, so the expected ending 09:01:02 also proves the zero in
        // front.
        const QString t = TextoStatusPrincipal("Orvela Folha de Pagamento - 2019", QString::fromUtf8(c.cpf), "JOSÉ",
                                               QDateTime(QDate(2019, 3, 5), QTime(9, 1, 2)),
                                               QLocale(QLocale::Portuguese, QLocale::Brazil));
        // Just the two ends are compared; the date between them is TextoHoje's matter, tested
        // above. The ending shows that nothing follows the clock.
        EXPECT_TRUE(t.startsWith(QString::fromUtf8(c.inicio))) << t.toStdString();
        EXPECT_TRUE(t.endsWith("09:01:02"));
    }
}

}  // namespace

}  // namespace test_TextosPrincipal
