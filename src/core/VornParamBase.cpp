#include "core/VornParamBase.h"

#include <cmath>
#include <iterator>

namespace
{

// out_pan, out_drive and the last parameter that reset-all returns to its default
constexpr int outPanIndex = 40;
constexpr int outDriveIndex = 59;
constexpr int lastSoundParameterForReset = 41;
constexpr int lastParameterForResetAll = 57;

// One randomised parameter. A switch lands on 1 when the draw lies above its threshold and on 0
// otherwise (a draw equal to the threshold gives 0); any other parameter takes the draw itself.
struct RandomTarget
{
    static constexpr float takesDraw = -1.0f;

    int index;
    float threshold = takesDraw;
};

struct RandomGroup
{
    int switchIndex;
    const RandomTarget* first;
    const RandomTarget* last;
};

constexpr RandomTarget vco1Targets[] = {{0}, {1}, {2}, {3}, {4, 0.5f}};
constexpr RandomTarget vco2Targets[] = {{5}, {6}, {7}, {8}, {9, 0.5f}};
constexpr RandomTarget vcfTargets[] = {{12}, {13}, {14}, {15}, {16, 0.5f}, {17, 0.7f}};
constexpr RandomTarget env1Targets[] = {{21}, {22}, {23}};
constexpr RandomTarget env2Targets[] = {{25}, {26}, {27}};
constexpr RandomTarget lfoTargets[] = {{29}, {30}};
constexpr RandomTarget delayTargets[] = {{31}, {32}, {33}, {34}, {35}, {36}, {37, 0.6f}, {38}, {39, 0.5f}};

// In the order they are drawn: each group's switch parameter and its parameters in index order.
constexpr RandomGroup randomGroups[] = {
    {61, std::begin(vco1Targets), std::end(vco1Targets)},
    {62, std::begin(vco2Targets), std::end(vco2Targets)},
    {63, std::begin(vcfTargets), std::end(vcfTargets)},
    {64, std::begin(env1Targets), std::end(env1Targets)},
    {65, std::begin(env2Targets), std::end(env2Targets)},
    {66, std::begin(lfoTargets), std::end(lfoTargets)},
    {67, std::begin(delayTargets), std::end(delayTargets)},
};

} // namespace

VornParamBase::ChangeForwarder::ChangeForwarder(VornParamBase& ownerToCall,
                                                juce::RangedAudioParameter& parameterToForward)
    : owner(ownerToCall), parameter(parameterToForward), lastValue(parameterToForward.getValue())
{
}

void VornParamBase::ChangeForwarder::parameterChanged(const juce::String& parameterID, float newValue)
{
    if (std::isnan(newValue))
    {
        // Setting the value again calls the listeners at once, this one included: the value put
        // back is the one the processor already has. (Putting back the normalised value gives
        // exactly the old value in every range of the table.)
        puttingBack.store(true, std::memory_order_relaxed);
        parameter.setValue(lastValue.load(std::memory_order_relaxed));
        puttingBack.store(false, std::memory_order_relaxed);
        return;
    }
    if (puttingBack.load(std::memory_order_relaxed))
        return;

    lastValue.store(parameter.getValue(), std::memory_order_relaxed);
    owner.parameterChanged(parameterID, newValue);
}

VornParamBase::VornParamBase()
{
    random.setSeedRandomly();
    undoManager = std::make_unique<juce::UndoManager>();
    undoManager->clearUndoHistory();
    paramTable = std::make_unique<ParamDefinitionTable>();
    random.setSeedRandomly();
}

VornParamBase::~VornParamBase()
{
    undoManager.reset();
    paramTable.reset();
    paramIds.clear();
    valueTreeState.reset();
}

