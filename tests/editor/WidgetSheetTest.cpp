// One sheet of every widget look-and-feel, compared pixel for pixel with its reference picture:
// each widget drawn as the editor draws it (the panel base's look-and-feels with the panels'
// colours, the editor's default look-and-feel installed, so the embedded fonts), in its normal
// look, with the pointer of the virtual display over it, and pressed. Below the widgets: the
// editor's menus (plain and with the pointer over an item), a combo box's menu and the about box,
// each a window of its own.

#include "EditorTestHelpers.h"
#include "PresetTestHelpers.h"
#include "RealPointer.h"
#include "ReferencePictures.h"
#include "SectionPanelTestHelpers.h"

#include "editor/Tarvik_Gui_base.h"

#include <functional>
#include <memory>

using namespace editortest;

namespace
{
// The panel base's widget look-and-feels with the colours the base gives them, and its control
// set-up steps.
class PanelLookAndFeels : public Tarvik_Gui_base
{
public:
    using Tarvik_Gui_base::setUpCaptionLabel;
    using Tarvik_Gui_base::setUpKnob;
    using Tarvik_Gui_base::setUpReadOut;
    using Tarvik_Gui_base::setUpSelectorSlider;
    using Tarvik_Gui_base::setUpTitle;

    using Tarvik_Gui_base::lafFlatButton;
    using Tarvik_Gui_base::lafFlatComboBox;
    using Tarvik_Gui_base::lafFlatKnob;
    using Tarvik_Gui_base::lafFlatMenuButton;
    using Tarvik_Gui_base::lafFlatOnOffButton;
    using Tarvik_Gui_base::lafKnob1;
    using Tarvik_Gui_base::lafKnob1Bipolar;
    using Tarvik_Gui_base::lafOnOffSwitch;
    using Tarvik_Gui_base::lafPresetNameLabel;
    using Tarvik_Gui_base::lafRndOptionButton;
    using Tarvik_Gui_base::lafRndRstButton;
    using Tarvik_Gui_base::lafSynthPanelFlatButton;
    using Tarvik_Gui_base::lafTickButton;
    using Tarvik_Gui_base::lafVeloOnOffSwitch;
};

using KnobTag = Tarvik_Gui_base::KnobTag;
using Make = std::function<std::unique_ptr<juce::Component>(PanelLookAndFeels&)>;

// One of the look-and-feels above; nullptr: the editor's default look-and-feel.
using PickLookAndFeel = juce::LookAndFeel* (*)(PanelLookAndFeels&);

// Turns a pointer to one look-and-feel member into a plain function of the PickLookAndFeel type,
// so a row can name its look-and-feel before any PanelLookAndFeels exists and the maker can find
// it in whichever instance the sheet is later built with.
template <auto member> juce::LookAndFeel* pick(PanelLookAndFeels& lookAndFeels)
{
    // The member of the instance passed in, so widgets made from different PanelLookAndFeels
    // objects use that object's look-and-feels.
    return &(lookAndFeels.*member);
}

// Only for makers that hand the pointer to setLookAndFeel, where nullptr leaves the widget on the
// default look-and-feel; knob() dereferences the pointer, so no knob row may use this one.
juce::LookAndFeel* editorDefault(PanelLookAndFeels&)
{
    return nullptr;
}

// The panels' section colours: the light panel fill, the dark main panel.
const juce::Colour panelFill(0xffe5e5e5);
const juce::Colour mainFill(0xff1a1a1a);
const juce::Colour capFill(0xff2a2a2a); // where the read-outs sit, on a knob's cap
// The sheet's own fill, around and between the cells; paste() also uses it to back each
// re-pictured cell and window picture.
const juce::Colour sheetFill(0xff9a9a9a);
// One height for the row names on the sheet and the window names under it.
constexpr float labelFontHeight = 13.0f;

// Returns a maker, not a slider: the sheet calls it once per look, so each of the three looks gets
// a slider of its own. The captured caption must outlive the maker; the rows pass string literals.
Make knob(PickLookAndFeel lookAndFeel, const char* caption, double value, KnobTag tag = KnobTag::none,
          bool enabled = true)
{
    return [=](PanelLookAndFeels& lookAndFeels)
    {
        auto slider = std::make_unique<juce::Slider>();
        // The look-and-feel is dereferenced here, so lookAndFeel must pick a member and never
        // return nullptr.
        PanelLookAndFeels::setUpKnob(*slider, *lookAndFeel(lookAndFeels), caption, tag);
        // The range comes before the value, so value is a proportion from start to end: 0.3 sits
        // three tenths of the way along.
        slider->setRange(0.0, 1.0);
        slider->setValue(value, juce::dontSendNotification);
        slider->setEnabled(enabled);
        return slider;
    };
}

// Rows fill it in field order: {"", "LFO", true} sets the text to "LFO" and the toggle on, with no
// name or ID and the button enabled. Each field goes to the button unchanged.
struct ButtonSetting
{
    const char* name = "";
    const char* text = "";
    bool on = false;
    const char* componentID = "";
    bool enabled = true;
};

Make textButton(PickLookAndFeel lookAndFeel, ButtonSetting setting)
{
    return [=](PanelLookAndFeels& lookAndFeels)
    {
        auto button = std::make_unique<juce::TextButton>(setting.name);
        // nullptr from editorDefault puts the button on the default look-and-feel.
        button->setLookAndFeel(lookAndFeel(lookAndFeels));
        button->setButtonText(setting.text);
        // Set without notification, so no listener runs; with on true all three looks of the row
        // draw the on state.
        button->setToggleState(setting.on, juce::dontSendNotification);
        button->setComponentID(setting.componentID);
        button->setEnabled(setting.enabled);
        return button;
    };
}

// Always the tick look-and-feel, on a ToggleButton rather than a TextButton, with a light text
// colour for the dark backdrop.
Make tickBox(const char* text, bool on, bool enabled)
{
    return [=](PanelLookAndFeels& lookAndFeels)
    {
        auto button = std::make_unique<juce::ToggleButton>(text);
        button->setLookAndFeel(&lookAndFeels.lafTickButton);
        button->setColour(juce::ToggleButton::textColourId, juce::Colour(0xffcccccc));
        // The pressed look ends in a press and release; with this off, the tick keeps the state
        // the row gave it.
        button->setClickingTogglesState(false);
        button->setToggleState(on, juce::dontSendNotification);
        button->setEnabled(enabled);
        return button;
    };
}

// The callback does all the styling, so rows with their own set-up (the preset name) need no
// helper of their own.
Make label(std::function<void(PanelLookAndFeels&, juce::Label&)> setUp)
{
    return [=](PanelLookAndFeels& lookAndFeels)
    {
        auto made = std::make_unique<juce::Label>();
        setUp(lookAndFeels, *made);
        return made;
    };
}

// Items get IDs from 1, so selectedId 2 over sources selects "VELO", 5 selects "CC1", and 3 over
// numbers selects "2".
Make comboBox(PickLookAndFeel lookAndFeel, const juce::StringArray& items, int selectedId,
              juce::Justification justification, bool enabled)
{
    return [=](PanelLookAndFeels& lookAndFeels)
    {
        auto box = std::make_unique<juce::ComboBox>();
        box->setLookAndFeel(lookAndFeel(lookAndFeels));
        box->setJustificationType(justification);
        box->addItemList(items, 1);
        box->setSelectedId(selectedId, juce::dontSendNotification);
        box->setEnabled(enabled);
        return box;
    };
}

// The corner resizer resizes a component of its own, which never shows.
class CornerResizer : public juce::Component
{
public:
    // The resizer fills this component, so the cell shows only the resizer drawn at the row's
    // size.
    CornerResizer() { addAndMakeVisible(corner); }
    void resized() override { corner.setBounds(getLocalBounds()); }

private:
    juce::Component resizedComponent;
    // Declared after resizedComponent, so that component is built before the resizer takes its
    // address and destroyed after it.
    juce::ResizableCornerComponent corner{&resizedComponent, nullptr};
};

// width and height are the widget's own size; the cell adds padding on every side, where the
// backdrop shows.
struct SheetRow
{
    const char* name;
    int width;
    int height;
    juce::Colour backdrop;
    Make make;
};

// The PickLookAndFeel locals are function pointers, copied into each maker's lambda, so the list
// holds no reference to any look-and-feel object.
std::vector<SheetRow> sheetRows()
{
    const auto knob1 = pick<&PanelLookAndFeels::lafKnob1>;
    const auto bipolar = pick<&PanelLookAndFeels::lafKnob1Bipolar>;
    const auto flatKnob = pick<&PanelLookAndFeels::lafFlatKnob>;
    const auto synthPanelButton = pick<&PanelLookAndFeels::lafSynthPanelFlatButton>;
    const auto flatButton = pick<&PanelLookAndFeels::lafFlatButton>;
    const auto onOffButton = pick<&PanelLookAndFeels::lafFlatOnOffButton>;
    const auto menuButton = pick<&PanelLookAndFeels::lafFlatMenuButton>;
    const auto onOffSwitch = pick<&PanelLookAndFeels::lafOnOffSwitch>;
    const auto veloSwitch = pick<&PanelLookAndFeels::lafVeloOnOffSwitch>;
    const auto optionButton = pick<&PanelLookAndFeels::lafRndOptionButton>;
    const auto iconButton = pick<&PanelLookAndFeels::lafRndRstButton>;
    const auto tickButton = pick<&PanelLookAndFeels::lafTickButton>;
    const auto flatComboBox = pick<&PanelLookAndFeels::lafFlatComboBox>;
    // Six items with IDs 1 to 6, which the flat combo box rows select by ID.
    const juce::StringArray sources{"----", "VELO", "MW", "AT", "CC1", "CC2"};
    // Eight items with IDs 1 to 8; selectedId 8 picks the last, "7".
    const juce::StringArray numbers{"0", "1", "2", "3", "4", "5", "6", "7"};

    // Knobs of one look-and-feel share its geometry cache: each kind has one size.
    return {
        {"knob PW, end labels", 72, 72, panelFill, knob(knob1, "PW", 0.3, KnobTag::circle2)},
        {"knob Ftype", 72, 72, panelFill, knob(knob1, "Ftype", 0.47)},
        {"knob Reso, end labels", 72, 72, panelFill, knob(knob1, "Reso", 0.8, KnobTag::circle2)},
        {"knob sMod", 72, 72, panelFill, knob(knob1, "sMod", 0.6)},
        {"knob bal", 72, 72, panelFill, knob(knob1, "bal", 0.5)},
        {"knob disabled", 72, 72, panelFill, knob(knob1, "Time", 0.5, KnobTag::none, false)},
        {"bipolar knob sPan", 56, 56, panelFill, knob(bipolar, "sPan", 0.25)},
        {"bipolar knob Fine, end labels", 56, 56, panelFill, knob(bipolar, "Fine", 0.5, KnobTag::circle2)},
        {"flat knob, legend", 44, 44, panelFill, knob(flatKnob, "panType", 0.85, KnobTag::circle2)},
        {"flat knob disabled", 44, 44, panelFill, knob(flatKnob, "panType", 0.2, KnobTag::none, false)},
        {"synth panel button off", 40, 18, panelFill, textButton(synthPanelButton, {"", "ENV1"})},
        {"synth panel button on", 40, 18, panelFill, textButton(synthPanelButton, {"", "LFO", true})},
        {"synth panel button arrow left", 22, 18, panelFill,
         textButton(synthPanelButton, {"arrow_left", "x"})},
        {"synth panel button arrow right", 22, 18, panelFill,
         textButton(synthPanelButton, {"arrow_right", "x"})},
        {"flat button off", 40, 18, panelFill, textButton(flatButton, {"", "ENV1"})},
        {"flat button on", 40, 18, panelFill, textButton(flatButton, {"", "LFO", true})},
        {"flat button arrow up", 22, 18, panelFill, textButton(flatButton, {"arrow_up", "x", true})},
        {"flat button arrow down", 22, 18, panelFill, textButton(flatButton, {"arrow_down", "x"})},
        {"on/off button off", 40, 18, panelFill, textButton(onOffButton, {"", "x"})},
        {"on/off button on", 40, 18, panelFill, textButton(onOffButton, {"", "x", true})},
        {"menu button", 64, 22, mainFill, textButton(menuButton, {"presetmenu", "Menu"})},
        {"menu button, arrow glyph", 22, 22, mainFill, textButton(menuButton, {"presetmenu", "Q"})},
        {"menu button preset_select", 160, 22, mainFill,
         textButton(menuButton, {"presetmenu", "Preset", false, "preset_select"})},
        {"switch off", 40, 20, panelFill, textButton(onOffSwitch, {"", "", false})},
        {"switch on", 40, 20, panelFill, textButton(onOffSwitch, {"", "", true})},
        {"velocity switch Sub on", 56, 34, panelFill, textButton(veloSwitch, {"Sub", "Sync", true})},
        {"velocity switch Sub off", 56, 34, panelFill, textButton(veloSwitch, {"Sub", "Sync", false})},
        {"velocity switch Velo on", 56, 34, panelFill, textButton(veloSwitch, {"Velo", "Velo", true})},
        {"panel title", 90, 24, panelFill,
         label([](PanelLookAndFeels& l, juce::Label& made) { l.setUpTitle(made, "DELAY"); })},
        {"caption label", 60, 20, panelFill,
         label([](PanelLookAndFeels& l, juce::Label& made) { l.setUpCaptionLabel(made, "Time"); })},
        {"preset name", 160, 22, mainFill,
         label(
             [](PanelLookAndFeels& l, juce::Label& made)
             {
                 // Set up by hand: only the look-and-feel, a text colour and the text, with none
                 // of the base's set-up steps.
                 made.setLookAndFeel(&l.lafPresetNameLabel);
                 made.setColour(juce::Label::textColourId, juce::Colour(0xffdddddd));
                 made.setText("Init", juce::dontSendNotification);
             })},
        {"read-out", 40, 20, capFill,
         label([](PanelLookAndFeels&, juce::Label& made)
               { PanelLookAndFeels::setUpReadOut(made, juce::Colour(0xfff0f0f0), {}, "104ms"); })},
        {"randomiser switch on", 36, 16, mainFill, textButton(optionButton, {"", "VCO1", true})},
        {"randomiser switch off", 36, 16, mainFill, textButton(optionButton, {"", "VCF", false})},
        {"toolbar random", 28, 28, mainFill, textButton(iconButton, {"", "random"})},
        {"toolbar reset", 28, 28, mainFill, textButton(iconButton, {"", "reset"})},
        {"toolbar undo", 28, 28, mainFill, textButton(iconButton, {"", "undo"})},
        {"toolbar redo", 28, 28, mainFill, textButton(iconButton, {"", "redo"})},
        {"toolbar lock on", 28, 28, mainFill, textButton(iconButton, {"", "lock", true})},
        {"toolbar lock off", 28, 28, mainFill, textButton(iconButton, {"", "lock", false})},
        {"tick box on", 90, 24, mainFill, tickBox("Hold", true, true)},
        {"tick box off", 90, 24, mainFill, tickBox("Hold", false, true)},
        {"tick box disabled", 90, 24, mainFill, tickBox("Hold", true, false)},
        {"tick text button on", 60, 24, mainFill, textButton(tickButton, {"", "Tick", true})},
        {"tick text button disabled", 60, 24, mainFill,
         textButton(tickButton, {"", "Tick", false, "", false})},
        {"flat combo box", 64, 18, panelFill,
         comboBox(flatComboBox, sources, 2, juce::Justification::centred, true)},
        {"flat combo box disabled", 64, 18, panelFill,
         comboBox(flatComboBox, sources, 5, juce::Justification::centred, false)},
        {"invisible selector slider", 60, 16, panelFill,
         [](PanelLookAndFeels& l)
         {
             auto slider = std::make_unique<juce::Slider>();
             // Set up by the base's selector step, with no range or value of its own, so the
             // picture shows what that step alone leaves.
             l.setUpSelectorSlider(*slider, "row");
             return slider;
         }},
        {"default button OK", 60, 24, mainFill, textButton(editorDefault, {"", "OK"})},
        {"default button Cancel", 60, 24, mainFill, textButton(editorDefault, {"", "Cancel", true})},
        // As the controller-number boxes at 1620 by 1260, where the menu items are high enough
        // for the menu's own font.
        {"default combo box", 96, 29, mainFill,
         comboBox(editorDefault, numbers, 3, juce::Justification::centredLeft, true)},
        {"default combo box disabled", 48, 16, mainFill,
         comboBox(editorDefault, numbers, 8, juce::Justification::centredLeft, false)},
        {"corner resizer", 24, 24, mainFill,
         [](PanelLookAndFeels&) { return std::make_unique<CornerResizer>(); }},
    };
}

// The values must stay 0, 1 and 2 in this order: the sheet casts its column index to Look and
// indexes lookNames with it.
enum class Look
{
    normal,
    mouseOver,
    pressed
};

// Appended to the row name for each cell's name, as in "default combo box, normal", the name the
// test searches for.
const char* const lookNames[] = {"normal", "mouse over", "pressed"};

// The rows of widgets, each in its three looks, in columns of rows; a row's name to its left. The
// sheet goes before the look-and-feels its widgets use.
class WidgetSheet : public juce::Component
{
public:
    // area is in the sheet's coordinates and includes the padding; widget points into the sheet's
    // widgets, which own it.
    struct Cell
    {
        juce::String name;
        juce::Rectangle<int> area;
        juce::Component* widget;
        Look look;
    };

