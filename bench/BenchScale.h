#pragma once
// The three sizes of program folder the benchmark measures.
#include <optional>
#include <string>

struct BenchScale {
    const char* name;
    int decks;
    int cardsPerDeck;
    int spreads;
    int readings;
    int diaryEntries;
};

inline std::optional<BenchScale> ScaleNamed(const std::string& name) {
    static const BenchScale kScales[] = {
        {"S", 5, 78, 20, 100, 100},
        {"M", 50, 100, 200, 2000, 2000},
        {"L", 200, 100, 1000, 10000, 10000},
    };
    for (const auto& s : kScales)
        if (name == s.name) return s;
    return std::nullopt;
}

// Locations of spread id: 10 to 32.
inline int BenchLocationCount(int spreadID) {
    return 10 + (spreadID * 7) % 23;
}
// Every fifth spread works with all decks; the others link three.
inline bool BenchLinksAllDecks(int spreadID) {
    return spreadID % 5 == 0;
}
inline int BenchLinkedDeck(int spreadID, int k, int decks) {
    return (spreadID * 3 + k) % decks + 1;
}
