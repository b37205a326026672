// The four returns read from the payroll fixture with its base year: what
// each reading takes, and every file made without a refusal.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <map>

#include "statutory/Dirf.h"
#include "statutory/LeitorDeclaracoes.h"
#include "statutory/ManadArquivo.h"
#include "statutory/ManadPlanilha.h"
#include "statutory/Rais.h"
#include "support/fixtures/Declaracoes.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"

namespace test_Declaracoes {

namespace {

class Declaracoes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        banco_ = new fixtures::FolhaDatabase;
        fixtures::FolhaOpcoes o;
        o.servidores = 12;
        o.dependentes = true;
        o.declaracoes = true;
        fixtures::PreencheFolha(banco_->connection(), o);
    }
    static void TearDownTestSuite() {
        delete banco_;
        banco_ = nullptr;
    }
    static db::Connection& c() { return banco_->connection(); }
    static QString um(const QString& sql) { return fixtures::linhas(c(), sql).value(0); }
    static fixtures::FolhaDatabase* banco_;
};
fixtures::FolhaDatabase* Declaracoes::banco_ = nullptr;

TEST_F(Declaracoes, Dirf) {
    const dirf::Entrada e = dirf::Le(c());
    const dirf::Gerado g = dirf::Escreve(e);
    ASSERT_TRUE(g) << g.recusa.toStdString();
    const QString texto = QString::fromLatin1(g.bytes);
    EXPECT_TRUE(texto.startsWith("DIRF|2019|2018|N||T17BS45|\r\nRESPO|11144477735|"));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("INFPA|52998224725|20080302|BENEFICIÁRIA DE PENSÃO|04|\r\n")));
    // The bond out of the DIRF has no line; the others one each.
    QString fora = um("SELECT CPF FROM SERVIDORES WHERE IDSERVIDOR = '00000004'");
    EXPECT_FALSE(texto.contains("BPFDEC|" + fora.remove(QRegularExpression("\\D")) + "|"));
    EXPECT_EQ(texto.count("BPFDEC|"), 11);
    // The December of a dismissal is declared: its pay has a December field.
    const QString cpf3 = um("SELECT CPF FROM SERVIDORES WHERE IDSERVIDOR = '00000003'").remove(QRegularExpression("\\D"));
    const qsizetype p = texto.indexOf("BPFDEC|" + cpf3 + "|");
    ASSERT_GE(p, 0);
    const qsizetype rt = texto.indexOf("\r\nRTRT|", p);
    ASSERT_GT(rt, p);
    const QStringList campos = texto.mid(rt + 2, texto.indexOf("\r\n", rt + 2) - rt - 2).split('|');
    ASSERT_EQ(campos.size(), 15);
    EXPECT_FALSE(campos[12].isEmpty());   // December
    EXPECT_FALSE(campos[13].isEmpty());   // the thirteenth
}

TEST_F(Declaracoes, RaisAndTheManadFiles) {
    rais::Entrada r{{"05", "03", "2019", "00012345000100", "98765432000155"}, rais::LeEmpresa(c()), rais::LeFuncionarios(c())};
    EXPECT_EQ(r.funcionarios.size(), 12u);
    const rais::Gerado g = rais::Escreve(r);
    ASSERT_TRUE(g) << g.recusa.toStdString();
    const QStringList l = QString::fromLatin1(g.bytes).split("\r\n", Qt::SkipEmptyParts);
    EXPECT_EQ(l.size(), 15);
    for (const QString& x : l) EXPECT_EQ(x.size(), 551);

    const manad::Dados d = manad::LeDados(c(), 2018, 2018);
    EXPECT_EQ(d.funcionarios.size(), 12u);
    EXPECT_EQ(d.informacoes.size(), 13u * 12u);
    manad::Cabecalho h{"01/01/2018", "31/12/2018", "MANAD_2018", "12.345.678/0001-95", "PREFEITURA", "2704302",
                       "RESPONSAVEL", "11144477735", "90 - Dados Internos UF", {"ANA", "", "", "55566677788", "", "", ""}};
    const manad::Gerado m = manad::EscreveArquivo(h, d);
    ASSERT_TRUE(m) << m.recusa.toStdString();
    EXPECT_TRUE(QString::fromLatin1(m.bytes).contains(QStringLiteral("9900|K250|%1\r\n").arg(13 * 12)));

    const manad::Planilha p = manad::LePlanilha(c(), "12", "2018", "12.345.678/0001-95");
    EXPECT_EQ(p.linhas.size(), 12u);
    EXPECT_TRUE(manad::EscrevePlanilha(p));
}

// ---------------------------------------------------------------- what was paid

