// The consignment file's cells read by their columns' rules, the events its
// loans are numbered to, and the plan a whole file gives: postings, rejected
// rows with the list's lines, or the refusals that leave everything as it was.
#include <gtest/gtest.h>

#include "exchange/Consignados.h"
#include "platform/text/CsvSheet.h"

namespace test_Consignados {

using namespace consignados;

namespace {

// Decodes the literal as UTF-8, so the accented messages expected below compare as text. A null
// pointer would give a null string, which is why tables that use nullptr for "refused" test it
// before calling this.
QString L(const char* s) { return QString::fromUtf8(s); }

// Bases 10 apart, so each lender's ten events stand alone.
const Bases kBases{{140, 160, 170, 180, 190, 200}};

// Runs one column rule on one cell. An empty `esperado` means the rule must refuse the cell;
// otherwise the reading must be ok and hold that value. The column name and the cell go into each
// failure text, since one table drives many calls from the same line.
template <class T>
void confere(const char* coluna, Leitura<T> (*le)(const QString&), const char* celula, std::optional<T> esperado) {
    const Leitura<T> l = le(L(celula));
    // Tests the outer optional only. With T itself an optional, as for LePrazo, an accepted
    // reading of "no value" still takes this branch and is compared as an empty inner optional.
    if (esperado) {
        EXPECT_TRUE(l.ok()) << coluna << " '" << celula << "': " << l.recusa.toStdString();
        EXPECT_EQ(l.valor, *esperado) << coluna << " '" << celula << "'";
    } else {
        EXPECT_FALSE(l.ok()) << coluna << " '" << celula << "' should be refused";
    }
}

// Expected amounts are written with a decimal point and brought to two places, so the tables can
// state them apart from the notation of the cell under test.
Decimal D(const char* s) { return Decimal::parse(L(s)).rescaled(2); }

}  // namespace

// Codes come out at a fixed width, because they are later joined into keys and compared as text:
// "77" becomes "00000077" and the ten-digit CPF "9876543210" gains a zero to read 098.765.432-10.
// A month keeps its last two digits, so "202" gives "02", and a year is only padded: "19" gives
// "0019", with no century supplied.
TEST(ConsignadosCelulas, TextColumns) {
    const struct {
        const char* coluna;
        Leitura<QString> (*le)(const QString&);
        const char* celula;
        const char* esperado;   // nullptr: refused
    } casos[] = {
        {"A", LeMatricula, "77", "00000077"},       {"A", LeMatricula, "12345678", "12345678"},
        {"A", LeMatricula, "12a", nullptr},         {"A", LeMatricula, "", nullptr},
        // More than 8 digits would land on someone else; zeros on the left name the same employee.
        {"A", LeMatricula, "1234567890", nullptr},  {"A", LeMatricula, "10000000000000000001", nullptr},
        {"A", LeMatricula, "0000000077", "00000077"},
        {"B", LeMes, "2", "02"},                    {"B", LeMes, "202", "02"},
        {"B", LeMes, "x", nullptr},                 {"C", LeAno, "2019", "2019"},
        {"C", LeAno, "19", "0019"},                 {"C", LeAno, "ab", nullptr},
        {"D", LeCredor, "1", "001"},                {"D", LeCredor, "0001", "001"},
        {"D", LeCredor, " 237 ", "237"},            {"D", LeCredor, "999", nullptr},
        {"D", LeCredor, "", nullptr},               {"H", LeCpf, "9876543210", "098.765.432-10"},
        {"H", LeCpf, "123.456.789-01", "123.456.789-01"}, {"H", LeCpf, "123456789012", nullptr},
    };
    // The nullptr test comes before L, so a refused case reaches confere as nullopt and not as an
    // accepted empty string.
    for (const auto& c : casos)
        confere<QString>(c.coluna, c.le, c.celula, c.esperado ? std::optional<QString>(L(c.esperado)) : std::nullopt);
}

TEST(ConsignadosCelulas, InstalmentsAndValues) {
    const struct {
        const char* celula;
        // Two levels: the outer one says whether the cell is accepted, the inner one whether it
        // holds an instalment. The empty cell expects an engaged outer optional around an empty
        // inner one, while "x" and "1,5" expect nullopt, a refusal.
        std::optional<std::optional<int>> esperado;
    } prazos[] = {{"", std::optional<int>()}, {"3", 3}, {"12", 12}, {"x", std::nullopt}, {"1,5", std::nullopt}};
    for (const auto& c : prazos) confere<std::optional<int>>("E/F", LePrazo, c.celula, c.esperado);

    // The two files write amounts differently. In column G the comma is the decimal mark and a dot
    // groups thousands, so "1.234" is 1234.00 and "1,234", with three decimals, is refused. The
    // simple file takes either mark as decimal, so "1234.5" is 1234.50, but refuses a cell holding
    // both.
    const struct {
        const char* coluna;
        Leitura<Decimal> (*le)(const QString&);
        const char* celula;
        const char* esperado;
    } valores[] = {
        {"G", LeValor, "2.345,67", "2345.67"},     {"G", LeValor, "80,50", "80.50"},
        {"G", LeValor, "1.234", "1234.00"},        {"G", LeValor, " 150,00 ", "150.00"},
        {"G", LeValor, "2.345.678,90", nullptr},   {"G", LeValor, "", nullptr},
        {"G", LeValor, "1,234", nullptr},          {"G", LeValor, "abc", nullptr},
        {"E simples", LeValorSimples, "80.75", "80.75"},
        {"E simples", LeValorSimples, "321,40", "321.40"},
        {"E simples", LeValorSimples, "1234.5", "1234.50"},
        {"E simples", LeValorSimples, "2.345,60", nullptr},
        // A deduction below zero would credit the employee.
        {"G", LeValor, "-150,00", nullptr},          {"G", LeValor, "-0,00", "0.00"},
        {"E simples", LeValorSimples, "-150.00", nullptr},
    };
    for (const auto& c : valores)
        confere<Decimal>(c.coluna, c.le, c.celula, c.esperado ? std::optional<Decimal>(D(c.esperado)) : std::nullopt);
    // The wording is compared whole because the plan repeats it after the line and column of the
    // cell, as the messages expected further down show.
    EXPECT_EQ(LeValor(L("2.345.678,90")).recusa, L("valor '2.345.678,90' não é um número."));
    EXPECT_EQ(LeValor(L("-150,00")).recusa, L("valor '-150,00' é negativo."));
    EXPECT_EQ(LeMatricula(L("10000000000000000001")).recusa, L("matrícula '10000000000000000001' tem mais de 8 dígitos."));
    // A refusal quotes a cell of megabytes by its first hundred characters.
    EXPECT_LT(LeValor(QString(1'000'000, u'9') + u'x').recusa.size(), 130);
}

// The count belongs to a run of rows of one matrícula, and the event is the lender's base plus
// that count: base 140 gives 141 then 142, and the first loan of lender 1, base 160, gives 161.
// Changing to b and back to a starts at 141 both times, so numbering depends on the order of the
// rows.
TEST(ConsignadosNumeracao, CountersRestartWhenTheMatriculaChanges) {
    Numeracao n(kBases);
    const QString a = L("00000001"), b = L("00000002");
    EXPECT_EQ(n.Proximo(a, 0), 141);
    EXPECT_EQ(n.Proximo(a, 0), 142);
    EXPECT_EQ(n.Proximo(a, 1), 161);
    EXPECT_EQ(n.Proximo(b, 0), 141);
    EXPECT_EQ(n.Proximo(a, 0), 141);   // a later run of the same employee starts again
    // The call above left the count at 1, so ten more bring it to 11. It is not held at the ten
    // events a lender has, which lets the caller see that a loan has gone past them.
    for (int i = 2; i <= 11; ++i) n.Proximo(a, 0);
    EXPECT_EQ(n.ordem(), 11);
}

namespace {

// Month and year are in the padded form LeMes and LeAno return, and the date is the one the
// postings carry.
const Periodo kPeriodo{L("02"), L("2019"), QDate(2019, 2, 1)};

// A context in which planning can succeed: each of the six lenders has its ten events, base + 1 to
// base + 10, so base 140 gives 141 to 150. No key is occupied. Tests get their own copy and remove
// or add what their case needs.
Contexto contexto() {
    Contexto c;
    for (int i = 0; i < 6; ++i)
        for (int k = 1; k <= 10; ++k)
            c.eventos[QStringLiteral("%1").arg(kBases.base[size_t(i)] + k, 3, 10, QLatin1Char('0'))] =
                Evento{L("D"), L("N"), 0, true};
    // The event of the simple file. Its priority is 3 where the others have 0, so a test can tell
    // that the posting took it from the event.
    c.eventos[L("088")] = Evento{L("D"), L("N"), 3, true};
    return c;
}

// The text ends at its first NUL, as for any C string, so a case with a NUL inside a cell has to
// build its bytes another way.
CsvSheet planilha(const char* texto) { return CsvSheet::parse(QByteArray(texto)); }

const char* const kCabecalho = "MATRICULA;MES;ANO;BANCO;PRAZO;TOTAL;VALOR;CPF\r\n";

// Gives the postings as "matrícula/evento" in plan order, so one comparison checks which loans
// were posted, their numbers and their sequence.
QStringList eventos(const Plano& p) {
    QStringList l;
    for (const Lancamento& x : p.lancamentos) l << x.idservidor + u'/' + x.idevento;
    return l;
}

}  // namespace

TEST(ConsignadosPlano, LoansArePostedRejectedOrKeptOnceByTheirKey) {
    Contexto c = contexto();
    // Keys are the padded matrícula and the event joined by a bar. The row of matrícula 9 will be
    // numbered 141 and so meets this one.
    c.ocupadas.insert(L("00000009|141"));   // a posting of an event not consigned holds the key
    QByteArray texto(kCabecalho);
    texto += "1;02;2019;001;1;10;100,00;111\r\n"
             "1;02;2019;001;2;10;200,00;111\r\n"
             "1;2;2019;104;3;12;1.234,56;111\r\n"
             "2;02;2019;001;;;50;222\r\n"
             "1;02;2019;001;4;10;10,00;111\r\n"     // same employee later: 141 again, taken
             "9;02;2019;001;1;1;5,00;99999999999\r\n";
    // Lender 237 has base 170, so these eleven rows run from 171 to 181. The last number exists in
    // the context as the first event of the lender with base 180; looking the event up would
    // therefore not be enough to stop it.
    for (int i = 0; i < 11; ++i) texto += "3;02;2019;237;1;1;1,00;333\r\n";
    const Plano p = Planeja(CsvSheet::parse(texto), Modelo::Completo, kPeriodo, kBases, c, L("c.csv"));
    ASSERT_TRUE(p.ok()) << p.mensagem.toStdString();
    QStringList esperados{L("00000001/141"), L("00000001/142"), L("00000001/161"), L("00000002/141")};
    for (int k = 1; k <= 10; ++k) esperados << QStringLiteral("00000003/%1").arg(170 + k);
    EXPECT_EQ(eventos(p), esperados);
    EXPECT_EQ(p.lancamentos[2].valor, D("1234.56"));
    EXPECT_EQ(p.lancamentos[2].prazo, 3);
    // An empty instalment cell stays empty in the posting; it does not become 0.
    EXPECT_EQ(p.lancamentos[3].prazo, std::nullopt);
    EXPECT_EQ(p.lancamentos[0].data, QDate(2019, 2, 1));
    EXPECT_EQ(p.lancamentos[0].tipo, L("D"));
    ASSERT_EQ(p.rejeitadas.size(), 3u);
    // Rejected rows are numbered in a list of their own, not by file line. Amount and instalments
    // are padded on the left to line up, and the CPF 111 is filled to eleven digits.
    EXPECT_EQ(p.rejeitadas[0].texto,
              L("001 - Servidor : 00000001 Evento : 141 Vlr :      10,00 Prazo :  4/10 CPF : 000.000.001-11"));
    EXPECT_EQ(p.rejeitadas[1].texto,
              L("002 - Servidor : 00000009 Evento : 141 Vlr :       5,00 Prazo :   1/1 CPF : 999.999.999-99"));
    // The eleventh loan of one lender is not posted under the next lender's first event.
    EXPECT_EQ(p.rejeitadas[2].evento, 181);
    EXPECT_EQ(p.rejeitadas[2].texto.left(44), L("003 - Servidor : 00000003 Evento : 181 Vlr :"));
    // The three rejected keys, 00000001|141, 00000009|141 and 00000003|181, differ, so each is
    // kept.
    for (const Rejeitada& r : p.rejeitadas) EXPECT_TRUE(r.grava);
}

TEST(ConsignadosPlano, ARejectedKeyRepeatingIsListedButKeptOnce) {
    const Plano p = Planeja(planilha("B;MATR;CPF;x;VALOR\r\n;5;1;;10.00\r\n;5;1;;11.00\r\n;5;1;;12.00\r\n"),
                            Modelo::Simples, kPeriodo, kBases, contexto(), L("s.csv"));
    // The heading row is a data row in the simple file, and its value is no number.
    EXPECT_FALSE(p.ok());
    EXPECT_TRUE(p.mensagem.contains(L("Linha 1, coluna B: matrícula 'MATR' não é um número."))) << p.mensagem.toStdString();

    // Without the heading, all three rows ask for 088 for the same employee. The first is posted,
    // the second is rejected and kept, and the third repeats the rejected key, so it is listed
    // with `grava` false.
    const Plano s = Planeja(planilha(";5;1;;10.00\r\n;5;1;;11.00\r\n;5;1;;12.00\r\n"), Modelo::Simples, kPeriodo,
                            kBases, contexto(), L("s.csv"));
    ASSERT_TRUE(s.ok()) << s.mensagem.toStdString();
    EXPECT_EQ(eventos(s), QStringList{L("00000005/088")});
    // The simple file has no instalment column, so the posting holds 0, not an empty value, and
    // the list shows 0/0.
    EXPECT_EQ(s.lancamentos[0].prazo, 0);
    EXPECT_EQ(s.lancamentos[0].prioridade, 3);
    ASSERT_EQ(s.rejeitadas.size(), 2u);
    EXPECT_TRUE(s.rejeitadas[0].grava);
    EXPECT_FALSE(s.rejeitadas[1].grava);
    EXPECT_EQ(s.rejeitadas[1].texto,
              L("002 - Servidor : 00000005 Evento : 088 Vlr :      12,00 Prazo :   0/0 CPF : 000.000.000-01"));
}

TEST(ConsignadosPlano, FilesThatChangeNothing) {
    // The case "events missing" numbers its three loans 141, 142 and 161. Taking out the last two
    // shows that the message gathers every missing event instead of stopping at the first.
    Contexto semEvento = contexto();
    semEvento.eventos.erase(L("142"));
    semEvento.eventos.erase(L("161"));
    Contexto simplesSem = contexto();
    simplesSem.eventos.erase(L("088"));
    Contexto simplesNaoConsignado = contexto();
    simplesNaoConsignado.eventos[L("088")].consignado = false;
    const QString nada088 = L("Atenção, o evento 088 não está cadastrado como consignado; nada foi alterado.");
    // A QByteArray, so that the `+` in the table joins bytes; two plain literals could not be
    // added.
    const QByteArray cab(kCabecalho);
    const struct {
        const char* nome;
        QByteArray texto;
        Modelo modelo;
        Contexto contexto;
        QString mensagem;   // whole message, or its start when `inicio`
        bool inicio;
    } casos[] = {
        {"heading only", cab, Modelo::Completo, contexto(),
         L("Atenção, procedimento cancelado! O arquivo f.csv não tem nenhuma linha de dados; nada foi alterado."), false},
        {"empty simple", "", Modelo::Simples, contexto(),
         L("Atenção, procedimento cancelado! O arquivo f.csv não tem nenhuma linha de dados; nada foi alterado."), false},
        {"month of row 2", cab + "1;03;2019;001;1;1;1,00;1\r\n", Modelo::Completo, contexto(),
         L("Atenção, mês do arquivo não é igual ao mês da folha"), false},
        {"year of row 2", cab + "1;02;2018;001;1;1;1,00;1\r\n", Modelo::Completo, contexto(),
         L("Atenção, ano do arquivo não é igual ao ano da folha"), false},
        {"month not a number", cab + "1;02;2019;001;1;1;1,00;1\r\n1;xx;2019;001;1;1;1,00;1\r\n", Modelo::Completo,
         contexto(), L("Atenção, mês/ano do arquivo não é válido!\rLinha 3, coluna B: mês 'xx' não é um número."), false},
        {"later row of another month", cab + "1;02;2019;001;1;1;1,00;1\r\n2;03;2019;001;1;1;1,00;1\r\n",
         Modelo::Completo, contexto(),
         L("Atenção, procedimento cancelado! O arquivo f.csv tem linhas que não podem ser importadas; nada foi "
           "alterado.\rLinha 3, coluna B/C: linha de 03/2019, a folha é 02/2019."),
         false},
        {"unknown lender and bad value", cab + "1;02;2019;999;1;1;2.345.678,90;1\r\n", Modelo::Completo, contexto(),
         L("Atenção, procedimento cancelado! O arquivo f.csv tem linhas que não podem ser importadas; nada foi "
           "alterado.\rLinha 2, coluna D: banco '999' não é um dos credores (001, 104, 237, 394, 318, 655).\r"
           "Linha 2, coluna G: valor '2.345.678,90' não é um número."),
         false},
        {"events missing", cab + "1;02;2019;001;1;1;1,00;1\r\n1;02;2019;001;1;1;1,00;1\r\n1;02;2019;104;1;1;1,00;1\r\n",
         Modelo::Completo, semEvento,
         L("Atenção, procedimento cancelado! Os eventos 142, 161 não estão cadastrados em Eventos; cadastre-os em "
           "\"Cadastras Eventos dos Consignados\". Nada foi alterado."),
         false},
        {"088 missing", ";1;1;;1.00\r\n", Modelo::Simples, simplesSem, nada088, false},
        {"088 not consigned", ";1;1;;1.00\r\n", Modelo::Simples, simplesNaoConsignado, nada088, false},
        {"instalment and CPF", cab + "1;02;2019;001;x;1;1,00;1234567890123\r\n", Modelo::Completo, contexto(),
         L("Atenção, procedimento cancelado! O arquivo f.csv tem linhas que não podem ser importadas; nada foi "
           "alterado.\rLinha 2, coluna E: prazo 'x' não é um número inteiro.\r"
           "Linha 2, coluna H: CPF '1234567890123' tem mais de 11 dígitos."),
         false},
    };
    // A wrong month or year in the first data row gives a short message about the whole file,
    // whereas the same fault in a later row is listed by its line. Cell faults are gathered, so a
    // row with two of them gives two lines, in column order and separated by a carriage return.
    for (const auto& c : casos) {
        const Plano p = Planeja(CsvSheet::parse(c.texto), c.modelo, kPeriodo, kBases, c.contexto, L("f.csv"));
        EXPECT_FALSE(p.ok()) << c.nome;
        EXPECT_EQ(p.mensagem, c.mensagem) << c.nome;
        EXPECT_TRUE(p.lancamentos.empty()) << c.nome;
    }
}

// A tab, a NUL or a line break in any cell the import reads: the rules drop
// blanks and keep only digits, so the cell is refused by its line and column
// before they can hide it.
TEST(ConsignadosPlano, AControlCharacterInACellIsRefusedByLineAndColumn) {
    const struct {
        const char* nome;
        // The NUL is built from a QChar because L would stop at it and return an empty string,
        // leaving the cell unchanged.
        QString caractere;
    } controles[] = {{"CR LF", L("\r\n")}, {"LF", L("\n")}, {"CR", L("\r")}, {"tab", L("\t")}, {"NUL", QString(QChar(0))}};
    const QStringList completo{L("1"), L("02"), L("2019"), L("001"), L("1"), L("10"), L("100,00"), L("111")};
    const QStringList simples{L(""), L("5"), L("111"), L(""), L("10.00")};
    for (const auto& c : controles) {
        for (const Modelo modelo : {Modelo::Completo, Modelo::Simples}) {
            const QStringList& base = modelo == Modelo::Completo ? completo : simples;
            // Zero-based columns the import reads. The simple file uses B, C and E only, so A and
            // D are left out.
            const QList<int> lidas = modelo == Modelo::Completo ? QList<int>{0, 1, 2, 3, 4, 5, 6, 7} : QList<int>{1, 2, 4};
            for (int coluna : lidas) {
                QStringList celulas = base;
                // Inside the cell, and at its end, where a blank would be trimmed.
                for (const QString& celula : {celulas[coluna].left(1) + c.caractere + celulas[coluna].mid(1),
                                              celulas[coluna] + c.caractere}) {
                    QStringList campos = celulas;
                    // The quotes keep a line break inside the field; unquoted, it would end the
                    // record and the row would fail for another reason.
                    campos[coluna] = u'"' + celula + u'"';
                    QString texto = modelo == Modelo::Completo ? QString::fromLatin1(kCabecalho) : QString();
                    texto += campos.join(u';') + QStringLiteral("\r\n");
                    const QString letra = CsvSheet::columnLetters(coluna + 1);
                    SCOPED_TRACE(std::string(c.nome) + " " + letra.toStdString());
                    // The conversion goes by the string's length, so a NUL inside the cell reaches
                    // the reader.
                    const CsvSheet folha = CsvSheet::parse(texto.toLatin1());
                    const int linha = modelo == Modelo::Completo ? 2 : 1;
                    if (!folha.ok()) {
                        // The reader refuses a NUL itself, naming the same cell.
                        EXPECT_EQ(folha.faultRecord(), linha);
                        EXPECT_EQ(folha.faultColumn(), coluna + 1);
                        continue;
                    }
                    const Plano p = Planeja(folha, modelo, kPeriodo, kBases, contexto(), L("f.csv"));
                    EXPECT_FALSE(p.ok());
                    EXPECT_TRUE(p.lancamentos.empty());
                    // Only the start of the code is compared, so one check serves tab (U+0009),
                    // line feed (U+000A) and carriage return (U+000D).
                    EXPECT_TRUE(p.mensagem.contains(L("Linha %1, coluna %2: o caractere de controle U+00").arg(linha).arg(letra)))
                        << p.mensagem.toStdString();
                }
            }
        }
    }
}

// The refusals of what a cell cannot be, by line and column; a matrícula with
// no employee is still posted (the import does not read the registry).
TEST(ConsignadosPlano, NegativeValuesAndLongMatriculasAreRefused) {
    QByteArray texto(kCabecalho);
    texto += "1;02;2019;001;1;1;-150,00;1\r\n"
             "10000000000000000001;02;2019;001;1;1;1,00;1\r\n";
    const Plano p = Planeja(CsvSheet::parse(texto), Modelo::Completo, kPeriodo, kBases, contexto(), L("f.csv"));
    EXPECT_EQ(p.mensagem, L("Atenção, procedimento cancelado! O arquivo f.csv tem linhas que não podem ser importadas; "
                            "nada foi alterado.\rLinha 2, coluna G: valor '-150,00' é negativo.\r"
                            "Linha 3, coluna A: matrícula '10000000000000000001' tem mais de 8 dígitos."));
    // The same two faults in the simple file, where the amount has a decimal point and lines count
    // from 1 for lack of a heading. Nine digits are already one too many.
    const Plano s = Planeja(planilha(";5;1;;-1.50\r\n;123456789;1;;1.00\r\n"), Modelo::Simples, kPeriodo, kBases,
                            contexto(), L("s.csv"));
    EXPECT_EQ(s.mensagem, L("Atenção, procedimento cancelado! O arquivo s.csv tem linhas que não podem ser importadas; "
                            "nada foi alterado.\rLinha 1, coluna E: valor '-1.50' é negativo.\r"
                            "Linha 2, coluna B: matrícula '123456789' tem mais de 8 dígitos."));
    QByteArray semServidor(kCabecalho);
    // Eight nines is the largest matrícula that fits, so this row also marks the upper limit of
    // what is accepted.
    semServidor += "99999999;02;2019;001;1;1;1,00;1\r\n";
    const Plano n = Planeja(CsvSheet::parse(semServidor), Modelo::Completo, kPeriodo, kBases, contexto(), L("f.csv"));
    ASSERT_TRUE(n.ok()) << n.mensagem.toStdString();
    EXPECT_EQ(eventos(n), QStringList{L("99999999/141")});
}

}  // namespace test_Consignados
