#pragma once
// A CPF column as SQL compares it: its digits, the mask's points and
// hyphen, slashes and blanks dropped, so that "111.111.111-11" and
// "11111111111" are one CPF. The person's reads and the principal-bond
// lookup compare CPFs by it.
#include <QString>

inline QString SqlCpfPorDigitos(const QString& coluna) {
    return QStringLiteral("REPLACE(REPLACE(REPLACE(REPLACE(COALESCE(%1, ''), '.', ''), '-', ''), '/', ''), ' ', '')")
        .arg(coluna);
}
