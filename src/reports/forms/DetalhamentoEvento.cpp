/*
 * Prints the detailing of contribution events in four forms: each contribution as a master row,
 * the base events that make it up below it, and a totals block with the rates applied. One class
 * serves the four, and forma_ decides the SQL, the labels and the sums. GeraDetalhamento drives
 * it: the queries and the dated rate row are loaded first, then the document is built. While
 * printing, the master and base rows add to running sums and write finished texts into totais_,
 * keyed by label name; the totals block copies these texts when it prints.
 */
#include "reports/forms/DetalhamentoEvento.h"

#include <algorithm>
#include <iterator>

#include "platform/report/Colors.h"
#include "platform/text/NumberFormat.h"
#include "reports/forms/Guias.h"
#include "reports/selection/FiltroRelatorio.h"
#include "rules/Periodos.h"

namespace relatorios {

using report::Align;
using report::BandContext;
using report::BandDef;
using report::Font;
using report::Item;

namespace {

// The right edge shared by the rules and the label positions: in the totals block 222 + 55, 196 +
// 81 and 240 + 37 all end at 277.
constexpr double kLargura = 277;
const Decimal kCentesimo(1, 2);   // x / 100, exact

QString inteiro(qint64 n) { return numfmt::formatMask(Decimal::fromInt(n), u"###,###,##0"); }

// The fixed pitch matters for the captions padded with spaces: "%Patronal       :", "%RAT * %FAP
// :" and "%Patronal + RAT :" are 17 characters each, so their colons line up.
Font courier(double tamanho = 7.5) {
    Font f;
    f.family = QStringLiteral("Courier New");
    f.size = tamanho;
    f.bold = true;
    return f;
}

// One label of a totals block: a fixed caption (grey in the statement) or a value on silver.
struct Rotulo {
    // The item name, which is also the key into totais_. A computed text reaches its label through
    // this name, so a key written while printing must be spelled exactly as here.
    const char* nome;
    double x, y, w;
    const char* legenda;   // the design caption
    bool valor = false;    // a computed value: right-aligned on silver
    bool cinza = false;
};

// The RAT and FAP line of both INSS statements.
const Rotulo kRatFap[] = {
    {"QRLabel21", 0, 9, 14, "%RAT :"},
    {"LRat", 14, 9, 20, "0,00", true},
    {"QRLabel22", 36, 9, 14, "%FAP :"},
    {"LFap", 50, 9, 20, "0,00", true},
    {"QRLabel23", 72, 9, 36, "%RAT * %FAP     :"},
    {"LRatFap", 108, 9, 22, "0,00", true},
};

}  // namespace

// The form gives the base class its report name and stays fixed in forma_, which the later
// branches test.
TFrm_Relatorio77::TFrm_Relatorio77(FormaDetalhamento forma, const report::Context& contexto)
    : Relatorio(NomeDetalhamento(forma), contexto), forma_(forma) {
    // Logo and header lines, "Pág.  n" in the page footer, nothing when empty.
    cabecalho_ = Cabecalho::Rodape;
    comSelecionado_ = true;
    // A start value; GeraDetalhamento replaces it with the caller's text before the document is
    // built.
    Selecionado = QStringLiteral("Seleção");
}

// With no rate row loaded each rate reads as zero, so the percentages and the amounts derived from
// them come out as zero and the report still prints.
Decimal TFrm_Relatorio77::taxa(const QString& coluna) const { return tabela_ ? tabela_->decimal(coluna) : Decimal(); }

// Keeps the rate row in force on the given date, from the INSS or the RPPS table according to the
// form. It has to run before the document is built, because linhaBase reads its percentages from
// tabela_ through taxa.
void TFrm_Relatorio77::abreTabela(db::Connection& conn, const QDate& data) {
    tabela_ = regras::linhaVigente(conn, inss() ? regras::TabelaDatada::INSS : regras::TabelaDatada::RPPS, data);
}

// Puts together three statements from shared pieces: the master rows, the base rows and the head
// count. MES and ANO are bound in each; the forms other than Inss also need IDEVENTO, and the two
// per-employee forms IDSERVIDOR. The Inss form then reads two more amounts, for family allowance
// and maternity pay.
void TFrm_Relatorio77::abreDados(db::Connection& conn, const Parametros& parametros) {
    const QString regime = inss() ? QStringLiteral("INSS") : QStringLiteral("RPPS");
    const QString juntas = QStringLiteral(
        " FROM FINANCEIRO A LEFT JOIN MENSAL B ON A.IDSERVIDOR = B.IDSERVIDOR AND A.MES = B.MES AND A.ANO = B.ANO"
        " LEFT JOIN EVENTOS C ON A.IDEVENTO = C.IDEVENTO");
    const QString servidores = QStringLiteral(" LEFT JOIN SERVIDORES D ON A.IDSERVIDOR = D.IDSERVIDOR");
    // The test on B also drops rows without a MENSAL match, since NULL = 'S' is not true; the left
    // join to MENSAL therefore acts as an inner join here. The regime fills the column name,
    // giving DESCONTA_INSS or DESCONTA_RPPS.
    const QString contribui = QStringLiteral(" WHERE A.N_VALOR > 0 AND A.MES = :MES AND A.ANO = :ANO AND B.DESCONTA_%1 = 'S'")
                                  .arg(regime);
    // The selection filter is needed twice because the aliases differ: here FINANCEIRO is A,
    // MENSAL is B and SERVIDORES is D, so this block is valid only in a statement that also joins
    // SERVIDORES.
    const QString bloco =
        QStringLiteral(" AND ") +
        selecao::BlocoFiltro(selecao::Partida::Financeiro, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("D")});
    // In the statements that start from MENSAL there is no FINANCEIRO alias, and MENSAL is A and
    // SERVIDORES is B.
    const QString blocoMensal =
        QStringLiteral(" AND ") + selecao::BlocoFiltro(selecao::Partida::Mensal, {{}, QStringLiteral("A"), QStringLiteral("B")});
    const QString doServidor = QStringLiteral(" AND A.IDSERVIDOR = :IDSERVIDOR AND B.SITUACAO = 'ATIVO'");
    const QString aliquota = QStringLiteral("B.N_%1_ALIQUOTA").arg(regime);

