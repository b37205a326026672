// Who a person is, as each reading of the registry gathers him: the run's
// read of the whole body, the save's read of one person, the rule over the
// columns other reads select (kColunasDaPessoa) and the reads that gather a
// person in SQL (SqlVinculoDaPessoa). A bond counted into a person by one
// and left apart by another is taxed twice, or nowhere.
#include <functional>
#include <map>

#include "payroll/DecimoFechadoFixture.h"
#include "payroll/ExecucaoFolha.h"
#include "payroll/PassosDaVez.h"
#include "payroll/PeriodoTravado.h"
#include "payroll/SalvaNoCadastro.h"
#include "payroll/ServidoresDaFolha.h"

namespace test_PessoaEmCadaLeitura {

namespace {

class PessoaEmCadaLeitura : public DecimoFechadoFixture {
protected:
    struct Vinculo {
        const char* id;
        const char* cpf;        // nullptr: NULL
        const char* principal;  // nullptr: NULL
    };
    void cadastra(const std::vector<Vinculo>& cadastro) {
        limpa();
        periodo("07", "2019");
        for (const auto& v : cadastro) {
            servidor(v.id, "2010-03-01", v.cpf ? v.cpf : "", v.principal);
            if (!v.cpf) exec(L("UPDATE SERVIDORES SET CPF = NULL WHERE IDSERVIDOR = ?"), {L(v.id)});
            mensal(v.id, "07", "2019", "SIT");
        }
    }
    // Each bond's person (his main bond), as the run's read of the body has it.
    std::map<QString, QString> doCorpo() {
        const folha::OpcoesFolha o = opcoes("07", "2019");
        db::Transaction t(conexao(), {.readOnly = true});
        const auto p = folha::PeriodoDaFolha(o.competencia, folha::LePeriodo(t, L("07"), L("2019")), false, 0);
        t.commit();
        const folha::ComumDaFolha c = folha::LeComumDaFolha(conexao(), o, *p, nullptr, false);
        std::map<QString, QString> r;
        for (const folha::Quem& q : c.servidores) r[q.id.trimmed()] = folha::GrupoDe(q).trimmed();
        return r;
    }
    // ... as the save of `id` has it: his person's bonds read, and each one's main bond.
    std::map<QString, QString> daGravacao(const QString& id) {
        const folha::OpcoesFolha o = opcoes("07", "2019");
        db::Transaction t(conexao(), {.readOnly = true});
        const auto p = folha::PeriodoDaFolha(o.competencia, folha::LePeriodo(t, L("07"), L("2019")), false, 0);
        const folha::VinculosDaPessoa pessoa = folha::PessoaDoVinculo(t, id);
        const folha::ComumDaFolha c = folha::LeComumDaPessoaNaFolha(t, o, *p, pessoa);
        t.commit();
        std::map<QString, QString> r;
        for (const folha::Quem& q : c.servidores) r[q.id.trimmed()] = folha::GrupoDe(q).trimmed();
        return r;
    }
    // ... by the rule over kColunasDaPessoa.
    std::map<QString, QString> daRegra() {
        std::map<QString, QString> r;
        db::Transaction t(conexao(), {.readOnly = true});
        db::Statement s(t, L("SELECT S.IDSERVIDOR, ") + QLatin1String(folha::kColunasDaPessoa) + L(" FROM SERVIDORES S"));
        s.execute();
        while (s.next()) {
            const QString id = s.text(1).trimmed(), principal = folha::PrincipalDaPessoa(s, 2);
            r[id] = principal.isEmpty() ? id : principal;
        }
        t.commit();
        return r;
    }
    // The bonds SqlVinculoDaPessoa gathers into the person of `principal`.
    QStringList doSql(const QString& principal) {
        db::Transaction t(conexao(), {.readOnly = true});
        db::Statement s(t, L("SELECT S.IDSERVIDOR FROM SERVIDORES S WHERE ") + folha::SqlVinculoDaPessoa() +
                               L(" ORDER BY S.IDSERVIDOR"));
        s.bind(L("PRINCIPAL"), principal);
        s.execute();
        QStringList r;
        while (s.next()) r << s.text(1).trimmed();
        t.commit();
        return r;
    }
    // A bond's July INSS and income tax, and its net.
    std::string impostos(const char* id) {
        QStringList r = linhas(L("SELECT IDEVENTO, N_VALOR FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = '07'"
                                 " AND ANO = '2019' AND N_VALOR <> 0 AND IDEVENTO IN ('998', '999') ORDER BY IDEVENTO"),
                               {L(id)});
        r << L("net ") + linhas(L("SELECT N_LIQUIDO FROM MENSAL WHERE IDSERVIDOR = ? AND MES = '07' AND ANO = '2019'"),
                                {L(id)}).value(0);
        return r.join(L("; ")).toStdString();
    }
    // ... as the employee form's "Obtêm o Resultado" shows it for the bond as saved.
    std::string peloBotao(const char* id) {
        folha::ContextoFolha c;
        c.competencia = regras::Competencia(L("07"), L("2019"));
        c.eventosSistema = opcoes("07", "2019").eventosSistema;
        const folha::Alteracoes a = folha::CalculaUmServidor(conexao(), c, instantaneo(L(id), "07", "2019"));
        QStringList r;
        for (const folha::Lancamento& l : a.linhas)
            if (!l.valor.isZero() && (l.idevento == L("998") || l.idevento == L("999")))
                r << l.idevento + L("|") + l.valor.rescaled(2).toString();
        r.sort();
        r << L("net ") + a.mensal.liquido.rescaled(2).toString();
        return r.join(L("; ")).toStdString();
    }
    // The clerk, logged into July, opens `id` on the employee form, types
    // `muda` and saves it as the form does, its checks first: whether it
    // landed, and what the form told him.
    bool salvaPeloFormulario(const char* id, const std::function<void(TdmServidores&)>& muda, QStringList& ditos) {
        for (const char* t : {"USUARIOS_CENTROS", "CENTROS", "LOCACOES"}) exec(L("DELETE FROM %1").arg(L(t)));
        exec(L("INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0002', 'EDUCAÇÃO')"));
        exec(L("INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0001', 'ESCOLA')"));
        exec(L("INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) VALUES ('0001', '0002')"));
        exec(L("UPDATE MENSAL SET IDCENTRO = '0002', IDLOCACAO = '0001'"));
        exec(L("UPDATE SERVIDORES SET PISPASEP = '120.45678.90.5'"));
        const LogadoNoCadastro logado(L("07"));
        Global().CodigoUsuario = L("0001");
        TdmServidores dm(nullptr, &conexao());
        dm.aviso = [&](const QString& m) { ditos << m; };
        dm.Abre(L(id), L("07"), L("2019"));
        dm.cdsServidores().edit();
        dm.cdsMensal().edit();
        muda(dm);
        TdmServidores::Salvamento passos;
        passos.grava = [&] { return dm.Grava() == 0; };
        const TdmServidores::ResultadoSalvar r = dm.Salva(passos);
        if (r.recusa) ditos << r.recusa->mensagem;
        return r.desfecho == TdmServidores::Desfecho::Gravado;
    }
    // Bond 302 (3.100,00) and 301 (2.000,00), of one CPF, in July; 302 names `nomeado` as its main bond.
    void doisVinculos(const char* nomeado = nullptr) {
        limpa();
        plano("3100");
        plano("2000", "0002");
        periodo("07", "2019");
        servidor("301", "2010-03-01", "333.333.333-33");
        servidor("302", "2010-03-01", "333.333.333-33");
        if (nomeado)
            exec(L("UPDATE SERVIDORES SET VINCULO_PRINCIPAL = ? WHERE IDSERVIDOR = '302'"), {QString::fromUtf8(nomeado)});
        mensal("301", "07", "2019", "SIT", "0002");
        mensal("302", "07", "2019", "SIT");
    }
    static QStringList deCadaPessoa(const std::map<QString, QString>& pessoaDe, const QString& principal) {
        QStringList r;
        for (const auto& [id, p] : pessoaDe)
            if (p == principal) r << id;
        r.sort();
        return r;
    }
};

}  // namespace

TEST_F(PessoaEmCadaLeitura, EveryReadingGathersTheSamePersons) {
    const std::vector<Vinculo> cadastro = {
        {"00000006", "111.111.111-11", nullptr}, {"00000005", "11111111111", "00000006"},
        // Short registrations, as loaded from an older registry: blanks after the one named...
        {"201", "222.222.222-22", nullptr}, {"202", "222.222.222-22", "201   "},
        // ... before it,
        {"301", "333.333.333-33", nullptr}, {"302", "333.333.333-33", " 301"},
        // ... another case,
        {"A401", "444.444.444-44", nullptr}, {"A402", "444.444.444-44", "a401"},
        // naming himself, with blanks or without,
        {"501", "555.555.555-55", "501"}, {"502", "555.555.555-55", "502  "}, {"503", "555.555.555-55", " 503"},
        // an empty text, blanks,
        {"601", "666.666.666-66", ""}, {"602", "666.666.666-66", "   "},
        // one not in the registry,
        {"701", "777.777.777-77", "799"},
        // a chain,
        {"801", "888.888.888-88", nullptr}, {"802", "888.888.888-88", "801"}, {"803", "888.888.888-88", "802"},
        // another CPF,
        {"901", "999.999.999-99", nullptr}, {"902", "999.999.999-98", "901"},
        // a main bond with an empty CPF, or none,
        {"1001", "", nullptr}, {"1002", "", "1001"}, {"1003", "101.101.101-01", "1001"},
        {"1101", nullptr, nullptr}, {"1102", nullptr, "1101"}, {"1103", "", "1101"}, {"1104", "101.101.101-01", "1101"},
        // two naming each other.
        {"1201", "121.212.121-21", "1202"}, {"1202", "121.212.121-21", "1201"},
    };
    cadastra(cadastro);
    const std::map<QString, QString> corpo = doCorpo(), regra = daRegra();
    for (const auto& v : cadastro) {
        const QString id = L(v.id);
        SCOPED_TRACE(v.id);
        const QString pessoa = corpo.at(id);
        EXPECT_EQ(regra.at(id).toStdString(), pessoa.toStdString()) << "the rule over kColunasDaPessoa";
        const QStringList doCorpo = deCadaPessoa(corpo, pessoa);
        // SQL gathers the same bonds into the person; a person of one bond it
        // gathers from his own registration.
        EXPECT_EQ(doSql(pessoa).join(u' ').toStdString(), doCorpo.join(u' ').toStdString()) << "SqlVinculoDaPessoa";
        const std::map<QString, QString> gravacao = daGravacao(id);
        ASSERT_TRUE(gravacao.count(id));
        EXPECT_EQ(gravacao.at(id).toStdString(), pessoa.toStdString()) << "the save's read";
        EXPECT_EQ(deCadaPessoa(gravacao, pessoa).join(u' ').toStdString(), doCorpo.join(u' ').toStdString())
            << "the bonds the save reads of his person";
    }
}

// Bond 302 (3.100,00) names 301 (2.000,00), of its CPF, as its main bond;
// the name as typed, with blanks after it, with a blank before it, or
// pasted from a sheet with a tab or a no-break space after it. Each the same
// person: 5.100,00 taxed once by the main bond, INSS 11 % = 561,00, income
// tax 22,5 % of 4.539,00 less 636,13 = 385,15; 302 nothing; as the run gathers him in each case, and as the
// employee form's "Obtêm o Resultado" shows 302.
TEST_F(PessoaEmCadaLeitura, ABlankAroundTheMainBondNamedTaxesThePersonOnce) {
    for (const char* nomeado : {"301", "301   ", " 301", "301\t", "301\u00A0"}) {
        SCOPED_TRACE(std::string("'") + nomeado + "'");
        doisVinculos(nomeado);
        ASSERT_EQ(doCorpo().at(L("302")), L("301"));
        calculaMes(L("07"));
        const std::string visto = impostos("301") + " | " + impostos("302");
        EXPECT_EQ(visto, "998|561.00; 999|385.15; net 1053.85 | net 3100.00");
        // The form's "Obtêm o Resultado" on 302 as saved shows what the run stored.
        EXPECT_EQ(peloBotao("302"), impostos("302"));
    }
}

// The same link typed on the employee form: 302's "Vínculo Principal" typed
// " 301" and saved. The form accepts it (301 is of its CPF, and names no
// main bond); the save and July's run then tax the person once, as with
// "301": 998 561,00 and 999 385,15 on 301, nothing on 302.
TEST_F(PessoaEmCadaLeitura, AMainBondTypedWithABlankBeforeItTaxesThePersonOnce) {
    doisVinculos();
    calculaMes(L("07"));
    const QStringList ditos = SalvaNoCadastro(conexao(), L("302"), L("07"), [](TdmServidores& dm) {
        dm.cdsServidores().fieldByName(L("VINCULO_PRINCIPAL")).setValue(L(" 301"));
    });
    // Stored as every reading compares it: without the blank.
    EXPECT_EQ(linhas(L("SELECT '[' || VINCULO_PRINCIPAL || ']' FROM SERVIDORES WHERE IDSERVIDOR = '302'")).value(0),
              L("[301]"));
    const std::string naGravacao = impostos("301") + " | " + impostos("302");
    calculaMes(L("07"));
    const std::string doMes = impostos("301") + " | " + impostos("302");
    EXPECT_EQ(naGravacao, "998|561.00; 999|385.15; net 1053.85 | net 3100.00") << ditos.join(u'\n').toStdString();
    EXPECT_EQ(doMes, "998|561.00; 999|385.15; net 1053.85 | net 3100.00");
}

// 00000005 (3.100,00) and 00000017 (2.000,00) name 00000006 as their main
// bond, all of one CPF. The clerk deletes 00000006 on the employee form,
// then corrects 00000005's CPF, typed wrong, to 529.982.247-25. The form may
// refuse either, saying why; what it takes, the save's turn and July's run
// tax as the CPFs stand: two CPFs are two persons, each taxed on his own
// pay, 00000005 INSS 11 % = 341,00 and income tax 64,13, 00000017 INSS 9 %
// = 180,00.
TEST_F(PessoaEmCadaLeitura, TwoCpfsNamingAMainBondNoLongerInTheRegistryAreTwoPersons) {
    limpa();
    plano("3100");
    plano("2000", "0002");
    periodo("07", "2019");
    servidor("00000006", "2010-03-01", "111.111.111-11");
    servidor("00000005", "2010-03-01", "111.111.111-11", "00000006");
    servidor("00000017", "2010-03-01", "111.111.111-11", "00000006");
    mensal("00000006", "07", "2019", "SIT", "0002");
    mensal("00000005", "07", "2019", "SIT");
    mensal("00000017", "07", "2019", "SIT", "0002");
    calculaMes(L("07"));
    {
        const LogadoNoCadastro logado(L("07"));
        TdmServidores dm(nullptr, &conexao());
        dm.Abre(L("00000006"), L("07"), L("2019"));
        if (!dm.ExcluiServidor().done) return;
    }
    QStringList ditos;
    if (!salvaPeloFormulario("00000005", [](TdmServidores& dm) {
            dm.cdsServidores().fieldByName(L("CPF")).setValue(L("529.982.247-25"));
        }, ditos))
        return;
    ASSERT_EQ(linhas(L("SELECT CPF FROM SERVIDORES WHERE IDSERVIDOR = '00000005'")).value(0), L("529.982.247-25"));
    const std::string devido = "998|341.00; 999|64.13; net 2694.87 | 998|180.00; net 1820.00";
    EXPECT_EQ(impostos("00000005") + " | " + impostos("00000017"), devido) << "the save's turn\n"
                                                                           << ditos.join(u'\n').toStdString();
    calculaMes(L("07"));
    EXPECT_EQ(impostos("00000005") + " | " + impostos("00000017"), devido) << "the run";
}

}  // namespace test_PessoaEmCadaLeitura
