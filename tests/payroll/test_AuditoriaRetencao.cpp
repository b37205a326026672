// Where a month's withholding still comes out wrong: a person's taxes as one
// of his bonds holds them, the employee form against the run, a
// complementary payroll deleted between others, and the amounts a month not
// worked leaves behind. The 2019 tables: INSS 8/9/11 % up to
// 1.751,81/2.919,72/5.839,45; IRRF 7,5/15/22,5/27,5 % above
// 1.903,98/2.826,65/3.751,05/4.664,68 less 142,80/354,80/636,13/869,36;
// 189,59 a dependant.
#include "payroll/CalculoUmServidor.h"
#include "payroll/FolhaFixture.h"
#include "payroll/LeituraFolha.h"
#include "payroll/Procedimentos.h"

namespace test_AuditoriaRetencao {

using folha::Desfecho;
using folha::Processamento;

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }
// Readable in a failure: the rows one after another.
std::string T(const QStringList& l) { return l.join(QStringLiteral("; ")).toStdString(); }
std::string T(const QString& s) { return s.toStdString(); }

// Events 300 (a rescission item) and 302 (another item) in the INSS and
// income-tax bases; career plans of 3.100,00 (0001), 3.000,00 (0002) and
// 2.000,00 (0003).
class AuditoriaRetencao : public FolhaFixture {
protected:
    void SetUp() override {
        for (const char* e : {"300", "302"}) {
            exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES (?, 'RESCISÃO', 'C', 0)"), {L(e)});
            for (const char* base : {"998", "999"})
                exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES (?, ?)"), {L(base), L(e)});
        }
        plano("3100");
        plano("3000", "0002");
        plano("2000", "0003");
    }

    // The employee as saved, as the employee form holds him when opened.
    folha::Instantaneo instantaneo(const QString& id, const char* mes, const char* ano) {
        folha::Instantaneo s;
        db::Transaction t(conexao(), {.readOnly = true});
        db::Statement q(t, L("SELECT D_ADMISSAO, D_NASCIMENTO, D_DEMISSAO, CPF, DECIMO, IDVINCULO, VINCULO_PRINCIPAL"
                             " FROM SERVIDORES WHERE IDSERVIDOR = ?"));
        q.bind(1, id);
        q.execute();
        EXPECT_TRUE(q.next());
        s.servidor.id = id;
        s.servidor.admissao = q.isNull(1) ? QDate() : q.date(1);
        s.servidor.nascimento = q.isNull(2) ? QDate() : q.date(2);
        s.servidor.demissao = q.isNull(3) ? QDate() : q.date(3);
        s.servidor.cpf = q.text(4);
        s.servidor.decimo = q.text(5);
        s.servidor.idvinculo = q.text(6);
        s.servidor.vinculoPrincipal = q.isNull(7) ? QString() : q.text(7).trimmed();
        db::Statement m(t, L("SELECT SITUACAO, IDPCCS, DESCONTA_IRRF, DESCONTA_INSS, DESCONTA_RPPS, LANCA_SALARIO,"
                             " LANCA_FUNCAO, DECIMO_ANIV, LANCA_ANUENIO, LANCA_TRIENIO, LANCA_QUINQUENIO, LANCA_DECENIO"
                             " FROM MENSAL WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"));
        m.bind(1, id);
        m.bind(2, L(mes));
        m.bind(3, L(ano));
        m.execute();
        EXPECT_TRUE(m.next());
        folha::Mensal& x = s.mensal;
        x.situacao = m.text(1);
        x.idpccs = m.text(2).trimmed();
        x.descontaIrrf = m.text(3);
        x.descontaInss = m.text(4);
        x.descontaRpps = m.text(5);
        x.lancaSalario = m.text(6);
        x.lancaFuncao = m.text(7);
        x.decimoAniv = m.text(8);
        x.lancaAnuenio = m.text(9);
        x.lancaTrienio = m.text(10);
        x.lancaQuinquenio = m.text(11);
        x.lancaDecenio = m.text(12);
        db::Statement f(t, folha::LeituraLancamentos(L("IDSERVIDOR = ? AND MES = ? AND ANO = ?")));
        f.bind(1, id);
        f.bind(2, L(mes));
        f.bind(3, L(ano));
        f.execute();
        while (f.next()) s.lancamentos.push_back(folha::LeLancamento(f));
        std::stable_sort(s.lancamentos.begin(), s.lancamentos.end(), folha::AntesNaOrdem);
        t.commit();
        return s;
    }

