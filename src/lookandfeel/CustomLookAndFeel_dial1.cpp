/*
 * Draws the product's text buttons, alert windows, popup menus, combo boxes, labels and corner
 * resizer, with sizes taken as fractions of each component's height and fonts requested by
 * typeface name. getTypefaceForFont turns a requested name into an embedded typeface from the
 * table. positionComboBoxText sizes the combo box's label and drawLabel paints it; the popup
 * options come from comboBoxPopupOptions.
 */
#include "lookandfeel/CustomLookAndFeel_dial1.h"

#include "lookandfeel/ComboBoxPopupOptions.h"
#include "lookandfeel/EmbeddedFonts.h"

#include <iterator>

namespace
{
using namespace TarvikEmbeddedFonts;

// Compared in this order; any other name, the framework's default typeface name included, gets
// Caviar Dreams.
const TypefaceTableEntry typefaceTable[] = {
    {"Robot Bold", robotoBold}, {"Robot Medium", robotoMedium}, {"Robot Regular", robotoRegular},
    {"Robot Thin", robotoThin}, {"BowlbyOne", bowlbyOne},
};

// Text buttons.
constexpr float focusedSaturation = 1.3f;
// Saturation multipliers for button and combo-box colours: raised while the component has keyboard
// focus, lowered otherwise.
constexpr float unfocusedSaturation = 0.9f;
constexpr float buttonTopBrightening = 0.2f;
constexpr float buttonBottomBrightening = 0.25f;
constexpr int longButtonTextLength = 6; // characters; from here on the small font
// Text heights as fractions of the button height: in a 30-pixel button, 21.6 for a short text and
// 12.6 for a long one.
constexpr float shortButtonTextHeight = 0.72f;
constexpr float longButtonTextHeight = 0.42f;

// Alert windows.
constexpr juce::uint32 alertTriangleColour = 0x0CFFFFFF;
// The triangle's legs as fractions of the alert's width and height, cut to whole pixels: 180 by
// 180 for a 400×200 alert.
constexpr float alertTriangleWidth = 0.45f;
constexpr float alertTriangleHeight = 0.9f;

// Popup menus.
constexpr float popupCornerSize = 8.0f;
constexpr juce::uint8 popupOutlineAlpha = 0x99;
constexpr float popupHighlightCornerSize = 3.0f;
// Item font height as a fraction of the item's height; popupIdealFontHeight is used only to
// measure items.
constexpr float popupItemTextHeight = 0.65f;
constexpr float popupIdealFontHeight = 17.0f;

// Labels.
constexpr float labelTextHeight = 0.75f;
constexpr float labelTextDrop = 0.09f; // of the inner height
constexpr float labelMinimumHorizontalScale = 0.1f;

// Corner resizer.
constexpr float resizerLineThickness = 0.05f; // of the smaller side
constexpr juce::uint32 resizerLightColour = 0xeee9e2e9;
constexpr juce::uint32 resizerDarkColour = 0xffe9e2e9;

juce::Colour buttonBaseColour(juce::Colour colour, bool hasKeyboardFocus, bool isDown)
{
    const auto base =
        colour.withMultipliedSaturation(hasKeyboardFocus ? focusedSaturation : unfocusedSaturation);
    return isDown ? base.contrasting(0.2f) : base;
}
} // namespace

CustomLookAndFeel_dial1::CustomLookAndFeel_dial1() = default;

CustomLookAndFeel_dial1::~CustomLookAndFeel_dial1() = default;

// Only the font's typeface name chooses the entry; its size and style play no part.
juce::Typeface::Ptr CustomLookAndFeel_dial1::getTypefaceForFont(const juce::Font& font)
{
    return createTypeface(
        findFont(font.getTypefaceName(), typefaceTable, std::size(typefaceTable), caviarDreams));
}

