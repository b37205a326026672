// Groups of employees: the codes the group registry numbers, a group deleted
// with its members in one transaction, the members form refusing a member
// twice or without a number, and the filter block's group condition.
#include <QTest>

#include "core/uGlobal.h"
#include "employees/FiltroServidores.h"
#include "employees/ServidoresFixture.h"
#include "employees/ui/uFrm_GrupoS.h"
#include "platform/dataset/DataSet.h"
#include "platform/ui/DataControls.h"

namespace test_GruposServidores {

namespace {

// Drives the two group forms through their buttons and fields, then checks the rows left in the
// database and the messages the dialogs recorded. GRUPOS is emptied before each test, so codes can
// be compared literally; memberships go in through a helper that skips the forms. The fixture's
// dialogs_ works both ways: answers feeds the replies to confirmations and shown collects what was
// said, so tests clear shown between steps. The members form takes its group from
// Global().GrupoSelecionado, which has to be set before the form is built. The last test opens no
// form: it places the filter's condition in a query of its own and compares the employees found.
class GruposServidores : public ServidoresFixture {
protected:
    void SetUp() override {
        ServidoresFixture::SetUp();
        // Runs after the base set-up, so that groups it may have stored go as well and the first
        // new code is 001.
        exec(QStringLiteral("DELETE FROM GRUPOS"));
    }
    // A new group through "&Novo", its name typed, "&Salvar".
    static void novoGrupo(TFrm_GrupoS& f, const QString& nome) {
        click(&f, "Botao_Novo");
        type(&f, "C1J", nome);
        click(&f, "Botao_Salvar");
    }
    // Writes the membership directly, without the form's padding, checks or date stamp, so
    // DIGITADO stays empty. No GRUPOS row is needed for the group: tests use this for memberships
    // of groups that are not stored.
    static void membro(const char* grupo, const char* servidor) {
        exec(QStringLiteral("INSERT INTO GRUPOSSERVIDORES (IDGRUPO, IDSERVIDOR) VALUES (?, ?)"),
             {QString::fromLatin1(grupo), QString::fromLatin1(servidor)});
    }
};

TEST_F(GruposServidores, CodesFollowTheHighestStoredOne) {
    TFrm_GrupoS f(nullptr);
    novoGrupo(f, QStringLiteral("PROFESSORES"));
    novoGrupo(f, QStringLiteral("MOTORISTAS"));
    EXPECT_EQ(rows(QStringLiteral("SELECT IDGRUPO, GRUPO FROM GRUPOS ORDER BY 1")),
              (QStringList{QStringLiteral("001|PROFESSORES"), QStringLiteral("002|MOTORISTAS")}));

    // The first one deleted meanwhile: the next is still after the highest.
    exec(QStringLiteral("DELETE FROM GRUPOS WHERE IDGRUPO = '001'"));
    // With 001 gone one row remains, 002. Counting rows would propose 002 again; taking the
    // highest code plus one gives 003.
    click(&f, "Botao_Novo");
    EXPECT_EQ(f.dados().fieldByName(QStringLiteral("IDGRUPO")).asString(), QStringLiteral("003"));
    // Another station saves a group before this one: this one takes the code after it.
    exec(QStringLiteral("INSERT INTO GRUPOS (IDGRUPO, GRUPO) VALUES ('003', 'OUTRA ESTACAO')"));
    // The form has been showing 003 since "Novo", and that code is now taken. The save has to work
    // the code out again, which gives 004; keeping the code shown would collide with the other
    // station's row.
    type(&f, "C1J", QStringLiteral("VIGIAS"));
    click(&f, "Botao_Salvar");
    EXPECT_EQ(rows(QStringLiteral("SELECT IDGRUPO, GRUPO, DIGITADO FROM GRUPOS WHERE GRUPO = 'VIGIAS'")),
              QStringList{QStringLiteral("004|VIGIAS|") + stamp()});
    // The change from 003 to 004 happens without telling the user; if a message does appear, its
    // text is printed with the failure.
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(QLatin1Char('|')).toStdString();
}

TEST_F(GruposServidores, NameIsRequiredAndNoCodeIsLeftAfter999) {
    TFrm_GrupoS f(nullptr);
    novoGrupo(f, QString());
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Campo Grupo com preenchimento obrigatório!")});
    EXPECT_TRUE(rows(QStringLiteral("SELECT IDGRUPO FROM GRUPOS")).isEmpty());
    // The refused save leaves the new record pending, so it is cancelled before the next part
    // starts from a browsing form.
    click(&f, "Botao_Cancelar");

    exec(QStringLiteral("INSERT INTO GRUPOS (IDGRUPO, GRUPO) VALUES ('999', 'ULTIMO')"));
    dialogs_->shown.clear();
    click(&f, "Botao_Novo");
    // One message is expected, whatever its text. The assertion stops the test here, because the
    // checks below make sense only after a refusal.
    ASSERT_EQ(dialogs_->shown.size(), 1);
    // The refusal leaves no half-open insert behind: the dataset is still browsing and 999 remains
    // the single row.
    EXPECT_EQ(f.dados().state(), dataset::State::Browse);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM GRUPOS")), QStringList{QStringLiteral("1")});
}

TEST_F(GruposServidores, DeletingAGroupTakesItsMembersAndAsksOnlyWhenItHasSome) {
    exec(QStringLiteral("INSERT INTO GRUPOS (IDGRUPO, GRUPO) VALUES ('001', 'COM MEMBROS')"));
    exec(QStringLiteral("INSERT INTO GRUPOS (IDGRUPO, GRUPO) VALUES ('002', 'VAZIO')"));
    membro("001", "00000001");
    membro("001", "00000002");
    // A membership of another group, there to show that the delete is limited to the chosen
    // group's code.
    membro("003", "00000001");

    // The form opens on 001, the group with members, so "Excluir" can be clicked at once.
    TFrm_GrupoS f(nullptr);
    // Declined: nothing goes.
    dialogs_->answers = {false};
    click(&f, "Botao_Excluir");
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Confirma a exclusão ?")});
    // Both members are still there after the "no". That the group itself stayed is shown by the
    // next step, which deletes it.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM GRUPOSSERVIDORES WHERE IDGRUPO = '001'")),
              QStringList{QStringLiteral("2")});

