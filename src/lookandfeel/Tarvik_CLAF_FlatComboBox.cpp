/*
 * Draws flat combo boxes and their popup menus. drawComboBox paints the box and its arrow.
 * positionComboBoxText places the text label to the left of the arrow area and gives it the font
 * from getComboBoxFont. drawPopupMenuItem paints each menu row itself, while the other menu
 * methods call LookAndFeel_V2 directly. Colours are looked up with findColour each time something
 * is painted.
 */
#include "lookandfeel/Tarvik_CLAF_FlatComboBox.h"

#include "lookandfeel/ComboBoxPopupOptions.h"

namespace
{
// Combo boxes.
constexpr float backgroundDarkening = 0.5f; // the bottom line: each channel times 2/3
constexpr float comboTextHeight = 0.68f;    // of the box height
constexpr float disabledArrowAlpha = 0.3f;

// The arrow, in proportions of the arrow-button area: tip, right corner, left corner.
constexpr float arrowTipX = 0.5f;
constexpr float arrowTipY = 0.65f;
constexpr float arrowRightX = 0.7f;
constexpr float arrowLeftX = 0.3f;
constexpr float arrowTopY = 0.45f;

// Popup menus.
constexpr float popupMenuFontHeight = 17.0f;
constexpr juce::uint32 separatorUpperColour = 0x33000000;
constexpr juce::uint32 separatorLowerColour = 0x44000000;
constexpr int separatorInset = 5;
constexpr float inactiveItemOpacity = 0.3f;
constexpr float itemTextHeight = 0.65f;  // of the item height
constexpr float submenuArrowSize = 0.6f; // of the popup font's ascent
constexpr float itemRightMargin = 0.05f; // of the item width
constexpr float itemTextDrop = 0.1f;     // of the inner height
constexpr float itemMinimumHorizontalScale = 0.01f;

const char* const textTypeface = "Robot Medium";
} // namespace

Tarvik_CLAF_FlatComboBox::Tarvik_CLAF_FlatComboBox() = default;

Tarvik_CLAF_FlatComboBox::~Tarvik_CLAF_FlatComboBox() = default;

