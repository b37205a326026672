#pragma once
// A full-structure database whose events are the twenty system events the
// schema seeds, with no links and no fixed bases, and the program-wide table
// of system codes filled as the start-up fills it.
#include <QComboBox>
#include <QLineEdit>

#include "registries/CadastrosFixture.h"
#include "platform/ui/SearchPanel.h"
#include "support/TypeText.h"
#include "support/WhenModal.h"

class EventosFixture : public CadastrosFixture {
protected:
    static inline const char* const kSistema[20] = {"100", "101", "102", "103", "191", "192", "193",
                                                     "194", "200", "887", "888", "897", "898", "991",
                                                     "994", "995", "996", "997", "998", "999"};

    void SetUp() override {
        CadastrosFixture::SetUp();
        for (int i = 0; i < 20; ++i) Global().EventosSistemaCodigo[size_t(i + 1)] = QString::fromLatin1(kSistema[i]);
        for (const char* t : {"EVENTOS_BASE", "EVENTOS_DESCONTO", "EVENTOS_BASEFIXA", "EVENTOS_PERCENTUAL", "FIXAS",
                              "BASE_FIXA"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        QStringList sistema;
        for (const char* c : kSistema) sistema << QStringLiteral("'%1'").arg(QString::fromLatin1(c));
        exec(QStringLiteral("DELETE FROM EVENTOS WHERE IDEVENTO NOT IN (%1)").arg(sistema.join(QLatin1Char(','))));
        exec(QStringLiteral("UPDATE EVENTOS SET AUTOMATICO = 'S', PRIORIDADE = 0"));
    }

    static void evento(const char* codigo, const char* nome, const char* tipo, const char* automatico = "N") {
        exec(QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, AUTOMATICO) VALUES (?, ?, ?, ?)"),
             {QString::fromLatin1(codigo), QString::fromUtf8(nome), QString::fromLatin1(tipo),
              QString::fromLatin1(automatico)});
    }
    static void baseFixa(const char* codigo, const char* nome) {
        exec(QStringLiteral("INSERT INTO BASE_FIXA (IDBASE_FIXA, BASE_FIXA) VALUES (?, ?)"),
             {QString::fromLatin1(codigo), QString::fromUtf8(nome)});
    }

    // Arms the next lookup of type D to choose the row found by typing `codigo`
    // in its key search (nullptr: the dialog is closed without a choice).
    template <class D>
    static std::shared_ptr<bool> escolhe(const char* codigo) {
        const QString texto = codigo ? QString::fromLatin1(codigo) : QString();
        const bool fecha = codigo == nullptr;
        return whenModal<D>([texto, fecha](D* d) {
            if (fecha) {
                d->reject();
                return;
            }
            d->search()->titleClick(0);
            auto* p = d->template findChild<QLineEdit*>(QStringLiteral("Procura"));
            testsupport::typeText(p, texto);
            QTest::keyClick(p, Qt::Key_Return);
        });
    }

    // A pick in a drop-down list, as the clerk's choice raises it.
    static void escolheItem(QWidget* f, const char* nome, const QString& texto) {
        auto* c = child<QComboBox>(f, nome);
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << nome << " " << texto.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
};
