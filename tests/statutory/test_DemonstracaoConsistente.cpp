// The demonstration folder set beside itself, as an accountant would audit
// it: for a month of 2019, a thirteenth salary and a month of the base year,
// every output that names a person's pay (the period row, its event rows, the
// payslip, the bank record, the online payslip script) gives the same gross,
// deductions and net; the INSS withheld is the published table's on the pay
// the SEFIP declares; the contribution guide declares what the SEFIP
// declares; and the yearly returns declare what the months hold. A figure
// that differs does so by a rule named where it is compared.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <ostream>
#include <set>

#include "bank/Bradesco.h"
#include "bank/Caixa.h"
#include "bank/Cnab240.h"
#include "bank/Favorecidos.h"
#include "core/uGlobal.h"
#include "core/uGlobalRotinas.h"
#include "exchange/ContrachequeOnline.h"
#include "payroll/AnoDoDecimo.h"
#include "payroll/ExecucaoFolha.h"
#include "payroll/Figuras.h"
#include "payroll/LeituraFolha.h"
#include "registries/udmCentros.h"
#include "reports/forms/Guias.h"
#include "reports/forms/Holerite.h"
#include "reports/selection/FiltroRelatorio.h"
#include "statutory/Dirf.h"
#include "statutory/Rais.h"
#include "statutory/SelecaoSefip.h"
#include "support/PerfilDaPasta.h"
#include "support/fixtures/Demonstracao.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"
#include "statutory/LeitorSefip.h"

namespace test_DemonstracaoConsistente {
namespace {

std::string s(const QString& q) { return q.toStdString(); }
Decimal c(qint64 centavos) { return Decimal::fromCents(centavos); }

// "1.234,56", "000000123456" or "123456": the digits as cents.
Decimal centavos(const QString& texto) {
    qint64 v = 0;
    for (QChar ch : texto)
        if (ch.isDigit()) v = v * 10 + ch.digitValue();
    return c(v);
}

// An employee code, whatever width a file gives it.
QString codigo(const QString& texto) {
    return QStringLiteral("%1").arg(texto.trimmed().toLongLong(), 8, 10, QLatin1Char('0'));
}

struct Totais {
    Decimal bruto = c(0), descontos = c(0), liquido = c(0);
    bool operator==(const Totais&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Totais& t) {
    return os << s(t.bruto.toString()) << " - " << s(t.descontos.toString()) << " = " << s(t.liquido.toString());
}

// The published INSS employee table of a year: each rate over the whole pay
// up to its band's top, the last one capped at the ceiling.
struct FaixaInss {
    qint64 ate;
    int aliquota;
};
Decimal inssDaTabela(const std::vector<FaixaInss>& faixas, const Decimal& remuneracao) {
    if (remuneracao <= c(0)) return c(0);
    for (const FaixaInss& f : faixas)
        if (remuneracao <= c(f.ate)) return (remuneracao * Decimal::fromInt(f.aliquota)).dividedBy(Decimal::fromInt(100), 2);
    const FaixaInss& teto = faixas.back();
    return (c(teto.ate) * Decimal::fromInt(teto.aliquota)).dividedBy(Decimal::fromInt(100), 2);
}
const std::vector<FaixaInss> kInss2018 = {{169372, 8}, {282290, 9}, {564580, 11}};
const std::vector<FaixaInss> kInss2019 = {{175181, 8}, {291972, 9}, {583945, 11}};

// The periods compared: a month of 2019, its thirteenth salary and a month of the base year.
struct Periodo {
    const char* mes;
    const char* ano;
    const std::vector<FaixaInss>* inss;
    std::set<qint64> familiaPorDependente;   // the published family allowance's amounts per child
};
const Periodo kPeriodos[] = {
    {"01", "2019", &kInss2019, {4654, 3280}},
    {"13", "2019", &kInss2019, {}},
    {"06", "2018", &kInss2018, {4500, 3171}},
};
void PrintTo(const Periodo& p, std::ostream* os) { *os << p.mes << "/" << p.ano; }

class DemonstracaoConsistente : public ::testing::TestWithParam<Periodo> {
protected:
    // The demonstration as orvela-demonstracao makes it for the neutral
    // profile, then the thirteenth salary of 2019 as the README has the clerk
    // make it: its period with SEFIP month 12, generated from the last month;
    // and a complementary payroll of the base year.
    static void SetUpTestSuite() {
        PrimeiroUsuario u;
        u.senha = QStringLiteral("SENHA");
        banco_ = new fixtures::TestDatabase(fixtures::novoBancoTemplate(u));
        db::Connection& conn = banco_->connection();
        perfil_ = new TGlobal(perfil_da_pasta::perfilDaPasta(banco_->folder(), 0));
        const fixtures::ResumoDemonstracao r = fixtures::PreencheDemonstracao(conn, *perfil_, u.codigo);
        ASSERT_EQ(s(r.falha), "");
        conn.execute("INSERT INTO PARAMETROS (MES, ANO, DESCRICAO, MES_INFORMACAO, ANO_INFORMACAO, MES_SEFIP, ANO_SEFIP,"
                     " SITUACAO) VALUES ('13', '2019', 'DÉCIMO TERCEIRO 2019', '02', '2019', '12', '2019', 'ABERTA')");
        folha::OpcoesFolha run;
        run.competencia = regras::Competencia(QStringLiteral("13"), QStringLiteral("2019"));
        run.tipo = folha::Processamento::Decimo;
        for (const schema::SystemEvent& e : schema::systemEvents()) run.eventosSistema << QString::fromLatin1(e.code);
        const folha::RelatorioFolha f = folha::ExecutaFolha(conn, run);
        ASSERT_EQ(f.desfecho, folha::Desfecho::Concluido) << s(f.mensagem);

        // A complementary payroll of the base year dated June: generated
        // from June, a gratification posted to everyone it paid, calculated.
        conn.execute("INSERT INTO PARAMETROS (MES, ANO, DESCRICAO, MES_INFORMACAO, ANO_INFORMACAO, MES_SEFIP, ANO_SEFIP,"
                     " SITUACAO) VALUES ('14', '2018', 'COMPLEMENTAR 2018', '06', '2018', '06', '2018', 'ABERTA')");
        run.competencia = regras::Competencia(QStringLiteral("14"), QStringLiteral("2018"));
        run.tipo = folha::Processamento::Complementar;
        const folha::RelatorioFolha g = folha::ExecutaFolha(conn, run);
        ASSERT_EQ(g.desfecho, folha::Desfecho::Concluido) << s(g.mensagem);
        conn.execute("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, AUTOMATICA, TIPO, N_VALOR, I_PRAZO, I_PRAZOT,"
                     " PRIORIDADE, D_DATA) SELECT IDSERVIDOR, MES, ANO, '300', 'N', 'C', 250, 1, 1, 5, '2018-06-30'"
                     " FROM MENSAL WHERE MES = '14' AND ANO = '2018' AND SITUACAO = 'ATIVO'");
        run.tipo = folha::Processamento::Atualizar;
        const folha::RelatorioFolha h = folha::ExecutaFolha(conn, run);
        ASSERT_EQ(h.desfecho, folha::Desfecho::Concluido) << s(h.mensagem);
    }
    static void TearDownTestSuite() {
        delete banco_;
        banco_ = nullptr;
        delete perfil_;
        perfil_ = nullptr;
    }
    static db::Connection& conn() { return banco_->connection(); }
    static QStringList linhas(const QString& sql, const std::vector<db::Value>& p = {}) {
        return fixtures::linhas(conn(), sql, p);
    }
    QString mes() const { return QString::fromLatin1(GetParam().mes); }
    QString ano() const { return QString::fromLatin1(GetParam().ano); }

