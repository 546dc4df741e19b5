#pragma once
// Packages built by hand from the entry layout, never through the writer under test.
#include <cstdint>
#include <string>

inline std::string PackageEntryBytes(const std::string& name, const std::string& data) {
    std::string b;
    auto n = static_cast<uint16_t>(name.size());
    b += static_cast<char>(n & 0xFF);
    b += static_cast<char>(n >> 8);
    b += name;
    auto len = static_cast<uint32_t>(data.size());
    for (int i = 0; i < 4; ++i)
        b += static_cast<char>((len >> (8 * i)) & 0xFF);
    return b + data;
}

// A head stating length, followed by whatever data is given.
inline std::string PackageHeadBytes(const std::string& name, int32_t length) {
    std::string b = PackageEntryBytes(name, "");
    auto len = static_cast<uint32_t>(length);
    for (int i = 0; i < 4; ++i)
        b[b.size() - 4 + static_cast<std::size_t>(i)] = static_cast<char>((len >> (8 * i)) & 0xFF);
    return b;
}
