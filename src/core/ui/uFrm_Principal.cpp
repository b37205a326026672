#include "core/ui/uFrm_Principal.h"

#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "platform/ui/Dialogs.h"

TFrm_Principal* Frm_Principal = nullptr;

namespace {

// The client area: the office's own picture when it has one, otherwise the
// built-in dark-blue gradient, darker on the left.
class Fundo final : public QWidget {
public:
    explicit Fundo(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Image2")); }
    QImage imagem;  // what Image1 holds; null when the picture is missing or broken

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (!imagem.isNull()) {
            p.drawImage(rect(), imagem);
            return;
        }
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0.0, QColor(0, 20, 60));
        g.setColorAt(1.0, QColor(0, 75, 151));
        p.fillRect(rect(), g);
    }
};

QLabel* rotulo(QWidget* parent, const char* nome, int pontos) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(nome));
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setUnderline(true);
    f.setPointSize(pontos);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255); background: transparent;"));
    return l;
}

}  // namespace

TFrm_Principal::TFrm_Principal(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Frm_Principal"));
    FormCreate();
}

void TFrm_Principal::FormCreate() {
    TGlobal& g = Global();
    setWindowTitle(g.TituloSistema + QStringLiteral(" | ") + g.NomeOrgao);

    auto* fundo = new Fundo(this);
    setCentralWidget(fundo);
    auto* layout = new QVBoxLayout(fundo);
    LabelEmpresa = rotulo(fundo, "LabelEmpresa", 12);
    LabelEmpresa2 = rotulo(fundo, "LabelEmpresa2", 12);
    LabelAno2 = rotulo(fundo, "LabelAno2", 24);
    layout->addWidget(LabelEmpresa);
    layout->addWidget(LabelEmpresa2);
    layout->addStretch();
    layout->addWidget(LabelAno2, 0, Qt::AlignRight);

    LabelAno2->setText(g.ModoRede ? QStringLiteral("rede") : g.ModoOnLine ? QStringLiteral("on-line") : QString());
    LabelEmpresa->setText(QStringLiteral("| Folha : ") + g.MesFolha + QStringLiteral(" / ") + g.AnoFolha +
                          QStringLiteral(" | ") + g.CNPJOrgao + QStringLiteral(" | ") + g.CodigoUAPadrao +
                          QStringLiteral(" |"));
    LabelEmpresa2->setText(QStringLiteral("| ") + g.NomeOrgao + QStringLiteral(" |"));

    if (dmPrincipal) {
        try {
            dmPrincipal->AbreConexaoPrincipal();
        } catch (const db::DbError& e) {
            conexaoFalhou_ = true;
            dialogs().info(this, g.TituloSistema, MensagemFalhaConexao(e, dmPrincipal->modo()), Dialogs::Icon::Error);
        }
    }

    // A missing or unreadable picture is no error: the gradient shows instead.
    QImageReader leitor(QDir(g.PastaSistema).filePath(QStringLiteral("TELA_PRINCIPAL.JPG")));
    fundo->imagem = leitor.read();
}
