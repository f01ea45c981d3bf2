#include "editor/PresetFile.h"

#include "editor/Quorbel_PluginMenuPresetHandler.h"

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

juce::File PresetFile::temporaryFileFor(const juce::File& file)
{
    const auto random = juce::String::toHexString(juce::Random::getSystemRandom().nextInt());
    return file.getParentDirectory().getNonexistentChildFile("." + file.getFileName() + "." + random,
                                                             temporaryFileExtension, false);
}

bool PresetFile::write(const juce::XmlElement& state, const juce::File& file)
{
    const auto bytes = documentBytes(state);

    if (!file.getParentDirectory().createDirectory())
        return false;

    juce::TemporaryFile temporary(file, temporaryFileFor(file));
    {
        juce::FileOutputStream out(temporary.getFile());
        if (!out.openedOk())
            return false;
        out.write(bytes.getData(), bytes.getSize());
        out.flush();
        if (out.getStatus().failed())
            return false;
    }

    // A write that the disk cut short reports no error to the stream: compare the size.
    if (temporary.getFile().getSize() != static_cast<juce::int64>(bytes.getSize()))
        return false;

    return temporary.overwriteTargetFileWithTemporary();
}
