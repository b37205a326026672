// The jobs registry: the CBO required on save, the workload's default, the
// key filled to four digits, the hidden career plan kept as stored, and the
// import tab's controls present with the import not yet available.
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>

#include "registries/CadastrosFixture.h"
#include "registries/udmCargos.h"
#include "registries/ui/uFrm_Cargos.h"

namespace test_Cargos {

namespace {

// Both tables are emptied before each test, because the tests compare the whole content of CARGOS
// and expect some plan codes to have no plan. A row left in PCCS under 0003, for example, would
// give a name where the lookup test wants none.
class Cargos : public CadastrosFixture {
protected:
    void SetUp() override {
        CadastrosFixture::SetUp();
        for (const char* t : {"CARGOS", "PCCS"}) exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    }
    // One string per row, its columns joined by a bar and sorted by code so that the comparison is
    // stable. A null plan shows as nothing after the last bar.
    static QStringList cargos() {
        return rows(QStringLiteral("SELECT IDCARGO, CARGO, CBO, N_CARGA_HORARIA, DIGITADO, IDPCCS FROM CARGOS ORDER BY 1"));
    }
};

// Only the presence of a digit is checked, not a whole code: blanks and the mask's point count for
// nothing, while a lone digit after the point, as in "  . 5", is enough.
TEST(CBO, AnyDigitSatisfiesTheCheck) {
    const struct {
        const char* cbo;
        bool informado;
    } casos[] = {{"", false}, {".", false}, {"    .  ", false}, {"1   .  ", true}, {"2231.10", true}, {"  . 5", true}};
    for (const auto& c : casos) EXPECT_EQ(CBOInformado(QString::fromLatin1(c.cbo)), c.informado) << c.cbo;
}

// Typed by the clerk on a new job, and what the save did.
struct NovoCargo {
    const char* nome;
    const char* codigo;
    const char* cbo;        // typed into the mask; nullptr: left untouched
    const char* carga;      // nullptr: left at its default
    const char* mensagem;   // nullptr: saved without a box
    const char* foco;       // where the refusal puts the focus
    const char* gravado;    // the row stored
};

class CargosNovo : public Cargos, public ::testing::WithParamInterface<NovoCargo> {};

// Each case runs a new job through the window, from Novo to Salvar, then takes one of two
// branches. A case with a message must leave the table empty; a case without one must give the
// stored row.
TEST_P(CargosNovo, SaveChecksCodeAndCBO) {
    const NovoCargo c = GetParam();
    TFrm_Cargos f(nullptr);
    f.show();
    click(&f, "Botao_Novo");
    // The zero is already in the record right after Novo, before anything is typed. That is why
    // CargaPadrao, which never touches C3, stores 0.00 and not null.
    EXPECT_EQ(f.dados().fieldByName(QStringLiteral("N_CARGA_HORARIA")).asDecimal(), Decimal::fromInt(0));
    EXPECT_EQ(child<QLineEdit>(&f, "C3")->text(), QStringLiteral("0"));   // edited as a whole number too
    type(&f, "K1", QString::fromLatin1(c.codigo));
    type(&f, "C1", QStringLiteral("professor"));
    // A null pointer and an empty string are different cases: the first never enters the mask, the
    // second goes through it and leaves it blank. Both must be refused.
    if (c.cbo) type(&f, "C2", QString::fromLatin1(c.cbo));
    if (c.carga) type(&f, "C3", QString::fromLatin1(c.carga));
    click(&f, "Botao_Salvar");

    if (c.mensagem) {
        // The whole list is compared, so a second box would fail the test as well. The record
        // stays in Insert, which lets the clerk correct the field and save again.
        EXPECT_EQ(dialogs_->shown, QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(f.dados().state(), dataset::State::Insert);
        EXPECT_TRUE(focused(&f, c.foco));
        EXPECT_TRUE(cargos().isEmpty());
    } else {
        EXPECT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(cargos().join(QLatin1Char('\n')).toStdString(), QString::fromUtf8(c.gravado).arg(stamp()).toStdString());
        EXPECT_EQ(f.dados().state(), dataset::State::Browse);
    }
}

// The first member of each case becomes the test's name, so it must be unique and hold only
// letters and digits. Typed "7" is stored as 0007, and "223110" as 2231.10 through the mask. The
// last bar of each stored row is followed by nothing because a new job gets no plan here.
INSTANTIATE_TEST_SUITE_P(
    Casos, CargosNovo,
    ::testing::Values(
        NovoCargo{"SemCBO", "7", nullptr, nullptr, "Atenção, informe CBO!", "C2", nullptr},
        NovoCargo{"CBOSoMascara", "7", "", "40", "Atenção, informe CBO!", "C2", nullptr},
        NovoCargo{"CodigoZero", "0", "223110", nullptr, "Atenção, código inválido!", "K1", nullptr},
        NovoCargo{"Completo", "7", "223110", "40", nullptr, nullptr, "0007|PROFESSOR|2231.10|40.00|%1|"},
        // Edited with the group mark: a thousand hours, never one.
        NovoCargo{"CargaAgrupada", "8", "223110", "1.000", nullptr, nullptr, "0008|PROFESSOR|2231.10|1000.00|%1|"},
        NovoCargo{"CargaPadrao", "12", "223110", nullptr, nullptr, nullptr, "0012|PROFESSOR|2231.10|0.00|%1|"},
        // A part-typed mask keeps its blanks in place, as spaces.
        NovoCargo{"UmDigitoBasta", "3", "5", nullptr, nullptr, nullptr, "0003|PROFESSOR|5   .  |0.00|%1|"}),
    [](const auto& i) { return std::string(i.param.nome); });

// The plan's controls are hidden but still bound, so the test reads them to see which plan the
// record holds. Saving another field must not lose the plan code.
TEST_F(Cargos, TheHiddenPlanIsShownByNameInTheRecordAndKeptOnEdit) {
    exec(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0002', 'MAGISTERIO')"));
    exec(QStringLiteral("INSERT INTO CARGOS (IDCARGO, CARGO, CBO, N_CARGA_HORARIA, IDPCCS) VALUES "
                        "('0001', 'PROFESSOR', '2231.10', 40, '0002')"));
    // No plan 0009 is inserted, so this job points to nothing; it is used at the end of the test.
    exec(QStringLiteral("INSERT INTO CARGOS (IDCARGO, CARGO, CBO, N_CARGA_HORARIA, IDPCCS) VALUES "
                        "('0005', 'VIGIA', '5174.10', 44, '0009')"));
    TFrm_Cargos f(nullptr);
    f.show();
    // These checks mean something only after show(): a child of a window not yet shown reports
    // itself invisible whatever its own setting.
    EXPECT_FALSE(child<QWidget>(&f, "C67")->isVisible());
    EXPECT_FALSE(child<QWidget>(&f, "DBEdit13")->isVisible());
    EXPECT_FALSE(child<QWidget>(&f, "SpeedButton11")->isVisible());
    EXPECT_EQ(child<QLineEdit>(&f, "DBEdit13")->text(), QStringLiteral("MAGISTERIO"));
    EXPECT_EQ(child<QLineEdit>(&f, "C3")->text(), QStringLiteral("40"));

    click(&f, "Botao_Alterar");
    type(&f, "C1", QStringLiteral("professor i"));
    click(&f, "Botao_Salvar");
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();
    // Only the name was typed, so 0002 must come back as it was inserted. The name is stored in
    // capitals and ULTIMO takes the stamp.
    EXPECT_EQ(rows(QStringLiteral("SELECT CARGO, IDPCCS, ULTIMO FROM CARGOS WHERE IDCARGO = '0001'")),
              QStringList{QStringLiteral("PROFESSOR I|0002|") + stamp()});

    f.module().openRecord(QStringLiteral("0005"));   // a plan code without a plan
    // The name must be cleared, not left as MAGISTERIO from the record shown before, while the
    // unmatched code stays in the field.
    EXPECT_EQ(child<QLineEdit>(&f, "DBEdit13")->text(), QString());
    EXPECT_EQ(f.dados().fieldByName(QStringLiteral("IDPCCS")).asString(), QStringLiteral("0009"));
}

// Works on the data module without a window, so the filling and the lookup are seen to come from
// the field change itself and not from a control.
TEST_F(Cargos, PlanCodeChangeFillsAndLooksUpTheName) {
    exec(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0002', 'MAGISTERIO')"));
    TdmCargos dm(nullptr);
    // CARGOS is empty here, so no job 0001 is found; the append that follows supplies the record
    // the cases write to.
    dm.openRecord(QStringLiteral("0001"));
    dm.record().append();
    const struct {
        const char* digitado;
        const char* codigo;
        const char* nome;
    } casos[] = {{"2", "0002", "MAGISTERIO"}, {"0002", "0002", "MAGISTERIO"}, {"3", "0003", ""},
                 {"'OR'", "'OR'", ""}};
    // All cases reuse one record, so their order counts: "3" comes after a code that had a name
    // and must clear it. "2" is filled to 0002 before the lookup, while 'OR' already has four
    // characters with its quotes, stays as typed and matches no plan.
    for (const auto& c : casos) {
        dm.record().fieldByName(QStringLiteral("IDPCCS")).setAsString(QString::fromLatin1(c.digitado));
        EXPECT_EQ(dm.record().fieldByName(QStringLiteral("IDPCCS")).asString(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(dm.record().fieldByName(QStringLiteral("PCCS")).asString(), QString::fromLatin1(c.nome)) << c.digitado;
    }
    dm.record().cancel();
}

TEST_F(Cargos, SearchesListTheCBOAndTheImportTabWaitsForTheImport) {
    // Stored in mixed case on purpose: the search below must still give the name in capitals.
    exec(QStringLiteral("INSERT INTO CARGOS (IDCARGO, CARGO, CBO) VALUES ('0007', 'Professor', '2231.10')"));
    TFrm_Cargos f(nullptr);
    f.show();
    auto* tabs = child<QTabWidget>(&f, "PageControl1");
    QStringList titulos;
    for (int i = 0; i < tabs->count(); ++i) titulos << tabs->tabText(i);
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Cadastro"), QStringLiteral("Pesquisa Simples"),
                                    QStringLiteral("Pesquisa Composta"), QStringLiteral("Importação")}));

    tabs->setCurrentIndex(1);
    dataset::DataSet& p = f.module().pesquisa();
    // Stops the test here if the columns differ, since the reads by name below depend on them.
    ASSERT_EQ(p.fieldCount(), 3);
    EXPECT_EQ(p.fieldByName(QStringLiteral("CARGO")).asString(), QStringLiteral("PROFESSOR"));
    EXPECT_EQ(p.fieldByName(QStringLiteral("CBO")).asString(), QStringLiteral("2231.10"));
    EXPECT_EQ(f.module().pesquisaC()->fieldCount(), 3);

    // Returns to the record's tab before Novo, so that the import tab is checked while a record is
    // being inserted.
    tabs->setCurrentIndex(0);
    click(&f, "Botao_Novo");
    auto* aba = child<QWidget>(&f, "TabSheet1");
    EXPECT_TRUE(tabs->isTabVisible(tabs->indexOf(aba)));
    EXPECT_FALSE(child<QPushButton>(&f, "BitBtn5")->isEnabled());
    EXPECT_EQ(child<QPushButton>(&f, "BitBtn5")->text(), QStringLiteral("I M P O R T A R"));
    EXPECT_EQ(child<QLineEdit>(&f, "SSenha")->echoMode(), QLineEdit::Password);
    EXPECT_NE(child<QProgressBar>(&f, "Gauge1"), nullptr);
    // Leaves the insert before the window is destroyed, with nothing saved.
    click(&f, "Botao_Cancelar");
}

}  // namespace

}  // namespace test_Cargos
