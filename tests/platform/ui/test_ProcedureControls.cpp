// The controls the procedure forms share: a run's buttons come back whatever
// ends it, its gauge follows a worker thread safely, and a close during a run
// becomes the clerk's stop instead of a window torn down under the run.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "platform/ui/ProcedureControls.h"
#include "support/ScriptedDialogs.h"

namespace test_ProcedureControls {

// The object disables the buttons when it is made and enables them again when it is destroyed. It
// lives inside the try block, so the exception destroys it on the way out and the checks after the
// catch see the buttons as a failed run would leave them.
TEST(BusyButtons, OffWhileTheRunLastsBackOnHoweverItEnds) {
    QWidget form;
    auto* gerar = new QPushButton(&form);
    auto* fechar = new QPushButton(&form);
    try {
        ui::BusyButtons ocupados{gerar, fechar};
        EXPECT_FALSE(gerar->isEnabled());
        EXPECT_FALSE(fechar->isEnabled());
        throw std::runtime_error("the run failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(gerar->isEnabled());
    EXPECT_TRUE(fechar->isEnabled());
}

// Without a name the edit is called Senha. The call with false checks only that a given name is
// used, not how the text is shown.
TEST(GuardCodeEdit, HidesWhatIsTypedUnderItsName) {
    QWidget form;
    QLineEdit* senha = ui::guardCodeEdit(&form, true);
    EXPECT_EQ(senha->objectName(), QStringLiteral("Senha"));
    EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(ui::guardCodeEdit(&form, false, "SSenha")->objectName(), QStringLiteral("SSenha"));
}

// The percentage on a full gauge must stand out from the fill and sit in the
// middle, whatever colour a form gives its gauge (the yearly audit file
// changes it on every pass).
TEST(PaintGauge, PercentageReadableAndCentredOnEveryFill) {
    const QColor cores[] = {QColor(Qt::darkBlue), QColor(Qt::blue), QColor(Qt::darkMagenta), QColor(Qt::darkYellow),
                            QColor(Qt::cyan),     QColor(Qt::magenta), QColor(0, 75, 151)};
    for (const QColor& cor : cores) {
        QWidget form;
        QProgressBar* g = ui::progressGauge(&form, Qt::gray);
        // A style sheet with a red fill is set beforehand, so paintGauge has to replace a look the
        // gauge already had, as on a second pass.
        g->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: red; }"));
        ui::paintGauge(g, cor);
        g->resize(300, 28);
        g->setRange(0, 10);
        // At 10 of 10 the fill lies under the whole percentage, so each pixel that stands out from
        // it can be taken for text.
        g->setValue(10);
        const QImage img = g->grab().toImage();
        auto luz = [](QRgb c) { return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c); };
        const double fundo = luz(cor.rgb());
        int texto = 0;
        long somaX = 0;
        // Text is told from fill by brightness on a scale of 0 to 255. Cyan has about 179, so
        // black text differs by 179 and counts, while white differs by only 76 and would not. The
        // margin of 4 pixels keeps the border out of the count.
        for (int y = 4; y < img.height() - 4; ++y)
            for (int x = 4; x < img.width() - 4; ++x)
                if (std::abs(luz(img.pixel(x, y)) - fundo) > 110) {
                    ++texto;
                    somaX += x;
                }
        ASSERT_GT(texto, 20) << cor.name().toStdString();
        // The mean x of the text pixels must lie within an eighth of the width from the middle:
        // for 300 pixels, 150 give or take 37.5. The check before it also rules out a division by
        // zero.
        EXPECT_NEAR(double(somaX) / texto, img.width() / 2.0, img.width() / 8.0) << cor.name().toStdString();
    }
}

TEST(GaugeWithStop, ShowsProgressFromTheRunsOwnAndAWorkerThread) {
    struct Caso {
        const char* nome;
        int feito, total, maximo, posicao;
    } casos[] = {
        {"half way", 3, 6, 6, 3},
        {"done", 6, 6, 6, 6},
        {"nothing to do: an empty gauge, not a busy one", 0, 0, 1, 0},
        {"a count past the total stays at the end", 7, 6, 6, 6},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QWidget form;
        QProgressBar* gauge = ui::progressGauge(&form, Qt::blue);
        EXPECT_EQ(gauge->objectName(), QStringLiteral("Gauge1"));
        ui::GaugeWithStop g(gauge);
        g.progress()(c.feito, c.total);
        EXPECT_EQ(gauge->maximum(), c.maximo);
        EXPECT_EQ(gauge->value(), c.posicao);

        gauge->setValue(0);
        // The position was put back to 0, so the worker's call has to set it again. The join makes
        // sure that call was made, and processEvents then delivers an update queued for the
        // window's thread.
        std::thread trabalho(g.progress(), c.feito, c.total);
        trabalho.join();
        QCoreApplication::processEvents();
        EXPECT_EQ(gauge->maximum(), c.maximo);
        EXPECT_EQ(gauge->value(), c.posicao);
    }
}

TEST(GaugeWithStop, ACloseDuringARunAsksAndAYesStopsIt) {
    ScriptedDialogsGuard d;
    QWidget form;
    ui::GaugeWithStop g(ui::progressGauge(&form, Qt::blue));
    // Taken once before the first run and used through both, so it must report the current state
    // of g and not a copy of it.
    const auto parar = g.stopRequested();
    const QString pergunta = QStringLiteral("Interromper?");

    EXPECT_TRUE(g.allowClose(&form, QStringLiteral("T"), pergunta)) << "no run: the form closes, nothing asked";
    EXPECT_TRUE(d->shown.isEmpty());

    g.start();
    d->answers = {false, true};
    EXPECT_FALSE(g.allowClose(&form, QStringLiteral("T"), pergunta));
    EXPECT_FALSE(parar()) << "a no lets the run go on";
    // Even after a yes the form may not close yet: the answer only asks the run to stop, and the
    // window has to stay until the run has finished.
    EXPECT_FALSE(g.allowClose(&form, QStringLiteral("T"), pergunta));
    EXPECT_TRUE(parar());
    EXPECT_EQ(d->shown, QStringList({pergunta, pergunta}));
    EXPECT_EQ(d->last().defaultButton, Dialogs::No);

    g.finish();
    EXPECT_TRUE(g.allowClose(&form, QStringLiteral("T"), pergunta));
    g.start();
    EXPECT_FALSE(parar()) << "a new run starts without the last one's stop";
}

}  // namespace test_ProcedureControls
