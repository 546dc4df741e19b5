#pragma once
// The comparison behind the password prompt. Passwords are stored in clear text, blank-padded,
// because the record formats and packages carry them so; they are never shown or logged.
#include <string_view>

enum class PasswordCheck { Empty, Match, Mismatch };

// entered and stored are Windows-1252 bytes. Trailing blanks do not count; letter case and
// leading blanks do. An entry of blanks only is Empty.
PasswordCheck CheckPassword(std::string_view entered, std::string_view stored);
