// The groups of cost centres: the code offered to a new group, the picture
// buttons and edits of each state, members picked with the cost-centre lookup
// that reach the database only with the group's save (all in one transaction),
// the group search, and the form's refusals.
#include <QLabel>
#include <QPalette>

#include "registries/CadastrosFixture.h"
#include "registries/GrupoCentros.h"
#include "registries/ui/uFrm_GrupoCentros.h"
#include "registries/ui/uFrm_PesquisaGrupoCentros.h"
#include "registries/ui/uFrm_Procura.h"
#include "support/WhenModal.h"

namespace test_GrupoCentros {

namespace {

// Exercises the cost-centre groups from the next-code rule up to the whole form. The fixture
// stores three centres, opens the form, and answers the modal lookups through callbacks set before
// the button is clicked. Member changes live in cdsCentros, compared through membrosNaTela, until
// the group in cdsUsuarios is saved; only then do GRUPOCENTROS and GCENTROS change, together or
// not at all. The tests therefore compare the grid and the tables separately, and check the
// dialogs to show that nothing else was said.
const QString kSemGrupo = QStringLiteral("Atenção, primeiro cadastre o Grupo para em seguida lançar os Centros de Custos");
const QString kRepetido = QStringLiteral("Atenção, Centro de Custo já faz parte do Grupo");
const QString kConfirma = QStringLiteral("Confirma a exclusão ?");

TEST(GrupoCentrosProximoCodigo, FollowsTheHighestStoredNumber) {
    // The number is read, raised by one and padded to four digits: 0041 gives 0042 and a bare 7
    // gives 0008. No row and the text 0 both start at 0001. 9999 and a text that is not a number
    // give no code at all, so callers must handle an empty result.
    const struct {
        std::optional<QString> maior;   // nullopt: the statement read no row
        std::optional<QString> proximo;
    } casos[] = {
        {std::nullopt, QStringLiteral("0001")},
        {QStringLiteral("0"), QStringLiteral("0001")},   // the empty table
        {QStringLiteral("0041"), QStringLiteral("0042")},
        {QStringLiteral("7"), QStringLiteral("0008")},
        {QStringLiteral("9998"), QStringLiteral("9999")},
        {QStringLiteral("9999"), std::nullopt},   // no four-digit code left
        {QStringLiteral("AB12"), std::nullopt},   // not a number
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.maior.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(grupocentros::proximoCodigo(c.maior), c.proximo);
    }
}

class GrupoCentros : public CadastrosFixture {
protected:
    void SetUp() override {
        CadastrosFixture::SetUp();
        // Members go first, then the groups, then the centres that the members name.
        for (const char* t : {"GCENTROS", "GRUPOCENTROS", "CENTROS"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        for (const char* c : {"('0001', 'ADMINISTRACAO')", "('0002', 'SAUDE')", "('0003', 'EDUCACAO')"})
            exec(QStringLiteral("INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES %1").arg(QString::fromLatin1(c)));
    }
    void TearDown() override {
        // The form is destroyed while the fixture's environment still stands, before the base
        // class takes it down.
        form_.reset();
        CadastrosFixture::TearDown();
    }

    // Opened as the main menu opens it: created, put into browsing, shown.
    TFrm_GrupoCentros& abre() {
        // A second call replaces the form: the new one is built before the assignment frees the
        // old, so references from an earlier call become invalid.
        form_ = std::make_unique<TFrm_GrupoCentros>(nullptr);
        child<QPushButton>(form_.get(), "Botao_AtivaDesativa")->click();
        form_->show();
        return *form_;
    }
    void clica(const char* nome) { click(form_.get(), nome); }
    void digita(const char* nome, const QString& texto) { type(form_.get(), nome, texto); }
    QString texto(const char* nome) { return child<QLineEdit>(form_.get(), nome)->text(); }

    // "&Inclui Centro de Custo" with the lookup answering: the centre chosen by
    // its code, or closed without a choice (empty code). Returns the lookup's colour.
    QColor incluiCentro(const QString& codigo) {
        // Shared between this function and the callback, so the colour written while the lookup is
        // open can be read after it has closed.
        auto cor = std::make_shared<QColor>();
        // Set up before the click, because a modal lookup keeps the click from returning until it
        // is closed. The callback either rejects it or chooses a row, so it never stays open
        // waiting for a user.
        auto respondeu = whenModal<TFrm_ProcuraCentros>([codigo, cor](TFrm_ProcuraCentros* d) {
            *cor = d->palette().color(QPalette::Window);
            if (codigo.isEmpty()) {
                d->reject();
                return;
            }
            // The choice acts on the current row, so the cursor is placed on the wanted centre
            // before the double-click handler is called.
            EXPECT_TRUE(d->cdsPesquisa().locate(QStringLiteral("IDCENTRO"), codigo)) << codigo.toStdString();
            d->DBGrid1DblClick();
        });
        clica("Botao_Novo2");
        EXPECT_TRUE(*respondeu) << "the cost-centre lookup did not open";
        EXPECT_EQ(Frm_ProcuraCentros, nullptr) << "the lookup is freed after use";
        return *cor;
    }
    // The member rows the form holds, "code|name".
    QStringList membrosNaTela() {
        // Reads the form's own rows, including those not saved yet, by column position: column 1
        // is the code and column 2 the name.
        QStringList out;
        dataset::DataSet& c = form_->cdsCentros();
        for (int r = 0; r < c.recordCount(); ++r)
            out << db::toText(c.valueAt(r, 1)) + QLatin1Char('|') + db::toText(c.valueAt(r, 2));
        return out;
    }
    static QStringList grupos() { return rows(QStringLiteral("SELECT IDGRUPO, GRUPO FROM GRUPOCENTROS ORDER BY 1")); }
    static QStringList membros() { return rows(QStringLiteral("SELECT IDGRUPO, IDCENTRO FROM GCENTROS ORDER BY 1, 2")); }
    // Writes straight to the tables, past the form. Without a member list the group is stored
    // empty.
    static void grupoGravado(const char* codigo, const char* nome, std::initializer_list<const char*> centros = {}) {
        exec(QStringLiteral("INSERT INTO GRUPOCENTROS (IDGRUPO, GRUPO) VALUES (?, ?)"),
             {QString::fromLatin1(codigo), QString::fromLatin1(nome)});
        for (const char* c : centros)
            exec(QStringLiteral("INSERT INTO GCENTROS (IDGRUPO, IDCENTRO) VALUES (?, ?)"),
                 {QString::fromLatin1(codigo), QString::fromLatin1(c)});
    }
    QString mostrados() { return dialogs_->shown.join(QStringLiteral(" / ")); }

    std::unique_ptr<TFrm_GrupoCentros> form_;
};

TEST_F(GrupoCentros, ANewGroupWithItsMembersIsSavedChangedAndDeleted) {
    TFrm_GrupoCentros& f = abre();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Grupos de Centros de Custos"));
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(0, 63, 94));
    EXPECT_TRUE(f.cdsUsuarios().isEmpty()) << "opens on group 0001, which does not exist yet";

    clica("Botao_Novo");
    EXPECT_EQ(texto("K1J"), QStringLiteral("0001"));
    // The statement falls back to 0 on an empty table, which the next-code rule turns into the
    // 0001 offered here.
    EXPECT_EQ(Global().SQLProximoCodigo, QStringLiteral("SELECT COALESCE(MAX(IDGRUPO),'0') FROM GRUPOCENTROS"));
    // Typed in small letters and stored as FINANCEIRO: the field turns the text into capitals.
    digita("C1J", QStringLiteral("financeiro"));
    for (const char* c : {"0002", "0003"})
        EXPECT_EQ(incluiCentro(QString::fromLatin1(c)), QColor(0, 63, 94)) << "the lookup takes this form's colour";
    EXPECT_EQ(membrosNaTela(), (QStringList{QStringLiteral("0002|SAUDE"), QStringLiteral("0003|EDUCACAO")}));
    EXPECT_TRUE(grupos().isEmpty());
    EXPECT_TRUE(membros().isEmpty()) << "members wait for the group's save";

    clica("Botao_Salvar");
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << mostrados().toStdString();
    EXPECT_EQ(f.cdsUsuarios().state(), dataset::State::Browse);
    EXPECT_EQ(grupos(), QStringList{QStringLiteral("0001|FINANCEIRO")});
    EXPECT_EQ(membros(), (QStringList{QStringLiteral("0001|0002"), QStringLiteral("0001|0003")}));

    // A member removed: on No it stays, on Yes it leaves the grid, and the database with the save.
    clica("Botao_Alterar");
    // The member button removes the current row, so the cursor is first moved to 0002.
    ASSERT_TRUE(f.cdsCentros().locate(QStringLiteral("IDCENTRO"), QStringLiteral("0002")));
    // Answers are used in order: the first click gets No and keeps both members, the second gets
    // Yes.
    dialogs_->answers = {false, true};
    clica("Botao_Excluir2");
    EXPECT_EQ(f.cdsCentros().recordCount(), 2);
    EXPECT_EQ(dialogs_->last().icon, Dialogs::Icon::Question);
    EXPECT_EQ(dialogs_->last().defaultButton, Dialogs::No);
    EXPECT_EQ(dialogs_->last().caption, QStringLiteral("Folha de Pagamento"));
    clica("Botao_Excluir2");
    EXPECT_EQ(membrosNaTela(), QStringList{QStringLiteral("0003|EDUCACAO")});
    EXPECT_TRUE(focused(&f, "Botao_Novo2"));
    // The grid has lost the member but the table still has both, until the save that follows.
    EXPECT_EQ(membros().size(), 2);
    clica("Botao_Salvar");
    EXPECT_EQ(membros(), QStringList{QStringLiteral("0001|0003")});

    // The group deleted takes its members along.
    dialogs_->answers = {true};
    clica("Botao_Excluir");
    // Three questions in the whole test: two for the member, one for the group. The saves and the
    // lookups added no dialog.
    EXPECT_EQ(dialogs_->shown, QStringList(3, kConfirma));
    EXPECT_TRUE(grupos().isEmpty());
    EXPECT_TRUE(membros().isEmpty());
    EXPECT_EQ(f.cdsUsuarios().state(), dataset::State::Browse);
}

TEST_F(GrupoCentros, PicturesAndEditsFollowTheGroupsState) {
    struct Caso {
        const char* nome;
        bool grupo;                            // group 0001 stored before the form opens
        std::vector<const char*> cliques;
        // One digit for each button in the order given, 1 for shown. Browsing without rows,
        // 110000100 shows close, search and new; with a group, 111001100 adds change and delete.
        // In an insert or edit, 000110011 shows save, cancel and the two member buttons.
        const char* visiveis;   // Fechar Pesquisar Alterar Salvar Cancelar Excluir Novo Novo2 Excluir2
        const char* titulo;
        bool k1j, c1j;          // editable
    };
    // The code can be edited only while inserting, the name while inserting or editing. An insert
    // looks the same whether or not a group was open before it, and a cancel returns to the
    // browsing picture it started from.
    const Caso casos[] = {
        {"browsing, no rows", false, {}, "110000100", "Grupos de Centros de Custos", false, false},
        {"browsing, rows", true, {}, "111001100", "Grupos de Centros de Custos", false, false},
        {"inserting", false, {"Botao_Novo"}, "000110011", "Grupos de Centros de Custos - Incluindo", true, true},
        {"inserting over a group", true, {"Botao_Novo"}, "000110011", "Grupos de Centros de Custos - Incluindo", true, true},
        {"editing", true, {"Botao_Alterar"}, "000110011", "Grupos de Centros de Custos - Alterando", false, true},
        {"cancelled insert", false, {"Botao_Novo", "Botao_Cancelar"}, "110000100", "Grupos de Centros de Custos", false, false},
        {"cancelled edit", true, {"Botao_Alterar", "Botao_Cancelar"}, "111001100", "Grupos de Centros de Custos", false, false},
    };
    const char* const botoes[] = {"Botao_Fechar", "Botao_Pesquisar", "Botao_Alterar", "Botao_Salvar", "Botao_Cancelar",
                                  "Botao_Excluir", "Botao_Novo", "Botao_Novo2", "Botao_Excluir2"};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Must come before the form is opened, because it loads its group on opening and the case
        // decides whether there is one.
        exec(QStringLiteral("DELETE FROM GRUPOCENTROS"));
        if (c.grupo) grupoGravado("0001", "OBRAS");
        TFrm_GrupoCentros& f = abre();
        for (const char* b : c.cliques) clica(b);
        QString visiveis;
        // Asks whether the button is hidden within the form, whatever the state of the window
        // itself.
        for (const char* b : botoes) visiveis += child<QWidget>(&f, b)->isVisibleTo(&f) ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(visiveis, QString::fromLatin1(c.visiveis));
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.titulo));
        const std::pair<const char*, bool> edicoes[] = {{"K1J", c.k1j}, {"C1J", c.c1j}};
        for (const auto& [nome, editavel] : edicoes) {
            auto* e = child<QLineEdit>(&f, nome);
            EXPECT_EQ(!e->isReadOnly(), editavel) << nome;
            // The background must agree with the read-only flag: one colour for a field that can
            // be typed in, another for a locked one.
            EXPECT_EQ(e->palette().color(QPalette::Base), editavel ? QColor(166, 202, 240) : QColor(192, 192, 192))
                << nome;
        }
    }
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << mostrados().toStdString();
}

