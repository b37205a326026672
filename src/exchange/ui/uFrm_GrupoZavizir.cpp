/*
 * Exports three text files for a month and year, either for one chosen unit or for the whole
 * organisation, as the constructor's flag decides. The company fields are filled from the unit
 * list in the first case and from the globals in the second; after that both forms follow the same
 * path. Botao_PesquisarClick checks month, year and unit, reads the input, has the files generated
 * while the bar advances, and saves them together at the end. A refusal on the way ends the run
 * before the save.
 */
#include "exchange/ui/uFrm_GrupoZavizir.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "payroll/ui/ProcedimentosUi.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FormOpener.h"
#include "registries/udmCentros.h"

using namespace procedimentos_ui;

// Not assigned by the constructors; here the destructors only reset them.
TFrm_GrupoZavizir* Frm_GrupoZavizir = nullptr;
TFrm_GrupoZavizirGeral* Frm_GrupoZavizirGeral = nullptr;

namespace {

// The label's resting text, put back after a generation whether it succeeded or was refused.
const QString kSelecione = QStringLiteral("Selecione os Arquivos para Geração");

// Changes only the text colour, on a copy of the label's palette, so its other colours stay as
// they are.
void pinta(QLabel* l, const QColor& cor) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
}

}  // namespace

// Builds the window and, for the whole organisation, fills the company fields at once, as there is
// no list to choose from.
TFrm_ExportaZavizir::TFrm_ExportaZavizir(bool todaOrganizacao, QWidget* owner)
    : QDialog(owner), todaOrganizacao_(todaOrganizacao) {
    setWindowTitle(QStringLiteral("Grupo Zavizir - Exportar"));
    ui::procedureWindow(this);
    const TGlobal& g = Global();
    auto* layout = new QVBoxLayout(this);
    // For the whole organisation Campo1 and Label5 stay null, so Campo1Change must not be called
    // there.
    if (!todaOrganizacao_) {
        Label5 = rotulo(this, "Label5", QStringLiteral("Escolha Unidade Autônoma para Transmissão"));
        layout->addWidget(Label5);
        Campo1 = new QComboBox(this);
        Campo1->setObjectName(QStringLiteral("Campo1"));
        Campo1->setEditable(false);
        Campo1->addItem(QString());
        if (g.ListaUnidades) Campo1->addItems(*g.ListaUnidades);
        Campo1->setCurrentIndex(0);
        Campo1->setMinimumContentsLength(60);
        Campo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        layout->addWidget(Campo1);
        // Connected after the list is filled: the L_ fields that Campo1Change writes to don't
        // exist yet, and filling the list would already fire the signal.
        connect(Campo1, &QComboBox::currentIndexChanged, this, [this] { Campo1Change(); });
    }
    auto* grade = new QGridLayout;
    grade->addWidget(rotulo(this, "Label1", todaOrganizacao_ ? QStringLiteral("Base de Dados")
                                                             : QStringLiteral("Unidade Autônoma")), 0, 0, 1, 2);
    L_00 = campo(this, "L_00", {}, true, 4);
    L_00->setFixedWidth(50);
    L_0 = campo(this, "L_0", {}, true);
    L_0->setMinimumWidth(420);
    grade->addWidget(L_00, 1, 0);
    grade->addWidget(L_0, 1, 1, 1, 3);
    grade->addWidget(rotulo(this, "Label2", QStringLiteral("Código Unidade Autônoma")), 2, 0, 1, 2);
    grade->addWidget(rotulo(this, "Label3", QStringLiteral("CNPJ")), 2, 2, 1, 2);
    L_1 = campo(this, "L_1", {}, true, 4);
    L_2 = campo(this, "L_2", {}, true);
    grade->addWidget(L_1, 3, 0, 1, 2);
    grade->addWidget(L_2, 3, 2, 1, 2);
    grade->addWidget(rotulo(this, "Label6", QStringLiteral("Mês")), 4, 0);
    grade->addWidget(rotulo(this, "Label7", QStringLiteral("Exercício")), 4, 1);
    // Month and year start from the working period; Botao_PesquisarClick checks whatever they hold
    // when it runs.
    L_3 = campo(this, "L_3", g.MesFolha, false, 2);
    L_4 = campo(this, "L_4", g.AnoFolha, false, 4);
    L_3->setFixedWidth(50);
    L_4->setFixedWidth(70);
    grade->addWidget(L_3, 5, 0);
    grade->addWidget(L_4, 5, 1);
    layout->addLayout(grade);
    L_Gerando = rotulo(this, "L_Gerando", kSelecione);
    layout->addWidget(L_Gerando);
    Gauge1 = gauge(this, QColor(0, 0, 255));
    layout->addWidget(Gauge1);
    Botao_Pesquisar = botao(this, "Botao_Pesquisar", QStringLiteral("&Gerar "));
    Botao_Fechar = botao(this, "Botao_Fechar", QStringLiteral("&Fechar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Botao_Pesquisar);
    botoes->addWidget(Botao_Fechar);
    layout->addLayout(botoes);

    if (todaOrganizacao_) {
        L_1->setText(g.CodigoUAPadrao);
        L_2->setText(g.CNPJOrgao);
        L_0->setText(g.NomeOrgao);
        const QString codigo = g.CodigoOrgao.trimmed();
        // Pads the code with zeros to four characters: "7" becomes "0007", while "12345" is kept.
        // The size test also keeps the count of zeros from going negative.
        L_00->setText(codigo.size() >= 4 ? codigo : QString(4 - codigo.size(), u'0') + codigo);
    }
    // The form watches L_3 itself to learn when the focus leaves it; see eventFilter.
    L_3->installEventFilter(this);
    connect(Botao_Pesquisar, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_PesquisarClick(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
    ui::installEnterMovesFocus(this);
}

// Falls back to the current directory when PastaSistema is empty. Worked out anew on each call, so
// it follows a change of either.
QString TFrm_ExportaZavizir::Pasta() {
    const QString base = Global().PastaSistema.isEmpty() ? QDir::currentPath() : Global().PastaSistema;
    return QDir(base).filePath(QStringLiteral("GrupoZavizir_Exportar"));
}

// Only observes the event: the base class still gets it, so the field handles its loss of focus as
// usual.
bool TFrm_ExportaZavizir::eventFilter(QObject* o, QEvent* e) {
    if (o == L_3 && e->type() == QEvent::FocusOut) L_3Exit();
    return QDialog::eventFilter(o, e);
}

void TFrm_ExportaZavizir::Campo1Change() {
    const int i = Campo1->currentIndex();
    const UnidadeAutonoma u = UnidadeDaLista(i > 0 ? Campo1->itemText(i) : QString());
    L_1->setText(u.codigo);
    L_2->setText(u.cnpj);
    L_0->setText(u.nome);
    // Type "1" is shown as "001"; without a type the field stays blank rather than showing "00".
    L_00->setText(u.tipo.isEmpty() ? QString() : QStringLiteral("00") + u.tipo);
}

// Turns a valid one-digit month such as "3" into "03". An invalid month is left as typed, without
// a message, because the refusal belongs to Botao_PesquisarClick.
void TFrm_ExportaZavizir::L_3Exit() {
    if (zavizir::ConfereMes(L_3->text()).isEmpty() && L_3->text().size() == 1) L_3->setText(u'0' + L_3->text());
}

void TFrm_ExportaZavizir::Botao_PesquisarClick() {
    const TGlobal& g = Global();
    // Shows the refusal and, when one field is to blame, puts the cursor there. It returns
    // nothing, which lets the checks below write "return recusa(...)".
    const auto recusa = [this, &g](const QString& texto, QLineEdit* foco) {
        dialogs().info(this, g.TituloSistema, texto, Dialogs::Icon::Warning);
        if (foco) foco->setFocus();
    };
    // The method may run without L_3 having lost the focus, so the month is padded here too; a
    // month already padded is unchanged.
    L_3Exit();
    if (const QString m = zavizir::ConfereMes(L_3->text()); !m.isEmpty()) return recusa(m, L_3);
    if (const QString m = zavizir::ConfereAno(L_4->text()); !m.isEmpty()) return recusa(m, L_4);
    // The values go in by position and nearly all are text, so swapping two of them would still
    // compile: code, CNPJ, name, L_00, month, year.
    zavizir::Empresa empresa{L_1->text(), L_2->text(), L_0->text(), L_00->text(), L_3->text(), L_4->text(),
                             todaOrganizacao_};
    empresa.unidades = Global().ListaUnidades.value_or(QStringList());
    if (const QString m = zavizir::ConfereUnidade(empresa); !m.isEmpty()) return recusa(m, nullptr);

    BotoesOcupados ocupados{Botao_Pesquisar, Botao_Fechar};
    // The total isn't known yet. The maximum starts at 0 and inicio adds each file's lines: with
    // 1, 20 and 300 lines it goes to 1, 21 and 321, while the value keeps counting across the
    // files.
    Gauge1->setMaximum(0);
    Gauge1->setValue(0);
    const zavizir::Entrada entrada = zavizir::LeEntrada(ConexaoPrincipal(), empresa);
    const auto inicio = [this](zavizir::Tipo tipo, int linhas) {
        // Indexed by the numeric value of Tipo, so the order here must match that enum.
        static const char* const textos[] = {"Gerando GrupoZavizir_EMPRESAS.txt", "Gerando GrupoZavizir_SERVIDORES.txt",
                                             "Gerando GrupoZavizir.txt"};
        Gauge1->setMaximum(Gauge1->maximum() + linhas);
        L_Gerando->setText(QString::fromLatin1(textos[static_cast<int>(tipo)]));
        pinta(L_Gerando, QColor(0, 0, 255));
        // Painted at once, because this method doesn't return to the event loop while the files
        // are generated.
        L_Gerando->repaint();
    };
    const zavizir::Geracao ger = zavizir::Gera(entrada, Pasta(), inicio, [this] { Gauge1->setValue(Gauge1->value() + 1); });
    L_Gerando->setText(kSelecione);
    pinta(L_Gerando, QColor(0, 0, 0));
    if (!ger.ok) return recusa(ger.mensagem, nullptr);
    // The folder is created only after a successful generation, and before the files are saved
    // into it.
    QDir().mkpath(Pasta());
    const textfile::Outcome gravado = textfile::saveAll(ger.arquivos);
    if (!gravado) {
        dialogs().info(this, g.TituloSistema, gravado.error, Dialogs::Icon::Error);
        return;
    }
    dialogs().info(this, g.TituloSistema, QStringLiteral("Arquivo(s) gerado(s) com sucesso!"));
}

// false selects the version with the unit list.
TFrm_GrupoZavizir::TFrm_GrupoZavizir(QWidget* owner) : TFrm_ExportaZavizir(false, owner) {
    setObjectName(QStringLiteral("Frm_GrupoZavizir"));
}

TFrm_GrupoZavizir::~TFrm_GrupoZavizir() {
    if (Frm_GrupoZavizir == this) Frm_GrupoZavizir = nullptr;
}

// true selects the version for the whole organisation, without the list.
TFrm_GrupoZavizirGeral::TFrm_GrupoZavizirGeral(QWidget* owner) : TFrm_ExportaZavizir(true, owner) {
    setObjectName(QStringLiteral("Frm_GrupoZavizirGeral"));
}

TFrm_GrupoZavizirGeral::~TFrm_GrupoZavizirGeral() {
    // Leaves the pointer alone if it refers to another instance.
    if (Frm_GrupoZavizirGeral == this) Frm_GrupoZavizirGeral = nullptr;
}
