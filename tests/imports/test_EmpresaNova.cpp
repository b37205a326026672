// A new organisation from another system's database, and the emptying alone:
// what goes, what comes, what is set aside, and the constants it writes.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>

#include "imports/EmpresaNova.h"
#include "imports/Migracao.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/FontesMigracao.h"

namespace test_EmpresaNova {
namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

// Tables that hang on an employee. They have no counterpart among the copied data, so they must
// end up empty both when the organisation is only emptied and when another one is loaded over it.
const QStringList kDoServidor = {L("FINANCEIRO"),       L("DEPENDENTES"),      L("SUSTADO"), L("MATERNIDADE"),
                                 L("GRUPOSSERVIDORES"), L("RUBRI_CONSIGNADOS"), L("USUARIOS_CENTROS")};

// The unit a new centre of the registry takes, in the profile.
const migracao::UnidadePadrao kUnidade{L("0003"), L("12.345.678/0001-95")};

// The destination starts as a populated payroll. A test plans with or without a source file,
// inspects the plan, then runs it with Executa and reads the tables back.
class EmpresaNova : public ::testing::Test {
protected:
    // The order matters: the payroll comes first because USUARIOS_CENTROS is filled from its
    // centres, and the last call gives rows to the tables still empty. Without rows everywhere, a
    // table that the plan forgot would look correctly emptied.
    void SetUp() override {
        fixtures::FolhaOpcoes o;
        o.servidores = 4;
        o.dependentes = o.afastamentos = true;
        fixtures::PreencheFolha(destino_.connection(), o);
        destino_.connection().execute(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO) VALUES ('777', 'ANTIGO', 'D')"));
        destino_.connection().execute(
            L("INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) SELECT '0001', IDCENTRO FROM CENTROS"));
        fixtures::PreencheTabelasVazias(destino_.connection());
    }
    db::Connection& destino() { return destino_.connection(); }
    // Each call creates a new numbered file in the temporary folder and returns its path, so a
    // test can alter its source without touching another's.
    QString outro(const fixtures::OutroSistemaOpcoes& o = {}) {
        const QString f = pasta_.filePath(QStringLiteral("OUTRO%1.FDB").arg(++n_));
        fixtures::CriaBancoOutroSistema(f, o);
        return f;
    }
    // An empty path leaves the source transaction null, which asks for the emptying alone. The
    // source connection is declared before its transaction so that the transaction is destroyed
    // first. Both are gone when the plan is returned, so Executa, which receives just the
    // destination, has to find what it writes in the plan.
    migracao::Plano planeja(const QString& arquivo) {
        std::unique_ptr<db::Connection> origem;
        std::unique_ptr<db::Transaction> to;
        if (!arquivo.isEmpty()) {
            origem = db::Connection::attach(fixtures::parametrosTeste(arquivo));
            to = std::make_unique<db::Transaction>(*origem);
        }
        db::Transaction td(destino());
        return migracao::PlanejaEmpresaNova(to.get(), td, fixtures::CodigosDoSistema(), kUnidade);
    }
    qint64 conta(const QString& tabela) {
        db::Transaction t(destino());
        return migracao::ContaLinhas(t, tabela);
    }
    QStringList linhas(const char* sql) { return fixtures::linhas(destino(), L(sql)); }

