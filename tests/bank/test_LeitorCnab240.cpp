// The CNAB 240 files (Banco do Brasil, Caixa NSGD and SIACC 240) read back by an independent reader: a Node script
// that knows the file only through a public FEBRABAN 240 payment map (see
// tests/bank/cnab240). Missing Node or map is a failure, never a skip.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "bank/Caixa.h"
#include "bank/Cnab240.h"
#include "bank/EntradaExemplo.h"

namespace test_LeitorCnab240 {

using namespace exemplo;

namespace {

// Values are kept as text so that leading zeros and blanks take part in the comparison. The amount
// is the exception in form: centavos without filling, "7" for 0.07. The CPF stays empty where a
// test does not give one.
struct Esperado {
    QString matricula, nome, agencia, dvAgencia, conta, dvConta, valor, cpf = {};
};

// `extra` adds to what the reader expects: the layout, the bank, the NSA, the address of segment B.
void le(const remessa::Gerado& g, const remessa::Entrada& entrada, const std::vector<Esperado>& favorecidos,
        const QString& total, const QJsonObject& extra = {}) {
    // An ASSERT here ends only this helper, not the test that called it; the failure is still
    // recorded.
    ASSERT_TRUE(g) << g.recusa.toStdString();
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("CNAB240.REM"), json = dir.filePath("esperado.json");
    {
        // The inner block closes the file, which flushes it to disk before Node opens it.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(g.bytes);
    }
    QJsonArray fs;
    for (const Esperado& e : favorecidos)
        fs.append(QJsonObject{{"matricula", e.matricula}, {"nome", e.nome}, {"agencia", e.agencia},
                              {"dvAgencia", e.dvAgencia}, {"conta", e.conta}, {"dvConta", e.dvConta}, {"valor", e.valor},
                              {"cpf", e.cpf}});
    // These are the values of the Banco do Brasil tests; the Caixa tests replace some of them
    // through extra.
    QJsonObject o{{"banco", "001"}, {"nsa", "000001"}, {"data", "05062019"}, {"hora", "103015"},
                  {"pagamento", entrada.pagamento}, {"total", total}, {"favorecidos", fs}};
    // insert() overwrites a key that exists, so extra must be applied after the defaults: the
    // Caixa tests turn bank 001 into 104 and NSA 000001 into 000007.
    for (auto it = extra.begin(); it != extra.end(); ++it) o.insert(it.key(), it.value());
    {
        QFile f(json);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(o).toJson());
    }
    const QString node = QStandardPaths::findExecutable("node");
    ASSERT_FALSE(node.isEmpty()) << "Node is needed to read the bank files (scripts/setup.sh installs it)";
    // Installed by configuring the build, or by scripts/setup.sh beside the reader.
    const QString rel = QStringLiteral("/node_modules/nodenab/layouts/237/240/multipag_transferencias.json");
    QString mapa = QStringLiteral(TESSEL_BINARY_DIR "/cnab240");
    // The build folder is preferred and the source folder is the fallback. The chosen folder is
    // also handed to the script, so the map checked here and the one it reads come from the same
    // place.
    if (!QFile::exists(mapa + rel)) mapa = QStringLiteral(TESSEL_SOURCE_DIR "/tests/bank/cnab240");
    ASSERT_TRUE(QFile::exists(mapa + rel))
        << "the payment map is missing from the build folder's cnab240 and from tests/bank/cnab240 "
           "(scripts/setup.sh or configuring the build runs npm ci)";
    QProcess p;
    p.start(node, {QStringLiteral(TESSEL_SOURCE_DIR "/tests/bank/cnab240/le_cnab240.mjs"), arquivo, json, mapa});
    // False both when Node cannot start and when it runs past 60 seconds.
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString saida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    // Checked apart from the exit code, which means nothing after a crash.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << saida.toStdString();
}

}  // namespace

TEST(LeitorCnab240, ReadsTheBancoDoBrasilFileWithThePublicMap) {
    // The total is 244500 + 7 = 244507 centavos. The second name is expected without accents and
    // cut at 30 characters.
    const remessa::Entrada e = Entrada(Convenio001(), {Ana(), Maria()});
    le(cnab240::GeraBancoDoBrasil(e), e,
       {{"00000001", "ANA SOUZA", "01234", "5", "000012345678", "9", "244500"},
        {"00000004", "MARIA DA CONCEICAO DOS ANJOS A", "00077", "0", "000000004321", "0", "7"}},
       "244507");
}

TEST(LeitorCnab240, ReadsAnEmptyBatch) {
    // A batch without payees must still produce a file, with a total of zero.
    const remessa::Entrada e = Entrada(Convenio001(), {});
    le(cnab240::GeraBancoDoBrasil(e), e, {}, "0");
}

TEST(LeitorCnab240, ReadsBothCaixaFilesWithTheirSegmentsB) {
    remessa::Entrada e = Entrada(Convenio002(), {Angela(), Angela()});
    // The same person is paid twice; another code and amount tell the two payments apart. 1000.00
    // + 0.50 gives the total 100050.
    e.favorecidos[1].COD_FUNCIONARIO = "00000009";
    e.favorecidos[1].LIQUIDO = Decimal::parse("0,50");
    // Must match the "nsa" given to the reader in caixa.
    e.nsa = "000007";
    const QJsonObject caixa{{"layout", "caixa"}, {"banco", "104"}, {"nsa", "000007"}};

    QJsonObject nsgd = caixa;
    // Segment B takes its address from a different place in each layout: here from the input, in
    // SIACC 240 from the address passed to the generator. The postcode is read as five digits and
    // a suffix.
    nsgd.insert("enderecoB", QJsonObject{{"logradouro", "RUA A"}, {"numero", "00100"}, {"bairro", "CENTRO"},
                                         {"cidade", "EXEMPLO"}, {"cep", "57000"}, {"sufixoCep", "000"}, {"uf", "AL"}});
    const QString nome = "ANGELA IRIS DA CONCEICAO";
    le(caixa::GeraCNAB240NSGD(e), e,
       {{"00000006" + QString(11, ' ') + "1", nome, "00456", "7", "000087654321", "2", "100000", "11144477735"},
        {"00000009" + QString(11, ' ') + "1", nome, "00456", "7", "000087654321", "2", "50", "11144477735"}},
       "100050", nsgd);

    QJsonObject siacc = caixa;
    siacc.insert("enderecoB", QJsonObject{{"logradouro", "AV DA PAZ"}, {"numero", "00000"}, {"bairro", "JARAGUA"},
                                          {"cidade", "MACEIO"}, {"cep", "57022"}, {"sufixoCep", "000"}, {"uf", "AL"}});
    // The employee field has 20 characters in both layouts, but here the code loses its first two
    // digits: 6 + 13 blanks + 1, against 8 + 11 + 1 in NSGD. The same account is also expected
    // with a 1 in its fourth position, so the two lists cannot be shared.
    le(caixa::GeraSIACC240(e, {"AV DA PAZ", "JARAGUA", "MACEIO", "57022"}), e,
       {{"000006" + QString(13, ' ') + "1", nome, "00456", "7", "000187654321", "2", "100000", "11144477735"},
        {"000009" + QString(13, ' ') + "1", nome, "00456", "7", "000187654321", "2", "50", "11144477735"}},
       "100050", siacc);
}

}  // namespace test_LeitorCnab240
