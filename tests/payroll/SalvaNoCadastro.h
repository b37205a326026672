#pragma once
// The employee form's save, as a clerk does it, without a window.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "core/schema/Schema.h"
#include "core/uGlobal.h"
#include "employees/CalculoServidor.h"
#include "employees/udmServidores.h"
#include "payroll/CalculoDoRegistro.h"

// The clerk logged into `mes` of 2019, the employee form's calculation
// registered, while it lives.
struct LogadoNoCadastro {
    explicit LogadoNoCadastro(const QString& mes) {
        ReiniciaGlobal();
        Global().MesFolha = mes;
        Global().AnoFolha = QStringLiteral("2019");
        int i = 1;
        for (const schema::SystemEvent& e : schema::systemEvents())
            Global().EventosSistemaCodigo[size_t(i++)] = QString::fromLatin1(e.code);
        folha::RegistraCalculoDoRegistro();
    }
    ~LogadoNoCadastro() {
        servidores::RegistraCalculoServidor(nullptr);
        ReiniciaGlobal();
    }
    LogadoNoCadastro(const LogadoNoCadastro&) = delete;
    LogadoNoCadastro& operator=(const LogadoNoCadastro&) = delete;
};

// The clerk, logged into `mes` of 2019, opens `id` in the employee form,
// types `muda` into the record and saves it: the save writes what he typed
// and takes the month's run's turn for his person, as the form's save does.
// What the form told him.
inline QStringList SalvaNoCadastro(db::Connection& conexao, const QString& id, const QString& mes,
                                   const std::function<void(TdmServidores&)>& muda) {
    const LogadoNoCadastro logado(mes);
    QStringList avisos;
    {
        TdmServidores dm(nullptr, &conexao);
        dm.aviso = [&](const QString& m) { avisos << m; };
        dm.Abre(id, mes, QStringLiteral("2019"));
        dm.cdsServidores().edit();
        dm.cdsMensal().edit();
        muda(dm);
        EXPECT_EQ(dm.Grava(), 0) << (dm.cdsServidores().applyErrors().empty()
                                          ? std::string()
                                          : dm.cdsServidores().applyErrors().front().message.toStdString());
    }
    return avisos;
}
