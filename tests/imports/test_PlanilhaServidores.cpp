// The employee sheet loaded into a payroll database: the cells as the load
// stores them (numbers, documents, bank fields, postcodes, dates, salaries),
// the first row naming a job, centre or location giving its name, the files
// refused whole with every table as it was (bad cells, control characters,
// documents with letters, no data row), the working period's guards, an
// employee held by another station, a second load of the same period and a
// database refusal at the last insert.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/schema/Schema.h"
#include "imports/PlanilhaServidores.h"
#include "payroll/ExecucaoFolha.h"
#include "platform/text/CsvSheet.h"
#include "platform/text/PlanilhaCsv.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Planilhas.h"

namespace test_PlanilhaServidores {
namespace {

using fixtures::LinhaFuncionario;
using fixtures::LinhaPlanilha;

QString L(const char* s) { return QString::fromUtf8(s); }

const planilhas::ContextoServidores kContexto{L("01"), L("2019"), L("RECIFE"), L("PE"), false, L("Z")};

class PlanilhaServidores : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::FolhaOpcoes o;
        o.servidores = 3;
        fixtures::PreencheFolha(db_.connection(), o);
        // The period rows name the centre and location the sheets below bring
        // back, so a wipe keeps nothing unless a case says otherwise.
        db_.connection().execute(L("UPDATE MENSAL SET IDCENTRO = '0001', IDLOCACAO = '0001'"));
    }
    db::Connection& conn() { return db_.connection(); }
    QStringList linhas(const char* sql) { return fixtures::linhas(conn(), L(sql)); }
    // Every table the load writes or keeps, to show a refused load changed nothing.
    QStringList estado() {
        QStringList s;
        for (const char* t : {"SERVIDORES", "MENSAL", "CARGOS", "PCCS", "CLASSES", "REFERENCIAS", "CENTROS", "LOCACOES"})
            s += linhas(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(QString::fromLatin1(t)).toUtf8().constData());
        return s;
    }
    planilhas::PlanoServidores planeja(const std::vector<LinhaPlanilha>& rows,
                                       const planilhas::ContextoServidores& ctx = kContexto) {
        return planilhas::PlanejaServidores(CsvSheet::parse(fixtures::TextoPlanilha(rows)), ctx, L("funcionarios.csv"));
    }
    planilhas::ResultadoServidores carrega(const std::vector<LinhaPlanilha>& rows,
                                           const planilhas::ContextoServidores& ctx = kContexto) {
        const planilhas::PlanoServidores p = planeja(rows, ctx);
        EXPECT_TRUE(p.ok()) << p.mensagem.toStdString();
        plano_ = p;
        return planilhas::GravaServidores(conn(), ctx, p, {});
    }

    fixtures::FolhaDatabase db_;
    planilhas::PlanoServidores plano_;
};

LinhaPlanilha com(LinhaPlanilha l, std::initializer_list<std::pair<const char*, const char*>> celulas) {
    for (const auto& [coluna, texto] : celulas) l[L(coluna)] = L(texto);
    return l;
}

