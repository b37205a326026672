// The events registry: defaults and zero fills, the save and delete guards
// of the system events, and the four link lists, which reach the database
// only with the event's save (one apply), leave with the event's delete and
// are discarded by its "&Cancelar".
#include <QTabWidget>

#include "platform/ui/DataControls.h"
#include "registries/ui/uFrm_Procura.h"
#include "rules/EventosFixture.h"
#include "rules/udmEventos.h"
#include "rules/ui/uFrm_Eventos.h"

namespace test_Eventos {

namespace {

// The inherited setup supplies the system events, such as 100, 200, 991 and 998, which the tests
// use without inserting them. Other events, like 150, are inserted by the test that needs them
// before it opens them in a form.
class Eventos : public EventosFixture {
protected:
    static void mostra(QWidget* f, const char* nome) {
        child<QTabWidget>(f, "PageControl1")->setCurrentWidget(child<QWidget>(f, nome));
    }
    static QString mensagens(ScriptedDialogs& d) { return d.shown.join(QStringLiteral(" / ")); }
    // Every link of every event, one line per row, table by table.
    static QStringList ligacoes() {
        // The leading letter names the table, so one list can hold the rows of all four:
        // "B|015|005" is a base link, a P line a percentage with its date and value. Each query
        // sorts its own rows, so lists taken before and after a step compare directly.
        QStringList out;
        out << rows(QStringLiteral("SELECT 'B', IDEVENTO, IDEVENTO_BASE FROM EVENTOS_BASE ORDER BY 2, 3"));
        out << rows(QStringLiteral("SELECT 'D', IDEVENTO, IDEVENTO_DESCONTO FROM EVENTOS_DESCONTO ORDER BY 2, 3"));
        out << rows(QStringLiteral("SELECT 'F', IDEVENTO, IDBASE_FIXA FROM EVENTOS_BASEFIXA ORDER BY 2, 3"));
        out << rows(QStringLiteral("SELECT 'P', IDEVENTO, IDPERCENTUAL, D_DATA, N_PERCENTUAL FROM EVENTOS_PERCENTUAL ORDER BY 2, 3"));
        return out;
    }
    // One name does two jobs. With a single argument this overload reads an event's row back; with
    // three or four the inherited one inserts an event. The using line at the end of the class
    // keeps the inherited one visible, which this declaration would otherwise hide.
    static QString evento(const char* codigo) {
        const QStringList r = rows(QStringLiteral("SELECT IDEVENTO, EVENTO, TIPO, AUTOMATICO, PRIORIDADE FROM EVENTOS "
                                                  "WHERE IDEVENTO = '%1'").arg(QString::fromLatin1(codigo)));
        // value(0) gives an empty string when there is no row, and the tests read that as "not
        // stored".
        return r.value(0);
    }
    // Opens by code through the module, without the search pages. The code may be unknown:
    // DeleteGuards passes 404 and goes on with a form that has no record.
    static void abre(TFrm_Eventos& f, const char* codigo) {
        f.module().openRecord(QString::fromLatin1(codigo));
        click(&f, "Botao_AtivaDesativa");
    }
    using EventosFixture::evento;
};

TEST_F(Eventos, PagesInOrderAndANewEventsDefaults) {
    TFrm_Eventos f(nullptr);
    f.show();
    auto* tabs = child<QTabWidget>(&f, "PageControl1");
    QStringList titulos;
    for (int i = 0; i < tabs->count(); ++i) titulos << tabs->tabText(i);
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Cadastro"), QStringLiteral("Pesquisa Simples"),
                                    QStringLiteral("Pesquisa Composta"), QStringLiteral("Base de Cálculo ( + )"),
                                    QStringLiteral("Base de Cálculo Fixa ( + )"), QStringLiteral("Descontos ( - )"),
                                    QStringLiteral("Percentual ( = )"), QStringLiteral("Importação"),
                                    QStringLiteral("SIOPE")}));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Eventos"));
    EXPECT_FALSE(child<QPushButton>(&f, "BitBtn5")->isEnabled());

    click(&f, "Botao_Novo");
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Eventos - Incluindo"));
    for (int i = 0; i < tabs->count(); ++i)   // only the searches leave while inserting
        EXPECT_EQ(tabs->isTabVisible(i), i != 1 && i != 2) << tabs->tabText(i).toStdString();
    dataset::DataSet& d = f.dados();
    EXPECT_EQ(d.fieldByName(QStringLiteral("TIPO")).asString(), QStringLiteral("D"));
    for (const char* s : {"CONSIGNADO", "CONSIGNAVEL", "DEDUZCONSIG", "AUTOMATICO", "PRAZADO", "TIRASEFIP", "SIOPE",
                          "DEDUZSEFIP", "BASEHORAEXTRA"})
        EXPECT_EQ(d.fieldByName(QString::fromLatin1(s)).asString(), QStringLiteral("N")) << s;
    EXPECT_EQ(d.fieldByName(QStringLiteral("PRIORIDADE")).asInteger(), 0);
    // These stay null, unlike the switches above, which start as N: a list with nothing chosen yet
    // is kept apart from a no.
    for (const char* s : {"VINCULACAO_DIRF", "TRANSPARENCIA", "RESUMO", "PENSAO_TIPO", "PENSAO_TIPO_02", "PENSAO_TIPO_03",
                          "MANAD"})
        EXPECT_TRUE(d.fieldByName(QString::fromLatin1(s)).isNull()) << s;
    EXPECT_EQ(d.fieldByName(QStringLiteral("DIGITADO")).asString(), stamp());

    // Shown texts and stored values of the coded lists; a blank entry stores an empty value.
    const struct {
        // What is stored depends on the list: C105 shows "02 - Pagamento da Pensão" and stores
        // just "02", while JvDBComboBox3 and JvDBComboBox5 store the whole text. Changing a shown
        // text of the second kind therefore changes the data.
        const char* combo;
        const char* texto;
        const char* campo;
        const char* valor;
    } escolhas[] = {{"C105", "02 - Pagamento da Pensão", "PENSAO_TIPO", "02"},
                    {"JvDBComboBox1", "01 - Retenção da Pensão", "PENSAO_TIPO_02", "01"},
                    {"JvDBComboBox3", "I - Indenizatórias", "MANAD", "I - Indenizatórias"},
                    {"JvDBComboBox5", "07 - PREVIDÊNCIA", "TRANSPARENCIA", "07 - PREVIDÊNCIA"},
                    {"DBComboBox2", "RIMOG", "VINCULACAO_DIRF", "RIMOG"},
                    {"C70", "S", "SIOPE", "S"},
                    {"C2", "C", "TIPO", "C"}};
    for (const auto& e : escolhas) {
        escolheItem(&f, e.combo, QString::fromUtf8(e.texto));
        EXPECT_EQ(d.fieldByName(QString::fromLatin1(e.campo)).asString(), QString::fromUtf8(e.valor)) << e.combo;
    }
    // Chosen last for MANAD, so it replaces the earlier entry and the stored row has an empty
    // sixth column.
    escolheItem(&f, "JvDBComboBox3", QString());
    EXPECT_EQ(d.fieldByName(QStringLiteral("MANAD")).asString(), QString());

    type(&f, "K1", QStringLiteral("5"));
    type(&f, "C1", QStringLiteral("adicional noturno"));
    click(&f, "Botao_Salvar");
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << mensagens(*dialogs_).toStdString();
    // 005 is the typed 5 filled to three places, and the name is in capitals. The C, 02, 01 and S
    // come from the choices made in the loop above.
    EXPECT_EQ(rows(QStringLiteral("SELECT IDEVENTO, EVENTO, TIPO, PENSAO_TIPO, PENSAO_TIPO_02, MANAD, SIOPE, DIGITADO "
                                  "FROM EVENTOS WHERE IDEVENTO = '005'")),
              QStringList{QStringLiteral("005|ADICIONAL NOTURNO|C|02|01||S|") + stamp()});
}

