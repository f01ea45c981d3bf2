#pragma once

// Shared steps of the section panels' tests: finding a panel and its controls, setting a parameter
// as a host does, and table checks of the controls' bindings, double-click values, selector rows
// and bounds.

#include "EditorTestHelpers.h"
#include "editor/Tarvik_Gui_Main.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <vector>

namespace editortest
{
// The n-th panel of the given class in the editor (the oscillator panels come as vco1, vco2, the
// envelope panels as env1, env2).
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
    juce::String name;
    size_t occurrence = 0;
};

inline juce::String describe(const ControlRef& ref)
{
    return ref.name + " #" + juce::String(static_cast<int>(ref.occurrence));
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

// The one control with this component ID.
template <typename ComponentType = juce::Component>
ComponentType& controlWithID(juce::Component& panel, const juce::String& componentID)
{
    auto found =
        findAll<ComponentType>(panel, [&](ComponentType& c) { return c.getComponentID() == componentID; });
    if (found.size() != 1)
    {
        ADD_FAILURE() << "not one control with the ID " << componentID;
        std::abort();
    }
    return *found.front();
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

// Sets a value in the parameter's own range as a host's automation does.
inline void setFromHost(TarvikAudioProcessor& processor, const juce::String& id, float value)
{
    auto& p = parameter(processor, id);
    p.setValueNotifyingHost(p.convertTo0to1(value));
}

// Every parameter's normalised value, in index order.
inline std::vector<float> allParameterValues(juce::AudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* p : processor.getParameters())
        values.push_back(p->getValue());
    return values;
}

// The IDs of the parameters whose values differ between two readings.
inline juce::StringArray changedParameters(juce::AudioProcessor& processor, const std::vector<float>& before,
                                           const std::vector<float>& after)
{
    juce::StringArray changed;
    const auto& parameters = processor.getParameters();
    for (size_t i = 0; i < before.size() && i < after.size(); ++i)
        if (before[i] != after[i])
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameters[static_cast<int>(i)]))
                changed.add(ranged->paramID);
    return changed;
}

//==============================================================================
// Gestures.

// A knob dragged up (positive) or down by a number of pixels from its centre; 250 pixels span the
// whole range.
inline void dragKnob(juce::Slider& knob, float pixelsUp)
{
    const auto centre = knob.getLocalBounds().getCentre().toFloat();
    dragMouse(knob, centre, {centre.translated(0.0f, -pixelsUp * 0.5f), centre.translated(0.0f, -pixelsUp)});
}

// A click on a selector row at a fraction of its width, on its middle line.
inline void clickRow(juce::Slider& row, float fractionOfWidth)
{
    clickMouse(row, {static_cast<float>(row.getWidth()) * fractionOfWidth,
                     static_cast<float>(row.getHeight()) * 0.5f});
}

inline void clickCentre(juce::Component& component)
{
    clickMouse(component, component.getLocalBounds().getCentre().toFloat());
}

inline void doubleClick(juce::Component& component)
{
    const auto centre = component.getLocalBounds().getCentre().toFloat();
    component.mouseDoubleClick(mouseEvent(component, centre, centre, 2));
}

//==============================================================================
// Bindings.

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

// The user moves the control to a value in its parameter's range: a knob dragged there, a
// selector row clicked in the middle of the choice, a button clicked when it shows the other
// state, a combo box's item chosen.
inline void moveByUser(juce::Component& component, const juce::RangedAudioParameter& p, float value)
{
    if (auto* slider = dynamic_cast<juce::Slider*>(&component))
    {
        if (slider->isRotary())
        {
            const double from = slider->valueToProportionOfLength(slider->getValue());
            dragKnob(*slider, static_cast<float>((slider->valueToProportionOfLength(value) - from) * 250.0));
        }
        else
        {
            const auto& range = p.getNormalisableRange();
            const float choices = range.end - range.start + 1.0f;
            clickRow(*slider, (value - range.start + 0.5f) / choices);
        }
    }
    else if (auto* button = dynamic_cast<juce::Button*>(&component))
    {
        if (button->getToggleState() != (value >= 0.5f))
            clickCentre(*button);
    }
    else if (auto* comboBox = dynamic_cast<juce::ComboBox*>(&component))
    {
        comboBox->setSelectedItemIndex(juce::roundToInt(value - p.getNormalisableRange().start),
                                       juce::sendNotificationSync);
    }
}

