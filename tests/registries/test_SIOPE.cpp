// The three SIOPE registries: each saves a new row under its own numbering and
// finds it again through its search; the two category registries refuse to
// delete a code that employees carry, the places of work never look.
#include <functional>
#include <memory>

#include "core/uGlobal.h"
#include "platform/ui/DBGrid.h"
#include "registries/RegistroNovoFixture.h"
#include "registries/ui/uFrm_CategoriaCodigo.h"
#include "registries/ui/uFrm_CategoriaTipo.h"
#include "registries/ui/uFrm_SIOPE_LocalExercicio.h"

namespace test_SIOPE {

namespace {

struct Siope {
    const char* nome;
    std::function<ui::RegistryForm*()> cria;
    const char* titulo;
    const char* consulta;      // the stored rows
    const char* rotulo;        // the label of C1J
    const char* cabecalho;     // the second column's title in the search grid
    int largura;               // and its width
    const char* servidores;    // the column of SERVIDORES that carries the code
    db::Value codigo;          // the code the employees carry
    const char* aoExcluir;     // the box of "&Excluir" while one employee carries the code
    bool apaga;                // the row goes all the same (answered Yes)
};

const Siope registros[] = {
    {"CategoriaTipo", [] { return new TFrm_CategoriaTipo(nullptr); }, "Tipo de Categoria - SIOPE",
     "SELECT I_TIPO, TIPO, DIGITADO FROM CATEGORIATIPO", "Tipo", "Tipo", 500, "I_TIPOCATEGORIA", qint64(2),
     "Atenção, procedimento cancelado!\rExiste 1 registro vinculado a este cadastro.", false},
    {"CategoriaCodigo", [] { return new TFrm_CategoriaCodigo(nullptr); }, "Categoria - SIOPE",
     "SELECT I_CODIGO, CATEGORIA, DIGITADO FROM CATEGORIACODIGO", "Categoria", "Categoria", 500, "I_CODIGOCATEGORIA",
     qint64(2), "Atenção, procedimento cancelado!\rExiste 1 registro vinculado a este cadastro.", false},
    {"LocalExercicio", [] { return new TFrm_SIOPE_LocalExercicio(nullptr); }, "SIOPE - Local Exercício",
     "SELECT CODIGO, DESCRICAO, DIGITADO FROM SIOPE_LOCALEXERCICIO", "Descrição", "Descrição", 400, "SIOPE_CODIGOLOCAL",
     QStringLiteral("00000002"), "Confirma a exclusão ?", true},
};

class SIOPE : public RegistroNovoFixture, public ::testing::WithParamInterface<Siope> {};

TEST_P(SIOPE, SavesTwoRowsAndFindsTheSecond) {
    const Siope& s = GetParam();
    std::unique_ptr<ui::RegistryForm> f(s.cria());
    f->show();
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8(s.titulo));
    EXPECT_EQ(child<QLabel>(f.get(), "Rotulo1")->text(), QString::fromUtf8(s.rotulo));
    for (const QString& nome : {QStringLiteral("primeiro"), QStringLiteral("educação")}) {
        click(f.get(), "Botao_Novo");
        digita(child<QLineEdit>(f.get(), "C1J"), nome);
        click(f.get(), "Botao_Salvar");
    }
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();
    const bool textual = s.codigo.index() == 3;
    const QString um = textual ? QStringLiteral("00000001") : QStringLiteral("1");
    const QString dois = textual ? QStringLiteral("00000002") : QStringLiteral("2");
    EXPECT_EQ(rows(QString::fromLatin1(s.consulta) + QStringLiteral(" ORDER BY 1")),
              (QStringList{um + QStringLiteral("|PRIMEIRO|") + stamp(), dois + QStringLiteral("|EDUCAÇÃO|") + stamp()}));

    abrePesquisa(*f);
    auto* grade = child<ui::DBGrid>(f.get(), "DBGrid1");
    EXPECT_EQ(grade->columnTitle(0), QStringLiteral("Código"));
    EXPECT_EQ(grade->columnTitle(1), QString::fromUtf8(s.cabecalho));
    EXPECT_EQ(grade->columnWidth(0), 100);
    EXPECT_EQ(grade->columnWidth(1), s.largura);
    procura(*f, 1, QStringLiteral("EDU"));
    f->simpleSearch()->choose();
    EXPECT_EQ(f->dados().field(0).asString(), dois);
    EXPECT_EQ(texto(f.get(), "C1J"), QStringLiteral("EDUCAÇÃO"));

    // One employee carries the second code.
    servidores(1, s.servidores, s.codigo);
    if (s.apaga) dialogs_->answers = {true};
    click(f.get(), "Botao_Excluir");
    EXPECT_EQ(dialogs_->shown, QStringList{QString::fromUtf8(s.aoExcluir)});
    EXPECT_EQ(rows(QString::fromLatin1(s.consulta)).size(), s.apaga ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Registros, SIOPE, ::testing::ValuesIn(registros),
                         [](const auto& i) { return std::string(i.param.nome); });

}  // namespace

}  // namespace test_SIOPE
