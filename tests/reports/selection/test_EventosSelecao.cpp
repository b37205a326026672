// The event kinds of the filter dialog (17 to 19) and of the month/year dialog
// (13, 15, 17) with the lookups' choices given, on the report fixture.
#include <gtest/gtest.h>

#include "reports/selection/EventosSelecao.h"
#include "reports/selection/MesAno.h"
#include "rules/Periodos.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"
#include "support/fixtures/SuiteRelatorios.h"

namespace test_EventosSelecao {

using namespace selecao;

namespace {

// The texts of one item over every document's band instances, in print order.
QStringList valores(const Resultado& r, const QString& banda, const QString& item) {
    // An item that a band lacks adds nothing, so the list gets shorter instead of holding a blank.
    // Comparing whole lists therefore also checks how many times the item was printed over all
    // documents.
    QStringList v;
    for (const report::Document& d : r.documentos)
        for (const report::Page& p : d.pages)
            for (const report::BandInstance& b : p.bands)
                if (b.name == banda)
                    for (const report::Item& i : b.items)
                        if (i.name == item) v << i.text;
    return v;
}

// Builds the two kinds of run these tests compare: executa goes through the filter dialog's entry
// point, mesAno through the month/year dialog's. Both read the same fixture database for 2019.
class EventosSelecao : public fixtures::SuiteRelatorios<EventosSelecao> {
protected:
    // The defaults are May, active employees, no event and no grouping, so a test names only what
    // it varies. The menu title is a marker: it shows whether a kind keeps the title it was given
    // or writes its own.
    static Execucao execucao(int tipo, const Escolha& evento = {}, Agrupamento a = Agrupamento::Nenhum,
                             const QString& mes = "05") {
        Execucao e;
        e.tipo = tipo;
        e.mes = mes;
        e.ano = "2019";
        e.campos.situacao = {"ATIVO", "ATIVO"};
        e.agrupamento = a;
        e.titulo = "Titulo do menu";
        e.evento = evento;
        return e;
    }
    static Resultado executa(const Execucao& e) { return Executa(banco_->connection(), fixtures::ContextoRelatorios(), e); }
    static Resultado mesAno(int tipo, const QString& mes, const Escolha& evento, const Escolha& servidor = {}) {
        report::Context c = fixtures::ContextoRelatorios();
        c.TituloRelatorio = "INSS - Detalhamento de Evento por Servidor";
        return ExecutaMesAno(banco_->connection(), c, tipo, mes, "2019", evento, servidor);
    }
};

const Escolha kInss{"998", "INSS"};
const Escolha kAna{"00000001", "ANA SOUZA"};

TEST_F(EventosSelecao, KindsAsData) {
    for (int k : {17, 18, 19}) {
        // Asserted first because the next line dereferences the result, and an unknown kind may
        // have no entry.
        ASSERT_NE(ProcuraTipo(k), nullptr);
        EXPECT_TRUE(ProcuraTipo(k)->construido && ProcuraTipo(k)->composto && ProcuraTipo(k)->agrupavel) << k;
    }
    // Each row holds the kind, whether it asks for an event and whether it refuses to run without
    // one. Kind 18 asks but can go on without, kind 19 needs it, and kind 2 stands for the kinds
    // that have nothing to do with events.
    const std::tuple<int, bool, bool> filtro[] = {{17, false, false}, {18, true, false}, {19, true, true}, {2, false, false}};
    for (const auto& [k, pede, exige] : filtro) {
        EXPECT_EQ(PedeEvento(k), pede) << k;
        EXPECT_EQ(ExigeEvento(k), exige) << k;
    }
    // The numbers belong to each dialog: 17 asks for nothing in the filter dialog but wants both
    // an event and an employee here. The two flags are asking for an event and asking for an
    // employee.
    const std::tuple<int, bool, bool> mesAno[] = {{13, true, false}, {15, true, true}, {17, true, true}, {4, false, false}};
    for (const auto& [k, evento, servidor] : mesAno) {
        EXPECT_EQ(MesAnoPedeEvento(k), evento) << k;
        EXPECT_EQ(MesAnoPedeServidor(k), servidor) << k;
    }
}

TEST_F(EventosSelecao, EmployeesUsingTheEvent) {
    const Resultado r = executa(execucao(19, kInss));
    EXPECT_TRUE(r.composto);
    EXPECT_TRUE(r.erro.isEmpty());
    ASSERT_EQ(r.documentos.size(), 1u);
    // Kind 19 writes its own title from the chosen event and drops the menu's.
    EXPECT_EQ(valores(r, "PageHeaderBand1", "Titulo"),
              QStringList{QString::fromUtf8("Relatório dos Servidores utilizando Evento : 998 - INSS")});
    EXPECT_EQ(valores(r, "DetailBand1", "SERVIDOR"), (QStringList{"ANA SOUZA", "BRUNO LIMA"}));
    EXPECT_EQ(valores(r, "DetailBand1", "N_VALOR"), (QStringList{"330,00", "160,00"}));
    EXPECT_EQ(valores(r, "SummaryBand1", "Registros"), QStringList{"Total de Registros : 000002"});
    // The sum of the two lines above, 330,00 + 160,00.
    EXPECT_EQ(valores(r, "SummaryBand1", "TT1"), QStringList{"490,00"});

    // One report per cost centre, each with the event in its title and the centre in its selection.
    const Resultado g = executa(execucao(19, kInss, Agrupamento::Centro));
    ASSERT_EQ(g.documentos.size(), 2u);
    EXPECT_EQ(valores(g, "PageHeaderBand1", "Selecionado"),
              (QStringList{QString::fromUtf8(" Situação : ATIVO  -  0001 - ADMINISTRACAO"),
                           QString::fromUtf8(" Situação : ATIVO  -  0002 - EDUCACAO")}));
    const QString titulo = QString::fromUtf8("Relatório dos Servidores utilizando Evento : 998 - INSS");
    EXPECT_EQ(valores(g, "PageHeaderBand1", "Titulo"), (QStringList{titulo, titulo}));
    // Each centre's report totals only its own employees; together they make the 490,00 of the
    // ungrouped run.
    EXPECT_EQ(valores(g, "SummaryBand1", "TT1"), (QStringList{"330,00", "160,00"}));

    // Without an event nothing runs.
    EXPECT_TRUE(executa(execucao(19)).documentos.empty());
}

TEST_F(EventosSelecao, EventDetailKinds) {
    const Resultado r = executa(execucao(17));
    EXPECT_TRUE(r.composto);
    // Unlike kind 19, this kind keeps the title it was given.
    EXPECT_EQ(valores(r, "PageHeaderBand1", "Titulo"), QStringList{"Titulo do menu"});
    EXPECT_EQ(valores(r, "GroupFooterBand1", "LValorLiquido"), QStringList{"1.540,00"});

    // Grouped by cost centre: ANA's and BRUNO's contributions apart.
    const Resultado g = executa(execucao(17, {}, Agrupamento::Centro));
    ASSERT_EQ(g.documentos.size(), 2u);
    EXPECT_EQ(valores(g, "DetailBand1", "T2"), (QStringList{"330,00", "160,00"}));
    // The family allowance of 50,00 belongs to the second centre alone. The first prints 0,00 and
    // not a blank, so the list still has two entries.
    EXPECT_EQ(valores(g, "GroupFooterBand1", "LSalarioFamilia"), (QStringList{"0,00", "50,00"}));

    // Kind 18 without a chosen event runs, and gives no pages and no message.
    const Resultado s = executa(execucao(18));
    EXPECT_TRUE(s.erro.isEmpty());
    EXPECT_FALSE(s.mostra());
}

TEST_F(EventosSelecao, PeriodWithoutSefipMonth) {
    // The thirteenth salary stands for 12/2019; period 14 names no SEFIP month.
    const Resultado r13 = executa(execucao(17, {}, Agrupamento::Nenhum, "13"));
    EXPECT_TRUE(r13.erro.isEmpty());
    // One run is ungrouped and without an event, the other grouped by centre with one, so the
    // refusal is seen to depend on neither.
    for (const Execucao& e : {execucao(17, {}, Agrupamento::Nenhum, "14"), execucao(18, kInss, Agrupamento::Centro, "14")}) {
        const Resultado r = executa(e);
        // The expected text comes from the same rule function, so the wording may change without
        // touching this test, as long as the run passes on the right month and year.
        EXPECT_EQ(r.erro, regras::MensagemCompetenciaSefip("14", "2019")) << e.tipo;
        EXPECT_TRUE(r.documentos.empty()) << e.tipo;
    }
    // Event and employee are both given, so the period is the only thing that can stop this run.
    const Resultado m = mesAno(15, "14", kInss, kAna);
    EXPECT_EQ(m.erro, regras::MensagemCompetenciaSefip("14", "2019"));
    EXPECT_TRUE(m.documentos.empty());
}

TEST_F(EventosSelecao, MonthYearKinds) {
    const Resultado r = mesAno(15, "05", kInss, kAna);
    EXPECT_TRUE(r.erro.isEmpty());
    ASSERT_EQ(r.documentos.size(), 1u);
    // The context's title, the event and the employee are joined with " - ", each choice as code
    // and name.
    EXPECT_EQ(valores(r, "PageHeaderBand1", "Titulo"),
              QStringList{"INSS - Detalhamento de Evento por Servidor - 998 - INSS - 00000001 - ANA SOUZA"});
    EXPECT_EQ(valores(r, "PageHeaderBand1", "Selecionado"), QStringList{QString::fromUtf8("Seleção")});
    // The figures agree with each other: 330,00 at 11,00 percent means a base of 3.000,00, and
    // 22,00 percent of that base is the 660,00 of the employer's share.
    for (const auto& [item, texto] : std::initializer_list<std::pair<const char*, const char*>>{
             {"LINSSFaixa", "11,00"}, {"LValorINSSRetido", "330,00"}, {"LPatronalTotal", "22,00"},
             {"LValorPatronal", "660,00"}, {"Servidores", "Total de Servidores : 000001"}})
        EXPECT_EQ(valores(r, "SummaryBand1", item), QStringList{texto}) << item;

    // CARLA is suspended: no pages.
    EXPECT_FALSE(mesAno(17, "05", {"997", "RPPS"}, {"00000003", "CARLA DIAS"}).mostra());
    EXPECT_FALSE(mesAno(15, "05", kInss, {"00000003", "CARLA DIAS"}).mostra());

    // Kind 13: the event's users without automatic salary (none in the fixture, the page still prints).
    const Resultado s = mesAno(13, "05", kInss);
    ASSERT_EQ(s.documentos.size(), 1u);
    // A page with no employees still prints its summary with a zero count, unlike kinds 15 and 17
    // above, which give no pages.
    EXPECT_EQ(valores(s, "SummaryBand1", "Registros"), QStringList{"Total de Registros : 000000"});
    EXPECT_EQ(valores(s, "PageHeaderBand1", "Exercicio"), QStringList{"Folha : 05/2019"});

    // Without the lookups' choices nothing runs; the month is checked first.
    EXPECT_TRUE(mesAno(15, "05", kInss).documentos.empty());
    EXPECT_TRUE(mesAno(13, "05", {}).documentos.empty());
    // Both choices are valid here, so the message can only come from month 31, which lies past the
    // last accepted period, 30.
    EXPECT_EQ(mesAno(15, "31", kInss, kAna).erro, kMensagemMesInvalido);
}

}  // namespace

}  // namespace test_EventosSelecao
