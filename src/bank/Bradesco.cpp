/*
 * Turns an agreement, its payees and two ledger codes into fixed-width records and returns either
 * the bytes of the whole file or a refusal, never both. The three layouts are built on first use
 * and shared by later calls. GeraRemessaBradesco first runs checks that return at once, then
 * gathers the remaining problems in one Ofensas, so a single message can list them all. Lines are
 * collected along the way, but they leave the function only if nothing was gathered.
 */
#include "bank/Bradesco.h"

#include "bank/Campos.h"
#include "platform/text/TextFile.h"

namespace bradesco {

using namespace remessa;
using fixedrec::Values;

namespace {

// Positions count from 1 and each field starts where the one before it ends: AGENCIA takes 27 to
// 31 and RAZAO_EMPRESA starts at 32. Changing a width means moving everything after it, up to
// position 200.
const fixedrec::Layout& header() {
    using namespace campos;
    static const fixedrec::Layout l(
        "Bradesco: header", 200,
        {literal(1, "0"), literal(2, "1"), literal(3, "REMESSA"), literal(10, "03"), literal(12, "CREDITO C/C    "),
         texto("AGENCIA", 27, 5), digitos("RAZAO_EMPRESA", 32, 5), texto("CONTA", 37, 7),
         texto("CONTACORRENTE_DIGITO", 44, 1), brancos(45, 2), texto("CONVENIO", 47, 5),
         literal(52, "PREFEITURA               "), literal(77, "237"), literal(80, "BRADESCO       "),
         digitos("DATA_GERACAO", 95, 8), literal(103, "01600"), literal(108, "BPI"), digitos("PAGAMENTO", 111, 8),
         brancos(119, 1), literal(120, "N"), brancos(121, 74), literal(195, "000001")});
    return l;
}

const fixedrec::Layout& detalhe() {
    using namespace campos;
    static const fixedrec::Layout l(
        "Bradesco: detalhe", 200,
        {literal(1, "1"), brancos(2, 61), digitos("BANCO_AGENCIA", 63, 5), digitos("RAZAO_FAVORECIDO", 68, 5),
         digitos("CONTA", 73, 7), texto("BANCO_CONTA_DIGITO", 80, 1), brancos(81, 2), cortado("NOME", 83, 38),
         digitos("MATRICULA", 121, 6), valor("LIQUIDO", 127, 13), literal(140, "298"), brancos(143, 52),
         digitos("SEQUENCIAL", 195, 6)});
    return l;
}

const fixedrec::Layout& trailer() {
    using namespace campos;
    static const fixedrec::Layout l("Bradesco: trailer", 200,
                                    {literal(1, "9"), valor("TOTAL", 2, 13), brancos(15, 180), digitos("SEQUENCIAL", 195, 6)});
    return l;
}

// Compares with '0' and '9' because QChar::isDigit would also accept the digits of other scripts.
bool cincoDigitos(const QString& s) {
    if (s.size() != 5) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

}  // namespace

// An empty string means both codes passed. The company's code is tried first, and only the first
// bad one is named.
QString ChecaRazoes(const Razoes& r) {
    for (const auto& [chave, valor] : {std::pair{kChaveRazaoEmpresa, r.empresa}, {kChaveRazaoFavorecido, r.favorecido}})
        if (!cincoDigitos(valor))
            return kCancelado + QStringLiteral("\rO perfil do órgão não tem %1 de cinco dígitos (o código de razão da conta no Bradesco).").arg(chave);
    return {};
}

Gerado GeraRemessaBradesco(const Entrada& e, const Razoes& razoes) {
    const Convenio& c = e.convenio;
    // Drops the first character and keeps the next five: "012345" gives "12345", while "01234"
    // leaves four and is refused. Characters beyond the sixth are not carried.
    const QString numero = c.EMPRESA_NUMEROCONVENIO.mid(1, 5);
    if (numero.size() != 5) return {{}, kConvenioInvalido};
    if (QString m = ChecaBanco(c, kBradesco); !m.isEmpty()) return {{}, m};
    if (QString m = ChecaPagamento(e.pagamento); !m.isEmpty()) return {{}, m};
    if (QString m = ChecaRazoes(razoes); !m.isEmpty()) return {{}, m};

    Ofensas ofensas;
    ChecaConvenio(c, {QStringLiteral("AGENCIA"), "CONTACORRENTE", "CONTACORRENTE_DIGITO"}, ofensas, {"EMPRESA_NUMEROCONVENIO"});
    // The record has seven positions for the account, so the five characters before them must be
    // zeros: "000001234567" gives "1234567", and "000012345678" is refused because its 1 would be
    // lost.
    const std::optional<QString> contaEmpresa = SemZerosAntes(c.CONTACORRENTE, 6);
    if (!contaEmpresa && c.CONTACORRENTE.size() == 12)
        ofensas.convenio(c, QStringLiteral("CONTACORRENTE"),
                         QStringLiteral("\"%1\": o arquivo leva só as posições 6 a 12").arg(c.CONTACORRENTE));

    textfile::Lines linhas;
    const qsizetype n = qsizetype(e.favorecidos.size());
    // One record per payee plus header and trailer, each with two more bytes for the line end: 10
    // payees reserve 12 * 202 = 2424.
    linhas.reserve((n + 2) * (200 + 2));
    const fixedrec::Built cab = fixedrec::build(header(), Values{
        {QStringLiteral("AGENCIA"), c.AGENCIA},
        {QStringLiteral("RAZAO_EMPRESA"), razoes.empresa},
        {QStringLiteral("CONTA"), contaEmpresa.value_or(QString())},
        {QStringLiteral("CONTACORRENTE_DIGITO"), c.CONTACORRENTE_DIGITO},
        {QStringLiteral("CONVENIO"), numero},
        {QStringLiteral("DATA_GERACAO"), e.momento.toString(QStringLiteral("ddMMyyyy"))},
        {QStringLiteral("PAGAMENTO"), e.pagamento},
    });
    // A refused header does not stop the run; the payees are still checked so that their problems
    // reach the same message.
    if (!cab) ofensas.convenio(c, cab.refusal->field, QStringLiteral("\"%1\": %2").arg(cab.refusal->value, cab.refusal->reason));
    linhas.add(cab.record);

    Decimal total = Decimal::fromCents(0);
    // The header is number 1 and the counter goes up before each use: three payees get 2, 3 and 4,
    // and the trailer 5.
    qint64 sequencial = 1;
    for (const Favorecido& f : e.favorecidos) {
        bool ok = ChecaFavorecido(f, ofensas);
        const QString contaInteira = f.BANCO_CONTA.rightJustified(12, QLatin1Char('0'));
        const std::optional<QString> conta = contaInteira.size() == 12 ? SemZerosAntes(contaInteira, 6) : std::nullopt;
        // Asked only when ChecaFavorecido passed, so a payee it already refused gets no second
        // complaint about the account. The two checks that follow run in either case.
        if (ok && !conta) {
            ofensas.favorecido(f, QStringLiteral("conta \"%1\": o arquivo leva só as posições 6 a 12").arg(f.BANCO_CONTA));
            ok = false;
        }
        // The key is not padded here: it must have eight characters, the first two zeros.
        // "00012345" gives "012345"; cutting other keys could make two employees look the same.
        const std::optional<QString> matricula = f.COD_FUNCIONARIO.size() == 8 ? SemZerosAntes(f.COD_FUNCIONARIO, 3) : std::nullopt;
        if (!matricula) {
            ofensas.favorecido(f, QStringLiteral("matrícula \"%1\": o arquivo leva só as posições 3 a 8").arg(f.COD_FUNCIONARIO));
            ok = false;
        }
        if (f.BANCO_CONTA_DIGITO.trimmed().isEmpty()) {
            ofensas.favorecido(f, QStringLiteral("dígito da conta vazio"));
            ok = false;
        }
        if (!ok) continue;
        const fixedrec::Built d = fixedrec::build(detalhe(), Values{
            {QStringLiteral("BANCO_AGENCIA"), f.BANCO_AGENCIA},
            {QStringLiteral("RAZAO_FAVORECIDO"), razoes.favorecido},
            {QStringLiteral("CONTA"), *conta},
            {QStringLiteral("BANCO_CONTA_DIGITO"), f.BANCO_CONTA_DIGITO},
            {QStringLiteral("NOME"), f.NOME},   // accents kept, as the bank reads them
            {QStringLiteral("MATRICULA"), *matricula},
            {QStringLiteral("LIQUIDO"), f.LIQUIDO},
            {QStringLiteral("SEQUENCIAL"), QString::number(++sequencial)},
        });
        if (!d) {
            ofensas.favorecido(f, d.refusal->message());
            continue;
        }
        // After the first problem the remaining payees are still built, to find their refusals,
        // but lines and total stop growing.
        if (!ofensas.vazia()) continue;
        linhas.add(d.record);
        total += f.LIQUIDO;
    }
    const fixedrec::Built fim = fixedrec::build(trailer(), Values{{QStringLiteral("TOTAL"), total}, {QStringLiteral("SEQUENCIAL"), QString::number(++sequencial)}});
    if (!fim) ofensas.convenio(c, QStringLiteral("total"), fim.refusal->reason);
    // The only gate before the bytes. Past it, every payee has its line and its amount in the
    // total.
    if (!ofensas.vazia()) return {{}, ofensas.mensagem()};
    linhas.add(fim.record);
    return {linhas.bytes(), {}};
}

}  // namespace bradesco
