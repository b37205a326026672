// Everything the demonstration's payroll leaves behind, written as files into
// the folder TESSEL_SAIDAS names, so that two builds of the program can be
// compared byte for byte (tests/tools/compara-saidas.sh): the database rows,
// the messages of the payroll runs, every bank file, return, export and
// exchange file, and the reports a clerk prints, for every period the
// demonstration has. Without TESSEL_SAIDAS the test is skipped.
//
// The data: the demonstration as PreencheDemonstracao makes it for the
// README's example organisation profile (its thirteenth 13/2019 and its first
// complementary payroll 14/2019 are in that profile's period list), then the
// runs a clerk makes on it as the README tells them, through the public run
// entry folha::ExecutaFolha:
//   1. 03/2019 generated from 02/2019 and calculated;
//   2. a leave over February typed for 00000003, 02/2019 calculated again,
//      then 03/2019, which brings back what February's generation left;
//   3. 00000004 dismissed on 20/03/2019 and 03/2019 calculated again;
//   4. the complementary payroll 14/2019 (SEFIP month 03/2019) generated,
//      her 300 of 1.500,00 and the thirteenth (200 without an amount) posted,
//      and calculated; then 03/2019 calculated once more, which calculates
//      14/2019 again after it;
//   5. the thirteenth 13/2019 (SEFIP month 12/2019) generated from 03/2019.
//
// Two runs write the same bytes, whatever the day: the moment of every
// report and file is kRodada (Clock::Fixed for the whole run, and the
// writers' own date parameters), paths written into files are fixed texts,
// and what is random or the wall clock's is left out or masked:
//   - USUARIOS.SENHA and CONFIRMA, the first user's password hash with its
//     random salt (a new one per database template made), are not dumped;
//   - a PDF's /CreationDate, which Qt's writer takes from the wall clock, is
//     overwritten with kRodada's fourteen digits (Saidas::pdf), and Qt's hash
//     seed, random per process, is fixed for the run: the PDF writer orders
//     its embedded fonts by a hash table;
//   - the database files themselves (banco/*.FDB) are never the same twice
//     (page layout, header stamps): the comparison leaves them out and reads
//     the tables' dump beside them.
// What is written, and where, is listed in LEIA-ME.txt inside the folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

#include "bank/Bradesco.h"
#include "bank/Caixa.h"
#include "bank/CartaAutorizacao.h"
#include "bank/Cnab240.h"
#include "bank/Favorecidos.h"
#include "bank/HoleriteOnline.h"
#include "bank/Quadro.h"
#include "core/schema/Schema.h"
#include "core/uGlobal.h"
#include "exchange/ContrachequeOnline.h"
#include "exchange/GrupoZavizir.h"
#include "exchange/RelatorioContracheques.h"
#include "exchange/RelatoriosConsignados.h"
#include "exports/Cadastro.h"
#include "exports/ExportadorGenerico.h"
#include "exports/ScriptTransparencia.h"
#include "exports/Sicap.h"
#include "exports/Siope.h"
#include "exports/Transparencia.h"
#include "payroll/ExecucaoFolha.h"
#include "platform/dataset/DataSet.h"
#include "platform/report/Document.h"
#include "platform/report/Render.h"
#include "platform/report/Rows.h"
#include "platform/text/Clock.h"
#include "registries/udmCentros.h"
#include "reports/forms/Abertura.h"
#include "reports/forms/AnoSecretarias.h"
#include "reports/forms/Autorizacao.h"
#include "reports/forms/Guias.h"
#include "reports/forms/Listagens.h"
#include "reports/forms/ListagensServidores.h"
#include "reports/forms/RelatoriosServidor.h"
#include "reports/forms/Transparencia.h"
#include "reports/selection/MesAno.h"
#include "reports/selection/MesAnoFaixa.h"
#include "reports/selection/Selecionar.h"
#include "statutory/Dirf.h"
#include "statutory/ManadArquivo.h"
#include "statutory/ManadPlanilha.h"
#include "statutory/Rais.h"
#include "statutory/SelecaoSefip.h"
#include "support/PerfilDaPasta.h"
#include "support/fixtures/Demonstracao.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Templates.h"
#include "support/fixtures/TestDatabase.h"

namespace test_SaidasDaDemonstracao {
namespace {

// Decodes the literal as UTF-8. Read as Latin-1, each accented letter of texts such as
// GRATIFICAÇÃO would turn into two characters, and would then be encoded a second time when
// written.
QString L(const char* s) { return QString::fromUtf8(s); }

// The moment the harness stands at: after the last month it calculates.
const QDateTime kRodada(QDate(2019, 4, 5), QTime(9, 0));
// The same day stands here, in kDataPagamentoTexto, in kRodada, in the generation date typed for
// the RAIS and in the text of LEIA-ME.txt, each written by hand. Moving the harness to another day
// means changing them together: 05042019, 05/04/2019 and QDate(2019, 4, 5) are one date.
const QString kDataPagamento = QStringLiteral("05042019");        // DDMMYYYY, the remittances' payment date
// The slashed form is what the authorisation letters receive, while the remittance files receive
// the eight digits alone.
const QString kDataPagamentoTexto = QStringLiteral("05/04/2019");
// Handed both to the remittance and to its authorisation letters, so that the letter names the
// same number as the file it goes with.
const QString kNsa = QStringLiteral("000001");
// The start-up folder the authorisation letters print: a fixed text, not the
// temporary folder the database lives in.
const QString kPastaSistema = QStringLiteral("/orvela");

// The README's example organisation profile, its period list with the
// thirteenth and the first complementary payroll of 2019, and the Bradesco
// and SIACC 240 keys, as a clerk copies it into perfis.ini.
const char* const kPerfil = R"([perfil 1]
MesComercial=0
SugereNSA=0
CodigoOrgao=01
CNPJOrgao=12.345.678/0001-95
CodigoUAPadrao=0000
NomeOrgao=PREFEITURA MUNICIPAL DE SÃO JOSÉ
EnderecoOrgao=Rua Direita, 100
BairroOrgao=Centro
CEPOrgao=57000-000
CidadeOrgao=São José
UFOrgao=AL
TelefoneOrgao=(82) 3333-0000
EmailOrgao=rh@saojose.al.gov.br
CodigoIBGE=2700000
NomeResponsavel=Maria da Silva
CPFResponsavel=111.444.777-35
BancoOnLine=
SeparadorServidor=:
DecimoAniversario=0
Estado=Estado de Alagoas
Unidade1=0000 - 01 - 12.345.678/0001-95 - PREFEITURA MUNICIPAL DE SÃO JOSÉ
CodigoEmpresaBanco=000000000
Competencia1=01/2019
Competencia2=02/2019
Competencia3=03/2019
Competencia4=04/2019
Competencia5=05/2019
Competencia6=06/2019
Competencia7=07/2019
Competencia8=08/2019
Competencia9=09/2019
Competencia10=10/2019
Competencia11=11/2019
Competencia12=12/2019
Competencia13=13/2019
Competencia14=14/2019
Ano1=2019
Ano2=2018
RazaoContaEmpresaBradesco=12345
RazaoContaFavorecidoBradesco=54321
EnderecoSIACC240=Rua Direita, 100
BairroSIACC240=Centro
CidadeSIACC240=São José
CEPSIACC240=57000
BaseConsignado001=750
BaseConsignado104=550
BaseConsignado237=850
BaseConsignado394=860
BaseConsignado318=870
BaseConsignado655=880
)";

// ------------------------------------------------------------------ writing

class Saidas {
public:
    // The root is joined as given, so the test passes an absolute path and the outputs do not
    // depend on the working directory.
    explicit Saidas(const QString& raiz) : raiz_(raiz) {}
    // Only joins the names; it creates and checks nothing. QDir::filePath returns an absolute
    // argument unchanged, so callers must pass relative names to stay under the root.
    QString caminho(const QString& relativo) const { return QDir(raiz_).filePath(relativo); }
    // The common way out: texts, reports, refusals, errors and the patched PDFs all end here.
    // Missing parent folders are made first, so callers need not prepare them. An existing file is
    // truncated, so two outputs given the same relative name would leave only the last one; names
    // must differ per period, unit, kind and code.
    void bytes(const QString& relativo, const QByteArray& b) {
        const QString p = caminho(relativo);
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            // A non-fatal failure: the test ends as failed, but the remaining outputs are still
            // attempted, so one bad path does not hide the state of the rest.
            ADD_FAILURE() << "cannot write " << p.toStdString();
            return;
        }
        f.write(b);
        // Counts writes, not distinct names, and only those whose file could be opened.
        ++arquivos_;
    }
    void texto(const QString& relativo, const QString& t) { bytes(relativo, t.toUtf8()); }
    // A writer's file, or its refusal beside where the file would be.
    void gerado(const QString& relativo, const textfile::Gerado& g) {
        // The refusal takes a different file name, so when one build writes the file and another
        // refuses it, the folder comparison shows a name missing on one side, not merely changed
        // contents.
        if (g) bytes(relativo, g.bytes);
        else texto(relativo + QStringLiteral(".RECUSA.txt"), g.recusa + QLatin1Char('\n'));
    }
    // A prepared report: the report layer's text export (each page as a grid
    // of characters, Windows-1252) and its dump with the geometry (every band
    // and item with its name and text, UTF-8).
    void documento(const QString& relativo, const report::Composite& c) {
        // The text export is already encoded, so it goes out as bytes; texto() would encode it
        // again as UTF-8.
        bytes(relativo + QStringLiteral(".txt"), report::toText(c));
        report::DumpOptions o;
        // With the geometry included, an item that moves too little to change its place in the
        // character grid of the .txt still shows as a difference in the dump.
        o.geometry = true;
        texto(relativo + QStringLiteral(".dump.txt"), report::dump(c, o));
    }
    // Wraps the single document as a composite of one, so both kinds of report leave the same pair
    // of files.
    void documento(const QString& relativo, const report::Document& d) { documento(relativo, report::Composite{d}); }
    // The report as the PDF the preview saves. Qt's PDF writer stamps the
    // document information's /CreationDate with the wall clock, which no
    // parameter sets; its fourteen digits are replaced by kRodada's (same
    // length, so every offset of the file stays). With Qt's hash seed fixed
    // (see the test), nothing else in the file changes from one run to the next.
    void pdf(const QString& relativo, const report::Composite& c) {
        // Works in three steps: the PDF writer saves to the final path, the file is read back and
        // patched in memory, and bytes() writes it over the first one. Only that last write is
        // counted, so a PDF adds one to the total.
        const QString p = caminho(relativo + QStringLiteral(".pdf"));
        // writePdf receives the path directly and does not pass through bytes(), so the folder has
        // to be made here.
        QDir().mkpath(QFileInfo(p).absolutePath());
        report::writePdf(c, p);
        QFile f(p);
        // On failure the unpatched file stays in the folder with the wall clock's time in it, and
        // the test is marked failed.
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << p.toStdString();
            return;
        }
        QByteArray b = f.readAll();
        f.close();
        // The key up to and including "D:" is searched as raw bytes, and the first occurrence is
        // the one patched. The digits begin right after it, hence the offset i + marca.size()
        // below.
        static const QByteArray marca("/CreationDate (D:");
        const qsizetype i = b.indexOf(marca);
        // If the marker is not found the test fails, but the PDF is still written as it is; the
        // check on i below keeps the replacement from landing at a meaningless offset.
        EXPECT_GE(i, 0) << p.toStdString();
        // Exactly 14 bytes are replaced by 14: 5 April 2019, 09:00:00 becomes 20190405090000. A
        // format of another length would shift the objects after it and break the byte offsets in
        // the PDF's cross-reference table. Whatever follows the digits, such as a time zone, is
        // left as written.
        if (i >= 0) b.replace(i + marca.size(), 14, kRodada.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1());
        bytes(relativo + QStringLiteral(".pdf"), b);
    }
    // Runs `f`; whatever it throws is written as the output instead.
    void tenta(const QString& relativo, const std::function<void()>& f) {
        // Keeps one failing output from ending the whole run. Files that f wrote before it threw
        // stay in the folder, with the .ERRO.txt beside them. Handlers are tried in order, so the
        // two specific types must stand before std::exception, or their own message texts could be
        // lost to the general one. A gtest ASSERT inside f does not throw: it marks the failure
        // and returns from f alone.
        try {
            f();
        } catch (const db::DbError& e) {
            texto(relativo + QStringLiteral(".ERRO.txt"), QStringLiteral("DbError: ") + e.message() + QLatin1Char('\n'));
        } catch (const relatorios::ErroCompetenciaSefip& e) {
            texto(relativo + QStringLiteral(".ERRO.txt"), QStringLiteral("ErroCompetenciaSefip: ") + e.texto + QLatin1Char('\n'));
        } catch (const std::exception& e) {
            texto(relativo + QStringLiteral(".ERRO.txt"),
                  QStringLiteral("exception: ") + QString::fromUtf8(e.what()) + QLatin1Char('\n'));
        }
    }
    int arquivos() const { return arquivos_; }

