// The units of the payroll (a header with its source file) include one
// another one way only. Where two units include each other, through however
// many others, neither can be read, tested or changed without the rest of the
// ring, and the next routine moved between them lands on whichever side
// compiles. The graph is read from the source tree as it stands: a unit A
// reaches B when A.h or A.cpp includes B.h.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace test_CiclosDaFolha {

namespace {

// By unit, the units it includes, each with the first line that does
// ("Calculo.cpp:7"). A unit is its path under the folder without the extension.
using Grafo = std::map<QString, std::map<QString, QString>>;
using Componente = std::vector<QString>;

// The groups of units that reach one another (strongly connected, more than
// one unit), each sorted, in the order of their first unit.
std::vector<Componente> Ciclos(const Grafo& g) {
    std::map<QString, int> ordem, menor;
    std::vector<QString> pilha;
    std::map<QString, bool> naPilha;
    std::vector<Componente> ciclos;
    int proximo = 0;
    std::function<void(const QString&)> visita = [&](const QString& v) {
        ordem[v] = menor[v] = proximo++;
        pilha.push_back(v);
        naPilha[v] = true;
        const auto it = g.find(v);
        if (it != g.end())
            for (const auto& [w, _] : it->second) {
                if (!ordem.count(w)) {
                    visita(w);
                    menor[v] = std::min(menor[v], menor[w]);
                } else if (naPilha[w]) {
                    menor[v] = std::min(menor[v], ordem[w]);
                }
            }
        if (menor[v] != ordem[v]) return;
        Componente c;
        QString w;
        do {
            w = pilha.back();
            pilha.pop_back();
            naPilha[w] = false;
            c.push_back(w);
        } while (w != v);
        if (c.size() > 1) {
            std::sort(c.begin(), c.end());
            ciclos.push_back(c);
        }
    };
    for (const auto& [v, _] : g)
        if (!ordem.count(v)) visita(v);
    std::sort(ciclos.begin(), ciclos.end());
    return ciclos;
}

// A shortest way round from the first unit of `c` back to it, within `c`:
// the units in order, the first one again at the end.
QStringList Volta(const Grafo& g, const Componente& c) {
    const QString inicio = c.front();
    std::map<QString, QString> veioDe;
    std::deque<QString> fila{inicio};
    while (!fila.empty()) {
        const QString v = fila.front();
        fila.pop_front();
        for (const auto& [w, _] : g.at(v)) {
            if (!std::binary_search(c.begin(), c.end(), w)) continue;
            if (w == inicio) {
                QStringList volta{inicio};
                for (QString u = v; u != inicio; u = veioDe[u]) volta.insert(1, u);
                volta << inicio;
                return volta;
            }
            if (veioDe.count(w)) continue;
            veioDe[w] = v;
            fila.push_back(w);
        }
    }
    return {};
}

// Each group, a shortest way round it, and every include within it: what to break.
QString Descreve(const Grafo& g, const std::vector<Componente>& ciclos) {
    QStringList texto;
    for (const Componente& c : ciclos) {
        QStringList nomes;
        for (const QString& u : c) nomes << u;
        texto << QStringLiteral("%1 units include one another: %2").arg(c.size()).arg(nomes.join(QStringLiteral(", ")));
        const QStringList volta = Volta(g, c);
        texto << QStringLiteral("  for one: %1").arg(volta.join(QStringLiteral(" -> ")));
        texto << QStringLiteral("  the includes among them:");
        for (const QString& u : c)
            for (const auto& [w, linha] : g.at(u))
                if (std::binary_search(c.begin(), c.end(), w))
                    texto << QStringLiteral("    %1 -> %2  (%3)").arg(u, w, linha);
    }
    return texto.join(QLatin1Char('\n'));
}

// The unit graph of the files under `pasta` (src/payroll, its subfolders
// too). An include names a header from src/ ("payroll/Calculo.h") or beside
// the file; those outside the folder are not its units.
Grafo GrafoDe(const QString& src, const QString& pasta, int& arquivos) {
    static const QRegularExpression inclusao(QStringLiteral(R"(^\s*#\s*include\s*"([^"]+)\")"));
    const QString raiz = src + QLatin1Char('/') + pasta;
    const QDir dirRaiz(raiz);
    auto unidade = [&dirRaiz](const QString& caminho) {
        const QString r = dirRaiz.relativeFilePath(caminho);
        return r.left(r.lastIndexOf(QLatin1Char('.')));
    };
    Grafo g;
    QDirIterator it(raiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QString u = unidade(caminho);
        g[u];
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << caminho.toStdString();
            continue;
        }
        ++arquivos;
        const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < linhas.size(); ++i) {
            const QRegularExpressionMatch m = inclusao.match(linhas[i]);
            if (!m.hasMatch()) continue;
            const QString nome = m.captured(1);
            QString alvo = QDir::cleanPath(src + QLatin1Char('/') + nome);
            if (!QFileInfo::exists(alvo)) alvo = QDir::cleanPath(QFileInfo(caminho).path() + QLatin1Char('/') + nome);
            if (!QFileInfo::exists(alvo) || !alvo.startsWith(raiz + QLatin1Char('/'))) continue;
            const QString v = unidade(alvo);
            if (v == u) continue;
            auto& arestas = g[u];
            if (!arestas.count(v))
                arestas[v] = QStringLiteral("%1:%2").arg(dirRaiz.relativeFilePath(caminho)).arg(i + 1);
            g[v];
        }
    }
    return g;
}

// Includes that still close a cycle, and why. The check fails as soon as one
// of them no longer closes a cycle, for it to leave the list; none is ever
// added. None is left: a cycle found is a fault.
struct AindaPorQuebrar {
    const char* de;
    const char* para;
};
const std::vector<AindaPorQuebrar> kAindaPorQuebrar = {};

}  // namespace

