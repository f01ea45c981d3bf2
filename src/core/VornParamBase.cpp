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
