// The service-time certificate: the year lines and their day counts, the
// totals and the closing sentence, where the pages break, the reference date
// of a thirteenth-salary period, and the certificates that are refused.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/report/Fonts.h"
#include "platform/report/Render.h"
#include "reports/forms/Certidao.h"
#include "reports/forms/Guias.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"

namespace test_Certidao {

using namespace relatorios;

namespace {

// Runs one statement in its own transaction and commits it, so a test can change rows before it
// generates a certificate. Parameters are bound from position 1 while the vector counts from 0.
void exec(db::Connection& conn, const QString& sql, const std::vector<db::Value>& v = {}) {
    db::Transaction t(conn);
    db::Statement s(t, sql);
    for (size_t i = 0; i < v.size(); ++i) s.bind(int(i) + 1, v[i]);
    s.execute();
    t.commit();
}

QStringList linhas(const report::Document& d, const QString& banda) {
    return report::dumpLines(d).filter(QStringLiteral("| ") + banda + QLatin1Char('#'));
}

// The texts of the year lines, "L1 L2 .. L7" each, and the page each is on.
QStringList anos(const report::Document& d) {
    // Reads the items themselves, not the dump. A line comes out as "p1 2015 333 0 0 0 0 333":
    // page, year, gross days, absences, two further deductions, their sum and the net days. The
    // space after the page number keeps a search for "p1 " from matching page 10.
    QStringList out;
    for (size_t p = 0; p < d.pages.size(); ++p)
        for (const report::BandInstance& b : d.pages[p].bands) {
            if (b.name != QLatin1String("QRSubDetail1")) continue;
            QStringList t;
            for (const report::Item* i : report::textsInReadingOrder(b)) t << i->text;
            out << QStringLiteral("p%1 ").arg(p + 1) + t.join(QLatin1Char(' '));
        }
    return out;
}

QString item(const report::Document& d, const QString& banda, const QString& nome) {
    for (const report::Page& p : d.pages)
        for (const report::BandInstance& b : p.bands)
            if (b.name == banda)
                for (const report::Item& i : b.items)
                    if (i.name == nome) return i.text;
    return QStringLiteral("<none>");
}

// Pages count from 1, so 0 can stand for a band that appears nowhere.
int paginaDe(const report::Document& d, const QString& banda) {
    for (size_t p = 0; p < d.pages.size(); ++p)
        for (const report::BandInstance& b : d.pages[p].bands)
            if (b.name == banda) return int(p) + 1;
    return 0;
}

// The two ends of the period are counted differently. From 01/02/2015 to 31 December is a
// difference of 333 days, without the admission day, while 1 January to 31/05/2019 counts both
// ends: 31 + 28 + 31 + 30 + 31 = 151. When admission and reference share a year only the
// difference applies, so 01/03 to 31/05 gives 91 and a single day gives 0.
TEST(Certidao, YearsAndTheirGrossDays) {
    struct Caso {
        QDate admissao, referencia;
        std::vector<std::pair<int, int>> anos;
    } casos[] = {
        // admission year: a date difference to 31 December; reference year: 1 January to the date, both counted
        {{2015, 2, 1}, {2019, 5, 31}, {{2015, 333}, {2016, 366}, {2017, 365}, {2018, 365}, {2019, 151}}},
        {{2018, 12, 30}, {2019, 1, 31}, {{2018, 1}, {2019, 31}}},
        {{2019, 12, 31}, {2020, 2, 29}, {{2019, 0}, {2020, 60}}},
        // admitted in the reference year: one line that ends at the reference date
        {{2019, 3, 1}, {2019, 5, 31}, {{2019, 91}}},
        {{2019, 5, 31}, {2019, 5, 31}, {{2019, 0}}},
        // refused: no admission, or one after the reference date
        {{}, {2019, 5, 31}, {}},
        {{2019, 6, 1}, {2019, 5, 31}, {}},
    };
    for (const Caso& c : casos) {
        // Comparing whole vectors checks the number and order of the years along with their days;
        // for the refused dates the result must be an empty list.
        std::vector<std::pair<int, int>> obtido;
        for (const AnoCertidao& a : AnosCertidao(c.admissao, c.referencia)) obtido.emplace_back(a.ano, a.diasBrutos);
        EXPECT_EQ(obtido, c.anos) << c.admissao.toString().toStdString() << " .. " << c.referencia.toString().toStdString();
    }
}

// Years are taken out as 365 days and the rest as months of 30: 1580 - 4 × 365 = 120, which is 4
// months and 0 days. Because 12 × 30 is less than a year, 364 days give 12 months and 4 days, not
// a year. A negative count gives zeros throughout.
TEST(Certidao, NetDaysInYearsMonthsAndDays) {
    struct Caso {
        qint64 dias, anos, meses, restantes;
    } casos[] = {{1580, 4, 4, 0}, {365, 1, 0, 0}, {364, 0, 12, 4}, {394, 1, 0, 29}, {395, 1, 1, 0}, {0, 0, 0, 0}, {-3, 0, 0, 0}};
    for (const Caso& c : casos) {
        const TempoCertidao t = DecompoeDias(c.dias);
        EXPECT_EQ((std::vector<qint64>{t.anos, t.meses, t.dias}), (std::vector<qint64>{c.anos, c.meses, c.restantes}))
            << c.dias;
    }
    EXPECT_EQ(TextoTempoLiquido(1580),
              "1.580  ( Um Mil, Quinhentos e Oitenta ) dias,  Correspondendo a 4  (Quatro) ano(s), 4  (Quatro) mes(es) e "
              "0  (zero) dia(s).");
}

// banco_ is an ordinary member and gtest builds a new fixture object for each test, so the
// database object is new and filled again by SetUp before each one. Tests may therefore change
// rows freely.
class CertidaoDocumento : public ::testing::Test {
protected:
    void SetUp() override { fixtures::PreencheRelatorios(banco_.connection()); }
    db::Connection& conn() { return banco_.connection(); }
    // Only the month varies; the rest of the context, the year included, comes from the fixture.
    // Month 05 leads to the reference date 31/05/2019 and month 13 to 31/12/2019.
    report::Document gera(const QString& id, const QString& mes = QStringLiteral("05")) {
        report::Context c = fixtures::ContextoRelatorios();
        c.MesFolha = mes;
        return GeraCertidao(conn(), c, id);
    }
    // Changes employee 00000001 only, and has to run before gera, which reads the date while it
    // builds the certificate.
    void admissao(const QDate& d) {
        exec(conn(), QStringLiteral("UPDATE SERVIDORES SET D_ADMISSAO = ? WHERE IDSERVIDOR = '00000001'"), {db::Value(d)});
    }
    fixtures::FolhaDatabase banco_;
};

TEST_F(CertidaoDocumento, AnaFromAdmissionToMay2019) {
    // Fills the signature columns, which the summary band must print as L_Assina1, L_Funcao1 and
    // L_Registro1.
    exec(conn(), QStringLiteral("UPDATE ORGAO SET ASSINA1 = 'MARIA PRADO', FUNCAO1 = 'SECRETARIA', REGISTRO1 = 'MAT 77'"));
    const report::Document d = gera(QStringLiteral("00000001"));
    EXPECT_EQ(d.setup.orientation, report::Orientation::Portrait);
    // Without absences the net days equal the gross days. The last column adds up to the totals in
    // T2 and T7: 333 + 366 + 365 + 365 + 151 = 1580.
    EXPECT_EQ(anos(d), (QStringList{"p1 2015 333 0 0 0 0 333", "p1 2016 366 0 0 0 0 366", "p1 2017 365 0 0 0 0 365",
                                    "p1 2018 365 0 0 0 0 365", "p1 2019 151 0 0 0 0 151"}));
    EXPECT_EQ(linhas(d, "SummaryBand1").size(), 1);
    for (const auto& [nome, texto] : std::vector<std::pair<const char*, const char*>>{
             {"T2", "1.580"}, {"T3", "0"}, {"T4", "0"}, {"T5", "0"}, {"T6", "0"}, {"T7", "1.580"},
             {"L_EM", "EXEMPLO (AL), 5 de junho de 2019."},
             {"L_Assina1", "MARIA PRADO"}, {"L_Funcao1", "SECRETARIA"}, {"L_Registro1", "MAT 77"}})
        EXPECT_EQ(item(d, "SummaryBand1", nome), QString::fromUtf8(texto)) << nome;
    // Only the start is compared, because the sentence may go on after the day count.
    EXPECT_TRUE(item(d, "SummaryBand1", "Valor_Extenso")
                    .startsWith("1.580  ( Um Mil, Quinhentos e Oitenta ) dias,  Correspondendo a 4  (Quatro) ano(s), "
                                "4  (Quatro) mes(es) e 0  (zero) dia(s)."));
    // Periodo runs from the admission date to the reference date. Carteira joins two values with "
    // / ", and the separator stays when both are empty.
    for (const auto& [nome, texto] : std::vector<std::pair<const char*, const char*>>{
             {"Periodo", "De : 01/02/2015 até : 31/05/2019"},
             {"SERVIDOR", "ANA SOUZA"},
             {"IDSERVIDOR", "00000001"},
             {"CPF", "123.456.789-09"},
             {"D_NASCIMENTO", "10/05/1980"},
             {"CARGO", "AUXILIAR"},
             {"LOCACAO", "SEDE"},
             {"Fonte", "PREFEITURA MUNICIPAL DE EXEMPLO - Setor de Recursos Humanos"},
             {"Carteira", " / "}})
        EXPECT_EQ(item(d, "DetailBand1", nome), QString::fromUtf8(texto)) << nome;
    const QString cabecalho = linhas(d, "PageHeaderBand1").value(0);
    for (const char* s : {"EMPRESA=\"PREFEITURA MUNICIPAL DE EXEMPLO\"", "Secretaria de Administração",
                          "Titulo=\"RUA A, 100 CENTRO EXEMPLO/AL Fone : (82) 3333-0000 CEP : 57000-000\"",
                          "Titulo2=\"CNPJ : 12.345.678/0001-90 E-Mail : \"", "Imagem=[imagem]"})
        EXPECT_TRUE(cabecalho.contains(QString::fromUtf8(s))) << s << "\n" << cabecalho.toStdString();
    // Both headers head every page.
    EXPECT_EQ(linhas(d, "PageHeaderBand1").size(), 2);
    EXPECT_EQ(linhas(d, "ColumnHeaderBand1").size(), 2);
    EXPECT_TRUE(linhas(d, "ColumnHeaderBand1").value(1).contains("CTD - Certidão de Tempo de Serviço"));
}

// Decimal::fromCents takes hundredths, so 200 and 100 are 2 and 1 days, which add up to 3 for
// 2016, and 50 is half a day for 2017.
TEST_F(CertidaoDocumento, AbsencesOfAYearAcrossItsPayrolls) {
    // Two payrolls of 2016 (the thirteenth counts too) and a half day in 2017.
    for (const auto& [mes, ano, faltas] : {std::tuple{"03", "2016", 200}, {"13", "2016", 100}, {"07", "2017", 50}})
        exec(conn(),
             QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, N_FALTAS) VALUES ('00000001', ?, ?, 'ATIVO', ?)"),
             {db::Value(QString::fromLatin1(mes)), db::Value(QString::fromLatin1(ano)), db::Value(Decimal::fromCents(faltas))});
    // Another employee's absences do not count.
    exec(conn(), QStringLiteral("UPDATE MENSAL SET N_FALTAS = 9 WHERE IDSERVIDOR = '00000002'"));
    const report::Document d = gera(QStringLiteral("00000001"));
    // 2016 drops to 366 - 3 = 363. The half day of 2017 is shown in its line as 0,5, but the net
    // stays at 365.
    EXPECT_EQ(anos(d), (QStringList{"p1 2015 333 0 0 0 0 333", "p1 2016 366 3 0 0 3 363", "p1 2017 365 0,5 0 0 0,5 365",
                                    "p1 2018 365 0 0 0 0 365", "p1 2019 151 0 0 0 0 151"}));
    // The totals follow the same rule: 3 and not 3,5 days of absence, and 1580 - 3 = 1577 net
    // days.
    EXPECT_EQ(item(d, "SummaryBand1", "T3"), "3");
    EXPECT_EQ(item(d, "SummaryBand1", "T6"), "3");
    EXPECT_EQ(item(d, "SummaryBand1", "T7"), "1.577");
    EXPECT_TRUE(item(d, "SummaryBand1", "Valor_Extenso").startsWith("1.577  ( Um Mil, Quinhentos e Setenta e Sete ) dias, "));
}

// There is one line for each calendar year from admission to 2019, so the admission year sets the
// number of lines: 2018 gives 2 and 2006 gives 14. A change in the height of a band on these pages
// can move the limits in the table.
TEST_F(CertidaoDocumento, PagesFollowTheBandHeights) {
    struct Caso {
        QDate admissao;
        int linhasAno;
        int paginas;
        int paginaResumo;
        int linhasPagina1;
    } casos[] = {
        {{2018, 3, 1}, 2, 1, 1, 2},    // two lines and the summary on page 1
        {{2017, 3, 1}, 3, 2, 2, 3},    // from three lines the summary moves
        {{2015, 3, 1}, 5, 2, 2, 5},
        {{2006, 3, 1}, 14, 2, 2, 14},  // page 1 holds fourteen lines
        {{2005, 3, 1}, 15, 2, 2, 14},  // the fifteenth continues on page 2
    };
    // The cases share one database, and each pass overwrites the admission date of the pass
    // before. The number of year lines labels a failing case.
    for (const Caso& c : casos) {
        admissao(c.admissao);
        const report::Document d = gera(QStringLiteral("00000001"));
        const QStringList a = anos(d);
        EXPECT_EQ(a.size(), c.linhasAno) << c.linhasAno;
        EXPECT_EQ(int(d.pages.size()), c.paginas) << c.linhasAno;
        EXPECT_EQ(paginaDe(d, "SummaryBand1"), c.paginaResumo) << c.linhasAno;
        // Counts the lines on page 1 only. With fifteen years it must stay at 14, while the total
        // above is 15.
        EXPECT_EQ(a.filter(QRegularExpression("^p1 ")).size(), c.linhasPagina1) << c.linhasAno;
        EXPECT_EQ(paginaDe(d, "DetailBand1"), 1);
    }
}

// The reference date moves to 31 December, so the 2019 line, the fifth, counts the full 365 days
// instead of 151.
TEST_F(CertidaoDocumento, ReferenceDateOfTheThirteenthIsItsSefipMonth) {
    const report::Document d = gera(QStringLiteral("00000001"), QStringLiteral("13"));
    EXPECT_EQ(anos(d).value(4), "p1 2019 365 0 0 0 0 365");
    EXPECT_EQ(item(d, "DetailBand1", "Periodo"), QString::fromUtf8("De : 01/02/2015 até : 31/12/2019"));
    // The working period's own row gives job and location: none for period 13.
    EXPECT_EQ(item(d, "DetailBand1", "CARGO"), "");
}

TEST_F(CertidaoDocumento, RefusedCertificates) {
    struct Caso {
        const char* id;
        const char* mes;
        const char* mensagem;
    } casos[] = {
        {"00000002", "05", "Atenção, servidor sem data de admissão válida para a certidão!"},   // no admission date
        {"00000009", "05", "Atenção, servidor sem data de admissão válida para a certidão!"},   // no such employee
        {"00000001", "14", "Atenção, informe mês e ano SEFIP para a folha 13 em diante! (folha 14/2019)"},
    };
    // The two kinds of refusal arrive as different exception types, and both carry their message
    // in texto. If nothing is thrown, mensagem stays empty and the comparison fails, so a
    // certificate issued by mistake is caught too.
    for (const Caso& c : casos) {
        QString mensagem;
        try {
            gera(QString::fromLatin1(c.id), QString::fromLatin1(c.mes));
        } catch (const RecusaCertidao& e) {
            mensagem = e.texto;
        } catch (const ErroCompetenciaSefip& e) {
            mensagem = e.texto;
        }
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem)) << c.id << " " << c.mes;
    }
    // Admitted after the reference date.
    admissao(QDate(2019, 6, 1));
    // 01/06/2019 is one day after the reference date 31/05/2019, the nearest date that must be
    // refused; admission on the reference date itself still gives a year line in AnosCertidao.
    EXPECT_THROW(gera(QStringLiteral("00000001")), RecusaCertidao);
}

