// The payroll periods: the registry opens on the working period, a new period
// starts open with its payslip messages, the six period columns are
// zero-filled, a code above "12" is saved only with its SEFIP month and year,
// the search lists years ascending and codes descending and reopens the
// period by month and year; and the "period open" reading of the rest of the
// system.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "platform/ui/SearchComposite.h"
#include "platform/ui/SearchPanel.h"
#include "registries/CadastrosFixture.h"
#include "rules/Periodos.h"
#include "rules/udmParametros.h"
#include "rules/ui/uFrm_Parametros.h"

namespace test_Parametros {

namespace {

// The refusal text is compared whole with what the dialogs showed, so any rewording in the form
// has to be repeated here. Both the new-record and the edit tests expect it.
const QString kSefip = QStringLiteral("Atenção, informe mês e ano SEFIP para a folha 13 em diante!");

// Shared ground for the period tests: a database with an emptied PARAMETROS table, the working
// period kept in Global(), and helpers that write rows, read them back as text and type into the
// form's edits.
class Parametros : public CadastrosFixture {
protected:
    // The base SetUp has to run first, because the DELETE needs the database it prepares. The
    // table is emptied so that whole-table comparisons see just the rows a test wrote. A test that
    // wants another working period changes Global() before it builds the form.
    void SetUp() override {
        CadastrosFixture::SetUp();
        exec(QStringLiteral("DELETE FROM PARAMETROS"));
        Global().MesFolha = QStringLiteral("01");
        Global().AnoFolha = QStringLiteral("2019");
    }
    // Writes four columns and leaves the rest out, so a test that needs a SEFIP competence adds it
    // with an UPDATE. The arguments are read as Latin-1, so they must stay plain ASCII: an
    // accented literal in a UTF-8 source would be stored garbled.
    static void periodo(const char* mes, const char* ano, const char* descricao, const char* situacao = "ABERTA") {
        exec(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, DESCRICAO, SITUACAO) VALUES (?, ?, ?, ?)"),
             {QString::fromLatin1(mes), QString::fromLatin1(ano), QString::fromLatin1(descricao),
              QString::fromLatin1(situacao)});
    }
    // Gives one string per row with the columns joined by "|", in order of year and then month. A
    // null column reads as empty text, so two bars side by side mean that nothing was stored
    // there.
    static QStringList parametros() {
        return rows(QStringLiteral("SELECT MES, ANO, DESCRICAO, MES_INFORMACAO, ANO_INFORMACAO, MES_SEFIP, ANO_SEFIP, "
                                   "SITUACAO, MENSAGEM, MENSAGEM_ANIVERSARIO, DIGITADO, ULTIMO FROM PARAMETROS "
                                   "ORDER BY ANO, MES"));
    }
    static QString texto(QWidget* f, const char* nome) { return child<QLineEdit>(f, nome)->text(); }
    // Joins the messages shown so far, so that a failed check prints the dialog that got in the
    // way.
    QString shown() { return dialogs_->shown.join(QStringLiteral(" / ")); }
    // Types a value into an edit; "" empties an edit the clerk had filled first.
    static void digita(QWidget* f, const char* nome, const char* valor) {
        // A null pointer leaves the edit untouched, which is a different case from "": an
        // untouched SEFIP month is stored as nothing, an emptied one as "00".
        if (!valor) return;
        // Emptying an edit that is already empty would change nothing, so a "1" is typed first and
        // the empty text then counts as the clerk's change.
        if (!*valor) type(f, nome, QStringLiteral("1"));
        type(f, nome, QString::fromLatin1(valor));
    }
};

// Plain TEST without the fixture: both functions work on the texts they are given, so neither a
// database nor a form is needed.
TEST(Periodos, OnlyAnExistingRowThatSaysABERTAIsOpen) {
    // Pure rules first: which codes need a SEFIP competence, and what counts as given.
    const struct {
        const char* mes;
        bool acima;
    } codigos[] = {{"01", false}, {"12", false}, {"13", true}, {"14", true}, {"99", true},
                   {"3", false},  {"", false},   {"00", false}};
    // The limit lies between "12" and "13". Empty text, "00" and the unfilled "3" all count as
    // monthly, so none of them asks for a SEFIP competence.
    for (const auto& c : codigos) EXPECT_EQ(regras::PeriodoAcimaDoMensal(QString::fromLatin1(c.mes)), c.acima) << c.mes;
    const struct {
        const char* mes;
        const char* ano;
        // Month and year must both be there and both differ from zero: "12" with "0000" is not
        // given, nor is a month of two blanks. The year has no lower limit beyond that, so "0019"
        // counts as given.
        bool informada;
    } sefip[] = {{"12", "2019", true}, {"", "2019", false},  {"00", "2019", false}, {"12", "", false},
                 {"12", "0000", false}, {"0", "0", false}, {"01", "0019", true}, {"  ", "2019", false}};
    for (const auto& c : sefip)
        EXPECT_EQ(regras::CompetenciaSefipInformada(QString::fromLatin1(c.mes), QString::fromLatin1(c.ano)), c.informada)
            << c.mes << "/" << c.ano;
}

TEST_F(Parametros, PeriodOpenReadsTheRowOfThatMonthAndYear) {
    periodo("01", "2019", "JANEIRO");
    periodo("02", "2019", "FEVEREIRO", "FECHADA");
    periodo("04", "2019", "ABRIL", "aberta");
    periodo("05", "2019", "MAIO", "ABERTA ");
    // SITUACAO is left out on purpose, which periodo() cannot do because it falls back to
    // "ABERTA".
    exec(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO) VALUES ('03', '2019')"));
    // The last two cases guard the key: "01" of 2020 must not find the row of 2019, and "1" must
    // not find "01". The month is compared as stored text, so callers have to pass the two-digit
    // code.
    const struct {
        const char* mes;
        const char* ano;
        bool aberto;
    } casos[] = {{"01", "2019", true},  {"02", "2019", false}, {"03", "2019", false},   // no situation at all
                 {"04", "2019", false},                                              // only "ABERTA" itself
                 {"05", "2019", false},                                              // nor with a blank after it
                 {"06", "2019", false},                                              // no row: closed
                 {"01", "2020", false},  {"1", "2019", false}};
    for (const auto& c : casos)
        EXPECT_EQ(regras::PeriodoAberto(db_->connection(), QString::fromLatin1(c.mes), QString::fromLatin1(c.ano)),
                  c.aberto)
            << c.mes << "/" << c.ano;
}

// A new event row is dated on the last day of its month; a period above
// "12" borrows its SEFIP competence, and without one no date is made up.
TEST_F(Parametros, EventRowsAreDatedOnTheLastDayOfTheMonthOrOfTheSefipCompetence) {
    // February of 2020 has a row and February of 2019 has none, yet both get a date, since a
    // monthly code is dated from the calendar alone.
    periodo("02", "2020", "FEVEREIRO");
    periodo("13", "2019", "DECIMO");
    // Period 13/2019 now points to 12/2019, so its rows are dated 31/12/2019.
    exec(QStringLiteral("UPDATE PARAMETROS SET MES_SEFIP = '12', ANO_SEFIP = '2019' WHERE MES = '13'"));
    periodo("14", "2019", "SEM SEFIP");
    periodo("15", "2019", "SEFIP ZERADA");
    // Zeros are what the form stores when the clerk empties these edits, so they must give no
    // date, just like the columns left unset for period 14.
    exec(QStringLiteral("UPDATE PARAMETROS SET MES_SEFIP = '00', ANO_SEFIP = '0000' WHERE MES = '15'"));
    const struct {
        const char* mes;
        const char* ano;
        const char* data;   // nullptr: no date
    } casos[] = {{"02", "2020", "29/02/2020"}, {"02", "2019", "28/02/2019"}, {"12", "2019", "31/12/2019"},
                 {"04", "2021", "30/04/2021"},   // monthly periods need no row of their own
                 {"13", "2019", "31/12/2019"}, {"14", "2019", nullptr}, {"15", "2019", nullptr},
                 {"16", "2019", nullptr},        // no row at all
                 {"00", "2019", nullptr}};
    for (const auto& c : casos) {
        const auto d = regras::DataDoLancamento(db_->connection(), QString::fromLatin1(c.mes), QString::fromLatin1(c.ano));
        // Cases without a date end here, before the comparison below would build a text from a
        // null pointer.
        if (!c.data) {
            EXPECT_FALSE(d.has_value()) << c.mes << "/" << c.ano;
            continue;
        }
        // ASSERT rather than EXPECT: the next line dereferences the optional, so the test has to
        // stop if it is empty.
        ASSERT_TRUE(d.has_value()) << c.mes << "/" << c.ano;
        EXPECT_EQ(d->toString(QStringLiteral("dd/MM/yyyy")), QString::fromLatin1(c.data)) << c.mes << "/" << c.ano;
    }
}

TEST_F(Parametros, OpensOnTheWorkingPeriodOrOnAnEmptyRecord) {
    periodo("01", "2019", "JANEIRO 2019");
    periodo("01", "2020", "JANEIRO 2020");
    periodo("02", "2020", "FEVEREIRO 2020");
    // Set before the form is built, because the form looks for the working period as it opens.
    // January exists in two years here, so finding "JANEIRO 2020" proves that the year takes part
    // in the lookup.
    Global().AnoFolha = QStringLiteral("2020");
    {
        // The inner block destroys this form before the second one is opened with another working
        // period.
        TFrm_Parametros f(nullptr);
        f.show();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Parâmetros"));
        EXPECT_EQ(texto(&f, "K1"), QStringLiteral("01"));
        EXPECT_EQ(texto(&f, "K2"), QStringLiteral("2020"));
        EXPECT_EQ(texto(&f, "C1"), QStringLiteral("JANEIRO 2020"));
        EXPECT_EQ(child<QComboBox>(&f, "C6")->currentText(), QStringLiteral("ABERTA"));
        EXPECT_TRUE(child<QPushButton>(&f, "Botao_Alterar")->isEnabled());
    }
    // There is no row for 03/2020, so the form must open empty and without a message, rather than
    // on some other period.
    Global().MesFolha = QStringLiteral("03");
    TFrm_Parametros f(nullptr);
    f.show();
    EXPECT_TRUE(f.dados().isEmpty());
    EXPECT_EQ(texto(&f, "K1"), QString());
    // The enabled buttons are gathered into one list, so a single comparison proves both which are
    // enabled and that the other four are not.
    QStringList habilitados;
    for (const char* b : {"Botao_Novo", "Botao_Salvar", "Botao_Alterar", "Botao_Cancelar", "Botao_Excluir", "Botao_Fechar"})
        if (child<QPushButton>(&f, b)->isEnabled()) habilitados << QString::fromLatin1(b);
    EXPECT_EQ(habilitados, (QStringList{QStringLiteral("Botao_Novo"), QStringLiteral("Botao_Fechar")}));
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << shown().toStdString();
}

TEST_F(Parametros, ANewPeriodStartsOpenAndIsClosedByAnEdit) {
    TFrm_Parametros f(nullptr);
    f.show();
    click(&f, "Botao_Novo");
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Parâmetros - Incluindo"));
    EXPECT_TRUE(focused(&f, "K1"));
    // The defaults are there before the clerk types anything.
    EXPECT_EQ(child<QComboBox>(&f, "C6")->currentText(), QStringLiteral("ABERTA"));
    EXPECT_EQ(texto(&f, "C8"), QStringLiteral("BOM TRABALHO!"));
    EXPECT_EQ(texto(&f, "C9"), QStringLiteral("FELIZ ANIVERSÁRIO E MUITAS FELICIDADES!"));
    EXPECT_EQ(texto(&f, "DBEdit1"), stamp());
    // The information and SEFIP competences get no default, so they remain empty unless the clerk
    // fills them.
    for (const char* semPadrao : {"C2", "C3", "C4", "C5"}) EXPECT_EQ(texto(&f, semPadrao), QString()) << semPadrao;
    // The situation starts as "ABERTA" but its date does not start with a value; the clerk
    // supplies it below.
    EXPECT_TRUE(f.dados().fieldByName(QStringLiteral("D_SITUACAO")).isNull());

    // Typed without the zero: the saved row must hold "03", or the PeriodoAberto call below would
    // not find it.
    type(&f, "K1", QStringLiteral("3"));
    type(&f, "K2", QStringLiteral("2019"));
    type(&f, "C1", QStringLiteral("folha de marco"));
    type(&f, "C2", QStringLiteral("2"));
    type(&f, "C3", QStringLiteral("2019"));
    // Eight digits without separators, day first: 01032019 is stored as 2019-03-01.
    type(&f, "C7", QStringLiteral("01032019"));
    click(&f, "Botao_Salvar");
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << shown().toStdString();
    EXPECT_EQ(f.dados().state(), dataset::State::Browse);
    // The description comes back in capitals, "3" and "2" as "03" and "02". The two empty places
    // after the information year are the untouched SEFIP columns; the one at the end is ULTIMO,
    // which an insert leaves blank while it stamps DIGITADO.
    EXPECT_EQ(parametros(), QStringList{QStringLiteral("03|2019|FOLHA DE MARCO|02|2019|||ABERTA|BOM TRABALHO!|"
                                                       "FELIZ ANIVERSÁRIO E MUITAS FELICIDADES!|") +
                                        stamp() + QStringLiteral("|")});
    EXPECT_EQ(rows(QStringLiteral("SELECT D_SITUACAO FROM PARAMETROS")), QStringList{QStringLiteral("2019-03-01")});
    EXPECT_TRUE(regras::PeriodoAberto(db_->connection(), QStringLiteral("03"), QStringLiteral("2019")));

    click(&f, "Botao_Alterar");
    EXPECT_TRUE(focused(&f, "C1"));
    // The month is part of the key and cannot be changed in an edit, which is why the focus goes
    // to C1 instead of K1.
    EXPECT_TRUE(child<QLineEdit>(&f, "K1")->isReadOnly());
    auto* situacao = child<QComboBox>(&f, "C6");
    situacao->setFocus();
    // One step down the list goes from "ABERTA" to "FECHADA". The key press goes through the combo
    // as a clerk's would, so the change reaches the record.
    QTest::keyClick(situacao, Qt::Key_Down);
    EXPECT_EQ(situacao->currentText(), QStringLiteral("FECHADA"));
    click(&f, "Botao_Salvar");
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << shown().toStdString();
    // The edit fills ULTIMO and keeps DIGITADO from the insert.
    EXPECT_EQ(rows(QStringLiteral("SELECT SITUACAO, DIGITADO, ULTIMO FROM PARAMETROS")),
              QStringList{QStringLiteral("FECHADA|") + stamp() + QStringLiteral("|") + stamp()});
    EXPECT_FALSE(regras::PeriodoAberto(db_->connection(), QStringLiteral("03"), QStringLiteral("2019")));

    // Deleting the row makes the period count as closed as well.
    periodo("04", "2019", "ABRIL");
    // The confirmation gets a yes; the answer has to be queued before the click that raises the
    // question.
    dialogs_->answers = {true};
    click(&f, "Botao_Excluir");
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Confirma a exclusão ?")});
    EXPECT_EQ(rows(QStringLiteral("SELECT MES, ANO FROM PARAMETROS")), QStringList{QStringLiteral("04|2019")});
    // April is still in the table, but the form does not move on to it: it is left with no record
    // to alter.
    EXPECT_FALSE(child<QPushButton>(&f, "Botao_Alterar")->isEnabled());
}

// A month that holds someone otherwise than its calculation would now (here
// unpaid, "SUSTADO" at 0,00, while his record gives him the whole month, as a
// run of an earlier month leaves it) is run before it is closed: closed as it
// stands, his pay there would be lost with no later run naming it.
TEST_F(Parametros, AMonthThatHoldsSomeoneOtherwiseIsRunBeforeItIsClosed) {
    periodo("03", "2019", "MARCO");
    // Hired in 2010 and inserted with no dismissal, so March 2019 is a month he is due in full.
    exec(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, D_ADMISSAO) VALUES ('00000005', '2010-03-01')"));
    // The stored month says the opposite: suspended, with gross, deductions and net all at zero.
    // This disagreement is what the closing must notice.
    exec(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, N_BRUTO, N_DESCONTOS, N_LIQUIDO)"
                        " VALUES ('00000005', '03', '2019', 'SUSTADO', 0, 0, 0)"));
    // Makes the form open on March, so that the edit can begin without a search.
    Global().MesFolha = QStringLiteral("03");
    TFrm_Parametros f(nullptr);
    f.show();
    click(&f, "Botao_Alterar");
    auto* situacao = child<QComboBox>(&f, "C6");
    situacao->setFocus();
    QTest::keyClick(situacao, Qt::Key_Down);
    ASSERT_EQ(situacao->currentText(), QStringLiteral("FECHADA"));
    click(&f, "Botao_Salvar");
    // The message names the employee by his code, so that the clerk knows whose pay is at stake.
    EXPECT_EQ(shown(), QStringLiteral("Atenção, servidores que esta folha não paga como a sua demissão, o seu"
                                      " afastamento ou o cálculo de uma folha anterior agora pede: 00000005."
                                      " Calcule-a antes de fechá-la, para que recebam o que lhes é devido."));
    // The refusal comes before anything is written: the combo shows "FECHADA" while the row still
    // says "ABERTA".
    EXPECT_EQ(rows(QStringLiteral("SELECT SITUACAO FROM PARAMETROS")), QStringList{QStringLiteral("ABERTA")});
}

