/*
 * Turns a remittance into 240-position records by filling a dialect's layouts from maps of field
 * name to value. Escreve first runs the two checks that end the work at once, then builds headers,
 * payee segments and trailers while gathering refusals in one Ofensas, and returns bytes only if
 * that stayed empty. The trailers come last because the total is known only after the payee loop.
 * ValoresArquivo supplies the values of the file as a whole, and BancoDoBrasil supplies a complete
 * dialect that uses it.
 */
#include "bank/Cnab240.h"

#include "bank/Campos.h"
#include "core/uGlobalRotinas.h"
#include "platform/text/TextFile.h"

namespace cnab240 {

using namespace remessa;
using fixedrec::Values;

// The keys must match the field names in the layouts exactly. A layout need not use them all: NSA
// is supplied here, yet BancoDoBrasil's file header writes a fixed "000001". In the formats, MM is
// the month and mm the minutes, so 5 March 2024 at 14:07:09 gives "05032024" and "140709".
Values ValoresArquivo(const Entrada& e) {
    const Convenio& c = e.convenio;
    return Values{
        {QStringLiteral("EMPRESA_BANCO_CODIGO"), c.EMPRESA_BANCO_CODIGO},
        {QStringLiteral("EMPRESA_CNPJ"), c.EMPRESA_CNPJ},
        {QStringLiteral("EMPRESA_NUMEROCONVENIO"), c.EMPRESA_NUMEROCONVENIO},
        {QStringLiteral("TIPO_COMPROMISSO"), c.TIPO_COMPROMISSO},
        {QStringLiteral("CODIGO_COMPROMISSO"), c.CODIGO_COMPROMISSO},
        {QStringLiteral("AGENCIA"), c.AGENCIA},
        {QStringLiteral("AGENCIA_DIGITO"), c.AGENCIA_DIGITO},
        {QStringLiteral("CONTACORRENTE"), c.CONTACORRENTE},
        {QStringLiteral("CONTACORRENTE_DIGITO"), c.CONTACORRENTE_DIGITO},
        {QStringLiteral("EMPRESA"), c.EMPRESA},
        {QStringLiteral("EMPRESA_BANCO"), c.EMPRESA_BANCO},
        {QStringLiteral("EMPRESA_ENDERECO"), c.EMPRESA_ENDERECO},
        {QStringLiteral("EMPRESA_NUMERO"), c.EMPRESA_NUMERO},
        {QStringLiteral("EMPRESA_BAIRRO"), c.EMPRESA_BAIRRO},
        {QStringLiteral("EMPRESA_CIDADE"), c.EMPRESA_CIDADE},
        {QStringLiteral("EMPRESA_CEP1"), c.EMPRESA_CEP1},
        {QStringLiteral("EMPRESA_CEP2"), c.EMPRESA_CEP2},
        {QStringLiteral("DATA_GERACAO"), e.momento.toString(QStringLiteral("ddMMyyyy"))},
        {QStringLiteral("HORA_GERACAO"), e.momento.toString(QStringLiteral("HHmmss"))},
        {QStringLiteral("NSA"), e.nsa},
    };
}

Gerado Escreve(const Dialeto& d, const Entrada& e) {
    // Another bank's agreement or a bad payment date returns its message alone; later refusals are
    // collected so that one run reports them together.
    if (QString m = ChecaBanco(e.convenio, d.banco); !m.isEmpty()) return {{}, m};
    if (QString m = ChecaPagamento(e.pagamento); !m.isEmpty()) return {{}, m};

    Ofensas ofensas;
    // Columns outside colunasConvenio, such as EMPRESA for BancoDoBrasil, are still tested for fit
    // when registro builds the records that hold them.
    ChecaConvenio(e.convenio, d.colunasConvenio, ofensas);

    const qsizetype n = qsizetype(e.favorecidos.size());
    const int porFavorecido = d.segmentoB ? 2 : 1;
    Values geral = d.valoresArquivo(e);
    // The batch adds its header and trailer, the file two more: 3 payees give 5 and 7 with segment
    // A alone, 8 and 10 with segment B. Since n includes payees the loop may skip, a check that
    // returns false must also record a refusal, or these counts would not match the records
    // written.
    geral.insert(kRegistrosLote, QString::number(n * porFavorecido + 2));
    geral.insert(kRegistrosArquivo, QString::number(n * porFavorecido + 4));

    // The agreement's own fields (too long a name, a bad character) first.
    auto registro = [&](const fixedrec::Layout& l, const Values& v) {
        // A failed build is noted against the agreement and its record still returned, which does
        // no harm because no bytes leave once ofensas holds something. The two-argument arg fills
        // both places in one pass, so a "%2" inside the refused value stays as it is.
        fixedrec::Built b = fixedrec::build(l, v);
        if (!b) ofensas.convenio(e.convenio, b.refusal->field, QStringLiteral("\"%1\": %2").arg(b.refusal->value, b.refusal->reason));
        return b.record;
    };
    const QString headerArquivo = registro(d.headerArquivo, geral);
    const QString headerLote = registro(d.headerLote, geral);

    textfile::Lines linhas;
    linhas.reserve((n * porFavorecido + 4) * (240 + 2));
    linhas.add(headerArquivo);
    linhas.add(headerLote);
    Decimal total = Decimal::fromCents(0);
    qsizetype sequencial = 0;
    for (const Favorecido& f : e.favorecidos) {
        // A refused payee does not end the loop, so the remaining ones are still checked and
        // reported.
        if (!ChecaFavorecido(f, ofensas)) continue;
        if (d.checaFavorecido && !d.checaFavorecido(f, ofensas)) continue;
        Values v = d.valoresFavorecido(e, f);
        // Segments A and B draw on one counter across the batch: with both sent, the first payee
        // gets 1 and 2, the second 3 and 4.
        v.insert(kSequencial, QString::number(++sequencial));
        fixedrec::Built a = fixedrec::build(d.segmentoA, v);
        fixedrec::Built b;
        if (a && d.segmentoB) {
            // Replaces segment A's number in the same map, so segment A must already be built by
            // now.
            v.insert(kSequencial, QString::number(++sequencial));
            b = fixedrec::build(*d.segmentoB, v);
        }
        // Segment B is tried only when A passed, so a payee yields at most one build refusal.
        // Without a segment B, b is never built and carries no refusal, hence the test on refusal
        // and not on b itself.
        const fixedrec::Built& recusado = !a ? a : b;
        if (recusado.refusal) {
            ofensas.favorecido(f, recusado.refusal->message());
            continue;
        }
        if (!ofensas.vazia()) continue;   // only the offenders are wanted from here on
        linhas.add(a.record);
        if (d.segmentoB) linhas.add(b.record);
        total += f.LIQUIDO;
    }
    // The trailers are built even after refusals, so that their own misfits are reported too. The
    // total may then be partial, but it is discarded with the rest. With no payees it is zero, and
    // a file that passes has just the four header and trailer records.
    geral.insert(kTotal, total);
    const QString trailerLote = registro(d.trailerLote, geral);
    const QString trailerArquivo = registro(d.trailerArquivo, geral);
    if (!ofensas.vazia()) return {{}, ofensas.mensagem()};
    linhas.add(trailerLote);
    linhas.add(trailerArquivo);
    return {linhas.bytes(), {}};
}

// The dialect is built on the first call and lives until the program ends, so callers may keep the
// reference.
const Dialeto& BancoDoBrasil() {
    using namespace campos;
    // Members go in by position, with nullopt in segment B's place and checaFavorecido left empty,
    // so Escreve skips both. A literal's width is the length of its text, so trailing blanks
    // count: "0126" and seven blanks fill positions 42 to 52, right before AGENCIA at 53. In
    // segment A one EMPRESA_BANCO_CODIGO value fills both positions 1 and 21.
    static const Dialeto d{
        kBancoDoBrasil,
        fixedrec::Layout(
            "Banco do Brasil: header de arquivo", 240,
            {texto("EMPRESA_BANCO_CODIGO", 1, 3), literal(4, "0000"), literal(8, "0"), brancos(9, 9), literal(18, "2"),
             texto("EMPRESA_CNPJ", 19, 14), literal(33, "000"), texto("EMPRESA_NUMEROCONVENIO", 36, 6),
             literal(42, "0126       "), texto("AGENCIA", 53, 5), texto("AGENCIA_DIGITO", 58, 1),
             texto("CONTACORRENTE", 59, 12), texto("CONTACORRENTE_DIGITO", 71, 1), brancos(72, 1),
             texto("EMPRESA", 73, 30), texto("EMPRESA_BANCO", 103, 30), brancos(133, 10), literal(143, "1"),
             digitos("DATA_GERACAO", 144, 8), digitos("HORA_GERACAO", 152, 6), literal(158, "000001"),
             literal(164, "030"), literal(167, "00000"), brancos(172, 51), literal(223, "CSP"), literal(226, "000"),
             brancos(229, 12)}),
        fixedrec::Layout(
            "Banco do Brasil: header de lote", 240,
            {texto("EMPRESA_BANCO_CODIGO", 1, 3), literal(4, "0001"), literal(8, "1"), literal(9, "C"),
             literal(10, "30"), literal(12, "01"), literal(14, "020"), brancos(17, 1), literal(18, "2"),
             texto("EMPRESA_CNPJ", 19, 14), literal(33, "000"), texto("EMPRESA_NUMEROCONVENIO", 36, 6),
             literal(42, "0126       "), texto("AGENCIA", 53, 5), texto("AGENCIA_DIGITO", 58, 1),
             texto("CONTACORRENTE", 59, 12), texto("CONTACORRENTE_DIGITO", 71, 1), brancos(72, 1),
             texto("EMPRESA", 73, 30), brancos(103, 40), texto("EMPRESA_ENDERECO", 143, 30),
             texto("EMPRESA_NUMERO", 173, 5), texto("EMPRESA_BAIRRO", 178, 15), texto("EMPRESA_CIDADE", 193, 20),
             texto("EMPRESA_CEP1", 213, 5), texto("EMPRESA_CEP2", 218, 3), literal(221, "AL"), brancos(223, 18)}),
        fixedrec::Layout(
            "Banco do Brasil: segmento A", 240,
            {texto("EMPRESA_BANCO_CODIGO", 1, 3), literal(4, "0001"), literal(8, "3"), digitos(kSequencial, 9, 5),
             literal(14, "A"), literal(15, "0"), literal(16, "00"), literal(18, "018"),
             texto("EMPRESA_BANCO_CODIGO", 21, 3), digitos("BANCO_AGENCIA", 24, 5),
             texto("BANCO_AGENCIA_DIGITO", 29, 1), digitos("BANCO_CONTA", 30, 12),
             texto("BANCO_CONTA_DIGITO", 42, 1), brancos(43, 1), cortado("NOME", 44, 30), texto("COD_FUNCIONARIO", 74, 20),
             digitos("PAGAMENTO", 94, 8), literal(102, "BRL"), literal(105, "000000000000000"), valor("LIQUIDO", 120, 15),
             brancos(135, 43), texto("REFERENCIA", 178, 40), brancos(218, 12), literal(230, "0"), brancos(231, 10)}),
        std::nullopt,
        fixedrec::Layout(
            "Banco do Brasil: trailer de lote", 240,
            {texto("EMPRESA_BANCO_CODIGO", 1, 3), literal(4, "0001"), literal(8, "5"), brancos(9, 9),
             digitos(kRegistrosLote, 18, 6), valor(kTotal, 24, 18), literal(42, QString(18, QLatin1Char('0'))),
             brancos(60, 181)}),
        fixedrec::Layout(
            "Banco do Brasil: trailer de arquivo", 240,
            {texto("EMPRESA_BANCO_CODIGO", 1, 3), literal(4, "9999"), literal(8, "9"), brancos(9, 9),
             literal(18, "000001"), digitos(kRegistrosArquivo, 24, 6), literal(30, "000000"), brancos(36, 205)}),
        {QStringLiteral("EMPRESA_BANCO_CODIGO"), "EMPRESA_CNPJ", "EMPRESA_NUMEROCONVENIO", "AGENCIA", "AGENCIA_DIGITO", "CONTACORRENTE",
         "CONTACORRENTE_DIGITO", "EMPRESA_NUMERO", "EMPRESA_CEP1", "EMPRESA_CEP2"},
        ValoresArquivo,
        [](const Entrada& e, const Favorecido& f) {
            // An account or branch without a check digit is sent with "0", where the text field
            // would otherwise leave a blank.
            auto digito = [](const QString& dv) { return dv.isEmpty() ? QStringLiteral("0") : dv; };
            // The sequence number is absent because Escreve adds it to this map. Month "03" and
            // year "2024" make the reference "Salario 03/2024", 15 characters that the layout pads
            // to 40.
            return Values{
                {QStringLiteral("EMPRESA_BANCO_CODIGO"), e.convenio.EMPRESA_BANCO_CODIGO},
                {QStringLiteral("BANCO_AGENCIA"), f.BANCO_AGENCIA},
                {QStringLiteral("BANCO_AGENCIA_DIGITO"), digito(f.BANCO_AGENCIA_DIGITO)},
                {QStringLiteral("BANCO_CONTA"), f.BANCO_CONTA},
                {QStringLiteral("BANCO_CONTA_DIGITO"), digito(f.BANCO_CONTA_DIGITO)},
                // Cut to 30 first, then the accents go: one character for one.
                {QStringLiteral("NOME"), RemoveAcentos(f.NOME)},
                {QStringLiteral("COD_FUNCIONARIO"), f.COD_FUNCIONARIO},
                {QStringLiteral("PAGAMENTO"), e.pagamento},
                {QStringLiteral("LIQUIDO"), f.LIQUIDO},
                {QStringLiteral("REFERENCIA"), QStringLiteral("Salario %1/%2").arg(e.mes, e.ano)},
            };
        },
    };
    return d;
}

}  // namespace cnab240