    QTemporaryDir pasta_;
    int n_ = 0;
    fixtures::FolhaDatabase destino_;
};

// Counts are taken before planning, so the announced deletions can be checked against real rows.
// Each count must also be above zero, or an emptied table would prove nothing. Users are outside
// the operation and keep their number.
TEST_F(EmpresaNova, ZerarEmptiesTheEightStepsAndTheEmployeeKeyedTablesKeepingSystemEvents) {
    std::map<QString, qint64> antes;
    for (const QString& t : kDoServidor) antes[t] = conta(t);
    const qint64 usuarios = conta(L("USUARIOS"));
    const migracao::Plano plano = planeja({});
    ASSERT_TRUE(plano.ok());
    for (const migracao::TabelaPlano& t : plano.tabelas) EXPECT_FALSE(t.copia) << t.tabela.toStdString();
    for (const QString& t : kDoServidor) {
        ASSERT_NE(plano.procura(t), nullptr) << t.toStdString();
        EXPECT_EQ(plano.procura(t)->apagadas, antes[t]) << t.toStdString();
        EXPECT_GT(antes[t], 0) << t.toStdString();
    }
    const QString m = migracao::MensagemConfirmacao(plano);
    // PARAMETROS holds the working period, and with no source nothing refills it, hence the
    // warning before the clerk agrees.
    EXPECT_TRUE(m.contains(L("Atenção: a tabela PARAMETROS fica vazia"))) << m.toStdString();
    EXPECT_FALSE(m.contains(L("copiados")));

    ASSERT_TRUE(migracao::Executa(destino(), plano).ok);
    for (const char* t : {"FUNCOES", "CENTROS", "CARGOS", "PARAMETROS", "LOCACOES", "SERVIDORES", "MENSAL"})
        EXPECT_EQ(conta(L(t)), 0) << t;
    EXPECT_EQ(migracao::MensagemEmpresaNovaConcluida(plano), L("Importação concluida!"));
    for (const QString& t : kDoServidor) EXPECT_EQ(conta(t), 0) << t.toStdString();
    QStringList eventos = linhas("SELECT IDEVENTO FROM EVENTOS ORDER BY 1");
    QStringList esperados = fixtures::CodigosDoSistema();
    // The query returns the codes in order, so the expected list is sorted to match. Equality
    // covers both sides: the system events stay, and 777 from SetUp does not survive unless it is
    // one of them.
    esperados.sort();
    EXPECT_EQ(eventos, esperados);
    EXPECT_EQ(conta(L("USUARIOS")), usuarios);
}

TEST_F(EmpresaNova, TheFullLoadNumbersTheStaffAndWritesTheirPeriodOfJanuary2018) {
    const QString fonte = outro();
    const migracao::Plano plano = planeja(fonte);
    ASSERT_TRUE(plano.ok());
    EXPECT_EQ(plano.procura(L("SERVIDORES"))->copiadas, 6);
    EXPECT_EQ(plano.procura(L("FINANCEIRO"))->apagadas, conta(L("FINANCEIRO")));
    // Neighbouring steps with the same label are folded into one. A label that came back later
    // would be listed twice and fail the comparison, so this checks the order of the steps as well
    // as their names.
    QStringList rotulos;
    for (size_t i = 0; i < plano.escrita.passos.size(); ++i) {
        const QString r = plano.tabelaDoPasso(int(i))->rotulo;
        if (rotulos.isEmpty() || rotulos.back() != r) rotulos << r;
    }
    EXPECT_EQ(rotulos, migracao::RotulosEmpresaNova());
    EXPECT_EQ(migracao::RotulosEmpresaNova(),
              (QStringList{L("F U N Ç Õ E S"), L("C E N T R O S  D E  C U S T O"), L("E V E N T O S"), L("C A R G O S"),
                           L("P A R Â M E T R O S"), L("L O C A Ç Õ E S"), L("S E R V I D O R E S"), L("M E N S A L")}));
    ASSERT_TRUE(migracao::Executa(destino(), plano).ok);

    EXPECT_EQ(linhas("SELECT IDCARGO, CARGO FROM CARGOS ORDER BY 1"),
              (QStringList{L("C0|CARGO 0 DO OUTRO SISTEMA"), L("C1|CARGO 1 DO OUTRO SISTEMA"),
                           L("C2|CARGO 2 DO OUTRO SISTEMA")}));
    EXPECT_EQ(linhas("SELECT IDLOCACAO, LOCACAO FROM LOCACOES ORDER BY 1"),
              (QStringList{L("L0|LOTAÇÃO 0"), L("L1|LOTAÇÃO 1")}));
    // Keys follow MATRICULA order, not the order the rows were stored in.
    const QStringList s = linhas("SELECT IDSERVIDOR, SERVIDOR, PISPASEP, D_NASCIMENTO, BANCO_AGENCIA_DIGITO, HOLERITE,"
                                 " IDVINCULO, IDESCOLARIDADE, CATEGORIA_SEFIP, SEXO, ESTADOCIVIL, REGIME"
                                 " FROM SERVIDORES ORDER BY 1");
    // An assertion that stops the test, because the lines below index up to s[5].
    ASSERT_EQ(s.size(), 6);
    EXPECT_EQ(s[0], L("00000001|SERVIDOR 1|123.45678.90.1|1980-02-02|0|S|2|7|12 - DEMAIS AGENTE PÚBLICO|M|S|01"));
    EXPECT_TRUE(s[5].startsWith(L("00000006|SERVIDOR 6|")));
    EXPECT_EQ(linhas("SELECT IDSERVIDOR, MES, ANO, IDCARGO, IDLOCACAO, IDCENTRO, SITUACAO FROM MENSAL"
                     " WHERE IDSERVIDOR IN ('00000001', '00000002') ORDER BY 1"),
              (QStringList{L("00000001|01|2018|C1|L1|0001|ATIVO"), L("00000002|01|2018|C2|L0|0001|ATIVO")}));
    EXPECT_EQ(conta(L("MENSAL")), 6);
    // The centre every period row names is registered, in the default unit, and the closing message says so.
    EXPECT_EQ(linhas("SELECT IDCENTRO, CENTRO, CODIGO_UA, CNPJ_UA FROM CENTROS"),
              QStringList{L("0001|CENTRO DE CUSTO GERAL|0003|12.345.678/0001-95")});
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM MENSAL M WHERE NOT EXISTS (SELECT 1 FROM CENTROS C WHERE C.IDCENTRO ="
                     " M.IDCENTRO)"),
              QStringList{L("0")});
    EXPECT_EQ(migracao::MensagemEmpresaNovaConcluida(plano),
              L("Importação concluida! O centro de custo 0001 (CENTRO DE CUSTO GERAL) foi cadastrado na unidade "
                "padrão, e as folhas de 01/2018 dos servidores importados estão nele."));
    // The period is fixed at 01/2018. The information month is the one before it, which crosses
    // the year and gives 12/2017, while the SEFIP month stays at 01/2018.
    EXPECT_EQ(linhas("SELECT MES, ANO, DESCRICAO, MES_INFORMACAO, ANO_INFORMACAO, MES_SEFIP, ANO_SEFIP, SITUACAO,"
                     " D_SITUACAO, MENSAGEM, MENSAGEM_ANIVERSARIO FROM PARAMETROS"),
              QStringList{L("01|2018|FOLHA JANEIRO/2018|12|2017|01|2018|ABERTA|2018-01-01|BOM TRABALHO!|"
                            "FELIZ ANIVERSÁRIO E MUITAS FELICIDADES!")});
    for (const QString& t : kDoServidor) EXPECT_EQ(conta(t), 0) << t.toStdString();
    EXPECT_EQ(conta(L("EVENTOS")), fixtures::CodigosDoSistema().size());
}

