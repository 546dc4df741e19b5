#pragma once
// The help viewer: the desktop's default application for the help file's type, given the file's
// path as one argument (never through a shell).
#include <QString>
#include <functional>

// False when the desktop could not open the file.
bool OpenHelpFile(const QString& path);
// Tests replace the opener; an empty function restores the desktop's.
void SetHelpOpenerForTests(std::function<bool(const QString&)> opener);