    // Lays rows top to bottom and starts a new column when the next row would pass maximumHeight.
    // For a 72 by 72 knob the cell is 84 by 84 and the row 150 + 3 × (84 + 2) = 408 pixels wide.
    WidgetSheet(PanelLookAndFeels& lookAndFeels, const std::vector<SheetRow>& rows)
    {
        int x = 0;
        int y = 0;
        int columnWidth = 0;
        for (const auto& row : rows)
        {
            const juce::Rectangle<int> cell(row.width + 2 * padding, row.height + 2 * padding);
            const int rowWidth = labelWidth + 3 * (cell.getWidth() + gap);
            // Checked before placing, so a row is never split across two columns.
            if (y + cell.getHeight() > maximumHeight)
            {
                x += columnWidth + columnGap;
                y = 0;
                columnWidth = 0;
            }
            // The name sits in a strip as high as the row's cells, to their left.
            labels.push_back({row.name, {x, y, labelWidth, cell.getHeight()}});
            for (int look = 0; look < 3; ++look)
            {
                // Look k starts at x + labelWidth + k × (cell width + gap), so the three looks
                // stand side by side.
                const auto area = cell.withPosition(x + labelWidth + look * (cell.getWidth() + gap), y);
                // A fresh widget for every look, so the pointer over one or a press on another
                // leaves the normal one untouched.
                auto widget = row.make(lookAndFeels);
                // Inset by padding, so a band of the row's backdrop shows on each side.
                widget->setBounds(area.reduced(padding));
                addAndMakeVisible(*widget);
                // The raw pointer is taken before the move below; moving the unique_ptr leaves the
                // widget where it is.
                cells.push_back({juce::String(row.name) + ", " + lookNames[look], area, widget.get(),
                                 static_cast<Look>(look)});
                backdrops.push_back({area, row.backdrop});
                widgets.push_back(std::move(widget));
            }
            y += cell.getHeight() + gap;
            columnWidth = juce::jmax(columnWidth, rowWidth);
        }
        // As wide as the last column's left edge plus its widest row; always maximumHeight high,
        // even when the rows end sooner.
        setSize(x + columnWidth, maximumHeight);
        // paint covers every pixel, so nothing behind the sheet shows through.
        setOpaque(true);
    }

