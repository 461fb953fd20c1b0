// The vertical dial: a Run of the default dial with every family of hour
// lines, curves and numerals ticked, at the default and at a ten times finer
// resolution with twelfth-hour lines (on a plot cleared between Runs, and on a
// fresh plot each time); the first Run of a new process against the steady
// Runs after it; and the engine's cost per shadow point against the same grid
// computed by plain vector projection.
#include "app/InputPanel.h"
#include "common/DialState.h"
#include "common/Numbers.h"
#include "engines/vertical/Vertical.h"
#include "engines/vertical/VerticalInternal.h"
#include "forms/Controls.h"
#include "plot/Plot.h"

#include "BenchPanel.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Program : BenchPanel {
    Program(const char* definition, const char* hour) {
        for (const char* box : {"chkOreAstronomiche", "ckRomani", "ckArabi", "Ck_DayLightCurves",
                                "ck_Italiche", "ck_babiloniche", "ckTemp", "ck_Equinoziale", "ck_Sustilare"})
            form.chk(box).setValue(1);
        form.txt("txt_Definition").setText(definition);
        form.txt("TxtHour").setText(hour);
        DialState& d = dial();
        d.gHemisphere = 1;
        d.gEastSign = Val(form.txt("txtLON").Text()) < 0 ? 1 : -1;
    }
};

void runDial(benchmark::State& state, const char* definition, const char* hour, bool fresh) {
    Program p(definition, hour);
    size_t lines = 0;
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            p.freshPlot();
            state.ResumeTiming();
        } else {
            p.zire->Clear();
        }
        DrawVerticalDial();
        lines = p.zire->LineRecords().size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
}

void BM_VerticalDefaultDial(benchmark::State& state) {
    runDial(state, "5", "2", false);
}
void BM_VerticalDenseSteady(benchmark::State& state) {
    runDial(state, "0.5", "12", false);
}
void BM_VerticalDenseFreshPlot(benchmark::State& state) {
    runDial(state, "0.5", "12", true);
}

// The first Run of a new process. Each iteration starts this program again
// (its own executable with kChildFlag); the child sets up the panel and plot
// as start-up does, times its first Run, then kSteadyRuns Runs on the cleared
// plot, and writes the figures of the first and the medians of the others to
// a pipe: wall time, the process's CPU time (the kernel's time for its page
// faults included; steadier than the wall on a loaded machine) and minor page
// faults. The iteration's time is the first Run's wall time; the counters give
// the steady Run and the ratios, and what start-up's storage preparation cost
// (CPU, page faults) and the child's peak resident memory.
constexpr const char* kChildFlag = "--first-run-child";
constexpr int kSteadyRuns = 5;

struct RunFigures {
    double wallMs = 0, cpuMs = 0, faults = 0;
};

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

long minorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

