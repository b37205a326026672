// The SICAP files on the exports fixture: unit 0001 (centres 0001 and 0002),
// bimester 3 of 2019 (May and June), the year typed as 2020.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "exports/Sicap.h"
#include "support/EntreLeituras.h"
#include "support/fixtures/SuiteExportacoes.h"

namespace test_Sicap {

namespace {

const QByteArray kDecl = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n";

QByteArray registro(const char* nome, const QByteArray& comum, const std::vector<std::pair<const char*, const char*>>& els) {
    QByteArray r = QByteArray("<") + nome + ">\r\n" + comum;
    for (const auto& [n, v] : els) r += QByteArray("<") + n + ">" + v + "</" + n + ">\r\n";
    return r + "</" + nome + ">\r\n";
}
QByteArray arquivo(const QByteArray& registros) { return kDecl + "<Sicap>\r\n" + registros + "</Sicap>\r\n"; }

class Sicap : public fixtures::SuiteExportacoes<Sicap> {
protected:
    static sicap::Entrada entrada(const char* bimestre = "3", const char* unidade = "0001",
                                  const char* cnpj = "12.345.678/0001-90") {
        return {QLatin1String(unidade), QLatin1String(cnpj), QLatin1String(bimestre), QStringLiteral("2020"),
                QStringLiteral("2019")};
    }
    static QByteArray comuns(const char* cnpj = "12345678000190", const char* codigo = "0001", const char* bimestre = "3") {
        return QByteArray("<CodUndGestora>") + cnpj + "</CodUndGestora>\r\n<CodigoUA>" + codigo + "</CodigoUA>\r\n<Bimestre>" +
               bimestre + "</Bimestre>\r\n<Exercicio>2020</Exercicio>\r\n";
    }

