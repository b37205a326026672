/*
 * Turns an amount into Portuguese words by way of whole cents. Both ValorPorExtenso overloads
 * answer a line of X for amounts out of range and otherwise pass an integer to PorExtenso, which
 * cuts its zero-filled digits into millions, thousands, units and cents. CentenaPorExtenso words
 * each group from one table, and PorExtenso adds the currency words. The range check has to come
 * first, because the cut relies on nine digits before the point.
 */
#include "core/Ext.h"

#include <cstdint>
#include <stdexcept>

#include "core/Centavos.h"
#include "core/uGlobalRotinas.h"

namespace {

// Read by offset: 1 to 9 are the units, 10 to 18 the words for 11 to 19, 19 to 27 the tens, 28 to
// 36 the hundreds. CentenaPorExtenso adds 9, 18 or 27 to a digit, so the order is tied to those
// numbers.
const char* const kPalavras[37] = {
    "",
    "Um", "Dois", "Tres", "Quatro", "Cinco", "Seis", "Sete", "Oito", "Nove",
    "Onze", "Doze", "Treze", "Quatorze", "Quinze", "Dezesseis", "Dezessete", "Dezoito", "Dezenove",
    "Dez", "Vinte", "Trinta", "Quarenta", "Cinquenta", "Sessenta", "Setenta", "Oitenta", "Noventa",
    "Cento", "Duzentos", "Trezentos", "Quatrocentos", "Quinhentos", "Seiscentos", "Setecentos",
    "Oitocentos", "Novecentos",
};

QString palavra(int indice) { return QString::fromLatin1(kPalavras[indice]); }

const QString kLinhaX = QStringLiteral("X X X X X X X X X X X X X X X X X X X X");

// 99 999 999 999 cents is the double nearest 999 999 999,99, which lies above
// the limit and is refused; every amount written has fewer cents.
constexpr std::int64_t kLimiteCentavos = 99'999'999'999;

// 123456 cents become "000001234.56" and read "Um Mil, Duzentos e Trinta e Quatro Reais, e
// Cinquenta e Seis Centavos."
QString PorExtenso(std::int64_t centavos) {
    // "000000000.00": millions 1-3, thousands 4-6, units 7-9, cents 11-12.
    const QString s = QStringLiteral("%1.%2")
                          .arg(centavos / 100, 9, 10, QLatin1Char('0'))
                          .arg(centavos % 100, 2, 10, QLatin1Char('0'));
    const QString gMilhoes = s.mid(0, 3);
    const QString gMilhares = s.mid(3, 3);
    const QString gUnidades = s.mid(6, 3);
    const QString gCentavos = s.mid(10, 2);

    const QString M = CentenaPorExtenso(gMilhoes);
    const QString K = CentenaPorExtenso(gMilhares);
    const QString U = CentenaPorExtenso(gUnidades);
    // The leading zero makes the two cent digits a group of three, so the same routine words them.
    const QString C = CentenaPorExtenso(QStringLiteral("0") + gCentavos);
    const bool umMilhao = gMilhoes == QLatin1String("001");

    QString R;
    if (!M.isEmpty() && K.isEmpty()) {
        // Millions with an empty thousands group: "Um Milhao de Reais" or
        // "Um Milhao, Cinco Reais"; the currency word is always "Reais".
        R = M;
        if (U.isEmpty()) {
            R += EscolheTexto(umMilhao, QStringLiteral(" Milhao de Reais"), QStringLiteral(" Milhoes de Reais"));
        } else {
            R += EscolheTexto(umMilhao, QStringLiteral(" Milhao, "), QStringLiteral(" Milhoes, "));
            R += U + QStringLiteral(" Reais");
        }
        if (C.isEmpty()) return R + QStringLiteral(".");
        return R + QStringLiteral(", e ") + C +
               EscolheTexto(gCentavos == QLatin1String("01"), QStringLiteral(" Centavo."), QStringLiteral(" Centavos."));
    }

    R = M;
    if (!M.isEmpty()) {
        if (gMilhares == QLatin1String("000"))
            R += EscolheTexto(umMilhao, QStringLiteral(" Milhao"), QStringLiteral(" Milhoes"));
        else
            R += EscolheTexto(umMilhao, QStringLiteral(" Milhao, "), QStringLiteral(" Milhoes, "));
    }
    R += K;
    // "Mil Reais" already names the currency, so with units "000" the tests below add none: 5000
    // reads "Cinco Mil Reais."
    if (!K.isEmpty())
        R += EscolheTexto(gUnidades == QLatin1String("000"), QStringLiteral(" Mil Reais"), QStringLiteral(" Mil, "));
    R += U;
    // Millions without thousands returned above, so this case is a whole part of exactly 1.
    if (K.isEmpty() && gUnidades == QLatin1String("001"))
        R += QStringLiteral(" Real");
    else if (gUnidades != QLatin1String("000"))
        R += QStringLiteral(" Reais");
    if (C.isEmpty()) return R + QStringLiteral(".");
    // Under one real only the cents are named: 5 cents read "Cinco Centavos."
    if (K.isEmpty() && U.isEmpty())
        R = C;
    else
        R += QStringLiteral(", e ") + C;
    return R + EscolheTexto(gCentavos == QLatin1String("01"), QStringLiteral(" Centavo."), QStringLiteral(" Centavos."));
}

}  // namespace

QString EscolheTexto(bool condicao, const QString& seVerdadeiro, const QString& seFalso) {
    return condicao ? seVerdadeiro : seFalso;
}

QString CentenaPorExtenso(const QString& grupo) {
    // The digits become table indexes below; a letter let through would read outside kPalavras.
    if (grupo.size() != 3 || SomenteNumeros(grupo).size() != 3)
        throw std::invalid_argument("CentenaPorExtenso: a group is three digits");
    const int h = grupo[0].unicode() - u'0';
    const int t = grupo[1].unicode() - u'0';
    const int u = grupo[2].unicode() - u'0';
    QString dezenas;
    QString unidades;
    // "015" gives index 14, "Quinze". Ten has u = 0 and takes the other branch, index 19.
    if (t == 1 && u != 0) {
        unidades = palavra(u + 9);
    } else {
        if (t != 0) dezenas = palavra(t + 18);
        if (u != 0) unidades = palavra(u);
    }
    QString centenas;
    // "100" is "Cem", but "101" is "Cento e Um".
    if (h == 1 && dezenas.isEmpty() && unidades.isEmpty())
        centenas = QStringLiteral("Cem");
    else if (h != 0)
        centenas = palavra(h + 27);
    QString r = centenas;
    if (!centenas.isEmpty() && (!dezenas.isEmpty() || !unidades.isEmpty())) r += QStringLiteral(" e ");
    r += dezenas;
    if (!dezenas.isEmpty() && !unidades.isEmpty()) r += QStringLiteral(" e ");
    return r + unidades;
}

QString ValorPorExtenso(double valor) {
    // NaN fails every comparison: refuse it along with the out-of-range amounts.
    if (!(valor > 0.0) || !(valor < 999999999.99)) return kLinhaX;
    return PorExtenso(CentavosArredondados(valor));
}

QString ValorPorExtenso(const Decimal& valor) {
    if (valor.units() <= 0) return kLinhaX;
    if (valor >= Decimal::fromCents(kLimiteCentavos)) return kLinhaX;
    return PorExtenso(valor.cents());
}