TEST_F(GrupoCentros, NovoOffersTheNextCodeWhichTheClerkMayOverwrite) {
    // The highest code counts, not the first gap: with 0001 and 0041 stored the offer is 0042, not
    // 0002. The pair 0009 and 0010 checks the step past ten.
    const struct {
        std::vector<const char*> gravados;
        const char* oferecido;
    } casos[] = {{{}, "0001"}, {{"0001", "0041"}, "0042"}, {{"0009", "0010"}, "0011"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.oferecido);
        exec(QStringLiteral("DELETE FROM GRUPOCENTROS"));
        for (const char* g : c.gravados) grupoGravado(g, "GRUPO");
        abre();
        clica("Botao_Novo");
        EXPECT_EQ(texto("K1J"), QString::fromLatin1(c.oferecido));
        EXPECT_TRUE(focused(form_.get(), "K1J"));
    }
    // The code is read once, at Novo: another station's group saved meanwhile does not change it.
    grupoGravado("0042", "OUTRA ESTACAO");
    EXPECT_EQ(texto("K1J"), QStringLiteral("0011"));
    // The offer is only a proposal: a typed 7 replaces it, is padded to 0007 and is what gets
    // stored.
    digita("K1J", QStringLiteral("7"));
    digita("C1J", QStringLiteral("obras"));
    clica("Botao_Salvar");
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << mostrados().toStdString();
    EXPECT_TRUE(grupos().contains(QStringLiteral("0007|OBRAS")));
}

