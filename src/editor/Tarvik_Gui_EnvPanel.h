#pragma once

#include "editor/Tarvik_Gui_base.h"

// One envelope's section; the panel id ("env1" or "env2") selects its parameters.
// Message thread only.
class Tarvik_Gui_EnvPanel : public Tarvik_Gui_base
{
public:
    Tarvik_Gui_EnvPanel(juce::AudioProcessorValueTreeState& state, const juce::String& panelId);
    ~Tarvik_Gui_EnvPanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_Gui_EnvPanel)
};
