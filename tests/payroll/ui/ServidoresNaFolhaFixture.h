#pragma once
// The employee registry's fixture with the payroll engine behind its form:
// the system's events named, the payroll's forms and hooks registered, so
// that "Obtêm o Resultado" and the save are the month's run's turn.
#include "core/schema/Schema.h"
#include "employees/CalculoServidor.h"
#include "employees/ServidoresFixture.h"
#include "payroll/GanchosDaFolha.h"
#include "payroll/ui/RegistraFormularios.h"

class ServidoresNaFolhaFixture : public ServidoresFixture {
protected:
    void SetUp() override {
        ServidoresFixture::SetUp();
        int i = 1;
        for (const schema::SystemEvent& e : schema::systemEvents())
            Global().EventosSistemaCodigo[size_t(i++)] = QString::fromLatin1(e.code);
        RegistraFormulariosFolha();
        folha::RegistraGanchosDaFolha();
    }
    void TearDown() override {
        servidores::RegistraCalculoServidor(nullptr);
        ServidoresFixture::TearDown();
    }
};
