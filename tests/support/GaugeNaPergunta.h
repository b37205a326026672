#pragma once
// The gauge as each box is shown, the scripted boxes answering: what the
// clerk sees on the bar while a question waits for him.
#include <QProgressBar>
#include <memory>

#include "support/ScriptedDialogs.h"

class GaugeNaPergunta final : public Dialogs {
public:
    GaugeNaPergunta(QProgressBar* gauge, ScriptedDialogs& caixas) : gauge_(gauge), caixas_(caixas) {
        anterior_ = setDialogs(std::unique_ptr<Dialogs>(this));
    }
    ~GaugeNaPergunta() override { (void)setDialogs(std::move(anterior_)).release(); }
    Button message(QWidget* p, const QString& c, const QString& t, Icon i, Buttons b, Button d) override {
        valor = gauge_->value();
        maximo = gauge_->maximum();
        return caixas_.message(p, c, t, i, b, d);
    }
    bool input(QWidget* p, const QString& t, const QString& l, QString& v, bool s) override {
        return caixas_.input(p, t, l, v, s);
    }
    QString openFile(QWidget* p, const QString& t, const QString& d, const QString& f) override {
        return caixas_.openFile(p, t, d, f);
    }
    QString saveFile(QWidget* p, const QString& t, const QString& c, const QString& f) override {
        return caixas_.saveFile(p, t, c, f);
    }
    int valor = -1, maximo = -1;

private:
    QProgressBar* gauge_;
    ScriptedDialogs& caixas_;
    std::unique_ptr<Dialogs> anterior_;
};
