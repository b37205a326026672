#pragma once
// A file sink that fails the chosen step, as a full disk or a lost folder
// would, for the tests of writers that must leave an older file as it was.
#include <QSaveFile>
#include <QString>

#include "platform/text/TextFile.h"

namespace testsupport {

struct SinkFalho : textfile::FileSink {
    bool falhaEscrita = false, falhaConfirmacao = false;
    bool writeAll(QFileDevice& f, const QByteArray& bytes, QString* error) override {
        if (falhaEscrita) {
            *error = QStringLiteral("disco cheio");
            return false;
        }
        return FileSink::writeAll(f, bytes, error);
    }
    bool commit(QSaveFile& f, QString* error) override {
        if (falhaConfirmacao) {
            f.cancelWriting();
            *error = QStringLiteral("falha ao gravar");
            return false;
        }
        return FileSink::commit(f, error);
    }
};

}  // namespace testsupport