    // The period rows: every employee's totals, and those the payslip and
    // the bank pay (active, a positive net).
    std::map<QString, Totais> periodo(bool soPagos) const {
        std::map<QString, Totais> m;
        for (const QString& l : linhas(QStringLiteral("SELECT IDSERVIDOR, N_BRUTO, N_DESCONTOS, N_LIQUIDO, SITUACAO FROM"
                                                      " MENSAL WHERE MES = ? AND ANO = ?"),
                                       {mes(), ano()})) {
            const QStringList k = l.split(QLatin1Char('|'));
            const Totais t{Decimal::parse(k[1]), Decimal::parse(k[2]), Decimal::parse(k[3])};
            if (soPagos && (k[4] != QLatin1String("ATIVO") || t.liquido <= c(0))) continue;
            m[k[0]] = t;
        }
        return m;
    }

    static inline fixtures::TestDatabase* banco_ = nullptr;
    static inline TGlobal* perfil_ = nullptr;
};

// Every period row of every month, the base year's included, holds the sums
// of its own event rows: the calculation wrote both.
TEST_P(DemonstracaoConsistente, EveryPeriodRowHoldsItsEventRows) {
    const std::map<QString, Totais> periodo = this->periodo(false);
    ASSERT_GE(periodo.size(), 29u);
    std::map<QString, Totais> eventos;
    for (const QString& l : linhas(QStringLiteral("SELECT IDSERVIDOR, TIPO, SUM(N_VALOR) FROM FINANCEIRO WHERE MES = ?"
                                                  " AND ANO = ? GROUP BY IDSERVIDOR, TIPO"),
                                   {mes(), ano()})) {
        const QStringList k = l.split(QLatin1Char('|'));
        Totais& t = eventos[k[0]];
        (k[1] == QLatin1String("C") ? t.bruto : t.descontos) += Decimal::parse(k[2]);
        t.liquido = t.bruto - t.descontos;
    }
    const QStringList naoTrabalhados = linhas(
        QStringLiteral("SELECT IDSERVIDOR FROM MENSAL WHERE MES = ? AND ANO = ? AND SITUACAO <> 'ATIVO'"), {mes(), ano()});
    for (const auto& [id, t] : periodo) {
        SCOPED_TRACE(s(id));
        // A month not worked pays nothing, whatever was typed into it.
        EXPECT_EQ(naoTrabalhados.contains(id) ? Totais{} : eventos[id], t);
    }
    // Every month of the base year was calculated: no period row without its
    // events, and none not worked that pays anything.
    EXPECT_EQ(linhas(QStringLiteral("SELECT M.MES, M.IDSERVIDOR FROM MENSAL M WHERE M.N_BRUTO <> CASE WHEN M.SITUACAO ="
                                    " 'ATIVO' THEN (SELECT COALESCE(SUM(F.N_VALOR), 0) FROM FINANCEIRO F WHERE"
                                    " F.IDSERVIDOR = M.IDSERVIDOR AND F.MES = M.MES AND F.ANO = M.ANO AND F.TIPO = 'C')"
                                    " ELSE 0 END AND M.ANO = ?"),
                     {ano()}),
              QStringList());
    // The family allowance is the calculation's: an amount of the year's
    // table per dependant, never a row typed by hand.
    for (const QString& l : linhas(QStringLiteral("SELECT IDSERVIDOR, AUTOMATICA, N_VALOR, I_DEP_IN FROM FINANCEIRO WHERE"
                                                  " IDEVENTO = '898' AND N_VALOR > 0 AND MES = ? AND ANO = ?"),
                                   {mes(), ano()})) {
        SCOPED_TRACE(s(l));
        const QStringList k = l.split(QLatin1Char('|'));
        EXPECT_EQ(k[1], QStringLiteral("S"));
        const qint64 dependentes = k[3].toLongLong();
        ASSERT_GT(dependentes, 0);
        const qint64 valor = Decimal::parse(k[2]).rescaled(2).units();
        EXPECT_EQ(valor % dependentes, 0);
        EXPECT_TRUE(GetParam().familiaPorDependente.count(valor / dependentes));
    }
    // The alimony: the beneficiary is paid exactly what is retained from the
    // payer, 30 % of his salary, in every month that pays it.
    const QStringList pensao = linhas(
        QStringLiteral("SELECT P.N_VALOR, R.N_VALOR, R.N_BASE FROM FINANCEIRO P JOIN FINANCEIRO R ON R.MES = P.MES AND"
                       " R.ANO = P.ANO AND R.IDSERVIDOR = '00000002' AND R.IDEVENTO = '160' WHERE P.IDSERVIDOR = '00000030'"
                       " AND P.IDEVENTO = '150' AND P.MES = ? AND P.ANO = ?"),
        {mes(), ano()});
    if (mes() == QLatin1String("13")) {
        EXPECT_EQ(pensao, QStringList());   // the alimony order covers the monthly salary only
    } else {
        ASSERT_EQ(pensao.size(), 1);
        const QStringList k = pensao[0].split(QLatin1Char('|'));
        EXPECT_EQ(k[0], k[1]);
        EXPECT_GT(Decimal::parse(k[0]), c(0));
        EXPECT_EQ(Decimal::parse(k[1]),
                  (Decimal::parse(k[2]) * Decimal::fromInt(30)).dividedBy(Decimal::fromInt(100), 2));
    }
}

// What the period row says a person is paid is what the payslip prints, what
// the bank is told to credit and what the online payslip script publishes.
TEST_P(DemonstracaoConsistente, EachPayeeIsPaidTheSameOnEveryOutput) {
    const std::map<QString, Totais> pagos = periodo(true);
    ASSERT_GE(pagos.size(), 25u);

    // The payslip: each employee's band, then his footer with the three totals.
    selecao::Filtros f(mes(), ano());
    f.PSITUACAO = QStringLiteral("ATIVO");
    const report::Document d = relatorios::GeraHolerites(conn(), fixtures::ContextoRelatorios(),
                                                         relatorios::FormaHolerite::Periodo, selecao::Parametros(f));
    std::map<QString, Totais> holerite;
    QString atual;
    auto campo = [](const QString& linha, const QString& nome) {
        const qsizetype i = linha.indexOf(nome + QStringLiteral("=\""));
        if (i < 0) return QString();
        const qsizetype a = i + nome.size() + 2;
        return linha.mid(a, linha.indexOf(QLatin1Char('"'), a) - a);
    };
    for (const QString& l : report::dumpLines(d)) {
        if (l.contains(QStringLiteral("| DetailBand1#"))) atual = campo(l, QStringLiteral("IDSERVIDOR"));
        if (l.contains(QStringLiteral("| GroupFooterBand1#")))
            holerite[atual] = {centavos(campo(l, QStringLiteral("TTT1"))), centavos(campo(l, QStringLiteral("TTT2"))),
                               centavos(campo(l, QStringLiteral("TTT3")))};
    }
    EXPECT_EQ(holerite, pagos);

    // The bank records: each bank's file credits the net of its payees, by
    // the code the record carries.
    struct Banco {
        const char* nome;
        QString convenio;
        std::function<remessa::Gerado(const remessa::Entrada&)> gera;
        std::function<bool(const QString&)> detalhe;
        int codigo, larguraCodigo, valor, larguraValor;
    };
    auto segmentoA = [](const QString& l) { return l.mid(7, 1) == QLatin1String("3") && l.mid(13, 1) == QLatin1String("A"); };
    const Banco bancos[] = {
        {"Banco do Brasil CNAB 240", fixtures::kConvenioBancoDoBrasil, cnab240::GeraBancoDoBrasil, segmentoA, 74, 20, 120, 15},
        {"Caixa CNAB 240 NSGD", fixtures::kConvenioCaixa, caixa::GeraCNAB240NSGD, segmentoA, 74, 19, 120, 15},
        {"Bradesco",
         fixtures::kConvenioBradesco,
         [](const remessa::Entrada& en) {
             return bradesco::GeraRemessaBradesco(en, {QStringLiteral("07050"), QStringLiteral("07051")});
         },
         [](const QString& l) { return l.startsWith(QLatin1Char('1')); }, 121, 6, 127, 13},
    };
    std::map<QString, Decimal> creditado;
    for (const Banco& b : bancos) {
        SCOPED_TRACE(b.nome);
        remessa::Entrada en;
        const std::optional<remessa::Convenio> conv = remessa::LeConvenio(conn(), b.convenio);
        ASSERT_TRUE(conv);
        en.convenio = *conv;
        en.favorecidos = remessa::LeFavorecidos(conn(), mes(), ano(), conv->EMPRESA_BANCO_CODIGO, {});
        ASSERT_FALSE(en.favorecidos.empty());
        en.pagamento = QStringLiteral("05022019");
        en.mes = mes();
        en.ano = ano();
        en.momento = QDateTime(QDate(2019, 2, 1), QTime(9, 0));
        en.nsa = QStringLiteral("000001");
        const remessa::Gerado g = b.gera(en);
        ASSERT_TRUE(g) << s(g.recusa);
        for (const QString& l : QString::fromLatin1(g.bytes).split(QStringLiteral("\r\n")))
            if (b.detalhe(l))
                creditado[codigo(l.mid(b.codigo - 1, b.larguraCodigo))] += centavos(l.mid(b.valor - 1, b.larguraValor));
    }
    // Every payee holds an account at one of the three banks: each is credited his net once.
    std::map<QString, Decimal> liquidos;
    for (const auto& [id, t] : pagos) liquidos[id] = t.liquido;
    EXPECT_EQ(creditado, liquidos);

    // The online payslip script: each employee's last line carries his totals.
    contrachequeonline::Selecao sel;
    sel.mes = mes();
    sel.ano = ano();
    const UnidadeAutonoma un = UnidadeDaLista(perfil_->ListaUnidades.value_or(QStringList()).value(0));
    sel.unidade = {un.tipo, un.nome, un.codigo, un.cnpj};
    const std::vector<contrachequeonline::Servidor> publicados = contrachequeonline::Le(conn(), sel);
    ASSERT_TRUE(contrachequeonline::Monta(sel, publicados));
    std::map<QString, Totais> script;
    for (const contrachequeonline::Servidor& p : publicados) {
        const std::vector<contrachequeonline::Linha> l = contrachequeonline::Linhas(p.lancamentos);
        if (l.empty()) continue;
        script[p.idservidor] = {l.back().totalProventos, l.back().totalDescontos, l.back().liquido};
    }
    // The script publishes every employee of the unit with postings, the
    // pay of those the payslip leaves out too (not active, or nothing net).
    for (const auto& [id, t] : pagos) {
        SCOPED_TRACE(s(id));
        EXPECT_EQ(script[id], t);
    }
}

// One person's records 30 in a SEFIP run, by employee code.
struct Sefip {
    QHash<QString, QString> registro10;
    std::map<QString, QHash<QString, QString>> trabalhadores;
};
Sefip geraSefip(db::Connection& conn, const QString& mes, const QString& ano) {
    QTemporaryDir pasta;
    sefip::Pedido pedido;
    pedido.mes = mes;
    pedido.ano = ano;
    pedido.decimo = mes == QLatin1String("13");
    pedido.escolhas.Campo1 = QStringLiteral("1 - GRF no prazo");
    pedido.escolhas.Campo2 = QStringLiteral("1 - No prazo");
    pedido.escolhas.Campo3 = QStringLiteral("1 - Declaração ao FGTS e à Previdência");
    const sefip::Resultado r = sefip::GeraSefip(conn, pedido, pasta.path());
    EXPECT_TRUE(r.ok) << s(r.mensagem);
    QFile f(sefip::Caminho(pasta.path()));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const leitor_sefip::Leitura l = leitor_sefip::le(f.readAll());
    EXPECT_EQ(l.erros, QStringList());
    Sefip out;
    for (const leitor_sefip::Registro& reg : l.registros) {
        if (reg.tipo == QLatin1String("10")) out.registro10 = reg.campos;
        if (reg.tipo == QLatin1String("30")) out.trabalhadores[codigo(reg["MATRICULA"])] = reg.campos;
    }
    return out;
}

// The SEFIP declares the INSS workers only; the INSS each person's main bond
// withholds is the year's table on what the SEFIP declares for all of his
// bonds; and the guide declares the SEFIP's pay, its RAT and its allowances.
TEST_P(DemonstracaoConsistente, TheInssWithheldIsTheTablesOnTheSefipPayAndTheGuideAgrees) {
    const bool decimo = mes() == QLatin1String("13");
    const Sefip se = geraSefip(conn(), mes(), ano());
    // The workers: the period rows that withhold INSS, of bonds marked for the SEFIP.
    std::set<QString> inss;
    for (const QString& id : linhas(QStringLiteral("SELECT M.IDSERVIDOR FROM MENSAL M JOIN SERVIDORES S ON"
                                                   " S.IDSERVIDOR = M.IDSERVIDOR WHERE M.MES = ? AND M.ANO = ? AND"
                                                   " M.DESCONTA_INSS = 'S'"),
                                    {mes(), ano()}))
        inss.insert(id);
    std::set<QString> declarados;
    for (const auto& [id, r] : se.trabalhadores) declarados.insert(id);
    EXPECT_EQ(declarados, inss);
    ASSERT_GE(declarados.size(), 5u);

    // Each person by CPF: the pay of all his bonds, the INSS his bonds withheld.
    struct Pessoa {
        Decimal remuneracao = c(0), retido = c(0);
        QStringList vinculos;
    };
    std::map<QString, Pessoa> pessoas;
    QHash<QString, QString> cpfs;
    for (const QString& l : linhas(QStringLiteral("SELECT IDSERVIDOR, CPF FROM SERVIDORES"))) {
        const QStringList k = l.split(QLatin1Char('|'));
        cpfs.insert(k[0], SomenteNumeros(k[1]));
    }
    for (const auto& [id, r] : se.trabalhadores) {
        Pessoa& p = pessoas[cpfs.value(id)];
        p.remuneracao += centavos(r.value(decimo ? QStringLiteral("BASE_DECIMO") : QStringLiteral("REMUNERACAO")));
        p.vinculos << id;
        // Several bonds of one person are the occurrence "05" of each.
        EXPECT_EQ(r.value(QStringLiteral("OCORRENCIA")),
                  cpfs.keys(cpfs.value(id)).size() > 1 ? QStringLiteral("05") : QStringLiteral("  "))
            << s(id);
    }
    // The periods the SEFIP declares: the month's payroll and the
    // complementary payrolls dated to it, each withholding its share of the
    // month's INSS and keeping its own guide.
    std::vector<std::pair<QString, QString>> periodosSefip = {{mes(), ano()}};
    if (!decimo)
        for (const QString& l : linhas(QStringLiteral("SELECT MES, ANO FROM PARAMETROS WHERE MES > '13' AND MES_SEFIP = ?"
                                                      " AND ANO_SEFIP = ? ORDER BY ANO, MES"),
                                       {mes(), ano()})) {
            const QStringList k = l.split(QLatin1Char('|'));
            periodosSefip.emplace_back(k[0], k[1]);
        }
    Decimal retidoTotal = c(0);
    for (const auto& [m, a] : periodosSefip)
        for (const QString& l : linhas(QStringLiteral("SELECT IDSERVIDOR, N_VALOR FROM FINANCEIRO WHERE MES = ? AND ANO = ?"
                                                      " AND IDEVENTO = '998'"),
                                       {m, a})) {
            const QStringList k = l.split(QLatin1Char('|'));
            pessoas[cpfs.value(k[0])].retido += Decimal::parse(k[1]);
            retidoTotal += Decimal::parse(k[1]);
        }
    int variosVinculos = 0;
    for (const auto& [cpf, p] : pessoas) {
        SCOPED_TRACE(s(p.vinculos.join(QLatin1Char('+'))));
        variosVinculos += p.vinculos.size() > 1;
        EXPECT_EQ(p.retido, inssDaTabela(*GetParam().inss, p.remuneracao)) << s(p.remuneracao.toString());
    }
    EXPECT_EQ(variosVinculos, 1);   // employee 1 with his second bond 29

    // The guide by period (employees marked for the SEFIP) against the SEFIP:
    // the guides of the periods it declares, together.
    relatorios::CaixasGuia guia;
    for (const auto& [m, a] : periodosSefip) {
        SCOPED_TRACE(s(m + QLatin1Char('/') + a));
        selecao::Filtros f(m, a);
        const std::optional<folha::Contribuicoes> figuras = folha::LeContribuicoes(
            conn(), m, a, folha::Regime::Geral,
            relatorios::SelecaoGuia(relatorios::FormaGuia::Periodo, selecao::Parametros(f)));
        ASSERT_TRUE(figuras);
        const relatorios::CaixasGuia g =
            relatorios::CalculaGuia(*figuras, relatorios::RegraGuiaDe(relatorios::FormaGuia::Periodo));
        EXPECT_EQ(g.aliquotaPatronal, Decimal::fromInt(20));
        EXPECT_EQ(g.aliquotaRat, Decimal::fromInt(2));
        if (m == mes() && a == ano()) {
            guia = g;
            continue;
        }
        guia.segurado += g.segurado;
        guia.patronal += g.patronal;
        guia.base += g.base;
        guia.rat += g.rat;
        guia.familia += g.familia;
        guia.maternidade += g.maternidade;
    }
    Decimal remuneracaoSefip = c(0), patronal = c(0);
    for (const auto& [cpf, p] : pessoas) {
        remuneracaoSefip += p.remuneracao;
        // The employer's share is rounded on each person's pay, all his bonds together.
        patronal += (p.remuneracao * Decimal::fromInt(20)).dividedBy(Decimal::fromInt(100), 2);
    }
    EXPECT_EQ(guia.segurado, retidoTotal);
    // Each guide rounds its own share: with one guide, on the SEFIP's pay.
    if (periodosSefip.size() == 1) EXPECT_EQ(guia.patronal, patronal);
    // The RAT the SEFIP declares (one decimal place) is the guide's, FAP 1.
    EXPECT_EQ(se.registro10.value(QStringLiteral("RAT")), QStringLiteral("20"));
    // A second bond withholds no INSS of its own: its main bond's row takes its
    // pay into the contribution and into the base the guide prints and takes
    // the RAT on, so the guide's base is what the SEFIP declares.
    EXPECT_EQ(guia.base, remuneracaoSefip);
    EXPECT_EQ(guia.rat, (guia.base * Decimal::fromInt(2)).dividedBy(Decimal::fromInt(100), 4));
    if (!decimo) {
        EXPECT_EQ(guia.familia, centavos(se.registro10.value(QStringLiteral("FAMILIA"))));
        EXPECT_EQ(guia.maternidade, centavos(se.registro10.value(QStringLiteral("MATERNIDADE"))));
    }
}

// The records of a person with several bonds declare, as deducted from him,
// what his INSS rows withheld: each its share by the pay it declares (the
// cent of rounding on the main bond, whose row it is); the others declare
// nothing.
TEST_P(DemonstracaoConsistente, SeveralBondsDeclareWhatTheirInssRowsWithheld) {
    const QString pago = mes() == QLatin1String("13") ? QStringLiteral("BASE_DECIMO") : QStringLiteral("REMUNERACAO");
    const Sefip se = geraSefip(conn(), mes(), ano());
    QHash<QString, QString> cpfs, principal;
    for (const QString& l : linhas(QStringLiteral("SELECT IDSERVIDOR, CPF, VINCULO_PRINCIPAL FROM SERVIDORES"))) {
        const QStringList k = l.split(QLatin1Char('|'));
        cpfs.insert(k[0], SomenteNumeros(k[1]));
        principal.insert(k[0], k[2]);
    }
    std::map<QString, Decimal> retido, declarado, remuneracao;
    for (const QString& l : linhas(QStringLiteral("SELECT IDSERVIDOR, N_VALOR FROM FINANCEIRO WHERE MES = ? AND ANO = ?"
                                                  " AND IDEVENTO IN ('998', '995')"),
                                   {mes(), ano()})) {
        const QStringList k = l.split(QLatin1Char('|'));
        retido[cpfs.value(k[0])] += Decimal::parse(k[1]);
    }
    QStringList segundos;
    for (const auto& [id, r] : se.trabalhadores) {
        const Decimal descontado = centavos(r.value(QStringLiteral("DESCONTADO")));
        if (r.value(QStringLiteral("OCORRENCIA")) != QLatin1String("05")) {
            EXPECT_EQ(descontado, c(0)) << s(id);
            continue;
        }
        declarado[cpfs.value(id)] += descontado;
        remuneracao[cpfs.value(id)] += centavos(r.value(pago));
        if (!principal.value(id).isEmpty()) segundos << id;
    }
    ASSERT_EQ(declarado.size(), 1u);   // employee 1 with his second bond 29
    for (const auto& [cpf, d] : declarado) {
        EXPECT_GT(d, c(0));
        EXPECT_EQ(d, retido[cpf]);
    }
    ASSERT_EQ(segundos, QStringList{QStringLiteral("00000029")});
    const QHash<QString, QString>& segundo = se.trabalhadores.at(segundos[0]);
    const QString cpf = cpfs.value(segundos[0]);
    EXPECT_EQ(centavos(segundo.value(QStringLiteral("DESCONTADO"))),
              (retido[cpf] * centavos(segundo.value(pago))).dividedBy(remuneracao[cpf], 2));
}

INSTANTIATE_TEST_SUITE_P(Periodos, DemonstracaoConsistente, ::testing::ValuesIn(kPeriodos),
                         [](const ::testing::TestParamInfo<Periodo>& i) {
                             return std::string(i.param.mes) + "_" + i.param.ano;
                         });

// The yearly returns of the base year against its paid period rows (those
// "ATIVO", as the payslips and bank files read them): the DIRF declares as a
// person's taxable income of each month the pay his rows tie to RTRT less what
// docked it, and that is what his income tax rows were taken on before the
// legal deductions (their balance with those deductions added back, wherever
// the calculation stored them), with the tax, the contributions and the
// alimony they withheld (the thirteenth's own, 996, 994 and 995, in the
// thirteenth's column whatever payroll withheld them); the
// RAIS each bond's gross of the month less the pay docked for absences, and
// the thirteenth salary apart. The complementary payroll counts in June, the
// month it is dated; the months before an admission count nowhere; and a
// dismissal date typed after the year was paid changes neither file.
class DeclaracoesDoAnoBase : public DemonstracaoConsistente {};

TEST_F(DeclaracoesDoAnoBase, TheReturnsDeclareWhatThePaidRowsHold) {
    // The deductions the demonstration's income tax takes off its base: the
    // legal ones (contributions, alimony) and those that dock the pay
    // (absences, returned pay).
    const std::set<QString> descontaRemuneracao = {QStringLiteral("991"), QStringLiteral("121")};
    const QStringList deducoes = linhas(QStringLiteral("SELECT IDEVENTO_DESCONTO FROM EVENTOS_DESCONTO WHERE IDEVENTO ="
                                                       " '999' ORDER BY IDEVENTO_DESCONTO"));
    ASSERT_EQ(deducoes, QStringList({"121", "160", "991", "997", "998"}));
    std::set<QString> baseDoImposto;
    for (const QString& e : linhas(QStringLiteral("SELECT IDEVENTO_BASE FROM EVENTOS_BASE WHERE IDEVENTO = '999'")))
        baseDoImposto.insert(e);
    // The column a period is declared in: its month, the thirteenth's, or
    // the SEFIP month of a complementary payroll.
    QHash<QString, int> colunas;
    for (int m = 1; m <= 13; ++m) colunas.insert(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), m);
    for (const QString& l : linhas(QStringLiteral("SELECT MES, MES_SEFIP FROM PARAMETROS WHERE ANO = '2018' AND MES > '13'"))) {
        const QStringList k = l.split(QLatin1Char('|'));
        colunas.insert(k[0], k[1].toInt());
    }
    ASSERT_EQ(colunas.value(QStringLiteral("14")), 6);