// A control bound to a parameter, and a value in the parameter's range for each direction: the
// host sets hostValue and the control must show it; then the user moves the control to
// userValue, and the parameter, and no other, must take it.
inline void expectBinding(TarvikAudioProcessor& processor, juce::Component& component,
                          const juce::String& parameterID, float hostValue, float userValue)
{
    SCOPED_TRACE(parameterID);
    auto& p = parameter(processor, parameterID);

    setFromHost(processor, parameterID, hostValue);
    flushMessages();
    EXPECT_FLOAT_EQ(valueInRange(processor, parameterID), hostValue);
    expectShowsItsParameter(component, p);

    const auto before = allParameterValues(processor);
    moveByUser(component, p, userValue);
    flushMessages();
    EXPECT_EQ(changedParameters(processor, before, allParameterValues(processor)),
              juce::StringArray(parameterID));
    EXPECT_FLOAT_EQ(valueInRange(processor, parameterID), userValue);
    expectShowsItsParameter(component, p);
}

// The same for a table of a panel's controls found by name.
struct BindingRow
{
    ControlRef control;
    juce::String parameterID;
    float hostValue;
    float userValue;
};

inline void expectBindings(TarvikAudioProcessor& processor, juce::Component& panel,
                           const std::vector<BindingRow>& rows)
{
    for (const auto& row : rows)
    {
        SCOPED_TRACE(describe(row.control));
        expectBinding(processor, control(panel, row.control), row.parameterID, row.hostValue, row.userValue);
    }
}

struct BoundControl
{
    juce::Component* control; // a slider, a button or a combo box
    juce::String parameterID;
};

// Every control shows its parameter's value.
inline void expectControlsShowTheirParameters(TarvikAudioProcessor& processor,
                                              const std::vector<BoundControl>& controls, const char* step)
{
    SCOPED_TRACE(step);
    for (const auto& bound : controls)
    {
        SCOPED_TRACE(bound.parameterID);
        expectShowsItsParameter(*bound.control, parameter(processor, bound.parameterID));
    }
}

// The changes that the program makes itself, each followed by the check once the message loop
// has run: randomise, reset, a host state restore (of another instance's values), undo and redo.
inline void makeProgramChanges(TarvikAudioProcessor& processor,
                               const std::function<void(const char* step)>& check)
{
    processor.randomizeOrReset(false);
    flushMessages();
    check("randomise");
    processor.randomizeOrReset(true);
    flushMessages();
    check("reset");
    {
        TarvikAudioProcessor other;
        for (int i = 0; i < ParamDefinitionTable::numParameters; ++i)
            other.setParameterByIndex(i, 1.0f - other.getParameterByIndex(i) * 0.7f);
        juce::MemoryBlock stateData;
        other.getStateInformation(stateData);
        processor.setStateInformation(stateData.getData(), static_cast<int>(stateData.getSize()));
    }
    flushMessages();
    check("host state restore");
    settleValueTree(processor.getValueTreeState());
    processor.undo();
    flushMessages();
    check("undo");
    processor.redo();
    flushMessages();
    check("redo");
}

//==============================================================================
// Double-click values.

// A knob or selector and the value a double-click gives its parameter (in the parameter's
// range; the slider's return value is this value exactly).
struct DoubleClickRow
{
    ControlRef control;
    juce::String parameterID;
    double value;
};

inline void expectDoubleClickValue(TarvikAudioProcessor& processor, juce::Slider& slider,
                                   const juce::String& parameterID, double value)
{
    SCOPED_TRACE(parameterID);
    EXPECT_TRUE(slider.isDoubleClickReturnEnabled());
    EXPECT_EQ(slider.getDoubleClickReturnValue(), value);

    // Away from the value first, then a double-click in the middle of the control.
    parameter(processor, parameterID).setValueNotifyingHost(0.77f);
    flushMessages();
    ASSERT_NE(valueInRange(processor, parameterID), static_cast<float>(value));
    doubleClick(slider);
    flushMessages();
    EXPECT_EQ(valueInRange(processor, parameterID), static_cast<float>(value));
    EXPECT_EQ(slider.getValue(), static_cast<double>(static_cast<float>(value)));
}

