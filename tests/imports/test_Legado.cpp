// The registry imports from the previous payroll system, on a small database
// of that system: the mappings as tables of cases, what is set aside and why,
// and that a plan changes nothing until it is written, and a write that fails
// changes nothing at all.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "core/schema/Schema.h"
#include "imports/Legado.h"
#include "platform/text/Cp1252.h"
#include "registries/udmOrgaos.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/SistemaAnterior.h"
#include "support/fixtures/TestDatabase.h"

namespace test_Legado {
namespace {

using legado::Alvo;

// The literals hold accented letters in UTF-8, which a Latin-1 conversion would turn into two
// characters each.
QString u(const char* s) { return QString::fromUtf8(s); }

// The two mappings treat an unknown code differently: schooling falls back to "7 - Outros", while
// the bond gives an empty text. The digit in front of the text is the code that ends up in the
// employee's row, and it does not follow the source's order: "02" gives 2 but "03" gives 1.
TEST(LegadoMapeamentos, SchoolingAndBondKeepTheirCodeCharacter) {
    const struct {
        const char* nivelesc;
        const char* texto;
    } escolaridade[] = {
        {"00", "7 - Outros"}, {"01", "7 - Outros"}, {"", "7 - Outros"}, {"99", "7 - Outros"},
        {"02", "2 - Fundamental Incompleto"}, {"03", "1 - Fundamental Completo"}, {"04", "4 - Médio Incompleto"},
        {"05", "3 - Médio Completo"}, {"06", "6 - Superior Incompleto"}, {"07", "5 - Superior Completo"},
    };
    for (const auto& c : escolaridade) EXPECT_EQ(legado::TextoEscolaridade(u(c.nivelesc)), u(c.texto)) << c.nivelesc;
    const struct {
        const char* sitfun;
        const char* texto;
    } vinculo[] = {
        {"01", "1 - Efetivo"}, {"02", "2 - Comissionado"}, {"10", "3 - Contratado"}, {"15", "5 - Pensionista"},
        {"38", "4 - Aposentado"}, {"03", ""}, {"", ""},
    };
    for (const auto& c : vinculo) EXPECT_EQ(legado::TextoVinculo(u(c.sitfun)), u(c.texto)) << c.sitfun;
}

TEST(LegadoMapeamentos, KeysMasksAndBankFields) {
    // The code is trimmed and then filled with zeros on the left to four, so " 12 " gives "0012".
    // Empty or longer than four gives no key at all; nothing is cut to fit, since cutting could
    // make two codes meet.
    const struct {
        const char* codigo;
        const char* chave;   // nullptr: set aside
    } chaves[] = {{"001", "0001"}, {"7", "0007"}, {" 12 ", "0012"}, {"1234", "1234"}, {"12345", nullptr}, {"", nullptr}};
    for (const auto& c : chaves) {
        const std::optional<QString> k = legado::ChaveQuatro(u(c.codigo));
        if (c.chave) EXPECT_EQ(k, std::optional<QString>(u(c.chave))) << c.codigo;
        else EXPECT_FALSE(k.has_value()) << c.codigo;
    }

    const QString cpf = QStringLiteral("000.000.000-00");
    const QString pis = QStringLiteral("###.#####.##.#");
    // Existing punctuation is dropped, the digits are filled with zeros on the left to the mask's
    // eleven places and then laid over it: the ten digits 2345678909 become 023.456.789-09. Both 0
    // and # mark a digit's place.
    const struct {
        const char* texto;
        QString mascara;
        const char* esperado;   // nullptr: too many digits
    } mascaras[] = {
        {"12345678909", cpf, "123.456.789-09"}, {"123.456.789-09", cpf, "123.456.789-09"},
        {"2345678909", cpf, "023.456.789-09"},  {"", cpf, ""},
        {"123456789091", cpf, nullptr},         {"12345678901", pis, "123.45678.90.1"},
    };
    for (const auto& c : mascaras) {
        const std::optional<QString> m = legado::MascaraDigitos(u(c.texto), c.mascara);
        // An empty input gives an empty text, which is a value, while too many digits give no
        // value. The two results must stay distinct, hence the separate branch for a null
        // expectation.
        if (c.esperado) EXPECT_EQ(m, std::optional<QString>(u(c.esperado))) << c.texto;
        else EXPECT_FALSE(m.has_value()) << c.texto;
    }

    // The last character of the account is split off as its digit and the rest is fitted to eleven
    // places from the right: 1234567890123 gives digit 3, and 123456789012 loses its first figure
    // to become 23456789012. The agency keeps its last four figures and the bank is filled to
    // five; empty inputs become zeros.
    const struct {
        const char *codComp, *agencia, *conta, *idBanco, *agenciaFinal, *contaFinal, *digito;
    } bancos[] = {
        {"001", "54321", "1234567890123", "00001", "4321", "23456789012", "3"},
        {"", "", "", "00000", "0000", "00000000000", "0"},
        {"104", "1111", "99999", "00104", "1111", "00000009999", "9"},
    };
    for (const auto& c : bancos) {
        const legado::DadosBancarios b = legado::Banco(u(c.codComp), u(c.agencia), u(c.conta));
        EXPECT_EQ(b.idBanco, u(c.idBanco)) << c.codComp;
        EXPECT_EQ(b.agencia, u(c.agenciaFinal)) << c.agencia;
        EXPECT_EQ(b.conta, u(c.contaFinal)) << c.conta;
        EXPECT_EQ(b.digito, u(c.digito)) << c.conta;
    }
    // This date in the source counts as no date, so the result is invalid rather than a day in
    // 1899; an ordinary date passes unchanged.
    EXPECT_FALSE(legado::DataOrigem(QDate(1899, 12, 30)).isValid());
    EXPECT_EQ(legado::DataOrigem(QDate(1980, 5, 10)), QDate(1980, 5, 10));
}

// The first argument is the configured code and the second the typed one. A missing configuration
// is tested before the comparison; otherwise two empty texts would match and let the import
// through. An empty result means no refusal.
TEST(LegadoMapeamentos, GuardCode) {
    EXPECT_EQ(legado::RecusaCodigo("", "123"), legado::MensagemCodigoNaoConfigurado());
    EXPECT_EQ(legado::RecusaCodigo("", ""), legado::MensagemCodigoNaoConfigurado());
    EXPECT_EQ(legado::RecusaCodigo("123", "124"), u("Atenção, senha errada!"));
    EXPECT_EQ(legado::RecusaCodigo("123", ""), u("Atenção, senha errada!"));
    EXPECT_EQ(legado::RecusaCodigo("123", "123"), QString());
}

// The previous system's database beside a database with the program's whole structure.
class Legado : public ::testing::Test {
protected:
    // The source is created once and shared by all the tests of this fixture, so a test that
    // changes it must undo the change or work on a file of its own.
    static void SetUpTestSuite() {
        pasta_ = new QTemporaryDir;
        fixtures::CriaSistemaAnterior(pasta_->filePath("ANTERIOR.FDB"));
    }
    // Deleting the QTemporaryDir object removes the directory with the database in it. By now each
    // test's fixture, and with it its origem_ connection, has been destroyed.
    static void TearDownTestSuite() {
        delete pasta_;
        pasta_ = nullptr;
    }
    void SetUp() override {
        origem_ = db::Connection::attach(fixtures::parametrosTeste(pasta_->filePath("ANTERIOR.FDB")));
        // Neither job code exists in the source, so both count as deleted and neither may reappear
        // after the import.
        exec("INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0009', 'CARGO ANTIGO')");
        exec("INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0010', 'OUTRO CARGO ANTIGO')");
        // Code 00000001 also exists in the source and is replaced by it, while 00000077 does not
        // and disappears. Both count as deleted.
        exec("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR) VALUES ('00000001', 'NOME ANTIGO')");
        exec("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR) VALUES ('00000077', 'SERVIDOR QUE SAI')");
        // A period row of the employee who disappears: the import has to leave it in place and say
        // so in the confirmation.
        exec("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO) VALUES ('00000077', '01', '2019', 'ATIVO')");
        // Takes the number 001 of employee 00000002, who comes with the source, so the source's
        // own first dependant of that employee meets an occupied key.
        exec("INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE) VALUES ('00000002', '001', 'JÁ CADASTRADO')");
        exec("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO) VALUES ('500', 'EVENTO ANTIGO', 'C')");
    }
    void exec(const char* sql) { destino_.connection().execute(QString::fromUtf8(sql)); }
    QStringList rows(const char* sql) { return fixtures::linhas(destino_.connection(), QString::fromUtf8(sql)); }

