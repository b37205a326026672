// The date a payslip prints beside the organisation's city is the "Data" of
// its period's row in "Parâmetros", for a complementary payroll as for a
// month, by every way a payslip is printed; a period without one keeps the
// blanks to write it by hand.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "employees/ServidoresFixture.h"
#include "platform/report/ui/ReportPreview.h"
#include "reports/forms/Holerite.h"
#include "reports/forms/ui/AbreRelatoriosServidor.h"
#include "reports/selection/FiltroRelatorio.h"
#include "reports/selection/ui/RegistraSelecao.h"
#include "support/WhenModal.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"

namespace test_HoleriteDataDaFolha {

namespace {

// A copy of a period's rows into the complementary payroll 14/2019, dated
// 25/03/2019 and standing for March.
void complementar(const std::function<void(const QString&)>& exec, const QString& origem) {
    exec(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, MES_SEFIP, ANO_SEFIP, SITUACAO, D_SITUACAO) VALUES ('14',"
                        " '2019', '03', '2019', 'ABERTA', '2019-03-25')"));
    exec(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCARGO, IDCENTRO, IDLOCACAO, N_BRUTO,"
                        " N_DESCONTOS, N_LIQUIDO) SELECT IDSERVIDOR, '14', '2019', SITUACAO, IDCARGO, IDCENTRO,"
                        " IDLOCACAO, 1500, 0, 1500 FROM MENSAL WHERE MES = '%1' AND ANO = '2019'")
             .arg(origem));
    exec(QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR, I_PRAZO, I_PRAZOT)"
                        " SELECT IDSERVIDOR, '14', '2019', '100', 'C', 1500, 999, 999 FROM MENSAL WHERE MES = '%1' AND"
                        " ANO = '2019'")
             .arg(origem));
}

class HoleriteDoServidor : public ServidoresFixture {
protected:
    void SetUp() override {
        ServidoresFixture::SetUp();
        servidorGravado(QStringLiteral("00000005"), QStringLiteral("0001"));
        Global().CidadeOrgao = QStringLiteral("SÃO JOSÉ");
        relatorios::RegistraRelatoriosMensais();
        relatorios::RegistraRelatoriosServidor();
    }
    // The employee form's "Holerite" for the typed period: the previewed
    // document's dump, or nothing.
    std::optional<QString> holerite(TFrm_Servidores& f, const char* mes) {
        dialogs_->inputs.push_back(QString::fromLatin1(mes));
        dialogs_->inputs.push_back(QStringLiteral("2019"));
        auto visto = std::make_shared<std::optional<QString>>();
        whenModal<report::ReportPreview>([visto](report::ReportPreview* p) {
            *visto = report::dump(p->document());
            p->accept();
        }, 1500);
        f.Holerite1Click();
        EXPECT_TRUE(modalWatchersDone());
        return *visto;
    }
};

}  // namespace

TEST_F(HoleriteDoServidor, TheComplementaryPayrollsPayslipPrintsItsDate) {
    complementar([this](const QString& sql) { exec(sql); }, QStringLiteral("01"));
    TFrm_Servidores f(nullptr);
    f.module().openRecord(QStringLiteral("00000005"));
    f.Botao_AtivaDesativaClick();
    const struct {
        const char* mes;
        const char* folha;
        QString cidade;
    } casos[] = {
        {"14", "Folha : 14/2019", QStringLiteral("Cidade_D=\"SÃO JOSÉ : 25/03/2019\"")},
        // January's row names no date: the blanks stay.
        {"01", "Folha : 01/2019", QStringLiteral("Cidade_D=\"SÃO JOSÉ :              /              /\"")},
    };
    for (const auto& c : casos) {
        const std::optional<QString> doc = holerite(f, c.mes);
        ASSERT_TRUE(doc.has_value()) << c.mes;
        EXPECT_TRUE(doc->contains(QString::fromLatin1(c.folha))) << c.mes;
        EXPECT_TRUE(doc->contains(c.cidade)) << c.mes << "\n" << doc->toStdString();
    }
}

// The period's payslips, of every employee paid in it, and those of a range
// of cost centres or locations: the complementary payroll's date, and a
// month's once its row holds one.
TEST(HoleritesDoPeriodo, EveryPayslipPrintsThePeriodsDate) {
    fixtures::FolhaDatabase banco;
    db::Connection& c = banco.connection();
    fixtures::PreencheRelatorios(c);
    complementar([&c](const QString& sql) { c.execute(sql); }, QStringLiteral("05"));
    c.execute("UPDATE PARAMETROS SET D_SITUACAO = '2019-06-05' WHERE MES = '05' AND ANO = '2019'");
    auto periodo = [](const char* mes) {
        selecao::Filtros f;
        f.MES = QString::fromLatin1(mes);
        f.ANO = QStringLiteral("2019");
        f.PSITUACAO = QStringLiteral("ATIVO");
        return selecao::Parametros(f);
    };
    auto faixa = [](const char* mes) {
        return relatorios::Parametros{{QStringLiteral("MES"), QString::fromLatin1(mes)},
                                      {QStringLiteral("ANO"), QStringLiteral("2019")},
                                      {QStringLiteral("UM"), QStringLiteral("0000")},
                                      {QStringLiteral("DOIS"), QStringLiteral("9999")}};
    };
    const struct {
        const char* nome;
        relatorios::FormaHolerite forma;
        relatorios::Parametros parametros;
        const char* data;
    } casos[] = {
        {"period 14", relatorios::FormaHolerite::Periodo, periodo("14"), "25/03/2019"},
        {"centres 14", relatorios::FormaHolerite::FaixaCentros, faixa("14"), "25/03/2019"},
        {"locations 14", relatorios::FormaHolerite::FaixaLocacoes, faixa("14"), "25/03/2019"},
        {"period 05", relatorios::FormaHolerite::Periodo, periodo("05"), "05/06/2019"},
    };
    for (const auto& k : casos) {
        const QStringList rodapes = report::dumpLines(relatorios::GeraHolerites(c, fixtures::ContextoRelatorios(),
                                                                                k.forma, k.parametros))
                                        .filter(QStringLiteral("| GroupFooterBand1#"));
        ASSERT_EQ(rodapes.size(), 2) << k.nome;
        for (const QString& r : rodapes)
            EXPECT_TRUE(r.contains(QStringLiteral("Cidade_D=\"EXEMPLO : %1\"").arg(QString::fromLatin1(k.data))))
                << k.nome << "\n" << r.toStdString();
    }
}

}  // namespace test_HoleriteDataDaFolha
