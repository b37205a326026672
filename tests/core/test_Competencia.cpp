#include <gtest/gtest.h>

#include "core/Competencia.h"
#include "platform/text/ZeroFill.h"

namespace test_Competencia {

using periodos::Competencia;

namespace {

QString t(const char* s) { return QString::fromUtf8(s); }

// The typed texts a dialog takes or refuses, the month first; a month edit
// that fills on exit hands over its filled text.
TEST(Competencia, TypedMonthAndYearAreCheckedInOnePlace) {
    using R = Competencia::Recusa;
    const struct {
        const char* mes;
        const char* ano;
        int ultimo;
        R recusa;
    } casos[] = {
        {"01", "2019", 30, R::Nenhuma}, {"12", "2019", 12, R::Nenhuma}, {"13", "2019", 30, R::Nenhuma},
        {"30", "2019", 30, R::Nenhuma}, {"13", "2019", 12, R::Mes},     {"31", "2019", 30, R::Mes},
        {"1", "2019", 30, R::Mes},      // as typed: one character
        {"00", "2019", 30, R::Mes},     {"ab", "2019", 30, R::Mes},     {"", "2019", 30, R::Mes},
        {" 1", "2019", 30, R::Mes},     {"+1", "2019", 30, R::Mes},     {"1,", "2019", 30, R::Mes},
        {"05", "19", 30, R::Ano},       {"05", "20190", 30, R::Ano},    {"05", "abcd", 30, R::Ano},
        {"05", "", 30, R::Ano},         {"ab", "19", 30, R::Mes},       // the month is told first
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Competencia::Confere(t(c.mes), t(c.ano), c.ultimo), c.recusa) << c.mes << "/" << c.ano;
        const auto p = Competencia::De(t(c.mes), t(c.ano), c.ultimo);
        EXPECT_EQ(p.has_value(), c.recusa == R::Nenhuma) << c.mes << "/" << c.ano;
        if (p) {
            EXPECT_EQ(p->comBarra(), t(c.mes) + QLatin1Char('/') + t(c.ano));
        }
    }
    // Filled first, as the month edits do on exit.
    EXPECT_EQ(Competencia::De(codes::zeroFill(t("1"), 2), t("2019"))->mes(), t("01"));
    EXPECT_FALSE(Competencia::De(codes::zeroFill(t(""), 2), t("2019")));
    EXPECT_EQ(periodos::MensagemMesValido(12), t("Atenção, favor informar mês Válido, de 01 a 12"));
    EXPECT_EQ(periodos::MensagemMesValido(30), t("Atenção, favor informar mês Válido, de 01 a 30"));
}

TEST(Competencia, TextFormsAndListCaptions) {
    const Competencia c(t("05"), t("2019"));
    EXPECT_EQ(c.comBarra(), t("05/2019"));
    EXPECT_EQ(c.mesAno(), t("052019"));
    EXPECT_EQ(c.anoMes(), t("201905"));
    EXPECT_EQ(Competencia::DeBarra(t("13/2018")), Competencia(t("13"), t("2018")));
    EXPECT_TRUE(Competencia::DeBarra(QString()).vazia());

    const struct {
        const char* mes;
        const char* legenda;
        int linha;
    } casos[] = {{"05", "05 - Maio", 4},         {"5", "05 - Maio", 4},         {"03", "03 - Março", 2},
                 {"12", "12 - Dezembro", 11},    {"13", "13 - Décimo", 12},     {"14", "14 - Complementar", 13},
                 {"30", "30 - Complementar", 29}, {"31", "", -1},              {"00", "", -1},
                 {"ab", "", -1},                 {"", "", -1}};
    for (const auto& caso : casos) {
        EXPECT_EQ(Competencia(t(caso.mes), t("2019")).legenda(), t(caso.legenda)) << caso.mes;
        EXPECT_EQ(Competencia::LinhaDaLegenda(t(caso.mes)), caso.linha) << caso.mes;
    }
    EXPECT_EQ(Competencia::Legendas().size(), periodos::kUltimoPeriodo);
}

// A period is dated on the last day of its month; one above "12" borrows the
// SEFIP competence of its row, and without one it has neither date nor days.
TEST(Competencia, DateAndDaysComeFromTheMonthOrItsSefipCompetence) {
    const struct {
        const char* mes;
        const char* ano;
        const char* mesSefip;
        const char* anoSefip;
        bool acima;
        const char* data;  // nullptr: none
        int dias;
    } casos[] = {
        {"02", "2020", "", "", false, "29/02/2020", 29},   {"02", "2019", "", "", false, "28/02/2019", 28},
        {"12", "2019", "", "", false, "31/12/2019", 31},   {"3", "2019", "", "", false, "31/03/2019", 31},
        {"13", "2019", "12", "2019", true, "31/12/2019", 31},  // SEFIP month present
        {"14", "2019", "02", "2020", true, "29/02/2020", 29},
        {"13", "2019", "", "", true, nullptr, 0},              // missing
        {"13", "2019", "00", "0000", true, nullptr, 0},        // emptied, stored as zeros
        {"13", "2019", "12", "", true, nullptr, 0},        {"13", "2019", "14", "2019", true, nullptr, 0},
        {"00", "2019", "", "", false, nullptr, 0},         {"ab", "2019", "", "", true, nullptr, 0},  // text: above "12"
        {"", "", "", "", false, nullptr, 0},
    };
    for (const auto& c : casos) {
        const Competencia p(t(c.mes), t(c.ano), t(c.mesSefip), t(c.anoSefip));
        EXPECT_EQ(p.acimaDoMensal(), c.acima) << c.mes;
        const std::optional<QDate> d = p.dataDoLancamento();
        EXPECT_EQ(d ? d->toString(QStringLiteral("dd/MM/yyyy")) : QString(), t(c.data ? c.data : "")) << c.mes;
        EXPECT_EQ(p.dias(false), c.dias) << c.mes;
        EXPECT_EQ(p.dias(true), c.dias ? 30 : 0) << c.mes;
    }
    // The guides read the SEFIP competence of any period, monthly ones included.
    const Competencia maio(t("05"), t("2019"), t("04"), t("2019"));
    ASSERT_TRUE(maio.sefip());
    EXPECT_EQ(maio.sefip()->comBarra(), t("04/2019"));
    EXPECT_EQ(maio.sefip()->ultimoDia(), QDate(2019, 4, 30));
    EXPECT_EQ(maio.dataDoLancamento(), QDate(2019, 5, 31));
    EXPECT_FALSE(Competencia(t("13"), t("2019")).sefip());
    EXPECT_TRUE(Competencia(t("13"), t("2019")).decimo());
    EXPECT_FALSE(Competencia(t("14"), t("2019")).decimo());
}

}  // namespace

}  // namespace test_Competencia