    static sicap::Arquivos gera(const sicap::Entrada& e) {
        return sicap::Monta(sicap::Le(conn(), e), e, QStringLiteral("/saida/SICAP"));
    }
    static QByteArray de(const sicap::Arquivos& a, const char* nome) {
        for (const auto& p : a.arquivos)
            if (p.path == QStringLiteral("/saida/SICAP/") + QLatin1String(nome)) return p.bytes;
        ADD_FAILURE() << "no " << nome;
        return {};
    }
};

QByteArray servidor1(const QByteArray& comum, const char* bruto, const char* liquido) {
    return registro("Servidores", comum,
                    {{"Cpf", "12345678909"}, {"Nome", "ANA SOUZA"}, {"DataNascimento", "10/05/1980"}, {"NomeMae", "MARIA"},
                     {"NomePai", "JOSE SOUZA"}, {"PisPasep", "12345678901"}, {"TituloEleitoral", "000000012345"},
                     {"DataAdmissao", "01/02/2015"}, {"CodVinculoEmpregaticio", "1"}, {"CodRegimePrevidenciario", "1"},
                     {"CodEscolaridade", "7"}, {"SobCessao", "0"}, {"CNPJEntidade", "00000000000000"}, {"NomeEntidade", ""},
                     {"DataCessao", ""}, {"DataRetornoCessao", ""}, {"SalarioBruto", bruto}, {"SalarioLiquido", liquido},
                     {"MargemConsignada", "0.00"}, {"CBO", "411010"}, {"CodCargo", "0001"}, {"CodLotacao", "0001"},
                     {"CodFuncao", "0001"}, {"Matricula", "00000001"}});
}

TEST_F(Sicap, TheSevenFilesOfABimester) {
    const sicap::Arquivos a = gera(entrada());
    ASSERT_TRUE(a) << a.recusa.toStdString();
    QStringList nomes;
    for (const auto& p : a.arquivos) nomes << QFileInfo(p.path).fileName();
    EXPECT_EQ(nomes, sicap::NomesArquivos());
    const QByteArray c = comuns();

    EXPECT_EQ(de(a, "FuncoesServidores.xml"),
              arquivo(registro("FuncoesServidores", c, {{"CodFuncao", "0001"}, {"Descricao", "AUXILIAR"}}) +
                      registro("FuncoesServidores", c, {{"CodFuncao", "0002"}, {"Descricao", "PROFESSOR"}})));
    EXPECT_EQ(de(a, "CargosServidores.xml"),
              arquivo(registro("CargosServidores", c, {{"CodCargo", "0001"}, {"Descricao", "AUXILIAR"}}) +
                      registro("CargosServidores", c, {{"CodCargo", "0002"}, {"Descricao", "PROFESSOR"}})));
    const QByteArray rubricas = de(a, "RubricasFolhaServidores.xml");
    EXPECT_TRUE(rubricas.contains(registro("RubricasFolhaServidores", c,
                                           {{"CodRubricaSal", "100"}, {"Descricao", "SALARIO BASE"}, {"CodTipoRubrica", "1"}})));
    EXPECT_TRUE(rubricas.contains(registro("RubricasFolhaServidores", c,
                                           {{"CodRubricaSal", "998"}, {"Descricao", "INSS"}, {"CodTipoRubrica", "2"}})));
    EXPECT_LT(rubricas.indexOf("<CodRubricaSal>100<"), rubricas.indexOf("<CodRubricaSal>998<"));
    EXPECT_EQ(de(a, "LotacoesServidores.xml"),
              arquivo(registro("LotacoesServidores", c, {{"CodLotacao", "0001"}, {"Descricao", "SEDE"}}) +
                      registro("LotacoesServidores", c, {{"CodLotacao", "0002"}, {"Descricao", "ESCOLA"}}) +
                      registro("LotacoesServidores", c, {{"CodLotacao", "0003"}, {"Descricao", "POSTO A &amp; B"}})));

    // June's rows: the centres of unit 0001 only; no mother → "MAE D", no PIS digit → 0.
    EXPECT_EQ(de(a, "Servidores.xml"),
              arquivo(servidor1(c, "3100.00", "2545.00") +
                      registro("Servidores", c,
                               {{"Cpf", "98765432100"}, {"Nome", "BRUNO LIMA"}, {"DataNascimento", "20/01/1975"},
                                {"NomeMae", "MAE D"}, {"NomePai", ""}, {"PisPasep", "0"}, {"TituloEleitoral", "000000000000"},
                                {"DataAdmissao", ""}, {"CodVinculoEmpregaticio", "2"}, {"CodRegimePrevidenciario", "2"},
                                {"CodEscolaridade", "9"}, {"SobCessao", "0"}, {"CNPJEntidade", "00000000000000"},
                                {"NomeEntidade", ""}, {"DataCessao", ""}, {"DataRetornoCessao", ""},
                                {"SalarioBruto", "2050.00"}, {"SalarioLiquido", "1890.00"}, {"MargemConsignada", "0.00"},
                                {"CBO", ""}, {"CodCargo", "0002"}, {"CodLotacao", "0002"}, {"CodFuncao", "0002"},
                                {"Matricula", "00000002"}})));

    auto det = [&](const char* cpf, const char* mat, const char* horas, const char* ev, const char* valor, const char* mes) {
        return registro("DetalhamentoRemuneracaoServidores", c,
                        {{"CPF", cpf}, {"Matricula", mat}, {"CargaHoraria", horas}, {"CodRubricaSal", ev}, {"Valor", valor},
                         {"CodMesReferencia", mes}});
    };
    const char* ana = "12345678909";
    const char* bruno = "98765432100";
    EXPECT_EQ(de(a, "DetalhamentoRemuneracaoServidores.xml"),
              arquivo(det(ana, "00000001", "40", "100", "3000.00", "05") + det(ana, "00000001", "40", "150", "150.00", "05") +
                      det(ana, "00000001", "40", "998", "330.00", "05") + det(ana, "00000001", "40", "999", "75.00", "05") +
                      det(bruno, "00000002", "38", "100", "2000.00", "05") + det(bruno, "00000002", "38", "898", "50.00", "05") +
                      det(bruno, "00000002", "38", "998", "160.00", "05") + det(ana, "00000001", "40", "100", "3100.00", "06") +
                      det(ana, "00000001", "40", "998", "341.00", "06") + det(bruno, "00000002", "38", "100", "2000.00", "06")));
    EXPECT_EQ(de(a, "OcorrenciasFuncionais.xml"), arquivo({}));
}

TEST_F(Sicap, AnotherUnitEscapesItsNames) {
    const sicap::Arquivos a = gera(entrada("3", "0002", "98.765.432/0001-10"));
    ASSERT_TRUE(a) << a.recusa.toStdString();
    const QByteArray s = de(a, "Servidores.xml");
    EXPECT_TRUE(s.contains("<Nome>DIEGO &amp; FILHOS &lt;ME&gt;</Nome>")) << s.constData();
    EXPECT_TRUE(s.contains("<CodUndGestora>98765432000110</CodUndGestora>"));
    EXPECT_EQ(s.count("<Servidores>"), 1);
    EXPECT_EQ(s.count("<NomeMae>MMANA</NomeMae>"), 1);   // a short name left-filled with "M"
    EXPECT_EQ(de(a, "DetalhamentoRemuneracaoServidores.xml").count("<Matricula>00000004</Matricula>"), 1);
}

TEST_F(Sicap, TheYearsEndTakesDecemberAndTheThirteenthBySefipMonth) {
    const sicap::Arquivos a = gera(entrada("7"));
    ASSERT_TRUE(a) << a.recusa.toStdString();
    const QByteArray c = comuns("12345678000190", "0001", "7");
    EXPECT_EQ(de(a, "Servidores.xml"), arquivo(servidor1(c, "3000.00", "3000.00")));
    EXPECT_EQ(de(a, "DetalhamentoRemuneracaoServidores.xml"),
              arquivo(registro("DetalhamentoRemuneracaoServidores", c,
                               {{"CPF", "12345678909"}, {"Matricula", "00000001"}, {"CargaHoraria", "40"},
                                {"CodRubricaSal", "100"}, {"Valor", "1500.00"}, {"CodMesReferencia", "12"}})));
}

TEST_F(Sicap, EveryFileIsWellFormedXml) {
    for (const char* unidade : {"0001", "0002"}) {
        const sicap::Entrada e = entrada("3", unidade, unidade[3] == '1' ? "12.345.678/0001-90" : "98.765.432/0001-10");
        QTemporaryDir dir;
        const sicap::Arquivos a = sicap::Monta(sicap::Le(conn(), e), e, dir.path());
        ASSERT_TRUE(a);
        ASSERT_TRUE(textfile::saveAll(a.arquivos));
        for (const auto& p : a.arquivos) {
            QProcess x;
            x.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), p.path});
            ASSERT_TRUE(x.waitForFinished(30000));
            EXPECT_EQ(x.exitCode(), 0) << p.path.toStdString() << x.readAllStandardError().constData();
        }
    }
}