TEST_F(PlanilhaServidores, CellsAreStoredAsDecided) {
    const std::vector<LinhaPlanilha> rows{
        com(LinhaFuncionario(123, 7), {{"A", "123.456.789-09"}, {"AI", "54321"}, {"AJ", "12345X"}, {"AK", ""},
                                       {"M", ""}, {"N", ""}, {"L", ""}, {"BT", "3.100,00"}, {"Z", "50.000-100"},
                                       {"C", "José Conceição"}}),
        com(LinhaFuncionario(45, 7), {{"A", "12345678909"}, {"AU", "OUTRO NOME"}, {"BT", "9,99"}, {"AI", ""},
                                      {"Z", "57000"}, {"D", "31/02/1980"}}),
        com(LinhaFuncionario(7, 2), {{"A", "1234567890"}, {"BT", "250000"}, {"Z", ""}}),
    };
    const planilhas::ResultadoServidores r = carrega(rows);
    ASSERT_EQ(r.desfecho, planilhas::Desfecho::Concluido) << r.mensagem.toStdString();
    EXPECT_EQ(r.apagados.servidores, 3);
    EXPECT_EQ(linhas("SELECT IDSERVIDOR, SERVIDOR, CPF, PISPASEP, TITULO, TITULOZONA, IDBANCO, BANCO_AGENCIA,"
                     " BANCO_AGENCIA_DIGITO, BANCO_CONTA, BANCO_CONTA_DIGITO, BANCO_OPERACAO, CEP, D_NASCIMENTO,"
                     " CIDADE, NATURALIDADEUF, RAIS, IDESCOLARIDADE, CARTEIRA_PROFISSIONAL FROM SERVIDORES ORDER BY 1"),
              (QStringList{
                  L("00000007|SERVIDOR 7|012.345.678-90|012.34567.89.0|00000000123456789012|0012|00001|01234|5|"
                    "000000098765|4|001||1980-03-15|RECIFE|PE|S|1|0001234"),
                  L("00000045|SERVIDOR 45|123.456.789-09|012.34567.89.0|00000000123456789012|0012|00001|||"
                    "000000098765|4|001|||RECIFE|PE|S|1|0001234"),
                  L("00000123|Jose Conceicao|123.456.789-09|000.00000.00.0|00000000000000000000|0000|00001|05432|1|"
                    "000000012345|X|000|50.000-100|1980-03-15|RECIFE|PE|S|1|0001234"),
              }));
    // The first row naming job 0007 gives it its name and salary.
    EXPECT_EQ(linhas("SELECT IDCARGO, CARGO FROM CARGOS ORDER BY 1"),
              (QStringList{L("0002|CARGO 2"), L("0007|CARGO 7")}));
    EXPECT_EQ(linhas("SELECT IDPCCS, PCCS FROM PCCS ORDER BY 1"), (QStringList{L("0002|CARGO 2"), L("0007|CARGO 7")}));
    EXPECT_EQ(linhas("SELECT IDPCCS, IDCLASSE, CLASSE, I_ANO_INICIAL, I_ANO_FINAL FROM CLASSES WHERE IDPCCS IN"
                     " ('0002', '0007') ORDER BY 1"),
              (QStringList{L("0002|0002|CARGO 2|0|35"), L("0007|0007|CARGO 7|0|35")}));
    EXPECT_EQ(linhas("SELECT IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR, D_DATA FROM REFERENCIAS WHERE IDPCCS IN"
                     " ('0002', '0007') ORDER BY 1"),
              (QStringList{L("0002|0002|0001|2500.00|2019-01-01"), L("0007|0007|0001|3100.00|2019-01-01")}));
    EXPECT_EQ(linhas("SELECT IDCENTRO, CENTRO FROM CENTROS"), QStringList{L("0001|CENTRO 1")});
    EXPECT_EQ(linhas("SELECT IDLOCACAO, LOCACAO FROM LOCACOES"), QStringList{L("0001|LOCACAO 1")});
    EXPECT_EQ(linhas("SELECT IDSERVIDOR, MES, ANO, SITUACAO, IDCARGO, IDPCCS, IDCENTRO, IDLOCACAO, DESCONTA_INSS,"
                     " PREVIDENCIA, LANCA_SALARIO, FGTS, N_BRUTO, I_DIASMATERNIDADE, SITUACAOFUNCIONAL, DECIMO_ANIV"
                     " FROM MENSAL WHERE IDSERVIDOR IN ('00000007', '00000045', '00000123') ORDER BY 1"),
              (QStringList{L("00000007|01|2019||0002|0002|0001|0001|N|2|S|N|0.00|0|TRABALHANDO|N"),
                           L("00000045|01|2019||0007|0007|0001|0001|N|2|S|N|0.00|0|TRABALHANDO|N"),
                           L("00000123|01|2019||0007|0007|0001|0001|N|2|S|N|0.00|0|TRABALHANDO|N")}));
    // The postcode of five digits and the date that names no day were left empty, and said so.
    EXPECT_EQ(planilhas::MensagemFinal(plano_, r),
              L("Importação concluída: 3 servidores.\rCampos que ficaram vazios:\r"
                "Linha 3, coluna D: data '31/02/1980' não é válida (dia/mês/ano). D_NASCIMENTO ficou vazio.\r"
                "Linha 3, coluna Z: CEP '57000' não tem 8 dígitos; ficou vazio."));
}

TEST_F(PlanilhaServidores, WithoutAPostcodeColumnTheCepStaysEmpty) {
    planilhas::ContextoServidores ctx = kContexto;
    ctx.colunaCep.clear();
    const planilhas::ResultadoServidores r = carrega({com(LinhaFuncionario(31), {{"Z", "50000100"}})}, ctx);
    ASSERT_EQ(r.desfecho, planilhas::Desfecho::Concluido) << r.mensagem.toStdString();
    EXPECT_EQ(linhas("SELECT IDSERVIDOR, CEP FROM SERVIDORES"), QStringList{L("00000031|")});
    EXPECT_EQ(planilhas::MensagemFinal(plano_, r), QString());   // a clean load says nothing
    ctx.colunaCep = L("1A");
    EXPECT_EQ(planeja({LinhaFuncionario(1)}, ctx).mensagem,
              L("Atenção, procedimento cancelado! A coluna do CEP em clientes.ini ([importacao] ColunaCEP) não é uma "
                "coluna da planilha: '1A'. Nada foi alterado."));
}

TEST_F(PlanilhaServidores, RefusedCellsNameLineAndColumnAndChangeNothing) {
    const QStringList antes = estado();
    const planilhas::PlanoServidores p = planeja({
        com(LinhaFuncionario(1), {{"C", QString(101, u'A').toUtf8().constData()}}),
        com(LinhaFuncionario(2), {{"BT", "abc"}}),
        LinhaFuncionario(1),
        com(LinhaFuncionario(3), {{"A", "123456789012"}, {"AS", "12345"}}),
    });
    ASSERT_FALSE(p.ok());
    EXPECT_EQ(p.mensagem,
              L("Atenção, procedimento cancelado! O arquivo funcionarios.csv tem linhas que não podem ser importadas; "
                "nada foi alterado.\r"
                "Linha 2, coluna C: '") + QString(100, u'A') + QChar(0x2026) + L("' tem 101 caracteres; a coluna comporta 100.\r"
                "Linha 3, coluna BT: valor 'abc' não é um número.\r"
                "Linha 4, coluna B: matrícula 00000001 repete a da linha 2.\r"
                "Linha 5, coluna A: CPF '123456789012' tem mais de 11 dígitos.\r"
                "Linha 5, coluna AS: '12345' tem 5 caracteres; a coluna comporta 4."));
    const planilhas::ResultadoServidores r = planilhas::GravaServidores(conn(), kContexto, p, {});
    EXPECT_EQ(r.desfecho, planilhas::Desfecho::Recusado);
    EXPECT_EQ(estado(), antes);
}

