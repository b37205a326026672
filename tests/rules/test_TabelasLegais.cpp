// The registry forms of the dated legal tables (INSS, RPPS, IRRF and the two
// family-allowance tables): the row they open on, a new row's zeros, the date
// required on save instead of a non-zero key, the tab order of the band grid,
// the INSS ceiling derived from the top band, the largest amounts shown whole
// on the office's screen, and the 2019 tables that a new database brings.
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <functional>

#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FormOpener.h"
#include "support/TestEnv.h"
#include "support/WhenModal.h"
#include "registries/CadastrosFixture.h"
#include "rules/TabelaVigente.h"
#include "rules/udmINSS.h"
#include "rules/ui/uFrm_INSS.h"
#include "rules/ui/uFrm_IRRF.h"
#include "rules/ui/uFrm_RPPS.h"
#include "rules/ui/uFrm_SFamilia.h"

namespace test_TabelasLegais {

namespace {

// The fixture empties all five before each parameterised test, and the change test counts rows in
// the four that a form must leave alone.
const char* const kTabelas[] = {"INSS", "RPPS", "IRRF", "SFAMILIA_INSS", "SFAMILIA_RPPS"};

// One form's expectations, used as the parameter of the shared tests. The factory returns a new
// form that the calling test owns through a unique_ptr.
struct Formulario {
    const char* classe;
    std::function<ui::RegistryForm*()> cria;
    const char* tabela;
    const char* chave;
    const char* titulo;       // UTF-8
    const char* data;         // the date's control
    QStringList ordem;        // the K and C controls in tab order
    const char* cabecalho;    // the band grid's last column title (UTF-8)
};

// Builds the expected tab order from bare numbers, with the key first: {1, 2, 17} gives K1, C1,
// C2, C17.
QStringList controles(std::initializer_list<int> numeros) {
    QStringList out{QStringLiteral("K1")};
    for (int n : numeros) out << QStringLiteral("C%1").arg(n);
    return out;
}

// The list is filled on the first call and copied out on later ones. It holds factories instead of
// forms because it is read when the tests are registered, while a widget may be built only once
// the application object exists.
std::vector<Formulario> formularios() {
    static std::vector<Formulario> v;
    if (!v.empty()) return v;
    v.reserve(5);
    // Number 13 is absent from the expected order. The ceiling is absent too: it sits in Branco1,
    // which takes no focus.
    v.push_back({"TFrm_INSS", [] { return new TFrm_INSS(nullptr); }, "INSS", "IDINSS",
                 "INSS - Instituto Nacional do Seguro Social", "C17",
                 controles({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17}), "Aliquota"});
    v.push_back({"TFrm_RPPS", [] { return new TFrm_RPPS(nullptr); }, "RPPS", "IDRPPS",
                 "R P P S - Regime Próprio de Previdência Social", "C17",
                 controles({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 17}), "Aliquota"});
    // The fifth band's controls, C19 to C22, come between C16 and C17, so the clerk goes through
    // all the bands before C17 and the date in C18. A list in plain numeric order would be wrong
    // here.
    v.push_back({"TFrm_IRRF", [] { return new TFrm_IRRF(nullptr); }, "IRRF", "IDIRRF",
                 "I R R F - Imposto de Renda Retido na Fonte", "C18",
                 controles({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19, 20, 21, 22, 17, 18}),
                 "Parcela a Deduzir"});
    v.push_back({"TFrm_SFamilia_INSS", [] { return new TFrm_SFamilia_INSS(nullptr); }, "SFAMILIA_INSS", "IDSFINSS",
                 "Salário Família - INSS", "C17", controles({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 17}),
                 "Salário Família"});
    v.push_back({"TFrm_SFamilia_RPPS", [] { return new TFrm_SFamilia_RPPS(nullptr); }, "SFAMILIA_RPPS", "IDSFRPPS",
                 "Salário Família - RPPS", "C17", controles({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 17}),
                 "Salário Família"});
    return v;
}

// The K and C controls the Tab key visits, from K1 on.
QStringList ordemTab(QWidget* f) {
    // Matches K or C followed by digits alone, which leaves out buttons, the grid and Branco1.
    static const QRegularExpression nome(QStringLiteral("^[KC]\\d+$"));
    QWidget* k = f->findChild<QWidget*>(QStringLiteral("K1"));
    QStringList out;
    QWidget* w = k;
    // Qt's focus chain is a ring, so the walk ends when it is back at K1. The count of 1000 stops
    // it if the ring never returns there, and a form without K1 gives an empty list.
    for (int guarda = 0; w && guarda < 1000; ++guarda) {
        // The focus chain also holds widgets that Tab skips, so the policy is tested as well as
        // the name.
        if (nome.match(w->objectName()).hasMatch() && (w->focusPolicy() & Qt::TabFocus)) out << w->objectName();
        w = w->nextInFocusChain();
        if (w == k) break;
    }
    return out;
}

// Runs each test below once per form. The helpers take table and key names from the current
// parameter, so the test bodies hold no table of their own.
class TabelasLegais : public CadastrosFixture, public ::testing::WithParamInterface<Formulario> {
protected:
    // The base set-up comes first because the deletes need its database. A new database already
    // has rows keyed 0001 in some of these tables, which would clash with the keys inserted here
    // and spoil the row counts.
    void SetUp() override {
        CadastrosFixture::SetUp();
        for (const char* t : kTabelas) exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    }
    QString tabela() const { return QString::fromLatin1(GetParam().tabela); }
    // Gives one text per row, its columns joined by "|", in key order: "0000|2019-02-01|" followed
    // by the entry stamp.
    QStringList linhas() const {
        return rows(QStringLiteral("SELECT %1, D_DATA, DIGITADO FROM %2 ORDER BY 1")
                        .arg(QString::fromLatin1(GetParam().chave), tabela()));
    }
};

TEST_P(TabelasLegais, OpensOnRow0001WithItsTitleAndTheBandGridInTabOrder) {
    const Formulario& p = GetParam();
    // Row 0002 is inserted first and has the later date. Opening on 0001 therefore shows that the
    // form goes by the lowest key, and not by insertion order or by the row in force.
    exec(QStringLiteral("INSERT INTO %1 (%2, D_DATA) VALUES ('0002', '2019-01-01')").arg(tabela(), p.chave));
    exec(QStringLiteral("INSERT INTO %1 (%2, D_DATA) VALUES ('0001', '2018-01-01')").arg(tabela(), p.chave));
    std::unique_ptr<ui::RegistryForm> f(p.cria());
    f->show();
    EXPECT_EQ(f->objectName(), QString::fromLatin1(p.classe));
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8(p.titulo));
    EXPECT_EQ(child<QLineEdit>(f.get(), "K1")->text(), QStringLiteral("0001"));
    EXPECT_EQ(child<QLineEdit>(f.get(), p.data)->text(), QStringLiteral("01/01/2018"));
    EXPECT_TRUE(child<QWidget>(f.get(), "Botao_Alterar")->isEnabled());

