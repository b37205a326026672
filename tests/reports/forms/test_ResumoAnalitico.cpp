/*
 * Checks the analytic payroll summary, which prints one line per employee with the pay split into
 * classes, both through the selection entry points and by generating a form directly. The tests
 * turn a document into text with report::dumpLines, pick a band with linhas and read single cells
 * with item, so they depend on the exact dump format. Tests that need extra people fill a
 * FolhaDatabase of their own through servidor and lancamento and commit before generating; others
 * read the suite's shared one. The recurring sums come from ANA (gross 3.000,00) and BRUNO (gross
 * 2.050,00).
 */
#include <gtest/gtest.h>

#include "reports/forms/ResumoAnalitico.h"
#include "reports/selection/MesAno.h"
#include "reports/selection/Selecionar.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"
#include "support/fixtures/SuiteRelatorios.h"

namespace test_ResumoAnalitico {

using namespace relatorios;

namespace {

const Parametros kMaio = {{"MES", "05"}, {"ANO", "2019"}};

// Both ends of the range are included: 0002 to 0002 still finds BRUNO. Another month can be given
// to ask for a period without rows, as the empty-selection test does with 06.
Parametros faixa(const char* um, const char* dois, const char* mes = "05") {
    return {{"MES", mes}, {"ANO", "2019"}, {"UM", um}, {"DOIS", dois}};
}

// The bar before the name and the # after it pin both ends, so a band whose name merely contains
// the one asked for is not picked up.
QStringList linhas(const report::Document& d, const QString& banda) {
    return report::dumpLines(d).filter(QStringLiteral("| ") + banda + QLatin1Char('#'));
}

// The value of one item in a dump line.
QString item(const QString& linha, const QString& nome) {
    // The separator in front belongs to the key: without it a search for T1 would also hit GT1,
    // and Registros would hit GRegistros.
    const QString chave = QStringLiteral(" | ") + nome + QStringLiteral("=\"");
    const qsizetype i = linha.indexOf(chave);
    // A missing item gets a text of its own, so it cannot pass for an item that was printed empty.
    if (i < 0) return QStringLiteral("<ausente>");
    const qsizetype ini = i + chave.size();
    // The value runs up to the next quote, so a text that itself holds a quote would come back
    // cut.
    return linha.mid(ini, linha.indexOf(QLatin1Char('"'), ini) - ini);
}

// A line without the item still adds its entry, which keeps the result aligned with the lines it
// came from.
QStringList itens(const QStringList& ls, const QString& nome) {
    QStringList out;
    for (const QString& l : ls) out << item(l, nome);
    return out;
}

// The values must come in the order of the question marks in the statement, because they are bound
// by position alone.
void insere(db::Transaction& tr, const char* sql, const std::vector<db::Value>& v) {
    db::Statement s(tr, QString::fromUtf8(sql));
    // Bind positions count from 1 while the vector counts from 0.
    for (size_t i = 0; i < v.size(); ++i) s.bind(int(i) + 1, v[i]);
    s.execute();
}
db::Value t(const char* s) { return db::Value(QString::fromUtf8(s)); }
// Amounts are handed over in cents: 400000 is printed as 4.000,00.
db::Value c(qint64 cents) { return db::Value(Decimal::fromCents(cents)); }

// Adds a person and an active month of 05/2019. The one centre code is stored as both location and
// cost centre, and the net is worked out here: 400000 - 390000 leaves 10000, or 100,00. No posting
// is written, so gross and postings agree only if the caller adds matching calls to lancamento.
void servidor(db::Transaction& tr, const char* id, const char* nome, const char* centro, qint64 bruto, qint64 descontos,
              qint64 maternidade = 0) {
    insere(tr, "INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR) VALUES (?, ?)", {t(id), t(nome)});
    insere(tr,
           "INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDLOCACAO, IDCENTRO, N_BRUTO, N_DESCONTOS, N_LIQUIDO,"
           " N_VLRMATERNIDADE) VALUES (?, '05', '2019', 'ATIVO', ?, ?, ?, ?, ?, ?)",
           {t(id), t(centro), t(centro), c(bruto), c(descontos), c(bruto - descontos), c(maternidade)});
}
// The amount is passed as a positive number for deductions too; the type C or D tells them apart.
// The totals in MENSAL are not touched.
void lancamento(db::Transaction& tr, const char* id, const char* evento, const char* tipo, qint64 valor) {
    insere(tr, "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR) VALUES (?, '05', '2019', ?, ?, ?)",
           {t(id), t(evento), t(tipo), c(valor)});
}

class ResumoAnalitico : public fixtures::SuiteRelatorios<ResumoAnalitico> {
protected:
    // Without a connection the report reads the suite's shared database; a test that adds rows
    // passes its own, so the other tests keep their expected totals.
    static report::Document gera(FormaAnalitico forma, const Parametros& p, OrdemAnalitico ordem = OrdemAnalitico::Nome,
                                 db::Connection* conn = nullptr) {
        return GeraResumoAnalitico(conn ? *conn : banco_->connection(), fixtures::ContextoRelatorios(), forma, ordem, p);
    }
};

TEST_F(ResumoAnalitico, FilterDialogKindFive) {
    selecao::Execucao e;
    e.tipo = 5;
    e.mes = "05";
    e.ano = "2019";
    e.campos.situacao = {"ATIVO", "ATIVO"};
    e.titulo = QString::fromUtf8("Resumo Analítico");
    const selecao::Resultado r = selecao::Executa(banco_->connection(), fixtures::ContextoRelatorios(), e);
    EXPECT_FALSE(r.composto);
    // Stops the test here if there is no document, since the next line indexes the list.
    ASSERT_EQ(r.documentos.size(), 1u);
    const report::Document& d = r.documentos[0];
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(d.setup.orientation, report::Orientation::Landscape);

    const QString cab = linhas(d, "PageHeaderBand1").value(0);
    EXPECT_EQ(item(cab, "Titulo"), QString::fromUtf8("Resumo Analítico - G E R A L"));
    EXPECT_EQ(item(cab, "Exercicio"), "Folha : 05/2019");
    EXPECT_EQ(item(cab, "Selecionado"), QString::fromUtf8(" Situação : ATIVO"));
    EXPECT_EQ(item(cab, "Estado"), "ESTADO DE ALAGOAS");
    // The picture is dumped without quotes, so item, which looks for an opening quote, could not
    // find it.
    EXPECT_TRUE(cab.contains("Imagem=[imagem]")) << cab.toStdString();

    const QStringList det = linhas(d, "DetailBand1");
    ASSERT_EQ(det.size(), 2);
    // ANA's net is 3.000,00 - 555,00 = 2.445,00. The background is part of the text, which also
    // fixes the colour of the first stripe.
    EXPECT_TRUE(det[0].contains(QString::fromUtf8(
        " bg=#E3E3E3 | COD_FUNCIONARIO=\"00000001\" | NOME=\"ANA SOUZA\" | DT_ADMISSAO=\"01/02/2015\" | "
        "CPF=\"123.456.789-09\" | CARGO=\"AUXILIAR\" | Base=\"3.000,00\" | Grati=\"0,00\" | Quinq=\"0,00\" | "
        "Sala=\"0,00\" | Hora=\"0,00\" | Outro=\"0,00\" | BRUTO=\"3.000,00\" | DESCONTOS=\"555,00\" | LIQUIDO=\"2.445,00\"")))
        << det[0].toStdString();
    EXPECT_TRUE(det[1].contains(" bg=#FFFFFF | COD_FUNCIONARIO=\"00000002\" | NOME=\"BRUNO LIMA\"")) << det[1].toStdString();
    // BRUNO's gross of 2.050,00 is used up by the base of 2.000,00 and the 50,00 under Sala, so
    // nothing is left for Outro.
    EXPECT_TRUE(det[1].contains("Base=\"2.000,00\" | Grati=\"0,00\" | Quinq=\"0,00\" | Sala=\"50,00\" | Hora=\"0,00\" | "
                                "Outro=\"0,00\" | BRUTO=\"2.050,00\" | DESCONTOS=\"160,00\" | LIQUIDO=\"1.890,00\""))
        << det[1].toStdString();

    // Without groups the summary's first and last lines carry the same totals.
    EXPECT_TRUE(linhas(d, "QRGroup1").isEmpty());
    const QString sum = linhas(d, "SummaryBand1").value(0);
    // The names of the second summary line are those of the first with a G in front. Gross is
    // 3.000,00 + 2.050,00 = 5.050,00, deductions 555,00 + 160,00 = 715,00, and the net is their
    // difference, 4.335,00.
    for (const char* prefixo : {"", "G"}) {
        const QString p = QString::fromLatin1(prefixo);
        EXPECT_EQ(item(sum, p + "Registros"), "Total de Registros : 000002") << prefixo;
        const std::pair<const char*, const char*> somas[] = {{"BaseT", "5.000,00"}, {"GratiT", "0,00"}, {"QuinqT", "0,00"},
                                                             {"SalaT", "50,00"},    {"HoraT", "0,00"},  {"OutroT", "0,00"},
                                                             {"T1", "5.050,00"},    {"T2", "715,00"},   {"T3", "4.335,00"}};
        for (const auto& [nome, v] : somas) EXPECT_EQ(item(sum, p + nome), v) << prefixo << nome;
    }
    // The quote right after the colon makes this count the bare captions and not the texts that go
    // on with a number.
    EXPECT_EQ(sum.count("=\"Total de Registros :\""), 2) << sum.toStdString();

    const QString col = linhas(d, "ColumnHeaderBand1").value(0);
    EXPECT_TRUE(col.contains(QString::fromUtf8(
        "\"Matricula\" | QRLabel2=\"Servidor\" | QRLabel3=\"Dt.Admissão\" | QRLabel4=\"C P F\" | QRLabel5=\"Cargo\" | "
        "QRLabel6=\"Sal.Base\" | QRLabel7=\"Gratificação\" | QRLabel8=\"Quinquênio\" | QRLabel9=\"Sal.Familia\" | "
        "QRLabel10=\"S.Maternidade\" | QRLabel11=\"Outros P.\" | QRLabel12=\"Bruto\" | QRLabel13=\"Descontos\" | "
        "QRLabel14=\"Liquido\"")))
        << col.toStdString();
}

TEST_F(ResumoAnalitico, MonthYearKindsEightAndNine) {
    // Kind 9 orders by the salary base; the employee with the highest base has
    // the lowest net pay, so neither the name nor the net gives this order.
    fixtures::FolhaDatabase db;
    fixtures::PreencheRelatorios(db.connection());
    {
        db::Transaction tr(db.connection());
        // ABEL's base of 4.000,00 is above ANA's 3.000,00, but his net is only 100,00.
        servidor(tr, "00000004", "ABEL NUNES", "0001", 400000, 390000);
        lancamento(tr, "00000004", "100", "C", 400000);
        tr.commit();
    }
    struct Caso {
        int tipo;
        db::Connection* conn;
        QStringList nomes;
    };
    // In the shared database the order by base is also the order by net (0,00, 1.890,00,
    // 2.445,00), so it cannot tell the two apart. With ABEL added it can: by net he would come
    // second, by base he comes last.
    const Caso casos[] = {
        {8, &banco_->connection(), {"ANA SOUZA", "BRUNO LIMA", "CARLA DIAS"}},
        {9, &banco_->connection(), {"CARLA DIAS", "BRUNO LIMA", "ANA SOUZA"}},
        {8, &db.connection(), {"ABEL NUNES", "ANA SOUZA", "BRUNO LIMA", "CARLA DIAS"}},
        {9, &db.connection(), {"CARLA DIAS", "BRUNO LIMA", "ANA SOUZA", "ABEL NUNES"}},
    };
    for (const Caso& k : casos) {
        report::Context ctx = fixtures::ContextoRelatorios();
        // The header expected below ends in G E R A L for both kinds, which shows that this title
        // does not reach it.
        ctx.TituloRelatorio = QString::fromUtf8("Resumo Analítico - Ordem Salário Base");
        const selecao::Resultado r = selecao::ExecutaMesAno(*k.conn, ctx, k.tipo, "05", "2019");
        ASSERT_EQ(r.documentos.size(), 1u) << k.tipo;
        const QStringList det = linhas(r.documentos[0], "DetailBand1");
        EXPECT_EQ(itens(det, "NOME"), k.nomes) << k.tipo;
        const QString cab = linhas(r.documentos[0], "PageHeaderBand1").value(0);
        // No filter was chosen on this path, so a fixed word stands where the dialog's kind 5
        // prints the situation.
        EXPECT_EQ(item(cab, "Selecionado"), QString::fromUtf8("Seleção")) << k.tipo;
        EXPECT_EQ(item(cab, "Titulo"), QString::fromUtf8("Resumo Analítico - G E R A L")) << k.tipo;
        // CARLA, suspended and without postings, is listed with zeros: no situation is fixed.
        const QString carla = det.filter("CARLA DIAS").value(0);
        EXPECT_TRUE(carla.contains("Base=\"0,00\" | Grati=\"0,00\" | Quinq=\"0,00\" | Sala=\"0,00\" | Hora=\"0,00\" | "
                                   "Outro=\"0,00\" | BRUTO=\"0,00\" | DESCONTOS=\"0,00\" | LIQUIDO=\"0,00\""))
            << carla.toStdString();
    }
}

TEST_F(ResumoAnalitico, SummaryClassesOfTheEvents) {
    // One employee whose events test each rule of the classes: a deduction of
    // class "03" counts like an earning; "2 - ..." and " 02 - ..." are no class;
    // an event without a summary text neither; maternity pay comes from the row.
    fixtures::FolhaDatabase db;
    fixtures::PreencheRelatorios(db.connection());
    {
        db::Transaction tr(db.connection());
        // Event 205 holds the bare code without a description and still counts, under Sala. Events
        // 203 and 204 differ from 201 only in the missing zero and the leading space.
        const std::tuple<const char*, const char*, const char*> eventos[] = {
            {"201", "C", "02 - GRATIFICAÇÃO"}, {"202", "D", "03 - QUINQUÊNIO"}, {"203", "C", "2 - GRATIFICAÇÃO"},
            {"204", "C", " 02 - GRATIFICAÇÃO"}, {"205", "C", "04"}};
        for (const auto& [id, tipo, resumo] : eventos)
            insere(tr, "INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, RESUMO) VALUES (?, ?, ?, ?)",
                   {t(id), t("EVENTO"), t(tipo), t(resumo)});
        // The gross is set well above the posted credits, which add up to 580,00, so that a rest
        // remains for Outros P. The deductions do match the postings: 100,00 of event 202 and
        // 300,00 of event 150.
        servidor(tr, "00000004", "DORA REIS", "0002", 200000, 40000, 30000);
        lancamento(tr, "00000004", "201", "C", 40000);
        lancamento(tr, "00000004", "202", "D", 10000);
        lancamento(tr, "00000004", "203", "C", 5000);
        lancamento(tr, "00000004", "204", "C", 6000);
        lancamento(tr, "00000004", "205", "C", 7000);
        lancamento(tr, "00000004", "150", "D", 30000);
        tr.commit();
    }
    // These parameters carry a month and a year but no situation, so suspended CARLA is listed and
    // counted too.
    const report::Document d = gera(FormaAnalitico::Periodo, selecao::Parametros({"05", "2019"}),
                                    OrdemAnalitico::Nome, &db.connection());
    const QString dora = linhas(d, "DetailBand1").filter("DORA REIS").value(0);
    // Outros P. = 2.000,00 - (0 + 300,00 + 400,00 + 100,00 + 70,00).
    EXPECT_TRUE(dora.contains("Base=\"0,00\" | Grati=\"400,00\" | Quinq=\"100,00\" | Sala=\"70,00\" | Hora=\"300,00\" | "
                              "Outro=\"1.130,00\" | BRUTO=\"2.000,00\" | DESCONTOS=\"400,00\" | LIQUIDO=\"1.600,00\""))
        << dora.toStdString();
    const QString sum = linhas(d, "SummaryBand1").value(0);
    // ANA, BRUNO, CARLA and DORA.
    EXPECT_EQ(item(sum, "GRegistros"), "Total de Registros : 000004");
    EXPECT_EQ(item(sum, "GGratiT"), "400,00");
    EXPECT_EQ(item(sum, "GHoraT"), "300,00");
    // DORA's 70,00 plus BRUNO's 50,00.
    EXPECT_EQ(item(sum, "GSalaT"), "120,00");
    EXPECT_EQ(item(sum, "GOutroT"), "1.130,00");
    // 3.000,00 + 2.050,00 + 2.000,00; CARLA adds nothing.
    EXPECT_EQ(item(sum, "GT1"), "7.050,00");
}

TEST_F(ResumoAnalitico, RangeCopiesBreakPerGroup) {
    struct Caso {
        FormaAnalitico forma;
        Parametros parametros;
        QStringList titulos;        // per page
        QStringList nomes;          // detail lines, in order
        // The stripes start again in each group, so the first employee of the second group has the
        // dark colour and not white.
        QStringList fundos;         // their backgrounds
        // The last group has no entry here, because its totals are printed by the first line of
        // the summary instead.
        QStringList grupos;         // Registros_T | BaseT_T | T3_T of each group line
        // With a single group both hold the same figures; with two, the first covers the last
        // group only and the second the whole report.
        QString ultimo, relatorio;  // Registros | BaseT | T3 and the same with G
    };
    const QString ana = "Total de Registros : 000001 | 3.000,00 | 2.445,00";
    const QString bruno = "Total de Registros : 000001 | 2.000,00 | 1.890,00";
    // The sum of the two lines above: 3.000,00 + 2.000,00 and 2.445,00 + 1.890,00.
    const QString ambos = "Total de Registros : 000002 | 5.000,00 | 4.335,00";
    const Caso casos[] = {
        {FormaAnalitico::FaixaCentros, faixa("0001", "0002"),
         {QString::fromUtf8("Resumo Analítico - Centro de Custo : 0001   -   ADMINISTRACAO"),
          QString::fromUtf8("Resumo Analítico - Centro de Custo : 0002   -   EDUCACAO")},
         {"ANA SOUZA", "BRUNO LIMA"}, {"#E3E3E3", "#E3E3E3"}, {ana}, bruno, ambos},
        {FormaAnalitico::FaixaLocacoes, faixa("0001", "0002"),
         {QString::fromUtf8("Resumo Analítico - 0001   -   SEDE"), QString::fromUtf8("Resumo Analítico - 0002   -   ESCOLA")},
         {"ANA SOUZA", "BRUNO LIMA"}, {"#E3E3E3", "#E3E3E3"}, {ana}, bruno, ambos},
        // One group: no group line, the two summary lines agree.
        {FormaAnalitico::FaixaCentros, faixa("0002", "0002"),
         {QString::fromUtf8("Resumo Analítico - Centro de Custo : 0002   -   EDUCACAO")}, {"BRUNO LIMA"}, {"#E3E3E3"}, {},
         bruno, bruno},
        // The suspended CARLA of location 0001 is left out: the copies take active rows only.
        {FormaAnalitico::FaixaLocacoes, faixa("0001", "0001"), {QString::fromUtf8("Resumo Analítico - 0001   -   SEDE")},
         {"ANA SOUZA"}, {"#E3E3E3"}, {}, ana, ana},
    };
    for (const Caso& k : casos) {
        const report::Document d = gera(k.forma, k.parametros);
        const QString nome = NomeAnalitico(k.forma) + " " + k.parametros.value("UM");
        EXPECT_EQ(itens(linhas(d, "PageHeaderBand1"), "Titulo"), k.titulos) << nome.toStdString();
        // The range copies have no line for the selection at all, not just an empty one.
        EXPECT_TRUE(linhas(d, "PageHeaderBand1").filter("Selecionado=").isEmpty()) << nome.toStdString();
        const QStringList det = linhas(d, "DetailBand1");
        EXPECT_EQ(itens(det, "NOME"), k.nomes) << nome.toStdString();
        QStringList fundos;
        // Skips the four characters of the marker and takes the seven of the colour, as in
        // #E3E3E3.
        for (const QString& l : det) fundos << l.mid(l.indexOf(" bg=") + 4, 7);
        EXPECT_EQ(fundos, k.fundos) << nome.toStdString();
        QStringList grupos;
        for (const QString& l : linhas(d, "QRGroup1"))
            grupos << item(l, "Registros_T") + " | " + item(l, "BaseT_T") + " | " + item(l, "T3_T");
        EXPECT_EQ(grupos, k.grupos) << nome.toStdString();
        const QString sum = linhas(d, "SummaryBand1").value(0);
        EXPECT_EQ(item(sum, "Registros") + " | " + item(sum, "BaseT") + " | " + item(sum, "T3"), k.ultimo) << nome.toStdString();
        EXPECT_EQ(item(sum, "GRegistros") + " | " + item(sum, "GBaseT") + " | " + item(sum, "GT3"), k.relatorio)
            << nome.toStdString();
    }

    // A group line ends its page: the next group starts on the next one.
    const report::Document d = gera(FormaAnalitico::FaixaCentros, faixa("0001", "0002"));
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_TRUE(linhas(d, "QRGroup1").value(0).startsWith("page 1/2"));
    // Index 1 is BRUNO, the first employee of the second group.
    EXPECT_TRUE(linhas(d, "DetailBand1").value(1).startsWith("page 2/2"));
}

TEST_F(ResumoAnalitico, RangeCopyOrderedBySalaryBaseWithinTheGroup) {
    fixtures::FolhaDatabase db;
    fixtures::PreencheRelatorios(db.connection());
    {
        db::Transaction tr(db.connection());
        servidor(tr, "00000004", "ABEL NUNES", "0001", 400000, 390000);
        lancamento(tr, "00000004", "100", "C", 400000);
        tr.commit();
    }
    // BRUNO's base of 2.000,00 is the lowest, yet he stays last under both orders: his centre 0002
    // comes after 0001, and the order applies only inside a centre.
    const std::pair<OrdemAnalitico, QStringList> casos[] = {
        {OrdemAnalitico::Nome, {"ABEL NUNES", "ANA SOUZA", "BRUNO LIMA"}},
        {OrdemAnalitico::SalarioBase, {"ANA SOUZA", "ABEL NUNES", "BRUNO LIMA"}},
    };
    for (const auto& [ordem, nomes] : casos) {
        const report::Document d = gera(FormaAnalitico::FaixaCentros, faixa("0001", "0002"), ordem, &db.connection());
        EXPECT_EQ(itens(linhas(d, "DetailBand1"), "NOME"), nomes);
        // ABEL and ANA share the first centre, whichever of them is printed first.
        EXPECT_EQ(item(linhas(d, "QRGroup1").value(0), "Registros_T"), "Total de Registros : 000002");
    }
    EXPECT_EQ(OrdemAnaliticoDoTipo(9), OrdemAnalitico::SalarioBase);
    EXPECT_EQ(OrdemAnaliticoDoTipo(8), OrdemAnalitico::Nome);
}

TEST_F(ResumoAnalitico, EmptySelectionPrintsOneBlankLineAndZeros) {
    // Three ways to find nothing: a month without rows, centres without employees, and existing
    // locations in a month without rows.
    const std::pair<FormaAnalitico, Parametros> casos[] = {
        {FormaAnalitico::Periodo, selecao::Parametros({"06", "2019"})},
        {FormaAnalitico::FaixaCentros, faixa("0003", "0009")},
        {FormaAnalitico::FaixaLocacoes, faixa("0001", "0002", "06")},
    };
    for (const auto& [forma, p] : casos) {
        const report::Document d = gera(forma, p);
        const std::string nome = NomeAnalitico(forma).toStdString();
        ASSERT_EQ(d.pages.size(), 1u) << nome;
        const QStringList det = linhas(d, "DetailBand1");
        ASSERT_EQ(det.size(), 1) << nome;
        EXPECT_TRUE(det[0].contains(" bg=#E3E3E3 | COD_FUNCIONARIO=\"\" | NOME=\"\"")) << det[0].toStdString();
        // The class columns show a zero even without a row, while gross, deductions and net stay
        // blank.
        EXPECT_TRUE(det[0].contains("Base=\"0,00\" | Grati=\"0,00\" | Quinq=\"0,00\" | Sala=\"0,00\" | Hora=\"0,00\" | "
                                    "Outro=\"0,00\" | BRUTO=\"\" | DESCONTOS=\"\" | LIQUIDO=\"\""))
            << det[0].toStdString();
        EXPECT_TRUE(linhas(d, "QRGroup1").isEmpty()) << nome;
        const QString sum = linhas(d, "SummaryBand1").value(0);
        // The blank line is not counted as a record.
        for (const char* n : {"Registros", "GRegistros"}) EXPECT_EQ(item(sum, n), "Total de Registros : 000000") << nome;
        for (const char* n : {"BaseT", "OutroT", "T1", "T3", "GBaseT", "GOutroT", "GT1", "GT3"})
            EXPECT_EQ(item(sum, n), "0,00") << nome << n;
    }
}

TEST_F(ResumoAnalitico, EveryGenerationStartsFromZero) {
    TFrm_Relatorio23 r(FormaAnalitico::FaixaCentros, OrdemAnalitico::Nome, fixtures::ContextoRelatorios());
    r.abreDados(banco_->connection(), faixa("0001", "0002"));
    const QString primeira = report::dump(r.prepara());
    // The data is opened once and prepared twice. Totals carried over from the first pass would
    // give 000004 records here.
    EXPECT_EQ(report::dump(r.prepara()), primeira);
    EXPECT_TRUE(primeira.contains("GRegistros=\"Total de Registros : 000002\""));
    EXPECT_EQ(FormaAnaliticoDe("TFrm_Relatorio33"), FormaAnalitico::FaixaLocacoes);
    // A name that belongs to none of the forms gives an empty optional, not a default form.
    EXPECT_EQ(FormaAnaliticoDe("TFrm_Relatorio22"), std::nullopt);
}

// EDUARDO's May is "DEMITIDO": gross, deductions and net 0,00, and a
// rescission of class "01" and an instalment typed into it and kept. The two
// reports that class a line's postings beside its gross (the analytic summary,
// kind 5, and the listing of those without an account, kind 7) show his month
// as what it paid, nothing, and a gross of 0,00 is not split into a salary
// base and a negative rest; the clerk's situation keeps choosing the lines.
TEST(ResumoMesNaoTrabalhado, AMonthNotWorkedClassesNothing) {
    fixtures::FolhaDatabase db;
    fixtures::PreencheRelatorios(db.connection());
    fixtures::AcrescentaMesNaoTrabalhado(db.connection());
    const struct {
        int tipo;
        const char* situacao;
        int linhas;
        // EDUARDO adds a line but no amount. Kind 5 keeps the 5.000,00 of ANA and BRUNO; in kind 7
        // ANA's 3.000,00 is missing from the total.
        const char* base;      // the whole report's "Sal.Base"
    } casos[] = {
        {5, "TODOS", 4, "5.000,00"},
        {5, "DEMITIDO", 1, "0,00"},
        {7, "TODOS", 3, "2.000,00"},
        {7, "DEMITIDO", 1, "0,00"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(testing::Message() << k.tipo << " " << k.situacao);
        selecao::Execucao e;
        e.tipo = k.tipo;
        e.mes = "05";
        e.ano = "2019";
        // Both members of the pair get the same text, as in the kind 5 test above.
        e.campos.situacao = {k.situacao, k.situacao};
        e.titulo = "Resumo";
        const selecao::Resultado r = selecao::Executa(db.connection(), fixtures::ContextoRelatorios(), e);
        ASSERT_EQ(r.documentos.size(), 1u) << r.erro.toStdString();
        const QStringList det = linhas(r.documentos[0], "DetailBand1");
        EXPECT_EQ(det.size(), k.linhas);
        // Picks EDUARDO by his number, so his position among the lines does not matter.
        const QStringList dele = det.filter("COD_FUNCIONARIO=\"00000901\"");
        ASSERT_EQ(dele.size(), 1);
        for (const char* coluna : {"Base", "Grati", "Quinq", "Sala", "Hora", "Outro", "BRUTO"})
            EXPECT_EQ(item(dele[0], coluna), "0,00") << coluna;
        const QString sum = linhas(r.documentos[0], "SummaryBand1").value(0);
        EXPECT_EQ(item(sum, "GBaseT"), k.base) << sum.toStdString();
        // If his kept postings were classed against a gross of 0,00, the rest would fall below
        // zero and pull this total down with it.
        EXPECT_EQ(item(sum, "GOutroT"), "0,00") << sum.toStdString();
    }
}

}  // namespace

}  // namespace test_ResumoAnalitico
