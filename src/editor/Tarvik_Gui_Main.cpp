/*
 * Builds the editor's main surface: the fourteen section panels, the controls that belong to no
 * section, and the painted background, captions, title, maker and version. The constructor makes
 * each child, binds it to its parameter through an attachment where it has one, and hands the
 * preset bar, randomiser switches and toolbar buttons the one shared button listener. resized
 * places every child from the proportion tables below, and paint draws behind them. A 100 ms timer
 * then copies the sub-oscillator selector's value onto its two lamps, which have no attachment of
 * their own. The preset name comes from a juce::Value shared with the caller.
 */
#include "editor/Tarvik_Gui_Main.h"

#include <utility>

namespace
{
using Proportions = Tarvik_Gui_base::Proportions;

// Period of the lamp poll in timerCallback, so a change to the sub-waveform selector reaches the
// lamps within about this long.
constexpr int lampTimerPeriodMs = 100;
// Radio group shared only by the two sub-oscillator lamps, so lighting one turns the other off; it
// differs from the note-priority panel's group 1116.
constexpr int lampRadioGroup = 1117;
// Each CC menu lists the controller numbers 0 to 127.
constexpr int numControllerNumbers = 128;

// Same order as groupNames in the constructor: switch i takes its text from groupNames[i] and its
// parameter from entry i, so reordering one list without the other mislabels a switch.
const char* const randomiserParameterIDs[Tarvik_Gui_Main::numRandomiserSwitches] = {
    "rnd_onoff_vco1", "rnd_onoff_vco2", "rnd_onoff_vcf",  "rnd_onoff_env1",
    "rnd_onoff_env2", "rnd_onoff_lfo",  "rnd_onoff_delay"};

// Layout, in proportions of the panel's width (x, width) and height (y, height).
constexpr Proportions vco1Bounds{0.25f, 0.073f, 0.1368f, 0.486f};
constexpr Proportions vco2Bounds{0.45f, 0.073f, 0.1368f, 0.486f};
constexpr Proportions vcfBounds{0.6025f, 0.073f, 0.377f, 0.485f};
constexpr Proportions env1Bounds{0.248f, 0.571f, 0.27f, 0.179f};
constexpr Proportions env2Bounds{0.7093f, 0.571f, 0.27f, 0.179f};
constexpr Proportions lfoBounds{0.5295f, 0.571f, 0.1635f, 0.179f};
constexpr Proportions outputBounds{0.7093f, 0.7653f, 0.27f, 0.1775f};
constexpr Proportions delayBounds{0.248f, 0.7653f, 0.443f, 0.1775f};
constexpr Proportions portamentoBounds{0.015f, 0.8016f, 0.194f, 0.142f};
constexpr Proportions transposeBounds{0.015f, 0.6784f, 0.194f, 0.1071f};
constexpr Proportions veloToParamBounds{0.015f, 0.4784f, 0.194f, 0.18f};
constexpr Proportions controlModesBounds{0.015f, 0.3393f, 0.194f, 0.12f};
constexpr Proportions notePriorityBounds{0.015f, 0.213f, 0.194f, 0.11f};
constexpr Proportions bendRangeBounds{0.015f, 0.1285f, 0.194f, 0.07f};
constexpr Proportions syncBounds{0.384f, 0.163f, 0.0685f, 0.052f};
// The two lamps share x and size and sit one above the other; resized stretches the sub-waveform
// selector over both.
constexpr Proportions squareLampBounds{0.393f, 0.4238f, 0.0494f, 0.0302f};
constexpr Proportions triangleLampBounds{0.393f, 0.4587f, 0.0494f, 0.0302f};
constexpr Proportions cc1MenuBounds{0.0494f, 0.9683f, 0.0593f, 0.023f};
constexpr Proportions cc2MenuBounds{0.1568f, 0.9683f, 0.0593f, 0.023f};

// Preset bar: menu, preset, left arrow, right arrow side by side.
constexpr float presetBarX = 0.28f;
// presetBarY also sets the toolbar's vertical position in resized, so moving the bar moves the
// toolbar with it.
constexpr float presetBarY = 0.0129f;
constexpr float presetBarHeight = 0.0355f;
constexpr float presetBarGap = 0.004f;
// Widths in the order menu, preset, left arrow, right arrow; at 1000 pixels wide the bar runs from
// x 280 to 762, with 4-pixel gaps.
constexpr float presetBarWidths[] = {0.08f, 0.34f, 0.025f, 0.025f};

// Toolbar: undo, redo, random, reset; square buttons centred in a band below the bar's top.
constexpr float toolbarX = 0.816f;
// The side is a fraction of the width and the band a fraction of the height, so the buttons stay
// square but their vertical centring depends on both dimensions.
constexpr float toolbarSide = 0.035f;
constexpr float toolbarGap = 0.011f;
constexpr float toolbarBand = 0.04f;

// Randomiser switches in a row along the bottom edge.
constexpr float randomiserX = 0.4f;
constexpr float randomiserY = 0.968f;
constexpr float randomiserWidth = 0.045f;
constexpr float randomiserGap = 0.008f;
constexpr float randomiserHeight = 0.025f;

// Painting.
constexpr Proportions centreArea{0.0f, 0.0635f, 1.0f, 0.8968f};
constexpr Proportions leftColumn{0.0024f, 0.0635f, 0.2262f, 0.8968f};
constexpr Proportions titleArea{0.01f, 0.0072f, 0.135f, 0.0492f};
constexpr Proportions versionArea{0.9f, 0.963f, 0.066f, 0.029f};
constexpr Proportions makerArea{0.148f, 0.0222f, 0.1f, 0.0365f};
constexpr Proportions randomiserCaptionArea{0.2383f, 0.9667f, 0.1728f, 0.0254f};
constexpr Proportions cc1CaptionArea{0.005f, 0.9651f, 0.045f, 0.03f};
constexpr Proportions cc2CaptionArea{0.112f, 0.9651f, 0.045f, 0.0302f};
constexpr Proportions midiHeadingArea{0.0173f, 0.073f, 0.1889f, 0.0476f};
constexpr Proportions subCaptionArea{0.393f, 0.395f, 0.0494f, 0.0254f};
constexpr float titleFontFraction = 0.048f;
// One forty-eighth and one twenty-sixth of the parent's height set the caption font sizes in
// paint, so those fonts follow the parent rather than this component.
constexpr float oneFortyEighth = 0.020833334f;
constexpr float oneTwentySixth = 0.03846154f;
// drawFittedText may squash the text horizontally down to half its width before it stops trying to
// fit it.
constexpr float fittedTextMinimumScale = 0.5f;

const juce::Colour leftColumnColour(0xcc121212);
const juce::Colour captionColour(0xffcccccc);
const juce::Colour headingColour(0xff0d0c0d);
const juce::Colour subCaptionColour(0xff333432);

// The button colour has zero alpha, so only the arrow shows over the background, and the outline
// matches the background, so no border shows.
void setControllerMenuColours(juce::ComboBox& menu)
{
    menu.setColour(juce::ComboBox::backgroundColourId, juce::Colour(0xff2e2e2e));
    menu.setColour(juce::ComboBox::buttonColourId, juce::Colour(0x002e2e2e));
    menu.setColour(juce::ComboBox::arrowColourId, juce::Colour(0xffadadad));
    menu.setColour(juce::ComboBox::outlineColourId, juce::Colour(0xff2e2e2e));
    menu.setColour(juce::ComboBox::textColourId, juce::Colour(0xffc9c9c9));
}
} // namespace

