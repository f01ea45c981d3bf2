// The whole editor driven as a user drives it: every control that is bound to a parameter found by
// walking the component tree, each moved once by a gesture of its own.

#include "EditorTestHelpers.h"
#include "SectionPanelTestHelpers.h"

#include <map>
#include <thread>
#include <set>

using namespace editortest;

namespace
{
// Every parameter is bound to one control of the editor: the sound parameters in the section
// panels and on the main panel, the randomiser switches on the main panel.
std::set<juce::String> expectedBoundIDs(TarvikAudioProcessor& processor)
{
    std::set<juce::String> all;
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter))
            all.insert(ranged->paramID);
    return all;
}

// A control a user can move: a slider, a combo box or a button that toggles on click, shown,
// enabled, and the component the mouse finds at its centre (so not a choice button under a
// selector's invisible slider, nor a lamp).
bool isMovableByUser(juce::Component& editor, juce::Component& component)
{
    auto* button = dynamic_cast<juce::Button*>(&component);
    const bool kind = dynamic_cast<juce::Slider*>(&component) != nullptr ||
                      dynamic_cast<juce::ComboBox*>(&component) != nullptr ||
                      (button != nullptr && button->getClickingTogglesState());
    if (!kind || !component.isEnabled())
        return false;
    // Visible, as are its parents up to the editor (which is on no screen here).
    for (auto* c = &component; c != &editor; c = c->getParentComponent())
        if (c == nullptr || !c->isVisible())
            return false;
    auto* found =
        editor.getComponentAt(editor.getLocalPoint(&component, component.getLocalBounds().getCentre()));
    return found == &component || component.isParentOf(found);
}

std::vector<juce::Component*> movableControls(juce::Component& editor)
{
    return findAll<juce::Component>(editor, [&](juce::Component& c) { return isMovableByUser(editor, c); });
}

juce::String describe(juce::Component& component)
{
    juce::String path;
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        path = juce::String(typeid(*c).name()) + ":" + c->getName() + (path.isEmpty() ? "" : " / ") + path;
    return path;
}

bool isRotary(const juce::Slider& slider)
{
    switch (slider.getSliderStyle())
    {
    case juce::Slider::Rotary:
    case juce::Slider::RotaryHorizontalDrag:
    case juce::Slider::RotaryVerticalDrag:
    case juce::Slider::RotaryHorizontalVerticalDrag:
        return true;
    default:
        return false;
    }
}

// One gesture: a knob dragged 60 pixels towards the far end of its range; a linear slider (a
// selector row) clicked near the far end; a button clicked; a combo box stepped by an arrow key
// (its popup menu is a window of its own, which no test can steer).
void moveOnce(juce::Component& component)
{
    const auto centre = component.getLocalBounds().getCentre().toFloat();
    if (auto* slider = dynamic_cast<juce::Slider*>(&component))
    {
        const bool upwards = slider->valueToProportionOfLength(slider->getValue()) < 0.5;
        if (isRotary(*slider))
        {
            const float dy = upwards ? -60.0f : 60.0f;
            dragMouse(*slider, centre, {centre.translated(0.0f, dy * 0.5f), centre.translated(0.0f, dy)});
        }
        else
        {
            const float along = upwards ? 0.9f : 0.1f;
            const auto bounds = slider->getLocalBounds().toFloat();
            const juce::Point<float> at =
                slider->isVertical() ? juce::Point<float>(centre.x, bounds.getHeight() * (1.0f - along))
                                     : juce::Point<float>(bounds.getWidth() * along, centre.y);
            clickMouse(*slider, at);
        }
    }
    else if (auto* comboBox = dynamic_cast<juce::ComboBox*>(&component))
    {
        const bool last = comboBox->getSelectedItemIndex() >= comboBox->getNumItems() - 1;
        comboBox->keyPressed(juce::KeyPress(last ? juce::KeyPress::upKey : juce::KeyPress::downKey));
    }
    else
    {
        clickMouse(component, centre);
    }
    flushMessages();
}

} // namespace

using WholeEditorTest = EditorFixture;