// A small base year written as the calculation leaves it: each income tax row
// with its base, what it took off and the balance it was taken on (a main
// bond's with its second bond's pay in it); rows not "ATIVO" keeping amounts.
//   ANA    one bond: absences in January; June and July; the thirteenth; a
//          complementary payroll 14/2018 dated June.
//   BRUNO  two bonds: absences on both in January, the second paying its own
//          regime's contribution; in February the main bond
//          suspended (a hand-typed row kept) and the second bond carrying the
//          contribution and the tax.
//   CARLA  admitted 15/03/2018: January and February "SUSTADO" with amounts.
//   DAVI   dismissed 20/11/2018: November paid with a thirteenth of his
//          month of birth, December "DEMITIDO" with a hand-typed row, the
//          thirteenth dated 11/2018.
class DeclaracoesDoQueFoiPago : public ::testing::Test {
protected:
    struct Linha {
        const char* evento;
        const char* valor;
        const char* base = nullptr;   // an income tax row: N_BASE, N_DESCONTO, N_SALDO
        const char* desconto = nullptr;
        const char* saldo = nullptr;
    };

    void SetUp() override {
        db::Connection& c = banco_.connection();
        c.execute("INSERT INTO ORGAO (IDORGAO, ORGAO, CPF_GESTOR, DIRF_RESPONSAVEL_NOME, DIRF_RESPONSAVEL_CPF,"
                  " CODIGO_IBGE) VALUES ('12.345.678/0001-95', 'PREFEITURA', '111.444.777-35', 'RESPONSAVEL',"
                  " '111.444.777-35', '2704302')");
        c.execute("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('300', 'GRATIFICAÇÃO', 'C', 5)");
        c.execute("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('999', '300')");
        c.execute("UPDATE EVENTOS SET VINCULACAO_DIRF = 'RTRT' WHERE IDEVENTO IN ('100', '101', '200', '300')");
        c.execute("UPDATE EVENTOS SET VINCULACAO_DIRF = 'RTPO' WHERE IDEVENTO IN ('995', '997', '998')");
        c.execute("UPDATE EVENTOS SET VINCULACAO_DIRF = 'RTIRF' WHERE IDEVENTO = '999'");
        for (const char* p : {"INSERT INTO PARAMETROS (MES, ANO, MES_SEFIP, ANO_SEFIP, SITUACAO) VALUES"
                              " ('13', '2018', '11', '2018', 'FECHADA')",
                              "INSERT INTO PARAMETROS (MES, ANO, MES_SEFIP, ANO_SEFIP, SITUACAO) VALUES"
                              " ('14', '2018', '06', '2018', 'FECHADA')"})
            c.execute(QString::fromLatin1(p));
        const struct {
            const char *id, *nome, *cpf, *pis, *admissao, *demissao, *principal;
        } servidores[] = {
            {"00000001", "ANA", "123.456.789-09", "10000000001", "2010-01-01", nullptr, nullptr},
            {"00000002", "BRUNO", "987.654.321-00", "10000000002", "2005-01-01", nullptr, nullptr},
            {"00000003", "BRUNO", "987.654.321-00", "10000000003", "2012-01-01", nullptr, "00000002"},
            {"00000004", "CARLA", "529.982.247-25", "10000000004", "2018-03-15", nullptr, nullptr},
            {"00000005", "DAVI", "111.444.777-35", "10000000005", "2000-01-01", "2018-11-20", nullptr},
        };
        for (const auto& v : servidores)
            c.execute("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, CPF, PISPASEP, D_ADMISSAO, D_DEMISSAO,"
                      " VINCULO_PRINCIPAL, DIRF, RAIS) VALUES (?, ?, ?, ?, ?, ?, ?, 'S', 'S')",
                      {QString::fromLatin1(v.id), QString::fromLatin1(v.nome), QString::fromLatin1(v.cpf),
                       QString::fromLatin1(v.pis), data(v.admissao), data(v.demissao),
                       v.principal ? db::Value(QString::fromLatin1(v.principal)) : db::Value()});

        paga("00000001", "01", "ATIVO", {{"101", "3000.00"}, {"991", "300.00"}, {"998", "243.00"},
                                         {"999", "20.00", "3000.00", "543.00", "2457.00"}});
        for (const char* mes : {"06", "07"})
            paga("00000001", mes, "ATIVO", {{"101", "3000.00"}, {"998", "270.00"}, {"999", "50.00", "3000.00", "270.00", "2730.00"}});
        paga("00000001", "13", "ATIVO", {{"200", "3000.00"}, {"998", "270.00"}, {"999", "40.00", "3000.00", "270.00", "2730.00"}});
        paga("00000001", "14", "ATIVO", {{"300", "250.00"}});

        // The main bond's income tax row took the second bond's pay, less its
        // absences and its own regime's contribution, into its balance.
        paga("00000002", "01", "ATIVO", {{"101", "2000.00"}, {"991", "100.00"}, {"998", "256.50"},
                                         {"999", "15.00", "2000.00", "356.50", "2483.50"}});
        paga("00000003", "01", "ATIVO", {{"100", "1000.00"}, {"991", "50.00"}, {"997", "110.00"}});
        paga("00000002", "02", "SUSTADO", {{"300", "500.00"}});
        paga("00000003", "02", "ATIVO", {{"100", "1000.00"}, {"998", "80.00"}, {"999", "0.00", "1000.00", "80.00", "920.00"}});

        for (const char* mes : {"01", "02"})
            paga("00000004", mes, "SUSTADO", {{"101", "173.86"}, {"998", "13.91"}, {"999", "0.00", "173.86", "13.91", "159.95"}});
        paga("00000004", "03", "ATIVO", {{"101", "1700.00"}, {"998", "136.00"}, {"999", "0.00", "1700.00", "136.00", "1564.00"}});

        paga("00000005", "11", "ATIVO", {{"101", "1333.33"}, {"998", "106.67"}, {"999", "0.00", "1333.33", "106.67", "1226.66"},
                                         {"200", "1000.00"}, {"995", "80.00"}, {"996", "0.00", "1000.00", "80.00", "920.00"}});
        paga("00000005", "12", "DEMITIDO", {{"300", "100.00"}});
        paga("00000005", "13", "ATIVO", {{"200", "2000.00"}, {"998", "180.00"}, {"999", "0.00", "2000.00", "180.00", "1820.00"}});
    }

