/*
 * Runs the selection reports from an Execucao, which holds the kind, period, filters and grouping,
 * and checks the documents, error or warning that come back. A grouped run gives a document for
 * each group found and adds the group's code and name to the printed selection. The tests read
 * that selection back from the dumped page headers to see which groups were made and in what
 * order.
 */
#include <gtest/gtest.h>

#include "platform/text/ZeroFill.h"
#include "reports/selection/Selecionar.h"
#include "rules/Periodos.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"
#include "support/fixtures/SuiteRelatorios.h"

namespace test_Selecionar {

using namespace selecao;

namespace {

class Selecionar : public fixtures::SuiteRelatorios<Selecionar> {
protected:
    static Execucao execucao(int tipo, Agrupamento a = Agrupamento::Nenhum, const QString& mes = "05") {
        Execucao e;
        e.tipo = tipo;
        e.mes = mes;
        e.ano = "2019";
        // This filter leaves two employees of the fixture in May, one in each cost centre.
        e.campos.situacao = {"ATIVO", "ATIVO"};
        e.agrupamento = a;
        e.titulo = "Resumo Geral";
        return e;
    }
    static Resultado executa(const Execucao& e, db::Connection* c = nullptr) {
        return Executa(c ? *c : banco_->connection(), fixtures::ContextoRelatorios(), e);
    }
    static QStringList selecionados(const Resultado& r) {
        QStringList out;
        for (const report::Document& d : r.documentos)
            for (const QString& l : report::dumpLines(d).filter("PageHeaderBand1#")) {
                // 13 is the length of Selecionado=" so the value runs from i + 13 up to the next
                // quote. Each page header adds an entry, so a document of two pages would appear
                // twice.
                const int i = l.indexOf("Selecionado=\"");
                out << l.mid(i + 13, l.indexOf('"', i + 13) - i - 13);
            }
        return out;
    }
};

TEST(Periodo, ListAndMonth) {
    const QStringList& itens = regras::Competencia::Legendas();
    ASSERT_EQ(itens.size(), 30);
    EXPECT_EQ(itens[2], "03 - Março");
    EXPECT_EQ(itens[12], "13 - Décimo");
    EXPECT_EQ(itens[29], "30 - Complementar");
    // The row is the month less one, '05' giving 4; a month without a caption gives -1.
    const std::pair<const char*, int> casos[] = {{"05", 4}, {"07", 6}, {"30", 29}, {"31", -1}, {"00", -1}, {"1,", -1}, {"", -1}};
    for (const auto& [mes, i] : casos) EXPECT_EQ(regras::Competencia::LinhaDaLegenda(QString::fromLatin1(mes)), i) << mes;
    EXPECT_EQ(codes::zeroFill("7", 2), "07");
    EXPECT_EQ(codes::zeroFill("", 2), "00");
    EXPECT_EQ(codes::zeroFill("12", 2), "12");
}

TEST(Periodo, KindsAsData) {
    ASSERT_EQ(TiposRelatorio().size(), 20u);
    // ASSERT, since the lines below read through the returned pointers without testing them.
    for (int k = 1; k <= 20; ++k) ASSERT_NE(ProcuraTipo(k), nullptr) << k;
    EXPECT_EQ(ProcuraTipo(13)->formularios, (QStringList{"TFrm_Relatorio106", "TFrm_Relatorio38", "TFrm_Relatorio21"}));
    EXPECT_TRUE(ProcuraTipo(2)->composto && ProcuraTipo(2)->agrupavel && ProcuraTipo(2)->construido);
    EXPECT_TRUE(!ProcuraTipo(3)->composto && ProcuraTipo(3)->construido);
    EXPECT_EQ(ProcuraTipo(21), nullptr);
}

TEST_F(Selecionar, SummaryGroupedByCostCentre) {
    const Resultado r = executa(execucao(2, Agrupamento::Centro));
    EXPECT_TRUE(r.composto);
    EXPECT_TRUE(r.aviso.isEmpty());
    EXPECT_EQ(selecionados(r), (QStringList{" Situação : ATIVO  -  0001 - ADMINISTRACAO", " Situação : ATIVO  -  0002 - EDUCACAO"}));
    EXPECT_TRUE(report::dump(r.documentos[0]).contains("Total de Servidores : 000001"));

    Execucao so = execucao(2, Agrupamento::Centro);
    // Filter and grouping add up: one group is left, and its centre prints twice, first as a
    // filter and then as the group.
    so.campos.centro = {"0002", "EDUCACAO"};
    const Resultado um = executa(so);
    ASSERT_EQ(um.documentos.size(), 1u);
    EXPECT_EQ(selecionados(um),
              QStringList{" Situação : ATIVO Centro de Custo : 0002 - EDUCACAO  -  0002 - EDUCACAO"});
    EXPECT_TRUE(report::dump(um.documentos[0]).contains("TT1=\"2.050,00\""));

    const Resultado porLocacao = executa(execucao(2, Agrupamento::Locacao));
    EXPECT_EQ(selecionados(porLocacao), (QStringList{" Situação : ATIVO  -  0001 - SEDE", " Situação : ATIVO  -  0002 - ESCOLA"}));

    const Resultado junho = executa(execucao(2, Agrupamento::Centro, "06"));
    EXPECT_FALSE(junho.mostra());
    EXPECT_FALSE(executa(execucao(2, Agrupamento::Nenhum, "06")).mostra());

    // A month without a caption is refused with a message, unlike June, which is valid but has
    // nothing to show.
    const Resultado virgula = executa(execucao(2, Agrupamento::Centro, "1,"));
    EXPECT_EQ(virgula.erro, "Mês inválido : 1,");
    EXPECT_TRUE(virgula.documentos.empty());
}

TEST_F(Selecionar, EmployeesWithoutCostCentreAreNamedBeforeTheGroups) {
    fixtures::FolhaDatabase db;
    fixtures::PreencheRelatorios(db.connection());
    // The row must be ATIVO to pass the filter set by execucao(); its null centre then leaves it
    // in no group. The database belongs to this test, so the change does not reach the others.
    db.connection().execute("UPDATE MENSAL SET SITUACAO = 'ATIVO', IDCENTRO = NULL WHERE IDSERVIDOR = '00000003'");
    const Resultado r = executa(execucao(2, Agrupamento::Centro), &db.connection());
    // The warning does not stop the run: the same two groups are shown and no third is made.
    EXPECT_EQ(r.aviso, kAvisoSemGrupo);
    EXPECT_TRUE(r.mostra());
    EXPECT_EQ(selecionados(r), (QStringList{" Situação : ATIVO  -  0001 - ADMINISTRACAO", " Situação : ATIVO  -  0002 - EDUCACAO"}));
}

TEST_F(Selecionar, PayslipsAndKindsNotBuilt) {
    const Resultado r = executa(execucao(3));
    EXPECT_FALSE(r.composto);
    ASSERT_EQ(r.documentos.size(), 1u);
    EXPECT_EQ(report::dump(r.documentos[0]).count("NOME="), 2);
    // Both lie just outside the kinds 1 to 20 and give no documents.
    for (int k : {0, 21}) EXPECT_TRUE(executa(execucao(k)).documentos.empty()) << k;
}

}  // namespace

}  // namespace test_Selecionar
