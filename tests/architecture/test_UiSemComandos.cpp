// Forms and dialogs hold no SQL of their own: every statement is prepared by
// the domain of their area, where it can be tested without a window and
// shared by the files and returns that need the same rows.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace test_UiSemComandos {

TEST(Camadas, NenhumArquivoDeUiPreparaComandos) {
    static const QRegularExpression comando(
        QStringLiteral(R"(\bdb::(Statement|Transaction)\b|\busing\s+(namespace\s+db\b|db::(Statement|Transaction)\b))"));
    const QString src = QStringLiteral(TESSEL_SOURCE_DIR "/src");
    QStringList infratores;
    int lidos = 0;
    QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QString relativo = caminho.mid(src.size() + 1);
        if (!relativo.contains(QStringLiteral("/ui/")) && !relativo.startsWith(QStringLiteral("ui/"))) continue;
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        ++lidos;
        const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < linhas.size(); ++i)
            if (comando.match(linhas[i]).hasMatch())
                infratores << QStringLiteral("%1:%2: %3").arg(relativo).arg(i + 1).arg(linhas[i].trimmed());
    }
    EXPECT_GT(lidos, 100) << "the ui folders were not found under " << src.toStdString();
    EXPECT_TRUE(infratores.isEmpty()) << "statements prepared in ui files:\n"
                                      << infratores.join(QLatin1Char('\n')).toStdString();
}

}  // namespace test_UiSemComandos
