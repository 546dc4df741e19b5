#pragma once
// The one boundary between stored Windows-1252 text and QString.
#include "core/FixedText.h"

#include <QString>
#include <string>
#include <string_view>

// Stored bytes to display text; CR LF becomes '\n'.
QString ToQ(std::string_view cp1252);
template <std::size_t N> QString ToQ(const FixedText<N>& t) {
    return ToQ(std::string_view(t.bytes.data(), N));
}
// The field trimmed of blanks, for display.
template <std::size_t N> QString ToQTrim(const FixedText<N>& t) {
    return ToQ(t.trimmed());
}

// Display text to stored bytes; '\n' becomes CR LF, unrepresentable characters '?'.
std::string FromQ(const QString& s);
// The stored bytes trimmed of blanks, as typed text goes into a record.
std::string FromQTrim(const QString& s);

// Record text as a button's caption: an "&" in it is shown, never taken as a keyboard shortcut.
QString AsButtonText(const QString& text);

// A QString from UTF-8 message text, as MsgBox takes it.
QString FromUtf8(const std::string& s);

// Bytes a text takes in the code page (typing limits count these).
int Win1252Length(const QString& s);
