// Postings on the "Financeiro" page of the employee form: the lookup chooses
// the event, the posting dialog its numbers, and the employee's save writes
// the row.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/uGlobal.h"
#include "employees/ServidoresFixture.h"
#include "employees/ui/uFrm_Lancamento.h"
#include "platform/ui/LookupDialog.h"
#include "support/WhenModal.h"

namespace test_LancamentosServidor {

namespace {

// Posts events on an employee's payroll the way a clerk does: a button opens the event lookup, the
// chosen event may open the posting dialog, and "Salvar" writes the row to FINANCEIRO. Both
// windows are modal and block the click that opens them, so each test arms a watcher for them
// before clicking and reads its flag afterwards. Set-up replaces the event table and stores one
// employee whose salary, event 100, is the overtime base. Results are read from the database after
// a save, or from the form's dataset where a posting was refused.
class LancamentosServidor : public ServidoresFixture {
protected:
    void SetUp() override {
        ServidoresFixture::SetUp();
        // The events are replaced before the employee is stored, as the stored salary posting
        // refers to event 100 of this new list.
        exec(QStringLiteral("DELETE FROM EVENTOS"));
        const char* eventos[][5] = {
            {"100", "SALARIO", "C", "N", "S"},         // the stored employee's event: an overtime base
            {"500", "GRATIFICACAO", "C", "N", "N"},    // typed by the clerk
            {"501", "ADICIONAL", "C", "S", "N"},       // automatic: no dialog
            {"502", "EMPRESTIMO", "D", "N", "N"},
            {"503", "PARCELADO", "C", "S", "N"},
        };
        // The five texts fill the first five columns in order, and PRAZADO is S for 503 alone. The
        // comparison goes through string_view because == on two char pointers would compare
        // addresses.
        for (const auto& e : eventos)
            exec(QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, AUTOMATICO, BASEHORAEXTRA, PRAZADO) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {QString::fromLatin1(e[0]), QString::fromLatin1(e[1]), QString::fromLatin1(e[2]),
                  QString::fromLatin1(e[3]), QString::fromLatin1(e[4]),
                  QString::fromLatin1(e[0] == std::string_view("503") ? "S" : "N")});
        servidorGravado(QStringLiteral("00000005"), QStringLiteral("0001"));
        // This amount is the whole overtime base: it gives 2500,00 as base, 10,42 for the plain
        // hour and 20,83 for the hour at 100%.
        exec(QStringLiteral("UPDATE FINANCEIRO SET N_VALOR = 2500 WHERE IDSERVIDOR = '00000005'"));
    }
    // Leaves the form in edit on the stored employee, the state in which the posting buttons work.
    static void abreAlterando(TFrm_Servidores& f) {
        f.show();
        f.module().openRecord(QStringLiteral("00000005"));
        f.Botao_AtivaDesativaClick();
        click(&f, "Botao_Alterar");
    }
    // Arms the event lookup to choose code.
    static std::shared_ptr<bool> escolheEvento(const QString& codigo) {
        // codigo is captured by value, since the callback runs after this function has returned.
        // The row must be located first, because the double click chooses the one the cursor is
        // on.
        return whenModal<ui::LookupDialog>([codigo](ui::LookupDialog* d) {
            d->cdsPesquisa().locate(QStringLiteral("IDEVENTO"), codigo);
            d->DBGrid1DblClick();
        });
    }
    static QString texto(QWidget* w, const char* nome) { return child<QLineEdit>(w, nome)->text(); }
    // Limited to 01/2019 and sorted by event, so the stored salary is entry 0 and a newly posted
    // event of the 500s is entry 1. NULL columns come out as empty places.
    static QStringList linhas() {
        return rows(QStringLiteral("SELECT IDEVENTO, TIPO, AUTOMATICA, REFERENCIA, N_VALOR, I_PRAZO, I_PRAZOT FROM "
                                   "FINANCEIRO WHERE MES = '01' AND ANO = '2019' ORDER BY IDEVENTO"));
    }
};

TEST_F(LancamentosServidor, ACreditTypedInTheDialogIsWrittenByTheSave) {
    TFrm_Servidores f(nullptr);
    abreAlterando(f);
    // Both watchers are armed before the click, because the click returns only when the lookup and
    // then the posting dialog have closed.
    auto lookup = escolheEvento(QStringLiteral("500"));
    QStringList visto;
    auto dialogo = whenModal<TFrm_Lancamento>([&visto](TFrm_Lancamento* d) {
        // Read before anything is typed, so these are the numbers the dialog proposes for a
        // credit: no quantity and 999 of 999, with the overtime group hidden.
        visto << texto(d, "E_Quantidade") << texto(d, "E_Prazo") << texto(d, "E_Prazo_Total")
              << (d->findChild<QWidget*>(QStringLiteral("GrupoHoraExtra"))->isHidden() ? "oculto" : "visivel");
        child<QLineEdit>(d, "E_Valor")->setText(QStringLiteral("150,00"));
        QTest::mouseClick(child<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
    });
    click(&f, "Evento_Credito");
    EXPECT_TRUE(*lookup);
    EXPECT_TRUE(*dialogo);
    EXPECT_EQ(visto, (QStringList{QStringLiteral("0,00"), QStringLiteral("999"), QStringLiteral("999"),
                                  QStringLiteral("oculto")}));
    // Closing the dialog changes the form's data; the row is looked for in the table only after
    // this save.
    click(&f, "Botao_Salvar");
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(QLatin1Char('|')).toStdString();
    const QStringList l = linhas();
    // Stops here if the row is missing, since l[1] below would then be out of range.
    ASSERT_EQ(l.size(), 2);
    // "150,00" is stored as 150.00, and the quantity 0,00 as no reference at all, hence the empty
    // fourth place.
    EXPECT_EQ(l[1], QStringLiteral("500|C|N||150.00|999|999"));
}

TEST_F(LancamentosServidor, OvertimeTurnsHoursIntoTheValueOfTheHourlyValueShown) {
    TFrm_Servidores f(nullptr);
    abreAlterando(f);
    auto lookup = escolheEvento(QStringLiteral("500"));
    QStringList visto;
    auto dialogo = whenModal<TFrm_Lancamento>([&visto](TFrm_Lancamento* d) {
        visto << texto(d, "E_BaseCalculo") << texto(d, "E_HoraSimples") << texto(d, "E_HoraCalculada")
              << child<QLabel>(d, "EL_HoraCalculada")->text() << texto(d, "E_Prazo") << texto(d, "E_Prazo_Total");
        // An hourly value the reading rule refuses gives no value, and "&Lançar" names it.
        const QString hora = texto(d, "E_HoraCalculada");
        // The prefix makes the text unreadable as a number, while the original is kept in hora to
        // be put back later.
        child<QLineEdit>(d, "E_HoraCalculada")->setText(QStringLiteral("R$ ") + hora);
        child<QLineEdit>(d, "E_Quantidade")->setText(QStringLiteral("3"));
        // Called directly, because setting the text from code does not move the focus out of the
        // field. It is the step that multiplies the hours by the hourly value.
        d->E_QuantidadeExit();
        visto << texto(d, "E_Valor");
        d->BitBtn1Click();
        // The dialog must still be open: with an unreadable hourly value E_Valor stays at 0,00 and
        // the confirmation is refused.
        visto << (d->isVisible() ? "aberto" : "fechado");
        child<QLineEdit>(d, "E_HoraCalculada")->setText(hora);
        // With the text restored the product is taken from the value shown: 3 x 20,83 = 62,49.
        d->E_QuantidadeExit();
        visto << texto(d, "E_Valor");
        d->BitBtn1Click();
    });
    click(&f, "BitBtn13");
    EXPECT_TRUE(*lookup);
    EXPECT_TRUE(*dialogo);
    EXPECT_EQ(visto, (QStringList{QStringLiteral("2500,00"), QStringLiteral("10,42"), QStringLiteral("20,83"),
                                  QStringLiteral("Valor hora extra 100%"), QStringLiteral("1"), QStringLiteral("1"),
                                  QStringLiteral("0,00"), QStringLiteral("aberto"), QStringLiteral("62,49")}));
    // The message names the field by its label, which the dialog sets to the kind of overtime.
    // Being alone in the list, it also shows that the second confirmation passed.
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Atenção, valor inválido no campo Valor hora extra 100%: use "
                                                          "vírgula para os centavos, como 1.500,50.")});
    click(&f, "Botao_Salvar");
    // The three hours are kept as the reference, and overtime runs for 1 of 1 instead of 999.
    EXPECT_EQ(linhas().value(1), QStringLiteral("500|C|N|3|62.49|1|1"));
}

