/*
 * Checks how the processor saves and restores its sound and preset name. This covers the byte
 * layout of a saved state, the XML element inside it, round trips, the rules for missing, odd or
 * non-finite values, rejected input, conversion of older key sets, and restoring on a non-message
 * thread. blobAround builds a state blob by hand so tests can feed arbitrary text, and stateBytes
 * reads a saved state back as a byte-exact string. parameterValues snapshots all 68 parameters by
 * index so whole sounds can be compared. setDistinctState fills a processor with values that
 * neither defaults nor clamping produce, so a restore that changed nothing can be told apart from
 * one that reset values.
 */
#include "core/TarvikAudioProcessor.h"
#include "core/StateXml.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Must equal paramIds.size(), which the first test checks; the loops here index parameters 0 to
// 67.
constexpr int numParameters = 68;

// The state of a fresh instance: version, preset name and every default, normalised, in index order.
const std::string freshStateText =
    "<TARVIK pluginVersion=\"1.5.51\" presetName=\"Preset\" "
    "vco1_coarse=\"0.5\" vco1_fine=\"0.5\" vco1_modDep=\"0.5\" vco1_pw=\"0.5\" "
    "vco1_modSource=\"0\" vco2_coarse=\"0.5\" vco2_fine=\"0.5\" vco2_modDep=\"0.5\" "
    "vco2_pw=\"0.5\" vco2_modSource=\"0\" osc_sync=\"0\" subosc_waveform=\"1\" "
    "vcf_cf=\"1\" vcf_reso=\"0\" vcf_mod=\"0.5\" vcf_lphp=\"0\" "
    "vcf_modSource=\"0\" vcf_bpSwitch=\"0\" vcf_vco1=\"1\" vcf_vco2=\"0.5\" "
    "vcf_sub=\"0.5\" env1_atk=\"0\" env1_dec=\"0.5\" env1_sus=\"0.89999997615814208984\" "
    "env1_velo=\"0\" env2_atk=\"0\" env2_dec=\"0.5\" env2_sus=\"0.89999997615814208984\" "
    "env2_velo=\"0\" lfo_rate=\"0.30000001192092895508\" lfo_phase=\"0\" "
    "delay_time=\"0.30000001192092895508\" "
    "delay_mod=\"0\" delay_fb=\"0.5\" delay_hp=\"0\" delay_lp=\"1\" "
    "delay_mix=\"0.5\" delay_sync=\"0\" delay_onoff=\"0\" delay_modSource=\"0\" "
    "out_pan=\"0.5\" out_vol=\"0.91000002622604370117\" bendrange=\"1\" notepriority=\"0\" "
    "cmode_reTrig=\"0\" cmode_filtTrk=\"1\" cmode_lfoReset=\"0\" midiMod_source1=\"0\" "
    "midiMod_source2=\"0\" midiMod_target1=\"0\" midiMod_target2=\"0\" cc1_menu=\"0\" "
    "cc2_menu=\"0\" midiMod_dep1=\"0.5\" midiMod_dep2=\"0.5\" transp=\"0.5\" "
    "porta_onoff=\"0\" porta_time=\"0\" delay_pan=\"0.5\" out_drive=\"0\" "
    "out_limiter=\"1\" rnd_onoff_vco1=\"1\" rnd_onoff_vco2=\"1\" rnd_onoff_vcf=\"1\" "
    "rnd_onoff_env1=\"1\" rnd_onoff_env2=\"1\" rnd_onoff_lfo=\"1\" rnd_onoff_delay=\"1\"/>";

// Lays out a blob: the four magic characters, the text length as a 32-bit value with the least
// significant byte first, the text, and a terminating NUL that the length does not count. For 300
// bytes of text, the length bytes are 0x2c, 0x01, 0x00, 0x00.
std::vector<char> blobAround(const std::string& text)
{
    std::vector<char> blob{'V', 'C', '2', '!'};
    const auto length = static_cast<std::uint32_t>(text.size());
    for (int shift = 0; shift < 32; shift += 8)
        blob.push_back(static_cast<char>((length >> shift) & 0xff));
    blob.insert(blob.end(), text.begin(), text.end());
    blob.push_back('\0');
    return blob;
}

std::string stateBytes(TarvikAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation(block);
    // The copy is taken by size, not up to a NUL, so the header and the trailing terminator take
    // part in comparisons.
    return std::string(static_cast<const char*>(block.getData()), block.getSize());
}

