#pragma once

#include <juce_core/juce_core.h>

// The command line of the headless host.
struct HostOptions
{
    juce::File pluginFile;
    juce::File midiFile;      // none: the built-in demo phrase
    juce::File outputFile;    // none: tarvik-render.wav in the working folder
    juce::File loadStateFile; // restored before rendering
    juce::File saveStateFile; // written after rendering
    juce::File editorPngFile; // set: picture the editor into this PNG file instead of rendering
    int editorWidth = 0;      // above 0: open the editor at this size (with editorHeight)
    int editorHeight = 0;
    double sampleRate = 44100.0;
    int blockSize = 512;
    double lengthSeconds = 0.0; // above 0: render exactly this long
    double tailSeconds = 2.0;   // rendered after the last MIDI event
    int bitsPerSample = 24;
    bool infoOnly = false; // describe the plug-in, render nothing
    bool verbose = false;  // show the framework's log while loading
    bool showHelp = false;

    // Parses the arguments after the program name. On failure returns false and sets error.
    bool parse(const juce::StringArray& arguments, juce::String& error);

    static juce::String usage();
};
