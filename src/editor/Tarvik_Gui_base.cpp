/*
 * Provides the shared base for the panels. It holds a fixed colour palette and look-and-feel
 * objects, which the constructor gives their colour tables. It also has slider types that snap
 * dragged values to a detent or to fixed steps, an owner for parameter attachments, and helpers
 * that style knobs, switches, labels and selector rows. Panels call the setup helpers from their
 * constructors, proportionalBounds from resized, and paintFrame and the caption helpers from
 * paint. The layout helpers turn fractions of the panel's size into pixel rectangles, and the
 * caption font scales with the parent's height.
 */
#include "editor/Tarvik_Gui_base.h"

#include "editor/ColourSettings.h"

namespace
{
// The constructor applies this one table to all three flat-button look-and-feels.
const ColourSetting flatButtonColours[] = {
    {juce::TextButton::buttonColourId, 0xff121212},
    {juce::TextButton::buttonOnColourId, 0xffdfdfdf},
    {juce::TextButton::textColourOffId, 0xff999999},
    {juce::TextButton::textColourOnId, 0xff121212},
};

const ColourSetting knobColours[] = {
    {juce::Slider::rotarySliderOutlineColourId, 0xff323232},
    {juce::Slider::rotarySliderFillColourId, 0xff51a7f9},
    {juce::Slider::textBoxTextColourId, 0xff121212},
    {juce::Slider::textBoxBackgroundColourId, 0xffafafaf},
    {juce::Slider::textBoxOutlineColourId, 0xff303030},
    {juce::Slider::textBoxHighlightColourId, 0xffeeeeee},
};

const ColourSetting comboBoxColours[] = {
    {juce::ComboBox::backgroundColourId, 0xff121212},
    {juce::ComboBox::buttonColourId, 0x002e2e2e},
    {juce::ComboBox::arrowColourId, 0xffdedede},
    {juce::ComboBox::outlineColourId, 0xff2e2e2e},
    {juce::ComboBox::textColourId, 0xffdedede},
    {juce::PopupMenu::backgroundColourId, 0xfdf3f2f3},
    {juce::PopupMenu::textColourId, 0xff080808},
    {juce::PopupMenu::highlightedBackgroundColourId, 0xff4d4d4c},
    {juce::PopupMenu::highlightedTextColourId, 0xfff3f2f3},
    {juce::PopupMenu::headerTextColourId, 0xff272527},
};

// Palette indices the panels draw with.
constexpr int panelBackground = 2;
constexpr int panelBorder = 6;
// These are indices into palette, which the constructor fills with 13 colours, so a valid index
// runs from 0 to 12.
constexpr int captionText = 10;

// The snapping thresholds are single-precision constants compared in double precision.
constexpr double widened(float threshold)
{
    // Converting first compares against the float's exact value: 0.49f widens to about
    // 0.4900000095, so a double 0.49 falls below it and is not snapped.
    return static_cast<double>(threshold);
}
} // namespace

Tarvik_Gui_base::Tarvik_Gui_base()
    : palette{juce::Colour(0xff1a1a1a), juce::Colour(0xffe6e6e5), juce::Colour(0xffe5e5e5),
              juce::Colour(0xffb9b7b7), juce::Colour(0xccb3b3b2), juce::Colour(0xff1a191a),
              juce::Colour(0xff303030), juce::Colour(0xffcccdcb), juce::Colour(0xccb3b3b2),
              juce::Colour(0xff827d82), juce::Colour(0xff141414), juce::Colour(0xff343234),
              juce::Colour(0xff323133)}
{
    // Each call writes one colour table onto one look-and-feel object.
    setColours(lafFlatButton, flatButtonColours);
    setColours(lafSynthPanelFlatButton, flatButtonColours);
    setColours(lafFlatOnOffButton, flatButtonColours);
    setColours(lafKnob1, knobColours);
    setColours(lafFlatComboBox, comboBoxColours);
}

Tarvik_Gui_base::~Tarvik_Gui_base() = default;

//==============================================================================
double Tarvik_Gui_base::SnapSlider::snapValue(double attemptedValue, DragMode)
{
    // Both bounds are exclusive: 0.495 snaps to 0.5, while 0.52 passes through unchanged.
    if (attemptedValue > widened(0.49f) && attemptedValue < widened(0.51f))
        return 0.5;
    return attemptedValue;
}

double Tarvik_Gui_base::SnapSlider2::snapValue(double attemptedValue, DragMode)
{
    // There are two positions: 0.5 itself goes to 0, and anything above it goes to 1.
    return attemptedValue <= 0.5 ? 0.0 : 1.0;
}