    // IDEVENTO is selected a second time as PRINCIPAL so that a master row carries the key by
    // which its base rows are found. The per-employee forms also bring the employee's rate, which
    // the totals block uses for the amount withheld.
    QString mestre = QStringLiteral("SELECT ") + (porServidor() ? QStringLiteral("A.IDSERVIDOR, ") : QString()) +
                     QStringLiteral("A.MES, A.ANO, A.IDEVENTO, COUNT(A.IDEVENTO) AS QUANTIDADE, SUM(A.N_VALOR) AS VALOR,"
                                    " A.TIPO, C.EVENTO, A.IDEVENTO AS PRINCIPAL") +
                     (porServidor() ? QStringLiteral(", ") + aliquota + QStringLiteral(" AS ALIQUOTA") : QString()) + juntas;
    // The base rows of each contribution event, read once for the report and
    // handed to its own master row: a base event is shown (and summed) only
    // under the contribution it makes up.
    QString detalhe = QStringLiteral(
        "SELECT E.IDEVENTO AS PRINCIPAL, A.IDEVENTO, C.EVENTO, COUNT(A.IDEVENTO) AS QUANTIDADE,"
        " SUM(A.N_VALOR) AS VALOR_NORMAL, SUM(A.N_VALOR * (100 - B.N_%1_ACIMA)) AS VALOR_REAL_CEM"
        " FROM FINANCEIRO A JOIN EVENTOS_BASE E ON E.IDEVENTO_BASE = A.IDEVENTO"
        " LEFT JOIN MENSAL B ON A.IDSERVIDOR = B.IDSERVIDOR AND A.MES = B.MES AND A.ANO = B.ANO"
        " LEFT JOIN EVENTOS C ON A.IDEVENTO = C.IDEVENTO")
                          .arg(regime);
    // EXISTS counts a MENSAL row once, even when it has both 995 and 998. The parenthesis stays
    // open here: each case below finishes the event condition and closes it.
    QString conta = QStringLiteral(
        "SELECT COUNT(A.IDSERVIDOR) AS QUANTIDADE FROM MENSAL A LEFT JOIN SERVIDORES B ON A.IDSERVIDOR = B.IDSERVIDOR"
        " WHERE A.MES = :MES AND A.ANO = :ANO AND A.DESCONTA_%1 = 'S' AND EXISTS (SELECT 1 FROM FINANCEIRO F"
        " WHERE F.IDSERVIDOR = A.IDSERVIDOR AND F.MES = A.MES AND F.ANO = A.ANO AND ")
                        .arg(regime);

    switch (forma_) {
    // The INSS statement covers two fixed events, so it takes no IDEVENTO parameter and can give
    // more than one master row.
    case FormaDetalhamento::Inss:
        mestre += servidores + contribui + QStringLiteral(" AND (A.IDEVENTO = '998' OR A.IDEVENTO = '995')") + bloco;
        detalhe += servidores + contribui + QStringLiteral(" AND E.IDEVENTO IN ('998', '995')") + bloco;
        conta += QStringLiteral("F.IDEVENTO IN ('998', '995'))") + blocoMensal;
        break;
    case FormaDetalhamento::Rpps:
        mestre += servidores + contribui + bloco + QStringLiteral(" AND A.IDEVENTO = :IDEVENTO");
        detalhe += servidores + contribui + bloco + QStringLiteral(" AND E.IDEVENTO = :IDEVENTO");
        conta += QStringLiteral("F.IDEVENTO = :IDEVENTO)") + blocoMensal;
        break;
    // One employee is fixed by parameter, so neither the selection filter nor the SERVIDORES join
    // is added. The active status is tested as B.SITUACAO in the first two statements but as
    // A.SITUACAO in the count, where MENSAL has the alias A.
    case FormaDetalhamento::InssServidor:
    case FormaDetalhamento::RppsServidor:
        mestre += contribui + doServidor + QStringLiteral(" AND A.IDEVENTO = :IDEVENTO");
        detalhe += contribui + doServidor + QStringLiteral(" AND E.IDEVENTO = :IDEVENTO");
        conta += QStringLiteral("F.IDEVENTO = :IDEVENTO) AND A.IDSERVIDOR = :IDSERVIDOR AND A.SITUACAO = 'ATIVO'");
        break;
    }
    // The grouping has to follow the select list: IDSERVIDOR and the rate are added under the same
    // condition in both places. TIPO is part of the group, so an event with credits and debits
    // gives a row for each.
    mestre += QStringLiteral(" GROUP BY ") + (porServidor() ? QStringLiteral("A.IDSERVIDOR, ") : QString()) +
              QStringLiteral("A.MES, A.ANO, A.IDEVENTO, A.TIPO, C.EVENTO") +
              (porServidor() ? QStringLiteral(", ") + aliquota : QString()) + QStringLiteral(" ORDER BY A.IDEVENTO, A.TIPO");
    detalhe += QStringLiteral(" GROUP BY E.IDEVENTO, A.IDEVENTO, C.EVENTO ORDER BY E.IDEVENTO, A.IDEVENTO, C.EVENTO");

