/*
 * Lets the user pick one event and a group of employees, and deletes that event from the working
 * period. The lookup answers through the event variables of Global() and fills the code and name
 * fields; the delete button reads the code back, turns the radio choice into a one-letter key and
 * calls procedimentos::ExcluiEvento. After a completed deletion it offers the recalculation of the
 * payroll before showing the final message.
 */
#include "payroll/ui/uFrm_ExcluiRubrica.h"

#include <QLabel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Guardas.h"
#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "payroll/Procedimentos.h"
#include "payroll/ui/ProcedimentosUi.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FormOpener.h"

using namespace procedimentos_ui;

TFrm_ExcluiRubrica* Frm_ExcluiRubrica = nullptr;

TFrm_ExcluiRubrica::TFrm_ExcluiRubrica(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Frm_ExcluiRubrica"));
    setWindowTitle(QStringLiteral("Exclui Evento"));
    ui::procedureWindow(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rotulo(this, "Label3", QString::fromUtf8("Evento para exclusão")));
    // The code starts as "0", the value Botao_ImprimirClick takes to mean that no event was
    // chosen.
    Campo3 = campo(this, "Campo3", QStringLiteral("0"), true);
    Campo4 = campo(this, "Campo4", {}, true);
    auto* procura = botaoRapido(this, "SpeedButton1", QStringLiteral("..."), QStringLiteral("Busca Rubricas"));
    auto* evento = new QHBoxLayout;
    evento->addWidget(Campo3);
    evento->addWidget(Campo4, 1);
    evento->addWidget(procura);
    layout->addLayout(evento);
    auto* grupo = new QGroupBox(this);
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    auto* radios = new QVBoxLayout(grupo);
    // The three radios share the group box as parent, which makes them exclusive in Qt, so
    // Botao_ImprimirClick tests two of them and takes the third as the remaining case.
    RB_Todos = new QRadioButton(QStringLiteral("Todos Servidores"), grupo);
    RB_Todos->setObjectName(QStringLiteral("RB_Todos"));
    RB_Automatico = new QRadioButton(QString::fromUtf8("Servidores com Salário Automático"), grupo);
    RB_Automatico->setObjectName(QStringLiteral("RB_Automatico"));
    RB_Manual = new QRadioButton(QString::fromUtf8("Salário Informado"), grupo);
    RB_Manual->setObjectName(QStringLiteral("RB_Manual"));
    for (QRadioButton* r : {RB_Todos, RB_Automatico, RB_Manual}) radios->addWidget(r);
    RB_Todos->setChecked(true);
    layout->addWidget(grupo);
    Senha = senha(this, false);
    auto* linha = new QHBoxLayout;
    linha->addWidget(rotulo(this, "L_2", QStringLiteral("Senha")));
    linha->addWidget(Senha);
    layout->addLayout(linha);
    Gauge1 = gauge(this, QColor(0, 0, 255));
    layout->addWidget(Gauge1);
    Botao_Imprimir = botao(this, "Botao_Imprimir", QStringLiteral("Processar Arquivo"));
    Botao_Fechar = botao(this, "Botao_Fechar", QStringLiteral("&Fechar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Botao_Imprimir);
    botoes->addWidget(Botao_Fechar);
    layout->addLayout(botoes);
    connect(procura, &QToolButton::clicked, this, [this] { ui::runGuarded(this, [this] { SpeedButton1Click(); }); });
    connect(Botao_Imprimir, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_ImprimirClick(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
    ui::installEnterMovesFocus(this);
}

TFrm_ExcluiRubrica::~TFrm_ExcluiRubrica() {
    // Another instance may have taken over the global pointer; it is then left alone.
    if (Frm_ExcluiRubrica == this) Frm_ExcluiRubrica = nullptr;
}

void TFrm_ExcluiRubrica::SpeedButton1Click() {
    TGlobal& g = Global();
    // The event variables are emptied before the search, so that a code left there by an earlier
    // one cannot be read as the answer to this one. The last callback takes the name from
    // Global(), where the search form leaves it beside the code.
    Procura(
        this, QStringLiteral("TFrm_ProcuraEventos"),
        [&g] {
            g.EventoCodigo.clear();
            g.EventoNome.clear();
        },
        [&g] { return g.EventoCodigo; },
        [&](const QString& codigo) {
            Campo3->setText(codigo);
            Campo4->setText(g.EventoNome);
        });
}

void TFrm_ExcluiRubrica::Botao_ImprimirClick() {
    const TGlobal& g = Global();
    // toInt gives 0 for a blank or non-numeric text as well as for "0", so this one test refuses
    // all three.
    if (Campo3->text().trimmed().toInt() == 0) {
        dialogs().info(this, g.TituloSistema, QString::fromUtf8("Atenção, informe evento para exclusão"));
        Campo3->setFocus();
        return;
    }
    // Both buttons are held from here until the method returns, on each path, so the recalculation
    // offered below is covered too.
    BotoesOcupados ocupados{Botao_Imprimir, Botao_Fechar};
    if (!ConfereSenhaSupervisor(Senha->text())) {
        dialogs().info(this, g.TituloSistema, QString::fromUtf8("Atenção, senha inválida!"));
        return;
    }
    // "S" selects the employees with automatic salary, "N" those with a typed salary and "T"
    // everyone.
    const QString chave = RB_Automatico->isChecked() ? QStringLiteral("S")
                          : RB_Manual->isChecked()   ? QStringLiteral("N")
                                                     : QStringLiteral("T");
    Gauge1->setMaximum(1);
    Gauge1->setValue(0);
    const procedimentos::ResultadoExclusaoEvento r =
        procedimentos::ExcluiEvento(ConexaoPrincipal(), g.MesFolha, g.AnoFolha, Campo3->text(), chave, g.CodigoUsuario,
                                    std::max(1, g.TempoEsperaBloqueio));
    // Any other outcome ends here, before the gauge is filled and the recalculation offered.
    if (r.desfecho != procedimentos::Desfecho::Concluido) {
        dialogs().info(this, g.TituloSistema, procedimentos::MensagemExclusaoEvento(r), Dialogs::Icon::Warning);
        return;
    }
    // Maximum and value are the same number, so the bar ends full: 35 of 35, or 1 of 1 when no row
    // was deleted.
    Gauge1->setMaximum(std::max(1, r.excluidos));
    Gauge1->setValue(std::max(1, r.excluidos));
    if (dialogs().confirm(this, g.TituloSistema, QStringLiteral("Deseja atualizar folha?"), false)) AtualizaFolha(this);
    // The deletion itself has completed here; the warning icon marks that the result lists
    // something in foraDosCentros.
    dialogs().info(this, g.TituloSistema, procedimentos::MensagemExclusaoEvento(r),
                   r.foraDosCentros.isEmpty() ? Dialogs::Icon::Information : Dialogs::Icon::Warning);
}
