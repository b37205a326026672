// Bulk employee properties on a few employees across two centres; the user
// holds only centre 0001 (ServidoresFixture).
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include "employees/PropriedadesServidores.h"
#include "employees/ServidoresFixture.h"
#include "employees/ui/uFrm_Propriedades.h"

namespace test_PropriedadesServidores {

namespace {

using propriedades::Marcada;
using propriedades::Resultado;

// Each test runs one bulk change through roda(), reads its report through texto() and compares the
// tables, read by estado(), with the rows it expects. SetUp() seeds employees that differ in
// centre, situation and presence of a monthly row, so each reason for leaving someone out has its
// own employee. Refused runs must leave the tables equal to antes(), which repeats the seeded
// values by hand and has to follow any change to servidor().
class PropriedadesServidores : public ServidoresFixture {
protected:
    void SetUp() override {
        ServidoresFixture::SetUp();
        // 1, 2: active in the user's centre; 3: another centre; 4: no period row; 5: dismissed.
        servidor("00000001", "0001", "ATIVO");
        // A second active employee in the same centre gives the rollback test a row to refuse
        // while another could have been written.
        servidor("00000002", "0001", "ATIVO");
        servidor("00000003", "0002", "ATIVO");
        // The null centre makes servidor() skip the MENSAL insert, so this employee exists only in
        // SERVIDORES.
        servidor("00000004", nullptr, nullptr);
        servidor("00000005", "0001", "DEMITIDO");
    }
    // The starting values are the opposite of what the tests write: "S" in DIRF and DESCONTA_INSS,
    // with PREVIDENCIA "2". situacao is read only when centro is given.
    static void servidor(const char* id, const char* centro, const char* situacao) {
        exec(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, DIRF, HOLERITE) VALUES (?, ?, 'S', 'S')"),
             {QString::fromLatin1(id), QStringLiteral("SERVIDOR ") + QString::fromLatin1(id)});
        if (centro)
            exec(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCENTRO, DESCONTA_INSS, PREVIDENCIA) "
                                "VALUES (?, '01', '2019', ?, ?, 'S', '2')"),
                 {QString::fromLatin1(id), QString::fromLatin1(situacao), QString::fromLatin1(centro)});
    }
    // One line per employee, as id|DIRF|DESCONTA_INSS|PREVIDENCIA. Month and year stand in the
    // join condition, since in a WHERE they would drop the employee without a monthly row, who
    // must show as "00000004|S||".
    static QStringList estado() {
        return rows(QStringLiteral("SELECT A.IDSERVIDOR, A.DIRF, B.DESCONTA_INSS, B.PREVIDENCIA FROM SERVIDORES A "
                                   "LEFT JOIN MENSAL B ON B.IDSERVIDOR = A.IDSERVIDOR AND B.MES = '01' AND B.ANO = '2019' "
                                   "ORDER BY 1"));
    }
    // The period is fixed at 01/2019, the one servidor() writes and estado() reads; changing it in
    // one place alone would make the runs miss the seeded rows.
    static Resultado roda(const filtro::Escolha& e, const std::vector<Marcada>& m) {
        return propriedades::executa(db_->connection(), e, m, QStringLiteral("0001"), QStringLiteral("01"),
                                     QStringLiteral("2019"));
    }
    static QString texto(const Resultado& r) {
        return propriedades::mensagem(r, QStringLiteral("01"), QStringLiteral("2019"));
    }
    static const QStringList& antes() {
        static const QStringList l{QStringLiteral("00000001|S|S|2"), QStringLiteral("00000002|S|S|2"),
                                   QStringLiteral("00000003|S|S|2"), QStringLiteral("00000004|S||"),
                                   QStringLiteral("00000005|S|S|2")};
        return l;
    }
    // Each pair is a property's number and its new value. Number 5 ends up in SERVIDORES.DIRF and
    // 9 in MENSAL.DESCONTA_INSS, so this list makes one run write to both tables.
    const std::vector<Marcada> dirfEInss{{5, QStringLiteral("N")}, {9, QStringLiteral("N")}};
};

// Turning INSS off also moves PREVIDENCIA from "2" to "1", though no pair asks for it. Employee
// 00000004 has no situation to match "ATIVO", so the report does not mention it.
TEST_F(PropriedadesServidores, ActiveEmployeesOfTheUsersCentresAreChangedTheOthersCounted) {
    const Resultado r = roda({.situacao = QStringLiteral("ATIVO")}, dirfEInss);
    EXPECT_EQ(texto(r), QStringLiteral("Servidores alterados: 2\rFora dos seus centros de custo, não alterados: 1"));
    EXPECT_EQ(estado(), (QStringList{QStringLiteral("00000001|N|N|1"), QStringLiteral("00000002|N|N|1"),
                                     QStringLiteral("00000003|S|S|2"), QStringLiteral("00000004|S||"),
                                     QStringLiteral("00000005|S|S|2")}));
}

