// The organisation: one row only, a new one prefilled from the profile, and
// the logo stored byte for byte when it is a JPEG that decodes, refused
// otherwise, and discarded by "&Cancelar".
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QTabWidget>
#include <QTemporaryDir>

#include "core/uGlobal.h"
#include "registries/CadastrosFixture.h"
#include "registries/udmOrgaos.h"
#include "registries/ui/uFrm_Orgaos.h"

namespace test_Orgaos {

namespace {

// Encodes a small plain picture in memory. If Qt has no writer for the format, save() fails and
// the result is empty, which would make the "accepted" cases fail.
QByteArray imagem(const char* formato) {
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, formato);
    return bytes;
}

// Each test starts with no organisation and a fixed profile. The profile is global and one test
// changes its CNPJ, so SetUp sets it again every time.
class Orgaos : public CadastrosFixture {
protected:
    void SetUp() override {
        CadastrosFixture::SetUp();
        exec(QStringLiteral("DELETE FROM ORGAO"));
        Global().CNPJOrgao = QStringLiteral("12.345.678/0001-90");
        Global().NomeOrgao = QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO");
        // Points the system folder at the temporary directory, which is removed together with the
        // fixture.
        Global().PastaSistema = dir_.path();
    }
    // Writes the bytes under the given name and returns the full path. The QFile closes when the
    // function ends, so the caller finds the file complete.
    QString arquivo(const char* nome, const QByteArray& bytes) {
        const QString p = dir_.filePath(QString::fromLatin1(nome));
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return p;
    }
    // Reads the logo from the database in a transaction of its own, not from the form's dataset,
    // so it shows what was really stored.
    static QByteArray logoGravado() {
        db::Transaction t(db_->connection());
        db::Statement s(t, QStringLiteral("SELECT B_LOGO FROM ORGAO"));
        s.execute();
        // A missing row gives a text that is not empty, so a test expecting "no logo" fails if the
        // row itself has gone.
        if (!s.next()) return QByteArray("<no row>");
        // Columns are counted from 1. A null logo is not a Blob and comes back as empty bytes.
        const db::Value v = s.value(1);
        const auto* b = std::get_if<db::Blob>(&v);
        return b ? b->bytes : QByteArray();
    }
    QTemporaryDir dir_;
};

TEST(Logo, OnlyAJPEGThatDecodesIsAccepted) {
    // The first 20 bytes keep the JPEG signature but not the picture, so a check of the signature
    // alone would wrongly accept them.
    QByteArray truncado = imagem("JPG");
    truncado.truncate(20);
    const struct {
        const char* nome;
        QByteArray bytes;
        bool aceito;
    } casos[] = {{"jpeg", imagem("JPG"), true}, {"png", imagem("PNG"), false}, {"texto", QByteArray("nao e imagem"), false},
                 {"vazio", QByteArray(), false}, {"jpegCortado", truncado, false}};
    for (const auto& c : casos) EXPECT_EQ(LogoJPEGValido(c.bytes), c.aceito) << c.nome;
}

TEST_F(Orgaos, ANewRowIsPrefilledAndASecondIsRefused) {
    TFrm_Orgaos f(nullptr);
    f.show();
    // There is no row yet, so there is nothing to alter.
    EXPECT_FALSE(child<QPushButton>(&f, "Botao_Alterar")->isEnabled());
    click(&f, "Botao_Novo");
    EXPECT_EQ(f.dados().state(), dataset::State::Insert);
    EXPECT_EQ(f.dados().fieldByName(QStringLiteral("IDORGAO")).asString(), QStringLiteral("12.345.678/0001-90"));
    EXPECT_EQ(child<QLineEdit>(&f, "C1")->text(), QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO"));
    // Emits the signal that Qt sends when a user picks an item; setCurrentIndex() alone would not
    // send it.
    child<QComboBox>(&f, "C15")->activated(1);
    click(&f, "Botao_Salvar");
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT IDORGAO, ORGAO, CODIGO_CNAE, DIGITADO FROM ORGAO")),
              QStringList{QStringLiteral("12.345.678/0001-90|PREFEITURA MUNICIPAL DE EXEMPLO|9700500|") + stamp()});

    // Another row of any key forbids a new one, also when the profile names another CNPJ.
    for (const char* cnpj : {"12.345.678/0001-90", "98.765.432/0001-10"}) {
        // The profile is changed before the form is built. The second CNPJ matches no row, so a
        // check that looked only for the profile's own key would let it through.
        Global().CNPJOrgao = QString::fromLatin1(cnpj);
        TFrm_Orgaos g(nullptr);
        g.show();
        // Emptied on each pass so that the exact comparison below sees only this click's message.
        dialogs_->shown.clear();
        click(&g, "Botao_Novo");
        EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Atenção, Órgão já cadastrado!")}) << cnpj;
        // The refusal comes before any record is opened, so the form is still browsing.
        EXPECT_EQ(g.dados().state(), dataset::State::Browse);
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM ORGAO")), QStringList{QStringLiteral("1")});
}

TEST_F(Orgaos, TheLogoIsStoredByteForByteOnlyWithTheSave) {
    exec(QStringLiteral("INSERT INTO ORGAO (IDORGAO, ORGAO) VALUES ('12.345.678/0001-90', 'PREFEITURA')"));
    const QByteArray jpeg = imagem("JPG");
    const QString caminho = arquivo("logo.jpg", jpeg);
    TFrm_Orgaos f(nullptr);
    f.show();
    auto* tabs = child<QTabWidget>(&f, "PageControl1");
    tabs->setCurrentWidget(child<QWidget>(&f, "TabSheet1"));
    EXPECT_FALSE(child<QPushButton>(&f, "Botao_Inserir_Foto")->isEnabled());
    // The button is disabled and a click on it would do nothing, so the handler is called directly
    // to reach its own refusal.
    f.Botao_Inserir_FotoClick();
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Primeiro clique em Alterar !")});

    // Chosen, then cancelled: the row keeps no logo.
    tabs->setCurrentIndex(0);
    click(&f, "Botao_Alterar");
    tabs->setCurrentWidget(child<QWidget>(&f, "TabSheet1"));
    EXPECT_TRUE(child<QPushButton>(&f, "Botao_Inserir_Foto")->isEnabled());
    dialogs_->files = {caminho};
    click(&f, "Botao_Inserir_Foto");
    // The chosen bytes are in the record being edited but not yet in the table.
    EXPECT_EQ(f.dados().fieldByName(QStringLiteral("B_LOGO")).asBytes(), jpeg);
    tabs->setCurrentIndex(0);
    click(&f, "Botao_Cancelar");
    // Empty means that the row is there with a null logo, since a lost row would give "<no row>".
    EXPECT_TRUE(logoGravado().isEmpty());

    // Chosen and saved: the file's own bytes.
    click(&f, "Botao_Alterar");
    tabs->setCurrentWidget(child<QWidget>(&f, "TabSheet1"));
    // The file is supplied again for the second choice.
    dialogs_->files = {caminho};
    click(&f, "Botao_Inserir_Foto");
    tabs->setCurrentIndex(0);
    click(&f, "Botao_Salvar");
    EXPECT_EQ(logoGravado(), jpeg);
    // The list was never cleared, so it covers the whole test: one refusal and two file dialogs,
    // with no message from the cancel or the save.
    EXPECT_EQ(dialogs_->shown, (QStringList{QStringLiteral("Primeiro clique em Alterar !"), QStringLiteral("Escolha Foto"),
                                            QStringLiteral("Escolha Foto")}));
}

TEST_F(Orgaos, AFileThatIsNoJPEGIsRefusedAndTheStoredLogoKept) {
    const QByteArray jpeg = imagem("JPG");
    // The logo is bound as a parameter because raw bytes cannot be written into the SQL text.
    exec(QStringLiteral("INSERT INTO ORGAO (IDORGAO, ORGAO, B_LOGO) VALUES ('12.345.678/0001-90', 'PREFEITURA', ?)"),
         {db::Value{db::Blob{jpeg}}});
    TFrm_Orgaos f(nullptr);
    f.show();
    click(&f, "Botao_Alterar");
    // The second file has a .jpg name but not JPEG content, so the refusal must rest on the bytes
    // and not on the extension.
    for (const auto& [nome, bytes] : {std::pair{"logo.png", imagem("PNG")}, std::pair{"falso.jpg", QByteArray("GIF89a...")}}) {
        dialogs_->shown.clear();
        dialogs_->files = {arquivo(nome, bytes)};
        f.Botao_Inserir_FotoClick();
        // ASSERT and not EXPECT, because the next line reads shown[1] and would run past the end
        // of a shorter list.
        ASSERT_EQ(dialogs_->shown.size(), 2) << nome;   // the file dialog, then the refusal
        EXPECT_TRUE(dialogs_->shown[1].contains(QStringLiteral("JPEG"))) << dialogs_->shown[1].toStdString();
        // The refused bytes must not reach the record either, or the save at the end would store
        // them.
        EXPECT_EQ(f.dados().fieldByName(QStringLiteral("B_LOGO")).asBytes(), jpeg) << nome;
    }
    dialogs_->files = {QString()};   // the dialog cancelled
    f.Botao_Inserir_FotoClick();
    // The save follows two refusals and a cancelled dialog in the same edit, and the first logo
    // must survive all three.
    click(&f, "Botao_Salvar");
    EXPECT_EQ(logoGravado(), jpeg);
}

}  // namespace

}  // namespace test_Orgaos
