// The state a host stores for each built plug-in: the exact state of a fresh instance, a round trip
// into another instance, states written by versions before 1.5, and states that are damaged.

#include "BuiltPluginTest.h"
#include "PluginParameterTable.h"
#include "PluginStateChunk.h"

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
// Fixture run once per built plug-in; isVst3 picks which host-state layout the PluginStateChunk
// helpers read and write.
class PluginStateRoundTripTest : public BuiltPluginTest
{
protected:
    bool isVst3() const { return GetParam().isVst3; }

    std::string ownState(juce::AudioPluginInstance& instance)
    {
        std::string blob;
        // EXPECT rather than ASSERT: a layout mismatch is reported and the caller gets an empty
        // blob, so the test goes on and fails at its own comparison.
        EXPECT_TRUE(extractOwnState(isVst3(), saveState(instance), blob));
        return blob;
    }

    // Hands the plug-in exactly these bytes as its state, the way the host's saved state carries them.
    void restoreOwnState(juce::AudioPluginInstance& instance, const std::string& bytes)
    {
        // The instance's current saved state supplies the layout; only the blob inside it is
        // swapped for bytes.
        restoreState(instance, hostStateCarrying(isVst3(), saveState(instance), bytes));
    }

    static std::vector<float> hostValues(juce::AudioPluginInstance& instance)
    {
        std::vector<float> values;
        for (auto* parameter : ownParameters(instance))
            values.push_back(parameter->getValue());
        return values;
    }

    // Random values set from the host, the ends drawn often; the stepped parameter gets a step.
    static void setRandomValues(juce::AudioPluginInstance& instance, unsigned seed)
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        const auto own = ownParameters(instance);
        // Index i addresses both the instance's own parameters and parameterTable, so the two
        // lists are taken to share one order; the loop stops at the shorter one.
        for (size_t i = 0; i < own.size() && i < parameterTable.size(); ++i)
        {
            const float draw = unit(random);
            // A first draw under 0.1 gives 0 and one over 0.9 gives 1, so each end comes about one
            // time in ten; otherwise a second draw gives a value inside the range.
            float value = draw < 0.1f ? 0.0f : draw > 0.9f ? 1.0f : unit(random);
            if (parameterTable[i].stepped)
                value = value < 0.5f ? 0.0f : 1.0f;
            own[i]->setValueNotifyingHost(value);
        }
    }

    // The parameter values a state holds, as the host reads them.
    static std::vector<float> valuesIn(const std::string& blob)
    {
        std::vector<float> values;
        if (const auto element = stateElement(blob))
            for (const auto& row : parameterTable)
                values.push_back(static_cast<float>(element->getDoubleAttribute(row.id, -1.0)));
        return values;
    }

    static void setValue(juce::AudioPluginInstance& instance, const char* id, float value)
    {
        // parameterIndex gives the id's position in the instance's own parameter list.
        ownParameters(instance)[static_cast<size_t>(parameterIndex(id))]->setValueNotifyingHost(value);
    }
};

// Playing the same notes through two instances gives the same samples.
::testing::AssertionResult rendersTheSame(juce::AudioPluginInstance& a, juce::AudioPluginInstance& b)
{
    // Events sit at sample offsets up to 20000, all within the 32768 rendered samples, so both
    // note-offs and part of the release are heard; the pitch wheel goes above its 8192 centre and
    // controller 1 moves.
    juce::MidiBuffer events;
    events.addEvent(juce::MidiMessage::noteOn(1, 48, juce::uint8{110}), 0);
    events.addEvent(juce::MidiMessage::pitchWheel(1, 10000), 3000);
    events.addEvent(juce::MidiMessage::controllerEvent(1, 1, 100), 6000);
    events.addEvent(juce::MidiMessage::noteOn(1, 55, juce::uint8{60}), 9000);
    events.addEvent(juce::MidiMessage::noteOff(1, 48), 12000);
    events.addEvent(juce::MidiMessage::noteOff(1, 55), 20000);
    constexpr int length = 32768;
    const auto first = renderMidi(a, events, length);
    const auto second = renderMidi(b, events, length);
    // Only the first render is checked for finite samples; the second must match it bit for bit
    // below.
    if (!allFinite(first.audio))
        return ::testing::AssertionFailure() << "non-finite output";
    float peak = 0.0f;
    for (int channel = 0; channel < first.audio.getNumChannels(); ++channel)
    {
        peak = std::max(peak, first.audio.getMagnitude(channel, 0, length));
        // memcmp demands bit-identical samples, not closeness.
        if (std::memcmp(first.audio.getReadPointer(channel), second.audio.getReadPointer(channel),
                        sizeof(float) * static_cast<size_t>(length)) != 0)
            return ::testing::AssertionFailure() << "channel " << channel << " differs";
    }
    // Two silent renders would match trivially, so the first render must also reach a peak of
    // 0.01.
    if (peak < 0.01f)
        return ::testing::AssertionFailure() << "the patch is silent (peak " << peak << ")";
    return ::testing::AssertionSuccess() << "peak " << peak;
}

