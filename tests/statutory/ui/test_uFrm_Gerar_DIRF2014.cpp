// The DIRF form on a small database: which bonds and amounts the reading
// takes, the file in the start-up folder, the refusals and a database error
// with the buttons back on, and the menu opening a new form each time.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "core/ui/PrincipalTestSupport.h"
#include "core/ui/uFrm_Principal.h"
#include "platform/ui/FormCatalog.h"
#include "statutory/Dirf.h"
#include "statutory/ui/RegistraFormularios.h"
#include "statutory/ui/uFrm_Gerar_DIRF2014.h"
#include "support/ScriptedDialogs.h"
#include "support/WhenModal.h"

namespace test_uFrm_Gerar_DIRF2014 {

namespace {

// Five employees, of whom only ANA ends up with a line in the file; the others each fail a
// different condition. The payroll rows are small enough to add up by hand against kEsperado.
class FormDirf : public principaltest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        comoAposLogin();
        db::Connection& c = banco();
        c.execute("DELETE FROM ORGAO");
        // The CNPJ and the CPF_GESTOR are stored with punctuation, while the DECPJ line is
        // expected to carry bare digits.
        c.execute("INSERT INTO ORGAO (IDORGAO, ORGAO, CPF_GESTOR, DIRF_RESPONSAVEL_NOME, DIRF_RESPONSAVEL_CPF,"
                  " DIRF_RESPONSAVEL_DDD, DIRF_RESPONSAVEL_TELEFONE, DIRF_RESPONSAVEL_EMAIL)"
                  " VALUES ('12.345.678/0001-90', 'PREFEITURA', '555.666.777-88', 'JOSE', '11122233344', '65',"
                  " '32221234', 'x@y')");
        // ANA and ANA B share one CPF, written in two ways, so adding their amounts together only
        // works if the punctuation is ignored. EVA is left out by her N flag alone.
        const struct {
            const char *id, *cpf, *nome, *admissao, *demissao, *dirf;
        } servidores[] = {
            {"00000001", "12345678909", "ANA", "2010-01-01", nullptr, "S"},
            // Admitted after the base year: no line of its own, its amounts go to ANA.
            {"00000002", "123.456.789-09", "ANA B", "2019-02-01", nullptr, "S"},
            {"00000003", "98765432100", "CARLOS", "2000-01-01", "2017-12-30", "S"},   // dismissed before the cut-off
            // On the cut-off: in, but nothing paid in the base year, so no line.
            {"00000004", "22233344455", "DORA", "2000-01-01", "2017-12-31", "S"},
            {"00000005", "33344455566", "EVA", "2000-01-01", nullptr, "N"},
        };
        // A missing dismissal date is bound as a null; the others are parsed from ISO text into
        // real dates.
        for (const auto& s : servidores)
            c.execute("INSERT INTO SERVIDORES (IDSERVIDOR, CPF, SERVIDOR, D_ADMISSAO, D_DEMISSAO, DIRF)"
                      " VALUES (?, ?, ?, ?, ?, ?)",
                      {QString::fromLatin1(s.id), QString::fromLatin1(s.cpf), QString::fromLatin1(s.nome),
                       QDate::fromString(QString::fromLatin1(s.admissao), Qt::ISODate),
                       s.demissao ? db::Value(QDate::fromString(QString::fromLatin1(s.demissao), Qt::ISODate)) : db::Value(),
                       QString::fromLatin1(s.dirf)});
        // Flagged as a pensioner, this dependent gets an INFPA line under ANA, with the CPF
        // reduced to digits and the birth date as 20100315.
        c.execute("INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, TIPO, D_NASCIMENTO, PENSIONISTA, CPF_DEP)"
                  " VALUES ('00000001', '001', 'FILHA', 'FILHO', '2010-03-15', 'S', '111.111.111-11')");
        // Not a pensioner, and without CPF or birth date: no line may appear for this one.
        c.execute("INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, TIPO, PENSIONISTA)"
                  " VALUES ('00000001', '002', 'SEM PENSAO', 'FILHO', 'N')");
        c.execute("UPDATE OR INSERT INTO EVENTOS (IDEVENTO, EVENTO, VINCULACAO_DIRF) VALUES ('001', 'VENCIMENTO', 'RTRT')"
                  " MATCHING (IDEVENTO)");
        // Event 200 has the same RTRT link as 001, yet its amount belongs in the last slot of the
        // line, apart from the months.
        c.execute("UPDATE OR INSERT INTO EVENTOS (IDEVENTO, EVENTO, VINCULACAO_DIRF) VALUES ('200', '13 SALARIO', 'RTRT')"
                  " MATCHING (IDEVENTO)");
        // The months paid: their taxable income is what the income tax takes as its base.
        c.execute("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('999', '001')");
        // Each string holds two values, the employee and the month, so the single %1 fills two
        // columns.
        for (const char* p : {"'00000001', '01'", "'00000002', '02'", "'00000001', '13'"})
            c.execute(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO) VALUES (%1, '2018', 'ATIVO')")
                          .arg(QLatin1String(p)));
        // Under ANA's CPF: January 1000.00, February 200.00 from ANA B, and 500.00 from payroll
        // 13. The 999.00 of 2019 would turn January into 1999.00 if the year were not filtered.
        const struct {
            const char *id, *mes, *ano, *evento, *valor;
        } financeiro[] = {
            {"00000001", "01", "2018", "001", "1000.00"},
            {"00000002", "02", "2018", "001", "200.00"},
            {"00000001", "13", "2018", "200", "500.00"},
            {"00000001", "01", "2019", "001", "999.00"},   // another year
        };
        for (const auto& f : financeiro)
            c.execute("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, N_VALOR) VALUES (?, ?, ?, ?, ?)",
                      {QString::fromLatin1(f.id), QString::fromLatin1(f.mes), QString::fromLatin1(f.ano),
                       QString::fromLatin1(f.evento), Decimal::parse(QString::fromLatin1(f.valor))});
        RegistraFormulariosTransmissoes();
    }
    void TearDown() override {
        ui::unregisterForm(QStringLiteral("TFrm_Gerar_DIRF2014"));
        Fixture::TearDown();
    }
    // The path comes from the same dirf::Caminho the tested module offers, so the folder and file
    // name are not repeated here.
    QString arquivo() const { return dirf::Caminho(Global().PastaSistema); }
    // An unreadable or missing file gives an empty array, which cannot equal kEsperado.
    QByteArray conteudo() const {
        QFile f(arquivo());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Compared byte for byte, CRLF included. RTRT has thirteen slots in cents: 100000 for January,
// 20000 for February, ten empty ones for March to December, then 50000 for the thirteenth.
const QByteArray kEsperado =
    "DIRF|2019|2018|N||T17BS45|\r\n"
    "RESPO|11122233344|JOSE|65|32221234|||x@y|\r\n"
    "DECPJ|12345678000190|PREFEITURA|2|55566677788|N|N|N|N|N|N|N|N||\r\n"
    "IDREC|0561|\r\n"
    "BPFDEC|12345678909|ANA||N|N|\r\n"
    "INFPA|11111111111|20100315|FILHA|04|\r\n"
    "RTRT|100000|20000|||||||||||50000|\r\n"
    "FIMDIRF|\r\n";

// The first click must succeed, because each refusal afterwards is judged by whether the file it
// wrote is still the same.
TEST_F(FormDirf, WritesTheReturnAndRefusesWithTheButtonsBackOn) {
    ScriptedDialogsGuard caixas;
    janela();   // the main connection, as the program opens it
    TFrm_Gerar_DIRF2014 f(nullptr);
    EXPECT_EQ(f.windowTitle(), "DIRF 2019 Ano Base 2018");
    EXPECT_EQ(f.Botao_Atualiza->text(), "&Gerar Dirf 2019");
    EXPECT_EQ(f.Botao_Fechar->text(), "&Fechar     ");
    // The bar must also be reachable by its object name, and be the very widget the member points
    // to.
    EXPECT_EQ(f.findChild<QProgressBar*>("Gauge1"), f.Gauge1);
    f.show();

    f.Botao_Atualiza->click();
    EXPECT_EQ(caixas->shown, QStringList{dirf::kSucesso});
    EXPECT_EQ(conteudo(), kEsperado);
    // The bar ends full at two steps, fewer than the four employees flagged S.
    EXPECT_EQ(f.Gauge1->maximum(), 2);
    EXPECT_EQ(f.Gauge1->value(), 2);
    EXPECT_TRUE(f.Botao_Atualiza->isEnabled());
    EXPECT_TRUE(f.Botao_Fechar->isEnabled());

    // One way to make the run fail and the statement that repairs it. A null sql means dropping
    // the connection instead, and then there is nothing to undo.
    struct Caso {
        const char* nome;
        const char* sql;
        const char* desfaz;
        QString mensagem;   // empty: the database's error, whatever its words
    };
    // The database error has to stay last: the connection is not restored, so a case after it
    // could not run its sql. The undo of the second case skips 00000005 because EVA was N from the
    // start. The bad CPF is DORA's, who gets no line and is checked all the same.
    const Caso casos[] = {
        {"no responsible name", "UPDATE ORGAO SET DIRF_RESPONSAVEL_NOME = NULL", "UPDATE ORGAO SET DIRF_RESPONSAVEL_NOME = 'JOSE'",
         dirf::kOrgaoIncompleto},
        {"no employee", "UPDATE SERVIDORES SET DIRF = 'N'", "UPDATE SERVIDORES SET DIRF = 'S' WHERE IDSERVIDOR <> '00000005'",
         dirf::kNenhumServidor},
        {"bad CPF", "UPDATE SERVIDORES SET CPF = '1234' WHERE IDSERVIDOR = '00000004'",
         "UPDATE SERVIDORES SET CPF = '22233344455' WHERE IDSERVIDOR = '00000004'",
         QString::fromUtf8("Atenção, CPF inválido do Servidor : 00000004")},
        {"database error", nullptr, nullptr, {}},
    };
    for (const Caso& c : casos) {
        if (c.sql) banco().execute(QString::fromLatin1(c.sql));
        else dmPrincipal->OrvelaConnection.reset();   // the connection lost
        // Emptied for each case, so that a size of one means exactly one message from this click.
        caixas->shown.clear();
        f.Botao_Atualiza->click();
        ASSERT_EQ(caixas->shown.size(), 1) << c.nome;
        if (!c.mensagem.isEmpty()) EXPECT_EQ(caixas->shown[0], c.mensagem) << c.nome;
        else EXPECT_NE(caixas->shown[0], dirf::kSucesso) << c.nome;
        EXPECT_EQ(conteudo(), kEsperado) << c.nome;
        EXPECT_TRUE(f.Botao_Atualiza->isEnabled()) << c.nome;
        EXPECT_TRUE(f.Botao_Fechar->isEnabled()) << c.nome;
        // Repaired before the next turn, so that the next case fails for its own reason and not
        // for this one.
        if (c.desfaz) banco().execute(QString::fromLatin1(c.desfaz));
    }
}

TEST_F(FormDirf, MenuAndToolbarOpenANewFormEachTime) {
    ScriptedDialogsGuard caixas;
    TFrm_Principal& w = janela();
    QAction* item = w.acao(QStringLiteral("DIRF2014AnoBase20131"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    for (int vez = 0; vez < 2; ++vez) {
        auto feito = whenModal<TFrm_Gerar_DIRF2014>([&](TFrm_Gerar_DIRF2014* f) {
            // A property left on the first form must not be on the second.
            EXPECT_FALSE(f->property("aberto").isValid()) << vez;
            // Marks this instance; the check above looks for the mark on the next opening.
            f->setProperty("aberto", true);
            f->Botao_Fechar->click();
        });
        // Runs the modal form and comes back once the handler has closed it, so feito can be read
        // straight afterwards.
        item->trigger();
        EXPECT_TRUE(*feito) << vez;
    }
    auto* botao = w.findChild<QAbstractButton*>(QStringLiteral("SpeedButton2"));
    // Stops the test here if the button is missing, since the next lines dereference it.
    ASSERT_NE(botao, nullptr);
    EXPECT_EQ(botao->toolTip(), "D I R F");
    EXPECT_TRUE(botao->isEnabled());
    // A fresh handler is armed for this opening too, before the click that blocks on the modal
    // form.
    auto feito = whenModal<TFrm_Gerar_DIRF2014>([](TFrm_Gerar_DIRF2014* f) { f->Botao_Fechar->click(); });
    botao->click();
    EXPECT_TRUE(*feito);
}

}  // namespace

}  // namespace test_uFrm_Gerar_DIRF2014
