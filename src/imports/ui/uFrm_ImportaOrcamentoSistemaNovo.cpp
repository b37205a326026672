/*
 * Plans and writes a new organisation taken from another system's database, or just the emptying
 * when the box is ticked. The choice goes into the planner, so both cases share one path of
 * password, plan, question and write. The list of table labels drives the gauge: its size is the
 * maximum and a table's place in it is the step shown.
 */
#include "imports/ui/uFrm_ImportaOrcamentoSistemaNovo.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <optional>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "imports/BancoAntigo.h"
#include "imports/EmpresaNova.h"
#include "platform/ui/Dialogs.h"
#include "registries/ContextoGlobalCadastros.h"

TFrm_ImportaOrcamentoSistemaNovo* Frm_ImportaOrcamentoSistemaNovo = nullptr;

TFrm_ImportaOrcamentoSistemaNovo::TFrm_ImportaOrcamentoSistemaNovo(QWidget* owner)
    : FormularioMigracao(owner, {"Frm_ImportaOrcamentoSistemaNovo", QStringLiteral("Importa Orçamento - Sistema Novo"),
                                 "cb_Zerar", QStringLiteral("Zerar dados sem importar"),
                                 migracao::RotuloEmpresaNovaInicial(), QColor(0, 0, 255), "BitBtn1",
                                 QStringLiteral("Importa Dados Folha ")}) {
    // Gives the gauge its range of one step per label before the first run; Executa sets it again
    // at the start of each run.
    Gauge1->setMaximum(int(migracao::RotulosEmpresaNova().size()));
}

TFrm_ImportaOrcamentoSistemaNovo::~TFrm_ImportaOrcamentoSistemaNovo() {
    if (Frm_ImportaOrcamentoSistemaNovo == this) Frm_ImportaOrcamentoSistemaNovo = nullptr;
}

void TFrm_ImportaOrcamentoSistemaNovo::Executa() {
    if (!SenhaConfere()) return;
    const TGlobal& g = Global();
    const bool zerar = Caixa->isChecked();
    const QStringList& rotulos = migracao::RotulosEmpresaNova();
    Gauge1->setMaximum(int(rotulos.size()));
    Gauge1->setValue(0);

    std::optional<migracao::Plano> plano;
    // The period rows' centre takes the unit a new centre of the registry takes.
    const cadastros::ContextoCadastros unidade = cadastros::ContextoDoGlobal();
    try {
        plano = migracao::PlanejaEmpresaNovaDoArquivo(
            dmPrincipal->ConectaAntigo, migracao::CaminhoNaPasta(g.PastaSistema, g.BancoOutroSistema), zerar,
            g.UsuarioBanco, g.SenhaBanco, ConexaoPrincipal(), CodigosEventosSistema(g),
            {unidade.codigoUAPadrao, unidade.cnpjOrgao});
    } catch (const importacao::OrigemIndisponivel& e) {
        Avisa(migracao::MensagemOrigem(e, g.BancoOutroSistema, QStringLiteral("BancoOutroSistema")));
        return;
    }
    if (!importacao_ui::ConfirmaPlano(this, *plano)) return;
    // The last argument turns a table into its gauge step by finding its label in the list. The
    // third label gives 2; a label not in the list gives -1 from indexOf, which is raised to 0 so
    // the gauge never gets a negative step.
    const bool escrito = importacao_ui::EscrevePlano(
        this, ConexaoPrincipal(), *plano, LImporta, Gauge1,
        [&rotulos](const migracao::TabelaPlano& t) { return int(std::max<qsizetype>(0, rotulos.indexOf(t.rotulo))); });
    // The opening caption returns whether or not the write succeeded; the closing message depends
    // on the result.
    LImporta->setText(migracao::RotuloEmpresaNovaInicial());
    if (escrito) dialogs().info(this, g.TituloSistema, migracao::MensagemEmpresaNovaConcluida(*plano));
}
