// Refusals that say what happened: a database the update has not brought to
// this version, named as such by every place that reads what the update adds;
// a run that failed before calculating anyone; and the employee form's save
// refused because another station holds a later month's row of his.
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>

#include "core/schema/SchemaUpdate.h"
#include "core/uGlobal.h"
#include "employees/CalculoServidor.h"
#include "employees/udmServidores.h"
#include "employees/ui/uFrm_Servidores.h"
#include "payroll/CalculoDoRegistro.h"
#include "payroll/FolhasDeOutroModo.h"
#include "payroll/PeriodoTravado.h"
#include "payroll/Procedimentos.h"
#include "payroll/ReposicaoFixture.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/RecordSave.h"
#include "rules/ui/uFrm_Parametros.h"
#include "support/ScriptedDialogs.h"
#include "support/fixtures/PrincipalDoCaso.h"
#include "support/fixtures/VersaoAnterior.h"

namespace test_RecusasComACausa {

namespace {

using folha::Desfecho;
using folha::Processamento;

class RecusasComACausa : public ReposicaoFixture {
protected:
    void SetUp() override {
        principal_.emplace(banco.attachAnother());
        TGlobal& g = Global();
        g.TituloSistema = L("Folha de Pagamento");
        g.MesFolha = L("05");
        g.AnoFolha = L("2019");
        int i = 1;
        for (const schema::SystemEvent& e : schema::systemEvents())
            g.EventosSistemaCodigo[size_t(i++)] = QString::fromLatin1(e.code);
    }
    void TearDown() override {
        servidores::RegistraCalculoServidor(nullptr);
        principal_.reset();
    }

    // Every row the payroll keeps, for "nothing written".
    QStringList tudo() {
        QStringList r;
        for (const char* consulta : {"SELECT * FROM PARAMETROS ORDER BY ANO, MES",
                                     "SELECT * FROM MENSAL ORDER BY IDSERVIDOR, ANO, MES",
                                     "SELECT * FROM FINANCEIRO ORDER BY IDSERVIDOR, ANO, MES, IDEVENTO",
                                     "SELECT * FROM SUSTADO ORDER BY IDSERVIDOR, MOVIMENTO"})
            r << linhas(QString::fromLatin1(consulta));
        return r;
    }

    // The clerk, logged into `mes` of 2019 on a station whose writes wait
    // `espera` seconds for a row another station holds, opens him in the
    // employee form, types `muda` and saves: what the form tells him of a
    // refusal (empty when the save landed).
    QString salvaNoCadastro(const char* mes, const std::function<void(TdmServidores&)>& muda, int espera = 1) {
        Global().MesFolha = L(mes);
        folha::RegistraCalculoDoRegistro();
        db::ConnectParams p = banco.params();
        p.lockTimeoutSeconds = espera;
        const std::unique_ptr<db::Connection> estacao = db::Connection::attach(p);
        TdmServidores dm(nullptr, estacao.get());
        dm.Abre(L(kId), L(mes), L("2019"));
        dm.cdsServidores().edit();
        dm.cdsMensal().edit();
        muda(dm);
        if (dm.Grava() == 0) return {};
        return ui::refusalMessage(dm.cdsServidores().applyErrors().front(), {}, {});
    }

