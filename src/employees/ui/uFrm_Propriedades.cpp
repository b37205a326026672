/*
 * Lets a clerk give chosen property values to a filtered group of employees in one run. The
 * constructor makes one filter row for each entry of filtros() and one tick box with a combo for
 * each item of propriedades::lista(). The lookups write into read-only edits, and
 * Botao_ProcessarClick reads them back by object name through codigo(), so the names in filtros()
 * and the names asked for there have to agree. It hands the filters, the ticked properties and the
 * user and payroll period of Global() to propriedades::executa, which moves the progress bar
 * through a callback, and then shows the result as a message.
 */
#include "employees/ui/uFrm_Propriedades.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "employees/CodigosLegais.h"
#include "employees/PropriedadesServidores.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/LookupChoice.h"
#include "platform/ui/RecordSave.h"
#include "registries/ui/uFrm_Procura.h"

namespace {

using Escolhe = std::function<bool(QWidget*, QString& codigo, QString& nome)>;

// A lookup of class Lookup, its code and name returned in two globals.
template <class Lookup>
Escolhe lookup(QString TGlobal::*codigo, QString TGlobal::*nome) {
    // The first callable empties the code global and the second reads it back. An empty answer
    // returns false before c or n is written, so the edits keep what they show. The name global is
    // not cleared; it is read only once a code has come back.
    return [codigo, nome](QWidget* owner, QString& c, QString& n) {
        TGlobal& g = Global();
        const QString escolhido =
            ui::chooseFromLookup<Lookup>(owner, [&g, codigo] { (g.*codigo).clear(); }, [&g, codigo] { return g.*codigo; });
        if (escolhido.isEmpty()) return false;
        c = escolhido;
        n = g.*nome;
        return true;
    };
}

// codigo, nome, escolher and limpar are object names, while tecla and teclaLimpar are the captions
// of the two buttons, the & marking their shortcut key.
struct Filtro {
    const char* rotulo;
    const char* codigo;
    const char* nome;
    const char* escolher;
    const char* tecla;
    const char* limpar;
    const char* teclaLimpar;
    Escolhe escolhe;
};

std::vector<Filtro> filtros() {
    using G = TGlobal;
    return {
        {"Servidor", "CServidor", "DServidor", "SpeedButton1", "&1", "SpeedButton8", "&2",
         lookup<TFrm_ProcuraServidor>(&G::ServidorCodigo, &G::ServidorNome)},
        {"Situação", "CSituacao", "DSituacao", "SpeedButton2", "&3", "SpeedButton9", "&4",
         lookup<TFrm_ProcuraSituacao>(&G::SituacaoCodigo, &G::SituacaoNome)},
        {"Cargo", "CCargo", "DCargo", "SpeedButton3", "&5", "SpeedButton10", "&6",
         lookup<TFrm_ProcuraCargos>(&G::CargoCodigo, &G::CargoNome)},
        {"Centro de Custo", "CCentro", "DCentro", "SpeedButton4", "&7", "SpeedButton11", "&8",
         lookup<TFrm_ProcuraCentros>(&G::CentroCodigo, &G::CentroNome)},
        {"Locação", "CLocacao", "DLocacao", "SpeedButton5", "&9", "SpeedButton12", "&a",
         lookup<TFrm_ProcuraLocacoes>(&G::LocacaoCodigo, &G::LocacaoNome)},
        {"PCCS", "CPCCS", "DPCCS", "SpeedButton6", "&b", "SpeedButton13", "&c",
         lookup<TFrm_ProcuraPCCS>(&G::PCCSCodigo, &G::PCCSNome)},
        {"Vínculo Empregatício", "CVinculo", "DVinculo", "SpeedButton7", "&d", "SpeedButton14", "&e",
         lookup<TFrm_ProcuraVinculos>(&G::VinculoCodigo, &G::VinculoNome)},
        {"Banco", "CBanco", "DBanco", "SpeedButton15", "&f", "SpeedButton16", "&g",
         lookup<TFrm_ProcuraBancos>(&G::BancoCodigo, &G::BancoNome)},
    };
}

// Properties 1 to 3 offer the captions of a legal code list; a number without a case of its own
// falls to the yes/no pair.
QStringList itensDe(int numero) {
    switch (numero) {
    case 1: return codigos::Legendas(codigos::CategoriasSefip());
    case 2: return codigos::Legendas(codigos::EscolaridadesRais());
    case 3: return codigos::Legendas(codigos::Racas());
    case 5: return {QStringLiteral("S"), QStringLiteral("N ")};
    default: return {QStringLiteral("S"), QStringLiteral("N")};
    }
}

QLineEdit* somenteLeitura(QWidget* pai, const char* nome, int largura) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setFixedWidth(largura);
    ui::setControlColor(e, ui::silver());
    return e;
}

}  // namespace

