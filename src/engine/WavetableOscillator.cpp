/*
 * Builds the wavetable set: each accepted call appends an owned copy of the caller's samples.
 */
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
    // Drops the cached choice so that the next read chooses again among the enlarged set.
    lastChoice = nullptr;
    return true;
}
