/*
 * Keeps one process-wide optional moment that overrides the system clock; guards swap it in and
 * put the earlier state back.
 */
#include "platform/text/Clock.h"

#include <optional>

namespace {
std::optional<QDateTime>& fixedMoment() {
    static std::optional<QDateTime> m;
    return m;
}
}  // namespace

QDateTime Clock::now() {
    const auto& m = fixedMoment();
    return m ? *m : QDateTime::currentDateTime();
}

Clock::Fixed::Fixed(const QDateTime& moment) {
    auto& m = fixedMoment();
    hadPrevious_ = m.has_value();
    if (hadPrevious_) previous_ = *m;
    m = moment;
}

// Restores the right state only when guards end in reverse order of creation.
Clock::Fixed::~Fixed() {
    auto& m = fixedMoment();
    if (hadPrevious_) m = previous_;
    else m.reset();
}
