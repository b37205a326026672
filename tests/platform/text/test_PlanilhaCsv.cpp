// Opening a spreadsheet saved as CSV: the workbook the clerk forgot to save as
// CSV, the file that cannot be read and the text the reader refuses, each
// named in the message; and a good file read into cells.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/text/PlanilhaCsv.h"

namespace test_PlanilhaCsv {

namespace {

// Writes the bytes to a file in the test's own folder and returns its full path. The QFile closes
// as it goes out of scope, so the content is on disk before the caller opens the path.
QString grava(const QTemporaryDir& dir, const QString& nome, const QByteArray& bytes) {
    const QString caminho = dir.filePath(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return caminho;
}

// The whole sentence is compared after %1 takes the bare file name, so any change of wording in
// the reader must be made here too.
const QString kPasta = QStringLiteral("Atenção, o arquivo %1 é uma pasta de trabalho; salve-a como CSV (separado por "
                                      "ponto e vírgula) e selecione o arquivo .csv.");

}  // namespace

TEST(PlanilhaCsv, WorkbooksAreRefusedByTheirBytesWhateverTheExtension) {
    QTemporaryDir dir;
    // Each byte array is given its length of 8. Without it the first sample would stop at its
    // first zero byte and hold 5 bytes.
    const struct {
        const char* nome;
        QByteArray bytes;
    } casos[] = {
        {"consignados.xlsx", QByteArray("PK\x03\x04\x14\x00\x06\x00", 8)},
        {"consignados.csv", QByteArray("PK\x03\x04rest", 8)},                  // renamed, still a zip
        {"antigo.xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)},     // OLE2
    };
    for (const auto& c : casos) {
        const PlanilhaCsv p = AbrePlanilhaCsv(grava(dir, QString::fromLatin1(c.nome), c.bytes));
        EXPECT_EQ(p.falha, PlanilhaCsv::Falha::PastaDeTrabalho) << c.nome;
        // The reader gets a full path but must name the file without its folder.
        EXPECT_EQ(p.mensagem, kPasta.arg(QString::fromLatin1(c.nome)));
        EXPECT_EQ(p.folha.lastRow(), 0);
    }
}

TEST(PlanilhaCsv, AFileThatCannotBeReadIsNamedWithTheReason) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("pasta.csv"));
    // One path does not exist and the other is a folder; both must come back as a read failure,
    // not as an empty sheet.
    for (const QString& caminho : {dir.filePath(QStringLiteral("falta.csv")), dir.filePath(QStringLiteral("pasta.csv"))}) {
        const PlanilhaCsv p = AbrePlanilhaCsv(caminho);
        EXPECT_EQ(p.falha, PlanilhaCsv::Falha::Leitura);
        const QString nome = QFileInfo(caminho).fileName();
        EXPECT_TRUE(p.mensagem.startsWith(QStringLiteral("Não foi possível ler o arquivo %1.\r").arg(nome))) << p.mensagem.toStdString();
        // The reason after the line break varies with the system, so its presence is checked and
        // not its text.
        EXPECT_GT(p.mensagem.size(), QStringLiteral("Não foi possível ler o arquivo %1.\r").arg(nome).size());
    }
}

TEST(PlanilhaCsv, TheReadersRefusalNamesFileAndRecord) {
    QTemporaryDir dir;
    // UTF-16 without its mark: every other byte is a NUL.
    QByteArray utf16;
    for (char c : QByteArray("A;B\r\n1;2\r\n")) {
        if (!c) break;
        utf16 += c;
        utf16 += '\0';
    }
    const PlanilhaCsv p = AbrePlanilhaCsv(grava(dir, QStringLiteral("u16.csv"), utf16));
    EXPECT_EQ(p.falha, PlanilhaCsv::Falha::Conteudo);
    EXPECT_EQ(p.mensagem, QStringLiteral("Atenção, o arquivo u16.csv não pode ser importado. Linha 1, coluna A: o "
                                         "caractere de controle U+0000 (nulo) não é aceito."));
    // A NUL in a cell is named by its line and column.
    const PlanilhaCsv nul = LePlanilhaCsv(QByteArray("A;B;C\r\n1;2;ANA\0LIMA\r\n", 21), QStringLiteral("n.csv"));
    // The length 21 carries the bytes past the embedded NUL. Two semicolons come before it on the
    // second line, which gives column C.
    EXPECT_EQ(nul.mensagem, QStringLiteral("Atenção, o arquivo n.csv não pode ser importado. Linha 2, coluna C: o "
                                           "caractere de controle U+0000 (nulo) não é aceito."));

    // The quote opened in record 2 is never closed and swallows the rest of the file; the message
    // must give the line where it opens.
    const PlanilhaCsv aspas = LePlanilhaCsv("A;B\r\n1;\"2\r\n3;4\r\n", QStringLiteral("x.csv"));
    EXPECT_EQ(aspas.falha, PlanilhaCsv::Falha::Conteudo);
    EXPECT_TRUE(aspas.mensagem.contains(QStringLiteral("Linha 2: as aspas"))) << aspas.mensagem.toStdString();
}

TEST(PlanilhaCsv, AGoodFileKeepsItsCellsAsWritten) {
    const PlanilhaCsv p = LePlanilhaCsv("matr;valor\r\n0077;1.234,56\r\n", QStringLiteral("c.csv"));
    ASSERT_TRUE(p.ok());
    EXPECT_TRUE(p.mensagem.isEmpty());
    // Rows count from 1 and the header is one of them, so the data is row 2. Cells stay text: 0077
    // keeps its zeros and 1.234,56 its separators.
    EXPECT_EQ(p.folha.lastRow(), 2);
    EXPECT_EQ(p.folha.cell(2, u"A"), QStringLiteral("0077"));
    EXPECT_EQ(p.folha.cell(2, u"B"), QStringLiteral("1.234,56"));
}

}  // namespace test_PlanilhaCsv
