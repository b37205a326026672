#include <gtest/gtest.h>

#include <QFileInfo>
#include <optional>
#include <chrono>
#include <memory>
#include <thread>

#include "bank/Favorecidos.h"
#include "bank/Quadro.h"
#include "support/EntreLeituras.h"
#include "support/fixtures/SuiteRemessas.h"

namespace test_Favorecidos {

using namespace remessa;

namespace {

class Favorecidos : public fixtures::SuiteRemessas<Favorecidos> {};

QStringList ids(const std::vector<Favorecido>& f) {
    QStringList l;
    for (const Favorecido& x : f) l << x.COD_FUNCIONARIO;
    return l;
}

}  // namespace

TEST_F(Favorecidos, PerBankAndFilter) {
    struct C {
        const char* banco;
        Filtro filtro;
        QStringList esperados;
    } cases[] = {
        {"001", {}, {"00000001", "00000004"}},   // BRUNO has no account, CARLA is SUSTADO
        {"237", {}, {"00000005", "00000007"}},
        {"104", {}, {"00000006"}},
        {"001", {TipoFiltro::Locacao, "0001"}, {"00000001", "00000004"}},
        {"237", {TipoFiltro::Locacao, "0002"}, {"00000005"}},
        {"237", {TipoFiltro::Centro, "0001"}, {"00000005", "00000007"}},
        {"237", {TipoFiltro::Centro, "0002"}, {}},
        {"001", {TipoFiltro::Matricula, "00000002"}, {}},
        {"001", {TipoFiltro::Matricula, "00000004"}, {"00000004"}},
        {"001", {TipoFiltro::Grupo, "999"}, {}},
    };
    for (const C& c : cases)
        EXPECT_EQ(ids(LeFavorecidos(conn(), "05", "2019", c.banco, c.filtro)), c.esperados) << c.banco;

    const std::vector<Favorecido> m = LeFavorecidos(conn(), "05", "2019", "001", {TipoFiltro::Matricula, "00000004"});
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].NOME, QString::fromUtf8("MARIA DA CONCEIÇÃO DOS ANJOS ARAÚJO"));
    EXPECT_EQ(m[0].BANCO_AGENCIA, "00077");
    EXPECT_EQ(m[0].BANCO_CONTA_DIGITO, "");
    EXPECT_EQ(m[0].LIQUIDO, Decimal::fromCents(7));
    // The letter's order: by name.
    EXPECT_EQ(ids(LeFavorecidos(conn(), "05", "2019", "237", {}, Ordem::Nome)), (QStringList{"00000007", "00000005"}));
}

TEST_F(Favorecidos, AgreementsGroupsAndTheNsa) {
    const std::optional<Convenio> c = LeConvenio(conn(), "003");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->EMPRESA_BANCO_CODIGO, "237");
    EXPECT_EQ(c->EMPRESA_NUMEROCONVENIO, "012345");
    EXPECT_EQ(c->REMESSA, 5);
    EXPECT_FALSE(LeConvenio(conn(), "009"));

    auto nomes = [](const std::vector<Grupo>& g) {
        QStringList l;
        for (const Grupo& x : g) l << x.codigo + " " + x.nome;
        return l;
    };
    EXPECT_EQ(nomes(LeGrupos(conn(), "05", "2019", TipoGrupo::Locacao)), (QStringList{"0001 SEDE", "0002 ESCOLA"}));
    EXPECT_EQ(nomes(LeGrupos(conn(), "05", "2019", TipoGrupo::Centro)), (QStringList{"0001 ADMINISTRACAO", "0002 EDUCACAO"}));

}

