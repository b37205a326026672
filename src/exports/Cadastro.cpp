/*
 * Turns the employee register into a semicolon-separated text with a title row. One table of
 * columns drives both the SELECT and the title row, and Monta reads the result by position, so the
 * data set must come from Sql() or have the same column order. The text is returned in memory
 * together with a refusal message, one of the two being empty on a refusal.
 */
#include "exports/Cadastro.h"

#include <algorithm>

#include "platform/text/DelimitedText.h"

namespace cadastro {

namespace {

// Each file column with the SERVIDORES column it comes from.
struct Coluna {
    const char* nome;
    // Null when the SERVIDORES column has the same name as the file's column.
    const char* origem;
};
// The order here is the order of the file. The first entry must stay MATRICULA, since Monta uses
// field 0 to identify the employee in a refusal.
const Coluna kColunas[] = {
    {"MATRICULA", "IDSERVIDOR"}, {"NOME", "SERVIDOR"}, {"D_ADMISSAO", nullptr}, {"D_NASCIMENTO", nullptr},
    {"PAI", nullptr}, {"MAE", nullptr}, {"CPF", nullptr}, {"RG", nullptr}, {"RGUF", nullptr}, {"RGORGAO", nullptr},
    {"D_RG", nullptr}, {"PISPASEP", nullptr}, {"D_PISPASEP", nullptr}, {"CEP", nullptr}, {"ENDERECO", nullptr},
    {"NUMERO", nullptr}, {"COMPLEMENTO", nullptr}, {"BAIRRO", nullptr}, {"CIDADE", nullptr}, {"UF", nullptr},
    {"TITULO", nullptr}, {"TITULOSECAO", nullptr}, {"TITULOZONA", nullptr}, {"NATURALIDADE", nullptr},
    {"NATURALIDADEUF", nullptr}, {"DDD_FONE", nullptr}, {"FONE", nullptr}, {"DDD_CELULAR", nullptr}, {"CELULAR", nullptr},
    {"EMAIL", nullptr}, {"CODIGO_BANCO", "IDBANCO"}, {"BANCO_AGENCIA", nullptr}, {"BANCO_AGENCIA_DIGITO", nullptr},
    {"BANCO_CONTA", nullptr}, {"BANCO_CONTA_DIGITO", nullptr}, {"BANCO_OPERACAO", nullptr}, {"PARTICIPA_RAIS", "RAIS"},
    {"PARTICIPA_DIRF", "DIRF"}, {"PARTICIPA_SEFIP", "SEFIP"}, {"PARTICIPA_SICAP", "SICAP"}, {"PARTICIPA_DECIMO", "DECIMO"},
    {"VINCULO", "IDVINCULO"}, {"ESCOLARIDADE", "IDESCOLARIDADE"}, {"CARTEIRA_PROFISSIONAL", nullptr},
    {"CARTEIRA_SERIE", nullptr}, {"CARTEIRA_UF", nullptr}, {"D_CARTEIRA", nullptr}, {"SEXO", nullptr},
    {"ESTADOCIVIL", nullptr}, {"RACA", nullptr}, {"REGIME", nullptr},
};

}  // namespace

// Built on the first call and shared afterwards.
const QStringList& Colunas() {
    static const QStringList c = [] {
        QStringList l;
        for (const Coluna& k : kColunas) l << QLatin1String(k.nome);
        return l;
    }();
    return c;
}

// A renamed column gives "A.IDSERVIDOR AS MATRICULA", any other just "A.CPF". Sorting by
// IDSERVIDOR after the name keeps the order fixed between employees with equal names.
QString Sql() {
    QStringList campos;
    for (const Coluna& k : kColunas)
        campos << (k.origem ? QStringLiteral("A.%1 AS %2").arg(QLatin1String(k.origem), QLatin1String(k.nome))
                            : QStringLiteral("A.%1").arg(QLatin1String(k.nome)));
    return QStringLiteral("SELECT ") + campos.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM SERVIDORES A ORDER BY A.SERVIDOR, A.IDSERVIDOR");
}

namespace {

// dd/MM/yyyy, as QDate::toString gives it, without reading a pattern for
// each of the file's dates.
void escreveData(const QDate& d, QString& out) {
    // Years without exactly four digits are left to Qt, as is a null date, whose year is 0 and
    // whose text is empty. 7 March 2024 is written digit by digit as 07/03/2024.
    const int ano = d.year();
    if (ano < 1000 || ano > 9999) {
        out = d.toString(QStringLiteral("dd/MM/yyyy"));
        return;
    }
    const int dia = d.day(), mes = d.month();
    const char16_t t[10] = {char16_t(u'0' + dia / 10), char16_t(u'0' + dia % 10), u'/',
                            char16_t(u'0' + mes / 10), char16_t(u'0' + mes % 10), u'/',
                            char16_t(u'0' + ano / 1000), char16_t(u'0' + ano / 100 % 10),
                            char16_t(u'0' + ano / 10 % 10), char16_t(u'0' + ano % 10)};
    out.resize(10);
    std::copy(t, t + 10, reinterpret_cast<char16_t*>(out.data()));
}

}  // namespace

// Stops at the first refused row and returns no bytes, so a partial file never leaves here.
Arquivo Monta(const dataset::DataSet& d) {
    using delimited::Field;
    delimited::Writer w({QLatin1Char(';'), delimited::Shape::Terminated, delimited::Policy::Quote});
    // Room for about 400 per row, title included: 1000 records reserve 400400.
    w.reserve(qsizetype(d.recordCount() + 1) * 400);
    delimited::Refusal r;
    delimited::Fields titulo;
    for (const QString& c : Colunas()) titulo.emplace_back(c);
    w.add(titulo);
    const int n = int(Colunas().size());
    delimited::Fields campos(static_cast<std::size_t>(n));
    // The names are set once; the same fields are reused for each record, with only value and kind
    // replaced.
    for (int k = 0; k < n; ++k) campos[size_t(k)].name = Colunas()[k];
    for (int i = 0; i < d.recordCount(); ++i) {
        for (int k = 0; k < n; ++k) {
            const db::Value& v = d.valueAt(i, k);
            Field& f = campos[size_t(k)];
            // Text is taken as it is, dates go through escreveData and the rest through
            // db::toText. A null becomes an empty text field, even in a date column.
            if (const auto* texto = std::get_if<QString>(&v)) {
                f.value = *texto;
                f.kind = Field::Text;
            } else if (const auto* data = std::get_if<QDate>(&v)) {
                escreveData(*data, f.value);
                f.kind = Field::Value;
            } else {
                f.value = std::holds_alternative<std::monostate>(v) ? QString() : db::toText(v);
                f.kind = Field::Text;
            }
        }
        // The row's MATRICULA goes along, so the refusal can point to the employee.
        if (!w.add(campos, QStringLiteral("Servidor : ") + campos[0].value, &r))
            return {{}, QStringLiteral("Atenção, procedimento cancelado! ") + r.message()};
    }
    return {w.bytes(), {}};
}

}  // namespace cadastro