TEST_F(Sicap, RefusalsWriteNothing) {
    // A stored regime that is neither INSS nor RPPS, and a control character.
    sicap::Leitura l = sicap::Le(conn(), entrada());
    sicap::Leitura regime = l;
    regime.servidores[1][9] = db::Value(QStringLiteral("3"));
    sicap::Arquivos a = sicap::Monta(regime, entrada(), QStringLiteral("/x"));
    EXPECT_FALSE(a);
    EXPECT_TRUE(a.arquivos.empty());
    EXPECT_EQ(a.recusa, QString::fromUtf8("Atenção, regime previdenciário inválido do Servidor : 00000002"));

    sicap::Leitura controle = l;
    controle.servidores[0][1] = db::Value(QStringLiteral("ANA\x01SOUZA"));
    a = sicap::Monta(controle, entrada(), QStringLiteral("/x"));
    EXPECT_TRUE(a.arquivos.empty());
    EXPECT_EQ(a.recusa, QString::fromUtf8("Atenção, procedimento cancelado! Caractere inválido em Servidores.xml, "
                                          "elemento Nome, servidor 00000001."));
}

TEST(SicapEntrada, BimestersChecksAndRegimes) {
    const std::pair<const char*, const char*> meses[] = {{"01", "1"}, {"02", "1"}, {"05", "3"}, {"12", "6"}, {"13", ""}, {"00", ""}};
    for (const auto& [mes, b] : meses) EXPECT_EQ(sicap::BimestreDoMes(QLatin1String(mes)), QLatin1String(b)) << mes;
    EXPECT_EQ(sicap::MesesDoBimestre("1"), std::make_pair(QStringLiteral("01"), QStringLiteral("02")));
    EXPECT_EQ(sicap::MesesDoBimestre("6"), std::make_pair(QStringLiteral("11"), QStringLiteral("12")));
    EXPECT_EQ(sicap::MesesDoBimestre("7"), std::make_pair(QStringLiteral("11"), QStringLiteral("12")));

    struct C {
        sicap::Entrada e;
        const char* msg;
    } cases[] = {
        {{"", "12.345.678/0001-90", "3", "2019", "2019"}, "Atenção, selecione unidade autônoma"},
        {{"0001", "", "3", "2019", "2019"}, "Atenção, selecione unidade autônoma"},
        {{"0001", "12.345.678/0001-90", "", "2019", "2019"}, "Atenção, informe bimestre"},
        {{"0001", "12.345.678/0001-90", "0", "2019", "2019"}, "Atenção, informe bimestre"},
        {{"0001", "12.345.678/0001-90", "8", "2019", "2019"}, "Atenção, informe bimestre"},
        {{"0001", "12.345.678/0001-90", ",", "2019", "2019"}, "Atenção, informe bimestre"},
        {{"0001", "12.345.678/0001-90", "7", "19", "2019"}, "Atenção, informe exercício"},
        {{"0001", "12.345.678/0001-90", "7", "2O19", "2019"}, "Atenção, informe exercício"},
        {{"0001", "12.345.678/0001-90", "7", "2019", "2019"}, ""},
    };
    for (const C& c : cases) EXPECT_EQ(sicap::ChecaEntrada(c.e), QString::fromUtf8(c.msg)) << c.msg;

    EXPECT_EQ(sicap::RegimePrevidenciario("2"), QStringLiteral("1"));
    EXPECT_EQ(sicap::RegimePrevidenciario("1"), QStringLiteral("2"));
    EXPECT_FALSE(sicap::RegimePrevidenciario(""));
    EXPECT_FALSE(sicap::RegimePrevidenciario("3"));
}

}  // namespace

