#pragma once

// Keeps recursive states out of the subnormal range: adds 1e-25 (single precision) to the value
// in double precision and rounds back to single precision. Values of ordinary size pass through
// unchanged; a state decaying towards zero settles near 1e-25 instead of going subnormal.
inline float addDenormalGuard(float value)
{
    return static_cast<float>(static_cast<double>(value) + static_cast<double>(1e-25f));
}