void Tarvik_CLAF_FlatComboBox::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area,
                                                 bool isSeparator, bool isActive, bool isHighlighted,
                                                 bool isTicked, bool hasSubMenu, const juce::String& text,
                                                 const juce::String& /*shortcutKeyText*/,
                                                 const juce::Drawable* /*icon*/,
                                                 const juce::Colour* textColour)
{
    // A separator is two 1-pixel lines just above the middle, inset 5 pixels on each side: in a
    // 10-pixel item they fall 4 and 5 pixels below its top.
    if (isSeparator)
    {
        auto r = area.reduced(separatorInset, 0);
        r.removeFromTop(area.getHeight() / 2 - 1);
        g.setColour(juce::Colour(separatorUpperColour));
        g.fillRect(r.removeFromTop(1));
        g.setColour(juce::Colour(separatorLowerColour));
        g.fillRect(r.removeFromTop(1));
        return;
    }

    // A colour passed in by the menu wins over the look-and-feel's text colour, and highlighting
    // overrides both.
    const auto colour = textColour != nullptr ? *textColour : findColour(juce::PopupMenu::textColourId);
    auto r = area.reduced(1);

    if (isHighlighted)
    {
        g.setColour(findColour(juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect(r);
        g.setColour(findColour(juce::PopupMenu::highlightedTextColourId));
    }
    else
    {
        g.setColour(colour);
    }

    // This is set after the colour, because it scales the current colour's alpha. A ticked item
    // keeps full opacity even when it is inactive.
    if (!isActive && !isTicked)
        g.setOpacity(inactiveItemOpacity);

    g.setFont(
        juce::Font(textTypeface, itemTextHeight * static_cast<float>(area.getHeight()), juce::Font::bold));

    // The icon column stays empty: the menus carry no icons, and a ticked item draws no mark.
    r.removeFromLeft(juce::jmin(r.getWidth(), (5 * r.getHeight()) / 4));

    // The submenu arrow takes a strip at the right as wide as 0.6 of the 17-point font's ascent.
    // It is a right-pointing triangle, 0.6 of that size wide, centred on the row.
    if (hasSubMenu)
    {
        const float arrowSize = submenuArrowSize * juce::Font(popupMenuFontHeight).getAscent();
        const auto x = static_cast<float>(r.removeFromRight(static_cast<int>(arrowSize)).getX());
        const auto centreY = static_cast<float>(r.getCentreY());

        juce::Path arrow;
        arrow.addTriangle(x, centreY - arrowSize * 0.5f, x, centreY + arrowSize * 0.5f, x + arrowSize * 0.6f,
                          centreY);
        g.fillPath(arrow);
    }

    // The right margin is 5 % of the full item width, capped at the width that is left.
    r.removeFromRight(
        juce::jmin(r.getWidth(), static_cast<int>(itemRightMargin * static_cast<float>(area.getWidth()))));

    // Measured from the item's own top: the framework's item area starts at (0, 0).
    const int dy = static_cast<int>(itemTextDrop * static_cast<float>(r.getHeight()));
    // The text gets one line and may be squeezed to 1 % of its width before it is shortened.
    g.drawFittedText(text, r.getX(), dy, r.getWidth(), r.getHeight() - dy, juce::Justification::centredLeft,
                     1, itemMinimumHorizontalScale);
}

// Calls LookAndFeel_V2 directly, skipping any override in VornCLAF_Base; the next three methods do
// the same.
juce::Font Tarvik_CLAF_FlatComboBox::getPopupMenuFont()
{
    return juce::LookAndFeel_V2::getPopupMenuFont();
}

void Tarvik_CLAF_FlatComboBox::drawPopupMenuUpDownArrow(juce::Graphics& g, int width, int height,
                                                        bool isScrollUpArrow)
{
    juce::LookAndFeel_V2::drawPopupMenuUpDownArrow(g, width, height, isScrollUpArrow);
}

void Tarvik_CLAF_FlatComboBox::getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator,
                                                         int standardMenuItemHeight, int& idealWidth,
                                                         int& idealHeight)
{
    juce::LookAndFeel_V2::getIdealPopupMenuItemSize(text, isSeparator, standardMenuItemHeight, idealWidth,
                                                    idealHeight);
}

juce::Font Tarvik_CLAF_FlatComboBox::getMenuBarFont(juce::MenuBarComponent& menuBar, int itemIndex,
                                                    const juce::String& itemText)
{
    return juce::LookAndFeel_V2::getMenuBarFont(menuBar, itemIndex, itemText);
}

void Tarvik_CLAF_FlatComboBox::drawComboBox(juce::Graphics& g, int width, int height,
                                            bool /*isMouseButtonDown*/, int buttonX, int buttonY, int buttonW,
                                            int buttonH, juce::ComboBox& box)
{
    // The look-and-feel's own background colour, never the box's; the bottom row keeps the
    // darker colour as a line.
    const auto background = findColour(juce::ComboBox::backgroundColourId);
    // The whole box is filled with the darker colour, then all but the bottom row with the
    // background. jmin keeps a zero-height box from getting a negative fill height.
    g.setColour(background.darker(backgroundDarkening));
    g.fillRect(0, 0, width, height);
    g.setColour(background);
    g.fillRect(0, 0, width, height - juce::jmin(height, 1));

    const auto bx = static_cast<float>(buttonX);
    const auto by = static_cast<float>(buttonY);
    const auto bw = static_cast<float>(buttonW);
    const auto bh = static_cast<float>(buttonH);
    // A down-pointing triangle in the arrow-button area: for a 20×20 button at (100, 0) the tip is
    // at (110, 13) and the corners are at (114, 9) and (106, 9).
    juce::Path arrow;
    arrow.addTriangle(bx + arrowTipX * bw, by + arrowTipY * bh, bx + arrowRightX * bw, by + arrowTopY * bh,
                      bx + arrowLeftX * bw, by + arrowTopY * bh);
    // The arrow takes the box's text colour, at 30 % of its alpha when the box is disabled.
    g.setColour(box.findColour(juce::ComboBox::textColourId)
                    .withMultipliedAlpha(box.isEnabled() ? 1.0f : disabledArrowAlpha));
    g.fillPath(arrow);
}

juce::Font Tarvik_CLAF_FlatComboBox::getComboBoxFont(juce::ComboBox& box)
{
    return juce::Font(textTypeface, comboTextHeight * static_cast<float>(box.getHeight()), juce::Font::bold);
}

juce::Label* Tarvik_CLAF_FlatComboBox::createComboBoxTextBox(juce::ComboBox& box)
{
    return juce::LookAndFeel_V2::createComboBoxTextBox(box);
}

void Tarvik_CLAF_FlatComboBox::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    // The label starts one pixel in and is as wide as the box less its height plus 3, which keeps
    // the arrow area clear: a 120×24 box gives a 99×22 label at (1, 1). Setting the font here
    // keeps it following the box height.
    label.setBounds(1, 1, box.getWidth() + 3 - box.getHeight(), box.getHeight() - 2);
    label.setFont(getComboBoxFont(box));
}

juce::PopupMenu::Options Tarvik_CLAF_FlatComboBox::getOptionsForComboBoxPopupMenu(juce::ComboBox& box,
                                                                                  juce::Label& label)
{
    return comboBoxPopupOptions(box, label);
}
