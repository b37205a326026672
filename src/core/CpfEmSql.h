#pragma once
// A CPF as the person's rule compares it: its digits, the mask's points and
// hyphen, slashes, commas, underscores and blanks (tabs and line breaks too)
// dropped, so that "111.111.111-11" and "11111111111" are one CPF. The same
// characters in C++ and in SQL, which cannot drop every non-digit: a read in
// SQL and one in C++ gather the same bonds into a person. The person's reads
// and the principal-bond lookup compare CPFs by it.
#include <QString>

inline constexpr char16_t kSeparadoresDoCpf[] = u".-/, _\t\r\n";

inline QString CpfPorDigitos(const QString& cpf) {
    QString r;
    r.reserve(cpf.size());
    for (const QChar c : cpf)
        if (!QStringView(kSeparadoresDoCpf).contains(c)) r += c;
    return r;
}

inline QString SqlCpfPorDigitos(const QString& coluna) {
    QString r = QStringLiteral("COALESCE(%1, '')").arg(coluna);
    for (const QChar c : QStringView(kSeparadoresDoCpf)) {
        // The engine's ASCII_CHAR for what a literal would break on.
        const QString literal = c.unicode() < 32 ? QStringLiteral("ASCII_CHAR(%1)").arg(c.unicode())
                                                 : QLatin1Char('\'') + c + QLatin1Char('\'');
        r = QStringLiteral("REPLACE(%1, %2, '')").arg(r, literal);
    }
    return r;
}

// Whether bond `a` of SERVIDORES names a main bond of its own, as the
// person's rule reads it: one naming itself names none. Such a bond is a
// second bond, which gathers no other: the person's reads leave a bond
// naming it a person of its own, the lookup does not offer it.
inline QString SqlNomeiaVinculoPrincipal(const QString& a) {
    return QStringLiteral("COALESCE(TRIM(%1.VINCULO_PRINCIPAL), '') NOT IN ('', TRIM(%1.IDSERVIDOR))").arg(a);
}