void VornParamBase::createParameters()
{
    const int numParameters = ParamDefinitionTable::numParameters;
    paramIds.resize(numParameters);
    parameters.resize(numParameters);
    forwarders.reserve(static_cast<size_t>(numParameters));

    for (int index = 0; index < numParameters; ++index)
    {
        const juce::String id = paramTable->getID(index);
        const juce::String name = paramTable->getName(index);
        const float defaultValue = paramTable->getDefault(index);

        // The Attributes form leaves the framework's own value-to-text and text-to-value
        // conversions in place; the label is the display name.
        const auto attributes = juce::AudioProcessorValueTreeStateParameterAttributes()
                                    .withLabel(name)
                                    .withMeta(false)
                                    .withAutomatable(true)
                                    .withDiscrete(false)
                                    .withCategory(juce::AudioProcessorParameter::genericParameter)
                                    .withBoolean(false);
        auto* parameter = valueTreeState->createAndAddParameter(
            std::make_unique<juce::AudioProcessorValueTreeState::Parameter>(
                juce::ParameterID(id), name, paramTable->getRange(index), defaultValue, attributes));
        jassert(parameter != nullptr);

        // The processor hears of the parameter's changes through its forwarder.
        forwarders.push_back(std::make_unique<ChangeForwarder>(*this, *parameter));
        valueTreeState->addParameterListener(id, forwarders.back().get());
        paramIds.set(index, id);
        parameters.set(index, parameter);

        parameterChanged(id, defaultValue);
    }

    valueTreeState->state = juce::ValueTree(juce::Identifier("TARVIK"));
}

void VornParamBase::stopListening()
{
    for (size_t index = 0; index < forwarders.size(); ++index)
        valueTreeState->removeParameterListener(paramIds[static_cast<int>(index)], forwarders[index].get());
}

juce::RangedAudioParameter& VornParamBase::parameterAt(int index) const
{
    return *parameters.getUnchecked(index);
}

void VornParamBase::setParameterByIndex(int index, float normalisedValue)
{
    // NaN from a file or a caller never reaches the parameter or the engine.
    if (std::isnan(normalisedValue))
        return;

    parameterAt(index).setValue(normalisedValue);
}

float VornParamBase::getParameterByIndex(int index) const
{
    return parameterAt(index).getValue();
}

float VornParamBase::getDefaultByIndex(int index) const
{
    return parameterAt(index).getDefaultValue();
}

void VornParamBase::setParameterToDefault(int index)
{
    auto& parameter = parameterAt(index);
    parameter.setValue(parameter.getDefaultValue());
}

void VornParamBase::randomizeOrReset(bool reset)
{
    if (!reset)
    {
        randomizeGroups();
        return;
    }

    for (int index = 0; index <= lastSoundParameterForReset; ++index)
        setParameterToDefault(index);

    setParameterByIndex(outPanIndex, 0.5f);
    setParameterByIndex(outDriveIndex, 0.0f);
}

void VornParamBase::seedRandomiser()
{
    random.setSeedRandomly();
}

void VornParamBase::randomizeGroups()
{
    seedRandomiser();

    bool groupIsOn[std::size(randomGroups)];
    for (size_t group = 0; group < std::size(randomGroups); ++group)
        groupIsOn[group] = getParameterByIndex(randomGroups[group].switchIndex) > 0.0f;

    for (size_t group = 0; group < std::size(randomGroups); ++group)
    {
        if (!groupIsOn[group])
            continue;

        for (const RandomTarget* target = randomGroups[group].first; target != randomGroups[group].last;
             ++target)
        {
            float draw = random.nextFloat();
            if (target->threshold != RandomTarget::takesDraw)
                draw = draw > target->threshold ? 1.0f : 0.0f;
            setParameterByIndex(target->index, draw);
        }
    }
}

void VornParamBase::resetAllToDefault()
{
    for (int index = 0; index <= lastParameterForResetAll; ++index)
        setParameterToDefault(index);
}

void VornParamBase::undo()
{
    if (undoManager->canUndo())
        undoManager->undo();
}

void VornParamBase::redo()
{
    if (undoManager->canRedo())
        undoManager->redo();
}
