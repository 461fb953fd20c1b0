#pragma once
// A thread that prepares storage while the program waits for the user, and
// nothing else: it writes fresh blocks and hands each to a pool under the
// pool's lock (RecordList). Stopping it sets a flag it reads between blocks
// and waits for it, so it never outlives the pools it fills.
//
// The storage only speeds up a first Run: when the thread cannot start, or
// its work runs out of memory, the work just ends there (what it prepared
// stays in the pools) and Runs take fresh memory as they need it. Nothing
// here may end the program.
#include <atomic>
#include <exception>
#include <functional>
#include <thread>
#include <utility>

class StorageThread {
  public:
    StorageThread() = default;
    StorageThread(const StorageThread&) = delete;
    StorageThread& operator=(const StorageThread&) = delete;
    ~StorageThread() { stop(); }

    // How a thread is started; a test puts in one that fails as the system
    // does when it has no room for another thread.
    using Launcher = std::thread (*)(std::function<void()> body);
    static std::thread launchThread(std::function<void()> body) { return std::thread(std::move(body)); }
    static inline Launcher launcher = launchThread;

    // Starts work(stop) once; a second start while it runs or after does
    // nothing. A thread that cannot start counts as work that has ended.
    template <class F> void start(F&& work) {
        if (thread_.joinable() || stop_.load() || done_.load()) return;
        try {
            thread_ = launcher([this, w = std::forward<F>(work)]() mutable {
                try {
                    w(stop_);
                } catch (...) {
                    // Out of memory (or any other failure) while preparing:
                    // the pools keep what was ready.
                }
                done_.store(true, std::memory_order_release);
            });
        } catch (...) {
            done_.store(true, std::memory_order_release);
        }
    }
    // Whether the work has ended (finished, stopped early, failed, or never started).
    bool done() const { return done_.load(std::memory_order_acquire); }
    // Asks the work to end after the block in hand and waits for it.
    void stop() {
        stop_.store(true);
        if (thread_.joinable()) thread_.join();
    }
    // Waits for the work to end by itself.
    void wait() {
        if (thread_.joinable()) thread_.join();
    }

  private:
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    std::thread thread_;
};
