// The authorisation letters of the remittance forms: the form's payees by
// name, its agreement's account, the payment date and the NSGD suffixes.
#include <gtest/gtest.h>

#include "bank/CartaAutorizacao.h"
#include "bank/Favorecidos.h"
#include "support/fixtures/SuiteRelatorios.h"
#include "support/fixtures/SuiteRemessas.h"

namespace test_CartaAutorizacao {

using namespace remessa;

namespace {

// The helpers are static and keep nothing between tests: one builds a letter with everything fixed
// except the form, the payees and the NSA, the other picks one band's lines out of the text dump.
class CartasDaRemessa : public fixtures::SuiteRemessas<CartasDaRemessa> {
protected:
    static report::Document carta(relatorios::FormaAutorizacao forma, const std::vector<Favorecido>& f,
                                  const QString& nsa = {}) {
        // The agreement is read from the database for each letter and dereferenced at once, so the
        // test data must hold code 001. The date and folder given here are the values the tests
        // expect back in L_Data and L_FOLHA.
        return GeraCartaAutorizacaoRemessa(forma, fixtures::ContextoRelatorios(), f, *LeConvenio(conn(), "001"),
                                           QString::fromUtf8("2 - Locação : 0001 - SEDE"), "10/06/2019",
                                           "/pasta/do/sistema", nsa);
    }
    static QStringList linhas(const report::Document& d, const QString& banda) {
        // The bar before the name and the # after it tie the match to a whole band name, so asking
        // for DetailBand1 cannot also return a line of a DetailBand10.
        return report::dumpLines(d).filter(QStringLiteral("| ") + banda + QLatin1Char('#'));
    }
};

// Returns pointers into the document's own pages, in page order and then band order. The document
// must outlive the vector, so pass a named one and not a temporary.
std::vector<const report::BandInstance*> bandas(const report::Document& d, const QString& nome) {
    std::vector<const report::BandInstance*> v;
    for (const report::Page& p : d.pages)
        for (const report::BandInstance& b : p.bands)
            if (b.name == nome) v.push_back(&b);
    return v;
}

}  // namespace

TEST_F(CartasDaRemessa, TheBancoDoBrasilLetter) {
    // The order by name is what lets the checks below index the rows: ANA is row 0 and MARIA is
    // row 1.
    const std::vector<Favorecido> f =
        LeFavorecidos(conn(), "05", "2019", "001", {TipoFiltro::Locacao, "0001"}, Ordem::Nome);
    const report::Document d = carta(relatorios::FormaAutorizacao::CNABSIACC240, f);
    EXPECT_EQ(d.setup.paper, report::Paper::Letter);
    EXPECT_EQ(d.setup.orientation, report::Orientation::Portrait);
    const QString tudo = report::dump(d);
    // The filter goes in as "2 - Locação : 0001 - SEDE" and is expected without its leading "2 -
    // ". TOTA is the sum of the two payees, 2.445,00 + 0,07.
    for (const char* s : {"EMPRESA=\"PREFEITURA MUNICIPAL DE EXEMPLO\"", "QRLabel1=\"A  U  T  O  R  I  Z  A  Ç  Ã  O\"",
                          "L_CONTA=\"000000067890 - 1\"", "L_Data=\"10/06/2019\"", "Filtro=\"Locação : 0001 - SEDE\"",
                          "L_Referente=\"05/2019\"", "L_FOLHA=\"/pasta/do/sistema\"", "QRLabel7=\"Agência/Operação\"",
                          "Transferencias=\"Transferencias : 000002\"", "TOTA=\"2.445,07\"", "QRSysData1=\"Pág.  1\""})
        EXPECT_TRUE(tudo.contains(QString::fromUtf8(s))) << s << "\n" << tudo.toStdString();
    EXPECT_FALSE(tudo.contains("N S A - Caixa")) << "the NSA labels print nothing";
    const QStringList det = linhas(d, "DetailBand1");
    ASSERT_EQ(det.size(), 2);
    EXPECT_TRUE(det[0].contains("NOME=\"ANA SOUZA\"") && det[0].contains("LIQUIDO=\"2.445,00\"")) << det[0].toStdString();
    // This row has no digit after its agency or account, and the separating hyphen is still
    // expected.
    EXPECT_TRUE(det[1].contains(QString::fromUtf8("NOME=\"MARIA DA CONCEIÇÃO DOS ANJOS ARAÚJO\"")) &&
                det[1].contains("AGENCIA=\"00077-\"") && det[1].contains("CONTA=\"000000004321-\""))
        << det[1].toStdString();
    const auto b = bandas(d, "DetailBand1");
    ASSERT_EQ(b.size(), 2u);
    // Row shading alternates, starting with grey; the dump lines are not used for this, the band
    // instances are.
    EXPECT_EQ(b[0]->background, QColor(0xE3, 0xE3, 0xE3));
    EXPECT_EQ(b[1]->background, QColor(Qt::white));
}

TEST_F(CartasDaRemessa, NsgdSuffixAndAnEmptyList) {
    // With an NSGD form the suffix and the NSA follow the date inside L_Data itself, which is why
    // the closing quote comes after the number.
    const report::Document nsgd = carta(relatorios::FormaAutorizacao::CNAB240_NSGD, {}, "000001");
    EXPECT_TRUE(report::dump(nsgd).contains(QString::fromUtf8("L_Data=\"10/06/2019, Padrão CNAB 240 - NSGD. NSA : 000001\"")));
    // value(0) yields an empty string when no summary line exists, so the next check fails instead
    // of indexing past the end.
    const QString sum = linhas(nsgd, "SummaryBand1").value(0);
    // Without payees the transfer count is left blank, not printed as 000000, while the total
    // still shows 0,00.
    EXPECT_TRUE(sum.contains("Transferencias=\"Transferencias    :    \"") && sum.contains("TOTA=\"0,00\"")) << sum.toStdString();
    EXPECT_TRUE(report::dump(carta(relatorios::FormaAutorizacao::SIACC150_NSGD, {}, "000002"))
                    .contains(QString::fromUtf8(", Padrão SIACC 150 - NSGD. NSA : 000002\"")));
}

}  // namespace test_CartaAutorizacao
