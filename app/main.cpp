// Program entry: the global state first (it reads clientes.ini and the
// organisation profile before any window or connection exists), then the
// application, the form catalog, the main data module and the main window.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>

#include "core/Alocador.h"
#include "core/AmbienteCadastros.h"
#include "core/PastaBloqueio.h"
#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "core/ui/FormulariosNucleo.h"
#include "core/ui/uFrm_Principal.h"
#include "employees/ui/RegistraFormularios.h"
#include "exchange/ui/RegistraFormularios.h"
#include "imports/ui/RegistraFormularios.h"
#include "registries/ui/RegistraFormularios.h"
#include "reports/forms/ui/AbreRelatorio.h"
#include "reports/forms/ui/RegistraEventuais.h"
#include "reports/selection/ui/RegistraSelecao.h"
#include "reports/forms/ui/AbreRelatoriosServidor.h"
#include "rules/ui/RegistraFormularios.h"
#include "payroll/GanchosDaFolha.h"
#include "payroll/ui/RegistraFormularios.h"
#include "bank/ui/uFrm_Remessa.h"
#include "statutory/ui/RegistraFormularios.h"
#include "exports/ui/RegistraFormularios.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Idioma.h"

namespace {

// The profiles are installation data shipped beside the program.
QString arquivoPerfis(const char* argv0) {
    QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (exe.isEmpty()) exe = QFileInfo(QFile::decodeName(argv0)).absoluteFilePath();
    return QFileInfo(exe).dir().filePath(QStringLiteral("perfis.ini"));
}

}  // namespace

int main(int argc, char** argv) {
    AjustaAlocador();
    // Before anything asks Qt for a locale: the file dialogs' dates and sizes follow the system one.
    ui::fixaLocalDoSistema();
    // Before the engine is first reached: /tmp/firebird may belong to a server or another user.
    const ResultadoPastaBloqueio bloqueio = PreparaPastaBloqueio();
    const ResultadoInicializacao inicio = InicializaGlobal(arquivoPerfis(argv[0]));

    QApplication app(argc, argv);
    // The application's title; not its display name, which Qt would append to every window caption.
    QApplication::setApplicationName(QStringLiteral("Orvela Folha de Pagamento"));
    // Qt's own dialogs, buttons, dates and clock in Portuguese, as the clerk reads them.
    ui::instalaIdiomaPortugues();

    if (!bloqueio.ok) {
        dialogs().info(nullptr, QStringLiteral("Orvela Folha de Pagamento"), bloqueio.mensagem, Dialogs::Icon::Error);
        return 1;
    }
    if (!inicio.ok) {
        dialogs().info(nullptr, QStringLiteral("Orvela Folha de Pagamento"), inicio.mensagem, Dialogs::Icon::Error);
        return 1;
    }

    InstalaAmbienteCadastros();
    // The menu enables only the items whose forms are in the catalog.
    RegistraFormulariosNucleo();
    RegistraFormulariosCadastros();
    RegistraFormulariosRegras();
    RegistraFormulariosServidores();
    relatorios::RegistraRelatorios();
    relatorios::RegistraRelatoriosMensais();
    relatorios::RegistraRelatoriosServidor();
    relatorios::RegistraRelatoriosEventuais();
    RegistraFormulariosFolha();
    RegistraFormulariosRemessa();
    RegistraFormulariosTransmissoes();
    RegistraFormulariosExportacoes();
    RegistraFormulariosIntercambio();
    RegistraFormulariosImportacao();
    // What the payroll lends the registries: the closing's refusal, the employee form's calculation.
    folha::RegistraGanchosDaFolha();

    dmPrincipal = new TdmPrincipal;
    Frm_Principal = new TFrm_Principal;
    int r = 1;
    if (!Frm_Principal->ConexaoFalhou()) {
        // Without a window manager (a bare X server) maximising does nothing; start at the screen's size.
        if (QScreen* tela = QGuiApplication::primaryScreen()) Frm_Principal->setGeometry(tela->availableGeometry());
        // The first activation shows the login; cancelling it ends the loop.
        Frm_Principal->showMaximized();
        r = QApplication::exec();
    }
    delete Frm_Principal;
    Frm_Principal = nullptr;
    delete dmPrincipal;
    dmPrincipal = nullptr;
    return r;
}
