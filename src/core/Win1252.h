#pragma once
// Stored text is Windows-1252; the rest of the program speaks UTF-8.
#include <string>
#include <string_view>

std::string Win1252ToUtf8(std::string_view bytes);
// A character the code page cannot hold becomes '?'.
std::string Utf8ToWin1252(std::string_view utf8);
