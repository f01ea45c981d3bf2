/*
 * Checks the main editor panel as a whole: where its fourteen section panels and its own controls
 * land at 810 by 630 and at 324 by 252, the child order and names that the look-and-feels depend
 * on, sampled pixels of the painted background, and the behaviour of the sub-oscillator lamps, the
 * two controller menus, the preset-name label and the randomiser switches. Layouts are tables of
 * expected rectangles compared after each window resize; behaviour checks drive a control or
 * parameter and then wait on the message loop where an update arrives later.
 */
#include "EditorTestHelpers.h"

#include <iterator>

using namespace editortest;

namespace
{
using Bounds = juce::Rectangle<int>;

// The fourteen section panels, children 0 to 13 of the main panel.
std::vector<Bounds> sectionBounds(Tarvik_Gui_Main& main)
{
    std::vector<Bounds> bounds;
    // Relies on the section panels being the first fourteen children in creation order, which
    // ControlsHaveTheirTextsAndOrder also checks.
    for (int i = 0; i < 14; ++i)
        bounds.push_back(main.getChildComponent(i)->getBounds());
    return bounds;
}

struct Layout
{
    int width, height;
    std::vector<Bounds> sections; // creation order
    std::vector<Bounds> presetBar;
    std::vector<Bounds> toolbar; // undo, redo, random, reset
    Bounds firstSwitch;
    // Horizontal distance between neighbouring randomiser switches: switch i sits at firstSwitch
    // moved right by i times this, so at 810 by 630 switch 3 starts at x = 324 + 3 × 42 = 450.
    int switchStep;
};

// The second size is 0.4 of the first (810 × 0.4 = 324), but its rectangles are no uniform
// rounding: 364 × 0.4 = 145.6 appears as 146 while 219 × 0.4 = 87.6 appears as 87, so each
// rectangle is listed rather than computed.
const Layout layouts[] = {
    {810,
     630,
     {{202, 46, 111, 306},
      {364, 46, 111, 306},
      {201, 360, 219, 113},
      {575, 360, 219, 113},
      {488, 46, 305, 306},
      {429, 360, 132, 113},
      {575, 482, 219, 112},
      {201, 482, 359, 112},
      {12, 505, 157, 89},
      {12, 427, 157, 67},
      {12, 301, 157, 113},
      {12, 214, 157, 76},
      {12, 134, 157, 69},
      {12, 81, 157, 44}},
     {{227, 8, 65, 22}, {295, 8, 275, 22}, {573, 8, 20, 22}, {596, 8, 20, 22}},
     {{661, 6, 28, 28}, {698, 6, 28, 28}, {735, 6, 28, 28}, {772, 6, 28, 28}},
     {324, 610, 36, 16},
     42},
    {324,
     252,
     {{81, 18, 44, 122},
      {146, 18, 44, 122},
      {80, 144, 87, 45},
      {230, 144, 87, 45},
      {195, 18, 122, 122},
      {172, 144, 53, 45},
      {230, 193, 87, 45},
      {80, 193, 144, 45},
      {5, 202, 63, 36},
      {5, 171, 63, 27},
      {5, 121, 63, 45},
      {5, 86, 63, 30},
      {5, 54, 63, 28},
      {5, 32, 63, 18}},
     // gap 1 between the preset-bar buttons, 4 between the toolbar buttons
     {{91, 3, 26, 9}, {118, 3, 110, 9}, {229, 3, 8, 9}, {238, 3, 8, 9}},
     {{264, 3, 11, 11}, {279, 3, 11, 11}, {294, 3, 11, 11}, {309, 3, 11, 11}},
     {130, 244, 15, 6},
     18},
};

juce::Colour pixel(const juce::Image& image, int x, int y)
{
    return image.getPixelAt(x, y);
}
} // namespace

using MainPanelTest = EditorFixture;

