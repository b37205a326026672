// A save judges what the clerk changed: a tab or a line break refuses it only
// in a single-line field whose value the save would change, in the record and
// in every new or changed row of its details (not only the row each shows),
// named by the caption the form shows. A character an older database left in
// a field nobody touched, and the audit stamp the program writes itself, never
// stand in the way.
#include <QComboBox>
#include <QTabWidget>
#include <functional>
#include <memory>

#include "employees/ServidoresFixture.h"
#include "registries/ui/uFrm_Centros.h"
#include "registries/ui/uFrm_Funcoes.h"
#include "rules/ui/uFrm_Parametros.h"

namespace test_SalvarAlteracoes {

namespace {

// Also the head of kUnidade1, so it has to be defined first; centro() stores the same value in
// CNPJ_UA, which keeps the centre's unit and the organisation's number in agreement.
const QString kCnpj1 = QStringLiteral("12.345.678/0001-90");
const QString kUnidade1 = QStringLiteral("0001 - P - ") + kCnpj1 + QStringLiteral(" - PREFEITURA MUNICIPAL");
const QString kUnidade2 = QStringLiteral("0002 - F - 98.765.432/0001-10 - FUNDO MUNICIPAL DE SAUDE");

// The code point is fixed at U+0009, so this serves only the cases where a tab is refused. The
// caption is read as UTF-8 because some captions carry accents.
QString recusa(const char* rotulo) {
    return QStringLiteral("Atenção, o campo %1 contém um caractere de controle (U+0009); nada foi gravado.")
        .arg(QString::fromUtf8(rotulo));
}

class SalvarAlteracoes : public ServidoresFixture {
protected:
    void SetUp() override {
        ServidoresFixture::SetUp();
        // Both commission cases expect COMISSOES to end empty, so nothing may be left from an
        // earlier test. Commissions carry the code of their function and go first.
        for (const char* t : {"COMISSOES", "FUNCOES"}) exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        Global().CNPJOrgao = kCnpj1;
        Global().CodigoUAPadrao = QStringLiteral("0001");
        Global().ListaUnidades = QStringList{kUnidade1, kUnidade2};
    }

