/*
 * Builds an envelope panel: attack, decay and sustain knobs plus a velocity switch, each bound to
 * the parameter IDs of the first or second envelope according to the panel id. paint draws the
 * shared frame, and resized places the knobs as equal squares in one row, with the title and the
 * switch above them.
 */
#include "editor/Tarvik_Gui_EnvPanel.h"

#include <tuple>

namespace
{
// The parameter IDs of one envelope.
struct EnvelopeIDs
{
    const char* attack;
    const char* decay;
    const char* sustain;
    const char* velocity;
};

constexpr EnvelopeIDs env1IDs{"env1_atk", "env1_dec", "env1_sus", "env1_velo"};
constexpr EnvelopeIDs env2IDs{"env2_atk", "env2_dec", "env2_sus", "env2_velo"};

// The values a double-click returns these knobs to.
constexpr double attackDoubleClickValue = 0.0;
constexpr double decayDoubleClickValue = 0.5;
constexpr double sustainDoubleClickValue = 0.5;

// Layout: three square knobs in a row, s wide with gaps g; the rest in proportions of the
// panel's width (x, width) and height (y, height).
constexpr float knobX = 0.02f;
constexpr float knobY = 0.35f;
constexpr float knobSide = 0.3f;
constexpr float knobGap = 0.03f;
constexpr Tarvik_Gui_base::Proportions titleBounds{0.3113f, 0.074f, 0.3774f, 0.21f};
constexpr Tarvik_Gui_base::Proportions velocityBounds{0.72f, 0.07f, 0.24f, 0.24f};
} // namespace

Tarvik_Gui_EnvPanel::Tarvik_Gui_EnvPanel(juce::AudioProcessorValueTreeState& state,
                                         const juce::String& panelId)
{
    // "env1" chooses the first envelope's IDs, and any other id chooses the second's. The title
    // stays empty unless the id is "env1" or "env2".
    const bool first = panelId == "env1";
    const EnvelopeIDs& ids = first ? env1IDs : env2IDs;
    const juce::String titleText = first ? "ENV1" : (panelId == "env2" ? "ENV2" : "");

    // Each knob is added, styled with its caption and bound to its parameter ID in one pass.
    for (auto [knob, caption, id] :
         {std::tuple{&attackKnob, "Attack", ids.attack}, std::tuple{&decayKnob, "Decay", ids.decay},
          std::tuple{&sustainKnob, "Sustain", ids.sustain}})
    {
        addAndMakeVisible(*knob);
        setUpKnob(*knob, lafKnob1, caption);
        attachments.attach(state, id, *knob);
    }

    setUpTitle(title, titleText);
    addAndMakeVisible(title);

    addAndMakeVisible(velocitySwitch);
    velocitySwitch.setName("Velo");
    setUpSwitch(velocitySwitch, lafVeloOnOffSwitch, juce::translate("Velo"));
    velocitySwitch.setColour(juce::ToggleButton::textColourId, palette[5]);
    attachments.attach(state, ids.velocity, velocitySwitch);

    // Set after the attachments, so these replace the parameter defaults that the slider
    // attachments put in place.
    attackKnob.setDoubleClickReturnValue(true, attackDoubleClickValue);
    decayKnob.setDoubleClickReturnValue(true, decayDoubleClickValue);
    sustainKnob.setDoubleClickReturnValue(true, sustainDoubleClickValue);

    setOpaque(true);
}

Tarvik_Gui_EnvPanel::~Tarvik_Gui_EnvPanel() = default;

void Tarvik_Gui_EnvPanel::paint(juce::Graphics& g)
{
    paintFrame(g);
}

void Tarvik_Gui_EnvPanel::resized()
{
    // All sizes come from the width, so the knobs stay square. At a width of 200, each knob is 60
    // wide with a gap of 6, placed at x 4, 70 and 136.
    const int side = proportionOfWidth(knobSide);
    const int gap = proportionOfWidth(knobGap);
    const int y = proportionOfHeight(knobY);
    int x = proportionOfWidth(knobX);
    for (auto* knob : {&attackKnob, &decayKnob, &sustainKnob})
    {
        knob->setBounds(x, y, side, side);
        x += side + gap;
    }
    title.setBounds(proportionalBounds(titleBounds));
    velocitySwitch.setBounds(proportionalBounds(velocityBounds));
}
