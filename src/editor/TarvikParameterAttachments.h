#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// The bridge between a control and its parameter in the value-tree state.
//
// Thread rule: a parameter may change on any thread; a control changes only on the message
// thread. Each attachment listens through the value-tree state's parameter listeners, so every
// change reaches the control: host automation and the user's edits, and also the plain set
// operations that the program makes itself (randomise, reset, preset load, host state restore,
// undo and redo), which do not notify the parameter's own listeners. A change made on the
// message thread moves the control at once; a change from any other thread is stored and moves
// the control later on the message thread, through an asynchronous update.
//
// A user's edit opens a new undo transaction and goes to the host inside a change gesture: a
// slider's drag is one gesture, a click on a button or a pick in a combo box another.
//
// Attachments are made and deleted on the message thread, and deleted before their control.
class TarvikParameterAttachment : private juce::AudioProcessorValueTreeState::Listener,
                                  private juce::AsyncUpdater
{
public:
    ~TarvikParameterAttachment() override;

protected:
    TarvikParameterAttachment(juce::AudioProcessorValueTreeState& stateToUse,
                              const juce::String& parameterIDToUse);

    // Called by the derived class's constructor once the control is set up: shows the current
    // value and starts listening. The derived destructor stops listening first thing, so that no
    // change reaches a half-destroyed attachment.
    void startListening();
    void stopListening();

    // Moves the control to a value in the parameter's own range (message thread).
    virtual void showValue(float value) = 0;

    void beginUserEdit();
    void setValueFromUser(float value);
    void endUserEdit();

    // false when the state has no parameter of the ID given (nothing is then bound)
    bool isBound() const { return parameter != nullptr; }
    // Only while bound.
    const juce::NormalisableRange<float>& getRange() const { return parameter->getNormalisableRange(); }

    // true while the attachment itself moves the control, so that its own callbacks are ignored
    bool showingValue = false;

private:
    void parameterChanged(const juce::String& parameterID, float newValue) override;
    void handleAsyncUpdate() override;
    void show(float value);

    juce::AudioProcessorValueTreeState& state;
    const juce::String parameterID;
    juce::RangedAudioParameter* parameter;
    // the latest value in the parameter's range: written by whichever thread changes the
    // parameter, read by the message thread's asynchronous update
    std::atomic<float> latestValue{0.0f};
    bool listening = false;

    JUCE_DECLARE_NON_COPYABLE(TarvikParameterAttachment)
};

// Binds a slider to a parameter: the slider takes the parameter's range, and a double-click
// returns it to the parameter's default.
class TarvikSliderAttachment : public TarvikParameterAttachment, private juce::Slider::Listener
{
public:
    TarvikSliderAttachment(juce::AudioProcessorValueTreeState& stateToUse,
                           const juce::String& parameterIDToUse, juce::Slider& sliderToControl);
    ~TarvikSliderAttachment() override;

private:
    void showValue(float value) override;
    void sliderValueChanged(juce::Slider*) override;
    void sliderDragStarted(juce::Slider*) override;
    void sliderDragEnded(juce::Slider*) override;

    juce::Slider& slider;
    // between the slider's drag start and drag end (a press on it, a double-click included)
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TarvikSliderAttachment)
};

// Binds a toggling button to a parameter: on at values of 0.5 and above.
class TarvikButtonAttachment : public TarvikParameterAttachment, private juce::Button::Listener
{
public:
    TarvikButtonAttachment(juce::AudioProcessorValueTreeState& stateToUse,
                           const juce::String& parameterIDToUse, juce::Button& buttonToControl);
    ~TarvikButtonAttachment() override;

private:
    void showValue(float value) override;
    void buttonClicked(juce::Button*) override;

    juce::Button& button;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TarvikButtonAttachment)
};

// Binds a combo box to a parameter by item index: item index i stands for the value
// range start + i. The items must be added before the attachment is made.
class TarvikComboBoxAttachment : public TarvikParameterAttachment, private juce::ComboBox::Listener
{
public:
    TarvikComboBoxAttachment(juce::AudioProcessorValueTreeState& stateToUse,
                             const juce::String& parameterIDToUse, juce::ComboBox& comboBoxToControl);
    ~TarvikComboBoxAttachment() override;

private:
    void showValue(float value) override;
    void comboBoxChanged(juce::ComboBox*) override;

    juce::ComboBox& comboBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TarvikComboBoxAttachment)
};
