/*
 * Checks monophonic note handling in SynthEngine. For each priority mode and retrigger setting,
 * scripted noteOn/noteOff sequences are applied. After every event the test checks the voice's
 * sounding note, the held-key stack read bottom to top, and that both envelopes share one state.
 * Between events, 300 samples are rendered so that an attack which restarts can be told apart from
 * one already under way. Further tests cover retrigger from the current level, an ignored key that
 * still updates velocity and the LFO, a priority change that empties the stack, and NoteStack's
 * push/remove return values.
 */
#include "engine/SynthEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Each gate is checked through the shared envelope state: attack must be exactly attack, held
// allows decay or sustain, and release allows release or idle.
enum class Gate
{
    attack,  // both envelopes (re)started their attack
    held,    // the envelopes carried on (legato)
    release, // both envelopes released
};

struct Event
{
    bool on;
    int note;
    // expectedNote is the note the voice sounds after the event, which can differ from the key
    // pressed or released.
    int expectedNote;
    std::vector<int> expectedStack;
    Gate expectedGate;
};

struct Sequence
{
    const char* name;
    int priority;
    bool retrigger;
    std::vector<Event> events;
};

Event on(int note, int sounding, std::vector<int> stack, Gate gate)
{
    return {true, note, sounding, std::move(stack), gate};
}

Event off(int note, int sounding, std::vector<int> stack, Gate gate)
{
    return {false, note, sounding, std::move(stack), gate};
}

// Index 0 is the bottom of the stack, so the most recently pushed key comes last, as in {60, 64}.
std::vector<int> stackOf(const NoteStack& stack)
{
    std::vector<int> keys;
    for (int i = 0; i < stack.size(); ++i)
        keys.push_back(stack[i]);
    return keys;
}

void renderSamples(SynthEngine& engine, int n)
{
    std::vector<float> l(static_cast<size_t>(n)), r(static_cast<size_t>(n));
    engine.renderBlock(l.data(), r.data(), n);
}

// Sets the engine's priority and, separately, the voice's lastNotePriority flag, which is true
// only for Last. Both must be set for the sequences below to agree with the engine.
void setPriority(SynthEngine& engine, int priority)
{
    engine.setNotePriority(priority);
    engine.voice->lastNotePriority = priority == SynthEngine::Last;
}

// Single-letter gate aliases keep each scripted sequence on one or two lines.
const auto A = Gate::attack;
const auto H = Gate::held;
const auto R = Gate::release;
} // namespace

TEST(NoteHandling, PrioritySequences)
{
    // Under High and Low priority a key that loses is not stored. A release leaves the voice's
    // note at the last sounding key, which is why off(55, 60, {}, R) still expects 60.
    const Sequence sequences[] = {
        {"last: back to the held key without a new attack",
         SynthEngine::Last,
         false,
         {on(60, 60, {60}, A), on(64, 64, {60, 64}, H), off(64, 60, {60}, H), off(60, 60, {}, R)}},
        {"last: a key pressed again moves to the top",
         SynthEngine::Last,
         false,
         {on(60, 60, {60}, A), on(64, 64, {60, 64}, H), on(60, 60, {64, 60}, H), off(60, 64, {64}, H)}},
        {"last: the current top is not stored twice",
         SynthEngine::Last,
         false,
         {on(60, 60, {60}, A), on(60, 60, {60}, H), off(60, 60, {}, R)}},
        {"last with retrigger: every new key restarts the attacks",
         SynthEngine::Last,
         true,
         {on(60, 60, {60}, A), on(64, 64, {60, 64}, A), on(67, 67, {60, 64, 67}, A),
          off(67, 64, {60, 64}, H)}},
        {"high with retrigger: a higher key glides on without an attack",
         SynthEngine::High,
         true,
         {on(60, 60, {60}, A), on(64, 64, {60, 64}, H), off(64, 60, {60}, H)}},
        {"high: a lower key is neither sounded nor held",
         SynthEngine::High,
         false,
         {on(60, 60, {60}, A), on(55, 60, {60}, H), off(60, 60, {}, R), off(55, 60, {}, R)}},
        {"low: a higher key is ignored, a lower one sounds",
         SynthEngine::Low,
         false,
         {on(60, 60, {60}, A), on(64, 60, {60}, H), on(55, 55, {60, 55}, H), off(55, 60, {60}, H)}},
        {"a release of a key not held keeps the top",
         SynthEngine::Last,
         false,
         {on(60, 60, {60}, A), on(64, 64, {60, 64}, H), off(70, 64, {60, 64}, H)}},
        {"after the last release a new key attacks again",
         SynthEngine::Low,
         false,
         {on(60, 60, {60}, A), off(60, 60, {}, R), on(72, 72, {72}, A)}},
    };

    for (const auto& sequence : sequences)
    {
        SynthEngine engine(44100.0f);
        setPriority(engine, sequence.priority);
        // The retrigger flag is written directly on the voice for each sequence.
        engine.voice->retriggerOn = sequence.retrigger;
        int step = 0;
        for (const auto& event : sequence.events)
        {
            const std::string where = std::string(sequence.name) + ", event " + std::to_string(step++);
            if (event.on)
                engine.noteOn(0.5f, event.note);
            else
                engine.noteOff(event.note);

            EXPECT_EQ(engine.voice->note, static_cast<float>(event.expectedNote)) << where;
            EXPECT_EQ(stackOf(*engine.noteStack), event.expectedStack) << where;
            const int state = engine.voice->env1.getState();
            // Both envelopes must always be in the same state; a split would fail here before the
            // gate is checked.
            EXPECT_EQ(engine.voice->env2.getState(), state) << where;
            switch (event.expectedGate)
            {
            case Gate::attack:
                EXPECT_EQ(state, ExpADSR::attack) << where;
                break;
            case Gate::held:
                EXPECT_TRUE(state == ExpADSR::decay || state == ExpADSR::sustain) << where;
                break;
            case Gate::release:
                EXPECT_TRUE(state == ExpADSR::release || state == ExpADSR::idle) << where;
                break;
            }
            // Leave the attack behind, so that the next event shows whether it restarts it.
            renderSamples(engine, 300);
        }
    }
}