TEST_P(PluginStateRoundTripTest, FreshInstanceSavesTheExactFreshState)
{
    const auto text = freshStateText();
    // The expected text writes the values as the state does.
    ASSERT_NE(text.find(" lfo_rate=\"0.30000001192092895508\" "), std::string::npos);
    ASSERT_NE(text.find(" out_vol=\"0.91000002622604370117\" bendrange=\"1\" "), std::string::npos);
    ASSERT_NE(text.find(" transp=\"0.5\" "), std::string::npos);
    const auto expected = stateBlob(text);

    // The whole blob must match byte for byte, header, length field and closing zero included.
    EXPECT_EQ(ownState(plugin()), expected);

    if (!isVst3())
    {
        // What the VST2 plug-in hands over for a bank and for its one program.
        for (const bool isPreset : {false, true})
        {
            juce::MemoryBlock chunk;
            // Asks the VST2 plug-in directly for its chunk, bank first, then program; both must be
            // the bare blob.
            ASSERT_TRUE(juce::VSTPluginFormat::getChunkData(&plugin(), chunk, isPreset));
            EXPECT_EQ(std::string(static_cast<const char*>(chunk.getData()), chunk.getSize()), expected)
                << (isPreset ? "program" : "bank");
        }
    }
}

TEST_P(PluginStateRoundTripTest, StateRestoredIntoANewInstanceGivesTheSameValuesNameBytesAndSound)
{
    for (const unsigned seed : {11u, 29u})
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto first = load();
        ASSERT_NE(first.instance, nullptr);
        auto& a = *first.instance;

        // A preset name with characters the XML must escape, then values from the host; the patch
        // sounds (short attack, open enough filter) and its third source is the noise generator.
        const juce::String name = juce::String::fromUTF8("Bass & <Lead> \"1\" \xc3\xa9");
        // Restoring this blob sets the escaped preset name; the host's values are set afterwards,
        // so they win over anything the restore changed.
        restoreOwnState(a, stateBlob("<TARVIK pluginVersion=\"1.5.51\" presetName=\"Bass &amp; &lt;Lead&gt; "
                                     "&quot;1&quot; \xc3\xa9\"/>"));
        setRandomValues(a, seed);
        const std::pair<const char*, float> audible[] = {
            {"env1_atk", 0.05f}, {"env1_sus", 0.8f},     {"env1_dec", 0.6f},
            {"vcf_cf", 0.8f},    {"vcf_vco1", 0.9f},     {"vcf_sub", 0.8f},
            {"out_vol", 0.9f},   {"midiMod_dep1", 0.5f}, {"midiMod_dep2", 0.5f},
        };
        // These fixed values override the random ones, so whatever the seed, rendersTheSame finds
        // an audible patch.
        for (const auto& [id, value] : audible)
            setValue(a, id, value);

        const auto savedA = saveState(a);
        std::string blobA;
        ASSERT_TRUE(extractOwnState(isVst3(), savedA, blobA));
        const auto elementA = stateElement(blobA);
        ASSERT_NE(elementA, nullptr);
        EXPECT_EQ(elementA->getStringAttribute("presetName"), name);

        auto second = load();
        ASSERT_NE(second.instance, nullptr);
        auto& b = *second.instance;
        restoreState(b, savedA);

        // Restoring and saving again must give back the host state byte for byte, so nothing is
        // lost or reordered in the round trip.
        EXPECT_EQ(saveState(b), savedA);
        const auto blobB = ownState(b);
        EXPECT_EQ(blobB, blobA);

        // The host sees the values the plug-in holds, and the values it had set.
        const auto valuesA = hostValues(a);
        const auto valuesB = hostValues(b);
        ASSERT_EQ(valuesB.size(), static_cast<size_t>(numOwnParameters));
        ASSERT_EQ(valuesA.size(), valuesB.size());
        for (int i = 0; i < numOwnParameters; ++i)
        {
            const auto& row = parameterTable[static_cast<size_t>(i)];
            // Exact equality holds because 20 significant digits let the float be read back
            // unchanged from the attribute.
            EXPECT_EQ(valuesB[static_cast<size_t>(i)],
                      static_cast<float>(elementA->getDoubleAttribute(row.id, -1.0)))
                << row.id;
            // Against the first instance's values a tolerance of 1e-6 is allowed instead of exact
            // equality.
            EXPECT_NEAR(valuesB[static_cast<size_t>(i)], valuesA[static_cast<size_t>(i)], 1e-6) << row.id;
        }

        // Comes last because it plays both instances.
        EXPECT_TRUE(rendersTheSame(a, b));
    }
}

