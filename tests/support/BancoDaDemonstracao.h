#pragma once
// A new database with the demonstration in it for the neutral profile (0),
// for a test to walk as a clerk would.
#include <gtest/gtest.h>

#include <memory>

#include "core/uGlobal.h"
#include "support/PerfilDaPasta.h"
#include "support/fixtures/Demonstracao.h"
#include "support/fixtures/Templates.h"
#include "support/fixtures/TestDatabase.h"

namespace fixtures {

struct BancoDaDemonstracao {
    std::unique_ptr<TestDatabase> banco;
    std::unique_ptr<TGlobal> perfil;

    BancoDaDemonstracao() {
        PrimeiroUsuario u;
        u.senha = QStringLiteral("SENHA");
        banco = std::make_unique<TestDatabase>(novoBancoTemplate(u));
        perfil = std::make_unique<TGlobal>(perfil_da_pasta::perfilDaPasta(banco->folder(), 0));
        const ResumoDemonstracao r = PreencheDemonstracao(banco->connection(), *perfil, u.codigo);
        EXPECT_EQ(r.falha.toStdString(), "");
    }
};

}  // namespace fixtures