    const report::Rows s = report::ReportQuery(conn, conta, parametros);
    servidores_ = s.empty() ? 0 : s[0].integer(QStringLiteral("QUANTIDADE"));
    dados_ = report::ReportQuery(conn, mestre, parametros);
    // The base rows of the whole report are kept under PRINCIPAL, so corpo can pick those of a
    // master row without another query.
    base_ = report::Detail(report::ReportQuery(conn, detalhe, parametros), {QStringLiteral("PRINCIPAL")});

    // Cleared first, so the values of an earlier call do not remain when the form is another one
    // or no row for event 898 is found.
    familia_ = maternidade_ = Decimal();
    if (forma_ == FormaDetalhamento::Inss) {
        const report::Rows f = report::ReportQuery(
            conn,
            QStringLiteral("SELECT A.MES, A.ANO, A.IDEVENTO, COUNT(A.IDEVENTO) AS QUANTIDADE, SUM(A.N_VALOR) AS VALOR,"
                           " A.TIPO, C.EVENTO") +
                juntas + servidores + contribui + QStringLiteral(" AND A.IDEVENTO = '898'") + bloco +
                QStringLiteral(" GROUP BY A.MES, A.ANO, A.IDEVENTO, A.TIPO, C.EVENTO ORDER BY A.IDEVENTO, A.TIPO"),
            parametros);
        if (!f.empty()) familia_ = f[0].decimal(QStringLiteral("VALOR"));
        const report::Rows m = report::ReportQuery(
            conn,
            QStringLiteral("SELECT COUNT(A.N_VLRMATERNIDADE) AS QUANTIDADE, SUM(A.N_VLRMATERNIDADE) AS N_VLRMATERNIDADE"
                           " FROM MENSAL A LEFT JOIN SERVIDORES B ON A.IDSERVIDOR = B.IDSERVIDOR WHERE A.N_VLRMATERNIDADE > 0"
                           " AND A.MES = :MES AND A.ANO = :ANO AND A.DESCONTA_INSS = 'S'") +
                blocoMensal,
            parametros);
        if (!m.empty()) maternidade_ = m[0].decimal(QStringLiteral("N_VLRMATERNIDADE"));
    }
}

// Clears what a run adds up and leaves what the queries loaded. Nothing else clears these sums, so
// within a run they keep growing from one master row to the next.
void TFrm_Relatorio77::reinicia() {
    zebrado_ = true;
    totalCredito_ = totalDebito_ = Decimal();
    contadorBase_ = 0;
    quantidadeBase_ = 0;
    baseNormal_ = baseReal_ = aliquota_ = Decimal();
    totais_.clear();
}