TEST_F(GrupoCentros, ACentreJoinsAGroupOnce) {
    grupoGravado("0001", "OBRAS", {"0001"});
    TFrm_GrupoCentros& f = abre();
    EXPECT_EQ(membrosNaTela(), QStringList{QStringLiteral("0001|ADMINISTRACAO")});
    clica("Botao_Alterar");
    // The first pick is accepted. The second repeats a member still waiting for the save, the
    // third one already in the table, so the check has to cover both.
    incluiCentro(QStringLiteral("0002"));
    incluiCentro(QStringLiteral("0002"));   // added in this edit
    incluiCentro(QStringLiteral("0001"));   // stored already
    EXPECT_EQ(dialogs_->shown, (QStringList{kRepetido, kRepetido}));
    EXPECT_EQ(membrosNaTela(), (QStringList{QStringLiteral("0001|ADMINISTRACAO"), QStringLiteral("0002|SAUDE")}));
    // A refused pick must not leave a half-made member row open, nor end the edit of the group.
    EXPECT_EQ(f.cdsCentros().state(), dataset::State::Browse);
    EXPECT_EQ(f.cdsUsuarios().state(), dataset::State::Edit);
    clica("Botao_Salvar");
    // Still the two refusals from before: the save itself had nothing to object to.
    EXPECT_EQ(dialogs_->shown.size(), 2) << mostrados().toStdString();
    EXPECT_EQ(membros(), (QStringList{QStringLiteral("0001|0001"), QStringLiteral("0001|0002")}));
}