    void paint(juce::Graphics& g) override
    {
        // Fill first, then each cell's backdrop; the widgets, as children, are drawn over them
        // afterwards.
        g.fillAll(sheetFill);
        for (const auto& [area, colour] : backdrops)
        {
            g.setColour(colour);
            g.fillRect(area);
        }
        g.setColour(juce::Colours::black);
        g.setFont(juce::Font("Robot Regular", labelFontHeight, juce::Font::plain));
        // Each name keeps 4 pixels clear at both sides and may wrap onto a second line.
        for (const auto& [text, area] : labels)
            g.drawFittedText(text, area.reduced(4, 0), juce::Justification::centredLeft, 2);
    }

    // Public so the test can walk every cell: its name, its area, its widget and which look to
    // give it.
    std::vector<Cell> cells;

private:
    static constexpr int labelWidth = 150;
    static constexpr int padding = 6;
    static constexpr int gap = 2;
    static constexpr int columnGap = 12;
    // Both the sheet's height and the limit at which a new column begins.
    static constexpr int maximumHeight = 860;

    std::vector<std::pair<juce::String, juce::Rectangle<int>>> labels;
    std::vector<std::pair<juce::Rectangle<int>, juce::Colour>> backdrops;
    // Owns every widget; cells and the component tree hold only plain pointers to them.
    std::vector<std::unique_ptr<juce::Component>> widgets;
};

// Fills the picture's area with backdrop first, so any transparent pixels of the picture show that
// colour and not what was drawn there before.
void paste(juce::Image& target, const juce::Image& picture, juce::Point<int> at, juce::Colour backdrop)
{
    juce::Graphics g(target);
    g.setColour(backdrop);
    g.fillRect(picture.getBounds() + at);
    g.drawImageAt(picture, at.x, at.y);
}

// The windows of the open popup menus (the framework names them "menu").
std::vector<juce::Component*> menuWindows()
{
    std::vector<juce::Component*> found;
    auto& desktop = juce::Desktop::getInstance();
    // The desktop holds the top-level windows, which is where popup menus appear.
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent(i); window != nullptr && window->getName() == "menu")
            found.push_back(window);
    return found;
}