// Prints one base row, adds it to the sums and then rewrites the texts of the totals block from
// the sums so far. The block prints after the rows, so it shows the texts left by the last one.
// The row is null when the band prints without data; its labels are then blank and the sums stay
// as they are.
void TFrm_Relatorio77::linhaBase(BandContext& c) {
    const report::Row* r = c.row();
    const Decimal normal = r ? r->decimal(QStringLiteral("VALOR_NORMAL")) : Decimal();
    // The query multiplies by 100 minus the percentage above the ceiling, so its result is a
    // hundred times too large and is scaled here: 1000 with 25 percent above gives 75000, which
    // becomes 750.
    const Decimal real = r ? r->decimal(QStringLiteral("VALOR_REAL_CEM")) * kCentesimo : Decimal();
    if (r) {
        ++contadorBase_;
        quantidadeBase_ += r->integer(QStringLiteral("QUANTIDADE"));
        baseNormal_ += normal;
        if (comTeto()) baseReal_ += real;
    }
    c.setText(QStringLiteral("IDEVENTO"), report::text(r, QStringLiteral("IDEVENTO")));
    c.setText(QStringLiteral("EVENTO"), report::text(r, QStringLiteral("EVENTO")));
    const qint64 q = r ? r->integer(QStringLiteral("QUANTIDADE")) : 0;
    // Only the Rpps form formats this count with the thousands mask; the others print plain
    // digits.
    c.setText(QStringLiteral("QUANTIDADE"),
              !r ? QString() : forma_ == FormaDetalhamento::Rpps ? inteiro(q) : QString::number(q));
    c.setText(QStringLiteral("D1"), r ? TextoValor(normal) : QString());
    if (comTeto()) c.setText(QStringLiteral("D2"), r ? TextoValor(real) : QString());
    // With no base row the block's labels keep what they showed.
    if (!r) return;

    QHash<QString, QString>& t = totais_;
    t[QStringLiteral("Registros")] =
        (forma_ == FormaDetalhamento::Inss ? QStringLiteral("Total de Registros   : ") : QStringLiteral("Total de Registros  : ")) +
        TextoContagem(contadorBase_);
    t[QStringLiteral("DD0")] = inteiro(quantidadeBase_);
    t[QStringLiteral("DD1")] = TextoValor(baseNormal_);
    if (comTeto()) t[QStringLiteral("DD2")] = TextoValor(baseReal_);

    // The division by 100 is done once here, so a rate in percent can be multiplied directly: a
    // base of 2000 gives B = 20, and a rate of 20 then gives 400.
    const Decimal B = baseNormal_ * kCentesimo;     // B / 100
    const Decimal RB = baseReal_ * kCentesimo;      // RB / 100
    const Decimal P = taxa(inss() ? QStringLiteral("N_INSS_PATRONAL") : QStringLiteral("N_RPPS_PATRONAL"));
    const Decimal R = inss() ? taxa(QStringLiteral("N_INSS_RAT")) : Decimal();
    const Decimal F = inss() ? taxa(QStringLiteral("N_INSS_FAP")) : Decimal();
    switch (forma_) {
    case FormaDetalhamento::Inss: {
        const Decimal patronal = P * B;
        // RAT is weighted by FAP before it meets the base: with R = 2, F = 1.5 and B = 20 the
        // combined rate is 3 and the amount 60.
        const Decimal rat = R * F * B;
        t[QStringLiteral("LPatronal")] = TextoValor(P);
        t[QStringLiteral("LPatronal2")] = t[QStringLiteral("LPatronal3")] = TextoValor(patronal);
        t[QStringLiteral("LRat")] = TextoValor(R);
        t[QStringLiteral("LFap")] = TextoValor(F);
        t[QStringLiteral("LRatFap")] = TextoValor(R * F);
        t[QStringLiteral("LRatFap2")] = t[QStringLiteral("LRatFap3")] = TextoValor(rat);
        t[QStringLiteral("LPatronalRAT")] = TextoValor(P + R * F);
        t[QStringLiteral("LPatronalRAT2")] = TextoValor((P + R * F) * B);
        QString faixas;
        // Lists the bracket rates one after another and leaves out those that are zero or missing,
        // so rates of 7.5 and 9 give two entries, each with its own percent sign.
        for (int i = 1; i <= 4; ++i) {
            const Decimal a = taxa(QStringLiteral("N_ALIQUOTA%1").arg(i));
            if (a > Decimal()) faixas += QStringLiteral(" %") + TextoValor(a);
        }
        t[QStringLiteral("LINSSFaixa")] = faixas;
        t[QStringLiteral("LTexto")] = t[QStringLiteral("LRetencaoTexto")] = QStringLiteral("Base de Cálculo");
        t[QStringLiteral("LINSSFaixaTexto")] = QStringLiteral("%Aliquotas INSS");
        t[QStringLiteral("LValorINSSRetidoTexto")] = QStringLiteral("Retido Segurado");
        t[QStringLiteral("LSalarioFamilia")] = TextoValor(familia_);
        t[QStringLiteral("LSalarioMaternidade")] = TextoValor(maternidade_);
        t[QStringLiteral("LAuxilioDoenca")] = TextoValor(Decimal());
        // The debits come from the master rows, which are printed and summed before their base
        // rows. Debits of 160, an employer part of 400, a RAT of 60 and a family allowance of 50
        // give 160 + 400 + 60 - 50 = 570.
        t[QStringLiteral("LValorLiquido")] = TextoValor(totalDebito_ + patronal + rat - (familia_ + maternidade_));
        break;
    }
    case FormaDetalhamento::InssServidor:
        t[QStringLiteral("LRat")] = TextoValor(R);
        t[QStringLiteral("LFap")] = TextoValor(F);
        t[QStringLiteral("LPatronal")] = TextoValor(P);
        t[QStringLiteral("LRatFap")] = TextoValor(R * F);
        t[QStringLiteral("LPatronalTotal")] = t[QStringLiteral("LPatronalTotal2")] = TextoValor(R * F + P);
        // The employer part uses the full base: R = 2, F = 1.5 and P = 20 make 23 percent, and
        // with B = 20 the amount is 460.
        t[QStringLiteral("LValorPatronal")] = TextoValor((R * F + P) * B);
        t[QStringLiteral("LINSSFaixaTexto")] = QStringLiteral("%Aliquota INSS");
        t[QStringLiteral("LINSSFaixa")] = TextoValor(aliquota_);
        t[QStringLiteral("LValorINSSRetidoTexto")] = QStringLiteral("Retido do Servidor");
        // The amount withheld is worked out from the employee's own rate and the base up to the
        // ceiling: a rate of 9 on a base of 1500 gives 9 * 15 = 135. The Inss form shows the
        // summed debits under this label instead.
        t[QStringLiteral("LValorINSSRetido")] = TextoValor(aliquota_ * RB);
        break;
    case FormaDetalhamento::Rpps:
    case FormaDetalhamento::RppsServidor:
        // The RPPS forms have a single employer rate, with no RAT or FAP: P = 22 on a base of 2000
        // gives 440.
        t[QStringLiteral("LPatronal")] = t[QStringLiteral("LPatronal2")] = TextoValor(P);
        t[QStringLiteral("LValorPatronal")] = TextoValor(P * B);
        // These four labels are in the block only for the per-employee form, where aliquota_ was
        // taken from the master row.
        if (forma_ == FormaDetalhamento::RppsServidor) {
            t[QStringLiteral("LINSSFaixaTexto")] = QStringLiteral("%Aliquota RPPS");
            t[QStringLiteral("LINSSFaixa")] = TextoValor(aliquota_);
            t[QStringLiteral("LValorINSSRetidoTexto")] = QStringLiteral("Retido do Servidor");
            t[QStringLiteral("LValorINSSRetido")] = TextoValor(aliquota_ * RB);
        }
        break;
    }
}

