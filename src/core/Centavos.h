#pragma once
// The whole number of cents of a floating amount, rounded half away from zero
// on the double's exact binary value (no decimal shortcut): the double nearest
// 2.345 lies above it and gives 235, the one nearest 2.355 lies below and
// gives 235. Shared by the cent rounding and the amount in words.
#include <cstdint>

// Throws std::out_of_range for a value that is not finite or whose cents do
// not fit in 64 bits.
std::int64_t CentavosArredondados(double valor);
