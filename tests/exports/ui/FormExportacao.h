#pragma once
// What the export forms' tests start from: the exports fixture behind the
// program's connection, its main window, and a temporary start-up folder
// holding the folders the forms' menu items make.
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <initializer_list>
#include <vector>

#include "core/uGlobal.h"
#include "platform/db/Database.h"
#include "reports/support/DialogosRelatorio.h"
#include "support/fixtures/Exportacoes.h"

namespace exportacoesui {

class FormExportacao : public relatoriosui::FixtureDialogos {
protected:
    explicit FormExportacao(std::initializer_list<const char*> pastas = {}) : pastas_(pastas) {}
    void SetUp() override {
        FixtureDialogos::SetUp();
        fixtures::PreencheExportacoes(banco());
        janela();
        Global().PastaSistema = pasta.path();
        for (const char* p : pastas_) QDir(pasta.path()).mkdir(QLatin1String(p));
    }
    // One statement on the fixture, committed.
    void sql(const char* s) {
        db::Transaction tr(banco());
        db::Statement st(tr, QString::fromUtf8(s));
        st.execute();
        tr.commit();
    }
    QTemporaryDir pasta;

private:
    std::vector<const char*> pastas_;
};

}  // namespace exportacoesui
