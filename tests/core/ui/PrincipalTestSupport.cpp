/*
 * Builds and takes down the ground that main-window tests run on. SetUp copies the template
 * database, moves the process into its folder, fills the globals and creates the data module; the
 * window itself is made at the first call of janela(). Fake forms report through static counters
 * and a static hook, so a test can inspect forms that are already destroyed. TearDown undoes this
 * shared state, since globals, catalog entries and the current folder outlive one test.
 */
#include "PrincipalTestSupport.h"

#include <sodium.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <stdexcept>

#include "core/NovoBanco.h"
#include "support/fixtures/Templates.h"
#include "support/fixtures/TestDatabase.h"
#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "core/ui/FormulariosNucleo.h"
#include "core/ui/uFrm_Principal.h"
#include "core/ui/uFrm_Senha.h"
#include "platform/ui/FormCatalog.h"

namespace principaltest {

QString hashBarato(const QString& senha) {
    // sodium_init gives 1 when the library is already initialised, so repeated calls pass and a
    // negative result alone is a failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium did not start");
    char out[crypto_pwhash_STRBYTES];
    const QByteArray p = senha.toUtf8();
    if (crypto_pwhash_str(out, p.constData(), p.size(), crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN) != 0)
        throw std::runtime_error("crypto_pwhash_str failed");
    // The hash is a null-terminated ASCII string, so the conversion stops at the terminator and
    // leaves out the unused rest of the buffer.
    return QString::fromLatin1(out);
}

namespace {

// A new database as the set-up makes it for this suite's first user (every
// menu right), with a password hash cheap to verify; built once and copied
// for every test.
QString modelo() {
    PrimeiroUsuario u;
    u.codigo = kPrimeiroCodigo;
    u.nome = kPrimeiroNome;
    u.cpf = kPrimeiroCPF;
    u.senha = kPrimeiraSenha;
    return fixtures::novoBancoTemplate(u, QStringLiteral("hash barato"), [](db::Connection& conn) {
        const QString hash = hashBarato(kPrimeiraSenha);
        // SENHA and CONFIRMA get the same hash, the pairing criaUsuario also keeps for the users
        // it adds.
        conn.execute(QStringLiteral("UPDATE USUARIOS SET SENHA = ?, CONFIRMA = ? WHERE IDUSUARIO = ?"),
                     {hash, hash, kPrimeiroCodigo});
    });
}

}  // namespace

int FormFalso::vivos = 0;
int FormFalso::criados = 0;
QStringList FormFalso::exibidos;
std::function<void(FormFalso&)> FormFalso::aoExibir;

FormFalso::FormFalso(QWidget* owner) : QDialog(owner) {
    ++vivos;
    ++criados;
    setWindowTitle(QStringLiteral("Falso"));
    auto* b = new QPushButton(QStringLiteral("Botao_AtivaDesativa"), this);
    b->setObjectName(QStringLiteral("Botao_AtivaDesativa"));
    // Hidden, yet a click() made from code still reaches the counter, because that call depends on
    // the button being enabled and not on its being visible.
    b->hide();
    connect(b, &QPushButton::clicked, this, [this] { ++ativaDesativa; });
    auto* gerar = new QPushButton(QStringLiteral("Gerar Arquivo"), this);
    gerar->setObjectName(QStringLiteral("Botao_Gerar"));
    for (const char* nome : {"Label23", "ED_NSA"}) {
        auto* w = new QWidget(this);
        w->setObjectName(QString::fromLatin1(nome));
    }
}

FormFalso::~FormFalso() { --vivos; }

// Call this when no FormFalso is alive: a form destroyed afterwards would take vivos below zero.
// Dropping aoExibir matters too, as it may hold references to locals of a test that has ended.
void FormFalso::zera() {
    vivos = 0;
    criados = 0;
    exibidos.clear();
    aoExibir = nullptr;
}

void FormFalso::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    exibidos << windowTitle();
    if (aoExibir) aoExibir(*this);
    // Closing waits for the event loop, so a modal loop is already running when accept() ends it;
    // accepting inside the show event would come too early. With the form as context, the timer is
    // dropped if the form is deleted first.
    QTimer::singleShot(0, this, &QDialog::accept);
}