    dialogs_->shown.clear();
    dialogs_->answers = {true};
    click(&f, "Botao_Excluir");
    // After the "yes", group 001 and its two members are gone, while group 002 and the membership
    // under 003 are untouched.
    EXPECT_EQ(rows(QStringLiteral("SELECT IDGRUPO FROM GRUPOS")), QStringList{QStringLiteral("002")});
    EXPECT_EQ(rows(QStringLiteral("SELECT IDGRUPO, IDSERVIDOR FROM GRUPOSSERVIDORES")),
              QStringList{QStringLiteral("003|00000001")});

    // An empty group goes without a question.
    f.module().openRecord(QStringLiteral("002"));
    // The record was changed through the module and not by a button of the form, hence this
    // explicit call before the click.
    f.Botao_AtivaDesativaClick();
    dialogs_->shown.clear();
    click(&f, "Botao_Excluir");
    EXPECT_TRUE(dialogs_->shown.isEmpty());
    EXPECT_TRUE(rows(QStringLiteral("SELECT IDGRUPO FROM GRUPOS")).isEmpty());
}

TEST_F(GruposServidores, ServidoresRefusesWhileEditingOrWithoutAGroup) {
    TFrm_GrupoS f(nullptr);   // opens on 001, which does not exist
    // Nothing is cleared between the two clicks, so the list below also checks their order. First
    // there is no record at all; after "Novo" there is still no stored group, but the unfinished
    // edit is what gets reported.
    click(&f, "BitBtn5");
    click(&f, "Botao_Novo");
    click(&f, "BitBtn5");
    EXPECT_EQ(dialogs_->shown, (QStringList{QStringLiteral("Atenção, primeiro selecione ou cadastre algum Registro!"),
                                            QStringLiteral("Atenção, primeiro conclua digitação!")}));
}

TEST_F(GruposServidores, MembersArePaddedNamedAndRefusedTwiceOrWithoutNumber) {
    exec(QStringLiteral("INSERT INTO GRUPOS (IDGRUPO, GRUPO) VALUES ('001', 'PROFESSORES')"));
    exec(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR) VALUES ('00000005', 'ANA LIMA')"));
    membro("002", "00000005");   // the same employee in another group is no obstacle
    // Must come before the constructor: the form shows and adds members for the group selected
    // here.
    Global().GrupoSelecionado = QStringLiteral("001");
    TFrm_GrupoSServidores m(nullptr);
    dataset::DataSet& ds = m.dm().cdsDados();

    // Called while browsing, where it refuses and points to "alterar" instead of going on.
    m.SpeedButton17Click();
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Atenção, primeiro clique em alterar.")});

    // The cases depend on their order, since they share one form and one group. The second "5" is
    // refused because the first was saved as 00000005.
    struct Caso {
        const char* digitado;
        const char* mensagem;   // "" = saved
    } casos[] = {
        {"5", ""},
        {"5", "Atenção, servidor já faz parte do Grupo"},
        {"", "Atenção, informe o servidor."},
        {"77", ""},   // no such employee: saved with an empty name
    };
    for (const Caso& c : casos) {
        dialogs_->shown.clear();
        click(&m, "Botao_Novo");
        type(&m, "K3", QString::fromLatin1(c.digitado));
        click(&m, "Botao_Salvar");
        const QString esperado = QString::fromUtf8(c.mensagem);
        EXPECT_EQ(dialogs_->shown, esperado.isEmpty() ? QStringList{} : QStringList{esperado}) << c.digitado;
        // A refused save keeps the record in edit, so it is cancelled by hand; a saved one is back
        // to browsing by itself. Either way the next case can click "Botao_Novo".
        if (!esperado.isEmpty()) click(&m, "Botao_Cancelar");
        EXPECT_EQ(ds.state(), dataset::State::Browse) << c.digitado;
    }
    // The typed "5" and "77" are stored as eight digits with the stamp. The row of group 002 was
    // put in directly, so its last column is empty.
    EXPECT_EQ(rows(QStringLiteral("SELECT IDGRUPO, IDSERVIDOR, DIGITADO FROM GRUPOSSERVIDORES ORDER BY 1, 2")),
              (QStringList{QStringLiteral("001|00000005|") + stamp(), QStringLiteral("001|00000077|") + stamp(),
                           QStringLiteral("002|00000005|")}));
    // The table has three memberships, but the form's dataset holds the two of group 001.
    ASSERT_EQ(ds.recordCount(), 2);
    // Moves to 00000005, the member whose names are checked next and who is then deleted below.
    ds.first();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("SERVIDOR")).asString(), QStringLiteral("ANA LIMA"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("GRUPO")).asString(), QStringLiteral("PROFESSORES"));

    // A member goes without a question.
    dialogs_->shown.clear();
    // Deletes the row the cursor was left on by first(), 00000005, so 00000077 is what remains.
    click(&m, "Botao_Excluir");
    EXPECT_TRUE(dialogs_->shown.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT IDSERVIDOR FROM GRUPOSSERVIDORES WHERE IDGRUPO = '001'")),
              QStringList{QStringLiteral("00000077")});
}