// Period rows whose location or cost centre is missing, unregistered or
// stored with trailing blanks, as loads and hand-made rows leave them, beside
// the fixture's own; all paid through agreement 003 (Bradesco).
class GruposDaRemessa : public fixtures::SuiteRemessas<GruposDaRemessa> {
protected:
    static void SetUpTestSuite() {
        SuiteRemessas<GruposDaRemessa>::SetUpTestSuite();
        db::Transaction tr(conn());
        auto exec = [&tr](const char* sql, const std::vector<db::Value>& v) {
            db::Statement s(tr, QString::fromUtf8(sql));
            for (size_t i = 0; i < v.size(); ++i) s.bind(int(i) + 1, v[i]);
            s.execute();
        };
        exec("INSERT INTO LOCACOES (IDLOCACAO, LOCACAO, IDSECRETARIA) VALUES ('12', 'POSTO 12', '0001')", {});
        exec("INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('12', 'CENTRO 12')", {});
        auto chave = [](const char* c) { return c ? db::Value(QString::fromLatin1(c)) : db::Value(); };
        for (const auto& [id, chaveGrupo] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"00000801", nullptr}, {"00000802", "0077"}, {"00000803", "12  "}, {"00000804", "12"},
                 {"00000805", "  "}, {"00000806", "0"}}) {
            const QString servidor = QString::fromLatin1(id);
            exec("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, IDBANCO, BANCO_AGENCIA, BANCO_AGENCIA_DIGITO, BANCO_CONTA,"
                 " BANCO_CONTA_DIGITO, SEFIP) VALUES (?, ?, '00237', '02345', '0', '000001234567', '8', 'S')",
                 {servidor, QStringLiteral("SERVIDOR ") + servidor});
            exec("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, SITUACAOFUNCIONAL, IDLOCACAO, IDCENTRO, IDCARGO,"
                 " N_BRUTO, N_DESCONTOS, N_LIQUIDO, DESCONTA_INSS, N_INSS_ALIQUOTA, DESCONTA_RPPS)"
                 " VALUES (?, '05', '2019', 'ATIVO', 'TRABALHANDO', ?, ?, '0001', 100000, 0, 100000, 'N', 0, 'N')",
                 {servidor, chave(chaveGrupo), chave(chaveGrupo)});
        }
        tr.commit();
    }
};

// Each payee of the period at the bank is in exactly one group of a run by
// location and of one by cost centre, named as his file is named.
TEST_F(GruposDaRemessa, EveryPayeeInExactlyOneGroupFile) {
    struct Onde {
        const char* codigo;
        const char* nome;
    };
    struct C {
        const char* servidor;
        Onde locacao, centro;
    } cases[] = {
        {"00000801", {"", "SEM LOCAÇÃO"}, {"", "SEM CENTRO DE CUSTO"}},   // NULL: in no file before
        {"00000805", {"", "SEM LOCAÇÃO"}, {"", "SEM CENTRO DE CUSTO"}},   // blanks: the same group
        {"00000802", {"0077", "NÃO CADASTRADA"}, {"0077", "NÃO CADASTRADA"}},   // no registry row: "" before
        {"00000803", {"12", "POSTO 12"}, {"12", "CENTRO 12"}},   // '12  ' and '12' are one code to the database
        {"00000804", {"12", "POSTO 12"}, {"12", "CENTRO 12"}},
        {"00000806", {"0", "NÃO CADASTRADA"}, {"0", "NÃO CADASTRADA"}},   // "0" is no "all" here
        {"00000005", {"0002", "ESCOLA"}, {"0001", "ADMINISTRACAO"}},
        {"00000007", {"0001", "SEDE"}, {"0001", "ADMINISTRACAO"}},
    };
    for (const TipoGrupo tipo : {TipoGrupo::Locacao, TipoGrupo::Centro}) {
        const bool locacao = tipo == TipoGrupo::Locacao;
        const std::vector<PagamentoGrupo> grupos = LeFavorecidosPorGrupo(conn(), "05", "2019", "237", tipo);
        QStringList todos;
        for (const PagamentoGrupo& g : grupos) todos << ids(g.favorecidos);
        todos.sort();
        EXPECT_EQ(todos.join(' ').toStdString(), ids(LeFavorecidos(conn(), "05", "2019", "237", {})).join(' ').toStdString())
            << locacao;
        for (const C& c : cases) {
            // The files that pay him, by name.
            QStringList arquivos;
            for (const PagamentoGrupo& g : grupos)
                if (ids(g.favorecidos).contains(QLatin1String(c.servidor)))
                    arquivos << QFileInfo(NomeArquivoGrupo("/tmp/FP1006000005.REM", 6, true, g.grupo)).fileName();
            const Onde esperado = locacao ? c.locacao : c.centro;
            EXPECT_EQ(arquivos.join(" | ").toStdString(),
                      QString::fromUtf8("FP1006000006__%1 - %2.REM").arg(QLatin1String(esperado.codigo), QString::fromUtf8(esperado.nome)).toStdString())
                << c.servidor << " " << locacao;
        }
    }
}

