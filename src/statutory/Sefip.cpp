/*
 * Turns one payroll period's data into the lines of SEFIP.RE, records of 360 characters, or into
 * the text of the first refusal. Escreve leads: it checks the typed dates, then the person
 * responsible, the company and the workers, and adds each record to a buffer in memory as soon as
 * its values pass. The layout tables place those values by name, so a table and the Values built
 * for it must use the same names. The INSS withheld is shared out over all of a person's bonds
 * before the first worker is written. Grava puts the bytes on disk, and only when nothing was
 * refused.
 */
#include "statutory/Sefip.h"

#include <algorithm>

#include "core/uGlobalRotinas.h"
#include "platform/text/FixedRecord.h"
#include "platform/text/TextFile.h"
#include "rules/Periodos.h"

namespace sefip {

namespace {

using fixedrec::Field;
using fixedrec::Kind;
using fixedrec::Values;

// The layout tables read like the return's manual: first position, width, content.
Field lit(int first, const QString& text) {
    // The width comes from the text itself, and the field is named after the span it fills:
    // lit(298, "115") becomes "298-300".
    return {QStringLiteral("%1-%2").arg(first).arg(first + text.size() - 1), first, int(text.size()), Kind::Literal,
            fixedrec::NoFlag, text};
}
Field lit(int first, const char* text) { return lit(first, QString::fromLatin1(text)); }
// Fillers for positions that take no value from the input. They count towards the 360 like any
// other field: zeros(18, 36) fills 18 to 53 and the next field must start at 54.
Field brancos(int first, int width) { return lit(first, QString(width, QLatin1Char(' '))); }
Field zeros(int first, int width) { return lit(first, QString(width, QLatin1Char('0'))); }
// Text with blanks on the right, cut to the width: only text fields are cut.
Field texto(const char* name, int first, int width) {
    return {QString::fromLatin1(name), first, width, Kind::Text, fixedrec::Cut, {}};
}
// A value prepared to its width (codes, dates, blanks): never cut.
Field exato(const char* name, int first, int width) {
    return {QString::fromLatin1(name), first, width, Kind::Text, fixedrec::NoFlag, {}};
}
// Does not carry the Cut flag, so a value has to fit as it comes. That is why Escreve holds both
// telephones to 12 digits before they reach their fields.
Field direita(const char* name, int first, int width) {
    return {QString::fromLatin1(name), first, width, Kind::TextRight, fixedrec::NoFlag, {}};
}
Field digitos(const char* name, int first, int width) {
    return {QString::fromLatin1(name), first, width, Kind::ZerosLeft, fixedrec::Digits, {}};
}
// Takes a Decimal where the other fields take text. Amounts are handed over unrounded and reach
// their two decimals in the record.
Field valor(const char* name, int first, int width) {
    return {QString::fromLatin1(name), first, width, Kind::Amount, fixedrec::NoFlag, {}};
}

// The fields run without gap or overlap, so a changed width moves every first position after it:
// NOME_RESPONSAVEL starts at 70, is 30 wide, and the next field starts at 100. TIPO_INSCRICAO and
// INSCRICAO appear twice, at 55 and 327, and both places are filled from the same value.
const fixedrec::Layout& registro00() {
    static const fixedrec::Layout l(
        QStringLiteral("SEFIP: registro 00"), 360,
        {lit(1, "00"), brancos(3, 51), lit(54, "1"), exato("TIPO_INSCRICAO", 55, 1), direita("INSCRICAO", 56, 14),
         texto("NOME_RESPONSAVEL", 70, 30), texto("NOME_CONTATO_RESP", 100, 20), texto("ENDERECO_RESPONSAVEL", 120, 50),
         texto("BAIRRO_RESPONSAVEL", 170, 20), digitos("CEP_RESPONSAVEL", 190, 8), texto("CIDADE_RESPONSAVEL", 198, 20),
         texto("UF_RESPONSAVEL", 218, 2), direita("TELEFONE_RESPONSAVEL", 220, 12), texto("EMAIL_RESPONSAVEL", 232, 60),
         digitos("COMPETENCIA", 292, 6), lit(298, "115"), exato("INDICADOR_FGTS", 301, 1), exato("MODALIDADE", 302, 1),
         exato("DATA_FGTS", 303, 8), exato("INDICADOR_PREVIDENCIA", 311, 1), exato("DATA_PREVIDENCIA", 312, 8),
         brancos(320, 7), exato("TIPO_INSCRICAO", 327, 1), direita("INSCRICAO", 328, 14), brancos(342, 18),
         lit(360, "*")});
    return l;
}

// The two amounts here are totals over the workers whose records come later, so they must be added
// up before this record is built.
const fixedrec::Layout& registro10() {
    static const fixedrec::Layout l(
        QStringLiteral("SEFIP: registro 10"), 360,
        {lit(1, "10"), lit(3, "1"), direita("CNPJ", 4, 14), zeros(18, 36), texto("EMPRESA", 54, 40),
         texto("ENDERECO", 94, 50), texto("BAIRRO", 144, 20), digitos("CEP_EMPRESA", 164, 8), texto("CIDADE", 172, 20),
         texto("UF", 192, 2), direita("TELEFONE_EMPRESA", 194, 12), lit(206, "N"), exato("CODIGO_CNAE", 207, 7),
         exato("ALTERACAO_CNAE", 214, 1), digitos("RAT", 215, 2), lit(217, "0"), lit(218, "1"),
         digitos("CODIGO_FPAS", 219, 3), lit(222, "0000"), lit(226, "2402"), brancos(230, 5),
         valor("SALARIO_FAMILIA", 235, 15), valor("SALARIO_MATERNIDADE", 250, 15), zeros(265, 15), lit(280, "0"),
         zeros(281, 14), brancos(295, 3), brancos(298, 4), brancos(302, 9), zeros(311, 45), brancos(356, 4),
         lit(360, "*")});
    return l;
}

// CNPJ is the one value this record takes; everything else is fixed zeros and blanks.
const fixedrec::Layout& registro12() {
    static const fixedrec::Layout l(
        QStringLiteral("SEFIP: registro 12"), 360,
        {lit(1, "12"), lit(3, "1"), direita("CNPJ", 4, 14), zeros(18, 36), zeros(54, 15), zeros(69, 15), brancos(84, 1),
         zeros(85, 15), zeros(100, 15), brancos(115, 11), brancos(126, 4), brancos(130, 5), brancos(135, 6),
         brancos(141, 6), zeros(147, 15), brancos(162, 6), brancos(168, 6), zeros(174, 15), zeros(189, 15),
         zeros(204, 15), zeros(219, 15), zeros(234, 15), zeros(249, 15), zeros(264, 15), zeros(279, 15), zeros(294, 15),
         zeros(309, 45), brancos(354, 6), lit(360, "*")});
    return l;
}

// Pay has two places. A monthly file fills REMUNERACAO and DECIMO and leaves BASE_DECIMO at zero;
// the thirteenth's file does the reverse.
const fixedrec::Layout& registro30() {
    static const fixedrec::Layout l(
        QStringLiteral("SEFIP: registro 30"), 360,
        {lit(1, "30"), lit(3, "1"), direita("CNPJ", 4, 14), brancos(18, 1), brancos(19, 14), digitos("PIS", 33, 11),
         exato("ADMISSAO", 44, 8), exato("CATEGORIA", 52, 2), texto("NOME", 54, 70), digitos("IDSERVIDOR", 124, 11),
         exato("CARTEIRA", 135, 7), exato("SERIE", 142, 5), exato("OPCAO_FGTS", 147, 8), exato("NASCIMENTO", 155, 8),
         digitos("CBO", 163, 5), valor("REMUNERACAO", 168, 15), valor("DECIMO", 183, 15), brancos(198, 2),
         direita("OCORRENCIA", 200, 2), valor("DESCONTADO", 202, 15), zeros(217, 15), valor("BASE_DECIMO", 232, 15),
         zeros(247, 15),
         brancos(262, 98), lit(360, "*")});
    return l;
}

// Positions 1 to 123 are laid out as in record 30, and Escreve fills both from the same variables,
// so a movement names its worker exactly as the record before it does.
const fixedrec::Layout& registro32() {
    static const fixedrec::Layout l(
        QStringLiteral("SEFIP: registro 32"), 360,
        {lit(1, "32"), lit(3, "1"), direita("CNPJ", 4, 14), brancos(18, 1), brancos(19, 14), digitos("PIS", 33, 11),
         exato("ADMISSAO", 44, 8), exato("CATEGORIA", 52, 2), texto("NOME", 54, 70), exato("MOVIMENTO", 124, 2),
         exato("DATA_MOVIMENTO", 126, 8), brancos(134, 1), brancos(135, 225), lit(360, "*")});
    return l;
}

// Closes the file. With 51 nines from 3 to 53 and blanks from 54 to 359, it depends on no input.
const fixedrec::Layout& registro90() {
    static const fixedrec::Layout l(QStringLiteral("SEFIP: registro 90"), 360,
                                    {lit(1, "90"), lit(3, QString(51, QLatin1Char('9'))), brancos(54, 306), lit(360, "*")});
    return l;
}

// The words of the checks differ between the monthly and the thirteenth-salary writers.
struct Textos {
    // Both tables below fill these members by position, so a member added or moved here must be
    // added or moved in each list too. Otherwise a check would answer with another field's
    // message.
    QString nomeResponsavel, contato, endereco, bairro, cidade, email;
    QString empresa, enderecoEmpresa, bairroEmpresa, cidadeEmpresa;
};
// Mensal and MensalMisto share one set of words; the thirteenth has its own.
const Textos& textosDe(Variante v) {
    static const Textos mensal{
        QStringLiteral("Atenção, necessário informar dados do Responsável"),
        QStringLiteral("Atenção, necessário informar dados do Contato Responsável"),
        QStringLiteral("Atenção, necessário informar dados do Endereço do Responsável"),
        QStringLiteral("Atenção, necessário informar dados do Bairro do Responsável"),
        QStringLiteral("Atenção, necessário informar dados da Cidade do Responsável"),
        QStringLiteral("Atenção, necessário informar dados do Email do Responsável"),
        QStringLiteral("Atenção, necessário informar nome da Empresa"),
        QStringLiteral("Atenção, necessário informar Endereco da Empresa"),
        QStringLiteral("Atenção, necessário informar Bairro da Empresa"),
        QStringLiteral("Atenção, necessário informar Cidade da Empresa"),
    };
    static const Textos decimo{
        QStringLiteral("Atenção, necessário informar Nome do Responsável"),
        QStringLiteral("Atenção, necessário informar Nome Contato do Responsável"),
        QStringLiteral("Atenção, necessário informar Endereço do Responsável"),
        QStringLiteral("Atenção, necessário informar Bairro do Responsável"),
        QStringLiteral("Atenção, necessário informar Cidade do Responsável"),
        QStringLiteral("Atenção, necessário informar Email do Responsável"),
        QStringLiteral("Atenção, necessário informar nome Empresa"),
        QStringLiteral("Atenção, necessário informar Endereço Empresa"),
        QStringLiteral("Atenção, necessário informar Bairro Empresa"),
        QStringLiteral("Atenção, necessário informar Cidade Empresa"),
    };
    return v == Variante::Decimo ? decimo : mensal;
}

const QString kInscricao = QStringLiteral("Atenção, necessário informar Inscrição do Responsável");
const QString kCep = QStringLiteral("Atenção, Procedimento cancelado, nescessário informar CEP do Responsável!");
const QString kTipoInscricao = QStringLiteral("Atenção, necessário informar Tipo de Inscrição do Responsável");
const QString kFpas = QStringLiteral("Atenção, necessário informar código FPAS da Empresa");
const QString kCnae = QStringLiteral("Atenção, necessário informar código CNAE da Empresa");
// The texts that end in a blank are completed where they are used: this one with DT1, those about
// an employee with his IDSERVIDOR.
const QString kRat = QStringLiteral("Atenção, informe alíquota RAT válida na tabela do INSS em vigor em ");
const QString kNomeServidor = QStringLiteral("Atenção, necessário informar Nome do Servidor : ");
const QString kPis = QStringLiteral("Atenção, PIS/PASEP inválido do Servidor : ");
const QString kCategoria = QStringLiteral("Atenção, necessário informar Categoria SEFIP do Servidor : ");
const QString kOpcao = QStringLiteral("Atenção, necessário informar data de opção do FGTS do Servidor : ");
const QString kNegativa = QStringLiteral("Atenção, remuneração SEFIP negativa do Servidor : ");

// A field typed with blanks alone counts as not filled in.
bool vazio(const QString& s) { return s.trimmed().isEmpty(); }
// An empty choice reads as a blank, which still fills its one position in the record. As a blank
// is not "1", ChecaDatasFormulario then asks for the date.
QChar primeiro(const QString& s) { return s.isEmpty() ? QLatin1Char(' ') : s.at(0); }
// An invalid date becomes eight blanks, so the field keeps its width.
QString data8(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString(8, QLatin1Char(' ')); }
// Text that does not fit dd/MM/yyyy gives an invalid date, which the callers test for or write as
// blanks.
QDate dataDigitada(const QString& s) { return QDate::fromString(s.trimmed(), QStringLiteral("dd/MM/yyyy")); }
// True for an empty string, so the callers test the length as well. Digits are compared with '0'
// to '9' because QChar's own test also accepts the digits of other scripts.
bool soDigitos(const QString& s) {
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}
// Pads but does not cut: "42" at width 7 becomes "0000042", while a longer text comes back whole.
QString esquerda(const QString& s, int largura, QChar enche) {
    return s.size() >= largura ? s : QString(largura - s.size(), enche) + s;
}

// The first day of the competence that follows the payroll month.
QDate proximaCompetencia(const QString& mes, const QString& ano) {
    // Month "05" of 2018 gives 01/06/2018. December and the thirteenth both give 1 January of the
    // next year, since QDate has no month 13.
    const int m = mes.toInt(), a = ano.toInt();
    return m >= 12 ? QDate(a + 1, 1, 1) : QDate(a, m + 1, 1);
}

// Work cards are not declared for these categories.
bool semCarteira(const QString& categoria) {
    static const QStringList c = {QStringLiteral("12"), QStringLiteral("19"), QStringLiteral("20"), QStringLiteral("21")};
    return c.contains(categoria);
}
// Categories with an FGTS option date.
bool comOpcao(const QString& categoria) {
    // Escreve uses this list twice, to demand the date and to write it. For a category outside the
    // list a stored date is left blank in the record.
    static const QStringList c = {QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("04"),
                                  QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07")};
    return c.contains(categoria);
}

// Telephone and CEP from the stored text's digits, whatever mask it was kept with.
QString telefone(const QString& s) { return SomenteNumeros(s); }

// Two digits, the whole per cent and its first decimal: 2.00 is 200 hundredths and gives "20",
// 1.50 gives "15". A rate of 10 or more would lose its tens, so Escreve refuses it beforehand.
QString rat(const Decimal& aliquota) {
    const qint64 c = aliquota.rescaled(2).units();
    return QString::number((c / 100) % 10) + QString::number((c / 10) % 10);
}

// Name normalisation: accents out, and in the monthly files runs of blanks to one.
QString nome(const QString& s, Variante v) {
    const QString n = RemoveAcentos(s);
    return v == Variante::Decimo ? n : RemoveEspacosDuplos(n);
}

// The occurrence takes two digits: a code stored with one ("5", " 5") is
// written with its zero, as the return program reads it.
QString ocorrencia(const QString& armazenada) {
    const QString c = armazenada.left(2).trimmed();
    // A single character that is not a digit is left as it is, and an empty code stays empty.
    return c.size() == 1 && soDigitos(c) ? QLatin1Char('0') + c : c;
}

// Names the record whose layout refused a value. For records 30 and 32 Escreve adds the employee,
// as the record number alone would not tell which one to correct.
QString recusaRegistro(const char* registro, const fixedrec::Refusal& r) {
    return QStringLiteral("Atenção, registro %1 do arquivo SEFIP: %2").arg(QLatin1String(registro), r.message());
}

}  // namespace

// The thirteenth is not a calendar month, so it takes December's last day. The date can come out
// invalid for a period that names no month; Escreve tests for that before it builds record 10.
QDate Dt1(const QString& mes, const QString& ano) {
    return regras::UltimoDiaDoMes(mes == QLatin1String("13") ? QStringLiteral("12") : mes, ano);
}

// One worker with FGTS "S" is enough, and an empty list gives Mensal. The answer decides
// ALTERACAO_CNAE in record 10: "A" for Mensal, "N" for MensalMisto. The thirteenth is not decided
// here; its variant comes with the Entrada.
Variante VarianteMensal(const std::vector<Trabalhador>& trabalhadores) {
    for (const Trabalhador& t : trabalhadores)
        if (t.FGTS == QLatin1String("S")) return Variante::MensalMisto;
    return Variante::Mensal;
}

// A choice that starts with "1" needs no date; any other, an empty one included, needs a date on
// or after the first day of the next competence. For "05" of 2018, 31/05/2018 is refused and
// 01/06/2018 passes. FGTS is tested first, and the refusal carries the name of the field at fault
// along with the message.
RecusaData ChecaDatasFormulario(const QString& mes, const QString& ano, const Escolhas& e) {
    const QDate limite = proximaCompetencia(mes, ano);
    if (primeiro(e.Campo1) != QLatin1Char('1')) {
        const QDate d = dataDigitada(e.Data_FGTS);
        if (!d.isValid()) return {QStringLiteral("Atenção, informe data para recolhimento do FGTS"), QStringLiteral("Data_FGTS")};
        if (d < limite)
            return {QStringLiteral("Atenção, data para recolhimento do FGTS inválida. A data informada deve ser maior que a competência."),
                    QStringLiteral("Data_FGTS")};
    }
    if (primeiro(e.Campo2) != QLatin1Char('1')) {
        const QDate d = dataDigitada(e.Data_Previdencia);
        if (!d.isValid())
            return {QStringLiteral("Atenção, informe data para recolhimento da PREVIDÊNCIA SOCIAL"), QStringLiteral("Data_Previdencia")};
        if (d < limite)
            return {QStringLiteral("Atenção, data para recolhimento da PREVIDÊNCIA SOCIAL inválida. A data informada deve ser maior que a competência."),
                    QStringLiteral("Data_Previdencia")};
    }
    return {};
}

QString CodigoDeRetorno(const QString& codigo) {
    // A maternity leave returns as Z1; the other leaves return with their own
    // code until the return codes of the other leaves are confirmed.
    static const QHash<QString, QString> retornos = {{QStringLiteral("Q1"), QStringLiteral("Z1")}};
    // The second argument is the fallback: a code that is not in the table returns as itself.
    return retornos.value(codigo, codigo);
}

// Finds the movements of the month that ends on dt1. A leave is declared in each month it touches,
// its return only in the month it falls in. Away from 10 March, back on 5 May: April declares the
// start, May the start and the return, June nothing. Maternity leaves come first, then the others,
// and within each group the starts precede the returns, so the list as a whole is not in date
// order.
std::vector<Movimento> Movimentos(const std::vector<Afastamento>& afastamentos, const QDate& dt1) {
    // Needs a valid dt1; Escreve has refused an invalid one by the time it calls this.
    const QDate inicioMes(dt1.year(), dt1.month(), 1);
    auto ordena = [](std::vector<Movimento>& v) {
        // The code settles equal dates, and a stable sort keeps full ties in input order, so the
        // same leaves give the same file.
        std::stable_sort(v.begin(), v.end(), [](const Movimento& a, const Movimento& b) {
            return a.data != b.data ? a.data < b.data : a.codigo < b.codigo;
        });
    };
    std::vector<Movimento> out;
    for (bool maternidade : {true, false}) {
        std::vector<Movimento> inicios, retornos;
        for (const Afastamento& a : afastamentos) {
            if (a.maternidade != maternidade) continue;
            // A maternity leave goes out as Q1 whatever code its row stores.
            const QString codigo = maternidade ? QStringLiteral("Q1") : a.MOVIMENTO_SEFIP;
            // A leave without a return date counts as still open, and so qualifies in every month
            // from its start on.
            if (a.D_AFASTAMENTO.isValid() && a.D_AFASTAMENTO <= dt1 &&
                (!a.D_RETORNO.isValid() || a.D_RETORNO >= inicioMes))
                inicios.push_back({codigo, a.D_AFASTAMENTO});
            if (a.D_RETORNO.isValid() && a.D_RETORNO >= inicioMes && a.D_RETORNO <= dt1)
                retornos.push_back({CodigoDeRetorno(codigo), a.D_RETORNO});
        }
        ordena(inicios);
        ordena(retornos);
        out.insert(out.end(), inicios.begin(), inicios.end());
        out.insert(out.end(), retornos.begin(), retornos.end());
    }
    return out;
}

Decimal Remuneracao(const Trabalhador& t, int percentual) {
    // Credits of 1000.00 with 50.00 of family allowance among them give 950.00 at 100 per cent and
    // 450.00 at 50. Two more decimals are enough to divide by 100 without loss: 10.01 at 33 per
    // cent is 3.3033. The result can be negative, which Escreve refuses for a worker in the file.
    Decimal creditos = Decimal::fromCents(0), familia = Decimal::fromCents(0);
    for (const Rubrica& r : t.rubricas) {
        if (r.TIPO == QLatin1String("C")) creditos += r.N_VALOR;
        if (r.IDEVENTO == kEventoFamilia) familia += r.N_VALOR;
    }
    // Exact: the percentage scales the credits, the family allowance is taken
    // off as posted, and only the record rounds the result.
    const Decimal escalado = (creditos * Decimal::fromInt(percentual)).dividedBy(Decimal::fromInt(100), creditos.scale() + 2);
    return escalado - familia;
}

bool VariosVinculos(const QString& ocorrencia) {
    // The code as stored, "05" or (in older rows) "5".
    const QString c = ocorrencia.left(2).trimmed();
    // The empty test comes first because soDigitos accepts an empty text. Codes 5 to 8 mark the
    // bonds whose share of the INSS is declared in record 30.
    if (c.isEmpty() || !soDigitos(c)) return false;
    const int n = c.toInt();
    return n >= 5 && n <= 8;
}

// Splits the INSS withheld in proportion to pay, and the parts always add up to retido to the
// cent. With 100.00 withheld, pay of 1000.00 and 2000.00 and the first bond as holder, the second
// gets 66.67 and the holder the remaining 33.33.
std::vector<Decimal> RateiaDescontado(const Decimal& retido, const std::vector<Decimal>& remuneracoes, size_t detentor) {
    const Decimal zero = Decimal::fromCents(0);
    std::vector<Decimal> partes(remuneracoes.size(), zero);
    // Also covers an empty list, where no index is valid.
    if (detentor >= partes.size()) return partes;
    std::vector<qint64> pesos;
    qint64 total = 0;
    for (const Decimal& r : remuneracoes) {
        // Negative pay weighs nothing; otherwise it would turn its own share negative and swell
        // the others.
        pesos.push_back(std::max<qint64>(r.cents(), 0));
        total += pesos.back();
    }
    const qint64 cents = retido.cents();
    // Each share to the cent; whatever the cents of rounding add up to lands
    // on the bond that holds the INSS row. Rounded shares could leave that
    // bond less than nothing when its own share is a fraction of a cent: then
    // the others' shares are cut instead of rounded.
    for (const bool arredonda : {true, false}) {
        // Why a second pass: 0.02 over three bonds of equal pay, with a holder who has none,
        // rounds to 0.01 each and leaves the holder -0.01. Cut instead, the three get 0.00 and the
        // holder 0.02. With no pay at all the others get nothing and the holder takes the whole.
        qint64 outros = 0;
        for (size_t i = 0; i < partes.size(); ++i) {
            if (i == detentor) continue;
            const qint64 p = total == 0 ? 0
                             : arredonda ? (Decimal::fromCents(cents) * Decimal::fromCents(pesos[i]))
                                               .dividedBy(Decimal::fromCents(total), 2)
                                               .cents()
                                         : cents * pesos[i] / total;
            partes[i] = Decimal::fromCents(p);
            outros += p;
        }
        partes[detentor] = Decimal::fromCents(cents - outros);
        // The first pass stands unless it left the holder below zero. A negative retido stops here
        // as well, since its holder may rightly be negative.
        if (cents - outros >= 0 || cents < 0) break;
    }
    return partes;
}

// Returns one amount per worker in the file, in the same order. Bonds left out of the file still
// count in the person's withheld total and in the weights, because the INSS may have been withheld
// on one bond for the pay of several. Workers without a code from 5 to 8 stay at zero.
std::vector<Decimal> Descontados(const Entrada& e) {
    const Decimal zero = Decimal::fromCents(0);
    std::vector<Decimal> out(e.trabalhadores.size(), zero);
    // Every bond by insured: the file's records first, then the bonds the
    // run's filters left out.
    std::vector<const Trabalhador*> vinculos;
    // These are pointers into the Entrada, which must not change while they are in use. The file's
    // workers go in first, so an index below registros means the bond has a record.
    for (const Trabalhador& t : e.trabalhadores) vinculos.push_back(&t);
    for (const Trabalhador& t : e.outrosVinculos) vinculos.push_back(&t);
    QHash<QString, std::vector<size_t>> pessoas;
    QStringList ordem;
    for (size_t i = 0; i < vinculos.size(); ++i) {
        const QString cpf = SomenteNumeros(vinculos[i]->CPF);
        // Bonds without a CPF must not merge into one person, so each is keyed by its own
        // IDSERVIDOR; the "#" keeps such a key apart from any CPF.
        const QString pessoa = cpf.isEmpty() ? QStringLiteral("#") + vinculos[i]->IDSERVIDOR : cpf;
        // The list keeps the people in the order they are met, which QHash does not.
        if (!pessoas.contains(pessoa)) ordem << pessoa;
        pessoas[pessoa].push_back(i);
    }
    const size_t registros = e.trabalhadores.size();
    for (const QString& pessoa : ordem) {
        const std::vector<size_t>& seus = pessoas[pessoa];
        const bool declara = std::any_of(seus.begin(), seus.end(), [&](size_t i) {
            return i < registros && VariosVinculos(vinculos[i]->OCORRENCIA);
        });
        if (!declara) continue;
        Decimal retido = zero;
        std::vector<Decimal> remuneracoes;
        // Both are positions within this person's bonds, not within vinculos, because the split
        // works on his pay list alone.
        std::optional<size_t> detentor, detentorPrincipal;
        for (size_t k = 0; k < seus.size(); ++k) {
            const Trabalhador& t = *vinculos[seus[k]];
            retido += t.N_INSS;
            remuneracoes.push_back(Remuneracao(t, e.percentual));
            if (t.N_INSS.isZero()) continue;
            if (!detentor) detentor = k;
            // A bond with VINCULO_PRINCIPAL blank is preferred as holder. Failing that, the first
            // bond with an INSS row takes the rounding.
            if (!detentorPrincipal && t.VINCULO_PRINCIPAL.trimmed().isEmpty()) detentorPrincipal = k;
        }
        if (!detentor || retido <= zero) continue;
        const std::vector<Decimal> partes =
            RateiaDescontado(retido, remuneracoes, detentorPrincipal.value_or(*detentor));
        // Shares that fall on bonds outside the file, or on codes other than 5 to 8, are worked
        // out but not written.
        for (size_t k = 0; k < seus.size(); ++k)
            if (seus[k] < registros && VariosVinculos(vinculos[seus[k]]->OCORRENCIA)) out[seus[k]] = partes[k];
    }
    return out;
}

// Reads rubricasC, a separate list from the one Remuneracao adds up, and takes the rows as posted,
// without the percentage.
Decimal DecimoMensal(const Trabalhador& t) {
    Decimal s = Decimal::fromCents(0);
    for (const Rubrica& r : t.rubricasC)
        if (r.IDEVENTO == kEventoDecimo) s += r.N_VALOR;
    return s;
}

QString Caminho(const QString& pasta) { return pasta + QStringLiteral("/SEFIP.RE"); }

// Everything is built before the disk is touched, so a refusal leaves an existing SEFIP.RE alone.
// When saving fails the bytes are dropped and the error returned, so a result that tests true has
// been saved.
Gerado Grava(const Entrada& entrada, const QString& pasta, textfile::FileSink& sink) {
    Gerado g = Escreve(entrada);
    if (!g) return g;
    if (const textfile::Outcome o = textfile::save(Caminho(pasta), g.bytes, sink); !o) return {{}, o.error};
    return g;
}

QString MensagemSucesso(Variante v) {
    return v == Variante::Decimo ? QStringLiteral("Arquivo SEFIP.RE Décimo, gerado com sucesso!")
                                 : QStringLiteral("Arquivo SEFIP.RE gerado com sucesso!");
}

Gerado Escreve(const Entrada& e) {
    if (const RecusaData r = ChecaDatasFormulario(e.mes, e.ano, e.escolhas)) return {{}, r.mensagem};

    const Variante v = e.variante;
    const bool decimo = v == Variante::Decimo;
    const Textos& tx = textosDe(v);
    const Empresa& c = e.empresa;
    // A date that comes with the Entrada wins over the one worked out from the period. It rules
    // both the leaves declared and the date shown in the RAT refusal.
    const QDate dt1 = e.dt1.isValid() ? e.dt1 : Dt1(e.mes, e.ano);
    const Decimal zero = Decimal::fromCents(0);

    textfile::Lines linhas;
    // An estimate to spare reallocations: three lines per worker plus records 00, 10, 12 and 90.
    // Ten workers give 34 lines of 362, or 12308; more movements just make the buffer grow.
    linhas.reserve(qsizetype(e.trabalhadores.size() * 3 + 4) * 362);
    // A refused record adds nothing to the lines, and its message goes out through recusa for the
    // caller to return.
    auto escreve = [&linhas](const fixedrec::Layout& l, const Values& vals, const char* registro, QString* recusa) {
        const fixedrec::Built b = fixedrec::build(l, vals);
        if (!b) {
            *recusa = recusaRegistro(registro, *b.refusal);
            return false;
        }
        linhas.add(b.record);
        return true;
    };
    QString recusa;

    // ---- record 00: the person responsible
    const QString inscricao = SomenteNumeros(c.INSCRICAO_RESPONSAVEL);
    // The checks stop at the first failure, so their order decides which message the clerk sees.
    const QString cepResp = SomenteNumeros(c.CEP_RESPONSAVEL);
    if (inscricao.isEmpty()) return {{}, kInscricao};
    if (vazio(c.NOME_RESPONSAVEL)) return {{}, tx.nomeResponsavel};
    if (vazio(c.NOME_CONTATO_RESP)) return {{}, tx.contato};
    if (vazio(c.ENDERECO_RESPONSAVEL)) return {{}, tx.endereco};
    if (vazio(c.BAIRRO_RESPONSAVEL)) return {{}, tx.bairro};
    if (cepResp.size() != 8) return {{}, kCep};
    if (vazio(c.CIDADE_RESPONSAVEL)) return {{}, tx.cidade};
    if (vazio(c.EMAIL_RESPONSAVEL)) return {{}, tx.email};
    const QChar previdencia = primeiro(e.escolhas.Campo2);
    if (previdencia == QLatin1Char('2')) {
        const QDate d = dataDigitada(e.escolhas.Data_Previdencia);
        // For "05" of 2018 the limit is 1 June plus nine days, 10/06/2018, and as the date must be
        // later, 11/06/2018 is the first accepted. The thirteenth is held to 20 December here, in
        // addition to the check at the top.
        const QDate limite = decimo || e.mes == QLatin1String("13") ? QDate(e.ano.toInt(), 12, 20) : proximaCompetencia(e.mes, e.ano).addDays(9);
        if (!(d > limite))
            return {{}, QStringLiteral("Atenção, Procedimento cancelado, Data para recolhimento da Previdência Social deve ser posterior a ") +
                            limite.toString(QStringLiteral("dd/MM/yyyy"))};
    }
    const QChar tipo = primeiro(c.TIPO_INSC_RESPONSAVEL_SEFIP);
    if (tipo != QLatin1Char('1') && tipo != QLatin1Char('2') && tipo != QLatin1Char('3')) return {{}, kTipoInscricao};
    const QString foneResp = telefone(c.TELEFONE_RESPONSAVEL);
    if (foneResp.size() > 12) return {{}, QStringLiteral("Atenção, Telefone do Responsável com mais de 12 dígitos")};

    const QChar fgts = primeiro(e.escolhas.Campo1);
    // A monthly file writes the date for any choice but "1", the same test by which the check
    // above demanded it. The thirteenth writes it for "2" and "3" only, and its indicator stays
    // blank.
    const bool comDataFgts = decimo ? (fgts == QLatin1Char('2') || fgts == QLatin1Char('3')) : fgts != QLatin1Char('1');
    // COMPETENCIA is the year followed by the month, "201805" for May; the thirteenth's file
    // always ends in "13".
    const Values v00{
        {"TIPO_INSCRICAO", QString(tipo)},
        {"INSCRICAO", inscricao},
        {"NOME_RESPONSAVEL", RemoveAcentos(c.NOME_RESPONSAVEL)},
        {"NOME_CONTATO_RESP", RemoveAcentos(c.NOME_CONTATO_RESP)},
        {"ENDERECO_RESPONSAVEL", RemoveAcentos(c.ENDERECO_RESPONSAVEL)},
        {"BAIRRO_RESPONSAVEL", RemoveAcentos(c.BAIRRO_RESPONSAVEL)},
        {"CEP_RESPONSAVEL", cepResp},
        {"CIDADE_RESPONSAVEL", RemoveAcentos(c.CIDADE_RESPONSAVEL)},
        {"UF_RESPONSAVEL", c.UF_RESPONSAVEL},
        {"TELEFONE_RESPONSAVEL", foneResp},
        {"EMAIL_RESPONSAVEL", RemoveAcentos(c.EMAIL_RESPONSAVEL)},
        {"COMPETENCIA", e.ano + (decimo ? QStringLiteral("13") : e.mes)},
        {"INDICADOR_FGTS", decimo ? QStringLiteral(" ") : QString(fgts)},
        {"MODALIDADE", QString(primeiro(e.escolhas.Campo3))},
        {"DATA_FGTS", comDataFgts ? data8(dataDigitada(e.escolhas.Data_FGTS)) : QString(8, QLatin1Char(' '))},
        {"INDICADOR_PREVIDENCIA", QString(previdencia)},
        {"DATA_PREVIDENCIA", previdencia == QLatin1Char('2') ? data8(dataDigitada(e.escolhas.Data_Previdencia))
                                                             : QString(8, QLatin1Char(' '))},
    };
    if (!escreve(registro00(), v00, "00", &recusa)) return {{}, recusa};

    // ---- record 10: the company, with the file's totals
    const QString cepEmpresa = SomenteNumeros(c.CEP_EMPRESA);
    if (vazio(c.EMPRESA)) return {{}, tx.empresa};
    if (vazio(c.ENDERECO)) return {{}, tx.enderecoEmpresa};
    if (vazio(c.BAIRRO)) return {{}, tx.bairroEmpresa};
    if (cepEmpresa.size() != 8) return {{}, kCep};
    if (vazio(c.CIDADE)) return {{}, tx.cidadeEmpresa};
    // Only the first three characters of the FPAS are checked and written; whatever follows is
    // ignored. The CNAE must be exactly seven digits, so one stored with its mask is refused.
    if (c.CODIGO_FPAS.size() < 3 || !soDigitos(c.CODIGO_FPAS.left(3))) return {{}, kFpas};
    if (c.CODIGO_CNAE.size() != 7 || !soDigitos(c.CODIGO_CNAE)) return {{}, kCnae};
    // The table is read on DT1: a period without one (above "13" with no
    // SEFIP month) is refused as such, not with a date left blank.
    if (!dt1.isValid()) return {{}, regras::MensagemCompetenciaSefip(e.mes, e.ano)};
    // A missing rate is refused like a zero one. The upper limit protects rat(), which has a
    // single digit for the whole per cent.
    if (!e.rat || *e.rat <= zero || *e.rat >= Decimal::fromInt(10))
        return {{}, kRat + dt1.toString(QStringLiteral("dd/MM/yyyy"))};
    const QString foneEmpresa = telefone(c.TELEFONE_EMPRESA);
    if (foneEmpresa.size() > 12) return {{}, QStringLiteral("Atenção, Telefone da Empresa com mais de 12 dígitos")};

    // Added up ahead of the worker loop because record 10 precedes the workers. Bonds outside the
    // file do not count, and the thirteenth declares both totals as zero.
    Decimal familia = zero, maternidade = zero;
    if (!decimo) {
        for (const Trabalhador& t : e.trabalhadores) {
            for (const Rubrica& r : t.rubricas)
                if (r.IDEVENTO == kEventoFamilia) familia += r.N_VALOR;
            maternidade += t.N_VLRMATERNIDADE;
        }
    }
    const QString cnpj = SomenteNumeros(c.IDORGAO);
    const Values v10{
        {"CNPJ", cnpj},
        {"EMPRESA", RemoveAcentos(c.EMPRESA.left(40))},
        {"ENDERECO", RemoveAcentos(c.ENDERECO)},
        {"BAIRRO", RemoveAcentos(c.BAIRRO)},
        {"CEP_EMPRESA", cepEmpresa},
        {"CIDADE", RemoveAcentos(c.CIDADE)},
        {"UF", c.UF},
        {"TELEFONE_EMPRESA", foneEmpresa},
        {"CODIGO_CNAE", c.CODIGO_CNAE},
        {"ALTERACAO_CNAE", v == Variante::Mensal ? QStringLiteral("A") : QStringLiteral("N")},
        {"RAT", rat(*e.rat)},
        {"CODIGO_FPAS", c.CODIGO_FPAS.left(3)},
        {"SALARIO_FAMILIA", familia},
        {"SALARIO_MATERNIDADE", maternidade},
    };
    if (!escreve(registro10(), v10, "10", &recusa)) return {{}, recusa};
    if (!escreve(registro12(), Values{{"CNPJ", cnpj}}, "12", &recusa)) return {{}, recusa};

    // ---- records 30 and 32: each worker and his movements
    const std::vector<Decimal> descontados = Descontados(e);
    for (size_t i = 0; i < e.trabalhadores.size(); ++i) {
        const Trabalhador& t = e.trabalhadores[i];
        if (vazio(t.SERVIDOR)) return {{}, kNomeServidor + t.IDSERVIDOR};
        const QString pis = SomenteNumeros(t.PISPASEP);
        if (pis.size() != 11) return {{}, kPis + t.IDSERVIDOR};
        const QString categoria = t.CATEGORIA_SEFIP.left(2);
        if (categoria.size() != 2 || !soDigitos(categoria)) return {{}, kCategoria + t.IDSERVIDOR};
        if (comOpcao(categoria) && !t.D_OPCAOFGTS.isValid()) return {{}, kOpcao + t.IDSERVIDOR};
        const Decimal remuneracao = Remuneracao(t, e.percentual);
        const Decimal decimoMes = decimo ? zero : DecimoMensal(t);
        // Tested here so that the clerk gets a message that names the employee and the cause,
        // before the amounts reach the layout.
        if (remuneracao.cents() < 0 || decimoMes.cents() < 0) return {{}, kNegativa + t.IDSERVIDOR};

        const QString nomeT = nome(t.SERVIDOR, v);
        const bool carteira = !semCarteira(categoria);
        // A zero and the first four characters fill the five positions: "4110.10" becomes "04110".
        const QString cbo = QStringLiteral("0") + t.CBO.left(4);
        // Remuneracao is computed the same way for both kinds of file; the variant only decides
        // which field receives it. Work card, series and option date turn blank when the category
        // does not declare them, even if they are stored.
        Values v30{
            {"CNPJ", cnpj},
            {"PIS", pis},
            {"ADMISSAO", data8(t.D_ADMISSAO)},
            {"CATEGORIA", categoria},
            {"NOME", nomeT},
            {"IDSERVIDOR", t.IDSERVIDOR},
            {"CARTEIRA", carteira && !vazio(t.CARTEIRA_PROFISSIONAL) ? esquerda(t.CARTEIRA_PROFISSIONAL, 7, QLatin1Char('0'))
                                                                     : QString(7, QLatin1Char(' '))},
            {"SERIE", carteira && !vazio(t.CARTEIRA_SERIE) ? esquerda(t.CARTEIRA_SERIE, 5, QLatin1Char('0'))
                                                           : QString(5, QLatin1Char(' '))},
            {"OPCAO_FGTS", comOpcao(categoria) ? data8(t.D_OPCAOFGTS) : QString(8, QLatin1Char(' '))},
            {"NASCIMENTO", data8(t.D_NASCIMENTO)},
            {"CBO", cbo},
            {"REMUNERACAO", decimo ? zero : remuneracao},
            {"DECIMO", decimoMes},
            {"OCORRENCIA", ocorrencia(t.OCORRENCIA)},
            {"DESCONTADO", descontados[i]},
            {"BASE_DECIMO", decimo ? remuneracao : zero},
        };
        if (!escreve(registro30(), v30, "30", &recusa)) return {{}, recusa + QStringLiteral(" (Servidor : %1)").arg(t.IDSERVIDOR)};
        // The thirteenth's file carries no movements, so its workers have a record 30 alone.
        if (decimo) continue;
        for (const Movimento& m : Movimentos(t.afastamentos, dt1)) {
            // Written right after the worker's record 30. The code is padded to its two positions
            // but not cut, so a longer one reaches the layout whole.
            const Values v32{
                {"CNPJ", cnpj},
                {"PIS", pis},
                {"ADMISSAO", data8(t.D_ADMISSAO)},
                {"CATEGORIA", categoria},
                {"NOME", nomeT},
                {"MOVIMENTO", m.codigo.leftJustified(2, QLatin1Char(' '))},
                {"DATA_MOVIMENTO", data8(m.data)},
            };
            if (!escreve(registro32(), v32, "32", &recusa))
                return {{}, recusa + QStringLiteral(" (Servidor : %1)").arg(t.IDSERVIDOR)};
        }
    }
    // No input reaches this record, so there is no refusal to pass on to the clerk.
    escreve(registro90(), Values{}, "90", &recusa);
    return {linhas.bytes(), {}};
}

}  // namespace sefip
