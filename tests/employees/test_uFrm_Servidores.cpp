// The employee registry through its controls: its pages, the state of the
// payroll period, the save with its refusals in their order and one
// transaction for the employee and all his details, the cost-centre right on
// every change, Alterar, Cancelar and Excluir, and what bad input gets.
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>

#include "core/uGlobal.h"
#include "employees/CalculoServidor.h"
#include "employees/ServidoresFixture.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/LookupDialog.h"
#include "platform/ui/RecordSave.h"
#include "support/WhenModal.h"

namespace test_uFrm_Servidores {

namespace {

class Servidores : public ServidoresFixture {
protected:
    static QStringList titulos(QWidget* f) {
        auto* tabs = child<QTabWidget>(f, "PageControl1");
        QStringList t;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i)) t << tabs->tabText(i);
        return t;
    }
    static QString botoes(QWidget* f) {
        QString s;
        for (const char* b : {"Botao_Novo", "Botao_Salvar", "Botao_Alterar", "Botao_Cancelar", "Botao_Excluir", "Botao_Fechar"})
            s += child<QPushButton>(f, b)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    static QString dependentes(QWidget* f) {
        QString s;
        for (const char* b : {"Botao_Novo2", "Botao_Salvar2", "Botao_Alterar2", "Botao_Cancelar2", "Botao_Excluir2"})
            s += child<QPushButton>(f, b)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    static bool editavel(QWidget* f, const char* nome) {
        QWidget* w = child<QWidget>(f, nome);
        if (auto* e = qobject_cast<QLineEdit*>(w)) return !e->isReadOnly();
        if (auto* c = qobject_cast<ui::ReadOnlyComboBox*>(w)) return !c->isReadOnly();
        return false;
    }
    static void abre(TFrm_Servidores& f, const QString& id) { f.module().openRecord(id); f.Botao_AtivaDesativaClick(); }
};

const char* const kCredenciais = "Atenção, procedimento cancelado! \r\rEste Centro de Custos não faz parte de suas credenciais.";

TEST_F(Servidores, PagesControlsAndTheOpenPeriod) {
    TFrm_Servidores f(nullptr);
    f.show();
    EXPECT_EQ(titulos(&f), (QStringList{QStringLiteral("Cadastro"), QStringLiteral("Pesquisa Simples"),
                                        QStringLiteral("Financeiro"), QStringLiteral("Institucional"),
                                        QStringLiteral("Dependentes"), QString::fromUtf8("Dados Bancários / Profissionais"),
                                        QStringLiteral("SEFIP / SICAP / DIRF / RAIS"), QString::fromUtf8("Importação"),
                                        QStringLiteral("S I O P E")}));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("CAMARA MUNICIPAL | Folha : 01/2019 Aberta | Servidores"));
    EXPECT_EQ(botoes(&f), QStringLiteral("100001"));
    EXPECT_FALSE(child<QLabel>(&f, "L_FolhaFechada")->isVisible());
    // The employee header on every detail page, typed only while inserting.
    for (const char* k : {"K5", "K7", "K12", "K13", "K14", "K2", "K8", "K15", "K16", "K17", "K3", "K9", "K18", "K19",
                          "K20", "K4", "K10", "K21", "K22", "K23", "K6", "K11", "K24", "K25", "K26"})
        EXPECT_NE(f.findChild<ui::DBEdit*>(QString::fromLatin1(k)), nullptr) << k;
    for (const char* c : {"CDB_Categoria", "CDB_EscolaridadeRAIS", "CDB_RACARAIS", "CDB_Regime"})
        EXPECT_FALSE(child<QWidget>(&f, c)->isEnabled()) << c;
    EXPECT_FALSE(child<QPushButton>(&f, "BitBtn8")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&f, "BCalculo")->isEnabled());   // no calculation registered
    EXPECT_EQ(f.findChild<QPushButton*>(QStringLiteral("Botao_WebCam")), nullptr);

    click(&f, "Botao_Novo");
    EXPECT_EQ(f.dados().fieldByName(QStringLiteral("IDSERVIDOR")).asString(), QStringLiteral("00000001"));
    EXPECT_EQ(f.dm().cdsMensal().fieldByName(QStringLiteral("SITUACAO")).asString(), QStringLiteral("ATIVO"));
    EXPECT_EQ(botoes(&f), QStringLiteral("010100"));
    EXPECT_TRUE(editavel(&f, "K2"));
    EXPECT_TRUE(editavel(&f, "C63J"));
    for (const char* c : {"CDB_Categoria", "CDB_EscolaridadeRAIS", "CDB_RACARAIS", "CDB_Regime"})
        EXPECT_TRUE(child<QWidget>(&f, c)->isEnabled()) << c;
    EXPECT_FALSE(titulos(&f).contains(QStringLiteral("Pesquisa Simples")));
    click(&f, "Botao_Cancelar");
    EXPECT_FALSE(titulos(&f).contains(QStringLiteral("Pesquisa Composta")));
    for (const char* c : {"CDB_Categoria", "CDB_Regime"}) EXPECT_FALSE(child<QWidget>(&f, c)->isEnabled()) << c;
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << mensagens(*dialogs_).toStdString();
}

// The period's state decides whether anything may change: a closed or missing
// period, and an open one not generated yet while others are, leave only Fechar.
TEST_F(Servidores, ClosedAndNotGeneratedPeriodsLeaveOnlyFechar) {
    const struct {
        const char* caso;
        const char* situacao;   // "" : no PARAMETROS row
        bool outroPeriodo;      // MENSAL rows only in another period
        bool aberta;
        const char* rotulo;
    } casos[] = {
        {"fechada", "FECHADA", false, false, "F O L H A  F E C H A D A !"},
        {"sem parametros", "", false, false, "F O L H A  F E C H A D A !"},
        {"nao gerada", "ABERTA", true, false, "F O L H A  A I N D A  N Ã O  F O I  G E R A D A !"},
        {"banco vazio", "ABERTA", false, true, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        exec(QStringLiteral("DELETE FROM PARAMETROS"));
        exec(QStringLiteral("DELETE FROM MENSAL"));
        if (*c.situacao)
            exec(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, SITUACAO) VALUES ('01', '2019', ?)"),
                 {QString::fromLatin1(c.situacao)});
        if (c.outroPeriodo)
            exec(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO) VALUES ('00000009', '12', '2018', 'ATIVO')"));
        TFrm_Servidores f(nullptr);
        f.show();
        EXPECT_EQ(Global().FolhaAberta, c.aberta);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("CAMARA MUNICIPAL | Folha : 01/2019 ") +
                                       (c.aberta ? QStringLiteral("Aberta") : QStringLiteral("Fechada")) +
                                       QStringLiteral(" | Servidores"));
        if (!c.aberta) {
            EXPECT_EQ(botoes(&f), QStringLiteral("000001"));
            EXPECT_TRUE(child<QLabel>(&f, "L_FolhaFechada")->isVisible());
            EXPECT_EQ(child<QLabel>(&f, "L_FolhaFechada")->text(), QString::fromUtf8(c.rotulo));
            EXPECT_TRUE(titulos(&f).contains(QStringLiteral("Pesquisa Composta")));
        } else {
            EXPECT_EQ(botoes(&f), QStringLiteral("100001"));
        }
    }
}