// Builds the totals band for the form from a table of names, positions and design captions. It is
// called before a row has printed, so the captions are only what shows until a text for that name
// is found in totais_.
BandDef TFrm_Relatorio77::blocoTotais() const {
    const char* registros = forma_ == FormaDetalhamento::Inss ? "Total de Registros  :" : "Total de Registros :";
    std::vector<Rotulo> rotulos;
    switch (forma_) {
    case FormaDetalhamento::Inss:
        rotulos = {
            {"Registros", 0, 1, 70, registros},
            {"DD0", 132, 1, 20, "0"},
            {"LTexto", 154, 1, 26, "Base de Cálculo"},
            {"DD1", 180, 1, 30, "0,00", true},
            {"LRetencaoTexto", 212, 1, 26, "Base de Cálculo"},
            {"DD2", 240, 1, 37, "0,00", true},
            {"Servidores", 0, 5, 70, "Total de Servidores  :"},
            {"QRLabel20", 72, 5, 36, "%Patronal       :"},
            {"LPatronal", 108, 5, 22, "0,00", true},
            {"LPatronal2", 132, 5, 30, "0,00", true},
            {"LINSSFaixaTexto", 166, 5, 30, "%Aliquotas INSS"},
            {"LINSSFaixa", 196, 5, 81, ""},
        };
        rotulos.insert(rotulos.end(), std::begin(kRatFap), std::end(kRatFap));
        rotulos.insert(rotulos.end(), {
            {"LRatFap2", 132, 9, 30, "0,00", true},
            {"LValorINSSRetidoTexto", 166, 9, 30, "Retido Segurado"},
            {"LValorINSSRetido", 196, 9, 30, "0,00", true},
            {"QRLabel24", 72, 13, 36, "%Patronal + RAT :"},
            {"LPatronalRAT", 108, 13, 22, "0,00", true},
            {"LPatronalRAT2", 132, 13, 30, "0,00", true},
            {"QRLabel25", 166, 18, 45, "[ + ] Segurado", false, true},
            {"LValorINSSRetido2", 211, 18, 30, "0,00", true},
            {"QRLabel26", 166, 22, 45, "[ + ] Patronal", false, true},
            {"LPatronal3", 211, 22, 30, "0,00", true},
            {"QRLabel27", 166, 26, 45, "[ + ] RAT", false, true},
            {"LRatFap3", 211, 26, 30, "0,00", true},
            {"QRLabel28", 166, 30, 45, "[ - ] Salário Família", false, true},
            {"LSalarioFamilia", 211, 30, 30, "0,00", true},
            {"QRLabel29", 166, 34, 45, "[ - ] Salário Maternidade", false, true},
            {"LSalarioMaternidade", 211, 34, 30, "0,00", true},
            {"QRLabel30", 166, 38, 45, "[ - ] Auxílio Doença", false, true},
            {"LAuxilioDoenca", 211, 38, 30, "0,00", true},
            {"QRLabel31", 166, 42, 45, "[ = ] Valor Líquido", false, true},
            {"LValorLiquido", 211, 42, 30, "0,00", true},
        });
        break;
    case FormaDetalhamento::InssServidor:
        rotulos = {
            {"Registros", 0, 1, 60, registros},
            {"Servidores", 62, 1, 60, "Total de Servidores :"},
            {"DD0", 132, 1, 30, "0"},
            {"DD1", 168, 1, 50, "0,00", true},
            {"DD2", 222, 1, 55, "0,00", true},
            {"QRLabel20", 72, 5, 36, "%Patronal       :"},
            {"LPatronal", 108, 5, 22, "0,00", true},
            {"LINSSFaixaTexto", 166, 5, 30, "%Aliquota INSS"},
            {"LINSSFaixa", 196, 5, 30, "0,00", true},
        };
        rotulos.insert(rotulos.end(), std::begin(kRatFap), std::end(kRatFap));
        rotulos.insert(rotulos.end(), {
            {"LValorINSSRetidoTexto", 166, 9, 30, "Retido do Servidor"},
            {"LValorINSSRetido", 196, 9, 30, "0,00", true},
            {"QRLabel24", 72, 13, 36, "%Patronal Total :"},
            {"LPatronalTotal", 108, 13, 22, "0,00", true},
            {"LPatronalTotal2", 132, 13, 30, "0,00", true},
            {"QRLabel25", 72, 17, 36, "Valor Patronal :"},
            {"LValorPatronal", 108, 17, 30, "0,00", true},
        });
        break;
    case FormaDetalhamento::Rpps:
    case FormaDetalhamento::RppsServidor:
        rotulos = {
            {"Registros", 0, 1, 60, registros},
            {"Servidores", 62, 1, 60, "Total de Servidores :"},
            {"DD0", 132, 1, 30, "0"},
            {"DD1", 168, 1, 50, "0,00", true},
            {"QRLabel20", 72, 5, 36, "%Patronal       :"},
            {"LPatronal", 108, 5, 22, "0,00", true},
            {"LPatronal2", 132, 5, 30, "0,00", true},
            {"QRLabel25", 72, 9, 36, "Valor Patronal :"},
            {"LValorPatronal", 108, 9, 30, "0,00", true},
        };
        // Has to match the RppsServidor branch of linhaBase, which fills these names; DD2 is
        // filled wherever comTeto() holds.
        if (forma_ == FormaDetalhamento::RppsServidor) {
            rotulos.push_back({"DD2", 222, 1, 55, "0,00", true});
            rotulos.push_back({"LINSSFaixaTexto", 166, 5, 30, "%Aliquota RPPS"});
            rotulos.push_back({"LINSSFaixa", 196, 5, 30, "0,00", true});
            rotulos.push_back({"LValorINSSRetidoTexto", 166, 9, 30, "Retido do Servidor"});
            rotulos.push_back({"LValorINSSRetido", 196, 9, 30, "0,00", true});
        }
        break;
    }

    BandDef b;
    // The same block serves as group footer under each INSS master row and as the closing summary
    // in the other forms.
    b.name = forma_ == FormaDetalhamento::Inss ? QStringLiteral("GroupFooterBand1") : QStringLiteral("SummaryBand1");
    double fundo = 0;
    b.items.push_back(linha(QStringLiteral("QRShape5"), 0, 0.3, kLargura));
    for (const Rotulo& r : rotulos) {
        Item i = Item::label(QLatin1String(r.nome), QRectF(r.x, r.y, r.w, 3.8), QString::fromUtf8(r.legenda), courier(),
                             r.valor ? Align::Right : Align::Left);
        if (r.valor) i.background = report::colorByName(QStringLiteral("clSilver"));
        if (r.cinza) i.color = report::colorByName(QStringLiteral("clGray"));
        // The band height follows the lowest label, so a new line needs no other change: the last
        // INSS line at 42 gives 46, and 47 with the margin added below.
        fundo = std::max(fundo, r.y + 4);
        b.items.push_back(std::move(i));
    }
    b.height = fundo + 1;
    const bool resumo = forma_ != FormaDetalhamento::Inss;
    // Runs when the band prints, not when it is built, and so picks up the texts the rows have
    // written by then. Only the summary may end the page here; as a group footer the block can be
    // followed by another master row.
    b.beforePrint = [this, resumo](BandContext& c) {
        for (auto it = totais_.constBegin(); it != totais_.constEnd(); ++it) c.setText(it.key(), it.value());
        if (resumo) c.endPage();
    };
    return b;
}