class NSA : public fixtures::SuiteRemessas<NSA> {
protected:
    static void guarda(const char* convenio, std::optional<qint64> remessa) {
        conn().execute(QStringLiteral("UPDATE CONVENIOS SET REMESSA = ? WHERE COD_CONVENIO = ?"),
                       {remessa ? db::Value(*remessa) : db::Value(), QLatin1String(convenio)});
    }
};

// Two stations read REMESSA 5 and were offered 000006; A validates 7, then B
// the 6 it was offered.
TEST_F(NSA, TwoStationsOfferedTheSameNumberNeverPutItBack) {
    const std::optional<Convenio> a = LeConvenio(conn(), "003"), b = LeConvenio(conn(), "003");
    ASSERT_EQ(a->REMESSA, 5);
    ASSERT_EQ(b->REMESSA, 5);
    EXPECT_EQ(GravaNSA(conn(), "003", a->REMESSA, 7, 1).fim, GravacaoNSA::Fim::Gravado);
    const GravacaoNSA g = GravaNSA(conn(), "003", b->REMESSA, 6, 1);
    EXPECT_EQ(g.fim, GravacaoNSA::Fim::Mudou);
    EXPECT_EQ(g.guardado, 7);
    EXPECT_EQ(LeConvenio(conn(), "003")->REMESSA, 7);
    EXPECT_EQ(MensagemNSA(g, "003"), QString::fromUtf8("Atenção, NSA não gravado! Outra estação gravou o NSA 000007 no "
                                                       "convênio 003.\rGere o arquivo com o próximo número livre: 000008."));
}

TEST_F(NSA, StoredOnlyOverTheNumberRead) {
    using F = GravacaoNSA::Fim;
    using N = std::optional<qint64>;
    struct C {
        N antes, lido;
        qint64 nsa;
        F fim;
        N guardado, depois;
    } cases[] = {
        {5, 5, 7, F::Gravado, {}, 7},
        {7, 7, 3, F::Gravado, {}, 3},           // a lower number, on purpose, no one in between
        {7, 5, 6, F::Mudou, 7, 7},
        {7, 5, 8, F::Mudou, 7, 7},              // even the next free one: the clerk is told first
        {{}, {}, 1, F::Gravado, {}, 1},         // never sent: an empty REMESSA read as such
        {1, {}, 1, F::Mudou, 1, 1},             // another station sent the first one meanwhile
        {{}, 4, 5, F::Mudou, {}, {}},           // emptied in the registry meanwhile
    };
    for (const C& c : cases) {
        guarda("003", c.antes);
        const GravacaoNSA g = GravaNSA(conn(), "003", c.lido, c.nsa, 1);
        EXPECT_EQ(g.fim, c.fim) << c.nsa;
        EXPECT_EQ(g.guardado, c.guardado) << c.nsa;
        EXPECT_EQ(LeConvenio(conn(), "003")->REMESSA, c.depois) << c.nsa;
    }
    EXPECT_EQ(MensagemNSA({GravacaoNSA::Fim::Gravado, {}}, "003"), QString::fromUtf8("NSA Válidado!"));
    EXPECT_EQ(MensagemNSA({GravacaoNSA::Fim::Mudou, {}}, "003"),
              QString::fromUtf8("Atenção, NSA não gravado! Outra estação gravou o NSA vazio no convênio 003.\r"
                                "Gere o arquivo com o próximo número livre: 000001."));
    const GravacaoNSA sem = GravaNSA(conn(), "009", {}, 1, 1);
    EXPECT_EQ(sem.fim, GravacaoNSA::Fim::SemConvenio);
    EXPECT_EQ(MensagemNSA(sem, "009"), QString::fromUtf8("Atenção, NSA não gravado! O convênio 009 não existe mais."));
}

