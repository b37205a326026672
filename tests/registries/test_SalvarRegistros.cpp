// Every registry form saves through one path and tells the clerk the true
// cause of a refusal: the form's own words only where they describe what
// happened (a required field, a row the database refused without a reason it
// can name), the data layer's words for a value the database cannot hold, and
// the error box for a lost connection. In every case nothing is written and
// the record stays in editing with what the clerk typed.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <functional>

#include "core/ui/uFrm_Usuarios.h"
#include "platform/ui/RecordSave.h"
#include "registries/RegrasConvenios.h"
#include "registries/ui/CadastroSimplesForm.h"
#include "registries/ui/uFrm_Convenios.h"
#include "registries/ui/uFrm_GrupoCentros.h"
#include "rules/ui/uFrm_Eventos.h"
#include "rules/EventosFixture.h"

namespace test_SalvarRegistros {

namespace {

using dataset::DataSet;

const QString kJaExiste = QStringLiteral("Atenção, esse registro já existe, confirme informações!");
const QString kConfusas =
    QStringLiteral("Atenção, esse registro tem informações confusas, confirme informações ou cancele procedimento!");

// One registry form as the table sees it.
struct Registro {
    const char* nome;
    std::function<QDialog*()> cria;
    std::function<DataSet&(QDialog*)> dados;
    const char* novo;                                // the button that starts a new record
    std::function<void(DataSet&)> preenche;          // a complete new record
    const char* tabela;                              // compared before and after
    const char* campoTexto;                          // where a character Windows-1252 lacks goes
    const char* campoObrigatorio;                    // left empty
    QString mensagemObrigatorio;
    const char* campoNumero;                         // takes a number too large for its column; nullptr: none
    std::function<void(DataSet&)> duplica;           // makes the new record's key one the table has
    QString mensagemDuplicada;
};

// The field a case leaves as the clerk left it: never typed into.
const char* naoDigitado = nullptr;

void poe(DataSet& ds, const char* campo, const QString& valor) {
    if (naoDigitado && qstrcmp(campo, naoDigitado) == 0) return;
    ds.fieldByName(QString::fromLatin1(campo)).setAsString(valor);
}

enum class Causa { Duplicada, CaractereEstranho, ObrigatorioVazio, NumeroGrande, ConexaoPerdida };

const char* nomeDa(Causa c) {
    switch (c) {
    case Causa::Duplicada: return "Duplicada";
    case Causa::CaractereEstranho: return "CaractereEstranho";
    case Causa::ObrigatorioVazio: return "ObrigatorioVazio";
    case Causa::NumeroGrande: return "NumeroGrande";
    case Causa::ConexaoPerdida: return "ConexaoPerdida";
    }
    return "";
}

class SalvarRegistros : public EventosFixture, public ::testing::WithParamInterface<std::tuple<size_t, Causa>> {
public:
    // The forms, in a table; its lambdas reach the fixture's database.
    static const std::vector<Registro>& registros() {
    static const std::vector<Registro> r = {
        {"Bancos", [] { return new TFrm_Bancos(nullptr); }, [](QDialog* f) -> DataSet& {
             return static_cast<TFrm_Bancos*>(f)->dados();
         },
         "Botao_Novo",
         [](DataSet& ds) {
             poe(ds, "IDBANCO", QStringLiteral("00237"));
             poe(ds, "BANCO", QStringLiteral("BRADESCO"));
         },
         "BANCOS", "BANCO", "IDBANCO", QStringLiteral("Campo Código com preenchimento obrigatório!"), nullptr,
         [](DataSet& ds) {
             exec(QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00237', 'OUTRO')"));
             poe(ds, "IDBANCO", QStringLiteral("00237"));
         },
         kConfusas},
        {"Usuarios", [] { return new TFrm_Usuarios(nullptr); }, [](QDialog* f) -> DataSet& {
             return static_cast<TFrm_Usuarios*>(f)->dados();
         },
         "Botao_Novo",
         [](DataSet& ds) {
             poe(ds, "IDUSUARIO", QStringLiteral("0007"));
             poe(ds, "USUARIO", QStringLiteral("MARIA"));
             poe(ds, "CPF", QStringLiteral("123.456.789-09"));
             poe(ds, "SENHA", QStringLiteral("nova1"));
             poe(ds, "CONFIRMA", QStringLiteral("nova1"));
         },
         "USUARIOS", "USUARIO", "USUARIO",
         QStringLiteral("Atenção, procedimento cancelado! Informe Nome do Usuário"), nullptr,
         [](DataSet& ds) { poe(ds, "IDUSUARIO", QString::fromLatin1(fixtures::kUsuario)); }, kConfusas},
        {"Convenios", [] { return new TFrm_Convenios(nullptr); }, [](QDialog* f) -> DataSet& {
             return static_cast<TFrm_Convenios*>(f)->cdsDados();
         },
         "Botao_Incluir",
         [](DataSet& ds) {
             const std::pair<const char*, const char*> campos[] = {
                 {"CONVENIO", "FOLHA"},      {"EMPRESA_NUMEROCONVENIO", "000123"}, {"AGENCIA", "00012"},
                 {"AGENCIA_DIGITO", "X"},    {"CONTACORRENTE", "000000000345"},    {"CONTACORRENTE_DIGITO", "7"},
                 {"EMPRESA", "PREFEITURA"},  {"EMPRESA_CNPJ", "00000001234567"},   {"EMPRESA_ENDERECO", "RUA A"},
                 {"EMPRESA_NUMERO", "00012"}, {"EMPRESA_BAIRRO", "CENTRO"},        {"EMPRESA_CIDADE", "PALMAS"},
                 {"EMPRESA_CEP1", "00077"},  {"EMPRESA_CEP2", "005"},
             };
             for (const auto& [c, v] : campos) poe(ds, c, QString::fromLatin1(v));
         },
         "CONVENIOS", "EMPRESA_CIDADE", "CONVENIO", convenios::Obrigatorios().front().mensagem, "REMESSA",
         // The agreement's code is numbered by the program: a taken one is
         // numbered again (its own test), so no duplicate comes from the key.
         nullptr, QString()},
        {"GrupoCentros", [] { return new TFrm_GrupoCentros(nullptr); }, [](QDialog* f) -> DataSet& {
             return static_cast<TFrm_GrupoCentros*>(f)->cdsUsuarios();
         },
         "Botao_Novo", [](DataSet& ds) { poe(ds, "GRUPO", QStringLiteral("SAUDE")); }, "GRUPOCENTROS", "GRUPO", "GRUPO",
         QStringLiteral("Atenção, procedimento cancelado! Informe Nome do Grupo"), nullptr,
         // The proposed code may be changed by the clerk: a taken one is refused, not renumbered.
         [](DataSet& ds) {
             exec(QStringLiteral("INSERT INTO GRUPOCENTROS (IDGRUPO, GRUPO) VALUES ('0042', 'OUTRO')"));
             poe(ds, "IDGRUPO", QStringLiteral("0042"));
         },
         kConfusas},
        {"Eventos", [] { return new TFrm_Eventos(nullptr); }, [](QDialog* f) -> DataSet& {
             return static_cast<TFrm_Eventos*>(f)->dados();
         },
         "Botao_Novo",
         [](DataSet& ds) {
             poe(ds, "IDEVENTO", QStringLiteral("300"));
             poe(ds, "EVENTO", QStringLiteral("GRATIFICACAO"));
         },
         "EVENTOS", "EVENTO", "IDEVENTO", QStringLiteral("Campo Código com preenchimento obrigatório!"), "PRIORIDADE",
         [](DataSet& ds) { poe(ds, "IDEVENTO", QStringLiteral("100")); }, kConfusas},
    };
    return r;
}


protected:
protected:
    // The main connection drops, as when the server goes away under the form.
    static void derrubaConexaoPrincipal() {
        exec(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
    }
};

TEST_P(SalvarRegistros, ARefusedSaveTellsItsTrueCauseWritesNothingAndKeepsTheRecordInEditing) {
    const Registro& r = registros()[std::get<0>(GetParam())];
    const Causa causa = std::get<1>(GetParam());
    if (causa == Causa::Duplicada && !r.duplica) GTEST_SKIP() << "the program numbers this key";
    if (causa == Causa::NumeroGrande && !r.campoNumero) GTEST_SKIP() << "no numeric field";

    std::unique_ptr<QDialog> f(r.cria());
    f->show();
    click(f.get(), r.novo);
    DataSet& ds = r.dados(f.get());
    ASSERT_TRUE(ds.isEditing());
    // A key left empty is never typed: clearing a typed one would fill it with zeros.
    naoDigitado = causa == Causa::ObrigatorioVazio ? r.campoObrigatorio : nullptr;
    r.preenche(ds);
    naoDigitado = nullptr;
    const QStringList antes = rows(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(r.tabela)));

    QString esperada;
    const QString caracteres = QStringLiteral("Łódź");
    switch (causa) {
    case Causa::Duplicada:
        r.duplica(ds);
        esperada = r.mensagemDuplicada;
        break;
    case Causa::CaractereEstranho: poe(ds, r.campoTexto, caracteres); break;
    case Causa::ObrigatorioVazio:
        if (!ds.fieldByName(QString::fromLatin1(r.campoObrigatorio)).isNull())
            ds.fieldByName(QString::fromLatin1(r.campoObrigatorio)).clear();   // proposed by the form
        esperada = r.mensagemObrigatorio;
        break;
    case Causa::NumeroGrande: ds.fieldByName(QString::fromLatin1(r.campoNumero)).setAsInteger(1'000'000'000'000LL); break;
    case Causa::ConexaoPerdida: derrubaConexaoPrincipal(); break;
    }
    const QStringList depoisDaPreparacao = rows(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(r.tabela)));
    const QString valorTexto = ds.fieldByName(QString::fromLatin1(r.campoTexto)).asString();

