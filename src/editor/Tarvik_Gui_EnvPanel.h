#pragma once

#include "editor/Tarvik_Gui_base.h"

// One envelope's section: attack, decay and sustain knobs, the velocity switch and the title. The
// panel id "env1" binds the first envelope's parameters; any other id the second's, with the title
// "ENV2" for "env2" and none otherwise. Message thread only.
class Tarvik_Gui_EnvPanel : public Tarvik_Gui_base
{
public:
    Tarvik_Gui_EnvPanel(juce::AudioProcessorValueTreeState& state, const juce::String& panelId);
    ~Tarvik_Gui_EnvPanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    juce::Slider attackKnob;
    juce::Slider decayKnob;
    juce::Slider sustainKnob;
    juce::TextButton velocitySwitch;
    juce::Label title;
    // Declared after the controls, so that the attachments go first: the button attachment, then
    // the slider attachments.
    Attachments attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_Gui_EnvPanel)
};
