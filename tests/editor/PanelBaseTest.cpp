#include "editor/Tarvik_Gui_base.h"

#include <gtest/gtest.h>

namespace
{
struct SnapCase
{
    double value;
    double snapped;
};

template <typename SliderType> void expectSnaps(std::initializer_list<SnapCase> cases)
{
    SliderType slider("snap");
    for (const auto& c : cases)
        EXPECT_EQ(slider.snapValue(c.value, juce::Slider::absoluteDrag), c.snapped) << c.value;
}
} // namespace

TEST(SnapSliders, CentreDetentOfBipolarKnobs)
{
    expectSnaps<Tarvik_Gui_base::SnapSlider>({{0.49, 0.49},
                                              {0.490000005, 0.490000005},
                                              {0.49000000953674316, 0.49000000953674316},
                                              {0.49000001, 0.5},
                                              {0.495, 0.5},
                                              {0.5, 0.5},
                                              {0.505, 0.5},
                                              {0.5099999, 0.5},
                                              {0.5099999904632568, 0.5099999904632568},
                                              {0.51, 0.51},
                                              {0.0, 0.0},
                                              {1.0, 1.0}});
}

TEST(SnapSliders, TwoChoices)
{
    expectSnaps<Tarvik_Gui_base::SnapSlider2>(
        {{0.0, 0.0}, {0.3, 0.0}, {0.5, 0.0}, {0.5000001, 1.0}, {0.9, 1.0}, {1.0, 1.0}});
}

TEST(SnapSliders, ThreeChoices)
{
    expectSnaps<Tarvik_Gui_base::SnapSlider3>({{0.0, 0.0},
                                               {0.666, 0.0},
                                               {0.6660000085830688, 1.0},
                                               {0.6661, 1.0},
                                               {1.332, 1.0},
                                               {1.3320000171661377, 2.0},
                                               {2.0, 2.0}});
}

TEST(SnapSliders, FiveChoices)
{
    expectSnaps<Tarvik_Gui_base::SnapSlider_Transp>({{0.0, 0.0},
                                                     {0.8, 0.0},
                                                     {0.80000001, 0.0},
                                                     {0.8000001, 1.0},
                                                     {1.6, 1.0},
                                                     {1.600000023841858, 2.0},
                                                     {2.4, 2.0},
                                                     {2.4000000953674316, 3.0},
                                                     {3.2, 3.0},
                                                     {3.2000001, 4.0},
                                                     {4.0, 4.0}});
}

TEST(SnapSliders, ValuesSetByProgramAreNotSnapped)
{
    Tarvik_Gui_base::SnapSlider2 slider("snap");
    slider.setRange(0.0, 1.0);
    slider.setValue(0.3, juce::dontSendNotification);
    EXPECT_EQ(slider.getValue(), 0.3);
}
