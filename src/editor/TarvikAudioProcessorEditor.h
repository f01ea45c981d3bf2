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

    // Shows a menu and later hands the chosen item id (0 when dismissed) to onResult. The
    // default shows it asynchronously on screen; tests put their own choice here. A menu
    // without items is never handed over.
    using MenuPresenter = std::function<void(juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                                             std::function<void(int)> onResult)>;
    MenuPresenter showMenu;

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
    std::unique_ptr<Tarvik_Gui_Main> mainPanel;
    std::unique_ptr<juce::ResizableCornerComponent> cornerResizer;
    juce::ComponentBoundsConstrainer sizeConstrainer;
    CustomLookAndFeel_dial1 defaultLookAndFeel;
    TarvikAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TarvikAudioProcessorEditor)
};