    // The two values of the context go to the columns CODIGO_UA and CNPJ_UA of each imported cost
    // centre; planning writes neither.
    legado::Plano planeja(Alvo alvo) {
        legado::Contexto c;
        c.codigoUA = QStringLiteral("0007");
        c.cnpjOrgao = QStringLiteral("12.345.678/0001-95");
        return legado::Planeja(alvo, *origem_, destino_.connection(), c);
    }
    // Plans and writes in one go, for tests that look at the result, and returns the plan so they
    // can also check its counts and refusals. The check is an EXPECT because a fatal gtest
    // assertion cannot stand in a function that returns a value.
    legado::Plano importa(Alvo alvo) {
        legado::Plano p = planeja(alvo);
        const carga::ResultadoPlano r = legado::Grava(destino_.connection(), p);
        EXPECT_TRUE(r.ok) << r.mensagem().toStdString();
        return p;
    }
    static QStringList separadas(const legado::Plano& p) {
        QStringList s;
        for (const carga::Recusa& r : p.separadas) s << carga::TextoRecusa(r);
        return s;
    }
    // Every table an import writes or must leave alone.
    QStringList tudo() {
        // Each query is ordered, so two snapshots of unchanged tables compare equal. Only the
        // columns listed here are watched: a test that must notice a change in another column
        // needs that column added.
        QStringList t;
        for (const char* sql :
             {"SELECT IDCARGO, CARGO FROM CARGOS ORDER BY 1", "SELECT IDCENTRO, CENTRO FROM CENTROS ORDER BY 1",
              "SELECT IDLOCACAO, LOCACAO FROM LOCACOES ORDER BY 1", "SELECT IDEVENTO, EVENTO, TIPO FROM EVENTOS ORDER BY 1",
              "SELECT IDSERVIDOR, SERVIDOR, CPF FROM SERVIDORES ORDER BY 1",
              "SELECT IDSERVIDOR, IDDEPENDENTE, DEPENDENTE FROM DEPENDENTES ORDER BY 1, 2",
              "SELECT IDSERVIDOR, MES, ANO FROM MENSAL ORDER BY 1, 2, 3"})
            t << rows(sql);
        return t;
    }

