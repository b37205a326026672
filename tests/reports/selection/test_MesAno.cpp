#include <gtest/gtest.h>

#include "reports/selection/MesAno.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"
#include "support/fixtures/SuiteRelatorios.h"

namespace test_MesAno {

using namespace selecao;

namespace {

TEST(MesAno, MonthTypedAndChecked) {
    struct Caso {
        const char* digitado;
        const char* mes;
        int linha;
        bool valido;
    };
    const Caso casos[] = {
        {"7", "07", 6, true},  {"", "00", -1, false}, {"13", "13", 12, true}, {"30", "30", 29, true},
        {"31", "31", -1, false}, {"99", "99", -1, false}, {"1,", "1,", -1, false}, {",", "0,", -1, false},
    };
    for (const Caso& c : casos) {
        const MesDigitado m = SaiMes(c.digitado);
        EXPECT_EQ(m.mes, QString::fromUtf8(c.mes)) << c.digitado;
        EXPECT_EQ(m.linha, c.linha) << c.digitado;
        EXPECT_EQ(MesValido(m.mes), c.valido) << c.digitado;
    }
    EXPECT_EQ(regras::Competencia::Legendas().value(SaiMes("7").linha), "07 - Julho");
    EXPECT_EQ(LegendaPeriodo("05", "2019"), "Folha : 05/2019");
}

TEST(MesAno, KindsNotBuiltRunNothing) {
    for (const TipoMesAno& t : TiposMesAno()) EXPECT_FALSE(t.formularios.isEmpty()) << t.tipo;
    // The event kinds are built; without the lookups' choices they run nothing either.
    for (int tipo : {13, 15, 17}) EXPECT_TRUE(ProcuraTipoMesAno(tipo)->construido) << tipo;
    EXPECT_EQ(ProcuraTipoMesAno(5), nullptr);
}

class MesAnoExecucao : public fixtures::SuiteRelatorios<MesAnoExecucao> {
protected:
    static Resultado executa(int tipo, const QString& mes) {
        report::Context c = fixtures::ContextoRelatorios();
        c.TituloRelatorio = QStringLiteral("Resumo Geral");
        return ExecutaMesAno(banco_->connection(), c, tipo, mes, QStringLiteral("2019"));
    }
};

TEST_F(MesAnoExecucao, Kinds) {
    // The month is refused before anything runs, whatever the kind.
    for (const char* mes : {"00", "31", "1,"}) {
        const Resultado r = executa(4, mes);
        EXPECT_EQ(r.erro, kMensagemMesInvalido) << mes;
        EXPECT_TRUE(r.documentos.empty());
    }

    // Kind 4: the INSS guide of every employee flagged for SEFIP, box 2 "G E R A L".
    const Resultado guia = executa(4, "05");
    ASSERT_EQ(guia.documentos.size(), 1u);
    const QString g = report::dump(guia.documentos[0]);
    for (const char* s : {"camp2=\"G E R A L\"", "camp5=\"5.000,00\"", "camp6=\"00002\"", "camp12=\"05/2019\"",
                          "camp20=\"1.540,00\""})
        EXPECT_TRUE(g.contains(QString::fromUtf8(s))) << s << "\n" << g.toStdString();
    const Resultado semSefip = executa(4, "06");
    EXPECT_TRUE(semSefip.erro.startsWith(QStringLiteral("Atenção, informe mês e ano SEFIP"))) << semSefip.erro.toStdString();
    EXPECT_TRUE(semSefip.documentos.empty());

    // Kind 3: the 18-box RPPS guide.
    const Resultado rpps = executa(3, "05");
    ASSERT_EQ(rpps.documentos.size(), 1u);
    const QString rp = report::dump(rpps.documentos[0]);
    for (const char* s : {"camp2=\"G E R A L\"", "camp11=\"05/2019\"", "camp6=\"00002\"", "camp9=\"11,00%\"",
                          "QRLabel1=\"RPPS - REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL\""})
        EXPECT_TRUE(rp.contains(QString::fromUtf8(s))) << s << "\n" << rp.toStdString();

    // Kind 2: the general summary with no filter (all three employees).
    const Resultado resumo = executa(2, "05");
    ASSERT_EQ(resumo.documentos.size(), 1u);
    const QString s = report::dump(resumo.documentos[0]);
    EXPECT_TRUE(s.contains("Total de Servidores : 000003")) << s.toStdString();
    EXPECT_TRUE(s.contains("Exercicio=\"Folha : 05/2019\""));

    // Kind 1: the payslips of the period, no filter.
    const Resultado holerites = executa(1, "05");
    ASSERT_EQ(holerites.documentos.size(), 1u);
    EXPECT_FALSE(holerites.documentos[0].pages.empty());

    // Kinds 7, 10 and 11: the payroll sheets; the two by account add up to the general one.
    const QString geral = report::dump(executa(7, "05").documentos.at(0));
    EXPECT_TRUE(geral.contains("Titulo=\"Folha de Pagamento - Geral\"")) << geral.toStdString();
    EXPECT_TRUE(geral.contains("TT1=\"5.050,00\" | TT2=\"715,00\" | TT3=\"4.335,00\" | Registros2=\"Total de Servidores : 000002\""));
    EXPECT_TRUE(report::dump(executa(10, "05").documentos.at(0)).contains("TT3=\"2.445,00\""));
    EXPECT_TRUE(report::dump(executa(11, "05").documentos.at(0)).contains("TT3=\"1.890,00\""));

    // Kind 12: one composite, the bulletin (three employees) then the summary.
    const Resultado completo = executa(12, "05");
    EXPECT_TRUE(completo.composto);
    ASSERT_EQ(completo.documentos.size(), 2u);
    EXPECT_TRUE(report::dump(completo.documentos[0]).contains("Servidores=\"Servidores : 00003\""));
    EXPECT_TRUE(report::dump(completo.documentos[1]).contains("Titulo=\"Resumo Geral - Completo\""));

    // Kinds this build does not run give nothing (their menu rows stay disabled).
    EXPECT_TRUE(executa(13, "05").documentos.empty());
}

}  // namespace

}  // namespace test_MesAno