std::vector<float> parameterValues(const TarvikAudioProcessor& processor)
{
    std::vector<float> values;
    for (int index = 0; index < numParameters; ++index)
        values.push_back(processor.getParameterByIndex(index));
    return values;
}

void restore(TarvikAudioProcessor& processor, const std::string& text)
{
    const auto blob = blobAround(text);
    processor.setStateInformation(blob.data(), static_cast<int>(blob.size()));
}

// Puts a recognisable, non-default sound and name into a processor.
void setDistinctState(TarvikAudioProcessor& processor)
{
    // index % 7 / 7 + 0.05 runs from 0.05 to about 0.907, so no value is 0, 0.5 or 1, which are
    // the results of missing, clamped or default reads in these tests.
    for (int index = 0; index < numParameters; ++index)
        processor.setParameterByIndex(index, static_cast<float>(index % 7) / 7.0f + 0.05f);
    processor.setPresetName("Before");
}

} // namespace

TEST(ProcessorState, FreshInstanceGivesTheExactStateBytes)
{
    TarvikAudioProcessor processor;
    ASSERT_EQ(processor.paramIds.size(), numParameters);

    const auto bytes = stateBytes(processor);
    const auto blob = blobAround(freshStateText);
    // The whole blob must match byte for byte, header and NUL included.
    EXPECT_EQ(bytes, std::string(blob.begin(), blob.end()));

    // The same element is what a preset file holds.
    EXPECT_EQ(StateXml::toSingleLineText(processor.createStateXml()), juce::String(freshStateText));
}

TEST(ProcessorState, FillingAnElementReplacesItsAttributesInPlace)
{
    TarvikAudioProcessor processor;
    juce::XmlElement xml("TARVIK");
    xml.setAttribute("out_vol", "stale");
    xml.setAttribute("foreign", "kept");
    // Attributes already present are overwritten where they stand and foreign ones are kept.
    // Version, name and the remaining parameters are appended: 2 existing attributes plus version
    // and name plus 67 parameters gives 71.
    processor.fillStateXml(xml);

    EXPECT_EQ(xml.getAttributeName(0), "out_vol");
    EXPECT_EQ(xml.getStringAttribute("out_vol"), "0.91000002622604370117");
    EXPECT_EQ(xml.getAttributeName(1), "foreign");
    EXPECT_EQ(xml.getAttributeName(2), "pluginVersion");
    EXPECT_EQ(xml.getNumAttributes(), 2 + 2 + numParameters - 1);
}

TEST(ProcessorState, RandomStatesRoundTripByteForByte)
{
    // A fixed seed makes every run test the same states.
    std::mt19937 generator(20240607);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);

    for (int round = 0; round < 5; ++round)
    {
        TarvikAudioProcessor source;
        for (int index = 0; index < numParameters; ++index)
            source.setParameterByIndex(index, round == 0 ? static_cast<float>(index & 1) : unit(generator));
        // Quotes, ampersand, angle brackets, multi-byte UTF-8, a tab and a newline must all
        // survive escaping in the XML text.
        source.setPresetName(juce::String::fromUTF8("Bass \"1\" & <2> \xc3\xa9\xe2\x98\xba\ttab\nline"));

        const auto saved = stateBytes(source);
        TarvikAudioProcessor target;
        target.setStateInformation(saved.data(), static_cast<int>(saved.size()));

        EXPECT_EQ(parameterValues(target), parameterValues(source));
        EXPECT_EQ(target.getPresetName(), source.getPresetName());
        // Both the getter and the shared presetName value must carry the restored name.
        EXPECT_EQ(target.presetName.toString(), source.getPresetName());
        // Saving the restored processor gives the same bytes, so reading and writing invert each
        // other exactly for these values.
        EXPECT_EQ(stateBytes(target), saved);
    }
}

