#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>
#include <string>

// Reads the outermost element of an XML text, with its attributes, and nothing below it.
//
// The state element and the settings file carry everything in the root's attributes, so the
// content after the start tag is never looked at. The reader works in one flat pass without
// recursion, so no input (deep nesting, entity loops) can exhaust the stack, and it refuses
// rather than guesses: invalid UTF-8, a start tag cut short, an attribute without a quoted
// value, an unknown entity or an invalid character reference make the whole text unreadable.
// Before the root it skips a byte-order mark, white space, comments, processing instructions
// (the XML declaration) and a document type declaration. A repeated attribute keeps its first
// value. The text ends at the first zero byte.
class XmlOuterElementParser
{
public:
    // More distinct attributes than this on the root make the text unreadable.
    static constexpr int maxAttributes = 1024;

    // The root element, or nullptr when the text has none or breaks the rules above.
    static std::unique_ptr<juce::XmlElement> parse(const char* utf8, std::size_t numBytes);
    static std::unique_ptr<juce::XmlElement> parse(const juce::String& text);

private:
    XmlOuterElementParser(const char* utf8, std::size_t numBytes);

    std::unique_ptr<juce::XmlElement> readDocument();
    bool skipProlog();
    bool skipPast(const char* terminator);
    bool skipDocumentType();
    bool readName(std::string& name);
    bool readQuotedValue(std::string& value);
    bool readReference(std::string& value);
    void skipWhiteSpace();
    bool startsWith(const char* text) const;
    bool atEnd() const { return position >= end; }

    // Decodes the code point at position without moving; 0 when the bytes are not valid UTF-8.
    std::uint32_t peekCodePoint(std::size_t& length) const;

    // input
    const char* text;
    std::size_t end;

    // state
    std::size_t position = 0;
};