    EXPECT_EQ(ordemTab(f.get()), p.ordem);
    // The band headings are plain labels, so it is enough that one label on the form carries the
    // expected title.
    bool titulo = false;
    for (QLabel* l : f->findChildren<QLabel*>()) titulo = titulo || l->text() == QString::fromUtf8(p.cabecalho);
    EXPECT_TRUE(titulo) << p.cabecalho;

    auto* tabs = child<QTabWidget>(f.get(), "PageControl1");
    tabs->setCurrentIndex(1);
    auto* grade = child<ui::DBGrid>(f.get(), "DBGrid1");
    // Stops the test here if the count differs, since the titles of columns 0 and 1 are read next.
    ASSERT_EQ(grade->columns(), 2);
    EXPECT_EQ(grade->columnTitle(0), QStringLiteral("Sequência"));
    EXPECT_EQ(grade->columnTitle(1), QStringLiteral("Data"));
    EXPECT_EQ(f->module().pesquisa().recordCount(), 2);
    tabs->setCurrentIndex(0);
}

// With no row to work on, changing and deleting must both be disabled. The set-up has already
// emptied the table, so nothing is inserted or deleted here.
TEST_P(TabelasLegais, AnEmptyTableOpensOnNoRow) {
    std::unique_ptr<ui::RegistryForm> f(GetParam().cria());
    f->show();
    EXPECT_TRUE(f->dados().isEmpty());
    EXPECT_FALSE(child<QWidget>(f.get(), "Botao_Alterar")->isEnabled());
    EXPECT_FALSE(child<QWidget>(f.get(), "Botao_Excluir")->isEnabled());
}

// Follows one new row through a refused save and a good one. Key 0000 is typed on purpose: it has
// to be accepted, and the missing date is the one thing that holds the row back.
TEST_P(TabelasLegais, NewRowStartsAtZeroAndIsRefusedWithoutDateThenSavedUnderKey0000) {
    const Formulario& p = GetParam();
    std::unique_ptr<ui::RegistryForm> f(p.cria());
    f->show();
    click(f.get(), "Botao_Novo");
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8(p.titulo) + QStringLiteral(" - Incluindo"));
    dataset::DataSet& ds = f->dados();
    int valores = 0;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const dataset::Field& c = ds.field(i);
        // Amount columns are recognised by their N_ prefix. Key, date and stamps are checked
        // separately below.
        if (!c.name().startsWith(QLatin1String("N_"))) continue;
        ++valores;
        EXPECT_FALSE(c.isNull()) << c.name().toStdString();
        EXPECT_EQ(c.asDecimal(), Decimal::fromCents(0)) << c.name().toStdString();
        // The text is compared for two-decimal columns alone, because a column with another scale
        // shows a different number of zeros, such as "0,0000".
        if (c.scale() == 2) {
            EXPECT_EQ(c.displayText(), QStringLiteral("0,00")) << c.name().toStdString();
        }
    }
    // Guards against the loop passing because it found nothing. The RPPS table has the fewest to
    // offer: four bands of three amounts and one more rate, 13.
    EXPECT_GE(valores, 13);
    // Key and date start as NULL, not zero or today, so the clerk has to supply the date. The
    // entry stamp is already there before any save.
    EXPECT_TRUE(ds.fieldByName(QString::fromLatin1(p.chave)).isNull());
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("D_DATA")).isNull());
    EXPECT_EQ(ds.fieldByName(QStringLiteral("DIGITADO")).asString(), stamp());

    type(f.get(), "K1", QStringLiteral("0000"));
    click(f.get(), "Botao_Salvar");
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Atenção, informe data do cadastro")});
    // A refused save must leave the dataset inserting, so that the clerk can add the date and go
    // on, and must write nothing to the table.
    EXPECT_EQ(ds.state(), dataset::State::Insert);
    EXPECT_TRUE(linhas().isEmpty());

    // The date is typed as bare digits, day first. With 01022019 day and month differ, so a swap
    // would be stored as 2 January instead of 2019-02-01.
    type(f.get(), p.data, QStringLiteral("01022019"));
    click(f.get(), "Botao_Salvar");
    // The count is still 1 from the first attempt, so the second save brought no further message.
    EXPECT_EQ(dialogs_->shown.size(), 1) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(ds.state(), dataset::State::Browse);
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8(p.titulo));
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("0000|2019-02-01|") + stamp()});
}