TEST_F(Eventos, TheFreeListsTakeAChoiceOnlyWhileTheEventIsEdited) {
    evento("150", "GRATIFICACAO", "C");
    TFrm_Eventos f(nullptr);
    f.show();
    abre(f, "150");
    // The two lists are guarded differently while browsing: C6 is read-only, DBComboBox1 is not,
    // so for the latter the refusal has to come when a choice is made.
    auto* prazo = child<ui::DBComboBox>(&f, "DBComboBox1");
    EXPECT_FALSE(prazo->isReadOnly());
    EXPECT_TRUE(child<ui::DBComboBox>(&f, "C6")->isReadOnly());
    escolheItem(&f, "DBComboBox1", QStringLiteral("S"));   // browsing: refused
    EXPECT_EQ(f.dados().fieldByName(QStringLiteral("PRAZADO")).asString(), QString());
    click(&f, "Botao_Alterar");
    // Botao_Alterar itself puts the stamp in ULTIMO, before anything is typed or saved.
    EXPECT_EQ(f.dados().fieldByName(QStringLiteral("ULTIMO")).asString(), stamp());
    escolheItem(&f, "DBComboBox1", QStringLiteral("S"));
    EXPECT_EQ(f.dados().fieldByName(QStringLiteral("PRAZADO")).asString(), QStringLiteral("S"));
    click(&f, "Botao_Cancelar");
}

