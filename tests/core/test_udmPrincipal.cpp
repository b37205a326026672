/*
 * Works out the connection mode and the database location from two switches, an online location, a
 * server name and a folder, by running a table of cases through LocalizacaoBanco and comparing
 * three results per row.
 */
#include <gtest/gtest.h>

#include "core/udmPrincipal.h"

namespace test_udmPrincipal {

TEST(LocalizacaoBanco, ModesAndLocations) {
    struct Caso {
        bool web, rede;
        QString online, servidor, pasta;
        ModoConexao modo;
        QString database;
        bool embutido;
    };
    // The first row fills in an online location and a server with both switches off, and neither
    // may leak into the result: folder plus /TESSEL.FDB, embedded.
    const Caso casos[] = {
        {false, false, "srv:/x/TESSEL.FDB", "SERVIDOR", "/home/folha", ModoConexao::Local, "/home/folha/TESSEL.FDB", true},
        {false, true, "", "SERVIDOR", "/srv/Sistemas/Folha", ModoConexao::Rede,
         "SERVIDOR:/srv/Sistemas/Folha/TESSEL.FDB", false},
        // No server named anywhere: the location starts with the separator alone.
        {false, true, "", "", "/srv/Folha", ModoConexao::Rede, ":/srv/Folha/TESSEL.FDB", false},
        // Both switches: online wins, and its location is used as it stands.
        {true, true, "web.example:/dados/TESSEL.FDB", "SERVIDOR", "/srv/Folha", ModoConexao::OnLine,
         "web.example:/dados/TESSEL.FDB", false},
        {true, false, "web.example:/dados/TESSEL.FDB", "", "/srv/Folha", ModoConexao::OnLine,
         "web.example:/dados/TESSEL.FDB", false},
    };
    for (const Caso& c : casos) {
        const LocalBanco l = LocalizacaoBanco(c.web, c.rede, c.online, c.servidor, QStringLiteral(":"), c.pasta);
        // The expected location is printed here because a bare mode or flag mismatch would not
        // tell which row failed.
        EXPECT_EQ(l.modo, c.modo) << c.database.toStdString();
        EXPECT_EQ(l.database, c.database);
        EXPECT_EQ(l.embutido, c.embutido) << c.database.toStdString();
    }
}

}  // namespace test_udmPrincipal