    // Static because SetUpTestSuite runs before any fixture object exists.
    static inline QTemporaryDir* pasta_ = nullptr;
    fixtures::FolhaDatabase destino_;
    std::unique_ptr<db::Connection> origem_;
};

TEST_F(Legado, JobsKeyedByTheirCodeFilledToFour) {
    const legado::Plano p = importa(Alvo::Cargos);
    // The two are the old jobs from SetUp. Of the five source rows, the one with a five-character
    // code is set aside and four remain.
    EXPECT_EQ(p.apagar, 2);
    EXPECT_EQ(p.incluir, 4);
    EXPECT_EQ(separadas(p), QStringList{u("Registro 12345: código com mais de 4 caracteres.")});
    EXPECT_EQ(rows("SELECT IDCARGO, CARGO, DIGITADO FROM CARGOS ORDER BY IDCARGO"),
              (QStringList{u("0001|PROFESSOR|IMPORTADO PELO SISTEMA"), u("0002|AUXILIAR DE SERVIÇOS|IMPORTADO PELO SISTEMA"),
                           u("0007|VIGIA|IMPORTADO PELO SISTEMA"), u("1234|MOTORISTA|IMPORTADO PELO SISTEMA")}));
}

// Both tabs read the same source table, so codes and names agree. They differ in what is added:
// the centres get the two values of the context, while each location gets 0001 as its
// IDSECRETARIA.
TEST_F(Legado, CostCentresAndLocationsFromTheSameSource) {
    importa(Alvo::Centros);
    EXPECT_EQ(rows("SELECT IDCENTRO, CENTRO, CODIGO_UA, CNPJ_UA, DIGITADO FROM CENTROS ORDER BY 1"),
              (QStringList{u("0001|SECRETARIA DE EDUCAÇÃO|0007|12.345.678/0001-95|IMPORTADO PELO SISTEMA"),
                           u("0002|ESCOLA MUNICIPAL|0007|12.345.678/0001-95|IMPORTADO PELO SISTEMA"),
                           u("0003|HOSPITAL MUNICIPAL|0007|12.345.678/0001-95|IMPORTADO PELO SISTEMA")}));
    importa(Alvo::Locacoes);
    EXPECT_EQ(rows("SELECT IDLOCACAO, LOCACAO, IDSECRETARIA, DIGITADO FROM LOCACOES ORDER BY 1"),
              (QStringList{u("0001|SECRETARIA DE EDUCAÇÃO|0001|IMPORTADO PELO SISTEMA"),
                           u("0002|ESCOLA MUNICIPAL|0001|IMPORTADO PELO SISTEMA"),
                           u("0003|HOSPITAL MUNICIPAL|0001|IMPORTADO PELO SISTEMA")}));
}

// The delete of the centres or locations leaves the codes that period rows
// (of any period), a location or a group still name and the source does not
// bring back, and the confirmation says which; a code the source brings back
// is replaced by its row. Codes named after the plan was read are kept too.
TEST_F(Legado, TheCentresAndLocationsTabsKeepTheCodesStillInUse) {
    // Each code stands for one reason to stay or go. Centre 0009 is named by a period row, 0008 by
    // location 0004 and 0007 by a group; 0006 is named by nobody. Centre 0001 and location 0002
    // are in use too, but the source brings them back, so they are replaced and not kept.
    for (const char* sql : {
             "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0001', 'TRAZIDO DE VOLTA')",
             "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0009', 'EM FOLHA ANTIGA')",
             "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0008', 'DE UMA LOCACAO')",
             "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0007', 'EM GRUPO')",
             "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0006', 'SEM USO')",
             "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0005', 'USADO DEPOIS DO PLANO')",
             "INSERT INTO GRUPOCENTROS (IDGRUPO, GRUPO) VALUES ('0001', 'GRUPO')",
             "INSERT INTO GCENTROS (IDGRUPO, IDCENTRO) VALUES ('0001', '0007')",
             "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO, IDCENTROCONTRATO) VALUES ('0004', 'EM USO', '0008')",
             "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0002', 'TRAZIDA DE VOLTA')",
             "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0006', 'SEM USO')",
             "INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, IDCENTRO, IDLOCACAO) VALUES ('00000077', '12', '2018', '0009',"
             " '0004')",
             "INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, IDCENTRO, IDLOCACAO) VALUES ('00000078', '12', '2018', '0001',"
             " '0002')",
         })
        exec(sql);
    // The counts follow from those rows: of six centres, 0007, 0008 and 0009 stay, leaving 0001,
    // 0005 and 0006 to delete; of three locations, 0004 stays and two go.
    const struct {
        Alvo alvo;
        const char* frase;   // in the confirmation
        int apagar;
        const char* sql;
        QStringList depois;
    } casos[] = {
        {Alvo::Centros, "Tabela CENTROS: serão apagados 3 centros de custos e incluídos 3 do sistema anterior (mantidos por "
                        "estarem em uso: centros de custo 0007, 0008, 0009).",
         3, "SELECT IDCENTRO, CENTRO, CODIGO_UA FROM CENTROS ORDER BY 1",
         {u("0001|SECRETARIA DE EDUCAÇÃO|0007"), u("0002|ESCOLA MUNICIPAL|0007"), u("0003|HOSPITAL MUNICIPAL|0007"),
          u("0005|USADO DEPOIS DO PLANO|"), u("0007|EM GRUPO|"), u("0008|DE UMA LOCACAO|"), u("0009|EM FOLHA ANTIGA|")}},
        {Alvo::Locacoes, "Tabela LOCACOES: serão apagados 2 locações e incluídos 3 do sistema anterior (mantidos por "
                         "estarem em uso: locações 0004).",
         2, "SELECT IDLOCACAO, LOCACAO, IDCENTROCONTRATO FROM LOCACOES ORDER BY 1",
         {u("0001|SECRETARIA DE EDUCAÇÃO|"), u("0002|ESCOLA MUNICIPAL|"), u("0003|HOSPITAL MUNICIPAL|"),
          u("0004|EM USO|0008")}},
    };
    // The cases share one target and run in order. Location 0004 still points to centre 0008 in
    // the second case, which holds because the first case kept that centre.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.frase);
        const legado::Plano p = planeja(c.alvo);
        EXPECT_EQ(p.apagar, c.apagar);
        EXPECT_TRUE(p.confirmacao().startsWith(u(c.frase))) << p.confirmacao().toStdString();
        // Between the confirmation and the write, a period row comes to name centre 0005.
        if (c.alvo == Alvo::Centros)
            exec("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, IDCENTRO) VALUES ('00000079', '12', '2018', '0005')");
        // The new period row does not make the write refuse, as a change in the registry itself
        // would. Use is looked up again at the time of writing, so 0005 survives although the
        // confirmation had counted it among the three to delete.
        const carga::ResultadoPlano r = legado::Grava(destino_.connection(), p);
        ASSERT_TRUE(r.ok) << r.mensagem().toStdString();
        EXPECT_EQ(rows(c.sql), c.depois);
    }
}

TEST_F(Legado, EventsOfTheLastMonthKeepTheSystemEvents) {
    // Taken before the import, so that the same query afterwards can show that names, kinds and
    // priorities of the system's events did not change.
    const QStringList sistemaAntes =
        rows("SELECT IDEVENTO, EVENTO, TIPO, PRIORIDADE FROM EVENTOS WHERE IDEVENTO IN "
             "('100','101','102','103','191','192','193','194','200','887','888','897','898','991','994','995','996',"
             "'997','998','999') ORDER BY 1");
    // Ties the codes written out in the query to the program's own list. If an event is added
    // there, the test stops here instead of leaving the new one unchecked.
    ASSERT_EQ(sistemaAntes.size(), static_cast<qsizetype>(schema::systemEvents().size()));
    const legado::Plano p = importa(Alvo::Eventos);
    EXPECT_EQ(p.apagar, 1);   // EVENTO ANTIGO; the system's stay
    EXPECT_EQ(separadas(p), (QStringList{u("Registro 0A1: código não numérico."), u("Registro 100: evento do sistema.")}));
    // Six codes are asked for and three must come back: 0A1 was refused, 500 was deleted, and 070
    // is left out without appearing among the rows set aside. A code of only zeros is accepted as
    // numeric.
    EXPECT_EQ(rows("SELECT IDEVENTO, EVENTO, TIPO FROM EVENTOS WHERE IDEVENTO IN ('000', '050', '060', '070', '0A1', '500') "
                   "ORDER BY 1"),
              (QStringList{u("000|RUBRICA ZERO|C"), u("050|GRATIFICAÇÃO|C"), u("060|CONTRIBUIÇÃO SINDICAL|D")}));
    EXPECT_EQ(rows("SELECT IDEVENTO, EVENTO, TIPO, PRIORIDADE FROM EVENTOS WHERE IDEVENTO IN "
                   "('100','101','102','103','191','192','193','194','200','887','888','897','898','991','994','995',"
                   "'996','997','998','999') ORDER BY 1"),
              sistemaAntes);
    EXPECT_NE(p.confirmacao().indexOf(u("Os 20 eventos do sistema")), -1);
}

TEST_F(Legado, EmployeesMappedColumnByColumn) {
    const legado::Plano p = importa(Alvo::Servidores);
    // Both employees from SetUp are deleted, including 00000001, which then returns as one of the
    // three rows from the source.
    EXPECT_EQ(p.apagar, 2);
    EXPECT_EQ(p.incluir, 3);
    // The first employee has nearly every field filled and shows the conversions; the other two
    // show what stands in for missing data. An empty CPF stays empty but an empty PIS becomes 0, a
    // missing parent gets a "não declarado" text, and the voter card numbers become zeros. The
    // empty IDVINCULO of 00000003 is the result for a bond code without mapping.
    EXPECT_EQ(rows("SELECT IDSERVIDOR, SERVIDOR, CPF, PISPASEP, IDBANCO, BANCO_AGENCIA, BANCO_CONTA, BANCO_CONTA_DIGITO,"
                   " D_NASCIMENTO, D_ADMISSAO, D_PISPASEP, MAE, PAI, IDESCOLARIDADE, IDVINCULO, TITULO, TITULOSECAO,"
                   " TITULOZONA, RG, RGORGAO, SEXO, ESTADOCIVIL, CIDADE, CEP, ENDERECO, BAIRRO, UF, NATURALIDADE,"
                   " RAIS, DIRF, SEFIP, SICAP, DECIMO, DIGITADO FROM SERVIDORES ORDER BY 1"),
              (QStringList{
                  u("00000001|MARIA DA SILVA|123.456.789-09|123.45678.90.1|00001|4321|23456789012|3|1980-05-10|"
                    "2010-03-01|2010-04-01|ANA DA SILVA|Pai não declarado|3|1|00000000123456789012|0012|0003|1234567|"
                    "SSP|F|S|MACEIÓ|57000-000|RUA A, 10|CENTRO|AL|MACEIÓ|S|S|S|S|S|IMPORTADO PELO SISTEMA"),
                  u("00000002|JOSÉ SANTOS||0|00000|0000|00000000000|0||2012-07-02||Mãe não declarada|JOÃO SANTOS|7|3|"
                    "00000000000000000000|0000|0000|||M|S|||||||S|S|S|S|S|IMPORTADO PELO SISTEMA"),
                  u("00000003|ANTÔNIO LIMA|987.654.321-00|012.34567.89.0|00000|0000|00000000000|0|1975-01-20|"
                    "2000-02-01||MARTA LIMA|PEDRO LIMA|5||00000000000000000000|0000|0000|||M|S|||||||S|S|S|S|S|"
                    "IMPORTADO PELO SISTEMA")}));
    // The BMP is stored as a JPEG the reports decode; the bytes that are no picture leave no photo, named.
    const QStringList fotos =
        rows("SELECT IDSERVIDOR, CASE WHEN B_FOTO IS NULL THEN 'sem foto' ELSE 'foto' END FROM SERVIDORES ORDER BY 1");
    EXPECT_EQ(fotos, (QStringList{u("00000001|foto"), u("00000002|sem foto"), u("00000003|sem foto")}));
    {
        // The text listing can tell only whether a photo is there, so the bytes are read directly.
        // The block ends the statement and its transaction before the checks that follow.
        db::Transaction t(destino_.connection());
        db::Statement s(t, QStringLiteral("SELECT B_FOTO FROM SERVIDORES WHERE IDSERVIDOR = '00000001'"));
        s.execute();
        ASSERT_TRUE(s.next());
        // Columns are counted from 1. std::get throws if the value is not a Blob, so a null photo
        // fails the test here.
        const QByteArray jpeg = std::get<db::Blob>(s.value(1)).bytes;
        EXPECT_TRUE(LogoJPEGValido(jpeg));
        // Together with the check above, this shows that the picture was converted and not just
        // copied.
        EXPECT_NE(jpeg, fixtures::FotoBMPSistemaAnterior());
    }
    // A note is not a refusal: the employee is still written, only without the photo. Employee
    // 00000003 has no photo either, yet gets no note.
    ASSERT_EQ(p.avisos.size(), 1u);
    EXPECT_EQ(carga::TextoRecusa(p.avisos[0]), u("Registro 00000002: foto que não é uma imagem legível; ficou sem foto."));
    // The period rows of a replaced employee stay, and the confirmation says so.
    EXPECT_EQ(rows("SELECT IDSERVIDOR FROM MENSAL WHERE IDSERVIDOR = '00000077'"), QStringList{"00000077"});
    EXPECT_NE(p.confirmacao().indexOf(u("permanecem")), -1);
}

TEST_F(Legado, DependantsNumberedPerEmployeeOverTheWholeSource) {
    const legado::Plano p = importa(Alvo::Servidores);
    EXPECT_EQ(p.incluirDependentes, 2);
    // The employees are deleted and replaced, but dependants already registered stay, so the
    // occupied key wins and the source's row is set aside.
    EXPECT_EQ(separadas(p), QStringList{u("Registro 00000002/001: dependente LUCAS SANTOS: já cadastrado.")});
    // D_INSS and D_RPPS fall fourteen years after the birth and D_IRRF twenty-one: 2010-02-28
    // gives 2024-02-28 and 2031-02-28. A birth on 2012-02-29 gives 28 February in 2026 and 2033,
    // which have no 29th.
    EXPECT_EQ(rows("SELECT IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, D_NASCIMENTO, D_INSS, D_RPPS, D_IRRF, TIPO, PERMANENTE,"
                   " PENSIONISTA, DOCUMENTO FROM DEPENDENTES ORDER BY 1, 2"),
              (QStringList{
                  u("00000001|001|PEDRO DA SILVA|2010-02-28|2024-02-28|2024-02-28|2031-02-28|FILHO|N|N|"
                    "MACEIÓ Cartório :  1º OFÍCIO Registro :  123 Livro"),
                  // Apart from PEDRO in the source, still 002; the document cut to its 50 characters.
                  u("00000001|002|JOANA DA SILVA|2012-02-29|2026-02-28|2026-02-28|2033-02-28|FILHO|N|N|"
                    "SÃO MIGUEL DOS MILAGRES Cartório :  CARTÓRIO DO SE"),
                  u("00000002|001|JÁ CADASTRADO||||||||")}));
}

TEST_F(Legado, APlanOrANoChangesNothing) {
    const QStringList antes = tudo();
    for (Alvo a : {Alvo::Cargos, Alvo::Centros, Alvo::Locacoes, Alvo::Eventos, Alvo::Servidores}) {
        const legado::Plano p = planeja(a);
        // Without a step to write, the comparison below would pass for a plan that had found
        // nothing.
        EXPECT_FALSE(p.escrita.passos.empty());
        EXPECT_EQ(tudo(), antes) << legado::DefinicaoDe(a).tabela;
    }
}

// A registry changed at another station between the plan the clerk
// confirmed and its writing: a row the confirmation did not count would be
// deleted unseen. Each tab refuses, naming what changed, and writes nothing;
// planned again, it goes through.
TEST_F(Legado, ARegistryChangedAfterTheConfirmationRefusesTheImport) {
    struct Caso {
        Alvo alvo;
        const char* mudanca;    // another station's change, committed after the plan
        const char* alterados;  // as the refusal names them
    };
    // The event is changed by an UPDATE, which leaves the number of rows as it was, so the write
    // has to compare contents and not just counts. For the employees the change is made in
    // DEPENDENTES, because that tab's plan covers both tables.
    const Caso casos[] = {
        {Alvo::Cargos, "INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0011', 'CARGO NOVO')", "os cargos"},
        {Alvo::Centros, "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0099', 'CENTRO NOVO')", "os centros de custos"},
        {Alvo::Locacoes, "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0099', 'LOCAL NOVO')", "as locações"},
        {Alvo::Eventos, "UPDATE EVENTOS SET EVENTO = 'EVENTO MUDADO' WHERE IDEVENTO = '500'", "os eventos"},
        {Alvo::Servidores, "INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE) VALUES ('00000077', '001',"
                           " 'NOVO')", "os dependentes"},
    };
    // The order matters: the plan is read first, then the other station's change is made, and only
    // then is the snapshot taken. The snapshot therefore holds that change, and an equal one after
    // the refusal shows that the import added nothing and did not undo the other station's work.
    for (const Caso& c : casos) {
        SCOPED_TRACE(legado::DefinicaoDe(c.alvo).tabela);
        const legado::Plano p = planeja(c.alvo);
        exec(c.mudanca);
        const QStringList antes = tudo();
        const carga::ResultadoPlano r = legado::Grava(destino_.connection(), p);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem(), legado::MensagemCadastrosAlterados({u(c.alterados)}));
        EXPECT_EQ(tudo(), antes);
        // A fresh plan counts the changed row and is accepted. Its import alters the target for
        // the cases after it, which is why each one takes its own snapshot.
        EXPECT_TRUE(legado::Grava(destino_.connection(), planeja(c.alvo)).ok);
    }
    // The name is passed in lower case with its article; the message capitalises it and makes the
    // verb agree, "alterados" for the jobs and "alteradas" for the locations.
    EXPECT_EQ(legado::MensagemCadastrosAlterados({u("os cargos")}),
              u("Atenção, procedimento cancelado! Os cargos foram alterados em outra estação depois da conferência da"
                " importação; importe novamente. Nada foi alterado."));
    EXPECT_EQ(legado::MensagemCadastrosAlterados({u("as locações")}),
              u("Atenção, procedimento cancelado! As locações foram alteradas em outra estação depois da conferência"
                " da importação; importe novamente. Nada foi alterado."));
}