// The filter block on a few employees: each condition on and off.
TEST_F(GruposServidores, OnlyTheMembersFecharClosesTheirDialogAndNotWhileAMemberIsTyped) {
    exec(QStringLiteral("INSERT INTO GRUPOS (IDGRUPO, GRUPO) VALUES ('001', 'PROFESSORES')"));
    Global().GrupoSelecionado = QStringLiteral("001");
    TFrm_GrupoSServidores m(nullptr);
    m.show();
    // Esc closes a plain QDialog by default; this form has to stay open even with nothing being
    // edited.
    QTest::keyClick(&m, Qt::Key_Escape);
    EXPECT_TRUE(m.isVisible()) << "Esc while browsing";
    click(&m, "Botao_Novo");
    // Two ways out are tried while a member is being typed, Esc in the field itself and close();
    // the form must survive both.
    QTest::keyClick(child<QWidget>(&m, "K3"), Qt::Key_Escape);
    m.close();
    EXPECT_TRUE(m.isVisible()) << "a member being typed";
    // The edit is ended first, because closing is refused while it lasts.
    click(&m, "Botao_Cancelar");
    click(&m, "Botao_Fechar");
    EXPECT_FALSE(m.isVisible());
    // Neither the ignored keys nor the refused close puts up a message.
    EXPECT_TRUE(dialogs_->shown.isEmpty());
}

