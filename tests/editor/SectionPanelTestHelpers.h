#pragma once

#include "EditorTestHelpers.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <vector>

// Shared steps of the section panels' tests: finding a panel's controls, setting a parameter as a
// host does, and reading every parameter at once.
namespace editortest
{
template <typename PanelType> PanelType& sectionPanel(juce::Component& window, size_t instance = 0)
{
    auto panels = findAll<PanelType>(window, [](auto&) { return true; });
    EXPECT_GT(panels.size(), instance);
    return *panels.at(instance);
}

// The one control of the type with this component name and component ID under root, or null.
template <typename ComponentType>
ComponentType* findControl(juce::Component& root, const juce::String& name,
                           const juce::String& componentID = {})
{
    auto found = findAll<ComponentType>(root, [&](ComponentType& c)
                                        { return c.getName() == name && c.getComponentID() == componentID; });
    EXPECT_EQ(found.size(), 1u) << name << " " << componentID;
    return found.size() == 1 ? found.front() : nullptr;
}

inline juce::RangedAudioParameter& parameterOf(juce::AudioProcessorValueTreeState& state,
                                               const juce::String& id)
{
    auto* parameter = state.getParameter(id);
    EXPECT_NE(parameter, nullptr) << id;
    return *parameter;
}

// Sets a value in the parameter's own range as a host's automation does.
inline void setFromHost(juce::AudioProcessorValueTreeState& state, const juce::String& id, float value)
{
    auto& parameter = parameterOf(state, id);
    parameter.setValueNotifyingHost(parameter.convertTo0to1(value));
}

inline float valueInRange(juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    auto& parameter = parameterOf(state, id);
    return parameter.convertFrom0to1(parameter.getValue());
}

// Every parameter's normalised value, in index order.
inline std::vector<float> allParameterValues(juce::AudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
        values.push_back(parameter->getValue());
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

// A knob dragged up (positive) or down by a number of pixels from its centre.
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

struct BoundControl
{
    juce::Component* control; // a slider or a button
    juce::String parameterID;
};

// Every control shows its parameter's value: a slider the value itself, a button on from 0.5.
inline void expectControlsShowTheirParameters(juce::AudioProcessorValueTreeState& state,
                                              const std::vector<BoundControl>& controls, const char* step)
{
    for (const auto& bound : controls)
    {
        const float value = valueInRange(state, bound.parameterID);
        if (auto* slider = dynamic_cast<juce::Slider*>(bound.control))
            EXPECT_EQ(slider->getValue(), static_cast<double>(value)) << step << " " << bound.parameterID;
        else if (auto* button = dynamic_cast<juce::Button*>(bound.control))
            EXPECT_EQ(button->getToggleState(), value >= 0.5f) << step << " " << bound.parameterID;
        else
            ADD_FAILURE() << bound.parameterID << " is bound to neither a slider nor a button";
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

inline void doubleClick(juce::Component& component)
{
    const auto centre = component.getLocalBounds().getCentre().toFloat();
    component.mouseDoubleClick(mouseEvent(component, centre, centre, 2));
}
} // namespace editortest
