/*
 * Implements the shared parameter curves: a signed power map between ranges and an exponential LFO
 * rate law.
 */
#include "engine/EngineMath.h"

#include <cmath>

double mapWithSkew(double x, double srcMin, double srcMax, double dstMin, double dstMax, double exponent)
{
    const double span = srcMax - srcMin;
    // A zero-width source range gives k = 0, so t is 0 and the result is dstMin.
    const double k = span != 0.0 ? 1.0 / span : 0.0;
    const double t = (x - srcMin) * k;
    const double d = dstMax - dstMin;

    if (t > 0.0)
        return std::pow(t, exponent) * d + dstMin;
    if (t < 0.0)
        return -std::pow(-t, exponent) * d + dstMin;
    return dstMin;
}

float mapNormalisedToLog_0p1_55(float x)
{
    const float a = static_cast<float>(std::log(0.1));
    const float b = static_cast<float>(std::log(55.0));
    // The curve interpolates in the log domain: x = 0.5 gives sqrt(5.5), about 2.35 Hz.
    const float exponent = (b - a) * x + a;
    return static_cast<float>(std::exp(static_cast<double>(exponent)));
}
