#include "BuiltPluginTest.h"

namespace
{
class PluginStateTest : public BuiltPluginTest
{
};

TEST_P(PluginStateTest, StateSavedByOneInstanceRestoresInAnother)
{
    // Move every parameter of the first instance to the end of its range farther from its
    // default, as a user would; both ends are values that every parameter, stepped or not, holds.
    const auto parameters = ownParameters(plugin());
    std::vector<float> values;
    for (auto* parameter : parameters)
    {
        values.push_back(parameter->getDefaultValue() < 0.5f ? 1.0f : 0.0f);
        parameter->setValueNotifyingHost(values.back());
    }
    const auto saved = saveState(plugin());

    auto second = load();
    ASSERT_NE(second.instance, nullptr);
    restoreState(*second.instance, saved);

    const auto restored = ownParameters(*second.instance);
    ASSERT_EQ(restored.size(), parameters.size());
    for (size_t i = 0; i < restored.size(); ++i)
        EXPECT_EQ(restored[i]->getValue(), values[i]) << restored[i]->getName(64);
    EXPECT_EQ(saveState(*second.instance), saved);
}

INSTANTIATE_TEST_SUITE_P(BuiltPlugins, PluginStateTest, ::testing::ValuesIn(builtPlugins()), builtPluginName);
} // namespace
