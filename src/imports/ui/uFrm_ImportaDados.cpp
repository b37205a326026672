/*
 * Runs a migration from an older database file as plan, question and write. The base form gets its
 * captions, colour and object names from the constructor and supplies the check box, label and
 * gauge that Executa uses. The check box decides whether the plan is limited to the system's own
 * events.
 */
#include "imports/ui/uFrm_ImportaDados.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <optional>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "imports/BancoAntigo.h"
#include "imports/MigraBancoAntigo.h"
#include "platform/ui/Dialogs.h"

TFrm_ImportaDados* Frm_ImportaDados = nullptr;

TFrm_ImportaDados::TFrm_ImportaDados(QWidget* owner)
    : FormularioMigracao(owner, {"Frm_ImportaDados", QStringLiteral("Importa Dados"), "CheckBox1",
                                 QStringLiteral("Só Eventos Automáticos"), QStringLiteral("E V E N T O S"),
                                 QColor(255, 0, 0), "Botao_Migrar", QStringLiteral("M I G R A R")}) {}

TFrm_ImportaDados::~TFrm_ImportaDados() {
    if (Frm_ImportaDados == this) Frm_ImportaDados = nullptr;
}

void TFrm_ImportaDados::Executa() {
    if (!SenhaConfere()) return;
    const TGlobal& g = Global();
    const bool soSistema = Caixa->isChecked();
    Gauge1->setValue(0);
    LImporta->setText(QStringLiteral("E V E N T O S"));

    // The older database is read for the dry run only, and closed before the question.
    std::optional<migracao::Plano> plano;
    // Just an unavailable source is handled here; other exceptions leave Executa. The catch
    // returns, so the optional holds a value wherever it is dereferenced below.
    try {
        plano = migracao::PlanejaMigracaoDoArquivo(
            dmPrincipal->ConectaAntigo, migracao::CaminhoNaPasta(g.PastaSistema, migracao::ArquivoBancoAntigo()),
            g.UsuarioBanco, g.SenhaBanco, ConexaoPrincipal(), soSistema, CodigosEventosSistema(g));
    } catch (const importacao::OrigemIndisponivel& e) {
        Avisa(migracao::MensagemOrigem(e, migracao::ArquivoBancoAntigo(), QStringLiteral("BancoAnterior")));
        return;
    }
    if (!importacao_ui::ConfirmaPlano(this, *plano)) return;
    // EscrevePlano returns false when the plan was not written, and the closing message is then
    // skipped.
    if (!importacao_ui::EscrevePlano(this, ConexaoPrincipal(), *plano, LImporta, Gauge1)) return;
    dialogs().info(this, g.TituloSistema, migracao::MensagemMigracaoConcluida());
}