TEST(ProcessorState, RestoreRulesForVersionNameAndValues)
{
    TarvikAudioProcessor processor;
    const float outVolDefault = processor.getDefaultByIndex(41);

    // A current state without out_vol sets it to 0, not to its default.
    std::string withoutOutVol = freshStateText;
    withoutOutVol.erase(withoutOutVol.find(" out_vol="), std::strlen(" out_vol=\"0.91000002622604370117\""));
    setDistinctState(processor);
    restore(processor, withoutOutVol);
    // Index 41 is out_vol. Its default is non-zero, so a result of 0 shows that the missing
    // attribute was read as 0.
    EXPECT_EQ(processor.getParameterByIndex(41), 0.0f);
    EXPECT_NE(outVolDefault, 0.0f);
    // vco1_coarse, present with 0.5, replaces the distinct value 0.05.
    EXPECT_EQ(processor.getParameterByIndex(0), 0.5f);
    EXPECT_EQ(processor.getPresetName(), "Preset");

    // Text that is no number, non-finite text and values outside 0..1: read as the framework
    // reads numbers, then brought into 0..1, so only NaN and non-numbers give 0.
    restore(processor,
            "<TARVIK pluginVersion=\"1.5.51\" presetName=\"odd\" vco1_coarse=\"nan\" vco1_fine=\"inf\" "
            "vco1_modDep=\"-inf\" vco1_pw=\"1e400\" vco2_coarse=\"2\" vco2_fine=\"-1\" "
            "vco2_modDep=\"loud\" vco2_pw=\" 0.25dB\" vcf_modSource=\"0.7\" bendrange=\"0.5\"/>");
    EXPECT_EQ(processor.getPresetName(), "odd");
    const struct
    {
        int index;
        float value;
    } expected[] = {{0, 0.0f}, {1, 1.0f},  {2, 0.0f},  {3, 1.0f},  {5, 1.0f},  {6, 0.0f},
                    {7, 0.0f}, {8, 0.25f}, {16, 1.0f}, {42, 0.5f}, {41, 0.0f}, {67, 0.0f}};
    for (const auto& e : expected)
        EXPECT_EQ(processor.getParameterByIndex(e.index), e.value) << "index " << e.index;

    // A state without presetName empties the name.
    restore(processor, "<TARVIK pluginVersion=\"1.5.51\"/>");
    EXPECT_EQ(processor.getPresetName(), "");
    EXPECT_EQ(processor.presetName.toString(), "");

    // The tag is compared without regard to letter case.
    restore(processor, "<tarvik pluginVersion=\"1.5.51\" presetName=\"lower\" out_vol=\"0.25\"/>");
    EXPECT_EQ(processor.getPresetName(), "lower");
    EXPECT_EQ(processor.getParameterByIndex(41), 0.25f);

    // applyStateXml with no element does nothing.
    processor.applyStateXml(nullptr);
    EXPECT_EQ(processor.getPresetName(), "lower");
}

TEST(ProcessorState, RejectedStatesChangeNothing)
{
    TarvikAudioProcessor processor;
    setDistinctState(processor);
    const auto before = parameterValues(processor);

    const std::string valid = "<TARVIK pluginVersion=\"1.5.51\" presetName=\"After\"/>";
    auto wrongMagic = blobAround(valid);
    // Only the first magic character differs, in letter case.
    wrongMagic[0] = 'v';
    auto zeroLength = blobAround(valid);
    std::fill(zeroLength.begin() + 4, zeroLength.begin() + 8, '\0');
    auto negativeLength = blobAround(valid);
    // All four length bytes at 0xff; the test treats this as a negative length.
    std::fill(negativeLength.begin() + 4, negativeLength.begin() + 8, '\xff');
    const auto header = blobAround(valid);

    // Each blob is refused as a whole: header only, bad magic, zero or negative length, text that
    // is not XML, an unclosed start tag, a root tag that only shares a prefix with TARVIK or
    // differs outright, and a name with an invalid UTF-8 byte.
    const std::vector<std::pair<const char*, std::vector<char>>> rejected = {
        {"eight bytes", std::vector<char>(header.begin(), header.begin() + 8)},
        {"wrong magic", wrongMagic},
        {"length 0", zeroLength},
        {"negative length", negativeLength},
        {"not XML", blobAround("TARVIK pluginVersion=1.5.51")},
        {"start tag cut short", blobAround("<TARVIK pluginVersion=\"1.5.51\" presetName=\"After\"")},
        {"longer tag", blobAround("<TARVIKS pluginVersion=\"1.5.51\" presetName=\"After\"/>")},
        {"shorter tag", blobAround("<TARVI pluginVersion=\"1.5.51\" presetName=\"After\"/>")},
        {"other tag", blobAround("<PRESET pluginVersion=\"1.5.51\" presetName=\"After\"/>")},
        {"invalid UTF-8", blobAround("<TARVIK pluginVersion=\"1.5.51\" presetName=\"\xc3\"/>")},
    };

    for (const auto& [what, blob] : rejected)
    {
        processor.setStateInformation(blob.data(), static_cast<int>(blob.size()));
        EXPECT_EQ(parameterValues(processor), before) << what;
        EXPECT_EQ(processor.getPresetName(), "Before") << what;
    }

    // A null pointer with size 0 is ignored as well.
    processor.setStateInformation(nullptr, 0);
    EXPECT_EQ(processor.getPresetName(), "Before");

    juce::XmlElement other("PRESET");
    other.setAttribute("presetName", "After");
    // applyStateXml checks the tag itself: a PRESET element is refused even though it carries a
    // presetName.
    processor.applyStateXml(&other);
    EXPECT_EQ(processor.getPresetName(), "Before");
    EXPECT_EQ(parameterValues(processor), before);
}

