/*
 * Checks the texts produced by numeric masks and the colours produced by colour names, both
 * against fixed tables. The mask table is run again under several process-wide locales, since the
 * output must keep comma decimals and dot thousands in all of them. The colour tests cover values,
 * rejected names and the size of the name list.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>

#include "platform/report/Colors.h"
#include "platform/text/NumberFormat.h"

namespace test_ReportMasks {

namespace {

struct Caso {
    const char* mascara;
    // The digits first, then how many of them are decimals: Decimal(12345, 1) is 1234.5.
    // Decimal(5, 3) is 0.005, which a two-decimal mask rounds up to 0,01.
    Decimal valor;
    const char* esperado;
};

// Every mask the reports print with, independent of the machine's locale.
TEST(ReportMasks, ReportMasksGiveBrazilianTextsUnderAnyLocale) {
    const Caso casos[] = {
        {"###,###,##0.00", Decimal(12345, 1), "1.234,50"},
        {"###,###,##0.00", Decimal(0, 0), "0,00"},
        {"###,###,##0.00", Decimal(-12345, 1), "-1.234,50"},
        {"###,###,##0.00", Decimal(5, 3), "0,01"},
        {"###,###,##0.00%", Decimal(2, 0), "2,00%"},
        {"###,###,##0.0000", Decimal(12, 1), "1,2000"},
        {"Total de Folhas : ###,###,000", Decimal(5, 0), "Total de Folhas : 005"},
        {"Total de Registros : ###,###,000", Decimal(1234, 0), "Total de Registros : 1.234"},
        {"Total de Registros : ###,###,000", Decimal(0, 0), "Total de Registros : 000"},
        {"Servidores : 00000", Decimal(42, 0), "Servidores : 00042"},
        {"00", Decimal(7, 0), "07"},
        {"###,000", Decimal(1234, 0), "1.234"},
        {"000000", Decimal(-2, 0), "-000002"},
        {"000", Decimal(12, 0), "012"},
    };
    const QLocale antes;
    // The empty entry leaves the locale as the program started it, so that state is tested before
    // the others replace it.
    for (const char* local : {"", "C", "en_US.UTF-8", "de_DE.UTF-8"}) {
        if (*local) {
            std::setlocale(LC_ALL, local);
            // QLocale takes "de_DE", so the part from the dot on is cut off.
            QLocale::setDefault(QLocale(QString::fromLatin1(local).section(QLatin1Char('.'), 0, 0)));
        }
        for (const Caso& c : casos)
            EXPECT_EQ(numfmt::formatMask(c.valor, QString::fromUtf8(c.mascara)), QString::fromUtf8(c.esperado))
                << c.mascara << " " << c.valor.toString().toStdString() << " locale " << local;
    }
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(antes);
}

TEST(ReportColors, NamesConvertToTheirFixedValues) {
    const std::pair<const char*, QRgb> casos[] = {
        {"clSilver", 0xC0C0C0}, {"clWhite", 0xFFFFFF}, {"clSkyBlue", 0xA6CAF0}, {"clMoneyGreen", 0xC0DCC0},
        {"clNavy", 0x000080},   {"clGray", 0x808080},  {"clBlack", 0x000000},   {"cl3DLight", 0xE3E3E3},
        {"$00FF8000", 0x0080FF},   // $00BBGGRR
    };
    // rgb() carries the alpha in its top byte, and the mask removes it so that the plain RGB
    // values of the table compare equal.
    for (const auto& [nome, rgb] : casos)
        EXPECT_EQ(report::colorByName(QLatin1String(nome)).rgb() & 0xFFFFFF, rgb) << nome;
    // In turn: a known name with extra letters, an empty name, a number whose top byte isn't zero,
    // and a name without its prefix.
    for (const char* ruim : {"clSilverish", "", "$0100FF00", "silver"})
        EXPECT_THROW(report::colorByName(QLatin1String(ruim)), std::invalid_argument) << ruim;
}

// Every colour name the reports and the start-up state use converts.
TEST(ReportColors, EveryNameInUseIsKnown) {
    for (const char* nome : {"clSilver", "clWhite", "clSkyBlue", "clMoneyGreen", "clNavy", "clGray", "cl3DLight"})
        EXPECT_NO_THROW(report::colorByName(QLatin1String(nome))) << nome;
    // The seven names above and clBlack from the previous test make eight, so adding a colour
    // means changing this number.
    EXPECT_EQ(report::colorNames().size(), 8);
}

}  // namespace

}  // namespace test_ReportMasks
