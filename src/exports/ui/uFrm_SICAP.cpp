/*
 * Collects the unit, bimester and year of a SICAP export and writes its XML files. Showing the
 * form fills the unit list and the period from the global state, and choosing a unit cuts its code
 * and CNPJ out of the list text. The button gathers the fields into a sicap::Entrada, has it
 * checked and passes it to GravaSicap. That function reads, builds and saves, and TFrm_SicapU uses
 * it as well.
 */
#include "exports/ui/uFrm_SICAP.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/uGlobal.h"
#include "core/uGlobalRotinas.h"
#include "core/udmPrincipal.h"
#include "exports/Sicap.h"
#include "payroll/ui/ProcedimentosUi.h"
#include "platform/text/TextFile.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/KeyFilter.h"

using namespace procedimentos_ui;

TFrm_Sicap* Frm_Sicap = nullptr;

namespace {
// Changes the background alone; the rest of the field's palette is kept.
void prata(QLineEdit* e) {
    QPalette p = e->palette();
    p.setColor(QPalette::Base, ui::silver());
    e->setPalette(p);
}
}  // namespace

TFrm_Sicap::TFrm_Sicap(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Frm_Sicap"));
    setWindowTitle(QStringLiteral("S I C A P"));
    setModal(true);
    Label5 = rotulo(this, "Label5", QStringLiteral("Escolha Unidade Autônoma para Transmissão"));
    Campo1 = new QComboBox(this);
    Campo1->setObjectName(QStringLiteral("Campo1"));
    Campo1->setEditable(false);
    Campo1->setMinimumWidth(520);
    L_1 = campo(this, "L_1", {}, true, 4);
    L_2 = campo(this, "L_2", {}, true);
    L_3 = campo(this, "L_3", {}, false, 1);
    L_4 = campo(this, "L_4", {}, false, 4);
    prata(L_4);
    ui::installKeyFilter(L_1, TeclaNumeroVirgula);
    ui::installKeyFilter(L_3, TeclaNumeroVirgula);
    Gauge1 = gauge(this, QColor(0, 0, 255));
    Botao_Pesquisar = botao(this, "Botao_Pesquisar", QStringLiteral("&XML SICAP"));
    Botao_Fechar = botao(this, "Botao_Fechar", QStringLiteral("&Fechar"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label5);
    layout->addWidget(Campo1);
    auto* grade = new QGridLayout;
    grade->addWidget(rotulo(this, "Label1", QStringLiteral("Código Unidade Autônoma")), 0, 0);
    grade->addWidget(L_1, 1, 0);
    grade->addWidget(rotulo(this, "Label2", QStringLiteral("CNPJ")), 0, 1);
    grade->addWidget(L_2, 1, 1);
    grade->addWidget(rotulo(this, "Label3", QStringLiteral("Bimestre")), 0, 2);
    grade->addWidget(L_3, 1, 2);
    grade->addWidget(rotulo(this, "Label4", QStringLiteral("Exercício")), 0, 3);
    grade->addWidget(L_4, 1, 3);
    layout->addLayout(grade);
    layout->addWidget(Gauge1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Botao_Pesquisar);
    botoes->addWidget(Botao_Fechar);
    layout->addLayout(botoes);

    connect(Campo1, &QComboBox::currentIndexChanged, this, [this] { Campo1Change(); });
    connect(Botao_Pesquisar, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_PesquisarClick(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
    ui::installEnterMovesFocus(this);
}

TFrm_Sicap::~TFrm_Sicap() {
    if (Frm_Sicap == this) Frm_Sicap = nullptr;
}

// The fields are filled at showing and not in the constructor, so they follow the units, month and
// year that are current then.
void TFrm_Sicap::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TFrm_Sicap::FormShow() {
    const TGlobal& g = Global();
    {
        // Clearing and refilling the list would fire Campo1Change along the way; the signals are
        // held back and the handler is called once after the block.
        const QSignalBlocker b(Campo1);
        Campo1->clear();
        // The blank first item means no unit is chosen yet; Campo1Change turns it into an empty
        // code and CNPJ.
        Campo1->addItem(QString());
        if (g.ListaUnidades) Campo1->addItems(*g.ListaUnidades);
        Campo1->setCurrentIndex(0);
    }
    Campo1Change();
    // A month that gives no bimester leaves the text of L_3 as it was.
    if (const QString b = sicap::BimestreDoMes(g.MesFolha); !b.isEmpty()) L_3->setText(b);
    L_4->setText(g.AnoFolha);
}

// The item text is read by position: characters 0 to 3 are the code, 4 to 11 are passed over and
// 12 to 29 are the CNPJ, 18 characters with its punctuation. A text of 12 characters or fewer
// gives an empty CNPJ, so the layout of ListaUnidades and these numbers must change together.
void TFrm_Sicap::Campo1Change() {
    const QString t = Campo1->currentText();
    L_1->setText(t.mid(0, 4));
    L_2->setText(t.mid(12, 18));
}

void TFrm_Sicap::Botao_PesquisarClick() {
    BotoesOcupados ocupado{Botao_Pesquisar, Botao_Fechar};
    const TGlobal& g = Global();
    // The values go in by position, so their order must match the fields of Entrada. The year
    // typed in L_4 and the payroll year AnoFolha are passed separately.
    sicap::Entrada e{L_1->text(), L_2->text(), L_3->text(), L_4->text(), g.AnoFolha};
    e.unidades = g.ListaUnidades.value_or(QStringList());
    // An empty message means the input passed; GravaSicap does no such check itself.
    if (const QString m = sicap::ChecaEntrada(e); !m.isEmpty()) {
        dialogs().info(this, g.TituloSistema, m);
        return;
    }
    GravaSicap(this, e, Gauge1, QStringLiteral("XMLS Gerados com sucesso!"));
}

// The input must have been checked by the caller. The database is read and all the files are built
// before the first is written.
void GravaSicap(QWidget* dono, const sicap::Entrada& e, QProgressBar* gauge, const QString& sucesso) {
    const TGlobal& g = Global();
    // Seven steps without a cost centre, as from this form, and six with one, as from TFrm_SicapU.
    gauge->setMaximum(e.centro.isEmpty() ? 7 : 6);
    gauge->setValue(0);
    const sicap::Leitura l = sicap::Le(ConexaoPrincipal(), e);
    const sicap::Arquivos a =
        sicap::Monta(l, e, QDir(g.PastaSistema).filePath(QStringLiteral("SICAP")), [gauge](int n) { gauge->setValue(n); });
    // The gauge may have advanced while Monta ran, so a refusal sets it back to 0.
    if (!a) {
        gauge->setValue(0);
        dialogs().info(dono, g.TituloSistema, a.recusa, Dialogs::Icon::Warning);
        return;
    }
    // The files are handed over together, so one outcome speaks for the whole set.
    if (const textfile::Outcome o = textfile::saveAll(a.arquivos); !o) {
        gauge->setValue(0);
        dialogs().info(dono, g.TituloSistema, o.error, Dialogs::Icon::Warning);
        return;
    }
    dialogs().info(dono, g.TituloSistema, sucesso);
}
