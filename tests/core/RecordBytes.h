#pragma once
// Hand-built record bytes for the layout fixtures: every field is put at its offset by hand,
// never through the codec under test.
#include "support/TestSupport.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

struct RecordBytes {
    std::string b;
    explicit RecordBytes(std::size_t length, char fill = '\0') : b(length, fill) {}

    RecordBytes& i16(std::size_t at, int v) {
        auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
        b.at(at) = static_cast<char>(u & 0xFF);
        b.at(at + 1) = static_cast<char>(u >> 8);
        return *this;
    }
    RecordBytes& boolean(std::size_t at, bool v) { return i16(at, v ? -1 : 0); }
    RecordBytes& date(std::size_t at, double v) {
        auto u = std::bit_cast<uint64_t>(v);
        for (int i = 0; i < 8; ++i)
            b.at(at + static_cast<std::size_t>(i)) = static_cast<char>(u >> (8 * i));
        return *this;
    }
    // Blank-padded text of the field's width.
    RecordBytes& text(std::size_t at, std::size_t width, std::string_view s) {
        for (std::size_t i = 0; i < width; ++i)
            b.at(at + i) = i < s.size() ? s[i] : ' ';
        return *this;
    }
    RecordBytes& blank(std::size_t at, std::size_t width) { return text(at, width, ""); }
    // The same 16-bit value in count consecutive slots.
    RecordBytes& i16s(std::size_t at, int count, int v) {
        for (int i = 0; i < count; ++i)
            i16(at + 2 * static_cast<std::size_t>(i), v);
        return *this;
    }
    RecordBytes& booleans(std::size_t at, int count, bool v) { return i16s(at, count, v ? -1 : 0); }
};

// Every regular file under a folder, by its path relative to it, with its bytes.
inline std::map<std::string, std::string> SnapshotFiles(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            files[std::filesystem::relative(e.path(), folder).generic_string()] = ReadFileBytes(e.path());
    return files;
}