// The message a file gets, from the reader (a NUL) or from the load.
QString recusaDoArquivo(const QByteArray& bytes) {
    const PlanilhaCsv p = LePlanilhaCsv(bytes, L("funcionarios.csv"));
    if (!p.ok()) return p.mensagem;
    return planilhas::PlanejaServidores(p.folha, kContexto, L("funcionarios.csv")).mensagem;
}

// A tab, a NUL or a line break (a quoted cell's CR LF, LF or lone CR) inside a
// text cell would split a payee's record in every bank file: refused, naming
// line and column, and nothing written.
TEST_F(PlanilhaServidores, AControlCharacterInATextCellIsRefusedByLineAndColumn) {
    const QStringList antes = estado();
    const char* colunas[] = {"C", "F", "P", "S", "U", "W", "AU", "BK", "BS", "A", "L", "AJ"};
    const struct {
        const char* nome;
        QString caractere;
    } controles[] = {{"CR LF", L("\r\n")}, {"LF", L("\n")}, {"CR", L("\r")}, {"tab", L("\t")}, {"NUL", QString(QChar(0))}};
    for (const char* coluna : colunas) {
        for (const auto& c : controles) {
            SCOPED_TRACE(std::string(coluna) + " " + c.nome);
            LinhaPlanilha l = LinhaFuncionario(5);
            l[L(coluna)] = L("1") + c.caractere + L("2");
            const QString m = recusaDoArquivo(fixtures::TextoPlanilha({LinhaFuncionario(4), l}));
            EXPECT_TRUE(m.contains(L("Linha 3, coluna %1: o caractere de controle U+00").arg(L(coluna)))) << m.toStdString();
        }
    }
    // The plan refused writes nothing.
    LinhaPlanilha l = LinhaFuncionario(5);
    l[L("C")] = L("ANA\nLIMA");
    const planilhas::PlanoServidores p = planeja({l});
    EXPECT_EQ(p.mensagem, L("Atenção, procedimento cancelado! O arquivo funcionarios.csv tem linhas que não podem ser "
                            "importadas; nada foi alterado.\rLinha 2, coluna C: o caractere de controle U+000A (quebra "
                            "de linha) não é aceito."));
    EXPECT_EQ(planilhas::GravaServidores(conn(), kContexto, p, {}).desfecho, planilhas::Desfecho::Recusado);
    EXPECT_EQ(estado(), antes);
}