TEST_F(Servidores, PeriodThirteenLocksTheAutomaticSwitchesAndAbsences) {
    exec(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, SITUACAO, MES_SEFIP, ANO_SEFIP) VALUES "
                        "('13', '2019', 'ABERTA', '12', '2019')"));
    for (const char* mes : {"01", "13"}) {
        Global().MesFolha = QString::fromLatin1(mes);
        TFrm_Servidores f(nullptr);
        f.show();
        click(&f, "Botao_Novo");
        for (const char* c : {"C75", "C76", "C77", "C78", "C79", "C80", "C81", "C84"})
            EXPECT_EQ(child<QWidget>(&f, c)->isEnabled(), QLatin1String(mes) == QLatin1String("01")) << mes << c;
        EXPECT_TRUE(child<QWidget>(&f, "C70")->isEnabled()) << mes;
        click(&f, "Botao_Cancelar");
    }
}

// Each refusal in its place: with every earlier check passing, the one
// broken item stops the save with its message, and nothing is written.
TEST_F(Servidores, SaveRefusalsComeInTheirOrderAndWriteNothing) {
    TFrm_Servidores f(nullptr);
    f.show();
    click(&f, "Botao_Novo");
    preencheValido(f);
    dataset::DataSet& s = f.dados();
    dataset::DataSet& m = f.dm().cdsMensal();
    // All broken at once; each repair shows the next refusal.
    m.fieldByName(QStringLiteral("IDCENTRO")).clear();
    s.fieldByName(QStringLiteral("IDSERVIDOR")).setAsString(QStringLiteral("0"));
    m.fieldByName(QStringLiteral("SITUACAO")).clear();
    s.fieldByName(QStringLiteral("PISPASEP")).clear();
    s.fieldByName(QStringLiteral("D_ADMISSAO")).clear();
    s.fieldByName(QStringLiteral("SERVIDOR")).clear();
    const struct {
        const char* mensagem;
        std::function<void()> conserta;
        const char* foco;
    } passos[] = {
        {kCredenciais, [&] { m.fieldByName(QStringLiteral("IDCENTRO")).setAsString(QStringLiteral("1")); }, nullptr},
        {"Atenção, matricula inválida!", [&] { s.fieldByName(QStringLiteral("IDSERVIDOR")).setAsString(QStringLiteral("7")); }, "K1"},
        {"Atenção, informe Situação do Servidor!\r Ativo / Sustado / Demitido",
         [&] { m.fieldByName(QStringLiteral("SITUACAO")).setAsString(QStringLiteral("ATIVO")); }, nullptr},
        {"Atenção, informe PISPASEP!",
         [&] { s.fieldByName(QStringLiteral("PISPASEP")).setAsString(QStringLiteral("120.64018.92.3")); }, "C3J"},
        {"Atenção, informe Dt. Admissão!",
         [&] { s.fieldByName(QStringLiteral("D_ADMISSAO")).setAsString(QStringLiteral("01/02/2010")); }, "C100J"},
        {"Campo Servidor com preenchimento obrigatório!",
         [&] { s.fieldByName(QStringLiteral("SERVIDOR")).setAsString(QStringLiteral("ANA LIMA")); }, "C1J"},
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(p.mensagem);
        dialogs_->shown.clear();
        click(&f, "Botao_Salvar");
        EXPECT_EQ(dialogs_->shown, QStringList{QString::fromUtf8(p.mensagem)});
        if (p.foco) {
            EXPECT_TRUE(focused(&f, p.foco));
        }
        EXPECT_EQ(s.state(), dataset::State::Insert);
        EXPECT_TRUE(tudo().isEmpty()) << tudo().join(QStringLiteral(" / ")).toStdString();
        p.conserta();
    }
    dialogs_->shown.clear();
    click(&f, "Botao_Salvar");
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << mensagens(*dialogs_).toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT IDSERVIDOR, SERVIDOR FROM SERVIDORES")), QStringList{QStringLiteral("00000007|ANA LIMA")});
    EXPECT_EQ(botoes(&f), QStringLiteral("101011"));
}

// The required fields in the form's order, on a new employee: a masked field
// showing only its mask is empty (the PIS/PASEP and the admission date have
// their own earlier refusals).
TEST_F(Servidores, RequiredFieldsAreReportedInTheFormsOrder) {
    TFrm_Servidores f(nullptr);
    f.show();
    click(&f, "Botao_Novo");
    dataset::DataSet& s = f.dados();
    dataset::DataSet& m = f.dm().cdsMensal();
    s.fieldByName(QStringLiteral("PISPASEP")).setAsString(QStringLiteral("120.64018.92.3"));
    s.fieldByName(QStringLiteral("D_ADMISSAO")).setAsString(QStringLiteral("01/02/2010"));
    m.fieldByName(QStringLiteral("IDCENTRO")).setAsString(QStringLiteral("1"));
    s.fieldByName(QStringLiteral("IDVINCULO")).clear();   // a new employee's default
    // Each named by the caption beside its edit, on whichever tab it lies.
    const struct {
        dataset::DataSet* ds;
        const char* campo;
        const char* valor;
        const char* controle;
        const char* legenda;
    } obrigatorios[] = {{&s, "SERVIDOR", "ANA", "C1J", "Servidor"},
                        {&s, "CPF", "111.444.777-35", "C2J", "C P F"},
                        {&s, "D_NASCIMENTO", "10/05/1980", "C5J", "Nascimento"},
                        {&s, "TITULO", "123", "C10J", "Título de Eleitor"},
                        {&s, "MAE", "RITA", "C25J", "Mãe"},
                        {&m, "IDCARGO", "1", "C63J", "Cód.Cargo"},
                        {&m, "IDLOCACAO", "1", "C66J", "Cód.Locação"},
                        {&s, "IDVINCULO", "1", "C82J", "Cód.Vínculo"},
                        {&s, "IDESCOLARIDADE", "1", "C83J", "Cód.Escolaridade"}};
    for (const auto& o : obrigatorios) {
        SCOPED_TRACE(o.campo);
        dialogs_->shown.clear();
        click(&f, "Botao_Salvar");
        EXPECT_EQ(dialogs_->shown, QStringList{QString::fromUtf8("Campo %1 com preenchimento obrigatório!").arg(QString::fromUtf8(o.legenda))});
        EXPECT_FALSE(Global().CamposOk);
        if (QLatin1String(o.controle) == QLatin1String("C1J")) {
            EXPECT_TRUE(focused(&f, o.controle));
        }
        o.ds->fieldByName(QString::fromLatin1(o.campo)).setAsString(QString::fromLatin1(o.valor));
    }
    EXPECT_TRUE(tudo().isEmpty());
    dialogs_->shown.clear();
    click(&f, "Botao_Salvar");
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << mensagens(*dialogs_).toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT SERVIDOR FROM SERVIDORES")), QStringList{QStringLiteral("ANA")});
}