TEST_F(Parametros, TheSixPeriodColumnsAreZeroFilled) {
    TFrm_Parametros f(nullptr);
    f.show();
    click(&f, "Botao_Novo");
    // The cases run in order on one unsaved record, so each replaces what the previous one left in
    // the same edit. Months fill to two digits and years to four: "19" becomes "0019", not 2019,
    // and an emptied edit becomes all zeros rather than null.
    const struct {
        const char* edit;
        const char* campo;
        const char* digitado;   // "" empties what the clerk had typed
        const char* gravado;
    } casos[] = {
        {"K1", "MES", "3", "03"},          {"K1", "MES", "12", "12"},         {"K1", "MES", "", "00"},
        {"K2", "ANO", "19", "0019"},       {"K2", "ANO", "2019", "2019"},     {"K2", "ANO", "", "0000"},
        {"C2", "MES_INFORMACAO", "2", "02"}, {"C2", "MES_INFORMACAO", "", "00"},
        {"C3", "ANO_INFORMACAO", "5", "0005"}, {"C3", "ANO_INFORMACAO", "", "0000"},
        {"C4", "MES_SEFIP", "7", "07"},    {"C4", "MES_SEFIP", "", "00"},
        {"C5", "ANO_SEFIP", "5", "0005"},  {"C5", "ANO_SEFIP", "", "0000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.edit) + " <- '" + c.digitado + "'");
        digita(&f, c.edit, c.digitado);
        // This moves the texts into the record without posting it, so the checks made on saving do
        // not interfere with the cases.
        f.dados().updateRecord();   // what the edits hold goes into the row
        EXPECT_EQ(f.dados().fieldByName(QString::fromLatin1(c.campo)).asString(), QString::fromLatin1(c.gravado));
        // The edit has to show the filled value too, so that the clerk sees what will be stored.
        EXPECT_EQ(texto(&f, c.edit), QString::fromLatin1(c.gravado));
    }
    // The free texts are not filled.
    type(&f, "C1", QStringLiteral("7"));
    f.dados().updateRecord();
    EXPECT_EQ(f.dados().fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("7"));
    click(&f, "Botao_Cancelar");
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << shown().toStdString();
}

// A new period: what the clerk typed, and whether "&Salvar" stores it.
struct NovoPeriodo {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* nome;
    const char* mes;
    const char* mesSefip;   // nullptr: untouched; "": typed and emptied
    const char* anoSefip;
    const char* foco;       // the refusal's focus; nullptr: saved
    // For a refused case this is the row after the clerk has completed the competence, which is
    // why those cases end in 12|2019.
    const char* gravado;    // MES|MES_SEFIP|ANO_SEFIP as stored
};

// Adds the case table to the fixture, so each case starts with the emptied table that SetUp
// leaves.
class ParametrosSefip : public Parametros, public ::testing::WithParamInterface<NovoPeriodo> {};

// Each case fills a new period and presses save. A case without a focus must be stored at once;
// the others must be refused with nothing written, and then go through once the competence is
// completed in the same form.
TEST_P(ParametrosSefip, ACodeAboveTwelveNeedsTheSefipMonthAndYear) {
    const NovoPeriodo c = GetParam();
    TFrm_Parametros f(nullptr);
    f.show();
    click(&f, "Botao_Novo");
    type(&f, "K1", QString::fromLatin1(c.mes));
    type(&f, "K2", QStringLiteral("2019"));
    // The month edit may be left alone, filled or emptied, depending on the case; see digita() for
    // the difference.
    digita(&f, "C4", c.mesSefip);
    digita(&f, "C5", c.anoSefip);
    click(&f, "Botao_Salvar");
    if (!c.foco) {
        EXPECT_TRUE(dialogs_->shown.isEmpty()) << shown().toStdString();
        EXPECT_EQ(rows(QStringLiteral("SELECT MES, MES_SEFIP, ANO_SEFIP FROM PARAMETROS")),
                  QStringList{QString::fromLatin1(c.gravado)});
        return;
    }
    EXPECT_EQ(dialogs_->shown, QStringList{kSefip});
    EXPECT_EQ(dialogs_->titles, QStringList{QStringLiteral("Folha de Pagamento")});
    // Still inserting after the refusal, so what the clerk typed is kept and can be completed.
    EXPECT_EQ(f.dados().state(), dataset::State::Insert);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Parâmetros - Incluindo"));
    // The message after the check allows for a form with no focused widget, where reading the name
    // would dereference a null pointer.
    EXPECT_TRUE(focused(&f, c.foco)) << (f.focusWidget() ? f.focusWidget()->objectName().toStdString() : "");
    EXPECT_TRUE(parametros().isEmpty());

    // The clerk completes the competence and saves again.
    type(&f, "C4", QStringLiteral("12"));
    type(&f, "C5", QStringLiteral("2019"));
    click(&f, "Botao_Salvar");
    // Still the one message from the first attempt: the second save raised none.
    EXPECT_EQ(dialogs_->shown.size(), 1) << shown().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT MES, MES_SEFIP, ANO_SEFIP FROM PARAMETROS")),
              QStringList{QString::fromLatin1(c.gravado)});
}