    // What the data reaches: rows not paid that hold amounts (the months
    // before an admission), absences, the thirteenth, the complementary pay.
    for (const char* alcance :
         {"SELECT COUNT(*) FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO ="
          " F.ANO WHERE F.ANO = '2018' AND M.SITUACAO <> 'ATIVO' AND F.N_VALOR > 0",
          "SELECT COUNT(*) FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO ="
          " F.ANO WHERE F.ANO = '2018' AND M.SITUACAO = 'ATIVO' AND F.IDEVENTO = '991' AND F.N_VALOR > 0",
          "SELECT COUNT(*) FROM FINANCEIRO WHERE MES = '13' AND ANO = '2018' AND IDEVENTO = '200' AND N_VALOR > 0",
          "SELECT COUNT(*) FROM FINANCEIRO WHERE MES = '14' AND ANO = '2018' AND IDEVENTO = '300' AND N_VALOR > 0"})
        EXPECT_GT(linhas(QString::fromLatin1(alcance)).value(0).toInt(), 0) << alcance;

    // Per bond and period, from the paid rows.
    struct Pago {
        bool segundoVinculo = false;
        bool tributado = false;   // an income tax row
        Decimal tributavel = c(0), imposto = c(0), pensao = c(0), previdencia = c(0), registro = c(0), docado = c(0);
        Decimal decimo = c(0);    // the thirteenth salary typed into a monthly payroll
        // The thirteenth's own withholdings (996; 994, 995), declared in its
        // column from whichever payroll holds them.
        Decimal impostoDecimo = c(0), previdenciaDecimo = c(0);
    };
    std::map<std::pair<QString, QString>, std::map<QString, Pago>> periodos;   // (CPF, bond) -> period
    // The taxable income as the DIRF reads it from the rows: per person and
    // column, the pay the registry ties to RTRT less what docked it; the
    // thirteenth's events in the thirteenth's column from any period.
    const std::set<QString> eventosDecimo = {QStringLiteral("200"), QStringLiteral("994"), QStringLiteral("995"),
                                             QStringLiteral("996")};
    std::map<QString, std::map<int, Decimal>> nasLinhas;
    for (const QString& l : linhas(QStringLiteral(
             "SELECT S.CPF, F.IDSERVIDOR, F.MES, F.IDEVENTO, F.N_VALOR, F.N_SALDO, F.N_DESCONTO, S.VINCULO_PRINCIPAL,"
             " TRIM(E.VINCULACAO_DIRF) FROM FINANCEIRO F JOIN"
             " MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO JOIN SERVIDORES S ON"
             " S.IDSERVIDOR = F.IDSERVIDOR LEFT JOIN EVENTOS E ON E.IDEVENTO = F.IDEVENTO"
             " WHERE F.ANO = '2018' AND M.SITUACAO = 'ATIVO' AND S.DIRF = 'S'"))) {
        const QStringList k = l.split(QLatin1Char('|'));
        Pago& p = periodos[{SomenteNumeros(k[0]), k[1]}][k[2]];
        p.segundoVinculo = !k[7].isEmpty();
        const Decimal valor = Decimal::parse(k[4]);
        const bool decimo = eventosDecimo.count(k[3]) || k[2] == QLatin1String("13");
        Decimal& tributavel = nasLinhas[SomenteNumeros(k[0])][decimo ? 13 : colunas.value(k[2])];
        if (k[8] == QLatin1String("RTRT")) tributavel += valor;
        if (descontaRemuneracao.count(k[3])) tributavel -= valor;
        if (k[3] == QLatin1String("200") && k[2] != QLatin1String("13")) p.decimo += valor;
        if (k[3] == QLatin1String("999")) {
            p.tributado = true;
            p.imposto += valor;
            p.tributavel += Decimal::parse(k[5]) + Decimal::parse(k[6]);
        } else if (k[3] == QLatin1String("160")) {
            p.pensao += valor;
        } else if (k[3] == QLatin1String("997") || k[3] == QLatin1String("998")) {
            p.previdencia += valor;
        } else if (k[3] == QLatin1String("996")) {
            p.impostoDecimo += valor;
        } else if (k[3] == QLatin1String("994") || k[3] == QLatin1String("995")) {
            p.previdenciaDecimo += valor;
        }
        if (descontaRemuneracao.count(k[3])) p.docado += valor;
        if (baseDoImposto.count(k[3])) p.registro += valor;
    }
    struct Mes {
        Decimal base = c(0), imposto = c(0), pensao = c(0), previdencia = c(0);
    };
    std::map<QString, std::map<int, Mes>> esperado;
    // A person's period with an income tax row declares its balance with the
    // legal deductions back, the second bonds' it gathered too (all he had
    // docked stays out); one without, the registry's taxable earnings of his
    // bonds less what docked their pay.
    std::set<std::pair<QString, QString>> tributados;
    for (const auto& [pessoa, ps] : periodos)
        for (const auto& [mes, p] : ps)
            if (p.tributado) tributados.insert({pessoa.first, mes});
    for (const auto& [pessoa, ps] : periodos) {
        for (const auto& [mes, p] : ps) {
            ASSERT_TRUE(colunas.contains(mes)) << s(mes);
            Mes& m = esperado[pessoa.first][colunas.value(mes)];
            m.imposto += p.imposto;
            m.pensao += p.pensao;
            m.previdencia += p.previdencia;
            esperado[pessoa.first][13].imposto += p.impostoDecimo;
            esperado[pessoa.first][13].previdencia += p.previdenciaDecimo;
            if (p.tributado) m.base += p.tributavel - p.docado;
            else if (!tributados.count({pessoa.first, mes})) m.base += p.registro - p.docado;
            else if (p.segundoVinculo) m.base += p.previdencia + p.pensao;
            // A thirteenth typed into a month is in that month's tax base,
            // and declared as the thirteenth.
            if (baseDoImposto.count(QStringLiteral("200")) && !p.decimo.isZero()) {
                m.base -= p.decimo;
                esperado[pessoa.first][13].base += p.decimo;
            }
        }
    }

