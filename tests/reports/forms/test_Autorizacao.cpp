// The report filter dialog's kinds 12 and 13: the authorisation letter over
// its own selection (the remittance forms' letters: tests/bank).
#include <gtest/gtest.h>

#include "reports/forms/Autorizacao.h"
#include "reports/selection/Selecionar.h"
#include "support/fixtures/SuiteRelatorios.h"
#include "support/fixtures/SuiteRemessas.h"

namespace test_Autorizacao {

using namespace relatorios;

namespace {

// Runs over the remittance suite's data, which gives the letter an account to print; the same kind
// run over SuiteRelatorios alone, further down, finds none.
class Autorizacoes : public fixtures::SuiteRemessas<Autorizacoes> {
protected:
    // The bar before the name and the hash after it pin the whole band name, so "DetailBand1"
    // cannot also match a longer name that starts or ends with it.
    static QStringList linhas(const report::Document& d, const QString& banda) {
        return report::dumpLines(d).filter(QStringLiteral("| ") + banda + QLatin1Char('#'));
    }
    // Common input for both kinds. The two equal values in situacao come out as the single filter
    // text " Situação : ATIVO" that the cost-centre test looks for, and mes and ano as "05/2019".
    static selecao::Execucao execucao(int tipo) {
        selecao::Execucao e;
        e.tipo = tipo;
        e.mes = "05";
        e.ano = "2019";
        e.campos.situacao = {"ATIVO", "ATIVO"};
        e.titulo = QString::fromUtf8("Autorização Bancária");
        return e;
    }
};

}  // namespace

TEST_F(Autorizacoes, Kind12IsTheLandscapeLetterWithCpfs) {
    const selecao::Resultado r = selecao::Executa(conn(), fixtures::ContextoRelatorios(), execucao(12));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    // ASSERT leaves the test here on a wrong count, so documentos[0] below is not read from an
    // empty list.
    ASSERT_EQ(r.documentos.size(), 1u);
    EXPECT_FALSE(r.composto);
    const report::Document& d = r.documentos[0];
    EXPECT_EQ(d.setup.orientation, report::Orientation::Landscape);
    const QString tudo = report::dump(d);
    for (const char* s : {"L_CONTA=\"000000067890 - 1\"", "L_Data=\"05/06/2019\"", "QRLabel7=\"Agência/Dígito\"",
                          "QRLabel10=\"C P F\"", "CPF=\"111.444.777-35\"", "AGENCIA=\"00456-7\"", "L_Referente=\"05/2019\""})
        EXPECT_TRUE(tudo.contains(QString::fromUtf8(s))) << s << "\n" << tudo.toStdString();
    EXPECT_FALSE(tudo.contains("L_FOLHA"));
    // Every active payee with a positive net, whatever the bank and account, by name.
    EXPECT_EQ(linhas(d, "DetailBand1").size(), 6);
}

TEST_F(Autorizacoes, Kind13PerCostCentre) {
    selecao::Execucao e = execucao(13);
    e.agrupamento = selecao::Agrupamento::Centro;
    const selecao::Resultado r = selecao::Executa(conn(), fixtures::ContextoRelatorios(), e);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_TRUE(r.composto);
    // Two cost centres give three documents each, in the order letter, summary, sheet. Group g
    // therefore starts at 3 * g: centre 0002 (g = 1) holds indexes 3, 4 and 5.
    ASSERT_EQ(r.documentos.size(), 6u);
    const QString sufixo1 = QStringLiteral("  -  0001 - ADMINISTRACAO"), sufixo2 = QStringLiteral("  -  0002 - EDUCACAO");
    const QString selecao = QString::fromUtf8(" Situação : ATIVO");
    for (int g = 0; g < 2; ++g) {
        const QString sufixo = g == 0 ? sufixo1 : sufixo2;
        const QString carta = report::dump(r.documentos[size_t(3 * g)]);
        EXPECT_TRUE(carta.contains("Filtro=\"" + selecao + sufixo + "\"")) << carta.toStdString();
        const QString resumo = report::dump(r.documentos[size_t(3 * g + 1)]);
        EXPECT_TRUE(resumo.contains("Titulo=\"Resumo Geral\"")) << resumo.toStdString();
        EXPECT_TRUE(resumo.contains("Exercicio=\"Folha : 05/2019" + sufixo + "\"")) << resumo.toStdString();
        // The search text has no closing quote, so it rejects a Selecionado value that merely
        // begins with the filter and suffix, not just an exact match.
        EXPECT_FALSE(resumo.contains("Selecionado=\"" + selecao + sufixo));
        const QString boletim = report::dump(r.documentos[size_t(3 * g + 2)]);
        // The sheet is the one document of the group without the centre suffix; its Folha text
        // ends right after the period.
        EXPECT_FALSE(boletim.contains(sufixo));
        EXPECT_TRUE(boletim.contains("Folha=\"Folha : 05/2019\"")) << boletim.toStdString();
    }
}

namespace {
class AutorizacaoSemConvenios : public fixtures::SuiteRelatorios<AutorizacaoSemConvenios> {};
}  // namespace

// No account is found, yet the letter is still produced: L_CONTA keeps its " - " separator with
// nothing on either side, where the suite above gets "000000067890 - 1".
TEST_F(AutorizacaoSemConvenios, Kind12WithoutAgreements) {
    selecao::Execucao e;
    e.tipo = 12;
    e.mes = "05";
    e.ano = "2019";
    const selecao::Resultado r = selecao::Executa(conn(), fixtures::ContextoRelatorios(), e);
    ASSERT_EQ(r.documentos.size(), 1u);
    EXPECT_TRUE(report::dump(r.documentos[0]).contains("L_CONTA=\" - \""));
}

}  // namespace test_Autorizacao