// A new employee typed as a clerk does, with two dependants, a leave, a
// maternity leave and a bank account: nothing reaches the database before
// "&Salvar", which writes the six tables at once; reopened, all is there.
TEST_F(Servidores, ANewEmployeeWithHisDetailsLandsInOneSaveAndComesBack) {
    {
        TFrm_Servidores f(nullptr);
        f.show();
        click(&f, "Botao_Novo");
        EXPECT_TRUE(focused(&f, "K1"));
        const std::pair<const char*, const char*> cadastro[] = {
            {"C1J", "ana lima"}, {"C2J", "11144477735"}, {"C3J", "12064018923"}, {"C5J", "10051980"},
            {"C10J", "123"},     {"C25J", "rita lima"},  {"C100J", "01022010"}};
        for (const auto& [n, t] : cadastro) type(&f, n, QString::fromLatin1(t));
        pagina(&f, "TabSheet1");
        for (const auto& [n, t] : {std::pair{"C63J", "1"}, std::pair{"C64", "1"}, std::pair{"C66J", "1"}, std::pair{"C83J", "1"}})
            type(&f, n, QString::fromLatin1(t));
        f.dm().cdsMensal().updateRecord();
        EXPECT_EQ(child<QLineEdit>(&f, "DBEdit63")->text(), QStringLiteral("ASSESSOR"));

        pagina(&f, "TabSheet3");
        EXPECT_EQ(dependentes(&f), QStringLiteral("10000"));
        const struct {
            const char* codigo;
            const char* nome;
            const char* nascimento;
            const char* cpf;
        } deps[] = {{"1", "pedro lima", "10032010", "52998224725"}, {"2", "maria lima", "29022012", ""}};
        for (const auto& d : deps) {
            click(&f, "Botao_Novo2");
            EXPECT_EQ(dependentes(&f), QStringLiteral("01010"));
            EXPECT_TRUE(editavel(&f, "A1"));
            type(&f, "A1", QString::fromLatin1(d.codigo));
            type(&f, "B1", QString::fromLatin1(d.nome));
            type(&f, "B4", QString::fromLatin1(d.nascimento));
            if (*d.cpf) type(&f, "B9", QString::fromLatin1(d.cpf));
            click(&f, "Botao_Salvar2");
        }
        EXPECT_EQ(dependentes(&f), QStringLiteral("10101"));
        click(&f, "Botao_Alterar2");
        EXPECT_FALSE(editavel(&f, "A1"));
        EXPECT_TRUE(editavel(&f, "B1"));
        click(&f, "Botao_Cancelar2");

        pagina(&f, "TabSheet7");
        for (const auto& [n, t] : {std::pair{"C30", "1"}, std::pair{"C31", "1234"}, std::pair{"C33", "56789"}})
            type(&f, n, QString::fromLatin1(t));
        pagina(&f, "TabSheet8");
        click(&f, "BitBtn9");
        EXPECT_TRUE(focused(&f, "CAD1"));
        for (const auto& [n, t] : {std::pair{"CAD1", "1"}, std::pair{"CAD2", "01032019"}, std::pair{"CAD3", "15032019"}})
            type(&f, n, QString::fromLatin1(t));
        click(&f, "BitBtn10");
        pagina(&f, "TabSheet10");
        click(&f, "BitBtn5");
        for (const auto& [n, t] : {std::pair{"CLM1", "1"}, std::pair{"CLM2", "01042019"}, std::pair{"CLM3", "29072019"}})
            type(&f, n, QString::fromLatin1(t));
        click(&f, "BitBtn6");
        EXPECT_TRUE(dialogs_->shown.isEmpty()) << mensagens(*dialogs_).toStdString();
        EXPECT_TRUE(tudo().isEmpty());

        pagina(&f, "TabCadastro");
        click(&f, "Botao_Salvar");
        EXPECT_TRUE(dialogs_->shown.isEmpty()) << mensagens(*dialogs_).toStdString();
    }
    EXPECT_EQ(tudo(), (QStringList{
                          QStringLiteral("SERVIDORES:00000001|ANA LIMA|111.444.777-35|120.64018.92.3|2010-02-01|000000056789|00001"),
                          QStringLiteral("MENSAL:00000001|01|2019|ATIVO|0001"),
                          QStringLiteral("DEPENDENTES:00000001|001|PEDRO LIMA|2010-03-10|2024-03-10|2024-03-10|2031-03-10|529.982.247-25"),
                          QStringLiteral("DEPENDENTES:00000001|002|MARIA LIMA|2012-02-29|2026-02-28|2026-02-28|2033-02-28|"),
                          QStringLiteral("SUSTADO:00000001|01|2019-03-01|2019-03-15|P1"),
                          QStringLiteral("MATERNIDADE:00000001|01|2019-04-01|2019-07-29"),
                      }));
    EXPECT_EQ(rows(QStringLiteral("SELECT BANCO_AGENCIA, DIGITADO FROM SERVIDORES")), QStringList{QStringLiteral("01234|") + stamp()});

    // Reopened by the simple search, as a clerk finds him.
    TFrm_Servidores f(nullptr);
    f.show();
    pagina(&f, "TabPesquisaS");
    auto* grade = child<ui::DBGrid>(&f, "DBGrid1");
    ASSERT_EQ(grade->dataSet()->recordCount(), 1);
    emit grade->dblClick();
    EXPECT_EQ(child<QLineEdit>(&f, "C1J")->text(), QStringLiteral("ANA LIMA"));
    EXPECT_EQ(child<QLineEdit>(&f, "K8")->text(), QStringLiteral("ANA LIMA"));   // the header of "Institucional"
    EXPECT_EQ(f.dm().cdsDependentes().recordCount(), 2);
    EXPECT_EQ(f.dm().cdsSustado().recordCount(), 1);
    EXPECT_EQ(f.dm().cdsMaternidade().recordCount(), 1);
    EXPECT_EQ(child<QLineEdit>(&f, "DBEdit63")->text(), QStringLiteral("ASSESSOR"));
    EXPECT_EQ(botoes(&f), QStringLiteral("101011"));
}

