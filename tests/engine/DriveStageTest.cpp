/*
 * Tests a drive stage whose setting from 0 to 1 maps to an amount from 1 to 31, which sets both
 * its gain and, at high amounts, a single fold of the input. setDrive only stores a target. Each
 * processDrive call is one block, even an empty one, and moves the current amount one step towards
 * that target. This is why the helpers process blocks before any measurement. The step count
 * follows the sample rate, and a rate change jumps the amount straight to its target.
 */
#include "engine/DriveStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace
{
// A drive settled at the amount of setting x.
void settle(DriveStage& drive, float x)
{
    // At the default 44.1 kHz a glide takes 22 blocks, so 100 blocks of four zeros always reach
    // the target; the processed samples are thrown away.
    drive.setDrive(x);
    float scratch[4] = {};
    for (int i = 0; i < 100; ++i)
        drive.processDrive(scratch, 4);
}

// Processing a single sample counts as a block, so each call also advances the glide by one step.
float driveOne(DriveStage& drive, float input)
{
    float sample = input;
    drive.processDrive(&sample, 1);
    return sample;
}
} // namespace

TEST(DriveStage, AmountLaw)
{
    struct Case
    {
        float x;
        float amount;
    };
    // The law is not linear: setting 0.5 gives 6.4823, well below the midpoint 16 of the range 1
    // to 31.
    const Case cases[] = {{0.0f, 1.0f}, {0.25f, 2.7601f}, {0.5f, 6.4823f}, {1.0f, 31.0f}};
    for (const auto& c : cases)
    {
        DriveStage drive;
        drive.setDrive(c.x);
        EXPECT_NEAR(drive.getDrive(), c.amount, 1e-4f) << c.x;
    }
}

TEST(DriveStage, GainAtItsAmounts)
{
    struct Case
    {
        float x;
        float smallSignalGain; // output / input for a small input
        float fullScaleOut;    // output for an input of 1
    };
    const Case cases[] = {
        {0.0f, 1.1111f, 1.0f},      // amount 1: norm 2.7778, pre-gain 0.31416
        {0.16374f, 1.25f, 1.0f},    // amount 2: norm 1.5625
        {0.42135f, 2.0f, 1.0f},     // amount 5: pre-gain pi/2, norm 1
        {1.0f, 12.3999f, -0.4420f}, // amount 31: pre-gain 9.7389, folded once
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.x);
        DriveStage drive;
        settle(drive, c.x);
        const float small = 1e-4f;
        // The tolerance is relative (0.2 %), and checking both signs shows the curve is
        // odd-symmetric.
        EXPECT_NEAR(driveOne(drive, small) / small, c.smallSignalGain, 2e-3f * c.smallSignalGain);
        EXPECT_NEAR(driveOne(drive, -small) / -small, c.smallSignalGain, 2e-3f * c.smallSignalGain);
        EXPECT_NEAR(driveOne(drive, 1.0f), c.fullScaleOut, 2e-3f);
        EXPECT_NEAR(driveOne(drive, -1.0f), -c.fullScaleOut, 2e-3f);
    }
}

TEST(DriveStage, FoldsOnceAtHighAmounts)
{
    DriveStage drive;
    settle(drive, 1.0f);
    // 0.5 * 9.7389 = 4.8695 folds to -1.4137: S(-1.4137) = -0.9900.
    EXPECT_NEAR(driveOne(drive, 0.5f), -0.9900f, 1e-4f);
    EXPECT_NEAR(driveOne(drive, -0.5f), 0.9900f, 1e-4f);

    // A full-scale sine stays finite and within the parabola's range.
    std::vector<float> block(512);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = std::sin(static_cast<float>(i) * 0.05f);
    drive.processDrive(block.data(), static_cast<int>(block.size()));
    for (float v : block)
    {
        ASSERT_TRUE(std::isfinite(v));
        // The bound of 1 holds even where the fold flips the sign, as at 0.5 above.
        ASSERT_LE(std::abs(v), 1.0f);
    }
}

