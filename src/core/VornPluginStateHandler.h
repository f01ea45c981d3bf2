#pragma once

#include <functional>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The user's working context beside the sound: preset name, preset folder, current preset
// file, window size and the settings file that remembers the folder and the size from one run
// to the next; also the processor's run-time fields (sample rate, tempo, the MIDI look-ahead
// event and the last block length).
//
// The settings file is "Vornwerk/Tarvik.settings" under the user's application-data folder:
// one element with the attributes presetLocation, window_width and window_height. It is read
// (or created) once by loadSettings and rewritten whole by each writer; several instances share
// it and the last writer wins.
class VornPluginStateHandler
{
public:
    struct WindowSize
    {
        int width;
        int height;
    };

    VornPluginStateHandler();
    virtual ~VornPluginStateHandler();

    // Reads the settings file, or creates it with the defaults. Runs on the thread that
    // constructs the processor, once, last in its constructor.
    void loadSettings();

    // Window size (message thread): setWindowSize stores the size and rewrites the settings
    // file with it.
    void saveWindowSize();
    void setWindowSize(int width, int height);
    WindowSize getWindowSize() const;
    WindowSize getDefaultWindowSize() const;

    // Preset folder (message thread): savePresetLocation stores the folder in the settings file
    // and in presetLocation; setPresetLocation only in presetLocation.
    void savePresetLocation(const juce::String& path);
    void setPresetLocation(const juce::String& path);
    juce::String getPresetLocation() const;

    // Opens the folder chooser on the parent of the current preset folder; a confirmed folder
    // becomes the preset folder and is saved. Returns at once (message thread).
    void choosePresetFolder();
    // What the chooser does: the folder it opens on, and the handling of its result (an empty
    // File is a cancel and changes nothing).
    juce::File getPresetFolderChooserStart() const;
    void presetFolderChosen(const juce::File& folder);

    void setCurrentPresetPath(const juce::String& path);

    // The preset name, callable from any thread. The text is kept under a lock for the state
    // functions; presetName (which the editor's label shares) follows it on the message thread:
    // at once when called there, otherwise through an asynchronous update. Without any message
    // thread, presetName is set at once.
    void setPresetName(const juce::String& name);
    juce::String getPresetName() const;

    static juce::File getSettingsFile();
    static juce::File getDefaultPresetFolder();

    // Run-time fields of the processor: written and read by the processor as its own code says.
    float sampleRate = 44100.0f;
    float tempo = 120.0f;
    // Set once by the processor's constructor; read-only afterwards (any thread).
    juce::String pluginVersion;
    // Message thread only (the editor's preset commands).
    juce::String currentPresetPath;
    juce::String lastSaveDirectory;
    // Written only on the message thread (see setPresetName); the editor's label shares it.
    juce::Value presetName;
    // Written by loadSettings (constructing thread, before any editor exists) and by the
    // message-thread writers; read by the editor on the message thread.
    juce::Value presetLocation;
    int defaultWindowWidth = 810;
    int defaultWindowHeight = 630;
    // Written by loadSettings (constructing thread) and setWindowSize (message thread); read
    // by the editor on the message thread.
    int windowWidth = 810;
    int windowHeight = 630;

    // MIDI look-ahead of the block being processed (audio thread only). The events are views
    // into the host's MIDI buffer, valid for the duration of one processBlock call.
    int pendingEventPosition = 0;
    bool hasPendingEvent = false;
    juce::MidiMessageMetadata pendingEvent;
    juce::MidiMessageMetadata currentEvent;
    int lastBlockSize = 0;

private:
    // Moves the locked preset-name text into presetName on the message thread.
    class PresetNameUpdater : public juce::AsyncUpdater
    {
    public:
        explicit PresetNameUpdater(VornPluginStateHandler& handlerToUpdate) : handler(handlerToUpdate) {}
        void handleAsyncUpdate() override;

    private:
        VornPluginStateHandler& handler;
    };

    static juce::File getSettingsFolder();
    void createDefaultSettingsFile();

    // What became of a change to the settings file: a missing file is created with the defaults
    // instead, and a file that does not parse is left as it is.
    enum class SettingsChange
    {
        createdWithDefaults,
        stored,
        fileUnreadable
    };
    SettingsChange changeSettingsFile(const std::function<void(juce::XmlElement&)>& change);

    // Preset name for the state functions: written by setPresetName on any thread, read by
    // getPresetName on any thread, always under presetNameLock.
    juce::CriticalSection presetNameLock;
    juce::String presetNameText;
    PresetNameUpdater presetNameUpdater{*this};

    // The open folder chooser (message thread); destroyed first, so its callback never
    // outlives this object.
    std::unique_ptr<juce::FileChooser> folderChooser;

    JUCE_DECLARE_NON_COPYABLE(VornPluginStateHandler)
};