    auto declaradoNaDirf = [&](const QByteArray& bytes) {
        std::map<QString, std::map<int, Mes>> declarado;
        QString cpf;
        for (const QString& l : QString::fromLatin1(bytes).split(QStringLiteral("\r\n"))) {
            const QStringList k = l.split(QLatin1Char('|'));
            if (k[0] == QLatin1String("BPFDEC")) cpf = k[1];
            Decimal Mes::*campo = k[0] == QLatin1String("RTRT")    ? &Mes::base
                                  : k[0] == QLatin1String("RTIRF") ? &Mes::imposto
                                  : k[0] == QLatin1String("RTPA")  ? &Mes::pensao
                                  : k[0] == QLatin1String("RTPO")  ? &Mes::previdencia
                                                                   : nullptr;
            if (!campo) continue;
            for (int m = 1; m <= 13; ++m)
                if (!k[m].isEmpty()) declarado[cpf][m].*campo += centavos(k[m]);
        }
        return declarado;
    };
    const dirf::Gerado g = dirf::Escreve(dirf::Le(conn()));
    ASSERT_TRUE(g) << s(g.recusa);
    std::map<QString, std::map<int, Mes>> declarado = declaradoNaDirf(g.bytes);
    ASSERT_GE(declarado.size(), 20u);
    ASSERT_GE(esperado.size(), 20u);
    auto positivo = [](const Decimal& d) { return d > c(0) ? d : c(0); };   // a field holds a positive amount only
    std::set<QString> pessoas;
    for (const auto& [p, m] : esperado) pessoas.insert(p);
    for (const auto& [p, m] : declarado) pessoas.insert(p);
    for (const QString& pessoa : pessoas) {
        for (int m = 1; m <= 13; ++m) {
            SCOPED_TRACE(s(pessoa) + " " + std::to_string(m));
            const Mes a = declarado[pessoa][m], b = esperado[pessoa][m];
            // The DIRF's figure from the rows, and the registry's links
            // giving the base the income tax rows were taken on.
            EXPECT_EQ(a.base, positivo(nasLinhas[pessoa][m]));
            EXPECT_EQ(nasLinhas[pessoa][m], b.base);
            EXPECT_EQ(a.base, positivo(b.base));
            EXPECT_EQ(a.imposto, positivo(b.imposto));
            EXPECT_EQ(a.pensao, positivo(b.pensao));
            EXPECT_EQ(a.previdencia, positivo(b.previdencia));
        }
    }

