// The plug-ins are created, prepared and released on the thread that runs the tests, which is
// the host's message thread.

#include "hosting/HostEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // The plug-ins keep a settings file under the user's home folder: the tests give them a home
    // of their own, so that they neither read nor change the settings of the user running them.
    const juce::File home(TARVIK_PLUGIN_TEST_HOME);
    if (!home.createDirectory() || setenv("HOME", TARVIK_PLUGIN_TEST_HOME, 1) != 0)
        return EXIT_FAILURE;

    const HostEnvironment environment;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