// The same automatic event is posted by two buttons to show that the instalments follow the
// button: Evento_Credito gives 999 of 999 and BitBtn12 gives 1 of 1. The amount is 0.00 and the
// row is marked S in both.
TEST_F(LancamentosServidor, AutomaticEventsPostWithoutTheDialog) {
    struct Caso {
        const char* botao;
        const char* evento;
        const char* linha;
    } casos[] = {
        {"Evento_Credito", "501", "501|C|S||0.00|999|999"},
        {"BitBtn12", "501", "501|C|S||0.00|1|1"},
        {"Evento_Debito", "502", nullptr},   // not automatic: the dialog, closed by its frame posts nothing
    };
    for (const Caso& c : casos) {
        TFrm_Servidores f(nullptr);
        abreAlterando(f);
        auto lookup = escolheEvento(QString::fromLatin1(c.evento));
        // The dialog may rightly never appear, so this watcher is given a limit. modalWatchersDone
        // is checked before the flag is read, when the outcome is settled.
        auto dialogo = whenModal<TFrm_Lancamento>([](TFrm_Lancamento* d) { d->close(); }, 500);
        click(&f, c.botao);
        EXPECT_TRUE(*lookup) << c.botao;
        EXPECT_TRUE(modalWatchersDone());
        EXPECT_EQ(*dialogo, c.linha == nullptr) << c.botao;
        click(&f, "Botao_Salvar");
        const QStringList l = linhas();
        if (c.linha) {
            EXPECT_EQ(l.value(1), QString::fromLatin1(c.linha)) << c.botao;
        } else {
            // Closing the dialog by its frame posts nothing, so the save leaves just the salary.
            EXPECT_EQ(l.size(), 1) << c.botao;
        }
        // Removes the posting, as the next case may use the same event and would be refused for
        // having it already.
        exec(QStringLiteral("DELETE FROM FINANCEIRO WHERE IDEVENTO <> '100'"));
    }
}

