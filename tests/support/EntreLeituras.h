#pragma once
// Another station's change between two reads of one generation: `acao` runs
// once, just before the `vez`-th statement whose text holds `trecho` runs (on
// any attachment), and commits on an attachment of its own. The statements
// `acao` itself runs are not watched.
#include <QString>
#include <functional>
#include <utility>

#include "platform/db/Database.h"

class EntreLeituras {
public:
    EntreLeituras(QString trecho, std::function<void()> acao, int vez = 1)
        : trecho_(std::move(trecho)), acao_(std::move(acao)), vez_(vez) {
        db::setExecutionObserver([this](const QString& sql) {
            if (feito_ || !sql.contains(trecho_, Qt::CaseInsensitive) || ++vistos_ < vez_) return;
            feito_ = true;
            acao_();
        });
    }
    ~EntreLeituras() { db::setExecutionObserver({}); }
    EntreLeituras(const EntreLeituras&) = delete;
    EntreLeituras& operator=(const EntreLeituras&) = delete;

    bool feito() const { return feito_; }

private:
    QString trecho_;
    std::function<void()> acao_;
    int vez_;
    int vistos_ = 0;
    bool feito_ = false;
};
