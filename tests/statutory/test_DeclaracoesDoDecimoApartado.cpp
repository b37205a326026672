// The yearly returns of a thirteenth taxed apart on its own rows (995, 994,
// 996) in a monthly or complementary payroll, and of rows that stand for
// another year's months. The rows are written as the calculation leaves them,
// the events tied to the DIRF kinds as the demonstration's registry ties them:
// the month's earnings and the thirteenth to RTRT, 997 and 998 to RTPO, 999 to
// RTIRF, and the thirteenth's own withholdings to none, as a new database
// leaves them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "statutory/Dirf.h"
#include "statutory/ManadArquivo.h"
#include "statutory/Rais.h"
#include "support/fixtures/FolhaDatabase.h"

namespace test_DeclaracoesDoDecimoApartado {

namespace {

class DecimoApartado : public ::testing::Test {
protected:
    struct Linha {
        const char* evento;
        const char* valor;
    };

    void SetUp() override {
        db::Connection& c = banco_.connection();
        c.execute("INSERT INTO ORGAO (IDORGAO, ORGAO, CPF_GESTOR, DIRF_RESPONSAVEL_NOME, DIRF_RESPONSAVEL_CPF)"
                  " VALUES ('12.345.678/0001-95', 'PREFEITURA', '111.444.777-35', 'RESPONSAVEL', '111.444.777-35')");
        c.execute("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('300', 'GRATIFICAÇÃO', 'C', 5)");
        c.execute("UPDATE EVENTOS SET VINCULACAO_DIRF = 'RTRT' WHERE IDEVENTO IN ('101', '200', '300')");
        c.execute("UPDATE EVENTOS SET VINCULACAO_DIRF = 'RTPO' WHERE IDEVENTO IN ('997', '998')");
        c.execute("UPDATE EVENTOS SET VINCULACAO_DIRF = 'RTIRF' WHERE IDEVENTO = '999'");
        periodo("13", "2018", "12", "2018");
        periodo("14", "2018", "08", "2018");
        servidor("00000001", "ANA", "123.456.789-09", "2010-01-01", nullptr);
        servidor("00000002", "BRUNO", "987.654.321-00", "2005-01-01", nullptr);
        servidor("00000003", "CARLA", "529.982.247-25", "2012-01-01", nullptr);
    }

    void periodo(const char* mes, const char* ano, const char* mesSefip, const char* anoSefip) {
        banco_.connection().execute("INSERT INTO PARAMETROS (MES, ANO, MES_SEFIP, ANO_SEFIP, SITUACAO)"
                                    " VALUES (?, ?, ?, ?, 'FECHADA')",
                                    {QString::fromLatin1(mes), QString::fromLatin1(ano), QString::fromLatin1(mesSefip),
                                     QString::fromLatin1(anoSefip)});
    }

    void servidor(const char* id, const char* nome, const char* cpf, const char* admissao, const char* demissao) {
        auto data = [](const char* iso) {
            return iso ? db::Value(QDate::fromString(QString::fromLatin1(iso), Qt::ISODate)) : db::Value();
        };
        banco_.connection().execute(
            "INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, CPF, PISPASEP, D_ADMISSAO, D_DEMISSAO, DIRF, RAIS)"
            " VALUES (?, ?, ?, ?, ?, ?, 'S', 'S')",
            {QString::fromLatin1(id), QString::fromLatin1(nome), QString::fromLatin1(cpf),
             QStringLiteral("100000000") + QString::fromLatin1(id).right(2), data(admissao), data(demissao)});
    }

    // A paid period row with its totals and its event rows.
    void paga(const char* id, const char* mes, std::initializer_list<Linha> linhas, const char* ano = "2018") {
        db::Connection& c = banco_.connection();
        Decimal bruto = Decimal::fromCents(0), descontos = Decimal::fromCents(0);
        for (const Linha& l : linhas) {
            const bool credito = QByteArray(l.evento) < "900" && QByteArray(l.evento) != "205";
            const Decimal valor = Decimal::parse(QString::fromLatin1(l.valor));
            (credito ? bruto : descontos) += valor;
            c.execute("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, AUTOMATICA, TIPO, N_VALOR, I_PRAZO,"
                      " I_PRAZOT) VALUES (?, ?, ?, ?, 'S', ?, ?, 999, 999)",
                      {QString::fromLatin1(id), QString::fromLatin1(mes), QString::fromLatin1(ano),
                       QString::fromLatin1(l.evento), QString::fromLatin1(credito ? "C" : "D"), valor});
        }
        c.execute("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, N_BRUTO, N_DESCONTOS, N_LIQUIDO)"
                  " VALUES (?, ?, ?, 'ATIVO', ?, ?, ?)",
                  {QString::fromLatin1(id), QString::fromLatin1(mes), QString::fromLatin1(ano), bruto, descontos,
                   bruto - descontos});
    }

