/*
 * Keeps a map from form class name to import function and builds the tab whose button runs the
 * function found there. Imports must be registered before the form is built, because the button's
 * enabled state is decided once, at construction, whereas the function itself is looked up at each
 * click.
 */
#include "registries/ui/AbaImportacao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/ui/RegistryForm.h"
#include "platform/ui/ProcedureControls.h"

namespace {

QMap<QString, ImportacaoDaAba>& catalogo() {
    // Built on first use, so a registration made during static initialisation still finds a ready
    // map.
    static QMap<QString, ImportacaoDaAba> c;
    return c;
}

}  // namespace

void RegistraImportacaoDaAba(const QString& classeFormulario, ImportacaoDaAba importa) {
    // A second registration for the same class replaces the first.
    catalogo().insert(classeFormulario, std::move(importa));
}

void RemoveImportacaoDaAba(const QString& classeFormulario) { catalogo().remove(classeFormulario); }

bool ImportacaoDaAbaRegistrada(const QString& classeFormulario) {
    // value() returns an empty function for an unknown class without adding an entry, so such a
    // class and one registered with an empty function both answer false.
    return static_cast<bool>(catalogo().value(classeFormulario));
}

void AdicionaAbaImportacao(ui::RegistryForm* form, const char* aba, const char* botao) {
    AbaImportacaoControles c;
    c.aba = new QWidget;
    c.aba->setObjectName(QString::fromLatin1(aba));
    auto* v = new QVBoxLayout(c.aba);
    c.Gauge1 = new QProgressBar(c.aba);
    c.Gauge1->setObjectName(QStringLiteral("Gauge1"));
    c.Gauge1->setRange(0, 100);
    c.Gauge1->setValue(0);
    ui::paintGauge(c.Gauge1, QColor(Qt::blue));
    v->addWidget(c.Gauge1);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Senha"), c.aba);
    label->setObjectName(QStringLiteral("LabelSenha"));
    c.SSenha = new QLineEdit(c.aba);
    c.SSenha->setObjectName(QStringLiteral("SSenha"));
    c.SSenha->setEchoMode(QLineEdit::Password);
    c.botao = new QPushButton(QStringLiteral("I M P O R T A R"), c.aba);
    c.botao->setObjectName(QString::fromLatin1(botao));
    // Called from the registry's own constructor, where the class is already the registry's.
    const QString classe = QString::fromLatin1(form->metaObject()->className());
    c.botao->setEnabled(ImportacaoDaAbaRegistrada(classe));
    // The controls are captured by value because c is local; the form as context ends the
    // connection when the form is destroyed.
    QObject::connect(c.botao, &QPushButton::clicked, form, [form, c, classe] {
        const ImportacaoDaAba importa = catalogo().value(classe);
        if (importa) importa(*form, c);
    });
    row->addWidget(label);
    row->addWidget(c.SSenha);
    row->addWidget(c.botao);
    row->addStretch(1);
    v->addLayout(row);
    v->addStretch(1);
    form->pageControl()->addTab(c.aba, QStringLiteral("Importação"));
}