    static db::Value data(const char* iso) {
        return iso ? db::Value(QDate::fromString(QString::fromLatin1(iso), Qt::ISODate)) : db::Value();
    }

    // A period row with its totals and its event rows, automatic but the
    // gratification, as typed by hand.
    void paga(const char* id, const char* mes, const char* situacao, std::initializer_list<Linha> linhas,
              const char* ano = "2018") {
        db::Connection& c = banco_.connection();
        Decimal bruto = Decimal::fromCents(0), descontos = Decimal::fromCents(0);
        for (const Linha& l : linhas) {
            const bool credito = QByteArray(l.evento) < "900";
            (credito ? bruto : descontos) += Decimal::parse(QString::fromLatin1(l.valor));
            auto n = [](const char* v) { return v ? db::Value(Decimal::parse(QString::fromLatin1(v))) : db::Value(); };
            c.execute("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, AUTOMATICA, TIPO, N_VALOR, N_BASE,"
                      " N_DESCONTO, N_SALDO, I_PRAZO, I_PRAZOT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 999, 999)",
                      {QString::fromLatin1(id), QString::fromLatin1(mes), QString::fromLatin1(ano), QString::fromLatin1(l.evento),
                       QString::fromLatin1(QByteArray(l.evento) == "300" ? "N" : "S"),
                       QString::fromLatin1(credito ? "C" : "D"), n(l.valor), n(l.base), n(l.desconto), n(l.saldo)});
        }
        c.execute("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, N_BRUTO, N_DESCONTOS, N_LIQUIDO)"
                  " VALUES (?, ?, ?, ?, ?, ?, ?)",
                  {QString::fromLatin1(id), QString::fromLatin1(mes), QString::fromLatin1(ano), QString::fromLatin1(situacao),
                   bruto, descontos, bruto - descontos});
    }

    // The DIRF written: per CPF and kind, its thirteen fields (January to
    // December, the thirteenth); a kind without a line has none.
    std::map<QString, std::map<QString, QStringList>> dirf() {
        const dirf::Gerado g = dirf::Escreve(dirf::Le(banco_.connection()));
        EXPECT_TRUE(g) << g.recusa.toStdString();
        std::map<QString, std::map<QString, QStringList>> v;
        QString cpf;
        for (const QString& l : QString::fromLatin1(g.bytes).split(QStringLiteral("\r\n"))) {
            const QStringList k = l.split(QLatin1Char('|'));
            if (k[0] == QLatin1String("BPFDEC")) cpf = k[1];
            else if (k.size() == 15 && dirf::Tipos().contains(k[0])) v[cpf][k[0]] = k.mid(1, 13);
        }
        return v;
    }
    // A DIRF field: "" when the kind has no line.
    static std::string campo(const std::map<QString, std::map<QString, QStringList>>& d, const char* cpf,
                             const char* tipo, int coluna) {
        const auto p = d.find(QString::fromLatin1(cpf));
        if (p == d.end()) return "no person";
        const auto t = p->second.find(QString::fromLatin1(tipo));
        return t == p->second.end() ? std::string() : t->second.value(coluna - 1).toStdString();
    }

    // The RAIS written: each bond's record 2 by its PIS.
    std::map<QString, QString> rais() {
        rais::Entrada e{{"05", "03", "2019", "00012345000100", "98765432000155"},
                        rais::LeEmpresa(banco_.connection()), rais::LeFuncionarios(banco_.connection())};
        const rais::Gerado g = rais::Escreve(e);
        EXPECT_TRUE(g) << g.recusa.toStdString();
        std::map<QString, QString> v;
        for (const QString& l : QString::fromLatin1(g.bytes).split(QStringLiteral("\r\n")))
            if (l.mid(22, 1) == QLatin1String("2")) v[l.mid(23, 11)] = l;
        return v;
    }
    // A month's pay (1 to 12) in record 2.
    static std::string mes(const QString& registro, int m) { return registro.mid(162 + 9 * (m - 1), 9).toStdString(); }
    static std::string decimo(const QString& registro) { return registro.mid(281, 11).toStdString(); }   // and its month