    // Employee 1's two bonds: his taxable income holds the second bond's pay
    // once, through the main bond's income tax row.
    const QString cpf1 = SomenteNumeros(linhas(QStringLiteral("SELECT CPF FROM SERVIDORES WHERE IDSERVIDOR = '00000001'")).value(0));
    int vinculos1 = 0;
    for (int m = 1; m <= 13; ++m) {
        Decimal pago = c(0);
        vinculos1 = 0;
        for (const auto& [pessoa, ps] : periodos) {
            if (pessoa.first != cpf1) continue;
            ++vinculos1;
            for (const auto& [mes, p] : ps)
                if (colunas.value(mes) == m) pago += p.registro - p.docado;
        }
        EXPECT_EQ(declarado[cpf1][m].base, pago) << m;
    }
    EXPECT_EQ(vinculos1, 2);

    // The RAIS: each month's pay is the paid period rows' gross of that
    // month less the thirteenth salary (event 200) and the pay docked for
    // absences; the thirteenth salary apart, in December, the month its
    // payroll is dated; every bond of the RAIS has pay in it.
    auto pagoNoMes = [&](const QString& id, int m) {
        Decimal v = c(0);
        for (const QString& l : linhas(QStringLiteral(
                 "SELECT M.MES, M.N_BRUTO - (SELECT COALESCE(SUM(F.N_VALOR), 0) FROM FINANCEIRO F WHERE F.IDSERVIDOR ="
                 " M.IDSERVIDOR AND F.MES = M.MES AND F.ANO = M.ANO AND F.IDEVENTO IN ('200', '991', '121')) FROM MENSAL"
                 " M WHERE M.IDSERVIDOR = ? AND M.ANO = '2018' AND M.SITUACAO = 'ATIVO'"),
                 {id})) {
            const QStringList k = l.split(QLatin1Char('|'));
            if (colunas.value(k[0]) == m && k[0] != QLatin1String("13")) v += Decimal::parse(k[1]);
        }
        return v;
    };
    const rais::Leitura r = rais::Le(conn());
    ASSERT_GE(r.funcionarios.size(), 20u);
    for (const rais::Funcionario& f : r.funcionarios) {
        SCOPED_TRACE(s(f.IDSERVIDOR));
        Decimal ano = c(0);
        for (int m = 1; m <= 12; ++m) {
            EXPECT_EQ(rais::PagamentoDoMes(f, m), pagoNoMes(f.IDSERVIDOR, m)) << m;
            ano += rais::PagamentoDoMes(f, m);
        }
        EXPECT_GT(ano, c(0));
        const QStringList decimo = linhas(QStringLiteral("SELECT SUM(F.N_VALOR) FROM FINANCEIRO F JOIN MENSAL M ON"
                                                         " M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO"
                                                         " WHERE F.IDSERVIDOR = ? AND F.ANO = '2018' AND F.IDEVENTO = '200'"
                                                         " AND F.N_VALOR > 0 AND M.SITUACAO = 'ATIVO'"),
                                          {f.IDSERVIDOR});
        const Decimal valorDecimo = decimo.value(0).isEmpty() ? c(0) : Decimal::parse(decimo[0]);
        EXPECT_EQ(rais::DecimoTerceiro(f).valor, valorDecimo);
        EXPECT_EQ(rais::DecimoTerceiro(f).mes, valorDecimo > c(0) ? QStringLiteral("12") : QStringLiteral("00"));
    }

