#pragma once
// Terms computed from the values of a sweep, kept for the next lines of a
// routine.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// Stores of sweep terms taken from the system (a new store, or a store that
// grew), over all kinds of terms: a Run on prepared storage takes none.
struct SweepStorage {
    static inline size_t storesAllocated = 0;
};

// Terms computed from the values of a sweep. A routine's lines repeat one
// sweep (every hour line the same declinations, every curve the same hour
// angles), so the terms of its first pass serve the next ones; a value out of
// that order is computed afresh. The terms are those the computation gives
// for the same value, bit for bit (0 and -0 are different values here: their
// sines differ in sign).
//
// The storage outlives the cache: a cache takes a spare store at its first
// value and gives it back, emptied but with the room it grew to, at the end of
// its routine. The next routine and the next Run reuse it, so a Run neither
// allocates nor touches fresh memory for its sweeps (a store freed each time
// is handed back to the system and faulted in again by the next routine).
template <class T> class SweepCache {
  public:
    SweepCache() = default;
    SweepCache(const SweepCache&) = delete;
    SweepCache& operator=(const SweepCache&) = delete;
    ~SweepCache() { giveBack(std::move(seen_)); }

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
            if (seen_.capacity() == 0) seen_ = takeSpare();
            if (seen_.size() == seen_.capacity()) ++SweepStorage::storesAllocated;
            seen_.emplace_back(v, fresh_);
            cursor_ = seen_.size();
        }
        return fresh_;
    }

    // Puts at least `stores` spare stores (at most kSpares) in memory, each
    // with room for `values` values and written once, so that the first
    // routines of the first Run take stores whose pages are already there.
    // Start-up calls it.
    static void prepareSpares(size_t stores, size_t values) {
        std::vector<Store>& s = spares();
        auto prepare = [values](Store& store) {
            store.clear();
            store.reserve(values);
            ++SweepStorage::storesAllocated;
            store.resize(values);
            store.clear();
        };
        for (Store& store : s)
            if (store.capacity() < values) prepare(store);
        while (s.size() < stores && s.size() < kSpares) {
            Store store;
            prepare(store);
            s.push_back(std::move(store));
        }
    }

  private:
    using Store = std::vector<std::pair<double, T>>;
    // Values a new store has room for; a longer sweep grows it.
    static constexpr size_t kFirstSize = 4096;
    static bool same(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }
    static constexpr size_t kMaxSeen = 100000;
    // Spare stores kept per kind of terms: a routine holds a few caches at once.
    static constexpr size_t kSpares = 4;
    // A store grown past this (only by an extreme resolution) is freed.
    static constexpr size_t kKeepBytes = size_t(2) << 20;

    static std::vector<Store>& spares() {
        static std::vector<Store> stores;
        return stores;
    }
    static Store takeSpare() {
        std::vector<Store>& s = spares();
        Store store;
        if (s.empty()) {
            store.reserve(kFirstSize);
            ++SweepStorage::storesAllocated;
        } else {
            store = std::move(s.back());
            s.pop_back();
        }
        return store;
    }
    static void giveBack(Store&& store) {
        std::vector<Store>& s = spares();
        if (store.capacity() == 0 || store.capacity() * sizeof(typename Store::value_type) > kKeepBytes ||
            s.size() >= kSpares)
            return;
        store.clear();
        s.push_back(std::move(store));
    }

    Store seen_;
    size_t cursor_ = 0;
    T fresh_{};
};

} // namespace engine
