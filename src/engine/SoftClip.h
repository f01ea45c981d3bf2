#pragma once

#include <cmath>

// Rational saturator close to tanh, evaluated in double precision: odd, slope 0.99939 at zero,
// 0.76216 at 1, approaching +-1.00219 for large inputs. Finite for every finite float input.
// Used per sample inside the filter and the delay's feedback loop, so it lives in the header.
inline float softClip(float input)
{
    const double x = static_cast<double>(input);
    const double a = std::fabs(x);
    const double x2 = x * x;
    const double numerator =
        x * ((0.8785524976458703 * a + 0.9403501925936697) * x2 + 2.423509618411691 * a + 2.395631787739572);
    const double denominator =
        std::fabs(x + 0.8766349762624457 * x * a) * (x2 + 2.3636579090766805) + 2.397102514234356;
    return static_cast<float>(numerator / denominator);
}
