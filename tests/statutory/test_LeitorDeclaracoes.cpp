// The independent reader of the returns refusing files out of shape, and the
// MANAD spreadsheet read back through Python's own csv module and, when at
// hand, LibreOffice Calc. (The DIRF and MANAD files of the base-year fixture
// are read back beside their other checks, in test_Declaracoes.cpp.)
#include <gtest/gtest.h>

#include "statutory/LeitorDeclaracoes.h"
#include "statutory/ManadPlanilha.h"

namespace test_LeitorDeclaracoes {
namespace {

using leitor_declaracoes::Leitura;
using leitor_declaracoes::le;

QString u(const char* s) { return QString::fromUtf8(s); }


// The reader itself: a file out of shape is refused, so the passes above mean something.
TEST(LeitorDeclaracoesProprio, RefusesFilesOutOfShape) {
    const struct {
        const char* modo;
        std::vector<QByteArray> arquivos;
    } cases[] = {
        {"dirf",
         {"DIRF|2019|2018|N||T17BS45|\r\nIDREC|0561\r\nFIMDIRF|\r\n",               // a line without its last |
          "DIRF|2019|2018|N||T17BS45|\r\nRTRT|1|2|\r\nFIMDIRF|\r\n",                 // a kind short of months
          "DIRF|2019|2018|N||T17BS45|\r\nRTRT|0100|||||||||||||\r\nFIMDIRF|\r\n"}},   // leading zeros
        {"manad", {"0001|0\r\n9900|0001|2\r\n9999|3\r\n"}},                          // a count that lies
        {"rais",
         {"000001" + QByteArray(544, ' ') + "\r\n",                                       // one position short
          QByteArray("000001") + QByteArray(14, '1') + "000" + QByteArray(528, ' ') + "\r\n" +
              "000002" + QByteArray(14, '1') + "009000001000002" + QByteArray(516, ' ') + "\r\n"}},   // counts that lie
        {"planilha",
         {"A;B;\r\n1;2;3;\r\n",                                                         // a shifted column
          "A;B;C;D;E;F;G;H;I;J;K;L;\n"}},                                                // LF alone
    };
    for (const auto& k : cases) {
        const Leitura l = le(k.modo, k.arquivos);
        EXPECT_EQ(l.codigo, 1) << k.modo << l.saida.toStdString();
        ASSERT_EQ(l.resumos.size(), k.arquivos.size()) << k.modo;
        for (size_t i = 0; i < k.arquivos.size(); ++i)
            EXPECT_FALSE(l.resumos[i]["erros"].toArray().isEmpty()) << k.arquivos[i].constData();
    }
}

manad::Planilha planilha() {
    auto linha = [](const char* id, const char* nome, const char* cargo, qint64 bruto, qint64 deducoes) {
        manad::LinhaPlanilha l;
        l.IDSERVIDOR = u(id);
        l.NOME = u(nome);
        l.PISPASEP = "123.45678.90-1";
        l.VINCULO = u("EFETIVO");
        l.CARGO = u(cargo);
        l.D_ADMISSAO = QDate(2015, 2, 1);
        l.REMUNERACAO = Decimal::fromCents(bruto);
        l.deducoes = Decimal::fromCents(deducoes);
        return l;
    };
    manad::Planilha p{"12", "2018", "12.345.678/0001-95", {}};
    p.linhas = {linha("00000001", "ANA; SOUZA", "AUXILIAR", 300000, 15050),
                linha("00000002", "BRUNO \"BIL\" LIMA", "", 0, 0),
                linha("00000003", "=SOMA(A1)", "PROFESSORA DE EDUCAÇÃO", 123450, 0),
                linha("00000004", "-", "+CARGO", 100000, 100050)};
    p.linhas[1].D_ADMISSAO = QDate();
    return p;
}

// What a spreadsheet shows in each cell of the four lines.
const QStringList kEsperado[] = {
    {"201812", "00000001", "ANA; SOUZA", "123.45678.90-1", "EFETIVO", "AUXILIAR", "01/02/2015", "", "", "2849,5", "0",
     "12.345.678/0001-95"},
    {"201812", "00000002", "BRUNO \"BIL\" LIMA", "123.45678.90-1", "EFETIVO", "", "", "", "", "0", "0", "12.345.678/0001-95"},
    {"201812", "00000003", "'=SOMA(A1)", "123.45678.90-1", "EFETIVO", u("PROFESSORA DE EDUCAÇÃO"), "01/02/2015", "", "",
     "1234,5", "0", "12.345.678/0001-95"},
    {"201812", "00000004", "-", "123.45678.90-1", "EFETIVO", "'+CARGO", "01/02/2015", "", "", "-0,5", "0",
     "12.345.678/0001-95"},
};

TEST(LeitorDeclaracoesPlanilha, PythonsCsvModuleReadsEveryFieldAsTyped) {
    const manad::Gerado g = manad::EscrevePlanilha(planilha());
    ASSERT_TRUE(g) << g.recusa.toStdString();
    const Leitura l = le("planilha", g.bytes);
    ASSERT_EQ(l.codigo, 0) << l.saida.toStdString();
    const QJsonArray linhas = l.resumo["linhas"].toArray();
    ASSERT_EQ(linhas.size(), 5);
    QStringList cabecalho;
    for (const QJsonValue& v : linhas[0].toArray()) cabecalho << v.toString();
    EXPECT_EQ(cabecalho, QStringList({"COMPETENCIA", "IDSERVIDOR", "NOME", "PISPASEP", "VINCULO", "CARGO", "D_ADMISSAO",
                                      "AFASTAMENTO", "CODAFASTAMENTO", "REMUNERACAO", "DECIMO", "CNPJ"}));
    for (int i = 0; i < 4; ++i) {
        QStringList campos;
        for (const QJsonValue& v : linhas[i + 1].toArray()) campos << v.toString();
        EXPECT_EQ(campos, kEsperado[i]) << i;
    }
}

// LibreOffice Calc opens the file with the separator and code page a clerk
// picks in its import dialog and saves it back as plain CSV: the same cells.
// LibreOffice is a large install that scripts/setup.sh does not make, so
// without it this check is skipped.
TEST(LeitorDeclaracoesPlanilha, LibreOfficeCalcOpensItIntoTheSameCells) {
    QString office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (office.isEmpty()) office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    const manad::Gerado g = manad::EscrevePlanilha(planilha());
    ASSERT_TRUE(g);
    QTemporaryDir dir;
    const QString entrada = dir.filePath(QStringLiteral("MANAD_201812.csv"));
    {
        QFile f(entrada);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(g.bytes);
    }
    const QString saida = dir.filePath(QStringLiteral("saida"));
    QProcess p;
    // Import: ";" (59), '"' (34), Windows-1252 (1), from line 1, every column
    // as text (2) so the cells are what the file holds; export: "," (44), '"',
    // UTF-8 (76).
    QString colunas;
    for (int c = 1; c <= 13; ++c) colunas += QStringLiteral("%1/2/").arg(c);
    colunas.chop(1);
    p.start(office, {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("perfil")),
                     QStringLiteral("--infilter=CSV:59,34,1,1,") + colunas, QStringLiteral("--convert-to"),
                     QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), QStringLiteral("--outdir"), saida, entrada});
    ASSERT_TRUE(p.waitForFinished(180000));
    QFile f(saida + QStringLiteral("/MANAD_201812.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << p.readAllStandardError().constData();
    const QByteArray convertido = f.readAll();
    // Read back with Python's csv module, a "," this time, so quotes are undone the standard way.
    QProcess py;
    py.start(QStringLiteral("python3"), {QStringLiteral("-c"),
                                         QStringLiteral("import csv,json,sys\n"
                                                        "print(json.dumps([r for r in csv.reader(open(sys.argv[1],newline='',encoding='utf-8'))]))\n"),
                                         f.fileName()});
    ASSERT_TRUE(py.waitForFinished(30000));
    const QJsonArray linhas = QJsonDocument::fromJson(py.readAllStandardOutput()).array();
    ASSERT_EQ(linhas.size(), 5) << convertido.constData();
    for (int i = 0; i < 4; ++i) {
        QStringList campos;
        for (const QJsonValue& v : linhas[i + 1].toArray()) campos << v.toString();
        while (campos.size() > 12 && campos.back().isEmpty()) campos.removeLast();
        EXPECT_EQ(campos, kEsperado[i]) << i;
    }
}

}  // namespace
}  // namespace test_LeitorDeclaracoes