Fixture::Fixture() = default;
Fixture::~Fixture() = default;

void Fixture::SetUp() {
    // The database comes first because pasta() and banco() read from it.
    banco_ = std::make_unique<fixtures::TestDatabase>(modelo());

    antes_ = QDir::currentPath();
    QDir::setCurrent(pasta());   // the start-up folder

    ReiniciaGlobal();
    TGlobal& g = Global();
    g.PastaSistema = pasta();
    g.TituloSistema = kTitulo;
    g.NomeOrgao = kOrgao;
    g.CNPJOrgao = kCNPJ;
    g.CodigoUAPadrao = kUA;
    g.CodigoOrgao = QStringLiteral("01");
    g.ListaCompetencias = QStringList{QStringLiteral("13/2018"), QStringLiteral("01/2019"), QStringLiteral("02/2019")};

    FormFalso::zera();
    RegistraFormulariosNucleo();
    dmPrincipal = new TdmPrincipal;
}

void Fixture::TearDown() {
    // The window goes before the data module and the globals it was created with, and the global
    // pointer is cleared so that it does not dangle.
    janela_.reset();
    Frm_Principal = nullptr;
    for (const QString& c : falsos_) ui::unregisterForm(c);
    delete dmPrincipal;
    dmPrincipal = nullptr;
    // The pointer is null if SetUp failed before making the database, as TearDown still runs then.
    if (banco_) banco_->disconnect();
    FormFalso::zera();
    ReiniciaGlobal();
    // The process leaves the test folder here, before banco_ is destroyed along with the fixture.
    QDir::setCurrent(antes_);
}

void Fixture::criaUsuario(const QString& codigo, const QString& nome, const QString& senhaArmazenada,
                          const QString& nivel, const QStringList& titulos) {
    banco().execute(QStringLiteral("INSERT INTO USUARIOS (IDUSUARIO, USUARIO, CPF, SENHA, CONFIRMA, NIVEL)"
                                   " VALUES (?, ?, ?, ?, ?, ?)"),
                    {codigo, nome, QStringLiteral("987.654.321-00"), senhaArmazenada, senhaArmazenada, nivel});
    int acesso = 0;
    // Rights are numbered from 1 in list order: two captions give rows "1" and "2", and an empty
    // list writes none.
    for (const QString& t : titulos)
        banco().execute(QStringLiteral("INSERT INTO USUARIOS_ACESSOS (IDUSUARIO, ACESSO, TITULO) VALUES (?, ?, ?)"),
                        {codigo, QString::number(++acesso), t});
}

void Fixture::comoAposLogin() {
    TGlobal& g = Global();
    g.SenhaSolicitada = true;
    g.LiberacaoAplicada = true;
    g.MesFolha = QStringLiteral("03");
    g.AnoFolha = QStringLiteral("2019");
    g.NivelUsuario = QStringLiteral("AVANÇADO");
}

void Fixture::registraFalso(const QString& classe) {
    ui::registerForm(classe, [](QWidget* owner) -> QDialog* { return new FormFalso(owner); });
    // Remembered so that TearDown can take the name out of the catalog, which is shared between
    // tests.
    falsos_ << classe;
}

TFrm_Principal& Fixture::janela() {
    // Made on first use, so a test can change globals or rows beforehand; later calls return the
    // same window.
    if (!janela_) {
        janela_ = std::make_unique<TFrm_Principal>();
        Frm_Principal = janela_.get();
        // Records the exit status in encerrado instead of ending the test process.
        janela_->Encerra = [this](int codigo) { encerrado = codigo; };
    }
    return *janela_;
}

}  // namespace principaltest