Tarvik_Gui_Main::Tarvik_Gui_Main(juce::AudioProcessorValueTreeState& state, const juce::String& version,
                                 juce::Slider::Listener* sliderListener,
                                 juce::Button::Listener* buttonListener, const juce::Value& presetNameValue)
{
    // Kept for paint, which draws it after "ver ".
    versionText = version;
    // Texts of the randomiser switches, index for index with randomiserParameterIDs.
    groupNames.addArray({"VCO1", "VCO2", "VCF", "ENV1", "ENV2", "LFO", "DELAY"});

    // Moves a newly made panel into its owning member, then adds it as a visible child; the member
    // keeps ownership.
    auto addPanel = [this](auto& panel, auto&& made)
    {
        panel = std::move(made);
        addAndMakeVisible(*panel);
    };
    // Only the two oscillator panels receive the slider listener passed in.
    addPanel(vco1Panel, std::make_unique<Tarvik_Gui_VcoPanel>(state, "ENV1", "LFO", sliderListener, "vco1"));
    addPanel(vco2Panel, std::make_unique<Tarvik_Gui_VcoPanel>(state, "ENV1", "LFO", sliderListener, "vco2"));
    addPanel(env1Panel, std::make_unique<Tarvik_Gui_EnvPanel>(state, "env1"));
    addPanel(env2Panel, std::make_unique<Tarvik_Gui_EnvPanel>(state, "env2"));
    addPanel(vcfPanel, std::make_unique<Tarvik_Gui_VcfPanel>(state, "ENV2", "LFO"));
    addPanel(lfoPanel, std::make_unique<Tarvik_Gui_LfoPanel>(state));
    addPanel(outputPanel, std::make_unique<Tarvik_Gui_OutputPanel>(state));
    addPanel(delayPanel, std::make_unique<Tarvik_Gui_DelayPanel>(state));
    addPanel(portamentoPanel, std::make_unique<Tarvik_Gui_Portamento>(state));
    addPanel(transposePanel, std::make_unique<Tarvik_Gui_transpPanel>(state));
    addPanel(veloToParamPanel, std::make_unique<Tarvik_Gui_VeloToParamPanel>(state));
    addPanel(controlModesPanel, std::make_unique<Tarvik_Gui_ControlModesPanel>(state));
    addPanel(notePriorityPanel, std::make_unique<Tarvik_Gui_NotePriorityPanel>(state));
    addPanel(bendRangePanel, std::make_unique<Tarvik_Gui_BendRangePanel>(state));

    syncSwitch = std::make_unique<juce::TextButton>("Sync");
    addAndMakeVisible(*syncSwitch);
    setUpSwitch(*syncSwitch, lafVeloOnOffSwitch, juce::translate("Sync"));
    syncAttachment = std::make_unique<TarvikButtonAttachment>(state, "osc_sync", *syncSwitch);

    // Each lamp is added as a child before it is styled; neither gets an attachment, since
    // timerCallback sets their state from the sub-waveform selector.
    auto makeLamp = [this](const juce::String& text)
    {
        auto lamp = std::make_unique<juce::TextButton>();
        addAndMakeVisible(*lamp);
        setUpSelectorButton(*lamp, "new button", juce::translate(text), lampRadioGroup);
        return lamp;
    };
    squareLamp = makeLamp("SQU");
    triangleLamp = makeLamp("TRI");

    // Carries the subosc_waveform parameter and shows no text box; resized lays it over the two
    // lamps.
    subWaveSelector = std::make_unique<SnapSlider2>("Sub Osc Waveform");
    subWaveSelector->setLookAndFeel(&lafCtrlSlider);
    subWaveSelector->setSliderStyle(juce::Slider::LinearVertical);
    subWaveSelector->setTextBoxStyle(juce::Slider::NoTextBox, true, 20, 20);
    addAndMakeVisible(*subWaveSelector);
    subWaveAttachment = std::make_unique<TarvikSliderAttachment>(state, "subosc_waveform", *subWaveSelector);

    // Loops over the addresses of the two unique_ptr members, so both menus are made and styled
    // the same way.
    for (auto* menu : {&cc1Menu, &cc2Menu})
    {
        *menu = std::make_unique<juce::ComboBox>("new combo box");
        addAndMakeVisible(**menu);
        (*menu)->setEditableText(false);
        (*menu)->setJustificationType(juce::Justification::centredLeft);
        (*menu)->setTextWhenNothingSelected({});
        (*menu)->setTextWhenNoChoicesAvailable(juce::translate("(no choices)"));
        setControllerMenuColours(**menu);
    }
    // Item IDs run from 1 to 128 for the texts "0" to "127": a ComboBox treats ID 0 as no
    // selection, so each ID is the controller number plus one.
    for (int number = 0; number < numControllerNumbers; ++number)
    {
        cc1Menu->addItem(juce::String(number), number + 1);
        cc2Menu->addItem(juce::String(number), number + 1);
    }
    cc1Attachment = std::make_unique<TarvikComboBoxAttachment>(state, "cc1_menu", *cc1Menu);
    cc2Attachment = std::make_unique<TarvikComboBoxAttachment>(state, "cc2_menu", *cc2Menu);

    // Entry i lines up with presetBar[i] and presetBarWidths[i]: menu, preset, left arrow, right
    // arrow.
    const std::pair<const char*, const char*> presetBarIDsAndTexts[] = {{"plugin_menu", "Menu"},
                                                                        {"preset_select", ""},
                                                                        {"preset_arrow_left", "<"},
                                                                        {"preset_arrow_right", ">"}};
    for (size_t i = 0; i < presetBar.size(); ++i)
    {
        auto& button = presetBar[i];
        // All four buttons share one name; only their component IDs set them apart.
        button.setName("presetmenu");
        button.addListener(buttonListener);
        button.setConnectedEdges(juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight |
                                 juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom);
        button.setComponentID(presetBarIDsAndTexts[i].first);
        const juce::String text(presetBarIDsAndTexts[i].second);
        // The preset button's text stays empty and untranslated, because presetNameLabel is laid
        // over it to show the name.
        button.setButtonText(text.isEmpty() ? text : juce::translate(text));
        button.setLookAndFeel(&lafFlatMenuButton);
        addAndMakeVisible(button);
    }

    presetNameLabel.setJustificationType(juce::Justification::centred);
    // The label takes no clicks itself, so clicks on the name reach the preset_select button
    // beneath it; it is added after that button, so it sits above it.
    presetNameLabel.setInterceptsMouseClicks(false, true);
    presetNameLabel.setLookAndFeel(&lafPresetNameLabel);
    // Referring to the caller's Value makes the shown name follow that Value whenever it changes,
    // with no call into this class.
    presetNameLabel.getTextValue().referTo(presetNameValue);
    lafPresetNameLabel.setColour(juce::Label::textColourId, juce::Colour(0xffdddddd));
    addAndMakeVisible(presetNameLabel);

    for (int i = 0; i < numRandomiserSwitches; ++i)
    {
        auto& randomiserSwitch = randomiserSwitches[static_cast<size_t>(i)];
        randomiserSwitch = std::make_unique<juce::TextButton>("Randomize Setting Button");
        randomiserSwitch->setButtonText(groupNames[i]);
        randomiserSwitch->setLookAndFeel(&lafRndOptionButton);
        randomiserSwitch->setColour(juce::ToggleButton::textColourId, juce::Colour(0xffb9b9b9));
        randomiserSwitch->addListener(buttonListener);
        // A click flips the toggle state, which the attachment below writes to the randomiser
        // parameter; the button listener is told of the click as well.
        randomiserSwitch->setClickingTogglesState(true);
        addAndMakeVisible(*randomiserSwitch);
        randomiserAttachments[static_cast<size_t>(i)] =
            std::make_unique<TarvikButtonAttachment>(state, randomiserParameterIDs[i], *randomiserSwitch);
    }

    // The texts array below follows this pair order, not the left-to-right order undo, redo,
    // random, reset that resized uses.
    const std::pair<juce::TextButton*, const char*> toolbar[] = {
        {&randomButton, "randomize"}, {&resetButton, "reset"}, {&undoButton, "undo"}, {&redoButton, "redo"}};
    const char* const toolbarTexts[] = {"random", "reset", "undo", "redo"};
    for (size_t i = 0; i < std::size(toolbar); ++i)
    {
        auto& button = *toolbar[i].first;
        button.setLookAndFeel(&lafRndRstButton);
        button.addListener(buttonListener);
        // The component IDs differ from the shown texts ("randomize" against "random").
        button.setComponentID(toolbar[i].second);
        button.setButtonText(toolbarTexts[i]);
        addAndMakeVisible(button);
    }

    // Opaque because paint fills the whole area first.
    setOpaque(true);
    // Started last, because timerCallback reads subWaveSelector and both lamps, which all exist by
    // now.
    startTimer(lampTimerPeriodMs);
}

