#include "editor/PresetFile.h"

#include "editor/Quorbel_PluginMenuPresetHandler.h"

#include <cstring>
#include <filesystem>
#include <system_error>

PresetFile::Target PresetFile::forChosenFile(const juce::File& chosen)
{
    const juce::String extension = Quorbel_PluginMenuPresetHandler::presetFileExtension;
    if (chosen.getFileExtension().equalsIgnoreCase(extension))
        return {chosen, false};
    return {juce::File(chosen.getFullPathName() + extension), true};
}

juce::MemoryBlock PresetFile::documentBytes(const juce::XmlElement& state)
{
    juce::XmlElement::TextFormat format;
    format.customEncoding = "UTF-8";
    juce::MemoryOutputStream bytes;
    state.writeTo(bytes, format);
    return bytes.getMemoryBlock();
}

namespace
{
// The longest start of text whose UTF-8 form takes at most maximumBytes, whole characters only.
juce::String leadingCharactersWithin(const juce::String& text, size_t maximumBytes)
{
    size_t bytes = 0;
    int characters = 0;
    for (auto c = text.getCharPointer(); !c.isEmpty(); ++c, ++characters)
    {
        bytes += juce::CharPointer_UTF8::getBytesRequiredFor(*c);
        if (bytes > maximumBytes)
            break;
    }
    return text.substring(0, characters);
}
} // namespace

juce::File PresetFile::temporaryFileFor(const juce::File& file)
{
    const auto random = juce::String::toHexString(juce::Random::getSystemRandom().nextInt());
    // "." + stem + "." + up to 8 hex digits + ".tmp", and room for the number the framework adds
    // when that name is taken already.
    constexpr size_t roomForANumber = 8;
    const size_t fixedBytes = 2 + 8 + std::strlen(temporaryFileExtension) + roomForANumber;
    const auto stem = leadingCharactersWithin(file.getFileName(), maximumFileNameBytes - fixedBytes);
    return file.getParentDirectory().getNonexistentChildFile("." + stem + "." + random, temporaryFileExtension,
                                                             false);
}

juce::Result PresetFile::write(const juce::XmlElement& state, const juce::File& file)
{
    const auto bytes = documentBytes(state);

    // A parent that exists but is no folder is left to the file's creation below, which names
    // the fault ("Not a directory").
    const auto folder = file.getParentDirectory();
    if (!folder.exists())
    {
        const auto made = folder.createDirectory();
        if (made.failed())
            return made;
    }

    juce::TemporaryFile temporary(file, temporaryFileFor(file));
    {
        juce::FileOutputStream out(temporary.getFile());
        if (out.failedToOpen())
            return out.getStatus();
        out.write(bytes.getData(), bytes.getSize());
        out.flush();
        if (out.getStatus().failed())
            return out.getStatus();
    }

    // A write that the disk cut short reports no error to the stream: compare the size.
    if (temporary.getFile().getSize() != static_cast<juce::int64>(bytes.getSize()))
        return juce::Result::fail(juce::translate("Not all of it reached the disk"));

    // Replaces the target in one step; the temporary file goes with `temporary` when it fails.
    std::error_code error;
    std::filesystem::rename(temporary.getFile().getFullPathName().toStdString(),
                            file.getFullPathName().toStdString(), error);
    if (error)
        return juce::Result::fail(error.message());
    return juce::Result::ok();
}
