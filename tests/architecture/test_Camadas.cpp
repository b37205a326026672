// The layers point one way: an area includes only its own headers and those of
// the areas it is built on, never one built on it, and the domain of an area
// never includes a form (a header under a ui/ folder). An include that goes up
// links only because the program links everything; the area's library no
// longer stands on its own, and the next change there makes a cycle.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <iterator>
#include <vector>

namespace test_Camadas {

namespace {

// Each area with its height: an area reaches only those strictly below it.
// Areas of the same height are built side by side and do not see each other.
struct Camada {
    const char* area;
    int altura;
};
const Camada kCamadas[] = {
    {"platform/text", 0}, {"platform/db", 1}, {"platform/dataset", 2}, {"platform/ui", 3}, {"platform/report", 4},
    {"core", 5},          {"registries", 6},  {"rules", 7},            {"employees", 8},   {"payroll", 9},
    {"reports", 10},      {"bank", 11},       {"exports", 11},         {"statutory", 12},  {"exchange", 12},
    {"imports", 12},
};

// The area of a path under src/ ("reports/forms/Holerite.h" is "reports"); empty when none.
QString areaDe(const QString& caminho) {
    for (const Camada& c : kCamadas) {
        const QString a = QLatin1String(c.area);
        if (caminho.startsWith(a + QLatin1Char('/'))) return a;
    }
    return {};
}

int alturaDe(const QString& area) {
    for (const Camada& c : kCamadas)
        if (area == QLatin1String(c.area)) return c.altura;
    return -1;
}

bool eUi(const QString& caminho) { return caminho.contains(QStringLiteral("/ui/")); }

}  // namespace

TEST(Camadas, CadaAreaIncluiSoAsDeBaixo) {
    static const QRegularExpression inclusao(QStringLiteral(R"(^\s*#\s*include\s*"([^"]+)\")"));
    const QString src = QStringLiteral(TESSEL_SOURCE_DIR "/src");
    QStringList infratores, semArea;
    int lidos = 0;
    QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QString relativo = caminho.mid(src.size() + 1);
        const QString area = areaDe(relativo);
        if (area.isEmpty()) {
            semArea << relativo;
            continue;
        }
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        ++lidos;
        const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < linhas.size(); ++i) {
            const QRegularExpressionMatch m = inclusao.match(linhas[i]);
            if (!m.hasMatch()) continue;
            const QString incluido = m.captured(1);
            const QString outra = areaDe(incluido);
            if (outra.isEmpty()) continue;  // a header beside the file, or a library's
            const bool sobe = outra != area && alturaDe(outra) >= alturaDe(area);
            const bool formaNoDominio = !eUi(relativo) && eUi(incluido);
            if (sobe || formaNoDominio)
                infratores << QStringLiteral("%1:%2: %3").arg(relativo).arg(i + 1).arg(linhas[i].trimmed());
        }
    }
    EXPECT_GT(lidos, 500) << "the sources were not found under " << src.toStdString();
    EXPECT_TRUE(semArea.isEmpty()) << "files outside every area of the table:\n"
                                   << semArea.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(infratores.isEmpty()) << "includes that go up a layer or reach a form from the domain:\n"
                                      << infratores.join(QLatin1Char('\n')).toStdString();
}

// The libraries say the same: an area's library, and its forms' library, link
// only libraries of the areas below it (src/CMakeLists.txt). A link upwards is
// a cycle between static libraries, which only the order of the program's link
// line resolves.
TEST(Camadas, CadaBibliotecaLigaSoAsDeBaixo) {
    QFile f(QStringLiteral(TESSEL_SOURCE_DIR "/src/CMakeLists.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    static const QRegularExpression biblioteca(QStringLiteral(R"(^\s*tessel_(?:area|ui_library)\(([\w]+)\s+([\w/]+)([^)]*)\))"));
    struct Alvo {
        QString nome, area;
        QStringList dependencias;
    };
    static const QRegularExpression espacos(QStringLiteral("\\s+"));
    std::vector<Alvo> alvos;
    QHash<QString, QString> areaDoAlvo;
    for (const QString& linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = biblioteca.match(linha);
        if (!m.hasMatch()) continue;
        const QString nome = m.captured(1), dir = areaDe(m.captured(2) + QLatin1Char('/'));
        ASSERT_FALSE(dir.isEmpty()) << "a library outside every area: " << linha.toStdString();
        areaDoAlvo.insert(nome, dir);
        areaDoAlvo.insert(nome + QStringLiteral("_ui"), dir);
        alvos.push_back({nome, dir, m.captured(3).split(espacos, Qt::SkipEmptyParts)});
    }
    EXPECT_GE(alvos.size(), std::size(kCamadas)) << "the areas' libraries were not found";
    QStringList infratores;
    for (const Alvo& a : alvos) {
        QString quem = a.nome;
        for (const QString& d : a.dependencias) {
            if (d == QLatin1String("UI_DEPS")) quem = a.nome + QStringLiteral("_ui");
            const QString outra = areaDoAlvo.value(d);
            if (outra.isEmpty()) continue;  // DEPS, UI_DEPS, Qt's and the system's libraries
            if (outra != a.area && alturaDe(outra) >= alturaDe(a.area)) infratores << quem + QStringLiteral(" -> ") + d;
        }
    }
    EXPECT_TRUE(infratores.isEmpty()) << "libraries that link one above them:\n"
                                      << infratores.join(QLatin1Char('\n')).toStdString();
}

}  // namespace test_Camadas
