/*
 * Tests the StateXml helpers and XmlOuterElementParser. The helpers format parameter values as
 * text and read numbers back. They also wrap a one-line XML text in a binary blob with a magic, a
 * length and a terminator, and read state files from disk. The parser reads only the root
 * element's tag and attributes and discards everything inside it. makeBlob assembles blobs by
 * hand, so each wrapper field can be set to values that writeBinary itself would never produce.
 * File reads run under a deadline, so a read that blocks on a pipe cannot hang the suite.
 */
#include "core/StateXml.h"
#include "core/XmlOuterElementParser.h"
#include "support/BoundedRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{

// Builds a blob from the four magic bytes, the stored length low byte first, the text and an
// optional zero byte. storedLength may differ from the text size to test mismatches; for example,
// -1 is stored as bytes 255 255 255 255.
std::vector<char> makeBlob(const std::string& text, std::int32_t storedLength, bool withTerminator = true)
{
    std::vector<char> blob{'V', 'C', '2', '!'};
    for (int shift = 0; shift < 32; shift += 8)
        blob.push_back(static_cast<char>((static_cast<std::uint32_t>(storedLength) >> shift) & 0xff));
    blob.insert(blob.end(), text.begin(), text.end());
    if (withTerminator)
        blob.push_back('\0');
    return blob;
}

std::vector<char> makeBlob(const std::string& text)
{
    // The stored length equals the text size, giving a well-formed blob.
    return makeBlob(text, static_cast<std::int32_t>(text.size()));
}

std::unique_ptr<juce::XmlElement> parse(const std::string& text)
{
    // Passing the size explicitly lets embedded zero bytes reach the parser.
    return XmlOuterElementParser::parse(text.data(), text.size());
}

} // namespace

// formatValue prints the float's exact value to 20 significant digits in general form. Trailing
// zeros are dropped, and exponent form is used below 1e-4. So 0.0001f, which is just under 1e-4,
// prints with e-05, while 0.00025f stays in fixed notation.
TEST(StateXmlValueText, GeneralFormWithTwentySignificantDigits)
{
    const struct
    {
        float value;
        const char* text;
    } cases[] = {
        {0.5f, "0.5"},
        {1.0f, "1"},
        {0.0f, "0"},
        {0.3f, "0.30000001192092895508"},
        {0.9f, "0.89999997615814208984"},
        {0.91f, "0.91000002622604370117"},
        {0.1f, "0.10000000149011611938"},
        {0.00001f, "9.9999997473787516356e-06"},
        {0.0001f, "9.9999997473787516356e-05"},
        {0.00025f, "0.00025000001187436282635"},
        {0.25f, "0.25"},
        {1.0f / 127.0f, "0.0078740157186985015869"},
    };

    for (const auto& c : cases)
        EXPECT_EQ(StateXml::formatValue(c.value), juce::String(c.text)) << c.text;
}

// The fixed seed makes the 20000 random values repeatable. The fixed extras cover the smallest
// positive float, the largest float below 1 and a very small normal value.
TEST(StateXmlValueText, EveryFloatInZeroToOneReadsBackExactly)
{
    std::mt19937 generator(12345);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<float> values{0.0f, 1.0f, std::nextafter(0.0f, 1.0f), std::nextafter(1.0f, 0.0f), 1e-30f};
    for (int i = 0; i < 20000; ++i)
        values.push_back(unit(generator));

    for (const float value : values)
    {
        const auto text = StateXml::formatValue(value);
        // readNumber returns a double; narrowing it back must give the exact original float, or
        // saved parameters would drift on each save and load.
        EXPECT_EQ(static_cast<float>(StateXml::readNumber(text)), value) << text;
    }
}

