#pragma once

#include "core/TarvikAudioProcessor.h"
#include "editor/Quorbel_PluginMenuPresetHandler.h"
#include "lookandfeel/CustomLookAndFeel_dial1.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

class Tarvik_Gui_Main;

// The plug-in's window: installs the default look-and-feel, holds the main panel and a corner
// resizer that keeps 9:7, keeps its size in the processor's settings and carries out the
// toolbar's commands. Message thread only.
class TarvikAudioProcessorEditor : public juce::AudioProcessorEditor,
                                   public juce::Slider::Listener,
                                   public juce::Button::Listener,
                                   public juce::ComboBox::Listener,
                                   public Quorbel_PluginMenuPresetHandler
{
public:
    explicit TarvikAudioProcessorEditor(TarvikAudioProcessor& processorToEdit);
    ~TarvikAudioProcessorEditor() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void sliderValueChanged(juce::Slider*) override {}
    void sliderDragStarted(juce::Slider*) override {}
    void sliderDragEnded(juce::Slider*) override {}
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox*) override {}

    void resetWindowSize();
    void handlePluginMenuCommand(int id);
    void savePresetAs();
    void loadPresetById(int id);

    // Everything that opens a window or another program goes through one of these functions.
    // Each does the framework's own thing from construction on (asynchronously: the call returns
    // at once); tests put their own functions here to drive every command without a display.
    // The editor wraps every result callback it hands out, so a result arriving after the editor
    // has closed touches nothing.

    // Shows a menu and later hands the chosen item id (0 when dismissed) to onResult. A menu
    // without items is never handed over.
    using MenuPresenter = std::function<void(juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                                             std::function<void(int)> onResult)>;
    MenuPresenter showMenu;
    // Asks for a file to save to (the system's dialog, which warns before replacing an existing
    // file) and hands over the file, or an empty File when cancelled.
    using FileToSaveChooser =
        std::function<void(const juce::String& title, const juce::File& startFolder,
                           const juce::String& pattern, std::function<void(const juce::File&)> onChosen)>;
    FileToSaveChooser chooseFileToSave;
    // Asks for a folder and hands it over, or an empty File when cancelled.
    using FolderChooser = std::function<void(const juce::String& title, const juce::File& startFolder,
                                             std::function<void(const juce::File&)> onChosen)>;
    FolderChooser chooseFolder;
    // Shows an existing folder in the system's file browser.
    std::function<void(const juce::File& folder)> openFolder;
    // Asks an OK/Cancel question and hands over true for OK.
    using Question =
        std::function<void(const juce::String& title, const juce::String& message,
                           const juce::String& okButtonText, std::function<void(bool)> onAnswer)>;
    Question askOkCancel;
    // Shows a message with an "OK" button, without a title or an icon.
    std::function<void(const juce::String& message)> showMessage;

    // The about box's text: four lines.
    static juce::String getAboutText();

    static constexpr int minimumWidth = 324;
    static constexpr int minimumHeight = 252;
    static constexpr int maximumWidth = 4050;
    static constexpr int maximumHeight = 3150;
    static constexpr double aspectRatio = 810.0 / 630.0;

    // Shows a menu from a toolbar button, at least widthFraction of the editor's width wide; the
    // button returns to its normal look afterwards, or at once when the menu has no items. The
    // chosen item reaches handlePluginMenuCommand only while the editor exists.
    void showToolbarMenu(juce::Button& button, const juce::PopupMenu& menu, float widthFraction,
                         int maximumColumns);

private:
    // The preset commands (TarvikAudioProcessorEditorCommands.cpp).
    void savePreset();
    void presetFileChosen(const juce::File& chosen);
    void saveAsTo(const juce::File& file);
    // Writes the sound into the file with the file's name as its preset name, which then becomes
    // the preset name. A failed write leaves the file's old content and the preset name as they
    // were and tells the user why; false then.
    bool writePreset(const juce::File& file);
    void initialiseAll();
    void choosePresetFolder();
    void openPresetFolder();
    // The framework's own choosers, menus and boxes behind the functions above.
    void installSystemFunctions();
    // Closes a menu of this editor that is still open, before the look-and-feels it is drawn
    // with go.
    void dismissOpenMenus();

    std::unique_ptr<Tarvik_Gui_Main> mainPanel;
    std::unique_ptr<juce::ResizableCornerComponent> cornerResizer;
    juce::ComponentBoundsConstrainer sizeConstrainer;
    CustomLookAndFeel_dial1 defaultLookAndFeel;
    TarvikAudioProcessor& processor;
    // The file chooser on screen, if any; a new one replaces it, and it closes with the editor.
    std::unique_ptr<juce::FileChooser> fileChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TarvikAudioProcessorEditor)
};
