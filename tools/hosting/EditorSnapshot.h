#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Pictures of a plug-in's editor without a DAW: the editor is opened in a window of its own on the
// X display (Xvfb serves), given time to paint, and what the screen shows of it is written to a PNG
// file. Call on the message thread, with an X display named in DISPLAY. area receives the editor's
// place on the screen, which is the picture's size.
namespace EditorSnapshot
{
juce::Result writePng(juce::AudioPluginInstance& plugin, const juce::File& pngFile,
                      juce::Rectangle<int>& area);

// Tarvik's editor opens at the window size kept in its settings file. To picture it at another
// size without touching the user's settings, the host gives the plug-in a home folder of its own
// (HOME for this process) whose settings file holds that size, and the preset folder given (by
// default the usual one in the user's documents). Create it before the plug-in is loaded; the
// folder is removed when the object ends.
class TemporaryHome
{
public:
    TemporaryHome(int windowWidth, int windowHeight, const juce::File& presetFolder = {});
    ~TemporaryHome();

    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

private:
    juce::File folder;
    juce::String previousHome;
    juce::String previousConfigHome;
    bool hadHome = false;
    bool hadConfigHome = false;
};
} // namespace EditorSnapshot