// readNumber skips leading whitespace and reads the longest numeric prefix, ignoring what follows.
// An exponent with no digits is ignored, so "1e+" gives 1. A hex prefix stops after the 0. The nan
// and inf words are accepted in any case. Out-of-range values become infinity or 0, and text
// without a leading number gives 0.
TEST(StateXmlNumbers, ReadsTheLeadingNumberAsTheFrameworkDoes)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* text;
        double value;
    } cases[] = {
        {"1.5.51", 1.5},
        {"1.4.9", 1.4},
        {"1.10", 1.1},
        {"2.0", 2.0},
        {"0.5", 0.5},
        {"  0.25", 0.25},
        {"\t\n0.75xyz", 0.75},
        {"+0.5", 0.5},
        {"-0.5", -0.5},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e-3", 0.001},
        {"2E+1", 20.0},
        {"1e", 1.0},
        {"1e+", 1.0},
        {"0x10", 0.0},
        {"9.9999997473787516356e-06", 9.9999997473787516356e-06},
        {"", 0.0},
        {"abc", 0.0},
        {".", 0.0},
        {"-", 0.0},
        {"e5", 0.0},
        {"nan", nan},
        {"NaN", nan},
        {"-nan", nan},
        {"nano", nan},
        {"inf", inf},
        {"+INF", inf},
        {"Infinity", inf},
        {"-inf", -inf},
        {"-Infinity", -inf},
        {"in", 0.0},
        {"1e400", inf},
        {"-1e400", -inf},
        {"1e-400", 0.0},
        // The exponent is read without overflowing, whatever its length.
        {"1e99999999999999999999", inf},
        {"-1e+99999999999999999999", -inf},
        {"1e-99999999999999999999", 0.0},
        {"0.5e000000000000000000001", 5.0},
        {"1e999999999", inf},
    };

    for (const auto& c : cases)
    {
        const double value = StateXml::readNumber(c.text);
        // NaN never compares equal to itself, so NaN cases are checked with isnan instead.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(value)) << '"' << c.text << "\" gives " << value;
        else
            EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }

    // A very long run of digits is still one number.
    EXPECT_NEAR(StateXml::readNumber("0." + juce::String::repeatedString("3", 100000)), 1.0 / 3.0, 1e-15);
    // 100000 nines must still be read as one number, whether it saturates or not.
    EXPECT_GT(StateXml::readNumber(juce::String::repeatedString("9", 100000)), 1.0);
}