inline void expectDoubleClickValues(TarvikAudioProcessor& processor, juce::Component& panel,
                                    const std::vector<DoubleClickRow>& rows)
{
    for (const auto& row : rows)
    {
        SCOPED_TRACE(describe(row.control));
        expectDoubleClickValue(processor, control<juce::Slider>(panel, row.control), row.parameterID,
                               row.value);
    }
}

//==============================================================================
// Selector rows.

// True once exactly the button `lit` of the row is on (-1: none), within the timeout; the timers
// run every 100 or 200 ms.
inline bool rowLights(const std::vector<juce::Button*>& buttons, int lit, int timeoutMilliseconds = 1000)
{
    return runMessageLoopUntil(
        [&]
        {
            for (size_t i = 0; i < buttons.size(); ++i)
                if (buttons[i]->getToggleState() != (static_cast<int>(i) == lit))
                    return false;
            return true;
        },
        timeoutMilliseconds);
}

// A selector row: its invisible slider, the buttons beneath it in choice order, their texts, their
// radio group and the parameter the slider carries.
struct SelectorRow
{
    juce::Slider& slider;
    std::vector<juce::Button*> buttons;
    juce::StringArray texts;
    int radioGroupId;
    juce::String parameterID;
};

// The buttons show the choices and take no clicks: the mouse finds the slider over each of them.
inline void expectSelectorRowShape(juce::Component& panel, const SelectorRow& row)
{
    ASSERT_EQ(row.buttons.size(), static_cast<size_t>(row.texts.size()));
    for (size_t i = 0; i < row.buttons.size(); ++i)
    {
        SCOPED_TRACE(row.texts[static_cast<int>(i)]);
        EXPECT_EQ(row.buttons[i]->getButtonText(), row.texts[static_cast<int>(i)]);
        EXPECT_EQ(row.buttons[i]->getRadioGroupId(), row.radioGroupId);
        EXPECT_EQ(panel.getComponentAt(row.buttons[i]->getBounds().getCentre()), &row.slider);
    }
}

// The fraction of the row's width at which the centre of one of its buttons lies.
inline float fractionAtButton(juce::Component& panel, const SelectorRow& row, size_t button)
{
    const auto centre = row.slider.getLocalPoint(&panel, row.buttons.at(button)->getBounds().getCentre());
    return static_cast<float>(centre.x) / static_cast<float>(row.slider.getWidth());
}

// One step on a selector row: a click, or a value from the host; then the parameter's value and
// the button lit within the timer's period.
struct SelectorStep
{
    float clickAt;   // a click at this fraction of the row's width; negative: the host sets hostValue
    float hostValue; // in the parameter's range
    float expected;
    int litButton;
};

// Clicks on the middle of the row's buttons, in the order given: each chooses its button.
inline std::vector<SelectorStep> clicksOnButtons(juce::Component& panel, const SelectorRow& row,
                                                 std::initializer_list<int> order)
{
    std::vector<SelectorStep> steps;
    for (int i : order)
        steps.push_back(
            {fractionAtButton(panel, row, static_cast<size_t>(i)), 0.0f, static_cast<float>(i), i});
    return steps;
}

inline void expectSelectorSteps(TarvikAudioProcessor& processor, const SelectorRow& row,
                                const std::vector<SelectorStep>& steps)
{
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.clickAt >= 0.0f ? "click at " + juce::String(step.clickAt)
                                          : "host value " + juce::String(step.hostValue));
        if (step.clickAt >= 0.0f)
            clickRow(row.slider, step.clickAt);
        else
            setFromHost(processor, row.parameterID, step.hostValue);
        EXPECT_EQ(valueInRange(processor, row.parameterID), step.expected);
        // The slider keeps a value between the choices as it came until the user touches it.
        EXPECT_EQ(row.slider.getValue(), static_cast<double>(step.expected));
        EXPECT_TRUE(rowLights(row.buttons, step.litButton));
    }
}

//==============================================================================
// Layout.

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
