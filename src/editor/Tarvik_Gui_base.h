#pragma once

#include "editor/TarvikParameterAttachments.h"
#include "lookandfeel/Quorbel_CLAF_CtrlSlider.h"
#include "lookandfeel/TarvikCLAF_FlatButton.h"
#include "lookandfeel/Tarvik_CLAF_FlatComboBox.h"
#include "lookandfeel/Tarvik_CLAF_FlatKnob.h"
#include "lookandfeel/Tarvik_CLAF_FlatMenuButton.h"
#include "lookandfeel/Tarvik_CLAF_FlatOnOffButton.h"
#include "lookandfeel/Tarvik_CLAF_Knob1.h"
#include "lookandfeel/Tarvik_CLAF_Knob1_Bipolar.h"
#include "lookandfeel/Tarvik_CLAF_OnOffSwitch.h"
#include "lookandfeel/Tarvik_CLAF_PanelLabel.h"
#include "lookandfeel/Tarvik_CLAF_PanelParamLabel.h"
#include "lookandfeel/Tarvik_CLAF_SynthPanelFlatButton.h"
#include "lookandfeel/Tarvik_VeloOnOffSwitch.h"
#include "lookandfeel/VornCLAF_PresetNameLabel.h"
#include "lookandfeel/VornCLAF_RndOptionButton.h"
#include "lookandfeel/VornCLAF_RndRstButton.h"
#include "lookandfeel/VornCLAF_TickButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <initializer_list>

// Base of the main panel and of every section panel: the palette, one instance of each widget
// look-and-feel for this panel's controls, the snapping sliders, and the helpers every panel
// shares (control set-up, parameter binding, selector rows, painting, proportional layout).
// Message thread only.
//
// Destruction: a panel deletes each attachment before the control it binds (clearing its
// Attachments first thing in its destructor, or declaring them after the controls), and every
// control goes before this base, so before the look-and-feel it used.
class Tarvik_Gui_base : public juce::Component
{
public:
    Tarvik_Gui_base();
    ~Tarvik_Gui_base() override;

    void paint(juce::Graphics&) override {}

    // Centre detent of bipolar knobs: values just around the middle land on it.
    class SnapSlider : public juce::Slider
    {
    public:
        explicit SnapSlider(const juce::String& name) : juce::Slider(name) {}
        ~SnapSlider() override = default;
        double snapValue(double attemptedValue, DragMode) override;
    };

    // Two-choice selector: 0 or 1.
    class SnapSlider2 : public juce::Slider
    {
    public:
        explicit SnapSlider2(const juce::String& name) : juce::Slider(name) {}
        ~SnapSlider2() override = default;
        double snapValue(double attemptedValue, DragMode) override;
    };

    // Three-choice selector: 0, 1 or 2.
    class SnapSlider3 : public juce::Slider
    {
    public:
        explicit SnapSlider3(const juce::String& name) : juce::Slider(name) {}
        ~SnapSlider3() override = default;
        double snapValue(double attemptedValue, DragMode) override;
    };

    // Five-choice selector: 0 to 4.
    class SnapSlider_Transp : public juce::Slider
    {
    public:
        explicit SnapSlider_Transp(const juce::String& name) : juce::Slider(name) {}
        ~SnapSlider_Transp() override = default;
        double snapValue(double attemptedValue, DragMode) override;
    };

    // A rectangle in proportions of a panel's width (x, width) and height (y, height); a square
    // control takes its height from the width.
    struct Proportions
    {
        float x;
        float y;
        float width;
        float height;
        bool heightFromWidth = false;
    };

    // A caption a panel paints: its text and its rectangle in proportions of the panel.
    struct Caption
    {
        const char* text;
        Proportions area;
    };

    // A panel's attachments, one array per kind, cleared in the order the controls need.
    struct Attachments
    {
        TarvikSliderAttachment& attach(juce::AudioProcessorValueTreeState& state,
                                       const juce::String& parameterID, juce::Slider& slider);
        TarvikButtonAttachment& attach(juce::AudioProcessorValueTreeState& state,
                                       const juce::String& parameterID, juce::Button& button);
        TarvikComboBoxAttachment& attach(juce::AudioProcessorValueTreeState& state,
                                         const juce::String& parameterID, juce::ComboBox& comboBox);
        // Slider attachments first, then button attachments, then combo-box attachments.
        void clear();

        juce::OwnedArray<TarvikSliderAttachment> sliders;
        juce::OwnedArray<TarvikButtonAttachment> buttons;
        juce::OwnedArray<TarvikComboBoxAttachment> comboBoxes;
    };

    enum class KnobTag
    {
        none,
        circle2
    };

