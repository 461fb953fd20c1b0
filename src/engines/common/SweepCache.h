#pragma once
// Terms computed from the values of a sweep, kept for the next lines of a
// routine.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

// Stores of sweep terms taken from the system (a new store, or a store that
// grew), over all kinds of terms: a Run on prepared storage takes none. The
// spare stores are shared with the storage thread: they are read and changed
// only under spareLock, held for one take, give-back or exchange, never while
// a store is written.
struct SweepStorage {
    static inline std::atomic<size_t> storesAllocated = 0;
    static inline std::mutex spareLock;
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
        std::lock_guard lock(SweepStorage::spareLock);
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

    // The same on the storage thread, stopping early once `stop` is set: the
    // smallest spare too small is taken out and freed first (memory stays
    // at what the stores will hold), then a store with the room, written
    // once, is added. A routine that takes a spare meanwhile takes one that
    // is ready as it is, or a fresh one.
    static void prepareSpares(size_t stores, size_t values, const std::atomic<bool>& stop) {
        for (size_t i = 0; i < stores && !stop.load(std::memory_order_relaxed); ++i) {
            Store old;
            {
                std::lock_guard lock(SweepStorage::spareLock);
                std::vector<Store>& s = spares();
                if (size_t(std::count_if(s.begin(), s.end(), [&](const Store& x) { return x.capacity() >= values; })) >=
                    stores)
                    return;
                auto smallest = std::min_element(s.begin(), s.end(), [](const Store& a, const Store& b) {
                    return a.capacity() < b.capacity();
                });
                if (smallest != s.end() && smallest->capacity() < values) {
                    old = std::move(*smallest);
                    s.erase(smallest);
                }
            }
            old = Store();
            Store store;
            store.reserve(values);
            ++SweepStorage::storesAllocated;
            store.resize(values);
            store.clear();
            std::lock_guard lock(SweepStorage::spareLock);
            std::vector<Store>& s = spares();
            if (s.size() < kSpares) {
                s.push_back(std::move(store));
                continue;
            }
            // Routines gave stores back meanwhile: the roomy one replaces the smallest.
            auto smallest = std::min_element(s.begin(), s.end(), [](const Store& a, const Store& b) {
                return a.capacity() < b.capacity();
            });
            if (smallest->capacity() < values) std::swap(*smallest, store); // the old one is freed below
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
        Store store;
        {
            std::lock_guard lock(SweepStorage::spareLock);
            std::vector<Store>& s = spares();
            // The roomiest spare: a routine's first cache is its longest sweep's.
            auto roomiest = std::max_element(s.begin(), s.end(), [](const Store& a, const Store& b) {
                return a.capacity() < b.capacity();
            });
            if (roomiest != s.end()) {
                store = std::move(*roomiest);
                s.erase(roomiest);
                return store;
            }
        }
        store.reserve(kFirstSize);
        ++SweepStorage::storesAllocated;
        return store;
    }
    static void giveBack(Store&& store) {
        std::lock_guard lock(SweepStorage::spareLock);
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