// Cancelar after changes leaves the database as it was and the form empty.
TEST_F(Servidores, CancelarDropsEveryChangeOfTheNest) {
    servidorGravado(QStringLiteral("00000005"), QStringLiteral("0001"));
    const QStringList antes = tudo();
    TFrm_Servidores f(nullptr);
    f.show();
    abre(f, QStringLiteral("00000005"));
    click(&f, "Botao_Alterar");
    EXPECT_TRUE(focused(&f, "C1J"));
    type(&f, "C1J", QStringLiteral("outro nome"));
    pagina(&f, "TabSheet3");
    click(&f, "Botao_Novo2");
    type(&f, "A1", QStringLiteral("2"));
    type(&f, "B4", QStringLiteral("01012019"));
    click(&f, "Botao_Salvar2");
    dialogs_->answers = {true};
    pagina(&f, "TabSheet8");
    click(&f, "BitBtn11");
    pagina(&f, "TabCadastro");
    click(&f, "Botao_Cancelar");
    EXPECT_EQ(tudo(), antes);
    EXPECT_TRUE(f.dados().isEmpty());
    EXPECT_EQ(botoes(&f), QStringLiteral("100001"));
    click(&f, "Botao_Salvar");   // disabled: nothing pending reaches the database
    EXPECT_EQ(tudo(), antes);
}

// An employee without a row in the working period gets one, "ATIVO", on Alterar.
TEST_F(Servidores, AlterarCreatesTheMissingPeriodRow) {
    servidorGravado(QStringLiteral("00000005"), QStringLiteral("0001"), false);
    // The period is generated: another employee has his row in it.
    exec(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO) VALUES ('00000099', '01', '2019', 'ATIVO')"));
    TFrm_Servidores f(nullptr);
    f.show();
    abre(f, QStringLiteral("00000005"));
    EXPECT_TRUE(f.dm().cdsMensal().isEmpty());
    click(&f, "Botao_Alterar");   // no centre stored: no check
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << mensagens(*dialogs_).toStdString();
    dataset::DataSet& m = f.dm().cdsMensal();
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_EQ(m.fieldByName(QStringLiteral("SITUACAO")).asString(), QStringLiteral("ATIVO"));
    for (const auto& [campo, valor] : {std::pair{"IDCARGO", "1"}, std::pair{"IDLOCACAO", "1"}, std::pair{"IDCENTRO", "1"}})
        m.fieldByName(QString::fromLatin1(campo)).setAsString(QString::fromLatin1(valor));
    click(&f, "Botao_Salvar");
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << mensagens(*dialogs_).toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT SITUACAO, IDCENTRO, DESCONTA_INSS FROM MENSAL WHERE MES = '01' AND IDSERVIDOR = '00000005'")),
              QStringList{QStringLiteral("ATIVO|0001|S")});
}

// A clerk changes only employees of his own centres: save, change and delete
// are refused for another centre, and so is moving an employee out of one.
TEST_F(Servidores, CostCentresOutsideTheUsersAreRefusedEverywhere) {
    servidorGravado(QStringLiteral("00000005"), QStringLiteral("0002"));
    servidorGravado(QStringLiteral("00000006"), QStringLiteral("0001"));
    exec(QStringLiteral("INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) VALUES ('0002', '0002')"));
    const QStringList antes = tudo();
    const QStringList credenciais{QString::fromUtf8(kCredenciais)};
    {
        TFrm_Servidores f(nullptr);
        f.show();
        abre(f, QStringLiteral("00000005"));
        click(&f, "Botao_Alterar");
        EXPECT_EQ(dialogs_->shown, credenciais);
        EXPECT_FALSE(f.dados().isEditing());
        dialogs_->shown.clear();
        click(&f, "Botao_Excluir");
        EXPECT_EQ(dialogs_->shown, credenciais);

        // Moving the foreign employee into the clerk's centre: the stored centre still refuses.
        Global().CodigoUsuario = QStringLiteral("0002");
        click(&f, "Botao_Alterar");
        Global().CodigoUsuario = QStringLiteral("0001");
        f.dm().cdsMensal().fieldByName(QStringLiteral("IDCENTRO")).setAsString(QStringLiteral("1"));
        dialogs_->shown.clear();
        click(&f, "Botao_Salvar");
        EXPECT_EQ(dialogs_->shown, credenciais);
        click(&f, "Botao_Cancelar");

        // Out of his own centre into a foreign one.
        abre(f, QStringLiteral("00000006"));
        click(&f, "Botao_Alterar");
        type(&f, "C64", QStringLiteral("2"));
        dialogs_->shown.clear();
        click(&f, "Botao_Salvar");
        EXPECT_EQ(dialogs_->shown, credenciais);
        // A code with a quote is a code like any other.
        f.dm().cdsMensal().fieldByName(QStringLiteral("IDCENTRO")).setAsString(QStringLiteral("1' OR '1'='1"));
        dialogs_->shown.clear();
        click(&f, "Botao_Salvar");
        EXPECT_EQ(dialogs_->shown, credenciais);
        click(&f, "Botao_Cancelar");
    }
    EXPECT_EQ(tudo(), antes);
}

// A period row is saved only with a centre and a location that name
// registered rows: the refusal names the field by its caption and the code,
// and nothing reaches the database. A centre granted to the clerk but never
// registered is refused all the same.
TEST_F(Servidores, ACentreOrLocationThatNamesNothingIsNotSaved) {
    servidorGravado(QStringLiteral("00000005"), QStringLiteral("0001"));
    exec(QStringLiteral("INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) VALUES ('0001', '0007')"));
    exec(QStringLiteral("INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) VALUES ('0001', '0002')"));
    exec(QStringLiteral("INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('12', 'ANEXO')"));   // as a load without the zeros leaves it
    const QString codigos =
        QStringLiteral("SELECT IDCENTRO, IDLOCACAO FROM MENSAL WHERE MES = '01' AND IDSERVIDOR = '00000005'");
    const QStringList antes = tudo() + rows(codigos);
    const struct {
        const char* caso;
        const char* controle;   // typed as the clerk does; "" empties it
        const char* texto;
        const char* rotulo;     // the caption the refusal names
        const char* recusa;     // after the caption; nullptr: saved
    } casos[] = {
        {"location not registered", "C66J", "99", "LabelC66J", "tem o código 0099, que não está cadastrado"},
        {"location cleared", "C66J", "", "LabelC66J", "está vazio (0000)"},
        {"centre granted, not registered", "C64", "7", "LabelC64", "tem o código 0007, que não está cadastrado"},
        {"location registered without its zeros", "C66J", "12", "LabelC66J", "tem o código 0012, que não está cadastrado"},
        {"centre granted and registered", "C64", "2", nullptr, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TFrm_Servidores f(nullptr);
        f.show();
        abre(f, QStringLiteral("00000005"));
        click(&f, "Botao_Alterar");
        pagina(&f, "TabSheet1");
        type(&f, c.controle, QString::fromLatin1(c.texto));
        dialogs_->shown.clear();
        click(&f, "Botao_Salvar");
        if (!c.recusa) {
            EXPECT_TRUE(dialogs_->shown.isEmpty()) << mensagens(*dialogs_).toStdString();
            EXPECT_EQ(rows(codigos), QStringList{QStringLiteral("0002|0001")});
            continue;
        }
        const QString legenda = child<QLabel>(&f, c.rotulo)->text();
        EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Atenção, o campo %1 %2; nada foi gravado.")
                                                   .arg(legenda, QString::fromUtf8(c.recusa))});
        EXPECT_TRUE(focused(&f, c.controle));
        EXPECT_TRUE(f.dados().isEditing());
        EXPECT_EQ(tudo() + rows(codigos), antes);
        click(&f, "Botao_Cancelar");
    }
}

