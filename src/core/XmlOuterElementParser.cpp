/*
 * Turns a UTF-8 buffer into a juce::XmlElement that holds only the root's tag and attributes.
 * parse first cuts the buffer at a zero byte and checks that all of it is valid UTF-8. A one-shot
 * parser then moves a single cursor, position, forward through text up to end. readDocument skips
 * the prolog, reads the tag name, then loops over name = quoted value pairs until '>' or "/>".
 * Every helper advances position and returns false on malformed input, and readDocument turns any
 * false into a nullptr result.
 */
#include "core/XmlOuterElementParser.h"

#include <cstring>
#include <unordered_set>

namespace
{
bool isXmlWhiteSpace(char c)
{
    // Only these four bytes count as white space; any other control or space character is an
    // ordinary byte.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isSurrogate(std::uint32_t codePoint)
{
    // Code points in this range are UTF-16 surrogates, not scalar values, so they are refused both
    // as decoded bytes and as character references.
    return codePoint >= 0xd800 && codePoint <= 0xdfff;
}

// The length (1..4) of the UTF-8 sequence at s, with its code point; 0 when it is not a valid,
// shortest-form sequence of a Unicode scalar value.
std::size_t decodeUtf8(const unsigned char* s, std::size_t available, std::uint32_t& codePoint)
{
    if (available == 0)
        return 0;

    // For the bytes C3 A9, the lead selects length 2 with payload 3, and the loop yields (3 << 6)
    // | 0x29 = 0xE9, which is at least 0x80, so 2 is returned. C0 80 decodes to 0, which is below
    // the smallest value 0x80, and is refused as an overlong form.
    const unsigned int lead = s[0];
    std::size_t length = 1;
    std::uint32_t smallest = 0;
    if (lead < 0x80)
    {
        codePoint = lead;
        return 1;
    }
    if ((lead & 0xe0) == 0xc0)
    {
        length = 2;
        codePoint = lead & 0x1f;
        smallest = 0x80;
    }
    else if ((lead & 0xf0) == 0xe0)
    {
        length = 3;
        codePoint = lead & 0x0f;
        smallest = 0x800;
    }
    else if ((lead & 0xf8) == 0xf0)
    {
        length = 4;
        codePoint = lead & 0x07;
        smallest = 0x10000;
    }
    else
    {
        // A continuation byte (10xxxxxx) or a byte from 0xF8 up cannot begin a sequence.
        return 0;
    }

    if (available < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i)
    {
        if ((s[i] & 0xc0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (s[i] & 0x3fu);
    }
    // A four-byte lead can encode values past 0x10FFFF: F4 90 80 80 gives 0x110000 and is refused
    // here.
    if (codePoint < smallest || codePoint > 0x10ffff || isSurrogate(codePoint))
        return 0;
    return length;
}

bool isValidUtf8(const char* text, std::size_t numBytes)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    // The whole buffer is checked once, up front, so later steps can copy raw bytes into names and
    // values without decoding them again.
    for (std::size_t i = 0; i < numBytes;)
    {
        std::uint32_t codePoint = 0;
        const std::size_t length = decodeUtf8(bytes + i, numBytes - i, codePoint);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

void appendUtf8(std::string& out, std::uint32_t codePoint)
{
    // Callers pass only code points that readReference has already checked, so the four-byte
    // branch never sees a value past 0x10FFFF. For example, 0xE9 becomes C3 A9.
    if (codePoint < 0x80)
    {
        out.push_back(static_cast<char>(codePoint));
    }
    else if (codePoint < 0x800)
    {
        out.push_back(static_cast<char>(0xc0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3f)));
    }
    else if (codePoint < 0x10000)
    {
        out.push_back(static_cast<char>(0xe0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3f)));
    }
    else
    {
        out.push_back(static_cast<char>(0xf0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3f)));
    }
}

// The characters XmlElement accepts in tag and attribute names.
bool isNameStartCharacter(std::uint32_t c)
{
    // ':' is a name character here, so a prefixed name such as a:b is read as one name.
    return c == ':' || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= 0xc0 && c <= 0xd6) || (c >= 0xd8 && c <= 0xf6) || (c >= 0xf8 && c <= 0x2ff) ||
           (c >= 0x370 && c <= 0x37d) || (c >= 0x37f && c <= 0x1fff) || (c >= 0x200c && c <= 0x200d) ||
           (c >= 0x2070 && c <= 0x218f) || (c >= 0x2c00 && c <= 0x2fef) || (c >= 0x3001 && c <= 0xd7ff) ||
           (c >= 0xf900 && c <= 0xfdcf) || (c >= 0xfdf0 && c <= 0xfffd) || (c >= 0x10000 && c <= 0xeffff);
}

bool isNameCharacter(std::uint32_t c)
{
    return isNameStartCharacter(c) || c == '-' || c == '.' || c == 0xb7 || (c >= '0' && c <= '9') ||
           (c >= 0x300 && c <= 0x36f) || (c >= 0x203f && c <= 0x2040);
}

int digitValue(char c, int base)
{
    // Letters are digits only in base 16; -1 marks a byte that is no digit in the given base.
    if (c >= '0' && c <= '9')
        return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool equalsIgnoringAsciiCase(const char* text, const char* lowerCase, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
    {
        const char c = text[i];
        // Only text is folded to lower case, so the second argument must already be lower case:
        // "AMP;" and "Amp;" both match "amp;".
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lowerCase[i])
            return false;
    }
    return true;
}

juce::String toJuceString(const std::string& utf8)
{
    return juce::String::fromUTF8(utf8.data(), static_cast<int>(utf8.size()));
}
} // namespace

