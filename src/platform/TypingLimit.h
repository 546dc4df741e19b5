#pragma once
// Typing limits counted in stored bytes (Windows-1252, a line break stored as two). They restrict
// what the user types only: text set by code may be longer, and may still be shortened.
#include <QString>

class QLineEdit;
class QPlainTextEdit;

// The box's text exactly as typed: plain-text export would turn no-break spaces into blanks.
QString BoxText(const QPlainTextEdit* box);
// Refuses an edit that would take the box past maxBytes (or past its longer text set by code).
void LimitTyping(QLineEdit* box, int maxBytes);
// Typing or pasting past maxBytes keeps only the part of the new text that fits.
void LimitTyping(QPlainTextEdit* box, int maxBytes);
// The cut itself, for a box whose change handler does more: after `added` characters came in at
// `position`, removes as much of them as takes the text back to maxBytes. True when it cut.
bool CutTypingToFit(QPlainTextEdit* box, int position, int added, int maxBytes);