// Defines the bands, hands the header, summary and page footer to the engine, and then runs over
// the master rows. These settings come before run because the printing happens inside it.
void TFrm_Relatorio77::corpo(report::Engine& e) {
    const Align E = Align::Left, C = Align::Center, D = Align::Right;

    BandDef cab;
    cab.name = QStringLiteral("ColumnHeaderBand1");
    cab.height = 6;
    cab.items.push_back(linha(QStringLiteral("QRShape1"), 0, 0.2, kLargura));
    cab.items.push_back(rotulo(QStringLiteral("QRLabel1"), 0, 1.2, 18, QStringLiteral("Código"), true, C));
    cab.items.push_back(rotulo(QStringLiteral("QRLabel2"), 20, 1.2, 110, QStringLiteral("Evento"), true, E));
    cab.items.push_back(rotulo(QStringLiteral("QRLabel3"), 132, 1.2, 12, QStringLiteral("Tipo"), true, C));
    cab.items.push_back(rotulo(QStringLiteral("QRLabel4"), 146, 1.2, 20, QStringLiteral("Quant."), true, C));
    cab.items.push_back(rotulo(QStringLiteral("QRLabel5"), 168, 1.2, 35, QStringLiteral("Crédito"), true, D));
    cab.items.push_back(rotulo(QStringLiteral("QRLabel6"), 205, 1.2, 35, QStringLiteral("Débito"), true, D));
    cab.items.push_back(linha(QStringLiteral("QRShape2"), 0, 5.8, kLargura));
    // Printed at the top of a page only when a master row printed since.
    e.setColumnHeader(cab, true);

    BandDef det;
    det.name = QStringLiteral("DetailBand1");
    det.height = 4.5;
    det.items.push_back(rotulo(QStringLiteral("IDEVENTO"), 0, 0.5, 18, {}, false, C));
    det.items.push_back(rotulo(QStringLiteral("EVENTO"), 20, 0.5, 110, {}, false, E));
    det.items.push_back(rotulo(QStringLiteral("TIPO"), 132, 0.5, 12, {}, true, C));
    det.items.push_back(rotulo(QStringLiteral("TR"), 146, 0.5, 20, {}, true, C));
    det.items.push_back(rotulo(QStringLiteral("T1"), 168, 0.5, 35, {}, true, D));
    det.items.push_back(rotulo(QStringLiteral("T2"), 205, 0.5, 35, {}, true, D));
    // Prints a master row and collects what the later bands need: credit and debit totals, the
    // employee's rate and the texts that do not depend on a base row.
    det.beforePrint = [this](BandContext& c) {
        c.setBackground(cor(zebrado_ ? contexto().CorLinha1 : contexto().CorLinha2));
        zebrado_ = !zebrado_;
        // Must come before TIPO is read back from its label below, and before TR is given its
        // formatted count.
        preencheCampos(c, {});
        const report::Row* r = c.row();
        Decimal credito, debito;
        const QString tipo = c.text(QStringLiteral("TIPO"));
        const Decimal v = r ? r->decimal(QStringLiteral("VALOR")) : Decimal();
        // A row of any other type leaves both amounts at zero: its two value columns stay blank
        // and the totals do not change.
        if (tipo == QLatin1String("C"))
            credito = v;
        else if (tipo == QLatin1String("D"))
            debito = v;
        totalCredito_ += credito;
        totalDebito_ += debito;
        // Kept for linhaBase, whose own rows do not carry the rate.
        if (r && porServidor()) aliquota_ = r->decimal(QStringLiteral("ALIQUOTA"));
        // Set here and not with the base rows, so the number of employees appears even when a
        // contribution has no base row.
        totais_[QStringLiteral("Servidores")] =
            (forma_ == FormaDetalhamento::Inss ? QStringLiteral("Total de Servidores  : ") : QStringLiteral("Total de Servidores : ")) +
            TextoContagem(servidores_);
        c.setText(QStringLiteral("TR"), inteiro(r ? r->integer(QStringLiteral("QUANTIDADE")) : 0));
        c.setText(QStringLiteral("T1"), credito > Decimal() ? TextoValor(credito) : QString());
        c.setText(QStringLiteral("T2"), debito > Decimal() ? TextoValor(debito) : QString());
        // The amount withheld in the INSS statement is the running sum of debits, shown in the
        // upper lines and again as the first term of the net calculation.
        if (forma_ == FormaDetalhamento::Inss)
            totais_[QStringLiteral("LValorINSSRetido")] = totais_[QStringLiteral("LValorINSSRetido2")] = TextoValor(totalDebito_);
    };

    BandDef gh;
    gh.name = QStringLiteral("GroupHeaderBand1");
    gh.height = 13;
    gh.items.push_back(rotulo(QStringLiteral("QRLabel7"), 0, 0.5, kLargura, QStringLiteral("DETALHAMENTO DA BASE DE CÁLCULO"),
                              true, C, 11, 5.5));
    gh.items.push_back(linha(QStringLiteral("QRShape3"), 0, 6.5, kLargura));
    gh.items.push_back(rotulo(QStringLiteral("QRLabel8"), 0, 7.5, 18, QStringLiteral("Código"), true, C));
    gh.items.push_back(rotulo(QStringLiteral("QRLabel9"), 20, 7.5, 110, QStringLiteral("Evento"), true, E));
    gh.items.push_back(rotulo(QStringLiteral("QRLabel10"), 132, 7.5, 30, QStringLiteral("Quant.Utilizada"), true, C));
    const bool rpps = forma_ == FormaDetalhamento::Rpps;
    gh.items.push_back(rotulo(QStringLiteral("QRLabel11"), 164, 7.5, 56,
                              forma_ == FormaDetalhamento::Inss ? QStringLiteral("Base de Cálculo Patronal")
                                                                : QStringLiteral("Base de Cálculo"),
                              true, D));
    // This heading and the D2 column of the base rows are left out under the same condition;
    // change both together.
    if (!rpps)
        gh.items.push_back(rotulo(QStringLiteral("QRLabel12"), 222, 7.5, 55, QStringLiteral("Base de Cálculo para Retenção"), true, D));
    gh.items.push_back(linha(QStringLiteral("QRShape4"), 0, 12, kLargura));

    BandDef sub;
    sub.name = QStringLiteral("QRSubDetail1");
    sub.height = 4.2;
    sub.background = report::colorByName(QStringLiteral("clSilver"));
    sub.items.push_back(Item::label(QStringLiteral("IDEVENTO"), QRectF(0, 0.3, 18, 3.6), {}, courier(), C));
    sub.items.push_back(Item::label(QStringLiteral("EVENTO"), QRectF(20, 0.3, 110, 3.6), {}, courier(), E));
    sub.items.push_back(Item::label(QStringLiteral("QUANTIDADE"), QRectF(132, 0.3, 30, 3.6), {}, courier(), C));
    sub.items.push_back(Item::label(QStringLiteral("D1"), QRectF(168, 0.3, 50, 3.6), {}, courier(), D));
    if (!rpps) sub.items.push_back(Item::label(QStringLiteral("D2"), QRectF(222, 0.3, 55, 3.6), {}, courier(), D));
    sub.beforePrint = [this](BandContext& c) { linhaBase(c); };

    const BandDef totais = blocoTotais();
    const bool rodapeDoMestre = forma_ == FormaDetalhamento::Inss;
    if (rodapeDoMestre) {
        // The statement closes every master row; the summary only ends the page.
        BandDef vazio;
        // The totals have already been printed as group footers, so this band has no items.
        vazio.name = QStringLiteral("SummaryBand1");
        vazio.beforePrint = [](BandContext& c) { c.endPage(); };
        e.setSummary(std::move(vazio));
    } else {
        e.setSummary(totais);
    }

    BandDef pf;
    pf.name = QStringLiteral("PageFooterBand1");
    pf.height = 6;
    pf.items.push_back(rotulo(QStringLiteral("QRSysData4"), kLargura - 60, 1, 60, {}, false, D, 8, 4));
    pf.beforePrint = [](BandContext& c) { c.setText(QStringLiteral("QRSysData4"), QStringLiteral("Pág.  ") + QString::number(c.pageNumber())); };
    e.setPageFooter(std::move(pf));

    // For each master row the engine prints the row, then the callback prints the heading, the
    // base rows with the same PRINCIPAL and, for the INSS statement, the totals block. The bands
    // are captured by reference, which holds because run finishes before corpo returns.
    e.run(dados_, det, [&](const report::Row* r) {
        const report::Rows linhas = base_.of(r);
        e.subDetail(&gh, sub, rodapeDoMestre ? &totais : nullptr, linhas);
    });
}

