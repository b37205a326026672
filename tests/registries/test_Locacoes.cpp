// The locations registry: the secretariat required (named in the message),
// codes filled and named from their tables with the code bound, the centres
// kept hidden, and the lookups refused while browsing.
#include <QTabWidget>

#include "registries/CadastrosFixture.h"
#include "registries/udmLocacoes.h"
#include "registries/ui/uFrm_Locacoes.h"

namespace test_Locacoes {

namespace {

// Every test starts without locations and with known lookup rows: secretariat 0003 and centres
// 0001 and 0002. The expected names and the codes that must find nothing, such as 0007 and 0009,
// depend on these rows.
class Locacoes : public CadastrosFixture {
protected:
    void SetUp() override {
        // The base set-up goes first, so the deletes below also clear whatever it left in the two
        // tables.
        CadastrosFixture::SetUp();
        // A table name cannot be bound as a parameter, so it is spliced into the statement.
        for (const char* t : {"LOCACOES", "CENTROS"}) exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        exec(QStringLiteral("INSERT INTO SECRETARIAS (IDSECRETARIA, SECRETARIA) VALUES ('0003', 'EDUCACAO')"));
        exec(QStringLiteral("INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0001', 'ESTATUTARIOS')"));
        exec(QStringLiteral("INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0002', 'CONTRATADOS')"));
    }
    // Gives one string per row with the columns joined by "|". A null column shows as nothing
    // between two bars, which is why a location without centres reads "0003||||".
    static QStringList locacoes() {
        return rows(QStringLiteral("SELECT IDLOCACAO, LOCACAO, IDSECRETARIA, IDCENTRO, IDCENTROCONTRATO, IDCENTROCOMISSAO, "
                                   "DIGITADO FROM LOCACOES ORDER BY 1"));
    }
};

// One way of filling in a new location. When mensagem is set the save must be refused and only
// foco is read besides it; when it is null the save must succeed, and nomeSecretaria and gravado
// are compared instead.
struct NovaLocacao {
    // Becomes the test's name suffix, so it must be unique among the cases and made of letters and
    // digits.
    const char* nome;
    const char* codigo;
    const char* secretaria;   // nullptr: untouched
    const char* mensagem;
    const char* foco;
    const char* nomeSecretaria;
    // The expected row of locacoes(), with %1 standing for the stamp, which is known only at run
    // time.
    const char* gravado;
};

class LocacoesNova : public Locacoes, public ::testing::WithParamInterface<NovaLocacao> {};

TEST_P(LocacoesNova, TheSecretariatIsRequired) {
    const NovaLocacao c = GetParam();
    TFrm_Locacoes f(nullptr);
    f.show();
    click(&f, "Botao_Novo");
    type(&f, "K1", QString::fromLatin1(c.codigo));
    type(&f, "C1", QStringLiteral("escola a"));
    // The three settings of secretaria part here: nullptr skips both lines, "3" runs only the next
    // one, and "" runs both, so the control has held a code before it is emptied.
    if (c.secretaria && !*c.secretaria) type(&f, "C67J", QStringLiteral("3"));   // typed, then erased below
    if (c.secretaria) type(&f, "C67J", QString::fromLatin1(c.secretaria));
    click(&f, "Botao_Salvar");
    if (c.mensagem) {
        EXPECT_EQ(dialogs_->shown, QStringList{QString::fromUtf8(c.mensagem)});
        // A refusal must not lose the entry: the record stays in insert, the cursor goes to the
        // control at fault and the table is still empty.
        EXPECT_EQ(f.dados().state(), dataset::State::Insert);
        EXPECT_TRUE(focused(&f, c.foco));
        EXPECT_TRUE(locacoes().isEmpty());
    } else {
        EXPECT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();
        // The code typed as 5 is stored as 0005 and the name typed in small letters is stored in
        // capitals.
        EXPECT_EQ(locacoes(), QStringList{QString::fromUtf8(c.gravado).arg(stamp())});
        EXPECT_EQ(child<QLineEdit>(&f, "DBEdit13")->text(), QString::fromLatin1(c.nomeSecretaria));
    }
}

// CodigoZero has a valid secretariat, so its message can only come from the code.
// SecretariaInexistente shows that a code is required but need not exist: 9 is stored as 0009 and
// its name stays empty.
INSTANTIATE_TEST_SUITE_P(
    Casos, LocacoesNova,
    ::testing::Values(
        NovaLocacao{"SemSecretaria", "5", nullptr, "Campo Cód.Secretaria com preenchimento obrigatório!", "C67J", nullptr,
                    nullptr},
        NovaLocacao{"CodigoZero", "0", "3", "Atenção, código inválido!", "K1", nullptr, nullptr},
        NovaLocacao{"Secretaria", "5", "3", nullptr, nullptr, "EDUCACAO", "0005|ESCOLA A|0003||||%1"},
        NovaLocacao{"SecretariaInexistente", "5", "9", nullptr, nullptr, "", "0005|ESCOLA A|0009||||%1"},
        // Typed and erased: the fill turns the empty code into zeros, which the check accepts.
        NovaLocacao{"SecretariaApagada", "5", "", nullptr, nullptr, "", "0005|ESCOLA A|0000||||%1"}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(Locacoes, TheRecordJoinsTheFourNamesAndHidesTheCentres) {
    // The commission centre 0007 has no row in CENTROS. The record must still be loaded, with that
    // one name empty, so a missing centre may not drop the location.
    exec(QStringLiteral("INSERT INTO LOCACOES (IDLOCACAO, LOCACAO, IDCENTRO, IDCENTROCONTRATO, IDCENTROCOMISSAO, IDSECRETARIA) "
                        "VALUES ('0001', 'ESCOLA', '0001', '0002', '0007', '0003')"));
    TFrm_Locacoes f(nullptr);
    f.show();
    const struct {
        const char* campo;
        const char* valor;
    } nomes[] = {{"CENTRO", "ESTATUTARIOS"}, {"CENTROCONTRATO", "CONTRATADOS"}, {"CENTROCOMISSAO", ""}, {"SECRETARIA", "EDUCACAO"}};
    for (const auto& n : nomes)
        EXPECT_EQ(f.dados().fieldByName(QString::fromLatin1(n.campo)).asString(), QString::fromLatin1(n.valor)) << n.campo;
    // These widgets still exist and can be found by name; only their visibility is checked.
    for (const char* w : {"C64", "C65", "C66", "SpeedButton3", "SpeedButton1", "SpeedButton2", "DBEdit10"})
        EXPECT_FALSE(child<QWidget>(&f, w)->isVisible()) << w;
    // isVisible() is true only when all the parents are shown too, so this depends on the f.show()
    // above.
    for (const char* w : {"C67J", "SpeedButton4", "DBEdit13"}) EXPECT_TRUE(child<QWidget>(&f, w)->isVisible()) << w;

    // A centre code set by another writer is padded and named alike; the name is never written.
    click(&f, "Botao_Alterar");
    // Set through the field because the centre controls are hidden. The name must follow at once,
    // before any save: 1 becomes 0001, which is ESTATUTARIOS.
    f.dados().fieldByName(QStringLiteral("IDCENTROCOMISSAO")).setAsString(QStringLiteral("1"));
    EXPECT_EQ(f.dados().fieldByName(QStringLiteral("CENTROCOMISSAO")).asString(), QStringLiteral("ESTATUTARIOS"));
    click(&f, "Botao_Salvar");
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();
    // Saving an alteration puts the stamp in ULTIMO, whereas a new location gets it in DIGITADO.
    EXPECT_EQ(rows(QStringLiteral("SELECT IDCENTROCOMISSAO, ULTIMO FROM LOCACOES")), QStringList{QStringLiteral("0001|") + stamp()});
}

TEST_F(Locacoes, LookupsWhileBrowsingAskForAlterFirst) {
    TFrm_Locacoes f(nullptr);
    f.show();
    EXPECT_FALSE(child<QPushButton>(&f, "Botao_Alterar")->isEnabled());   // no location "0001"
    // The handlers are called directly, so their own check of the state is tested whatever the
    // buttons would allow.
    f.SpeedButton4Click();
    f.ProcuraCentro(QStringLiteral("IDCENTRO"));
    // One message for each of the two calls.
    EXPECT_EQ(dialogs_->shown, QStringList(2, QStringLiteral("Atenção, primeiro clique em alterar!")));
    auto* tabs = child<QTabWidget>(&f, "PageControl1");
    EXPECT_EQ(tabs->tabText(tabs->count() - 1), QStringLiteral("Importação"));
    EXPECT_FALSE(child<QPushButton>(&f, "BitBtn5")->isEnabled());
}

}  // namespace

}  // namespace test_Locacoes
