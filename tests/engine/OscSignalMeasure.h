#pragma once

// Measurements on rendered signals for the oscillator tests: pitch from interpolated zero
// crossings and a windowed magnitude spectrum.

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

namespace osc_measure
{
constexpr double pi = 3.14159265358979323846;

inline double cents(double measuredHz, double expectedHz)
{
    return 1200.0 * std::log2(measuredHz / expectedHz);
}

inline double noteHz(double note)
{
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Fundamental frequency from the rising zero crossings (of the signal minus its mean), each
// placed by linear interpolation; the first `skip` samples are ignored. Returns 0 when fewer
// than two crossings are found.
inline double crossingFrequency(const std::vector<float>& x, double sampleRate, size_t skip = 0)
{
    double mean = 0.0;
    for (size_t i = skip; i < x.size(); ++i)
        mean += static_cast<double>(x[i]);
    mean /= static_cast<double>(x.size() - skip);

    double first = -1.0;
    double last = -1.0;
    int count = 0;
    for (size_t i = skip + 1; i < x.size(); ++i)
    {
        const double a = static_cast<double>(x[i - 1]) - mean;
        const double b = static_cast<double>(x[i]) - mean;
        if (a < 0.0 && b >= 0.0)
        {
            const double t = static_cast<double>(i - 1) + a / (a - b);
            if (count == 0)
                first = t;
            last = t;
            ++count;
        }
    }
    if (count < 2)
        return 0.0;
    return static_cast<double>(count - 1) * sampleRate / (last - first);
}

inline void fft(std::vector<std::complex<double>>& a)
{
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i)
    {
        size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1)
    {
        const double angle = -2.0 * pi / static_cast<double>(len);
        for (size_t i = 0; i < n; i += len)
            for (size_t k = 0; k < len / 2; ++k)
            {
                const std::complex<double> w = std::polar(1.0, angle * static_cast<double>(k));
                const std::complex<double> u = a[i + k];
                const std::complex<double> v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
    }
}

// Magnitude spectrum (bins 0..n/2) of the first n samples (n a power of two) after `skip`,
// with a 7-term Blackman-Harris window (side lobes below -180 dB), scaled so that a sine of
// amplitude A shows about A at its peak bin.
inline std::vector<double> spectrum(const std::vector<float>& x, size_t n, size_t skip = 0)
{
    static const double c[7] = {0.27105140069342, 0.43329793923448, 0.21812299954311, 0.06592544638803,
                                0.01081174209837, 0.00077658482522, 0.00001388721735};
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < n; ++i)
    {
        const double phase = 2.0 * pi * static_cast<double>(i) / static_cast<double>(n);
        double w = 0.0;
        for (int k = 0; k < 7; ++k)
            w += (k % 2 == 0 ? 1.0 : -1.0) * c[k] * std::cos(static_cast<double>(k) * phase);
        a[i] = static_cast<double>(x[skip + i]) * w;
    }
    fft(a);
    std::vector<double> mag(n / 2 + 1);
    const double norm = 2.0 / (c[0] * static_cast<double>(n));
    for (size_t i = 0; i <= n / 2; ++i)
        mag[i] = std::abs(a[i]) * norm;
    return mag;
}

// The level of the partial at hz: the root of the energy within `halfWidth` bins around it,
// which does not depend on where the partial falls between bins. Use it in ratios.
inline double partialNear(const std::vector<double>& mag, double hz, double sampleRate, size_t n,
                          int halfWidth = 8)
{
    const long centre = std::lround(hz * static_cast<double>(n) / sampleRate);
    double energy = 0.0;
    for (long bin = centre - halfWidth; bin <= centre + halfWidth; ++bin)
        if (bin >= 0 && bin < static_cast<long>(mag.size()))
            energy += mag[static_cast<size_t>(bin)] * mag[static_cast<size_t>(bin)];
    return std::sqrt(energy);
}

inline double toDb(double x)
{
    return 20.0 * std::log10(std::max(x, 1e-30));
}
} // namespace osc_measure
