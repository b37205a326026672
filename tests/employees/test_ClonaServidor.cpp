// "Clonar dados de Servidor Antigo": a new employee filled from an existing
// one and saved in one go; the refusals before the copy; a source without a
// period row in the working period.
#include <QAction>
#include <QMenu>
#include <QTest>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "employees/ClonaServidor.h"
#include "employees/ServidoresFixture.h"
#include "employees/ui/uFrm_ClonaDados.h"
#include "platform/ui/DBGrid.h"
#include "registries/ui/uFrm_Procura.h"
#include "support/WhenModal.h"

namespace test_ClonaServidor {

namespace {

// Both the full copy through the windows and the direct call to Clona start from the same stored
// source, 00000005. The new employee gets the next code, 00000006, which is how the checks tell
// the copy from its source.
class ClonaServidor : public ServidoresFixture {
protected:
    // The source: a stored employee with another clerk's stamps, a main bond
    // and three dependants whose deadline dates are not the ones the birth
    // date would give.
    static void origem(bool comMensal = true) {
        // With comMensal false the source is stored without its period row, the case the last test
        // needs.
        servidorGravado(QStringLiteral("00000005"), QStringLiteral("0001"), comMensal);
        exec(QStringLiteral("UPDATE SERVIDORES SET DIGITADO = 'OUTRO - 1', ULTIMO = 'OUTRO - 2', "
                            "VINCULO_PRINCIPAL = '00000003', SEXO = 'F' WHERE IDSERVIDOR = '00000005'"));
        // Has to come before the two inserts below: it sets the date on every dependant the source
        // has at that moment, and run later it would overwrite the dates of 002 and 003, including
        // the empty one.
        exec(QStringLiteral("UPDATE DEPENDENTES SET D_INSS = '2029-03-10' WHERE IDSERVIDOR = '00000005'"));
        for (const char* d : {"'002', 'JOAO LIMA', '2012-01-20', '2020-01-01'", "'003', 'LUIZA LIMA', '2018-07-07', NULL"})
            exec(QStringLiteral("INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, D_NASCIMENTO, D_INSS) "
                                "VALUES ('00000005', %1)")
                     .arg(QString::fromLatin1(d)));
    }
};

TEST_F(ClonaServidor, ANewBondIsFilledFromTheChosenEmployeeAndSaved) {
    origem();
    // Read without an employee condition, because only the source has dependants at this point.
    // After the copy the same query would also return those of 00000006.
    const QStringList fonte = rows(QStringLiteral("SELECT IDDEPENDENTE, DEPENDENTE, D_NASCIMENTO, D_INSS, D_IRRF, D_RPPS "
                                                  "FROM DEPENDENTES ORDER BY 1"));
    TFrm_Servidores f(nullptr);
    f.show();
    auto* item = f.findChild<QMenu*>(QStringLiteral("PopupMenu1"))
                     ->findChild<QAction*>(QStringLiteral("ClonardadosdeServidorAntigo1"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), QStringLiteral("Clonar dados de Servidor Antigo"));
    EXPECT_TRUE(item->isEnabled());
    click(&f, "Botao_Novo");

    // Stands in for the user's choice in the search window, whose result travels through
    // Global().ServidorCodigo. Both window handlers are prepared before trigger(), because the
    // windows open and close while that call is running.
    auto escolhe = whenModal<TFrm_ProcuraServidor>([](TFrm_ProcuraServidor* p) {
        Global().ServidorCodigo = QStringLiteral("00000005");
        p->close();
    });
    QStringList grades;
    // The title and row counts are collected while the window is open and compared afterwards. The
    // counts 1, 1 and 3 are the source's employee row, its period row and its three dependants.
    auto clona = whenModal<TFrm_ClonaDados>([&](TFrm_ClonaDados* d) {
        grades << d->windowTitle();
        for (const char* g : {"DBGrid1", "DBGrid2", "DBGrid3"})
            grades << QString::number(d->findChild<ui::DBGrid*>(QString::fromLatin1(g))->model()->rowCount());
        click(d, "BotaoClona");
        click(d, "BotaoFechar");
    });
    item->trigger();
    // These confirm that each window really appeared; a handler that never ran would otherwise go
    // unnoticed until a later check failed less clearly.
    EXPECT_TRUE(*escolhe);
    EXPECT_TRUE(*clona);
    EXPECT_EQ(grades, (QStringList{QStringLiteral("Clona dados"), QStringLiteral("1"), QStringLiteral("1"),
                                   QStringLiteral("3")}));
    // The three messages and nothing else: the save that follows refused nothing.
    EXPECT_EQ(dialogs_->shown, (QStringList{QStringLiteral("Importado dados da tabela Servidores"),
                                            QStringLiteral("Importado dados da tabela Mensal"),
                                            QStringLiteral("Importado dados da tabela Dependentes")}));
    // The sex and the main bond 00000003 come from the source, but the stamps do not: DIGITADO is
    // the current user's and ULTIMO is empty, where the source has OUTRO - 1 and OUTRO - 2.
    EXPECT_EQ(rows(QStringLiteral("SELECT IDSERVIDOR, SERVIDOR, CPF, SEXO, VINCULO_PRINCIPAL, DIGITADO, ULTIMO "
                                  "FROM SERVIDORES WHERE IDSERVIDOR = '00000006'")),
              QStringList{QStringLiteral("00000006|ANA LIMA|111.444.777-35|F|00000003|") + stamp() + QLatin1Char('|')});
    EXPECT_EQ(rows(QStringLiteral("SELECT SITUACAO, IDCARGO, IDCENTRO, IDLOCACAO, DESCONTA_INSS, DESCONTA_RPPS, "
                                  "PREVIDENCIA FROM MENSAL WHERE IDSERVIDOR = '00000006' AND MES = '01' AND ANO = '2019'")),
              QStringList{QStringLiteral("ATIVO|0001|0001|0001|S|N|2")});
    // The source's numbers and dates, not the ones derived from the birth date.
    EXPECT_EQ(rows(QStringLiteral("SELECT IDDEPENDENTE, DEPENDENTE, D_NASCIMENTO, D_INSS, D_IRRF, D_RPPS FROM "
                                  "DEPENDENTES WHERE IDSERVIDOR = '00000006' ORDER BY 1")),
              fonte);
    // The save has ended the insertion, so the form is back out of editing without a click on any
    // save button here.
    EXPECT_FALSE(f.dados().isEditing());
}

// Each case must give exactly one message, leave the form in the state it was in and leave the
// stored data as it was.
TEST_F(ClonaServidor, RefusedBeforeTheCopy) {
    origem();
    const QStringList antes = tudo();
    struct Caso {
        const char* nome;
        // Brings a fresh form to the situation being refused. The expected messages show two
        // separate conditions: browsing is refused for not being an insertion, while changing an
        // employee and a new one with a typed name are both refused for already holding data.
        std::function<void(TFrm_Servidores&)> prepara;
        const char* mensagem;
    } casos[] = {
        {"browsing",
         [](TFrm_Servidores& f) {
             f.module().openRecord(QStringLiteral("00000005"));
             f.Botao_AtivaDesativaClick();
         },
         "Atenção, procedimento só é autorizado na inclusão"},
        {"an employee being changed",
         [](TFrm_Servidores& f) {
             f.module().openRecord(QStringLiteral("00000005"));
             f.Botao_AtivaDesativaClick();
             click(&f, "Botao_Alterar");
         },
         "Atenção, informações já existentes"},
        {"a new one whose name is typed",
         [](TFrm_Servidores& f) {
             click(&f, "Botao_Novo");
             f.dados().fieldByName(QStringLiteral("SERVIDOR")).setAsString(QStringLiteral("NOVO"));
         },
         "Atenção, informações já existentes"},
        {"no employee chosen",
         [](TFrm_Servidores& f) {
             click(&f, "Botao_Novo");
             // Closes the search window without setting a code, which counts as a cancelled
             // choice. It is prepared here because the window only opens in the later call to the
             // menu handler.
             whenModal<TFrm_ProcuraServidor>([](TFrm_ProcuraServidor* p) { p->close(); });
         },
         "Clonagem cancelada!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs_->shown.clear();
        // Built anew in each turn, so an insertion or change left open by one case ends with its
        // form and cannot affect the next.
        TFrm_Servidores f(nullptr);
        f.show();
        c.prepara(f);
        // Taken after prepara, so the comparison covers browsing, changing and inserting alike.
        const dataset::State estado = f.dados().state();
        f.ClonardadosdeServidorAntigo1Click();
        EXPECT_EQ(dialogs_->shown, QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(f.dados().state(), estado);
        EXPECT_EQ(tudo(), antes);
    }
}

TEST_F(ClonaServidor, WithoutAPeriodRowTheNewRowKeepsItsDefaults) {
    origem(false);
    TFrm_Servidores f(nullptr);
    click(&f, "Botao_Novo");
    // The source is read for one employee and one period, then copied straight into the form's
    // datasets, with no window involved.
    const clonagem::Origem o(&ConexaoPrincipal(), QStringLiteral("00000005"), QStringLiteral("01"),
                             QStringLiteral("2019"));
    const clonagem::Resultado r = clonagem::Clona(o, f.dm());
    EXPECT_TRUE(r.semMensal);
    // Both lists are empty even though the name and three dependants are copied, as checked below,
    // so neither is a list of what was copied.
    EXPECT_TRUE(r.camposServidor.isEmpty()) << r.camposServidor.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(r.dependentes.isEmpty());
    EXPECT_EQ(clonagem::MensagemMensal(r, o.mes(), o.ano()),
              QStringLiteral("Atenção, o servidor de origem não tem folha em 01/2019: os dados da tabela Mensal não "
                             "foram importados."));
    // ATIVO is the new row's own default and the job stays empty; a source with a period row would
    // have brought job 0001.
    dataset::DataSet& m = f.dm().cdsMensal();
    EXPECT_EQ(m.fieldByName(QStringLiteral("SITUACAO")).asString(), QStringLiteral("ATIVO"));
    EXPECT_TRUE(m.fieldByName(QStringLiteral("IDCARGO")).asString().isEmpty());
    const dataset::DataSet& s = f.dados();
    EXPECT_EQ(s.fieldByName(QStringLiteral("IDSERVIDOR")).asString(), QStringLiteral("00000006"));
    EXPECT_EQ(s.fieldByName(QStringLiteral("SERVIDOR")).asString(), QStringLiteral("ANA LIMA"));
    // The new record must not carry the clerk's stamp that origem() put on the source.
    EXPECT_NE(s.fieldByName(QStringLiteral("DIGITADO")).asString(), QStringLiteral("OUTRO - 1"));
    EXPECT_EQ(f.dm().cdsDependentes().recordCount(), 3);
    // Nothing reaches the database before the save.
    EXPECT_TRUE(rows(QStringLiteral("SELECT IDSERVIDOR FROM SERVIDORES WHERE IDSERVIDOR = '00000006'")).isEmpty());
}

}  // namespace

}  // namespace test_ClonaServidor