// toNormalised clamps into 0 to 1. Negative zero and NaN both come out as positive zero, which
// signbit confirms.
TEST(StateXmlNumbers, ValuesAreBroughtIntoZeroToOne)
{
    EXPECT_EQ(StateXml::toNormalised(-0.5), 0.0f);
    EXPECT_FALSE(std::signbit(StateXml::toNormalised(-0.0)));
    EXPECT_EQ(StateXml::toNormalised(0.0), 0.0f);
    EXPECT_EQ(StateXml::toNormalised(0.3), 0.3f);
    EXPECT_EQ(StateXml::toNormalised(1.0), 1.0f);
    EXPECT_EQ(StateXml::toNormalised(2.0), 1.0f);
    EXPECT_EQ(StateXml::toNormalised(1e300), 1.0f);
    EXPECT_EQ(StateXml::toNormalised(std::numeric_limits<double>::infinity()), 1.0f);
    EXPECT_EQ(StateXml::toNormalised(-std::numeric_limits<double>::infinity()), 0.0f);
    const float fromNaN = StateXml::toNormalised(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(fromNaN, 0.0f);
    EXPECT_FALSE(std::signbit(fromNaN));
}

// readInteger reads an optional minus sign and the digits after it, stopping at the first other
// character. A plus sign is not accepted, so "+7" gives 0, and "0.5" stops at the dot. Values
// outside int saturate to its limits.
TEST(StateXmlNumbers, ReadsTheLeadingWholeNumberSaturated)
{
    const struct
    {
        const char* text;
        int value;
    } cases[] = {
        {"810", 810},
        {" 630", 630},
        {"-5", -5},
        {"12px", 12},
        {"0.5", 0},
        {"+7", 0},
        {"", 0},
        {"abc", 0},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"99999999999999999999999", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-99999999999999999999", -2147483647 - 1},
    };

    for (const auto& c : cases)
        EXPECT_EQ(StateXml::readInteger(c.text), c.value) << '"' << c.text << '"';
}

// The blob size is the text plus 9 bytes: 4 for the magic, 4 for the length and 1 for the
// terminator. The quote, ampersand, angle brackets, newline and non-ASCII character are all
// escaped, which keeps the text on one line.
TEST(StateXmlBinary, WrapsTheOneLineTextWithMagicLengthAndTerminator)
{
    juce::XmlElement xml("TARVIK");
    xml.setAttribute("pluginVersion", "1.5.51");
    xml.setAttribute("presetName", juce::String::fromUTF8("Bass \"A\" & <B>\nline\xc3\xa9"));
    xml.setAttribute("vco1_coarse", "0.5");

    // Bytes left from an earlier, longer state are replaced, not kept.
    juce::MemoryBlock blob;
    // Filling the block with 5000 bytes first shows that writeBinary resizes it to exactly the new
    // content.
    blob.setSize(5000);
    blob.fillWith(0x55);
    StateXml::writeBinary(xml, blob);

    const std::string expectedText = "<TARVIK pluginVersion=\"1.5.51\" presetName=\"Bass &quot;A&quot; &amp; "
                                     "&lt;B&gt;&#10;line&#233;\" vco1_coarse=\"0.5\"/>";
    ASSERT_EQ(blob.getSize(), expectedText.size() + 9);
    const auto* bytes = static_cast<const unsigned char*>(blob.getData());
    EXPECT_EQ(std::memcmp(bytes, "VC2!", 4), 0);
    // The length is reassembled low byte first, matching how makeBlob writes it.
    const std::uint32_t length =
        bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) | (static_cast<std::uint32_t>(bytes[7]) << 24);
    EXPECT_EQ(length, expectedText.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes) + 8, length), expectedText);
    EXPECT_EQ(bytes[blob.getSize() - 1], 0);

    const auto back = StateXml::readBinary(blob.getData(), static_cast<int>(blob.getSize()));
    ASSERT_NE(back, nullptr);
    // Passing false makes attribute order significant, so reading back must keep the written
    // order.
    EXPECT_TRUE(back->isEquivalentTo(&xml, false));
    EXPECT_EQ(back->getStringAttribute("presetName"), xml.getStringAttribute("presetName"));
}

// Each refused blob breaks one wrapper rule while the rest stays as in good. For example, nine
// bytes leave only the '<' of the text, and a zero or negative stored length is refused even
// though a full text follows.
TEST(StateXmlBinary, RefusesBlobsThatBreakTheWrapperRules)
{
    const std::string text = "<TARVIK presetName=\"x\"/>";
    const auto good = makeBlob(text);
    ASSERT_NE(StateXml::readBinary(good.data(), static_cast<int>(good.size())), nullptr);

    auto wrongMagic = good;
    wrongMagic[3] = '?';
    auto zeroLength = makeBlob(text, 0);
    auto negativeLength = makeBlob(text, -1);
    const std::vector<char> headerOnly(good.begin(), good.begin() + 8);
    const std::vector<char> nineBytes(good.begin(), good.begin() + 9);

    const struct
    {
        const char* what;
        const void* data;
        int size;
    } refused[] = {
        {"null data", nullptr, 100},
        {"empty", good.data(), 0},
        {"negative size", good.data(), -5},
        {"header only (8 bytes)", headerOnly.data(), 8},
        {"nine bytes, text cut to '<'", nineBytes.data(), 9},
        {"wrong magic", wrongMagic.data(), static_cast<int>(wrongMagic.size())},
        {"length 0", zeroLength.data(), static_cast<int>(zeroLength.size())},
        {"negative length", negativeLength.data(), static_cast<int>(negativeLength.size())},
    };

    for (const auto& r : refused)
        EXPECT_EQ(StateXml::readBinary(r.data, r.size), nullptr) << r.what;
}