// The thirteenth (200, automatic) outside the thirteenth's payroll, in a
// complementary or a monthly payroll: "Lançar Crédito" asks for its amount,
// starting at 1 of 1; typed, the row is the clerk's own, paid as typed; at
// 0,00 it is the run's, as posted without the dialog. The thirteenth's
// payroll posts it without the dialog, for the run to reckon from the year.
TEST_F(LancamentosServidor, TheThirteenthOutsideItsOwnPayrollAsksForItsAmount) {
    exec(QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, AUTOMATICO, PRAZADO) "
                        "VALUES ('200', 'DECIMO TERCEIRO', 'C', 'S', 'N')"));
    // The fixture's own payroll is 01, so 14 and 13 are added here. Each needs its PARAMETROS row,
    // open, and the employee's MENSAL row, since a closed or not generated payroll does not let
    // the form be altered.
    for (const char* mes : {"14", "13"}) {
        exec(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, SITUACAO, MES_SEFIP, ANO_SEFIP) VALUES "
                            "(?, '2019', 'ABERTA', ?, '2019')"),
             {QString::fromLatin1(mes), QString::fromLatin1(mes[1] == '4' ? "01" : "12")});
        exec(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCARGO, IDCENTRO, IDLOCACAO) "
                            "VALUES ('00000005', ?, '2019', 'ATIVO', '0001', '0001', '0001')"),
             {QString::fromLatin1(mes)});
    }
    struct Caso {
        const char* mes;
        const char* valor;   // typed in the dialog; nullptr: no dialog
        const char* linha;
    } casos[] = {
        {"14", "275,00", "200|C|N||275.00|1|1"},
        {"14", "0,00", "200|C|S||0.00|999|999"},
        {"01", "200,00", "200|C|N||200.00|1|1"},
        {"01", "0,00", "200|C|S||0.00|999|999"},
        {"13", nullptr, "200|C|S||0.00|999|999"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.mes) + " " + (c.valor ? c.valor : "no dialog"));
        // Set before the form is built, so that it works on the payroll of the case.
        Global().MesFolha = QString::fromLatin1(c.mes);
        TFrm_Servidores f(nullptr);
        abreAlterando(f);
        auto lookup = escolheEvento(QStringLiteral("200"));
        QStringList prazos;
        auto dialogo = whenModal<TFrm_Lancamento>(
            [&](TFrm_Lancamento* d) {
                prazos << texto(d, "E_Prazo") << texto(d, "E_Prazo_Total");
                // In the case of payroll 13 valor is null, but this callback is not expected to
                // run there; the check of the flag below fails if it does.
                child<QLineEdit>(d, "E_Valor")->setText(QString::fromLatin1(c.valor));
                QTest::mouseClick(child<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
            },
            500);
        click(&f, "Evento_Credito");
        EXPECT_TRUE(*lookup);
        EXPECT_TRUE(modalWatchersDone());
        EXPECT_EQ(*dialogo, c.valor != nullptr);
        // The dialog proposes 1 of 1 even where 0,00 is then typed. In those cases the numbers it
        // showed are dropped and the row gets 999 of 999.
        if (c.valor) EXPECT_EQ(prazos, (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
        click(&f, "Botao_Salvar");
        EXPECT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(QLatin1Char('|')).toStdString();
        // linhas() reads month 01 alone, so the query is repeated here with the month of the case.
        EXPECT_EQ(fixtures::linhas(db_->connection(),
                                   QStringLiteral("SELECT IDEVENTO, TIPO, AUTOMATICA, REFERENCIA, N_VALOR, I_PRAZO,"
                                                  " I_PRAZOT FROM FINANCEIRO WHERE MES = ? AND ANO = '2019'"
                                                  " AND IDEVENTO = '200'"),
                                   {QString::fromLatin1(c.mes)}),
                  QStringList{QString::fromLatin1(c.linha)});
        // Two cases share payroll 14 and two share 01, so the event is removed for the next one to
        // post it again.
        exec(QStringLiteral("DELETE FROM FINANCEIRO WHERE IDEVENTO = '200'"));
    }
}

TEST_F(LancamentosServidor, RefusalsLeaveTheEventsAsTheyWere) {
    TFrm_Servidores f(nullptr);
    // Opened step by step without abreAlterando, because the first two clicks must find the form
    // still browsing.
    f.show();
    f.module().openRecord(QStringLiteral("00000005"));
    f.Botao_AtivaDesativaClick();
    click(&f, "Evento_Credito");   // browsing
    click(&f, "Evento_Excluir");
    EXPECT_EQ(dialogs_->shown,
              (QStringList{QStringLiteral("Atenção, clique em alterar"), QStringLiteral("Primeiro clique em Alterar !")}));

    click(&f, "Botao_Alterar");
    dialogs_->shown.clear();
    // Event 100 is the stored salary. The duplicate is noticed once the lookup has chosen it,
    // before the posting dialog, so no watcher is armed for that one.
    auto lookup = escolheEvento(QStringLiteral("100"));
    click(&f, "Evento_Credito");   // already posted
    EXPECT_TRUE(*lookup);
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Atenção, evento já faz parte do Financeiro")});
    // Counts the rows in the form's dataset, where an unsaved posting would already be visible.
    EXPECT_EQ(f.dm().cdsFinanceiro().recordCount(), 1);

    // "1,5" instalments: refused, the dialog stays open until closed.
    dialogs_->shown.clear();
    lookup = escolheEvento(QStringLiteral("500"));
    bool aberto = false;
    // Two refusals in one opening of the dialog. The instalments are put back to 999 before the
    // second, so that the amount alone is at fault. NUMERIC(15,2) leaves thirteen digits before
    // the comma, and the amount typed has more. close() then ends the dialog without a posting.
    auto dialogo = whenModal<TFrm_Lancamento>([&aberto](TFrm_Lancamento* d) {
        child<QLineEdit>(d, "E_Prazo")->setText(QStringLiteral("1,5"));
        d->BitBtn1Click();
        aberto = d->isVisible();
        child<QLineEdit>(d, "E_Prazo")->setText(QStringLiteral("999"));
        child<QLineEdit>(d, "E_Valor")->setText(QStringLiteral("99999999999999,00"));   // does not fit NUMERIC(15,2)
        d->BitBtn1Click();
        d->close();
    });
    click(&f, "Evento_Credito");
    EXPECT_TRUE(*dialogo);
    EXPECT_TRUE(aberto);
    EXPECT_EQ(dialogs_->shown,
              (QStringList{QStringLiteral("Informação inválida!"),
                           QStringLiteral("Atenção, valor grande demais no campo Valor: o maior valor aceito é "
                                          "9.999.999.999.999,99.")}));
    EXPECT_EQ(f.dm().cdsFinanceiro().recordCount(), 1);

    // Deleting the last event, then on an empty grid.
    dialogs_->shown.clear();
    // One answer is enough for two clicks: the first asks and deletes the salary, the second finds
    // the grid empty and says so without asking.
    dialogs_->answers = {true};
    click(&f, "Evento_Excluir");
    click(&f, "Evento_Excluir");
    EXPECT_EQ(dialogs_->shown, (QStringList{QStringLiteral("Confirma a exclusão ?"), QStringLiteral("Registros já excluidos !")}));
}

// A period that may not be changed disables "Alterar": each posting button
// says why instead of sending the clerk to that button ("Atenção, clique em
// alterar"), and the employee's events stay as they were.
TEST_F(LancamentosServidor, PostingsOnAPeriodThatMayNotChangeSayWhyInsteadOfPointingToAlterar) {
    // The periods run in this order on the same database. The second reopens the payroll first, so
    // that the deleted MENSAL row is the one reason left for refusing; nothing puts that row back
    // afterwards.
    const struct {
        const char* caso;
        std::vector<const char*> sql;
        const char* mensagem;
    } periodos[] = {
        {"fechada", {"UPDATE PARAMETROS SET SITUACAO = 'FECHADA'"},
         "Atenção, procedimento cancelado! Folha 01/2019 fechada."},
        {"nao gerada",
         {"UPDATE PARAMETROS SET SITUACAO = 'ABERTA'", "DELETE FROM MENSAL WHERE MES = '01' AND ANO = '2019'"},
         "Atenção, procedimento cancelado! Folha 01/2019 ainda não foi gerada."},
    };
    for (const auto& p : periodos) {
        for (const char* sql : p.sql) exec(QString::fromLatin1(sql));
        for (const char* botao : {"Evento_Credito", "Evento_Debito", "BitBtn12", "BitBtn13", "Evento_Excluir"}) {
            SCOPED_TRACE(std::string(p.caso) + " " + botao);
            // A new form for each button, built after the statements have run, so its state comes
            // from the changed tables.
            TFrm_Servidores f(nullptr);
            f.show();
            f.module().openRecord(QStringLiteral("00000005"));
            f.Botao_AtivaDesativaClick();
            EXPECT_FALSE(child<QPushButton>(&f, "Botao_Alterar")->isEnabled());
            // Drops whatever opening the record may have said, so that the click's message is
            // judged alone.
            dialogs_->shown.clear();
            click(&f, botao);
            // Joined into one text, so a second message would show up after " / " and fail the
            // comparison.
            EXPECT_EQ(dialogs_->shown.join(QStringLiteral(" / ")).toStdString(), p.mensagem);
            EXPECT_EQ(f.dm().cdsFinanceiro().recordCount(), 1);
        }
    }
    // After both periods and five buttons each, the salary row is still as set up, even though its
    // MENSAL row is gone. The columns not filled at set-up remain empty.
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("100|C|||2500.00||")});
}

}  // namespace

}  // namespace test_LancamentosServidor
