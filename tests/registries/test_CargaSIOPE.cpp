// The SIOPE loads: the reference file read and checked as a whole, then the
// table's rows replaced in one go; a wrong password, an unreadable file, a
// file with a bad row or a file with no row to load leave the table as it was.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "platform/text/Cp1252.h"
#include "platform/text/CsvSheet.h"
#include "registries/CadastrosFixture.h"
#include "registries/CargaSIOPE.h"
#include "registries/ui/uFrm_Excel2.h"
#include "registries/ui/uFrm_Excel3.h"
#include "registries/ui/uFrm_Excel4.h"

namespace test_CargaSIOPE {

namespace {

using siope::Tabela;

// One row of the reference file: a is the code in column A, b the name in column B. A default one
// has both empty and serves as a blank row.
struct Linha {
    QString a;
    QString b;
};

// Each value fixes separator, encoding, byte-order mark and line end together; planilha() works
// out the parts. A value added here has to be placed there as well, or it comes out with
// semicolons and CR LF, encoded as Windows-1252. Its number is what a failing load prints in its
// trace.
enum class Formato {
    PontoVirgulaCp1252CrLf,
    VirgulaCp1252Lf,
    PontoVirgulaUtf8ComMarca,
    PontoVirgulaUtf8SemMarca,
    VirgulaUtf16LEComMarca,
    PontoVirgulaUtf16BEComMarca,
};

// A file as a spreadsheet saves it: fields holding the separator or a quote are quoted.
QByteArray planilha(const std::vector<Linha>& linhas, Formato formato) {
    const bool virgula = formato == Formato::VirgulaCp1252Lf || formato == Formato::VirgulaUtf16LEComMarca;
    const QChar sep = virgula ? QLatin1Char(',') : QLatin1Char(';');
    const QString fim = formato == Formato::VirgulaCp1252Lf ? QStringLiteral("\n") : QStringLiteral("\r\n");
    // Takes its text by value because replace() changes it in place. Quotes inside are doubled, so
    // Escola "Modelo" is written as "Escola ""Modelo""". Whether a separator forces quotes depends
    // on the dialect: "Monitor, transporte" is quoted in the comma files only, and "Ensino
    // Fundamental; anos iniciais" in the semicolon files only.
    const auto campo = [&](QString t) {
        if (!t.contains(sep) && !t.contains(u'"') && !t.contains(u'\n')) return t;
        return QStringLiteral("\"") + t.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QStringLiteral("\"");
    };
    QString texto;
    // Each row gets a line end, the last one too, and a blank row still carries its separator.
    for (const Linha& l : linhas) texto += campo(l.a) + sep + campo(l.b) + fim;
    QByteArray bytes;
    // The Unicode dialects return from inside the switch; the two Windows-1252 ones break out to
    // the encoding at the end.
    switch (formato) {
    case Formato::PontoVirgulaCp1252CrLf:
    case Formato::VirgulaCp1252Lf: break;
    case Formato::PontoVirgulaUtf8ComMarca: return QByteArray("\xEF\xBB\xBF") + texto.toUtf8();
    case Formato::PontoVirgulaUtf8SemMarca: return texto.toUtf8();
    case Formato::VirgulaUtf16LEComMarca:
    case Formato::PontoVirgulaUtf16BEComMarca: {
        const bool le = formato == Formato::VirgulaUtf16LEComMarca;
        // The byte-order mark: FF FE announces the low byte first, FE FF the high byte first.
        bytes = le ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        for (QChar c : texto) {
            // Splits one UTF-16 unit into its bytes. The dash in the first place, U+2013, gives
            // low 13 and high 20, written 13 20 in little-endian and 20 13 in big-endian.
            const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
            bytes += le ? lo : hi;
            bytes += le ? hi : lo;
        }
        return bytes;
    }
    }
    // Fails the test if a sample text has a character outside Windows-1252. The dash U+2013 is
    // inside it, though not in Latin-1, so toLatin1() would not do here.
    EXPECT_TRUE(cp1252::encode(texto, bytes));
    return bytes;
}

// The count must not be negative: converted to size_t it would ask for an enormous vector.
std::vector<Linha> vazias(int n) { return std::vector<Linha>(static_cast<size_t>(n)); }

// The two vectors have to be different objects, since inserting a vector's own range into itself
// is not allowed.
void acrescenta(std::vector<Linha>& v, const std::vector<Linha>& mais) { v.insert(v.end(), mais.begin(), mais.end()); }

// Places: rows 1..41 read; codes kept as written; row 42 ignored.
std::vector<Linha> locais() {
    // Each row tries one rule. A code that is empty or only blanks drops the row; a repeated code
    // keeps the first name; "2 " counts as "2" once its trailing blank goes; "01" and "1" stay two
    // codes, because places are kept as text; and "3" loads although it has no name.
    std::vector<Linha> v = {
        {"1", "Educação Infantil – Creche"},
        {"2", "Ensino Fundamental; anos iniciais"},
        {"", "sem código"},
        {"2", "repetido"},
        {"01", "Escola \"Modelo\""},
        {"3", ""},
        {"  ", "só brancos"},
        {"2 ", "repetido com branco no fim"},
    };
    // Blank rows push the next code to row 41, the last one read: with the 8 rows above, 41 - 1 -
    // 8 = 32 blanks. The code after it then falls on row 42, just past the limit.
    acrescenta(v, vazias(41 - 1 - static_cast<int>(v.size())));
    v.push_back({"41", "Última"});
    v.push_back({"42", "Além do limite"});
    return v;
}
// The two empty places at the end are DIGITADO and ALTERADO, which a load leaves unset. The order
// is that of text, so "01" comes before "1".
const QStringList kLocais = {"01|Escola \"Modelo\"||", "1|Educação Infantil – Creche||",
                             "2|Ensino Fundamental; anos iniciais||", "3|||", "41|Última||"};

// Categories: rows 1..16 read; codes are whole numbers; row 17 (not one) ignored.
std::vector<Linha> categorias() {
    // Here codes are compared as numbers: "02" is stored as 2 and makes the later "2" a repeat,
    // and " 7 " loses its blanks and becomes 7.
    std::vector<Linha> v = {
        {"1", "Professor"},
        {"", "sem código"},
        {"02", "Auxiliar de creche"},
        {"2", "repetido"},
        {" 7 ", "Monitor, transporte"},
    };
    // With 5 rows above, 16 - 1 - 5 = 10 blanks put code 16 on row 16. The text that is no number
    // then sits on row 17, where reading it would refuse the whole file.
    acrescenta(v, vazias(16 - 1 - static_cast<int>(v.size())));
    v.push_back({"16", "Outros profissionais da educação"});
    v.push_back({"não é número", "além do limite"});
    v.push_back({"18", "além do limite"});
    return v;
}
// In numeric order: as text, 16 would come before 2.
const QStringList kCategorias = {"1|Professor||", "2|Auxiliar de creche||", "7|Monitor, transporte||",
                                 "16|Outros profissionais da educação||"};

// Adds what a load needs to the registry fixture: a start-up folder of its own, a supervisor
// password, and old rows in the three tables. A test usually writes a file with escreve(), runs it
// with carrega() and compares the table through tabela().
class CargaSIOPE : public CadastrosFixture {
protected:
    void SetUp() override {
        CadastrosFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no load is tried without a
        // folder.
        ASSERT_TRUE(pasta_.isValid());
        // The loads look for their files in a folder A below this one. That folder is not made
        // here but by escreve(), and one test depends on it being absent.
        Global().PastaSistema = pasta_.path();
        Global().SenhaSupervisor = QStringLiteral("Chefe1");
        for (const char* t : {"SIOPE_LOCALEXERCICIO", "CATEGORIATIPO", "CATEGORIACODIGO"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        // What an earlier load or the registry left.
        exec(QStringLiteral("INSERT INTO SIOPE_LOCALEXERCICIO (CODIGO, DESCRICAO, DIGITADO) VALUES ('00000099', 'Antigo', 'x')"));
        // Old rows in each table let a refused load show that it kept them and a good load show
        // that it removed them. They also add to the gauge's total.
        exec(QStringLiteral("INSERT INTO CATEGORIATIPO (I_TIPO, TIPO) VALUES (99, 'Antigo')"));
        exec(QStringLiteral("INSERT INTO CATEGORIATIPO (I_TIPO, TIPO) VALUES (98, 'Antigo 2')"));
        exec(QStringLiteral("INSERT INTO CATEGORIACODIGO (I_CODIGO, CATEGORIA) VALUES (99, 'Antigo')"));
    }

    // Typed as the common base, so the tests handle the three loads alike. CategoriaCodigo leaves
    // the switch for the last return, which gives the function a result on every path.
    static std::unique_ptr<FormCargaSIOPE> form(Tabela t) {
        switch (t) {
        case Tabela::LocalExercicio: return std::make_unique<TFrm_Excel2>(nullptr);
        case Tabela::CategoriaTipo: return std::make_unique<TFrm_Excel3>(nullptr);
        case Tabela::CategoriaCodigo: break;
        }
        return std::make_unique<TFrm_Excel4>(nullptr);
    }

    // Takes table and column names from the program's own definition of the load. Both stamp
    // columns are read too, so a comparison before and after covers the whole visible row.
    static QStringList tabela(Tabela t) {
        const siope::DefinicaoCarga& d = siope::Definicao(t);
        return rows(QStringLiteral("SELECT %1, %2, DIGITADO, ALTERADO FROM %3 ORDER BY 1")
                        .arg(QString::fromLatin1(d.colunaCodigo), QString::fromLatin1(d.colunaNome),
                             QString::fromLatin1(d.nomeTabela)));
    }

    // The assertions here end only this function: the calling test carries on with the failure
    // recorded.
    void escreve(Tabela t, const QByteArray& bytes) {
        ASSERT_TRUE(QDir(pasta_.path()).mkpath(QStringLiteral("A")));
        QFile f(siope::CaminhoArquivo(pasta_.path(), siope::Definicao(t)));
        // Truncate matters when a shorter file follows a longer one under the same name. The file
        // is flushed and closed as f goes out of scope, before a load opens it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // Opens the load, types the password and clicks the button.
    void carrega(Tabela t, const QString& senha, int* gauge = nullptr, int* maximo = nullptr) {
        auto f = form(t);
        f->show();
        type(f.get(), "Senha", senha);
        click(f.get(), "Botao_Gerar");
        // Both buttons have to be usable again however the load ended, refused or not.
        EXPECT_TRUE(child<QWidget>(f.get(), "Botao_Gerar")->isEnabled());
        EXPECT_TRUE(child<QWidget>(f.get(), "Botao_Fechar")->isEnabled());
        auto* g = child<QProgressBar>(f.get(), "Gauge1");
        // Read as soon as the click returns, so the load has to be complete by then, and before
        // the form and its gauge are destroyed.
        if (gauge) *gauge = g->value();
        if (maximo) *maximo = g->maximum();
    }

    // GoogleTest builds a new fixture object for each test, so each gets a new folder, and its
    // destructor removes it with the files inside.
    QTemporaryDir pasta_;
};

// Ties a table to the rows written for it and the rows expected back.
struct CasoArquivo {
    Tabela tabela;
    // A function and not a list, so the rows are built afresh for each dialect.
    std::vector<Linha> (*linhas)();
    const QStringList* esperado;
    int antes;    // rows the table held
    // The gauge counts up to this row even when the rows in between are blank.
    int limite;   // rows read
};

// The two category tables share one file content and one limit; they differ in table, columns and
// file name.
const CasoArquivo kArquivos[] = {
    {Tabela::LocalExercicio, locais, &kLocais, 1, 41},
    {Tabela::CategoriaTipo, categorias, &kCategorias, 2, 16},
    {Tabela::CategoriaCodigo, categorias, &kCategorias, 1, 16},
};

}  // namespace

// Three tables in six dialects make eighteen loads on one database. From the second dialect on, a
// load replaces the rows of the previous one, so replacing is tried on a table already loaded as
// well as on the old rows.
TEST_F(CargaSIOPE, AGoodFileReplacesTheTableInEveryDialect) {
    const Formato formatos[] = {Formato::PontoVirgulaCp1252CrLf,   Formato::VirgulaCp1252Lf,
                                Formato::PontoVirgulaUtf8ComMarca, Formato::PontoVirgulaUtf8SemMarca,
                                Formato::VirgulaUtf16LEComMarca,   Formato::PontoVirgulaUtf16BEComMarca};
    for (const CasoArquivo& c : kArquivos) {
        for (Formato formato : formatos) {
            SCOPED_TRACE(QStringLiteral("%1, formato %2")
                             .arg(QString::fromLatin1(siope::Definicao(c.tabela).arquivo))
                             .arg(int(formato))
                             .toStdString());
            escreve(c.tabela, planilha(c.linhas(), formato));
            int gauge = -1, maximo = -1;
            // Counted just before each load because it changes: the places table holds 1 old row
            // the first time and 5 afterwards.
            const int antes = static_cast<int>(tabela(c.tabela).size());
            carrega(c.tabela, QStringLiteral("Chefe1"), &gauge, &maximo);
            // Nothing clears the boxes between rounds, so one box in any earlier round also fails
            // here.
            EXPECT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(u'\n').toStdString();
            EXPECT_EQ(tabela(c.tabela), *c.esperado);
            // The gauge counts the rows deleted and the rows read, and ends full.
            EXPECT_EQ(maximo, antes + c.limite);
            EXPECT_EQ(gauge, maximo);
        }
    }
}

TEST_F(CargaSIOPE, RefusedLoadsLeaveTheTableAsItWas) {
    // Some literals need care. A hex escape takes in every hex digit after it, so the UTF-8 mark
    // is a string of its own before "1;Escola". The unmarked UTF-16 text gives its length, 10
    // characters of 2 bytes, because it would otherwise end at its first zero byte. Row numbers in
    // the messages count skipped rows: "3,5" is on row 3 although row 2 has no code.
    const struct {
        const char* caso;
        Tabela tabela;
        const char* senha;
        // Not the same as an empty QByteArray, which writes a file of no bytes and expects another
        // message.
        std::optional<QByteArray> arquivo;   // nullopt: no file at all
        const char* titulo;   // nullptr: the program's title
        const char* mensagem;
        Dialogs::Icon icone;
    } casos[] = {
        {"senha com outra caixa", Tabela::CategoriaTipo, "chefe1", "1;Professor\r\n", nullptr,
         "Atenção, procedimento cancelado! Senha não confere.", Dialogs::Icon::Information},
        {"senha vazia", Tabela::LocalExercicio, "", "1;Escola\r\n", nullptr,
         "Atenção, procedimento cancelado! Senha não confere.", Dialogs::Icon::Information},
        // %1: the file's path.
        {"pasta A sem o arquivo", Tabela::LocalExercicio, "Chefe1", {}, "Erro",
         "Atenção, procedimento cancelado! O arquivo %1 não foi encontrado.", Dialogs::Icon::Warning},
        {"código que não é número", Tabela::CategoriaCodigo, "Chefe1", "1;Professor\r\n;x\r\n3,5;Monitor\r\n4;y\r\n",
         nullptr,
         "Atenção, procedimento cancelado! Linha 3 do arquivo CATEGORIACODIGO.csv: o código \"3,5\" não é um "
         "número inteiro.",
         Dialogs::Icon::Warning},
        {"código grande demais", Tabela::CategoriaTipo, "Chefe1", "1;a\r\n99999999999;b\r\n", nullptr,
         "Atenção, procedimento cancelado! Linha 2 do arquivo CATEGORIATIPO.csv: o código \"99999999999\" não é "
         "um número inteiro.",
         Dialogs::Icon::Warning},
        {"caractere que o banco não guarda", Tabela::LocalExercicio, "Chefe1",
         "\xEF\xBB\xBF" "1;Escola\r\n2;\xC5\x81\xC3\xB3" "d\xC5\xBA\r\n", nullptr,
         "Atenção, procedimento cancelado! Linha 2 do arquivo SIOPELOCAL.csv: o caractere “Ł” (U+0141) não pode "
         "ser gravado.",
         Dialogs::Icon::Warning},
        // A file with no row to load would empty the table.
        {"arquivo vazio", Tabela::CategoriaTipo, "Chefe1", QByteArray(), nullptr,
         "Atenção, procedimento cancelado! O arquivo CATEGORIATIPO.csv não tem nenhuma linha válida (código na "
         "coluna A, linhas 1 a 16); nada foi alterado.",
         Dialogs::Icon::Warning},
        {"só a marca UTF-8", Tabela::LocalExercicio, "Chefe1", "\xEF\xBB\xBF", nullptr,
         "Atenção, procedimento cancelado! O arquivo SIOPELOCAL.csv não tem nenhuma linha válida (código na "
         "coluna A, linhas 1 a 41); nada foi alterado.",
         Dialogs::Icon::Warning},
        {"só separadores e códigos em branco", Tabela::CategoriaCodigo, "Chefe1", ";;\r\n ;Professor\r\n\r\n",
         nullptr,
         "Atenção, procedimento cancelado! O arquivo CATEGORIACODIGO.csv não tem nenhuma linha válida (código na "
         "coluna A, linhas 1 a 16); nada foi alterado.",
         Dialogs::Icon::Warning},
        // What the reader refuses, named by the row it is in.
        {"aspas que não se fecham", Tabela::CategoriaTipo, "Chefe1", "1;\"Professor\r\n2;Auxiliar\r\n", nullptr,
         "Atenção, procedimento cancelado! Linha 1 do arquivo CATEGORIATIPO.csv: as aspas abertas nesta linha não "
         "se fecham até o fim do arquivo.",
         Dialogs::Icon::Warning},
        {"UTF-16 sem marca", Tabela::LocalExercicio, "Chefe1", QByteArray("1\0;\0E\0s\0c\0o\0l\0a\0\r\0\n\0", 20),
         nullptr,
         "Atenção, procedimento cancelado! Linha 1 do arquivo SIOPELOCAL.csv: o caractere de controle U+0000 (nulo) "
         "não é aceito.",
         Dialogs::Icon::Warning},
        {"caractere de controle", Tabela::CategoriaCodigo, "Chefe1", "1;Professor\r\n2;Auxil\x01iar\r\n", nullptr,
         "Atenção, procedimento cancelado! Linha 2 do arquivo CATEGORIACODIGO.csv: o caractere de controle U+0001 "
         "não é aceito.",
         Dialogs::Icon::Warning},
        // What the reader keeps as text (a tab, a quoted cell's line break), named by its row and column.
        {"tabulação no nome", Tabela::LocalExercicio, "Chefe1", "1;Escola\r\n2;Escola\tCentral\r\n", nullptr,
         "Atenção, procedimento cancelado! Linha 2, coluna B do arquivo SIOPELOCAL.csv: o caractere de controle "
         "U+0009 (tabulação) não é aceito.",
         Dialogs::Icon::Warning},
        {"quebra de linha entre aspas no nome", Tabela::LocalExercicio, "Chefe1",
         "1;Escola\r\n2;\"Escola\nCentral\"\r\n", nullptr,
         "Atenção, procedimento cancelado! Linha 2, coluna B do arquivo SIOPELOCAL.csv: o caractere de controle "
         "U+000A (quebra de linha) não é aceito.",
         Dialogs::Icon::Warning},
        {"CR LF entre aspas no nome", Tabela::CategoriaTipo, "Chefe1", "1;Professor\r\n2;\"Auxiliar\r\nde creche\"\r\n",
         nullptr,
         "Atenção, procedimento cancelado! Linha 2, coluna B do arquivo CATEGORIATIPO.csv: o caractere de controle "
         "U+000A (quebra de linha) não é aceito.",
         Dialogs::Icon::Warning},
        {"tabulação no código", Tabela::LocalExercicio, "Chefe1", "1;Escola\r\n2\t3;Central\r\n", nullptr,
         "Atenção, procedimento cancelado! Linha 2, coluna A do arquivo SIOPELOCAL.csv: o caractere de controle "
         "U+0009 (tabulação) não é aceito.",
         Dialogs::Icon::Warning},
        {"quebra de linha entre aspas no código", Tabela::CategoriaCodigo, "Chefe1", "1;Professor\r\n\"2\n\";Monitor\r\n",
         nullptr,
         "Atenção, procedimento cancelado! Linha 2, coluna A do arquivo CATEGORIACODIGO.csv: o caractere de controle "
         "U+000A (quebra de linha) não é aceito.",
         Dialogs::Icon::Warning},
        {"marca UTF-8 e texto Windows-1252", Tabela::LocalExercicio, "Chefe1",
         "\xEF\xBB\xBF" "1;Escola\r\n2;Educa\xE7\xE3o\r\n", nullptr,
         "Atenção, procedimento cancelado! Linha 2 do arquivo SIOPELOCAL.csv: há bytes que não formam texto UTF-8 "
         "válido.",
         Dialogs::Icon::Warning},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The records of boxes grow over the whole test, so each case empties all three before it
        // looks for exactly one box.
        dialogs_->log.clear();
        dialogs_->shown.clear();
        dialogs_->titles.clear();
        // Removes the file of an earlier case on the same table, so that a case without a file
        // finds none. The folder A exists by then, which sets that case apart from the missing
        // folder tried in the next test.
        QFile::remove(siope::CaminhoArquivo(pasta_.path(), siope::Definicao(c.tabela)));
        if (c.arquivo) escreve(c.tabela, *c.arquivo);
        // The table still holds the rows from SetUp, since no case may change it; every case
        // therefore starts alike.
        const QStringList antes = tabela(c.tabela);
        // An empty table would make "left as it was" prove nothing.
        ASSERT_FALSE(antes.isEmpty());
        int gauge = -1;
        carrega(c.tabela, QString::fromUtf8(c.senha), &gauge);
        ASSERT_EQ(dialogs_->log.size(), 1u);
        const QString caminho = siope::CaminhoArquivo(pasta_.path(), siope::Definicao(c.tabela));
        // Uses replace and not arg() because most messages have no %1; replace leaves those alone,
        // where arg() would print a warning.
        EXPECT_EQ(dialogs_->last().text, QString::fromUtf8(c.mensagem).replace(QStringLiteral("%1"), caminho))
            << dialogs_->last().text.toStdString();
        const QString titulo = c.titulo ? QString::fromUtf8(c.titulo) : QApplication::applicationDisplayName();
        EXPECT_EQ(dialogs_->last().caption, titulo);
        EXPECT_EQ(dialogs_->last().icon, c.icone);
        EXPECT_EQ(tabela(c.tabela), antes);
        // The gauge does not move on a refusal, even when the bad row comes after good ones: the
        // file is checked before the replacing starts.
        EXPECT_EQ(gauge, 0);
    }
}

// A file that is not there, or is there and cannot be read, is named in the
// box; its folder missing is the same as the file missing.
TEST_F(CargaSIOPE, AFileThatCannotBeReadIsNamed) {
    const QString caminho = siope::CaminhoArquivo(pasta_.path(), siope::Definicao(Tabela::CategoriaCodigo));
    const QStringList antes = tabela(Tabela::CategoriaCodigo);
    // Makes sure of the starting point: escreve() has not run in this test, so the folder A is
    // missing along with the file.
    ASSERT_FALSE(QDir(pasta_.path()).exists(QStringLiteral("A")));
    carrega(Tabela::CategoriaCodigo, QStringLiteral("Chefe1"));
    EXPECT_EQ(dialogs_->titles, QStringList{QStringLiteral("Erro")});
    EXPECT_EQ(dialogs_->shown,
              QStringList{QStringLiteral("Atenção, procedimento cancelado! O arquivo %1 não foi encontrado.").arg(caminho)});
    EXPECT_EQ(tabela(Tabela::CategoriaCodigo), antes);

    // A folder where the file should be: there, but not a file to read.
    ASSERT_TRUE(QDir().mkpath(caminho));
    dialogs_->shown.clear();
    dialogs_->titles.clear();
    carrega(Tabela::CategoriaCodigo, QStringLiteral("Chefe1"));
    EXPECT_EQ(dialogs_->titles, QStringList{QStringLiteral("Erro")});
    ASSERT_EQ(dialogs_->shown.size(), 1);
    // Only the start is compared, up to the opening parenthesis; the reason that follows is left
    // open.
    EXPECT_TRUE(dialogs_->shown.front().startsWith(
        QStringLiteral("Atenção, procedimento cancelado! O arquivo %1 não pode ser lido (").arg(caminho)))
        << dialogs_->shown.front().toStdString();
    EXPECT_EQ(tabela(Tabela::CategoriaCodigo), antes);
}

TEST_F(CargaSIOPE, ASecondRunReloadsAndAFileWithoutRowsLeavesTheTable) {
    escreve(Tabela::CategoriaTipo, "5;Cinco\r\n");
    // One form stays open for all three clicks, with the password typed once. Each click reads the
    // file again, so the change made before the third one is seen.
    auto f = form(Tabela::CategoriaTipo);
    f->show();
    type(f.get(), "Senha", QStringLiteral("Chefe1"));
    click(f.get(), "Botao_Gerar");
    EXPECT_EQ(tabela(Tabela::CategoriaTipo), QStringList{QStringLiteral("5|Cinco||")});
    // A row typed in the registry meanwhile is lost at the next load.
    exec(QStringLiteral("INSERT INTO CATEGORIATIPO (I_TIPO, TIPO) VALUES (6, 'Seis')"));
    // The file has not changed, so row 6 goes and row 5 is written again.
    click(f.get(), "Botao_Gerar");
    EXPECT_EQ(tabela(Tabela::CategoriaTipo), QStringList{QStringLiteral("5|Cinco||")});
    EXPECT_TRUE(dialogs_->shown.isEmpty());
    // A row of separators without a code: there is nothing to load, and the rows of the last good
    // load stay.
    escreve(Tabela::CategoriaTipo, ";;\r\n");
    click(f.get(), "Botao_Gerar");
    EXPECT_EQ(tabela(Tabela::CategoriaTipo), QStringList{QStringLiteral("5|Cinco||")});
    ASSERT_EQ(dialogs_->shown.size(), 1);
    EXPECT_TRUE(dialogs_->shown.front().contains(QStringLiteral("nenhuma linha válida"))) << dialogs_->shown.front().toStdString();
}

// The separator comes from the first line with text: a blank first line does
// not make "1;Escola" one code.
TEST_F(CargaSIOPE, ABlankFirstLineKeepsTheSeparator) {
    // The second line has both a semicolon and a comma. The semicolon has to win, leaving the
    // comma inside the name "Escola, anexo".
    escreve(Tabela::LocalExercicio, "\r\n1;Escola, anexo\r\n2;Creche\r\n");
    carrega(Tabela::LocalExercicio, QStringLiteral("Chefe1"));
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(u'\n').toStdString();
    EXPECT_EQ(tabela(Tabela::LocalExercicio), (QStringList{"1|Escola, anexo||", "2|Creche||"}));
}

TEST_F(CargaSIOPE, FormsCarryTheirCaptionsAndControls) {
    const struct {
        Tabela tabela;
        const char* titulo;
        const char* nome;
    } casos[] = {{Tabela::LocalExercicio, "SIOPE - Local Exercício da Função", "Frm_Excel2"},
                 {Tabela::CategoriaTipo, "SIOPE - Tipos de Categorias", "Frm_Excel3"},
                 {Tabela::CategoriaCodigo, "SIOPE - Categorias", "Frm_Excel4"}};
    // The forms are never shown: captions, names and the gauge's starting value are there once the
    // form is built.
    for (const auto& c : casos) {
        auto f = form(c.tabela);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(f->objectName(), QLatin1String(c.nome));
        EXPECT_EQ(child<QLineEdit>(f.get(), "Senha")->echoMode(), QLineEdit::Password);
        // The two blanks at the end belong to the caption.
        EXPECT_EQ(child<QPushButton>(f.get(), "Botao_Gerar")->text(), QStringLiteral("&Transfere para o Banco de Dados  "));
        EXPECT_EQ(child<QPushButton>(f.get(), "Botao_Fechar")->text(), QStringLiteral("&Fechar"));
        EXPECT_EQ(child<QProgressBar>(f.get(), "Gauge1")->value(), 0);
    }
}

// A plain TEST, since building the path needs neither a database nor a form.
TEST(CargaSIOPEArquivo, PathUnderTheStartUpFolder) {
    const QChar s = QDir::separator();
    EXPECT_EQ(siope::CaminhoArquivo(QStringLiteral("/opt/folha"), siope::Definicao(Tabela::LocalExercicio)),
              QDir::toNativeSeparators(QStringLiteral("/opt/folha")) + s + u'A' + s + QStringLiteral("SIOPELOCAL.csv"));
    // A folder that already ends in a slash gets no second one before A.
    EXPECT_EQ(siope::CaminhoArquivo(QStringLiteral("/opt/folha/"), siope::Definicao(Tabela::CategoriaCodigo)),
              QDir::toNativeSeparators(QStringLiteral("/opt/folha/")) + u'A' + s + QStringLiteral("CATEGORIACODIGO.csv"));
    // Without a start-up folder the path begins at the current directory.
    EXPECT_EQ(siope::CaminhoArquivo({}, siope::Definicao(Tabela::CategoriaTipo)),
              QDir::toNativeSeparators(QDir::currentPath()) + s + u'A' + s + QStringLiteral("CATEGORIATIPO.csv"));
}

TEST(CargaSIOPELeitura, LongTextsAreCutToTheirColumns) {
    // Fifty characters longer than the 200 kept for the name.
    const QString longo = QString(250, u'x');
    // The first code has nine digits and is cut to eight, "12345678". The second loses its
    // trailing blank and becomes the same key, so the repeat shows only after cutting and
    // trimming, not in the raw texts.
    const CsvSheet s = CsvSheet::parse((QStringLiteral("123456789;") + longo + QStringLiteral("\r\n12345678 ;dup\r\n"))
                                           .toLatin1());
    const siope::LeituraCarga r = siope::LeLinhas(s, siope::Definicao(Tabela::LocalExercicio));
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.linhas.size(), 1u);   // row 2's "12345678 " is the key row 1 was cut to
    EXPECT_EQ(r.linhas[0].codigo, QStringLiteral("12345678"));
    EXPECT_EQ(r.linhas[0].nome, QString(200, u'x'));
    // File rows are counted from 1, as in the messages shown to the clerk.
    EXPECT_EQ(r.linhas[0].linhaArquivo, 1);
}

}  // namespace test_CargaSIOPE
