// The generic copies of a form's rows: the CSV/text lines (digits of the
// first field, quoting and the formula guard), the XML value rules by prefix
// and its escaping, the workbook read back by Python's zipfile, the
// EXPORTAR folder made when missing, and a failed write that keeps the older
// file.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "exports/ExportadorGenerico.h"
#include "platform/dataset/DataSet.h"
#include "platform/text/Cp1252.h"
#include "support/SinkFalho.h"

namespace test_ExportadorGenerico {
namespace {

using dataset::DataSet;
using dataset::FieldType;

// Turns the accented literals of this source into QString. In u8("...") this function is called;
// the language's u8 prefix would have to touch the quote.
QString u8(const char* s) { return QString::fromUtf8(s); }

// A null cpf or an empty brutoCentavos means that SetUp leaves the field unset, which is how the
// tests reach null values. An invalid QDate stands for a missing date.
struct Linha {
    const char* codigo;
    const char* funcao;
    const char* transparencia;
    QDate admissao;
    const char* cpf;
    std::optional<qint64> brutoCentavos;
};

// Three rows with what each format must take care of.
const Linha kLinhas[] = {
    {"0001-A", "DIRETOR & VICE <ADJ>", "S", QDate(2019, 1, 31), "123.456.789-09", -1250},
    {"0002", "=SOMA(A1)", "N;X", QDate(), nullptr, std::nullopt},
    {"0003", "GERENTE \"GERAL\" €", "S", QDate(2001, 12, 1), "987.654.321-00", 123456},
};

// Every test gets a new dataset and a new temporary folder, so a test may edit rows or leave files
// behind without affecting the others.
class ExportadorGenerico : public ::testing::Test {
protected:
    void SetUp() override {
        // Order matters: SetUp fills the fields by position and the text export takes the first
        // three. Only two fields get a label; the others appear under their field names in the
        // workbook. The prefixes D_, I_ and N_ select the XML value rules.
        ds.addField(QStringLiteral("IDFUNCAO"), FieldType::String, 10).setDisplayLabel(u8("Código"));
        ds.addField(QStringLiteral("FUNCAO"), FieldType::Memo).setDisplayLabel(u8("Função"));
        ds.addField(QStringLiteral("TRANSPARENCIA"), FieldType::String, 5);
        ds.addField(QStringLiteral("D_ADMISSAO"), FieldType::Date);
        ds.addField(QStringLiteral("I_CPF"), FieldType::String, 14);
        ds.addField(QStringLiteral("N_BRUTO"), FieldType::Decimal, 18, 2);
        ds.createDataSet();
        for (const Linha& l : kLinhas) {
            ds.append();
            ds.field(0).setAsString(u8(l.codigo));
            ds.field(1).setAsString(u8(l.funcao));
            ds.field(2).setAsString(u8(l.transparencia));
            ds.field(3).setAsDate(l.admissao);
            if (l.cpf) ds.field(4).setAsString(u8(l.cpf));
            // The amounts are whole cents: -1250 is stored as -12.50 and 123456 as 1234.56.
            if (l.brutoCentavos) ds.field(5).setAsDecimal(Decimal::fromCents(*l.brutoCentavos));
            ds.post();
        }
    }
    DataSet ds;
    QTemporaryDir pasta;
};

TEST_F(ExportadorGenerico, TextLinesTakeTheFirstThreeFieldsQuotedAndGuarded) {
    std::vector<int> passos;
    // The callback receives the number of each row, counted from 1, and the test collects the
    // numbers to check that none is skipped or repeated.
    const exportador::Arquivo a = exportador::MontaTexto(ds, [&](int n) { passos.push_back(n); });
    ASSERT_TRUE(a) << a.recusa.toStdString();
    // The headings are fixed texts, not the fields' labels, and each line ends with a separator.
    // "0001-A" keeps only its digits, the text starting with = gets an apostrophe, "N;X" is quoted
    // for its semicolon, and inner quotes are doubled. Decoding as Windows-1252 is what lets the
    // euro sign compare equal.
    EXPECT_EQ(cp1252::decode(a.bytes), u8("Cod.Função;Função;Transparência;\r\n"
                                          "0001;DIRETOR & VICE <ADJ>;S;\r\n"
                                          "0002;'=SOMA(A1);\"N;X\";\r\n"
                                          "0003;\"GERENTE \"\"GERAL\"\" €\";S;\r\n"));
    EXPECT_EQ(passos, (std::vector<int>{1, 2, 3}));

    // Fewer than three fields: the missing ones are empty.
    DataSet um;
    um.addField(QStringLiteral("A"), FieldType::String, 5);
    um.createDataSet();
    um.append();
    um.field(0).setAsString(QStringLiteral("x7"));
    um.post();
    // "x7" is reduced to 7 and two empty fields follow, under the same three headings. The raw
    // bytes are compared here; each hex escape ends where it should because the next letter is not
    // a hex digit.
    EXPECT_EQ(exportador::MontaTexto(um).bytes, QByteArray("Cod.Fun\xE7\xE3o;Fun\xE7\xE3o;Transpar\xEAncia;\r\n7;;;\r\n"));
}

TEST_F(ExportadorGenerico, XmlValuesFollowThePrefixAndAreEscaped) {
    const exportador::Arquivo a = exportador::MontaXml(ds);
    ASSERT_TRUE(a) << a.recusa.toStdString();
    const QByteArray esperado =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Orvela>\r\n"
        "<Funcao>\r\n<IDFUNCAO>0001-A</IDFUNCAO>\r\n<FUNCAO>DIRETOR &amp; VICE &lt;ADJ&gt;</FUNCAO>\r\n"
        "<TRANSPARENCIA>S</TRANSPARENCIA>\r\n<D_ADMISSAO>31/01/2019</D_ADMISSAO>\r\n<I_CPF>12345678909</I_CPF>\r\n"
        "<N_BRUTO>-12.50</N_BRUTO>\r\n</Funcao>\r\n"
        "<Funcao>\r\n<IDFUNCAO>0002</IDFUNCAO>\r\n<FUNCAO>=SOMA(A1)</FUNCAO>\r\n<TRANSPARENCIA>N;X</TRANSPARENCIA>\r\n"
        "<D_ADMISSAO></D_ADMISSAO>\r\n<I_CPF></I_CPF>\r\n<N_BRUTO>0.00</N_BRUTO>\r\n</Funcao>\r\n"
        "<Funcao>\r\n<IDFUNCAO>0003</IDFUNCAO>\r\n<FUNCAO>GERENTE \"GERAL\" &#8364;</FUNCAO>\r\n"
        "<TRANSPARENCIA>S</TRANSPARENCIA>\r\n<D_ADMISSAO>01/12/2001</D_ADMISSAO>\r\n<I_CPF>98765432100</I_CPF>\r\n"
        "<N_BRUTO>1234.56</N_BRUTO>\r\n</Funcao>\r\n</Orvela>\r\n";
    EXPECT_EQ(a.bytes, esperado);

    ASSERT_TRUE(exportador::Exporta(ds, exportador::Formato::Xml, pasta.path()));
    QProcess x;
    // xmllint judges the saved file independently of the expected text above. It must be
    // installed: if it cannot start, waitForFinished returns false and the test stops.
    x.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), exportador::Caminho(pasta.path(), exportador::Formato::Xml)});
    ASSERT_TRUE(x.waitForFinished(30000));
    EXPECT_EQ(x.exitCode(), 0) << x.readAllStandardError().constData();

    // A control character has no place in XML 1.0: nothing is built.
    ds.first();
    ds.edit();
    // The literal is split because B is a hex digit: written together, "\x01B" would be read as
    // the single character U+001B.
    ds.field(1).setAsString(QStringLiteral("A\x01" "B"));
    ds.post();
    const exportador::Arquivo r = exportador::MontaXml(ds);
    EXPECT_FALSE(r);
    // The message counts rows from 1 and adds the first field's value, so the clerk can find the
    // record.
    EXPECT_EQ(r.recusa, u8("Atenção, procedimento cancelado! Linha 1 (0001-A), campo FUNCAO: contém um caractere de controle (U+0001)"));
}

