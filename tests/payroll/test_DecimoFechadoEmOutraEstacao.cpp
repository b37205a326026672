// A thirteenth's payroll closed, then a payroll of its year changed so that
// the closed one no longer pays what it would pay now, and that payroll run
// or saved on the employee form while the closed payroll cannot be reckoned:
// another station holds its period row (its own run of a month reckoning
// it), or the person's rows of it, or the clerk stops the run while it
// reckons. No run calculates a closed payroll, so the clerk is not told to
// calculate it, nor to pay an amount he is not given: he is told to run the
// payroll he ran or saved again, which, once the other station lets go,
// names the amount as before. The closed payroll's rows never change.
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "payroll/DecimoFechadoFixture.h"
#include "payroll/PeriodoTravado.h"
#include "payroll/SalvaNoCadastro.h"

namespace test_DecimoFechadoEmOutraEstacao {

using folha::Processamento;

namespace {

class DecimoFechadoEmOutraEstacao : public DecimoFechadoFixture {
protected:
    // What holds the closed 13/2019 at another station while the payroll is run or saved.
    enum class Segura { Periodo, Linhas, Interrompe };

    // Another station's transaction over 13/2019, kept open until `solta`.
    struct OutraEstacao {
        std::unique_ptr<db::Connection> conexao;
        std::optional<db::Transaction> t;
        void solta() {
            if (t) t->rollback();
            t.reset();
        }
    };
    void segura(OutraEstacao& outra, Segura x) {
        outra.conexao = banco.attachAnother();
        if (x == Segura::Periodo) {
            outra.t.emplace(*outra.conexao, db::TransactionOptions{.wait = false});
            ASSERT_TRUE(folha::TravaPeriodo(*outra.t, L("13"), L("2019")));
        } else if (x == Segura::Linhas) {
            outra.t.emplace(*outra.conexao);
            db::Statement s(*outra.t, L("UPDATE FINANCEIRO SET N_VALOR = N_VALOR WHERE IDSERVIDOR = ? AND MES = '13'"
                                        " AND ANO = '2019'"));
            s.bind(1, L(kId));
            s.execute();
        }
    }
    // The run of `mes`; `interrompe`: the clerk stops it once its own
    // employees are saved, as it reckons the closed payroll (the second
    // calculation that reports its start).
    folha::RelatorioFolha roda(const QString& mes, bool interrompe) {
        folha::OpcoesFolha o = opcoes(qPrintable(mes), "2019");
        int inicios = 0;
        o.progresso = [&](folha::Etapa e, int feito, int) {
            if (e == folha::Etapa::Calculo && feito == 0) ++inicios;
        };
        if (interrompe) o.interromper = [&] { return inicios >= 2; };
        return folha::ExecutaFolha(conexao(), o);
    }
};

}  // namespace

// 13/2019 run and closed, then:
// - June: the birth month's thirteenth switched off, by the run or on the
//   employee form: 13/2019 no longer pays 3.100,00 (it took June's back, 205);
// - 14/2019, a complementary payroll of July: its advance of 500,00 deleted,
//   by the run or on the employee form: 13/2019 took 500,00 back that it may
//   no longer.
// The fault: with the closed payroll's period row held the run said
// "folha do décimo terceiro que não foi calculada outra vez: 13/2019 (está
// sendo processada em outra estação). Calcule-a em seguida…", of a payroll no
// run may calculate, and the form said nothing at all; with his rows held or
// the reckoning stopped, both said "pague-o informando o valor numa folha
// complementar", with no amount to pay.
TEST_F(DecimoFechadoEmOutraEstacao, AClosedThirteenthNotReckonedNowNamesThePayrollToRunAgainNotAnAmount) {
    struct Folha {
        const char* nome;
        const char* mes;
        bool formulario;
        const char* nomeado;   // what the payroll names once nothing stands in the way
    };
    const Folha folhas[] = {
        {"June run", "06", false, "13/2019 00000005 (200 3.100,00)"},
        {"June saved on the employee form", "06", true, "13/2019 00000005 (200 3.100,00)"},
        {"14/2019 run", "14", false, "13/2019 00000005 (200 500,00)"},
        {"14/2019 saved on the employee form", "14", true, "13/2019 00000005 (200 500,00)"},
    };
    struct Causa {
        const char* nome;
        Segura x;
        const char* porque;
    };
    const Causa causas[] = {
        {"its period row held", Segura::Periodo, "está sendo processada em outra estação"},
        {"his rows of it held", Segura::Linhas, "registro em uso em outra estação: 00000005"},
        {"the reckoning stopped", Segura::Interrompe, "processamento interrompido"},
    };
    for (const Folha& f : folhas)
        for (const Causa& c : causas) {
            // Only the run can be stopped.
            if (f.formulario && c.x == Segura::Interrompe) continue;
            SCOPED_TRACE(std::string(f.nome) + ", " + c.nome);
            const bool complementar = QByteArray(f.mes) == "14";
            prepara(complementar ? NoAno::Nada : NoAno::Aniversario);
            if (complementar) {
                periodo("14", "2019", "ABERTA", "07", "2019", "07", "2019");
                calculaMes(L("14"), Processamento::Complementar);
                lancamento(kId, "14", "2019", "200", "N", "C", "500", 1, 1, 2);
                calculaMes(L("14"));
            }
            decimoDaPessoa();
            fechaSePuder("13");
            ASSERT_TRUE(fechada("13"));
            const std::string fechado = decimoFechado();
            auto muda = [complementar](TdmServidores& dm) {
                if (complementar) {
                    ASSERT_TRUE(dm.cdsFinanceiro().locate(L("IDEVENTO"), L("200")));
                    dm.cdsFinanceiro().remove();
                } else {
                    dm.cdsMensal().fieldByName(L("DECIMO_ANIV")).setAsString(L("N"));
                }
            };

            OutraEstacao outra;
            segura(outra, c.x);
            QString disse;
            if (f.formulario) {
                disse = SalvaNoCadastro(conexao(), L(kId), L(f.mes), [&](TdmServidores& dm) {
                            // The form waits for a row as long as the clerk's settings say.
                            Global().TempoEsperaBloqueio = 1;
                            muda(dm);
                        }).join(u'\n');
            } else {
                if (complementar)
                    exec(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = '14' AND IDEVENTO = '200'"), {L(kId)});
                else
                    exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'N' WHERE IDSERVIDOR = ? AND MES = '06'"), {L(kId)});
                const folha::RelatorioFolha r = roda(L(f.mes), c.x == Segura::Interrompe);
                EXPECT_EQ(r.calculados, 1) << qPrintable(r.avisos());
                EXPECT_TRUE(r.decimosAPagar.isEmpty()) << qPrintable(r.avisos());
                disse = r.avisos();
            }
            outra.solta();
            const QString esperado = L("Atenção, a folha do décimo terceiro fechada 13/2019 não pôde ser conferida agora"
                                       " (%1): calcule a folha %2/2019 outra vez, que diz o que ela não pagou.")
                                         .arg(L(c.porque), L(f.mes));
            EXPECT_TRUE(disse.contains(esperado)) << qPrintable(disse);
            for (const char* nunca : {"não foi calculada outra vez", "Calcule-a em seguida", "informando o valor"})
                EXPECT_FALSE(disse.contains(L(nunca))) << nunca << ": " << qPrintable(disse);

            // The clerk runs it again as told.
            const folha::RelatorioFolha deNovo = calculaMes(L(f.mes));
            EXPECT_EQ(T(deNovo.decimosAPagar), f.nomeado) << qPrintable(deNovo.avisos());
            EXPECT_FALSE(deNovo.avisos().contains(L("não pôde ser conferida"))) << qPrintable(deNovo.avisos());
            EXPECT_EQ(decimoFechado(), fechado);
        }
}

}  // namespace test_DecimoFechadoEmOutraEstacao
