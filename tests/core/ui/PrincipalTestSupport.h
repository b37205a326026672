#pragma once
// The ground the main-window tests stand on: a complete new database in a
// start-up folder of its own (copied from one built once per run), the
// program's globals as a start-up would leave them, the main data module, and
// fake forms registered in the form catalog under the class names the menu opens.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "platform/db/Database.h"
#include "support/fixtures/TestDatabase.h"

class TFrm_Principal;

namespace principaltest {

inline const QString kTitulo = QStringLiteral("Orvela Folha de Pagamento - 2019");
inline const QString kOrgao = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ");
inline const QString kCNPJ = QStringLiteral("12.345.678/0001-90");
inline const QString kUA = QStringLiteral("0007");
// The first user of the database, granted every item as the set-up grants it.
inline const QString kPrimeiroCodigo = QStringLiteral("0001");
inline const QString kPrimeiroNome = QStringLiteral("JOSÉ DA CONCEIÇÃO");
inline const QString kPrimeiroCPF = QStringLiteral("123.456.789-09");
inline const QString kPrimeiraSenha = QStringLiteral("SENHA1");

// A password hash made with the cheapest limits.
QString hashBarato(const QString& senha);

// A form that records how it was prepared and closes as soon as it is shown.
class FormFalso : public QDialog {
    Q_OBJECT
public:
    explicit FormFalso(QWidget* owner);
    ~FormFalso() override;
    static int vivos;    // instances alive
    static int criados;  // instances made since the counters were reset
    static QStringList exibidos;   // caption of each form when it was shown
    // Extra check run at show time (reads the globals the handler set, etc.).
    static std::function<void(FormFalso&)> aoExibir;
    int ativaDesativa = 0;   // clicks of Botao_AtivaDesativa
    static void zera();

protected:
    void showEvent(QShowEvent* e) override;
};

class Fixture : public ::testing::Test {
protected:
    // Defined where the main window is whole: a test file that includes only
    // this header needs none of it.
    Fixture();
    ~Fixture() override;
    void SetUp() override;
    void TearDown() override;

    db::Connection& banco() { return banco_->connection(); }
    QString pasta() const { return banco_->folder(); }
    // A user with its rights (captions), none by default.
    void criaUsuario(const QString& codigo, const QString& nome, const QString& senhaArmazenada,
                     const QString& nivel, const QStringList& titulos = {});
    // Registers FormFalso under a class name, for this test only.
    void registraFalso(const QString& classe);
    // The state the login leaves (period 03/2019, level "AVANÇADO", rights applied),
    // for tests that do not go through it.
    void comoAposLogin();
    // The main window, made as the program makes it (connection opened by it).
    TFrm_Principal& janela();

    int encerrado = -1;   // exit status asked for by the window, -1 when none

private:
    std::unique_ptr<fixtures::TestDatabase> banco_;
    QString antes_;
    QStringList falsos_;
    std::unique_ptr<TFrm_Principal> janela_;
};

}  // namespace principaltest