// The focus goes to the month whenever it is missing, even if the year is missing too, and to the
// year when the month is good. A typed "0" is refused like an empty month. Codes up to "12" are
// saved in either state: untouched edits store nothing ("12||"), emptied ones store zeros
// ("03|00|0000").
INSTANTIATE_TEST_SUITE_P(
    Casos, ParametrosSefip,
    ::testing::Values(NovoPeriodo{"DecimoSemNada", "13", nullptr, nullptr, "C4", "13|12|2019"},
                      NovoPeriodo{"DecimoSemAno", "13", "12", nullptr, "C5", "13|12|2019"},
                      NovoPeriodo{"DecimoAnoEsvaziado", "13", "12", "", "C5", "13|12|2019"},
                      NovoPeriodo{"ComplementarMesEsvaziado", "14", "", "2019", "C4", "14|12|2019"},
                      NovoPeriodo{"ComplementarMesZero", "15", "0", "2019", "C4", "15|12|2019"},
                      NovoPeriodo{"DecimoCompleto", "13", "12", "2019", nullptr, "13|12|2019"},
                      NovoPeriodo{"MensalSemSefip", "12", nullptr, nullptr, nullptr, "12||"},
                      NovoPeriodo{"MensalSefipEsvaziado", "3", "", "", nullptr, "03|00|0000"}),
    [](const auto& i) { return std::string(i.param.nome); });

