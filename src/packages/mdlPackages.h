#pragma once
// The package container: entries laid back to back from offset 0, each an unsigned 16-bit
// little-endian name length, the name in Windows-1252, a signed 32-bit little-endian data length
// and the data. No header, count, checksum or trailer.
#include <cstdint>
#include <string>

struct PackageEntry {
    std::string FileName;
    int32_t FileLength = 0;
};

// State of the one operation under way.
extern std::string PackagePath;
extern std::string PackageFolder;
extern PackageEntry PackageEntryBuffer;

// Writes every file of folder into a new package at packagePath.
bool CreatePackageFile(const std::string& folder, const std::string& packagePath);
// Unpacks the package into the program's Temp folder (folder is kept, not used).
bool ExtractPackageFile(const std::string& packagePath, const std::string& folder);

// The writer and the reader behind them; false after a failure already reported.
bool PackFiles();
bool UnpackFiles();

// The part of a stored name after its last '\' or '/'.
std::string FinalNameComponent(const std::string& storedName);