    // Employee 1's dismissal typed now, dated in the middle of the year he
    // was paid in full: both files stay as they were.
    const rais::Escolhas escolhas{"05", "03", "2019", "00012345000100", "98765432000155"};
    const rais::Gerado raisAntes = rais::Escreve({escolhas, r.empresa, r.funcionarios});
    ASSERT_TRUE(raisAntes) << s(raisAntes.recusa);
    conn().execute("UPDATE SERVIDORES SET D_DEMISSAO = '2018-06-15' WHERE IDSERVIDOR = '00000001'");
    const dirf::Gerado dirfDepois = dirf::Escreve(dirf::Le(conn()));
    const rais::Leitura depois = rais::Le(conn());
    conn().execute("UPDATE SERVIDORES SET D_DEMISSAO = NULL WHERE IDSERVIDOR = '00000001'");
    EXPECT_EQ(dirfDepois.bytes, g.bytes);
    EXPECT_EQ(rais::Escreve({escolhas, depois.empresa, depois.funcionarios}).bytes, raisAntes.bytes);
}

// The complementary payroll of the base year stands for June, its SEFIP month:
// each person's INSS is the published table's on June's base and its own
// (within the ceiling), less what June withheld, and his income tax likewise on
// the taxable bases; both withheld on the row that gathers his bonds, whose
// base holds this payroll's pay, so that the month's bases add up.
TEST_F(DeclaracoesDoAnoBase, TheComplementaryWithholdsJunesTaxesLessWhatJuneWithheld) {
    const auto irrf2018 = [](const Decimal& base, int dependentes) {
        struct Faixa {
            qint64 ate;
            const char *aliquota, *deduzir;
        };
        static const Faixa faixas[] = {{190398, "0", "0"},          {282665, "7.5", "142.80"}, {375105, "15", "354.80"},
                                       {466468, "22.5", "636.13"}, {-1, "27.5", "869.36"}};
        const Decimal b = base - c(18959) * Decimal::fromInt(dependentes);
        for (const Faixa& f : faixas) {
            if (f.ate >= 0 && b > c(f.ate)) continue;
            const Decimal v = ((b * Decimal::parse(QString::fromLatin1(f.aliquota))).dividedBy(Decimal::fromInt(100), 8) -
                               Decimal::parse(QString::fromLatin1(f.deduzir)))
                                  .rescaled(2);
            return v > c(0) ? v : c(0);
        }
        return c(0);
    };
    struct Pessoa {
        Decimal base06 = c(0), retido06 = c(0), base14 = c(0), retido14 = c(0);
        int dependentes = 0;
    };
    const auto porPessoa = [&](const char* evento) {
        std::map<QString, Pessoa> r;
        for (const QString& l : linhas(QStringLiteral(
                 "SELECT S.CPF, F.MES, F.N_SALDO, F.N_VALOR, F.I_DEP_IR FROM FINANCEIRO F JOIN SERVIDORES S ON"
                 " S.IDSERVIDOR = F.IDSERVIDOR JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND"
                 " M.ANO = F.ANO WHERE F.ANO = '2018' AND F.MES IN ('06', '14') AND F.IDEVENTO = ? AND"
                 " M.SITUACAO = 'ATIVO'"),
                 {QString::fromLatin1(evento)})) {
            const QStringList k = l.split(QLatin1Char('|'));
            Pessoa& p = r[k[0]];
            const bool junho = k[1] == QLatin1String("06");
            (junho ? p.base06 : p.base14) += Decimal::parse(k[2]);
            (junho ? p.retido06 : p.retido14) += Decimal::parse(k[3]);
            if (!junho) p.dependentes = k[4].toInt();
        }
        return r;
    };
    // Everyone it paid has his switches of June, and 250,00 in its INSS base.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MENSAL C JOIN MENSAL J ON J.IDSERVIDOR = C.IDSERVIDOR AND"
                                    " J.MES = '06' AND J.ANO = '2018' WHERE C.MES = '14' AND C.ANO = '2018' AND"
                                    " (C.DESCONTA_INSS <> J.DESCONTA_INSS OR C.DESCONTA_IRRF <> J.DESCONTA_IRRF OR"
                                    " C.DESCONTA_RPPS <> J.DESCONTA_RPPS)")),
              QStringList{QStringLiteral("0")});
    int inss = 0, teto = 0, imposto = 0;
    for (const auto& [cpf, p] : porPessoa("998")) {
        SCOPED_TRACE(s(cpf));
        if (p.base14 == c(0)) continue;
        EXPECT_EQ(p.base14.rescaled(2).units() % 25000, 0);
        const Decimal devido = inssDaTabela(kInss2018, p.base06 + p.base14) - p.retido06;
        EXPECT_EQ(p.retido14, devido > c(0) ? devido : c(0));
        inss += p.retido14 > c(0);
        teto += p.base06 + p.base14 > c(564580);
    }
    for (const auto& [cpf, p] : porPessoa("999")) {
        SCOPED_TRACE(s(cpf));
        if (p.base14 == c(0)) continue;
        const Decimal devido = irrf2018(p.base06 + p.base14, p.dependentes) - p.retido06;
        EXPECT_EQ(p.retido14, devido > c(0) ? devido : c(0));
        imposto += p.retido14 > c(0);
    }
    // The data reach the rule: INSS and income tax withheld, the ceiling passed.
    EXPECT_GT(inss, 0);
    EXPECT_GT(teto, 0);
    EXPECT_GT(imposto, 0);
}

