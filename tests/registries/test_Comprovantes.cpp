// Payslip types and lots: a type that lots use is not deleted; a new lot takes
// the working period and type 001; the type is chosen by its code, in the list,
// through the lookup ("&1") or in the types registry ("&2"), which asks whether
// to take the type saved or chosen there.
#include <QComboBox>
#include <QDialog>

#include "core/uGlobal.h"
#include "platform/ui/DataControls.h"
#include "registries/RegistroNovoFixture.h"
#include "registries/ui/uFrm_LotesHolerites.h"
#include "registries/ui/uFrm_Procura.h"
#include "registries/ui/uFrm_TipoComprovante.h"
#include "support/WhenModal.h"

namespace test_Comprovantes {

namespace {

using dataset::State;

class Comprovantes : public RegistroNovoFixture {
protected:
    void SetUp() override {
        RegistroNovoFixture::SetUp();
        Global().MesFolha = QStringLiteral("03");
        Global().AnoFolha = QStringLiteral("2019");
    }
    static void tipo(const char* codigo, const char* nome) {
        exec(QStringLiteral("INSERT INTO TIPOCOMPROVANTE (IDTIPO, TIPO) VALUES (?, ?)"),
             {QString::fromLatin1(codigo), QString::fromLatin1(nome)});
    }
    static void lote(int n, const char* tipoCodigo) {
        exec(QStringLiteral("INSERT INTO LOTESHOLERITES (IDLOTE, DESCRICAO, IDTIPO, MES, ANO) VALUES (?, 'LOTE', ?, '01', '2019')"),
             {QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0')), QString::fromLatin1(tipoCodigo)});
    }
    static QStringList lotes() {
        return rows(QStringLiteral("SELECT IDLOTE, DESCRICAO, IDTIPO, MES, ANO, CAST(D_TRANSMISSAO AS VARCHAR(10)), DIGITADO "
                         "FROM LOTESHOLERITES ORDER BY 1"));
    }
    static QString tipoMostrado(QWidget* f) { return child<QComboBox>(f, "C91J")->currentText(); }
};

TEST_F(Comprovantes, TypeInUseIsNotDeleted) {
    tipo("001", "MENSAL");
    const struct {
        int lotes;
        const char* mensagem;
        bool apagado;
    } casos[] = {
        {1, "Atenção, procedimento cancelado!\rExiste 1 registro vinculado a este cadastro.", false},
        {3, "Atenção, procedimento cancelado!\rExistem 3 registros vinculados a este cadastro.", false},
        {0, "Confirma a exclusão ?", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lotes);
        exec(QStringLiteral("DELETE FROM LOTESHOLERITES"));
        for (int i = 1; i <= c.lotes; ++i) lote(i, "001");
        lote(50, "002");   // a lot of another type counts for nothing
        dialogs_->shown.clear();
        if (c.apagado) dialogs_->answers = {true};
        TFrm_TipoComprovante f(nullptr);
        f.show();
        click(&f, "Botao_Excluir");
        EXPECT_EQ(dialogs_->shown, QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(rows(QStringLiteral("SELECT IDTIPO FROM TIPOCOMPROVANTE")).isEmpty(), c.apagado);
    }
}

TEST_F(Comprovantes, NewLotTakesTheWorkingPeriodAndTypeOne) {
    tipo("001", "MENSAL");
    tipo("002", "FERIAS");
    lote(4, "002");
    TFrm_LotesHolerites f(nullptr);
    f.show();
    // Leaving an edit writes it: the window must have the focus for that.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Lotes Holerites"));
    EXPECT_FALSE(child<QComboBox>(&f, "C91J")->isEnabled());
    click(&f, "Botao_Novo");
    EXPECT_TRUE(child<QComboBox>(&f, "C91J")->isEnabled());
    EXPECT_EQ(texto(&f, "ddd"), QStringLiteral("000000005"));
    EXPECT_EQ(texto(&f, "C100J"), QStringLiteral("03"));
    EXPECT_EQ(texto(&f, "C101J"), QStringLiteral("2019"));
    EXPECT_EQ(texto(&f, "C11J"), QStringLiteral("001"));
    EXPECT_EQ(tipoMostrado(&f), QStringLiteral("MENSAL"));

    // Month, year and type code are filled with zeros; the list follows the code.
    type(&f, "C1J", QStringLiteral("marco"));
    type(&f, "C100J", QStringLiteral("3"));
    type(&f, "C101J", QStringLiteral("19"));
    type(&f, "C11J", QStringLiteral("2"));
    child<QWidget>(&f, "C1J")->setFocus();   // leaving the code writes it
    EXPECT_EQ(texto(&f, "C11J"), QStringLiteral("002"));
    EXPECT_EQ(tipoMostrado(&f), QStringLiteral("FERIAS"));
    // The transmission date left as its empty mask stores nothing.
    type(&f, "Campo1", QString());
    click(&f, "Botao_Salvar");
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(lotes().last(), QStringLiteral("000000005|MARCO|002|03|0019||") + stamp());

    // A date typed while editing is kept.
    click(&f, "Botao_Alterar");
    type(&f, "Campo1", QStringLiteral("15032019"));
    click(&f, "Botao_Salvar");
    EXPECT_EQ(lotes().last().section(QLatin1Char('|'), 5, 5), QStringLiteral("2019-03-15"));
}

TEST_F(Comprovantes, LotWithoutAnExistingTypeIsRefused) {
    TFrm_LotesHolerites f(nullptr);
    f.show();
    click(&f, "Botao_Novo");
    type(&f, "C1J", QStringLiteral("lote"));
    click(&f, "Botao_Salvar");
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Campo Tipo de Comprovante com preenchimento obrigatório!")});
    EXPECT_TRUE(focused(&f, "C91J"));
    EXPECT_EQ(f.dados().state(), State::Insert);
    EXPECT_TRUE(lotes().isEmpty());
}

TEST_F(Comprovantes, TypeLookupOnlyWhileEditing) {
    tipo("001", "MENSAL");
    tipo("007", "DECIMO");
    lote(1, "001");
    TFrm_LotesHolerites f(nullptr);
    f.show();
    click(&f, "SpeedButton5");
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Atenção, primeiro clique em alterar!")});

    click(&f, "Botao_Alterar");
    auto escolheu = whenModal<TFrm_ProcuraTipoComprovante>([](TFrm_ProcuraTipoComprovante* d) {
        d->cdsPesquisa().locate(QStringLiteral("IDTIPO"), QStringLiteral("007"));
        d->DBGrid1DblClick();
    });
    click(&f, "SpeedButton5");
    EXPECT_TRUE(*escolheu);
    EXPECT_EQ(f.dados().fieldByName(QStringLiteral("IDTIPO")).asString(), QStringLiteral("007"));
    EXPECT_EQ(tipoMostrado(&f), QStringLiteral("DECIMO"));
}

TEST_F(Comprovantes, TypesRegistryAsksToTakeItsRecordOnlyWhileEditing) {
    tipo("001", "MENSAL");
    lote(1, "001");
    TFrm_LotesHolerites f(nullptr);
    f.show();

    // Browsing: the registry opens, nothing is asked afterwards.
    auto fechou = whenModal<TFrm_TipoComprovante>([](TFrm_TipoComprovante* t) { click(t, "Botao_Fechar"); });
    click(&f, "SpeedButton6");
    EXPECT_TRUE(*fechou);
    EXPECT_TRUE(dialogs_->shown.isEmpty());

    // Editing: a type added there is offered by the list and, on Yes, taken.
    click(&f, "Botao_Alterar");
    auto incluiu = whenModal<TFrm_TipoComprovante>([](TFrm_TipoComprovante* t) {
        EXPECT_EQ(t->windowTitle(), QStringLiteral("Tipos de Comprovante"));
        click(t, "Botao_Novo");
        digita(child<QLineEdit>(t, "C1J"), QStringLiteral("Férias"));
        click(t, "Botao_Salvar");
        click(t, "Botao_Fechar");
    });
    dialogs_->answers = {true};
    click(&f, "SpeedButton6");
    EXPECT_TRUE(*incluiu);
    ASSERT_EQ(dialogs_->shown, QStringList{QStringLiteral("Deseja usar registro incluido ou selecionado ?")});
    EXPECT_EQ(dialogs_->last().defaultButton, Dialogs::Yes);
    EXPECT_EQ(dialogs_->last().icon, Dialogs::Icon::Question);
    EXPECT_EQ(dialogs_->last().caption, QStringLiteral("Folha de Pagamento"));
    EXPECT_EQ(f.dados().fieldByName(QStringLiteral("IDTIPO")).asString(), QStringLiteral("002"));
    EXPECT_EQ(tipoMostrado(&f), QStringLiteral("FÉRIAS"));

    // Answered No, the lot keeps its type.
    auto deNovo = whenModal<TFrm_TipoComprovante>([](TFrm_TipoComprovante* t) { click(t, "Botao_Fechar"); });
    dialogs_->answers = {false};
    click(&f, "SpeedButton6");
    EXPECT_TRUE(*deNovo);
    EXPECT_EQ(f.dados().fieldByName(QStringLiteral("IDTIPO")).asString(), QStringLiteral("002"));
    click(&f, "Botao_Salvar");
    EXPECT_EQ(lotes().value(0).section(QLatin1Char('|'), 2, 2), QStringLiteral("002"));
}

}  // namespace

}  // namespace test_Comprovantes
