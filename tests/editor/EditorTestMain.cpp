// The editor tests' entry point: a home folder of their own, the framework's GUI started on this
// thread (which becomes the message thread), and every framework assertion turned into a test
// failure.
//
// Assertions: in builds that log them (the debug configuration of these tests defines
// JUCE_LOG_ASSERTIONS), each failed jassert reaches the current logger, which here fails the
// running test. The leak detector reports when the program ends, after the tests: an assertion
// then ends the program at once with a failing exit status, so the test run fails too.

#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace
{
std::atomic<bool> testsFinished{false};

class AssertionRecorder : public juce::Logger
{
    void logMessage(const juce::String& message) override
    {
        std::fprintf(stderr, "%s\n", message.toRawUTF8());
        if (!message.contains("Assertion failure"))
            return;
        if (testsFinished.load())
        {
            std::fprintf(stderr, "A framework assertion failed after the tests (a leak?)\n");
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE);
        }
        ADD_FAILURE() << message;
    }
};

std::string makeTemporaryHome()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvik_editor_tests_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return {};
    return pattern;
}
} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);

    // The processor reads and writes its settings file under the home folder.
    const auto home = makeTemporaryHome();
    if (home.empty())
    {
        std::fprintf(stderr, "cannot create a temporary home folder\n");
        return EXIT_FAILURE;
    }
    ::setenv("HOME", home.c_str(), 1);

    // Lives until the very end, so that the leak detector's reports still reach it.
    juce::Logger::setCurrentLogger(new AssertionRecorder);

    // Before the framework connects to the display, so that its windows find the atoms.
    virtualdisplay::connect();

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI gui;
        result = RUN_ALL_TESTS();
    }
    testsFinished.store(true);
    virtualdisplay::disconnect();

    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return result;
}
