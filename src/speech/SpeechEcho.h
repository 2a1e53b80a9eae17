#pragma once
// Speaking what the screen shows, for operators who cannot see it: the
// dialog echo (every message is also written to the speak box, and yes/no
// questions are asked as typed answers) and the right-click echo of a
// control (its caption and value are written to the speak box). Both act
// only while speech support (SpeechOn) is on.
#include "speech/SpeechState.h"

#include <QString>
#include <functional>

class QWidget;

namespace speech {

// Typed in place of the Yes and No buttons while speech support is on.
inline const QString kYesNoPrompt = QStringLiteral("Enter Y or N");

// Installs the echo of the dialog service: while SpeechOn is set, the text of
// every message box and the prompt of every input box is written to the
// speak box, and a message box with Yes and No buttons becomes an input box
// whose prompt ends in "Enter Y or N". An answer starting with Y is Yes, one
// starting with N is No; anything else is No, or Cancel where the question
// offers it. Called once at start-up.
void InstallDialogEcho();

// The right-click echo: while SpeechOn is set the control is disabled, its
// label and value are written to the speak box, events run for one second,
// then the control is enabled again and gets the focus back. False, and
// nothing done, while speech support is off.
bool EchoControl(QWidget* control, const QString& label, const QString& value);

// The value of a control as it is spoken: the text of a text box, list or
// label, the position of a slider or scroll bar, "checked", "unchecked" or
// "greyed" for a check box or option button; empty for anything else.
QString ControlValue(const QWidget* control);

// Makes a right click on the control run EchoControl with the label and the
// value (by default ControlValue of the control at the time of the click).
// While speech support is off the click and the context menu go on as usual.
void InstallEcho(QWidget* control, const QString& label, std::function<QString()> value = {});

} // namespace speech
