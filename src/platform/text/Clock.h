#pragma once
// The program's one reading of the wall clock. Writers take the moment as an
// input; forms and the report context read Clock::now(), which a test fixes
// for its own lifetime with a Clock::Fixed guard.
#include <QDateTime>

class Clock {
public:
    static QDateTime now();

    // While alive, now() answers `moment`. Guards nest: the innermost wins and
    // the one before comes back when it ends.
    class Fixed {
    public:
        explicit Fixed(const QDateTime& moment);
        ~Fixed();
        Fixed(const Fixed&) = delete;
        Fixed& operator=(const Fixed&) = delete;

    private:
        QDateTime previous_;
        bool hadPrevious_ = false;
    };
};
