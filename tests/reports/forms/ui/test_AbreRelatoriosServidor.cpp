// The employee form's printouts with their real report forms: each item
// previews its report for the employee on screen; a refused request shows its
// message and no preview, and no preview is left behind either way.
#include <gtest/gtest.h>

#include <QApplication>
#include <optional>

#include "employees/ServidoresFixture.h"
#include "platform/report/ui/ReportPreview.h"
#include "reports/forms/ui/AbreRelatoriosServidor.h"
#include "reports/selection/ui/RegistraSelecao.h"
#include "reports/support/DialogosRelatorio.h"
#include "support/WhenModal.h"

namespace test_AbreRelatoriosServidor {

namespace {

using relatoriosui::previewsVivos;

// Runs the employee form's print handlers and reads either the document that is previewed or the
// message that refuses the request. The fixture stores one employee and registers the report
// forms; its helper arms a watcher, calls a handler and hands back the previewed text, or nothing.
// Both tests open that employee's record and then work through a table of cases, with the answers
// to the prompts queued before the handler runs. The form and the database carry over from case to
// case, so the order of the cases matters where one changes the stored row.
class RelatoriosDoServidor : public ServidoresFixture {
protected:
    void SetUp() override {
        ServidoresFixture::SetUp();
        servidorGravado(QStringLiteral("00000005"), QStringLiteral("0001"));
        Global().EstadoRelatorio = QStringLiteral("ESTADO DE ALAGOAS");
        // The payslip comes with the period reports; the other four with the employee's.
        relatorios::RegistraRelatoriosMensais();
        relatorios::RegistraRelatoriosServidor();
    }
    // Runs the handler and returns the previewed document's dump, or nothing.
    static std::optional<QString> visualiza(TFrm_Servidores& f, void (TFrm_Servidores::*handler)()) {
        // Shared with the callback, which keeps its own reference, so the result stays valid even
        // if the watcher outlives this call.
        auto visto = std::make_shared<std::optional<QString>>();
        // Has to be armed first: the handler below stays inside the modal preview until accept()
        // closes it.
        whenModal<report::ReportPreview>([visto](report::ReportPreview* p) {
            *visto = report::dump(p->document());
            p->accept();
        }, 1500);
        (f.*handler)();
        // A watcher still waiting could catch the preview of the next case.
        EXPECT_TRUE(modalWatchersDone());
        return *visto;
    }
};

TEST_F(RelatoriosDoServidor, EachItemPreviewsItsReportForTheEmployeeOnScreen) {
    TFrm_Servidores f(nullptr);
    f.module().openRecord(QStringLiteral("00000005"));
    f.Botao_AtivaDesativaClick();
    struct Caso {
        const char* item;
        void (TFrm_Servidores::*handler)();
        // Answers in the order of the prompts, month and then year. The month "1" is accepted and
        // printed as 01/2019.
        std::vector<const char*> respostas;
        std::vector<const char*> textos;   // in the previewed document; none: no preview
        const char* mensagem;              // the last message shown, if any
    } casos[] = {
        {"Holerite", &TFrm_Servidores::Holerite1Click, {"1", "2019"}, {"ANA LIMA", "Folha : 01/2019"}, nullptr},
        {"CTD", &TFrm_Servidores::CTDCertidodeTempodeServio1Click, {},
         {"CTD - Certidão de Tempo de Serviço", "SERVIDOR=\"ANA LIMA\"", "De : 01/02/2010 até : 31/01/2019"}, nullptr},
        {"Ficha A", &TFrm_Servidores::FichaFinanceira1Click, {"1", "2019"},
         {"F I C H A   F I N A N C E I R A", "Servidor : 00000005 - ANA LIMA", "Salário Base"}, nullptr},
        {"Ficha B", &TFrm_Servidores::FichaFinanceiraB1Click, {"1", "2019"},
         {"Servidor : 00000005 - ANA LIMA", "L_Evento=\"100 - ", "c1=\"1.000,00\"", "P  R  O  V  E  N  T  O  S"}, nullptr},
        {"Resumo Geral", &TFrm_Servidores::ResumoGeral1Click, {},
         {"Resumo Geral : 00000005 - ANA LIMA", "Folha : 01/2019", "Total de Servidores : 000001"}, nullptr},
        {"Ficha B, month", &TFrm_Servidores::FichaFinanceiraB1Click, {"ab", "2019"}, {},
         "Atenção, favor informar mês Válido, de 01 a 12"},
        {"Ficha B, year", &TFrm_Servidores::FichaFinanceiraB1Click, {"01", "19x"}, {},
         "Atenção, favor informar ano Válido, com quatro algarismos"},
    };
    for (const Caso& c : casos) {
        // Leaves only this case's messages in the list, so the last one checked below cannot come
        // from an earlier case.
        dialogs_->shown.clear();
        for (const char* r : c.respostas) dialogs_->inputs.push_back(QString::fromLatin1(r));
        const std::optional<QString> doc = visualiza(f, c.handler);
        // A preview must appear exactly when the case lists texts. Stopping here also keeps the
        // loop below from reading a document that is not there.
        ASSERT_EQ(doc.has_value(), !c.textos.empty()) << c.item << ": " << mensagens(*dialogs_).toStdString();
        for (const char* t : c.textos)
            EXPECT_TRUE(doc->contains(QString::fromUtf8(t))) << c.item << ": " << t << "\n" << doc->toStdString();
        if (c.mensagem) {
            // Compares only the last message, since others may come before it. On an empty list
            // value() gives an empty text, so the check fails without reading out of range.
            EXPECT_EQ(dialogs_->shown.value(dialogs_->shown.size() - 1), QString::fromUtf8(c.mensagem)) << c.item;
        }
        EXPECT_EQ(previewsVivos(), 0) << c.item;
    }
}

// Each case spoils one condition of the certificate: an admission after the end of the payroll
// month, no admission at all, and a payroll 13, which is no calendar month.
TEST_F(RelatoriosDoServidor, CertificatesThatCannotBeIssuedShowWhy) {
    TFrm_Servidores f(nullptr);
    f.module().openRecord(QStringLiteral("00000005"));
    f.Botao_AtivaDesativaClick();
    struct Caso {
        // Runs against the stored row and stays in force. The third statement therefore restores a
        // good admission date, which leaves month 13 as the only reason to refuse.
        const char* preparo;
        const char* mes;
        const char* mensagem;
    } casos[] = {
        {"UPDATE SERVIDORES SET D_ADMISSAO = '2019-02-01' WHERE IDSERVIDOR = '00000005'", "01",
         "Atenção, servidor sem data de admissão válida para a certidão!"},
        {"UPDATE SERVIDORES SET D_ADMISSAO = NULL WHERE IDSERVIDOR = '00000005'", "01",
         "Atenção, servidor sem data de admissão válida para a certidão!"},
        {"UPDATE SERVIDORES SET D_ADMISSAO = '2010-02-01' WHERE IDSERVIDOR = '00000005'", "13",
         "Atenção, informe mês e ano SEFIP para a folha 13 em diante! (folha 13/2019)"},
    };
    for (const Caso& c : casos) {
        // The record is already open in the form, so the refusals show that the handler notices a
        // change made in the database afterwards.
        exec(QString::fromLatin1(c.preparo));
        Global().MesFolha = QString::fromLatin1(c.mes);
        dialogs_->shown.clear();
        EXPECT_FALSE(visualiza(f, &TFrm_Servidores::CTDCertidodeTempodeServio1Click).has_value()) << c.preparo;
        // Compares the whole list: exactly one message, with no second one after the refusal.
        EXPECT_EQ(dialogs_->shown, QStringList{QString::fromUtf8(c.mensagem)}) << c.preparo;
        EXPECT_EQ(previewsVivos(), 0);
    }

    // While the period row is being edited the certificate is not even built.
    Global().MesFolha = QStringLiteral("01");
    // The admission date is good again and the month is back to 01, so only the open edit can stop
    // the certificate now.
    click(&f, "Botao_Alterar");
    f.dm().cdsMensal().edit();
    dialogs_->shown.clear();
    EXPECT_FALSE(visualiza(f, &TFrm_Servidores::CTDCertidodeTempodeServio1Click).has_value());
    EXPECT_EQ(dialogs_->shown, QStringList{QString::fromUtf8("Conclua Digitação !")});
}

}  // namespace

}  // namespace test_AbreRelatoriosServidor
