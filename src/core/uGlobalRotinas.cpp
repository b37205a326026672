/*
 * Text, date, rounding, key-filter and check-digit routines that keep nothing between calls: a
 * result comes from the arguments alone. The CPF and PIS checks share one digit converter, which
 * throws on anything but "0" to "9", and one modulo-11 rule. The two password routines are a
 * single shift run in opposite directions. Where a routine trims, it goes through a common helper
 * that drops control characters along with blanks.
 */
#include "core/uGlobalRotinas.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/Centavos.h"
#include "platform/text/Acentos.h"

namespace {

// Blanks and control characters (everything up to U+0020) off both ends.
QString aparaControles(const QString& s) {
    // The second scan stops at ini, so an all-blank text ends with ini == fim and gives an empty
    // result. Blanks above U+0020, such as U+00A0, stay.
    qsizetype ini = 0;
    qsizetype fim = s.size();
    while (ini < fim && s[ini].unicode() <= 0x20) ++ini;
    while (fim > ini && s[fim - 1].unicode() <= 0x20) --fim;
    return s.mid(ini, fim - ini);
}

// Only the ASCII digits pass; digits of other scripts throw too. rotina puts the calling routine's
// name in the exception text.
int digito(QChar c, const char* rotina) {
    if (c < u'0' || c > u'9')
        throw std::invalid_argument(std::string(rotina) + ": '" + QString(c).toStdString() + "' is not a digit");
    return c.unicode() - u'0';
}

// Remainders 0 and 1 give 0, because 11 - r would be 11 or 10 and not a single digit. A sum of 162
// leaves 8 and gives 3.
int digitoVerificador(int soma) {
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

}  // namespace

QString SomenteNumeros(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9') r += c;
    return r;
}

QString SomenteLetras(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'x') || u == u'z' || (u >= u'A' && u <= u'X') || u == u'Z') r += c;
    }
    return r;
}

QString CompletaEspacosEsquerda(const QString& texto, int tamanho) {
    // Leaving here for long texts also keeps the fill count below positive.
    if (texto.size() >= tamanho) return texto;
    return QString(tamanho - texto.size(), u' ') + texto;
}

QString CompletaTexto(const QString& texto, const QString& caractere, int tamanho, const QString& lado) {
    if (caractere.isEmpty()) throw std::invalid_argument("CompletaTexto: empty fill character");
    // The length is measured after trimming: " 7 " filled with "0" to 3 on the left gives "007".
    QString s = aparaControles(texto);
    if (s.size() >= tamanho) return s;
    const QString enchimento(tamanho - s.size(), caractere[0]);
    // Only the first letter of lado counts; an empty or unknown side pads in front.
    const bool direita = !lado.isEmpty() && lado[0].toUpper() == u'D';
    return direita ? s + enchimento : enchimento + s;
}

QString RemoveEspacosDuplos(const QString& texto) {
    // One pass turns each pair into one blank, so four blanks become two and need another pass;
    // the loop runs until no pair is left.
    QString r = texto;
    while (r.contains(QLatin1String("  "))) r.replace(QLatin1String("  "), QLatin1String(" "));
    return r;
}

QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo) {
    QString s = aparaControles(texto);
    // An empty search text would be found at position 0 and put novo in front of the text.
    if (antigo.isEmpty()) return s;
    const qsizetype p = s.indexOf(antigo, 0, Qt::CaseSensitive);
    if (p < 0) return s;
    return s.replace(p, antigo.size(), novo);
}

QString RemoveAcentos(const QString& texto) { return acentos::remove(texto); }

double ArredondaCentavos(double valor) {
    // NaN and the infinities have no whole number of cents, so they leave before the integer
    // conversion.
    if (!std::isfinite(valor)) return valor;
    // Every double from 2^52 up is a whole number: already on a cent.
    if (std::fabs(valor) >= 0x1p52) return valor;
    // Below 2^52 the count of cents stays under 4.6e17, well inside 64 bits.
    const std::int64_t c = CentavosArredondados(valor);
    if (c == 0) return 0.0;
    // The text-to-double step must round to nearest whatever mode the caller
    // runs in; the caller's mode comes back on every way out.
    struct ModoArredondamento {
        // This initializer runs before the constructor body, so it holds the caller's mode and not
        // the one set there.
        int salvo = std::fegetround();
        ModoArredondamento() { std::fesetround(FE_TONEAREST); }
        ~ModoArredondamento() { std::fesetround(salvo); }
    } modo;
    // The decimal text of the cent, read back, is the double nearest it
    // (from_chars rounds correctly and ignores the locale).
    const std::int64_t a = c < 0 ? -c : c;
    // The sign is written apart because the integer division drops it: c = -5 gives a / 100 = 0
    // and the text "-0.05". The two cent digits are added one by one to keep the leading zero.
    std::string s = (c < 0 ? "-" : "") + std::to_string(a / 100) + '.';
    s += static_cast<char>('0' + (a % 100) / 10);
    s += static_cast<char>('0' + a % 10);
    double r = 0.0;
    std::from_chars(s.data(), s.data() + s.size(), r);
    return r;
}