TEST_F(ExportadorGenerico, WorkbookReadBackByAnIndependentReader) {
    const textfile::Outcome o = exportador::Exporta(ds, exportador::Formato::Planilha, pasta.path());
    ASSERT_TRUE(o) << o.error.toStdString();
    const QString caminho = exportador::Caminho(pasta.path(), exportador::Formato::Planilha);
    EXPECT_EQ(caminho, pasta.filePath(QStringLiteral("EXPORTAR/Funcoes.xlsx")));
    // Neither the group nor other users may read the workbook: the mask keeps those two bits and
    // both must be off.
    EXPECT_EQ(QFile::permissions(caminho) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

    // Every cell a shared string: row 1 the labels, then the rows as text; the
    // widths (whole characters, before the library's padding) from the
    // longest text of each column plus one, at least 8.
    QProcess py;
    // The script joins the text pieces of each shared string, puts the cells in a grid by row and
    // column letter, and prints a missing cell as empty. Its column arithmetic handles single
    // letters only, and six columns are printed, so more fields would need changes here.
    py.start(QStringLiteral("python3"),
             {QStringLiteral("-c"),
              QStringLiteral(
                  "import sys, zipfile, re, xml.etree.ElementTree as ET\n"
                  "ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}\n"
                  "z = zipfile.ZipFile(sys.argv[1])\n"
                  "sst = [''.join(t.text or '' for t in si.iter('{%s}t' % ns['m']))\n"
                  "       for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns)]\n"
                  "sheet = ET.fromstring(z.read('xl/worksheets/sheet1.xml'))\n"
                  "grid = {}\n"
                  "for c in sheet.iter('{%s}c' % ns['m']):\n"
                  "    assert c.get('t') == 's', c.get('r')\n"
                  "    col, row = re.match(r'([A-Z]+)([0-9]+)', c.get('r')).groups()\n"
                  "    grid.setdefault(int(row), {})[ord(col) - 65] = sst[int(c.find('m:v', ns).text)]\n"
                  "for r in sorted(grid):\n"
                  "    print('|'.join(grid[r].get(i, '') for i in range(6)))\n"
                  "print(' '.join(str(int(float(c.get('width')))) for c in sheet.iter('{%s}col' % ns['m'])))\n"),
              caminho});
    // Needs python3 on the machine. An assertion inside the script ends it with a non-zero code,
    // and its error output is shown by the next check.
    ASSERT_TRUE(py.waitForFinished(30000));
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().constData();
    // Amounts have a decimal comma here, unlike the XML, and a null amount is blank. In the width
    // line, "DIRETOR & VICE <ADJ>" has 20 characters and gives 21, the heading TRANSPARENCIA has
    // 13 and gives 14, while "0001-A" would give 7 and is raised to 8.
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()),
              u8("Código|Função|TRANSPARENCIA|D_ADMISSAO|I_CPF|N_BRUTO\n"
                 "0001-A|DIRETOR & VICE <ADJ>|S|31/01/2019|123.456.789-09|-12,50\n"
                 "0002|=SOMA(A1)|N;X|||\n"
                 "0003|GERENTE \"GERAL\" €|S|01/12/2001|987.654.321-00|1234,56\n"
                 "8 21 14 11 15 8\n"));
}

