/*
 * Prepares a small, known payroll database and the registered forms for tests of the employee
 * registry. SetUp empties the tables, sets the period and user in Global() and inserts the rows
 * that the lookups need, and TearDown takes back the forms it registered. A test then either
 * stores a finished employee with servidorGravado or fills a new record in the open form with
 * preencheValido. Comparing the result of tudo() before and after an action shows whether stored
 * rows were changed or lost.
 */
#pragma once
// The employee registry on a database with the program's whole structure (one
// per suite): a working period 01/2019 open, a user 0001 who holds cost centre
// 0001, and the job, location, bond and schooling a new employee needs.
#include <QTabWidget>

#include "employees/udmServidores.h"
#include "employees/ui/RegistraFormularios.h"
#include "platform/ui/FormCatalog.h"
#include "registries/ui/RegistraFormularios.h"
#include "employees/ui/uFrm_Servidores.h"
#include "registries/CadastrosFixture.h"

// The helpers that write or read rows are static and go through the base fixture's exec() and
// rows(), so they need SetUp to have run but no form to be open.
class ServidoresFixture : public CadastrosFixture {
protected:
    void SetUp() override {
        CadastrosFixture::SetUp();
        // The lookups and registries the form opens by their class names.
        antes_ = ui::registeredForms();
        // Registered after the list of existing names was taken, so that TearDown can tell these
        // forms from those that were there before.
        RegistraFormulariosCadastros();
        RegistraFormulariosServidores();
        // The database outlives a single test, so rows left by the previous one are removed before
        // the fixed codes below are inserted again.
        for (const char* t : {"SERVIDORES", "MENSAL", "FINANCEIRO", "DEPENDENTES", "SUSTADO", "MATERNIDADE",
                              "GRUPOSSERVIDORES", "GRUPOS", "PARAMETROS", "USUARIOS_CENTROS", "USUARIOS_ACESSOS",
                              "USUARIOS", "CARGOS", "CENTROS", "LOCACOES", "FUNCOES", "PCCS"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        TGlobal& g = Global();
        // The period in Global() and the one in PARAMETROS must agree. A test that changes the
        // working period has to change both.
        g.MesFolha = QStringLiteral("01");
        g.AnoFolha = QStringLiteral("2019");
        g.CodigoUsuario = QStringLiteral("0001");
        g.NomeOrgao = QStringLiteral("CAMARA MUNICIPAL");
        // A folder that does not exist, so nothing a form looks for beneath it is found on the
        // machine running the tests.
        g.PastaSistema = QStringLiteral("/nonexistent");
        exec(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, SITUACAO, MES_SEFIP, ANO_SEFIP) VALUES "
                            "('01', '2019', 'ABERTA', '01', '2019')"));
        exec(QStringLiteral("INSERT INTO USUARIOS (IDUSUARIO, USUARIO, CPF) VALUES ('0001', 'JOSÉ DA SILVA', "
                            "'123.456.789-09')"));
        exec(QStringLiteral("INSERT INTO USUARIOS (IDUSUARIO, USUARIO, CPF) VALUES ('0002', 'MARIA', '987.654.321-00')"));
        // User 0001 holds centre 0001 alone. Centre 0002 exists without being his, and user 0002
        // holds none, which gives tests an employee or a user outside the permitted centres.
        exec(QStringLiteral("INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) VALUES ('0001', '0001')"));
        exec(QStringLiteral("INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0001', 'GABINETE')"));
        exec(QStringLiteral("INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0002', 'OBRAS')"));
        exec(QStringLiteral("INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0001', 'ASSESSOR')"));
        exec(QStringLiteral("INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0001', 'SEDE')"));
        exec(QStringLiteral("INSERT INTO VINCULO (IDVINCULO, VINCULO) VALUES ('1', 'EFETIVO')"));
        exec(QStringLiteral("INSERT INTO ESCOLARIDADE (IDESCOLARIDADE, ESCOLARIDADE) VALUES ('1', 'SUPERIOR')"));
        exec(QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00001', 'BANCO DO BRASIL')"));
        exec(QStringLiteral("INSERT INTO GRUPOS (IDGRUPO, GRUPO) VALUES ('001', 'GRUPO')"));
    }

    void TearDown() override {
        // Walks over a list of names, not the live registry, and skips the names noted in SetUp,
        // so forms registered by others stay available.
        for (const QString& f : ui::registeredForms())
            if (!antes_.contains(f)) ui::unregisterForm(f);
        CadastrosFixture::TearDown();
    }

    // A stored employee: his row, his period row of 01/2019 in centre, an
    // event in that period and one in 12/2018, a dependant, a leave, a
    // maternity leave and a group membership.
    static void servidorGravado(const QString& id, const QString& centro, bool comMensal = true) {
        // Name and documents are the same for every id, so two employees stored this way differ in
        // code and centre alone. Dates go in as year-month-day, and IDBANCO is left unset although
        // an account number is given.
        exec(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, CPF, PISPASEP, D_ADMISSAO, D_NASCIMENTO, "
                            "TITULO, MAE, IDVINCULO, IDESCOLARIDADE, BANCO_CONTA) VALUES (?, 'ANA LIMA', "
                            "'111.444.777-35', '120.64018.92.3', '2010-02-01', '1980-05-10', '00000000000000000123', "
                            "'RITA LIMA', '1', '1', '000000001234')"),
             {id});
        // Without this row the employee exists but is missing from the open period. The row of
        // 12/2018 and the events of both periods are stored all the same.
        if (comMensal)
            exec(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCARGO, IDCENTRO, IDLOCACAO, "
                                "DESCONTA_INSS, DESCONTA_IRRF, DESCONTA_RPPS, PREVIDENCIA) VALUES "
                                "(?, '01', '2019', 'ATIVO', '0001', ?, '0001', 'S', 'S', 'N', '2')"),
                 {id, centro});
        exec(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCENTRO) VALUES (?, '12', '2018', "
                            "'ATIVO', ?)"),
             {id, centro});
        // Each text supplies two SQL values at once: %1 becomes '01', '2019', filling MES and ANO.
        // The id is still bound as a parameter.
        for (const char* periodo : {"'01', '2019'", "'12', '2018'"})
            exec(QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR) VALUES "
                                "(?, %1, '100', 'C', 1000)").arg(QString::fromLatin1(periodo)),
                 {id});
        exec(QStringLiteral("INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, D_NASCIMENTO) VALUES "
                            "(?, '001', 'PEDRO LIMA', '2015-03-10')"),
             {id});
        // This leave and the maternity leave below both ended before 01/2019, so neither is
        // running in the open period.
        exec(QStringLiteral("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO, MOVIMENTO_SEFIP) "
                            "VALUES (?, '01', '2018-06-01', '2018-07-01', 'P1')"),
             {id});
        exec(QStringLiteral("INSERT INTO MATERNIDADE (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES "
                            "(?, '01', '2017-01-01', '2017-05-01')"),
             {id});
        exec(QStringLiteral("INSERT INTO GRUPOSSERVIDORES (IDGRUPO, IDSERVIDOR) VALUES ('001', ?)"), {id});
    }

    // Every stored row of the employee tables, for "nothing written / nothing lost".
    static QStringList tudo() {
        // A change is noticed only in the columns named here, so a test about another column must
        // add it or query it separately. The periods sort by year and then month (1, 3, 2), which
        // puts 12/2018 before 01/2019.
        const std::pair<const char*, const char*> consultas[] = {
            {"SERVIDORES", "SELECT IDSERVIDOR, SERVIDOR, CPF, PISPASEP, D_ADMISSAO, BANCO_CONTA, IDBANCO FROM SERVIDORES ORDER BY 1"},
            {"MENSAL", "SELECT IDSERVIDOR, MES, ANO, SITUACAO, IDCENTRO FROM MENSAL ORDER BY 1, 3, 2"},
            {"FINANCEIRO", "SELECT IDSERVIDOR, MES, ANO, IDEVENTO FROM FINANCEIRO ORDER BY 1, 3, 2, 4"},
            {"DEPENDENTES", "SELECT IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, D_NASCIMENTO, D_INSS, D_RPPS, D_IRRF, CPF_DEP "
                            "FROM DEPENDENTES ORDER BY 1, 2"},
            {"SUSTADO", "SELECT IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO, MOVIMENTO_SEFIP FROM SUSTADO ORDER BY 1, 2"},
            {"MATERNIDADE", "SELECT IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO FROM MATERNIDADE ORDER BY 1, 2"},
            {"GRUPOSSERVIDORES", "SELECT IDGRUPO, IDSERVIDOR FROM GRUPOSSERVIDORES ORDER BY 1, 2"}};
        QStringList out;
        for (const auto& [tabela, consulta] : consultas)
            for (const QString& l : rows(QString::fromLatin1(consulta)))
                out << QString::fromLatin1(tabela) + QLatin1Char(':') + l;
        return out;
    }

    // Shows a page, an inner one through its outer page.
    static void pagina(QWidget* f, const char* nome) {
        auto* page = child<QWidget>(f, nome);
        // Collects each tab widget between the page and the form, innermost first, with the page
        // to select in it.
        std::vector<std::pair<QTabWidget*, QWidget*>> caminho;
        // A QTabWidget keeps its pages in an inner stacked widget, so the tab widget is the page's
        // grandparent. indexOf() confirms that w really is one of its pages.
        for (QWidget* w = page; w && w != f; w = w->parentWidget())
            if (auto* t = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
                t && t->indexOf(w) >= 0)
                caminho.emplace_back(t, w);
        // Read backwards, so the outer tab is switched first and the inner page is then selected
        // inside a page already showing.
        for (auto it = caminho.rbegin(); it != caminho.rend(); ++it) it->first->setCurrentWidget(it->second);
    }

    // Names of the forms registered before SetUp added its own.
    QStringList antes_;

    // Joins the message texts into one line, for use in a failure text.
    static QString mensagens(ScriptedDialogs& d) { return d.shown.join(QStringLiteral(" / ")); }

    // Fills a new employee's required data on the record directly (the
    // widget tests of typing live apart): everything a save needs.
    static void preencheValido(TFrm_Servidores& f) {
        // Neither starts the insertion nor saves: the caller does both, and can spoil one field in
        // between to test a single check.
        dataset::DataSet& s = f.dados();
        const struct {
            const char* campo;
            const char* valor;
        } campos[] = {{"SERVIDOR", "ANA LIMA"},          {"CPF", "111.444.777-35"}, {"PISPASEP", "120.64018.92.3"},
                      {"D_NASCIMENTO", "10/05/1980"},    {"TITULO", "123"},          {"MAE", "RITA LIMA"},
                      {"D_ADMISSAO", "01/02/2010"},      {"IDVINCULO", "1"},         {"IDESCOLARIDADE", "1"}};
        // Dates are given as day/month/year, the form in which they are typed, unlike the
        // year-month-day texts that servidorGravado stores.
        for (const auto& c : campos) s.fieldByName(QString::fromLatin1(c.campo)).setAsString(QString::fromUtf8(c.valor));
        // Job, location and centre belong to the period row, a separate record set from the
        // employee's own. The codes are given short, as "1", while the tables hold "0001".
        dataset::DataSet& m = f.dm().cdsMensal();
        for (const auto& [campo, valor] : {std::pair{"IDCARGO", "1"}, std::pair{"IDLOCACAO", "1"}, std::pair{"IDCENTRO", "1"}})
            m.fieldByName(QString::fromLatin1(campo)).setAsString(QString::fromLatin1(valor));
    }
};