TEST_F(PropriedadesServidores, TodosWithEveryFilterEmptyLeavesEmployeesWithoutAPeriodRowAsTheyWere) {
    const Resultado r = roda({.situacao = QStringLiteral("TODOS")}, {{5, QStringLiteral("N")}});
    EXPECT_EQ(texto(r), QStringLiteral("Servidores alterados: 3\rFora dos seus centros de custo, não alterados: 1\r"
                                       "Sem folha em 01/2019, não alterados: 1"));
    EXPECT_EQ(estado(), (QStringList{QStringLiteral("00000001|N|S|2"), QStringLiteral("00000002|N|S|2"),
                                     QStringLiteral("00000003|S|S|2"), QStringLiteral("00000004|S||"),
                                     QStringLiteral("00000005|N|S|2")}));
}

TEST_F(PropriedadesServidores, RefusalsChangeNothing) {
    struct Caso {
        filtro::Escolha escolha;
        std::vector<Marcada> marcadas;
        const char* mensagem;
    } casos[] = {
        {{.situacao = QStringLiteral("ATIVO")}, {}, "Atenção, marque procedimento(s) a realizar."},
        {{.situacao = QStringLiteral("ATIVO")}, {{5, QStringLiteral("N")}, {11, QString()}},
         "Atenção, escolha o valor de Descontar IRRF?."},
        {{}, {{5, QStringLiteral("N")}}, "Atenção, nenhum servidor selecionado."},
        {{.situacao = QStringLiteral("ATIVO"), .centro = QStringLiteral("0009")}, {{5, QStringLiteral("N")}},
         "Atenção, nenhum servidor selecionado."},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(texto(roda(c.escolha, c.marcadas)), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(estado(), antes());
    }
    // Closing the period comes after the loop, so that the cases above run against an open one.
    exec(QStringLiteral("UPDATE PARAMETROS SET SITUACAO = 'FECHADA'"));
    EXPECT_EQ(texto(roda({.situacao = QStringLiteral("ATIVO")}, dirfEInss)),
              QStringLiteral("Atenção, procedimento cancelado! Folha 01/2019 fechada."));
    EXPECT_EQ(estado(), antes());
}

TEST_F(PropriedadesServidores, ARowTheDatabaseRefusesRollsTheWholeRunBack) {
    // The constraint refuses just one change, INSS "N" on 00000002. The seeded rows hold "S", so
    // it can be added to the filled table. Employee 00000001 breaks no rule, and finding it
    // unchanged shows that the run is one transaction.
    exec(QStringLiteral("ALTER TABLE MENSAL ADD CONSTRAINT CK_RECUSA_INSS CHECK (IDSERVIDOR <> '00000002' OR "
                        "DESCONTA_INSS IS DISTINCT FROM 'N')"));
    const Resultado r = roda({.situacao = QStringLiteral("ATIVO")}, dirfEInss);
    exec(QStringLiteral("ALTER TABLE MENSAL DROP CONSTRAINT CK_RECUSA_INSS"));
    EXPECT_EQ(texto(r), QStringLiteral("Atenção, registro com problema : 00000002 - SERVIDOR 00000002\r"
                                       "Nenhum registro foi alterado."));
    EXPECT_EQ(estado(), antes());
}

// The form: "ATIVO" on show, the DIRF item "N " writes "N", a ticked box
// without a value is refused, and clearing the situation selects nobody.
TEST_F(PropriedadesServidores, FormGathersTheFiltersAndTheTickedProperties) {
    TFrm_Propriedades f(nullptr);
    f.show();
    EXPECT_EQ(child<QLineEdit>(&f, "CSituacao")->text(), QStringLiteral("ATIVO"));
    // Nothing is chosen at first, so ticking a box does not by itself supply a value.
    EXPECT_EQ(child<QComboBox>(&f, "Campo5")->currentIndex(), -1);

    // Both boxes are ticked but only Campo5 gets a value, so the refusal must name property 9.
    child<QCheckBox>(&f, "CheckBox5")->setChecked(true);
    child<QCheckBox>(&f, "CheckBox9")->setChecked(true);
    child<QComboBox>(&f, "Campo5")->setCurrentIndex(1);   // "N "
    f.Botao_ProcessarClick();
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Atenção, escolha o valor de Descontar INSS?.")});
    EXPECT_EQ(estado(), antes());

    // The dialog list keeps growing, so it is emptied before each step that checks it.
    dialogs_->shown.clear();
    child<QComboBox>(&f, "Campo9")->setCurrentIndex(1);   // "N"
    f.Botao_ProcessarClick();
    // Only the first line of the report is compared, up to the "\r". value(0) gives an empty
    // string when no dialog came up, so the check fails without reading past the list.
    EXPECT_EQ(dialogs_->shown.value(0).section(QLatin1Char('\r'), 0, 0), QStringLiteral("Servidores alterados: 2"));
    EXPECT_EQ(estado().mid(0, 2), (QStringList{QStringLiteral("00000001|N|N|1"), QStringLiteral("00000002|N|N|1")}));

    dialogs_->shown.clear();
    // The boxes and their values stay as they were, so the refusal that follows can come only from
    // the emptied filter.
    child<QToolButton>(&f, "SpeedButton9")->click();   // clears the situation
    f.Botao_ProcessarClick();
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Atenção, nenhum servidor selecionado.")});
}

}  // namespace

}  // namespace test_PropriedadesServidores
