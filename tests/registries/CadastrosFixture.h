#pragma once
// A database with the program's whole structure (a copy of the fixture template), made
// the main connection for each test (and the previous one restored after it),
// with a logged user whose stamp the registries write; the message boxes are
// scripted.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "support/ScriptedDialogs.h"
#include "support/TypeText.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/PrincipalDoCaso.h"

class CadastrosFixture : public ::testing::Test {
public:
    template <class T = QWidget>
    static T* child(QWidget* form, const char* name);
    static void click(QWidget* form, const char* name);

protected:
    static void SetUpTestSuite() {
        db_ = new fixtures::FolhaDatabase;
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    void SetUp() override {
        principal_.emplace(db_->attachAnother());
        Global().CPFUsuario = QStringLiteral("123.456.789-09");
        Global().NomeUsuario = QStringLiteral("JOSÉ DA SILVA");
        Global().TituloSistema = QStringLiteral("Folha de Pagamento");
        for (const char* t : {"BANCOS", "SECRETARIAS", "ESCOLARIDADE", "VINCULO", "LOTESHOLERITES", "TIPOCOMPROVANTE"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    }
    void TearDown() override {
        principal_.reset();
    }

    static QString stamp() { return QStringLiteral("123.456.789-09 - JOSÉ DA SILVA"); }
    static void exec(const QString& sql, const std::vector<db::Value>& p = {}) { db_->connection().execute(sql, p); }
    // Every row of a statement, columns joined by "|".
    static QStringList rows(const QString& sql) { return fixtures::linhas(db_->connection(), sql); }


    // The control that has (or gets, once its window is active) the form's focus.
    static bool focused(QWidget* form, const char* name) {
        return form->focusWidget() && form->focusWidget()->objectName() == QLatin1String(name);
    }

    // Types into an edit as a clerk does, replacing what it held.
    static void type(QWidget* form, const char* name, const QString& text) {
        auto* e = child<QLineEdit>(form, name);
        if (!e) return;
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        testsupport::typeText(e, text);
    }

    ScriptedDialogsGuard dialogs_;
    static inline fixtures::FolhaDatabase* db_ = nullptr;

private:
    std::optional<fixtures::PrincipalDoCaso> principal_;
};

template <class T>
T* CadastrosFixture::child(QWidget* form, const char* name) {
    T* w = form->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

inline void CadastrosFixture::click(QWidget* form, const char* name) {
    if (auto* b = child<QPushButton>(form, name)) QTest::mouseClick(b, Qt::LeftButton);
}
