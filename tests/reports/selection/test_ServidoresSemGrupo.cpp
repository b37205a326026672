// Employees of the period whose cost centre, location or secretariat is in no
// group a range can choose (none, blank, not registered): the reports by a
// range say so before they show anything, the guides name how many, and a
// code padded with blanks is one group with the plain one.
#include <gtest/gtest.h>

#include "payroll/Figuras.h"
#include "reports/forms/Boletim.h"
#include "reports/forms/FolhaPagamento.h"
#include "reports/forms/ResumoAnalitico.h"
#include "reports/selection/AnoSecretaria.h"
#include "reports/selection/MesAnoFaixa.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"
#include "support/fixtures/SuiteRelatorios.h"

namespace test_ServidoresSemGrupo {

using namespace selecao;

namespace {

// The report fixture as it is (clean) and a copy with the employees of no group.
class ServidoresSemGrupo : public fixtures::SuiteRelatorios<ServidoresSemGrupo> {
protected:
    static void SetUpTestSuite() {
        fixtures::SuiteRelatorios<ServidoresSemGrupo>::SetUpTestSuite();
        sujo_ = new fixtures::FolhaDatabase;
        fixtures::PreencheRelatorios(sujo_->connection());
        fixtures::AcrescentaSemGrupo(sujo_->connection());
    }
    static void TearDownTestSuite() {
        delete sujo_;
        sujo_ = nullptr;
        fixtures::SuiteRelatorios<ServidoresSemGrupo>::TearDownTestSuite();
    }
    static db::Connection& banco(bool sujo) { return sujo ? sujo_->connection() : conn(); }
    static inline fixtures::FolhaDatabase* sujo_ = nullptr;
};

const QString kGuiaCentros = QStringLiteral(
    "Atenção, 3 servidores do período sem Centro de Custo ou com centro não cadastrado não constam da guia.");
const QString kGuiaLocacoes = QStringLiteral(
    "Atenção, 3 servidores do período sem Locação ou com locação não cadastrada não constam da guia.");

TEST_F(ServidoresSemGrupo, CountOfThePeriodRowsNoRangeHolds) {
    using folha::ChaveGrupo;
    struct Caso {
        const char* nome;
        ChaveGrupo chave;
        const char* de;
        const char* ate;
        bool noCadastro;
        qint64 sujo;
    };
    const Caso casos[] = {
        // 801 (NULL), 802 (0077, not registered) and 803 (blank); 804 and 805 are in 0001.
        {"centres, whole range", ChaveGrupo::Centro, "0001", "0099", false, 2},   // 0077 is read inside it
        {"centres, 0001 to 0002", ChaveGrupo::Centro, "0001", "0002", false, 3},
        {"centres, one of them", ChaveGrupo::Centro, "0002", "0002", false, 3},   // ANA in 0001: the clerk's choice
        {"locations, 0001 to 0002", ChaveGrupo::Locacao, "0001", "0002", false, 3},   // '12' is registered
        {"locations, whole range", ChaveGrupo::Locacao, "0001", "0099", false, 2},
        {"locations compared as registered", ChaveGrupo::Locacao, "0001", "0099", true, 3},
        // And 804 and 805, whose location has no secretariat.
        {"secretariats", ChaveGrupo::Secretaria, "0001", "0002", false, 5},
        {"one secretariat", ChaveGrupo::Secretaria, "0001", "0001", false, 5},
    };
    for (const Caso& c : casos) {
        folha::SelecaoForaDosGrupos s;
        s.chave = c.chave;
        s.de = QLatin1String(c.de);
        s.ate = QLatin1String(c.ate);
        s.filtro.PSITUACAO = QStringLiteral("ATIVO");
        s.faixaNoCadastro = c.noCadastro;
        EXPECT_EQ(folha::ContaForaDosGrupos(banco(true), "05", "2019", s), c.sujo) << c.nome;
        EXPECT_EQ(folha::ContaForaDosGrupos(banco(false), "05", "2019", s), 0) << c.nome;
    }
}

TEST_F(ServidoresSemGrupo, RangeReportsWarnBeforeTheyShow) {
    const auto aviso = [](Faixa f, int tipo, const char* fim, bool sujo) {
        ExecucaoFaixa e;
        e.faixa = f;
        e.tipo = tipo;
        e.mes = QStringLiteral("05");
        e.ano = QStringLiteral("2019");
        e.inicio = QStringLiteral("1");
        e.fim = QLatin1String(fim);
        e.eventoCodigo = QStringLiteral("100");
        e.eventoNome = QStringLiteral("SALARIO BASE");
        const Resultado r = ExecutaFaixa(banco(sujo), fixtures::ContextoRelatorios(), e);
        EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        EXPECT_FALSE(r.documentos.empty());
        return r.aviso;
    };
    // Every kind of the cost-centre and location dialogs over 0001 to 0002,
    // on the clean fixture (no warning) and on the copy.
    for (Faixa f : {Faixa::Centros, Faixa::Locacoes})
        for (const TipoFaixa& t : TiposFaixa(f))
            for (bool sujo : {false, true}) {
                const bool guia = t.tipo == 3 || t.tipo == 4;
                const QString esperado = !sujo ? QString()
                                         : guia ? (f == Faixa::Centros ? kGuiaCentros : kGuiaLocacoes)
                                                : kAvisoSemGrupo;
                EXPECT_EQ(aviso(f, t.tipo, "2", sujo), esperado)
                    << "range " << int(f) << " kind " << t.tipo << (sujo ? " copy" : " clean");
            }

    // Over 0001 to 0099 the centre 0077 is in the range, read and not counted;
    // the guides hold its employee's figures and name the other two.
    const QString dois = QStringLiteral(
        "Atenção, 2 servidores do período sem Centro de Custo ou com centro não cadastrado não constam da guia.");
    EXPECT_EQ(aviso(Faixa::Centros, 4, "99", true), dois);
    EXPECT_EQ(aviso(Faixa::Centros, 3, "99", true), dois);
    EXPECT_EQ(aviso(Faixa::Centros, 7, "99", true), kAvisoSemGrupo);
}

TEST_F(ServidoresSemGrupo, SecretariatListWarnsOfEmployeesInNoSecretariat) {
    struct Caso {
        const char* inicio;
        const char* fim;
        bool sujo;
        QString aviso;
    };
    const Caso casos[] = {
        {"1", "2", false, {}},
        {"1", "1", false, {}},   // BRUNO in secretariat 0002 is left out by the clerk's choice
        {"1", "2", true, kAvisoSemSecretaria},
        {"2", "2", true, kAvisoSemSecretaria},
    };
    for (const Caso& c : casos) {
        const ResultadoSecretarias r = ExecutaMesAnoSecretaria(banco(c.sujo), fixtures::ContextoRelatorios(), 1, "05",
                                                               "2019", QLatin1String(c.inicio), QLatin1String(c.fim));
        EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        ASSERT_EQ(r.documentos.size(), 1u);
        EXPECT_EQ(r.aviso, c.aviso) << c.inicio << " " << c.fim << (c.sujo ? " copy" : " clean");
    }
}

TEST_F(ServidoresSemGrupo, PaddedLocationCodeIsOneGroupWithThePlainOne) {
    // Each group starts a page: GILDA in '12  ' and HELIO in '12' print on one.
    using namespace relatorios;
    const relatorios::Parametros p = {{"MES", "05"}, {"ANO", "2019"}, {"UM", "0001"}, {"DOIS", "12"}};
    const report::Context c = fixtures::ContextoRelatorios();
    db::Connection& conn = banco(true);
    const std::pair<const char*, report::Document> casos[] = {
        {"payroll sheet", GeraFolhaPagamento(conn, c, {EscopoFolha::FaixaLocacoes, ContaFolha::Todas}, p)},
        {"bulletin", GeraBoletim(conn, c, FormaBoletim::FaixaLocacoes, p)},
        {"analytical summary", GeraResumoAnalitico(conn, c, FormaAnalitico::FaixaLocacoes, OrdemAnalitico::Nome, p)},
    };
    for (const auto& [nome, documento] : casos) {
        const QStringList linhas = report::dumpLines(documento);
        auto pagina = [&](const char* servidor) {
            for (const QString& l : linhas)
                if (l.contains(QLatin1String(servidor))) return l.section(QLatin1Char('|'), 0, 0);
            return QString();
        };
        EXPECT_FALSE(pagina("GILDA DOZE").isEmpty()) << nome;
        EXPECT_EQ(pagina("GILDA DOZE"), pagina("HELIO DOZE")) << nome;
    }
}

}  // namespace

}  // namespace test_ServidoresSemGrupo
