#include "SectionPanelTestHelpers.h"

#include "editor/Tarvik_Gui_DelayPanel.h"
#include "editor/Tarvik_Gui_Main.h"
#include "editor/Tarvik_Gui_VcfPanel.h"
#include "editor/Tarvik_Gui_VcoPanel.h"

using namespace editortest;

namespace
{
using Bounds = juce::Rectangle<int>;

// Stands in for a cached image of the main panel: every repaint below the panel passes through
// it on its way to the window, in the panel's coordinates. Paints nothing itself.
class RepaintRecorder : public juce::CachedComponentImage
{
public:
    explicit RepaintRecorder(juce::Component& owner) : component(owner) {}

    void paint(juce::Graphics&) override {}
    bool invalidateAll() override
    {
        areas.push_back(component.getLocalBounds());
        return true;
    }
    bool invalidate(const Bounds& area) override
    {
        areas.push_back(area);
        return true;
    }
    void releaseResources() override {}

    juce::Component& component;
    std::vector<Bounds> areas;
};

class EditorRepaintTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        openEditor();
        auto mains = findAll<Tarvik_Gui_Main>(*editor, [](auto&) { return true; });
        ASSERT_EQ(mains.size(), 1u);
        main = mains[0];
        auto owned = std::make_unique<RepaintRecorder>(*main);
        recorder = owned.get();
        main->setCachedComponentImage(owned.release());
        // Past the read-outs' first updates and the selector rows' first ticks.
        flushMessages();
        runMessageLoop(450);
        recorder->areas.clear();
    }

    void TearDown() override
    {
        if (main != nullptr)
            main->setCachedComponentImage(nullptr);
        EditorFixture::TearDown();
    }

    // The component's bounds in the main panel's coordinates.
    Bounds inMain(juce::Component& component)
    {
        return main->getLocalArea(&component, component.getLocalBounds());
    }

    Tarvik_Gui_Main* main = nullptr;
    RepaintRecorder* recorder = nullptr;
};
} // namespace

// Timers that find nothing changed repaint nothing.
TEST_F(EditorRepaintTest, IdleEditorRepaintsNothing)
{
    runMessageLoop(650);
    EXPECT_TRUE(recorder->areas.empty())
        << recorder->areas.size() << " repaints, the first " << recorder->areas.front().toString();
}

// A parameter change repaints the controls that show it, and only them.
TEST_F(EditorRepaintTest, ChangeRepaintsOnlyTheControlsItTouches)
{
    auto& vcf = sectionPanel<Tarvik_Gui_VcfPanel>(*editor);
    auto& delay = sectionPanel<Tarvik_Gui_DelayPanel>(*editor);
    auto& vco1 = sectionPanel<Tarvik_Gui_VcoPanel>(*editor, 0);
    auto& vco2 = sectionPanel<Tarvik_Gui_VcoPanel>(*editor, 1);
    auto child = [](juce::Component& panel, const juce::String& name)
    {
        auto found =
            findAll<juce::Component>(panel, [&](juce::Component& c)
                                     { return c.getParentComponent() == &panel && c.getName() == name; });
        EXPECT_FALSE(found.empty()) << name;
        Bounds area;
        for (auto* c : found)
            area = area.isEmpty() ? c->getBounds() : area.getUnion(c->getBounds());
        return area.translated(panel.getX(), panel.getY());
    };

    struct Case
    {
        const char* parameter;
        float value;
        Bounds allowed; // in the main panel
    };
    const Case cases[] = {
        {"vcf_cf", 0.4f, child(vcf, "Freq")},
        {"vcf_vco1", 0.2f, child(vcf, "Vco1")},
        {"vcf_bpSwitch", 1.0f, inMain(controlWithID(vcf, "vcf_bpSwitch"))},
        // the knob, with its read-out inside it
        {"delay_time", 0.7f, child(delay, "Time")},
        {"delay_sync", 1.0f,
         inMain(controlWithID(delay, "timeknob")).getUnion(inMain(controlWithID(delay, "sync")))},
        {"delay_modSource", 1.0f, child(delay, "Delay Mod Source")},
        // the row: the invisible slider and, at the timer's next tick, the two buttons beneath it
        {"vco1_modSource", 1.0f, child(vco1, "Vco Mod Source")},
        {"vco2_coarse", 0.9f, child(vco2, "Coarse")},
    };
    for (const auto& c : cases)
    {
        recorder->areas.clear();
        setFromHost(*processor, c.parameter, c.value);
        runMessageLoop(250);
        EXPECT_FALSE(recorder->areas.empty()) << c.parameter;
        for (const auto& area : recorder->areas)
            EXPECT_TRUE(c.allowed.contains(area))
                << c.parameter << ": " << area.toString() << " outside " << c.allowed.toString();

        // The same value again changes nothing.
        recorder->areas.clear();
        setFromHost(*processor, c.parameter, c.value);
        runMessageLoop(250);
        EXPECT_TRUE(recorder->areas.empty()) << c.parameter;
    }
}