// A station that stores while another holds the row waits for it; when that
// one commits its number, the store is refused and names it, whichever came first.
TEST_F(NSA, AStoreThatWaitedForAnotherStationIsToldItsNumber) {
    guarda("003", 5);
    auto outra = banco_->attachAnother();
    db::Transaction segura(*outra);
    db::Statement u(segura, QStringLiteral("UPDATE CONVENIOS SET REMESSA = 7 WHERE COD_CONVENIO = '003'"));
    u.execute();
    std::optional<GravacaoNSA> g;
    std::thread estacao([&g] {
        auto propria = banco_->attachAnother();
        g = GravaNSA(*propria, "003", 5, 6, 30);
    });
    segura.commit();
    estacao.join();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->fim, GravacaoNSA::Fim::Mudou);
    EXPECT_EQ(g->guardado, 7);
    EXPECT_EQ(LeConvenio(conn(), "003")->REMESSA, 7);
}

// Another station saves the agreement's district while this one stores its
// number: the engine refuses the store although the number is still the one
// read. Released within the wait, the store is made; held past it, the clerk
// is told the row is in use, with the engine's words as the detail only.
TEST_F(NSA, AnotherStationSavingTheAgreementDelaysTheStore) {
    struct C {
        bool liberada;
        int espera;
        GravacaoNSA::Fim fim;
        std::optional<qint64> depois;
        const char* bairro;   // what the other station saves
    } cases[] = {
        {true, 30, GravacaoNSA::Fim::Gravado, 6, "FAROL"},
        {false, 1, GravacaoNSA::Fim::EmUso, 5, "PAJUCARA"},
    };
    for (const C& c : cases) {
        guarda("003", 5);
        const QString bairroAntes = LeConvenio(conn(), "003")->EMPRESA_BAIRRO;
        auto outra = banco_->attachAnother();
        auto segura = std::make_unique<db::Transaction>(*outra);
        db::Statement u(*segura, QStringLiteral("UPDATE CONVENIOS SET EMPRESA_BAIRRO = ? WHERE COD_CONVENIO = '003'"));
        u.bind(1, QLatin1String(c.bairro));
        u.execute();
        std::optional<GravacaoNSA> g;
        {
            // The other station commits while this one waits for the row.
            std::jthread libera;
            EntreLeituras loja(QStringLiteral("SET REMESSA = "), [&] {
                if (c.liberada)
                    libera = std::jthread([&segura] {
                        std::this_thread::sleep_for(std::chrono::milliseconds(300));
                        segura->commit();
                    });
            });
            g = GravaNSA(conn(), "003", 5, 6, c.espera);
        }
        segura.reset();
        ASSERT_TRUE(g) << c.liberada;
        EXPECT_EQ(g->fim, c.fim) << c.liberada;
        EXPECT_EQ(LeConvenio(conn(), "003")->REMESSA, c.depois) << c.liberada;
        EXPECT_EQ(LeConvenio(conn(), "003")->EMPRESA_BAIRRO, c.liberada ? QLatin1String(c.bairro) : bairroAntes) << c.liberada;
        if (!c.liberada) {
            const QString m = MensagemNSA(*g, "003");
            EXPECT_TRUE(m.startsWith(QString::fromUtf8("Atenção, procedimento cancelado! Nada foi gravado.\rConvênio 003: NSA "
                                                       "não gravado.\rMotivo: registro em uso em outra estação.\rDetalhe: ")))
                << m.toStdString();
            EXPECT_FALSE(g->detalhe.isEmpty());
            EXPECT_TRUE(m.endsWith(g->detalhe));
        }
    }
}

}  // namespace test_Favorecidos
