#include "engine/EngineMath.h"
#include "engine/TableLFO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>

namespace
{
// Cycles per second of the phase, measured by counting wraps over `seconds` of samples.
double measureCyclesPerSecond(TableLFO& lfo, double sampleRate, double seconds)
{
    const int samples = static_cast<int>(sampleRate * seconds);
    int firstWrap = -1;
    int lastWrap = -1;
    int wraps = 0;
    float previous = lfo.getPhase();
    for (int i = 0; i < samples; ++i)
    {
        lfo.advance();
        if (lfo.getPhase() < previous)
        {
            if (firstWrap < 0)
                firstWrap = i;
            lastWrap = i;
            ++wraps;
        }
        previous = lfo.getPhase();
    }
    if (wraps >= 2)
        return (wraps - 1) * sampleRate / (lastWrap - firstWrap);
    // Slower than two wraps: take the phase travelled.
    return 0.0;
}

float readAtStartPhase(TableLFO& lfo, float setting)
{
    lfo.setStartPhase(setting);
    lfo.resetPhase();
    return lfo.nextLfoValue();
}
} // namespace

TEST(TableLFO, TableHoldsOneSineCycleOver257Points)
{
    TableLFO lfo;
    const auto& table = lfo.getTable();
    EXPECT_EQ(table[0], 0.0f);
    EXPECT_NEAR(table[64], std::sin(2.0 * M_PI * 64.0 / 257.0), 1e-6);
    EXPECT_NEAR(table[256], -0.0244458f, 1e-6f);
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_NEAR(table[i], std::sin(2.0 * M_PI * static_cast<double>(i) / 257.0), 1e-6) << i;
}

TEST(TableLFO, RateLawInHz)
{
    struct Case
    {
        float setting;
        double hz;
    };
    const Case cases[] = {{0.0f, 0.1}, {0.3f, 0.66391}, {0.5f, 2.3452}, {1.0f, 55.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.setting);
        TableLFO lfo;
        lfo.setRate(c.setting);
        EXPECT_NEAR(mapNormalisedToLog_0p1_55(c.setting), c.hz, c.hz * 1e-4);
        EXPECT_EQ(lfo.getIncrement(), mapNormalisedToLog_0p1_55(c.setting) / 44100.0f);
        // Rate 0: one cycle in ten seconds. The single-precision phase runs 0.1 % slow there.
        const double seconds = c.hz < 1.0 ? 3.0 / c.hz : 2.0;
        EXPECT_NEAR(measureCyclesPerSecond(lfo, 44100.0, seconds), c.hz, c.hz * 2e-3);
    }
}

TEST(TableLFO, DefaultsAndSampleRateChangeKeepTheRateInHz)
{
    TableLFO lfo;
    EXPECT_EQ(lfo.getRate(), 0.3f);
    EXPECT_EQ(lfo.getIncrement(), mapNormalisedToLog_0p1_55(0.3f) / 44100.0f);
    EXPECT_EQ(lfo.getPhase(), 0.0f);

    lfo.setRate(1.0f);
    lfo.setSampleRate(96000.0f);
    EXPECT_EQ(lfo.getIncrement(), mapNormalisedToLog_0p1_55(1.0f) / 96000.0f);
    EXPECT_NEAR(measureCyclesPerSecond(lfo, 96000.0, 2.0), 55.0, 0.05);

    // The phase continues from where it is.
    const float phase = lfo.getPhase();
    lfo.setRate(0.5f);
    EXPECT_EQ(lfo.getPhase(), phase);
}

TEST(TableLFO, PhaseWrapsOnlyAboveOne)
{
    TableLFO lfo;
    lfo.setSampleRate(mapNormalisedToLog_0p1_55(1.0f) * 4.0f); // a quarter cycle per sample
    lfo.setRate(1.0f);
    ASSERT_EQ(lfo.getIncrement(), 0.25f);
    lfo.advance();
    lfo.advance();
    lfo.advance();
    lfo.advance();
    EXPECT_EQ(lfo.getPhase(), 1.0f); // exactly 1 stays
    // At phase 1 the read is the last interpolated position: 255/257 of the sine cycle.
    EXPECT_NEAR(lfo.nextLfoValue(), std::sin(2.0 * M_PI * 255.0 / 257.0), 1e-6);
    EXPECT_NEAR(lfo.getLastValue(), -0.0489, 1e-4);
    lfo.advance();
    EXPECT_EQ(lfo.getPhase(), 0.25f);
}

TEST(TableLFO, ResetMovesThePhaseToHalfTheStartSetting)
{
    struct Case
    {
        float setting;
        float phase;
        float value;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f},
        {0.5f, 0.25f, 0.99987f}, // table position 63.75
        {1.0f, 0.5f, 0.02444f},  // table position 127.5
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.setting);
        TableLFO lfo;
        for (int i = 0; i < 1234; ++i)
            lfo.advance();
        EXPECT_NEAR(readAtStartPhase(lfo, c.setting), c.value, 1e-5f);
        EXPECT_EQ(lfo.getPhase(), c.phase);
    }
}

TEST(TableLFO, ResetDoesNotRefreshTheLastValue)
{
    TableLFO lfo;
    lfo.setStartPhase(0.5f);
    lfo.resetPhase();
    const float value = lfo.nextLfoValue();
    lfo.setStartPhase(0.0f);
    lfo.resetPhase();
    EXPECT_EQ(lfo.getPhase(), 0.0f);
    EXPECT_EQ(lfo.getLastValue(), value);
}

TEST(TableLFO, ValuesWithinOneHundredMillionthReadAsZero)
{
    // Just past phase 0 the read is table[1] * 255 * phase: 6.2e-9 at phase 1e-9 reads 0,
    // 6.2e-8 at phase 1e-8 does not.
    TableLFO lfo;
    lfo.nextLfoValue();
    EXPECT_EQ(readAtStartPhase(lfo, 2e-9f), 0.0f);
    EXPECT_EQ(lfo.getLastValue(), 0.0f);
    EXPECT_NEAR(readAtStartPhase(lfo, 2e-8f), 6.23e-8f, 1e-9f);
    EXPECT_EQ(readAtStartPhase(lfo, -2e-9f), 0.0f);
}

TEST(TableLFO, OutOfRangePhasesStayInsideTheTable)
{
    TableLFO lfo;
    EXPECT_EQ(readAtStartPhase(lfo, -1.0f), 0.0f);

    // No usable sample rate: the last one stays.
    lfo.setSampleRate(0.0f);
    lfo.setSampleRate(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(lfo.getSampleRate(), 44100.0f);

    // A step of more than a cycle per sample (sample rate far below the LFO rate).
    lfo.setRate(1.0f);
    lfo.setSampleRate(10.0f);
    for (int i = 0; i < 1000; ++i)
    {
        lfo.advance();
        const float v = lfo.nextLfoValue();
        ASSERT_TRUE(std::isfinite(v));
        ASSERT_LE(std::abs(v), 1.0f);
    }
}