// A CPF or PIS/PASEP with a letter is not the document it claims; its digits
// alone would make someone else's ("12A.456.789-0X" gave 001.245.678-90).
// Any other separator a spreadsheet or a scan leaves is dropped, and a
// refused character is named by its code, a look-alike one included.
TEST_F(PlanilhaServidores, DocumentsWithALetterAreRefusedAndOtherSeparatorsDropped) {
    const struct {
        const char* coluna;
        const char* celula;
        const char* resultado;   // the stored document, or the refusal
    } casos[] = {
        {"A", "12A.456.789-0X", "CPF '12A.456.789-0X' tem o caractere “A” (U+0041), que não é dígito."},
        {"A", "123.456.789-0X", "CPF '123.456.789-0X' tem o caractere “X” (U+0058), que não é dígito."},
        {"L", "PIS 123.45678.90-1", "PIS/PASEP 'PIS 123.45678.90-1' tem o caractere “P” (U+0050), que não é dígito."},
        // A letter O for a zero, a superscript two: each reads as a digit and is none.
        {"A", "123.456.789-O9", "CPF '123.456.789-O9' tem o caractere “O” (U+004F), que não é dígito."},
        {"A", "123.456.789-0\xC2\xB2", "CPF '123.456.789-0\xC2\xB2' tem o caractere “\xC2\xB2” (U+00B2), que não é dígito."},
        {"A", "123.456.789-09", "123.456.789-09"},
        {"A", "123 456 789/09", "123.456.789-09"},
        {"L", "123.45678.90-1", "123.45678.90.1"},
        // Non-breaking spaces, an en dash, a comma, an underscore.
        {"A", "111\xC2\xA0" "222\xC2\xA0" "333\xC2\xA0" "44", "111.222.333-44"},
        {"A", "111.222.333\xE2\x80\x93" "44", "111.222.333-44"},
        {"A", "111,222,333-44", "111.222.333-44"},
        {"A", "111_222_333_44", "111.222.333-44"},
        {"L", "123\xC2\xA0" "45678\xE2\x80\x93" "90_1", "123.45678.90.1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.celula);
        LinhaPlanilha l = LinhaFuncionario(5);
        l[L(c.coluna)] = L(c.celula);
        const planilhas::PlanoServidores p = planeja({l});
        const QString resultado = L(c.resultado);
        if (resultado.contains(u' ')) {
            EXPECT_EQ(p.mensagem, planilhas::CabecalhoRecusa(L("funcionarios.csv")) +
                                      L("\rLinha 2, coluna %1: %2").arg(L(c.coluna), resultado));
            continue;
        }
        if (!p.ok()) {
            ADD_FAILURE() << p.mensagem.toStdString();
            continue;
        }
        const char* campo = *c.coluna == 'A' ? "CPF" : "PISPASEP";
        const auto i = std::find_if(p.colunasServidor.begin(), p.colunasServidor.end(),
                                    [campo](const char* n) { return std::string(n) == campo; });
        ASSERT_NE(i, p.colunasServidor.end());
        EXPECT_EQ(std::get<QString>(p.servidores.front().servidor[size_t(i - p.colunasServidor.begin())]), resultado);
    }
}

// An employee without a cost centre or a location would fall in no group of
// the per-unit files: the row is refused by line and column, nothing written.
TEST_F(PlanilhaServidores, AnEmptyCentreOrLocationIsRefusedByLineAndColumn) {
    const QStringList antes = estado();
    const struct {
        const char* centro;    // BJ
        const char* locacao;   // BR
        const char* motivos;
    } casos[] = {
        {"", "1", "Linha 3, coluna BJ: centro de custo vazio."},
        {"1", "", "Linha 3, coluna BR: locação vazia."},
        {"  ", "1", "Linha 3, coluna BJ: centro de custo vazio."},
        {"", " ", "Linha 3, coluna BJ: centro de custo vazio.\rLinha 3, coluna BR: locação vazia."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.motivos);
        const planilhas::PlanoServidores p =
            planeja({LinhaFuncionario(4), com(LinhaFuncionario(5), {{"BJ", c.centro}, {"BR", c.locacao}})});
        EXPECT_EQ(p.mensagem, planilhas::CabecalhoRecusa(L("funcionarios.csv")) + L("\r") + L(c.motivos));
        EXPECT_EQ(planilhas::GravaServidores(conn(), kContexto, p, {}).desfecho, planilhas::Desfecho::Recusado);
        EXPECT_EQ(estado(), antes);
    }
}

// A rebuilt centre belongs to the organisation's own unit, as a new centre
// typed in the registry does: without it, the per-unit returns leave its
// employees out.
TEST_F(PlanilhaServidores, RebuiltCentresTakeTheDefaultUnit) {
    planilhas::ContextoServidores ctx = kContexto;
    ctx.codigoUA = L("0007");
    ctx.cnpjUA = L("12.345.678/0001-90");
    const planilhas::ResultadoServidores r = carrega({LinhaFuncionario(4, 1, 1), LinhaFuncionario(5, 1, 2)}, ctx);
    ASSERT_EQ(r.desfecho, planilhas::Desfecho::Concluido) << r.mensagem.toStdString();
    EXPECT_EQ(linhas("SELECT IDCENTRO, CENTRO, CODIGO_UA, CNPJ_UA FROM CENTROS ORDER BY 1"),
              (QStringList{L("0001|CENTRO 1|0007|12.345.678/0001-90"), L("0002|CENTRO 2|0007|12.345.678/0001-90")}));
}

// Confirmed, a sheet without an employee would wipe every registry to load none.
TEST_F(PlanilhaServidores, ASheetWithNoDataRowIsRefusedBeforeTheQuestion) {
    const QString semLinhas =
        L("Atenção, procedimento cancelado! O arquivo funcionarios.csv não tem nenhuma linha de dados; nada foi alterado.");
    const QByteArray casos[] = {
        QByteArray(),
        fixtures::TextoPlanilha({}),
        QByteArray("CPF;MATRICULA;NOME\r\n;;\r\n  ; ;\r\n\r\n"),
    };
    for (const QByteArray& bytes : casos) EXPECT_EQ(recusaDoArquivo(bytes), semLinhas) << bytes.toStdString();
}

// Only a cell that holds text the load cannot read is named at the end: an
// empty date, or a postcode when no column is set for it, is no warning.
TEST_F(PlanilhaServidores, TheClosingMessageNamesTheDatesAndPostcodesThatDoNotRead) {
    planilhas::ContextoServidores semCep = kContexto;
    semCep.colunaCep.clear();
    const struct {
        const char* nome;
        const char* dataRg;
        const char* cep;
        const planilhas::ContextoServidores* contexto;
        const char* mensagem;
    } casos[] = {
        {"unreadable date and postcode", "32/01/2000", "5000-10", &kContexto,
         "Importação concluída: 1 servidores.\rCampos que ficaram vazios:\r"
         "Linha 2, coluna H: data '32/01/2000' não é válida (dia/mês/ano). D_RG ficou vazio.\r"
         "Linha 2, coluna Z: CEP '5000-10' não tem 8 dígitos; ficou vazio."},
        {"empty date and postcode", "", "", &kContexto, ""},
        {"empty date, no postcode column", "", "5000-10", &semCep, ""},
    };
    int matricula = 20;   // each case a new employee, so nothing kept is reported
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ++matricula;
        LinhaPlanilha l = LinhaFuncionario(matricula, matricula);   // and its own job: no class kept either
        l[L("H")] = L(c.dataRg);
        l[L("Z")] = L(c.cep);
        const planilhas::ResultadoServidores r = carrega({l}, *c.contexto);
        ASSERT_EQ(r.desfecho, planilhas::Desfecho::Concluido) << r.mensagem.toStdString();
        EXPECT_EQ(planilhas::MensagemFinal(plano_, r), L(c.mensagem));
    }
}