void CustomLookAndFeel_dial1::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                                   const juce::Colour& backgroundColour,
                                                   bool shouldDrawButtonAsHighlighted,
                                                   bool shouldDrawButtonAsDown)
{
    // Order of steps: focus saturation, then alpha 0.9 when enabled or 0.5 when not, then a
    // contrast of 0.2 when down or 0.1 when only highlighted.
    auto baseColour =
        backgroundColour
            .withMultipliedSaturation(button.hasKeyboardFocus(true) ? focusedSaturation : unfocusedSaturation)
            .withMultipliedAlpha(button.isEnabled() ? 0.9f : 0.5f);

    if (shouldDrawButtonAsDown || shouldDrawButtonAsHighlighted)
        baseColour = baseColour.contrasting(shouldDrawButtonAsDown ? 0.2f : 0.1f);

    // One pixel smaller than the button and drawn from 0.5, so the 1-pixel strokes land on pixel
    // centres inside the bounds.
    const auto width = static_cast<float>(button.getWidth()) - 1.0f;
    const auto height = static_cast<float>(button.getHeight()) - 1.0f;

    // This check also keeps height above zero, since the highlight's scale below divides by it.
    if (width <= 0.0f || height <= 0.0f)
        return;

    const bool flatOnLeft = button.isConnectedOnLeft();
    const bool flatOnRight = button.isConnectedOnRight();
    const bool flatOnTop = button.isConnectedOnTop();
    const bool flatOnBottom = button.isConnectedOnBottom();
    const float cornerSize = 0.0f;

    juce::Path outline;
    outline.addRoundedRectangle(0.5f, 0.5f, width, height, cornerSize, cornerSize, !(flatOnLeft || flatOnTop),
                                !(flatOnRight || flatOnTop), !(flatOnLeft || flatOnBottom),
                                !(flatOnRight || flatOnBottom));

    const float brightness = baseColour.getBrightness();
    const float alpha = baseColour.getFloatAlpha();

    g.setGradientFill(juce::ColourGradient::vertical(baseColour.brighter(buttonTopBrightening), 0.0f,
                                                     baseColour.brighter(buttonBottomBrightening), height));
    g.fillPath(outline);

    // The highlight fades with the colour: alpha 0.9 and brightness 0.5 give 0.4 × 0.9 × 0.25 =
    // 0.09.
    g.setColour(juce::Colours::white.withAlpha(0.4f * alpha * brightness * brightness));
    // Shifted down a pixel and squeezed to (height − 1.6) / height, about 0.945 for height 29, so
    // the light line sits inside the outline.
    g.strokePath(outline, juce::PathStrokeType(1.0f),
                 juce::AffineTransform::translation(0.0f, 1.0f).scaled(1.0f, (height - 1.6f) / height));

    g.setColour(juce::Colours::black.withAlpha(0.4f * alpha));
    g.strokePath(outline, juce::PathStrokeType(1.0f));
}

