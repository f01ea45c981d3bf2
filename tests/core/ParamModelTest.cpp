#include "ParamTestProcessor.h"

#include "core/TarvikAudioProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace
{

constexpr int numParameters = ParamDefinitionTable::numParameters;
constexpr int firstGroupSwitch = 61;

// Counts what the host would be told about parameter changes.
struct HostNotificationSpy : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override { ++notifications; }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int) override { ++notifications; }
    int notifications = 0;
};

std::set<juce::String> changedIds(const ParamTestProcessor& processor)
{
    std::set<juce::String> ids;
    for (const auto& change : processor.changes)
        ids.insert(change.parameterID);
    return ids;
}

void setAllGroupSwitches(ParamTestProcessor& processor, float value)
{
    for (int index = firstGroupSwitch; index < numParameters; ++index)
        processor.setParameterByIndex(index, value);
}

TEST(ParamModel, EachParameterTakesItsDefaultOnceDuringConstruction)
{
    ParamTestProcessor processor;
    ASSERT_EQ(processor.changes.size(), static_cast<size_t>(numParameters));

    for (int index = 0; index < numParameters; ++index)
    {
        const auto& change = processor.changes[static_cast<size_t>(index)];
        EXPECT_EQ(change.parameterID, processor.paramTable->getID(index));
        EXPECT_EQ(change.value, processor.paramTable->getDefault(index)) << change.parameterID;
        // Handlers run while the list is being built: parameters after this one do not exist yet.
        EXPECT_EQ(change.numParametersExisting, index + 1);
    }

    EXPECT_EQ(processor.getParameterByIndex(42), 1.0f); // bendrange 11 of 0..11
    EXPECT_EQ(processor.getDefaultByIndex(55), 0.5f);   // transp 2 of 0..4
    EXPECT_FALSE(processor.undoManager->canUndo());
}

TEST(ParamModel, SetByIndexReachesTheListenerInItsOwnRangeWithoutTellingTheHost)
{
    ParamTestProcessor processor;
    HostNotificationSpy host;
    processor.addListener(&host);
    processor.changes.clear();

    struct Case
    {
        int index;
        float normalised;
        float expectedPlain;
        float expectedNormalised;
    };
    const Case cases[] = {
        {51, 1.0f, 127.0f, 1.0f}, // cc1_menu
        {42, 0.0f, 0.0f, 0.0f},   // bendrange
        {55, 0.75f, 3.0f, 0.75f}, // transp
        {0, 1.5f, 1.0f, 1.0f},    // above the range: kept at the end
        {41, -0.25f, 0.0f, 0.0f}, // below the range: kept at the start
        {16, 0.5f, 1.0f, 1.0f},   // vcf_modSource snaps to whole numbers
        {16, 0.49f, 0.0f, 0.0f},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        processor.changes.clear();
        processor.setParameterByIndex(c.index, c.normalised);
        ASSERT_EQ(processor.changes.size(), 1u);
        EXPECT_EQ(processor.changes[0].parameterID, processor.paramIds[c.index]);
        EXPECT_EQ(processor.changes[0].value, c.expectedPlain);
        EXPECT_EQ(processor.getParameterByIndex(c.index), c.expectedNormalised);
    }

    // Setting the value a parameter already holds calls nobody.
    processor.changes.clear();
    processor.setParameterByIndex(51, 1.0f);
    EXPECT_TRUE(processor.changes.empty());

    EXPECT_EQ(host.notifications, 0);
    processor.removeListener(&host);
}

