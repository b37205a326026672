// The employee lookups: who the principal-bond dialog offers, the fixed
// situations, the zero-padded key searches and what a choice leaves in the
// program-wide values.
#include <QLineEdit>

#include "registries/CadastrosFixture.h"
#include "platform/ui/SearchPanel.h"
#include "registries/ui/uFrm_Procura.h"
#include "support/TypeText.h"

namespace test_ProcuraServidores {

namespace {

class ProcuraServidores : public CadastrosFixture {
protected:
    void SetUp() override {
        CadastrosFixture::SetUp();
        for (const char* t : {"GRUPOSSERVIDORES", "GRUPOS", "SERVIDORES"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    }
    static void servidor(const char* id, const char* nome, const char* cpf) {
        exec(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, CPF) VALUES (?, ?, ?)"),
             {QString::fromLatin1(id), QString::fromUtf8(nome), QString::fromLatin1(cpf)});
    }
};

QStringList coluna(ui::LookupDialog& d, int i) {
    QStringList out;
    dataset::DataSet& ds = d.cdsPesquisa();
    for (int r = 0; r < ds.recordCount(); ++r) out << ds.field(i).asStringOf(ds.valueAt(r, i));
    return out;
}

void digita(ui::LookupDialog& d, const QString& texto) {
    auto* p = CadastrosFixture::child<QLineEdit>(&d, "Procura");
    p->clear();
    testsupport::typeText(p, texto);
}

TEST_F(ProcuraServidores, PrincipalBondOffersTheSamePersonsOtherBondsOnly) {
    servidor("00000001", "Ana", "529.982.247-25");
    servidor("00000002", "Ana segundo vínculo", "529.982.247-25");
    servidor("00000003", "Bruno", "111.444.777-35");
    servidor("00000004", "Ana terceiro", "529.982.247-25");
    struct Caso {
        const char* cpf;
        const char* id;
        QStringList lista;
    } casos[] = {
        {"529.982.247-25", "00000001", {"00000002", "00000004"}},
        {"529.982.247-25", "00000004", {"00000001", "00000002"}},
        {"111.444.777-35", "00000003", {}},   // nobody else shares his CPF
        // The empty CPF mask offers every other employee, never the one on screen.
        {"000.000.000-00", "00000002", {"00000001", "00000003", "00000004"}},
    };
    for (const Caso& c : casos) {
        Global().ProcuraCPF = QString::fromLatin1(c.cpf);
        Global().ProcuraIDServidor = QString::fromLatin1(c.id);
        TFrm_ProcuraServidorPrincipal d(nullptr);
        d.show();
        EXPECT_EQ(coluna(d, 0), c.lista) << c.cpf << " " << c.id;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("S E R V I D O R E S"));
    }
    // A quote in the CPF is a value, not part of the statement.
    Global().ProcuraCPF = QStringLiteral("' OR ''='");
    Global().ProcuraIDServidor = QStringLiteral("00000001");
    TFrm_ProcuraServidorPrincipal d(nullptr);
    d.show();
    EXPECT_EQ(d.cdsPesquisa().recordCount(), 0);
}

// The principal-bond dialog offers the bonds of his CPF by its digits,
// masked or not (the temporary-staff load stores it bare), as the run and
// the save take a person. The fault: a bare CPF offered none of the masked
// one's bonds, nor a masked one the bare one's, so that a link the save
// accepts could not be picked.
TEST_F(ProcuraServidores, PrincipalBondOffersTheBondsOfHisCpfMaskedOrNot) {
    servidor("00000001", "Ana", "529.982.247-25");
    servidor("00000002", "Ana segundo vínculo", "52998224725");
    servidor("00000003", "Ana terceiro", "529.982.247-25");
    struct Caso {
        const char* nome;
        const char* cpf;
        const char* id;
        QStringList lista;
    } casos[] = {
        {"a bare CPF finds the masked one's bonds", "52998224725", "00000002", {"00000001", "00000003"}},
        {"a masked CPF finds the bare one's bond", "529.982.247-25", "00000003", {"00000001", "00000002"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Global().ProcuraCPF = QString::fromLatin1(c.cpf);
        Global().ProcuraIDServidor = QString::fromLatin1(c.id);
        TFrm_ProcuraServidorPrincipal d(nullptr);
        d.show();
        EXPECT_EQ(coluna(d, 0), c.lista);
    }
}

// A second bond (one naming a main bond) gathers nobody: the save refuses
// a link to it, so the principal-bond dialog does not offer it, masked CPF
// or the empty mask. A bond naming itself, or blank, names none.
TEST_F(ProcuraServidores, PrincipalBondOffersNoSecondBond) {
    servidor("00000001", "Ana", "529.982.247-25");
    servidor("00000002", "Ana segundo vínculo", "529.982.247-25");
    servidor("00000003", "Ana terceiro", "529.982.247-25");
    servidor("00000004", "Ana quarto", "52998224725");
    servidor("00000005", "Ana quinto", "529.982.247-25");
    servidor("00000006", "Bruno segundo vínculo", "111.444.777-35");
    exec(QStringLiteral("UPDATE SERVIDORES SET VINCULO_PRINCIPAL = '00000001' WHERE IDSERVIDOR = '00000002'"));
    exec(QStringLiteral("UPDATE SERVIDORES SET VINCULO_PRINCIPAL = '00000003 ' WHERE IDSERVIDOR = '00000003'"));
    exec(QStringLiteral("UPDATE SERVIDORES SET VINCULO_PRINCIPAL = '' WHERE IDSERVIDOR = '00000004'"));
    exec(QStringLiteral("UPDATE SERVIDORES SET VINCULO_PRINCIPAL = '00000001' WHERE IDSERVIDOR = '00000006'"));
    struct Caso {
        const char* cpf;
        QStringList lista;
    } casos[] = {
        {"529.982.247-25", {"00000001", "00000003", "00000004"}},
        {"000.000.000-00", {"00000001", "00000003", "00000004"}},
    };
    for (const Caso& c : casos) {
        Global().ProcuraCPF = QString::fromLatin1(c.cpf);
        Global().ProcuraIDServidor = QStringLiteral("00000005");
        TFrm_ProcuraServidorPrincipal d(nullptr);
        d.show();
        EXPECT_EQ(coluna(d, 0), c.lista) << c.cpf;
    }
}

TEST_F(ProcuraServidores, EmployeeLookupPadsTheKeyAndReturnsNumberNameAndCpf) {
    servidor("00000040", "Carla", "529.982.247-25");
    servidor("00000045", "Davi", "111.444.777-35");
    servidor("00000050", "Eva", "");
    TFrm_ProcuraServidor d(nullptr);
    d.show();
    EXPECT_EQ(coluna(d, 1), (QStringList{"CARLA", "DAVI", "EVA"}));
    d.search()->titleClick(0);
    digita(d, QStringLiteral("45"));
    EXPECT_EQ(d.cdsPesquisa().field(0).asString(), QStringLiteral("00000045"));
    Global().ServidorCodigo.clear();
    d.DBGrid1DblClick();
    EXPECT_EQ(Global().ServidorCodigo, QStringLiteral("00000045"));
    EXPECT_EQ(Global().ServidorNome, QStringLiteral("DAVI"));
    EXPECT_EQ(Global().ServidorCPF, QStringLiteral("111.444.777-35"));
}

TEST_F(ProcuraServidores, GroupLookupPadsItsKeyToThree) {
    exec(QStringLiteral("INSERT INTO GRUPOS (IDGRUPO, GRUPO) VALUES ('003', 'Professores')"));
    exec(QStringLiteral("INSERT INTO GRUPOS (IDGRUPO, GRUPO) VALUES ('007', 'Vigias')"));
    exec(QStringLiteral("INSERT INTO GRUPOS (IDGRUPO, GRUPO) VALUES ('010', 'Motoristas')"));
    TFrm_ProcuraGrupoServidores d(nullptr);
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Procura Grupo de Servidores"));
    d.search()->titleClick(0);
    digita(d, QStringLiteral("7"));
    EXPECT_EQ(d.cdsPesquisa().field(0).asString(), QStringLiteral("007"));
    Global().GrupoServidoresCodigo.clear();
    d.DBGrid1DblClick();
    EXPECT_EQ(Global().GrupoServidoresCodigo, QStringLiteral("007"));
    EXPECT_EQ(Global().GrupoServidoresNome, QStringLiteral("VIGIAS"));
}

TEST_F(ProcuraServidores, SituationsAreAFixedListEvenWithoutEvents) {
    exec(QStringLiteral("DELETE FROM EVENTOS"));
    TFrm_ProcuraSituacao d(nullptr);
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("S I T U A Ç Ã O"));
    EXPECT_EQ(coluna(d, 0), (QStringList{"ATIVO", "DEMITIDO", "SUSTADO", "TODOS"}));
    // The search edit shows, but typing moves nothing.
    d.search()->titleClick(0);
    digita(d, QStringLiteral("T"));
    EXPECT_EQ(d.cdsPesquisa().field(0).asString(), QStringLiteral("ATIVO"));
    d.cdsPesquisa().last();
    Global().LinhaEscolhida[1] = QStringLiteral("antes");
    Global().SituacaoCodigo.clear();
    d.DBGrid1DblClick();
    EXPECT_EQ(Global().SituacaoCodigo, QStringLiteral("TODOS"));
    EXPECT_EQ(Global().SituacaoNome, QStringLiteral("TODOS"));
    EXPECT_EQ(Global().LinhaEscolhida[1], QStringLiteral("antes"));
}

}  // namespace

}  // namespace test_ProcuraServidores