    click(f.get(), "Botao_Salvar");

    ASSERT_EQ(dialogs_->shown.size(), 1) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();
    const QString mostrada = dialogs_->shown.front();
    switch (causa) {
    case Causa::CaractereEstranho:
    case Causa::NumeroGrande: {
        // The data layer's words, naming the field, after the form's caption.
        const char* campo = causa == Causa::NumeroGrande ? r.campoNumero : r.campoTexto;
        EXPECT_TRUE(mostrada.contains(QString::fromLatin1(campo))) << mostrada.toStdString();
        if (causa == Causa::CaractereEstranho) {
            EXPECT_TRUE(mostrada.contains(QStringLiteral("Ł"))) << mostrada.toStdString();
        }
        EXPECT_NE(mostrada, kConfusas);
        EXPECT_NE(mostrada, kJaExiste);
        break;
    }
    case Causa::ConexaoPerdida:
        EXPECT_EQ(dialogs_->last().icon, Dialogs::Icon::Error) << mostrada.toStdString();
        EXPECT_NE(mostrada, kConfusas);
        EXPECT_NE(mostrada, kJaExiste);
        EXPECT_NE(mostrada, r.mensagemObrigatorio);
        break;
    default: EXPECT_EQ(mostrada, esperada);
    }
    EXPECT_TRUE(ds.isEditing());
    EXPECT_EQ(ds.fieldByName(QString::fromLatin1(r.campoTexto)).asString(), valorTexto);
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(r.tabela))), depoisDaPreparacao);
    if (causa != Causa::Duplicada) {
        EXPECT_EQ(depoisDaPreparacao, antes);
    }
    // The form can still be left: cancel takes the record out of editing.
    if (causa != Causa::ConexaoPerdida) {
        click(f.get(), "Botao_Cancelar");
        EXPECT_FALSE(ds.isEditing());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formularios, SalvarRegistros,
    ::testing::Combine(::testing::Range<size_t>(0, 5),
                       ::testing::Values(Causa::Duplicada, Causa::CaractereEstranho, Causa::ObrigatorioVazio,
                                         Causa::NumeroGrande, Causa::ConexaoPerdida)),
    [](const ::testing::TestParamInfo<std::tuple<size_t, Causa>>& i) {
        return std::string(SalvarRegistros::registros()[std::get<0>(i.param)].nome) + "_" + nomeDa(std::get<1>(i.param));
    });

}  // namespace