std::unique_ptr<juce::XmlElement> XmlOuterElementParser::parse(const char* utf8, std::size_t numBytes)
{
    if (utf8 == nullptr)
        return {};

    // The text is cut at the first zero byte, so "<a/>" followed by a zero byte and anything else
    // is read as "<a/>".
    if (const void* zero = std::memchr(utf8, 0, numBytes))
        numBytes = static_cast<std::size_t>(static_cast<const char*>(zero) - utf8);

    if (!isValidUtf8(utf8, numBytes))
        return {};

    // A fresh parser is needed for each call because position only ever moves forward.
    return XmlOuterElementParser(utf8, numBytes).readDocument();
}

std::unique_ptr<juce::XmlElement> XmlOuterElementParser::parse(const juce::String& text)
{
    // getNumBytesAsUTF8 leaves out the terminating zero.
    return parse(text.toRawUTF8(), text.getNumBytesAsUTF8());
}

XmlOuterElementParser::XmlOuterElementParser(const char* utf8, std::size_t numBytes)
    : text(utf8), end(numBytes)
{
}

std::unique_ptr<juce::XmlElement> XmlOuterElementParser::readDocument()
{
    // The byte-order mark is skipped once, only at the very start, before any white space.
    if (startsWith("\xef\xbb\xbf"))
        position += 3;

    // Anything other than '<' after the prolog, such as text before the root, makes the document
    // unreadable.
    if (!skipProlog() || atEnd() || text[position] != '<')
        return {};
    ++position;

    std::string name;
    if (!readName(name))
        return {};
    auto element = std::make_unique<juce::XmlElement>(toJuceString(name));

    // Names are compared byte for byte, so x and X are different attributes.
    std::unordered_set<std::string> namesSeen;
    for (;;)
    {
        const std::size_t beforeWhiteSpace = position;
        skipWhiteSpace();
        if (atEnd())
            return {};
        // The content after a '>' is not read.
        if (startsWith("/>") || text[position] == '>')
            return element;
        // If no white space follows the name or the previous value, the next byte is glued to it,
        // so <a x='1'y='2'> and <a/ > are refused.
        if (position == beforeWhiteSpace)
            return {};

        if (!readName(name))
            return {};
        skipWhiteSpace();
        if (atEnd() || text[position] != '=')
            return {};
        ++position;
        skipWhiteSpace();

        std::string value;
        if (!readQuotedValue(value))
            return {};
        // The count is checked before the insert, so once 1024 distinct names are stored, even a
        // repeat of one of them makes the text unreadable.
        if (static_cast<int>(namesSeen.size()) >= maxAttributes)
            return {};
        // A repeated name fails the insert, and its later value is dropped.
        if (namesSeen.insert(name).second)
            element->setAttribute(juce::Identifier(toJuceString(name)), toJuceString(value));
    }
}

bool XmlOuterElementParser::skipProlog()
{
    // Comments, processing instructions and document type declarations may appear any number of
    // times and in any order; each must be closed before the end.
    for (;;)
    {
        skipWhiteSpace();
        if (startsWith("<!--"))
        {
            position += 4;
            if (!skipPast("-->"))
                return false;
        }
        else if (startsWith("<?"))
        {
            position += 2;
            if (!skipPast("?>"))
                return false;
        }
        else if (startsWith("<!DOCTYPE"))
        {
            position += 9;
            if (!skipDocumentType())
                return false;
        }
        else
        {
            return true;
        }
    }
}