// The name too long for its column belongs to the third employee, MATRICULA 121. He is set aside
// once in SERVIDORES and again in MENSAL, hence the two lines in the message. An empty
// organisation record in the source still has to produce the one PARAMETROS row.
TEST_F(EmpresaNova, AnEmptyOrganisationStillGivesThePeriodAndALongNameIsSetAside) {
    fixtures::OutroSistemaOpcoes o;
    o.orgaoVazio = true;
    o.nomeLongo = true;
    const migracao::Plano plano = planeja(outro(o));
    ASSERT_TRUE(plano.ok());
    const migracao::TabelaPlano* s = plano.procura(L("SERVIDORES"));
    ASSERT_EQ(s->separadas.size(), 1u);
    EXPECT_EQ(s->separadas[0].chave, L("MATRICULA 121 (00000003)"));
    EXPECT_TRUE(s->separadas[0].motivo.contains(L("SERVIDOR"))) << s->separadas[0].motivo.toStdString();
    ASSERT_EQ(plano.procura(L("MENSAL"))->separadas.size(), 1u);
    const QString m = migracao::MensagemConfirmacao(plano);
    EXPECT_TRUE(m.contains(L("2 linhas não copiadas: SERVIDORES MATRICULA 121 (00000003) ("))) << m.toStdString();

    ASSERT_TRUE(migracao::Executa(destino(), plano).ok);
    // Every source row takes its number, the one set aside too.
    EXPECT_EQ(linhas("SELECT IDSERVIDOR FROM SERVIDORES ORDER BY 1"),
              (QStringList{L("00000001"), L("00000002"), L("00000004"), L("00000005"), L("00000006")}));
    EXPECT_EQ(linhas("SELECT IDSERVIDOR FROM MENSAL ORDER BY 1"),
              (QStringList{L("00000001"), L("00000002"), L("00000004"), L("00000005"), L("00000006")}));
    EXPECT_EQ(conta(L("PARAMETROS")), 1);
}

