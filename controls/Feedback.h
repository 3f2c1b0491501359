#pragma once
// The two ways the controls tell the user something went wrong: the warning
// beep for refused or out-of-range input, and the message box of the grids.
// Both pass through one function each so that tests can observe them.
#include <QString>
#include <functional>

namespace kv {

/// Sounds the warning beep (or calls the installed observer instead).
void WarningBeep();

/// Replaces the beep by `observer` (tests count beeps); an empty function restores the beep.
void SetWarningBeepObserver(std::function<void()> observer);

/// Shows a control's failure text: an error box when `errorBox`, otherwise a plain message.
void ShowControlMessage(const QString& text, bool errorBox);

/// Replaces the message box by `observer` (tests record texts); empty restores the box.
void SetControlMessageObserver(std::function<void(const QString& text, bool errorBox)> observer);

} // namespace kv
