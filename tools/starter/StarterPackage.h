#pragma once
// The starter package, packed by the program's own packing code.
#include <string>

// The designs go into workFolder as a program folder of their own, are staged through its Temp/
// as the create window stages them, and are written as the package at packagePath. False when a
// step failed (already reported).
bool WriteStarterPackage(const std::string& workFolder, const std::string& packagePath);
