// A cost centre, a location or a secretariat that other rows still name, and
// a payroll period that still holds rows, is not deleted: the refusal names
// each kind of row with its count, comes before the confirmation, and leaves
// every row where it was. Codes are compared as the database compares them; a
// row nobody names is deleted as before.
#include <functional>

#include "registries/CadastrosFixture.h"
#include "registries/udmCentros.h"
#include "registries/udmLocacoes.h"
#include "registries/ui/uFrm_Centros.h"
#include "registries/ui/uFrm_Locacoes.h"
#include "registries/ui/CadastroSimplesForm.h"
#include "rules/ui/uFrm_Parametros.h"

namespace test_ExclusaoEmUso {

namespace {

// Seeds centres, locations, groups and payroll rows straight into the database, then checks
// deletion at two levels. The first test opens a record in a data module and reads RecusaExclusao,
// which yields the refusal text or an empty string. The other two press Botao_Excluir on real
// forms and compare the dialogs shown, in order, with the codes left in the table. A form subclass
// slips a new row in while the confirmation is pending, so a record free at the first look must be
// looked at again before it goes. The cases of a test share one database, so each loop clears what
// the case before it stored.
class ExclusaoEmUso : public CadastrosFixture {
protected:
    void SetUp() override {
        CadastrosFixture::SetUp();
        cadastros();
    }
    // Centres 0001, 0003 and 0004; locations 0001, 0012 and 12 (as a load without the zeros leaves it).
    static void cadastros() {
        // Rows that name others go before the rows they name: payroll and group members first,
        // then groups and locations, and the centres last.
        for (const char* t : {"MENSAL", "GCENTROS", "GRUPOCENTROS", "LOCACOES", "CENTROS"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        Global().CNPJOrgao = QStringLiteral("12.345.678/0001-90");
        Global().CodigoUAPadrao = QStringLiteral("0001");
        for (const char* c : {"0001", "0003", "0004"})
            exec(QStringLiteral("INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES (?, 'CENTRO')"), {QString::fromLatin1(c)});
        // The three locations carry secretariat 0001 and no centre, so by themselves they hold
        // back neither a centre nor the secretariats 0003 and 0004 of the last test.
        for (const char* l : {"0001", "0012", "12"})
            exec(QStringLiteral("INSERT INTO LOCACOES (IDLOCACAO, LOCACAO, IDSECRETARIA) VALUES (?, 'ESCOLA', '0001')"),
                 {QString::fromLatin1(l)});
    }
    // A period row of an employee with its centre and location.
    static void folha(const char* servidor, const char* mes, const char* centro, const char* locacao) {
        // A null pointer for the centre or the location is bound as SQL NULL, not as an empty
        // text, so such a row names nothing in that column. The year is fixed at 2019; several
        // rows for one employee need different months.
        exec(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, IDCENTRO, IDLOCACAO) VALUES (?, ?, '2019', ?, ?)"),
             {QString::fromLatin1(servidor), QString::fromLatin1(mes),
              centro ? db::Value{QString::fromLatin1(centro)} : db::Value{},
              locacao ? db::Value{QString::fromLatin1(locacao)} : db::Value{}});
    }
    // Stores one location that may name a centre in three separate columns; nullptr leaves a
    // column NULL. Callers use codes beginning with 002, the prefix the first test's loop deletes
    // between cases, so another prefix would leak into the next case.
    static void locacaoComCentros(const char* codigo, const char* estatutario, const char* contratado,
                                  const char* comissionado) {
        const auto v = [](const char* c) { return c ? db::Value{QString::fromLatin1(c)} : db::Value{}; };
        exec(QStringLiteral("INSERT INTO LOCACOES (IDLOCACAO, LOCACAO, IDSECRETARIA, IDCENTRO, IDCENTROCONTRATO, "
                            "IDCENTROCOMISSAO) VALUES (?, 'POSTO', '0001', ?, ?, ?)"),
             {QString::fromLatin1(codigo), v(estatutario), v(contratado), v(comissionado)});
    }
    static void grupo(const char* grupo, const char* centro) {
        // MATCHING turns a second call for the same group into an update, so calling with
        // 0001/0003 and then 0001/0004 leaves one group with two members instead of a second
        // insert of the group.
        exec(QStringLiteral("UPDATE OR INSERT INTO GRUPOCENTROS (IDGRUPO, GRUPO) VALUES (?, 'GRUPO') MATCHING (IDGRUPO)"),
             {QString::fromLatin1(grupo)});
        exec(QStringLiteral("INSERT INTO GCENTROS (IDGRUPO, IDCENTRO) VALUES (?, ?)"),
             {QString::fromLatin1(grupo), QString::fromLatin1(centro)});
    }
    static QStringList centros() { return rows(QStringLiteral("SELECT IDCENTRO FROM CENTROS ORDER BY 1")); }
    static QStringList locacoes() { return rows(QStringLiteral("SELECT IDLOCACAO FROM LOCACOES ORDER BY 1")); }
};

// What names the centre 0003 or the location 0012, and the refusal it gives.
struct Uso {
    const char* caso;
    bool centro;                     // the centre 0003; else the location given
    // Null in the centre cases, where the record opened is 0003 whatever stands here.
    const char* locacao;
    // Stores the rows of the case. It runs after the cleanup and before the module opens the
    // record.
    std::function<void()> prepara;
    const char* recusa;              // "": nothing names it
};

TEST_F(ExclusaoEmUso, EachKindOfRowThatNamesTheCodeIsCountedAndNamed) {
    // Each refused case mixes rows that name the code with at least one that does not, save the
    // single-row case and the one with all kinds. A count that ignored the code would therefore
    // give a different number.
    const Uso casos[] = {
        {"centro em folhas de servidores", true, nullptr,
         [] {
             // Rows are counted, not employees: 00000001 has two months and 00000002 one, which
             // makes 3. The fourth row names centre 0004 and stays out.
             folha("00000001", "01", "0003", "0001");
             folha("00000001", "02", "0003", "0001");
             folha("00000002", "01", "0003", nullptr);
             folha("00000003", "01", "0004", "0001");
         },
         "Atenção, o centro de custo 0003 está em uso em 3 folhas de servidores; nada foi excluído."},
        {"centro na folha de um servidor", true, nullptr, [] { folha("00000001", "01", "0003", nullptr); },
         "Atenção, o centro de custo 0003 está em uso em 1 folha de servidor; nada foi excluído."},
        {"centro em locações, por qualquer dos três centros", true, nullptr,
         [] {
             // Locations 0020, 0021 and 0022 hold 0003 in the first, the second, and both the
             // first and third columns. That makes four mentions but 3 locations, so the count is
             // by location. 0023 names only 0004.
             locacaoComCentros("0020", "0003", "0004", "0004");
             locacaoComCentros("0021", "0004", "0003", nullptr);
             locacaoComCentros("0022", "0003", nullptr, "0003");   // named twice, one location
             locacaoComCentros("0023", "0004", "0004", "0004");
         },
         "Atenção, o centro de custo 0003 está em uso em 3 locações; nada foi excluído."},
        {"centro em um grupo de centros", true, nullptr,
         [] {
             // Group 0001 holds the centre and another one, group 0002 only the other, so 1 group
             // is reported although three member rows exist.
             grupo("0001", "0003");
             grupo("0001", "0004");
             grupo("0002", "0004");
         },
         "Atenção, o centro de custo 0003 está em uso em 1 grupo de centros de custo; nada foi excluído."},
        {"centro em uso de todo modo", true, nullptr,
         [] {
             // All three kinds at once fix the sentence: 2 payroll rows, 1 location and 2 groups,
             // in that order, with a comma between the first two, "e" before the last, and
             // singular or plural chosen for each kind separately.
             folha("00000001", "01", "0003", "0001");
             folha("00000002", "01", "0003", "0001");
             locacaoComCentros("0020", nullptr, nullptr, "0003");
             grupo("0001", "0003");
             grupo("0002", "0003");
         },
         "Atenção, o centro de custo 0003 está em uso em 2 folhas de servidores, 1 locação e 2 grupos de centros de "
         "custo; nada foi excluído."},
        {"centro livre", true, nullptr,
         [] {
             // The payroll row carries 0003 as its location, not as its centre. The same digits in
             // the other column must not hold the centre back.
             folha("00000001", "01", "0004", "0003");
             locacaoComCentros("0020", "0004", "0001", "0004");
             grupo("0001", "0004");
         },
         ""},
        {"locação em folhas de servidores", false, "0012",
         [] {
             // Two rows name 0012 and one names 12. They are different texts, so the count is 2;
             // comparing them as numbers would give 3.
             folha("00000001", "01", "0003", "0012");
             folha("00000002", "01", "0003", "0012");
             folha("00000003", "01", "0003", "12");
         },
         "Atenção, a locação 0012 está em uso em 2 folhas de servidores; nada foi excluído."},
        // Texts compare as the database compares them: trailing blanks do not count.
        {"locação sem zeros, como a deixa uma carga", false, "12",
         [] {
             // The stored "12" and "12  " both match the location 12, while "0012" does not, hence
             // 2.
             folha("00000001", "01", "0003", "12");
             folha("00000002", "01", "0003", "12  ");
             folha("00000003", "01", "0003", "0012");
         },
         "Atenção, a locação 12 está em uso em 2 folhas de servidores; nada foi excluído."},
        {"locação livre", false, "0012",
         [] {
             folha("00000001", "01", "0012", "0001");   // a centre with the same code is no location
             locacaoComCentros("0020", "0012", nullptr, nullptr);
         },
         ""},
    };
    for (const Uso& c : casos) {
        SCOPED_TRACE(c.caso);
        // Members are removed before their groups. The centres and the three base locations stay
        // from SetUp, since no case alters them.
        for (const char* t : {"MENSAL", "GCENTROS", "GRUPOCENTROS"}) exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        // Takes away 0020 to 0023 and leaves 0001, 0012 and 12, because none of those starts with
        // 002.
        exec(QStringLiteral("DELETE FROM LOCACOES WHERE IDLOCACAO STARTING WITH '002'"));
        c.prepara();
        QString recusa;
        if (c.centro) {
            TdmCentros m(nullptr);
            // The refusal is about the record the module holds, so the record has to be opened
            // before RecusaExclusao is asked.
            m.openRecord(QStringLiteral("0003"));
            recusa = m.RecusaExclusao();
        } else {
            TdmLocacoes m(nullptr);
            m.openRecord(QString::fromLatin1(c.locacao));
            recusa = m.RecusaExclusao();
        }
        // The expected text goes through fromUtf8 because of its accents. An empty one compares
        // equal to a null QString, so a free record may answer with either.
        EXPECT_EQ(recusa, QString::fromUtf8(c.recusa));
    }
}

// A test form whose confirmation is answered while another station saves a
// period row that names the record.
template <class Form>
class NomeadoDuranteAConfirmacao : public Form {
public:
    using Form::Form;
    // Left empty for the cases without a second station; confirmDelete then behaves exactly as the
    // form's own.
    std::function<void()> enquantoConfirma;

protected:
    bool confirmDelete() override {
        // The row is stored before the base method asks, that is, after any check made ahead of
        // the confirmation and before the delete itself. Running it after the base call would
        // leave out the time during which the clerk is answering.
        if (enquantoConfirma) enquantoConfirma();
        return Form::confirmDelete();
    }
};

struct Exclusao {
    const char* caso;
    bool centro;                       // TFrm_Centros; else TFrm_Locacoes, both on the record 0001
    bool emUso;                        // a period row names it before the delete
    bool nomeadoDuranteAConfirmacao;   // another station names it while the clerk answers
    // The whole list of dialogs in order, so an extra or missing question fails the case as well
    // as a wrong text.
    QStringList mostradas;
    QStringList restam;                // the registry's codes afterwards
};

TEST_F(ExclusaoEmUso, TheFormRefusesBeforeAskingAndDeletesOnlyWhatNobodyNames) {
    const QString confirma = QStringLiteral("Confirma a exclusão ?");
    const QString centroEmUso =
        QStringLiteral("Atenção, o centro de custo 0001 está em uso em 1 folha de servidor; nada foi excluído.");
    const QString locacaoEmUso =
        QStringLiteral("Atenção, a locação 0001 está em uso em 1 folha de servidor; nada foi excluído.");
    // Listed in the order the queries return them. IDLOCACAO is text, so 0012 comes before 12, and
    // mid(1) stands for the list without 0001.
    const QStringList todosCentros = QStringLiteral("0001 0003 0004").split(QLatin1Char(' '));
    const QStringList todasLocacoes = QStringLiteral("0001 0012 12").split(QLatin1Char(' '));
    // Three courses for each form. In use from the start: the refusal alone. Named while the clerk
    // answers: the question, then the refusal. Free: the question, then one code fewer.
    const Exclusao casos[] = {
        {"centro em uso", true, true, false, {centroEmUso}, todosCentros},
        {"centro nomeado durante a confirmação", true, false, true, {confirma, centroEmUso}, todosCentros},
        {"centro livre", true, false, false, {confirma}, todosCentros.mid(1)},
        {"locação em uso", false, true, false, {locacaoEmUso}, todasLocacoes},
        {"locação nomeada durante a confirmação", false, false, true, {confirma, locacaoEmUso}, todasLocacoes},
        {"locação livre", false, false, false, {confirma}, todasLocacoes.mid(1)},
    };
    for (const Exclusao& c : casos) {
        SCOPED_TRACE(c.caso);
        // An earlier case may have deleted 0001 or left a payroll row, so the registries are
        // rebuilt from the beginning each time.
        cadastros();
        // Puts the code 0001 only in the column under test and 0003 in the other, so the row holds
        // back the centre or the location, never both.
        const auto nomeia = [&c] { folha("00000001", "01", c.centro ? "0001" : "0003", c.centro ? "0003" : "0001"); };
        if (c.emUso) nomeia();
        std::unique_ptr<ui::RegistryForm> f;
        if (c.centro) {
            // The raw pointer is needed to reach enquantoConfirma, which the common base type does
            // not have. The unique_ptr takes ownership right after, and from there both forms are
            // handled alike.
            auto* g = new NomeadoDuranteAConfirmacao<TFrm_Centros>(nullptr);
            if (c.nomeadoDuranteAConfirmacao) g->enquantoConfirma = nomeia;
            f.reset(g);
        } else {
            auto* g = new NomeadoDuranteAConfirmacao<TFrm_Locacoes>(nullptr);
            if (c.nomeadoDuranteAConfirmacao) g->enquantoConfirma = nomeia;
            f.reset(g);
        }
        f->show();
        // Drops whatever was shown while opening, so the comparison covers the delete alone.
        dialogs_->shown.clear();
        // An answer is queued only where the question is expected. The check at the end of the
        // loop that none is left proves that the question consumed it.
        if (c.mostradas.contains(confirma)) dialogs_->answers = {true};
        click(f.get(), "Botao_Excluir");
        EXPECT_EQ(dialogs_->shown, c.mostradas);
        EXPECT_EQ(c.centro ? centros() : locacoes(), c.restam);
        // Each registry starts with three codes, so two left means that the delete went through.
        // The form must then hold no record and have its delete button disabled; after a refusal
        // both stay as they were.
        const bool excluido = c.restam.size() == 2;
        EXPECT_EQ(f->dados().isEmpty(), excluido);
        EXPECT_EQ(child<QPushButton>(f.get(), "Botao_Excluir")->isEnabled(), !excluido);
        EXPECT_TRUE(dialogs_->answers.empty());
    }
}

// The secretariat the form opens on (0003) and the period 03/2019: what
// names or fills them, the words of the refusal, and what is left.
struct ExclusaoDe {
    const char* caso;
    bool folha;                       // TFrm_Parametros on 03/2019; else TFrm_Secretarias on 0003
    std::function<void()> prepara;
    // When set, "prepara" is not run before the form opens but handed to the form as the hook, so
    // the first check finds nothing in the way.
    bool nomeadoDuranteAConfirmacao;  // another station adds a row of "prepara" while the clerk answers
    const char* recusa;               // "": deleted after the confirmation
};

TEST_F(ExclusaoEmUso, ASecretariatItsLocationsNameAndAPeriodWithItsRowsAreKept) {
    // The first argument is the new location's code, the second the secretariat it names.
    const auto secretaria = [](const char* locacao, const char* codigo) {
        exec(QStringLiteral("INSERT INTO LOCACOES (IDLOCACAO, LOCACAO, IDSECRETARIA) VALUES (?, 'ESCOLA', ?)"),
             {QString::fromLatin1(locacao), QString::fromLatin1(codigo)});
    };
    // Event codes run from 001 upwards for one employee and period, so the rows differ from each
    // other and their number equals "quantos".
    const auto lancamentos = [](const char* servidor, const char* mes, const char* ano, int quantos) {
        for (int i = 1; i <= quantos; ++i)
            exec(QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, N_VALOR) VALUES (?, ?, ?, ?, 1)"),
                 {QString::fromLatin1(servidor), QString::fromLatin1(mes), QString::fromLatin1(ano),
                  QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))});
    };
    const auto mensal = [](const char* servidor, const char* mes, const char* ano) {
        exec(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO) VALUES (?, ?, ?)"),
             {QString::fromLatin1(servidor), QString::fromLatin1(mes), QString::fromLatin1(ano)});
    };
    // Builds the period 03/2019 with one payroll row per employee and the same number of entries
    // for each: folha(30, 7) gives 30 employees and 30 x 7 = 210 entries.
    const auto folha = [&](int servidores, int porServidor) {
        for (int i = 1; i <= servidores; ++i) {
            // The byte array is kept in a variable because the helpers take a const char*, which
            // must stay valid through both calls.
            const QByteArray id = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')).toLatin1();
            mensal(id.constData(), "03", "2019");
            lancamentos(id.constData(), "03", "2019", porServidor);
        }
    };
    const ExclusaoDe casos[] = {
        {"secretaria em locações", false,
         [&] {
             // Two of the three new locations name 0003, so the refusal says 2; 0022 belongs to
             // 0004.
             secretaria("0020", "0003");
             secretaria("0021", "0003");
             secretaria("0022", "0004");
         },
         false, "Atenção, a secretaria 0003 está em uso em 2 locações; nada foi excluído."},
        {"secretaria nomeada durante a confirmação", false, [&] { secretaria("0020", "0003"); }, true,
         "Atenção, a secretaria 0003 está em uso em 1 locação; nada foi excluído."},
        // A centre or a period row with the same code is no location of the secretariat.
        {"secretaria livre", false,
         [&] {
             secretaria("0020", "0004");
             exec(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, IDCENTRO, IDLOCACAO) VALUES "
                                 "('00000001', '01', '2019', '0003', '0003')"));
         },
         false, ""},
        {"folha com servidores e lançamentos", true, [&] { folha(30, 7); }, false,
         "Atenção, a folha 03/2019 tem 30 servidores e 210 lançamentos; nada foi excluído."},
        {"folha de um servidor com um lançamento", true, [&] { folha(1, 1); }, false,
         "Atenção, a folha 03/2019 tem 1 servidor e 1 lançamento; nada foi excluído."},
        // Events typed before the generation, with no period row yet.
        {"folha só com lançamentos", true, [&] { lancamentos("00000001", "03", "2019", 2); }, false,
         "Atenção, a folha 03/2019 tem 2 lançamentos; nada foi excluído."},
        {"folha gerada durante a confirmação", true, [&] { mensal("00000001", "03", "2019"); }, true,
         "Atenção, a folha 03/2019 tem 1 servidor; nada foi excluído."},
        // Another month of the year and the same month of another year are other periods.
        {"folha vazia", true,
         [&] {
             mensal("00000001", "02", "2019");
             mensal("00000001", "03", "2018");
             lancamentos("00000001", "04", "2019", 1);
             lancamentos("00000001", "03", "2020", 1);
         },
         false, ""},
    };
    const QString confirma = QStringLiteral("Confirma a exclusão ?");
    const QString secretarias = QStringLiteral("SELECT IDSECRETARIA FROM SECRETARIAS ORDER BY 1");
    const QString periodos = QStringLiteral("SELECT MES || '/' || ANO FROM PARAMETROS ORDER BY ANO, MES");
    for (const ExclusaoDe& c : casos) {
        SCOPED_TRACE(c.caso);
        // Also empties the payroll rows and puts back the base locations, so nothing stored by the
        // previous case can hold back this one.
        cadastros();
        for (const char* t : {"FINANCEIRO", "SECRETARIAS", "PARAMETROS"}) exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        for (const char* s : {"0003", "0004"})
            exec(QStringLiteral("INSERT INTO SECRETARIAS (IDSECRETARIA, SECRETARIA) VALUES (?, 'EDUCAÇÃO')"), {QString::fromLatin1(s)});
        // Two periods are stored so that deleting 03/2019 can be seen to leave 02/2019 in place.
        for (const char* m : {"02", "03"})
            exec(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, SITUACAO) VALUES (?, '2019', 'FECHADA')"), {QString::fromLatin1(m)});
        // The parameters form takes no record here, unlike the secretariat form; the global month
        // and year are set before it is built.
        Global().MesFolha = QStringLiteral("03");
        Global().AnoFolha = QStringLiteral("2019");
        if (!c.nomeadoDuranteAConfirmacao) c.prepara();
        std::unique_ptr<ui::RegistryForm> f;
        if (c.folha) {
            auto* g = new NomeadoDuranteAConfirmacao<TFrm_Parametros>(nullptr);
            if (c.nomeadoDuranteAConfirmacao) g->enquantoConfirma = c.prepara;
            f.reset(g);
        } else {
            // One form class serves several simple registries, so it is told by name which one to
            // be. The inherited constructor passes that second argument through.
            auto* g = new NomeadoDuranteAConfirmacao<CadastroSimplesForm>(nullptr, "TFrm_Secretarias");
            if (c.nomeadoDuranteAConfirmacao) g->enquantoConfirma = c.prepara;
            f.reset(g);
            f->module().openRecord(QStringLiteral("0003"));
            f->Botao_AtivaDesativaClick();
        }
        f->show();
        // Read before the click, so the expected result is derived from the real rows instead of
        // being written out again.
        const QStringList antes = rows(c.folha ? periodos : secretarias);
        const bool excluido = !*c.recusa;
        dialogs_->shown.clear();
        if (excluido || c.nomeadoDuranteAConfirmacao) dialogs_->answers = {true};
        click(f.get(), "Botao_Excluir");
        QStringList mostradas;
        // The question comes first in both situations that reach it, and a refusal after it is the
        // second look finding the new row. A record in use from the start gives the refusal alone.
        if (excluido || c.nomeadoDuranteAConfirmacao) mostradas << confirma;
        if (!excluido) mostradas << QString::fromUtf8(c.recusa);
        EXPECT_EQ(dialogs_->shown, mostradas);
        QStringList restam = antes;
        // With 02/2019 and 03/2019 stored, a successful delete leaves 02/2019; with secretariats
        // 0003 and 0004 it leaves 0004. After a refusal the list must be unchanged.
        if (excluido) restam.removeOne(c.folha ? QStringLiteral("03/2019") : QStringLiteral("0003"));
        EXPECT_EQ(rows(c.folha ? periodos : secretarias), restam);
        EXPECT_EQ(f->dados().isEmpty(), excluido);
        EXPECT_TRUE(dialogs_->answers.empty());
    }
}

}  // namespace

}  // namespace test_ExclusaoEmUso