juce::Image pictureOf(juce::Component& component)
{
    // The whole component, from its own top-left corner.
    return component.createComponentSnapshot(component.getLocalBounds());
}

// A window of its own: its name and its picture.
struct WindowPicture
{
    juce::String name;
    juce::Image picture;
};

// A menu that show() opens, pictured as it opens and with the pointer over its item at itemIndex;
// then closed.
void addMenuPictures(const juce::String& name, const std::function<void()>& show, int itemIndex,
                     std::vector<WindowPicture>& pictures)
{
    SCOPED_TRACE(name);
    show();
    juce::Component* window = nullptr;
    // Waits for exactly one menu window that is showing; while a second one is open the wait goes
    // on. A failed ASSERT returns from this helper only, and the caller goes on.
    ASSERT_TRUE(runMessageLoopUntil(
        [&]
        {
            const auto windows = menuWindows();
            window = windows.size() == 1 && windows.front()->isShowing() ? windows.front() : nullptr;
            return window != nullptr;
        }));
    pictures.push_back({name + ", normal", pictureOf(*window)});

    // The item lights up once the menu has taken the pointer's move.
    auto* item = window->getChildComponent(itemIndex);
    ASSERT_NE(item, nullptr);
    // Pictured before the pointer arrives, as the reference the lit item must differ from.
    const auto plainItem = pictureOf(*item);
    EXPECT_TRUE(pointer::moveOver(*item));
    // Waits until the item's pixels change, rather than a fixed time.
    EXPECT_TRUE(runMessageLoopUntil([&] { return !samePixels(pictureOf(*item), plainItem); }))
        << "the item did not light up";
    pictures.push_back({name + ", mouse over an item", pictureOf(*window)});

    // The pointer leaves while the window still exists, before every menu is dismissed.
    EXPECT_TRUE(pointer::park(window));
    juce::PopupMenu::dismissAllActiveMenus();
    // Waits until no menu window remains, so the next menu picture finds only its own window.
    EXPECT_TRUE(runMessageLoopUntil([] { return menuWindows().empty(); }));
}

