#pragma once

#include <cmath>

// Keeps recursive states out of the subnormal range: adds 1e-25 (single precision) to the value
// in double precision and rounds back to single precision. Values of ordinary size pass through
// unchanged; a state decaying towards zero settles near 1e-25 instead of going subnormal.
inline float addDenormalGuard(float value)
{
    return static_cast<float>(static_cast<double>(value) + static_cast<double>(1e-25f));
}

// Bit for bit the same as addDenormalGuard, for a recursion whose speed is bounded by its chain
// of dependent operations. From a magnitude of 2^-50 up (and for infinities) the added 1e-25 is
// far below half a unit in the last place and the rounding gives the value back unchanged (the
// largest value that the guard changes is 2^-59; checked over every float). The common case is
// a predicted branch, so the addition leaves the critical path; NaN takes the full guard.
inline float addDenormalGuardIfTiny(float value)
{
    if (__builtin_expect(std::fabs(value) >= 0x1p-50f, 1))
        return value;
    return addDenormalGuard(value);
}