private:
    QString raiz_;
    // What is written without passing through bytes(), such as the copies of the database file, is
    // not in this count.
    int arquivos_ = 0;
};

// ------------------------------------------------------------------ values as text

QString escapa(const QString& s) {
    // Keeps a value on one line and in one column of the tab-separated files. The result can be
    // read back without doubt because the backslash is escaped too: a real tab becomes \t, while a
    // text that holds a backslash and a t becomes \\t.
    QString r;
    r.reserve(s.size());
    for (QChar c : s) {
        switch (c.unicode()) {
        case '\\': r += QLatin1String("\\\\"); break;
        case '\t': r += QLatin1String("\\t"); break;
        case '\n': r += QLatin1String("\\n"); break;
        case '\r': r += QLatin1String("\\r"); break;
        default:
            // Other control characters become two hexadecimal digits, padded with a zero:
            // character 1 is written \x01. Everything from the space upwards, accented letters
            // included, goes through unchanged, since the files are UTF-8.
            if (c.unicode() < 0x20) r += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else r += c;
        }
    }
    return r;
}

// One value, unambiguous: NULL is \N, a text is escaped, a blob is its length
// and its bytes (printable ASCII as is, others \xNN).
QString valor(const db::Value& v) {
    // std::visit needs a call that fits each alternative of db::Value, so a type added to the
    // variant needs its own overload here. NULL and the text \N cannot be confused: NULL gives \N,
    // and the text gives \\N because its backslash is doubled. An empty text gives an empty field,
    // which also differs from NULL.
    struct Visita {
        QString operator()(std::monostate) const { return QStringLiteral("\\N"); }
        QString operator()(qint64 i) const { return QString::number(i); }
        QString operator()(const Decimal& d) const { return d.toString(); }
        QString operator()(const QString& s) const { return escapa(s); }
        // QDate::toString gives an empty string for an invalid date, which would read as an empty
        // text; the marker keeps the two apart.
        QString operator()(const QDate& d) const { return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("?date"); }
        QString operator()(const db::Blob& b) const {
            // The length in front makes a blob differ from a text with the same letters, and shows
            // a change of size at once. The three bytes 41 0A 5C come out as blob[3]:A\x0a\x5c;
            // here the backslash is written in hexadecimal and not doubled.
            QString r = QStringLiteral("blob[%1]:").arg(b.bytes.size());
            for (char ch : b.bytes) {
                // Where char is signed, a byte such as 0xE7 is negative. Without the cast its
                // value would be wrong both in the range test and in the hexadecimal digits.
                const unsigned char u = static_cast<unsigned char>(ch);
                if (u >= 0x20 && u < 0x7f && u != '\\') r += QLatin1Char(ch);
                else r += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
            }
            return r;
        }
        // Seventeen significant digits are enough to tell any two doubles apart, so a difference
        // in the last bit is visible. The price is that 0.1 is written as 0.10000000000000001.
        QString operator()(double d) const { return QString::number(d, 'g', 17); }
        // Milliseconds are kept, so two moments within the same second do not look equal.
        QString operator()(const QDateTime& t) const { return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")); }
        QString operator()(const QTime& t) const { return t.toString(QStringLiteral("HH:mm:ss.zzz")); }
    };
    return std::visit(Visita{}, v);
}

// Does no escaping of its own: a field holding a tab or a line break would shift the columns, so
// values go through valor() first.
QString linhaDe(const QStringList& campos) { return campos.join(QLatin1Char('\t')) + QLatin1Char('\n'); }

// Keeps the rows in the order the set delivers them, unlike despejaBanco, which sorts. Here the
// order is part of the result, and a change of it must show in the comparison.
QString textoRows(const report::Rows& rows) {
    QString t = linhaDe(rows.columns());
    for (const report::Row& r : rows) {
        QStringList campos;
        // Values are fetched by name in the order of the heading, so each one stands under its own
        // column.
        for (const QString& c : rows.columns()) campos << valor(r.value(c));
        t += linhaDe(campos);
    }
    return t;
}

// ------------------------------------------------------------------ the database

// The columns whose value is random per database made: the first user's
// password, stored as a salted hash (libsodium), and its confirmation, which
// holds the same hash. Found by making the database twice; nothing else differs.
const QSet<QString> kColunasAleatorias = {QStringLiteral("USUARIOS.SENHA"), QStringLiteral("USUARIOS.CONFIRMA")};

// Runs the query in a transaction of its own, which ends with the call, and returns the first
// column only. Values are trimmed because Firebird's catalogue names are fixed-length and come
// padded with spaces; an untrimmed name would not match a key of kColunasAleatorias and would
// spoil the file names.
QStringList umaColuna(db::Connection& c, const QString& sql, const std::vector<db::Value>& p = {}) {
    db::Transaction t(c, db::snapshotRead());
    db::Statement s(t, sql);
    // Statement parameters count from 1 and the vector from 0, hence the shift.
    for (size_t i = 0; i < p.size(); ++i) s.bind(int(i) + 1, p[i]);
    s.execute();
    QStringList r;
    while (s.next()) r << s.text(1).trimmed();
    return r;
}

// Firebird folds unquoted names to upper case and refuses reserved words as names. Between quotes
// the name is taken exactly as the catalogue spells it.
QString aspas(const QString& nome) { return QLatin1Char('"') + nome + QLatin1Char('"'); }

// Every user table, one file each: the column names, then every row with
// every column (but the random ones), values as text, the rows sorted by
// their columns in order (compared as the texts written). Also the user
// generators' values. Returns the tables and their row counts.
QString despejaBanco(db::Connection& c, Saidas& out, const QString& pasta) {
    // Gathers one line per table, name and row count, for _TABELAS.txt, which shows at a glance
    // which tables gained or lost rows.
    QString resumo;
    // A view has its definition in RDB$VIEW_BLR, so the NULL test leaves only real tables.
    // COALESCE treats a missing system flag as zero, that is, as a user table.
    const QStringList tabelas = umaColuna(
        c, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"
                          " AND RDB$VIEW_BLR IS NULL ORDER BY RDB$RELATION_NAME"));
    // A single snapshot serves all the tables and the generator queries below, so the rows dumped
    // belong to the same moment of the database.
    db::Transaction t(c, db::snapshotRead());
    for (const QString& tabela : tabelas) {
        QStringList colunas;
        {
            // The column list comes from the catalogue in field position order, so a column added
            // to the schema enters the dump without a change here. The inner block ends this
            // statement before the one that reads the rows.
            db::Statement s(t, QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ?"
                                              " ORDER BY RDB$FIELD_POSITION"));
            s.bind(1, tabela);
            s.execute();
            while (s.next()) {
                const QString coluna = s.text(1).trimmed();
                // A left-out column is missing from the heading as well as from the rows, since
                // both are built from this list.
                if (!kColunasAleatorias.contains(tabela + QLatin1Char('.') + coluna)) colunas << coluna;
            }
        }
        QStringList selecionadas;
        for (const QString& k : colunas) selecionadas << aspas(k);
        std::vector<QStringList> linhas;
        // The columns are named one by one because SELECT * would bring the random ones back. The
        // query has no ORDER BY, so the server may deliver the rows in any order; the sort below
        // settles it.
        db::Statement s(t, QStringLiteral("SELECT %1 FROM %2").arg(selecionadas.join(QStringLiteral(", ")), aspas(tabela)));
        s.execute();
        while (s.next()) {
            QStringList l;
            // Columns are numbered from 1, in the order of the SELECT list, which is that of the
            // heading.
            for (int i = 1; i <= int(colunas.size()); ++i) l << valor(s.value(i));
            linhas.push_back(std::move(l));
        }
        // The comparison is of texts by character code, not of numbers: "10" comes before "9".
        // That does not matter for the purpose, which is the same order in every run. It does not
        // depend on the language settings either. Rows equal in all columns give identical lines,
        // so their order among themselves cannot be seen.
        std::sort(linhas.begin(), linhas.end(), [](const QStringList& a, const QStringList& b) {
            for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
                if (const int k = QString::compare(a[i], b[i], Qt::CaseSensitive); k != 0) return k < 0;
            // Rows of one table have the same number of columns, so this is reached only by equal
            // rows and returns false, as std::sort requires of its comparison.
            return a.size() < b.size();
        });
        // An empty table still gives a file with its heading, so it can be told from a table that
        // does not exist.
        QString texto = linhaDe(colunas);
        for (const QStringList& l : linhas) texto += linhaDe(l);
        out.texto(pasta + QLatin1Char('/') + tabela + QStringLiteral(".tsv"), texto);
        resumo += QStringLiteral("%1\t%2\n").arg(tabela).arg(linhas.size());
    }
    QString geradores;
    for (const QString& g : umaColuna(c, QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE"
                                                        " COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY RDB$GENERATOR_NAME"))) {
        // GEN_ID with a step of zero reads the generator without advancing it. Any other step
        // would change the database by dumping it, and the dumps after it would differ for that
        // reason alone.
        db::Statement s(t, QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(aspas(g)));
        s.execute();
        if (s.next()) geradores += g + QLatin1Char('\t') + s.text(1) + QLatin1Char('\n');
    }
    out.texto(pasta + QStringLiteral("/_GERADORES.txt"), geradores);
    out.texto(pasta + QStringLiteral("/_TABELAS.txt"), resumo);
    return resumo;
}