QString NomeDoMes(int mes, bool abreviado) {
    static const char16_t* const nomes[12] = {u"janeiro", u"fevereiro", u"março",    u"abril",
                                              u"maio",    u"junho",     u"julho",    u"agosto",
                                              u"setembro", u"outubro",  u"novembro", u"dezembro"};
    // The check must precede the table access, which uses mes - 1 as index.
    if (mes < 1 || mes > 12) throw std::out_of_range("NomeDoMes: month " + std::to_string(mes));
    const QString nome = QString::fromUtf16(nomes[mes - 1]);
    return abreviado ? nome.left(3) : nome;
}

QString DataPorExtenso(const QString& prefixo, const QDate& data) {
    // An invalid date has month 0, so NomeDoMes throws std::out_of_range. The day is not padded;
    // the year is, to four digits.
    return prefixo + QStringLiteral(", ") + QString::number(data.day()) + QStringLiteral(" de ") +
           NomeDoMes(data.month(), false) + QStringLiteral(" de ") +
           QStringLiteral("%1").arg(data.year(), 4, 10, QLatin1Char('0')) + QStringLiteral(".");
}

int DiasNoMes(const QDate& data) {
    if (!data.isValid()) return 0;
    // The last day is the one before the first of the next month, with December rolling into
    // January: for February 2024, 1 March less one day gives 29.
    const int ano = data.month() == 12 ? data.year() + 1 : data.year();
    const int mes = data.month() == 12 ? 1 : data.month() + 1;
    return QDate(ano, mes, 1).addDays(-1).day();
}

QString DataOuVazio(const QString& texto) {
    // The blank mask "  /  /    " trims to "/  /"; a half-typed "01/  /" does not match and comes
    // back as typed.
    return aparaControles(texto) == QLatin1String("/  /") ? QString() : texto;
}

QChar TeclaSomenteNumero(QChar tecla) {
    const char16_t u = tecla.unicode();
    // 8 is Backspace and 13 is Enter; they pass so that the field can still be corrected and left.
    return (u == 8 || u == 13 || (u >= u'0' && u <= u'9')) ? tecla : QChar(0);
}

QChar TeclaNumeroVirgula(QChar tecla) {
    return tecla == u',' ? tecla : TeclaSomenteNumero(tecla);
}

bool ValidaCPF(const QString& cpf) {
    // The separators of "###.###.###-##" are skipped without being looked at.
    const QString d = cpf.mid(0, 3) + cpf.mid(4, 3) + cpf.mid(8, 3) + cpf.mid(12, 2);
    // A short text yields fewer digits and fails here. So do eleven bare digits, since the skipped
    // positions leave only nine.
    if (d.size() != 11) return false;
    // Eleven equal digits satisfy the arithmetic below (111.111.111-11 does), so they are refused
    // by hand.
    for (char16_t c = u'0'; c <= u'9'; ++c)
        if (d == QString(11, QChar(c))) return false;
    int n[11];
    for (int i = 0; i < 11; ++i) n[i] = digito(d[i], "ValidaCPF");
    // For 123.456.789-09 the first sum is 210, remainder 1, digit 0; the second, which takes in
    // that digit, is 255, remainder 2, digit 9.
    int soma = 0;
    for (int i = 0; i < 9; ++i) soma += n[i] * (10 - i);
    if (n[9] != digitoVerificador(soma)) return false;
    soma = 0;
    for (int i = 0; i < 10; ++i) soma += n[i] * (11 - i);
    return n[10] == digitoVerificador(soma);
}

bool ValidaPIS(const QString& pis) {
    if (aparaControles(pis).isEmpty()) return false;
    // The length and positions are those of the untrimmed text, so a leading blank makes digito
    // throw.
    if (pis.size() < 11) throw std::invalid_argument("ValidaPIS: fewer than 11 characters");
    static const int pesos[10] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    // 1234567890 sums to 231, remainder 0, so its eleventh digit must be 0.
    int soma = 0;
    for (int i = 0; i < 10; ++i) soma += digito(pis[i], "ValidaPIS") * pesos[i];
    return digito(pis[10], "ValidaPIS") == digitoVerificador(soma);
}

namespace {

QString desloca(const QString& senha, int deslocamento, int sinal, const char* rotina) {
    if (deslocamento <= 0) throw std::invalid_argument(std::string(rotina) + ": shift must be positive");
    const unsigned k = static_cast<unsigned>(deslocamento) & 0xFFFFu;
    QString r = senha;
    for (QChar& c : r) {
        const unsigned u = c.unicode();
        // Adding 0x10000 first keeps the subtraction from going below zero: 1 shifted down by 3
        // becomes 65534, and shifting up by 3 brings back 1.
        c = QChar(static_cast<char16_t>((sinal > 0 ? u + k : u + 0x10000u - k) & 0xFFFFu));
    }
    return r;
}

}  // namespace

QString CriptografaSenha(const QString& senha, int deslocamento) {
    return desloca(senha, deslocamento, +1, "CriptografaSenha");
}

QString DescriptografaSenha(const QString& senha, int deslocamento) {
    return desloca(senha, deslocamento, -1, "DescriptografaSenha");
}