    // The form's "Obtêm o Resultado" on the employee as saved: the rows with an
    // amount (event|amount) and the net.
    QStringList peloFormulario(const QString& id, const char* mes, const char* ano) {
        folha::ContextoFolha c;
        c.competencia = regras::Competencia(L(mes), L(ano));
        c.eventosSistema = opcoes(mes, ano).eventosSistema;
        const folha::Alteracoes a = folha::CalculaUmServidor(conexao(), c, instantaneo(id, mes, ano));
        QStringList r;
        for (const folha::Lancamento& l : a.linhas)
            if (!l.valor.isZero()) r << l.idevento + L("|") + l.valor.rescaled(2).toString();
        r.sort();
        r << L("líquido ") + a.mensal.liquido.rescaled(2).toString();
        return r;
    }
    // ... and what the run stored for him.
    QStringList pelaFolha(const QString& id, const char* mes, const char* ano) {
        QStringList r = linhas(L("SELECT IDEVENTO, N_VALOR FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"
                                 " AND N_VALOR <> 0 ORDER BY IDEVENTO"),
                               {id, L(mes), L(ano)});
        r << L("líquido ") + linhas(L("SELECT N_LIQUIDO FROM MENSAL WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"),
                                    {id, L(mes), L(ano)})
                                 .value(0);
        return r;
    }

    // The sum of `eventos` over the payrolls `meses` of 2019.
    QString soma(const char* meses, const char* eventos) {
        return linhas(L("SELECT COALESCE(SUM(N_VALOR), 0) FROM FINANCEIRO WHERE ANO = '2019' AND MES IN (%1)"
                        " AND IDEVENTO IN (%2)").arg(L(meses), L(eventos)))
            .value(0);
    }
};

}  // namespace

// A person whose second bond pays its birth-month thirteenth (DECIMO_ANIV on
// the second bond only) while the main bond withholds. Both earn 3.000,00 in
// May. The thirteenth is 3.000,00 (12/12), taxed apart on the main bond's
// row: INSS 995 11 % of 3.000,00 = 330,00, income tax 996 7,5 % of
// (3.000,00 - 330,00) - 142,80 = 57,45. The month's own rows: 998 the ceiling
// 642,34 on 6.000,00, 999 27,5 % of 5.357,66 - 869,36 = 604,00.
// The generation of May calculates it once: the thirteenth, not yet a row
// when the run decides who withholds what, goes untaxed; only a second run
// of May taxes it.
TEST_F(AuditoriaRetencao, ASecondBondsBirthMonthThirteenthIsTaxedByTheRunThatPaysIt) {
    periodo("04", "2019");
    periodo("05", "2019", "ABERTA", "04", "2019");
    servidor("00000041", "2010-03-01", "444.444.444-44", nullptr, "1", "N", "1980-05-10");
    servidor("00000042", "2016-03-01", "444.444.444-44", "00000041", "1", "N", "1980-05-10");
    mensal("00000041", "04", "2019", "SIT", "0002");
    mensal("00000042", "04", "2019", "SIT", "0002");
    exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'S' WHERE IDSERVIDOR = '00000042'"));
    ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);

    const QString doMes = L("SELECT IDSERVIDOR, IDEVENTO, N_VALOR FROM FINANCEIRO WHERE MES = '05' AND ANO = '2019'"
                            " AND IDEVENTO IN ('200', '995', '996', '998', '999') ORDER BY 1, 2");
    const QStringList devido{L("00000041|995|330.00"), L("00000041|996|57.45"), L("00000041|998|642.34"),
                             L("00000041|999|604.00"), L("00000042|200|3000.00")};
    ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(linhas(doMes)), T(devido)) << "after May's generation";
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(linhas(doMes)), T(devido)) << "after May's run";
}