// ------------------------------------------------------------------ the runs

QString lista(const QStringList& l) { return l.join(QStringLiteral("; ")); }

// Every field of a run's report, and the closing message the clerk reads.
QString textoExecucao(const folha::RelatorioFolha& r) {
    // Builds the report as lines of "name: value", by hand, in a fixed order. A field added to
    // folha::RelatorioFolha appears in the outputs only once it is added here, and moving a line
    // changes the file in every run.
    QString t;
    // Writes the value unchanged, so a text that may hold line breaks, such as the closing
    // message, is passed through escapa first and stays on one line.
    auto campo = [&t](const char* nome, const QString& v) { t += QLatin1String(nome) + QStringLiteral(": ") + v + QLatin1Char('\n'); };
    // Takes whole numbers; a yes-or-no value passed through it comes out as 1 or 0.
    auto n = [&campo](const char* nome, qint64 v) { campo(nome, QString::number(v)); };
    // The outcome is written as the number of its enumerator, so reordering that enumeration
    // changes the files even when the runs behave the same.
    n("desfecho", static_cast<int>(r.desfecho));
    campo("mensagem", escapa(r.mensagem));
    n("servidores", r.servidores);
    n("calculados", r.calculados);
    n("semPeriodo", r.semPeriodo);
    // One line per refused person, and none at all when nobody was refused. The last two texts are
    // filled by a single call of arg, so a "%4" inside the reason would stay as it is and not be
    // replaced by the detail.
    for (const folha::Recusa& x : r.recusados)
        campo("recusado", QStringLiteral("%1 %2 %3 | %4").arg(x.idservidor).arg(static_cast<int>(x.tipo)).arg(escapa(x.motivo),
                                                                                                             escapa(x.detalhe)));
    campo("eventosAusentes", lista(r.eventosAusentes));
    n("periodosGerados", r.periodosGerados);
    n("lancamentosGerados", r.lancamentosGerados);
    n("lancamentosExistentes", r.lancamentosExistentes);
    campo("naoCopiados", lista(r.naoCopiados));
    campo("mesNaoCopiados", r.mesNaoCopiados);
    campo("naoPagos", lista(r.naoPagos));
    campo("levados", lista(r.levados));
    campo("mesLevados", r.mesLevados);
    campo("naoCobrados", lista(r.naoCobrados));
    campo("mesNaoCobrados", r.mesNaoCobrados);
    campo("outroValor", lista(r.outroValor));
    campo("complementaresRecalculadas", lista(r.complementaresRecalculadas));
    campo("complementaresNaoRecalculadas", lista(r.complementaresNaoRecalculadas));
    campo("complementaresFechadas", lista(r.complementaresFechadas));
    campo("mesDasComplementares", r.mesDasComplementares);
    campo("semReferencia", lista(r.semReferencia));
    campo("decimosNaoCalculados", lista(r.decimosNaoCalculados));
    campo("naoRetidos", lista(r.naoRetidos));
    campo("decimosDaRescisao", lista(r.decimosDaRescisao));
    campo("decimosAMaior", lista(r.decimosAMaior));
    campo("retidosAMaior", lista(r.retidosAMaior));
    campo("decimosAMenor", lista(r.decimosAMenor));
    campo("decimosPagosAMaior", lista(r.decimosPagosAMaior));
    campo("decimosNaoLancados", lista(r.decimosNaoLancados));
    campo("mesDosDemitidos", r.mesDosDemitidos);
    campo("automaticosNaoCalculados", lista(r.automaticosNaoCalculados));
    campo("parcelasNaoCobradas", lista(r.parcelasNaoCobradas));
    campo("descontosNaoCobrados", lista(r.descontosNaoCobrados));
    campo("pensoesNaoCobradas", lista(r.pensoesNaoCobradas));
    campo("descontosAgoraCobrados", lista(r.descontosAgoraCobrados));
    campo("decimosRecalculados", lista(r.decimosRecalculados));
    campo("decimosNaoRecalculados", lista(r.decimosNaoRecalculados));
    campo("decimosFechados", lista(r.decimosFechados));
    campo("anoDosRescindidos", r.anoDosRescindidos);
    campo("trazidos", lista(r.trazidos));
    campo("aguardando", lista(r.aguardando));
    campo("mesAguardado", r.mesAguardado);
    campo("posteriores", lista(r.posteriores));
    campo("anteriores", lista(r.anteriores));
    campo("aguardamAnteriores", lista(r.aguardamAnteriores));
    campo("fechadas", lista(r.fechadas));
    campo("fechadasSemPagar", lista(r.fechadasSemPagar));
    campo("retirados", lista(r.retirados));
    campo("pagosEmComplementar", lista(r.pagosEmComplementar));
    campo("naoPagosNaComplementar", lista(r.naoPagosNaComplementar));
    campo("tambemNoSeguinte", lista(r.tambemNoSeguinte));
    n("seguinteFechado", r.seguinteFechado);
    n("temAvisos", r.temAvisos());
    campo("avisos", escapa(r.avisos()));
    return t;
}

class Execucoes {
public:
    // Keeps references only: the connection, the profile and the output folder must outlive this
    // object.
    Execucoes(db::Connection& c, const TGlobal& perfil, Saidas& out) : c_(c), perfil_(perfil), out_(out) {}
    // One run as the run form makes it, its report and its progress calls written.
    folha::RelatorioFolha roda(const QString& nome, const QString& mes, const QString& ano, folha::Processamento tipo) {
        // Each run starts from fresh options, so nothing carries over from one run to the next
        // except what is in the database and the counter n_.
        folha::OpcoesFolha o;
        o.competencia = regras::Competencia(mes, ano);
        o.mesComercial = perfil_.MesComercial;
        o.codigoCliente = perfil_.CodigoCliente;
        o.tipo = tipo;
        // The system events are taken from the schema's own list and not typed here, so the run
        // knows the same codes as the database it works on.
        for (const schema::SystemEvent& e : schema::systemEvents()) o.eventosSistema << QString::fromLatin1(e.code);
        QString progresso;
        // Appends one line per call, G for the generation stage and C otherwise, such as "G 1/6".
        // The lambda holds a reference to a local text, which is valid because the options and the
        // run both end inside this method.
        o.progresso = [&progresso](folha::Etapa etapa, int feito, int total) {
            progresso += QStringLiteral("%1 %2/%3\n").arg(etapa == folha::Etapa::Geracao ? 'G' : 'C').arg(feito).arg(total);
        };
        const folha::RelatorioFolha r = folha::ExecutaFolha(c_, o);
        // The counter goes up before it is used, so the first run is execucoes/01-marco-gerado and
        // the number 00 is free for the demonstration's own file. With the number in front, the
        // names sort in the order the runs were made, which matters as each run builds on the one
        // before.
        const QString base = QStringLiteral("execucoes/%1-%2").arg(++n_, 2, 10, QLatin1Char('0')).arg(nome);
        out_.texto(base + QStringLiteral(".txt"),
                   QStringLiteral("folha: %1/%2\ntipo: %3\n").arg(mes, ano).arg(static_cast<int>(tipo)) + textoExecucao(r));
        out_.texto(base + QStringLiteral(".progresso.txt"), progresso);
        // Checked only after both files are written, and without stopping: a run that did not
        // finish leaves its report and message in the folder for reading.
        EXPECT_EQ(r.desfecho, folha::Desfecho::Concluido) << nome.toStdString() << ": " << r.mensagem.toStdString();
        return r;
    }
    // Stands for what a clerk types between two runs. It writes no output of its own; its effect
    // shows in the next run's report and in the later dumps.
    void sql(const QString& comando, const std::vector<db::Value>& p = {}) { c_.execute(comando, p); }

private:
    db::Connection& c_;
    const TGlobal& perfil_;
    Saidas& out_;
    int n_ = 0;
};

// ------------------------------------------------------------------ periods

struct Periodo {
    // The month is always two digits, "03" and not "3", because it goes as text into queries,
    // folder names and the comparison in decimo().
    QString mes, ano;
    // The year goes first, so the folders sort by time: periodos/2018-13 comes just before
    // periodos/2019-01.
    QString pasta() const { return QStringLiteral("periodos/%1-%2").arg(ano, mes); }
    // Only 13 counts as a thirteenth; the complementary 14 is treated like an ordinary month where
    // this is asked.
    bool decimo() const { return mes == QLatin1String("13"); }
};

// Gives 18 periods: 13 of 2018 and 5 of 2019. The order has a meaning beyond the listing, because
// the test hands each period's predecessor to the comparison reports: 01/2019 is compared with
// 13/2018, 13/2019 with 03/2019, and 14/2019 with 13/2019. A period added to the runs has to be
// added here to get its files.
std::vector<Periodo> periodos() {
    std::vector<Periodo> p;
    for (int m = 1; m <= 13; ++m) p.push_back({QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), QStringLiteral("2018")});
    for (const char* m : {"01", "02", "03", "13", "14"}) p.push_back({QLatin1String(m), QStringLiteral("2019")});
    return p;
}