double Tarvik_Gui_base::SnapSlider3::snapValue(double attemptedValue, DragMode)
{
    // There are three steps, cut near two thirds and four thirds: 0.7 gives 1 and 1.4 gives 2.
    if (attemptedValue < widened(0.666f))
        return 0.0;
    if (attemptedValue < widened(1.332f))
        return 1.0;
    return 2.0;
}

double Tarvik_Gui_base::SnapSlider_Transp::snapValue(double attemptedValue, DragMode)
{
    // There are five steps, 0.8 apart: 2.0 is at least 1.6 but below 2.4, so it gives 2.
    if (attemptedValue < widened(0.8f))
        return 0.0;
    if (attemptedValue < widened(1.6f))
        return 1.0;
    if (attemptedValue < widened(2.4f))
        return 2.0;
    if (attemptedValue < widened(3.2f))
        return 3.0;
    return 4.0;
}

//==============================================================================
TarvikSliderAttachment& Tarvik_Gui_base::Attachments::attach(juce::AudioProcessorValueTreeState& state,
                                                             const juce::String& parameterID,
                                                             juce::Slider& slider)
{
    // Each attach creates a binding that the matching OwnedArray owns and returns it by reference.
    // The reference stays valid until clear runs or the owner is destroyed.
    return *sliders.add(new TarvikSliderAttachment(state, parameterID, slider));
}

TarvikButtonAttachment& Tarvik_Gui_base::Attachments::attach(juce::AudioProcessorValueTreeState& state,
                                                             const juce::String& parameterID,
                                                             juce::Button& button)
{
    return *buttons.add(new TarvikButtonAttachment(state, parameterID, button));
}

TarvikComboBoxAttachment& Tarvik_Gui_base::Attachments::attach(juce::AudioProcessorValueTreeState& state,
                                                               const juce::String& parameterID,
                                                               juce::ComboBox& comboBox)
{
    return *comboBoxes.add(new TarvikComboBoxAttachment(state, parameterID, comboBox));
}

// Deletes every binding. The panels call it in their destructors while the bound controls still
// exist.
void Tarvik_Gui_base::Attachments::clear()
{
    sliders.clear();
    buttons.clear();
    comboBoxes.clear();
}

//==============================================================================
void Tarvik_Gui_base::setUpKnob(juce::Slider& knob, juce::LookAndFeel& lookAndFeel,
                                const juce::String& caption, KnobTag tag)
{
    knob.setLookAndFeel(&lookAndFeel);
    knob.setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle(juce::Slider::NoTextBox, false, 80, 20);
    knob.setName(caption);
    // The tag travels only as the slider's text-value suffix; KnobTag::none leaves the suffix
    // untouched.
    if (tag == KnobTag::circle2)
        knob.setTextValueSuffix("circle2");
}

void Tarvik_Gui_base::setUpSwitch(juce::Button& button, juce::LookAndFeel& lookAndFeel,
                                  const juce::String& text)
{
    button.setLookAndFeel(&lookAndFeel);
    button.setClickingTogglesState(true);
    button.setButtonText(text);
}

void Tarvik_Gui_base::setUpTitle(juce::Label& label, const juce::String& text)
{
    label.setText(text, juce::dontSendNotification);
    label.setLookAndFeel(&lafPanelLabel);
    label.setJustificationType(juce::Justification::centred);
    label.setEditable(false, false, false);
}

void Tarvik_Gui_base::setUpCaptionLabel(juce::Label& label, const juce::String& text)
{
    label.setLookAndFeel(&lafPanelParamLabel);
    label.setJustificationType(juce::Justification::centred);
    label.setEditable(false, false, false);
    label.setText(text, juce::dontSendNotification);
}

void Tarvik_Gui_base::setUpReadOut(juce::Label& label, juce::Colour textColour, juce::Colour backgroundColour,
                                   const juce::String& text)
{
    label.setJustificationType(juce::Justification::centred);
    label.setEditable(false, false, false);
    // The label itself takes no clicks, so they reach the knob beneath it.
    label.setInterceptsMouseClicks(false, true);
    label.setColour(juce::Label::textColourId, textColour);
    label.setColour(juce::Label::backgroundColourId, backgroundColour);
    label.setText(text, juce::dontSendNotification);
}

void Tarvik_Gui_base::setUpSelectorButton(juce::Button& button, const juce::String& name,
                                          const juce::String& text, int radioGroupId)
{
    // This overload uses lafSynthPanelFlatButton when no look-and-feel is given.
    setUpSelectorButton(button, lafSynthPanelFlatButton, name, text, radioGroupId);
}

