/*
 * Turns the payroll rows of two months into the semicolon-separated SIOPE file: a title line, then
 * for each month a heading followed by its employees. A bimester label gives the two month codes
 * through MesesDoBimestre. Le reads the rows for those codes, and Monta must be given the same
 * two, because it picks rows by comparing the month text and drops the others without notice.
 * Monta works only on the rows in memory, and a refused value ends it with a message and no bytes.
 */
#include "exports/Siope.h"

#include "core/uGlobalRotinas.h"
#include "platform/text/DelimitedText.h"
#include "platform/text/NumberFormat.h"

namespace siope {

namespace {

// The conditions on E.SIOPE and H.SIOPE drop rows without a career plan or cost centre, although
// both are LEFT JOINs; a missing job or place of work keeps the row. COALESCE is repeated in the
// join so that a null place still finds the description of 99999999. The subquery takes one event,
// so several flagged events neither multiply the row nor add up. Le reads these columns by
// position, so both must change together.
const char* const kLinhas =
    "SELECT A.IDSERVIDOR, B.MES, A.CPF, A.SERVIDOR, COALESCE(A.SIOPE_CODIGOLOCAL, '99999999') AS SIOPE_CODIGOLOCAL,"
    " C.DESCRICAO, COALESCE(D.N_CARGA_HORARIA, 20) AS N_CARGA_HORARIA, E.I_TIPOCATEGORIA, F.TIPO,"
    " E.I_CODIGOCATEGORIA, G.CATEGORIA, A.IDVINCULO,"
    " (SELECT FIRST 1 X.N_VALOR FROM FINANCEIRO X JOIN EVENTOS XX ON XX.IDEVENTO = X.IDEVENTO"
    "   WHERE X.IDSERVIDOR = A.IDSERVIDOR AND X.MES = B.MES AND X.ANO = B.ANO AND XX.SIOPE = 'S' ORDER BY X.IDEVENTO)"
    "   AS N_SALARIO_BASE,"
    " H.SIOPE, B.N_BRUTO"
    " FROM SERVIDORES A"
    " JOIN MENSAL B ON B.IDSERVIDOR = A.IDSERVIDOR"
    " LEFT JOIN SIOPE_LOCALEXERCICIO C ON C.CODIGO = COALESCE(A.SIOPE_CODIGOLOCAL, '99999999')"
    " LEFT JOIN CARGOS D ON D.IDCARGO = B.IDCARGO"
    " LEFT JOIN PCCS E ON E.IDPCCS = B.IDPCCS"
    " LEFT JOIN CATEGORIATIPO F ON F.I_TIPO = E.I_TIPOCATEGORIA"
    " LEFT JOIN CATEGORIACODIGO G ON G.I_CODIGO = E.I_CODIGOCATEGORIA"
    " LEFT JOIN CENTROS H ON H.IDCENTRO = B.IDCENTRO"
    " WHERE (B.MES = :MES1 OR B.MES = :MES2) AND B.ANO = :ANO AND B.SITUACAO = 'ATIVO' AND E.SIOPE = 'S'"
    " AND (H.SIOPE = '40' OR H.SIOPE = '60')"
    " ORDER BY B.MES, A.SERVIDOR, A.IDSERVIDOR";

const QString kTitulo = QStringLiteral("Dados Gerais \\ Remuneração dos Profissionais de Educação");
// Accented narrow text, which Monta decodes as UTF-8; the index is the month number minus one.
const char* const kMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

QString titulo(const QString& complemento) {
    return QStringLiteral("T;") + kTitulo + complemento + QStringLiteral(";;;;;;;;;;;;;;;");
}

// An absent code becomes an empty field, which keeps it apart from a stored 0.
QString opcional(const std::optional<qint64>& v) { return v ? QString::number(*v) : QString(); }

}  // namespace

const QStringList& Bimestres() {
    // MesesDoBimestre works from the position in this list, not from the digits in the label, so
    // the order must stay.
    static const QStringList b{QStringLiteral("01 - Bimestre"), QStringLiteral("02 - Bimestre"), QStringLiteral("03 - Bimestre"),
                               QStringLiteral("04 - Bimestre"), QStringLiteral("05 - Bimestre"), QStringLiteral("06 - Bimestre")};
    return b;
}

const QStringList& Anos() {
    // The years the SIOPE layout of this file was published for.
    static const QStringList a{QStringLiteral("2019"), QStringLiteral("2018"), QStringLiteral("2017")};
    return a;
}

std::pair<QString, QString> MesesDoBimestre(const QString& selecao) {
    const int i = int(Bimestres().indexOf(selecao));
    if (i < 0) return {};
    // "03 - Bimestre" has index 2, giving 2*2+1 = 5 and 2*2+2 = 6, padded to "05" and "06" to
    // match the text stored in MES.
    return {QStringLiteral("%1").arg(2 * i + 1, 2, 10, QLatin1Char('0')), QStringLiteral("%1").arg(2 * i + 2, 2, 10, QLatin1Char('0'))};
}

// The code is not the bond number: bond 2 gives "3" and bond 3 gives "2", both as Temporário. Bond
// 6 shares code "3" but is described as Outros. The text is compared as a number, so "03" equals
// 3; empty or non-numeric text falls to "4", Outros.
std::pair<QString, QString> Regime(const QString& idVinculo) {
    bool ok = false;
    const int v = idVinculo.trimmed().toInt(&ok);
    const QString outros = QStringLiteral("Outros");
    if (!ok) return {QStringLiteral("4"), outros};
    switch (v) {
    case 1: return {QStringLiteral("1"), QStringLiteral("Efetivo")};
    case 2: return {QStringLiteral("3"), QStringLiteral("Temporário")};
    case 3: return {QStringLiteral("2"), QStringLiteral("Temporário")};
    case 4:
    case 5: return {QStringLiteral("4"), QStringLiteral("Profissional da Educação em Atividade Alheia à MDE")};
    case 6: return {QStringLiteral("3"), outros};
    default: return {QStringLiteral("4"), outros};
    }
}

QString Numero(const Decimal& d) { return numfmt::formatMask(d, u"#####0.##"); }

QString Sql() { return QString::fromLatin1(kLinhas); }

std::vector<Linha> Le(db::Connection& conn, const QString& mes1, const QString& mes2, const QString& ano) {
    db::Transaction tr(conn, {.readOnly = true});
    db::Statement s(tr, QString::fromLatin1(kLinhas));
    s.bind(QStringLiteral("MES1"), mes1);
    s.bind(QStringLiteral("MES2"), mes2);
    s.bind(QStringLiteral("ANO"), ano);
    s.execute();
    std::vector<Linha> linhas;
    while (s.next()) {
        Linha l;
        l.idServidor = s.text(1);
        l.mes = s.text(2);
        l.cpf = s.text(3);
        l.servidor = s.text(4);
        l.codigoLocal = s.text(5);
        l.local = s.text(6);
        l.horas = s.decimal(7);
        // The null tests keep an absent category or base salary distinct from zero until Monta
        // decides how to write it.
        if (!s.isNull(8)) l.tipoCategoria = s.integer(8);
        l.tipo = s.text(9);
        if (!s.isNull(10)) l.codigoCategoria = s.integer(10);
        l.categoria = s.text(11);
        l.idVinculo = s.text(12);
        if (!s.isNull(13)) l.salarioBase = s.decimal(13);
        l.partilha = s.text(14);
        l.bruto = s.decimal(15);
        linhas.push_back(std::move(l));
    }
    return linhas;
}

Arquivo Monta(const std::vector<Linha>& linhas, const QString& mes1, const QString& mes2) {
    using delimited::Field;
    delimited::Writer w({QLatin1Char(';'), delimited::Shape::Separated, delimited::Policy::Refuse});
    w.reserve(qsizetype(linhas.size()) * 256 + 1024);
    delimited::Refusal r;
    // Captures r by reference, so the message is the one set by the call that has just failed. The
    // result has empty bytes, so lines already added are discarded.
    auto recusa = [&r] { return Arquivo{{}, QStringLiteral("Atenção, procedimento cancelado! ") + r.message()}; };
    if (!w.addRaw(titulo({}), {}, &r)) return recusa();
    // Set outside the month loop: the numbering starts at 0 and runs on into the second month.
    int sequencia = 0;
    for (const QString& mes : {mes1, mes2}) {
        const int m = mes.toInt();
        // A code that is not a number from 1 to 12 leaves the name empty and avoids reading
        // outside kMeses.
        const QString nomeMes = m >= 1 && m <= 12 ? QString::fromUtf8(kMeses[m - 1]) : QString();
        if (!w.addRaw(titulo(QStringLiteral(" \\ ") + mes + QStringLiteral(" - ") + nomeMes), {}, &r)) return recusa();
        for (const Linha& l : linhas) {
            if (l.mes != mes) continue;
            // The gross goes into one of two share columns and again into the total. With a gross
            // of 1000, share "40" writes 0, 1000, 0, 1000 and any other share writes 1000, 0, 0,
            // 1000.
            const bool quarenta = l.partilha == QLatin1String("40");
            const auto [codigoRegime, regime] = Regime(l.idVinculo);
            const Decimal zero;
            const delimited::Fields campos{
                Field(QStringLiteral("I")),
                Field(QString::number(sequencia)),
                Field(QString::number(m)),
                Field(SomenteNumeros(l.cpf), QStringLiteral("CPF")),
                Field(l.servidor, QStringLiteral("Nome")),
                Field(l.codigoLocal, QStringLiteral("Código do local")),
                Field(l.local, QStringLiteral("Local do exercício")),
                Field(Numero(l.horas)),
                Field(opcional(l.tipoCategoria)),
                Field(l.tipo, QStringLiteral("Tipo de categoria")),
                Field(opcional(l.codigoCategoria)),
                Field(l.categoria, QStringLiteral("Categoria")),
                Field(codigoRegime),
                Field(regime),
                Field(Numero(l.salarioBase.value_or(zero))),
                Field(Numero(quarenta ? zero : l.bruto)),
                Field(Numero(quarenta ? l.bruto : zero)),
                Field(Numero(zero)),
                Field(Numero(l.bruto)),
            };
            // The label carries the employee's code, so that a refusal can be traced to the record
            // that caused it.
            if (!w.add(campos, QStringLiteral("Servidor : ") + l.idServidor, &r)) return recusa();
            ++sequencia;
        }
    }
    return {w.bytes(), {}};
}

}  // namespace siope
