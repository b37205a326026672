// The year dialog's and the secretariat-range dialog's runs on the report
// fixture: their checks, then the documents they build.
#include <gtest/gtest.h>

#include "reports/forms/AnoSecretarias.h"
#include "reports/selection/AnoSecretaria.h"
#include "reports/selection/MesAno.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"
#include "support/fixtures/SuiteRelatorios.h"

namespace test_AnoSecretaria {

using namespace selecao;

namespace {

// The tests read the report fixture's database through banco_. One that inserts rows opens a
// database of its own, so the exact totals expected elsewhere keep holding.
class AnoSecretaria : public fixtures::SuiteRelatorios<AnoSecretaria> {
protected:
    static report::Context contexto(const char* titulo) {
        report::Context c = fixtures::ContextoRelatorios();
        c.TituloRelatorio = QString::fromUtf8(titulo);
        return c;
    }
    // The lines of one band. The "| " before the name and the "#" after it make the match exact:
    // "DetailBand1" finds "| DetailBand1#2" but would not find a band called DetailBand10.
    static QStringList linhas(const report::Document& d, const QString& banda) {
        return report::dumpLines(d).filter(QStringLiteral("| ") + banda + QLatin1Char('#'));
    }
};

TEST_F(AnoSecretaria, YearFromTheStartMonth) {
    const Resultado r = ExecutaAno(banco_->connection(), contexto("Resumo Geral"), kTipoResumoAno, "01", "2019");
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    ASSERT_EQ(r.documentos.size(), 1u);
    const report::Document& d = r.documentos.front();
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(d.setup.orientation, report::Orientation::Landscape);
    const QString cab = linhas(d, "PageHeaderBand1").value(0);
    for (const char* s : {"Titulo=\"Resumo Geral\"", "Exercicio=\"Folha : 2019\"", "Estado=\"ESTADO DE ALAGOAS\""})
        EXPECT_TRUE(cab.contains(QString::fromUtf8(s))) << s << "\n" << cab.toStdString();
    // The year run has no filters to describe, so the header carries no "Selecionado" item at all,
    // not an empty one.
    EXPECT_FALSE(cab.contains("Selecionado")) << cab.toStdString();
    // One line per event, in code order. TIPO C puts the amount in T1 and D puts it in T2, leaving
    // the other column blank. The INSS line adds two employees' deductions, hence TR 2, and the
    // background alternates from line to line.
    EXPECT_EQ(linhas(d, "DetailBand1"), (QStringList{
        "page 1/1 | DetailBand1#1 bg=#C0C0C0 | IDEVENTO=\"100\" | EVENTO=\"SALARIO BASE\" | TIPO=\"C\" | TR=\"2\" | T1=\"5.000,00\" | T2=\"\"",
        "page 1/1 | DetailBand1#2 bg=#FFFFFF | IDEVENTO=\"150\" | EVENTO=\"EMPRESTIMO CONSIGNADO\" | TIPO=\"D\" | TR=\"1\" | T1=\"\" | T2=\"150,00\"",
        "page 1/1 | DetailBand1#3 bg=#C0C0C0 | IDEVENTO=\"898\" | EVENTO=\"SALARIO FAMILIA INSS\" | TIPO=\"C\" | TR=\"1\" | T1=\"50,00\" | T2=\"\"",
        "page 1/1 | DetailBand1#4 bg=#FFFFFF | IDEVENTO=\"998\" | EVENTO=\"INSS\" | TIPO=\"D\" | TR=\"2\" | T1=\"\" | T2=\"490,00\"",
        "page 1/1 | DetailBand1#5 bg=#C0C0C0 | IDEVENTO=\"999\" | EVENTO=\"IRRF\" | TIPO=\"D\" | TR=\"1\" | T1=\"\" | T2=\"75,00\"",
    }));
    // The totals follow from the lines above: 5.000,00 + 50,00 = 5.050,00 in T1, 150,00 + 490,00 +
    // 75,00 = 715,00 in T2, and 5.050,00 - 715,00 = 4.335,00. Registros counts the five event
    // lines, Servidores the two people behind them.
    EXPECT_EQ(linhas(d, "SummaryBand1"), QStringList{
        "page 1/1 | SummaryBand1#1 | Registros=\"Total de Registros  : 000005\" | TT1=\"5.050,00\" | TT2=\"715,00\" | "
        "TT3=\"4.335,00\" | Servidores=\"Total de Servidores : 000002\""});
    EXPECT_EQ(linhas(d, "PageFooterBand1"), QStringList{"page 1/1 | PageFooterBand1#1 | QRSysData4=\"Pág.  1\""});
}

TEST_F(AnoSecretaria, YearAnswersCheckedBeforeAnyForm) {
    struct Caso {
        const char* mes;
        const char* ano;
        const char* erro;   // nullptr: it runs
        int paginas;
    };
    // Months 01 to 30 are accepted, so 13 and 30 run and merely find nothing. The year fails in
    // two ways: "19x", "201" and "20190" are not four digits and get the plain year message, while
    // "0019", "1899" and "2100" are four digits outside 1900 to 2099 and get the range message.
    const Caso casos[] = {
        {"1", "2019", nullptr, 1},    // padded to "01"
        {"05", "2019", nullptr, 1},   // May is the only payroll with amounts
        {"06", "2019", nullptr, 0},   // no rows: no page
        {"13", "2019", nullptr, 0},
        {"30", "2019", nullptr, 0},
        {"00", "2019", "mes", 0},     {"31", "2019", "mes", 0}, {"ab", "2019", "mes", 0},
        {"", "2019", "mes", 0},       {"1,", "2019", "mes", 0}, {"123", "2019", "mes", 0},
        {"01", "19x", "ano", 0},      {"01", "201", "ano", 0},  {"01", "20190", "ano", 0},
        {"01", "0019", "faixa", 0},   {"01", "1899", "faixa", 0}, {"01", "2100", "faixa", 0},
    };
    for (const Caso& c : casos) {
        const Resultado r = ExecutaAno(banco_->connection(), contexto("Resumo Geral"), kTipoResumoAno,
                                       QString::fromUtf8(c.mes), QString::fromUtf8(c.ano));
        // The tags are turned into QByteArray so that their text is compared and not their
        // addresses. A tag other than "mes" and "faixa" falls through to the plain year message.
        const QString erro = !c.erro                        ? QString()
                             : QByteArray(c.erro) == "mes"   ? kMensagemMesInicial
                             : QByteArray(c.erro) == "faixa" ? QStringLiteral("Atenção, favor informar ano Válido, de 1900 a 2099")
                                                             : kMensagemAno;
        EXPECT_EQ(r.erro, erro) << c.mes << " " << c.ano;
        // Zero pages covers both no document and a document without pages, because a period
        // without rows is not an error.
        EXPECT_EQ(r.documentos.empty() ? 0 : int(r.documentos.front().pages.size()), c.paginas) << c.mes << " " << c.ano;
        // A refusal is held to more than zero pages: it must not have built a document at all.
        if (c.erro) {
            EXPECT_TRUE(r.documentos.empty()) << c.mes;
        }
    }
    // Another kind does nothing.
    const Resultado outro = ExecutaAno(banco_->connection(), contexto("x"), 1, "01", "2019");
    // A kind other than kTipoResumoAno is neither run nor refused, so the caller gets an empty
    // message together with no documents.
    EXPECT_TRUE(outro.erro.isEmpty());
    EXPECT_TRUE(outro.documentos.empty());
}

TEST_F(AnoSecretaria, YearCountsActiveRowsOfEveryPayrollFromTheStartMonthAndEachEmployeeOnce) {
    // A separate database, because the rows inserted below would change the totals the other tests
    // read from banco_.
    fixtures::FolhaDatabase db;
    fixtures::PreencheRelatorios(db.connection());
    db::Connection& c = db.connection();
    // ANA active in the thirteenth too; CARLA, suspended in May, has an amount there.
    c.execute(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO) VALUES ('00000001', '13', '2019', 'ATIVO')"));
    // The placeholders are employee, month and amount. Year, event 100 and type C are fixed, so
    // both new rows land on the summary's first line.
    const QString fin = QStringLiteral(
        "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, AUTOMATICA, I_PRAZO, I_PRAZOT, N_VALOR)"
        " VALUES (?, ?, '2019', '100', 'C', 'S', 999, 999, ?)");
    c.execute(fin, {QStringLiteral("00000001"), QStringLiteral("13"), Decimal::fromCents(100000)});
    // CARLA's 700,00 is there to be left out. If suspended employees were summed, event 100 would
    // come to 6.700,00 instead of 6.000,00.
    c.execute(fin, {QStringLiteral("00000003"), QStringLiteral("05"), Decimal::fromCents(70000)});
    // Another year is never summed.
    c.execute(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO) VALUES ('00000002', '05', '2018', 'ATIVO')"));
    // BRUNO is active in May 2018 too, so the year is the only thing that can keep this 1.000,00
    // out of the sum.
    c.execute(QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, AUTOMATICA, I_PRAZO, I_PRAZOT,"
                             " N_VALOR) VALUES ('00000002', '05', '2018', '100', 'C', 'S', 999, 999, 1000)"));

