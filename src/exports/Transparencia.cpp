/*
 * Builds two delimited files of employees' pay, one for a month and one for a whole year, from
 * datasets that are already loaded. SqlMensal and SqlAnual supply the column names that
 * MontaMensal and MontaAnual look up, so an alias changed in a statement must be changed in its
 * builder too. Both builders pass the CPF through CpfPublicado before writing it, count the
 * incomplete ones without dropping the row, and return only a message when a line is refused. That
 * count is what MensagemConclusao reports.
 */
#include "exports/Transparencia.h"

#include "core/uGlobalRotinas.h"
#include "platform/text/DelimitedText.h"
#include "platform/text/NumberFormat.h"
#include "reports/forms/Transparencia.h"

namespace transparencia {

namespace {

// Only the length left by SomenteNumeros counts; the check digits are not verified.
bool cpfCompleto(const QString& cpf) { return SomenteNumeros(cpf).size() == 11; }

// A null gives an empty string and is not passed to db::toText.
QString texto(const dataset::DataSet& d, int linha, int campo) {
    const db::Value v = d.valueAt(linha, campo);
    return std::holds_alternative<std::monostate>(v) ? QString() : db::toText(v);
}
Decimal valor(const dataset::DataSet& d, int linha, int campo) { return db::toDecimal(d.valueAt(linha, campo)); }

// Only the message is set, so the lines written before the refusal never reach the caller.
Arquivo recusa(const delimited::Refusal& r) {
    Arquivo a;
    a.recusa = QStringLiteral("Atenção, procedimento cancelado! ") + r.message();
    return a;
}

// Finds the position by comparing field addresses, since valueAt takes a number. A missing column
// throws even when the dataset has no rows, because the builders resolve their columns before
// reading any.
int indice(const dataset::DataSet& d, const char* nome) {
    const dataset::Field* f = d.findField(QLatin1String(nome));
    if (!f) throw std::logic_error(std::string("transparency: no column ") + nome);
    for (int i = 0; i < d.fieldCount(); ++i)
        if (&d.field(i) == f) return i;
    return -1;
}

}  // namespace

const QStringList& Meses() {
    static const QStringList m{QStringLiteral("01 - Janeiro"),  QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"),
                               QStringLiteral("04 - Abril"),    QStringLiteral("05 - Maio"),      QStringLiteral("06 - Junho"),
                               QStringLiteral("07 - Julho"),    QStringLiteral("08 - Agosto"),    QStringLiteral("09 - Setembro"),
                               QStringLiteral("10 - Outubro"),  QStringLiteral("11 - Novembro"),  QStringLiteral("12 - Dezembro")};
    return m;
}

// The conditions on B remove employees without a period row in the month, in spite of the LEFT
// JOIN. ORDER BY 2 is the upper-case name, and IDSERVIDOR settles equal names.
QString SqlMensal() {
    return QStringLiteral(
        "SELECT A.IDSERVIDOR, UPPER(A.SERVIDOR) AS SERVIDOR, A.CPF, B.IDCARGO, C.CARGO, B.N_LIQUIDO"
        " FROM SERVIDORES A"
        " LEFT JOIN MENSAL B ON B.IDSERVIDOR = A.IDSERVIDOR AND B.MES = :MES AND B.ANO = :ANO"
        " LEFT JOIN CARGOS C ON C.IDCARGO = B.IDCARGO"
        " WHERE B.SITUACAO = 'ATIVO' AND B.N_LIQUIDO > 0"
        " ORDER BY 2, A.IDSERVIDOR");
}

QString SqlAnual() {
    // The BETWEEN compares text and keeps codes such as "13" out. N_ABONO and N_EVENTUAIS are
    // constant zeros that fill their columns in the file.
    return QStringLiteral(
        "SELECT A.IDSERVIDOR AS MATRICULA, B.MES, B.ANO, A.SERVIDOR AS NOME, A.CPF, D.CARGO, I.LOCACAO,"
        " CAST(B.N_BRUTO AS NUMERIC(15,2)) AS N_REMUNERACAO, CAST(0 AS NUMERIC(15,2)) AS N_ABONO,"
        " CAST(0 AS NUMERIC(15,2)) AS N_EVENTUAIS, B.N_DESCONTOS, B.N_LIQUIDO, A.IDVINCULO AS VINCULO"
        " FROM SERVIDORES A"
        " JOIN MENSAL B ON B.IDSERVIDOR = A.IDSERVIDOR"
        " LEFT JOIN CARGOS D ON D.IDCARGO = B.IDCARGO"
        " LEFT JOIN LOCACOES I ON I.IDLOCACAO = B.IDLOCACAO"
        " WHERE B.ANO = :ANO AND B.MES BETWEEN '01' AND '12' AND B.SITUACAO = 'ATIVO' AND A.TRANSPARENCIA = 'S'"
        " ORDER BY B.MES, A.IDSERVIDOR");
}

// Gives both the heading and the column order of the annual file, which differs from the order in
// SqlAnual. Each name must exist in the dataset. MATRICULA has to stay last, because MontaAnual
// takes the last column to identify a refused row, and the N_ prefix is what selects number
// formatting.
const QStringList& ColunasAnual() {
    static const QStringList c{"NOME",        "CPF",       "CARGO",  "LOCACAO", "N_REMUNERACAO", "N_ABONO",  "N_EVENTUAIS",
                               "N_DESCONTOS", "N_LIQUIDO", "VINCULO", "ANO",    "MES",           "MATRICULA"};
    return c;
}

Arquivo MontaMensal(const dataset::DataSet& d) {
    using delimited::Field;
    delimited::Writer w({QLatin1Char(';'), delimited::Shape::Terminated, delimited::Policy::Quote});
    // Resolved once, before the loop, so that each row is read by position without searching for
    // names.
    const int id = indice(d, "IDSERVIDOR"), nome = indice(d, "SERVIDOR"), cpf = indice(d, "CPF"),
              cargo = indice(d, "IDCARGO"), descricao = indice(d, "CARGO"), liquido = indice(d, "N_LIQUIDO");
    Arquivo a;
    delimited::Refusal r;
    for (int i = 0; i < d.recordCount(); ++i) {
        const QString c = texto(d, i, cpf);
        // Tested on the stored value, not on the text CpfPublicado returns; the row is still
        // written.
        if (!cpfCompleto(c)) ++a.semCpf;
        const QString matricula = texto(d, i, id);
        if (!w.add({Field(matricula), Field(texto(d, i, nome)), delimited::value(relatorios::CpfPublicado(c)),
                    Field(texto(d, i, cargo)), Field(texto(d, i, descricao)),
                    delimited::value(numfmt::formatMask(valor(d, i, liquido), u"#####0.00"))},
                   QStringLiteral("Servidor : ") + matricula, &r))
            return recusa(r);
    }
    a.bytes = w.bytes();
    a.linhas = w.count();
    return a;
}

Arquivo MontaAnual(const dataset::DataSet& d) {
    using delimited::Field;
    delimited::Writer w({QLatin1Char(';'), delimited::Shape::Separated, delimited::Policy::Quote});
    delimited::Refusal r;
    delimited::Fields titulo;
    for (const QString& c : ColunasAnual()) titulo.emplace_back(c);
    if (!w.add(titulo, {}, &r)) return recusa(r);
    std::vector<int> col;
    // The temporary from toLatin1 lives until the end of the full expression, so the pointer is
    // valid during the call to indice.
    for (const QString& c : ColunasAnual()) col.push_back(indice(d, c.toLatin1().constData()));
    Arquivo a;
    for (int i = 0; i < d.recordCount(); ++i) {
        delimited::Fields campos;
        for (int k = 0; k < int(col.size()); ++k) {
            const QString& nome = ColunasAnual()[k];
            if (nome.startsWith(QLatin1String("N_"))) {
                // This mask leaves out unused decimals, so 2100 stays 2100, while the monthly
                // file's mask has two fixed places.
                campos.push_back(delimited::value(numfmt::formatMask(valor(d, i, col[size_t(k)]), u"#####0.##"), nome));
            } else if (nome == QLatin1String("CPF")) {
                const QString c = texto(d, i, col[size_t(k)]);
                if (!cpfCompleto(c)) ++a.semCpf;
                campos.push_back(delimited::value(relatorios::CpfPublicado(c), nome));
            } else {
                campos.emplace_back(texto(d, i, col[size_t(k)]), nome);
            }
        }
        if (!w.add(campos, QStringLiteral("Servidor : ") + texto(d, i, col.back()), &r)) return recusa(r);
    }
    a.bytes = w.bytes();
    a.linhas = w.count();
    return a;
}

// With 0 only the success sentence is returned; with 3 a second line after the carriage return
// reads "3 servidor(es) sem CPF completo."
QString MensagemConclusao(int semCpf) {
    QString m = QStringLiteral("Procedimento concluído com sucesso!");
    if (semCpf > 0) m += QStringLiteral("\r%1 servidor(es) sem CPF completo.").arg(semCpf);
    return m;
}

}  // namespace transparencia