// The organisation's data come from the profile, but the month and year come from the period asked
// for, so one profile serves all the periods.
report::Context contexto(const TGlobal& g, const Periodo& p) {
    report::Context c;
    c.EstadoRelatorio = g.EstadoRelatorio;
    c.NomeOrgao = g.NomeOrgao;
    c.CNPJOrgao = g.CNPJOrgao;
    c.EnderecoOrgao = g.EnderecoOrgao;
    c.BairroOrgao = g.BairroOrgao;
    c.CEPOrgao = g.CEPOrgao;
    c.CidadeOrgao = g.CidadeOrgao;
    c.UFOrgao = g.UFOrgao;
    c.TelefoneOrgao = g.TelefoneOrgao;
    c.EmailOrgao = g.EmailOrgao;
    c.NomeFundoRPPS = g.NomeFundoRPPS;
    c.MesFolha = p.mes;
    c.AnoFolha = p.ano;
    c.TituloRelatorio = QStringLiteral("Folha de Pagamento");
    // The reports' present moment. Taken from the real clock, it would make any report that prints
    // its date differ from run to run.
    c.agora = kRodada;
    return c;
}

// ------------------------------------------------------------------ the files of a period

void bancos(db::Connection& c, const TGlobal& g, const Periodo& p, Saidas& out) {
    const QString pasta = p.pasta() + QStringLiteral("/bancos/");
    struct Arquivo {
        // One row per remittance: the file name, the code of the bank agreement, the writer and
        // the form of the letter that goes with it. The writer is a std::function because some
        // writers need only the entry, while others also need the address or the account keys,
        // which a lambda captures and supplies.
        const char* nome;
        QString convenio;
        std::function<remessa::Gerado(const remessa::Entrada&)> gera;
        relatorios::FormaAutorizacao carta;
    };
    const caixa::EnderecoSIACC240 endereco{g.EnderecoSIACC240, g.BairroSIACC240, g.CidadeSIACC240, g.CEPSIACC240};
    const bradesco::Razoes razoes{g.RazaoContaEmpresaBradesco, g.RazaoContaFavorecidoBradesco};
    // Three of the rows use the same Caixa agreement; they differ in the file layout and in the
    // letter form, and the names must therefore differ too.
    const Arquivo arquivos[] = {
        {"BancoDoBrasil_CNAB240.rem", fixtures::kConvenioBancoDoBrasil, cnab240::GeraBancoDoBrasil,
         relatorios::FormaAutorizacao::CNABSIACC240},
        {"Caixa_CNAB240_NSGD.rem", fixtures::kConvenioCaixa, caixa::GeraCNAB240NSGD, relatorios::FormaAutorizacao::CNAB240_NSGD},
        {"Caixa_SIACC150.rem", fixtures::kConvenioCaixa, caixa::GeraSIACC150, relatorios::FormaAutorizacao::SIACC150_NSGD},
        {"Caixa_SIACC240.rem", fixtures::kConvenioCaixa,
         [endereco](const remessa::Entrada& e) { return caixa::GeraSIACC240(e, endereco); },
         relatorios::FormaAutorizacao::CNABSIACC240},
        {"Bradesco.rem", fixtures::kConvenioBradesco,
         [razoes](const remessa::Entrada& e) { return bradesco::GeraRemessaBradesco(e, razoes); },
         relatorios::FormaAutorizacao::CNABSIACC240},
    };
    const report::Context ctx = contexto(g, p);
    // Each line is the centre's code and name joined by a vertical bar, split again where the
    // letters are made.
    const QStringList centros = fixtures::linhas(c, QStringLiteral("SELECT IDCENTRO, CENTRO FROM CENTROS ORDER BY IDCENTRO"));
    for (const Arquivo& a : arquivos) {
        const QString nome = QLatin1String(a.nome);
        // One guard per bank: an exception in one remittance leaves the others to be written. The
        // letters share their bank's guard, so an exception in one of them also ends the letters
        // of the centres after it.
        out.tenta(pasta + nome, [&] {
            const std::optional<remessa::Convenio> conv = remessa::LeConvenio(c, a.convenio);
            // Inside a lambda this returns from the lambda only. A missing agreement fails the
            // test and leaves this bank without files, and the loop goes on with the next one.
            ASSERT_TRUE(conv) << a.nome;
            remessa::Entrada en;
            en.convenio = *conv;
            // The company code read from the agreement selects the people, and the last argument
            // is left empty: the remittance covers all the centres in one file, while the letters
            // below split them.
            en.favorecidos = remessa::LeFavorecidos(c, p.mes, p.ano, conv->EMPRESA_BANCO_CODIGO, {});
            en.pagamento = kDataPagamento;
            en.mes = p.mes;
            en.ano = p.ano;
            // The moment the file declares as its creation is an input of the writer, which is
            // what lets two runs produce the same header.
            en.momento = kRodada;
            en.nsa = kNsa;
            out.gerado(pasta + nome, a.gera(en));
            // The remittance form's authorisation letter, per cost centre.
            for (const QString& l : centros) {
                const QStringList k = l.split(QLatin1Char('|'));
                // Read again for each letter, this time filtered by centre and ordered by name. A
                // centre where nobody is found still goes to the letter writer, so what it does
                // with an empty list is part of the outputs.
                const std::vector<remessa::Favorecido> f = remessa::LeFavorecidos(
                    c, p.mes, p.ano, conv->EMPRESA_BANCO_CODIGO, {remessa::TipoFiltro::Centro, k[0]}, remessa::Ordem::Nome);
                // The remittance's name is part of the letter's, because the five remittances put
                // their letters in the same folder. value(1) gives an empty name, not a failure,
                // if the line holds only the code.
                out.documento(pasta + QStringLiteral("cartas/") + nome + QStringLiteral("_centro") + k[0],
                              remessa::GeraCartaAutorizacaoRemessa(
                                  a.carta, ctx, f, *conv, remessa::TextoFiltro(remessa::TipoFiltro::Centro, k[0], k.value(1)),
                                  kDataPagamentoTexto, kPastaSistema, kNsa));
            }
        });
    }
    // Bradesco's online payslips of the period, every employee marked for them.
    out.tenta(pasta + QStringLiteral("HoleriteOnline_Bradesco.rem"), [&] {
        holerite::Entrada e;
        e.codigoEmpresa = QStringLiteral("123456789");   // the profile's is the placeholder the file refuses
        // The batch is described by fixed texts and the period itself, for example "FOLHA
        // 03/2019", so that nothing in it depends on when the test runs.
        e.lote = {QStringLiteral("000000001"), QStringLiteral("FOLHA %1/%2").arg(p.mes, p.ano), QStringLiteral("001"),
                  QStringLiteral("MENSAL"), p.mes, p.ano, {}};
        e.cnpjOrgao = g.CNPJOrgao;
        e.data = kDataPagamento;
        e.tipoRemessa = QStringLiteral("I");
        e.operacao = QStringLiteral("I");
        e.mensagem = g.MensagemHoleriteBradesco;
        // An empty set of filter values: the selection is not narrowed beyond the month and year.
        e.servidores = holerite::LeServidores(c, p.mes, p.ano, filtro::Valores{});
        out.gerado(pasta + QStringLiteral("HoleriteOnline_Bradesco.rem"), holerite::GeraHoleriteOnline(e));
    });
}

void sefipDoPeriodo(db::Connection& c, const TGlobal& g, const Periodo& p, Saidas& out) {
    const QString pasta = p.pasta() + QStringLiteral("/declaracoes/sefip");
    // Makes one declaration into its own folder. Both arguments empty mean the whole organisation;
    // otherwise they are the subfolder and the unit's line from the profile.
    auto uma = [&](const QString& sub, const QString& unidade) {
        out.tenta(pasta + sub + QStringLiteral("/SEFIP"), [&] {
            // GeraSefip is given a folder, not a file name, and works outside the bytes() route,
            // so the folder has to exist beforehand.
            QDir().mkpath(out.caminho(pasta + sub));
            sefip::Pedido pedido;
            pedido.mes = p.mes;
            pedido.ano = p.ano;
            pedido.decimo = p.decimo();
            pedido.escolhas.Campo1 = L("1 - GRF no prazo");
            pedido.escolhas.Campo2 = L("1 - No prazo");
            pedido.escolhas.Campo3 = L("1 - Declaração ao FGTS e à Previdência");
            pedido.filtros.unidade = unidade;
            // The full list of units goes with each request, that of the whole organisation
            // included; only the chosen unit changes between them.
            pedido.filtros.unidades = g.ListaUnidades.value_or(QStringList());
            const sefip::Resultado r = sefip::GeraSefip(c, pedido, out.caminho(pasta + sub));
            // Written whether the declaration succeeded or not: a refusal shows as "ok: 0" with
            // its message. The dash stands for no variant, and the selected rows follow the four
            // lines, in the order in which they were selected.
            out.texto(pasta + sub + QStringLiteral("/resultado.txt"),
                      QStringLiteral("ok: %1\nmensagem: %2\nfoco: %3\nvariante: %4\n")
                              .arg(r.ok)
                              .arg(escapa(r.mensagem), r.foco,
                                   r.variante ? QString::number(static_cast<int>(*r.variante)) : QStringLiteral("-")) +
                          textoRows(r.folha));
        });
    };
    uma(QString(), QString());
    const QStringList unidades = g.ListaUnidades.value_or(QStringList());
    // Folders are numbered from 1 in the order of the profile's list, so reordering the units
    // there moves their outputs to other folders.
    for (int i = 0; i < unidades.size(); ++i) uma(QStringLiteral("/unidade%1").arg(i + 1), unidades[i]);
}

// Returns the rows already opened and owned by the caller. The dataset keeps a pointer to the
// connection, which must therefore live longer. The parameters are set before open(), since the
// query runs with the values it has then.
std::unique_ptr<dataset::DataSet> abre(db::Connection& c, const QString& sql, const QHash<QString, QString>& p) {
    auto d = std::make_unique<dataset::DataSet>(&c);
    d->setSql(sql);
    for (auto i = p.begin(); i != p.end(); ++i) d->setParam(i.key(), i.value());
    d->open();
    return d;
}

