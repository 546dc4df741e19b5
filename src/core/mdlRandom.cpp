/*
 * Draws come from the replaceable source when one is set, otherwise from a single clock-seeded
 * engine created on first use.
 */
#include "core/mdlRandom.h"

#include <chrono>
#include <random>

namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 e(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return e;
}
std::function<double()> g_source;
} // namespace

double Rnd() {
    if (g_source) return g_source();
    return std::uniform_real_distribution<double>(0.0, 1.0)(Engine());
}

void Randomize() {
    // Reseeding the engine would not affect an installed source.
    if (g_source) return;
    Engine().seed(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

int RandomFrom1To(int n) {
    // For n = 6, a draw of 0.5 gives 4, and 1.0 gives 7, cut to 6 below.
    int r = static_cast<int>(n * Rnd()) + 1;
    return r > n ? n : r; // guards a source that returns 1.0
}

void SetRandomSourceForTests(std::function<double()> source) {
    g_source = std::move(source);
}
