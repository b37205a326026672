// What the demonstration folder gives the menus to work on. The export data:
// the profile's unit 0000 has employees of both pension regimes for SICAP,
// the SIOPE file holds both shares and leaves the other out, and the portal
// scripts leave out the employee not marked for transparency. The whole
// demonstration, made for the profile a folder's clientes.ini chooses (the
// neutral one, the README's example, one with two units): every unit of that
// profile gets a SEFIP with workers, SICAP employees, online payslips, and
// payees in each bank file, and the returns declare the profile's CNPJ.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <ostream>
#include <set>

#include "bank/Bradesco.h"
#include "bank/Caixa.h"
#include "bank/Cnab240.h"
#include "bank/Favorecidos.h"
#include "core/uGlobal.h"
#include "exchange/ContrachequeOnline.h"
#include "exports/ScriptTransparencia.h"
#include "exports/Sicap.h"
#include "exports/Siope.h"
#include "registries/udmCentros.h"
#include "statutory/SelecaoSefip.h"
#include "support/PerfilDaPasta.h"
#include "support/TestEnv.h"
#include "support/fixtures/Demonstracao.h"
#include "support/fixtures/Exportacoes.h"
#include "support/fixtures/FolhaDatabase.h"

namespace test_DemonstracaoExportacoes {
namespace {

std::string s(const QString& q) { return q.toStdString(); }

// One fixture feeds three exports in turn: SICAP, SIOPE and the transparency script. Each is read
// back from the database and then built, so a read that finds nothing is told apart from a build
// that refuses.
TEST(DemonstracaoExportacoes, EveryExportHasRowsToWrite) {
    fixtures::FolhaDatabase banco;
    db::Connection& c = banco.connection();
    fixtures::FolhaOpcoes o;
    o.servidores = 28;   // as the demonstration folder
    o.classes = true;
    o.mes = QStringLiteral("02");   // the month the first bimester's employees are read from
    fixtures::PreencheFolha(c, o);
    // The code and CNPJ in this unit text are given again in the Entrada below, so the two have to
    // change together.
    fixtures::PreencheExportacoesDemonstracao(c, {QStringLiteral("0000 - 01 - 00.000.000/0000-00 - ÓRGÃO NÃO CONFIGURADO")});

    const sicap::Entrada e{QStringLiteral("0000"), QStringLiteral("00.000.000/0000-00"), QStringLiteral("1"),
                           QStringLiteral("2019"), QStringLiteral("2019")};
    // An accepted entry comes back as an empty message. The test stops here otherwise, since the
    // reads below would run on a refused entry.
    ASSERT_EQ(sicap::ChecaEntrada(e), QString());
    const sicap::Leitura l = sicap::Le(c, e);
    ASSERT_FALSE(l.servidores.empty());
    ASSERT_FALSE(l.detalhamento.empty());
    EXPECT_TRUE(sicap::Monta(l, e, banco.folder()));
    std::set<QString> regimes;
    for (const sicap::Linha& s : l.servidores) regimes.insert(db::toText(s[9]));
    // The set folds all rows into their distinct regimes. Comparing the whole set fails on a
    // missing regime and also on an unexpected third one.
    EXPECT_EQ(regimes, (std::set<QString>{QStringLiteral("1"), QStringLiteral("2")}));

    const std::vector<siope::Linha> siope = siope::Le(c, QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("2019"));
    std::set<QString> partilhas;
    for (const siope::Linha& s : siope) partilhas.insert(s.partilha);
    // A row of the share that must be left out would add a third element and break the equality,
    // so this checks both presence and absence.
    EXPECT_EQ(partilhas, (std::set<QString>{QStringLiteral("40"), QStringLiteral("60")}));
    EXPECT_TRUE(siope::Monta(siope, QStringLiteral("01"), QStringLiteral("02")));

    // The expected list comes straight from MENSAL, not through the export's own reader. Employee
    // 00000003 is excluded by hand because he is the one not marked for transparency.
    const QStringList ativos = fixtures::linhas(
        c, QStringLiteral("SELECT IDSERVIDOR FROM MENSAL WHERE MES = '02' AND ANO = '2019' AND SITUACAO = 'ATIVO'"
                          " AND IDSERVIDOR <> '00000003' ORDER BY IDSERVIDOR"));
    using scripttransparencia::Modelo;
    const auto publicados = scripttransparencia::Le(c, Modelo::II, QStringLiteral("02"), QStringLiteral("2019"));
    QStringList ids;
    for (const auto& f : publicados) ids << f.idServidor;
    // QStringList compares in order, so the ids are sorted to match the ORDER BY above. A list is
    // kept instead of a set, so an employee published twice makes the test fail.
    ids.sort();
    EXPECT_EQ(ids, ativos);
    EXPECT_TRUE(scripttransparencia::Monta(Modelo::II, publicados, QStringLiteral("02"), QStringLiteral("2019")));
}

// The README's example profile, as a clerk copies it into perfis.ini.
const char* const kPerfilExemplo = R"([perfil 1]
MesComercial=0
SugereNSA=0
CodigoOrgao=01
CNPJOrgao=12.345.678/0001-95
CodigoUAPadrao=0000
NomeOrgao=PREFEITURA MUNICIPAL DE SÃO JOSÉ
EnderecoOrgao=Rua Direita, 100
BairroOrgao=Centro
CEPOrgao=57000-000
CidadeOrgao=São José
UFOrgao=AL
TelefoneOrgao=(82) 3333-0000
EmailOrgao=rh@saojose.al.gov.br
CodigoIBGE=2700000
NomeResponsavel=Maria da Silva
CPFResponsavel=111.444.777-35
BancoOnLine=
SeparadorServidor=:
DecimoAniversario=0
Estado=Estado de Alagoas
Unidade1=0000 - 01 - 12.345.678/0001-95 - PREFEITURA MUNICIPAL DE SÃO JOSÉ
CodigoEmpresaBanco=000000000
Competencia1=01/2019
Competencia2=02/2019
Competencia3=03/2019
Competencia4=04/2019
Competencia5=05/2019
Competencia6=06/2019
Competencia7=07/2019
Competencia8=08/2019
Competencia9=09/2019
Competencia10=10/2019
Competencia11=11/2019
Competencia12=12/2019
Competencia13=13/2019
Ano1=2019
BaseConsignado001=750
BaseConsignado104=550
BaseConsignado237=850
BaseConsignado394=860
BaseConsignado318=870
BaseConsignado655=880
)";

// One profile to run the demonstration with: the number clientes.ini chooses and the section to
// add for it. Profile 0 adds nothing, because it is expected among the shipped ones.
struct CasoPerfil {
    const char* nome;
    int codigo;
    QByteArray secao;   // added to the shipped profiles
};

// GoogleTest finds this overload by the parameter's type. Without it a failure would print the
// struct's raw bytes, pointers included, which say nothing about the case.
void PrintTo(const CasoPerfil& c, std::ostream* os) { *os << c.nome; }

// Renumbers the example's section and appends a second unit. The new key lands in [perfil 2] only
// because that section is the last in the text and the text ends with a line break; keep both true
// when editing the example.
QByteArray perfilComDuasUnidades() {
    QByteArray p = QByteArray(kPerfilExemplo).replace("[perfil 1]", "[perfil 2]");
    return p + "Unidade2=0001 - 02 - 98.765.432/0001-98 - FUNDO MUNICIPAL DE SAÚDE\n";
}

const CasoPerfil kCasos[] = {
    {"Neutro", 0, {}},
    {"ExemploDoReadme", 1, kPerfilExemplo},
    {"DuasUnidades", 2, perfilComDuasUnidades()},
};

// The state the program starts with in `pasta`: its clientes.ini choosing
// the case's profile, read from the shipped profiles plus the case's row.
TGlobal perfilDaPasta(const QString& pasta, const CasoPerfil& caso) {
    return perfil_da_pasta::perfilDaPasta(pasta, caso.codigo, caso.secao);
}

// Counts line endings, so a last line without CRLF is not counted: "AB\r\nCD" gives 1. It is a
// different function from fixtures::linhas, which runs a query.
int linhas(const QByteArray& bytes) { return int(bytes.count("\r\n")); }

class DemonstracaoPorPerfil : public ::testing::TestWithParam<CasoPerfil> {};

// Each case fills its own database, then walks the profile's units, each unit's cost centres and
// each centre's bank files. The nested SCOPED_TRACE calls name the unit, centre and file in a
// failure. An ASSERT ends the whole case, while an EXPECT lets the remaining units be checked.
TEST_P(DemonstracaoPorPerfil, EveryUnitOfTheProfileHasPeopleInItsFiles) {
    PrimeiroUsuario u;
    u.senha = QStringLiteral("SENHA");
    fixtures::TestDatabase banco(fixtures::novoBancoTemplate(u));
    db::Connection& c = banco.connection();
    const TGlobal g = perfilDaPasta(banco.folder(), GetParam());
    // Confirms that the chosen profile was the one loaded. If another came back, every check below
    // would describe the wrong organisation.
    ASSERT_EQ(g.CodigoCliente, GetParam().codigo);
    const fixtures::ResumoDemonstracao r = fixtures::PreencheDemonstracao(c, g, u.codigo);
    ASSERT_EQ(s(r.falha), "");
    // These are floors, not exact counts, so employees can be added to the demonstration without
    // touching the test.
    EXPECT_GE(r.calculados01, 29);
    EXPECT_GE(r.calculados02, 29);

    // The returns declare the organisation the reports print; the neutral
    // profile's placeholder gives way to an example with valid check digits.
    const QString cnpj = GetParam().codigo == 0 ? QStringLiteral("12.345.678/0001-95") : g.CNPJOrgao;
    // The two columns come back joined by a bar: 12.345.678/0001-95 is expected as
    // "12.345.678/0001-95|12345678000195". Comparing the whole list also requires ORGAO to hold
    // exactly one row.
    EXPECT_EQ(fixtures::linhas(c, QStringLiteral("SELECT IDORGAO, INSCRICAO_RESPONSAVEL FROM ORGAO")),
              QStringList{cnpj + QLatin1Char('|') + SomenteNumeros(cnpj)});

    // The pointer is tested before it is followed, and an empty list is refused because the loop
    // would then check nothing.
    ASSERT_TRUE(g.ListaUnidades && !g.ListaUnidades->isEmpty());
    std::set<std::string> centrosVistos;
    for (const QString& entrada : *g.ListaUnidades) {
        SCOPED_TRACE(s(entrada));
        const UnidadeAutonoma un = UnidadeDaLista(entrada);
        // A new folder for each unit, removed at the end of its pass, so the SEFIP.RE read below
        // cannot be the previous unit's.
        QTemporaryDir pasta;

        sefip::Pedido pedido;
        pedido.mes = QStringLiteral("01");
        pedido.ano = QStringLiteral("2019");
        pedido.escolhas.Campo1 = QStringLiteral("1 - GRF no prazo");
        pedido.escolhas.Campo2 = QStringLiteral("1 - No prazo");
        pedido.escolhas.Campo3 = QStringLiteral("1 - Declaração ao FGTS e à Previdência");
        pedido.filtros.unidade = entrada;
        const sefip::Resultado se = sefip::GeraSefip(c, pedido, pasta.path());
        ASSERT_TRUE(se.ok) << s(se.mensagem);
        QFile re(QDir(pasta.path()).filePath(QStringLiteral("SEFIP.RE")));
        ASSERT_TRUE(re.open(QIODevice::ReadOnly));
        int trabalhadores = 0;
        // Each match adds 1. Splitting at the line feed leaves a carriage return at the end of a
        // line and may leave an empty last piece; neither affects a test of the first two
        // characters.
        for (const QByteArray& l : re.readAll().split('\n')) trabalhadores += l.startsWith("30");
        EXPECT_GT(trabalhadores, 0);
        // The file must have as many worker lines as the result has people, so one dropped in
        // writing shows even though the file is not empty.
        EXPECT_EQ(trabalhadores, int(se.folha.size()));

        // The first bimester, as the SICAP form proposes it in 01/2019 and 02/2019.
        const sicap::Entrada e{un.codigo, un.cnpj, QStringLiteral("1"), QStringLiteral("2019"), QStringLiteral("2019")};
        const sicap::Leitura l = sicap::Le(c, e);
        EXPECT_FALSE(l.servidores.empty());
        std::set<std::string> meses;
        for (const sicap::Linha& d : l.detalhamento) meses.insert(s(db::toText(d[5])));
        // Both months of the bimester must appear in the detail rows, and no other month may.
        EXPECT_EQ(meses, (std::set<std::string>{"01", "02"}));
        EXPECT_TRUE(sicap::Monta(l, e, pasta.path()));

        for (const QString& mes : {QStringLiteral("01"), QStringLiteral("02")}) {
            contrachequeonline::Selecao sel;
            sel.mes = mes;
            sel.ano = QStringLiteral("2019");
            // Type and name come first here, then code and CNPJ, unlike the SICAP entry above,
            // which begins with the code.
            sel.unidade = {un.tipo, un.nome, un.codigo, un.cnpj};
            const contrachequeonline::Script script = contrachequeonline::Monta(sel, contrachequeonline::Le(c, sel));
            ASSERT_TRUE(script) << s(script.recusa);
            EXPECT_GT(script.tuplas, 0);
        }

        // Each bank file of each cost centre of the unit has payees, all of them written.
        const QStringList centros = fixtures::linhas(
            c, QStringLiteral("SELECT IDCENTRO FROM CENTROS WHERE CODIGO_UA = ? AND CNPJ_UA = ? ORDER BY 1"),
            {un.codigo, un.cnpj});
        // A unit without cost centres would skip the loop below and pass with no bank file
        // checked.
        ASSERT_FALSE(centros.isEmpty());
        for (const QString& centro : centros) {
            SCOPED_TRACE(s(centro));
            centrosVistos.insert(s(centro));
            // porFavorecido is how many lines each payee adds and fixas how many the file has
            // whatever the number of payees. With 10 payees, the NSGD file should have 10 * 2 + 4
            // = 24 lines and the Bradesco one 10 * 1 + 2 = 12.
            struct Arquivo {
                const char* nome;
                QString convenio;
                std::function<remessa::Gerado(const remessa::Entrada&)> gera;
                int porFavorecido, fixas;
            };
            // The two lambdas supply the extra arguments their generators take, so that all five
            // can be called through the same signature.
            const Arquivo arquivos[] = {
                {"Banco do Brasil CNAB 240", fixtures::kConvenioBancoDoBrasil, cnab240::GeraBancoDoBrasil, 1, 4},
                {"Caixa CNAB 240 NSGD", fixtures::kConvenioCaixa, caixa::GeraCNAB240NSGD, 2, 4},
                {"Caixa SIACC 150", fixtures::kConvenioCaixa, caixa::GeraSIACC150, 1, 2},
                {"Caixa SIACC 240", fixtures::kConvenioCaixa,
                 [](const remessa::Entrada& en) {
                     return caixa::GeraSIACC240(en, {QStringLiteral("RUA DIREITA"), QStringLiteral("CENTRO"),
                                                     QStringLiteral("SAO JOSE"), QStringLiteral("57000")});
                 },
                 2, 4},
                {"Bradesco", fixtures::kConvenioBradesco,
                 [](const remessa::Entrada& en) {
                     return bradesco::GeraRemessaBradesco(en, {QStringLiteral("07050"), QStringLiteral("07051")});
                 },
                 1, 2},
            };
            for (const Arquivo& a : arquivos) {
                SCOPED_TRACE(a.nome);
                remessa::Entrada en;
                const std::optional<remessa::Convenio> conv = remessa::LeConvenio(c, a.convenio);
                ASSERT_TRUE(conv);
                en.convenio = *conv;
                en.favorecidos = remessa::LeFavorecidos(c, QStringLiteral("01"), QStringLiteral("2019"),
                                                        conv->EMPRESA_BANCO_CODIGO,
                                                        {remessa::TipoFiltro::Centro, centro});
                // With no payees the line count below would ask only for the fixed lines, and an
                // empty remittance would pass.
                ASSERT_FALSE(en.favorecidos.empty());
                en.pagamento = QStringLiteral("05022019");
                en.mes = QStringLiteral("01");
                en.ano = QStringLiteral("2019");
                // A fixed moment, four days before the payment date of 5 February 2019, so this
                // field does not depend on the day the test runs.
                en.momento = QDateTime(QDate(2019, 2, 1), QTime(9, 0));
                en.nsa = QStringLiteral("000001");
                const remessa::Gerado gerado = a.gera(en);
                ASSERT_TRUE(gerado) << s(gerado.recusa);
                EXPECT_EQ(linhas(gerado.bytes), int(en.favorecidos.size()) * a.porFavorecido + a.fixas);
            }
        }
    }
    // Every cost centre belongs to a unit of the profile.
    std::set<std::string> centros;
    // Converted to std::string to match centrosVistos. Equality works both ways: it fails for a
    // fixture centre that no unit reached and for a visited centre the fixture does not list.
    for (const QString& k : fixtures::kCentrosDemonstracao) centros.insert(s(k));
    EXPECT_EQ(centrosVistos, centros);
}

// The case's nome becomes the end of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Perfis, DemonstracaoPorPerfil, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<CasoPerfil>& i) { return std::string(i.param.nome); });

}  // namespace
}  // namespace test_DemonstracaoExportacoes