// Another station holding an employee: the wipe waits no longer than the
// load's wait, then the load is told by its kind and nothing changes.
TEST_F(PlanilhaServidores, AnEmployeeHeldByAnotherStationIsToldAsSuch) {
    const QStringList antes = estado();
    planilhas::ContextoServidores ctx = kContexto;
    ctx.esperaBloqueio = 1;
    const planilhas::PlanoServidores p = planeja({LinhaFuncionario(1)}, ctx);
    std::unique_ptr<db::Connection> outra = db_.attachAnother();
    db::Transaction t(*outra);
    {
        db::Statement s(t, L("UPDATE SERVIDORES SET SERVIDOR = 'NA OUTRA ESTACAO' WHERE IDSERVIDOR = '00000002'"));
        s.execute();
    }
    const planilhas::ResultadoServidores r = planilhas::GravaServidores(conn(), ctx, p, {});
    t.rollback();
    EXPECT_EQ(r.desfecho, planilhas::Desfecho::EmUso);
    EXPECT_TRUE(r.mensagem.startsWith(L("Atenção, procedimento cancelado! Nada foi gravado.\rLimpeza de SERVIDORES\r"
                                        "Motivo: registro em uso em outra estação.\rDetalhe: ")))
        << r.mensagem.toStdString();
    EXPECT_EQ(estado(), antes);
}

TEST_F(PlanilhaServidores, ASecondLoadKeepsThePeriodRowsClassesAndReferences) {
    ASSERT_EQ(carrega({LinhaFuncionario(11, 8, 1), LinhaFuncionario(12, 8, 1)}).desfecho, planilhas::Desfecho::Concluido);
    const planilhas::ResultadoServidores r =
        carrega({com(LinhaFuncionario(11, 8, 2), {{"C", "NOVO NOME"}, {"BT", "5.000,00"}, {"AU", "CARGO NOVO"}}),
                 LinhaFuncionario(19, 8, 2)});
    ASSERT_EQ(r.desfecho, planilhas::Desfecho::Concluido) << r.mensagem.toStdString();
    EXPECT_EQ(r.apagados.servidores, 2);
    EXPECT_EQ(linhas("SELECT IDSERVIDOR, SERVIDOR FROM SERVIDORES ORDER BY 1"),
              (QStringList{L("00000011|NOVO NOME"), L("00000019|SERVIDOR 19")}));
    // Employee 11's period row is the first load's (centre 0001); employee 12's stays too,
    // and so does the centre they name.
    EXPECT_EQ(linhas("SELECT IDSERVIDOR, IDCENTRO FROM MENSAL WHERE IDSERVIDOR IN ('00000011', '00000012',"
                     " '00000019') ORDER BY 1"),
              (QStringList{L("00000011|0001"), L("00000012|0001"), L("00000019|0002")}));
    EXPECT_EQ(linhas("SELECT CARGO FROM CARGOS"), QStringList{L("CARGO NOVO")});
    EXPECT_EQ(linhas("SELECT CLASSE FROM CLASSES WHERE IDPCCS = '0008'"), QStringList{L("CARGO 8")});
    EXPECT_EQ(linhas("SELECT N_VALOR FROM REFERENCIAS WHERE IDPCCS = '0008'"), QStringList{L("1008.00")});
    EXPECT_EQ(r.mensalMantidos, QStringList{L("00000011")});
    EXPECT_EQ(planilhas::MensagemFinal(plano_, r),
              L("Importação concluída: 2 servidores.\r"
                "1 servidor já tinha a linha da folha, que foi mantida: 00000011\r"
                "1 classe já existia e foi mantida: 0008\r"
                "1 referência já existia e foi mantida: 0008\r"
                "Mantidos por estarem em uso: centros de custo 0001"));
    planilhas::ResultadoServidores dois = r;
    dois.mensalMantidos << L("00000012");
    dois.classesMantidas << L("0009");
    dois.referenciasMantidas << L("0009");
    EXPECT_EQ(planilhas::MensagemFinal(plano_, dois),
              L("Importação concluída: 2 servidores.\r"
                "2 servidores já tinham a linha da folha, que foi mantida: 00000011, 00000012\r"
                "2 classes já existiam e foram mantidas: 0008, 0009\r"
                "2 referências já existiam e foram mantidas: 0008, 0009\r"
                "Mantidos por estarem em uso: centros de custo 0001"));
}

