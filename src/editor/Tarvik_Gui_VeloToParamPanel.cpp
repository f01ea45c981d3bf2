/*
 * Builds the two modulation slots from the slots table. Each slot gets a depth knob and two menus
 * from makeMenu, bound to the slot's three parameters, and resized places all six controls from
 * the same table. The captions are painted rather than made as components, at the positions in the
 * captions table, with a font sized by captionHeightFraction. The destructor drops the bindings
 * before it resets the controls.
 */
#include "editor/Tarvik_Gui_VeloToParamPanel.h"

namespace
{
using Proportions = Tarvik_Gui_base::Proportions;

// The captions scale with the main panel's height.
constexpr float captionHeightFraction = 0.020833334f;
const Tarvik_Gui_base::Caption captions[] = {
    {"SOURCE", {0.0784f, 0.05f, 0.3987f, 0.1455f}},
    {"TARGET", {0.0784f, 0.355f, 0.3987f, 0.1455f}},
    {"SOURCE", {0.5229f, 0.05f, 0.3987f, 0.1455f}},
    {"TARGET", {0.5229f, 0.355f, 0.3987f, 0.1455f}},
};

// Item i (id i + 1) stands for the parameter value i.
const juce::StringArray sourceItems{"----", "VELO", "MW", "AT", "CC1", "CC2"};
const juce::StringArray targetItems{"----", "VCO1", "VCO2", "VCF", "VCA", "PAN", "DLT"};

constexpr double depthDoubleClickValue = 0.5;

struct Slot
{
    const char* depthID;
    const char* sourceID;
    const char* targetID;
    Proportions depthBounds;
    Proportions sourceBounds;
    Proportions targetBounds;
};

// Two columns that share every y value; the depth knobs take their height from the panel's
// height.
const Slot slots[] = {
    {"midiMod_dep1",
     "midiMod_source1",
     "midiMod_target1",
     {0.1569f, 0.6627f, 0.2222f, 0.3091f},
     {0.0784f, 0.2f, 0.3987f, 0.1455f},
     {0.0784f, 0.5f, 0.3987f, 0.1546f}},
    {"midiMod_dep2",
     "midiMod_source2",
     "midiMod_target2",
     {0.6078f, 0.6627f, 0.2222f, 0.3091f},
     {0.5229f, 0.2f, 0.3987f, 0.1455f},
     {0.5229f, 0.5f, 0.3987f, 0.1546f}},
};
} // namespace

Tarvik_Gui_VeloToParamPanel::Tarvik_Gui_VeloToParamPanel(juce::AudioProcessorValueTreeState& state)
{
    // Each menu is added visible and read-only, with its items numbered from id 1. The no-choices
    // text appears only when a list is empty.
    auto makeMenu = [this](const juce::String& noChoicesText, const juce::StringArray& items)
    {
        auto menu = std::make_unique<juce::ComboBox>("new combo box");
        addAndMakeVisible(*menu);
        menu->setLookAndFeel(&lafFlatComboBox);
        menu->setEditableText(false);
        menu->setJustificationType(juce::Justification::centred);
        // An empty string is shown while no item is selected.
        menu->setTextWhenNothingSelected({});
        menu->setTextWhenNoChoicesAvailable(juce::translate(noChoicesText));
        menu->addItemList(items, 1);
        return menu;
    };

    // Pointers to the member unique_ptrs let one loop create and store both slots' controls; index
    // 0 is slot 1.
    const std::array<std::unique_ptr<SnapSlider>*, 2> depthKnobs{&depth1Knob, &depth2Knob};
    const std::array<std::unique_ptr<juce::ComboBox>*, 2> sourceMenus{&source1Menu, &source2Menu};
    const std::array<std::unique_ptr<juce::ComboBox>*, 2> targetMenus{&target1Menu, &target2Menu};
    for (size_t slot = 0; slot < 2; ++slot)
    {
        auto& depth = *depthKnobs[slot];
        depth = std::make_unique<SnapSlider>("panType");
        addAndMakeVisible(*depth);
        setUpKnob(*depth, lafFlatKnob, "panType", KnobTag::circle2);
        // The binding is created right after its knob exists, and the attachment owner keeps it.
        attachments.attach(state, slots[slot].depthID, *depth);

        auto& source = *sourceMenus[slot];
        source = makeMenu("(----)", sourceItems);
        attachments.attach(state, slots[slot].sourceID, *source);

        auto& target = *targetMenus[slot];
        target = makeMenu("(no choices)", targetItems);
        attachments.attach(state, slots[slot].targetID, *target);
    }

    // These values are set after the loop's attachments, like the filter panel's knobs, so they
    // are the ones left in force.
    depth1Knob->setDoubleClickReturnValue(true, depthDoubleClickValue);
    depth2Knob->setDoubleClickReturnValue(true, depthDoubleClickValue);
    setOpaque(true);
}

Tarvik_Gui_VeloToParamPanel::~Tarvik_Gui_VeloToParamPanel()
{
    // The bindings go first, while each bound knob and menu still exists.
    attachments.clear();
    depth1Knob.reset();
    source1Menu.reset();
    target1Menu.reset();
    depth2Knob.reset();
    source2Menu.reset();
    target2Menu.reset();
}

void Tarvik_Gui_VeloToParamPanel::paint(juce::Graphics& g)
{
    paintFrame(g);
    // The captions are drawn over the frame, at the captions table's proportional positions.
    paintCaptions(g, captionHeightFraction, captions);
}

void Tarvik_Gui_VeloToParamPanel::resized()
{
    depth1Knob->setBounds(proportionalBounds(slots[0].depthBounds));
    source1Menu->setBounds(proportionalBounds(slots[0].sourceBounds));
    target1Menu->setBounds(proportionalBounds(slots[0].targetBounds));
    depth2Knob->setBounds(proportionalBounds(slots[1].depthBounds));
    source2Menu->setBounds(proportionalBounds(slots[1].sourceBounds));
    target2Menu->setBounds(proportionalBounds(slots[1].targetBounds));
}
