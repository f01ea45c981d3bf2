// A NaN that a host sends for a parameter is no value: the parameter keeps its value and nothing in
// the sound moves, not even through a handler run with the old value (note priority would empty the
// held-note stack, the sub-oscillator waveform restart its phase).

#include "BuiltPluginTest.h"
#include "PluginParameterTable.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;

class PluginHostNaNTest : public BuiltPluginTest
{
};

// A sound in which every such handler run would be heard: the delay on and fed, the sub-oscillator
// in the mix, an intermediate value in each wider range.
void setUpSound(juce::AudioPluginInstance& plugin)
{
    setParameter(plugin, "delay_onoff", 1.0f);
    setParameter(plugin, "delay_time", 0.1f);
    setParameter(plugin, "delay_fb", 0.7f);
    setParameter(plugin, "delay_mix", 0.6f);
    setParameter(plugin, "vcf_sub", 0.2f);
    setParameter(plugin, "subosc_waveform", 0.0f);
    setParameter(plugin, "vcf_cf", 0.6f);
    setParameter(plugin, "bendrange", 0.3f);
    setParameter(plugin, "midiMod_target1", 0.35f);
    setParameter(plugin, "cc1_menu", 0.5f);
}

// True when both buffers hold the same bits in every sample.
bool sameBits(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        if (std::memcmp(a.getReadPointer(channel), b.getReadPointer(channel),
                        sizeof(float) * static_cast<size_t>(a.getNumSamples())) != 0)
            return false;
    return true;
}

float peakOf(const juce::AudioBuffer<float>& audio)
{
    float peak = 0.0f;
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        peak = std::max(peak, audio.getMagnitude(channel, 0, audio.getNumSamples()));
    return peak;
}
} // namespace

// Two instances play the same notes; one gets a NaN for every parameter while a note is held and
// the delay sounds. Both go on giving the same samples, through the release and the delay's tail,
// and save the same state.
TEST_P(PluginHostNaNTest, NaNChangesNothingWhileANoteIsHeldAndTheDelaySounds)
{
    auto reference = load();
    ASSERT_NE(reference.instance, nullptr);
    setUpSound(plugin());
    setUpSound(*reference.instance);

    OfflineRenderer subjectRenderer(plugin(), sampleRate, blockSize);
    OfflineRenderer referenceRenderer(*reference.instance, sampleRate, blockSize);

    juce::MidiBuffer notes;
    notes.addEvent(juce::MidiMessage::noteOn(1, 48, juce::uint8{100}), 0);
    notes.addEvent(juce::MidiMessage::noteOn(1, 55, juce::uint8{90}), 2048);
    const int heldLength = 16 * blockSize;
    const auto heldSubject = subjectRenderer.render(notes, heldLength);
    const auto heldReference = referenceRenderer.render(notes, heldLength);
    ASSERT_TRUE(sameBits(heldSubject.audio, heldReference.audio));
    ASSERT_GT(peakOf(heldSubject.audio), 0.05f);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (auto* parameter : ownParameters(plugin()))
        parameter->setValueNotifyingHost(nan);

    // Still held: the NaNs reach a VST3 plug-in with this block too.
    const auto stillHeldSubject = subjectRenderer.render({}, 8 * blockSize);
    const auto stillHeldReference = referenceRenderer.render({}, 8 * blockSize);
    EXPECT_TRUE(sameBits(stillHeldSubject.audio, stillHeldReference.audio));
    EXPECT_GT(peakOf(stillHeldReference.audio), 0.05f);

    // Releasing the keys in turn: the lower key sounds again, then both release into the delay.
    juce::MidiBuffer releases;
    releases.addEvent(juce::MidiMessage::noteOff(1, 55), 0);
    releases.addEvent(juce::MidiMessage::noteOff(1, 48), 4 * blockSize);
    const int releaseLength = 40 * blockSize;
    const auto releasedSubject = subjectRenderer.render(releases, releaseLength);
    const auto releasedReference = referenceRenderer.render(releases, releaseLength);
    EXPECT_TRUE(allFinite(releasedSubject.audio));
    EXPECT_TRUE(sameBits(releasedSubject.audio, releasedReference.audio));
    EXPECT_GT(releasedReference.audio.getMagnitude(0, releaseLength - 4 * blockSize, 4 * blockSize), 0.0f);
    EXPECT_LT(releasedReference.audio.getMagnitude(0, releaseLength - 4 * blockSize, 4 * blockSize),
              peakOf(stillHeldReference.audio));

    EXPECT_EQ(saveState(plugin()), saveState(*reference.instance));
}

INSTANTIATE_TEST_SUITE_P(BuiltPlugins, PluginHostNaNTest, ::testing::ValuesIn(builtPlugins()),
                         builtPluginName);
