// The consignment imports driven as the clerk does, offscreen, on a payroll
// database with scripted boxes: what they write, the rows they reject and
// list, and the files and periods they refuse with everything left as it was.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <optional>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "exchange/Consignados.h"
#include "exchange/EventosConsignados.h"
#include "exchange/ui/uFrm_CadastraConsignados.h"
#include "exchange/ui/uFrm_ConsignadosImportarGrupoZavizir.h"
#include "payroll/ExecucaoFolha.h"
#include "payroll/ui/uFrm_AtualizarFolha.h"
#include "platform/text/CsvSheet.h"
#include "support/ScriptedDialogs.h"
#include "support/WhenModal.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/PrincipalDoCaso.h"
#include "exchange/ui/GlobaisConsignados.h"

namespace test_uFrm_ConsignadosImportar {

namespace {

// Drives the import forms, and the planning and posting calls under them, on one payroll database
// kept for the suite, then compares tables, message boxes and widgets with what is expected. SetUp
// puts February of 2019 back to a known state before each test; importa plays the clerk, from
// choosing the file to running the import. Boxes take their answers from a queue filled before the
// run and are recorded for the checks after it. A test that changes what SetUp does not put back
// undoes it itself.
QString L(const char* s) { return QString::fromUtf8(s); }

// Closes a successful run. The question below comes before it, and this text follows whether the
// answer was yes or no.
const QString kSucesso = L("Arquivo CSV, Importado com sucesso!");
const QString kPergunta = L("Deseja atualizar folha?");
const char* const kCabecalho = "MATRICULA;MES;ANO;BANCO;PRAZO;TOTAL;VALOR;CPF\r\n";
// A posting's event is the lender's start plus a running number: lender 001 gives 141 and 142,
// lender 104 gives 161. The forms read the same starts from Global(), so the two have to agree.
const consignados::Bases kBases{{140, 160, 170, 180, 190, 200}};

// The database outlives the tests; the boxes and the folder do not, as the framework builds a new
// fixture object for each test.
class ImportaConsignados : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db_ = new fixtures::FolhaDatabase;
        fixtures::FolhaOpcoes o;
        o.servidores = 4;
        o.mes = L("02");
        fixtures::PreencheFolha(db_->connection(), o);
        consignados::CadastraEventos(db_->connection(), kBases);
    }
    // Runs after the last TearDown, so no principal_ still holds a connection to the database when
    // it goes.
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    // The clearing finds consigned postings by the flag in EVENTOS, so a test that changes the
    // flag of an event has to put it back. The settings are set again as well, since tests change
    // MesFolha and CodigoGuarda.
    void SetUp() override {
        principal_.emplace(db_->attachAnother());
        GlobaisConsignados();
        // The period as each test starts it: one earlier consigned posting and one rejected row.
        exec(L("DELETE FROM FINANCEIRO WHERE IDEVENTO IN (SELECT IDEVENTO FROM EVENTOS WHERE CONSIGNADO = 'S')"));
        exec(L("DELETE FROM RUBRI_CONSIGNADOS"));
        exec(L("UPDATE PARAMETROS SET SITUACAO = 'ABERTA' WHERE MES = '02' AND ANO = '2019'"));
        // This posting and the rejected row below it give a successful run something to clear, and
        // a refused run something to keep.
        exec(L("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR) VALUES ('00000003', '02', '2019',"
               " '145', 'D', 9.99)"));
        exec(L("INSERT INTO RUBRI_CONSIGNADOS (I_IDSERVIDOR, I_MES, I_ANO, I_IDEVENTO, N_VALOR, CPF) VALUES (4, 2, 2019,"
               " 141, 1, 'x')"));
    }
    void TearDown() override {
        principal_.reset();
    }
    static void exec(const QString& sql, const std::vector<db::Value>& p = {}) { db_->connection().execute(sql, p); }
    // Each row is one string with its fields between bars, a null being nothing: 80.50|||0.00 has
    // two null instalment fields.
    static QStringList linhas(const QString& sql, const std::vector<db::Value>& p = {}) {
        return fixtures::linhas(db_->connection(), sql, p);
    }
    static QStringList consignados() {
        return linhas(L("SELECT A.IDSERVIDOR, A.MES, A.ANO, A.IDEVENTO, A.TIPO, A.AUTOMATICA, A.N_VALOR, A.I_PRAZO,"
                        " A.I_PRAZOT, A.N_BASE, A.D_DATA, A.PRIORIDADE FROM FINANCEIRO A JOIN EVENTOS B ON"
                        " A.IDEVENTO = B.IDEVENTO WHERE B.CONSIGNADO = 'S' ORDER BY A.IDSERVIDOR, A.IDEVENTO"));
    }
    static QStringList rejeitadas() {
        return linhas(L("SELECT I_IDSERVIDOR, I_MES, I_ANO, I_IDEVENTO, N_VALOR, CPF, I_PRAZO, I_PRAZO_TOTAL"
                        " FROM RUBRI_CONSIGNADOS ORDER BY 1, 2, 3, 4"));
    }
    // The whole of both tables, to show that a refused run changed nothing.
    static QStringList estado() {
        return linhas(L("SELECT IDSERVIDOR, MES, ANO, IDEVENTO, N_VALOR, TIPO FROM FINANCEIRO ORDER BY 1, 2, 3, 4")) +
               rejeitadas();
    }
    template <class W = QWidget>
    static W* filho(QWidget* f, const char* nome) {
        W* w = f->findChild<W*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    // Writes the bytes untouched: without the Text flag no line end is translated, and zero bytes
    // pass. Opening truncates, so c.csv can be reused from case to case.
    QString arquivo(const QString& nome, const QByteArray& bytes) {
        const QString caminho = pasta_.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }
    // Chooses the file (when given), types the guard and runs the import.
    void importa(TFrm_ImportaConsignados& f, const QString& caminho, const char* guarda = "5190362",
                 bool apenasZera = false) {
        // The path is queued before the click because the chooser takes it while the click is
        // handled. An empty path skips the chooser, which leaves the form without a file.
        if (!caminho.isEmpty()) {
            caixas_->files.push_back(caminho);
            filho<QToolButton>(&f, "SpeedButton1")->click();
            EXPECT_EQ(caixas_->last().kind, ScriptedDialogs::Kind::OpenFile);
            EXPECT_EQ(caixas_->last().filter, L("*.csv (*.csv)"));
            // Only the run's boxes are compared.
            caixas_->log.pop_back();
            caixas_->shown.removeLast();
            caixas_->titles.removeLast();
        }
        filho<QLineEdit>(&f, "Senha")->setText(L(guarda));
        filho<QCheckBox>(&f, "CheckBox1")->setChecked(apenasZera);
        f.Botao_GerarClick();
    }
    static QStringList botoesLigados(QWidget* f) {
        QStringList l;
        for (const char* b : {"Botao_Gerar", "Botao_Passo2", "Botao_Passo3", "Botao_Passo4", "Botao_Fechar"})
            if (filho<QPushButton>(f, b)->isEnabled()) l << QString::fromLatin1(b);
        return l;
    }
    // Starts at 2 because the first two items are the notice and a rule of dashes.
    static QStringList lista(QWidget* f) {
        QStringList l;
        auto* w = filho<QListWidget>(f, "ListBox1");
        for (int i = 2; i < w->count(); ++i) l << w->item(i)->text();
        return l;
    }

    static fixtures::FolhaDatabase* db_;
    ScriptedDialogsGuard caixas_;
    QTemporaryDir pasta_;

private:
    std::optional<fixtures::PrincipalDoCaso> principal_;
};
fixtures::FolhaDatabase* ImportaConsignados::db_ = nullptr;

const QStringList kTodos{L("Botao_Gerar"), L("Botao_Passo2"), L("Botao_Passo3"), L("Botao_Passo4"), L("Botao_Fechar")};

}  // namespace

