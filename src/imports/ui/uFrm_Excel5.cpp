/*
 * Rebuilds registry data from a staging table in three stages: check the password, plan, write.
 * Planeja looks at the table and yields a plan, which may be empty or carry a refusal. The clerk
 * confirms the plan's text, and Grava then carries it out while moving the gauge. The same
 * connection and context serve both planning and writing, so the two work for the same month, year
 * and unit.
 */
#include "imports/ui/uFrm_Excel5.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Guardas.h"
#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "imports/CargaTemporaria.h"
#include "imports/ui/FormularioProcedimento.h"
#include "payroll/ui/ProcedimentosUi.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormOpener.h"
#include "registries/ContextoGlobalCadastros.h"

using namespace procedimentos_ui;

TFrm_Excel5* Frm_Excel5 = nullptr;

TFrm_Excel5::TFrm_Excel5(QWidget* owner) : QDialog(owner) {
    QVBoxLayout* layout = importacao_ui::Moldura(this, "Frm_Excel5", QStringLiteral("S E R V I D O R E S"));
    Senha = importacao_ui::LinhaSenha(this, layout);
    Gauge1 = gauge(this, QColor(0, 0, 255));
    layout->addWidget(Gauge1);
    Botao_Gerar = botao(this, "Botao_Gerar", QStringLiteral("&Transfere para o Banco de Dados  "));
    Botao_Fechar = botao(this, "Botao_Fechar", QStringLiteral("&Fechar"));
    importacao_ui::LinhaBotoes(layout, Botao_Gerar, Botao_Fechar);
    resize(460, 150);

    connect(Botao_Gerar, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_GerarClick(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
}

TFrm_Excel5::~TFrm_Excel5() {
    // Leaves the global alone when it points to another instance of the form.
    if (Frm_Excel5 == this) Frm_Excel5 = nullptr;
}

void TFrm_Excel5::Botao_GerarClick() {
    const TGlobal& g = Global();
    BotoesOcupados ocupados{Botao_Gerar, Botao_Fechar};
    // Each warning also empties the gauge, so a run that stopped halfway doesn't leave a partly
    // filled bar behind the message.
    const auto avisa = [this, &g](const QString& texto) {
        Gauge1->setValue(0);
        dialogs().info(this, g.TituloSistema, texto, Dialogs::Icon::Warning);
    };
    // Tested before the connection is fetched or the plan made, so a wrong password does no
    // database work here.
    if (!ConfereSenhaSupervisor(Senha->text())) {
        avisa(QStringLiteral("Atenção, procedimento cancelado! Senha não confere."));
        return;
    }
    // A run that succeeded leaves the gauge where it stopped, so a new run has to empty it first.
    Gauge1->setValue(0);
    db::Connection& conn = ConexaoPrincipal();
    // The rebuilt centres take the unit a new centre of the registry takes.
    const cadastros::ContextoCadastros unidade = cadastros::ContextoDoGlobal();
    const carga_temporaria::Contexto contexto{g.MesFolha, g.AnoFolha, g.DecimoAniversario, unidade.codigoUAPadrao,
                                              unidade.cnpjOrgao};
    const carga_temporaria::Plano plano = carga_temporaria::Planeja(conn, contexto);
    // An empty table has its own message and is tested first; a refusal is looked at just for a
    // table with rows.
    if (plano.vazia) {
        avisa(carga_temporaria::MensagemTabelaVazia());
        return;
    }
    if (!plano.recusa.isEmpty()) {
        avisa(plano.recusa);
        return;
    }
    if (!dialogs().confirm(this, g.TituloSistema, plano.confirmacao(contexto), false)) return;
    // The maximum is kept at 1 or more, because a QProgressBar with minimum and maximum both 0
    // turns into a busy indicator. A total of 0 thus gives the range 0 to 1.
    const carga_temporaria::Resultado r = carga_temporaria::Grava(conn, plano, contexto, [this](int feitos, int total) {
        Gauge1->setMaximum(std::max(1, total));
        Gauge1->setValue(feitos);
    });
    if (r.desfecho != carga_temporaria::Desfecho::Concluido) {
        avisa(r.mensagem);
        return;
    }
    // A clean run ends without a message (the clerk has read the plan), unless
    // it kept codes in use, which may differ from those the plan named.
    const QString final = carga_temporaria::MensagemFinal(r);
    if (!final.isEmpty()) dialogs().info(this, g.TituloSistema, final);
}