// The framework's reader recurses per level: a small, deeply nested state used to overflow the
// stack. Only the root's attributes matter, and they are applied.
TEST(ProcessorState, DeeplyNestedStateIsHarmless)
{
    TarvikAudioProcessor processor;
    std::string nested = "<TARVIK pluginVersion=\"1.5.51\" presetName=\"nested\" out_vol=\"0.75\">";
    for (int level = 0; level < 40000; ++level)
        nested += "<a>";
    // The 40000 unclosed child elements do not keep the root's name and volume from being applied.
    restore(processor, nested);
    EXPECT_EQ(processor.getPresetName(), "nested");
    EXPECT_EQ(processor.getParameterByIndex(41), 0.75f);

    std::string nestedOnly;
    for (int level = 0; level < 40000; ++level)
        nestedOnly += "<TARVIK>";
    setDistinctState(processor);
    restore(processor, nestedOnly);
    // The root carries no presetName, so the name is emptied as for any current state without one.
    EXPECT_EQ(processor.getPresetName(), "");
}

TEST(ProcessorState, StatesBeforeVersionOnePointFiveAreConverted)
{
    // Every old key with its own value, a delay_sync of 0 (ignored) and one parameter under its
    // current ID; every other parameter is missing.
    const std::string fullOldState =
        "presetName=\"Old\" vco1_moddepth=\"0.11\" vco1_modsource=\"1\" vco2_moddepth=\"0.12\" "
        "vco2_modsource=\"1\" vco_sync=\"1\" subosc_waveform=\"0\" vcf_moddepth=\"0.14\" vcf_bp=\"1\" "
        "vco1_vol=\"0.18\" vco2_vol=\"0.19\" subosc_vol=\"0.2\" lfo_freq=\"0.29\" lfo_phase=\"0.3\" "
        "delay_moddepth=\"0.32\" delay_sync=\"0\" delay_modsource=\"1\" pitchbend_range=\"0.5\" "
        "controlmode_retrigger=\"1\" controlmode_filtertrack=\"0\" controlmode_lforeset=\"1\" "
        "miditoparams_source1=\"0.2\" miditoparams_source2=\"0.4\" miditoparams_target1=\"0.5\" "
        "miditoparams_target2=\"1\" miditoparams_cc1=\"1\" miditoparams_cc2=\"0.5\" "
        "miditoparams_depth1=\"0.53\" miditoparams_depth2=\"0.54\" transpose=\"0.75\" "
        "portamento_onoff=\"1\" portamento_time=\"0.57\" vcf_cf=\"0.7\" vco1_modDep=\"0.99\"";

    const struct
    {
        const char* versionAttribute;
        std::vector<std::pair<int, float>> expected;
    } cases[] = {
        {"", {{0, 0.5f},   {1, 0.5f},   {2, 0.11f},  {3, 0.5f},   {4, 1.0f},   {7, 0.12f}, {9, 1.0f},
              {10, 1.0f},  {11, 1.0f},  {12, 0.7f},  {13, 0.0f},  {14, 0.14f}, {17, 1.0f}, {18, 0.18f},
              {19, 0.19f}, {20, 0.2f},  {23, 0.9f},  {29, 0.29f}, {30, 0.3f},  {31, 0.3f}, {32, 0.32f},
              {37, 1.0f},  {39, 1.0f},  {41, 0.91f}, {42, 0.5f},  {44, 1.0f},  {45, 0.0f}, {46, 1.0f},
              {47, 0.2f},  {48, 0.4f},  {49, 0.5f},  {50, 1.0f},  {51, 1.0f},  {52, 0.5f}, {53, 0.53f},
              {54, 0.54f}, {55, 0.75f}, {56, 1.0f},  {57, 0.57f}, {58, 0.5f},  {60, 1.0f}, {67, 1.0f}}},
        {"pluginVersion=\"1.4.9\"", {{2, 0.11f}, {11, 1.0f}, {37, 1.0f}, {42, 0.5f}, {0, 0.5f}}},
        {"pluginVersion=\"1.10\"", {{2, 0.11f}, {37, 1.0f}}},
        {"pluginVersion=\"beta\"", {{2, 0.11f}, {37, 1.0f}}},
        {"pluginVersion=\"-inf\"", {{2, 0.11f}, {37, 1.0f}}},
        // From 1.5 on the current IDs are read and a missing attribute gives 0.
        {"pluginVersion=\"1.5\"", {{2, 0.99f}, {11, 0.0f}, {12, 0.7f}, {37, 0.0f}, {42, 0.0f}, {0, 0.0f}}},
        {"pluginVersion=\"2.0\"", {{2, 0.99f}, {37, 0.0f}, {0, 0.0f}}},
        // NaN is not below 1.5, and neither is infinity.
        {"pluginVersion=\"nan\"", {{2, 0.99f}, {37, 0.0f}, {0, 0.0f}}},
        {"pluginVersion=\"inf\"", {{2, 0.99f}, {37, 0.0f}, {0, 0.0f}}},
        {"pluginVersion=\"1e400\"", {{2, 0.99f}, {37, 0.0f}, {0, 0.0f}}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.versionAttribute);
        TarvikAudioProcessor processor;
        setDistinctState(processor);
        // Each case starts from distinct values, so every expected value must come from the
        // restore.
        restore(processor, std::string("<TARVIK ") + c.versionAttribute + " " + fullOldState + "/>");
        EXPECT_EQ(processor.getPresetName(), "Old");
        for (const auto& [index, value] : c.expected)
            EXPECT_EQ(processor.getParameterByIndex(index), value) << "index " << index;
    }

    // subosc_waveform is inverted and missing keys take 0 (its inversion 1).
    TarvikAudioProcessor processor;
    restore(processor, "<TARVIK subosc_waveform=\"1\"/>");
    EXPECT_EQ(processor.getParameterByIndex(11), 0.0f);
    // Non-finite old values: 1 - NaN is NaN and reads as 0, 1 - inf is minus infinity.
    const struct
    {
        const char* text;
        float inverted;
        float plain;
    } nonFinite[] = {{"nan", 0.0f, 0.0f}, {"inf", 0.0f, 1.0f}, {"-inf", 1.0f, 0.0f}};
    for (const auto& c : nonFinite)
    {
        restore(processor,
                std::string("<TARVIK subosc_waveform=\"") + c.text + "\" lfo_freq=\"" + c.text + "\"/>");
        EXPECT_EQ(processor.getParameterByIndex(11), c.inverted) << c.text;
        EXPECT_EQ(processor.getParameterByIndex(29), c.plain) << c.text;
    }
    // In an empty old state, the missing old keys read as 0 at 2 and 42, subosc_waveform inverts 0
    // to 1, delay_sync is still set to 1, out_vol has no old key and takes its default, and the
    // name is emptied.
    restore(processor, "<TARVIK/>");
    EXPECT_EQ(processor.getParameterByIndex(11), 1.0f);
    EXPECT_EQ(processor.getParameterByIndex(2), 0.0f);
    EXPECT_EQ(processor.getParameterByIndex(42), 0.0f);
    EXPECT_EQ(processor.getParameterByIndex(37), 1.0f);
    EXPECT_EQ(processor.getParameterByIndex(41), processor.getDefaultByIndex(41));
    EXPECT_EQ(processor.getPresetName(), "");
}