// A tab or a line break in a name of the other system is left out with its
// reason; the other rows are copied, and an employee left out has no period row.
TEST_F(EmpresaNova, ARowWithAControlCharacterIsLeftOutWithItsReason) {
    const QString fonte = outro();
    {
        // The edits go through a connection of their own, closed at the end of the block, before
        // planeja opens the file again.
        auto c = db::Connection::attach(fixtures::parametrosTeste(fonte));
        c->execute(L("UPDATE CARGOS SET DESCRICAO = ? WHERE CODCARGO = 'C0'"), {L("CARGO\t0")});
        c->execute(L("UPDATE LOTACOES SET DESCRICAO = ? WHERE CODLOTACAO = 'L1'"), {L("LOTAÇÃO\n1")});
        c->execute(L("UPDATE SERVIDORES SET NOME = ? WHERE MATRICULA = 114"), {L("SERVIDOR\n2")});
        c->execute(L("UPDATE SERVIDORES SET NOMEMAE = ? WHERE MATRICULA = 128"), {L("MÃE\t4")});
    }
    const migracao::Plano plano = planeja(fonte);
    ASSERT_TRUE(plano.ok());
    // Each case pairs the reasons listed in the plan with the keys found in the table after the
    // load, so a row that was reported but still written, or dropped without a reason, fails.
    const struct {
        const char* tabela;
        QStringList separadas;
        const char* sql;
        QStringList gravadas;
    } casos[] = {
        {"CARGOS", {L("C0: um caractere de controle (U+0009) no nome do cargo.")},
         "SELECT IDCARGO FROM CARGOS ORDER BY 1", {L("C1"), L("C2")}},
        {"LOCACOES", {L("L1: um caractere de controle (U+000A) no nome da locação.")},
         "SELECT IDLOCACAO FROM LOCACOES ORDER BY 1", {L("L0")}},
        {"SERVIDORES",
         {L("MATRICULA 114 (00000002): um caractere de controle (U+000A) no nome."),
          L("MATRICULA 128 (00000004): um caractere de controle (U+0009) no nome da mãe.")},
         "SELECT IDSERVIDOR FROM SERVIDORES ORDER BY 1",
         {L("00000001"), L("00000003"), L("00000005"), L("00000006")}},
        {"MENSAL",
         {L("MATRICULA 114 (00000002): o servidor não foi copiado."),
          L("MATRICULA 128 (00000004): o servidor não foi copiado.")},
         "SELECT IDSERVIDOR FROM MENSAL ORDER BY 1",
         {L("00000001"), L("00000003"), L("00000005"), L("00000006")}},
    };
    ASSERT_TRUE(migracao::Executa(destino(), plano).ok);
    for (const auto& c : casos) {
        QStringList separadas;
        for (const carga::Recusa& r : plano.procura(L(c.tabela))->separadas) separadas << r.chave + L(": ") + r.motivo;
        EXPECT_EQ(separadas, c.separadas) << c.tabela;
        EXPECT_EQ(linhas(c.sql), c.gravadas) << c.tabela;
    }
    // Six lines: one job, one location, two employees and the period rows of those same two.
    EXPECT_TRUE(migracao::MensagemConfirmacao(plano).contains(
        L("6 linhas não copiadas: CARGOS C0 (um caractere de controle (U+0009) no nome do cargo), ")));
}

// The missing table is found while planning: the plan carries the reason and has no steps. The
// count is compared afterwards to show that planning alone deletes nothing in the destination.
TEST_F(EmpresaNova, ASourceWithoutTheStaffTableRefusesBeforeAnything) {
    const QString fonte = outro();
    {
        auto c = db::Connection::attach(fixtures::parametrosTeste(fonte));
        c->execute(L("DROP TABLE SERVIDORES"));
    }
    const qint64 servidores = conta(L("SERVIDORES"));
    const migracao::Plano plano = planeja(fonte);
    ASSERT_FALSE(plano.ok());
    EXPECT_EQ(plano.impedimento->motivo, L("O banco de origem não tem a tabela SERVIDORES."));
    EXPECT_TRUE(plano.escrita.passos.empty());
    EXPECT_EQ(conta(L("SERVIDORES")), servidores);
}

// The count of digits decides. "123.45678.90-1" has eleven and is masked afresh, whatever its
// punctuation; "123.45678.90-12" has twelve and comes back as it was, separators included.
TEST(MascaraPIS, ElevenDigitsAreMaskedAnythingElseStays) {
    const struct {
        const char* entrada;
        const char* saida;
    } casos[] = {
        {"12345678901", "123.45678.90.1"},
        {" 12345678901 ", "123.45678.90.1"},
        {"123.45678.90-1", "123.45678.90.1"},
        {"1234", "1234"},
        {"123456789012", "123456789012"},
        {"123.45678.90-12", "123.45678.90-12"},
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(migracao::MascaraPIS(L(c.entrada)), L(c.saida)) << c.entrada;
}

}  // namespace
}  // namespace test_EmpresaNova