// The workbook library cut a text at a NUL, wrote U+0001 as "_x0001_" and
// DEL as it was; the XML took DEL and a tab. Each now refuses the copy as the
// CSV does, naming the row and the field, and the older file stays.
TEST_F(ExportadorGenerico, AControlCharacterRefusesTheWorkbookAndTheXml) {
    using exportador::Formato;
    // The texts with a NUL are built with an explicit length of 8, three letters, the NUL and four
    // letters; without it the conversion would stop at the NUL and the case would test plain
    // "ANA".
    struct C {
        Formato formato;
        const char* campo;   // the workbook names the column by its heading, the XML by its element
        QString valor;
        const char* motivo;
    } casos[] = {
        {Formato::Planilha, "Função", QString::fromUtf16(u"ANA\0LIMA", 8), "um caractere de controle (U+0000)"},
        {Formato::Planilha, "Função", QStringLiteral("ANA\x01LIMA"), "um caractere de controle (U+0001)"},
        {Formato::Planilha, "Função", QStringLiteral("ANA\x7FLIMA"), "um caractere de controle (U+007F)"},
        {Formato::Xml, "FUNCAO", QStringLiteral("ANA\x7FLIMA"), "um caractere de controle (U+007F)"},
        {Formato::Xml, "FUNCAO", QStringLiteral("ANA\tLIMA"), "uma tabulação"},
        {Formato::Xml, "FUNCAO", QString::fromUtf16(u"ANA\0LIMA", 8), "um caractere de controle (U+0000)"},
    };
    const QString pastaExportar = pasta.filePath(QStringLiteral("EXPORTAR"));
    ASSERT_TRUE(QDir().mkpath(pastaExportar));
    for (const C& c : casos) {
        const QString caminho = exportador::Caminho(pasta.path(), c.formato);
        // Plants an earlier export under the very name the run would write, and closes it so that
        // its content is on disk before the export starts.
        QFile antigo(caminho);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("anterior");
        antigo.close();
        // first and next lead to the second row, hence "Linha 2 (0002)" in the message. Each pass
        // overwrites the same field, so the previous case's text does not linger.
        ds.first();
        ds.next();
        ds.edit();
        ds.field(1).setAsString(c.valor);
        ds.post();
        const textfile::Outcome o = exportador::Exporta(ds, c.formato, pasta.path());
        EXPECT_FALSE(o) << c.motivo;
        // Both values go in one arg call, which fills the two places in a single pass.
        EXPECT_EQ(o.error, u8("Atenção, procedimento cancelado! Linha 2 (0002), campo %1: contém %2").arg(u8(c.campo), u8(c.motivo)));
        QFile depois(caminho);
        ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
        EXPECT_EQ(depois.readAll(), "anterior") << c.motivo;
        // Hidden files are listed too, so a temporary file left by the refused export would also
        // be noticed.
        EXPECT_EQ(QDir(pastaExportar).entryList(QDir::Files | QDir::Hidden), QStringList{exportador::NomeArquivo(c.formato)});
        // Without this removal the workbook would still be there when the XML cases begin, and the
        // listing above would show two files.
        QFile::remove(caminho);
    }
}