TEST_F(GrupoCentros, AClosedLookupAddsNothingAndKeepsTheState) {
    abre();
    clica("Botao_Novo");
    // An empty code makes the helper close the lookup without a choice.
    incluiCentro(QString());
    EXPECT_TRUE(membrosNaTela().isEmpty());
    EXPECT_EQ(form_->cdsUsuarios().state(), dataset::State::Insert);
    EXPECT_TRUE(child<QWidget>(form_.get(), "Botao_Salvar")->isVisibleTo(form_.get()));
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << mostrados().toStdString();
}

TEST_F(GrupoCentros, MembersNeedAGroupWithAValidCode) {
    // A stored code that is no number leaves the new group without a code.
    grupoGravado("AB12", "IMPORTADO");
    abre();
    clica("Botao_Novo");
    EXPECT_TRUE(form_->cdsUsuarios().fieldByName(QStringLiteral("IDGRUPO")).isNull());
    EXPECT_EQ(texto("K1J"), QString());
    clica("Botao_Novo2");
    EXPECT_EQ(dialogs_->shown, QStringList{kSemGrupo});

    // An emptied code becomes "0000": the member button refuses it, the save does not.
    dialogs_->shown.clear();
    // Typing a code and then emptying it is not the same as never having one: the untouched field
    // stays null and asks for a group first, while the emptied one turns into 0000 and is refused
    // as an invalid code.
    digita("K1J", QStringLiteral("5"));
    digita("K1J", QString());
    clica("Botao_Novo2");
    EXPECT_EQ(texto("K1J"), QStringLiteral("0000"));
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Atenção, código inválido!")});
    EXPECT_TRUE(membrosNaTela().isEmpty());
    digita("C1J", QStringLiteral("zerado"));
    clica("Botao_Salvar");
    // The only message is the one from the member button, so the save accepted 0000 without a
    // word.
    EXPECT_EQ(dialogs_->shown.size(), 1) << mostrados().toStdString();
    EXPECT_TRUE(grupos().contains(QStringLiteral("0000|ZERADO")));
}

