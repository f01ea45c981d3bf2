// Headless host: loads a built VST3 or VST2 plug-in, describes it, plays MIDI through it and writes
// the result to a WAV file.

#include "HostOptions.h"
#include "hosting/AudioFileWriter.h"
#include "hosting/EditorSnapshot.h"
#include "hosting/HostEnvironment.h"
#include "hosting/MidiPerformance.h"
#include "hosting/OfflineRenderer.h"
#include "hosting/PluginLoader.h"
#include "hosting/PluginReport.h"
#include "hosting/PluginStateFile.h"

#include <cmath>
#include <iostream>

namespace
{
// The exit codes are 0 on success, 1 when any step fails and 2 when the command line cannot be
// parsed.
constexpr int exitOk = 0;
constexpr int exitFailed = 1;
constexpr int exitUsage = 2;

void print(const juce::String& text)
{
    // Flushes each time, so the text already printed is out before any later message on stderr.
    std::cout << text << std::flush;
}

// Returns the failure code, so a step can end run with return fail(...).
int fail(const juce::String& message)
{
    std::cerr << "tarvik_host: " << message << std::endl;
    return exitFailed;
}

juce::String describeLevels(const juce::AudioBuffer<float>& audio)
{
    juce::String text;
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
    {
        const int n = audio.getNumSamples();
        // An empty buffer reads as 0, which gainToDecibels reports as its floor of -100 dB instead
        // of measuring no samples.
        const float peak = n > 0 ? audio.getMagnitude(channel, 0, n) : 0.0f;
        const float rms = n > 0 ? audio.getRMSLevel(channel, 0, n) : 0.0f;
        text << "  channel " << channel << ": peak " << juce::String(juce::Decibels::gainToDecibels(peak), 1)
             << " dBFS, RMS " << juce::String(juce::Decibels::gainToDecibels(rms), 1) << " dBFS\n";
    }
    return text;
}

int run(const HostOptions& options)
{
    MidiPerformance performance = MidiPerformance::demoPhrase();
    juce::String source = "the demo phrase";
    // A given MIDI file replaces the demo phrase unless infoOnly is set; in that case the file is
    // not read at all, so a bad file cannot fail an info run.
    if (options.midiFile != juce::File() && !options.infoOnly)
    {
        juce::String error;
        performance = MidiPerformance::fromMidiFile(options.midiFile, error);
        if (error.isNotEmpty())
            return fail(error);
        source = options.midiFile.getFullPathName();
    }

    // A size for the editor's picture goes through a settings file of the host's own, which must
    // exist before the plug-in reads it while loading.
    std::unique_ptr<EditorSnapshot::TemporaryHome> editorHome;
    // The home is declared before the loaded plug-in, so it is destroyed after the plug-in when
    // run returns.
    if (options.editorWidth > 0)
        editorHome =
            std::make_unique<EditorSnapshot::TemporaryHome>(options.editorWidth, options.editorHeight);

    PluginLoader loader;
    auto loaded = loader.load(options.pluginFile, options.sampleRate, options.blockSize);
    if (loaded.instance == nullptr)
        return fail(loaded.error);
    auto& plugin = *loaded.instance;

    // State is restored before the report, so the parameter table shows the restored values.
    if (options.loadStateFile != juce::File())
    {
        const auto result = PluginStateFile::load(plugin, options.loadStateFile);
        if (result.failed())
            return fail(result.getErrorMessage());
        print("Restored state from " + options.loadStateFile.getFullPathName() + "\n");
    }

    print(PluginReport::describeIdentity(loaded.description, plugin));
    print(PluginReport::describeBuses(plugin));
    print(PluginReport::describeMidi(plugin));
    print(PluginReport::describeParameters(plugin));

    // Taking a picture of the editor replaces the render for this run.
    if (options.editorPngFile != juce::File())
    {
        juce::Rectangle<int> area;
        const auto written = EditorSnapshot::writePng(plugin, options.editorPngFile, area);
        if (written.failed())
            return fail(written.getErrorMessage());
        print("Wrote a picture of the editor (" + juce::String(area.getWidth()) + " by " +
              juce::String(area.getHeight()) + ") to " + options.editorPngFile.getFullPathName() + "\n");
    }
    else if (!options.infoOnly)
    {
        RenderResult result;
        {
            // The renderer lives only in this scope, so the plug-in's resources are released
            // before the WAV is written and the state saved.
            OfflineRenderer renderer(plugin, options.sampleRate, options.blockSize);
            result = renderer.renderPerformance(performance, options.tailSeconds, options.lengthSeconds);
        }

        // Derived from the rendered sample count, so it includes the rounding up to a whole
        // sample.
        const double seconds = result.audio.getNumSamples() / options.sampleRate;
        print("Rendered " + source + ": " + juce::String(performance.getNumEvents()) + " MIDI events, " +
              juce::String(seconds, 3) + " s (" + juce::String(result.audio.getNumSamples()) +
              " samples at " + juce::String(options.sampleRate) + " Hz, " +
              juce::String(result.blocksProcessed) + " blocks of " + juce::String(options.blockSize) + "), " +
              juce::String(result.midiOut.getNumEvents()) + " MIDI events out\n");
        print(describeLevels(result.audio));

        const auto written = AudioFileWriter::writeWav(options.outputFile, result.audio, options.sampleRate,
                                                       options.bitsPerSample);
        if (written.failed())
            return fail(written.getErrorMessage());
        print("Wrote " + options.outputFile.getFullPathName() + "\n");

        // The check comes after writing, so the WAV is kept even when the run then fails on
        // non-finite samples.
        if (!allFinite(result.audio))
            return fail("the plug-in produced non-finite samples");
    }

    // Saved last, after any render, so the file holds the state the plug-in has at the end of the
    // run.
    if (options.saveStateFile != juce::File())
    {
        const auto result = PluginStateFile::save(plugin, options.saveStateFile);
        if (result.failed())
            return fail(result.getErrorMessage());
        print("Saved state to " + options.saveStateFile.getFullPathName() + "\n");
    }

    // The plug-in is released here, on the message thread that created it.
    return exitOk;
}
} // namespace

int main(int argc, char* argv[])
{
    HostOptions options;
    juce::String error;
    juce::StringArray arguments;
    // argv[0] is the program's own path, so the arguments start at 1.
    for (int i = 1; i < argc; ++i)
        arguments.add(juce::String::fromUTF8(argv[i]));

    // A parse error sends the usage text to stderr and returns its own exit code, 2.
    if (!options.parse(arguments, error))
    {
        std::cerr << "tarvik_host: " << error << "\n\n" << HostOptions::usage();
        return exitUsage;
    }
    if (options.showHelp)
    {
        print(HostOptions::usage());
        return exitOk;
    }

    // Built before run with the negation of verbose, and kept until run returns.
    const HostEnvironment environment(!options.verbose);
    return run(options);
}
