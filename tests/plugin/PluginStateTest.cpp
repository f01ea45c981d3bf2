#include "BuiltPluginTest.h"

namespace
{
class PluginStateTest : public BuiltPluginTest
{
};

TEST_P(PluginStateTest, StateSavedByOneInstanceRestoresInAnother)
{
    // Move every parameter of the first instance away from its default, as a user would.
    const auto parameters = ownParameters(plugin());
    for (size_t i = 0; i < parameters.size(); ++i)
        parameters[i]->setValueNotifyingHost(static_cast<float>((i * 37) % 101) / 100.0f);
    const auto saved = saveState(plugin());

    auto second = load();
    ASSERT_NE(second.instance, nullptr);
    restoreState(*second.instance, saved);

    const auto restored = ownParameters(*second.instance);
    ASSERT_EQ(restored.size(), parameters.size());
    for (size_t i = 0; i < parameters.size(); ++i)
        EXPECT_EQ(restored[i]->getValue(), parameters[i]->getValue()) << parameters[i]->getName(64);
    EXPECT_EQ(saveState(*second.instance), saved);
}

INSTANTIATE_TEST_SUITE_P(BuiltPlugins, PluginStateTest, ::testing::ValuesIn(builtPlugins()), builtPluginName);
} // namespace