    // Pastes into an edit, replacing what it held: a tab reaches the text as it is.
    static void cola(QWidget* f, const char* nome, const QString& texto) {
        auto* e = child<QLineEdit>(f, nome);
        e->setFocus();
        // insert() replaces only the selected text; without the selection the new text would be
        // added to the old value.
        e->selectAll();
        e->insert(texto);
    }
    // The centre 0001 with its unit, and the name and stamps an older database left.
    static void centro(const QString& nome, const QString& carimbo) {
        // An UPDATE only: the row 0001 must already be there. One stamp fills both DIGITADO and
        // ULTIMO, so a case can tell which of the two a save rewrote.
        exec(QStringLiteral("UPDATE CENTROS SET CENTRO = ?, CODIGO_UA = '0001', CNPJ_UA = ?, DIGITADO = ?, ULTIMO = ? "
                            "WHERE IDCENTRO = '0001'"),
             {nome, kCnpj1, carimbo, carimbo});
    }
};

// The cases run in order in one test, on one database, with SetUp run only once before the first.
// What one leaves is what the next finds: the period closed in the second case is reopened by the
// third, and the function inserted for the two commissions is the one the following case works on.
// Moving a case means checking its guarda again.
TEST_F(SalvarAlteracoes, AControlCharacterRefusesTheSaveOnlyInAFieldTheClerkChanged) {
    using Forma = std::unique_ptr<ui::RegistryForm>;
    // The same string is stored and expected back, so a save that turned the \r\n into \n would
    // fail too.
    const QString duasLinhas = QStringLiteral("BOM TRABALHO!\r\nFELIZ NATAL");
    const QString carimboAntigo = QStringLiteral("111.222.333-44 - JOAO\tANTIGO");
    const struct Caso {
        const char* caso;
        std::function<void()> guarda;        // what an older database (or the login) left
        // The forms are created without a Qt parent, so the unique_ptr is their only owner.
        std::function<Forma()> abre;         // the form, on the stored record
        std::function<void(QWidget*)> muda;  // what the clerk does before "Salvar"
        // Also decides the state expected afterwards: empty means the form has left editing, a
        // text means it is still editing.
        QString mensagem;                    // empty: saved without a word
        const char* consulta;                // read after the save
        // One string for each row, its columns joined by "|"; an empty list means no row at all.
        QStringList gravado;
    } casos[] = {
        {"a line break stored in the centre's name, only its unit changed",
         [&] { centro(QStringLiteral("SAUDE\nCENTRAL"), QString()); },
         [] { return Forma(new TFrm_Centros(nullptr)); },
         [](QWidget* f) {
             click(f, "Botao_Alterar");
             auto* unidade = child<QComboBox>(f, "Campo1");
             unidade->setCurrentIndex(2);
             // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by
             // the user, so it is emitted by hand. Index 2 is expected to store 0002.
             emit unidade->activated(2);
         },
         QString(), "SELECT CENTRO, CODIGO_UA, ULTIMO FROM CENTROS WHERE IDCENTRO = '0001'",
         {QStringLiteral("SAUDE\nCENTRAL|0002|") + stamp()}},
        {"a two-line payslip message, the period closed",
         [&] { exec(QStringLiteral("UPDATE PARAMETROS SET MENSAGEM = ?"), {duasLinhas}); },
         [] { return Forma(new TFrm_Parametros(nullptr)); },
         [](QWidget* f) {
             click(f, "Botao_Alterar");
             auto* situacao = child<QComboBox>(f, "C6");
             situacao->setFocus();
             // A real key press goes through the combo's own handling, so here no signal has to be
             // emitted by hand.
             QTest::keyClick(situacao, Qt::Key_Down);
         },
         QString(), "SELECT SITUACAO, MENSAGEM FROM PARAMETROS", {QStringLiteral("FECHADA|") + duasLinhas}},
        {"a tab pasted into the birthday message, beside the two-line one",
         [&] { exec(QStringLiteral("UPDATE PARAMETROS SET MENSAGEM = ?, SITUACAO = 'ABERTA'"), {duasLinhas}); },
         [] { return Forma(new TFrm_Parametros(nullptr)); },
         [](QWidget* f) {
             click(f, "Botao_Alterar");
             // The stored message still holds its line break, yet the refusal must name only this
             // field. The birthday column stays empty, hence the expected row ending in "|".
             cola(f, "C9", QStringLiteral("FELIZ\tANIVERSARIO"));
         },
         recusa("Mensagem Holerite (Aniversário)"), "SELECT SITUACAO, MENSAGEM, MENSAGEM_ANIVERSARIO FROM PARAMETROS",
         {QStringLiteral("ABERTA|") + duasLinhas + QLatin1Char('|')}},
        {"a tab stored in a dependant's name, the employee's own name changed",
         [] {
             exec(QStringLiteral("UPDATE PARAMETROS SET SITUACAO = 'ABERTA'"));
             servidorGravado(QStringLiteral("00000005"), QStringLiteral("0001"));
             // There is no WHERE, and the join below expects a single row: the stored employee
             // must have exactly one dependant.
             exec(QStringLiteral("UPDATE DEPENDENTES SET DEPENDENTE = ?"), {QStringLiteral("PEDRO\tLIMA")});
         },
         [] {
             auto* f = new TFrm_Servidores(nullptr);
             f->module().openRecord(QStringLiteral("00000005"));
             f->Botao_AtivaDesativaClick();
             return Forma(f);
         },
         [](QWidget* f) {
             click(f, "Botao_Alterar");
             // Typed in small letters and expected back in capitals, while the dependant's tab
             // must come through the same save unchanged.
             type(f, "C1J", QStringLiteral("ana maria lima"));
         },
         QString(), "SELECT A.SERVIDOR, B.DEPENDENTE FROM SERVIDORES A JOIN DEPENDENTES B ON B.IDSERVIDOR = A.IDSERVIDOR",
         {QStringLiteral("ANA MARIA LIMA|PEDRO\tLIMA")}},
        {"a tab pasted into the first of two new commissions",
         [] { exec(QStringLiteral("INSERT INTO FUNCOES (IDFUNCAO, FUNCAO) VALUES ('0001', 'DIRETOR')")); },
         [] { return Forma(new TFrm_Funcoes(nullptr)); },
         [](QWidget* f) {
             click(f, "Botao_Alterar");
             pagina(f, "TabSheet1");
             // The tab goes into the first row and the second is added after it, so a check of
             // only the row on show at the save would miss it. "Botao_Salvar2" must take both rows
             // without a message, since the case expects just the one refusal.
             for (const auto& [codigo, nome] : {std::pair{"1", "CHEFE\tDE GABINETE"}, std::pair{"2", "ASSESSOR"}}) {
                 click(f, "Botao_Novo2");
                 type(f, "A1", QString::fromLatin1(codigo));
                 cola(f, "B1", QString::fromLatin1(nome));
                 click(f, "Botao_Salvar2");
             }
         },
         recusa("Comissão"), "SELECT IDCOMISSAO, COMISSAO FROM COMISSOES", {}},
        {"a tab pasted into a commission still open at the save",
         [] {},
         [] { return Forma(new TFrm_Funcoes(nullptr)); },
         [](QWidget* f) {
             click(f, "Botao_Alterar");
             pagina(f, "TabSheet1");
             click(f, "Botao_Novo2");
             type(f, "A1", QStringLiteral("3"));
             // "Botao_Salvar2" is not clicked here: the row is still being edited when the
             // record's own save runs, and must be judged all the same.
             cola(f, "B1", QStringLiteral("CHEFE\tDE GABINETE"));
         },
         recusa("Comissão"), "SELECT IDCOMISSAO, COMISSAO FROM COMISSOES", {}},
        {"old stamps holding a tab, the centre's name changed",
         [&] { centro(QStringLiteral("SAUDE"), carimboAntigo); },
         [] { return Forma(new TFrm_Centros(nullptr)); },
         [](QWidget* f) {
             click(f, "Botao_Alterar");
             // Only ULTIMO is expected to become the new stamp; DIGITADO keeps the old one, tab
             // included.
             type(f, "C1", QStringLiteral("saude central"));
         },
         QString(), "SELECT CENTRO, DIGITADO, ULTIMO FROM CENTROS WHERE IDCENTRO = '0001'",
         {QStringLiteral("SAUDE CENTRAL|") + carimboAntigo + QLatin1Char('|') + stamp()}},
        {"a user whose stored name holds a tab, a new centre",
         [] { Global().NomeUsuario = QStringLiteral("JOSÉ\tDA SILVA"); },
         [] { return Forma(new TFrm_Centros(nullptr)); },
         [](QWidget* f) {
             click(f, "Botao_Novo");
             // The code is typed as 3 and looked up as 0003, so the save has to pad it to four
             // digits.
             type(f, "K1", QStringLiteral("3"));
             type(f, "C1", QStringLiteral("educacao"));
         },
         QString(), "SELECT CENTRO, DIGITADO FROM CENTROS WHERE IDCENTRO = '0003'",
         // The program's own stamp: the tab written as a space.
         {QStringLiteral("EDUCACAO|") + stamp()}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // Set before guarda, which may replace it: the last case puts a tab in the name.
        Global().NomeUsuario = QStringLiteral("JOSÉ DA SILVA");
        c.guarda();
        // Cleared before the form opens, so a message shown while opening or editing also counts
        // against the case.
        dialogs_->shown.clear();
        const Forma f = c.abre();
        f->show();
        c.muda(f.get());
        // The commission cases end on "TabSheet1"; each case goes back to the main page before it
        // saves.
        pagina(f.get(), "TabCadastro");
        click(f.get(), "Botao_Salvar");
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();
            EXPECT_FALSE(f->dados().isEditing());
        } else {
            // The whole list is compared, so a refusal told twice, or one that also names another
            // field, fails.
            EXPECT_EQ(dialogs_->shown, QStringList{c.mensagem});
            EXPECT_TRUE(f->dados().isEditing());
            // Leaves editing before the form is destroyed at the end of the round.
            click(f.get(), "Botao_Cancelar");
        }
        // Read after a refusal as well, to show that nothing was written: the tab case in the
        // parameters still finds ABERTA, and the commission cases find no row.
        EXPECT_EQ(rows(QString::fromLatin1(c.consulta)), c.gravado);
    }
}

}  // namespace

}  // namespace test_SalvarAlteracoes
