#include "PrincipalTestSupport.h"

#include <sodium.h>

#include <QAbstractButton>
#include <QFile>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <stdexcept>

#include "core/Acesso.h"
#include "support/fixtures/FolhaDatabase.h"
#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "core/ui/FormulariosNucleo.h"
#include "core/ui/uFrm_Principal.h"
#include "core/ui/uFrm_Senha.h"
#include "platform/ui/FormCatalog.h"

namespace principaltest {

QString hashBarato(const QString& senha) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium did not start");
    char out[crypto_pwhash_STRBYTES];
    const QByteArray p = senha.toUtf8();
    if (crypto_pwhash_str(out, p.constData(), p.size(), crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN) != 0)
        throw std::runtime_error("crypto_pwhash_str failed");
    return QString::fromLatin1(out);
}

namespace {

db::ConnectParams parametros(const QString& arquivo) { return fixtures::parametrosTeste(arquivo); }

// The shared full-schema template, with this suite's first user (name, CPF,
// password) and every menu right; made once per process and copied for every test.
QString modelo() {
    static QTemporaryDir dir;
    static QString arquivo;
    if (arquivo.isEmpty()) {
        const QString f = dir.filePath(QStringLiteral("TESSEL.FDB"));
        if (!QFile::copy(fixtures::templatePath(), f)) throw std::runtime_error("cannot copy the fixture template");
        QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
        auto conn = db::Connection::attach(parametros(f));
        const QString hash = hashBarato(kPrimeiraSenha);
        conn->execute(QStringLiteral("UPDATE USUARIOS SET USUARIO = ?, CPF = ?, SENHA = ?, CONFIRMA = ? WHERE IDUSUARIO = ?"),
                      {kPrimeiroNome, kPrimeiroCPF, hash, hash, kPrimeiroCodigo});
        acesso::ConcedeTodosDireitos(*conn, kPrimeiroCodigo);
        conn.reset();
        arquivo = f;
    }
    return arquivo;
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
    QTimer::singleShot(0, this, &QDialog::accept);
}

void Fixture::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    const QString arquivo = dir_.filePath(QStringLiteral("TESSEL.FDB"));
    ASSERT_TRUE(QFile::copy(modelo(), arquivo));
    QFile(arquivo).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    conn_ = db::Connection::attach(parametros(arquivo));

    antes_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());   // the start-up folder

    ReiniciaGlobal();
    TGlobal& g = Global();
    g.PastaSistema = dir_.path();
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
    janela_.reset();
    Frm_Principal = nullptr;
    for (const QString& c : falsos_) ui::unregisterForm(c);
    delete dmPrincipal;
    dmPrincipal = nullptr;
    conn_.reset();
    FormFalso::zera();
    ReiniciaGlobal();
    QDir::setCurrent(antes_);
}

void Fixture::criaUsuario(const QString& codigo, const QString& nome, const QString& senhaArmazenada,
                          const QString& nivel, const QStringList& titulos) {
    conn_->execute(QStringLiteral("INSERT INTO USUARIOS (IDUSUARIO, USUARIO, CPF, SENHA, CONFIRMA, NIVEL)"
                                  " VALUES (?, ?, ?, ?, ?, ?)"),
                   {codigo, nome, QStringLiteral("987.654.321-00"), senhaArmazenada, senhaArmazenada, nivel});
    int acesso = 0;
    for (const QString& t : titulos)
        conn_->execute(QStringLiteral("INSERT INTO USUARIOS_ACESSOS (IDUSUARIO, ACESSO, TITULO) VALUES (?, ?, ?)"),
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
    falsos_ << classe;
}

TFrm_Principal& Fixture::janela() {
    if (!janela_) {
        janela_ = std::make_unique<TFrm_Principal>();
        Frm_Principal = janela_.get();
        janela_->Encerra = [this](int codigo) { encerrado = codigo; };
    }
    return *janela_;
}

}  // namespace principaltest