    fixtures::FolhaDatabase banco_;
};

// A dismissal date typed after the months were paid, in the base year or
// before it, leaves both files as they were: the months stay paid.
TEST_F(DeclaracoesDoQueFoiPago, ADismissalDateTypedAfterTheMonthsWerePaidChangesNeitherReturn) {
    const dirf::Gerado dirfAntes = dirf::Escreve(dirf::Le(banco_.connection()));
    ASSERT_TRUE(dirfAntes) << dirfAntes.recusa.toStdString();
    const std::map<QString, QString> raisAntes = rais();
    ASSERT_EQ(raisAntes.size(), 5u);
    for (const char* demissao : {"2018-06-15", "2018-01-10", "2017-06-30"}) {
        SCOPED_TRACE(demissao);
        banco_.connection().execute("UPDATE SERVIDORES SET D_DEMISSAO = ? WHERE IDSERVIDOR = '00000001'", {data(demissao)});
        EXPECT_EQ(dirf::Escreve(dirf::Le(banco_.connection())).bytes, dirfAntes.bytes);
        EXPECT_EQ(rais(), raisAntes);
    }
}

// A month before the admission, a main bond's suspended month and a month
// after the dismissal keep rows with amounts, and declare nothing; the bond
// that carried the month's tax declares it.
TEST_F(DeclaracoesDoQueFoiPago, MonthsThatPaidNothingDeclareNothing) {
    const auto d = dirf();
    const struct {
        const char *cpf, *tipo;
        int mes;
        const char* campo;
    } casos[] = {
        {"52998224725", "RTRT", 1, ""},       {"52998224725", "RTPO", 1, ""},      {"52998224725", "RTRT", 2, ""},
        {"52998224725", "RTPO", 2, ""},       {"52998224725", "RTRT", 3, "170000"},
        {"98765432100", "RTRT", 2, "100000"},  // the second bond's pay, not the suspended main bond's row
        {"98765432100", "RTPO", 2, "8000"},   {"11144477735", "RTRT", 12, ""},
    };
    for (const auto& k : casos)
        EXPECT_EQ(campo(d, k.cpf, k.tipo, k.mes), k.campo) << k.cpf << " " << k.tipo << " " << k.mes;

    const std::map<QString, QString> r = rais();
    const struct {
        const char* pis;
        int mes;
        const char* pagamento;
    } pagos[] = {
        {"10000000004", 1, "000000000"}, {"10000000004", 2, "000000000"}, {"10000000004", 3, "000170000"},
        {"10000000002", 2, "000000000"}, {"10000000003", 2, "000100000"}, {"10000000005", 12, "000000000"},
    };
    for (const auto& k : pagos) EXPECT_EQ(mes(r.at(QString::fromLatin1(k.pis)), k.mes), k.pagamento) << k.pis << " " << k.mes;
    // The contractual pay is the first paid month's.
    EXPECT_EQ(r.at("10000000004").mid(136, 9).toStdString(), "000170000");
}

// What the income tax was taken on before the contribution: the absences
// are out of it, and a person's second bond's pay is in it once, through the
// main bond's income tax row. The RAIS pays each bond its gross less absences.
TEST_F(DeclaracoesDoQueFoiPago, TaxableIncomeAndPayAreNetOfAbsencesForOneBondAndForTwo) {
    const auto d = dirf();
    EXPECT_EQ(campo(d, "12345678909", "RTRT", 1), "270000");
    EXPECT_EQ(campo(d, "12345678909", "RTPO", 1), "24300");
    EXPECT_EQ(campo(d, "12345678909", "RTIRF", 1), "2000");
    EXPECT_EQ(campo(d, "98765432100", "RTRT", 1), "285000");
    EXPECT_EQ(campo(d, "98765432100", "RTPO", 1), "36650");
    EXPECT_EQ(campo(d, "98765432100", "RTIRF", 1), "1500");

    const std::map<QString, QString> r = rais();
    EXPECT_EQ(mes(r.at("10000000001"), 1), "000270000");
    EXPECT_EQ(mes(r.at("10000000002"), 1), "000190000");
    EXPECT_EQ(mes(r.at("10000000003"), 1), "000095000");
}

