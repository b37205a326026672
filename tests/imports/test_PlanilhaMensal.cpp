// The payslip sheet loaded into a payroll database: codes, the kind and amount
// of each line, the groups skipped, the date of the postings by period, new
// events named by their first line, the wipe of "Zerar valores mensais"
// (the working period only, never the system events), the lines kept out and
// counted, the sheets and periods refused with everything as it was (control
// characters, no data row, rows that never reach the groups), and a posting
// held by another station.
#include <gtest/gtest.h>

#include <memory>

#include "core/schema/Schema.h"
#include "imports/PlanilhaMensal.h"
#include "platform/text/CsvSheet.h"
#include "platform/text/PlanilhaCsv.h"
#include "rules/Periodos.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Planilhas.h"

namespace test_PlanilhaMensal {
namespace {

using fixtures::LinhaContracheque;
using fixtures::LinhaMensal;
using fixtures::LinhaPlanilha;

// The argument is read as UTF-8 because the expected messages contain accents.
QString L(const char* s) { return QString::fromUtf8(s); }

class PlanilhaMensal : public ::testing::Test {
protected:
    // The payroll is built for 02/2024 with three employees, and most cases load into that period.
    // The sheets use registrations from 90 to 94, whose postings can then be picked out by their
    // code.
    void SetUp() override {
        fixtures::FolhaOpcoes o;
        o.servidores = 3;
        o.mes = L("02");
        o.ano = L("2024");
        fixtures::PreencheFolha(db_.connection(), o);
    }
    db::Connection& conn() { return db_.connection(); }
    QStringList linhas(const QString& sql) { return fixtures::linhas(conn(), sql); }
    // Covers postings of all periods and the event registry, so a comparison before and after a
    // refused load also shows a write to another month or a stray new event. It does not read
    // PARAMETROS, so a case may close the period without disturbing the comparison.
    QStringList estado() {
        return linhas(L("SELECT IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR FROM FINANCEIRO ORDER BY 1, 2, 3, 4")) +
               linhas(L("SELECT IDEVENTO, EVENTO, TIPO FROM EVENTOS ORDER BY 1"));
    }
    // Parses the text directly, without the LePlanilhaCsv step. Cases that depend on what that
    // reader accepts or refuses call recusaDoArquivo or read the bytes themselves.
    planilhas::PlanoMensal planeja(const std::vector<LinhaPlanilha>& rows) {
        return planilhas::PlanejaMensal(CsvSheet::parse(fixtures::TextoPlanilha(rows)), L("contracheques.csv"));
    }
    // The date is left empty in the initializer and then derived from the period through the
    // database: 02/2024 gives 2024-02-29. The period therefore has to be known to the database
    // before this is called.
    planilhas::ContextoMensal contexto(const char* mes, const char* ano, bool zerar = false) {
        planilhas::ContextoMensal c{L(mes), L(ano), {}, zerar};
        c.data = regras::DataDoLancamento(conn(), c.mes, c.ano);
        return c;
    }
    // Keeps the plan in plano_ because the final message is built from both the plan and the
    // result. EXPECT is used since ASSERT cannot return from a function that has a value; a
    // refused plan still goes on to GravaMensal, which refuses it too.
    planilhas::ResultadoMensal carrega(const std::vector<LinhaPlanilha>& rows, const planilhas::ContextoMensal& ctx) {
        plano_ = planeja(rows);
        EXPECT_TRUE(plano_.ok()) << plano_.mensagem.toStdString();
        return planilhas::GravaMensal(conn(), ctx, plano_, {});
    }
    // Restricted to registrations 00000090 to 00000099, the range the sheets here use, so postings
    // created by the fixture stay out of the expected lists. The period is a parameter and
    // defaults to the one SetUp builds.
    QStringList lancamentos(const char* mes = "02", const char* ano = "2024") {
        return fixtures::linhas(conn(),
                                L("SELECT IDSERVIDOR, IDEVENTO, TIPO, REFERENCIA, N_VALOR, N_SALDO, I_PRAZO, I_PRAZOT,"
                                  " PRIORIDADE, D_DATA, N_BASE, I_DIAS, N_VALORPATRONAL, AUTOMATICA FROM FINANCEIRO"
                                  " WHERE MES = ? AND ANO = ? AND IDSERVIDOR LIKE '0000009%' ORDER BY 1, 2"),
                                {L(mes), L(ano)});
    }