TEST_F(MainPanelTest, LayoutAtTwoSizes)
{
    auto& window = openEditor();
    auto& main = mainPanelOf(window);
    for (const auto& layout : layouts)
    {
        SCOPED_TRACE(juce::String(layout.width) + " x " + juce::String(layout.height));
        // Every later check in this pass reads bounds after the relayout this resize triggers, and
        // the main panel must fill the whole window.
        window.setSize(layout.width, layout.height);
        EXPECT_EQ(main.getBounds(), Bounds(0, 0, layout.width, layout.height));
        EXPECT_EQ(sectionBounds(main), layout.sections);

        const char* const barIDs[] = {"plugin_menu", "preset_select", "preset_arrow_left",
                                      "preset_arrow_right"};
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(findById(window, barIDs[i])->getBounds(), layout.presetBar[i]) << barIDs[i];
        const char* const toolIDs[] = {"undo", "redo", "randomize", "reset"};
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(findById(window, toolIDs[i])->getBounds(), layout.toolbar[i]) << toolIDs[i];

        // The step check needs the switches in left-to-right order: index i must be the one at
        // firstSwitch plus i steps.
        auto switches = findByName<juce::TextButton>(window, "Randomize Setting Button");
        ASSERT_EQ(switches.size(), 7u);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(switches[static_cast<size_t>(i)]->getBounds(),
                      layout.firstSwitch.translated(i * layout.switchStep, 0))
                << i;

        // The preset name lies exactly over the preset button.
        auto labels =
            findAll<juce::Label>(main, [&](juce::Label& l) { return l.getParentComponent() == &main; });
        // Only direct children of the main panel count, so labels inside the section panels, such
        // as the envelope titles, are excluded.
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels.front()->getBounds(), layout.presetBar[1]);

        // The sub-oscillator selector covers both lamps.
        auto selector = findByName<juce::Slider>(main, "Sub Osc Waveform");
        auto lamps = findChildrenByName<juce::TextButton>(main, "new button");
        ASSERT_EQ(selector.size(), 1u);
        ASSERT_EQ(lamps.size(), 2u);
        // The selector must equal the smallest rectangle containing both lamps, so any point over
        // either lamp falls on it.
        EXPECT_EQ(selector.front()->getBounds(), lamps[0]->getBounds().getUnion(lamps[1]->getBounds()));
    }
}

TEST_F(MainPanelTest, ControlsHaveTheirTextsAndOrder)
{
    auto& window = openEditor();
    auto& main = mainPanelOf(window);

    // The main panel's own controls after the fourteen section panels, in the order they are
    // added (a later one lies above an earlier one): component name, component ID and button text
    // (the look-and-feels pick styles and icons by them).
    struct Expected
    {
        const char* name;
        const char* componentID;
        const char* text;
    };
    // Position matters: the preset-name label at index 10 comes after the four preset-bar buttons
    // and so lies above them; a null text skips the button check for the slider, the two combo
    // boxes and the label.
    const Expected controls[] = {
        {"Sync", "", "Sync"},
        {"new button", "", "SQU"},
        {"new button", "", "TRI"},
        {"Sub Osc Waveform", "", nullptr},
        {"new combo box", "", nullptr},
        {"new combo box", "", nullptr},
        {"presetmenu", "plugin_menu", "Menu"},
        {"presetmenu", "preset_select", ""},
        {"presetmenu", "preset_arrow_left", "<"},
        {"presetmenu", "preset_arrow_right", ">"},
        {"", "", nullptr}, // the preset-name label
        {"Randomize Setting Button", "", "VCO1"},
        {"Randomize Setting Button", "", "VCO2"},
        {"Randomize Setting Button", "", "VCF"},
        {"Randomize Setting Button", "", "ENV1"},
        {"Randomize Setting Button", "", "ENV2"},
        {"Randomize Setting Button", "", "LFO"},
        {"Randomize Setting Button", "", "DELAY"},
        {"", "randomize", "random"},
        {"", "reset", "reset"},
        {"", "undo", "undo"},
        {"", "redo", "redo"},
    };
    constexpr int numSections = 14;
    // Fourteen sections plus the 22 entries gives 36 children; an extra or missing child fails
    // here before any index is read.
    ASSERT_EQ(main.getNumChildComponents(), numSections + static_cast<int>(std::size(controls)));
    for (size_t i = 0; i < std::size(controls); ++i)
    {
        const auto& expected = controls[i];
        auto* child = main.getChildComponent(numSections + static_cast<int>(i));
        SCOPED_TRACE(juce::String(static_cast<int>(i)) + " " + expected.name + " " + expected.componentID);
        EXPECT_EQ(child->getName(), expected.name);
        EXPECT_EQ(child->getComponentID(), expected.componentID);
        if (expected.text != nullptr)
        {
            auto* button = dynamic_cast<juce::Button*>(child);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->getButtonText(), expected.text);
        }
    }
    // Index 10 has empty name and ID and a null text, so its type is checked here instead: it must
    // be a label.
    EXPECT_NE(dynamic_cast<juce::Label*>(main.getChildComponent(numSections + 10)), nullptr);
    // An opaque component must paint its whole area itself, which the next test samples.
    EXPECT_TRUE(main.isOpaque());
}

