#include "core/StateXml.h"

#include "core/XmlOuterElementParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
bool isAsciiWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

const char* skipDigits(const char* p, const char* end)
{
    while (p < end && isDigit(*p))
        ++p;
    return p;
}

const char* skipWhiteSpace(const char* p, const char* end)
{
    while (p < end && isAsciiWhiteSpace(*p))
        ++p;
    return p;
}
} // namespace

juce::String StateXml::formatValue(float normalisedValue)
{
    // Enough for 20 significant digits, sign, point and exponent.
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), static_cast<double>(normalisedValue),
                                      std::chars_format::general, 20);
    return juce::String(buffer, static_cast<size_t>(result.ptr - buffer));
}

double StateXml::readNumber(const juce::String& text)
{
    const char* p = text.toRawUTF8();
    const char* const end = p + text.getNumBytesAsUTF8();
    p = skipWhiteSpace(p, end);

    // from_chars takes a minus but no plus.
    if (p < end && *p == '+')
        ++p;
    const char* const start = p;
    if (p < end && *p == '-')
        ++p;

    const char* const integerEnd = skipDigits(p, end);
    bool hasDigits = integerEnd > p;
    p = integerEnd;
    if (p < end && *p == '.')
    {
        const char* const fractionEnd = skipDigits(p + 1, end);
        hasDigits = hasDigits || fractionEnd > p + 1;
        p = fractionEnd;
    }
    if (!hasDigits)
        return 0.0;

    // An exponent counts only when it has digits: "1e" reads as 1.
    if (p < end && (*p == 'e' || *p == 'E'))
    {
        const char* exponent = p + 1;
        if (exponent < end && (*exponent == '+' || *exponent == '-'))
            ++exponent;
        const char* const exponentEnd = skipDigits(exponent, end);
        if (exponentEnd > exponent)
            p = exponentEnd;
    }

    double value = 0.0;
    const auto result = std::from_chars(start, p, value, std::chars_format::general);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return value;
}

float StateXml::toNormalised(double value)
{
    // Also turns -0 into 0.
    return value > 0.0 ? static_cast<float>(std::min(value, 1.0)) : 0.0f;
}

int StateXml::readInteger(const juce::String& text)
{
    const char* p = text.toRawUTF8();
    const char* const end = p + text.getNumBytesAsUTF8();
    p = skipWhiteSpace(p, end);

    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;

    // Saturates one step past the int range so that the limit itself stays reachable.
    constexpr std::int64_t limit = static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1;
    std::int64_t magnitude = 0;
    for (; p < end && isDigit(*p); ++p)
        magnitude = std::min(limit, magnitude * 10 + (*p - '0'));

    const std::int64_t value = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp(value, static_cast<std::int64_t>(std::numeric_limits<int>::min()),
                                       static_cast<std::int64_t>(std::numeric_limits<int>::max())));
}

juce::String StateXml::toSingleLineText(const juce::XmlElement& xml)
{
    return xml.toString(juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

void StateXml::writeBinary(const juce::XmlElement& xml, juce::MemoryBlock& dest)
{
    const juce::String text = toSingleLineText(xml);
    const size_t numTextBytes = text.getNumBytesAsUTF8();

    juce::MemoryOutputStream out(dest, false);
    out.writeInt(static_cast<int>(binaryMagic));
    out.writeInt(static_cast<int>(numTextBytes));
    out.write(text.toRawUTF8(), numTextBytes);
    out.writeByte(0);
}

std::unique_ptr<juce::XmlElement> StateXml::readBinary(const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return {};

    const auto* bytes = static_cast<const char*>(data);
    if (juce::ByteOrder::littleEndianInt(bytes) != binaryMagic)
        return {};

    const auto storedLength = static_cast<std::int32_t>(juce::ByteOrder::littleEndianInt(bytes + 4));
    if (storedLength <= 0)
        return {};

    const auto numTextBytes = static_cast<size_t>(std::min(storedLength, sizeInBytes - 8));
    if (numTextBytes > maxTextBytes)
        return {};

    return XmlOuterElementParser::parse(bytes + 8, numTextBytes);
}

std::unique_ptr<juce::XmlElement> StateXml::readFile(const juce::File& file)
{
    if (!file.existsAsFile() || file.getSize() > static_cast<juce::int64>(maxTextBytes))
        return {};

    juce::MemoryBlock bytes;
    if (!file.loadFileAsData(bytes) || bytes.getSize() > maxTextBytes)
        return {};

    return XmlOuterElementParser::parse(static_cast<const char*>(bytes.getData()), bytes.getSize());
}