TEST_F(Legado, AFailureAtTheLastInsertLeavesEveryTableAsItWas) {
    // The database refuses the last row the plan writes: the dependant 00000001/002.
    exec("CREATE EXCEPTION E_RECUSA 'recusado para o teste'");
    // The trigger refuses one key only, so every earlier step of the plan succeeds and there is
    // something to undo.
    exec("CREATE TRIGGER T_RECUSA FOR DEPENDENTES BEFORE INSERT AS BEGIN"
         " IF (NEW.IDSERVIDOR = '00000001' AND NEW.IDDEPENDENTE = '002') THEN EXCEPTION E_RECUSA; END");
    const QStringList antes = tudo();
    const legado::Plano p = planeja(Alvo::Servidores);
    // Makes sure the refused row really is the last step. Were it an earlier one, the test would
    // no longer show that a whole import is taken back.
    ASSERT_EQ(p.escrita.passos.back().origem, u("Dependente 00000001/002"));
    const carga::ResultadoPlano r = legado::Grava(destino_.connection(), p);
    EXPECT_FALSE(r.ok);
    // Counts the steps that ran before the refusal, although their effect was undone with it; the
    // snapshot below shows that none of them lasted.
    EXPECT_EQ(r.executados, static_cast<int>(p.escrita.passos.size()) - 1);
    EXPECT_NE(r.mensagem().indexOf(u("Dependente 00000001/002")), -1);
    EXPECT_EQ(tudo(), antes);
}

