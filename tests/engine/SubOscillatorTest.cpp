#include "engine/SubOscillator.h"

#include "engine/OscSignalMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace osc_measure;

namespace
{
std::vector<float> render(SubOscillator& sub, float hz, size_t n)
{
    std::vector<float> out(n);
    for (auto& x : out)
    {
        sub.setFrequency(hz);
        x = sub.tick();
    }
    return out;
}

float tablePeak(const WavetableOscillator::Table& table)
{
    float peak = 0.0f;
    for (int i = 0; i < table.length; ++i)
        peak = std::max(peak, std::abs(table.samples[static_cast<size_t>(i)]));
    return peak;
}
} // namespace

// One table per octave from 40 Hz up, all of one length. The first table peaks at 0.999 and the
// later ones share its scale: the triangle's peaks fall with fewer harmonics, while the square's
// rise (its overshoot at the jumps is caught more fully by fewer, wider ripples), up to about
// 1.08 at 44.1 kHz and 1.10 at 96 kHz for the single-harmonic table.
TEST(SubOscillatorTables, OneTablePerOctaveForTheBuildRate)
{
    struct Case
    {
        float rate;
        int tables;
        int length;
    };
    const Case cases[] = {{44100.0f, 10, 4096},
                          {48000.0f, 10, 4096},
                          {88200.0f, 11, 8192},
                          {96000.0f, 11, 8192},
                          {192000.0f, 12, 16384}};

    for (const auto& c : cases)
        for (const int waveform : {SubOscillator::square, SubOscillator::triangle})
        {
            const SubOscillator sub(c.rate, waveform);
            const WavetableOscillator& set = *sub.oscillator;
            ASSERT_EQ(set.tableCount, c.tables) << c.rate;
            for (int i = 0; i < set.tableCount; ++i)
            {
                EXPECT_EQ(set.tables[i].length, c.length);
                EXPECT_DOUBLE_EQ(set.tables[i].topFrequency,
                                 40.0 * std::pow(2.0, i) / static_cast<double>(c.rate));
            }
            EXPECT_FLOAT_EQ(tablePeak(set.tables[0]), 0.999f);
            for (int i = 1; i < set.tableCount; ++i)
            {
                const float peak = tablePeak(set.tables[i]);
                const float previous = tablePeak(set.tables[i - 1]);
                if (waveform == SubOscillator::triangle)
                {
                    EXPECT_LE(peak, previous) << c.rate << " table " << i;
                }
                else
                {
                    EXPECT_TRUE(peak > 0.99f && peak < 1.11f) << c.rate << " table " << i << ": " << peak;
                }
            }
        }
}

// The table is chosen by frequency: at 44.1 kHz a 2000 Hz square reads the table with 11
// harmonics (up to 2560 Hz), a 2600 Hz square the one with 5, 1000 Hz the one with 22.
TEST(SubOscillatorTables, TableChosenByFrequency)
{
    const double rate = 44100.0;
    const size_t n = 1 << 16;
    struct Case
    {
        double hz;
        int highestHarmonic;
    };
    for (const Case c : {Case{2000.0, 11}, Case{2600.0, 5}, Case{1000.0, 21}})
    {
        SubOscillator sub(static_cast<float>(rate), SubOscillator::square);
        const auto mag = spectrum(render(sub, static_cast<float>(c.hz), n), n);
        const double fundamental = partialNear(mag, c.hz, rate, n);
        EXPECT_NEAR(partialNear(mag, c.highestHarmonic * c.hz, rate, n) / fundamental,
                    1.0 / c.highestHarmonic, 0.01)
            << c.hz;
        const double next = (c.highestHarmonic + 2) * c.hz;
        const double folded = next < rate / 2.0 ? next : rate - next;
        EXPECT_LT(toDb(partialNear(mag, folded, rate, n) / fundamental), -100.0) << c.hz;
    }
}

// The square plays twice its table (the table minus itself half a period on), the triangle its
// table; both run at the frequency given.
TEST(SubOscillatorTables, SquareAndTriangleShapes)
{
    const double rate = 48000.0;
    for (const int waveform : {SubOscillator::square, SubOscillator::triangle})
    {
        SubOscillator sub(static_cast<float>(rate), waveform);
        const auto out = render(sub, 110.0f, 48000);
        float peak = 0.0f;
        double sumSquares = 0.0;
        for (const float x : out)
        {
            peak = std::max(peak, std::abs(x));
            sumSquares += static_cast<double>(x) * static_cast<double>(x);
        }
        const double rms = std::sqrt(sumSquares / static_cast<double>(out.size()));
        if (waveform == SubOscillator::square)
        {
            EXPECT_TRUE(peak > 2.0f * 0.999f && peak < 2.0f * 1.11f) << peak;
            EXPECT_GT(rms / static_cast<double>(peak), 0.8); // flat tops: the RMS is close to the peak
        }
        else
        {
            EXPECT_NEAR(peak, 0.999f, 0.01f);
            EXPECT_NEAR(rms / static_cast<double>(peak), 1.0 / std::sqrt(3.0), 0.01);
        }
        EXPECT_NEAR(cents(crossingFrequency(out, rate), 110.0), 0.0, 0.01);
    }
}

// Reads stay inside the table: a phasor of 0.5 with the square reads the offset at 0; frequency
// 0 holds the phase; increments of a whole cycle or more, a negative frequency or a broken rate
// keep the phase in 0..1.
TEST(SubOscillatorTables, ReadsStayInsideTheTable)
{
    SubOscillator sub(44100.0f, SubOscillator::square);
    sub.oscillator->phasor = 0.5;
    const auto& table = sub.oscillator->tables[0];
    sub.setFrequency(0.0f);
    const float held = sub.tick();
    EXPECT_FLOAT_EQ(held, table.samples[2048] - table.samples[0]);
    for (const float x : render(sub, 0.0f, 100))
        EXPECT_EQ(x, held);

    for (const float hz : {44100.0f, 150000.0f, -300.0f, INFINITY, std::nanf("")})
        for (const float x : render(sub, hz, 100))
        {
            ASSERT_TRUE(std::isfinite(x)) << hz;
            ASSERT_GE(sub.oscillator->phasor, 0.0);
            ASSERT_LT(sub.oscillator->phasor, 1.0);
        }

    for (const float rate : {0.0f, -1.0f, 20.0f, std::nanf(""), INFINITY})
    {
        SubOscillator broken(rate, SubOscillator::triangle);
        for (const float x : render(broken, 100.0f, 100))
            ASSERT_TRUE(std::isfinite(x)) << rate;
    }
}

// At most 32 tables are stored; a further table is refused and nothing changes.
TEST(SubOscillatorTables, AtMost32Tables)
{
    WavetableOscillator set;
    const float samples[4] = {0.0f, 1.0f, 0.0f, -1.0f};
    for (int i = 0; i < WavetableOscillator::maxTables; ++i)
        ASSERT_TRUE(set.addTable(4, samples, 0.001 * (i + 1)));
    EXPECT_FALSE(set.addTable(4, samples, 1.0));
    EXPECT_EQ(set.tableCount, WavetableOscillator::maxTables);
    set.phasor = 0.25;
    set.phaseInc = 0.5; // above every top frequency: the last table
    EXPECT_FLOAT_EQ(set.output(), 1.0f);
}