// One converted parameter: the id it is saved under now and the value it must read.
struct LegacyValue
{
    const char* id;
    float expected;
};

TEST_P(PluginStateRoundTripTest, StateOfAVersionBefore15RestoresConverted)
{
    // Old attribute names, a waveform stored the other way round, a sync switch that old states did
    // not have, and parameters that are missing: under an old name they read 0, under a current one
    // their default.
    const std::string oldAttributes =
        "presetName=\"Old\" vco1_moddepth=\"0.25\" vco1_modsource=\"1\" subosc_waveform=\"0.25\" "
        "delay_sync=\"0\" "
        "vco1_vol=\"0.75\" vco2_vol=\"0.25\" pitchbend_range=\"0.5\" transpose=\"0.75\" lfo_freq=\"0.625\" "
        "miditoparams_cc1=\"0.5\" miditoparams_target2=\"1\" portamento_time=\"0.125\" out_vol=\"0.5\" "
        "vcf_cf=\"0.375\" vco1_coarse=\"0.75\"";
    const LegacyValue expected[] = {
        {"vco1_modDep", 0.25f}, {"vco1_modSource", 1.0f}, {"subosc_waveform", 0.75f}, {"delay_sync", 1.0f},
        {"vcf_vco1", 0.75f},    {"vcf_vco2", 0.25f},      {"bendrange", 0.5f},        {"transp", 0.75f},
        {"lfo_rate", 0.625f},   {"cc1_menu", 0.5f},       {"midiMod_target2", 1.0f},  {"porta_time", 0.125f},
        {"out_vol", 0.5f},      {"vcf_cf", 0.375f},       {"vco1_coarse", 0.75f},     {"vcf_sub", 0.0f},
        {"vco2_modDep", 0.0f},  {"cmode_filtTrk", 0.0f},  {"midiMod_dep1", 0.0f},     {"vco2_coarse", 0.5f},
        {"env1_sus", 0.9f},     {"out_limiter", 1.0f},    {"rnd_onoff_delay", 1.0f},  {"delay_time", 0.3f},
    };

    // The same old attributes under no version, 1.4.9 and 1.10 must all convert to the same
    // values.
    for (const std::string version : {"", " pluginVersion=\"1.4.9\"", " pluginVersion=\"1.10\""})
    {
        SCOPED_TRACE("version attribute:" + version);
        // Random values first, so each expected value must come from the restore and not from what
        // the instance already held.
        setRandomValues(plugin(), 5);
        restoreOwnState(plugin(), stateBlob("<TARVIK" + version + " " + oldAttributes + "/>"));

        const auto element = stateElement(ownState(plugin()));
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->getStringAttribute("presetName"), "Old");
        const auto values = hostValues(plugin());
        ASSERT_EQ(values.size(), static_cast<size_t>(numOwnParameters));
        for (const auto& [id, value] : expected)
        {
            // Each value is checked twice: as the attribute the plug-in writes back, formatted
            // like stateValueText, and as the value the host reads.
            EXPECT_EQ(element->getStringAttribute(id), juce::String(stateValueText(value))) << id;
            EXPECT_EQ(values[static_cast<size_t>(parameterIndex(id))], value) << id;
        }
    }
}

struct BadState
{
    const char* what;
    std::string bytes;
};

// Overwrites bytes 4 to 7, the little-endian length field, and leaves the rest of the blob as it
// is.
std::string withLengthField(std::string blob, juce::uint32 length)
{
    for (size_t i = 0; i < 4; ++i)
        blob[4 + i] = static_cast<char>((length >> (8 * i)) & 0xff);
    return blob;
}

