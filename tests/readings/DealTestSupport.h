#pragma once
// Scripted random numbers for the deal tests.
#include "core/mdlRandom.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

// Random numbers from a script. Running out is a test failure unless a fallback is given.
class ScriptedRandom {
  public:
    explicit ScriptedRandom(bool failWhenEmpty = true) : failWhenEmpty_(failWhenEmpty) {
        SetRandomSourceForTests([this] {
            if (queue_.empty()) {
                if (failWhenEmpty_) ADD_FAILURE() << "random numbers ran out";
                return 0.5;
            }
            double v = queue_.front();
            queue_.pop_front();
            return v;
        });
    }
    ~ScriptedRandom() { SetRandomSourceForTests({}); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;
    void push(const std::vector<double>& values) {
        queue_.insert(queue_.end(), values.begin(), values.end());
    }
    std::size_t left() const { return queue_.size(); }
    void clear() { queue_.clear(); }

  private:
    bool failWhenEmpty_;
    std::deque<double> queue_;
};

// Draws that leave a strip of n cards in gathered order, every position upright.
inline std::vector<double> IdentityShuffle(int n) {
    std::vector<double> v;
    for (int j = 1; j <= n; ++j) {
        v.push_back((j - 1 + 0.5) / n);
        v.push_back(0.0);
    }
    return v;
}
