#pragma once
// Terms computed from the values of a sweep, kept for the next lines of a
// routine.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// Terms computed from the values of a sweep. A routine's lines repeat one
// sweep (every hour line the same declinations, every curve the same hour
// angles), so the terms of its first pass serve the next ones; a value out of
// that order is computed afresh. The terms are those the computation gives
// for the same value, bit for bit (0 and -0 are different values here: their
// sines differ in sign).
template <class T> class SweepCache {
  public:
    // compute(v, T&) fills the terms of v; it may fail, and then nothing is kept.
    template <class F> const T& at(double v, F&& compute) {
        if (cursor_ < seen_.size() && same(seen_[cursor_].first, v)) return seen_[cursor_++].second;
        if (!seen_.empty() && same(seen_.front().first, v)) {
            cursor_ = 1;
            return seen_.front().second;
        }
        fresh_ = T{};
        compute(v, fresh_);
        if (cursor_ == seen_.size() && seen_.size() < kMaxSeen) {
            if (seen_.empty()) seen_.reserve(4096);
            seen_.emplace_back(v, fresh_);
            cursor_ = seen_.size();
        }
        return fresh_;
    }

  private:
    static bool same(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }
    static constexpr size_t kMaxSeen = 100000;
    std::vector<std::pair<double, T>> seen_;
    size_t cursor_ = 0;
    T fresh_{};
};

} // namespace engine