namespace {

class SicapCentro : public fixtures::SuiteExportacoes<SicapCentro> {};

TEST_F(SicapCentro, SixFilesInTheOlderLayoutsForOneCentre) {
    const std::optional<sicap::Centro> c = sicap::LeCentro(conn(), QStringLiteral("0002"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->nome, "EDUCACAO");
    EXPECT_EQ(c->codigoUA, "0001");
    EXPECT_EQ(c->cnpjUA, "12.345.678/0001-90");
    EXPECT_FALSE(sicap::LeCentro(conn(), QStringLiteral("0007")));

    sicap::Entrada e{c->codigoUA, c->cnpjUA, QStringLiteral("3"), QStringLiteral("2019"), QStringLiteral("2019")};
    e.centro = QStringLiteral("0002");
    ASSERT_EQ(sicap::ChecaEntradaCentro(e), QString());
    const sicap::Arquivos a = sicap::Monta(sicap::Le(conn(), e), e, QStringLiteral("/saida/SICAP"));
    ASSERT_TRUE(a) << a.recusa.toStdString();
    QStringList nomes;
    for (const auto& p : a.arquivos) nomes << QFileInfo(p.path).fileName();
    EXPECT_EQ(nomes, sicap::NomesArquivos().mid(0, 6));

    auto arquivoDe = [&](int i) { return a.arquivos[size_t(i)].bytes; };
    QByteArray comum = "<CodUndGestora>12345678000190</CodUndGestora>\r\n<CodigoUA>0001</CodigoUA>\r\n"
                       "<Bimestre>3</Bimestre>\r\n<Exercicio>2019</Exercicio>\r\n";
    EXPECT_EQ(arquivoDe(4),
              arquivo(registro("Servidores", comum,
                               {{"Cpf", "98765432100"}, {"Nome", "BRUNO LIMA"}, {"DataNascimento", "20/01/1975"},
                                {"NomeMae", ""}, {"NomePai", ""}, {"CBO", ""}, {"CodEscolaridade", "9"}, {"PISPASEP", "0"},
                                {"SalarioBruto", "2050.00"}, {"SalarioLiquido", "1890.00"}, {"MargemConsignada", "0.00"},
                                {"DataAdmissao", ""}, {"CodVinculoEmpregaticio", "2"}, {"CargaHoraria", "38"},
                                {"CodRegimePrevidenciario", "2"}, {"CodLotacao", "0002"}, {"Cedido", "2"},
                                {"CnpjCessionario", "00000000000000"}, {"NomeCessionario", ""}, {"DataCessao", ""},
                                {"DataRetornoCessao", ""}, {"CodTipoLicenca", "00"}, {"DataInicioLicenca", ""},
                                {"CodCargo", "0002"}, {"CodFuncao", "0002"}})));
    auto det = [&](const char* mes, const char* ev, const char* valor) {
        return registro("DetalhamentoRemuneracaoServidores", comum,
                        {{"Cpf", "98765432100"}, {"CodMesReferencia", mes}, {"CodRubricaSal", ev}, {"Valor", valor}});
    };
    EXPECT_EQ(arquivoDe(5), arquivo(det("05", "100", "2000.00") + det("05", "898", "50.00") + det("05", "998", "160.00") +
                                    det("06", "100", "2000.00")));
}

// A month not worked beside active ones, in the bimester and in the year's
// end: EDUARDO's May is "DEMITIDO", ANA's thirteenth is "DEMITIDO" (she left
// in December, her December worked), each with amounts typed into it and
// kept; BRUNO's thirteenth is active. The court is told only of what an
// active period row paid, the thirteenth judged by its own row.
TEST(SicapMesNaoTrabalhado, TheDetailHoldsOnlyTheActivePeriodsPay) {
    fixtures::FolhaDatabase banco;
    db::Connection& c = banco.connection();
    fixtures::PreencheRelatorios(c);
    fixtures::PreencheExportacoes(c);
    fixtures::AcrescentaMesNaoTrabalhado(c);
    c.execute(QStringLiteral("UPDATE MENSAL SET SITUACAO = 'DEMITIDO', N_BRUTO = 0, N_LIQUIDO = 0"
                             " WHERE IDSERVIDOR = '00000001' AND MES = '13' AND ANO = '2019'"));
    c.execute(QStringLiteral("UPDATE FINANCEIRO SET AUTOMATICA = 'N' WHERE IDSERVIDOR = '00000001' AND MES = '13'"));
    for (const char* mes : {"12", "13"}) {
        c.execute(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDLOCACAO, IDCENTRO, IDCARGO, N_BRUTO,"
                                 " N_DESCONTOS, N_LIQUIDO, PREVIDENCIA) VALUES ('00000002', ?, '2019', 'ATIVO', '0002',"
                                 " '0002', '0002', 100000, 0, 100000, '1')"),
                  {QLatin1String(mes)});
        c.execute(QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR)"
                                 " VALUES ('00000002', ?, '2019', '100', 'C', 100000)"),
                  {QLatin1String(mes)});
    }
    const struct {
        const char* bimestre;
        std::vector<std::pair<const char*, int>> linhas;   // an employee's lines in the detail
    } casos[] = {
        {"3", {{"00000001", 6}, {"00000002", 4}, {"00000901", 0}}},
        {"7", {{"00000001", 0}, {"00000002", 1}}},
    };
    for (const auto& k : casos) {
        const sicap::Entrada e{QStringLiteral("0001"), QStringLiteral("12.345.678/0001-90"), QLatin1String(k.bimestre),
                               QStringLiteral("2020"), QStringLiteral("2019")};
        const sicap::Arquivos a = sicap::Monta(sicap::Le(c, e), e, QStringLiteral("/saida/SICAP"));
        ASSERT_TRUE(a) << a.recusa.toStdString();
        QByteArray detalhe;
        for (const auto& f : a.arquivos)
            if (f.path.endsWith(QStringLiteral("/DetalhamentoRemuneracaoServidores.xml"))) detalhe = f.bytes;
        for (const auto& [matricula, n] : k.linhas)
            EXPECT_EQ(detalhe.count(QByteArray("<Matricula>") + matricula + "</Matricula>"), n)
                << k.bimestre << " " << matricula << "\n" << detalhe.toStdString();
    }
}