TEST(CiclosDaFolha, NenhumaUnidadeDaFolhaIncluiUmaQueAInclui) {
    const QString src = QStringLiteral(TESSEL_SOURCE_DIR "/src");
    int arquivos = 0;
    const Grafo g = GrafoDe(src, QStringLiteral("payroll"), arquivos);
    size_t arestas = 0;
    for (const auto& [_, de] : g) arestas += de.size();
    // Read where the payroll is: its files, and its includes of one another.
    ASSERT_GT(arquivos, 60) << "the payroll's sources were not found under " << src.toStdString();
    ASSERT_GT(arestas, g.size()) << "the payroll's includes of its own headers were not read";
    const std::vector<Componente> todos = Ciclos(g);
    Grafo semAsListadas = g;
    for (const AindaPorQuebrar& a : kAindaPorQuebrar) {
        const QString de = QString::fromLatin1(a.de), para = QString::fromLatin1(a.para);
        const bool fechaUmCiclo = std::any_of(todos.begin(), todos.end(), [&](const Componente& c) {
            return std::binary_search(c.begin(), c.end(), de) && std::binary_search(c.begin(), c.end(), para);
        });
        EXPECT_TRUE(g.count(de) && g.at(de).count(para) && fechaUmCiclo)
            << a.de << " -> " << a.para << " no longer closes a cycle: take it off kAindaPorQuebrar";
        if (semAsListadas.count(de)) semAsListadas[de].erase(para);
    }
    const std::vector<Componente> ciclos = Ciclos(semAsListadas);
    EXPECT_TRUE(ciclos.empty()) << "units of src/payroll in a cycle of includes: give a shared type a header of its "
                                   "own, declare what a pointer or reference needs, drop an unused include, or move "
                                   "a declaration to the unit that owns it.\n"
                                << Descreve(semAsListadas, ciclos).toStdString();
}

// The check itself: every ring is found, however long, and named once; a unit
// that only reaches one, or is reached from it, is not in it.
TEST(CiclosDaFolha, OAchadorNomeiaCadaCiclo) {
    struct Caso {
        const char* nome;
        std::vector<std::pair<const char*, const char*>> inclui;
        std::vector<Componente> ciclos;
    };
    const QString a = QStringLiteral("A"), b = QStringLiteral("B"), c = QStringLiteral("C"), d = QStringLiteral("D"),
                  e = QStringLiteral("E");
    const std::vector<Caso> casos = {
        {"one way", {{"A", "B"}, {"B", "C"}, {"A", "C"}}, {}},
        {"two that include each other", {{"A", "B"}, {"B", "A"}, {"C", "A"}}, {{a, b}}},
        {"a long way round", {{"A", "B"}, {"B", "C"}, {"C", "D"}, {"D", "A"}, {"D", "E"}}, {{a, b, c, d}}},
        {"two rings apart", {{"A", "B"}, {"B", "A"}, {"B", "C"}, {"C", "D"}, {"D", "E"}, {"E", "C"}}, {{a, b}, {c, d, e}}},
        {"two rings through one unit", {{"A", "B"}, {"B", "A"}, {"B", "C"}, {"C", "B"}}, {{a, b, c}}},
    };
    for (const Caso& k : casos) {
        Grafo g;
        for (const auto& [de, para] : k.inclui) {
            g[QString::fromLatin1(de)][QString::fromLatin1(para)] = QStringLiteral("x.cpp:1");
            g[QString::fromLatin1(para)];
        }
        const std::vector<Componente> ciclos = Ciclos(g);
        EXPECT_EQ(ciclos, k.ciclos) << k.nome;
        for (const Componente& ciclo : ciclos) {
            const QStringList volta = Volta(g, ciclo);
            ASSERT_GE(volta.size(), 3) << k.nome;
            EXPECT_EQ(volta.front(), volta.back()) << k.nome;
            for (int i = 0; i + 1 < volta.size(); ++i) EXPECT_TRUE(g.at(volta[i]).count(volta[i + 1])) << k.nome;
        }
    }
}

}  // namespace test_CiclosDaFolha
