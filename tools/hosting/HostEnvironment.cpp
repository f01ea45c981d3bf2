#include "hosting/HostEnvironment.h"

#include <atomic>
#include <cstdlib>
#include <dlfcn.h>

namespace
{
// Written by Xlib on whichever thread reports an error; read by the main thread.
std::atomic<int> xErrorCount{0};

// Xlib's default handler prints and exits the process on any protocol error, including harmless
// ones that plug-ins provoke (a window property on a destroyed window, say). This one counts them.
int countXError(void* /*display*/, void* /*event*/)
{
    xErrorCount.fetch_add(1, std::memory_order_relaxed);
    return 0;
}

// Xlib is reached through the shared library by name, the way JUCE reaches it, so that the host
// neither links nor needs X11 when it runs without a display.
void prepareXlib()
{
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    if (xlib == nullptr)
        return;

    using InitThreads = int (*)();
    using ErrorHandler = int (*)(void*, void*);
    using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

    // Must come before any other Xlib call in the process: plug-ins talk to the X server from
    // their own threads.
    if (auto* initThreads = reinterpret_cast<InitThreads>(dlsym(xlib, "XInitThreads")))
        initThreads();

    if (auto* setErrorHandler = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler")))
        setErrorHandler(countXError);

    // The library stays loaded for the life of the process: the handler lives in it.
}
} // namespace

HostEnvironment::HostEnvironment(bool quietFrameworkLog)
{
    const char* display = std::getenv("DISPLAY");
    displayNamed = display != nullptr && display[0] != '\0';
    if (displayNamed)
        prepareXlib();

    juceInitialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    if (quietFrameworkLog)
        juce::Logger::setCurrentLogger(&silentLogger);
}

HostEnvironment::~HostEnvironment()
{
    if (juce::Logger::getCurrentLogger() == &silentLogger)
        juce::Logger::setCurrentLogger(nullptr);
}

int HostEnvironment::getXErrorCount()
{
    return xErrorCount.load(std::memory_order_relaxed);
}
