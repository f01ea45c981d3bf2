#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

// A set of up to 32 single-cycle tables, each band-limited for one range of frequencies, read
// with linear interpolation. The tables are added once while the set is built and are only read
// afterwards; the phase is stepped by the owner (SubOscillator).
class WavetableOscillator
{
public:
    static constexpr int maxTables = 32;

    struct Table
    {
        double topFrequency = 0.0; // highest increment served, in cycles per sample (exclusive)
        std::int32_t length = 0;
        std::unique_ptr<float[]> samples;
    };

    // Copies length samples into the next free table; false (nothing stored) when all 32 are
    // taken or the input is empty.
    bool addTable(int length, const float* samples, double topFrequency);

    // The table for the current increment read at phasor; 0 while no table exists.
    float output();

    // The same table read at phasor minus the read half a period later (phaseOffset).
    float outputMinusOffset();

    // state (the audio thread once the set is built)
    double phasor = 0.0;      // 0 <= phasor < 1
    double phaseInc = 0.0;    // cycles per sample
    double phaseOffset = 0.5; // offset of the second read of outputMinusOffset

    // tables (written while building, read-only afterwards)
    std::int32_t tableCount = 0;
    Table tables[maxTables];

private:
    const Table* tableForIncrement();
    static float read(const Table& table, double position);

    // table choice of the last increment seen (audio thread)
    double lastChoiceIncrement = -1.0;
    const Table* lastChoice = nullptr;
};

// The reads run every sample of the sub-oscillator: defined here so that they inline.

inline const WavetableOscillator::Table* WavetableOscillator::tableForIncrement()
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

inline float WavetableOscillator::read(const Table& table, double position)
{
    const int length = table.length;
    const float* samples = table.samples.get();
    const double x = static_cast<double>(length) * position;
    int j = static_cast<int>(x);
    // 0 <= j < length nearly always (position is within 0..1): one unsigned test covers both ends
    if (static_cast<unsigned>(j) >= static_cast<unsigned>(length))
        j = j < 0 ? 0 : length - 1;
    const int next = j + 1 < length ? j + 1 : 0;
    const double a = static_cast<double>(samples[j]);
    const double b = static_cast<double>(samples[next]);
    return static_cast<float>((b - a) * (x - static_cast<double>(j)) + a);
}

inline float WavetableOscillator::output()
{
    const Table* table = tableForIncrement();
    if (table == nullptr)
        return 0.0f;
    return read(*table, phasor);
}

inline float WavetableOscillator::outputMinusOffset()
{
    const Table* table = tableForIncrement();
    if (table == nullptr)
        return 0.0f;

    double offsetPosition = phasor + phaseOffset;
    if (offsetPosition >= 1.0)
        offsetPosition -= 1.0;
    return read(*table, phasor) - read(*table, offsetPosition);
}
