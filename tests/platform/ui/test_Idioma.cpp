// Qt's own words and formats in Portuguese once the program installs them:
// the standard buttons of message and input boxes, the file dialog, the dates and the clock.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "platform/ui/Idioma.h"
#include "support/InicioDoPrograma.h"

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

// A file dialog after the program's start-up on a machine set to another
// language: its "Tipo" and "Data de modificação" columns in Portuguese, not
// "Folder" and "5 Dec 2019". The system locale is fixed before the application
// exists, so the case runs in this test program started again as the program
// starts, on a machine set to C.
TEST(Idioma, FileDialogKindsAndDatesInPortugueseAfterTheStartUp) {
    if (!qEnvironmentVariableIsSet(testenv::kInicioDoPrograma)) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QString::fromLatin1(testenv::kInicioDoPrograma), QStringLiteral("1"));
        ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        QProcess filho;
        filho.setProcessEnvironment(ambiente);
        filho.setProcessChannelMode(QProcess::MergedChannels);
        filho.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=Idioma.FileDialogKindsAndDatesInPortugueseAfterTheStartUp")});
        ASSERT_TRUE(filho.waitForFinished(120000));
        const QByteArray saida = filho.readAll();
        EXPECT_EQ(filho.exitCode(), 0) << saida.toStdString();
        EXPECT_TRUE(saida.contains("[  PASSED  ] 1 test")) << saida.toStdString();
        return;
    }
    // The machine's setting stays for the C library and the programs started from here.
    EXPECT_EQ(qgetenv("LC_ALL"), QByteArray("C.UTF-8"));
    ASSERT_TRUE(ui::instalaIdiomaPortugues());
    EXPECT_EQ(QLocale().name(), QStringLiteral("pt_BR"));
    EXPECT_EQ(QLocale::system().name(), QStringLiteral("pt_BR"));

    QTemporaryDir pasta;
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("Remessas")));
    QFile arquivo(pasta.filePath(QStringLiteral("CNAB240.REM")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    ASSERT_TRUE(arquivo.setFileTime(QDateTime(QDate(2019, 12, 5), QTime(10, 30)), QFileDevice::FileModificationTime));
    arquivo.close();

    QFileDialog dialogo(nullptr, QStringLiteral("Abrir"), pasta.path());
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setViewMode(QFileDialog::Detail);
    dialogo.show();
    const auto* modelo = dialogo.findChild<QFileSystemModel*>();
    ASSERT_NE(modelo, nullptr);
    auto celula = [&](const QString& nome, int coluna) {
        return modelo->index(pasta.filePath(nome), coluna).data().toString();
    };
    // The model reads the folder in a thread of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !celula(QStringLiteral("Remessas"), 2).isEmpty() && !celula(QStringLiteral("CNAB240.REM"), 3).isEmpty();
    }));
    EXPECT_EQ(celula(QStringLiteral("Remessas"), 2), QStringLiteral("Pasta"));
    EXPECT_EQ(celula(QStringLiteral("CNAB240.REM"), 3), QStringLiteral("05/12/2019 10:30"));
    dialogo.hide();
}

}  // namespace

}  // namespace test_Idioma
