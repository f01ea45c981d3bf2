// The cost of an open editor, measured under an X display (run it under Xvfb by hand, for example
//   tests/editor/run-with-display.sh build-dev/bench/tarvik_editor_bench
// or xvfb-run -a build-dev/bench/tarvik_editor_bench):
//   - the time to open the editor at 810 by 630 and show its first frame: the first opening of
//     the process (fonts and caches cold) and the median and slowest of the openings after it;
//   - the message thread's CPU time per second of wall time while the editor sits idle, and while
//     one parameter is automated from another thread as a host's audio thread does (86 changes a
//     second, a slow sweep), with the frames painted and the area they covered per second.
//   tarvik_editor_bench [seconds per measurement] [openings]
// Goals: under 200 ms to open, under 1% of one core while idle.
#include "core/TarvikAudioProcessor.h"
#include "editor/TarvikAudioProcessorEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

namespace juce
{
// The framework's own step of its message loop (Linux): dispatches one message, waiting for one
// when none is pending and the argument is false.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
// Xlib's default handler exits the process on any protocol error, and a bare X server without a
// window manager lacks atoms that the framework sets on a new window: count those errors instead.
std::atomic<int> xErrors{0};

int countXError(void*, void*)
{
    xErrors.fetch_add(1);
    return 0;
}

void installXErrorCounter()
{
    // Reached by name, as the framework reaches Xlib; stays loaded while the handler is in use.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    if (xlib == nullptr)
        return;
    using ErrorHandler = int (*)(void*, void*);
    using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
    if (auto* setErrorHandler = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler")))
        setErrorHandler(countXError);
}

double cpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double wallMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

juce::AudioProcessorEditor* createTarvikEditor(TarvikAudioProcessor& processor)
{
    return new TarvikAudioProcessorEditor(processor);
}

// Lies over the whole editor and takes no clicks: it is painted with every frame the window
// paints, clipped to the area that frame covers.
class FrameCounter : public juce::Component
{
public:
    FrameCounter()
    {
        setInterceptsMouseClicks(false, false);
        setOpaque(false);
    }

    void paint(juce::Graphics& g) override
    {
        ++frames;
        const auto clip = g.getClipBounds();
        pixels += static_cast<juce::int64>(clip.getWidth()) * clip.getHeight();
    }

    int frames = 0;
    juce::int64 pixels = 0;
};

// Runs the message loop, blocking while nothing is pending, for the given time.
void runMessageLoop(double milliseconds)
{
    bool done = false;
    juce::Timer::callAfterDelay(static_cast<int>(milliseconds), [&done] { done = true; });
    while (!done)
        juce::dispatchNextMessageOnSystemQueue(false);
}

// Lets the repaints that are pending now reach the window.
void paintPendingFrames(juce::Component& window)
{
    if (auto* peer = window.getPeer())
        peer->performAnyPendingRepaintsNow();
}

struct OpenEditor
{
    OpenEditor(TarvikAudioProcessor& processorToUse) : processor(processorToUse) {}

    // Returns the milliseconds taken to build the editor and to show its first frame.
    std::pair<double, double> open()
    {
        const double start = wallMs();
        editor.reset(processor.createEditorIfNeeded());
        const double built = wallMs();
        editor->setTopLeftPosition(0, 0);
        editor->addToDesktop(0);
        editor->setVisible(true);
        paintPendingFrames(*editor);
        const double shown = wallMs();
        return {built - start, shown - start};
    }

    void close()
    {
        if (editor == nullptr)
            return;
        processor.editorBeingDeleted(editor.get());
        editor.reset();
    }

    ~OpenEditor() { close(); }

    TarvikAudioProcessor& processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

struct Cost
{
    double messageThreadPercent; // of one core
    double processPercent;
    double framesPerSecond;
    double pixelsPerSecond;
};

Cost measure(FrameCounter& counter, double seconds)
{
    counter.frames = 0;
    counter.pixels = 0;
    const double wallStart = wallMs();
    const double threadStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double processStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    runMessageLoop(seconds * 1000.0);
    const double wall = (wallMs() - wallStart) * 0.001;
    return {100.0 * (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart) / wall,
            100.0 * (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) / wall, counter.frames / wall,
            static_cast<double>(counter.pixels) / wall};
}

void printCost(const char* what, const Cost& cost)
{
    const double pixelsPerFrame =
        cost.framesPerSecond > 0.0 ? cost.pixelsPerSecond / cost.framesPerSecond : 0.0;
    std::printf("%-28s %8.3f %% %10.3f %% %10.1f %12.0f %10.0f\n", what, cost.messageThreadPercent,
                cost.processPercent, cost.framesPerSecond, cost.pixelsPerSecond, pixelsPerFrame);
}

// Moves one parameter as a host's automation does: on its own thread, once per block of 512
// samples at 44.1 kHz, a sine sweep of four seconds.
class Automation
{
public:
    Automation(juce::AudioProcessorValueTreeState& state, const juce::String& parameterID)
        : parameter(*state.getParameter(parameterID)), thread([this] { run(); })
    {
    }

    ~Automation()
    {
        running.store(false);
        thread.join();
    }

private:
    void run()
    {
        constexpr double blockSeconds = 512.0 / 44100.0;
        double time = 0.0;
        while (running.load())
        {
            const auto value =
                static_cast<float>(0.5 + 0.45 * std::sin(2.0 * juce::MathConstants<double>::pi * time / 4.0));
            parameter.setValue(value);
            parameter.sendValueChangedMessageToListeners(value);
            time += blockSeconds;
            std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int>(blockSeconds * 1e6)));
        }
    }

    juce::RangedAudioParameter& parameter;
    std::atomic<bool> running{true};
    std::thread thread;
};
} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.5, std::atof(argv[1])) : 5.0;
    const int openings = argc > 2 ? std::max(2, std::atoi(argv[2])) : 11;

    // The processor reads and writes its settings file under the home folder: use a fresh one,
    // so that the editor opens at its default size and nothing of the user's is touched.
    std::string home = (std::filesystem::temp_directory_path() / "tarvik_editor_bench_XXXXXX").string();
    if (::mkdtemp(home.data()) == nullptr)
        return EXIT_FAILURE;
    ::setenv("HOME", home.c_str(), 1);

    installXErrorCounter();
    int result = EXIT_SUCCESS;
    {
        juce::ScopedJuceInitialiser_GUI gui;
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        {
            std::fprintf(stderr, "tarvik_editor_bench needs an X display: run it under Xvfb\n");
            result = EXIT_FAILURE;
        }
        else
        {
            TarvikAudioProcessor::setEditorFactory(&createTarvikEditor);
            TarvikAudioProcessor processor;
            OpenEditor window(processor);

            std::vector<double> built, shown;
            for (int i = 0; i < openings; ++i)
            {
                const auto [buildMs, showMs] = window.open();
                built.push_back(buildMs);
                shown.push_back(showMs);
                runMessageLoop(100.0);
                if (i + 1 < openings)
                    window.close();
            }
            const auto& editor = *window.editor;
            std::printf("editor %d by %d\n\n", editor.getWidth(), editor.getHeight());
            std::printf("opening (ms)                   built     first frame\n");
            std::printf("  first of the process      %8.1f %12.1f\n", built.front(), shown.front());
            std::vector<double> laterBuilt(built.begin() + 1, built.end()),
                laterShown(shown.begin() + 1, shown.end());
            std::sort(laterBuilt.begin(), laterBuilt.end());
            std::sort(laterShown.begin(), laterShown.end());
            std::printf("  median of the next %2d     %8.1f %12.1f\n", openings - 1,
                        laterBuilt[laterBuilt.size() / 2], laterShown[laterShown.size() / 2]);
            std::printf("  slowest of the next %2d    %8.1f %12.1f\n\n", openings - 1, laterBuilt.back(),
                        laterShown.back());

            FrameCounter counter;
            window.editor->addAndMakeVisible(counter);
            counter.setBounds(window.editor->getLocalBounds());
            // Past the first updates and the value tree's timer slowing down.
            runMessageLoop(1500.0);

            std::printf("%-28s %10s %12s %10s %12s %10s\n", "", "message", "process", "frames/s", "pixels/s",
                        "px/frame");
            printCost("idle", measure(counter, seconds));
            for (const char* id : {"vcf_cf", "delay_time", "vco1_modSource", "lfo_rate"})
            {
                Automation automation(processor.getValueTreeState(), id);
                printCost((juce::String("automating ") + id).toRawUTF8(), measure(counter, seconds));
            }
            runMessageLoop(1000.0);
            printCost("idle again", measure(counter, seconds));

            window.editor->removeChildComponent(&counter);
            std::printf("\nX protocol errors counted (a bare X server lacks window-manager atoms): %d\n",
                        xErrors.load());
        }
    }

    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return result;
}