    // The DIRF written: per CPF and kind, its thirteen fields.
    std::map<QString, std::map<QString, QStringList>> dirf(QByteArray* bytes = nullptr) {
        const dirf::Gerado g = dirf::Escreve(dirf::Le(banco_.connection()));
        EXPECT_TRUE(g) << g.recusa.toStdString();
        if (bytes) *bytes = g.bytes;
        std::map<QString, std::map<QString, QStringList>> v;
        QString cpf;
        for (const QString& l : QString::fromLatin1(g.bytes).split(QStringLiteral("\r\n"))) {
            const QStringList k = l.split(QLatin1Char('|'));
            if (k[0] == QLatin1String("BPFDEC")) {
                cpf = k[1];
                v[cpf];
            } else if (k.size() == 15 && dirf::Tipos().contains(k[0])) {
                v[cpf][k[0]] = k.mid(1, 13);
            }
        }
        return v;
    }

    fixtures::FolhaDatabase banco_;
};

}  // namespace

// ANA's rescission thirteenth in May: 3.000,00 with 330,00 of INSS and 57,45
// of income tax on rows of their own, beside May's pay and its withholdings.
// BRUNO's in the complementary payroll dated August, his own regime's 165,00
// and 12,34 of tax. CARLA's in the thirteenth's payroll, withheld on 998 and
// 999 as that payroll does. Each month declares its own pay, deductions and
// tax; the thirteenth's column the thirteenth's, whatever payroll held them.
// The registry tying the thirteenth's rows to those kinds changes nothing.
TEST_F(DecimoApartado, TheThirteenthsTaxAndDeductionsAreInItsColumnWhateverPayrollWithheldThem) {
    paga("00000001", "05", {{"101", "3000.00"}, {"998", "330.00"}, {"999", "120.39"},
                            {"200", "3000.00"}, {"995", "330.00"}, {"996", "57.45"}});
    paga("00000002", "08", {{"101", "2000.00"}, {"997", "220.00"}, {"999", "30.00"}});
    paga("00000002", "14", {{"200", "1500.00"}, {"994", "165.00"}, {"996", "12.34"}});
    paga("00000003", "13", {{"200", "2000.00"}, {"998", "180.00"}, {"999", "10.00"}});
    QByteArray antes;
    const auto d = dirf(&antes);
    const struct {
        const char *cpf, *tipo;
        int coluna;
        const char* campo;
    } casos[] = {
        {"12345678909", "RTRT", 5, "300000"},  {"12345678909", "RTRT", 13, "300000"},
        {"12345678909", "RTPO", 5, "33000"},   {"12345678909", "RTPO", 13, "33000"},
        {"12345678909", "RTIRF", 5, "12039"},  {"12345678909", "RTIRF", 13, "5745"},
        {"98765432100", "RTRT", 8, "200000"},  {"98765432100", "RTRT", 13, "150000"},
        {"98765432100", "RTPO", 8, "22000"},   {"98765432100", "RTPO", 13, "16500"},
        {"98765432100", "RTIRF", 8, "3000"},   {"98765432100", "RTIRF", 13, "1234"},
        {"52998224725", "RTRT", 13, "200000"}, {"52998224725", "RTPO", 13, "18000"},
        {"52998224725", "RTIRF", 13, "1000"},
    };
    for (const auto& k : casos) {
        const QStringList campos = d.at(QString::fromLatin1(k.cpf)).count(QString::fromLatin1(k.tipo))
                                       ? d.at(QString::fromLatin1(k.cpf)).at(QString::fromLatin1(k.tipo))
                                       : QStringList();
        EXPECT_EQ(campos.value(k.coluna - 1).toStdString(), k.campo) << k.cpf << " " << k.tipo << " " << k.coluna;
    }
    // No month but those paid holds an amount.
    for (const auto& [cpf, tipos] : d)
        for (const auto& [tipo, campos] : tipos)
            for (int m = 1; m <= 12; ++m)
                if (!campos[m - 1].isEmpty())
                    EXPECT_TRUE((cpf == QLatin1String("12345678909") && m == 5) ||
                                (cpf == QLatin1String("98765432100") && m == 8))
                        << cpf.toStdString() << " " << tipo.toStdString() << " " << m;

    banco_.connection().execute("UPDATE EVENTOS SET VINCULACAO_DIRF = 'RTPO' WHERE IDEVENTO IN ('994', '995')");
    banco_.connection().execute("UPDATE EVENTOS SET VINCULACAO_DIRF = 'RTIRF' WHERE IDEVENTO = '996'");
    QByteArray depois;
    dirf(&depois);
    EXPECT_EQ(depois, antes);
}

// The organisation links its gratification 300 into the thirteenth's INSS
// base (995): paid in May beside the thirteenth, the calculation taxes it
// apart with the thirteenth (995 and 996 on 200 and 300) and May's 998 and
// 999 leave it out. The thirteenth's column declares its income, 3.500,00,
// beside its tax; May's column May's pay alone, so that each column's income
// and tax agree.
TEST_F(DecimoApartado, AnEventOfTheThirteenthsBaseIsDeclaredInItsColumn) {
    banco_.connection().execute("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('995', '300')");
    paga("00000001", "05", {{"101", "3000.00"}, {"998", "330.00"}, {"999", "120.39"},
                            {"200", "3000.00"}, {"300", "500.00"}, {"995", "385.00"}, {"996", "95.40"}});
    const auto d = dirf();
    const std::map<QString, QStringList>& ana = d.at(QStringLiteral("12345678909"));
    const struct {
        const char* tipo;
        int coluna;
        const char* campo;
    } casos[] = {
        {"RTRT", 5, "300000"}, {"RTRT", 13, "350000"}, {"RTPO", 5, "33000"},
        {"RTPO", 13, "38500"}, {"RTIRF", 5, "12039"},  {"RTIRF", 13, "9540"},
    };
    for (const auto& k : casos)
        EXPECT_EQ(ana.at(QString::fromLatin1(k.tipo)).value(k.coluna - 1).toStdString(), k.campo)
            << k.tipo << " " << k.coluna;
}

// What the year paid of ANA's thirteenth is declared once: 3.100,00, paid
// in part in June and taken back by the thirteenth's payroll's 205, which
// the run calculated on the year's 200 (its base kept on the row); or an
// advance paid outside the year's payrolls, taken back by a 205 typed in
// the thirteenth's payroll with nothing of the year under it. The DIRF's
// thirteenth column and the RAIS's thirteenth salary say 3.100,00, whether
// or not 205 docks the income tax, 205 tied to no DIRF kind; its INSS and
// income tax as withheld; the RAIS's month of the thirteenth December, the
// thirteenth's payroll's, and June's pay its salary. The same where the
// advance was paid by an event of the organisation's own on the bases of 205
// and of the thirteenth's INSS, as the run takes it back and taxes it.
// The fault: both summed every 200 and left 205 out (4.650,00 and 6.200,00)
// but where it docked the income tax, which took off the typed one too.
TEST_F(DecimoApartado, WhatA205TookBackOfTheYearsThirteenthIsDeclaredOnce) {
    struct Caso {
        const char* nome;
        std::initializer_list<Linha> junho, treze;
        bool calculado;   // the 205 is the run's, on the year's 200
    };
    const Caso casos[] = {
        {"an advance of 1.550,00 in June", {{"101", "3100.00"}, {"200", "1550.00"}, {"995", "124.00"}},
         {{"200", "3100.00"}, {"205", "1550.00"}, {"998", "217.00"}, {"999", "64.13"}}, true},
        {"the birth month's thirteenth in June",
         {{"101", "3100.00"}, {"200", "3100.00"}, {"995", "341.00"}, {"996", "64.13"}},
         {{"200", "3100.00"}, {"205", "3100.00"}}, true},
        {"an advance paid outside the year's payrolls", {{"101", "3100.00"}},
         {{"200", "3100.00"}, {"205", "1550.00"}, {"998", "341.00"}, {"999", "64.13"}}, false},
        // The organisation's own advance event, 201, on the bases of 205 and
        // of the thirteenth's INSS (995): the run takes it back by 205 and
        // taxes it as the thirteenth.
        {"an advance of 1.550,00 in June by an event of the thirteenth's base",
         {{"101", "3100.00"}, {"201", "1550.00"}, {"995", "124.00"}},
         {{"200", "3100.00"}, {"205", "1550.00"}, {"998", "217.00"}, {"999", "64.13"}}, true},
    };
    db::Connection& c = banco_.connection();
    c.execute("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('205', 'ADIANTAMENTO DO DÉCIMO', 'D', 2)");
    c.execute("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, VINCULACAO_DIRF) VALUES ('201',"
              " 'ADIANTAMENTO 13º', 'C', 1, 'RTRT')");
    c.execute("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('995', '201')");
    c.execute("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('205', '201')");
    for (const Caso& k : casos)
        for (const bool docaOImposto : {false, true}) {
            SCOPED_TRACE(std::string(k.nome) + (docaOImposto ? ", 205 docking the income tax" : ""));
            c.execute("DELETE FROM FINANCEIRO");
            c.execute("DELETE FROM MENSAL");
            c.execute("DELETE FROM EVENTOS_DESCONTO WHERE IDEVENTO = '999' AND IDEVENTO_DESCONTO = '205'");
            if (docaOImposto)
                c.execute("INSERT INTO EVENTOS_DESCONTO (IDEVENTO, IDEVENTO_DESCONTO) VALUES ('999', '205')");
            paga("00000001", "06", k.junho);
            paga("00000001", "13", k.treze);
            if (k.calculado) c.execute("UPDATE FINANCEIRO SET N_SALDO = 3100 WHERE IDEVENTO = '205'");
            const std::map<QString, QStringList> ana = dirf().at(QStringLiteral("12345678909"));
            EXPECT_EQ(ana.at(QStringLiteral("RTRT")).value(12).toStdString(), "310000");
            EXPECT_EQ(ana.at(QStringLiteral("RTPO")).value(12).toStdString(), "34100");
            EXPECT_EQ(ana.at(QStringLiteral("RTIRF")).value(12).toStdString(), "6413");
            EXPECT_EQ(ana.at(QStringLiteral("RTRT")).value(5).toStdString(), "310000");
            for (const rais::Funcionario& f : rais::LeFuncionarios(c)) {
                if (f.IDSERVIDOR != QLatin1String("00000001")) continue;
                const rais::Decimo d = rais::DecimoTerceiro(f);
                EXPECT_EQ(d.valor.toString().toStdString(), "3100.00");
                EXPECT_EQ(d.mes.toStdString(), "12");
                // June's pay is its salary: what it paid of the thirteenth is the thirteenth's.
                EXPECT_EQ(rais::PagamentoDoMes(f, 6).toString().toStdString(), "3100.00");
            }
        }
}

// ANA on two bonds of one CPF: her main bond 00000001 (2.000,00), and
// 00000004 (3.100,00) paid an advance of 1.550,00 in June by 201, the
// organisation's own event on the bases of 995 and 205, which 13/2018 takes
// back there by 205. The person's thirteenth is 5.100,00, taxed once on the
// main bond's rows (561,00 and 385,15): the DIRF declares it once in her
// thirteenth's column and June's pay as June's; the RAIS each bond's own
// thirteenth.
TEST_F(DecimoApartado, AnAdvanceByAnEventOfItsOwnOnASecondBondIsDeclaredOnce) {
    db::Connection& c = banco_.connection();
    c.execute("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('205', 'ADIANTAMENTO DO DÉCIMO', 'D', 2)");
    c.execute("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, VINCULACAO_DIRF) VALUES ('201',"
              " 'ADIANTAMENTO 13º', 'C', 1, 'RTRT')");
    c.execute("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('995', '201')");
    c.execute("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('205', '201')");
    servidor("00000004", "ANA", "123.456.789-09", "2012-01-01", nullptr);
    c.execute("UPDATE SERVIDORES SET VINCULO_PRINCIPAL = '00000001' WHERE IDSERVIDOR = '00000004'");
    paga("00000001", "06", {{"101", "2000.00"}, {"995", "124.00"}});
    paga("00000001", "13", {{"200", "2000.00"}, {"998", "437.00"}, {"999", "385.15"}});
    paga("00000004", "06", {{"101", "3100.00"}, {"201", "1550.00"}});
    paga("00000004", "13", {{"200", "3100.00"}, {"205", "1550.00"}});
    c.execute("UPDATE FINANCEIRO SET N_SALDO = 3100 WHERE IDEVENTO = '205'");
    const std::map<QString, QStringList> ana = dirf().at(QStringLiteral("12345678909"));
    EXPECT_EQ(ana.at(QStringLiteral("RTRT")).value(12).toStdString(), "510000");
    EXPECT_EQ(ana.at(QStringLiteral("RTPO")).value(12).toStdString(), "56100");
    EXPECT_EQ(ana.at(QStringLiteral("RTIRF")).value(12).toStdString(), "38515");
    EXPECT_EQ(ana.at(QStringLiteral("RTRT")).value(5).toStdString(), "510000");
    std::map<QString, std::string> decimos;
    for (const rais::Funcionario& f : rais::LeFuncionarios(c))
        if (f.IDSERVIDOR == QLatin1String("00000001") || f.IDSERVIDOR == QLatin1String("00000004"))
            decimos[f.IDSERVIDOR] = rais::DecimoTerceiro(f).valor.toString().toStdString() + " " +
                                    rais::PagamentoDoMes(f, 6).toString().toStdString();
    EXPECT_EQ(decimos, (std::map<QString, std::string>{{QStringLiteral("00000001"), "2000.00 2000.00"},
                                                        {QStringLiteral("00000004"), "3100.00 3100.00"}}));
}

// Bonds whose only rows of 2018 stand for another year's months get no line
// in 2018's DIRF: DAVI, dismissed in 2017, paid by 15/2018 dated December
// 2017; EVA, admitted in December, paid by 16/2018 dated January 2019; CARLA,
// whose thirteenth's payroll of 2018 is dated January 2019. ANA, paid in
// March, keeps hers.
TEST_F(DecimoApartado, APersonWhoseRowsStandForAnotherYearHasNoLine) {
    periodo("15", "2018", "12", "2017");
    periodo("16", "2018", "01", "2019");
    banco_.connection().execute("UPDATE PARAMETROS SET MES_SEFIP = '01', ANO_SEFIP = '2019' WHERE MES = '13' AND"
                                " ANO = '2018'");
    servidor("00000004", "DAVI", "111.444.777-35", "2001-01-01", "2017-12-20");
    servidor("00000005", "EVA", "390.533.447-05", "2018-12-03", nullptr);
    paga("00000001", "03", {{"101", "3000.00"}, {"998", "330.00"}});
    paga("00000004", "15", {{"300", "800.00"}, {"998", "88.00"}});
    paga("00000005", "16", {{"300", "450.00"}, {"998", "36.00"}});
    paga("00000003", "13", {{"200", "2000.00"}, {"998", "180.00"}, {"999", "10.00"}});
    const auto d = dirf();
    std::set<QString> pessoas;
    for (const auto& [cpf, tipos] : d) pessoas.insert(cpf);
    EXPECT_EQ(pessoas, std::set<QString>{QStringLiteral("12345678909")});
    EXPECT_EQ(d.at(QStringLiteral("12345678909")).at(QStringLiteral("RTRT")).value(2), QStringLiteral("300000"));
}

// A payroll above "12" is in the MANAD file of its SEFIP month's year, as in
// every return: 14/2017 dated January 2018 is in the file of 01/2018 to
// 02/2019, 15/2019 dated January 2020 is not; the thirteenth's payroll of
// 2018 and a complementary payroll without a SEFIP month stay in their year.
TEST_F(DecimoApartado, APayrollAboveTwelveIsInTheManadOfItsSefipYear) {
    periodo("14", "2017", "01", "2018");
    periodo("15", "2019", "01", "2020");
    periodo("14", "2016", "05", "2018");
    banco_.connection().execute("INSERT INTO PARAMETROS (MES, ANO, SITUACAO) VALUES ('16', '2019', 'FECHADA')");
    paga("00000001", "01", {{"101", "3000.00"}});
    paga("00000001", "14", {{"300", "400.00"}}, "2017");
    paga("00000001", "15", {{"300", "99.00"}}, "2019");
    paga("00000001", "16", {{"300", "77.00"}}, "2019");
    paga("00000002", "14", {{"300", "55.00"}}, "2016");
    paga("00000002", "14", {{"300", "250.00"}}, "2018");
    paga("00000003", "13", {{"200", "2000.00"}}, "2018");
    const manad::Dados d = manad::LeDados(banco_.connection(), 2018, 2019);
    std::set<std::tuple<QString, QString, QString>> periodos, lancamentos;
    for (const manad::Informacao& i : d.informacoes) periodos.insert({i.COD_FUNCIONARIO, i.MES, i.ANO});
    for (const manad::FolhaRubrica& f : d.folha) lancamentos.insert({f.COD_FUNCIONARIO, f.MES, f.ANO});
    const std::set<std::tuple<QString, QString, QString>> esperado = {
        {"00000001", "01", "2018"}, {"00000001", "14", "2017"}, {"00000001", "16", "2019"},
        {"00000002", "14", "2016"}, {"00000002", "14", "2018"}, {"00000003", "13", "2018"},
    };
    EXPECT_EQ(periodos, esperado);
    EXPECT_EQ(lancamentos, esperado);
}

}  // namespace test_DeclaracoesDoDecimoApartado
