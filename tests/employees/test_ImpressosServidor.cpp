// The employee form's printouts and the copy of the period row's codes from
// another period. The printouts are handed to stand-in report forms
// registered in the catalog; the request is what they receive.
#include <QAction>
#include <QMenu>

#include "core/uGlobal.h"
#include "employees/ImpressosServidor.h"
#include "employees/ServidoresFixture.h"

namespace test_ImpressosServidor {

namespace {

// Runs the printouts of the employee form's popup menu and the copying of position codes from
// another payroll, without real reports. Report forms registered by the test turn each request
// into one line of text, kept in pedidos_. The form's handlers take their month and year from
// dialogs_->inputs, while prompts and refusals both end up in dialogs_->shown. A case is therefore
// judged by the request that arrived, or by the last message if none did. The registrations live
// in a catalog outside the fixture and are taken out again after each test.
class ImpressosServidor : public ServidoresFixture {
protected:
    void SetUp() override {
        ServidoresFixture::SetUp();
        // The record that abre opens; the expected requests carry its number and its name, ANA
        // LIMA.
        servidorGravado(QStringLiteral("00000005"), QStringLiteral("0001"));
    }
    void TearDown() override {
        // The registered functions hold a pointer to this fixture, so they must not outlive it.
        // Removal also keeps the test of disabled items independent of the order in which tests
        // run. It runs as well after tests that registered nothing.
        for (const auto& item : impressos::itens()) ui::unregisterForm(QString::fromLatin1(item.classe));
        ServidoresFixture::TearDown();
    }
    static void abre(TFrm_Servidores& f) {
        f.module().openRecord(QStringLiteral("00000005"));
        f.Botao_AtivaDesativaClick();
    }
    // Registers every printout's stand-in, each recording what it was asked.
    void registraTodos() {
        for (const auto& item : impressos::itens()) {
            const QString classe = QString::fromLatin1(item.classe);
            ui::registerReport(classe, [this](QWidget*, const ui::ReportRequest& r) {
                // The order of these keys fixes the places in the expected strings. In
                // "TFrm_Relatorio25|00000005|ANA LIMA|05|2019|01" the 05 is the month asked for
                // and the closing 01 is MESATUAL. A parameter missing from the request leaves its
                // place empty.
                QStringList l;
                for (const char* k : {"RELATORIO", "IDSERVIDOR", "SERVIDOR", "MES", "ANO", "MESATUAL"})
                    l << r.parameters.value(QString::fromLatin1(k));
                pedidos_ << l.join(QLatin1Char('|'));
            });
        }
    }
    static QMenu* menu(TFrm_Servidores& f) { return f.findChild<QMenu*>(QStringLiteral("PopupMenu1")); }
    QStringList pedidos_;
};

TEST_F(ImpressosServidor, ItemsAreDisabledUntilTheirReportFormIsRegistered) {
    // Built before anything is registered, so that the items start out disabled.
    TFrm_Servidores f(nullptr);
    QStringList legendas;
    for (QAction* a : menu(f)->actions()) {
        legendas << a->text();
        // The copy's dialog is the employee area's own, registered with its forms.
        EXPECT_EQ(a->isEnabled(), a->objectName() == QLatin1String("ClonardadosdeServidorAntigo1"))
            << a->text().toStdString();
    }
    EXPECT_EQ(legendas, (QStringList{QStringLiteral("Holerite"), QStringLiteral("CTD - Certidão de Tempo de Serviço"),
                                     QStringLiteral("Ficha Financeira - A"), QStringLiteral("Ficha Financeira - B"),
                                     QStringLiteral("Resumo Geral"), QStringLiteral("Clonar dados de Servidor Antigo")}));
    registraTodos();
    // The signal is sent by hand, as the menu is never opened here. The items are checked again at
    // that moment, so forms registered after the employee form was built are still picked up.
    emit menu(f)->aboutToShow();
    for (QAction* a : menu(f)->actions()) EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
}

TEST_F(ImpressosServidor, EachPrintoutHandsOverTheCheckedRequest) {
    registraTodos();
    TFrm_Servidores f(nullptr);
    abre(f);
    // respostas holds the month, then the year, as typed; the two printouts without answers use
    // the open period. The month limit depends on the printout: 13 passes for Holerite1Click,
    // while FichaFinanceiraB1Click stops at 12. A single digit is padded, so "3" arrives as 03.
    struct Caso {
        void (TFrm_Servidores::*handler)();
        std::vector<const char*> respostas;
        const char* pedido;     // nullptr: nothing opened
        const char* mensagem;   // the refusal, if any
    } casos[] = {
        {&TFrm_Servidores::FichaFinanceira1Click, {"3", "2019"}, "TFrm_Relatorio62|00000005|ANA LIMA|03|2019|01", nullptr},
        {&TFrm_Servidores::Holerite1Click, {"5", "2019"}, "TFrm_Relatorio25|00000005|ANA LIMA|05|2019|01", nullptr},
        // A short year is padded ("0019", "0000", "0099"), and no payroll holds it.
        {&TFrm_Servidores::FichaFinanceira1Click, {"3", "19"}, nullptr, "Atenção, favor informar ano Válido, de 1900 a 2099"},
        {&TFrm_Servidores::Holerite1Click, {"05", "00"}, nullptr, "Atenção, favor informar ano Válido, de 1900 a 2099"},
        {&TFrm_Servidores::FichaFinanceiraB1Click, {"05", "99"}, nullptr, "Atenção, favor informar ano Válido, de 1900 a 2099"},
        {&TFrm_Servidores::Holerite1Click, {"05", "2100"}, nullptr, "Atenção, favor informar ano Válido, de 1900 a 2099"},
        {&TFrm_Servidores::FichaFinanceiraB1Click, {"05", "1900"}, "TFrm_Relatorio65|00000005|ANA LIMA|05|1900|01", nullptr},
        {&TFrm_Servidores::Holerite1Click, {"13", "2019"}, "TFrm_Relatorio25|00000005|ANA LIMA|13|2019|01", nullptr},
        {&TFrm_Servidores::FichaFinanceiraB1Click, {"13", "2019"}, nullptr, "Atenção, favor informar mês Válido, de 01 a 12"},
        {&TFrm_Servidores::FichaFinanceira1Click, {"'", "2019"}, nullptr, "Atenção, favor informar mês Válido, de 01 a 30"},
        {&TFrm_Servidores::FichaFinanceira1Click, {"ab", "2019"}, nullptr, "Atenção, favor informar mês Válido, de 01 a 30"},
        {&TFrm_Servidores::Holerite1Click, {"01", "20a9"}, nullptr, "Atenção, favor informar ano Válido, com quatro algarismos"},
        {&TFrm_Servidores::Holerite1Click, {"01", "20190"}, nullptr, "Atenção, favor informar ano Válido, com quatro algarismos"},
        {&TFrm_Servidores::CTDCertidodeTempodeServio1Click, {}, "TFrm_Relatorio34|00000005|ANA LIMA|01|2019|01", nullptr},
        {&TFrm_Servidores::ResumoGeral1Click, {}, "TFrm_Relatorio68|00000005|ANA LIMA|01|2019|01", nullptr},
    };
    for (const Caso& c : casos) {
        pedidos_.clear();
        dialogs_->shown.clear();
        // inputs is not emptied between cases, so a handler has to take both answers even when the
        // month is bad; a year left over would be read as the next case's month.
        for (const char* r : c.respostas) dialogs_->inputs.push_back(QString::fromLatin1(r));
        (f.*c.handler)();
        // A refused case must leave pedidos_ empty, so a message followed by an opened report
        // fails too.
        EXPECT_EQ(pedidos_, c.pedido ? QStringList{QString::fromUtf8(c.pedido)} : QStringList{}) << c.respostas.size();
        if (c.mensagem) {
            // The prompts are recorded in the same list, so the refusal is the last entry. With an
            // empty list, value(-1) gives an empty string and a plain failure instead of an
            // invalid access.
            EXPECT_EQ(dialogs_->shown.value(dialogs_->shown.size() - 1), QString::fromUtf8(c.mensagem));
        }
    }

    // While the period row is edited, none opens and nothing is asked.
    click(&f, "Botao_Alterar");
    // Puts the period row itself in edit, the state the five handlers have to refuse.
    f.dm().cdsMensal().edit();
    dialogs_->shown.clear();
    pedidos_.clear();
    for (auto h : {&TFrm_Servidores::Holerite1Click, &TFrm_Servidores::CTDCertidodeTempodeServio1Click,
                   &TFrm_Servidores::FichaFinanceira1Click, &TFrm_Servidores::FichaFinanceiraB1Click,
                   &TFrm_Servidores::ResumoGeral1Click})
        (f.*h)();
    // One message for each handler and no prompt among them: the check comes before the month and
    // year are asked.
    EXPECT_EQ(dialogs_->shown, QStringList(5, QStringLiteral("Conclua Digitação !")));
    EXPECT_TRUE(pedidos_.isEmpty());
}

TEST_F(ImpressosServidor, CodesOfAnotherPeriodsRow) {
    // The codes differ from one another where possible, so a mix-up of columns would show.
    // IDFUNCAO is NULL to test how a missing code is copied.
    exec(QStringLiteral("UPDATE MENSAL SET IDCARGO = '0002', IDCENTRO = '0002', IDFUNCAO = NULL, IDLOCACAO = '0003', "
                        "IDPCCS = '0004' WHERE IDSERVIDOR = '00000005' AND MES = '12' AND ANO = '2018'"));
    TFrm_Servidores f(nullptr);
    abre(f);
    f.Buscadadosdedeterminadafolha1Click();   // browsing
    click(&f, "Botao_Alterar");
    dataset::DataSet& m = f.dm().cdsMensal();
    // Reads the dataset's current row and not the table, so copied codes are visible before any
    // save.
    auto codigos = [&m] {
        QStringList l;
        for (const char* c : {"IDCARGO", "IDCENTRO", "IDFUNCAO", "IDLOCACAO", "IDPCCS"})
            l << m.fieldByName(QString::fromLatin1(c)).asString();
        return l.join(QLatin1Char(' '));
    };
    // Taken once the form is in edit; each refused case below must leave the codes equal to this.
    const QString antes = codigos();
    struct Caso {
        const char* mes;
        const char* ano;
        const char* mensagem;   // nullptr: copied
    } casos[] = {
        {"5", "2018", "Atenção, servidor sem folha em 05/2018."},
        {"31", "2018", "Atenção, mês inválido!"},
        {"12", "18'", "Atenção, ano inválido!"},
        {"12", "18", "Atenção, ano inválido!"},   // "0018"
    };
    for (const Caso& c : casos) {
        dialogs_->shown.clear();
        // Assignment replaces whatever the previous case left unread.
        dialogs_->inputs = {QString::fromLatin1(c.mes), QString::fromLatin1(c.ano)};
        f.Buscadadosdedeterminadafolha1Click();
        // Entries 0 and 1 are the prompts for month and year, so the refusal is at 2. This also
        // shows that the year is asked before a bad month such as 31 is reported. If there is no
        // third entry, value gives an empty string.
        EXPECT_EQ(dialogs_->shown.value(2), QString::fromUtf8(c.mensagem)) << c.mes << "/" << c.ano;
        EXPECT_EQ(codigos(), antes);
    }
    dialogs_->shown.clear();
    dialogs_->inputs = {QStringLiteral("12"), QStringLiteral("2018")};
    f.Buscadadosdedeterminadafolha1Click();
    // The NULL function code arrives as "0000"; the other four are copied as stored.
    EXPECT_EQ(codigos(), QStringLiteral("0002 0002 0000 0003 0004"));
    // A successful copy shows the two prompts and nothing more.
    EXPECT_EQ(dialogs_->shown, (QStringList{QStringLiteral("Informe Mês"), QStringLiteral("Informe Ano")}));
}

}  // namespace

}  // namespace test_ImpressosServidor
