// Test support, not installed: makes a start-up folder's new database with a
// payroll to try the program on. About 30 employees (a second bond and an
// alimony pair among them), 01/2019 calculated, 02/2019 open with 01/2019 as
// its source, a payslip batch of 01/2019. With --declaracoes, also the base
// year 2018 of the yearly returns (DIRF, RAIS, MANAD); with --exportacoes,
// what the audit-court and transparency exports read (units, SIOPE); with
// --sistema-anterior, a small database of the previous payroll system beside
// the folder (SistemaAnterior.FDB), for the registries' import tabs. With
// --outro-sistema, also another payroll system's database, OUTROSISTEMA.FDB,
// for "Empresa Nova - 2018" (set [importacao] BancoOutroSistema=OUTROSISTEMA.FDB);
// a folder that already has its TESSEL.FDB gets only that file. It never
// touches an existing database.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "core/NovoBanco.h"
#include "core/schema/Schema.h"
#include "payroll/ExecucaoFolha.h"
#include "platform/db/Database.h"
#include "support/fixtures/Exportacoes.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/FontesMigracao.h"
#include "support/fixtures/SistemaAnterior.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("FIREBIRD_LOCK")) {
        const QString dir = QDir::temp().filePath(QStringLiteral("orvela-fblock-%1").arg(::getuid()));
        QDir().mkpath(dir);
        ::setenv("FIREBIRD_LOCK", QFile::encodeName(dir).constData(), 0);
    }
    QStringList args = app.arguments();
    const bool declaracoes = args.removeAll(QStringLiteral("--declaracoes")) > 0;
    const bool sefip = args.removeAll(QStringLiteral("--sefip")) > 0;
    const bool exportacoes = args.removeAll(QStringLiteral("--exportacoes")) > 0;
    const bool sistemaAnterior = args.removeAll(QStringLiteral("--sistema-anterior")) > 0;
    const bool outroSistema = args.removeAll(QStringLiteral("--outro-sistema")) > 0;
    if (args.size() != 2) {
        std::fprintf(stderr, "uso: orvela-demonstracao <pasta de trabalho> [--sefip] [--declaracoes] [--exportacoes]"
                             " [--sistema-anterior] [--outro-sistema]\n");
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
    PrimeiroUsuario u;
    u.senha = qEnvironmentVariableIsSet("ORVELA_SENHA_INICIAL") ? qEnvironmentVariable("ORVELA_SENHA_INICIAL").toUpper()
                                                               : QStringLiteral("SENHA");
    try {
        CriaBancoNovo(arquivo, u);
        db::ConnectParams p;
        p.database = arquivo;
        auto c = db::Connection::attach(p);
        fixtures::FolhaOpcoes o;
        o.servidores = 28;
        o.classes = o.comissoes = o.dependentes = o.afastamentos = true;
        o.lancamentosManuais = 3;
        o.declaracoes = declaracoes;
        o.sefip = sefip;
        fixtures::PreencheFolha(*c, o);

        // A second bond of employee 1 (same CPF) and an alimony payee of employee 2.
        c->execute(QStringLiteral(
            "INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, D_ADMISSAO, D_NASCIMENTO, CPF, PISPASEP, IDBANCO, IDVINCULO,"
            " VINCULO_PRINCIPAL, RAIS, DIRF, SEFIP, SICAP, DECIMO)"
            " SELECT '00000029', SERVIDOR, DATEADD(1 YEAR TO D_ADMISSAO), D_NASCIMENTO, CPF, PISPASEP, IDBANCO, '3',"
            " '00000001', 'S', 'S', 'S', 'S', 'N' FROM SERVIDORES WHERE IDSERVIDOR = '00000001'"));
        c->execute(QStringLiteral(
            "INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, D_ADMISSAO, D_NASCIMENTO, CPF, IDVINCULO, ORIGEM_PENSAO,"
            " RAIS, DIRF, SEFIP, SICAP, DECIMO) VALUES ('00000030', 'BENEFICIÁRIA DE PENSÃO', '2015-05-04', '2008-03-02',"
            " '529.982.247-25', '5', '00000002', 'N', 'S', 'N', 'N', 'N')"));
        c->execute(QStringLiteral(
            "INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCARGO, IDCENTRO, IDLOCACAO, IDPCCS, LANCA_SALARIO,"
            " DESCONTA_INSS, DESCONTA_RPPS, DESCONTA_IRRF, LANCA_FUNCAO, LANCA_ANUENIO, LANCA_TRIENIO, LANCA_QUINQUENIO,"
            " LANCA_DECENIO, DECIMO_ANIV, N_FALTAS) VALUES ('00000029', '01', '2019', 'ATIVO', '0002', '0002', '0002',"
            " '0001', 'S', 'S', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 0)"));
        c->execute(QStringLiteral(
            "INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCARGO, IDCENTRO, IDLOCACAO, LANCA_SALARIO,"
            " DESCONTA_INSS, DESCONTA_RPPS, DESCONTA_IRRF, LANCA_FUNCAO, LANCA_ANUENIO, LANCA_TRIENIO, LANCA_QUINQUENIO,"
            " LANCA_DECENIO, DECIMO_ANIV, N_FALTAS) VALUES ('00000030', '01', '2019', 'ATIVO', '0002', '0002', '0002',"
            " 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 0)"));
        // The second bond is a statutory one, whatever the first is.
        if (sefip)
            c->execute(QStringLiteral("UPDATE SERVIDORES SET CATEGORIA_SEFIP = '12 - DEMAIS AGENTE PÚBLICO'"
                                      " WHERE IDSERVIDOR = '00000029'"));
        c->execute(QStringLiteral("UPDATE EVENTOS SET PENSAO_TIPO = '01' WHERE IDEVENTO IN ('100', '101')"));
        c->execute(QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, AUTOMATICO, PRIORIDADE, PENSAO_TIPO)"
                                  " VALUES ('150', 'PENSÃO ALIMENTÍCIA', 'C', 'S', 5, '02')"));
        c->execute(QStringLiteral("INSERT INTO EVENTOS_PERCENTUAL (IDEVENTO, IDPERCENTUAL, D_DATA, N_PERCENTUAL)"
                                  " VALUES ('150', '0001', '2019-01-01', 30)"));
        c->execute(QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, AUTOMATICA, TIPO, N_VALOR,"
                                  " I_PRAZO, I_PRAZOT, PRIORIDADE, D_DATA) VALUES ('00000030', '01', '2019', '150', 'S',"
                                  " 'C', 0, 999, 999, 5, '2019-01-31')"));
        // A payslip batch of 01/2019 for Bradesco's online payslips, every employee taking it.
        c->execute(QStringLiteral("INSERT INTO TIPOCOMPROVANTE (IDTIPO, TIPO) VALUES ('001', 'MENSAL')"));
        c->execute(QStringLiteral("INSERT INTO LOTESHOLERITES (IDLOTE, DESCRICAO, IDTIPO, MES, ANO)"
                                  " VALUES ('000000001', 'FOLHA JANEIRO', '001', '01', '2019')"));
        c->execute(QStringLiteral("UPDATE SERVIDORES SET HOLERITE = 'S'"));
        // The login user sees every cost centre made here.
        c->execute(QStringLiteral("INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) SELECT ?, IDCENTRO FROM CENTROS"),
                   {u.codigo});

        if (exportacoes) fixtures::PreencheExportacoesDemonstracao(*c);

        folha::OpcoesFolha run;
        run.competencia = regras::Competencia(QStringLiteral("01"), QStringLiteral("2019"));
        for (const schema::SystemEvent& e : schema::systemEvents()) run.eventosSistema << QString::fromLatin1(e.code);
        const folha::RelatorioFolha r = folha::ExecutaFolha(*c, run);
        if (r.desfecho != folha::Desfecho::Concluido) {
            std::fprintf(stderr, "Cálculo de 01/2019 não concluído: %s\n", qPrintable(r.mensagem));
            return 1;
        }
        c->execute(QStringLiteral(
            "INSERT INTO PARAMETROS (MES, ANO, DESCRICAO, MES_INFORMACAO, ANO_INFORMACAO, MES_SEFIP, ANO_SEFIP, SITUACAO)"
            " VALUES ('02', '2019', 'FOLHA 02/2019', '01', '2019', '02', '2019', 'ABERTA')"));
        std::printf("Banco de demonstração: %s\n%d servidores calculados em 01/2019; 02/2019 aberta.\n"
                    "Primeiro usuário: %s - %s\n",
                    qPrintable(QDir::toNativeSeparators(arquivo)), r.calculados, qPrintable(u.codigo), qPrintable(u.nome));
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