void Tarvik_Gui_base::setUpSelectorButton(juce::Button& button, juce::LookAndFeel& lookAndFeel,
                                          const juce::String& name, const juce::String& text,
                                          int radioGroupId)
{
    button.setName(name);
    button.setLookAndFeel(&lookAndFeel);
    button.setRadioGroupId(radioGroupId);
    button.setClickingTogglesState(true);
    // The button takes no clicks at all. Its state changes only through setToggleState, here from
    // showSelectorChoice, while the selector slider placed above it takes the mouse.
    button.setInterceptsMouseClicks(false, false);
    button.setButtonText(text);
}

void Tarvik_Gui_base::setUpSelectorSlider(juce::Slider& slider, const juce::String& name)
{
    slider.setName(name);
    slider.setLookAndFeel(&lafCtrlSlider);
    slider.setSliderStyle(juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle(juce::Slider::NoTextBox, true, 20, 20);
}

void Tarvik_Gui_base::showSelectorChoice(int index, int& lastShownIndex,
                                         std::initializer_list<juce::Button*> buttons)
{
    // lastShownIndex caches the last index handled, so timer ticks with an unchanged choice do
    // nothing. Callers start it at -1 so the first call acts.
    if (index == lastShownIndex)
        return;
    lastShownIndex = index;
    // An index outside the list, or a null entry, is still recorded but toggles nothing. Toggling
    // a button on in a radio group turns the others in its group off.
    if (index >= 0 && index < static_cast<int>(buttons.size()))
        if (auto* button = *(buttons.begin() + index))
            button->setToggleState(true, juce::dontSendNotification);
}

//==============================================================================
juce::Rectangle<int> Tarvik_Gui_base::proportionalBounds(const Proportions& proportions) const
{
    // With heightFromWidth, the height is a fraction of the width instead: on a 300 × 400 panel a
    // height of 0.25 gives 75 rather than 100.
    const int height = proportions.heightFromWidth ? proportionOfWidth(proportions.height)
                                                   : proportionOfHeight(proportions.height);
    // Each value is rounded to whole pixels: on a 300 × 400 panel, x 0.1, y 0.5 and width 0.2 give
    // 30, 200 and 60.
    return {proportionOfWidth(proportions.x), proportionOfHeight(proportions.y),
            proportionOfWidth(proportions.width), height};
}

juce::Rectangle<int> Tarvik_Gui_base::raisedReadOutBounds(juce::Rectangle<int> knob, float widthFactor,
                                                          float heightFactor, int raise)
{
    // The casts truncate: a 120-pixel knob with factors 0.44 and 0.29 gives a read-out 52 by 34.
    const int width = static_cast<int>(static_cast<float>(knob.getWidth()) * widthFactor);
    const int height = static_cast<int>(static_cast<float>(knob.getHeight()) * heightFactor);
    // The read-out is centred on the knob and then moved up by raise: a knob at (1, 64) with raise
    // 9 puts the read-out at (35, 98).
    return {knob.getX() + knob.getWidth() / 2 - width / 2,
            knob.getY() + knob.getHeight() / 2 - height / 2 - raise, width, height};
}

void Tarvik_Gui_base::paintFrame(juce::Graphics& g) const
{
    // The whole area is filled because the panels declare themselves opaque, so no pixel may be
    // left unpainted.
    g.fillAll(palette[panelBackground]);
    g.setColour(palette[panelBorder]);
    g.drawRect(
        juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(getWidth()), static_cast<float>(getHeight())),
        1.0f);
}

void Tarvik_Gui_base::setCaptionStyle(juce::Graphics& g, float heightFraction) const
{
    g.setColour(palette[captionText]);
    // The font height is a fraction of the parent's height: 0.020833334 of 960 gives 20.
    g.setFont(juce::Font("Robot Regular",
                         static_cast<float>(getParentHeightOrMonitorHeight()) * heightFraction,
                         juce::Font::plain));
}

void Tarvik_Gui_base::paintCaption(juce::Graphics& g, const juce::String& text,
                                   const Proportions& proportions) const
{
    // This uses whatever font and colour the context holds, so setCaptionStyle should run first.
    // Text too wide for its box is cut with an ellipsis.
    g.drawText(juce::translate(text), proportionalBounds(proportions).toFloat(), juce::Justification::centred,
               true);
}

int Tarvik_Gui_base::getParentHeightOrMonitorHeight() const
{
    // A parent's height comes first. Without a parent, the monitor's height is used, or 0 when
    // there is no primary display, which gives a zero-height caption font.
    if (auto* parent = getParentComponent())
        return parent->getHeight();
    // The framework's monitor lookup assumes a display exists.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        return 0;
    return getParentMonitorArea().getHeight();
}
