// The plug-ins are created, prepared and released on the thread that runs the tests, which is
// the host's message thread.

#include "hosting/HostEnvironment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const HostEnvironment environment;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
