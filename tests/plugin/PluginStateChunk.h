#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The plug-in's own state (the binary XML blob that its getStateInformation writes) as it travels
// inside what a host saves:
// - VST2: the host saves a bank file whose chunk is the blob;
// - VST3: the host saves an XML element whose "IComponent" child holds, in base 64, the VST2-compatible
//   header of the VST3 wrapper (a "VstW" block and a bank header), then the blob followed by the private
//   data that the wrapper appends.

// Finds the blob in a saved host state; the failure says what did not match the layout.
::testing::AssertionResult extractOwnState(bool isVst3, const juce::MemoryBlock& hostState,
                                           std::string& blob);

// A host state in the layout of the given one (saved by the same format), carrying other bytes where
// the blob was; restoring it hands exactly those bytes to the plug-in.
juce::MemoryBlock hostStateCarrying(bool isVst3, const juce::MemoryBlock& savedHostState,
                                    const std::string& bytes);

// The blob around an XML text: "VC2!", the text's length as 32-bit little-endian, the text, a zero byte.
std::string stateBlob(const std::string& xmlText);

// The XML element inside a blob, or nullptr when the blob does not hold one.
std::unique_ptr<juce::XmlElement> stateElement(const std::string& blob);

// The single-line state text of a fresh instance: version, the name "Preset" and every default.
std::string freshStateText();

// A normalised value as the state writes it: 20 significant digits, general form.
std::string stateValueText(float value);
