// Feeds arbitrary bytes to the settings reader as the content of the settings file, then runs
// the two writers: a file that parses keeps parsing and takes the new values, any other file is
// left exactly as it was.

#include "FuzzHome.h"

#include "core/StateXml.h"
#include "core/VornPluginStateHandler.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    useTemporaryHome();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const juce::File file = VornPluginStateHandler::getSettingsFile();
    file.getParentDirectory().createDirectory();
    // An empty input stands for a missing file.
    file.deleteFile();
    if (size > 0 && !file.replaceWithData(data, size))
        __builtin_trap();

    const bool readable = StateXml::readFile(file) != nullptr;

    VornPluginStateHandler handler;
    handler.loadSettings();
    handler.setWindowSize(901, 702);
    handler.savePresetLocation("/fuzz/presets");

    if (size == 0 || readable)
    {
        const auto root = StateXml::readFile(file);
        if (root == nullptr)
            __builtin_trap();
        if (root->getIntAttribute("window_width") != 901 || root->getIntAttribute("window_height") != 702 ||
            root->getStringAttribute("presetLocation") != "/fuzz/presets")
            __builtin_trap();
    }
    else
    {
        juce::MemoryBlock after;
        if (!file.loadFileAsData(after) || after.getSize() != size ||
            std::memcmp(after.getData(), data, size) != 0)
            __builtin_trap();
    }
    return 0;
}
