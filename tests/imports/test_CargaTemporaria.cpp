// The staging-table reload: the bank fields laid out of DADOS_BANCARIOS, the
// plan the clerk confirms (codes named after their first row, employees and
// period rows set aside), and the write in one transaction while the working
// period is held.
#include <gtest/gtest.h>

#include "imports/CargaTemporaria.h"
#include "payroll/ExecucaoFolha.h"
#include "support/fixtures/FolhaDatabase.h"

namespace test_CargaTemporaria {
namespace {

using carga_temporaria::DadosBancarios;

// The separators are dropped and the digits cut by position: four for the agency, three for the
// operation, the last one for the check digit and what lies between for the account. Agency and
// account are then filled with zeros on the left to 5 and 12 digits. "43217650" gives 4321, 765,
// an empty account that becomes twelve zeros, and 0. A short text uses its last digit twice: "ag.
// 12" yields agency 00012 and check digit 2. With no digits at all, the operation and the check
// digit stay empty.
TEST(DadosBancarios, DigitsLaidIntoAgencyOperationAccountAndCheckDigit) {
    struct Caso {
        const char* texto;
        DadosBancarios esperado;
    } casos[] = {
        {"4321-765-00054321-9", {"04321", "765", "000000054321", "9"}},
        {" 0001.013.1234-5 ", {"00001", "013", "000000001234", "5"}},
        {"4321 765 123456789012 3", {"04321", "765", "123456789012", "3"}},
        {"", {"00000", "", "000000000000", ""}},
        {"ag. 12", {"00012", "", "000000000000", "2"}},
        {"43217650", {"04321", "765", "000000000000", "0"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(carga_temporaria::LeDadosBancarios(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
}

// One staging row as the tests write it. A null pointer or an invalid date goes in as SQL NULL,
// while "" and blanks are stored as text, so the two can be told apart.
struct Linha {
    // Becomes the employee code, filled to eight digits: 3 turns into 00000003. The plan accepts 1
    // to 99.999.999, the most that eight digits hold. It also settles which row counts as the
    // first one for a repeated code.
    qint64 ord;
    const char* nome;
    const char* idcargo;
    const char* cargo;
    const char* idlocacao;
    const char* orgao;
    const char* idcentro;
    const char* centro;
    QDate admissao;
    const char* cpf;
    const char* bancarios;
    const char* pis;
};

// A default-constructed Value stands for NULL. Passing the null pointer on to fromUtf8 would give
// an empty string instead and blur the difference between a missing field and a blank one.
db::Value T(const char* s) { return s ? db::Value(QString::fromUtf8(s)) : db::Value(); }

// Each test starts from an open period 03/2019 and a few old registry rows. It fills the staging
// table, asks Planeja for a plan and hands that plan to Grava. Between the two calls a test may
// change the database, which is how the checks made at writing time are reached.
class CargaTemporaria : public ::testing::Test {
protected:
    void SetUp() override {
        // The tables are emptied first because the tests compare whole tables and exact deleted
        // counts; a row left by the fixture would alter both.
        for (const char* t : {"CARGOS", "CENTROS", "LOCACOES", "SERVIDORES", "MENSAL", "PARAMETROS", "IMPORTANDO_SERVIDORES"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        exec("INSERT INTO PARAMETROS (MES, ANO, SITUACAO) VALUES ('03', '2019', 'ABERTA')");
        // These old rows are the "apagados" of the confirmation text: one job, two centres, no
        // location and one employee. Adding a row here changes the expected messages of several
        // tests.
        exec("INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0009', 'ANTIGO')");
        exec("INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0009', 'ANTIGO')");
        exec("INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0008', 'ANTIGO')");
        exec("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR) VALUES ('00000099', 'ANTIGO')");
        // The working period already holds employee 3's row, and 99's rows stay too.
        exec("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, IDCARGO, SITUACAO) VALUES ('00000003', '03', '2019', '0009', 'ATIVO')");
        // Employee 99 is in no staging list, so this row shows that the load adds to the working
        // period without clearing it, even when the employee's own registry row is wiped.
        exec("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, IDCARGO, SITUACAO) VALUES ('00000099', '03', '2019', '0009', 'ATIVO')");
    }
    void exec(const QString& sql, const std::vector<db::Value>& v = {}) { db_.connection().execute(sql, v); }
    void exec(const char* sql) { exec(QString::fromUtf8(sql)); }
    // LOCACAO and MAT get the fixed markers 'NÃO LIDA' and 77. The location's name is expected
    // from ORGAO and the employee's code from ORD, so a load that read either marker column would
    // show up in the compared rows.
    void staging(const std::vector<Linha>& linhas) {
        for (const Linha& l : linhas)
            exec(QStringLiteral("INSERT INTO IMPORTANDO_SERVIDORES (ORD, NOME, IDCARGO, CARGO, IDLOCACAO, ORGAO, IDCENTRO,"
                                " CENTRO, D_ADMISSAO, CPF, DADOS_BANCARIOS, NIT_PIS_PASEP, LOCACAO, MAT)"
                                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'NÃO LIDA', 77)"),
                 {l.ord, T(l.nome), T(l.idcargo), T(l.cargo), T(l.idlocacao), T(l.orgao), T(l.idcentro), T(l.centro),
                  l.admissao.isValid() ? db::Value(l.admissao) : db::Value(), T(l.cpf), T(l.bancarios), T(l.pis)});
    }
    // Gives one string per row with the columns joined by '|'. A NULL column shows as nothing
    // between two bars, so these comparisons do not tell NULL from an empty text.
    QStringList linhas(const char* sql) { return fixtures::linhas(db_.connection(), QString::fromUtf8(sql)); }
    // Snapshot of the five tables the load writes, compared before and after a refusal. The
    // staging table is not in it, and from MENSAL it takes just the key and the job, so a change
    // to another column of a period row would pass unnoticed.
    QStringList tudo() {
        return linhas("SELECT IDCARGO, CARGO FROM CARGOS ORDER BY 1") + linhas("SELECT IDCENTRO, CENTRO FROM CENTROS ORDER BY 1") +
               linhas("SELECT IDLOCACAO, LOCACAO FROM LOCACOES ORDER BY 1") +
               linhas("SELECT IDSERVIDOR, SERVIDOR FROM SERVIDORES ORDER BY 1") +
               linhas("SELECT IDSERVIDOR, MES, ANO, IDCARGO FROM MENSAL ORDER BY 1");
    }

    // Names the same period as the PARAMETROS row of SetUp. The unit code and its CNPJ keep their
    // defaults here; the test about the default unit fills them in a copy.
    const carga_temporaria::Contexto contexto_{QStringLiteral("03"), QStringLiteral("2019"), true};
    fixtures::FolhaDatabase db_;
};

// Each row has a part to play. ANA is complete. BIA repeats ANA's job, location and centre under
// other names, with the centre written '0001' where ANA has '1'. CAIO already has a row in the
// period. DORA's ORD has nine digits, too many for an employee code. EVA's account has 13 digits,
// one more than the column takes.
const std::vector<Linha> kLinhas{
    {11, "ANA", "0001", "PROFESSOR", "0010", "ESCOLA A", "1", "EDUCAÇÃO", QDate(2019, 2, 1), "123.456.789-01",
     "4321-765-00054321-9", "123.45678.90-1"},
    {12, "BIA", "0001", "PROFESSORA", "0010", "ESCOLA B", "0001", "OUTRO", QDate(), nullptr, nullptr, nullptr},
    {3, "CAIO", "0002", "VIGIA", "0020", "SEDE", "0002", "SAÚDE", QDate(2010, 5, 3), "987.654.321-00", "1111-001-1-2",
     "98765432100"},
    {123456789, "DORA", "0003", "MOTORISTA", "0030", "GARAGEM", "0003", "OBRAS", QDate(), nullptr, nullptr, nullptr},
    {14, "EVA", "0001", "X", "0010", "X", "0001", "X", QDate(), nullptr, "1234-567-1234567890123-4", nullptr},
};

// Rows set aside do not stop the load. DORA is refused as an employee, yet her job, centre and
// location still enter the registries. CAIO is written as an employee while his existing period
// row is kept.
TEST_F(CargaTemporaria, RegistriesRebuiltEmployeesWrittenWithTheirPeriodRows) {
    staging(kLinhas);
    const carga_temporaria::Plano p = carga_temporaria::Planeja(db_.connection(), contexto_);
    // Of five staging rows three give employees, and two of those give period rows, since 00000003
    // already has one. The three lines set aside are EVA, DORA and CAIO's period row. EVA comes
    // before DORA although she was inserted later, because the rows are taken by ORD, 14 before
    // 123456789.
    EXPECT_EQ(p.confirmacao(contexto_), QStringLiteral(
        "CARGOS: 3 copiados, 1 apagados;\rCENTROS: 3 copiados, 2 apagados;\rLOCACOES: 3 copiados, 0 apagados;\r"
        "SERVIDORES: 3 copiados, 1 apagados;\rMENSAL 03/2019: 2 copiados, 0 apagados;\r3 linhas não copiadas: "
        "SERVIDORES (Erro no servidor : 00000014, ORD 14: conta bancária com mais de 12 dígitos em DADOS_BANCARIOS), "
        "SERVIDORES (Erro no servidor : 123456789, ORD 123456789: o código deve ir de 1 a 99.999.999), "
        "MENSAL 03/2019 00000003 (já existe; mantida como estava)\r\rConfirma?"));
    // The write receives the very plan the message was built from, so what lands can be held
    // against what was announced.
    const carga_temporaria::Resultado r = carga_temporaria::Grava(db_.connection(), p, contexto_);
    ASSERT_EQ(r.desfecho, carga_temporaria::Desfecho::Concluido) << r.mensagem.toStdString();
    // A code keeps the name of its first staging row; the centre key is the period rows' four digits.
    EXPECT_EQ(linhas("SELECT IDCARGO, CARGO FROM CARGOS ORDER BY 1"),
              (QStringList{"0001|PROFESSOR", "0002|VIGIA", "0003|MOTORISTA"}));
    EXPECT_EQ(linhas("SELECT IDCENTRO, CENTRO FROM CENTROS ORDER BY 1"),
              (QStringList{"0001|EDUCAÇÃO", "0002|SAÚDE", "0003|OBRAS"}));
    EXPECT_EQ(linhas("SELECT IDLOCACAO, LOCACAO FROM LOCACOES ORDER BY 1"),
              (QStringList{"0010|ESCOLA A", "0020|SEDE", "0030|GARAGEM"}));
    // CAIO's "1111-001-1-2" becomes 01111, 001, 000000000001 and 2, and his unmasked PIS comes out
    // as 987.65432.10.0. BIA has no bank data: her agency and account are all zeros, her operation
    // and check digit empty. The bank code, the agency digit and HOLERITE are the same constants
    // for all three.
    EXPECT_EQ(linhas("SELECT IDSERVIDOR, SERVIDOR, D_ADMISSAO, CPF, IDBANCO, BANCO_AGENCIA, BANCO_AGENCIA_DIGITO,"
                     " BANCO_OPERACAO, BANCO_CONTA, BANCO_CONTA_DIGITO, PISPASEP, HOLERITE FROM SERVIDORES ORDER BY 1"),
              (QStringList{"00000003|CAIO|2010-05-03|987.654.321-00|00237|01111|0|001|000000000001|2|987.65432.10.0|S",
                           "00000011|ANA|2019-02-01|123.456.789-01|00237|04321|0|765|000000054321|9|123.45678.90.1|S",
                           "00000012|BIA|||00237|00000|0||000000000000|||S"}));
    // Rows 3 and 99 keep job 0009 and their unfilled columns, although the staging table gives
    // CAIO job 0002. The two new rows carry the staging codes at four digits, plus the fixed
    // flags, zero totals and TRABALHANDO that a fresh period row starts with.
    EXPECT_EQ(linhas("SELECT IDSERVIDOR, MES, ANO, IDCARGO, IDLOCACAO, IDCENTRO, SITUACAO, DESCONTA_IRRF, DESCONTA_INSS,"
                     " DESCONTA_RPPS, PREVIDENCIA, LANCA_ANUENIO, LANCA_TRIENIO, LANCA_QUINQUENIO, LANCA_DECENIO,"
                     " LANCA_SALARIO, LANCA_FUNCAO, FGTS, N_BRUTO, N_DESCONTOS, N_LIQUIDO, N_FALTAS, I_DIASMATERNIDADE,"
                     " N_VLRMATERNIDADE, TIPOBENEFICIO, SITUACAOFUNCIONAL, DECIMO_ANIV FROM MENSAL ORDER BY 1"),
              (QStringList{"00000003|03|2019|0009|||ATIVO||||||||||||||||||||",
                           "00000011|03|2019|0001|0010|0001||N|N|N|2|N|N|N|N|N|N|N|0.00|0.00|0.00|0.00|0|0.00||TRABALHANDO|S",
                           "00000012|03|2019|0001|0010|0001||N|N|N|2|N|N|N|N|N|N|N|0.00|0.00|0.00|0.00|0|0.00||TRABALHANDO|S",
                           "00000099|03|2019|0009|||ATIVO||||||||||||||||||||"}));
}

// SetUp has already emptied the staging table and nothing is added. Without this refusal an empty
// table would wipe the registries and put nothing back.
TEST_F(CargaTemporaria, AnEmptyStagingTableIsRefusedWithNothingChanged) {
    const QStringList antes = tudo();
    const carga_temporaria::Plano p = carga_temporaria::Planeja(db_.connection(), contexto_);
    EXPECT_TRUE(p.vazia);
    // Grava is called on the empty plan on purpose: the refusal has to hold in the write itself
    // and not depend on the caller looking at p.vazia.
    const carga_temporaria::Resultado r = carga_temporaria::Grava(db_.connection(), p, contexto_);
    EXPECT_EQ(r.desfecho, carga_temporaria::Desfecho::Vazia);
    EXPECT_EQ(r.mensagem, "Atenção, a tabela IMPORTANDO_SERVIDORES está vazia; nada foi alterado.");
    EXPECT_EQ(tudo(), antes);
}

// One plan is tried twice: first while another connection holds the period, then after a period
// row appeared that the plan knew nothing about. Each refusal has its own outcome, EmUso and
// Alterado.
TEST_F(CargaTemporaria, AHeldPeriodOrARefusedRowLeavesEverythingAsItWas) {
    staging(kLinhas);
    const QStringList antes = tudo();
    const carga_temporaria::Plano p = carga_temporaria::Planeja(db_.connection(), contexto_);
    {
        // Another station runs the payroll of the period.
        auto outra = db_.attachAnother();
        // The lock lives as long as this transaction, which ends with the block. If it were still
        // held at the second Grava, the answer would be EmUso and the check for changed rows would
        // not be reached.
        db::Transaction trava(*outra, {.wait = false});
        ASSERT_TRUE(folha::TravaPeriodo(trava, "03", "2019"));
        const carga_temporaria::Resultado r = carga_temporaria::Grava(db_.connection(), p, contexto_);
        EXPECT_EQ(r.desfecho, carga_temporaria::Desfecho::EmUso);
        // The wording comes from the payroll module, so a clerk reads the same text whichever of
        // the two operations finds the period taken.
        EXPECT_EQ(r.mensagem, folha::MensagemFolhaEmUso("03", "2019"));
        EXPECT_EQ(tudo(), antes);
    }
    // A period row written elsewhere after the plan: refused before anything is written, nothing lands.
    exec("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, IDCARGO) VALUES ('00000012', '03', '2019', '0007')");
    // Taken after the other station's insert, so that row is part of what must remain. The earlier
    // snapshot would differ by exactly that row.
    const QStringList depois = tudo();
    // The plan still counts on adding a period row for 00000012, BIA's code. That row now exists
    // with job 0007, so writing the plan as confirmed would collide with it or replace it.
    const carga_temporaria::Resultado r = carga_temporaria::Grava(db_.connection(), p, contexto_);
    EXPECT_EQ(r.desfecho, carga_temporaria::Desfecho::Alterado);
    EXPECT_EQ(r.mensagem, "Atenção, procedimento cancelado! As folhas de 03/2019 foram alteradas em outra estação depois"
                          " da conferência da importação; importe novamente. Nada foi alterado.");
    EXPECT_EQ(tudo(), depois);
}

// What the clerk confirmed no longer holds once another station changed the
// staging rows or a registry the load replaces: refused, nothing written;
// planned again, the load goes through.
TEST_F(CargaTemporaria, ATableChangedAfterTheConfirmationRefusesTheLoad) {
    struct Caso {
        const char* mudanca;
        const char* alterados;
    };
    // One change of each kind: an update to the staging rows, an insert into a registry and a
    // delete from another. The message must begin by naming the table concerned, which tells the
    // clerk where to look.
    const Caso casos[] = {
        {"UPDATE IMPORTANDO_SERVIDORES SET NOME = 'ANA MARIA' WHERE ORD = 11", "As linhas de IMPORTANDO_SERVIDORES foram alteradas"},
        {"INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0077', 'NOVO')", "Os cargos foram alterados"},
        {"DELETE FROM SERVIDORES WHERE IDSERVIDOR = '00000099'", "Os servidores foram alterados"},
    };
    // Staged once for all the cases, so the changes pile up: the second case plans with ANA MARIA
    // already in place, and the third with job 0077 as well.
    staging(kLinhas);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mudanca);
        // A fresh plan per case takes in the earlier changes, leaving the one made just below as
        // the sole difference that Grava can find.
        const carga_temporaria::Plano p = carga_temporaria::Planeja(db_.connection(), contexto_);
        exec(c.mudanca);
        // Read after the change, because the other station's edit must survive the refusal too.
        const QStringList antes = tudo();
        const carga_temporaria::Resultado r = carga_temporaria::Grava(db_.connection(), p, contexto_);
        EXPECT_EQ(r.desfecho, carga_temporaria::Desfecho::Alterado);
        EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Atenção, procedimento cancelado! ") + QString::fromUtf8(c.alterados)))
            << r.mensagem.toStdString();
        EXPECT_EQ(tudo(), antes);
    }
    // Planning again over the changed tables gives a plan that matches them. The earlier refusals
    // therefore left behind nothing, such as a held period, that would block a later load.
    const carga_temporaria::Resultado r =
        carga_temporaria::Grava(db_.connection(), carga_temporaria::Planeja(db_.connection(), contexto_), contexto_);
    EXPECT_EQ(r.desfecho, carga_temporaria::Desfecho::Concluido) << r.mensagem.toStdString();
}

// A staging row without a cost centre or a location would leave its employee
// in no group of the per-unit files; a control character in a text would
// split the records of every bank file and return. The whole load is refused,
// naming the staging row and its column, before the clerk is asked.
TEST_F(CargaTemporaria, ARowWithoutCentreOrLocationOrWithAControlCharacterRefusesTheLoad) {
    // A row with nothing wrong, staged ahead of each bad one. Since the tables must stay as they
    // were, it shows that one bad row holds back the good ones, unlike the rows that are merely
    // set aside in the first test.
    const Linha boa{21, "ANA", "0001", "PROFESSOR", "0010", "ESCOLA", "0001", "EDUCAÇÃO", QDate(), "1", nullptr, nullptr};
    // Each case spoils a single field of the row with ORD 22, so the reason can come from that
    // column alone. In the job code the literal is split after \x01 because a hexadecimal escape
    // takes in all the hex digits that follow; joined, "\x011" would be the one character U+0011.
    const struct {
        const char* caso;
        Linha linha;
        const char* motivo;
    } casos[] = {
        {"centro nulo", {22, "BIA", "0001", "P", "0010", "E", nullptr, "C", QDate(), nullptr, nullptr, nullptr},
         "coluna IDCENTRO: centro de custo vazio."},
        {"centro em branco", {22, "BIA", "0001", "P", "0010", "E", "  ", "C", QDate(), nullptr, nullptr, nullptr},
         "coluna IDCENTRO: centro de custo vazio."},
        {"locação nula", {22, "BIA", "0001", "P", nullptr, "E", "0001", "C", QDate(), nullptr, nullptr, nullptr},
         "coluna IDLOCACAO: locação vazia."},
        {"quebra de linha no nome", {22, "ANA\nLIMA", "0001", "P", "0010", "E", "0001", "C", QDate(), nullptr, nullptr, nullptr},
         "coluna NOME: o caractere de controle U+000A (quebra de linha) não é aceito."},
        {"tabulação no cargo", {22, "BIA", "0001", "PROF\tESSOR", "0010", "E", "0001", "C", QDate(), nullptr, nullptr, nullptr},
         "coluna CARGO: o caractere de controle U+0009 (tabulação) não é aceito."},
        {"retorno de carro no centro", {22, "BIA", "0001", "P", "0010", "E", "0001", "SA\rUDE", QDate(), nullptr, nullptr, nullptr},
         "coluna CENTRO: o caractere de controle U+000D (retorno de carro) não é aceito."},
        {"tabulação na locação", {22, "BIA", "0001", "P", "0010", "ESC\tOLA", "0001", "C", QDate(), nullptr, nullptr, nullptr},
         "coluna ORGAO: o caractere de controle U+0009 (tabulação) não é aceito."},
        {"controle no código do cargo", {22, "BIA", "0\x01" "1", "P", "0010", "E", "0001", "C", QDate(), nullptr, nullptr, nullptr},
         "coluna IDCARGO: o caractere de controle U+0001 não é aceito."},
        {"tabulação no CPF", {22, "BIA", "0001", "P", "0010", "E", "0001", "C", QDate(), "123\t456", nullptr, nullptr},
         "coluna CPF: o caractere de controle U+0009 (tabulação) não é aceito."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A refused load leaves the staging rows where they are, so the previous case's rows must
        // go before the next pair is inserted.
        exec("DELETE FROM IMPORTANDO_SERVIDORES");
        staging({boa, c.linha});
        const QStringList antes = tudo();
        const carga_temporaria::Plano p = carga_temporaria::Planeja(db_.connection(), contexto_);
        // The refusal is already in the plan, so the caller can show it without asking for
        // confirmation. The row is named both by its future employee code, 00000022, and by its
        // ORD, 22.
        EXPECT_EQ(p.recusa, QStringLiteral("Atenção, procedimento cancelado! A tabela IMPORTANDO_SERVIDORES tem linhas que "
                                           "não podem ser importadas; nada foi alterado.\rErro no servidor : 00000022, ORD "
                                           "22, ") + QString::fromUtf8(c.motivo));
        // A caller that ignores the refusal and goes on to write gets the same text back, and the
        // registries stay untouched.
        const carga_temporaria::Resultado r = carga_temporaria::Grava(db_.connection(), p, contexto_);
        EXPECT_EQ(r.desfecho, carga_temporaria::Desfecho::Recusado);
        EXPECT_EQ(r.mensagem, p.recusa);
        EXPECT_EQ(tudo(), antes);
    }
}

// Locations are kept as the registry keeps them, four digits ('12' and '0012'
// are one location), and the rebuilt centres belong to the organisation's own
// unit, as a new centre typed in the registry does.
TEST_F(CargaTemporaria, LocationsFilledToFourDigitsAndCentresTakeTheDefaultUnit) {
    // '12' and '0012' both become 0012 and keep the name of ORD 31, ESCOLA DOZE. '7  ' loses its
    // trailing blanks before it is filled to 0007; filling first would count the blanks as part of
    // the code.
    staging({{31, "ANA", "0001", "P", "12", "ESCOLA DOZE", "1", "EDUCAÇÃO", QDate(), nullptr, nullptr, nullptr},
             {32, "BIA", "0001", "P", "0012", "OUTRO NOME", "0002", "SAÚDE", QDate(), nullptr, nullptr, nullptr},
             {33, "CAIO", "0001", "P", "7  ", "SEDE", "0002", "SAÚDE", QDate(), nullptr, nullptr, nullptr}});
    // The same context goes to both Planeja and Grava, so the plan and the write work with the
    // same unit.
    carga_temporaria::Contexto c = contexto_;
    c.codigoUA = QStringLiteral("0007");
    c.cnpjUA = QStringLiteral("12.345.678/0001-90");
    const carga_temporaria::Plano p = carga_temporaria::Planeja(db_.connection(), c);
    ASSERT_TRUE(p.recusa.isEmpty()) << p.recusa.toStdString();
    const carga_temporaria::Resultado r = carga_temporaria::Grava(db_.connection(), p, c);
    ASSERT_EQ(r.desfecho, carga_temporaria::Desfecho::Concluido) << r.mensagem.toStdString();
    EXPECT_EQ(linhas("SELECT IDLOCACAO, LOCACAO FROM LOCACOES ORDER BY 1"),
              (QStringList{"0007|SEDE", "0012|ESCOLA DOZE"}));
    // The period rows must carry the filled codes as well. With a raw '12' or '7  ' they would
    // name locations that the rebuilt registry does not have.
    EXPECT_EQ(linhas("SELECT IDSERVIDOR, IDLOCACAO, IDCENTRO FROM MENSAL WHERE IDSERVIDOR BETWEEN '00000031' AND"
                     " '00000033' ORDER BY 1"),
              (QStringList{"00000031|0012|0001", "00000032|0012|0002", "00000033|0007|0002"}));
    EXPECT_EQ(linhas("SELECT IDCENTRO, CENTRO, CODIGO_UA, CNPJ_UA FROM CENTROS ORDER BY 1"),
              (QStringList{"0001|EDUCAÇÃO|0007|12.345.678/0001-90", "0002|SAÚDE|0007|12.345.678/0001-90"}));
}

// The wipes of centres and locations keep a code that period rows (of any
// period), a location that stays or a group of centres still name and the
// table does not bring back; the clerk reads which before answering and again
// at the end. A code the table brings back is replaced by its row, and one
// nobody names goes. What is in use is read again where the load writes, so a
// code named after the confirmation stays too.
TEST_F(CargaTemporaria, TheWipeKeepsTheCodesStillInUse) {
    // The uses form a chain. A period row of 01/2019 keeps location 0004, and 0004 keeps centre
    // 0005 through its contract centre. Centre 0006 is named just by location 0007, which nobody
    // uses, so both go. What happens to the locations therefore has to be known before the centres
    // in use can be listed.
    for (const char* sql : {
             "UPDATE CENTROS SET CENTRO = 'EM FOLHA ANTIGA' WHERE IDCENTRO = '0009'",
             "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0001', 'NOME ANTIGO')",
             "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0002', 'NOMEADO DEPOIS')",
             "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0003', 'EM GRUPO')",
             "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0005', 'DE UMA LOCACAO QUE FICA')",
             "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0006', 'SO DE UMA LOCACAO QUE SAI')",
             "INSERT INTO GRUPOCENTROS (IDGRUPO, GRUPO) VALUES ('0001', 'GRUPO')",
             "INSERT INTO GCENTROS (IDGRUPO, IDCENTRO) VALUES ('0001', '0003')",
             "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO, IDCENTROCONTRATO) VALUES ('0004', 'EM FOLHA ANTIGA', '0005')",
             "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO, IDCENTRO) VALUES ('0007', 'SEM USO', '0006')",
             "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0010', 'NOME ANTIGO')",
             "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0030', 'NOMEADA DEPOIS')",
             // Rows of earlier periods: 0009 and 0004 are not in the table, 0001 and 0010 are.
             "INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, IDCENTRO, IDLOCACAO) VALUES ('00000099', '01', '2019', '0009', '0004')",
             "INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, IDCENTRO, IDLOCACAO) VALUES ('00000050', '02', '2019', '0001', '0010')",
         })
        exec(sql);
    // The single row brings back centre 0001 and location 0010. Both are named by period rows, yet
    // they count as deleted and copied rather than kept, and they take the new names.
    staging({{11, "ANA", "0001", "PROFESSOR", "0010", "ESCOLA A", "1", "EDUCAÇÃO", QDate(), nullptr, nullptr, nullptr}});
    const carga_temporaria::Plano p = carga_temporaria::Planeja(db_.connection(), contexto_);
    ASSERT_TRUE(p.recusa.isEmpty()) << p.recusa.toStdString();
    // The deleted counts leave out what stays: 0001, 0002, 0006, 0008 and 0007, 0010, 0030.
    EXPECT_EQ(p.confirmacao(contexto_), QStringLiteral(
        "CARGOS: 1 copiados, 1 apagados;\rCENTROS: 1 copiados, 4 apagados;\rLOCACOES: 1 copiados, 3 apagados;\r"
        "SERVIDORES: 1 copiados, 1 apagados;\rMENSAL 03/2019: 1 copiados, 0 apagados\r"
        "Mantidos por estarem em uso: centros de custo 0003, 0005, 0009; locações 0004\r\rConfirma?"));

    // Named by another station after the clerk read the plan.
    exec("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, IDCENTRO, IDLOCACAO) VALUES ('00000051', '02', '2019', '0002', '0030')");
    // The plan is still accepted although MENSAL changed, because the new row belongs to 02/2019
    // and not to the working period. It only widens the set of codes to keep, which now includes
    // centre 0002 and location 0030.
    const carga_temporaria::Resultado r = carga_temporaria::Grava(db_.connection(), p, contexto_);
    ASSERT_EQ(r.desfecho, carga_temporaria::Desfecho::Concluido) << r.mensagem.toStdString();
    EXPECT_EQ(linhas("SELECT IDCENTRO, CENTRO FROM CENTROS ORDER BY 1"),
              (QStringList{"0001|EDUCAÇÃO", "0002|NOMEADO DEPOIS", "0003|EM GRUPO", "0005|DE UMA LOCACAO QUE FICA",
                           "0009|EM FOLHA ANTIGA"}));
    EXPECT_EQ(linhas("SELECT IDLOCACAO, LOCACAO, IDCENTROCONTRATO FROM LOCACOES ORDER BY 1"),
              (QStringList{"0004|EM FOLHA ANTIGA|0005", "0010|ESCOLA A|", "0030|NOMEADA DEPOIS|"}));
    // Built from the result and not from the plan, so it lists 0002 and 0030, which the
    // confirmation had counted among the deleted.
    EXPECT_EQ(carga_temporaria::MensagemFinal(r),
              QStringLiteral("Importação concluída: 1 servidores.\r"
                             "Mantidos por estarem em uso: centros de custo 0002, 0003, 0005, 0009; locações 0004, 0030"));
}

}  // namespace
}  // namespace test_CargaTemporaria
