// The engine's fast paths must give the very samples of the plain per-sample steps they replace.
#include "engine/DelayEffect.h"
#include "engine/DenormalGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace
{
std::uint32_t bitsOf(float x)
{
    std::uint32_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

float floatOf(std::uint32_t u)
{
    float x;
    std::memcpy(&x, &u, sizeof x);
    return x;
}
} // namespace

TEST(FastPathEquivalence, GuardSkipGivesTheSameBits)
{
    // Every float around the threshold where the skip starts, and a random sample of the rest.
    const auto threshold = bitsOf(0x1p-50f);
    for (std::uint32_t u = threshold - (1u << 22); u < threshold + (1u << 22); ++u)
        for (const std::uint32_t sign : {0u, 0x80000000u})
        {
            const float v = floatOf(u | sign);
            ASSERT_EQ(bitsOf(addDenormalGuardIfTiny(v)), bitsOf(addDenormalGuard(v))) << v;
        }

    std::mt19937 rng(11);
    for (int i = 0; i < 1000000; ++i)
    {
        const float v = floatOf(static_cast<std::uint32_t>(rng()));
        if (std::isnan(v))
            continue;
        ASSERT_EQ(bitsOf(addDenormalGuardIfTiny(v)), bitsOf(addDenormalGuard(v))) << v;
    }
    for (const float v : {0.0f, -0.0f, 1e-30f, -1e-30f, 1e-25f, INFINITY, -INFINITY, 1.0f})
        EXPECT_EQ(bitsOf(addDenormalGuardIfTiny(v)), bitsOf(addDenormalGuard(v))) << v;
}

TEST(FastPathEquivalence, DelayBlockEqualsSampleBySample)
{
    // Delay times from a fraction of a sample to past the line length, with feedback, filters,
    // modulation and blocks of any length: the block loop must match the per-sample step.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int c = 0; c < 600; ++c)
    {
        const float rate = c % 3 == 0 ? 44100.0f : (c % 3 == 1 ? 11.0f + 40.0f * unit(rng) : 96000.0f);
        DelayEffect block(rate), single(rate);
        const bool sync = unit(rng) < 0.7f;
        const float pick = unit(rng);
        const float time =
            pick < 0.4f ? unit(rng) * 200.0f / rate : (pick < 0.6f ? 4.0f + unit(rng) : unit(rng));
        const float highCut = unit(rng) < 0.5f ? 1.0f : 0.4f;
        const float modDepth = unit(rng) < 0.3f ? unit(rng) : 0.0f;
        for (DelayEffect* d : {&block, &single})
        {
            d->setSync(sync ? 1.0f : 0.0f);
            d->setDelayTime(time);
            d->setFeedback(0.95f);
            d->setHighCut(highCut);
            d->setLowCut(0.1f);
            d->setMix(0.7f);
            d->setModDepth(modDepth);
            d->timeSmoother->value = time; // reach tiny times at once
        }

        for (int b = 0; b < 20; ++b)
        {
            const int n = 1 + static_cast<int>(rng() % 700);
            const float lfo = unit(rng) * 2.0f - 1.0f;
            const float env = unit(rng);
            const float timeMod = unit(rng) < 0.2f ? unit(rng) - 0.5f : 0.0f;
            std::vector<float> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
            for (size_t i = 0; i < x.size(); ++i)
                x[i] = y[i] = (unit(rng) * 2.0f - 1.0f) * (i % 97 == 0 ? 1.0f : 0.1f);

            block.processBlock(x.data(), n, lfo, env, timeMod);
            for (auto& s : y)
                s = single.processSample(s, lfo, env, timeMod);
            ASSERT_EQ(0, std::memcmp(x.data(), y.data(), sizeof(float) * x.size()))
                << "case " << c << " block " << b << " rate " << rate << " time " << time;
        }
        ASSERT_EQ(block.length, single.length);
        ASSERT_EQ(0, std::memcmp(block.buffer.getRawDataPointer(), single.buffer.getRawDataPointer(),
                                 sizeof(float) * static_cast<size_t>(block.length)));
    }
}