// Each gesture changes exactly one parameter, and the host's undo history holds one transaction per
// gesture; undoing them all restores every parameter. Then the editor closes.
TEST_F(WholeEditorTest, EveryControlMovedOnceIsOneUndoTransaction)
{
    auto& window = openEditor();
    // Shown, as a host shows it (the mouse finds nothing in a hidden window).
    window.setVisible(true);
    auto& state = processor->getValueTreeState();
    settleValueTree(state);
    processor->undoManager->clearUndoHistory();
    const auto start = allParameterValues(*processor);

    const auto controls = movableControls(window);
    ASSERT_GE(controls.size(), expectedBoundIDs(*processor).size());
    int gestures = 0;
    for (auto* component : controls)
    {
        SCOPED_TRACE(describe(*component));
        const auto before = allParameterValues(*processor);
        moveOnce(*component);
        EXPECT_EQ(changedParameters(*processor, before, allParameterValues(*processor)).size(), 1u);
        ++gestures;
        // The value tree records the change on its own timer, inside the gesture's transaction.
        settleValueTree(state);
    }

    EXPECT_EQ(processor->undoManager->getUndoDescriptions().size(), gestures);
    int undone = 0;
    while (processor->undoManager->canUndo() && undone <= gestures)
    {
        processor->undo();
        ++undone;
    }
    flushMessages();
    EXPECT_EQ(undone, gestures);
    EXPECT_TRUE(changedParameters(*processor, start, allParameterValues(*processor)).isEmpty());

    closeEditor();
    flushMessages();
}

// Every parameter the editor shows is bound to exactly one control a user can move.
TEST_F(WholeEditorTest, ControlsBindTheParametersOnce)
{
    auto& window = openEditor();
    // Shown, as a host shows it (the mouse finds nothing in a hidden window).
    window.setVisible(true);
    std::map<juce::String, int> bindings;
    for (auto* component : movableControls(window))
    {
        const auto before = allParameterValues(*processor);
        moveOnce(*component);
        const auto ids = changedParameters(*processor, before, allParameterValues(*processor));
        EXPECT_EQ(ids.size(), 1u) << describe(*component);
        for (const auto& id : ids)
            ++bindings[id];
    }

    std::set<juce::String> bound;
    for (const auto& [id, count] : bindings)
    {
        EXPECT_EQ(count, 1) << id;
        bound.insert(id);
    }
    const auto expected = expectedBoundIDs(*processor);
    for (const auto& id : expected)
        EXPECT_TRUE(bound.count(id) == 1) << id << " is bound to no control";
    for (const auto& id : bound)
        EXPECT_TRUE(expected.count(id) == 1) << id << " is bound but not listed";
}

// Whatever changes the parameters, every control a user can move shows its parameter's value.
TEST_F(WholeEditorTest, EveryControlFollowsProgramMadeChanges)
{
    auto& window = openEditor();
    window.setVisible(true);
    auto& state = processor->getValueTreeState();

    // Which parameter each control binds: the one its gesture changes.
    std::vector<std::pair<juce::Component*, juce::RangedAudioParameter*>> bindings;
    for (auto* component : movableControls(window))
    {
        const auto before = allParameterValues(*processor);
        moveOnce(*component);
        const auto ids = changedParameters(*processor, before, allParameterValues(*processor));
        ASSERT_EQ(ids.size(), 1u) << describe(*component);
        bindings.emplace_back(component, state.getParameter(ids[0]));
    }
    const auto expectEveryControlShowsItsParameter = [&](const char* step)
    {
        SCOPED_TRACE(step);
        for (const auto& [component, p] : bindings)
        {
            SCOPED_TRACE(p->paramID);
            expectShowsItsParameter(*component, *p);
        }
    };
    settleValueTree(state);

    {
        // A host state restore, from another instance with other values everywhere.
        TarvikAudioProcessor other;
        for (int i = 0; i < ParamDefinitionTable::numParameters; ++i)
            other.setParameterByIndex(i, 1.0f - other.getParameterByIndex(i) * 0.75f);
        juce::MemoryBlock restored;
        other.getStateInformation(restored);
        processor->setStateInformation(restored.getData(), static_cast<int>(restored.getSize()));
    }
    flushMessages();
    expectEveryControlShowsItsParameter("state restore");
    settleValueTree(state);

    processor->undo();
    flushMessages();
    expectEveryControlShowsItsParameter("undo");
    processor->redo();
    flushMessages();
    expectEveryControlShowsItsParameter("redo");

    processor->randomizeOrReset(true);
    flushMessages();
    expectEveryControlShowsItsParameter("reset");
    processor->resetAllToDefault();
    flushMessages();
    expectEveryControlShowsItsParameter("every parameter to its default");

    // The host automates every parameter from another thread.
    std::thread host(
        [&]
        {
            for (const auto& [component, p] : bindings)
                p->setValueNotifyingHost(0.37f);
        });
    host.join();
    flushMessages();
    expectEveryControlShowsItsParameter("automation");
}
