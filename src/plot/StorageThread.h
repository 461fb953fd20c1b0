#pragma once
// A thread that prepares storage while the program waits for the user, and
// nothing else: it writes fresh blocks and hands each to a pool under the
// pool's lock (RecordList). Stopping it sets a flag it reads between blocks
// and waits for it, so it never outlives the pools it fills.
#include <atomic>
#include <thread>
#include <utility>

class StorageThread {
  public:
    StorageThread() = default;
    StorageThread(const StorageThread&) = delete;
    StorageThread& operator=(const StorageThread&) = delete;
    ~StorageThread() { stop(); }

    // Starts work(stop) once; a second start while it runs or after does nothing.
    template <class F> void start(F&& work) {
        if (thread_.joinable() || stop_.load()) return;
        thread_ = std::thread([this, w = std::forward<F>(work)]() mutable {
            w(stop_);
            done_.store(true, std::memory_order_release);
        });
    }
    // Whether the work has ended (finished, or stopped early).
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
