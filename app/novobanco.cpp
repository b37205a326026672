// Prepares a start-up folder's database: creates TESSEL.FDB there when it
// does not exist. The first user's password comes from ORVELA_SENHA_INICIAL
// or is generated here and printed once; it is stored only as a hash. The
// first user's CPF comes from --cpf or ORVELA_CPF_INICIAL; without one it is
// typed in the users registry at the first login.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "core/NovoBanco.h"
#include "core/PastaBloqueio.h"
#include "core/Senhas.h"
#include "core/uGlobal.h"
#include "core/schema/SchemaUpdate.h"
#include "platform/db/Database.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (const ResultadoPastaBloqueio bloqueio = PreparaPastaBloqueio(); !bloqueio.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(bloqueio.mensagem));
        return 2;
    }
    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(QStringLiteral("Cria o banco de dados TESSEL.FDB da pasta de trabalho."));
    opcoes.addHelpOption();
    const QCommandLineOption cpfOpcao(QStringLiteral("cpf"),
                                      QStringLiteral("CPF do primeiro usuário (11 dígitos ou ###.###.###-##); "
                                                     "padrão: ORVELA_CPF_INICIAL."),
                                      QStringLiteral("cpf"));
    opcoes.addOption(cpfOpcao);
    opcoes.addPositionalArgument(QStringLiteral("pasta"), QStringLiteral("A pasta de trabalho (padrão: a atual)."));
    opcoes.process(app);

    const QStringList posicionais = opcoes.positionalArguments();
    const QString pasta = posicionais.isEmpty() ? QDir::currentPath() : posicionais.front();
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("TESSEL.FDB"));
    if (QFileInfo::exists(arquivo)) return 0;

    PrimeiroUsuario u;
    const QString cpfDigitado =
        opcoes.isSet(cpfOpcao) ? opcoes.value(cpfOpcao) : qEnvironmentVariable("ORVELA_CPF_INICIAL");
    if (!cpfDigitado.trimmed().isEmpty()) {
        u.cpf = CPFPrimeiroUsuario(cpfDigitado);
        if (u.cpf.isEmpty()) {
            std::fprintf(stderr, "CPF do primeiro usuário incorreto: %s\n", qPrintable(cpfDigitado));
            return 2;
        }
    }
    const bool gerada = !qEnvironmentVariableIsSet("ORVELA_SENHA_INICIAL");
    u.senha = gerada ? senhas::Aleatoria(10) : qEnvironmentVariable("ORVELA_SENHA_INICIAL").toUpper();
    if (u.senha.isEmpty()) {
        std::fprintf(stderr, "ORVELA_SENHA_INICIAL está vazia.\n");
        return 2;
    }
    {
        // The folder's clientes.ini names the organisation; its profile (beside
        // the program) says how the thirteenth salary is paid.
        const QString atual = QDir::currentPath();
        QDir::setCurrent(pasta);
        const ResultadoInicializacao perfil =
            InicializaGlobal(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("perfis.ini")));
        QDir::setCurrent(atual);
        u.decimoAniversario = perfil.ok && Global().DecimoAniversario;
    }
    try {
        CriaBancoNovo(arquivo, u);
    } catch (const schema::SchemaError& e) {
        std::fprintf(stderr, "Falha ao criar o banco de dados: %s\n", qPrintable(e.message()));
        for (const auto& f : e.failures())
            std::fprintf(stderr, "  %d: %s\n", f.number, qPrintable(f.message));
        return 1;
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "Falha ao criar o banco de dados: %s\n", qPrintable(e.message()));
        return 1;
    }
    std::printf("Banco de dados novo: %s\n", qPrintable(QDir::toNativeSeparators(arquivo)));
    std::printf("Primeiro usuário: %s - %s\n", qPrintable(u.codigo), qPrintable(u.nome));
    if (u.cpf.isEmpty())
        std::printf("Sem CPF: no primeiro acesso, informe-o em \"Usuários\" (\"Alterar\" o usuário %s).\n",
                    qPrintable(u.codigo));
    else
        std::printf("CPF: %s\n", qPrintable(u.cpf));
    if (gerada)
        std::printf("Senha gerada (anote-a; ela não será mostrada de novo): %s\n", qPrintable(u.senha));
    return 0;
}
