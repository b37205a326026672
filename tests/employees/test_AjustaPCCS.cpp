// The career plan of the period rows on a few employees across two centres:
// the user holds only centre 0001 (ServidoresFixture).
#include <QLineEdit>
#include <QTest>

#include "core/uGlobal.h"
#include "employees/AjustaPCCS.h"
#include "employees/ServidoresFixture.h"
#include "employees/ui/uFrm_IncluiPCCS.h"

namespace test_AjustaPCCS {

namespace {

// The tests share four period rows of 01/2019, each standing for one outcome: a plan to replace,
// an empty plan to fill, a job that offers no plan, and a row in a centre the user lacks. They
// compare the stored plans with either the adjusted list or the seeded one.
class AjustaPCCS : public ServidoresFixture {
protected:
    void SetUp() override {
        ServidoresFixture::SetUp();
        exec(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0001', 'GERAL')"));
        exec(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0002', 'MAGISTERIO')"));
        // The base SetUp has to run first, since this updates a job rather than inserting it. Job
        // 0001 now leads to plan 0002 while the rows below hold 0001 or nothing, so a run has
        // something to change.
        exec(QStringLiteral("UPDATE CARGOS SET IDPCCS = '0002' WHERE IDCARGO = '0001'"));
        exec(QStringLiteral("INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0002', 'SEM PLANO')"));
        // 1 and 2: job 0001 in the user's centre; 3: job without plan; 4: other centre.
        periodo("00000001", "0001", "0001", "0001");
        periodo("00000002", "0001", "0001", "");
        periodo("00000003", "0002", "0001", "0001");
        periodo("00000004", "0001", "0002", "0001");
    }
    // Stores the employee and its 01/2019 row together. The name is built from the code, which is
    // why a message about 00000002 reads "00000002 - SERVIDOR 00000002".
    static void periodo(const char* id, const char* cargo, const char* centro, const char* pccs) {
        exec(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR) VALUES (?, ?)"),
             {QString::fromLatin1(id), QStringLiteral("SERVIDOR ") + QString::fromLatin1(id)});
        exec(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCARGO, IDCENTRO, IDPCCS) VALUES "
                            "(?, '01', '2019', 'ATIVO', ?, ?, ?)"),
             {QString::fromLatin1(id), QString::fromLatin1(cargo), QString::fromLatin1(centro),
              QString::fromLatin1(pccs)});
    }
    static QStringList planos() {
        return rows(QStringLiteral("SELECT IDSERVIDOR, IDPCCS FROM MENSAL WHERE MES = '01' AND ANO = '2019' ORDER BY 1"));
    }
    // The plans exactly as SetUp seeds them, in the format planos() returns. A change to the
    // periodo() calls has to be repeated here.
    static const QStringList& antes() {
        static const QStringList l{QStringLiteral("00000001|0001"), QStringLiteral("00000002|"),
                                   QStringLiteral("00000003|0001"), QStringLiteral("00000004|0001")};
        return l;
    }
};

TEST_F(AjustaPCCS, RowsOfTheUsersCentresFollowTheirJobAndASecondRunChangesNothing) {
    TFrm_IncluiPCCS f(nullptr);
    f.show();
    EXPECT_EQ(child<QLineEdit>(&f, "EAno")->text(), QStringLiteral("2019"));
    type(&f, "EMes", QStringLiteral("1"));
    click(&f, "Button1");
    EXPECT_EQ(child<QLineEdit>(&f, "EMes")->text(), QStringLiteral("01"));
    EXPECT_EQ(planos(), (QStringList{QStringLiteral("00000001|0002"), QStringLiteral("00000002|0002"),
                                     QStringLiteral("00000003|0001"), QStringLiteral("00000004|0001")}));
    // The counts follow from the rows: 1 and 2 take plan 0002, 3 is kept because its job has no
    // plan, and 4 lies outside the user's centre, giving 2, 1 and 1.
    ASSERT_EQ(dialogs_->shown.size(), 1);
    EXPECT_EQ(dialogs_->shown[0], QStringLiteral("Ajuste realizado com sucesso!\rRegistros alterados: 2\rMantidos como "
                                                 "estavam: 1\rFora dos seus centros de custo, não alterados: 1"));

    // Messages accumulate in the list, so it is emptied before the second run. Rows 1 and 2
    // already hold 0002 by then and join row 3 among the kept ones: 0 changed, 3 kept.
    dialogs_->shown.clear();
    click(&f, "Button1");
    ASSERT_EQ(dialogs_->shown.size(), 1);
    EXPECT_TRUE(dialogs_->shown[0].contains(QStringLiteral("Registros alterados: 0\rMantidos como estavam: 3")))
        << dialogs_->shown[0].toStdString();
}

TEST_F(AjustaPCCS, RefusalsChangeNothing) {
    TFrm_IncluiPCCS f(nullptr);
    struct Caso {
        const char* mes;
        const char* mensagem;
    } casos[] = {
        {"13", "Atenção, mês inválido!"},
        {"", "Atenção, mês inválido!"},
        {"3", "Atenção, nenhuma folha em 03/2019."},
    };
    // Gives 03/2019 an open period while periodo() only writes month 01, so the third case meets a
    // period that exists but has no rows.
    exec(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, SITUACAO) VALUES ('03', '2019', 'ABERTA')"));
    for (const Caso& c : casos) {
        dialogs_->shown.clear();
        type(&f, "EMes", QString::fromLatin1(c.mes));
        f.Button1Click();
        EXPECT_EQ(dialogs_->shown, QStringList{QString::fromUtf8(c.mensagem)}) << c.mes;
    }
    // A closed period.
    exec(QStringLiteral("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = '01' AND ANO = '2019'"));
    // The closed period is tried on the function itself, without the form. Its result is turned
    // into text by mensagem(), so both are covered.
    const auto r = ajustapccs::executa(db_->connection(), QStringLiteral("01"), QStringLiteral("2019"),
                                       QStringLiteral("0001"));
    EXPECT_EQ(ajustapccs::mensagem(r, QStringLiteral("01"), QStringLiteral("2019")),
              QStringLiteral("Atenção, procedimento cancelado! Folha 01/2019 fechada."));
    EXPECT_EQ(planos(), antes());
}

TEST_F(AjustaPCCS, ARowTheDatabaseRefusesRollsTheWholeRunBack) {
    // The constraint accepts the seeded data, where row 2 has an empty plan, and fails only when
    // the run tries to give that row plan 0002. Row 1 is also due for a change, so the final
    // comparison shows that no part of the run stays.
    exec(QStringLiteral("ALTER TABLE MENSAL ADD CONSTRAINT CK_RECUSA_PCCS CHECK (IDSERVIDOR <> '00000002' OR "
                        "IDPCCS IS DISTINCT FROM '0002')"));
    const auto r = ajustapccs::executa(db_->connection(), QStringLiteral("01"), QStringLiteral("2019"),
                                       QStringLiteral("0001"));
    // Dropped as soon as the run ends, so that it affects nothing but this run.
    exec(QStringLiteral("ALTER TABLE MENSAL DROP CONSTRAINT CK_RECUSA_PCCS"));
    EXPECT_EQ(r.fim, ajustapccs::Resultado::Fim::Recusado);
    EXPECT_EQ(ajustapccs::mensagem(r, QStringLiteral("01"), QStringLiteral("2019")),
              QStringLiteral("Atenção, registro com problema : 00000002 - SERVIDOR 00000002\rNenhum registro foi alterado."));
    EXPECT_EQ(planos(), antes());
}

}  // namespace

}  // namespace test_AjustaPCCS