TEST(DriveStage, AmountGlidesOneStepPerBlock)
{
    // Straight after construction the amount rises from 0 to 1 over 22 blocks at 44.1 kHz.
    DriveStage drive;
    float scratch[64] = {};
    // From 0 to the default target 1 in 22 steps, block k leaves the amount at k/22, so block 11
    // gives 0.5.
    for (int block = 1; block <= 22; ++block)
    {
        drive.processDrive(scratch, block % 2 == 0 ? 64 : 0); // an empty block steps too
        EXPECT_NEAR(drive.getCurrentAmount(), static_cast<float>(block) / 22.0f, 1e-6f) << block;
    }
    EXPECT_EQ(drive.getCurrentAmount(), 1.0f);

    // The amount is constant within a block, however long.
    drive.setDrive(1.0f);
    std::vector<float> block(2000, 0.001f);
    drive.processDrive(block.data(), static_cast<int>(block.size()));
    for (float v : block)
        ASSERT_EQ(v, block.front());
    // The whole 2000-sample block used one amount: the first of 22 steps from 1 to 31, which is 1
    // + 30/22 = 2.3636.
    EXPECT_NEAR(drive.getCurrentAmount(), 1.0f + 30.0f / 22.0f, 1e-5f);

    // Blocks 2 to 21 are 20 more steps, one short of the target; the 22nd lands exactly on 31.
    for (int i = 2; i < 22; ++i)
        drive.processDrive(scratch, 64);
    EXPECT_LT(drive.getCurrentAmount(), 31.0f);
    drive.processDrive(scratch, 64);
    EXPECT_EQ(drive.getCurrentAmount(), 31.0f);
}

TEST(DriveStage, NewAmountIsTakenAtTheNextBlock)
{
    DriveStage drive;
    settle(drive, 0.0f);
    drive.setDrive(1.0f);
    // The new target is only read at the next block, so the current amount is unchanged.
    EXPECT_EQ(drive.getCurrentAmount(), 1.0f);
    drive.setDrive(0.5f); // only the latest setting counts
    driveOne(drive, 0.0f);
    // One step from 1 towards the 0.5 target of 6.4823 is (6.4823 - 1) / 22 = 0.2492.
    EXPECT_NEAR(drive.getCurrentAmount(), 1.0f + (6.4823f - 1.0f) / 22.0f, 1e-4f);
}

TEST(DriveStage, SampleRateSetsTheStepCountAndJumpsToTheTarget)
{
    struct Case
    {
        float hz;
        int steps;
    };
    const Case cases[] = {{44100.0f, 22}, {48000.0f, 24}, {96000.0f, 48}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.hz);
        DriveStage drive;
        drive.setDrive(1.0f);
        drive.setSampleRate(c.hz);
        EXPECT_EQ(drive.getSampleRate(), c.hz);
        driveOne(drive, 0.0f);
        EXPECT_EQ(drive.getCurrentAmount(), 31.0f);

        drive.setDrive(0.0f);
        // At 48 kHz, 23 blocks leave the amount above 1, and the 24th reaches it.
        for (int i = 1; i < c.steps; ++i)
            driveOne(drive, 0.0f);
        EXPECT_GT(drive.getCurrentAmount(), 1.0f);
        driveOne(drive, 0.0f);
        EXPECT_EQ(drive.getCurrentAmount(), 1.0f);

        drive.setSampleRate(0.0f); // no usable rate: the last one stays
        EXPECT_EQ(drive.getSampleRate(), c.hz);
    }
}

TEST(DriveStage, LongBlocksMatchPreparedBuffers)
{
    std::vector<float> input(3000);
    for (std::size_t i = 0; i < input.size(); ++i)
        input[i] = 0.9f * std::sin(static_cast<float>(i) * 0.013f);

    DriveStage prepared;
    prepared.prepareDrive(3000);
    EXPECT_EQ(prepared.getWorkBufferSize(), 3000);
    DriveStage unprepared;
    EXPECT_EQ(unprepared.getWorkBufferSize(), 512);

    for (int block = 0; block < 3; ++block)
    {
        std::vector<float> a = input;
        std::vector<float> b = input;
        // Both stages get the same target and the same blocks, so their glides stay in step. A
        // 3000-sample block is larger than the unprepared stage's 512-sample work buffer, yet it
        // must give an identical result.
        prepared.setDrive(0.7f);
        unprepared.setDrive(0.7f);
        prepared.processDrive(a.data(), 3000);
        unprepared.processDrive(b.data(), 3000);
        ASSERT_EQ(a, b);
    }
}