TEST_F(MainPanelTest, PaintsBackgroundPanelsAndSideLines)
{
    auto& window = openEditor();
    // Taken at the opening size, 810 by 630, so the coordinates below refer to that layout.
    const auto image = window.createComponentSnapshot(window.getLocalBounds());
    // The window background above the panels, between the maker line and the preset bar.
    EXPECT_EQ(pixel(image, 210, 20), juce::Colour(0xff1a1a1a));
    // The centre area between the two oscillator panels.
    EXPECT_EQ(pixel(image, 340, 200), juce::Colour(0xffe5e5e5));
    // Oscillator 1 panel (202, 46, 111, 306): outline and fill.
    EXPECT_EQ(pixel(image, 250, 46), juce::Colour(0xff303030));
    // With the top-edge check above, these sample all four edges of the oscillator 1 panel: x 202
    // and 312 are its first and last columns (202 + 111 − 1), y 46 and 351 its top and bottom rows
    // (46 + 306 − 1).
    EXPECT_EQ(pixel(image, 202, 200), juce::Colour(0xff303030));
    EXPECT_EQ(pixel(image, 312, 200), juce::Colour(0xff303030));
    EXPECT_EQ(pixel(image, 250, 351), juce::Colour(0xff303030));
    // A point three pixels in from the bottom-left corner already shows the fill, so the outline
    // is narrower than that.
    EXPECT_EQ(pixel(image, 205, 348), juce::Colour(0xffe5e5e5));
    // The one-pixel black lines at both side edges.
    EXPECT_EQ(pixel(image, 0, 300), juce::Colour(0xff000000));
    // 809 is the last column of the 810-pixel window.
    EXPECT_EQ(pixel(image, 809, 300), juce::Colour(0xff000000));
    // Column 1 already has the centre-area colour, so the left line is exactly one pixel wide.
    EXPECT_EQ(pixel(image, 1, 300), juce::Colour(0xffe5e5e5));
}

TEST_F(MainPanelTest, LampsFollowTheSubOscillatorWaveform)
{
    auto& window = openEditor();
    auto& main = mainPanelOf(window);
    auto lamps = findChildrenByName<juce::TextButton>(main, "new button");
    ASSERT_EQ(lamps.size(), 2u);
    auto* square = lamps[0];
    auto* triangle = lamps[1];
    // Taken without a size check; LayoutAtTwoSizes asserts there is exactly one selector.
    auto* selector = findByName<juce::Slider>(main, "Sub Osc Waveform").front();
    auto* parameter = processor->getValueTreeState().getParameter("subosc_waveform");

    // The timer lights one lamp within its period.
    const auto lit = [](juce::Button* on, juce::Button* off)
    { return runMessageLoopUntil([=] { return on->getToggleState() && !off->getToggleState(); }); };
    EXPECT_TRUE(lit(square, triangle)); // default 1

    // A click in the lower half chooses 0 and lights the triangle lamp.
    clickMouse(*selector, {selector->getWidth() * 0.5f, selector->getHeight() * 0.9f});
    EXPECT_EQ(parameter->getValue(), 0.0f);
    EXPECT_TRUE(lit(triangle, square));

    // The upper half chooses 1.
    clickMouse(*selector, {selector->getWidth() * 0.5f, selector->getHeight() * 0.1f});
    EXPECT_EQ(parameter->getValue(), 1.0f);
    EXPECT_TRUE(lit(square, triangle));

    // Any value other than exactly 0, set by the host, lights the square lamp.
    parameter->setValueNotifyingHost(0.0f);
    EXPECT_TRUE(lit(triangle, square));
    parameter->setValueNotifyingHost(0.3f);
    EXPECT_TRUE(lit(square, triangle));
    // Clicks on the lamps land on the selector.
    EXPECT_EQ(main.getComponentAt(square->getBounds().getCentre()), selector);
    EXPECT_EQ(main.getComponentAt(triangle->getBounds().getCentre()), selector);
    // The lamps never take the mouse.
    bool clicks = true, childClicks = true;
    square->getInterceptsMouseClicks(clicks, childClicks);
    EXPECT_FALSE(clicks);
}