// The attachments are declared after the controls they bind, and every control goes before the
// base's look-and-feels.
Tarvik_Gui_Main::~Tarvik_Gui_Main()
{
    // Stopped before any member is destroyed, so no callback reads the selector or the lamps while
    // they are torn down.
    stopTimer();
}

void Tarvik_Gui_Main::paint(juce::Graphics& g)
{
    // The caption fonts scale with the parent's height, or the monitor's when there is no parent;
    // only the title font follows this component's own height.
    const auto parentHeight = static_cast<float>(getParentHeightOrMonitorHeight());
    const auto area = [this](const Proportions& proportions) { return proportionalBounds(proportions); };

    g.fillAll(palette[0]);

    g.setColour(palette[2]);
    g.fillRoundedRectangle(area(centreArea).toFloat(), 1.0f);

    g.setColour(leftColumnColour);
    g.fillRect(area(leftColumn));

    const auto titleColour = palette[1].brighter(0.1f);
    g.setColour(titleColour);
    // The title height is cut to whole pixels: at a height of 700, 700 × 0.048 = 33.6 becomes 33.
    g.setFont(
        juce::Font("BowlbyOne",
                   static_cast<float>(static_cast<int>(static_cast<float>(getHeight()) * titleFontFraction)),
                   juce::Font::bold));
    g.drawFittedText(juce::translate("TARVIK"), area(titleArea), juce::Justification::centred, 1,
                     fittedTextMinimumScale);

    g.setFont(juce::Font("Robot Medium", parentHeight * oneFortyEighth * 0.9f, juce::Font::bold));
    g.drawFittedText("ver " + versionText, area(versionArea), juce::Justification::bottomLeft, 1,
                     fittedTextMinimumScale);

    const juce::Font makerFont("Robot Medium", parentHeight * oneFortyEighth, juce::Font::bold);
    g.setFont(makerFont);
    g.drawFittedText(juce::translate("by  Vornwerk"), area(makerArea), juce::Justification::centred, 1,
                     fittedTextMinimumScale);

    g.setColour(captionColour);
    g.drawText(juce::translate("Randomize Setting:"), area(randomiserCaptionArea),
               juce::Justification::centred, true);

    g.setFont(juce::Font("Robot Regular", parentHeight * oneFortyEighth * 0.9f, juce::Font::plain));
    g.drawText(juce::translate("CC1:"), area(cc1CaptionArea), juce::Justification::centred, true);
    g.drawText(juce::translate("CC2:"), area(cc2CaptionArea), juce::Justification::centred, true);

    g.setColour(headingColour);
    g.setFont(juce::Font("Robot Medium", parentHeight * oneTwentySixth, juce::Font::plain));
    g.drawText(juce::translate("MIDI to CV"), area(midiHeadingArea), juce::Justification::centred, true);

    g.setColour(subCaptionColour);
    g.setFont(juce::Font("Robot Medium", parentHeight * oneFortyEighth * 1.1f, juce::Font::plain));
    g.drawText(juce::translate("SUB"), area(subCaptionArea), juce::Justification::centred, true);

    // Drawn last, so the one-pixel black lines at the left and right edges stay above the fills.
    g.setColour(juce::Colours::black);
    g.fillRect(0, 0, 1, getHeight());
    g.fillRect(getWidth() - 1, 0, 1, getHeight());
}

