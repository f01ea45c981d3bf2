#include "SectionPanelTestHelpers.h"

#include <functional>

using namespace editortest;

namespace
{
// The far end of a control from its value: a gesture towards it always changes the value.
bool isInUpperHalf(juce::Slider& slider)
{
    return slider.valueToProportionOfLength(slider.getValue()) > 0.5;
}

void moveSlider(juce::Slider& slider)
{
    if (slider.isRotary())
    {
        dragKnob(slider, isInUpperHalf(slider) ? -40.0f : 40.0f);
        return;
    }
    // A selector row: a click near the end away from the value.
    const float far = isInUpperHalf(slider) ? 0.05f : 0.95f;
    const auto size = slider.getLocalBounds().toFloat();
    const juce::Point<float> at =
        slider.isVertical() ? juce::Point<float>(size.getWidth() * 0.5f, size.getHeight() * (1.0f - far))
                            : juce::Point<float>(size.getWidth() * far, size.getHeight() * 0.5f);
    clickMouse(slider, at);
}

// Visible, with every parent up to the window (which is on no desktop here).
bool isShownIn(juce::Component& window, juce::Component& component)
{
    for (auto* c = &component; c != nullptr && c != &window; c = c->getParentComponent())
        if (!c->isVisible())
            return false;
    return true;
}

// Buttons that stand for a parameter: they toggle on click and take the mouse.
bool isSwitch(juce::Button& button)
{
    bool clicks = false, childClicks = false;
    button.getInterceptsMouseClicks(clicks, childClicks);
    return clicks && button.getClickingTogglesState();
}
} // namespace

using EditorGesturesTest = EditorFixture;

// Every control of the open editor moved once as a user moves it: each gesture changes its own
// parameter only, and the host's undo history holds one transaction per gesture.
TEST_F(EditorGesturesTest, EveryControlMovedOnceIsOneUndoTransactionEach)
{
    auto& window = openEditor();
    auto& state = processor->getValueTreeState();
    settleValueTree(state);
    processor->undoManager->clearUndoHistory();
    const auto start = allParameterValues(*processor);

    std::vector<std::function<void()>> gestures;
    juce::StringArray names;
    for (auto* slider : findAll<juce::Slider>(window, [&](juce::Slider& s) { return isShownIn(window, s); }))
    {
        gestures.emplace_back([slider] { moveSlider(*slider); });
        names.add("slider " + slider->getName());
    }
    for (auto* button :
         findAll<juce::Button>(window, [&](juce::Button& b) { return isShownIn(window, b) && isSwitch(b); }))
    {
        gestures.emplace_back([button]
                              { clickMouse(*button, button->getLocalBounds().getCentre().toFloat()); });
        names.add("button " + button->getName() + " " + button->getButtonText());
    }
    // A pick from a combo box's menu ends in the same selection call.
    for (auto* comboBox :
         findAll<juce::ComboBox>(window, [&](juce::ComboBox& c) { return isShownIn(window, c); }))
    {
        gestures.emplace_back(
            [comboBox]
            {
                comboBox->setSelectedItemIndex((comboBox->getSelectedItemIndex() + 1) %
                                                   comboBox->getNumItems(),
                                               juce::sendNotificationSync);
            });
        names.add("combo box " + comboBox->getName());
    }
    ASSERT_GE(gestures.size(), 30u);

    juce::StringArray moved;
    for (size_t i = 0; i < gestures.size(); ++i)
    {
        const auto before = allParameterValues(*processor);
        gestures[i]();
        const auto changed = changedParameters(*processor, before, allParameterValues(*processor));
        EXPECT_EQ(changed.size(), 1) << names[static_cast<int>(i)];
        for (const auto& id : changed)
        {
            EXPECT_FALSE(moved.contains(id)) << id << " has two controls";
            moved.add(id);
        }
        // The value tree records each change on its own timer.
        settleValueTree(state);
    }

    // Among them the oscillators', the filter's, the delay's and the main panel's.
    for (const char* id :
         {"vco1_coarse", "vco1_fine",   "vco1_modDep", "vco1_pw",        "vco1_modSource", "vco2_coarse",
          "vco2_fine",   "vco2_modDep", "vco2_pw",     "vco2_modSource", "osc_sync",       "subosc_waveform",
          "vcf_cf",      "vcf_reso",    "vcf_mod",     "vcf_lphp",       "vcf_modSource",  "vcf_bpSwitch",
          "vcf_vco1",    "vcf_vco2",    "vcf_sub",     "delay_time",     "delay_mod",      "delay_fb",
          "delay_hp",    "delay_lp",    "delay_mix",   "delay_sync",     "delay_onoff",    "delay_modSource",
          "delay_pan",   "cc1_menu",    "cc2_menu",    "rnd_onoff_vco1", "rnd_onoff_delay"})
        EXPECT_TRUE(moved.contains(id)) << id;

    int transactions = 0;
    while (processor->undoManager->canUndo() && transactions <= static_cast<int>(gestures.size()))
    {
        processor->undo();
        ++transactions;
    }
    EXPECT_EQ(transactions, static_cast<int>(gestures.size()));
    flushMessages();
    EXPECT_EQ(allParameterValues(*processor), start);

    closeEditor();
    flushMessages();
}