TEST_F(Legado, TheConfirmationNamesTableCountsAndTheRowsSetAside) {
    // With a single row set aside the sentence is in the singular, "1 linha não será". Lines are
    // separated by a carriage return alone, and the question comes after an empty line.
    const legado::Plano p = planeja(Alvo::Cargos);
    EXPECT_EQ(p.confirmacao(),
              u("Tabela CARGOS: serão apagados 2 cargos e incluídos 4 do sistema anterior; 1 linha não será "
                "importada:\rRegistro 12345: código com mais de 4 caracteres.\r\rConfirma a importação?"));
}

// Each tab's plan lists every row it leaves out by the source's key and why;
// a plan that leaves nothing out gives the counts only.
TEST_F(Legado, EachPlanListsTheRowsLeftOutByTheirSourceKey) {
    // Only the end is compared, so the number of locations to delete is left open. The full stop
    // right after "anterior" shows that no list of rows follows.
    const QString semNada = planeja(Alvo::Locacoes).confirmacao();
    EXPECT_TRUE(semNada.endsWith(u(" locações e incluídos 3 do sistema anterior.\r\rConfirma a importação?")))
        << semNada.toStdString();
    // A code that repeats another once filled to four ("01" and "001") is left out.
    origem_->execute(u("INSERT INTO LOCAL (CODLOC, DESLOC) VALUES ('01', 'LOCAL REPETIDO')"));
    const struct {
        Alvo alvo;
        const char* linha;
    } casos[] = {
        {Alvo::Cargos, "Registro 12345: código com mais de 4 caracteres."},
        {Alvo::Centros, "Registro 01: código repetido (0001)."},
        {Alvo::Locacoes, "Registro 01: código repetido (0001)."},
        {Alvo::Eventos, "Registro 0A1: código não numérico."},
        {Alvo::Servidores, "Registro 00000002/001: dependente LUCAS SANTOS: já cadastrado."},
    };
    for (const auto& c : casos) {
        const QString texto = planeja(c.alvo).confirmacao();
        // The carriage returns on both sides make the search match a complete line, so a longer
        // key or a reason with more text after it would not pass.
        EXPECT_NE(texto.indexOf(QLatin1Char('\r') + u(c.linha) + QLatin1Char('\r')), -1) << texto.toStdString();
        // Stops before the ending of the verb, so it fits both "não será" and "não serão".
        EXPECT_NE(texto.indexOf(u(" não ser")), -1) << texto.toStdString();
    }
    origem_->execute(u("DELETE FROM LOCAL WHERE CODLOC = '01'"));
}

