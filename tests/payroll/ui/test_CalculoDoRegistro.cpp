// The employee registry with the payroll engine behind "Obtêm o Resultado":
// the three places the form calculates, what the calculation reads (the
// record in memory, never the database's copy) and that it writes nothing.
#include <QPushButton>

#include "core/schema/Schema.h"
#include "employees/CalculoServidor.h"
#include "employees/ServidoresFixture.h"
#include "payroll/CalculoDoRegistro.h"
#include "payroll/CalculoUmServidor.h"
#include "payroll/ExecucaoFolha.h"
#include "payroll/GanchosDaFolha.h"
#include "payroll/ui/ServidoresNaFolhaFixture.h"
#include "platform/ui/LookupDialog.h"
#include "rules/Periodos.h"
#include "support/WhenModal.h"

namespace test_CalculoDoRegistro {

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

class CalculoDoRegistro : public ServidoresNaFolhaFixture {
protected:

    static void abre(TFrm_Servidores& f, const QString& id) {
        f.module().openRecord(id);
        f.Botao_AtivaDesativaClick();
    }
    // The period's events in memory: event|amount|reference, by event.
    static QStringList memoria(TFrm_Servidores& f) {
        dataset::DataSet& d = f.dm().cdsFinanceiro();
        QStringList out;
        for (int r = 0; r < d.recordCount(); ++r) {
            auto v = [&](const char* c) { return d.valueAt(r, d.fieldByName(QString::fromLatin1(c)).index()); };
            out << db::toText(v("IDEVENTO")) + QLatin1Char('|') + db::toDecimal(v("N_VALOR")).rescaled(2).toString() +
                       QLatin1Char('|') + db::toText(v("REFERENCIA"));
        }
        out.sort();
        return out;
    }
    static QStringList gravados(const char* id) {
        return rows(QStringLiteral("SELECT IDEVENTO, N_VALOR, REFERENCIA FROM FINANCEIRO WHERE IDSERVIDOR = '%1' AND MES = '01'"
                                   " AND ANO = '2019' ORDER BY IDEVENTO").arg(QLatin1String(id)));
    }
    static QString totaisNaMemoria(TFrm_Servidores& f) {
        dataset::DataSet& m = f.dm().cdsMensal();
        QStringList t;
        for (const char* c : {"N_BRUTO", "N_DESCONTOS", "N_LIQUIDO", "N_INSS_ALIQUOTA"})
            t << m.fieldByName(QString::fromLatin1(c)).asDecimal().rescaled(2).toString();
        t << m.fieldByName(QStringLiteral("SITUACAO")).asString();
        return t.join(QLatin1Char('|'));
    }
    static QStringList banco() {
        return tudo() + rows(QStringLiteral("SELECT IDSERVIDOR, MES, IDEVENTO, N_VALOR, REFERENCIA FROM FINANCEIRO ORDER BY 1, 2, 3")) +
               rows(QStringLiteral("SELECT IDSERVIDOR, MES, N_BRUTO, N_DESCONTOS, N_LIQUIDO, N_INSS_ALIQUOTA FROM MENSAL ORDER BY 1, 2"));
    }
    static folha::ContextoFolha contexto(const char* mes) {
        folha::ContextoFolha c;
        c.competencia = regras::Competencia(QString::fromLatin1(mes), QStringLiteral("2019"));
        for (const schema::SystemEvent& e : schema::systemEvents()) c.eventosSistema << QString::fromLatin1(e.code);
        return c;
    }
};

// The stored employee of the fixture in 01/2019: INSS and income tax on, a
// hand posting of 100 (1000,00): 898 nothing without dependants, 998 8 % of
// 1000, 999 nothing on 920.
const QStringList kCalculado{L("100|1000.00|"), L("898|0.00|"), L("998|80.00|8,00%"), L("999|0.00|0,00%")};

TEST_F(CalculoDoRegistro, StartUpRegistersTheEngineAndTheButtonIsOffered) {
    EXPECT_TRUE(servidores::CalculoDisponivel());
    EXPECT_NE(dynamic_cast<folha::CalculoDoRegistro*>(servidores::CalculoRegistrado()), nullptr);
    TFrm_Servidores f(nullptr);
    f.show();
    EXPECT_TRUE(child<QPushButton>(&f, "BCalculo")->isEnabled());
}

TEST_F(CalculoDoRegistro, BrowsingTheRecordTheButtonChangesNothing) {
    servidorGravado(QStringLiteral("00000005"), QStringLiteral("0001"));
    TFrm_Servidores f(nullptr);
    f.show();
    abre(f, QStringLiteral("00000005"));
    click(&f, "BCalculo");
    EXPECT_EQ(memoria(f), QStringList{L("100|1000.00|")});
    EXPECT_EQ(f.dados().changeCount(), 0);
    EXPECT_FALSE(f.dm().cdsMensal().isEditing());
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << mensagens(*dialogs_).toStdString();
}

// The calculation is the save's own, once the record is written: a save its
// checks refuse writes nothing and leaves the record as typed; the next save
// stores what the month's run would, and the screen shows it, read again.
// The button shows the same figures in memory; Cancelar drops them.
TEST_F(CalculoDoRegistro, TheSaveCalculatesWhatItWritesAndARefusalLeavesTheRecordAsTyped) {
    servidorGravado(QStringLiteral("00000005"), QStringLiteral("0001"));
    const QStringList antes = banco();
    TFrm_Servidores f(nullptr);
    f.show();
    abre(f, QStringLiteral("00000005"));
    click(&f, "Botao_Alterar");
    f.dados().fieldByName(QStringLiteral("PISPASEP")).clear();
    click(&f, "Botao_Salvar");
    EXPECT_EQ(dialogs_->shown, QStringList{L("Atenção, informe PISPASEP!")});
    EXPECT_EQ(memoria(f), QStringList{L("100|1000.00|")});
    EXPECT_EQ(banco(), antes);

    dialogs_->shown.clear();
    f.dados().fieldByName(QStringLiteral("PISPASEP")).setAsString(QStringLiteral("120.64018.92.3"));
    click(&f, "Botao_Salvar");
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << mensagens(*dialogs_).toStdString();
    EXPECT_EQ(gravados("00000005"), (QStringList{L("100|1000.00|"), L("898|0.00|"), L("998|80.00|8,00%"), L("999|0.00|0,00%")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT N_BRUTO, N_DESCONTOS, N_LIQUIDO, N_INSS_ALIQUOTA, SITUACAO FROM MENSAL WHERE MES = '01'")),
              QStringList{L("1000.00|80.00|920.00|8.00|ATIVO")});
    EXPECT_EQ(memoria(f), kCalculado) << "the record read again";
    EXPECT_EQ(totaisNaMemoria(f), L("1000.00|80.00|920.00|8.00|ATIVO"));
    // The new rows got the events set's defaults: the period's date, their priorities.
    EXPECT_EQ(rows(QStringLiteral("SELECT IDEVENTO, AUTOMATICA, TIPO, D_DATA, PRIORIDADE, I_PRAZO FROM FINANCEIRO WHERE MES = '01'"
                                  " AND IDEVENTO <> '100' ORDER BY IDEVENTO")),
              (QStringList{L("898|S|C|2019-01-31|3|999"), L("998|S|D|2019-01-31|6|999"), L("999|S|D|2019-01-31|9|999")}));

    servidorGravado(QStringLiteral("00000006"), QStringLiteral("0001"));
    const QStringList depois = banco();
    abre(f, QStringLiteral("00000006"));
    click(&f, "Botao_Alterar");
    click(&f, "BCalculo");
    EXPECT_EQ(memoria(f), kCalculado);
    click(&f, "Botao_Cancelar");
    abre(f, QStringLiteral("00000006"));
    EXPECT_EQ(memoria(f), QStringList{L("100|1000.00|")});
    EXPECT_EQ(banco(), depois);
}

// Deleting a dependant counts the dependants again, whatever the answer.
TEST_F(CalculoDoRegistro, ADependantsDeletionRecalculatesWhateverTheAnswer) {
    servidorGravado(QStringLiteral("00000005"), QStringLiteral("0001"));
    exec(QStringLiteral("UPDATE DEPENDENTES SET D_IRRF = '2030-03-10' WHERE IDSERVIDOR = '00000005'"));
    TFrm_Servidores f(nullptr);
    f.show();
    abre(f, QStringLiteral("00000005"));
    click(&f, "Botao_Alterar");
    pagina(&f, "TabSheet3");
    auto depIr = [&] {
        dataset::DataSet& d = f.dm().cdsFinanceiro();
        for (int r = 0; r < d.recordCount(); ++r)
            if (db::toText(d.valueAt(r, d.fieldByName(QStringLiteral("IDEVENTO")).index())) == QLatin1String("999"))
                return QString::number(db::toInt(d.valueAt(r, d.fieldByName(QStringLiteral("I_DEP_IR")).index())));
        return QStringLiteral("-");
    };
    EXPECT_EQ(depIr(), QStringLiteral("-"));
    dialogs_->answers = {false};
    click(&f, "Botao_Excluir2");
    EXPECT_EQ(depIr(), QStringLiteral("1"));
    dialogs_->answers = {true};
    click(&f, "Botao_Excluir2");
    EXPECT_EQ(depIr(), QStringLiteral("0"));
    EXPECT_EQ(f.dm().cdsDependentes().recordCount(), 0);
}

// What the clerk changed and has not saved is what counts; the database keeps its copy.
TEST_F(CalculoDoRegistro, TheRecordInMemoryIsCalculatedNotTheSavedOne) {
    servidorGravado(QStringLiteral("00000005"), QStringLiteral("0001"));
    const QStringList antes = banco();
    TFrm_Servidores f(nullptr);
    f.show();
    abre(f, QStringLiteral("00000005"));
    click(&f, "Botao_Alterar");
    f.dm().cdsMensal().fieldByName(QStringLiteral("DESCONTA_INSS")).setAsString(QStringLiteral("N"));
    dataset::DataSet& d = f.dm().cdsDependentes();
    d.append();
    d.fieldByName(QStringLiteral("IDDEPENDENTE")).setAsString(QStringLiteral("002"));
    d.fieldByName(QStringLiteral("DEPENDENTE")).setAsString(QStringLiteral("LUCAS LIMA"));
    d.fieldByName(QStringLiteral("D_NASCIMENTO")).setAsDate(QDate(2012, 4, 2));
    d.fieldByName(QStringLiteral("PERMANENTE")).setAsString(QStringLiteral("S"));
    d.post();
    dataset::DataSet& fin = f.dm().cdsFinanceiro();
    fin.append();
    fin.fieldByName(QStringLiteral("IDEVENTO")).setAsString(QStringLiteral("887"));
    fin.fieldByName(QStringLiteral("AUTOMATICA")).setAsString(QStringLiteral("N"));
    fin.fieldByName(QStringLiteral("N_VALOR")).setAsString(QStringLiteral("500,00"));
    click(&f, "BCalculo");   // the posting still open goes in with the rest
    // No INSS now; the new dependant lowers the income tax base to nothing.
    EXPECT_EQ(memoria(f), (QStringList{L("100|1000.00|"), L("887|500.00|"), L("999|0.00|0,00%")}));
    EXPECT_EQ(totaisNaMemoria(f), L("1500.00|0.00|1500.00|0.00|ATIVO"));
    EXPECT_EQ(banco(), antes);
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << mensagens(*dialogs_).toStdString();
}

TEST_F(CalculoDoRegistro, ANewEmployeeNeverSavedIsCalculated) {
    TFrm_Servidores f(nullptr);
    f.show();
    click(&f, "Botao_Novo");
    preencheValido(f);
    dataset::DataSet& fin = f.dm().cdsFinanceiro();
    fin.append();
    fin.fieldByName(QStringLiteral("IDEVENTO")).setAsString(QStringLiteral("100"));
    fin.fieldByName(QStringLiteral("N_VALOR")).setAsString(QStringLiteral("1500,00"));
    fin.post();
    click(&f, "BCalculo");
    // A new period row's switches: salary and function (no plan, no function: 0), the
    // five-year bonus on 1500 after 8 years, INSS on 1575 and no income tax on 1449.
    EXPECT_EQ(memoria(f), (QStringList{L("100|1500.00|"), L("101|0.00|"), L("103|0.00|"), L("193|75.00|001"),
                                       L("898|0.00|"), L("998|126.00|8,00%"), L("999|0.00|0,00%")}));
    EXPECT_TRUE(rows(QStringLiteral("SELECT IDSERVIDOR FROM SERVIDORES")).isEmpty());
}

// A system event the registry lacks is left out and named once.
TEST_F(CalculoDoRegistro, SkippedSystemEventsAreToldInOneMessage) {
    servidorGravado(QStringLiteral("00000005"), QStringLiteral("0001"));
    // Put aside under other codes, and back afterwards for the suite's other tests.
    exec(QStringLiteral("UPDATE EVENTOS SET IDEVENTO = 'X' || SUBSTRING(IDEVENTO FROM 2) WHERE IDEVENTO IN ('898', '999')"));
    struct Repoe {
        ~Repoe() {
            exec(QStringLiteral("UPDATE EVENTOS SET IDEVENTO = '8' || SUBSTRING(IDEVENTO FROM 2) WHERE IDEVENTO = 'X98'"));
            exec(QStringLiteral("UPDATE EVENTOS SET IDEVENTO = '9' || SUBSTRING(IDEVENTO FROM 2) WHERE IDEVENTO = 'X99'"));
        }
    } repoe;
    TFrm_Servidores f(nullptr);
    f.show();
    abre(f, QStringLiteral("00000005"));
    click(&f, "Botao_Alterar");
    click(&f, "BCalculo");
    EXPECT_EQ(dialogs_->shown, QStringList{L("Eventos do sistema ausentes do cadastro de eventos, não lançados: 898, 999.")});
    EXPECT_EQ(memoria(f), (QStringList{L("100|1000.00|"), L("998|80.00|8,00%")}));
}

// Continuing the run's walkthrough: the employee of the calculated period
// gets on screen the rows the run stored, and the database stays as the run left it.
TEST_F(CalculoDoRegistro, ObtemOResultadoAfterTheRunGivesTheRunsRows) {
    servidorGravado(QStringLiteral("00000005"), QStringLiteral("0001"));
    exec(QStringLiteral("UPDATE MENSAL SET LANCA_SALARIO = 'S', IDPCCS = '0001' WHERE MES = '01'"));
    exec(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0001', 'PLANO')"));
    exec(QStringLiteral("INSERT INTO CLASSES (IDPCCS, IDCLASSE, CLASSE, I_ANO_INICIAL, I_ANO_FINAL) VALUES ('0001', '0001', 'A', 0, 99)"));
    exec(QStringLiteral("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR, D_DATA) VALUES ('0001', '0001', '0001', 3000, '2010-01-01')"));
    struct Limpa {
        ~Limpa() {
            for (const char* t : {"REFERENCIAS", "CLASSES"}) exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        }
    } limpa;
    folha::OpcoesFolha o;
    o.competencia = regras::Competencia(QStringLiteral("01"), QStringLiteral("2019"));
    o.eventosSistema = contexto("01").eventosSistema;
    ASSERT_EQ(folha::ExecutaFolha(db_->connection(), o).desfecho, folha::Desfecho::Concluido);
    const QStringList daFolha = gravados("00000005");
    EXPECT_EQ(daFolha, (QStringList{L("100|1000.00|"), L("101|3000.00|31"), L("898|0.00|"), L("998|440.00|11,00%"),
                                    L("999|179.20|15,00%")}));
    const QStringList antes = banco();
    TFrm_Servidores f(nullptr);
    f.show();
    abre(f, QStringLiteral("00000005"));
    click(&f, "Botao_Alterar");
    click(&f, "BCalculo");
    EXPECT_EQ(memoria(f), daFolha);
    EXPECT_EQ(totaisNaMemoria(f), L("4000.00|619.20|3380.80|11.00|ATIVO"));
    EXPECT_EQ(banco(), antes);
}

// The entry itself: a closed period the run refuses is calculated; a second
// bond's saved rows count; a period above "12" needs its SEFIP month.
TEST_F(CalculoDoRegistro, TheEntryOnAClosedPeriodASecondBondAndAMissingSefipMonth) {
    exec(QStringLiteral("UPDATE PARAMETROS SET SITUACAO = 'FECHADA'"));
    servidorGravado(QStringLiteral("00000008"), QStringLiteral("0001"));
    servidorGravado(QStringLiteral("00000009"), QStringLiteral("0001"));
    exec(QStringLiteral("UPDATE SERVIDORES SET VINCULO_PRINCIPAL = '00000008' WHERE IDSERVIDOR = '00000009'"));
    folha::OpcoesFolha o;
    o.competencia = regras::Competencia(QStringLiteral("01"), QStringLiteral("2019"));
    o.eventosSistema = contexto("01").eventosSistema;
    const QStringList antes = banco();
    EXPECT_EQ(folha::ExecutaFolha(db_->connection(), o).desfecho, folha::Desfecho::Fechada);
    EXPECT_EQ(banco(), antes);

    TFrm_Servidores f(nullptr);
    abre(f, QStringLiteral("00000008"));
    const folha::Instantaneo s = folha::InstantaneoDoRegistro(f.dm());
    const folha::Alteracoes a = folha::CalculaUmServidor(db_->connection(), contexto("01"), s);
    QStringList calculados;
    for (const folha::Lancamento& l : a.linhas) calculados << l.idevento + QLatin1Char('|') + l.valor.toString();
    // INSS on 1000 and the second bond's 1000: 9 %.
    EXPECT_EQ(calculados, (QStringList{L("100|1000.00"), L("898|0.00"), L("998|180.00"), L("999|0.00")}));
    EXPECT_EQ(banco(), antes);

    exec(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, SITUACAO) VALUES ('13', '2019', 'ABERTA')"));
    try {
        folha::CalculaUmServidor(db_->connection(), contexto("13"), s);
        ADD_FAILURE() << "calculated without a SEFIP month";
    } catch (const folha::CalculoRecusado& e) {
        EXPECT_EQ(e.mensagem(), regras::MensagemCompetenciaSefip());
    }
}

// "Lançar Crédito" of 102 ("Subsídios", automatic: no dialog) for an
// employee of bond "1", paid by 101: the calculation never gives him 102.
// The row stays at 0,00 and the save names it, and so does the run; a 898
// left by a switch turned off goes with the switch, as ever.
TEST_F(CalculoDoRegistro, AnAutomaticEventPostedByHandStaysAndIsNamed) {
    servidorGravado(QStringLiteral("00000005"), QStringLiteral("0001"));
    TFrm_Servidores f(nullptr);
    f.show();
    abre(f, QStringLiteral("00000005"));
    click(&f, "Botao_Alterar");
    auto lookup = whenModal<ui::LookupDialog>([](ui::LookupDialog* d) {
        d->cdsPesquisa().locate(QStringLiteral("IDEVENTO"), QStringLiteral("102"));
        d->DBGrid1DblClick();
    });
    click(&f, "Evento_Credito");
    EXPECT_TRUE(*lookup);
    click(&f, "Botao_Salvar");
    const QString aviso = folha::MensagemAutomaticosNaoCalculados({L("00000005 (102)")});
    EXPECT_TRUE(dialogs_->shown.contains(aviso)) << mensagens(*dialogs_).toStdString();
    EXPECT_TRUE(gravados("00000005").contains(L("102|0.00|"))) << gravados("00000005").join(L(" ")).toStdString();

    exec(QStringLiteral("UPDATE MENSAL SET DESCONTA_INSS = 'N' WHERE IDSERVIDOR = '00000005' AND MES = '01'"));
    folha::OpcoesFolha o;
    o.competencia = regras::Competencia(QStringLiteral("01"), QStringLiteral("2019"));
    o.eventosSistema = contexto("01").eventosSistema;
    const folha::RelatorioFolha r = folha::ExecutaFolha(db_->connection(), o);
    ASSERT_EQ(r.desfecho, folha::Desfecho::Concluido);
    EXPECT_EQ(r.automaticosNaoCalculados, QStringList{L("00000005 (102)")});
    EXPECT_TRUE(r.avisos().contains(aviso)) << r.avisos().toStdString();
    EXPECT_EQ(gravados("00000005"), (QStringList{L("100|1000.00|"), L("102|0.00|"), L("999|0.00|0,00%")}));
}

// A deduction the net cannot bear after the INSS is left out as the save
// calculates him, and named at once; its amount is kept for the next
// calculation, which charges it once the net bears it, and says so: the
// clerk was told to charge it elsewhere.
TEST_F(CalculoDoRegistro, TheSaveNamesADeductionThePayCannotBear) {
    servidorGravado(QStringLiteral("00000005"), QStringLiteral("0001"));
    exec(QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, AUTOMATICA, TIPO, N_VALOR, I_PRAZO,"
                        " I_PRAZOT) VALUES ('00000005', '01', '2019', '752', 'N', 'D', 2000, 999, 999)"));
    TFrm_Servidores f(nullptr);
    f.show();
    abre(f, QStringLiteral("00000005"));
    click(&f, "Botao_Alterar");
    click(&f, "Botao_Salvar");
    EXPECT_TRUE(dialogs_->shown.contains(folha::MensagemDescontosNaoCobrados({L("00000005 (752 2.000,00)")})))
        << mensagens(*dialogs_).toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT N_VALOR, N_NAOCOBRADO FROM FINANCEIRO WHERE IDEVENTO = '752'")),
              QStringList{L("0.00|2000.00")});
    EXPECT_EQ(rows(QStringLiteral("SELECT N_BRUTO, N_DESCONTOS, N_LIQUIDO FROM MENSAL WHERE MES = '01'")),
              QStringList{L("1000.00|80.00|920.00")});

    // The pay raised, the next save charges it.
    exec(QStringLiteral("UPDATE FINANCEIRO SET N_VALOR = 3000 WHERE IDSERVIDOR = '00000005' AND MES = '01'"
                        " AND IDEVENTO = '100'"));
    dialogs_->shown.clear();
    abre(f, QStringLiteral("00000005"));
    click(&f, "Botao_Alterar");
    click(&f, "Botao_Salvar");
    EXPECT_EQ(dialogs_->shown, QStringList{folha::MensagemDescontosAgoraCobrados({L("00000005 (752 2.000,00)")})})
        << mensagens(*dialogs_).toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT N_VALOR, COALESCE(N_NAOCOBRADO, 0) FROM FINANCEIRO WHERE IDEVENTO = '752'")),
              QStringList{L("2000.00|0.00")});
}

}  // namespace

}  // namespace test_CalculoDoRegistro
