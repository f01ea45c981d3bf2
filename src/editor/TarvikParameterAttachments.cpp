/*
 * Keeps JUCE controls and parameters of an AudioProcessorValueTreeState in step, in both
 * directions. The base class listens to the state for its parameter and passes each new value to
 * the derived control's showValue through show. Inside show, the showingValue flag is raised, so
 * the control callbacks that the synchronous notification sets off are dropped instead of being
 * written back to the parameter. User edits go the other way: beginUserEdit opens an undo
 * transaction and a host gesture, setValueFromUser converts the value and sets it, and endUserEdit
 * closes the gesture. Derived constructors call startListening before adding their own control
 * listener, and derived destructors call stopListening first.
 */
#include "editor/TarvikParameterAttachments.h"

TarvikParameterAttachment::TarvikParameterAttachment(juce::AudioProcessorValueTreeState& stateToUse,
                                                     const juce::String& parameterIDToUse)
    : state(stateToUse), parameterID(parameterIDToUse), parameter(stateToUse.getParameter(parameterIDToUse))
{
    // An attachment is made for one of the state's own parameters.
    jassert(parameter != nullptr);
}

TarvikParameterAttachment::~TarvikParameterAttachment()
{
    // When a derived destructor has already stopped listening, the listening flag makes this call
    // return at once.
    stopListening();
}

void TarvikParameterAttachment::startListening()
{
    // An unbound attachment never registers. The flag keeps a second call from adding the same
    // listener twice.
    if (parameter == nullptr || listening)
        return;
    listening = true;
    state.addParameterListener(parameterID, this);
    // Listeners only hear later changes, so the control is given the current value at once.
    // getValue is normalised, and convertFrom0to1 turns it into the range value that showValue
    // expects.
    show(parameter->convertFrom0to1(parameter->getValue()));
}

void TarvikParameterAttachment::stopListening()
{
    if (!listening)
        return;
    listening = false;
    state.removeParameterListener(parameterID, this);
    // Drops a queued asynchronous update so that handleAsyncUpdate cannot move the control after
    // listening has stopped.
    cancelPendingUpdate();
}

void TarvikParameterAttachment::beginUserEdit()
{
    if (parameter == nullptr)
        return;
    // The state may have no undo manager. When it has one, each user edit starts its own undo
    // step.
    if (state.undoManager != nullptr)
        state.undoManager->beginNewTransaction();
    parameter->beginChangeGesture();
}

void TarvikParameterAttachment::setValueFromUser(float value)
{
    if (parameter == nullptr)
        return;
    // The control works in the parameter's own range and the parameter stores 0 to 1. On a linear
    // range of 0 to 10, a value of 5 becomes 0.5.
    const float normalised = parameter->convertTo0to1(value);
    // An exact float comparison. An unchanged value is not sent, so the host gets no redundant
    // notification.
    if (parameter->getValue() != normalised)
        parameter->setValueNotifyingHost(normalised);
}

void TarvikParameterAttachment::endUserEdit()
{
    if (parameter != nullptr)
        parameter->endChangeGesture();
}

// Any thread.
void TarvikParameterAttachment::parameterChanged(const juce::String&, float newValue)
{
    // The value is stored before anything else, so a queued update always shows the newest value.
    // Several changes from other threads collapse into one update that shows the last of them.
    latestValue.store(newValue);
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        // The new value is shown here, so an update still queued from an earlier background change
        // would only repeat it.
        cancelPendingUpdate();
        show(newValue);
    }
    else
    {
        // Repeated triggers before the message thread runs produce a single handleAsyncUpdate.
        triggerAsyncUpdate();
    }
}

void TarvikParameterAttachment::handleAsyncUpdate()
{
    show(latestValue.load());
}

void TarvikParameterAttachment::show(float value)
{
    // The flag is restored when this scope ends. Controls notified synchronously inside showValue
    // see it raised and ignore their own change.
    const juce::ScopedValueSetter<bool> ignoreOwnCallbacks(showingValue, true);
    showValue(value);
}

//==============================================================================
TarvikSliderAttachment::TarvikSliderAttachment(juce::AudioProcessorValueTreeState& stateToUse,
                                               const juce::String& parameterIDToUse,
                                               juce::Slider& sliderToControl)
    : TarvikParameterAttachment(stateToUse, parameterIDToUse), slider(sliderToControl)
{
    // The slider takes the parameter's start, end, interval and skew as doubles, so its steps
    // match the parameter. Its double-click value is the parameter's normalised default converted
    // into that range. An unbound slider keeps its own range.
    if (auto* boundParameter = stateToUse.getParameter(parameterIDToUse))
    {
        const auto& range = boundParameter->getNormalisableRange();
        slider.setNormalisableRange(juce::NormalisableRange<double>(range.start, range.end, range.interval,
                                                                    range.skew, range.symmetricSkew));
        slider.setDoubleClickReturnValue(true, range.convertFrom0to1(boundParameter->getDefaultValue()));
    }
    // Listening starts before the slider listener is added, so the initial show does not reach
    // sliderValueChanged.
    startListening();
    slider.addListener(this);
}

