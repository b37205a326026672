/*
 * Exercises the reports that run over a range of cost centres, locations or bonds. A typed code is
 * filled with zeros and its name read from the database; LeFaixa does so for both ends, and
 * ExecutaFaixa checks the range, then the month, before it gives any document. A table of kinds
 * for each dialog says which forms a kind uses and whether it asks for an event. The last test
 * feeds ExecutaFaixa a table of cases and searches the dumped text of the documents.
 */
#include <gtest/gtest.h>

#include "reports/selection/MesAno.h"
#include "reports/selection/MesAnoFaixa.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"
#include "support/fixtures/SuiteRelatorios.h"

namespace test_MesAnoFaixa {

using namespace selecao;

namespace {

class MesAnoFaixa : public fixtures::SuiteRelatorios<MesAnoFaixa> {};

TEST_F(MesAnoFaixa, LeavingACodeFillsItAndReadsItsName) {
    struct Caso {
        Faixa faixa;
        const char* digitado;
        const char* codigo;
        const char* nome;
    };
    // The width depends on the range: four places for centres and locations, one for bonds. '02'
    // becomes '0002' and finds EDUCACAO; '9' becomes '0009', which has no row and so no name.
    // Filling does not check for digits: '1,' becomes '001,' and finds nothing.
    const Caso casos[] = {
        {Faixa::Centros, "1", "0001", "ADMINISTRACAO"},
        {Faixa::Centros, "02", "0002", "EDUCACAO"},
        {Faixa::Centros, "", "0000", ""},
        {Faixa::Centros, "9", "0009", ""},
        {Faixa::Centros, "1,", "001,", ""},
        {Faixa::Locacoes, "2", "0002", "ESCOLA"},
        {Faixa::Locacoes, "0001", "0001", "SEDE"},
        {Faixa::Vinculos, "2", "2", "COMISSIONADO"},
        {Faixa::Vinculos, "", "0", ""},
    };
    for (const Caso& c : casos) {
        const CodigoFaixa x = SaiCodigo(conn(), c.faixa, QString::fromUtf8(c.digitado));
        EXPECT_EQ(x.codigo, QString::fromUtf8(c.codigo)) << int(c.faixa) << " " << c.digitado;
        EXPECT_EQ(x.nome, QString::fromUtf8(c.nome)) << int(c.faixa) << " " << c.digitado;
    }
    // A quote in a code is a value like any other, not part of a statement.
    EXPECT_EQ(SaiCodigo(conn(), Faixa::Centros, "0'--").nome, QString());
    // Both ends are filled in the same way, so '1' and '2' give full codes and names. The
    // summaries print this text after their title and a bar.
    EXPECT_EQ(LeFaixa(conn(), Faixa::Centros, "1", "2").cabecalho(), "0001 - ADMINISTRACAO a 0002 - EDUCACAO");
}

TEST_F(MesAnoFaixa, KindTablesOfTheThreeDialogs) {
    // Each dialog has kinds 1 to 12 (the bond dialog only 5); those asking for
    // an event are 5 alone; every kind runs.
    for (Faixa f : {Faixa::Centros, Faixa::Locacoes}) {
        ASSERT_EQ(TiposFaixa(f).size(), 12u);
        for (const TipoFaixa& t : TiposFaixa(f)) {
            EXPECT_EQ(t.evento, t.tipo == 5) << t.tipo;
            EXPECT_TRUE(t.construido) << t.tipo;
        }
    }
    // Kind 12 gives two documents, a bulletin then a summary, and lists two forms, which differ
    // between centres and locations.
    EXPECT_EQ(ProcuraTipoFaixa(Faixa::Centros, 12)->formularios, QStringList({"TFrm_Relatorio24", "TFrm_Relatorio39"}));
    EXPECT_EQ(ProcuraTipoFaixa(Faixa::Locacoes, 12)->formularios, QStringList({"TFrm_Relatorio29", "TFrm_Relatorio40"}));
    EXPECT_EQ(ProcuraTipoFaixa(Faixa::Vinculos, 5)->formularios, QStringList{"TFrm_Relatorio59"});
    // A kind the dialog lacks gives a null pointer, so a caller has to test the result before
    // reading it.
    EXPECT_EQ(ProcuraTipoFaixa(Faixa::Vinculos, 1), nullptr);
    EXPECT_EQ(ProcuraTipoFaixa(Faixa::Centros, 13), nullptr);
}

TEST_F(MesAnoFaixa, RunsOfEachKind) {
    struct Caso {
        const char* nome;
        Faixa faixa;
        int tipo;
        const char* inicio;
        const char* fim;
        const char* mes;
        const char* titulo;                // TituloRelatorio
        QString erro;                      // a prefix of the run's message, or none
        int documentos;                    // -1: not checked
        std::vector<const char*> contem;   // in the first document, then (after "|2|") in the second
        std::vector<const char*> naoContem;
    };
    // Messages are checked by prefix, so the opening words are enough.
    const QString sefip = QStringLiteral("Atenção, informe mês e ano SEFIP");
    // An unknown bond is refused with the text used for centres. A range typed backwards, '2' to
    // '1', is no error: it gives one sheet with no employees. Kind 7 starts a page for each code,
    // and its figures tie up: 3.000,00 less 555,00 is 2.445,00 for centre 0001. Kinds 10 and 11
    // split the employees by account, 2.445,00 with ANA SOUZA and 1.890,00 with BRUNO LIMA. The
    // INSS guide counts the whole range in camp6 but names only the first code in camp2.
    const Caso casos[] = {
        // The range is refused before the month is looked at; a name left over
        // on screen has no say, only the codes' rows now.
        {"last code empty", Faixa::Centros, 7, "1", "", "05", "", kRecusaCentros, 0, {}, {}},
        {"code with no centre", Faixa::Centros, 7, "0001", "0009", "05", "", kRecusaCentros, 0, {}, {}},
        {"both empty, bad month", Faixa::Centros, 7, "", "", "31", "", kRecusaCentros, 0, {}, {}},
        {"location unknown", Faixa::Locacoes, 7, "0001", "0003", "05", "", kRecusaLocacoes, 0, {}, {}},
        {"bond unknown", Faixa::Vinculos, 5, "9", "1", "05", "", kRecusaCentros, 0, {}, {}},
        {"month 31", Faixa::Centros, 7, "1", "2", "31", "", kMensagemMesInvalido, 0, {}, {}},
        {"month 00", Faixa::Locacoes, 7, "1", "2", "00", "", kMensagemMesInvalido, 0, {}, {}},
        {"month with comma", Faixa::Centros, 7, "1", "2", "1,", "", kMensagemMesInvalido, 0, {}, {}},

        {"sheet per centre", Faixa::Centros, 7, "1", "2", "05", "Folha de Pagamento - Centro de Custo", {}, 1,
         {"page 1/2 | QRGroup1#1 | T1=\"3.000,00\" | T2=\"555,00\" | T3=\"2.445,00\" | "
          "Registros=\"Total de Servidores : 000001\"",
          "page 2/2 | PageHeaderBand1#",
          "Titulo=\"Folha de Pagamento - Centro de Custo : 0002   -   EDUCACAO\""},
         {}},
        {"sheet per location", Faixa::Locacoes, 7, "0001", "0002", "05", "Folha de Pagamento - Locação", {}, 1,
         {"Titulo=\"Folha de Pagamento - Locação : 0001   -   SEDE\"",
          "Titulo=\"Folha de Pagamento - Locação : 0002   -   ESCOLA\"", "Total de Servidores : 000002"},
         {}},
        {"sheet with account", Faixa::Centros, 10, "1", "2", "05", "", {}, 1, {"TT3=\"2.445,00\"", "ANA SOUZA"},
         {"BRUNO LIMA"}},
        {"sheet without account", Faixa::Locacoes, 11, "1", "2", "05", "", {}, 1, {"TT3=\"1.890,00\"", "BRUNO LIMA"},
         {"ANA SOUZA"}},
        {"first code above the last", Faixa::Centros, 7, "2", "1", "05", "", {}, 1,
         {"Total de Servidores : 000000"}, {"ANA SOUZA", "BRUNO LIMA"}},

        {"payslips of one centre", Faixa::Centros, 1, "1", "1", "05", "Holerites", {}, 1, {"ANA SOUZA"},
         {"BRUNO LIMA"}},
        {"payslips of one location", Faixa::Locacoes, 1, "2", "2", "05", "Holerites", {}, 1, {"BRUNO LIMA"},
         {"ANA SOUZA"}},
        {"summary of the range", Faixa::Centros, 2, "1", "2", "05", "Resumo Geral", {}, 1,
         {"Titulo=\"Resumo Geral | 0001 - ADMINISTRACAO a 0002 - EDUCACAO\"", "Total de Servidores : 000002",
          "Exercicio=\"Folha : 05/2019\""},
         {}},
        {"INSS guide of one centre", Faixa::Centros, 4, "1", "1", "05", "", {}, 1,
         {"camp2=\"ADMINISTRACAO\"", "camp6=\"00001\"", "camp12=\"05/2019\""}, {}},
        {"INSS guide names the first code only", Faixa::Locacoes, 4, "1", "2", "05", "", {}, 1,
         {"camp2=\"SEDE\"", "camp6=\"00002\""}, {"ESCOLA"}},
        {"RPPS guide", Faixa::Centros, 3, "1", "2", "05", "", {}, 1, {"camp2=\"ADMINISTRACAO\"", "camp11=\"05/2019\""},
         {}},
        {"guide without SEFIP competence", Faixa::Centros, 4, "1", "2", "06", "", sefip, 0, {}, {}},
        {"bulletin of one centre", Faixa::Centros, 6, "1", "1", "05", "", {}, 1,
         {"IDCENTRO=\"0001\"", "Folha=\"Folha : 05/2019\""}, {"IDCENTRO=\"0002\""}},

        {"bulletin then summary", Faixa::Centros, 12, "1", "2", "05", "Resumo Geral - Completo", {}, 2,
         {"page 1/2", "IDCENTRO=\"0001\"", "page 2/2", "IDCENTRO=\"0002\"", "|2|",
          "Titulo=\"Resumo Geral - Completo | 0001 - ADMINISTRACAO a 0002 - EDUCACAO\"",
          "Total de Servidores : 000002"},
         {}},
        {"bulletin then summary by location", Faixa::Locacoes, 12, "2", "2", "05", "Resumo Geral - Completo", {}, 2,
         {"COD_LOCACAO=\"0002\"", "|2|", "Titulo=\"Resumo Geral - Completo | 0002 - ESCOLA a 0002 - ESCOLA\"",
          "Total de Servidores : 000001"},
         {"COD_LOCACAO=\"0001\""}},

        {"analytical summary per centre", Faixa::Centros, 8, "1", "2", "05", "Resumo Analítico", {}, 1,
         {"ANA SOUZA", "BRUNO LIMA"}, {}},
        {"analytical summary of one location", Faixa::Locacoes, 9, "2", "2", "05", "Resumo Analítico", {}, 1,
         {"BRUNO LIMA"}, {"ANA SOUZA"}},
        {"employees using an event of one centre", Faixa::Centros, 5, "1", "1", "05", "", {}, 1,
         {"ANA SOUZA", "3.000,00", "Total de Registros : 000001", "0001 - ADMINISTRACAO a 0001 - ADMINISTRACAO"},
         {"BRUNO LIMA"}},
        {"employees using an event by bond", Faixa::Vinculos, 5, "1", "2", "05", "", {}, 1,
         {"ANA SOUZA", "3.000,00", "BRUNO LIMA", "2.000,00", "Total de Registros : 000002", "5.000,00"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        report::Context contexto = fixtures::ContextoRelatorios();
        // Some titles have accented letters and need decoding as UTF-8; Latin-1 is enough for the
        // plain codes below.
        contexto.TituloRelatorio = QString::fromUtf8(c.titulo);
        ExecucaoFaixa e;
        e.faixa = c.faixa;
        e.tipo = c.tipo;
        // Month and codes go in as typed. The run itself fills '1' to '0001', and it has to refuse
        // a month such as '31' or '1,'.
        e.mes = QLatin1String(c.mes);
        e.ano = QStringLiteral("2019");
        e.inicio = QLatin1String(c.inicio);
        e.fim = QLatin1String(c.fim);
        // Every case carries an event, though by the kind tables only kind 5 asks for one.
        e.eventoCodigo = QStringLiteral("100");
        e.eventoNome = QStringLiteral("SALARIO BASE");
        const Resultado r = ExecutaFaixa(conn(), contexto, e);
        // Every string starts with an empty prefix, so startsWith alone would pass a run that
        // failed unexpectedly. A run meant to succeed is checked for having no message at all.
        if (c.erro.isEmpty())
            EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        else
            EXPECT_TRUE(r.erro.startsWith(c.erro)) << r.erro.toStdString();
        // ASSERT, because the lines below index the documents and at() would throw on a missing
        // one. It ends the whole test, so the cases after a wrong count do not run.
        ASSERT_EQ(int(r.documentos.size()), c.documentos);
        EXPECT_EQ(r.composto, c.tipo == 12 && c.documentos > 0);
        int doc = 0;
        QString texto = r.documentos.empty() ? QString() : report::dump(r.documentos[0]);
        for (const char* s : c.contem) {
            // The marker is not searched for; it moves on to the next document. In "bulletin then
            // summary" the four strings before it are sought in documentos[0] and the two after it
            // in documentos[1]. QLatin1String compares the characters, where two plain pointers
            // would compare addresses.
            if (QLatin1String(s) == QLatin1String("|2|")) {
                texto = report::dump(r.documentos.at(size_t(++doc)));
                continue;
            }
            EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
        }
        // Unwanted strings are sought in every document, without a marker: for location 0002
        // alone, COD_LOCACAO="0001" must be missing from both the bulletin and the summary.
        for (const char* s : c.naoContem) {
            for (const report::Document& d : r.documentos)
                EXPECT_FALSE(report::dump(d).contains(QString::fromUtf8(s))) << s;
        }
    }
}

}  // namespace

}  // namespace test_MesAnoFaixa
