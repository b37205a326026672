// Which calculator the toolbar starts: only from the system's program folders
// (or the one the setting names), by absolute path, in the preferred order.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/Calculadora.h"

namespace test_Calculadora {

namespace {

// Makes a small script that stands in for an installed program. The permissions are set as a
// whole, so with executavel false the owner may read and write it but not run it. A failed ASSERT
// here leaves only this helper; the calling test goes on.
void programa(const QString& pasta, const QString& nome, bool executavel = true) {
    QDir().mkpath(pasta);
    QFile f(QDir(pasta).filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    QFile::Permissions p = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (executavel) p |= QFileDevice::ExeOwner;
    f.setPermissions(p);
}

// The steps build on each other in the same two folders, so each expectation depends on the
// programs added before it.
TEST(Calculadora, PreferredOrderAcrossTheSystemFolders) {
    QTemporaryDir dir;
    const QString a = dir.filePath("usr/local/bin");
    const QString b = dir.filePath("usr/bin");
    QDir().mkpath(a);
    QDir().mkpath(b);
    const QStringList pastas{a, b};

    EXPECT_EQ(calculadora::Localiza({}, pastas), "") << "none installed";
    programa(b, "xcalc");
    EXPECT_EQ(calculadora::Localiza({}, pastas), QDir(b).filePath("xcalc"));
    programa(a, "galculator");
    EXPECT_EQ(calculadora::Localiza({}, pastas), QDir(a).filePath("galculator"));
    programa(a, "kcalc", false);
    EXPECT_EQ(calculadora::Localiza({}, pastas), QDir(a).filePath("galculator"))
        << "a file that cannot be run is no calculator";
    // The order of the programs outranks the order of the folders: this one lies in the second
    // folder and still wins over galculator in the first.
    programa(b, "gnome-calculator");
    EXPECT_EQ(calculadora::Localiza({}, pastas), QDir(b).filePath("gnome-calculator")) << "the first known one wins";
}

TEST(Calculadora, SettingNamesAnotherByPathOrByName) {
    QTemporaryDir dir;
    const QString bin = dir.filePath("bin");
    programa(bin, "xcalc");
    programa(bin, "speedcrunch");
    // Kept outside the searched folders, so it can be reached only through its full path.
    programa(dir.filePath("outra"), "minha-calc");
    const QStringList pastas{bin};

    // A full path is taken as it stands, even outside pastas, while a bare name is looked for
    // inside them. The xcalc made above is what the fallbacks below land on.
    EXPECT_EQ(calculadora::Localiza(dir.filePath("outra/minha-calc"), pastas), dir.filePath("outra/minha-calc"));
    EXPECT_EQ(calculadora::Localiza("speedcrunch", pastas), QDir(bin).filePath("speedcrunch"));
    // Not there: the known ones are looked for as usual.
    EXPECT_EQ(calculadora::Localiza(dir.filePath("nada/calc"), pastas), QDir(bin).filePath("xcalc"));
    EXPECT_EQ(calculadora::Localiza("nenhuma", pastas), QDir(bin).filePath("xcalc"));
    // A relative path is not looked up anywhere, least of all in the start-up folder.
    EXPECT_EQ(calculadora::Localiza("outra/minha-calc", pastas), QDir(bin).filePath("xcalc"));
}

TEST(Calculadora, SettingIsReadFromClientesIni) {
    QTemporaryDir dir;
    // Without a clientes.ini the answer is an empty text, not an error.
    EXPECT_EQ(calculadora::Configurada(dir.path()), "");
    QFile f(dir.filePath("clientes.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The key sits in the second section, with blanks around the equals sign and CRLF line ends,
    // and none of that may reach the value. The test makes no program at that path: the setting is
    // returned as written, and Localiza judges whether it can be used.
    f.write("[dados_cliente]\r\ncodigo=0\r\n[Programas]\r\nCalculadora = /opt/calc/bin/calc\r\n");
    f.close();
    EXPECT_EQ(calculadora::Configurada(dir.path()), "/opt/calc/bin/calc");
}

}  // namespace

}  // namespace test_Calculadora
