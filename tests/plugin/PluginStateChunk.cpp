/*
 * Reads and rebuilds the host's saved state that wraps the plug-in's own blob, for tests that
 * inspect or replace that blob. extractOwnState peels the layers in order. For VST3 it first reads
 * the binary XML, its base-64 IComponent text and the 16-byte VstW block. It then reads the bank
 * header, and for VST3 it drops the private data behind the blob. hostStateCarrying walks the same
 * layers of a saved state, cuts the bank after its header, rewrites both size fields and appends
 * new bytes. stateBlob, stateElement, stateValueText and freshStateText build and read the blob
 * itself and the exact text a fresh instance writes.
 */
#include "PluginStateChunk.h"

#include "PluginParameterTable.h"

#include <cstring>
#include <iomanip>
#include <locale>
#include <sstream>

namespace
{
// A bank file: "CcnK", its size, "FBCh", version, plug-in id, plug-in version, program count, 128
// reserved bytes, then the chunk's size (big-endian) and the chunk.
constexpr size_t bankSizeField = 4;
// Offset of the chunk-size field from the bank's start; the chunk itself follows four bytes later,
// at 160.
constexpr size_t bankChunkSizeField = 156;
constexpr size_t bankHeaderSize = 160;

// The VST3 wrapper's "VstW" block before the bank: magic, block size 8, version 1, bypass.
constexpr size_t vstwBlockSize = 16;

// The component state must end with this text; its length (15 characters) is taken with strlen, so
// the terminating zero is not part of the match.
const char* const privateDataMarker = "JUCEPrivateData";

juce::uint32 readBigEndian(const char* bytes)
{
    return juce::ByteOrder::bigEndianInt(bytes);
}

// Writes value most significant byte first over the four bytes at offset, e.g. 0x00000104 as 00 00
// 01 04; the string must already reach offset + 4, since nothing grows it.
void writeBigEndian(std::string& bytes, size_t offset, juce::uint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + static_cast<size_t>(i)] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
}

std::string toString(const juce::MemoryBlock& block)
{
    // Copies every byte, zeros included, since the length comes from the block and not from a
    // terminator.
    return std::string(static_cast<const char*>(block.getData()), block.getSize());
}

::testing::AssertionResult readBank(const std::string& bytes, size_t offset, std::string& chunk)
{
    // offset is where the bank begins: 0 for a VST2 host state, the end of the VstW block for
    // VST3.
    if (bytes.size() < offset + bankHeaderSize)
        return ::testing::AssertionFailure() << "bank shorter than its header: " << bytes.size() - offset;
    if (bytes.compare(offset, 4, "CcnK") != 0 || bytes.compare(offset + 8, 4, "FBCh") != 0)
        return ::testing::AssertionFailure() << "no CcnK/FBCh bank header";
    const size_t size = readBigEndian(bytes.data() + offset + bankChunkSizeField);
    // The size field must account for the bytes exactly, so trailing bytes after the chunk fail
    // just as a short chunk does.
    if (bytes.size() != offset + bankHeaderSize + size)
        return ::testing::AssertionFailure() << "bank chunk size " << size << " against "
                                             << bytes.size() - offset - bankHeaderSize << " bytes";
    chunk = bytes.substr(offset + bankHeaderSize);
    return ::testing::AssertionSuccess();
}

// The VST3 component state: the blob, then 8 zero bytes, the private data, its size and the marker.
::testing::AssertionResult splitPrivateData(const std::string& chunk, std::string& blob)
{
    if (chunk.size() < 8)
        return ::testing::AssertionFailure() << "chunk of " << chunk.size() << " bytes";
    // The blob's own little-endian length field gives its size: 4 magic bytes, 4 length bytes, the
    // text and a zero byte, so a length of 100 gives 109 bytes.
    const size_t blobSize = 8 + static_cast<size_t>(juce::ByteOrder::littleEndianInt(chunk.data() + 4)) + 1;
    const size_t markerSize = std::strlen(privateDataMarker);
    // Needs room for 16 bytes and the marker after the blob; the bytes between the blob and the
    // marker are not otherwise checked.
    if (chunk.size() < blobSize + 16 + markerSize)
        return ::testing::AssertionFailure() << "no private data after the blob";
    if (chunk.compare(chunk.size() - markerSize, markerSize, privateDataMarker) != 0)
        return ::testing::AssertionFailure()
               << "the component state does not end with the private data marker";
    blob = chunk.substr(0, blobSize);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult readVst3Component(const juce::MemoryBlock& hostState, std::string& component)
{
    const auto outer =
        juce::AudioProcessor::getXmlFromBinary(hostState.getData(), static_cast<int>(hostState.getSize()));
    if (outer == nullptr || !outer->hasTagName("VST3PluginState"))
        return ::testing::AssertionFailure() << "the host state is no VST3PluginState element";
    const auto* child = outer->getChildByName("IComponent");
    juce::MemoryBlock decoded;
    // A missing child and base-64 text that fails to decode both end here.
    if (child == nullptr || !decoded.fromBase64Encoding(child->getAllSubText()))
        return ::testing::AssertionFailure() << "no readable IComponent state";
    component = toString(decoded);
    // The VstW block must be whole, because the bank is read from its end at offset 16.
    if (component.size() < vstwBlockSize || component.compare(0, 4, "VstW") != 0)
        return ::testing::AssertionFailure() << "the component state has no VstW block";
    return ::testing::AssertionSuccess();
}
} // namespace