    fixtures::FolhaDatabase db_;
    // Set by carrega, or directly by the cases that read the file through LePlanilhaCsv; the
    // message checks read it afterwards.
    planilhas::PlanoMensal plano_;
};

// Shows how a group of five cells (code, name, reference, credit, debit) becomes a posting. Codes
// are padded, "8" to 008 and "91" to 00000091. A nonzero credit gives kind C, as with 275,00 for
// 703; otherwise the kind is D with the debit amount, as with 701, whose credit is 0,00 and debit
// 150,00. Event 702, zero on both sides, is still posted, as D with 0.00.
TEST_F(PlanilhaMensal, LinesBecomePostingsOfTheWorkingPeriod) {
    // Groups with code 000 or no code are dropped before their amounts are read, so "abc" and
    // "xyz" cause no refusal. The second group with code 8 repeats an event of the same employee,
    // and the first one wins.
    const std::vector<LinhaPlanilha> rows{
        LinhaMensal(L("91"), {{L("8"), L("SALARIO BASE"), L("30"), L("3.100,00"), L("")},
                              {L("000"), L("NADA"), L(""), L("abc"), L("abc")},   // skipped unread
                              {L(""), L("SEM CODIGO"), L(""), L("xyz"), L("")},   // skipped unread
                              {L("701"), L("DESCONTO"), L(""), L("0,00"), L("150,00")},
                              {L("702"), L("ZERADO"), L(""), L("0,00"), L("0,00")},
                              {L("703"), L("SO CREDITO"), L(""), L("275,00"), L("")},
                              {L("8"), L("SALARIO DE NOVO"), L(""), L("1,00"), L("")}}),
        LinhaMensal(L("92"), {{L("703"), L("OUTRO NOME"), L(""), L(""), L("12,5")}}),
    };
    const planilhas::ResultadoMensal r = carrega(rows, contexto("02", "2024"));
    ASSERT_EQ(r.desfecho, planilhas::Desfecho::Concluido) << r.mensagem.toStdString();
    // The kind belongs to the posting, not to the event: 703 is C for employee 91 and D for
    // employee 92, while the registry keeps the kind and name from the line that came first.
    EXPECT_EQ(lancamentos(), (QStringList{
        L("00000091|008|C|30|3100.00|3100.00|1|1|7|2024-02-29|0.00|0|0.00|"),
        L("00000091|701|D||150.00|150.00|1|1|7|2024-02-29|0.00|0|0.00|"),
        L("00000091|702|D||0.00|0.00|1|1|7|2024-02-29|0.00|0|0.00|"),
        L("00000091|703|C||275.00|275.00|1|1|7|2024-02-29|0.00|0|0.00|"),
        L("00000092|703|D||12.50|12.50|1|1|7|2024-02-29|0.00|0|0.00|")}));
    // New events are named by the first line that brings them; the registry's own keep theirs.
    EXPECT_EQ(linhas(L("SELECT IDEVENTO, EVENTO, TIPO FROM EVENTOS WHERE IDEVENTO IN ('008', '701', '702', '703')"
                       " ORDER BY 1")),
              (QStringList{L("008|SALARIO BASE|C"), L("701|DESCONTO|D"), L("702|ZERADO|D"), L("703|SO CREDITO|C")}));
    // Event 703 occurs for two employees but is created once, so the new events are 008, 701, 702
    // and 703.
    EXPECT_EQ(r.eventos, 4);
    // The sheet has eight groups; two are skipped for their code and one repeats an event, which
    // leaves five.
    EXPECT_EQ(r.lancamentos, 5);
    // The repeated line is reported to the clerk, while the groups without a usable code are left
    // out of the message. Parts of the message are separated by a carriage return.
    EXPECT_EQ(planilhas::MensagemFinalMensal(plano_, r),
              L("Importação concluída: 5 lançamentos e 4 eventos novos.\r"
                "1 linhas repetiam um evento já lançado para o mesmo servidor na planilha; ficou a primeira."));
}

// The date expected is the last day of the month: 29 February in 2024, 28 in 2023, 30 April, and
// 31 December for period 13.
TEST_F(PlanilhaMensal, PostingsAreDatedByTheirPeriod) {
    const struct {
        const char* mes;
        const char* ano;
        const char* data;
    } casos[] = {{"02", "2024", "2024-02-29"}, {"02", "2023", "2023-02-28"}, {"04", "2024", "2024-04-30"},
                 {"13", "2024", "2024-12-31"}};
    // Period 13 is not a calendar month. This row ties it to competence 12/2024, whose last day is
    // the date expected for it, and leaves the period open so that the load is accepted.
    conn().execute(L("INSERT INTO PARAMETROS (MES, ANO, SITUACAO, MES_SEFIP, ANO_SEFIP) VALUES ('13', '2024',"
                     " 'ABERTA', '12', '2024')"));
    // The same employee and event are loaded into each period in turn. The period is part of what
    // identifies a posting, so these do not count as repeats and each query finds a single row.
    for (const auto& c : casos) {
        const planilhas::ResultadoMensal r =
            carrega({LinhaMensal(L("90"), {{L("801"), L("X"), L(""), L("1,00"), L("")}})}, contexto(c.mes, c.ano));
        ASSERT_EQ(r.desfecho, planilhas::Desfecho::Concluido) << c.mes << "/" << c.ano;
        EXPECT_EQ(fixtures::linhas(conn(), L("SELECT D_DATA FROM FINANCEIRO WHERE IDSERVIDOR = '00000090' AND MES = ?"
                                             " AND ANO = ?"),
                                   {L(c.mes), L(c.ano)}),
                  QStringList{L(c.data)})
            << c.mes << "/" << c.ano;
    }
    // Period 14 has no SEFIP competence: the form refuses it before reading the sheet.
    EXPECT_FALSE(regras::DataDoLancamento(conn(), L("14"), L("2024")).has_value());
}

// Checks the reach of the wipe from four sides: postings of the period, postings of other periods,
// events still in use, and system events.
TEST_F(PlanilhaMensal, ZerarEmptiesThePeriodAndTheUnusedEventsOnly) {
    // 650 has no posting at all and 651 has one in 01/2024, so the wipe of 02/2024 must delete the
    // first and spare the second.
    conn().execute(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO) VALUES ('650', 'SEM USO', 'C')"));
    conn().execute(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO) VALUES ('651', 'USADO EM 01/2024', 'C')"));
    conn().execute(L("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR) VALUES ('00000001', '01',"
                     " '2024', '651', 'C', 10)"));
    // Read before the load, after the January posting was added, so that row is part of what has
    // to remain.
    const QStringList outrosPeriodos =
        linhas(L("SELECT IDSERVIDOR, MES, ANO, IDEVENTO, N_VALOR FROM FINANCEIRO WHERE NOT (MES = '02' AND ANO = '2024')"
                 " ORDER BY 1, 2, 3, 4"));
    const planilhas::ContextoMensal ctx = contexto("02", "2024", true);
    // Counted before the load with the call that feeds the confirmation question. The numbers are
    // compared further down with what the load reports as deleted, so the clerk is asked about
    // what is really removed.
    const planilhas::ContagemMensal apagar = planilhas::ContaMensal(conn(), ctx.mes, ctx.ano);
    EXPECT_GT(apagar.lancamentos, 0);
    // The sheet reuses code 650 under another name. An event already registered keeps its name, so
    // NOVO NOME can appear only if the wipe runs before the new events are created.
    const planilhas::ResultadoMensal r =
        carrega({LinhaMensal(L("91"), {{L("650"), L("NOVO NOME"), L(""), L("5,00"), L("")}})}, ctx);
    ASSERT_EQ(r.desfecho, planilhas::Desfecho::Concluido) << r.mensagem.toStdString();
    EXPECT_EQ(r.apagados.lancamentos, apagar.lancamentos);
    EXPECT_EQ(r.apagados.eventos, apagar.eventos);
    // One row is expected for the whole period, without filtering by employee: the fixture's
    // postings are gone and the sheet's single line is what remains.
    EXPECT_EQ(linhas(L("SELECT IDSERVIDOR, IDEVENTO, N_VALOR FROM FINANCEIRO WHERE MES = '02' AND ANO = '2024'")),
              QStringList{L("00000091|650|5.00")});
    EXPECT_EQ(linhas(L("SELECT IDSERVIDOR, MES, ANO, IDEVENTO, N_VALOR FROM FINANCEIRO WHERE NOT (MES = '02' AND"
                       " ANO = '2024') ORDER BY 1, 2, 3, 4")),
              outrosPeriodos);
    // The system events and the one another period uses stay; "650" was deleted and came back by the sheet.
    QStringList restantes = linhas(L("SELECT IDEVENTO FROM EVENTOS ORDER BY 1"));
    // System events stay even when no posting uses them, so the whole list is checked rather than
    // a sample.
    for (const schema::SystemEvent& e : schema::systemEvents())
        EXPECT_TRUE(restantes.contains(QString::fromLatin1(e.code))) << e.code;
    EXPECT_TRUE(restantes.contains(L("651")));
    EXPECT_EQ(linhas(L("SELECT EVENTO FROM EVENTOS WHERE IDEVENTO = '650'")), QStringList{L("NOVO NOME")});
    // Only the beginning is compared: the part about the wipe, with its period and both counts.
    EXPECT_TRUE(planilhas::PerguntaMensal(ctx, apagar, plano_, L("contracheques.csv"))
                    .startsWith(QStringLiteral("Serão apagados %1 lançamentos da folha 02/2024 e %2 eventos")
                                    .arg(apagar.lancamentos)
                                    .arg(apagar.eventos)));
}

// Without the wipe, a line whose employee, period and event are already posted is left out, and
// the amount in the database stands: 77.00 remains although the sheet says 1,00.
TEST_F(PlanilhaMensal, WithoutZerarAPostingOfTheSameKeyIsKept) {
    // Adds a posting but no event registration, which is why 801 still counts among the two new
    // events in the final message although its line is not posted.
    conn().execute(L("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR) VALUES ('00000091', '02',"
                     " '2024', '801', 'C', 77)"));
    const planilhas::ResultadoMensal r =
        carrega({LinhaMensal(L("91"), {{L("801"), L("X"), L(""), L("1,00"), L("")}, {L("802"), L("Y"), L(""), L("2,00"), L("")}})},
                contexto("02", "2024"));
    ASSERT_EQ(r.desfecho, planilhas::Desfecho::Concluido);
    // Lines left out for this reason are counted apart from repeats inside the sheet, and the
    // message words the two differently.
    EXPECT_EQ(r.mantidos, 1);
    EXPECT_EQ(linhas(L("SELECT IDEVENTO, N_VALOR FROM FINANCEIRO WHERE IDSERVIDOR = '00000091' ORDER BY 1")),
              (QStringList{L("801|77.00"), L("802|2.00")}));
    EXPECT_EQ(planilhas::MensagemFinalMensal(plano_, r),
              L("Importação concluída: 1 lançamentos e 2 eventos novos.\r"
                "1 linhas tinham um lançamento do mesmo evento já gravado nesta folha, que foi mantido."));
}

// Goes through three refusals, a sheet with errors, a period held by another station and a closed
// period, and compares the data at the end with what was there at the start.
TEST_F(PlanilhaMensal, RefusedSheetsAndPeriodsChangeNothing) {
    const QStringList antes = estado();
    const planilhas::PlanoMensal p = planeja({
        LinhaMensal(L("91"), {{L("801"), L("X"), L(""), L("1,00"), L("")}}),
        LinhaMensal(L("92"), {{L("801"), L("X"), L(""), L(""), L("abc")}}),
        LinhaMensal(L(""), {{L("1234"), QString(101, u'N'), L("12345678901"), L(""), L("")}}),
    });
    ASSERT_FALSE(p.ok());
    // Errors are gathered over the whole sheet instead of stopping at the first, by line and then
    // by column. The first group spans N to R, so the debit "abc" is in column R. The name of 101
    // characters is shown cut to 100 with an ellipsis, while the message still gives its real
    // length.
    EXPECT_EQ(p.mensagem,
              L("Atenção, procedimento cancelado! O arquivo contracheques.csv tem linhas que não podem ser importadas; "
                "nada foi alterado.\r"
                "Linha 3, coluna R: valor 'abc' não é um número.\r"
                "Linha 4, coluna E: matrícula vazia.\r"
                "Linha 4, coluna N: código '1234' tem mais de 3 caracteres.\r"
                "Linha 4, coluna O: '") + QString(100, u'N') + QChar(0x2026) + L("' tem 101 caracteres; a coluna comporta 100.\r"
                "Linha 4, coluna P: '12345678901' tem 11 caracteres; a coluna comporta 10."));
    // A refused plan is turned away by the write as well, before the requested wipe, so a caller
    // that ignored ok() would lose no postings.
    EXPECT_EQ(planilhas::GravaMensal(conn(), contexto("02", "2024", true), p, {}).desfecho, planilhas::Desfecho::Recusado);
    EXPECT_EQ(estado(), antes);

    // A plan without errors, used for both remaining refusals, so that what stops them is the
    // state of the period and not the sheet.
    const planilhas::PlanoMensal bom = planeja({LinhaMensal(L("91"), {{L("801"), L("X"), L(""), L("1,00"), L("")}})});
    {
        // The connection is declared before the transaction so that it outlives it. The inner
        // block ends both, which frees the period for the next step.
        std::unique_ptr<db::Connection> outra = db_.attachAnother();
        db::Transaction trava(*outra, {.wait = false});
        // An empty text means the period was obtained. The ASSERT matters because without the hold
        // the next load would go ahead and wipe the period.
        ASSERT_TRUE(planilhas::SeguraPeriodo(trava, L("02"), L("2024")).isEmpty());
        const planilhas::ResultadoMensal r = planilhas::GravaMensal(conn(), contexto("02", "2024", true), bom, {});
        EXPECT_EQ(r.desfecho, planilhas::Desfecho::Recusado);
        EXPECT_EQ(r.mensagem, L("Atenção, a folha 02/2024 está sendo processada em outra estação. Tente novamente "
                                "quando terminar."));
    }
    // The other station has let go of the period by now, so the closed status is the one reason
    // left to refuse.
    conn().execute(L("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = '02' AND ANO = '2024'"));
    const planilhas::ResultadoMensal r = planilhas::GravaMensal(conn(), contexto("02", "2024", true), bom, {});
    EXPECT_EQ(r.desfecho, planilhas::Desfecho::Recusado);
    EXPECT_EQ(r.mensagem, L("Atenção, procedimento cancelado! Folha 02/2024 fechada."));
    // One comparison covers the refusals together, since a write by any of them would still show
    // here.
    EXPECT_EQ(estado(), antes);
}

// The message a file gets, from the reader (a NUL) or from the load.
QString recusaDoArquivo(const QByteArray& bytes) {
    // Follows the two steps in order and returns the first message: the reader's if it refuses the
    // bytes, otherwise that of the plan. An empty result means the sheet was accepted.
    const PlanilhaCsv p = LePlanilhaCsv(bytes, L("contracheques.csv"));
    if (!p.ok()) return p.mensagem;
    return planilhas::PlanejaMensal(p.folha, L("contracheques.csv")).mensagem;
}

TEST_F(PlanilhaMensal, AControlCharacterInATextCellIsRefusedByLineAndColumn) {
    // NUL is built from a QChar because a C string ends at its first zero byte, and L would return
    // an empty text for it.
    const struct {
        const char* nome;
        QString caractere;
    } controles[] = {{"CR LF", L("\r\n")}, {"LF", L("\n")}, {"CR", L("\r")}, {"tab", L("\t")}, {"NUL", QString(QChar(0))}};
    for (const auto& c : controles) {
        // Code, name and reference of the second group (S, T, U).
        for (int campo = 0; campo < 3; ++campo) {
            LinhaContracheque segundo{L("702"), L("DESCONTO"), L("10"), L(""), L("5,00")};
            QString& celula = campo == 0 ? segundo.codigo : campo == 1 ? segundo.nome : segundo.referencia;
            // Puts the character between the first two of the cell, so "702" becomes 7, the
            // character, 0. With a visible character on each side, trimming the cell cannot remove
            // it before the check.
            celula = celula.left(1) + c.caractere + celula.mid(1, 1);
            const QString coluna = QString::fromLatin1(campo == 0 ? "S" : campo == 1 ? "T" : "U");
            SCOPED_TRACE(std::string(c.nome) + " " + coluna.toStdString());
            const QString m = recusaDoArquivo(fixtures::TextoPlanilha(
                {LinhaMensal(L("91"), {{L("801"), L("X"), L(""), L("1,00"), L("")}}),
                 LinhaMensal(L("92"), {{L("801"), L("X"), L(""), L("1,00"), L("")}, segundo})}));
            // Matches up to U+00, which the codes of CR, LF, tab and NUL all share. contains
            // leaves room for whatever text surrounds this part, since the reader and the load
            // each write their own message.
            EXPECT_TRUE(m.contains(L("Linha 3, coluna %1: o caractere de controle U+00").arg(coluna))) << m.toStdString();
        }
    }
}

// A sheet that would load nothing says so instead of ending in silence.
TEST_F(PlanilhaMensal, SheetsThatWouldLoadNothingSaySo) {
    // Shared by three cases: an empty file, a heading alone, and a heading followed by rows whose
    // cells are empty or hold just spaces, which do not count as data.
    const QString semLinhas = L("Atenção, procedimento cancelado! O arquivo contracheques.csv não tem nenhuma linha de "
                                "dados; nada foi alterado.");
    // Filled in A and E alone, so it stops short of column N, where the groups begin.
    LinhaPlanilha curta{{L("A"), L("X")}, {L("E"), L("91")}};
    // Each case fails for a different reason and must be told so: no data, rows that end too
    // early, groups without a usable code, or rows wider than the heading. In the last case the
    // heading has two columns and the rows three and four, so none fits.
    const struct {
        const char* nome;
        QByteArray bytes;
        QString mensagem;
    } casos[] = {
        {"empty file", QByteArray(), semLinhas},
        {"heading only", fixtures::TextoPlanilha({}), semLinhas},
        {"heading and blank rows", QByteArray("A;B;C\r\n;;\r\n ; ;\r\n"), semLinhas},
        {"rows that end before the groups", fixtures::TextoPlanilha({curta, curta}),
         L("Atenção, procedimento cancelado! O arquivo contracheques.csv não tem nenhuma linha que chegue aos "
           "lançamentos: todas terminam antes da coluna N; nada foi alterado.")},
        {"groups without a code", fixtures::TextoPlanilha({LinhaMensal(L("91"), {{L("000"), L("NADA"), L(""), L("1,00"), L("")}})}),
         L("Atenção, procedimento cancelado! O arquivo contracheques.csv não tem nenhum lançamento (código de evento "
           "nas colunas N a CJ); nada foi alterado.")},
        {"every row longer than the heading", QByteArray("A;B\r\n1;2;3\r\n4;5;6;7\r\n"),
         L("Atenção, procedimento cancelado! O arquivo contracheques.csv não tem nenhuma linha que caiba nas 2 colunas "
           "do cabeçalho (linha 1); nada foi alterado.")},
    };
    for (const auto& c : casos) EXPECT_EQ(recusaDoArquivo(c.bytes), c.mensagem) << c.nome;
}

// Each row as a spreadsheet saves it: its trailing empty cells left out (the
// heading's are not empty, so it names every column).
QByteArray semCelulasFinais(const std::vector<LinhaPlanilha>& rows) {
    QStringList cabecalho;
    // CJ is column 88 (3 times 26 plus 10), so the heading names 88 columns however short the rows
    // are.
    for (int c = 1; c <= CsvSheet::columnNumber(u"CJ"); ++c) cabecalho << L("COL_") + CsvSheet::columnLetters(c);
    QString texto = cabecalho.join(u';') + L("\r\n");
    for (const LinhaPlanilha& l : rows) {
        // Starts at 1 so that a row without cells still yields one empty field. The largest column
        // number is searched for because order by letters is not order by position: as text, "AA"
        // comes before "B".
        int ultima = 1;
        for (const auto& [coluna, t] : l) ultima = std::max(ultima, CsvSheet::columnNumber(coluna));
        QStringList campos;
        for (int c = 1; c <= ultima; ++c) {
            // Gaps before the last filled cell are written as empty fields to keep later cells in
            // their columns: A and E filled give five fields, three of them empty. Values are
            // written without quotes, so they must contain no semicolon, quote or line break.
            const auto i = l.find(CsvSheet::columnLetters(c));
            campos << (i == l.end() ? QString() : i->second);
        }
        texto += campos.join(u';') + L("\r\n");
    }
    return texto.toUtf8();
}

// An employee without postings whose empty cells were not saved, a row whose
// groups hold no code, and a TOTAL row, beside employees with postings: they
// are skipped and named when the load ends. Only a sheet none of whose rows
// reaches the groups is refused.
TEST_F(PlanilhaMensal, RowsWithoutPostingsAreSkippedAndNamed) {
    const LinhaPlanilha curta{{L("A"), L("SEM LANCAMENTOS")}, {L("E"), L("93")}};
    // Reaches the groups, with amounts in Q and V, but has no code in N or S. It also has no
    // registration, and that is not an error here, whereas a row with a code and no registration
    // refuses the sheet.
    const LinhaPlanilha total{{L("A"), L("TOTAL")}, {L("Q"), L("3,00")}, {L("V"), L("5,00")}};
    const LinhaPlanilha totalCurto{{L("A"), L("TOTAL GERAL")}, {L("D"), L("8,00")}};
    const std::vector<LinhaPlanilha> rows{
        LinhaMensal(L("91"), {{L("801"), L("X"), L(""), L("1,00"), L("")}}),                        // 2
        curta,                                                                                      // 3
        LinhaMensal(L("92"), {{L("802"), L("Y"), L(""), L(""), L("2,00")}}),                        // 4
        LinhaMensal(L("94"), {{L("000"), L("NADA"), L(""), L("1,00"), L("")}}),                     // 5
        total,                                                                                      // 6
        totalCurto,                                                                                 // 7
    };
    const QByteArray bytes = semCelulasFinais(rows);
    const PlanilhaCsv folha = LePlanilhaCsv(bytes, L("contracheques.csv"));
    ASSERT_TRUE(folha.ok()) << folha.mensagem.toStdString();
    // Confirms that the row really ends before column N after reading. If it were padded to the
    // width of the heading, the case would no longer exercise short rows.
    ASSERT_LT(folha.folha.rowLength(3), CsvSheet::columnNumber(u"N"));
    // The plan is made here and not through carrega, which would rebuild the sheet with
    // TextoPlanilha and lose the shortened rows.
    plano_ = planilhas::PlanejaMensal(folha.folha, L("contracheques.csv"));
    ASSERT_TRUE(plano_.ok()) << plano_.mensagem.toStdString();
    const planilhas::ResultadoMensal r = planilhas::GravaMensal(conn(), contexto("02", "2024"), plano_, {});
    ASSERT_EQ(r.desfecho, planilhas::Desfecho::Concluido) << r.mensagem.toStdString();
    EXPECT_EQ(lancamentos(), (QStringList{L("00000091|801|C||1.00|1.00|1|1|7|2024-02-29|0.00|0|0.00|"),
                                          L("00000092|802|D||2.00|2.00|1|1|7|2024-02-29|0.00|0|0.00|")}));
    EXPECT_EQ(planilhas::MensagemFinalMensal(plano_, r),
              L("Importação concluída: 2 lançamentos e %1 eventos novos.\rLinhas sem lançamentos, ignoradas: 3, 5, 6, 7")
                  .arg(r.eventos));
    // They are named before the load too, when the clerk can still stop it.
    EXPECT_EQ(planilhas::PerguntaMensal(contexto("02", "2024"), {}, plano_, L("contracheques.csv")),
              L("Serão incluídos 2 lançamentos da planilha contracheques.csv.\rLinhas sem lançamentos, ignoradas: 3, 5, 6, "
                "7\rConfirma a importação?"));

    // None reaches the groups: the sheet was saved with other columns.
    EXPECT_EQ(recusaDoArquivo(semCelulasFinais({curta, totalCurto, curta})),
              L("Atenção, procedimento cancelado! O arquivo contracheques.csv não tem nenhuma linha que chegue aos "
                "lançamentos: todas terminam antes da coluna N; nada foi alterado."));
}

// A row whose cells do not fit the heading's columns is never posted: a line
// break outside quotes splits a row in two, the second half's cells shifted
// (read so, the first half posted its event with the name cut and no amount);
// a row longer than the heading. Each is named by its line and cells, before
// the load asks to go on, and again at its end; the other rows load.
TEST_F(PlanilhaMensal, RowsThatDoNotFitTheHeadingAreNeverPosted) {
    // The bar in the name marks the place that each variant below replaces, with a line break or
    // with a space, so both start from the same bytes.
    const std::vector<LinhaPlanilha> rows{
        LinhaMensal(L("91"), {{L("801"), L("X"), L(""), L("1,00"), L("")}}),                       // 2
        LinhaMensal(L("92"), {{L("802"), L("SALARIO|BASE"), L(""), L("2,00"), L("")}}),            // 3 and 4
        LinhaMensal(L("93"), {{L("803"), L("Z"), L(""), L("3,00"), L("")},                         // 5
                              {L("804"), L("W"), L(""), L(""), L("4,00")}}),
    };
    // Saved to column W, every row's last cell among them: rows 2 and 3 end in an empty cell.
    const QByteArray inteira = fixtures::TextoPlanilha(rows);
    QByteArray partida = inteira;
    partida.replace("SALARIO|BASE", "SALARIO\r\nBASE");
    QByteArray longa = inteira;
    longa.replace("SALARIO|BASE", "SALARIO BASE");
    // Runs after the name is replaced, since it searches for the new text. It goes on to the end
    // of that line and adds one cell there, giving 24 against the 23 of the heading.
    longa.insert(longa.indexOf("\r\n", longa.indexOf("SALARIO BASE")), ";EXTRA");
    const struct {
        const char* nome;
        QByteArray bytes;
        QString foraDoCabecalho;
    } casos[] = {
        {"a line break in an event name", partida,
         L("Linhas que não cabem nas 23 colunas do cabeçalho, não importadas (uma quebra de linha fora de aspas parte "
           "uma linha em duas): 3 (15 colunas), 4 (9 colunas)")},
        {"a row longer than the heading", longa,
         L("Linhas que não cabem nas 23 colunas do cabeçalho, não importadas (uma quebra de linha fora de aspas parte "
           "uma linha em duas): 3 (24 colunas)")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database. Postings left by the first would be kept as already
        // recorded, and the second would then report none of its three lines as loaded. The events
        // are not removed, so the number of new ones is taken from the result rather than fixed.
        conn().execute(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR LIKE '0000009%'"));
        const PlanilhaCsv folha = LePlanilhaCsv(c.bytes, L("contracheques.csv"));
        // Reading succeeds even with rows of the wrong width; it is the plan that sets them aside.
        ASSERT_TRUE(folha.ok()) << folha.mensagem.toStdString();
        plano_ = planilhas::PlanejaMensal(folha.folha, L("contracheques.csv"));
        ASSERT_TRUE(plano_.ok()) << plano_.mensagem.toStdString();
        const planilhas::ContextoMensal ctx = contexto("02", "2024");
        // No wipe is requested, yet a question is asked because rows are being left out. It counts
        // the three postings that will go in, one for employee 91 and two for 93.
        EXPECT_EQ(planilhas::PerguntaMensal(ctx, {}, plano_, L("contracheques.csv")),
                  L("Serão incluídos 3 lançamentos da planilha contracheques.csv.\r") + c.foraDoCabecalho +
                      L("\rConfirma a importação?"));
        const planilhas::ResultadoMensal r = planilhas::GravaMensal(conn(), ctx, plano_, {});
        ASSERT_EQ(r.desfecho, planilhas::Desfecho::Concluido) << r.mensagem.toStdString();
        // Employee 92 must be absent altogether: neither half of the broken row nor the longer row
        // may leave a posting.
        EXPECT_EQ(linhas(L("SELECT IDSERVIDOR, IDEVENTO, N_VALOR FROM FINANCEIRO WHERE IDSERVIDOR LIKE '0000009%'"
                           " ORDER BY 1")),
                  (QStringList{L("00000091|801|1.00"), L("00000093|803|3.00"), L("00000093|804|4.00")}));
        EXPECT_EQ(planilhas::MensagemFinalMensal(plano_, r),
                  L("Importação concluída: 3 lançamentos e %1 eventos novos.\r").arg(r.eventos) + c.foraDoCabecalho);
    }
    // A sheet whose rows all fit loads without a question.
    EXPECT_EQ(planilhas::PerguntaMensal(contexto("02", "2024"), {},
                                        planilhas::PlanejaMensal(CsvSheet::parse(inteira), L("contracheques.csv")),
                                        L("contracheques.csv")),
              QString());
}

// "Zerar valores mensais" while another station holds a posting of the
// period: the wipe waits no longer than the load's wait, then the load is
// told by its kind and nothing changes.
TEST_F(PlanilhaMensal, APostingHeldByAnotherStationIsToldAsSuch) {
    const QStringList antes = estado();
    const planilhas::PlanoMensal p = planeja({LinhaMensal(L("91"), {{L("801"), L("X"), L(""), L("1,00"), L("")}})});
    ASSERT_TRUE(p.ok()) << p.mensagem.toStdString();
    planilhas::ContextoMensal ctx = contexto("02", "2024", true);
    // Lowers the wait for a held row, since this load is meant to run into one and the test would
    // otherwise sit through the default.
    ctx.esperaBloqueio = 1;
    std::unique_ptr<db::Connection> outra = db_.attachAnother();
    // Stays open across the load: its uncommitted update is what holds the postings that the wipe
    // wants to delete.
    db::Transaction t(*outra);
    {
        db::Statement s(t, L("UPDATE FINANCEIRO SET N_VALOR = 1 WHERE MES = '02' AND ANO = '2024'"));
        s.execute();
        // If the update touched no row, nothing would be held and the load would simply succeed,
        // so the setup is checked here.
        ASSERT_GT(s.affected(), 0);
    }
    const planilhas::ResultadoMensal r = planilhas::GravaMensal(conn(), ctx, p, {});
    // Called only after the load, which must meet the held rows. Rolling back also discards the
    // amount of 1, so the comparison with the initial state is not disturbed by this station.
    t.rollback();
    // A held posting gives EmUso, while a held period gives Recusado: here the load had started
    // and was stopped at the wipe.
    EXPECT_EQ(r.desfecho, planilhas::Desfecho::EmUso);
    // The text is compared up to "Detalhe: ", which covers the step that failed and the kind of
    // failure; the detail after it is left unchecked.
    EXPECT_TRUE(r.mensagem.startsWith(L("Atenção, procedimento cancelado! Nada foi gravado.\rLimpeza dos lançamentos da "
                                        "folha\rMotivo: registro em uso em outra estação.\rDetalhe: ")))
        << r.mensagem.toStdString();
    EXPECT_EQ(estado(), antes);
}

}  // namespace
}  // namespace test_PlanilhaMensal