// Every person and year of the demonstration whose thirteenth's payroll paid
// him: what the year's payrolls paid of his thirteenth, as the thirteenth's
// year reads it (every 200 less what a 205 took back of it), is the whole
// thirteenth 13/AAAA reckons (its 200), bond by bond; what they withheld of
// his INSS on it, over his bonds, the published table's on what they paid;
// and of his income tax on it (996, and 999 of the thirteenth's payroll), the
// run's own table in force on the thirteenth's date, with the dependants of
// his tax row there, on what they paid less what they withheld of the
// contributions the tax nets (994, 995, 997, 998). A bond dismissed in the
// year is left out: its rescission paid part.
TEST_F(DeclaracoesDoAnoBase, WhatEachYearPaidOfTheThirteenthIsTheDueAndItsTaxesTheTables) {
    // The base of the thirteenth's tax, as the demonstration sets it: what
    // the year paid (the thirteenth's own tax takes 200 alone, and the
    // thirteenth's payroll pays nothing else) less the contributions withheld
    // on it, which both taxes net; the thirteenth's payroll holds none of the
    // tax's other deductions (alimony, absences).
    ASSERT_EQ(linhas(QStringLiteral("SELECT IDEVENTO_BASE FROM EVENTOS_BASE WHERE IDEVENTO = '996'")),
              QStringList{QStringLiteral("200")});
    ASSERT_EQ(linhas(QStringLiteral("SELECT IDEVENTO_DESCONTO FROM EVENTOS_DESCONTO WHERE IDEVENTO = '996'"
                                    " ORDER BY 1")),
              QStringList({QStringLiteral("994"), QStringLiteral("995")}));
    ASSERT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM EVENTOS_DESCONTO WHERE IDEVENTO = '999'"
                                    " AND IDEVENTO_DESCONTO IN ('997', '998')")),
              QStringList{QStringLiteral("2")});
    ASSERT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO F WHERE F.MES = '13' AND F.N_VALOR <> 0"
                                    " AND (F.TIPO = 'C' AND F.IDEVENTO <> '200' OR F.IDEVENTO IN (SELECT"
                                    " E.IDEVENTO_DESCONTO FROM EVENTOS_DESCONTO E WHERE E.IDEVENTO = '999')"
                                    " AND F.IDEVENTO NOT IN ('997', '998'))")),
              QStringList{QStringLiteral("0")});
    int comparados = 0, tributados = 0;
    for (const auto& [ano, tabela] : {std::pair{QStringLiteral("2018"), &kInss2018}, {QStringLiteral("2019"), &kInss2019}}) {
        SCOPED_TRACE(s(ano));
        db::Transaction t(conn(), {.readOnly = true});
        const std::map<QString, folha::anodecimo::DecimoPagoNoAno> pago = folha::anodecimo::PagoNoAno(t, ano);
        struct DaPessoa {
            bool contribui = false;
            Decimal pagoInss = c(0), inss = c(0);
            bool retemIrrf = false;
            Decimal pagoIrrf = c(0), contribuicoes = c(0), irrf = c(0);
            int dependentes = 0;
            QDate data;
        };
        std::map<QString, DaPessoa> pessoas;
        for (const QString& l : linhas(QStringLiteral(
                 "SELECT F.IDSERVIDOR, F.N_VALOR, S.CPF, M.DESCONTA_INSS, M.DESCONTA_IRRF, F.D_DATA,"
                 " (SELECT MAX(I.I_DEP_IR) FROM FINANCEIRO I WHERE I.IDSERVIDOR = F.IDSERVIDOR AND I.MES = F.MES"
                 " AND I.ANO = F.ANO AND I.IDEVENTO = '999') FROM FINANCEIRO F JOIN MENSAL M ON"
                 " M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO JOIN SERVIDORES S ON"
                 " S.IDSERVIDOR = F.IDSERVIDOR WHERE F.MES = '13' AND F.ANO = ? AND F.IDEVENTO = '200'"
                 " AND M.SITUACAO = 'ATIVO' AND F.N_VALOR > 0 AND (S.D_DEMISSAO IS NULL"
                 " OR EXTRACT(YEAR FROM S.D_DEMISSAO) > CAST(F.ANO AS INTEGER))"),
                 {ano})) {
            const QStringList k = l.split(QLatin1Char('|'));
            const auto p = pago.find(k[0]);
            ASSERT_NE(p, pago.end()) << s(k[0]);
            EXPECT_EQ(p->second.pago, Decimal::parse(k[1])) << s(k[0]);
            ++comparados;
            const auto retido = [&](const char* e) {
                const auto r = p->second.retido.find(QString::fromLatin1(e));
                return r == p->second.retido.end() ? c(0) : r->second;
            };
            DaPessoa& d = pessoas[k[2]];
            if (k[3] == QLatin1String("S")) {
                d.contribui = true;
                d.pagoInss += p->second.pago;
                d.inss += retido("995") + retido("998");
            }
            // His income tax is on every bond's thirteenth, whichever
            // withholds it (a second bond's pay is in his main bond's base).
            d.pagoIrrf += p->second.pago;
            d.contribuicoes += retido("994") + retido("995") + retido("997") + retido("998");
            d.irrf += retido("996") + retido("999");
            if (k[4] == QLatin1String("S")) {
                d.retemIrrf = true;
                d.dependentes = std::max(d.dependentes, k[6].toInt());
                d.data = QDate::fromString(k[5], Qt::ISODate);
            }
        }
        {
            folha::FontesBanco fontes(t, folha::Periodo{}, {}, {});
            for (const auto& [cpf, d] : pessoas) {
                SCOPED_TRACE(s(cpf));
                if (d.contribui) EXPECT_EQ(d.inss, inssDaTabela(*tabela, d.pagoInss)) << s(d.pagoInss.toString());
                if (!d.retemIrrf) continue;
                const folha::TabelaFaixas irrf = fontes.tabela(folha::TabelaLegal::IRRF, d.data);
                const Decimal devido = folha::CalculaIRRF(irrf, d.dependentes, d.pagoIrrf - d.contribuicoes).valor;
                EXPECT_TRUE(d.irrf == devido) << s(d.irrf.toString()) << " retido, " << s(devido.toString())
                                              << " devido sobre " << s(d.pagoIrrf.toString()) << " - "
                                              << s(d.contribuicoes.toString()) << ", " << d.dependentes
                                              << " dependentes";
                tributados += devido > c(0);
            }
        }
        t.commit();
    }
    EXPECT_GT(comparados, 20);
    // The data reach the tax: some thirteenths are taxed.
    EXPECT_GT(tributados, 0);
}

}  // namespace
}  // namespace test_DemonstracaoConsistente
