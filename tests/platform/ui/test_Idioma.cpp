// Qt's own words and formats in Portuguese once the program installs them:
// the standard buttons of message and input boxes, the dates and the clock.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/Idioma.h"

namespace test_Idioma {

namespace {

QString semAtalho(QString s) { return s.remove(QLatin1Char('&')); }

TEST(Idioma, QtStandardButtonsDatesAndClockInPortuguese) {
    ASSERT_TRUE(ui::instalaIdiomaPortugues()) << "Qt's translations not found in "
                                              << ui::pastaTraducoesQt().toStdString();
    // A second call keeps the one translator.
    EXPECT_TRUE(ui::instalaIdiomaPortugues());

    QMessageBox caixa(QMessageBox::Question, QStringLiteral("T"), QStringLiteral("?"),
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(semAtalho(caixa.button(QMessageBox::Yes)->text()), QStringLiteral("Sim"));
    EXPECT_EQ(semAtalho(caixa.button(QMessageBox::No)->text()), QStringLiteral("Não"));
    EXPECT_EQ(semAtalho(caixa.button(QMessageBox::Cancel)->text()), QStringLiteral("Cancelar"));

    // The input box the program asks passwords and values with.
    QInputDialog entrada;
    entrada.setLabelText(QStringLiteral("Valor"));
    entrada.show();
    const auto* botoes = entrada.findChild<QDialogButtonBox*>();
    ASSERT_NE(botoes, nullptr);
    EXPECT_EQ(semAtalho(botoes->button(QDialogButtonBox::Cancel)->text()), QStringLiteral("Cancelar"));
    entrada.hide();

    const QLocale local;
    EXPECT_EQ(local.name(), QStringLiteral("pt_BR"));
    const QString hora = local.toString(QTime(15, 4, 5), QLocale::LongFormat);
    EXPECT_TRUE(hora.startsWith(QStringLiteral("15:04:05"))) << hora.toStdString();
    EXPECT_FALSE(hora.contains(QStringLiteral("PM"))) << hora.toStdString();
    EXPECT_EQ(local.toString(QDate(2019, 1, 31), QLocale::ShortFormat), QStringLiteral("31/01/2019"));

    QDateEdit data(QDate(2019, 1, 31));
    EXPECT_EQ(data.text(), QStringLiteral("31/01/2019"));
}

}  // namespace

}  // namespace test_Idioma
