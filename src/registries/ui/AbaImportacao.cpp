#include "registries/ui/AbaImportacao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/ui/RegistryForm.h"

void AdicionaAbaImportacao(ui::RegistryForm* form) {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabSheet1"));
    auto* v = new QVBoxLayout(tab);
    auto* gauge = new QProgressBar(tab);
    gauge->setObjectName(QStringLiteral("Gauge1"));
    gauge->setRange(0, 100);
    gauge->setValue(0);
    gauge->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: blue; }"));
    v->addWidget(gauge);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Senha"), tab);
    label->setObjectName(QStringLiteral("LabelSenha"));
    auto* senha = new QLineEdit(tab);
    senha->setObjectName(QStringLiteral("SSenha"));
    senha->setEchoMode(QLineEdit::Password);
    auto* importa = new QPushButton(QStringLiteral("I M P O R T A R"), tab);
    importa->setObjectName(QStringLiteral("BitBtn5"));
    importa->setEnabled(false);
    row->addWidget(label);
    row->addWidget(senha);
    row->addWidget(importa);
    row->addStretch(1);
    v->addLayout(row);
    v->addStretch(1);
    form->pageControl()->addTab(tab, QStringLiteral("Importação"));
}
