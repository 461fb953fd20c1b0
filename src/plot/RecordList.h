#pragma once
// Storage of the display list: records in fixed blocks of about 48 KiB that
// never move. Growing never copies what is there, and clear() keeps the
// blocks, so a drawing made again on a cleared plot touches no new memory.
// Reads as a vector does (size, [], at, front, back, iteration).
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <vector>

// Blocks of records taken from the system, over all kinds of records (those
// start-up puts in the pool included): a drawing on prepared storage takes none.
// The pools of spare blocks are the one thing the storage thread shares with
// the program's thread: each pool is read and changed only under poolLock,
// held for one push or pop, never while a block is written.
struct RecordStorage {
    static inline std::atomic<size_t> blocksAllocated = 0;
    static inline std::mutex poolLock;
};

template <class T> class RecordList {
    // The largest power of two of records that fits 64 KiB.
    static constexpr size_t perBlockFor() {
        size_t n = 1;
        while (n * 2 * sizeof(T) <= 65536) n *= 2;
        return n;
    }

  public:
    static constexpr size_t kPerBlock = perBlockFor();
    static constexpr size_t kShift = std::countr_zero(kPerBlock);

    class const_iterator {
      public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;
        const_iterator() = default;
        const_iterator(const RecordList* l, size_t i) : list_(l), i_(i) {}
        reference operator*() const { return (*list_)[i_]; }
        pointer operator->() const { return &(*list_)[i_]; }
        reference operator[](difference_type n) const { return (*list_)[size_t(difference_type(i_) + n)]; }
        const_iterator& operator++() { return ++i_, *this; }
        const_iterator operator++(int) { return {list_, i_++}; }
        const_iterator& operator--() { return --i_, *this; }
        const_iterator operator--(int) { return {list_, i_--}; }
        const_iterator& operator+=(difference_type n) { return i_ = size_t(difference_type(i_) + n), *this; }
        const_iterator& operator-=(difference_type n) { return i_ = size_t(difference_type(i_) - n), *this; }
        friend const_iterator operator+(const_iterator a, difference_type n) { return a += n; }
        friend const_iterator operator+(difference_type n, const_iterator a) { return a += n; }
        friend const_iterator operator-(const_iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return difference_type(a.i_) - difference_type(b.i_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.i_ == b.i_; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.i_ <=> b.i_; }

      private:
        const RecordList* list_ = nullptr;
        size_t i_ = 0;
    };
    using iterator = const_iterator;
    using value_type = T;
    using size_type = size_t;

    RecordList() = default;
    RecordList(const RecordList& o) {
        for (const T& r : o) push_back(r);
    }
    RecordList& operator=(const RecordList& o) {
        if (this != &o) {
            clear();
            for (const T& r : o) push_back(r);
        }
        return *this;
    }
    RecordList(RecordList&&) noexcept = default;
    RecordList& operator=(RecordList&&) noexcept = default;
    // The blocks go back to a pool the next plot draws into, so a fresh plot
    // (File > New) does not pay again for memory the last one touched.
    // A pool that cannot grow for lack of memory lets the rest go.
    ~RecordList() {
        std::lock_guard lock(RecordStorage::poolLock);
        auto& spare = pool();
        try {
            for (auto& b : blocks_)
                if (spare.size() < kPoolBlocks) spare.push_back(std::move(b));
        } catch (const std::bad_alloc&) {
        }
    }

    // A copy as a plain vector, for code that keeps records apart.
    operator std::vector<T>() const { return std::vector<T>(begin(), end()); }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T& operator[](size_t i) const { return blocks_[i >> kShift][i & (kPerBlock - 1)]; }
    T& operator[](size_t i) { return blocks_[i >> kShift][i & (kPerBlock - 1)]; }
    const T& at(size_t i) const {
        if (i >= size_) throw std::out_of_range("record index");
        return (*this)[i];
    }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[size_ - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

    void push_back(const T& r) {
        const size_t b = size_ >> kShift;
        if (b == blocks_.size()) addBlock();
        blocks_[b][size_ & (kPerBlock - 1)] = r;
        ++size_;
    }
    // Fills the pool up to blocks for `records` records (within its cap),
    // each written once, so that a drawing of that size takes blocks whose
    // pages are already in memory. Start-up calls it while the splash shows.
    static void prepareSpare(size_t records) {
        std::atomic<bool> never{false};
        prepareSpare(records, never);
    }
    // The same, stopping early once `stop` is set; the storage thread calls it.
    // Each block is written before it enters the pool: a list that needs a
    // block meanwhile takes one that is ready, or a fresh one when none is,
    // and never waits for the next.
    static void prepareSpare(size_t records, const std::atomic<bool>& stop) {
        size_t want = (records + kPerBlock - 1) / kPerBlock;
        if (want > kPoolBlocks) want = kPoolBlocks;
        size_t more = 0;
        {
            std::lock_guard lock(RecordStorage::poolLock);
            auto& spare = pool();
            if (spare.size() >= want) return;
            more = want - spare.size();
            spare.reserve(want);
        }
        for (; more > 0 && !stop.load(std::memory_order_relaxed); --more) {
            auto block = std::make_unique<T[]>(kPerBlock);
            ++RecordStorage::blocksAllocated;
            std::lock_guard lock(RecordStorage::poolLock);
            auto& spare = pool();
            if (spare.size() >= kPoolBlocks) return;
            spare.push_back(std::move(block));
        }
    }
    // Spare blocks in the pool now.
    static size_t spareBlocks() {
        std::lock_guard lock(RecordStorage::poolLock);
        return pool().size();
    }
    // Empties the list and keeps its blocks for the next drawing.
    void clear() { size_ = 0; }
    // Drops the records from n on (a refused action's), keeping the blocks.
    void truncate(size_t n) {
        if (n < size_) size_ = n;
    }
    // Heap bytes the list holds (blocks and the block table).
    size_t heapBytes() const {
        return blocks_.size() * kPerBlock * sizeof(T) + blocks_.capacity() * sizeof(std::unique_ptr<T[]>);
    }
    // Calls f(const T*, count) for each stored stretch, in order.
    template <class F> void forEachSpan(F&& f) const {
        for (size_t b = 0, left = size_; left > 0; ++b) {
            const size_t n = left < kPerBlock ? left : kPerBlock;
            f(blocks_[b].get(), n);
            left -= n;
        }
    }

  private:
    // The next block: a spare one when the pool has it, else one from the system.
    void addBlock() {
        {
            std::lock_guard lock(RecordStorage::poolLock);
            auto& spare = pool();
            if (!spare.empty()) {
                blocks_.push_back(std::move(spare.back()));
                spare.pop_back();
                return;
            }
        }
        blocks_.push_back(std::make_unique_for_overwrite<T[]>(kPerBlock));
        ++RecordStorage::blocksAllocated;
    }
    // At most this many spare blocks (about 256 MiB) are kept for reuse.
    static constexpr size_t kPoolBlocks = (size_t(256) << 20) / (kPerBlock * sizeof(T));
    static std::vector<std::unique_ptr<T[]>>& pool() {
        static std::vector<std::unique_ptr<T[]>> spare;
        return spare;
    }
    std::vector<std::unique_ptr<T[]>> blocks_;
    size_t size_ = 0;
};

// The order in which primitives of each kind were drawn, as runs of one kind.
struct KindRun {
    char kind;
    uint32_t count;
};
