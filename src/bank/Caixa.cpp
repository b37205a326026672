/*
 * Writes three payroll credit files: two 240-position ones, NSGD and SIACC 240, and the
 * 150-position SIACC 150. The 240 pair share dialeto(), which describes records, columns and payee
 * rules as data and hands them to cnab240::Escreve; SIACC 150 has its own layouts and its own
 * loop. Each generator checks the file number first and returns a refusal text in place of the
 * bytes when something does not fit. The SIACC 240 address is written into the layouts themselves,
 * so it has to be checked before they are built.
 */
#include "bank/Caixa.h"

#include "bank/Campos.h"
#include "core/uGlobalRotinas.h"
#include "platform/text/Cp1252.h"
#include "platform/text/TextFile.h"

namespace caixa {

using namespace remessa;
using fixedrec::Values;

// Exactly six digits and not all zeros: "000001" passes, "000000", "1" and an empty string do not.
// The conversion runs only once every character is known to be a digit.
QString ChecaNSA(const QString& nsa) {
    bool ok = nsa.size() == 6;
    for (QChar c : nsa) ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (ok && nsa.toLongLong() >= 1) return {};
    return kNSAInvalido;
}

// For 5 March 2019 and "000012" this gives FOL_05032019_000012.REM. The number goes in as
// received, so its six digits depend on ChecaNSA.
QString NomeArquivo(const QDate& hoje, const QString& nsa) {
    return QStringLiteral("FOL_") + hoje.toString(QStringLiteral("ddMMyyyy")) + QLatin1Char('_') + nsa + QStringLiteral(".REM");
}

// Returns at the first value that fails, or an empty string when all pass. Its limits are what
// keeps the SIACC 240 segment B aligned, because dialeto() turns these values into literals
// without cutting them.
QString ChecaEndereco(const EnderecoSIACC240& e) {
    const struct {
        const char* chave;
        // A reference into the caller's struct, so the table copies no text and must not outlive
        // this call.
        const QString& valor;
        int largura;
    } chaves[] = {{"EnderecoSIACC240", e.endereco, 30}, {"BairroSIACC240", e.bairro, 15}, {"CidadeSIACC240", e.cidade, 20}};
    for (const auto& c : chaves) {
        // Control characters come first because they have a message of their own, with the reason.
        // Any other character that cannot be written falls through to the next test.
        if (const cp1252::Unmappable m = textfile::firstUnwritable(c.valor); m.index >= 0 && cp1252::isControl(m.codePoint))
            return kCancelado + QStringLiteral("\rO perfil do órgão tem %1 que %2.").arg(QLatin1String(c.chave), textfile::controlReason(m.codePoint));
        // Blank, too long and outside code page 1252 share one message. An address of 30
        // characters passes and one of 31 does not.
        if (c.valor.trimmed().isEmpty() || c.valor.size() > c.largura || cp1252::firstUnmappable(c.valor).index >= 0)
            return kCancelado + QStringLiteral("\rO perfil do órgão não tem %1 de até %2 caracteres (o endereço do segmento B do SIACC 240).")
                                    .arg(QLatin1String(c.chave))
                                    .arg(c.largura);
    }
    // Only the first five digits belong here, since the layout adds "000" as the suffix: "57000"
    // passes and "57000-000" is refused.
    bool cep = e.cep.size() == 5;
    for (QChar ch : e.cep) cep = cep && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    if (!cep) return kCancelado + QStringLiteral("\rO perfil do órgão não tem CEPSIACC240 de cinco dígitos (o CEP do segmento B do SIACC 240).");
    return {};
}

namespace {

// Punctuation does not count: "111.222.333-44" has its 11 digits. A blank CPF gets its own message
// instead of an empty pair of quotes.
bool checaCPF(const Favorecido& f, Ofensas& ofensas) {
    if (SomenteNumeros(f.CPF).size() == 11) return true;
    ofensas.favorecido(f, f.CPF.trimmed().isEmpty() ? QStringLiteral("sem CPF")
                                                    : QStringLiteral("CPF \"%1\" sem 11 dígitos").arg(f.CPF));
    return false;
}

// The account as 12 characters (the registry fills it so) and the key as 8.
QString conta12(const Favorecido& f) { return f.BANCO_CONTA.rightJustified(12, QLatin1Char('0')); }
// Pads short keys only; rightJustified leaves one longer than eight characters whole.
QString matricula8(const Favorecido& f) { return f.COD_FUNCIONARIO.rightJustified(8, QLatin1Char('0')); }

// All three checks run even after one has failed, so a payee's problems are reported together.
bool checaSIACC240(const Favorecido& f, Ofensas& ofensas) {
    bool ok = checaCPF(f, ofensas);
    // The first four of the twelve positions are later replaced by the operation code, so they
    // must hold zeros: "000012345678" passes, while "000112345678" would lose its 1.
    if (!SemZerosAntes(conta12(f), 5)) {
        ofensas.favorecido(f, QStringLiteral("conta \"%1\": o arquivo leva só as posições 5 a 12").arg(f.BANCO_CONTA));
        ok = false;
    }
    // Two keys differing only there would come out the same.
    if (!SemZerosAntes(matricula8(f), 3)) {
        ofensas.favorecido(f, QStringLiteral("matrícula \"%1\": o arquivo leva só as posições 3 a 8").arg(f.COD_FUNCIONARIO));
        ok = false;
    }
    return ok;
}

// Fills positions 151 to 210 of segment B. It is set during static initialization, so dialeto()
// must not be called from another file's static initializer.
const QString kZeros60 = QString(60, QLatin1Char('0'));

// Builds either variant from one description, with siacc choosing wherever they differ. The
// address is read only when siacc is true. Whatever the choice, both branches must fill the same
// positions, or the fields after them would no longer meet.
cnab240::Dialeto dialeto(bool siacc, const EnderecoSIACC240& end) {
    using namespace campos;
    const QString nome = siacc ? QStringLiteral("Caixa SIACC 240") : QStringLiteral("Caixa CNAB 240 NSGD");
    auto titulo = [&](const char* r) { return nome + QStringLiteral(": ") + QLatin1String(r); };

    // A vector rather than one fixed list, because positions 39 to 44 depend on the variant and
    // have to be inserted between the common parts.
    std::vector<fixedrec::Field> lote = {
        texto("EMPRESA_BANCO_CODIGO", 1, 3), literal(4, "0001"), literal(8, "1"), literal(9, "C"), literal(10, "30"),
        literal(12, "01"), literal(14, "041"), brancos(17, 1), literal(18, "2"), texto("EMPRESA_CNPJ", 19, 14),
        texto("EMPRESA_NUMEROCONVENIO", 33, 6)};
    // SIACC 240 has a fixed commitment type and code here; NSGD takes both from the agreement.
    // Either way two positions and then four are filled, and the next field starts at 45.
    if (siacc) lote.insert(lote.end(), {literal(39, "06"), literal(41, "0003")});
    else lote.insert(lote.end(), {texto("TIPO_COMPROMISSO", 39, 2), texto("CODIGO_COMPROMISSO", 41, 4)});
    lote.insert(lote.end(),
                {literal(45, "01      "), texto("AGENCIA", 53, 5), texto("AGENCIA_DIGITO", 58, 1),
                 texto("CONTACORRENTE", 59, 12), texto("CONTACORRENTE_DIGITO", 71, 1), brancos(72, 1),
                 texto("EMPRESA", 73, 30), brancos(103, 40), texto("EMPRESA_ENDERECO", 143, 30),
                 texto("EMPRESA_NUMERO", 173, 5), texto("EMPRESA_BAIRRO", 178, 15), texto("EMPRESA_CIDADE", 193, 20),
                 texto("EMPRESA_CEP1", 213, 5), texto("EMPRESA_CEP2", 218, 3), literal(221, "AL"), brancos(223, 18)});

    // The bank code is listed twice, at 1 and 21, and one value feeds both. The variants differ in
    // the code at 18, the last digit of the literal at 135 and the 40 positions from 178, blank in
    // one and a padded service text in the other.
    std::vector<fixedrec::Field> a = {
        texto("EMPRESA_BANCO_CODIGO", 1, 3), literal(4, "0001"), literal(8, "3"), digitos(cnab240::kSequencial, 9, 5),
        literal(14, "A"), literal(15, "0"), literal(16, "00"), literal(18, siacc ? "018" : "700"),
        texto("EMPRESA_BANCO_CODIGO", 21, 3), digitos("BANCO_AGENCIA", 24, 5), texto("BANCO_AGENCIA_DIGITO", 29, 1),
        digitos("BANCO_CONTA", 30, 12), texto("BANCO_CONTA_DIGITO", 42, 1), brancos(43, 1), cortado("NOME", 44, 30),
        texto("MATRICULA", 74, 19), literal(93, "1"), digitos("PAGAMENTO", 94, 8), literal(102, "BRL"),
        literal(105, "000000000000000"), valor("LIQUIDO", 120, 15),
        literal(135, siacc ? "000000000   01N10001" : "000000000   01N10000"), literal(155, "00000000"),
        literal(163, "000000000000000"),
        siacc ? brancos(178, 40) : literal(178, QStringLiteral("PAGAMENTO DE PRESTACAO DE SERVICO ").leftJustified(40)),
        literal(218, "00          "), literal(230, "0"), brancos(231, 10)};

    std::vector<fixedrec::Field> b = {
        texto("EMPRESA_BANCO_CODIGO", 1, 3), literal(4, "0001"), literal(8, "3"), digitos(cnab240::kSequencial, 9, 5),
        literal(14, "B"), brancos(15, 3), literal(18, "1"), digitos("CPF", 19, 14)};
    // These literals are as long as their text. An address of 31 characters would run into
    // position 63, which is why ChecaEndereco has to pass before this point.
    if (siacc) {
        // The customer's fixed address, right-aligned as the bank asked for it.
        b.insert(b.end(), {literal(33, end.endereco.rightJustified(30)), literal(63, "00000"), brancos(68, 15),
                           literal(83, end.bairro.rightJustified(15)), literal(98, end.cidade.rightJustified(20)),
                           literal(118, end.cep), literal(123, "000")});
    } else {
        // NSGD takes the address from the agreement, so it changes with each file and needs named
        // fields instead of literals. It covers the same positions, 33 to 125.
        b.insert(b.end(), {texto("EMPRESA_ENDERECO", 33, 30), digitos("EMPRESA_NUMERO", 63, 5), brancos(68, 15),
                           texto("EMPRESA_BAIRRO", 83, 15), texto("EMPRESA_CIDADE", 98, 20),
                           digitos("EMPRESA_CEP1", 118, 5), digitos("EMPRESA_CEP2", 123, 3)});
    }
    b.insert(b.end(), {literal(126, "AL"), digitos("PAGAMENTO", 128, 8), valor("LIQUIDO", 136, 15), literal(151, kZeros60),
                       brancos(211, 30)});

    QStringList colunas = {QStringLiteral("EMPRESA_BANCO_CODIGO"), "EMPRESA_CNPJ", "EMPRESA_NUMEROCONVENIO", "AGENCIA", "AGENCIA_DIGITO",
                           "CONTACORRENTE", "CONTACORRENTE_DIGITO", "EMPRESA_NUMERO", "EMPRESA_CEP1", "EMPRESA_CEP2"};
    // The SIACC 240 batch header holds constants in these two places, so only NSGD needs the
    // columns.
    if (!siacc) colunas << "TIPO_COMPROMISSO" << "CODIGO_COMPROMISSO";

    // The members are filled by position: file header, batch header, segments A and B, batch
    // trailer, file trailer. The six layouts have one type, so two of them swapped would still
    // compile. The three vectors are moved from here and must not be read afterwards.
    return cnab240::Dialeto{
        kCaixa,
        fixedrec::Layout(
            titulo("header de arquivo"), 240,
            {texto("EMPRESA_BANCO_CODIGO", 1, 3), literal(4, "0000"), literal(8, "0"), brancos(9, 9), literal(18, "2"),
             texto("EMPRESA_CNPJ", 19, 14), texto("EMPRESA_NUMEROCONVENIO", 33, 6), literal(39, "01"), literal(41, "P"),
             brancos(42, 4), literal(46, "0000"), brancos(50, 3), texto("AGENCIA", 53, 5), texto("AGENCIA_DIGITO", 58, 1),
             texto("CONTACORRENTE", 59, 12), texto("CONTACORRENTE_DIGITO", 71, 1), brancos(72, 1),
             texto("EMPRESA", 73, 30), literal(103, QStringLiteral("CAIXA").leftJustified(30)), brancos(133, 10),
             literal(143, "1"), digitos("DATA_GERACAO", 144, 8), digitos("HORA_GERACAO", 152, 6), digitos("NSA", 158, 6),
             literal(164, "080"), literal(167, "01600"), brancos(172, 54), literal(226, "000"), brancos(229, 12)}),
        fixedrec::Layout(titulo("header de lote"), 240, std::move(lote)),
        fixedrec::Layout(titulo("segmento A"), 240, std::move(a)),
        fixedrec::Layout(titulo("segmento B"), 240, std::move(b)),
        fixedrec::Layout(titulo("trailer de lote"), 240,
                         {texto("EMPRESA_BANCO_CODIGO", 1, 3), literal(4, "0001"), literal(8, "5"), brancos(9, 9),
                          digitos(cnab240::kRegistrosLote, 18, 6), valor(cnab240::kTotal, 24, 18),
                          literal(42, QString(18, QLatin1Char('0'))), literal(60, "000000"), brancos(66, 175)}),
        fixedrec::Layout(titulo("trailer de arquivo"), 240,
                         {texto("EMPRESA_BANCO_CODIGO", 1, 3), literal(4, "9999"), literal(8, "9"), brancos(9, 9),
                          literal(18, "000001"), digitos(cnab240::kRegistrosArquivo, 24, 6), literal(30, "000000"),
                          brancos(36, 205)}),
        colunas,
        cnab240::ValoresArquivo,
        [siacc](const Entrada& e, const Favorecido& f) {
            // An empty check digit goes out as "0". A blank one is not empty and passes through
            // unchanged.
            auto digito = [](const QString& dv) { return dv.isEmpty() ? QStringLiteral("0") : dv; };
            // SIACC 240 puts the operation in four positions before the last eight of the account:
            // operation "13" and account "12345678" give "001312345678". NSGD sends the stored
            // account as it is.
            const QString conta = siacc ? f.BANCO_OPERACAO.rightJustified(4, QLatin1Char('0')) + conta12(f).mid(4) : f.BANCO_CONTA;
            // SIACC 240 drops the first two of eight characters, which checaSIACC240 requires to
            // be zeros: "123" becomes "00000123" and then "000123". NSGD pads to six and leaves
            // longer keys whole.
            const QString matricula = siacc ? matricula8(f).mid(2) : f.COD_FUNCIONARIO.rightJustified(6, QLatin1Char('0'));
            // Only what the segments take, under names that cost no allocation:
            // this runs for every payee.
            const Convenio& c = e.convenio;
            // The names must match those in segments A and B letter for letter. The running number
            // of the segment is not supplied here, so it has to come from the writer under
            // cnab240::kSequencial.
            Values v{
                {QStringLiteral("EMPRESA_BANCO_CODIGO"), c.EMPRESA_BANCO_CODIGO},
                {QStringLiteral("EMPRESA_ENDERECO"), c.EMPRESA_ENDERECO},
                {QStringLiteral("EMPRESA_NUMERO"), c.EMPRESA_NUMERO},
                {QStringLiteral("EMPRESA_BAIRRO"), c.EMPRESA_BAIRRO},
                {QStringLiteral("EMPRESA_CIDADE"), c.EMPRESA_CIDADE},
                {QStringLiteral("EMPRESA_CEP1"), c.EMPRESA_CEP1},
                {QStringLiteral("EMPRESA_CEP2"), c.EMPRESA_CEP2},
            };
            v.insert(QStringLiteral("BANCO_AGENCIA"), f.BANCO_AGENCIA);
            v.insert(QStringLiteral("BANCO_AGENCIA_DIGITO"), digito(f.BANCO_AGENCIA_DIGITO));
            v.insert(QStringLiteral("BANCO_CONTA"), conta);
            v.insert(QStringLiteral("BANCO_CONTA_DIGITO"), digito(f.BANCO_CONTA_DIGITO));
            // Cut to 30 first, then the accents go: one character for one.
            v.insert(QStringLiteral("NOME"), RemoveAcentos(f.NOME));
            v.insert(QStringLiteral("MATRICULA"), matricula);
            v.insert(QStringLiteral("PAGAMENTO"), e.pagamento);
            v.insert(QStringLiteral("LIQUIDO"), f.LIQUIDO);
            // Stripped the same way as in checaCPF, so a payee that passed there brings exactly 11
            // digits.
            v.insert(QStringLiteral("CPF"), SomenteNumeros(f.CPF));
            return v;
        },
        siacc ? std::function<bool(const Favorecido&, Ofensas&)>(checaSIACC240)
              : std::function<bool(const Favorecido&, Ofensas&)>(checaCPF),
    };
}

}  // namespace

// Built once and kept, since nothing in it depends on the caller; the empty address is never read
// when siacc is false. The lambda inside holds siacc by value, so it stays valid after dialeto()
// returns.
const cnab240::Dialeto& DialetoNSGD() {
    static const cnab240::Dialeto d = dialeto(false, {});
    return d;
}

Gerado GeraCNAB240NSGD(const Entrada& e) {
    if (QString m = ChecaNSA(e.nsa); !m.isEmpty()) return {{}, m};
    return cnab240::Escreve(DialetoNSGD(), e);
}

// The dialect is built anew on each call because the address is part of its literals; a kept one
// would go on writing the first address it was given.
Gerado GeraSIACC240(const Entrada& e, const EnderecoSIACC240& endereco) {
    if (QString m = ChecaNSA(e.nsa); !m.isEmpty()) return {{}, m};
    if (QString m = ChecaEndereco(endereco); !m.isEmpty()) return {{}, m};
    return cnab240::Escreve(dialeto(true, endereco), e);
}

// SIACC 150. The positions are the FEBRABAN 150-position layout's: the agency
// in 4 positions (characters 2-5 of the stored 5) and the key in 7 (its last
// 7), so that A, E and Z all come to 150.
namespace {

// The agency has four positions here, against five in the 240 files, so the caller has to shorten
// it first.
const fixedrec::Layout& header150() {
    using namespace campos;
    static const fixedrec::Layout l(
        "Caixa SIACC 150: header A", 150,
        {literal(1, "A"), literal(2, "1"), texto("EMPRESA_NUMEROCONVENIO", 3, 6), texto("TIPO_COMPROMISSO", 9, 2),
         texto("CODIGO_COMPROMISSO", 11, 4), brancos(15, 8), cortado("EMPRESA", 23, 20), literal(43, "104"),
         literal(46, "CAIXA ECONOM FEDERAL"), digitos("DATA_GERACAO", 66, 8), digitos("NSA", 74, 6), literal(80, "05"),
         literal(82, "FOLHA PAGAMENTO  "), texto("AGENCIA", 99, 4), cortado("CONTACORRENTE", 103, 12),
         texto("CONTACORRENTE_DIGITO", 115, 1), literal(116, "P"), literal(117, "P"), brancos(118, 27),
         literal(145, "000000")});
    return l;
}

const fixedrec::Layout& detalhe150() {
    using namespace campos;
    fixedrec::Field dv = texto("BANCO_CONTA_DIGITO", 44, 1);
    // The check digit is marked as required in this file, whereas the 240 files replace an empty
    // one with "0". The flag has to be set before the static layout below copies the field on the
    // first call.
    dv.flags |= fixedrec::Required;
    // NOME and SEQUENCIAL each appear twice and take one value: the name is cut at 25 and again at
    // 33, and the number goes to 130 and 144.
    static const fixedrec::Layout l(
        "Caixa SIACC 150: detalhe E", 150,
        {literal(1, "E"), cortado("NOME", 2, 25), digitos("BANCO_AGENCIA", 27, 4), digitos("BANCO_CONTA", 31, 13), dv,
         digitos("PAGAMENTO", 45, 8), valor("LIQUIDO", 53, 15), literal(68, "03"), digitos("MATRICULA", 70, 7),
         cortado("NOME", 77, 33), literal(110, "PRESTACAO DE SERVICO"), digitos("SEQUENCIAL", 130, 6), brancos(136, 8),
         digitos("SEQUENCIAL", 144, 6), literal(150, "0")});
    return l;
}

const fixedrec::Layout& trailer150() {
    using namespace campos;
    static const fixedrec::Layout l("Caixa SIACC 150: trailer Z", 150,
                                    {literal(1, "Z"), digitos("REGISTROS", 2, 6), valor("TOTAL", 8, 17), brancos(25, 119),
                                     digitos("SEQUENCIAL", 144, 6), brancos(150, 1)});
    return l;
}

}  // namespace

Gerado GeraSIACC150(const Entrada& e) {
    const Convenio& c = e.convenio;
    if (QString m = ChecaNSA(e.nsa); !m.isEmpty()) return {{}, m};
    // The CNPJ is only a condition for going on; none of the three records carries it.
    if (c.EMPRESA_CNPJ.size() < 14) return {{}, kCNPJInvalido};
    if (c.EMPRESA_NUMEROCONVENIO.size() < 6) return {{}, kConvenioInvalido};
    if (QString m = ChecaBanco(c, kCaixa); !m.isEmpty()) return {{}, m};
    if (QString m = ChecaPagamento(e.pagamento); !m.isEmpty()) return {{}, m};

    Ofensas ofensas;
    ChecaConvenio(c, {QStringLiteral("TIPO_COMPROMISSO"), "CODIGO_COMPROMISSO", "EMPRESA", "AGENCIA", "CONTACORRENTE", "CONTACORRENTE_DIGITO"},
                  ofensas);
    // The first of five characters must be zero to be dropped: "01234" gives "1234" and "11234" is
    // refused. For any other length the specific message below is left out, as the lost digit is
    // not the problem.
    const std::optional<QString> agencia = c.AGENCIA.size() == 5 ? SemZerosAntes(c.AGENCIA, 2) : std::nullopt;
    if (!agencia && c.AGENCIA.size() == 5)
        ofensas.convenio(c, QStringLiteral("AGENCIA"), QStringLiteral("\"%1\": o arquivo leva só as posições 2 a 5").arg(c.AGENCIA));

    // Used for the header and the trailer, whose problems belong to the agreement and not to a
    // payee. The record comes back even when refused; the test at the end keeps it from leaving
    // the function.
    auto registro = [&](const fixedrec::Layout& l, const Values& v) {
        fixedrec::Built b = fixedrec::build(l, v);
        if (!b) ofensas.convenio(c, b.refusal->field, QStringLiteral("\"%1\": %2").arg(b.refusal->value, b.refusal->reason));
        return b.record;
    };
    const QString cabecalho = registro(header150(), Values{
        {QStringLiteral("EMPRESA_NUMEROCONVENIO"), c.EMPRESA_NUMEROCONVENIO},
        {QStringLiteral("TIPO_COMPROMISSO"), c.TIPO_COMPROMISSO},
        {QStringLiteral("CODIGO_COMPROMISSO"), c.CODIGO_COMPROMISSO},
        {QStringLiteral("EMPRESA"), c.EMPRESA},
        {QStringLiteral("DATA_GERACAO"), e.momento.toString(QStringLiteral("yyyyMMdd"))},
        {QStringLiteral("NSA"), e.nsa},
        {QStringLiteral("AGENCIA"), agencia.value_or(QString())},
        {QStringLiteral("CONTACORRENTE"), c.CONTACORRENTE},
        {QStringLiteral("CONTACORRENTE_DIGITO"), c.CONTACORRENTE_DIGITO},
    });

    textfile::Lines linhas;
    const qsizetype n = qsizetype(e.favorecidos.size());
    linhas.reserve((n + 2) * (150 + 2));
    linhas.add(cabecalho);
    // Turns ddMMyyyy into yyyyMMdd, the order of DATA_GERACAO in this file: "05032019" becomes
    // "20190305". ChecaPagamento has to pass first, as the cuts rely on eight characters.
    const QString pagamento = e.pagamento.mid(4, 4) + e.pagamento.mid(2, 2) + e.pagamento.left(2);
    Decimal total = Decimal::fromCents(0);
    // The header carries 000000, so the first payee is number 1. The counter rises only after a
    // line has been added, and so always holds the number of the next one.
    qint64 sequencial = 1;
    for (const Favorecido& f : e.favorecidos) {
        bool ok = ChecaFavorecido(f, ofensas);
        // Padded to five before the first character is dropped: "123" becomes "00123" and then
        // "0123".
        const std::optional<QString> ag = SemZerosAntes(f.BANCO_AGENCIA.rightJustified(5, QLatin1Char('0')), 2);
        if (ok && !ag) {
            ofensas.favorecido(f, QStringLiteral("agência \"%1\": o arquivo leva só as posições 2 a 5").arg(f.BANCO_AGENCIA));
            ok = false;
        }
        // Seven positions are available, so only the first of the eight may be lost and it must be
        // zero. This is one more than the 240 variant keeps.
        const std::optional<QString> matricula = SemZerosAntes(f.COD_FUNCIONARIO.rightJustified(8, QLatin1Char('0')), 2);
        if (!matricula) {
            ofensas.favorecido(f, QStringLiteral("matrícula \"%1\": o arquivo leva só as posições 2 a 8").arg(f.COD_FUNCIONARIO));
            ok = false;
        }
        if (!ok) continue;
        // The account field has 13 positions, so a zero goes before the twelve padded ones. The
        // agency and key were tested above, so both optionals hold a value here.
        const fixedrec::Built d = fixedrec::build(detalhe150(), Values{
            {QStringLiteral("NOME"), f.NOME},   // accents kept
            {QStringLiteral("BANCO_AGENCIA"), *ag},
            {QStringLiteral("BANCO_CONTA"), QStringLiteral("0") + f.BANCO_CONTA.rightJustified(12, QLatin1Char('0'))},
            {QStringLiteral("BANCO_CONTA_DIGITO"), f.BANCO_CONTA_DIGITO},
            {QStringLiteral("PAGAMENTO"), pagamento},
            {QStringLiteral("LIQUIDO"), f.LIQUIDO},
            {QStringLiteral("MATRICULA"), *matricula},
            {QStringLiteral("SEQUENCIAL"), QString::number(sequencial)},
        });
        if (!d) {
            ofensas.favorecido(f, d.refusal->message());
            continue;
        }
        // Once anything was refused, later payees are built only to find further problems, and
        // total and numbering stand still.
        if (!ofensas.vazia()) continue;
        linhas.add(d.record);
        total += f.LIQUIDO;
        ++sequencial;
    }
    // After three payees the counter is at 4, which is the trailer's own number, and the record
    // count is 5: header, three details and trailer.
    const QString fim = registro(trailer150(), Values{{QStringLiteral("REGISTROS"), QString::number(sequencial + 1)},
                                                      {QStringLiteral("TOTAL"), total},
                                                      {QStringLiteral("SEQUENCIAL"), QString::number(sequencial)}});
    // Comes after the trailer is built so that a refusal there, for instance of the total, is also
    // in the message.
    if (!ofensas.vazia()) return {{}, ofensas.mensagem()};
    linhas.add(fim);
    return {linhas.bytes(), {}};
}

}  // namespace caixa
