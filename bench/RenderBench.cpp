// Rendering cost of the whole sound path, through the processor as a host drives it.
// Reports CPU time per rendered second of audio and the real-time factor.
#include "BenchPatches.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace
{
void renderPatch(benchmark::State& state, const bench::Patch& patch)
{
    bench::Player player(patch);

    for (auto _ : state)
    {
        player.renderNextBlock();
        benchmark::DoNotOptimize(player.output());
    }

    const double renderedSeconds =
        static_cast<double>(state.iterations()) * bench::blockSize / bench::sampleRate;
    state.counters["rendered_s"] = renderedSeconds;
    // CPU time spent per rendered second (shown as a time: "1.2ms" is 1.2 ms per second of audio)
    // and how many times faster than real time that is.
    state.counters["cpu_per_rendered_s"] =
        benchmark::Counter(renderedSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime_factor"] = benchmark::Counter(renderedSeconds, benchmark::Counter::kIsRate);
}

void BM_DefaultPatch(benchmark::State& state)
{
    renderPatch(state, bench::defaultPatch);
}

void BM_BusyPatch(benchmark::State& state)
{
    renderPatch(state, bench::busyPatch);
}
} // namespace

BENCHMARK(BM_DefaultPatch)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_BusyPatch)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    // The processor reads and writes its settings file under HOME; keep the user's untouched.
    const std::string home = juce::File::createTempFile("tarvik-bench").getFullPathName().toStdString();
    juce::File(home).createDirectory();
    setenv("HOME", home.c_str(), 1);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    juce::File(home).deleteRecursively();
    return 0;
}