// A person whose bonds are not all gathered by one income tax row: two main
// bonds, one withholding the tax and one whose tax is switched off, the latter
// with a second bond of its own. Only the pay a tax row took into its balance
// is declared through it; the rest is declared as the registry reckons it.
TEST_F(DeclaracoesDoQueFoiPago, TheTaxableIncomeOfABondNoTaxRowGatheredIsDeclared) {
    db::Connection& c = banco_.connection();
    const struct {
        const char *id, *pis, *principal;
    } vinculos[] = {
        {"00000006", "10000000006", nullptr},
        {"00000007", "10000000007", nullptr},
        {"00000008", "10000000008", "00000007"},
    };
    for (const auto& v : vinculos)
        c.execute("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, CPF, PISPASEP, D_ADMISSAO, VINCULO_PRINCIPAL, DIRF,"
                  " RAIS) VALUES (?, 'EVA', '390.533.447-05', ?, '2010-01-01', ?, 'S', 'S')",
                  {QString::fromLatin1(v.id), QString::fromLatin1(v.pis),
                   v.principal ? db::Value(QString::fromLatin1(v.principal)) : db::Value()});
    paga("00000006", "01", "ATIVO", {{"101", "2000.00"}, {"998", "180.00"}, {"999", "0.00", "2000.00", "180.00", "1820.00"}});
    paga("00000007", "01", "ATIVO", {{"101", "1500.00"}, {"998", "200.00"}});   // with its second bond's INSS
    paga("00000008", "01", "ATIVO", {{"100", "1000.00"}});
    const auto d = dirf();
    EXPECT_EQ(campo(d, "39053344705", "RTRT", 1), "450000");
    EXPECT_EQ(campo(d, "39053344705", "RTPO", 1), "38000");
}

// The thirteenth dated November is declared as a thirteenth for the bond
// dismissed on 20/11, with the one of his month of birth; the complementary
// payroll dated June adds its pay to June. Without its SEFIP month, the
// complementary payroll is refused.
TEST_F(DeclaracoesDoQueFoiPago, TheThirteenthDatedNovemberAndAComplementaryPayrollAreDeclared) {
    const auto d = dirf();
    const struct {
        const char *cpf, *tipo;
        int coluna;
        const char* campo;
    } casos[] = {
        {"11144477735", "RTRT", 13, "300000"}, {"11144477735", "RTPO", 13, "26000"},
        {"11144477735", "RTRT", 11, "133333"}, {"12345678909", "RTRT", 13, "300000"},
        {"12345678909", "RTRT", 6, "325000"},  {"12345678909", "RTRT", 7, "300000"},
    };
    for (const auto& k : casos)
        EXPECT_EQ(campo(d, k.cpf, k.tipo, k.coluna), k.campo) << k.cpf << " " << k.tipo << " " << k.coluna;

    const std::map<QString, QString> r = rais();
    EXPECT_EQ(decimo(r.at("10000000005")), "00030000011");
    EXPECT_EQ(mes(r.at("10000000005"), 11), "000133333");
    EXPECT_EQ(decimo(r.at("10000000001")), "00030000011");
    EXPECT_EQ(mes(r.at("10000000001"), 6), "000325000");
    EXPECT_EQ(mes(r.at("10000000001"), 7), "000300000");

    banco_.connection().execute("UPDATE PARAMETROS SET MES_SEFIP = NULL, ANO_SEFIP = NULL WHERE MES = '14'");
    const QString recusa = QString::fromUtf8("Atenção, informe mês e ano SEFIP para a folha 13 em diante! (folha 14/2018)");
    EXPECT_EQ(dirf::Escreve(dirf::Le(banco_.connection())).recusa.toStdString(), recusa.toStdString());
    const rais::Entrada e{{"05", "03", "2019", "00012345000100", "98765432000155"},
                          rais::LeEmpresa(banco_.connection()), rais::LeFuncionarios(banco_.connection())};
    EXPECT_EQ(rais::Escreve(e).recusa.toStdString(), recusa.toStdString());
}

