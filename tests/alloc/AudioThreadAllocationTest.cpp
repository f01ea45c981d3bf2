// The audio thread must not allocate for blocks up to the length the host announced in
// prepareToPlay. This program replaces the global allocation functions (operator new in all its
// forms, and the C allocator that the framework's buffers use) with counting ones, and counts
// what the processor allocates inside processBlock over sweeps of block lengths.
#include "core/TarvikAudioProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
// Counting is on only on the thread that renders, and only around processBlock.
thread_local bool countingOnThisThread = false;
std::atomic<long> allocationCount{0};

void noteAllocation() noexcept
{
    if (countingOnThisThread)
        allocationCount.fetch_add(1, std::memory_order_relaxed);
}

// The allocations made while `render` runs on this thread.
template <typename Render> long allocationsDuring(Render&& render)
{
    const long before = allocationCount.load();
    countingOnThisThread = true;
    render();
    countingOnThisThread = false;
    return allocationCount.load() - before;
}
} // namespace

// The C allocator, counted. The framework's audio buffers take their memory from malloc and
// calloc, not from operator new. Left alone under a sanitizer that brings its own C allocator
// (address, thread, memory): GCC names them with __SANITIZE_*__, clang with __has_feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_HWADDRESS__) || defined(__SANITIZE_THREAD__)
#define TARVIK_SANITIZED_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(hwaddress_sanitizer) ||                                \
    __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define TARVIK_SANITIZED_ALLOCATOR 1
#endif
#endif

#if defined(TARVIK_SANITIZED_ALLOCATOR)
constexpr bool cAllocatorCounted = false;
#else
constexpr bool cAllocatorCounted = true;

extern "C"
{
    void* __libc_malloc(std::size_t size);
    void* __libc_calloc(std::size_t count, std::size_t size);
    void* __libc_realloc(void* pointer, std::size_t size);
    void* __libc_memalign(std::size_t alignment, std::size_t size);

    void* malloc(std::size_t size)
    {
        noteAllocation();
        return __libc_malloc(size);
    }

    void* calloc(std::size_t count, std::size_t size)
    {
        noteAllocation();
        return __libc_calloc(count, size);
    }

    void* realloc(void* pointer, std::size_t size)
    {
        noteAllocation();
        return __libc_realloc(pointer, size);
    }

    void* aligned_alloc(std::size_t alignment, std::size_t size)
    {
        noteAllocation();
        return __libc_memalign(alignment, size);
    }

    int posix_memalign(void** result, std::size_t alignment, std::size_t size)
    {
        noteAllocation();
        void* memory = __libc_memalign(alignment, size);
        if (memory == nullptr)
            return ENOMEM;
        *result = memory;
        return 0;
    }
}
#endif

// operator new in all its forms, counted; the memory comes from the C allocator (not counted a
// second time), and operator delete gives it back there.
namespace
{
void* allocate(std::size_t size, std::size_t alignment) noexcept
{
    noteAllocation();
    const bool counting = countingOnThisThread;
    countingOnThisThread = false; // the same allocation
    void* memory = alignment == 0
                       ? std::malloc(size == 0 ? 1 : size)
                       : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    countingOnThisThread = counting;
    return memory;
}

void* allocateOrThrow(std::size_t size, std::size_t alignment)
{
    void* memory = allocate(size, alignment);
    if (memory == nullptr)
        throw std::bad_alloc();
    return memory;
}
} // namespace