// Deleting an employee takes his rows of every period, his details and his
// group memberships; a refused delete keeps all of them.
TEST_F(Servidores, DeleteRemovesEverythingOfTheEmployeeOrNothing) {
    servidorGravado(QStringLiteral("00000005"), QStringLiteral("0001"));
    exec(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR) VALUES ('00000006', 'OUTRO')"));
    exec(QStringLiteral("INSERT INTO GRUPOSSERVIDORES (IDGRUPO, IDSERVIDOR) VALUES ('001', '00000006')"));
    const QStringList antes = tudo();
    TFrm_Servidores f(nullptr);
    f.show();
    abre(f, QStringLiteral("00000005"));
    dialogs_->answers = {false};
    click(&f, "Botao_Excluir");
    EXPECT_EQ(tudo(), antes);
    EXPECT_TRUE(focused(&f, "Botao_Novo"));

    dialogs_->answers = {true};
    click(&f, "Botao_Excluir");
    EXPECT_EQ(tudo(), (QStringList{QStringLiteral("SERVIDORES:00000006|OUTRO|||||"),
                                   QStringLiteral("GRUPOSSERVIDORES:001|00000006")}));
    EXPECT_TRUE(f.dados().isEmpty());
    EXPECT_EQ(botoes(&f), QStringLiteral("100001"));

    // Deleted meanwhile at another station: refused with its true cause, and
    // the rows the other station left are all still there.
    servidorGravado(QStringLiteral("00000008"), QStringLiteral("0001"));
    abre(f, QStringLiteral("00000008"));
    exec(QStringLiteral("DELETE FROM SERVIDORES WHERE IDSERVIDOR = '00000008'"));
    const QStringList restantes = tudo();
    dialogs_->shown.clear();
    dialogs_->answers = {true};
    click(&f, "Botao_Excluir");
    EXPECT_EQ(dialogs_->shown, (QStringList{QString::fromUtf8("Confirma a exclusão ?"), ui::changedElsewhereMessage()}));
    EXPECT_EQ(tudo(), restantes);
}

// Bad input: the message, the input refused, the database unchanged.
TEST_F(Servidores, BadInputIsRefusedWithItsMessageAndWritesNothing) {
    servidorGravado(QStringLiteral("00000005"), QStringLiteral("0001"));
    const QStringList antes = tudo();
    const struct {
        const char* caso;
        const char* pagina;
        const char* controle;   // typed into, then "&Salvar"
        const char* texto;
        const char* mensagem;   // how the first message shown begins
        bool foco;              // the control gets the focus back
    } casos[] = {
        {"cpf", "TabCadastro", "C2J", "11144477736", "CPF incorreto!", false},
        {"pis", "TabCadastro", "C3J", "12064018924", "PIS/PASEP incorreto!", false},
        {"data inexistente", "TabCadastro", "C5J", "31022019", "'31/02/2019' não é uma data válida para o campo D_NASCIMENTO.", true},
        {"data antes de 1900", "TabCadastro", "C100J", "01011899", "'01/01/1899' não é uma data válida", true},
        {"nome fora do Windows-1252", "TabCadastro", "C1J", "Łódź",
         "CAMARA MUNICIPAL | Folha : 01/2019 Aberta | Servidores: O texto para o campo SERVIDOR contém o caractere “Ł” "
         "(U+0141), que o banco de dados (Windows-1252) não aceita.", false},
        {"matricula existente", "TabCadastro", "K1", "5", "Atenção, esse registro já existe, confirme informações!", false},
        {"matricula com letra", "TabCadastro", "K1", "12a", "Atenção, matricula inválida!", true},
        {"faltas acima dos dias do mês", "TabSheet1", "C81", "32",
         "Atenção, Faltas deve ficar entre 0 e 31, os dias do período.", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs_->shown.clear();
        TFrm_Servidores f(nullptr);
        f.show();
        click(&f, "Botao_Novo");
        preencheValido(f);
        pagina(&f, c.pagina);
        type(&f, c.controle, QString::fromUtf8(c.texto));
        click(&f, "Botao_Salvar");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs_->shown.isEmpty(); }, 1000));
        EXPECT_TRUE(dialogs_->shown.first().startsWith(QString::fromUtf8(c.mensagem))) << dialogs_->shown.first().toStdString();
        if (c.foco) {
            EXPECT_TRUE(focused(&f, c.controle));
        }
        EXPECT_EQ(tudo(), antes);
        EXPECT_TRUE(f.dados().isEditing());
        click(&f, "Botao_Cancelar");
    }
    {
        // A tab pasted into the name: the bank file and SEFIP would refuse it later.
        dialogs_->shown.clear();
        TFrm_Servidores f(nullptr);
        f.show();
        click(&f, "Botao_Novo");
        preencheValido(f);
        auto* nome = child<QLineEdit>(&f, "C1J");
        nome->setFocus();
        nome->selectAll();
        nome->insert(QStringLiteral("ANA\tLIMA"));
        click(&f, "Botao_Salvar");
        EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral(
                                       "Atenção, o campo Servidor contém um caractere de controle (U+0009); nada foi gravado.")});
        EXPECT_EQ(tudo(), antes);
        EXPECT_TRUE(f.dados().isEditing());
        click(&f, "Botao_Cancelar");
    }
    // The dependant's own refusals, at the dependant's save.
    TFrm_Servidores f(nullptr);
    f.show();
    abre(f, QStringLiteral("00000005"));
    click(&f, "Botao_Alterar");
    pagina(&f, "TabSheet3");
    click(&f, "Botao_Novo2");
    dialogs_->shown.clear();
    type(&f, "A1", QStringLiteral("9"));
    type(&f, "B9", QStringLiteral("52998224726"));
    f.dm().cdsDependentes().updateRecord();   // the entry leaves its edit
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("CPF incorreto!")});
    EXPECT_TRUE(f.dm().cdsDependentes().fieldByName(QStringLiteral("CPF_DEP")).asString().isEmpty());
    dialogs_->shown.clear();
    type(&f, "A1", QStringLiteral("1"));   // the number PEDRO has
    type(&f, "B4", QStringLiteral("01012019"));
    click(&f, "Botao_Salvar2");
    EXPECT_EQ(dialogs_->shown, QStringList{QString::fromUtf8("Atenção, esse registro já existe, confirme informações!")});
    EXPECT_EQ(f.dm().cdsDependentes().state(), dataset::State::Insert);
    click(&f, "Botao_Cancelar2");
    pagina(&f, "TabCadastro");
    click(&f, "Botao_Cancelar");
    EXPECT_EQ(tudo(), antes);
}