// Saves a new row and then changes it, reading both results from the database: "7" is stored as
// 0007 and "1234,5" as 1234.50.
TEST_P(TabelasLegais, TypedKeyIsFilledToFourDigitsAndAChangeIsStamped) {
    const Formulario& p = GetParam();
    std::unique_ptr<ui::RegistryForm> f(p.cria());
    f->show();
    click(f.get(), "Botao_Novo");
    type(f.get(), "K1", QStringLiteral("7"));
    type(f.get(), p.data, QStringLiteral("15012019"));
    type(f.get(), "C2", QStringLiteral("1234,5"));
    click(f.get(), "Botao_Salvar");
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT %1, N_FINAL1, D_DATA FROM %2").arg(QString::fromLatin1(p.chave), tabela())),
              QStringList{QStringLiteral("0007|1234.50|2019-01-15")});

    click(f.get(), "Botao_Alterar");
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8(p.titulo) + QStringLiteral(" - Alterando"));
    type(f.get(), "C2", QStringLiteral("99"));
    click(f.get(), "Botao_Salvar");
    // A change puts its stamp in ULTIMO, whereas a new row has its stamp in DIGITADO.
    EXPECT_EQ(rows(QStringLiteral("SELECT N_FINAL1, ULTIMO FROM %1").arg(tabela())),
              QStringList{QStringLiteral("99.00|") + stamp()});
    // Only the form's own table was written.
    int outras = 0;
    // Adds up the rows of the other four tables, which were empty at the start. A form tied to the
    // wrong table would make the sum non-zero.
    for (const char* t : kTabelas)
        if (QString::fromLatin1(t) != tabela())
            outras += rows(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(t))).first().toInt();
    EXPECT_EQ(outras, 0);
}