// The generic exporter's copies of a form's rows (CSV, text, XML).
void exportadorGenerico(const dataset::DataSet& d, const QString& pasta, Saidas& out) {
    // The file names are the same in each call, so each caller must give a folder of its own or
    // the later rows would replace the earlier ones. The two formats are tried separately: a
    // refusal of one does not prevent the other.
    const exportador::Arquivo csv = exportador::MontaTexto(d);
    if (csv) out.bytes(pasta + QStringLiteral("/Funcoes.csv"), csv.bytes);
    else out.texto(pasta + QStringLiteral("/Funcoes.csv.RECUSA.txt"), csv.recusa);
    const exportador::Arquivo xml = exportador::MontaXml(d);
    if (xml) out.bytes(pasta + QStringLiteral("/Funcoes.xml"), xml.bytes);
    else out.texto(pasta + QStringLiteral("/Funcoes.xml.RECUSA.txt"), xml.recusa);
}

void exportacoesDoPeriodo(db::Connection& c, const TGlobal& g, const Periodo& p, Saidas& out) {
    const QString pasta = p.pasta() + QStringLiteral("/exportacoes/");
    const QHash<QString, QString> mesAno{{QStringLiteral("MES"), p.mes}, {QStringLiteral("ANO"), p.ano}};
    out.tenta(pasta + QStringLiteral("transparencia_mensal"), [&] {
        const auto d = abre(c, transparencia::SqlMensal(), mesAno);
        const transparencia::Arquivo a = transparencia::MontaMensal(*d);
        if (a) out.bytes(pasta + QStringLiteral("transparencia_mensal.csv"), a.bytes);
        else out.texto(pasta + QStringLiteral("transparencia_mensal.csv.RECUSA.txt"), a.recusa);
        // Written even when the file is refused, so the row counts and the closing message can be
        // compared in both cases.
        out.texto(pasta + QStringLiteral("transparencia_mensal.conclusao.txt"),
                  QStringLiteral("linhas %1 semCpf %2\n%3\n").arg(a.linhas).arg(a.semCpf).arg(transparencia::MensagemConclusao(a.semCpf)));
        // Uses the dataset opened above, so both exports come from one reading of the same rows.
        exportadorGenerico(*d, pasta + QStringLiteral("generico_transparencia"), out);
    });
    using scripttransparencia::Modelo;
    for (const auto& par : {std::pair{Modelo::LocacaoI, "LocacaoI"}, std::pair{Modelo::SecretariaI, "SecretariaI"},
                            std::pair{Modelo::II, "II"}}) {
        // The pair is copied into plain variables and not unpacked with a structured binding,
        // which a lambda cannot capture before C++20.
        const Modelo modelo = par.first;
        const char* const nome = par.second;
        const QString arquivo = pasta + QStringLiteral("script_transparencia_%1.sql").arg(QLatin1String(nome));
        out.tenta(arquivo, [&] {
            const scripttransparencia::Script s =
                scripttransparencia::Monta(modelo, scripttransparencia::Le(c, modelo, p.mes, p.ano), p.mes, p.ano);
            if (s) out.bytes(arquivo, s.bytes);
            else out.texto(arquivo + QStringLiteral(".RECUSA.txt"), s.recusa);
        });
    }
    // The consignment manager's three files: the whole organisation and each unit.
    auto zavizir = [&](const QString& sub, const zavizir::Empresa& e) {
        const QString dir = p.pasta() + QStringLiteral("/intercambio/zavizir/") + sub;
        out.tenta(dir + QStringLiteral("/gera"), [&] {
            // The writer only returns names and contents. It is given a fixed folder, so the
            // temporary place of the test cannot enter the files, and of each returned path only
            // the last part is used when the bytes are saved under the output root.
            const zavizir::Geracao ger = zavizir::Gera(zavizir::LeEntrada(c, e), QStringLiteral("/zavizir"));
            if (!ger.ok) out.texto(dir + QStringLiteral("/RECUSA.txt"), ger.mensagem);
            for (const textfile::Pending& f : ger.arquivos) out.bytes(dir + QLatin1Char('/') + QFileInfo(f.path).fileName(), f.bytes);
        });
    };
    const QStringList unidades = g.ListaUnidades.value_or(QStringList());
    {
        const QString codigo = g.CodigoOrgao.trimmed();
        // The organisation's code is padded with zeros on the left to four digits: the profile's
        // "01" has two characters, so two zeros go in front and give "0001". A code of four or
        // more is kept as it is; the test of the size also keeps the count of zeros from being
        // negative.
        zavizir::Empresa e{g.CodigoUAPadrao, g.CNPJOrgao, g.NomeOrgao,
                           codigo.size() >= 4 ? codigo : QString(4 - codigo.size(), u'0') + codigo, p.mes, p.ano, true};
        e.unidades = unidades;
        zavizir(QStringLiteral("organizacao"), e);
    }
    for (int i = 0; i < unidades.size(); ++i) {
        const UnidadeAutonoma u = UnidadeDaLista(unidades[i]);
        // For a unit the code is its type with two zeros in front, so "01" becomes "0001". The
        // last value is true for the whole organisation and false here.
        zavizir::Empresa e{u.codigo, u.cnpj, u.nome, QStringLiteral("00") + u.tipo, p.mes, p.ano, false};
        e.unidades = unidades;
        zavizir(QStringLiteral("unidade%1").arg(i + 1), e);
    }
    // The online payslip scripts of each unit, their three variants, and the
    // list the clerk checks them with.
    const report::Context ctx = contexto(g, p);
    const QStringList centros = umaColuna(c, QStringLiteral("SELECT IDCENTRO FROM CENTROS ORDER BY IDCENTRO"));
    for (int i = 0; i < unidades.size(); ++i) {
        const UnidadeAutonoma u = UnidadeDaLista(unidades[i]);
        using contrachequeonline::Variante;
        for (const auto& par : {std::pair{Variante::Geral, "Geral"}, std::pair{Variante::Centros, "Centros"},
                                std::pair{Variante::Hospedado, "Hospedado"}}) {
            const Variante variante = par.first;
            const char* const nome = par.second;
            const QString arquivo =
                p.pasta() + QStringLiteral("/intercambio/contracheque_online/unidade%1_%2").arg(i + 1).arg(QLatin1String(nome));
            out.tenta(arquivo, [&] {
                contrachequeonline::Selecao s;
                s.variante = variante;
                s.mes = p.mes;
                s.ano = p.ano;
                // The Hospedado variant takes the unit's type with two zeros in front, the other
                // two take it as it stands; "01" becomes "0001" only in the first case.
                s.unidade = {variante == Variante::Hospedado ? QStringLiteral("00") + u.tipo : u.tipo, u.nome, u.codigo, u.cnpj};
                s.unidades = unidades;
                // Fills the fixed number of centre positions from the first codes in order. Both
                // limits are needed: with more centres than positions the rest are dropped, and
                // with fewer the remaining positions stay empty. It is done for all three
                // variants, not just for Centros.
                for (int k = 0; k < contrachequeonline::kSlotsCentros && k < centros.size(); ++k) s.centros[size_t(k)] = centros[k];
                QString semUnidade;
                const std::vector<contrachequeonline::Servidor> servidores = contrachequeonline::Le(c, s, &semUnidade);
                // Written only when there is something to tell, so its presence in the folder is
                // itself a result.
                if (!semUnidade.isEmpty()) out.texto(arquivo + QStringLiteral(".semUnidade.txt"), semUnidade);
                const contrachequeonline::Orgao orgao{g.NomeOrgao, g.EnderecoOrgao, g.BairroOrgao, g.CEPOrgao,
                                                      g.CidadeOrgao, g.UFOrgao, g.TelefoneOrgao, g.CNPJOrgao};
                // The script and the checking list below are built from the same employees already
                // read, so the list describes exactly the people the script was made for.
                const contrachequeonline::Script script =
                    contrachequeonline::Monta(s, servidores, orgao, contrachequeonline::TiraCentroDeCusto(c));
                if (script) out.bytes(arquivo + QStringLiteral(".sql"), script.bytes);
                else out.texto(arquivo + QStringLiteral(".sql.RECUSA.txt"), script.recusa);
                // The checking list is made for Geral and Centros only, so a Hospedado script has
                // no report beside it.
                if (variante != Variante::Hospedado)
                    out.documento(arquivo + QStringLiteral("_relatorio"),
                                  contrachequeonline::GeraRelatorio(c, ctx, s, servidores, L("Contracheques On-line")));
            });
        }
    }
}

// ------------------------------------------------------------------ the reports of a period