// A reference dated after the period is never read by its payroll: a load
// into a period before July 2019 dates the references it writes from the
// period's first day, so "Atualizar Folha" pays each employee of a new job
// the sheet's salary. From July 2019 on, the date stays 1 July 2019.
TEST_F(PlanilhaServidores, ReferencesAreDatedForThePayrollOfTheLoadedPeriod) {
    conn().execute(L("INSERT INTO PARAMETROS (MES, ANO, SITUACAO, MES_SEFIP, ANO_SEFIP) VALUES ('03', '2019', 'ABERTA',"
                     " '03', '2019')"));
    conn().execute(L("INSERT INTO PARAMETROS (MES, ANO, SITUACAO, MES_SEFIP, ANO_SEFIP) VALUES ('13', '2018', 'ABERTA',"
                     " '12', '2018')"));
    const struct {
        const char* mes;
        const char* ano;
        int cargo;          // a job new to each case
        const char* data;   // of its reference
    } casos[] = {{"03", "2019", 41, "2019-03-01"}, {"07", "2019", 42, "2019-07-01"}, {"11", "2019", 43, "2019-07-01"},
                 {"13", "2018", 44, "2018-12-01"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.mes) + "/" + c.ano);
        planilhas::ContextoServidores ctx = kContexto;
        ctx.mes = L(c.mes);
        ctx.ano = L(c.ano);
        const planilhas::ResultadoServidores r =
            carrega({LinhaFuncionario(51, c.cargo), LinhaFuncionario(52, c.cargo)}, ctx);
        ASSERT_EQ(r.desfecho, planilhas::Desfecho::Concluido) << r.mensagem.toStdString();
        EXPECT_EQ(fixtures::linhas(conn(), L("SELECT N_VALOR, D_DATA FROM REFERENCIAS WHERE IDPCCS = ?"),
                                   {QStringLiteral("%1").arg(c.cargo, 4, 10, QLatin1Char('0'))}),
                  QStringList{L("%1.00|%2").arg(1000 + c.cargo).arg(L(c.data))});
    }

    // The employees of the job new in 03/2019, calculated as "Atualizar Folha" does.
    ASSERT_EQ(carrega({LinhaFuncionario(51, 41), LinhaFuncionario(52, 41)},
                      {L("03"), L("2019"), L("RECIFE"), L("PE"), false, L("Z")})
                  .desfecho,
              planilhas::Desfecho::Concluido);
    folha::OpcoesFolha o;
    o.competencia = regras::Competencia(L("03"), L("2019"));
    o.tipo = folha::Processamento::Atualizar;
    o.esperaBloqueioSegundos = 1;
    for (const schema::SystemEvent& e : schema::systemEvents()) o.eventosSistema << QString::fromLatin1(e.code);
    const folha::RelatorioFolha f = folha::ExecutaFolha(conn(), o);
    ASSERT_EQ(f.desfecho, folha::Desfecho::Concluido) << f.mensagem.toStdString();
    EXPECT_EQ(linhas("SELECT IDSERVIDOR, N_VALOR FROM FINANCEIRO WHERE MES = '03' AND ANO = '2019' AND IDEVENTO = '101'"
                     " ORDER BY 1"),
              (QStringList{L("00000051|1041.00"), L("00000052|1041.00")}));
}

// Every database loaded before holds its sheet's references dated 1 July
// 2019. Loaded again into an earlier period, a job's reference keeps its
// value but is dated back to the period's first day, or that period's payroll
// would read no reference and pay 0,00; the confirmation says so before the
// clerk answers. A reference already dated up to the period's first day keeps
// its date.
TEST_F(PlanilhaServidores, AReferenceKeptFromALaterLoadIsDatedBackToTheLoadedPeriod) {
    for (const char* mes : {"03", "08"})
        conn().execute(L("INSERT INTO PARAMETROS (MES, ANO, SITUACAO, MES_SEFIP, ANO_SEFIP) VALUES ('%1', '2019',"
                         " 'ABERTA', '%1', '2019')").arg(L(mes)));
    planilhas::ContextoServidores agosto = kContexto, marco = kContexto;
    agosto.mes = L("08");
    marco.mes = L("03");
    const std::vector<LinhaPlanilha> funcionarios{LinhaFuncionario(51, 41), LinhaFuncionario(52, 41)};
    const auto referencia = [this] { return linhas("SELECT N_VALOR, D_DATA FROM REFERENCIAS WHERE IDPCCS = '0041'"); };
    const auto pergunta = [&](const planilhas::ContextoServidores& ctx) {
        const planilhas::PlanoServidores p = planeja(funcionarios, ctx);
        return planilhas::PerguntaServidores(planilhas::ContaCadastros(conn(), ctx, p), p, L("funcionarios.csv"));
    };

    ASSERT_EQ(carrega(funcionarios, agosto).desfecho, planilhas::Desfecho::Concluido);
    EXPECT_EQ(referencia(), QStringList{L("1041.00|2019-07-01")});

    const QString antesDeMarco = pergunta(marco);
    EXPECT_TRUE(antesDeMarco.contains(L("\rReferências que já existem, mantêm o valor e passam a valer desde "
                                        "01/03/2019, início da folha 03/2019: 0041 (1.041,00 desde 01/07/2019)\r")))
        << antesDeMarco.toStdString();
    EXPECT_FALSE(antesDeMarco.contains(L("Referências que já existem e mantêm o valor")))
        << antesDeMarco.toStdString();
    const planilhas::ResultadoServidores r = carrega(funcionarios, marco);
    ASSERT_EQ(r.desfecho, planilhas::Desfecho::Concluido) << r.mensagem.toStdString();
    EXPECT_EQ(r.referenciasMantidas, QStringList{L("0041")});
    EXPECT_EQ(referencia(), QStringList{L("1041.00|2019-03-01")});

    // March's payroll, as "Atualizar Folha" runs it, pays the sheet's salary.
    folha::OpcoesFolha o;
    o.competencia = regras::Competencia(L("03"), L("2019"));
    o.tipo = folha::Processamento::Atualizar;
    o.esperaBloqueioSegundos = 1;
    for (const schema::SystemEvent& e : schema::systemEvents()) o.eventosSistema << QString::fromLatin1(e.code);
    const folha::RelatorioFolha f = folha::ExecutaFolha(conn(), o);
    ASSERT_EQ(f.desfecho, folha::Desfecho::Concluido) << f.mensagem.toStdString();
    EXPECT_EQ(linhas("SELECT IDSERVIDOR, N_VALOR FROM FINANCEIRO WHERE MES = '03' AND ANO = '2019' AND IDEVENTO = '101'"
                     " ORDER BY 1"),
              (QStringList{L("00000051|1041.00"), L("00000052|1041.00")}));

    // Back in August the reference is read already: it keeps its date, and the question says only that it stays.
    const QString antesDeAgosto = pergunta(agosto);
    EXPECT_TRUE(antesDeAgosto.contains(L("\rReferências que já existem e mantêm o valor: 0041 (1.041,00 desde "
                                         "01/03/2019)\r")))
        << antesDeAgosto.toStdString();
    EXPECT_FALSE(antesDeAgosto.contains(L("passam a valer"))) << antesDeAgosto.toStdString();
    ASSERT_EQ(carrega(funcionarios, agosto).desfecho, planilhas::Desfecho::Concluido);
    EXPECT_EQ(referencia(), QStringList{L("1041.00|2019-03-01")});
}