TEST(ParamModel, NaNChangesNothingAndCallsNobody)
{
    ParamTestProcessor processor;
    processor.setParameterByIndex(51, 0.5f); // cc1_menu 63.5
    processor.setParameterByIndex(29, 0.25f);
    processor.setParameterByIndex(42, 0.3f); // bendrange 3.3
    const auto before = processor.snapshot();
    std::vector<float> plainBefore;
    for (int index = 0; index < numParameters; ++index)
        plainBefore.push_back(
            processor.getValueTreeState().getRawParameterValue(processor.paramIds[index])->load());
    processor.changes.clear();

    const float nan = std::numeric_limits<float>::quiet_NaN();

    // From a file or the program's own callers: refused outright.
    for (int index = 0; index < numParameters; ++index)
        processor.setParameterByIndex(index, nan);
    EXPECT_TRUE(processor.changes.empty());
    EXPECT_EQ(processor.snapshot(), before);

    // From a host, which sets the parameter object itself: the old value is put back, and the
    // handler runs neither for the NaN nor for the value put back.
    HostNotificationSpy host;
    processor.addListener(&host);
    for (int index = 0; index < numParameters; ++index)
    {
        processor.getParameters()[index]->setValueNotifyingHost(nan);
        processor.getParameters()[index]->setValue(nan);
    }
    processor.removeListener(&host);
    EXPECT_TRUE(processor.changes.empty());
    EXPECT_EQ(processor.snapshot(), before);
    for (int index = 0; index < numParameters; ++index)
        EXPECT_EQ(processor.getValueTreeState().getRawParameterValue(processor.paramIds[index])->load(),
                  plainBefore[static_cast<size_t>(index)])
            << processor.paramIds[index];

    // The parameter goes on working normally afterwards, once per change.
    processor.getParameters()[29]->setValueNotifyingHost(0.75f);
    ASSERT_EQ(processor.changes.size(), 1u);
    EXPECT_EQ(processor.changes[0].value, 0.75f);
    EXPECT_EQ(processor.getParameterByIndex(29), 0.75f);
}

TEST(ParamModel, InfinitiesEndAtTheRangeEnds)
{
    ParamTestProcessor processor;
    for (int index = 0; index < numParameters; ++index)
        processor.setParameterByIndex(index, 0.4f);

    for (const float value :
         {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()})
    {
        const float end = value > 0.0f ? 1.0f : 0.0f;
        for (int index = 0; index < numParameters; ++index)
        {
            processor.changes.clear();
            processor.setParameterByIndex(index, value);
            EXPECT_EQ(processor.getParameterByIndex(index), end) << processor.paramIds[index];
            ASSERT_EQ(processor.changes.size(), 1u) << processor.paramIds[index];
            EXPECT_EQ(processor.changes[0].value, processor.paramTable->getRange(index).convertFrom0to1(end));
        }
    }
}

TEST(ParamModel, RandomiseWithEveryGroupOffChangesNothing)
{
    ParamTestProcessor processor;
    setAllGroupSwitches(processor, 0.0f);
    const auto before = processor.snapshot();
    processor.changes.clear();

    processor.randomizeOrReset(false);

    EXPECT_TRUE(processor.changes.empty());
    EXPECT_EQ(processor.snapshot(), before);
}

// One group on at a time: exactly its parameters move. Every target is first set to 1, which a
// draw never gives, so each continuous one must change; the switches land on 0 or 1.
TEST(ParamModel, RandomiseChangesOnlyTheGroupsThatAreOn)
{
    struct Group
    {
        int switchIndex;
        std::vector<int> continuous;
        std::vector<int> switches;
    };
    const Group groups[] = {
        {61, {0, 1, 2, 3}, {4}},
        {62, {5, 6, 7, 8}, {9}},
        {63, {12, 13, 14, 15}, {16, 17}},
        {64, {21, 22, 23}, {}},
        {65, {25, 26, 27}, {}},
        {66, {29, 30}, {}},
        {67, {31, 32, 33, 34, 35, 36, 38}, {37, 39}},
    };

    for (const auto& group : groups)
    {
        SCOPED_TRACE(group.switchIndex);
        ParamTestProcessor processor;
        setAllGroupSwitches(processor, 0.0f);
        // Any value above 0 counts as on.
        processor.setParameterByIndex(group.switchIndex, 0.01f);
        for (int index : group.continuous)
            processor.setParameterByIndex(index, 1.0f);

        const auto before = processor.snapshot();
        processor.changes.clear();
        processor.randomizeOrReset(false);
        const auto after = processor.snapshot();

        std::set<int> targets(group.continuous.begin(), group.continuous.end());
        targets.insert(group.switches.begin(), group.switches.end());

        for (int index = 0; index < numParameters; ++index)
        {
            const auto i = static_cast<size_t>(index);
            if (targets.count(index) == 0)
            {
                EXPECT_EQ(after[i], before[i]) << processor.paramIds[index];
            }
        }
        for (int index : group.continuous)
        {
            const float value = after[static_cast<size_t>(index)];
            EXPECT_GE(value, 0.0f) << processor.paramIds[index];
            EXPECT_LT(value, 1.0f) << processor.paramIds[index];
        }
        for (int index : group.switches)
        {
            const float value = after[static_cast<size_t>(index)];
            EXPECT_TRUE(value == 0.0f || value == 1.0f) << processor.paramIds[index] << " = " << value;
        }

        for (const auto& id : changedIds(processor))
            EXPECT_TRUE(targets.count(processor.paramIds.indexOf(id)) == 1) << id;
    }
}

