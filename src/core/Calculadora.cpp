/*
 * Finds the calculator program by trying the configured value first and then the known names,
 * accepting only an executable file. Configurada reads the text that Localiza takes as its first
 * argument.
 */
#include "core/Calculadora.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/text/IniFile.h"

namespace calculadora {

QStringList Conhecidas() {
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
            QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
}

QStringList PastasSistema() {
    return {QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/bin"), QStringLiteral("/bin")};
}

namespace {

bool Executavel(const QString& caminho) {
    // Folders usually carry the execute permission too, hence the file test.
    const QFileInfo f(caminho);
    return f.isFile() && f.isExecutable();
}

QString Procura(const QString& nome, const QStringList& pastas) {
    // Given an empty folder list, findExecutable would search PATH instead, so that case ends
    // here.
    if (nome.isEmpty() || pastas.isEmpty()) return {};
    // A name with a folder in it is a path, not a name to look up.
    if (nome.contains(QLatin1Char('/'))) return {};
    return QStandardPaths::findExecutable(nome, pastas);
}

}  // namespace

QString Localiza(const QString& configurada, const QStringList& pastas) {
    const QString c = configurada.trimmed();
    if (!c.isEmpty()) {
        // An absolute path is accepted even outside pastas. A relative one such as "bin/kcalc" is
        // refused by Procura, and the search goes on to the known names.
        if (QDir::isAbsolutePath(c)) {
            if (Executavel(c)) return QFileInfo(c).absoluteFilePath();
        } else if (const QString p = Procura(c, pastas); !p.isEmpty()) {
            return p;
        }
    }
    // Name order outranks folder order: gnome-calculator in /usr/bin wins over kcalc in
    // /usr/local/bin.
    for (const QString& nome : Conhecidas())
        if (const QString p = Procura(nome, pastas); !p.isEmpty()) return p;
    return {};
}

QString Configurada(const QString& pastaSistema) {
    IniFile ini;
    ini.load(QDir(pastaSistema).filePath(QStringLiteral("clientes.ini")), IniFile::Encoding::Detect);
    return ini.readString(QStringLiteral("programas"), QStringLiteral("calculadora"));
}

}  // namespace calculadora