// The alert window that show() opens, pictured, then closed.
void addAlertPicture(const juce::String& name, const std::function<void()>& show,
                     std::vector<WindowPicture>& pictures)
{
    // The first alert window among the desktop's top-level windows, or nullptr when there is none.
    auto findAlert = []() -> juce::AlertWindow*
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* alert = dynamic_cast<juce::AlertWindow*>(desktop.getComponent(i)))
                return alert;
        return nullptr;
    };
    show();
    juce::AlertWindow* alert = nullptr;
    ASSERT_TRUE(runMessageLoopUntil(
        [&]
        {
            alert = findAlert();
            return alert != nullptr && alert->isShowing();
        }));
    pictures.push_back({name, pictureOf(*alert)});
    // Ends its modal state with result 0; the wait below holds until the window is gone from the
    // desktop.
    alert->exitModalState(0);
    EXPECT_TRUE(runMessageLoopUntil([&] { return findAlert() == nullptr; }));
}

// The sheet's picture with the window pictures in a row below it, each under its name.
juce::Image withWindowPictures(const juce::Image& sheetPicture, const std::vector<WindowPicture>& pictures,
                               std::vector<PictureRegion>& regions)
{
    constexpr int gap = 12;
    constexpr int nameHeight = 34;
    constexpr int minimumSlotWidth = 90;
    // A slot is at least 90 pixels plus the gap: a 60-pixel picture takes 102, a 200-pixel one
    // 212.
    const auto slotWidth = [](const WindowPicture& window)
    { return juce::jmax(minimumSlotWidth, window.picture.getWidth()) + gap; };

    int width = 0;
    int height = 0;
    for (const auto& window : pictures)
    {
        width += slotWidth(window);
        height = juce::jmax(height, window.picture.getHeight());
    }
    // Never narrower than the sheet's picture, even when the window pictures take less room.
    width = juce::jmax(width, sheetPicture.getWidth());
    const int top = sheetPicture.getHeight() + gap;

    // Without an alpha channel and not cleared, so fillAll below must cover it before anything
    // else is drawn.
    juce::Image composed(juce::Image::RGB, width, top + nameHeight + height + gap, false);
    {
        // The Graphics lives only in this block, so it is gone before paste draws into the same
        // image with one of its own.
        juce::Graphics g(composed);
        g.fillAll(sheetFill);
        g.drawImageAt(sheetPicture, 0, 0);
        g.setColour(juce::Colours::black);
        g.setFont(juce::Font("Robot Regular", labelFontHeight, juce::Font::plain));
        int x = 0;
        for (const auto& window : pictures)
        {
            // Bottom-aligned in its slot, so each name sits just above its picture.
            g.drawFittedText(window.name, {x, top, slotWidth(window) - gap, nameHeight},
                             juce::Justification::bottomLeft, 2);
            x += slotWidth(window);
        }
    }
    int x = 0;
    for (const auto& window : pictures)
    {
        const juce::Point<int> at(x, top + nameHeight);
        paste(composed, window.picture, at, sheetFill);
        // The region is the picture's bounds moved to where it was pasted in the composed image.
        regions.push_back({window.name, window.picture.getBounds() + at, 1});
        x += slotWidth(window);
    }
    return composed;
}