// A randomisation reproduced draw by draw from its seed: one draw per listed parameter of each group
// that is on, in group order and within a group in index order, none for a group that is off; a
// switch lands on 1 only for a draw above its threshold (a draw equal to it gives 0).
TEST(ParamModel, RandomiseTakesOneDrawPerParameterOfTheGroupsThatAreOn)
{
    struct Target
    {
        int index;
        float threshold = -1.0f; // below 0: the parameter takes the draw itself
    };
    struct Group
    {
        int switchIndex;
        std::vector<Target> targets;
    };
    const std::vector<Group> groups = {
        {61, {{0}, {1}, {2}, {3}, {4, 0.5f}}},
        {62, {{5}, {6}, {7}, {8}, {9, 0.5f}}},
        {63, {{12}, {13}, {14}, {15}, {16, 0.5f}, {17, 0.7f}}},
        {64, {{21}, {22}, {23}}},
        {65, {{25}, {26}, {27}}},
        {66, {{29}, {30}}},
        {67, {{31}, {32}, {33}, {34}, {35}, {36}, {37, 0.6f}, {38}, {39, 0.5f}}},
    };

    // With every group on, these seeds put one draw exactly on a threshold: delay_sync's on 0.6,
    // vcf_bpSwitch's on 0.7, vco1_modSource's on 0.5. The rest are plain seeds.
    std::vector<juce::int64> seeds = {228452877493647, 3601277817764, 143122088470425};
    for (juce::int64 seed = 1; seed <= 400; ++seed)
        seeds.push_back(seed * 7919);

    // Which groups are on, one bit per group: all, each one off, alternate ones.
    std::vector<int> masks = {0x7f, 0x55, 0x2a};
    for (int group = 0; group < 7; ++group)
        masks.push_back(0x7f & ~(1 << group));

    int onThreshold = 0;
    int betweenHalfAndThreshold = 0;
    for (const int mask : masks)
    {
        SCOPED_TRACE(mask);
        ParamTestProcessor processor;
        for (size_t group = 0; group < groups.size(); ++group)
            processor.setParameterByIndex(groups[group].switchIndex, (mask >> group) & 1 ? 0.01f : 0.0f);

        for (const auto seed : seeds)
        {
            const auto before = processor.snapshot();
            processor.randomSeed = seed;
            processor.randomizeOrReset(false);
            const auto after = processor.snapshot();

            juce::Random draws(seed);
            std::vector<float> expected = before;
            for (size_t group = 0; group < groups.size(); ++group)
            {
                if (((mask >> group) & 1) == 0)
                    continue;
                for (const auto& target : groups[group].targets)
                {
                    const float draw = draws.nextFloat();
                    float value = draw;
                    if (target.threshold >= 0.0f)
                    {
                        value = draw > target.threshold ? 1.0f : 0.0f;
                        onThreshold += draw == target.threshold ? 1 : 0;
                        betweenHalfAndThreshold += draw > 0.5f && draw <= target.threshold ? 1 : 0;
                    }
                    expected[static_cast<size_t>(target.index)] = value;
                }
            }
            ASSERT_EQ(after, expected) << "seed " << seed;
        }
    }

    // The seeds reach the cases that tell the thresholds apart.
    EXPECT_GE(onThreshold, 3);
    EXPECT_GE(betweenHalfAndThreshold, 10);
}

// Puts every parameter on a value that no default has, so what a reset leaves alone shows.
void setEverythingAwayFromDefaults(ParamTestProcessor& processor)
{
    for (int index = 0; index < numParameters; ++index)
        processor.setParameterByIndex(index, 0.25f);
}

