// The parameter list a host reads from each built plug-in: order, names, defaults, the values it
// sets and the texts it shows.

#include "BuiltPluginTest.h"
#include "PluginParameterTable.h"
#include "PluginStateChunk.h"

#include <cmath>
#include <string>

namespace
{
// The VST3 wrapper adds a bypass parameter and one parameter per MIDI channel and controller number
// (128 controllers, channel pressure and pitch bend).
constexpr int midiChannels = 16;
constexpr int controllersPerChannel = 130;
constexpr int vst3ParameterCount = numOwnParameters + 1 + midiChannels * controllersPerChannel;

class PluginParametersTest : public BuiltPluginTest
{
protected:
    // The parameter values the plug-in itself holds, normalised, read from its saved state.
    std::vector<double> valuesInState()
    {
        std::vector<double> values;
        std::string blob;
        EXPECT_TRUE(extractOwnState(GetParam().isVst3, saveState(plugin()), blob));
        const auto element = stateElement(blob);
        if (element == nullptr)
        {
            ADD_FAILURE() << "the saved state holds no readable element";
            return values;
        }
        for (const auto& row : parameterTable)
            values.push_back(element->getDoubleAttribute(row.id, -1.0));
        return values;
    }
};

TEST_P(PluginParametersTest, ListsOwnParametersInTableOrderWithNamesAndDefaults)
{
    const auto& all = plugin().getParameters();
    const auto own = ownParameters(plugin());
    ASSERT_EQ(own.size(), static_cast<size_t>(numOwnParameters));
    ASSERT_GE(all.size(), numOwnParameters);

    for (int i = 0; i < numOwnParameters; ++i)
    {
        const auto& row = parameterTable[static_cast<size_t>(i)];
        auto* parameter = all[i];
        SCOPED_TRACE(row.id);
        EXPECT_EQ(parameter, own[static_cast<size_t>(i)]);
        EXPECT_EQ(parameter->getParameterIndex(), i);
        EXPECT_EQ(parameter->getName(1024), row.name);
        EXPECT_EQ(parameter->getLabel(), row.name);
        EXPECT_TRUE(parameter->isAutomatable());
        EXPECT_EQ(parameter->getValue(), row.normalisedDefault);

        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*>(parameter);
        ASSERT_NE(hosted, nullptr);
        if (GetParam().isVst3)
        {
            // VST3 hosts know a parameter by a number derived from its identifier, and read its
            // default.
            const auto vst3Id = static_cast<juce::uint32>(juce::String(row.id).hashCode()) & 0x7fffffffu;
            EXPECT_EQ(hosted->getParameterID(), juce::String(vst3Id));
            EXPECT_EQ(parameter->getDefaultValue(), row.normalisedDefault);
        }
        else
        {
            EXPECT_EQ(hosted->getParameterID(), juce::String(i));
        }
    }
}

TEST_P(PluginParametersTest, FormatAddsOnlyWhatItsWrapperAdds)
{
    const auto& all = plugin().getParameters();
    if (!GetParam().isVst3)
    {
        EXPECT_EQ(all.size(), numOwnParameters);
        return;
    }

    ASSERT_EQ(all.size(), vst3ParameterCount);
    EXPECT_EQ(all[numOwnParameters], plugin().getBypassParameter());
    EXPECT_EQ(all[numOwnParameters]->getName(1024), "Bypass");
    int index = numOwnParameters + 1;
    for (int channel = 0; channel < midiChannels; ++channel)
        for (int controller = 0; controller < controllersPerChannel; ++controller, ++index)
            ASSERT_EQ(all[index]->getName(1024),
                      "MIDI CC " + juce::String(channel) + "|" + juce::String(controller))
                << "parameter " << index;
}

// A value for each parameter that differs from its default; the stepped one gets a value between
// its steps, which the plug-in rounds to the nearer step.
float testValueFor(int index)
{
    const float value = 0.05f + 0.9f * static_cast<float>((index * 37) % 100) / 100.0f;
    return value == parameterTable[static_cast<size_t>(index)].normalisedDefault ? 0.125f : value;
}

TEST_P(PluginParametersTest, ValuesSetByTheHostReachThePluginAndReadBack)
{
    const auto own = ownParameters(plugin());
    ASSERT_EQ(own.size(), static_cast<size_t>(numOwnParameters));
    for (int i = 0; i < numOwnParameters; ++i)
        own[static_cast<size_t>(i)]->setValueNotifyingHost(testValueFor(i));

    const auto inState = valuesInState();
    ASSERT_EQ(inState.size(), static_cast<size_t>(numOwnParameters));
    for (int i = 0; i < numOwnParameters; ++i)
    {
        const auto& row = parameterTable[static_cast<size_t>(i)];
        SCOPED_TRACE(row.id);
        const float set = testValueFor(i);
        const double expected = row.stepped ? std::round(static_cast<double>(set)) : static_cast<double>(set);
        // A value in a wider range travels as its plain value and back, within a rounding step.
        EXPECT_NEAR(inState[static_cast<size_t>(i)], expected, 1e-6);
        // The VST3 host keeps the value it sent; the VST2 host asks the plug-in.
        if (!row.stepped || !GetParam().isVst3)
        {
            EXPECT_NEAR(own[static_cast<size_t>(i)]->getValue(), expected, 1e-6);
        }
    }
}

// A host's NaN is refused: the parameter keeps its value. An infinity never gets that far: the
// parameter object brings it into its range, as any value outside 0..1, so it ends at the range's end
// (or, refused, keeps its value). Either way the sound gets finite values only.
TEST_P(PluginParametersTest, NonFiniteHostValuesNeverReachTheSound)
{
    const auto own = ownParameters(plugin());
    ASSERT_EQ(own.size(), static_cast<size_t>(numOwnParameters));

    const auto renderNote = [this]
    {
        juce::MidiBuffer events;
        events.addEvent(juce::MidiMessage::noteOn(1, 60, juce::uint8{100}), 0);
        return renderMidi(plugin(), events, 2048);
    };
    const auto kept = [](int index)
    {
        const float value = testValueFor(index);
        return parameterTable[static_cast<size_t>(index)].stepped ? std::round(static_cast<double>(value))
                                                                  : static_cast<double>(value);
    };

    struct BadValue
    {
        float value;
        double rangeEnd; // where the parameter's clamping puts it; -1: none
    };
    for (const auto bad : {BadValue{std::nanf(""), -1.0}, BadValue{INFINITY, 1.0}, BadValue{-INFINITY, 0.0}})
    {
        for (int i = 0; i < numOwnParameters; ++i)
            own[static_cast<size_t>(i)]->setValueNotifyingHost(testValueFor(i));
        for (auto* parameter : own)
            parameter->setValueNotifyingHost(bad.value);

        // A VST3 host hands its values over with the next block too.
        EXPECT_TRUE(allFinite(renderNote().audio)) << bad.value;
        const auto inState = valuesInState();
        ASSERT_EQ(inState.size(), static_cast<size_t>(numOwnParameters));
        for (int i = 0; i < numOwnParameters; ++i)
        {
            const double value = inState[static_cast<size_t>(i)];
            if (std::abs(value - kept(i)) > 1e-6)
            {
                EXPECT_EQ(value, bad.rangeEnd)
                    << parameterTable[static_cast<size_t>(i)].id << " after " << bad.value;
            }
        }
    }
}

TEST_P(PluginParametersTest, HostValuesOutsideTheRangeEndAtItsEnds)
{
    const auto own = ownParameters(plugin());
    ASSERT_EQ(own.size(), static_cast<size_t>(numOwnParameters));
    for (const float outside : {1.5f, -0.5f, 1000.0f})
    {
        for (auto* parameter : own)
            parameter->setValueNotifyingHost(outside);
        juce::MidiBuffer events;
        events.addEvent(juce::MidiMessage::noteOn(1, 60, juce::uint8{100}), 0);
        EXPECT_TRUE(allFinite(renderMidi(plugin(), events, 2048).audio));
        const auto inState = valuesInState();
        ASSERT_EQ(inState.size(), static_cast<size_t>(numOwnParameters));
        for (int i = 0; i < numOwnParameters; ++i)
            EXPECT_EQ(inState[static_cast<size_t>(i)], outside > 1.0f ? 1.0 : 0.0)
                << parameterTable[static_cast<size_t>(i)].id << " set to " << outside;
    }
}

TEST_P(PluginParametersTest, TextsShowPlainValuesOfTheRange)
{
    const auto own = ownParameters(plugin());
    ASSERT_EQ(own.size(), static_cast<size_t>(numOwnParameters));
    for (const float value : {0.0f, 0.25f, 0.5f, 1.0f})
    {
        for (int i = 0; i < numOwnParameters; ++i)
        {
            const auto& row = parameterTable[static_cast<size_t>(i)];
            auto* parameter = own[static_cast<size_t>(i)];
            SCOPED_TRACE(std::string(row.id) + " at " + std::to_string(value));
            parameter->setValueNotifyingHost(value);

            juce::String shown;
            ASSERT_NO_THROW(shown = parameter->getCurrentValueAsText());
            const double plain = row.stepped ? std::round(static_cast<double>(value))
                                             : static_cast<double>(value * row.rangeEnd);
            ASSERT_TRUE(shown.containsOnly("0123456789.-")) << shown;
            EXPECT_NEAR(shown.getDoubleValue(), plain, 1e-4 * static_cast<double>(row.rangeEnd)) << shown;

            juce::String text;
            ASSERT_NO_THROW(text = parameter->getText(value, 1024));
            EXPECT_FALSE(text.isEmpty());
            ASSERT_NO_THROW(parameter->getValueForText(text));
            if (GetParam().isVst3 && !row.stepped)
            {
                EXPECT_NEAR(parameter->getValueForText(text), value, 1e-6);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BuiltPlugins, PluginParametersTest, ::testing::ValuesIn(builtPlugins()),
                         builtPluginName);
} // namespace