// A name with a tab or a line break in the previous system would reach every
// bank file and SEFIP, which then refuse it: each tab leaves that row out with
// its reason, the column named, and writes the others. An employee left out
// takes his dependants with him, and the note taken on his photo goes too.
TEST_F(Legado, ARowWithAControlCharacterIsLeftOutWithItsReason) {
    // Uses a source file of its own, because these changes would otherwise reach the other tests
    // through the shared one.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("CONTROLE.FDB");
    fixtures::CriaSistemaAnterior(arquivo);
    {
        auto fonte = db::Connection::attach(fixtures::parametrosTeste(arquivo));
        // Each statement has one parameter, which carries the control character as a bound value.
        // In the last one the \x7F escape ends at the L because L is not a hexadecimal digit; a
        // letter from A to F there would be read as part of the escape.
        for (const auto& [sql, valor] : std::vector<std::pair<const char*, QString>>{
                 {"UPDATE TABFUN SET DESFUN = ? WHERE CODFUN = '7'", u("VI\tGIA")},
                 {"INSERT INTO TABFUN (CODFUN, DESFUN) VALUES (?, 'CÓDIGO COM TABULAÇÃO')", u("0\t8")},
                 {"UPDATE LOCAL SET DESLOC = ? WHERE CODLOC = '2'", u("ESCOLA\nMUNICIPAL")},
                 {"UPDATE PROVDESC SET DESTAB = ? WHERE CODTAB = '060'", u("CONTRIBUIÇÃO\tSINDICAL")},
                 {"UPDATE CADFUNC SET NOMFUN = ? WHERE CODFUN = 1", u("MARIA\tDA SILVA")},
                 {"UPDATE CADFUNC SET ENDFUN = ? WHERE CODFUN = 2", u("RUA B,\n12")},
                 {"INSERT INTO DEPENDEN (CODFUN, NOMDEP) VALUES (3, ?)", u("ANA\x7FLIMA")},
             })
            fonte->execute(u(sql), {valor});
    }
    origem_ = db::Connection::attach(fixtures::parametrosTeste(arquivo));
    // The refusals are listed in the order the plan gives them. The employee tab names employees
    // first and then dependants: those of 00000001 fall with him, but the one of 00000002 is still
    // reported as already registered, so that reason comes before the missing employee. The D and
    // S in its query tell dependants and employees apart in one ordered list.
    const struct {
        Alvo alvo;
        QStringList separadas;
        const char* sql;
        QStringList gravadas;
    } casos[] = {
        {Alvo::Cargos,
         {u("Registro 7: um caractere de controle (U+0009) no nome do cargo."),
          u("Registro 12345: código com mais de 4 caracteres."),
          u("Registro 0 8: um caractere de controle (U+0009) no código do cargo.")},
         "SELECT IDCARGO FROM CARGOS ORDER BY 1",
         {u("0001"), u("0002"), u("1234")}},
        {Alvo::Centros,
         {u("Registro 2: um caractere de controle (U+000A) no nome do centro de custos.")},
         "SELECT IDCENTRO FROM CENTROS ORDER BY 1",
         {u("0001"), u("0003")}},
        {Alvo::Locacoes,
         {u("Registro 2: um caractere de controle (U+000A) no nome da locação.")},
         "SELECT IDLOCACAO FROM LOCACOES ORDER BY 1",
         {u("0001"), u("0003")}},
        {Alvo::Eventos,
         {u("Registro 060: um caractere de controle (U+0009) no nome do evento."),
          u("Registro 0A1: código não numérico."), u("Registro 100: evento do sistema.")},
         "SELECT IDEVENTO FROM EVENTOS WHERE IDEVENTO IN ('000', '050', '060') ORDER BY 1",
         {u("000"), u("050")}},
        {Alvo::Servidores,
         {u("Registro 00000001: um caractere de controle (U+0009) no nome."),
          u("Registro 00000002: um caractere de controle (U+000A) no endereço."),
          u("Registro 00000001/001: dependente PEDRO DA SILVA: o servidor não será importado."),
          u("Registro 00000001/002: dependente JOANA DA SILVA: o servidor não será importado."),
          u("Registro 00000002/001: dependente LUCAS SANTOS: já cadastrado."),
          u("Registro 00000003/001: dependente ANA LIMA: um caractere de controle (U+007F) no nome do dependente.")},
         "SELECT 'S' || IDSERVIDOR FROM SERVIDORES UNION ALL SELECT 'D' || IDSERVIDOR || '/' || IDDEPENDENTE"
         " FROM DEPENDENTES ORDER BY 1",
         {u("D00000002/001"), u("S00000003")}},
    };
    for (const auto& c : casos) {
        const char* tabela = legado::DefinicaoDe(c.alvo).tabela;
        // The five tabs are imported one after another into the same target, so the scan at the
        // end of each round also covers what the earlier tabs wrote.
        const legado::Plano p = importa(c.alvo);
        EXPECT_EQ(separadas(p), c.separadas) << tabela;
        // The unreadable photo of 00000002 gives a note when he is imported. Here his address
        // keeps him out, and a note saying he was left without a photo would be untrue.
        EXPECT_TRUE(p.avisos.empty()) << tabela;
        EXPECT_EQ(rows(c.sql), c.gravadas) << tabela;
        // Nothing stored holds one.
        for (const QString& linha : tudo())
            for (QChar ch : linha) EXPECT_FALSE(cp1252::isControl(ch.unicode())) << tabela << " " << linha.toStdString();
    }
}

}  // namespace
}  // namespace test_Legado