TEST_F(MainPanelTest, ControllerMenusShowTheirValuesFromTheStart)
{
    makeProcessor();
    // 5/127 is controller 5 on the 0 to 127 range, set before the editor exists so the menu must
    // pick it up when it is built rather than from a later change.
    processor->getValueTreeState().getParameter("cc2_menu")->setValue(5.0f / 127.0f);
    auto& window = openEditor();
    auto menus = findChildrenByName<juce::ComboBox>(mainPanelOf(window), "new combo box");
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0]->getNumItems(), 128);
    EXPECT_EQ(menus[0]->getText(), "0");
    EXPECT_EQ(menus[1]->getText(), "5");
    // Item IDs are the controller number plus one, since a JUCE combo box treats ID 0 as nothing
    // selected: value 5 is ID 6, and ID 101 below is controller 100.
    EXPECT_EQ(menus[1]->getSelectedId(), 6);
    // getItemText takes a zero-based index, so index 127 is the 128th item, with text 127.
    EXPECT_EQ(menus[0]->getItemText(127), "127");
    for (auto* menu : menus)
    {
        EXPECT_EQ(menu->findColour(juce::ComboBox::backgroundColourId), juce::Colour(0xff2e2e2e));
        EXPECT_EQ(menu->findColour(juce::ComboBox::buttonColourId), juce::Colour(0x002e2e2e));
        EXPECT_EQ(menu->findColour(juce::ComboBox::arrowColourId), juce::Colour(0xffadadad));
        EXPECT_EQ(menu->findColour(juce::ComboBox::outlineColourId), juce::Colour(0xff2e2e2e));
        EXPECT_EQ(menu->findColour(juce::ComboBox::textColourId), juce::Colour(0xffc9c9c9));
        EXPECT_FALSE(menu->isTextEditable());
        EXPECT_EQ(menu->getJustificationType(), juce::Justification(juce::Justification::centredLeft));
        EXPECT_EQ(menu->getTextWhenNothingSelected(), "");
        EXPECT_EQ(menu->getTextWhenNoChoicesAvailable(), "(no choices)");
    }

    // Picking an item sets the parameter to the item's number.
    menus[0]->setSelectedId(101, juce::sendNotificationSync);
    // The normalised parameter value is mapped back to its range to compare with the controller
    // number.
    EXPECT_EQ(
        processor->getValueTreeState().getParameter("cc1_menu")->convertFrom0to1(parameterValue("cc1_menu")),
        100.0f);
}

TEST_F(MainPanelTest, PresetNameLabelFollowsThePresetName)
{
    auto& window = openEditor();
    auto& main = mainPanelOf(window);
    auto labels = findAll<juce::Label>(main, [&](juce::Label& l) { return l.getParentComponent() == &main; });
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels.front()->getText(), "Preset");
    processor->setPresetName("Bass");
    // No message-loop flush stands between the call and this check, so the label must follow the
    // name at once.
    EXPECT_EQ(labels.front()->getText(), "Bass");
    EXPECT_EQ(labels.front()->findColour(juce::Label::textColourId), juce::Colour(0xffdddddd));
    EXPECT_EQ(labels.front()->getJustificationType(), juce::Justification(juce::Justification::centred));
    bool clicks = true, childClicks = false;
    labels.front()->getInterceptsMouseClicks(clicks, childClicks);
    // The label ignores clicks itself, which is why the check below finds the preset button at
    // that point.
    EXPECT_FALSE(clicks);
    EXPECT_TRUE(childClicks);
    // A click on the name reaches the preset button beneath it.
    auto* presetButton = findById(window, "preset_select");
    EXPECT_EQ(main.getComponentAt(presetButton->getBounds().getCentre()), presetButton);
}

TEST_F(MainPanelTest, RandomiserSwitchToggleReachesItsParameterAndTheEditor)
{
    auto& window = openEditor();
    auto switches = findByName<juce::TextButton>(window, "Randomize Setting Button");
    ASSERT_EQ(switches.size(), 7u);
    // Index 5 is the LFO switch by the creation order checked above, and it starts switched on.
    EXPECT_TRUE(switches[5]->getToggleState());
    for (auto* randomiserSwitch : switches)
        EXPECT_EQ(randomiserSwitch->findColour(juce::ToggleButton::textColourId), juce::Colour(0xffb9b9b9));
    switches[5]->triggerClick();
    // The parameter is read only after a flush, so the path from switch to parameter may run on a
    // later message-loop turn.
    flushMessages();
    EXPECT_EQ(parameterValue("rnd_onoff_lfo"), 0.0f);
    EXPECT_FALSE(switches[5]->getToggleState());
    // The toggle must leave the window at its 810-pixel width.
    EXPECT_EQ(window.getWidth(), 810);
}
