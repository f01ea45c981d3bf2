#include "engine/TableLFO.h"

#include "engine/EngineMath.h"

#include <cmath>
#include <cstddef>

namespace
{
bool sameValue(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}
} // namespace

TableLFO::TableLFO()
{
    for (int i = 0; i < tableSize; ++i)
    {
        const float angle = static_cast<float>(i) / static_cast<float>(tableSize) * 6.2831855f;
        table[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(static_cast<double>(angle)));
    }
    updateIncrement();
}

void TableLFO::updateIncrement()
{
    // The rate and the sample rate are set from different threads: whichever setter stores
    // last re-checks that both inputs are still the ones it used, so the increment always
    // ends up matching the latest pair.
    for (;;)
    {
        const float r = rate.load();
        const float hz = sampleRate.load();
        increment.store(mapNormalisedToLog_0p1_55(r) / hz);
        if (sameValue(rate.load(), r) && sameValue(sampleRate.load(), hz))
            return;
    }
}

void TableLFO::setRate(float x)
{
    rate.store(x);
    updateIncrement();
}

void TableLFO::setSampleRate(float hz)
{
    // No rate at all would stop the phase for good: keep the last usable one.
    if (!(hz > 0.0f) || !std::isfinite(hz))
        return;
    sampleRate.store(hz);
    updateIncrement();
}

void TableLFO::setStartPhase(float x)
{
    startPhase.store(0.5f * x, std::memory_order_relaxed);
}

float TableLFO::nextLfoValue() noexcept
{
    float p = phase;
    if (p > 1.0f)
    {
        p -= 1.0f;
        phase = p;
    }

    float x = p * 255.0f;
    // A phase outside 0..1 (a negative start phase, or a step longer than a cycle at an
    // absurd sample rate) reads the nearest end of the table instead of past it.
    if (!(x >= 0.0f))
        x = 0.0f;
    else if (x > 255.0f)
        x = 255.0f;

    const int j = static_cast<int>(x);
    const float f = x - static_cast<float>(j);
    const auto index = static_cast<std::size_t>(j);
    float value = table[index + 1] * f + (1.0f - f) * table[index];

    lastValue = value;
    if (static_cast<double>(value) >= -1e-8 && static_cast<double>(value) <= 1e-8)
    {
        value = 0.0f;
        lastValue = 0.0f;
    }
    return value;
}
