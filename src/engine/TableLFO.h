#pragma once

#include <array>
#include <atomic>

// The voice's low-frequency oscillator: a phase accumulator stepped every sample and a
// 257-point sine table read with linear interpolation over positions 0..255, so one phase
// cycle covers 255/257 of a sine period. The voice decides how often the table is read.
//
// Threads: advance, nextLfoValue, resetPhase and setSampleRate run on the audio thread;
// setRate and setStartPhase run on the parameter thread. The fields they share are relaxed
// atomics, and the increment is always recomputed from the latest rate and sample rate.
class TableLFO
{
public:
    static constexpr int tableSize = 257;

    TableLFO();

    // Rate setting 0..1 (0.1 Hz .. 55 Hz).
    void setRate(float x);
    void setSampleRate(float hz);
    // Start-phase setting 0..1: a reset moves the phase to half of it (0..0.5 cycles).
    void setStartPhase(float x);

    void resetPhase() noexcept { phase = startPhase.load(std::memory_order_relaxed); }

    // One phase step.
    void advance() noexcept
    {
        phase += increment.load(std::memory_order_relaxed);
        if (phase > 1.0f)
            phase -= 1.0f;
    }

    // One interpolated table read at the current phase, -1..1.
    float nextLfoValue() noexcept;

    float getPhase() const noexcept { return phase; }
    float getIncrement() const noexcept { return increment.load(std::memory_order_relaxed); }
    float getRate() const noexcept { return rate.load(std::memory_order_relaxed); }
    float getSampleRate() const noexcept { return sampleRate.load(std::memory_order_relaxed); }
    float getStartPhase() const noexcept { return startPhase.load(std::memory_order_relaxed); }
    float getLastValue() const noexcept { return lastValue; }
    const std::array<float, tableSize>& getTable() const noexcept { return table; }

private:
    void updateIncrement();

    // settings
    std::atomic<float> sampleRate{44100.0f}; // audio thread (prepare) -> parameter thread
    std::atomic<float> rate{0.3f};           // parameter thread -> audio thread (prepare)
    std::atomic<float> increment{0.0f};      // parameter and audio threads -> audio thread

    // state (audio thread)
    float phase = 0.0f;
    std::atomic<float> startPhase{0.0f}; // parameter thread -> audio thread
    float lastValue = 0.0f;

    // one sine cycle over 257 points
    std::array<float, tableSize> table{};
};
