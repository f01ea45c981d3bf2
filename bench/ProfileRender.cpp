// Renders a fixed stretch of one benchmark patch and exits: a run of fixed length for a
// profiler (callgrind counts the same instructions every run, so per-sample figures compare).
//   tarvik_profile [default|busy] [seconds of audio]
#include "BenchPatches.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    const bool busy = argc > 1 && std::strcmp(argv[1], "busy") == 0;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 10.0;

    const std::string home = juce::File::createTempFile("tarvik-profile").getFullPathName().toStdString();
    juce::File(home).createDirectory();
    setenv("HOME", home.c_str(), 1);

    {
        bench::Player player(busy ? bench::busyPatch : bench::defaultPatch);
        const int blocks = static_cast<int>(seconds * bench::sampleRate / bench::blockSize);
        float sum = 0.0f;
        for (int b = 0; b < blocks; ++b)
        {
            player.renderNextBlock();
            sum += player.output()[0];
        }
        std::printf("%s: %d blocks of %d samples (%d samples), first-sample sum %g\n",
                    busy ? "busy" : "default", blocks, bench::blockSize, blocks * bench::blockSize,
                    static_cast<double>(sum));
    }

    juce::File(home).deleteRecursively();
    return 0;
}
