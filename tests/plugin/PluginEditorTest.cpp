// The editors of the built plug-ins opened and closed as a host does, two instances at once, while
// the host's audio thread plays a note and automates every parameter. Needs an X display: the test
// is skipped without one (ctest runs it once more under a virtual display of its own).

#include "BuiltPluginTest.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>

namespace
{
constexpr int blockSize = 256;
constexpr int instances = 2;
constexpr int openings = 3;

bool displayCanBeOpened()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

void runMessageLoopFor(int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(milliseconds);
    while (juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
}

// The host's audio thread: blocks with a held note, each preceded by a change of one of the
// plug-ins' own parameters, until told to stop.
class AutomationThread
{
public:
    explicit AutomationThread(std::vector<juce::AudioPluginInstance*> pluginsToPlay)
        : plugins(std::move(pluginsToPlay))
    {
        thread = std::thread([this] { run(); });
    }

    ~AutomationThread() { stop(); }

    void stop()
    {
        running = false;
        if (thread.joinable())
            thread.join();
    }

    bool allOutputFinite() const { return finite; }
    int blocksPlayed() const { return blocks; }

private:
    void run()
    {
        juce::AudioBuffer<float> audio(2, blockSize);
        for (int step = 0; running; ++step)
        {
            for (auto* plugin : plugins)
            {
                const auto own = ownParameters(*plugin);
                auto* parameter = own[static_cast<size_t>(step) % own.size()];
                parameter->setValue(static_cast<float>((step * 37) % 101) / 100.0f);

                juce::MidiBuffer midi;
                if (step % 64 == 0)
                    midi.addEvent(juce::MidiMessage::noteOn(1, 48 + step % 24, 0.8f), 0);
                audio.clear();
                plugin->processBlock(audio, midi);
                finite = finite && allFinite(audio);
            }
            ++blocks;
        }
    }

    std::vector<juce::AudioPluginInstance*> plugins;
    std::atomic<bool> running{true};
    std::atomic<bool> finite{true};
    std::atomic<int> blocks{0};
    std::thread thread;
};

class PluginEditorTest : public BuiltPluginTest
{
};
} // namespace

TEST_P(PluginEditorTest, TwoEditorsOpenAndCloseWhileTheHostAutomatesEveryParameter)
{
    if (!displayCanBeOpened())
        GTEST_SKIP() << "no X display";

    std::vector<LoadedPlugin> loadedPlugins;
    std::vector<juce::AudioPluginInstance*> plugins;
    for (int i = 0; i < instances; ++i)
    {
        loadedPlugins.push_back(load(44100.0, blockSize));
        ASSERT_NE(loadedPlugins.back().instance, nullptr);
        loadedPlugins.back().instance->prepareToPlay(44100.0, blockSize);
        plugins.push_back(loadedPlugins.back().instance.get());
    }

    AutomationThread automation(plugins);
    for (int round = 0; round < openings; ++round)
    {
        std::vector<std::unique_ptr<juce::AudioProcessorEditor>> editors;
        for (auto* plugin : plugins)
        {
            editors.emplace_back(plugin->createEditorIfNeeded());
            ASSERT_NE(editors.back(), nullptr);
            editors.back()->setTopLeftPosition(40 * static_cast<int>(editors.size()), 40);
            editors.back()->addToDesktop(0);
            editors.back()->setVisible(true);
            runMessageLoopFor(100);
        }
        runMessageLoopFor(300);
        // The first closes while the second stays open, then the second.
        for (auto& editor : editors)
        {
            editor.reset();
            runMessageLoopFor(100);
        }
    }
    automation.stop();

    EXPECT_GT(automation.blocksPlayed(), 0);
    EXPECT_TRUE(automation.allOutputFinite());
    for (auto* plugin : plugins)
        plugin->releaseResources();
}

INSTANTIATE_TEST_SUITE_P(BuiltPlugins, PluginEditorTest, ::testing::ValuesIn(builtPlugins()),
                         builtPluginName);