TEST_F(ExportadorGenerico, FolderMadeFailuresNamedAndOlderFileKept) {
    // CSV and text are the same lines under two names, in a folder made on demand.
    ASSERT_FALSE(QDir(pasta.filePath(QStringLiteral("EXPORTAR"))).exists());
    ASSERT_TRUE(exportador::Exporta(ds, exportador::Formato::Csv, pasta.path()));
    ASSERT_TRUE(exportador::Exporta(ds, exportador::Formato::Txt, pasta.path()));
    QFile csv(exportador::Caminho(pasta.path(), exportador::Formato::Csv));
    QFile txt(exportador::Caminho(pasta.path(), exportador::Formato::Txt));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly) && txt.open(QIODevice::ReadOnly));
    const QByteArray antes = csv.readAll();
    EXPECT_EQ(antes, txt.readAll());
    // Closed so that the same object can be opened again after the failed write and read from the
    // start.
    csv.close();

    // This sink simulates a write error, so the full disk can be tested without filling one.
    testsupport::SinkFalho falho;
    falho.falhaEscrita = true;
    const textfile::Outcome o = exportador::Exporta(ds, exportador::Formato::Csv, pasta.path(), falho);
    EXPECT_FALSE(o);
    EXPECT_TRUE(o.error.contains(QStringLiteral("disco cheio"))) << o.error.toStdString();
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll(), antes);

    // The messages show the path with the system's own separators, so the expected text needs the
    // same form.
    const QString planilha = QDir::toNativeSeparators(exportador::Caminho(pasta.path(), exportador::Formato::Planilha));
    const textfile::Outcome p = exportador::Exporta(ds, exportador::Formato::Planilha, pasta.path(), falho);
    EXPECT_EQ(p.error, u8("Não foi possível gravar a planilha %1: disco cheio.").arg(planilha));
    // No workbook existed before this attempt, so the failure must not leave a partial one behind.
    EXPECT_FALSE(QFile::exists(planilha));

    // A text longer than a cell can hold: the library's reason, in Portuguese, nothing written.
    ds.first();
    ds.edit();
    // 40000 characters exceed the 32767 a cell can hold.
    ds.field(1).setAsString(QString(40000, QLatin1Char('x')));
    ds.post();
    const textfile::Outcome longo = exportador::Exporta(ds, exportador::Formato::Planilha, pasta.path());
    EXPECT_FALSE(longo);
    EXPECT_EQ(longo.error, u8("Não foi possível gravar a planilha %1: um texto passa dos 32.767 caracteres de uma célula.").arg(planilha));
    EXPECT_FALSE(QFile::exists(planilha));

    // A file where the folder should be.
    QTemporaryDir outra;
    // A plain file takes the folder's name, so the folder cannot be created and the export has to
    // report that before it writes anything.
    QFile bloqueio(QDir(outra.path()).filePath(QStringLiteral("EXPORTAR")));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    const textfile::Outcome semPasta = exportador::Exporta(ds, exportador::Formato::Txt, outra.path());
    EXPECT_EQ(semPasta.error, u8("Não foi possível criar a pasta %1.")
                                  .arg(QDir::toNativeSeparators(QDir(outra.path()).filePath(QStringLiteral("EXPORTAR")))));
}

}  // namespace
}  // namespace test_ExportadorGenerico