void Tarvik_Gui_Main::resized()
{
    // Each child with its proportions; a null pointer is skipped rather than dereferenced.
    const std::pair<juce::Component*, Proportions> layout[] = {
        {vco1Panel.get(), vco1Bounds},
        {vco2Panel.get(), vco2Bounds},
        {vcfPanel.get(), vcfBounds},
        {env1Panel.get(), env1Bounds},
        {env2Panel.get(), env2Bounds},
        {lfoPanel.get(), lfoBounds},
        {outputPanel.get(), outputBounds},
        {delayPanel.get(), delayBounds},
        {portamentoPanel.get(), portamentoBounds},
        {transposePanel.get(), transposeBounds},
        {veloToParamPanel.get(), veloToParamBounds},
        {controlModesPanel.get(), controlModesBounds},
        {notePriorityPanel.get(), notePriorityBounds},
        {bendRangePanel.get(), bendRangeBounds},
        {syncSwitch.get(), syncBounds},
        {squareLamp.get(), squareLampBounds},
        {triangleLamp.get(), triangleLampBounds},
        {cc1Menu.get(), cc1MenuBounds},
        {cc2Menu.get(), cc2MenuBounds},
    };
    for (const auto& [child, proportions] : layout)
        if (child != nullptr)
            child->setBounds(proportionalBounds(proportions));

    // The sub-oscillator selector covers both lamps.
    if (subWaveSelector != nullptr && squareLamp != nullptr && triangleLamp != nullptr)
    {
        // Spans from the square lamp's top to the triangle lamp's bottom; jmin keeps the height at
        // zero rather than negative if the square ever ends up below the triangle.
        const auto square = squareLamp->getBounds();
        const int bottom = triangleLamp->getBottom();
        const int top = juce::jmin(square.getY(), bottom);
        subWaveSelector->setBounds(square.getX(), top, square.getWidth(), bottom - top);
    }

    // The bar stays at least 1 pixel from the top on a very short panel, and the gap likewise
    // never drops below 1 pixel.
    const int barY = juce::jmax(1, proportionOfHeight(presetBarY));
    const int barHeight = proportionOfHeight(presetBarHeight);
    const int barGap = juce::jmax(1, proportionOfWidth(presetBarGap));
    int x = proportionOfWidth(presetBarX);
    for (size_t i = 0; i < presetBar.size(); ++i)
    {
        const int width = proportionOfWidth(presetBarWidths[i]);
        presetBar[i].setBounds(x, barY, width, barHeight);
        x += width + barGap;
    }
    // The label takes the preset button's bounds, so the name sits on that button.
    presetNameLabel.setBounds(presetBar[1].getBounds());

    const int side = proportionOfWidth(toolbarSide);
    const int gap = juce::jmax(2, proportionOfWidth(toolbarGap));
    // Centres the buttons in a band of toolbarBand height that starts at the bar's top: at 1000 ×
    // 700 this is 9 + 14 − 17 = 6.
    const int toolbarY = proportionOfHeight(presetBarY) + proportionOfHeight(toolbarBand) / 2 - side / 2;
    x = proportionOfWidth(toolbarX);
    // Laid out left to right as undo, redo, random, reset, each one side + gap further on, with
    // the gap at least 2 pixels.
    for (auto* button : {&undoButton, &redoButton, &randomButton, &resetButton})
    {
        button->setBounds(x, toolbarY, side, side);
        x += side + gap;
    }

    const int switchX = proportionOfWidth(randomiserX);
    const int switchWidth = proportionOfWidth(randomiserWidth);
    const int switchStep = switchWidth + proportionOfWidth(randomiserGap);
    const int switchY = proportionOfHeight(randomiserY);
    const int switchHeight = proportionOfHeight(randomiserHeight);
    // Switch i sits at switchX + i × switchStep; an empty slot is skipped but still keeps its
    // place in the row.
    for (int i = 0; i < numRandomiserSwitches; ++i)
        if (auto& randomiserSwitch = randomiserSwitches[static_cast<size_t>(i)])
            randomiserSwitch->setBounds(switchX + i * switchStep, switchY, switchWidth, switchHeight);
}

// Polls the selector because the lamps have no attachment; it runs from the constructor's
// startTimer until the destructor stops it.
void Tarvik_Gui_Main::timerCallback()
{
    // A value of 0 lights the triangle lamp, anything else the square one.
    showSelectorChoice(choiceOfTwo(subWaveSelector->getValue()), lastLampState,
                       {triangleLamp.get(), squareLamp.get()});
}
