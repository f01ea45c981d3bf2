/*
 * Each accessor returns a pointer to font data compiled into the binary together with its byte
 * count. findFont picks one of them from a caller's table of name and accessor rows, and
 * createTypeface turns the result into a typeface, so a look-and-feel calls them in that order.
 */
#include "lookandfeel/EmbeddedFonts.h"

#include <TarvikFonts.h>

namespace TarvikEmbeddedFonts
{

FontData robotoBold()
{
    return {TarvikFonts::RobotoBold_ttf, TarvikFonts::RobotoBold_ttfSize};
}
FontData robotoMedium()
{
    return {TarvikFonts::RobotoMedium_ttf, TarvikFonts::RobotoMedium_ttfSize};
}
FontData robotoRegular()
{
    return {TarvikFonts::RobotoRegular_ttf, TarvikFonts::RobotoRegular_ttfSize};
}
FontData robotoBlack()
{
    return {TarvikFonts::RobotoBlack_ttf, TarvikFonts::RobotoBlack_ttfSize};
}
FontData robotoBoldItalic()
{
    return {TarvikFonts::RobotoBoldItalic_ttf, TarvikFonts::RobotoBoldItalic_ttfSize};
}
FontData robotoThin()
{
    return {TarvikFonts::RobotoThin_ttf, TarvikFonts::RobotoThin_ttfSize};
}
FontData dseg7ClassicBold()
{
    return {TarvikFonts::DSEG7ClassicBold_ttf, TarvikFonts::DSEG7ClassicBold_ttfSize};
}
FontData dseg14ClassicMiniRegular()
{
    return {TarvikFonts::DSEG14ClassicMiniRegular_ttf, TarvikFonts::DSEG14ClassicMiniRegular_ttfSize};
}
FontData bowlbyOne()
{
    return {TarvikFonts::BowlbyOneRegular_ttf, TarvikFonts::BowlbyOneRegular_ttfSize};
}
FontData luckiestGuy()
{
    return {TarvikFonts::LuckiestGuyRegular_ttf, TarvikFonts::LuckiestGuyRegular_ttfSize};
}
FontData caviarDreams()
{
    return {TarvikFonts::QuicksandRegular_ttf, TarvikFonts::QuicksandRegular_ttfSize};
}
FontData arrows()
{
    return {TarvikFonts::ArrowsRegular_ttf, TarvikFonts::ArrowsRegular_ttfSize};
}

// Scans the rows in table order, so the earlier of two rows with the same name wins. A tableSize
// of zero or a name that matches no row returns the fallback accessor's font.
FontData findFont(const juce::String& typefaceName, const TypefaceTableEntry* table, std::size_t tableSize,
                  FontData (*fallback)())
{
    for (std::size_t i = 0; i < tableSize; ++i)
        if (typefaceName == table[i].typefaceName)
            return table[i].font();

    return fallback();
}

// The int byte count is widened to std::size_t for createSystemTypefaceFor. Because each call
// builds a new typeface, a caller that draws often should keep the returned pointer rather than
// call this again.
juce::Typeface::Ptr createTypeface(FontData font)
{
    return juce::Typeface::createSystemTypefaceFor(font.data, static_cast<std::size_t>(font.size));
}

} // namespace TarvikEmbeddedFonts
