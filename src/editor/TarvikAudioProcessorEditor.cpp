/*
 * Builds the plug-in window and carries out the toolbar's button clicks. The constructor installs
 * the system functions, the default look-and-feel, the main panel and the size limits, then takes
 * its size from the processor. resized() writes every new size back to the processor. Toolbar
 * menus go through showMenu, and their results come back to handlePluginMenuCommand only while the
 * editor still exists.
 */
#include "editor/TarvikAudioProcessorEditor.h"

#include "editor/ColourSettings.h"
#include "editor/Tarvik_Gui_Main.h"

namespace
{
// Alert windows and text buttons without a look-and-feel of their own.
const ColourSetting defaultColours[] = {
    {juce::AlertWindow::backgroundColourId, 0xff282828}, {juce::AlertWindow::textColourId, 0xcccccccc},
    {juce::AlertWindow::outlineColourId, 0xff707070},    {juce::TextButton::buttonOnColourId, 0xffcccccc},
    {juce::TextButton::buttonColourId, 0xff121212},      {juce::TextButton::textColourOnId, 0xff121212},
    {juce::TextButton::textColourOffId, 0xff9f9f9f},
};

// The corner resizer, in proportions of the editor's size.
constexpr float cornerX = 0.971f;
// At 630 pixels tall this gives y = 606 and height 24, so the resizer ends at the bottom edge.
constexpr float cornerY = 0.9619f;
constexpr float cornerWidth = 0.0296f;
constexpr float cornerHeight = 0.0381f;

// Each menu row's height as a fraction of the editor's height; at 630 pixels it truncates to 23.
constexpr float menuItemHeightFraction = 0.038f;
} // namespace

TarvikAudioProcessorEditor::TarvikAudioProcessorEditor(TarvikAudioProcessor& processorToEdit)
    : juce::AudioProcessorEditor(processorToEdit), processor(processorToEdit)
{
    // Runs first so that showMenu and the dialog functions exist before any panel can use them.
    installSystemFunctions();

    juce::LookAndFeel::setDefaultLookAndFeel(&defaultLookAndFeel);
    setColours(defaultLookAndFeel, defaultColours);

    mainPanel = std::make_unique<Tarvik_Gui_Main>(processor.getValueTreeState(), processor.pluginVersion,
                                                  this, this, juce::Value(processor.presetName));
    addAndMakeVisible(*mainPanel);

    cornerResizer = std::make_unique<juce::ResizableCornerComponent>(this, &sizeConstrainer);
    addAndMakeVisible(*cornerResizer);

    sizeConstrainer.setSizeLimits(minimumWidth, minimumHeight, maximumWidth, maximumHeight);
    sizeConstrainer.setFixedAspectRatio(aspectRatio);

    // A stored size is used as it is, against the ratio; only a damaged one outside the corner's
    // limits is brought inside them.
    const auto stored = processor.getWindowSize();
    // For example, a stored 5000 x 3000 becomes 4050 x 3000, while 0 x 0 falls back to the default
    // size.
    if (stored.width >= 1 && stored.height >= 1)
        setSize(juce::jlimit(minimumWidth, maximumWidth, stored.width),
                juce::jlimit(minimumHeight, maximumHeight, stored.height));
    else
        resetWindowSize();
}

// Members are destroyed in reverse order, so defaultLookAndFeel would go before mainPanel; the
// explicit resets stop that.
TarvikAudioProcessorEditor::~TarvikAudioProcessorEditor()
{
    fileChooser.reset();
    // An open menu is closed while the look-and-feel that draws it still exists.
    dismissOpenMenus();
    // Every panel and control goes while the look-and-feels they use still exist.
    mainPanel.reset();
}

void TarvikAudioProcessorEditor::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff000000));
}

void TarvikAudioProcessorEditor::resized()
{
    // These null checks let resized run safely before both children have been created.
    if (mainPanel != nullptr)
        mainPanel->setBounds(getLocalBounds());
    if (cornerResizer != nullptr)
        cornerResizer->setBounds(proportionOfWidth(cornerX), proportionOfHeight(cornerY),
                                 proportionOfWidth(cornerWidth), proportionOfHeight(cornerHeight));
    // Every resize is stored, including the one caused by the constructor's setSize.
    processor.setWindowSize(getWidth(), getHeight());
}

void TarvikAudioProcessorEditor::buttonClicked(juce::Button* button)
{
    const auto id = button->getComponentID();

    if (id == "randomize")
        processor.randomizeOrReset(false);
    if (id == "reset")
        processor.randomizeOrReset(true);
    if (id == "undo")
        processor.undo();
    if (id == "redo")
        processor.redo();
    // The ids are tested in turn with separate ifs, and a click matches at most one of them.
    if (id == "plugin_menu")
        showToolbarMenu(*button, buildPluginMenu(), 0.25f, 16);
    if (id == "preset_select")
    {
        const auto folder = processor.presetLocation.toString();
        // With no folder set no menu opens, so the button is put back to its normal look at once.
        if (folder.isEmpty())
            button->setState(juce::Button::buttonNormal);
        else
            showToolbarMenu(*button, buildPresetMenu(folder), 0.18f, 8);
    }
    if (id == "preset_arrow_left" || id == "preset_arrow_right")
    {
        const auto direction = id == "preset_arrow_left" ? PresetStep::previous : PresetStep::next;
        // stepPreset returns 0 when there is no preset, and loadPresetById ignores an id of 0.
        loadPresetById(
            stepPreset(direction, processor.currentPresetPath, processor.presetLocation.toString()));
    }
}

void TarvikAudioProcessorEditor::showToolbarMenu(juce::Button& button, const juce::PopupMenu& menu,
                                                 float widthFraction, int maximumColumns)
{
    // A menu without items never reports back.
    if (menu.getNumItems() == 0)
    {
        button.setState(juce::Button::buttonNormal);
        return;
    }

    // At 810 pixels wide with widthFraction 0.25, the minimum width is 202.
    const auto options =
        juce::PopupMenu::Options()
            .withTargetComponent(&button)
            .withMinimumWidth(static_cast<int>(static_cast<float>(getWidth()) * widthFraction))
            .withMinimumNumColumns(1)
            .withMaximumNumColumns(maximumColumns)
            .withStandardItemHeight(
                static_cast<int>(static_cast<float>(getHeight()) * menuItemHeightFraction));

    // Either the editor or the button may be gone by the time the asynchronous result arrives.
    juce::Component::SafePointer<TarvikAudioProcessorEditor> editor(this);
    juce::Component::SafePointer<juce::Button> safeButton(&button);
    showMenu(menu, options,
             [editor, safeButton](int result)
             {
                 if (editor == nullptr)
                     return;
                 // A dismissed menu reports 0, which runs no command.
                 if (result > 0)
                     editor->handlePluginMenuCommand(result);
                 if (safeButton != nullptr)
                     safeButton->setState(juce::Button::buttonNormal);
             });
}

void TarvikAudioProcessorEditor::resetWindowSize()
{
    const auto size = processor.getDefaultWindowSize();
    // setSize triggers resized, which stores the default size in the processor.
    setSize(size.width, size.height);
}
