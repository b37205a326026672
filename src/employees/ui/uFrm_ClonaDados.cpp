/*
 * Shows a source employee in three grids and copies him into the open employee form on request.
 * Abre builds the source object and binds its sets to the grids; BotaoClonaClick hands that object
 * and the global dmServidores to clonagem::Clona, then tells the outcome in three messages. Abre
 * has to come first, since the copy has no source without it.
 */
#include "employees/ui/uFrm_ClonaDados.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/udmPrincipal.h"
#include "employees/ClonaServidor.h"
#include "employees/udmServidores.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/RecordSave.h"

TFrm_ClonaDados* Frm_ClonaDados = nullptr;

TFrm_ClonaDados::TFrm_ClonaDados(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TFrm_ClonaDados"));
    setWindowTitle(QStringLiteral("Clona dados"));
    auto* raiz = new QVBoxLayout(this);
    const char* const nomes[] = {"DBGrid1", "DBGrid2", "DBGrid3"};
    for (int i = 0; i < 3; ++i) {
        grades_[i] = new ui::DBGrid(this);
        grades_[i]->setObjectName(QString::fromLatin1(nomes[i]));
        grades_[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        raiz->addWidget(grades_[i], 1);
    }
    // Shown, but the copy does not move it.
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    raiz->addWidget(Gauge1);
    auto* barra = new QHBoxLayout;
    raiz->addLayout(barra);
    BotaoClona = new QPushButton(QStringLiteral("Clonar"), this);
    BotaoClona->setObjectName(QStringLiteral("BotaoClona"));
    BotaoFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BotaoFechar->setObjectName(QStringLiteral("BotaoFechar"));
    barra->addStretch();
    barra->addWidget(BotaoClona);
    barra->addWidget(BotaoFechar);
    connect(BotaoClona, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { BotaoClonaClick(); }); });
    connect(BotaoFechar, &QPushButton::clicked, this, &TFrm_ClonaDados::BotaoFecharClick);
    resize(900, 600);
}

TFrm_ClonaDados::~TFrm_ClonaDados() {
    // The grids go before the sets they show.
    for (ui::DBGrid*& g : grades_) {
        // The delete is explicit because origem_ is destroyed right after this body, while child
        // widgets left to Qt would go later, in the base destructor.
        delete g;
        g = nullptr;
    }
}

void TFrm_ClonaDados::Abre(const QString& um, const QString& mes, const QString& ano) {
    // Unbinds first: replacing origem_ destroys the previous source and its sets, which the grids
    // would still point to on a second call.
    for (ui::DBGrid* g : grades_) g->setDataSet(nullptr);
    origem_ = std::make_unique<clonagem::Origem>(&ConexaoPrincipal(), um, mes, ano);
    grades_[0]->setDataSet(&origem_->servidor());
    grades_[1]->setDataSet(&origem_->mensal());
    grades_[2]->setDataSet(&origem_->dependentes());
}

void TFrm_ClonaDados::BotaoClonaClick() {
    // Without a source or an open employee form the click passes silently.
    if (!origem_ || !dmServidores) return;
    BotaoClona->setEnabled(false);
    BotaoFechar->setEnabled(false);
    // Turns the buttons back on however the method ends, also when Clona throws. It runs at the
    // end of the scope, so they stay off until the last message is closed.
    struct Reabilita {
        QPushButton *a, *b;
        ~Reabilita() {
            a->setEnabled(true);
            b->setEnabled(true);
        }
    } reabilita{BotaoClona, BotaoFechar};
    const clonagem::Resultado r = clonagem::Clona(*origem_, *dmServidores);
    ui::inform(this, clonagem::MensagemServidores(r));
    ui::inform(this, clonagem::MensagemMensal(r, origem_->mes(), origem_->ano()));
    ui::inform(this, clonagem::MensagemDependentes(r));
}

void TFrm_ClonaDados::BotaoFecharClick() { close(); }
