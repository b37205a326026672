#include "platform/ui/Idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Idioma {

const QLocale& brasil() {
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

// Qt 6 asks the file dialog's kinds ("Folder" in the "Tipo" column) under
// QAbstractFileIconProvider; the distribution's translation still has them
// only under QFileDialog, so they came out in English. Worded as that
// translation words them there.
class PalavrasQueFaltam final : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* contexto, const char* texto, const char*, int) const override {
        struct Palavra {
            const char* ingles;
            const char* portugues;
        };
        static const Palavra kTipos[] = {{"Drive", "Unidade"},    {"File", "Arquivo"},        {"Folder", "Pasta"},
                                         {"Shortcut", "Atalho"}, {"Unknown", "Desconhecido"}};
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0) return {};
        for (const Palavra& p : kTipos)
            if (qstrcmp(texto, p.ingles) == 0) return QString::fromUtf8(p.portugues);
        return {};
    }
    bool isEmpty() const override { return false; }
};

}  // namespace Idioma

namespace ui {

QString pastaTraducoesQt() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool fixaLocalDoSistema() {
    // Qt reads LC_ALL before the other variables; the C library reads it again
    // when the application is created, by then as the machine had it.
    static constexpr char kVariavel[] = "LC_ALL";
    const bool havia = qEnvironmentVariableIsSet(kVariavel);
    const QByteArray antes = qgetenv(kVariavel);
    qputenv(kVariavel, "pt_BR.UTF-8");
    const bool ok = QLocale::system().name() == Idioma::brasil().name();
    if (havia)
        qputenv(kVariavel, antes);
    else
        qunsetenv(kVariavel);
    return ok;
}

bool instalaIdiomaPortugues() {
    QLocale::setDefault(Idioma::brasil());
    auto* app = QCoreApplication::instance();
    if (!app) return false;
    // One translator per process: the application owns it.
    if (auto* ja = app->findChild<QTranslator*>(QStringLiteral("TraducoesQt"))) return !ja->isEmpty();
    QCoreApplication::installTranslator(new Idioma::PalavrasQueFaltam(app));
    auto* tradutor = new QTranslator(app);
    tradutor->setObjectName(QStringLiteral("TraducoesQt"));
    // "qt_pt_BR" pulls in qtbase_pt_BR (buttons, file and print dialogs).
    if (!tradutor->load(Idioma::brasil(), QStringLiteral("qt"), QStringLiteral("_"), pastaTraducoesQt())) return false;
    return QCoreApplication::installTranslator(tradutor);
}

}  // namespace ui