// Leaves and maternity leaves: their messages and date checks.
TEST_F(Servidores, LeavesNeedTheEmployeeInEditingAndAReturnAfterTheLeave) {
    servidorGravado(QStringLiteral("00000005"), QStringLiteral("0001"));
    TFrm_Servidores f(nullptr);
    f.show();
    const QString alterar = QString::fromUtf8("Atenção, primeiro clique em alterar o Servidor");
    const struct {
        const char* novo;
        const char* salva;
        const char* exclui;
        const char* pagina;
        const char* prefixo;
        const char* semServidor;
    } listas[] = {{"BitBtn9", "BitBtn10", "BitBtn11", "TabSheet8", "CAD",
                   "Atenção, primeiro cadastre o Servidor para em seguida cadastrar Auxílio Doença / Sustar"},
                  {"BitBtn5", "BitBtn6", "BitBtn7", "TabSheet10", "CLM",
                   "Atenção, primeiro cadastre o Servidor para em seguida cadastrar Licença Maternidade"}};
    for (const auto& l : listas) {
        SCOPED_TRACE(l.novo);
        abre(f, QStringLiteral("00000000"));
        pagina(&f, l.pagina);
        dialogs_->shown.clear();
        click(&f, l.novo);
        EXPECT_EQ(dialogs_->shown, QStringList{QString::fromUtf8(l.semServidor)});
        abre(f, QStringLiteral("00000005"));
        pagina(&f, l.pagina);
        dialogs_->shown.clear();
        for (const char* b : {l.novo, l.salva, l.exclui}) click(&f, b);
        EXPECT_EQ(dialogs_->shown, QStringList(3, alterar));

        pagina(&f, "TabCadastro");
        click(&f, "Botao_Alterar");
        pagina(&f, l.pagina);
        click(&f, l.novo);
        const QString p = QString::fromLatin1(l.prefixo);
        type(&f, (p + QLatin1Char('1')).toLatin1().constData(), QStringLiteral("2"));
        const struct {
            const char* afastamento;
            const char* retorno;
            const char* mensagem;
        } datas[] = {{"", "", "Atenção, necessário informar data de Afastamento"},
                     {"01032019", "", "Atenção, necessário informar data de Retorno"},
                     {"01032019", "01032019", "Atenção, necessário informar data de Retorno maior que data de afastamento"},
                     {"01032019", "28022019", "Atenção, necessário informar data de Retorno maior que data de afastamento"},
                     {"01032019", "02032019", ""}};
        for (const auto& d : datas) {
            dialogs_->shown.clear();
            type(&f, (p + QLatin1Char('2')).toLatin1().constData(), QString::fromLatin1(d.afastamento));
            type(&f, (p + QLatin1Char('3')).toLatin1().constData(), QString::fromLatin1(d.retorno));
            click(&f, l.salva);
            EXPECT_EQ(dialogs_->shown.join(QString()), QString::fromUtf8(d.mensagem)) << d.afastamento << "-" << d.retorno;
        }
        pagina(&f, "TabCadastro");
        click(&f, "Botao_Cancelar");
    }
}

// The dependants' deletion, their state table while the employee browses.
TEST_F(Servidores, DependantsBlockFollowsTheEmployeesState) {
    servidorGravado(QStringLiteral("00000005"), QStringLiteral("0001"));
    TFrm_Servidores f(nullptr);
    f.show();
    abre(f, QStringLiteral("00000005"));
    pagina(&f, "TabSheet3");
    EXPECT_EQ(dependentes(&f), QStringLiteral("00000"));
    EXPECT_FALSE(editavel(&f, "B1"));
    pagina(&f, "TabCadastro");
    click(&f, "Botao_Alterar");
    pagina(&f, "TabSheet3");
    EXPECT_EQ(dependentes(&f), QStringLiteral("10101"));
    dialogs_->answers = {false};
    click(&f, "Botao_Excluir2");
    EXPECT_EQ(f.dm().cdsDependentes().recordCount(), 1);
    dialogs_->answers = {true};
    click(&f, "Botao_Excluir2");
    EXPECT_EQ(f.dm().cdsDependentes().recordCount(), 0);
    EXPECT_EQ(dependentes(&f), QStringLiteral("10000"));
    dialogs_->shown.clear();
    click(&f, "Botao_Excluir2");   // disabled
    EXPECT_TRUE(dialogs_->shown.isEmpty());
    pagina(&f, "TabCadastro");
    click(&f, "Botao_Salvar");
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM DEPENDENTES")).isEmpty());
}

