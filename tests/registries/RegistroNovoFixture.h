#pragma once
// The registries that number their own keys, on a fresh database: their
// tables and the rows that refer to them emptied before each test.
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "platform/ui/RegistryForm.h"
#include "platform/ui/SearchPanel.h"
#include "registries/CadastrosFixture.h"
#include "support/TypeText.h"

class RegistroNovoFixture : public CadastrosFixture {
protected:
    void SetUp() override {
        CadastrosFixture::SetUp();
        for (const char* t : {"CATEGORIATIPO", "CATEGORIACODIGO", "SIOPE_LOCALEXERCICIO", "SERVIDORES"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    }

    static QString texto(QWidget* f, const char* edit) {
        auto* e = child<QLineEdit>(f, edit);
        return e ? e->text() : QString();
    }
    // Types any text, accents included, into the control that has the focus or into w.
    static void digita(QWidget* w, const QString& text) {
        testsupport::typeText(w, text);
    }
    static void abrePesquisa(ui::RegistryForm& f) { child<QTabWidget>(&f, "PageControl1")->setCurrentIndex(1); }
    // Orders the search by a column and types into the search edit.
    static void procura(ui::RegistryForm& f, int coluna, const QString& valor) {
        f.simpleSearch()->titleClick(coluna);
        digita(child<QLineEdit>(&f, "Procura"), valor);
    }
    // Employees carrying a SIOPE code in a column of SERVIDORES.
    static void servidores(int n, const char* coluna, const db::Value& valor) {
        for (int i = 1; i <= n; ++i)
            exec(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, %1) VALUES (?, ?)").arg(QString::fromLatin1(coluna)),
                 {QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), valor});
    }
};