// The first two rows of employee 1 for lender 001 take 141 and 142, and the one for 104 takes 161.
// The next two for 001 are given 141 and 142 again and are rejected, as those keys are taken.
// Employee 2 is rejected because a posting that is not consigned already holds 141.
TEST_F(ImportaConsignados, AFileWithRejectedRowsPostsListsAndKeepsThem) {
    // A posting of an event not consigned holds the key 00000002/141.
    exec(L("UPDATE EVENTOS SET CONSIGNADO = 'N' WHERE IDEVENTO = '141'"));
    // Inserted while 141 is not consigned, so the clearing of the period passes it over and it is
    // still there when the file is posted.
    exec(L("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR) VALUES ('00000002', '02', '2019',"
           " '141', 'D', 7)"));
    QByteArray texto(kCabecalho);
    texto += "1;02;2019;001;3;10;150,00;12345678901\r\n"
             "1;02;2019;001;1;24;1.234,56;12345678901\r\n"
             "1;02;2019;104;;;80,50;12345678901\r\n"
             "2;02;2019;001;5;5;10,00;9876543210\r\n"
             "1;02;2019;001;4;10;20,00;12345678901\r\n"
             "1;02;2019;002;4;10;21,00;12345678901\r\n";
    texto.replace("1;02;2019;002;", "1;02;2019;001;");
    TFrm_ConsignadosImportarGrupoZavizir f;
    caixas_->answers = {false};
    importa(f, arquivo(L("consignados.csv"), texto));
    EXPECT_EQ(caixas_->shown, (QStringList{kPergunta, kSucesso}));
    EXPECT_EQ(caixas_->log[0].defaultButton, Dialogs::No);
    EXPECT_EQ(caixas_->log[0].caption, L("Folha"));
    // The row goes before the flag comes back, and both before consignados() is called: with the
    // flag at S the row would be listed as a fourth posting.
    exec(L("DELETE FROM FINANCEIRO WHERE IDEVENTO = '141' AND IDSERVIDOR = '00000002'"));
    exec(L("UPDATE EVENTOS SET CONSIGNADO = 'S' WHERE IDEVENTO = '141'"));
    // The earlier consigned posting (00000003/145) was cleared with the earlier rejected row.
    EXPECT_EQ(consignados(), (QStringList{
        L("00000001|02|2019|141|D|N|150.00|3|10|0.00|2019-02-01|0"),
        L("00000001|02|2019|142|D|N|1234.56|1|24|0.00|2019-02-01|0"),
        L("00000001|02|2019|161|D|N|80.50|||0.00|2019-02-01|0")}));
    // Ordered by key here, while the list on the form keeps the order of the file, so employee 2
    // comes last here and first there. The ten-digit CPF gains a leading zero: 9876543210 becomes
    // 098.765.432-10.
    EXPECT_EQ(rejeitadas(), (QStringList{L("1|2|2019|141|20.00|123.456.789-01|4|10"),
                                         L("1|2|2019|142|21.00|123.456.789-01|4|10"),
                                         L("2|2|2019|141|10.00|098.765.432-10|5|5")}));
    EXPECT_EQ(lista(&f), (QStringList{
        L("001 - Servidor : 00000002 Evento : 141 Vlr :      10,00 Prazo :   5/5 CPF : 098.765.432-10"),
        L("002 - Servidor : 00000001 Evento : 141 Vlr :      20,00 Prazo :  4/10 CPF : 123.456.789-01"),
        L("003 - Servidor : 00000001 Evento : 142 Vlr :      21,00 Prazo :  4/10 CPF : 123.456.789-01")}));
    auto* lista1 = filho<QListWidget>(&f, "ListBox1");
    // isVisibleTo asks whether the list would show with the form; isVisible would be false, as the
    // form itself is not shown in this test.
    EXPECT_TRUE(lista1->isVisibleTo(&f));
    EXPECT_EQ(lista1->item(0)->text(),
              QString(21, u' ') + L("Caso algum Consignado não seja importado, o mesmo será apresentado aqui."));
    EXPECT_EQ(lista1->item(1)->text(), QString(21, u' ') + QString(72, u'-'));
    // One opening of the form imports once.
    EXPECT_EQ(botoesLigados(&f), kTodos.mid(1));
}