namespace {

// Two clerks on two workstations: each form on an attachment of its own.
class DuasEstacoes : public EventosFixture {
protected:
    // The forms made after this call work on a second attachment; the
    // first one stays alive (and with the forms made before) until the test ends.
    void outraEstacao() {
        primeira_ = std::move(dmPrincipal->OrvelaConnection);
        dmPrincipal->OrvelaConnection = db_->attachAnother();
    }
    std::unique_ptr<db::Connection> primeira_;
};

TEST_F(DuasEstacoes, ASecondClerksChangeToTheSameFieldIsRefusedAndTheFirstOneKept) {
    exec(QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00001', 'BANCO DO BRASIL')"));
    auto a = std::make_unique<TFrm_Bancos>(nullptr);
    outraEstacao();
    auto b = std::make_unique<TFrm_Bancos>(nullptr);
    for (TFrm_Bancos* f : {a.get(), b.get()}) {
        f->show();
        click(f, "Botao_Alterar");
    }
    a->dados().fieldByName(QStringLiteral("BANCO")).setAsString(QStringLiteral("BANCO A"));
    b->dados().fieldByName(QStringLiteral("BANCO")).setAsString(QStringLiteral("BANCO B"));
    click(a.get(), "Botao_Salvar");
    ASSERT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();
    click(b.get(), "Botao_Salvar");

    EXPECT_EQ(dialogs_->shown, QStringList{ui::changedElsewhereMessage()});
    EXPECT_TRUE(b->dados().isEditing());
    EXPECT_EQ(b->dados().fieldByName(QStringLiteral("BANCO")).asString(), QStringLiteral("BANCO B"));
    EXPECT_EQ(rows(QStringLiteral("SELECT BANCO FROM BANCOS")), QStringList{QStringLiteral("BANCO A")});
}

TEST_F(DuasEstacoes, ChangesToDifferentFieldsOfOneRecordAreBothKept) {
    evento("300", "GRATIFICACAO", "P");
    auto a = std::make_unique<TFrm_Eventos>(nullptr);
    outraEstacao();
    auto b = std::make_unique<TFrm_Eventos>(nullptr);
    for (TFrm_Eventos* f : {a.get(), b.get()}) {
        f->module().openRecord(QStringLiteral("300"));
        f->show();
        click(f, "Botao_Alterar");
    }
    a->dados().fieldByName(QStringLiteral("EVENTO")).setAsString(QStringLiteral("GRATIFICACAO DE FUNCAO"));
    b->dados().fieldByName(QStringLiteral("PRIORIDADE")).setAsInteger(7);
    click(a.get(), "Botao_Salvar");
    click(b.get(), "Botao_Salvar");

    EXPECT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT EVENTO, PRIORIDADE FROM EVENTOS WHERE IDEVENTO = '300'")),
              QStringList{QStringLiteral("GRATIFICACAO DE FUNCAO|7")});
}

TEST_F(DuasEstacoes, ADeleteAfterAnotherStationsChangeIsRefusedAndTheRecordComesBack) {
    exec(QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00001', 'BANCO DO BRASIL')"));
    auto b = std::make_unique<TFrm_Bancos>(nullptr);
    b->show();
    exec(QStringLiteral("UPDATE BANCOS SET BANCO = 'OUTRO NOME' WHERE IDBANCO = '00001'"));
    dialogs_->answers = {true};
    click(b.get(), "Botao_Excluir");

    EXPECT_EQ(dialogs_->shown, (QStringList{QStringLiteral("Confirma a exclusão ?"), ui::changedElsewhereMessage()}));
    EXPECT_EQ(rows(QStringLiteral("SELECT BANCO FROM BANCOS")), QStringList{QStringLiteral("OUTRO NOME")});
    EXPECT_EQ(b->dados().recordCount(), 1);
}

// Both stations are offered the same agreement code; the second save takes
// the next free one instead of failing at the key again and again.
TEST_F(DuasEstacoes, ANumberTakenMeanwhileIsReplacedByTheNextOneInTheSameSave) {
    exec(QStringLiteral("DELETE FROM CONVENIOS"));
    auto a = std::make_unique<TFrm_Convenios>(nullptr);
    outraEstacao();
    auto b = std::make_unique<TFrm_Convenios>(nullptr);
    for (TFrm_Convenios* f : {a.get(), b.get()}) {
        f->show();
        click(f, "Botao_Incluir");
        ASSERT_EQ(f->cdsDados().fieldByName(QStringLiteral("COD_CONVENIO")).asString(), QStringLiteral("001"));
        SalvarRegistros::registros()[2].preenche(f->cdsDados());
    }
    b->cdsDados().fieldByName(QStringLiteral("CONVENIO")).setAsString(QStringLiteral("SEGUNDA ESTACAO"));
    click(a.get(), "Botao_Salvar");
    click(b.get(), "Botao_Salvar");

    EXPECT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(b->cdsDados().isEditing());
    EXPECT_EQ(b->cdsDados().fieldByName(QStringLiteral("COD_CONVENIO")).asString(), QStringLiteral("002"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COD_CONVENIO, CONVENIO FROM CONVENIOS ORDER BY 1")),
              (QStringList{QStringLiteral("001|FOLHA"), QStringLiteral("002|SEGUNDA ESTACAO")}));
}

}  // namespace

}  // namespace test_SalvarRegistros
