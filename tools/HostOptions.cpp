/*
 * Turns the host's command-line arguments into HostOptions fields, checking each value against a
 * fixed range and reporting the first problem as an error message. parse walks the arguments once.
 * Flags set booleans. A dash-prefixed argument must appear in valueOptions and takes the next
 * argument as its value. Any other argument is the single plug-in path. Paths go through
 * fileArgument, and numbers go through parseNumber, which checks the characters and the range
 * together.
 */
#include "HostOptions.h"

#include <cmath>

namespace
{
// Only digits, signs, dots and exponent letters may appear, because getDoubleValue would otherwise
// read the number at the start of text such as 12abc and drop the rest. value is left unchanged on
// any failure.
bool parseNumber(const juce::String& text, double minimum, double maximum, double& value)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty() || !trimmed.containsOnly("0123456789.+-eE"))
        return false;
    const double parsed = trimmed.getDoubleValue();
    // The negated form also rejects NaN, which fails every comparison.
    if (!(parsed >= minimum && parsed <= maximum))
        return false;
    value = parsed;
    return true;
}

// A relative path is taken from the working folder as it is at parse time.
juce::File fileArgument(const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile(path);
}

// Only these options consume the following argument, and any other dash-prefixed argument is
// refused as unknown, so an option handled below must also be listed here.
const juce::StringArray valueOptions{"--midi",       "--out",        "--rate",       "--block",
                                     "--length",     "--tail",       "--bits",       "--load-state",
                                     "--save-state", "--editor-png", "--editor-size"};
} // namespace

juce::String HostOptions::usage()
{
    return "usage: tarvik_host PLUGIN [options]\n"
           "\n"
           "Loads a VST3 bundle (.vst3) or a VST2 shared object (.so), prints what a host sees of it\n"
           "(identity, buses, MIDI abilities, parameters), plays MIDI through it and writes a WAV file.\n"
           "\n"
           "options:\n"
           "  --midi FILE         play this standard MIDI file (default: a built-in demo phrase)\n"
           "  --out FILE          WAV file to write (default: tarvik-render.wav)\n"
           "  --rate HZ           sample rate (default: 44100)\n"
           "  --block SAMPLES     block size, fixed for the whole render (default: 512)\n"
           "  --length SECONDS    render exactly this long (default: last MIDI event + tail)\n"
           "  --tail SECONDS      time rendered after the last MIDI event (default: 2)\n"
           "  --bits 16|24|32     WAV sample format; 32 is floating point (default: 24)\n"
           "  --load-state FILE   restore the plug-in's state from FILE before rendering\n"
           "  --save-state FILE   save the plug-in's state to FILE after rendering\n"
           "  --editor-png FILE   open the editor on the X display (Xvfb serves), write a picture\n"
           "                      of it to FILE (PNG) and render nothing\n"
           "  --editor-size WxH   open the editor at this size, e.g. 405x315 (default: the size\n"
           "                      in the plug-in's settings file, which stays untouched)\n"
           "  --info              print the description only, render nothing\n"
           "  --verbose           show the framework's log while the plug-in loads\n"
           "  --help              show this text\n";
}

// A later value option of the same name overwrites an earlier one. --help returns success at once
// and skips the plug-in path check, but only if no earlier argument has already failed.
bool HostOptions::parse(const juce::StringArray& arguments, juce::String& error)
{
    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];

        if (argument == "--help" || argument == "-h")
        {
            showHelp = true;
            return true;
        }
        if (argument == "--info")
        {
            infoOnly = true;
            continue;
        }
        if (argument == "--verbose")
        {
            verbose = true;
            continue;
        }

        if (argument.startsWith("-"))
        {
            if (!valueOptions.contains(argument))
            {
                error = "unknown option " + argument;
                return false;
            }
            // With arguments {plugin.vst3, --rate}, i is 1 and the size is 2, so the missing value
            // is reported instead of read past the end.
            if (i + 1 >= arguments.size())
            {
                error = argument + " needs a value";
                return false;
            }
            // The pre-increment consumes the value, even one that starts with a dash, and the
            // loop's own increment then moves past it.
            const auto value = arguments[++i];
            double number = 0.0;

            if (argument == "--midi")
                midiFile = fileArgument(value);
            else if (argument == "--out")
                outputFile = fileArgument(value);
            else if (argument == "--load-state")
                loadStateFile = fileArgument(value);
            else if (argument == "--save-state")
                saveStateFile = fileArgument(value);
            else if (argument == "--editor-png")
                editorPngFile = fileArgument(value);
            else if (argument == "--editor-size")
            {
                // For 405x315 the texts are 405 and 315. For 4x5x6 the height text is 5x6, which
                // parseNumber refuses because of its x. Without any x, the width text is the whole
                // value and the height text is empty, hence the contains check below.
                const auto widthText = value.upToFirstOccurrenceOf("x", false, false);
                const auto heightText = value.fromFirstOccurrenceOf("x", false, false);
                double width = 0.0;
                double height = 0.0;
                if (!value.contains("x") || !parseNumber(widthText, 1.0, 16384.0, width) ||
                    !parseNumber(heightText, 1.0, 16384.0, height) || width != std::floor(width) ||
                    height != std::floor(height))
                {
                    error = "--editor-size takes WIDTHxHEIGHT in whole pixels (1 to 16384), not " + value;
                    return false;
                }
                editorWidth = static_cast<int>(width);
                editorHeight = static_cast<int>(height);
            }
            else if (argument == "--rate")
            {
                if (!parseNumber(value, 8000.0, 768000.0, number))
                {
                    error = "--rate takes a sample rate from 8000 to 768000 Hz, not " + value;
                    return false;
                }
                sampleRate = number;
            }
            else if (argument == "--block")
            {
                // 1e3 passes as 1000 because exponent text is allowed, while 512.5 fails the floor
                // test.
                if (!parseNumber(value, 1.0, 65536.0, number) || number != std::floor(number))
                {
                    error = "--block takes a whole number of samples from 1 to 65536, not " + value;
                    return false;
                }
                blockSize = static_cast<int>(number);
            }
            else if (argument == "--length")
            {
                // The lower bound keeps 0 free to mean no fixed length, which is the default of
                // lengthSeconds.
                if (!parseNumber(value, 0.001, 3600.0, number))
                {
                    error = "--length takes seconds from 0.001 to 3600, not " + value;
                    return false;
                }
                lengthSeconds = number;
            }
            else if (argument == "--tail")
            {
                if (!parseNumber(value, 0.0, 3600.0, number))
                {
                    error = "--tail takes seconds from 0 to 3600, not " + value;
                    return false;
                }
                tailSeconds = number;
            }
            else if (argument == "--bits")
            {
                // The value is compared as exact text, so 24.0 or 024 is refused although either
                // would read as 24.
                if (value != "16" && value != "24" && value != "32")
                {
                    error = "--bits takes 16, 24 or 32, not " + value;
                    return false;
                }
                bitsPerSample = value.getIntValue();
            }
            continue;
        }

        // A default-constructed File marks an unset path, so a second bare argument is refused
        // rather than replacing the first.
        if (pluginFile != juce::File())
        {
            error = "more than one plug-in file given: " + argument;
            return false;
        }
        pluginFile = fileArgument(argument);
    }

    if (pluginFile == juce::File())
    {
        error = "no plug-in file given";
        return false;
    }
    if (outputFile == juce::File())
        outputFile = fileArgument("tarvik-render.wav");
    return true;
}