// The taxable income is the pay the rows hold, however the income tax rows
// were stored: a migration, a month calculated before the tax gathered a
// person's bonds, a tax row without its base, a month without a tax row (under
// the table's first band) whose pay is an event the registry ties to RTRT
// alone. Every case is March 2018 of a person of its own.
TEST_F(DeclaracoesDoQueFoiPago, TheTaxableIncomeIsThePayTheRowsHoldWhateverBaseATaxRowStored) {
    db::Connection& c = banco_.connection();
    c.execute("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, VINCULACAO_DIRF) VALUES ('301', 'VANTAGEM"
              " MIGRADA', 'C', 5, 'RTRT')");
    const struct {
        const char *id, *cpf, *principal;
    } vinculos[] = {
        {"00000011", "111.222.333-96", nullptr}, {"00000012", "111.222.333-96", "00000011"},
        {"00000013", "222.333.444-05", nullptr}, {"00000014", "333.444.555-14", nullptr},
    };
    for (const auto& v : vinculos)
        c.execute("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, CPF, PISPASEP, D_ADMISSAO, VINCULO_PRINCIPAL, DIRF, RAIS)"
                  " VALUES (?, 'MIGRADO', ?, ?, '2010-01-01', ?, 'S', 'N')",
                  {QString::fromLatin1(v.id), QString::fromLatin1(v.cpf), QStringLiteral("200000000") + QString::fromLatin1(v.id).right(2),
                   v.principal ? db::Value(QString::fromLatin1(v.principal)) : db::Value()});
    // The main bond's tax row holds its own base alone.
    paga("00000011", "03", "ATIVO", {{"101", "2000.00"}, {"998", "160.00"}, {"999", "0.00", "2000.00", "160.00", "1840.00"}});
    paga("00000012", "03", "ATIVO", {{"100", "1000.00"}, {"998", "80.00"}});
    // A tax row with no base stored.
    paga("00000013", "03", "ATIVO", {{"101", "1500.00"}, {"998", "120.00"}, {"999", "0.00"}});
    // No tax row, the pay an event outside the tax's base links.
    paga("00000014", "03", "ATIVO", {{"301", "1200.00"}, {"998", "96.00"}});
    const auto d = dirf();
    const struct {
        const char *cpf, *tipo, *campo;
    } casos[] = {
        {"11122233396", "RTRT", "300000"}, {"11122233396", "RTPO", "24000"},
        {"22233344405", "RTRT", "150000"}, {"22233344405", "RTPO", "12000"},
        {"33344455514", "RTRT", "120000"}, {"33344455514", "RTPO", "9600"},
    };
    for (const auto& k : casos) EXPECT_EQ(campo(d, k.cpf, k.tipo, 3), k.campo) << k.cpf << " " << k.tipo;
}

// A proportional thirteenth typed into the payroll of the dismissal month,
// December: the thirteenth column declares it, December the month's pay.
TEST_F(DeclaracoesDoQueFoiPago, AThirteenthTypedIntoADismissalMonthIsDeclaredAsTheThirteenth) {
    db::Connection& c = banco_.connection();
    c.execute("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, CPF, PISPASEP, D_ADMISSAO, D_DEMISSAO, DIRF, RAIS)"
              " VALUES ('00000015', 'FABIO', '444.555.666-22', '10000000015', '2010-01-01', '2018-12-31', 'S', 'S')");
    paga("00000015", "11", "ATIVO", {{"101", "3000.00"}, {"998", "270.00"}, {"999", "40.00", "3000.00", "270.00", "2730.00"}});
    paga("00000015", "12", "ATIVO", {{"101", "3000.00"}, {"200", "2750.00"}, {"998", "517.50"},
                                     {"999", "400.00", "5750.00", "517.50", "5232.50"}});
    const auto d = dirf();
    const struct {
        const char* tipo;
        int coluna;
        const char* campo;
    } casos[] = {
        {"RTRT", 11, "300000"}, {"RTRT", 12, "300000"}, {"RTRT", 13, "275000"},
    };
    for (const auto& k : casos) EXPECT_EQ(campo(d, "44455566622", k.tipo, k.coluna), k.campo) << k.tipo << " " << k.coluna;
    const QString r = rais().at("10000000015");
    EXPECT_EQ(mes(r, 12), "000300000");
    EXPECT_EQ(decimo(r), "00027500012");
}

// A payroll above "12" stands for its SEFIP month whatever its own year:
// 14/2017 dated January 2018 and 14/2019 dated December 2018 are in 2018's
// returns; 15/2018 dated January 2019, and its thirteenth's row, are in
// neither.
TEST_F(DeclaracoesDoQueFoiPago, PayrollsDatedIntoTheBaseYearFromOtherYearsAreDeclaredInIt) {
    db::Connection& c = banco_.connection();
    for (const char* p : {"INSERT INTO PARAMETROS (MES, ANO, MES_SEFIP, ANO_SEFIP, SITUACAO) VALUES"
                          " ('14', '2017', '01', '2018', 'FECHADA')",
                          "INSERT INTO PARAMETROS (MES, ANO, MES_SEFIP, ANO_SEFIP, SITUACAO) VALUES"
                          " ('14', '2019', '12', '2018', 'FECHADA')",
                          "INSERT INTO PARAMETROS (MES, ANO, MES_SEFIP, ANO_SEFIP, SITUACAO) VALUES"
                          " ('15', '2018', '01', '2019', 'FECHADA')"})
        c.execute(QString::fromLatin1(p));
    paga("00000001", "14", "ATIVO", {{"300", "400.00"}}, "2017");
    paga("00000001", "14", "ATIVO", {{"300", "150.00"}}, "2019");
    paga("00000001", "15", "ATIVO", {{"300", "999.00"}, {"200", "500.00"}});
    const auto d = dirf();
    const struct {
        int coluna;
        const char* campo;
    } casos[] = {
        {1, "310000"},    // January's 2.700,00 and 14/2017's 400,00
        {12, "15000"},    // 14/2019
        {13, "300000"},   // the thirteenth of period 13 alone
    };
    for (const auto& k : casos) EXPECT_EQ(campo(d, "12345678909", "RTRT", k.coluna), k.campo) << k.coluna;
    const QString r = rais().at("10000000001");
    EXPECT_EQ(mes(r, 1), "000310000");
    EXPECT_EQ(mes(r, 12), "000015000");
    EXPECT_EQ(decimo(r), "00030000011");
}

