/*
 * Checks how text becomes ISO-8859-1 XML bytes, first value by value through escreveTexto, then as
 * whole records through Documento, whose count and bytes are read after one accepted and one
 * refused adiciona.
 */
#include <gtest/gtest.h>

#include "platform/text/XmlLinhas.h"

namespace test_XmlLinhas {

TEST(XmlLinhas, ValuesAreEscapedAndEncodedAsDeclared) {
    struct C {
        const char* valor;
        // Ç has the single byte C7 in ISO-8859-1, while € has none there and must become the
        // decimal reference 8364.
        QByteArray escrito;
    } cases[] = {
        {"A & B <C>", "A &amp; B &lt;C&gt;"},
        {"AÇÃO", QByteArray("A\xC7\xC3O")},
        {"€ 10", "&#8364; 10"},
        {"a – b ’", "a &#8211; b &#8217;"},
        {"😀", "&#128512;"},
        {"aspas \" e '", "aspas \" e '"},
        {"tab\taqui", "tab\taqui"},
        {"", ""},
    };
    for (const C& c : cases) {
        QByteArray out = "x";
        ASSERT_TRUE(xmllinhas::escreveTexto(QString::fromUtf8(c.valor), out)) << c.valor;
        EXPECT_EQ(out, "x" + c.escrito) << c.valor;
    }
    for (const char* ruim : {"a\x01", "linha\nquebrada", "cr\r", "\x1F"}) {
        // Starts non-empty, so a refusal partway, as after the "a" of "a\x01", would show if it
        // left bytes behind.
        QByteArray out = "x";
        EXPECT_FALSE(xmllinhas::escreveTexto(QString::fromLatin1(ruim), out)) << ruim;
        EXPECT_EQ(out, "x");
    }
}

TEST(XmlLinhas, DocumentOfRecordsOneElementALine) {
    xmllinhas::Documento d(QStringLiteral("Sicap"));
    EXPECT_EQ(d.bytes(), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Sicap>\r\n</Sicap>\r\n");
    ASSERT_TRUE(d.adiciona(QStringLiteral("CargosServidores"), {{"CodCargo", "0001"}, {"Descricao", ""}}));
    QString elemento;
    // CodCargo 0002 alone would pass, but Descricao fails, so the record is dropped whole and the
    // count stays 1.
    EXPECT_FALSE(d.adiciona(QStringLiteral("CargosServidores"), {{"CodCargo", "0002"}, {"Descricao", "A\x02"}}, &elemento));
    EXPECT_EQ(elemento, "Descricao");
    EXPECT_EQ(d.registros(), 1);
    EXPECT_EQ(d.bytes(),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Sicap>\r\n<CargosServidores>\r\n"
              "<CodCargo>0001</CodCargo>\r\n<Descricao></Descricao>\r\n</CargosServidores>\r\n</Sicap>\r\n");
}

}  // namespace test_XmlLinhas