int firstRunChild(const char* definition, const char* hour) {
    // As start-up does while the splash shows.
    const long prepareF0 = minorFaults();
    const double prepareC0 = cpuMs();
    daZire::prepareStorage();
    PrepareVerticalStorage();
    const double prepareCpu = cpuMs() - prepareC0;
    const double prepareFaults = double(minorFaults() - prepareF0);
    Program p(definition, hour);
    using Clock = std::chrono::steady_clock;
    auto timedRun = [&] {
        RunFigures r;
        const long f0 = minorFaults();
        const double c0 = cpuMs();
        const auto t0 = Clock::now();
        DrawVerticalDial();
        const auto t1 = Clock::now();
        r.cpuMs = cpuMs() - c0;
        r.faults = double(minorFaults() - f0);
        r.wallMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
        return r;
    };
    const RunFigures first = timedRun();
    std::vector<RunFigures> runs;
    for (int i = 0; i < kSteadyRuns; ++i) {
        p.zire->Clear();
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
    std::printf("%.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g\n", first.wallMs, first.cpuMs, first.faults,
                median(&RunFigures::wallMs), median(&RunFigures::cpuMs), median(&RunFigures::faults), prepareCpu,
                prepareFaults, double(u.ru_maxrss) / 1024);
    return 0;
}

// Starts the child and reads the figures of its first and steady Runs; false
// if it did not report.
// What start-up's storage preparation cost the child, and its peak resident memory.
struct ProcessFigures {
    double prepareCpuMs = 0, prepareFaults = 0, peakMiB = 0;
};

bool spawnChild(const char* definition, const char* hour, RunFigures& first, RunFigures& steady,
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
        const char* argv[] = {"vertical_bench", kChildFlag, definition, hour, nullptr};
        execv("/proc/self/exe", const_cast<char* const*>(argv));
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
           std::sscanf(out.c_str(), "%lf %lf %lf %lf %lf %lf %lf %lf %lf", &first.wallMs, &first.cpuMs, &first.faults,
                       &steady.wallMs, &steady.cpuMs, &steady.faults, &process.prepareCpuMs, &process.prepareFaults,
                       &process.peakMiB) == 9;
}

void firstRunOfNewProcess(benchmark::State& state, const char* definition, const char* hour) {
    double ratio = 0, cpuRatio = 0;
    RunFigures sum, sumFirst;
    ProcessFigures sumProcess;
    for (auto _ : state) {
        RunFigures first, steady;
        ProcessFigures process;
        if (!spawnChild(definition, hour, first, steady, process)) {
            state.SkipWithError("the child process reported nothing");
            return;
        }
        state.SetIterationTime(first.wallMs / 1000);
        ratio += first.wallMs / steady.wallMs;
        cpuRatio += first.cpuMs / steady.cpuMs;
        sum.wallMs += steady.wallMs, sum.cpuMs += steady.cpuMs, sum.faults += steady.faults;
        sumFirst.faults += first.faults;
        sumProcess.prepareCpuMs += process.prepareCpuMs, sumProcess.prepareFaults += process.prepareFaults;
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
    state.counters["peak_MiB"] = sumProcess.peakMiB / n;
}

void BM_VerticalDenseFirstRun(benchmark::State& state) {
    firstRunOfNewProcess(state, "0.5", "12");
}
void BM_VerticalDefaultFirstRun(benchmark::State& state) {
    firstRunOfNewProcess(state, "5", "2");
}

// The grid of the hour lines of the dense dial: every 1.25 degrees of hour
// angle, every 0.05 degrees of declination.
constexpr double kLat = 45.7438, kDecl = -14.57, kStyle = 0.2;

void BM_ShadowPointEngine(benchmark::State& state) {
    Program p("0.5", "12");
    DialState& d = dial();
    d.gPi = 3.141592654;
    d.gLatRad = kLat * d.gPi / 180;
    d.gDeclRad = kDecl * d.gPi / 180;
    d.gStyle = kStyle;
    int64_t points = 0;
    for (auto _ : state) {
        vertical::Shadow sp;
        double sum = 0;
        for (double hd = -120; hd <= 120; hd += 1.25)
            for (double sd = -23.445; sd <= 23.445; sd += 0.05) {
                sp.compute(hd * d.gPi / 180, sd * d.gPi / 180, vertical::Fold::AwayFromWall);
                sum += sp.x + sp.y;
                ++points;
            }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(points);
}

// P = G - (L / (s.n)) s with the sun vector s, the wall's normal n and the
// gnomon's tip G = L n; coordinates along the wall's right and up axes.
void BM_ShadowPointVectorReference(benchmark::State& state) {
    const double k = M_PI / 180, phi = kLat * k, D = kDecl * k, L = kStyle;
    const double sp = std::sin(phi), cp = std::cos(phi), sD = std::sin(D), cD = std::cos(D);
    // East, north, up components.
    const double n[3] = {-sD, -cD, 0}, r[3] = {cD, -sD, 0};
    int64_t points = 0;
    for (auto _ : state) {
        double sum = 0;
        for (double hd = -120; hd <= 120; hd += 1.25) {
            const double sH = std::sin(hd * k), cH = std::cos(hd * k);
            for (double sd = -23.445; sd <= 23.445; sd += 0.05) {
                const double sdl = std::sin(sd * k), cdl = std::cos(sd * k);
                const double s[3] = {-cdl * sH, cp * sdl - sp * cdl * cH, sp * sdl + cp * cdl * cH};
                const double t = L / (s[0] * n[0] + s[1] * n[1]);
                const double P[3] = {L * n[0] - t * s[0], L * n[1] - t * s[1], -t * s[2]};
                sum += P[0] * r[0] + P[1] * r[1] + P[2];
                ++points;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(points);
}

} // namespace

BENCHMARK(BM_VerticalDefaultDial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerticalDenseSteady)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerticalDenseFreshPlot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerticalDenseFirstRun)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerticalDefaultFirstRun)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShadowPointEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShadowPointVectorReference)->Unit(benchmark::kMicrosecond);

// The child of the first-Run benchmarks runs without the benchmark library.
int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == kChildFlag) return firstRunChild(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