    struct Caso {
        const char* mes;
        const char* linha100;
        const char* servidores;
    };
    // From 01 or 05 event 100 has the fixture's two May amounts, 5.000,00, plus ANA's 1.000,00 of
    // the thirteenth: three rows and 6.000,00, but two employees, as ANA counts once. From 13 only
    // ANA's row is left.
    const Caso casos[] = {
        {"01", "TR=\"3\" | T1=\"6.000,00\"", "000002"},
        {"05", "TR=\"3\" | T1=\"6.000,00\"", "000002"},
        {"13", "TR=\"1\" | T1=\"1.000,00\"", "000001"},
    };
    for (const Caso& k : casos) {
        const report::Document d = relatorios::GeraResumoAno(c, fixtures::ContextoRelatorios(), QLatin1String(k.mes),
                                                             "2019", "Resumo Geral");
        const QStringList l = linhas(d, "DetailBand1");
        // An assertion and not an expectation, since the next line reads l[0].
        ASSERT_FALSE(l.isEmpty()) << k.mes;
        EXPECT_TRUE(l[0].contains("IDEVENTO=\"100\"") && l[0].contains(QLatin1String(k.linha100))) << l[0].toStdString();
        EXPECT_TRUE(report::dump(d).contains(QStringLiteral("Total de Servidores : ") + QLatin1String(k.servidores))) << k.mes;
    }
    // From 13 on, the May deductions and the family allowance drop out, leaving the single line of
    // event 100.
    EXPECT_EQ(linhas(relatorios::GeraResumoAno(c, fixtures::ContextoRelatorios(), "13", "2019", "R"), "DetailBand1").size(), 1);
}

TEST_F(AnoSecretaria, SecretariatCodesAndNames) {
    db::Connection& c = banco_->connection();
    struct Caso {
        const char* inicio;
        const char* fim;
        FaixaSecretarias esperada;
    };
    // Codes are filled with zeros on the left to four characters: "1" becomes "0001", an empty one
    // "0000" and "1'" becomes "001'". A code without a secretariat keeps its padded form and gets
    // an empty name; reading it is not an error. The quote cases would break a query that pasted
    // the value into its SQL text.
    const Caso casos[] = {
        {"1", "2", {"0001", "ADMINISTRACAO", "0002", "EDUCACAO"}},
        {"0002", "0002", {"0002", "EDUCACAO", "0002", "EDUCACAO"}},
        {"", "9", {"0000", "", "0009", ""}},
        {"'", "1'", {"000'", "", "001'", ""}},   // a quote is a value like any other
    };
    for (const Caso& k : casos) {
        const FaixaSecretarias f = LeSecretarias(c, QString::fromUtf8(k.inicio), QString::fromUtf8(k.fim));
        EXPECT_EQ(f.inicio, k.esperada.inicio) << k.inicio;
        EXPECT_EQ(f.nome1, k.esperada.nome1) << k.inicio;
        EXPECT_EQ(f.fim, k.esperada.fim) << k.fim;
        EXPECT_EQ(f.nome2, k.esperada.nome2) << k.fim;
    }
}

TEST_F(AnoSecretaria, SecretariatRangeRunsAndRefusals) {
    db::Connection& c = banco_->connection();
    const report::Context ctx = contexto("Relatório dos Servidores");
    // The first code is typed short and the last one in full; the result hands back the padded
    // codes and the names found, which the dialog's fields can show.
    const ResultadoSecretarias r = ExecutaMesAnoSecretaria(c, ctx, 1, "05", "2019", "1", "0002");
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.faixa.inicio, "0001");
    EXPECT_EQ(r.faixa.nome2, "EDUCACAO");
    ASSERT_EQ(r.documentos.size(), 1u);
    const report::Document& d = r.documentos.front();
    const QString cab = linhas(d, "PageHeaderBand1").value(0);
    // The range is appended to the context's title after " | ", with both codes and names.
    EXPECT_TRUE(cab.contains(QString::fromUtf8("Titulo=\"Relatório dos Servidores | 0001 - ADMINISTRACAO a 0002 - EDUCACAO\"")))
        << cab.toStdString();
    // The run was asked for month 05, yet the header names the year alone.
    EXPECT_TRUE(cab.contains(QString::fromUtf8("Exercicio=\"Exercício : 2019\"")) && cab.contains("QRSysData3=\"Pág.  1\""))
        << cab.toStdString();
    EXPECT_EQ(linhas(d, "ColumnHeaderBand1"),
              QStringList{QString::fromUtf8(
                  "page 1/1 | ColumnHeaderBand1#1 bg=#C0C0C0 | QRLabel1=\"Matrícula\" | QRLabel2=\"Servidor\" | "
                  "QRLabel3=\"Código\" | QRLabel4=\"Cargo\" | QRLabel5=\"Nascimento\" | QRLabel6=\"Dt.Admissão\" | "
                  "QRLabel7=\"C P F\"")});
    // CARLA, suspended in a location of the range, stays out.
    EXPECT_EQ(linhas(d, "DetailBand1"), (QStringList{
        "page 1/1 | DetailBand1#1 bg=#C0C0C0 | IDSERVIDOR=\"00000001\" | SERVIDOR=\"ANA SOUZA\" | IDCARGO=\"0001\" | "
        "CARGO=\"AUXILIAR\" | D_NASCIMENTO=\"10/05/1980\" | D_ADMISSAO=\"01/02/2015\" | CPF=\"123.456.789-09\"",
        "page 1/1 | DetailBand1#2 bg=#FFFFFF | IDSERVIDOR=\"00000002\" | SERVIDOR=\"BRUNO LIMA\" | IDCARGO=\"0002\" | "
        "CARGO=\"PROFESSOR\" | D_NASCIMENTO=\"20/01/1975\" | D_ADMISSAO=\"\" | CPF=\"987.654.321-00\""}));
    EXPECT_EQ(linhas(d, "SummaryBand1"), QStringList{"page 1/1 | SummaryBand1#1 | Registros=\"Total de Registros : 002\""});

