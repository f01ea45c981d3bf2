#include "engine/WavetableOscillator.h"

#include <algorithm>

bool WavetableOscillator::addTable(int length, const float* samples, double topFrequency)
{
    if (tableCount >= maxTables || length <= 0 || samples == nullptr)
        return false;

    Table& table = tables[tableCount];
    table.samples = std::make_unique<float[]>(static_cast<size_t>(length));
    std::copy(samples, samples + length, table.samples.get());
    table.length = length;
    table.topFrequency = topFrequency;
    ++tableCount;
    lastChoice = nullptr;
    return true;
}

const WavetableOscillator::Table* WavetableOscillator::tableForIncrement()
{
    if (tableCount <= 0)
        return nullptr;

    // The increment rarely changes between samples: choose again only when it does.
    if (lastChoice != nullptr && phaseInc == lastChoiceIncrement)
        return lastChoice;

    int index = 0;
    while (index < tableCount - 1 && !(tables[index].topFrequency > phaseInc))
        ++index;

    lastChoiceIncrement = phaseInc;
    lastChoice = &tables[index];
    return lastChoice;
}

float WavetableOscillator::read(const Table& table, double position)
{
    const int length = table.length;
    const double x = static_cast<double>(length) * position;
    const int j = std::clamp(static_cast<int>(x), 0, length - 1);
    const int next = j + 1 < length ? j + 1 : 0;
    const double a = static_cast<double>(table.samples[static_cast<size_t>(j)]);
    const double b = static_cast<double>(table.samples[static_cast<size_t>(next)]);
    return static_cast<float>((b - a) * (x - static_cast<double>(j)) + a);
}

float WavetableOscillator::output()
{
    const Table* table = tableForIncrement();
    if (table == nullptr)
        return 0.0f;
    return read(*table, phasor);
}

float WavetableOscillator::outputMinusOffset()
{
    const Table* table = tableForIncrement();
    if (table == nullptr)
        return 0.0f;

    double offsetPosition = phasor + phaseOffset;
    if (offsetPosition >= 1.0)
        offsetPosition -= 1.0;
    return read(*table, phasor) - read(*table, offsetPosition);
}
