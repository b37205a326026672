#pragma once
// The remittance forms' test fixture: the remittance data, the main window,
// the Bradesco ledger codes, a fixed clock and an output folder, and the
// helpers that type a date, leave an edit and read a written file back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include "bank/ui/uFrm_Remessa.h"
#include "core/uGlobal.h"
#include "platform/text/Clock.h"
#include "platform/text/TextFile.h"
#include "reports/support/DialogosRelatorio.h"
#include "support/fixtures/Remessas.h"

namespace {

const QString kCancelado = QString::fromUtf8("Atenção, procedimento cancelado!");

class FormRemessa : public relatoriosui::FixtureDialogos {
protected:
    void SetUp() override {
        FixtureDialogos::SetUp();
        fixtures::PreencheRemessas(banco());
        janela();
        Global().RazaoContaEmpresaBradesco = QStringLiteral("11111");
        Global().RazaoContaFavorecidoBradesco = QStringLiteral("22222");
        Global().CodigoEmpresaBanco = QStringLiteral("123456789");
        Global().EnderecoSIACC240 = QStringLiteral("AV DA PAZ");
        Global().BairroSIACC240 = QStringLiteral("JARAGUA");
        Global().CidadeSIACC240 = QString::fromUtf8("MACEIÓ");
        Global().CEPSIACC240 = QStringLiteral("57022");
        Global().MensagemHoleriteBradesco = QString::fromUtf8("BOAS FÉRIAS A TODOS");
    }

    static void sai(QLineEdit* e) {
        QFocusEvent ev(QEvent::FocusOut);
        QApplication::sendEvent(e, &ev);
    }
    static void data(TFrm_Remessa& f, const char* d, const char* m, const char* a) {
        f.Dia->setText(QLatin1String(d));
        f.Mes->setText(QLatin1String(m));
        f.Ano->setText(QLatin1String(a));
        f.DiaChange(nullptr);
    }
    static QByteArray le(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QStringList linhas(const QString& path) {
        QStringList l = QString::fromLatin1(le(path)).split(QStringLiteral("\r\n"));
        l.removeLast();
        return l;
    }
    // A disk that fails the commit of every file.
    struct DiscoQueFalha : textfile::FileSink {
        bool commit(QSaveFile&, QString* error) override {
            *error = QStringLiteral("disco cheio");
            return false;
        }
    };
    QTemporaryDir saida;
    Clock::Fixed relogio{fixtures::MomentoRemessas()};
};

}  // namespace