TEST(ParamModel, ResetReturnsTheSoundParametersAndSwitchesTheDriveOff)
{
    ParamTestProcessor processor;
    setEverythingAwayFromDefaults(processor);
    const auto before = processor.snapshot();
    processor.changes.clear();

    processor.randomizeOrReset(true);

    for (int index = 0; index < numParameters; ++index)
    {
        SCOPED_TRACE(processor.paramIds[index].toStdString());
        const float value = processor.getParameterByIndex(index);
        if (index <= 41)
            EXPECT_EQ(value, processor.getDefaultByIndex(index));
        else if (index == 59)
            EXPECT_EQ(value, 0.0f);
        else
            EXPECT_EQ(value, 0.25f);
    }
    EXPECT_EQ(processor.getParameterByIndex(40), 0.5f);

    // The engine hears of every change, and of nothing else.
    std::set<juce::String> moved;
    const auto after = processor.snapshot();
    for (int index = 0; index < numParameters; ++index)
        if (after[static_cast<size_t>(index)] != before[static_cast<size_t>(index)])
            moved.insert(processor.paramIds[index]);
    EXPECT_EQ(changedIds(processor), moved);
    EXPECT_EQ(moved.size(), 42u); // vcf_modSource already snapped back to its default 0
}

TEST(ParamModel, ResetAllReturnsParametersUpToPortamentoTime)
{
    ParamTestProcessor processor;
    setEverythingAwayFromDefaults(processor);

    processor.resetAllToDefault();

    for (int index = 0; index < numParameters; ++index)
    {
        SCOPED_TRACE(processor.paramIds[index].toStdString());
        const float expected = index <= 57 ? processor.getDefaultByIndex(index) : 0.25f;
        EXPECT_EQ(processor.getParameterByIndex(index), expected);
    }
}

TEST(ParamModel, UndoAndRedoMoveParametersThroughTheHistory)
{
    ParamTestProcessor processor;
    auto& state = processor.getValueTreeState();

    // Nothing to undo or redo yet: nothing happens.
    const auto initial = processor.snapshot();
    processor.changes.clear();
    processor.undo();
    processor.redo();
    EXPECT_TRUE(processor.changes.empty());
    EXPECT_EQ(processor.snapshot(), initial);

    // Two edits in two transactions; copyState copies the values into the tree as the value-tree
    // state's timer does, which is where the undo manager records them.
    processor.undoManager->beginNewTransaction();
    processor.setParameterByIndex(51, 0.5f);
    state.copyState();
    processor.undoManager->beginNewTransaction();
    processor.setParameterByIndex(51, 1.0f);
    processor.setParameterByIndex(12, 0.25f);
    state.copyState();
    ASSERT_TRUE(processor.undoManager->canUndo());

    processor.changes.clear();
    processor.undo();
    EXPECT_EQ(processor.getParameterByIndex(51), 0.5f);
    EXPECT_EQ(processor.getParameterByIndex(12), initial[12]);
    ASSERT_FALSE(processor.changes.empty());
    EXPECT_EQ(changedIds(processor), (std::set<juce::String>{"cc1_menu", "vcf_cf"}));

    processor.undo();
    EXPECT_EQ(processor.getParameterByIndex(51), 0.0f);

    // Undo at the start of the history does nothing.
    processor.changes.clear();
    processor.undo();
    EXPECT_TRUE(processor.changes.empty());
    EXPECT_EQ(processor.snapshot(), initial);

    processor.redo();
    processor.redo();
    EXPECT_EQ(processor.getParameterByIndex(51), 1.0f);
    EXPECT_EQ(processor.getParameterByIndex(12), 0.25f);
    EXPECT_EQ(processor.changes.back().value, 0.25f);

    // Redo at the end of the history does nothing.
    processor.changes.clear();
    processor.redo();
    EXPECT_TRUE(processor.changes.empty());
}

// The real processor builds its parameters the same way and exposes the model's operations.
TEST(ParamModel, TheProcessorStartsFromTheDefaultsAndResets)
{
    TarvikAudioProcessor processor;
    EXPECT_EQ(processor.getParameterByIndex(42), 1.0f);
    EXPECT_EQ(processor.getDefaultByIndex(55), 0.5f);

    processor.setParameterByIndex(51, 1.0f);
    EXPECT_EQ(processor.getValueTreeState().getRawParameterValue("cc1_menu")->load(), 127.0f);
    processor.setParameterByIndex(12, 0.1f);
    processor.randomizeOrReset(true);
    EXPECT_EQ(processor.getParameterByIndex(12), 1.0f);
    EXPECT_EQ(processor.getParameterByIndex(51), 1.0f);
    processor.resetAllToDefault();
    EXPECT_EQ(processor.getParameterByIndex(51), 0.0f);
}

} // namespace
