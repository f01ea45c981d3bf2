/*
 * Each font the look-and-feel is asked for is mapped to an embedded typeface. getTypefaceForFont
 * passes the font's typeface name and the table to findFont, with luckiestGuy as the fallback.
 * createTypeface then builds the typeface from what findFont returns.
 */
#include "lookandfeel/VornCLAF_Base.h"

#include "lookandfeel/EmbeddedFonts.h"

#include <iterator>

namespace
{
using namespace TarvikEmbeddedFonts;

// Compared in this order; any other name gets Luckiest Guy.
const TypefaceTableEntry typefaceTable[] = {
    {"Robot Bold", robotoBold},
    {"Robot Black", robotoBlack},
    {"Robot Medium", robotoMedium},
    {"Robot Regular", robotoRegular},
    {"Robot Bold Italic", robotoBoldItalic},
    {"DSEG7ClassicMini Regular", dseg7ClassicBold},
    {"DSEG14ClassicMini Regular", dseg14ClassicMiniRegular},
    {"Arrows", arrows},
    {"BowlbyOne", bowlbyOne},
};
} // namespace

VornCLAF_Base::VornCLAF_Base() = default;

VornCLAF_Base::~VornCLAF_Base() = default;

juce::Typeface::Ptr VornCLAF_Base::getTypefaceForFont(const juce::Font& font)
{
    // std::size supplies the table's entry count, so an entry added to the table is searched with
    // no other change.
    return createTypeface(
        findFont(font.getTypefaceName(), typefaceTable, std::size(typefaceTable), luckiestGuy));
}
