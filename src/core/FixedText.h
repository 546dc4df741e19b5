#pragma once
// Fixed-width record text and arrays with the index bounds the record layouts use.
#include <array>
#include <cassert>
#include <cstddef>
#include <string>
#include <string_view>

// Blanks only; NUL bytes of never-assigned fields count as blanks.
std::string Trim(std::string_view s);
// The same trim as a view into s, for comparing stored bytes where they lie.
std::string_view TrimView(std::string_view s);
std::string RTrim(std::string_view s);
bool IsBlankText(std::string_view s);

// Raw Windows-1252 bytes exactly as stored; zero bytes until assigned.
template <std::size_t N> struct FixedText {
    std::array<char, N> bytes{};

    static constexpr std::size_t Width = N;

    // Stores the text cut to N bytes and padded with blanks.
    void set(std::string_view cp1252) {
        std::size_t n = cp1252.size() < N ? cp1252.size() : N;
        for (std::size_t i = 0; i < N; ++i)
            bytes[i] = i < n ? cp1252[i] : ' ';
    }
    FixedText& operator=(std::string_view cp1252) {
        set(cp1252);
        return *this;
    }
    void clearBlank() { bytes.fill(' '); }
    std::string raw() const { return std::string(bytes.data(), N); }
    std::string trimmed() const { return Trim(std::string_view(bytes.data(), N)); }
    bool operator==(const FixedText&) const = default;
};

// An array indexed Lo..Hi, as the layouts number their elements.
template <class T, int Lo, int Hi> struct VbArray {
    static_assert(Hi >= Lo);
    std::array<T, Hi - Lo + 1> v{};

    constexpr T& operator[](int i) {
        assert(i >= Lo && i <= Hi);
        return v[static_cast<std::size_t>(i - Lo)];
    }
    constexpr const T& operator[](int i) const {
        assert(i >= Lo && i <= Hi);
        return v[static_cast<std::size_t>(i - Lo)];
    }
    void fill(const T& x) { v.fill(x); }
    bool operator==(const VbArray&) const = default;
};
