#pragma once
// The forms a clerk works a payroll through, offscreen, on a case's
// database: the program's main module on a connection of its own, every
// form registered, the payroll's hooks behind them, dialogs scripted. Held
// by a payroll fixture while its case lives: constructed once the database
// is there, destroyed before it goes.
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <optional>
#include <utility>
#include <vector>

#include "core/schema/Schema.h"
#include "core/uGlobal.h"
#include "employees/CalculoServidor.h"
#include "employees/ui/RegistraFormularios.h"
#include "payroll/GanchosDaFolha.h"
#include "payroll/ui/RegistraFormularios.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormCatalog.h"
#include "registries/ui/RegistraFormularios.h"
#include "support/ScriptedDialogs.h"
#include "support/TypeText.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/PrincipalDoCaso.h"
#include "support/fixtures/Templates.h"

class NosFormularios {
public:
    explicit NosFormularios(fixtures::FolhaDatabase& banco) : antes_(ui::registeredForms()) {
        principal_.emplace(banco.attachAnother());
        RegistraFormulariosCadastros();
        RegistraFormulariosServidores();
        RegistraFormulariosFolha();
        folha::RegistraGanchosDaFolha();
        TGlobal& g = Global();
        g.TituloSistema = QStringLiteral("Folha de Pagamento");
        g.NomeOrgao = QStringLiteral("PREFEITURA");
        g.PastaSistema = QStringLiteral("/nonexistent");
        size_t i = 1;
        for (const schema::SystemEvent& e : schema::systemEvents()) g.EventosSistemaCodigo[i++] = QString::fromLatin1(e.code);
    }
    ~NosFormularios() {
        for (const QString& f : ui::registeredForms())
            if (!antes_.contains(f)) ui::unregisterForm(f);
        servidores::RegistraCalculoServidor(nullptr);
        principal_.reset();
    }
    NosFormularios(const NosFormularios&) = delete;
    NosFormularios& operator=(const NosFormularios&) = delete;

    // What the registry's save asks of employee `id` besides his pay (name,
    // PIS/PASEP, voter's card, mother, schooling; his period rows' job,
    // cost centre and location, each registered), and his cost centre given
    // to the first user, the clerk.
    static void cadastroCompleto(db::Connection& c, const QString& id) {
        c.execute(QStringLiteral("INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0001', 'GABINETE')"));
        c.execute(QStringLiteral("INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0001', 'SEDE')"));
        c.execute(QStringLiteral("INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0001', 'ASSESSOR')"));
        c.execute(QStringLiteral("INSERT INTO ESCOLARIDADE (IDESCOLARIDADE, ESCOLARIDADE) VALUES ('1', 'SUPERIOR')"));
        c.execute(QStringLiteral("INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) VALUES ('0001', '0001')"));
        c.execute(QStringLiteral("UPDATE SERVIDORES SET SERVIDOR = 'ANA LIMA', PISPASEP = '120.64018.92.3', TITULO = '123',"
                                 " MAE = 'RITA LIMA', IDESCOLARIDADE = '1' WHERE IDSERVIDOR = ?"),
                  {id});
        c.execute(QStringLiteral("UPDATE MENSAL SET IDCARGO = '0001', IDCENTRO = '0001', IDLOCACAO = '0001'"
                                 " WHERE IDSERVIDOR = ?"),
                  {id});
    }
    // The clerk logs into a period, as the login leaves it.
    static void logaEm(const char* mes) {
        TGlobal& g = Global();
        g.MesFolha = QString::fromLatin1(mes);
        g.AnoFolha = QStringLiteral("2019");
        g.CodigoUsuario = QString::fromLatin1(fixtures::kUsuario);
        g.NomeUsuario = QString::fromLatin1(fixtures::kNomeUsuario);
    }

    template <class T = QWidget>
    static T* child(QWidget* f, const char* nome) {
        T* w = f->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    static void click(QWidget* f, const char* nome) { QTest::mouseClick(child<QPushButton>(f, nome), Qt::LeftButton); }
    static void digita(QWidget* f, const char* nome, const QString& texto) {
        auto* e = child<QLineEdit>(f, nome);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        testsupport::typeText(e, texto);
    }
    // The clerk finds employee `id` by the form's simple search and opens
    // him (call through ASSERT_NO_FATAL_FAILURE).
    template <class Formulario>
    static void abreNaPesquisa(Formulario& f, const QString& id) {
        pagina(&f, "TabPesquisaS");
        auto* grade = child<ui::DBGrid>(&f, "DBGrid1");
        ASSERT_TRUE(grade->dataSet()->locate(QStringLiteral("IDSERVIDOR"), id));
        emit grade->dblClick();
        ASSERT_EQ(f.dados().fieldByName(QStringLiteral("IDSERVIDOR")).asString(), id);
    }
    // Shows a page of the form, an inner one through the pages it lies in.
    static void pagina(QWidget* f, const char* nome) {
        std::vector<std::pair<QTabWidget*, QWidget*>> caminho;
        for (QWidget* w = child<QWidget>(f, nome); w && w != f; w = w->parentWidget())
            if (auto* t = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
                t && t->indexOf(w) >= 0)
                caminho.emplace_back(t, w);
        for (auto it = caminho.rbegin(); it != caminho.rend(); ++it) it->first->setCurrentWidget(it->second);
    }

    ScriptedDialogsGuard dialogos;

private:
    QStringList antes_;
    std::optional<fixtures::PrincipalDoCaso> principal_;
};