void CustomLookAndFeel_dial1::drawButtonText(juce::Graphics& g, juce::TextButton& button,
                                             bool /*shouldDrawButtonAsHighlighted*/,
                                             bool /*shouldDrawButtonAsDown*/)
{
    const auto text = button.getButtonText();
    const int h = button.getHeight();
    const int w = button.getWidth();

    // Texts of fewer than six characters get the large font: in a 30-pixel button, "Save" gets
    // 21.6 and "Delete" gets 12.6.
    const float fontHeight =
        (text.length() < longButtonTextLength ? shortButtonTextHeight : longButtonTextHeight) *
        static_cast<float>(h);
    g.setFont(juce::Font("Robot Medium", fontHeight, juce::Font::plain));
    g.setColour(button
                    .findColour(button.getToggleState() ? juce::TextButton::textColourOnId
                                                        : juce::TextButton::textColourOffId)
                    .withMultipliedAlpha(button.isEnabled() ? 1.0f : 0.5f));

    // The same indent rules as ButtonTextInsets, except that the side indents are capped at 70% of
    // the button height rather than at a fraction of the font height.
    const int yIndent = juce::jmin(4, button.proportionOfHeight(0.3f));
    const int cornerSize = juce::jmin(h, w) / 2;
    const int indentLimit = button.proportionOfHeight(0.7f);
    const int leftIndent = juce::jmin(indentLimit, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const int rightIndent = juce::jmin(indentLimit, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    const int textWidth = w - leftIndent - rightIndent;

    if (textWidth <= 0)
        return;

    // For heights under 1000 pixels the 0.001 × h term is less than a pixel: with h = 30, top is 4
    // and the text gets 22 pixels on one line.
    const int top = static_cast<int>(0.001f * static_cast<float>(h) + static_cast<float>(yIndent));
    g.drawFittedText(text, leftIndent, top, textWidth, h - top - yIndent, juce::Justification::centred, 1);
}

void CustomLookAndFeel_dial1::drawAlertBox(juce::Graphics& g, juce::AlertWindow& alert,
                                           const juce::Rectangle<int>& textArea, juce::TextLayout& textLayout)
{
    // The framework's alert box is drawn first; the triangle is then laid over its top-left
    // corner, with its legs along the top and left edges.
    juce::LookAndFeel_V2::drawAlertBox(g, alert, textArea, textLayout);

    const auto right =
        static_cast<float>(static_cast<int>(alertTriangleWidth * static_cast<float>(alert.getWidth())));
    const auto bottom =
        static_cast<float>(static_cast<int>(alertTriangleHeight * static_cast<float>(alert.getHeight())));

    juce::Path triangle;
    triangle.addTriangle(0.0f, 0.0f, right, 0.0f, 0.0f, bottom);
    g.setColour(juce::Colour(alertTriangleColour));
    g.fillPath(triangle);
}

// The alert fonts have fixed sizes that don't depend on the window: the title at 11.2 is smaller
// than the message at 19.6.
juce::Font CustomLookAndFeel_dial1::getAlertWindowTitleFont()
{
    return juce::Font("Robot Medium", 11.2f, juce::Font::bold);
}

juce::Font CustomLookAndFeel_dial1::getAlertWindowMessageFont()
{
    return juce::Font("Robot Medium", 19.6f, juce::Font::bold);
}

juce::Font CustomLookAndFeel_dial1::getAlertWindowFont()
{
    return juce::Font("Robot Medium", 14.0f, juce::Font::bold);
}

void CustomLookAndFeel_dial1::drawPopupMenuBackground(juce::Graphics& g, int width, int height)
{
    // A rounded fill with a square one-pixel frame over it, so the frame runs along the bounds
    // outside the fill's rounded corners.
    g.setColour(findColour(juce::PopupMenu::backgroundColourId));
    g.fillRoundedRectangle(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height),
                           popupCornerSize);

    g.setColour(findColour(juce::PopupMenu::textColourId).withAlpha(popupOutlineAlpha));
    g.drawRect(0, 0, width, height, 1);
}

void CustomLookAndFeel_dial1::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area,
                                                bool /*isSeparator*/, bool isActive, bool isHighlighted,
                                                bool isTicked, bool /*hasSubMenu*/, const juce::String& text,
                                                const juce::String& /*shortcutKeyText*/,
                                                const juce::Drawable* /*icon*/,
                                                const juce::Colour* textColour)
{
    // An item's own text colour is used in place of the menu's text colour, but a highlighted item
    // always uses the highlighted text colour.
    const auto colour = textColour != nullptr ? *textColour : findColour(juce::PopupMenu::textColourId);

    auto r = area.reduced(1);

    if (isHighlighted)
    {
        // The highlight is inset 4 pixels on each side and 1 at the top and bottom, clamped at
        // zero for very small items.
        const juce::Rectangle<int> highlight(area.getX() + 4, area.getY() + 1,
                                             juce::jmax(0, area.getWidth() - 8),
                                             juce::jmax(0, area.getHeight() - 2));
        g.setColour(findColour(juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRoundedRectangle(highlight.toFloat(), popupHighlightCornerSize);
        g.setColour(findColour(juce::PopupMenu::highlightedTextColourId));
    }
    else
    {
        g.setColour(colour);
    }

    // Inactive items are dimmed to 0.3 opacity unless ticked, so a ticked item stays at full
    // strength even when inactive.
    if (!isActive && !isTicked)
        g.setOpacity(0.3f);

    g.setFont(juce::Font("Robot Medium", popupItemTextHeight * static_cast<float>(area.getHeight()),
                         juce::Font::plain));

    // The icon column stays empty: a ticked item draws no mark.
    r.removeFromLeft(juce::jmin(r.getWidth(), (5 * r.getHeight()) / 4));
    // For a 200×24 item, r is 198×22, the left column takes min(198, 27) = 27 and the right margin
    // 10, leaving 161 for the text.
    r.removeFromRight(
        juce::jmin(r.getWidth(), static_cast<int>(0.05f * static_cast<float>(area.getWidth()))));

    // Measured from the item's own top: the framework's item area starts at (0, 0).
    const int dy = static_cast<int>(0.1f * static_cast<float>(r.getHeight()));
    // The text starts 10% of r's height down (2 pixels in that example), on one line, and may be
    // squeezed to a tenth of its width.
    g.drawFittedText(text, r.getX(), dy, r.getWidth(), r.getHeight() - dy, juce::Justification::centredLeft,
                     1, 0.1f);
}

void CustomLookAndFeel_dial1::getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator,
                                                        int standardMenuItemHeight, int& idealWidth,
                                                        int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 2 : 10;
        return;
    }

    juce::Font font(popupIdealFontHeight);

    // The font is kept within the standard height divided by 1.3. For a standard height of 20 it
    // shrinks from 17 to about 15.4, and the item is 20 high and as wide as the text plus 40.
    // Without a standard height the item is 22 high.
    if (standardMenuItemHeight > 0 && font.getHeight() > static_cast<float>(standardMenuItemHeight) / 1.3f)
        font.setHeight(static_cast<float>(standardMenuItemHeight) / 1.3f);

    idealHeight =
        standardMenuItemHeight > 0 ? standardMenuItemHeight : juce::roundToInt(font.getHeight() * 1.3f);
    idealWidth = font.getStringWidth(text) + idealHeight * 2;
}

