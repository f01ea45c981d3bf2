// Feeds arbitrary bytes to the host-state restore (as a binary state and as preset text) and
// checks that whatever state results saves and restores to the same bytes.

#include "FuzzHome.h"

#include "core/StateXml.h"
#include "core/TarvikAudioProcessor.h"
#include "core/XmlOuterElementParser.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
TarvikAudioProcessor& processor()
{
    // Built once: constructing the processor costs far more than one restore.
    static TarvikAudioProcessor* const instance = new TarvikAudioProcessor();
    return *instance;
}

juce::MemoryBlock savedState()
{
    juce::MemoryBlock block;
    processor().getStateInformation(block);
    return block;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    useTemporaryHome();
    processor();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return 0;

    auto& target = processor();
    target.setStateInformation(data, static_cast<int>(size));

    // The same bytes as the text of a preset file.
    if (const auto xml = XmlOuterElementParser::parse(reinterpret_cast<const char*>(data), size))
        target.applyStateXml(xml.get());

    // Whatever was restored must survive a save and a restore unchanged.
    const juce::MemoryBlock first = savedState();
    if (StateXml::readBinary(first.getData(), static_cast<int>(first.getSize())) == nullptr)
        __builtin_trap();
    target.setStateInformation(first.getData(), static_cast<int>(first.getSize()));
    const juce::MemoryBlock second = savedState();
    if (first != second)
        __builtin_trap();

    return 0;
}
