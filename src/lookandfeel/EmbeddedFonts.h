#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>

// The fonts compiled into the plug-in, and the exact-name lookup the look-and-feels share.
namespace TarvikEmbeddedFonts
{

// A TrueType font held as constant data in the binary; never copied or written.
struct FontData
{
    const char* data;
    int size;
};

FontData robotoBold();
FontData robotoMedium();
FontData robotoRegular();
FontData robotoBlack();
FontData robotoBoldItalic();
FontData robotoThin();
FontData dseg7ClassicBold();
FontData dseg14ClassicMiniRegular();
FontData bowlbyOne();
FontData luckiestGuy();
FontData caviarDreams(); // Quicksand Regular stands in for it.
FontData arrows();

// One row of a look-and-feel's typeface table.
struct TypefaceTableEntry
{
    const char* typefaceName;
    FontData (*font)();
};

// The font of the first entry whose name equals typefaceName exactly (whole string, case-sensitive),
// else the fallback; height and style play no part.
FontData findFont(const juce::String& typefaceName, const TypefaceTableEntry* table, std::size_t tableSize,
                  FontData (*fallback)());

// A new typeface made from the data on every call.
juce::Typeface::Ptr createTypeface(FontData font);

} // namespace TarvikEmbeddedFonts