void relatoriosDoPeriodo(db::Connection& c, const TGlobal& g, const Periodo& p, const Periodo& anterior, Saidas& out) {
    const QString pasta = p.pasta() + QStringLiteral("/relatorios/");
    const report::Context ctx = contexto(g, p);
    // Shared by reference with resultado below, which saves a PDF only while this is true. It is
    // raised just around the month/year reports that need one and is false for the rest.
    bool comPdf = false;
    // The error, the notice and the documents are looked at separately, because one result may
    // carry a notice and pages together. When all three are empty nothing is written for that
    // kind.
    auto resultado = [&](const QString& nome, const selecao::Resultado& r) {
        if (!r.erro.isEmpty()) out.texto(nome + QStringLiteral(".erro.txt"), r.erro + QLatin1Char('\n'));
        if (!r.aviso.isEmpty()) out.texto(nome + QStringLiteral(".aviso.txt"), r.aviso + QLatin1Char('\n'));
        if (!r.documentos.empty()) out.documento(nome, r.documentos);
        if (!r.documentos.empty() && comPdf) out.pdf(nome, r.documentos);
    };
    // The filter dialog ("Relatórios" → selection): every kind this build
    // runs, on the active employees; the groupable ones also per cost centre.
    auto evento = [](int tipo) -> selecao::Escolha {
        // Chooses the event for the kinds that ask for one: kind 18 gets RPPS and kind 19 the
        // gratification. The remaining kinds get INSS, whether or not they use an event.
        switch (tipo) {
        case 18: return {QStringLiteral("997"), QStringLiteral("RPPS")};
        case 19: return {QStringLiteral("300"), L("GRATIFICAÇÃO")};
        default: return {QStringLiteral("998"), QStringLiteral("INSS")};
        }
    };
    for (const selecao::TipoRelatorio& t : selecao::TiposRelatorio()) {
        if (!t.construido) continue;
        std::vector<selecao::Agrupamento> agrupamentos{selecao::Agrupamento::Nenhum};
        // A groupable kind runs twice and leaves two sets of files: kind 5, for example, would
        // give tipo05 and tipo05_por_centro.
        if (t.agrupavel) agrupamentos.push_back(selecao::Agrupamento::Centro);
        for (const selecao::Agrupamento a : agrupamentos) {
            const QString nome = pasta + QStringLiteral("selecao/tipo%1%2")
                                             .arg(t.tipo, 2, 10, QLatin1Char('0'))
                                             .arg(a == selecao::Agrupamento::Centro ? QStringLiteral("_por_centro") : QString());
            out.tenta(nome, [&] {
                selecao::Execucao e;
                e.tipo = t.tipo;
                e.mes = p.mes;
                e.ano = p.ano;
                e.campos.situacao = {QStringLiteral("ATIVO"), QStringLiteral("ATIVO")};
                e.agrupamento = a;
                e.titulo = QStringLiteral("%1 - %2").arg(t.tipo).arg(t.formularios.join(QLatin1Char('+')));
                // The comparison month is the entry before this one in periodos(). The first
                // period has none before it and is compared with itself.
                e.mesComparacao = anterior.mes;
                e.anoComparacao = anterior.ano;
                e.evento = evento(t.tipo);
                resultado(nome, selecao::Executa(c, ctx, e));
            });
        }
    }
    // The month/year dialog of the main menu: every kind this build runs.
    for (const selecao::TipoMesAno& t : selecao::TiposMesAno()) {
        if (!t.construido) continue;
        const QString nome = pasta + QStringLiteral("mes_ano/tipo%1").arg(t.tipo, 2, 10, QLatin1Char('0'));
        // This dialog numbers its kinds separately from the filter dialog: RPPS belongs to kind 17
        // here and to 18 there, the gratification to 13 here and to 19 there. The two choices of
        // event must not be merged.
        const selecao::Escolha ev = t.tipo == 17 ? selecao::Escolha{QStringLiteral("997"), QStringLiteral("RPPS")}
                                    : t.tipo == 13 ? selecao::Escolha{QStringLiteral("300"), L("GRATIFICAÇÃO")}
                                                   : selecao::Escolha{QStringLiteral("998"), QStringLiteral("INSS")};
        // One fixed employee is passed to all the kinds, so those that report on a single person
        // always show the same one.
        const selecao::Escolha servidor{QStringLiteral("00000001"), QString()};
        // Four kinds are enough to exercise the PDF writer, and LEIA-ME.txt names the same four.
        // The flag must be set before the report runs, since resultado reads it at the moment of
        // writing.
        comPdf = t.tipo == 1 || t.tipo == 2 || t.tipo == 4 || t.tipo == 7;
        out.tenta(nome, [&] { resultado(nome, selecao::ExecutaMesAno(c, ctx, t.tipo, p.mes, p.ano, ev, servidor)); });
        // Reached also when the report throws, because tenta turns the exception into a file.
        // Without the reset, the range reports below would save PDFs after kind 7 or another of
        // the four came last.
        comPdf = false;
    }
    // The range dialogs: cost centres, locations and bonds, over every code.
    const QStringList locacoes = umaColuna(c, QStringLiteral("SELECT IDLOCACAO FROM LOCACOES ORDER BY IDLOCACAO"));
    // The order of the query matters here: the range dialogs below take the first and last codes
    // of the list as their limits.
    const QStringList centros = umaColuna(c, QStringLiteral("SELECT IDCENTRO FROM CENTROS ORDER BY IDCENTRO"));
    const QStringList vinculos = umaColuna(c, QStringLiteral("SELECT IDVINCULO FROM VINCULO ORDER BY IDVINCULO"));
    for (const auto& trio :
         {std::tuple{selecao::Faixa::Centros, "centros", centros}, std::tuple{selecao::Faixa::Locacoes, "locacoes", locacoes},
          std::tuple{selecao::Faixa::Vinculos, "vinculos", vinculos}}) {
        const selecao::Faixa faixa = std::get<0>(trio);
        const char* const nomeFaixa = std::get<1>(trio);
        const QStringList& codigos = std::get<2>(trio);
        // With no codes there is no first or last element to take as a limit, so an empty registry
        // leaves no folder for its range.
        if (codigos.isEmpty()) continue;
        for (const selecao::TipoFaixa& t : selecao::TiposFaixa(faixa)) {
            if (!t.construido) continue;
            const QString nome = pasta + QStringLiteral("faixa_%1/tipo%2").arg(QLatin1String(nomeFaixa)).arg(t.tipo, 2, 10, QLatin1Char('0'));
            out.tenta(nome, [&] {
                selecao::ExecucaoFaixa e;
                e.faixa = faixa;
                e.tipo = t.tipo;
                e.mes = p.mes;
                e.ano = p.ano;
                // Both ends come from the registry itself, so the range still covers all codes
                // when the demonstration gains new ones at either end.
                e.inicio = codigos.first();
                e.fim = codigos.last();
                e.eventoCodigo = QStringLiteral("998");
                e.eventoNome = QStringLiteral("INSS");
                resultado(nome, selecao::ExecutaFaixa(c, ctx, e));
            });
        }
    }
    // The employee listings of the menu, for the period.
    for (const QString& f : relatorios::ListagensServidores()) {
        const QString nome = pasta + QStringLiteral("listagens/") + f;
        out.tenta(nome, [&] {
            relatorios::Pedido pedido;
            pedido.formulario = f;
            // All the listings receive the same four parameters, so a listing that needs another
            // one must have it added here.
            pedido.parametros = {{QStringLiteral("MES"), p.mes},
                                 {QStringLiteral("ANO"), p.ano},
                                 {QStringLiteral("SITUACAO"), QStringLiteral("ATIVO")},
                                 {QStringLiteral("VINCULO"), QStringLiteral("1")}};
            pedido.exercicio = QStringLiteral("Folha : %1/%2").arg(p.mes, p.ano);
            out.documento(nome, relatorios::GeraRelatorio(c, ctx, pedido));
        });
    }
    // The salaries by transparency class, the whole organisation and each secretariat.
    const QHash<QString, QString> mesAno{{QStringLiteral("MES"), p.mes}, {QStringLiteral("ANO"), p.ano}};
    out.tenta(pasta + QStringLiteral("salarios/geral"), [&] {
        out.documento(pasta + QStringLiteral("salarios/geral"),
                      relatorios::GeraSalarios(c, ctx, relatorios::FormaSalarios::Geral, mesAno,
                                               QStringLiteral("Folha : %1/%2").arg(p.mes, p.ano)));
    });
    for (const QString& s : umaColuna(c, QStringLiteral("SELECT IDSECRETARIA FROM SECRETARIAS ORDER BY IDSECRETARIA"))) {
        const QString nome = pasta + QStringLiteral("salarios/secretaria_") + s;
        out.tenta(nome, [&] {
            // A fresh copy for each secretariat, so that the shared month and year stay unchanged
            // for the next one.
            QHash<QString, QString> q = mesAno;
            q.insert(QStringLiteral("IDSECRETARIA"), s);
            out.documento(nome, relatorios::GeraSalarios(c, ctx, relatorios::FormaSalarios::Secretaria, q,
                                                         QStringLiteral("Folha : %1/%2").arg(p.mes, p.ano)));
        });
    }
    out.tenta(pasta + QStringLiteral("secretarias"), [&] {
        out.documento(pasta + QStringLiteral("secretarias"),
                      relatorios::GeraServidoresSecretarias(c, ctx, p.mes, p.ano, QStringLiteral("0000"),
                                                            QStringLiteral("9999"), L("Servidores por Secretaria")));
    });
    // The consignment import's three reports.
    const consignados::Bases bases{{g.BaseConsignado001, g.BaseConsignado104, g.BaseConsignado237, g.BaseConsignado394,
                                    g.BaseConsignado318, g.BaseConsignado655}};
    for (const auto& par : {std::pair{consignados::RelatorioImportacao::Sintetico, "700_sintetico"},
                            std::pair{consignados::RelatorioImportacao::Analitico, "701_analitico"},
                            std::pair{consignados::RelatorioImportacao::NaoImportados, "702_nao_importados"}}) {
        const consignados::RelatorioImportacao qual = par.first;
        const char* const nome = par.second;
        const QString arquivo = pasta + QStringLiteral("consignados/") + QLatin1String(nome);
        out.tenta(arquivo, [&] {
            int paginas = 0;
            out.documento(arquivo, consignados::GeraRelatorioImportacao(
                                       c, ctx, qual,
                                       consignados::ParametrosRelatorio(qual, consignados::Modelo::Completo, p.mes, p.ano, bases),
                                       QStringLiteral("Folha de Pagamento"), paginas));
        });
    }
}

// ------------------------------------------------------------------ the yearly files

