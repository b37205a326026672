/*
 * Brings financial rows from a customer's database into the main one. The source is opened just
 * long enough to build a plan in memory, the clerk confirms that plan, and Grava writes it to the
 * main connection while the gauge moves. The label shows the form's title at rest and the running
 * step during the write, so each way out after the write has to put the title back.
 */
#include "imports/ui/uFrm_Migrando_2.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "core/Guardas.h"
#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "imports/BancoAntigo.h"
#include "imports/FinanceiroCliente.h"
#include "imports/Migracao.h"
#include "imports/ui/FormularioProcedimento.h"
#include "payroll/ui/ProcedimentosUi.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormOpener.h"

using namespace procedimentos_ui;

TFrm_Migrando_2* Frm_Migrando_2 = nullptr;

namespace {

// Serves as the window title and as the resting text of LImporta, which BitBtn1Click restores
// after a run.
const QString kTitulo = QStringLiteral("Migrando dados de outro Banco de Dados");

}  // namespace

TFrm_Migrando_2::TFrm_Migrando_2(QWidget* owner) : QDialog(owner) {
    QVBoxLayout* layout = importacao_ui::Moldura(this, "Frm_Migrando_2", kTitulo);
    LImporta = rotulo(this, "LImporta", kTitulo);
    QFont negrito = LImporta->font();
    negrito.setBold(true);
    LImporta->setFont(negrito);
    layout->addWidget(LImporta);
    Senha = importacao_ui::LinhaSenha(this, layout);
    Gauge1 = gauge(this, ui::red());
    layout->addWidget(Gauge1);
    BitBtn1 = botao(this, "BitBtn1", QStringLiteral("M I G R A R"));
    Botao_Fechar = botao(this, "Botao_Fechar", QStringLiteral("Fechar     "));
    importacao_ui::LinhaBotoes(layout, BitBtn1, Botao_Fechar);
    resize(460, 180);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { BitBtn1Click(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
}

TFrm_Migrando_2::~TFrm_Migrando_2() {
    // Another instance may own the global by now, in which case it stays as it is.
    if (Frm_Migrando_2 == this) Frm_Migrando_2 = nullptr;
}

void TFrm_Migrando_2::BitBtn1Click() {
    const TGlobal& g = Global();
    // Covers the password check and the question as well as the write, since it lives until the
    // handler returns.
    BotoesOcupados ocupados{BitBtn1, Botao_Fechar};
    const auto avisa = [this, &g](const QString& texto) {
        dialogs().info(this, g.TituloSistema, texto, Dialogs::Icon::Warning);
    };
    if (!ConfereSenhaSupervisor(Senha->text())) {
        avisa(QStringLiteral("Atenção, procedimento cancelado! Senha não confere."));
        return;
    }
    Gauge1->setValue(0);

    // The source is read whole into the plan and closed before the clerk answers.
    financeiro_cliente::Plano plano;
    // The session is local to this block while the plan is declared outside it. Leaving the block
    // destroys the session, so the plan must not depend on the source connection afterwards.
    try {
        importacao::SessaoOrigem origem(dmPrincipal->ConectaAntigo, migracao::CaminhoNaPasta(g.PastaSistema, g.BancoCliente),
                                        g.UsuarioBanco, g.SenhaBanco);
        plano = financeiro_cliente::Planeja(origem.conexao(), ConexaoPrincipal());
    } catch (const importacao::OrigemIndisponivel& e) {
        avisa(financeiro_cliente::MensagemOrigem(e, g.BancoCliente));
        return;
    }
    // Declining ends the run before the label changes and with the gauge still at 0, so nothing
    // has to be restored.
    if (!dialogs().confirm(this, g.TituloSistema, plano.confirmacao(), false)) return;

    LImporta->setText(QStringLiteral("M I G R A N D O - E V E N T O S"));
    // The first number passed to the callback is ignored; the gauge follows the rows done and
    // their total. A total of 0 is raised to 1, since a range of 0 to 0 would make the bar a busy
    // indicator.
    const carga::ResultadoPlano r =
        financeiro_cliente::Grava(ConexaoPrincipal(), plano, [this](int, int feitos, int total) {
            Gauge1->setMaximum(std::max(1, total));
            Gauge1->setValue(feitos);
        });
    // A failed write resets both label and gauge before the warning appears, leaving the form
    // ready for another try.
    if (!r.ok) {
        LImporta->setText(kTitulo);
        Gauge1->setValue(0);
        avisa(r.mensagem());
        return;
    }
    dialogs().info(this, g.TituloSistema, QStringLiteral("Importação concluida!"));
    LImporta->setText(kTitulo);
}
