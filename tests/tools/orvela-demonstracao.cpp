// Test support, not installed: makes a start-up folder's new database with a
// payroll to try the program on, for the organisation profile the folder's
// clientes.ini chooses (profile 0 without one), read from the profiles the
// program reads (perfis.ini beside it); --perfil <codigo> names the profile
// instead and writes it into a new clientes.ini. What the database holds is
// told in support/fixtures/Demonstracao.h: every bank file, return, export
// and exchange has people in it for the profile's units. With
// --sistema-anterior, also a small database of the previous payroll system
// beside the folder (SistemaAnterior.FDB), for the registries' import tabs.
// With --outro-sistema, also another payroll system's database,
// OUTROSISTEMA.FDB, for "Empresa Nova - 2018" (set [importacao]
// BancoOutroSistema=OUTROSISTEMA.FDB); a folder that already has its
// TESSEL.FDB gets only that file. It never touches an existing database.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <unistd.h>

#include "core/NovoBanco.h"
#include "core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/text/IniFile.h"
#include "support/fixtures/Demonstracao.h"
#include "support/fixtures/FontesMigracao.h"
#include "support/fixtures/SistemaAnterior.h"

#ifndef ORVELA_PERFIS
#error "ORVELA_PERFIS: the profiles file the program reads"
#endif

namespace {

void uso() {
    std::fprintf(stderr, "uso: orvela-demonstracao <pasta de trabalho> [--perfil <código>] [--sistema-anterior]"
                         " [--outro-sistema]\n");
}

// A new clientes.ini choosing the profile; read by its owner only, as the run script keeps it.
bool escreveClientes(const QString& arquivo, int codigo) {
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(QStringLiteral("[dados_cliente]\r\ncodigo=%1\r\n").arg(codigo).toUtf8());
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return f.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("FIREBIRD_LOCK")) {
        const QString dir = QDir::temp().filePath(QStringLiteral("orvela-fblock-%1").arg(::getuid()));
        QDir().mkpath(dir);
        ::setenv("FIREBIRD_LOCK", QFile::encodeName(dir).constData(), 0);
    }
    QStringList args = app.arguments();
    const bool sistemaAnterior = args.removeAll(QStringLiteral("--sistema-anterior")) > 0;
    const bool outroSistema = args.removeAll(QStringLiteral("--outro-sistema")) > 0;
    std::optional<int> perfilPedido;
    if (const qsizetype i = args.indexOf(QStringLiteral("--perfil")); i > 0) {
        perfilPedido = i + 1 < args.size() ? IniFile::toInteger(args[i + 1]) : std::nullopt;
        if (!perfilPedido) {
            uso();
            return 2;
        }
        args.remove(i, 2);
    }
    if (args.size() != 2 || args[1].startsWith(QLatin1String("--"))) {
        uso();
        return 2;
    }
    QDir pasta(args[1]);
    QDir().mkpath(pasta.path());
    const QString arquivo = pasta.filePath(QStringLiteral("TESSEL.FDB"));
    if (outroSistema) {
        const QString outro = pasta.filePath(QStringLiteral("OUTROSISTEMA.FDB"));
        if (QFileInfo::exists(outro)) {
            std::fprintf(stderr, "Já existe %s; nada foi feito.\n", qPrintable(outro));
            return 1;
        }
        try {
            fixtures::OutroSistemaOpcoes o;
            o.servidores = 12;
            fixtures::CriaBancoOutroSistema(outro, o);
        } catch (const db::DbError& e) {
            std::fprintf(stderr, "Falha: %s\n", qPrintable(e.message()));
            return 1;
        }
        std::printf("Banco de outro sistema: %s (12 servidores)\n", qPrintable(QDir::toNativeSeparators(outro)));
        if (QFileInfo::exists(arquivo)) return 0;
    }
    if (QFileInfo::exists(arquivo)) {
        std::fprintf(stderr, "Já existe um banco de dados em %s; nada foi feito.\n", qPrintable(arquivo));
        return 1;
    }
    // Beside the folder, not in it: the previous system's database is not the program's.
    const QString anterior = QFileInfo(QDir(pasta).absolutePath()).dir().filePath(QStringLiteral("SistemaAnterior.FDB"));
    if (sistemaAnterior && QFileInfo::exists(anterior)) {
        std::fprintf(stderr, "Já existe um banco de dados em %s; nada foi feito.\n", qPrintable(anterior));
        return 1;
    }

    // The profile as the program will read it when started in the folder.
    const QString clientes = pasta.filePath(QStringLiteral("clientes.ini"));
    const bool clientesNovo = perfilPedido && !QFileInfo::exists(clientes);
    if (clientesNovo && !escreveClientes(clientes, *perfilPedido)) {
        std::fprintf(stderr, "Não foi possível gravar %s; nada foi feito.\n", qPrintable(clientes));
        return 1;
    }
    const QString atual = QDir::currentPath();
    QDir::setCurrent(pasta.absolutePath());
    const ResultadoInicializacao perfil = InicializaGlobal(QStringLiteral(ORVELA_PERFIS));
    QDir::setCurrent(atual);
    const TGlobal& g = Global();
    if (perfilPedido && g.CodigoCliente != *perfilPedido) {
        std::fprintf(stderr, "Atenção, o clientes.ini de %s escolhe o perfil %d, não o %d; nada foi feito.\n",
                     qPrintable(QDir::toNativeSeparators(pasta.path())), g.CodigoCliente, *perfilPedido);
        return 1;
    }
    if (!perfil.ok) {
        if (clientesNovo) QFile::remove(clientes);
        std::fprintf(stderr, "%s\n", qPrintable(perfil.mensagem));
        return 1;
    }

    PrimeiroUsuario u;
    u.senha = qEnvironmentVariableIsSet("ORVELA_SENHA_INICIAL") ? qEnvironmentVariable("ORVELA_SENHA_INICIAL").toUpper()
                                                               : QStringLiteral("SENHA");
    u.decimoAniversario = g.DecimoAniversario;
    try {
        CriaBancoNovo(arquivo, u);
        db::ConnectParams p;
        p.database = arquivo;
        auto c = db::Connection::attach(p);
        const fixtures::ResumoDemonstracao r = fixtures::PreencheDemonstracao(*c, g, u.codigo);
        if (!r.falha.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(r.falha));
            return 1;
        }
        std::printf("Banco de demonstração: %s\nPerfil %d - %s; unidades: %s\n"
                    "Ano-base 2018 calculado mês a mês, com a folha 13/2018, e fechado;\n"
                    "%d servidores calculados em 01/2019 e %d em 02/2019; 03/2019 aberta.\n"
                    "Primeiro usuário: %s - %s\n",
                    qPrintable(QDir::toNativeSeparators(arquivo)), g.CodigoCliente, qPrintable(g.NomeOrgao),
                    qPrintable(g.ListaUnidades.value_or(QStringList()).join(QStringLiteral("; "))), r.calculados01,
                    r.calculados02, qPrintable(u.codigo), qPrintable(u.nome));
        if (sistemaAnterior) {
            fixtures::CriaSistemaAnterior(anterior);
            std::printf("Banco do sistema anterior: %s\n(clientes.ini: [importacao] BancoAnterior=%s)\n",
                        qPrintable(QDir::toNativeSeparators(anterior)), qPrintable(QDir::toNativeSeparators(anterior)));
        }
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "Falha: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
