// The storage thread and the pools it fills (display-list blocks, stores of
// sweep terms) while the program's own thread draws. Built a second time under ThreadSanitizer (tests/plot
// CMakeLists), which fails the test on any data race between the two.
#include "engines/common/SweepCache.h"
#include "plot/RecordList.h"
#include "plot/StorageThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <new>
#include <system_error>
#include <thread>

namespace {

// Record types of their own: each has its own pool, untouched by other tests.
template <int Tag> struct Rec {
    double x;
    int64_t n;
};

// A drawing that starts while the thread fills the pool takes the blocks that
// are ready and fresh ones beyond them: every record reads back as written,
// and every block taken from the system is in the list or in the pool, once.
TEST(RecordStorage, ADrawingRacingTheStorageThreadTakesWhatIsReadyAndLosesNothing) {
    using R = Rec<1>;
    using List = RecordList<R>;
    constexpr size_t kThreadBlocks = 96, kListBlocks = 64;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const size_t before = RecordStorage::blocksAllocated;
        const size_t spareBefore = List::spareBlocks();
        const size_t target = spareBefore + kThreadBlocks;
        {
            List list;
            StorageThread thread;
            thread.start([&](const std::atomic<bool>& stop) { List::prepareSpare(target * List::kPerBlock, stop); });
            const size_t n = kListBlocks * List::kPerBlock;
            for (size_t i = 0; i < n; ++i) list.push_back({double(i) * 0.5, int64_t(i)});
            thread.wait();
            EXPECT_TRUE(thread.done());
            ASSERT_EQ(list.size(), n);
            for (size_t i = 0; i < n; ++i)
                if (list[i].n != int64_t(i) || list[i].x != double(i) * 0.5) FAIL() << "record " << i;
            const size_t taken = RecordStorage::blocksAllocated - before;
            // The thread added what the target asked beyond the spares it found, the list the rest.
            EXPECT_EQ(List::spareBlocks() + kListBlocks, spareBefore + taken);
            EXPECT_GE(taken, target - spareBefore);
        }
        // The list's blocks went back to the pool: the next round starts on them.
        EXPECT_GE(List::spareBlocks(), spareBefore + kListBlocks);
    }
}

// Stopping ends the thread after the block in hand: the pool grows no further
// once stop returns, and a stopped thread does not start again.
TEST(RecordStorage, StoppingTheStorageThreadEndsItAtOnce) {
    using List = RecordList<Rec<2>>;
    StorageThread thread;
    thread.start([](const std::atomic<bool>& stop) { List::prepareSpare(size_t(1) << 30, stop); });
    thread.stop();
    EXPECT_TRUE(thread.done());
    const size_t spare = List::spareBlocks();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(List::spareBlocks(), spare);
    thread.start([](const std::atomic<bool>& stop) { List::prepareSpare(size_t(1) << 30, stop); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(List::spareBlocks(), spare);
}

// Without a thread, preparing fills the pool to the target and no further.
TEST(RecordStorage, PreparingFillsThePoolToItsTarget) {
    using List = RecordList<Rec<3>>;
    List::prepareSpare(10 * List::kPerBlock - 1);
    EXPECT_EQ(List::spareBlocks(), 10u);
    const size_t before = RecordStorage::blocksAllocated;
    List::prepareSpare(4 * List::kPerBlock);
    EXPECT_EQ(List::spareBlocks(), 10u);
    EXPECT_EQ(RecordStorage::blocksAllocated, before);
}

// A record whose construction runs out of memory once armed: the storage
// thread fails inside its own preparation, as it does when the system has no
// more memory to give.
struct Scarce {
    static inline std::atomic<int> allowed{-1}; // constructions left; -1: no limit
    Scarce() {
        if (allowed.load() == 0) throw std::bad_alloc();
        if (allowed.load() > 0) --allowed;
    }
    double x = 0;
};

// The storage only speeds up a first Run: when its thread runs out of memory
// the work ends there, the program goes on, the blocks made before the
// failure stay in the pool, and a drawing takes fresh blocks as it needs.
TEST(RecordStorage, AStorageThreadOutOfMemoryEndsItsWorkAndNotTheProgram) {
    using List = RecordList<Scarce>;
    // Two blocks written, the third fails as it is made.
    Scarce::allowed = int(2 * List::kPerBlock + 5);
    StorageThread thread;
    thread.start([](const std::atomic<bool>& stop) { List::prepareSpare(8 * List::kPerBlock, stop); });
    thread.wait();
    EXPECT_TRUE(thread.done());
    EXPECT_EQ(List::spareBlocks(), 2u);
    Scarce::allowed = -1;
    {
        List list;
        for (size_t i = 0; i < 3 * List::kPerBlock; ++i) list.push_back(Scarce{});
        EXPECT_EQ(list.size(), 3 * List::kPerBlock);
        EXPECT_EQ(List::spareBlocks(), 0u);
    }
    EXPECT_EQ(List::spareBlocks(), 3u);

    // Any other failure of the work ends it the same way.
    StorageThread failing;
    failing.start([](const std::atomic<bool>&) { throw std::bad_alloc(); });
    failing.wait();
    EXPECT_TRUE(failing.done());
}

// A thread the system cannot start (no room for its stack) counts as work
// that has ended: nothing waits for it, and it is not tried again.
TEST(RecordStorage, AStorageThreadThatCannotStartCountsAsEnded) {
    using List = RecordList<Rec<4>>;
    const auto kept = StorageThread::launcher;
    StorageThread::launcher = [](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    StorageThread thread;
    thread.start([](const std::atomic<bool>& stop) { List::prepareSpare(4 * List::kPerBlock, stop); });
    StorageThread::launcher = kept;
    EXPECT_TRUE(thread.done());
    thread.start([](const std::atomic<bool>& stop) { List::prepareSpare(4 * List::kPerBlock, stop); });
    thread.wait();
    EXPECT_EQ(List::spareBlocks(), 0u);
    thread.stop();
}

// Routines of sweeps running while the thread exchanges the spare stores for
// roomier ones: each routine reads back the terms it computed, and the
// roomiest spare goes to the next routine's first cache.
TEST(SweepStorage, RoutinesRacingTheStorageThreadReadTheirOwnTerms) {
    struct Terms {
        double twice = 0;
    };
    using Cache = engine::SweepCache<Terms>;
    Cache::prepareSpares(2, 64);
    StorageThread thread;
    thread.start([](const std::atomic<bool>& stop) { Cache::prepareSpares(2, 20000, stop); });
    for (int routine = 0; routine < 40; ++routine) {
        Cache a, b;
        for (int pass = 0; pass < 3; ++pass)
            for (int i = 0; i < 3000; ++i) {
                const double v = i * 0.25 + routine;
                auto twice = [](double x, Terms& t) { t.twice = 2 * x; };
                if (a.at(v, twice).twice != 2 * v || b.at(-v, twice).twice != -2 * v) FAIL() << routine << " " << v;
            }
    }
    thread.wait();
    // Both prepared stores are spares now: a routine's caches take them.
    const size_t before = engine::SweepStorage::storesAllocated;
    {
        Cache a, b;
        for (int i = 0; i < 20000; ++i) a.at(i, [](double x, Terms& t) { t.twice = 2 * x; });
        for (int i = 0; i < 20000; ++i) b.at(-i, [](double x, Terms& t) { t.twice = 2 * x; });
    }
    EXPECT_EQ(engine::SweepStorage::storesAllocated, before);
}

} // namespace
