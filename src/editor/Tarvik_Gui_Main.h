#pragma once

#include "editor/Tarvik_Gui_BendRangePanel.h"
#include "editor/Tarvik_Gui_ControlModesPanel.h"
#include "editor/Tarvik_Gui_DelayPanel.h"
#include "editor/Tarvik_Gui_EnvPanel.h"
#include "editor/Tarvik_Gui_LfoPanel.h"
#include "editor/Tarvik_Gui_NotePriorityPanel.h"
#include "editor/Tarvik_Gui_OutputPanel.h"
#include "editor/Tarvik_Gui_Portamento.h"
#include "editor/Tarvik_Gui_VcfPanel.h"
#include "editor/Tarvik_Gui_VcoPanel.h"
#include "editor/Tarvik_Gui_VeloToParamPanel.h"
#include "editor/Tarvik_Gui_base.h"
#include "editor/Tarvik_Gui_transpPanel.h"

#include <array>
#include <memory>

// The component that fills the editor: the fourteen section panels, the controls that belong to
// no section (oscillator sync, sub-oscillator waveform with its lamps, the controller-number
// menus, the preset bar, the randomiser switches and the toolbar), the title, maker and version.
// The preset bar, the randomiser switches and the toolbar report their clicks to the button
// listener it is given (the editor). Message thread only.
class Tarvik_Gui_Main : public Tarvik_Gui_base, public juce::Timer
{
public:
    Tarvik_Gui_Main(juce::AudioProcessorValueTreeState& state, const juce::String& version,
                    juce::Slider::Listener* sliderListener, juce::Button::Listener* buttonListener,
                    const juce::Value& presetNameValue);
    ~Tarvik_Gui_Main() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

    static constexpr int numRandomiserSwitches = 7;

private:
    juce::String versionText;

    std::unique_ptr<Tarvik_Gui_VcoPanel> vco1Panel;
    std::unique_ptr<Tarvik_Gui_VcoPanel> vco2Panel;
    std::unique_ptr<Tarvik_Gui_EnvPanel> env1Panel;
    std::unique_ptr<Tarvik_Gui_EnvPanel> env2Panel;
    std::unique_ptr<Tarvik_Gui_VcfPanel> vcfPanel;
    std::unique_ptr<Tarvik_Gui_LfoPanel> lfoPanel;
    std::unique_ptr<Tarvik_Gui_OutputPanel> outputPanel;
    std::unique_ptr<Tarvik_Gui_DelayPanel> delayPanel;
    std::unique_ptr<Tarvik_Gui_Portamento> portamentoPanel;
    std::unique_ptr<Tarvik_Gui_transpPanel> transposePanel;
    std::unique_ptr<Tarvik_Gui_VeloToParamPanel> veloToParamPanel;
    std::unique_ptr<Tarvik_Gui_ControlModesPanel> controlModesPanel;
    std::unique_ptr<Tarvik_Gui_NotePriorityPanel> notePriorityPanel;
    std::unique_ptr<Tarvik_Gui_BendRangePanel> bendRangePanel;

    std::unique_ptr<juce::TextButton> syncSwitch;
    std::unique_ptr<juce::TextButton> squareLamp;
    std::unique_ptr<juce::TextButton> triangleLamp;
    std::unique_ptr<SnapSlider2> subWaveSelector;
    std::unique_ptr<juce::ComboBox> cc1Menu;
    std::unique_ptr<juce::ComboBox> cc2Menu;

    // menu, preset, left arrow, right arrow
    std::array<juce::TextButton, 4> presetBar;
    juce::Label presetNameLabel;
    std::array<std::unique_ptr<juce::TextButton>, numRandomiserSwitches> randomiserSwitches;
    juce::StringArray groupNames;

    std::unique_ptr<TarvikButtonAttachment> syncAttachment;
    std::unique_ptr<TarvikSliderAttachment> subWaveAttachment;
    std::unique_ptr<TarvikComboBoxAttachment> cc1Attachment;
    std::unique_ptr<TarvikComboBoxAttachment> cc2Attachment;
    std::array<std::unique_ptr<TarvikButtonAttachment>, numRandomiserSwitches> randomiserAttachments;

    int lastLampState = -1;

    juce::TextButton randomButton;
    juce::TextButton resetButton;
    juce::TextButton undoButton;
    juce::TextButton redoButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_Gui_Main)
};
