#pragma once
// Runs the independent reader of the returns (tests/statutory/leitor, a
// Python script that knows the DIRF file, the MANAD file, the MANAD
// spreadsheet and the RAIS declaration only through their published shapes)
// over bytes a writer made.
// A missing python3 is a failure, never a skip (scripts/setup.sh installs it).
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <vector>

namespace leitor_declaracoes {

struct Leitura {
    int codigo = -1;
    std::vector<QJsonObject> resumos;   // one per file
    QJsonObject resumo;                 // the first
    QString saida;
};

// Writes each of `arquivos` and runs the reader over them in `modo`, once.
inline Leitura le(const char* modo, const std::vector<QByteArray>& arquivos) {
    Leitura r;
    QTemporaryDir dir;
    QStringList args{QStringLiteral(TESSEL_SOURCE_DIR "/tests/statutory/leitor/le_declaracoes.py"), QString::fromLatin1(modo)};
    for (const QByteArray& bytes : arquivos) {
        args << dir.filePath(QStringLiteral("arquivo%1").arg(args.size()));
        QFile f(args.back());
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return r;
    }
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        r.saida = QStringLiteral("python3 is needed to read the returns back (scripts/setup.sh installs it)");
        return r;
    }
    QProcess p;
    p.start(python, args);
    if (!p.waitForFinished(60000)) return r;
    const QByteArray out = p.readAllStandardOutput();
    r.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    for (const QJsonValue& v : QJsonDocument::fromJson(out).array()) r.resumos.push_back(v.toObject());
    if (!r.resumos.empty()) r.resumo = r.resumos.front();
    r.saida = QString::fromUtf8(out + p.readAllStandardError());
    return r;
}
inline Leitura le(const char* modo, const QByteArray& bytes) { return le(modo, std::vector<QByteArray>{bytes}); }

}  // namespace leitor_declaracoes