void anuais(db::Connection& c, const TGlobal& g, Saidas& out) {
    const QString pasta = QStringLiteral("anuais/");
    // Neither this reader nor that of the RAIS is given a year; both receive just the connection.
    // The file names come from the modules' own constants, so they follow the name the program
    // itself uses.
    out.tenta(pasta + dirf::kArquivo, [&] { out.gerado(pasta + dirf::kArquivo, dirf::Escreve(dirf::Le(c))); });
    out.tenta(pasta + rais::kArquivo, [&] {
        // Reading and writing are separate steps: the company and the employees come from the
        // database, and what a clerk would type on the form is supplied by hand below.
        const rais::Leitura r = rais::Le(c);
        // The generation date typed: the harness's day.
        const rais::Escolhas escolhas{QStringLiteral("05"), QStringLiteral("04"), QStringLiteral("2019"),
                                      QStringLiteral("00012345000100"), QStringLiteral("98765432000155")};
        out.gerado(pasta + rais::kArquivo, rais::Escreve({escolhas, r.empresa, r.funcionarios}));
    });
    out.tenta(pasta + QStringLiteral("MANAD"), [&] {
        // The dates of the heading and the years given to LeDados describe the same span, 2018 to
        // 2019, and must be changed together with the file name. The CPF is stripped of all that
        // is not a digit, so the 14 characters of the punctuated form become 11.
        manad::Cabecalho h{QStringLiteral("01/01/2018"), QStringLiteral("31/12/2019"), QStringLiteral("MANAD_2018_2019"),
                           g.CNPJOrgao, g.NomeOrgao, g.CodigoIBGE, g.NomeResponsavel,
                           QString(g.CPFResponsavel).remove(QRegularExpression(QStringLiteral("\\D"))),
                           QStringLiteral("90 - Dados Internos UF"),
                           {QStringLiteral("ANA"), QString(), QString(), QStringLiteral("55566677788"), QString(), QString(), QString()}};
        out.gerado(pasta + QStringLiteral("MANAD_2018_2019.txt"), manad::EscreveArquivo(h, manad::LeDados(c, 2018, 2019)));
    });
    out.tenta(pasta + QStringLiteral("Cadastro.csv"), [&] {
        // The registry export takes no parameters: it is not tied to a period, which is why it
        // stands among the yearly files.
        const auto d = abre(c, cadastro::Sql(), {});
        const cadastro::Arquivo a = cadastro::Monta(*d);
        if (a) out.bytes(pasta + QStringLiteral("Cadastro.csv"), a.bytes);
        else out.texto(pasta + QStringLiteral("Cadastro.csv.RECUSA.txt"), a.recusa);
        exportadorGenerico(*d, pasta + QStringLiteral("generico_cadastro"), out);
    });
    for (const char* ano : {"2018", "2019"}) {
        const QString nome = pasta + QStringLiteral("transparencia_anual_%1.csv").arg(QLatin1String(ano));
        out.tenta(nome, [&] {
            const auto d = abre(c, transparencia::SqlAnual(), {{QStringLiteral("ANO"), QLatin1String(ano)}});
            const transparencia::Arquivo a = transparencia::MontaAnual(*d);
            if (a) out.bytes(nome, a.bytes);
            else out.texto(nome + QStringLiteral(".RECUSA.txt"), a.recusa);
        });
    }
    // SICAP: each bimester of both years, for each unit; SIOPE: each bimester.
    const QStringList unidades = g.ListaUnidades.value_or(QStringList());
    for (const char* ano : {"2018", "2019"}) {
        // The count goes to 7, beyond the six two-month periods of a calendar year. With the
        // profile's single unit that gives 14 folders over the two years.
        for (int b = 1; b <= 7; ++b) {
            for (int i = 0; i < unidades.size(); ++i) {
                const UnidadeAutonoma u = UnidadeDaLista(unidades[i]);
                const QString dir = pasta + QStringLiteral("sicap/%1_bimestre%2_unidade%3").arg(QLatin1String(ano)).arg(b).arg(i + 1);
                out.tenta(dir + QStringLiteral("/monta"), [&] {
                    sicap::Entrada e{u.codigo, u.cnpj, QString::number(b), QLatin1String(ano), QLatin1String(ano), QString(), unidades};
                    // The entry is checked before anything is read. On a message the return leaves
                    // this lambda only, so the refusal is recorded and the loop goes on with the
                    // next unit.
                    if (const QString m = sicap::ChecaEntrada(e); !m.isEmpty()) {
                        out.texto(dir + QStringLiteral("/RECUSA.txt"), m);
                        return;
                    }
                    // As with the consignment files, the writer gets a fixed folder and returns
                    // names with contents; only the file name of each path is used below.
                    const sicap::Arquivos a = sicap::Monta(sicap::Le(c, e), e, QStringLiteral("/sicap"));
                    if (!a) out.texto(dir + QStringLiteral("/RECUSA.txt"), a.recusa);
                    for (const textfile::Pending& f : a.arquivos)
                        out.bytes(dir + QLatin1Char('/') + QFileInfo(f.path).fileName(), f.bytes);
                });
            }
        }
        // Stands outside the loops over bimesters and units above, because this file is made for
        // the organisation as a whole. Its list of bimesters and the months of each come from the
        // siope module.
        for (const QString& bimestre : siope::Bimestres()) {
            const std::pair<QString, QString> meses = siope::MesesDoBimestre(bimestre);
            const QString mes1 = meses.first, mes2 = meses.second;
            const QString nome = pasta + QStringLiteral("siope/%1_%2%3.csv").arg(QLatin1String(ano), mes1, mes2);
            out.tenta(nome, [&] {
                const siope::Arquivo a = siope::Monta(siope::Le(c, mes1, mes2, QLatin1String(ano)), mes1, mes2);
                if (a) out.bytes(nome, a.bytes);
                else out.texto(nome + QStringLiteral(".RECUSA.txt"), a.recusa);
                // siope::Monta works on what siope::Le returns, while the generic exporter needs
                // an open dataset, so the query is opened again with the same two months and year.
                const auto d = abre(c, siope::Sql(),
                                    {{QStringLiteral("MES1"), mes1}, {QStringLiteral("MES2"), mes2}, {QStringLiteral("ANO"), QLatin1String(ano)}});
                exportadorGenerico(*d, nome + QStringLiteral("_generico"), out);
            });
        }
    }
}

// The reports of one employee (the employee form's), and the year's summary.
void relatoriosAnuais(db::Connection& c, const TGlobal& g, Saidas& out) {
    // The second value is the last period each year has in periodos(): 13 for 2018 and 14 for
    // 2019. It serves as the month of the report's context and as MESATUAL below, so the two lists
    // must change together.
    for (const auto& par : {std::pair{"2018", "13"}, std::pair{"2019", "14"}}) {
        const char* const ano = par.first;
        const char* const ultimo = par.second;
        const Periodo p{QLatin1String(ultimo), QLatin1String(ano)};
        const report::Context ctx = contexto(g, p);
        const QString pasta = QStringLiteral("anuais/relatorios_%1/").arg(QLatin1String(ano));
        out.tenta(pasta + QStringLiteral("resumo_do_ano"), [&] {
            out.documento(pasta + QStringLiteral("resumo_do_ano"),
                          relatorios::GeraResumoAno(c, ctx, QStringLiteral("01"), QLatin1String(ano), L("Resumo do Ano")));
        });
        const QStringList servidores = fixtures::linhas(c, QStringLiteral("SELECT IDSERVIDOR, SERVIDOR FROM SERVIDORES ORDER BY IDSERVIDOR"));
        for (const QString& l : servidores) {
            const QStringList k = l.split(QLatin1Char('|'));
            // Each employee gets each of the reports under a guard of its own, so one that fails
            // for a person leaves an error file and the others are still made.
            for (const QString& classe : relatorios::RelatoriosServidor()) {
                const QString nome = pasta + QStringLiteral("servidor_%1/%2").arg(k[0], classe);
                out.tenta(nome, [&] {
                    // The span runs from month 01 to the year's last period, so the yearly sheets
                    // take in the thirteenth and, in 2019, the complementary payroll.
                    const relatorios::Parametros pedido{{QStringLiteral("IDSERVIDOR"), k[0]},
                                                        {QStringLiteral("SERVIDOR"), k.value(1)},
                                                        {QStringLiteral("MES"), QStringLiteral("01")},
                                                        {QStringLiteral("ANO"), QLatin1String(ano)},
                                                        {QStringLiteral("MESATUAL"), QLatin1String(ultimo)}};
                    out.documento(nome, relatorios::GeraRelatorioServidor(c, ctx, classe, pedido));
                });
            }
        }
    }
    // The registry listings, once.
    const Periodo p{QStringLiteral("03"), QStringLiteral("2019")};
    // The context asks for a period although the registries do not change with it; 03/2019 is the
    // last ordinary month the runs calculate.
    const report::Context ctx = contexto(g, p);
    for (const QString& f : relatorios::ListagensCadastro()) {
        const QString nome = QStringLiteral("anuais/cadastros/") + f;
        out.tenta(nome, [&] {
            relatorios::Pedido pedido;
            pedido.formulario = f;
            pedido.parametros = {{QStringLiteral("MES"), p.mes}, {QStringLiteral("ANO"), p.ano}};
            pedido.exercicio = QStringLiteral("Exercício : %1").arg(p.ano);
            out.documento(nome, relatorios::GeraRelatorio(c, ctx, pedido));
        });
    }
}

// ------------------------------------------------------------------ the test

const char* const kLeiaMe = R"(Saídas da demonstração (tests/payroll/test_SaidasDaDemonstracao.cpp)

