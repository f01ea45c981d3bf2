#pragma once

// Checks shared by the section panels' tests: a panel's controls found by component name, their
// binding to their parameters both ways, their double-click values and their bounds.

#include "EditorTestHelpers.h"
#include "editor/Tarvik_Gui_Main.h"

#include <cstdlib>
#include <vector>

namespace editortest
{
// The n-th panel of the given class in the editor (the envelope panels come as env1, env2).
template <typename Panel> Panel& sectionPanel(juce::Component& editor, size_t n = 0)
{
    auto panels = findAll<Panel>(editor, [](auto&) { return true; });
    if (panels.size() <= n)
    {
        ADD_FAILURE() << "no panel " << n;
        std::abort();
    }
    return *panels[n];
}

// A control of a panel: its component name and, where several share the name, which of them in
// child order.
struct ControlRef
{
    const char* name;
    size_t occurrence = 0;
};

inline juce::String describe(const ControlRef& ref)
{
    return juce::String(ref.name) + " #" + juce::String(static_cast<int>(ref.occurrence));
}

template <typename ComponentType = juce::Component>
ComponentType& control(juce::Component& panel, const ControlRef& ref)
{
    auto found = findByName<ComponentType>(panel, ref.name);
    if (found.size() <= ref.occurrence)
    {
        ADD_FAILURE() << "no control " << describe(ref);
        std::abort();
    }
    return *found[ref.occurrence];
}

inline juce::RangedAudioParameter& parameter(TarvikAudioProcessor& processor, const juce::String& id)
{
    auto* found = processor.getValueTreeState().getParameter(id);
    if (found == nullptr)
    {
        ADD_FAILURE() << "no parameter " << id;
        std::abort();
    }
    return *found;
}

inline float valueInRange(TarvikAudioProcessor& processor, const juce::String& id)
{
    auto& p = parameter(processor, id);
    return p.convertFrom0to1(p.getValue());
}

// The control shows its parameter's value: a slider the value itself, a button on from 0.5, a
// combo box the item of the value's whole number.
inline void expectShowsItsParameter(juce::Component& component, const juce::RangedAudioParameter& p)
{
    const float value = p.convertFrom0to1(p.getValue());
    if (auto* slider = dynamic_cast<juce::Slider*>(&component))
        EXPECT_EQ(slider->getValue(), static_cast<double>(value));
    else if (auto* button = dynamic_cast<juce::Button*>(&component))
        EXPECT_EQ(button->getToggleState(), value >= 0.5f);
    else if (auto* comboBox = dynamic_cast<juce::ComboBox*>(&component))
        EXPECT_EQ(comboBox->getSelectedItemIndex(), juce::roundToInt(value - p.getNormalisableRange().start));
    else
        ADD_FAILURE() << "not a bound kind of control";
}

// A control bound to a parameter, and a value in the parameter's range for each direction: the
// host sets hostValue and the control must show it; then the user moves the control to
// userValue and the parameter must take it.
struct BindingRow
{
    ControlRef control;
    const char* parameterID;
    float hostValue;
    float userValue;
};

inline void expectBindings(TarvikAudioProcessor& processor, juce::Component& panel,
                           const std::vector<BindingRow>& rows)
{
    for (const auto& row : rows)
    {
        SCOPED_TRACE(describe(row.control) + " - " + row.parameterID);
        auto& p = parameter(processor, row.parameterID);
        auto& component = control(panel, row.control);

        p.setValueNotifyingHost(p.convertTo0to1(row.hostValue));
        flushMessages();
        EXPECT_FLOAT_EQ(valueInRange(processor, row.parameterID), row.hostValue);
        expectShowsItsParameter(component, p);

        if (auto* slider = dynamic_cast<juce::Slider*>(&component))
            slider->setValue(row.userValue, juce::sendNotificationSync);
        else if (auto* button = dynamic_cast<juce::Button*>(&component))
        {
            if (button->getToggleState() != (row.userValue >= 0.5f))
                button->triggerClick();
        }
        else if (auto* comboBox = dynamic_cast<juce::ComboBox*>(&component))
            comboBox->setSelectedItemIndex(juce::roundToInt(row.userValue - p.getNormalisableRange().start),
                                           juce::sendNotificationSync);
        flushMessages();
        EXPECT_FLOAT_EQ(valueInRange(processor, row.parameterID), row.userValue);
        expectShowsItsParameter(component, p);
    }
}

// A knob or selector and the value a double-click gives its parameter (in the parameter's
// range; the slider's return value is this value exactly).
struct DoubleClickRow
{
    ControlRef control;
    const char* parameterID;
    double value;
};

inline void expectDoubleClickValues(TarvikAudioProcessor& processor, juce::Component& panel,
                                    const std::vector<DoubleClickRow>& rows)
{
    for (const auto& row : rows)
    {
        SCOPED_TRACE(describe(row.control) + " - " + row.parameterID);
        auto& p = parameter(processor, row.parameterID);
        auto& slider = control<juce::Slider>(panel, row.control);
        EXPECT_TRUE(slider.isDoubleClickReturnEnabled());
        EXPECT_EQ(slider.getDoubleClickReturnValue(), row.value);

        // Away from the value first, then a double-click in the middle of the control.
        p.setValueNotifyingHost(0.77f);
        flushMessages();
        ASSERT_NE(valueInRange(processor, row.parameterID), static_cast<float>(row.value));
        const auto centre = slider.getLocalBounds().getCentre().toFloat();
        slider.mouseDoubleClick(mouseEvent(slider, centre, centre, 2));
        flushMessages();
        EXPECT_EQ(valueInRange(processor, row.parameterID), static_cast<float>(row.value));
        EXPECT_EQ(slider.getValue(), static_cast<double>(static_cast<float>(row.value)));
    }
}

struct BoundsRow
{
    ControlRef control;
    juce::Rectangle<int> bounds;
};

inline void expectBounds(juce::Component& panel, const std::vector<BoundsRow>& rows)
{
    for (const auto& row : rows)
        EXPECT_EQ(control(panel, row.control).getBounds(), row.bounds) << describe(row.control);
}
} // namespace editortest
