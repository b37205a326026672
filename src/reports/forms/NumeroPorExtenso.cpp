/*
 * Spells the whole part of an amount in Portuguese by cutting its zero-padded text into millions,
 * thousands and units and wording each part with CentenaPorExtenso. The double overload checks its
 * range, then hands a two-place Decimal to the other.
 */
#include "reports/forms/NumeroPorExtenso.h"

#include "core/Ext.h"
#include "platform/text/NumberFormat.h"

QString NumeroPorExtenso(const Decimal& valor) {
    const Decimal limite(99999999999, 2);
    if (valor.isZero() || valor.isNegative() || valor > limite) return QStringLiteral("zero");
    const QString s = numfmt::formatMask(valor, u"000000000.00");
    // 1001 becomes 000001001.00, cut into 000, 001 and 001; the cents are left out.
    const QString m = s.mid(0, 3), k = s.mid(3, 3), u = s.mid(6, 3);
    const QString zeros = QStringLiteral("000");
    QString r;
    const QString wm = CentenaPorExtenso(m), wk = CentenaPorExtenso(k), wu = CentenaPorExtenso(u);
    if (!wm.isEmpty()) {
        r += wm + (m == QLatin1String("001") ? QStringLiteral(" Milhao") : QStringLiteral(" Milhoes"));
        // Unlike the amount in words, a comma follows the millions also when only units follow.
        if (k != zeros || u != zeros) r += QStringLiteral(", ");
    }
    if (!wk.isEmpty()) r += wk + (u == zeros ? QStringLiteral(" Mil ") : QStringLiteral(" Mil, "));
    r += wu;
    if (u != zeros) r += QLatin1Char(' ');
    while (r.endsWith(QLatin1Char(' '))) r.chop(1);
    return r;
}

QString NumeroPorExtenso(double valor) {
    // Written as a negation so that NaN, for which valor > 0 is false, also gives "zero".
    if (!(valor > 0) || valor > 999999999.99) return QStringLiteral("zero");
    return NumeroPorExtenso(Decimal::fromDouble(valor, 2));
}
