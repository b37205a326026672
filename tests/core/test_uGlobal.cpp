/*
 * Start-up is run against files written for each test: clientes.ini in the current folder picks a
 * profile by its codigo, and a separate profile file supplies that row. InicializaGlobal reads
 * both, fills the one shared TGlobal and reports a state and a message. Because it does its work
 * once until ReiniciaGlobal is called, the fixture resets around each test and the loops reset
 * before each case. The row builder makes a valid profile that cases then spoil one key at a time.
 * The shipped profile file is tried as well.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>
#include <vector>

#include "core/Guardas.h"
#include "core/uGlobal.h"
#include "support/TestEnv.h"

namespace test_uGlobal {

namespace {

std::string s(const QString& q) { return q.toStdString(); }

// A complete, valid profile row; trocas replaces or (with a null value) removes keys.
QByteArray linhaPerfil(int codigo, const std::map<QString, QString>& trocas = {}) {
    // These keys make a row that passes validation as it stands. Optional keys such as
    // ServidorRede, Estado and NomeFundoRPPS are left out, so a test that needs them adds them
    // through trocas.
    std::vector<std::pair<QString, QString>> chaves = {
        {"MesComercial", "1"},
        {"SugereNSA", "1"},
        {"CodigoOrgao", "02"},
        {"CNPJOrgao", "12.345.678/0001-90"},
        {"CodigoUAPadrao", "0000"},
        {"NomeOrgao", QString("PREFEITURA %1").arg(codigo)},
        {"EnderecoOrgao", "Rua A, 1"},
        {"BairroOrgao", "Centro"},
        {"CEPOrgao", "57000-000"},
        {"CidadeOrgao", "Cidade"},
        {"UFOrgao", "AL"},
        {"TelefoneOrgao", "(82) 3333-0000"},
        {"EmailOrgao", "rh@cidade.al.gov.br"},
        {"CodigoIBGE", "2700000"},
        {"NomeResponsavel", "Fulano"},
        {"CPFResponsavel", "111.444.777-35"},
        {"BancoOnLine", "servidor.web:/dados/TESSEL.FDB"},
        {"SeparadorServidor", ":"},
        {"DecimoAniversario", "1"},
        {"Unidade1", "0000 - 02 - 12.345.678/0001-90 - PREFEITURA"},
        {"Unidade2", "0001 - 03 - 12.345.678/0002-71 - FUNDEB"},
        {"CodigoEmpresaBanco", "123456789"},
        {"Competencia1", "13/2019"},
        {"Competencia2", "12/2019"},
        {"Competencia3", "20/2019"},
        {"Ano1", "2019"},
        {"Ano2", "2018"},
        {"Ano3", "2017"},
        {"BaseConsignado001", "751"},
        {"BaseConsignado104", "551"},
        {"BaseConsignado237", "851"},
        {"BaseConsignado394", "861"},
        {"BaseConsignado318", "871"},
        {"BaseConsignado655", "881"},
    };
    // The number in the section header is what codigo selects, and it is repeated in NomeOrgao, so
    // a test can tell from the name which row was loaded.
    QByteArray r = QStringLiteral("[perfil %1]\n").arg(codigo).toUtf8();
    for (auto& [k, v] : chaves) {
        auto t = trocas.find(k);
        if (t != trocas.end()) {
            // Null and empty differ here: QString() drops the line altogether, while "" still
            // writes the key with nothing after the equals sign. The cases for a missing key and
            // for an empty value rest on this.
            if (t->second.isNull()) continue;
            v = t->second;
        }
        r += (k + QLatin1Char('=') + v + QLatin1Char('\n')).toUtf8();
    }
    // Keys that the base row lacks are appended at the end, which serves both optional keys and
    // misspelt ones. A null value for such a key writes nothing.
    for (const auto& [k, v] : trocas) {
        bool existente = false;
        for (const auto& c : chaves) existente = existente || c.first == k;
        if (!existente && !v.isNull()) r += (k + QLatin1Char('=') + v + QLatin1Char('\n')).toUtf8();
    }
    // The blank line lets rows be joined with + into one file. Lines added after it still belong
    // to this section until another header comes.
    return r + "\n";
}

class InicializaGlobalTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The global state outlives a test, and a start-up already done would make
        // InicializaGlobal return the old result without reading this test's files.
        ReiniciaGlobal();
        ASSERT_TRUE(pasta_.isValid());
        // The current folder is process-wide too. It is kept here and restored in TearDown, before
        // the temporary folders are deleted with the fixture.
        anterior_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(pasta_.path()));
    }
    void TearDown() override {
        QDir::setCurrent(anterior_);
        ReiniciaGlobal();
    }

    // clientes.ini in the current folder, as bytes (Windows-1252).
    void clientes(const QByteArray& conteudo) { grava(QStringLiteral("clientes.ini"), conteudo); }

    // A profile file of the test's own, outside the current folder.
    QString perfis(const QByteArray& conteudo) {
        const QString caminho = outra_.filePath(QStringLiteral("perfis.ini"));
        QFile f(caminho);
        // EXPECT, not ASSERT, because a fatal assertion can be used just in functions that return
        // void. The file is closed when f goes out of scope on return, so the content is on disk
        // before the caller passes the path on.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        return caminho;
    }
    // Three valid rows: 0 and 7 have no optional keys, 8 has five of them. A test picks one
    // through codigo in clientes.ini, and with no clientes.ini at all row 0 is used.
    QString perfisPadrao() { return perfis(linhaPerfil(0) + linhaPerfil(7) + linhaPerfil(8, {{"ServidorRede", "fixo.srv"}, {"NomeFundoRPPS", "FUNPREV"}, {"Estado", "Estado de Alagoas"}, {"RazaoContaEmpresaBradesco", "07050"}, {"RazaoContaFavorecidoBradesco", "07051"}})); }

    static QString perfisEnviados() { return testenv::sourceDir() + QStringLiteral("/data/perfis.ini"); }

    void grava(const QString& nome, const QByteArray& conteudo) {
        QFile f(QDir(pasta_.path()).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    }

    QTemporaryDir pasta_;
    // Kept apart from pasta_ so that a profile file is found through the path passed in, not
    // through the current folder.
    QTemporaryDir outra_;
    QString anterior_;
};

// What must hold whenever no profile was loaded. The lists have to be absent, not merely empty,
// and the base numbers 0; callers use it after a failed start-up and after a reset.
void esperaPerfilVazio(const TGlobal& g) {
    EXPECT_FALSE(g.PerfilEncontrado);
    EXPECT_FALSE(g.ListaCompetencias.has_value());
    EXPECT_FALSE(g.ListaAnos.has_value());
    EXPECT_FALSE(g.ListaUnidades.has_value());
    for (const QString* t : {&g.CodigoOrgao, &g.CNPJOrgao, &g.CodigoUAPadrao, &g.NomeOrgao, &g.EnderecoOrgao,
                             &g.CidadeOrgao, &g.BancoOnLine, &g.ServidorRede, &g.SeparadorServidor,
                             &g.CodigoEmpresaBanco, &g.NomeFundoRPPS})
        EXPECT_TRUE(t->isEmpty()) << s(*t);
    EXPECT_FALSE(g.MesComercial || g.SugereNSA || g.DecimoAniversario);
    EXPECT_EQ(g.BaseConsignado001 + g.BaseConsignado104 + g.BaseConsignado237 + g.BaseConsignado394 +
                  g.BaseConsignado318 + g.BaseConsignado655,
              0);
}

}  // namespace

TEST_F(InicializaGlobalTest, ClientesIniRules) {
    struct Caso {
        const char* nome;
        QByteArray arquivo;  // empty: no file at all
        int codigo;
        QString nomeCliente;
        bool web, rede;
        QString ipnome;
    };
    // The switches are read as integers: "sim" and "true" leave them off, while any of 1, 2 or -1
    // turns them on. A codigo that is not a number counts as 0, which selects row 0. Section and
    // key names match in either case, blanks around a value and quotes about it are dropped, and a
    // name is read the same from Windows-1252 as from UTF-8.
    const Caso casos[] = {
        {"sem arquivo", {}, 0, {}, false, false, {}},
        {"so codigo", "[dados_cliente]\r\ncodigo=7\r\n", 7, {}, false, false, {}},
        {"web=sim", "[dados_cliente]\r\ncodigo=7\r\nweb=sim\r\nrede=true\r\n", 7, {}, false, false, {}},
        {"web=1 e rede=1", "[dados_cliente]\r\ncodigo=7\r\nweb=1\r\nrede=1\r\nipnome=srv\r\n", 7, {}, true, true, "srv"},
        {"outros inteiros", "[dados_cliente]\r\nweb=2\r\nrede=-1\r\n", 0, {}, true, true, {}},
        {"zero", "[dados_cliente]\r\ncodigo=8\r\nweb=0\r\nrede=0\r\n", 8, {}, false, false, {}},
        {"codigo nao inteiro", "[dados_cliente]\r\ncodigo=sete\r\nweb=\r\n", 0, {}, false, false, {}},
        {"maiusculas", "[DADOS_CLIENTE]\r\nCODIGO = 7\r\nWeb=1\r\nIpNome= 10.0.0.1 \r\n", 7, {}, true, false,
         "10.0.0.1"},
        {"windows-1252", "[dados_cliente]\r\nnome=C\xE2mara de S\xE3o Jo\xE3o\r\ncodigo=0\r\n", 0,
         QStringLiteral("Câmara de São João"), false, false, {}},
        {"utf-8 sem marca", "[dados_cliente]\r\nnome=C\xC3\xA2mara de S\xC3\xA3o Jo\xC3\xA3o\r\ncodigo=0\r\n", 0,
         QStringLiteral("Câmara de São João"), false, false, {}},
        {"outra secao", "[cliente]\r\ncodigo=7\r\nweb=1\r\n", 0, {}, false, false, {}},
        {"so linha feed", "[dados_cliente]\ncodigo=8\nrede=1\nipnome=\"servidor rh\"\n", 8, {}, false, true,
         "servidor rh"},
    };
    const QString arquivoPerfis = perfisPadrao();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ReiniciaGlobal();
        // The file of the case before must go, or a case without one would read its neighbour's
        // settings.
        QFile::remove(QStringLiteral("clientes.ini"));
        if (!c.arquivo.isEmpty()) clientes(c.arquivo);
        const ResultadoInicializacao r = InicializaGlobal(arquivoPerfis);
        const TGlobal& g = Global();
        EXPECT_TRUE(r.ok) << s(r.mensagem);
        // The Ini fields hold what the file said; CodigoCliente, ModoOnLine and ModoRede further
        // down are the working values taken from them, equal after start-up.
        EXPECT_EQ(g.IniCodigo, c.codigo);
        EXPECT_EQ(g.IniNome, c.nomeCliente);
        EXPECT_EQ(g.IniWeb, c.web);
        EXPECT_EQ(g.IniRede, c.rede);
        EXPECT_EQ(g.IniIPNome, c.ipnome);
        EXPECT_EQ(g.CodigoCliente, c.codigo);
        EXPECT_EQ(g.ModoOnLine, c.web);
        EXPECT_EQ(g.ModoRede, c.rede);
        // Rows 0 and 7 name no server: ipnome it is. Row 8 fixes one.
        EXPECT_EQ(g.ServidorRede, c.codigo == 8 ? QStringLiteral("fixo.srv") : c.ipnome);
        // The row's number is part of the name, so codigo=8 must give "PREFEITURA 8"; this proves
        // the selection and not just that some row was loaded.
        EXPECT_EQ(g.NomeOrgao, QStringLiteral("PREFEITURA %1").arg(c.codigo));
    }
}

TEST_F(InicializaGlobalTest, TheStartUpFolderIsTheCurrentDirectory) {
    // A clientes.ini beside the profiles (as beside the program) is not the one read.
    QFile outro(QFileInfo(perfisPadrao()).dir().filePath(QStringLiteral("clientes.ini")));
    ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
    // This decoy names profile 8 and the real file names 7, both of them valid rows, so the number
    // found at the end tells which file was read.
    outro.write("[dados_cliente]\r\ncodigo=8\r\n");
    // Closing pushes the buffered bytes to disk; left open, the decoy could look empty and prove
    // nothing.
    outro.close();
    clientes("[dados_cliente]\r\ncodigo=7\r\n");

    ASSERT_TRUE(InicializaGlobal(perfisPadrao()).ok);
    EXPECT_EQ(Global().PastaSistema, QDir::currentPath());
    // The temporary folder may be reached through a link, which would make the same place show two
    // spellings. Canonical paths are compared for that reason.
    EXPECT_EQ(QFileInfo(Global().PastaSistema).canonicalFilePath(), QFileInfo(pasta_.path()).canonicalFilePath());
    EXPECT_EQ(Global().CodigoCliente, 7);
}

TEST_F(InicializaGlobalTest, ProfileRowIsCopied) {
    // Row 8 is chosen because it also carries the optional keys. Its fixed server must win over
    // the ipnome given here.
    clientes("[dados_cliente]\r\ncodigo=8\r\nipnome=ignorado\r\n");
    ASSERT_TRUE(InicializaGlobal(perfisPadrao()).ok);
    const TGlobal& g = Global();
    EXPECT_TRUE(g.PerfilEncontrado);
    EXPECT_TRUE(g.MesComercial);
    EXPECT_TRUE(g.SugereNSA);
    EXPECT_TRUE(g.DecimoAniversario);
    EXPECT_EQ(g.CodigoOrgao, QStringLiteral("02"));
    EXPECT_EQ(g.CNPJOrgao, QStringLiteral("12.345.678/0001-90"));
    EXPECT_EQ(g.CodigoUAPadrao, QStringLiteral("0000"));
    EXPECT_EQ(g.NomeOrgao, QStringLiteral("PREFEITURA 8"));
    EXPECT_EQ(g.EnderecoOrgao, QStringLiteral("Rua A, 1"));
    EXPECT_EQ(g.BairroOrgao, QStringLiteral("Centro"));
    EXPECT_EQ(g.CEPOrgao, QStringLiteral("57000-000"));
    EXPECT_EQ(g.CidadeOrgao, QStringLiteral("Cidade"));
    EXPECT_EQ(g.UFOrgao, QStringLiteral("AL"));
    EXPECT_EQ(g.TelefoneOrgao, QStringLiteral("(82) 3333-0000"));
    EXPECT_EQ(g.EmailOrgao, QStringLiteral("rh@cidade.al.gov.br"));
    EXPECT_EQ(g.CodigoIBGE, QStringLiteral("2700000"));
    EXPECT_EQ(g.NomeResponsavel, QStringLiteral("Fulano"));
    EXPECT_EQ(g.CPFResponsavel, QStringLiteral("111.444.777-35"));
    EXPECT_EQ(g.BancoOnLine, QStringLiteral("servidor.web:/dados/TESSEL.FDB"));
    EXPECT_EQ(g.ServidorRede, QStringLiteral("fixo.srv"));
    EXPECT_EQ(g.SeparadorServidor, QStringLiteral(":"));
    EXPECT_EQ(g.CodigoEmpresaBanco, QStringLiteral("123456789"));
    EXPECT_EQ(g.NomeFundoRPPS, QStringLiteral("FUNPREV"));
    EXPECT_EQ(g.RazaoContaEmpresaBradesco, QStringLiteral("07050"));
    EXPECT_EQ(g.RazaoContaFavorecidoBradesco, QStringLiteral("07051"));
    // The row's key is Estado but the field is EstadoRelatorio; without that key the field keeps
    // its default, as FixedDefaultsAndSettings shows.
    EXPECT_EQ(g.EstadoRelatorio, QStringLiteral("Estado de Alagoas"));
    // Lists in the row's order, not sorted.
    EXPECT_EQ(g.ListaCompetencias, (QStringList{"13/2019", "12/2019", "20/2019"}));
    EXPECT_EQ(g.ListaAnos, (QStringList{"2019", "2018", "2017"}));
    // Reading through an empty optional is undefined, so the test stops here if the list is
    // missing.
    ASSERT_TRUE(g.ListaUnidades.has_value());
    EXPECT_EQ(g.ListaUnidades->size(), 2);
    EXPECT_EQ(g.ListaUnidades->at(1), QStringLiteral("0001 - 03 - 12.345.678/0002-71 - FUNDEB"));
    EXPECT_EQ(g.BaseConsignado001, 751);
    EXPECT_EQ(g.BaseConsignado104, 551);
    EXPECT_EQ(g.BaseConsignado237, 851);
    EXPECT_EQ(g.BaseConsignado394, 861);
    EXPECT_EQ(g.BaseConsignado318, 871);
    EXPECT_EQ(g.BaseConsignado655, 881);
}

TEST_F(InicializaGlobalTest, ListsFollowTheirNumbersNotTheFileOrder) {
    // The three competences of the base row are removed with null values; otherwise the numbers
    // added below would appear twice in the section.
    QByteArray arquivo = linhaPerfil(0, {{"Competencia1", QString()}, {"Competencia2", QString()},
                                         {"Competencia3", QString()}});
    // Ten comes first and the rest follow out of order. Sorted as text, Competencia10 would land
    // between 1 and 2; by number it must come last.
    arquivo += "Competencia10=10/2019\nCompetencia2=02/2019\nCompetencia1=01/2019\n";
    // Both %1 marks take the same number, so 9 writes "Competencia9=09/2019", and the loop runs
    // down to 3 to keep the file order reversed.
    for (int i = 9; i >= 3; --i) arquivo += QStringLiteral("Competencia%1=0%1/2019\n").arg(i).toUtf8();
    ASSERT_TRUE(InicializaGlobal(perfis(arquivo)).ok);
    ASSERT_TRUE(Global().ListaCompetencias.has_value());
    QStringList esperado;
    // The number is padded to two places with zeros: 1 gives "01/2019" and 10 gives "10/2019".
    for (int m = 1; m <= 10; ++m) esperado << QStringLiteral("%1/2019").arg(m, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(*Global().ListaCompetencias, esperado);
}

TEST_F(InicializaGlobalTest, UnknownCodigoLeavesTheProfileUnsetAndSaysSo) {
    clientes("[dados_cliente]\r\ncodigo=55\r\nipnome=srv\r\n");
    // A well-formed file without the row asked for has a state of its own, PerfilInexistente,
    // apart from a file that cannot be read or is not valid.
    const ResultadoInicializacao r = InicializaGlobal(perfisPadrao());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.estado, EstadoInicializacao::PerfilInexistente);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("55"))) << s(r.mensagem);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("encerrado"))) << s(r.mensagem);
    const TGlobal& g = Global();
    esperaPerfilVazio(g);
    // The rest of the start-up still ran.
    EXPECT_EQ(g.CodigoCliente, 55);
    EXPECT_EQ(g.IniIPNome, QStringLiteral("srv"));
    EXPECT_EQ(g.TituloSistema, QStringLiteral("Orvela Folha de Pagamento - 2019"));
    EXPECT_EQ(g.EventosSistemaCodigo[14], QStringLiteral("991"));
}

TEST_F(InicializaGlobalTest, MissingOrBrokenProfileFileIsReported) {
    // Nothing writes this name, so the open itself fails; that is PerfisIlegiveis, and the message
    // has to name the file.
    const ResultadoInicializacao ausente = InicializaGlobal(outra_.filePath(QStringLiteral("nenhum.ini")));
    EXPECT_FALSE(ausente.ok);
    EXPECT_EQ(ausente.estado, EstadoInicializacao::PerfisIlegiveis);
    EXPECT_TRUE(ausente.mensagem.contains(QStringLiteral("nenhum.ini"))) << s(ausente.mensagem);
    esperaPerfilVazio(Global());

    struct Caso {
        const char* nome;
        QByteArray arquivo;
        const char* cita;  // what the message points at
    };
    // Each file breaks one rule. Masks and lengths are strict: a CNPJ of 17 characters, a month
    // written "1" or a bank code of 8 digits is refused. Numbered keys may not skip, so 1 and 3
    // without 2 points at Competencia2. An optional key may be left out but not left blank, as
    // Estado shows. Headers compare as numbers, so "007" repeats 7, and that stops start-up even
    // though row 0 is the one selected.
    const Caso casos[] = {
        {"CNPJ sem mascara", linhaPerfil(0, {{"CNPJOrgao", "12345678000190"}}), "CNPJOrgao"},
        {"CNPJ curto", linhaPerfil(0, {{"CNPJOrgao", "00.000.000/0000-0"}}), "CNPJOrgao"},
        {"chave ausente", linhaPerfil(0, {{"BairroOrgao", QString()}}), "BairroOrgao"},
        {"chave desconhecida", linhaPerfil(0, {{"NomeOrgão", "X"}}), "NomeOrgão"},
        {"booleano em texto", linhaPerfil(0, {{"MesComercial", "sim"}}), "MesComercial"},
        {"base nao inteira", linhaPerfil(0, {{"BaseConsignado237", "8,5"}}), "BaseConsignado237"},
        {"codigo do orgao", linhaPerfil(0, {{"CodigoOrgao", "1"}}), "CodigoOrgao"},
        {"empresa banco", linhaPerfil(0, {{"CodigoEmpresaBanco", "12345678"}}), "CodigoEmpresaBanco"},
        {"competencia faltando", linhaPerfil(0, {{"Competencia2", QString()}}), "Competencia2"},
        {"competencia invalida", linhaPerfil(0, {{"Competencia1", "1/2019"}}), "Competencia1"},
        {"sem competencias", linhaPerfil(0, {{"Competencia1", QString()}, {"Competencia2", QString()},
                                             {"Competencia3", QString()}}), "Competencia1"},
        {"ano invalido", linhaPerfil(0, {{"Ano2", "18"}}), "Ano2"},
        {"unidade fora das posicoes", linhaPerfil(0, {{"Unidade1", "0000 - 2 - 12.345.678/0001-90 - X"}}), "Unidade1"},
        {"unidade sem nome", linhaPerfil(0, {{"Unidade1", "0000 - 02 - 12.345.678/0001-90"}}), "Unidade1"},
        {"separador vazio", linhaPerfil(0, {{"SeparadorServidor", ""}}), "SeparadorServidor"},
        {"estado vazio", linhaPerfil(0, {{"Estado", " "}}), "Estado"},
        {"codigo repetido", linhaPerfil(0) + linhaPerfil(7) + "[perfil 007]\n", "7"},
        {"secao desconhecida", linhaPerfil(0) + "[perfl 3]\n", "perfl 3"},
        {"nao UTF-8", QByteArray(linhaPerfil(0)).replace("Centro", "Centr\xF3"), "UTF-8"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without the reset, later cases would get the first case's stored result and their files
        // would never be read.
        ReiniciaGlobal();
        const ResultadoInicializacao r = InicializaGlobal(perfis(c.arquivo));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.estado, EstadoInicializacao::PerfisInvalidos);
        EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8(c.cita))) << s(r.mensagem);
        esperaPerfilVazio(Global());
    }
    // A broken row that is not the one selected does not stop the program.
    ReiniciaGlobal();
    // There is no clientes.ini, so row 0 is selected and the bad CNPJ in row 9 does no harm.
    // Repeated or unknown headers differ: they fail the file whichever row is wanted.
    EXPECT_TRUE(InicializaGlobal(perfis(linhaPerfil(0) + linhaPerfil(9, {{"CNPJOrgao", "x"}}))).ok);
}

TEST_F(InicializaGlobalTest, FixedDefaultsAndSettings) {
    // With no clientes.ini in the folder, the values checked below are the built-in defaults.
    ASSERT_TRUE(InicializaGlobal(perfisPadrao()).ok);
    const TGlobal& g = Global();
    EXPECT_EQ(g.SenhaSupervisor, QStringLiteral("PLANTAVERDEX"));
    EXPECT_FALSE(g.SenhaSolicitada);
    EXPECT_TRUE(g.Zebrado);
    EXPECT_TRUE(g.ZebradoGrupo);
    EXPECT_EQ(g.CorLinha1, QStringLiteral("clSilver"));
    EXPECT_EQ(g.CorLinha2, QStringLiteral("clWhite"));
    EXPECT_EQ(g.CorLinha3, QStringLiteral("clSkyBlue"));
    EXPECT_EQ(g.CorLinha4, QStringLiteral("clWhite"));
    EXPECT_EQ(g.CorCabecalho, QStringLiteral("clSilver"));
    EXPECT_TRUE(g.TituloRelatorio.isEmpty());
    EXPECT_EQ(g.EstadoRelatorio, QStringLiteral("Vozavi vo Vavozuv"));
    EXPECT_EQ(g.TituloSistema, QStringLiteral("Orvela Folha de Pagamento - 2019"));
    EXPECT_EQ(g.DeslocamentoSenha, 0);
    EXPECT_TRUE(g.CodigoImportacao.isEmpty());
    EXPECT_EQ(g.UsuarioBanco, QStringLiteral("SYSDBA"));
    EXPECT_EQ(g.SenhaBanco, QStringLiteral("plumbarok"));

    struct Caso {
        const char* nome;
        QByteArray arquivo;
        QString supervisor;
        int deslocamento;
        QString importacao, usuario, senha;
    };
    // An empty setting counts as absent and brings the default back, and a shift that is negative
    // or not a number becomes 0. The literals are cut before "do" because a hex escape takes in
    // every hex digit that follows, and d is one; "\xE7\xE3o" needs no cut, since o is not.
    const Caso casos[] = {
        {"todos",
         "[dados_cliente]\r\ncodigo=0\r\n[seguranca]\r\nSenhaSupervisor=OUTRA\r\nDeslocamentoSenha=37\r\n"
         "CodigoImportacao=123\r\n[banco]\r\nusuario=ORVELA\r\nsenha=s3gr\xEA" "do\r\n",
         "OUTRA", 37, "123", "ORVELA", QStringLiteral("s3grêdo")},
        {"vazios voltam ao padrao",
         "[SEGURANCA]\r\nsenhasupervisor=\r\nDeslocamentoSenha=\r\nCodigoImportacao=\r\n[Banco]\r\nUSUARIO=\r\nSENHA=\r\n",
         "PLANTAVERDEX", 0, "", "SYSDBA", "plumbarok"},
        {"deslocamento invalido", "[seguranca]\r\nDeslocamentoSenha=abc\r\n", "PLANTAVERDEX", 0, "", "SYSDBA", "plumbarok"},
        {"deslocamento negativo", "[seguranca]\r\nDeslocamentoSenha=-4\r\n", "PLANTAVERDEX", 0, "", "SYSDBA", "plumbarok"},
        // Saved by an editor as UTF-8 without the mark: the password typed, not its bytes read as Windows-1252.
        {"utf-8 sem marca",
         "[seguranca]\r\nSenhaSupervisor=Cora\xC3\xA7\xC3\xA3o\r\n[banco]\r\nsenha=s3gr\xC3\xAA" "do\r\n",
         QStringLiteral("Coração"), 0, "", "SYSDBA", QStringLiteral("s3grêdo")},
        {"windows-1252", "[seguranca]\r\nSenhaSupervisor=Cora\xE7\xE3o\r\n", QStringLiteral("Coração"), 0, "",
         "SYSDBA", "plumbarok"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ReiniciaGlobal();
        clientes(c.arquivo);
        // The profile path is the same each time; just clientes.ini changes from case to case.
        ASSERT_TRUE(InicializaGlobal(perfisPadrao()).ok);
        EXPECT_EQ(Global().SenhaSupervisor, c.supervisor);
        EXPECT_EQ(Global().DeslocamentoSenha, c.deslocamento);
        EXPECT_EQ(Global().CodigoImportacao, c.importacao);
        EXPECT_EQ(Global().UsuarioBanco, c.usuario);
        EXPECT_EQ(Global().SenhaBanco, c.senha);
    }
}

// The guard code of the payroll procedures and the supervisor password: what
// the routines accept, from the default and from a configured value.
TEST_F(InicializaGlobalTest, CodigoGuardaESenhaSupervisor) {
    // The comparison is exact: a code cut short, one with a blank after it, or one in another
    // letter case is refused. Once a code is configured the default stops working, as the third
    // case shows.
    const struct {
        const char* nome;
        QByteArray arquivo;
        const char* guarda;
        const char* aceita;
        const char* recusa;
    } casos[] = {
        {"ausente", "[seguranca]\r\nSenhaSupervisor=OUTRA\r\n", "5190362", "5190362", "519036"},
        {"vazio", "[seguranca]\r\nCodigoGuarda=\r\n", "5190362", "5190362", "5190362 "},
        {"configurado", "[seguranca]\r\nCodigoGuarda=7777777\r\n", "7777777", "7777777", "5190362"},
        {"letras conferem com a caixa", "[seguranca]\r\nCodigoGuarda=Abc1234\r\n", "Abc1234", "Abc1234", "ABC1234"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ReiniciaGlobal();
        clientes(c.arquivo);
        ASSERT_TRUE(InicializaGlobal(perfisPadrao()).ok);
        EXPECT_EQ(Global().CodigoGuarda, QString::fromLatin1(c.guarda));
        EXPECT_TRUE(ConfereCodigoGuarda(QString::fromLatin1(c.aceita)));
        EXPECT_FALSE(ConfereCodigoGuarda(QString::fromLatin1(c.recusa)));
        // An empty entry is refused in each case, also where the setting itself was left empty and
        // the default stands in.
        EXPECT_FALSE(ConfereCodigoGuarda(QString()));
    }
    // A configured supervisor password replaces the default instead of joining it, and its letter
    // case counts.
    ReiniciaGlobal();
    clientes("[seguranca]\r\nSenhaSupervisor=OUTRA\r\n");
    ASSERT_TRUE(InicializaGlobal(perfisPadrao()).ok);
    EXPECT_TRUE(ConfereSenhaSupervisor(QStringLiteral("OUTRA")));
    EXPECT_FALSE(ConfereSenhaSupervisor(QStringLiteral("outra")));
    EXPECT_FALSE(ConfereSenhaSupervisor(QStringLiteral("PLANTAVERDEX")));
}

// How long a save waits for a row another station holds.
TEST_F(InicializaGlobalTest, TempoEsperaBloqueio) {
    // Zero is a real setting and must be kept, since it means waiting without end. A missing,
    // empty or negative value falls back to 15 seconds, so a bad entry does not turn into an
    // endless wait.
    const struct {
        const char* nome;
        QByteArray arquivo;
        int segundos;
    } casos[] = {
        {"ausente", "[banco]\r\nusuario=SYSDBA\r\n", 15},
        {"dado", "[banco]\r\nTempoEsperaBloqueio=40\r\n", 40},
        {"zero espera sem fim", "[BANCO]\r\ntempoesperabloqueio=0\r\n", 0},
        {"vazio", "[banco]\r\nTempoEsperaBloqueio=\r\n", 15},
        {"texto", "[banco]\r\nTempoEsperaBloqueio=15s\r\n", 15},
        {"negativo", "[banco]\r\nTempoEsperaBloqueio=-3\r\n", 15},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ReiniciaGlobal();
        clientes(c.arquivo);
        ASSERT_TRUE(InicializaGlobal(perfisPadrao()).ok);
        EXPECT_EQ(Global().TempoEsperaBloqueio, c.segundos);
    }
}

TEST_F(InicializaGlobalTest, EventosSistema) {
    ASSERT_TRUE(InicializaGlobal(perfisPadrao()).ok);
    const TGlobal& g = Global();
    EXPECT_EQ(g.EventosSistemaCodigo[14], QStringLiteral("991"));
    EXPECT_EQ(g.EventosSistemaNome[14], QStringLiteral("Faltas"));
    EXPECT_EQ(g.EventosSistemaTipo[14], QStringLiteral("D"));
    // Place 0 is an empty filler, so the table is read from 1 to 20 with the index used directly.
    // The codes rise along it, and 991 stands at 14.
    const char* const codigos[21] = {"",    "100", "101", "102", "103", "191", "192", "193", "194", "200", "887",
                                     "888", "897", "898", "991", "994", "995", "996", "997", "998", "999"};
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(g.EventosSistemaCodigo[i], QLatin1String(codigos[i])) << i;
        // The kind changes once: places 1 to 13, up to code 898, are "C", and from 14 on they are
        // "D". An entry put in the middle would shift the border and the fixed places tested here.
        EXPECT_EQ(g.EventosSistemaTipo[i], i <= 13 ? QStringLiteral("C") : QStringLiteral("D")) << i;
        EXPECT_FALSE(g.EventosSistemaNome[i].isEmpty()) << i;
    }
    EXPECT_TRUE(g.EventosSistemaCodigo[0].isEmpty());
    EXPECT_EQ(g.EventosSistemaNome[1], QStringLiteral("Salário base"));
    EXPECT_EQ(g.EventosSistemaNome[7], QStringLiteral("Quinquênio"));
    EXPECT_EQ(g.EventosSistemaNome[12], QStringLiteral("Salário Família - RPPS"));
    EXPECT_EQ(g.EventosSistemaNome[15], QStringLiteral("RPPS Décimo"));
    EXPECT_EQ(g.EventosSistemaNome[20], QStringLiteral("IRRF"));
}

TEST_F(InicializaGlobalTest, RunsOncePerProcessUntilReset) {
    clientes("[dados_cliente]\r\ncodigo=7\r\n");
    const QString arquivo = perfisPadrao();
    ASSERT_TRUE(InicializaGlobal(arquivo).ok);
    // Global() gives a reference to the shared object, so these edits stay and would be lost if
    // the second call filled it again.
    Global().NomeOrgao = QStringLiteral("alterado");
    Global().MesFolha = QStringLiteral("03");

    // The new codigo has no profile. Had the second call read the file, it would have failed, so
    // its ok result shows that it did not.
    clientes("[dados_cliente]\r\ncodigo=55\r\n");
    const ResultadoInicializacao segunda = InicializaGlobal(arquivo);
    EXPECT_TRUE(segunda.ok);  // the first call's result
    EXPECT_EQ(Global().NomeOrgao, QStringLiteral("alterado"));
    EXPECT_EQ(Global().CodigoCliente, 7);

    // The reset clears what start-up set and also what was written by hand, such as MesFolha.
    ReiniciaGlobal();
    const TGlobal& g = Global();
    EXPECT_TRUE(g.MesFolha.isEmpty());
    EXPECT_TRUE(g.PastaSistema.isEmpty());
    EXPECT_TRUE(g.TituloSistema.isEmpty());
    EXPECT_FALSE(g.Zebrado);
    EXPECT_TRUE(g.EventosSistemaCodigo[14].isEmpty());
    esperaPerfilVazio(g);
    // After the reset the files are read again, and the codigo 55 written earlier now has its
    // effect.
    EXPECT_EQ(InicializaGlobal(arquivo).estado, EstadoInicializacao::PerfilInexistente);
}

TEST_F(InicializaGlobalTest, ShippedProfileRowZero) {
    // No codigo is given, so it counts as 0 and selects the shipped placeholder row. That row
    // names no server, so ipnome becomes ServidorRede.
    clientes("[dados_cliente]\r\nnome=Teste\r\nrede=1\r\nipnome=servidor-rh\r\n");
    const ResultadoInicializacao r = InicializaGlobal(perfisEnviados());
    ASSERT_TRUE(r.ok) << s(r.mensagem);
    const TGlobal& g = Global();
    EXPECT_EQ(g.CodigoCliente, 0);
    EXPECT_EQ(g.NomeOrgao, QStringLiteral("ÓRGÃO NÃO CONFIGURADO"));
    EXPECT_EQ(g.CodigoOrgao, QStringLiteral("01"));
    EXPECT_EQ(g.CNPJOrgao, QStringLiteral("00.000.000/0000-00"));
    EXPECT_EQ(g.CNPJOrgao.size(), 18);
    EXPECT_EQ(g.CodigoUAPadrao, QStringLiteral("0000"));
    EXPECT_EQ(g.SeparadorServidor, QStringLiteral(":"));
    EXPECT_EQ(g.ServidorRede, QStringLiteral("servidor-rh"));
    EXPECT_EQ(g.CodigoEmpresaBanco, QStringLiteral("000000000"));
    EXPECT_TRUE(g.BancoOnLine.isEmpty());
    EXPECT_TRUE(g.NomeFundoRPPS.isEmpty());
    EXPECT_TRUE(g.RazaoContaEmpresaBradesco.isEmpty() && g.RazaoContaFavorecidoBradesco.isEmpty());
    EXPECT_FALSE(g.MesComercial || g.SugereNSA || g.DecimoAniversario);
    EXPECT_EQ(g.BaseConsignado001, 750);
    EXPECT_EQ(g.BaseConsignado104, 550);
    EXPECT_EQ(g.BaseConsignado237, 850);
    EXPECT_EQ(g.BaseConsignado394, 860);
    EXPECT_EQ(g.BaseConsignado318, 870);
    EXPECT_EQ(g.BaseConsignado655, 880);

    ASSERT_TRUE(g.ListaCompetencias.has_value());
    QStringList competencias;
    // The list runs to 13, one past the calendar, so "13/2019" is expected as its last entry.
    for (int m = 1; m <= 13; ++m) competencias << QStringLiteral("%1/2019").arg(m, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(*g.ListaCompetencias, competencias);
    EXPECT_EQ(g.ListaCompetencias->first(), QStringLiteral("01/2019"));  // what the login proposes
    EXPECT_EQ(g.ListaAnos, (QStringList{"2019", "2018"}));

    ASSERT_TRUE(g.ListaUnidades.has_value());
    ASSERT_EQ(g.ListaUnidades->size(), 1);
    const QString unidade = g.ListaUnidades->first();
    EXPECT_EQ(unidade, QStringLiteral("0000 - 01 - 00.000.000/0000-00 - ÓRGÃO NÃO CONFIGURADO"));
    // Other values are cut from this text by position, so each part needs its exact width. mid()
    // counts from 0: 4 characters and a separator of 3 put the code at 7, its 2 and another 3 put
    // the CNPJ at 12, and its 18 and 3 more put the name at 33.
    EXPECT_EQ(unidade.mid(0, 4), QStringLiteral("0000"));   // characters 1-4
    EXPECT_EQ(unidade.mid(7, 2), g.CodigoOrgao);             // characters 8-9
    EXPECT_EQ(unidade.mid(12, 18), g.CNPJOrgao);             // characters 13-30
    EXPECT_EQ(unidade.mid(33), g.NomeOrgao);                 // from character 34
}

TEST_F(InicializaGlobalTest, ShippedProfilesRefuseAnUnknownCodigo) {
    clientes("[dados_cliente]\r\ncodigo=5\r\n");
    // The shipped file holds no row 5. An unknown client is refused and does not fall back to row
    // 0.
    const ResultadoInicializacao r = InicializaGlobal(perfisEnviados());
    EXPECT_EQ(r.estado, EstadoInicializacao::PerfilInexistente);
    EXPECT_FALSE(r.ok);
    esperaPerfilVazio(Global());
}

// A local object is examined here, not the shared one, so the test needs neither the fixture nor a
// reset.
TEST(TGlobal, StartsEmpty) {
    const TGlobal g;
    EXPECT_FALSE(g.ListaCompetencias.has_value());
    EXPECT_EQ(g.LinhaEscolhida.size(), 7u);
    // Twenty entries plus the unused place 0; the size is there before any start-up has run.
    EXPECT_EQ(g.EventosSistemaCodigo.size(), 21u);
    EXPECT_TRUE(g.LancamentoValor.isZero());
    EXPECT_TRUE(g.LancamentoQuantidade.isZero());
    EXPECT_EQ(g.CodigoBancoRemessa, 0);
    EXPECT_FALSE(g.CamposOk || g.ConvenioEscolhido || g.PerfilEncontrado);
}

}  // namespace test_uGlobal
