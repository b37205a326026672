// The MANAD spreadsheet on a small database: every registry employee, the
// net of absences and indemnities (none taken off a month not worked: 00000003
// was away all May), quoting and the formula guard, the folder made when
// missing, and a failed write leaving the older file.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "core/ui/PrincipalTestSupport.h"
#include "core/ui/uFrm_Principal.h"
#include "platform/ui/FormCatalog.h"
#include "statutory/ManadPlanilha.h"
#include "statutory/ui/RegistraFormularios.h"
#include "statutory/ui/uFrm_Manad.h"
#include "support/ScriptedDialogs.h"
#include "support/SinkFalho.h"
#include "support/WhenModal.h"

namespace test_uFrm_Manad {

namespace {

// One period, 05/2019, with four employees who each bring one difficulty: a separator in the name,
// quotes in the name, a name that looks like a formula, and no payroll row at all.
class FormManad : public principaltest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        comoAposLogin();
        db::Connection& c = banco();
        // UPDATE OR INSERT with MATCHING works whether or not the row already exists, so the test
        // does not depend on what the database starts with.
        c.execute("UPDATE OR INSERT INTO VINCULO (IDVINCULO, VINCULO) VALUES ('1', 'EFETIVO') MATCHING (IDVINCULO)");
        c.execute("UPDATE OR INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0001', 'PROFESSOR') MATCHING (IDCARGO)");
        const struct {
            const char *id, *nome;
        } servidores[] = {{"00000001", "ANA; SILVA"}, {"00000002", "BRUNO \"B\""}, {"00000003", "=SOMA(1)"}, {"00000004", "ZECA"}};
        for (const auto& s : servidores)
            c.execute("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, PISPASEP, IDVINCULO, D_ADMISSAO)"
                      " VALUES (?, ?, '12345678901', '1', '2010-01-02')",
                      {QString::fromLatin1(s.id), QString::fromLatin1(s.nome)});
        // ZECA has no row here and must still be listed, with an empty job and zero pay. BRUNO is
        // DEMITIDO and keeps his 1000.
        const struct {
            const char *id, *situacao, *bruto;
        } mensal[] = {{"00000001", "ATIVO", "1234.50"}, {"00000002", "DEMITIDO", "1000"}, {"00000003", "SUSTADO", "0"}};
        for (const auto& m : mensal)
            c.execute("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, IDCARGO, SITUACAO, N_BRUTO) VALUES (?, '05', '2019', '0001', ?, ?)",
                      {QString::fromLatin1(m.id), QString::fromLatin1(m.situacao), Decimal::parse(QString::fromLatin1(m.bruto))});
        // The deduction follows the MANAD text, not TIPO: 901 (D) and 902 (C) are both taken off,
        // while 903 with an empty text and 904 with X are not.
        const struct {
            const char *id, *tipo, *manad;
        } eventos[] = {{"901", "D", "F - Faltas"}, {"902", "C", "I - Indenizatórias"}, {"903", "D", ""}, {"904", "D", "X"}};
        for (const auto& e : eventos)
            c.execute("UPDATE OR INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, MANAD) VALUES (?, 'EV', ?, ?) MATCHING (IDEVENTO)",
                      {QString::fromLatin1(e.id), QString::fromLatin1(e.tipo), QString::fromUtf8(e.manad)});
        // For 00000001 the net is 1234.50 - 100 - 34.50 = 1100. The 999 and the 7 stay out because
        // of their events, and the 55 because it belongs to April. The 12.30 of 00000003 would
        // make a zero gross negative if it were taken off.
        const struct {
            const char *id, *mes, *evento, *valor;
        } financeiro[] = {
            {"00000001", "05", "901", "100"}, {"00000001", "05", "902", "34.50"}, {"00000001", "05", "903", "999"},
            {"00000001", "05", "904", "7"},   {"00000001", "04", "901", "55"},    {"00000003", "05", "901", "12.30"},
        };
        for (const auto& f : financeiro)
            c.execute("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, N_VALOR) VALUES (?, ?, '2019', ?, ?)",
                      {QString::fromLatin1(f.id), QString::fromLatin1(f.mes), QString::fromLatin1(f.evento),
                       Decimal::parse(QString::fromLatin1(f.valor))});
        // The form is given no period of its own in the test; it exports the month, year and CNPJ
        // held in Global().
        TGlobal& g = Global();
        g.MesFolha = "05";
        g.AnoFolha = "2019";
        g.CNPJOrgao = "12.345.678/0001-90";
        RegistraFormulariosTransmissoes();
        janela();
    }
    void TearDown() override {
        for (const QString& f : {QStringLiteral("TFrm_Gerar_DIRF2014"), QStringLiteral("TFrm_GerarRais_2014"),
                                 QStringLiteral("TFrm_Escolaridade"), QStringLiteral("TFrm_Manad")})
            ui::unregisterForm(f);
        Fixture::TearDown();
    }
    static QByteArray le(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// The rows follow the name, not the id: the equals sign sorts ahead of the letters, so 00000003
// comes first. Its name gains a leading apostrophe, which makes a spreadsheet show it as text. A
// name with a semicolon is put in quotes, and quotes inside a name are doubled.
const QByteArray kEsperado =
    "COMPETENCIA;IDSERVIDOR;NOME;PISPASEP;VINCULO;CARGO;D_ADMISSAO;AFASTAMENTO;CODAFASTAMENTO;REMUNERACAO;DECIMO;CNPJ;\r\n"
    "201905;00000003;'=SOMA(1);12345678901;EFETIVO;PROFESSOR;02/01/2010;;;0;0;12.345.678/0001-90;\r\n"
    "201905;00000001;\"ANA; SILVA\";12345678901;EFETIVO;PROFESSOR;02/01/2010;;;1100;0;12.345.678/0001-90;\r\n"
    "201905;00000002;\"BRUNO \"\"B\"\"\";12345678901;EFETIVO;PROFESSOR;02/01/2010;;;1000;0;12.345.678/0001-90;\r\n"
    "201905;00000004;ZECA;12345678901;EFETIVO;;02/01/2010;;;0;0;12.345.678/0001-90;\r\n";

TEST_F(FormManad, WritesThePeriodsSpreadsheetUnderItsFolder) {
    ScriptedDialogsGuard caixas;
    const QString caminho = manad::CaminhoPlanilha(Global().PastaSistema, "05", "2019");
    EXPECT_TRUE(caminho.endsWith("/Exportar_MANAD/MANAD_201905.csv"));
    QDir(Global().PastaSistema + "/Exportar_MANAD").removeRecursively();   // made when missing

    TFrm_Manad f(nullptr);
    EXPECT_EQ(f.windowTitle(), "Exporta dados(CSV) - MANAD");
    EXPECT_EQ(f.Botao_CSV->text(), "&Exporta para C S V (MANAD)");
    EXPECT_EQ(f.Botao_Fechar->text(), "&Fechar");
    f.show();
    f.Botao_CSV->click();
    EXPECT_EQ(caixas->shown, QStringList{manad::kConcluido});
    EXPECT_EQ(le(caminho), kEsperado);
    // One step for each employee listed, ZECA included.
    EXPECT_EQ(f.Gauge1->value(), 4);
    EXPECT_TRUE(f.Botao_CSV->isEnabled());

    // A failed write leaves the older file and nothing beside it.
    for (bool naEscrita : {true, false}) {
        // A new sink for each turn, so that only one of the two failures, on writing or on
        // confirming, is switched on at a time.
        testsupport::SinkFalho falha;
        (naEscrita ? falha.falhaEscrita : falha.falhaConfirmacao) = true;
        // Read with X in place of the real CNPJ, so the content differs from kEsperado and a file
        // replaced in spite of the failure would be noticed.
        manad::Planilha p = manad::LePlanilha(banco(), "05", "2019", "X");
        EXPECT_FALSE(manad::GravaPlanilha(p, Global().PastaSistema, falha));
        EXPECT_EQ(le(caminho), kEsperado);
        // Hidden files are listed as well, so a temporary file left behind would show up.
        EXPECT_EQ(QDir(Global().PastaSistema + "/Exportar_MANAD").entryList(QDir::Files | QDir::Hidden),
                  QStringList{"MANAD_201905.csv"});
    }

    // A database error: its message, the buttons back, the file as it was.
    caixas->shown.clear();
    dmPrincipal->OrvelaConnection.reset();
    f.Botao_CSV->click();
    // The list was emptied just before, so this one message comes from the failed click.
    EXPECT_EQ(caixas->shown.size(), 1);
    EXPECT_NE(caixas->shown.value(0), manad::kConcluido);
    EXPECT_TRUE(f.Botao_CSV->isEnabled());
    EXPECT_TRUE(f.Botao_Fechar->isEnabled());
    EXPECT_EQ(le(caminho), kEsperado);
}

TEST_F(FormManad, MenuItemOpensTheForm) {
    ScriptedDialogsGuard caixas;
    TFrm_Principal& w = janela();
    QAction* item = w.acao("Manad1");
    ASSERT_TRUE(item->isEnabled());
    // Armed before trigger(), which stays inside the modal form until the handler closes it.
    auto feito = whenModal<TFrm_Manad>([](TFrm_Manad* f) { f->Botao_Fechar->click(); });
    item->trigger();
    // Proves that the form really opened, since the handler makes no checks of its own.
    EXPECT_TRUE(*feito);
}

}  // namespace

}  // namespace test_uFrm_Manad
