#pragma once
// Typing limits in stored bytes (a line break takes two). Text set by code is never cut; a
// longer text stays and may only be shortened.
class QLineEdit;
class QPlainTextEdit;
class QString;

void LimitTyping(QLineEdit* box, int bytes);
void LimitTyping(QPlainTextEdit* box, int bytes);
// Text set by code: it may be longer than what can be typed.
void FillText(QPlainTextEdit* box, const QString& text);
