#include "core/StateXml.h"

#include "core/XmlOuterElementParser.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// In a zero-terminated text.
const char* skipDigits(const char* p)
{
    while (isDigit(*p))
        ++p;
    return p;
}

const char* skipWhiteSpace(const char* p, const char* end)
{
    while (p < end && isAsciiWhiteSpace(*p))
        ++p;
    return p;
}

// Closes the file descriptor it was given.
class ScopedDescriptor
{
public:
    explicit ScopedDescriptor(int descriptorToOwn) : descriptor(descriptorToOwn) {}
    ~ScopedDescriptor()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    ScopedDescriptor(const ScopedDescriptor&) = delete;
    ScopedDescriptor& operator=(const ScopedDescriptor&) = delete;

    const int descriptor;
};

bool isRegularFile(const struct stat& info)
{
    return S_ISREG(info.st_mode);
}

// The whole content of a regular file of at most maxBytes, links followed. Anything else (a
// folder, a named pipe, a socket, a device) is refused without waiting: the type is looked at
// before the file is opened, so a device is never opened, and the file is opened without waiting
// for a writer and looked at once more through the open descriptor, so a pipe put in its place
// in between is refused too.
bool readRegularFile(const juce::File& file, std::size_t maxBytes, juce::MemoryBlock& bytes)
{
    const auto path = file.getFullPathName();
    struct stat info
    {
    };
    if (::stat(path.toRawUTF8(), &info) != 0 || !isRegularFile(info))
        return false;

    const ScopedDescriptor opened(::open(path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (opened.descriptor < 0 || ::fstat(opened.descriptor, &info) != 0 || !isRegularFile(info) ||
        static_cast<std::uint64_t>(info.st_size) > maxBytes)
        return false;

    // The file may grow while it is read: the limit holds for what is read.
    juce::MemoryOutputStream out(bytes, false);
    char chunk[16384];
    for (;;)
    {
        const auto count = ::read(opened.descriptor, chunk, sizeof(chunk));
        if (count == 0)
            return true;
        if (count < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (out.getDataSize() + static_cast<std::size_t>(count) > maxBytes)
            return false;
        out.write(chunk, static_cast<std::size_t>(count));
    }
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
    // The framework's reader accumulates the exponent in an int without a bound; a longer
    // exponent is cut to one that still lies far beyond every double, so the result is the same.
    constexpr std::ptrdiff_t maxExponentDigits = 9;

    const char* const start = text.getCharPointer().findEndOfWhitespace().getAddress();
    const char* p = start;
    if (*p == '-' || *p == '+')
        ++p;
    p = skipDigits(p);
    if (*p == '.')
        p = skipDigits(p + 1);
    if (*p != 'e' && *p != 'E')
        return text.getDoubleValue();

    ++p;
    if (*p == '-' || *p == '+')
        ++p;
    while (*p == '0')
        ++p;
    const char* const exponentEnd = skipDigits(p);
    if (exponentEnd - p <= maxExponentDigits)
        return text.getDoubleValue();

    const juce::String bounded{juce::CharPointer_UTF8(start), juce::CharPointer_UTF8(p)};
    return (bounded + juce::String::repeatedString("9", static_cast<int>(maxExponentDigits)))
        .getDoubleValue();
}

float StateXml::toNormalised(double value)
{
    // Also turns -0 and NaN into 0.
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
    juce::MemoryBlock bytes;
    if (!readRegularFile(file, maxTextBytes, bytes))
        return {};

    return XmlOuterElementParser::parse(static_cast<const char*>(bytes.getData()), bytes.getSize());
}