// Before the clerk answers: what goes and comes, the jobs whose rows carry
// different salaries (the first row's is the one kept), the references that
// exist already and keep their value, and the centres and locations kept in use.
TEST_F(PlanilhaServidores, TheConfirmationNamesSalariesReferencesAndCodesKept) {
    conn().execute(L("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR, D_DATA) VALUES ('0008', '0008',"
                     " '0001', 1008, '2019-07-01')"));
    conn().execute(L("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR, D_DATA) VALUES ('0005', '0005',"
                     " '0001', 1400, '2018-12-01')"));
    conn().execute(L("UPDATE MENSAL SET IDCENTRO = '0003', IDLOCACAO = '0004' WHERE IDSERVIDOR = (SELECT MIN(IDSERVIDOR)"
                     " FROM MENSAL)"));
    const planilhas::PlanoServidores p = planeja({
        com(LinhaFuncionario(61, 5), {{"BT", "1.500,00"}}),   // line 2: job 0005 takes 1.500,00
        com(LinhaFuncionario(62, 5), {{"BT", "1.500,00"}}),
        com(LinhaFuncionario(63, 5), {{"BT", "1.800,00"}}),
        LinhaFuncionario(64, 8),
        com(LinhaFuncionario(65, 5), {{"BT", "1.750,50"}}),   // line 6
        com(LinhaFuncionario(66, 8), {{"BT", "9,99"}}),
    });
    ASSERT_TRUE(p.ok()) << p.mensagem.toStdString();
    const planilhas::Contagem c = planilhas::ContaCadastros(conn(), kContexto, p);
    EXPECT_EQ(planilhas::PerguntaServidores(c, p, L("funcionarios.csv")),
              L("Serão apagados 3 servidores, 6 cargos, 0 PCCS, 3 centros de custos e 3 locações (mantidos por "
                "estarem em uso: centros de custo 0003; locações 0004), e incluídos 6 servidores, 2 cargos, 1 centros "
                "de custos e 1 locações da planilha funcionarios.csv. As linhas de folha (Mensal e Financeiro) dos "
                "servidores apagados permanecem.\r"
                "Cargos com salários diferentes na planilha; fica o da primeira linha:\r"
                "0005 (linha 2: 1.500,00; linha 4: 1.800,00; linha 6: 1.750,50)\r"
                "0008 (linha 5: 1.008,00; linha 7: 9,99)\r"
                "Referências que já existem e mantêm o valor: 0005 (1.400,00 desde 01/12/2018)\r"
                "Referências que já existem, mantêm o valor e passam a valer desde 01/01/2019, início da folha "
                "01/2019: 0008 (1.008,00 desde 01/07/2019)\r"
                "Confirma a importação?"))
        << planilhas::PerguntaServidores(c, p, L("funcionarios.csv")).toStdString();
}