// Whether a line edit shows the whole of its text: it draws the text inside
// the style's contents rectangle less its text margins and two pixels on each
// side, and scrolls the text (a leading digit out of sight, behind the right
// alignment) once the text and the cursor's pixel need more than that.
bool mostraInteiro(const QLineEdit* e) {
    // The option is filled by hand so that the style can be asked for the same rectangle it would
    // use to paint the edit.
    QStyleOptionFrame o;
    o.initFrom(e);
    o.rect = e->rect();
    // initFrom() does not set the frame width. An edit without a frame gets 0, which leaves more
    // room for its text.
    o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).marginsRemoved(e->textMargins());
    // The 1 is the cursor's pixel and the 4 is two pixels on each side. In a contents width of 100
    // the text may take at most 95 pixels.
    return e->fontMetrics().horizontalAdvance(e->text()) + 1 <= r.width() - 4;
}

// Every amount column holds up to a NUMERIC(15, n) as the database defines
// it; filled with the largest of each and opened as the menu opens it on the
// 1366 x 768 screen, each edit shows its amount whole and in sight. Band 5's
// "Valor Final" of the IRRF table read ".999.999.999.999,99".
TEST_P(TabelasLegais, TheLargestAmountOfEveryColumnShowsWholeOnTheOfficesScreen) {
    const Formulario& p = GetParam();
    QStringList colunas;
    std::vector<db::Value> valores;
    // The columns come from Firebird's system tables, so a newly added amount is covered without
    // changing the test. Scales are stored as negative numbers, hence the minus sign and the "< 0"
    // filter. TRIM removes the padding of the fixed-length names.
    for (const QString& l : rows(QStringLiteral(
             "SELECT TRIM(R.RDB$FIELD_NAME), F.RDB$FIELD_PRECISION, -F.RDB$FIELD_SCALE FROM RDB$RELATION_FIELDS R "
             "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = '%1' "
             "AND F.RDB$FIELD_SCALE < 0").arg(tabela()))) {
        const QStringList c = l.split(QLatin1Char('|'));
        ASSERT_EQ(c.size(), 3) << l.toStdString();
        // The value below has fifteen nines, which is the largest only for a precision of 15.
        // Another precision must stop the test.
        ASSERT_EQ(c[1], QStringLiteral("15")) << l.toStdString();
        colunas << c[0];
        valores.push_back(db::Value{Decimal(999999999999999, c[2].toInt())});
    }
    ASSERT_GE(colunas.size(), 13);
    // One question mark is made per column, and the values were gathered in the same loop as the
    // names, so both stand in the same order.
    exec(QStringLiteral("INSERT INTO %1 (%2, D_DATA, %3) VALUES ('0001', '2019-01-01', %4)")
             .arg(tabela(), QString::fromLatin1(p.chave), colunas.join(QStringLiteral(", ")),
                  QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
         valores);

    // The result depends on the screen's size, so the test refuses to go on with any other.
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(tela.size(), QSize(testenv::kScreenWidth, testenv::kScreenHeight));
    std::unique_ptr<ui::RegistryForm> f(p.cria());
    QStringList vistos, cortados;
    // The form is opened modally, which blocks, so the inspection is set up first and runs while
    // the form is on screen.
    auto aberto = whenModal<ui::RegistryForm>([&](ui::RegistryForm* d) {
        for (ui::DBEdit* e : d->findChildren<ui::DBEdit*>()) {
            // Edits with no field, and those of the key, date or stamps, are passed over.
            if (!e->field() || !colunas.contains(e->field()->name())) continue;
            vistos << e->field()->name();
            e->grab();   // painted as the clerk sees it
            const QRect r(e->mapToGlobal(QPoint(0, 0)), e->size());
            // An edit fails when it is empty, when its text does not fit, when it reaches beyond
            // the screen, or when a parent or another widget hides part of it. Each failure is
            // noted with name, text and width, so one run reports them all.
            if (e->text().isEmpty() || !mostraInteiro(e) || !tela.contains(r) ||
                e->visibleRegion().boundingRect() != e->rect())
                cortados << QStringLiteral("%1 \"%2\" %3px").arg(e->objectName(), e->text()).arg(e->width());
        }
        // Closes the form without saving and lets showModal() return. Without it the test would
        // hang.
        d->reject();
    });
    ui::showModal(f.get());
    // If the inspection had not run, both lists would be empty and the check for cut amounts would
    // prove nothing.
    ASSERT_TRUE(*aberto);
    // Both lists are sorted because controls and columns come in different orders. Equality then
    // means one edit for each amount column: a column without an edit, or with two, fails.
    vistos.sort();
    colunas.sort();
    EXPECT_EQ(vistos, colunas);
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join(QStringLiteral("; ")).toStdString();
}

// The form's class name becomes the end of each test's name, so a failure tells which form it
// belongs to.
INSTANTIATE_TEST_SUITE_P(Formularios, TabelasLegais, ::testing::ValuesIn(formularios()),
                         [](const auto& i) { return std::string(i.param.classe); });

// ---------------------------------------------------------------- the INSS ceiling

TEST(TetoINSS, TopBoundTimesRateToTheCentHalfAwayFromZero) {
    // Amounts are given as text and parsed to exact decimals, so no rounding creeps in before the
    // function runs. A negative bound or rate gives zero: -100 at 11% is not -11.00.
    const struct {
        const char* final4;
        const char* aliquota4;
        const char* teto;
    } casos[] = {
        {"5645.80", "11", "621.04"},   // 621,038
        {"5839.45", "11", "642.34"},   // 642,3395
        {"1.01", "50", "0.51"},        // exactly half a cent: a double would give 0,50
        {"1000", "7.5", "75.00"},
        {"0", "11", "0.00"},
        {"5645.80", "0", "0.00"},
        {"-100", "11", "0.00"},
        {"100", "-11", "0.00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TetoINSS(Decimal::parse(QString::fromLatin1(c.final4)), Decimal::parse(QString::fromLatin1(c.aliquota4))),
                  Decimal::parse(QString::fromLatin1(c.teto)))
            << c.final4 << " x " << c.aliquota4;
}

// The ceiling belongs to the INSS form alone, so these tests have a fixture without parameters,
// which empties that one table.
class INSSTeto : public CadastrosFixture {
protected:
    void SetUp() override {
        CadastrosFixture::SetUp();
        exec(QStringLiteral("DELETE FROM INSS"));
    }
};

// Types the top band's bound (C11) and rate (C12) in turn and expects the ceiling to be worked out
// again after each, then checks what a save stores.
TEST_F(INSSTeto, FollowsEitherFieldOfTheTopBandAsTyped) {
    TFrm_INSS f(nullptr);
    f.show();
    auto* teto = child<QLineEdit>(&f, "Branco1");
    // The ceiling is derived, so the clerk can neither type in it nor reach it with Tab.
    EXPECT_TRUE(teto->isReadOnly());
    EXPECT_EQ(teto->focusPolicy(), Qt::NoFocus);
    click(&f, "Botao_Novo");
    EXPECT_TRUE(teto->isReadOnly());   // in every mode
    // Each step types one field; the ceiling follows at once.
    const struct {
        const char* controle;
        const char* texto;
        const char* teto;
    } passos[] = {
        {"C11", "5645,80", "0,00"},   // no rate yet
        {"C12", "11", "621,04"},
        {"C12", "0", "0,00"},
        {"C12", "11", "621,04"},
        {"C11", "", "0,00"},          // cleared
        {"C11", "5839,45", "642,34"},
        {"C12", "", "0,00"},
        {"C12", "11", "642,34"},
    };
    for (const auto& s : passos) {
        type(&f, s.controle, QString::fromLatin1(s.texto));
        // The ceiling is read from the record being inserted, before any save.
        f.dados().updateRecord();
        EXPECT_EQ(f.dados().fieldByName(QStringLiteral("N_INSS_TETO")).displayText(), QString::fromLatin1(s.teto))
            << s.controle << " := " << s.texto;
    }
    // Key and date come last, once the ceiling has been followed through all the steps, and let
    // the row be saved.
    type(&f, "K1", QStringLiteral("1"));
    type(&f, "C17", QStringLiteral("01012019"));
    click(&f, "Botao_Salvar");
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT N_FINAL4, N_ALIQUOTA4, N_INSS_TETO FROM INSS")),
              QStringList{QStringLiteral("5839.45|11.00|642.34")});
    EXPECT_EQ(teto->text(), QStringLiteral("642,34"));

    // Changing the rate alone on a stored row.
    click(&f, "Botao_Alterar");
    // Only the rate is typed, so the bound has to come from the stored row: 5839,45 at 14% is
    // 817,523, stored as 817.52.
    type(&f, "C12", QStringLiteral("14"));
    click(&f, "Botao_Salvar");
    EXPECT_EQ(rows(QStringLiteral("SELECT N_INSS_TETO FROM INSS")), QStringList{QStringLiteral("817.52")});
}

// ---------------------------------------------------------------- a new database

class TabelasLegaisInstaladas : public CadastrosFixture {};

// Unlike the fixtures above, this one empties nothing, so the forms show the rows the database was
// created with.
TEST_F(TabelasLegaisInstaladas, FormsShowThe2019Tables) {
    const struct {
        const char* nome;
        std::function<ui::RegistryForm*()> cria;
        std::vector<std::pair<const char*, const char*>> mostrado;   // control, text
    } casos[] = {
        {"INSS", [] { return new TFrm_INSS(nullptr); },
         {{"K1", "0001"}, {"C1", "0,00"}, {"C2", "0,00"}, {"C3", "0,00"}, {"C4", "0,00"}, {"C5", "1.751,81"},
          {"C6", "8,00"}, {"C7", "1.751,82"}, {"C8", "2.919,72"}, {"C9", "9,00"}, {"C10", "2.919,73"},
          {"C11", "5.839,45"}, {"C12", "11,00"}, {"Branco1", "642,34"}, {"C16", "0,0000"}, {"C17", "01/01/2019"}}},
        {"IRRF", [] { return new TFrm_IRRF(nullptr); },
         {{"K1", "0001"}, {"C1", "0,00"}, {"C2", "1.903,98"}, {"C3", "0,00"}, {"C4", "0,00"},
          {"C5", "1.903,99"}, {"C6", "2.826,65"}, {"C7", "7,50"}, {"C8", "142,80"},
          {"C9", "2.826,66"}, {"C10", "3.751,05"}, {"C11", "15,00"}, {"C12", "354,80"},
          {"C13", "3.751,06"}, {"C14", "4.664,68"}, {"C15", "22,50"}, {"C16", "636,13"},
          {"C19", "4.664,69"}, {"C20", "9.999.999.999.999,99"}, {"C21", "27,50"}, {"C22", "869,36"},
          {"C17", "189,59"}, {"C18", "01/01/2019"}}},
        {"SFAMILIA_INSS", [] { return new TFrm_SFamilia_INSS(nullptr); },
         {{"K1", "0001"}, {"C3", "0,00"}, {"C6", "0,00"}, {"C7", "0,00"}, {"C8", "907,77"}, {"C9", "46,54"},
          {"C10", "907,78"}, {"C11", "1.364,43"}, {"C12", "32,80"}, {"C17", "01/01/2019"}}},
        {"RPPS", [] { return new TFrm_RPPS(nullptr); }, {{"K1", ""}, {"C1", ""}}},
        {"SFAMILIA_RPPS", [] { return new TFrm_SFamilia_RPPS(nullptr); }, {{"K1", ""}, {"C1", ""}}},
    };
    for (const auto& c : casos) {
        std::unique_ptr<ui::RegistryForm> f(c.cria());
        f->show();
        // Just the controls listed for a case are compared. The control's name goes into the
        // message, as one form has many of them.
        for (const auto& [controle, texto] : c.mostrado)
            if (auto* e = child<QLineEdit>(f.get(), controle)) {
                EXPECT_EQ(e->text(), QString::fromUtf8(texto)) << c.nome << " " << controle;
            }
    }
}

// Asks for the row in force on either side of its first day, through the same lookup the rules
// module offers and not through a form.
TEST_F(TabelasLegaisInstaladas, The2019RowsHoldFromJanuary2019) {
    using regras::TabelaDatada;
    const struct {
        TabelaDatada tabela;
        bool instalada;
    } casos[] = {{TabelaDatada::INSS, true},
                 {TabelaDatada::IRRF, true},
                 {TabelaDatada::SFamiliaINSS, true},
                 {TabelaDatada::RPPS, false},
                 {TabelaDatada::SFamiliaRPPS, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(regras::descricao(c.tabela).tabela.toStdString());
        // The day before the first date finds no row in any of the five tables, whether or not the
        // table was installed with one.
        EXPECT_FALSE(regras::linhaVigente(db_->connection(), c.tabela, QDate(2018, 12, 31)).has_value());
        const auto r = regras::linhaVigente(db_->connection(), c.tabela, QDate(2019, 6, 1));
        // A table without an installed row must give none in June either. Stopping on a mismatch
        // keeps the key and date checks below to tables that should have a row.
        ASSERT_EQ(r.has_value(), c.instalada);
        if (r) {
            EXPECT_EQ(r->texto(regras::descricao(c.tabela).chave), QStringLiteral("0001"));
            EXPECT_EQ(r->data(), QDate(2019, 1, 1));
        }
    }
}

}  // namespace

}  // namespace test_TabelasLegais