TEST_F(GruposServidores, FilterBlockSelectsByEachParameter) {
    // The last digit decides the values: 00000003 gets IDVINCULO 2 and the others 1; 00000001 gets
    // bank 00001 and the others 00002. A filter on either field can therefore be told from the
    // rest by its result.
    for (const char* s : {"00000001", "00000002", "00000003"})
        exec(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, IDVINCULO, IDBANCO) VALUES (?, 'X', ?, ?)"),
             {QString::fromLatin1(s), QString::fromLatin1(s[7] == '3' ? "2" : "1"),
              QString::fromLatin1(s[7] == '1' ? "00001" : "00002")});
    const char* mensal = "INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCARGO, IDCENTRO, IDLOCACAO, IDPCCS) "
                         "VALUES (?, '01', '2019', ?, ?, ?, '0001', ?)";
    exec(QString::fromLatin1(mensal), {QStringLiteral("00000001"), QStringLiteral("ATIVO"), QStringLiteral("0001"),
                                        QStringLiteral("0001"), QStringLiteral("0001")});
    exec(QString::fromLatin1(mensal), {QStringLiteral("00000002"), QStringLiteral("DEMITIDO"), QStringLiteral("0002"),
                                        QStringLiteral("0002"), QStringLiteral("0001")});
    exec(QString::fromLatin1(mensal), {QStringLiteral("00000003"), QStringLiteral("ATIVO"), QStringLiteral("0001"),
                                        QStringLiteral("0002"), QStringLiteral("0002")});
    // Stored in descending order on purpose for the check: the expected lists are ascending, as
    // the query's ORDER BY returns them.
    membro("007", "00000003");
    membro("007", "00000002");

    struct Caso {
        filtro::Escolha escolha;
        const char* esperado;
    } casos[] = {
        {{}, ""},   // an empty situation matches nobody
        {{.situacao = QStringLiteral("TODOS")}, "00000001 00000002 00000003"},
        {{.situacao = QStringLiteral("ATIVO")}, "00000001 00000003"},
        {{.servidor = QStringLiteral("00000002"), .situacao = QStringLiteral("TODOS")}, "00000002"},
        {{.situacao = QStringLiteral("TODOS"), .cargo = QStringLiteral("0002")}, "00000002"},
        {{.situacao = QStringLiteral("TODOS"), .centro = QStringLiteral("0002")}, "00000002 00000003"},
        {{.situacao = QStringLiteral("TODOS"), .locacao = QStringLiteral("0009")}, ""},
        {{.situacao = QStringLiteral("TODOS"), .pccs = QStringLiteral("0002")}, "00000003"},
        {{.situacao = QStringLiteral("TODOS"), .vinculo = QStringLiteral("2")}, "00000003"},
        {{.situacao = QStringLiteral("TODOS"), .banco = QStringLiteral("00001")}, "00000001"},
        {{.situacao = QStringLiteral("TODOS"), .grupo = QStringLiteral("007")}, "00000002 00000003"},
        {{.situacao = QStringLiteral("ATIVO"), .grupo = QStringLiteral("007")}, "00000003"},
    };
    for (const Caso& c : casos) {
        // B and A are the aliases the query below gives MENSAL and SERVIDORES; change them in both
        // places together.
        const filtro::Bloco b =
            filtro::bloco(c.escolha, filtro::Partida::Servidores, {{}, QStringLiteral("B"), QStringLiteral("A")});
        dataset::DataSet ds(&db_->connection());
        // The condition goes straight between WHERE and ORDER BY, so it has to be a complete
        // expression even when the choice restricts nothing.
        ds.setSql(QStringLiteral("SELECT A.IDSERVIDOR FROM SERVIDORES A JOIN MENSAL B ON B.IDSERVIDOR = A.IDSERVIDOR "
                                 "AND B.MES = '01' AND B.ANO = '2019' WHERE ") +
                  b.condicao + QStringLiteral(" ORDER BY A.IDSERVIDOR"));
        // Parameters are bound by the names the block returns, so the test needs no knowledge of
        // which ones a choice produces.
        for (const auto& [nome, valor] : b.parametros) ds.setParam(nome, valor);
        ds.open();
        QStringList achados;
        for (ds.first(); !ds.eof(); ds.next()) achados << ds.fieldByName(QStringLiteral("IDSERVIDOR")).asString();
        // The text after << is evaluated only on failure, and then needs at least two parameters
        // in the block.
        EXPECT_EQ(achados.join(QLatin1Char(' ')), QString::fromLatin1(c.esperado)) << b.parametros[1].second.toStdString();
    }
}

}  // namespace

}  // namespace test_GruposServidores