// The report name doubles as the key for finding a form again, so names must stay distinct. The
// numbers do not follow the order of the cases: Rpps is 79 and InssServidor is 78.
QString NomeDetalhamento(FormaDetalhamento f) {
    switch (f) {
    case FormaDetalhamento::Inss: return QStringLiteral("TFrm_Relatorio77");
    case FormaDetalhamento::Rpps: return QStringLiteral("TFrm_Relatorio79");
    case FormaDetalhamento::InssServidor: return QStringLiteral("TFrm_Relatorio78");
    case FormaDetalhamento::RppsServidor: return QStringLiteral("TFrm_Relatorio80");
    }
    return {};
}

// Built on the first call and shared afterwards. FormaDetalhamentoDe searches this list, so a new
// form must be added here as well as in NomeDetalhamento.
const std::vector<FormaDetalhamento>& TodasFormasDetalhamento() {
    static const std::vector<FormaDetalhamento> v = {FormaDetalhamento::Inss, FormaDetalhamento::Rpps,
                                                     FormaDetalhamento::InssServidor, FormaDetalhamento::RppsServidor};
    return v;
}

// The reverse of NomeDetalhamento, by exact comparison; a name that belongs to none of the forms
// gives nullopt.
std::optional<FormaDetalhamento> FormaDetalhamentoDe(const QString& nome) {
    for (FormaDetalhamento f : TodasFormasDetalhamento())
        if (NomeDetalhamento(f) == nome) return f;
    return std::nullopt;
}