// The parsed text spans the smaller of the stored length and the bytes actually present.
TEST(StateXmlBinary, ReadsOnlyTheBytesPresentAndStopsAtTheStoredLength)
{
    const std::string text = "<TARVIK presetName=\"x\"/>";

    // A length larger than the bytes that follow: only the bytes present are parsed.
    const auto longLength = makeBlob(text, 1000000, false);
    const auto fromLong = StateXml::readBinary(longLength.data(), static_cast<int>(longLength.size()));
    ASSERT_NE(fromLong, nullptr);
    EXPECT_EQ(fromLong->getStringAttribute("presetName"), "x");

    // A length shorter than the text cuts it: here inside the start tag, which is refused.
    const auto shortLength = makeBlob(text, 10);
    EXPECT_EQ(StateXml::readBinary(shortLength.data(), static_cast<int>(shortLength.size())), nullptr);

    // Bytes beyond the stored length are not looked at.
    auto trailing = makeBlob(text);
    const std::string garbage = "\xff\xfe garbage";
    trailing.insert(trailing.end(), garbage.begin(), garbage.end());
    EXPECT_NE(StateXml::readBinary(trailing.data(), static_cast<int>(trailing.size())), nullptr);
}

// maxTextBytes is inclusive: a text of exactly that size is read, and one byte more is refused
// before any parsing.
TEST(StateXmlBinary, RefusesTextAboveAMegabyteBeforeParsing)
{
    const std::string head = "<TARVIK presetName=\"";
    const std::string tail = "\"/>";
    std::string atLimit = head + std::string(StateXml::maxTextBytes - head.size() - tail.size(), 'a') + tail;
    ASSERT_EQ(atLimit.size(), StateXml::maxTextBytes);

    const auto accepted = makeBlob(atLimit);
    EXPECT_NE(StateXml::readBinary(accepted.data(), static_cast<int>(accepted.size())), nullptr);

    std::string overLimit =
        head + std::string(StateXml::maxTextBytes - head.size() - tail.size() + 1, 'a') + tail;
    const auto refused = makeBlob(overLimit);
    EXPECT_EQ(StateXml::readBinary(refused.data(), static_cast<int>(refused.size())), nullptr);
}

// readFile accepts regular files, including ones reached through a symbolic link, up to
// maxTextBytes. It refuses over-limit files, missing paths, directories, FIFOs, links to FIFOs and
// device files. Without that rule, /dev/zero would never end and opening a FIFO with no writer
// would block.
TEST(StateXmlFile, ReadsRegularFilesUpToTheLimitAndNeverWaitsOnAnythingElse)
{
    const juce::TemporaryFile scratch;
    const auto folder = scratch.getFile();
    ASSERT_TRUE(folder.createDirectory());
    const auto file = [&folder](const char* name) { return folder.getChildFile(name); };

    const std::string head = "<TARVIK presetName=\"";
    const std::string tail = "\"/>";
    const std::string atLimit =
        head + std::string(StateXml::maxTextBytes - head.size() - tail.size(), 'a') + tail;
    ASSERT_TRUE(file("preset").replaceWithText("<TARVIK presetName=\"x\"/>"));
    ASSERT_TRUE(file("at-limit").replaceWithData(atLimit.data(), atLimit.size()));
    // The appended space makes this file one byte over the limit.
    ASSERT_TRUE(file("over-limit").replaceWithText(juce::String(atLimit) + " "));
    ASSERT_TRUE(file("preset").createSymbolicLink(file("link-to-preset"), false));
    ASSERT_TRUE(file("folder").createDirectory());
    const boundedrun::NamedPipe pipe(file("pipe"));
    ASSERT_TRUE(pipe.wasMade());
    ASSERT_TRUE(pipe.file.createSymbolicLink(file("link-to-pipe"), false));

    struct Case
    {
        juce::File file;
        bool read;
    };
    const Case cases[] = {
        {file("preset"), true},
        {file("link-to-preset"), true},
        {file("at-limit"), true},
        {file("over-limit"), false},
        {file("missing"), false},
        {file("folder"), false},
        {file("pipe"), false},
        {file("link-to-pipe"), false},
        {juce::File("/dev/null"), false},
        {juce::File("/dev/zero"), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file.getFullPathName());
        const auto path = c.file;
        // A read stuck in open() on the pipe is let go, so that its thread ends too.
        const auto read = boundedrun::runWithin<bool>(
            boundedrun::deadline, [path] { return StateXml::readFile(path) != nullptr; },
            [&pipe] { pipe.releaseReaders(); });
        // An empty result means the deadline passed before the read finished.
        ASSERT_TRUE(read.has_value()) << "the read did not end";
        EXPECT_EQ(*read, c.read);
    }
}