class WidgetSheetTest : public EditorFixture
{
protected:
    void TearDown() override
    {
        // Runs even after a failed ASSERT, so the pointer is parked before the base fixture tears
        // down.
        pointer::park();
        EditorFixture::TearDown();
    }
};
} // namespace

TEST_F(WidgetSheetTest, EveryWidgetInEveryLookAsItsReference)
{
    // The editor installs its default look-and-feel, which resolves every typeface name; faces
    // cached before then by other tests of this program would show in other fonts.
    auto& editorWindow = openEditor();
    juce::Typeface::clearTypefaceCache();

    PanelLookAndFeels lookAndFeels;
    WidgetSheet sheet(lookAndFeels, sheetRows());
    // Parked before the sheet is shown, so the normal looks are pictured with the pointer away
    // from every widget.
    ASSERT_TRUE(pointer::park());
    sheet.setTopLeftPosition(0, 0);
    // A top-level window with no style flags, at the screen's top-left corner.
    sheet.addToDesktop(0);
    sheet.setVisible(true);
    // The active application's menus stay open.
    ASSERT_TRUE(runMessageLoopUntil(
        [&]
        {
            // Brought to the front until the process is the foreground one, which the menus below
            // need to stay open.
            if (!juce::Process::isForegroundProcess())
                sheet.toFront(true);
            return sheet.isShowing() && juce::Process::isForegroundProcess();
        }));

    auto picture = opaquePicture(pictureOf(sheet));
    std::vector<PictureRegion> regions;
    // Each cell's area becomes a region; normal cells keep their pixels from the first picture,
    // the others are pictured again.
    for (const auto& cell : sheet.cells)
    {
        regions.push_back({cell.name, cell.area, 1});
        if (cell.look == Look::normal)
            continue;
        SCOPED_TRACE(cell.name);
        ASSERT_TRUE(pointer::moveOver(*cell.widget));
        if (cell.look == Look::pressed)
            pointer::setButtonDown(*cell.widget, true);
        // The cell's area, padding included, is pictured again and pasted back at the same place
        // in the sheet's picture.
        paste(picture, sheet.createComponentSnapshot(cell.area), cell.area.getPosition(), sheetFill);
        if (cell.look == Look::pressed)
        {
            // Released before the next cell, so no press carries over to another widget.
            pointer::setButtonDown(*cell.widget, false);
            // A press on a combo box opens its menu, through the message queue.
            if (auto* box = dynamic_cast<juce::ComboBox*>(cell.widget); box != nullptr && box->isEnabled())
            {
                // Closed and waited for before the next cell, so no menu covers the sheet's later
                // pictures.
                ASSERT_TRUE(runMessageLoopUntil([] { return !menuWindows().empty(); }));
                box->hidePopup();
                ASSERT_TRUE(runMessageLoopUntil([] { return menuWindows().empty(); }));
            }
        }
    }
    // Parked before any menu opens, so no menu item lights up before addMenuPictures moves the
    // pointer over it.
    ASSERT_TRUE(pointer::park(&sheet));

    std::vector<WindowPicture> windows;
    addMenuPictures(
        "plug-in menu",
        [&]
        {
            editorWindow.showToolbarMenu(controlWithID<juce::Button>(editorWindow, "plugin_menu"),
                                         editorWindow.buildPluginMenu(), 0.25f, 16);
        },
        0, windows);

    // Two presets at the top, one in a subfolder and an empty folder, written before the preset
    // menu is built from that folder.
    presettest::ScratchFolder presets;
    const auto extension = juce::String(Quorbel_PluginMenuPresetHandler::presetFileExtension);
    presets.write("Bass" + extension);
    presets.write("Pad" + extension);
    presets.write("Leads/Saw lead" + extension);
    presets.folder("Empty");
    addMenuPictures(
        "preset menu",
        [&]
        {
            editorWindow.showToolbarMenu(controlWithID<juce::Button>(editorWindow, "preset_select"),
                                         editorWindow.buildPresetMenu(presets.path()), 0.18f, 8);
        },
        2, windows);

    juce::ComboBox* defaultComboBox = nullptr;
    // The normal look's combo box, the one that was never pressed.
    for (const auto& cell : sheet.cells)
        if (cell.name == "default combo box, normal")
            defaultComboBox = dynamic_cast<juce::ComboBox*>(cell.widget);
    ASSERT_NE(defaultComboBox, nullptr);
    addMenuPictures(
        "default combo box's menu", [&] { defaultComboBox->showPopup(); }, 4, windows);

    // The default look-and-feel's menu background, over a dark backdrop that shows its corners.
    juce::Image background(juce::Image::RGB, 120, 60, false);
    {
        juce::Graphics g(background);
        g.fillAll(mainFill);
        juce::LookAndFeel::getDefaultLookAndFeel().drawPopupMenuBackground(g, background.getWidth(),
                                                                           background.getHeight());
    }
    windows.push_back({"default menu background", background});

    // Shown last; addAlertPicture waits until the window has closed again.
    addAlertPicture(
        "about box", [&] { editorWindow.showMessage(TarvikAudioProcessorEditor::getAboutText()); }, windows);

    // Adds each window picture's region to those of the cells, then matches the whole image
    // against the reference picture in one comparison.
    const auto composed = withWindowPictures(picture, windows, regions);
    EXPECT_TRUE(matchesReferencePicture(composed, "widget-sheet", regions));
}