// Another station moves BRUNO LIMA between the centres after the employees'
// file was read and before his pay detail was: the files of centre 0002 hold
// him in both or in neither, as he stood when the export started.
class SicapDuasEstacoes : public fixtures::SuiteExportacoes<SicapDuasEstacoes> {};

TEST_F(SicapDuasEstacoes, OneExportReadsOneStateOfTheDatabase) {
    const struct {
        const char* antes;
        const char* depois;
        bool nosArquivos;
    } casos[] = {{"0002", "0001", true}, {"0001", "0002", false}};
    auto outra = banco_->attachAnother();
    auto muda = [&outra](const char* centro) {
        outra->execute(QStringLiteral("UPDATE MENSAL SET IDCENTRO = ? WHERE IDSERVIDOR = '00000002' AND ANO = '2019'"),
                       {QLatin1String(centro)});
    };
    sicap::Entrada e{QStringLiteral("0001"), QStringLiteral("12.345.678/0001-90"), QStringLiteral("3"), QStringLiteral("2019"),
                     QStringLiteral("2019")};
    e.centro = QStringLiteral("0002");
    for (const auto& c : casos) {
        muda(c.antes);
        sicap::Leitura l;
        {
            EntreLeituras mudanca(QStringLiteral("FROM FINANCEIRO A"), [&] { muda(c.depois); });
            l = sicap::Le(conn(), e);
            EXPECT_TRUE(mudanca.feito()) << c.antes;
        }
        if (!c.nosArquivos) {
            // Nobody left in the centre: no file is built for an empty centre.
            EXPECT_TRUE(l.servidores.empty());
            EXPECT_TRUE(l.detalhamento.empty());
            continue;
        }
        const sicap::Arquivos a = sicap::Monta(l, e, QStringLiteral("/saida/SICAP"));
        ASSERT_TRUE(a) << a.recusa.toStdString();
        EXPECT_EQ(a.arquivos[4].bytes.contains("<Cpf>98765432100</Cpf>"), c.nosArquivos) << c.antes;
        EXPECT_EQ(a.arquivos[5].bytes.contains("<Cpf>98765432100</Cpf>"), c.nosArquivos) << c.antes;
    }
    muda("0002");
}

TEST(SicapCentroEntrada, IncompleteInputIsRefusedAlike) {
    const QString msg = QString::fromUtf8("Atenção, procedimento cancelado, dados incompletos!");
    struct C {
        const char* centro;
        const char* codigoUA;
        const char* bimestre;
        bool ok;
    } cases[] = {{"0002", "0001", "3", true}, {"0002", "0001", "6", true}, {"0002", "", "3", false},
                 {"", "0001", "3", false},    {"0002", "0001", "7", false}, {"0002", "0001", "", false},
                 {"0002", "0001", "0", false}};
    for (const C& c : cases) {
        sicap::Entrada e{QLatin1String(c.codigoUA), QStringLiteral("12.345.678/0001-90"), QLatin1String(c.bimestre),
                         QStringLiteral("2019"), QStringLiteral("2019")};
        e.centro = QLatin1String(c.centro);
        EXPECT_EQ(sicap::ChecaEntradaCentro(e), c.ok ? QString() : msg) << c.centro << "/" << c.codigoUA << "/" << c.bimestre;
    }
}

}  // namespace

}  // namespace test_Sicap
