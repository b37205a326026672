/*
 * One dialog writes a payroll period's rows as an SQL script file, with the title, question and
 * file prefix taken from the model given at construction. Showing it fills the period list and
 * selects the working period. The button then reads the rows, shows their count, asks for
 * confirmation, builds the script in memory and saves it. The rows read before the question are
 * the ones the script is built from, with no second read in between. The gauge and the second
 * counter move only at the end, when the file is on disk.
 */
#include "exports/ui/uFrm_TransparenciaFolha_Centros.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "payroll/ui/ProcedimentosUi.h"
#include "platform/text/TextFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FormOpener.h"

using namespace procedimentos_ui;

namespace {
// Pads to six digits with zeros: 42 gives "000042". A larger number is shown whole, since the
// width is only a minimum.
QString contador(const char* rotulo, int n) { return QLatin1String(rotulo) + QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }
}  // namespace

// The model is kept in modelo_ and decides what Le reads and Monta builds, so one object serves a
// single model for life.
TFrm_TransparenciaFolha_Centros::TFrm_TransparenciaFolha_Centros(QWidget* owner, scripttransparencia::Modelo modelo,
                                                                 const char* className)
    : QDialog(owner), modelo_(modelo) {
    // Drops the first character of the class name: "TFrm_TransparenciaFolha_Centros" becomes
    // "Frm_TransparenciaFolha_Centros". The name passed in must therefore carry its leading T.
    setObjectName(QLatin1String(className).mid(1));
    setWindowTitle(scripttransparencia::ConfiguracaoDe(modelo).titulo);
    setModal(true);
    ComboMesAno = new QComboBox(this);
    ComboMesAno->setObjectName(QStringLiteral("ComboMesAno"));
    ComboMesAno->setEditable(false);
    Botao_Gerar = botao(this, "Botao_Gerar", QStringLiteral("Publicar Transparência Folha"));
    Botao_Fechar = botao(this, "Botao_Fechar", QStringLiteral("&Fechar"));
    Gauge1 = gauge(this, QColor(0, 0, 255));
    NGeral = rotulo(this, "NGeral", contador("Registros : ", 0));
    NGeral_I = rotulo(this, "NGeral_I", contador("Registro Atual : ", 0));
    // The hints stay up for the clerk to read them (50 s).
    for (QWidget* w : std::initializer_list<QWidget*>{ComboMesAno, Botao_Gerar, Botao_Fechar}) w->setToolTipDuration(50000);

    auto* layout = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(rotulo(this, "Label1", QStringLiteral("Mês/Ano")));
    linha->addWidget(ComboMesAno);
    linha->addStretch();
    layout->addLayout(linha);
    layout->addWidget(Gauge1);
    auto* contadores = new QHBoxLayout;
    contadores->addWidget(NGeral);
    contadores->addWidget(NGeral_I);
    layout->addLayout(contadores);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Botao_Gerar);
    botoes->addWidget(Botao_Fechar);
    layout->addLayout(botoes);
    connect(Botao_Gerar, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_GerarClick(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
    ui::installEnterMovesFocus(this);
}

void TFrm_TransparenciaFolha_Centros::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TFrm_TransparenciaFolha_Centros::FormShow() {
    const TGlobal& g = Global();
    ComboMesAno->clear();
    if (g.ListaCompetencias) ComboMesAno->addItems(*g.ListaCompetencias);
    // The entries have to be written as month/year, "03/2024" for example, to be found. When the
    // working period is missing, findText gives -1 and the box shows no selection rather than some
    // other period.
    ComboMesAno->setCurrentIndex(ComboMesAno->findText(g.MesFolha + QLatin1Char('/') + g.AnoFolha));
}

void TFrm_TransparenciaFolha_Centros::Botao_GerarClick() {
    using namespace scripttransparencia;
    BotoesOcupados ocupado{Botao_Gerar, Botao_Fechar};
    const TGlobal& g = Global();
    // The period is validated before the database is read; mes and ano below refer into this
    // object, which must outlive them.
    const auto periodo = Competencia(ComboMesAno->currentText());
    if (!periodo) {
        dialogs().info(this, g.TituloSistema, QStringLiteral("Atenção, competência inválida!"));
        return;
    }
    const auto& [mes, ano] = *periodo;
    // Read ahead of the question so that the clerk sees how many records are concerned before
    // answering. A cancel leaves that count on the form.
    const std::vector<Funcionario> funcionarios = Le(ConexaoPrincipal(), modelo_, mes, ano);
    const int n = int(funcionarios.size());
    NGeral->setText(contador("Registros : ", n));
    // With no rows the maximum is still 1, because a range of 0 to 0 would turn the bar into a
    // busy indicator.
    Gauge1->setMaximum(std::max(1, n));
    Gauge1->setValue(0);
    NGeral_I->setText(contador("Registro Atual : ", 0));
    if (!dialogs().confirm(this, g.TituloSistema, ConfiguracaoDe(modelo_).confirmacao)) {
        dialogs().info(this, g.TituloSistema, QStringLiteral("Atenção, procedimento cancelado!"));
        return;
    }
    // A refusal comes back as a Script that tests false with the reason in recusa; nothing has
    // been written by then.
    const Script s = Monta(modelo_, funcionarios, mes, ano);
    if (!s) {
        dialogs().info(this, g.TituloSistema, s.recusa, Dialogs::Icon::Warning);
        return;
    }
    // The prefix is the only part that tells the models apart. For "03" and "2024" the name ends
    // in "032024.sql", so generating the same period again goes to the same path.
    const QString caminho = QDir(QDir(g.PastaSistema).filePath(QStringLiteral("TransparenciaFolha")))
                                .filePath(ConfiguracaoDe(modelo_).prefixo + mes + ano + QStringLiteral(".sql"));
    if (const textfile::Outcome o = textfile::save(caminho, s.bytes); !o) {
        dialogs().info(this, g.TituloSistema, o.error, Dialogs::Icon::Warning);
        return;
    }
    // For n = 0 the bar stays at 0 of 1, though the script was saved.
    Gauge1->setValue(n);
    NGeral_I->setText(contador("Registro Atual : ", n));
    QString fim = QStringLiteral("Procedimento concluido com sucesso!");
    // Incomplete CPFs do not stop the script; their number is only added to the closing message.
    if (s.semCpf > 0) fim += QStringLiteral("\r%1 servidor(es) sem CPF completo.").arg(s.semCpf);
    dialogs().info(this, g.TituloSistema, fim);
}
