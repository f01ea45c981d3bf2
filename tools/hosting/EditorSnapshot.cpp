/*
 * Opens a plug-in's editor as a window of its own, runs the message loop so it can paint, reads
 * the screen pixels under it and saves them as a PNG. TemporaryHome points HOME at a fresh
 * temporary folder that holds a settings file with a window size. It keeps the old HOME and
 * XDG_CONFIG_HOME and puts them back before deleting the folder.
 */
#include "hosting/EditorSnapshot.h"

#include "hosting/ScreenGrab.h"

#include <cstdlib>

namespace EditorSnapshot
{
namespace
{
// Time the editor gets to open, lay out and paint (the plug-in paints from timers of its own that
// run in this host's message loop).
constexpr int settleMilliseconds = 1500;

// Dispatches in slices of up to 20 ms until the counter passes the end, so timers the editor
// starts get to fire; 1500 ms is about 75 slices.
void runMessageLoopFor(int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(milliseconds);
    while (juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
}

// present tells an unset variable apart from one set to empty, so restoring can unset it rather
// than set it to empty.
juce::String environmentValue(const char* name, bool& present)
{
    const char* value = std::getenv(name);
    present = value != nullptr;
    return present ? juce::String::fromUTF8(value) : juce::String();
}

void restoreEnvironment(const char* name, bool present, const juce::String& value)
{
    if (present)
        setenv(name, value.toRawUTF8(), 1);
    else
        unsetenv(name);
}
} // namespace

juce::Result writePng(juce::AudioPluginInstance& plugin, const juce::File& pngFile,
                      juce::Rectangle<int>& area)
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0')
        return juce::Result::fail("the editor needs an X display: run the host under xvfb-run");
    if (!plugin.hasEditor())
        return juce::Result::fail("the plug-in has no editor");

    std::unique_ptr<juce::AudioProcessorEditor> editor(plugin.createEditorIfNeeded());
    if (editor == nullptr)
        return juce::Result::fail("the plug-in did not open its editor");

    editor->setTopLeftPosition(0, 0);
    // Style flags of 0 give a window without a title bar or border drawn by JUCE.
    editor->addToDesktop(0);
    editor->setVisible(true);
    editor->toFront(false);
    runMessageLoopFor(settleMilliseconds);

    // Read after the settle time so that any resize while opening counts. area reaches the caller
    // even when the grab fails.
    area = editor->getScreenBounds();
    std::vector<std::uint32_t> pixels;
    const bool grabbed = grabScreenArea(area.getX(), area.getY(), area.getWidth(), area.getHeight(), pixels);

    // The host's window closes the plug-in's editor before the plug-in itself goes.
    editor.reset();
    runMessageLoopFor(100);

    if (!grabbed)
        return juce::Result::fail("the screen could not be read (an X server at depth 24 is needed)");

    // Pixels come in row order and are read as ARGB colours, so (x, y) is at y * width + x: in a
    // 405-wide picture, (2, 1) is index 407.
    juce::Image image(juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    {
        juce::Image::BitmapData bitmap(image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
                bitmap.setPixelColour(
                    x, y, juce::Colour(pixels[static_cast<std::size_t>(y * area.getWidth() + x)]));
    }

    // Removed first because a FileOutputStream would append to an existing file.
    pngFile.deleteFile();
    if (!pngFile.getParentDirectory().createDirectory())
        return juce::Result::fail("cannot create the folder of " + pngFile.getFullPathName());
    juce::FileOutputStream stream(pngFile);
    juce::PNGImageFormat png;
    if (!stream.openedOk() || !png.writeImageToStream(image, stream))
        return juce::Result::fail("cannot write " + pngFile.getFullPathName());
    return juce::Result::ok();
}

TemporaryHome::TemporaryHome(int windowWidth, int windowHeight, const juce::File& presetFolder)
{
    // Resolved before HOME changes, so the default preset folder stays in the user's real home.
    const auto documents = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    const auto presets = presetFolder != juce::File()
                             ? presetFolder
                             : documents.getChildFile("Vornwerk").getChildFile("TARVIK");
    folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                 .getNonexistentChildFile("tarvik-host-home", "");
    const auto settingsFolder = folder.getChildFile(".config").getChildFile("Vornwerk");
    settingsFolder.createDirectory();

    juce::XmlElement settings("TARVIK");
    settings.setAttribute("presetLocation", presets.getFullPathName());
    settings.setAttribute("window_width", windowWidth);
    settings.setAttribute("window_height", windowHeight);
    settings.writeTo(settingsFolder.getChildFile("Tarvik.settings"));

    previousHome = environmentValue("HOME", hadHome);
    previousConfigHome = environmentValue("XDG_CONFIG_HOME", hadConfigHome);
    setenv("HOME", folder.getFullPathName().toRawUTF8(), 1);
    // With XDG_CONFIG_HOME unset, the XDG default of HOME/.config names the config folder, which
    // is where the settings file was written.
    unsetenv("XDG_CONFIG_HOME");
}

TemporaryHome::~TemporaryHome()
{
    // Variables come back before the folder goes, and ones that were unset stay unset.
    restoreEnvironment("HOME", hadHome, previousHome);
    restoreEnvironment("XDG_CONFIG_HOME", hadConfigHome, previousConfigHome);
    folder.deleteRecursively();
}
} // namespace EditorSnapshot
