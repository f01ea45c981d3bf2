#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// What a headless host must set up before it touches a plug-in, held for the life of the program:
// Xlib's thread support and a forgiving X error handler (when an X server is in reach), then JUCE's
// message manager on the calling thread, which becomes the message thread. Create exactly one, first
// thing in main, and create, prepare and release every plug-in on this same thread.
class HostEnvironment
{
public:
    // With quietFrameworkLog, the framework's log lines (plug-in loading steps) are dropped.
    explicit HostEnvironment(bool quietFrameworkLog = true);
    ~HostEnvironment();

    HostEnvironment(const HostEnvironment&) = delete;
    HostEnvironment& operator=(const HostEnvironment&) = delete;

    // Whether an X display was named in the environment when the host started.
    bool hasDisplay() const { return displayNamed; }

    // Number of X protocol errors that the handler swallowed so far (0 without a display).
    static int getXErrorCount();

private:
    // Drops every line of the framework's log.
    class SilentLogger : public juce::Logger
    {
        void logMessage(const juce::String&) override {}
    };

    bool displayNamed = false;
    SilentLogger silentLogger;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juceInitialiser;
};
