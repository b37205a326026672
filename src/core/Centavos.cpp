#include "core/Centavos.h"

#include <cmath>
#include <stdexcept>

std::int64_t CentavosArredondados(double valor) {
    if (!std::isfinite(valor)) throw std::out_of_range("CentavosArredondados: value is not finite");
    const bool negativo = std::signbit(valor);
    const double a = std::fabs(valor);
    std::int64_t c;
    if (a >= 0x1p52) {
        // A whole number already.
        if (a >= 0x1p63 / 128) throw std::out_of_range("CentavosArredondados: value too large");
        c = static_cast<std::int64_t>(a) * 100;
    } else {
        // a = m / 2^q with a 53-bit integer m; m * 100 stays below 2^60.
        int e = 0;
        const double f = std::frexp(a, &e);
        const auto m = static_cast<std::uint64_t>(std::ldexp(f, 53));
        const int q = 53 - e;  // at least 1, as a < 2^52
        const std::uint64_t n = m * 100;
        if (q > 60) {
            c = 0;  // below half a cent
        } else {
            const std::uint64_t inteiro = n >> q;
            const std::uint64_t resto = n & ((std::uint64_t{1} << q) - 1);
            const std::uint64_t meio = std::uint64_t{1} << (q - 1);
            c = static_cast<std::int64_t>(inteiro + (resto >= meio ? 1 : 0));
        }
    }
    return negativo ? -c : c;
}
