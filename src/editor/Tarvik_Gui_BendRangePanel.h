#pragma once

#include "editor/Tarvik_Gui_base.h"

#include <memory>

// The pitch-bend range section: one menu of the ranges +/- 1 to 12 semitones.
// Message thread only.
class Tarvik_Gui_BendRangePanel : public Tarvik_Gui_base
{
public:
    explicit Tarvik_Gui_BendRangePanel(juce::AudioProcessorValueTreeState& state);
    ~Tarvik_Gui_BendRangePanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    std::unique_ptr<juce::ComboBox> rangeMenu;
    std::unique_ptr<TarvikComboBoxAttachment> rangeAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_Gui_BendRangePanel)
};