    // The palette (ARGB), by index.
    const std::array<juce::Colour, 13> palette;

protected:
    // A rotary knob without a visible text box, drawn by lookAndFeel, its caption
    // as component name.
    static void setUpKnob(juce::Slider& knob, juce::LookAndFeel& lookAndFeel, const juce::String& caption,
                          KnobTag tag = KnobTag::none);
    // An on/off button that toggles on click.
    static void setUpSwitch(juce::Button& button, juce::LookAndFeel& lookAndFeel, const juce::String& text);
    // A panel title or a caption label, centred and not editable.
    void setUpTitle(juce::Label& label, const juce::String& text);
    void setUpCaptionLabel(juce::Label& label, const juce::String& text);
    // A read-out, drawn by the editor's default look-and-feel; clicks go through it.
    static void setUpReadOut(juce::Label& label, juce::Colour textColour, juce::Colour backgroundColour,
                             const juce::String& text);

    // The selector row: choice buttons that only show the choice (they receive no
    // mouse events), and the invisible snapping slider that lies above them and carries the
    // parameter. Add the buttons first, then the slider.
    void setUpSelectorButton(juce::Button& button, const juce::String& name, const juce::String& text,
                             int radioGroupId);
    // The same, drawn by another of the base's button look-and-feels.
    static void setUpSelectorButton(juce::Button& button, juce::LookAndFeel& lookAndFeel,
                                    const juce::String& name, const juce::String& text, int radioGroupId);
    void setUpSelectorSlider(juce::Slider& slider, const juce::String& name);
    // The timer's mirror: lights button `index` when it differs from lastShownIndex. An index
    // outside the row is stored but lights nothing.
    static void showSelectorChoice(int index, int& lastShownIndex,
                                   std::initializer_list<juce::Button*> buttons);
    // The two mapping rules of the rows: exactly 0 gives the first choice, anything else the
    // second; or the value truncated toward zero.
    static int choiceOfTwo(double value) { return value == 0.0 ? 0 : 1; }
    static int truncatedChoice(double value) { return static_cast<int>(value); }

    // Each value is the proportion times the width or height, in single precision, rounded to the
    // nearest integer.
    juce::Rectangle<int> proportionalBounds(const Proportions& proportions) const;
    // A read-out centred on a knob and raised: its width and height are the knob's times the
    // factors (in single precision, truncated), halves are integer divisions.
    static juce::Rectangle<int> raisedReadOutBounds(juce::Rectangle<int> knob, float widthFactor,
                                                    float heightFactor, int raise);

    // The panel's fill and its one-pixel outline.
    void paintFrame(juce::Graphics& g) const;
    // The caption colour and a "Robot Regular" font at the parent's height (the
    // main panel's) times heightFraction, formed in single precision.
    void setCaptionStyle(juce::Graphics& g, float heightFraction) const;
    // A caption through the translation, centred with an ellipsis, in proportions of this panel.
    void paintCaption(juce::Graphics& g, const juce::String& text, const Proportions& proportions) const;
    // The captions in the caption colour and font, heightFraction of the parent's height.
    template <size_t numCaptions>
    void paintCaptions(juce::Graphics& g, float heightFraction, const Caption (&captions)[numCaptions]) const
    {
        setCaptionStyle(g, heightFraction);
        for (const auto& caption : captions)
            paintCaption(g, caption.text, caption.area);
    }
    // The parent's height; without a parent, the height of the monitor area (0 without a display).
    int getParentHeightOrMonitorHeight() const;

    // read by no operation
    float spareValue = 4.0f;

    // The widget look-and-feels, in construction order.
    Tarvik_CLAF_Knob1 lafKnob1;
    Tarvik_CLAF_PanelLabel lafPanelLabel;
    Tarvik_CLAF_PanelParamLabel lafPanelParamLabel;
    Tarvik_CLAF_FlatKnob lafFlatKnob;
    TarvikCLAF_FlatButton lafFlatButton;
    Tarvik_CLAF_FlatMenuButton lafFlatMenuButton;
    Tarvik_CLAF_OnOffSwitch lafOnOffSwitch;
    Tarvik_VeloOnOffSwitch lafVeloOnOffSwitch;
    Tarvik_CLAF_FlatComboBox lafFlatComboBox;
    Tarvik_CLAF_Knob1_Bipolar lafKnob1Bipolar;
    Tarvik_CLAF_SynthPanelFlatButton lafSynthPanelFlatButton;
    Quorbel_CLAF_CtrlSlider lafCtrlSlider;
    Tarvik_CLAF_FlatOnOffButton lafFlatOnOffButton;
    VornCLAF_RndRstButton lafRndRstButton;
    VornCLAF_TickButton lafTickButton;
    VornCLAF_RndOptionButton lafRndOptionButton;
    VornCLAF_PresetNameLabel lafPresetNameLabel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_Gui_base)
};