// The wipe of centres and locations keeps any code that period rows (of any
// period), a location that stays or a group of centres still name and the
// sheet does not bring back; a code the sheet brings back is replaced.
TEST_F(PlanilhaServidores, TheWipeKeepsTheCodesStillInUse) {
    for (const char* sql : {
             "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0009', 'EM FOLHA ANTIGA')",
             "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0005', 'SO DE UMA LOCACAO QUE SAI')",
             "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0007', 'EM GRUPO')",
             "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0008', 'SEM USO')",
             "INSERT INTO GRUPOCENTROS (IDGRUPO, GRUPO) VALUES ('0001', 'GRUPO')",
             "INSERT INTO GCENTROS (IDGRUPO, IDCENTRO) VALUES ('0001', '0007')",
             // 0004 stays (a period row names it) with its centre for commissioned staff, 0003.
             "UPDATE LOCACOES SET IDCENTROCOMISSAO = '0003' WHERE IDLOCACAO = '0004'",
             "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO, IDCENTRO) VALUES ('0006', 'SEM USO', '0005')",
             "INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, IDCENTRO, IDLOCACAO) VALUES ('00000099', '12', '2018', '0009',"
             " '0004')",
         })
        conn().execute(L(sql));
    const std::vector<LinhaPlanilha> rows{LinhaFuncionario(71)};   // centre and location 0001
    const planilhas::PlanoServidores p = planeja(rows);
    const planilhas::Contagem c = planilhas::ContaCadastros(conn(), kContexto, p);
    EXPECT_EQ(c.mantidos.frase(), L("mantidos por estarem em uso: centros de custo 0003, 0007, 0009; locações 0004"));
    EXPECT_EQ(c.centros, 5);   // 0001 (brought back), 0002, 0004, 0005, 0008
    EXPECT_EQ(c.locacoes, 4);  // 0001 (brought back), 0002, 0003, 0006
    EXPECT_TRUE(planilhas::PerguntaServidores(c, p, L("funcionarios.csv"))
                    .contains(L("5 centros de custos e 4 locações (mantidos por estarem em uso: centros de custo 0003, "
                                "0007, 0009; locações 0004), e incluídos")));
    const planilhas::ResultadoServidores r = carrega(rows);
    ASSERT_EQ(r.desfecho, planilhas::Desfecho::Concluido) << r.mensagem.toStdString();
    EXPECT_EQ(r.apagados.centros, 5);
    EXPECT_EQ(r.apagados.locacoes, 4);
    EXPECT_EQ(linhas("SELECT IDCENTRO, CENTRO FROM CENTROS ORDER BY 1"),
              (QStringList{L("0001|CENTRO 1"), L("0003|SECRETARIA DE SAÚDE"), L("0007|EM GRUPO"),
                           L("0009|EM FOLHA ANTIGA")}));
    EXPECT_EQ(linhas("SELECT IDLOCACAO, LOCACAO, IDCENTROCOMISSAO FROM LOCACOES ORDER BY 1"),
              (QStringList{L("0001|LOCACAO 1|"), L("0004|SECRETARIA DE OBRAS|0003")}));
    EXPECT_EQ(planilhas::MensagemFinal(plano_, r),
              L("Importação concluída: 1 servidores.\r"
                "Mantidos por estarem em uso: centros de custo 0003, 0007, 0009; locações 0004"));
}

TEST_F(PlanilhaServidores, ThePeriodMustBeOpenAndFree) {
    const planilhas::PlanoServidores p = planeja({LinhaFuncionario(1)});
    const QStringList antes = estado();
    // Held by another station's run.
    {
        std::unique_ptr<db::Connection> outra = db_.attachAnother();
        db::Transaction trava(*outra, {.wait = false});
        ASSERT_TRUE(planilhas::SeguraPeriodo(trava, L("01"), L("2019")).isEmpty());
        const planilhas::ResultadoServidores r = planilhas::GravaServidores(conn(), kContexto, p, {});
        EXPECT_EQ(r.desfecho, planilhas::Desfecho::Recusado);
        EXPECT_EQ(r.mensagem, L("Atenção, a folha 01/2019 está sendo processada em outra estação. Tente novamente "
                                "quando terminar."));
    }
    conn().execute(L("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = '01' AND ANO = '2019'"));
    EXPECT_EQ(planilhas::RecusaPeriodo(conn(), L("01"), L("2019")), L("Atenção, procedimento cancelado! Folha 01/2019 fechada."));
    EXPECT_EQ(planilhas::GravaServidores(conn(), kContexto, p, {}).desfecho, planilhas::Desfecho::Recusado);
    EXPECT_EQ(estado(), antes);
    // A period not registered yet may be loaded.
    planilhas::ContextoServidores novo = kContexto;
    novo.mes = L("05");
    EXPECT_TRUE(planilhas::RecusaPeriodo(conn(), novo.mes, novo.ano).isEmpty());
    EXPECT_EQ(planilhas::GravaServidores(conn(), novo, p, {}).desfecho, planilhas::Desfecho::Concluido);
    EXPECT_EQ(linhas("SELECT IDSERVIDOR, MES FROM MENSAL WHERE MES = '05'"), QStringList{L("00000001|05")});
}

TEST_F(PlanilhaServidores, ARefusalAtTheLastInsertRollsEverythingBack) {
    conn().execute(L("ALTER TABLE LOCACOES ADD CONSTRAINT CK_LOCACAO_TESTE CHECK (LOCACAO <> 'RECUSADA')"));
    const QStringList antes = estado();
    const planilhas::PlanoServidores p =
        planeja({LinhaFuncionario(1, 1, 1, 1), com(LinhaFuncionario(2, 1, 1, 2), {{"BS", "RECUSADA"}})});
    ASSERT_TRUE(p.ok());
    const planilhas::ResultadoServidores r = planilhas::GravaServidores(conn(), kContexto, p, {});
    EXPECT_EQ(r.desfecho, planilhas::Desfecho::Falha);
    EXPECT_TRUE(r.mensagem.startsWith(L("Atenção, procedimento cancelado! Nada foi gravado.\rLinha 3 da planilha\rMotivo: ")))
        << r.mensagem.toStdString();
    EXPECT_EQ(estado(), antes);
}

TEST_F(PlanilhaServidores, TheLabelIsToldEachFieldInTurn) {
    QStringList vistos;
    planilhas::PlanejaServidores(CsvSheet::parse(fixtures::TextoPlanilha({LinhaFuncionario(1)})), kContexto,
                                 L("funcionarios.csv"), [&vistos](int linha, const QString& campo) {
                                     EXPECT_EQ(linha, 2);
                                     vistos << campo;
                                 });
    EXPECT_EQ(vistos, planilhas::CamposServidor());
    EXPECT_EQ(vistos.first(), L("IDServidor"));
    EXPECT_EQ(vistos.last(), L("CEP"));
}

}  // namespace
}  // namespace test_PlanilhaServidores
