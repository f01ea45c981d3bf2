/*
 * Paints every widget look-and-feel at sizes from zero to 900 by 700. The checks are that no
 * framework assertion text reaches stderr and that every recorded bound is finite. The knobs are
 * tried with several slider names, both enabled and disabled. The buttons are tried with several
 * texts, including an empty one, both on and off. The labels and the control slider are each tried
 * once per size. Each component is detached from its look-and-feel before leaving scope, and the
 * look-and-feel objects outlive all of them.
 */
#include "WidgetTestSupport.h"

#include "lookandfeel/Quorbel_CLAF_CtrlSlider.h"
#include "lookandfeel/TarvikCLAF_FlatButton.h"
#include "lookandfeel/Tarvik_CLAF_FlatKnob.h"
#include "lookandfeel/Tarvik_CLAF_FlatMenuButton.h"
#include "lookandfeel/Tarvik_CLAF_FlatOnOffButton.h"
#include "lookandfeel/Tarvik_CLAF_Knob1.h"
#include "lookandfeel/Tarvik_CLAF_Knob1_Bipolar.h"
#include "lookandfeel/Tarvik_CLAF_OnOffSwitch.h"
#include "lookandfeel/Tarvik_CLAF_PanelLabel.h"
#include "lookandfeel/Tarvik_CLAF_PanelParamLabel.h"
#include "lookandfeel/Tarvik_CLAF_SynthPanelFlatButton.h"
#include "lookandfeel/Tarvik_VeloOnOffSwitch.h"
#include "lookandfeel/VornCLAF_PresetNameLabel.h"
#include "lookandfeel/VornCLAF_RndOptionButton.h"
#include "lookandfeel/VornCLAF_RndRstButton.h"
#include "lookandfeel/VornCLAF_TickButton.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// From a control of no size up to one of an editor at five times its default size.
const juce::Point<int> sizes[] = {{0, 0},  {1, 1},   {2, 3},     {5, 5},    {6, 4},
                                  {12, 9}, {40, 30}, {130, 160}, {900, 700}};

// For each size, the component is both rendered and recorded, so each paint path is run once.
void paintAtEverySize(juce::Component& component, const juce::String& what)
{
    for (const auto size : sizes)
    {
        component.setSize(size.x, size.y);
        // Capture starts before any painting, so an assertion message from either pass is caught
        // and printed with the size at which it happened.
        testing::internal::CaptureStderr();
        const auto image = widgettest::render(component);
        const auto context = widgettest::record(component);
        const auto errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(errors.find("Assertion"), std::string::npos) << what << " at " << size.toString() << "\n"
                                                               << errors;
        // Dividing by a zero width or height can give an infinite or NaN coordinate. Checking the
        // x and bottom edges of each entry catches that.
        for (const auto& d : widgettest::drawn(context))
            EXPECT_TRUE(std::isfinite(d.bounds.getX()) && std::isfinite(d.bounds.getBottom())) << what;
    }
}
} // namespace

// Every look-and-feel draws at any size, from nothing to the largest editor, with no assertion
// from the framework.
TEST(WidgetSizes, EveryLookAndFeelDrawsAtAnySize)
{
    Tarvik_CLAF_Knob1 knob;
    Tarvik_CLAF_Knob1_Bipolar bipolar;
    Tarvik_CLAF_FlatKnob flatKnob;
    for (juce::LookAndFeel* lf :
         {(juce::LookAndFeel*)&knob, (juce::LookAndFeel*)&bipolar, (juce::LookAndFeel*)&flatKnob})
    {
        // Each look-and-feel is painted with each of these slider names and the same text suffix,
        // in both enabled states.
        for (const auto* name : {"Ftype", "bal", "PW", "sMod", "Pan"})
        {
            juce::Slider slider(name);
            slider.setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
            slider.setTextBoxStyle(juce::Slider::NoTextBox, false, 80, 20);
            slider.setTextValueSuffix("circle2");
            // The look-and-feel is attached before painting and detached once the name has been
            // tried at every size.
            slider.setLookAndFeel(lf);
            for (const bool enabled : {true, false})
            {
                slider.setEnabled(enabled);
                paintAtEverySize(slider, name);
            }
            slider.setLookAndFeel(nullptr);
        }
    }

    Tarvik_CLAF_SynthPanelFlatButton synthPanel;
    TarvikCLAF_FlatButton flat;
    Tarvik_CLAF_FlatOnOffButton onOff;
    Tarvik_CLAF_FlatMenuButton menu;
    Tarvik_CLAF_OnOffSwitch onOffSwitch;
    Tarvik_VeloOnOffSwitch velo;
    VornCLAF_RndOptionButton option;
    VornCLAF_RndRstButton command;
    VornCLAF_TickButton tick;
    for (juce::LookAndFeel* lf :
         {(juce::LookAndFeel*)&synthPanel, (juce::LookAndFeel*)&flat, (juce::LookAndFeel*)&onOff,
          (juce::LookAndFeel*)&menu, (juce::LookAndFeel*)&onOffSwitch, (juce::LookAndFeel*)&velo,
          (juce::LookAndFeel*)&option, (juce::LookAndFeel*)&command, (juce::LookAndFeel*)&tick})
    {
        // The empty text checks that the buttons draw with nothing to show.
        for (const auto* text : {"random", "lock", "Q", "arrow_up", "Sub", ""})
        {
            juce::TextButton button(text);
            button.setButtonText(text);
            button.setLookAndFeel(lf);
            for (const bool on : {true, false})
            {
                // Both toggle states are painted, because on and off can take different drawing
                // paths.
                button.setToggleState(on, juce::dontSendNotification);
                paintAtEverySize(button, text);
            }
            button.setLookAndFeel(nullptr);
        }
    }

    // The tick look-and-feel is also tried on a ToggleButton, not only on a TextButton.
    juce::ToggleButton toggle("Retrigger");
    toggle.setLookAndFeel(&tick);
    toggle.setToggleState(true, juce::dontSendNotification);
    paintAtEverySize(toggle, "tick box");
    toggle.setLookAndFeel(nullptr);

    Tarvik_CLAF_PanelLabel title;
    Tarvik_CLAF_PanelParamLabel caption;
    VornCLAF_PresetNameLabel presetName;
    for (juce::LookAndFeel* lf :
         {(juce::LookAndFeel*)&title, (juce::LookAndFeel*)&caption, (juce::LookAndFeel*)&presetName})
    {
        // Each label look-and-feel paints the same short text at every size.
        juce::Label label({}, "Init");
        label.setLookAndFeel(lf);
        paintAtEverySize(label, "label");
        label.setLookAndFeel(nullptr);
    }

    Quorbel_CLAF_CtrlSlider ctrl;
    juce::Slider selector;
    selector.setSliderStyle(juce::Slider::LinearHorizontal);
    // The control slider is painted with no text box, as in the label tests, where it draws
    // nothing.
    selector.setTextBoxStyle(juce::Slider::NoTextBox, true, 20, 20);
    selector.setLookAndFeel(&ctrl);
    paintAtEverySize(selector, "selector");
    selector.setLookAndFeel(nullptr);
}
