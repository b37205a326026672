#include "payroll/ui/ProcedimentosUi.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <stdexcept>

#include "core/uGlobal.h"
#include "payroll/ui/uFrm_AtualizarFolha.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FormCatalog.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/LookupChoice.h"
#include "platform/ui/PasswordStyle.h"

namespace procedimentos_ui {

QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QLineEdit* campo(QWidget* pai, const char* nome, const QString& texto, bool somenteLeitura, int maximo) {
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (maximo > 0) e->setMaxLength(maximo);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, somenteLeitura ? ui::silver() : ui::white());
    e->setPalette(p);
    if (somenteLeitura) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus);
    }
    return e;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    if (!dica.isEmpty()) b->setToolTip(dica);
    return b;
}

QToolButton* botaoRapido(QWidget* pai, const char* nome, const QString& texto, const QString& dica) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    if (!dica.isEmpty()) b->setToolTip(dica);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QProgressBar* gauge(QWidget* pai, const QColor& cor) {
    auto* g = new QProgressBar(pai);
    g->setObjectName(QStringLiteral("Gauge1"));
    g->setRange(0, 0);
    g->setMaximum(1);
    g->setValue(0);
    g->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: %1; }").arg(cor.name()));
    return g;
}

QLineEdit* senha(QWidget* pai, bool arroba) {
    auto* e = campo(pai, "Senha");
    e->setEchoMode(QLineEdit::Password);
    e->setStyle(arroba ? ui::atSignPasswordStyle() : ui::hashPasswordStyle());
    return e;
}

std::optional<Decimal> LeNumero(const QString& texto) {
    static const QRegularExpression agrupado(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+(,\\d+)?$"));
    static const QRegularExpression simples(QStringLiteral("^-?(\\d+(,\\d*)?|,\\d+)$"));
    const QString t = texto.trimmed();
    if (!agrupado.match(t).hasMatch() && !simples.match(t).hasMatch()) return std::nullopt;
    QString limpo = t;
    limpo.remove(QLatin1Char('.'));
    if (limpo.endsWith(QLatin1Char(','))) limpo.chop(1);
    if (limpo.startsWith(QLatin1Char(','))) limpo.prepend(QLatin1Char('0'));
    limpo.replace(QLatin1Char(','), QLatin1Char('.'));
    try {
        return Decimal::parse(limpo);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool AcimaDeZero(const QString& texto) {
    const std::optional<Decimal> v = LeNumero(texto);
    return v && *v > Decimal::fromInt(0);
}

void Procura(QWidget* dono, const QString& classe, const std::function<void()>& limpa,
             const std::function<QString()>& escolhido, const std::function<void(const QString&)>& copia) {
    const QString codigo = ui::chooseFromLookup(classe, dono, limpa, escolhido);
    if (!codigo.isEmpty()) copia(codigo);
}

void AbreCadastroEventos(QWidget* dono) {
    QDialog* f = ui::createForm(QStringLiteral("TFrm_Eventos"), dono);
    if (!f) return;
    struct Libera {
        QDialog*& f;
        ~Libera() { ui::freeForm(f); }
    } libera{f};
    if (auto* b = f->findChild<QPushButton*>(QStringLiteral("Botao_AtivaDesativa"))) b->click();
    ui::showModal(f);
}

void AtualizaFolha(QWidget* dono) {
    TGlobal& g = Global();
    g.TipoProcessamento = QStringLiteral("UPDATE");
    g.AtualizacaoAutomatica = true;
    ui::createShowFree<TFrm_AtualizarFolha>(Frm_AtualizarFolha, dono);
}

BotoesOcupados::BotoesOcupados(std::initializer_list<QPushButton*> botoes) : botoes_(botoes) {
    for (QPushButton* b : botoes_) {
        b->setEnabled(false);
        b->repaint();
    }
}

BotoesOcupados::~BotoesOcupados() {
    for (QPushButton* b : botoes_) b->setEnabled(true);
}

}  // namespace procedimentos_ui
