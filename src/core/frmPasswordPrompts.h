#pragma once
// The password prompts used before a protected design or entry is opened, and by the package
// creator to set the password its designs carry.
#include "core/FixedText.h"

#include <string>

class QLabel;
class QString;
class QLineEdit;
class QWidget;

// Shows the password prompt; true only when the user confirmed a password equal to the stored
// one (trailing blanks aside). A wrong one is reported, an empty entry or Cancel refuses
// silently. storedPassword is the record field's bytes.
bool AskPassword(const std::string& storedPassword);
inline bool AskPassword(const FixedText<25>& storedPassword) {
    return AskPassword(storedPassword.raw());
}

// Shows the set-password prompt; the new password when the user set one, else currentPassword.
std::string AskNewPassword(const std::string& currentPassword);

// Controls both prompts share, placed in twips: a yellow label and a box that shows "*" for
// each of at most 25 characters, in white.
QLabel* NewPromptLabel(QWidget* parent, const QString& text, int left, int top, int width, int height);
QLineEdit* NewPasswordBox(QWidget* parent, int left, int top, int width, int height);