// The photo must be a JPEG that decodes; anything else leaves B_FOTO as it was.
TEST_F(Servidores, ThePhotoTakesOnlyAJpegThatDecodes) {
    QTemporaryDir pasta;
    const QString jpeg = pasta.filePath(QStringLiteral("foto.jpg"));
    const QString falso = pasta.filePath(QStringLiteral("falso.jpg"));
    QImage imagem(8, 8, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    ASSERT_TRUE(imagem.save(jpeg, "JPG"));
    QFile f1(falso);
    ASSERT_TRUE(f1.open(QIODevice::WriteOnly));
    f1.write("GIF89a não é jpeg");
    f1.close();

    TFrm_Servidores f(nullptr);
    f.show();
    click(&f, "Botao_Inserir_Foto");
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Primeiro clique em Alterar !")});
    click(&f, "Botao_Novo");
    dialogs_->shown.clear();
    dialogs_->files = {jpeg, falso};
    click(&f, "Botao_Inserir_Foto");
    const QByteArray gravada = f.dados().fieldByName(QStringLiteral("B_FOTO")).asBytes();
    QFile lido(jpeg);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(gravada, lido.readAll());
    click(&f, "Botao_Inserir_Foto");
    ASSERT_EQ(dialogs_->shown.size(), 3);   // the two file dialogs and the refusal
    EXPECT_TRUE(dialogs_->shown.last().contains(QStringLiteral("JPEG"))) << dialogs_->shown.last().toStdString();
    EXPECT_EQ(f.dados().fieldByName(QStringLiteral("B_FOTO")).asBytes(), gravada);
    click(&f, "Botao_Cancelar");
}

// The lookups fill their codes only while the employee is being edited; the
// linked-bond buttons clear their field when nothing is chosen.
TEST_F(Servidores, LookupButtonsWantTheEmployeeInEditing) {
    servidorGravado(QStringLiteral("00000005"), QStringLiteral("0001"));
    TFrm_Servidores f(nullptr);
    f.show();
    abre(f, QStringLiteral("00000005"));
    for (const char* b : {"SpeedButton1", "SpeedButton3", "SpeedButton7", "SpeedButton13", "SpeedButton19", "SpeedButton23"})
        click(&f, b);
    EXPECT_EQ(dialogs_->shown, QStringList(6, QString::fromUtf8("Atenção, primeiro clique em alterar!")));
    dialogs_->shown.clear();
    click(&f, "SpeedButton17");
    click(&f, "SpeedButton25");
    EXPECT_EQ(dialogs_->shown, QStringList(2, QString::fromUtf8("Atenção, primeiro clique em alterar o Servidor")));

    click(&f, "Botao_Alterar");
    auto escolheu = whenModal<ui::LookupDialog>([](ui::LookupDialog* d) {
        d->cdsPesquisa().locate(QStringLiteral("IDCENTRO"), QStringLiteral("0002"));
        d->DBGrid1DblClick();
    });
    click(&f, "SpeedButton3");
    EXPECT_TRUE(*escolheu);
    EXPECT_EQ(f.dm().cdsMensal().fieldByName(QStringLiteral("IDCENTRO")).asString(), QStringLiteral("0002"));
    EXPECT_EQ(f.dm().cdsMensal().fieldByName(QStringLiteral("CENTRO")).asString(), QStringLiteral("OBRAS"));
    auto fechou = whenModal<ui::LookupDialog>([](ui::LookupDialog* d) { d->close(); });
    click(&f, "SpeedButton3");   // closed without a choice: the code stays
    EXPECT_TRUE(*fechou);
    EXPECT_EQ(f.dm().cdsMensal().fieldByName(QStringLiteral("IDCENTRO")).asString(), QStringLiteral("0002"));

    // The main bond: the other bonds of the same person only.
    exec(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, CPF) VALUES ('00000006', 'ANA LIMA 2', '111.444.777-35')"));
    exec(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, CPF) VALUES ('00000007', 'OUTRA', '529.982.247-25')"));
    int listados = -1;
    auto principal = whenModal<ui::LookupDialog>([&listados](ui::LookupDialog* d) {
        listados = d->cdsPesquisa().recordCount();
        d->DBGrid1DblClick();
    });
    click(&f, "SpeedButton17");
    EXPECT_TRUE(*principal);
    EXPECT_EQ(listados, 1);
    EXPECT_EQ(f.dados().fieldByName(QStringLiteral("VINCULO_PRINCIPAL")).asString(), QStringLiteral("00000006"));
    auto semEscolha = whenModal<QDialog>([](QDialog* d) { d->close(); });
    click(&f, "SpeedButton17");
    EXPECT_TRUE(*semEscolha);
    EXPECT_TRUE(f.dados().fieldByName(QStringLiteral("VINCULO_PRINCIPAL")).isNull());
    click(&f, "Botao_Cancelar");

    dialogs_->shown.clear();
    pagina(&f, "TabSheet3");
    click(&f, "SpeedButton18");
    ASSERT_EQ(dialogs_->shown.size(), 1);
    EXPECT_TRUE(dialogs_->shown.first().startsWith(QString::fromUtf8(
        "Dados para o Registro INFPA (Informações do beneficiário da pensão alimentícia) da DIRF.")));
    EXPECT_TRUE(dialogs_->shown.first().contains(QStringLiteral("RTPA")));
}

// A category stored whole by older data shows as the item of its code and
// stays as stored until the clerk chooses another.
TEST_F(Servidores, AStoredLongSefipCategoryShowsAsItsCodeAndIsKept) {
    servidorGravado(QStringLiteral("00000005"), QStringLiteral("0001"));
    exec(QStringLiteral("UPDATE SERVIDORES SET CATEGORIA_SEFIP = ?"), {QString::fromUtf8("12 - DEMAIS AGENTE PÚBLICO")});
    TFrm_Servidores f(nullptr);
    f.show();
    abre(f, QStringLiteral("00000005"));
    auto* categoria = child<QComboBox>(&f, "CDB_Categoria");
    EXPECT_EQ(categoria->currentText(), QString::fromUtf8("12 - DEMAIS AGENTE PÚBLICO"));
    click(&f, "Botao_Alterar");
    click(&f, "Botao_Salvar");
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << mensagens(*dialogs_).toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT CATEGORIA_SEFIP FROM SERVIDORES")), QStringList{QString::fromUtf8("12 - DEMAIS AGENTE PÚBLICO")});
    click(&f, "Botao_Alterar");
    categoria->setCurrentIndex(categoria->findText(QStringLiteral("21"), Qt::MatchStartsWith));
    emit categoria->activated(categoria->currentIndex());
    click(&f, "Botao_Salvar");
    EXPECT_EQ(rows(QStringLiteral("SELECT CATEGORIA_SEFIP FROM SERVIDORES")), QStringList{QStringLiteral("21")});

    click(&f, "Botao_Novo");   // a new employee stores the bare code
    EXPECT_EQ(f.dados().fieldByName(QStringLiteral("CATEGORIA_SEFIP")).asString(), QStringLiteral("12"));
    EXPECT_EQ(categoria->currentText(), QString::fromUtf8("12 - DEMAIS AGENTE PÚBLICO"));
    click(&f, "Botao_Cancelar");
}

// The simple search reads its list once; "Clique aqui!" reads it again, and
// a registration number is searched left-filled to eight digits.
TEST_F(Servidores, SimpleSearchListIsReadOnceAndPadsTheNumber) {
    servidorGravado(QStringLiteral("00000045"), QStringLiteral("0001"));
    TFrm_Servidores f(nullptr);
    f.show();
    pagina(&f, "TabPesquisaS");
    auto* grade = child<ui::DBGrid>(&f, "DBGrid1");
    EXPECT_EQ(grade->dataSet()->recordCount(), 1);
    exec(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR) VALUES ('00000007', 'BRUNO')"));
    pagina(&f, "TabCadastro");
    pagina(&f, "TabPesquisaS");
    EXPECT_EQ(grade->dataSet()->recordCount(), 1);
    click(&f, "Clique1");
    EXPECT_EQ(grade->dataSet()->recordCount(), 2);

    emit grade->titleClicked(0, QStringLiteral("IDSERVIDOR"));
    type(&f, "Procura", QStringLiteral("45"));
    EXPECT_EQ(grade->dataSet()->fieldByName(QStringLiteral("IDSERVIDOR")).asString(), QStringLiteral("00000045"));
    emit grade->dblClick();
    EXPECT_EQ(f.dados().fieldByName(QStringLiteral("IDSERVIDOR")).asString(), QStringLiteral("00000045"));
    EXPECT_EQ(f.dm().cdsMensal().recordCount(), 1);   // the working period's row came with him
    EXPECT_EQ(child<QTabWidget>(&f, "PageControl1")->currentWidget()->objectName(), QStringLiteral("TabCadastro"));
}

// The form's own dependants, which the legacy import fills: their defaults
// and the end dates derived from the birth date.
TEST_F(Servidores, TheImportsDependantsGetDefaultsAndEndDates) {
    TFrm_Servidores f(nullptr);
    dataset::DataSet& d = f.dependentesImportacao();
    const struct {
        QDate nascimento;
        QDate inss, irrf;
    } casos[] = {{QDate(2010, 3, 10), QDate(2024, 3, 10), QDate(2031, 3, 10)},
                 {QDate(2012, 2, 29), QDate(2026, 2, 28), QDate(2033, 2, 28)},
                 {QDate(), QDate(), QDate()}};
    for (const auto& c : casos) {
        d.append();
        EXPECT_EQ(d.fieldByName(QStringLiteral("TIPO")).asString(), QStringLiteral("FILHO"));
        EXPECT_EQ(d.fieldByName(QStringLiteral("PERMANENTE")).asString(), QStringLiteral("N"));
        d.fieldByName(QStringLiteral("D_NASCIMENTO")).setAsDate(QDate(2000, 1, 1));
        d.fieldByName(QStringLiteral("D_NASCIMENTO")).setAsDate(c.nascimento);
        EXPECT_EQ(d.fieldByName(QStringLiteral("D_INSS")).asDate(), c.inss);
        EXPECT_EQ(d.fieldByName(QStringLiteral("D_RPPS")).asDate(), c.inss);
        EXPECT_EQ(d.fieldByName(QStringLiteral("D_IRRF")).asDate(), c.irrf);
        d.cancel();
    }
}

// With a calculation registered, "Obtêm o Resultado" is offered, a save runs
// it before its later checks and before anything is written, and deleting a
// dependant runs it whatever the answer.
TEST_F(Servidores, TheCalculationRunsWhereTheFormCallsIt) {
    struct Conta : servidores::CalculoServidor {
        int vezes = 0, gravacoes = 0;
        QString pisNaHora;
        QStringList calcula(TdmServidores& dm) override {
            ++vezes;
            pisNaHora = dm.cdsServidores().fieldByName(QStringLiteral("PISPASEP")).asString();
            dm.cdsMensal().fieldByName(QStringLiteral("N_BRUTO")).setAsString(QStringLiteral("1234,56"));
            return {};
        }
        std::unique_ptr<servidores::GravacaoServidor> grava(TdmServidores&, db::Transaction&) override {
            ++gravacoes;
            return nullptr;
        }
    };
    auto conta = std::make_shared<Conta>();
    servidores::RegistraCalculoServidor(conta);
    struct Remove {
        ~Remove() { servidores::RegistraCalculoServidor(nullptr); }
    } remove;
    servidorGravado(QStringLiteral("00000005"), QStringLiteral("0001"));
    TFrm_Servidores f(nullptr);
    f.show();
    abre(f, QStringLiteral("00000005"));
    EXPECT_TRUE(child<QPushButton>(&f, "BCalculo")->isEnabled());
    click(&f, "Botao_Alterar");
    click(&f, "BCalculo");
    EXPECT_EQ(conta->vezes, 1);
    f.dados().fieldByName(QStringLiteral("PISPASEP")).clear();
    click(&f, "Botao_Salvar");   // refused by its checks: nothing calculated, nothing written
    EXPECT_EQ(conta->vezes, 1);
    EXPECT_EQ(conta->gravacoes, 0);
    EXPECT_EQ(dialogs_->shown, QStringList{QString::fromUtf8("Atenção, informe PISPASEP!")});
    EXPECT_EQ(f.dm().cdsMensal().fieldByName(QStringLiteral("N_BRUTO")).asString(), QStringLiteral("1234,56"));
    pagina(&f, "TabSheet3");
    dialogs_->answers = {false};
    click(&f, "Botao_Excluir2");
    EXPECT_EQ(conta->vezes, 2);
    pagina(&f, "TabCadastro");
    f.dados().fieldByName(QStringLiteral("PISPASEP")).setAsString(QStringLiteral("120.64018.92.3"));
    click(&f, "Botao_Salvar");   // the save's own calculation, in its transaction
    EXPECT_EQ(conta->vezes, 2);
    EXPECT_EQ(conta->gravacoes, 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT N_BRUTO FROM MENSAL WHERE MES = '01'")), QStringList{QStringLiteral("1234.56")});
}

}  // namespace

namespace {

// One money format on every page: the totals of "Institucional" and the events
// grid of "Financeiro" show "3.456,78", browsing and while the employee is altered.
TEST_F(Servidores, MoneyShowsTheSameMaskOnEveryPage) {
    servidorGravado(QStringLiteral("00000005"), QStringLiteral("0001"));
    exec(QStringLiteral("UPDATE FINANCEIRO SET N_VALOR = 3456.78 WHERE IDSERVIDOR = '00000005'"));
    exec(QStringLiteral("UPDATE MENSAL SET N_BRUTO = 3456.78, N_LIQUIDO = 2969.85 WHERE IDSERVIDOR = '00000005'"));
    TFrm_Servidores f(nullptr);
    f.show();
    abre(f, QStringLiteral("00000005"));
    auto* grade = child<ui::DBGrid>(&f, "DBGrid4");
    int coluna = -1;
    for (int c = 0; c < grade->columns(); ++c)
        if (grade->columnField(c) == QLatin1String("N_VALOR")) coluna = c;
    ASSERT_GE(coluna, 0);
    for (const bool alterando : {false, true}) {
        SCOPED_TRACE(alterando ? "alterando" : "consultando");
        if (alterando) click(&f, "Botao_Alterar");
        pagina(&f, "TabSheet1");
        EXPECT_EQ(child<QLineEdit>(&f, "DBEdit31")->text(), QStringLiteral("3.456,78"));
        EXPECT_EQ(child<QLineEdit>(&f, "DBEdit33")->text(), QStringLiteral("2.969,85"));
        pagina(&f, "TabSheet4");
        EXPECT_EQ(grade->model()->index(0, coluna).data().toString(), QStringLiteral("3.456,78"));
    }
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << mensagens(*dialogs_).toStdString();
}

}  // namespace

}  // namespace test_uFrm_Servidores