    struct Caso {
        const char* nome;
        const char* mes;
        const char* inicio;
        const char* fim;
        int tipo;
        QString erro;
        // An empty list means that no document is expected, while a list holding one empty string
        // means a document with a single blank detail line.
        QStringList servidores;   // IDSERVIDOR of each detail line ("" for the empty line)
    };
    // The names are checked before the month: month 99 with an empty last code gets the
    // secretariat message. The month must already have two digits here, so "5" is refused although
    // the year run pads "1" to "01". A range with its ends reversed is no error and gives a report
    // without employees.
    const Caso casos[] = {
        {"first secretariat only", "05", "0001", "0001", 1, {}, {"00000001"}},
        {"first above last: headers and an empty line", "05", "0002", "0001", 1, {}, {""}},
        {"another period", "06", "0001", "0002", 1, {}, {""}},
        {"last empty", "05", "0001", "", 1, kRecusaSecretarias, {}},
        {"unknown code", "05", "0009", "0002", 1, kRecusaSecretarias, {}},
        {"names before the month", "99", "0001", "", 1, kRecusaSecretarias, {}},
        {"month above 30", "31", "0001", "0002", 1, kMensagemMesInvalido, {}},
        {"month 00", "00", "0001", "0002", 1, kMensagemMesInvalido, {}},
        {"month with a comma", "1,", "0001", "0002", 1, kMensagemMesInvalido, {}},
        {"month not padded", "5", "0001", "0002", 1, kMensagemMesInvalido, {}},
        {"another kind", "05", "0001", "0002", 2, {}, {}},
    };
    for (const Caso& k : casos) {
        const ResultadoSecretarias x = ExecutaMesAnoSecretaria(c, ctx, k.tipo, QLatin1String(k.mes), "2019",
                                                               QLatin1String(k.inicio), QLatin1String(k.fim));
        EXPECT_EQ(x.erro, k.erro) << k.nome;
        // Only a refused month asks for the focus to go back to the month field; a refused
        // secretariat leaves the flag off.
        EXPECT_EQ(x.refocaMes, k.erro == kMensagemMesInvalido) << k.nome;
        if (k.servidores.isEmpty()) {
            EXPECT_TRUE(x.documentos.empty()) << k.nome;
            continue;
        }
        ASSERT_EQ(x.documentos.size(), 1u) << k.nome;
        QStringList ids;
        for (const QString& l : linhas(x.documentos.front(), "DetailBand1")) {
            // 12 is the length of IDSERVIDOR=" with its quote, so i points at the first character
            // of the code. On the blank line the closing quote follows at once and the code read
            // is empty.
            const int i = l.indexOf("IDSERVIDOR=\"") + 12;
            ids << l.mid(i, l.indexOf('"', i) - i);
        }
        EXPECT_EQ(ids, k.servidores) << k.nome;
        // The blank line stands on the page but is not counted as a record.
        if (k.servidores == QStringList{""}) {
            EXPECT_TRUE(report::dump(x.documentos.front()).contains("Total de Registros : 000")) << k.nome;
        }
    }
}

}  // namespace

}  // namespace test_AnoSecretaria