TEST_F(CertidaoDocumento, EveryTextFitsItsBox) {
    // Long names and the fixed texts of a legal document must not run past their boxes.
    exec(conn(), QStringLiteral("UPDATE SERVIDORES SET SERVIDOR = 'MARIA APARECIDA DOS SANTOS PEREIRA DE ALBUQUERQUE',"
                                " PAI = 'JOSE FRANCISCO DE ALBUQUERQUE CAVALCANTI', CARTEIRA_PROFISSIONAL = '1234567',"
                                " CARTEIRA_UF = 'AL', PISPASEP = '120.64018.92-3' WHERE IDSERVIDOR = '00000001'"));
    // Service from 1990 to 2019 gives thirty year lines, so the checks also cover continuation
    // pages.
    admissao(QDate(1990, 1, 1));
    const report::Document d = gera(QStringLiteral("00000001"));
    for (const report::Page& p : d.pages)
        for (const report::BandInstance& b : p.bands)
            for (const report::Item& i : b.items) {
                if (i.kind != report::Item::Kind::Text) continue;
                // A wrapped text may be longer than its box is wide, so the width is measured only
                // for texts kept on one line. The 0.01 here and below absorbs floating-point
                // rounding.
                if (!i.wordWrap) {
                    EXPECT_LE(report::textWidth(i.font, i.text), i.rect.width() + 0.01)
                        << b.name.toStdString() << " " << i.name.toStdString() << ": " << i.text.toStdString();
                }
                // Applies to wrapped texts as well: the box itself must end before the right
                // margin of the page.
                EXPECT_LE(i.rect.right(), d.setup.width() - d.setup.right + 0.01) << i.name.toStdString();
                // No two texts of a band share room.
                for (const report::Item& o : b.items) {
                    // Comparing addresses within the band's own list takes each pair of texts once
                    // and never compares an item with itself.
                    if (&o >= &i || o.kind != report::Item::Kind::Text) continue;
                    // One box is shrunk by 0.01 on each side, so boxes that only touch along an
                    // edge do not count as overlapping.
                    EXPECT_FALSE(o.rect.adjusted(0.01, 0.01, -0.01, -0.01).intersects(i.rect))
                        << b.name.toStdString() << ": " << o.name.toStdString() << " over " << i.name.toStdString();
                }
            }
}

// Reads the text back from a written PDF, which shows that accented letters survive as extractable
// characters and not just as drawn shapes. The temporary directory removes the file when the test
// ends.
TEST_F(CertidaoDocumento, PdfCarriesTheCertificatesTexts) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("certidao.pdf"));
    report::writePdf({gera(QStringLiteral("00000001"))}, pdf);
    QProcess p;
    // Needs the pdftotext program on the machine; the "-" argument sends the extracted text to
    // standard output, where it is read below.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // False if the program could not be started or ran for more than 20 seconds, so the test stops
    // here instead of searching an empty output.
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* s : {"CTD - Certidão de Tempo de Serviço", "Licenças", "EXEMPLO (AL), 5 de junho de 2019."})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
}

}  // namespace

}  // namespace test_Certidao