void CustomLookAndFeel_dial1::drawComboBox(juce::Graphics& g, int width, int height, bool isMouseButtonDown,
                                           int buttonX, int buttonY, int buttonW, int buttonH,
                                           juce::ComboBox& box)
{
    g.fillAll(box.findColour(juce::ComboBox::backgroundColourId));

    // A focused, enabled box gets a 2-pixel frame in the button colour; any other box gets a
    // 1-pixel frame in the outline colour.
    if (box.isEnabled() && box.hasKeyboardFocus(false))
    {
        g.setColour(box.findColour(juce::ComboBox::buttonColourId));
        g.drawRect(0, 0, width, height, 2);
    }
    else
    {
        g.setColour(box.findColour(juce::ComboBox::outlineColourId));
        g.drawRect(0, 0, width, height);
    }

    // The thickness both insets the lozenge on every side and sets its outline: 1.2 while pressed,
    // 0.5 when enabled, 0.3 when disabled.
    const float outlineThickness = box.isEnabled() ? (isMouseButtonDown ? 1.2f : 0.5f) : 0.3f;
    const auto baseColour = buttonBaseColour(box.findColour(juce::ComboBox::buttonColourId),
                                             box.hasKeyboardFocus(true), isMouseButtonDown)
                                .withMultipliedAlpha(box.isEnabled() ? 1.0f : 0.5f);

    const float automaticCornerSize = -1.0f;
    juce::LookAndFeel_V2::drawGlassLozenge(g, static_cast<float>(buttonX) + outlineThickness,
                                           static_cast<float>(buttonY) + outlineThickness,
                                           static_cast<float>(buttonW) - outlineThickness * 2.0f,
                                           static_cast<float>(buttonH) - outlineThickness * 2.0f, baseColour,
                                           outlineThickness, automaticCornerSize, true, true, true, true);

    if (!box.isEnabled())
        return;

    const auto x = static_cast<float>(buttonX);
    const auto y = static_cast<float>(buttonY);
    const auto w = static_cast<float>(buttonW);
    const auto h = static_cast<float>(buttonH);

    juce::Path arrows;
    // Both triangles span 30% to 70% of the button width: one points up with its tip at a quarter
    // of the height, the other points down with its tip at three quarters.
    arrows.addTriangle(x + w * 0.5f, y + h * 0.25f, x + w * 0.7f, y + h * 0.45f, x + w * 0.3f, y + h * 0.45f);
    arrows.addTriangle(x + w * 0.5f, y + h * 0.75f, x + w * 0.7f, y + h * 0.55f, x + w * 0.3f, y + h * 0.55f);

    g.setColour(box.findColour(juce::ComboBox::arrowColourId));
    g.fillPath(arrows);
}