TarvikSliderAttachment::~TarvikSliderAttachment()
{
    // The parameter listener is removed first, so no parameter change can move the slider while
    // the slider listener is being removed.
    stopListening();
    slider.removeListener(this);
}

void TarvikSliderAttachment::showValue(float value)
{
    // The notification is synchronous, so sliderValueChanged runs inside this call while
    // showingValue is still true.
    slider.setValue(value, juce::sendNotificationSync);
}

void TarvikSliderAttachment::sliderValueChanged(juce::Slider*)
{
    // Changes made by the attachment itself, and changes made while the right mouse button is
    // held, are not passed to the parameter.
    if (showingValue || juce::ModifierKeys::currentModifiers.isRightButtonDown())
        return;
    // During a drag the change belongs to the drag's gesture; any other change (the mouse wheel,
    // a key) is a gesture of its own.
    if (dragging)
    {
        setValueFromUser(static_cast<float>(slider.getValue()));
        return;
    }
    // A change outside a drag gets a gesture of its own that opens and closes around the single
    // set.
    beginUserEdit();
    setValueFromUser(static_cast<float>(slider.getValue()));
    endUserEdit();
}

void TarvikSliderAttachment::sliderDragStarted(juce::Slider*)
{
    // The flag is set before the gesture opens, so every value change during the drag joins this
    // one gesture.
    dragging = true;
    beginUserEdit();
}

void TarvikSliderAttachment::sliderDragEnded(juce::Slider*)
{
    dragging = false;
    endUserEdit();
}

//==============================================================================
TarvikButtonAttachment::TarvikButtonAttachment(juce::AudioProcessorValueTreeState& stateToUse,
                                               const juce::String& parameterIDToUse,
                                               juce::Button& buttonToControl)
    : TarvikParameterAttachment(stateToUse, parameterIDToUse), button(buttonToControl)
{
    startListening();
    button.addListener(this);
}

TarvikButtonAttachment::~TarvikButtonAttachment()
{
    stopListening();
    button.removeListener(this);
}

void TarvikButtonAttachment::showValue(float value)
{
    // For example, 0.5 turns the button on and 0.49 turns it off.
    button.setToggleState(value >= 0.5f, juce::sendNotificationSync);
}

void TarvikButtonAttachment::buttonClicked(juce::Button*)
{
    if (showingValue)
        return;
    beginUserEdit();
    // The toggle state becomes 1 or 0 in the parameter's range. setValueFromUser then normalises
    // it.
    setValueFromUser(button.getToggleState() ? 1.0f : 0.0f);
    endUserEdit();
}

//==============================================================================
TarvikComboBoxAttachment::TarvikComboBoxAttachment(juce::AudioProcessorValueTreeState& stateToUse,
                                                   const juce::String& parameterIDToUse,
                                                   juce::ComboBox& comboBoxToControl)
    : TarvikParameterAttachment(stateToUse, parameterIDToUse), comboBox(comboBoxToControl)
{
    startListening();
    comboBox.addListener(this);
}

TarvikComboBoxAttachment::~TarvikComboBoxAttachment()
{
    stopListening();
    comboBox.removeListener(this);
}

void TarvikComboBoxAttachment::showValue(float value)
{
    // An empty combo box has nothing to select, so the value is not shown.
    const int numItems = comboBox.getNumItems();
    if (numItems <= 0)
        return;
    // The index is the value minus the range start. With start 1, a value of 3 gives index 2.
    // Values past either end are clamped to the first or last item.
    const int index = juce::jlimit(0, numItems - 1, juce::roundToInt(value - getRange().start));
    comboBox.setSelectedItemIndex(index, juce::sendNotificationSync);
}

void TarvikComboBoxAttachment::comboBoxChanged(juce::ComboBox*)
{
    // getRange needs a bound parameter, so unbound boxes stop here.
    if (showingValue || !isBound())
        return;
    const int index = comboBox.getSelectedItemIndex();
    // The index is -1 when nothing is selected, and that sends nothing.
    if (index < 0)
        return;
    // This is the inverse of showValue: with range start 1, index 2 gives 3.
    const float value = getRange().start + static_cast<float>(index);
    beginUserEdit();
    setValueFromUser(value);
    endUserEdit();
}