// Such a row can be in the table without having passed through the form, so the rule must hold on
// an edit as well, even when the clerk touches nothing but the description.
TEST_F(Parametros, AnExistingThirteenthWithoutSefipIsRefusedOnEdit) {
    exec(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, DESCRICAO, SITUACAO) VALUES ('13', '2019', 'DECIMO', 'ABERTA')"));
    Global().MesFolha = QStringLiteral("13");
    TFrm_Parametros f(nullptr);
    f.show();
    click(&f, "Botao_Alterar");
    type(&f, "C1", QStringLiteral("decimo terceiro"));
    click(&f, "Botao_Salvar");
    EXPECT_EQ(dialogs_->shown, QStringList{kSefip});
    EXPECT_EQ(f.dados().state(), dataset::State::Edit);
    // The old description and a blank ULTIMO show that the refused save wrote nothing, not even
    // the stamp.
    EXPECT_EQ(rows(QStringLiteral("SELECT DESCRICAO, ULTIMO FROM PARAMETROS")), QStringList{QStringLiteral("DECIMO|")});
    click(&f, "Botao_Cancelar");
    // Cancelling brings back the stored text in place of the one typed.
    EXPECT_EQ(texto(&f, "C1"), QStringLiteral("DECIMO"));
}

TEST_F(Parametros, KeyFailuresShowTheRegistrysMessages) {
    periodo("01", "2019", "JANEIRO");
    TFrm_Parametros f(nullptr);
    f.show();
    // The month and year of an existing period: the apply is refused and the row stays in editing.
    click(&f, "Botao_Novo");
    // "1" is filled to "01" and so collides with the January already stored; without the filling
    // it would pass as another key.
    type(&f, "K1", QStringLiteral("1"));
    type(&f, "K2", QStringLiteral("2019"));
    type(&f, "C1", QStringLiteral("outra"));
    click(&f, "Botao_Salvar");
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral(
                                   "Atenção, esse registro tem informações confusas, confirme informações ou cancele "
                                   "procedimento!")});
    // The record stays in editing, so the clerk can correct the key or cancel.
    EXPECT_TRUE(f.dados().isEditing());
    EXPECT_EQ(parametros().size(), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT DESCRICAO FROM PARAMETROS")), QStringList{QStringLiteral("JANEIRO")});
    click(&f, "Botao_Cancelar");

    // A month or year never typed fails at the post, named by its caption.
    for (const char* falta : {"K1", "K2"}) {
        // The messages pile up in this list, so it is cleared for each round to compare with just
        // one.
        dialogs_->shown.clear();
        click(&f, "Botao_Novo");
        // Types the key edit that is not under test, so that a single one is missing and the
        // message can name it.
        if (QLatin1String(falta) != QLatin1String("K1")) type(&f, "K1", QStringLiteral("2"));
        if (QLatin1String(falta) != QLatin1String("K2")) type(&f, "K2", QStringLiteral("2019"));
        click(&f, "Botao_Salvar");
        EXPECT_EQ(dialogs_->shown, QStringList{QLatin1String(falta) == QLatin1String("K1") ? QStringLiteral("Campo Mês com preenchimento obrigatório!") : QStringLiteral("Campo Ano com preenchimento obrigatório!")})
            << falta;
        EXPECT_EQ(f.dados().state(), dataset::State::Insert) << falta;
        // Ends the refused insert, so that the next round can start a new one.
        click(&f, "Botao_Cancelar");
    }
    EXPECT_EQ(parametros().size(), 1);
}

