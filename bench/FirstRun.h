#pragma once
// The first Run of a new process against the steady Runs after it. Each
// iteration starts the benchmark's own executable again with kChildFlag; the
// child prepares storage as start-up does behind the splash, starts the
// storage thread as start-up does once the window shows, waits the user's
// pause (the first Run comes after the window shows; 0: at once, racing the
// thread), times its first Run, then kSteadyRuns Runs on the cleared plot,
// and writes to a pipe the figures of the first and the medians of the
// others: wall time, the process's CPU time (the kernel's time for page
// faults included; steadier than the wall on a loaded machine) and minor
// page faults, with what start-up's preparation cost behind the splash, how
// long the storage thread took and the child's peak resident memory.
#include "engines/vertical/Vertical.h"
#include "plot/Plot.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace firstrun {

constexpr const char* kChildFlag = "--first-run-child";
constexpr int kSteadyRuns = 5;
// How long after the window shows the modelled user presses Run.
constexpr int kUserPauseMs = 500;

// A dial set up on the panel: draw() is one Run, clear() empties the plot.
struct Dial {
    virtual ~Dial() = default;
    virtual void draw() = 0;
    virtual void clear() = 0;
};
// Makes the dial the child arguments name.
using MakeDial = std::function<std::unique_ptr<Dial>(const std::vector<std::string>&)>;

struct RunFigures {
    double wallMs = 0, cpuMs = 0, faults = 0;
};
struct ProcessFigures {
    double prepareCpuMs = 0, prepareFaults = 0, threadMs = 0, peakMiB = 0;
};

inline double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

inline long minorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// argv: exe, kChildFlag, pause in ms, the dial's arguments.
inline int child(int argc, char** argv, const MakeDial& make) {
    using Clock = std::chrono::steady_clock;
    const int pauseMs = std::atoi(argv[2]);
    const std::vector<std::string> args(argv + 3, argv + argc);
    // Behind the splash.
    const long prepareF0 = minorFaults();
    const double prepareC0 = cpuMs();
    daZire::prepareStorage();
    PrepareVerticalStorage();
    const double prepareCpu = cpuMs() - prepareC0;
    const double prepareFaults = double(minorFaults() - prepareF0);
    std::unique_ptr<Dial> dial = make(args);
    // The window shows.
    const auto shown = Clock::now();
    daZire::prepareStorageInBackground([](const std::atomic<bool>& stop) { PrepareVerticalStorage(stop); });
    double threadMs = -1;
    auto noteThread = [&] {
        if (threadMs < 0 && daZire::storagePrepared())
            threadMs = std::chrono::duration<double, std::milli>(Clock::now() - shown).count();
    };
    for (auto until = shown + std::chrono::milliseconds(pauseMs); Clock::now() < until;) {
        noteThread();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    auto timedRun = [&] {
        RunFigures r;
        const long f0 = minorFaults();
        const double c0 = cpuMs();
        const auto t0 = Clock::now();
        dial->draw();
        const auto t1 = Clock::now();
        r.cpuMs = cpuMs() - c0;
        r.faults = double(minorFaults() - f0);
        r.wallMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
        return r;
    };
    const RunFigures first = timedRun();
    // The steady Runs come after the thread's work, as every Run but the first does.
    while (!daZire::storagePrepared()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    noteThread();
    std::vector<RunFigures> runs;
    for (int i = 0; i < kSteadyRuns; ++i) {
        dial->clear();
        runs.push_back(timedRun());
    }
    auto median = [&](double RunFigures::*f) {
        std::vector<double> v;
        for (const RunFigures& r : runs) v.push_back(r.*f);
        std::nth_element(v.begin(), v.begin() + kSteadyRuns / 2, v.end());
        return v[kSteadyRuns / 2];
    };
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("%.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g\n", first.wallMs, first.cpuMs,
                first.faults, median(&RunFigures::wallMs), median(&RunFigures::cpuMs), median(&RunFigures::faults),
                prepareCpu, prepareFaults, threadMs, double(u.ru_maxrss) / 1024);
    return 0;
}

// Starts the child and reads its figures; false if it did not report.
inline bool spawn(const std::vector<std::string>& childArgs, RunFigures& first, RunFigures& steady,
                  ProcessFigures& process) {
    int fd[2];
    if (pipe(fd) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fd[0]), close(fd[1]);
        return false;
    }
    if (pid == 0) {
        dup2(fd[1], STDOUT_FILENO);
        close(fd[0]), close(fd[1]);
        std::vector<char*> argv;
        static char name[] = "bench";
        argv.push_back(name);
        for (const std::string& a : childArgs) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    close(fd[1]);
    std::string out;
    char buf[256];
    for (ssize_t n; (n = read(fd[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    close(fd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           std::sscanf(out.c_str(), "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", &first.wallMs, &first.cpuMs,
                       &first.faults, &steady.wallMs, &steady.cpuMs, &steady.faults, &process.prepareCpuMs,
                       &process.prepareFaults, &process.threadMs, &process.peakMiB) == 10;
}

// The iteration's time is the first Run's wall time; the counters give the
// steady Run, the ratios (means over the iterations) and the process figures.
inline void measure(benchmark::State& state, std::vector<std::string> dialArgs, int pauseMs = kUserPauseMs) {
    std::vector<std::string> args{kChildFlag, std::to_string(pauseMs)};
    args.insert(args.end(), dialArgs.begin(), dialArgs.end());
    double ratio = 0, cpuRatio = 0;
    RunFigures sum, sumFirst;
    ProcessFigures sumProcess;
    for (auto _ : state) {
        RunFigures first, steady;
        ProcessFigures process;
        if (!spawn(args, first, steady, process)) {
            state.SkipWithError("the child process reported nothing");
            return;
        }
        state.SetIterationTime(first.wallMs / 1000);
        ratio += first.wallMs / steady.wallMs;
        cpuRatio += first.cpuMs / steady.cpuMs;
        sum.wallMs += steady.wallMs, sum.cpuMs += steady.cpuMs, sum.faults += steady.faults;
        sumFirst.faults += first.faults;
        sumProcess.prepareCpuMs += process.prepareCpuMs, sumProcess.prepareFaults += process.prepareFaults;
        sumProcess.threadMs += process.threadMs;
        sumProcess.peakMiB += process.peakMiB;
    }
    const double n = double(state.iterations());
    state.counters["first/steady"] = ratio / n;
    state.counters["first/steady_cpu"] = cpuRatio / n;
    state.counters["steady_ms"] = sum.wallMs / n;
    state.counters["steady_cpu_ms"] = sum.cpuMs / n;
    state.counters["faults_first"] = sumFirst.faults / n;
    state.counters["faults_steady"] = sum.faults / n;
    state.counters["prepare_cpu_ms"] = sumProcess.prepareCpuMs / n;
    state.counters["prepare_faults"] = sumProcess.prepareFaults / n;
    state.counters["thread_ms"] = sumProcess.threadMs / n;
    state.counters["peak_MiB"] = sumProcess.peakMiB / n;
}

// main of a benchmark with first-Run cases: the child runs without the benchmark library.
inline int main(int argc, char** argv, const MakeDial& make) {
    if (argc >= 3 && std::string_view(argv[1]) == kChildFlag) return child(argc, argv, make);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace firstrun