::testing::AssertionResult extractOwnState(bool isVst3, const juce::MemoryBlock& hostState, std::string& blob)
{
    if (!isVst3)
    {
        // A VST2 host state is the bank itself, starting at byte 0.
        const auto bytes = toString(hostState);
        return readBank(bytes, 0, blob);
    }

    std::string component;
    if (auto read = readVst3Component(hostState, component); !read)
        return read;
    std::string chunk;
    if (auto bank = readBank(component, vstwBlockSize, chunk); !bank)
        return bank;
    // The bank's chunk still carries the wrapper's private data; only the leading blob is handed
    // back.
    return splitPrivateData(chunk, blob);
}

juce::MemoryBlock hostStateCarrying(bool isVst3, const juce::MemoryBlock& savedHostState,
                                    const std::string& bytes)
{
    // Takes the prefix by value and cuts or pads it to end with the bank header, so any old chunk
    // is dropped, then rewrites both sizes: for a 100-byte payload the bank size is 152 + 100 =
    // 252 (everything after magic and size field) and the chunk size is 100.
    const auto withBank = [&bytes](std::string prefix, size_t bankOffset)
    {
        prefix.resize(bankOffset + bankHeaderSize);
        const auto size = static_cast<juce::uint32>(bytes.size());
        writeBigEndian(prefix, bankOffset + bankSizeField,
                       static_cast<juce::uint32>(bankHeaderSize - 8) + size);
        writeBigEndian(prefix, bankOffset + bankChunkSizeField, size);
        return prefix + bytes;
    };

    if (!isVst3)
    {
        const auto state = withBank(toString(savedHostState), 0);
        return juce::MemoryBlock(state.data(), state.size());
    }

    std::string component;
    // An unreadable saved state gives an empty block rather than a guessed layout.
    if (!readVst3Component(savedHostState, component))
        return {};
    const auto newComponent = withBank(component, vstwBlockSize);
    // The outer element is built anew with only the IComponent child, and the new component ends
    // with the bytes, with no private data after them.
    juce::XmlElement outer("VST3PluginState");
    outer.createNewChildElement("IComponent")
        ->addTextElement(juce::MemoryBlock(newComponent.data(), newComponent.size()).toBase64Encoding());
    juce::MemoryBlock state;
    juce::AudioProcessor::copyXmlToBinary(outer, state);
    return state;
}

std::string stateBlob(const std::string& xmlText)
{
    // Same layout that splitPrivateData sizes the blob by: the length is written least significant
    // byte first, e.g. 300 as 2C 01 00 00, and a zero byte follows the text.
    std::string blob = "VC2!";
    const auto length = static_cast<juce::uint32>(xmlText.size());
    for (int shift = 0; shift < 32; shift += 8)
        blob.push_back(static_cast<char>((length >> shift) & 0xff));
    blob += xmlText;
    blob.push_back('\0');
    return blob;
}

std::unique_ptr<juce::XmlElement> stateElement(const std::string& blob)
{
    // Nine bytes is the least a blob can hold: magic, length field and the closing zero. The
    // length field is not read; the text is everything from byte 8 up to the last byte, so a
    // 20-byte blob yields 11 bytes of text.
    if (blob.size() < 9 || blob.compare(0, 4, "VC2!") != 0)
        return nullptr;
    return juce::XmlDocument::parse(
        juce::String::fromUTF8(blob.data() + 8, static_cast<int>(blob.size() - 9)));
}

std::string stateValueText(float value)
{
    std::ostringstream text;
    // The classic locale keeps the decimal point a '.' whatever the process locale is.
    text.imbue(std::locale::classic());
    // Widening to double and printing 20 significant digits shows the float's exact binary value,
    // 0.3f as 0.30000001192092895508; the general form drops trailing zeros, so 0.5 stays 0.5 and
    // 1 stays 1.
    text << std::setprecision(20) << static_cast<double>(value);
    return text.str();
}

std::string freshStateText()
{
    std::string text = "<TARVIK pluginVersion=\"1.5.51\" presetName=\"Preset\"";
    // One attribute per parameterTable row, in table order, each default written through
    // stateValueText.
    for (const auto& row : parameterTable)
        text += std::string(" ") + row.id + "=\"" + stateValueText(row.normalisedDefault) + "\"";
    return text + "/>";
}
