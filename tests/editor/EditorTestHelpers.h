#pragma once

#include "core/TarvikAudioProcessor.h"
#include "editor/TarvikAudioProcessorEditor.h"
#include "editor/Tarvik_Gui_Main.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace juce
{
// The framework's own step of its message loop (Linux): dispatches one pending message, or returns
// false at once when none is pending.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace editortest
{
// Dispatches every message that is pending now (asynchronous updates, posted clicks).
inline void flushMessages()
{
    for (int i = 0; i < 10000 && juce::dispatchNextMessageOnSystemQueue(true); ++i)
    {
    }
}

// Runs the message loop for a while, so that timers fire.
inline void runMessageLoop(int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(milliseconds);
    while (juce::Time::getMillisecondCounter() < end)
        if (!juce::dispatchNextMessageOnSystemQueue(true))
            juce::Thread::sleep(1);
}

// Runs the message loop until the condition holds or the time is up; returns the condition.
template <typename Condition> bool runMessageLoopUntil(Condition condition, int timeoutMilliseconds = 5000)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMilliseconds);
    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        if (!juce::dispatchNextMessageOnSystemQueue(true))
            juce::Thread::sleep(1);
    }
    return true;
}

// The value tree takes parameter changes on its own timer (which slows to half a second when
// idle), and the undo manager records them there: true once the tree holds every value.
inline bool valueTreeHoldsEveryParameter(juce::AudioProcessorValueTreeState& state)
{
    for (auto* parameter : state.processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter);
        if (ranged == nullptr)
            continue;
        const auto child = state.state.getChildWithProperty("id", ranged->paramID);
        if (!child.isValid())
            return false;
        const float treeValue = child.getProperty("value");
        if (treeValue != ranged->convertFrom0to1(ranged->getValue()))
            return false;
    }
    return true;
}

inline void settleValueTree(juce::AudioProcessorValueTreeState& state)
{
    EXPECT_TRUE(runMessageLoopUntil([&] { return valueTreeHoldsEveryParameter(state); }));
    // Past the tree's next timer tick, so that nothing of this step is still pending.
    runMessageLoop(50);
}

inline juce::MouseEvent mouseEvent(juce::Component& component, juce::Point<float> position,
                                   juce::Point<float> downPosition, int numberOfClicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(
        juce::Desktop::getInstance().getMainMouseSource(), position,
        juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), juce::MouseInputSource::defaultPressure,
        juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
        juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component, &component,
        now, downPosition, now, numberOfClicks, position != downPosition);
}

// A press at `from`, drags through `to` and a release there, in the component's coordinates.
inline void dragMouse(juce::Component& component, juce::Point<float> from,
                      const std::vector<juce::Point<float>>& to)
{
    component.mouseDown(mouseEvent(component, from, from));
    auto last = from;
    for (auto point : to)
    {
        component.mouseDrag(mouseEvent(component, point, from));
        last = point;
    }
    component.mouseUp(mouseEvent(component, last, from));
}

inline void clickMouse(juce::Component& component, juce::Point<float> at)
{
    dragMouse(component, at, {});
}

// Every component under root (root included) that passes the test, in child order, depth first.
template <typename ComponentType, typename Test>
std::vector<ComponentType*> findAll(juce::Component& root, Test test)
{
    std::vector<ComponentType*> found;
    if (auto* typed = dynamic_cast<ComponentType*>(&root))
        if (test(*typed))
            found.push_back(typed);
    for (auto* child : root.getChildren())
    {
        auto more = findAll<ComponentType>(*child, test);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

template <typename ComponentType = juce::Component>
ComponentType* findById(juce::Component& root, const juce::String& componentID)
{
    auto found =
        findAll<ComponentType>(root, [&](ComponentType& c) { return c.getComponentID() == componentID; });
    return found.size() == 1 ? found.front() : nullptr;
}

template <typename ComponentType = juce::Component>
std::vector<ComponentType*> findByName(juce::Component& root, const juce::String& name)
{
    return findAll<ComponentType>(root, [&](ComponentType& c) { return c.getName() == name; });
}

// The direct children of parent with the given component name, in child order (the section
// panels reuse some of the main panel's names, such as "new button" and "new combo box").
template <typename ComponentType = juce::Component>
std::vector<ComponentType*> findChildrenByName(juce::Component& parent, const juce::String& name)
{
    std::vector<ComponentType*> found;
    for (auto* child : parent.getChildren())
        if (auto* typed = dynamic_cast<ComponentType*>(child); typed != nullptr && child->getName() == name)
            found.push_back(typed);
    return found;
}

// The one main panel under the editor window.
inline Tarvik_Gui_Main& mainPanelOf(juce::Component& window)
{
    auto panels = findAll<Tarvik_Gui_Main>(window, [](auto&) { return true; });
    EXPECT_EQ(panels.size(), 1u);
    return *panels.front();
}

inline juce::AudioProcessorEditor* createTarvikEditor(TarvikAudioProcessor& processor)
{
    return new TarvikAudioProcessorEditor(processor);
}

// Writes a settings file with the given window size (and a preset folder).
inline void writeSettings(int width, int height)
{
    juce::XmlElement settings("TARVIK");
    settings.setAttribute("presetLocation", "/tmp/tarvik-presets");
    settings.setAttribute("window_width", width);
    settings.setAttribute("window_height", height);
    auto file = VornPluginStateHandler::getSettingsFile();
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE(settings.writeTo(file));
}

struct StoredSize
{
    int width;
    int height;
};

inline StoredSize readSettingsSize()
{
    auto xml = juce::XmlDocument::parse(VornPluginStateHandler::getSettingsFile());
    if (xml == nullptr)
        return {-1, -1};
    return {xml->getIntAttribute("window_width", -1), xml->getIntAttribute("window_height", -1)};
}

// A processor with the product's editor, built as the plug-in's entry point builds it, and no
// settings file left from an earlier test.
class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VornPluginStateHandler::getSettingsFile().deleteFile();
        TarvikAudioProcessor::setEditorFactory(&createTarvikEditor);
    }

    void TearDown() override
    {
        closeEditor();
        processor.reset();
        flushMessages();
    }

    TarvikAudioProcessor& makeProcessor()
    {
        processor = std::make_unique<TarvikAudioProcessor>();
        return *processor;
    }

    TarvikAudioProcessorEditor& openEditor()
    {
        if (processor == nullptr)
            makeProcessor();
        editor.reset(dynamic_cast<TarvikAudioProcessorEditor*>(processor->createEditorIfNeeded()));
        EXPECT_NE(editor, nullptr);
        return *editor;
    }

    // As a host's wrapper does: tells the processor, then deletes the editor.
    void closeEditor()
    {
        if (editor != nullptr)
            processor->editorBeingDeleted(editor.get());
        editor.reset();
    }

    float parameterValue(const juce::String& id) const
    {
        return processor->getValueTreeState().getParameter(id)->getValue();
    }

    std::unique_ptr<TarvikAudioProcessor> processor;
    std::unique_ptr<TarvikAudioProcessorEditor> editor;
};
} // namespace editortest