// A body that pays the thirteenth in January: 13/2017 dated 01/2018 is
// 2018's thirteenth, 13/2018 dated 01/2019 is 2019's. ANA's 2.800,00 of
// 13/2017 is in 2018's thirteenth column, and DAVI keeps only his November's.
TEST_F(DeclaracoesDoQueFoiPago, AThirteenthOfTheYearBeforeDatedIntoTheBaseYearIsItsThirteenth) {
    db::Connection& c = banco_.connection();
    c.execute("UPDATE PARAMETROS SET MES_SEFIP = '01', ANO_SEFIP = '2019' WHERE MES = '13' AND ANO = '2018'");
    c.execute("INSERT INTO PARAMETROS (MES, ANO, MES_SEFIP, ANO_SEFIP, SITUACAO) VALUES ('13', '2017', '01', '2018',"
              " 'FECHADA')");
    paga("00000001", "13", "ATIVO", {{"200", "2800.00"}, {"998", "252.00"}, {"999", "30.00", "2800.00", "252.00", "2548.00"}},
         "2017");
    const auto d = dirf();
    const struct {
        const char *cpf, *tipo, *campo;
    } casos[] = {
        {"12345678909", "RTRT", "280000"}, {"12345678909", "RTPO", "25200"}, {"12345678909", "RTIRF", "3000"},
        {"11144477735", "RTRT", "100000"}, {"11144477735", "RTPO", "8000"},
    };
    for (const auto& k : casos) EXPECT_EQ(campo(d, k.cpf, k.tipo, 13), k.campo) << k.cpf << " " << k.tipo;
    const QString r = rais().at("10000000001");
    EXPECT_EQ(decimo(r), "00028000001");
}

// GUSTAVO was dismissed on 20/12/2017; his rescission, 1.500,00 with 165,00
// of INSS, was paid by 14/2017 dated January 2018. The base year paid him, so
// 2018's DIRF declares him, though no period of 2018 holds a row of his.
TEST_F(DeclaracoesDoQueFoiPago, ABondDismissedBeforeTheBaseYearIsDeclaredWhenAPayrollDatedIntoItPaidHim) {
    db::Connection& c = banco_.connection();
    c.execute("INSERT INTO PARAMETROS (MES, ANO, MES_SEFIP, ANO_SEFIP, SITUACAO) VALUES ('14', '2017', '01', '2018',"
              " 'FECHADA')");
    c.execute("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, CPF, PISPASEP, D_ADMISSAO, D_DEMISSAO, DIRF, RAIS)"
              " VALUES ('00000016', 'GUSTAVO', '555.666.777-20', '10000000016', '2010-01-01', '2017-12-20', 'S', 'S')");
    paga("00000016", "12", "ATIVO", {{"101", "2000.00"}}, "2017");
    paga("00000016", "14", "ATIVO", {{"300", "1500.00"}, {"998", "165.00"}, {"999", "0.00", "1500.00", "165.00", "1335.00"}},
         "2017");
    const auto d = dirf();
    EXPECT_EQ(campo(d, "55566677720", "RTRT", 1), "150000");
    EXPECT_EQ(campo(d, "55566677720", "RTPO", 1), "16500");
    EXPECT_EQ(campo(d, "55566677720", "RTRT", 12), "");
}