// Gives the date on which the rate table is read. An ordinary month uses its last day, so "02" of
// "2023" gives 28 February 2023.
QDate DataTabelaDetalhamento(db::Connection& conn, const QString& mes, const QString& ano) {
    if (!regras::PeriodoAcimaDoMensal(mes)) return regras::UltimoDiaDoMes(mes, ano);
    // The thirteenth and further payrolls have no month of their own: they
    // stand for their SEFIP competence, as the collection guides read them.
    const std::optional<regras::CompetenciaSefip> sefip = regras::LeCompetenciaSefip(conn, mes, ano);
    // Without the competence there is no date to choose the rates by, so the report stops with a
    // message that names the period.
    if (!sefip) throw ErroCompetenciaSefip(regras::MensagemCompetenciaSefip(mes, ano));
    return sefip->data;
}

// Carries out the whole sequence for one report and returns the finished document. MES and ANO
// must be among the parameters, as they give both the date of the rates and the period in the
// header.
report::Document GeraDetalhamento(db::Connection& conn, const report::Context& contexto, FormaDetalhamento forma,
                                  const Parametros& parametros, const QString& titulo, const QString& selecionado) {
    const QString mes = parametros.value(QStringLiteral("MES"));
    const QString ano = parametros.value(QStringLiteral("ANO"));
    // Resolved first, so a period without its SEFIP competence throws before any of the report's
    // queries run.
    const QDate data = DataTabelaDetalhamento(conn, mes, ano);
    TFrm_Relatorio77 r(forma, contexto);
    r.abreDados(conn, parametros);
    r.abreOrgao(conn);
    r.abreTabela(conn, data);
    r.Estado = contexto.EstadoRelatorio;
    r.EMPRESA = contexto.NomeOrgao;
    // Month 05 of 2024 reads "Folha : 05/2024"; the month is printed as it was passed, so a
    // further payroll keeps its own number.
    r.Exercicio = QStringLiteral("Folha : ") + mes + QLatin1Char('/') + ano;
    r.Titulo = titulo;
    r.Selecionado = selecionado;
    return r.prepara();
}

}  // namespace relatorios