// The parser skips a byte-order mark, the declaration, blank lines, comments and a DOCTYPE with an
// internal subset. It accepts spaces around '=', single quotes, predefined entities (including the
// upper-case AMP), and decimal and hex references. Child elements are dropped and trailing text
// after the root is ignored.
TEST(XmlOuterElementParser, ReadsTheRootAndItsAttributesInOrder)
{
    const auto xml =
        parse("\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
              "<!-- saved --><!DOCTYPE TARVIK [<!ELEMENT TARVIK EMPTY>]>\n"
              "<TARVIK pluginVersion=\"1.5.51\"\n        presetName = 'it&apos;s &AMP; &#x263A;&#65;'"
              " a=\"\" vco1_coarse=\"0.5\"><child deep=\"1\"><x/></child></TARVIK> trailing");
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getTagName(), "TARVIK");
    ASSERT_EQ(xml->getNumAttributes(), 4);
    EXPECT_EQ(xml->getAttributeName(0), "pluginVersion");
    EXPECT_EQ(xml->getAttributeName(1), "presetName");
    EXPECT_EQ(xml->getAttributeName(2), "a");
    EXPECT_EQ(xml->getAttributeName(3), "vco1_coarse");
    // The literal is split so that "A" is not taken as a further hex digit of the preceding
    // escape.
    EXPECT_EQ(xml->getStringAttribute("presetName"), juce::String::fromUTF8("it's & \xe2\x98\xba"
                                                                            "A"));
    EXPECT_EQ(xml->getStringAttribute("vco1_coarse"), "0.5");
    EXPECT_EQ(xml->getNumChildElements(), 0);
}

// The accepted cases include an unclosed start tag, '<' and '>' inside a quoted value, and unusual
// but valid name characters. The refused cases cover bad names, missing quotes or '=', no space
// between attributes, unknown or unterminated entities, numeric references outside the accepted
// range, unclosed prologue constructs and byte sequences that are not accepted as UTF-8.
TEST(XmlOuterElementParser, TableOfTexts)
{
    const struct
    {
        const char* text;
        bool accepted;
    } cases[] = {
        {"<TARVIK/>", true},
        {"<tarvik a=\"1\"/>", true},
        {"<TARVIK a=\"1\">", true},
        {"  \n<TARVIK a='1' b=\"2\" />", true},
        {"<TARVIK a=\"x<y>z\"/>", true},
        {"<TARVIK a=\"&#1114111;\"/>", true},
        {"<_x:y-z.1 a=\"1\"/>", true},
        {"", false},
        {"   ", false},
        {"TARVIK", false},
        {"<", false},
        {"< TARVIK/>", false},
        {"<1TARVIK/>", false},
        {"<-TARVIK/>", false},
        {"<TARVIK", false},
        {"<TARVIK a=\"1\"", false},
        {"<TARVIK a=\"1", false},
        {"<TARVIK a=1/>", false},
        {"<TARVIK a/>", false},
        {"<TARVIK a=/>", false},
        {"<TARVIK a=\"1\"b=\"2\"/>", false},
        {"<TARVIK =\"1\"/>", false},
        {"<TARVIK a=\"&foo;\"/>", false},
        {"<TARVIK a=\"&amp\"/>", false},
        {"<TARVIK a=\"&\"/>", false},
        {"<TARVIK a=\"&#;\"/>", false},
        {"<TARVIK a=\"&#x;\"/>", false},
        {"<TARVIK a=\"&#0;\"/>", false},
        {"<TARVIK a=\"&#xD800;\"/>", false},
        {"<TARVIK a=\"&#1114112;\"/>", false},
        {"<TARVIK a=\"&#123456789;\"/>", false},
        {"<TARVIK a=\"&#12a;\"/>", false},
        {"<!-- open <TARVIK/>", false},
        {"<?xml version=\"1.0\"<TARVIK/>", false},
        {"<!DOCTYPE TARVIK [<!ELEMENT x> <TARVIK/>", false},
        {"<!ELEMENT x><TARVIK/>", false},
        {"<TARVIK a=\"\xff\"/>", false},
        {"<TARVIK a=\"\xc0\x80\"/>", false},
        {"<TARVIK a=\"\xed\xa0\x80\"/>", false},
        {"<TARVIK a=\"\xe2\x98\"/>", false},
    };

    for (const auto& c : cases)
        EXPECT_EQ(parse(c.text) != nullptr, c.accepted) << c.text;
}

