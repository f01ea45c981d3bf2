#include "editor/Quorbel_PluginMenuPresetHandler.h"

namespace
{
struct ColourSetting
{
    int colourId;
    juce::uint32 argb;
};

const ColourSetting menuColours[] = {
    {juce::PopupMenu::backgroundColourId, 0xfedddddd},
    {juce::PopupMenu::textColourId, 0xff393939},
    {juce::PopupMenu::highlightedBackgroundColourId, 0xff2583c2},
    {juce::PopupMenu::highlightedTextColourId, 0xffeeeeee},
    {juce::PopupMenu::headerTextColourId, 0xdd121212},
    {juce::ComboBox::backgroundColourId, 0xff9f9f9f},
    {juce::ComboBox::arrowColourId, 0xff454545},
    {juce::ComboBox::textColourId, 0xff363636},
    {juce::ComboBox::buttonColourId, 0xffcccccc},
};
} // namespace

Quorbel_PluginMenuPresetHandler::Quorbel_PluginMenuPresetHandler()
{
    webSiteLink.setURL(juce::URL("https://www.vornwerk.com"));
    manualLink.setURL(juce::URL("https://www.vornwerk.com/tarvik/manual"));
    contactLink.setURL(juce::URL("https://www.vornwerk.com/contact"));
    for (const auto& colour : menuColours)
        menuLookAndFeel.setColour(colour.colourId, juce::Colour(colour.argb));
}

Quorbel_PluginMenuPresetHandler::~Quorbel_PluginMenuPresetHandler()
{
    presetFiles.clear();
}

juce::PopupMenu Quorbel_PluginMenuPresetHandler::buildPresetMenu(const juce::String& presetFolder)
{
    presetFiles.clear();
    juce::PopupMenu menu;
    menu.setLookAndFeel(&menuLookAndFeel);
    scanPresetFolder(menu, presetFolder);
    return menu;
}

void Quorbel_PluginMenuPresetHandler::scanPresetFolder(juce::PopupMenu&, const juce::String&)
{
    // The folder scan comes with the preset commands; until then the menu stays empty.
}

juce::PopupMenu Quorbel_PluginMenuPresetHandler::buildPluginMenu()
{
    // The plug-in menu's commands come with the preset commands; until then it is empty.
    juce::PopupMenu menu;
    menu.setLookAndFeel(&menuLookAndFeel);
    return menu;
}

int Quorbel_PluginMenuPresetHandler::stepPreset(PresetStep, const juce::String&, const juce::String&)
{
    return 0;
}