// EDUARDO's May is "DEMITIDO", the instalment and the indemnified rescission
// typed into it kept; ANA worked hers. Both MANAD files state as paid only
// what an active month paid: no K300 line of EDUARDO's (his K250 still
// declares the month), and no pay, nor a deduction making it negative, in the
// spreadsheet.
TEST(ManadMesNaoTrabalhado, StatesOnlyWhatTheActiveMonthsPaid) {
    fixtures::FolhaDatabase banco;
    fixtures::PreencheRelatorios(banco.connection());
    fixtures::AcrescentaMesNaoTrabalhado(banco.connection());
    db::Connection& c = banco.connection();
    const manad::Cabecalho h{"01/01/2019", "31/12/2019", "MANAD_2019", "12.345.678/0001-90", "PREFEITURA", "2704302",
                             "RESPONSAVEL", "11144477735", "90 - Dados Internos UF", {"ANA", "", "", "55566677788", "", "", ""}};
    const manad::Gerado arquivo = manad::EscreveArquivo(h, manad::LeDados(c, 2019, 2019));
    ASSERT_TRUE(arquivo) << arquivo.recusa.toStdString();
    const manad::Gerado planilha = manad::EscrevePlanilha(manad::LePlanilha(c, "05", "2019", "12.345.678/0001-90"));
    ASSERT_TRUE(planilha) << planilha.recusa.toStdString();
    // Register, employee and the field that says what was paid.
    auto campos = [](const QByteArray& bytes, const QString& registro, int servidor, int valor) {
        QHash<QString, QStringList> r;
        for (const QString& l : QString::fromLatin1(bytes).split(QStringLiteral("\r\n"))) {
            const QStringList f = l.split(l.contains(u'|') ? u'|' : u';');
            if (f.size() > valor && f[0] == registro) r[f[servidor]] << f[valor];
        }
        return r;
    };
    const QHash<QString, QStringList> k300 = campos(arquivo.bytes, QStringLiteral("K300"), 4, 7);
    const QHash<QString, QStringList> k250 = campos(arquivo.bytes, QStringLiteral("K250"), 4, 3);
    const QHash<QString, QStringList> csv = campos(planilha.bytes, QStringLiteral("201905"), 1, 9);
    const struct {
        const char* id;
        QStringList k300;          // the event values declared
        const char* remuneracao;   // the spreadsheet's pay
    } casos[] = {
        {"00000001", {"3000,00", "150,00", "330,00", "75,00"}, "3000"},
        {"00000901", {}, "0"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.id);
        EXPECT_EQ(k300.value(k.id), k.k300);
        EXPECT_EQ(k250.value(k.id), QStringList{"0001"});
        EXPECT_EQ(csv.value(k.id), QStringList{k.remuneracao});
    }
}

// Read back by the independent reader: each line kind keeps its fields.
TEST_F(Declaracoes, ReadBackTheDirfKeepsEachLineKindsFields) {
    const dirf::Gerado g = dirf::Escreve(dirf::Le(c()));
    ASSERT_TRUE(g) << g.recusa.toStdString();
    const leitor_declaracoes::Leitura l = leitor_declaracoes::le("dirf", g.bytes);
    ASSERT_EQ(l.codigo, 0) << l.saida.toStdString();
    const QJsonObject tipos = l.resumo["tipos"].toObject();
    for (const char* uma : {"DIRF", "RESPO", "DECPJ", "IDREC", "FIMDIRF"}) EXPECT_EQ(tipos[uma].toInt(), 1) << uma;
    EXPECT_EQ(tipos["BPFDEC"].toInt(), 11);   // twelve bonds, one out of the return
    EXPECT_GE(tipos["INFPA"].toInt(), 1);
    EXPECT_GE(tipos["RTRT"].toInt(), 11);
}

TEST_F(Declaracoes, ReadBackTheRaisNumbersAndCountsItsRecords) {
    const rais::Entrada r{{"05", "03", "2019", "00012345000100", "98765432000155"}, rais::LeEmpresa(c()), rais::LeFuncionarios(c())};
    const rais::Gerado g = rais::Escreve(r);
    ASSERT_TRUE(g) << g.recusa.toStdString();
    const leitor_declaracoes::Leitura l = leitor_declaracoes::le("rais", g.bytes);
    ASSERT_EQ(l.codigo, 0) << l.saida.toStdString();
    EXPECT_EQ(l.resumo["registros2"].toInt(), 12);
    EXPECT_EQ(l.resumo["linhas"].toInt(), 15);
}

TEST_F(Declaracoes, ReadBackTheManadFileCountsWhatItHolds) {
    const manad::Dados d = manad::LeDados(c(), 2018, 2019);
    const manad::Cabecalho h{"01/01/2018", "31/01/2019", "MANAD_2018", "12.345.678/0001-95", "PREFEITURA", "2704302",
                             "RESPONSAVEL", "11144477735", "90 - Dados Internos UF", {"ANA", "", "", "55566677788", "", "", ""}};
    const manad::Gerado g = manad::EscreveArquivo(h, d);
    ASSERT_TRUE(g) << g.recusa.toStdString();
    const leitor_declaracoes::Leitura l = leitor_declaracoes::le("manad", g.bytes);
    ASSERT_EQ(l.codigo, 0) << l.saida.toStdString();
    const QJsonObject r = l.resumo["registros"].toObject();
    EXPECT_EQ(r["K050"].toInt(), 12);
    EXPECT_EQ(r["K250"].toInt(), int(d.informacoes.size()));
    EXPECT_EQ(r["K300"].toInt(), int(d.folha.size()));
    EXPECT_EQ(r["9900"].toInt(), 15);

    // And an empty database: block K opened and closed, the counts still true.
    const leitor_declaracoes::Leitura vazio = leitor_declaracoes::le("manad", manad::EscreveArquivo(h, {}).bytes);
    EXPECT_EQ(vazio.codigo, 0) << vazio.saida.toStdString();
}

}  // namespace

}  // namespace test_Declaracoes
