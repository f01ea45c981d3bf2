// Renders a fixed stretch of one benchmark patch: a run of fixed length for a profiler
// (callgrind counts the same instructions every run, so per-sample figures compare), or, with
// a repeat count, a quick timing that reports the fastest and the median of the repeats (the
// fastest is the figure least disturbed by other work on a busy machine).
//   tarvik_profile [default|busy] [seconds of audio] [repeats]
#include "BenchPatches.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace
{
double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
} // namespace

int main(int argc, char** argv)
{
    const bool busy = argc > 1 && std::strcmp(argv[1], "busy") == 0;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 10.0;
    const int repeats = argc > 3 ? std::max(1, std::atoi(argv[3])) : 0;

    const std::string home = juce::File::createTempFile("tarvik-profile").getFullPathName().toStdString();
    juce::File(home).createDirectory();
    setenv("HOME", home.c_str(), 1);

    {
        bench::Player player(busy ? bench::busyPatch : bench::defaultPatch);
        const int blocks = static_cast<int>(seconds * bench::sampleRate / bench::blockSize);
        const double rendered = static_cast<double>(blocks) * bench::blockSize / bench::sampleRate;
        std::vector<double> msPerSecond;
        float sum = 0.0f;
        for (int r = 0; r < std::max(1, repeats); ++r)
        {
            const double start = threadCpuSeconds();
            for (int b = 0; b < blocks; ++b)
            {
                player.renderNextBlock();
                sum += player.output()[0];
            }
            msPerSecond.push_back((threadCpuSeconds() - start) * 1000.0 / rendered);
        }
        std::printf("%s: %d blocks of %d samples, first-sample sum %g\n", busy ? "busy" : "default", blocks,
                    bench::blockSize, static_cast<double>(sum));
        if (repeats > 0)
        {
            std::sort(msPerSecond.begin(), msPerSecond.end());
            std::printf("ms CPU per rendered second: fastest %.4f median %.4f\n", msPerSecond.front(),
                        msPerSecond[msPerSecond.size() / 2]);
        }
    }

    juce::File(home).deleteRecursively();
    return 0;
}