// The form calculates a bond as the run does. A main bond paid 100,00 and a
// second bond paid more: the main bond withholds the person's taxes, its net
// cannot cover them, and the run leaves it what it can pay and moves the rest
// to the second bond. The form, on either bond as saved, is to give what the
// run stored.
// - In May, the second bond's salary 3.000,00: INSS 11 % of 3.100,00 =
//   341,00, income tax 7,5 % of 2.759,00 - 142,80 = 64,13; the main bond
//   keeps 100,00 of INSS, the second bond 241,00 and 64,13.
// - In 14/2019, May having paid the main bond 3.000,00 (INSS 330,00, income
//   tax 57,45), the second bond 2.000,00: INSS 11 % of 5.100,00 - 330,00 =
//   231,00, income tax 22,5 % of 4.539,00 - 636,13 - 57,45 = 327,70; the
//   main bond keeps 100,00, the second bond 131,00 and 327,70.
// The form gives the main bond the whole INSS again and an income tax on a
// base that takes the moved INSS off a second time (341,00 and 46,05 in May;
// 231,00 and 298,22 in 14/2019), netting below zero, and the second bond
// neither moved amount: saved, either one withholds twice or not at all.
TEST_F(AuditoriaRetencao, TheFormCalculatesEachBondAsTheRunStoredIt) {
    periodo("05", "2019");
    periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
    struct Caso {
        const char* nome;
        const char* principal, *segundo, *mes;
        const char* principalNaFolha, *segundoNaFolha;   // what the run stored
    };
    const Caso casos[] = {
        {"in May", "00000051", "00000052", "05", "300|100.00; 998|100.00; líquido 0.00",
         "101|3000.00; 998|241.00; 999|64.13; líquido 2694.87"},
        {"in 14/2019", "00000061", "00000062", "14", "300|100.00; 998|100.00; líquido 0.00",
         "300|2000.00; 998|131.00; 999|327.70; líquido 1541.30"},
    };
    servidor("00000051", "2010-03-01", "555.555.555-55");
    servidor("00000052", "2016-03-01", "555.555.555-55", "00000051");
    mensal("00000051", "05", "2019", "IT", "0002");
    mensal("00000052", "05", "2019", "SIT", "0002");
    lancamento("00000051", "05", "2019", "300", "N", "C", "100", 1, 1);
    servidor("00000061", "2010-03-01", "666.555.555-55");
    servidor("00000062", "2016-03-01", "666.555.555-55", "00000061");
    mensal("00000061", "05", "2019", "SIT", "0002");
    mensal("00000062", "05", "2019", "IT", "0002");
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    lancamento("00000061", "14", "2019", "300", "N", "C", "100", 1, 1);
    lancamento("00000062", "14", "2019", "300", "N", "C", "2000", 1, 1);
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_EQ(T(pelaFolha(L(c.principal), c.mes, "2019")), c.principalNaFolha);
        ASSERT_EQ(T(pelaFolha(L(c.segundo), c.mes, "2019")), c.segundoNaFolha);
        for (const char* id : {c.principal, c.segundo}) {
            SCOPED_TRACE(id);
            EXPECT_EQ(T(peloFormulario(L(id), c.mes, "2019")), T(pelaFolha(L(id), c.mes, "2019")));
        }
    }
}

// Complementary payrolls 14/2019 and 15/2019 of May, run in order: May pays
// 2.000,00, 14/2019 1.500,00 and 15/2019 1.000,00, 4.500,00 in all (INSS
// 495,00, income tax 265,00). 15/2019 withheld the tables on 4.500,00 less
// what May and 14/2019 withheld. 14/2019 is then deleted ("Exclui Folha
// Atual"): the month is May's 2.000,00 and 15/2019's 1.000,00, due INSS 11 %
// of 3.000,00 = 330,00 and income tax 7,5 % of 2.670,00 - 142,80 = 57,45.
// 15/2019 still takes off what 14/2019 withheld: 290,00 and 152,55, and the
// deletion names no payroll to run again.
TEST_F(AuditoriaRetencao, DeletingAComplementaryPayrollLeavesTheMonthAddingUp) {
    periodo("05", "2019");
    periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
    periodo("15", "2019", "ABERTA", "05", "2019", "05", "2019");
    servidor("00000007", "2010-03-01");
    mensal("00000007", "05", "2019", "SIT", "0003");
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("15", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    lancamento("00000007", "14", "2019", "300", "N", "C", "1500", 1, 1);
    lancamento("00000007", "15", "2019", "302", "N", "C", "1000", 1, 1);
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("15", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(soma("'05', '14', '15'", "'998'") + L("|") + soma("'05', '14', '15'", "'999'")), "495.00|265.00");

    const procedimentos::ResultadoExclusaoFolha x = procedimentos::ExcluiFolha(conexao(), L("14"), L("2019"));
    ASSERT_EQ(x.desfecho, procedimentos::Desfecho::Concluido);
    const QString mes = soma("'05', '14', '15'", "'998'") + L("|") + soma("'05', '14', '15'", "'999'");
    // Either the month adds up, or the clerk is told which payroll to run.
    EXPECT_TRUE(mes == L("330.00|57.45") || procedimentos::MensagemExclusaoFolha(x).contains(L("15/2019")))
        << qPrintable(mes) << " / " << qPrintable(procedimentos::MensagemExclusaoFolha(x));
}

// A person's dependants are those of his main bond (the DIRF declares them
// there). Main bond 3.000,00 in May with one dependant; 14/2019 pays his
// second bond 2.000,00 alone, so the second bond withholds. The month: INSS
// 11 % of 5.000,00 = 550,00; income tax 22,5 % of (5.000,00 - 550,00 -
// 189,59) - 636,13 = 322,46. May withheld 43,23 (7,5 % of 3.000,00 - 330,00
// - 189,59, less 142,80), so 14/2019 is to withhold 279,23. The second bond,
// with no dependant of its own, withholds 321,89: the month's income tax
// comes to 365,12, as if the person had none.
TEST_F(AuditoriaRetencao, TheBondWithholdingForThePersonCountsHisDependants) {
    periodo("05", "2019");
    periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
    servidor("00000011", "2010-03-01", "111.555.555-55");
    servidor("00000012", "2016-03-01", "111.555.555-55", "00000011");
    mensal("00000011", "05", "2019", "SIT", "0002");
    mensal("00000012", "05", "2019", "IT", "0002");
    exec(L("INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, D_NASCIMENTO, PERMANENTE) VALUES"
           " ('00000011', '001', 'FILHO', '2015-03-10', 'S')"));
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(soma("'05'", "'998'") + L("|") + soma("'05'", "'999'")), "330.00|43.23");
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    lancamento("00000012", "14", "2019", "300", "N", "C", "2000", 1, 1);
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(soma("'05', '14'", "'998'") + L("|") + soma("'05', '14'", "'999'")), "550.00|322.46");
}