TEST_F(GrupoCentros, TheSaveAsksForCodeAndName) {
    // Makes the form offer no code, so that the first case can be saved with the code missing.
    grupoGravado("AB12", "IMPORTADO");
    abre();
    clica("Botao_Novo");
    const struct {
        const char* codigo;   // nullptr: left as offered (empty here)
        const char* nome;
        const char* mensagem;
    } casos[] = {
        {nullptr, "obras", "Atenção, procedimento cancelado! Informe Código do Grupo"},
        {"3", nullptr, "Atenção, procedimento cancelado! Informe Nome do Grupo"},
    };
    // Both cases run on the same insert, which the first refusal leaves open. The second fills in
    // the code and empties the name left by the first, so the message moves on to the name.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        dialogs_->shown.clear();
        if (c.codigo) digita("K1J", QString::fromLatin1(c.codigo));
        digita("C1J", c.nome ? QString::fromLatin1(c.nome) : QString());
        clica("Botao_Salvar");
        EXPECT_EQ(dialogs_->shown, QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(form_->cdsUsuarios().state(), dataset::State::Insert);
        // Nothing may have been written: the table still holds the one group stored at the start.
        EXPECT_EQ(grupos(), QStringList{QStringLiteral("AB12|IMPORTADO")});
    }
}

