#include "core/VornParamBase.h"

VornParamBase::VornParamBase()
{
    random.setSeedRandomly();
    undoManager = std::make_unique<juce::UndoManager>();
    undoManager->clearUndoHistory();
    random.setSeedRandomly();
}

VornParamBase::~VornParamBase()
{
    undoManager.reset();
    paramIds.clear();
    valueTreeState.reset();
}

void VornParamBase::createParameters()
{
    valueTreeState->state = juce::ValueTree(juce::Identifier("TARVIK"));
}

void VornParamBase::setParameterByIndex(int index, float normalisedValue)
{
    juce::ignoreUnused(index, normalisedValue);
}

float VornParamBase::getParameterByIndex(int index) const
{
    juce::ignoreUnused(index);
    return 0.0f;
}

float VornParamBase::getDefaultByIndex(int index) const
{
    juce::ignoreUnused(index);
    return 0.0f;
}

void VornParamBase::randomizeOrReset(bool reset)
{
    juce::ignoreUnused(reset);
}

void VornParamBase::resetAllToDefault() {}

void VornParamBase::undo() {}

void VornParamBase::redo() {}
