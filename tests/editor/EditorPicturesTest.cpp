// The whole editor as it draws itself, compared pixel for pixel with its reference pictures: the
// default sound at three window sizes, and a sound where every control shows another value.

#include "EditorTestHelpers.h"
#include "ReferencePictures.h"
#include "SectionPanelTestHelpers.h"

#include <map>
#include <ostream>
#include <utility>

using namespace editortest;

namespace
{
// The selector rows light their button from a timer, starting from none lit: true once every row
// lights exactly one.
bool everySelectorRowLit(juce::Component& editor)
{
    std::map<std::pair<juce::Component*, int>, int> litPerRow;
    for (auto* button :
         findAll<juce::Button>(editor, [](juce::Button& b) { return b.getRadioGroupId() != 0; }))
        litPerRow[{button->getParentComponent(), button->getRadioGroupId()}] +=
            button->getToggleState() ? 1 : 0;
    for (const auto& [row, lit] : litPerRow)
        if (lit != 1)
            return false;
    return !litPerRow.empty();
}

// The read-outs follow their knobs through asynchronous updates: true once none is pending.
bool noReadOutUpdatePending(juce::Component& editor)
{
    const auto pending = findAll<juce::Component>(editor,
                                                  [](juce::Component& c)
                                                  {
                                                      auto* updater = dynamic_cast<juce::AsyncUpdater*>(&c);
                                                      return updater != nullptr && updater->isUpdatePending();
                                                  });
    return pending.empty();
}

// The editor's picture once its timers and updates have shown the sound. The editor is on no
// screen, so nothing has painted it before: the knob look-and-feels, which keep the geometry of
// the last knob they drew, start from none.
juce::Image settledPicture(juce::Component& editor)
{
    // The open editor's default look-and-feel resolves every typeface name; a face that another
    // test of this program had resolved while no editor was open would show in another font.
    juce::Typeface::clearTypefaceCache();

    EXPECT_TRUE(runMessageLoopUntil(
        [&] { return everySelectorRowLit(editor) && noReadOutUpdatePending(editor); }, 10000))
        << "the selector rows or read-outs did not settle";
    return editor.createComponentSnapshot(editor.getLocalBounds());
}

struct EditorSize
{
    const char* name;
    int width;
    int height;
};

void PrintTo(const EditorSize& size, std::ostream* stream)
{
    *stream << size.name;
}

class EditorPictureTest : public EditorFixture, public ::testing::WithParamInterface<EditorSize>
{
};

// A value for every parameter, each away from its default: every knob turned, every switch
// flipped, every selector on another choice, the delay in sync mode and both MIDI-to-parameter
// slots set (in the parameters' own ranges).
const std::pair<const char*, float> changedSound[] = {
    {"vco1_coarse", 0.71f},    {"vco1_fine", 0.62f},      {"vco1_modDep", 0.83f},
    {"vco1_pw", 0.24f},        {"vco1_modSource", 1.0f},  {"vco2_coarse", 0.29f},
    {"vco2_fine", 0.38f},      {"vco2_modDep", 0.17f},    {"vco2_pw", 0.76f},
    {"vco2_modSource", 1.0f},  {"osc_sync", 1.0f},        {"subosc_waveform", 0.0f},
    {"vcf_cf", 0.44f},         {"vcf_reso", 0.66f},       {"vcf_mod", 0.21f},
    {"vcf_lphp", 0.47f},       {"vcf_modSource", 1.0f},   {"vcf_bpSwitch", 1.0f},
    {"vcf_vco1", 0.58f},       {"vcf_vco2", 0.93f},       {"vcf_sub", 0.12f},
    {"env1_atk", 0.35f},       {"env1_dec", 0.81f},       {"env1_sus", 0.4f},
    {"env1_velo", 1.0f},       {"env2_atk", 0.64f},       {"env2_dec", 0.22f},
    {"env2_sus", 0.55f},       {"env2_velo", 1.0f},       {"lfo_rate", 0.68f},
    {"lfo_phase", 0.5f},       {"delay_time", 0.62f},     {"delay_mod", 0.37f},
    {"delay_fb", 0.79f},       {"delay_hp", 0.26f},       {"delay_lp", 0.53f},
    {"delay_mix", 0.31f},      {"delay_sync", 1.0f},      {"delay_onoff", 1.0f},
    {"delay_modSource", 1.0f}, {"out_pan", 0.8f},         {"out_vol", 0.6f},
    {"bendrange", 5.0f},       {"notepriority", 2.0f},    {"cmode_reTrig", 1.0f},
    {"cmode_filtTrk", 0.0f},   {"cmode_lfoReset", 1.0f},  {"midiMod_source1", 2.0f},
    {"midiMod_source2", 4.0f}, {"midiMod_target1", 3.0f}, {"midiMod_target2", 6.0f},
    {"cc1_menu", 7.0f},        {"cc2_menu", 74.0f},       {"midiMod_dep1", 0.85f},
    {"midiMod_dep2", 0.2f},    {"transp", 4.0f},          {"porta_onoff", 1.0f},
    {"porta_time", 0.45f},     {"delay_pan", 0.25f},      {"out_drive", 0.57f},
    {"out_limiter", 0.0f},     {"rnd_onoff_vco1", 0.0f},  {"rnd_onoff_vco2", 0.0f},
    {"rnd_onoff_vcf", 0.0f},   {"rnd_onoff_env1", 0.0f},  {"rnd_onoff_env2", 0.0f},
    {"rnd_onoff_lfo", 0.0f},   {"rnd_onoff_delay", 0.0f},
};
} // namespace

TEST_P(EditorPictureTest, DefaultSoundLooksAsItsReference)
{
    const auto& size = GetParam();
    auto& window = openEditor();
    window.setSize(size.width, size.height);
    const auto picture = settledPicture(window);
    EXPECT_TRUE(matchesReferencePicture(picture, size.name, componentRegions(window)));
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, EditorPictureTest,
                         ::testing::Values(EditorSize{"editor-810x630", 810, 630},
                                           EditorSize{"editor-405x315", 405, 315},
                                           EditorSize{"editor-1620x1260", 1620, 1260}),
                         [](const ::testing::TestParamInfo<EditorSize>& size)
                         { return std::string(size.param.name).substr(7); });

using EditorPictureOfASoundTest = EditorFixture;

// The sound is set through the processor's parameters before the editor opens.
TEST_F(EditorPictureOfASoundTest, EveryControlMovedLooksAsItsReference)
{
    auto& sound = makeProcessor();
    std::map<juce::String, float> values(std::begin(changedSound), std::end(changedSound));
    for (auto* p : sound.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(p);
        ASSERT_NE(ranged, nullptr);
        SCOPED_TRACE(ranged->paramID);
        ASSERT_EQ(values.count(ranged->paramID), 1u) << "no value chosen";
        setFromHost(sound, ranged->paramID, values[ranged->paramID]);
        EXPECT_NE(ranged->getValue(), ranged->getDefaultValue());
    }

    auto& window = openEditor();
    ASSERT_EQ(window.getWidth(), 810);
    ASSERT_EQ(window.getHeight(), 630);
    const auto picture = settledPicture(window);
    EXPECT_TRUE(
        matchesReferencePicture(picture, "editor-810x630-every-control-moved", componentRegions(window)));
}