// The save's own checks: the code, the priority and the automatic switch of the system events.
TEST_F(Eventos, SaveGuards) {
    evento("150", "GRATIFICACAO", "C", "S");
    struct Caso {
        const char* nome;
        const char* codigo;       // typed after "&Novo"; an existing event is opened and altered
        bool novo;
        const char* prioridade;   // typed into C100; nullptr leaves it
        const char* automatico;   // chosen in C6
        const char* mensagem;     // nullptr: saved
        const char* gravado;      // the event's row afterwards ("" none)
    };
    // Code 160 appears twice: the negative priority must store nothing, and the next case then
    // saves under the same code. 998 and 100 end as S although N is chosen, since the save
    // overrides the choice; 200 keeps N. An emptied priority is stored empty, while an untouched
    // one keeps its 0.
    const Caso casos[] = {
        {"zero code", "0", true, nullptr, "N", "Atenção, código inválido!", ""},
        {"negative priority", "160", true, "-1", "N", "Atenção, prioridade não pode conter um valor negativo.", ""},
        {"empty priority", "160", true, "", "N", nullptr, "160|NOVO|D|N|"},
        {"positive priority", "161", true, "12", "S", nullptr, "161|NOVO|D|S|12"},
        {"system event forced automatic", "998", false, nullptr, "N", nullptr, "998|INSS|D|S|0"},
        {"system earning forced automatic", "100", false, nullptr, "N", nullptr, "100|Salário base|C|S|0"},
        {"thirteenth salary keeps the choice", "200", false, nullptr, "N", nullptr, "200|Décimo terceiro|C|N|0"},
        {"other event keeps the choice", "150", false, "3", "N", nullptr, "150|GRATIFICACAO|C|N|3"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs_->shown.clear();
        TFrm_Eventos f(nullptr);
        f.show();
        if (c.novo) {
            click(&f, "Botao_Novo");
            type(&f, "K1", QString::fromLatin1(c.codigo));
            type(&f, "C1", QStringLiteral("novo"));
        } else {
            abre(f, c.codigo);
            click(&f, "Botao_Alterar");
        }
        // nullptr and "" differ here: the first leaves C100 alone, the second clears it.
        if (c.prioridade) type(&f, "C100", QString::fromLatin1(c.prioridade));
        escolheItem(&f, "C6", QString::fromLatin1(c.automatico));
        click(&f, "Botao_Salvar");
        // For a new event the key is read from the field because it has been zero filled by then:
        // the typed "0" has to be looked up as "000".
        const QString codigo = c.novo ? f.module().keyField().asString() : QString::fromLatin1(c.codigo);
        if (c.mensagem) {
            EXPECT_EQ(dialogs_->shown, QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_TRUE(f.dados().isEditing());
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Eventos - Incluindo"));
        } else {
            EXPECT_TRUE(dialogs_->shown.isEmpty()) << mensagens(*dialogs_).toStdString();
            EXPECT_FALSE(f.dados().isEditing());
        }
        // For the refused cases the expected text is empty, which evento() returns when the row is
        // missing, so one comparison serves both outcomes.
        EXPECT_EQ(evento(codigo.toLatin1().constData()), QString::fromUtf8(c.gravado)) << codigo.toStdString();
        if (f.dados().isEditing()) click(&f, "Botao_Cancelar");
    }
    EXPECT_EQ(evento("000"), QString());
}

TEST_F(Eventos, ZeroCodeKeepsTheFocusOnTheKey) {
    TFrm_Eventos f(nullptr);
    f.show();
    f.activateWindow();
    click(&f, "Botao_Novo");
    type(&f, "K1", QStringLiteral("7"));
    f.dados().updateRecord();   // as leaving the edit does
    EXPECT_EQ(f.module().keyField().asString(), QStringLiteral("007"));
    type(&f, "K1", QString());   // an emptied code becomes all zeros
    type(&f, "C1", QStringLiteral("x"));
    // No updateRecord this time: the save itself brings the edits into the record, where the
    // emptied code becomes 000, and then refuses it. An emptied code is therefore reported as
    // invalid, not as missing.
    click(&f, "Botao_Salvar");
    EXPECT_EQ(f.module().keyField().asString(), QStringLiteral("000"));
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Atenção, código inválido!")});
    EXPECT_TRUE(focused(&f, "K1"));
    click(&f, "Botao_Cancelar");
}

TEST_F(Eventos, DeleteGuards) {
    struct Caso {
        const char* codigo;
        std::deque<bool> respostas;
        QStringList mensagens;
        bool apagado;
    };
    const QString sistema = QStringLiteral("Atenção, evento parametrizado pelo sistema, exclusão cancelada!");
    const QString pergunta = QStringLiteral("Confirma a exclusão ?");
    // The system events are refused before the question is asked. 200 is among them, though
    // SaveGuards lets its automatic switch be chosen, so the two rules do not cover the same
    // events. 150 is first kept with a No and then removed with a Yes, which makes the order of
    // those two lines matter.
    const Caso casos[] = {
        {"999", {}, {sistema}, false},
        {"100", {}, {sistema}, false},
        {"200", {}, {sistema}, false},
        {"150", {false}, {pergunta}, false},
        {"150", {true}, {pergunta}, true},
        {"404", {}, {QStringLiteral("Atenção, selecione registro para exclusão!")}, false},   // no such event
    };
    // Inserted once for the whole table of cases, so the second 150 line finds the row that the
    // first one spared.
    evento("150", "GRATIFICACAO", "C");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        dialogs_->shown.clear();
        dialogs_->log.clear();
        dialogs_->answers = c.respostas;
        TFrm_Eventos f(nullptr);
        f.show();
        abre(f, c.codigo);
        const QString antes = evento(c.codigo);
        if (antes.isEmpty()) {
            // No record on screen: the button is off, the handler itself still refuses.
            EXPECT_FALSE(child<QPushButton>(&f, "Botao_Excluir")->isEnabled());
            f.Botao_ExcluirClick();
        } else {
            click(&f, "Botao_Excluir");
        }
        EXPECT_EQ(dialogs_->shown, c.mensagens);
        EXPECT_EQ(evento(c.codigo).isEmpty(), c.apagado || antes.isEmpty());
        if (!c.respostas.empty()) {
            // No is the default button, so pressing Enter at the question does not delete the
            // event.
            EXPECT_EQ(dialogs_->last().defaultButton, Dialogs::No);
        }
        EXPECT_FALSE(f.dados().isEditing());
    }
}

// Novo and Excluir of the link tabs exist only while the event is inserted or altered.
TEST_F(Eventos, LinkTabsFollowTheEventsState) {
    // One base link and one percentage are stored, while the fixed bases and the discounts stay
    // empty. That gives both outcomes for Excluir once the event is altered: enabled with a row,
    // disabled without one.
    evento("150", "GRATIFICACAO", "C");
    exec(QStringLiteral("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('150', '100')"));
    exec(QStringLiteral("INSERT INTO EVENTOS_PERCENTUAL (IDEVENTO, IDPERCENTUAL, D_DATA, N_PERCENTUAL) VALUES "
                        "('150', '0001', '2024-01-01', 10)"));
    TFrm_Eventos f(nullptr);
    f.show();
    abre(f, "150");
    // "1" enabled, "0" not, "-" no such button.
    auto estado = [&](const char* pagina, int n) {
        mostra(&f, pagina);
        QString s;
        // The page's number is added to each name, and the numbers do not follow the page names:
        // TabSheet2 has buttons ending in 3, TabSheet3 those ending in 4.
        for (const char* b : {"Botao_Novo", "Botao_Salvar", "Botao_Alterar", "Botao_Cancelar", "Botao_Excluir"}) {
            // findChild returns null for a button that does not exist, and that is a valid answer
            // here: the three link pages have no Salvar, Alterar or Cancelar.
            auto* w = f.findChild<QPushButton*>(QString::fromLatin1(b) + QString::number(n));
            s += !w ? QLatin1Char('-') : w->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        }
        return s;
    };
    struct Aba {
        const char* pagina;
        int numero;
        const char* navegando;
        const char* alterando;
    };
    // In "1---1" Novo and Excluir are enabled and the dashes stand for the buttons the page lacks.
    // The percentages have the full set, and with one stored row "10101" allows a new row, a
    // change or a delete.
    const Aba abas[] = {{"TabSheet1", 2, "0---0", "1---1"},   // one base event
                        {"TabSheet3", 4, "0---0", "1---0"},   // no fixed base
                        {"TabSheet2", 3, "0---0", "1---0"},   // no discount
                        {"TabSheet4", 5, "00000", "10101"}};
    for (const Aba& a : abas) EXPECT_EQ(estado(a.pagina, a.numero), QString::fromLatin1(a.navegando)) << a.pagina;
    mostra(&f, "TabCadastro");
    click(&f, "Botao_Alterar");
    for (const Aba& a : abas) EXPECT_EQ(estado(a.pagina, a.numero), QString::fromLatin1(a.alterando)) << a.pagina;

    // The percentage rows: the code only while inserting, date and value while inserting or altering.
    mostra(&f, "TabSheet4");
    const struct {
        const char* botao;
        const char* botoes;
        bool a1, b;
    } passos[] = {{"Botao_Novo5", "01010", true, true},
                  {"Botao_Cancelar5", "10101", false, false},
                  {"Botao_Alterar5", "01010", false, true},
                  {"Botao_Cancelar5", "10101", false, false}};
    for (const auto& p : passos) {
        SCOPED_TRACE(p.botao);
        click(&f, p.botao);
        EXPECT_EQ(estado("TabSheet4", 5), QString::fromLatin1(p.botoes));
        EXPECT_EQ(!child<QLineEdit>(&f, "A1")->isReadOnly(), p.a1);
        EXPECT_EQ(!child<QLineEdit>(&f, "B1")->isReadOnly(), p.b);
        EXPECT_EQ(!child<QLineEdit>(&f, "B2")->isReadOnly(), p.b);
    }
    mostra(&f, "TabCadastro");
    click(&f, "Botao_Cancelar");
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << mensagens(*dialogs_).toStdString();
}

TEST_F(Eventos, LinksNeedTheEventsCodeFirst) {
    TFrm_Eventos f(nullptr);
    f.show();
    click(&f, "Botao_Novo");
    const struct {
        const char* pagina;
        const char* botao;
        const char* mensagem;
    } casos[] = {
        {"TabSheet1", "Botao_Novo2", "Atenção, primeiro cadastre o evento para em seguida cadastrar os eventos da Base de Cálculo"},
        {"TabSheet2", "Botao_Novo3", "Atenção, primeiro cadastre o evento para em seguida cadastrar os eventos dos Descontos"},
        {"TabSheet3", "Botao_Novo4", "Atenção, primeiro cadastre o evento para em seguida cadastrar as Bases de Cálculos Fixas"},
        {"TabSheet4", "Botao_Novo5", "Atenção, primeiro cadastre o Evento para em seguida cadastrar os Percentuais"},
    };
    for (const auto& c : casos) {
        dialogs_->shown.clear();
        mostra(&f, c.pagina);
        click(&f, c.botao);   // no lookup comes up: none is armed, and one would fail the test
        EXPECT_EQ(dialogs_->shown, QStringList{QString::fromUtf8(c.mensagem)}) << c.botao;
    }
    // Record counts cannot be negative, so a sum of zero means that each of the four lists is
    // empty and no refused click left a row behind.
    EXPECT_EQ(f.dm().cdsBase().recordCount() + f.dm().cdsDesconto().recordCount() +
                  f.dm().cdsBaseFixa().recordCount() + f.dm().cdsPercentual().recordCount(),
              0);
    mostra(&f, "TabCadastro");
    click(&f, "Botao_Cancelar");
}

// The main path: a new event with one row in each list, stored by its save
// in one go, then deleted with all of them; another event's links stay.
TEST_F(Eventos, AnEventIsSavedWithItsFourListsAndDeletedWithThem) {
    // 005 is inserted to be linked. The links of 998 exist so that the delete at the end has rows
    // it must not touch.
    evento("005", "HORA EXTRA", "C");
    baseFixa("0012", "Piso do magistério");
    exec(QStringLiteral("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('998', '100')"));
    exec(QStringLiteral("INSERT INTO EVENTOS_PERCENTUAL (IDEVENTO, IDPERCENTUAL, D_DATA, N_PERCENTUAL) VALUES "
                        "('998', '0001', '2024-01-01', 11)"));
    // Taken while just the links of 998 are stored; the same list has to come back before the save
    // and again after the delete.
    const QStringList outras = ligacoes();

    TFrm_Eventos f(nullptr);
    f.show();
    click(&f, "Botao_Novo");
    type(&f, "K1", QStringLiteral("15"));
    type(&f, "C1", QStringLiteral("adicional"));

    mostra(&f, "TabSheet1");
    // The choice is armed before the click, since the click opens the lookup and the answer must
    // be waiting by then. The flag behind the returned pointer is checked afterwards to prove that
    // the lookup really came up and was answered.
    auto escolheu = escolhe<TFrm_ProcuraEventos>("5");
    click(&f, "Botao_Novo2");
    EXPECT_TRUE(*escolheu);
    EXPECT_EQ(Frm_ProcuraEventos, nullptr);   // freed and cleared after use
    EXPECT_EQ(Global().EventoNome, QStringLiteral("HORA EXTRA"));
    escolheu = escolhe<TFrm_ProcuraEventos>("100");
    click(&f, "Botao_Novo2");
    EXPECT_TRUE(*escolheu);
    ASSERT_EQ(f.dm().cdsBase().recordCount(), 2);
    // The cursor is on the row just added, so the name shown beside the code is that of 100 and
    // not that of 005.
    EXPECT_EQ(f.dm().cdsBase().fieldByName(QStringLiteral("EVENTO")).asString(), QStringLiteral("Salário base"));

    mostra(&f, "TabSheet2");
    escolheu = escolhe<TFrm_ProcuraEventos>("991");
    click(&f, "Botao_Novo3");
    EXPECT_TRUE(*escolheu);
    EXPECT_EQ(f.dm().cdsDesconto().fieldByName(QStringLiteral("EVENTO")).asString(), QStringLiteral("Faltas"));

    mostra(&f, "TabSheet3");
    // 12 typed in the lookup finds 0012: base codes have four places, event codes three.
    escolheu = escolhe<TFrm_ProcuraBaseFixa>("12");
    click(&f, "Botao_Novo4");
    EXPECT_TRUE(*escolheu);
    EXPECT_EQ(Frm_ProcuraBaseFixa, nullptr);
    EXPECT_EQ(f.dm().cdsBaseFixa().fieldByName(QStringLiteral("IDBASE_FIXA")).asString(), QStringLiteral("0012"));
    EXPECT_EQ(f.dm().cdsBaseFixa().fieldByName(QStringLiteral("BASE_FIXA")).asString(), QStringLiteral("Piso do magistério"));

    mostra(&f, "TabSheet4");
    click(&f, "Botao_Novo5");
    EXPECT_TRUE(focused(&f, "A1"));
    EXPECT_EQ(f.dm().cdsPercentual().fieldByName(QStringLiteral("N_PERCENTUAL")).asDecimal(), Decimal::fromInt(0));
    type(&f, "A1", QStringLiteral("7"));
    type(&f, "B1", QStringLiteral("01022024"));
    type(&f, "B2", QStringLiteral("12,5"));
    click(&f, "Botao_Salvar5");
    dataset::DataSet& pc = f.dm().cdsPercentual();
    EXPECT_EQ(pc.fieldByName(QStringLiteral("IDPERCENTUAL")).asString(), QStringLiteral("0007"));
    // Four decimals on the screen, eight in the database, where the same value reads 12.50000000.
    EXPECT_EQ(pc.fieldByName(QStringLiteral("N_PERCENTUAL")).displayText(), QStringLiteral("12,5000"));

    EXPECT_EQ(ligacoes(), outras);   // nothing stored before the event's save
    EXPECT_EQ(evento("015"), QString());
    mostra(&f, "TabCadastro");
    click(&f, "Botao_Salvar");
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << mensagens(*dialogs_).toStdString();
    EXPECT_EQ(evento("015"), QStringLiteral("015|ADICIONAL|D|N|0"));
    EXPECT_EQ(ligacoes(), (QStringList{QStringLiteral("B|015|005"), QStringLiteral("B|015|100"),
                                       QStringLiteral("B|998|100"), QStringLiteral("D|015|991"),
                                       QStringLiteral("F|015|0012"), QStringLiteral("P|015|0007|2024-02-01|12.50000000"),
                                       QStringLiteral("P|998|0001|2024-01-01|11.00000000")}));

    // Opened again, the event shows its lists with the linked names.
    abre(f, "015");
    EXPECT_EQ(f.dm().cdsBase().recordCount(), 2);
    EXPECT_EQ(f.dm().cdsBaseFixa().fieldByName(QStringLiteral("BASE_FIXA")).asString(), QStringLiteral("Piso do magistério"));

    dialogs_->answers = {true};
    click(&f, "Botao_Excluir");
    EXPECT_EQ(evento("015"), QString());
    EXPECT_EQ(ligacoes(), outras);
}

TEST_F(Eventos, LinkChangesAreDiscardedByCancelar) {
    evento("150", "GRATIFICACAO", "C");
    baseFixa("0001", "PISO");
    for (const char* s : {"INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('150', '100')",
                          "INSERT INTO EVENTOS_DESCONTO (IDEVENTO, IDEVENTO_DESCONTO) VALUES ('150', '991')",
                          "INSERT INTO EVENTOS_BASEFIXA (IDEVENTO, IDBASE_FIXA) VALUES ('150', '0001')",
                          "INSERT INTO EVENTOS_PERCENTUAL (IDEVENTO, IDPERCENTUAL, D_DATA, N_PERCENTUAL) VALUES "
                          "('150', '0001', '2024-01-01', 10)"})
        exec(QString::fromLatin1(s));
    const QStringList antes = ligacoes();
    TFrm_Eventos f(nullptr);
    f.show();
    abre(f, "150");
    click(&f, "Botao_Alterar");
    // One link added and the stored one removed on every tab.
    mostra(&f, "TabSheet1");
    auto escolheu = escolhe<TFrm_ProcuraEventos>("101");
    click(&f, "Botao_Novo2");
    EXPECT_TRUE(*escolheu);
    // Adding 101 left the cursor on the new row; going back to the first makes the delete hit the
    // stored link to 100.
    f.dm().cdsBase().first();
    dialogs_->answers = {true, true, true, true};
    click(&f, "Botao_Excluir2");
    mostra(&f, "TabSheet2");
    click(&f, "Botao_Excluir3");
    mostra(&f, "TabSheet3");
    click(&f, "Botao_Excluir4");
    mostra(&f, "TabSheet4");
    click(&f, "Botao_Excluir5");
    EXPECT_EQ(dialogs_->shown, QStringList(4, QStringLiteral("Confirma a exclusão ?")));
    // One stored, one added, one removed: what remains is the pending 101, though the count is the
    // same as at the start.
    EXPECT_EQ(f.dm().cdsBase().recordCount(), 1);
    EXPECT_EQ(f.dm().cdsDesconto().recordCount() + f.dm().cdsBaseFixa().recordCount() + f.dm().cdsPercentual().recordCount(), 0);
    EXPECT_EQ(ligacoes(), antes);

    mostra(&f, "TabCadastro");
    click(&f, "Botao_Cancelar");
    EXPECT_EQ(ligacoes(), antes);
    EXPECT_EQ(f.dm().cdsBase().recordCount(), 1);
    // The count is 1 before and after the cancel, so the code is compared as well: the pending 101
    // has given way to the stored 100.
    EXPECT_EQ(f.dm().cdsBase().fieldByName(QStringLiteral("IDEVENTO_BASE")).asString(), QStringLiteral("100"));
    EXPECT_EQ(f.dm().cdsPercentual().recordCount(), 1);

    // The same removals saved: gone from the database.
    click(&f, "Botao_Alterar");
    dialogs_->answers = {true, true};
    mostra(&f, "TabSheet1");
    click(&f, "Botao_Excluir2");
    mostra(&f, "TabSheet4");
    click(&f, "Botao_Excluir5");
    mostra(&f, "TabCadastro");
    click(&f, "Botao_Salvar");
    // Discount and fixed base are still stored although they were removed in the cancelled edit:
    // none of those removals waited for this save. The base link and the percentage, removed again
    // after the cancel, are gone.
    EXPECT_EQ(ligacoes(), (QStringList{QStringLiteral("D|150|991"), QStringLiteral("F|150|0001")}));
}

// The event itself and a link already listed are refused on each tab;
// a lookup closed without a choice adds nothing and says nothing.
TEST_F(Eventos, SelfLinkAndDuplicatesAreRefused) {
    evento("005", "HORA EXTRA", "C");
    evento("010", "ADICIONAL", "C");
    baseFixa("0007", "PISO");
    struct Caso {
        const char* pagina;
        const char* botao;
        bool baseFixa;
        const char* proprio;    // nullptr: the tab has no own-code test
        const char* repetido;
        const char* codigo;     // typed in the lookup
        // A member pointer picks the list that the page fills, so one loop can run the same checks
        // on three datasets.
        dataset::DataSet& (TdmEventos::*lista)();
    };
    // The same event, typed as 5, goes into both the base and the discount list: a duplicate is
    // judged within one list, not across them. Fixed bases have no own-code case because their
    // codes belong to another table.
    const Caso casos[] = {
        {"TabSheet1", "Botao_Novo2", false, "Atenção, não é permitido informar o próprio evento como base de cálculo",
         "Atenção, evento já faz parte da base de cálculo", "5", &TdmEventos::cdsBase},
        {"TabSheet2", "Botao_Novo3", false, "Atenção, não é permitido informar o próprio evento como desconto",
         "Atenção, evento já faz parte dos Descontos", "5", &TdmEventos::cdsDesconto},
        {"TabSheet3", "Botao_Novo4", true, nullptr, "Atenção, Base Fixa já faz parte da Base de Cálculo Fixa", "7",
         &TdmEventos::cdsBaseFixa},
    };
    TFrm_Eventos f(nullptr);
    f.show();
    abre(f, "010");
    click(&f, "Botao_Alterar");
    // A null code stands for a lookup that is closed without a choice.
    auto arma = [](bool fixa, const char* codigo) {
        return fixa ? escolhe<TFrm_ProcuraBaseFixa>(codigo) : escolhe<TFrm_ProcuraEventos>(codigo);
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        dataset::DataSet& lista = (f.dm().*c.lista)();
        mostra(&f, c.pagina);
        dialogs_->shown.clear();
        if (c.proprio) {
            auto escolheu = arma(false, "10");
            click(&f, c.botao);
            EXPECT_TRUE(*escolheu);
            EXPECT_EQ(dialogs_->shown, QStringList{QString::fromUtf8(c.proprio)});
            EXPECT_EQ(lista.recordCount(), 0);
            dialogs_->shown.clear();
        }
        auto fechou = arma(c.baseFixa, nullptr);
        click(&f, c.botao);
        EXPECT_TRUE(*fechou);
        EXPECT_EQ(lista.recordCount(), 0);
        // Two rounds with the same code: the first adds the row in silence, the second is refused.
        // The single message checked afterwards covers both, as a message in the first round would
        // make two.
        for (int vez = 0; vez < 2; ++vez) {
            auto escolheu = arma(c.baseFixa, c.codigo);
            click(&f, c.botao);
            EXPECT_TRUE(*escolheu);
        }
        EXPECT_EQ(dialogs_->shown, QStringList{QString::fromUtf8(c.repetido)});
        EXPECT_EQ(lista.recordCount(), 1);
        // The refused link is not left as an open row, and the refusal does not end the editing of
        // the event either.
        EXPECT_EQ(lista.state(), dataset::State::Browse);
        EXPECT_TRUE(f.dados().isEditing());
    }
    // A percentage code used twice, or none typed, is refused and the row stays open.
    mostra(&f, "TabSheet4");
    dialogs_->shown.clear();
    click(&f, "Botao_Novo5");
    type(&f, "A1", QStringLiteral("1"));
    click(&f, "Botao_Salvar5");
    click(&f, "Botao_Novo5");
    // Typed differently from the first time but the same code after the zero fill, 0001, so it is
    // a duplicate.
    type(&f, "A1", QStringLiteral("0001"));
    click(&f, "Botao_Salvar5");
    // Unlike in the link lists, this row stays open after the refusal, so Botao_Cancelar5 closes
    // it before the next Novo.
    EXPECT_EQ(f.dm().cdsPercentual().state(), dataset::State::Insert);
    click(&f, "Botao_Cancelar5");
    click(&f, "Botao_Novo5");
    // Nothing was typed, so the key stays empty and is reported by its caption; no zeros are
    // filled in, as they are for an edit that was typed in and cleared.
    click(&f, "Botao_Salvar5");
    EXPECT_EQ(f.dm().cdsPercentual().state(), dataset::State::Insert);
    click(&f, "Botao_Cancelar5");
    EXPECT_EQ(dialogs_->shown, (QStringList{QStringLiteral("Atenção, esse registro já existe, confirme informações!"),
                                            QStringLiteral("Campo Código com preenchimento obrigatório!")}));

    mostra(&f, "TabCadastro");
    click(&f, "Botao_Salvar");
    // The percentage was saved with just a code: the empty place is its date and the value is the
    // default zero.
    EXPECT_EQ(ligacoes(), (QStringList{QStringLiteral("B|010|005"), QStringLiteral("D|010|005"), QStringLiteral("F|010|0007"),
                                       QStringLiteral("P|010|0001||0.00000000")}));
}

}  // namespace

}  // namespace test_Eventos