TEST(XmlOuterElementParser, TextEndsAtTheFirstZeroByte)
{
    // The explicit lengths keep the zero byte inside the std::string, so it reaches the parser.
    const std::string complete("<TARVIK a=\"1\"/>\0garbage", 23);
    EXPECT_NE(parse(complete), nullptr);
    const std::string cut("<TARVIK a=\"1\0\"/>", 16);
    // Here the zero falls inside the quoted value, so the text ends before the quote closes.
    EXPECT_EQ(parse(cut), nullptr);
}

TEST(XmlOuterElementParser, ARepeatedAttributeKeepsItsFirstValue)
{
    // A repeated name does not add an attribute or replace the first value.
    const auto xml = parse("<TARVIK a=\"1\" b=\"2\" a=\"3\"/>");
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getNumAttributes(), 2);
    EXPECT_EQ(xml->getStringAttribute("a"), "1");
}

TEST(XmlOuterElementParser, RefusesMoreAttributesThanTheLimit)
{
    auto withAttributes = [](int count)
    {
        std::string text = "<TARVIK";
        for (int i = 0; i < count; ++i)
            text += " a" + std::to_string(i) + "=\"1\"";
        return text + "/>";
    };

    // maxAttributes is inclusive; one more attribute refuses the whole element.
    const auto atLimit = parse(withAttributes(XmlOuterElementParser::maxAttributes));
    ASSERT_NE(atLimit, nullptr);
    EXPECT_EQ(atLimit->getNumAttributes(), XmlOuterElementParser::maxAttributes);
    EXPECT_EQ(parse(withAttributes(XmlOuterElementParser::maxAttributes + 1)), nullptr);
}

// The framework's reader recurses once per level and overflows the stack on such a text.
TEST(XmlOuterElementParser, DeepNestingAndEntityLoopsAreHarmless)
{
    // The nesting is far deeper than a recursive reader's stack could handle. The root attributes
    // must still be read from the closed form, and the unclosed run of <a> elements must still
    // parse, with the outermost a as root.
    const int depth = 200000;
    std::string nested = "<TARVIK presetName=\"deep\">";
    for (int i = 0; i < depth; ++i)
        nested += "<a>";
    for (int i = 0; i < depth; ++i)
        nested += "</a>";
    nested += "</TARVIK>";

    const auto xml = parse(nested);
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getStringAttribute("presetName"), "deep");

    std::string nestedAtRoot;
    for (int i = 0; i < depth; ++i)
        nestedAtRoot += "<a>";
    EXPECT_NE(parse(nestedAtRoot), nullptr);

    // Entity declarations in the DOCTYPE are not expanded, so the self-referencing entity ends in
    // refusal rather than repeated expansion. A DOCTYPE that never closes and is full of '<' is
    // refused as well.
    EXPECT_EQ(parse("<!DOCTYPE TARVIK [<!ENTITY a \"&a;&a;\">]><TARVIK presetName=\"&a;\"/>"), nullptr);
    EXPECT_EQ(parse("<!DOCTYPE TARVIK [" + std::string(static_cast<size_t>(depth), '<') + "<TARVIK/>"),
              nullptr);
}