TEST(NoteHandling, RetriggerStartsFromTheCurrentLevel)
{
    SynthEngine engine(44100.0f);
    engine.voice->retriggerOn = true;
    engine.noteOn(1.0f, 60);
    renderSamples(engine, 3000); // into the decay
    // 3000 samples in, the level is just below the peak and still above 0.9, so a reset to 0 on
    // the next key would be unmistakable.
    const float level = engine.voice->env1.getOutput();
    ASSERT_LT(level, 1.0f);
    ASSERT_GT(level, 0.9f);
    engine.noteOn(1.0f, 62);
    renderSamples(engine, 1);
    // One sample after a retriggered key, the level must already be above where it was. The new
    // attack therefore rises from the current level.
    EXPECT_GT(engine.voice->env1.getOutput(), level) << "no reset to 0";
}

TEST(NoteHandling, IgnoredKeyStillSetsVelocityAndResetsTheLfo)
{
    SynthEngine engine(44100.0f);
    setPriority(engine, SynthEngine::High);
    engine.voice->lfoResetOn = true;
    engine.voice->lfo.setStartPhase(0.5f); // start phase 0.25 cycles
    engine.noteOn(1.0f, 60);
    renderSamples(engine, 1000);
    // Confirms the LFO has moved off its start phase, so the reset below is observable.
    ASSERT_NE(engine.voice->lfo.getPhase(), 0.25f);

    engine.noteOn(0.2f, 50); // ignored under high priority
    EXPECT_EQ(engine.voice->note, 60.0f);
    // The key is not sounded under High priority, yet its velocity replaces the previous one and
    // the LFO returns to its start phase.
    EXPECT_EQ(engine.voice->velocity, 0.2f);
    EXPECT_EQ(engine.voice->lfo.getPhase(), 0.25f);
}

TEST(NoteHandling, PriorityChangeForgetsTheHeldKeys)
{
    SynthEngine engine(44100.0f);
    engine.noteOn(1.0f, 60);
    engine.noteOn(1.0f, 64);
    renderSamples(engine, 300);

    setPriority(engine, SynthEngine::Last);
    // The sounding note and the envelopes stay as they were...
    EXPECT_EQ(engine.voice->note, 64.0f);
    // The stack is only emptied once the engine processes audio, hence the short render before
    // checking its size.
    renderSamples(engine, 16);
    EXPECT_EQ(engine.noteStack->size(), 0);
    EXPECT_NE(engine.voice->env1.getState(), ExpADSR::release);

    // ...and releasing a key pressed before the change releases both envelopes.
    engine.noteOff(60);
    // With an empty stack, releasing any key releases both envelopes. In contrast, the earlier
    // Last sequence kept the top when an unheld key was released while other keys were still
    // stored.
    EXPECT_EQ(engine.voice->env1.getState(), ExpADSR::release);
    EXPECT_EQ(engine.voice->env2.getState(), ExpADSR::release);
}

TEST(NoteHandling, PriorityChangeIsTakenUpBeforeTheNextNoteEvent)
{
    // The audio thread empties the stack at its next note event even within one block.
    SynthEngine engine(44100.0f);
    engine.noteOn(1.0f, 60);
    renderSamples(engine, 300);
    setPriority(engine, SynthEngine::High);
    engine.noteOn(1.0f, 40); // counts as the first key: sounds and attacks
    EXPECT_EQ(engine.voice->note, 40.0f);
    EXPECT_EQ(engine.voice->env1.getState(), ExpADSR::attack);
    // Only the new key is stored; 60 was dropped when the priority changed.
    EXPECT_EQ(engine.noteStack->size(), 1);
}

TEST(NoteStack, PushAndRemove)
{
    NoteStack stack;
    // Removing from an empty stack reports noKey.
    EXPECT_EQ(stack.remove(5), NoteStack::noKey);
    EXPECT_EQ(stack.push(-1), NoteStack::noKey) << "negative keys are not stored";
    for (int note = 0; note < 128; ++note)
        EXPECT_EQ(stack.push(static_cast<std::int8_t>(note)), note);
    EXPECT_EQ(stack.size(), 128);
    // Pushing a key already held moves it to the top without adding a duplicate, so the size stays
    // 128.
    EXPECT_EQ(stack.push(0), 0) << "a held key moves to the top";
    EXPECT_EQ(stack.size(), 128);
    // remove returns the new top after the removal. Removing 0 leaves 127 on top, and removing a
    // key never held (-3) leaves both the top and the size unchanged.
    EXPECT_EQ(stack.remove(0), 127);
    EXPECT_EQ(stack.remove(-3), 127);
    EXPECT_EQ(stack.size(), 127);
}