banco/*.FDB             o arquivo do banco como PreencheDemonstracao o deixa e ao final (binário:
                        nunca é igual byte a byte de uma execução a outra; compare as tabelas)
banco/1-demonstracao/   cada tabela como PreencheDemonstracao a deixa (perfil 1 do README)
banco/2-final/          cada tabela depois das execuções abaixo
banco/3-depois-das-saidas/  o mesmo depois de todas as saídas (nenhuma delas grava no banco)
  <TABELA>.tsv          nomes das colunas, depois cada linha; NULL = \N; texto com \t \n \r \\
                        escapados; linhas ordenadas pelas colunas, da primeira à última, como texto
  _GERADORES.txt        valor de cada gerador; _TABELAS.txt linhas por tabela
  Fora do despejo: USUARIOS.SENHA e USUARIOS.CONFIRMA (o hash da senha, com sal aleatório).
execucoes/              cada folha::ExecutaFolha que o teste roda: o relatório da execução
                        (todos os campos e a mensagem final) e as chamadas de progresso
periodos/AAAA-MM/       01 a 13/2018, 01 a 03/2019, 13/2019, 14/2019
  bancos/               remessas (BB CNAB 240, Caixa CNAB 240 NSGD, SIACC 150 e 240, Bradesco),
                        holerite on-line Bradesco, cartas de autorização por centro de custo
  declaracoes/          SEFIP.RE da organização e de cada unidade, com o resultado e a seleção;
                        planilha MANAD do período
  exportacoes/          transparência mensal (CSV e os três scripts SQL), exportador genérico
  intercambio/          Grupo Zavizir (organização e unidades), contracheque on-line (3 variantes)
  relatorios/           cada tipo construído das telas de seleção (também por centro de custo),
                        mês/ano e faixas (centros, locações, vínculos); listagens, salários,
                        secretarias, consignados 700/701/702
                        <nome>.txt = exportação em texto do relatório; <nome>.dump.txt = bandas
                        e itens com a geometria; <nome>.pdf para os tipos 1, 2, 4 e 7 de mês/ano
anuais/                 DIRF, RAIS, MANAD, Cadastro.csv, transparência anual, SICAP e SIOPE de
                        cada bimestre, relatórios de cada servidor (certidão, fichas financeiras
                        A e B, resumo), resumo do ano, listagens de cadastro
*.RECUSA.txt            a recusa do escritor no lugar do arquivo; *.ERRO.txt uma exceção

Datas: o relógio do programa fica fixo em 05/04/2019 09:00 (Clock::Fixed e o contexto dos
relatórios); as remessas recebem pagamento 05/04/2019, momento 05/04/2019 09:00 e NSA 000001;
a RAIS a data de geração 05/04/2019; as cartas a pasta do sistema "/orvela". Nos PDFs, os 14
dígitos de /CreationDate (o relógio do Qt, que nenhum parâmetro fixa) são trocados por
20190405090000; a semente dos hashes do Qt fica fixa durante a execução (a ordem das fontes
embutidas num PDF segue a de uma tabela de hash).
)";

// Works in strict order: check the folder, fix the clock and the hash seed, fill the database,
// dump it, make the clerk's runs, dump it again, write the outputs, and dump it a third time. The
// test does not compare files itself. It fails on a setup, run or write that goes wrong;
// differences between builds, and between dumps 2 and 3, are for the comparison made afterwards.
TEST(SaidasDaDemonstracao, WritesEveryOutputOfThePayroll) {
    const QString raiz = qEnvironmentVariable("TESSEL_SAIDAS");
    // An unset variable and an empty one are treated alike.
    if (raiz.isEmpty()) GTEST_SKIP() << "TESSEL_SAIDAS names no folder";
    QDir pastaRaiz(raiz);
    // Files left by an earlier run would be compared as if this build had written them, and an
    // output that is no longer produced would go unnoticed. The folder is therefore never cleaned
    // here, only refused.
    if (pastaRaiz.exists() && !pastaRaiz.isEmpty()) FAIL() << "TESSEL_SAIDAS must be empty or absent: " << raiz.toStdString();
    ASSERT_TRUE(QDir().mkpath(raiz));
    // Measures real elapsed time and is not affected by the fixed clock. Its values go to the
    // error stream only and never into a file of the folder.
    QElapsedTimer relogio;
    relogio.start();
    // Must stay a named object: the clock is fixed for as long as it lives, and it is created
    // before the database is filled so that rows dated by the program's clock get the fixed moment
    // too.
    const Clock::Fixed hoje(kRodada);
    // Qt seeds its hash tables at random per process, and the PDF writer lays
    // out its fonts in the order of one: with the seed fixed, every table made
    // from here on iterates the same way in every run.
    QHashSeed::setDeterministicGlobalSeed();
    // Puts the random seed back when the test function ends, by any way out, including the returns
    // hidden in the ASSERT lines below. Tests that run later in the same process are not left with
    // the fixed seed.
    struct SementeDeVolta {
        ~SementeDeVolta() { QHashSeed::resetRandomGlobalSeed(); }
    } sementeDeVolta;
    Saidas out(QDir(raiz).absolutePath());
    out.texto(QStringLiteral("LEIA-ME.txt"), QString::fromUtf8(kLeiaMe));

    // The first user of the new database; the code is passed on to PreencheDemonstracao below, and
    // the password's columns are left out of the dumps.
    PrimeiroUsuario u;
    u.senha = QStringLiteral("SENHA");
    fixtures::TestDatabase banco(fixtures::novoBancoTemplate(u));
    const TGlobal g = perfil_da_pasta::perfilDaPasta(banco.folder(), 1, kPerfil);
    ASSERT_EQ(g.CodigoCliente, 1);
    // Without units, the loops over them would write nothing and report no error, so an unread or
    // badly read profile is stopped here.
    ASSERT_TRUE(g.ListaUnidades && !g.ListaUnidades->isEmpty());

    // The database file itself, detached so that the copy holds every page.
    auto copiaBanco = [&](const QString& nome) {
        // QFile::copy neither creates folders nor replaces an existing file. The banco folder must
        // therefore exist already, which the table dump made before each copy sees to, and each
        // copy needs a name of its own.
        banco.disconnect();
        EXPECT_TRUE(QFile::copy(banco.path(), out.caminho(nome)));
        banco.reconnect();
    };

    const fixtures::ResumoDemonstracao r = fixtures::PreencheDemonstracao(banco.connection(), g, u.codigo);
    // Compared as text, not as empty or not, so that a failure prints the reason
    // PreencheDemonstracao gives.
    ASSERT_EQ(r.falha.toStdString(), "");
    out.texto(QStringLiteral("execucoes/00-demonstracao.txt"),
              QStringLiteral("calculados 01/2019: %1\ncalculados 02/2019: %2\n").arg(r.calculados01).arg(r.calculados02));
    despejaBanco(banco.connection(), out, QStringLiteral("banco/1-demonstracao"));
    // Must follow the dump above, which creates the banco folder this copy goes into.
    copiaBanco(QStringLiteral("banco/1-demonstracao.FDB"));
    const qint64 tDemonstracao = relogio.elapsed();
    // Taken after the first copy has disconnected and reconnected the database. Nothing below uses
    // it after the last copy.
    db::Connection& c = banco.connection();

    // The clerk's runs on it (see the top of this file).
    Execucoes x(c, g, out);
    using folha::Processamento;
    // Mensal generates the month from the one before and calculates it. The later runs of an
    // existing period use Atualizar.
    x.roda(QStringLiteral("marco-gerado"), QStringLiteral("03"), QStringLiteral("2019"), Processamento::Mensal);
    // The leave starts on 1 February with the return on 1 March, so the whole of February is
    // affected. It is typed only after March was generated, which is what gives the third run
    // something to bring back.
    x.sql(QStringLiteral("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO, MOVIMENTO_SEFIP)"
                         " VALUES ('00000003', '09', '2019-02-01', '2019-03-01', 'P1')"));
    x.roda(QStringLiteral("fevereiro-com-afastamento"), QStringLiteral("02"), QStringLiteral("2019"), Processamento::Atualizar);
    x.roda(QStringLiteral("marco-traz-de-volta"), QStringLiteral("03"), QStringLiteral("2019"), Processamento::Atualizar);
    // Must come after the two runs above, so that March is first calculated with this employee
    // still in service, and the effect of the dismissal shows alone in the next report.
    x.sql(QStringLiteral("UPDATE SERVIDORES SET D_DEMISSAO = '2019-03-20' WHERE IDSERVIDOR = '00000004'"));
    x.roda(QStringLiteral("marco-com-demissao"), QStringLiteral("03"), QStringLiteral("2019"), Processamento::Atualizar);
    // The period's row is added before the run that generates it. It ties payroll 14/2019 to month
    // 03/2019 for both the information and the SEFIP, which is how the later run of March finds it
    // as that month's complementary.
    x.sql(L("INSERT INTO PARAMETROS (MES, ANO, DESCRICAO, MES_INFORMACAO, ANO_INFORMACAO, MES_SEFIP, ANO_SEFIP,"
            " SITUACAO) VALUES ('14', '2019', 'RESCISÃO', '03', '2019', '03', '2019', 'ABERTA')"));
    x.roda(QStringLiteral("complementar-gerada"), QStringLiteral("14"), QStringLiteral("2019"), Processamento::Complementar);
    x.sql(QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, AUTOMATICA, TIPO, N_VALOR, I_PRAZO, I_PRAZOT,"
                         " PRIORIDADE, D_DATA) VALUES ('00000004', '14', '2019', '300', 'N', 'C', 1500, 1, 1, 5, '2019-03-31')"));
    // Marked as automatic and posted with a value of zero: the amount is left to the calculation
    // run below, unlike the 1,500.00 typed by hand above.
    x.sql(QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, AUTOMATICA, TIPO, N_VALOR, I_PRAZO, I_PRAZOT,"
                         " PRIORIDADE, D_DATA) VALUES ('00000004', '14', '2019', '200', 'S', 'C', 0, 999, 999, 2, '2019-03-31')"));
    x.roda(QStringLiteral("complementar-calculada"), QStringLiteral("14"), QStringLiteral("2019"), Processamento::Atualizar);
    x.roda(QStringLiteral("marco-outra-vez"), QStringLiteral("03"), QStringLiteral("2019"), Processamento::Atualizar);
    x.sql(L("INSERT INTO PARAMETROS (MES, ANO, DESCRICAO, MES_INFORMACAO, ANO_INFORMACAO, MES_SEFIP, ANO_SEFIP,"
            " SITUACAO) VALUES ('13', '2019', 'DÉCIMO TERCEIRO 2019', '03', '2019', '12', '2019', 'ABERTA')"));
    // Comes last, so that the thirteenth is generated from March as the leave, the dismissal and
    // the repeated calculations left it.
    x.roda(QStringLiteral("decimo-2019"), QStringLiteral("13"), QStringLiteral("2019"), Processamento::Decimo);
    // Taken before any output is written. Together with the third dump it shows whether a writer
    // changed the data: the two folders should hold the same bytes.
    despejaBanco(c, out, QStringLiteral("banco/2-final"));
    const qint64 tExecucoes = relogio.elapsed();

    // Every file and report of every period.
    const std::vector<Periodo> lista = periodos();
    for (size_t i = 0; i < lista.size(); ++i) {
        const Periodo& p = lista[i];
        bancos(c, g, p, out);
        sefipDoPeriodo(c, g, p, out);
        exportacoesDoPeriodo(c, g, p, out);
        // The predecessor in the list is the comparison month. The first entry passes itself,
        // because i is unsigned and 0 - 1 would wrap round to a huge index.
        relatoriosDoPeriodo(c, g, p, lista[i == 0 ? 0 : i - 1], out);
        // The MANAD spreadsheet of the period.
        out.tenta(p.pasta() + QStringLiteral("/declaracoes/MANAD_planilha.csv"), [&] {
            out.gerado(p.pasta() + QStringLiteral("/declaracoes/MANAD_planilha.csv"),
                       manad::EscrevePlanilha(manad::LePlanilha(c, p.mes, p.ano, g.CNPJOrgao)));
        });
    }
    const qint64 tPeriodos = relogio.elapsed();
    // Follows the periods only by arrangement of the outputs; what the yearly files read is the
    // state after the last run, the same as the period files read.
    anuais(c, g, out);
    relatoriosAnuais(c, g, out);

    // Nothing the writers did may have changed the database.
    despejaBanco(c, out, QStringLiteral("banco/3-depois-das-saidas"));
    // The copy is made last because it drops the connection for a moment, and all the readers
    // above work through that connection.
    copiaBanco(QStringLiteral("banco/2-final.FDB"));
    // The times are taken from one running clock, so each stage is the difference between two
    // readings, and the total includes the yearly files and the last dump. They go to the error
    // stream, since they change from run to run.
    std::fprintf(stderr, "saidas: %d arquivos; demonstracao %lld ms, execucoes %lld ms, periodos %lld ms, total %lld ms\n",
                 out.arquivos(), static_cast<long long>(tDemonstracao), static_cast<long long>(tExecucoes - tDemonstracao),
                 static_cast<long long>(tPeriodos - tExecucoes), static_cast<long long>(relogio.elapsed()));
}

}  // namespace
}  // namespace test_SaidasDaDemonstracao