// Each case gets a new form and has to end in exactly one box, with both tables equal to the
// snapshot and the five buttons on. After a success Botao_Gerar stays off; after a refusal the
// clerk can try again.
TEST_F(ImportaConsignados, RefusedFilesAndPeriodsChangeNothingAndGiveEveryButtonBack) {
    const QByteArray cab(kCabecalho);
    const QByteArray boa = cab + "1;02;2019;001;1;1;1,00;1\r\n";
    QByteArray utf16;
    for (char c : boa) {
        utf16 += c;
        utf16 += '\0';
    }
    struct Caso {
        const char* nome;
        const char* arquivo;
        QByteArray bytes;
        std::function<void()> prepara;
        QString mensagem;
    };
    const Caso casos[] = {
        {"empty file", "vazio.csv", cab, {},
         L("Atenção, procedimento cancelado! O arquivo vazio.csv não tem nenhuma linha de dados; nada foi alterado.")},
        {"unknown lender", "c.csv", cab + "1;02;2019;999;1;1;1,00;1\r\n", {},
         L("Atenção, procedimento cancelado! O arquivo c.csv tem linhas que não podem ser importadas; nada foi "
           "alterado.\rLinha 2, coluna D: banco '999' não é um dos credores (001, 104, 237, 394, 318, 655).")},
        {"row of another month", "c.csv", boa + "2;03;2019;001;1;1;1,00;1\r\n", {},
         L("Atenção, procedimento cancelado! O arquivo c.csv tem linhas que não podem ser importadas; nada foi "
           "alterado.\rLinha 3, coluna B/C: linha de 03/2019, a folha é 02/2019.")},
        {"first row of another month", "c.csv", cab + "1;03;2019;001;1;1;1,00;1\r\n", {},
         L("Atenção, mês do arquivo não é igual ao mês da folha")},
        {"closed period", "c.csv", boa,
         [] { exec(L("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = '02' AND ANO = '2019'")); },
         L("Atenção, procedimento cancelado! Folha 02/2019 fechada.")},
        {"workbook", "consignados.xlsx", QByteArray("PK\x03\x04\x14\x00\x06\x00", 8), {},
         L("Atenção, o arquivo consignados.xlsx é uma pasta de trabalho; salve-a como CSV (separado por ponto e "
           "vírgula) e selecione o arquivo .csv.")},
        {"UTF-16 without mark", "u16.csv", utf16, {},
         L("Atenção, o arquivo u16.csv não pode ser importado. Linha 1, coluna A: o caractere de controle U+0000 (nulo) "
           "não é aceito.")},
        {"wrong guard", "c.csv", boa, [] { Global().CodigoGuarda = L("7777777"); },
         L("Atenção, procedimento cancelado! Senha não confere.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.prepara) c.prepara();
        const QStringList antes = estado();
        caixas_->shown.clear();
        caixas_->titles.clear();
        TFrm_ConsignadosImportarGrupoZavizir f;
        importa(f, arquivo(QString::fromLatin1(c.arquivo), c.bytes));
        EXPECT_EQ(caixas_->shown, QStringList{c.mensagem});
        EXPECT_EQ(caixas_->titles, QStringList{L("Folha")});
        EXPECT_EQ(estado(), antes);
        EXPECT_EQ(botoesLigados(&f), kTodos);
        // Put back after each case, because the closed period or the other guard would refuse the
        // following ones for the wrong reason.
        exec(L("UPDATE PARAMETROS SET SITUACAO = 'ABERTA' WHERE MES = '02' AND ANO = '2019'"));
        Global().CodigoGuarda = L("5190362");
    }
    // A file that cannot be read: its own caption.
    caixas_->shown.clear();
    caixas_->titles.clear();
    TFrm_ConsignadosImportarGrupoZavizir f;
    // The name is never written to the folder, so reading it fails. Only the start of the text is
    // compared.
    importa(f, pasta_.filePath(L("sumiu.csv")));
    ASSERT_EQ(caixas_->shown.size(), 1);
    EXPECT_TRUE(caixas_->shown[0].startsWith(L("Não foi possível ler o arquivo sumiu.csv.\r")));
    EXPECT_EQ(caixas_->titles, QStringList{L("Erro")});
    EXPECT_EQ(caixas_->last().icon, Dialogs::Icon::Warning);
}

TEST_F(ImportaConsignados, NoFileChosenAndClearOnly) {
    const QStringList antes = estado();
    {
        TFrm_ConsignadosImportarGrupoZavizir f;
        importa(f, {});
        EXPECT_EQ(caixas_->shown, QStringList{L("Atenção, necessário selecionar Arquivo CSV para importação!")});
        EXPECT_EQ(filho<QLabel>(&f, "Arquivo")->text(), L("Arquivo"));
    }
    EXPECT_EQ(estado(), antes);
    // The null test is needed because a comparison with null is not true in SQL: <> 'S' alone
    // would miss events with no flag.
    const QStringList outros = linhas(L("SELECT COUNT(*) FROM FINANCEIRO A JOIN EVENTOS B ON A.IDEVENTO = B.IDEVENTO"
                                        " WHERE B.CONSIGNADO <> 'S' OR B.CONSIGNADO IS NULL"));
    caixas_->shown.clear();
    caixas_->answers = {false};
    TFrm_ConsignadosImportarGrupoZavizir f;
    importa(f, {}, "5190362", true);
    EXPECT_EQ(caixas_->shown, (QStringList{kPergunta, kSucesso}));
    EXPECT_TRUE(consignados().isEmpty());
    EXPECT_TRUE(rejeitadas().isEmpty());
    EXPECT_FALSE(filho<QListWidget>(&f, "ListBox1")->isVisibleTo(&f));
    // Postings of events not consigned stay.
    EXPECT_EQ(linhas(L("SELECT COUNT(*) FROM FINANCEIRO A JOIN EVENTOS B ON A.IDEVENTO = B.IDEVENTO"
                       " WHERE B.CONSIGNADO <> 'S' OR B.CONSIGNADO IS NULL")),
              outros);
}

// Spoils a finished plan rather than the file, so that the refusal comes from the database. By
// then the period has been cleared and the first row inserted, and both have to be rolled back.
TEST_F(ImportaConsignados, AFailureAtTheLastInsertLeavesBothTablesAsTheyWere) {
    const consignados::Periodo periodo{L("02"), L("2019"), QDate(2019, 2, 1)};
    QByteArray texto(kCabecalho);
    texto += "1;02;2019;001;1;1;1,00;1\r\n2;02;2019;001;1;1;2,00;1\r\n";
    consignados::Plano p = consignados::Planeja(CsvSheet::parse(texto), consignados::Modelo::Completo, periodo,
                                                kBases, consignados::LeContexto(db_->connection(), L("02"), L("2019"), kBases),
                                                L("c.csv"));
    ASSERT_TRUE(p.ok());
    // A matrícula longer than its column: the database refuses the last insert.
    p.lancamentos.back().idservidor = L("123456789");
    const QStringList antes = estado();
    const consignados::Resultado r = consignados::Aplica(db_->connection(), periodo, p, false);
    EXPECT_EQ(r.desfecho, consignados::Desfecho::Falha);
    EXPECT_TRUE(r.mensagem.startsWith(L("Atenção, procedimento cancelado! Nada foi gravado.\rLinha 3 do arquivo\rMotivo: ")))
        << r.mensagem.toStdString();
    EXPECT_EQ(estado(), antes);
}

TEST_F(ImportaConsignados, APeriodHeldByAnotherStationIsRefused) {
    std::unique_ptr<db::Connection> outra = db_->attachAnother();
    // The period stays locked as long as this transaction is open, so it is rolled back only after
    // the form has been refused.
    db::Transaction trava(*outra, {.wait = false});
    ASSERT_TRUE(folha::TravaPeriodo(trava, L("02"), L("2019")));
    const QStringList antes = estado();
    TFrm_ConsignadosImportarGrupoZavizir f;
    QByteArray texto(kCabecalho);
    texto += "1;02;2019;001;1;1;1,00;1\r\n";
    importa(f, arquivo(L("c.csv"), texto));
    EXPECT_EQ(caixas_->shown, QStringList{folha::MensagemFolhaEmUso(L("02"), L("2019"))});
    trava.rollback();
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(botoesLigados(&f), kTodos);
}

// Another station holds the period's consigned posting in an open
// transaction: the clearing waits no longer than TempoEsperaBloqueio, then the
// import is told by its kind, the engine's words only as the detail.
TEST_F(ImportaConsignados, APostingHeldByAnotherStationIsToldAsSuch) {
    // Both stations run in this one thread: the rollback comes only after importa returns, so a
    // wait without limit would never end.
    Global().TempoEsperaBloqueio = 1;
    const QStringList antes = estado();
    std::unique_ptr<db::Connection> outra = db_->attachAnother();
    db::Transaction t(*outra);
    {
        // The count proves that the posting exists and is held. The inner block ends the statement
        // while the transaction stays open.
        db::Statement s(t, L("UPDATE FINANCEIRO SET N_VALOR = 1 WHERE IDSERVIDOR = '00000003' AND MES = '02'"
                             " AND ANO = '2019' AND IDEVENTO = '145'"));
        s.execute();
        ASSERT_EQ(s.affected(), 1);
    }
    TFrm_ConsignadosImportarGrupoZavizir f;
    QByteArray texto(kCabecalho);
    texto += "1;02;2019;001;1;1;1,00;1\r\n";
    importa(f, arquivo(L("c.csv"), texto));
    t.rollback();
    ASSERT_EQ(caixas_->shown.size(), 1);
    // The period itself is free, so the run gets as far as the clearing, and the message names
    // that step.
    EXPECT_TRUE(caixas_->shown[0].startsWith(L("Atenção, procedimento cancelado! Nada foi gravado.\rLimpeza dos "
                                               "consignados da folha\rMotivo: registro em uso em outra estação.\r"
                                               "Detalhe: ")))
        << caixas_->shown[0].toStdString();
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(botoesLigados(&f), kTodos);
}

// No calendar month 13 exists to date a posting by, so D_DATA takes the first day of the month in
// MES_SEFIP and ANO_SEFIP: 12 and 2019 give 2019-12-01. With MES_SEFIP null the run is refused.
TEST_F(ImportaConsignados, ThirteenthPayrollDatesItsPostingsByTheSefipCompetence) {
    exec(L("UPDATE OR INSERT INTO PARAMETROS (MES, ANO, SITUACAO, MES_SEFIP, ANO_SEFIP) VALUES ('13', '2019', 'ABERTA',"
           " '12', '2019') MATCHING (MES, ANO)"));
    Global().MesFolha = L("13");
    QByteArray texto(kCabecalho);
    texto += "1;13;2019;001;1;1;1,00;1\r\n";
    caixas_->answers = {false};
    TFrm_ConsignadosImportarGrupoZavizir f;
    importa(f, arquivo(L("c.csv"), texto));
    EXPECT_EQ(caixas_->shown.value(1), kSucesso);
    EXPECT_EQ(linhas(L("SELECT D_DATA FROM FINANCEIRO WHERE MES = '13' AND IDEVENTO = '141'")), QStringList{L("2019-12-01")});

    // Without the competence nothing is read or written.
    exec(L("UPDATE PARAMETROS SET MES_SEFIP = NULL WHERE MES = '13' AND ANO = '2019'"));
    caixas_->shown.clear();
    TFrm_ConsignadosImportarGrupoZavizir g;
    importa(g, arquivo(L("c.csv"), texto));
    EXPECT_EQ(caixas_->shown, QStringList{L("Atenção, informe mês e ano SEFIP para a folha 13 em diante!")});
    // SetUp puts back only February's row in PARAMETROS, so month 13 is removed here.
    exec(L("DELETE FROM FINANCEIRO WHERE MES = '13'"));
    exec(L("DELETE FROM PARAMETROS WHERE MES = '13'"));
}

// In the third pair the code the other tests type is refused, since the settings hold another one.
// The runs only clear, so they need no file.
TEST_F(ImportaConsignados, GuardCodeFromTheSettings) {
    struct Caso {
        const char* configurado;
        const char* digitado;
        bool aceito;
    };
    for (const Caso& c : {Caso{"5190362", "5190362", true}, Caso{"7777777", "7777777", true},
                          Caso{"7777777", "5190362", false}}) {
        Global().CodigoGuarda = L(c.configurado);
        caixas_->shown.clear();
        caixas_->answers = {false};
        TFrm_ConsignadosImportarGrupoZavizir f;
        importa(f, {}, c.digitado, true);
        EXPECT_EQ(caixas_->shown.last(), c.aceito ? kSucesso : L("Atenção, procedimento cancelado! Senha não confere."))
            << c.configurado << " " << c.digitado;
    }
}

TEST_F(ImportaConsignados, YesOpensTheRunFormInAutomaticMode) {
    caixas_->answers = {true};
    std::optional<folha::Processamento> modo;
    bool automatica = false;
    // Set up before importa, which does not return while the run form is open. The two settings
    // are read while that form is up, so what happens to them after it closes does not matter.
    auto visto = whenModal<TFrm_AtualizarFolha>([&](TFrm_AtualizarFolha* run) {
        modo = Global().TipoProcessamento;
        automatica = Global().AtualizacaoAutomatica;
        // Asks every 20 ms whether the run has ended and closes the form only then. The timer is a
        // child of the form and goes with it; it is stopped before done so that the form is closed
        // once.
        auto* relogio = new QTimer(run);
        QObject::connect(relogio, &QTimer::timeout, run, [run, relogio] {
            if (run->executando()) return;
            relogio->stop();
            run->done(0);
        });
        relogio->start(20);
    });
    TFrm_ConsignadosImportarGrupoZavizir f;
    importa(f, {}, "5190362", true);
    ASSERT_TRUE(*visto);
    EXPECT_EQ(modo, folha::Processamento::Atualizar);
    EXPECT_TRUE(automatica);
    EXPECT_EQ(caixas_->shown.last(), kSucesso);
}

// The file has no heading and no month: all three rows are data, and they are posted to the period
// in the settings. An amount may have a point or a comma, 80.75 or 321,40. The third row is
// rejected because employee 2 already holds 088 from the second.
TEST_F(ImportaConsignados, SimpleImportPostsEvent088ToTheWorkingPeriod) {
    const QString sem088 = L("Atenção, o evento 088 não está cadastrado como consignado; nada foi alterado.");
    exec(L("UPDATE OR INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, CONSIGNADO, AUTOMATICO, PRIORIDADE) VALUES ('088',"
           " 'CONSIGNADO', 'D', 'N', 'N', 2) MATCHING (IDEVENTO)"));
    const QByteArray texto = "x;1;12345678901;x;80.75\r\nx;2;1;x;321,40\r\nx;2;1;x;5\r\n";
    {
        TFrm_ConsignadosImportarGrupoZavizirSimples f;
        importa(f, arquivo(L("s.csv"), texto));
        // The event exists but is not flagged as consigned; the end of the test expects the same
        // refusal with the event gone.
        EXPECT_EQ(caixas_->shown, QStringList{sem088});
        EXPECT_EQ(f.windowTitle(), L("S I M P L E S - Grupo Zavizir - I M P O R T A R   CSV / Consignados Mensal"));
    }
    exec(L("UPDATE EVENTOS SET CONSIGNADO = 'S' WHERE IDEVENTO = '088'"));
    caixas_->shown.clear();
    caixas_->answers = {false};
    TFrm_ConsignadosImportarGrupoZavizirSimples f;
    importa(f, arquivo(L("s.csv"), texto));
    EXPECT_EQ(caixas_->shown, (QStringList{kPergunta, kSucesso}));
    EXPECT_EQ(consignados(), (QStringList{L("00000001|02|2019|088|D|N|80.75|0|0|0.00|2019-02-01|2"),
                                          L("00000002|02|2019|088|D|N|321.40|0|0|0.00|2019-02-01|2")}));
    EXPECT_EQ(rejeitadas(), QStringList{L("2|2|2019|88|5.00|000.000.000-01|0|0")});
    EXPECT_EQ(lista(&f),
              QStringList{L("001 - Servidor : 00000002 Evento : 088 Vlr :       5,00 Prazo :   0/0 CPF : 000.000.000-01")});
    exec(L("DELETE FROM FINANCEIRO WHERE IDEVENTO = '088'"));
    exec(L("DELETE FROM EVENTOS WHERE IDEVENTO = '088'"));
    caixas_->shown.clear();
    TFrm_ConsignadosImportarGrupoZavizirSimples g;
    importa(g, arquivo(L("s.csv"), texto));
    EXPECT_EQ(caixas_->shown, QStringList{sem088});
}

TEST_F(ImportaConsignados, RegisteringTheEventsAgainSaysWhatWasKept) {
    TFrm_CadastraConsignados f;
    EXPECT_EQ(f.windowTitle(), L("Cadastra Eventos Consignados Zavizir"));
    EXPECT_EQ(filho<QPushButton>(&f, "Botao_Cadastrar")->text(), L("&Cadastrar"));
    filho<QPushButton>(&f, "Botao_Cadastrar")->click();
    ASSERT_EQ(caixas_->shown.size(), 1);
    // None is added, since the suite registered them at its start. The list of events kept goes on
    // past 143, so only its beginning is compared.
    EXPECT_TRUE(caixas_->shown[0].startsWith(L("Eventos consignados: 0 incluídos; já existiam: 141, 142, 143")))
        << caixas_->shown[0].toStdString();
    EXPECT_TRUE(filho<QPushButton>(&f, "Botao_Cadastrar")->isEnabled());
    EXPECT_TRUE(filho<QPushButton>(&f, "Botao_Fechar")->isEnabled());
}

}  // namespace test_uFrm_ConsignadosImportar
