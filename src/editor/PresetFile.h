#pragma once

#include <juce_core/juce_core.h>

// Preset files on disk: the file a name chosen in the save dialog stands for, and writing the
// state element into a file whole or not at all. Message thread.
namespace PresetFile
{
// The file a chosen file stands for: the chosen one when its extension is the preset extension
// in any letter case, else the chosen full path with the extension appended.
struct Target
{
    juce::File file;
    bool extensionAppended;
};
Target forChosenFile(const juce::File& chosen);

// The element as an XML document (declaration with the encoding UTF-8, no document type).
juce::MemoryBlock documentBytes(const juce::XmlElement& state);

// Extension of the temporary file a save writes first: not the preset extension, so that a file
// left behind by a save cut short (the host ended mid-write) is never listed as a preset.
constexpr const char* temporaryFileExtension = ".tmp";

// The longest file name, in bytes, that the file systems a preset folder lives on take.
constexpr int maximumFileNameBytes = 255;

// A hidden name for the temporary file, not taken yet: beside the target (in the same folder, so
// that it can replace the target in one step), after its name, with the temporary extension.
// The target's name is shortened as far as needed for the whole name to stay within
// maximumFileNameBytes, so that any name a file system takes for the target can be saved.
juce::File temporaryFileFor(const juce::File& file);

// Writes the element into a temporary file beside the target, creating missing parent folders,
// and swaps it in only when every byte reached the disk, so that a failed write (a full disk, a
// folder that does not take the file) leaves the old file as it was. Succeeds when the file holds
// the new content; otherwise fails with the system's reason where it gives one.
juce::Result write(const juce::XmlElement& state, const juce::File& file);
} // namespace PresetFile
