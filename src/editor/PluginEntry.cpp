#include "core/TarvikAudioProcessor.h"
#include "editor/TarvikAudioProcessorEditor.h"

namespace
{
juce::AudioProcessorEditor* createTarvikEditor(TarvikAudioProcessor& processor)
{
    return new TarvikAudioProcessorEditor(processor);
}
} // namespace

// The plug-in's entry point: the framework's wrapper calls it for every new instance.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    TarvikAudioProcessor::setEditorFactory(&createTarvikEditor);
    return new TarvikAudioProcessor();
}