TEST_F(Parametros, SearchesListYearsUpCodesDownAndReopenByMonthAndYear) {
    // The descriptions are stored in small letters on purpose: the search list shows them in
    // capitals and the registry as stored, so the checks below can tell which of the two supplied
    // the text.
    periodo("01", "2020", "janeiro 2020");
    periodo("01", "2019", "janeiro 2019");
    periodo("12", "2019", "dezembro");
    periodo("13", "2019", "decimo");
    TFrm_Parametros f(nullptr);
    f.show();
    auto* tabs = child<QTabWidget>(&f, "PageControl1");
    QStringList titulos;
    for (int i = 0; i < tabs->count(); ++i) titulos << tabs->tabText(i);
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Cadastro"), QStringLiteral("Pesquisa Simples"),
                                    QStringLiteral("Pesquisa Composta")}));

    // Going to the tab is enough to have the list filled; no search is pressed before it is read.
    tabs->setCurrentIndex(1);
    dataset::DataSet& p = f.module().pesquisa();
    QStringList lista;
    for (int r = 0; r < p.recordCount(); ++r)
        lista << db::toText(p.valueAt(r, 0)) + QLatin1Char('|') + db::toText(p.valueAt(r, 1)) + QLatin1Char('|') +
                     db::toText(p.valueAt(r, 2));
    // 2019 comes before 2020, and within 2019 the codes run 13, 12, 01.
    EXPECT_EQ(lista, (QStringList{QStringLiteral("13|2019|DECIMO"), QStringLiteral("12|2019|DEZEMBRO"),
                                  QStringLiteral("01|2019|JANEIRO 2019"), QStringLiteral("01|2020|JANEIRO 2020")}));

    // The same month of another year: the year decides which row opens.
    p.setRecNo(3);
    f.simpleSearch()->choose();
    EXPECT_EQ(tabs->currentIndex(), 0);
    // The chosen key passes through Global(): month in the first place, year in the second.
    EXPECT_EQ(Global().LinhaEscolhida[0], QStringLiteral("01"));
    EXPECT_EQ(Global().LinhaEscolhida[1], QStringLiteral("2020"));
    EXPECT_EQ(texto(&f, "C1"), QStringLiteral("janeiro 2020"));

    // The simple search looks for the month exactly as typed: no zero fill.
    tabs->setCurrentIndex(1);
    // Clicking the first column's title makes the month the column searched.
    f.simpleSearch()->titleClick(0);
    f.simpleSearch()->search(QStringLiteral("1"));
    // "1" stops at "12", the code that begins with it; filled to "01" it would have stopped at
    // January.
    EXPECT_EQ(db::toText(p.valueAt(p.recNo(), 0)), QStringLiteral("12"));

    // The composite search: the whole table, then one row chosen.
    tabs->setCurrentIndex(2);
    EXPECT_EQ(child<QComboBox>(&f, "Campo")->count(), 3);
    click(&f, "BitBtn4");
    dataset::DataSet* c = f.module().pesquisaC();
    // ASSERT here and on the count, since the loop and the choice below mean nothing without the
    // four rows loaded.
    ASSERT_TRUE(c->isActive());
    ASSERT_EQ(c->recordCount(), 4);
    // The row is found by its month and year, so the test does not depend on the order of the
    // composite list.
    for (int r = 0; r < c->recordCount(); ++r)
        if (db::toText(c->valueAt(r, 0)) == QLatin1String("01") && db::toText(c->valueAt(r, 1)) == QLatin1String("2019"))
            c->setRecNo(r);
    // Return on the grid chooses the current row, which must lead back to the first tab with that
    // period open.
    QTest::keyClick(child<QWidget>(&f, "DBGrid2"), Qt::Key_Return);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(texto(&f, "C1"), QStringLiteral("janeiro 2019"));
    EXPECT_EQ(texto(&f, "K2"), QStringLiteral("2019"));
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << shown().toStdString();
}

}  // namespace

}  // namespace test_Parametros