TEST_F(GrupoCentros, TheGroupSearchLoadsTheChosenGroupWithItsMembers) {
    grupoGravado("0001", "OBRAS", {"0001"});
    grupoGravado("0002", "SAUDE E EDUCACAO", {"0002", "0003"});
    TFrm_GrupoCentros& f = abre();
    const struct {
        const char* escolha;   // nullptr: the search closed without a choice
        const char* grupo;
        QStringList membros;
    } casos[] = {
        {"0002", "SAUDE E EDUCACAO", {QStringLiteral("0002|SAUDE"), QStringLiteral("0003|EDUCACAO")}},
        {nullptr, "SAUDE E EDUCACAO", {QStringLiteral("0002|SAUDE"), QStringLiteral("0003|EDUCACAO")}},
        {"0001", "OBRAS", {QStringLiteral("0001|ADMINISTRACAO")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escolha ? c.escolha : "closed");
        const QString escolha = c.escolha ? QString::fromLatin1(c.escolha) : QString();
        // A leftover value from an earlier search. Unless it is cleared before the search opens,
        // closing without a choice could be taken for choosing 9999.
        Global().PesquisaGrupoCentrosCodigo = QStringLiteral("9999");
        auto respondeu = whenModal<TFrm_PesquisaGrupoCentros>([escolha](TFrm_PesquisaGrupoCentros* d) {
            EXPECT_TRUE(Global().PesquisaGrupoCentrosCodigo.isEmpty()) << "emptied before the search opens";
            if (escolha.isEmpty()) {
                click(d, "Botao_Fechar");
                return;
            }
            EXPECT_TRUE(d->cdsDados().locate(QStringLiteral("IDGRUPO"), escolha));
            d->DBGrid1DblClick();
        });
        clica("Botao_Pesquisar");
        EXPECT_TRUE(*respondeu);
        // The search form is gone and its global pointer is null again, so each round of the loop
        // opens a new one.
        EXPECT_EQ(Frm_PesquisaGrupoCentros, nullptr);
        EXPECT_EQ(texto("C1J"), QString::fromLatin1(c.grupo));
        EXPECT_EQ(membrosNaTela(), c.membros);
        EXPECT_TRUE(child<QWidget>(&f, "Botao_Alterar")->isVisibleTo(&f));
    }
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << mostrados().toStdString();
}

TEST_F(GrupoCentros, CancelDropsTheMemberChangesOfTheEdit) {
    grupoGravado("0001", "OBRAS", {"0001", "0002"});
    TFrm_GrupoCentros& f = abre();
    clica("Botao_Alterar");
    // Three kinds of change in one edit, all to be undone by one cancel: the name, an added member
    // and a removed one.
    digita("C1J", QStringLiteral("outro nome"));
    incluiCentro(QStringLiteral("0003"));
    ASSERT_TRUE(f.cdsCentros().locate(QStringLiteral("IDCENTRO"), QStringLiteral("0001")));
    dialogs_->answers = {true};
    clica("Botao_Excluir2");
    EXPECT_EQ(membrosNaTela(), (QStringList{QStringLiteral("0002|SAUDE"), QStringLiteral("0003|EDUCACAO")}));
    clica("Botao_Cancelar");
    EXPECT_EQ(membrosNaTela(), (QStringList{QStringLiteral("0001|ADMINISTRACAO"), QStringLiteral("0002|SAUDE")}));
    EXPECT_EQ(texto("C1J"), QStringLiteral("OBRAS"));
    // A later save of the group carries none of them.
    clica("Botao_Alterar");
    // A save with nothing changed. Had the cancel only refreshed the screen, the dropped changes
    // would reach the tables here; the count of pending changes must also be 0.
    clica("Botao_Salvar");
    EXPECT_EQ(grupos(), QStringList{QStringLiteral("0001|OBRAS")});
    EXPECT_EQ(membros(), (QStringList{QStringLiteral("0001|0001"), QStringLiteral("0001|0002")}));
    EXPECT_EQ(f.cdsUsuarios().changeCount(), 0);
}

TEST_F(GrupoCentros, ARefusedMemberLeavesTheWholeSaveUnwritten) {
    grupoGravado("0001", "OBRAS");
    TFrm_GrupoCentros& f = abre();
    clica("Botao_Alterar");
    digita("C1J", QStringLiteral("obras novas"));
    incluiCentro(QStringLiteral("0002"));
    // Another station puts the same centre into the group meanwhile.
    exec(QStringLiteral("INSERT INTO GCENTROS (IDGRUPO, IDCENTRO) VALUES ('0001', '0002')"));
    // The name change alone could have been stored. Because group and members share one
    // transaction, the refused member takes the name back too, and the form stays in edit with its
    // changes so that the clerk can correct or cancel.
    clica("Botao_Salvar");
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral(
                                   "Atenção, esse registro tem informações confusas, confirme informações ou cancele "
                                   "procedimento!")});
    EXPECT_EQ(grupos(), QStringList{QStringLiteral("0001|OBRAS")}) << "the name change went back with the member";
    EXPECT_EQ(f.cdsUsuarios().state(), dataset::State::Edit);
    clica("Botao_Cancelar");
    EXPECT_EQ(f.cdsUsuarios().changeCount(), 0);
}

TEST_F(GrupoCentros, RemovalsWithNothingToRemoveAreRefused) {
    abre();
    clica("Botao_Novo");
    // The new group has no members, so the button reports that nothing is selected and asks for no
    // confirmation.
    clica("Botao_Excluir2");
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Atenção, selecione registro para exclusão!")});
    clica("Botao_Cancelar");
    // The group's delete with no group shown (its picture is hidden; the handler still refuses).
    form_->Botao_ExcluirClick();
    EXPECT_EQ(dialogs_->shown.size(), 2);
    EXPECT_EQ(dialogs_->shown.last(), QStringLiteral("Atenção, selecione registro para exclusão!"));
}

}  // namespace

}  // namespace test_GrupoCentros
