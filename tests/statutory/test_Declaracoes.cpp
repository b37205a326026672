// The four returns read from the payroll fixture with its base year: what
// each reading takes, and every file made without a refusal.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>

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

// A bond dismissed during the base year, his months written after it all the
// same (rows from before the calculation paid nothing after a dismissal):
// neither return declares a month that began after the dismissal date.
TEST(DeclaracoesAposDemissao, NoMonthAfterTheDismissalIsDeclared) {
    fixtures::FolhaDatabase banco;
    fixtures::FolhaOpcoes o;
    o.servidores = 2;
    o.declaracoes = true;
    fixtures::PreencheFolha(banco.connection(), o);
    db::Connection& c = banco.connection();
    const QString id = QStringLiteral("00000001");
    QString cpf = fixtures::linhas(c, QStringLiteral("SELECT CPF FROM SERVIDORES WHERE IDSERVIDOR = ?"), {id}).value(0);
    cpf.remove(QRegularExpression(QStringLiteral("\\D")));
    const int rtrt = int(dirf::Tipos().indexOf(QStringLiteral("RTRT")));
    ASSERT_GE(rtrt, 0);
    struct Caso {
        const char* demissao;
        int ultimoMes;     // the last month declared
        bool decimo;       // the thirteenth declared
    } casos[] = {
        {nullptr, 12, true},
        {"2018-06-15", 6, false},     // June, the month of the dismissal, is declared whole
        {"2018-07-01", 7, false},
        {"2018-12-10", 12, true},     // the thirteenth belongs to December
        {"2017-12-31", 0, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.demissao ? k.demissao : "none");
        c.execute(QStringLiteral("UPDATE SERVIDORES SET D_DEMISSAO = ? WHERE IDSERVIDOR = ?"),
                  {k.demissao ? db::Value(QDate::fromString(QString::fromLatin1(k.demissao), Qt::ISODate)) : db::Value(), id});

        const std::vector<rais::Funcionario> f = rais::LeFuncionarios(c);
        const auto ele = std::find_if(f.begin(), f.end(), [&](const rais::Funcionario& x) { return x.IDSERVIDOR == id; });
        ASSERT_NE(ele, f.end());
        const dirf::Entrada d = dirf::Le(c);
        const dirf::Meses dirfMeses = dirf::ValoresDaPessoa(d.somas, cpf)[size_t(rtrt)];
        for (int m = 1; m <= 12; ++m) {
            EXPECT_EQ(rais::PagamentoDoMes(*ele, m) > Decimal::fromCents(0), m <= k.ultimoMes) << "RAIS " << m;
            EXPECT_EQ(dirfMeses[size_t(m - 1)] > Decimal::fromCents(0), m <= k.ultimoMes) << "DIRF " << m;
        }
        EXPECT_EQ(rais::DecimoTerceiro(*ele).valor > Decimal::fromCents(0), k.decimo);
        EXPECT_EQ(dirfMeses[12] > Decimal::fromCents(0), k.decimo);
    }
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
