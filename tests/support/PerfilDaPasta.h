#pragma once
// The state the program starts with in a start-up folder: its clientes.ini
// choosing a profile, read from the shipped profiles (data/perfis.ini) plus
// a section a test adds. The program-wide state is left reset.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/uGlobal.h"
#include "support/TestEnv.h"

namespace perfil_da_pasta {

inline TGlobal perfilDaPasta(const QString& pasta, int codigo, const QByteArray& secao = {}) {
    QTemporaryDir instalacao;
    QFile enviados(testenv::sourceDir() + QStringLiteral("/data/perfis.ini"));
    EXPECT_TRUE(enviados.open(QIODevice::ReadOnly));
    QFile perfis(instalacao.filePath(QStringLiteral("perfis.ini")));
    EXPECT_TRUE(perfis.open(QIODevice::WriteOnly));
    perfis.write(enviados.readAll() + "\n" + secao);
    perfis.close();
    QFile clientes(QDir(pasta).filePath(QStringLiteral("clientes.ini")));
    EXPECT_TRUE(clientes.open(QIODevice::WriteOnly));
    clientes.write(QStringLiteral("[dados_cliente]\ncodigo=%1\n").arg(codigo).toUtf8());
    clientes.close();

    const QString anterior = QDir::currentPath();
    ReiniciaGlobal();
    QDir::setCurrent(pasta);
    const ResultadoInicializacao r = InicializaGlobal(perfis.fileName());
    QDir::setCurrent(anterior);
    EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
    const TGlobal g = Global();
    ReiniciaGlobal();
    return g;
}

}  // namespace perfil_da_pasta