bool XmlOuterElementParser::skipPast(const char* terminator)
{
    const std::size_t length = std::strlen(terminator);
    // Scans one byte at a time; on success position sits just past the terminator.
    for (; position + length <= end; ++position)
    {
        if (std::memcmp(text + position, terminator, length) == 0)
        {
            position += length;
            return true;
        }
    }
    return false;
}

bool XmlOuterElementParser::skipDocumentType()
{
    // Nested declarations only need their angle brackets balanced; nothing inside is used.
    std::size_t depth = 1;
    // depth starts at 1 for the '<' of "<!DOCTYPE". In "<!DOCTYPE a [<!ENTITY b 'c'>]>", the inner
    // '<' raises depth to 2, its '>' lowers it to 1, and the final '>' ends the scan.
    for (; position < end; ++position)
    {
        if (text[position] == '<')
        {
            ++depth;
        }
        else if (text[position] == '>' && --depth == 0)
        {
            ++position;
            return true;
        }
    }
    return false;
}

bool XmlOuterElementParser::readName(std::string& name)
{
    name.clear();
    for (bool first = true;; first = false)
    {
        std::size_t length = 0;
        // A length of 0 means end of input or bytes that do not decode. The name ends there, and
        // the call succeeds only if at least one character was read: "a-1" is read whole, while
        // "-a" is refused.
        const std::uint32_t codePoint = peekCodePoint(length);
        if (length == 0 || !(first ? isNameStartCharacter(codePoint) : isNameCharacter(codePoint)))
            return !first;
        name.append(text + position, length);
        position += length;
    }
}

bool XmlOuterElementParser::readQuotedValue(std::string& value)
{
    if (atEnd() || (text[position] != '"' && text[position] != '\''))
        return false;
    const char quote = text[position++];

    // Bytes other than references are copied as they stand, white space included, and the other
    // quote character is plain text, so "it's" in double quotes is kept whole.
    while (!atEnd())
    {
        const char c = text[position];
        if (c == quote)
        {
            ++position;
            return true;
        }
        if (c == '&')
        {
            if (!readReference(value))
                return false;
        }
        else
        {
            value.push_back(c);
            ++position;
        }
    }
    return false;
}

bool XmlOuterElementParser::readReference(std::string& value)
{
    ++position; // the '&'

    if (!atEnd() && text[position] == '#')
    {
        ++position;
        int base = 10;
        if (!atEnd() && (text[position] == 'x' || text[position] == 'X'))
        {
            base = 16;
            ++position;
        }

        // At most eight digits, so the code point cannot overflow.
        std::uint32_t codePoint = 0;
        int numDigits = 0;
        for (; !atEnd() && text[position] != ';'; ++position)
        {
            const int digit = digitValue(text[position], base);
            // Eight hex digits reach at most 0xFFFFFFFF and eight decimal digits at most 99999999,
            // both within uint32. For example, "&#x41;" gives 0x41, which is 'A'.
            if (digit < 0 || ++numDigits > 8)
                return false;
            codePoint = codePoint * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
        }
        // A reference with no ';' before the end, with no digits at all ("&#;"), or naming zero, a
        // surrogate or a value past 0x10FFFF is refused.
        if (atEnd() || numDigits == 0 || codePoint == 0 || codePoint > 0x10ffff || isSurrogate(codePoint))
            return false;
        ++position; // the ';'
        appendUtf8(value, codePoint);
        return true;
    }

    // The predefined entities, in any letter case as the framework's own reader takes them.
    static constexpr struct
    {
        const char* name;
        char character;
    } entities[] = {{"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};

    for (const auto& entity : entities)
    {
        const std::size_t length = std::strlen(entity.name);
        // Each name includes its ';', so "&amp" without the semicolon, or a lone '&', matches
        // nothing and the value is refused.
        if (position + length <= end && equalsIgnoringAsciiCase(text + position, entity.name, length))
        {
            position += length;
            value.push_back(entity.character);
            return true;
        }
    }
    return false;
}

void XmlOuterElementParser::skipWhiteSpace()
{
    while (!atEnd() && isXmlWhiteSpace(text[position]))
        ++position;
}

bool XmlOuterElementParser::startsWith(const char* prefix) const
{
    const std::size_t length = std::strlen(prefix);
    // The length is checked first, so memcmp never reads past end.
    return position + length <= end && std::memcmp(text + position, prefix, length) == 0;
}

std::uint32_t XmlOuterElementParser::peekCodePoint(std::size_t& length) const
{
    std::uint32_t codePoint = 0;
    // At the end, end - position is 0, and decodeUtf8 then reports length 0.
    length = decodeUtf8(reinterpret_cast<const unsigned char*>(text + position), end - position, codePoint);
    return codePoint;
}
