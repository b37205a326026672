#include "platform/ui/Idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

QString pastaTraducoesQt() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool instalaIdiomaPortugues() {
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    auto* app = QCoreApplication::instance();
    if (!app) return false;
    // One translator per process: the application owns it.
    if (auto* ja = app->findChild<QTranslator*>(QStringLiteral("TraducoesQt"))) return !ja->isEmpty();
    auto* tradutor = new QTranslator(app);
    tradutor->setObjectName(QStringLiteral("TraducoesQt"));
    // "qt_pt_BR" pulls in qtbase_pt_BR (buttons, file and print dialogs).
    if (!tradutor->load(brasil, QStringLiteral("qt"), QStringLiteral("_"), pastaTraducoesQt())) return false;
    return QCoreApplication::installTranslator(tradutor);
}

}  // namespace ui
