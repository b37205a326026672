/*
 * Cuts the bytes of a SEFIP file into fixed-width records that a test can query by field name, and
 * gathers what is wrong with them. le checks the raw bytes first, then takes each line, asks
 * campos for the slices that belong to its two-character type, and tests the record's place
 * against the one before it. A fault is added to erros as text and does not stop the reading, so
 * registros can hold malformed records and means little until erros is known to be empty.
 */
#pragma once
// An independent reader of SEFIP.RE for the tests: its positions are typed
// from the SEFIP 8.4 record tables and it shares nothing with the writer, so
// a file the writer made is read back the way the return program reads it.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace leitor_sefip {

// inicio counts from 1, as the record tables do. COMPETENCIA at 292 with width 6 ends at 297, so
// RECOLHIMENTO starts at 298.
struct Campo {
    const char* nome;
    int inicio, largura;
};

// The fields the tests look at, by record type.
inline const std::vector<Campo>& campos(const QString& tipo) {
    static const std::vector<Campo> r00 = {{"TIPO_INSCRICAO", 55, 1}, {"INSCRICAO", 56, 14},  {"COMPETENCIA", 292, 6},
                                           {"RECOLHIMENTO", 298, 3},  {"IND_FGTS", 301, 1},    {"MODALIDADE", 302, 1},
                                           {"DATA_FGTS", 303, 8},     {"IND_PREV", 311, 1},    {"DATA_PREV", 312, 8},
                                           {"FORNECEDOR", 328, 14}};
    static const std::vector<Campo> r10 = {{"CNPJ", 4, 14},        {"EMPRESA", 54, 40},       {"CEP", 164, 8},
                                           {"CNAE", 207, 7},       {"ALTERACAO_CNAE", 214, 1}, {"RAT", 215, 2},
                                           {"FPAS", 219, 3},       {"GPS", 226, 4},           {"FAMILIA", 235, 15},
                                           {"MATERNIDADE", 250, 15}};
    static const std::vector<Campo> r12 = {{"CNPJ", 4, 14}};
    static const std::vector<Campo> r30 = {{"CNPJ", 4, 14},         {"PIS", 33, 11},          {"ADMISSAO", 44, 8},
                                           {"CATEGORIA", 52, 2},    {"NOME", 54, 70},         {"MATRICULA", 124, 11},
                                           {"CARTEIRA", 135, 7},    {"SERIE", 142, 5},        {"OPCAO", 147, 8},
                                           {"NASCIMENTO", 155, 8},  {"CBO", 163, 5},          {"REMUNERACAO", 168, 15},
                                           {"DECIMO", 183, 15},     {"OCORRENCIA", 200, 2},   {"DESCONTADO", 202, 15},
                                           {"BASE_DECIMO", 232, 15}};
    // PIS has the same place here as in record 30, and le compares the two to tie a movement to
    // its worker.
    static const std::vector<Campo> r32 = {{"PIS", 33, 11}, {"MOVIMENTO", 124, 2}, {"DATA", 126, 8}};
    static const std::vector<Campo> r90 = {{"NOVES", 3, 51}};
    // An unlisted type gets no fields, but le still keeps the record with its tipo. The lists are
    // static, so the returned reference stays valid.
    static const std::vector<Campo> nenhum;
    if (tipo == QLatin1String("00")) return r00;
    if (tipo == QLatin1String("10")) return r10;
    if (tipo == QLatin1String("12")) return r12;
    if (tipo == QLatin1String("30")) return r30;
    if (tipo == QLatin1String("32")) return r32;
    if (tipo == QLatin1String("90")) return r90;
    return nenhum;
}

struct Registro {
    QString tipo;
    QHash<QString, QString> campos;
    // A name not listed for this record type gives an empty string, so a misspelt name looks like
    // an absent field.
    QString operator[](const char* nome) const { return campos.value(QString::fromLatin1(nome)); }
};

struct Leitura {
    std::vector<Registro> registros;
    QStringList erros;   // every line or order fault found
};

