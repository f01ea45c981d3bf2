#include "engine/SubOscillator.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
// Caps the number of harmonics of the first table (a sample rate near 2 MHz) so that an absurd
// rate cannot ask for an absurd table.
constexpr int mostHarmonics = 1 << 15;

// In-place radix-2 decimation-in-time FFT with the forward kernel. The twiddle step of each
// stage comes from single-precision pi, cosine and sine; the running twiddle is double.
void transform(std::vector<double>& re, std::vector<double>& im)
{
    const size_t n = re.size();

    for (size_t i = 1, j = 0; i < n; ++i)
    {
        size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
        {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
    }

    for (size_t half = 1; half < n; half <<= 1)
    {
        const float angle = 3.141592f / static_cast<float>(half);
        const double stepRe = static_cast<double>(std::cos(angle));
        const double stepIm = static_cast<double>(-std::sin(angle));
        double wRe = 1.0;
        double wIm = 0.0;

        for (size_t group = 0; group < half; ++group)
        {
            for (size_t i = group; i < n; i += 2 * half)
            {
                const size_t k = i + half;
                const double tRe = wRe * re[k] - wIm * im[k];
                const double tIm = wRe * im[k] + wIm * re[k];
                re[k] = re[i] - tRe;
                im[k] = im[i] - tIm;
                re[i] += tRe;
                im[i] += tIm;
            }
            const double previousRe = wRe;
            wRe = previousRe * stepRe - wIm * stepIm;
            wIm = previousRe * stepIm + wIm * stepRe;
        }
    }
}

// The harmonic spectrum of one table: odd harmonics only, placed as a purely real spectrum
// whose transform lands in the imaginary part.
void defineSpectrum(std::vector<double>& re, std::vector<double>& im, int harmonics, int waveform)
{
    const int n = static_cast<int>(re.size());
    std::fill(re.begin(), re.end(), 0.0);
    std::fill(im.begin(), im.end(), 0.0);

    const int h = std::min(n / 2, harmonics);
    for (int k = 1; k <= h; k += 2)
    {
        const double kd = static_cast<double>(k);
        double value = 0.0;
        if (waveform == SubOscillator::square)
            value = -1.0 / kd;
        else
            value = (((k - 1) / 2) % 2 == 0 ? 1.0 : -1.0) / (kd * kd);

        re[static_cast<size_t>(k)] = value;
        re[static_cast<size_t>(n - k)] = -value;
    }
}

// Transforms the spectrum and adds the imaginary part as a table. The first table fixes the
// scale (peak 0.999) that the later ones share; returns the scale in use, 0 if not stored.
double makeTable(WavetableOscillator& oscillator, std::vector<double>& re, std::vector<double>& im,
                 std::vector<float>& samples, double scale, double topFrequency)
{
    transform(re, im);

    if (scale == 0.0)
    {
        double peak = 0.0;
        for (const double v : im)
            peak = std::max(peak, std::abs(v));
        scale = peak > 0.0 ? 0.999 / peak : 0.0;
    }

    const size_t n = im.size();
    samples.resize(n);
    for (size_t i = 0; i < n; ++i)
        samples[i] = static_cast<float>(im[i] * scale);

    if (!oscillator.addTable(static_cast<int>(n), samples.data(), topFrequency))
        return 0.0;
    return scale;
}
} // namespace

SubOscillator::SubOscillator(float rate, int wave)
    : sampleRate(rate), waveform(wave == square ? square : triangle),
      oscillator(std::make_unique<WavetableOscillator>())
{
    fillTables();
}

void SubOscillator::fillTables()
{
    const double rate = static_cast<double>(sampleRate);
    if (!(rate > 0.0) || !std::isfinite(rate))
        return;

    const double wanted = rate / (3.0 * static_cast<double>(baseFrequency)) + 0.5;
    int harmonics = static_cast<int>(std::min(wanted, static_cast<double>(mostHarmonics)));
    if (harmonics <= 0)
        return;

    int length = 1;
    while (length < harmonics)
        length <<= 1;
    length *= oversampling * 2;

    std::vector<double> re(static_cast<size_t>(length));
    std::vector<double> im(static_cast<size_t>(length));
    std::vector<float> samples;
    double topFrequency = 2.0 * static_cast<double>(baseFrequency) / rate;
    double scale = 0.0;

    while (harmonics > 0)
    {
        re.resize(static_cast<size_t>(length));
        im.resize(static_cast<size_t>(length));
        defineSpectrum(re, im, harmonics, waveform);
        scale = makeTable(*oscillator, re, im, samples, scale, topFrequency);
        if (length > lengthLimit)
            length >>= 1;
        harmonics >>= 1;
        topFrequency *= 2.0;
    }
}

void SubOscillator::setSampleRate(float hz)
{
    sampleRate = hz;
}

double SubOscillator::wrapIntoCycle(double phase)
{
    const double wrapped = std::isfinite(phase) ? phase - std::floor(phase) : 0.0;
    return wrapped < 1.0 ? wrapped : 0.0;
}

void SubOscillator::resetPhase()
{
    oscillator->phasor = 0.0;
    oscillator->phaseInc = 0.0;
}
