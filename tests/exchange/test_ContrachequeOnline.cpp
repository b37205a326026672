// The online payslip scripts: the running sums and the margin of each row,
// the values and their literals, the unit's and the period's checks, the
// three selections on the report fixture with the rows
// ContrachequeOnlineFixture.h adds, the scripts read back by a reader of
// their own, and the list reports' text.
#include <gtest/gtest.h>

#include "core/Ext.h"
#include "exchange/ContrachequeOnline.h"
#include "exchange/ContrachequeOnlineFixture.h"
#include "exchange/RelatorioContracheques.h"
#include "platform/report/Document.h"
#include "support/Controles.h"
#include "support/SqlTuples.h"
#include "support/fixtures/SuiteRelatorios.h"

namespace test_ContrachequeOnline {
namespace {

using namespace contrachequeonline;

// The lines of a script, without the CR LF that ends each.
QStringList LinhasDoScript(const QByteArray& bytes) {
    // A script whose last line ends in CR LF splits into one empty piece too many, and only that
    // one is removed, so a blank line elsewhere still reaches the tests. Latin-1 decoding turns
    // each byte into one character, so the length of a line here is also its length in bytes.
    QStringList l = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.back().isEmpty()) l.removeLast();
    return l;
}

QString L(const char* s) { return QString::fromUtf8(s); }
Decimal D(const char* s) { return Decimal::parse(QString::fromLatin1(s)); }

// Builds one entry of a payslip. The result is filled by position, so the flags land as consigned,
// consignable and deducts-from-base, an order unlike that of the letters. The search is case
// sensitive: "V", "d" and "c" count only as written, and "dc" sets two flags at once.
Lancamento lanc(const char* tipo, const char* valor, const char* flags = "", const char* id = "100") {
    // flags: any of "V" (CONSIGNAVEL), "d" (DEDUZCONSIG), "c" (CONSIGNADO).
    const QString f = QString::fromLatin1(flags);
    const auto sn = [&](char c) { return f.contains(QLatin1Char(c)) ? QStringLiteral("S") : QStringLiteral("N"); };
    return {QLatin1String(id), QStringLiteral("EVENTO"), QStringLiteral("S"), QString(), QLatin1String(tipo),
            sn('c'), sn('V'), sn('d'), D(valor)};
}

// Cuts the unit out of a fixed-width entry: the code in the first 4 characters, a 2-character
// number at 7, the 18 characters of the CNPJ at 12 and the name from 33 to the end. An entry with
// other widths would fill the wrong fields without an error. The hosted variant holds the number
// with "00" in front.
Selecao selecao(Variante v, const QString& entrada, const char* mes = "05") {
    Selecao s;
    s.variante = v;
    s.mes = QLatin1String(mes);
    s.ano = QStringLiteral("2019");
    const QString tipo = entrada.mid(7, 2);
    s.unidade = {v == Variante::Hospedado ? QStringLiteral("00") + tipo : tipo, entrada.mid(33), entrada.mid(0, 4),
                 entrada.mid(12, 18)};
    return s;
}

// The hosted script joins street, district, postal code, city, state and telephone into a single
// value, so a change here must be matched in the expected list of the 37 values.
Orgao orgao() {
    return {L("PREFEITURA MUNICIPAL DE EXEMPLO"), L("RUA DA MATRIZ, 10"), L("CENTRO"), L("77000-000"), L("PALMAS"),
            L("TO"), L("(63) 3333-0000"), L("12.345.678/0001-90")};
}

// ------------------------------------------------------------------ pure

TEST(ContrachequeOnlineLinhas, RunningSumsAndTheConsignableMargin) {
    // The margin is 30 % of the base less what is already consigned, and does not go below 0. With
    // 1.000,00 and 250,00 consigned it is 300,00 - 250,00 = 50,00; with 400,00 consigned it stays
    // at 0,00. A plain deduction lowers the base first: (2.000,00 - 500,00) x 30 % = 450,00.
    struct Caso {
        const char* nome;
        std::vector<Lancamento> l;
        const char *proventos, *descontos, *liquido, *margem;
    } casos[] = {
        {"base 1.000,00, consigned 250,00", {lanc("C", "1000.00", "V"), lanc("D", "250.00", "dc", "150")}, "1000.00", "250.00", "750.00", "50.00"},
        {"base 1.000,00, consigned 300,00", {lanc("C", "1000.00", "V"), lanc("D", "300.00", "dc", "150")}, "1000.00", "300.00", "700.00", "0.00"},
        {"base 1.000,00, consigned 400,00", {lanc("C", "1000.00", "V"), lanc("D", "400.00", "dc", "150")}, "1000.00", "400.00", "600.00", "0.00"},
        {"base 2.000,00, consigned 450,00", {lanc("C", "2000.00", "V"), lanc("D", "450.00", "dc", "150")}, "2000.00", "450.00", "1550.00", "150.00"},
        {"base 2.000,00, consigned 600,00", {lanc("C", "2000.00", "V"), lanc("D", "600.00", "dc", "150")}, "2000.00", "600.00", "1400.00", "0.00"},
        {"base 2.000,00, consigned 700,00", {lanc("C", "2000.00", "V"), lanc("D", "700.00", "dc", "150")}, "2000.00", "700.00", "1300.00", "0.00"},
        // A deduction that is not consigned lowers the base, whatever its type.
        {"base lowered by a deduction", {lanc("C", "2000.00", "V"), lanc("D", "500.00", "d", "998")}, "2000.00", "500.00", "1500.00", "450.00"},
        {"base not above 0", {lanc("C", "100.00", "V"), lanc("D", "300.00", "d", "998")}, "100.00", "300.00", "-200.00", "0.00"},
        {"no consignable event", {lanc("C", "100.00")}, "100.00", "0.00", "100.00", "0.00"},
        // 30 % of 0,05 is 0,015: half away from zero to cents.
        {"margin rounded to cents", {lanc("C", "0.05", "V")}, "0.05", "0.00", "0.05", "0.02"},
        {"a negative net", {lanc("C", "10.00"), lanc("D", "22.50", "", "200")}, "10.00", "22.50", "-12.50", "0.00"},
        {"a type neither C nor D", {lanc("C", "10.00"), lanc("X", "5.00", "", "300")}, "10.00", "0.00", "10.00", "0.00"},
    };
    for (const Caso& c : casos) {
        const std::vector<Linha> v = Linhas(c.l);
        // The size is asserted because back() of an empty vector is undefined. The last row is
        // enough for the totals, since it holds the sums of the whole payslip.
        ASSERT_EQ(v.size(), c.l.size()) << c.nome;
        const Linha& u = v.back();
        // Items count from 1, so the last one equals the number of rows.
        EXPECT_EQ(u.item, int(v.size())) << c.nome;
        EXPECT_EQ(sqlscript::amount(u.totalProventos), QLatin1String(c.proventos)) << c.nome;
        EXPECT_EQ(sqlscript::amount(u.totalDescontos), QLatin1String(c.descontos)) << c.nome;
        EXPECT_EQ(sqlscript::amount(u.liquido), QLatin1String(c.liquido)) << c.nome;
        EXPECT_EQ(sqlscript::amount(u.margem), QLatin1String(c.margem)) << c.nome;
    }
    // Each row carries the sums so far and only its own amount on its side.
    const std::vector<Linha> v = Linhas({lanc("C", "1000.00", "V"), lanc("D", "250.00", "dc", "150"), lanc("C", "10.00")});
    // The first row knows nothing of the loan that follows it: 30 % of 1.000,00 is still whole
    // here.
    EXPECT_EQ(sqlscript::amount(v[0].margem), "300.00");
    EXPECT_EQ(sqlscript::amount(v[1].proventos), "0.00");
    EXPECT_EQ(sqlscript::amount(v[1].descontos), "250.00");
    EXPECT_EQ(sqlscript::amount(v[1].liquido), "750.00");
    EXPECT_EQ(sqlscript::amount(v[2].proventos), "10.00");
    // 1.000,00 - 250,00 + 10,00: the net goes on from the row before.
    EXPECT_EQ(sqlscript::amount(v[2].liquido), "760.00");
}

// Each unit has one field more than the one before, so each message shows which missing field is
// reported first. An empty message means the unit is accepted.
TEST(ContrachequeOnlineChecks, UnitInThePartsOrderAndThePeriodOfTheList) {
    struct U {
        Unidade u;
        const char* msg;
    } unidades[] = {
        {{"", "", "", ""}, "Atenção, selecione Unidade Autônoma"},
        {{"01", "", "", ""}, "Atenção, procedimento cancelado! Unidade Autônoma sem Descriçao"},
        {{"01", "A", "", ""}, "Atenção, procedimento cancelado! Unidade Autônoma sem Código UA"},
        {{"01", "A", "0001", ""}, "Atenção, procedimento cancelado! Unidade Autônoma sem CNPJ"},
        {{"01", "A", "0001", "12.345.678/0001-90"}, ""},
    };
    for (const U& c : unidades) EXPECT_EQ(ConfereUnidade(c.u), L(c.msg)) << c.msg;

    // Month 13 is a valid period, while 00 and 31 are not. The refused texts hold the form to two
    // digits, a slash and four digits, without even a trailing blank.
    for (const char* bom : {"05/2019", "13/2019", "01/1999"}) {
        const auto p = CompetenciaDoCombo(QLatin1String(bom));
        // Asserted because the next line dereferences the optional; the period must give back the
        // text it was read from.
        ASSERT_TRUE(p) << bom;
        EXPECT_EQ(p->comBarra(), QLatin1String(bom));
    }
    for (const char* mau : {"", "1x/2019", "5/2019", "05/19", "05-2019", "05/2019 ", "00/2019", "31/2019", "05/20a9"})
        EXPECT_FALSE(CompetenciaDoCombo(QLatin1String(mau))) << mau;
}

// The file name is made of the period without its slash and the unit's name, from which blanks and
// accented letters are dropped and not replaced: "Câmara Municipal" becomes "CmaraMunicipal". The
// hosted variant writes to a folder of its own.
TEST(ContrachequeOnlineChecks, FileNamesDeleteLinesAndHeads) {
    Selecao s = selecao(Variante::Geral, test_contracheque::kUnidadeB);
    EXPECT_TRUE(NomeArquivo(L("/p"), s).endsWith(L("/ContrachequeOnLine/script_052019_FundodePrevidncia.sql")));
    s.unidade.nome = L("Câmara Municipal");
    EXPECT_TRUE(NomeArquivo(L("/p"), s).endsWith(L("/script_052019_CmaraMunicipal.sql")));
    s.variante = Variante::Hospedado;
    EXPECT_TRUE(NomeArquivo(L("/p"), s).endsWith(L("/HoleritesOrvelaOnLine/script_052019_CmaraMunicipal.sql")));

    EXPECT_EQ(LinhaApaga(selecao(Variante::Geral, test_contracheque::kUnidadeA, "13")),
              "DELETE FROM retornos WHERE mes = 13 AND ano = 2019;");
    EXPECT_EQ(LinhaApaga(selecao(Variante::Centros, test_contracheque::kUnidadeA)),
              "DELETE FROM retornos WHERE mes = 05 AND ano = 2019;");
    // The hosted delete is limited to one unit, where the other two clear the whole period. The 25
    // characters compared are the CNPJ (18), " - " (3) and the unit's code (4); the tuples must
    // begin their i_cnpj with the same text, or a second import would leave the earlier rows in
    // place.
    EXPECT_EQ(LinhaApaga(selecao(Variante::Hospedado, test_contracheque::kUnidadeA)),
              "DELETE FROM retornos WHERE mes = 05 AND ano = 2019 AND substring(i_cnpj,1,25) = '12.345.678/0001-90 - 0001';");

    struct H {
        Variante v;
        qsizetype tamanho;
        const char* ultima;
    } heads[] = {{Variante::Geral, 1019, "m_consignavel) VALUES "}, {Variante::Hospedado, 1438, "obs) VALUES "}};
    for (const H& h : heads) {
        const QString head = sqlscript::headLine(Cabeca(h.v));
        const QStringList& c = Colunas(h.v);
        // Every column but the last takes 39 characters with its comma and padding, and ") VALUES
        // " adds 9. For the 26 columns: 22 + 25 x 39 + 13 + 9 = 1019; for the 37: 22 + 36 x 39 + 3
        // + 9 = 1438.
        EXPECT_EQ(head.size(), QStringLiteral("INSERT INTO retornos (").size() + (c.size() - 1) * 39 + c.back().size() + 9);
        EXPECT_EQ(head.size(), h.tamanho);
        // "cpf," and 35 blanks make up the 39 characters of one column.
        EXPECT_TRUE(head.startsWith(L("INSERT INTO retornos (cpf,") + QString(35, u' ') + L("ano,")));
        EXPECT_TRUE(head.endsWith(QLatin1String(h.ultima)));
    }
}

// One employee with most fields empty goes through both shapes. Accents become plain letters and
// the quote is doubled; a missing admission date still gives "//" and a missing account "-", as
// their separators are written regardless. Year, month, item and amounts carry no quotes.
TEST(ContrachequeOnlineValores, LiteralsOfOneRowOfEachShape) {
    Servidor s;
    s.idservidor = L("00000009");
    s.nome = L("JOÃO D'ÁVILA");
    s.cpf = L("123.456.789-09");
    s.agencia = L("1234");
    s.agenciaDigito = L("5");
    s.centro = L("SAÚDE");
    s.lancamentos = {lanc("C", "0.00", "V"), lanc("D", "12.50", "", "998")};
    const std::vector<Linha> l = Linhas(s.lancamentos);
    QString t;
    ASSERT_TRUE(sqlscript::tuple(Cabeca(Variante::Geral), Valores26(s, l[1], L("05"), L("2019")), s.idservidor, t, nullptr));
    EXPECT_EQ(t, L("( '123.456.789-09'  , 2019  , 05  , 2  , '00000009'  , ''  , ''  , 'JOAO D''AVILA'  , ''  , ''  , "
                   "'//'  , ''  , 'SAUDE'  , ''  , '1234-5'  , '-'  , '998'  , 'EVENTO'  , 'S'  , ''  , "
                   "0.00  , 12.50  , 0.00  , 12.50  , -12.50  , 0.00  )"));

    Selecao sel = selecao(Variante::Hospedado, test_contracheque::kUnidadeA);
    // Both settings are tried on the same row, so that the cost centre is shown to be the single
    // value the option empties.
    for (bool tira : {false, true}) {
        ASSERT_TRUE(sqlscript::tuple(Cabeca(Variante::Hospedado), Valores37(s, l[1], 2, sel, orgao(), tira), s.idservidor,
                                     t, nullptr));
        // The tuple comes without its closing mark, while the reader takes a line as it stands in
        // a script, so the ";" is added here.
        const auto v = testsupport::tupleValues(t + QLatin1Char(';'), true);
        ASSERT_TRUE(v);
        ASSERT_EQ(v->size(), 37);
        // In this shape the margin comes before the net, the reverse of the 26 values. The 2
        // passed to Valores37 is the next to last value, the employee's number of rows.
        const QStringList esperado{
            "123.456.789-09", "2019", "05", "12.345.678/0001-90", "0001", "2", "00000009",
            "12.345.678/0001-90 - 0001 - UNIDADE A", "", "123.456.789-09", "", "", "JOAO D'AVILA", "", "", "//", "",
            tira ? "" : "SAUDE", "", "1234-5", "-", "998", "EVENTO", "S", "", "0.00", "12.50", "0.00", "12.50", "0.00",
            "-12.50", "( " + ValorPorExtenso(D("-12.50")) + " )", "PREFEITURA MUNICIPAL DE EXEMPLO",
            "RUA DA MATRIZ, 10 Bairro: CENTRO CEP: 77000-000 PALMAS-TO  Fone: (63) 3333-0000",
            "CNPJ : 12.345.678/0001-90", "2", "OBS"};
        EXPECT_EQ(*v, esperado) << tira;
    }
    // The net in words of a net of 0 is the routine's placeholder.
    EXPECT_TRUE(ValorPorExtenso(D("0.00")).startsWith(L("X X")));
}

TEST(ContrachequeOnlineScript, RefusalsAndNothingToPublish) {
    Selecao sel = selecao(Variante::Geral, test_contracheque::kUnidadeA);
    Servidor s;
    s.idservidor = L("00000002");
    s.nome = L("BRUNO ÅS");
    // The employee has no entries, so no tuple is made and the unusable letter in the name does
    // not come up: the refusal is that of an empty selection.
    EXPECT_EQ(Monta(sel, {s}).recusa, L("Atenção, nenhum contracheque a publicar em 05/2019 nesta unidade; "
                                        "nenhum arquivo gravado."));
    // With one entry the name has to be written. Å has no replacement, unlike the Ã and Á of the
    // earlier test, so the refusal names the field, the employee and the character.
    s.lancamentos = {lanc("C", "1.00")};
    const Script r = Monta(sel, {s});
    EXPECT_EQ(r.recusa, L("Atenção, procedimento cancelado! O campo servidor do servidor 00000002 contém “Å” (U+00C5); "
                          "corrija o cadastro."));
    // A refused script carries no bytes, so there is no half-made text a caller could save.
    EXPECT_TRUE(r.bytes.isEmpty());
    // A line break or a tab is made a blank, as the scripts do; any other
    // control character refuses the script by its code.
    for (const testsupport::Controle& k : testsupport::Controles()) {
        s.nome = k.entre(L("BRUNO"), L("LIMA"));
        const Script c = Monta(sel, {s});
        if (k.c == QLatin1Char('\r') || k.c == QLatin1Char('\n') || k.c == QLatin1Char('\t')) {
            ASSERT_TRUE(c.recusa.isEmpty()) << k.nome << ": " << c.recusa.toStdString();
            EXPECT_TRUE(c.bytes.contains("'BRUNO LIMA'")) << k.nome;
            continue;
        }
        EXPECT_TRUE(c.bytes.isEmpty()) << k.nome;
        // mid(7) cuts as many characters as "contém " has, since the sentence already brings its
        // own. The text is decoded before the cut because "é" is two bytes in UTF-8.
        EXPECT_EQ(c.recusa.toStdString(), L("Atenção, procedimento cancelado! O campo servidor do servidor 00000002 contém %1; "
                                            "corrija o cadastro.")
                                              .arg(L(k.motivo).mid(7))
                                              .toStdString());
    }
}

// The names are padded so that the script must outgrow one statement: 300 letters in 3000 tuples
// are 900.000 bytes by themselves, and the other values take it over the limit.
TEST(ContrachequeOnlineScript, ALargeUnitIsSplitIntoStatementsUnderTheLimit) {
    Selecao sel = selecao(Variante::Geral, test_contracheque::kUnidadeA);
    std::vector<Servidor> v(1500);
    for (int i = 0; i < int(v.size()); ++i) {
        v[size_t(i)].idservidor = QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'));
        v[size_t(i)].nome = QStringLiteral("SERVIDOR %1 ").arg(i) + QString(300, u'N');
        v[size_t(i)].lancamentos = {lanc("C", "1000.00", "V"), lanc("D", "100.00", "dc", "150")};
    }
    int avisos = 0;
    // The callback overwrites avisos each time, so what remains is the last count reported: 1500
    // employees, not 3000 tuples.
    const Script r = Monta(sel, v, {}, false, [&](int feitos) { avisos = feitos; });
    ASSERT_TRUE(r) << r.recusa.toStdString();
    EXPECT_EQ(avisos, 1500);
    EXPECT_EQ(r.tuplas, 3000);
    // Without this the script could fit in one statement and the checks on the split would show
    // nothing.
    ASSERT_GT(r.bytes.size(), sqlscript::kStatementLimit);
    const QStringList linhas = LinhasDoScript(r.bytes);
    EXPECT_EQ(linhas.front(), "DELETE FROM retornos WHERE mes = 05 AND ano = 2019;");
    // Statement by statement: one head, tuples ending "," but the last ";", under 1 MiB.
    int heads = 0, tuplas = 0;
    // Bytes of the statement being read, or 0 between statements. A head sets it, each tuple adds
    // to it and a ";" returns it to 0, so a head met at any other value stands inside an
    // unfinished statement.
    qsizetype instrucao = 0;
    for (int i = 1; i < linhas.size(); ++i) {
        const QString& x = linhas[i];
        if (x.startsWith(QLatin1String("INSERT INTO retornos ("))) {
            ++heads;
            EXPECT_EQ(instrucao, 0) << "a head inside a statement, line " << i;
            // The 2 is the CR LF that LinhasDoScript took off; it counts towards the limit too.
            instrucao = x.size() + 2;
            continue;
        }
        instrucao += x.size() + 2;
        EXPECT_LE(instrucao, sqlscript::kStatementLimit);
        // Whether or not the server treats the backslash as an escape, each tuple must read as 26
        // values.
        for (bool barra : {true, false}) {
            const auto valores = testsupport::tupleValues(x, barra);
            ASSERT_TRUE(valores) << i;
            EXPECT_EQ(valores->size(), 26);
        }
        ++tuplas;
        // The end of the list is tested first, so the line after the last one is not looked up.
        const bool ultimaDaInstrucao = i + 1 == linhas.size() || linhas[i + 1].startsWith(QLatin1String("INSERT"));
        EXPECT_EQ(x.endsWith(QLatin1Char(';')), ultimaDaInstrucao) << i;
        if (x.endsWith(QLatin1Char(';'))) instrucao = 0;
    }
    EXPECT_GE(heads, 2);
    EXPECT_EQ(tuplas, 3000);
}

// ------------------------------------------------------------------ database

class ContrachequeOnlineBanco : public fixtures::SuiteRelatorios<ContrachequeOnlineBanco> {
protected:
    // The base class opens the database before the rows are added to it. This runs once for the
    // suite, so a test that changes a table has to put it back for the next.
    static void SetUpTestSuite() {
        fixtures::SuiteRelatorios<ContrachequeOnlineBanco>::SetUpTestSuite();
        test_contracheque::PreencheContracheques(conn());
    }
    // Each employee as "id/number of entries", in the order read, so one comparison covers the
    // selection, the sorting and the row counts.
    static QStringList ids(const std::vector<Servidor>& v) {
        QStringList out;
        for (const Servidor& s : v) out << s.idservidor + QLatin1Char('/') + QString::number(s.lancamentos.size());
        return out;
    }
    static QList<QStringList> tuplas(const QByteArray& bytes, int colunas) {
        QList<QStringList> out;
        const QStringList l = LinhasDoScript(bytes);
        for (int i = 2; i < l.size(); ++i) {
            // A server without backslash escapes finds the same values in the tuple.
            const auto sem = testsupport::tupleValues(l[i], false);
            EXPECT_TRUE(sem && sem->size() == colunas) << l[i].toStdString();
            const auto v = testsupport::tupleValues(l[i], true);
            EXPECT_TRUE(v) << l[i].toStdString();
            if (!v) continue;
            EXPECT_EQ(v->size(), colunas) << l[i].toStdString();
            EXPECT_EQ(l[i].endsWith(QLatin1Char(';')), i + 1 == l.size());
            out << *v;
        }
        return out;
    }
};

TEST_F(ContrachequeOnlineBanco, EachVariantSelectsItsEmployeesAndRows) {
    using test_contracheque::kUnidadeA;
    using test_contracheque::kUnidadeB;
    // By name; the employee without rows stays for the list; not ATIVO, no
    // HOLERITE and another unit's centre are left out.
    EXPECT_EQ(ids(Le(conn(), selecao(Variante::Geral, kUnidadeA))),
              (QStringList{"00000001/4", "00000002/3", "00000007/0"}));
    EXPECT_EQ(ids(Le(conn(), selecao(Variante::Geral, kUnidadeB))), (QStringList{"00000004/2", "00000005/1"}));
    EXPECT_TRUE(Le(conn(), selecao(Variante::Geral, test_contracheque::kUnidadeC)).empty());
    // Hosted: by IDSERVIDOR, N_SALDO rows only, only employees holding one.
    const std::vector<Servidor> h = Le(conn(), selecao(Variante::Hospedado, kUnidadeA));
    EXPECT_EQ(ids(h), (QStringList{"00000001/2", "00000002/1"}));
    EXPECT_EQ(sqlscript::amount(h[0].lancamentos[1].valor), "3000.00");   // INSS: N_SALDO, not N_VALOR

    struct C {
        // The seven slots for cost centres. "0000" is an empty slot; a centre named twice does not
        // repeat its employees, and seven empty slots select nobody instead of the whole unit.
        std::array<const char*, 7> vagas;
        QStringList esperado;
    } casos[] = {
        {{"0002", "0000", "0000", "0000", "0000", "0000", "0000"}, {"00000002/3", "00000007/0"}},
        {{"0000", "0000", "0000", "0000", "0000", "0000", "0001"}, {"00000001/4"}},
        {{"0001", "0002", "0001", "0000", "0000", "0000", "0002"}, {"00000001/4", "00000002/3", "00000007/0"}},
        {{"0000", "0000", "0000", "0000", "0000", "0000", "0000"}, {}},
        {{"0003", "0000", "0000", "0000", "0000", "0000", "0000"}, {}},   // a centre of unit B
    };
    for (const C& c : casos) {
        Selecao s = selecao(Variante::Centros, kUnidadeA);
        for (int i = 0; i < 7; ++i) s.centros[size_t(i)] = QLatin1String(c.vagas[size_t(i)]);
        EXPECT_EQ(ids(Le(conn(), s)), c.esperado) << c.vagas[0] << c.vagas[1];
    }
}

// The 7 tuples are the 4 of the first employee and the 3 of the second; the third has no entries
// and leaves no trace in the script.
TEST_F(ContrachequeOnlineBanco, WholeUnitScriptRowsAndTotals) {
    const Selecao sel = selecao(Variante::Geral, test_contracheque::kUnidadeA);
    const Script r = Monta(sel, Le(conn(), sel));
    ASSERT_TRUE(r) << r.recusa.toStdString();
    const QStringList l = LinhasDoScript(r.bytes);
    EXPECT_EQ(l[0], "DELETE FROM retornos WHERE mes = 05 AND ano = 2019;");
    EXPECT_EQ(l[1], sqlscript::headLine(Cabeca(Variante::Geral)));
    const QList<QStringList> t = tuplas(r.bytes, 26);
    ASSERT_EQ(t.size(), 7);
    EXPECT_EQ(r.tuplas, 7);
    // ANA: 3.000,00 of consignable salary; the consigned loan; INSS and IRRF lower the base.
    const QStringList ana = t[3];
    // The fourth row is this employee's last, so it holds the final sums. The date is written year
    // first, unlike the list report, which prints 01/02/2015.
    EXPECT_EQ(ana.mid(0, 11), (QStringList{"123.456.789-09", "2019", "05", "4", "00000001", "12345", "123.45678.90-1",
                                           "ANA SOUZA", "AUXILIAR", "SEDE", "2015/02/01"}));
    EXPECT_EQ(ana.mid(12, 5), (QStringList{"ADMINISTRACAO", "BANCO DO BRASIL", "1234-5", "000012345678-9", "999"}));
    EXPECT_EQ(ana.mid(20), (QStringList{"0.00", "75.00", "3000.00", "555.00", "2445.00", "628.50"}));
    QStringList margens;
    for (int i = 0; i < 4; ++i) margens << t[i][25];
    // 30 % of 3.000,00 is 900,00, and the loan of 150,00 leaves 750,00. A deduction of 330,00 then
    // lowers the base to 2.670,00: 801,00 - 150,00 = 651,00. The last, of 75,00, lowers it to
    // 2.595,00: 778,50 - 150,00 = 628,50.
    EXPECT_EQ(margens, (QStringList{"900.00", "750.00", "651.00", "628.50"}));
    // BRUNO: no admission date; the last tuple of the file.
    EXPECT_EQ(t[4][7], "BRUNO LIMA");
    EXPECT_EQ(t[4][10], "//");
    EXPECT_EQ(t[6].mid(20), (QStringList{"0.00", "160.00", "2050.00", "160.00", "1890.00", "552.00"}));
}

TEST_F(ContrachequeOnlineBanco, TypedQuotesBackslashesAndBreaksStayInsideTheirValue) {
    for (Variante v : {Variante::Geral, Variante::Hospedado}) {
        const Selecao sel = selecao(v, test_contracheque::kUnidadeB);
        const Script r = Monta(sel, Le(conn(), sel));
        ASSERT_TRUE(r) << r.recusa.toStdString();
        // The column is found by its name because it stands at a different place in each of the
        // two shapes.
        const int servidor = int(Colunas(v).indexOf(QStringLiteral("servidor")));
        const QList<QStringList> t = tuplas(r.bytes, int(Colunas(v).size()));
        ASSERT_EQ(t.size(), 3);
        EXPECT_EQ(t[0][servidor], test_contracheque::kNomeDificilGravado);
        // The name must come back exactly as typed: had a quote in it closed the value early, the
        // tuple would not read as the expected number of values.
        EXPECT_EQ(t[2][servidor], test_contracheque::kInjecao);
        // Read without backslash escapes the backslash comes back doubled, inside its value.
        const auto sem = testsupport::tupleValues(LinhasDoScript(r.bytes)[2], false);
        ASSERT_TRUE(sem);
        EXPECT_EQ((*sem)[servidor], QString(test_contracheque::kNomeDificilGravado).replace(QStringLiteral("\\"), QStringLiteral("\\\\")));
    }
}

TEST_F(ContrachequeOnlineBanco, HostedScriptCarriesTheUnitAndTheOptions) {
    const Selecao sel = selecao(Variante::Hospedado, test_contracheque::kUnidadeA);
    EXPECT_FALSE(TiraCentroDeCusto(conn()));   // the schema's row: "N"
    const Script r = Monta(sel, Le(conn(), sel), orgao(), false);
    ASSERT_TRUE(r) << r.recusa.toStdString();
    EXPECT_EQ(LinhasDoScript(r.bytes)[0],
              "DELETE FROM retornos WHERE mes = 05 AND ano = 2019 AND substring(i_cnpj,1,25) = '12.345.678/0001-90 - 0001';");
    const QList<QStringList> t = tuplas(r.bytes, 37);
    ASSERT_EQ(t.size(), 3);
    QStringList resumo;
    for (const QStringList& v : t)
        resumo << (QStringList{v[6], v[5], v[35], v[7].left(25), v[17], v[29], v[30]}).join(u'|');
    // Rows of the first employee: 3.000,00 earned gives a margin of 900,00, then a deduction of
    // 3.000,00 brings both base and net to 0. The second has only a deduction, so the net is
    // negative and the margin stays at 0.
    EXPECT_EQ(resumo, (QStringList{"00000001|1|2|12.345.678/0001-90 - 0001|ADMINISTRACAO|900.00|3000.00",
                                   "00000001|2|2|12.345.678/0001-90 - 0001|ADMINISTRACAO|0.00|0.00",
                                   "00000002|1|1|12.345.678/0001-90 - 0001|EDUCACAO|0.00|-2000.00"}));
    EXPECT_EQ(t[1][31], "( " + ValorPorExtenso(D("0.00")) + " )");
    EXPECT_EQ(t[0][31], "( " + ValorPorExtenso(D("3000.00")) + " )");

    // "S" leaves the cost centre out; no row reads as "N".
    conn().execute(L("UPDATE OPCOES SET TIRACCUSTO = 'S'"));
    EXPECT_TRUE(TiraCentroDeCusto(conn()));
    conn().execute(L("DELETE FROM OPCOES"));
    EXPECT_FALSE(TiraCentroDeCusto(conn()));
    // The row goes back to "N" for the tests that follow. The script below still leaves the centre
    // out, because Monta goes by the flag it is given; the caller has to read the option and pass
    // it.
    conn().execute(L("INSERT INTO OPCOES (TIRACCUSTO) VALUES ('N')"));
    const QList<QStringList> sem = tuplas(Monta(sel, Le(conn(), sel), orgao(), true).bytes, 37);
    ASSERT_EQ(sem.size(), 3);
    for (const QStringList& v : sem) EXPECT_EQ(v[17], "");
}

TEST_F(ContrachequeOnlineBanco, ListReportsListTheScriptsSelection) {
    // Reads the selection with the same Le the scripts use and hands it to the report. The slots
    // matter to the Centros variant alone, so the others keep the seven empty ones.
    const auto gera = [](Variante v, std::array<const char*, 7> vagas = {"0000", "0000", "0000", "0000", "0000", "0000", "0000"}) {
        Selecao s = selecao(v, test_contracheque::kUnidadeA);
        for (int i = 0; i < 7; ++i) s.centros[size_t(i)] = QLatin1String(vagas[size_t(i)]);
        return GeraRelatorio(conn(), fixtures::ContextoRelatorios(), s, Le(conn(), s), L("Relatório dos Contracheques "));
    };
    const report::Document d = gera(Variante::Geral);
    EXPECT_EQ(d.setup.orientation, report::Orientation::Landscape);
    const QStringList linhas = report::dumpLines(d);
    const QString todo = linhas.join(u'\n');
    EXPECT_TRUE(todo.contains(L("Titulo=\"Relatório dos Contracheques \""))) << todo.toStdString();
    EXPECT_TRUE(todo.contains(L("Exercicio=\"Exercício : 05/2019\"")));
    EXPECT_TRUE(todo.contains(L("QRSysData1=\"05/06/2019\""))) << todo.toStdString();
    EXPECT_TRUE(todo.contains(L("QRSysData2=\"10:30:00\"")));
    EXPECT_TRUE(todo.contains(L("QRSysData3=\"Pág.  1\"")));
    EXPECT_TRUE(todo.contains(L("[imagem]")));
    EXPECT_TRUE(todo.contains(L("ColumnHeaderBand1#1 bg=#C0C0C0 | QRLabel1=\"Servidor\" | QRLabel2=\"Matrícula\" | "
                                "QRLabel3=\"Cargo\" | QRLabel4=\"Mês\" | QRLabel5=\"CPF\" | QRLabel6=\"Dt.Admissão\" | "
                                "QRLabel7=\"Vínculo\" | QRLabel8=\"Ano\"")))
        << todo.toStdString();
    const QStringList detalhes = linhas.filter(L("DetailBand1"));
    // One line per employee, not per entry, and the one without entries is listed as well. The
    // background alternates from grey, so the third line is grey again.
    ASSERT_EQ(detalhes.size(), 3) << todo.toStdString();
    EXPECT_TRUE(detalhes[0].contains(L("bg=#C0C0C0 | SERVIDOR=\"ANA SOUZA\" | IDSERVIDOR=\"00000001\" | CARGO=\"AUXILIAR\" | "
                                       "MES=\"05\" | CPF=\"123.456.789-09\" | D_ADMISSAO=\"01/02/2015\"")))
        << detalhes[0].toStdString();
    EXPECT_TRUE(detalhes[1].contains(L("bg=#FFFFFF | SERVIDOR=\"BRUNO LIMA\"")));
    EXPECT_TRUE(detalhes[1].contains(L("D_ADMISSAO=\"\"")));
    EXPECT_TRUE(detalhes[2].contains(L("bg=#C0C0C0 | SERVIDOR=\"FABIO SEM LANCAMENTO\"")));
    EXPECT_TRUE(todo.contains(L("Registros=\"Total de Registros : 003\"")));

    const report::Document c = gera(Variante::Centros, {"0002", "0000", "0000", "0000", "0000", "0000", "0000"});
    EXPECT_EQ(report::dumpLines(c).filter(L("DetailBand1")).size(), 2);
    EXPECT_TRUE(report::dump(c).contains(L("Registros=\"Total de Registros : 002\"")));

    // No picture with a NULL logo.
    conn().execute(L("UPDATE ORGAO SET B_LOGO = NULL"));
    const QString semLogo = report::dump(gera(Variante::Geral));
    // The logo is put back before the result is checked, so the last report below can show that
    // the NULL alone took the picture away.
    conn().execute(L("UPDATE ORGAO SET B_LOGO = ?"), {db::Blob{fixtures::LogoRelatorios()}});
    EXPECT_FALSE(semLogo.contains(L("[imagem]"))) << semLogo.toStdString();
    EXPECT_TRUE(report::dump(gera(Variante::Geral)).contains(L("[imagem]")));
}

}  // namespace
}  // namespace test_ContrachequeOnline
