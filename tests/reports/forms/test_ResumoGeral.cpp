/*
 * Checks the general payroll summary, which prints one line per event and type with credits and
 * debits in separate columns, then the totals and the number of employees. The fixture's periodo
 * builds the filter parameters, gera produces the document and linhas picks the dump lines of one
 * band. The tests read the suite's shared database, except the one that adds postings of unusual
 * types to its own. When nothing matches, this report has no pages.
 */
#include <gtest/gtest.h>

#include "reports/forms/ResumoGeral.h"
#include "reports/selection/FiltroRelatorio.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"
#include "support/fixtures/SuiteRelatorios.h"

namespace test_ResumoGeral {

using namespace relatorios;

namespace {

class ResumoGeral : public fixtures::SuiteRelatorios<ResumoGeral> {
protected:
    // The situation "0" stands for no restriction, as the count of three employees further down
    // shows.
    static Parametros periodo(const QString& situacao = "ATIVO", const QString& mes = "05") {
        selecao::Filtros f;
        f.MES = mes;
        f.ANO = "2019";
        f.PSITUACAO = situacao;
        return selecao::Parametros(f);
    }
    // Title and selection text are constants here, so the header says ATIVO even for a call that
    // asks for every situation.
    static report::Document gera(const Parametros& p, db::Connection* conn = nullptr,
                                 FormaResumo forma = FormaResumo::Periodo) {
        return GeraResumoGeral(conn ? *conn : banco_->connection(), fixtures::ContextoRelatorios(), forma, p,
                               "Resumo Geral", " Situação : ATIVO");
    }
    static QStringList linhas(const report::Document& d, const QString& banda) {
        return report::dumpLines(d).filter(QStringLiteral("| ") + banda + QLatin1Char('#'));
    }
};

TEST_F(ResumoGeral, ActiveEmployeesOfMay) {
    const report::Document d = gera(periodo());
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(d.setup.orientation, report::Orientation::Landscape);
    const QString cab = linhas(d, "PageHeaderBand1").value(0);
    for (const char* s : {"Titulo=\"Resumo Geral\"", "Exercicio=\"Folha : 05/2019\"", "Selecionado=\" Situação : ATIVO\""})
        EXPECT_TRUE(cab.contains(QString::fromUtf8(s))) << s << "\n" << cab.toStdString();
    EXPECT_FALSE(cab.contains("QRSysData3"));
    const QStringList col = linhas(d, "ColumnHeaderBand1");
    ASSERT_EQ(col.size(), 1);
    EXPECT_FALSE(col[0].contains("bg=")) << col[0].toStdString();
    // TR counts the postings behind a line: event 998 joins two deductions, 330,00 and 160,00,
    // into 490,00. The column that does not fit the type stays blank instead of showing a zero.
    EXPECT_EQ(linhas(d, "DetailBand1"), (QStringList{
        "page 1/1 | DetailBand1#1 bg=#C0C0C0 | IDEVENTO=\"100\" | EVENTO=\"SALARIO BASE\" | TIPO=\"C\" | TR=\"2\" | T1=\"5.000,00\" | T2=\"\"",
        "page 1/1 | DetailBand1#2 bg=#FFFFFF | IDEVENTO=\"150\" | EVENTO=\"EMPRESTIMO CONSIGNADO\" | TIPO=\"D\" | TR=\"1\" | T1=\"\" | T2=\"150,00\"",
        "page 1/1 | DetailBand1#3 bg=#C0C0C0 | IDEVENTO=\"898\" | EVENTO=\"SALARIO FAMILIA INSS\" | TIPO=\"C\" | TR=\"1\" | T1=\"50,00\" | T2=\"\"",
        "page 1/1 | DetailBand1#4 bg=#FFFFFF | IDEVENTO=\"998\" | EVENTO=\"INSS\" | TIPO=\"D\" | TR=\"2\" | T1=\"\" | T2=\"490,00\"",
        "page 1/1 | DetailBand1#5 bg=#C0C0C0 | IDEVENTO=\"999\" | EVENTO=\"IRRF\" | TIPO=\"D\" | TR=\"1\" | T1=\"\" | T2=\"75,00\"",
    }));
    // Registros counts the five lines, not the seven postings behind them. Debits are 150,00 +
    // 490,00 + 75,00 = 715,00, and 5.050,00 - 715,00 gives 4.335,00.
    EXPECT_EQ(linhas(d, "SummaryBand1"), QStringList{
        "page 1/1 | SummaryBand1#1 | Registros=\"Total de Registros  : 000005\" | TT1=\"5.050,00\" | TT2=\"715,00\" | "
        "TT3=\"4.335,00\" | Servidores=\"Total de Servidores : 000002\""});
    EXPECT_EQ(linhas(d, "PageFooterBand1"), QStringList{"page 1/1 | PageFooterBand1#1 | QRSysData4=\"Pág.  1\""});
    // The loop would pass silently if the two items were absent; the comparison of the summary
    // line above already proves they exist. The fixed-width font and the extra space after
    // Registros keep the two colons in line.
    for (const report::BandInstance& b : d.pages[0].bands) {
        if (b.name != "SummaryBand1") continue;
        for (const report::Item& i : b.items) {
            if (i.name == "Registros" || i.name == "Servidores") {
                EXPECT_EQ(i.font.family, "Courier New");
            }
        }
    }

    // Every situation: the same lines, three employees.
    const report::Document todos = gera(periodo("0"));
    EXPECT_EQ(linhas(todos, "DetailBand1"), linhas(d, "DetailBand1"));
    // The third employee has no postings, so only the head count changes.
    EXPECT_TRUE(report::dump(todos).contains("Servidores=\"Total de Servidores : 000003\""));

    // No lines: no page.
    EXPECT_TRUE(gera(periodo("ATIVO", "06")).pages.empty());

    // Printing after previewing: the same totals.
    TFrm_Relatorio38 r(FormaResumo::Periodo, fixtures::ContextoRelatorios());
    r.abreDados(banco_->connection(), periodo());
    // The data is opened once and prepared twice, so totals left over from the first pass would
    // show as a difference.
    EXPECT_EQ(report::dump(r.prepara()), report::dump(r.prepara()));
}

TEST_F(ResumoGeral, TypesOtherThanCreditAndDebit) {
    fixtures::FolhaDatabase db;
    fixtures::PreencheRelatorios(db.connection());
    db::Connection& c = db.connection();
    const char* ins = "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, AUTOMATICA, I_PRAZO, I_PRAZOT, N_VALOR)"
                      " VALUES (?, '05', '2019', ?, ?, 'N', 999, 999, ?)";
    // Event 150 exists so far only as a debit. A credit of 10,00 must open a line of its own,
    // printed before the debit line.
    c.execute(ins, {QStringLiteral("00000002"), QStringLiteral("150"), QStringLiteral("C"), Decimal::fromCents(1000)});
    // A type that is neither C nor D, for an event that already has a debit line.
    c.execute(ins, {QStringLiteral("00000002"), QStringLiteral("999"), QStringLiteral("X"), Decimal::fromCents(2000)});
    const report::Document d = gera(periodo(), &c);
    const QStringList l = linhas(d, "DetailBand1");
    ASSERT_EQ(l.size(), 7);
    EXPECT_TRUE(l[1].contains("IDEVENTO=\"150\"") && l[1].contains("TIPO=\"C\"") && l[1].contains("T1=\"10,00\"")) << l[1].toStdString();
    EXPECT_TRUE(l[2].contains("IDEVENTO=\"150\"") && l[2].contains("TIPO=\"D\"")) << l[2].toStdString();
    // The line is printed and its posting counted in TR, but the 20,00 appears in neither column.
    EXPECT_TRUE(l[6].contains("TIPO=\"X\" | TR=\"1\" | T1=\"\" | T2=\"\"")) << l[6].toStdString();
    // Seven lines are printed but six are counted: type X is left out. Credits grow by the 10,00
    // to 5.060,00 and debits stay as they were.
    EXPECT_TRUE(report::dump(d).contains("Registros=\"Total de Registros  : 000006\" | TT1=\"5.060,00\" | TT2=\"715,00\""));
}

TEST_F(ResumoGeral, RangeCopies) {
    const report::Document d = gera({{"MES", "05"}, {"ANO", "2019"}, {"UM", "0002"}, {"DOIS", "0002"}}, nullptr,
                                    FormaResumo::FaixaCentros);
    const QString t = report::dump(d);
    EXPECT_TRUE(t.contains("Total de Servidores : 000001")) << t.toStdString();
    // Only BRUNO belongs to centre 0002: 2.000,00 + 50,00 in credits and 160,00 in debits.
    EXPECT_TRUE(t.contains("TT1=\"2.050,00\" | TT2=\"160,00\""));
    // gera passes a selection text for this form too, but the range copies do not print it.
    EXPECT_FALSE(t.contains("Selecionado"));
    // The ends are not swapped when they come in the wrong order: 0003 to 0001 finds nothing,
    // although locations inside that span have postings.
    EXPECT_TRUE(gera({{"MES", "05"}, {"ANO", "2019"}, {"UM", "0003"}, {"DOIS", "0001"}}, nullptr, FormaResumo::FaixaLocacoes)
                    .pages.empty());
}

}  // namespace

}  // namespace test_ResumoGeral