// An amount field as cents; -1 when it holds anything but digits.
inline qint64 centavos(const QString& s) {
    // "000000000150000" gives 150000, a blank-filled field gives -1 and an empty string gives 0.
    // Fifteen digits fit in a qint64.
    qint64 v = 0;
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
        v = v * 10 + c.digitValue();
    }
    return v;
}

inline Leitura le(const QByteArray& bytes) {
    Leitura out;
    if (!bytes.endsWith("\r\n")) out.erros << QStringLiteral("the last line has no CR LF");
    // Bytes Windows-1252 leaves undefined, and control characters, have no place in the file.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // CR and LF are accepted only as a pair; either one alone is reported as a control
        // character.
        const bool fimDeLinha = (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ||
                                (c == '\n' && i > 0 && bytes[i - 1] == '\r');
        if ((c < 0x20 && !fimDeLinha) || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
            out.erros << QStringLiteral("byte 0x%1 at offset %2").arg(c, 2, 16, QLatin1Char('0')).arg(i);
    }
    QList<QByteArray> linhas = bytes.split('\n');
    // The split leaves an empty piece after the final LF, which would otherwise be read as a line
    // of length 0.
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    QString anterior;
    for (int n = 0; n < linhas.size(); ++n) {
        QByteArray l = linhas[n];
        if (!l.endsWith('\r')) out.erros << QStringLiteral("line %1 ends without CR").arg(n + 1);
        else l.chop(1);
        if (l.size() != 360) out.erros << QStringLiteral("line %1 is %2 long").arg(n + 1).arg(l.size());
        if (!l.endsWith('*')) out.erros << QStringLiteral("line %1 does not end with *").arg(n + 1);
        // Latin-1 maps each byte to one character, so character positions equal byte positions
        // even where accented letters occur.
        const QString texto = QString::fromLatin1(l);
        Registro r;
        r.tipo = texto.left(2);
        // mid counts from 0, hence the - 1: CNPJ at 4 with width 14 is mid(3, 14), positions 4 to
        // 17. On a short line the slice comes out shorter or empty.
        for (const Campo& c : campos(r.tipo)) r.campos.insert(QString::fromLatin1(c.nome), texto.mid(c.inicio - 1, c.largura));
        // 00, 10, 12, then each 30 with its 32s, then 90.
        static const QHash<QString, QStringList> depois = {
            {QString(), {QStringLiteral("00")}},
            {QStringLiteral("00"), {QStringLiteral("10")}},
            {QStringLiteral("10"), {QStringLiteral("12")}},
            {QStringLiteral("12"), {QStringLiteral("30"), QStringLiteral("90")}},
            {QStringLiteral("30"), {QStringLiteral("30"), QStringLiteral("32"), QStringLiteral("90")}},
            {QStringLiteral("32"), {QStringLiteral("30"), QStringLiteral("32"), QStringLiteral("90")}},
            {QStringLiteral("90"), {}},
        };
        // anterior is empty on the first line, so only 00 may open the file. An unknown type has
        // no entry in the table, so the record after it is reported too.
        if (!depois.value(anterior).contains(r.tipo))
            out.erros << QStringLiteral("record %1 after %2 at line %3").arg(r.tipo, anterior).arg(n + 1);
        if (r.tipo == QLatin1String("32") && !out.registros.empty()) {
            // A movement belongs to the worker of the record 30 before it.
            for (auto it = out.registros.rbegin(); it != out.registros.rend(); ++it)
                if (it->tipo == QLatin1String("30")) {
                    // The search runs backwards past sibling 32s and stops at the nearest 30,
                    // before the current record is stored. With no 30 at all, only the order check
                    // reports the movement.
                    if ((*it)["PIS"] != r["PIS"]) out.erros << QStringLiteral("line %1: a movement of another PIS").arg(n + 1);
                    break;
                }
        }
        anterior = r.tipo;
        out.registros.push_back(std::move(r));
    }
    // This also catches an empty input, which has no lines and leaves anterior empty.
    if (anterior != QLatin1String("90")) out.erros << QStringLiteral("the file does not end with record 90");
    return out;
}

}  // namespace leitor_sefip