    ScriptedDialogsGuard dialogs_;

private:
    std::optional<fixtures::PrincipalDoCaso> principal_;
};

// A database the previous version made, not yet brought up by "Apoio" →
// "Atualizar Banco de Dados": April run, May generated, then the update's
// last steps taken out. Every place that reads or writes what they add
// refuses it in the same words and writes nothing; once updated, the run goes.
// The fault: the run and its generation said "recusado pelo banco de dados"
// with the engine's "Column unknown M.I_DIASTRABALHADOS", "Parâmetros" and
// the employee form showed the engine's text, and the deletion of a payroll
// "Nada foi gravado" with it: nothing named the update.
TEST_F(RecusasComACausa, ADatabaseTheUpdateHasNotReachedIsNamedByEveryPlaceThatReadsItAndNothingIsWritten) {
    abrilAte("06");
    calculaMes(L("04"));
    calculaMes(L("05"), Processamento::Mensal);
    fixtures::DesfazUltimosPassos(conexao());
    ASSERT_TRUE(schema::lacksLastSteps(conexao()));
    const QStringList antes = tudo();

    struct Caso {
        const char* nome;
        std::function<QString()> faz;   // what the clerk is told
    };
    const Caso casos[] = {
        {"the run of 05/2019", [&] { return roda("05", "2019").mensagem; }},
        {"the generation of 06/2019", [&] { return roda("06", "2019", Processamento::Mensal).mensagem; }},
        {"\"Parâmetros\" closing 05/2019",
         [&] {
             TFrm_Parametros f(nullptr);
             f.show();
             f.findChild<QPushButton*>(L("Botao_Alterar"))->click();
             auto* situacao = f.findChild<QComboBox*>(L("C6"));
             situacao->setFocus();
             QTest::keyClick(situacao, Qt::Key_Down);
             EXPECT_EQ(situacao->currentText(), L("FECHADA"));
             f.findChild<QPushButton*>(L("Botao_Salvar"))->click();
             return dialogs_->shown.join(L(" / "));
         }},
        {"the employee form opened",
         [&] {
             ui::runGuarded(nullptr, [] {
                 TFrm_Servidores f(nullptr);
                 f.show();
             });
             return dialogs_->shown.join(L(" / "));
         }},
        {"\"Exclui Folha Atual\" of 05/2019",
         [&] {
             const procedimentos::ResultadoExclusaoFolha r =
                 procedimentos::ExcluiFolha(conexao(), L("05"), L("2019"), eventosSistema(), false);
             EXPECT_EQ(r.desfecho, procedimentos::Desfecho::BancoDesatualizado);
             return procedimentos::MensagemExclusaoFolha(r);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs_->shown.clear();
        EXPECT_EQ(c.faz().toStdString(), "Atenção, procedimento cancelado! O banco de dados não foi atualizado para"
                                         " esta versão do sistema: use \"Apoio\" → \"Atualizar Banco de Dados\" antes.");
        EXPECT_EQ(tudo(), antes);
    }
    EXPECT_EQ(roda("05", "2019").desfecho, Desfecho::BancoDesatualizado);

    const schema::UpdateReport atualizado = schema::runUpdate(conexao());
    ASSERT_TRUE(atualizado.ok());
    const folha::RelatorioFolha r = roda("05", "2019");
    EXPECT_EQ(r.desfecho, Desfecho::Concluido) << qPrintable(r.mensagem);
    EXPECT_EQ(r.calculados, 1);
}

// A run whose calculation fails before anyone is calculated (a read every
// employee shares refused: here the table of the fixed bases is gone) says
// that none was, whether it only calculates or generates first; the
// generation's rows stay, as they do.
// The fault: it said "Os servidores já calculados ficam gravados." with none calculated.
TEST_F(RecusasComACausa, ARunThatFailsBeforeCalculatingAnyoneSaysNoneWasCalculated) {
    struct Caso {
        const char* mes;
        Processamento tipo;
    } casos[] = {{"05", Processamento::Atualizar}, {"06", Processamento::Mensal}};
    abrilAte("06");
    calculaMes(L("04"));
    calculaMes(L("05"), Processamento::Mensal);
    exec(L("DROP TABLE EVENTOS_BASEFIXA"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mes);
        const QString antes = totais(kId, "05", "2019");
        const folha::RelatorioFolha r = roda(c.mes, "2019", c.tipo);
        EXPECT_EQ(r.desfecho, Desfecho::Falha);
        EXPECT_EQ(r.calculados, 0);
        EXPECT_TRUE(r.mensagem.startsWith(L("Atenção, procedimento interrompido! Nenhum servidor foi calculado.\r"
                                            "Motivo: recusado pelo banco de dados.\rDetalhe: ")))
            << qPrintable(r.mensagem);
        EXPECT_FALSE(r.mensagem.contains(L("ficam gravados"))) << qPrintable(r.mensagem);
        EXPECT_EQ(totais(kId, "05", "2019"), antes);
    }
    EXPECT_EQ(linhas(L("SELECT COUNT(*) FROM MENSAL WHERE MES = '06'")), QStringList{L("1")});
}

// The leave over May typed late and followed (May "SUSTADO", June and July
// paying what May left), then removed on the employee form logged into May:
// the save holds June and July until they are run. Another station holds a
// row of his: his own May row, which the save writes, or July's, which its
// hold of the later months writes. The save is refused, nothing written,
// and the clerk is told the month and the employee whose row is held.
// The fault: July held was told as "registro em uso em outra estação", the
// record on screen, which no other station held; and May held, in those
// words too, naming neither.
TEST_F(RecusasComACausa, ASaveRefusedForAnotherMonthsRowHeldElsewhereNamesThatMonthAndEmployee) {
    struct Caso {
        const char* mes;     // his period row another station holds
        QString dito;
    } casos[] = {
        {"05", L("Atenção, a folha 05/2019 do servidor 00000005 está em uso em outra estação; nada foi gravado. Tente"
                 " novamente.")},
        {"07", L("Atenção, a folha 07/2019 do servidor 00000005 está em uso em outra estação; nada foi gravado. Tente"
                 " novamente.")},
    };
    EXPECT_EQ(casos[1].dito, folha::MensagemFolhaDoServidorEmUso(L("07"), L("2019"), L(kId)));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mes);
        limpa();
        quatroMeses();
        licenca("2019-05-01", "2019-06-01");
        segue({L("05")});
        const QStringList antes = tudo();
        {
            const std::unique_ptr<db::Connection> outra = banco.attachAnother();
            db::Transaction segura(*outra);
            db::Statement(segura, L("UPDATE MENSAL SET N_FALTAS = N_FALTAS WHERE IDSERVIDOR = '%1' AND MES = '%2'"
                                    " AND ANO = '2019'")
                                      .arg(L(kId), L(c.mes)))
                .execute();
            EXPECT_EQ(salvaNoCadastro("05", [](TdmServidores& dm) {
                          dm.cdsSustado().first();
                          dm.cdsSustado().remove();
                      }).toStdString(),
                      c.dito.toStdString());
            segura.rollback();
        }
        EXPECT_EQ(tudo(), antes);
    }
    // Let go, the same save lands and holds them.
    EXPECT_EQ(salvaNoCadastro("05",
                              [](TdmServidores& dm) {
                                  dm.cdsSustado().first();
                                  dm.cdsSustado().remove();
                              }),
              QString());
    EXPECT_EQ(totais(kId, "07", "2019"), L("0.00|0.00|0.00|SUSTADO"));
}

}  // namespace

}  // namespace test_RecusasComACausa
