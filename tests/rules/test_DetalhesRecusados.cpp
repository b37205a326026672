// A refused detail row never sticks to its record: in every registry whose
// record carries detail rows on pages of its own, a row saved with its key
// empty is refused naming the field, a row with a key the record already has
// keeps "já existe", and once the row is cancelled the record saves with the
// rows that were accepted.
#include <QTabWidget>
#include <functional>
#include <memory>

#include "registries/CadastrosFixture.h"
#include "registries/ui/uFrm_Funcoes.h"
#include "registries/ui/uFrm_PCCS.h"
#include "rules/ui/uFrm_Base_Fixa.h"
#include "rules/ui/uFrm_Eventos.h"

namespace test_DetalhesRecusados {

namespace {

const QString kJaExiste = QStringLiteral("Atenção, esse registro já existe, confirme informações!");

class DetalhesRecusados : public CadastrosFixture {
protected:
    void SetUp() override {
        CadastrosFixture::SetUp();
        limpa();
    }
    // Each case starts from registries without plans, posts, fixed bases or event 015.
    static void limpa() {
        for (const char* t : {"REFERENCIAS", "CLASSES", "PCCS", "COMISSOES", "FUNCOES", "FIXAS", "BASE_FIXA",
                              "EVENTOS_PERCENTUAL"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        exec(QStringLiteral("DELETE FROM EVENTOS WHERE IDEVENTO = '015'"));
    }
    static void pagina(QWidget* f, const char* nome) {
        child<QTabWidget>(f, "PageControl1")->setCurrentWidget(child<QWidget>(f, nome));
    }
    static void botao(QWidget* f, const char* nome, int n) {
        click(f, (QString::fromLatin1(nome) + QString::number(n)).toLatin1().constData());
    }
    QString ultima() { return dialogs_->shown.isEmpty() ? QString() : dialogs_->shown.last(); }
};

struct Edit {
    const char* nome;
    const char* texto;
};

struct Caso {
    const char* nome;
    std::function<QDialog*()> cria;
    std::vector<Edit> mestre;         // typed on "Cadastro" after "&Novo"
    const char* pagina;
    int n;                            // the detail's number: Botao_Novo<n> ...
    std::vector<Edit> antes;          // rows of another page the detail hangs on (a class)
    const char* paginaAntes;
    int nAntes;
    const char* chave;                // the detail's key edit
    std::vector<Edit> outros;         // the rest of the detail row
    const char* rotulo;               // the key's caption in the refusal
    const char* contaMestre;          // SQL: the record saved
    const char* contaDetalhe;         // SQL: its detail rows
};

TEST_F(DetalhesRecusados, EmptyKeyNamesItsFieldDuplicateKeepsItsTextAndTheCancelledRowLeavesTheRecordSaveable) {
    const Caso casos[] = {
        {"PCCS, classes", [] { return new TFrm_PCCS(nullptr); }, {{"K1", "1"}, {"C1", "magisterio"}}, "TabSheet2", 3,
         {}, nullptr, 0, "D1", {{"E1", "faixa a"}}, "Código", "SELECT COUNT(*) FROM PCCS",
         "SELECT COUNT(*) FROM CLASSES"},
        {"PCCS, referencias", [] { return new TFrm_PCCS(nullptr); }, {{"K1", "1"}, {"C1", "magisterio"}}, "TabSheet1", 2,
         {{"D1", "1"}, {"E1", "faixa a"}}, "TabSheet2", 3, "A1", {{"B1", "01032024"}, {"B2", "1234,5"}}, "Código",
         "SELECT COUNT(*) FROM PCCS", "SELECT COUNT(*) FROM REFERENCIAS"},
        {"funcoes, comissoes", [] { return new TFrm_Funcoes(nullptr); }, {{"K1", "7"}, {"C1", "diretor"}}, "TabSheet1",
         2, {}, nullptr, 0, "A1", {{"B1", "gratificacao"}}, "Código", "SELECT COUNT(*) FROM FUNCOES",
         "SELECT COUNT(*) FROM COMISSOES"},
        {"bases fixas, valores", [] { return new TFrm_Base_Fixa(nullptr); }, {{"K1", "7"}, {"C1", "piso"}},
         "TabSheet1", 2, {}, nullptr, 0, "A1", {{"B1", "valor fixo"}, {"B3", "150"}}, "Código",
         "SELECT COUNT(*) FROM BASE_FIXA", "SELECT COUNT(*) FROM FIXAS"},
        {"eventos, percentuais", [] { return new TFrm_Eventos(nullptr); }, {{"K1", "15"}, {"C1", "adicional"}},
         "TabSheet4", 5, {}, nullptr, 0, "A1", {{"B1", "01022024"}, {"B2", "12,5"}}, "Código",
         "SELECT COUNT(*) FROM EVENTOS WHERE IDEVENTO = '015'",
         "SELECT COUNT(*) FROM EVENTOS_PERCENTUAL WHERE IDEVENTO = '015'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        dialogs_->shown.clear();
        std::unique_ptr<QDialog> f(c.cria());
        f->show();
        click(f.get(), "Botao_Novo");
        for (const Edit& e : c.mestre) type(f.get(), e.nome, QString::fromUtf8(e.texto));
        if (!c.antes.empty()) {
            pagina(f.get(), c.paginaAntes);
            botao(f.get(), "Botao_Novo", c.nAntes);
            for (const Edit& e : c.antes) type(f.get(), e.nome, QString::fromUtf8(e.texto));
            botao(f.get(), "Botao_Salvar", c.nAntes);
        }
        pagina(f.get(), c.pagina);

        // The key left empty: the refusal names it, the row stays for correction.
        botao(f.get(), "Botao_Novo", c.n);
        for (const Edit& e : c.outros) type(f.get(), e.nome, QString::fromUtf8(e.texto));
        botao(f.get(), "Botao_Salvar", c.n);
        EXPECT_EQ(ultima(), QStringLiteral("Campo %1 com preenchimento obrigatório!").arg(QString::fromUtf8(c.rotulo)));
        // Completed, it is taken.
        type(f.get(), c.chave, QStringLiteral("1"));
        const qsizetype mensagens = dialogs_->shown.size();
        botao(f.get(), "Botao_Salvar", c.n);
        EXPECT_EQ(dialogs_->shown.size(), mensagens) << ultima().toStdString();

        // A second row with the same key: the registry's own words.
        botao(f.get(), "Botao_Novo", c.n);
        type(f.get(), c.chave, QStringLiteral("1"));
        for (const Edit& e : c.outros) type(f.get(), e.nome, QString::fromUtf8(e.texto));
        botao(f.get(), "Botao_Salvar", c.n);
        EXPECT_EQ(ultima(), kJaExiste);
        // The refused row cancelled: the record is not held by it.
        botao(f.get(), "Botao_Cancelar", c.n);

        pagina(f.get(), "TabCadastro");
        const qsizetype antes = dialogs_->shown.size();
        click(f.get(), "Botao_Salvar");
        EXPECT_EQ(dialogs_->shown.size(), antes) << ultima().toStdString();
        EXPECT_EQ(rows(QString::fromLatin1(c.contaMestre)), QStringList{QStringLiteral("1")});
        EXPECT_EQ(rows(QString::fromLatin1(c.contaDetalhe)), QStringList{QStringLiteral("1")});
    }
}

// "&Novo" on the references of a plan that has no class yet: the refusal names
// the class, and the cancelled reference takes the blank class with it.
TEST_F(DetalhesRecusados, AReferenceWithoutAClassIsRefusedByNameAndItsCancelFreesThePlan) {
    TFrm_PCCS f(nullptr);
    f.show();
    click(&f, "Botao_Novo");
    type(&f, "K1", QStringLiteral("1"));
    type(&f, "C1", QStringLiteral("magisterio"));
    pagina(&f, "TabSheet1");
    click(&f, "Botao_Novo2");
    click(&f, "Botao_Salvar2");
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Campo Classe / Faixa com preenchimento obrigatório!")});
    click(&f, "Botao_Cancelar2");
    pagina(&f, "TabCadastro");
    click(&f, "Botao_Salvar");
    EXPECT_EQ(dialogs_->shown.size(), 1) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT IDPCCS, PCCS FROM PCCS")), QStringList{QStringLiteral("0001|MAGISTERIO")});
    EXPECT_TRUE(rows(QStringLiteral("SELECT IDCLASSE FROM CLASSES")).isEmpty());

    // A later plan saves at once: nothing of the refusal is left behind.
    click(&f, "Botao_Novo");
    type(&f, "K1", QStringLiteral("2"));
    type(&f, "C1", QStringLiteral("saude"));
    click(&f, "Botao_Salvar");
    EXPECT_EQ(dialogs_->shown.size(), 1) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM PCCS")), QStringList{QStringLiteral("2")});
}

}  // namespace

}  // namespace test_DetalhesRecusados