// levels opening tags and, when closed, as many closing tags after them, e.g. <a><a></a></a> for
// two levels.
std::string nested(const std::string& tag, int levels, bool closed)
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "<" + tag + ">";
    if (closed)
        for (int i = 0; i < levels; ++i)
            text += "</" + tag + ">";
    return text;
}

std::vector<BadState> badStates(const std::string& currentBlob)
{
    const auto fresh = stateBlob(freshStateText());
    const auto freshText = freshStateText();
    // The current state's own element with a deep tree below it: read or refused, it changes nothing.
    const auto currentText = currentBlob.substr(8, currentBlob.size() - 9);
    const auto ownWithTree =
        currentText.substr(0, currentText.size() - 2) + ">" + nested("a", 40000, true) + "</TARVIK>";
    // A valid element made longer than a megabyte by one more attribute.
    const auto oversized =
        freshText.substr(0, freshText.size() - 2) + " padding=\"" + std::string(1 << 20, 'x') + "\"/>";

    std::mt19937 random(3);
    std::string garbage(4096, '\0');
    for (auto& byte : garbage)
        byte = static_cast<char>(random() & 0xff);
    // 'x' is not the magic's first character, so the random bytes cannot pass for a blob.
    garbage[0] = 'x';

    std::string wrongMagic = fresh;
    // Changes one character of the magic and keeps the rest valid.
    wrongMagic[2] = '3';

    // A header without text is 8 bytes, one short of the 9 a blob needs; 0xfffffff0 read as a
    // signed 32-bit length is -16; "another tag" puts freshText after its first 7 characters,
    // "<TARVIK", behind "<TARVIKX".
    return {
        {"random bytes", garbage},
        {"nothing", ""},
        {"a header without text", withLengthField("VC2!....", 0)},
        {"a wrong magic", wrongMagic},
        {"a length of 0", withLengthField(fresh, 0)},
        {"a negative length", withLengthField(fresh, 0xfffffff0u)},
        {"a state cut in half", fresh.substr(0, fresh.size() / 2)},
        {"another tag", stateBlob("<TARVIKX" + freshText.substr(7))},
        {"text that is no XML", stateBlob("TARVIK pluginVersion=1.5.51")},
        {"40000 nested elements", stateBlob(nested("nest", 40000, true))},
        {"40000 unclosed elements", stateBlob(nested("nest", 40000, false))},
        {"the current state over 40000 nested elements", stateBlob(ownWithTree)},
        {"a state over a megabyte", stateBlob(oversized)},
    };
}

TEST_P(PluginStateRoundTripTest, DamagedStatesRestoreWithoutHarmAndChangeNothing)
{
    // Starts from a known name and random values, so any change a bad state made would show in the
    // saved state.
    restoreOwnState(plugin(), stateBlob("<TARVIK pluginVersion=\"1.5.51\" presetName=\"Keep\"/>"));
    setRandomValues(plugin(), 17);
    const auto before = saveState(plugin());
    std::string blobBefore;
    ASSERT_TRUE(extractOwnState(isVst3(), before, blobBefore));
    // Reference values as the host would read them from the state, compared after each damaged
    // restore.
    const auto valuesBefore = valuesIn(blobBefore);

    for (const auto& bad : badStates(blobBefore))
    {
        SCOPED_TRACE(bad.what);
        // Each bad state travels in the layout of the good saved state, so only the blob is
        // damaged.
        restoreState(plugin(), hostStateCarrying(isVst3(), before, bad.bytes));
        // The saved host state must stay byte-identical, so neither values, nor name, nor layout
        // changed.
        EXPECT_EQ(saveState(plugin()), before);
        EXPECT_EQ(hostValues(plugin()), valuesBefore);
    }

    // The instance still plays and still takes a good state.
    juce::MidiBuffer events;
    events.addEvent(juce::MidiMessage::noteOn(1, 60, juce::uint8{100}), 0);
    // After all the bad restores the instance must still render finite samples and then accept a
    // good state.
    EXPECT_TRUE(allFinite(renderMidi(plugin(), events, 4096).audio));
    restoreOwnState(plugin(), stateBlob(freshStateText()));
    EXPECT_EQ(ownState(plugin()), stateBlob(freshStateText()));
}

// One instance of each test per entry of builtPlugins, named by builtPluginName.
INSTANTIATE_TEST_SUITE_P(BuiltPlugins, PluginStateRoundTripTest, ::testing::ValuesIn(builtPlugins()),
                         builtPluginName);
} // namespace