// A host may restore state on its own thread while the editor's label reads the shared name.
TEST(ProcessorState, RestoreOnAnotherThreadKeepsTheNameForTheStateAndDefersTheLabel)
{
    juce::ScopedJuceInitialiser_GUI messageThread;
    TarvikAudioProcessor processor;
    juce::Value label;
    // The label shares the processor's presetName value, as an editor label bound to it would.
    label.referTo(processor.presetName);

    TarvikAudioProcessor source;
    source.setPresetName("Host thread");
    source.setParameterByIndex(41, 0.25f);
    const auto saved = stateBytes(source);

    // The restore runs off the message thread.
    std::thread host([&] { processor.setStateInformation(saved.data(), static_cast<int>(saved.size())); });
    host.join();

    // Right after join, a fresh save already carries the new name and volume.
    EXPECT_EQ(stateBytes(processor), saved);
    // The label still shows the default name, because its update waits for the message thread.
    EXPECT_EQ(label.toString(), "Preset");

    // The stop is queued after the restore has finished, so the dispatch loop handles any update
    // the restore queued before stopping.
    juce::MessageManager::callAsync([] { juce::MessageManager::getInstance()->stopDispatchLoop(); });
    juce::MessageManager::getInstance()->runDispatchLoop();
    EXPECT_EQ(label.toString(), "Host thread");
}