// June was generated while May was paid, so it carried neither May's posting
// of one month (300, 1 of 1, 2.000,00: charged) nor its instalment 302 3/10
// at the same instalment (June holds 4/10). A leave over the whole of May is
// then typed and May run again: nothing is paid in May, and June is to charge
// both, 2.000,00 and the instalment 3/10 of 150,00, once it is run again.
// June's salary 3.100,00 + 2.000,00 + 150,00 = 5.250,00: INSS at the
// ceiling 642,34, income tax 27,5 % of 4.607,66 - 869,36 = 397,75.
TEST_F(AuditoriaRetencao, AMonthMadeNotWorkedAfterTheNextWasGeneratedNamesWhatNothingCarries) {
    periodo("04", "2019");
    periodo("05", "2019", "ABERTA", "04", "2019");
    periodo("06", "2019", "ABERTA", "05", "2019");
    servidor("00000032", "2010-03-01", "444.444.444-44");
    mensal("00000032", "04", "2019", "SIT");
    ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    lancamento("00000032", "05", "2019", "300", "N", "C", "2000", 1, 1);
    lancamento("00000032", "05", "2019", "302", "N", "C", "150", 3, 10);
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("06", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(linhas(L("SELECT IDEVENTO, I_PRAZO FROM FINANCEIRO WHERE MES = '06' AND AUTOMATICA = 'N'"))), "302|4");

    exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES"
           " ('00000032', '01', '2019-04-20', '2019-06-01')"));
    const folha::RelatorioFolha r = roda("05", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(totais("00000032", "05", "2019")), "0.00|0.00|0.00|SUSTADO");
    // Named as June's to charge, and June named to run again.
    EXPECT_TRUE(r.naoPagos.isEmpty()) << qPrintable(r.avisos());
    EXPECT_EQ(T(r.levados), "00000032 (300 1/1; 302 3/10)");
    EXPECT_EQ(T(r.posteriores), "06/2019 (00000032)");
    // June's run gives them back, and pays them: nothing is lost.
    const folha::RelatorioFolha j = roda("06", "2019");
    EXPECT_EQ(T(j.trazidos), "00000032 (300 1/1; 302 3/10)");
    EXPECT_EQ(T(linhas(L("SELECT IDEVENTO, N_VALOR, I_PRAZO, I_PRAZOT FROM FINANCEIRO WHERE MES = '06'"
                         " AND AUTOMATICA = 'N' ORDER BY IDEVENTO"))),
              "300|2000.00|1|1; 302|150.00|3|10");
    EXPECT_EQ(T(totais("00000032", "06", "2019")), "5250.00|993.08|4256.92|ATIVO");
}

}  // namespace test_AuditoriaRetencao