juce::Font CustomLookAndFeel_dial1::getComboBoxFont(juce::ComboBox& box)
{
    return juce::Font("Robot Regular", 0.9f * static_cast<float>(box.getHeight()), juce::Font::plain);
}

void CustomLookAndFeel_dial1::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    // The label is the box width + 3 − height wide: for a 120×24 box it is 99×22 at (1, 1).
    label.setBounds(1, 1, box.getWidth() + 3 - box.getHeight(), box.getHeight() - 2);
    // 1.3 times the box height is more than the label's height, so drawLabel, which uses this font
    // only to count lines, always fits the text on one line.
    label.setFont(juce::Font(1.3f * static_cast<float>(box.getHeight())));
}

juce::PopupMenu::Options CustomLookAndFeel_dial1::getOptionsForComboBoxPopupMenu(juce::ComboBox& box,
                                                                                 juce::Label& label)
{
    return comboBoxPopupOptions(box, label);
}

void CustomLookAndFeel_dial1::drawLabel(juce::Graphics& g, juce::Label& label)
{
    g.fillAll(label.findColour(juce::Label::backgroundColourId));

    // Text and a dimmed outline are drawn only while the label isn't being edited; during editing,
    // only an enabled label sets the outline colour.
    if (!label.isBeingEdited())
    {
        const float alpha = label.isEnabled() ? 1.0f : 0.5f;
        g.setColour(label.findColour(juce::Label::textColourId).withMultipliedAlpha(alpha));
        // The label's own font isn't used for drawing: the text is always bold Robot Bold at 75%
        // of the label height.
        g.setFont(juce::Font("Robot Bold", labelTextHeight * static_cast<float>(label.getHeight()),
                             juce::Font::bold));

        const auto border = getLabelBorderSize(label);
        const int width = label.getWidth() - border.getLeftAndRight();
        const int innerHeight = label.getHeight() - border.getTopAndBottom();
        // For a 20-pixel label with a 1-pixel border: inner height 18, top int(1 + 1.62) = 2, and
        // a text area 16 high.
        const int top = static_cast<int>(static_cast<float>(border.getTop()) +
                                         labelTextDrop * static_cast<float>(innerHeight));
        const juce::Rectangle<int> textArea(border.getLeft(), top, width, innerHeight - top);

        // The label's own font decides only how many lines the text may take.
        const int maximumLines = juce::jmax(
            1, static_cast<int>(static_cast<float>(textArea.getHeight()) / label.getFont().getHeight()));
        g.drawFittedText(label.getText(), textArea, label.getJustificationType(), maximumLines,
                         labelMinimumHorizontalScale);

        g.setColour(label.findColour(juce::Label::outlineColourId).withMultipliedAlpha(alpha));
    }
    else if (label.isEnabled())
    {
        g.setColour(label.findColour(juce::Label::outlineColourId));
    }

    g.drawRect(label.getLocalBounds());
}

void CustomLookAndFeel_dial1::drawCornerResizer(juce::Graphics& g, int w, int h, bool /*isMouseOver*/,
                                                bool /*isMouseDragging*/)
{
    const float width = static_cast<float>(w);
    const float height = static_cast<float>(h);
    // The lines are 5% of the smaller side thick, 1 pixel for a 20×20 corner.
    const float thickness = juce::jmin(width, height) * resizerLineThickness;

    // i takes 0, 0.3, 0.6 and about 0.9, giving four line pairs, each running from just below the
    // bottom edge at width × i to just right of the right edge at height × i.
    for (float i = 0.0f; i < 1.0f; i += 0.3f)
    {
        g.setColour(juce::Colour(resizerLightColour));
        g.drawLine(width * i, height + 1.0f, width + 1.0f, height * i, thickness);

        g.setColour(juce::Colour(resizerDarkColour));
        g.drawLine(width * i + thickness, height + 1.0f, width + 1.0f, height * i + thickness, thickness);
    }
}