TFrm_Propriedades::TFrm_Propriedades(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TFrm_Propriedades"));
    setWindowTitle(QStringLiteral("Propriedades do Servidor"));
    auto* raiz = new QVBoxLayout(this);
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    // A range of 0 to 1 at value 0 draws an empty bar; with minimum and maximum both 0 Qt would
    // show a busy indicator instead.
    Gauge1->setRange(0, 1);
    Gauge1->setValue(0);
    raiz->addWidget(Gauge1);

    auto* gf = new QGridLayout;
    raiz->addLayout(gf);
    int linha = 0;
    for (const Filtro& f : filtros()) {
        gf->addWidget(new QLabel(QString::fromUtf8(f.rotulo), this), linha, 0);
        QLineEdit* c = somenteLeitura(this, f.codigo, 80);
        QLineEdit* d = somenteLeitura(this, f.nome, 360);
        auto* escolher = new QToolButton(this);
        escolher->setObjectName(QString::fromLatin1(f.escolher));
        escolher->setText(QString::fromLatin1(f.tecla));
        auto* limpar = new QToolButton(this);
        limpar->setObjectName(QString::fromLatin1(f.limpar));
        limpar->setText(QString::fromLatin1(f.teclaLimpar));
        gf->addWidget(c, linha, 1);
        gf->addWidget(d, linha, 2);
        gf->addWidget(escolher, linha, 3);
        gf->addWidget(limpar, linha, 4);
        // f refers into the temporary vector of filtros(), which is gone after the loop, so the
        // click handler needs its own copy of the callable.
        const Escolhe e = f.escolhe;
        connect(escolher, &QToolButton::clicked, this, [this, e, c, d] {
            ui::runGuarded(this, [&] {
                QString codigo, nome;
                if (e(this, codigo, nome)) {
                    c->setText(codigo);
                    d->setText(nome);
                }
            });
        });
        connect(limpar, &QToolButton::clicked, this, [c, d] {
            c->clear();
            d->clear();
        });
        ++linha;
    }

    auto* gp = new QGridLayout;
    raiz->addLayout(gp);
    for (const propriedades::Propriedade& p : propriedades::lista()) {
        const int i = p.numero - 1;
        // Two properties share a line, each taking two grid rows and two columns. Number 4 gives i
        // = 3, so lin = 2 and col = 2: its caption goes to row 2, its box and combo to row 3,
        // columns 2 and 3.
        const int lin = (i / 2) * 2, col = (i % 2) * 2;
        gp->addWidget(new QLabel(QString::fromUtf8(p.rotulo), this), lin, col, 1, 2);
        auto* caixa = new QCheckBox(this);
        caixa->setObjectName(QStringLiteral("CheckBox%1").arg(p.numero));
        auto* campo = new QComboBox(this);
        campo->setObjectName(QStringLiteral("Campo%1").arg(p.numero));
        campo->addItems(itensDe(p.numero));
        campo->setCurrentIndex(-1);
        ui::setControlColor(campo, ui::skyBlue());
        gp->addWidget(caixa, lin + 1, col);
        gp->addWidget(campo, lin + 1, col + 1);
        // The vectors are filled in list order but read later at numero - 1, so
        // propriedades::lista() has to deliver its numbers as 1, 2, 3 and so on, without gaps.
        caixas_.push_back(caixa);
        campos_.push_back(campo);
    }

    auto* barra = new QHBoxLayout;
    raiz->addLayout(barra);
    barra->addStretch(1);
    Botao_Processar = new ui::BitmapButton(QStringLiteral("&Processar"), this);
    Botao_Processar->setObjectName(QStringLiteral("Botao_Processar"));
    Botao_Fechar = new ui::BitmapButton(QStringLiteral("&Fechar"), this);
    Botao_Fechar->setObjectName(QStringLiteral("Botao_Fechar"));
    barra->addWidget(Botao_Processar);
    barra->addWidget(Botao_Fechar);
    connect(Botao_Processar, &QPushButton::clicked, this,
            [this] { ui::runGuarded(this, [this] { Botao_ProcessarClick(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
}

// Each show event puts the situation filter back to ATIVO, replacing whatever was chosen there
// before.
void TFrm_Propriedades::showEvent(QShowEvent* e) {
    codigo("CSituacao")->setText(QStringLiteral("ATIVO"));
    codigo("DSituacao")->setText(QStringLiteral("ATIVO"));
    QDialog::showEvent(e);
}

QLineEdit* TFrm_Propriedades::codigo(const char* nome) const {
    // Gives null for a name no edit carries, and the callers use the result unchecked.
    return findChild<QLineEdit*>(QString::fromLatin1(nome));
}

void TFrm_Propriedades::Botao_ProcessarClick() {
    filtro::Escolha e;
    e.servidor = codigo("CServidor")->text();
    e.situacao = codigo("CSituacao")->text();
    e.cargo = codigo("CCargo")->text();
    e.centro = codigo("CCentro")->text();
    e.locacao = codigo("CLocacao")->text();
    e.pccs = codigo("CPCCS")->text();
    e.vinculo = codigo("CVinculo")->text();
    e.banco = codigo("CBanco")->text();
    std::vector<propriedades::Marcada> marcadas;
    for (const propriedades::Propriedade& p : propriedades::lista()) {
        const size_t i = size_t(p.numero - 1);
        if (!caixas_[i]->isChecked()) continue;
        // A ticked box whose combo has no choice is still passed on, with an empty text handed to
        // valorDoItem; only unticked boxes are left out.
        const QString item = campos_[i]->currentIndex() < 0 ? QString() : campos_[i]->currentText();
        marcadas.push_back({p.numero, propriedades::valorDoItem(item, p.caracteres)});
    }
    Botao_Processar->setEnabled(false);
    Botao_Fechar->setEnabled(false);
    // The destructor enables both buttons again on a normal return and also when executa throws.
    // It runs at the end of the function, so they stay disabled while the result message is open.
    struct Reabilita {
        QPushButton *a, *b;
        ~Reabilita() {
            a->setEnabled(true);
            b->setEnabled(true);
        }
    } reabilita{Botao_Processar, Botao_Fechar};
    Gauge1->setValue(0);
    const TGlobal& g = Global();
    const propriedades::Resultado r = propriedades::executa(
        ConexaoPrincipal(), e, marcadas, g.CodigoUsuario, g.MesFolha, g.AnoFolha, [this](int feito, int total) {
            Gauge1->setMaximum(total);
            Gauge1->setValue(feito);
            // The run holds the GUI thread, so the bar repaints only through this call. User input
            // is excluded so that no click or key is handled in the middle of the run.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    ui::inform(this, propriedades::mensagem(r, g.MesFolha, g.AnoFolha));
}