void* operator new(std::size_t size)
{
    return allocateOrThrow(size, 0);
}
void* operator new[](std::size_t size)
{
    return allocateOrThrow(size, 0);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocate(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

namespace
{
// The processors read and write the settings file under HOME: a fresh folder for the run.
class TemporaryHome : public ::testing::Environment
{
public:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvik_alloc_tests_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        ::setenv("HOME", folder.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

private:
    std::string folder;
};
const auto* const temporaryHome = ::testing::AddGlobalTestEnvironment(new TemporaryHome);

// Everything that has work buffers or a per-block path at work: delay, drive, limiter,
// sub-oscillator, both modulation slots, the LFO and portamento.
void setBusyPatch(TarvikAudioProcessor& processor)
{
    const std::pair<const char*, float> values[] = {
        {"delay_onoff", 1.0f},     {"delay_fb", 0.6f},        {"delay_mod", 0.4f},
        {"out_drive", 0.5f},       {"out_limiter", 1.0f},     {"vcf_sub", 0.2f},
        {"vco1_modDep", 0.3f},     {"vco1_modSource", 1.0f},  {"lfo_rate", 0.6f},
        {"midiMod_source1", 0.2f}, {"midiMod_target1", 0.5f}, {"midiMod_dep1", 0.8f},
        {"midiMod_source2", 0.4f}, {"midiMod_target2", 1.0f}, {"midiMod_dep2", 0.7f},
        {"porta_onoff", 1.0f},     {"out_vol", 1.0f}};
    for (const auto& [id, value] : values)
    {
        const int index = processor.paramIds.indexOf(id);
        ASSERT_GE(index, 0) << id;
        processor.setParameterByIndex(index, value);
    }
}

std::unique_ptr<TarvikAudioProcessor> makeProcessor(double sampleRate, int announcedBlockSize)
{
    auto processor = std::make_unique<TarvikAudioProcessor>();
    processor->setPlayConfigDetails(0, 2, sampleRate, announcedBlockSize);
    processor->prepareToPlay(sampleRate, announcedBlockSize);
    setBusyPatch(*processor);
    return processor;
}

// One block of the sweep, with its buffers made in advance (making them allocates).
struct Block
{
    Block(int length, int index) : audio(2, length)
    {
        const int note = 48 + index % 24;
        if (index % 3 == 0)
            midi.addEvent(juce::MidiMessage::noteOn(1, note, static_cast<juce::uint8>(40 + index % 80)), 0);
        if (index % 3 == 2)
            midi.addEvent(juce::MidiMessage::noteOff(1, note - 2), length - 1);
        midi.addEvent(juce::MidiMessage::pitchWheel(1, (index * 2711) % 16384), length / 2);
        midi.addEvent(juce::MidiMessage::controllerEvent(1, 1 + index % 3, (index * 37) % 128), 0);
        midi.addEvent(juce::MidiMessage::aftertouchChange(1, note, (index * 53) % 128), length - 1);
    }

    juce::AudioBuffer<float> audio;
    juce::MidiBuffer midi;
};

std::vector<Block> makeSweep(const std::vector<int>& lengths)
{
    std::vector<Block> blocks;
    blocks.reserve(lengths.size());
    for (size_t i = 0; i < lengths.size(); ++i)
        blocks.emplace_back(lengths[i], static_cast<int>(i));
    return blocks;
}

// Lengths up to `longest`: single samples, around the 512 limit, the engine's 4048, the
// limiter's 4096 and just below it, the longest itself and back, each change of length both
// ways, and repeats of one length.
std::vector<int> sweepUpTo(int longest)
{
    const int candidates[] = {longest, 1,           512,         513,     600,     256,  4048,
                              4049,    37,          600,         600,     8192,    1000, 4095,
                              5000,    longest - 1, longest / 2, 64,      longest, 2,    4096,
                              300,     4093,        513,         longest, 17,      511,  longest};
    std::vector<int> lengths;
    for (const int length : candidates)
        if (length >= 1 && length <= longest)
            lengths.push_back(length);
    return lengths;
}

// Keeps the compiler from leaving out an allocation whose memory is never used.
void keep(void* memory)
{
    asm volatile("" : : "g"(memory) : "memory");
}

bool sameSamples(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int c = 0; c < 2; ++c)
        if (std::memcmp(a.getReadPointer(c), b.getReadPointer(c),
                        sizeof(float) * static_cast<size_t>(a.getNumSamples())) != 0)
            return false;
    return true;
}
} // namespace

TEST(AudioThreadAllocation, CounterSeesTheAllocatorsInUse)
{
    // The counter must see what the standard containers and the framework's buffers allocate,
    // or a sweep without allocations proves nothing.
    EXPECT_GT(allocationsDuring(
                  []
                  {
                      std::vector<float> values(1000);
                      keep(values.data());
                  }),
              0);
    EXPECT_EQ(allocationsDuring([] {}), 0);

    if (!cAllocatorCounted)
        GTEST_SKIP()
            << "the C allocator belongs to the sanitizer here: the framework's buffers are not counted";
    EXPECT_GT(allocationsDuring(
                  []
                  {
                      juce::AudioBuffer<float> buffer(2, 1000);
                      keep(buffer.getWritePointer(0));
                  }),
              0);
}

TEST(AudioThreadAllocation, BlocksUpToTheAnnouncedLengthAllocateNothing)
{
    struct Case
    {
        double sampleRate;
        int announced;
    };
    const Case cases[] = {
        {44100.0, 512}, {48000.0, 1024}, {44100.0, 4096}, {96000.0, 8192}, {48000.0, 20000}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.sampleRate << " Hz, announced " << c.announced);
        auto processor = makeProcessor(c.sampleRate, c.announced);
        auto blocks = makeSweep(sweepUpTo(c.announced));
        for (auto& block : blocks)
        {
            const int length = block.audio.getNumSamples();
            const int previous = processor->lastBlockSize;
            const long count = allocationsDuring([&] { processor->processBlock(block.audio, block.midi); });
            EXPECT_EQ(count, 0) << "a block of " << length << " samples after one of " << previous;
        }
        // it sounded
        EXPECT_GT(blocks.back().audio.getMagnitude(0, blocks.back().audio.getNumSamples()), 0.0f);
    }
}

TEST(AudioThreadAllocation, LongerBlocksThanAnnouncedRenderTheSameSamples)
{
    // A host that sends longer blocks than it announced gets the samples of one that announced
    // them, block for block (the processor allocates for them then).
    const std::vector<int> lengths = {64, 700, 64, 4048, 9000, 513, 20000, 1, 9000, 5000, 600};
    auto announcedShort = makeProcessor(48000.0, 64);
    auto announcedLong = makeProcessor(48000.0, 20000);
    auto shortBlocks = makeSweep(lengths);
    auto longBlocks = makeSweep(lengths);
    for (size_t i = 0; i < lengths.size(); ++i)
    {
        announcedShort->processBlock(shortBlocks[i].audio, shortBlocks[i].midi);
        announcedLong->processBlock(longBlocks[i].audio, longBlocks[i].midi);
        EXPECT_TRUE(sameSamples(shortBlocks[i].audio, longBlocks[i].audio))
            << "block " << i << " of " << lengths[i];
        EXPECT_EQ(announcedShort->getEngine()->getWorkBufferSize(),
                  announcedLong->getEngine()->getWorkBufferSize());
    }
    EXPECT_GT(longBlocks.back().audio.getMagnitude(0, lengths.back()), 0.0f);
}
