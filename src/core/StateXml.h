#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

// Text and binary forms of the state element that is both the host state and a preset file:
// the value text of a parameter, reading numbers back, and the binary wrapper the host stores
// ("VC2!", a 32-bit little-endian text length, the one-line XML text, a zero byte).
// Free of shared state: safe on any thread.
namespace StateXml
{
// The tag of the state element (compared without regard to letter case when read).
constexpr const char* tagName = "TARVIK";

// The attribute that holds the preset name.
constexpr const char* presetNameAttribute = "presetName";

// State text longer than this is refused before it is parsed (a full state is a few kB).
constexpr std::size_t maxTextBytes = 1024 * 1024;

// The four bytes "VC2!" read as a little-endian integer.
constexpr std::uint32_t binaryMagic = 0x21324356;

// The normalised value widened to double, in general notation with 20 significant digits and
// no trailing zeros: 0.5 gives "0.5", 0.3f gives "0.30000001192092895508", 1e-5f gives
// "9.9999997473787516356e-06". Independent of the C locale.
juce::String formatValue(float normalisedValue);

// The number at the start of text as the framework's text-to-double conversion reads it:
// "1.5.51" gives 1.5, "nan" NaN, "inf" and "1e400" infinity, and text that does not start with
// a number 0.
double readNumber(const juce::String& text);

// A value read from a state, brought into 0..1 and then converted to single precision: infinity
// gives 1, minus infinity 0, and NaN 0.
float toNormalised(double value);

// The whole number at the start of text (leading white space, an optional minus, digits),
// saturated to the int range; 0 when text does not start with one.
int readInteger(const juce::String& text);

// The element as one line of XML without a declaration.
juce::String toSingleLineText(const juce::XmlElement& xml);

// Replaces the content of dest with the binary wrapper around the element's one-line text.
void writeBinary(const juce::XmlElement& xml, juce::MemoryBlock& dest);

// The outer element of a binary wrapper, or nullptr when the block is 8 bytes or shorter, the
// magic differs, the stored length is 0 or negative, the text (the stored length or the bytes
// present, whichever is less) is longer than maxTextBytes, or it does not parse.
std::unique_ptr<juce::XmlElement> readBinary(const void* data, int sizeInBytes);

// The outer element of an XML file (a preset or the settings file), links followed, or nullptr
// when the file is not a regular file (a folder, a named pipe, a socket or a device, none of which
// is ever waited on), cannot be read, is larger than maxTextBytes or does not parse.
std::unique_ptr<juce::XmlElement> readFile(const juce::File& file);
} // namespace StateXml
